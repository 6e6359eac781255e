/*
 * Serves the accounting integration over HTTP: exporting rows, listing records, storing and
 * removing links, and bulk imports. Installation walks the table of kinds and binds each handler
 * to its kind, so one function serves all of them. Handlers check the right first, then the
 * company, and only then touch records. Export and list share the kind's hook, which keeps both to
 * the same set of records. Link changes run in a transaction, while imports are handed over whole
 * to the import class.
 */
#include "server/quickbooks/quickbooksroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/quickbooks/quickbooksimport.h"
#include "server/quickbooks/quickbookskinds.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/quickbooks/quickbookstransactions.h"
#include "server/quickbooks/quickbooksshopkinds.h"
#include "server/app/servercontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Called at the top of each handler, before any parameter or body is looked at.
void requireRight(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"quickbooks"_s, u"QuickBooks"_s);
}

// A record id sent as a number or as its text; 0 for anything else.
qint64 idOf(const QJsonValue &value)
{
    // The start value -1 fails the range check below, so booleans, null, objects and missing
    // values end up as 0.
    double number = -1;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        // Surrounding blanks are accepted, so " 42 " gives 42, while "12.5" or "abc" does not
        // parse and gives 0.
        number = double(value.toString().trimmed().toLongLong(&ok));
        if (!ok)
            return 0;
    }
    // A double holds every whole number exactly up to about 9.007e15, so the limit keeps the
    // conversion to an integer exact.
    if (number != std::trunc(number) || number < 1 || number > 9.0e15)
        return 0;
    return qint64(number);
}

// The invoicing company of the tenant; 400 for any other.
void requireCompany(RequestContext &ctx, qint64 companyId)
{
    const CollectionSchema &companies = *RecordAccess::store(ctx).catalogue().find(u"companies"_s);
    // The sign test comes first, so an id that did not parse (0) is refused without a lookup.
    if (companyId <= 0 || !RecordAccess::store(ctx).exists(companies, RecordAccess::scope(ctx), companyId))
        throw ApiError(400, u"There is no invoicing company %1."_s.arg(companyId));
}

// --- export data ---

Response exportData(RequestContext &ctx, const QuickBooksKind &kind)
{
    requireRight(ctx);
    const qint64 companyId = ctx.idParam(u"company"_s);
    requireCompany(ctx, companyId);
    QList<qint64> ids;
    // POST takes the ids from the body, GET from a repeated parameter such as ids=4&ids=9. An
    // unreadable id is dropped further down and does not fail the request.
    if (ctx.request.method == "POST") {
        const QJsonValue list = ctx.jsonObject().value(u"ids"_s);
        if (!list.isArray())
            throw ApiError(400, u"\"ids\" must be an array of record ids."_s);
        for (const QJsonValue &id : list.toArray())
            ids.append(idOf(id));
    } else {
        for (const QString &id : ctx.request.query().allQueryItemValues(u"ids"_s, QUrl::FullyDecoded))
            ids.append(idOf(id));
    }
    // Ids that name no record (0 included) give no row.
    ids.removeAll(0);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(kind.collection());
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QHash<qint64, QString> links = QuickBooksLinks(store, ctx.session.tenant).of(kind.itemType(), companyId);
    // The context holds references to the locals above, so it is valid only within this call and a
    // hook must not keep it.
    const QuickBooksKind::Context context{store, scope, author, companyId, links, ctx.server.settings};
    QList<QJsonObject> records = store.readMany(schema, scope, ids);
    // Rows come out in ascending id order, whatever order the ids were sent in.
    std::sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toDouble() < b.value(u"id"_s).toDouble();
    });
    QJsonArray rows;
    for (const QJsonObject &record : std::as_const(records)) {
        const qint64 id = qint64(record.value(u"id"_s).toDouble());
        QJsonObject row{{u"id"_s, id}, {u"qbListId"_s, links.value(id)}};
        // A field the record lacks is undefined, and inserting an undefined value into a
        // QJsonObject leaves the key out of the row.
        for (const QString &key : kind.exportKeys())
            row.insert(key, record.value(key));
        // The hook runs after the listed fields are in place, so it can overwrite them as well as
        // add its own keys.
        if (const auto &hook = kind.exportHook())
            hook(context, record, row);
        // A hook leaves out a record the kind does not export (an order not finished).
        if (!row.isEmpty())
            rows.append(row);
    }
    return Response::json(rows);
}

// The kind's records for the company as the accounting page lists them:
// [{"id", "name", "qbListId"}], the company's link or "" when there is none.
// Only the records the kind's export takes are listed (its hook decides).
Response listRecords(RequestContext &ctx, const QuickBooksKind &kind)
{
    requireRight(ctx);
    const qint64 companyId = ctx.idParam(u"company"_s);
    requireCompany(ctx, companyId);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(kind.collection());
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QHash<qint64, QString> links = QuickBooksLinks(store, ctx.session.tenant).of(kind.itemType(), companyId);
    const QuickBooksKind::Context context{store, scope, author, companyId, links, ctx.server.settings};
    ListRequest all;
    all.skipCount = true;
    all.sort = {{u"id"_s, false}};
    QJsonArray rows;
    for (const QJsonValue &value : store.list(schema, scope, all, false).items) {
        const QJsonObject record = value.toObject();
        const qint64 id = qint64(record.value(u"id"_s).toDouble());
        // A kind without a hook lists every record read. Otherwise the hook fills a throwaway row,
        // and only whether it ends up empty matters here. The probe starts with two keys, so it is
        // empty only if the hook cleared it.
        if (const auto &hook = kind.exportHook()) {
            QJsonObject probe{{u"id"_s, id}, {u"qbListId"_s, links.value(id)}};
            hook(context, record, probe);
            if (probe.isEmpty())
                continue;
        }
        QStringList parts;
        for (const QString &key : kind.nameKeys()) {
            // "#id": the value as a number, "#30".
            const bool number = key.startsWith(u'#');
            // For "#id" the value is read from "id", so 30 becomes "#30". Blank parts are skipped,
            // so a driver with only a first name gets no trailing space.
            const QString part = record.value(number ? key.mid(1) : key).toVariant().toString().trimmed();
            if (!part.isEmpty())
                parts.append(number ? u'#' + part : part);
        }
        // A record with no usable name field is shown by its id, so the list has no nameless
        // entry.
        const QString name = parts.isEmpty() ? QString::number(id) : parts.join(u' ');
        rows.append(QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"qbListId"_s, links.value(id)}});
    }
    return Response::json(rows);
}

// --- links ---

struct LinkTarget
{
    const QuickBooksLinks::ItemKind *kind = nullptr;
    qint64 itemId = 0;
    qint64 companyId = 0;
};

// The item type, record and company of a link body, each checked against the tenant.
LinkTarget linkTarget(RequestContext &ctx, const QJsonObject &body)
{
    LinkTarget target;
    // The kind must be known first, because it decides which collection the item id is looked up
    // in.
    target.kind = QuickBooksLinks::kind(body.value(u"itemType"_s).toString());
    if (!target.kind)
        throw ApiError(400, u"\"itemType\" must name a kind of record (\"VENDOR\", \"CUSTOMER\" ...)."_s);
    target.itemId = idOf(body.value(u"itemId"_s));
    target.companyId = idOf(body.value(u"companyId"_s));
    requireCompany(ctx, target.companyId);
    const CollectionSchema &records = *RecordAccess::store(ctx).catalogue().find(QLatin1String(target.kind->collection));
    // An id of 0, from a missing or malformed itemId, gets the same 400 as a record that does not
    // exist in the caller's scope.
    if (target.itemId == 0 || !RecordAccess::store(ctx).exists(records, RecordAccess::scope(ctx), target.itemId))
        throw ApiError(400, u"There is no %1 record %2."_s.arg(QLatin1String(target.kind->collection)).arg(target.itemId));
    return target;
}

Response storeLink(RequestContext &ctx)
{
    requireRight(ctx);
    const QJsonObject body = ctx.jsonObject();
    const LinkTarget target = linkTarget(ctx, body);
    const QJsonValue listId = body.value(u"qbListId"_s);
    // toString() gives an empty text for a JSON number, so the id must be sent as a string. The
    // length is checked after trimming, and the trimmed text is what gets stored and returned.
    const QString qbListId = listId.toString().trimmed();
    if (!listId.isString() || qbListId.isEmpty() || qbListId.size() > QuickBooksImport::kMaxListIdLength)
        throw ApiError(400, u"\"qbListId\" must be the record's id in QuickBooks (at most %1 characters)."_s
                                .arg(QuickBooksImport::kMaxListIdLength));
    RecordStore &store = RecordAccess::store(ctx);
    // A link can also be copied to its account or work order; the transaction makes both writes
    // succeed or fail together.
    store.transaction([&] {
        QuickBooksLinks(store, ctx.session.tenant).store(target.kind->number, target.itemId, target.companyId, qbListId);
    });
    return Response::json(QJsonObject{{u"itemType"_s, QLatin1String(target.kind->name)},
                                      {u"itemId"_s, target.itemId},
                                      {u"companyId"_s, target.companyId},
                                      {u"qbListId"_s, qbListId}});
}

// Removing a link that is not there is no error and answers removed: false, but the record and the
// company must still exist.
Response removeLink(RequestContext &ctx)
{
    requireRight(ctx);
    const LinkTarget target = linkTarget(ctx, ctx.jsonObject());
    RecordStore &store = RecordAccess::store(ctx);
    bool removed = false;
    store.transaction([&] {
        removed = QuickBooksLinks(store, ctx.session.tenant).remove(target.kind->number, target.itemId, target.companyId);
    });
    return Response::json(QJsonObject{{u"removed"_s, removed}});
}

// --- imports ---

Response importBulk(RequestContext &ctx, const QuickBooksKind &kind)
{
    requireRight(ctx);
    const qint64 companyId = ctx.idParam(u"company"_s);
    requireCompany(ctx, companyId);
    const std::optional<QuickBooksImport::Type> type =
        QuickBooksImport::typeOf(ctx.request.query().queryItemValue(u"type"_s, QUrl::FullyDecoded));
    if (!type)
        throw ApiError(400, u"\"type\" must be New, Existing or All."_s);
    // Text that is not valid JSON gives a null document, which is no array either, so both cases
    // get the same 400.
    const QJsonDocument document = QJsonDocument::fromJson(ctx.request.body);
    if (!document.isArray())
        throw ApiError(400, u"The request body must be a JSON array of entities."_s);
    const QuickBooksImport::Outcome outcome =
        QuickBooksImport::run(RecordAccess::store(ctx), RecordAccess::scope(ctx), RecordAccess::author(ctx), kind,
                              companyId, *type, document.array());
    // Refused entries do not turn the answer into an error: the counts and the messages come back
    // together, and the caller has to read errorMessages to notice them.
    return Response::json(QJsonObject{{u"created"_s, outcome.created},
                                      {u"updated"_s, outcome.updated},
                                      {u"errorMessages"_s, QJsonArray::fromStringList(outcome.errorMessages)}});
}

} // namespace

void QuickBooksRoutes::install(Router &router)
{
    for (const QuickBooksKind &kind : QuickBooksKinds::instance().all()) {
        // The handlers keep a copy of this pointer after the loop has ended. It stays valid
        // because it points into the static table, which is not changed after it is built.
        const QuickBooksKind *entry = &kind;
        const QString exportPath = u"quickbooks/%1-export/:company"_s.arg(kind.word());
        router.get(exportPath, [entry](RequestContext &ctx) { return exportData(ctx, *entry); });
        router.post(exportPath, [entry](RequestContext &ctx) { return exportData(ctx, *entry); });
        // For "vendors" the loop gives quickbooks/vendors-export/:company for GET and POST, and
        // quickbooks/vendors/:company for the list.
        router.get(u"quickbooks/%1/:company"_s.arg(kind.word()),
                   [entry](RequestContext &ctx) { return listRecords(ctx, *entry); });
        // Kinds declared without imports(), such as drivers, get no import path at all.
        if (kind.isImported())
            router.post(u"quickbooks/%1-import/:company/bulk"_s.arg(kind.word()),
                        RecordAccess::idempotent([entry](RequestContext &ctx) { return importBulk(ctx, *entry); }));
    }
    // The link routes stand outside the loop because the item type comes in the body, which also
    // covers types without a kind of their own, such as "COMPANY".
    router.post(u"quickbooks"_s, RecordAccess::idempotent(storeLink));
    router.post(u"quickbooks/remove-item"_s, RecordAccess::idempotent(removeLink));
    QuickBooksTransactions::install(router);
    QuickBooksShopKinds::install(router);
}

} // namespace standin
