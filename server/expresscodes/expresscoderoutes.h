#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RequestContext;
class Router;

// What the express code editor asks of the stand-in beyond the generic routes of
// "express-codes" (declared with the accounting collections):
//   GET "express-codes/providers" ["invoicingCompanyId"]: the company's active
//       provider accounts as [{"id", "name", "type", "companyId", "notesRequired"}].
//   GET "express-codes/order-stops?orderId=": the stops of an order [{"id", "name"}].
//   POST "express-codes": a new code; with a provider the stand-in provider issues
//       the reference and the code (an EFS account without a login issues no code),
//       a Relay code needs a stop of its order and starts "Active"; a code without
//       provider is stored as sent.
//   POST "express-codes/<id>/void" ("express_codes_void"): refused for a code that
//       is used, settled or voided already.
//   POST "express-codes/<id>/update": refreshes an EFS code ("updatedAt", a missing code).
//   GET "wire-codes/list/search": the wire codes' search, also for those who issue
//       express codes, with "moveStatuses" as one comma-joined text.
class ExpressCodeRoutes
{
public:
    static void install(Router &router);

    // Refuses (403) a code naming a wire code the caller may not use, and any
    // change of a voided code.
    static void checkWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
};

} // namespace standin
