/*
 * Turns Google's two JSON route layouts into the coordinates and legs that `RouteHandler`
 * collects. Both readers walk "legs" in order, take the starting point from the first leg alone
 * and pass each leg's end, stop flag, polyline and miles to `addLeg`. Neither clears `coordinates`
 * first, so a handler should read just one route.
 */
#include "gui/models/maps/googleroutehandler.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// A missing or non-object value gives an empty object, so nested lookups can be chained without
// checks.
QJsonObject object(const QJsonObject &parent, QLatin1StringView key)
{
    return parent.value(key).toObject();
}

} // namespace

void GoogleRouteHandler::handleResponse(const QJsonObject &route)
{
    const QJsonArray legs = route.value("legs"_L1).toArray();
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const QJsonObject leg = legs.at(i).toObject();
        const QJsonObject start = object(leg, "start_location"_L1);
        const QJsonObject end = object(leg, "end_location"_L1);
        if (i == 0)
            coordinates.append(QGeoCoordinate(number(start.value("lat"_L1)), number(start.value("lng"_L1))));
        const QJsonValue endWaypoint = leg.value("end_waypoint"_L1);
        // Anything but a JSON boolean, such as null or a missing key, counts as ending at a stop.
        const bool endsAtStop = endWaypoint.isBool() ? endWaypoint.toBool() : true;
        addLeg(QGeoCoordinate(number(end.value("lat"_L1)), number(end.value("lng"_L1))), endsAtStop,
               object(leg, "polyline"_L1).value("points"_L1).toString(),
               metresToMiles(number(object(leg, "distance"_L1).value("value"_L1))));
    }
}

void GoogleRouteHandler::handleRoutesResponse(const QJsonObject &route, const QList<bool> &endWaypoints)
{
    const QJsonArray legs = route.value("legs"_L1).toArray();
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const QJsonObject leg = legs.at(i).toObject();
        const QJsonObject start = object(object(leg, "startLocation"_L1), "latLng"_L1);
        const QJsonObject end = object(object(leg, "endLocation"_L1), "latLng"_L1);
        if (i == 0)
            coordinates.append(QGeoCoordinate(number(start.value("latitude"_L1)), number(start.value("longitude"_L1))));
        // The size test must come first, as it guards `at(i)`. With flags {false} and two legs,
        // leg 0 does not end at a stop and leg 1 does.
        const bool endsAtStop = i >= endWaypoints.size() || endWaypoints.at(i);
        addLeg(QGeoCoordinate(number(end.value("latitude"_L1)), number(end.value("longitude"_L1))), endsAtStop,
               object(leg, "polyline"_L1).value("encodedPolyline"_L1).toString(),
               metresToMiles(number(leg.value("distanceMeters"_L1))));
    }
}
