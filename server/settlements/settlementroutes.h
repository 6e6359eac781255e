#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The payee lists of the settlement-generation page, their approvals and totals
// (right "settlements"):
//   GET "settlements/driver-list|carrier-list|staff-list?invoicingCompanyId&cutoffDate"
//     (drivers also "driverType", "payMethod" or "taxForm"): the payees with
//     something to settle, [{"id", "name", "settlementApproved", ...}] by id;
//   POST "settlements/approve" and "settlements/unapprove" {"ids", "settlementType"};
//   POST "settlements/totals" {"cutoffDate", "invoicingCompanyId", "ids",
//     "manualPaychecks", "type"} (types 0 and 2): {"total", "count"}.
// The figures come from SettlementCalculator.
class SettlementRoutes
{
public:
    // The payee fields the lists and the refreshes read, on "drivers", "carriers" and "users".
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
};

} // namespace standin
