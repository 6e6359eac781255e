#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Response;
class Router;

// A carrier's and a staff user's settlement preparation (right "settlements"),
// on SettlementCalculator:
//   POST "settlements/<carrier>/carrier-prepare-movements" and
//     "settlements/<carrier>/carrier-prepare-charges", "settlements/<user>/
//     staff-prepare-charges" {"settlementCompanyId", "cutoffDate", "showHidden"}:
//     the open legs of the carrier's loads ("movements") or the payee's charges
//     ("charges"; staff also "recurring", which users do not have), newest first,
//     and what the counted ones add up to ("total": {"carrier"|"user": {...}});
//   the preview document of types 2 (carrier) and 3 (staff), and the save of a
//     "Carrier" or "Staff" settlement: its figures checked against the items it
//     lists, nothing attached twice, and the bank data of the pay-to vendor or
//     the payee kept on it for the NACHA files.
class PayeePreparationRoutes
{
public:
    static void install(Router &router);
    // POST "settlements?type=2|3".
    static Response preview(RequestContext &ctx, int type);
    // POST "settlements" of type "Carrier" or "Staff".
    static Response save(RequestContext &ctx, const QJsonObject &body);
};

} // namespace standin
