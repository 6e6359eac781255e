#include "server/records/changelogroutes.h"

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

const CollectionSchema &changeLog(RequestContext &ctx)
{
    ctx.params.insert(QStringLiteral("c"), QStringLiteral("changes-logs"));
    const CollectionSchema &schema = RecordAccess::collection(ctx);
    RightsGuard::require(ctx.session, schema, RightsGuard::Action::View);
    return schema;
}

} // namespace

void ChangeLogRoutes::install(Router &router)
{
    // The pickers read the whole log, which holds every change ever made: they run
    // beside the serving thread.
    router.get(QStringLiteral("changes-logs/tables"), [](RequestContext &ctx) {
        const CollectionSchema &schema = changeLog(ctx);
        QJsonArray reply;
        for (const QVariantList &row :
             RecordAccess::store(ctx).distinctValues(schema, RecordAccess::scope(ctx), {QStringLiteral("tableName")}))
            reply.append(QJsonObject{{QStringLiteral("TableName"), row.at(0).toString()}});
        return Response::json(reply);
    }).offThread();
    router.get(QStringLiteral("changes-logs/users"), [](RequestContext &ctx) {
        const CollectionSchema &schema = changeLog(ctx);
        QJsonArray reply;
        // Only staff see e-mail addresses (as in the entries themselves).
        const bool staff = ctx.session.staff;
        QStringList fields{QStringLiteral("userId")};
        if (staff)
            fields << QStringLiteral("userEmail");
        for (const QVariantList &row : RecordAccess::store(ctx).distinctValues(schema, RecordAccess::scope(ctx), fields))
            reply.append(QJsonObject{{QStringLiteral("UserID"), row.at(0).toLongLong()},
                                     {QStringLiteral("Email"), staff ? row.at(1).toString() : QString()}});
        return Response::json(reply);
    }).offThread();
}

} // namespace standin
