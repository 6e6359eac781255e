#pragma once

#include "server/http/response.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>

namespace standin {

class RequestContext;

using RouteHandler = std::function<Response(RequestContext &)>;

// One entry of the route table: methods, a path pattern below "/api/app/" and
// its handler. Pattern segments are literals, ":name" (one segment) or "*name"
// (one or more segments), e.g. "jobs/:queue/:id/result" or "*record/photo".
class Route
{
public:
    Route(QByteArrayList methods, const QString &pattern, RouteHandler handler);

    // A route open to callers without a session (sign-in, password reset).
    Route &open() { m_authRequired = false; return *this; }
    // The route always runs as a server job in the named queue (202 at once).
    Route &asJob(const QString &queue) { m_jobQueue = queue; return *this; }
    // The handler does slow work (password derivation): it runs on the
    // dispatcher's worker threads and its answer goes out from the serving
    // thread, which meanwhile serves others. Its services must be thread-safe.
    // With `slow`, only the requests it picks (on the serving thread, before
    // the handler) go to a worker; the others are quick and run at once.
    Route &offThread(std::function<bool(RequestContext &)> slow = {})
    {
        m_offThread = true;
        m_slow = std::move(slow);
        return *this;
    }

    const QByteArrayList &methods() const { return m_methods; }
    const QString &pattern() const { return m_pattern; }
    const QStringList &segments() const { return m_segments; }
    const RouteHandler &handler() const { return m_handler; }
    bool authRequired() const { return m_authRequired; }
    const QString &jobQueue() const { return m_jobQueue; }
    bool runsOffThread(RequestContext &ctx) const { return m_offThread && (!m_slow || m_slow(ctx)); }
    int literalCount() const { return m_literals; }
    bool hasWildcard() const { return m_wildcard; }

private:
    QByteArrayList m_methods;
    QString m_pattern;
    QStringList m_segments;
    RouteHandler m_handler;
    bool m_authRequired = true;
    QString m_jobQueue;
    bool m_offThread = false;
    std::function<bool(RequestContext &)> m_slow;
    int m_literals = 0;
    bool m_wildcard = false;
};

} // namespace standin
