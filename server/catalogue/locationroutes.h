#pragma once

namespace standin {

class Router;

// What the location editor asks of the stand-in beyond the generic record routes:
//   GET "locations/<id>/trailer-pool": the trailers whose latest drop ("trailer-drops")
//   was at the location, newest drop first, as [{"trailer", "truck", "dropDate",
//   "daysIdle", "driver", "coordinator", "dropUser", "orderId", "trailerType",
//   "trailerId", "truckId", "driverId"}] (0 for an id the drop does not name).
class LocationRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
