// The shell's models against the stand-in over real HTTP: the taskbar badge,
// the bell's notifications (pages, marks, pushed events), the global search
// and the scheduled jobs with their lists.
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/app/appinfo.h"
#include "gui/models/notifications/notificationsmodel.h"
#include "gui/models/scheduledjobs/scheduledjobmodel.h"
#include "gui/models/scheduledjobs/scheduledjobslistmodel.h"
#include "gui/models/scheduledjobs/scheduledshortlistmodel.h"
#include "gui/models/search/globalsearchmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/quickitems/taskbar/taskbarbutton.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QImage>
#include <QUrlQuery>

namespace {

// "GET notifications/unread-count", in the order the stand-in received them.
QStringList calls(const StandInServer &server, const QString &part)
{
    QStringList list;
    for (const QJsonValue &entry : server.journal(part)) {
        const QJsonObject call = entry.toObject();
        // Takes what follows the API prefix, so a path ending in "/api/app/notifications" gives
        // "GET notifications". The query is held apart in the journal and does not appear here.
        list << call.value("method").toString() + ' ' + call.value("path").toString().section(QStringLiteral("/api/app/"), 1);
    }
    return list;
}

// One notification as the server would send it. The fixed date is the same for all rows, so tests
// tell them apart by id.
QJsonObject row(qint64 id, const QString &message, bool wasRead = false)
{
    return {{"id", id}, {"message", message}, {"date", "2026-03-01T10:00:00.000Z"}, {"wasRead", wasRead}};
}

// Collects one id per row in row order, so tests can compare positions and find repeats.
QList<uint> idsOf(const QAbstractItemModel &model, int role)
{
    QList<uint> ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids.append(model.index(i, 0).data(role).toUInt());
    return ids;
}

} // namespace

// The server and the temporary home live for the whole class, while the server's data and the
// client session are renewed for every test function and data row.
class ShellServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void counterIcon_data();
    void counterIcon();
    void counterWithoutWindow();

    void notificationsStartWithCountThenPage();
    void notificationsFailedCount();
    void notificationsOlderPages();
    void notificationsDedupeAgainstHeldRows();
    void notificationsMarks();
    void notificationsCountNeverBelowZero();
    void notificationsPushedEvent();

    void searchSends_data();
    void searchSends();
    void searchRows_data();
    void searchRows();
    void searchNewerDropsOlder();
    void searchFindsDriver();

    void jobLoads_data();
    void jobLoads();
    void jobFailedLoad();
    void jobItemBodies_data();
    void jobItemBodies();
    void jobItemsAgainstServer();
    void jobSaveBody();
    void jobValidation_data();
    void jobValidation();
    void shortList();
    void jobsListSelection();

private:
    // The unread count and first page have come.
    bool waitFirstPage(NotificationsModel &model);
    QString jobId(const QString &type, const QString &status) const;
    // Signs in anew at each call, so these direct requests run in a session of their own, apart
    // from the one the models use.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(
            m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant));
    }

    // The order matters: members are destroyed in reverse, so the session goes before the server
    // it was built on, and the home goes last.
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
};

void ShellServicesTest::initTestCase()
{
    m_home = std::make_unique<TemporaryHome>();
    // Set before the first session exists, since Qt uses both names to locate an application's
    // settings. The tray message's title is later compared with the application name too.
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // The variable must be set in this process before init() creates the first client session.
    qputenv("VELQUOR_SHARED_SECRETS", m_server->secretsPath().toUtf8());
}

void ShellServicesTest::init()
{
    // The order is fixed: fresh data first, then a new session that signs in to it.
    m_server->reset();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Clears the requests made while signing in. The tests address journal entries by position,
    // such as at(0), and compare exact sizes.
    m_server->clearJournal();
}

void ShellServicesTest::cleanup()
{
    // Ends the session now, so that the next reset() of the server does not happen under a client
    // that is still signed in.
    m_session.reset();
    m_server->clearScripts();
}

void ShellServicesTest::counterIcon_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("red");
    // The pixels are positions in a 100 by 100 image. The drawn shape covers the left edge at
    // mid-height but neither the corner nor the strip near the bottom.
    QTest::newRow("left end of the pill") << 5 << QPoint(3, 40) << true;
    QTest::newRow("rounded corner") << 5 << QPoint(0, 0) << false;
    QTest::newRow("bottom strip") << 5 << QPoint(50, 90) << false;
    // The longer text of a large count must not make the shape grow into the bottom strip.
    QTest::newRow("99+ bottom strip") << 150 << QPoint(50, 90) << false;
}

void ShellServicesTest::counterIcon()
{
    QFETCH(int, count);
    QFETCH(QPoint, pixel);
    QFETCH(bool, red);
    const QImage image = TaskbarButton::counterIcon(count).pixmap(QSize(100, 100)).toImage();
    QCOMPARE(image.size(), QSize(100, 100));
    const QColor colour = image.pixelColor(pixel);
    // A filled pixel must match the colour exactly and be opaque. For an empty one the alpha alone
    // counts, since a fully transparent pixel shows no colour.
    if (red)
        QCOMPARE(colour, QColor(235, 88, 88, 255));
    else
        QCOMPARE(colour.alpha(), 0);

    // 99 is drawn as itself, every count from 100 as the same "99+".
    const auto badge = [](int n) { return TaskbarButton::counterIcon(n).pixmap(QSize(100, 100)).toImage(); };
    QVERIFY(badge(99) != badge(100));
    QCOMPARE(badge(100), badge(12345));
    // Shows that the digit itself is drawn. A plain red shape without a number would pass the
    // pixel rows above.
    QVERIFY(badge(7) != badge(8));
    // A count of 0 gives a null icon, not one showing "0", so there is no badge to display.
    QVERIFY(TaskbarButton::counterIcon(0).isNull());
    QVERIFY(TaskbarButton::counterIcon(0).pixmap(QSize(100, 100)).isNull());
}

void ShellServicesTest::counterWithoutWindow()
{
    // The precondition of this test: without a top-level window the button has nothing to attach
    // to. The calls below then have to return without harm, both when setting and when clearing
    // the counter.
    QVERIFY(QGuiApplication::topLevelWindows().isEmpty());
    TaskbarButton button;
    button.updateCounter(5);
    button.updateCounter(0);
}

// Has to be called right after the model is constructed. The spy sees only later insertions, which
// works because no reply is handled before wait() runs the event loop. The page is requested after
// the count, so the count is known by then as well.
bool ShellServicesTest::waitFirstPage(NotificationsModel &model)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    return inserted.wait(10000);
}

void ShellServicesTest::notificationsStartWithCountThenPage()
{
    // The spy sits on the singleton and is attached before the model exists, so the first relayed
    // count cannot be missed.
    QSignalSpy relayed(&ConfigurationManager::instance(), &ConfigurationManager::countNotificationsChanged);
    NotificationsModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(waitFirstPage(model));
    // The order is part of the rule: the page is asked for after the count, never alongside it.
    QCOMPARE(calls(*m_server, "notifications"),
             (QStringList{"GET notifications/unread-count", "GET notifications"}));
    // Entry 0 is the count request, so the page request is entry 1.
    QCOMPARE(StandInServer::queryOf(m_server->journal("notifications", "GET").at(1)),
             (QList<QPair<QString, QString>>{{"page", "1"}, {"limit", "10"}}));
    QCOMPARE(model.unreadCount(), 8u);
    // The count is also passed on through ConfigurationManager, once and with the same number, for
    // listeners that do not know the model.
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(relayed.at(0).at(0).toUInt(), 8u);
    QCOMPARE(model.rowCount(), 10);
    // Row 0 is unread and row 9 is read. The test of the marks relies on exactly these two rows.
    QCOMPARE(model.index(0).data(NotificationsModel::WasReadRole), QVariant(0));
    QCOMPARE(model.index(9).data(NotificationsModel::WasReadRole), QVariant(1));
    // Numbering starts at Qt::UserRole + 1, which is 257, and puts "wasRead" at 260. Inserting a
    // role in between would shift the later ones.
    QCOMPARE(model.roleNames().value(257), QByteArray("message"));
    QCOMPARE(model.roleNames().value(260), QByteArray("wasRead"));
}

void ShellServicesTest::notificationsFailedCount()
{
    m_server->script("GET", "notifications/unread-count", {answer(500, QJsonObject{{"message", "Count unavailable"}})}, true);
    NotificationsModel model;
    QSignalSpy error(&model, &NotificationsModel::error);
    QVERIFY(error.wait(10000));
    QVERIFY(error.at(0).at(0).toString().contains("Count unavailable"));
    // A failed count ends the start: no page is requested, and the model stays empty.
    QCOMPARE(calls(*m_server, "notifications"), (QStringList{"GET notifications/unread-count"}));
    QCOMPARE(model.rowCount(), 0);
}

// Older pages go 2, 3, 4 and are appended; an empty page still counts.
void ShellServicesTest::notificationsOlderPages()
{
    NotificationsModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(waitFirstPage(model));
    const QList<uint> first = idsOf(model, NotificationsModel::IdRole);
    // With true the call asks for the next older page. The demo data holds 25 notifications, so
    // the row count goes 10, 20, 25 and then stays.
    model.getNotifications(true);
    QTRY_COMPARE(model.rowCount(), 20);
    // The first ten ids are unchanged and in place, so older rows were added below them.
    QCOMPARE(idsOf(model, NotificationsModel::IdRole).mid(0, 10), first);
    model.getNotifications(true);
    QTRY_COMPARE(model.rowCount(), 25);
    model.getNotifications(true);
    // An empty page does not change the row count, so the journal is watched instead: one count
    // request and pages 1 to 4 make 5 entries.
    QTRY_COMPARE(m_server->journal("notifications", "GET").size(), 5);
    model.getNotifications(true);
    QTRY_COMPARE(m_server->journal("notifications", "GET").size(), 6);
    QStringList pages;
    const QJsonArray journal = m_server->journal("notifications", "GET");
    // Starts at 1 to skip the count request, which has no page.
    for (qsizetype i = 1; i < journal.size(); ++i)
        pages.append(QUrlQuery(journal.at(i).toObject().value("query").toString()).queryItemValue("page"));
    QCOMPARE(pages, (QStringList{"1", "2", "3", "4", "5"}));
    // Pages 4 and 5 were empty, yet the number still moved from 3 to 5.
    QCOMPARE(model.page(), 5);
    QCOMPARE(model.rowCount(), 25);
    QCOMPARE(QSet<uint>(first.begin(), first.end()).size(), 10);
}

// A page is compared with the held rows only: a repeat inside the reply stays.
void ShellServicesTest::notificationsDedupeAgainstHeldRows()
{
    NotificationsModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(waitFirstPage(model));
    // Any id already held will do. It is repeated in the scripted replies to trigger the
    // comparison.
    const uint held = model.index(3).data(NotificationsModel::IdRole).toUInt();
    m_server->script("GET", "notifications",
                     {answer(200, QJsonArray{row(held, "old"), row(9001, "new"), row(9001, "new again"), row(9002, "newer")})});
    // Without an argument page 1 is read again. Of the four rows the held one is dropped, while
    // 9001, the second 9001 and 9002 stay, so 10 rows become 13. They go to the top in the order
    // of the reply.
    model.getNotifications();
    QTRY_COMPARE(model.rowCount(), 13);
    QCOMPARE(idsOf(model, NotificationsModel::IdRole).mid(0, 3), (QList<uint>{9001, 9001, 9002}));
    // Refreshing leaves the page number alone, so the next older page is still page 2.
    QCOMPARE(model.page(), 1);
    QCOMPARE(StandInServer::queryOf(m_server->journal("notifications", "GET").last()),
             (QList<QPair<QString, QString>>{{"page", "1"}, {"limit", "10"}}));

    // Older rows that repeat held ones add only the new, at the end.
    m_server->script("GET", "notifications", {answer(200, QJsonArray{row(held, "old"), row(9100, "older")})});
    // Of the two rows only 9100 is new: 13 rows become 14, and it takes the last index, 13.
    model.getNotifications(true);
    QTRY_COMPARE(model.rowCount(), 14);
    QCOMPARE(model.index(13).data(NotificationsModel::IdRole).toUInt(), 9100u);

    // Nothing new, no error text: nothing happens.
    QSignalSpy changed(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy error(&model, &NotificationsModel::error);
    m_server->script("GET", "notifications", {answer(200, QJsonArray{row(held, "old")}), answer(200, QJsonArray{})});
    // The two scripted answers serve a refresh with one held row and an older page with none.
    // Neither may insert a row or report an error.
    model.getNotifications();
    model.getNotifications(true);
    // The six entries are the count, the first page, and then a refresh and an older page, each
    // twice.
    QTRY_COMPARE(m_server->journal("notifications", "GET").size(), 6);
    QTest::qWait(0);
    // The journal shows that the requests arrived, not that their replies were handled, so pending
    // events are run before the spies are read.
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(error.size(), 0);
}

void ShellServicesTest::notificationsMarks()
{
    NotificationsModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(waitFirstPage(model));
    const uint unread = model.index(0).data(NotificationsModel::IdRole).toUInt();
    const uint read = model.index(9).data(NotificationsModel::IdRole).toUInt();

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&model, &NotificationsModel::unreadCountChanged);
    // Id 0 stands for no notification and must send nothing. The single "/read" entry below
    // belongs to the next call alone.
    model.markAsRead(0);
    model.markAsRead(unread);
    QVERIFY(count.wait(10000));
    // The start count of 8 goes down by one, and the row changes to read with exactly one
    // dataChanged.
    QCOMPARE(model.unreadCount(), 7u);
    QCOMPARE(model.index(0).data(NotificationsModel::WasReadRole), QVariant(1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(calls(*m_server, "/read").size(), 1);

    // A row already read: no dataChanged, the count still goes down.
    model.markAsRead(read);
    QVERIFY(count.wait(10000));
    // 7 becomes 6 although the row was read before: the count follows the successful request, not
    // the change of the row.
    QCOMPARE(model.unreadCount(), 6u);
    QCOMPARE(changed.size(), 1);

    // A failed mark is silent.
    m_server->script("GET", "notifications/*", {answer(500)});
    QSignalSpy error(&model, &NotificationsModel::error);
    // The wildcard in the script covers any id, so the 500 meets whichever row is marked here.
    model.markAsRead(model.index(1).data(NotificationsModel::IdRole).toUInt());
    // The third mark did reach the server, so the unchanged count below is due to the failed reply
    // and not to a request that was never sent.
    QTRY_COMPARE(calls(*m_server, "/read").size(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(model.unreadCount(), 6u);
    QCOMPARE(error.size(), 0);
    // Removes the script before read-all is sent, since the wildcard path would cover that request
    // too.
    m_server->clearScripts();

    model.markAllAsRead();
    QVERIFY(count.wait(10000));
    QCOMPARE(model.unreadCount(), 0u);
    // One request marks every row held, including those that were never marked singly.
    for (int i = 0; i < model.rowCount(); ++i)
        QCOMPARE(model.index(i).data(NotificationsModel::WasReadRole), QVariant(1));
    // With a count of 0 nothing is sent.
    model.markAllAsRead();
    QCoreApplication::processEvents();
    // There is still a single read-all entry after the second call, because the count was already
    // 0.
    QCOMPARE(calls(*m_server, "read-all").size(), 1);
    // Views cannot write the read state through setData(). It changes through the mark calls,
    // which tell the server first.
    QVERIFY(!model.setData(model.index(0), 1, NotificationsModel::WasReadRole));
}

void ShellServicesTest::notificationsCountNeverBelowZero()
{
    NotificationsModel model;
    QVERIFY(waitFirstPage(model));
    // Forces the count to 0 while row 0 is still unread, a state in which plain subtraction from
    // an unsigned number would wrap around.
    model.setUnreadCount(0);
    QSignalSpy count(&model, &NotificationsModel::unreadCountChanged);
    model.markAsRead(model.index(0).data(NotificationsModel::IdRole).toUInt());
    // Waiting for the row to turn read proves that the reply was handled, so the count below is
    // checked after the point where it could have dropped.
    QTRY_COMPARE(model.index(0).data(NotificationsModel::WasReadRole), QVariant(1));
    QCOMPARE(model.unreadCount(), 0u);
    // A count that stays at 0 is not a change and must not be signalled as one.
    QCOMPARE(count.size(), 0);
}

// Event 1100 tops the list without a dedupe, counts one more and asks for a tray message.
void ShellServicesTest::notificationsPushedEvent()
{
    // The stream has to be open before the notification is created, or the test would race the
    // connection.
    QVERIFY(m_session->waitForStream());
    NotificationsModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(waitFirstPage(model));
    QSignalSpy tray(&ConfigurationManager::instance(), &ConfigurationManager::showNotification);
    QSignalSpy relayed(&ConfigurationManager::instance(), &ConfigurationManager::countNotificationsChanged);
    // The notification is addressed to a single user, so the id of the signed-in user is looked up
    // first through a separate sign-in.
    const QJsonObject granted =
        m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant);
    const qint64 userId = granted.value("user").toObject().value("id").toInteger();
    // Creates the notification on the server, so the model has to learn of it through the event
    // stream.
    const StandInServer::Reply created = m_server->callJson(
        "POST", "/test-control/notifications",
        {{"tenant", StandInServer::kFreightTenant}, {"userId", userId},
         {"message", "Order <a href=\"/orders/7\">#7</a> &amp; more"}});
    QCOMPARE(created.status, 200);
    QVERIFY(tray.wait(10000));
    QCOMPARE(tray.at(0).at(0).toString(), QCoreApplication::applicationName());
    // The tray shows plain text: the link around "#7" is gone but its text stays, and the
    // ampersand entity is decoded.
    QCOMPARE(tray.at(0).at(1).toString(), QStringLiteral("Order #7 & more"));
    QCOMPARE(model.rowCount(), 11);
    // The new row is at index 0, above the ten rows of the first page.
    QCOMPARE(model.index(0).data(NotificationsModel::IdRole).toUInt(), uint(created.object().value("id").toInteger()));
    // 8 unread from the start plus the pushed one. The relay must carry the same 9.
    QCOMPARE(model.unreadCount(), 9u);
    QCOMPARE(relayed.last().at(0).toUInt(), 9u);

    // The same id again: a second row, one more unread.
    model.handleEvents(1100, {{"id", created.object().value("id").toInteger()}, {"message", "again"}, {"wasRead", true}});
    // A different event number is ignored, so rows and count reflect event 1100 alone: 12 rows and
    // 10 unread. The repeated notification was counted although its payload says it was read.
    model.handleEvents(1120, {{"id", 5}});
    QCOMPARE(model.rowCount(), 12);
    QCOMPARE(model.unreadCount(), 10u);
}

void ShellServicesTest::searchSends_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");
    // The rows fix the rule: a text is sent if it has at least three characters or consists of
    // digits alone. So "7" goes out, while "ab" and "1a" do not.
    QTest::newRow("two letters") << "ab" << false;
    QTest::newRow("three letters") << "abc" << true;
    QTest::newRow("one digit") << "7" << true;
    QTest::newRow("two digits") << "12" << true;
    QTest::newRow("digit and letter") << "1a" << false;
    // Three characters, so it is sent. The query is compared afterwards, which shows that the
    // percent signs reach the server unchanged.
    QTest::newRow("percent") << "%_%" << true;
}

void ShellServicesTest::searchSends()
{
    QFETCH(QString, text);
    QFETCH(bool, sent);
    GlobalSearchModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.search(text);
    // Checked before the event loop runs: search() must switch the flag on by itself, not when the
    // reply comes.
    QCOMPARE(model.processing(), sent);
    // A text that is too short causes no request and no reset, so the model is left as it was.
    if (!sent) {
        QCoreApplication::processEvents();
        QCOMPARE(m_server->journal("main/search").size(), 0);
        QCOMPARE(reset.size(), 0);
        return;
    }
    QVERIFY(reset.wait(10000));
    QCOMPARE(StandInServer::queryOf(m_server->journal("main/search").at(0)), (QList<QPair<QString, QString>>{{"s", text}}));
    QVERIFY(!model.processing());
    // Holds even for a search without hits, because the model then shows a row with a message.
    QVERIFY(model.rowCount() >= 1);
}

void ShellServicesTest::searchRows_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ids");
    // A row's text joins the entity name, the text and the id with commas. An empty text is left
    // out together with its comma: "Order, ID: 15" and not "Order, , ID: 15".
    QTest::newRow("two kinds") << answer(200, QJsonArray{
        QJsonObject{{"id", 15}, {"text", ""}, {"tableName", "orders"}, {"entityName", "Order"}},
        QJsonObject{{"id", 42}, {"text", "Unit 104"}, {"tableName", "trucks"}, {"entityName", "Truck"}}})
        << QStringList{"Order, ID: 15", "Truck, Unit 104, ID: 42"} << QStringList{"15", "42"};
    // An empty result becomes one message row. Its empty item id is what tells it from a hit.
    QTest::newRow("no rows") << answer(200, QJsonArray{}) << QStringList{"Opps!! There are no result found."} << QStringList{""};
    // A failed search also fills one row, with the server's text in place of the standard message.
    QTest::newRow("failure shows its text") << answer(422, QJsonObject{{"message", "Search is resting"}})
                                            << QStringList{"Search is resting"} << QStringList{""};
}

void ShellServicesTest::searchRows()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ids);
    m_server->script("GET", "main/search", {reply}, true);
    GlobalSearchModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.search("abc");
    QVERIFY(reset.wait(20000));
    QStringList gotTexts, gotIds;
    for (int i = 0; i < model.rowCount(); ++i) {
        gotTexts.append(model.index(i).data(GlobalSearchModel::TextRole).toString());
        gotIds.append(model.index(i).data(GlobalSearchModel::ItemIdRole).toString());
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotIds, ids);
    // All three role names are compared with their numbers, so an added, renamed or moved role
    // fails.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "text"}, {258, "table"}, {259, "itemId"}}));
}

// A newer search closes the open reset; the older reply is dropped.
void ShellServicesTest::searchNewerDropsOlder()
{
    // The first answer is held back for 400 ms and the second is not, so the replies arrive in the
    // opposite order of the searches.
    m_server->script("GET", "main/search",
                     {QJsonObject{{"status", 200}, {"delayMs", 400},
                                  {"body", QJsonArray{QJsonObject{{"id", 1}, {"text", "slow"}, {"tableName", "orders"}, {"entityName", "Order"}}}}},
                      answer(200, QJsonArray{QJsonObject{{"id", 2}, {"text", "fast"}, {"tableName", "orders"}, {"entityName", "Order"}}})});
    GlobalSearchModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy processing(&model, &GlobalSearchModel::processingChanged);
    model.search("slow");
    // Sent while the first search is still waiting for its reply. The model tester would report a
    // reset begun twice without an end in between.
    model.search("fast");
    // The flag must go off with the reply to the newer search and not wait for the older one.
    QTRY_VERIFY_WITH_TIMEOUT(!model.processing(), 10000);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(GlobalSearchModel::TextRole).toString(), QStringLiteral("Order, fast, ID: 2"));
    // The slow reply arrives and changes nothing.
    QTest::qWait(600);
    // The pause of 600 ms is longer than the 400 ms delay, so the slow reply has had time to
    // arrive and be dropped.
    QCOMPARE(model.index(0).data(GlobalSearchModel::TextRole).toString(), QStringLiteral("Order, fast, ID: 2"));
    model.search("again");
    // Clearing while a search is under way must end it at once: no event loop runs before the two
    // checks below.
    model.clear();
    QVERIFY(!model.processing());
    QCOMPARE(model.rowCount(), 0);
}

void ShellServicesTest::searchFindsDriver()
{
    // Takes the driver with the lowest id from the server itself, so the test does not depend on a
    // name written here.
    const StandInServer::Reply drivers = m_server->call("GET", "drivers/list?limit=1&sort=id||ASC", {}, admin());
    const QJsonObject driver = drivers.object().value("items").toArray().at(0).toObject();
    const QString first = driver.value("firstName").toString();
    QVERIFY(!first.isEmpty());
    GlobalSearchModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The name is searched in upper case, so a hit shows that the search ignores case.
    model.search(first.toUpper());
    QVERIFY(reset.wait(10000));
    bool found = false;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        // Table and id are compared together, because rows of different tables can have the same
        // id.
        if (index.data(GlobalSearchModel::TableRole).toString() == QLatin1String("drivers")
            && index.data(GlobalSearchModel::ItemIdRole).toString() == QString::number(driver.value("id").toInteger()))
            found = index.data(GlobalSearchModel::TextRole).toString().startsWith(QStringLiteral("Driver, "));
    }
    QVERIFY(found);
}

// Finds a job by type and status so that the tests need no fixed ids. It relies on the demo data
// having one: with an empty list the chain of lookups would end in "0".
QString ShellServicesTest::jobId(const QString &type, const QString &status) const
{
    const QString filter = QStringLiteral(R"({"type":{"$eq":"%1"},"status":{"$eq":"%2"}})").arg(type, status);
    // The filter is JSON with quotes and braces, so it is percent-encoded as a whole after the two
    // values have been filled in.
    const StandInServer::Reply reply = m_server->call(
        "GET", "scheduled-jobs/list?limit=1&search=" + QString::fromLatin1(QUrl::toPercentEncoding(filter)), {}, admin());
    return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
}

void ShellServicesTest::jobLoads_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<bool>("readOnly");
    // A settlements job that is still scheduled can be edited. The other three statuses load
    // read-only.
    QTest::newRow("settlements scheduled") << "Settlements" << "Scheduled" << "settlements" << "settlements" << false;
    QTest::newRow("settlements successful") << "Settlements" << "Successful" << "settlements" << "settlements" << true;
    QTest::newRow("settlements error") << "Settlements" << "Error" << "settlements" << "settlements" << true;
    QTest::newRow("settlements canceled") << "Settlements" << "Canceled" << "settlements" << "settlements" << true;
    // For invoicing the two names differ: the items are listed as "orders_accounting" but edited
    // as "orders".
    QTest::newRow("invoicing scheduled") << "Invoicing" << "Scheduled" << "orders_accounting" << "orders" << false;
}

void ShellServicesTest::jobLoads()
{
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(QString, tableName);
    QFETCH(QString, editName);
    QFETCH(bool, readOnly);
    // The lookup comes before the model is made, since every run of this test loads a different
    // job.
    const QString id = jobId(type, status);
    ScheduledJobModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.itemsTableName(), tableName);
    QCOMPARE(model.itemsEditName(), editName);
    QCOMPARE(model.readOnly(), readOnly);
    QCOMPARE(int(model.type()), type == QLatin1String("Settlements") ? 1 : 2);
    // Turns the status text of the data row into the enum value through the meta-object, so the
    // row names must match the enum keys exactly.
    QCOMPARE(model.status(), static_cast<ScheduledJobManager::Status>(
                                 QMetaEnum::fromType<ScheduledJobManager::Status>().keyToValue(status.toLatin1())));
    QVERIFY(model.itemsTableModel());
    // The items table belongs to the job model and is destroyed with it.
    QCOMPARE(model.itemsTableModel()->parent(), &model);
    // Rows can be ticked only where items may be removed, so this is the exact opposite of
    // read-only.
    QCOMPARE(model.itemsTableModel()->checkable(), !readOnly);
    QVERIFY(!model.companyId().isEmpty());
    QVERIFY(model.scheduledFor().isValid());
    QVERIFY(model.itemsFilter());
    // value(0) gives a null pointer for an empty list where at(0) would assert, so the next line
    // can report a missing column as a test failure.
    const TableFilterColumn *column = model.itemsFilter()->columns().value(0);
    QVERIFY(column);
    // The items are not a list of their own: the table shows the rows whose ID is IN the job's
    // item ids.
    QCOMPARE(column->name(), QStringLiteral("ID"));
    QCOMPARE(column->operation(), QStringLiteral("IN"));
    // A scheduled job of the demo data has two items. For the other statuses the list is empty,
    // yet the column must still be there.
    QCOMPARE(column->value().toStringList().size(), status == QLatin1String("Scheduled") ? 2 : 0);
}

// A failed load: the error, then loaded(false); no items table is made.
void ShellServicesTest::jobFailedLoad()
{
    m_server->script("GET", "scheduled-jobs/4", {answer(500, QJsonObject{{"message", "Jobs are down"}})}, true);
    ScheduledJobModel model;
    QSignalSpy error(&model, &EditModel::error);
    QSignalSpy loaded(&model, &EditModel::loaded);
    // The reply for this path is scripted, so it does not matter whether job 4 exists.
    model.load("4");
    QVERIFY(loaded.wait(20000));
    // Checked when loaded() has just arrived: the error must have been emitted by then, and only
    // once.
    QCOMPARE(error.size(), 1);
    QVERIFY(error.at(0).at(0).toString().contains("Jobs are down"));
    QVERIFY(!model.itemsTableModel());
    QVERIFY(model.errorText().contains("Jobs are down"));
    // Item calls without an items table send nothing.
    m_server->clearJournal();
    // Valid arguments on purpose, so it is the absence of the items table that stops the three
    // calls and not a bad id.
    model.addItems({"5"});
    model.removeItem("5");
    model.removeCheckedItems();
    QCoreApplication::processEvents();
    QCOMPARE(m_server->journal("scheduled-jobs").size(), 0);
}

void ShellServicesTest::jobItemBodies_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QJsonObject>("body");
    // The ids arrive as text and leave as JSON numbers.
    QTest::newRow("numbers") << QStringList{"5", "7"} << QJsonObject{{"ids", QJsonArray{5, 7}}};
    // Ids that are empty, zero or not numeric are dropped one by one without spoiling the rest. "
    // 00 " counts as zero, and 12 is the one left.
    QTest::newRow("empty, zero and text dropped") << QStringList{"", "0", " 00 ", "abc", "12"} << QJsonObject{{"ids", QJsonArray{12}}};
    // With no usable id the body is an empty object, without an "ids" key, rather than an empty
    // array under it.
    QTest::newRow("nothing") << QStringList{} << QJsonObject{};
    QTest::newRow("only bad ids") << QStringList{"", "x"} << QJsonObject{};
}

void ShellServicesTest::jobItemBodies()
{
    QFETCH(QStringList, ids);
    QFETCH(QJsonObject, body);
    QCOMPARE(QJsonObject::fromVariantMap(ScheduledJobModel::idsBody(ids)), body);
}

void ShellServicesTest::jobItemsAgainstServer()
{
    const QString id = jobId("Settlements", "Scheduled");
    ScheduledJobModel model;
    QVERIFY(loadAndSettle(model, id));
    // The item ids are read from the filter, which is where the model keeps the current list.
    const QStringList before = model.itemsFilter()->columns().at(0)->value().toStringList();
    // Asks for settlements that belong to no job yet, since one that is already scheduled could
    // not be added.
    const StandInServer::Reply free = m_server->call(
        "GET", "settlements/list?limit=0&search=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"scheduledJobID":{"$isnull":true}})")),
        {}, admin());
    const QString item = QString::number(free.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    // Clears the lookups above, so that at(0) below is the request sent by addItems().
    m_server->clearJournal();

    // A successful change replaces the filter object, so a different pointer is the sign that the
    // reply was handled. The QPointer keeps the comparison valid if the old filter is deleted.
    QPointer<TableFilterModel> oldFilter = model.itemsFilter();
    // The empty id must be dropped on the way: the body below holds a single number.
    model.addItems({item, ""});
    QTRY_VERIFY(model.itemsFilter() != oldFilter);
    QCOMPARE(StandInServer::bodyOf(m_server->journal("add-items").at(0)), (QJsonObject{{"ids", QJsonArray{item.toLongLong()}}}));
    // The added id goes to the end, and the two earlier ones keep their places.
    QCOMPARE(model.itemsFilter()->columns().at(0)->value().toStringList(), before + QStringList{item});

    oldFilter = model.itemsFilter();
    model.removeItem(before.at(0));
    QTRY_VERIFY(model.itemsFilter() != oldFilter);
    // A removal names its item in the path of a DELETE request, unlike an addition, which sends a
    // body.
    QVERIFY(m_server->journal("remove-item/" + before.at(0), "DELETE").size() == 1);
    // Of the first two ids the second remains, followed by the one added above.
    QCOMPARE(model.itemsFilter()->columns().at(0)->value().toStringList(), (QStringList{before.at(1), item}));

    // A refused change reports the server's text and keeps the filter.
    QSignalSpy error(&model, &EditModel::error);
    oldFilter = model.itemsFilter();
    // The item was added a moment ago, so the server refuses it this time.
    model.addItems({item});
    QVERIFY(error.wait(10000));
    QVERIFY(error.at(0).at(0).toString().contains("scheduled already"));
    // The same object is still in place, so a refused change does not rebuild the filter or reload
    // the table.
    QCOMPARE(model.itemsFilter(), oldFilter.data());
}

void ShellServicesTest::jobSaveBody()
{
    const QString id = jobId("Invoicing", "Scheduled");
    ScheduledJobModel model;
    QVERIFY(loadAndSettle(model, id));
    // Has to lie in the future, because a scheduled job with a past date fails validation.
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(4);
    model.setScheduledFor(later);
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    // The signal may already have been emitted inside save(), and wait() would not see it. The spy
    // is therefore looked at first.
    QVERIFY(!saved.isEmpty() || saved.wait(10000));
    QVERIFY2(saved.at(0).at(0).toBool(), qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(m_server->journal("scheduled-jobs/" + id, "PUT").at(0));
    // Type 2 is Invoicing, the same number the load test expects for it.
    QCOMPARE(body.value("type").toInt(), 2);
    QCOMPARE(body.value("action").toInt(), 4);
    // Both must be JSON numbers, not the names under which a job is listed.
    QVERIFY(body.value("type").isDouble() && body.value("action").isDouble());
    // The wall clock goes out labelled with the company's zone (the request's conversion).
    QCOMPARE(body.value("scheduledDate").toString().left(19), later.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

void ShellServicesTest::jobValidation_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("secondsFromNow"); // INT_MIN: no date
    QTest::addColumn<bool>("valid");
    QTest::newRow("past") << "Scheduled" << -1 << false;
    // The limit itself is allowed: a date equal to the current time passes, and one second earlier
    // fails.
    QTest::newRow("now") << "Scheduled" << 0 << true;
    QTest::newRow("later") << "Scheduled" << 60 << true;
    QTest::newRow("no date") << "Scheduled" << INT_MIN << false;
    // A read-only job is not checked, so the date of a finished run, an hour back here, does not
    // count as an error.
    QTest::newRow("read-only past") << "Successful" << -3600 << true;
}

void ShellServicesTest::jobValidation()
{
    QFETCH(QString, status);
    QFETCH(int, secondsFromNow);
    QFETCH(bool, valid);
    ScheduledJobModel model;
    QVERIFY(loadAndSettle(model, jobId("Settlements", status)));
    // The time is taken once and also given to the model as its clock. Otherwise the second or so
    // that passes during the test would turn "now" into "past".
    const QDateTime now = QDateTime::currentDateTime();
    model.setClock([now] { return now; });
    // INT_MIN is replaced by an invalid date before any arithmetic, so it is never added to the
    // time.
    model.setScheduledFor(secondsFromNow == INT_MIN ? QDateTime() : now.addSecs(secondsFromNow));
    QSignalSpy validated(&model, &EditModel::validated);
    model.validate();
    // There is no wait, so validate() must give its verdict before it returns, and exactly once.
    QCOMPARE(validated.size(), 1);
    QCOMPARE(validated.at(0).at(0).toBool(), valid);
    if (!valid)
        QCOMPARE(model.errorText(), QStringLiteral("Scheduled For date must be in the future"));
}

void ShellServicesTest::shortList()
{
    ScheduledShortListModel model;
    QAbstractItemModelTester tester(&model);
    // Both values are set by property name, as QML would do it, and must be in place before
    // select() builds the query.
    model.setProperty("type", 1);
    model.setProperty("action", 3);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.select();
    QVERIFY(reset.wait(10000));
    QCOMPARE(StandInServer::queryOf(m_server->journal("short-list").at(0)), (QList<QPair<QString, QString>>{{"type", "1"}, {"action", "3"}}));
    // The demo data has one job per status for this type, which the sorted list below confirms.
    QCOMPARE(model.rowCount(), 4);
    QStringList statuses;
    for (int i = 0; i < model.rowCount(); ++i) {
        statuses.append(model.index(i).data(ScheduledShortListModel::StatusRole).toString());
        QVERIFY(model.index(i).data(ScheduledShortListModel::DateRole).toDateTime().isValid());
    }
    // Sorted because the order of the rows is not what is being tested.
    statuses.sort();
    QCOMPARE(statuses, (QStringList{"Canceled", "Error", "Scheduled", "Successful"}));

    // An empty success keeps the rows; a failure reports and keeps them too.
    m_server->script("GET", "scheduled-jobs/short-list", {answer(200, QJsonArray{}), answer(500, QJsonObject{{"message", "No list"}})});
    QSignalSpy error(&model, &ScheduledShortListModel::error);
    // The first call meets the empty answer and the second the failure, which is the one that can
    // be waited for.
    model.select();
    model.select();
    QVERIFY(error.wait(10000));
    QCOMPARE(error.size(), 1);
    // Still the single reset of the first select(), so neither answer touched the rows.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 4);
}

void ShellServicesTest::jobsListSelection()
{
    ScheduledJobsListModel list;
    QSignalSpy tableChanged(&list, &ScheduledJobsListModel::itemsTableChanged);
    QSignalSpy selected(&list, &ScheduledJobsListModel::selectedJobIdChanged);

    // Without an items table a job reply touches nothing.
    const QString id = jobId("Settlements", "Scheduled");
    // The selection is signalled even though there is no table yet that could show the job's
    // items.
    list.setSelectedJobId(id);
    QVERIFY(selected.wait(10000));
    QVERIFY(!list.itemsTableFilters());

    list.setItemsTable("settlements");
    list.setItemsTable("settlements");
    // Setting the same table name again is no change: one signal for two calls.
    QCOMPARE(tableChanged.size(), 1);
    QVERIFY(list.itemsTableModel());
    m_server->clearJournal();
    // "0" means no job, so the selected id becomes an empty string.
    list.setSelectedJobId("0");
    QCOMPARE(list.selectedJobId(), QString());
    list.setSelectedJobId(id);
    // Repeating the selection must neither send a second request nor signal again, as the two
    // checks after the wait confirm.
    list.setSelectedJobId(id);
    QVERIFY(selected.wait(10000));
    // The three signals are the first selection of the job, the change to none by "0", and the
    // selection of the job again.
    QCOMPARE(selected.size(), 3);
    QCOMPARE(m_server->journal("scheduled-jobs/" + id, "GET").size(), 1);
    QVERIFY(list.itemsTableFilters());
    // The filter belongs to the items table it is applied to and not to the list, so it goes with
    // that table.
    QCOMPARE(list.itemsTableFilters()->parent(), list.itemsTableModel());
    const QStringList ids = list.itemsTableFilters()->columns().at(0)->value().toStringList();
    QCOMPARE(ids.size(), 2);

    // A refused removal is reported by the items table model, so the spy is attached there.
    QSignalSpy tableError(list.itemsTableModel(), &TableModel::error);
    // The job does not contain this id, so the server refuses it and the list of ids stays
    // complete for the removal below.
    list.removeItem("999999");
    QVERIFY(tableError.wait(10000));
    QPointer<TableFilterModel> before = list.itemsTableFilters();
    list.removeItem(ids.at(0));
    // As in the job model, a new filter object is the sign that the removal has gone through.
    QTRY_VERIFY(list.itemsTableFilters() != before);
    // Of the two ids the first was removed, which leaves the second.
    QCOMPARE(list.itemsTableFilters()->columns().at(0)->value().toStringList(), ids.mid(1));
    // Removing an item changes the filter but not the selection, so no fourth signal appears.
    QCOMPARE(selected.size(), 3);
}

QTEST_MAIN(ShellServicesTest)
#include "tst_shellservices.moc"
