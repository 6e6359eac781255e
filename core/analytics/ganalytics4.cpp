#include "core/analytics/ganalytics4.h"

#include "core/endpoints/serviceendpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QUrlQuery>
#include <QUuid>

namespace {

const QString kClientIdKey = QStringLiteral("GAnalytics4-cid");

QString installationClientId()
{
    QSettings settings;
    QString id = settings.value(kClientIdKey).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings.setValue(kClientIdKey, id);
    }
    return id;
}

} // namespace

GAnalytics4::GAnalytics4(const QString &measurementId, const QString &apiSecret, const QString &tenantName,
                         const QString &userId, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_measurementId(measurementId)
    , m_apiSecret(apiSecret)
    , m_clientId(installationClientId())
    , m_tenantName(tenantName)
    , m_userId(userId)
    , m_endpoint(ServiceEndpoints::analyticsCollectUrl())
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
}

void GAnalytics4::sendPageView(const EventParams &params)
{
    sendEvent(params, QStringLiteral("page_view"));
}

void GAnalytics4::sendItemCreate(const EventParams &params)
{
    sendEvent(params, QStringLiteral("item_create"));
}

void GAnalytics4::sendItemEdit(const EventParams &params)
{
    sendEvent(params, QStringLiteral("item_edit"));
}

void GAnalytics4::sendItemDelete(const EventParams &params)
{
    sendEvent(params, QStringLiteral("item_delete"));
}

QJsonObject GAnalytics4::eventObject(const QString &name, const EventParams &params)
{
    QJsonObject event{{QStringLiteral("name"), name}};
    if (!params.hasText())
        return event;
    QJsonObject fields;
    const auto addText = [&fields](const char *key, const QString &value) {
        if (!value.isEmpty())
            fields.insert(QLatin1String(key), value);
    };
    addText("page_title", params.pageTitle);
    addText("page_location", params.pageLocation);
    addText("page_referrer", params.pageReferrer);
    addText("event_item_id", params.itemId);
    addText("session_id", params.sessionId);
    fields.insert(QStringLiteral("engagement_time_msec"), QString::number(params.engagementTimeMsec));
    event.insert(QStringLiteral("params"), fields);
    return event;
}

QJsonObject GAnalytics4::payload(const QJsonObject &event, const QJsonObject &userProperties) const
{
    QJsonObject body{{QStringLiteral("client_id"), m_clientId},
                     {QStringLiteral("user_id"), QStringLiteral("%1:%2").arg(m_tenantName, m_userId)},
                     {QStringLiteral("timestamp_micros"), double(m_now().toMSecsSinceEpoch()) * 1000.0},
                     {QStringLiteral("events"), QJsonArray{event}}};
    if (!userProperties.isEmpty())
        body.insert(QStringLiteral("user_properties"), userProperties);
    return body;
}

void GAnalytics4::sendEvent(const EventParams &params, const QString &name)
{
    if (!canSend())
        return;
    post(payload(eventObject(name, params)));
}

void GAnalytics4::sendLoginEvent(const QString &userTypeName, const QString &sessionId, qint64 loadTime)
{
    if (!canSend())
        return;
    const QJsonObject event{
        {QStringLiteral("name"), QStringLiteral("login")},
        {QStringLiteral("params"),
         QJsonObject{{QStringLiteral("load_time"), loadTime}, {QStringLiteral("session_id"), sessionId}}}};
    const QJsonObject properties{
        {QStringLiteral("user_type"), QJsonObject{{QStringLiteral("value"), userTypeName}}},
        {QStringLiteral("tenant_name"), QJsonObject{{QStringLiteral("value"), m_tenantName}}}};
    post(payload(event, properties));
}

void GAnalytics4::post(const QJsonObject &body)
{
    QUrl url = m_endpoint;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("measurement_id"), m_measurementId);
    query.addQueryItem(QStringLiteral("api_secret"), m_apiSecret);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Indented));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        emit finished();
        reply->deleteLater();
    });
}

#include "moc_ganalytics4.cpp"
