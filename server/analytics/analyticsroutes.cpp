/*
 * Registers two POST handlers that each check a JSON body and add one row to the database. The API
 * route stores a list of texts under the tenant and user of the session, the root route a whole
 * JSON object under a measurement id from the query. Bad input leaves through ApiError before the
 * insert, so a refused report writes nothing.
 */
#include "server/analytics/analyticsroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

void AnalyticsRoutes::install(Router &apiRouter, Router &rootRouter)
{
    apiRouter.post(QStringLiteral("main/analytics"), [](RequestContext &ctx) {
        const QJsonValue actions = ctx.jsonObject().value(QStringLiteral("actions"));
        // A missing "actions" is Undefined, not an array, and ends here too; an empty list passes
        // and is stored as "[]".
        if (!actions.isArray())
            throw ApiError(400, QStringLiteral("\"actions\" must be a list of texts."));
        for (const QJsonValue &action : actions.toArray()) {
            if (!action.isString())
                throw ApiError(400, QStringLiteral("\"actions\" must be a list of texts."));
        }
        ctx.server.database->exec(
            QStringLiteral("INSERT INTO analytics_reports (tenant_id, user_id, actions, created) VALUES (?, ?, ?, ?)"),
            {ctx.session.tenant, ctx.session.userId,
             QString::fromUtf8(QJsonDocument(actions.toArray()).toJson(QJsonDocument::Compact)),
             ctx.server.clock.now().toString(Qt::ISODate)});
        return Response::json(QJsonObject());
    });

    rootRouter.post(QStringLiteral("mp/collect"), [](RequestContext &ctx) {
        const QString measurementId = ctx.request.query().queryItemValue(QStringLiteral("measurement_id"));
        if (measurementId.isEmpty())
            throw ApiError(400, QStringLiteral("measurement_id is required."));
        // fromJson() gives a null document for malformed text, so this one test refuses broken
        // JSON as well as a top-level array.
        const QJsonDocument payload = QJsonDocument::fromJson(ctx.request.body);
        if (!payload.isObject())
            throw ApiError(400, QStringLiteral("The payload must be a JSON object."));
        ctx.server.database->exec(
            QStringLiteral("INSERT INTO analytics_hits (measurement_id, payload, created) VALUES (?, ?, ?)"),
            {measurementId, QString::fromUtf8(payload.toJson(QJsonDocument::Compact)),
             ctx.server.clock.now().toString(Qt::ISODate)});
        return Response::empty(204);
    }).open();
}

} // namespace standin
