#pragma once

#include "server/http/request.h"
#include "server/http/response.h"
#include "server/http/route.h"

#include <QObject>
#include <QThreadPool>

#include <memory>

namespace standin {

class HttpConnection;
class RequestContext;
class Route;
class Router;
class TestControl;
struct ScriptedAnswer;
struct ServerContext;

// The road of every request: journal and scripted answers (test control),
// path checks, routing, the session check (bearer token and X-Tenant-ID),
// server jobs, routes that run on worker threads, error replies and HEAD.
class RequestDispatcher
{
public:
    RequestDispatcher(ServerContext &server, Router &apiRouter, Router &rootRouter, TestControl *testControl);

    void dispatch(HttpConnection &connection, Request &&request);

    static bool isSafePath(const QString &path);

private:
    // What routing decided: an answer, or a route to run on a worker thread.
    struct Routed
    {
        Response response;
        const Route *offThread = nullptr;
        std::shared_ptr<RequestContext> context;
        bool hold = false;   // a test holds the route before it runs
    };

    Routed route(Request &&request, const ScriptedAnswer *script);
    void runOffThread(HttpConnection &connection, quint64 serial, const Route &route,
                      std::shared_ptr<RequestContext> context, int delayMs, bool hold);
    void authenticate(RequestContext &ctx) const;
    Response startJob(const QString &queue, const Route &route, RequestContext &&ctx, const ScriptedAnswer *script);
    Response startJob(const QString &queue, const RouteHandler &handler, const QString &pattern, RequestContext &&ctx,
                      const ScriptedAnswer *script);
    void answer(HttpConnection &connection, quint64 serial, const Response &response, int delayMs);

    ServerContext &m_server;
    Router &m_apiRouter;
    Router &m_rootRouter;
    TestControl *m_testControl;
    quint64 m_serial = 0;
    // Receives the answers of worker threads on the serving thread. Declared
    // before the pool, so the pool (which waits for its tasks) goes first.
    QObject m_home;
    QThreadPool m_workers;
};

} // namespace standin
