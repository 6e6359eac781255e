#include "core/endpoints/serviceendpoints.h"

#include <QDir>
#include <QSettings>

QString ServiceEndpoints::read(const char *environmentVariable, const QString &settingsKey, const QString &builtIn)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromSettings = QSettings().value(settingsKey).toString();
    return fromSettings.isEmpty() ? builtIn : fromSettings;
}

QString ServiceEndpoints::crashReportServer()
{
    return read("VELQUOR_CRASH_SERVER", QStringLiteral("CrashReportServer"), QStringLiteral(TMS_CRASH_REPORT_SERVER));
}

QUrl ServiceEndpoints::crashUploadUrl()
{
    QString server = crashReportServer();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server.isEmpty() ? QUrl() : QUrl(server + QStringLiteral("/crashreports"));
}

QString ServiceEndpoints::updateRepository()
{
    return read("VELQUOR_UPDATE_REPOSITORY", QStringLiteral("UpdateRepository"), QStringLiteral(TMS_UPDATE_REPOSITORY));
}

QUrl ServiceEndpoints::analyticsCollectUrl()
{
    return QUrl(read("VELQUOR_ANALYTICS_COLLECT_URL", QStringLiteral("AnalyticsCollectUrl"),
                     QStringLiteral(TMS_ANALYTICS_COLLECT_URL)));
}

QString ServiceEndpoints::quickBooksOnlineHost(bool sandbox)
{
    QString host = sandbox ? read("VELQUOR_QBO_SANDBOX_HOST", QStringLiteral("QuickBooksOnlineSandboxHost"),
                                  QStringLiteral(TMS_QBO_SANDBOX_HOST))
                           : read("VELQUOR_QBO_HOST", QStringLiteral("QuickBooksOnlineHost"), QStringLiteral(TMS_QBO_HOST));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QUrl ServiceEndpoints::routesApiUrl()
{
    return QUrl(read("VELQUOR_ROUTES_API_URL", QStringLiteral("RoutesApiUrl"), QStringLiteral(TMS_ROUTES_API_URL)));
}

QString ServiceEndpoints::googleMapsScriptBase()
{
    return read("VELQUOR_GOOGLE_MAPS_SCRIPT_BASE", QStringLiteral("GoogleMapsScriptBase"),
                QStringLiteral(TMS_GOOGLE_MAPS_SCRIPT_BASE));
}

QString ServiceEndpoints::trimbleMapsLibrary()
{
    return read("VELQUOR_TRIMBLE_MAPS_LIBRARY", QStringLiteral("TrimbleMapsLibrary"),
                QStringLiteral(TMS_TRIMBLE_MAPS_LIBRARY));
}

QString ServiceEndpoints::osmTileHost()
{
    return read("VELQUOR_OSM_TILE_HOST", QStringLiteral("OsmTileHost"), QStringLiteral(TMS_OSM_TILE_HOST));
}

QString ServiceEndpoints::osmRoutingHost()
{
    return read("VELQUOR_OSM_ROUTING_HOST", QStringLiteral("OsmRoutingHost"), QStringLiteral(TMS_OSM_ROUTING_HOST));
}

QString ServiceEndpoints::osmGeocodingHost()
{
    return read("VELQUOR_OSM_GEOCODING_HOST", QStringLiteral("OsmGeocodingHost"),
                QStringLiteral(TMS_OSM_GEOCODING_HOST));
}

QString ServiceEndpoints::roviloHost()
{
    QString host = read("VELQUOR_ROVILO_HOST", QStringLiteral("RoviloHost"), QString());
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}
