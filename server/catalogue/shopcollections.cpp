#include "server/catalogue/shopcollections.h"

#include "server/catalogue/accountingcollections.h"
#include "server/catalogue/fleetcollections.h"
#include "server/catalogue/stockledger.h"
#include "server/catalogue/stockorderroutes.h"
#include "server/catalogue/workorderroutes.h"
#include "server/http/apierror.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"

#include <QJsonObject>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

void ShopCollections::declare(CollectionCatalogue &catalogue)
{
    CollectionSchema &maintenances = catalogue.declare(u"maintenances"_s).sort(u"id"_s)
        .fields(u"dateFrom:datetime invoiceNumber truckUnitNumber trailerUnitNumber amount:real "
                u"odometer companyName expenseAccount description shopName driverName "
                u"shopAddress dateTo:datetime settlementId truckId trailerId driverId shopId accountId"_s)
        .lookup(u"shopName"_s, u"shopId"_s, u"vendors"_s, u"name"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        // The driver charges raised for the maintenance.
        .extraData([](const RecordStore &store, const QString &tenant, const QJsonObject &maintenance) {
            const CollectionSchema *charges = store.catalogue().find(u"maintenance-driver-charges"_s);
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"maintenanceId"_s, qint64(maintenance.value(u"id"_s).toDouble())}};
            return QJsonObject{{u"countCharges"_s, charges ? store.count(*charges, scope) : 0}};
        })
        .counterTabs(u"files charges:driver-charges"_s);
    FleetCollections::unitNames(maintenances);

    // The driver charges naming a maintenance, read with the maintenance's right.
    catalogue.declare(u"maintenance-driver-charges"_s).rights(u"maintenances"_s).sort(u"id||DESC"_s).readOnly()
        .fields(u"maintenanceId date:date type expenseAccount rate:real description driverId chargesCodeId accountId"_s)
        .keyedCodes(u"type"_s, u"1=Deduction 2=Reimbursement 3=Earnings"_s)
        .lookup(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .lookup(u"chargesName"_s, u"chargesCodeId"_s, u"charges-codes"_s, u"name"_s)
        .computed(u"invoicingCompany"_s, AccountingCollections::accountCompanyName())
        .viewOf(u"driver-charges"_s)
        .childOf(u"maintenances"_s, u"maintenanceId"_s, u"driver-charges"_s);

    // Prices and totals are shown to those who approve work orders. Others still
    // keep the catalogue of services: the price they cannot see is left as stored.
    catalogue.declare(u"services"_s).sort(u"id"_s)
        .fields(u"name description"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .guarded(u"work_orders_approve"_s, u"work_orders_approve"_s, u"price:real"_s)
        // The services a work order lists, picked on its page (the price for those who see prices).
        .namesFor(u"work-orders"_s, u"id name description price"_s)
        .ignoreGuardedWrites();

    // A warehouse has a name; its margin is a percentage from 0 to 100.
    catalogue.declare(u"warehouses"_s).sort(u"id"_s)
        .fields(u"name margin:real locationId userId"_s)
        .checkWrite([](RequestContext &, const QJsonObject &before, const QJsonObject &body) {
            if ((before.isEmpty() || body.contains(u"name"_s)) && body.value(u"name"_s).toString().trimmed().isEmpty())
                throw ApiError(400, u"A warehouse needs a name."_s);
            if (!body.contains(u"margin"_s))
                return;
            const QJsonValue margin = body.value(u"margin"_s);
            bool number = margin.isDouble();
            const double percent = margin.isString() ? margin.toString().trimmed().toDouble(&number) : margin.toDouble();
            if (!number || !std::isfinite(percent) || percent < 0 || percent > 100)
                throw ApiError(400, u"\"margin\" must be a percentage from 0 to 100."_s);
        })
        .lookup(u"assigneeName"_s, u"userId"_s, u"users"_s, u"name"_s)
        .lookup(u"locationName"_s, u"locationId"_s, u"locations"_s, u"name"_s)
        // The warehouse a work order takes parts from and those a stock or transition
        // order moves them to and from (those of their assignee).
        .namesFor(u"work-orders stock-orders transition-orders"_s, u"id name userId"_s)
        .toOne(u"location"_s, u"locations"_s, u"locationId"_s);

    catalogue.declare(u"stock-orders"_s).sort(u"date||DESC"_s)
        .fields(u"date:datetime invoiceNumber vendorName partNumbers warehouseName vendorId warehouseId"_s)
        .guarded(u"work_orders_approve"_s, u"work_orders_approve"_s, u"total:real"_s)
        .toOne(u"vendor"_s, u"vendors"_s, u"vendorId"_s)
        .toOne(u"warehouse"_s, u"warehouses"_s, u"warehouseId"_s);

    catalogue.declare(u"work-orders"_s).sort(u"date||DESC"_s)
        .fields(u"date:datetime customerName truckUnitNumber trailerUnitNumber partNames "
                u"warehouseName technician maintenanceId multipointInspectionId invoiceNumber comments "
                u"truckId trailerId warehouseId"_s)
        .guarded(u"work_orders_approve"_s, u"work_orders_approve"_s,
                 u"taxable:bool subtotal:real taxTotal:real total:real approved:bool"_s)
        // The unit serviced, as it is numbered now.
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .follows(u"trailerUnitNumber"_s, u"trailerId"_s, u"trailers"_s, u"unitNumber"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        .toOne(u"warehouse"_s, u"warehouses"_s, u"warehouseId"_s)
        .toOne(u"maintenance"_s, u"maintenances"_s, u"maintenanceId"_s)
        .toOne(u"multipointInspection"_s, u"multipoint-inspections"_s, u"multipointInspectionId"_s);
    WorkOrderRoutes::declare(catalogue);

    catalogue.declare(u"transition-orders"_s).sort(u"date"_s)
        .fields(u"date:datetime warehouseFromName userFrom warehouseToName userTo partNumbers "
                u"userName warehouseFromId warehouseToId"_s)
        .toOne(u"warehouseFrom"_s, u"warehouses"_s, u"warehouseFromId"_s)
        .toOne(u"warehouseTo"_s, u"warehouses"_s, u"warehouseToId"_s);
    StockOrderRoutes::declare(catalogue);

    // Stock figures, the list's warehouse and category and the part's tabs come
    // from the stock ledger.
    catalogue.declare(u"parts"_s).sort(u"id"_s)
        .fields(u"make name barcode warranty:int partNumber vin description category"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s);
    StockLedger::declare(catalogue);
}

} // namespace standin
