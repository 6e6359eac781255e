#pragma once

#include "gui/models/maps/webmapmodel.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QNetworkReply;

// The map model of the provider "google": its page turns each route into a
// Routes API computeRoutes body and hands it back through requestRoute; the model
// posts it with the company's key and returns the polylines to the page. Only the
// newest request of a route is applied. Routes last computed at overview quality
// (after a drag) are computed again at high quality before their miles are saved.
class GoogleWebMapModel : public WebMapModel
{
    Q_OBJECT

public:
    explicit GoogleWebMapModel(QObject *parent = nullptr);

    // The message for a Routes API or directions status; empty for any other text.
    static QString statusMessage(const QString &status);
    // The route as the page's calcRoute takes it: "origin", "destination",
    // "avoidHighways", "avoidTolls" and, with more than two locations, "waypoints"
    // ({"location", "stopover"} per inner location).
    QJsonObject routeRequestJson(uint routeId) const;

    // Time a Routes API request may take before it fails.
    int transferTimeout = 100000;

public slots:
    bool prepareForSave() override;
    void onTitleChanged(const QString &title) override;
    void onError(const QString &error) override;
    // Posts the page's request body unchanged to the Routes API; the reply is
    // drawn by the page's routeCalculated(routeId, requestGeneration, polylines).
    void requestRoute(const QVariantMap &request, const QVariantList &endWaypoints, uint routeId,
                      uint requestGeneration, const QString &polylineQuality);

protected:
    void calculateRoutes() override;

private:
    void handleReply(QNetworkReply *reply, const QList<bool> &endWaypoints, uint routeId, uint requestGeneration,
                     qint64 serial, const QString &polylineQuality);
    void applyRoute(const QJsonObject &route, const QList<bool> &endWaypoints, uint routeId, uint requestGeneration,
                    qint64 serial, const QString &polylineQuality);
    void reportRouteFailure(const QString &text, uint routeId, const QString &polylineQuality);
    // The error for a status: "(status) message", or the text alone.
    void showError(const QString &text);
    void drawStoredRoute(uint routeId);
    QString calcRouteStatement(uint routeId) const;
    QString routeCalculatedStatement(uint routeId, uint requestGeneration, const QStringList &polylines) const;

    QMap<uint, qint64> latestRequests;
    QSet<uint> overviewRoutes;
    QSet<uint> saveRecalculationRoutes;
    qint64 requestSerial = 0;
    bool preparingForSave = false;
};
