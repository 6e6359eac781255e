/*
 * Turns the page's route object into miles, points, polylines and toll totals. The leg miles are
 * read first, because the stop distances and the total are summed from them. The lists are
 * appended to and never cleared, so a handler is good for one reply.
 */
#include "gui/models/maps/trimbleroutehandler.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// "LMiles" of a mileage report line: a text holding a number, else 0.
double reportMiles(const QJsonValue &value)
{
    bool ok = false;
    // A text that is no number leaves ok false and gives 0, as does a value that is not finite.
    const double miles = value.isString() ? value.toString().trimmed().toDouble(&ok) : value.toDouble();
    if (value.isString() && !ok)
        return 0;
    return std::isfinite(miles) ? miles : 0;
}

} // namespace

void TrimbleRouteHandler::handleResponse(const QJsonObject &route)
{
    for (const QJsonValue &miles : route.value("_routePolylineDistances"_L1).toArray())
        legDistances.append(number(miles));
    if (legDistances.isEmpty()) {
        const QJsonArray lines = route.value("MileageReportLines"_L1).toArray();
        for (qsizetype i = 1; i < lines.size(); ++i)
            legDistances.append(reportMiles(lines.at(i).toObject().value("LMiles"_L1)));
    }

    const QJsonArray stops = route.value("_stopPoints"_L1).toArray();
    double sinceStop = 0;
    for (qsizetype k = 0; k < legDistances.size(); ++k) {
        sinceStop += legDistances.at(k);
        // Leg k ends at point k + 1. With the points stop, via, stop and legs of 10 and 5 miles, k
        // = 0 only adds to sinceStop and k = 1 records 15. A leg without a matching point counts
        // as ending at a stop, so its miles still reach the total.
        const bool endsAtStop = stops.isEmpty() || k + 1 >= stops.size()
                                || stops.at(k + 1).toObject().value("waypoint"_L1).toBool();
        if (endsAtStop) {
            pointsDistance.append(sinceStop);
            distance += sinceStop;
            sinceStop = 0;
        }
    }

    for (const QJsonValue &value : stops) {
        const QJsonObject point = value.toObject();
        QGeoCoordinate coordinate(number(point.value("lat"_L1)), number(point.value("lon"_L1)));
        // A missing "waypoint" reads as false, which makes the point a via point.
        if (!point.value("waypoint"_L1).toBool())
            coordinate.setAltitude(0);
        coordinates.append(coordinate);
    }

    for (const QJsonValue &polyline : route.value("_routePolylines"_L1).toArray())
        polylines.append(polyline.toString());

    for (const QJsonValue &value : route.value("_legMetrics"_L1).toArray()) {
        const QJsonObject leg = value.toObject();
        legMetrics.append(leg.toVariantMap());
        tollCost += number(leg.value("tollCost"_L1));
        tollDistance += number(leg.value("tollDistance"_L1));
    }
}
