#pragma once

namespace standin {

class Router;

// The accounting staff's status changes of the invoicing page, each a server job
// (queue "orders", progress per order) over {"ids": [order ids]}:
//   POST "orders/complete": Invoiced → Completed (right "orders_complete");
//   POST "orders/invoice" {"date" | "deliveryDateAsInvoiceDate": true}: Delivered
//   or TONU → Invoiced, the invoice date being the given day or the order's actual
//   delivery day (right "orders_invoice");
//   POST "orders/rollback" {"rollBackToStatus": "Delivered" | "Invoiced"}:
//   Invoiced → Delivered, Completed → Invoiced (right "orders_rollback_invoiced").
// All need "accounting" too. The job answers {"errorList": [one line per refused
// order]}; the other orders are changed, each with a history row. Empty "ids"
// answer an empty list at once.
class InvoicingStatusRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
