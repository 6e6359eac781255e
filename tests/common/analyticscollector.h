#pragma once

// The client's usage events sent to a stand-in's collector instead of the
// analytics service, for tests that check which events a page sends.
#include "core/analytics/ganalytics4.h"
#include "core/analytics/googleanalyticstracker.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

namespace AnalyticsCollector {

// Points the process's usage events at the server's collector.
inline void attach(const StandInServer &server)
{
    auto *client = new GAnalytics4(QStringLiteral("G-PAGES"), QStringLiteral("s3cret"),
                                   QStringLiteral("northwind-freight"), QStringLiteral("1"));
    client->setEndpoint(QUrl(server.host() + QStringLiteral("/mp/collect")));
    GoogleAnalyticsTracker::setClient(client);
}

inline void detach()
{
    GoogleAnalyticsTracker::setClient(nullptr);
}

// The events the collector received, oldest first: "name" and the page's "title".
inline QVariantList events(const StandInServer &server)
{
    QVariantList list;
    const QJsonArray hits = server.analytics().value(QStringLiteral("hits")).toArray();
    for (const QJsonValue &hit : hits) {
        const QJsonValue payload = hit.toObject().value(QStringLiteral("payload"));
        const QJsonObject body = payload.isObject() ? payload.toObject()
                                                    : QJsonDocument::fromJson(payload.toString().toUtf8()).object();
        for (const QJsonValue &event : body.value(QStringLiteral("events")).toArray()) {
            const QJsonObject object = event.toObject();
            list.append(QVariantMap{
                {QStringLiteral("name"), object.value(QStringLiteral("name")).toString()},
                {QStringLiteral("title"),
                 object.value(QStringLiteral("params")).toObject().value(QStringLiteral("page_title")).toString()}});
        }
    }
    return list;
}

} // namespace AnalyticsCollector
