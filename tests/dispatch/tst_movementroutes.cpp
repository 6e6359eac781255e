// A movement's stored route against the stand-in over 127.0.0.1: the stand-in's
// movement read, waypoints and address list; the locations model's request chain,
// its reading of both waypoint forms, the address walk and the route it hands to
// the map; the stops view; and the order's movements list with its totals.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/movements/movementlocationslistmodel.h"
#include "gui/models/movements/movementwaypointslistmodel.h"
#include "gui/models/movements/ordermovementslistmodel.h"
#include "gui/models/movements/setlocationtitle.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QGeoLocation>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Headers = QList<StandInServer::Header>;

namespace {

constexpr int kOrder = 900;

// A waypoint object; `north` metres north of 41.0, -87.0.
QJsonObject point(double north, bool stop, double miles = 0, const QJsonObject &extra = {})
{
    // 111195 metres is one degree of latitude on the sphere QGeoCoordinate measures with, so
    // `north` comes back from distanceTo() almost exactly: point(2000.5) lies half a metre from
    // point(2000). The polyline is named after the position, "p2000" for 2000, which lets a test
    // tell whose leg it was handed.
    QJsonObject object{{"latitude", 41.0 + north / 111195.0}, {"longitude", -87.0}, {"waypoint", stop},
                       {"distance", miles}, {"polyline", QStringLiteral("p%1").arg(north)}};
    // Inserted last, so an extra key such as "locked" is added and one that is already there is
    // replaced.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// An address list entry at the same scale as point(): place("B", 3000) lies exactly on
// point(3000). Its id follows the whole kilometres, 503 here, so places less than a kilometre
// apart can share one.
QJsonObject place(const QString &name, double north, const QString &street = QStringLiteral("1 Main St"))
{
    return {{"locationId", 500 + int(north / 1000)}, {"name", name}, {"address", street}, {"city", "Joliet"},
            {"state", "IL"}, {"zip", "60431"}, {"country", "USA"},
            {"latitude", 41.0 + north / 111195.0}, {"longitude", -87.0}};
}

// A movement read as the stand-in merges its relations: "truck.mpG" goes into "truck".
QJsonObject movement(int id, const QJsonObject &extra = {})
{
    // The 100 miles differ from the sum of the points in the scripts on purpose of comparison: a
    // result of 100 shows that the movement's own distance was used, and any other that the points
    // were.
    QJsonObject object{{"id", id}, {"orderId", kOrder}, {"distance", 100.0}, {"tollDistance", 7.0},
                       {"tollCost", 3.5}, {"carrierId", 0}, {"generalOrderId", 0}, {"locked", false}};
    QJsonObject truck{{"mpG", 6.0}}, order{{"status", "Assigned"}};
    // The two dotted keys are routed into the nested objects; all other keys replace or join the
    // top-level defaults.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.key() == QLatin1String("truck.mpG"))
            truck.insert("mpG", it.value());
        else if (it.key() == QLatin1String("order.status"))
            order.insert("status", it.value());
        else
            object.insert(it.key(), it.value());
    }
    // The nested objects go in after the loop, so a plain "truck" or "order" key in `extra` would
    // be overwritten here.
    object.insert("truck", truck);
    object.insert("order", order);
    return object;
}

// One value per row from top to bottom: true for a stop, false for a via point between stops.
QList<bool> checkedColumn(const QAbstractItemModel &model)
{
    QList<bool> values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.index(i, 0).data(ListMenuItemsModel::CheckedRole).toBool());
    return values;
}

// Serves the locations model and the stops view alike, because both answer this role. The numbers
// differ in meaning: the miles that end at the row in the first, the miles on to the next stop in
// the second.
QList<double> distances(const QAbstractItemModel &model)
{
    QList<double> values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.index(i, 0).data(MovementLocationsListModel::DistanceRole).toDouble());
    return values;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the _data
// slot of the same name. init() and cleanup() run around every data row, so a row gets its own
// session and scripts, while the server, the home and the administrator's headers are shared by
// the whole run. Tests named standIn… call the server directly; the others go through the client's
// models.
class TestMovementRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void standInMovementRead();
    void standInWaypointsAndAddresses();
    void standInNeedsOrdersRight();

    void requestChain();
    void replacedChain();
    void badIds_data();
    void badIds();
    void editAllowed_data();
    void editAllowed();
    void waypointForms_data();
    void waypointForms();
    void addressWalk_data();
    void addressWalk();
    void routeForMap_data();
    void routeForMap();
    void pointsDistance_data();
    void pointsDistance();
    void locationTitle_data();
    void locationTitle();

    void movementsList();
    void movementsListEdges();

private:
    // Scripts the three replies of movement `id` and loads it; "" when loaded() came once.
    QString loadScripted(MovementLocationsListModel &model, int id, const QJsonObject &read, const QJsonValue &waypoints,
                         const QJsonArray &addresses, bool refresh = false)
    {
        // The scripts are keyed by the path without its query, and use kOrder because movement()
        // reports that order, from which the model builds its second and third paths.
        const QString base = QStringLiteral("orders/%1/movements/%2").arg(kOrder).arg(id);
        server->script("GET", base, {answer(200, read)});
        server->script("GET", base + "/waypoints", {answer(200, waypoints)});
        server->script("GET", base + "/address-list", {answer(200, addresses)});
        // The spy has to exist before load() so that no signal is missed.
        QSignalSpy loaded(&model, &MovementLocationsListModel::loaded);
        model.load(QString::number(kOrder), QString::number(id), refresh);
        // Failure is returned as text rather than checked here: QCOMPARE leaves only the function
        // it stands in, so the caller compares the result with an empty string and stops its own
        // test.
        if (!loaded.wait(10000))
            return QStringLiteral("<no loaded>");
        return loaded.size() == 1 ? QString() : QStringLiteral("<loaded %1 times>").arg(loaded.size());
    }
    QJsonObject read(const QString &path, const Headers &headers) const
    {
        return server->call("GET", path, {}, headers).object();
    }
    // The demo order's first leg of each place in the driving order (other demo
    // records add legs of their own).
    QList<qint64> legsOf(qint64 order) const
    {
        // Pairs of priority and id, so that plain sorting orders the legs by driving order and
        // then by id.
        QList<std::pair<qint64, qint64>> legs;
        const StandInServer::Reply reply = server->call("GET", QStringLiteral("orders/%1/movements").arg(order), {}, admin);
        // The list may come as a bare array or as an object with its rows under "items"; both are
        // read.
        QJsonArray rows = reply.json().isArray() ? reply.json().array() : reply.object().value("items").toArray();
        for (const QJsonValue &row : rows)
            legs.append({row["priority"].toInteger(), row["id"].toInteger()});

        std::sort(legs.begin(), legs.end());
        QList<qint64> ids;
        qint64 priority = -1;
        // After sorting, the first leg of each priority is the one with the lowest id. For (0,7),
        // (0,12), (1,8) the result is 7, 8: the 12 is skipped because its priority equals the one
        // just seen.
        for (const auto &leg : legs) {
            if (leg.first != priority)
                ids.append(leg.second);
            priority = leg.first;
        }
        return ids;
    }

    // Declared before the server and the session, so it is destroyed after them and the temporary
    // home outlasts whatever may still use it.
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Refers to the server, hence declared after it; cleanup() drops it after each test.
    std::unique_ptr<ClientSession> session;
    Headers admin;
};

// A failed check here makes Qt Test skip all tests, so none of them runs against a server that did
// not start or without the administrator's headers. The home is set up first, before the server
// and the client's preparation.
void TestMovementRoutes::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // Registered by name at run time so that the type can be passed through queued connections.
    qRegisterMetaType<HttpResult>();
    admin = StandInServer::sessionHeaders(server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                         server->demoPassword(),
                                                         QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
}

// Scripts and journal are emptied before the sign-in, so the journal holds the session's own
// requests as well. That is why the tests ask it for a part of a path and not for everything.
void TestMovementRoutes::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // The rights checker is one object for the whole process. Setting the type here undoes what
    // editAllowed() or movementsList() left behind, and it comes after the sign-in so that it has
    // the last word.
    RightsChecker::instance().setUserType(2);
}

void TestMovementRoutes::cleanup()
{
    session.reset();
}

// Reads the three demo legs of order 1 as the client does and checks the fields the locations
// model relies on, then a leg of order 4 for its general order.
void TestMovementRoutes::standInMovementRead()
{
    const QList<qint64> legs = legsOf(1);
    QCOMPARE(legs.size(), 3);
    // The encoded query is {"order":true,"truck":true} with mergeRelations=true, the same that
    // requestChain() expects from the model.
    const QString relations = QStringLiteral("?relations=%7B%22order%22%3Atrue%2C%22truck%22%3Atrue%7D&mergeRelations=true");
    // In driving order. The second leg is flagged as locked although part of its route can still
    // be edited, which movementsList() comes back to.
    const QList<bool> locked{true, true, false};
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const QJsonObject leg = read(QStringLiteral("orders/1/movements/%1").arg(legs[i]) + relations, admin);
        // The default of -1 matters: a missing or non-numeric field would otherwise read as 0 and
        // pass.
        QCOMPARE(leg["generalOrderId"].toInteger(-1), 0);
        QCOMPARE(leg["locked"].toBool(), locked[i]);
        // The order has no carrier, so none of its legs is a carrier's.
        QCOMPARE(leg["carrierId"].toVariant().toLongLong(), 0);
        QCOMPARE(leg["truck"]["mpG"].toDouble(), 6.5);
        QCOMPARE(leg["order"]["status"].toString(), QString("Unassigned"));
    }
    // A leg of an order carried under a general order names that order.
    const QJsonObject ltl = read("orders/4", admin);
    // Going through QVariant accepts the id as a number or as text.
    const qint64 general = ltl["generalOrderId"].toVariant().toLongLong();
    QVERIFY(general > 0);
    const QList<qint64> ltlLegs = legsOf(4);
    QVERIFY(!ltlLegs.isEmpty());
    QCOMPARE(read(QStringLiteral("orders/4/movements/%1").arg(ltlLegs.first()), admin)["generalOrderId"].toInteger(), general);
}

// The demo order has one leg for each way a route can be stored: a flat list with flags, two
// separate lists, and nothing. waypointForms() covers how the client reads them.
void TestMovementRoutes::standInWaypointsAndAddresses()
{
    const QList<qint64> legs = legsOf(1);
    QCOMPARE(legs.size(), 3);
    // Wholly dispatched and stored as one list whose points say which part is locked.
    const StandInServer::Reply flat = server->call("GET", QStringLiteral("orders/1/movements/%1/waypoints").arg(legs[0]), {}, admin);
    QCOMPARE(flat.status, 200);
    QVERIFY(flat.json().isArray());
    QCOMPARE(flat.json().array().size(), 3);
    // The key on the points is what tells this list from an unflagged one, where the movement's
    // own flag has to decide.
    QVERIFY(flat.json().array().at(0).toObject().contains("locked"));
    // Dispatched to its middle stop: both parts.
    const QJsonObject both = read(QStringLiteral("orders/1/movements/%1/waypoints").arg(legs[1]), admin);
    // The leg has three stops, and the middle one is in both lists: it closes the locked part and
    // opens the editable one.
    QCOMPARE(both["lockedWaypoints"].toArray().size(), 2);
    QCOMPARE(both["editableWaypoints"].toArray().size(), 3);
    // No route stored.
    QCOMPARE(server->call("GET", QStringLiteral("orders/1/movements/%1/waypoints").arg(legs[2]), {}, admin).json().array().size(), 0);

    // The same query that the model sends, so the stops that are not dispatched yet are included.
    const QJsonArray stops = server->call("GET", QStringLiteral("orders/1/movements/%1/address-list?onlyDispatched=false").arg(legs[1]),
                                          {}, admin).json().array();
    QCOMPARE(stops.size(), 3);
    for (const QJsonValue &stop : stops) {
        // The type is checked, not just the value: coordinates sent as text would fail here.
        QVERIFY(stop["latitude"].isDouble());
        QVERIFY(stop["longitude"].isDouble());
        QVERIFY(!stop["name"].toString().isEmpty());
    }
    // Stops in driving order: the last locked point and the first editable one are the middle stop.
    QCOMPARE(stops.at(1)["latitude"].toDouble(), both["lockedWaypoints"].toArray().last()["latitude"].toDouble());
    // A movement of another order is none of this order's.
    QCOMPARE(server->call("GET", QStringLiteral("orders/2/movements/%1/waypoints").arg(legs[0]), {}, admin).status, 404);
}

void TestMovementRoutes::standInNeedsOrdersRight()
{
    const QList<qint64> legs = legsOf(1);
    QVERIFY(!legs.isEmpty());
    // A session that holds a right, only not one for orders, so a refusal is about the missing
    // right and not about a missing sign-in.
    const Headers reader = server->sessionHolding("routes-reader@northwind.example", {"trucks_view"});
    QVERIFY(!reader.isEmpty());
    // All three requests of the chain are tried on a leg that exists, so 403 cannot be confused
    // with a movement that was not found.
    for (const QString &tail : {QString(), QStringLiteral("/waypoints"), QStringLiteral("/address-list")})
        QCOMPARE(server->call("GET", QStringLiteral("orders/1/movements/%1%2").arg(legs[0]).arg(tail), {}, reader).status, 403);
}

// Follows one load through its three requests: the movement, its waypoints, its address list. The
// load asks for order 777 while the reply names order 900, which makes visible where the later
// paths take their order from.
void TestMovementRoutes::requestChain()
{
    // The waypoints request fails; the address list still follows and builds the route.
    const QString base = QStringLiteral("orders/%1/movements/31").arg(kOrder);
    server->script("GET", QStringLiteral("orders/777/movements/31"), {answer(200, movement(31, {{"orderId", kOrder}}))});
    server->script("GET", base + "/waypoints", {answer(500, QJsonObject{{"message", "down"}})});
    server->script("GET", base + "/address-list", {answer(200, QJsonArray{place("A", 0), place("B", 5000)})});
    MovementLocationsListModel model(nullptr);
    // Checks the model's signals and indexes against the rules of QAbstractItemModel during the
    // whole test and fails it on a breach.
    QAbstractItemModelTester tester(&model);
    QSignalSpy loaded(&model, &MovementLocationsListModel::loaded);
    QSignalSpy changed(&model, &MovementLocationsListModel::locationsChanged);
    model.load("777", "31", false);
    // Waits for locationsChanged(); the next check then requires that loaded() has come by that
    // time, and just once.
    QVERIFY(changed.wait(10000));
    QCOMPARE(loaded.size(), 1);

    const QJsonArray journal = server->journal("/movements/31");
    // Exactly three, so the failed waypoints request was neither repeated nor did it end the
    // chain.
    QCOMPARE(journal.size(), 3);
    QVERIFY(journal.at(0)["path"].toString().endsWith("orders/777/movements/31"));
    using Query = QList<QPair<QString, QString>>;
    QCOMPARE(StandInServer::queryOf(journal.at(0)),
             (Query{{"relations", R"({"order":true,"truck":true})"}, {"mergeRelations", "true"}}));
    // The next paths take the order the server reported.
    QVERIFY(journal.at(1)["path"].toString().endsWith(base + "/waypoints"));
    QVERIFY(journal.at(2)["path"].toString().endsWith(base + "/address-list"));
    QCOMPARE(StandInServer::queryOf(journal.at(2)), (Query{{"onlyDispatched", "false"}}));

    QCOMPARE(model.rowCount(), 2);
    // Without waypoints each address becomes a stop row, and the second gets the movement's whole
    // distance, the 100 from movement().
    QCOMPARE(distances(model), (QList<double>{0, 100}));
    QCOMPARE(model.editableStoredDistance(), 100.0);
    // A failed waypoints request does not block saving, since the addresses alone gave a route.
    QVERIFY(model.saveEnabled());
    QCOMPARE(model.mpG(), 6.0);
}

// Starts movement 41, replaces it by 42 while its waypoints reply is held back, and checks that
// the late reply is dropped. The three routes have 90, 30 and 50 miles, so the stored distance
// tells whose data the model holds.
void TestMovementRoutes::replacedChain()
{
    const QString first = QStringLiteral("orders/%1/movements/41").arg(kOrder);
    server->script("GET", first, {answer(200, movement(41))});
    // The delay keeps the first chain in its second step long enough for the next load to overtake
    // it.
    server->script("GET", first + "/waypoints", {QJsonObject{{"status", 200}, {"delayMs", 600},
                                                             {"body", QJsonArray{point(0, true), point(9000, true, 90)}}}});
    MovementLocationsListModel model(nullptr);
    QAbstractItemModelTester tester(&model);
    model.load(QString::number(kOrder), "41", false);
    // Waits until the waypoints request has reached the server. Loading 42 sooner could replace
    // the chain before its second step, and there would be no late reply to test.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal("/movements/41/waypoints").size(), 1, 10000);

    QCOMPARE(loadScripted(model, 42, movement(42), QJsonArray{point(0, true), point(3000, true, 30)},
                          {place("A", 0), place("B", 3000)}),
             QString());
    QCOMPARE(model.editableStoredDistance(), 30.0);
    // The replaced chain's late reply changes nothing and goes no further: once it
    // was answered, a whole chain of another movement runs after it.
    QTRY_VERIFY_WITH_TIMEOUT(server->journal("/movements/41/waypoints").at(0)["status"].toInt() == 200, 10000);
    QCOMPARE(loadScripted(model, 43, movement(43), QJsonArray{point(0, true), point(5000, true, 50)},
                          {place("A", 0), place("B", 5000)}),
             QString());
    // The address list is the step that a continued chain would request next.
    QVERIFY(server->journal("/movements/41/address-list").isEmpty());
    // A late reply that was taken in would show as 90 here.
    QCOMPARE(model.editableStoredDistance(), 50.0);
}

// The first two rows give load() a movement id it must refuse; the others give a good id, but an
// order in the reply from which no further path may be built. QJsonValue lets that order be a
// number or text.
void TestMovementRoutes::badIds_data()
{
    QTest::addColumn<QString>("movementId");
    QTest::addColumn<QJsonValue>("replyOrder");
    QTest::newRow("movement 0") << "0" << QJsonValue(kOrder);
    QTest::newRow("movement text") << "5/../9" << QJsonValue(kOrder);
    QTest::newRow("reply order abc") << "51" << QJsonValue("abc");
    QTest::newRow("reply order path") << "51" << QJsonValue("5/../9");
    QTest::newRow("reply order negative") << "51" << QJsonValue(-3);
}

void TestMovementRoutes::badIds()
{
    QFETCH(QString, movementId);
    QFETCH(QJsonValue, replyOrder);
    // Only movement 51 is scripted, so this reply matters to the last three rows alone.
    server->script("GET", QStringLiteral("orders/%1/movements/51").arg(kOrder), {answer(200, movement(51, {{"orderId", replyOrder}}))});
    MovementLocationsListModel model(nullptr);
    QAbstractItemModelTester tester(&model);
    QSignalSpy loaded(&model, &MovementLocationsListModel::loaded);
    QSignalSpy changed(&model, &MovementLocationsListModel::locationsChanged);
    model.load(QString::number(kOrder), movementId, false);
    // A refused id still ends the load with loaded() and one locationsChanged(), so whoever waits
    // for the model is not left hanging.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.saveEnabled());
    // The chain stops before its second step in every row.
    QVERIFY(server->journal("/waypoints").isEmpty());
    QVERIFY(server->journal("/address-list").isEmpty());
    // No request path with ".." in it was sent: the text is rejected, not passed on to the server.
    QVERIFY(server->journal("..").isEmpty());
}

// The rule the rows spell out: a general order forbids editing for every user type tried, and is
// checked ahead of the rest. Otherwise only a completed movement that has miles is closed, and
// user type 4 may edit even that. A completed movement with 0 miles stays open, as does one with a
// status the client does not know.
void TestMovementRoutes::editAllowed_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("generalOrder");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("assigned") << "Assigned" << 120.0 << 0 << 2 << true;
    QTest::newRow("unknown status") << "Whatever" << 120.0 << 0 << 2 << true;
    QTest::newRow("completed, no miles") << "Completed" << 0.0 << 0 << 2 << true;
    QTest::newRow("completed, miles") << "Completed" << 120.0 << 0 << 2 << false;
    QTest::newRow("completed, miles, administrator") << "Completed" << 120.0 << 0 << 4 << true;
    QTest::newRow("general order") << "Assigned" << 120.0 << 12 << 4 << false;
    QTest::newRow("general order, completed, no miles") << "Completed" << 0.0 << 12 << 2 << false;
}

void TestMovementRoutes::editAllowed()
{
    QFETCH(QString, status);
    QFETCH(double, distance);
    QFETCH(int, generalOrder);
    QFETCH(int, userType);
    QFETCH(bool, allowed);
    // Replaces the type 2 from init() before the model is loaded.
    RightsChecker::instance().setUserType(userType);
    MovementLocationsListModel model(nullptr);
    QCOMPARE(loadScripted(model, 61,
                          movement(61, {{"order.status", status}, {"distance", distance}, {"generalOrderId", generalOrder}}),
                          QJsonArray{point(0, true), point(3000, true, 30)}, {place("A", 0), place("B", 3000)}),
             QString());
    QCOMPARE(model.editAllowed(), allowed);
    // With a full route loaded, saving follows the edit permission. badIds() shows the other
    // condition: without rows there is nothing to save.
    QCOMPARE(model.saveEnabled(), allowed);
}

// Each row gives a stored form, the movement's own locked flag, and the points and miles expected
// in both parts. The miles of a part's first point never count, because no leg ends there.
void TestMovementRoutes::waypointForms_data()
{
    QTest::addColumn<QJsonValue>("waypoints");
    QTest::addColumn<bool>("movementLocked");
    QTest::addColumn<int>("locked");
    QTest::addColumn<int>("editable");
    QTest::addColumn<QList<double>>("stopMiles");   // of the five stop rows, in walk order
    QTest::addColumn<double>("lockedMiles");
    QTest::addColumn<double>("editableMiles");

    // Gives 10 + 20 = 30 locked miles; the 5 on the first point is left out.
    const QJsonArray three{point(0, true, 5), point(1000, false, 10), point(2000, true, 20)};
    // The points at 2000 and 2000.5 are taken as one stop. The editable part keeps its two points,
    // the 4 miles on its first one are dropped, and the stops read 0, 20, 40. The two spare
    // address entries add rows with 0 miles.
    QTest::newRow("two lists, joined within a metre")
        << QJsonValue(QJsonObject{{"lockedWaypoints", three},
                                  {"editableWaypoints", QJsonArray{point(2000.5, true, 4), point(4000, true, 40)}}})
        << false << 3 << 2 << QList<double>{0, 20, 40, 0, 0} << 30.0 << 40.0;
    // Here the gap is too wide to be one place, so the end of the locked part is put in front of
    // the editable one. That makes three points, 2000, 2050 and 4000, and the 4 miles now belong
    // to a leg: 4 + 40 = 44.
    QTest::newRow("two lists, 50 m apart")
        << QJsonValue(QJsonObject{{"lockedWaypoints", three},
                                  {"editableWaypoints", QJsonArray{point(2050, true, 4), point(4000, true, 40)}}})
        << false << 3 << 3 << QList<double>{0, 20, 4, 40, 0} << 30.0 << 44.0;
    // The movement is flagged as locked, yet nothing becomes locked: with separate lists the lists
    // decide.
    QTest::newRow("only the editable key")
        << QJsonValue(QJsonObject{{"editableWaypoints", QJsonArray{point(0, true), point(4000, true, 40)}}})
        << true << 0 << 2 << QList<double>{0, 40, 0, 0, 0} << 0.0 << 40.0;
    // The last locked point, 1000, also opens the editable part, which therefore has three points
    // and 20 + 30 = 50 miles.
    QTest::newRow("flat, flagged")
        << QJsonValue(QJsonArray{point(0, true, 0, {{"locked", true}}), point(1000, true, 10, {{"locked", true}}),
                                 point(2000, true, 20, {{"locked", false}}), point(3000, true, 30, {{"locked", false}})})
        << false << 2 << 3 << QList<double>{0, 10, 20, 30, 0} << 10.0 << 50.0;
    // A single locked point followed by editable ones makes no locked leg. It only serves as the
    // start of the editable part, so the locked part is empty.
    QTest::newRow("flat, first leg editable")
        << QJsonValue(QJsonArray{point(0, true, 0, {{"locked", true}}), point(1000, true, 10, {{"locked", false}})})
        << true << 0 << 2 << QList<double>{0, 10, 0, 0, 0} << 0.0 << 10.0;
    // With nothing editable after it the lone point stays locked. Its 8 miles do not count, nor
    // does the movement's distance step in, since a waypoint is stored.
    QTest::newRow("flat, one locked point") << QJsonValue(QJsonArray{point(0, true, 8, {{"locked", true}})}) << false
                                            << 1 << 0 << QList<double>{0, 0, 0, 0, 0} << 0.0 << 0.0;
    // The key is present, so the movement's flag is not consulted, and text is not taken as true.
    // Read as unflagged, both points would have been locked.
    QTest::newRow("flat, locked as text")
        << QJsonValue(QJsonArray{point(0, true, 0, {{"locked", "true"}}), point(1000, true, 10, {{"locked", "true"}})})
        << true << 0 << 2 << QList<double>{0, 10, 0, 0, 0} << 0.0 << 10.0;
    // No point has the key, so the movement's flag decides for the whole list; the next row is the
    // same list with the flag off.
    QTest::newRow("flat, unflagged, movement locked")
        << QJsonValue(QJsonArray{point(0, true, 3), point(1000, true, 10)}) << true << 2 << 0 << QList<double>{0, 10, 0, 0, 0} << 10.0 << 0.0;
    QTest::newRow("flat, unflagged, movement open")
        << QJsonValue(QJsonArray{point(0, true, 3), point(1000, true, 10)}) << false << 0 << 2 << QList<double>{0, 10, 0, 0, 0} << 0.0 << 10.0;
    // The null latitude and the point with no coordinates at all are dropped before anything is
    // counted, along with the 99 miles of the latter.
    QTest::newRow("points without coordinates")
        << QJsonValue(QJsonArray{point(0, true), QJsonObject{{"latitude", QJsonValue()}, {"waypoint", true}},
                                 QJsonObject{{"waypoint", true}, {"distance", 99}}, point(1000, true, 10)})
        << false << 0 << 2 << QList<double>{0, 10, 0, 0, 0} << 0.0 << 10.0;
}

// Compares both parts, their miles and the stop rows with the expected values, then checks that
// the two parts meet.
void TestMovementRoutes::waypointForms()
{
    QFETCH(QJsonValue, waypoints);
    QFETCH(bool, movementLocked);
    QFETCH(int, locked);
    QFETCH(int, editable);
    QFETCH(QList<double>, stopMiles);
    QFETCH(double, lockedMiles);
    QFETCH(double, editableMiles);
    MovementLocationsListModel model(nullptr);
    QAbstractItemModelTester tester(&model);
    // One address entry per stop, so that every point of the combined route gives a row.
    QJsonArray addresses;
    // Five entries are more than the stops of any form above, so no point is cut off. Entries go
    // to stops in order and not by position: in the first row the stop at 2000 takes S1, which
    // lies at 1000.
    for (int i = 0; i < 5; ++i)
        addresses.append(place(QStringLiteral("S%1").arg(i), i * 1000));
    QCOMPARE(loadScripted(model, 71, movement(71, {{"locked", movementLocked}, {"tollDistance", 0}, {"tollCost", 0}}),
                          waypoints, addresses),
             QString());
    QCOMPARE(model.routeLocations(true).size(), locked);
    QCOMPARE(model.routeLocations(false).size(), editable);
    QList<double> stops;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Via rows are left out, because stopMiles lists stops only.
        if (model.index(row).data(ListMenuItemsModel::CheckedRole).toBool())
            stops.append(model.index(row).data(MovementLocationsListModel::DistanceRole).toDouble());
    }
    QCOMPARE(stops, stopMiles);
    QCOMPARE(model.lockedDistance(), lockedMiles);
    QCOMPARE(model.editableStoredDistance(), editableMiles);
    // No leg ends at a route's first point.
    for (const bool part : {true, false}) {
        const QVariantList legs = model.routePolylines(part);
        // A part of n points has n - 1 legs; qMax covers an empty part, where that would be -1.
        QCOMPARE(legs.size(), qMax(0, (part ? locked : editable) - 1));
    }
    if (locked > 1 && editable > 1) {
        // The editable route starts where the locked one ends.
        const QGeoCoordinate end = model.routeLocations(true).constLast().value<QGeoLocation>().coordinate();
        const QGeoCoordinate start = model.routeLocations(false).constFirst().value<QGeoLocation>().coordinate();
        // A tolerance is needed because the first form joins points half a metre apart without
        // moving them.
        QVERIFY(end.distanceTo(start) < 1.0);
    }
}

// Shows how waypoints and address entries are merged into rows: a point marked as a stop uses up
// the next entry, a point in between becomes a via row, and the walk ends with the entries.
void TestMovementRoutes::addressWalk_data()
{
    QTest::addColumn<QJsonValue>("waypoints");
    QTest::addColumn<QJsonArray>("addresses");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QList<double>>("rowMiles");
    QTest::addColumn<QList<double>>("toNextStop");   // the stops view

    const QJsonArray abc{place("A", 0), place("B", 3000), place("C", 4000)};
    // The stops view adds up the legs between two stops: 10 + 20 + 30 = 60 from A to B, then 40 to
    // C, and 0 for the last stop.
    QTest::newRow("stop, via, via, stop, stop")
        << QJsonValue(QJsonArray{point(0, true), point(1000, false, 10), point(2000, false, 20), point(3000, true, 30),
                                 point(4000, true, 40)})
        << abc << QList<bool>{true, false, false, true, true} << QList<double>{0, 10, 20, 30, 40}
        << QList<double>{60, 40, 0};
    // C has no waypoint left, but keeps its row as a stop with 0 miles.
    QTest::newRow("more entries than stops") << QJsonValue(QJsonArray{point(0, true), point(3000, true, 10)}) << abc
                                             << QList<bool>{true, true, true} << QList<double>{0, 10, 0}
                                             << QList<double>{10, 0, 0};
    // Both entries are used up at 3000, so the points at 3500 and 4000 give no rows and their 7
    // and 9 miles appear in neither column. A to B is 5 + 10 = 15.
    QTest::newRow("points after the last entry's stop")
        << QJsonValue(QJsonArray{point(0, true), point(1000, false, 5), point(3000, true, 10), point(3500, false, 7),
                                 point(4000, true, 9)})
        << QJsonArray{place("A", 0), place("B", 3000)} << QList<bool>{true, false, true} << QList<double>{0, 5, 10}
        << QList<double>{15, 0};
    // The 100 is the movement's own distance, placed on the stop where the route ends.
    QTest::newRow("no waypoints stored") << QJsonValue(QJsonArray()) << QJsonArray{place("A", 0), place("B", 3000)}
                                         << QList<bool>{true, true} << QList<double>{0, 100} << QList<double>{100, 0};
    // One stop has no leg, so the movement's distance is not placed anywhere.
    QTest::newRow("no waypoints, one address") << QJsonValue(QJsonArray()) << QJsonArray{place("A", 0)}
                                               << QList<bool>{true} << QList<double>{0} << QList<double>{0};
    // An entry without a latitude still gets its row, but the movement's 100 miles are not given
    // to a route that lacks a position.
    QJsonObject blind = place("B", 3000);
    blind.remove("latitude");
    QTest::newRow("no waypoints, an address without coordinates")
        << QJsonValue(QJsonArray()) << QJsonArray{place("A", 0), blind} << QList<bool>{true, true}
        << QList<double>{0, 0} << QList<double>{0, 0};
}

void TestMovementRoutes::addressWalk()
{
    QFETCH(QJsonValue, waypoints);
    QFETCH(QJsonArray, addresses);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<double>, rowMiles);
    QFETCH(QList<double>, toNextStop);
    MovementLocationsListModel model(nullptr);
    MovementWaypointsListModel stops(nullptr);
    // Connected while the model is still empty, so the view has to follow the load through the
    // model's signals.
    stops.setSourceModel(&model);
    QAbstractItemModelTester tester(&model);
    QAbstractItemModelTester stopsTester(&stops);
    QCOMPARE(loadScripted(model, 91, movement(91), waypoints, addresses), QString());
    QCOMPARE(checkedColumn(model), checked);
    QCOMPARE(distances(model), rowMiles);
    QCOMPARE(distances(stops), toNextStop);
    QCOMPARE(stops.roleNames().value(MovementLocationsListModel::DistanceRole), QByteArray("distance"));
    // Stop rows carry the entry's id, name and one-line address; via rows none.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        // Emptiness is compared with the negated flag, which checks both directions: a stop must
        // have a name, a via row must not.
        QCOMPARE(at.data(ListMenuItemsModel::TextRole).toString().isEmpty(), !checked[row]);
        QCOMPARE(at.data(ListMenuItemsModel::IdRole).toString().isEmpty(), !checked[row]);
        if (checked[row])
            QCOMPARE(at.data(ListMenuItemsModel::ExtraTextRole).toString(), QString("1 Main St, Joliet, IL 60431, USA"));
    }
}

// Both rows load the same route. "stored" keeps the via point and hands over a polyline for each
// leg; "refresh" leaves the editable part only its stops, 1000 and 3000, and no legs. The polyline
// "p1000" of the first editable point is absent because no leg ends there.
void TestMovementRoutes::routeForMap_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("editablePoints");
    QTest::addColumn<QVariantList>("editableLegs");
    QTest::newRow("stored") << false << 3
                            << QVariantList{QVariantMap{{"distance", 5.0}, {"polyline", "p2000"}},
                                            QVariantMap{{"distance", 8.0}, {"polyline", "p3000"}}};
    QTest::newRow("refresh") << true << 2 << QVariantList();
}

void TestMovementRoutes::routeForMap()
{
    QFETCH(bool, refresh);
    QFETCH(int, editablePoints);
    QFETCH(QVariantList, editableLegs);
    MovementLocationsListModel model(nullptr);
    const QJsonObject waypoints{{"lockedWaypoints", QJsonArray{point(0, true), point(1000, true, 10)}},
                                {"editableWaypoints", QJsonArray{point(1000, true), point(2000, false, 5), point(3000, true, 8)}}};
    QCOMPARE(loadScripted(model, 12, movement(12), waypoints,
                          {place("A", 0), place("B", 1000), place("C", 3000)}, refresh),
             QString());
    // The movement id with the top bit set, 2147483660 for 12, so the locked route's id differs
    // from the plain movement id.
    QCOMPARE(model.lockedRouteId(), 12u | 0x80000000u);
    QVERIFY(model.hasLockedRoute());
    QVERIFY(model.hasEditableRoute());
    // Having a locked part does not make the movement locked while another part can be edited.
    QVERIFY(!model.locked());
    // Expected the same in both rows: a refresh leaves the locked part's leg alone.
    QCOMPARE(model.routePolylines(true), (QVariantList{QVariantMap{{"distance", 10.0}, {"polyline", "p1000"}}}));
    QCOMPARE(model.routePolylines(false), editableLegs);
    const QVariantList editable = model.routeLocations(false);
    QCOMPARE(editable.size(), editablePoints);
    // Stops carry their row's name over the address line; via points stay as they are.
    const QVariantList locked = model.routeLocations(true);
    QCOMPARE(locked.at(0).value<QGeoLocation>().address().text(), QString("A\n1 Main St, Joliet, IL 60431, USA"));
    QCOMPARE(editable.constLast().value<QGeoLocation>().address().text(), QString("C\n1 Main St, Joliet, IL 60431, USA"));
    QCOMPARE(model.editableStartWaypointId(), QVariant());
    // Only the stored route has a via point at index 1. A coordinate made from latitude and
    // longitude alone has NaN as its altitude, so 0 here means that the altitude was set.
    if (!refresh)
        QCOMPARE(editable.at(1).value<QGeoLocation>().coordinate().altitude(), 0.0);
}

// The loaded route has four stops and therefore three legs. The list must have exactly one value
// per leg; any other length leaves the rows as they were and sends no signal. When it fits, 1, 2,
// 3 go to the second to fourth stop, and the via point in row 1 falls to 0.
void TestMovementRoutes::pointsDistance_data()
{
    QTest::addColumn<QList<double>>("list");
    QTest::addColumn<QList<double>>("rowMiles");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("one per stop") << QList<double>{1, 2, 3} << QList<double>{0, 0, 1, 2, 3} << true;
    QTest::newRow("too few") << QList<double>{1, 2} << QList<double>{0, 5, 10, 20, 30} << false;
    QTest::newRow("too many") << QList<double>{1, 2, 3, 4} << QList<double>{0, 5, 10, 20, 30} << false;
    QTest::newRow("empty") << QList<double>{} << QList<double>{0, 5, 10, 20, 30} << false;
}

void TestMovementRoutes::pointsDistance()
{
    QFETCH(QList<double>, list);
    QFETCH(QList<double>, rowMiles);
    QFETCH(bool, signalled);
    MovementLocationsListModel model(nullptr);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(loadScripted(model, 13, movement(13),
                          QJsonArray{point(0, true), point(1000, false, 5), point(2000, true, 10), point(3000, true, 20),
                                     point(4000, true, 30)},
                          {place("A", 0), place("B", 2000), place("C", 3000), place("D", 4000)}),
             QString());
    // Created after the load, so that only setPointsDistance() is counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setPointsDistance(list);
    QCOMPARE(distances(model), rowMiles);
    QCOMPARE(changed.size(), signalled ? 1 : 0);
    if (signalled) {
        // One signal spans rows 0 to 4 and names the distance role alone, in place of a signal for
        // each row.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 4);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{MovementLocationsListModel::DistanceRole});
    }
}

// An empty `text` means an address built from street and city, "-" means none, and anything else
// is set as the address's own text. The title puts the trimmed name on a line above the address,
// unless the address is the name or already begins with it. That comparison minds the case, so
// "acme" gets "Acme" put above it.
void TestMovementRoutes::locationTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("name and address") << "Acme" << "1 Main St" << "" << "Acme\n1 Main St, Joliet";
    QTest::newRow("name trimmed") << "  Acme " << "1 Main St" << "" << "Acme\n1 Main St, Joliet";
    QTest::newRow("no name") << "" << "1 Main St" << "" << "1 Main St, Joliet";
    QTest::newRow("name only") << "Acme" << "" << "-" << "Acme";
    QTest::newRow("line is the name") << "1 Main St, Joliet" << "1 Main St" << "" << "1 Main St, Joliet";
    QTest::newRow("already titled") << "Acme" << "" << "Acme\n5 Elm St" << "Acme\n5 Elm St";
    QTest::newRow("titled in other case") << "Acme" << "" << "acme\n5 Elm St" << "Acme\nacme\n5 Elm St";
    QTest::newRow("nothing") << "" << "" << "-" << "";
}

void TestMovementRoutes::locationTitle()
{
    QFETCH(QString, name);
    QFETCH(QString, street);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QGeoAddress address;
    if (text == QLatin1String("-")) {
        // No address at all.
    } else if (!text.isEmpty()) {
        address.setText(text);
    } else {
        address.setStreet(street);
        address.setCity("Joliet");
    }
    QGeoLocation location;
    location.setAddress(address);
    setLocationTitle(location, name);
    // Text that QGeoAddress generates from its fields counts as no title. In the row "no name"
    // this proves that the address line is stored as text even though there is no name to add.
    QCOMPARE(location.address().isTextGenerated() ? QString() : location.address().text(), title);
}

void TestMovementRoutes::movementsList()
{
    RightsChecker::instance().setUserType(4);
    const QList<qint64> legs = legsOf(1);
    QCOMPARE(legs.size(), 3);
    // The distances as the server holds them, read without the models to have something
    // independent to compare with.
    QList<double> stored;
    for (const qint64 leg : legs)
        stored.append(read(QStringLiteral("orders/1/movements/%1").arg(leg), admin)["distance"].toDouble());
    const double truckMpG = read("trucks/1", admin)["mpG"].toDouble();

    OrderMovementsListModel list;
    QAbstractItemModelTester tester(&list);
    // The list has a dataChanged() of its own for its totals, next to the item model's signal of
    // the same name. Both are spied on below and must be told apart by their class.
    QSignalSpy orderChanged(&list, &OrderMovementsListModel::dataChanged);
    list.setOrderId(1);
    list.setOrderId(1);
    // Setting the same order again sends nothing.
    QCOMPARE(orderChanged.size(), 1);

    // Collected in one list because two spies could not show the order: the totals are announced
    // first, then the end of the load.
    QStringList signalsSeen;
    connect(&list, &OrderMovementsListModel::dataChanged, this, [&] { signalsSeen.append("dataChanged"); });
    connect(&list, &OrderMovementsListModel::loaded, this, [&] { signalsSeen.append("loaded"); });
    QSignalSpy loaded(&list, &OrderMovementsListModel::loaded);
    const QList<uint> ids{uint(legs[0]), uint(legs[1]), uint(legs[2])};
    // A second load while the first runs starts over; only its own end is told.
    list.load(ids.mid(0, 2), false);
    // Asks for three movements where the replaced load asked for two, so the row count also shows
    // which of them won.
    list.load(ids, false);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(signalsSeen, (QStringList{"dataChanged", "loaded"}));

    QCOMPARE(list.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex at = list.index(row);
        QCOMPARE(at.data(OrderMovementsListModel::MovementIdRole).toUInt(), ids[row]);
        // Compared with a tolerance, since the row's value may be a sum of legs and such sums of
        // doubles need not be exact.
        QVERIFY(qAbs(at.data(OrderMovementsListModel::DistanceRole).toDouble() - stored[row]) < 1e-6);
        // Stays empty until the page hands over its own values through setPointsDistance().
        QVERIFY(at.data(OrderMovementsListModel::PointsDistanceRole).value<QList<double>>().isEmpty());
        auto *locations = at.data(OrderMovementsListModel::LocationsModelRole).value<MovementLocationsListModel *>();
        auto *stops = at.data(OrderMovementsListModel::WaypointsModelRole).value<MovementWaypointsListModel *>();
        QVERIFY(locations && stops);
        QCOMPARE(stops->sourceModel(), locations);
        QCOMPARE(stops->rowCount() >= 2, true);
    }
    // The server flags the second leg as locked too, but its waypoints leave an editable part, so
    // the row reports false.
    QCOMPARE((QList<bool>{list.index(0).data(OrderMovementsListModel::LockedRole).toBool(),
                          list.index(1).data(OrderMovementsListModel::LockedRole).toBool(),
                          list.index(2).data(OrderMovementsListModel::LockedRole).toBool()}),
             (QList<bool>{true, false, false}));
    QVERIFY(qAbs(list.totalDistance() - (stored[0] + stored[1] + stored[2])) < 1e-6);
    QCOMPARE(list.index(2).data(OrderMovementsListModel::MpGRole).toDouble(), truckMpG);
    QCOMPARE(list.averageMpG(), truckMpG);
    QVERIFY(!list.carrierMode());
    QVERIFY(list.saveEnabled());
    QVERIFY(list.totalTollCost() > 0);

    // The page writes the map's miles; the same value again changes nothing.
    QSignalSpy items(&list, &QAbstractItemModel::dataChanged);
    // From here `items` counts changes of rows and `totals` changes of the sums.
    QSignalSpy totals(&list, &OrderMovementsListModel::dataChanged);
    const QModelIndex second = list.index(1);
    // Three refusals: an unchanged value, a role that cannot be written, and an invalid index.
    // None of them may send either signal.
    QVERIFY(!list.setData(second, second.data(OrderMovementsListModel::DistanceRole), OrderMovementsListModel::DistanceRole));
    QVERIFY(!list.setData(second, 5, OrderMovementsListModel::MovementIdRole));
    QVERIFY(!list.setData(QModelIndex(), 5.0, OrderMovementsListModel::DistanceRole));
    QCOMPARE(items.size() + totals.size(), 0);
    const double before = list.totalDistance();
    QVERIFY(list.setData(second, 12.5, OrderMovementsListModel::DistanceRole));
    // The total is moved by the difference of this one row: its stored miles go out, 12.5 come in.
    QVERIFY(qAbs(list.totalDistance() - (before - stored[1] + 12.5)) < 1e-6);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).at(2).value<QList<int>>(), QList<int>{OrderMovementsListModel::DistanceRole});
    QCOMPARE(totals.size(), 1);
    QVERIFY(list.setData(second, 2.25, OrderMovementsListModel::TollCostRole));
    QCOMPARE(second.data(OrderMovementsListModel::TollCostRole).toDouble(), 2.25);

    items.clear();
    totals.clear();
    list.setPointsDistance(QModelIndex(), {1, 2});
    QCOMPARE(items.size(), 0);
    // The second leg has three stops, hence two values. They change the row but no total, so
    // `totals` stays at 0.
    list.setPointsDistance(second, {1.5, 2.5});
    QCOMPARE(second.data(OrderMovementsListModel::PointsDistanceRole).value<QList<double>>(), (QList<double>{1.5, 2.5}));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).at(2).value<QList<int>>(), QList<int>{OrderMovementsListModel::PointsDistanceRole});
    QCOMPARE(totals.size(), 0);

    // A later change of a movement's locations shows in its row at once.
    items.clear();
    auto *locations = second.data(OrderMovementsListModel::LocationsModelRole).value<MovementLocationsListModel *>();
    // The row then drops the 12.5 written above and reads the stored miles again: a change in its
    // stops makes the row take its distance from the locations model.
    QVERIFY(locations->remove(0));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).at(0).toModelIndex().row(), 1);
    QVERIFY(qAbs(second.data(OrderMovementsListModel::DistanceRole).toDouble() - stored[1]) < 1e-6);

    // Reset Route: the same movements again, the editable parts to be calculated anew.
    loaded.clear();
    list.load(ids, true);
    QVERIFY(loaded.wait(10000));
    // The replaced first load never told its end.
    QCOMPARE(signalsSeen.count("loaded"), 2);
    // Fetched from the row again, not kept from before the load.
    auto *again = list.index(1).data(OrderMovementsListModel::LocationsModelRole).value<MovementLocationsListModel *>();
    // After the reset the editable part has no legs, while the locked part keeps the one between
    // its two points.
    QVERIFY(again->routePolylines(false).isEmpty());
    QCOMPARE(again->routePolylines(true).size(), 1);
}

// First an empty list, then rows that mix own trucks, a carrier and a failed read, then a carrier
// alone.
void TestMovementRoutes::movementsListEdges()
{
    OrderMovementsListModel list;
    QAbstractItemModelTester tester(&list);
    QSignalSpy loaded(&list, &OrderMovementsListModel::loaded);
    QSignalSpy totals(&list, &OrderMovementsListModel::dataChanged);
    list.load({}, false);
    QCOMPARE(list.rowCount(), 0);
    // Loading no movements ends without a signal, so waiting for loaded() after it would run into
    // the time limit.
    QCOMPARE(loaded.size() + totals.size(), 0);
    QCOMPARE(list.totalDistance(), 0.0);
    QCOMPARE(list.averageMpG(), 0.0);
    // With no movement that has its own truck, carrier mode holds even for an empty list.
    QVERIFY(list.carrierMode());
    QVERIFY(!list.saveEnabled());

    // Two trucks and a carrier; a movement that cannot be read still counts.
    list.setOrderId(kOrder);
    // Each scripted movement has one leg of 10 miles, while movement() reports 100; the sums below
    // show that the points win.
    const auto script = [this](int id, const QJsonObject &extra) {
        const QString base = QStringLiteral("orders/%1/movements/%2").arg(kOrder).arg(id);
        server->script("GET", base, {answer(200, movement(id, extra))});
        server->script("GET", base + "/waypoints", {answer(200, QJsonArray{point(0, true), point(1000, true, 10)})});
        server->script("GET", base + "/address-list", {answer(200, QJsonArray{place("A", 0), place("B", 1000)})});
    };
    script(81, {{"truck.mpG", 6.0}});
    script(82, {{"truck.mpG", 7.0}});
    script(83, {{"truck.mpG", 9.0}, {"carrierId", 4}});
    server->script("GET", QStringLiteral("orders/%1/movements/84").arg(kOrder), {answer(404, QJsonObject{{"message", "Not found!"}})});
    list.load({81, 82, 83, 84}, false);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(list.rowCount(), 4);
    // The carrier's 9 is left out, and the movement that could not be read counts with 5.5: (6 + 7
    // + 5.5) / 3. One row without a carrier is enough to end carrier mode.
    QCOMPARE(list.averageMpG(), (6.0 + 7.0 + 5.5) / 3);
    QVERIFY(!list.carrierMode());
    QCOMPARE(list.index(3).data(OrderMovementsListModel::DistanceRole).toDouble(), 0.0);
    // Unlike the average, the distance includes the carrier: 10 + 10 + 10 + 0 for the failed read.
    QCOMPARE(list.totalDistance(), 30.0);
    QCOMPARE(list.index(0).data(Qt::DisplayRole), QVariant());
    // Fixes the number of roles, so a role added to the list has to be added here too.
    QCOMPARE(list.roleNames().size(), 9);

    loaded.clear();
    script(85, {{"carrierId", 4}});
    list.load({85}, false);
    QVERIFY(loaded.wait(10000));
    QVERIFY(list.carrierMode());
    // The truck in the reply still says 6.0, but a carrier's movement gives no value to average,
    // and the result is 0 and not a division by zero.
    QCOMPARE(list.averageMpG(), 0.0);
}

// Supplies main() with an application object, whose event loop the waits depend on. The moc file
// follows because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMovementRoutes)
#include "tst_movementroutes.moc"
