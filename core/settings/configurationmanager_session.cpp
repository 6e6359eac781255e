// The half of ConfigurationManager that keeps the server-side settings current:
// the configuration of the login reply, the map settings, the server's events and
// the logout.
#include "core/settings/configurationmanager.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/edit/editfieldshelper.h"
#include "core/edit/edittabshelper.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpscheduler.h"
#include "core/security/protectedvalues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

namespace {

constexpr qint64 kLoggedOutDelayMs = 1000;

// The numbers arrive as the action argument of handleEvents; one that is not listed here is
// ignored there.
enum ServerEvent {
    SessionEnded = 1000,
    ConfigurationChanged = 1001,
    HighlightsChanged = 1002,
    WidgetsChanged = 1003,
    ServiceProviderChanged = 1004,
    FactoringProviderChanged = 1005,
    EldProvidersChanged = 1006,
};

// Undoes the transport layers from the outside in: text to bytes, Base64, decryption, then UTF-8
// back to text.
QString decryptedText(const QVariant &value)
{
    return QString::fromUtf8(decryptServerValue(QByteArray::fromBase64(value.toString().toUtf8())));
}

// The type is kept as a number in text form: "Shortest" becomes "1", and an unknown or empty name
// becomes "-1".
QString routingTypeNumber(const QVariant &value)
{
    return QString::number(ConfigurationManager::routingTypeFromName(value.toString()));
}

} // namespace

int ConfigurationManager::routingTypeFromName(const QString &name)
{
    // The position in the list is the number, so the order must not change. The comparison is
    // case-sensitive: "fastest" gives -1.
    static const QStringList names = {QStringLiteral("Practical"), QStringLiteral("Shortest"),
                                      QStringLiteral("Fastest")};
    return names.indexOf(name);
}

void ConfigurationManager::createNetworkManager()
{
    // Both objects live on the GUI thread: a direct connection.
    connect(HttpManager::instance(), &HttpManager::newEvent, this, &ConfigurationManager::handleEvents,
            Qt::DirectConnection);
}

// Applies settings in layers. The fixed date formats come first, so an entry of the same name in
// config replaces them. The map settings arrive later with their own reply and therefore win over
// map entries in config.
void ConfigurationManager::loadAfterLogin(const QJsonArray &config)
{
    setServerValue(DateTimeFormat, QStringLiteral("M/d/yyyy h:mm"), 0);
    setServerValue(DateFormat, QStringLiteral("M/d/yyyy"), 0);

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The queued connection delays applyMapSettings until the event loop runs again, even if the
    // request finishes at once, so the configuration entries below are applied first.
    connect(request, &HttpRequest::finished, this, &ConfigurationManager::applyMapSettings, Qt::QueuedConnection);
    request->get(QStringLiteral("service-providers/maps"));

    applyServerConfig(config);

    EditFieldsHelper::instance()->load();
    EditTabsHelper::instance()->load();
}

void ConfigurationManager::applyServerConfig(const QJsonArray &config)
{
    const QMetaEnum names = QMetaEnum::fromType<ConfigurationName>();
    for (const QJsonValue &element : config) {
        const QJsonObject entry = element.toObject();
        const QByteArray name = entry.value(QLatin1String("name")).toString().toUtf8();
        const int number = name.isEmpty() ? -1 : names.keyToValue(name.constData());
        // Going through QVariant accepts the company as a number or as text: 7 and "7" both give
        // 7. An entry without the field gives 0, the default scope.
        const uint companyId = entry.value(QLatin1String("companyId")).toVariant().toUInt();
        // Values are expected as JSON strings; toString() turns any other JSON type into an empty
        // text.
        const QString value = entry.value(QLatin1String("value")).toString();
        setServerValue(ConfigurationName(number), value, companyId);
    }
}

// Writes the full set of map settings from one row. A field absent from the row is still written,
// as false or as empty text, and an absent routing type becomes "-1". A failed reply changes
// nothing, so the settings held before stay.
void ConfigurationManager::applyMapSettings(const HttpResult &reply)
{
    if (!reply.isSuccess())
        return;
    const QVariantMap row = reply.firstRow();
    setServerValue(MapProvider, row.value(QStringLiteral("provider")).toString(), 0);
    setServerValue(MapAvoidTolls, row.value(QStringLiteral("avoidTolls")).toBool(), 0);
    setServerValue(MapAvoidHighways, row.value(QStringLiteral("avoidHighways")).toBool(), 0);
    setServerValue(MapHighwayOnly, row.value(QStringLiteral("highwayOnly")).toBool(), 0);
    setServerValue(MapKey, decryptedText(row.value(QStringLiteral("password"))), 0);
    setServerValue(MapCloseBorders, row.value(QStringLiteral("closeBorders")).toBool(), 0);
    setServerValue(MapRoutingType, routingTypeNumber(row.value(QStringLiteral("routingType"))), 0);
}

// Applies a partial change: data carries the provider kind in "type" and the changed fields in
// "entity"/"distinct". If one of those levels is absent the map is empty, and the map settings
// then stay untouched.
void ConfigurationManager::applyServiceProviderChange(const QVariantMap &data)
{
    const int type = data.value(QStringLiteral("type")).toInt();
    const QVariantMap distinct = data.value(QStringLiteral("entity")).toMap().value(QStringLiteral("distinct")).toMap();

    switch (type) {
    case kMapsServiceType: {
        // The provider that will be in force after this event: the one it brings, otherwise the
        // one held already. It decides below whether a new key is taken. With "google" held, an
        // event carrying only a password updates the key; one that also sets the provider to an
        // empty text does not.
        const QString provider = distinct.contains(QStringLiteral("provider"))
            ? distinct.value(QStringLiteral("provider")).toString()
            : getStringValue(MapProvider, 0);
        auto has = [&distinct](const char *key) { return distinct.contains(QLatin1String(key)); };
        auto flag = [&distinct](const char *key) { return distinct.value(QLatin1String(key)).toBool(); };
        if (has("provider"))
            setServerValue(MapProvider, distinct.value(QStringLiteral("provider")).toString(), 0);
        if (has("avoidTolls"))
            setServerValue(MapAvoidTolls, flag("avoidTolls"), 0);
        if (has("avoidHighways"))
            setServerValue(MapAvoidHighways, flag("avoidHighways"), 0);
        if (has("highwayOnly"))
            setServerValue(MapHighwayOnly, flag("highwayOnly"), 0);
        if (has("password") && !provider.isEmpty())
            setServerValue(MapKey, decryptedText(distinct.value(QStringLiteral("password"))), 0);
        if (has("closeBorders"))
            setServerValue(MapCloseBorders, flag("closeBorders"), 0);
        if (has("routingType"))
            setServerValue(MapRoutingType, routingTypeNumber(distinct.value(QStringLiteral("routingType"))), 0);
        break;
    }
    case kFourkitesServiceType:
        // There is no check for the field here: an event without "active" reads as false and
        // switches the setting off.
        setServerValue(FourkitesEnabled, distinct.value(QStringLiteral("active")).toBool(), 0);
        break;
    case kMacropointServiceType:
        setServerValue(MacropointEnabled, distinct.value(QStringLiteral("active")).toBool(), 0);
        break;
    default:
        break;
    }
}

void ConfigurationManager::handleEvents(int action, QVariantMap data)
{
    switch (action) {
    case SessionEnded:
        // closeSession sets sessionOpen and emits serverLogout with the message.
        HttpManager::instance()->closeSession(data.value(QStringLiteral("message")).toString(),
                                              !data.value(QStringLiteral("duplicated")).toBool());
        break;
    case ConfigurationChanged:
        // The changed entries are turned back into a JSON array so that they take the same path as
        // those of the login reply.
        if (!data.isEmpty())
            applyServerConfig(QJsonValue::fromVariant(data.value(QStringLiteral("changed"))).toArray());
        // Emitted after the entries are stored, and also for an event without data.
        emit serverConfigReloaded();
        break;
    case HighlightsChanged:
        HighligtsManager::instance().load();
        break;
    case WidgetsChanged:
        WidgetsManager::instance()->load();
        break;
    case ServiceProviderChanged:
        if (!data.isEmpty())
            applyServiceProviderChange(data);
        break;
    case FactoringProviderChanged:
        // Other factoring providers leave WexEnabled alone. For this one, "create" and "update"
        // turn it on and any other action turns it off.
        if (!data.isEmpty() && data.value(QStringLiteral("provider")).toInt() == kWexCapitalFactoring) {
            const QString change = data.value(QStringLiteral("action")).toString();
            setServerValue(WexEnabled, change == QLatin1String("update") || change == QLatin1String("create"), 0);
        }
        break;
    case EldProvidersChanged:
        // Holds the number of active providers, not a plain flag: 3 converts to true and 0 to
        // false.
        if (!data.isEmpty())
            setServerValue(EldEnabled, data.value(QStringLiteral("activeCount")).toUInt(), 0);
        break;
    default:
        break;
    }
}

// Without an open session loggedOut is emitted before this call returns; otherwise it comes from
// the scheduler.
void ConfigurationManager::logout()
{
    HttpManager *manager = HttpManager::instance();
    if (!sessionOpen()) {
        manager->dropTokens();
        emit loggedOut();
        return;
    }

    // Signed out, the stream has no listener left: its connection goes now.
    manager->closeEventStream();
    HttpParams body;
    // The refresh token has to be copied into the body before dropTokens below discards it.
    body.insert(QStringLiteral("refreshToken"), manager->refreshToken());
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->post(QStringLiteral("auth/logout"), body, 0);
    // The server ends its session from the body; the client keeps no token of it.
    manager->dropTokens();

    // The delay does not depend on the reply: nothing listens to the request's result, so
    // loggedOut follows even when the post fails.
    HttpScheduler::instance()->start(kLoggedOutDelayMs, this, [this] { emit loggedOut(); });
}
