#pragma once

namespace standin {

class Router;

// The planning board's look-ups beside its trucks view: the driver groups of its
// filter, the load-board accounts each company posts to, the order a truck runs on
// a day; and the board's connect and disconnect of many orders at once, each order
// through the single-order step of OrderStatusRoutes, all in one transaction.
class PlanningRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
