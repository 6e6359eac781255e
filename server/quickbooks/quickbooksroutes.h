#pragma once

namespace standin {

class Router;

// The service's side of the accounting runs, each needing the right "quickbooks":
//   GET "quickbooks/<kind>-export/<company>?ids=..." (or POST {"ids": [...]}): the
//       export data of the records, one row per record of the tenant, with
//       "qbListId" its link for the company (QuickBooksKinds declares the kinds);
//   POST "quickbooks" {"itemType", "itemId", "companyId", "qbListId"}: stores the
//       link, replacing the record's link for that company;
//   POST "quickbooks/remove-item" {"itemType", "itemId", "companyId"}: removes it;
//   POST "quickbooks/<kind>-import/<company>/bulk?type=New|Existing|All": the
//       import of entities read from the accounting package (QuickBooksImport),
//       answered {"created", "updated", "errorMessages"}.
// A paid invoice's order is completed through the order actions' own
// "orders/<id>/complete".
class QuickBooksRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
