#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The figures of the dashboard widgets ("widgets/<name>"), computed from the
// tenant's orders, customers, drivers, trucks and trailers in the company's
// time zone. A widget's data goes only to callers whose user type the
// company switched the widget on for.
class DashboardRoutes
{
public:
    static void install(Router &router);
    // The collection of the quick-access shortcuts.
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
