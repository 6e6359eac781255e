// The stop roll-back list of an order against the stand-in over 127.0.0.1: what a
// prepare-rollback reply becomes (info texts, checkable and pre-ticked rows, bad
// input), the tick cascade, and the save chain sent one stop at a time.
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/dispatch/orderrollbacklistmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Roles = OrderRollBackListModel::OrderRollBackListRoles;

namespace {

// Builds one row of a prepare-rollback reply. The defaults describe a dispatched pickup at a place
// named after the id, so a test names just the fields it cares about: stopRow(2, {{"status",
// "CheckedIn"}}) keeps type Pickup and the name Dock 2.
QJsonObject stopRow(int id, const QJsonObject &fields = {})
{
    QJsonObject object{{"id", id}, {"type", "Pickup"}, {"status", "Dispatched"},
                       {"location", QJsonObject{{"name", QStringLiteral("Dock %1").arg(id)}}}};
    // insert() replaces the whole value under a key and does not merge objects. A location given
    // in fields therefore drops the default name, and a null location stays in the row as an
    // explicit null.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Collects one role over the rows so that a test can compare the whole list at once. toBool()
// turns an invalid variant into false, so a role the model does not answer looks the same here as
// one that answers false.
QList<bool> column(const QAbstractItemModel &model, int role)
{
    QList<bool> values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.data(model.index(i, 0), role).toBool());
    return values;
}

} // namespace

class TestRollBackList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void info_data();
    void info();
    void rows_data();
    void rows();
    void failedLoad();
    void loadedBeforeReset();
    void cascade_data();
    void cascade();
    void save_data();
    void save();
    void demoOrderRolledBack();

private:
    // Scripts one reply for the order, loads it and returns the text that came with the loaded
    // signal. Callers compare it with an empty QString, which stands for success. A timeout
    // returns a visible marker instead, so it cannot pass for a load without an error.
    QString load(OrderRollBackListModel &model, uint order, const QJsonArray &rows)
    {
        server->script("GET", QStringLiteral("orders/%1/stops/prepare-rollback").arg(order), {answer(200, rows)});
        // The spy has to exist before load() is called, or a signal sent early would be missed.
        QSignalSpy loaded(&model, &OrderRollBackListModel::loaded);
        model.load(order);
        if (!loaded.wait(10000))
            return QStringLiteral("<no loaded>");
        return loaded.constLast().constFirst().toString();
    }

    // Members are destroyed in reverse order, so a session still open goes first, then the server,
    // then the home directory. Keep this order when adding members that depend on one another.
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
};

// The home is set up before the server and the client preparation, and prepareClientFor() needs a
// server that is already running. If the server did not start, QVERIFY2 ends the function here and
// reports the server's own error text.
void TestRollBackList::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    qRegisterMetaType<HttpResult>();
}

// Clearing the journal keeps requests of an earlier row out of the counts made by the tests. The
// date format is fixed here because the expected info texts spell dates out, such as 3/5/2027
// 8:00.
void TestRollBackList::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("M/d/yyyy h:mm"));
}

// Ends the session while the server still exists, before the next init() clears the scripts and
// signs in again.
void TestRollBackList::cleanup()
{
    session.reset();
}

// The expected dates are six hours behind the UTC values in the rows: 14:00Z reads 8:00 and 15:30Z
// reads 9:30. A change to the time zone the client works in would break these rows without any
// change in the model.
void TestRollBackList::info_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("info");
    const QJsonObject place{{"name", "Acme"}, {"address", "5 Main St"}, {"city", "Dallas"}, {"state", "TX"},
                            {"zip", "75201"}};
    QTest::newRow("address only") << QJsonObject{{"location", place}} << "Pickup: Acme" << "5 Main St, Dallas, TX 75201";
    QTest::newRow("dates") << QJsonObject{{"type", "Delivery"}, {"location", QJsonObject{{"name", "Acme"}}},
                                          {"realDateFrom", "2027-03-05T14:00:00Z"}, {"realDateTo", "2027-03-05T15:30:00Z"}}
                           << "Delivery: Acme" << "From: 3/5/2027 8:00  To: 3/5/2027 9:30";
    // A single date gives no date line at all, not a line with one half empty. The missing
    // location field leaves the default Dock 1 in the name.
    QTest::newRow("one date only") << QJsonObject{{"realDateFrom", "2027-03-05T08:00:00"}} << "Pickup: Dock 1" << "";
    // The LTL id is a number here and text in the "all" row, and both must give the same line.
    QTest::newRow("ltl") << QJsonObject{{"type", "LTLDelivery"}, {"ltlOrderId", 812}} << "LTL Delivery: Dock 1"
                         << "LTL Order ID: 812";
    // Fixes the order of the parts, address, then dates, then LTL id, joined by \r\n with none at
    // the end. The type is still Pickup, so the LTL line depends on the id being there and not on
    // the type.
    QTest::newRow("all") << QJsonObject{{"location", place}, {"realDateFrom", "2027-03-05T14:00:00Z"},
                                        {"realDateTo", "2027-03-05T15:30:00Z"}, {"ltlOrderId", "812"}}
                         << "Pickup: Acme"
                         << "5 Main St, Dallas, TX 75201\r\nFrom: 3/5/2027 8:00  To: 3/5/2027 9:30\r\nLTL Order ID: 812";
    // An unknown type and a null location both turn into empty text, and the separator between
    // them remains, hence the name ": ".
    QTest::newRow("none, no location, unknown type") << QJsonObject{{"type", "Teleport"}, {"location", QJsonValue::Null}}
                                                     << ": " << "";
}

void TestRollBackList::info()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QString, name);
    QFETCH(QString, info);
    OrderRollBackListModel model;
    QCOMPARE(load(model, 7, {stopRow(1, fields)}), QString());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), Roles::NameRole).toString(), name);
    QCOMPARE(model.data(model.index(0), Roles::InfoRole).toString(), info);
}

// The three lists hold one entry per row of the reply. InProgress is the status that makes a row
// count as not dispatched. A row is checkable when it is dispatched or has a realDateFrom, and the
// first checkable row starts out ticked.
void TestRollBackList::rows_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QList<bool>>("dispatched");
    QTest::addColumn<QList<bool>>("checkable");
    QTest::addColumn<QList<bool>>("checked");
    const QJsonObject waiting{{"status", "InProgress"}};
    const QJsonObject started{{"status", "InProgress"}, {"realDateFrom", "2027-03-05T08:00:00"}};
    QTest::newRow("all dispatched") << QJsonArray{stopRow(1), stopRow(2, {{"status", "CheckedIn"}})}
                                    << QList<bool>{true, true} << QList<bool>{true, true} << QList<bool>{true, false};
    // The tick goes to the first row that can take one and not simply to row 0: with checkable
    // false, true, true it lands on row 1.
    QTest::newRow("first waiting") << QJsonArray{stopRow(1, waiting), stopRow(2), stopRow(3)}
                                   << QList<bool>{false, true, true} << QList<bool>{false, true, true}
                                   << QList<bool>{false, true, false};
    // Both rows are InProgress, but the first has a start date. That makes it checkable, and so
    // pre-ticked, although its dispatched flag stays false.
    QTest::newRow("started without dispatch") << QJsonArray{stopRow(1, started), stopRow(2, waiting)}
                                              << QList<bool>{false, false} << QList<bool>{true, false}
                                              << QList<bool>{true, false};
    // A status the model does not know, or one that is a number instead of text, counts as
    // dispatched and does not block the row.
    QTest::newRow("unknown and missing status") << QJsonArray{stopRow(1, {{"status", "Teleported"}}), stopRow(2, {{"status", 3}})}
                                                << QList<bool>{true, true} << QList<bool>{true, true}
                                                << QList<bool>{true, false};
    QTest::newRow("nothing checkable") << QJsonArray{stopRow(1, waiting)} << QList<bool>{false} << QList<bool>{false}
                                       << QList<bool>{false};
    QTest::newRow("no rows") << QJsonArray() << QList<bool>() << QList<bool>() << QList<bool>();
}

void TestRollBackList::rows()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QList<bool>, dispatched);
    QFETCH(QList<bool>, checkable);
    QFETCH(QList<bool>, checked);
    OrderRollBackListModel model;
    // The tester watches the model's signals and structure during the load and reports a broken
    // model contract, such as a wrong reset, as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, 7, rows), QString());
    QCOMPARE(column(model, Roles::DispatchedRole), dispatched);
    QCOMPARE(column(model, Roles::CheckableRole), checkable);
    QCOMPARE(column(model, Roles::CheckedRole), checked);
    // The model answers its own roles and leaves the display role empty. The index one past the
    // last row is invalid, and asking for its data must yield an invalid variant.
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    QVERIFY(!model.data(model.index(rows.size()), Roles::NameRole).isValid());
}

// A good load comes first so that the model holds a row. The row count of 0 at the end then shows
// that the failed load emptied the list, which a fresh model could not prove.
void TestRollBackList::failedLoad()
{
    OrderRollBackListModel model;
    QCOMPARE(load(model, 7, {stopRow(1)}), QString());
    server->script("GET", "orders/0/stops/prepare-rollback",
                   {answer(404, QJsonObject{{"error", QJsonObject{{"message", "No such order"}}}})});
    QSignalSpy loaded(&model, &OrderRollBackListModel::loaded);
    QSignalSpy busy(&model, &OrderRollBackListModel::processingChanged);
    // Order 0 is not turned away on the client side: the request goes out, as the journal count
    // below confirms, and the error text comes from the reply.
    model.load(0);
    QVERIFY(model.processing());
    QVERIFY(loaded.wait(10000));
    QVERIFY(!loaded.first().first().toString().isEmpty());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.processing());
    // One change to busy and one back. More would mean that the flag flickered during a single
    // load.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(server->journal("orders/0/stops/prepare-rollback", "GET").size(), 1);
}

// Records the signals in the order they arrive. Whoever handles loaded still sees the old rows and
// a busy model; the reset and the idle state follow.
void TestRollBackList::loadedBeforeReset()
{
    OrderRollBackListModel model;
    QStringList order;
    connect(&model, &OrderRollBackListModel::loaded, this, [&] { order.append("loaded"); });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { order.append("reset"); });
    // The flag is read inside the handler, so it must already hold its new value when
    // processingChanged goes out.
    connect(&model, &OrderRollBackListModel::processingChanged, this,
            [&] { order.append(model.processing() ? "busy" : "idle"); });
    // A second load while the first runs still sends.
    server->script("GET", "orders/7/stops/prepare-rollback", {answer(200, QJsonArray{stopRow(1)})}, true);
    QSignalSpy loaded(&model, &OrderRollBackListModel::loaded);
    model.load(7);
    model.load(7);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
    QCOMPARE(server->journal("orders/7/stops/prepare-rollback", "GET").size(), 2);
    // Only the first four entries are compared. The second load adds no second "busy" in front of
    // "loaded", since the flag was already up. What follows the first "idle" belongs to the second
    // reply and is left open.
    QCOMPARE(order.mid(0, 4), (QStringList{"busy", "loaded", "reset", "idle"}));
}

// Each case starts from the state after loading, with just the first checkable row ticked. Ticking
// a row also ticks the checkable rows above it, and clearing a row clears those below, so the
// ticks stay an unbroken run from the top, apart from rows without a box.
void TestRollBackList::cascade_data()
{
    QTest::addColumn<QList<bool>>("checkable");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<bool>>("checked");
    const QList<bool> all{true, true, true, true};
    QTest::newRow("tick the third") << all << 2 << true << true << QList<bool>{true, true, true, false};
    QTest::newRow("clear the first") << all << 0 << false << true << QList<bool>{false, false, false, false};
    // Row 0 is already ticked by the load, so setting it again changes nothing and setData()
    // returns false.
    QTest::newRow("same value") << all << 0 << true << false << QList<bool>{true, false, false, false};
    // The load ticks row 1. Ticking row 3 then passes over row 2, which has no box and stays false
    // without stopping the cascade.
    QTest::newRow("past a row without a box") << QList<bool>{false, true, false, true} << 3 << true << true
                                              << QList<bool>{false, true, false, true};
    QTest::newRow("row outside") << all << 4 << true << false << QList<bool>{true, false, false, false};
}

void TestRollBackList::cascade()
{
    QFETCH(QList<bool>, checkable);
    QFETCH(int, row);
    QFETCH(bool, value);
    QFETCH(bool, accepted);
    QFETCH(QList<bool>, checked);
    QJsonArray rows;
    // InProgress without a start date is what makes a row uncheckable, so the list of flags can be
    // turned directly into reply rows.
    for (int i = 0; i < checkable.size(); ++i)
        rows.append(stopRow(i + 1, checkable.at(i) ? QJsonObject() : QJsonObject{{"status", "InProgress"}}));
    OrderRollBackListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(load(model, 7, rows), QString());
    QCOMPARE(model.setData(model.index(row), value, Roles::CheckedRole), accepted);
    QCOMPARE(column(model, Roles::CheckedRole), checked);
    QVERIFY(!model.setData(model.index(0), QStringLiteral("other"), Roles::NameRole));

    // Clearing the second of a ticked run clears the rest below it.
    if (checkable == QList<bool>{true, true, true, true}) {
        // Ticking the last row first brings all four to true, whatever the case above left behind.
        // Clearing row 1 then leaves true, false, false, false, which shows the downward cascade
        // on rows that really were ticked.
        model.setData(model.index(3), true, Roles::CheckedRole);
        QVERIFY(model.setData(model.index(1), false, Roles::CheckedRole));
        QCOMPARE(column(model, Roles::CheckedRole), (QList<bool>{true, false, false, false}));
    }
}

// waiting and ticks are row numbers from 0, while sent holds stop ids from 1. count is the number
// of stops rolled back before the chain ended, and failed says whether an error text came with it.
void TestRollBackList::save_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("waiting");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<uint>("count");
    QTest::addColumn<bool>("failed");
    const QJsonObject ok = answer(200, QJsonObject{{"id", 1}});
    const QJsonObject refused = answer(409, QJsonObject{{"error", QJsonObject{{"message", "Not the last stop"}}}});
    QTest::newRow("all ticked") << 3 << QList<int>() << QList<int>{2} << QJsonArray{ok, ok, ok} << QList<int>{1, 2, 3} << 3u << false;
    // No tick is set by the test: the first row is already ticked by the load, so one request goes
    // out.
    QTest::newRow("first only") << 3 << QList<int>() << QList<int>() << QJsonArray{ok} << QList<int>{1} << 1u << false;
    // Rows 0 and 2 are ticked, but row 1 has no box. The chain ends at the first row that is not
    // ticked, so stop 1 alone is sent and the second answer stays unused.
    QTest::newRow("a gap") << 3 << QList<int>{1} << QList<int>{2} << QJsonArray{ok, ok} << QList<int>{1} << 1u << false;
    // Stop 1 succeeds and stop 2 is refused, so count is 1 with an error text. Stop 3 is not sent
    // although an answer waits for it.
    QTest::newRow("failure at the second") << 3 << QList<int>() << QList<int>{2} << QJsonArray{ok, refused, ok} << QList<int>{1, 2} << 1u
                                           << true;
    QTest::newRow("failure at the first") << 3 << QList<int>() << QList<int>{2} << QJsonArray{refused, ok, ok} << QList<int>{1} << 0u
                                          << true;
    QTest::newRow("no rows") << 0 << QList<int>() << QList<int>() << QJsonArray() << QList<int>() << 0u << false;
}

void TestRollBackList::save()
{
    QFETCH(int, rowCount);
    QFETCH(QList<int>, waiting);
    QFETCH(QList<int>, ticks);
    QFETCH(QJsonArray, answers);
    QFETCH(QList<int>, sent);
    QFETCH(uint, count);
    QFETCH(bool, failed);
    QJsonArray rows;
    // The ids are sent as text here, "1" and not 1, and the stop ids in the posted bodies must
    // still read back as the numbers 1, 2, 3.
    for (int i = 1; i <= rowCount; ++i)
        rows.append(stopRow(i, {{"id", QString::number(i)},
                                {"status", waiting.contains(i - 1) ? "InProgress" : "Dispatched"}}));
    OrderRollBackListModel model;
    QCOMPARE(load(model, 9, rows), QString());
    // Setting row 2 is enough to tick rows 0 and 1 as well, through the cascade.
    for (int row : ticks)
        QVERIFY(model.setData(model.index(row), true, Roles::CheckedRole));
    server->script("POST", "orders/9/rollback", answers);
    QSignalSpy saved(&model, &OrderRollBackListModel::saved);
    model.save();
    QVERIFY(model.processing());
    // The first request leaves from the event loop, not from inside save().
    QCOMPARE(server->journal("orders/9/rollback", "POST").size(), 0);
    // wait() counts only signals sent while it runs. With no rows to send, saved must therefore
    // still arrive later from the event loop and not from within save().
    QVERIFY(saved.wait(10000));
    QVERIFY(!model.processing());
    QCOMPARE(saved.first().at(0).toUInt(), count);
    QCOMPARE(!saved.first().at(1).toString().isEmpty(), failed);
    // Each request follows the answer of the one before: a refusal leaves the rest unsent.
    QList<int> posted;
    for (const QJsonValue &entry : server->journal("orders/9/rollback", "POST"))
        posted.append(StandInServer::bodyOf(entry).value("stopId").toInt());
    QCOMPARE(posted, sent);
    // Saving leaves the rows in place, after success and failure alike. A fresh list needs another
    // load().
    QCOMPARE(model.rowCount(), rowCount);
}

// Unscripted: the demo order on the road lists its three sent stops with their info;
// two ticked go back one after the other and the list read again starts lower.
void TestRollBackList::demoOrderRolledBack()
{
    const auto admin = StandInServer::sessionHeaders(server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                    server->demoPassword(),
                                                                    QString::fromLatin1(StandInServer::kFreightTenant)));
    uint order = 0;
    // Finds an order with exactly three rows by asking the server directly, without the model. A
    // reply that is not an array counts as no rows and is passed over. The loop ends at the first
    // match, and the check after it fails if none of the ids 1 to 80 fits.
    for (uint id = 1; id <= 80 && !order; ++id) {
        const QJsonArray rows =
            server->call("GET", QStringLiteral("orders/%1/stops/prepare-rollback").arg(id), {}, admin).json().array();
        if (rows.size() == 3)
            order = id;
    }
    QVERIFY(order);
    OrderRollBackListModel model;
    QSignalSpy loaded(&model, &OrderRollBackListModel::loaded);
    model.load(order);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().first().toString(), QString());
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.data(model.index(0), Roles::NameRole).toString().startsWith("Delivery: "));
    QVERIFY(model.data(model.index(1), Roles::NameRole).toString().startsWith("LTL Delivery: "));
    QVERIFY(model.data(model.index(1), Roles::InfoRole).toString().contains("\r\nLTL Order ID: "));
    QVERIFY(model.data(model.index(1), Roles::InfoRole).toString().contains("From: "));
    // Row 0 is already ticked after the load, so ticking row 1 makes two stops to roll back. The
    // count of 2 and the two POST requests below rest on that.
    QVERIFY(model.setData(model.index(1), true, Roles::CheckedRole));
    QSignalSpy saved(&model, &OrderRollBackListModel::saved);
    model.save();
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toUInt(), 2u);
    QCOMPARE(saved.first().at(1).toString(), QString());
    QCOMPARE(server->journal(QStringLiteral("orders/%1/rollback").arg(order), "POST").size(), 2);
    loaded.clear();
    model.load(order);
    QVERIFY(loaded.wait(10000));
    // The list shrinks from 3 rows to 2, and the row at the top now has the LTL Delivery label
    // that stood second before.
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.data(model.index(0), Roles::NameRole).toString().startsWith("LTL Delivery: "));
    QVERIFY(model.data(model.index(0), Roles::DispatchedRole).toBool());
}

QTEST_MAIN(TestRollBackList)
#include "tst_rollbacklist.moc"
