#pragma once

#include "server/http/route.h"

#include <QHash>

#include <deque>

namespace standin {

struct RouteMatch
{
    const Route *route = nullptr;
    QHash<QString, QString> params;
    bool pathKnown = false;          // some route has this path, maybe for other methods
    QByteArrayList allowedMethods;   // for the Allow header of a 405
};

// The route table. Domains declare their endpoints here in a line each:
//   router.get("jobs/:queue/:id/result", handler);
//   router.post("auth/login", handler).open();
class Router
{
public:
    Route &add(const QByteArrayList &methods, const QString &pattern, RouteHandler handler);
    Route &get(const QString &pattern, RouteHandler handler) { return add({"GET"}, pattern, std::move(handler)); }
    Route &post(const QString &pattern, RouteHandler handler) { return add({"POST"}, pattern, std::move(handler)); }
    Route &put(const QString &pattern, RouteHandler handler) { return add({"PUT"}, pattern, std::move(handler)); }
    Route &patch(const QString &pattern, RouteHandler handler) { return add({"PATCH"}, pattern, std::move(handler)); }
    Route &del(const QString &pattern, RouteHandler handler) { return add({"DELETE"}, pattern, std::move(handler)); }

    // Finds the most specific route for a path relative to "/api/app/" (more
    // literal segments win, then the route declared first). HEAD uses GET routes.
    // The path is the one sent, still percent-encoded: it is split at its slashes
    // first and each segment decoded on its own, so an encoded "/" ("%2F") stays
    // inside its segment.
    RouteMatch match(const QByteArray &method, const QString &rawPath) const;

private:
    // Whether `path` fits the pattern; fills `params` when it is given.
    static bool matchSegments(const QStringList &pattern, int pi, const QStringList &path, int si,
                              QHash<QString, QString> *params);

    std::deque<Route> m_routes;
};

} // namespace standin
