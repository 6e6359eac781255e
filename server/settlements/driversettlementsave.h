#pragma once

namespace standin {

class Router;

// POST "settlements[?jobId=&sendImmediately=1]" with "type" "Driver": a driver's
// settlement as its preparation saves it, with the owner's nested under
// "pairedSettlement" (type "Owner") for a driver paid to an owner. The items
// listed ("movementsForDriver", "movementsForCoDriver", "driverCharges",
// "fuelCardEntities", "moneyCodeEntities", "tollEntities", each [{"id"}]) must be
// the driver's open items, and the money figures must be within a cent of what
// SettlementCalculator gives for them and the flat salary ("flatPaymentRate" ×
// "flatPaymentUnits"), else 409: a settlement is never stored against its items,
// nor twice. The items join the settlements, "settlementApproved" of the driver is
// cleared, a valid "jobId" makes the settlements join that scheduled job, and
// "sendImmediately" 1 mails them at once. Right "settlements"; honours
// Idempotency-Key. Other settlement types go to the collection's own POST.
class DriverSettlementSave
{
public:
    static void install(Router &router);
};

} // namespace standin
