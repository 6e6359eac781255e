#pragma once

#include <QString>
#include <QUrl>

// Addresses of the outside services the client talks to besides the service's
// own server. Each is a setting: the environment variable wins (./run and the
// tests point them at local stand-ins), then the key in the application's native
// settings store, then the value fixed at build time.
class ServiceEndpoints
{
public:
    // Crash-report server; dumps are posted to "<address>/crashreports".
    // VELQUOR_CRASH_SERVER, "CrashReportServer".
    static QString crashReportServer();
    static QUrl crashUploadUrl();

    // Update repository: a folder or an http(s) address holding "Updates.xml".
    // Empty when the build names none. VELQUOR_UPDATE_REPOSITORY, "UpdateRepository".
    static QString updateRepository();

    // Collection endpoint of the analytics Measurement Protocol.
    // VELQUOR_ANALYTICS_COLLECT_URL, "AnalyticsCollectUrl".
    static QUrl analyticsCollectUrl();

    // QuickBooks Online API hosts; calls go to "<host>/v3/company/<realm>/...".
    // VELQUOR_QBO_HOST, "QuickBooksOnlineHost"; VELQUOR_QBO_SANDBOX_HOST,
    // "QuickBooksOnlineSandboxHost".
    static QString quickBooksOnlineHost(bool sandbox);

    // The computeRoutes method of the Google Routes API the Google map model posts
    // route requests to. VELQUOR_ROUTES_API_URL, "RoutesApiUrl".
    static QUrl routesApiUrl();
    // Base address of the Google Maps JavaScript API script the Google map page
    // loads. VELQUOR_GOOGLE_MAPS_SCRIPT_BASE, "GoogleMapsScriptBase".
    static QString googleMapsScriptBase();
    // Address of the Trimble Maps JavaScript library the Trimble map page loads.
    // VELQUOR_TRIMBLE_MAPS_LIBRARY, "TrimbleMapsLibrary".
    static QString trimbleMapsLibrary();
    // OpenStreetMap servers of the native location map: the tile server (ends in
    // "/"), an OSRM-style routing service (ends in "route/v1/driving/") and a
    // Nominatim-style geocoding service. VELQUOR_OSM_TILE_HOST, "OsmTileHost";
    // VELQUOR_OSM_ROUTING_HOST, "OsmRoutingHost"; VELQUOR_OSM_GEOCODING_HOST,
    // "OsmGeocodingHost".
    static QString osmTileHost();
    static QString osmRoutingHost();
    static QString osmGeocodingHost();

    // Origin of the ELD provider's GPS tracking application (scheme and host, no
    // trailing "/"); empty when the build names none. VELQUOR_ROVILO_HOST, "RoviloHost".
    static QString roviloHost();

private:
    static QString read(const char *environmentVariable, const QString &settingsKey, const QString &builtIn);
};
