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
