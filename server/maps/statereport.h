#pragma once

#include "server/maps/routegeometry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace standin {

// The Trimble services' reports on a route between points, as the stand-in
// answers them: the mileage report (one line per stop, "LMiles" the miles of the
// leg ending there) and the state report, whose miles per state come from a
// coarse table of state centres (each stretch of a leg counts for the nearest),
// with a "US" subtotal and a "TOTAL" line holding the toll miles ("Toll") and
// toll cost ("Tolls"). Miles are those of the one road-distance rule.
class StateReport
{
public:
    // Samples taken along each leg to share its miles out among the states.
    static constexpr int kSamplesPerLeg = 40;

    // {"MileageReportLines": [...]}; empty when a point is off the globe.
    static QJsonObject mileageReport(const QList<RouteGeometry::Leg> &legs);
    // {"StateReportLines": [...]}; toll roads avoided (TollRoads 1) cost nothing.
    static QJsonObject stateReport(const QList<RouteGeometry::Leg> &legs, bool avoidTolls);
    // The miles of a leg between two places by state, along the straight line
    // between them: each stretch counts for the nearest of the two places (in their
    // own states) and the state centres, so a leg's ends stay in their places' states.
    static QMap<QString, double> milesByState(const RouteGeometry::Point &start, const QString &startState,
                                              const RouteGeometry::Point &end, const QString &endState, double miles);
};

} // namespace standin
