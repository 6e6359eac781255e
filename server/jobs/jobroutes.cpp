#include "server/jobs/jobroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/jobs/jobmanager.h"

namespace standin {

void JobRoutes::install(Router &router)
{
    router.get(QStringLiteral("jobs/:queue/:id/result"), [](RequestContext &ctx) {
        return ctx.server.jobs->result(ctx.param(QStringLiteral("queue")), ctx.param(QStringLiteral("id")),
                                       ctx.session);
    });
    router.del(QStringLiteral("jobs/:queue/:id"), [](RequestContext &ctx) {
        if (!ctx.server.jobs->cancel(ctx.param(QStringLiteral("queue")), ctx.param(QStringLiteral("id")),
                                     ctx.session))
            throw ApiError(404, QStringLiteral("There is no such job."));
        return Response::empty(204);
    });
}

} // namespace standin
