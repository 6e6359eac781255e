// The stand-in's map services over 127.0.0.1: computeRoutes outside "api/app/"
// (its header checks, waypoints by position and by address, the legs it answers)
// and "maps/distance" between two of the tenant's locations, both from one route
// geometry; the Trimble library's route, state-report and geocoding services.
#include "core/app/constants.h"
#include "core/security/protectedvalues.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// The key that storedKeyAccepted stores for the logistics company. The cases after it send this
// key by default, so they depend on that case having run first.
const QByteArray kKey = "services-key-1";

QJsonObject at(double latitude, double longitude)
{
    return {{"location", QJsonObject{{"latLng", QJsonObject{{"latitude", latitude}, {"longitude", longitude}}}}}};
}

// Compact bytes, ready to be posted as a request body.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Decodes the encoded polyline format (precision 1e-5) into latitude, longitude pairs.
QList<QPointF> decode(const QString &polyline)
{
    QList<QPointF> points;
    // Running totals of latitude and longitude in units of 1e-5 degrees. The format stores the
    // first point in full and each later one as a difference from the point before, so these must
    // not be reset between points.
    qint64 values[2] = {0, 0};
    int which = 0;
    qint64 result = 0;
    int shift = 0;
    for (const QChar c : polyline) {
        // Each character carries six bits, shifted up by 63 to be printable: "?" is 0 and "_" is
        // 32.
        const int chunk = c.unicode() - 63;
        // The low five bits are data, least significant group first. For "_p~iF" the groups are 0,
        // 17, 31, 10 and 7, which add up to 544 + 31744 + 327680 + 7340032 = 7700000.
        result |= qint64(chunk & 0x1f) << shift;
        shift += 5;
        // Bit 0x20 says that more groups of the same number follow.
        if (chunk >= 0x20)
            continue;
        // The lowest bit is the sign. 7700000 is even and halves to 3850000, which is 38.5
        // degrees; an odd value such as 1 becomes ~0 = -1, a step of -0.00001 degrees.
        values[which] += (result & 1) ? ~(result >> 1) : (result >> 1);
        result = 0;
        shift = 0;
        which = 1 - which;
        // Numbers alternate between latitude and longitude, so a point is complete only when the
        // index is back at 0. A latitude without its longitude adds no point.
        if (which == 0)
            points.append(QPointF(values[0] / 1e5, values[1] / 1e5));
    }
    return points;
}

} // namespace

// All cases share one server, which starts with this object and keeps its state from case to case.
// Qt Test runs the slots in the order of declaration, and the order matters here: demoMapSettings
// reads the demo keys before storedKeyAccepted replaces one of them, and the route cases after
// that use the replacement.
class MapServicesTest : public QObject
{
    Q_OBJECT

    StandInServer server;

    // The leading slash makes the path absolute on the server; paths without one, such as
    // "maps/distance", are taken below "api/app/".
    StandInServer::Reply computeRoutes(const QByteArray &body, const QList<StandInServer::Header> &headers) const
    {
        return server.call("POST", QStringLiteral("/directions/v2:computeRoutes"), body, headers);
    }

    // The complete set of headers that computeRoutes accepts. The refusal rows either pass another
    // key here or spell out a list that differs in one header.
    static QList<StandInServer::Header> routeHeaders(const QByteArray &key = kKey)
    {
        return {{"Content-Type", "application/json"}, {"X-Goog-Api-Key", key}, {"X-Goog-FieldMask", Constants::routeFieldMask}};
    }

    // These services take the key inside the body, not in a header, so it is added to the by-value
    // copy and the caller's object stays as it was. The content type is text/plain although the
    // body is JSON: a browser sends that type to another origin without a preflight request.
    StandInServer::Reply trimble(const QString &service, QJsonObject body, const QByteArray &key = kKey) const
    {
        body.insert("key", QString::fromLatin1(key));
        return server.call("POST", "/maps/trimble/" + service, json(body), {{"Content-Type", "text/plain"}});
    }

    // Builds stops as the "reports" service takes them, with latitude (x) and longitude (y) as
    // text of six decimals: 32.7767 becomes "32.776700". The "route" service takes plain numbers
    // under "lat" and "lon" instead.
    static QJsonArray stops(const QList<QPointF> &points)
    {
        QJsonArray list;
        for (const QPointF &point : points)
            list.append(QJsonObject{{"Coords", QJsonObject{{"Lat", QString::number(point.x(), 'f', 6)},
                                                          {"Lon", QString::number(point.y(), 'f', 6)}}}});
        return list;
    }

    // The lines of a state report by "StCntry".
    static QHash<QString, QJsonObject> stateLines(const QJsonObject &report)
    {
        // Keyed by code, so a second line with the same code would replace the first. Looking up a
        // code that the report lacks gives an empty object, whose miles read as 0.
        QHash<QString, QJsonObject> lines;
        for (const QJsonValue &line : report.value("StateReportLines").toArray())
            lines.insert(line.toObject().value("StCntry").toString(), line.toObject());
        return lines;
    }

    // Signs in anew on each call and returns the headers of a session in the freight company; a
    // case that makes several requests keeps the result.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(
            server.signIn(StandInServer::kAdministrator, server.demoPassword(), StandInServer::kFreightTenant));
    }

private slots:
    void initTestCase()
    {
        // A failure here ends the run before the first case, with the server's own reason in the
        // output.
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        // demoMapSettings calls decryptServerValue in the test's own process, so the path to the
        // server's secrets has to be in this process's environment before that case starts.
        qputenv("VELQUOR_SHARED_SECRETS", server.secretsPath().toUtf8());
    }

    // The demo companies: Google for freight, Trimble for logistics, each with a
    // key of its own, enciphered as the client reads it, that computeRoutes takes.
    void demoMapSettings_data()
    {
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QString>("provider");
        QTest::newRow("freight") << StandInServer::kFreightTenant << "google";
        QTest::newRow("logistics") << StandInServer::kLogisticsTenant << "trimble";
    }

    // Follows a key from the settings to its use: read the company's map provider in its own
    // session, decipher the password, then send the result as the key of a route request.
    void demoMapSettings()
    {
        QFETCH(QString, tenant);
        QFETCH(QString, provider);
        const auto session = StandInServer::sessionHeaders(server.signIn(StandInServer::kAdministrator,
                                                                         server.demoPassword(), tenant));
        // The answer is a list; an empty one would give an empty object here and fail the provider
        // comparison below.
        const QJsonObject maps = server.call("GET", "service-providers/maps", {}, session).json().array().first().toObject();
        QCOMPARE(maps.value("provider").toString(), provider);
        QCOMPARE(maps.value("routingType").toString(), QStringLiteral("Practical"));
        // The password travels as Base64 text around the enciphered bytes, so it is decoded before
        // it is deciphered.
        const QByteArray key = decryptServerValue(QByteArray::fromBase64(maps.value("password").toString().toLatin1()));
        // Also fails when deciphering gives nothing.
        QVERIFY(key.size() >= 16);
        // The settings must not show the key in plain text.
        QVERIFY(!maps.value("password").toString().contains(QString::fromLatin1(key)));
        // Both rows end here, so computeRoutes has to take the logistics company's key too,
        // although that company's provider is the other one.
        const QByteArray route = json({{"origin", at(32.7767, -96.797)}, {"destination", at(32.7555, -97.3308)}});
        QCOMPARE(computeRoutes(route, routeHeaders(key)).status, 200);
    }

    // A key stored for a company is taken from then on (the cases below use it).
    void storedKeyAccepted()
    {
        // The change is made while the server runs, and the request below must see it at once. The
        // new key has 14 characters, fewer than the 16 that demoMapSettings asks for, which is one
        // more reason for that case to come first.
        server.setTenantSettings({{"tenant", StandInServer::kLogisticsTenant},
                                  {"maps", QJsonObject{{"provider", "trimble"}, {"password", QString::fromLatin1(kKey)}}}});
        const QByteArray route = json({{"origin", at(32.7767, -96.797)}, {"destination", at(32.7555, -97.3308)}});
        QCOMPARE(computeRoutes(route, routeHeaders()).status, 200);
    }

    // Each row departs from an accepted request in one respect, so its status can be put down to
    // that alone: 403 for the key, 400 for a malformed request, 404 for an address that cannot be
    // found.
    void refusals_data()
    {
        QTest::addColumn<QList<StandInServer::Header>>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorStatus");

        const QByteArray route = json({{"origin", at(32.7767, -96.797)}, {"destination", at(32.7555, -97.3308)}});
        QTest::newRow("no key") << QList<StandInServer::Header>{{"Content-Type", "application/json"},
                                                                {"X-Goog-FieldMask", Constants::routeFieldMask}}
                                << route << 403 << "PERMISSION_DENIED";
        QTest::newRow("unknown key") << routeHeaders("nobody's key") << route << 403 << "PERMISSION_DENIED";
        // The header is present but has no value, which must count the same as a missing or
        // unknown key.
        QTest::newRow("empty key") << routeHeaders("") << route << 403 << "PERMISSION_DENIED";
        // The key and body are good here; asking for other fields than the client's mask is enough
        // for a refusal.
        QTest::newRow("other field mask")
            << QList<StandInServer::Header>{{"Content-Type", "application/json"}, {"X-Goog-Api-Key", kKey},
                                            {"X-Goog-FieldMask", "routes.legs"}}
            << route << 400 << "INVALID_ARGUMENT";
        QTest::newRow("not JSON content")
            << QList<StandInServer::Header>{{"Content-Type", "text/plain"}, {"X-Goog-Api-Key", kKey},
                                            {"X-Goog-FieldMask", Constants::routeFieldMask}}
            << route << 400 << "INVALID_ARGUMENT";
        // Valid JSON, but an array where an object is needed.
        QTest::newRow("body not an object") << routeHeaders() << QByteArray("[1,2]") << 400 << "INVALID_ARGUMENT";
        QTest::newRow("no destination") << routeHeaders() << json({{"origin", at(32.7767, -96.797)}}) << 400
                                        << "INVALID_ARGUMENT";
        // Latitude ends at 90 degrees, so 132 cannot be a place even though it is a proper number.
        QTest::newRow("position off the globe")
            << routeHeaders() << json({{"origin", at(132.0, -96.797)}, {"destination", at(32.7555, -97.3308)}}) << 400
            << "INVALID_ARGUMENT";
        // The request is well formed and only the lookup fails, hence 404 and not 400.
        QTest::newRow("unknown address")
            << routeHeaders() << json({{"origin", QJsonObject{{"address", "Nowhere Street 1, Atlantis"}}},
                                       {"destination", at(32.7555, -97.3308)}})
            << 404 << "NOT_FOUND";
    }

    void refusals()
    {
        QFETCH(QList<StandInServer::Header>, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, errorStatus);

        // The refusal is checked in two places: the HTTP status and the error object in the body,
        // which has to name the same failure.
        const StandInServer::Reply reply = computeRoutes(body, headers);
        QCOMPARE(reply.status, status);
        const QJsonObject error = reply.object().value("error").toObject();
        QCOMPARE(error.value("status").toString(), errorStatus);
        // The body repeats the HTTP status as a number, next to the status name.
        QCOMPARE(error.value("code").toInt(), status);
        QVERIFY(!error.value("message").toString().isEmpty());
    }

    // Legs between consecutive waypoints, positions or gazetteer addresses, with
    // polylines that start and end at the legs' ends.
    void routeLegs()
    {
        // Three waypoints in one request, the last given by address, so that both ways of naming a
        // place meet in a single route. They make two legs: origin to intermediate, and
        // intermediate to destination.
        const QJsonObject body{{"origin", at(32.7767, -96.797)},
                               {"intermediates", QJsonArray{at(32.9, -97.0)}},
                               {"destination", QJsonObject{{"address", "Dallas Union Station"}}}};
        const StandInServer::Reply reply = computeRoutes(json(body), routeHeaders());
        QCOMPARE(reply.status, 200);
        const QJsonArray routes = reply.object().value("routes").toArray();
        QCOMPARE(routes.size(), 1);
        const QJsonArray legs = routes.first().toObject().value("legs").toArray();
        QCOMPARE(legs.size(), 2);
        for (const QJsonValue &value : legs) {
            const QJsonObject leg = value.toObject();
            // Rules out empty or token legs; the waypoints lie many kilometres apart.
            QVERIFY(leg.value("distanceMeters").toDouble() > 1000);
            const QList<QPointF> line = decode(leg.value("polyline").toObject().value("encodedPolyline").toString());
            // Two points would be just the ends of the leg, so a third shows that there is
            // geometry between them.
            QVERIFY2(line.size() >= 3, "interior points");
            const QJsonObject start = leg.value("startLocation").toObject().value("latLng").toObject();
            const QJsonObject end = leg.value("endLocation").toObject().value("latLng").toObject();
            // A polyline keeps five decimals, so the leg's ends are rounded the same way before
            // they are compared. 32.7767 becomes 3277670 and then 32.7767 again; a sixth decimal
            // would be lost.
            QCOMPARE(line.first().x(), qRound(start.value("latitude").toDouble() * 1e5) / 1e5);
            QCOMPARE(line.last().y(), qRound(end.value("longitude").toDouble() * 1e5) / 1e5);
        }
        const QJsonObject firstStart = legs.first().toObject().value("startLocation").toObject().value("latLng").toObject();
        // The position comes back as it was sent, not moved to some nearby point of the route.
        QCOMPARE(firstStart.value("latitude").toDouble(), 32.7767);
        // The legs must join: where the first one ends, the second one starts.
        QCOMPARE(legs.at(1).toObject().value("startLocation"), legs.at(0).toObject().value("endLocation"));
        // The address is the gazetteer's place of that name.
        const QJsonObject lastEnd = legs.at(1).toObject().value("endLocation").toObject().value("latLng").toObject();
        QCOMPARE(lastEnd.value("latitude").toDouble(), 32.7757);
        QCOMPARE(lastEnd.value("longitude").toDouble(), -96.8083);
    }

    // A route from Dallas through Oklahoma City to Wichita: three legs of
    // geometry, the mileage report's stops and leg miles, and a state report
    // whose states add up to its total.
    void trimbleRoute()
    {
        // Numbers under "lat" and "lon", the form of the "route" service, unlike the text
        // coordinates that stops() writes.
        const QJsonArray points{QJsonObject{{"lat", 32.7767}, {"lon", -96.797}},
                                QJsonObject{{"lat", 35.4676}, {"lon", -97.5164}},
                                QJsonObject{{"lat", 37.6872}, {"lon", -97.3301}}};
        // One answer holds both the geometry ("legs") and the reports; the mileage report comes
        // first and the state report second.
        const StandInServer::Reply reply = trimble("route", {{"stops", points}, {"reportType", "state"}});
        QCOMPARE(reply.status, 200);
        // A script on a page from another origin can read the answer only if this header allows
        // it.
        QCOMPARE(reply.header("Access-Control-Allow-Origin"), QByteArray("*"));
        const QJsonObject answer = reply.object();
        const QJsonArray legs = answer.value("legs").toArray();
        // Three stops make two legs. Each leg is a plain list of latitude, longitude pairs, and
        // the outer ends are the first and last stops exactly.
        QCOMPARE(legs.size(), 2);
        QCOMPARE(legs.at(0).toArray().first().toArray(), (QJsonArray{32.7767, -96.797}));
        QCOMPARE(legs.at(1).toArray().last().toArray(), (QJsonArray{37.6872, -97.3301}));
        const QJsonArray reports = answer.value("reports").toArray();
        QCOMPARE(reports.size(), 2);
        const QJsonArray lines = reports.at(0).toObject().value("MileageReportLines").toArray();
        // The mileage report has a line per stop, not per leg, so there is one more line than
        // there are legs.
        QCOMPARE(lines.size(), 3);
        // Reports give coordinates as text with six decimals: 35.4676 was sent as a number and
        // returns as "35.467600".
        QCOMPARE(lines.at(1).toObject().value("Stop").toObject().value("Coords").toObject().value("Lat").toString(),
                 QStringLiteral("35.467600"));
        // A line's "LMiles" belong to the leg that ends at its stop. No leg ends at the first
        // stop, so it has 0, and the second stop has the miles from Dallas. The two lie about 2.69
        // degrees of latitude apart, roughly 185 miles, which puts 150 well below the straight
        // line.
        QCOMPARE(lines.at(0).toObject().value("LMiles").toDouble(), 0.0);
        QVERIFY(lines.at(1).toObject().value("LMiles").toDouble() > 150);

        const QHash<QString, QJsonObject> states = stateLines(reports.at(1).toObject());
        QVERIFY2(states.contains("TX") && states.contains("OK") && states.contains("KS"), qPrintable(states.keys().join(',')));
        // Had miles been booked to a fourth state, these three would fall short of the total. The
        // comparison below allows 0.05 because a sum of separate decimal figures need not match
        // the total exactly.
        double sum = 0;
        for (const QString &code : {"TX", "OK", "KS"})
            sum += states.value(code).value("Total").toDouble();
        QVERIFY(qAbs(sum - states.value("TOTAL").value("Total").toDouble()) < 0.05);
        QVERIFY(states.value("TOTAL").value("Toll").toDouble() > 0);
        QVERIFY(states.value("TOTAL").value("Tolls").toDouble() > 0);
        // The whole route lies in one country, so the country's line must equal the grand total.
        QCOMPARE(states.value("US").value("Total"), states.value("TOTAL").value("Total"));
    }

    // A state report per leg, without tolls when toll roads are avoided.
    void trimbleStateReport_data()
    {
        QTest::addColumn<int>("tollRoads");
        QTest::addColumn<bool>("tolls");
        QTest::newRow("toll roads allowed") << 3 << true;
        QTest::newRow("toll roads avoided") << 1 << false;
    }

    // Both rows ask for the same two stops and differ only in the toll option, so a difference in
    // the tolls comes from that option.
    void trimbleStateReport()
    {
        QFETCH(int, tollRoads);
        QFETCH(bool, tolls);
        const StandInServer::Reply reply = trimble(
            "reports", {{"stops", stops({{32.7767, -96.797}, {35.4676, -97.5164}})},
                        {"reportType", "State"},
                        {"options", QJsonObject{{"TollRoads", tollRoads}}}});
        QCOMPARE(reply.status, 200);
        // This service answers with the list of reports itself, where "route" wraps it in an
        // object. Two stops are one leg and so one report.
        const QJsonArray reports = reply.json().array();
        QCOMPARE(reports.size(), 1);
        const QHash<QString, QJsonObject> states = stateLines(reports.first().toObject());
        // The leg crosses the state line, and each side must get a real share of it.
        QVERIFY(states.value("TX").value("Total").toDouble() > 20);
        QVERIFY(states.value("OK").value("Total").toDouble() > 20);
        // Compares a yes or no with the row's expectation: tolls above 0 when toll roads are
        // allowed, none when they are avoided.
        QCOMPARE(states.value("TOTAL").value("Tolls").toDouble() > 0, tolls);
    }

    void trimbleRefusals_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("status");
        // A report request that is good as it stands. The key rows send it unchanged, and the
        // mileage row borrows its stops.
        const QJsonObject report{{"stops", stops({{32.7767, -96.797}, {35.4676, -97.5164}})}, {"reportType", "State"}};
        QTest::newRow("report, unknown key") << "reports" << report << QByteArray("nobody's key") << 403;
        QTest::newRow("report, empty key") << "reports" << report << QByteArray() << 403;
        QTest::newRow("report, one stop") << "reports"
                                          << QJsonObject{{"stops", stops({{32.7767, -96.797}})}, {"reportType", "State"}}
                                          << kKey << 400;
        // Only the first stop has numbers; one stop of the wrong type is enough to refuse the
        // whole request.
        QTest::newRow("report, coordinates as numbers")
            << "reports"
            << QJsonObject{{"stops", QJsonArray{QJsonObject{{"Coords", QJsonObject{{"Lat", 32.7}, {"Lon", -96.7}}}},
                                                QJsonObject{{"Coords", QJsonObject{{"Lat", "35.4"}, {"Lon", "-97.5"}}}}}},
                           {"reportType", "State"}}
            << kKey << 400;
        // The stops are good, so the refusal comes from the report type.
        QTest::newRow("report, mileage type") << "reports"
                                              << QJsonObject{{"stops", report.value("stops")}, {"reportType", "Mileage"}}
                                              << kKey << 400;
        QTest::newRow("route, off the globe")
            << "route"
            << QJsonObject{{"stops", QJsonArray{QJsonObject{{"lat", 132.0}, {"lon", -96.797}},
                                                QJsonObject{{"lat", 35.4676}, {"lon", -97.5164}}}}}
            << kKey << 400;
        QTest::newRow("geocode, unknown place")
            << "geocode" << QJsonObject{{"address", QJsonObject{{"searchString", "Nowhere Street 1, Atlantis"}}}} << kKey
            << 404;
    }

    void trimbleRefusals()
    {
        QFETCH(QString, service);
        QFETCH(QJsonObject, body);
        QFETCH(QByteArray, key);
        QFETCH(int, status);
        const StandInServer::Reply reply = trimble(service, body, key);
        QCOMPARE(reply.status, status);
        // The caller has to get some explanation along with the status.
        QVERIFY(!reply.body.isEmpty());
        // Refusals need this header as well, since without it a page from another origin could not
        // read why its request failed.
        QCOMPARE(reply.header("Access-Control-Allow-Origin"), QByteArray("*"));
    }

    // The same place that routeLegs reaches by address, here with its coordinates as text: 32.7757
    // is "32.775700". Both services must find it at one position.
    void trimbleGeocode()
    {
        const StandInServer::Reply reply =
            trimble("geocode", {{"address", QJsonObject{{"searchString", "Dallas Union Station"}}}});
        QCOMPARE(reply.status, 200);
        const QJsonObject coords = reply.json().array().first().toObject().value("Coords").toObject();
        QCOMPARE(coords.value("Lat").toString(), QStringLiteral("32.775700"));
        QCOMPARE(coords.value("Lon").toString(), QStringLiteral("-96.808300"));
    }

    // The library is served with the address of its services on this server.
    void trimbleLibrary()
    {
        const StandInServer::Reply reply = server.call("GET", "/maps/trimble.js");
        QCOMPARE(reply.status, 200);
        // The script must carry the base address under which trimble() posts, filled in with the
        // address this server runs on.
        QVERIFY(reply.body.contains("var SERVICE_BASE = \"" + server.host().toUtf8() + "/maps/trimble/\";"));
        // The check above would pass with one placeholder filled in and another left over, so none
        // may remain.
        QVERIFY(!reply.body.contains("@SERVICE_BASE@"));
    }

    // "maps/distance" and computeRoutes agree on the miles between two locations.
    void distanceBetweenLocations()
    {
        // The locations are read in the same session that later asks for their distance, so both
        // requests see one company's data.
        const QList<StandInServer::Header> session = admin();
        const QJsonObject from = server.call("GET", "locations/1", {}, session).object();
        const QJsonObject to = server.call("GET", "locations/2", {}, session).object();
        // A location without coordinates would read as 0, 0 and lead the comparison below to a
        // wrong place.
        QVERIFY(from.value("latitude").isDouble() && to.value("latitude").isDouble());

        // The ids go as text here; distanceRefusals also sends one as a number.
        const StandInServer::Reply reply = server.callJson("POST", "maps/distance", {{"ids", QJsonArray{"1", "2"}}}, session);
        QCOMPARE(reply.status, 200);
        const QJsonObject answer = reply.object();
        const double miles = answer.value("distance").toDouble();
        QVERIFY(miles > 0);
        // One pair of locations gives one entry, which is the whole distance.
        QCOMPARE(answer.value("pointDistance").toArray(), QJsonArray{miles});
        double perState = 0;
        // The miles by state must account for the entire route. QCOMPARE compares doubles with a
        // small relative tolerance, which absorbs the error of adding them up.
        for (const QJsonValue &value : answer.value("milesPerState").toObject())
            perState += value.toDouble();
        QCOMPARE(perState, miles);
        QCOMPARE(answer.value("tollDistance").toDouble(), 0.0);
        // The provider of the company that admin() signs in to, as demoMapSettings finds it.
        QCOMPARE(answer.value("calculatedBy").toString(), QStringLiteral("google"));

        // Asks for the same two positions in the same direction, since a route the other way round
        // would give another polyline.
        const QJsonObject route{{"origin", at(from.value("latitude").toDouble(), from.value("longitude").toDouble())},
                                {"destination", at(to.value("latitude").toDouble(), to.value("longitude").toDouble())}};
        const QJsonObject leg = computeRoutes(json(route), routeHeaders()).object().value("routes").toArray().first()
                                    .toObject().value("legs").toArray().first().toObject();
        QCOMPARE(leg.value("polyline").toObject().value("encodedPolyline").toString(), answer.value("polyline").toString());
        // computeRoutes answers in metres and there are 1609.344 of them in a mile, so 16093.44
        // metres are 10 miles. The tolerance of 0.01 mile is about 16 metres.
        QVERIFY(qAbs(leg.value("distanceMeters").toDouble() / 1609.344 - miles) < 0.01);
    }

    // The statuses keep the causes apart: 400 for a missing or short list, 401 without a session,
    // 404 for an id that leads to no location, and 422 for two ids that mean the same one.
    void distanceRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        QTest::newRow("one id") << QJsonObject{{"ids", QJsonArray{"1"}}} << true << 400;
        QTest::newRow("no ids") << QJsonObject() << true << 400;
        QTest::newRow("unknown location") << QJsonObject{{"ids", QJsonArray{"1", "999999"}}} << true << 404;
        // An id of any other text is answered like an unknown number, not as a malformed request.
        QTest::newRow("not an id") << QJsonObject{{"ids", QJsonArray{"1", "x'; DROP TABLE locations;--"}}} << true << 404;
        // The ids are the ones that succeed in distanceBetweenLocations, so only the missing
        // session can cause the refusal.
        QTest::newRow("no session") << QJsonObject{{"ids", QJsonArray{"1", "2"}}} << false << 401;
        QTest::newRow("same location") << QJsonObject{{"ids", QJsonArray{"1", "1"}}} << true << 422;
        // Ids are compared by what they mean and not by JSON type, so the text "1" and the number
        // 1 are the same location.
        QTest::newRow("same location, text and number") << QJsonObject{{"ids", QJsonArray{"1", 1}}} << true << 422;
    }

    void distanceRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        // Signs in only for the rows that need a session; the other row sends no headers at all.
        QCOMPARE(server.callJson("POST", "maps/distance", body, signedIn ? admin() : QList<StandInServer::Header>()).status,
                 status);
    }
};

// Runs on a QCoreApplication, so no display is needed. The class is declared in a source file,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(MapServicesTest)
#include "tst_mapservices.moc"
