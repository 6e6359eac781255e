// The child tables of the order, settlement, part and partner editors: their list
// queries, row accessors, distance snapshots, and the replies they take or drop.
#include "../network/networkfixture.h"
#include "gui/models/comments/carriercommentslistmodel.h"
#include "gui/models/comments/drivercommentslistmodel.h"
#include "gui/models/comments/trailercommentslistmodel.h"
#include "gui/models/comments/truckcommentslistmodel.h"
#include "gui/models/orders/bidshttptablemodel.h"
#include "gui/models/orders/movementshttptablemodel.h"
#include "gui/models/orders/orderextrapayhttptablemodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/models/settlements/carriersettlementslistmodel.h"
#include "gui/models/settlements/driversettlementslistmodel.h"
#include "gui/models/settlements/orderstablemodel.h"
#include "gui/models/settlements/usersettlementslistmodel.h"
#include "gui/models/shop/logtablemodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QUrlQuery>

namespace {

// Wraps rows in the list reply envelope. The total is taken from the items, so a scripted reply
// describes one complete page; an empty array gives total 0, which the tests use for "no rows".
QJsonObject listBody(const QJsonArray &items)
{
    return {{"items", items}, {"total", items.size()}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

// Reads one query parameter from a journal entry. Full decoding lets the tests compare plain text
// such as "priority||ASC" however the client escaped it. A missing key, or an empty entry from
// lastList(), gives an empty string, so a comparison with real text fails instead of crashing.
QString itemOf(const QJsonValue &entry, const QString &key)
{
    return QUrlQuery(entry.toObject().value("query").toString()).queryItemValue(key, QUrl::FullyDecoded);
}

// Keeps all parameters as pairs in the order sent. It serves where a test must show that a request
// carried no parameters at all, which itemOf() cannot tell key by key.
QList<QPair<QString, QString>> queryOf(const QJsonValue &entry)
{
    return QUrlQuery(entry.toObject().value("query").toString()).queryItems(QUrl::FullyDecoded);
}

// Loads a server table and waits for its rows.
bool load(HttpTableModel &table)
{
    // The spy has to exist before select(), or a quick reply could be missed. A true result means
    // only that rowsLoaded came within 10 seconds: the signal follows failed replies too, as the
    // tests that script a 500 and still expect true rely on. Check the error signal where success
    // matters.
    QSignalSpy loaded(&table, &HttpTableModel::rowsLoaded);
    table.select();
    return loaded.wait(10000);
}

// Builds one stop row. An omitted actualDateFrom is sent as JSON null, not as an empty string, so
// a stop without an arrival looks different from one with a date.
QJsonObject stop(int id, const QString &type, const QString &status, int locationId, int priority,
                 const QString &actualDateFrom = {})
{
    return {{"id", id}, {"type", type}, {"status", status}, {"locationId", locationId}, {"priority", priority},
            {"actualDateFrom", actualDateFrom.isEmpty() ? QJsonValue() : QJsonValue(actualDateFrom)}};
}

// Builds one leg with fixed amounts that later checks depend on: payUnit is 100.25, so four legs
// add up to 401.0, and generalOrderID is 900 plus the id, so leg 1 gives 901. The start location
// is the same for all legs; a changed end location is what marks a moved leg.
QJsonObject movement(int id, int truckId, const QString &status, int locationEndId, const QString &origin = "A",
                     const QString &destination = "B")
{
    return {{"id", id}, {"truckId", truckId}, {"status", status}, {"locationId", 1}, {"locationEndId", locationEndId},
            {"distance", 12.5}, {"payUnit", 100.25}, {"origin", origin}, {"destination", destination},
            {"generalOrderID", 900 + id}};
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. initTestCase() runs once, while init() and cleanup() surround each row, so rows
// share the server but not the client session, the journal or the scripts.
class OrderTablesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it talks to,
    // and the temporary home goes last. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // Gives the newest list request for a path, or an empty object when there was none. Since
    // init() clears the journal, the entry can only come from the running test row.
    QJsonObject lastList(const QString &path) const
    {
        const QJsonArray calls = server->journal(path + "/list", "GET");
        return calls.isEmpty() ? QJsonObject() : calls.last().toObject();
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // QVERIFY2 returns from the function on failure, so the client is not prepared for a
        // server that did not start, and the error text ends up in the test output.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }

    void init()
    {
        // A fresh session for every test and data row keeps sign-in state from leaking between
        // them.
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Cleared after the sign-in, so the call counts checked in the tests start at zero.
        server->clearJournal();
    }

    // Qt Test calls this after failed tests as well, so replies left unused by an aborted test
    // cannot reach the next one. Resetting the session here also means the old one is gone before
    // init() constructs its successor; plain assignment there would build the new one first.
    void cleanup()
    {
        session.reset();
        server->clearScripts();
    }

    // --- Order tables ---

    void queries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extras"); // the extra fields, after the shown columns
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("tab");
        // The order of the extras matters, because the test compares them as one text with the end
        // of the field list. The tab name is a column of its own since it does not follow from the
        // path: "driver-charges" is counted under "extraPays".
        QTest::newRow("stops") << "stops" << "orders/7/stops"
                               << "type,status,ltlOrderId,tenderStopId,scheduledDateFrom,"
                                  "scheduledDateTo,actualDateFrom,actualDateTo,locationId,priority"
                               << "priority||ASC" << "stops";
        QTest::newRow("movements") << "movements" << "orders/7/movements"
                                   << "driverId,coDriverId,truckId,generalOrderID,driverName,coDriverName,"
                                      "status,origin,destination,distance,driverPayToOwnerId,coDriverPayToOwnerId,"
                                      "payUnit,locationId,locationEndId"
                                   << "priority||ASC" << "movements";
        QTest::newRow("bids") << "bids" << "orders/7/bids" << "status" << "date||DESC" << "bids";
        QTest::newRow("extra pay") << "extraPay" << "orders/7/driver-charges" << "driverId"
                                   << "id||DESC" << "extraPays";
    }

    void queries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, extras);
        QFETCH(QString, sort);
        QFETCH(QString, tab);
        std::unique_ptr<HttpTableListModel> table;
        if (kind == "stops")
            table = std::make_unique<OrderStopHttpTableModel>();
        else if (kind == "movements")
            table = std::make_unique<MovementsHttpTableModel>();
        else if (kind == "bids")
            table = std::make_unique<BidsHttpTableModel>();
        else
            table = std::make_unique<OrderExtraPayHttpTableModel>();
        // Key "0" must leave the path empty. Binding "7" afterwards on the same object shows that
        // a table opened for an unsaved order can be used once the order has an id.
        table->setForeignKey("orders", "0"); // no order yet: nothing bound
        QCOMPARE(table->path(), QString());
        table->setForeignKey("orders", "7");
        QCOMPARE(table->path(), path);
        QCOMPARE(table->foreignKeyId(), 7u);
        server->script("GET", path + "/list", {answer(200, listBody({}))});
        QVERIFY(load(*table));
        const QJsonObject call = lastList(path);
        const QString fields = itemOf(call, "fields");
        // The id must lead and the extras must close the list. The shown columns between them are
        // not checked, so adding a shown column does not break this test, but adding or reordering
        // an extra does.
        QVERIFY2(fields.startsWith("id,") && fields.endsWith("," + extras), qPrintable(fields));
        const QStringList sorts = itemOf(call, "sort").split(',');
        // The table's own sort is the last term. Only that term is compared, because a sort chosen
        // by the user would stand in front of it.
        QCOMPARE(sorts.last(), sort);
        // Bids and extra pay must ask for 25 rows a page; no particular limit is demanded of stops
        // and movements.
        QCOMPARE(itemOf(call, "limit"), kind == "bids" || kind == "extraPay" ? QStringLiteral("25") : itemOf(call, "limit"));
        // The counters belong to the order, not to the child list: the first two path sections
        // turn "orders/7/stops" into "orders/7". The check polls because this request may reach
        // the server after the rows have loaded.
        QTRY_COMPARE_WITH_TIMEOUT(server->journal(path.section('/', 0, 1) + "/counters", "GET").size(), 1, 5000);
        QCOMPARE(itemOf(server->journal(path.section('/', 0, 1) + "/counters", "GET").first(), "tabs"), tab);
    }

    void movementsAfterTheUsersSort()
    {
        MovementsHttpTableModel table;
        table.setForeignKey("orders", "7");
        server->script("GET", "orders/7/movements/list", {answer(200, listBody({}))}, true);
        // The sort is set before the load, so the request has to carry both terms: the user's
        // column first, then priority, which keeps the legs in order among rows with the same
        // driver name.
        table.setSort(QStringLiteral("driverName"), Qt::DescendingOrder);
        QVERIFY(load(table));
        QCOMPARE(itemOf(lastList("orders/7/movements"), "sort"), QStringLiteral("driverName||DESC,priority||ASC"));
        // No average line, no column shown by default sortable.
        QVERIFY(!table.averagesEnabled);
        // Checks every column the model offers, so a new movements column marked sortable fails
        // here.
        for (int i = 0; i < table.columns()->rowCount(); ++i)
            QVERIFY(!table.columns()->index(i).data(ColumnsModel::SortableRole).toBool());
    }

    void stopStatusesShownByOrderStatus_data()
    {
        QTest::addColumn<int>("orderStatus");
        QTest::addColumn<QStringList>("shown");
        // The server sends Dispatched, InProgress, an empty status and CheckedIn. For order status
        // 1 the second and third are shown as Available, for status 2 as InProgress; Dispatched
        // and CheckedIn stay as they are in both cases.
        QTest::newRow("assigned") << 1 << QStringList{"Dispatched", "Available", "Available", "CheckedIn"};
        QTest::newRow("in progress") << 2 << QStringList{"Dispatched", "InProgress", "InProgress", "CheckedIn"};
    }

    void stopStatusesShownByOrderStatus()
    {
        QFETCH(int, orderStatus);
        QFETCH(QStringList, shown);
        OrderStopHttpTableModel table;
        // The tester watches the model's signals and indexes for the whole test, so a status
        // rewritten without proper notification can show up here even when the final values are
        // right.
        QAbstractItemModelTester tester(&table);
        table.setForeignKey("orders", "7");
        server->script("GET", "orders/7/stops/list",
                       {answer(200, listBody({stop(1, "Pickup", "Dispatched", 10, 1), stop(2, "Delivery", "InProgress", 11, 2),
                                              stop(3, "Delivery", "", 12, 3), stop(4, "Delivery", "CheckedIn", 13, 4)}))});
        QSignalSpy loaded(&table, &HttpTableModel::rowsLoaded);
        // Whoever listens after the table already sees the shown statuses.
        QStringList seen;
        // Qt calls directly connected slots in the order they were connected, so this one runs
        // after those the table connected in its constructor. For order status 1, row 1 arrives as
        // "InProgress" and must already read "Available" here.
        connect(&table, &HttpTableModel::rowsLoaded, this,
                [&] { seen << table.value(1, "status").toString(); });
        // selectData() is used instead of load() because the order status decides how the stops
        // are shown and has to be known before the rows arrive.
        table.selectData(orderStatus);
        QVERIFY(loaded.wait());
        QStringList cells;
        for (int i = 0; i < table.rowCount(); ++i)
            cells << table.value(i, "status").toString();
        QCOMPARE(cells, shown);
        // Comparing the whole list also shows that rowsLoaded was emitted exactly once for the
        // load.
        QCOMPARE(seen, QStringList{shown.at(1)});
        // The numbers follow the server's status, not the shown one. Rows 1 and 2 show the same
        // text, yet give 0 for "InProgress" and -1 for the empty status, and the results are the
        // same for both order statuses.
        QCOMPARE(table.stopStatus(0), 1);
        QCOMPARE(table.stopStatus(1), 0);
        QCOMPARE(table.stopStatus(2), -1);
        QCOMPARE(table.stopStatus(3), 3);
    }

    void stopAccessors()
    {
        OrderStopHttpTableModel table;
        table.setForeignKey("orders", "7");
        // Three replies for three loads: a mixed list whose first pickup is not in row 0, a list
        // without any pickup, and an empty list.
        server->script("GET", "orders/7/stops/list",
                       {answer(200, listBody({stop(1, "Delivery", "", 10, 1), stop(2, "Pickup", "", 11, 2, "2026-01-02T10:00:00"),
                                              stop(3, "SplitDrop", "", 12, 3), stop(4, "pickup", "", 13, 4),
                                              stop(5, "EmptyMove", "", 14, 5)})),
                        answer(200, listBody({stop(1, "Delivery", "", 10, 1), stop(2, "Delivery", "", 11, 2)})),
                        answer(200, listBody({}))});
        QVERIFY(load(table));
        QCOMPARE(table.firstPickupRow(), 1);
        // The pickup in row 1 has an empty status; what marks it as checked in is its
        // actualDateFrom. No later stop has such a date, so the next check has to be false.
        QVERIFY(table.isFirstPickupCheckedIn());
        QVERIFY(!table.isCheckedInAfterFirstPickup());
        QCOMPARE(table.stopType(3), -1); // wrongly cased
        // A type the table does not know, such as the lower-case "pickup", cannot be cloned, and
        // neither can an EmptyMove. SplitDrop and Delivery can.
        QVERIFY(!table.isStopCloneable(3));
        QVERIFY(table.isStopCloneable(2));
        QVERIFY(table.isStopCloneable(0));
        QVERIFY(!table.isStopCloneable(4));
        // Rows just outside the five loaded ones. A missing row gives type and status 0, while an
        // unknown text in an existing row gives -1, so callers must not treat the two alike.
        for (int row : {-1, 5}) {
            QCOMPARE(table.stopType(row), 0);
            QCOMPARE(table.stopStatus(row), 0);
            QCOMPARE(table.stopLtlOrderId(row), 0u);
            QCOMPARE(table.tenderStopId(row), 0u);
            QVERIFY(!table.isStopCloneable(row));
            QVERIFY(!table.isStopCheckedIn(row));
        }
        QVERIFY(load(table));
        // Without a pickup the first row takes its place, so a list of deliveries gives 0. Only an
        // empty list gives -1, and both check-in questions then answer false.
        QCOMPARE(table.firstPickupRow(), 0);
        QVERIFY(load(table));
        QCOMPARE(table.firstPickupRow(), -1);
        QVERIFY(!table.isFirstPickupCheckedIn());
        QVERIFY(!table.isCheckedInAfterFirstPickup());
    }

    // Each load compares the stops with those of the load before and reports through
    // updateDistanceRequired whether the distance must be worked out again. The signal comes on
    // every load, with false when nothing relevant changed.
    void stopSnapshots()
    {
        OrderStopHttpTableModel table;
        table.setForeignKey("orders", "7");
        const QJsonArray stops{stop(1, "Pickup", "", 10, 1), stop(2, "Delivery", "", 11, 2)};
        const QJsonArray reordered{stop(2, "Delivery", "", 11, 1), stop(1, "Pickup", "", 10, 2)};
        // Compared with the reordered list only the type of stop 1 differs, from "Pickup" to
        // "Stop", so this step shows that a type change alone is enough to ask for a new distance.
        const QJsonArray retyped{stop(2, "Delivery", "", 11, 1), stop(1, "Stop", "", 10, 2)};
        server->script("GET", "orders/7/stops/list",
                       {answer(200, listBody(stops)), answer(200, listBody(stops)), answer(200, listBody(reordered)),
                        answer(200, listBody(retyped)), answer(500)});
        server->script("GET", "orders/8/stops/list", {answer(200, listBody(stops))});
        QSignalSpy required(&table, &OrderStopHttpTableModel::updateDistanceRequired);
        // Uses up the five scripted replies in order. The last one is the 500, and load() still
        // returns true for it.
        for (int i = 0; i < 5; ++i)
            QVERIFY(load(table));
        // Another order in the same editor: its first load only takes the snapshot.
        table.setForeignKey("orders", "8");
        QVERIFY(load(table));
        QList<bool> answers;
        for (const auto &args : required)
            answers << args.first().toBool();
        // In load order: first snapshot, same stops, reordered, retyped, failed reply, first load
        // of order 8. Only the reordered and the retyped list ask for a new distance. The failure
        // must answer false although no rows came to compare.
        QCOMPARE(answers, (QList<bool>{false, false, true, true, false, false}));
    }

    void movementSnapshotsAndAccessors()
    {
        MovementsHttpTableModel table;
        table.setForeignKey("orders", "7");
        // Rows 0 to 2 use truck 5 and row 3 uses truck 6, which gives isLastEmptyMove() both a
        // same-truck and a changed-truck neighbour. Row 3 also has an empty destination and a
        // wrongly cased status.
        const QJsonArray legs{movement(1, 5, "Empty", 20), movement(2, 5, "Loaded", 21),
                              movement(3, 5, "Empty", 22), movement(4, 6, "loaded", 23, "A", "")};
        // The copy shares its data until it is written to, so changing moved leaves legs
        // untouched. Only the end location of leg 2 differs, 99 instead of 21.
        QJsonArray moved = legs;
        moved[1] = movement(2, 5, "Loaded", 99);
        server->script("GET", "orders/7/movements/list",
                       {answer(200, listBody(legs)), answer(200, listBody(legs)), answer(200, listBody(moved))});
        QSignalSpy required(&table, &MovementsHttpTableModel::updateDistanceRequired);
        for (int i = 0; i < 3; ++i)
            QVERIFY(load(table));
        // One signal per load, as with the stops. The first load has nothing to compare with and
        // the second is identical; only the third, with the moved leg, answers true.
        QCOMPARE(required.size(), 3);
        QCOMPARE(required.at(0).first().toBool(), false);
        QCOMPARE(required.at(1).first().toBool(), false);
        QCOMPARE(required.at(2).first().toBool(), true);

        QVERIFY(!table.isLastEmptyMove(0));  // never the first leg
        QVERIFY(!table.isLastEmptyMove(1));  // the next leg is empty and has the same truck
        QVERIFY(table.isLastEmptyMove(2));   // next leg has another truck
        // The answer depends on what follows the leg: row 3 has the status "loaded", not "Empty",
        // and still counts because no leg comes after it. Row 4 does not exist and gives false.
        QVERIFY(table.isLastEmptyMove(3));   // the last leg
        QVERIFY(!table.isLastEmptyMove(4));
        QVERIFY(table.isLoadedMovement(1));
        QVERIFY(!table.isLoadedMovement(3)); // "loaded" is not the server's text
        // Row 0 has both an origin and a destination, while row 3 was built with an empty
        // destination.
        QVERIFY(table.isEditableMovement(0));
        QVERIFY(!table.isEditableMovement(3));
        QCOMPARE(table.movementTruckId(3), 6u);
        QCOMPARE(table.movementGeneralOrderId(0), 901u);
        QCOMPARE(table.movementDistance(0), 12.5);
        // Four legs at 100.25 each, summed over all rows whatever their status.
        QCOMPARE(table.totalPayUnits(), 401.0);
        // Rows just outside the four loaded ones must give zero or false, so callers can pass the
        // row of an empty selection.
        for (int row : {-1, 4}) {
            QCOMPARE(table.movementTruckId(row), 0u);
            QCOMPARE(table.movementDistance(row), 0.0);
            QVERIFY(!table.isLoadedMovement(row));
            QVERIFY(!table.isEditableMovement(row));
        }
    }

    void lastEmptyMoveBeforeALoadedLeg()
    {
        MovementsHttpTableModel table;
        table.setForeignKey("orders", "7");
        // All legs have truck 5, so the truck cannot influence the answers; the status of the
        // following leg alone makes the difference.
        server->script("GET", "orders/7/movements/list",
                       {answer(200, listBody({movement(1, 5, "Empty", 1), movement(2, 5, "Empty", 2),
                                              movement(3, 5, "Loaded", 3), movement(4, 5, "Empty", 4)}))});
        QVERIFY(load(table));
        QVERIFY(table.isLastEmptyMove(1));  // before a loaded leg
        QVERIFY(!table.isLastEmptyMove(2)); // same truck, next leg empty
    }

    void bidsApproveAndReject()
    {
        BidsHttpTableModel table;
        table.setForeignKey("orders", "7");
        // The buttons depend on the status, which is also requested as an extra field after the
        // shown columns. Hiding the column must therefore not change any of the answers below.
        table.columns()->setData(table.columns()->index(4), true, ColumnsModel::HiddenRole); // status hidden
        server->script("GET", "orders/7/bids/list",
                       {answer(200, listBody({QJsonObject{{"id", 1}, {"status", "Approved"}},
                                              QJsonObject{{"id", 2}, {"status", "Unapproved"}},
                                              QJsonObject{{"id", 3}, {"status", "Rejected"}},
                                              QJsonObject{{"id", 4}, {"status", "approved"}}}))});
        QVERIFY(load(table));
        // Approving is blocked only by the exact text "Approved". The lower-case "approved" in row
        // 3 counts as some other status, so the bid can still be approved.
        QCOMPARE((QList<bool>{table.isApproveEnabled(0), table.isApproveEnabled(1), table.isApproveEnabled(2),
                              table.isApproveEnabled(3)}),
                 (QList<bool>{false, true, true, true}));
        // The mirror case: only "Rejected" blocks rejecting, so an already approved bid can still
        // be rejected.
        QCOMPARE((QList<bool>{table.isRejectEnabled(0), table.isRejectEnabled(1), table.isRejectEnabled(2),
                              table.isRejectEnabled(3)}),
                 (QList<bool>{true, true, false, true}));
        // With no such bid both actions are off, although an unknown status would leave them on.
        QVERIFY(!table.isApproveEnabled(-1));
        QVERIFY(!table.isRejectEnabled(4));
    }

    void extraPayDriver()
    {
        OrderExtraPayHttpTableModel table;
        table.setForeignKey("orders", "7");
        server->script("GET", "orders/7/driver-charges/list",
                       {answer(200, listBody({QJsonObject{{"id", 1}, {"driverId", 44}}}))});
        QVERIFY(load(table));
        // The driver id comes from an extra field, not from a shown column. Rows outside the
        // single loaded one give 0, which stands for no driver.
        QCOMPARE(table.driverId(0), 44u);
        QCOMPARE(table.driverId(1), 0u);
        QCOMPARE(table.driverId(-1), 0u);
    }

    void demoOrderLists()
    {
        // The first demo order, as the orders list gives it.
        const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        // This direct call uses its own sign-in, apart from the client session that the tables
        // use. Sorting by id with limit 1 picks the oldest order without fixing its id in the
        // test.
        const QJsonArray orders = server->call("GET", "orders/list?limit=1&sort=id||ASC&fields=id", {},
                                               StandInServer::sessionHeaders(granted))
                                      .object()
                                      .value("items")
                                      .toArray();
        QCOMPARE(orders.size(), 1);
        const QString id = QString::number(orders.first()["id"].toInteger());
        OrderStopHttpTableModel stops;
        MovementsHttpTableModel movements;
        BidsHttpTableModel bids;
        OrderExtraPayHttpTableModel extraPay;
        for (HttpTableListModel *table : std::initializer_list<HttpTableListModel *>{&stops, &movements, &bids, &extraPay}) {
            // load() also succeeds on a failed reply, so the empty error spy is what shows that
            // the server accepted each table's fields and sort.
            QSignalSpy errors(table, &TableModel::error);
            table->setForeignKey("orders", id);
            QVERIFY(load(*table));
            QCOMPARE(errors.size(), 0);
        }
        // The order's own demo stops (the seed may add a generic row to every list).
        QVERIFY(stops.rowCount() >= 3);
        QCOMPARE(stops.stopType(0), 1);
        QCOMPARE(stops.stopStatus(0), 1);
        QVERIFY(stops.isFirstPickupCheckedIn());
        QVERIFY(movements.rowCount() >= 2);
        QVERIFY(movements.totalPayUnits() >= 660.0);
        int loaded = 0;
        // Adds one for each leg whose status is "Loaded". The check after the loop needs at least
        // one such leg and at least one other.
        for (int i = 0; i < movements.rowCount(); ++i)
            loaded += movements.isLoadedMovement(i);
        // Order 1's demo legs: some loaded, the empty ones not.
        QVERIFY(loaded >= 1 && loaded < movements.rowCount());
        QVERIFY(bids.rowCount() >= 1);
        QVERIFY(extraPay.rowCount() >= 1);
        // Ties the tab counters to the lists themselves. The objects are compared as a whole, so a
        // missing or additional counter fails too. It holds as long as each list fits on one page,
        // because rowCount() is used for the expected numbers.
        const QJsonObject counters = server->call("GET", "orders/" + id + "/counters?tabs=stops,movements,bids,extraPays",
                                                  {}, StandInServer::sessionHeaders(granted))
                                         .object();
        QCOMPARE(counters, (QJsonObject{{"stops", stops.rowCount()}, {"movements", movements.rowCount()},
                                        {"bids", bids.rowCount()}, {"extraPays", extraPay.rowCount()}}));
    }

    // --- Settlement tables ---

    void settlementTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<bool>("hasType");
        // The kind serves both as the foreign key entity and as the first path section, so
        // "carriers" with id 12 leads to "carriers/12/settlements". Only the driver table has a
        // type column and a vendor.
        QTest::newRow("carrier") << "carriers" << "invoicingCompanyId" << false;
        QTest::newRow("driver") << "drivers" << "vendorId,invoicingCompanyId" << true;
        QTest::newRow("user") << "users" << "invoicingCompanyId" << false;
    }

    void settlementTables()
    {
        QFETCH(QString, kind);
        QFETCH(QString, extras);
        QFETCH(bool, hasType);
        std::unique_ptr<HttpTableListModel> table;
        if (kind == "carriers")
            table = std::make_unique<CarrierSettlementsListModel>();
        else if (kind == "drivers")
            table = std::make_unique<DriverSettlementsListModel>();
        else
            table = std::make_unique<UserSettlementsListModel>();
        QCOMPARE(table->tableName(), QStringLiteral("settlements"));
        QCOMPARE(table->path(), QString());
        // visualColumn() gives a negative number for a column the table does not have.
        QCOMPARE(table->visualColumn("type") >= 0, hasType);
        const int total = table->visualColumn("total");
        // Only the first line of the header is compared, since the header text can hold more below
        // a line break.
        QCOMPARE(table->headerData(total, Qt::Horizontal, Qt::DisplayRole).toString().section('\n', 0, 0),
                 QStringLiteral("Total"));
        table->setForeignKey(kind, "12");
        const QString path = kind + "/12/settlements";
        QCOMPARE(table->path(), path);
        server->script("GET", path + "/list",
                       {answer(200, listBody({QJsonObject{{"id", 1}, {"vendorId", 7}, {"invoicingCompanyId", 3}}}))});
        QVERIFY(load(*table));
        QVERIFY(itemOf(lastList(path), "fields").startsWith("id,"));
        QVERIFY(itemOf(lastList(path), "fields").endsWith("," + extras));
        QCOMPARE(itemOf(lastList(path), "sort"), QStringLiteral("id||DESC"));
        QCOMPARE(itemOf(lastList(path), "limit"), QStringLiteral("25"));
        int invoicing = 0;
        // The accessors are declared on the three concrete tables, so the base pointer has to be
        // cast back. Rows that do not exist give 0, as row 1 and row -1 show.
        if (auto *driver = qobject_cast<DriverSettlementsListModel *>(table.get())) {
            QCOMPARE(driver->vendorId(0), 7);
            QCOMPARE(driver->vendorId(1), 0);
            invoicing = driver->invoicingCompanyId(0);
            QCOMPARE(driver->invoicingCompanyId(-1), 0);
        } else if (auto *carrier = qobject_cast<CarrierSettlementsListModel *>(table.get())) {
            invoicing = carrier->invoicingCompanyId(0);
            QCOMPARE(carrier->invoicingCompanyId(1), 0);
        } else {
            // This cast cannot fail, because the code above creates one of three types and the
            // other two are handled before. A fourth kind would need a branch of its own here.
            invoicing = qobject_cast<UserSettlementsListModel *>(table.get())->invoicingCompanyId(0);
        }
        QCOMPARE(invoicing, 3);
    }

    void demoSettlementsLogAndOrders()
    {
        const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        // Finds the lowest id in a list, so the test does not depend on fixed demo ids. An empty
        // list gives an empty string.
        const auto firstId = [&](const QString &path) {
            const QJsonArray items = server->call("GET", path + "/list?limit=1&sort=id||ASC&fields=id", {},
                                                  StandInServer::sessionHeaders(granted))
                                         .object()
                                         .value("items")
                                         .toArray();
            return items.isEmpty() ? QString() : QString::number(items.first()["id"].toInteger());
        };
        DriverSettlementsListModel driver;
        CarrierSettlementsListModel carrier;
        driver.setForeignKey("drivers", firstId("drivers"));
        carrier.setForeignKey("carriers", firstId("carriers"));
        for (HttpTableListModel *table : std::initializer_list<HttpTableListModel *>{&driver, &carrier}) {
            QSignalSpy errors(table, &TableModel::error);
            QVERIFY(load(*table));
            QCOMPARE(errors.size(), 0);
            QVERIFY(table->rowCount() >= 1);
        }
        QVERIFY(driver.invoicingCompanyId(0) > 0);
        QVERIFY(carrier.invoicingCompanyId(0) > 0);

        // The demo's brake shoes come in on a stock order and go out on a work order.
        const QJsonArray brakeShoes = server->call("GET", QStringLiteral("parts/list?limit=1&fields=id&search=%1")
                                                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                                                                  R"({"partNumber":{"$eq":"MA-4707"}})"))),
                                                   {}, StandInServer::sessionHeaders(granted))
                                          .object()
                                          .value("items")
                                          .toArray();
        QCOMPARE(brakeShoes.size(), 1);
        // The log needs the part before select(), because without one nothing is requested. It is
        // no HttpTableModel with a rowsLoaded signal to wait for here, so the test waits for the
        // model reset.
        LogTableModel log;
        log.setPartId(QString::number(brakeShoes.first()["id"].toInteger()));
        QSignalSpy logReset(&log, &QAbstractItemModel::modelReset);
        log.select();
        QVERIFY(logReset.wait());
        QVERIFY(log.totalCount() >= 2);
        QStringList types;
        for (int i = 0; i < log.rowCount(); ++i)
            types << QString::number(log.orderType(i));
        QVERIFY(types.contains("1") && types.contains("2"));

        // The first demo settlement lists the orders it holds, as the stand-in counts them.
        const QString settlement = firstId("settlements");
        // Asks the server directly with the same two values that the model gets below, false and
        // 0.5. This reply is a bare array without the list envelope, hence json().array() instead
        // of the "items" key.
        const QJsonArray held = server->call("GET",
                                             QStringLiteral("settlements/%1/orders?isOwnerSettlement=false&payToOwnerValue=0.5")
                                                 .arg(settlement),
                                             {}, StandInServer::sessionHeaders(granted))
                                    .json()
                                    .array();
        QVERIFY(!held.isEmpty());
        // The empty paired settlement and driver are allowed because this is not the owner's view;
        // only the settlement's own id is needed.
        OrdersTableModel orders(settlement, QString(), QString(), false, 0.5);
        QSignalSpy ordersReset(&orders, &QAbstractItemModel::modelReset);
        orders.select();
        QVERIFY(ordersReset.wait());
        QCOMPARE(qsizetype(orders.totalCount()), held.size());
    }

    // --- Part log ---

    void logPartId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sends");
        // "0" and an empty id both mean that there is no part yet. Both must be stored as an empty
        // id and must not lead to a request.
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("42") << "42" << true;
    }

    void logPartId()
    {
        QFETCH(QString, id);
        QFETCH(bool, sends);
        LogTableModel table;
        QSignalSpy resets(&table, &QAbstractItemModel::modelAboutToBeReset);
        table.setPartId(id);
        QCOMPARE(table.partId(), sends ? id : QString());
        server->script("GET", "parts/42/log", {answer(200, QJsonArray())});
        table.select();
        if (sends) {
            QVERIFY(TestWaits::waitFor([&] { return resets.size() == 1; }, 10000));
            const QJsonArray calls = server->journal("parts/42/log", "GET");
            QCOMPARE(calls.size(), 1);
            // The log is requested without page or sort parameters; paging happens in the client
            // on the complete reply.
            QVERIFY(queryOf(calls.first()).isEmpty());
        } else {
            QCOMPARE(resets.size(), 0);
            // There is no signal to wait for when nothing is sent, so a short pause gives an
            // unwanted request time to reach the journal before it is counted.
            QTest::qWait(50);
            QCOMPARE(server->journal("parts/", "GET").size(), 0);
        }
    }

    void logPagesAndOrders()
    {
        LogTableModel table;
        QAbstractItemModelTester tester(&table);
        table.setPartId("42");
        QJsonArray rows;
        // Entry i has the date January i and the order id 1000 + i. The day is padded to two
        // digits to form a valid date. The remainder of i by 3 picks the type: 0 stock order, 1
        // work order, 2 "Other".
        for (int i = 1; i <= 30; ++i) {
            QJsonObject row{{"date", QStringLiteral("2026-01-%1T08:00:00").arg(i, 2, 10, QLatin1Char('0'))},
                            {"orderName", QStringLiteral("WO-%1").arg(i)}, {"quantity", i}, {"price", i * 1.5},
                            {"activity", "Used"}, {"orderId", QString::number(1000 + i)},
                            {"type", i % 3 == 0 ? "StockOrder" : i % 3 == 1 ? "WorkOrder" : "Other"}};
            if (i == 5)
                row.remove("type"); // a row missing keys
            rows.append(row);
        }
        server->script("GET", "parts/42/log", {answer(200, rows)});
        QSignalSpy aboutToReset(&table, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
        table.select();
        QVERIFY(reset.wait());
        QCOMPARE(aboutToReset.size(), 1);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(table.totalCount(), 30);
        // The page size is 25, so 30 entries leave five for the second page, while totalCount()
        // keeps counting them all.
        QCOMPARE(table.rowCount(), 25);
        // Newest first: the 30th entry leads.
        QCOMPARE(table.orderId(0), QStringLiteral("1030"));
        QCOMPARE(table.orderType(0), LogTableModel::StockOrder);
        // Page 2 with the "Price" column hidden.
        table.columns()->setData(table.columns()->index(3), true, ColumnsModel::HiddenRole);
        // No waiting is needed after this: the page is cut from the rows already held. Hiding a
        // column first shows that orderId() and orderType() do not shift with the visible columns.
        table.setLimitOffset(25);
        // With the newest first, offset 25 leaves entries 5 to 1. Row 0 is entry 5, whose type was
        // removed; row 1 is entry 4, a work order since 4 leaves remainder 1; row 3 is entry 2,
        // "Other".
        QCOMPARE(table.orderId(0), QStringLiteral("1005"));
        QCOMPARE(int(table.orderType(0)), -1); // no type
        QCOMPARE(table.orderId(1), QStringLiteral("1004"));
        QCOMPARE(table.orderType(1), LogTableModel::WorkOrder);
        QCOMPARE(int(table.orderType(3)), -1); // "Other"
        // Row 5 lies just past the five rows of this page. A missing row gives None, while an
        // existing row with an unknown type gives -1.
        QCOMPARE(table.orderId(5), QString());
        QCOMPARE(table.orderType(5), LogTableModel::None);
        QCOMPARE(table.orderType(-1), LogTableModel::None);
    }

    void logStaleAndFailedReplies()
    {
        LogTableModel table;
        table.setPartId("42");
        server->script("GET", "parts/42/log",
                       {answer(200, QJsonArray{QJsonObject{{"orderId", "1"}}})});
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
        table.select();
        QVERIFY(reset.wait());
        // Two selects: only the later one's reply counts.
        server->script("GET", "parts/42/log",
                       {QJsonObject{{"status", 200}, {"body", QJsonArray{QJsonObject{{"orderId", "old"}}}}, {"delayMs", 500}},
                        answer(200, QJsonArray{QJsonObject{{"orderId", "new"}}}),
                        answer(500, QJsonObject{{"message", "Part log unavailable"}})});
        // The first of these requests gets the reply delayed by 500 ms, the second the immediate
        // one, so the replies arrive in reverse order.
        table.select();
        table.select();
        QVERIFY(reset.wait());
        QCOMPARE(table.orderId(0), QStringLiteral("new"));
        QTRY_COMPARE_WITH_TIMEOUT(server->journal("parts/42/log", "GET").size(), 3, 5000);
        QTest::qWait(700); // the older reply arrives and must change nothing
        // One reset for the initial load and one for "new". A third would mean that the late reply
        // had been applied.
        QCOMPARE(reset.size(), 2);
        QCOMPARE(table.orderId(0), QStringLiteral("new"));
        // Created only now, so the first error it holds belongs to the third scripted reply. The
        // rows from the last good reply must outlive the failure.
        QSignalSpy errors(&table, &TableModel::error);
        table.select();
        QVERIFY(errors.wait());
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Part log unavailable"));
        QCOMPARE(table.orderId(0), QStringLiteral("new"));
    }

    // --- Settlement orders ---

    void settlementOrdersQuery_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("paired");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<double>("payToOwner");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // The large amount must be sent as 1234567. Qt's default number format with six
        // significant digits would turn it into 1.23457e+06.
        QTest::newRow("own") << "5" << "6" << "9" << false << 1234567.0 << "settlements/5/orders"
                             << "isOwnerSettlement=false&payToOwnerValue=1234567&driverId=9";
        // The owner's view asks for the paired settlement, 6 instead of 5. Driver "0" means no
        // driver, so the driverId parameter is left out.
        QTest::newRow("owner's: paired") << "5" << "6" << "0" << true << 0.5 << "settlements/6/orders"
                                         << "isOwnerSettlement=true&payToOwnerValue=0.5";
        // More than six significant digits have to survive; the default format would shorten this
        // value to 1234.57. An empty driver is left out just like "0".
        QTest::newRow("fraction kept") << "5" << "" << "" << false << 1234.5678 << "settlements/5/orders"
                                       << "isOwnerSettlement=false&payToOwnerValue=1234.5678";
        // An empty path means that no request may be sent. This holds without a settlement even
        // when a pair exists, and for the owner's view when the pair is missing.
        QTest::newRow("no settlement") << "0" << "6" << "9" << false << 0.0 << "" << "";
        QTest::newRow("owner without pair") << "5" << "" << "9" << true << 0.0 << "" << "";
    }

    void settlementOrdersQuery()
    {
        QFETCH(QString, settlement);
        QFETCH(QString, paired);
        QFETCH(QString, driver);
        QFETCH(bool, owner);
        QFETCH(double, payToOwner);
        QFETCH(QString, path);
        QFETCH(QString, query);
        OrdersTableModel table(settlement, paired, driver, owner, payToOwner);
        server->script("GET", "settlements/*", {answer(200, QJsonArray())}, true);
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
        QSignalSpy aboutToReset(&table, &QAbstractItemModel::modelAboutToBeReset);
        table.select();
        if (path.isEmpty()) {
            // Without a request the model must not begin a reset either, or a view would lose its
            // state for nothing.
            QCOMPARE(aboutToReset.size(), 0);
            QTest::qWait(50);
            QCOMPARE(server->journal("settlements/", "GET").size(), 0);
            return;
        }
        QVERIFY(reset.wait());
        QCOMPARE(aboutToReset.size(), 1);
        const QJsonArray calls = server->journal(path, "GET");
        QCOMPARE(calls.size(), 1);
        // The whole query text is compared, so the order of the parameters and the number format
        // count as well.
        QCOMPARE(calls.first()["query"].toString(), query);
    }

    void settlementOrderRows()
    {
        OrdersTableModel table("5", "", "", false, 0);
        QAbstractItemModelTester tester(&table);
        // The first order has its rate as text and the second lacks most keys, to show how cells
        // are converted and filled in. The second reply is the failure used further down.
        server->script("GET", "settlements/5/orders",
                       {answer(200, QJsonArray{QJsonObject{{"id", 1}, {"orderId", 77}, {"rate", "150.5"},
                                                           {"distance", 12}, {"secondDriver", true}},
                                               QJsonObject{{"id", 2}, {"orderId", 78}}}),
                        answer(500)});
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
        table.select();
        QVERIFY(reset.wait());
        QCOMPARE(table.totalCount(), 2);
        // A row has 17 cells even when the reply left keys out, so the fixed positions 15 and 16
        // below can be read without a range check.
        QCOMPARE(table.rowData(1).size(), 17);
        // The type is checked apart from the value, because an empty QVariant would also convert
        // to 0.0.
        QCOMPARE(table.rowData(1).at(15).typeId(), QMetaType::Double); // paycheck missing
        QCOMPARE(table.rowData(1).at(15).toDouble(), 0.0);
        QCOMPARE(table.rowData(1).at(16), QVariant(false));            // secondDriver missing
        QCOMPARE(table.rowData(0).at(11), QVariant(150.5));
        QCOMPARE(table.rowData(0).at(16), QVariant(true));
        // A failure is silent and keeps the rows.
        QSignalSpy errors(&table, &TableModel::error);
        table.select();
        // A silent failure gives no signal to wait for. The test first waits until the second
        // request is in the journal, then allows 200 ms for the reply to be handled.
        QTRY_COMPARE_WITH_TIMEOUT(server->journal("settlements/5/orders", "GET").size(), 2, 5000);
        QTest::qWait(200);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(table.totalCount(), 2);
    }

    // --- Comment tables ---

    void commentTables_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<bool>("hasScore");
        QTest::addColumn<bool>("hasAlert");
        QTest::addColumn<bool>("textRequired");
        // The driver table is the one that accepts a comment without text, and the carrier table
        // the one without an alert column.
        QTest::newRow("carrier") << "carriers" << "createdById,averageScore" << true << false << true;
        QTest::newRow("driver") << "drivers" << "createdById,alertPopup,averageScore" << true << true << false;
        QTest::newRow("trailer") << "trailers" << "createdById,alertPopup" << false << true << true;
        QTest::newRow("truck") << "trucks" << "createdById,alertPopup" << false << true << true;
    }

    void commentTables()
    {
        QFETCH(QString, entity);
        QFETCH(QString, extras);
        QFETCH(bool, hasScore);
        QFETCH(bool, hasAlert);
        QFETCH(bool, textRequired);
        std::unique_ptr<CommentsListHttpModel> table;
        if (entity == "carriers")
            table = std::make_unique<CarrierCommentsListModel>();
        else if (entity == "drivers")
            table = std::make_unique<DriverCommentsListModel>();
        else if (entity == "trailers")
            table = std::make_unique<TrailerCommentsListModel>();
        else
            table = std::make_unique<TruckCommentsListModel>();
        QCOMPARE(table->visualColumn("score") >= 0, hasScore);
        QCOMPARE(table->visualColumn("alert") >= 0, hasAlert);
        // The comment text is the last column of each table, so it is found from the end; the
        // number of columns before it differs between tables.
        const QModelIndex text = table->columns()->index(table->columns()->rowCount() - 1);
        QCOMPARE(text.data(ColumnsModel::RequiredRole).toBool(), textRequired);
        QVERIFY(table->columns()->index(0).data(ColumnsModel::RequiredRole).toBool());

        table->setForeignKey(entity, "3");
        const QString path = entity + "/3/comments";
        // Replies for three loads: rows, no rows, a failure. Tables without a score load once, and
        // cleanup() drops the replies they leave.
        server->script("GET", path + "/list",
                       {answer(200, listBody({QJsonObject{{"id", 2}, {"createdById", 8}, {"alertPopup", true},
                                                          {"averageScore", 4}},
                                              QJsonObject{{"id", 1}, {"createdById", 9}, {"averageScore", 4}}})),
                        answer(200, listBody({})), answer(500)});
        std::unique_ptr<QSignalSpy> scoreSpy;
        // The pointer has the base type, which the signal and the averageScore property are
        // reached through by name. The text form of the signal is resolved at run time, so a
        // renamed signal shows up here and not when compiling.
        if (hasScore)
            scoreSpy = std::make_unique<QSignalSpy>(table.get(), SIGNAL(averageScoreChanged()));
        QVERIFY(load(*table));
        QVERIFY(itemOf(lastList(path), "fields").startsWith("id,"));
        QVERIFY(itemOf(lastList(path), "fields").endsWith("," + extras));
        QCOMPARE(table->createdById(0), 8);
        // The reply carries alertPopup for every entity, but a table without an alert column must
        // answer false. Row 1 lacks the key, and rows -1 and 2 do not exist; they give false too.
        QCOMPARE(table->popupAlert(0), hasAlert);
        QVERIFY(!table->popupAlert(1));
        QVERIFY(!table->popupAlert(-1));
        QVERIFY(!table->popupAlert(2));
        if (hasScore) {
            QCOMPARE(table->property("averageScore").toDouble(), 4.0);
            QCOMPARE(scoreSpy->size(), 1);
            // An empty list resets the average to 0 and signals it, so the score of the former
            // rows does not stay on display.
            QVERIFY(load(*table)); // no rows
            QCOMPARE(table->property("averageScore").toDouble(), 0.0);
            QCOMPARE(scoreSpy->size(), 2);
            // Sets a value that differs from both 4 and 0, so the check after the failed load can
            // tell a kept average from a reset or reloaded one. Setting it signals once, which
            // makes three.
            table->setProperty("averageScore", 2.5);
            QCOMPARE(scoreSpy->size(), 3);
            QVERIFY(load(*table)); // a failure keeps the average and signals nothing
            QCOMPARE(table->property("averageScore").toDouble(), 2.5);
            QCOMPARE(scoreSpy->size(), 3);
        }
    }

    void demoDriverComments()
    {
        const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        const QJsonArray drivers = server->call("GET", "drivers/list?limit=1&sort=id||ASC&fields=id", {},
                                                StandInServer::sessionHeaders(granted))
                                       .object()
                                       .value("items")
                                       .toArray();
        QCOMPARE(drivers.size(), 1);
        // Unlike the scripted test, this one takes its rows from the server's demo data, so it
        // also shows that the server accepts the fields this table asks for.
        DriverCommentsListModel table;
        table.setForeignKey("drivers", QString::number(drivers.first()["id"].toInteger()));
        QVERIFY(load(table));
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.averageScore(), 6.5);
        QVERIFY(table.popupAlert(0)); // newest first: the medical card alert
        QVERIFY(!table.popupAlert(1));
        QCOMPARE(table.value(0, "userType").toString(), QStringLiteral("Administrator"));
        QCOMPARE(table.value(1, "userType").toString(), QStringLiteral("Dispatcher"));
    }

    void averageScoreSignalledOnEveryReset()
    {
        CarrierCommentsListModel table;
        table.setForeignKey("carriers", "3");
        const QJsonObject body = listBody({QJsonObject{{"id", 1}, {"averageScore", 7.5}}});
        // Both replies are identical, so the average stays 7.5 after the second load. The signal
        // is still expected twice: it follows each reset, not a change of value.
        server->script("GET", "carriers/3/comments/list", {answer(200, body), answer(200, body)});
        QSignalSpy scoreChanged(&table, &CarrierCommentsListModel::averageScoreChanged);
        QVERIFY(load(table));
        QVERIFY(load(table));
        QCOMPARE(table.averageScore(), 7.5);
        QCOMPARE(scoreChanged.size(), 2);
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before the tests run, because the signal spies and the
    // network replies need its event loop. The models are tested without any view, so the core
    // application is enough.
    QCoreApplication app(argc, argv);
    OrderTablesTest test;
    // The result becomes the exit code: 0 when all tests passed, otherwise not 0, which is how a
    // test runner notices a failure.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ordertables.moc"
