#pragma once

namespace standin {

class Router;

// The order editor's actions that move an order through its statuses, each on
// the rules of OrderStatusMachine: connecting a truck or carrier and taking it
// off again, completing, invoicing, holding and releasing, clearing, voiding,
// rolling back one status and marking the order TONU.
class OrderStatusRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
