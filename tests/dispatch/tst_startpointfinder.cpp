// Where a truck starts an order, asked of the stand-in over 127.0.0.1: the query
// (order id first, the date in Qt's text form only when valid), the stand-in reading
// that form, calls while busy, the writable busy flag, replies with a missing or odd
// location and truck ids that cannot name a record.
#include "../network/networkfixture.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using QueryItems = QList<QPair<QString, QString>>;

// The server is shared by all tests and the session is renewed for each one. The finders are local
// to the tests, so no busy flag carries over from one test to the next.
class TestStartPointFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void query_data();
    void query();
    void standInReadsTheTextForm();
    void callWhileBusyIsDropped();
    void busyUntilTheOutcomeIsOut_data();
    void busyUntilTheOutcomeIsOut();
    void replies_data();
    void replies();
    void invalidTruckId_data();
    void invalidTruckId();

private:
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
};

// The server must be up before the client is prepared for it. HttpResult is registered as a meta
// type so that signals can carry it through queued connections.
void TestStartPointFinder::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    qRegisterMetaType<HttpResult>();
}

// Tests here count journal entries for the same truck path, so both scripts and journal have to be
// empty before each data row.
void TestStartPointFinder::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

void TestStartPointFinder::cleanup()
{
    session.reset();
}

// The expected value is a list of pairs and not a map, so the order of the query items is compared
// too. A local time has no suffix, UTC ends in GMT, and an offset of -6 * 3600 seconds ends in
// GMT-0600.
void TestStartPointFinder::query_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QueryItems>("expected");
    using Items = QueryItems;
    const QDate day(2027, 3, 5);
    const QTime time(14, 30);
    QTest::newRow("local") << QDateTime(day, time)
                           << Items{{"currentOrderId", "41"}, {"date", "Fri Mar 5 14:30:00 2027"}};
    QTest::newRow("utc") << QDateTime(day, time, Qt::UTC)
                         << Items{{"currentOrderId", "41"}, {"date", "Fri Mar 5 14:30:00 2027 GMT"}};
    QTest::newRow("zoned") << QDateTime(day, time, Qt::OffsetFromUTC, -6 * 3600)
                           << Items{{"currentOrderId", "41"}, {"date", "Fri Mar 5 14:30:00 2027 GMT-0600"}};
    // An invalid date leaves the date item out altogether; it is not sent as an empty value.
    QTest::newRow("invalid date") << QDateTime() << Items{{"currentOrderId", "41"}};
}

void TestStartPointFinder::query()
{
    QFETCH(QDateTime, date);
    QFETCH(QueryItems, expected);
    // A null location is enough for startPointFound to fire, so the test can wait for that signal
    // while looking only at the request.
    server->script("GET", "trucks/3/start-point", {answer(200, QJsonObject{{"location", QJsonValue::Null}})});
    TruckStartPointFinder finder;
    QSignalSpy found(&finder, &TruckStartPointFinder::startPointFound);
    finder.findTruckStartPoint("3", "41", date);
    QVERIFY(found.wait(10000));
    const QJsonArray calls = server->journal("trucks/3/start-point", "GET");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(StandInServer::queryOf(calls.first()), expected);
}

// Unscripted: the stand-in's own route takes every form the finder sends.
void TestStartPointFinder::standInReadsTheTextForm()
{
    const QList<QDateTime> dates{QDateTime(QDate(2027, 3, 5), QTime(14, 30)),
                                 QDateTime(QDate(2027, 3, 5), QTime(14, 30), Qt::UTC),
                                 QDateTime(QDate(2027, 3, 5), QTime(14, 30), Qt::OffsetFromUTC, -6 * 3600)};
    // A new finder and new spies for each date keep the outcome of one form from being taken for
    // that of the next.
    for (const QDateTime &date : dates) {
        TruckStartPointFinder finder;
        QSignalSpy found(&finder, &TruckStartPointFinder::startPointFound);
        QSignalSpy failed(&finder, &TruckStartPointFinder::error);
        finder.findTruckStartPoint("1", "0", date);
        // Waits for either outcome, so a refused date fails at once with the server's message and
        // does not run into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty() || !failed.isEmpty(), 10000);
        // value(0) returns an empty default where first() would need an entry, so the message can
        // be built even while no error has been recorded.
        QVERIFY2(failed.isEmpty(), qPrintable(date.toString(Qt::TextDate) + ": " + failed.value(0).value(0).toString()));
    }
}

// A call made while another is running is dropped, not queued: order 2 never reaches the server,
// even after the first reply is in. The two busy changes belong to the first call alone.
void TestStartPointFinder::callWhileBusyIsDropped()
{
    server->script("GET", "trucks/3/start-point", {answer(200, QJsonObject())}, true);
    TruckStartPointFinder finder;
    QSignalSpy found(&finder, &TruckStartPointFinder::startPointFound);
    QSignalSpy busy(&finder, &TruckStartPointFinder::processingChanged);
    finder.findTruckStartPoint("3", "1", QDateTime());
    finder.findTruckStartPoint("3", "2", QDateTime());
    QVERIFY(found.wait(10000));
    QCOMPARE(busy.size(), 2);
    QVERIFY(!finder.processing());

    // Busy set from outside (a binding of the page) holds calls off the same way.
    QVERIFY(finder.setProperty("processing", true));
    finder.findTruckStartPoint("3", "3", QDateTime());
    // Gives the event loop a turn while the flag is still set. A request for order 3 that was
    // merely put off would leave now and show up in the journal.
    QTest::qWait(0);
    finder.setProcessing(false);
    finder.findTruckStartPoint("3", "4", QDateTime());
    QVERIFY(found.wait(10000));

    QStringList orders;
    // The order id is the first query item, so value(0).second tells which call got through. Calls
    // 1 and 4 did; 2 and 3 were made while busy.
    for (const QJsonValue &call : server->journal("trucks/3/start-point", "GET"))
        orders.append(StandInServer::queryOf(call).value(0).second);
    QCOMPARE(orders, (QStringList{"1", "4"}));
}

void TestStartPointFinder::busyUntilTheOutcomeIsOut_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::newRow("found") << answer(200, QJsonObject{{"location", QJsonObject{{"id", 7}, {"name", "Yard"}}}});
    QTest::newRow("failed") << answer(500, QJsonObject{{"error", QJsonObject{{"message", "Down for upkeep"}}}});
}

// Both outcome signals write the flag into one list. Comparing it with a single true shows that
// exactly one of them fired and that the finder was still busy at that moment.
void TestStartPointFinder::busyUntilTheOutcomeIsOut()
{
    QFETCH(QJsonObject, reply);
    server->script("GET", "trucks/3/start-point", {reply});
    TruckStartPointFinder finder;
    QList<bool> seen;
    connect(&finder, &TruckStartPointFinder::startPointFound, this, [&] { seen.append(finder.processing()); });
    connect(&finder, &TruckStartPointFinder::error, this, [&] { seen.append(finder.processing()); });
    QSignalSpy busy(&finder, &TruckStartPointFinder::processingChanged);
    finder.findTruckStartPoint("3", "1", QDateTime());
    // Waits for the second busy change and not for the outcome, because the flag drops only after
    // the outcome signal has gone out.
    QTRY_COMPARE_WITH_TIMEOUT(busy.size(), 2, 10000);
    QCOMPARE(seen, QList<bool>{true});
    QVERIFY(!finder.processing());
}

// Odd parts of a reply are dropped one by one and do not turn it into an error. A location that is
// a string counts as none, the date "soon" becomes an invalid date while id and name stay, and the
// id "x7" becomes empty while the name Yard is kept.
void TestStartPointFinder::replies_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dated");
    const bool when = true;
    QTest::newRow("location and date")
        << QJsonObject{{"location", QJsonObject{{"id", 7}, {"name", "Yard"}}}, {"date", "2027-03-05T09:15:00.000Z"}}
        << "7" << "Yard" << when;
    QTest::newRow("no location") << QJsonObject{{"date", "2027-03-05T09:15:00.000Z"}} << "" << "" << when;
    QTest::newRow("location a string") << QJsonObject{{"location", "Yard"}} << "" << "" << false;
    QTest::newRow("date unreadable") << QJsonObject{{"location", QJsonObject{{"id", 7}, {"name", "Yard"}}}, {"date", "soon"}}
                                     << "7" << "Yard" << false;
    QTest::newRow("id as text") << QJsonObject{{"location", QJsonObject{{"id", "x7"}, {"name", "Yard"}}}} << "" << "Yard"
                                << false;
}

void TestStartPointFinder::replies()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(bool, dated);
    server->script("GET", "trucks/3/start-point", {answer(200, body)});
    TruckStartPointFinder finder;
    QSignalSpy found(&finder, &TruckStartPointFinder::startPointFound);
    QSignalSpy failed(&finder, &TruckStartPointFinder::error);
    finder.findTruckStartPoint("3", "1", QDateTime());
    QVERIFY(found.wait(10000));
    QCOMPARE(failed.size(), 0);
    // The signal carries id, date and name in that order. The id is the number 7 in the reply and
    // must read as the text "7" here.
    QCOMPARE(found.first().at(0).toString(), id);
    QCOMPARE(found.first().at(2).toString(), name);
    QCOMPARE(found.first().at(1).toDateTime().isValid(), dated);
}

// Two of these would change the request address if put into it as they stand: "1/../2" through the
// path and "12?x=1" through the query. Zero is a number, yet it is refused like the others.
void TestStartPointFinder::invalidTruckId_data()
{
    QTest::addColumn<QString>("truckId");
    QTest::newRow("empty") << "";
    QTest::newRow("path") << "1/../2";
    QTest::newRow("query") << "12?x=1";
    QTest::newRow("text") << "abc";
    QTest::newRow("zero") << "0";
}

void TestStartPointFinder::invalidTruckId()
{
    QFETCH(QString, truckId);
    TruckStartPointFinder finder;
    QSignalSpy failed(&finder, &TruckStartPointFinder::error);
    QSignalSpy busy(&finder, &TruckStartPointFinder::processingChanged);
    finder.findTruckStartPoint(truckId, "1", QDateTime::currentDateTime());
    // The error is already there when the call returns, with no event loop in between. A caller
    // must therefore connect to error before calling.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("The truck id is not valid."));
    QCOMPARE(busy.size(), 0);
    // Lets a request that was only deferred go out before the journal is read, so the count of 0
    // means that none was made.
    QTest::qWait(0);
    QCOMPARE(server->journal("start-point").size(), 0);
}

QTEST_MAIN(TestStartPointFinder)
#include "tst_startpointfinder.moc"
