/*
 * Appends rows to the "order-history" collection by comparing a record before and after a write.
 * The two order entry points meet in actionTaken, which goes through the watched fields, then
 * hold, then status; movementChanged works out for itself which orders a leg touches. Both paths
 * end in write, which adds the time and the user and makes one insert per row. No state is kept
 * between calls, so the caller must hand over both versions of the record.
 */
#include "server/orders/orderhistory.h"

#include "server/filters/storedtime.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"

#include <QDateTime>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The status changes that have an action of their own.
QString statusAction(const QString &status)
{
    if (status == u"Void"_s)
        return u"OrderVoid"_s;
    if (status == u"Completed"_s)
        return u"OrderCompleted"_s;
    if (status == u"Invoiced"_s)
        return u"OrderInvoiced"_s;
    // Here the key differs from the status it stands for: the status "Unassigned" is logged as
    // "Unassign".
    if (status == u"Unassigned"_s)
        return u"Unassign"_s;
    if (status == u"TONU"_s)
        return u"TONU"_s;
    // An empty key tells actionTaken that this status has no row of its own.
    return {};
}

// Null and missing values become empty text, so a first rate reads "Rate:  → 1500.00".
QString shown(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 2);
    return value.toVariant().toString();
}

} // namespace

void OrderHistory::write(RequestContext &ctx, qint64 orderId, const QString &action, const QString &comment,
                         qint64 movementId)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema *history = store.catalogue().find(u"order-history"_s);
    // Without the collection, or with an id of 0 or less, the row is dropped silently and the
    // caller's change goes on.
    if (!history || orderId <= 0)
        return;
    QJsonObject row{{u"orderId"_s, orderId},
                    {u"date"_s, StoredTime::dateTimeText(QDateTime::currentDateTimeUtc())},
                    {u"userName"_s, RecordAccess::author(ctx).name},
                    {u"action"_s, action},
                    {u"comment"_s, comment}};
    // Rows about the order as a whole carry no "movementId" key at all, rather than a 0.
    if (movementId > 0)
        row.insert(u"movementId"_s, movementId);
    store.insertMany(*history, RecordAccess::scope(ctx), {row});
}

void OrderHistory::orderChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    actionTaken(ctx, before, after, QString(), QString());
}

void OrderHistory::actionTaken(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after,
                               const QString &action, const QString &comment)
{
    // With either side empty there is nothing to compare, so no row is written, not even for a
    // given action.
    if (before.isEmpty() || after.isEmpty())
        return;
    const qint64 id = after.value(u"id"_s).toInteger();
    struct Watched
    {
        QString field;
        QString action;
        QString label;
    };
    const Watched watched[] = {
        {u"rate"_s, u"Rate"_s, u"Rate"_s},
        {u"payUnit"_s, u"GrossPay"_s, u"Gross pay"_s},
        {u"orderGroupsNames"_s, u"OrderGroup"_s, u"Groups"_s},
    };
    // Each differing field gets its own row: a rate going from 1500 to 1650.5 is written as "Rate:
    // 1500.00 → 1650.50".
    for (const Watched &field : watched) {
        const QJsonValue old = before.value(field.field);
        const QJsonValue now = after.value(field.field);
        if (old != now)
            write(ctx, id, field.action, u"%1: %2 → %3"_s.arg(field.label, shown(old), shown(now)));
    }
    // Read as booleans, a missing or null hold equals false, so going from missing to false writes
    // nothing.
    if (before.value(u"hold"_s).toBool() != after.value(u"hold"_s).toBool())
        write(ctx, id, u"OrderHold"_s, after.value(u"hold"_s).toBool() ? u"Put on hold"_s : u"Hold released"_s);
    const QString status = after.value(u"status"_s).toString();
    const QString change = before.value(u"status"_s).toString() != status
        ? u"Status: %1 → %2"_s.arg(before.value(u"status"_s).toString(), status)
        : QString();
    // The return keeps a status change from being logged twice, once under the action and once
    // under its own key.
    if (!action.isEmpty()) {
        write(ctx, id, action, comment.isEmpty() ? change : comment);
        return;
    }
    if (!change.isEmpty()) {
        const QString statusRow = statusAction(status);
        if (!statusRow.isEmpty())
            write(ctx, id, statusRow, change);
    }
}

void OrderHistory::movementChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    const QString what = before.isEmpty() ? u"Movement added"_s
        : after.isEmpty()                  ? u"Movement deleted"_s
                                           : u"Movement changed"_s;
    // A deleted leg has its id only in `before`.
    const qint64 movement = (after.isEmpty() ? before : after).value(u"id"_s).toInteger();
    // A leg moved to another order changes both.
    QList<qint64> orders;
    // An empty side yields order id 0 and is skipped. A leg moved from order 12 to 15 gives a row
    // to each; one that stays in 12 gives a single row, because of the contains check.
    for (const QJsonObject *record : {&before, &after}) {
        const qint64 order = record->value(u"orderId"_s).toVariant().toLongLong();
        if (order > 0 && !orders.contains(order))
            orders.append(order);
    }
    for (const qint64 order : std::as_const(orders))
        write(ctx, order, u"MovementEdit"_s, what, movement);
}

} // namespace standin
