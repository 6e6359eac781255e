#pragma once

namespace standin {

class Router;

// A driver's settlement preparation (right "settlements"), item by item, on
// SettlementCalculator:
//   POST "settlements/<driver>/driver-prepare-movements|-charges|-fuel-cards|
//     -express-codes|-tolls" {"settlementCompanyId", "cutoffDate", "showHidden"}
//     (movements also "flatPaymentRate", "flatPaymentUnits"): the driver's open
//     items of that kind, newest first ("movements", "charges" with "recurring",
//     else "items"), and what the counted ones add up to for the driver and the
//     owner ("total": {"driver": {...}, "owner": {...}});
//   POST "settlements/mark-include" {"include", "ids", "type"} and
//     "settlements/mark-paid" {"paid", "ids", "type"}, "type" one of "Movement"
//     (with "driverId": the seat of that driver), "DriverCharge", "FuelCard",
//     "MoneyCode", "Toll": the items' marks;
//   POST "settlements/preview?type=0" {"driverId", "invoicingCompanyId",
//     "isOwner", "cutoffDate", "settlementDate", "flatPaymentRate",
//     "flatPaymentUnits"}: the PDF of the settlement as it would be saved now.
class SettlementPreparationRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
