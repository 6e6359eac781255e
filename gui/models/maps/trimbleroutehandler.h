#pragma once

#include "gui/models/maps/routehandler.h"

#include <QVariantList>

// Reads the route the Trimble map page hands over after its own calculation:
// leg miles from "_routePolylineDistances" (else from the mileage report's
// "LMiles" after the origin line), the points from "_stopPoints" ("waypoint"
// false: a via point), polylines from "_routePolylines" and the per-leg state
// report from "_legMetrics". Miles arrive as miles. Legs after the last stop
// count in legDistances only.
class TrimbleRouteHandler : public RouteHandler
{
public:
    void handleResponse(const QJsonObject &route) override;

    QVariantList legMetrics;   // per leg: "milesPerState", "tollDistance", "tollCost"
};
