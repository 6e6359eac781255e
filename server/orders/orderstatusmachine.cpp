/*
 * Decides whether an action may be taken on an order, and writes its outcome. A constant table
 * holds the rule of each action; begin() looks the rule up, checks the right, reads the order in
 * the caller's scope, tests status and hold, and returns the order as read. The caller builds its
 * changes from that object and hands both to write(), which updates the record and passes the
 * states before and after to the history. checkSave() is the separate path of the editor's save:
 * it judges and edits the body in place and writes nothing. Nothing is remembered between calls
 * except the constant tables.
 */
#include "server/orders/orderstatusmachine.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/orders/orderhistory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QSet>

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = OrderStatusMachine::Action;

// One row of the action table, read by begin(). When `from` has entries it decides alone and
// `except` is not looked at, so a row fills one of the two or neither.
struct Rule
{
    Action action;
    QString right;
    QString rightWhat;       // "You do not have the right to <rightWhat>"
    QStringList from;        // empty: every status but those of `except`
    QStringList except;
    QString refusedWhat;     // "An order in the status "X" cannot be <refusedWhat>."
    QString finishedRight;   // asked besides for an Invoiced or Completed order
    bool notOnHold = false;
};

const QList<Rule> &rules()
{
    // Built once, on the first call, and handed out by reference. Rows are found by their action
    // and not by position, so their order is free, but each action needs a row of its own:
    // ruleOf() takes the first match.
    static const QList<Rule> table{
        {Action::Connect, u"order_connect"_s, u"connect an order"_s, {u"Unassigned"_s}, {}, u"connected"_s, {}},
        {Action::Disconnect, u"order_connect"_s, u"disconnect an order"_s, {u"Assigned"_s}, {}, u"disconnected"_s, {}},
        {Action::Complete, u"orders_complete"_s, u"complete an order"_s, {u"Invoiced"_s}, {}, u"completed"_s, {}, true},
        {Action::Invoice, u"orders_invoice"_s, u"invoice an order"_s, {u"Delivered"_s, u"TONU"_s}, {}, u"invoiced"_s,
         {}, true},
        {Action::Hold, u"orders_edit"_s, u"put an order on hold"_s, {}, {u"Invoiced"_s, u"Completed"_s},
         u"put on hold"_s, {}},
        {Action::Unhold, u"orders_edit"_s, u"release an order from hold"_s, {}, {}, u"released from hold"_s, {}},
        {Action::Clear, u"orders_clear"_s, u"clear an order"_s, {}, {u"Void"_s, u"Quote"_s}, u"cleared"_s,
         u"orders_clear_invoiced_completed"_s},
        {Action::Void, u"orders_void"_s, u"void an order"_s, {}, {u"Void"_s, u"Quote"_s}, u"voided"_s, {}},
        {Action::RollBack, u"orders_rollback"_s, u"roll back an order"_s,
         {u"InProgress"_s, u"Void"_s, u"Delivered"_s, u"Invoiced"_s, u"Completed"_s}, {}, u"rolled back"_s,
         u"orders_rollback_invoiced"_s},
        {Action::MarkTonu, u"orders_edit"_s, u"mark an order TONU"_s,
         {u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s}, {}, u"marked TONU"_s, {}},
        {Action::ApproveBid, u"order_connect"_s, u"answer the bids of an order"_s, {u"Unassigned"_s}, {},
         u"given to a bidding carrier"_s, {}},
        {Action::RejectBid, u"order_connect"_s, u"answer the bids of an order"_s, {u"Unassigned"_s, u"Assigned"_s},
         {}, u"taken from a bidding carrier"_s, {}},
        {Action::AnswerTender, u"tenders_accept_reject"_s, u"answer EDI tenders"_s,
         {u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s, u"Quote"_s}, {}, u"answered to its tender"_s, {}},
    };
    return table;
}

const Rule &ruleOf(Action action)
{
    for (const Rule &rule : rules()) {
        if (rule.action == action)
            return rule;
    }
    // Reached only by an action without a row, which is undefined behaviour: a new Action value
    // needs its row in rules() before anything passes it to begin().
    Q_UNREACHABLE();
}

qint64 idOf(const QJsonValue &value)
{
    // Ids arrive as JSON numbers or as digits in a text. Null, an absent value and a text that is
    // no number give 0, which callers read as "no record".
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

bool isFinished(const QString &status)
{
    return status == u"Invoiced"_s || status == u"Completed"_s;
}

const CollectionSchema &ordersSchema(RequestContext &ctx)
{
    return *RecordAccess::store(ctx).catalogue().find(u"orders"_s);
}

} // namespace

const QStringList &OrderStatusMachine::statusNames()
{
    static const QStringList names{u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s, u"Delivered"_s,
                                   u"Invoiced"_s,   u"Completed"_s, u"Void"_s,       u"Quote"_s,
                                   u"TONU"_s,       u"ReadyToBill"_s, u"PartiallyPaid"_s, u"Paid"_s};
    return names;
}

QString OrderStatusMachine::missingInvoiceDocument(RequestContext &ctx, const QJsonObject &order)
{
    // A setting counts as on when its text is a whole number other than 0: "1" and " 1 " require
    // the document, while "0", a blank and a word such as "yes" do not.
    const auto required = [&ctx](const QString &name) {
        return ctx.server.settings->companyValue(ctx.session.tenant, name).trimmed().toInt() != 0;
    };
    const bool rateConfirmation = required(u"OrderRateConfirmationRequired"_s);
    const bool proof = required(u"OrderBolPodRequired"_s);
    // With neither document required the files are not read at all.
    if (!rateConfirmation && !proof)
        return {};
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    // These two members of the caller's scope are blanked, so what they hold for this caller has
    // no part in the answer.
    scope.holds = {};
    scope.mayView = {};
    // A file is tied to its owner by table and id together. The id alone could also match a file
    // of another table's record with the same number.
    scope.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, orderId}};
    QSet<QString> types;
    for (const QJsonObject &file :
         store.readByKey(*store.catalogue().find(u"files"_s), scope, u"ownerId"_s, {orderId}, {u"type"_s}))
        types.insert(file.value(u"type"_s).toString());
    if (rateConfirmation && !types.contains(u"RC"_s))
        return u"Order %1 has no Rate Confirmation: it cannot be invoiced without one."_s.arg(orderId);
    // Either paper is enough: files of the types RC and POD satisfy both settings. When both
    // checks fail, only the message about the rate confirmation above is returned.
    if (proof && !types.contains(u"BOL"_s) && !types.contains(u"POD"_s))
        return u"Order %1 has no Bill of Lading or Proof of Delivery: it cannot be invoiced without one."_s.arg(orderId);
    return {};
}

QJsonObject OrderStatusMachine::begin(RequestContext &ctx, Action action)
{
    // The right is asked here, before the path's id is read, so a caller without it is refused for
    // that first. The overload asks it again for routes that call it directly.
    RightsGuard::requireKey(ctx.session, ruleOf(action).right, ruleOf(action).rightWhat);
    return begin(ctx, action, ctx.idParam(u"id"_s));
}

QJsonObject OrderStatusMachine::begin(RequestContext &ctx, Action action, qint64 id)
{
    // The refusals come in a fixed order: right, existence, status, the further right for finished
    // orders, then hold. Nothing is written here, so a throw leaves the order as it was.
    const Rule &rule = ruleOf(action);
    RightsGuard::requireKey(ctx.session, rule.right, rule.rightWhat);
    const std::optional<QJsonObject> order = RecordAccess::store(ctx).read(ordersSchema(ctx), RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    const QString status = statusOf(*order);
    // Clear has no `from` and excludes Void and Quote, so a Delivered order passes and a Quote
    // gets the 409. Invoice lists Delivered and TONU, so an Assigned order is refused.
    const bool allowed = rule.from.isEmpty() ? !rule.except.contains(status) : rule.from.contains(status);
    if (!allowed)
        throw ApiError(409, u"An order in the status \"%1\" cannot be %2."_s.arg(status, rule.refusedWhat));
    if (isFinished(status))
        RightsGuard::requireKey(ctx.session, rule.finishedRight, rule.rightWhat + u" that is invoiced or completed"_s);
    const bool held = order->value(u"hold"_s).toBool();
    if (rule.notOnHold && held)
        throw ApiError(409, u"An order on hold cannot be %1."_s.arg(rule.refusedWhat));
    // Hold and Unhold depend on the present flag rather than on the status, which the table cannot
    // express, so both are tested by action.
    if (action == Action::Hold && held)
        throw ApiError(409, u"The order is on hold already."_s);
    if (action == Action::Unhold && !held)
        throw ApiError(409, u"The order is not on hold."_s);
    return *order;
}

QJsonObject OrderStatusMachine::write(RequestContext &ctx, const QJsonObject &before, const QJsonObject &changes,
                                      const QString &historyAction, const QString &comment)
{
    // `before` must be the order as read, with its id: the id picks the record to update, and the
    // history gets both states.
    const QJsonObject after = RecordAccess::store(ctx).update(ordersSchema(ctx), RecordAccess::scope(ctx),
                                                               idOf(before.value(u"id"_s)), changes,
                                                               RecordAccess::author(ctx));
    OrderHistory::actionTaken(ctx, before, after, historyAction, comment);
    return after;
}

void OrderStatusMachine::checkSave(RequestContext &ctx, const QJsonObject &before, QJsonObject &body,
                                   QString *historyAction)
{
    const QString was = statusOf(before);
    // A body without "status" keeps the old one and so skips the transition rules, but the
    // dispatch rule below still applies.
    const QString status = body.contains(u"status"_s) ? body.value(u"status"_s).toString() : was;
    if (status != was) {
        if (was == u"TONU"_s && (status == u"Unassigned"_s || status == u"Assigned"_s || status == u"InProgress"_s)) {
            RightsGuard::requireKey(ctx.session, u"orders_rollback"_s, u"roll back an order"_s);
            // The flag goes with the status, as mark-tonu refuses an order that still carries it.
            // `historyAction` is written in this branch only and must not be null.
            body.insert(u"tonu"_s, false);
            // An unassigned order holds no truck, driver or carrier.
            if (status == u"Unassigned"_s)
                takeAssignmentOff(before, body);
            *historyAction = u"OrderRollBack"_s;
        } else if (!(was == u"Quote"_s && status == u"Unassigned"_s)) {
            throw ApiError(409, u"An order in the status \"%1\" cannot be saved as \"%2\"; its actions change "
                                u"its status."_s.arg(was, status));
        }
    }
    // Read after the step above on purpose: an order rolled back to Unassigned has had
    // "dispatched" set to false in the body by takeAssignmentOff(), whatever the editor sent.
    const QJsonValue dispatched = body.value(u"dispatched"_s);
    if (dispatched.isUndefined() || dispatched.isNull())
        return;
    if (!dispatched.isBool())
        throw ApiError(400, u"\"dispatched\" must be true or false."_s);
    // Only the change from off to on is judged; switching it off, or sending true for an order
    // already dispatched, passes.
    if (!dispatched.toBool() || before.value(u"dispatched"_s).toBool())
        return;
    // A key in the body wins even when it is null. With driver 5 stored and "driverId": null sent,
    // the result is 0, so a driver being removed does not count.
    const auto heldId = [&](const QString &key) {
        return idOf(body.contains(key) ? body.value(key) : before.value(key));
    };
    const bool driven = heldId(u"driverId"_s) > 0 || heldId(u"coDriverId"_s) > 0;
    if (status == u"Unassigned"_s || status == u"Quote"_s || status == u"Void"_s || !driven)
        throw ApiError(409, u"Only an order past Unassigned with a driver or co-driver can be marked dispatched."_s);
}

bool OrderStatusMachine::isAssigned(const QJsonObject &order)
{
    // The trailer is left out: an order that holds a trailer alone is not assigned.
    for (const char *key : {"truckId", "driverId", "coDriverId", "carrierId"}) {
        if (idOf(order.value(QLatin1String(key))) > 0)
            return true;
    }
    return false;
}

void OrderStatusMachine::takeAssignmentOff(const QJsonObject &order, QJsonObject &changes)
{
    // Ids and the date become null, while the texts below become empty strings. The changes are
    // only collected here; the caller writes them.
    for (const char *key : {"truckId", "driverId", "coDriverId", "trailerId", "carrierId", "startPointLocationId",
                            "startPointDate"})
        changes.insert(QLatin1String(key), QJsonValue());
    for (const char *key : {"driverName", "coDriverName", "driverType", "truckUnitNumber", "orderTrucks", "orderTrailer",
                            "carrierName", "carrierPhone", "carrierDriver", "carrierDriverPhone", "carrierTruck",
                            "carrierTrailer"})
        changes.insert(QLatin1String(key), QString());
    changes.insert(u"dispatched"_s, false);
    changes.insert(u"emptyMiles"_s, 0.0);
    // Without empty miles the total is the loaded miles alone: 500 loaded and 40 empty, 540 in
    // all, becomes 500. The loaded miles themselves stay.
    changes.insert(u"orderTotalMiles"_s, order.value(u"loadedMiles"_s).toDouble());
}

} // namespace standin
