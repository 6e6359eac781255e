#pragma once

namespace standin {

class Router;

// The reports on the movements of orders and on trailers, computed from the
// store: "reports/movements-history", "reports/trailer/drop",
// "reports/trailer/unReleased" and "reports/trailer/released".
class FleetReportRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
