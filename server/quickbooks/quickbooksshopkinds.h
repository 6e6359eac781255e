#pragma once

namespace standin {

class QuickBooksKinds;
class Router;

// The shop's kinds of the accounting runs: parts and services as items, stock
// orders as purchase orders, work orders as invoices, and the invoice number a
// work order gets back from the accounting package.
class QuickBooksShopKinds
{
public:
    static void declare(QuickBooksKinds &kinds);
    // POST "quickbooks/work-order-update-invoice-number/<id>".
    static void install(Router &router);
};

} // namespace standin
