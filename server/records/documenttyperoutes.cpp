#include "server/records/documenttyperoutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectionschema.h"
#include "server/records/recordaccess.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

namespace standin {

namespace {

const CollectionSchema &documentTypes(RequestContext &ctx)
{
    const CollectionSchema &schema = RecordAccess::collection(ctx);
    if (schema.documentOwner().isEmpty())
        throw ApiError(404, QStringLiteral("Not found: \"%1\" holds no document types.").arg(schema.path()));
    return schema;
}

Response setHidden(RequestContext &ctx, bool hidden)
{
    const CollectionSchema &schema = documentTypes(ctx);
    RightsGuard::require(ctx.session, schema, RightsGuard::Action::Edit);
    return Response::json(RecordAccess::store(ctx).update(schema, RecordAccess::scope(ctx), ctx.idParam(QStringLiteral("id")),
                                                          {{QStringLiteral("hidden"), hidden}}, RecordAccess::author(ctx)));
}

} // namespace

void DocumentTypeRoutes::install(Router &router)
{
    router.get(QStringLiteral(":c/:id/documents/list"), [](RequestContext &ctx) {
        const CollectionSchema &schema = documentTypes(ctx);
        RecordStore &store = RecordAccess::store(ctx);
        const CollectionSchema *owner = store.catalogue().find(schema.documentOwner());
        const CollectionSchema *files = store.catalogue().find(QStringLiteral("files"));
        const qint64 ownerId = ctx.idParam(QStringLiteral("id"));
        RightsGuard::require(ctx.session, schema, RightsGuard::Action::View);
        RightsGuard::requireKey(ctx.session, RightsGuard::attachmentKey(*owner, false),
                                QStringLiteral("view the documents of %1 records").arg(owner->tableName()));
        RecordAccess::requireRecord(ctx, *owner, ownerId);

        RecordScope scope = RecordAccess::scope(ctx);
        ListRequest all;
        all.sort = {{QStringLiteral("id"), false}};
        const QJsonArray types = store.list(schema, scope, all, false).items;

        RecordScope fileScope = scope;
        fileScope.fixed = {{QStringLiteral("ownerTable"), owner->path()}, {QStringLiteral("ownerId"), ownerId}};
        ListRequest newest;
        newest.sort = {{QStringLiteral("date"), true}};
        QHash<qint64, QJsonArray> byType;
        for (const QJsonValue &file : store.list(*files, fileScope, newest, false).items) {
            const QJsonObject object = file.toObject();
            byType[object.value(QStringLiteral("documentTypeId")).toInteger()].append(object);
        }
        QJsonArray reply;
        for (const QJsonValue &type : types) {
            QJsonObject object = type.toObject();
            object.insert(QStringLiteral("hidden"), object.value(QStringLiteral("hidden")).toBool());
            object.insert(QStringLiteral("files"), byType.value(object.value(QStringLiteral("id")).toInteger()));
            reply.append(object);
        }
        return Response::json(reply);
    });
    router.post(QStringLiteral(":c/:id/hide"), [](RequestContext &ctx) { return setHidden(ctx, true); });
    router.post(QStringLiteral(":c/:id/show"), [](RequestContext &ctx) { return setHidden(ctx, false); });
}

} // namespace standin
