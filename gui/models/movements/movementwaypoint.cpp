/*
 * Turns the loosely typed rows of a reply into route points. listFrom hands each map of a list to
 * fromMap and keeps the points whose coordinate is valid. Bad leg figures and flags fall back to 0
 * and false, while a bad axis costs the whole point its place in the list.
 */
#include "gui/models/movements/movementwaypoint.h"

#include <cmath>

namespace {

// A finite number, else 0 (text, null and missing keys included).
double legFigure(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    const int type = value.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
                         || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float;
    return numeric && ok && std::isfinite(number) ? number : 0.0;
}

// Unlike legFigure this also takes numeric text, so "41.5" reads as 41.5. Failure gives NaN
// instead of 0, because 0 is a real latitude and longitude and would pass as a valid position.
double axisOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isValid() && !value.isNull() && ok && std::isfinite(number) ? number : qQNaN();
}

// Only a real true counts: a flag sent as text reads false.
bool flagOf(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

MovementWaypoint MovementWaypoint::fromMap(const QVariantMap &map)
{
    MovementWaypoint point;
    point.id = map.value(QStringLiteral("id"));
    QGeoCoordinate coordinate(axisOf(map.value(QStringLiteral("latitude"))),
                              axisOf(map.value(QStringLiteral("longitude"))));
    point.polyline = map.value(QStringLiteral("polyline")).toString();
    point.distance = legFigure(map.value(QStringLiteral("distance")));
    point.tollDistance = legFigure(map.value(QStringLiteral("tollDistance")));
    point.tollCost = legFigure(map.value(QStringLiteral("tollCost")));
    point.waypoint = flagOf(map.value(QStringLiteral("waypoint")));
    point.locked = flagOf(map.value(QStringLiteral("locked")));
    // A reply's row lists every key of the list; an absent one reads as an invalid value.
    point.hasTollDistance = map.value(QStringLiteral("tollDistance")).isValid();
    // Presence is judged apart from the figure: a key that holds text sets the flag although
    // legFigure reads its cost as 0.
    point.hasTollCost = map.value(QStringLiteral("tollCost")).isValid();
    if (!point.waypoint)
        coordinate.setAltitude(0);
    point.location.setCoordinate(coordinate);
    return point;
}

QList<MovementWaypoint> MovementWaypoint::listFrom(const QVariant &list)
{
    QList<MovementWaypoint> points;
    if (list.typeId() != QMetaType::QVariantList)
        return points;
    for (const QVariant &entry : list.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const MovementWaypoint point = fromMap(entry.toMap());
        if (point.isValid())
            points.append(point);
    }
    return points;
}

MovementWaypoint MovementWaypoint::zeroed() const
{
    // Id, position and flags are kept, so the toll flags still tell which keys the row had.
    MovementWaypoint point = *this;
    point.distance = point.tollDistance = point.tollCost = 0;
    point.polyline.clear();
    return point;
}

bool MovementWaypoint::isNear(const QGeoCoordinate &other) const
{
    const QGeoCoordinate own = location.coordinate();
    // distanceTo gives 0 when a coordinate is invalid, which would count as near without the two
    // checks before it.
    return own.isValid() && other.isValid() && own.distanceTo(other) < 1.0;
}
