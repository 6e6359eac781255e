// The dispatch list's route work on a 100-stop order whose editable route holds
// 2,000 waypoints: the map's result read back into the three phases' miles and the
// rows' miles to the next stop (onRoutesCalculated), then the phase routes a
// dispatch sends (routesJson), against QJsonDocument::fromJson of the
// prepare-dispatch reply that carries the same waypoints. Prints the ratio after
// the run.
#include "benchapplication.h"
#include "polylinetext.h"
#include "ratioreporter.h"

#include "../../tests/maps/testmapmodel.h"
#include "gui/models/dispatch/orderdispatchlistmodel.h"

#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kStops = 100;
constexpr int kWaypoints = 2000;
// Polyline points per leg between two consecutive waypoints.
constexpr int kLegPoints = 12;

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// The waypoint index of each stop: the first and the last waypoint are stops,
// the via points spread evenly between them.
int stopWaypoint(int stop)
{
    return int(std::lround(double(stop) * (kWaypoints - 1) / (kStops - 1)));
}

struct Waypoint
{
    double latitude = 0;
    double longitude = 0;
    int stop = -1;   // the stop it stands for, or -1 for a via point
    QString polyline;   // of the leg that ends here
    double miles = 0;
};

QList<Waypoint> makeWaypoints()
{
    QList<Waypoint> points;
    points.reserve(kWaypoints);
    int nextStop = 0;
    qint64 lat = 3277670, lng = -9679700;
    for (int i = 0; i < kWaypoints; ++i) {
        Waypoint point;
        if (i > 0) {
            qint64 previousLat = lat, previousLng = lng;
            for (int k = 0; k < kLegPoints; ++k) {
                lat += 9 + (i + k) % 13;
                lng -= 13 + (i * 3 + k) % 17;
                appendPolylineValue(point.polyline, lat - previousLat);
                appendPolylineValue(point.polyline, lng - previousLng);
                previousLat = lat;
                previousLng = lng;
            }
            point.miles = 1.25 + (i % 7) * 0.5;
        }
        point.latitude = lat / 1e5;
        point.longitude = lng / 1e5;
        if (nextStop < kStops && stopWaypoint(nextStop) == i)
            point.stop = nextStop++;
        points.append(point);
    }
    return points;
}

const QList<Waypoint> &waypoints()
{
    static const QList<Waypoint> points = makeWaypoints();
    return points;
}

QString stopName(int stop)
{
    return QStringLiteral("Warehouse %1 \"Dock\" O'Hare").arg(stop + 1);
}

QJsonObject stopAddress(int stop)
{
    return QJsonObject{{"address", QStringLiteral("%1 Commerce St").arg(100 + stop)},
                       {"city", "Dallas"},
                       {"state", "TX"},
                       {"zip", QStringLiteral("75%1").arg(200 + stop)},
                       {"country", "US"}};
}

// The prepare-dispatch reply of the order: its assets, its stops (a pickup, then
// deliveries and pickups by turns, a delivery last) and its editable route.
QByteArray prepareDispatchReply()
{
    QJsonArray stops;
    QJsonArray editable;
    for (const Waypoint &point : waypoints()) {
        QJsonObject waypoint{{"latitude", point.latitude},
                             {"longitude", point.longitude},
                             {"waypoint", point.stop >= 0},
                             {"polyline", point.polyline},
                             {"distance", point.miles},
                             {"tollDistance", 0.0},
                             {"tollCost", 0.0}};
        if (point.stop >= 0) {
            const QJsonObject address = stopAddress(point.stop);
            for (auto it = address.begin(); it != address.end(); ++it)
                waypoint.insert(it.key(), it.value());
            waypoint.insert("orderStopId", point.stop + 1);
            waypoint.insert("name", stopName(point.stop));
            QJsonObject stop = address;
            stop.insert("stopId", point.stop + 1);
            stop.insert("name", stopName(point.stop));
            stop.insert("type", point.stop == kStops - 1 || point.stop % 2 ? "Delivery" : "Pickup");
            stop.insert("status", "Available");
            stop.insert("latitude", point.latitude);
            stop.insert("longitude", point.longitude);
            stop.insert("locationId", 500 + point.stop);
            stop.insert("dateFrom", "2026-12-21T08:00:00Z");
            stop.insert("dateTo", "2026-12-21T10:00:00Z");
            stops.append(stop);
        }
        editable.append(waypoint);
    }
    const QJsonObject reply{{"orderId", 77},         {"status", "Assigned"},  {"powerOnly", false},
                            {"generalOrderId", 0},   {"driverId", 0},         {"coDriverId", 0},
                            {"truckId", 0},          {"carrierId", 0},        {"driver", "Ana Ruiz"},
                            {"truck", "T-104"},      {"trailer", "TR-88"},    {"carrier", ""},
                            {"mpG", 6.5},            {"stops", stops},        {"lockedWaypoints", QJsonArray()},
                            {"editableWaypoints", editable}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

const QByteArray &reply()
{
    static const QByteArray bytes = prepareDispatchReply();
    return bytes;
}

// The map's result for the editable route: the same waypoints, stops without
// altitude and via points with altitude 0, with each leg's polyline and miles.
RouteRecord mapResult()
{
    RouteRecord record;
    for (const Waypoint &point : waypoints()) {
        QGeoLocation location;
        location.setCoordinate(QGeoCoordinate(point.latitude, point.longitude,
                                              point.stop >= 0 ? std::numeric_limits<double>::quiet_NaN() : 0.0));
        record.coordinates.append(location);
        if (!point.polyline.isEmpty()) {
            record.polylines.append(point.polyline);
            record.legDistances.append(point.miles + 0.25);
            record.distance += point.miles + 0.25;
        }
    }
    return record;
}

} // namespace

// Feeds the reply to the list's own load steps and runs its route steps.
class DispatchRoutesBench
{
public:
    static void load(OrderDispatchListModel &model, const QByteArray &bytes)
    {
        model.loadStep(0);   // no order id: an empty list at once
        model.m_dispatchReply = QJsonDocument::fromJson(bytes).object().toVariantMap();
        model.loadStep(2);   // routes, stops, start and end points, the publish
    }
    static void calculate(OrderDispatchListModel &model) { model.onRoutesCalculated(); }
    static QVariantList routes(OrderDispatchListModel &model) { return model.routesJson(); }
};

namespace {

void parseReply(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(document);
    }
}

void calculateAndWriteRoutes(benchmark::State &state)
{
    TestMapModel map;
    const RouteRecord result = mapResult();
    map.setRecord(OrderDispatchListModel::Editable, result);
    OrderDispatchListModel model;
    DispatchRoutesBench::load(model, reply());
    model.setWebMap(&map);
    if (model.rowCount() != kStops)
        state.SkipWithError("stops missing");
    qsizetype legs = 0;
    for (auto _ : state) {
        DispatchRoutesBench::calculate(model);
        const QVariantList routes = DispatchRoutesBench::routes(model);
        legs = 0;
        for (const QVariant &route : routes)
            legs += route.toMap().value(QStringLiteral("legs")).toList().size();
        benchmark::DoNotOptimize(legs);
    }
    // The miles are the map's (each of its legs a quarter mile longer than the reply's).
    const double miles = model.emptyDistance() + model.loadedDistance();
    if (legs != kWaypoints - 1 || !(model.loadedDistance() > 0) || std::abs(miles - result.distance) > 1e-6)
        state.SkipWithError("legs or the map's miles missing");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int iterations = smoke() ? 1 : 50;
    benchmark::RegisterBenchmark("prepare-dispatch reply fromJson", parseReply)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("onRoutesCalculated then routesJson", calculateAndWriteRoutes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double parse = reporter.mean("prepare-dispatch reply fromJson");
    const double routes = reporter.mean("onRoutesCalculated then routesJson");
    std::printf("\n%d stops, %d editable waypoints (%lld bytes of reply)\n", kStops, kWaypoints,
                static_cast<long long>(reply().size()));
    if (parse > 0)
        std::printf("onRoutesCalculated + routesJson / fromJson: %.2f (at most 1.00; %.3f ms against %.3f ms)\n",
                    routes / parse, routes * 1e3, parse * 1e3);
    return 0;
}
