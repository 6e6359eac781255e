#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// A saved settlement as its record editor works with it (rights "settlements_view",
// "settlements_edit", "settlements_delete"):
//   GET "settlements/<id>?extraData=true&relations={"driverGroups":true}": the record,
//       "extraData" {"grossPayTotal", "qbListId"}, its driver groups;
//   PUT "settlements/<id>" {"date", "driverGroups", "payToId"; a staff settlement's
//       "paycheck" and "total"}: the date and groups go to the paired settlement too;
//       the figures are worked out again, and a "total" more than a cent off them is a 409;
//   POST and DELETE "settlements/<id>/<kind>/<item>" (kinds "movements", "charges",
//       "fuel-card-transactions", "money-codes", "tolls"): attaches or frees one item;
//   the item lists "settlements/<id>/driver-charges", "fuel-card-transactions",
//       "money-codes", "tolls", "movements" (a carrier's), "carrier-charges",
//       "user-charges" with their counter tabs, and "settlements/<id>/orders" (the
//       movements the settlement holds, the owner's share with "isOwnerSettlement");
//   GET "settlements/<id>/email": {"email", "name"} of whoever the settlement pays;
//   GET "drivers/<id>/settlement-message-template/<sid>": {"message"}, the driver's
//       group's settlement message filled in.
// Deleting a settlement frees its items. Every change of a settlement's figures or
// items is announced with event 1140 {"url": "settlements/<id>"}, on which the
// clients drop their cached document.
class SettlementRecordRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
};

} // namespace standin
