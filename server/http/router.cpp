#include "server/http/router.h"

namespace standin {

Route &Router::add(const QByteArrayList &methods, const QString &pattern, RouteHandler handler)
{
    m_routes.emplace_back(methods, pattern, std::move(handler));
    return m_routes.back();
}

bool Router::matchSegments(const QStringList &pattern, int pi, const QStringList &path, int si,
                           QHash<QString, QString> &params)
{
    if (pi == pattern.size())
        return si == path.size();
    if (si == path.size())
        return false;
    const QString &p = pattern[pi];
    if (p.startsWith(u'*')) {
        // One or more segments; the rest of the pattern must match what follows.
        const int rest = int(pattern.size()) - pi - 1;
        for (int end = int(path.size()) - rest; end > si; --end) {
            QHash<QString, QString> trial = params;
            if (matchSegments(pattern, pi + 1, path, end, trial)) {
                trial.insert(p.mid(1), path.mid(si, end - si).join(u'/'));
                params = std::move(trial);
                return true;
            }
        }
        return false;
    }
    if (p.startsWith(u':')) {
        params.insert(p.mid(1), path[si]);
        return matchSegments(pattern, pi + 1, path, si + 1, params);
    }
    if (p != path[si])
        return false;
    return matchSegments(pattern, pi + 1, path, si + 1, params);
}

RouteMatch Router::match(const QByteArray &method, const QString &path) const
{
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    const QByteArray wanted = method == "HEAD" ? QByteArray("GET") : method;
    RouteMatch best;
    int bestScore = -1;
    for (const Route &route : m_routes) {
        QHash<QString, QString> params;
        if (!matchSegments(route.segments(), 0, segments, 0, params))
            continue;
        best.pathKnown = true;
        for (const QByteArray &m : route.methods()) {
            if (!best.allowedMethods.contains(m))
                best.allowedMethods.append(m);
        }
        if (!route.methods().contains(wanted))
            continue;
        const int score = route.literalCount() * 2 + (route.pattern().contains(u'*') ? 0 : 1);
        if (score > bestScore) {
            bestScore = score;
            best.route = &route;
            best.params = std::move(params);
        }
    }
    if (best.allowedMethods.contains("GET") && !best.allowedMethods.contains("HEAD"))
        best.allowedMethods.append("HEAD");
    return best;
}

} // namespace standin
