// The stand-in's map services over 127.0.0.1: computeRoutes outside "api/app/"
// (its header checks, waypoints by position and by address, the legs it answers)
// and "maps/distance" between two of the tenant's locations, both from one route
// geometry.
#include "core/app/constants.h"
#include "core/security/protectedvalues.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QtTest>

namespace {

const QByteArray kKey = "services-key-1";

QJsonObject at(double latitude, double longitude)
{
    return {{"location", QJsonObject{{"latLng", QJsonObject{{"latitude", latitude}, {"longitude", longitude}}}}}};
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Decodes the encoded polyline format (precision 1e-5) into latitude, longitude pairs.
QList<QPointF> decode(const QString &polyline)
{
    QList<QPointF> points;
    qint64 values[2] = {0, 0};
    int which = 0;
    qint64 result = 0;
    int shift = 0;
    for (const QChar c : polyline) {
        const int chunk = c.unicode() - 63;
        result |= qint64(chunk & 0x1f) << shift;
        shift += 5;
        if (chunk >= 0x20)
            continue;
        values[which] += (result & 1) ? ~(result >> 1) : (result >> 1);
        result = 0;
        shift = 0;
        which = 1 - which;
        if (which == 0)
            points.append(QPointF(values[0] / 1e5, values[1] / 1e5));
    }
    return points;
}

} // namespace

class MapServicesTest : public QObject
{
    Q_OBJECT

    StandInServer server;

    StandInServer::Reply computeRoutes(const QByteArray &body, const QList<StandInServer::Header> &headers) const
    {
        return server.call("POST", QStringLiteral("/directions/v2:computeRoutes"), body, headers);
    }

    static QList<StandInServer::Header> routeHeaders(const QByteArray &key = kKey)
    {
        return {{"Content-Type", "application/json"}, {"X-Goog-Api-Key", key}, {"X-Goog-FieldMask", Constants::routeFieldMask}};
    }

    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(
            server.signIn(StandInServer::kAdministrator, server.demoPassword(), StandInServer::kFreightTenant));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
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

    void demoMapSettings()
    {
        QFETCH(QString, tenant);
        QFETCH(QString, provider);
        const auto session = StandInServer::sessionHeaders(server.signIn(StandInServer::kAdministrator,
                                                                         server.demoPassword(), tenant));
        const QJsonObject maps = server.call("GET", "service-providers/maps", {}, session).json().array().first().toObject();
        QCOMPARE(maps.value("provider").toString(), provider);
        QCOMPARE(maps.value("routingType").toString(), QStringLiteral("Practical"));
        const QByteArray key = decryptServerValue(QByteArray::fromBase64(maps.value("password").toString().toLatin1()));
        QVERIFY(key.size() >= 16);
        QVERIFY(!maps.value("password").toString().contains(QString::fromLatin1(key)));
        const QByteArray route = json({{"origin", at(32.7767, -96.797)}, {"destination", at(32.7555, -97.3308)}});
        QCOMPARE(computeRoutes(route, routeHeaders(key)).status, 200);
    }

    // A key stored for a company is taken from then on (the cases below use it).
    void storedKeyAccepted()
    {
        server.setTenantSettings({{"tenant", StandInServer::kLogisticsTenant},
                                  {"maps", QJsonObject{{"provider", "trimble"}, {"password", QString::fromLatin1(kKey)}}}});
        const QByteArray route = json({{"origin", at(32.7767, -96.797)}, {"destination", at(32.7555, -97.3308)}});
        QCOMPARE(computeRoutes(route, routeHeaders()).status, 200);
    }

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
        QTest::newRow("empty key") << routeHeaders("") << route << 403 << "PERMISSION_DENIED";
        QTest::newRow("other field mask")
            << QList<StandInServer::Header>{{"Content-Type", "application/json"}, {"X-Goog-Api-Key", kKey},
                                            {"X-Goog-FieldMask", "routes.legs"}}
            << route << 400 << "INVALID_ARGUMENT";
        QTest::newRow("not JSON content")
            << QList<StandInServer::Header>{{"Content-Type", "text/plain"}, {"X-Goog-Api-Key", kKey},
                                            {"X-Goog-FieldMask", Constants::routeFieldMask}}
            << route << 400 << "INVALID_ARGUMENT";
        QTest::newRow("body not an object") << routeHeaders() << QByteArray("[1,2]") << 400 << "INVALID_ARGUMENT";
        QTest::newRow("no destination") << routeHeaders() << json({{"origin", at(32.7767, -96.797)}}) << 400
                                        << "INVALID_ARGUMENT";
        QTest::newRow("position off the globe")
            << routeHeaders() << json({{"origin", at(132.0, -96.797)}, {"destination", at(32.7555, -97.3308)}}) << 400
            << "INVALID_ARGUMENT";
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

        const StandInServer::Reply reply = computeRoutes(body, headers);
        QCOMPARE(reply.status, status);
        const QJsonObject error = reply.object().value("error").toObject();
        QCOMPARE(error.value("status").toString(), errorStatus);
        QCOMPARE(error.value("code").toInt(), status);
        QVERIFY(!error.value("message").toString().isEmpty());
    }

    // Legs between consecutive waypoints, positions or gazetteer addresses, with
    // polylines that start and end at the legs' ends.
    void routeLegs()
    {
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
            QVERIFY(leg.value("distanceMeters").toDouble() > 1000);
            const QList<QPointF> line = decode(leg.value("polyline").toObject().value("encodedPolyline").toString());
            QVERIFY2(line.size() >= 3, "interior points");
            const QJsonObject start = leg.value("startLocation").toObject().value("latLng").toObject();
            const QJsonObject end = leg.value("endLocation").toObject().value("latLng").toObject();
            QCOMPARE(line.first().x(), qRound(start.value("latitude").toDouble() * 1e5) / 1e5);
            QCOMPARE(line.last().y(), qRound(end.value("longitude").toDouble() * 1e5) / 1e5);
        }
        const QJsonObject firstStart = legs.first().toObject().value("startLocation").toObject().value("latLng").toObject();
        QCOMPARE(firstStart.value("latitude").toDouble(), 32.7767);
        QCOMPARE(legs.at(1).toObject().value("startLocation"), legs.at(0).toObject().value("endLocation"));
        // The address is the gazetteer's place of that name.
        const QJsonObject lastEnd = legs.at(1).toObject().value("endLocation").toObject().value("latLng").toObject();
        QCOMPARE(lastEnd.value("latitude").toDouble(), 32.7757);
        QCOMPARE(lastEnd.value("longitude").toDouble(), -96.8083);
    }

    // "maps/distance" and computeRoutes agree on the miles between two locations.
    void distanceBetweenLocations()
    {
        const QList<StandInServer::Header> session = admin();
        const QJsonObject from = server.call("GET", "locations/1", {}, session).object();
        const QJsonObject to = server.call("GET", "locations/2", {}, session).object();
        QVERIFY(from.value("latitude").isDouble() && to.value("latitude").isDouble());

        const StandInServer::Reply reply = server.callJson("POST", "maps/distance", {{"ids", QJsonArray{"1", "2"}}}, session);
        QCOMPARE(reply.status, 200);
        const QJsonObject answer = reply.object();
        const double miles = answer.value("distance").toDouble();
        QVERIFY(miles > 0);
        QCOMPARE(answer.value("pointDistance").toArray(), QJsonArray{miles});
        double perState = 0;
        for (const QJsonValue &value : answer.value("milesPerState").toObject())
            perState += value.toDouble();
        QCOMPARE(perState, miles);
        QCOMPARE(answer.value("tollDistance").toDouble(), 0.0);
        QCOMPARE(answer.value("calculatedBy").toString(), QStringLiteral("google"));

        const QJsonObject route{{"origin", at(from.value("latitude").toDouble(), from.value("longitude").toDouble())},
                                {"destination", at(to.value("latitude").toDouble(), to.value("longitude").toDouble())}};
        const QJsonObject leg = computeRoutes(json(route), routeHeaders()).object().value("routes").toArray().first()
                                    .toObject().value("legs").toArray().first().toObject();
        QCOMPARE(leg.value("polyline").toObject().value("encodedPolyline").toString(), answer.value("polyline").toString());
        QVERIFY(qAbs(leg.value("distanceMeters").toDouble() / 1609.344 - miles) < 0.01);
    }

    void distanceRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        QTest::newRow("one id") << QJsonObject{{"ids", QJsonArray{"1"}}} << true << 400;
        QTest::newRow("no ids") << QJsonObject() << true << 400;
        QTest::newRow("unknown location") << QJsonObject{{"ids", QJsonArray{"1", "999999"}}} << true << 404;
        QTest::newRow("not an id") << QJsonObject{{"ids", QJsonArray{"1", "x'; DROP TABLE locations;--"}}} << true << 404;
        QTest::newRow("no session") << QJsonObject{{"ids", QJsonArray{"1", "2"}}} << false << 401;
    }

    void distanceRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        QCOMPARE(server.callJson("POST", "maps/distance", body, signedIn ? admin() : QList<StandInServer::Header>()).status,
                 status);
    }
};

QTEST_GUILESS_MAIN(MapServicesTest)
#include "tst_mapservices.moc"
