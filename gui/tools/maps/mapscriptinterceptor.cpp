/*
 * Collects address pairs once, when the interceptor is made, and compares each request with them
 * in order; the first pair that fits decides. What follows the matched prefix is carried over to
 * the new address, so a query such as "?v=3" survives the redirect.
 */
#include "gui/tools/maps/mapscriptinterceptor.h"

#include "core/endpoints/serviceendpoints.h"

#include <QQuickWebEngineProfile>

MapScriptInterceptor::MapScriptInterceptor(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
    const QPair<QString, QString> candidates[] = {
        {QString::fromLatin1(kGoogleMapsScriptBase), ServiceEndpoints::googleMapsScriptBase()},
        {QString::fromLatin1(kTrimbleMapsLibrary), ServiceEndpoints::trimbleMapsLibrary()},
    };
    for (const auto &candidate : candidates) {
        // An empty setting, or one equal to the public address, adds no pair: such a redirect
        // would lead nowhere or back to the same request.
        if (!candidate.second.isEmpty() && candidate.first != candidate.second)
            m_redirects.append(candidate);
    }
}

void MapScriptInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QString url = info.requestUrl().toString();
    for (const auto &[from, to] : std::as_const(m_redirects)) {
        // Whole address or a query or path behind it, never a longer host name.
        if (url.startsWith(from)
            && (url.size() == from.size() || url.at(from.size()) == QLatin1Char('?') || url.at(from.size()) == QLatin1Char('/'))) {
            info.redirect(QUrl(to + url.mid(from.size())));
            return;
        }
    }
}

bool MapScriptInterceptor::install(QObject *profile)
{
    auto *webProfile = qobject_cast<QQuickWebEngineProfile *>(profile);
    if (!webProfile)
        return false;
    // The profile is the interceptor's parent, so a later call for the same profile finds the
    // first one and keeps it.
    if (!webProfile->findChild<MapScriptInterceptor *>(QString(), Qt::FindDirectChildrenOnly))
        webProfile->setUrlRequestInterceptor(new MapScriptInterceptor(webProfile));
    return true;
}

#include "moc_mapscriptinterceptor.cpp"
