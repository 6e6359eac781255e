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

private:
    static QString read(const char *environmentVariable, const QString &settingsKey, const QString &builtIn);
};
