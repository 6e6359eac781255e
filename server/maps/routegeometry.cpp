#include "server/maps/routegeometry.h"

#include "server/maps/roaddistance.h"

#include <cmath>

namespace standin {

namespace {

void appendValue(QString &out, qint64 value)
{
    quint64 bits = value < 0 ? ~(quint64(value) << 1) : quint64(value) << 1;
    while (bits >= 0x20) {
        out.append(QChar(char16_t((0x20 | (bits & 0x1f)) + 63)));
        bits >>= 5;
    }
    out.append(QChar(char16_t(bits + 63)));
}

} // namespace

QString RouteGeometry::encodePolyline(const QList<Point> &points)
{
    QString out;
    qint64 previousLatitude = 0;
    qint64 previousLongitude = 0;
    for (const Point &point : points) {
        const qint64 latitude = std::llround(point.latitude * 1e5);
        const qint64 longitude = std::llround(point.longitude * 1e5);
        appendValue(out, latitude - previousLatitude);
        appendValue(out, longitude - previousLongitude);
        previousLatitude = latitude;
        previousLongitude = longitude;
    }
    return out;
}

std::optional<QList<RouteGeometry::Leg>> RouteGeometry::legs(const QList<Point> &points)
{
    QList<Leg> result;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const Point &from = points.at(i - 1);
        const Point &to = points.at(i);
        const std::optional<double> miles = RoadDistance::miles(from.latitude, from.longitude, to.latitude, to.longitude);
        if (!miles)
            return std::nullopt;
        QList<Point> line{from};
        for (int k = 1; k <= kInteriorPoints; ++k) {
            const double share = double(k) / (kInteriorPoints + 1);
            line.append({from.latitude + (to.latitude - from.latitude) * share,
                         from.longitude + (to.longitude - from.longitude) * share});
        }
        line.append(to);
        result.append({from, to, *miles, encodePolyline(line), line});
    }
    return result;
}

} // namespace standin
