#include "server/catalogue/ordercollections.h"

#include "server/app/servercontext.h"
#include "server/catalogue/accountingcollections.h"
#include "server/edi/ediroutes.h"
#include "server/events/eventhub.h"
#include "server/http/requestcontext.h"
#include "server/orders/orderhistory.h"
#include "server/orders/orderlistquery.h"
#include "server/orders/orderroutes.h"
#include "server/orders/ordersubrecordroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A stop end's ("pickup", "delivery") address in one line: the street of its
// location, then the order's city, state and zip of that stop.
QString fullAddress(const QString &end)
{
    return uR"(TRIM(COALESCE((SELECT l."address" FROM rec_locations l WHERE l.id = t."%1LocationId" )"
           uR"(AND l.tenant_id = t.tenant_id), '') || ' ' || COALESCE(t."%1City", '') || ' ' || )"
           uR"(COALESCE(t."%1State", '') || ' ' || COALESCE(t."%1Zip", '')))"_s.arg(end);
}

} // namespace

void OrderCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"orders"_s).sort(u"id||DESC"_s)
        .fields(u"pickupName pickupCity pickupState pickupCountry pickupZip deliveryName "
                u"deliveryCity deliveryState deliveryCountry deliveryZip status dispatched:bool "
                u"ltl:bool tonu:bool shipperDateFrom:datetime shipperDateTo:datetime "
                u"realShipperDateFrom:datetime realShipperDateTo:datetime "
                u"consigneeDateFrom:datetime consigneeDateTo:datetime "
                u"realConsigneeDateFrom:datetime realConsigneeDateTo:datetime loadNumber bol "
                u"coordinatorName pickupNumber deliveryNumber temperatureMin temperatureMax "
                u"temperatureRange weight:int pieces pallets seal billingMethod billingType "
                u"billCustomerName invoicingCompanyName defaultGroupName orderGroupsNames "
                u"loadedTrailer loadedTrailerReleased:bool emptyTrailer emptyTrailerReleased:bool "
                u"generalOrderId orderTrucks orderTrailer driverName coDriverName driverType "
                u"carrierName carrierPhone carrierDriver carrierDriverPhone carrierTruck "
                u"carrierTrailer invoiceNumber rate:real payUnit:real cargoValue:real "
                u"accessorialsTotal:real orderTotal:real emptyMiles:real "
                u"loadedMiles:real orderTotalMiles:real stopsCount salesNames etaFreeDay:date "
                u"commodity dispatchNotesShort externalNotesShort createdByName ratePerMile:real "
                u"ratePerLoadedMile:real extraPayTotal:real picture:bool tarp splitDrop:bool "
                u"qBInvoiceRefDate:datetime issuedBy emailSentDate:datetime coordinatorPhone "
                u"coordinatorEmail hold:bool "
                u"driverGroupNames fromEdi:bool tenderId shipperName shipperCity shipperState "
                u"shipperCountry shipperZip pickupTimeZone deliveryTimeZone fileTypes "
                u"lastDispatchedStop statusChangeDate:datetime invoiceAge pickup delivery "
                u"truckUnitNumber billTo customerName customerAddress customerCity customerState "
                u"customerZip customerCountry customer mcNumber vendorName totalRate:real "
                u"filesTypes extraPay:real billingEmail mailOnly:bool dispatchNotes dueDate:date "
                u"realDateFrom:datetime dateFrom:datetime customerComments userName "
                u"scheduledDate:datetime billCustomerId driverId coDriverId truckId trailerId "
                u"carrierId invoicingCompanyId pickupLocationId deliveryLocationId scheduledJobID:int "
                u"orderGroupId planningUserId invoiceDate:date"_s)
        // The order's driver, co-driver and truck, and its coordinator (the dispatcher
        // who plans it) with his e-mail and phone, as those records are now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"coDriverName"_s, u"coDriverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .follows(u"coordinatorName"_s, u"planningUserId"_s, u"users"_s, u"name"_s)
        .follows(u"coordinatorEmail"_s, u"planningUserId"_s, u"users"_s, u"email"_s)
        .follows(u"coordinatorPhone"_s, u"planningUserId"_s, u"users"_s, u"phoneNumber"_s)
        // Its shipper and consignee as their places are named now.
        .follows(u"pickupName"_s, u"pickupLocationId"_s, u"locations"_s, u"name"_s)
        .follows(u"pickupCity"_s, u"pickupLocationId"_s, u"locations"_s, u"city"_s)
        .follows(u"pickupState"_s, u"pickupLocationId"_s, u"locations"_s, u"state"_s)
        .follows(u"pickupZip"_s, u"pickupLocationId"_s, u"locations"_s, u"zip"_s)
        .follows(u"pickupCountry"_s, u"pickupLocationId"_s, u"locations"_s, u"country"_s)
        .follows(u"shipperName"_s, u"pickupLocationId"_s, u"locations"_s, u"name"_s)
        .follows(u"shipperCity"_s, u"pickupLocationId"_s, u"locations"_s, u"city"_s)
        .follows(u"shipperState"_s, u"pickupLocationId"_s, u"locations"_s, u"state"_s)
        .follows(u"shipperZip"_s, u"pickupLocationId"_s, u"locations"_s, u"zip"_s)
        .follows(u"shipperCountry"_s, u"pickupLocationId"_s, u"locations"_s, u"country"_s)
        .follows(u"deliveryName"_s, u"deliveryLocationId"_s, u"locations"_s, u"name"_s)
        .follows(u"deliveryCity"_s, u"deliveryLocationId"_s, u"locations"_s, u"city"_s)
        .follows(u"deliveryState"_s, u"deliveryLocationId"_s, u"locations"_s, u"state"_s)
        .follows(u"deliveryZip"_s, u"deliveryLocationId"_s, u"locations"_s, u"zip"_s)
        .follows(u"deliveryCountry"_s, u"deliveryLocationId"_s, u"locations"_s, u"country"_s)
        // The order record names its pickup and delivery locations so.
        .sameAs(u"pickupId"_s, u"pickupLocationId"_s)
        .sameAs(u"deliveryId"_s, u"deliveryLocationId"_s)
        // The invoice number as the duplicate check filters on it.
        .sameAs(u"qBInvoiceRefNumber"_s, u"invoiceNumber"_s)
        .fields(u"plannedRoutes:json"_s)
        // What the orders list's search dialog filters on besides the list's columns;
        // its notes are the order's dispatch and driver notes as the editor stores them.
        .fields(u"createdBy:int externalNotes"_s)
        // A booked load names the load board account it came from and its board.
        .fields(u"loadBoardProviderId:int loadBoardProviderName loadBoardProviderType"_s)
        .follows(u"loadBoardProviderName"_s, u"loadBoardProviderId"_s, u"load-board-providers"_s, u"name"_s)
        .follows(u"loadBoardProviderType"_s, u"loadBoardProviderId"_s, u"load-board-providers"_s, u"provider"_s)
        // Whoever makes an order entered it, and the lists name him as he is named now.
        .madeBy(u"createdBy"_s, u"users"_s, u"accountId"_s)
        .follows(u"createdByName"_s, u"createdBy"_s, u"users"_s, u"name"_s)
        .sameAs(u"comments"_s, u"dispatchNotes"_s)
        .sameAs(u"externalComments"_s, u"externalNotes"_s)
        // Its margin: the rate less the gross pay, in cents.
        .computed(u"orderMargin:real"_s, u"ROUND(COALESCE(t.\"rate\", 0) - COALESCE(t.\"payUnit\", 0), 2)"_s)
        .computed(u"pickupFullAddr"_s, fullAddress(u"pickup"_s))
        .computed(u"deliveryFullAddr"_s, fullAddress(u"delivery"_s))
        // The order's driver as the express code editor reads him: whether he takes
        // advances, and the owner he is paid through.
        .computed(u"driverAdvance:bool"_s, u"SELECT COALESCE(d.\"advance\", 0) FROM rec_drivers d "
                                           u"WHERE d.id = t.\"driverId\" AND d.tenant_id = t.tenant_id"_s)
        .computed(u"driverPayToOwnerId:int"_s, u"SELECT d.\"payToOwnerId\" FROM rec_drivers d "
                                               u"WHERE d.id = t.\"driverId\" AND d.tenant_id = t.tenant_id"_s)
        .codes(u"status"_s, u"0=Unassigned 1=Assigned 2=InProgress 3=Delivered 4=Invoiced 5=Completed "
                            u"6=Void 7=Quote 8=TONU 9=ReadyToBill 10=PartiallyPaid 11=Paid"_s)
        // The order a record names, on its page, with what its editor copies from it:
        // a ticket's; an accident's and a claim's units, people and bill; an express
        // code's driver, truck and status.
        .namesFor(u"tickets"_s, u"id"_s)
        .namesFor(u"accidents claims"_s, u"id driverId coDriverId truckId trailerId invoicingCompanyId billCustomerId "
                                         u"planningUserId invoiceNumber"_s)
        .namesFor(u"express-codes"_s, u"id status driverId truckId driverAdvance driverPayToOwnerId"_s)
        // The order the movements report picks.
        .namesFor(u"movements_history_report"_s, u"id status"_s)
        // The orders list's stop filters (location or zip with a radius) and its groups.
        .queryHook(&OrderListQuery::where)
        .changed(&OrderHistory::orderChanged)
        .index(u"status shipperDateFrom"_s)
        .index(u"shipperDateFrom"_s)
        .index(u"consigneeDateFrom"_s)
        .index(u"pickupState status"_s)
        .index(u"loadNumber"_s)
        .index(u"billCustomerId"_s)
        .index(u"driverId"_s)
        .index(u"coDriverId"_s)
        // A truck's orders in the list's order (newest first), by planned start and by
        // planned end: Order Planning reads those of one week, and a truck's last delivery.
        .index(u"truckId"_s)
        .index(u"truckId shipperDateFrom"_s)
        .index(u"truckId consigneeDateTo"_s)
        .index(u"trailerId"_s)
        .index(u"carrierId"_s)
        .index(u"generalOrderId"_s)
        // The dashboard reads the orders of the hours its ranges cut through
        // (the whole hours come from its own sums): these carry all it reads,
        // so the table itself is never visited.
        .index(u"shipperDateFrom status orderTotal dispatched driverId billCustomerName "
               u"pickupCity pickupState deliveryCity deliveryState"_s)
        .index(u"consigneeDateFrom status orderTotal dispatched driverId"_s)
        .toOne(u"customer"_s, u"customers"_s, u"billCustomerId"_s)
        // The bill-to customer's and the carrier's names as the lists show them.
        .follows(u"billCustomerName"_s, u"billCustomerId"_s, u"customers"_s, u"name"_s)
        .follows(u"customerName"_s, u"billCustomerId"_s, u"customers"_s, u"name"_s)
        .follows(u"billTo"_s, u"billCustomerId"_s, u"customers"_s, u"name"_s)
        .follows(u"carrierName"_s, u"carrierId"_s, u"carriers"_s, u"name"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"coDriver"_s, u"drivers"_s, u"coDriverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"trailer"_s, u"trailers"_s, u"trailerId"_s)
        .toOne(u"carrier"_s, u"carriers"_s, u"carrierId"_s)
        .toOne(u"invoicingCompany"_s, u"companies"_s, u"invoicingCompanyId"_s)
        .toOne(u"tender"_s, u"edi-tenders"_s, u"tenderId"_s)
        .toOne(u"pickupLocation"_s, u"locations"_s, u"pickupLocationId"_s)
        .toOne(u"deliveryLocation"_s, u"locations"_s, u"deliveryLocationId"_s)
        .toMany(u"movements"_s, u"movements"_s, u"orderId"_s)
        // The customers' share of the charges, the factoring submission it waits for, the bill-to name.
        .extraData(&OrderRoutes::extraData)
        // The order page's extra pay tab lists "driver-charges" of the order.
        .counter(u"extraPays"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            const CollectionSchema *charges = store.catalogue().find(u"order-driver-charges"_s);
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"orderId"_s, id}};
            return charges ? store.count(*charges, scope) : 0;
        })
        // The LTL orders carried under this general order.
        .counter(u"ltls"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"generalOrderId"_s, id}};
            return store.count(*store.catalogue().find(u"orders"_s), scope);
        })
        .counter(u"expressCodes"_s, [](const RecordStore &store, const QString &tenant, qint64 id) -> qint64 {
            const CollectionSchema *codes = store.catalogue().find(u"order-money-codes"_s);
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"orderId"_s, id}};
            return codes ? store.count(*codes, scope) : 0;
        });
    catalogue.link(u"orders"_s, u"order-groups"_s, u"order-groups"_s, u"orderGroups"_s);
    catalogue.link(u"orders"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // The Macropoint tracking order kept per order ("orders/<id>/macropoint"); "emailTo"
    // holds the customer ids that receive its e-mails.
    catalogue.declare(u"order-macropoint"_s).rights(u"orders"_s).sort(u"id"_s)
        .fields(u"orderId startTracking:datetime trackingDuration:int trackingInterval:int "
                u"orderCreated:bool emailTo:json"_s)
        .index(u"orderId"_s)
        .internal();

    // The running tracking link of an order ("orders/<id>/start-tracking" and the rest).
    catalogue.declare(u"order-tracking"_s).rights(u"orders"_s).sort(u"id"_s)
        .fields(u"orderId trackingId:text startTracking:datetime endTracking:datetime trackingLink"_s)
        .index(u"orderId"_s)
        .internal();

    // The links of records to the entities of an invoicing company's QuickBooks:
    // one per item type (its number: 4 an invoice, 13 a vendor ...), record and
    // company. Read here; written by "quickbooks" and "quickbooks/remove-item".
    catalogue.declare(u"quickbooks"_s).rightKey(u"quickbooks"_s).sort(u"id"_s)
        .fields(u"itemId:int itemType:int companyId:int qbListId:text"_s)
        .index(u"itemType companyId itemId"_s)
        .readOnly();

    // The invoicing page's view of the orders. What it shows of the bill-to customer,
    // the invoicing company (its "Vendor"), the order's documents and its waiting
    // submission is read from those records, the total from the order's own amounts.
    catalogue.declare(u"orders-accounting"_s).sort(u"id||DESC"_s)
        .fields(u"statusChangeDate:datetime emailSentDate:datetime invoiceNumber pickup "
                u"delivery driverName coDriverName truckUnitNumber carrierName loadNumber billTo "
                u"customerName rate:real totalRate:real "
                u"accessorialsTotal:real payUnit:real stopsCount tonu:bool "
                u"extraPay:real qBInvoiceRefDate:date dispatchNotes "
                u"dueDate:date hold:bool "
                u"userName status invoicingCompanyId scheduledJobID:int "
                u"driverId coDriverId carrierId billCustomerId billingType planningUserId "
                u"realConsigneeDateFrom:datetime consigneeDateFrom:datetime"_s)
        .codes(u"status"_s, u"0=Unassigned 1=Assigned 2=InProgress 3=Delivered 4=Invoiced 5=Completed "
                            u"6=Void 7=Quote 8=TONU 9=ReadyToBill 10=PartiallyPaid 11=Paid"_s)
        .codes(u"billingType"_s, u"0=None 1=Factoring 2=Direct"_s)
        .sameAs(u"realDateFrom"_s, u"realConsigneeDateFrom"_s)
        .sameAs(u"realDeliveryDateFrom"_s, u"realConsigneeDateFrom"_s)
        .sameAs(u"dateFrom"_s, u"consigneeDateFrom"_s)
        // The invoice numbers the page searches by, as the duplicate check of orders does.
        .sameAs(u"qBInvoiceRefNumber"_s, u"invoiceNumber"_s)
        .lookup(u"vendorName"_s, u"invoicingCompanyId"_s, u"companies"_s, u"name"_s)
        .lookup(u"customer"_s, u"billCustomerId"_s, u"customers"_s, u"name"_s)
        .lookup(u"customerAddress"_s, u"billCustomerId"_s, u"customers"_s, u"address"_s)
        .lookup(u"customerCity"_s, u"billCustomerId"_s, u"customers"_s, u"city"_s)
        .lookup(u"customerState"_s, u"billCustomerId"_s, u"customers"_s, u"state"_s)
        .lookup(u"customerZip"_s, u"billCustomerId"_s, u"customers"_s, u"zip"_s)
        .lookup(u"customerCountry"_s, u"billCustomerId"_s, u"customers"_s, u"country"_s)
        .lookup(u"mcNumber"_s, u"billCustomerId"_s, u"customers"_s, u"mcNumber"_s)
        .lookup(u"billingEmail"_s, u"billCustomerId"_s, u"customers"_s, u"billingEmail"_s)
        .lookup(u"customerComments"_s, u"billCustomerId"_s, u"customers"_s, u"comments"_s)
        .computed(u"mailOnly:bool"_s, u"SELECT c.\"mailOnly\" FROM rec_customers c "
                                      u"WHERE c.id = t.\"billCustomerId\" AND c.tenant_id = t.tenant_id"_s)
        // The amount the customer is billed: the rate and the accessorials.
        .computed(u"ordersTotal:real"_s, u"ROUND(COALESCE(t.\"rate\", 0) + COALESCE(t.\"accessorialsTotal\", 0), 2)"_s)
        // Whole days since the invoice was sent (none for a date still to come).
        .computed(u"invoiceAge:int"_s, u"MAX(0, CAST(julianday('now') - julianday(t.\"emailSentDate\") AS INTEGER))"_s)
        // The kinds of the order's documents, comma separated.
        .computed(u"filesTypes"_s, u"SELECT group_concat(DISTINCT f.\"type\") FROM rec_files f "
                                   u"WHERE f.tenant_id = t.tenant_id AND f.\"ownerTable\" = 'orders' "
                                   u"AND f.\"ownerId\" = t.id"_s)
        // The moment of the scheduled submission the order waits in.
        .computed(u"scheduledDate:datetime"_s, u"SELECT j.\"scheduledDate\" FROM rec_scheduled_jobs j "
                                               u"WHERE j.id = t.\"scheduledJobID\" AND j.tenant_id = t.tenant_id "
                                               u"AND j.\"status\" = 'Scheduled'"_s)
        .rightKey(u"accounting"_s)
        .viewOf(u"orders"_s);

    catalogue.declare(u"order-groups"_s).sort(u"id"_s)
        .fields(u"name color orderPickupTemplate"_s)
        .choicesOf(u"orders"_s)
        .checkWrite(&OrderSubrecordRoutes::checkGroupWrite);

    // Movements are read with the orders; adding and changing them is a right of its own.
    // The settlement editor's pick list offers them to those who edit settlements.
    catalogue.declare(u"movements"_s).rights(u"orders"_s).sort(u"startDate||DESC"_s)
        .rightKey(u"view"_s, RightsGuard::anyOf({u"orders_view"_s, u"settlements_edit"_s}))
        .rightKey(u"add"_s, u"orders_edit_movements"_s)
        .rightKey(u"edit"_s, u"orders_edit_movements"_s)
        .fields(u"orderId type loadNumber status invoicingCompany truckUnitNumber "
                u"trailerUnitNumber driverName coDriverName carrierName origin destination "
                u"startDate:date endDate:date rate:real distance:real payUnit:real "
                u"driverGroupNames truckId driverId coDriverId generalOrderID coordinatorName "
                u"dateFrom:datetime dateTo:datetime splitDrop:bool driverPayToOwnerId "
                u"coDriverPayToOwnerId locationId locationEndId priority:int"_s)
        // How the driver ("driver...") and the co-driver ("driver2...") are paid for the leg.
        .fields(u"driverPayMethod:int driverPayValue:real driverPayValue2:real driver2PayMethod:int "
                u"driver2PayValue:real driver2PayValue2:real"_s)
        .fields(u"tollDistance:real tollCost:real editableWaypoints:json"_s)
        // What the leg paid its driver and co-driver as their settlements took it.
        .fields(u"settledPay:json coDriverSettledPay:json"_s)
        // The leg's driver, co-driver and truck as they are named now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"coDriverName"_s, u"coDriverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        // The route map's view of a leg: whether its stops were dispatched (it then
        // holds "lockedWaypoints") and the general order its order is carried under.
        .computed(u"locked:bool"_s, u"(COALESCE(json_type(t.extra_json, '$.lockedWaypoints'), '') = 'array')"_s)
        .computed(u"generalOrderId:int"_s,
                  u"COALESCE((SELECT CAST(o.\"generalOrderId\" AS INTEGER) FROM rec_orders o "
                  u"WHERE o.tenant_id = t.tenant_id AND o.id = t.\"orderId\"), 0)"_s)
        // The orders list finds the orders of a driver or truck through their legs too.
        .index(u"orderId"_s)
        // The reports read the legs of their period by start or end.
        .index(u"dateFrom"_s)
        .index(u"dateTo"_s)
        .index(u"endDate"_s)
        // A driver's or truck's legs in the list's order (by start, newest first).
        .index(u"driverId startDate"_s)
        .index(u"coDriverId"_s)
        .index(u"truckId startDate"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        .toOne(u"location"_s, u"locations"_s, u"locationId"_s)
        .toOne(u"locationEnd"_s, u"locations"_s, u"locationEndId"_s)
        .childOf(u"orders"_s, u"orderId"_s, u"movements"_s)
        // The open editors of the orders whose legs changed read their miles again.
        .changed([](RequestContext &ctx, const QJsonObject &before, const QJsonObject &after) {
            constexpr int kOrderMovementsChanged = 1150;
            QList<qint64> orders;
            for (const QJsonObject *record : {&before, &after}) {
                const qint64 order = record->value(u"orderId"_s).toInteger();
                if (order > 0 && !orders.contains(order))
                    orders.append(order);
            }
            for (const qint64 order : std::as_const(orders))
                ctx.server.events->publish(ctx.session.tenant, 0, kOrderMovementsChanged, {{u"orderId"_s, order}});
            OrderHistory::movementChanged(ctx, before, after);
        });

    // The stops of an order, types and statuses as their key texts, in route order;
    // whoever edits orders adds, changes and removes them.
    catalogue.declare(u"order-stops"_s).rights(u"orders"_s).sort(u"priority"_s)
        .rightKey(u"add"_s, u"orders_edit"_s)
        .rightKey(u"edit"_s, u"orders_edit"_s)
        .rightKey(u"delete"_s, u"orders_edit"_s)
        .fields(u"orderId type status ltlOrderId tenderStopId scheduledDateFrom:datetime "
                u"scheduledDateTo:datetime actualDateFrom:datetime actualDateTo:datetime lateReason "
                u"additionalDetails trailer stopNumber locationName address dropPayUnit:real comments "
                u"locationId priority:int pairedStopId"_s)
        .extraData(&OrderSubrecordRoutes::stopExtraData)
        .checkWrite(&OrderSubrecordRoutes::checkStopWrite)
        .checkDelete(&OrderSubrecordRoutes::checkStopDelete)
        .changed(&OrderSubrecordRoutes::stopChanged)
        .toOne(u"location"_s, u"locations"_s, u"locationId"_s)
        // The drop trailer report reads the drop stops of its period.
        .index(u"type scheduledDateFrom"_s)
        .index(u"type actualDateFrom"_s)
        .childOf(u"orders"_s, u"orderId"_s, u"stops"_s);

    // Carriers' bids on an order; the status as its key text.
    catalogue.declare(u"order-bids"_s).rights(u"orders"_s).sort(u"date||DESC"_s)
        .fields(u"orderId date:datetime userName price:real status carrierName comments carrierId"_s)
        .toOne(u"carrier"_s, u"carriers"_s, u"carrierId"_s)
        .follows(u"carrierName"_s, u"carrierId"_s, u"carriers"_s, u"name"_s)
        .childOf(u"orders"_s, u"orderId"_s, u"bids"_s);

    // The extra pay granted to drivers for an order: its driver charges.
    // Each names its driver, and its expense account with the account's company, else
    // the order's invoicing company.
    catalogue.declare(u"order-driver-charges"_s).rights(u"orders"_s).sort(u"id||DESC"_s)
        .fields(u"orderId date:date type rate:real description createdByName driverId accountId"_s)
        .lookup(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .computed(u"invoicingCompany"_s,
                  u"COALESCE((%1), (SELECT c.\"name\" FROM rec_orders o JOIN rec_companies c "
                  u"ON c.id = CAST(o.\"invoicingCompanyId\" AS INTEGER) AND c.tenant_id = o.tenant_id "
                  u"WHERE o.id = CAST(t.\"orderId\" AS INTEGER) AND o.tenant_id = t.tenant_id))"_s
                      .arg(AccountingCollections::accountCompanyName()))
        .computed(u"expenseAccount"_s,
                  u"COALESCE((%1), t.\"expenseAccount\")"_s.arg(AccountingCollections::accountColumn(u"name"_s)))
        .viewOf(u"driver-charges"_s)
        .childOf(u"orders"_s, u"orderId"_s, u"driver-charges"_s);

    // The accessorial charges of an order; types as their key texts. Written only by
    // the order's charge routes, which also keep the driver charges they pay.
    catalogue.declare(u"order-charges"_s).rights(u"orders"_s).sort(u"id||DESC"_s)
        .fields(u"orderId type quantity:int rate:real total:real customerCharge:bool driverEarnings:real "
                u"driverDeduction:real coDriverEarnings:real coDriverDeduction:real comments"_s)
        .fields(u"driverChargeId coDriverChargeId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        .toOne(u"driverCharge"_s, u"driver-charges"_s, u"driverChargeId"_s)
        .toOne(u"coDriverCharge"_s, u"driver-charges"_s, u"coDriverChargeId"_s)
        .extraData(&OrderSubrecordRoutes::chargeExtraData)
        .readOnly()
        .childOf(u"orders"_s, u"orderId"_s, u"charges"_s);

    // The express (money) codes issued for an order.
    catalogue.declare(u"order-money-codes"_s).rights(u"orders"_s).sort(u"issuedDate||DESC"_s)
        .fields(u"orderId issuedDate:date refNumber code driverName fee:real originalAmount:real "
                u"amountUsed:real total:real comments createdByName"_s)
        .viewOf(u"express-codes"_s)
        .childOf(u"orders"_s, u"orderId"_s, u"money-codes"_s);

    // What happened to an order, one row per change, the action as its key text.
    catalogue.declare(u"order-history"_s).rights(u"orders"_s).sort(u"date||DESC"_s)
        .fields(u"orderId movementId date:datetime userName action comment"_s)
        .readOnly()
        .childOf(u"orders"_s, u"orderId"_s, u"history"_s);

    // The miles an order's trucks drove per state; served by "order-ifta/<id>/list".
    catalogue.declare(u"order-ifta"_s).rights(u"orders"_s).sort(u"id"_s)
        .fields(u"orderId unitNumber state distance:real"_s)
        .internal();

    // Tenders are read with the view right and answered (accepted, rejected) with the other;
    // only the service's staff delete them. Their stops and partnerships are declared
    // with the EDI partner (server/edi/).
    catalogue.declare(u"edi-tenders"_s).rights(u"tenders"_s).sort(u"offerDate||DESC"_s)
        .rightKey(u"add"_s, u"tenders_accept_reject"_s)
        .rightKey(u"edit"_s, u"tenders_accept_reject"_s)
        .rightKey(u"delete"_s, QLatin1String(RightsGuard::kStaffClaim))
        .fields(u"offerDate:datetime offerExpiration:datetime loadNumber rate:real "
                u"loadedMiles:real invoicingCompanyName customerName shipperName shipperCity "
                u"shipperState shipperCountry shipperZip pickupDateFrom:datetime "
                u"pickupDateTo:datetime consigneeName consigneeCity consigneeState "
                u"consigneeCountry consigneeZip deliveryDateFrom:datetime deliveryDateTo:datetime "
                u"powerOnly:bool equipmentType weight:int pieces:int pallets:int seal bolNumber "
                u"pickupNumber deliveryNumber comments status accepted:bool rejected:bool"_s)
        // What the tender record reads besides the list: its places, parties, trailer and answer.
        .fields(u"pickupId deliveryId invoicingCompanyId billCustomerId partnershipId trailerNumber "
                u"trailerLength:int trailerHeight:int trailerWidth:int reason reasonDescription"_s)
        // Set by a reset of its partnership: the partner hands the tender over again.
        .fields(u"resent:bool"_s)
        // The list's status filters send the numbers of the client's tender states.
        .keyedCodes(u"status"_s, u"0=Available 1=Canceled 4=Updated"_s)
        .queryHook(&EdiRoutes::tenderListQuery)
        .toOne(u"shipper"_s, u"locations"_s, u"pickupId"_s)
        .toOne(u"consignee"_s, u"locations"_s, u"deliveryId"_s)
        .toOne(u"order"_s, u"orders"_s, u"id"_s, u"tenderId"_s);

    // The pick list of the EDI partnership editor: read by all, kept by administrators.
    catalogue.declare(u"edi-providers"_s).openToAll().sort(u"id||DESC"_s)
        .rightKey(u"add"_s, RightsGuard::administratorKey())
        .rightKey(u"edit"_s, RightsGuard::administratorKey())
        .rightKey(u"delete"_s, RightsGuard::administratorKey())
        .rightKey(u"import"_s, RightsGuard::administratorKey())
        .fields(u"name active:bool companyId:int url"_s)
        .secrets(u"apiKey"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .checkWrite(&EdiRoutes::checkProviderWrite)
        .checkDelete(&EdiRoutes::checkProviderDelete);
}

} // namespace standin
