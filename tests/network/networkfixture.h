#pragma once

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"
#include "standinserver.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Names the application as the client does and hands the client the running
// stand-in's shared secrets: what a test program does once its stand-in exists.
inline void prepareClientFor(const StandInServer &server)
{
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    if (server.isRunning()) {
        qputenv("VELQUOR_SHARED_SECRETS", server.secretsPath().toUtf8());
        // Map tiles come from the stand-in too, never from the outside.
        qputenv("VELQUOR_OSM_TILE_HOST", (server.host() + QStringLiteral("/osm/tiles/")).toUtf8());
    }
}

// The headers of a call made as the demo company's administrator, for the
// fixtures a test writes straight to the stand-in; empty when the sign-in failed.
inline QList<StandInServer::Header> administratorHeaders(const StandInServer &server)
{
    return StandInServer::sessionHeaders(server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                       server.demoPassword(),
                                                       QLatin1String(StandInServer::kFreightTenant)));
}

// The stand-in as ./run starts it, for the walks through the demo: the demo seed
// with every one of its parts (the settlement, invoicing and IFTA demos), no test
// control. Started on the first call and kept in `server` for the next ones.
inline const StandInServer &demoStandIn(std::unique_ptr<StandInServer> &server)
{
    if (!server) {
        StandInServer::Options options;
        options.testControl = false;
        server = std::make_unique<StandInServer>(options);
    }
    return *server;
}

// The first record of a collection whose field holds the value, as the given
// session's user reads it on its own page; empty when none does.
inline QJsonObject recordWhere(const StandInServer &server, const QList<StandInServer::Header> &headers,
                               const QString &collection, const QString &field, const QJsonValue &value)
{
    const QString search = QString::fromUtf8(QJsonDocument(QJsonObject{{field, QJsonObject{{QStringLiteral("$eq"), value}}}})
                                                 .toJson(QJsonDocument::Compact));
    const QJsonArray found = server.call("GET", collection + QStringLiteral("/list?limit=1&fields=id&search=")
                                                    + QString::fromLatin1(QUrl::toPercentEncoding(search)), {}, headers)
                                 .object().value(QStringLiteral("items")).toArray();
    if (found.isEmpty())
        return {};
    const qint64 id = found.first().toObject().value(QStringLiteral("id")).toInteger();
    return server.call("GET", collection + u'/' + QString::number(id), {}, headers).object();
}

// The keys whose values differ between two readings of a record.
inline QStringList changedKeys(const QJsonObject &before, const QJsonObject &after)
{
    QStringList changed;
    for (const QString &key : before.keys() + after.keys()) {
        if (before.value(key) != after.value(key) && !changed.contains(key))
            changed.append(key);
    }
    return changed;
}

// A fresh network manager put in place for one test case and pointed at the
// stand-in; requests made during the case use it. Optionally signed in.
class ClientSession
{
public:
    explicit ClientSession(const StandInServer &server)
        : m_manager(std::make_unique<HttpManager>())
    {
        HttpManager::setInstance(m_manager.get());
        m_manager->setHost(server.host());
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName, QString());
    }
    ~ClientSession() { HttpManager::setInstance(nullptr); }

    HttpManager *manager() const { return m_manager.get(); }

    // Signs in to the demo company as its administrator and hands the tokens
    // to the manager, which opens the event stream.
    bool signIn(const StandInServer &server, const QString &tenant = QLatin1String(StandInServer::kFreightTenant))
    {
        return !signInAs(server, QLatin1String(StandInServer::kAdministrator), tenant).isEmpty();
    }

    // The same as another account of the demo password (a demo user, or one that
    // StandInServer::sessionHolding made); the granted reply, or an empty object.
    QJsonObject signInAs(const StandInServer &server, const QString &email,
                         const QString &tenant = QLatin1String(StandInServer::kFreightTenant))
    {
        const QJsonObject granted = server.signIn(email, server.demoPassword(), tenant);
        if (granted.isEmpty())
            return granted;
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                        granted.value(QStringLiteral("tenant")).toString());
        m_manager->setTokens(granted.value(QStringLiteral("token")).toObject());
        return granted;
    }

    // The open reply of the event stream, or none.
    QNetworkReply *streamReply() const
    {
        const auto replies = m_manager->apiManager()->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies) {
            if (reply->isRunning() && reply->request().url().path().endsWith(QLatin1String("server-events")))
                return reply;
        }
        return nullptr;
    }

    // Waits until the server has answered the event stream's request.
    bool waitForStream() const
    {
        QNetworkReply *reply = streamReply();
        if (!reply)
            return false;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return true;
        QSignalSpy headers(reply, &QNetworkReply::metaDataChanged);
        return headers.wait(5000) || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }

private:
    std::unique_ptr<HttpManager> m_manager;
};

// Waits for the request's one finished signal and returns its result; a result
// with the error "<no finished>" when none came.
inline HttpResult waitFinished(HttpRequest &request, int timeoutMs = 10000)
{
    QSignalSpy spy(&request, &HttpRequest::finished);
    if (!spy.wait(timeoutMs)) {
        HttpResult none;
        none.error = QStringLiteral("<no finished>");
        return none;
    }
    return spy.constFirst().constFirst().value<HttpResult>();
}

inline QJsonObject answer(int status, const QJsonValue &body = QJsonValue(QJsonValue::Undefined),
                          const QJsonObject &headers = {})
{
    QJsonObject object{{QStringLiteral("status"), status}};
    if (!body.isUndefined())
        object.insert(QStringLiteral("body"), body);
    if (!headers.isEmpty())
        object.insert(QStringLiteral("headers"), headers);
    return object;
}

inline QString headerOf(const QJsonValue &entry, const QString &name)
{
    return entry.toObject().value(QStringLiteral("headers")).toObject().value(name.toLower()).toString();
}

inline bool hasHeader(const QJsonValue &entry, const QString &name)
{
    return entry.toObject().value(QStringLiteral("headers")).toObject().contains(name.toLower());
}
