#include "core/analytics/googleanalyticstracker.h"

#include "core/analytics/ganalytics4.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUuid>

#include <chrono>
#include <iterator>
#include <optional>

namespace {

constexpr qint64 kSessionTimeoutMs = 60000;

qint64 steadyMsecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What a client made from the server values was made with: a change of any of them
// (the login stores them, a later login replaces them) calls for a new client.
struct ClientSource
{
    QString measurementId;
    QString apiSecret;
    QString tenantName;
    QString userId;

    bool operator==(const ClientSource &) const = default;

    static ClientSource current()
    {
        const ConfigurationManager &config = ConfigurationManager::instance();
        return {config.getStringValue(ConfigurationManager::GoogleAnalytics4MeasurementId),
                config.getStringValue(ConfigurationManager::GoogleAnalytics4ApiSecret),
                config.getStringValue(ConfigurationManager::TenantName),
                QString::number(RightsChecker::instance().userId())};
    }
};

// Shared by every tracker of the process; GUI thread only.
struct TrackerState
{
    std::function<qint64()> clock = steadyMsecs;
    qint64 stopwatchStart = steadyMsecs();
    QString sessionId;
    QStringList actions;
    QPointer<GAnalytics4> client;
    // Empty for a client given through setClient, which stays until replaced.
    std::optional<ClientSource> clientSource;
    bool quitConnected = false;

    qint64 elapsed() const { return clock() - stopwatchStart; }
    void restart() { stopwatchStart = clock(); }
};

TrackerState &state()
{
    static TrackerState shared;
    return shared;
}

// "https://" in front of the server host unless it names its scheme.
QString serverAddress()
{
    const QString host = HttpManager::instance()->host();
    return host.startsWith(QLatin1String("http")) ? host : QStringLiteral("https://") + host;
}

QString pathPart(const QString &text)
{
    return text.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

bool isPageDocument(const QObject *object)
{
    const QString className = QString::fromLatin1(object->metaObject()->className());
    return className.contains(QLatin1String("QMLTYPE"), Qt::CaseInsensitive)
           && !className.startsWith(QLatin1String("mainPage"), Qt::CaseInsensitive)
           && !className.startsWith(QLatin1String("applicationWindow"), Qt::CaseInsensitive);
}

void connectQuit()
{
    TrackerState &shared = state();
    if (shared.quitConnected || !QCoreApplication::instance())
        return;
    shared.quitConnected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     &GoogleAnalyticsTracker::flushActions);
}

} // namespace

GoogleAnalyticsTracker::GoogleAnalyticsTracker(QObject *parent)
    : QObject(parent)
{
    // The client is made with the first event, after the login stored its settings.
    connectQuit();
}

GAnalytics4 *GoogleAnalyticsTracker::client()
{
    TrackerState &shared = state();
    if (shared.client && !shared.clientSource)
        return shared.client;
    // An event before sign-in makes a client that cannot send; the login's values
    // replace it at the next event.
    const ClientSource source = ClientSource::current();
    if (!shared.client || *shared.clientSource != source) {
        setClient(new GAnalytics4(source.measurementId, source.apiSecret, source.tenantName, source.userId));
        shared.clientSource = source;
    }
    return shared.client;
}

void GoogleAnalyticsTracker::setClient(GAnalytics4 *client)
{
    TrackerState &shared = state();
    if (shared.client)
        shared.client->deleteLater();
    shared.client = client;
    shared.clientSource.reset();
    if (client)
        QObject::connect(client, &GAnalytics4::finished, client, &GoogleAnalyticsTracker::flushActions);
    connectQuit();
}

void GoogleAnalyticsTracker::setClock(std::function<qint64()> msecs)
{
    TrackerState &shared = state();
    shared.clock = msecs ? std::move(msecs) : steadyMsecs;
    shared.restart();
}

QString GoogleAnalyticsTracker::sessionId()
{
    TrackerState &shared = state();
    if (shared.sessionId.isEmpty() || shared.elapsed() > kSessionTimeoutMs) {
        shared.sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        shared.restart();
    }
    return shared.sessionId;
}

QStringList GoogleAnalyticsTracker::actions()
{
    return state().actions;
}

EventParams GoogleAnalyticsTracker::buildParams(QObject *obj, const QString &title, int id, bool withReferrer)
{
    EventParams params;
    if (!obj || !obj->property("visible").toBool())
        return params;

    QString parentName, screenName, tabName;
    for (QObject *object = obj; object; object = object->parent()) {
        if (!isPageDocument(object))
            continue;
        if (parentName.isEmpty())
            parentName = object->property("parentAnalyticName").toString();
        if (screenName.isEmpty()) {
            screenName = object->property("analyticsName").toString();
            if (!screenName.isEmpty())
                tabName = object->property("tabAnalyticsName").toString();
        }
    }
    const QString screenPath = tabName.isEmpty() ? screenName : QStringLiteral("%1/%2").arg(screenName, tabName);
    if (screenPath.isEmpty())
        return params;

    const QString address = serverAddress();
    params.pageTitle = title.section(QStringLiteral(" - "), 0, 0);
    if (params.pageTitle.isEmpty())
        params.pageTitle = tabName.isEmpty() ? screenName : tabName;
    params.pageLocation = QStringLiteral("%1/%2").arg(address, pathPart(screenPath));
    if (withReferrer)
        params.pageReferrer = QStringLiteral("%1/%2").arg(address, pathPart(parentName.isEmpty() ? QStringLiteral("main")
                                                                                                  : parentName));
    params.itemId = id != 0 ? QString::number(id) : QString();
    params.sessionId = sessionId();
    params.engagementTimeMsec = quint32(qMax<qint64>(0, state().elapsed()));
    state().actions.append(screenPath);
    return params;
}

void GoogleAnalyticsTracker::send(QObject *obj, const QString &title, int id, const QString &eventName,
                                  bool withReferrer, bool recordTitle)
{
    const EventParams params = buildParams(obj, title, id, withReferrer);
    if (!params.hasText())
        return;
    if (recordTitle)
        state().actions.append(title);
    client()->sendEvent(params, eventName);
    state().restart();
}

void GoogleAnalyticsTracker::screenTriggered(QObject *obj, const QString &title, int id)
{
    send(obj, title, id, QStringLiteral("page_view"), true);
}

void GoogleAnalyticsTracker::itemCreateTriggered(QObject *obj, const QString &title, int id)
{
    send(obj, title, id, QStringLiteral("item_create"), false);
}

void GoogleAnalyticsTracker::itemUpdateTriggered(QObject *obj, const QString &title, int id)
{
    send(obj, title, id, QStringLiteral("item_edit"), false);
}

void GoogleAnalyticsTracker::itemDeleteTriggered(QObject *obj, const QString &title, int id)
{
    send(obj, title, id, QStringLiteral("item_delete"), false);
}

void GoogleAnalyticsTracker::customScreenTriggered(QObject *obj, const QString &title, const QString &eventName,
                                                   int id)
{
    // An event without a name is no event: it counts as a page view, as in the text form.
    send(obj, title, id, eventName.isEmpty() ? QStringLiteral("page_view") : eventName, false, true);
}

void GoogleAnalyticsTracker::customScreenTriggered(const QString &title, const QString &location,
                                                   const QString &eventName, int id)
{
    EventParams params;
    params.pageTitle = title;
    if (!location.isEmpty())
        params.pageLocation = QStringLiteral("%1/%2").arg(serverAddress(), pathPart(location));
    params.itemId = id != 0 ? QString::number(id) : QString();
    params.sessionId = sessionId();
    params.engagementTimeMsec = quint32(qMax<qint64>(0, state().elapsed()));
    state().actions.append(title);
    client()->sendEvent(params, eventName.isEmpty() ? QStringLiteral("page_view") : eventName);
    state().restart();
}

void GoogleAnalyticsTracker::trackLogin(qint64 loadTime)
{
    const QString session = sessionId();
    client()->sendLoginEvent(userTypeName(RightsChecker::instance().userType()), session, loadTime);
    state().restart();
}

void GoogleAnalyticsTracker::flushActions()
{
    TrackerState &shared = state();
    if (shared.actions.isEmpty() || RightsChecker::instance().userId() == 0)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->post(QStringLiteral("main/analytics"),
                  HttpParams{{QStringLiteral("actions"), shared.actions}});
    shared.actions.clear();
}

QString GoogleAnalyticsTracker::userTypeName(int userType)
{
    // The names the user editor shows, in its translation context.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("UserModel", "Custom User"),   // 0
        QT_TRANSLATE_NOOP("UserModel", "Coordinator"),
        QT_TRANSLATE_NOOP("UserModel", "Safety"),
        QT_TRANSLATE_NOOP("UserModel", "Accounting"),
        QT_TRANSLATE_NOOP("UserModel", "Administrator"), // 4
        QT_TRANSLATE_NOOP("UserModel", "Trial"),
        QT_TRANSLATE_NOOP("UserModel", "Shop User"),
        QT_TRANSLATE_NOOP("UserModel", "Manager"),
        QT_TRANSLATE_NOOP("UserModel", "Data Entry"),    // 8
    };
    if (userType < 0 || userType >= int(std::size(names)))
        return QString();
    return QCoreApplication::translate("UserModel", names[userType]);
}

#include "moc_googleanalyticstracker.cpp"
