#pragma once

#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

// What the picker tests share: a temporary home, the stand-in with the demo
// company and a client signed in to it as the administrator.
class PickersFixture
{
public:
    PickersFixture()
    {
        prepareClientFor(server);
        if (server.isRunning()) {
            session = std::make_unique<ClientSession>(server);
            signedIn = session->signIn(server);
        }
    }

    bool ready() const { return server.isRunning() && signedIn; }
    QString why() const { return server.isRunning() ? QStringLiteral("sign-in failed") : server.errorString(); }

    // Points the Routes API and the map pages' provider libraries at the stand-in.
    void pointMapServicesHere() const
    {
        const QString host = server.host();
        qputenv("VELQUOR_ROUTES_API_URL", (host + QStringLiteral("/directions/v2:computeRoutes")).toUtf8());
        qputenv("VELQUOR_GOOGLE_MAPS_SCRIPT_BASE", (host + QStringLiteral("/maps/api/js")).toUtf8());
        qputenv("VELQUOR_TRIMBLE_MAPS_LIBRARY", (host + QStringLiteral("/maps/trimble.js")).toUtf8());
    }

    // The freight company's map provider and key, on the server and as the client holds them.
    void useMapProvider(const QString &provider, const QString &key) const
    {
        pointMapServicesHere();
        server.setTenantSettings(
            {{"tenant", StandInServer::kFreightTenant}, {"maps", QJsonObject{{"provider", provider}, {"password", key}}}});
        ConfigurationManager &config = ConfigurationManager::instance();
        config.setServerValue(ConfigurationManager::MapProvider, provider, 0);
        config.setServerValue(ConfigurationManager::MapKey, key, 0);
    }

    // The decoded query items of the GET requests whose path ends with `path`, oldest first.
    QList<QList<QPair<QString, QString>>> queries(const QString &path) const
    {
        QList<QList<QPair<QString, QString>>> list;
        for (const QJsonValue &entry : server.journal(path, "GET")) {
            const QJsonObject object = entry.toObject();
            if (!object.value(QStringLiteral("path")).toString().endsWith(path))
                continue;
            // Every value is percent-encoded once; "+" never stands for a blank.
            QString query = object.value(QStringLiteral("query")).toString();
            QList<QPair<QString, QString>> items;
            if (!query.isEmpty()) {
                for (const QString &pair : query.split(QLatin1Char('&'))) {
                    const qsizetype eq = pair.indexOf(QLatin1Char('='));
                    const QString key = eq < 0 ? pair : pair.left(eq);
                    const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
                    items.append({QUrl::fromPercentEncoding(key.toUtf8()), QUrl::fromPercentEncoding(value.toUtf8())});
                }
            }
            list.append(items);
        }
        return list;
    }

    TemporaryHome home;
    StandInServer server;
    std::unique_ptr<ClientSession> session;
    bool signedIn = false;
};
