#pragma once

namespace standin {

class Router;

// The order routes that are no generic collection path: the miles by state of an
// order ("order-ifta/<id>/list").
class OrderRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
