#pragma once

namespace standin {

class Router;

// What the accounting editors ask of the stand-in beyond the generic routes:
//   GET "quickbooks-money-codes-account?companyId=<id>": {"moneyCodesAccountId"} of
//       the company's accounting connection; an empty object when it has none.
//   POST "driver-recurring-charges/bulk": the body as one recurring charge for
//       every driver of the class its "selection" names (2 all, 3 company drivers,
//       4 owner-operators, 5 lease-purchase); needs the right to add recurring
//       charges and "drivers_recurring_charge_for_all". Answers the new charges.
class AccountingRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
