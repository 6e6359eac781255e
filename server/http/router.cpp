/*
 * Keeps the routes in the order of their declaration and finds the one that answers a method and
 * path. match() splits and decodes the path, tries the routes with matchSegments(), gathers the
 * methods allowed on that path and ranks the routes that take the wanted method. Parameters are
 * filled in a second pass over the winner alone, so losing candidates leave nothing in them.
 */
#include "server/http/router.h"

#include <QUrl>

namespace standin {

namespace {

// The segments of a percent-encoded path, each decoded on its own.
QStringList decodedSegments(const QString &rawPath)
{
    QStringList decoded;
    // Empty parts are dropped, so "a//b/" reads as the two segments "a" and "b".
    for (const QStringView segment : QStringView(rawPath).split(u'/', Qt::SkipEmptyParts)) {
        // Most segments hold no escape: they read as they are.
        if (segment.contains(u'%'))
            decoded.append(QUrl::fromPercentEncoding(segment.toUtf8()));
        else
            decoded.append(segment.toString());
    }
    return decoded;
}

} // namespace

Route &Router::add(const QByteArrayList &methods, const QString &pattern, RouteHandler handler)
{
    // A deque that grows at its end keeps references to its elements valid, so the Route returned
    // here, and the pointer in a RouteMatch, outlast later additions.
    m_routes.emplace_back(methods, pattern, std::move(handler));
    return m_routes.back();
}

bool Router::matchSegments(const QStringList &pattern, int pi, const QStringList &path, int si,
                           QHash<QString, QString> *params)
{
    for (; pi < pattern.size(); ++pi, ++si) {
        if (si == path.size())
            return false;
        const QString &p = pattern[pi];
        if (p.startsWith(u'*')) {
            // One or more segments; the rest of the pattern must match what follows.
            const int rest = int(pattern.size()) - pi - 1;
            // The longest run is tried first, and the wildcard keeps at least one segment. For
            // "*record/photo" against "a/b/photo", rest is 1 and end starts at 2; "photo" fits
            // what follows, and record becomes "a/b".
            for (int end = int(path.size()) - rest; end > si; --end) {
                if (matchSegments(pattern, pi + 1, path, end, params)) {
                    if (params)
                        params->insert(p.mid(1), path.mid(si, end - si).join(u'/'));
                    return true;
                }
            }
            return false;
        }
        if (p.startsWith(u':')) {
            if (params)
                params->insert(p.mid(1), path[si]);
        } else if (p != path[si]) {
            return false;
        }
    }
    // The pattern is used up here, so segments left over in the path mean no match.
    return si == path.size();
}

RouteMatch Router::match(const QByteArray &method, const QString &rawPath) const
{
    const QStringList segments = decodedSegments(rawPath);
    const QByteArray wanted = method == "HEAD" ? QByteArray("GET") : method;
    RouteMatch best;
    int bestScore = -1;
    for (const Route &route : m_routes) {
        const QStringList &pattern = route.segments();
        const bool wildcard = route.hasWildcard();
        if (!wildcard && pattern.size() != segments.size())
            continue;
        if (!matchSegments(pattern, 0, segments, 0, nullptr))
            continue;
        // Set before the method is looked at, so that a known path with the wrong method can be
        // told from an unknown path.
        best.pathKnown = true;
        for (const QByteArray &m : route.methods()) {
            if (!best.allowedMethods.contains(m))
                best.allowedMethods.append(m);
        }
        if (!route.methods().contains(wanted))
            continue;
        const int score = route.literalCount() * 2 + (wildcard ? 0 : 1);
        if (score > bestScore) {
            bestScore = score;
            best.route = &route;
        }
    }
    if (best.route)
        matchSegments(best.route->segments(), 0, segments, 0, &best.params);
    if (best.allowedMethods.contains("GET") && !best.allowedMethods.contains("HEAD"))
        best.allowedMethods.append("HEAD");
    return best;
}

} // namespace standin
