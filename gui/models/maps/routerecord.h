#pragma once

#include <QGeoLocation>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One route of a map: its locations in driving order (a coordinate without an
// altitude is a stop the user entered, one with an altitude a via point that a
// calculation or a drag inserted) and everything calculated or stored for it.
struct RouteRecord
{
    double distance = 0;             // miles
    double tollDistance = 0;         // toll miles
    double tollCost = 0;             // money
    bool saveEnabled = true;         // its miles may be saved
    bool locked = false;             // drawn from its stored polylines, never recalculated
    bool storedPolylinesValid = false;  // one non-empty stored polyline per leg
    int order = -1;                  // place among the page's routes; negative: the route id
    QVariant startWaypointId;        // server id of the first waypoint, sent back on save
    QList<double> pointsDistance;    // miles from each stop to the next one
    QList<QGeoLocation> coordinates;
    QList<double> legDistances;      // miles per polyline
    QStringList polylines;           // encoded polyline per leg
    QVariantList legs;               // one map per leg
};
