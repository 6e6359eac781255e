#pragma once

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The result of parsing one routing reply of a map provider: the numbers,
// points and polylines a map model copies into its route. Made on the stack for
// one reply, filled by one call of a parse operation and read directly. A leg
// that ends at a via point ends at a coordinate with altitude 0, one that ends
// at a stop at a coordinate without altitude. Distances are miles. Parsing never
// fails: missing or mistyped values read as 0, false, an empty text or nothing.
class RouteHandler
{
public:
    virtual ~RouteHandler() = default;
    virtual void handleResponse(const QJsonObject &route) = 0;

    double distance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    QList<QGeoCoordinate> coordinates;   // the start, then the end of every leg
    QStringList polylines;               // one encoded polyline per leg
    QList<double> legDistances;          // miles per leg
    QList<double> pointsDistance;        // miles from each stop to the next

    static constexpr double kMilesPerKilometre = 0.62137119224;

protected:
    // A finite number, else 0.
    static double number(const QJsonValue &value);
    static double metresToMiles(double metres) { return metres / 1000 * kMilesPerKilometre; }
    // Adds one leg: its end point (a via point with altitude 0), polyline and miles;
    // a leg that ends at a stop closes a points-distance entry.
    void addLeg(const QGeoCoordinate &end, bool endsAtStop, const QString &polyline, double miles);

private:
    double m_sinceStop = 0;
};
