#pragma once

#include "core/settings/configurationmanager.h"
#include "standinserver.h"

#include <QJsonObject>
#include <QString>

// The map side of a page test against a stand-in: the client's map services (the
// Routes API, the Google script base, the Trimble library) sent to the stand-in,
// and the freight company's map provider and key, on the server and as the
// client holds them.
namespace MapServiceSetup {

inline void sendMapServicesTo(const QString &host)
{
    qputenv("VELQUOR_ROUTES_API_URL", (host + QStringLiteral("/directions/v2:computeRoutes")).toUtf8());
    qputenv("VELQUOR_GOOGLE_MAPS_SCRIPT_BASE", (host + QStringLiteral("/maps/api/js")).toUtf8());
    qputenv("VELQUOR_TRIMBLE_MAPS_LIBRARY", (host + QStringLiteral("/maps/trimble.js")).toUtf8());
}

inline void useProvider(const StandInServer &server, const QString &provider, const QString &key)
{
    server.setTenantSettings({{"tenant", StandInServer::kFreightTenant},
                              {"maps", QJsonObject{{"provider", provider}, {"password", key}}}});
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setServerValue(ConfigurationManager::MapProvider, provider, 0);
    config.setServerValue(ConfigurationManager::MapKey, key, 0);
}

} // namespace MapServiceSetup
