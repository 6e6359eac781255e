/*
 * Adds up a route leg by leg: the miles of a leg enter the total at once, but the points distances
 * only when a stop is reached.
 */
#include "gui/models/maps/routehandler.h"

#include <cmath>

double RouteHandler::number(const QJsonValue &value)
{
    const double result = value.toDouble();
    return std::isfinite(result) ? result : 0;
}

void RouteHandler::addLeg(const QGeoCoordinate &end, bool endsAtStop, const QString &polyline, double miles)
{
    // Built from latitude and longitude alone, so an altitude in end cannot turn a stop into a via
    // point.
    QGeoCoordinate point(end.latitude(), end.longitude());
    if (!endsAtStop)
        point.setAltitude(0);
    coordinates.append(point);
    polylines.append(polyline);
    legDistances.append(miles);
    distance += miles;
    m_sinceStop += miles;
    // Legs of 10 miles to a via point and 5 to a stop give one entry of 15.
    if (endsAtStop) {
        pointsDistance.append(m_sinceStop);
        m_sinceStop = 0;
    }
}
