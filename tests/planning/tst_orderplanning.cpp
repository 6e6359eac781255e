// The planning board's controller against the stand-in over 127.0.0.1: its action
// flags and dispatch tool tip over scripted order rows, the connect and disconnect
// requests, the look-ups behind a truck's day and another status tab, the refresh
// timers on a fake scheduler, its filter and week lists; and the stand-in's board
// routes behind it.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "fakehttpscheduler.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/planning/ordersplanninglistmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/planning/truckstatusmodel.h"
#include "gui/models/planning/weekmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/tools/planning/orderplanning.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QTimeZone>
#include <QUrlQuery>

using Items = QList<QPair<QString, QString>>;

namespace {

// These two paths serve both as the key for a scripted answer and as the filter on the journal, so
// a test that scripts a list and later counts its requests is sure to speak of the same route.
const QString kOrdersList = QStringLiteral("orders/list");
const QString kTrucksList = QStringLiteral("trucks-planning/list");

// Powers of two, so the five booleans of the board fold into one int and a single comparison
// checks them together: a truck order ready to go is Dispatch | DisconnectTruck, 1 + 16 = 17. The
// data rows wrap a lone flag in int() because their column is typed int; two flags joined by | are
// an int already.
enum Flag { Dispatch = 1, ConnectCarrier = 2, ConnectTruck = 4, DisconnectCarrier = 8, DisconnectTruck = 16 };

QJsonObject listBody(const QJsonArray &items)
{
    // The total equals the number of rows given, so a scripted list always claims to be complete
    // and the model has no reason to expect more rows than the test wrote.
    return {{"items", items}, {"total", items.size()}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

// The id and type are JSON values rather than plain types so that a test can pass null or an
// unknown text. A truck or carrier of 0 is written as null, not as the number 0, which makes 0 the
// way to say "not connected" in these tests.
QJsonObject orderRow(const QJsonValue &id, const QJsonValue &type, int truck = 0, int carrier = 0, bool hold = false)
{
    return {{"id", id}, {"type", type}, {"truckId", truck ? QJsonValue(truck) : QJsonValue()},
            {"carrierId", carrier ? QJsonValue(carrier) : QJsonValue()}, {"hold", hold}};
}

// Rows for the flags: 0 general bare, 1 with a carrier, 2 with a truck, 3 on hold,
// 4 suborder with a truck, 5 bare suborder, 6 no id, 7 an unknown type.
QJsonArray flagRows()
{
    // The tests pick these rows by position, and the ids run along as position + 11 (row 2 is
    // order 13), apart from row 6, whose id is null. Inserting a row in the middle shifts the
    // meaning of the selections in several tests, so a new one belongs at the end.
    return {orderRow(11, "General"), orderRow(12, "General", 0, 5), orderRow(13, "General", 7),
            orderRow(14, "General", 7, 0, true), orderRow(15, "Suborder", 7), orderRow(16, "Suborder"),
            orderRow(QJsonValue(), "General"), orderRow(18, "Special")};
}

// Reads the getters as they stand at this moment and triggers nothing. The result reflects
// whatever the last recomputation left behind.
int flagsOf(const OrderPlanning &board)
{
    return (board.dispatchEnabled() ? Dispatch : 0) | (board.connectCarrierEnabled() ? ConnectCarrier : 0)
           | (board.connectTruckEnabled() ? ConnectTruck : 0)
           | (board.disconnectCarrierEnabled() ? DisconnectCarrier : 0)
           | (board.disconnectTruckEnabled() ? DisconnectTruck : 0);
}

bool load(HttpTableModel *model)
{
    // The spy has to exist before select(), or a quick answer could be missed. A true result means
    // that the load ended, not that rows arrived: truckSideHidden relies on rowsLoaded coming
    // after a 500 as well. False means ten seconds went by without the signal.
    QSignalSpy loaded(model, &HttpTableModel::rowsLoaded);
    model->select();
    return loaded.wait(10000);
}

QStringList idsOf(const QJsonValue &entry)
{
    // The selected orders travel as a repeated query parameter, as in ids=11&ids=16, while the
    // body holds what they are connected to. The order of the request is kept, so a test can check
    // the sequence as well as the set.
    QStringList ids;
    for (const auto &item : StandInServer::queryOf(entry)) {
        if (item.first == QLatin1String("ids"))
            ids.append(item.second);
    }
    return ids;
}

// Returns the first match. A missing parameter gives a null string, which compares equal to "", so
// this helper cannot tell an absent parameter from an empty one.
QString queryValue(const QJsonValue &entry, const QString &name)
{
    for (const auto &item : StandInServer::queryOf(entry)) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}

} // namespace

class OrderPlanningTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Declared after the server so that it is destroyed before the server it talks to, even if a
    // run ends without cleanup() having dropped it.
    std::unique_ptr<ClientSession> session;

    // The controller asks for its look-up lists as soon as it exists, without a load from the test
    // (filterLists and truckRowChange just wait for them). Scripts for those routes, the fake
    // clock and server values must therefore be in place before this call.
    std::unique_ptr<OrderPlanning> board()
    {
        auto planning = std::make_unique<OrderPlanning>();
        return planning;
    }

    // A board whose orders table shows rows (scripted) and is loaded.
    std::unique_ptr<OrderPlanning> boardWith(const QJsonArray &rows)
    {
        server->script("GET", kOrdersList, {answer(200, listBody(rows))});
        auto planning = board();
        // Null reports a load that timed out. QVERIFY cannot be used here, because it leaves the
        // function without a return value; each caller checks the pointer with QVERIFY(planning)
        // instead.
        if (!load(planning->ordersModel()))
            return nullptr;
        return planning;
    }

    QJsonObject adminGet(const QString &path) const
    {
        return server->call("GET", path, {}, administratorHeaders(*server)).object();
    }

    QJsonArray adminRows(const QString &path) const
    {
        // For routes that answer a bare array. An object, such as an error message, turns into an
        // empty array here, so a test that expects rows should also check that the list is not
        // empty.
        return server->call("GET", path, {}, administratorHeaders(*server)).json().array();
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // A failure here ends the run before any test starts, since QtTest skips the test
        // functions when initTestCase fails. The message then names the reason the server did not
        // come up.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }

    void init()
    {
        // Server values live in a singleton and survive from one test to the next. Without this
        // line the "hidden" row of truckSideHidden would leave the truck side switched off for the
        // tests after it.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderPlanningTruckLocateHide, 0);
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Signing in makes requests of its own. Emptying the journal afterwards lets the tests
        // count requests from zero and use first() or isEmpty() on what the board sent.
        server->clearJournal();
    }

    void cleanup()
    {
        // QtTest calls cleanup() after a failed test too, so a script that was never used up
        // because a check returned early does not answer a request of the next test.
        server->clearScripts();
        session.reset();
        // The clock is shared by the process, like the server values; the tests that set a fixed
        // day rely on this line to take it away again.
        DateHelper::setClock(nullptr);
    }

    // --- flags and tool tip ---

    void flags_data()
    {
        // The status is the tab the board shows: 0 unassigned, 1 assigned, 2 in progress, 3
        // delivered. A truck row of -1 means that none is selected. The numbers in the rows column
        // are positions in flagRows().
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("truckRow");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("toolTip");
        const QString connectFirst = "Please connect Truck or Carrier before dispatching";
        const QString dispatch = "Dispatch Order via dispatch window";
        QTest::newRow("nothing selected") << 1 << 0 << QList<int>{} << 0 << "";
        QTest::newRow("unassigned, no truck row") << 0 << -1 << QList<int>{0} << int(ConnectCarrier) << connectFirst;
        // The same order as in the row before; the truck row alone adds ConnectTruck. Connecting a
        // carrier needs no row in the truck table, because its id is handed to connectCarrier().
        QTest::newRow("unassigned with a truck row") << 0 << 0 << QList<int>{0} << (ConnectCarrier | ConnectTruck)
                                                     << connectFirst;
        QTest::newRow("assigned to a carrier") << 1 << 0 << QList<int>{1} << (Dispatch | DisconnectCarrier) << dispatch;
        QTest::newRow("assigned to a truck") << 1 << 0 << QList<int>{2} << (Dispatch | DisconnectTruck) << dispatch;
        // Row 3 has truck 7 and would otherwise be ready for dispatch, as row 2 is. The hold wins
        // over the truck, both for the flags and for the tool tip.
        QTest::newRow("on hold") << 1 << 0 << QList<int>{3} << 0 << "Order is on the Hold";
        // A suborder selected alone gets no flag, with or without a truck. The tool tip still
        // differs: with a truck there is nothing to connect first, so it stays empty, while the
        // bare one in the next row asks for a truck or carrier.
        QTest::newRow("suborder with a truck") << 1 << 0 << QList<int>{4} << 0 << "";
        QTest::newRow("bare suborder") << 1 << 0 << QList<int>{5} << 0 << connectFirst;
        // In progress an order can still be dispatched but no longer taken off its truck: 17 on
        // the assigned tab becomes 1 here.
        QTest::newRow("in progress with a truck") << 2 << 0 << QList<int>{2} << int(Dispatch) << dispatch;
        QTest::newRow("in progress bare") << 2 << 0 << QList<int>{0} << 0 << connectFirst;
        QTest::newRow("delivered") << 3 << 0 << QList<int>{2} << 0 << "";
        QTest::newRow("no order id") << 0 << 0 << QList<int>{6} << 0 << connectFirst;
        QTest::newRow("unknown type") << 0 << 0 << QList<int>{7} << 0 << connectFirst;
        // A position past the list reads as a row without type, truck or carrier, so it behaves
        // like the unknown type above and does not crash.
        QTest::newRow("row past the list") << 0 << 0 << QList<int>{42} << 0 << connectFirst;
        // With more than one row Dispatch and the tool tip drop out. Each disconnect flag needs
        // just one selected row with that asset: row 1 brings the carrier and row 2 the truck, 8 +
        // 16 = 24, and the bare row 0 does not stand in the way.
        QTest::newRow("several assigned") << 1 << 0 << QList<int>{0, 1, 2} << (DisconnectCarrier | DisconnectTruck)
                                          << "";
        QTest::newRow("several, suborders count for assets") << 1 << 0 << QList<int>{0, 4} << int(DisconnectTruck)
                                                             << "";
        // One general order in the selection is enough to connect the batch, and its place does
        // not matter: the suborder comes first here. Without a general row, as in the next case,
        // the flags stay off.
        QTest::newRow("several unassigned") << 0 << 0 << QList<int>{5, 0} << (ConnectCarrier | ConnectTruck) << "";
        QTest::newRow("several without a general row") << 0 << 0 << QList<int>{4, 5} << 0 << "";
        // The order on hold has a truck, the other is bare. In a batch the bare general order is
        // enough for ConnectCarrier, and the hold does not block it as it does for a single order.
        QTest::newRow("several, hold not looked at") << 0 << -1 << QList<int>{3, 0} << int(ConnectCarrier) << "";
        QTest::newRow("several in progress") << 2 << 0 << QList<int>{1, 2} << 0 << "";
    }

    void flags()
    {
        QFETCH(int, status);
        QFETCH(int, truckRow);
        QFETCH(QList<int>, rows);
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        planning->setOrdersStatus(status);
        planning->setTruckSelectedRow(truckRow);
        // The selection comes last on purpose. Setting the status recomputes nothing by itself, so
        // the flags compared below are those worked out in this call from the status and truck row
        // set before it.
        planning->setOrderSelectedRows(rows);
        QTEST(flagsOf(*planning), "flags");
        QTEST(planning->dispatchButtonToolTip(), "toolTip");
    }

    void flagSignals()
    {
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        QSignalSpy toolTip(planning.get(), &OrderPlanning::dispatchButtonToolTipChanged);
        QSignalSpy dispatch(planning.get(), &OrderPlanning::dispatchEnabledChanged);
        planning->setOrdersStatus(1);
        QCOMPARE(flagsOf(*planning), 0); // the status alone recomputes nothing
        // From nothing to a truck order: Dispatch and the tool tip both change, one signal each.
        // The same selection once more must stay silent, which is why the counts below are still 1
        // after two calls.
        planning->setOrderSelectedRows({2});
        planning->setOrderSelectedRows({2});
        QCOMPARE(dispatch.count(), 1);
        QCOMPARE(toolTip.count(), 1);
        // Row 1 has a carrier where row 2 had a truck, so the flags go from 17 to 9. Dispatch is
        // on in both and its text is the same, so neither spy may count a second signal.
        planning->setOrderSelectedRows({1}); // the same tool tip, another row
        QCOMPARE(toolTip.count(), 1);
        QCOMPARE(dispatch.count(), 1);
    }

    void orderRowHelpers()
    {
        auto planning = boardWith({orderRow(1, "General", 9, 0, true), orderRow(2, "Suborder", 0, 4),
                                   orderRow(3, "None"), orderRow(4, "Bogus"), orderRow(5, QJsonValue())});
        QVERIFY(planning);
        OrdersPlanningListModel *orders = planning->ordersModel();
        QAbstractItemModelTester tester(orders, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One more entry than there are rows. General, Suborder and None give 1, 2 and 0; an
        // unknown text and a null both give -1; the sixth entry asks for row 5, past the list, and
        // gets 0. A null type is thus kept apart from a missing row.
        const QList<int> types{1, 2, 0, -1, -1, 0};
        for (int row = 0; row < types.size(); ++row)
            QCOMPARE(orders->orderType(row), types.at(row));
        QCOMPARE(orders->truckId(0), 9u);
        QVERIFY(orders->hold(0));
        QCOMPARE(orders->carrierId(1), 4u);
        // Rows outside the list, below zero included, answer 0 or false. Other code leans on this:
        // the flags for position 42 and the look-ups by rowOf() in connectOnDemoData, which can
        // pass -1.
        QCOMPARE(orders->truckId(5), 0u);
        QCOMPARE(orders->carrierId(-1), 0u);
        QVERIFY(!orders->hold(5));
        QCOMPARE(orders->limitCount(), 100);
        // The row helpers need these four fields whether or not a column shows them, so the
        // request has to name them. The test pins them as the tail of the list, in this order; a
        // field added behind them breaks the comparison.
        const QStringList fields = queryValue(server->journal(kOrdersList, "GET").last(), "fields").split(',');
        QCOMPARE(fields.mid(fields.size() - 4), (QStringList{"truckId", "carrierId", "type", "hold"}));
    }

    void filesColumn_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two kinds") << QJsonValue("POD,BOL") << "POD, BOL";
        QTest::newRow("two-word kinds") << QJsonValue("ScaleTicket,LumperTicket") << "Scale Ticket, Lumper Ticket";
        // An unknown key turns into an empty text but keeps its place between the separators: two
        // parts, "POD" and "", join to "POD, ". The row below does the same with a part that was
        // empty from the start.
        QTest::newRow("an unknown key") << QJsonValue("POD,Foo") << "POD, ";
        QTest::newRow("an empty part kept") << QJsonValue("RC,,Invoice") << "RC, , Invoice";
        QTest::newRow("spaces trimmed") << QJsonValue("POD, BOL") << "POD, BOL";
        // Keys are matched with their case, so "pod" is an unknown key. As the sole part it leaves
        // an empty text with no separator.
        QTest::newRow("case counts") << QJsonValue("pod") << "";
        QTest::newRow("empty") << QJsonValue("") << "";
    }

    void filesColumn()
    {
        QFETCH(QJsonValue, value);
        auto planning = board();
        OrdersPlanningListModel *orders = planning->ordersModel();
        ColumnsModel *columns = orders->columns();
        // Position in the full list of columns, hidden ones included. It is good for changing the
        // column's settings but is not the position in the table, which is looked up further down.
        const int files = columns->indexById(70);
        QVERIFY(files >= 0);
        // Shown before the load, so that the column is among the active ones when the rows are
        // requested and read.
        columns->setData(columns->index(files), false, ColumnsModel::HiddenRole);
        QJsonObject row = orderRow(1, "General");
        row.insert("fileTypes", value);
        server->script("GET", kOrdersList, {answer(200, listBody({row}))});
        QVERIFY(load(orders));
        // The table is laid out by the active columns, whose positions can differ from those in
        // columns(). The column is found by its id there, and -1 left over means that unhiding it
        // had no effect.
        int visual = -1;
        for (int i = 0; i < orders->activeColumns()->rowCount(); ++i) {
            if (orders->activeColumns()->index(i, 0).data(ColumnsModel::IdRole).toInt() == 70)
                visual = i;
        }
        QVERIFY(visual >= 0);
        QTEST(orders->index(0, visual).data(Qt::DisplayRole).toString(), "text");
    }

    // --- connect and disconnect ---

    void connectRequests_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("sent");
        // Both sides of the limit. One connected order is added to the selection below, so the
        // board has 101 and 102 rows selected while 100 and 101 of them are eligible: the limit is
        // held against the orders that would be sent, not against the selection.
        QTest::newRow("100 go in one request") << 100 << true;
        QTest::newRow("101 are refused") << 101 << false;
    }

    void connectRequests()
    {
        QFETCH(int, count);
        QFETCH(bool, sent);
        QJsonArray rows;
        QList<int> selected;
        for (int i = 0; i < count; ++i) {
            rows.append(orderRow(900000 + i, "General"));
            selected.append(i);
        }
        rows.append(orderRow(1, "General", 7)); // connected already: skipped
        selected.append(count);
        auto planning = boardWith(rows);
        QVERIFY(planning);
        planning->setOrdersStatus(0);
        planning->setOrderSelectedRows(selected);
        QVERIFY(planning->connectCarrierEnabled());
        // The spies are set up before the call because the refusal is reported during
        // connectCarrier() itself; the branch below reads the count without waiting.
        QSignalSpy errors(planning.get(), &OrderPlanning::error);
        QSignalSpy finished(planning->macropointModel(), &MacropointOrderModel::macropointOrderCreationFinished);
        QSignalSpy processing(planning->macropointModel(), &MacropointOrderModel::processingChanged);
        QSignalSpy reloaded(planning->ordersModel(), &HttpTableModel::rowsLoaded);
        planning->connectCarrier(5);
        // Too many orders are refused before anything is sent. The flags stay on, so the user can
        // shorten the selection and try again.
        if (!sent) {
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.first().first().toString(), "Maximum 100 orders are allowed at one time");
            QVERIFY(planning->connectCarrierEnabled());
            QVERIFY(server->journal("orders/connect", "POST").isEmpty());
            return;
        }
        // The flags drop as soon as the request is sent, well before the answer, so the same batch
        // cannot be connected a second time from the buttons while the first is under way.
        QCOMPARE(flagsOf(*planning), 0);
        QVERIFY(planning->macropointModel()->processing());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false); // the stand-in knows none of these orders
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().first().toString().startsWith("Error: "));
        // The orders are loaded again after a failure as well, so the table shows what the server
        // holds and not what the board asked for.
        QVERIFY(reloaded.wait(10000));
        QVERIFY(!planning->macropointModel()->processing());
        // Two changes: on when the request leaves, off when it is done. The failure must switch it
        // off too, or the model would stay busy for good.
        QCOMPARE(processing.count(), 2);
        const QJsonArray posts = server->journal("orders/connect", "POST");
        QCOMPARE(posts.size(), 1);
        const QStringList ids = idsOf(posts.first());
        QCOMPARE(ids.size(), 100);
        QCOMPARE(ids.first(), "900000");
        // The body holds the carrier and nothing else; the ids are in the query. A connect to a
        // carrier also asks for no truck list, as the next check shows.
        QCOMPARE(StandInServer::bodyOf(posts.first()), (QJsonObject{{"carrierId", 5}}));
        QVERIFY(server->journal(kTrucksList, "GET").isEmpty());
    }

    void connectTruckWithMacropoint()
    {
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        // The truck table needs a loaded row, because connectTruck() takes no id: it uses the
        // truck of the selected row, here row 0 with id 7, which must come back as truckId in the
        // body.
        server->script("GET", kTrucksList, {answer(200, listBody({QJsonObject{{"id", 7}, {"driverId", 41}}}))});
        QVERIFY(load(planning->trucksModel()));
        server->script("POST", "orders/connect", {answer(200, QJsonArray{QJsonObject{{"id", 11}}})});
        MacropointOrderModel *macropoint = planning->macropointModel();
        // The macropoint settings have to be made before the connect, since they are read into its
        // body as macropointOrder. In connectOnDemoData, where they are not set, the body has no
        // such part.
        macropoint->setMacropointAvailable(true);
        macropoint->setCreateOrder(true);
        macropoint->setTruckUnitNumber("101");
        planning->setTruckSelectedRow(0);
        // Row 2 is on a truck already and is left out, so orders 11 and 16 remain. Row 5 is a
        // suborder, which cannot be connected alone but goes along with the general order in the
        // batch.
        planning->setOrderSelectedRows({0, 2, 5});
        QSignalSpy finished(macropoint, &MacropointOrderModel::macropointOrderCreationFinished);
        // Without an argument the truck is connected as dispatched, which the body shows as true.
        // connectOnDemoData passes false for the other case.
        planning->connectTruck();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        const QJsonArray posts = server->journal("orders/connect", "POST");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(idsOf(posts.first()), (QStringList{"11", "16"}));
        const QJsonObject body = StandInServer::bodyOf(posts.first());
        QCOMPARE(body.value("truckId"), QJsonValue(7));
        QCOMPARE(body.value("dispatched"), QJsonValue(true));
        QCOMPARE(body.value("macropointOrder")["truckUnitNumber"], QJsonValue("101"));
    }

    void nothingEligible()
    {
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        QSignalSpy errors(planning.get(), &OrderPlanning::error);
        // Each row is unfit for a different reason: a carrier, a truck, no id, past the list. The
        // calls must neither send an empty batch nor report an error; they simply do nothing.
        planning->setOrderSelectedRows({1, 2, 6, 42});
        planning->connectCarrier(5);
        planning->connectTruck(); // no truck row
        planning->connectCarrier(0);
        // Now bare rows and one without an id, so there is no truck or carrier to take off. The
        // journal is read below without a method, so a request of any kind would show.
        planning->setOrderSelectedRows({0, 5, 6});
        planning->disconnectTruck();
        planning->disconnectCarrier();
        QVERIFY(errors.isEmpty());
        QVERIFY(server->journal("orders/connect").isEmpty());
        QVERIFY(server->journal("orders/disconnect").isEmpty());
    }

    void connectWarning_data()
    {
        QTest::addColumn<QJsonValue>("warning");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QJsonValue("Truck 101 runs order #4 then.") << "Truck 101 runs order #4 then.";
        QTest::newRow("empty") << QJsonValue("") << "";
        // A warning that is not a text is dropped rather than turned into "42", and an empty one
        // is not shown either. In each of the three rows the connect itself counts as a success.
        QTest::newRow("not a text") << QJsonValue(42) << "";
    }

    void connectWarning()
    {
        QFETCH(QJsonValue, warning);
        QFETCH(QString, shown);
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        server->script("POST", "orders/connect", {answer(200, QJsonArray{QJsonObject{{"id", 11}, {"warning", warning}}})});
        QSignalSpy warnings(planning.get(), &OrderPlanning::warning);
        QSignalSpy finished(planning->macropointModel(), &MacropointOrderModel::macropointOrderCreationFinished);
        planning->setOrderSelectedRows({0});
        planning->connectCarrier(3);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        // Read as soon as the connect has finished, so a warning has to be out by then and may
        // come once at most.
        QCOMPARE(warnings.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(warnings.first().first().toString(), shown);
    }

    void disconnectFailure()
    {
        auto planning = boardWith(flagRows());
        QVERIFY(planning);
        server->script("POST", "orders/disconnect", {answer(409, QJsonObject{{"message", "Not now"}})});
        QSignalSpy errors(planning.get(), &OrderPlanning::error);
        QSignalSpy reloaded(planning->ordersModel(), &HttpTableModel::rowsLoaded);
        planning->setOrdersStatus(1);
        // A mix of a bare order, one with a carrier and two with truck 7. Taking off the truck
        // sends just those two, 13 and 15; the suborder counts here although it gets no flag when
        // selected alone.
        planning->setOrderSelectedRows({0, 1, 2, 4});
        QVERIFY(planning->disconnectTruckEnabled());
        planning->disconnectTruck();
        QCOMPARE(flagsOf(*planning), 0);
        QVERIFY(reloaded.wait(10000));
        QCOMPARE(errors.count(), 1);
        // The server's message is shown behind the prefix "Error: ". By now the table has been
        // loaded again although the request failed.
        QCOMPARE(errors.first().first().toString(), "Error: Not now");
        const QJsonArray posts = server->journal("orders/disconnect", "POST");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(idsOf(posts.first()), (QStringList{"13", "15"}));
        QCOMPARE(StandInServer::bodyOf(posts.first()), QJsonObject());
    }

    // --- look-ups ---

    void openOrderForTruck_data()
    {
        // Day cells start at column 4, the Monday of the shown week, so the date is that Monday +
        // 7 * week + (column - 4). Columns before and after the days give no date and must send no
        // request, which the rows with an empty date stand for.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("date");
        // The clock reads Thursday 2026-12-17.
        QTest::newRow("Monday") << 4 << 0 << "2026-12-14";
        // Thursday 17 December belongs to the week of Monday the 14th. Column 11 is 7 days on, the
        // 21st. In the next row week -1 moves the Monday to the 7th and column 6 adds 2 days, the
        // 9th.
        QTest::newRow("next Monday") << 11 << 0 << "2026-12-21";
        QTest::newRow("Wednesday a week back") << 6 << -1 << "2026-12-09";
        QTest::newRow("calendar column") << 25 << 0 << "";
        QTest::newRow("driver column") << 0 << 0 << "";
    }

    void openOrderForTruck()
    {
        QFETCH(int, column);
        QFETCH(int, week);
        QFETCH(QString, date);
        DateHelper::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC); });
        server->script("GET", "trucks-planning/order-for-truck", {answer(200, QJsonArray{QJsonObject{{"id", 77}}})});
        auto planning = board();
        planning->trucksModel()->setCurrentWeekNumber(week);
        QSignalSpy opened(planning.get(), &OrderPlanning::openOrder);
        // A truck id of 0 on a valid day column sends nothing: the journal below holds one
        // request, the one for truck 5.
        planning->openOrderForTruck(0, 4);
        planning->openOrderForTruck(5, column);
        if (date.isEmpty()) {
            QVERIFY(server->journal("order-for-truck").isEmpty());
            return;
        }
        QVERIFY(opened.wait(10000));
        QCOMPARE(opened.first().first().toUInt(), 77u);
        const QJsonArray calls = server->journal("order-for-truck", "GET");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(StandInServer::queryOf(calls.first()), (Items{{"truckId", "5"}, {"date", date}}));
    }

    void orderForTruckWithoutId()
    {
        server->script("GET", "trucks-planning/order-for-truck", {answer(200, QJsonArray{QJsonObject{{"name", "x"}}})});
        auto planning = board();
        QSignalSpy opened(planning.get(), &OrderPlanning::openOrder);
        planning->openOrderForTruck(5, 5);
        // Seeing the request in the journal proves only that it arrived. The 300 ms after it give
        // the reply time to reach the board, which must stay silent since the row has no id to
        // open.
        QTRY_COMPARE(server->journal("order-for-truck").size(), 1);
        QVERIFY(!opened.wait(300));
    }

    void searchForOtherStatuses_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("search");
        // Filters come in as JSON texts. A single one is sent as it is; from two on they are
        // wrapped in one $and list, keeping their order.
        const QString one = R"({"id":{"$eq":"1"}})";
        const QString two = R"({"status":{"$gt":"0"}})";
        QTest::newRow("one filter") << QStringList{one} << one;
        QTest::newRow("two filters") << QStringList{one, two} << QString(R"({"$and":[%1,%2]})").arg(one, two);
    }

    void searchForOtherStatuses()
    {
        QFETCH(QStringList, filters);
        QFETCH(QString, search);
        server->script("GET", "orders/list/search", {answer(200, QJsonArray{QJsonObject{{"status", "InProgress"}}})});
        auto planning = board();
        QSignalSpy found(planning.get(), &OrderPlanning::foundInStatus);
        // An empty list of filters sends nothing, as the one entry in the journal proves.
        planning->searchForOtherStatuses({});
        planning->searchForOtherStatuses(filters);
        QVERIFY(found.wait(10000));
        // The status text of the first found order becomes the number of its tab, and InProgress
        // is 2, the same numbering that setOrdersStatus() takes.
        QCOMPARE(found.first().first().toUInt(), 2u);
        const QJsonArray calls = server->journal("orders/list/search", "GET");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(queryValue(calls.first(), "fields"), "status");
        QCOMPARE(queryValue(calls.first(), "sort"), "status||ASC");
        // Compared as parsed documents, so spaces and the order of keys within the text do not
        // matter.
        QCOMPARE(QJsonDocument::fromJson(queryValue(calls.first(), "search").toUtf8()),
                 QJsonDocument::fromJson(search.toUtf8()));
    }

    // --- the truck side ---

    void truckRowChange()
    {
        // The company id comes once as a number and twice as a text; the board has to treat both
        // alike. "Smoke" is a provider it does not know: it is kept in the list as -1, so company
        // 4 has two entries.
        server->script("GET", "trucks-planning/load-board-posting-providers",
                       {answer(200, QJsonArray{QJsonObject{{"provider", "DAT"}, {"companyId", 3}},
                                               QJsonObject{{"provider", "Smoke"}, {"companyId", "4"}},
                                               QJsonObject{{"provider", "TruckStop"}, {"companyId", "4"}}})});
        // The provider is in lower case here and in upper case above, so the match must ignore
        // case. The postings are stored in the truck's row as a JSON text, not as a nested array;
        // a truck without any has an empty text.
        const QJsonArray postings{QJsonObject{{"provider", "dat"}, {"postingId", "P-9"}}};
        const auto truck = [&](int id, int company, bool posted) {
            return QJsonObject{{"id", id}, {"driverId", 40 + id}, {"companyId", company},
                               {"postingData", posted ? QString(QJsonDocument(postings).toJson()) : QString()}};
        };
        server->script("GET", kTrucksList, {answer(200, listBody({truck(1, 3, true), truck(2, 4, false)}))});
        auto planning = board();
        // The providers must have arrived before a truck is selected, because the posting flags
        // depend on which of them the truck's company has.
        QTRY_VERIFY(!planning->companyProviders("4").isEmpty());
        QCOMPARE(planning->companyProviders("4").size(), 2);
        QVERIFY(planning->companyProviders("4").contains(-1));
        QVERIFY(load(planning->trucksModel()));
        QAbstractItemModelTester tester(planning->trucksModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy dat(planning.get(), &OrderPlanning::postToDATEnabledChanged);
        QSignalSpy posting(planning.get(), &OrderPlanning::postingIdDATChanged);
        server->clearJournal();
        planning->setTruckSelectedRow(0);
        QVERIFY(planning->postToDATEnabled());
        QCOMPARE(planning->postingIdDAT(), "P-9");
        planning->setTruckSelectedRow(0); // the same row again: nothing
        QCOMPARE(dat.count(), 1);
        QCOMPARE(posting.count(), 1);
        // Company 4 has no DAT entry and truck 2 has no posting. The flag goes off and the posting
        // id is emptied; keeping "P-9" would tie the second truck to the first one's posting.
        planning->setTruckSelectedRow(1);
        QVERIFY(!planning->postToDATEnabled());
        QCOMPARE(planning->postingIdDAT(), "");
        // Three calls to setTruckSelectedRow() but two requests: selecting the same row again asks
        // for nothing.
        QTRY_COMPARE(server->journal("eld-providers/hos-status", "GET").size(), 2);
        QCOMPARE(queryValue(server->journal("eld-providers/hos-status").last(), "truckId"), "2");
    }

    void truckSideHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }

    void truckSideHidden()
    {
        QFETCH(bool, hidden);
        ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderPlanningTruckLocateHide, hidden ? 1 : 0);
        // Stands in place of the real timers before the board is built, so the minute between two
        // refreshes is recorded instead of waited for, and the test decides when it is over.
        FakeHttpScheduler scheduler(false);
        server->script("GET", kOrdersList, {answer(500, QJsonObject{{"message", "down"}}), answer(200, listBody({}))});
        server->script("GET", kTrucksList, {answer(500, QJsonObject{{"message", "down"}})}, true);
        auto planning = board();
        QCOMPARE(planning->truckTableVisible(), !hidden);
        QVERIFY(load(planning->ordersModel())); // a failed load starts the minute too
        QVERIFY(load(planning->trucksModel()));
        // One wait of 60000 ms per table on show. With the truck side hidden the load above was
        // asked for by the test itself, and it must not start a timer for a table nobody sees.
        QCOMPARE(scheduler.pendingDelaysFor(planning.get()),
                 hidden ? QList<qint64>{60000} : (QList<qint64>{60000, 60000}));
        QSignalSpy ordersLoaded(planning->ordersModel(), &HttpTableModel::rowsLoaded);
        QCOMPARE(scheduler.fireFor(planning.get()), 60000);
        QVERIFY(ordersLoaded.wait(10000));
        QCOMPARE(server->journal(kOrdersList, "GET").size(), 2);
        // The fired timer is used up, but the reload it caused starts the next one, so the number
        // is back where it was. This is what keeps the refresh going.
        QCOMPARE(scheduler.pendingDelaysFor(planning.get()).size(), hidden ? 1 : 2);
        QCOMPARE(server->journal("trucks-planning/driver-groups").isEmpty(), hidden);
        QCOMPARE(server->journal("load-board-posting-providers").isEmpty(), hidden);
        QSignalSpy map(planning.get(), &OrderPlanning::truckMapVisibleChanged);
        // Each of the three values differs from the one before and gives one signal when the truck
        // side is on show. The last is 0, which also leaves the setting switched off for later
        // tests, as init() does not touch it.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::EldEnabled, 1);
        ConfigurationManager::instance().setServerValue(ConfigurationManager::EldEnabled, 2);
        ConfigurationManager::instance().setServerValue(ConfigurationManager::EldEnabled, 0);
        QCOMPARE(map.count(), hidden ? 0 : 3);
        QVERIFY(!planning->truckMapVisible());
        if (!hidden) {
            QSignalSpy trucksLoaded(planning->trucksModel(), &HttpTableModel::rowsLoaded);
            // The truck timer was started before the renewed one for the orders, so it is the next
            // to fire.
            QCOMPARE(scheduler.fireFor(planning.get()), 60000);
            QVERIFY(trucksLoaded.wait(10000));
            QCOMPARE(server->journal(kTrucksList, "GET").size(), 2);
        }
        // Destroying the board has to cancel its pending refreshes; -1 says there is nothing left
        // to fire. A timer that outlived it would call into a deleted object.
        planning.reset();
        QCOMPARE(scheduler.fireFor(nullptr), -1);
    }

    void filterLists()
    {
        auto planning = board();
        MultiComboBoxModel *groups = planning->driverGroupsModel();
        // The list is filled by a request made when the board was built. More than one row is
        // needed because two are checked below.
        QTRY_VERIFY(groups->rowCount() > 1);
        QAbstractItemModelTester tester(groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QJsonArray served = adminRows("trucks-planning/driver-groups");
        QCOMPARE(groups->rowCount(), served.size());
        QCOMPARE(groups->index(0, 0).data(MultiComboBoxModel::NameRole), served.first()["name"].toVariant());
        QCOMPARE(planning->driverGroupsFilter(), "");
        groups->setData(groups->index(0, 0), true, MultiComboBoxModel::CheckedRole);
        groups->setData(groups->index(1, 0), true, MultiComboBoxModel::CheckedRole);
        // The filter is the ids of the checked groups, joined by commas without spaces, ready for
        // use in a query. With nothing checked it is empty.
        QCOMPARE(planning->driverGroupsFilter(), QString("%1,%2").arg(served.at(0)["id"].toInteger())
                                                     .arg(served.at(1)["id"].toInteger()));
        TruckStatusModel *statuses = planning->truckStatusesModel();
        QCOMPARE(statuses->rowCount(), 3);
        const QStringList names{"Assigned", "In Progress", "Delivered"};
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = statuses->index(row, 0);
            QCOMPARE(index.data(MultiComboBoxModel::NameRole).toString(), names.at(row));
            // The values are the status numbers 1 to 3 used by the order tabs. Unassigned, 0, is
            // left out of this list, since a truck's status here comes from an order assigned to
            // it.
            QCOMPARE(index.data(MultiComboBoxModel::ValueRole).toInt(), row + 1);
            QCOMPARE(index.data(MultiComboBoxModel::ToolTipRole).toString(),
                     QString("Truck is assigned to the Order with %1 status on the current day").arg(names.at(row)));
            QVERIFY(!index.data(MultiComboBoxModel::CheckedRole).toBool());
        }
        QCOMPARE(statuses->displayText(), "");
        // Delivered is checked before Assigned, yet the filter reads "1,3": the values follow the
        // order of the list, not the order of the clicks.
        statuses->setData(statuses->index(2, 0), true, MultiComboBoxModel::CheckedRole);
        statuses->setData(statuses->index(0, 0), true, MultiComboBoxModel::CheckedRole);
        QCOMPARE(planning->truckStatusesFilter(), "1,3");
    }

    void weeks_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("texts");
        // The list starts with the coming week, followed by the current one and three before it. A
        // week is written from its Monday to the next Monday, so Saturday the 19th falls into "14
        // Dec. - 21 Dec. 2026", the second row.
        QTest::newRow("Saturday") << QDate(2026, 12, 19)
                                  << QStringList{"21 Dec. - 28 Dec. 2026", "14 Dec. - 21 Dec. 2026",
                                                 "07 Dec. - 14 Dec. 2026", "30 Nov. - 07 Dec. 2026",
                                                 "23 Nov. - 30 Nov. 2026"};
        // The year shown is that of the end date: the week from 28 December 2026 reads 2027.
        // Sunday 3 January, the case below, is still in that same week, so both cases give the
        // same five texts.
        QTest::newRow("Monday at the year's turn")
            << QDate(2026, 12, 28)
            << QStringList{"04 Jan. - 11 Jan. 2027", "28 Dec. - 04 Jan. 2027", "21 Dec. - 28 Dec. 2026",
                           "14 Dec. - 21 Dec. 2026", "07 Dec. - 14 Dec. 2026"};
        QTest::newRow("Sunday") << QDate(2027, 1, 3)
                                << QStringList{"04 Jan. - 11 Jan. 2027", "28 Dec. - 04 Jan. 2027",
                                               "21 Dec. - 28 Dec. 2026", "14 Dec. - 21 Dec. 2026",
                                               "07 Dec. - 14 Dec. 2026"};
    }

    void weeks()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, texts);
        // The board is built under a German locale while the expected month names are English, so
        // the texts must not follow the default locale. The default is process-wide and is put
        // back right after the board exists, before a failing check could return and leave it
        // changed.
        QLocale::setDefault(QLocale(QLocale::German));
        DateHelper::setClock([today] { return QDateTime(today, QTime(18, 0), Qt::UTC); });
        auto planning = board();
        QLocale::setDefault(QLocale::c());
        WeekModel *weeks = planning->weekModel();
        QAbstractItemModelTester tester(weeks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(weeks->rowCount(), 5);
        const QList<int> offsets{1, 0, -1, -2, -3};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(weeks->index(row, 0).data(ComboBoxListModel::TextRole).toString(), texts.at(row));
            QCOMPARE(weeks->index(row, 0).data(ComboBoxListModel::ValueRole), QVariant(offsets.at(row)));
        }
        QSignalSpy reset(weeks, &QAbstractItemModel::modelReset);
        // Filling again for the same day must replace the five rows within a single model reset.
        weeks->fillWeeks(today);
        QCOMPARE(reset.count(), 1);
    }

    // --- the stand-in's routes ---

    void standInLookups()
    {
        const QJsonArray providers = adminRows("trucks-planning/load-board-posting-providers");
        QStringList keys;
        for (const QJsonValue &row : providers) {
            keys.append(row["provider"].toString());
            QVERIFY(row["companyId"].isString());
        }
        QVERIFY(keys.contains("DAT"));
        QVERIFY(keys.contains("TruckStop"));
        const QJsonArray groups = adminRows("trucks-planning/driver-groups");
        QVERIFY(!groups.isEmpty());
        QVERIFY(groups.first()["id"].isDouble());
        // A truck id that is not a number is a bad request, while a well-formed id that matches
        // nothing, as in the next check, is a normal answer with an empty list.
        QCOMPARE(server->call("GET", "trucks-planning/order-for-truck?truckId=abc&date=2026-12-19", {},
                              administratorHeaders(*server)).status, 400);
        QCOMPARE(adminRows("trucks-planning/order-for-truck?truckId=999999&date=2026-12-19").size(), 0);
    }

    void standInRights_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<int>("status");
        // Enough to open the board and read its lists, not to change an order. Used for the
        // refusals of connect and disconnect and, on the same list route, for the case that must
        // pass.
        const QStringList viewOnly{"orders_view", "order_planning_view"};
        QTest::newRow("connect without its right") << "POST" << "orders/connect?ids=1" << viewOnly << 403;
        QTest::newRow("disconnect without its right") << "POST" << "orders/disconnect?ids=1" << viewOnly << 403;
        QTest::newRow("groups without the board") << "GET" << "trucks-planning/driver-groups"
                                                  << QStringList{"orders_view"} << 403;
        QTest::newRow("groups with the board") << "GET" << "trucks-planning/driver-groups" << viewOnly << 200;
        QTest::newRow("order for a truck without the board")
            << "GET" << "trucks-planning/order-for-truck?truckId=1&date=2026-12-19" << QStringList{"orders_view"} << 403;
    }

    void standInRights()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, rights);
        const auto headers = server->sessionHolding("planner@northwind.example", rights);
        QFETCH(int, status);
        QCOMPARE(server->call(method.toLatin1(), path, R"({"carrierId":1})", headers).status, status);
    }

    void standInBatchRules()
    {
        const auto headers = administratorHeaders(*server);
        QStringList many;
        // One id over the limit of 100, the same boundary the board keeps on its own side in
        // connectRequests. Too many ids answer 422, none at all answers 400.
        for (int i = 1; i <= 101; ++i)
            many.append("ids=" + QString::number(i));
        QCOMPARE(server->call("POST", "orders/connect?" + many.join('&'), R"({"carrierId":1})", headers).status, 422);
        QCOMPARE(server->call("POST", "orders/connect", R"({"carrierId":1})", headers).status, 400);
    }

    // Connecting a truck that runs another order on those days answers a warning,
    // and the connect goes through. Connected with another order, whichever of them
    // is selected first, the reply's first row (whose warning the board shows)
    // names that order.
    void standInOverlapWarning_data()
    {
        QTest::addColumn<int>("withOther"); // 0: alone; 1: the other first; 2: the other last
        QTest::newRow("alone") << 0;
        QTest::newRow("a free order selected first") << 1;
        QTest::newRow("a free order selected last") << 2;
    }

    void standInOverlapWarning()
    {
        QFETCH(int, withOther);
        // Back to the demo data, because the search below needs orders in a known state and
        // earlier tests may have connected some. The headers are made after it.
        server->reset();
        const auto headers = administratorHeaders(*server);
        const QJsonArray orders =
            server->call("GET", "orders/list?fields=status,truckId,shipperDateFrom,consigneeDateTo,hold,type&limit=500&page=1",
                         {}, headers).object().value("items").toArray();
        // Cuts a timestamp to its first ten characters, the yyyy-MM-dd part. Such texts sort like
        // the dates they stand for, so the comparisons below need no parsing.
        const auto day = [](const QJsonValue &row, const char *key) { return row[key].toString().left(10); };
        // Both ends count: orders on the 10th to 12th and the 12th to 14th share a day and
        // overlap. Two spans are apart only if one starts after the other has ended.
        const auto overlaps = [&](const QJsonValue &a, const QJsonValue &b) {
            return day(b, "shipperDateFrom") <= day(a, "consigneeDateTo")
                   && day(b, "consigneeDateTo") >= day(a, "shipperDateFrom");
        };
        const auto connectable = [&](const QJsonValue &a) {
            return a["status"] == "Unassigned" && !a["hold"].toBool() && !day(a, "shipperDateFrom").isEmpty();
        };
        // Zero stands for "not found" in these ids, which the loops and the checks after them rely
        // on.
        qint64 free = 0;
        qint64 truck = 0;
        qint64 busy = 0;
        QJsonValue freeRow;
        // Takes the first unassigned order that shares a day with a running one, and that one's
        // truck. Connecting the two must then warn of the running order.
        for (const QJsonValue &a : orders) {
            if (!connectable(a))
                continue;
            for (const QJsonValue &b : orders) {
                if ((b["status"] == "Assigned" || b["status"] == "InProgress") && b["truckId"].toInteger() > 0
                    && overlaps(a, b)) {
                    free = a["id"].toInteger();
                    freeRow = a;
                    truck = b["truckId"].toInteger();
                    busy = b["id"].toInteger();
                    break;
                }
            }
            if (free)
                break;
        }
        QVERIFY2(free > 0, "the demo data has an unassigned order on a busy truck's days");
        // Another order for the truck, on days it runs nothing.
        qint64 other = 0;
        for (const QJsonValue &c : orders) {
            // The second order must not overlap the first, or connecting both to one truck would
            // bring a clash of its own and blur which order the warning is about. With withOther
            // at 0 the loop skips each order and finds none.
            if (withOther == 0 || !connectable(c) || c["id"].toInteger() == free || overlaps(c, freeRow))
                continue;
            // Checked against the truck's whole list of running orders, not just the busy one
            // found above, so the second order is free of any warning of its own.
            bool idle = true;
            for (const QJsonValue &b : orders) {
                if (b["truckId"].toInteger() == truck && (b["status"] == "Assigned" || b["status"] == "InProgress")
                    && overlaps(c, b))
                    idle = false;
            }
            if (idle) {
                other = c["id"].toInteger();
                break;
            }
        }
        QList<qint64> ids{free};
        if (withOther != 0) {
            QVERIFY2(other > 0, "the demo data has a second unassigned order on other days");
            // Position 0 puts the other order in front, position 1 behind. The expected first row
            // of the reply is the same in both cases.
            ids.insert(withOther == 1 ? 0 : 1, other);
        }
        QStringList query;
        for (const qint64 id : ids)
            query.append(QString("ids=%1").arg(id));
        const auto reply = server->call("POST", "orders/connect?" + query.join('&'),
                                        QJsonDocument(QJsonObject{{"truckId", truck}}).toJson(), headers);
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json().array();
        // One reply row per order sent, each of them on the truck: the overlap warns but holds
        // nothing back.
        QCOMPARE(rows.size(), ids.size());
        for (const QJsonValue &row : rows)
            QCOMPARE(row["truckId"].toInteger(), truck);
        QVERIFY2(rows.first()["warning"].toString().contains(QString("#%1").arg(busy)),
                 qPrintable(rows.first()["warning"].toString()));
        server->reset();
    }

    void standInPlanningDays_data()
    {
        // The truck's own order (its span) and the cell asked for; then another order
        // connected to the same truck, and whether that warns of the first.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("nearby");   // found near its delivery on the cell's day
        QTest::addColumn<QString>("otherFrom");
        QTest::addColumn<QString>("otherTo");
        QTest::addColumn<bool>("warns");
        // The offset of -06:00 is Chicago's winter time. Times from 18:00 on are already the next
        // day in UTC, which is why several rows use 20:00 next to 17:00.
        const QString monday = QStringLiteral("2027-02-01T08:00:00-06:00");
        QTest::newRow("delivered 17:00, the day after")
            << monday << "2027-02-02T17:00:00-06:00" << "2027-02-03" << false << true
            << "2027-02-03T08:00:00-06:00" << "2027-02-03T18:00:00-06:00" << false;
        // 20:00 on 2 February in Chicago is 02:00 UTC on the 3rd. Cutting days in UTC would make
        // the order reach into the 3rd, open it there and warn; by Chicago days it ends on the
        // 2nd.
        QTest::newRow("delivered 20:00, the day after")
            << monday << "2027-02-02T20:00:00-06:00" << "2027-02-03" << false << true
            << "2027-02-03T08:00:00-06:00" << "2027-02-03T18:00:00-06:00" << false;
        // The other order starts at 21:00, an hour after this one is delivered, and still brings a
        // warning: orders are held against each other by day, not by hour.
        QTest::newRow("delivered 20:00, its own day")
            << monday << "2027-02-02T20:00:00-06:00" << "2027-02-02" << true << true
            << "2027-02-02T21:00:00-06:00" << "2027-02-03T10:00:00-06:00" << true;
        QTest::newRow("picked up 17:00")
            << "2027-02-09T17:00:00-06:00" << "2027-02-10T15:00:00-06:00" << "2027-02-09" << true << false
            << "2027-02-08T08:00:00-06:00" << "2027-02-09T10:00:00-06:00" << true;
        // Picked up at 02:00 UTC on the 10th, but the cell of the 9th has to open it. It is not
        // found near its delivery that day, because it is delivered on the 10th.
        QTest::newRow("picked up 20:00")
            << "2027-02-09T20:00:00-06:00" << "2027-02-10T15:00:00-06:00" << "2027-02-09" << true << false
            << "2027-02-08T08:00:00-06:00" << "2027-02-09T10:00:00-06:00" << true;
        QTest::newRow("picked up 20:00, its delivery day")
            << "2027-02-09T20:00:00-06:00" << "2027-02-10T15:00:00-06:00" << "2027-02-10" << true << true
            << "2027-02-11T08:00:00-06:00" << "2027-02-11T12:00:00-06:00" << false;
    }

    // The board's days are the company's: a day cell opens the order whose span
    // meets that Chicago day, the truck runs it on that day, and a connect warns of
    // the orders on its Chicago days.
    void standInPlanningDays()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, cell);
        QFETCH(bool, opens);
        QFETCH(bool, nearby);
        QFETCH(QString, otherFrom);
        QFETCH(QString, otherTo);
        QFETCH(bool, warns);
        const auto headers = administratorHeaders(*server);
        // Returns the new id, or 0 if the reply has none. A refusal is printed with its body,
        // since the check in the caller would otherwise show no more than a missing id.
        const auto made = [&](const QString &collection, const QJsonObject &body) {
            const auto reply = server->callJson("POST", collection, body, headers);
            if (reply.status != 200)
                qWarning() << collection << reply.status << reply.body;
            return reply.object().value("id").toInteger();
        };
        const qint64 truck = made("trucks", {{"unitNumber", QStringLiteral("DAY-%1").arg(QTest::currentDataTag())}, {"active", true}});
        QVERIFY(truck > 0);
        const qint64 own = made("orders", {{"status", "Assigned"}, {"truckId", truck}, {"shipperDateFrom", from}, {"consigneeDateTo", to}, {"deliveryZip", "00213"}});
        const qint64 other = made("orders", {{"status", "Unassigned"}, {"shipperDateFrom", otherFrom}, {"consigneeDateTo", otherTo}});
        QVERIFY(own > 0 && other > 0);
        const QJsonArray found = adminRows(QStringLiteral("trucks-planning/order-for-truck?truckId=%1&date=%2").arg(truck).arg(cell));
        QCOMPARE(found.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(found.first()["id"].toInteger(), own);
        {
            // On that day the truck counts as running its assigned order, or not.
            server->freezeClock(true);
            // The distance in seconds from now to noon in Chicago on the cell's day. Noon there is
            // 18:00 UTC in February, the same date in both, so a small delay cannot carry the
            // clock into another day.
            const qint64 shift = QDateTime::currentDateTimeUtc().secsTo(
                QDateTime(QDate::fromString(cell, Qt::ISODate), QTime(12, 0), QTimeZone(QByteArrayLiteral("America/Chicago"))));
            server->advanceClock(shift);
            // QCOMPARE returns from the function when it fails. The guard still winds the clock
            // back by the same amount and lets it run, so a failure here does not spoil the next
            // case.
            const auto back = qScopeGuard([&] {
                server->advanceClock(-shift);
                server->freezeClock(false);
            });
            const QJsonArray assigned = server->call("GET", "trucks-planning/list?truckStatuses=1&fields=unitNumber&limit=0", {},
                                                     administratorHeaders(*server)).object().value("items").toArray();
            QCOMPARE(std::any_of(assigned.begin(), assigned.end(), [&](const QJsonValue &row) { return row["id"].toInteger() == truck; }),
                     opens);
            // Searched near its delivery on that day: there once the order is delivered by the day's end.
            const QJsonArray near = server->call("GET", QStringLiteral("trucks-planning/list?nearbyZip=00213&nearbyRadius=0&nearbyDate=%1"
                                                                       "&fields=unitNumber&limit=0").arg(cell),
                                                 {}, administratorHeaders(*server)).object().value("items").toArray();
            QCOMPARE(std::any_of(near.begin(), near.end(), [&](const QJsonValue &row) { return row["id"].toInteger() == truck; }),
                     nearby);
        }
        // Sent after the guard has put the clock back, so the warning has to come from the dates
        // of the two orders and not from what day it is.
        const auto reply = server->call("POST", QStringLiteral("orders/connect?ids=%1").arg(other),
                                        QJsonDocument(QJsonObject{{"truckId", truck}}).toJson(), headers);
        QCOMPARE(reply.status, 200);
        const QString warning = reply.json().array().first()["warning"].toString();
        // Compared with the expectation rather than just looked for, so a warning that should not
        // be there fails as well. It must name the truck's own order by its id.
        QVERIFY2(warning.contains(QStringLiteral("#%1").arg(own)) == warns, qPrintable(warning));
    }

    // A dispatcher's road on the demo data: two unassigned orders and a truck, then a
    // carrier connected and taken off again.
    void connectOnDemoData()
    {
        server->reset();
        // Signed in anew because the session made by init() dates from before the reset.
        QVERIFY(session->signIn(*server));
        auto planning = board();
        OrdersPlanningListModel *orders = planning->ordersModel();
        QAbstractItemModelTester tester(orders, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(load(orders));
        QList<int> unassigned;
        for (int row = 0; row < orders->rowCount() && unassigned.size() < 3; ++row) {
            const QString id = orders->rowId(row, true);
            const QJsonObject order = adminGet("orders/" + id);
            // The detail answer may hold the status at the top or in its first item; the second is
            // passed as the fallback for when the first is missing. The same reading is used for
            // the stored orders further down.
            const QString status = order.value("status").toString(order.value("items")[0]["status"].toString());
            if (status == "Unassigned" && orders->orderType(row) == 1 && !orders->hold(row))
                unassigned.append(row);
        }
        QCOMPARE(unassigned.size(), 3);
        QVERIFY(load(planning->trucksModel()));
        QVERIFY(planning->trucksModel()->rowCount() > 0);
        const QString first = orders->rowId(unassigned.at(0), true);
        const QString second = orders->rowId(unassigned.at(1), true);
        const QString third = orders->rowId(unassigned.at(2), true);
        planning->setOrdersStatus(0);
        planning->setTruckSelectedRow(0);
        // The first two orders go to the truck. The third is kept for the carrier, so the two
        // halves of the test do not touch each other's orders.
        planning->setOrderSelectedRows(unassigned.mid(0, 2));
        QVERIFY(planning->connectTruckEnabled());
        QSignalSpy errors(planning.get(), &OrderPlanning::error);
        // This spy serves the three changes that follow. wait() looks for a new signal each time,
        // so the earlier loads do not count for a later step.
        QSignalSpy reloaded(orders, &HttpTableModel::rowsLoaded);
        planning->connectTruck(false);
        QVERIFY(reloaded.wait(10000));
        QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        const uint truck = planning->trucksModel()->truckId(0);
        const QJsonObject body = StandInServer::bodyOf(server->journal("orders/connect", "POST").last());
        QCOMPARE(body, (QJsonObject{{"truckId", int(truck)}, {"dispatched", false}}));
        // The rows can move when the table is loaded again, so positions noted before a connect
        // are no longer good. Orders are found by id each time, and -1 is returned if one is not
        // in the list.
        const auto rowOf = [orders](const QString &id) {
            for (int row = 0; row < orders->rowCount(); ++row) {
                if (orders->rowId(row, true) == id)
                    return row;
            }
            return -1;
        };
        for (const QString &id : {first, second}) {
            QCOMPARE(orders->truckId(rowOf(id)), truck);
            const QJsonObject stored = adminGet("orders/" + id);
            QCOMPARE(stored.value("status").toString(stored.value("items")[0]["status"].toString()), "Assigned");
        }

        const qint64 carrier = adminGet("carriers/list?fields=name").value("items")[0]["id"].toInteger();
        QVERIFY(carrier > 0);
        planning->setOrderSelectedRows({rowOf(third)});
        planning->connectCarrier(uint(carrier));
        QVERIFY(reloaded.wait(10000));
        QVERIFY(errors.isEmpty());
        QCOMPARE(orders->carrierId(rowOf(third)), uint(carrier));
        // The order now belongs to the assigned tab, and a disconnect is offered there and not on
        // the unassigned one. The selection is set after the status, since the status alone does
        // not bring the flags up to date.
        planning->setOrdersStatus(1);
        planning->setOrderSelectedRows({rowOf(third)});
        QVERIFY(planning->disconnectCarrierEnabled());
        planning->disconnectCarrier();
        QVERIFY(reloaded.wait(10000));
        QVERIFY(errors.isEmpty());
        QCOMPARE(orders->carrierId(rowOf(third)), 0u);

        // A wrong status refuses the whole batch: the first order stays as it was.
        const auto headers = administratorHeaders(*server);
        // The first order is still on its truck, the third has just lost its carrier and has
        // nothing to take off. That one unfit order is enough for a 409, and the next check makes
        // sure the truck of the first was not removed on the way.
        QCOMPARE(server->call("POST", QString("orders/disconnect?ids=%1&ids=%2").arg(first, third), "{}", headers).status,
                 409);
        QCOMPARE(adminGet("orders/" + first).value("truckId").toInteger(adminGet("orders/" + first)
                                                                              .value("items")[0]["truckId"].toInteger()),
                 qint64(truck));
        server->reset();
    }
};

// Runs on an event loop without a display: the models, the network and the spies need the loop,
// but no window is opened here.
QTEST_GUILESS_MAIN(OrderPlanningTest)
#include "tst_orderplanning.moc"
