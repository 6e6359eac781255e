#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace standin {

class RequestContext;

// The one set of rules by which the actions on an order move it through its
// statuses: the right each action asks, the statuses it starts from (any other is
// a 409 with a message), and the write that follows with its history row. The
// order editor's own save may change the status only in the two steps it makes
// itself (a TONU order rolled back, a quote made an order).
class OrderStatusMachine
{
public:
    enum class Action {
        Connect,
        Disconnect,
        Complete,
        Invoice,
        Hold,
        Unhold,
        Clear,
        Void,
        RollBack,
        MarkTonu,
        ApproveBid,
        RejectBid,
        AnswerTender,
    };

    // The status names in the order of their numbers (Unassigned 0 ... Paid 11).
    static const QStringList &statusNames();
    static QString statusOf(const QJsonObject &order) { return order.value(QStringLiteral("status")).toString(); }

    // The order the path's ":id" names, once the caller holds the action's right
    // (403) and the order, in the caller's tenant (404), stands in a status the
    // action starts from (409).
    static QJsonObject begin(RequestContext &ctx, Action action);
    // The same for an order the route found itself (the order of a tender).
    static QJsonObject begin(RequestContext &ctx, Action action, qint64 orderId);

    // Writes the changes to the order and its history: rows for the watched fields
    // and hold, then `historyAction` (with `comment`) in place of the new status's
    // own row when given. Answers the order as stored afterwards.
    static QJsonObject write(RequestContext &ctx, const QJsonObject &before, const QJsonObject &changes,
                             const QString &historyAction = QString(), const QString &comment = QString());

    // The status rules of the editor's save (PUT "orders/<id>") on the normalised
    // body: a new status only from TONU back to Unassigned, Assigned or In Progress
    // (also "orders_rollback"; the order is no TONU order any more) and from Quote
    // to Unassigned; "dispatched" turned on only for an order past Unassigned with
    // a driver or co-driver. Sets the history action such a step records.
    static void checkSave(RequestContext &ctx, const QJsonObject &before, QJsonObject &body, QString *historyAction);

    // Why the order may not be invoiced yet: the company requires a rate
    // confirmation ("OrderRateConfirmationRequired") or a bill of lading or proof
    // of delivery ("OrderBolPodRequired") and the order's files hold none; empty
    // when it may. Every road that invoices an order asks it.
    static QString missingInvoiceDocument(RequestContext &ctx, const QJsonObject &order);

    // Whether the order holds a truck, a driver or a carrier.
    static bool isAssigned(const QJsonObject &order);
    // Adds the changes that take the truck, drivers, trailer and carrier off the
    // order, with its dispatch flag, start point and empty miles.
    static void takeAssignmentOff(const QJsonObject &order, QJsonObject &changes);
};

} // namespace standin
