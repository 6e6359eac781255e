#include "server/settings/settingsroutes.h"

#include "server/app/servercontext.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>

namespace standin {

void SettingsRoutes::install(Router &router)
{
    router.get(QStringLiteral("service-providers/maps"), [](RequestContext &ctx) {
        const QJsonObject maps = ctx.server.settings->mapSettings(ctx.session.tenant);
        return Response::json(maps.isEmpty() ? QJsonArray() : QJsonArray{maps});
    });
    router.get(QStringLiteral("highlights"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->highlights(ctx.session.tenant));
    });
    router.get(QStringLiteral("widgets"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->widgets(ctx.session.tenant));
    });
}

} // namespace standin
