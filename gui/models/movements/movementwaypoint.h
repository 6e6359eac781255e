#pragma once

#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One point of a movement's stored route with the leg that ends there: a stop or
// a via point (which carries an altitude of 0), its leg's miles, tolls and polyline.
struct MovementWaypoint
{
    QVariant id;
    QGeoLocation location;
    QString polyline;
    double distance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    bool waypoint = false;
    bool locked = false;
    bool hasTollDistance = false;
    bool hasTollCost = false;

    // Read from one waypoint object; a missing or null axis gives an invalid coordinate.
    static MovementWaypoint fromMap(const QVariantMap &map);
    // The points of a list of waypoint objects that have a valid coordinate.
    static QList<MovementWaypoint> listFrom(const QVariant &list);
    // The same point as the start of a route: no leg ends there.
    MovementWaypoint zeroed() const;
    bool isValid() const { return location.coordinate().isValid(); }
    // Both coordinates valid and less than a metre apart.
    bool isNear(const QGeoCoordinate &other) const;
};
