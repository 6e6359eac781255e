#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The shop's stock orders (parts bought from a vendor into a warehouse) and
// transition orders (parts moved from one warehouse to another) beyond the generic
// record routes. A new order is created with its lines in one request; a stored
// one changes its lines one request at a time (".../parts"). Every line brings,
// takes or moves its units through the stock ledger, so the stock pages follow;
// a change that would leave a warehouse with less than no stock is refused whole.
// A stock order's "total" is worked out from its stored lines, whoever changes them.
class StockOrderRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
};

} // namespace standin
