#pragma once

#include "core/analytics/eventparams.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// Sends usage events to Google Analytics 4 through its Measurement Protocol, on a
// network access manager of its own (no session headers). The installation's
// client id lives in the native settings store under "GAnalytics4-cid". Without
// a measurement id or an API secret nothing is sent.
class GAnalytics4 : public QObject
{
    Q_OBJECT

public:
    GAnalytics4(const QString &measurementId, const QString &apiSecret, const QString &tenantName,
                const QString &userId, QObject *parent = nullptr);

    void sendPageView(const EventParams &params);
    void sendItemCreate(const EventParams &params);
    void sendItemEdit(const EventParams &params);
    void sendItemDelete(const EventParams &params);
    void sendEvent(const EventParams &params, const QString &name);
    void sendLoginEvent(const QString &userTypeName, const QString &sessionId, qint64 loadTime);

    QString clientId() const { return m_clientId; }
    bool canSend() const { return !m_measurementId.isEmpty() && !m_apiSecret.isEmpty(); }

    // The collection endpoint (ServiceEndpoints::analyticsCollectUrl unless set).
    void setEndpoint(const QUrl &endpoint) { m_endpoint = endpoint; }
    // The clock of "timestamp_micros" (tests).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // The request body of one event.
    QJsonObject payload(const QJsonObject &event, const QJsonObject &userProperties = {}) const;
    static QJsonObject eventObject(const QString &name, const EventParams &params);

signals:
    // A request has ended, successfully or not.
    void finished();

private:
    void post(const QJsonObject &body);

    QNetworkAccessManager *m_network;
    QString m_measurementId;
    QString m_apiSecret;
    QString m_clientId;
    QString m_tenantName;
    QString m_userId;
    QUrl m_endpoint;
    std::function<QDateTime()> m_now;
};
