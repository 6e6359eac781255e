// The text messages: the driver and group contact lists with their unread
// poll, the conversation (loads, paging, dedupe, sends, jobs, outcomes) against
// the stand-in over real HTTP, and the stand-in's gateway rules. Timers run on
// the fake scheduler and are fired by the tests.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "fakehttpscheduler.h"
#include "gui/models/messaging/smsconversationmodel.h"
#include "gui/models/messaging/smsdrivercontactsmodel.h"
#include "gui/models/messaging/smsgroupcontactsmodel.h"
#include "gui/models/messaging/smshistorymodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Contacts = ContactsModel::Roles;
using Roles = ConversationModel::Roles;

// A phone of Undefined leaves the key out of the row, while an empty text is written as it is. The
// contact list has to cope with both.
QJsonObject driverRow(int id, const QString &name, const QJsonValue &phone)
{
    QJsonObject row{{"id", id}, {"name", name}, {"truckUnitNumber", QStringLiteral("T-%1").arg(id)}};
    if (!phone.isUndefined())
        row.insert("phoneNumber", phone);
    return row;
}

// One row stands for one member of a group, and rows with the same id make up the group. An id of
// Undefined leaves the key out, which is a different case from an id of 0.
QJsonObject groupRow(const QJsonValue &id, const QString &name, const QString &driver, const QString &phone)
{
    QJsonObject row{{"name", name}, {"driverName", driver}, {"phoneNumber", phone}};
    if (!id.isUndefined())
        row.insert("id", id);
    return row;
}

// The default numbers make an incoming text, from the driver to the company. Tests swap the two
// for a text sent from here. Listed rows spell their keys "ID" and "DateCreated", while the answer
// to a send uses "id" and "dateCreated".
QJsonObject textRow(int id, const QString &date, const QString &body, const QString &from = "+13125550001",
                    const QString &to = "+13125550100")
{
    return {{"ID", id}, {"From", from}, {"To", to}, {"Name", QString()}, {"Body", body}, {"DateCreated", date}};
}

// Works on its own copy of the answer, so one answer can be used both delayed and undelayed. The
// delays let a test decide which of two answers arrives first.
QJsonObject delayed(QJsonObject answer, int ms)
{
    answer.insert("delayMs", ms);
    return answer;
}

// The gateway's answer to the send of "mine" from Dee's number, stored as text 99.
QJsonObject sentMine()
{
    // Tests that also list this text in a poll use the same id, numbers, body and date in their
    // row, so that both describe one stored text.
    return answer(200, QJsonObject{{"id", 99}, {"from", "+13125550100"}, {"to", "+13125550001"}, {"name", "Dee"},
                                   {"body", "mine"}, {"dateCreated", "2026-12-19T11:30:00Z"}});
}

// Reads one role from the top row to the last, so a single comparison covers content, order and
// row count. Lists are joined with a bar: the numbers +1a and +1b read as "+1a|+1b".
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.index(row, 0).data(role);
        values.append(value.typeId() == QMetaType::QStringList ? value.toStringList().join('|') : value.toString());
    }
    return values;
}

// The spy is made here, so a reset that happened earlier is not seen. Call it right after creating
// the model, before any event loop has run.
template <typename Model>
bool waitReset(Model &model)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    return reset.wait(10000);
}

} // namespace

class TestTextMessages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // The members are destroyed in reverse order: first the session, then the server it talks to,
    // then the home directory.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // The administrator's sign-in, for calls the tests make to the server directly. It is apart
    // from the client session the models use, and init() renews it for each test.
    QJsonObject admin;

    // An answer that is no JSON array, an error for one, reads as an empty array.
    QJsonArray adminGet(const QString &path) const
    {
        return server->call("GET", path, {}, StandInServer::sessionHeaders(admin)).json().array();
    }
    // The path may be just a part of the called one: "send/" counts a post to send/sms as well.
    int requests(const QString &path, const QByteArray &method = "GET") const
    {
        return int(server->journal(path, method).size());
    }
    // Waits until the journal holds `count` calls of the path.
    bool waitRequests(const QString &path, int count, const QByteArray &method = "GET") const
    {
        // More calls than asked for are accepted too. A call in the journal may still be
        // unanswered, so tests that depend on the model's reaction wait for its next poll timer as
        // well.
        return TestWaits::waitFor([&] { return requests(path, method) >= count; }, 10000);
    }
    // The query items of the path's n-th call.
    QList<QPair<QString, QString>> queryAt(const QString &path, int n) const
    {
        // Calls count from 0 in the order made, so n is 0 for the first load and 1 for the first
        // poll. The caller has to know that the call was made.
        return StandInServer::queryOf(server->journal(path, "GET").at(n));
    }
    static bool waitRows(const QAbstractItemModel &model, int rows)
    {
        // Waits for exactly this number; a model that has gone past it fails after ten seconds.
        return TestWaits::waitFor([&] { return model.rowCount() == rows; }, 10000);
    }
    static bool waitStatus(const QAbstractItemModel &model, int row, int status)
    {
        // Looks at a row number and not at a certain text. A poll can push a row down, so the
        // caller has to know where the text stands by then.
        return TestWaits::waitFor([&] { return model.index(row, 0).data(Roles::StatusRole).toInt() == status; }, 10000);
    }
    // A conversation with one driver (or a group) set up the way the pages do.
    static std::unique_ptr<SmsConversationModel> conversation(const QStringList &phones, const QString &id,
                                                              bool driver = true)
    {
        auto model = std::make_unique<SmsConversationModel>();
        model->setPhoneNumbers(phones);
        model->setUseDriver(driver);
        // The id goes last because setting it starts the first load. The numbers and the driver
        // mode have to be in place by then.
        model->setItemId(id);
        return model;
    }
    QJsonObject demoDriver(int index) const { return adminGet("drivers/short-list").at(index).toObject(); }

private slots:
    // Runs once, while init() runs before each test function and again before each of its data
    // rows. A function ending in _data supplies the rows for the one named without it.
    void initTestCase();
    void init();

    void driverContacts();
    void groups_data();
    void groups();
    void unreadPoll();

    void loadsAndPaging();
    void queryDates_data();
    void queryDates();
    void busyLoadIsDropped();
    void setItemId_data();
    void setItemId();
    void sendPaths_data();
    void sendPaths();
    void groupJobAndCancel();
    void outcomeFindsItsRow();
    void sentTextInPolls();
    void pollListsTextBeingSent();
    void textSentDuringPoll_data();
    void textSentDuringPoll();
    void twoTextsOfOneWording_data();
    void twoTextsOfOneWording();
    void failureWithoutText();
    void badRows();

    void gatewayRights();
    void gatewayRefusals_data();
    void gatewayRefusals();

    void historyRecord_data();
    void historyRecord();
    void historyFields_data();
    void historyFields();
    void historyFailures_data();
    void historyFailures();

    void dispatcherWalk();
};

// The temporary home comes first, so that it is in place before the server, the client's setup and
// the session. The last two are given the server and therefore follow the check that it runs.
void TestTextMessages::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
}

void TestTextMessages::init()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    QVERIFY(session->waitForStream());
    // Set before each test because queryDates() switches to other zones. The -06:00 times that
    // other tests expect depend on it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    admin = server->signIn(StandInServer::kAdministrator, server->demoPassword(), StandInServer::kFreightTenant);
    // Clearing comes last, so the sign-ins above do not appear in the counts and query positions
    // the tests check.
    server->clearJournal();
}

// ---- contacts ------------------------------------------------------------------

void TestTextMessages::driverContacts()
{
    // Created before the model, so that the model's timers land on it from the start, and
    // destroyed after it.
    FakeHttpScheduler scheduler(false);
    // Four drivers cover the phone cases: two with a number, one with an empty text, one without
    // the field. The two with a number remain.
    server->script("GET", "drivers/short-list",
                   {answer(200, QJsonArray{driverRow(1, "Ann", "+13125550001"), driverRow(2, "Bo", ""),
                                           driverRow(3, "Cy", QJsonValue::Undefined), driverRow(4, "Di", "+13125550004")})});
    server->script("GET", "text-messages/unread-count",
                   {answer(200, QJsonArray{QJsonObject{{"phoneNumber", "+13125550004"}, {"count", 2}},
                                           QJsonObject{{"phoneNumber", "+13125550004"}, {"count", 5}},
                                           QJsonObject{{"phoneNumber", "+13125550001"}, {"count", "many"}}})});
    SmsDriverContactsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy has to exist before the wait for the list, since the counts arrive by a request of
    // their own and could come soon after it.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(waitReset(model));
    // Drivers without a phone are not listed.
    QCOMPARE(column(model, Contacts::NameRole), (QStringList{"Ann", "Di"}));
    QCOMPARE(column(model, Contacts::UnitNumberRole), (QStringList{"T-1", "T-4"}));
    QCOMPARE(column(model, Contacts::ItemIdRole), (QStringList{"1", "4"}));
    QVERIFY(changed.wait(10000));
    // The later row of a number replaces its count; a count as text reads as 0.
    QCOMPARE(column(model, Contacts::UnreadCountRole), (QStringList{"0", "5"}));
    // One signal covers the whole list, rows 0 to 1, though only Di has a count above 0, and it
    // names the unread role alone.
    QCOMPARE(changed.constLast().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.constLast().at(1).toModelIndex().row(), 1);
    QCOMPARE(changed.constLast().at(2).value<QList<int>>(), QList<int>{Contacts::UnreadCountRole});
    QCOMPARE(queryAt("text-messages/unread-count", 0), (QList<QPair<QString, QString>>{{"source", "drivers"}}));

    // The lookup compares the number as written. Blanks or a dropped "+1" make it another number,
    // and the answer is -1.
    QCOMPARE(model.getIndexByPhoneNumber("+13125550004"), 1);
    QCOMPARE(model.getIndexByPhoneNumber("+1 312 555 0004"), -1);
    QCOMPARE(model.getIndexByPhoneNumber("3125550004"), -1);
}

void TestTextMessages::groups_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QStringList>("unread");

    // The counts come from groups(): +1a has 3, +1b has 2 and +1c has 2. East holds +1a and +1b
    // and shows 3 + 2 = 5; West holds +1c and shows 2.
    QTest::newRow("two groups")
        << QJsonArray{groupRow(1, "East", "Ann", "+1a"), groupRow(1, "East", "Bo", "+1b"), groupRow(2, "West", "Cy", "+1c")}
        << QStringList{"East", "West"} << QStringList{"1", "2"} << QStringList{"+1a|+1b", "+1c"}
        << QStringList{"Ann|Bo", "Cy"} << QStringList{"5", "2"};
    // A new id starts a new group, whatever its name.
    QTest::newRow("equal names, other ids")
        << QJsonArray{groupRow(1, "Team", "Ann", "+1a"), groupRow(2, "Team", "Cy", "+1c")}
        << QStringList{"Team", "Team"} << QStringList{"1", "2"} << QStringList{"+1a", "+1c"}
        << QStringList{"Ann", "Cy"} << QStringList{"3", "2"};
    // An empty name is no reason to drop a group, as long as it has an id.
    QTest::newRow("empty name") << QJsonArray{groupRow(1, "", "Ann", "+1a"), groupRow(2, "West", "Cy", "+1c")}
                                << QStringList{"", "West"} << QStringList{"1", "2"} << QStringList{"+1a", "+1c"}
                                << QStringList{"Ann", "Cy"} << QStringList{"3", "2"};
    // Eve's row has no id and Zed's has 0, so both are left out. They do not split the group
    // either: Ann and Bo, on both sides of them, still end up in one East.
    QTest::newRow("rows without an id")
        << QJsonArray{groupRow(1, "East", "Ann", "+1a"), groupRow(QJsonValue::Undefined, "East", "Eve", "+1e"),
                      groupRow(0, "East", "Zed", "+1z"), groupRow(1, "East", "Bo", "+1b")}
        << QStringList{"East"} << QStringList{"1"} << QStringList{"+1a|+1b"} << QStringList{"Ann|Bo"}
        << QStringList{"5"};
    // A number in two groups counts in both.
    QTest::newRow("interleaved rows")
        << QJsonArray{groupRow(1, "East", "Ann", "+1a"), groupRow(2, "West", "Cy", "+1c"), groupRow(1, "East", "Bo", "+1b"),
                      groupRow(2, "West", "Ann", "+1a")}
        << QStringList{"East", "West", "East", "West"} << QStringList{"1", "2", "1", "2"}
        << QStringList{"+1a", "+1c", "+1b", "+1a"} << QStringList{"Ann", "Cy", "Bo", "Ann"}
        << QStringList{"3", "2", "2", "3"};
}

// Rows of one id are joined when they follow each other. Ids in the order 1, 2, 1, 2 therefore
// give four entries instead of two, so the server's order decides how groups are put together.
void TestTextMessages::groups()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QStringList, names);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, phones);
    QFETCH(QStringList, drivers);
    QFETCH(QStringList, unread);

    FakeHttpScheduler scheduler(false);
    server->script("GET", "text-messages/driver-groups", {answer(200, rows)});
    server->script("GET", "text-messages/unread-count",
                   {answer(200, QJsonArray{QJsonObject{{"phoneNumber", "+1a"}, {"count", 3}},
                                           QJsonObject{{"phoneNumber", "+1b"}, {"count", 2}},
                                           QJsonObject{{"phoneNumber", "+1c"}, {"count", 2}}})});
    SmsGroupContactsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(waitReset(model));
    QCOMPARE(column(model, Contacts::NameRole), names);
    QCOMPARE(column(model, Contacts::ItemIdRole), ids);
    QCOMPARE(column(model, Contacts::IdentifiersRole), phones);
    QCOMPARE(column(model, Contacts::ContactNamesRole), drivers);
    // The counts come with a second request after the list, so they are waited for, while the
    // columns above are complete as soon as the model has reset.
    QVERIFY(TestWaits::waitFor([&] { return column(model, Contacts::UnreadCountRole) == unread; }, 10000));
    QCOMPARE(queryAt("text-messages/driver-groups", 0), (QList<QPair<QString, QString>>{}));
    QCOMPARE(queryAt("text-messages/unread-count", 0), (QList<QPair<QString, QString>>{{"source", "driver-groups"}}));
}

void TestTextMessages::unreadPoll()
{
    FakeHttpScheduler scheduler(false);
    server->script("GET", "drivers/short-list", {answer(200, QJsonArray{driverRow(1, "Ann", "+13125550001")})});
    // The three answers are used in turn: a count of 4, a failure, then a count of 1.
    server->script("GET", "text-messages/unread-count",
                   {answer(200, QJsonArray{QJsonObject{{"phoneNumber", "+13125550001"}, {"count", 4}}}),
                    answer(500, QJsonObject{{"message", "Gateway down"}}),
                    answer(200, QJsonArray{QJsonObject{{"phoneNumber", "+13125550001"}, {"count", 1}}})});
    SmsDriverContactsModel model;
    const auto count = [&model] { return model.index(0, 0).data(Contacts::UnreadCountRole).toInt(); };
    QVERIFY(waitReset(model));
    QVERIFY(TestWaits::waitFor([&] { return count() == 4; }, 10000));
    // The next poll waits for the timer: 30 s after the reply.
    QCOMPARE(requests("text-messages/unread-count"), 1);
    // fireFor() runs the timer that waits for this model and returns its delay in milliseconds, or
    // -1 if there is none. No test has to sit through 30 real seconds.
    QCOMPARE(scheduler.fireFor(&model), qint64(30000));
    // A failed poll does not keep the old count: the 4 turns into 0 until a later poll succeeds.
    QVERIFY(TestWaits::waitFor([&] { return count() == 0; }, 10000));
    // A failed poll restarts the timer too, and the next one repairs the counter.
    QVERIFY(TestWaits::waitFor([&] { return scheduler.fireFor(&model) == 30000; }, 10000));
    // Fired by the timer the failed poll had set, the third answer brings the count to 1.
    QVERIFY(TestWaits::waitFor([&] { return count() == 1; }, 10000));
    // One poll followed the list and two came from the timer.
    QCOMPARE(requests("text-messages/unread-count"), 3);

    // A list that loads empty never polls on its own.
    server->clearJournal();
    server->script("GET", "drivers/short-list", {answer(200, QJsonArray{})});
    SmsDriverContactsModel empty;
    QVERIFY(waitReset(empty));
    // With no drivers there is nothing to count, so no timer was set and no count was requested.
    QCOMPARE(scheduler.fireFor(&empty), qint64(-1));
    QCOMPARE(requests("text-messages/unread-count"), 0);
}

// ---- conversation ----------------------------------------------------------------

void TestTextMessages::loadsAndPaging()
{
    FakeHttpScheduler scheduler(false);
    // The answers serve the first load, the timer's poll and the request for older texts, in this
    // order.
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{textRow(3, "2026-12-19T12:00:00Z", "m3"), textRow(2, "2026-12-19T11:00:00Z", "m2"),
                                           textRow(1, "2026-12-19T10:00:00Z", "m1")}),
                    // A poll repeats m3 and brings two newer ones.
                    answer(200, QJsonArray{textRow(5, "2026-12-19T14:00:00Z", "m5"), textRow(4, "2026-12-19T13:00:00Z", "m4"),
                                           textRow(3, "2026-12-19T12:00:00Z", "m3")}),
                    answer(200, QJsonArray{textRow(0, "2026-12-19T09:00:00Z", "m0", "+13125550100", "+13125550001")})});
    auto model = conversation({"+13125550001"}, "7");
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(waitRows(*model, 3));
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    // Three rows and three polled ones make five, not six: m3 is in both and is recognised by its
    // id.
    QVERIFY(waitRows(*model, 5));
    // With true the model asks for texts older than those it has; the query checked below carries
    // "oldest" as true for it.
    model->select(true);
    QVERIFY(waitRows(*model, 6));
    QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"m5", "m4", "m3", "m2", "m1", "m0"}));
    // Sent by me: a text to the conversation's number.
    QCOMPARE(model->index(5).data(Roles::SentByMeRole).toBool(), true);
    QCOMPARE(model->index(0).data(Roles::SentByMeRole).toBool(), false);
    // An incoming text carries the Sent status too, so the status alone does not tell the
    // direction.
    QCOMPARE(model->index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));

    const auto names = [](const QList<QPair<QString, QString>> &items) {
        QStringList keys;
        for (const auto &item : items)
            keys.append(item.first);
        return keys;
    };
    // The first load has no rows to take dates from, so its query goes without them.
    QCOMPARE(names(queryAt("text-messages/messages", 0)), (QStringList{"oldest", "driverId"}));
    // The poll gives the span of the listed texts in the company's time. In Chicago in December,
    // m1 from 10:00Z becomes 04:00 and m3 from 12:00Z becomes 06:00, both at -06:00.
    QCOMPARE(queryAt("text-messages/messages", 1),
             (QList<QPair<QString, QString>>{{"oldest", "false"},
                                             {"smallestDate", "2026-12-19T04:00:00-06:00"},
                                             {"biggestDate", "2026-12-19T06:00:00-06:00"},
                                             {"driverId", "7"}}));
    QCOMPARE(queryAt("text-messages/messages", 2).at(0), (QPair<QString, QString>{"oldest", "true"}));
    // The poll has moved the upper end: m5 from 14:00Z is now the newest, which is 08:00 in
    // Chicago.
    QCOMPARE(queryAt("text-messages/messages", 2).at(2).second, QStringLiteral("2026-12-19T08:00:00-06:00"));
}

void TestTextMessages::queryDates_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("smallest");
    QTest::addColumn<QString>("biggest");
    // The texts are from 10:00:00Z and, written at +01:00, 12:30:15Z. Six hours back gives
    // 04:00:00 and 06:30:15 in Chicago; five and a half hours ahead gives 15:30:00 and 18:00:15 in
    // Kolkata.
    QTest::newRow("Chicago") << "America/Chicago" << "2026-12-19T04:00:00-06:00" << "2026-12-19T06:30:15-06:00";
    QTest::newRow("Kolkata") << "Asia/Kolkata" << "2026-12-19T15:30:00+05:30" << "2026-12-19T18:00:15+05:30";
}

void TestTextMessages::queryDates()
{
    QFETCH(QString, zone);
    QFETCH(QString, smallest);
    QFETCH(QString, biggest);
    // Replaces the zone init() has set, before the model exists and builds a query from it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, zone);
    FakeHttpScheduler scheduler(false);
    // Written in another zone, with milliseconds: the query is the company's wall clock to the second.
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{textRow(2, "2026-12-19T13:30:15.750+01:00", "b"),
                                           textRow(1, "2026-12-19T10:00:00Z", "a")}),
                    answer(200, QJsonArray{})});
    auto model = conversation({"+13125550001"}, "7");
    QVERIFY(waitRows(*model, 2));
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRequests("text-messages/messages", 2));
    QCOMPARE(queryAt("text-messages/messages", 1).at(1).second, smallest);
    // The newer text's 15.750 seconds become 15: the fraction is cut off, as rounding would give
    // 16.
    QCOMPARE(queryAt("text-messages/messages", 1).at(2).second, biggest);
}

void TestTextMessages::busyLoadIsDropped()
{
    FakeHttpScheduler scheduler(false);
    auto model = conversation({"+13125550001"}, "1");
    // The first load, started by setting the id, is still running. Both calls arrive before its
    // answer can be handled and are dropped without being queued, which the single request below
    // shows.
    model->select(false);
    model->select(true);
    QVERIFY(waitRows(*model, 2));
    QCOMPARE(requests("text-messages/messages"), 1);
    // Changing the conversation while a load runs: the old reply never lands.
    server->clearJournal();
    server->script("GET", "text-messages/messages", {delayed(QJsonObject{{"pass", true}}, 300)});
    model->setItemId("2");
    model->setItemId("1");
    QVERIFY(waitRequests("text-messages/messages", 2));
    QVERIFY(waitRows(*model, 2));
    // The check wants the wait to fail. It watches for 800 ms, well beyond the 300 ms delay, so a
    // late reply for the other conversation would have changed the row count by then.
    QVERIFY(!TestWaits::waitFor([&] { return model->rowCount() != 2; }, 800));
}

// Ids that amount to zero, "00" included, are refused like an empty one. Setting the id the model
// already has is no empty step: it clears the list and loads again.
void TestTextMessages::setItemId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("loads");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("same id") << "1" << true;
    QTest::newRow("other id") << "2" << true;
}

void TestTextMessages::setItemId()
{
    QFETCH(QString, id);
    QFETCH(bool, loads);
    FakeHttpScheduler scheduler(false);
    auto model = conversation({"+13125550001"}, "1");
    QVERIFY(waitRows(*model, 2));
    server->clearJournal();
    QSignalSpy changed(model.get(), &SmsConversationModel::itemIdChanged);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    model->setItemId(id);
    // Both signals are counted right after the call, with no event loop in between, so they have
    // to be sent from within setItemId().
    QCOMPARE(changed.size(), loads ? 1 : 0);
    QCOMPARE(reset.size(), loads ? 1 : 0);
    QCOMPARE(model->itemId(), loads ? id : QStringLiteral("1"));
    if (loads) {
        // The rows go at once and not when the new answer comes, so texts of the earlier
        // conversation are not shown under the new id.
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(waitRequests("text-messages/messages", 1));
        QCOMPARE(queryAt("text-messages/messages", 0).constLast(), (QPair<QString, QString>{"driverId", id}));
    } else {
        QCOMPARE(model->rowCount(), 2);
        // A refused id leaves the running conversation alone, its poll timer included.
        QCOMPARE(scheduler.pendingCount(), 1);
        QCOMPARE(requests("text-messages/messages"), 0);
    }
}

void TestTextMessages::sendPaths_data()
{
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<bool>("driver");
    QTest::addColumn<QString>("path");
    QTest::newRow("driver") << QStringList{"demo"} << true << "send/sms";
    // The number of recipients picks the path, not the group mode: a group of one goes out like a
    // text to a driver.
    QTest::newRow("group of one") << QStringList{"+13125550001"} << false << "send/sms";
    QTest::newRow("group of two") << QStringList{"+13125550001", "+13125550002"} << false << "send/smsBulk";
    // An empty path means that no request is expected.
    QTest::newRow("no numbers") << QStringList{} << true << QString();
}

void TestTextMessages::sendPaths()
{
    QFETCH(QStringList, phones);
    QFETCH(bool, driver);
    QFETCH(QString, path);
    FakeHttpScheduler scheduler(false);
    QString id = "1";
    if (phones == QStringList{"demo"}) {
        phones = {demoDriver(0).value("phoneNumber").toString()};
        id = QString::number(demoDriver(0).value("id").toInt());
    }
    auto model = conversation(phones, id, driver);
    QVERIFY(waitRequests("text-messages/messages", 1));
    // The poll timer is set once the first load has been handled. Waiting for it makes the row
    // count taken next a settled one.
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingCount() == 1; }, 10000));
    const int before = model->rowCount();
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    model->sendMessage("on my way");
    QCOMPARE(model->progressMaximum(), int(phones.size()));
    QCOMPARE(model->progress(), 0);
    // Without numbers no row is added and no request goes out, so finished() does not come either.
    // The 300 ms give a late signal the time to show up.
    if (path.isEmpty()) {
        QCOMPARE(model->rowCount(), before);
        QVERIFY(!finished.wait(300));
        QCOMPARE(requests("send/", "POST"), 0);
        return;
    }
    // The row is on top as soon as the call returns, before the server can have answered.
    QCOMPARE(model->rowCount(), before + 1);
    QCOMPARE(model->index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sending));
    QVERIFY(finished.wait(10000));
    // Both values go back to -1 when a send has ended. The 0 seen above belongs to a send that has
    // just begun.
    QCOMPARE(model->progress(), -1);
    QCOMPARE(model->progressMaximum(), -1);
    QVERIFY(waitStatus(*model, 0, ConversationModel::Sent));
    // The short path takes in both kinds of send, so one entry means that the text did not go out
    // a second time by the other path.
    const QJsonArray posts = server->journal("send/", "POST");
    QCOMPARE(posts.size(), 1);
    // Comparing the end of the path keeps the two apart, since "send/smsBulk" does not end with
    // "send/sms".
    QVERIFY(posts.at(0)["path"].toString().endsWith(path));
    const QJsonObject body = StandInServer::bodyOf(posts.at(0));
    QCOMPARE(body.value("to").toArray().toVariantList(), QVariantList(phones.cbegin(), phones.cend()));
    QCOMPARE(body.value("body").toString(), QStringLiteral("on my way"));
    // The next poll brings the same text: it is listed once.
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRequests("text-messages/messages", 2));
    // The poll's answer is in once the model has set its next poll.
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    QCOMPARE(column(*model, Roles::MessageRole).count("on my way"), 1);
}

void TestTextMessages::groupJobAndCancel()
{
    FakeHttpScheduler scheduler(false);
    const QStringList phones{"+13125550001", "+13125550002", "+13125550003"};
    auto model = conversation(phones, "1", false);
    QVERIFY(waitRows(*model, 1));
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    model->sendMessage("first");
    QVERIFY(finished.wait(10000));
    QVERIFY(waitStatus(*model, 0, ConversationModel::Sent));
    // A bulk text is one row, not one for each member, and its recipient field names all three
    // numbers.
    QCOMPARE(model->index(0).data(Roles::RecipientRole).toString(), phones.join(", "));

    // A cancelled job: the server job is deleted, the values stay, the row stays Sending.
    model->sendMessage("second");
    QVERIFY(TestWaits::waitFor([&] { return requests("jobs/sms/", "GET") > 0 || requests("send/smsBulk", "POST") == 2; }, 10000));
    model->cancelSending();
    // Cancelling reaches the server as a DELETE on the job.
    QVERIFY(waitRequests("jobs/sms/", 1, "DELETE"));
    QVERIFY(!finished.wait(1000));
    // A send that ends sets both values to -1, as sendPaths() checks. A cancelled one leaves them
    // at 3 and 0 and sends no finished().
    QCOMPARE(model->progressMaximum(), 3);
    QCOMPARE(model->progress(), 0);
    QCOMPARE(model->index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sending));
}

void TestTextMessages::outcomeFindsItsRow()
{
    FakeHttpScheduler scheduler(false);
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{textRow(1, "2026-12-19T10:00:00Z", "old")}),
                    answer(200, QJsonArray{textRow(3, "2026-12-19T12:00:00Z", "n2"), textRow(2, "2026-12-19T11:00:00Z", "n1")})});
    // The send's reply comes after a poll has put two newer texts above it.
    server->script("POST", "send/sms",
                   {delayed(sentMine(), 400)});
    // The new text starts in row 0. The poll then puts n2 and n1 above it, so the answer finds it
    // in row 2. An outcome written to the remembered row number would land on n2.
    auto model = conversation({"+13125550001"}, "1");
    QVERIFY(waitRows(*model, 1));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->sendMessage("mine");
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRows(*model, 4));
    QVERIFY(waitStatus(*model, 2, ConversationModel::Sent));
    QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"n2", "n1", "mine", "old"}));
    // The name was not known when the row was added; it comes from the server's answer.
    QCOMPARE(model->index(2).data(Roles::UserNameRole).toString(), QStringLiteral("Dee"));
    const QList<int> roles = changed.constLast().at(2).value<QList<int>>();
    // The roles are written as numbers, so a role inserted among them in the model moves the rest
    // and this list has to follow. 265 is not among the changed ones.
    QCOMPARE(roles, (QList<int>{257, 258, 259, 260, 261, 262, 263, 264, 266, 267}));
}

// A text sent from here bounds the polls only once a poll has listed it (a
// driver's reply written before it may still be on its way); a row a poll
// repeats leaves the bounds as they are.
void TestTextMessages::sentTextInPolls()
{
    FakeHttpScheduler scheduler(false);
    const QJsonObject old = textRow(1, "2026-12-19T10:00:00Z", "old");
    // After the load, the first poll lists the sent text as id 99 and the second leaves it out
    // again, while the row has to stay.
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{old}),
                    answer(200, QJsonArray{textRow(99, "2026-12-19T11:30:00Z", "mine", "+13125550100", "+13125550001"), old}),
                    answer(200, QJsonArray{old})});
    server->script("POST", "send/sms",
                   {sentMine()});
    auto model = conversation({"+13125550001"}, "1");
    QVERIFY(waitRows(*model, 1));
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    model->sendMessage("mine");
    QVERIFY(finished.wait(10000));
    QVERIFY(waitStatus(*model, 0, ConversationModel::Sent));
    // Finds the upper bound by name, because the number of query items is not the same for all
    // loads. An empty text means that the query had none.
    const auto biggest = [this](int n) {
        for (const auto &item : queryAt("text-messages/messages", n)) {
            if (item.first == QLatin1String("biggestDate"))
                return item.second;
        }
        return QString();
    };
    for (int poll = 1; poll <= 2; ++poll) {
        QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
        // The first load is call 0, so poll 1 is done when two calls are in the journal.
        QVERIFY(waitRequests("text-messages/messages", poll + 1));
        QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
        QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"mine", "old"}));
    }
    // At the first poll the sent text, from 11:30Z, is already on the list, but the bound is still
    // the old text's 10:00Z, which is 04:00 in Chicago.
    QCOMPARE(biggest(1), QStringLiteral("2026-12-19T04:00:00-06:00"));
    // The first poll has listed the sent text, so now it counts: 11:30Z is 05:30 in Chicago.
    QCOMPARE(biggest(2), QStringLiteral("2026-12-19T05:30:00-06:00"));
}

// A poll that runs while a text is on its way lists the stored text before the
// send's answer names it: the text stays one row.
void TestTextMessages::pollListsTextBeingSent()
{
    FakeHttpScheduler scheduler(false);
    const QJsonObject old = textRow(1, "2026-12-19T10:00:00Z", "old");
    const QJsonObject mine = textRow(99, "2026-12-19T11:30:00Z", "mine", "+13125550100", "+13125550001");
    // The first poll's answer already holds the stored text with id 99, while the row on the list
    // has no id yet because its send is still open.
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{old}), answer(200, QJsonArray{mine, old}), answer(200, QJsonArray{mine, old})});
    server->script("POST", "send/sms",
                   {delayed(sentMine(), 600)});
    auto model = conversation({"+13125550001"}, "1");
    QVERIFY(waitRows(*model, 1));
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    model->sendMessage("mine");
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRequests("text-messages/messages", 2));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    // The spy's wait sees a signal that comes after the call has begun. The send's 600 ms
    // therefore have to outlast the poll handled above.
    QVERIFY(finished.wait(10000));
    QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"mine", "old"}));
    QCOMPARE(model->index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
    QCOMPARE(model->index(0).data(Roles::SentByMeRole).toBool(), true);
    // The next poll repeats it: still one row.
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    // By now the row has its id from the send's answer, so this poll finds it as it finds any
    // listed text.
    QVERIFY(waitRequests("text-messages/messages", 3));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"mine", "old"}));
}

// Two texts of one wording sent together, a poll listing them before the sends have
// answered: whatever order the poll lists them in and the sends answer in, each shows
// once, Sent, in the order sent.
void TestTextMessages::twoTextsOfOneWording_data()
{
    QTest::addColumn<QList<int>>("listed"); // the ids the poll lists, in its order
    QTest::addColumn<bool>("inTurn");       // the first send answers first
    QTest::newRow("newest listed first, answers in turn") << QList<int>{11, 10} << true;
    QTest::newRow("newest listed first, answers reversed") << QList<int>{11, 10} << false;
    QTest::newRow("oldest listed first, answers in turn") << QList<int>{10, 11} << true;
    QTest::newRow("oldest listed first, answers reversed") << QList<int>{10, 11} << false;
    // The poll lists id 11 alone, the second text. Until the last poll, id 10 is known from its
    // send's answer and from nowhere else.
    QTest::newRow("the later one listed, answers in turn") << QList<int>{11} << true;
    QTest::newRow("the later one listed, answers reversed") << QList<int>{11} << false;
}

void TestTextMessages::twoTextsOfOneWording()
{
    QFETCH(QList<int>, listed);
    QFETCH(bool, inTurn);
    FakeHttpScheduler scheduler(false);
    const QJsonObject old = textRow(1, "2026-12-19T10:00:00Z", "old");
    // The dates are one minute apart, which check() uses to tell the two rows from each other, as
    // their wording is equal.
    const QHash<int, QString> dates{{10, "2026-12-19T11:30:00Z"}, {11, "2026-12-19T11:31:00Z"}};
    const auto stored = [&](int id) { return textRow(id, dates.value(id), "yes", "+13125550100", "+13125550001"); };
    const auto sent = [&](int id, int delayMs) {
        return delayed(answer(200, QJsonObject{{"id", id}, {"from", "+13125550100"}, {"to", "+13125550001"},
                                               {"name", "Dee"}, {"body", "yes"}, {"dateCreated", dates.value(id)}}),
                       delayMs);
    };
    // The ids are listed in the order of the data row, and the old text comes last.
    QJsonArray poll;
    for (int id : listed)
        poll.append(stored(id));
    poll.append(old);
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{old}), answer(200, poll), answer(200, QJsonArray{stored(11), stored(10), old})});
    // Answers go out in the order the posts arrive, so the first post becomes id 10 and the second
    // id 11. The delays alone turn the answers round: 800 ms for the first and 400 ms for the
    // second.
    server->script("POST", "send/sms", {sent(10, inTurn ? 400 : 800), sent(11, inTurn ? 800 : 400)});
    auto model = conversation({"+13125550001"}, "1");
    QAbstractItemModelTester tester(model.get());
    QVERIFY(waitRows(*model, 1));
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    const int posts = requests("send/sms", "POST");
    model->sendMessage("yes");
    // The second text waits until the first has reached the server. Sent back to back, the two
    // posts could arrive in either order and swap their ids.
    QVERIFY(waitRequests("send/sms", posts + 1, "POST"));
    model->sendMessage("yes");
    QVERIFY(waitRequests("send/sms", posts + 2, "POST"));
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    // Confirms the case being tested: the poll has been handled and neither send has answered.
    QCOMPARE(finished.count(), 0);
    QVERIFY(TestWaits::waitFor([&] { return finished.count() == 2; }, 10000));

    // Run twice, after both answers and after one more poll, since the result has to be the same.
    const auto check = [&] {
        QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"yes", "yes", "old"}));
        for (int row : {0, 1}) {
            QCOMPARE(model->index(row).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
            QCOMPARE(model->index(row).data(Roles::SentByMeRole).toBool(), true);
        }
        // The text sent first (stored a minute before the other) stays below the one sent after it.
        const QDateTime first = model->index(1).data(Roles::DateRole).toDateTime();
        // Checked first because secsTo() gives 0 when a date is invalid, and the comparison below
        // would then report a misleading difference.
        QVERIFY(first.isValid());
        QCOMPARE(first.secsTo(model->index(0).data(Roles::DateRole).toDateTime()), 60);
    };
    check();
    // A failed QCOMPARE inside the lambda leaves the lambda only, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    // The next poll lists both again: still once each.
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRequests("text-messages/messages", 3));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    check();
}

// A text sent while the poll runs, two incoming texts arriving meanwhile: whichever
// of the send's answer and the poll's comes first, the text is one row, Sent, from
// the moment the first of them comes.
void TestTextMessages::textSentDuringPoll_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("the poll's answer first") << 0;
    QTest::newRow("the send's answer first") << 1;
    QTest::newRow("the poll asked before the text was stored") << 2;
}

void TestTextMessages::textSentDuringPoll()
{
    QFETCH(int, order);
    FakeHttpScheduler scheduler(false);
    const QString phone = demoDriver(0).value("phoneNumber").toString();
    auto model = conversation({phone}, QString::number(demoDriver(0).value("id").toInt()));
    QVERIFY(waitRequests("text-messages/messages", 1));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    // The demo texts that were there at the start. Each of the three orders has to end with
    // exactly three more.
    const QStringList before = column(*model, Roles::MessageRole);
    // A failed check in here ends the helper and marks the test as failed, while the lines after
    // the call still run.
    const auto incoming = [&](const QString &body) {
        const StandInServer::Reply in = server->callJson(
            "POST", "/test-control/texts/incoming",
            {{"tenant", StandInServer::kFreightTenant}, {"from", phone}, {"to", "+13125550100"}, {"body", body}});
        QVERIFY2(in.status == 200, in.body.constData());
    };
    QSignalSpy finished(model.get(), &SmsConversationModel::finished);
    if (order == 1) {
        server->script("POST", "send/sms", {QJsonObject{{"pass", true}, {"delayMs", 1000}}});
        model->sendMessage("on my way");
        QVERIFY(waitRequests("send/sms", 1, "POST"));
        incoming("Loaded.");
        incoming("Leaving now.");
        QVERIFY(finished.wait(10000));
        // The poll is fired after the send has ended, so its list contains a text whose row
        // already has its id.
        QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
        QVERIFY(TestWaits::waitFor([&] { return column(*model, Roles::MessageRole).contains("Leaving now."); }, 10000));
    } else if (order == 0) {
        // The gateway stores the text at once and answers a second later.
        server->script("POST", "send/sms", {QJsonObject{{"pass", true}, {"delayMs", 1000}}});
        model->sendMessage("on my way");
        QVERIFY(waitRequests("send/sms", 1, "POST"));
        incoming("Loaded.");
        incoming("Leaving now.");
        QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
        QVERIFY(TestWaits::waitFor([&] { return column(*model, Roles::MessageRole).contains("Leaving now."); }, 10000));
        // Listed by the poll, the text is sent: its row says so before the send answers.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(column(*model, Roles::MessageRole).count("on my way"), 1);
        // The row is looked up by its text, since the two incoming ones may stand above it.
        const int listed = int(column(*model, Roles::MessageRole).indexOf("on my way"));
        QCOMPARE(model->index(listed).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
        QVERIFY(finished.wait(10000));
    } else {
        // The poll asked before the text was stored and answers after the send.
        incoming("Loaded.");
        incoming("Leaving now.");
        // Here it is the poll that is held back for a second, so its answer describes the time
        // before the send.
        server->script("GET", "text-messages/messages", {QJsonObject{{"pass", true}, {"delayMs", 1000}}});
        QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
        // Sending waits until the poll has reached the server. Otherwise the poll could already
        // find the new text and would be the first case again.
        QVERIFY(waitRequests("text-messages/messages", 2));
        model->sendMessage("on my way");
        QVERIFY(finished.wait(10000));
        // The late answer lacks the text sent in the meantime. Its row has to stay while the two
        // incoming ones are added, which makes three.
        QVERIFY(TestWaits::waitFor([&] { return model->rowCount() == before.size() + 3; }, 10000));
    }
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    // The next poll lists nothing twice either.
    const int polls = requests("text-messages/messages");
    QCOMPARE(scheduler.fireFor(model.get()), qint64(30000));
    QVERIFY(waitRequests("text-messages/messages", polls + 1));
    QVERIFY(TestWaits::waitFor([&] { return scheduler.pendingDelaysFor(model.get()) == QList<qint64>{30000}; }, 10000));
    const QStringList texts = column(*model, Roles::MessageRole);
    QCOMPARE(texts.count("on my way"), 1);
    QCOMPARE(texts.count("Loaded."), 1);
    QCOMPARE(texts.count("Leaving now."), 1);
    // The total also catches a double that the three counts would not show, such as a demo text
    // listed again.
    QCOMPARE(texts.size(), before.size() + 3);
    const int mine = int(texts.indexOf("on my way"));
    QCOMPARE(model->index(mine).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
    QCOMPARE(model->index(mine).data(Roles::SentByMeRole).toBool(), true);
}

void TestTextMessages::failureWithoutText()
{
    FakeHttpScheduler scheduler(false);
    // A refusal with an empty body gives no message to show, so the error has to be made from the
    // status.
    server->script("POST", "send/sms", {answer(500, QString())});
    auto model = conversation({"+13125550001"}, "1");
    QSignalSpy error(model.get(), &SmsConversationModel::error);
    model->sendMessage("hello");
    QVERIFY(error.wait(10000));
    QVERIFY2(error.constFirst().constFirst().toString().contains("500"), qPrintable(error.constFirst().constFirst().toString()));
    QVERIFY(waitStatus(*model, 0, ConversationModel::Failed));
    // A retry leaves the progress as it is and sends the row's text again.
    const int maximum = model->progressMaximum();
    model->retry(0);
    // Row 7 is beyond the end of this short list. The call has to pass quietly and leave the retry
    // of row 0 as it is.
    model->retry(7);
    QCOMPARE(model->index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sending));
    QVERIFY(waitStatus(*model, 0, ConversationModel::Sent));
    // Two values are right here because the retry may or may not have ended a progress by now: -1
    // after an ended send, or the value from before the retry.
    QCOMPARE(model->progressMaximum() == -1 || model->progressMaximum() == maximum, true);
    QCOMPARE(StandInServer::bodyOf(server->journal("send/sms", "POST").last()).value("body").toString(),
             QStringLiteral("hello"));
}

void TestTextMessages::badRows()
{
    FakeHttpScheduler scheduler(false);
    // Of six rows two remain, ids 4 and 7. The others have no id, no date, a date that cannot be
    // read, or the id of a row already listed.
    server->script("GET", "text-messages/messages",
                   {answer(200, QJsonArray{textRow(4, "2026-12-19T12:00:00Z", "kept"),
                                           QJsonObject{{"From", "+1"}, {"Body", "no id"}, {"DateCreated", "2026-12-19T12:00:00Z"}},
                                           QJsonObject{{"ID", 5}, {"Body", "no date"}},
                                           textRow(6, "yesterday", "unreadable"),
                                           textRow(4, "2026-12-19T12:00:00Z", "kept"),
                                           textRow(7, "2026-12-19T11:00:00Z", "2026-12-19T11:00:00Z")})});
    auto model = conversation({"+13125550001"}, "1");
    QVERIFY(waitRows(*model, 2));
    // A text that reads as a date stays a text.
    QCOMPARE(column(*model, Roles::MessageRole), (QStringList{"kept", "2026-12-19T11:00:00Z"}));
}

// ---- the gateway -------------------------------------------------------------------

void TestTextMessages::gatewayRights()
{
    // A user with this single right can open every list the messaging pages load, the drivers'
    // included.
    const auto texter = server->sessionHolding("texter@example.com", {"send_sms"});
    for (const QString &path : {"drivers/short-list", "text-messages/driver-groups", "text-messages/messages?driverId=1",
                                "text-messages/unread-count?source=drivers"}) {
        const StandInServer::Reply reply = server->call("GET", path, {}, texter);
        QVERIFY2(reply.status == 200, qPrintable(path + ": " + reply.body));
    }
    const QJsonObject driver = server->call("GET", "drivers/short-list", {}, texter).json().array().at(0).toObject();
    // The gateway takes numbers in international form only, so the list has to supply them that
    // way.
    QVERIFY(driver.value("phoneNumber").toString().startsWith("+1"));
    QVERIFY(driver.contains("truckUnitNumber"));
    QVERIFY(!server->call("GET", "text-messages/driver-groups", {}, texter).json().array().isEmpty());

    // The right to see drivers gives neither their texts, nor the unread counts, nor sending.
    const auto reader = server->sessionHolding("reader@example.com", {"drivers_view"});
    for (const QString &path : {"text-messages/messages?driverId=1", "text-messages/unread-count?source=drivers"})
        QCOMPARE(server->call("GET", path, {}, reader).status, 403);
    QCOMPARE(server->callJson("POST", "send/sms", {{"to", QJsonArray{"+13125550001"}}, {"body", "x"}}, reader).status, 403);
    // With a right from another area, even the two contact lists are closed.
    const auto nobody = server->sessionHolding("nobody@example.com", {"orders_view"});
    QCOMPARE(server->call("GET", "text-messages/driver-groups", {}, nobody).status, 403);
    QCOMPARE(server->call("GET", "drivers/short-list", {}, nobody).status, 403);
}

void TestTextMessages::gatewayRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonArray>("to");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A number has to start with a plus sign, and neither brackets nor blanks are cleaned away.
    // The message repeats the number as it was given.
    QTest::newRow("demo spelling") << "send/sms" << QJsonArray{"(312) 555-3220"} << 400
                                   << "Invalid phone number (312) 555-3220";
    QTest::newRow("no plus") << "send/sms" << QJsonArray{"13125553220"} << 400 << "Invalid phone number 13125553220";
    // One bad number refuses the whole bulk send, and the message names that number and not the
    // first in the list.
    QTest::newRow("one bad of two") << "send/smsBulk" << QJsonArray{"+13125553220", "+0123"} << 400
                                    << "Invalid phone number +0123";
    // Two numbers need the bulk path. The empty message in this row and the next means that the
    // wording is not compared.
    QTest::newRow("two to sms") << "send/sms" << QJsonArray{"+13125553220", "+13125553221"} << 400 << QString();
    QTest::newRow("texts off") << "send/sms" << QJsonArray{"+13125553220"} << 409 << QString();
}

void TestTextMessages::gatewayRefusals()
{
    QFETCH(QString, path);
    QFETCH(QJsonArray, to);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Texting is switched off for the tenant in this one case, which is told by its status.
    if (status == 409)
        server->callJson("POST", "/test-control/tenant-settings",
                         {{"tenant", StandInServer::kFreightTenant}, {"smsEnabled", false}});
    const StandInServer::Reply reply =
        server->callJson("POST", path, {{"to", to}, {"body", "hello"}}, StandInServer::sessionHeaders(admin));
    QCOMPARE(reply.status, status);
    if (!message.isEmpty())
        QCOMPARE(reply.object().value("message").toString(), message);
    if (status == 409) {
        // With texting off, reading the messages is refused as well as sending.
        QCOMPARE(server->call("GET", "text-messages/messages?driverId=1", {}, StandInServer::sessionHeaders(admin)).status, 409);
        // Switched on again because the last check reads the messages, which would get the 409
        // too.
        server->callJson("POST", "/test-control/tenant-settings",
                         {{"tenant", StandInServer::kFreightTenant}, {"smsEnabled", true}});
    }
    // The two demo texts are still the only ones, so a refused send has stored nothing.
    QCOMPARE(adminGet("text-messages/messages?driverId=1").size(), 2);
}

// ---- the history record ---------------------------------------------------------------

void TestTextMessages::historyRecord_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("administrator") << QString::fromLatin1(StandInServer::kAdministrator);
    // He may read the texts but not the staff users: the sender's name still comes with a text.
    QTest::newRow("dispatcher") << QString::fromLatin1(StandInServer::kDispatcher);
}

void TestTextMessages::historyRecord()
{
    QFETCH(QString, reader);
    const QJsonObject granted = server->signIn(reader, server->demoPassword(), StandInServer::kFreightTenant);
    QVERIFY(!granted.isEmpty());
    // Gives the client session the reader's tokens, so the model's requests run with his rights.
    // The helper calls stay the administrator's.
    session->manager()->setTokens(granted.value("token").toObject());
    // The catalogue's editor of the list, on a demo text the dispatcher sent.
    QJsonObject sent;
    // Takes the first outgoing text that has a user, since a text without one has no sender's name
    // to compare.
    for (const QJsonValue &row : adminGet("text-messages")) {
        if (row["direction"].toString() == "outbound" && !row["userId"].isNull()) {
            sent = row.toObject();
            break;
        }
    }
    QVERIFY(!sent.isEmpty());
    // Created without a parent, so the unique_ptr alone owns it. The pointer cast from it below
    // merely looks at the same object and is null if the catalogue gives another type.
    std::unique_ptr<EditModel> editor(EditFactory::model("sms_history", nullptr));
    auto *history = qobject_cast<SmsHistoryModel *>(editor.get());
    QVERIFY(history);
    QCOMPARE(history->viewSource(), QStringLiteral("qrc:///qml/pages/edit/SmsHistoryPage.qml"));
    const QString id = QString::number(sent["id"].toInteger());
    QVERIFY(loadAndSettle(*history, id));
    QCOMPARE(history->errorText(), QString());
    // A single request brings the text and its sender together, as the relations are asked for in
    // the query.
    const QJsonArray gets = server->journal("text-messages/" + id, "GET");
    QCOMPARE(gets.size(), 1);
    QCOMPARE(StandInServer::queryOf(gets.at(0)),
             (QList<QPair<QString, QString>>{{"relations", "{\"user\":true}"}, {"mergeRelations", "true"}}));
    QCOMPARE(history->body(), sent["body"].toString());
    QCOMPARE(history->from(), sent["sender"].toString());
    QCOMPARE(history->to(), sent["receiver"].toString());
    QCOMPARE(history->direction(), QStringLiteral("outbound"));
    QCOMPARE(history->priceUnit(), QStringLiteral("USD"));
    QString sender;
    // The filter is JSON, so it is percent-encoded before it goes into the address; its braces and
    // quotes have no place in a query.
    const QString byAccount = QString::fromUtf8(QUrl::toPercentEncoding(
        QStringLiteral("{\"accountId\":{\"$eq\":%1}}").arg(sent["userId"].toInteger())));
    // Asked as the administrator, because the dispatcher may not read the staff users. This gives
    // the name from a source other than the one under test.
    for (const QJsonValue &row : server->call("GET", "users/list?fields=name&search=" + byAccount, {},
                                              StandInServer::sessionHeaders(admin))
                                     .object()
                                     .value("items")
                                     .toArray())
        sender = row["name"].toString();
    // An empty name on both sides would let the comparison below pass without showing anything.
    QVERIFY(!sender.isEmpty());
    QCOMPARE(history->user(), sender);
    QVERIFY(history->dateCreated().isValid());
    // Of the sender, the reader gets the name and no more than he may read of staff users.
    const QJsonObject user = server->call("GET", "text-messages/" + id + "?relations=%7B%22user%22%3Atrue%7D", {},
                                          StandInServer::sessionHeaders(granted))
                                 .object()
                                 .value("relations")
                                 .toObject()
                                 .value("user")
                                 .toObject();
    QCOMPARE(user.value("name").toString(), sender);
    // QJsonObject gives its keys sorted, so the list is compared in alphabetical order.
    if (reader == QLatin1String(StandInServer::kDispatcher))
        QCOMPARE(user.keys(), (QStringList{"id", "name"}));

    // Nothing to save: it ends at once, without a request.
    server->clearJournal();
    bool ok = false;
    QVERIFY(saveAndWait(*history, &ok));
    QVERIFY(ok);
    QCOMPARE(history->saving(), false);
    QCOMPARE(server->journal("text-messages").size(), 0);
}

void TestTextMessages::historyFields_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("dateSent");

    const QJsonObject base{{"sender", "+13125550100"}, {"receiver", "+13125553220"}, {"body", "2026-12-19T10:00:00Z"},
                           {"dateCreated", "2026-12-19T10:00:00Z"}, {"dateSent", "2026-12-19T10:00:05Z"}};
    // Fields given here replace those of the base record or are added to it; the base itself does
    // not change.
    const auto with = [&base](const QJsonObject &more) {
        QJsonObject record = base;
        for (auto it = more.begin(); it != more.end(); ++it)
            record.insert(it.key(), it.value());
        return record;
    };
    // The user's name wins over the id, and a price sent as a number becomes text without losing
    // digits.
    QTest::newRow("named user") << with({{"userId", 17}, {"user", QJsonObject{{"name", "Dee Dispatch"}}}, {"price", 0.0079}})
                                << "Dee Dispatch" << "17" << "0.0079" << true;
    // An empty name falls back to the user's id. A record without a price gives an empty text, not
    // 0.
    QTest::newRow("user without a name") << with({{"userId", 17}, {"user", QJsonObject{{"name", ""}}}})
                                         << "17" << "17" << QString() << true;
    // An id made of zeros counts as no id, so id() is empty, while user() still shows the text as
    // it came.
    QTest::newRow("user id 0") << with({{"userId", "0"}}) << "0" << "" << QString() << true;
    QTest::newRow("user id 00") << with({{"userId", "00"}}) << "00" << "" << QString() << true;
    // Ids need not be numbers, and this one is kept whole in both fields.
    QTest::newRow("user id as text") << with({{"userId", "ops-7"}}) << "ops-7" << "ops-7" << QString() << true;
    QJsonObject unsent = with({{"userId", 3}, {"price", "0.02"}});
    // Removing the field tests a text that has not gone out: its sending date has to be invalid
    // and not some default.
    unsent.remove("dateSent");
    QTest::newRow("not sent") << unsent << "3" << "3" << "0.02" << false;
}

void TestTextMessages::historyFields()
{
    QFETCH(QJsonObject, record);
    QFETCH(QString, user);
    QFETCH(QString, id);
    QFETCH(QString, price);
    QFETCH(bool, dateSent);
    // A gateway id that is no number.
    server->script("GET", "text-messages/SM12", {answer(200, record)});
    SmsHistoryModel history;
    QVERIFY(loadAndSettle(history, "SM12"));
    QCOMPARE(history.errorText(), QString());
    QCOMPARE(history.itemId(), QStringLiteral("SM12"));
    QCOMPARE(history.user(), user);
    QCOMPARE(history.id(), id);
    QCOMPARE(history.price(), price);
    QCOMPARE(history.dateSent().isValid(), dateSent);
    // A text that reads as a date stays the text.
    QCOMPARE(history.body(), QStringLiteral("2026-12-19T10:00:00Z"));
    QCOMPARE(history.from(), QStringLiteral("+13125550100"));
    // Setting the id by hand follows the same rule as loading it: nothing but zeros means none.
    history.setId("000");
    QCOMPARE(history.id(), QString());
}

void TestTextMessages::historyFailures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    // An answer with status 200 that holds an empty list counts as a failure too.
    QTest::newRow("no row") << "41" << QJsonArray{answer(200, QJsonArray{})} << "text-messages/41" << "Not found!";
    QTest::newRow("server error") << "41" << QJsonArray{answer(500, QJsonObject{{"message", "Store closed."}})}
                                  << "text-messages/41" << "Store closed.";
    // Sent as one segment ("..%2Fx", the journal shows it decoded), which the server refuses.
    QTest::newRow("path of its own") << "../x" << QJsonArray{} << "text-messages/../x" << "Invalid path.";
    // This id is refused before any request is made, which the empty path stands for.
    QTest::newRow("dot dot") << ".." << QJsonArray{} << QString() << "Not found!";
}

void TestTextMessages::historyFailures()
{
    QFETCH(QString, id);
    QFETCH(QJsonArray, answers);
    QFETCH(QString, path);
    QFETCH(QString, error);
    // The earlier record stays on the page when a refresh fails.
    server->script("GET", "text-messages/40", {answer(200, QJsonObject{{"body", "kept"}, {"userId", 2}})});
    SmsHistoryModel history;
    QVERIFY(loadAndSettle(history, "40"));
    QCOMPARE(history.body(), QStringLiteral("kept"));
    if (!answers.isEmpty())
        server->script("GET", path, answers);
    // Drops the first, successful load from the journal, so the count at the end covers the
    // failing one alone.
    server->clearJournal();
    QSignalSpy loaded(&history, &EditModel::loaded);
    QVERIFY(loadAndSettle(history, id));
    // A failure is reported once, with false, also when no request was made.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.constFirst().constFirst().toBool(), false);
    QCOMPARE(history.errorText(), error);
    QCOMPARE(history.body(), QStringLiteral("kept"));
    const QJsonArray gets = server->journal("text-messages", "GET");
    QCOMPARE(gets.size(), path.isEmpty() ? 0 : 1);
    if (!path.isEmpty())
        QVERIFY2(gets.at(0)["path"].toString().endsWith(path), qPrintable(gets.at(0)["path"].toString()));
}

// ---- as the dispatcher would ------------------------------------------------------------

void TestTextMessages::dispatcherWalk()
{
    // As the demo dispatcher, who holds the rights to send texts and read their history.
    const QJsonObject dispatcher =
        server->signIn(StandInServer::kDispatcher, server->demoPassword(), StandInServer::kFreightTenant);
    QVERIFY(!dispatcher.isEmpty());
    // Changing the tokens before any model is created makes every model request below run with the
    // dispatcher's rights.
    session->manager()->setTokens(dispatcher.value("token").toObject());
    FakeHttpScheduler scheduler(false);
    SmsDriverContactsModel contacts;
    QVERIFY(waitReset(contacts));
    const auto unread = [&contacts](int row) { return contacts.index(row, 0).data(Contacts::UnreadCountRole).toInt(); };
    // Stays -1 until a driver with unread texts turns up; if there are several, the last row is
    // taken.
    int busy = -1;
    QVERIFY(TestWaits::waitFor([&] {
        for (int row = 0; row < contacts.rowCount(); ++row) {
            if (unread(row) > 0)
                busy = row;
        }
        return busy >= 0;
    }, 10000));
    QCOMPARE(unread(busy), 2);
    const QModelIndex driver = contacts.index(busy, 0);
    const QString phone = driver.data(Contacts::IdentifiersRole).toString();

    // Opening the conversation reads it; the next poll shows no unread texts.
    auto talk = conversation({phone}, driver.data(Contacts::ItemIdRole).toString());
    // Loading these rows is what makes the server count the texts as read; no separate command is
    // sent for it.
    QVERIFY(waitRows(*talk, 3));
    QCOMPARE(scheduler.fireFor(&contacts), qint64(30000));
    QVERIFY(TestWaits::waitFor([&] { return unread(busy) == 0; }, 10000));

    talk->sendMessage("on my way");
    QVERIFY(waitStatus(*talk, 0, ConversationModel::Sent));

    // An incoming text appears at the next poll, once.
    const StandInServer::Reply in = server->callJson(
        "POST", "/test-control/texts/incoming",
        {{"tenant", StandInServer::kFreightTenant}, {"from", phone}, {"to", "+13125550100"}, {"body", "Arrived."}});
    QVERIFY2(in.status == 200, in.body.constData());
    // The timer is tried until it is there: fireFor() gives -1 while the model has not yet set its
    // next poll.
    QVERIFY(TestWaits::waitFor([&] { return scheduler.fireFor(talk.get()) == 30000; }, 10000));
    // Three texts at the start, the one just sent and the one that came in make five.
    QVERIFY(waitRows(*talk, 5));
    QCOMPARE(talk->index(0).data(Roles::MessageRole).toString(), QStringLiteral("Arrived."));
    QCOMPARE(talk->index(0).data(Roles::SentByMeRole).toBool(), false);
    QCOMPARE(column(*talk, Roles::MessageRole).count("on my way"), 1);

    // The first group's text goes out as a job with progress.
    SmsGroupContactsModel groups;
    QVERIFY(waitReset(groups));
    QVERIFY(groups.rowCount() > 0);
    const QStringList members = groups.index(0, 0).data(Contacts::IdentifiersRole).toStringList();
    QCOMPARE(members.size(), 3);
    auto group = conversation(members, groups.index(0, 0).data(Contacts::ItemIdRole).toString(), false);
    QVERIFY(waitRows(*group, 1));
    QSignalSpy maximum(group.get(), &SmsConversationModel::progressMaximumChanged);
    group->sendMessage("Yard closes at 18:00.");
    // The maximum is the number of members and is set within the call, before the server has
    // answered.
    QCOMPARE(group->progressMaximum(), 3);
    QVERIFY(waitStatus(*group, 0, ConversationModel::Sent));
    QCOMPARE(group->progressMaximum(), -1);
    QVERIFY(requests("send/smsBulk", "POST") == 1);
    // Listed once under the group, with the id the send answered.
    QVERIFY(TestWaits::waitFor([&] { return scheduler.fireFor(group.get()) == 30000; }, 10000));
    // Four calls in all: the load and one poll of the driver's conversation, then the load and one
    // poll of the group's.
    QVERIFY(waitRequests("text-messages/messages", 4));
    TestWaits::waitFor([&] { return scheduler.pendingCount() >= 3; }, 10000);
    QCOMPARE(column(*group, Roles::MessageRole).count("Yard closes at 18:00."), 1);
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestTextMessages)
#include "tst_textmessages.moc"
