/*
 * Serves the jobs that gather settlements or orders for a scheduled date: listing, creating,
 * rescheduling, filling, emptying and deleting them. Membership is kept on both sides, as the id
 * list in the job's "jobParams" and as "scheduledJobID" on each item, and addIds and removeIds
 * write both in one transaction. settlementChanged brings the job's side in line when a
 * settlement's link has changed. Requests for one job start at loadJob, which also checks that the
 * caller may see its kind of items. Answers that carry a job pass through reply.
 */
#include "server/scheduling/scheduledjobroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A status is stored by name and sent as its position here, so the order is part of what clients
// rely on; inserting a name in the middle would shift the numbers after it.
const QStringList kStatuses{u"None"_s, u"Scheduled"_s, u"Successful"_s, u"Error"_s, u"Canceled"_s};
// Clients send positions and the job stores names: 1 is stored as "Settlements". Position 0 is
// refused when a job is created. The same holds for kActions.
const QStringList kTypes{u"None"_s, u"Settlements"_s, u"Invoicing"_s};
const QStringList kActions{u"None"_s, u"SettlementsExport"_s, u"InvoicingExport"_s, u"SettlementsSending"_s,
                           u"InvoicingFactoring"_s};

constexpr int kShortListRows = 10;

const CollectionSchema &jobs(const RecordStore &store)
{
    return *store.catalogue().find(u"scheduled-jobs"_s);
}

// What the items of a job are: where they are stored and the list users see them in.
struct Items
{
    // Storage is where item records are read and written, and where the Edit right is asked for.
    // The list decides the View right. They differ for invoicing, whose items are orders seen
    // through the accounting list.
    const CollectionSchema *storage = nullptr;
    const CollectionSchema *list = nullptr;
    // The item field that must equal the job's "companyId" when the job has one.
    QString companyField;
};

// Doubles as the rights check: it throws when the caller may not view the list, so some callers
// ignore the result. A type other than the two below, "None" included, is a 409.
Items itemsOf(RequestContext &ctx, const QJsonObject &job)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const QString type = job.value(u"type"_s).toString();
    Items items;
    if (type == QLatin1String("Settlements")) {
        items.storage = items.list = store.catalogue().find(u"settlements"_s);
        items.companyField = u"invoicingCompanyId"_s;
    } else if (type == QLatin1String("Invoicing")) {
        items.storage = store.catalogue().find(u"orders"_s);
        items.list = store.catalogue().find(u"orders-accounting"_s);
        items.companyField = u"invoicingCompanyId"_s;
    }
    if (!items.storage || !items.list)
        throw ApiError(409, QStringLiteral("Scheduled job %1 has no kind of items.").arg(job.value(u"id"_s).toInteger()));
    RightsGuard::require(ctx.session, *items.list, RightsGuard::Action::View);
    return items;
}

// A job without an object under "jobParams" gives an empty object, so the readers below see no ids
// and company 0.
QJsonObject params(const QJsonObject &job)
{
    return job.value(u"jobParams"_s).toObject();
}

QList<qint64> jobIds(const QJsonObject &job)
{
    QList<qint64> ids;
    for (const QJsonValue &id : params(job).value(u"ids"_s).toArray())
        ids.append(id.toInteger());
    return ids;
}

// Reads within the caller's scope, so a job outside it is answered with the same 404 as one that
// does not exist.
QJsonObject loadJob(RequestContext &ctx, qint64 id)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const auto job = store.read(jobs(store), RecordAccess::scope(ctx), id);
    if (!job)
        throw ApiError(404, QStringLiteral("Scheduled job %1 not found.").arg(id));
    itemsOf(ctx, *job); // the caller must see the job's kind of items
    return *job;
}

// Clients can count on "ids" being an array, even for a job stored without one. The job comes in
// by value, so filling the gap changes the answer and not the record.
QJsonObject reply(QJsonObject job)
{
    QJsonObject p = params(job);
    if (!p.value(u"ids"_s).isArray())
        p.insert(u"ids"_s, QJsonArray());
    job.insert(u"jobParams"_s, p);
    return job;
}

// Items and date may change only while the job still waits. For a job 7 that was canceled the
// caller reads "Scheduled job 7 is canceled: it can no longer change."
void requireScheduled(const QJsonObject &job)
{
    if (job.value(u"status"_s).toString() != QLatin1String("Scheduled"))
        throw ApiError(409, QStringLiteral("Scheduled job %1 is %2: it can no longer change.")
                                .arg(job.value(u"id"_s).toInteger())
                                .arg(job.value(u"status"_s).toString().toLower()));
}

// "ids" of the body: a non-empty array of positive whole numbers (numbers or digit texts).
QList<qint64> bodyIds(RequestContext &ctx)
{
    const QJsonValue value = ctx.jsonObject().value(u"ids"_s);
    if (!value.isArray())
        throw ApiError(400, u"\"ids\" must be an array of item ids."_s);
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        bool ok = false;
        qint64 id = 0;
        if (entry.isDouble()) {
            id = entry.toInteger();
            // For 5.5 toInteger gives 0, which differs from 5.5, so fractions are refused and not
            // rounded.
            ok = double(id) == entry.toDouble();
        } else if (entry.isString()) {
            id = entry.toString().toLongLong(&ok);
        }
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must hold positive whole numbers only."_s);
        // Repeats are dropped, so [5, "5", 9] gives 5 and 9. addIds checks items before it writes
        // any, so a repeated id would pass twice and stand twice in the job's list.
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// Replaces the whole list, so callers pass the complete new one and not just the change. The other
// parameters, such as the company, are carried over from the given job. The link text in "items"
// is derived from the same ids and must be written together with them.
QJsonObject writeIds(RequestContext &ctx, const QJsonObject &job, const QList<qint64> &ids)
{
    const RecordStore &store = RecordAccess::store(ctx);
    QJsonObject p = params(job);
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(id);
    p.insert(u"ids"_s, array);
    return store.update(jobs(store), RecordAccess::scope(ctx), job.value(u"id"_s).toInteger(),
                        {{u"jobParams"_s, p}, {u"items"_s, ScheduledJobRoutes::itemLinks(job.value(u"type"_s).toString(), ids)}},
                        RecordAccess::author(ctx));
}

// Checks every item before the first write, so one bad id refuses the whole request. The caller
// needs the Edit right on the records themselves, as each of them gets the job's id.
QJsonObject addIds(RequestContext &ctx, const QJsonObject &job, const QList<qint64> &added)
{
    requireScheduled(job);
    const Items items = itemsOf(ctx, job);
    RightsGuard::require(ctx.session, *items.storage, RightsGuard::Action::Edit);
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const qint64 jobId = job.value(u"id"_s).toInteger();
    const qint64 companyId = params(job).value(u"companyId"_s).toInteger();
    const QList<QJsonObject> records = store.readMany(*items.storage, scope, added);
    // readMany fetches the items in one go. An id that is missing from this hash was not found in
    // the caller's scope and is refused below by name.
    QHash<qint64, QJsonObject> byId;
    for (const QJsonObject &record : records)
        byId.insert(record.value(u"id"_s).toInteger(), record);
    for (const qint64 id : added) {
        const QJsonObject record = byId.value(id);
        if (record.isEmpty())
            throw ApiError(400, QStringLiteral("Item %1 is no %2 record of this company.").arg(id).arg(items.storage->path()));
        // An item belongs to one job at a time; to move it, it must first be removed from its
        // present job.
        if (record.value(u"scheduledJobID"_s).toInteger() != 0)
            throw ApiError(400, QStringLiteral("Item %1 is scheduled already.").arg(id));
        // Company 0 means the job is not tied to one, and then items of different companies may
        // share it.
        if (companyId != 0 && record.value(items.companyField).toInteger() != companyId)
            throw ApiError(400, QStringLiteral("Item %1 belongs to another invoicing company.").arg(id));
    }
    QJsonObject updated;
    // The items' links and the job's list change together, so a failure halfway leaves neither
    // side naming the other alone.
    store.transaction([&] {
        const ChangeAuthor author = RecordAccess::author(ctx);
        for (const qint64 id : added)
            store.update(*items.storage, scope, id, {{u"scheduledJobID"_s, jobId}}, author);
        updated = writeIds(ctx, job, jobIds(job) + added);
    });
    return updated;
}

Response addItems(RequestContext &ctx)
{
    const QJsonObject job = loadJob(ctx, ctx.idParam(u"id"_s));
    return Response::json(reply(addIds(ctx, job, bodyIds(ctx))));
}

QJsonObject removeIds(RequestContext &ctx, const QJsonObject &job, const QList<qint64> &removed)
{
    requireScheduled(job);
    const Items items = itemsOf(ctx, job);
    RightsGuard::require(ctx.session, *items.storage, RightsGuard::Action::Edit);
    // Starts as the full list and loses the removed ids inside the transaction: 5, 9, 12 without 9
    // leaves 5, 12. An id the job does not hold refuses the request before anything is written.
    QList<qint64> kept = jobIds(job);
    for (const qint64 id : removed) {
        if (!kept.contains(id))
            throw ApiError(400, QStringLiteral("Item %1 is not part of scheduled job %2.").arg(id).arg(job.value(u"id"_s).toInteger()));
    }
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject updated;
    store.transaction([&] {
        const ChangeAuthor author = RecordAccess::author(ctx);
        for (const qint64 id : removed) {
            kept.removeAll(id);
            // An item record that no longer exists can still be taken off the job's list; there is
            // just no link left to clear.
            if (store.exists(*items.storage, scope, id))
                store.update(*items.storage, scope, id, {{u"scheduledJobID"_s, QJsonValue()}}, author);
        }
        updated = writeIds(ctx, job, kept);
    });
    return reply(updated);
}

int enumNumber(const QJsonValue &value, const QStringList &names, const QString &key)
{
    // toInt gives 0 for 1.5, which differs from 1.5, so fractions fail here along with texts. With
    // the three names of kTypes the numbers 0 to 2 pass.
    if (!value.isDouble() || value.toDouble() != double(value.toInt()) || value.toInt() < 0 || value.toInt() >= names.size())
        throw ApiError(400, QStringLiteral("\"%1\" must be one of the numbers 0 to %2.").arg(key).arg(names.size() - 1));
    return value.toInt();
}

int queryNumber(const QUrlQuery &query, const QString &key, const QStringList &names)
{
    bool ok = false;
    // A missing query item reads as an empty text, which is no number, so the short list needs
    // both "type" and "action".
    const int value = query.queryItemValue(key).toInt(&ok);
    if (!ok || value < 0 || value >= names.size())
        throw ApiError(400, QStringLiteral("\"%1\" must be one of the numbers 0 to %2.").arg(key).arg(names.size() - 1));
    return value;
}

// "scheduledDate" of a body: an ISO 8601 date-time not more than a minute in the past.
QDateTime futureDate(RequestContext &ctx, const QJsonObject &body)
{
    const QString text = body.value(u"scheduledDate"_s).toString();
    // Tries the form with milliseconds first, then the one without. A text with no offset is read
    // in the server's local time.
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw ApiError(400, u"\"scheduledDate\" must be an ISO 8601 date-time."_s);
    // One minute of grace lets "now" pass although the request took time to arrive: at 12:00:30
    // anything from 11:59:30 on is accepted.
    if (date < ctx.server.clock.now().addSecs(-60))
        throw ApiError(400, u"Scheduled For date must be in the future."_s);
    return date;
}

Response update(RequestContext &ctx)
{
    const QJsonObject job = loadJob(ctx, ctx.idParam(u"id"_s));
    // Rescheduled by those who may change its items, as for adding and removing them.
    RightsGuard::require(ctx.session, *itemsOf(ctx, job).storage, RightsGuard::Action::Edit);
    const QJsonObject body = ctx.jsonObject();
    requireScheduled(job);
    const QDateTime date = futureDate(ctx, body);
    // Type and action may be sent along, so a client can return the whole job, but they must equal
    // the stored ones. Of the body, only the date is written.
    if (body.contains(u"type"_s) && kTypes.at(enumNumber(body.value(u"type"_s), kTypes, u"type"_s)) != job.value(u"type"_s).toString())
        throw ApiError(400, u"The type of a scheduled job cannot change."_s);
    if (body.contains(u"action"_s)
        && kActions.at(enumNumber(body.value(u"action"_s), kActions, u"action"_s)) != job.value(u"action"_s).toString())
        throw ApiError(400, u"The action of a scheduled job cannot change."_s);
    const RecordStore &store = RecordAccess::store(ctx);
    // The date is stored in UTC whatever offset it came with: 10:00 at +02:00 is kept as 08:00.
    return Response::json(reply(store.update(jobs(store), RecordAccess::scope(ctx), job.value(u"id"_s).toInteger(),
                                             {{u"scheduledDate"_s, date.toUTC().toString(Qt::ISODateWithMs)}},
                                             RecordAccess::author(ctx))));
}

QString shortMessage(RequestContext &ctx, const QJsonObject &job)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const qint64 id = job.value(u"id"_s).toInteger();
    const int count = int(jobIds(job).size());
    const QString action = job.value(u"action"_s).toString();
    QString what = action == QLatin1String("SettlementsSending")   ? u"Sending %1 settlement(s)"_s
                   : action == QLatin1String("SettlementsExport")  ? u"Exporting %1 settlement(s)"_s
                   : action == QLatin1String("InvoicingExport")    ? u"Exporting %1 invoice(s)"_s
                   : action == QLatin1String("InvoicingFactoring") ? u"Factoring %1 invoice(s)"_s
                                                                   : u"%1 item(s)"_s;
    QString text = what.arg(count);
    const qint64 companyId = params(job).value(u"companyId"_s).toInteger();
    // Without a company nothing is read, and when the company is not found the message simply
    // lacks its "for" part.
    if (const auto company = companyId ? store.read(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), companyId)
                                       : std::nullopt) {
        // Record text goes into HTML: escaped.
        text += u" for "_s + company->value(u"name"_s).toString().toHtmlEscaped();
    }
    // The link gets its number before it is joined on. Filling in the joined text instead would
    // treat a "%1" inside a company name as a placeholder.
    return text + QStringLiteral(" (<a href=\"/scheduled-jobs/%1\">job %1</a>)").arg(id);
}

Response shortList(RequestContext &ctx)
{
    const QUrlQuery query = ctx.request.query();
    const int type = queryNumber(query, u"type"_s, kTypes);
    const int action = queryNumber(query, u"action"_s, kActions);
    const RecordStore &store = RecordAccess::store(ctx);
    // Type 0 names no kind of items, and itemsOf would answer it with a 409, so the check is left
    // out for it.
    if (type != 0)
        itemsOf(ctx, {{u"type"_s, kTypes.at(type)}}); // the kind the caller must see
    RecordScope scope = RecordAccess::scope(ctx);
    // Numbers from the query become the stored names here, so the list holds jobs of exactly this
    // type and action.
    scope.fixed = {{u"type"_s, kTypes.at(type)}, {u"action"_s, kActions.at(action)}};
    ListRequest request;
    request.limit = kShortListRows;
    request.skipCount = true;
    // The id settles the order of jobs that share a date, so the cut after the last row does not
    // vary between calls.
    request.sort = {{u"scheduledDate"_s, true}, {u"id"_s, true}};
    QJsonArray rows;
    for (const QJsonValue &value : store.list(jobs(store), scope, request, false).items) {
        const QJsonObject job = value.toObject();
        rows.append(QJsonObject{{u"id"_s, job.value(u"id"_s)},
                                {u"message"_s, shortMessage(ctx, job)},
                                {u"scheduledDate"_s, job.value(u"scheduledDate"_s)},
                                {u"status"_s, ScheduledJobRoutes::statusNumber(job.value(u"status"_s).toString())}});
    }
    return Response::json(rows);
}

// A new job: {"scheduledDate", "type", "action", "jobParams": {"companyId", "ids"}};
// stored Scheduled with the enumerations as key names. Given ids join it as
// "add-items" adds them.
Response create(RequestContext &ctx)
{
    // Who may change no kind of job items learns nothing about the body.
    const CollectionCatalogue &catalogue = RecordAccess::store(ctx).catalogue();
    // A first, coarse check: the Edit right on either kind of items is enough to go on. The right
    // for the kind actually asked for is checked below, once the type is known.
    if (!RightsGuard::may(ctx.session, *catalogue.find(u"settlements"_s), RightsGuard::Action::Edit)
        && !RightsGuard::may(ctx.session, *catalogue.find(u"orders"_s), RightsGuard::Action::Edit))
        throw ApiError(403, u"You do not have the right to schedule jobs."_s);
    const QJsonObject body = ctx.jsonObject();
    const int type = enumNumber(body.value(u"type"_s), kTypes, u"type"_s);
    const int action = enumNumber(body.value(u"action"_s), kActions, u"action"_s);
    if (type == 0 || action == 0)
        throw ApiError(400, u"A scheduled job needs a \"type\" and an \"action\"."_s);
    const QDateTime date = futureDate(ctx, body);
    const QJsonValue paramsValue = body.value(u"jobParams"_s);
    if (!paramsValue.isUndefined() && !paramsValue.isNull() && !paramsValue.isObject())
        throw ApiError(400, u"\"jobParams\" must be an object."_s);
    QJsonObject p = paramsValue.toObject();
    const QJsonValue company = p.value(u"companyId"_s);
    qint64 companyId = 0;
    // A missing company, null and 0 all mean none. A fraction such as 2.5, a negative number or a
    // text matches neither branch and is a 400.
    if (company.isDouble() && company.toDouble() == double(company.toInteger()) && company.toInteger() > 0)
        companyId = company.toInteger();
    else if (!company.isNull() && !company.isUndefined() && !(company.isDouble() && company.toDouble() == 0))
        throw ApiError(400, u"\"companyId\" must be a company id."_s);
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    if (companyId != 0 && !store.exists(*store.catalogue().find(u"companies"_s), scope, companyId))
        throw ApiError(400, QStringLiteral("Company %1 is no invoicing company of this tenant.").arg(companyId));
    QJsonObject job{{u"type"_s, kTypes.at(type)}, {u"action"_s, kActions.at(action)}};
    // Works on the unsaved job because itemsOf needs just its type. A caller who may edit
    // settlements but not orders is stopped here when asking for an invoicing job.
    const Items items = itemsOf(ctx, job);
    RightsGuard::require(ctx.session, *items.storage, RightsGuard::Action::Edit);
    QList<qint64> ids;
    if (p.contains(u"ids"_s)) {
        if (!p.value(u"ids"_s).isArray())
            throw ApiError(400, u"\"ids\" must be an array of item ids."_s);
        for (const QJsonValue &id : p.value(u"ids"_s).toArray()) {
            // Only numbers are taken here, not digit texts; toInteger gives 0 for a fraction, so
            // 5.5 is refused as well.
            if (!id.isDouble() || id.toInteger() <= 0)
                throw ApiError(400, u"\"ids\" must hold positive whole numbers only."_s);
            if (!ids.contains(id.toInteger()))
                ids.append(id.toInteger());
        }
    }
    p.insert(u"companyId"_s, companyId ? QJsonValue(companyId) : QJsonValue());
    // The job is stored with no ids first, and addIds then fills in both sides. Storing them here
    // already would make addIds append them a second time.
    p.insert(u"ids"_s, QJsonArray());
    job.insert(u"status"_s, u"Scheduled"_s);
    job.insert(u"scheduledDate"_s, date.toUTC().toString(Qt::ISODateWithMs));
    job.insert(u"jobParams"_s, p);
    job.insert(u"items"_s, QString());
    QJsonObject created;
    // Job and items are stored in one transaction, so a refused item does not leave an empty job
    // behind. addIds opens its own transaction inside this one and needs the created job for its
    // id and its Scheduled status.
    store.transaction([&] {
        created = store.create(jobs(store), scope, job, RecordAccess::author(ctx));
        if (!ids.isEmpty())
            created = addIds(ctx, created, ids);
    });
    return Response::json(reply(created));
}

// Deletes a job nothing names: one that settlements or orders wait in is a 409.
Response remove(RequestContext &ctx)
{
    const QJsonObject job = loadJob(ctx, ctx.idParam(u"id"_s));
    const Items items = itemsOf(ctx, job);
    RightsGuard::require(ctx.session, *items.storage, RightsGuard::Action::Edit);
    const qint64 id = job.value(u"id"_s).toInteger();
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    // Looks at both sides of the membership: the job's own list and the records whose link names
    // the job. Either one blocks the deletion, so no item is left pointing at a job that is gone.
    if (!jobIds(job).isEmpty() || !store.readByKey(*items.storage, scope, u"scheduledJobID"_s, {id}).isEmpty())
        throw ApiError(409, QStringLiteral("Scheduled job %1 still carries items: remove them first.").arg(id));
    store.remove(jobs(store), scope, id, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, id}});
}

} // namespace

// Any type other than "Settlements" gives order links. arg replaces both places marked %1, so id 5
// lands in the address and in the visible text. No ids give an empty text, the same value create
// stores for a new job.
QString ScheduledJobRoutes::itemLinks(const QString &type, const QList<qint64> &ids)
{
    const bool settlements = type == QLatin1String("Settlements");
    const QString link = settlements ? u"<a href=\"/settlements/%1\">Settlement %1</a>"_s
                                     : u"<a href=\"/orders/%1\">Order %1</a>"_s;
    QStringList links;
    for (const qint64 id : ids)
        links.append(link.arg(id));
    return links.join(u", "_s);
}

void ScheduledJobRoutes::install(Router &router)
{
    router.get(u"scheduled-jobs/short-list"_s, shortList);
    router.post(u"scheduled-jobs"_s, RecordAccess::idempotent(create));
    router.del(u"scheduled-jobs/:id"_s, remove);
    router.get(u"scheduled-jobs/:id"_s, [](RequestContext &ctx) { return Response::json(reply(loadJob(ctx, ctx.idParam(u"id"_s)))); });
    router.put(u"scheduled-jobs/:id"_s, update);
    router.post(u"scheduled-jobs/:id/add-items"_s, addItems);
    router.post(u"scheduled-jobs/:id/remove-items"_s, [](RequestContext &ctx) {
        const QJsonObject job = loadJob(ctx, ctx.idParam(u"id"_s));
        return Response::json(removeIds(ctx, job, bodyIds(ctx)));
    });
    // A single id from the path takes the same way as a list in a body, so an item the job does
    // not hold is a 400 here too.
    router.del(u"scheduled-jobs/:id/remove-item/:itemId"_s, [](RequestContext &ctx) {
        const QJsonObject job = loadJob(ctx, ctx.idParam(u"id"_s));
        return Response::json(removeIds(ctx, job, {ctx.idParam(u"itemId"_s)}));
    });
}

// Updates just the jobs' lists, as the settlement already carries its new link. A settlement moved
// from job 3 to job 7 leaves the list of 3 and joins the end of the list of 7. The job's status is
// not looked at.
void ScheduledJobRoutes::settlementChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    // An empty "after" stands for a settlement that is gone: its id then comes from "before", and
    // its new job reads as 0.
    const qint64 id = (after.isEmpty() ? before : after).value(u"id"_s).toInteger();
    const qint64 oldJob = before.value(u"scheduledJobID"_s).toInteger();
    const qint64 newJob = after.value(u"scheduledJobID"_s).toInteger();
    // Also covers a settlement that had no job and still has none, as both numbers are 0 then.
    if (oldJob == newJob || id == 0)
        return;
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    if (oldJob != 0) {
        // A job that cannot be read is passed over, so a link to a deleted job does not fail the
        // settlement's own change.
        if (const auto job = store.read(jobs(store), scope, oldJob)) {
            QList<qint64> ids = jobIds(*job);
            ids.removeAll(id);
            writeIds(ctx, *job, ids);
        }
    }
    if (newJob != 0) {
        if (const auto job = store.read(jobs(store), scope, newJob)) {
            QList<qint64> ids = jobIds(*job);
            // The id may be in the list already; checking first avoids a double entry and a
            // needless write.
            if (!ids.contains(id))
                writeIds(ctx, *job, ids << id);
        }
    }
}

int ScheduledJobRoutes::statusNumber(const QString &status)
{
    // "Error" gives 3. For an unknown or empty status indexOf gives -1, which is raised to 0, the
    // number of "None".
    return qMax(0, int(kStatuses.indexOf(status)));
}

} // namespace standin
