#pragma once

#include "gui/models/maps/webmapmodel.h"

#include <QJsonArray>
#include <QStringList>

// The map model of the provider "trimble": its page calculates the routes with
// the Trimble library, fetches a state report per segment and hands each route
// back through onRouteChanged. Stored polylines are sent back to the page, as
// routing guides for an editable route or as the fixed line of a locked one.
// Miles are saved only when every route carries its state reports.
class TrimbleWebMapModel : public WebMapModel
{
    Q_OBJECT

public:
    explicit TrimbleWebMapModel(QObject *parent = nullptr);

    // One object per location of the route, as the page's calcRoute takes them:
    // {"lat", "lon", "waypoint", "title"} for a valid coordinate, else
    // {"addr", "city", "state", "zip", "waypoint"} for an address made of its
    // parts, else {"searchString", "waypoint"}.
    QJsonArray stopsJson(uint routeId) const;

public slots:
    bool prepareForSave() override;
    void onTitleChanged(const QString &title) override;
    void onRouteChanged(const QVariantMap &response, uint routeId) override;
    void onError(const QString &error) override;
    void onRouteCalculationStarted(uint routeId) override;

protected:
    void calculateRoutes() override;

private:
    void drawPolylines(uint routeId, const QStringList &polylines, bool removeCalculatedRoute);
};
