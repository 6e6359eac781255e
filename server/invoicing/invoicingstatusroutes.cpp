/*
 * Turns the invoicing page's bulk status requests into background jobs on orders. Each handler
 * describes its move as a StatusChange; start checks rights, ids and options while the call still
 * waits, then hands a copy of the request to the job manager. On the pool thread, run takes the
 * orders one at a time, re-reads each, tests it against the change and stores it in its own
 * transaction. A refused order adds a line to the answer and the loop goes on, so one job can end
 * with some orders changed and others not.
 */
#include "server/invoicing/invoicingstatusroutes.h"

#include "server/app/servercontext.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/invoicing/invoicingroutes.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/orders/orderdocumentroutes.h"
#include "server/orders/orderhistory.h"
#include "server/orders/orderstatusmachine.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QDate>
#include <QJsonArray>

#include <memory>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// JobManager::result and cancel compare this name with the one the job was started under, and the
// job's events carry it as "queueName".
const QString kQueue = u"orders"_s;

// One status change of the page: the statuses it starts from, where it leads and
// how the order history names it.
struct StatusChange
{
    // The handlers fill these fields by position, so a new or moved field shifts the values they
    // pass.
    QStringList from;
    QString to;
    QString historyAction;
    // Also used after "was not" and "cannot be", so it must be a participle that fits all three
    // sentences.
    QString verb;              // "completed", for the refusal lines
    // Invoicing sets the invoice date: the given day, or the order's actual delivery day.
    bool invoicing = false;
    // Stays empty when the delivery day is used; run then works out a day per order.
    std::optional<QDate> invoiceDate;
    bool deliveryDateAsInvoiceDate = false;
    // Refused for an order on hold, as the order's own action is.
    bool notOnHold = false;

    // Where the order goes: an invoiced TONU order rolled back is a TONU order again.
    QString targetOf(const QJsonObject &order) const
    {
        // Only the rollback to Delivered can meet this condition: with "tonu" true the order goes
        // from Invoiced to TONU, otherwise to Delivered. Both are statuses that invoice accepts
        // again.
        return to == QLatin1String("Delivered") && order.value(u"tonu"_s).toBool() ? u"TONU"_s : to;
    }
};

// The order ids of a body, each once, in the order sent; 400 for anything but ids.
QList<qint64> idsOf(const QJsonObject &body)
{
    const QJsonValue ids = body.value(u"ids"_s);
    if (!ids.isArray())
        throw ApiError(400, u"\"ids\" must be an array of order ids."_s);
    QList<qint64> list;
    for (const QJsonValue &entry : ids.toArray()) {
        const qint64 id = InvoicingRoutes::positiveNumber(entry);
        // positiveNumber gives 0 for whatever is not an id, so a single bad entry refuses the
        // whole request before any order is touched.
        if (id == 0)
            throw ApiError(400, u"\"ids\" must hold positive order ids only."_s);
        // [7, "7", 9] becomes 7, 9. A repeated id would otherwise meet its own finished change and
        // be reported as refused for its new status.
        if (!list.contains(id))
            list.append(id);
    }
    return list;
}

// Goes through QVariant so that a status held as a number still yields text; a missing or null one
// yields an empty text, which run reports as "without status".
QString statusText(const QJsonValue &status)
{
    return status.toVariant().toString();
}

// The company day the order was actually delivered, when it was.
std::optional<QDate> deliveryDay(const QJsonObject &order, const QTimeZone &zone)
{
    // The zone decides the day: a moment at 02:00 UTC on the 2nd is still the 1st for a company
    // six hours behind UTC. An unreadable or missing text gives no day, and run refuses the order.
    const QString text = order.value(u"realConsigneeDateFrom"_s).toString();
    const std::optional<QDateTime> moment = StoredTime::parseDateTime(text, QTimeZone::utc());
    if (!moment)
        return std::nullopt;
    return moment->toTimeZone(zone).date();
}

// Changes the orders one by one as the job goes; a refused order is one line.
Response run(RequestContext &ctx, const StatusChange &change, const QList<qint64> &ids)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    QJsonArray errors;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Looked at between orders only, so an order already begun is carried through and the ones
        // changed earlier keep their new status.
        if (ctx.isCancelled())
            return Response::message(409, u"The status change was cancelled."_s);
        // Counts the orders already handled: three orders report 0, 33 and 66. start never lets an
        // empty list get here, so the division is defined.
        ctx.reportProgress(int(i * 100 / ids.size()));
        const qint64 id = ids.at(i);
        // Read when the order's turn comes, not when the request arrived, so changes made while
        // the job was queued or running count in the checks below.
        const std::optional<QJsonObject> order = store.read(orders, scope, id);
        if (!order) {
            errors.append(u"Order %1 not found."_s.arg(id));
            continue;
        }
        const QString status = statusText(order->value(u"status"_s));
        // Letter case is ignored, so a stored "invoiced" passes for "Invoiced"; the refusal line
        // shows the status as stored.
        if (!change.from.contains(status, Qt::CaseInsensitive)) {
            errors.append(u"Order %1 is %2: only %3 orders can be %4."_s.arg(id).arg(status.isEmpty() ? u"without status"_s : status,
                                                                              change.from.join(u" or "_s), change.verb));
            continue;
        }
        if (change.notOnHold && order->value(u"hold"_s).toBool()) {
            errors.append(u"Order %1 is %2 and on hold: an order on hold cannot be %3."_s.arg(id).arg(status, change.verb));
            continue;
        }
        const QString target = change.targetOf(*order);
        // The status and its time are written for every change; the invoice fields join them only
        // when invoicing, so a rollback sends no invoice date.
        QJsonObject values{{u"status"_s, target},
                           {u"statusChangeDate"_s, StoredTime::dateTimeText(ctx.server.clock.now())}};
        if (change.invoicing) {
            // An empty text means nothing is missing; otherwise the text itself is the order's
            // error line.
            if (const QString missing = OrderStatusMachine::missingInvoiceDocument(ctx, *order); !missing.isEmpty()) {
                errors.append(missing);
                continue;
            }
            const std::optional<QDate> day = change.deliveryDateAsInvoiceDate ? deliveryDay(*order, zone) : change.invoiceDate;
            if (!day) {
                errors.append(u"Order %1 has no actual delivery date to invoice it on."_s.arg(id));
                continue;
            }
            // One day in two forms: a plain date, and the moment at which that day starts in the
            // company's zone.
            values.insert(u"invoiceDate"_s, StoredTime::dateText(*day));
            values.insert(u"qBInvoiceRefDate"_s, StoredTime::dateTimeText(StoredTime::startOfDay(*day, zone)));
        }
        try {
            // The update and the filing of the invoice share one transaction, and an ApiError from
            // either ends in the same single error line. The file is made from the record that
            // update returns, so it shows the new status and invoice date.
            RecordAccess::store(ctx).transaction([&] {
                const QJsonObject after = RecordAccess::store(ctx).update(orders, scope, id, values, author);
                // An order with its invoice number gets its invoice file, made again from what it holds now.
                if (change.invoicing && !after.value(u"invoiceNumber"_s).toString().isEmpty())
                    OrderDocumentRoutes::fileInvoice(ctx, after, QString());
            });
        } catch (const ApiError &error) {
            errors.append(u"Order %1 was not %2: %3"_s.arg(id).arg(change.verb, error.message()));
            continue;
        }
        // Reached only once the transaction has gone through, so a refused order gets no history
        // row. It names the target actually used, such as TONU.
        OrderHistory::write(ctx, id, change.historyAction, u"Status: %1 → %2"_s.arg(status, target));
    }
    return Response::json(QJsonObject{{u"errorList"_s, errors}});
}

// Checks the caller and the body at once (403 and 400 come as answers of the
// call), then runs the change as a job.
Response start(RequestContext &ctx, const QString &right, const QString &what,
               const std::function<StatusChange(const QJsonObject &body)> &read)
{
    // Both rights are required, and they are checked before the body is parsed.
    RightsGuard::requireKey(ctx.session, u"accounting"_s, what);
    RightsGuard::requireKey(ctx.session, right, what);
    const QJsonObject body = ctx.jsonObject();
    const QList<qint64> ids = idsOf(body);
    // Runs before the test for empty ids, so a bad date or rollback target gives 400 even when
    // there are no orders to change.
    const StatusChange change = read(body);
    if (ids.isEmpty())
        return Response::json(QJsonObject{{u"errorList"_s, QJsonArray()}});
    // The job outlives this call, so it works on its own copy of the request context, kept alive
    // by the lambda.
    auto shared = std::make_shared<RequestContext>(ctx);
    const QJsonObject reference = ctx.server.jobs->start(kQueue, ctx.session, [shared, change, ids](JobContext &job) {
        // Connects the copied context to the running job for the time of run, which asks for
        // cancellation and reports progress through it. The pointer is taken back afterwards
        // because the context does not own the job.
        shared->job = &job;
        Response answer;
        try {
            answer = run(*shared, change, ids);
        } catch (const ApiError &error) {
            answer = Response::error(error);
        }
        shared->job = nullptr;
        return answer;
    });
    return Response::json(reference, 202);
}

Response complete(RequestContext &ctx)
{
    return start(ctx, u"orders_complete"_s, u"complete orders"_s, [](const QJsonObject &) {
        StatusChange change{{u"Invoiced"_s}, u"Completed"_s, u"OrderCompleted"_s, u"completed"_s};
        // Rollbacks leave this false, so an order on hold can still be rolled back.
        change.notOnHold = true;
        return change;
    });
}

Response invoice(RequestContext &ctx)
{
    return start(ctx, u"orders_invoice"_s, u"invoice orders"_s, [](const QJsonObject &body) {
        StatusChange change{{u"Delivered"_s, u"TONU"_s}, u"Invoiced"_s, u"OrderInvoiced"_s, u"invoiced"_s, true, {}, false};
        change.notOnHold = true;
        const QJsonValue byDelivery = body.value(u"deliveryDateAsInvoiceDate"_s);
        // Absent and null count as false and make "date" compulsory; true makes "date" ignored.
        // Text such as "true" is refused, not converted.
        if (!byDelivery.isUndefined() && !byDelivery.isNull() && !byDelivery.isBool())
            throw ApiError(400, u"\"deliveryDateAsInvoiceDate\" must be true or false."_s);
        change.deliveryDateAsInvoiceDate = byDelivery.toBool();
        if (!change.deliveryDateAsInvoiceDate) {
            change.invoiceDate = StoredTime::parseDate(body.value(u"date"_s).toString().trimmed());
            if (!change.invoiceDate)
                throw ApiError(400, u"\"date\" must be the invoice date as yyyy-MM-dd, "
                                    u"unless \"deliveryDateAsInvoiceDate\" is true."_s);
        }
        return change;
    });
}

Response rollBack(RequestContext &ctx)
{
    return start(ctx, u"orders_rollback_invoiced"_s, u"roll back invoiced orders"_s, [](const QJsonObject &body) {
        const QString target = body.value(u"rollBackToStatus"_s).toString();
        // Matched with exact case, unlike the stored statuses in run. Each target has one starting
        // status, so a Completed order needs two rollbacks to reach Delivered.
        if (target == QLatin1String("Delivered"))
            return StatusChange{{u"Invoiced"_s}, u"Delivered"_s, u"OrderRollBack"_s, u"rolled back to Delivered"_s};
        if (target == QLatin1String("Invoiced"))
            return StatusChange{{u"Completed"_s}, u"Invoiced"_s, u"OrderRollBack"_s, u"rolled back to Invoiced"_s};
        throw ApiError(400, u"\"rollBackToStatus\" must be \"Delivered\" or \"Invoiced\"."_s);
    });
}

} // namespace

void InvoicingStatusRoutes::install(Router &router)
{
    router.post(u"orders/complete"_s, RecordAccess::idempotent(complete));
    router.post(u"orders/invoice"_s, RecordAccess::idempotent(invoice));
    router.post(u"orders/rollback"_s, RecordAccess::idempotent(rollBack));
}

} // namespace standin
