#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The shop's work orders beyond the generic record routes: a new work order is
// created with its part and service lines in one request, a stored one changes
// its lines one request at a time ("work-orders/<id>/parts", ".../services"),
// its warehouse ("…/warehouse") and its totals ("…/total"). Part lines take their
// stock from the stock ledger of the order's warehouse and give it back when they
// shrink or go; the stock of a warehouse never falls below zero. The server keeps
// the sale prices and amounts of the lines (rounded to cents) and recomputes the
// totals of callers who may not see them.
class WorkOrderRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
};

} // namespace standin
