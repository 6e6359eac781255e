#pragma once

#include "server/http/response.h"

namespace standin {

class RequestContext;
class Router;

// The stand-in's load-board peer (the routes are listed in server/README.md):
// the companies with load-board accounts and a company's accounts, the search
// over the boards' seeded lanes, the check of an order draft, the booking as a
// server job (queue "load-boards") with its cancellation, and the match of a
// draft's stops with the tenant's saved locations.
class LoadBoardRoutes
{
public:
    static void install(Router &router);

private:
    static Response companies(RequestContext &ctx);
    static Response companyProviders(RequestContext &ctx);
    static Response search(RequestContext &ctx);
    static Response validateOrder(RequestContext &ctx);
    static Response book(RequestContext &ctx);
    static Response cancel(RequestContext &ctx);
    static Response matchStopsLocations(RequestContext &ctx);
};

} // namespace standin
