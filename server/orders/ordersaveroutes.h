#pragma once

namespace standin {

class Router;

// Writing an order as the order editor sends it (POST "orders", PUT "orders/<id>",
// PUT "orders/<id>/macropoint") with its miles in the reply, and the small
// look-ups the editor makes around it: a location's shipper or consignee
// information, a location made from a zip code, a truck's start point, the users
// of a customer.
class OrderSaveRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
