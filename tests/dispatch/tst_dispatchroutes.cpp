// The stand-in's dispatch routes over real HTTP on 127.0.0.1: the prepare-dispatch
// reply of the demo orders of both tenants, and the dispatch of stops with its
// rights, refusals, repeated and already dispatched stops and the routes it keeps.
#include "standinserver.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestDispatchRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void demoOrders_data();
    void demoOrders();
    void plannedRoutes_data();
    void plannedRoutes();
    void dispatchRight();
    void dispatchRefusals_data();
    void dispatchRefusals();
    void dispatchKeepsStopsAndRoutes();
    void dispatchLegs_data();
    void dispatchLegs();
    void rollBackStops();
    void anOrderGoesForwardAsItsStopsGoOut();
    void demoRoutes();
    void truckLocation();
    void unassignedTrailersSet_data();
    void unassignedTrailersSet();

private:
    Headers sessionOf(const QString &email, const QString &tenant) const
    {
        return StandInServer::sessionHeaders(m_server.signIn(email, m_server.demoPassword(), tenant));
    }
    Reply prepare(qint64 order, const Headers &headers) const
    {
        return m_server.call("GET", QStringLiteral("orders/%1/prepare-dispatch").arg(order), {}, headers);
    }
    Reply dispatch(qint64 order, const QJsonObject &body, Headers headers) const
    {
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", QStringLiteral("orders/%1/stops/dispatch").arg(order),
                             QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply rollBack(qint64 order, const QJsonValue &stopId, Headers headers) const
    {
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", QStringLiteral("orders/%1/rollback").arg(order),
                             QJsonDocument(QJsonObject{{"stopId", stopId}}).toJson(QJsonDocument::Compact), headers);
    }
    QJsonArray rollBackRows(qint64 order) const
    {
        return m_server.call("GET", QStringLiteral("orders/%1/stops/prepare-rollback").arg(order), {}, m_admin).json().array();
    }
    // The comments of the order's history rows of one action, newest first.
    QStringList historyComments(qint64 order, const QString &action) const
    {
        QStringList comments;
        const Reply reply = m_server.call("GET", QStringLiteral("orders/%1/history").arg(order), {}, m_admin);
        for (const QJsonValue &row : reply.json().array()) {
            if (row.toObject().value("action").toString() == action)
                comments.append(row.toObject().value("comment").toString());
        }
        return comments;
    }
    QList<qint64> stopIds(qint64 order) const
    {
        QList<qint64> ids;
        for (const QJsonValue &stop : prepare(order, m_admin).object().value("stops").toArray())
            ids.append(stop.toObject().value("stopId").toInteger());
        return ids;
    }

    // The id of the record the administrator's POST created, 0 when refused.
    qint64 create(const QString &path, const QJsonObject &body) const
    {
        const Reply reply = m_server.callJson("POST", path, body, m_admin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }

    StandInServer m_server;
    Headers m_admin;
};

void TestDispatchRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = sessionOf(QString::fromLatin1(StandInServer::kAdministrator), QString::fromLatin1(StandInServer::kFreightTenant));
    QVERIFY(!m_admin.isEmpty());
}

void TestDispatchRoutes::demoOrders_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<qint64>("order");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<bool>("truck");
    QTest::addColumn<bool>("carrier");
    QTest::addColumn<bool>("powerOnly");
    QTest::addColumn<int>("payUnits");

    const QString freight = QString::fromLatin1(StandInServer::kFreightTenant);
    const QString logistics = QString::fromLatin1(StandInServer::kLogisticsTenant);
    const QStringList pickupDelivery{"Pickup", "Delivery"};
    const QStringList available{"Available", "Available"};
    for (const auto &[tenant, base] : {std::pair{freight, 0}, std::pair{logistics, 60}}) {
        const QByteArray t = tenant.toLatin1();
        QTest::addRow("%s start point", t.constData()) << tenant << qint64(base + 18) << pickupDelivery << available
                                                       << true << false << false << -1;
        QTest::addRow("%s no assets", t.constData()) << tenant << qint64(base + 7) << pickupDelivery << available
                                                     << false << false << false << -1;
        QTest::addRow("%s in progress", t.constData())
            << tenant << qint64(base + 8) << QStringList{"Pickup", "Stop", "Delivery"}
            << QStringList{"Dispatched", "InProgress", "Available"} << true << false << false << -1;
        QTest::addRow("%s power only", t.constData()) << tenant << qint64(base + 9) << pickupDelivery << available
                                                      << true << false << true << -1;
        QTest::addRow("%s split drop", t.constData()) << tenant << qint64(base + 12) << QStringList{"Pickup", "SplitDrop"}
                                                      << available << true << false << false << 2;
        QTest::addRow("%s single stop", t.constData()) << tenant << qint64(base + 13) << QStringList{"Delivery"}
                                                       << QStringList{"Available"} << true << false << false << -1;
        // The first tenant's carrier order waits for its dispatch; the second's was delivered.
        const bool waiting = tenant == freight;
        QTest::addRow("%s carrier", t.constData())
            << tenant << qint64(waiting ? 32 : base + 14) << pickupDelivery
            << (waiting ? available : QStringList{"Dispatched", "Dispatched"}) << false << true << false << -1;
    }
}

void TestDispatchRoutes::demoOrders()
{
    QFETCH(QString, tenant);
    QFETCH(qint64, order);
    QFETCH(QStringList, types);
    QFETCH(QStringList, statuses);
    QFETCH(bool, truck);
    QFETCH(bool, carrier);
    QFETCH(bool, powerOnly);
    QFETCH(int, payUnits);

    const Reply reply = prepare(order, sessionOf(QString::fromLatin1(StandInServer::kAdministrator), tenant));
    QCOMPARE(reply.status, 200);
    const QJsonObject object = reply.object();
    QStringList gotTypes, gotStatuses;
    for (const QJsonValue &value : object.value("stops").toArray()) {
        const QJsonObject stop = value.toObject();
        gotTypes.append(stop.value("type").toString());
        gotStatuses.append(stop.value("status").toString());
        // Every stop carries its id as a number and its place.
        QVERIFY(stop.value("stopId").toInteger() > 0);
        QVERIFY(stop.value("latitude").isDouble());
        QVERIFY(!stop.value("name").toString().isEmpty());
    }
    QCOMPARE(gotTypes, types);
    QCOMPARE(gotStatuses, statuses);
    QCOMPARE(!object.value("truck").toString().isEmpty(), truck);
    QCOMPARE(object.value("truckId").toInteger() != 0, truck);
    QCOMPARE(object.value("mpG").toDouble() > 0, truck);
    QCOMPARE(!object.value("carrier").toString().isEmpty(), carrier);
    QCOMPARE(object.value("carrierId").toInteger() != 0, carrier);
    QCOMPARE(object.value("powerOnly").toBool(), powerOnly);
    QVERIFY(object.value("lockedWaypoints").isArray());
    QVERIFY(object.value("editableWaypoints").isArray());
    if (payUnits < 0) {
        QVERIFY(!object.contains("ltlPayUnits"));
    } else {
        const QJsonArray units = object.value("ltlPayUnits").toArray();
        QCOMPARE(units.size(), payUnits);
        for (const QJsonValue &unit : units) {
            QVERIFY(unit.toObject().value("id").toInteger() > 0);
            QVERIFY(unit.toObject().value("maxPayUnit").toDouble() > 0);
        }
    }
    const QJsonArray stops = object.value("stops").toArray();
    if (order % 60 == 18) {
        // The truck's start point is another place than the stop's own.
        const QJsonObject first = stops.first().toObject();
        QVERIFY(first.value("locationPointId").toInteger() > 0);
        QVERIFY(first.value("locationPointId") != first.value("locationId"));
        QVERIFY(!first.value("locationPointDate").toString().isEmpty());
    }
    if (order % 60 == 8) {
        QVERIFY(!stops.at(1).toObject().value("lateReason").toString().isEmpty());
        QVERIFY(!stops.at(0).toObject().value("realDateFrom").toString().isEmpty());
    }
}

void TestDispatchRoutes::plannedRoutes_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<bool>("startPoint");
    // Indexes of the order's stops the route runs through.
    QTest::addColumn<QList<int>>("stops");
    // Points of the route its dispatched legs keep.
    QTest::addColumn<int>("locked");

    QTest::newRow("from the truck's start point") << qint64(18) << true << QList<int>{0, 1} << 0;
    // The empty way to the dispatched pickup is kept; the rest runs on from the pickup.
    QTest::newRow("past the dispatched pickup") << qint64(8) << false << QList<int>{1, 2} << 2;
    QTest::newRow("split drop") << qint64(12) << false << QList<int>{0, 1} << 0;
    QTest::newRow("a single stop is no route") << qint64(13) << false << QList<int>{} << 0;
}

// An order that no map has routed yet offers the route through its stops still to
// send, so that the dispatch list's map can measure it.
void TestDispatchRoutes::plannedRoutes()
{
    QFETCH(qint64, order);
    QFETCH(bool, startPoint);
    QFETCH(QList<int>, stops);
    QFETCH(int, locked);

    const QJsonObject prepared = prepare(order, m_admin).object();
    const QJsonArray orderStops = prepared.value("stops").toArray();
    QCOMPARE(prepared.value("lockedWaypoints").toArray().size(), locked);
    const QJsonArray route = prepared.value("editableWaypoints").toArray();
    QList<qint64> expected, got;
    for (const int index : stops)
        expected.append(orderStops.at(index).toObject().value("stopId").toInteger());
    for (qsizetype i = 0; i < route.size(); ++i) {
        const QJsonObject point = route.at(i).toObject();
        QVERIFY(point.value("waypoint").toBool());
        QVERIFY(point.value("latitude").isDouble() && point.value("longitude").isDouble());
        QVERIFY(!point.value("name").toString().isEmpty());
        if (i == 0 && startPoint) {
            QCOMPARE(point.value("locationPointType").toString(), QStringLiteral("start"));
            QVERIFY(!point.contains("orderStopId"));
            continue;
        }
        got.append(point.value("orderStopId").toInteger());
    }
    QCOMPARE(got, expected);
}

void TestDispatchRoutes::dispatchRight()
{
    const qint64 order = 9;
    const QList<qint64> stops = stopIds(order);
    QVERIFY(!stops.isEmpty());
    // A clerk who sees orders but may not dispatch.
    const QString email = QStringLiteral("viewer@northwind.example");
    QByteArray mask(40, '\0');
    mask[29 / 8] = char(0x80u >> (29 % 8)); // right 29: orders_view
    m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", QString::fromLatin1(mask.toHex())}}}}});
    const Headers viewer = sessionOf(email, QString::fromLatin1(StandInServer::kFreightTenant));
    QVERIFY(!viewer.isEmpty());
    const QJsonObject body{{"stops", QJsonArray{QJsonObject{{"id", QString::number(stops.first())}}}}};
    QCOMPARE(dispatch(order, body, viewer).status, 403);
    QCOMPARE(prepare(order, m_admin).object().value("stops").toArray().first().toObject().value("status").toString(),
             QStringLiteral("Available"));
    // The demo dispatcher holds the right.
    const Headers dispatcher =
        sessionOf(QString::fromLatin1(StandInServer::kDispatcher), QString::fromLatin1(StandInServer::kFreightTenant));
    const Reply reply = dispatch(order, body, dispatcher);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("stops").toArray(), (QJsonArray{QJsonObject{{"id", stops.first()}}}));
}

void TestDispatchRoutes::dispatchRefusals_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<int>("status");

    QTest::newRow("word") << QJsonValue("abc") << 400;
    QTest::newRow("negative") << QJsonValue(-3) << 400;
    QTest::newRow("fraction") << QJsonValue(1.5) << 400;
    QTest::newRow("null") << QJsonValue() << 400;
    QTest::newRow("stop of another order") << QJsonValue("1") << 422;
    QTest::newRow("no such stop past 32 bits") << QJsonValue(double(1LL << 40)) << 422;
}

void TestDispatchRoutes::dispatchRefusals()
{
    QFETCH(QJsonValue, id);
    QFETCH(int, status);
    const qint64 order = 32;
    const QList<qint64> stops = stopIds(order);
    QCOMPARE(stops.size(), 2);
    // A refused stop stops the whole dispatch: the good one beside it stays as it was.
    const QJsonObject body{{"stops", QJsonArray{QJsonObject{{"id", stops.first()}}, QJsonObject{{"id", id}}}}};
    const Reply reply = dispatch(order, body, m_admin);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(prepare(order, m_admin).object().value("stops").toArray().first().toObject().value("status").toString(),
             QStringLiteral("Available"));
}

void TestDispatchRoutes::dispatchKeepsStopsAndRoutes()
{
    const qint64 order = 18;
    const QList<qint64> stops = stopIds(order);
    QCOMPARE(stops.size(), 2);
    const QJsonObject route{{"routeId", 1}, {"distance", 333.5}, {"tollDistance", 10.0}, {"tollCost", 4.25},
                            {"coordinates", QJsonArray{QJsonObject{{"lat", 41.8665}, {"lng", -87.6392}, {"waypoint", true}},
                                                       QJsonObject{{"lat", 41.5868}, {"lng", -93.625}, {"waypoint", true}}}},
                            {"pointsDistance", QJsonArray{333.5}},
                            {"legs", QJsonArray{QJsonObject{{"distance", 333.5}, {"polyline", "abc"}}}}};
    // The first stop as a text id and again as a number: it is dispatched once.
    const QJsonObject body{
        {"stops", QJsonArray{QJsonObject{{"id", QString::number(stops.first())}, {"dateFrom", "2026-03-09T08:15:00.000Z"},
                                         {"dateTo", "2026-03-09T09:05:00.000Z"}, {"newTrailerId", 7},
                                         {"dropTrailer", true}},
                             QJsonObject{{"id", stops.first()}}}},
        {"routes", QJsonArray{route}}};
    const QStringList legEdits = historyComments(order, "MovementEdit");
    Reply reply = dispatch(order, body, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("stops").toArray(), (QJsonArray{QJsonObject{{"id", stops.first()}}}));
    QVERIFY(!reply.object().contains("error"));
    // The dispatched leg is in the order's history like any other new leg.
    QCOMPARE(historyComments(order, "MovementEdit"), QStringList{"Movement added"} + legEdits);

    const QJsonObject prepared = prepare(order, m_admin).object();
    const QJsonObject first = prepared.value("stops").toArray().first().toObject();
    QCOMPARE(first.value("status").toString(), QStringLiteral("Dispatched"));
    QVERIFY(first.value("realDateFrom").toString().startsWith("2026-03-09T08:15:00"));
    QVERIFY(first.value("realDateTo").toString().startsWith("2026-03-09T09:05:00"));
    QCOMPARE(first.value("pickupTrailerId").toInteger(), 7);
    QCOMPARE(prepared.value("stops").toArray().at(1).toObject().value("status").toString(), QStringLiteral("Available"));
    // The route sent is now the locked part of the trip, with its tolls.
    const QJsonArray locked = prepared.value("lockedWaypoints").toArray();
    QCOMPARE(locked.size(), 2);
    QCOMPARE(locked.at(1).toObject().value("distance").toDouble(), 333.5);
    QCOMPARE(locked.at(1).toObject().value("polyline").toString(), QStringLiteral("abc"));
    QCOMPARE(prepared.value("lockedTollDistance").toDouble(), 10.0);
    QCOMPARE(prepared.value("lockedTollCost").toDouble(), 4.25);

    // Sent again with the second stop: the first is left out and named.
    reply = dispatch(order, {{"stops", QJsonArray{QJsonObject{{"id", stops.first()}}, QJsonObject{{"id", stops.last()}}}}},
                     m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("stops").toArray(), (QJsonArray{QJsonObject{{"id", stops.last()}}}));
    QVERIFY(reply.object().value("error").toObject().value("message").toString().contains(QString::number(stops.first())));
    // Nothing left to dispatch: no stop and the message.
    reply = dispatch(order, {{"stops", QJsonArray{QJsonObject{{"id", stops.last()}}}}}, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("stops").toArray().size(), 0);
    QVERIFY(!reply.object().value("error").toObject().value("message").toString().isEmpty());
}

// A dispatch press: the indexes of the order's stops it sends and the phases of the
// route it sends with them, each as [phase, miles].
static QJsonObject press(const QList<int> &stops, const QList<QPair<int, double>> &phases)
{
    QJsonArray stopIndexes, routes;
    for (const int stop : stops)
        stopIndexes.append(stop);
    for (const auto &[phase, miles] : phases)
        routes.append(QJsonArray{phase, miles});
    return {{"stops", stopIndexes}, {"routes", routes}};
}

void TestDispatchRoutes::dispatchLegs_data()
{
    QTest::addColumn<QJsonArray>("presses");
    // The order's legs afterwards in driving order, as "status miles".
    QTest::addColumn<QStringList>("legs");
    // The pickup's press sends a start point of its own, which the pickup does not keep yet.
    QTest::addColumn<bool>("startSent");
    // The order holds a loaded leg made in the movement editor before it is dispatched.
    QTest::addColumn<bool>("editorLeg");

    const QList<QPair<int, double>> measured{{0, 702.3}, {1, 371.1}};
    QTest::newRow("one press, both stops") << QJsonArray{press({0, 1}, measured)}
                                           << QStringList{"Empty 702.3", "Loaded 371.1"} << false << false;
    // The dispatch list sends the whole route with every press.
    QTest::newRow("pickup, then delivery") << QJsonArray{press({0}, measured), press({1}, measured)}
                                           << QStringList{"Empty 702.3", "Loaded 371.1"} << false << false;
    QTest::newRow("the same phase twice") << QJsonArray{press({0}, {{1, 371.1}}), press({1}, {{1, 371.1}})}
                                          << QStringList{"Loaded 371.1"} << false << false;
    QTest::newRow("measured again") << QJsonArray{press({0}, measured), press({1}, {{0, 702.3}, {1, 365.4}})}
                                    << QStringList{"Empty 702.3", "Loaded 365.4"} << false << false;
    QTest::newRow("an end point added later")
        << QJsonArray{press({0}, {{1, 371.1}}), press({1}, {{1, 371.1}, {2, 24.6}})}
        << QStringList{"Loaded 371.1", "Empty 24.6"} << false << false;
    QTest::newRow("one phase twice in a press") << QJsonArray{press({0, 1}, {{1, 371.1}, {1, 380.2}})}
                                                << QStringList{"Loaded 380.2"} << false << false;
    QTest::newRow("a press that dispatches nothing")
        << QJsonArray{press({0, 1}, {{1, 371.1}}), press({1}, {{1, 371.1}, {2, 24.6}})} << QStringList{"Loaded 371.1"}
        << false << false;
    // The start point sent with the pickup is the empty leg's origin after the delivery's press too.
    QTest::newRow("a start point sent, stop by stop") << QJsonArray{press({0}, measured), press({1}, measured)}
                                                      << QStringList{"Empty 702.3", "Loaded 371.1"} << true << false;
    QTest::newRow("a start point sent, one press") << QJsonArray{press({0, 1}, measured)}
                                                   << QStringList{"Empty 702.3", "Loaded 371.1"} << true << false;
    // The loaded leg that is there is the trip's: dispatch takes it and adds none beside it.
    QTest::newRow("a loaded leg there already") << QJsonArray{press({0, 1}, measured)}
                                                << QStringList{"Empty 702.3", "Loaded 371.1"} << false << true;
    QTest::newRow("a loaded leg there, stop by stop") << QJsonArray{press({0}, measured), press({1}, measured)}
                                                      << QStringList{"Empty 702.3", "Loaded 371.1"} << false << true;
}

// However the stops go out, the order holds one leg per phase of its route, with
// the miles the last press measured, between the places of its phase (the truck's
// start point, the first and last stops, the end point sent with the last stop) on
// their days in the company's zone; and its locked route runs through it once.
void TestDispatchRoutes::dispatchLegs()
{
    QFETCH(QJsonArray, presses);
    QFETCH(QStringList, legs);
    QFETCH(bool, startSent);
    QFETCH(bool, editorLeg);

    m_server.reset();
    m_admin = sessionOf(QString::fromLatin1(StandInServer::kAdministrator), QString::fromLatin1(StandInServer::kFreightTenant));
    QVERIFY(!m_admin.isEmpty());
    const qint64 order = 18;
    const QList<qint64> stops = stopIds(order);
    QCOMPARE(stops.size(), 2);
    const QString movements = QStringLiteral("orders/%1/movements/list?limit=100").arg(order);
    QCOMPARE(m_server.call("GET", movements, {}, m_admin).object().value("items").toArray().size(), 0);
    // The pickup names the truck's start point; an end point after the delivery goes with it.
    const QJsonArray places = prepare(order, m_admin).object().value("stops").toArray();
    const QJsonObject pickup = places.first().toObject(), delivery = places.last().toObject();
    QVERIFY(pickup.value("locationPointId").toInteger() > 0);
    qint64 endPoint = 0;
    for (const QJsonValue &row : m_server.call("GET", "locations/list?fields=id&limit=10", {}, m_admin).object()["items"].toArray()) {
        const qint64 id = row["id"].toInteger();
        if (endPoint == 0 && id != pickup["locationId"].toInteger() && id != delivery["locationId"].toInteger()
            && id != pickup["locationPointId"].toInteger())
            endPoint = id;
    }
    const QString endPointDate = QStringLiteral("2026-03-10T18:00:00.000Z");
    // A start point the pickup does not keep: a location that is no stop nor point of the trip.
    qint64 startPoint = 0;
    for (const QJsonValue &row : m_server.call("GET", "locations/list?fields=id&limit=10&sort=id||DESC", {}, m_admin).object()["items"].toArray()) {
        const qint64 id = row["id"].toInteger();
        if (startPoint == 0 && id != pickup["locationId"].toInteger() && id != delivery["locationId"].toInteger()
            && id != pickup["locationPointId"].toInteger() && id != endPoint)
            startPoint = id;
    }
    QVERIFY(startPoint > 0);
    const QString startPointDate = QStringLiteral("2026-03-04T12:00:00.000Z");
    const QJsonObject order18 = m_server.call("GET", QStringLiteral("orders/%1").arg(order), {}, m_admin).object();
    QVERIFY(order18["payUnit"].toDouble() > 0);
    qint64 madeLeg = 0;
    if (editorLeg) {
        madeLeg = create("movements", {{"orderId", order}, {"status", "Loaded"}, {"distance", 180.0},
                                       {"driverId", order18["driverId"]}, {"truckId", order18["truckId"]},
                                       {"locationId", pickup["locationId"]}, {"locationEndId", delivery["locationId"]}});
        QVERIFY(madeLeg > 0);
    }

    // Each phase's places (as ids) and days: empty to the pickup (from the start point
    // sent, else the one it keeps), loaded to the delivery, empty on.
    const auto day = [](const QJsonValue &dateTime) {
        return QDateTime::fromString(dateTime.toString(), Qt::ISODate)
            .toTimeZone(QTimeZone(QByteArrayLiteral("America/Chicago")))
            .date()
            .toString(Qt::ISODate);
    };
    const auto placeOf = [&](qint64 location) {
        return QStringLiteral("%1 %2").arg(location).arg(
            m_server.call("GET", QStringLiteral("locations/%1").arg(location), {}, m_admin).object()["name"].toString());
    };
    const qint64 start = startSent ? startPoint : pickup["locationPointId"].toInteger();
    const QString phases[] = {
        placeOf(start) + u'|' + placeOf(pickup["locationId"].toInteger()) + u'|'
            + day(startSent ? QJsonValue(startPointDate) : pickup["locationPointDate"]) + u'|' + day(pickup["dateFrom"]),
        placeOf(pickup["locationId"].toInteger()) + u'|' + placeOf(delivery["locationId"].toInteger()) + u'|'
            + day(pickup["dateFrom"]) + u'|' + day(delivery["dateFrom"]),
        placeOf(delivery["locationId"].toInteger()) + u'|' + placeOf(endPoint) + u'|' + day(delivery["dateFrom"])
            + u'|' + day(endPointDate)};
    // Every leg's places after each press, by the phase it names.
    const auto legsNow = [&] {
        QList<QJsonObject> now;
        for (const QJsonValue &row : m_server.call("GET", movements, {}, m_admin).object().value("items").toArray())
            now.append(m_server.call("GET", QStringLiteral("movements/%1").arg(row["id"].toInteger()), {}, m_admin).object());
        return now;
    };

    // Each phase runs between two points of its own: a latitude of 40 + phase.
    const auto routeOf = [](int phase, double miles) {
        const QJsonObject from{{"lat", 40.0 + phase}, {"lng", -90.0}, {"waypoint", true}};
        const QJsonObject to{{"lat", 41.0 + phase}, {"lng", -91.0}, {"waypoint", true}};
        return QJsonObject{{"routeId", phase}, {"distance", miles}, {"tollDistance", 0.0}, {"tollCost", 0.0},
                           {"coordinates", QJsonArray{from, to}}, {"pointsDistance", QJsonArray{miles}},
                           {"legs", QJsonArray{QJsonObject{{"distance", miles}, {"polyline", "p"}}}}};
    };
    QMap<int, double> lastMiles;
    for (const QJsonValue &value : presses) {
        QJsonArray sentStops, routes;
        bool endsAtEndPoint = false;
        for (const QJsonValue &phase : value["routes"].toArray())
            endsAtEndPoint = endsAtEndPoint || phase[0].toInt() == 2;
        for (const QJsonValue &index : value["stops"].toArray()) {
            QJsonObject stop{{"id", stops.at(index.toInt())}};
            if (startSent && index.toInt() == 0) {
                stop.insert("locationStartId", startPoint);
                stop.insert("startPointDate", startPointDate);
            }
            if (endsAtEndPoint && index.toInt() == stops.size() - 1) {
                stop.insert("locationEndId", endPoint);
                stop.insert("emptyMoveToDate", endPointDate);
            }
            sentStops.append(stop);
        }
        // Phases sent with stops that went out already store nothing.
        const QJsonArray before = prepare(order, m_admin).object().value("stops").toArray();
        bool dispatches = false;
        for (const QJsonValue &index : value["stops"].toArray())
            dispatches = dispatches || before.at(index.toInt()).toObject().value("status").toString() != "Dispatched";
        for (const QJsonValue &phase : value["routes"].toArray()) {
            routes.append(routeOf(phase[0].toInt(), phase[1].toDouble()));
            if (dispatches)
                lastMiles[phase[0].toInt()] = phase[1].toDouble();
        }
        const Reply reply = dispatch(order, {{"stops", sentStops}, {"routes", routes}}, m_admin);
        QVERIFY2(reply.status == 200, reply.body.constData());
        for (const QJsonObject &leg : legsNow()) {
            const qint64 phase = leg["dispatchPhase"].toInteger(-1);
            QVERIFY2(phase >= 0 && phase <= 2, qPrintable(QString::number(leg["id"].toInteger())));
            const QString between = QStringLiteral("%1 %2|%3 %4|%5|%6")
                                        .arg(leg["locationId"].toInteger())
                                        .arg(leg["origin"].toString())
                                        .arg(leg["locationEndId"].toInteger())
                                        .arg(leg["destination"].toString(), leg["startDate"].toString(), leg["endDate"].toString());
            QCOMPARE(between, phases[phase]);
        }
    }

    QList<QPair<qint64, QString>> stored;
    for (const QJsonObject &leg : legsNow()) {
        stored.append({leg["dispatchPhase"].toInteger(),
                       leg["status"].toString() + u' ' + QString::number(leg["distance"].toDouble())});
        // The loaded leg is paid the order's gross pay; the one made before is the one taken.
        if (leg["status"].toString() == u"Loaded") {
            QCOMPARE(leg["payUnit"].toDouble(), order18["payUnit"].toDouble());
            if (madeLeg > 0)
                QCOMPARE(leg["id"].toInteger(), madeLeg);
        }
        // It names its driver and truck, and the trailer it pulls, as those records are named.
        for (const auto &[key, name, target, field] :
             {std::tuple{"driverId", "driverName", "drivers", "driverFullName"},
              std::tuple{"truckId", "truckUnitNumber", "trucks", "unitNumber"},
              std::tuple{"trailerId", "trailerUnitNumber", "trailers", "unitNumber"}}) {
            const qint64 linked = leg[QLatin1String(key)].toInteger();
            if (linked == 0 && QLatin1String(key) == QLatin1String("trailerId"))
                continue;
            QVERIFY2(linked > 0, key);
            const QJsonObject named =
                m_server.call("GET", QStringLiteral("%1/%2").arg(QLatin1String(target)).arg(linked), {}, m_admin).object();
            QCOMPARE(leg[QLatin1String(name)].toString(), named.value(QLatin1String(field)).toString());
        }
    }
    std::sort(stored.begin(), stored.end());
    QStringList got;
    for (const auto &leg : std::as_const(stored))
        got.append(leg.second);
    QCOMPARE(got, legs);

    // The locked route: each phase's two points once, in driving order, with its last miles.
    QStringList expected, locked;
    for (auto it = lastMiles.cbegin(); it != lastMiles.cend(); ++it)
        expected << QStringLiteral("%1/0").arg(40 + it.key()) << QStringLiteral("%1/%2").arg(41 + it.key()).arg(it.value());
    for (const QJsonValue &point : prepare(order, m_admin).object().value("lockedWaypoints").toArray())
        locked.append(QStringLiteral("%1/%2").arg(point["latitude"].toDouble()).arg(point["distance"].toDouble()));
    QCOMPARE(locked, expected);
}

// The demo order on the road offers its sent stops, the latest first, and takes them
// back one at a time from the top, for a holder of the roll-back right only.
void TestDispatchRoutes::rollBackStops()
{
    qint64 order = 0;
    QJsonArray rows;
    for (qint64 id = 1; id <= 80 && rows.size() != 3; ++id) {
        rows = rollBackRows(id);
        order = id;
    }
    QCOMPARE(rows.size(), 3);
    const QJsonObject top = rows.at(0).toObject(), ltl = rows.at(1).toObject();
    QCOMPARE(top.value("type").toString(), QStringLiteral("Delivery"));
    QCOMPARE(top.value("status").toString(), QStringLiteral("Dispatched"));
    QCOMPARE(ltl.value("type").toString(), QStringLiteral("LTLDelivery"));
    QCOMPARE(ltl.value("status").toString(), QStringLiteral("CheckedIn"));
    QVERIFY(ltl.value("ltlOrderId").toInteger() > 0);
    QVERIFY(!ltl.value("realDateFrom").toString().isEmpty());
    QVERIFY(!ltl.value("location").toObject().value("name").toString().isEmpty());
    QCOMPARE(rows.at(2).toObject().value("type").toString(), QStringLiteral("Pickup"));

    const Headers dispatcher =
        sessionOf(QString::fromLatin1(StandInServer::kDispatcher), QString::fromLatin1(StandInServer::kFreightTenant));
    QCOMPARE(rollBack(order, top.value("id"), dispatcher).status, 403);
    QCOMPARE(rollBack(order, ltl.value("id"), m_admin).status, 409);
    QCOMPARE(rollBack(order, "1/2", m_admin).status, 400);
    QCOMPARE(rollBackRows(order), rows);

    QCOMPARE(rollBack(order, top.value("id"), m_admin).status, 200);
    QCOMPARE(rollBack(order, QString::number(ltl.value("id").toInteger()), m_admin).status, 200);
    // The checked-in stop is dispatched again, without its actual dates; the delivery is off the list.
    const QJsonArray after = rollBackRows(order);
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0).toObject().value("id"), ltl.value("id"));
    QCOMPARE(after.at(0).toObject().value("status").toString(), QStringLiteral("Dispatched"));
    QVERIFY(after.at(0).toObject().value("realDateFrom").toString().isEmpty());
    QCOMPARE(m_server.call("GET", QStringLiteral("orders/%1").arg(order), {}, m_admin).object().value("status").toString(),
             QStringLiteral("InProgress"));
}

// An order made in the editor has its shipper and consignee stops: connected, it
// is In Progress once its shipper stop goes out with its actual arrival and
// Delivered once its consignee stop goes out with its actual dates, with the
// order's actual dates of each end; the consignee stop rolled back takes it back
// to In Progress. A held order sends no stop. Delivered, it is invoiced and
// exported on the invoice date chosen, and its leg is offered to the settlements
// of its driver and co-driver.
void TestDispatchRoutes::anOrderGoesForwardAsItsStopsGoOut()
{
    const qint64 company =
        m_server.call("GET", QStringLiteral("companies/list?limit=1&fields=id"), {}, m_admin).object()["items"][0]["id"].toInteger();
    QVERIFY(company > 0);
    const qint64 order = create(QStringLiteral("orders"),
                                {{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"type", "General"},
                                 {"loadNumber", "LIFE-1"}, {"billCustomerId", 1}, {"rate", 1200},
                                 {"invoicingCompanyId", company}, {"invoiceNumber", "INV-LIFE-1"},
                                 {"shipperDateFrom", "2026-12-14T14:00:00.000Z"}, {"shipperDateTo", "2026-12-14T16:00:00.000Z"},
                                 {"consigneeDateFrom", "2026-12-15T15:00:00.000Z"}, {"consigneeDateTo", "2026-12-15T17:00:00.000Z"}});
    QVERIFY(order > 0);
    // A team truck: the co-driver rides (and is paid for) every leg with the driver.
    const qint64 team = create(QStringLiteral("trucks"), {{"unitNumber", "TEAM-1"}, {"driverId", 1}, {"coDriverId", 2}});
    QVERIFY(team > 0);
    QVERIFY(m_server.callJson("POST", QStringLiteral("orders/%1/connect").arg(order), {{"truckId", team}}, m_admin).status == 200);
    const QList<qint64> stops = stopIds(order);
    QCOMPARE(stops.size(), 2);
    const auto orderRecord = [&] {
        return m_server.call("GET", QStringLiteral("orders/%1").arg(order), {}, m_admin).object();
    };
    const auto sendStop = [&](qint64 stop, const char *from, const char *to) {
        QJsonObject sent{{"id", stop}, {"dateFrom", QLatin1String(from)}};
        if (to)
            sent.insert("dateTo", QLatin1String(to));
        const QJsonObject route{{"routeId", 1}, {"distance", 180.0}, {"tollDistance", 0.0}, {"tollCost", 0.0},
                                {"coordinates", QJsonArray{QJsonObject{{"lat", 41.8665}, {"lng", -87.6392}, {"waypoint", true}},
                                                           QJsonObject{{"lat", 41.5868}, {"lng", -93.625}, {"waypoint", true}}}},
                                {"pointsDistance", QJsonArray{180.0}},
                                {"legs", QJsonArray{QJsonObject{{"distance", 180.0}, {"polyline", "abc"}}}}};
        return dispatch(order, {{"stops", QJsonArray{sent}}, {"routes", QJsonArray{route}}}, m_admin).status;
    };
    QCOMPARE(m_server.callJson("POST", QStringLiteral("orders/%1/hold").arg(order), {{"reason", "Waiting"}}, m_admin).status, 200);
    QCOMPARE(sendStop(stops.first(), "2026-12-14T14:10:00.000Z", nullptr), 409);
    QCOMPARE(prepare(order, m_admin).object().value("stops").toArray().first().toObject().value("status").toString(),
             QStringLiteral("Available"));
    QCOMPARE(m_server.callJson("POST", QStringLiteral("orders/%1/unhold").arg(order), {}, m_admin).status, 200);
    QCOMPARE(orderRecord().value("status").toString(), QStringLiteral("Assigned"));

    QCOMPARE(sendStop(stops.first(), "2026-12-14T14:10:00.000Z", "2026-12-14T15:00:00.000Z"), 200);
    QJsonObject record = orderRecord();
    QCOMPARE(record.value("status").toString(), QStringLiteral("InProgress"));
    QVERIFY(record.value("realShipperDateFrom").toString().startsWith("2026-12-14T14:10:00"));
    QVERIFY(record.value("realShipperDateTo").toString().startsWith("2026-12-14T15:00:00"));
    QVERIFY(record.value("realConsigneeDateFrom").toString().isEmpty());
    const QJsonArray legs =
        m_server.call("GET", QStringLiteral("orders/%1/movements/list").arg(order), {}, m_admin).object().value("items").toArray();
    QCOMPARE(legs.size(), 1);
    QCOMPARE(legs.first()["driverId"].toVariant().toLongLong(), 1);
    QCOMPARE(legs.first()["coDriverId"].toVariant().toLongLong(), 2);

    QCOMPARE(sendStop(stops.last(), "2026-12-15T15:20:00.000Z", "2026-12-15T16:05:00.000Z"), 200);
    record = orderRecord();
    QCOMPARE(record.value("status").toString(), QStringLiteral("Delivered"));
    QVERIFY(record.value("realConsigneeDateFrom").toString().startsWith("2026-12-15T15:20:00"));
    QVERIFY(record.value("realConsigneeDateTo").toString().startsWith("2026-12-15T16:05:00"));

    QCOMPARE(rollBack(order, stops.last(), m_admin).status, 200);
    record = orderRecord();
    QCOMPARE(record.value("status").toString(), QStringLiteral("InProgress"));
    QVERIFY(record.value("realConsigneeDateFrom").toString().isEmpty());
    QVERIFY(record.value("realShipperDateFrom").toString().startsWith("2026-12-14T14:10:00"));

    // Delivered again, with its proof of delivery filed (the demo company requires one),
    // it is invoiced on the day chosen, which the books receive.
    QCOMPARE(sendStop(stops.last(), "2026-12-15T15:20:00.000Z", "2026-12-15T16:05:00.000Z"), 200);
    QCOMPARE(orderRecord().value("status").toString(), QStringLiteral("Delivered"));
    QVERIFY(m_server.attachOrderFile(m_admin, order, "POD"));
    QCOMPARE(m_server.callJson("POST", QStringLiteral("orders/%1/invoice").arg(order), {{"date", "2026-12-15"}}, m_admin).status,
             200);
    const QJsonArray exported =
        m_server.call("GET", QStringLiteral("quickbooks/invoices-export/%1?ids=%2").arg(company).arg(order), {}, m_admin)
            .json().array();
    QCOMPARE(exported.size(), 1);
    QCOMPARE(exported.first()["invoiceDate"].toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(exported.first()["qBInvoiceRefNumber"].toString(), QStringLiteral("INV-LIFE-1"));

    // The settlements of its driver (1) and co-driver (2) for the company offer the order's dispatched leg to be paid.
    for (const int driver : {1, 2}) {
        const Reply prepared = m_server.callJson("POST", QStringLiteral("settlements/%1/driver-prepare-movements").arg(driver),
                                                 {{"settlementCompanyId", company}, {"cutoffDate", "2026-12-31"}}, m_admin);
        QCOMPARE(prepared.status, 200);
        const QJsonArray offered = prepared.object().value("movements").toArray();
        QVERIFY2(std::any_of(offered.begin(), offered.end(),
                             [order](const QJsonValue &row) { return row["orderId"].toVariant().toLongLong() == order; }),
                 qPrintable(QStringLiteral("driver %1").arg(driver)));
    }
}

// The first demo order's route names its stops: each stop waypoint carries the order
// stop it stands for, a name and an address; the start point is marked; the leg
// dispatched part of the way gives its locked and its editable part. A carried
// order's route has places only.
void TestDispatchRoutes::demoRoutes()
{
    const QJsonObject first = prepare(1, m_admin).object();
    QSet<qint64> stopIds;
    for (const QJsonValue &stop : first.value("stops").toArray())
        stopIds.insert(stop.toObject().value("stopId").toInteger());
    int named = 0;
    QStringList pointTypes;
    for (const char *key : {"lockedWaypoints", "editableWaypoints"}) {
        for (const QJsonValue &value : first.value(key).toArray()) {
            const QJsonObject point = value.toObject();
            if (!point.value("waypoint").toBool()) {
                QVERIFY(!point.contains("orderStopId"));
                continue;
            }
            QVERIFY(!point.value("name").toString().isEmpty());
            QVERIFY(!point.value("zip").toString().isEmpty());
            if (point.contains("locationPointType")) {
                pointTypes.append(point.value("locationPointType").toString());
                continue;
            }
            QVERIFY2(stopIds.contains(point.value("orderStopId").toInteger()), qPrintable(QString::number(point.value("orderStopId").toInteger())));
            ++named;
        }
    }
    QCOMPARE(pointTypes, QStringList{"start"});
    QVERIFY(named >= 3);
    // The leg dispatched to its middle stop gives both parts: the rest of it goes on
    // from the stop where the dispatched part ends.
    const QJsonArray locked = first.value("lockedWaypoints").toArray();
    const QJsonArray editable = first.value("editableWaypoints").toArray();
    QVERIFY(!locked.isEmpty());
    QVERIFY(editable.size() >= 2);
    QCOMPARE(editable.first().toObject().value("orderStopId"), locked.last().toObject().value("orderStopId"));
    QCOMPARE(editable.first().toObject().value("latitude"), locked.last().toObject().value("latitude"));

    const QJsonObject carried = prepare(4, m_admin).object();
    const QJsonArray places = carried.value("editableWaypoints").toArray();
    QVERIFY(places.size() >= 2);
    for (const QJsonValue &value : places)
        QVERIFY(!value.toObject().contains("orderStopId"));
}

// A truck read with its trailer gives the truck's location, its date and the trailer's unit.
void TestDispatchRoutes::truckLocation()
{
    const Reply plain = m_server.call("GET", "trucks/1", {}, m_admin);
    QCOMPARE(plain.status, 200);
    const QJsonObject truck = plain.object();
    QVERIFY(truck.contains("locationId"));
    QVERIFY(truck.contains("locationDate"));
    const QString relations = QString::fromUtf8(QUrl::toPercentEncoding(R"({"trailer":true})"));
    const Reply withTrailer =
        m_server.call("GET", QStringLiteral("trucks/1?relations=%1&mergeRelations=true").arg(relations), {}, m_admin);
    QCOMPARE(withTrailer.status, 200);
    const QJsonObject object = withTrailer.object();
    QCOMPARE(object.value("locationId"), truck.value("locationId"));
    const QJsonValue unit = object.contains("trailer.unitNumber") ? object.value("trailer.unitNumber")
                                                                  : object.value("trailer").toObject().value("unitNumber");
    QVERIFY2(!unit.toString().isEmpty(), withTrailer.body.constData());
}

void TestDispatchRoutes::unassignedTrailersSet_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("hooked");
    QTest::addColumn<QString>("orderStatus");
    QTest::addColumn<bool>("taken");

    QTest::newRow("free") << true << false << QString() << false;
    QTest::newRow("inactive") << false << false << QString() << true;
    QTest::newRow("hooked to a truck") << true << true << QString() << true;
    QTest::newRow("on an unassigned order") << true << false << "Unassigned" << true;
    QTest::newRow("on an assigned order") << true << false << "Assigned" << true;
    QTest::newRow("on an order in progress") << true << false << "InProgress" << true;
    QTest::newRow("on a delivered order") << true << false << "Delivered" << false;
    QTest::newRow("on a completed order") << true << false << "Completed" << false;
}

// The set names the taken trailers, so that NOT IN it keeps the free ones.
void TestDispatchRoutes::unassignedTrailersSet()
{
    QFETCH(bool, active);
    QFETCH(bool, hooked);
    QFETCH(QString, orderStatus);
    QFETCH(bool, taken);

    const QString unit = QStringLiteral("SET-%1").arg(QString::fromLatin1(QTest::currentDataTag()));
    const qint64 trailer = create("trailers", {{"unitNumber", unit}, {"active", active}});
    QVERIFY(trailer > 0);
    if (hooked)
        QVERIFY(create("trucks", {{"unitNumber", unit}, {"trailerId", trailer}}) > 0);
    if (!orderStatus.isEmpty())
        QVERIFY(create("orders", {{"status", orderStatus}, {"trailerId", trailer}}) > 0);

    const auto listed = [&](const char *operation) {
        const QString filter = QStringLiteral(R"({"$and":[{"id":{"$eq":%1}},{"id":{"%2":"unassignedTrailers"}}]})")
                                   .arg(trailer)
                                   .arg(QLatin1String(operation));
        const Reply reply = m_server.call("GET", "trailers/list?fields=id&search=" + QString::fromUtf8(QUrl::toPercentEncoding(filter)),
                                          {}, m_admin);
        return reply.status == 200 ? int(reply.object().value("items").toArray().size()) : -reply.status;
    };
    QCOMPARE(listed("$notinsql"), taken ? 0 : 1);
    QCOMPARE(listed("$insql"), taken ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestDispatchRoutes)
#include "tst_dispatchroutes.moc"
