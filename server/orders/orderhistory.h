#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RequestContext;

// Writes the order history the order editor shows: one row per change the server
// makes to an order or its legs, the action as its key text ("Rate", "OrderHold",
// "MovementEdit"...), with the user who made it.
class OrderHistory
{
public:
    // An order created, changed or deleted through the generic routes.
    static void orderChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after);
    // A change made by one of the order's actions: the watched fields and hold as
    // above, then one row of `action` (with `comment`, else the status change) in
    // place of the row the new status would have had.
    static void actionTaken(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after,
                            const QString &action, const QString &comment);
    // A leg of an order created, changed or deleted.
    static void movementChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after);

    // Appends one row to the history of `orderId`.
    static void write(RequestContext &ctx, qint64 orderId, const QString &action, const QString &comment,
                      qint64 movementId = 0);
};

} // namespace standin
