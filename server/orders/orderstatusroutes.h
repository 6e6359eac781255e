#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace standin {

class RequestContext;
class Router;

// The order editor's actions that move an order through its statuses, each on
// the rules of OrderStatusMachine: connecting a truck or carrier and taking it
// off again, completing, invoicing, holding and releasing, clearing, voiding,
// rolling back one status, marking the order TONU and deleting it with what
// hangs on it.
class OrderStatusRoutes
{
public:
    static void install(Router &router);

    // The connect step on an order OrderStatusMachine::begin let through (409 for
    // an order that holds a truck, driver or carrier already), with the body's
    // "truckId" or "carrierId", "dispatched", start point and "macropointOrder".
    // Answers {"item": the assignment as stored, "warning": a text, maybe empty}.
    static QJsonObject connectOrder(RequestContext &ctx, const QJsonObject &order, const QJsonObject &body);
    // The disconnect step on an order begin let through; answers the cleared assignment.
    static QJsonObject disconnectOrder(RequestContext &ctx, const QJsonObject &order);
    // A TONU order rolled back (inside the caller's transaction): takes off what
    // its TONU marking booked (the fee with its driver parts, the drivers' TONU pay
    // and the truck's empty leg), keeps every other charge (a TONU charge the user
    // added himself among them) and writes the order's totals from its stored rate
    // and charges. Answers the order as stored afterwards. Refused (409) while a
    // settlement holds one of those driver charges or the leg.
    static QJsonObject takeTonuFeeOff(RequestContext &ctx, qint64 orderId);
    // The order's dispatch undone as the truck leaves it (inside the caller's
    // transaction): its stops neither dispatched nor checked in, its legs gone.
    // Refused (409, "<refusal>: the movement 12 is held by settlement 5.") while a
    // settlement holds one of its legs.
    static void undoDispatch(RequestContext &ctx, qint64 orderId, const QString &refusal);
    // After a write of the order's accessorial charges (inside the caller's
    // transaction): stores the order's "accessorialsTotal", "orderTotal" and
    // "totalRate" as its stored rate and charges make them, and nothing when they
    // are those already. Answers the order as stored afterwards.
    static QJsonObject storeChargeTotals(RequestContext &ctx, qint64 orderId);
    // The order's totals as its rate (that of `order`) and its stored accessorial
    // charges make them: "accessorialsTotal" the charges billed to the customer,
    // "orderTotal" and "totalRate" the rate with them.
    static QJsonObject chargeTotals(RequestContext &ctx, const QJsonObject &order);
};

} // namespace standin
