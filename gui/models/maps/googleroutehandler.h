#pragma once

#include "gui/models/maps/routehandler.h"

#include <QList>

// Reads a route of Google's routing services: a route of the Routes API
// (handleRoutesResponse, what the Google map model receives) or of the older
// directions form (handleResponse). Leg lengths arrive in metres.
class GoogleRouteHandler : public RouteHandler
{
public:
    // Directions form: "legs" with "distance"."value", "start_location" and
    // "end_location" ("lat", "lng"), "polyline"."points" and the leg's own
    // "end_waypoint" (true when absent).
    void handleResponse(const QJsonObject &route) override;
    // Routes API form: "legs" with "distanceMeters", "startLocation"/"endLocation"
    // ."latLng" ("latitude", "longitude") and "polyline"."encodedPolyline";
    // endWaypoints[i] tells whether leg i ends at a stop (legs past its end do).
    void handleRoutesResponse(const QJsonObject &route, const QList<bool> &endWaypoints);
};
