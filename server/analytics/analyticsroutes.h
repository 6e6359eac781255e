#pragma once

namespace standin {

class Router;

// Usage reports: "main/analytics" (the screens a user visited) and, outside
// the API, "/mp/collect", a local stand-in for the analytics provider's
// collection endpoint that the client's analytics can be pointed at.
class AnalyticsRoutes
{
public:
    static void install(Router &apiRouter, Router &rootRouter);
};

} // namespace standin
