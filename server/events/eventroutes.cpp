/*
 * Answers a client's event request with an open stream that is handed to the hub, together with
 * the caller's tenant and user id and the last event id the client reports.
 */
#include "server/events/eventroutes.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"

namespace standin {

void EventRoutes::install(Router &router)
{
    router.get(QStringLiteral("server-events"), [](RequestContext &ctx) {
        bool ok = false;
        quint32 lastEventId = ctx.request.header("Last-Event-ID").trimmed().toUInt(&ok);
        // A missing or malformed header is not refused: the id becomes 0, which attach() takes as
        // nothing to replay.
        if (!ok)
            lastEventId = 0;
        EventHub *hub = ctx.server.events;
        const QString tenant = ctx.session.tenant;
        const qint64 userId = ctx.session.userId;
        // Tenant, user and id are captured as copies, so the callback holds no reference to ctx.
        Response response = Response::stream([hub, tenant, userId, lastEventId](HttpConnection &connection) {
            hub->attach(connection, tenant, userId, lastEventId);
        });
        response.setHeader("Content-Type", "text/event-stream; charset=utf-8");
        response.setHeader("Cache-Control", "no-cache");
        return response;
    });
}

} // namespace standin
