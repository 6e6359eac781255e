#pragma once

namespace standin {

class Router;

// What the driver charge editor asks of the stand-in beyond the generic routes:
//   POST "drivers/<id>/charges/<cid>/split" {"splitRate"}: a second charge of the
//       driver, a copy of the first of that amount, and the first keeps the rest;
//       answers the first charge with its new "rate". Refused (400) for an amount
//       that is not a number above 0 or leaves less than 0.01, and (409) for a
//       charge a settlement holds.
//   The charge codes' server filter "definedOrderStatus" (one integer order status):
//       the codes whose "moveStatuses" list holds it.
class DriverChargeRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
