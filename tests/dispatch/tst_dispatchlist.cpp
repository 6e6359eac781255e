// The dispatch list of an order against the stand-in over 127.0.0.1: what a
// prepare-dispatch reply becomes (assets, points, first and last point rules,
// auto-check, pay units, bad input), the start and end point lookups and the order
// of the requests, stale replies, the editing rules with the check cascade, the
// dispatch body and what its reply changes, a demo order dispatched for real, and
// the route side over a test map: the waypoints announced, start and end points, the
// map's result read back into miles, the routes sent and the checks of a save.
#include "../maps/testmapmodel.h"
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/dispatch/orderdispatchlistmodel.h"
#include "gui/models/dispatch/orderltlpayunitmodel.h"
#include "gui/models/maps/routerecord.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Roles = OrderDispatchListModel::OrderDispatchListRoles;

namespace {

// One stop of a prepare-dispatch reply; `fields` override the defaults.
QJsonObject stop(int id, const QJsonObject &fields = {})
{
    // Stop 2, for example, becomes "Dock 2" at location 102 and latitude 41.02. The location id
    // differs from the stop id, so a mix-up of the two shows, and neighbouring stops lie 0.01
    // degree (about 1.1 km) apart, which keeps them separate places for the route rules.
    QJsonObject object{{"stopId", id},
                       {"name", QStringLiteral("Dock %1").arg(id)},
                       {"type", "Stop"},
                       {"status", "Available"},
                       {"locationId", 100 + id},
                       {"address", QStringLiteral("%1 Harbor Rd").arg(id)},
                       {"city", "Chicago"},
                       {"state", "IL"},
                       {"zip", "60607"},
                       {"latitude", 41.0 + id / 100.0},
                       {"longitude", -87.0}};
    // QJsonObject::insert replaces an existing key, so a field given by the case wins over the
    // default. It can change or add a key but not drop one by omission, which is why a case that
    // needs a missing field removes it afterwards.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Ids start at 1, so row i of the loaded list holds stop i + 1. The same `fields` go into every
// stop; a case that needs different stops builds its array by hand.
QJsonArray stopsOf(int count, const QJsonObject &fields = {})
{
    QJsonArray stops;
    for (int i = 1; i <= count; ++i)
        stops.append(stop(i, fields));
    return stops;
}

// `stops` is taken as a QJsonValue and not as an array so that the bad-input cases can put a text
// or an object in its place. The defaults describe an order with truck 1 and no carrier key at
// all, so a plain reply loads in dispatch mode.
QJsonObject reply(const QJsonValue &stops, const QJsonObject &fields = {})
{
    QJsonObject object{{"stops", stops}, {"truck", "T1"}, {"truckId", 1}, {"driver", "Ann Lee"}, {"driverId", 3},
                       {"trailer", "TR1"}, {"status", "Assigned"}, {"mpG", 6.5}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Reads one role over all rows as a list, so that a single comparison covers every row and a
// failure shows which one differs. toBool() also turns the unsigned 0 and 1 of DateToMandatoryRole
// into false and true.
QList<bool> column(const QAbstractItemModel &model, int role)
{
    QList<bool> values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.data(model.index(i, 0), role).toBool());
    return values;
}

} // namespace

class TestDispatchList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void load_data();
    // Shares its name with the two private helpers below and is told apart by having no arguments.
    // The helpers are not slots, so Qt Test does not run them.
    void load();
    void stopIndexes_data();
    void stopIndexes();
    void dateTexts_data();
    void dateTexts();
    void badInput_data();
    void badInput();
    void emptyOrderIdSendsNothing();
    void propertyWrites_data();
    void propertyWrites();
    void resetZeroesDistances();
    void failedLoad();
    void lookups_data();
    void lookups();
    void staleReplyIsDropped();
    void setDataRoles_data();
    void setDataRoles();
    void setDataRefusals();
    void cascade_data();
    void cascade();
    void locationPointChange_data();
    void locationPointChange();
    void dispatchBody();
    void afterDispatch_data();
    void afterDispatch();
    void pressedTwice_data();
    void pressedTwice();
    void preplanningReply();
    void payUnitModel();
    void duplicateStopIds();
    void demoOrders_data();
    void demoOrders();
    void dispatchDemoOrder();
    void demoOrderDispatchedToItsEnd_data();
    void demoOrderDispatchedToItsEnd();
    void routePlanningOfDemoOrder();
    void routeReading_data();
    void routeReading();
    void publishOrder();
    void loadTimeLabels_data();
    void loadTimeLabels();
    void startAndEndPoint_data();
    void startAndEndPoint();
    void clearWaypoints();
    void preplannedRoutes_data();
    void preplannedRoutes();
    void mapResult_data();
    void mapResult();
    void saveSteps_data();
    void saveSteps();
    void lateSavePreparation();
    void reloadTrucksInfo_data();
    void reloadTrucksInfo();

private:
    // Scripts the reply and loads the list of `order`; the error text of loaded.
    QString load(OrderDispatchListModel &model, const QString &order, const QJsonObject &body)
    {
        server->script("GET", QStringLiteral("orders/%1/prepare-dispatch").arg(order), {answer(200, body)});
        return load(model, order);
    }
    QString load(OrderDispatchListModel &model, const QString &order)
    {
        // The spy exists before the load begins because loaded can be emitted inside setOrderId or
        // loadModel, as it is for an empty order id; a later spy would miss it.
        QSignalSpy loaded(&model, &OrderDispatchListModel::loaded);
        // setOrderId with the id already held does not load again, so a reload of the same order
        // has to go through loadModel.
        if (model.orderId() == order)
            model.loadModel();
        else
            model.setOrderId(order);
        // wait() waits for a further emission, so a signal that has already come must be looked
        // for first. After 10 seconds the marker text is returned; it differs from the empty text
        // of a successful load, so the caller's comparison fails instead of passing.
        if (loaded.isEmpty() && !loaded.wait(10000))
            return QStringLiteral("<no loaded>");
        // The first argument of loaded is the error text, empty on success. The last emission is
        // taken because it belongs to the load that has just ended.
        return loaded.constLast().constFirst().toString();
    }
    // The body of the one dispatch posted for `order`.
    QJsonObject postedBody(const QString &order) const
    {
        // Anything but exactly one post gives an empty object, so a dispatch sent twice makes the
        // callers' checks fail just as a missing one does. The journal grows during a row, so a
        // case that saves again clears it before calling this a second time.
        const QJsonArray posts = server->journal(QStringLiteral("orders/%1/stops/dispatch").arg(order), "POST");
        return posts.size() == 1 ? StandInServer::bodyOf(posts.first()) : QJsonObject();
    }

    // The stand-in as ./run starts it, signed in to `tenant` for the case; started by
    // the first case that needs it.
    const StandInServer &demoSignedIn(const QString &tenant)
    {
        if (!demo)
            demo = std::make_unique<StandInServer>(StandInServer::Options::asRun());
        // The case's own session goes first: a manager stays in place only while its session lives.
        session.reset();
        session = std::make_unique<ClientSession>(*demo);
        if (demo->isRunning() && !session->signIn(*demo, tenant))
            qWarning("The demo's administrator is refused in %s.", qPrintable(tenant));
        return *demo;
    }

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<StandInServer> demo;
    std::unique_ptr<ClientSession> session;
};

void TestDispatchList::initTestCase()
{
    // The order of these steps is fixed by what they pass on: the client is prepared for a server
    // that must already be running, and init() builds its sessions on the same server.
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // preplanningReply hands an HttpResult to QMetaObject::invokeMethod, which works with argument
    // types by name, so the type is made known here once.
    qRegisterMetaType<HttpResult>();
}

void TestDispatchList::init()
{
    server->clearScripts();
    server->clearJournal();
    // cleanup() has already ended the previous session, so no two sessions are alive while the new
    // one is built.
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // The settings live in one shared instance. load() turns the drop limitation on for one of its
    // rows, so it is put back to false here; the date format is fixed because dateTexts compares
    // texts written with it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TrailerDropLimitation, false);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("M/d/yyyy h:mm"));
}

void TestDispatchList::cleanup()
{
    session.reset();
}

void TestDispatchList::load_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("dropLimitation");
    // The expected PointTypeRole of every row, which also gives the expected number of rows.
    QTest::addColumn<QList<int>>("pointTypes");
    // Compared with the checked role and with the auto-checked role, since right after a load
    // every tick comes from the auto-check.
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<int>("payUnits");          // rows of the last point's pay-unit model; -1: none
    QTest::addColumn<QString>("trailer");
    QTest::addColumn<bool>("planningMode");
    QTest::addColumn<bool>("carrierMode");
    QTest::addColumn<double>("mpg");
    // The order status as a number; -1 is expected for a status text that is not known.
    QTest::addColumn<int>("status");

    const int S = OrderDispatchListModel::Stop, D = OrderDispatchListModel::SplitDrop,
              P = OrderDispatchListModel::SplitPickup;
    const int assigned = int(OrderModel::Status::Assigned);
    QTest::newRow("truck, first point checked") << reply(stopsOf(3)) << false << QList<int>{S, S, S}
                                                << QList<bool>{true, false, false} << -1 << "TR1" << false << false
                                                << 6.5 << assigned;
    QJsonObject carrierOrder = reply(stopsOf(2), {{"truck", ""}, {"truckId", 0}, {"carrier", "Fast Lane"}, {"carrierId", 4}});
    // An override can't take a key away, so it is removed here. The expected 0.0 shows that a
    // reply without mpG replaces the model's initial 5.5 and does not leave it standing.
    carrierOrder.remove("mpG");
    QTest::newRow("carrier without mpG") << carrierOrder << false << QList<int>{S, S} << QList<bool>{true, false} << -1
                                         << "TR1" << false << true << 0.0 << assigned;
    // Nothing is dispatched while planning: no point is ticked, so every header opens its row.
    QTest::newRow("no assets: planning") << reply(stopsOf(2), {{"truck", ""}, {"truckId", 0}, {"carrierId", 0}})
                                         << false << QList<int>{S, S} << QList<bool>{false, false} << -1 << "TR1"
                                         << true << false << 6.5 << assigned;
    // The reply still names trailer TR1, yet the trailer text reads "Power Only": the flag wins
    // over the name.
    QTest::newRow("power only whatever the trailer") << reply(stopsOf(2), {{"powerOnly", true}}) << false
                                                     << QList<int>{S, S} << QList<bool>{true, false} << -1
                                                     << "Power Only" << false << false << 6.5 << assigned;
    // Row 0 has gone out already, so the tick lands on row 1, the first point not yet dispatched.
    // A point in progress still counts as one to dispatch.
    QTest::newRow("dispatched points are skipped by the auto-check")
        << reply(QJsonArray{stop(1, {{"status", "Dispatched"}}), stop(2, {{"status", "InProgress"}}), stop(3)})
        << false << QList<int>{S, S, S} << QList<bool>{false, true, false} << -1 << "TR1" << false << false << 6.5
        << assigned;
    QTest::newRow("all dispatched: nothing checked") << reply(stopsOf(2, {{"status", "Dispatched"}})) << false
                                                     << QList<int>{S, S} << QList<bool>{false, false} << -1 << "TR1"
                                                     << false << false << 6.5 << assigned;
    // The first row shows the split pickup and the last one the split drop. The two LTL pay units
    // of the order go into the model of that last row, one row each.
    QTest::newRow("split pickup and split drop with two pay units")
        << reply(QJsonArray{stop(1, {{"type", "SplitPickup"}}), stop(2), stop(3, {{"type", "SplitDrop"}})},
                 {{"ltlPayUnits", QJsonArray{QJsonObject{{"id", 59}, {"maxPayUnit", 120.5}},
                                             QJsonObject{{"id", 60}, {"maxPayUnit", 80.0}}}}})
        << false << QList<int>{P, S, D} << QList<bool>{true, false, false} << 2 << "TR1" << false << false << 6.5
        << assigned;
    // An LTL order on the first point turns the closing split drop into a plain Stop. Its pay-unit
    // model is still there but empty, hence 0 and not -1.
    QTest::newRow("split drop after a first point with an LTL order")
        << reply(QJsonArray{stop(1, {{"ltlOrderId", 4}}), stop(2, {{"type", "SplitDrop"}})}) << false
        << QList<int>{S, S} << QList<bool>{true, false} << 0 << "TR1" << false << false << 6.5 << assigned;
    // Here the LTL order sits on the drop itself and the type stays SplitDrop, so it is the first
    // point's LTL order that decides in the row above. No pay units came with the reply, so the
    // model has no rows.
    QTest::newRow("split drop with its own LTL order") << reply(QJsonArray{stop(1), stop(2, {{"type", "SplitDrop"}, {"ltlOrderId", 5}})})
                                                       << false << QList<int>{S, D} << QList<bool>{true, false} << 0
                                                       << "TR1" << false << false << 6.5 << assigned;
    // A single row is first and last at once. It is ticked like a first point and keeps the split
    // drop type and the empty pay-unit model of a last point.
    QTest::newRow("single split drop") << reply(QJsonArray{stop(1, {{"type", "SplitDrop"}})}) << false << QList<int>{D}
                                       << QList<bool>{true} << 0 << "TR1" << false << false << 6.5 << assigned;
    // A split pickup that carries an LTL order reads as a plain Stop. The last point is no split
    // drop, so there is no pay-unit model at all (-1).
    QTest::newRow("split pickup of an LTL order") << reply(QJsonArray{stop(1, {{"type", "SplitPickup"}, {"ltlOrderId", 4}}), stop(2)})
                                                  << false << QList<int>{S, S} << QList<bool>{true, false} << -1
                                                  << "TR1" << false << false << 6.5 << assigned;
    // The load succeeds with no rows, and load() then takes its short branch for an empty list.
    QTest::newRow("empty stops") << reply(QJsonArray()) << false << QList<int>{} << QList<bool>{} << -1 << "TR1"
                                 << false << false << 6.5 << assigned;
    // The one row with the drop limitation on. The stop has no drop-and-hook flag of its own, so
    // the last check in load() expects drop and hook to be disabled here and enabled in the other
    // rows.
    QTest::newRow("unknown order status") << reply(stopsOf(1), {{"status", "Lost"}}) << true << QList<int>{S}
                                          << QList<bool>{true} << -1 << "TR1" << false << false << 6.5 << -1;
}

void TestDispatchList::load()
{
    QFETCH(QJsonObject, body);
    QFETCH(bool, dropLimitation);
    QFETCH(QList<int>, pointTypes);
    QFETCH(QList<bool>, checked);
    QFETCH(int, payUnits);
    QFETCH(QString, trailer);
    QFETCH(bool, planningMode);
    QFETCH(bool, carrierMode);
    QFETCH(double, mpg);
    QFETCH(int, status);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TrailerDropLimitation, dropLimitation);

    OrderDispatchListModel model;
    // The tester listens to the model's signals and checks rows and indexes at each reset or
    // change; in this mode an inconsistency is reported as a failure of the running test. It must
    // be created before the load to watch the reset.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The value before any reply. It differs from both 6.5 and 0.0 of the table, so the later
    // comparison proves that the reply was read.
    QCOMPARE(model.mpg(), 5.5);
    QCOMPARE(load(model, "901", body), QString());
    QCOMPARE(model.rowCount(), pointTypes.size());
    QList<int> types;
    for (int i = 0; i < model.rowCount(); ++i)
        types.append(model.data(model.index(i), Roles::PointTypeRole).toInt());
    QCOMPARE(types, pointTypes);
    QCOMPARE(column(model, Roles::CheckedRole), checked);
    QCOMPARE(column(model, Roles::AutoCheckedRole), checked);
    QCOMPARE(model.trailer(), trailer);
    QCOMPARE(model.planningMode(), planningMode);
    QCOMPARE(model.carrierMode(), carrierMode);
    QCOMPARE(model.mpg(), mpg);
    QCOMPARE(int(model.orderStatus()), status);
    // An empty list has no last row to look at, so its own expectations are checked here: empty
    // date texts and -1 for both stop indexes.
    if (model.rowCount() == 0) {
        QCOMPARE(model.pickupFromDate(), QString());
        QCOMPARE(model.deliveryToDate(), QString());
        QCOMPARE(model.firstPickupStopIndex(), -1);
        QCOMPARE(model.lastDeliveryStopIndex(), -1);
        return;
    }
    const QModelIndex last = model.index(model.rowCount() - 1);
    auto *units = model.data(last, Roles::OrderLTLPayUnitModelRole).value<OrderLTLPayUnitModel *>();
    // A missing model counts as -1 and an empty one as 0, because the two mean different things:
    // no split drop, or a split drop without pay units.
    QCOMPARE(units ? units->rowCount() : -1, payUnits);
    // The units keep the order of the reply: 59 comes first, and row 1 carries the 80.0 of unit
    // 60.
    if (payUnits == 2) {
        QCOMPARE(units->data(units->index(0), OrderLTLPayUnitModel::OrderIdRole), QVariant(59u));
        QCOMPARE(units->data(units->index(1), OrderLTLPayUnitModel::PayUnitRole).toDouble(), 80.0);
    }
    // Only the last point may carry pay units.
    for (int i = 0; i + 1 < model.rowCount(); ++i)
        QVERIFY(!model.data(model.index(i), Roles::OrderLTLPayUnitModelRole).value<OrderLTLPayUnitModel *>());
    // The limitation makes the stop's own drop-and-hook flag count (the stops here have none).
    QCOMPARE(model.data(model.index(0), Roles::DropAndHookTrailerEnabledRole).toBool(), !dropLimitation);
}

void TestDispatchList::stopIndexes_data()
{
    QTest::addColumn<QJsonArray>("stops");
    QTest::addColumn<int>("firstPickup");
    QTest::addColumn<int>("lastDelivery");

    // An LTL order of 0 leaves the key out of the reply, so the stop then belongs to the order
    // itself.
    const auto typed = [](int id, const char *type, int ltlOrder = 0) {
        QJsonObject fields{{"type", type}};
        if (ltlOrder)
            fields.insert("ltlOrderId", ltlOrder);
        return stop(id, fields);
    };
    // Plain stops at either end count neither as pickup nor as delivery, so the answers are row 1
    // and row 2 and not the ends of the list.
    QTest::newRow("plain") << QJsonArray{typed(1, "Stop"), typed(2, "Pickup"), typed(3, "Delivery"), typed(4, "Stop")}
                           << 1 << 2;
    // The delivery at row 1 is passed over for the later one at row 3, since the last delivery is
    // wanted; the Stop after it does not count.
    QTest::newRow("order and LTL types") << QJsonArray{typed(1, "OrderPickup"), typed(2, "LTLDelivery"),
                                                       typed(3, "LTLPickup"), typed(4, "OrderDelivery"), typed(5, "Stop")}
                                         << 0 << 3;
    // Without an LTL order a split pickup is a pickup of the order and a split drop a delivery, so
    // rows 0 and 2 are found.
    QTest::newRow("split stops of the order") << QJsonArray{typed(1, "SplitPickup"), typed(2, "Stop"), typed(3, "SplitDrop")}
                                              << 0 << 2;
    // The same split types with LTL orders 4 and 5 belong to those orders and are skipped; the
    // search settles on the plain pickup and delivery at rows 1 and 2.
    QTest::newRow("split stops of LTL orders")
        << QJsonArray{typed(1, "SplitPickup", 4), typed(2, "Pickup"), typed(3, "Delivery"), typed(4, "SplitDrop", 5)}
        << 1 << 2;
    // With nothing that counts, both lookups answer -1, the same as for an empty list.
    QTest::newRow("only a split pickup of an LTL order") << QJsonArray{typed(1, "SplitPickup", 4), typed(2, "Stop")}
                                                         << -1 << -1;
}

void TestDispatchList::stopIndexes()
{
    QFETCH(QJsonArray, stops);
    QFETCH(int, firstPickup);
    QFETCH(int, lastDelivery);
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, "914", reply(stops)), QString());
    QCOMPARE(model.firstPickupStopIndex(), firstPickup);
    QCOMPARE(model.lastDeliveryStopIndex(), lastDelivery);
}

void TestDispatchList::dateTexts_data()
{
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QJsonObject>("last");
    QTest::addColumn<QString>("pickupDay");     // the day in the text, M/d/yyyy; empty: no text
    QTest::addColumn<QString>("deliveryDay");

    // Noon of distinct days, so that the server's time zone cannot move the day.
    const QJsonObject planned{{"dateFrom", "2026-03-10T12:00:00Z"}, {"dateTo", "2026-03-12T12:00:00Z"}};
    // Each object is a copy of the one before with one more date, so the stops go from planned
    // dates to an actual arrival and then to an actual departure.
    QJsonObject actual = planned;
    actual.insert("realDateFrom", "2026-03-13T12:00:00Z");
    QJsonObject departed = actual;
    departed.insert("realDateTo", "2026-03-14T12:00:00Z");
    // The pickup text takes the first stop's realDateFrom, the 13th. The last stop has both actual
    // dates and shows the later step, realDateTo, the 14th.
    QTest::newRow("actual departure") << actual << departed << "3/13/2026" << "3/14/2026";
    // The last stop has no realDateTo yet, so the delivery text falls back to its realDateFrom,
    // the 13th.
    QTest::newRow("actual arrival") << actual << actual << "3/13/2026" << "3/13/2026";
    // The two ends differ here: the delivery text falls back to the planned dateTo, the 12th,
    // while the pickup text stays empty because a planned date is not used for it.
    QTest::newRow("planned only") << planned << planned << "" << "3/12/2026";
    QTest::newRow("no dates") << QJsonObject() << QJsonObject() << "" << "";
}

void TestDispatchList::dateTexts()
{
    QFETCH(QJsonObject, first);
    QFETCH(QJsonObject, last);
    QFETCH(QString, pickupDay);
    QFETCH(QString, deliveryDay);
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The middle stop has no dates, so a text taken from a wrong row would come out empty or with
    // another day.
    QCOMPARE(load(model, "915", reply(QJsonArray{stop(1, first), stop(2), stop(3, last)})), QString());
    const QString pickup = model.pickupFromDate(), delivery = model.deliveryToDate();
    // "M/d/yyyy h:mm": the day, a blank and the time.
    QCOMPARE(pickup.section(QLatin1Char(' '), 0, 0), pickupDay);
    QCOMPARE(delivery.section(QLatin1Char(' '), 0, 0), deliveryDay);
    // section() also returns an empty day for a text that begins with a blank, so the whole text
    // is compared for emptiness as well.
    QCOMPARE(pickup.isEmpty(), pickupDay.isEmpty());
    // The hour depends on the time zone the text is shown in, so just the shape is checked: month
    // and day without leading zeros, a four-digit year, and two digits of minutes.
    if (!delivery.isEmpty())
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+/\\d+/\\d{4} \\d+:\\d{2}$")).match(delivery).hasMatch(),
                 qPrintable(delivery));
}

void TestDispatchList::badInput_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("rows");

    // A `stops` value that is no list gives an empty list and no error: the load still reports
    // success.
    QTest::newRow("stops not a list") << reply(QJsonValue("stops")) << 0;
    QTest::newRow("stops an object") << reply(QJsonObject{{"stopId", 1}}) << 0;
    // The number, the text and the inner array are skipped one by one; stop 3 behind them is still
    // read, which leaves one row.
    QTest::newRow("entries not maps") << reply(QJsonArray{1, "two", QJsonArray{}, stop(3)}) << 1;
    // Wrong types cost the fields and not the row: the point is kept and each unreadable field
    // reads as unset. The negative location point counts as no point.
    QTest::newRow("fields of wrong types")
        << reply(QJsonArray{QJsonObject{{"stopId", "x"}, {"type", 4}, {"status", true}, {"name", QJsonArray{}},
                                        {"latitude", "north"}, {"longitude", QJsonValue()}, {"dateFrom", 12},
                                        {"grossPay", "lots"}, {"locationPointId", -5}}})
        << 1;
    // Cut to 32 bits, 4294967296 would become 0, and 8589934593 and 4294967297 would both become
    // 1, the id of another record. 1e20 does not even fit into 64 bits.
    QTest::newRow("ids past 32 bits") << reply(QJsonArray{stop(1, {{"stopId", 4294967296.0}, {"locationPointId", 8589934593.0},
                                                                    {"ltlOrderId", 1e20}})},
                                               {{"truckId", 4294967297.0}})
                                      << 1;
}

void TestDispatchList::badInput()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, rows);
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, "902", body), QString());
    QCOMPARE(model.rowCount(), rows);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex index = model.index(i);
        // A bad id is no id: never another, wrapped one.
        for (int role : {int(Roles::LocationPointRole), int(Roles::LTLOrderIDRole)})
            QVERIFY2(model.data(index, role).toString().isEmpty(), qPrintable(model.data(index, role).toString()));
        QVERIFY(model.data(index, Roles::CheckableRole).toBool());
    }
    // The comparison goes through QByteArray because currentDataTag() returns a char pointer; two
    // pointers compared directly would compare addresses and not the text.
    if (QTest::currentDataTag() == QByteArray("fields of wrong types")) {
        const QModelIndex index = model.index(0);
        // A type that is no text gives -1, and the name is built as type label, colon, blank and
        // name, so two unreadable parts leave just ": ".
        QCOMPARE(model.data(index, Roles::StopTypeRole).toInt(), -1);
        QCOMPARE(model.data(index, Roles::NameRole).toString(), QStringLiteral(": "));
        QVERIFY(!model.data(index, Roles::PlannedDateFromRole).toDateTime().isValid());
        QCOMPARE(model.data(index, Roles::GrossPayRole).toDouble(), 0.0);
    }
    // A point without a stop id is sent as an empty id, once, and nothing twice.
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    // The list has one row at most here, so there is no way between two places to measure and the
    // save needs no loaded miles.
    server->script("POST", QStringLiteral("orders/902/stops/dispatch"), {answer(200, QJsonObject{{"stops", QJsonArray()}})});
    model.saveModel();
    // wait() counts emissions from now on, so this relies on saved coming after saveModel has
    // returned. That holds also with no rows, when nothing is posted and saved is reported all the
    // same.
    QVERIFY(saved.wait(5000));
    const QJsonArray posts = server->journal(QStringLiteral("orders/902/stops/dispatch"), "POST");
    QCOMPARE(posts.size(), rows > 0 ? 1 : 0);
    // A truck id past 32 bits is no truck: no hours of service are asked for.
    // The hours request runs beside the load: it may reach the stand-in after the save.
    const int hosExpected = QTest::currentDataTag() == QByteArray("ids past 32 bits") ? 0 : 1;
    // Polls, because the hours request travels on its own connection and may arrive after the
    // post. The other rows keep the default truck 1 and expect exactly one request.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("eld-providers/hos-status")).size(), hosExpected, 5000);
}

void TestDispatchList::emptyOrderIdSendsNothing()
{
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy loaded(&model, &OrderDispatchListModel::loaded);
    QSignalSpy changed(&model, &OrderDispatchListModel::orderIdChanged);
    // The text "0" stands for no order: the id is stored as an empty text, and loaded comes at
    // once with an empty error, inside the call, since there is nothing to ask the server for.
    model.setOrderId(QStringLiteral("0"));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().first().toString(), QString());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.orderId(), QString());
    // Without an order there is neither truck nor carrier, so the model is in planning mode.
    QVERIFY(model.planningMode());
    // The same text again does not load; loadModel does.
    model.setOrderId(QString());
    QCOMPARE(loaded.size(), 1);
    model.loadModel();
    QCOMPARE(loaded.size(), 2);
    // The journal is filtered by a part of the path, so this covers a request for whatever order.
    QCOMPARE(server->journal(QStringLiteral("prepare-dispatch")).size(), 0);
}

void TestDispatchList::propertyWrites_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("before");       // written first, signals not counted; invalid: none
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("emitted");

    // The signals go through the table as signatures, and the test turns them back into methods
    // with indexOfSignal. Taking them from the member pointers makes a renamed signal fail when
    // compiling and not as a quiet mismatch.
    const QByteArray loaded = QMetaMethod::fromSignal(&OrderDispatchListModel::loaded).methodSignature();
    const QByteArray saved = QMetaMethod::fromSignal(&OrderDispatchListModel::saved).methodSignature();
    const QByteArray distance = QMetaMethod::fromSignal(&OrderDispatchListModel::loadedDistanceChanged).methodSignature();
    // NaN is not equal to anything, itself included, so writing it over an old NaN counts as a
    // change and emits once, unlike writing 12.5 over 12.5.
    const double nan = qQNaN();
    // The mode properties and mpg announce a change through loaded, and wasStopDispatched through
    // saved. A listener of these two signals must therefore expect them without a load or a save
    // having ended.
    QTest::newRow("carrier mode on") << QByteArray("carrierMode") << QVariant() << QVariant(true) << loaded << 1;
    QTest::newRow("carrier mode unchanged") << QByteArray("carrierMode") << QVariant() << QVariant(false) << loaded << 0;
    QTest::newRow("power only on") << QByteArray("powerOnly") << QVariant() << QVariant(true) << loaded << 1;
    // 5.5 is the model's initial value, so this write changes nothing and stays silent.
    QTest::newRow("mpg unchanged") << QByteArray("mpg") << QVariant() << QVariant(5.5) << loaded << 0;
    QTest::newRow("mpg changed") << QByteArray("mpg") << QVariant() << QVariant(7.25) << loaded << 1;
    QTest::newRow("stop dispatched") << QByteArray("wasStopDispatched") << QVariant() << QVariant(true) << saved << 1;
    QTest::newRow("stop dispatched unchanged") << QByteArray("wasStopDispatched") << QVariant() << QVariant(false) << saved << 0;
    QTest::newRow("loaded distance unchanged") << QByteArray("loadedDistance") << QVariant(12.5) << QVariant(12.5) << distance << 0;
    QTest::newRow("loaded distance changed") << QByteArray("loadedDistance") << QVariant(12.5) << QVariant(13.0) << distance << 1;
    QTest::newRow("loaded distance after NaN") << QByteArray("loadedDistance") << QVariant(nan) << QVariant(nan) << distance << 1;
    QTest::newRow("NaN written") << QByteArray("loadedDistance") << QVariant(0.0) << QVariant(nan) << distance << 1;
}

void TestDispatchList::propertyWrites()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, signal);
    QFETCH(int, emitted);

    OrderDispatchListModel model;
    // Written before the spy exists, so its own signal does not count. setProperty returns true
    // only for a declared property that took the value; for an unknown name it would add a dynamic
    // one and return false.
    if (before.isValid())
        QVERIFY(model.setProperty(property, before));
    const int index = model.metaObject()->indexOfSignal(signal);
    // -1 would mean that the signature from the table names no signal of this class.
    QVERIFY(index >= 0);
    QSignalSpy spy(&model, model.metaObject()->method(index));
    QVERIFY(model.setProperty(property, value));
    QCOMPARE(spy.size(), emitted);
    // The notify signals that carry an error text carry an empty one here.
    for (const QList<QVariant> &arguments : std::as_const(spy)) {
        if (!arguments.isEmpty())
            QCOMPARE(arguments.first().toString(), QString());
    }
}

void TestDispatchList::resetZeroesDistances()
{
    OrderDispatchListModel model;
    model.setLoadedDistance(40.0);
    QSignalSpy loadedDistance(&model, &OrderDispatchListModel::loadedDistanceChanged);
    QSignalSpy emptyDistance(&model, &OrderDispatchListModel::emptyDistanceChanged);
    // No order is set, so this load is a bare reset: it sends nothing and the distances are back
    // at 0 when the call returns.
    model.loadModel();
    QCOMPARE(model.loadedDistance(), 0.0);
    QCOMPARE(loadedDistance.size(), 1);
    // The empty miles were 0 from the start, so the reset has nothing to announce for them.
    QCOMPARE(emptyDistance.size(), 0);
    // Already 0: the next reset says nothing.
    model.loadModel();
    QCOMPARE(loadedDistance.size(), 1);
}

void TestDispatchList::failedLoad()
{
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Truck 1 is still in the reply, yet the carrier id 5 puts the model into carrier mode. Both
    // this and mpG 7.0 differ from the initial values, so the checks at the end can tell a kept
    // value from a reset one.
    QCOMPARE(load(model, "903", reply(stopsOf(2), {{"carrierId", 5}, {"mpG", 7.0}})), QString());
    QVERIFY(model.carrierMode());
    QSignalSpy trailer(&model, &OrderDispatchListModel::trailerChanged);
    server->script("GET", QStringLiteral("orders/903/prepare-dispatch"),
                   {answer(500, QJsonObject{{"message", "Database is down"}})});
    // The id is the one already loaded, so the helper goes through loadModel. The message in the
    // body of the 500 answer becomes the error text of loaded.
    QCOMPARE(load(model, "903"), QStringLiteral("Database is down"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.truck(), QString());
    QCOMPARE(model.trailer(), QString());
    // The cleared trailer is announced, so a page does not keep the old one.
    QCOMPARE(trailer.size(), 1);
    // The reset keeps what only a successful reply replaces.
    QVERIFY(model.carrierMode());
    // 7.0 and not the initial 5.5: the failure cleared the rows, the truck and the trailer but
    // left the fuel economy of the last good reply.
    QCOMPARE(model.mpg(), 7.0);
}

void TestDispatchList::lookups_data()
{
    QTest::addColumn<QJsonArray>("stops");
    QTest::addColumn<QStringList>("lookedUp");
    QTest::addColumn<bool>("failing");

    // 101 is the location of stop 1 itself, so the truck starts at the stop and there is no other
    // place to look up.
    QTest::newRow("none") << QJsonArray{stop(1, {{"locationPointId", 101}}), stop(2)} << QStringList{} << false;
    QTest::newRow("start") << QJsonArray{stop(1, {{"locationPointId", 7}}), stop(2)} << QStringList{"locations/7"} << false;
    QTest::newRow("end") << QJsonArray{stop(1), stop(2, {{"locationPointId", 8}})} << QStringList{"locations/8"} << false;
    QTest::newRow("both") << QJsonArray{stop(1, {{"locationPointId", 7}}), stop(2, {{"locationPointId", 8}})}
                          << QStringList{"locations/7", "locations/8"} << false;
    // The one point is the first and the last, so it is looked up once as the start and once as
    // the end: the same location is asked for twice in one load.
    QTest::newRow("single point, both ends") << QJsonArray{stop(1, {{"locationPointId", 7}})}
                                             << QStringList{"locations/7", "locations/7"} << false;
    QTest::newRow("failing") << QJsonArray{stop(1, {{"locationPointId", 7}}), stop(2, {{"locationPointId", 8}})}
                             << QStringList{"locations/7", "locations/8"} << true;
}

void TestDispatchList::lookups()
{
    QFETCH(QJsonArray, stops);
    QFETCH(QStringList, lookedUp);
    QFETCH(bool, failing);
    if (failing)
        server->script("GET", QStringLiteral("locations/*"), {answer(404, QJsonObject{{"message", "No such location"}})}, true);
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy routes(&model, &OrderDispatchListModel::routesChanged);
    // The failing row expects an empty error too: a lookup that answers 404 does not fail the load
    // of the order.
    QCOMPARE(load(model, "904", reply(stops, {{"truckId", 2}})), QString());
    // The routes are published once per load, however many lookups belong to it, and not once more
    // for each place that answers.
    QCOMPARE(routes.size(), 1);
    // The order first, then its lookups and the hours of service; the client sends the
    // hours of service last, but separate connections may reach the server in any order.
    QTRY_COMPARE(server->journal(QStringLiteral("eld-providers/hos-status")).size(), 1);
    // Gathers the paths in order of arrival and cuts off the "/api/app/" prefix. The hours of
    // service are left out because their place in the order is not fixed.
    QStringList paths;
    for (const QJsonValue &entry : server->journal()) {
        const QString path = entry.toObject().value("path").toString();
        if (path.contains("prepare-dispatch") || path.contains("/locations/"))
            paths.append(path.mid(QStringLiteral("/api/app/").size()));
    }
    // The order has to be asked for first, since its reply names the places to look up. The two
    // lookups after it may arrive either way round, so the rest is sorted before it is compared.
    QCOMPARE(paths.value(0), QStringLiteral("orders/904/prepare-dispatch"));
    paths.removeFirst();
    paths.sort();
    QCOMPARE(paths, lookedUp);
    // The truck id comes from the override in this reply, 2 and not the default 1, and it is the
    // request's only parameter.
    QCOMPARE(StandInServer::queryOf(server->journal(QStringLiteral("hos-status")).first()),
             (QList<QPair<QString, QString>>{{"truckId", "2"}}));
}

void TestDispatchList::staleReplyIsDropped()
{
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QJsonObject slow = answer(200, reply(stopsOf(3, {{"name", "Old"}}), {{"truck", "OLD"}}));
    // The 400 ms hold back the reply of 905 until 906 has long been answered; the 700 ms of
    // waiting further down are enough to let it arrive.
    slow.insert("delayMs", 400);
    server->script("GET", QStringLiteral("orders/905/prepare-dispatch"), {slow});
    server->script("GET", QStringLiteral("orders/906/prepare-dispatch"), {answer(200, reply(stopsOf(1)))});
    QSignalSpy loaded(&model, &OrderDispatchListModel::loaded);
    model.setOrderId(QStringLiteral("905"));
    // The second load starts while the first reset is open.
    model.setOrderId(QStringLiteral("906"));
    // The first loaded to come belongs to order 906, which has one stop. Three rows here would
    // mean that the list of 905 had been taken in.
    QVERIFY(loaded.wait(5000));
    QCOMPARE(model.rowCount(), 1);
    // The first order's reply arrives later and changes nothing.
    QTest::qWait(700);
    // The dropped reply does not emit loaded either, so a page is not told about an order it has
    // left.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.truck(), QStringLiteral("T1"));
    // A save posts only the current order's point.
    server->script("POST", QStringLiteral("orders/906/stops/dispatch"), {answer(200, QJsonObject{{"stops", QJsonArray()}})});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QVERIFY(saved.wait(5000));
    // The names and ids of the two replies overlap, both having a stop 1, so the size matters too:
    // leftovers of 905 would add stops 2 and 3.
    const QJsonArray sent = postedBody("906").value("stops").toArray();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().toObject().value("id").toString(), QStringLiteral("1"));
}

void TestDispatchList::setDataRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    // What the model returns after the write, which need not be the value written: ids read back
    // as text, unusable values as unset, and a true date flag as the unsigned 1.
    QTest::addColumn<QVariant>("stored");

    const QDateTime when(QDate(2026, 3, 9), QTime(8, 30));
    QTest::newRow("additional details") << int(Roles::AdditionalDetailsRole) << QVariant("Gate 4") << QVariant("Gate 4");
    QTest::newRow("actual from") << int(Roles::ActualDateFromRole) << QVariant(when) << QVariant(when);
    QTest::newRow("actual to") << int(Roles::ActualDateToRole) << QVariant(when) << QVariant(when);
    QTest::newRow("location point of a middle row") << int(Roles::LocationPointRole) << QVariant(55) << QVariant("55");
    // 2 to the power of 33 does not fit a 32-bit id. It is stored as no point and not as the 0 or
    // other id that a cut would give.
    QTest::newRow("location point past 32 bits") << int(Roles::LocationPointRole) << QVariant(qulonglong(1) << 33) << QVariant("");
    QTest::newRow("checkable") << int(Roles::CheckableRole) << QVariant(false) << QVariant(false);
    QTest::newRow("drop and hook") << int(Roles::DropAndHookTrailerRole) << QVariant(true) << QVariant(true);
    QTest::newRow("new trailer") << int(Roles::NewTrailerRole) << QVariant(12u) << QVariant("12");
    // A trailer of 0 means none and reads as an empty text, the same as a word that is no number.
    QTest::newRow("new trailer 0") << int(Roles::NewTrailerRole) << QVariant(0) << QVariant("");
    QTest::newRow("new trailer word") << int(Roles::NewTrailerRole) << QVariant("abc") << QVariant("");
    QTest::newRow("location point date") << int(Roles::LocationPointDate) << QVariant(when) << QVariant(when);
    // The text can't be read as a date, so an invalid date is stored; the write still succeeds and
    // is signalled.
    QTest::newRow("location point date from a word") << int(Roles::LocationPointDate) << QVariant("soon") << QVariant(QDateTime());
    QTest::newRow("drop and hook enabled") << int(Roles::DropAndHookTrailerEnabledRole) << QVariant(false) << QVariant(false);
    QTest::newRow("gross pay") << int(Roles::GrossPayRole) << QVariant(250.75) << QVariant(250.75);
    // Written as a bool, read as an unsigned number; cascade() checks the type of this role too.
    QTest::newRow("date to mandatory") << int(Roles::DateToMandatoryRole) << QVariant(true) << QVariant(1u);
    QTest::newRow("late reason") << int(Roles::LateReasonRole) << QVariant("Weather") << QVariant("Weather");
    QTest::newRow("send location update") << int(Roles::SendLocationUpdateRole) << QVariant(true) << QVariant(true);
    QTest::newRow("miles to next stop") << int(Roles::MilesToNextStopRole) << QVariant(12.5) << QVariant(12.5);
    // Roles that store nothing: signalled all the same when the value differs.
    QTest::newRow("name is not stored") << int(Roles::NameRole) << QVariant("Other") << QVariant(": Dock 2");
    QTest::newRow("max gross pay is not stored") << int(Roles::MaxGrossPayRole) << QVariant(9.0) << QVariant(0.0);
}

void TestDispatchList::setDataRoles()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The unknown type leaves the middle stop without a type label, which is why its name reads ":
    // Dock 2" in the table. It is neither first nor last, so the start and end point rules stay
    // out of these rows.
    QCOMPARE(load(model, "907", reply(QJsonArray{stop(1), stop(2, {{"type", "Bogus"}}), stop(3)})), QString());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex middle = model.index(1);
    QVERIFY(model.setData(middle, value, role));
    QCOMPARE(model.data(middle, role), stored);
    // One write gives one signal, for this row and this role alone. A change that touched other
    // rows or named more roles would fail here.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>(), middle);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{role});
    // A middle row's location point asks for nothing.
    QCOMPARE(server->journal(QStringLiteral("/locations/")).size(), 0);
}

void TestDispatchList::setDataRefusals()
{
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Row 0 is locked and also ticked by the auto-check, so writing true to it below is no change.
    QCOMPARE(load(model, "908", reply(QJsonArray{stop(1, {{"locked", true}}), stop(2)})), QString());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy routes(&model, &OrderDispatchListModel::routesChanged);
    // The value held already, also for the checked role.
    QVERIFY(!model.setData(model.index(0), true, Roles::CheckedRole));
    QVERIFY(!model.setData(model.index(1), QStringLiteral(""), Roles::LateReasonRole));
    // No index, or a row past the list.
    QVERIFY(!model.setData(QModelIndex(), true, Roles::CheckedRole));
    QVERIFY(!model.setData(model.index(5), true, Roles::CheckedRole));
    // A locked point keeps its start point and asks for nothing.
    QVERIFY(!model.setData(model.index(0), 44, Roles::LocationPointRole));
    QCOMPARE(model.data(model.index(0), Roles::LocationPointRole).toString(), QString());
    // A refused write is silent: neither the rows nor the routes announce anything.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(routes.size(), 0);
    QTest::qWait(50);
    QCOMPARE(server->journal(QStringLiteral("/locations/")).size(), 0);
}

void TestDispatchList::cascade_data()
{
    QTest::addColumn<QList<bool>>("checkable");
    QTest::addColumn<QList<bool>>("checkedBefore");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QList<bool>>("checked");
    // The expected "date to" flags after the press: points that are left behind when the ticked
    // one further down goes out.
    QTest::addColumn<QList<bool>>("dateToMandatory");
    // The first row in the range of the one signal for the ticks. In these rows it is the topmost
    // ticked row after the press, and the range runs to row 4 in every case.
    QTest::addColumn<int>("firstSignalled");

    const QList<bool> all(5, true);
    // A tick on row 3 ticks rows 0 to 2 as well, because the points go out in order. Rows 0 to 2
    // then need their end date; row 3, the last to go, does not.
    QTest::newRow("check row 3") << all << QList<bool>(5, false) << 3 << true
                                 << QList<bool>{true, true, true, true, false}
                                 << QList<bool>{true, true, true, false, false} << 0;
    // Taking the tick from row 1 clears rows 1 to 3 below as well and leaves row 0. Its date flag
    // goes too, since no ticked point follows it any more.
    QTest::newRow("uncheck row 1") << all << QList<bool>{true, true, true, true, false} << 1 << false
                                   << QList<bool>{true, false, false, false, false} << QList<bool>(5, false) << 0;
    // Rows 0 and 2 can't be ticked and stay clear. Row 2 still needs its date because it lies
    // between the ticked rows 1 and 3, while row 0 has no ticked row above it.
    QTest::newRow("not checkable rows are passed over")
        << QList<bool>{false, true, false, true, true} << QList<bool>(5, false) << 3 << true
        << QList<bool>{false, true, false, true, false} << QList<bool>{false, true, true, false, false} << 1;
    // The pressed row itself stays clear, yet setData reports success and rows 0 and 1 above it
    // are ticked and need their dates.
    QTest::newRow("a not checkable row still checks those above")
        << QList<bool>{true, true, false, true, true} << QList<bool>(5, false) << 2 << true
        << QList<bool>{true, true, false, false, false} << QList<bool>{true, true, false, false, false} << 0;
    // With nothing above it, the tick stays alone and no date becomes mandatory.
    QTest::newRow("check row 0") << all << QList<bool>(5, false) << 0 << true
                                 << QList<bool>{true, false, false, false, false} << QList<bool>(5, false) << 0;
}

void TestDispatchList::cascade()
{
    QFETCH(QList<bool>, checkable);
    QFETCH(QList<bool>, checkedBefore);
    QFETCH(int, row);
    QFETCH(bool, value);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<bool>, dateToMandatory);
    QFETCH(int, firstSignalled);

    OrderDispatchListModel model;
    // Must come before the load: otherwise row 0 would start ticked and the rows that begin with
    // nothing ticked would not hold.
    model.setAutoCheckFirstStop(false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, "909", reply(stopsOf(5))), QString());
    // The rows checked before, by checking the lowest of them.
    if (const int lowest = int(checkedBefore.lastIndexOf(true)); lowest >= 0)
        QVERIFY(model.setData(model.index(lowest), true, Roles::CheckedRole));
    // The starting state is built with the cascade itself, so it is compared before the press
    // under test counts.
    QCOMPARE(column(model, Roles::CheckedRole), checkedBefore);
    // The flags are set after the starting ticks, which need every row to be checkable. The result
    // is not checked, because setData returns false where the flag already has the value.
    for (int i = 0; i < 5; ++i)
        model.setData(model.index(i), checkable.at(i), Roles::CheckableRole);
    const QList<bool> mandatoryBefore = column(model, Roles::DateToMandatoryRole);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(row), value, Roles::CheckedRole));
    QCOMPARE(column(model, Roles::CheckedRole), checked);
    QList<bool> mandatory;
    for (int i = 0; i < 5; ++i) {
        const QVariant reported = model.data(model.index(i), Roles::DateToMandatoryRole);
        // toBool() would hide the type, so it is compared on its own: the role has to report an
        // unsigned number and not a bool.
        QCOMPARE(reported.typeId(), QMetaType::UInt);
        mandatory.append(reported.toUInt() == 1);
    }
    QCOMPARE(mandatory, dateToMandatory);
    // Each real change of a date flag on its own, then one signal for the checks.
    int checkSignals = 0;
    for (const QList<QVariant> &signal : changed) {
        const QList<int> roles = signal.at(2).value<QList<int>>();
        // A signal for the ticks names the checked role alone and covers one range. Everything
        // else has to be a date flag.
        if (roles == QList<int>{Roles::CheckedRole}) {
            ++checkSignals;
            QCOMPARE(signal.at(0).value<QModelIndex>().row(), firstSignalled);
            QCOMPARE(signal.at(1).value<QModelIndex>().row(), 4);
        } else {
            QCOMPARE(roles, QList<int>{Roles::DateToMandatoryRole});
            // The date flags must all have been announced before the ticks, so a listener that
            // reacts to the ticks finds the flags settled.
            QCOMPARE(checkSignals, 0);
        }
    }
    QCOMPARE(checkSignals, 1);
    // Counts the flags that really differ from before. Ticking row 3 flips three of them, so four
    // signals are expected in all: three for the flags and one for the ticks.
    int flips = 0;
    for (int i = 0; i < 5; ++i)
        flips += mandatory.at(i) != mandatoryBefore.at(i);
    QCOMPARE(changed.size() - 1, flips);
}

void TestDispatchList::locationPointChange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("before");        // the row's start or end point after loading; 0: none
    QTest::addColumn<int>("locationPoint");
    // Requests for the chosen place, and below it how often the routes are published for the
    // change.
    QTest::addColumn<int>("lookups");
    QTest::addColumn<int>("publications");

    // Row i has its own place 100 + i + 1.
    QTest::newRow("first row, other place") << 3 << 0 << 0 << 77 << 1 << 1;
    // 101 is where stop 1 is, so there is nothing to ask for and the routes are published at once.
    QTest::newRow("first row, its own place") << 3 << 0 << 0 << 101 << 0 << 1;
    QTest::newRow("last row, other place") << 3 << 2 << 0 << 77 << 1 << 1;
    // The row starts with end point 55 from the reply and is set to 0, which means none: no
    // lookup, but the route loses its end and is published.
    QTest::newRow("last row cleared") << 3 << 2 << 55 << 0 << 0 << 1;
    // A middle row has no start or end point on the route, so the id is stored and nothing else
    // happens.
    QTest::newRow("middle row") << 3 << 1 << 0 << 77 << 0 << 0;
    // The row is both first and last, yet a change asks for the place once, where loading the same
    // single point asks twice.
    QTest::newRow("one row, other place") << 1 << 0 << 0 << 77 << 1 << 1;
    QTest::newRow("one row, its own place") << 1 << 0 << 0 << 101 << 0 << 1;
}

void TestDispatchList::locationPointChange()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, before);
    QFETCH(int, locationPoint);
    QFETCH(int, lookups);
    QFETCH(int, publications);

    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QJsonArray stops = stopsOf(rows);
    // The earlier point is put into the reply and not written through setData, so it counts as
    // loaded. toObject() returns a copy, so the changed stop is assigned back into the array.
    if (before) {
        QJsonObject object = stops.at(row).toObject();
        object.insert("locationPointId", before);
        stops[row] = object;
    }
    QCOMPARE(load(model, "910", reply(stops)), QString());
    // Forgets the requests of the load, which may have looked up the earlier point, so that just
    // those of the change are counted.
    server->clearJournal();
    QSignalSpy routes(&model, &OrderDispatchListModel::routesChanged);
    QVERIFY(model.setData(model.index(row), locationPoint, Roles::LocationPointRole));
    // Holds at once, before the place has answered: the id is stored first and the lookup follows.
    // 0 reads as an empty text.
    QCOMPARE(model.data(model.index(row), Roles::LocationPointRole).toString(),
             locationPoint ? QString::number(locationPoint) : QString());
    if (lookups) {
        // The routes move once the place has answered.
        QCOMPARE(routes.size(), 0);
        QTRY_COMPARE(routes.size(), publications);
        QCOMPARE(server->journal(QStringLiteral("locations/%1").arg(locationPoint)).size(), lookups);
    } else {
        // Without a lookup the routes are published inside setData, so no waiting is needed.
        QCOMPARE(routes.size(), publications);
        QTest::qWait(50);
        QCOMPARE(server->journal(QStringLiteral("/locations/")).size(), 0);
    }
}

void TestDispatchList::dispatchBody()
{
    OrderDispatchListModel model;
    // No automatic tick: the tick on row 3 below then selects all four rows through the cascade.
    model.setAutoCheckFirstStop(false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Stops 1 and 4 have no postal code: the start and end point, not yet placed on
    // the route, count as their own place, so no empty miles are asked for.
    const QJsonArray stops{stop(1, {{"locationPointId", 31}, {"locationPointDate", "2026-03-09T05:00:00.000Z"},
                                    {"enableLocationUpdate", true}, {"grossPay", 10.5}, {"zip", ""}}),
                           stop(2, {{"status", "InProgress"}, {"lateReason", "Traffic"}, {"additionalDetails", "Gate 2"},
                                    {"dropTrailerId", 12}}),
                           stop(3, {{"lateReason", "Ignored"}, {"additionalDetails", "Ignored"}}),
                           stop(4, {{"type", "SplitDrop"}, {"locationPointId", 32}, {"locationPointDate", "2026-03-10T05:00:00.000Z"},
                                    {"zip", ""}})};
    QCOMPARE(load(model, "911", reply(stops, {{"ltlPayUnits", QJsonArray{QJsonObject{{"id", 59}, {"maxPayUnit", 100.0}},
                                                                          QJsonObject{{"id", 60}, {"maxPayUnit", 50.0}}}}})),
             QString());
    // Set after the load, which zeroes it. A dispatch between different places needs loaded miles,
    // and without a map nothing else would supply them.
    model.setLoadedDistance(321.5);
    // Given in UTC, so that the time in the posted text can be compared as 09:15 whatever the zone
    // of the machine.
    const QDateTime departed(QDate(2026, 3, 9), QTime(9, 15), Qt::UTC);
    model.setData(model.index(0), departed, Roles::ActualDateFromRole);
    model.setData(model.index(1), true, Roles::DropAndHookTrailerRole);
    model.setData(model.index(2), true, Roles::DropAndHookTrailerRole);
    model.setData(model.index(2), 8, Roles::NewTrailerRole);
    auto *units = model.data(model.index(3), Roles::OrderLTLPayUnitModelRole).value<OrderLTLPayUnitModel *>();
    QVERIFY(units);
    // Changes the second unit alone, so the body shows both cases: an untouched unit goes out with
    // its maximum of 100, the edited one with 25.
    units->setData(units->index(1), 25.0, OrderLTLPayUnitModel::PayUnitRole);
    QVERIFY(model.setData(model.index(3), true, Roles::CheckedRole));

    server->script("POST", QStringLiteral("orders/911/stops/dispatch"), {answer(200, QJsonObject{{"stops", QJsonArray()}})});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    // Proves that saved does not come inside saveModel; an emission before the wait below would be
    // missed by it.
    QVERIFY(saved.isEmpty());
    QVERIFY(saved.wait(5000));
    const QJsonObject body = postedBody("911");
    QCOMPARE(body.value("routes").toArray(), QJsonArray());
    const QJsonArray sent = body.value("stops").toArray();
    QCOMPARE(sent.size(), 4);
    const QJsonObject first = sent.at(0).toObject(), second = sent.at(1).toObject(), third = sent.at(2).toObject(),
                      last = sent.at(3).toObject();
    // Every stop repeats the loaded miles of the whole order, 321.5, and not a share of them. The
    // types matter as well: the stop id is a text, while the trailer id is a number even where
    // there is none.
    for (const QJsonValue &value : sent) {
        const QJsonObject object = value.toObject();
        QVERIFY(object.value("id").isString());
        QCOMPARE(object.value("loadedDistance").toDouble(), 321.5);
        QCOMPARE(object.value("emptyFirstDistance").toDouble(), 0.0);
        QVERIFY(object.value("newTrailerId").isDouble());
        QVERIFY(object.value("ltlStopSplitDropData").isArray());
    }
    QCOMPARE(first.value("id").toString(), QStringLiteral("1"));
    QCOMPARE(first.value("locationStartId").toInteger(), 31);
    QVERIFY(first.value("startPointDate").toString().startsWith("2026-03-09T"));
    QVERIFY(first.value("dateFrom").toString().startsWith("2026-03-09T09:15:00"));
    // isNull() is false for a missing key, so an unset date or point has to be sent as an explicit
    // null. The late reason of a point that is not in progress is handled the other way: its key
    // is left out.
    QVERIFY(first.value("dateTo").isNull());
    // The start point and its date belong to the first stop and the end point and its date to the
    // last, so the fields of the other end stay null.
    QVERIFY(first.value("locationEndId").isNull());
    QVERIFY(first.value("emptyMoveToDate").isNull());
    QCOMPARE(first.value("sendLocationUpdate").toBool(), true);
    QCOMPARE(first.value("grossPay").toDouble(), 10.5);
    // No new trailer is sent as the number 0, not as null.
    QCOMPARE(first.value("newTrailerId").toInteger(), 0);
    // Late reason and details only for the point in progress.
    QCOMPARE(second.value("lateReason").toString(), QStringLiteral("Traffic"));
    QCOMPARE(second.value("additionalDetails").toString(), QStringLiteral("Gate 2"));
    QVERIFY(!third.contains("lateReason"));
    QVERIFY(!third.contains("additionalDetails"));
    // Drop and hook: a trailer to drop is named, or the hooked one is dropped.
    QCOMPARE(second.value("dropTrailer").toBool(), false);
    // The reply names trailer 12 to drop at stop 2, so dropTrailer is false there; stop 3 names
    // none, so the trailer hooked at the moment is the one dropped, and trailer 8 is taken
    // instead.
    QCOMPARE(third.value("dropTrailer").toBool(), true);
    QCOMPARE(third.value("newTrailerId").toInteger(), 8);
    for (const QJsonObject &middle : {second, third}) {
        QVERIFY(middle.value("locationStartId").isNull());
        QVERIFY(middle.value("startPointDate").isNull());
        QVERIFY(middle.value("locationEndId").isNull());
    }
    QCOMPARE(last.value("locationEndId").toInteger(), 32);
    QVERIFY(last.value("emptyMoveToDate").toString().startsWith("2026-03-10T"));
    const QJsonArray split = last.value("ltlStopSplitDropData").toArray();
    QCOMPARE(split.size(), 2);
    // One entry per pay unit: the stop and the order go in as numbers here, 4 and 911, although
    // the same stop's own id is sent as a text.
    QCOMPARE(split.at(0).toObject(), (QJsonObject{{"generalStopId", 4}, {"dropPayUnit", 100.0}, {"dropRate", 0},
                                                  {"orderId", 911}, {"ltlOrderId", 59}}));
    QCOMPARE(split.at(1).toObject().value("dropPayUnit").toDouble(), 25.0);
    // A stop that is no split drop sends an empty list.
    QCOMPARE(first.value("ltlStopSplitDropData").toArray().size(), 0);
}

void TestDispatchList::afterDispatch_data()
{
    QTest::addColumn<QJsonObject>("dispatchAnswer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<bool>>("checkable");
    QTest::addColumn<bool>("wasStopDispatched");
    // Whether saved comes some time after the rows have changed. It goes with the stops in the
    // answer: a list that names at least one stop delays it, an empty one or a failure does not.
    QTest::addColumn<bool>("delayed");

    QTest::newRow("empty list") << answer(200, QJsonObject{{"stops", QJsonArray()}}) << QString()
                                << QList<bool>{true, true, true} << false << false;
    QTest::newRow("matches") << answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", "2"}}}}})
                             << QString() << QList<bool>{false, false, true} << true << true;
    // Id 77 belongs to no row and is passed over; stop 2 beside it is still taken as dispatched,
    // and stop 1 stays open.
    QTest::newRow("unknown id") << answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 77}}, QJsonObject{{"id", 2}}}}})
                                << QString() << QList<bool>{true, false, true} << true << true;
    // A partly refused dispatch answers 200 with both parts: stop 1 counts as dispatched, and the
    // text of the refusal is still reported by saved.
    QTest::newRow("error beside stops")
        << answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}}}, {"error", QJsonObject{{"message", "Stop 2 refused"}}}})
        << "Stop 2 refused" << QList<bool>{false, true, true} << true << true;
    QTest::newRow("error without stops") << answer(200, QJsonObject{{"stops", QJsonArray()}, {"error", QJsonObject{{"message", "None left"}}}})
                                         << "None left" << QList<bool>{true, true, true} << false << false;
    // Here the request itself fails, so nothing changes in the rows and the message of the answer
    // becomes the text of saved.
    QTest::newRow("failure") << answer(409, QJsonObject{{"message", "Order is locked"}}) << "Order is locked"
                             << QList<bool>{true, true, true} << false << false;
}

void TestDispatchList::afterDispatch()
{
    QFETCH(QJsonObject, dispatchAnswer);
    QFETCH(QString, error);
    QFETCH(QList<bool>, checkable);
    QFETCH(bool, wasStopDispatched);
    QFETCH(bool, delayed);

    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, "912", reply(stopsOf(3))), QString());
    model.setLoadedDistance(42);   // as the map's calculation left it
    // Row 0 is ticked by the auto-check already, so the post carries stops 1 and 2 while stop 3
    // stays out.
    QVERIFY(model.setData(model.index(1), true, Roles::CheckedRole));
    server->script("POST", QStringLiteral("orders/912/stops/dispatch"), {dispatchAnswer});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.saveModel();
    // A reply that lists stops changes the points at once and reports 100 ms later.
    if (delayed) {
        // The rows change first: at this moment the points are marked and saved has not come yet.
        QVERIFY(changed.wait(5000));
        QCOMPARE(saved.size(), 0);
        QVERIFY(saved.wait(1000));
    } else {
        QVERIFY(saved.wait(5000));
    }
    // One press gives one saved, also where the answer holds stops and an error at once.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), error);
    QCOMPARE(column(model, Roles::CheckableRole), checkable);
    QCOMPARE(model.wasStopDispatched(), wasStopDispatched);
    // A dispatched point is unchecked; the others stay as they were.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(model.data(model.index(i), Roles::CheckedRole).toBool(), checkable.at(i) && i <= 1);
    // Saving again sends only what is still checked and not dispatched.
    server->clearJournal();
    server->script("POST", QStringLiteral("orders/912/stops/dispatch"), {answer(200, QJsonObject{{"stops", QJsonArray()}})});
    model.saveModel();
    // Where both stops went out, nothing is left to post, but saved is still expected: a save
    // without work reports success.
    QVERIFY(saved.wait(5000));
    QStringList ids;
    for (const QJsonValue &value : postedBody("912").value("stops").toArray())
        ids.append(value.toObject().value("id").toString());
    // Built from the first answer: after "unknown id" stop 1 is still to go, after "error beside
    // stops" stop 2, after a failure both, and after "matches" none. With no post, postedBody
    // gives an empty object and so an empty list too.
    QStringList expected;
    for (int i = 0; i <= 1; ++i) {
        if (checkable.at(i))
            expected.append(QString::number(i + 1));
    }
    QCOMPARE(ids, expected);
}

// A press while the dispatch is prepared or out sends nothing: one post, one saved,
// and the dispatched stops are not sent again.
void TestDispatchList::pressedTwice_data()
{
    QTest::addColumn<bool>("whileOut");

    QTest::newRow("twice at once") << false;
    QTest::newRow("again while the post is out") << true;
}

void TestDispatchList::pressedTwice()
{
    QFETCH(bool, whileOut);

    OrderDispatchListModel model;
    QCOMPARE(load(model, "914", reply(stopsOf(2))), QString());
    model.setLoadedDistance(42);   // as the map's calculation left it
    QVERIFY(model.setData(model.index(1), true, Roles::CheckedRole));
    QJsonObject slow = answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}}}});
    // Holds the answer back for 300 ms, so that the second press of the later row falls while the
    // post is still out.
    slow.insert("delayMs", 300);
    server->script("POST", QStringLiteral("orders/914/stops/dispatch"), {slow});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    if (whileOut)
        QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("orders/914/stops/dispatch"), "POST").size(), 1, 5000);
    model.saveModel();
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), QString());
    QVERIFY(model.wasStopDispatched());
    // The next press finds nothing left to send.
    model.saveModel();
    QVERIFY(saved.wait(5000));
    // Counts all three presses: one saved for the first two together and one for the last. A late
    // saved from the ignored press would make it three.
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.last().first().toString(), QString());
    QCOMPARE(server->journal(QStringLiteral("orders/914/stops/dispatch"), "POST").size(), 1);
}

void TestDispatchList::preplanningReply()
{
    OrderDispatchListModel model;
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    HttpResult failed;
    failed.error = QStringLiteral("No route");
    failed.status = 422;
    // The slot is called by name with a made-up result, so neither an order nor a server is
    // involved. invokeMethod returns false when the name or the argument type no longer matches,
    // which is why its result is checked.
    QVERIFY(QMetaObject::invokeMethod(&model, "onPreplanningMilesSaved", Q_ARG(HttpResult, failed)));
    // A default HttpResult has no error text and stands for success.
    QVERIFY(QMetaObject::invokeMethod(&model, "onPreplanningMilesSaved", Q_ARG(HttpResult, HttpResult())));
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).first().toString(), QStringLiteral("No route"));
    QCOMPARE(saved.at(1).first().toString(), QString());
}

void TestDispatchList::payUnitModel()
{
    OrderLTLPayUnitModel units;
    QAbstractItemModelTester tester(&units, QAbstractItemModelTester::FailureReportingMode::QtTest);
    units.appendRow(59, 100.0);
    // The numbers are Qt::UserRole + 1 and + 2, with Qt::UserRole being 256. Comparing the whole
    // table also catches a role that is added or moved.
    QCOMPARE(units.roleNames(), (QHash<int, QByteArray>{{257, "orderId"}, {258, "payUnit"}}));
    QSignalSpy changed(&units, &QAbstractItemModel::dataChanged);
    // The same amount again is still written and signalled.
    QVERIFY(units.setData(units.index(0), 100.0, OrderLTLPayUnitModel::PayUnitRole));
    QCOMPARE(changed.size(), 1);
    // 0 is an amount like the others and is stored; it does not mean that the unit is unset.
    QVERIFY(units.setData(units.index(0), 0.0, OrderLTLPayUnitModel::PayUnitRole));
    QCOMPARE(units.data(units.index(0), OrderLTLPayUnitModel::PayUnitRole).toDouble(), 0.0);
    // The order id of a unit can't be edited, and a row that does not exist takes no amount. Both
    // are refused without a signal, so the count below stays at the two amounts written.
    QVERIFY(!units.setData(units.index(0), 60, OrderLTLPayUnitModel::OrderIdRole));
    QVERIFY(!units.setData(units.index(3), 1.0, OrderLTLPayUnitModel::PayUnitRole));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(units.data(units.index(0), OrderLTLPayUnitModel::OrderIdRole), QVariant(59u));
}

void TestDispatchList::duplicateStopIds()
{
    // A reply that lists one stop twice: the stop is sent once and both rows go out with it.
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows 0 and 1 share stop id 1, while the answer to the dispatch will name that id once.
    QCOMPARE(load(model, "913", reply(QJsonArray{stop(1), stop(1), stop(2)})), QString());
    model.setLoadedDistance(42);   // as the map's calculation left it
    QCOMPARE(model.rowCount(), 3);
    // The tick on the last row takes both twins with it, so the body has to be freed of the
    // repeated id when it is built and not when the rows are ticked.
    QVERIFY(model.setData(model.index(2), true, Roles::CheckedRole));
    QCOMPARE(column(model, Roles::CheckedRole), (QList<bool>{true, true, true}));
    server->script("POST", QStringLiteral("orders/913/stops/dispatch"),
                   {answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}}}})});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.first().first().toString(), QString());
    QStringList ids;
    for (const QJsonValue &value : postedBody("913").value("stops").toArray())
        ids.append(value.toObject().value("id").toString());
    QCOMPARE(ids, (QStringList{"1", "2"}));
    // The single id 1 of the answer marks both rows. If it marked just the first one found, the
    // second twin would stay checkable and be sent again by the next save.
    QCOMPARE(column(model, Roles::CheckableRole), (QList<bool>{false, false, false}));
    // Nothing is left to send.
    server->clearJournal();
    model.saveModel();
    QVERIFY(saved.wait(5000));
    QCOMPARE(server->journal(QStringLiteral("stops/dispatch")).size(), 0);
}

void TestDispatchList::demoOrders_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("pointTypes");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<bool>("powerOnly");
    QTest::addColumn<bool>("carrierMode");
    QTest::addColumn<bool>("planningMode");
    QTest::addColumn<int>("payUnits");          // rows of the last point's pay-unit model; -1: none
    QTest::addColumn<int>("lookups");           // start and end point lookups

    const int S = OrderDispatchListModel::Stop, D = OrderDispatchListModel::SplitDrop;
    QTest::newRow("truck start point") << "18" << QList<int>{S, S} << QList<bool>{true, false} << false << false
                                       << false << -1 << 1;
    QTest::newRow("no truck or carrier") << "7" << QList<int>{S, S} << QList<bool>{false, false} << false << false
                                         << true << -1 << 0;
    QTest::newRow("stop in progress") << "8" << QList<int>{S, S, S} << QList<bool>{false, true, false} << false
                                      << false << false << -1 << 0;
    QTest::newRow("power only") << "9" << QList<int>{S, S} << QList<bool>{true, false} << true << false << false
                                << -1 << 0;
    // The last stop is a split drop and the order brings two pay units for it.
    QTest::newRow("split drop") << "12" << QList<int>{S, D} << QList<bool>{true, false} << false << false << false
                                << 2 << 0;
    QTest::newRow("single stop") << "13" << QList<int>{S} << QList<bool>{true} << false << false << false << -1 << 0;
    QTest::newRow("carrier") << "32" << QList<int>{S, S} << QList<bool>{true, false} << false << true << false
                             << -1 << 0;
}

void TestDispatchList::demoOrders()
{
    QFETCH(QString, order);
    QFETCH(QList<int>, pointTypes);
    QFETCH(QList<bool>, checked);
    QFETCH(bool, powerOnly);
    QFETCH(bool, carrierMode);
    QFETCH(bool, planningMode);
    QFETCH(int, payUnits);
    QFETCH(int, lookups);

    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, order), QString());
    QList<int> types;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        // The types are gathered and compared as a list after the loop, so a wrong number of rows
        // shows up as well.
        types.append(model.data(index, Roles::PointTypeRole).toInt());
        QVERIFY(!model.data(index, Roles::AddressRole).toString().isEmpty());
        QVERIFY(model.data(index, Roles::StopTypeRole).toInt() > 0);
    }
    QCOMPARE(types, pointTypes);
    QCOMPARE(column(model, Roles::CheckedRole), checked);
    QCOMPARE(model.powerOnly(), powerOnly);
    if (powerOnly)
        QCOMPARE(model.trailer(), QStringLiteral("Power Only"));
    QCOMPARE(model.carrierMode(), carrierMode);
    QCOMPARE(model.planningMode(), planningMode);
    // The carrier's name and the mode have to agree: a name just where the order is run by a
    // carrier.
    QCOMPARE(model.carrier().isEmpty(), !carrierMode);
    // Only a truck brings its fuel economy; without one the reply has none and it reads 0.
    QCOMPARE(model.mpg() > 0, !model.truck().isEmpty());
    QVERIFY(int(model.orderStatus()) >= 0);
    auto *units =
        model.data(model.index(model.rowCount() - 1), Roles::OrderLTLPayUnitModelRole).value<OrderLTLPayUnitModel *>();
    QCOMPARE(units ? units->rowCount() : -1, payUnits);
    // The bound is 0 without a model, so the pointer is used only where the last point has one.
    for (int i = 0; i < (units ? units->rowCount() : 0); ++i) {
        QVERIFY(units->data(units->index(i), OrderLTLPayUnitModel::OrderIdRole).toUInt() > 0);
        QVERIFY(units->data(units->index(i), OrderLTLPayUnitModel::PayUnitRole).toDouble() > 0);
    }
    QCOMPARE(server->journal(QStringLiteral("/locations/")).size(), lookups);
    // Hours of service are asked for the truck only.
    QTRY_COMPARE(server->journal(QStringLiteral("eld-providers/hos-status")).size(), model.truck().isEmpty() ? 0 : 1);
}

void TestDispatchList::dispatchDemoOrder()
{
    // The in-progress demo order: its pickup went out, the late stop and the delivery wait.
    const QString order = QStringLiteral("8");
    OrderDispatchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, order), QString());
    QCOMPARE(model.rowCount(), 3);
    model.setLoadedDistance(42);   // as the map's calculation left it
    // Row 0 was dispatched earlier and can't be ticked, so the automatic tick sits on row 1, the
    // stop in progress.
    QCOMPARE(column(model, Roles::CheckableRole), (QList<bool>{false, true, true}));
    QCOMPARE(column(model, Roles::CheckedRole), (QList<bool>{false, true, false}));
    QVERIFY(model.data(model.index(1), Roles::InProgressRole).toBool());
    QVERIFY(!model.data(model.index(1), Roles::LateReasonRole).toString().isEmpty());
    QVERIFY(model.data(model.index(0), Roles::NameRole).toString().startsWith(QStringLiteral("Pickup: ")));
    QVERIFY(!model.data(model.index(0), Roles::AddressRole).toString().isEmpty());
    QVERIFY(!model.pickupFromDate().isEmpty());
    QVERIFY(!model.deliveryToDate().isEmpty());
    QCOMPARE(model.firstPickupStopIndex(), 0);
    QCOMPARE(model.lastDeliveryStopIndex(), 2);
    QVERIFY(!model.truck().isEmpty());

    // Checking the delivery checks the late stop above it.
    QVERIFY(model.setData(model.index(2), true, Roles::CheckedRole));
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.first().first().toString(), QString());
    QVERIFY(model.wasStopDispatched());
    QCOMPARE(column(model, Roles::CheckableRole), (QList<bool>{false, false, false}));
    // The pickup went out before: no stop sent now carries a start point; only the
    // stop in progress sends its late reason.
    const QJsonArray sent = postedBody(order).value("stops").toArray();
    // The delivery was ticked by hand and the late stop was ticked already; the dispatched pickup
    // above them is not sent again.
    QCOMPARE(sent.size(), 2);
    for (const QJsonValue &value : sent) {
        QVERIFY(value.toObject().value("locationStartId").isNull());
        QVERIFY(value.toObject().value("startPointDate").isNull());
    }
    // The reason was not edited here; it goes back to the server as the reply brought it.
    QCOMPARE(sent.at(0).toObject().value("lateReason").toString(), model.data(model.index(1), Roles::LateReasonRole).toString());
    QVERIFY(!sent.at(1).toObject().contains("lateReason"));

    // A reload brings them as dispatched: nothing left to check or send.
    QCOMPARE(load(model, order), QString());
    QCOMPARE(column(model, Roles::CheckableRole), (QList<bool>{false, false, false}));
    QCOMPARE(column(model, Roles::CheckedRole), (QList<bool>{false, false, false}));
    // Nothing to send: no distance is asked for (the reload left the miles at 0).
    server->clearJournal();
    model.saveModel();
    // saved comes again although there is nothing to post, and with an empty text: missing miles
    // are no error when no stop is waiting.
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.constLast().first().toString(), QString());
    QCOMPARE(server->journal(QStringLiteral("stops/dispatch")).size(), 0);
}

// The demo order whose pickup went out, as the dispatch window takes it on to its
// end: its map measures the route on from the dispatched pickup (a test map, 100
// miles a leg), the rest is ticked and dispatched, and the order keeps the route
// through every stop, its loaded leg at the miles the window measured.
void TestDispatchList::demoOrderDispatchedToItsEnd_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("order");
    QTest::newRow("northwind-freight") << QString::fromLatin1(StandInServer::kFreightTenant) << "8";
    QTest::newRow("northwind-logistics") << QString::fromLatin1(StandInServer::kLogisticsTenant) << "68";
}

void TestDispatchList::demoOrderDispatchedToItsEnd()
{
    QFETCH(QString, tenant);
    QFETCH(QString, order);
    const StandInServer &run = demoSignedIn(tenant);
    QVERIFY2(run.isRunning(), qPrintable(run.errorString()));
    OrderDispatchListModel model;
    TestMapModel map;
    // The map and the spy are set before the load, because the routes are announced while the
    // order loads.
    model.setWebMap(&map);
    QSignalSpy routes(&model, &OrderDispatchListModel::addRoute);
    QCOMPARE(load(model, order), QString());
    QVERIFY(model.rowCount() >= 2);
    QVERIFY(!model.data(model.index(0), Roles::CheckableRole).toBool());

    // The map measures the route the window hands it to edit.
    QList<QGeoLocation> editable;
    // A route can be announced more than once, so the list is emptied each time and the last
    // announcement stays.
    for (const QList<QVariant> &announced : std::as_const(routes)) {
        if (announced.at(0).value<OrderDispatchListModel::DispatchRoute>() != OrderDispatchListModel::Editable)
            continue;
        editable.clear();
        for (const QVariant &location : announced.at(1).toList())
            editable.append(location.value<QGeoLocation>());
    }
    QVERIFY(editable.size() >= 2);
    RouteRecord record;
    record.coordinates = editable;
    // One leg fewer than points, 100 miles each: three points, for example, make 200 miles.
    record.legDistances = QList<double>(editable.size() - 1, 100.0);
    // The record has to be stored before finished() is emitted, since that signal makes the model
    // read it.
    map.setRecord(OrderDispatchListModel::Editable, record);
    emit map.finished();
    const double measured = model.loadedDistance();
    QVERIFY2(measured > 0, "the route on from the dispatched pickup is measured");

    const int last = model.rowCount() - 1;
    QVERIFY(model.setData(model.index(last), true, Roles::CheckedRole));
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.constLast().constFirst().toString(), QString());
    QVERIFY(model.wasStopDispatched());

    QCOMPARE(load(model, order), QString());
    QCOMPARE(column(model, Roles::CheckableRole), QList<bool>(model.rowCount(), false));
    const QList<StandInServer::Header> admin = run.administratorOf(tenant);
    const QJsonObject prepared = run.call("GET", "orders/" + order + "/prepare-dispatch", {}, admin).object();
    // Every stop has gone out, so no part of the route may be left to edit.
    QCOMPARE(prepared.value("editableWaypoints").toArray().size(), 0);
    // The dispatched route runs through the stops in their order.
    QList<QPair<double, double>> places;
    // Collects the places the route stops at. Via points are passed over, and a place that follows
    // itself counts once, as at the joint of two parts of a route.
    for (const QJsonValue &point : prepared.value("lockedWaypoints").toArray()) {
        const QPair<double, double> place{point["latitude"].toDouble(), point["longitude"].toDouble()};
        if (point["waypoint"].toBool() && (places.isEmpty() || places.constLast() != place))
            places.append(place);
    }
    QList<QPair<double, double>> stops;
    for (const QJsonValue &stop : prepared.value("stops").toArray())
        stops.append({stop["latitude"].toDouble(), stop["longitude"].toDouble()});
    QVERIFY(places.size() >= stops.size());
    // The route may begin with places ahead of the stops, such as a start point, so the stops are
    // compared with its tail.
    QCOMPARE(places.mid(places.size() - stops.size()), stops);
    double loaded = 0;
    // Sums the loaded movements that are locked; empty ones and open ones do not belong to the
    // miles measured here.
    for (const QJsonValue &leg : run.rows("orders/" + order + "/movements/list?fields=status,distance,locked", admin)) {
        if (leg["status"].toString() == QLatin1String("Loaded") && leg["locked"].toBool())
            loaded += leg["distance"].toDouble();
    }
    QCOMPARE(loaded, measured);
}

// The demo order without truck or carrier opens in Route Planning with its pickup
// and its delivery, the places its General tab names, and a route through them.
void TestDispatchList::routePlanningOfDemoOrder()
{
    const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
    const StandInServer &run = demoSignedIn(tenant);
    QVERIFY2(run.isRunning(), qPrintable(run.errorString()));
    const QJsonObject order = run.call("GET", "orders/57", {}, run.administratorOf(tenant)).object();
    OrderDispatchListModel model;
    TestMapModel map;
    model.setWebMap(&map);
    QSignalSpy routes(&model, &OrderDispatchListModel::addRoute);
    QCOMPARE(load(model, "57"), QString());
    QVERIFY(model.planningMode());
    QCOMPARE(model.rowCount(), 2);
    // A row shows its type label before the name, so the label is put in front of the order's own
    // name.
    QCOMPARE(model.data(model.index(0), Roles::NameRole).toString(), "Pickup: " + order.value("pickupName").toString());
    QCOMPARE(model.data(model.index(1), Roles::NameRole).toString(), "Delivery: " + order.value("deliveryName").toString());
    QVERIFY(!routes.isEmpty());
    // Two rows and two route points: there is neither a start point ahead of the pickup nor an end
    // point behind the delivery.
    QCOMPARE(routes.constLast().at(1).toList().size(), 2);
}

namespace {

// A route waypoint of a prepare-dispatch reply at latitude `lat`; `fields` override.
QJsonObject waypoint(double lat, const QJsonObject &fields = {})
{
    // The longitude is the same for all points, so two points are the same place or not by their
    // latitude alone. Without a stop id the point stands for a start, an end or an unnamed place
    // of the route.
    QJsonObject object{{"latitude", lat}, {"longitude", -87.0}, {"waypoint", true}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The route stop of fixture stop `id`.
QJsonObject routeStop(int id, const QJsonObject &fields = {})
{
    // The id goes in as a field and the latitude follows the formula of stop(), so route stop 2
    // lies at 41.02 exactly where fixture stop 2 does.
    QJsonObject object{{"orderStopId", id}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return waypoint(41.0 + id / 100.0, object);
}

// "S" for a stop, "V" for a via point, the latitude, and the label line when the
// address text has one ("S41.010:Start Point: Yard").
QString describe(const QGeoLocation &location)
{
    // The altitude carries the kind of a point: NaN marks a stop and a number marks a via point.
    // Three decimals hide the half metre by which some cases move a point, so two stops that were
    // not merged show up as the same text twice.
    const QGeoCoordinate coordinate = location.coordinate();
    QString text = QStringLiteral("%1%2").arg(std::isnan(coordinate.altitude()) ? "S" : "V")
                       .arg(coordinate.latitude(), 0, 'f', 3);
    // isTextGenerated() is false once a text has been set on the address, so a label appears just
    // for points that were given one. Its first line holds the name.
    if (!location.address().isTextGenerated())
        text += QLatin1Char(':') + location.address().text().section(QLatin1Char('\n'), 0, 0);
    return text;
}

// The last announcement of `route` in an addRoute spy: its points and its legs' miles.
struct Announced
{
    // One entry per point, while the two lists below have one per leg: leg i leads to point i + 1.
    QStringList points;
    QList<double> legMiles;
    QStringList polylines;
};

Announced lastAnnounced(const QSignalSpy &spy, OrderDispatchListModel::DispatchRoute route)
{
    Announced announced;
    // Goes backwards and stops at the first hit, since the latest announcement of a route replaces
    // the earlier ones. A route that was not announced gives empty lists, which the cases compare
    // as such.
    for (qsizetype i = spy.size() - 1; i >= 0; --i) {
        if (spy.at(i).at(0).value<OrderDispatchListModel::DispatchRoute>() != route)
            continue;
        for (const QVariant &location : spy.at(i).at(1).toList())
            announced.points.append(describe(location.value<QGeoLocation>()));
        for (const QVariant &leg : spy.at(i).at(2).toList()) {
            announced.legMiles.append(leg.toMap().value("distance").toDouble());
            announced.polylines.append(leg.toMap().value("polyline").toString());
        }
        break;
    }
    return announced;
}

QGeoLocation mapPoint(double lat, bool via = false)
{
    QGeoLocation location;
    // Uses the same mark as describe() reads: altitude 0 for a via point and NaN for a stop.
    location.setCoordinate(QGeoCoordinate(lat, -87.0, via ? 0.0 : qQNaN()));
    return location;
}

// A planning order's reply (no truck, no carrier).
QJsonObject planningReply(const QJsonValue &stops, const QJsonObject &fields = {})
{
    // Truck id 0 and carrier id 0 together put the model into planning mode, where a save goes to
    // preplanning-miles and not to the dispatch. The case's own fields are applied last.
    QJsonObject object = reply(stops, {{"truck", ""}, {"truckId", 0}, {"carrierId", 0}});
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QList<double> milesColumn(const QAbstractItemModel &model)
{
    QList<double> values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.data(model.index(i, 0), Roles::MilesToNextStopRole).toDouble());
    return values;
}

} // namespace

void TestDispatchList::routeReading_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QStringList>("editable");
    QTest::addColumn<QList<double>>("legMiles");

    const double nearby = 0.000005;   // about half a metre north
    // The two points half a metre apart become one. Stop 2 brought 0 miles, which counts as unset,
    // so the 9 of the dropped twin are taken over.
    QTest::newRow("close stops merge, unset miles taken")
        << QJsonObject{{"editableWaypoints", QJsonArray{routeStop(1), routeStop(2, {{"distance", 0}}),
                                                        waypoint(41.02 + nearby, {{"distance", 9}})}}}
        << QStringList{"S41.010", "S41.020"} << QList<double>{9};
    // Stop 2 has miles of its own, so its 7 stay and the 9 of the twin are lost with it.
    QTest::newRow("close stops merge, own miles kept")
        << QJsonObject{{"editableWaypoints", QJsonArray{routeStop(1), routeStop(2, {{"distance", 7}}),
                                                        waypoint(41.02 + nearby, {{"distance", 9}})}}}
        << QStringList{"S41.010", "S41.020"} << QList<double>{7};
    // The same closeness does not merge two points that name different stops: both 41.020 entries
    // stay, each with its own leg.
    QTest::newRow("different stop ids stay two stops")
        << QJsonObject{{"editableWaypoints", QJsonArray{routeStop(1), routeStop(2, {{"distance", 7}}),
                                                        waypoint(41.02 + nearby, {{"orderStopId", 3}, {"distance", 9}})}}}
        << QStringList{"S41.010", "S41.020", "S41.020"} << QList<double>{7, 9};
    // The via point lies at stop 1 but is kept, marked V, and has its own leg of 3 miles.
    QTest::newRow("a via point gets altitude 0 and never merges")
        << QJsonObject{{"editableWaypoints", QJsonArray{routeStop(1), waypoint(41.01 + nearby, {{"waypoint", false}, {"distance", 3}}),
                                                        routeStop(2, {{"distance", 4}})}}}
        << QStringList{"S41.010", "V41.010", "S41.020"} << QList<double>{3, 4};
    // A missing, a textual and a null latitude and a bare number are dropped, and the leg of stop
    // 2 keeps its 4 miles. Metadata that is no object is ignored without costing the point.
    QTest::newRow("invalid coordinates skipped")
        << QJsonObject{{"editableWaypoints",
                        QJsonArray{routeStop(1), QJsonObject{{"longitude", -87.0}, {"waypoint", true}},
                                   QJsonObject{{"latitude", "north"}, {"longitude", -87.0}},
                                   QJsonObject{{"latitude", QJsonValue::Null}, {"longitude", -87.0}}, 5,
                                   routeStop(2, {{"distance", 4}, {"metadata", "not an object"}})}}}
        << QStringList{"S41.010", "S41.020"} << QList<double>{4};
    // Start and end get a fixed label with the trimmed name behind it, or the label alone without
    // a name. Another type of point shows its bare name, and a point without a name shows nothing.
    QTest::newRow("labels of start, end and other points")
        << QJsonObject{{"editableWaypoints",
                        QJsonArray{waypoint(41.0, {{"locationPointType", "start"}, {"name", "  Yard  "}}),
                                   routeStop(1, {{"locationPointType", "middle"}, {"name", "Dock"}}), routeStop(2),
                                   waypoint(41.05, {{"locationPointType", "end"}})}}}
        << QStringList{"S41.000:Start Point: Yard", "S41.010:Dock", "S41.020", "S41.050:End Point"}
        << QList<double>{0, 0, 0};
    // The locked route ends at stop 2 and the editable one begins at stop 3, so a copy of stop 2
    // is put in front. Otherwise the 6 miles between them would belong to no leg.
    QTest::newRow("joint copy of the locked end")
        << QJsonObject{{"lockedWaypoints", QJsonArray{routeStop(1), routeStop(2)}},
                       {"editableWaypoints", QJsonArray{routeStop(3, {{"distance", 6}})}}}
        << QStringList{"S41.020", "S41.030"} << QList<double>{6};
    // The editable route begins where the locked one ends, so a copy would only double stop 2.
    QTest::newRow("no joint where the editable route starts")
        << QJsonObject{{"lockedWaypoints", QJsonArray{routeStop(1), routeStop(2)}},
                       {"editableWaypoints", QJsonArray{routeStop(2), routeStop(3, {{"distance", 6}})}}}
        << QStringList{"S41.020", "S41.030"} << QList<double>{6};
    // A via point can't start a route even at the same place, so the stop is still copied in front
    // of it.
    QTest::newRow("a via point at the locked end still gets the joint")
        << QJsonObject{{"lockedWaypoints", QJsonArray{routeStop(1), routeStop(2)}},
                       {"editableWaypoints", QJsonArray{waypoint(41.02, {{"waypoint", false}}), routeStop(3)}}}
        << QStringList{"S41.020", "V41.020", "S41.030"} << QList<double>{0, 0};
    // A single point has no leg to draw, so the spy finds nothing for this route.
    QTest::newRow("a one-point route is not announced")
        << QJsonObject{{"editableWaypoints", QJsonArray{routeStop(1)}}} << QStringList{} << QList<double>{};
}

void TestDispatchList::routeReading()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QStringList, editable);
    QFETCH(QList<double>, legMiles);
    OrderDispatchListModel model;
    QSignalSpy added(&model, &OrderDispatchListModel::addRoute);
    // No map is set: the routes are announced by signal whether or not something is there to draw
    // them.
    QCOMPARE(load(model, "930", reply(stopsOf(3), fields)), QString());
    const Announced announced = lastAnnounced(added, OrderDispatchListModel::Editable);
    QCOMPARE(announced.points, editable);
    QCOMPARE(announced.legMiles, legMiles);
}

void TestDispatchList::publishOrder()
{
    OrderDispatchListModel model;
    QStringList order;
    // All four signals write into one list, because separate spies would count them but lose the
    // order between them.
    connect(&model, &OrderDispatchListModel::startRoutesChanging, this, [&order] { order.append("start"); });
    connect(&model, &OrderDispatchListModel::addRoute, this,
            [&order](OrderDispatchListModel::DispatchRoute route, const QList<QVariant> &, const QVariantList &,
                     bool editable) { order.append(QStringLiteral("add %1 %2").arg(int(route)).arg(editable)); });
    connect(&model, &OrderDispatchListModel::routesChanged, this, [&order] { order.append("changed"); });
    connect(&model, &OrderDispatchListModel::loaded, this, [&order] { order.append("loaded"); });
    QCOMPARE(load(model, "931", reply(stopsOf(3), {{"lockedWaypoints", QJsonArray{routeStop(1), routeStop(2)}},
                                                   {"editableWaypoints", QJsonArray{routeStop(2), routeStop(3)}}})),
             QString());
    // The locked route (1, not editable) comes before the editable one (2). Both lie between the
    // opening and the closing signal, and loaded comes after them, so a page told that the order
    // is loaded already has its routes.
    QCOMPARE(order, (QStringList{"start", "add 1 0", "add 2 1", "changed", "loaded"}));
}

void TestDispatchList::loadTimeLabels_data()
{
    QTest::addColumn<QJsonObject>("lookup");
    QTest::addColumn<QStringList>("editable");

    // The place lies at 41.0, where the route in this case begins and ends; that match is what
    // allows the labels. The blanks around the name are trimmed.
    const QJsonObject yard{{"name", " Yard "}, {"address", "1 Yard Rd"}, {"latitude", 41.0}, {"longitude", -87.0}};
    QTest::newRow("start and end labelled") << answer(200, yard)
        << QStringList{"S41.000:Start Point: Yard", "S41.010", "S41.020", "S41.000:End Point: Yard"};
    QJsonObject unnamed = yard;
    unnamed.remove("name");
    QTest::newRow("without a name") << answer(200, unnamed)
        << QStringList{"S41.000:Start Point", "S41.010", "S41.020", "S41.000:End Point"};
    // The place answers with 41.5 while the ends of the route are at 41.0. The points keep their
    // position and get no label, as the name would belong to another place.
    QJsonObject elsewhere = yard;
    elsewhere.insert("latitude", 41.5);
    QTest::newRow("another place leaves the labels") << answer(200, elsewhere)
        << QStringList{"S41.000", "S41.010", "S41.020", "S41.000"};
    QJsonObject noCoordinates = yard;
    noCoordinates.remove("latitude");
    QTest::newRow("a reply without coordinates leaves the labels") << answer(200, noCoordinates)
        << QStringList{"S41.000", "S41.010", "S41.020", "S41.000"};
    // The expected points are still the whole route: a failed lookup during a load takes no end
    // away, unlike one after a change of the point.
    QTest::newRow("a failed lookup leaves the labels") << answer(404)
        << QStringList{"S41.000", "S41.010", "S41.020", "S41.000"};
}

void TestDispatchList::loadTimeLabels()
{
    QFETCH(QJsonObject, lookup);
    QFETCH(QStringList, editable);
    // Both stops name location 500, so the start and the end each ask for it and this script
    // serves both requests.
    server->script("GET", "locations/500", {lookup}, true);
    OrderDispatchListModel model;
    QSignalSpy added(&model, &OrderDispatchListModel::addRoute);
    // The yard is the truck's start and end point; the route's own ends carry no stop id.
    const QJsonArray stops{stop(1, {{"locationPointId", 500}}), stop(2, {{"locationPointId", 500}})};
    const QJsonArray route{waypoint(41.0), routeStop(1), routeStop(2), waypoint(41.0)};
    QCOMPARE(load(model, "932", reply(stops, {{"editableWaypoints", route}})), QString());
    // Read as soon as the load has ended, so the labels must be on the routes by then: the lookups
    // are answered before the routes are published.
    QCOMPARE(lastAnnounced(added, OrderDispatchListModel::Editable).points, editable);
}

void TestDispatchList::startAndEndPoint_data()
{
    QTest::addColumn<QJsonArray>("route");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("locationPoint");
    QTest::addColumn<QJsonObject>("lookup");
    QTest::addColumn<QStringList>("editable");

    // A route without ends of its own, its first and last points being stops. The one below has a
    // point without a stop id at each end, which is what a new start or end replaces.
    const QJsonArray plain{routeStop(1), routeStop(2, {{"distance", 5}, {"polyline", "abc"}}), routeStop(3)};
    const QJsonArray withEnds{waypoint(41.0, {{"distance", 9}}), routeStop(1, {{"distance", 4}, {"polyline", "xy"}}),
                              routeStop(2), routeStop(3), waypoint(41.05)};
    const QJsonObject yard = answer(200, QJsonObject{{"name", "Yard"}, {"latitude", 40.9}, {"longitude", -87.0}});
    // The start is put in front of stop 1 and the stops keep their places.
    QTest::newRow("start point") << plain << 0 << 500 << yard
                                 << QStringList{"S40.900:Start Point: Yard", "S41.010", "S41.020", "S41.030"};
    // The old start at 41.000 gives way to the new one at 40.900, so there is still one point
    // ahead of stop 1.
    QTest::newRow("start point replaces the old one") << withEnds << 0 << 500 << yard
        << QStringList{"S40.900:Start Point: Yard", "S41.010", "S41.020", "S41.030", "S41.050"};
    QTest::newRow("end point without a name")
        << plain << 2 << 500 << answer(200, QJsonObject{{"latitude", 41.2}, {"longitude", -87.0}})
        << QStringList{"S41.010", "S41.020", "S41.030", "S41.200:End Point"};
    // 101 is the location of stop 1, so no separate start is needed: the point goes, no request is
    // sent, and the route begins at the stop.
    QTest::newRow("the stop's own location removes the start") << withEnds << 0 << 101 << QJsonObject()
        << QStringList{"S41.010", "S41.020", "S41.030", "S41.050"};
    QTest::newRow("the stop's own location removes the end") << withEnds << 2 << 103 << QJsonObject()
        << QStringList{"S41.000", "S41.010", "S41.020", "S41.030"};
    // The new place is unknown and the old one no longer applies, so the route is left without a
    // start and does not keep the old point.
    QTest::newRow("a failed lookup removes the start") << withEnds << 0 << 500 << answer(404)
        << QStringList{"S41.010", "S41.020", "S41.030", "S41.050"};
    // Stop 1 is not on the route, so there is no place to put a start before. The routes are still
    // published, with the same points as before.
    QTest::newRow("no route stop for the first point changes nothing")
        << QJsonArray{routeStop(2), routeStop(3)} << 0 << 500 << yard << QStringList{"S41.020", "S41.030"};
}

void TestDispatchList::startAndEndPoint()
{
    QFETCH(QJsonArray, route);
    QFETCH(int, row);
    QFETCH(int, locationPoint);
    QFETCH(QJsonObject, lookup);
    QFETCH(QStringList, editable);
    if (!lookup.isEmpty())
        server->script("GET", QStringLiteral("locations/%1").arg(locationPoint), {lookup});
    OrderDispatchListModel model;
    // Every stop comes with point 600, so each id tried below is a real change that setData
    // accepts.
    QCOMPARE(load(model, "933", reply(stopsOf(3, {{"locationPointId", 600}}), {{"editableWaypoints", route}})),
             QString());
    // Created after the load, so the announcements made while loading do not count.
    QSignalSpy added(&model, &OrderDispatchListModel::addRoute);
    QSignalSpy changed(&model, &OrderDispatchListModel::routesChanged);
    QVERIFY(model.setData(model.index(row), QString::number(locationPoint), Roles::LocationPointRole));
    // Without a lookup the signal has already come inside setData, and wait() would look for
    // another one; so the spy is checked first.
    QVERIFY(!changed.isEmpty() || changed.wait(5000));
    QCOMPARE(lastAnnounced(added, OrderDispatchListModel::Editable).points, editable);
    // An empty `lookup` stands for a case where nothing may be asked.
    QCOMPARE(server->journal(QStringLiteral("locations/%1").arg(locationPoint)).size(), lookup.isEmpty() ? 0 : 1);
    if (row == 0 && editable.size() > 2) {
        // The first stop's leg is cleared: the route starts there now.
        const Announced announced = lastAnnounced(added, OrderDispatchListModel::Editable);
        // With a start point in front the first stop is point 1 and the leg that leads to it is
        // leg 0; without one the stop is point 0 and has no leg before it.
        const int firstStop = editable.first().contains("Start Point") ? 1 : 0;
        if (firstStop == 0)
            QCOMPARE(announced.legMiles.first(), 0.0);
        // The index is -1 when the route begins at the stop; value() then returns an empty text
        // where at() would stop the program.
        QCOMPARE(announced.polylines.value(firstStop - 1), QString());
    }
}

void TestDispatchList::clearWaypoints()
{
    OrderDispatchListModel model;
    // The way from stop 1 to stop 2 is 3 + 4 miles over the via point, with a polyline for each
    // part and a toll in the metadata of the last.
    const QJsonArray route{routeStop(1), waypoint(41.015, {{"waypoint", false}, {"distance", 3}, {"polyline", "a"}}),
                           routeStop(2, {{"distance", 4}, {"polyline", "b"}, {"metadata", QJsonObject{{"tollCost", 2}}}})};
    QCOMPARE(load(model, "934", reply(stopsOf(2), {{"editableWaypoints", route}})), QString());
    QSignalSpy added(&model, &OrderDispatchListModel::addRoute);
    model.clearWaypoints();
    const Announced announced = lastAnnounced(added, OrderDispatchListModel::Editable);
    QCOMPARE(announced.points, (QStringList{"S41.010", "S41.020"}));
    // One leg is left, and it has neither 7 nor 4 miles but 0: with the via point gone the old
    // measurement no longer fits, and the polyline goes for the same reason.
    QCOMPARE(announced.legMiles, (QList<double>{0}));
    QCOMPARE(announced.polylines, (QStringList{""}));
    // The leg's data other than its miles and polyline stays.
    QCOMPARE(added.constLast().at(2).toList().first().toMap().value("tollCost").toDouble(), 2.0);
}

void TestDispatchList::preplannedRoutes_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QList<int>>("routeIds");
    QTest::addColumn<QList<double>>("tollDistances");
    QTest::addColumn<QList<double>>("tollCosts");
    QTest::addColumn<QJsonArray>("loadedPointsDistance");
    QTest::addColumn<bool>("trimble");

    // A start point, three stops 10, 10 and 20 miles apart: the first leg is the empty one.
    const auto route = [](const QJsonObject &legFields) {
        QJsonArray points{waypoint(41.0, {{"locationPointType", "start"}})};
        // The miles of a point belong to the way that leads to it: 10 from the start to stop 1, 10
        // on to stop 2 and 20 to stop 3, together 40.
        const QList<double> miles{10, 10, 20};
        for (int id = 1; id <= 3; ++id) {
            QJsonObject fields = legFields;
            fields.insert("distance", miles.at(id - 1));
            points.append(routeStop(id, fields));
        }
        return points;
    };
    // The empty leg has 10 of the 40 miles, a quarter: 8 toll miles become 2 and 6, and a cost of
    // 4 becomes 1 and 3.
    QTest::newRow("stored totals spread by miles")
        << QJsonObject{{"editableWaypoints", route({})}, {"editableTollDistance", 8}, {"editableTollCost", 4}}
        << QList<int>{0, 1} << QList<double>{2, 6} << QList<double>{1, 3} << QJsonArray{10, 20} << false;
    // Each total is found on its own. The miles are stored and split as 2 and 6; the cost is not,
    // so the three points' 1 each are summed to 3 and split by miles into 0.75 and 2.25.
    QTest::newRow("stored miles, summed cost")
        << QJsonObject{{"editableWaypoints", route({{"tollCost", 1}})}, {"editableTollDistance", 8}}
        << QList<int>{0, 1} << QList<double>{2, 6} << QList<double>{0.75, 2.25} << QJsonArray{10, 20} << false;
    // Without any stored total each phase adds up its own points: one point for the empty phase,
    // two for the loaded one.
    QTest::newRow("point tolls without stored totals")
        << QJsonObject{{"editableWaypoints", route({{"tollDistance", 1}, {"tollCost", 0.5}})}}
        << QList<int>{0, 1} << QList<double>{1, 2} << QList<double>{0.5, 1} << QJsonArray{10, 20} << false;
    // The metadata's 3 is taken and the point's own 1 is not added to it: 3 for the empty leg and
    // twice 3 for the loaded ones.
    QTest::newRow("metadata tolls win")
        << QJsonObject{{"editableWaypoints", route({{"tollDistance", 1}, {"metadata", QJsonObject{{"tollDistance", 3}}}})}}
        << QList<int>{0, 1} << QList<double>{3, 6} << QList<double>{0, 0} << QJsonArray{10, 20} << false;
    // With miles per state the legs keep their own tolls and the stored total of 80 is not spread:
    // 1 and 2 come out. These routes are also marked "trimble" in calculatedBy.
    QTest::newRow("miles per state keeps the legs' tolls")
        << QJsonObject{{"editableWaypoints",
                        route({{"metadata", QJsonObject{{"tollDistance", 1}, {"milesPerState", QJsonObject{{"IL", 10}}}}}})},
                       {"editableTollDistance", 80}}
        << QList<int>{0, 1} << QList<double>{1, 2} << QList<double>{0, 0} << QJsonArray{10, 20} << true;
    QJsonArray zeroMiles;
    for (int id = 1; id <= 3; ++id)
        zeroMiles.append(routeStop(id));
    // With 0 miles in all there is no share to compute, so the whole 8 and 4 fall to the last leg.
    // The route begins at stop 1, which leaves just the loaded phase.
    QTest::newRow("no miles: the last leg takes all, no empty phase")
        << QJsonObject{{"editableWaypoints", zeroMiles}, {"editableTollDistance", 8}, {"editableTollCost", 4}}
        << QList<int>{1} << QList<double>{8} << QList<double>{4} << QJsonArray{0, 0} << false;
    // Stop 2 ends one part and begins the other but counts once, so the loaded phase has the legs
    // 10 and 20. The 5 miles to the end point make a phase of their own, with id 2.
    QTest::newRow("locked and editable joined at one stop, with an end point")
        << QJsonObject{{"lockedWaypoints", QJsonArray{routeStop(1), routeStop(2, {{"distance", 10}})}},
                       {"editableWaypoints", QJsonArray{routeStop(2), routeStop(3, {{"distance", 20}}),
                                                        waypoint(41.2, {{"distance", 5}})}}}
        << QList<int>{1, 2} << QList<double>{0, 0} << QList<double>{0, 0} << QJsonArray{10, 20} << false;
}

void TestDispatchList::preplannedRoutes()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QList<int>, routeIds);
    QFETCH(QList<double>, tollDistances);
    QFETCH(QList<double>, tollCosts);
    QFETCH(QJsonArray, loadedPointsDistance);
    QFETCH(bool, trimble);
    OrderDispatchListModel model;
    TestMapModel map;
    // Planning can't be saved without a map, as saveSteps shows, so an otherwise idle test map is
    // set.
    model.setWebMap(&map);
    QCOMPARE(load(model, "935", planningReply(stopsOf(3), fields)), QString());
    server->script("POST", "orders/935/preplanning-miles", {answer(200, QJsonObject{})});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.first().first().toString(), QString());
    const QJsonArray posts = server->journal("orders/935/preplanning-miles", "POST");
    QCOMPARE(posts.size(), 1);
    QList<int> ids;
    QList<double> tollMiles;
    QList<double> tollCost;
    for (const QJsonValue &value : StandInServer::bodyOf(posts.first()).value("routes").toArray()) {
        // The phases are compared in the order they are sent, so the lists also fix that a phase
        // without legs is left out and not sent empty.
        const QJsonObject phase = value.toObject();
        ids.append(phase.value("routeId").toInt());
        tollMiles.append(phase.value("tollDistance").toDouble());
        tollCost.append(phase.value("tollCost").toDouble());
        QCOMPARE(phase.value("calculatedBy").toString(), trimble ? QStringLiteral("trimble") : QString());
        // One coordinate per waypoint, the phase's first included; one leg per later waypoint.
        QCOMPARE(phase.value("coordinates").toArray().size(), phase.value("legs").toArray().size() + 1);
        // Just the loaded phase is compared with the table; its list holds the miles of each leg
        // between stops.
        if (phase.value("routeId").toInt() == OrderDispatchListModel::Loaded)
            QCOMPARE(phase.value("pointsDistance").toArray(), loadedPointsDistance);
    }
    QCOMPARE(ids, routeIds);
    QCOMPARE(tollMiles, tollDistances);
    QCOMPARE(tollCost, tollCosts);
}

void TestDispatchList::mapResult_data()
{
    QTest::addColumn<QList<QGeoLocation>>("locations");
    QTest::addColumn<QList<double>>("legs");
    QTest::addColumn<double>("emptyMiles");
    QTest::addColumn<double>("loadedMiles");
    QTest::addColumn<QList<double>>("toNextStop");

    // The route: start point, pickup 1, stop 2, delivery 3, end point; the map adds a via point.
    const QList<QGeoLocation> calculated{mapPoint(41.0), mapPoint(41.01), mapPoint(41.015, true),
                                         mapPoint(41.02), mapPoint(41.03), mapPoint(41.05)};
    // The legs are 5 to the pickup, 3 + 2 over the via point to stop 2, 10 to the delivery and 7
    // to the end point. Empty miles are 5 + 7 = 12, loaded ones 3 + 2 + 10 = 15, and from stop to
    // stop it is 5, 10 and 0 for the last.
    QTest::newRow("empty, loaded and empty again") << calculated << QList<double>{5, 3, 2, 10, 7} << 12.0 << 15.0
                                                   << QList<double>{5, 10, 0};
    QList<QGeoLocation> extraStop = calculated;
    extraStop.append(mapPoint(41.06));
    // The map reports six stops where the route has five, so the legs can't be matched to the
    // stops and the whole result is left out. The 4 miles per row are those of the reply.
    QTest::newRow("more stops than the route: ignored") << extraStop << QList<double>{5, 3, 2, 10, 7, 1} << 0.0
                                                        << 0.0 << QList<double>{4, 4, 4};
    // The first five points hold four stops and the via point. Via points may differ in number,
    // stops may not.
    QTest::newRow("fewer stops than the route: ignored") << calculated.mid(0, 5) << QList<double>{5, 3, 2, 10}
                                                         << 0.0 << 0.0 << QList<double>{4, 4, 4};
    // The points match, but a result without a single mile is no measurement, so the miles of the
    // reply stay.
    QTest::newRow("no mile anywhere: nothing changes") << calculated << QList<double>{0, 0, 0, 0, 0} << 0.0 << 0.0
                                                       << QList<double>{4, 4, 4};
    QTest::newRow("no result yet") << QList<QGeoLocation>{} << QList<double>{} << 0.0 << 0.0
                                   << QList<double>{4, 4, 4};
}

void TestDispatchList::mapResult()
{
    QFETCH(QList<QGeoLocation>, locations);
    QFETCH(QList<double>, legs);
    QFETCH(double, emptyMiles);
    QFETCH(double, loadedMiles);
    QFETCH(QList<double>, toNextStop);
    OrderDispatchListModel model;
    TestMapModel map;
    model.setWebMap(&map);
    // The 4 miles in every stop differ from all the measured values, so a row that was not written
    // is easy to tell.
    const QJsonArray stops{stop(1, {{"type", "Pickup"}, {"milesToNextStop", 4}}), stop(2, {{"milesToNextStop", 4}}),
                           stop(3, {{"type", "Delivery"}, {"milesToNextStop", 4}})};
    const QJsonArray route{waypoint(41.0), routeStop(1), routeStop(2), routeStop(3), waypoint(41.05)};
    QCOMPARE(load(model, "936", reply(stops, {{"editableWaypoints", route}})), QString());
    RouteRecord record;
    record.coordinates = locations;
    record.legDistances = legs;
    map.setRecord(OrderDispatchListModel::Editable, record);
    QSignalSpy empty(&model, &OrderDispatchListModel::emptyDistanceChanged);
    // The signal is emitted by hand: it tells the model that the record set above is ready to be
    // read.
    emit map.finished();
    QCOMPARE(model.emptyDistance(), emptyMiles);
    QCOMPARE(model.loadedDistance(), loadedMiles);
    QCOMPARE(milesColumn(model), toNextStop);
    // Two emissions are expected for one accepted result and none for an ignored one.
    QCOMPARE(empty.size(), emptyMiles > 0 ? 2 : 0);
    // A second identical result changes nothing.
    emit map.finished();
    // The same count as before: equal values are not announced again, so a map that reports twice
    // does not stir the page.
    QCOMPARE(empty.size(), emptyMiles > 0 ? 2 : 0);
}

void TestDispatchList::saveSteps_data()
{
    QTest::addColumn<QJsonObject>("body");
    // 0 none, 1 ready, 2 prepares and succeeds, 3 fails with its error, 4 fails, 5 goes away while preparing
    QTest::addColumn<int>("map");
    QTest::addColumn<double>("loadedMiles");
    QTest::addColumn<QString>("savedText");
    QTest::addColumn<int>("dispatches");
    QTest::addColumn<int>("preplans");

    // The two texts belong to the two modes: planning misses a route, dispatch misses the miles of
    // a movement. A failed preparation without a text of its own falls back to the one of the
    // current mode.
    const QString noRoute = QStringLiteral("Can't receive route distance, please check your location address");
    const QString noMiles = QStringLiteral("Can't receive movement distance, please check your location address");
    const QJsonObject route{{"editableWaypoints", QJsonArray{routeStop(1), routeStop(2, {{"distance", 12}})}}};
    QTest::newRow("planning without a map") << planningReply(stopsOf(2), route) << 0 << 0.0
                                            << QStringLiteral("Map is not available.") << 0 << 0;
    // The reply holds stops but no waypoints, so there is a map and still nothing to send.
    QTest::newRow("planning without a route") << planningReply(stopsOf(2)) << 1 << 0.0 << noRoute << 0 << 0;
    QTest::newRow("planning with a route") << planningReply(stopsOf(2), route) << 1 << 0.0 << QString() << 0 << 1;
    QTest::newRow("planning after the map's preparation") << planningReply(stopsOf(2), route) << 2 << 0.0 << QString()
                                                          << 0 << 1;
    QTest::newRow("dispatch without loaded miles") << reply(stopsOf(2)) << 1 << 0.0 << noMiles << 0 << 0;
    // A dispatch does not need the map as planning does: known loaded miles are enough.
    QTest::newRow("dispatch with loaded miles") << reply(stopsOf(2)) << 0 << 12.0 << QString() << 1 << 0;
    // Both stops lie at 41.5 and -87, so there is no way between them and 0 loaded miles are
    // accepted.
    QTest::newRow("dispatch of stops at one place, no miles")
        << reply(stopsOf(2, {{"latitude", 41.5}})) << 1 << 0.0 << QString() << 1 << 0;
    // The 12 loaded miles are there, but the truck starts from point 500 and not from the stop's
    // own location 101. That makes an empty leg whose miles are unknown, and the dispatch is held
    // back.
    QTest::newRow("dispatch from a moved start point without empty miles")
        << reply(QJsonArray{stop(1, {{"locationPointId", 500}}), stop(2)}) << 1 << 12.0 << noMiles << 0 << 0;
    QTest::newRow("dispatch after the map's preparation") << reply(stopsOf(2)) << 2 << 12.0 << QString() << 1 << 0;
    QTest::newRow("failed preparation with the map's error") << reply(stopsOf(2)) << 3 << 12.0
                                                             << QStringLiteral("Route failed") << 0 << 0;
    // The map says just that it failed, without an error text, so saved carries the general text
    // although 12 loaded miles are known.
    QTest::newRow("failed preparation in dispatch mode") << reply(stopsOf(2)) << 4 << 12.0 << noMiles << 0 << 0;
    QTest::newRow("failed preparation in planning mode") << planningReply(stopsOf(2), route) << 4 << 0.0 << noRoute
                                                         << 0 << 0;
    // An order without points has nothing to send: success, and no text about missing miles.
    QTest::newRow("no point") << reply(QJsonArray()) << 1 << 0.0 << QString() << 0 << 0;
    QTest::newRow("the map goes away while preparing") << planningReply(stopsOf(2), route) << 5 << 0.0
                                                       << QStringLiteral("Map is not available.") << 0 << 0;
}

void TestDispatchList::saveSteps()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, map);
    QFETCH(double, loadedMiles);
    QFETCH(QString, savedText);
    QFETCH(int, dispatches);
    QFETCH(int, preplans);
    // Answers the start point lookup of the moved start point row; the place stays unknown there.
    server->script("GET", "locations/500", {answer(404)}, true);
    server->script("POST", "orders/937/stops/dispatch",
                   {answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}}}})});
    server->script("POST", "orders/937/preplanning-miles", {answer(200, QJsonObject{})});
    OrderDispatchListModel model;
    // Owned by a pointer so that the last row can destroy the map in the middle of a save.
    // `webMap` must not be used after that, which is why the end of the case asks `owned` first.
    auto owned = std::make_unique<TestMapModel>();
    TestMapModel &webMap = *owned;
    if (map > 0)
        model.setWebMap(&webMap);
    QCOMPARE(load(model, "937", body), QString());
    // Has to follow the load, whose reset puts the miles back to 0.
    model.setLoadedDistance(loadedMiles);
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    webMap.needsPreparation = map >= 2;
    model.saveModel();
    if (map == 5) {
        QCoreApplication::processEvents();
        // The press is still waiting for the map: neither a result nor a missing map has been
        // reported.
        QCOMPARE(saved.size(), 0);
        // The destruction of the map is the only event here, and it has to end the waiting save
        // with a text. Otherwise the page would wait for good.
        owned.reset();
    } else if (map >= 2) {
        // The press waits for the map: nothing is decided before it has prepared.
        QCoreApplication::processEvents();
        QCOMPARE(saved.size(), 0);
        model.saveModel();   // a second press while waiting adds nothing
        webMap.needsPreparation = false;
        // The error text comes before the end of the preparation, as the model must already know
        // it when the failure is reported.
        if (map == 3)
            emit webMap.error(QStringLiteral("Route failed"));
        emit webMap.savePreparationFinished(map == 2);
    }
    // saved may have been emitted directly by the signals above, so it is waited for just when it
    // has not come.
    QVERIFY(!saved.isEmpty() || saved.wait(5000));
    // One result although the rows with a preparation pressed twice.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), savedText);
    QCOMPARE(server->journal("orders/937/stops/dispatch", "POST").size(), dispatches);
    QCOMPARE(server->journal("orders/937/preplanning-miles", "POST").size(), preplans);
    // A preparation that nobody pressed for starts no save.
    if (owned)
        emit webMap.savePreparationFinished(true);
    // Runs whatever the last signal may have queued before the count is compared again.
    QCoreApplication::processEvents();
    QCOMPARE(saved.size(), 1);
}

// A preparation that ends while the dispatch is out sends no second dispatch.
void TestDispatchList::lateSavePreparation()
{
    OrderDispatchListModel model;
    TestMapModel webMap;
    model.setWebMap(&webMap);
    QCOMPARE(load(model, "939", reply(stopsOf(2))), QString());
    // Known miles let the save go straight to the dispatch.
    model.setLoadedDistance(12);
    QJsonObject slow = answer(200, QJsonObject{{"stops", QJsonArray{QJsonObject{{"id", 1}}}}});
    slow.insert("delayMs", 300);
    server->script("POST", "orders/939/stops/dispatch", {slow});
    QSignalSpy saved(&model, &OrderDispatchListModel::saved);
    model.saveModel();
    QTRY_COMPARE_WITH_TIMEOUT(server->journal("orders/939/stops/dispatch", "POST").size(), 1, 5000);
    emit webMap.savePreparationFinished(true);
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), QString());
    // Without this rule the map's late signal would start the save anew and send stop 1 twice.
    QCOMPARE(server->journal("orders/939/stops/dispatch", "POST").size(), 1);
}

void TestDispatchList::reloadTrucksInfo_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("withTrailer");
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QJsonObject>("firstStop");
    QTest::addColumn<int>("requests");
    // The start point of the first row afterwards: 777 from the truck's answer, or empty where it
    // was not taken.
    QTest::addColumn<QString>("locationPoint");
    QTest::addColumn<QString>("trailer");

    QTest::newRow("assigned, with the trailer") << "Assigned" << true << QJsonObject() << QJsonObject() << 1 << "777"
                                                << "TR9";
    // The answer holds trailer TR9 all the same, but it was not asked for, so TR1 of the order
    // stays.
    QTest::newRow("unassigned, without the trailer") << "Unassigned" << false << QJsonObject() << QJsonObject() << 1
                                                     << "777" << "TR1";
    // The trailer is asked for and named TR9, yet a power-only order goes on showing its fixed
    // text.
    QTest::newRow("power only keeps its text") << "Assigned" << true << QJsonObject{{"powerOnly", true}}
                                               << QJsonObject() << 1 << "777" << "Power Only";
    // The request is sent and the date of the start point is still written, which the test waits
    // for; just the point itself is kept.
    QTest::newRow("a locked row keeps its start point") << "Assigned" << false << QJsonObject()
                                                        << QJsonObject{{"locked", true}} << 1 << "" << "TR1";
    // A truck on its way is not asked for a new start: no request goes out, so point and trailer
    // stay as loaded.
    QTest::newRow("in progress sends nothing") << "InProgress" << true << QJsonObject() << QJsonObject() << 0 << ""
                                               << "TR1";
    QTest::newRow("no truck sends nothing") << "Assigned" << true << QJsonObject{{"truckId", 0}} << QJsonObject() << 0
                                            << "" << "TR1";
}

void TestDispatchList::reloadTrucksInfo()
{
    QFETCH(QString, status);
    QFETCH(bool, withTrailer);
    QFETCH(QJsonObject, fields);
    QFETCH(QJsonObject, firstStop);
    QFETCH(int, requests);
    QFETCH(QString, locationPoint);
    QFETCH(QString, trailer);
    server->script("GET", "trucks/1",
                   {answer(200, QJsonObject{{"id", 1}, {"locationId", 777}, {"locationDate", "2026-12-20T08:00:00Z"},
                                            {"trailer", QJsonObject{{"unitNumber", "TR9"}}}})});
    // The new start point leads to a lookup of its own. It fails here, and the id 777 is still
    // expected to stay in the row.
    server->script("GET", "locations/777", {answer(404)}, true);
    // Puts the status of the row into the reply's overrides, replacing the default "Assigned".
    fields.insert("status", status);
    OrderDispatchListModel model;
    // The second row holds the same date text, read by the same reply parser.
    const QJsonArray stops{stop(1, firstStop), stop(2, {{"locationPointDate", "2026-12-20T08:00:00Z"}})};
    QCOMPARE(load(model, "938", reply(stops, fields)), QString());
    model.reloadTrucksInfo(withTrailer);
    const QModelIndex first = model.index(0);
    if (requests > 0) {
        // The valid date is the sign that the truck's answer has been worked in; until then the
        // row has no date.
        QTRY_VERIFY_WITH_TIMEOUT(model.data(first, Roles::LocationPointDate).toDateTime().isValid(), 5000);
        // Compares two readings of the same text, one from the truck and one from the order's
        // reply, so no time zone has to be assumed.
        QCOMPARE(model.data(first, Roles::LocationPointDate), model.data(model.index(1), Roles::LocationPointDate));
    } else {
        // A request of our own that has come back shows the event loop has run.
        HttpRequest probe;
        // Its path holds no "trucks/", so the probe is not counted among the requests below.
        probe.get("orders/938/prepare-dispatch");
        waitFinished(probe);
    }
    const QJsonArray sent = server->journal("trucks/", "GET");
    QCOMPARE(sent.size(), requests);
    if (requests > 0) {
        // Looks in all values of the query and not at one key, so just the fact that the trailer
        // is asked for is fixed and not the form of the parameter.
        bool asksForTrailer = false;
        for (const auto &[key, value] : StandInServer::queryOf(sent.first()))
            asksForTrailer = asksForTrailer || value.contains("trailer");
        QCOMPARE(asksForTrailer, withTrailer);
    }
    QCOMPARE(model.data(first, Roles::LocationPointRole).toString(), locationPoint);
    // Compared in every row, so the cases without a request also prove that the trailer of the
    // order was left alone.
    QCOMPARE(model.trailer(), trailer);
}

// A class with Q_OBJECT that is defined in a .cpp file needs the moc output included in the same
// file, after the definition; without the include below the program does not link.
QTEST_MAIN(TestDispatchList)
#include "tst_dispatchlist.moc"
