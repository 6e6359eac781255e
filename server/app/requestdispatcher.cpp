/*
 * Takes each request from arrival to reply. dispatch() numbers it, serves the test control or a
 * scripted answer, and otherwise lets route() choose between an immediate answer, a server job and
 * a handler run on a worker thread. Replies meet again in answer(), which waits out deferrals and
 * delays before it writes to the connection. Connections are touched on the serving thread alone;
 * workers post their result back through m_home.
 */
#include "server/app/requestdispatcher.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/httpconnection.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/session/sessionstore.h"
#include "server/session/tokenservice.h"
#include "server/session/userstore.h"
#include "server/testcontrol/testcontrol.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDispatch, "velquor.server.dispatch")

namespace standin {

namespace {

const QString kApiPrefix = QStringLiteral("/api/app/");
const QString kTestControlPrefix = QStringLiteral("/test-control/");

// Turns what a handler throws into a reply. An ApiError keeps its own status and text; the text of
// another std::exception goes to the log only, and the caller gets a general 500.
Response invoke(const RouteHandler &handler, const QString &pattern, RequestContext &ctx)
{
    try {
        return handler(ctx);
    } catch (const ApiError &error) {
        return Response::error(error);
    } catch (const std::exception &e) {
        qCWarning(lcDispatch) << "Unexpected failure in" << pattern << e.what();
        return Response::message(500, QStringLiteral("The server could not complete the request."));
    }
}

} // namespace

// A null testControl switches off the test-control paths, the journal and scripted answers. The
// pool has at least two threads: 8 cores give 4 workers, while 1 or 2 cores still give 2.
RequestDispatcher::RequestDispatcher(ServerContext &server, Router &apiRouter, Router &rootRouter,
                                     TestControl *testControl)
    : m_server(server), m_apiRouter(apiRouter), m_rootRouter(rootRouter), m_testControl(testControl)
{
    // Half the cores at most, so that slow work leaves the serving thread and
    // the server jobs room to run.
    m_workers.setMaxThreadCount(qMax(2, QThread::idealThreadCount() / 2));
    m_workers.setExpiryTimeout(-1);   // each keeps its store connection
}

// Refuses whole segments only: "/a/../b" splits into "", "a", ".." and "b" and fails, while
// "/a..b" passes. route() applies this to request.path, although it matches routes on rawPath.
bool RequestDispatcher::isSafePath(const QString &path)
{
    if (path.contains(u'\\') || path.contains(QChar(0)))
        return false;
    for (const QStringView segment : QStringView(path).split(u'/')) {
        if (segment == u".." || segment == u".")
            return false;
    }
    return true;
}

void RequestDispatcher::dispatch(HttpConnection &connection, Request &&request)
{
    // The serial ties the later status to the journal entry. It is copied to a local because the
    // request is moved away before the reply is sent.
    request.serial = ++m_serial;
    const quint64 serial = request.serial;

    // Handled before the journal and the scripts, so that a test's own control calls are neither
    // recorded nor answered by a script. A caller from another machine gets the same 404 as when
    // the test control is off.
    if (request.path.startsWith(kTestControlPrefix)) {
        if (!m_testControl || !request.peer.isLoopback()) {
            answer(connection, serial, Response::message(404, QStringLiteral("Not found.")), 0);
            return;
        }
        answer(connection, serial, m_testControl->handle(request), 0);
        return;
    }

    std::optional<ScriptedAnswer> script;
    if (m_testControl) {
        m_testControl->journal().record(request);
        // API scripts are looked up without the prefix, others with their leading slash:
        // "/api/app/main/analytics" becomes "main/analytics", but "/mp/collect" stays as it is.
        const QString scriptPath = request.path.startsWith(kApiPrefix) ? request.path.mid(kApiPrefix.size())
                                                                       : request.path;
        script = m_testControl->takeScript(request.method, scriptPath);
    }

    // A plain script replaces the route entirely, so neither the path check nor the session check
    // runs. With pass or job set, the request goes on to route().
    if (script && !script->pass && !script->job) {
        answer(connection, serial, script->drop ? Response::drop() : script->response, script->delayMs);
        return;
    }
    const int delayMs = script ? script->delayMs : 0;
    // The script is a local of this call. Whatever a worker or job needs from it must be copied,
    // never kept as a pointer.
    Routed routed = route(std::move(request), script ? &*script : nullptr);
    if (routed.offThread)
        runOffThread(connection, serial, *routed.offThread, std::move(routed.context), delayMs, routed.hold);
    else
        answer(connection, serial, routed.response, delayMs);
}

void RequestDispatcher::runOffThread(HttpConnection &connection, quint64 serial, const Route &route,
                                     std::shared_ptr<RequestContext> context, int delayMs, bool hold)
{
    // The connection may close while the handler runs. The guard is passed along by the worker but
    // tested only in the posted call, on the serving thread, where connections live.
    QPointer<HttpConnection> guard(&connection);
    m_workers.start([this, guard, serial, handler = route.handler(), pattern = route.pattern(),
                     context = std::move(context), delayMs, hold] {
        // route() sets hold only when there is a test control, so the pointer needs no test here.
        if (hold)
            m_testControl->waitAtHold();
        const Response response = invoke(handler, pattern, *context);
        // The delay begins once the handler is done, so a 300 ms delay after 200 ms of work
        // replies after about 500 ms.
        QMetaObject::invokeMethod(
            &m_home,
            [this, guard, serial, response, delayMs] {
                if (guard)
                    answer(*guard, serial, response, delayMs);
            },
            Qt::QueuedConnection);
    });
}

RequestDispatcher::Routed RequestDispatcher::route(Request &&request, const ScriptedAnswer *script)
{
    if (!isSafePath(request.path))
        return {Response::message(400, QStringLiteral("Invalid path."))};

    // Routes match the path as sent, segment by segment, so that an encoded "/"
    // inside a segment never splits it in two.
    Router *router = &m_rootRouter;
    const QString rawPath = QString::fromUtf8(request.rawPath);
    // Routes are registered without a leading slash: "/mp/collect" is looked up as "mp/collect" in
    // the root router, and an API path loses its whole prefix.
    QString relative = rawPath.mid(1);
    if (rawPath.startsWith(kApiPrefix)) {
        router = &m_apiRouter;
        relative = rawPath.mid(kApiPrefix.size());
    }
    // Such a job returns the scripted response and needs no registered route. The session is still
    // checked, because startJob() accepts only a valid owner; the path stands in for the pattern
    // in error texts.
    if (script && script->job && script->jobAnswersItself) {
        RequestContext ctx(std::move(request), m_server);
        try {
            authenticate(ctx);
        } catch (const ApiError &error) {
            return {Response::error(error)};
        }
        const Response scripted = script->response;
        return {startJob(script->jobQueue, [scripted](RequestContext &) { return scripted; }, relative,
                         std::move(ctx), script)};
    }
    // Matching comes before the session check, so an unknown path gives 404 and a wrong method 405
    // even without a token.
    const RouteMatch match = router->match(request.method, relative);
    if (!match.route) {
        if (match.pathKnown) {
            Response r = Response::message(405, QStringLiteral("%1 is not allowed on %2.")
                                                    .arg(QString::fromLatin1(request.method), request.path));
            r.setHeader("Allow", match.allowedMethods.join(", "));
            return {r};
        }
        return {Response::message(404, QStringLiteral("Not found: %1").arg(request.path))};
    }

    // The request is moved here; from now on it is reached through ctx.request.
    RequestContext ctx(std::move(request), m_server);
    ctx.params = match.params;
    if (match.route->authRequired()) {
        try {
            authenticate(ctx);
        } catch (const ApiError &error) {
            return {Response::error(error)};
        }
    }

    // A scripted job's queue takes the place of the route's own. An empty name means no job, and
    // the route runs in the ordinary way.
    const QString queue = script && script->job ? script->jobQueue : match.route->jobQueue();
    if (!queue.isEmpty())
        return {startJob(queue, *match.route, std::move(ctx), script)};
    // Stays true when runsOffThread() throws, as the assignment then never happens.
    bool offThread = true;
    try {
        offThread = match.route->runsOffThread(ctx);
    } catch (...) {
        // The handler meets whatever made the choice fail, on a worker.
    }
    const bool hold = script && script->hold && m_testControl;
    if (offThread)
        return {Response(), match.route, std::make_shared<RequestContext>(std::move(ctx)), hold};
    if (hold)
        m_testControl->waitAtHold();
    return {invoke(match.route->handler(), match.route->pattern(), ctx)};
}

// Fills ctx.session only after every check has passed; a failure leaves as an ApiError that
// route() turns into the reply.
void RequestDispatcher::authenticate(RequestContext &ctx) const
{
    const QByteArray authorization = ctx.request.header("Authorization");
    // "Bearer " is 7 characters long, so "Bearer abc" yields "abc" and a bare "Bearer " is
    // refused.
    if (!authorization.startsWith("Bearer ") || authorization.size() <= 7)
        throw ApiError(401, QStringLiteral("Authorization is required."));
    QString reason;
    const std::optional<AccessClaims> claims =
        m_server.tokens->verify(QString::fromLatin1(authorization.mid(7).trimmed()), &reason);
    if (!claims)
        throw ApiError(401, reason);
    // A token that verifies can still belong to a session that was ended before the token ran out.
    if (m_server.sessions->isRevoked(claims->sessionId))
        throw ApiError(401, QStringLiteral("Your session has ended. Please login again."));
    if (QString::fromUtf8(ctx.request.header("X-Tenant-ID")) != claims->tenant)
        throw ApiError(403, QStringLiteral("The X-Tenant-ID of the request does not match the signed-in company."));
    // The token's copy of the type and rights holds only while the account's own
    // does (both are read from memory): a login switched off ends the session, and
    // a changed type or rights make the client renew its token, whose claims then
    // say what the session may do now.
    const std::optional<UserStore::Membership> membership = m_server.users->membership(claims->userId, claims->tenant);
    if (!membership) {
        // Revoked before the throw, so that other requests of this session stop at the isRevoked()
        // check above with the same message.
        m_server.sessions->revoke(claims->sessionId);
        throw ApiError(401, QStringLiteral("Your session has ended. Please login again."));
    }
    // The session is not revoked here, which leaves the client able to renew its token.
    if (membership->userType != claims->userType || membership->rights != claims->rights)
        throw ApiError(401, QStringLiteral("Your rights have changed. The session needs a new token."));
    ctx.session = {claims->userId, claims->tenant, claims->userType, claims->rights, claims->sessionId, claims->staff};
}

Response RequestDispatcher::startJob(const QString &queue, const Route &route, RequestContext &&ctx,
                                     const ScriptedAnswer *script)
{
    return startJob(queue, route.handler(), route.pattern(), std::move(ctx), script);
}

// Answers 202 with the job's reference at once; the handler's own answer becomes the result of the
// job. The owner is copied before ctx is moved into the shared context that the job keeps alive.
Response RequestDispatcher::startJob(const QString &queue, const RouteHandler &handler, const QString &pattern,
                                     RequestContext &&ctx, const ScriptedAnswer *script)
{
    const SessionInfo owner = ctx.session;
    if (!owner.isValid())
        return Response::message(400, QStringLiteral("Only a signed-in caller can start a server job."));
    const QList<int> steps = script ? script->jobProgress : QList<int>();
    const int stepMs = script ? script->jobStepMs : 0;
    auto shared = std::make_shared<RequestContext>(std::move(ctx));
    const QJsonObject reference = m_server.jobs->start(queue, owner, [shared, handler, pattern, steps,
                                                                      stepMs](JobContext &job) {
        // Each step waits first and reports afterwards, and one more wait precedes the handler.
        // Steps 25 and 50 at 200 ms report at about 200 and 400 ms, and the handler starts at
        // about 600 ms. Cancelling during a wait means the handler never runs.
        for (const int step : steps) {
            if (!job.waitUnlessCancelled(stepMs))
                return Response::message(409, QStringLiteral("The job was cancelled."));
            job.reportProgress(step);
        }
        if (!job.waitUnlessCancelled(steps.isEmpty() ? 0 : stepMs))
            return Response::message(409, QStringLiteral("The job was cancelled."));
        // The job is lent to the context for the length of the handler call; the pointer is
        // cleared afterwards because the job object belongs to the caller of this function.
        shared->job = &job;
        Response answer;
        try {
            answer = handler(*shared);
        } catch (const ApiError &error) {
            answer = Response::error(error);
        }
        shared->job = nullptr;
        // A job needs a finished result to hand over, so a deferred or dropped answer becomes a
        // 500.
        if (answer.kind() != Response::Kind::Complete)
            return Response::message(500, QStringLiteral("%1 cannot run as a job.").arg(pattern));
        return answer;
    });
    return Response::json(reference, 202);
}

void RequestDispatcher::answer(HttpConnection &connection, quint64 serial, const Response &response, int delayMs)
{
    // The result comes back through answer() when it is ready, so the delay counts from then and
    // the journal has no status until it is sent.
    if (response.kind() == Response::Kind::Deferred) {
        QPointer<HttpConnection> guard(&connection);
        response.deferral()([this, guard, serial, delayMs](const Response &result) {
            if (guard)
                answer(*guard, serial, result, delayMs);
        });
        return;
    }
    // Holds copies, since it may run after the caller's response is gone. The status is recorded
    // before the reply is written, so a test that has its reply can already find it; 0 marks a
    // dropped connection.
    auto send = [this, serial, response](HttpConnection &c) {
        if (m_testControl)
            m_testControl->journal().setStatus(serial, response.kind() == Response::Kind::Drop ? 0 : response.status);
        c.respond(response);
    };
    if (delayMs <= 0) {
        send(connection);
        return;
    }
    QPointer<HttpConnection> guard(&connection);
    // With the connection as context, the timer is cancelled when the connection is destroyed, and
    // no status is recorded for that request.
    QTimer::singleShot(delayMs, &connection, [guard, send] {
        if (guard)
            send(*guard);
    });
}

} // namespace standin
