// Three costs of the maps core, each against the JSON work it cannot avoid:
// reading a 25-leg Routes API reply with 20,000 polyline points through
// GoogleRouteHandler against QJsonDocument::fromJson of the same bytes,
// calc() over 5,000 markers up to the last statement against writing the same
// marker objects with QJsonDocument::toJson, and a truck map reply of 5,000
// trucks from its bytes to the last marker statement against
// QJsonDocument::fromJson of the same bytes. Prints the ratios after the run.
#include "benchapplication.h"
#include "polylinetext.h"
#include "ratioreporter.h"

#include "core/network/httpresult.h"
#include "gui/models/maps/googleroutehandler.h"
#include "gui/models/maps/truckmaplistmodel.h"
#include "gui/models/maps/truckmapreplyparser.h"
#include "gui/models/maps/webmapmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

constexpr int kLegs = 25;
// Split evenly over the legs: 20000 / 25 = 800 points each. The division is integral, so a leg
// count that does not divide this total would leave the reply with fewer points than main()
// prints.
constexpr int kPolylinePoints = 20000;
constexpr int kMarkers = 5000;

// Only the presence of the variable counts, so an empty value or "0" turns the short run on as
// well.
bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// Coordinates are whole numbers in units of 1e-5 degree and run on from leg to leg, so each
// polyline begins one step after the last point of the leg before it.
QByteArray routesReply()
{
    QJsonArray legs;
    qint64 lat = 3277670, lng = -9679700;
    for (int leg = 0; leg < kLegs; ++leg) {
        QString polyline;
        // Reset for each leg because every polyline is encoded on its own: its first pair is the
        // absolute position, the later ones are differences. The first leg starts with 3277677 and
        // -9679711, then appends 8 and -12.
        qint64 previousLat = 0, previousLng = 0;
        for (int point = 0; point < kPolylinePoints / kLegs; ++point) {
            // Steps of 7 to 19 north and 11 to 27 west keep neighbouring points apart. The whole
            // walk covers about 2.6 by 3.8 degrees, so the coordinates stay valid to the last leg.
            lat += 7 + point % 13;
            lng -= 11 + point % 17;
            appendPolylineValue(polyline, lat - previousLat);
            appendPolylineValue(polyline, lng - previousLng);
            previousLat = lat;
            previousLng = lng;
        }
        // Taken after the point loop, so the end location equals the last point of the polyline,
        // turned back into degrees: 3288049 becomes 32.88049 for the first leg.
        const QJsonObject end{{"latLng", QJsonObject{{"latitude", lat / 1e5}, {"longitude", lng / 1e5}}}};
        legs.append(QJsonObject{{"distanceMeters", 40000 + leg * 17},
                                {"duration", "2400s"},
                                {"startLocation", QJsonObject{{"latLng", QJsonObject{{"latitude", 32.7767},
                                                                                      {"longitude", -96.797}}}}},
                                {"endLocation", end},
                                {"polyline", QJsonObject{{"encodedPolyline", polyline}}}});
    }
    const QJsonObject route{{"legs", legs}, {"distanceMeters", 1000000}, {"duration", "60000s"}};
    return QJsonDocument(QJsonObject{{"routes", QJsonArray{route}}}).toJson(QJsonDocument::Compact);
}

// Built on the first call and kept, so both routes benchmarks and the size printed by main() refer
// to the same bytes.
const QByteArray &reply()
{
    static const QByteArray bytes = routesReply();
    return bytes;
}

// The document is also destroyed within the round, so the baseline includes freeing the parsed
// tree.
void parseJson(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(document);
    }
}

void handleRoutes(benchmark::State &state)
{
    // The route object is extracted before the loop, so the rounds time the handler's walk over
    // ready JSON values and not the parsing.
    const QJsonObject route = QJsonDocument::fromJson(reply()).object().value("routes").toArray().first().toObject();
    const QList<bool> endWaypoints(kLegs, true);
    for (auto _ : state) {
        // A new handler for each round, so the size check below counts the polylines of one
        // response only.
        GoogleRouteHandler handler;
        handler.handleRoutesResponse(route, endWaypoints);
        benchmark::DoNotOptimize(handler.distance);
        if (handler.polylines.size() != kLegs)
            state.SkipWithError("legs missing");
    }
}

// A map whose page is ready and whose routes are never calculated.
class MarkerMap : public WebMapModel
{
public:
    // The base class is fully constructed here, so connections made in its constructor already
    // receive the signal. No web page has to load before calc() can be timed.
    MarkerMap() { emit initialized(); }

protected:
    // Left empty so that the timed calc() is not mixed with route work.
    void calculateRoutes() override {}
};

// The quotes and the apostrophe make the writers escape every name. The zero padding keeps the
// names equally long: 42 gives Truck 00042 "Unit" O'Brien.
QString markerName(int i)
{
    return QStringLiteral("Truck %1 \"Unit\" O'Brien").arg(i, 5, 10, QLatin1Char('0'));
}

// The line breaks have to be escaped too, both in JSON and in a script string.
QString markerInfo(int i)
{
    return QStringLiteral("Driver %1\r\nLast seen: Dallas, TX\r\nSpeed 55 mph").arg(i);
}

// Latitudes run from 25.00 to 44.99 and longitudes from -120 to -75.015. A pair repeats only after
// 6000 indexes, the common multiple of 2000 and 3000, so 5000 markers have distinct places. Index
// 4500 gives 30.0 and -97.5.
QGeoCoordinate markerCoordinate(int i)
{
    return QGeoCoordinate(25.0 + (i % 2000) * 0.01, -120.0 + (i % 3000) * 0.015);
}

void drawMarkers(benchmark::State &state)
{
    MarkerMap map;
    // Markers are added once, outside the timed loop; each round then runs calc() over the same
    // set.
    for (int i = 0; i < kMarkers; ++i)
        map.addMarker(markerName(i), markerInfo(i), markerCoordinate(i));
    qsizetype characters = 0;
    // Sender and context live in the same thread, so the lambda runs inside each emission and its
    // small cost is part of the round. The scripts are only measured for length, never executed.
    QObject::connect(&map, &WebMapModel::runJavaScript, &map,
                     [&characters](const QString &script) { characters += script.size(); });
    for (auto _ : state) {
        map.calc();
        benchmark::DoNotOptimize(characters);
    }
}

// The array is filled before the loop from the same three helpers that feed drawMarkers(), so only
// the serialisation is timed and both sides carry equal texts and coordinates.
void writeMarkerJson(benchmark::State &state)
{
    QJsonArray markers;
    for (int i = 0; i < kMarkers; ++i) {
        const QGeoCoordinate coordinate = markerCoordinate(i);
        markers.append(QJsonObject{{"name", markerName(i)}, {"info", markerInfo(i)},
                                   {"lat", coordinate.latitude()}, {"lng", coordinate.longitude()}});
    }
    for (auto _ : state) {
        QByteArray json = QJsonDocument(markers).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(json);
    }
}

// A truck-map reply of 5,000 trucks with every line of their marker texts.
QByteArray truckReply()
{
    QJsonArray trucks;
    for (int i = 0; i < kMarkers; ++i) {
        const QGeoCoordinate coordinate = markerCoordinate(i);
        // Ids start at 1 and, like the unit numbers, are unique, which fits the one row per truck
        // expected by showTruckReply(). Even indexes have an empty provider, so both cases are
        // read.
        trucks.append(QJsonObject{{"truckId", i + 1}, {"unitNumber", QStringLiteral("T%1").arg(i)},
                                  {"address", "Dallas, TX"}, {"driverName", QStringLiteral("Driver %1").arg(i)},
                                  {"coDriverName", "Bo Lin"}, {"trailerUnitNumber", QStringLiteral("TR%1").arg(i)},
                                  {"trailerType", "V"}, {"provider", i % 2 ? "Rovilo" : ""},
                                  {"lastDateUpdated", "2026-12-20T07:05:09Z"},
                                  {"latitude", coordinate.latitude()}, {"longitude", coordinate.longitude()}});
    }
    return QJsonDocument(trucks).toJson(QJsonDocument::Compact);
}

void parseTruckReply(benchmark::State &state)
{
    // Built separately from the copy in showTruckReply(), yet equal to it, since the content
    // depends on the index alone.
    const QByteArray bytes = truckReply();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
}

// From the reply's bytes to the map's last marker statement: the reading (the
// result's parse, as on the worker thread), the rows, the markers and the page
// statements that draw them.
void showTruckReply(benchmark::State &state)
{
    const QByteArray bytes = truckReply();
    // The list model outlives the rounds while the map does not: the first round fills an empty
    // model, the later ones bring the same trucks to a model that already holds them.
    TruckMapListModel trucks;
    qsizetype statements = 0;
    bool fromBytes = true;
    for (auto _ : state) {
        // A new map for each round, so calc() never draws markers left from an earlier one.
        // Creating and destroying it counts towards the time.
        MarkerMap map;
        const QMetaObject::Connection added = QObject::connect(
            &trucks, &TruckMapListModel::addTruck, &map,
            [&map](const QString &truck, const QString &info, const QGeoCoordinate &coord) {
                map.addMarker(truck, info, coord);
            });
        QObject::connect(&map, &WebMapModel::runJavaScript, &map, [&statements](const QString &) { ++statements; });
        HttpResult result(new TruckMapReplyParser, nullptr);
        // The order matters: parse() needs the body, and setReply() needs the parsed result.
        result.setJsonBody(bytes);
        result.parse();
        // Once one round has read the reply another way the flag stays false. The cast holds
        // because the parser was created as this type for this very result.
        fromBytes = fromBytes && static_cast<const TruckMapReplyParser *>(result.parser)->fromBytes();
        trucks.setReply(result);
        // Comes after setReply(), whose addTruck signals put the markers on the map through the
        // connection above.
        map.calc();
        QObject::disconnect(added);
        benchmark::DoNotOptimize(statements);
    }
    // Checked after the loop, so the tests add nothing to the timing.
    if (trucks.rowCount() != kMarkers || statements < kMarkers)
        state.SkipWithError("trucks or statements missing");
    if (!fromBytes)
        state.SkipWithError("the reply was read through its document");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    // A fixed count replaces the library's own search for a suitable number of iterations.
    const int iterations = smoke() ? 1 : 50;
    benchmark::RegisterBenchmark("routes reply fromJson", parseJson)->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark("routes reply handleRoutesResponse", handleRoutes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("markers toJson", writeMarkerJson)->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark("markers calc", drawMarkers)->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark("truck reply fromJson", parseTruckReply)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("truck reply to markers", showTruckReply)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The names are lookup keys and must match the registered strings exactly. The means are in
    // seconds, hence the factor 1e3 for milliseconds.
    const auto mean = [&reporter](const char *name) { return reporter.mean(name); };
    const double parse = mean("routes reply fromJson");
    const double handle = mean("routes reply handleRoutesResponse");
    const double write = mean("markers toJson");
    const double draw = mean("markers calc");
    std::printf("\n%d legs, %d polyline points (%lld bytes); %d markers\n", kLegs, kPolylinePoints,
                static_cast<long long>(reply().size()), kMarkers);
    if (parse > 0)
        std::printf("handleRoutesResponse / fromJson: %.2f (at most 1.50; %.3f ms against %.3f ms)\n", handle / parse,
                    handle * 1e3, parse * 1e3);
    if (write > 0)
        std::printf("calc() with markers / toJson: %.2f (at most 2.00; %.3f ms against %.3f ms)\n", draw / write,
                    draw * 1e3, write * 1e3);
    const double truckParse = mean("truck reply fromJson");
    const double truckShow = mean("truck reply to markers");
    if (truckParse > 0)
        std::printf("truck reply to markers / fromJson: %.2f (at most 3.00; %.3f ms against %.3f ms)\n",
                    truckShow / truckParse, truckShow * 1e3, truckParse * 1e3);
    // The limits are only printed; the exit code is 0 whatever the ratios are.
    return 0;
}
