#pragma once

namespace standin {

class Router;

// What the driver charge editor asks of the stand-in beyond the generic routes:
//   POST "drivers/<id>/charges", GET, PUT and DELETE "drivers/<id>/charges/<cid>":
//       the generic owned records, and for a caller without the right to view
//       drivers the charges that name a claim, maintenance or order (extra pay) he
//       edits ("claims_edit", "maintenances_edit", "orders_extra_pay").
//   POST "drivers/<id>/charges/<cid>/split" {"splitRate"}: a second charge of the
//       driver, a copy of the first of that amount, and the first keeps the rest;
//       answers the first charge with its new "rate". Refused (400) for an amount
//       that is not a number above 0 or leaves less than 0.01, and (409) for a
//       charge a settlement holds.
//   The charge codes' server filter "definedOrderStatus" (order statuses, whole
//       numbers plain or quoted): the codes whose "moveStatuses" list holds one.
class DriverChargeRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
