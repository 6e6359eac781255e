#include "server/catalogue/shopcollections.h"

#include "server/catalogue/stockledger.h"
#include "server/records/collectioncatalogue.h"

namespace standin {

using namespace Qt::StringLiterals;

void ShopCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"maintenances"_s).sort(u"id"_s)
        .fields(u"dateFrom:datetime invoiceNumber truckUnitNumber trailerUnitNumber amount:real "
                u"odometer companyName expenseAccount description shopName driverName "
                u"shopAddress dateTo:datetime settlementId truckId trailerId driverId"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s);

    // Prices and totals are shown to those who approve work orders. Others still
    // keep the catalogue of services: the price they cannot see is left as stored.
    catalogue.declare(u"services"_s).sort(u"id"_s)
        .fields(u"name description"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .guarded(u"work_orders_approve"_s, u"work_orders_approve"_s, u"price:real"_s)
        .ignoreGuardedWrites();

    catalogue.declare(u"warehouses"_s).sort(u"id"_s)
        .fields(u"name margin:real locationId userId"_s)
        .lookup(u"assigneeName"_s, u"userId"_s, u"users"_s, u"name"_s)
        .lookup(u"locationName"_s, u"locationId"_s, u"locations"_s, u"name"_s)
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
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s);

    catalogue.declare(u"transition-orders"_s).sort(u"date"_s)
        .fields(u"date:datetime warehouseFromName userFrom warehouseToName userTo partNumbers "
                u"userName warehouseFromId warehouseToId"_s);

    // Stock figures, the list's warehouse and category and the part's tabs come
    // from the stock ledger.
    catalogue.declare(u"parts"_s).sort(u"id"_s)
        .fields(u"make name barcode warranty:int partNumber vin description category"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s);
    StockLedger::declare(catalogue);
}

} // namespace standin
