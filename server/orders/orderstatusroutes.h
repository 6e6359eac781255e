#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Router;

// The order editor's actions that move an order through its statuses, each on
// the rules of OrderStatusMachine: connecting a truck or carrier and taking it
// off again, completing, invoicing, holding and releasing, clearing, voiding,
// rolling back one status and marking the order TONU.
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
};

} // namespace standin
