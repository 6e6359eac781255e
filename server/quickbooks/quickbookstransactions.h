#pragma once

#include "server/quickbooks/quickbookskinds.h"

namespace standin {

class Router;

// The transactions the accounting runs export, beside the list records:
//   "quickbooks/invoices-export/<company>": the company's finished orders (from
//       "Invoiced" on; any already linked, for an update), with the bill-to customer's link,
//       the stops' addresses and the customer charges;
//   "quickbooks/settlements-export/<company>": the company's settlements with
//       their payee's links, the amounts and the accounts' links the connection
//       names, and their charges and express codes;
//   POST "quickbooks/update-history/<order>": notes the export in the order's history;
//   POST "orders/<order>/invoice-generate" {"invoiceNumber"?}: files an invoice
//       PDF among the order's files, named by the number (the order's own when
//       none is sent).
class QuickBooksTransactions
{
public:
    // Export hooks: an empty row leaves the record out.
    static void invoiceRow(const QuickBooksKind::Context &context, const QJsonObject &order, QJsonObject &row);
    static void settlementRow(const QuickBooksKind::Context &context, const QJsonObject &settlement, QJsonObject &row);

    static void install(Router &router);
};

} // namespace standin
