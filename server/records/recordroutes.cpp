/*
 * Serves generic HTTP routes for reading and changing records of any declared collection, either
 * directly or below an owning record. Each handler first resolves the path into a Target: a schema
 * plus a scope that already holds the parent's condition, so the same list, read, create, update
 * and remove code works for both kinds of path. Handlers then check rights and read-only state,
 * run the schema's hooks, and go to the store. Reads leave a note of what the session saw in
 * saveBases, which a later update uses to cut the body down to real changes. Refusals are thrown
 * as ApiError.
 */
#include "server/records/recordroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/records/collectionschema.h"
#include "server/records/listexporter.h"
#include "server/records/recordaccess.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin {

namespace {

using Action = RightsGuard::Action;

// These three names must match the ":c", ":id" and ":sid" placeholders in install(), because the
// handlers fetch path parameters by them. ":seg" and ":type" are spelled out where they are read.
const QString kC = QStringLiteral("c");
const QString kId = QStringLiteral("id");
const QString kSub = QStringLiteral("sid");
const QString kExportQueue = QStringLiteral("exports");

// Tabs every record has: what hangs off it through the attachment routes.
const QStringList kAttachmentTabs{QStringLiteral("comments"), QStringLiteral("files"), QStringLiteral("photos")};

// Malformed JSON parses to a null document, which is not an array, so it gets the same 400 as a
// body holding a single object. An empty array passes, and bulk() then creates nothing and answers
// with an empty array.
QJsonArray bodyArray(RequestContext &ctx)
{
    const QJsonDocument document = QJsonDocument::fromJson(ctx.request.body);
    if (!document.isArray())
        throw ApiError(400, QStringLiteral("The request body must be a JSON array of records."));
    return document.array();
}

// Called before the rights check in create(), update(), bulk() and the deleting branch of
// remove(), so a read-only collection answers 405 whatever rights the session has.
void requireWritable(const RecordRoutes::Target &target)
{
    if (target.schema->isReadOnly())
        throw ApiError(405, QStringLiteral("The records of \"%1\" cannot be changed.").arg(target.schema->tableName()));
}

// A write of owned records: the owner's edit right and the collection's key for
// the action, or that key alone when the collection names it for the action itself.
void requireWrite(RequestContext &ctx, const RecordRoutes::Target &target, Action action)
{
    // A top-level target has no parent, so the collection's own key below is the whole test. Below
    // a parent, an empty ownKey() means both checks must pass; a non-empty one skips the parent's
    // edit right.
    if (target.parent && RightsGuard::ownKey(*target.schema, action).isEmpty())
        RightsGuard::require(ctx.session, *target.parent, Action::Edit);
    RightsGuard::require(ctx.session, *target.schema, action);
}

using BodyLinks = QList<QPair<const CollectionCatalogue::Link *, QList<qint64>>>;

// What a save body sets of the record's links (CollectionCatalogue::linkSetByBody):
// for each such relation the body names, the ids of its array of {"id"} objects.
// Anything else, or an id that names no record of the target, is refused (400).
BodyLinks bodyLinks(const RecordStore &store, const QString &tenant, const CollectionSchema &schema,
                    const QJsonObject &body)
{
    BodyLinks links;
    // A relation the body leaves out gets no entry, and its links stay untouched. One sent as an
    // empty array does get an entry with no ids, which makes setLinks() remove every link of that
    // relation.
    for (const CollectionCatalogue::Link &link : store.catalogue().links()) {
        if (!link.setByBody || link.from != schema.path() || !body.contains(link.relation))
            continue;
        const QJsonValue value = body.value(link.relation);
        const QString refused = QStringLiteral("\"%1\" must be an array of {\"id\"} objects of \"%2\" records.")
                                    .arg(link.relation, link.to);
        if (!value.isArray())
            throw ApiError(400, refused);
        const CollectionSchema *target = store.catalogue().find(link.to);
        RecordScope scope;
        scope.tenant = tenant;
        QList<qint64> ids;
        for (const QJsonValue &item : value.toArray()) {
            const QJsonValue id = item.toObject().value(QStringLiteral("id"));
            // A missing or non-numeric id becomes 0 and is refused with zero and negative ids.
            // Comparing the converted number with the original catches fractions: 7.5 turns into
            // 7, and 7.0 differs from 7.5. The text "7" is not a JSON number, so it is refused
            // too.
            const qint64 number = id.isDouble() ? qint64(id.toDouble()) : 0;
            if (number <= 0 || double(number) != id.toDouble() || !target || !store.exists(*target, scope, number))
                throw ApiError(400, refused);
            // Repeated ids collapse into one and keep the order of their first appearance: 4, 9, 4
            // becomes 4, 9.
            if (!ids.contains(number))
                ids.append(number);
        }
        // The entry holds the address of the catalogue's link, not a copy, so the links that
        // links() hands out have to stay in place until the save is finished.
        links.append({&link, ids});
    }
    return links;
}

// Brings the stored links in line with the wanted ids. With 3 and 5 stored and 5 and 8 wanted, it
// unlinks 3, then calls link() for 5 and 8. Since link() also runs for pairs already stored, it
// has to accept an existing pair. Callers run this inside the transaction that writes the record,
// so both are kept or dropped together.
void setLinks(const RecordStore &store, const QString &tenant, const BodyLinks &links, qint64 id)
{
    for (const auto &[link, ids] : links) {
        for (const qint64 old : store.linkedTo(tenant, *link, id)) {
            if (!ids.contains(old))
                store.unlink(tenant, *link, id, old);
        }
        for (const qint64 wanted : ids)
            store.link(tenant, *link, id, wanted);
    }
}

} // namespace

void RecordRoutes::install(Router &router)
{
    // The second function chooses where the list runs and does not report errors: an unknown
    // collection gives false here, and topTarget() in the handler deals with it.
    router.get(QStringLiteral(":c/list"), [](RequestContext &ctx) { return list(ctx, topTarget(ctx)); })
        .offThread([](RequestContext &ctx) {
            const CollectionSchema *schema = CollectionCatalogue::instance().find(ctx.param(kC));
            return schema && schema->listsRunOffThread();
        });
    router.get(QStringLiteral(":c/list/search"), [](RequestContext &ctx) { return search(ctx, topTarget(ctx)); });
    router.get(QStringLiteral(":c/list/export/:type"), [](RequestContext &ctx) { return exportList(ctx, topTarget(ctx)); });
    // The bare collection path answers just like "list/search": a plain array of items without the
    // page data that list() adds.
    router.get(QStringLiteral(":c"), [](RequestContext &ctx) { return search(ctx, topTarget(ctx)); });
    // The client resends a POST under its first "Idempotency-Key".
    router.post(QStringLiteral(":c"), RecordAccess::idempotent([](RequestContext &ctx) { return create(ctx, topTarget(ctx)); }));
    router.post(QStringLiteral(":c/bulk"), RecordAccess::idempotent([](RequestContext &ctx) { return bulk(ctx); }));
    // The collection is looked up before the id is read, so an unknown one is a 404 naming it.
    router.get(QStringLiteral(":c/:id"), [](RequestContext &ctx) {
        const Target target = topTarget(ctx);
        return read(ctx, target, ctx.idParam(kId));
    });
    router.put(QStringLiteral(":c/:id"), [](RequestContext &ctx) {
        const Target target = topTarget(ctx);
        return update(ctx, target, ctx.idParam(kId));
    });
    router.del(QStringLiteral(":c/:id"), [](RequestContext &ctx) {
        const Target target = topTarget(ctx);
        return remove(ctx, target, ctx.idParam(kId));
    });
    router.get(QStringLiteral(":c/:id/counters"), [](RequestContext &ctx) { return counters(ctx); });

    router.get(QStringLiteral(":c/:id/:seg"), [](RequestContext &ctx) { return search(ctx, nestedTarget(ctx)); });
    router.post(QStringLiteral(":c/:id/:seg"),
                RecordAccess::idempotent([](RequestContext &ctx) { return create(ctx, nestedTarget(ctx)); }));
    router.get(QStringLiteral(":c/:id/:seg/list"), [](RequestContext &ctx) { return list(ctx, nestedTarget(ctx)); });
    router.get(QStringLiteral(":c/:id/:seg/list/search"), [](RequestContext &ctx) { return search(ctx, nestedTarget(ctx)); });
    router.get(QStringLiteral(":c/:id/:seg/list/export/:type"),
               [](RequestContext &ctx) { return exportList(ctx, nestedTarget(ctx)); });
    // As on the top-level routes, the target is resolved before the last id is read, so an unknown
    // segment is reported ahead of a bad record id.
    router.get(QStringLiteral(":c/:id/:seg/:sid"), [](RequestContext &ctx) {
        const Target target = nestedTarget(ctx);
        return read(ctx, target, ctx.idParam(kSub));
    });
    router.put(QStringLiteral(":c/:id/:seg/:sid"), [](RequestContext &ctx) {
        const Target target = nestedTarget(ctx);
        return update(ctx, target, ctx.idParam(kSub));
    });
    router.del(QStringLiteral(":c/:id/:seg/:sid"), [](RequestContext &ctx) {
        const Target target = nestedTarget(ctx);
        return remove(ctx, target, ctx.idParam(kSub));
    });
    router.post(QStringLiteral(":c/:id/:seg/:sid"), RecordAccess::idempotent([](RequestContext &ctx) {
        // Links or attaches a record; only those take a POST on a record path.
        const Target target = nestedTarget(ctx);
        // Attached collections are told by their key and handled first. What is left is either a
        // link or an owned child, and a child's record path takes no POST.
        if (!target.attachedKey.isEmpty())
            return attach(ctx, target, ctx.idParam(kSub));
        if (!target.linked)
            throw ApiError(405, QStringLiteral("POST is not allowed on a record; use PUT to change it."));
        const qint64 id = ctx.idParam(kSub);
        // nestedTarget() has asked for no more than the right to view the parent. Linking changes
        // the parent's relations, so the edit right is required here, and the other record must
        // exist before a pair is stored for it.
        RightsGuard::require(ctx.session, *target.parent, Action::Edit);
        RecordAccess::requireRecord(ctx, *target.schema, id);
        // The result is used without a null check because target.linked is set in nestedTarget()
        // only when this same lookup, with the same path and segment, found a link.
        const CollectionCatalogue::Link *link =
            RecordAccess::store(ctx).catalogue().findLink(target.parent->path(), ctx.param(QStringLiteral("seg")));
        RecordAccess::store(ctx).link(ctx.session.tenant, *link, target.parentId, id);
        return Response::json(QJsonObject{{QStringLiteral("id"), id}});
    }));
}

// Leaves parent null and parentId 0, which is how the shared handlers recognise a record addressed
// by its own path. Rights are not checked here; each handler asks for the one it needs.
RecordRoutes::Target RecordRoutes::topTarget(RequestContext &ctx)
{
    Target target;
    target.schema = &RecordAccess::collection(ctx, kC);
    target.scope = RecordAccess::scope(ctx);
    return target;
}

// Turns a parent id and a segment into a schema and a narrowed scope. The segment is tried as an
// owned child, then as an attached collection, then as a link, and the first match wins, so a name
// used twice resolves to the earlier kind. For parent 12, a child or attached collection gets its
// key fixed to 12.
RecordRoutes::Target RecordRoutes::nestedTarget(RequestContext &ctx)
{
    Target target;
    target.parent = &RecordAccess::collection(ctx, kC);
    target.parentId = ctx.idParam(kId);
    target.scope = RecordAccess::scope(ctx);
    const QString segment = ctx.param(QStringLiteral("seg"));
    const CollectionCatalogue &catalogue = RecordAccess::store(ctx).catalogue();
    // The attachment half of the pair is read only once attached is known to be set, both here and
    // in counters().
    const auto [attached, attachment] = catalogue.attached(target.parent->path(), segment);
    if (const CollectionSchema *child = catalogue.child(target.parent->path(), segment)) {
        target.schema = child;
        target.scope.fixed.append({child->parentKey(), target.parentId});
    } else if (attached) {
        target.schema = attached;
        target.attachedKey = attachment->key;
        target.madeForParent = attachment->owned;
        target.scope.fixed.append({attachment->key, target.parentId});
    } else if (const CollectionCatalogue::Link *link = catalogue.findLink(target.parent->path(), segment)) {
        target.schema = catalogue.find(link->to);
        target.linked = true;
        // Linked records carry no key to their parent, so they are selected through the pair table
        // instead. The bound values follow the question marks in order: tenant, pairFrom,
        // pairSegment, parent id. The two column names come from the link definition, which knows
        // which side of the pair this collection is on. Moving a placeholder means moving its
        // value too.
        target.scope.condition = {QStringLiteral("t.id IN (SELECT %1 FROM record_links WHERE tenant_id = ?"
                                                 " AND from_path = ? AND segment = ? AND %2 = ?)")
                                      .arg(link->linkedColumn(), link->ownColumn()),
                                  {ctx.session.tenant, link->pairFrom, link->pairSegment, target.parentId}};
    }
    // The schema is also null when a link was found but its target collection is not in the
    // catalogue, so that case ends in the same 404.
    if (!target.schema)
        throw ApiError(404, QStringLiteral("Not found: \"%1\" has nothing under \"%2\".")
                                .arg(target.parent->path(), segment.left(64)));
    // Every nested route passes through these two checks, so the handlers can take it that the
    // parent exists and may be viewed. They come after the segment lookup, which makes an unknown
    // segment a 404 whatever the session's rights are.
    RightsGuard::require(ctx.session, *target.parent, Action::View);
    RecordAccess::requireRecord(ctx, *target.parent, target.parentId);
    return target;
}

Response RecordRoutes::list(RequestContext &ctx, const Target &target)
{
    RightsGuard::require(ctx.session, *target.schema, Action::View);
    const ListRequest request = ListRequest::fromQuery(ctx.request.query());
    // Tool tips and colours are made from the records; a page without them goes out as text.
    const bool annotated = request.toolTipsAndColors && target.schema->annotationsHook();
    const RecordStore::Page page = RecordAccess::store(ctx).list(
        *target.schema, target.scope, request, true, annotated ? RecordStore::Items::Records : RecordStore::Items::Text);
    return RecordAccess::listReply(page, *target.schema, ctx.session.tenant, request.toolTipsAndColors);
}

Response RecordRoutes::search(RequestContext &ctx, const Target &target)
{
    const ListRequest request = ListRequest::fromQuery(ctx.request.query());
    // Uses may() instead of require() because a missing view right is not yet a refusal:
    // namesScope() can still supply a scope for looking up names.
    if (!RightsGuard::may(ctx.session, *target.schema, Action::View)) {
        // The names an owner's editor shows are looked up without the collection's own right.
        const std::optional<RecordScope> names = RecordAccess::namesScope(ctx, *target.schema, target.scope, request);
        // Repeats the test that has just failed so that it throws the usual refusal. The
        // dereference of names below depends on this not returning.
        if (!names)
            RightsGuard::require(ctx.session, *target.schema, Action::View);
        return Response::json(RecordAccess::store(ctx).list(*target.schema, *names, request, false).items);
    }
    return Response::json(RecordAccess::store(ctx).list(*target.schema, target.scope, request, false).items);
}

Response RecordRoutes::exportList(RequestContext &ctx, const Target &target)
{
    RightsGuard::require(ctx.session, *target.schema, Action::View);
    if (!target.schema->isExportable())
        throw ApiError(405, QStringLiteral("The \"%1\" list cannot be exported.").arg(target.schema->tableName()));
    // Lower-casing lets "XLSX" through and also settles the file extension, since type is appended
    // to the name below. The three values tested here must agree with the branches in the job,
    // where anything other than csv and xlsx is written as pdf.
    const QString type = ctx.param(QStringLiteral("type")).toLower();
    if (type != QLatin1String("xlsx") && type != QLatin1String("csv") && type != QLatin1String("pdf"))
        throw ApiError(400, QStringLiteral("Lists export as xlsx, csv or pdf, not \"%1\".").arg(type.left(16)));
    ListRequest request = ListRequest::fromQuery(ctx.request.query());
    // The export uses just the rows of the page, so a total would be wasted work. The flag is
    // carried into both the trial query and the job.
    request.skipCount = true;

    // The file's name: the client's base name, never a path of its own.
    QString baseName = QFileInfo(request.query.queryItemValue(QStringLiteral("fileName"), QUrl::FullyDecoded)).fileName();
    // Drops control characters and those that file systems or the quoted header value cannot take.
    // "reports/May: list?" is first cut to "May: list?" and then becomes "May list". A name with
    // nothing left falls back to the table name.
    baseName.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\"\\\\/:*?<>|]")));
    if (baseName.trimmed().isEmpty())
        baseName = target.schema->tableName();
    // The cut to 120 characters comes before the extension is added, so a long name cannot lose
    // its ".xlsx".
    const QString fileName = baseName.left(120) + QLatin1Char('.') + type;

    QList<ListExporter::Column> columns;
    const QStringList fields = request.fields;
    // Without a field list the export has every field that the scope does not hide, in schema
    // order. With one, the columns follow the caller's order, and a name the schema does not
    // declare as a field is typed as text.
    if (fields.isEmpty()) {
        for (const FieldSpec &field : target.schema->fieldList()) {
            if (!target.scope.isHidden(field))
                columns.append({field.name, ListExporter::titleFor(field.name), field.type});
        }
    } else {
        for (const QString &name : fields) {
            const FieldSpec *field = target.schema->field(name);
            columns.append({name, ListExporter::titleFor(name), field ? field->type : FieldType::Text});
        }
    }
    // Check the whole request now, so that a bad one is a 400 and not a failed job.
    {
        // Works on a copy so that the limit and page of the real request reach the job unchanged.
        // The single row is thrown away; what matters is that an error from list() leaves here,
        // before a job is started.
        ListRequest probe = request;
        probe.limit = 1;
        probe.page = 1;
        RecordAccess::store(ctx).list(*target.schema, target.scope, probe, false);
    }

    RecordStore *store = &RecordAccess::store(ctx);
    const CollectionSchema *schema = target.schema;
    const RecordScope scope = target.scope;
    const QString title = ListExporter::titleFor(schema->tableName());
    // The job can outlive this request, so it captures copies of the scope, request and columns
    // and does not touch ctx or target. The store and schema are captured as plain pointers and
    // must therefore live as long as any queued export.
    const QJsonObject reference = ctx.server.jobs->start(
        kExportQueue, ctx.session, [store, schema, scope, request, columns, type, fileName, title](JobContext &job) {
            const QJsonArray rows = store->list(*schema, scope, request, false).items;
            job.reportProgress(5);
            // Reading the rows counts as the first 5 percent, and the floor stops the bar from
            // falling back when the writer starts: 2 is shown as 5, while 40 stays 40. The
            // returned false tells the writer that the job has been cancelled.
            const auto progress = [&job](int percent) {
                job.reportProgress(qMax(5, percent));
                return !job.isCancelled();
            };
            QByteArray data;
            QByteArray contentType;
            QString error;
            if (type == QLatin1String("csv")) {
                data = ListExporter::csv(columns, rows, scope.zone, progress);
                contentType = "text/csv; charset=utf-8";
            } else if (type == QLatin1String("xlsx")) {
                data = ListExporter::xlsx(columns, rows, scope.zone, progress, &error);
                contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
            } else {
                data = ListExporter::pdf(columns, rows, scope.zone, title, progress, &error);
                contentType = "application/pdf";
            }
            // Tested before the error and the data, because a writer that stopped early may have
            // left either one incomplete. The csv writer takes no error pointer, so for csv the
            // error text stays empty.
            if (job.isCancelled())
                return Response::message(409, QStringLiteral("The export was cancelled."));
            if (!error.isEmpty())
                return Response::message(500, error);
            Response response = Response::raw(data, contentType);
            response.setHeader("Content-Disposition", Response::contentDisposition(fileName));
            return response;
        });
    // The 202 reply holds the reference to the job, not the file. The file is the response that
    // the job itself returns.
    return Response::json(reference, 202);
}

Response RecordRoutes::read(RequestContext &ctx, const Target &target, qint64 id)
{
    RightsGuard::require(ctx.session, *target.schema, Action::View);
    RecordStore &store = RecordAccess::store(ctx);
    std::optional<QJsonObject> record = store.read(*target.schema, target.scope, id);
    if (!record)
        throw ApiError(404, QStringLiteral("There is no record %1 in \"%2\".").arg(id).arg(target.schema->path()));
    // Noted from the record as stored, before any relations are added. update() later compares the
    // incoming body with this note for the same session, collection and id.
    ctx.server.saveBases->note(ctx.session.sessionId, *target.schema, id, *record);
    ListRequest request = ListRequest::relationsFromQuery(ctx.request.query());
    for (const QString &relation : target.schema->alwaysRelatedList()) {
        // Only what the caller may view anyway; the rest is simply left out.
        const RelationSpec *spec = target.schema->relation(relation);
        const CollectionSchema *related = spec ? store.catalogue().find(spec->target) : nullptr;
        // A relation named in the query keeps the client's value, even when that value is false,
        // so a client can turn off one that would otherwise be included.
        if (!related || request.relations.contains(relation))
            continue;
        // mayView may be unset, in which case this scope puts no limit on related collections.
        if (target.scope.mayView && !target.scope.mayView(*related))
            continue;
        request.relations.insert(relation, true);
    }
    // A record of its own that the editor shows within this one (a trailer's
    // dimensions) is saved with it: the session has read that too.
    for (const RelationSpec &spec : target.schema->relations()) {
        const CollectionSchema *related = store.catalogue().find(spec.target);
        const QJsonValue asked = request.relations.value(spec.name);
        // Undefined means the relation was not asked for and false means it was declined. In both
        // cases the client does not receive the inner record, so there is nothing to note as read.
        if (spec.kind != RelationSpec::Kind::ToOne || !related || !related->isInternal() || asked.isUndefined()
            || asked == QJsonValue(false))
            continue;
        const qint64 key = record->value(spec.key).toVariant().toLongLong();
        for (const QJsonObject &own : store.readByKey(*related, target.scope, spec.targetKey, {key}))
            ctx.server.saveBases->note(ctx.session.sessionId, *related, own.value(QStringLiteral("id")).toInteger(), own);
    }
    QList<QJsonObject> records{*record};
    // Fills the copy in records, which leaves record as it came from the store. noteLists() has to
    // come afterwards, since it needs the lists that are added here.
    store.decorate(*target.schema, target.scope, request, records);
    // So are the lists it shows (its groups, cards and tags).
    ctx.server.saveBases->noteLists(ctx.session.sessionId, *target.schema, id, records.first());
    return Response::json(records.first());
}

// The key field holds one owner, so attaching a record moves it: if the key was 9 and the parent
// is 12, it becomes 12 and the record leaves 9. Both edit rights are needed because the parent
// gains a record and the record itself is written.
Response RecordRoutes::attach(RequestContext &ctx, const Target &target, qint64 id)
{
    RightsGuard::require(ctx.session, *target.parent, Action::Edit);
    RightsGuard::require(ctx.session, *target.schema, Action::Edit);
    // The record may be attached elsewhere now: it is looked up without the key.
    const RecordScope anyOwner = RecordAccess::scope(ctx);
    RecordAccess::requireRecord(ctx, *target.schema, id);
    RecordAccess::store(ctx).update(*target.schema, anyOwner, id, QJsonObject{{target.attachedKey, target.parentId}},
                                    RecordAccess::author(ctx));
    return Response::json(QJsonObject{{QStringLiteral("id"), id}});
}

Response RecordRoutes::create(RequestContext &ctx, const Target &target)
{
    // An attached collection marked as made for its parent is let through, and its new record gets
    // the parent through the scope's fixed key. Other attached or linked records must already
    // exist, so creating one here is refused.
    if (!target.attachedKey.isEmpty() && !target.madeForParent)
        throw ApiError(405, QStringLiteral("Attach a record with POST on its path under \"%1\".")
                                .arg(ctx.param(QStringLiteral("seg"))));
    if (target.linked)
        throw ApiError(405, QStringLiteral("Link a record with POST on its own path under \"%1\".")
                                .arg(ctx.param(QStringLiteral("seg"))));
    requireWritable(target);
    requireWrite(ctx, target, Action::Add);
    // This body, as returned by writtenBody(), is what the checks and the store see, not the raw
    // request. All checks and the link lookup finish before the transaction opens, so a refusal
    // there has written nothing.
    const QJsonObject body = RecordAccess::writtenBody(ctx, *target.schema, target.scope, ctx.jsonObject(), true);
    RecordAccess::checkGuardedWrites(ctx, *target.schema, body, nullptr);
    if (const auto &check = target.schema->writeCheckHook())
        check(ctx, {}, body);
    RecordStore &store = RecordAccess::store(ctx);
    const BodyLinks links = bodyLinks(store, ctx.session.tenant, *target.schema, body);
    QJsonObject record;
    // The links need the new record's id, so they are set after create(), and sharing the
    // transaction means a failed link also takes back the record.
    store.transaction([&] {
        record = store.create(*target.schema, target.scope, body, RecordAccess::author(ctx));
        setLinks(store, ctx.session.tenant, links, qint64(record.value(QStringLiteral("id")).toDouble()));
    });
    // Runs once the transaction is over, so the hook sees a record that is really stored. The
    // empty second argument stands for the state before: there was none.
    if (const auto &changed = target.schema->changedHook())
        changed(ctx, {}, record);
    const ListRequest request = ListRequest::relationsFromQuery(ctx.request.query());
    QList<QJsonObject> records{record};
    store.decorate(*target.schema, target.scope, request, records);
    return Response::json(records.first());
}

Response RecordRoutes::update(RequestContext &ctx, const Target &target, qint64 id)
{
    // Also covers attached records made for their parent: they can be created and deleted below
    // it, but are edited by their own path.
    if (target.linked || !target.attachedKey.isEmpty())
        throw ApiError(405, QStringLiteral("A linked record is changed on its own path."));
    requireWritable(target);
    requireWrite(ctx, target, Action::Edit);
    const QJsonObject sent = RecordAccess::writtenBody(ctx, *target.schema, target.scope, ctx.jsonObject(), false);
    RecordStore &store = RecordAccess::store(ctx);
    // Read through the target's scope, so below a parent an id that belongs to another parent is a
    // 404 and not an edit. The result also serves the comparison, the checks and the changed hook.
    const std::optional<QJsonObject> before = store.read(*target.schema, target.scope, id);
    if (!before)
        throw ApiError(404, QStringLiteral("There is no record %1 in \"%2\".").arg(id).arg(target.schema->path()));
    // A record read and sent back reads its nulls back as they were.
    // Only what its user changed since the record was read: a window opened before
    // another user's save does not write his values back.
    const QJsonObject body = ctx.server.saveBases->changesOnly(
        ctx.session.sessionId, *target.schema, id, *before, RecordAccess::withoutKeptNulls(*target.schema, *before, sent));
    // The checks get the reduced body, so a guarded field that was merely sent back unchanged does
    // not cause a refusal.
    RecordAccess::checkGuardedWrites(ctx, *target.schema, body, &*before);
    if (const auto &check = target.schema->writeCheckHook())
        check(ctx, *before, body);
    BodyLinks links;
    // A list sent as it was read is left as it is now; one another user changed
    // meanwhile is not written back over.
    for (auto &[link, ids] : bodyLinks(store, ctx.session.tenant, *target.schema, body)) {
        // No value means this relation is left out of links and setLinks() will not touch it. That
        // differs from an empty list, which is kept and removes every link.
        const std::optional<QList<qint64>> weighed = ctx.server.saveBases->listChange(
            ctx.session.sessionId, *target.schema, id, link->relation, store.linkedTo(ctx.session.tenant, *link, id), ids);
        if (weighed)
            links.append({link, *weighed});
    }
    QJsonObject after;
    store.transaction([&] {
        after = store.update(*target.schema, target.scope, id, body, RecordAccess::author(ctx));
        setLinks(store, ctx.session.tenant, links, id);
    });
    // The notes are renewed after the transaction, so a save that was rolled back leaves them as
    // they were. Without this step a second save from the same window would be compared with
    // values from before the first. The lists are noted as weighed, not as sent.
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, *target.schema, id, body, after);
    for (const auto &[link, ids] : std::as_const(links))
        ctx.server.saveBases->noteListSaved(ctx.session.sessionId, *target.schema, id, link->relation, ids);
    if (const auto &changed = target.schema->changedHook())
        changed(ctx, *before, after);
    return Response::json(after);
}

// DELETE has three meanings here. A link loses its pair and both records stay; an attached record
// loses its key; a top-level, owned or made-for-parent record is really deleted. The first two
// change a relation, so they ask for the parent's edit right instead of a delete right.
Response RecordRoutes::remove(RequestContext &ctx, const Target &target, qint64 id)
{
    RecordStore &store = RecordAccess::store(ctx);
    if (target.linked) {
        RightsGuard::require(ctx.session, *target.parent, Action::Edit);
        const CollectionCatalogue::Link *link =
            store.catalogue().findLink(target.parent->path(), ctx.param(QStringLiteral("seg")));
        if (!store.unlink(ctx.session.tenant, *link, target.parentId, id))
            throw ApiError(404, QStringLiteral("Record %1 is not linked here.").arg(id));
        return Response::json(QJsonObject{{QStringLiteral("id"), id}});
    }
    if (!target.attachedKey.isEmpty() && !target.madeForParent) {
        // Detaching clears the key, a write of the record that passes its checks; the record stays.
        RightsGuard::require(ctx.session, *target.parent, Action::Edit);
        RightsGuard::require(ctx.session, *target.schema, Action::Edit);
        // The scope still has the key fixed to this parent, so a record attached to a different
        // one is not found and answers 404.
        const std::optional<QJsonObject> attached = store.read(*target.schema, target.scope, id);
        if (!attached)
            throw ApiError(404, QStringLiteral("Record %1 is not attached here.").arg(id));
        const QJsonObject cleared{{target.attachedKey, QJsonValue()}};
        if (const auto &check = target.schema->writeCheckHook())
            check(ctx, *attached, cleared);
        // Uses the plain scope because this write removes the very key value that the target's
        // scope demands.
        store.update(*target.schema, RecordAccess::scope(ctx), id, cleared, RecordAccess::author(ctx));
        return Response::json(QJsonObject{{QStringLiteral("id"), id}});
    }
    requireWritable(target);
    requireWrite(ctx, target, Action::Delete);
    const auto &changed = target.schema->changedHook();
    const auto &check = target.schema->deleteCheckHook();
    // The old state is read only when a hook will want it, which spares a query for collections
    // without hooks. If the record is not found, both hooks are skipped.
    const std::optional<QJsonObject> before =
        changed || check ? store.read(*target.schema, target.scope, id) : std::nullopt;
    // The collection's own refusal says more than the general one.
    if (check && before)
        check(ctx, *before);
    // Must run before the delete, while the uses of the record can still turn it down. The changed
    // hook comes last and gets the copy read earlier, as the row is gone by then.
    RecordAccess::requireUnused(store, *target.schema, target.scope, id);
    store.remove(*target.schema, target.scope, id, RecordAccess::author(ctx));
    if (changed && before)
        changed(ctx, *before, {});
    return Response::json(QJsonObject{{QStringLiteral("id"), id}});
}

// Creates many records under the import right, which is asked for instead of the add right. The
// reply lists the created records in the order of the body.
Response RecordRoutes::bulk(RequestContext &ctx)
{
    const Target target = topTarget(ctx);
    requireWritable(target);
    RightsGuard::require(ctx.session, *target.schema, Action::Import);
    const QJsonArray items = bodyArray(ctx);
    RecordStore &store = RecordAccess::store(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonArray created;
    // All or nothing: a record that does not fit rolls the batch back.
    store.transaction([&] {
        // Elements are checked and created one at a time, so the second is checked when the first
        // is already written. If the third is refused, the exception leaves the transaction and
        // the first two are undone as well.
        for (const QJsonValue &item : items) {
            if (!item.isObject())
                throw ApiError(400, QStringLiteral("Every element of the body must be a JSON object."));
            const QJsonObject body = RecordAccess::writtenBody(ctx, *target.schema, target.scope, item.toObject(), true);
            RecordAccess::checkGuardedWrites(ctx, *target.schema, body, nullptr);
            if (const auto &check = target.schema->writeCheckHook())
                check(ctx, {}, body);
            created.append(store.create(*target.schema, target.scope, body, author));
        }
    });
    return Response::json(created);
}

// Answers with one number per tab of a record. countOfTab() maps a tab's public name to a segment
// where the collection fixes its tabs, and countOf() finds what that segment counts.
Response RecordRoutes::counters(RequestContext &ctx)
{
    const CollectionSchema &schema = RecordAccess::collection(ctx, kC);
    const qint64 id = ctx.idParam(kId);
    RightsGuard::require(ctx.session, schema, Action::View);
    RecordAccess::requireRecord(ctx, schema, id);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    // The tabs count other collections: the collection's own row condition (the
    // change log's) is not theirs.
    RecordScope base = RecordAccess::scope(ctx);
    base.condition = {};

    auto countOf = [&](const QString &tab) -> std::optional<qint64> {
        // The schema's own counters are tried first, so a hook can replace the plain count of a
        // tab with the same name.
        for (const auto &[name, hook] : schema.counters()) {
            if (name == tab)
                return hook(store, ctx.session.tenant, id);
        }
        if (kAttachmentTabs.contains(tab)) {
            const CollectionSchema *attachments = catalogue.find(tab);
            RecordScope scope = base;
            // The attachment collections are shared by all owners, so the id alone is not enough:
            // record 12 of one collection would also count the files of record 12 in another. The
            // owner's path and id are needed together.
            scope.fixed = {{QStringLiteral("ownerTable"), schema.path()}, {QStringLiteral("ownerId"), id}};
            // A missing attachment collection counts as 0 instead of an unknown tab, so the
            // default tab list does not end in a 400.
            return attachments ? store.count(*attachments, scope) : 0;
        }
        if (const CollectionSchema *child = catalogue.child(schema.path(), tab)) {
            RecordScope scope = base;
            scope.fixed = {{child->parentKey(), id}};
            return store.count(*child, scope);
        }
        if (const auto [attached, attachment] = catalogue.attached(schema.path(), tab); attached) {
            RecordScope scope = base;
            scope.fixed = {{attachment->key, id}};
            return store.count(*attached, scope);
        }
        if (const CollectionCatalogue::Link *link = catalogue.findLink(schema.path(), tab))
            return qint64(store.linkedTo(ctx.session.tenant, *link, id).size());
        return std::nullopt;
    };
    // A collection with fixed tabs answers those names only, each counted under its segment.
    const QList<QPair<QString, QString>> &fixedTabs = schema.counterTabList();
    // With fixed tabs only the public name is accepted. For a pair of name "a" and segment "b",
    // asking for "a" counts "b" and replies under "a", while asking for "b" is refused.
    auto countOfTab = [&](const QString &tab) -> std::optional<qint64> {
        if (fixedTabs.isEmpty())
            return countOf(tab);
        for (const auto &[name, segment] : fixedTabs) {
            if (name == tab)
                return countOf(segment);
        }
        return std::nullopt;
    };

    QStringList tabs;
    const QString asked = ctx.request.query().queryItemValue(QStringLiteral("tabs"), QUrl::FullyDecoded);
    // Empty parts are skipped and spaces trimmed, so "files, photos," asks for files and photos.
    for (const QString &tab : asked.split(QLatin1Char(','), Qt::SkipEmptyParts))
        tabs.append(tab.trimmed());
    if (tabs.isEmpty() && !fixedTabs.isEmpty()) {
        for (const auto &[name, segment] : fixedTabs)
            tabs.append(name);
    } else if (tabs.isEmpty()) {
        // The default when neither the client nor the schema names tabs: attachments, owned
        // children, links and the schema's own counters. A name that comes from two sources is
        // counted twice but fills one key of the reply.
        tabs = kAttachmentTabs;
        for (const CollectionSchema *other : catalogue.all()) {
            if (other->parent() == schema.path())
                tabs.append(other->parentSegment());
        }
        for (const CollectionCatalogue::Link &link : catalogue.links()) {
            if (link.from == schema.path())
                tabs.append(link.segment);
        }
        for (const auto &[name, hook] : schema.counters())
            tabs.append(name);
    }
    QJsonObject reply;
    for (const QString &tab : std::as_const(tabs)) {
        const std::optional<qint64> count = countOfTab(tab);
        // One unknown tab refuses the whole request, so a client does not mistake a missing key
        // for a count of zero.
        if (!count)
            throw ApiError(400, QStringLiteral("\"%1\" has no counter \"%2\".").arg(schema.tableName(), tab.left(64)));
        reply.insert(tab, *count);
    }
    return Response::json(reply);
}

} // namespace standin
