#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace standin {

// The stand-in's route between points, as the map services answer it: per leg
// the road miles of the one road-distance rule, an encoded polyline (precision
// 1e-5) through a few points on the straight line between its ends, and its ends.
class RouteGeometry
{
public:
    struct Point
    {
        double latitude = 0;
        double longitude = 0;
    };

    struct Leg
    {
        Point start;
        Point end;
        double miles = 0;
        QString polyline;
        QList<Point> points;   // what the polyline encodes, ends included
    };

    static constexpr int kInteriorPoints = 3;
    static constexpr double kMetresPerMile = 1609.344;

    // One leg per pair of consecutive points; none when a point lies outside the
    // globe's ranges.
    static std::optional<QList<Leg>> legs(const QList<Point> &points);
    // The encoded polyline format, each value rounded to 1e-5.
    static QString encodePolyline(const QList<Point> &points);
};

} // namespace standin
