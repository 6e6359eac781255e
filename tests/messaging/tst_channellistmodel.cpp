// The chat channel list against the stand-in: what a reload announces, the
// pushed events, the channel operations with their request bodies, display
// names and the driver photo; the members model; the contact filters over a
// small fixture list.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "gui/models/messaging/channelfiltermodel.h"
#include "gui/models/messaging/channellistmodel.h"
#include "gui/models/messaging/membersmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// A contact list filled by hand; counts the role reads.
class FixtureContacts : public ContactsModel
{
public:
    // The brace lists in the filter tests fill these fields by position, so the order is part of
    // the fixture: {"Cab", "", "DM", 2, 3, {}} is a DM with two unread messages, id 3 and no date.
    // Unread and id are both uint, so swapping them would still compile and quietly change what
    // the tests mean.
    struct Row
    {
        QString name;
        QString unit;
        QString type;
        uint unread;
        uint id;
        QDateTime date;
    };
    // Mutable because data() is const. filterRows() sets it back to 0 right before the step it
    // measures.
    mutable int reads = 0;

    // Writes m_contacts directly, without insert signals. That is fine only because nothing can be
    // attached to the model while it is being constructed. The id goes in as a uint variant.
    explicit FixtureContacts(const QList<Row> &rows)
    {
        for (const Row &row : rows) {
            Contact contact;
            contact.name = row.name;
            contact.unitNumber = row.unit;
            contact.type = row.type;
            contact.unreadCount = row.unread;
            contact.identifiers = QVariant::fromValue(row.id);
            contact.lastMessageDate = row.date;
            m_contacts.append(contact);
        }
    }
    // Counts calls from whoever reads the model, a proxy or a model tester included, so a count
    // means something only for a model no tester is reading.
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++reads;
        return ContactsModel::data(index, role);
    }
    // Changes a row behind the views' back (no dataChanged).
    void setUnreadQuietly(int row, uint unread) { m_contacts[row].unreadCount = unread; }
};

// Works on a source model and on a proxy alike. The names come in row order, so a comparison with
// the result checks the sorting as well as the filtering.
QStringList namesOf(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data(ContactsModel::NameRole).toString());
    return names;
}

} // namespace

class TestChannelListModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared after the home and before the session, so destruction runs the other way: the
    // session goes first, while its server still exists, and the home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // The dispatcher's whole sign-in reply, not just his id: channelChangeEvent() turns it into
    // request headers to act as a second user.
    QJsonObject dispatcher;
    // Both ids are read anew by init(), which stops the test if either is 0.
    uint adminId = 0;
    uint dispatcherId = 0;

    // A loaded list with a model tester over it.
    struct Loaded
    {
        // Must stay above the tester, whose initializer takes model.get(). The same order makes
        // the tester go before the model it watches.
        std::unique_ptr<ChannelListModel> model = std::make_unique<ChannelListModel>();
        QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    };
    // The spy starts listening at the call, so a signal sent earlier is missed and the wait ends
    // in false after ten seconds. Call it straight after the step that starts a load, before the
    // event loop runs again.
    static bool waitLoaded(ChannelListModel &model)
    {
        QSignalSpy loaded(&model, &ChannelListModel::loaded);
        return loaded.wait(10000);
    }
    // Loaded, with the photo of driver 1 in place when the list has his DM.
    std::unique_ptr<Loaded> loadedList() const
    {
        // Constructing the model is enough to start the first load; no refresh is requested here.
        // A scripted reply therefore has to be in place before this line, as badReplies() does it.
        auto list = std::make_unique<Loaded>();
        if (!waitLoaded(*list->model))
            return nullptr;
        // -1 when the list has no DM with driver 1, as with the scripted lists of badReplies();
        // there is then no photo to wait for.
        const int photo = list->model->getIndexByDriverId(1);
        if (photo >= 0) {
            // A photo arriving late would send its dataChanged into the middle of a test.
            // rolesAndSetData() expects exactly one such signal and newMessageEvents() records
            // their order, so the icon has to be settled before the list is handed out.
            QSignalSpy icon(list->model.get(), &QAbstractItemModel::dataChanged);
            if (list->model->index(photo).data(ContactsModel::IconRole).toByteArray().isEmpty() && !icon.wait(10000))
                return nullptr;
        }
        return list;
    }
    // The operations' own replies, without the 1121 the stand-in sends back.
    void withoutEvents() const { session->manager()->closeEventStream(); }
    // The first row with that display name, or -1. Display names can be made up from the members,
    // so this looks for what the user sees and not for the name stored on the server.
    int rowNamed(const ChannelListModel &model, const QString &name) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row).data(ContactsModel::NameRole).toString() == name)
                return row;
        }
        return -1;
    }
    static uint idAt(const ChannelListModel &model, int row)
    {
        return model.index(row).data(ContactsModel::IdentifiersRole).toUInt();
    }
    // Gives 0 when there is no such DM. Zero is no usable channel id: idZeroSendsNothing() checks
    // that the operations send nothing for it.
    uint dmWithDriver(const ChannelListModel &model, uint driver) const
    {
        const int row = model.getIndexByDriverId(driver);
        return row < 0 ? 0 : idAt(model, row);
    }
    // Looks at the newest matching request only. If nothing was sent the result is an empty
    // object, so a comparison with an expected body fails cleanly instead of reading past the end
    // of the journal.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray entries = server->journal(path, method);
        return entries.isEmpty() ? QJsonObject() : StandInServer::bodyOf(entries.last());
    }
    // Makes the server act for a driver, who has no session in these tests. The reply carries the
    // created message, including the createdDate that newMessageEvents() compares with. The id is
    // cast to qint64 because QJsonValue has no constructor for uint and the conversion would be
    // ambiguous.
    StandInServer::Reply driverSays(uint channelId, int driverId, const QString &body) const
    {
        return server->callJson("POST", "/test-control/chat/driver-messages",
                                {{"tenant", StandInServer::kFreightTenant},
                                 {"channelId", qint64(channelId)},
                                 {"driverId", driverId},
                                 {"body", body}});
    }

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and again before every data row, so the eleven
    // rows of rolesAndSetData() each start from fresh demo data.
    void init();
    void rolesAndSetData_data();
    void rolesAndSetData();
    void reloadSequence();
    void twoReloadsInARow();
    void newMessageEvents();
    void channelChangeEvent();
    void createChannels();
    void membersAddAndRemove();
    void membersModelMadeWhenAsked();
    void renameAndDelete();
    void idZeroSendsNothing();
    void displayNamesAndPhoto();
    void badReplies_data();
    void badReplies();
    void badEvents_data();
    void badEvents();
    void membersRows_data();
    void membersRows();
    void filterRows_data();
    void filterRows();
    void refilterRules();
    void sortNewestFirst();
};

// The order matters: the server has to be running before the client is prepared for it and the
// session is built on it. If the check fails here, Qt Test runs none of the test functions.
void TestChannelListModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
}

void TestChannelListModel::init()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    // The stream has to be open before a test makes the server push something; newMessageEvents()
    // and channelChangeEvent() wait for such events.
    QVERIFY(session->waitForStream());
    // A fixed zone makes the wall clock times predictable; newMessageEvents() compares an hour
    // with this same zone.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    // These two sign-ins go straight to the server, beside the client's own session, to learn the
    // ids the demo data gave both users.
    const QJsonObject admin = server->signIn(StandInServer::kAdministrator, server->demoPassword(),
                                             StandInServer::kFreightTenant);
    dispatcher = server->signIn(StandInServer::kDispatcher, server->demoPassword(), StandInServer::kFreightTenant);
    adminId = uint(admin.value("user").toObject().value("id").toInteger());
    dispatcherId = uint(dispatcher.value("user").toObject().value("id").toInteger());
    QVERIFY(adminId > 0 && dispatcherId > 0);
    RightsChecker::instance().setUserId(adminId);
    session->manager()->setMediaCacheFolder(QStringLiteral("chat-tests"));
    // Last on purpose: the journal then holds nothing from the sign-ins, and twoReloadsInARow()
    // can count exactly the requests made by its list.
    server->clearJournal();
}

// "changed" means that setData() returns true and sends one dataChanged. "stored" means that the
// role reads as the new value afterwards. The two are independent: ids, unit, type and item id are
// announced but still read as before.
void TestChannelListModel::rolesAndSetData_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("stored");
    const QDateTime date(QDate(2026, 3, 1), QTime(8, 30));
    QTest::newRow("257 name") << 257 << QVariant("Yard crew") << true << true;
    QTest::newRow("258 unread") << 258 << QVariant(uint(7)) << true << true;
    // The row already has two unread messages as a uint. An int 2 and a double 2.0 compare equal
    // to that, so nothing is announced, and since the role equals the given value "stored" is
    // still true.
    QTest::newRow("258 equal as int") << 258 << QVariant(int(2)) << false << true;
    QTest::newRow("258 equal as double") << 258 << QVariant(2.0) << false << true;
    QTest::newRow("259 ids not stored") << 259 << QVariant(uint(4242)) << true << false;
    QTest::newRow("261 unit not stored") << 261 << QVariant("T-9") << true << false;
    QTest::newRow("262 icon") << 262 << QVariant(QByteArray("png")) << true << true;
    QTest::newRow("263 type not stored") << 263 << QVariant("Channel") << true << false;
    QTest::newRow("264 last message") << 264 << QVariant("hello") << true << true;
    QTest::newRow("265 item id not stored") << 265 << QVariant("5") << true << false;
    QTest::newRow("266 date") << 266 << QVariant(date) << true << true;
}

// Uses the DM with driver 1 as the row to change. The expected old value of 2 unread messages
// comes from the demo data, and the "equal" rows of the table depend on it.
void TestChannelListModel::rolesAndSetData()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, changed);
    QFETCH(bool, stored);
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    // Written as numbers, not as the enum names, so that a renumbered role is noticed.
    // Qt::UserRole is 256, which makes 257 the first role a model may define for itself.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "unreadCount"}, {259, "identifiers"},
                                                        {260, "contactNames"}, {261, "unitNumber"}, {262, "icon"},
                                                        {263, "type"}, {264, "lastMessage"}, {265, "itemId"},
                                                        {266, "lastMessageDate"}}));
    // The DM with driver 1 has two unread messages in the demo.
    const int row = model.getIndexByDriverId(1);
    QVERIFY(row >= 0);
    QCOMPARE(model.index(row).data(258).toUInt(), 2u);
    // The type matters besides the value: the id has to be a uint variant, not merely something
    // that converts to one.
    QCOMPARE(model.index(row).data(259).typeId(), QMetaType::UInt);
    const QVariant before = model.index(row).data(role);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.setData(model.index(row), value, role), changed);
    QCOMPARE(changes.size(), changed ? 1 : 0);
    // The third argument of dataChanged is the list of roles. It must name just the changed role,
    // since an empty list would tell views that everything may have changed.
    if (changed)
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int>{role});
    // Compares a comparison: the left side is whether the role now equals the given value, and
    // that must match the column.
    QCOMPARE(model.index(row).data(role) == value, stored);
    if (!stored)
        QCOMPARE(model.index(row).data(role), before);
    // Outside the list nothing is stored or announced.
    QVERIFY(!model.setData(model.index(model.rowCount()), value, role));
}

void TestChannelListModel::reloadSequence()
{
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const QVariantList before = model.allIdentifiers();
    QCOMPARE(before.size(), 5);
    // All four signals write into one list, because separate spies would give the number of each
    // signal but not their order relative to one another.
    QStringList events;
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { events.append(QStringLiteral("removed %1-%2").arg(first).arg(last)); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { events.append(QStringLiteral("inserted %1-%2").arg(first).arg(last)); });
    connect(&model, &ChannelListModel::switchToChannel, this,
            [&](uint id, bool current) { events.append(QStringLiteral("switch %1 %2").arg(id).arg(current)); });
    connect(&model, &ChannelListModel::loaded, this, [&] { events.append(QStringLiteral("loaded")); });

    model.refreshChannels();
    // The old rows are gone as soon as refreshChannels() returns; the new ones come with the
    // reply, so a view sees an empty list in between.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(waitLoaded(model));
    QStringList expected;
    // Rows leave from the top, one at a time, and after each removal the next channel is selected.
    // With ids a, b, c, d, e the switches name b, c, d, e and finally 4294967295, which is -1 as a
    // uint: no channel is left. The trailing 0 is the false flag of the signal.
    for (qsizetype i = 0; i < before.size(); ++i) {
        expected.append(QStringLiteral("removed 0-0"));
        expected.append(QStringLiteral("switch %1 0")
                            .arg(i + 1 < before.size() ? before.at(i + 1).toUInt() : 4294967295u));
    }
    // The reply is inserted row by row, "inserted 0-0" up to "inserted 4-4", and loaded follows
    // once, after the last row.
    for (qsizetype i = 0; i < before.size(); ++i)
        expected.append(QStringLiteral("inserted %1-%1").arg(i));
    expected.append(QStringLiteral("loaded"));
    QCOMPARE(events, expected);
    // The server's order.
    QCOMPARE(model.allIdentifiers(), before);
}

void TestChannelListModel::twoReloadsInARow()
{
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const QVariantList before = model.allIdentifiers();
    // Keyed by channel id and not by row, so the later comparison does not depend on the order of
    // the list.
    QHash<uint, QDateTime> dates;
    for (int row = 0; row < model.rowCount(); ++row)
        dates.insert(model.index(row).data(259).toUInt(), model.index(row).data(266).toDateTime());
    // Made before the events, so that the loads of both are counted.
    QSignalSpy loaded(&model, &ChannelListModel::loaded);
    model.handleEvents(1121, {});
    model.handleEvents(1121, {});
    // Deferred to the event loop: nothing happens at once.
    QCOMPARE(model.rowCount(), before.size());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
    QCOMPARE(model.allIdentifiers(), before);
    // The second reply updated the rows in place: the newest message's date is
    // its activity, on the same clock; a channel without messages has none.
    int withMessages = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QDateTime date = model.index(row).data(266).toDateTime();
        if (model.index(row).data(264).toString().isEmpty()) {
            QVERIFY(!date.isValid());
            continue;
        }
        ++withMessages;
        QCOMPARE(date, dates.value(model.index(row).data(259).toUInt()));
    }
    // Three of the five demo channels have messages. Without this count the loop would also pass
    // if every row had lost its last message.
    QCOMPARE(withMessages, 3);
    // One request for the first load and one for each of the two events: reloads asked for in
    // quick succession are not merged.
    QCOMPARE(server->journal("chat/channels", "GET").size(), 3);
}

void TestChannelListModel::newMessageEvents()
{
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const uint channel = dmWithDriver(model, 2);
    // The row number stays good while events change the channel in place. After the reload further
    // down the row is looked up by id again.
    const int row = model.getIndexById(channel);
    QCOMPARE(model.index(row).data(258).toUInt(), 1u);
    QSignalSpy switches(&model, &ChannelListModel::switchToChannel);
    // Collects the changed role of each dataChanged and the switch signal in one list, to pin
    // their order.
    QStringList order;
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) { order.append(QString::number(roles.value(0))); });
    connect(&model, &ChannelListModel::switchToChannel, this, [&] { order.append(QStringLiteral("switch")); });

    const StandInServer::Reply first = driverSays(channel, 2, QStringLiteral("Unloaded"));
    QCOMPARE(first.status, 200);
    // The unread count is the last of the four steps, so once it reads 2 the text, the date and
    // the switch are done as well and can be checked without further waiting.
    QTRY_COMPARE_WITH_TIMEOUT(model.index(row).data(258).toUInt(), 2u, 10000);
    QCOMPARE(order, QStringList({"264", "266", "switch", "258"}));
    QCOMPARE(switches.first(), QVariantList({channel, false}));
    QCOMPARE(model.index(row).data(264).toString(), QStringLiteral("Unloaded"));
    // The server zone's wall clock, as a reload gives it too.
    const QDateTime instant = QDateTime::fromString(first.object().value("createdDate").toString(), Qt::ISODateWithMs);
    const QDateTime shown = model.index(row).data(266).toDateTime();
    // Checked against the zone itself first: the next line uses the project's own helper and alone
    // would not show an error made there. An instant of 18:00 UTC reads 12:00 in Chicago in winter
    // and 13:00 in summer.
    QCOMPARE(shown.time().hour(), instant.toTimeZone(QTimeZone("America/Chicago")).time().hour());
    QCOMPARE(shown, DateHelper::toServerDateTime(instant));

    QCOMPARE(driverSays(channel, 2, QStringLiteral("Empty now")).status, 200);
    QTRY_COMPARE_WITH_TIMEOUT(model.index(row).data(258).toUInt(), 3u, 10000);

    // Made only after the second message has been counted, so the spy sees nothing but the effect
    // of marking as read.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.markLastMessageAsRead(channel);
    QCOMPARE(model.index(row).data(258).toUInt(), 0u);
    // The count is 0 already, so the second call must not announce anything; the spy ends at one
    // signal for two calls.
    model.markLastMessageAsRead(channel);
    QCOMPARE(changes.size(), 1);

    // The reload keeps that date.
    const QDateTime afterEvent = model.index(row).data(266).toDateTime();
    model.refreshChannels();
    QVERIFY(waitLoaded(model));
    QCOMPARE(model.index(model.getIndexById(channel)).data(266).toDateTime(), afterEvent);

    // A channel that is not listed: nothing changes, the page is still told.
    changes.clear();
    switches.clear();
    model.handleEvents(1120, {{"message", QVariantMap{{"chatChannelId", 99999}, {"body", "x"},
                                                      {"createdDate", "2026-01-01T10:00:00Z"}}}});
    QCOMPARE(changes.size(), 0);
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first(), QVariantList({99999u, false}));
}

// Keeps the event stream open, unlike the tests of the list's own operations, because the pushed
// event is what makes the list load again.
void TestChannelListModel::channelChangeEvent()
{
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const int before = model.rowCount();
    // Made before the request, as the reload it causes can begin as soon as the server has
    // answered.
    QSignalSpy loaded(&model, &ChannelListModel::loaded);
    // The dispatcher starts a group with the administrator: 1121 reaches him.
    const StandInServer::Reply created = server->callJson(
        "POST", "chat/channels",
        {{"type", "Channel"}, {"name", "Night shift"}, {"members", QJsonArray{QJsonObject{{"userId", qint64(adminId)}}}}},
        StandInServer::sessionHeaders(dispatcher));
    QCOMPARE(created.status, 200);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(model.rowCount(), before + 1);
    QVERIFY(rowNamed(model, QStringLiteral("Night shift")) >= 0);
}

void TestChannelListModel::createChannels()
{
    // Creating a channel makes the server push a change event, and the reload it causes would put
    // the list in the server's order. The checks on row 0 below hold only while new channels stay
    // where the model inserted them, at the top.
    withoutEvents();
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const int before = model.rowCount();
    QSignalSpy created(&model, &ChannelListModel::newChannelCreated);
    QSignalSpy errors(&model, &ChannelListModel::error);

    // Without the second argument the id is a user's, with true it is a driver's; the request
    // bodies show it as "userId" and "driverId".
    model.newDmChannel(dispatcherId);
    QVERIFY(created.wait(10000));
    QCOMPARE(model.rowCount(), before + 1);
    QCOMPARE(model.index(0).data(257).toString(), QStringLiteral("Dana Dispatch"));
    QCOMPARE(model.index(0).data(263).toString(), QStringLiteral("DM"));
    // A new channel is dated like a listed one, so it sorts among them.
    QVERIFY(model.index(0).data(266).toDateTime().isValid());
    // The signed-in user is sent as a member too, ahead of the other one. Array order counts in
    // this comparison, key order within an object does not.
    QCOMPARE(lastBody("chat/channels", "POST"),
             QJsonObject({{"type", "DM"}, {"name", ""},
                          {"members", QJsonArray{QJsonObject{{"userId", qint64(adminId)}},
                                                 QJsonObject{{"userId", qint64(dispatcherId)}}}}}));

    // The DM with driver 3 is listed already: it is selected, not listed twice.
    const uint existing = dmWithDriver(model, 3);
    QSignalSpy switches(&model, &ChannelListModel::switchToChannel);
    // The request is still sent, as the last check of this block shows. When the answer is a
    // channel already in the list, the model selects it, here with the flag true, and adds no row.
    model.newDmChannel(3, true);
    QVERIFY(switches.wait(10000));
    QCOMPARE(switches.last(), QVariantList({existing, true}));
    QCOMPARE(model.rowCount(), before + 1);
    QCOMPARE(lastBody("chat/channels", "POST").value("members").toArray().at(1).toObject(), QJsonObject({{"driverId", 3}}));

    // A group from the members of "Dispatch team" plus driver 3.
    const uint team = idAt(model, rowNamed(model, QStringLiteral("Dispatch team")));
    // The driver to add comes second; the 0 stands for no user to add. The request names the new
    // driver first and then the four members of the team in their own order, five in all.
    model.newMultiChannel(team, 3, 0);
    QVERIFY(created.wait(10000));
    QCOMPARE(lastBody("chat/channels", "POST"),
             QJsonObject({{"type", "Channel"}, {"name", ""},
                          {"members", QJsonArray{QJsonObject{{"driverId", 3}}, QJsonObject{{"userId", qint64(adminId)}},
                                                 QJsonObject{{"userId", qint64(dispatcherId)}},
                                                 QJsonObject{{"driverId", 1}}, QJsonObject{{"driverId", 2}}}}}));
    QCOMPARE(model.index(0).data(263).toString(), QStringLiteral("Channel"));
    // Unnamed group: every member, mine included.
    QVERIFY(model.index(0).data(257).toString().contains(QStringLiteral("Avery Admin")));
    // Five members joined by ", " give four separators.
    QCOMPARE(model.index(0).data(257).toString().count(QStringLiteral(", ")), 4);

    // A channel without a row sends nothing.
    server->clearJournal();
    model.newMultiChannel(777777, 3, 0);
    QCOMPARE(server->journal("chat/channels").size(), 0);

    // A refusal is the server's text.
    server->script("POST", "chat/channels", {answer(400, QJsonObject{{"message", "No such driver."}})});
    model.newDmChannel(5, true);
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.last().at(0).toString(), QStringLiteral("No such driver."));
    // Two rows more than at the start: the DM with the dispatcher and the group. The DM that was
    // already listed and the refused request added none.
    QCOMPARE(model.rowCount(), before + 2);
}

void TestChannelListModel::membersAddAndRemove()
{
    withoutEvents();
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const uint team = idAt(model, rowNamed(model, QStringLiteral("Dispatch team")));
    // getMembersModel() returns a more general pointer, so the cast is needed, and the check after
    // it catches both a missing model and one of another type.
    auto *members = qobject_cast<MembersModel *>(model.getMembersModel(team));
    QVERIFY(members);
    QAbstractItemModelTester membersTester(members, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(members->rowCount(), 4);

    QSignalSpy loaded(&model, &ChannelListModel::loaded);
    model.appendMemberToChannel(team, 3, true);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(lastBody(QStringLiteral("chat/channels/%1/members").arg(team), "POST"), QJsonObject({{"driverId", 3}}));
    // Adding a member loads the list again, and a members model goes with the row it belongs to.
    // The pointer is therefore fetched anew rather than kept across the load.
    members = qobject_cast<MembersModel *>(model.getMembersModel(team));
    QVERIFY(members);
    QCOMPARE(members->rowCount(), 5);

    // Another member: only his row goes.
    const int driverRow = members->rowCount() - 1;
    const uint driverMember = members->index(driverRow).data(MembersModel::MemberIdRole).toUInt();
    QSignalSpy removed(members, &QAbstractItemModel::rowsRemoved);
    model.removeMemberFromChannel(team, driverMember);
    QVERIFY(removed.wait(10000));
    QCOMPARE(members->rowCount(), 4);
    QVERIFY(model.getIndexById(team) >= 0);
    QCOMPARE(server->journal(QStringLiteral("chat/channels/%1/members/%2").arg(team).arg(driverMember), "DELETE").size(), 1);

    // Myself: the channel leaves the list.
    const uint mine = members->index(members->rowOfMember(int(members->index(0).data(MembersModel::MemberIdRole).toUInt())))
                          .data(MembersModel::MemberIdRole)
                          .toUInt();
    QCOMPARE(members->index(0).data(MembersModel::UserIdRole).toUInt(), adminId);
    QSignalSpy switches(&model, &ChannelListModel::switchToChannel);
    // The same call as for the driver, but with one's own member id it takes the whole channel out
    // of the list and sends switchToChannel.
    model.removeMemberFromChannel(team, mine);
    QVERIFY(switches.wait(10000));
    QCOMPARE(model.getIndexById(team), -1);
}

// A channel's members model is made when first asked for, with the members of
// the newest reply, and goes with its row like one made at once.
void TestChannelListModel::membersModelMadeWhenAsked()
{
    withoutEvents();
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    // getMembersModel() is deliberately not called before the member is added: the first request
    // for the model has to come after the newest reply, and it must then show five members and not
    // the four of the first load.
    const uint team = idAt(model, rowNamed(model, QStringLiteral("Dispatch team")));
    QSignalSpy loaded(&model, &ChannelListModel::loaded);
    model.appendMemberToChannel(team, 3, true);
    QVERIFY(loaded.wait(10000));
    auto *members = qobject_cast<MembersModel *>(model.getMembersModel(team));
    QVERIFY(members);
    QCOMPARE(members->parent(), &model);
    QCOMPARE(members->rowCount(), 5);
    QCOMPARE(members->index(4).data(MembersModel::DriverIdRole).toUInt(), 3u);
    // Asking again gives the same object, so callers share one model per channel as long as its
    // row exists.
    QCOMPARE(model.getMembersModel(team), members);

    // A reload removes the rows first: the model made goes with its row.
    const QPointer<MembersModel> made(members);
    model.refreshChannels();
    // The spy already holds the load from adding the member; wait() looks for a further signal,
    // not for one already recorded.
    QVERIFY(loaded.wait(10000));
    // Tried repeatedly, as the deletion may be left to a later turn of the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!made, 10000);
    members = qobject_cast<MembersModel *>(model.getMembersModel(team));
    QVERIFY(members);
    QCOMPARE(members->rowCount(), 5);
}

void TestChannelListModel::renameAndDelete()
{
    withoutEvents();
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const uint team = idAt(model, rowNamed(model, QStringLiteral("Dispatch team")));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // An empty name is a valid rename and is sent as "", unlike a channel id of 0, which stops the
    // request.
    model.renameChannel(team, QString());
    QVERIFY(changes.wait(10000));
    QCOMPARE(lastBody(QStringLiteral("chat/channels/%1").arg(team), "PUT"), QJsonObject({{"name", ""}}));
    QCOMPARE(model.index(model.getIndexById(team)).data(257).toString(), QString());

    // The row goes only when the server has answered, hence the wait; the refused deletion below
    // relies on the same order to keep its row.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeChannel(team);
    QVERIFY(removed.wait(10000));
    QCOMPARE(model.getIndexById(team), -1);
    QCOMPARE(server->journal(QStringLiteral("chat/channels/%1").arg(team), "DELETE").size(), 1);

    // A refused deletion keeps the row and reports the text.
    const uint other = idAt(model, 0);
    server->script("DELETE", QStringLiteral("chat/channels/%1").arg(other), {answer(403, QJsonObject{{"message", "No."}})});
    QSignalSpy errors(&model, &ChannelListModel::error);
    model.removeChannel(other);
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("No."));
    QVERIFY(model.getIndexById(other) >= 0);
}

void TestChannelListModel::idZeroSendsNothing()
{
    withoutEvents();
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    // Cleared after loading, since the list and the driver photos have left requests in the
    // journal.
    server->clearJournal();
    model.appendMemberToChannel(0, 3, true);
    // Here the channel is a real one and the member is 0: either id being zero is enough to send
    // nothing.
    model.appendMemberToChannel(idAt(model, 0), 0);
    model.removeMemberFromChannel(0, 1);
    model.removeMemberFromChannel(idAt(model, 0), 0);
    model.renameChannel(0, QStringLiteral("x"));
    model.removeChannel(0);
    // Gives work put off to the event loop one chance to run, so that a request merely delayed
    // would show up in the journal.
    QTest::qWait(0);
    QCOMPARE(server->journal("chat/").size(), 0);
}

void TestChannelListModel::displayNamesAndPhoto()
{
    const auto list = loadedList();
    QVERIFY(list);
    ChannelListModel &model = *list->model;
    const int one = model.getIndexByDriverId(1);
    const int two = model.getIndexByDriverId(2);
    QVERIFY(one >= 0 && two >= 0);
    // In a DM the signed-in user is the first member and the other side the second, so at(1) is
    // the name the row should show.
    const QString driverOne = qobject_cast<MembersModel *>(model.getMembersModel(idAt(model, one)))->names().at(1);
    QCOMPARE(model.index(one).data(257).toString(), driverOne);
    QVERIFY(!driverOne.isEmpty() && !driverOne.contains(QStringLiteral("Avery")));
    // The photo of driver 1 arrives once; driver 2 has none: failures are ignored.
    QTRY_VERIFY_WITH_TIMEOUT(!model.index(one).data(262).toByteArray().isEmpty(), 10000);
    QVERIFY(!QImage::fromData(model.index(one).data(262).toByteArray()).isNull());
    QCOMPARE(server->journal("drivers/1/photo").size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(server->journal("drivers/2/photo").size(), 1, 10000);
    QVERIFY(model.index(two).data(262).toByteArray().isEmpty());
    // The unnamed group lists everybody, me too.
    const int unnamed = rowNamed(model, QStringLiteral("Avery Admin, Dana Dispatch, ") +
                                            qobject_cast<MembersModel *>(model.getMembersModel(idAt(model, model.getIndexByDriverId(3))))->names().at(1));
    QVERIFY(unnamed >= 0);
    QCOMPARE(model.index(unnamed).data(262).toByteArray(), QByteArray());
}

// Each row is a whole reply in place of the server's list. The entries are incomplete or of the
// wrong type, yet each must still give a row, with an empty text where nothing usable was sent.
void TestChannelListModel::badReplies_data()
{
    QTest::addColumn<QJsonArray>("channels");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lastMessages");
    const QString longName(10000, u'n');
    QTest::newRow("no members") << QJsonArray{QJsonObject{{"id", 5}, {"type", "DM"}, {"name", ""}}}
                                << QStringList{""} << QStringList{""};
    // One member has a name but no id, the other is an empty object. Neither counts as the other
    // side of the DM, so the display name stays empty.
    QTest::newRow("members without ids")
        << QJsonArray{QJsonObject{{"id", 6}, {"type", "DM"}, {"members", QJsonArray{QJsonObject{{"name", "Kim"}}, QJsonObject{}}}}}
        << QStringList{""} << QStringList{""};
    QTest::newRow("last message null or text")
        << QJsonArray{QJsonObject{{"id", 7}, {"type", "Channel"}, {"name", "A"}, {"lastMessage", QJsonValue()}},
                      QJsonObject{{"id", 8}, {"type", "Channel"}, {"name", "B"}, {"lastMessage", "hi"}}}
        << QStringList{"A", "B"} << QStringList{"", ""};
    // 8589934593 is 2 to the power of 33 plus 1, beyond the 4294967295 a uint can hold, though a
    // double stores it exactly. The channel must still be listed; the id it ends up with is not
    // checked.
    QTest::newRow("id beyond 32 bits")
        << QJsonArray{QJsonObject{{"id", 8589934593.0}, {"type", "Channel"}, {"name", "Big"}}} << QStringList{"Big"}
        << QStringList{""};
    QTest::newRow("long name") << QJsonArray{QJsonObject{{"id", 9}, {"type", "Channel"}, {"name", longName}}}
                               << QStringList{longName} << QStringList{""};
}

void TestChannelListModel::badReplies()
{
    QFETCH(QJsonArray, channels);
    QFETCH(QStringList, names);
    QFETCH(QStringList, lastMessages);
    // Has to come before the list is built, because building it sends the request.
    server->script("GET", "chat/channels", {answer(200, channels)});
    const auto list = loadedList();
    QVERIFY(list);
    QCOMPARE(namesOf(*list->model), names);
    QStringList bodies;
    for (int row = 0; row < list->model->rowCount(); ++row) {
        bodies.append(list->model->index(row).data(264).toString());
        QVERIFY(!list->model->index(row).data(266).toDateTime().isValid());
    }
    QCOMPARE(bodies, lastMessages);
    // Only DMs with a driver member ask for a picture.
    QTest::qWait(0);
    QCOMPARE(server->journal("drivers/").size(), 0);
}

void TestChannelListModel::badEvents_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QVariantMap>("data");
    QTest::newRow("1120 without data") << 1120 << QVariantMap();
    QTest::newRow("1120 message as text") << 1120 << QVariantMap{{"message", "x"}};
    // The text converts to no number, so the event names no channel that could be changed.
    QTest::newRow("1120 channel as text") << 1120 << QVariantMap{{"message", QVariantMap{{"chatChannelId", "abc"}, {"body", "x"}}}};
    // The data are well formed here; it is the action code alone that must keep the event from
    // having an effect.
    QTest::newRow("other action") << 1100 << QVariantMap{{"message", QVariantMap{{"chatChannelId", 1}}}};
}

void TestChannelListModel::badEvents()
{
    // With the stream closed, a signal or request seen below can only come from the event handed
    // over by the test.
    withoutEvents();
    QFETCH(int, action);
    QFETCH(QVariantMap, data);
    const auto list = loadedList();
    QVERIFY(list);
    QSignalSpy changes(list->model.get(), &QAbstractItemModel::dataChanged);
    server->clearJournal();
    list->model->handleEvents(action, data);
    QTest::qWait(0);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(server->journal().size(), 0);
}

// The table starts from the members a, b, c, b2; "left" is what remains of them. A refused call
// has to leave all four.
void TestChannelListModel::membersRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("left");
    // Five rows from row 2 on are asked for, but only two exist. The count is cut down to those
    // two, c and b2, and the call still succeeds.
    QTest::newRow("past the end") << 2 << 5 << true << QStringList{"a", "b"};
    QTest::newRow("one") << 1 << 1 << true << QStringList{"a", "c", "b2"};
    QTest::newRow("negative row") << -1 << 1 << false << QStringList{"a", "b", "c", "b2"};
    QTest::newRow("beyond") << 7 << 1 << false << QStringList{"a", "b", "c", "b2"};
    QTest::newRow("count 0") << 0 << 0 << false << QStringList{"a", "b", "c", "b2"};
}

void TestChannelListModel::membersRows()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(QStringList, left);
    MembersModel members;
    QAbstractItemModelTester tester(&members, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The values are member id, user id, driver id and name. Id 12 is given twice, in rows 1 and
    // 3, to show that rowOfMember() returns the last match, 3.
    members.setMembers({{11, 1, 0, "a", {}}, {12, 0, 4, "b", {}}, {13, 2, 0, "c", {}}, {12, 0, 5, "b2", {}}});
    QCOMPARE(members.rowOfMember(12), 3);
    QCOMPARE(members.rowOfMember(99), -1);
    // Role 259, the driver id, has no name here, so QML delegates cannot reach it by name. C++
    // code can still read it, as the next line does.
    QCOMPARE(members.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "memberId"}, {260, "userId"}}));
    QCOMPARE(members.index(1).data(259).toUInt(), 4u);
    QCOMPARE(members.removeRows(row, count), result);
    QCOMPARE(members.names(), left);
}

// Expected rows for the four contacts in filterRows(), where channel 2, "Row", is the current one.
// The numbers of the filter column are those offered by filterOptions().
void TestChannelListModel::filterRows_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<uint>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("everything") << "" << false << 0u << QStringList{"Abbott", "Row", "Cab", "Team"};
    // The search ignores case and also looks at the unit number: "Abbott" matches by name and
    // "Row" by its unit AB12. "Cab" has the text only in the middle, so it needs the "contains"
    // search.
    QTest::newRow("starts with ab") << "ab" << false << 0u << QStringList{"Abbott", "Row"};
    QTest::newRow("contains ab") << "ab" << true << 0u << QStringList{"Abbott", "Row", "Cab"};
    QTest::newRow("direct") << "" << false << 1u << QStringList{"Abbott", "Cab"};
    QTest::newRow("channels") << "" << false << 2u << QStringList{"Row", "Team"};
    // Only "Cab" has unread messages. "Row" has none but stays visible because it is the current
    // channel.
    QTest::newRow("unread keeps current") << "" << false << 3u << QStringList{"Row", "Cab"};
    // Both conditions must hold: "Row" matches the text through its unit but is not a DM.
    QTest::newRow("search and kind") << "ab" << true << 1u << QStringList{"Abbott", "Cab"};
    // A filter value outside the offered 0 to 3 shows nothing, not even the current channel.
    QTest::newRow("unknown kind") << "" << false << 4u << QStringList{};
}

void TestChannelListModel::filterRows()
{
    QFETCH(QString, search);
    QFETCH(bool, contains);
    QFETCH(uint, filter);
    QFETCH(QStringList, shown);
    FixtureContacts contacts({{"Abbott", "", "DM", 0, 1, {}}, {"Row", "AB12", "Channel", 0, 2, {}},
                              {"Cab", "", "DM", 2, 3, {}}, {"Team", "", "Channel", 0, 4, {}}});
    ContactsFilterModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Set before the model, so the first filtering already knows the current channel.
    proxy.setCurrentChannel(2);
    proxy.setModel(&contacts);
    contacts.reads = 0;
    proxy.setContainsSearch(contains);
    proxy.setFilter(filter);
    proxy.setSearchText(search);
    QCOMPARE(namesOf(proxy), shown);
    if (search.isEmpty() && filter == 0) {
        // A second proxy without a model tester, whose own reads would spoil the count. With no
        // search text and no filter, all four rows have to be accepted without reading a single
        // role from the source.
        ContactsFilterModel plain;
        plain.setModel(&contacts);
        contacts.reads = 0;
        plain.setSearchText(QString());
        QCOMPARE(plain.rowCount(), 4);
        QCOMPARE(contacts.reads, 0);
    }
    // Role 257 holds the label and 258 the value for setFilter(), joined as "Unread=3" so one
    // comparison covers texts, values and order.
    QStringList options;
    for (int row = 0; row < proxy.filterOptions()->rowCount(); ++row)
        options.append(proxy.filterOptions()->index(row).data(257).toString() + u'='
                       + proxy.filterOptions()->index(row).data(258).toString());
    QCOMPARE(options, QStringList({"All=0", "Direct=1", "Channels=2", "Unread=3"}));
}

// Shows which calls make the proxy look at the rows again. The unread counts are changed without a
// signal, so the proxy keeps its old result until something makes it filter anew.
void TestChannelListModel::refilterRules()
{
    FixtureContacts contacts({{"Abbott", "", "DM", 1, 1, {}}, {"Cab", "", "DM", 1, 2, {}}});
    ContactsFilterModel proxy;
    proxy.setModel(&contacts);
    proxy.setFilter(ContactsFilterModel::Unread);
    proxy.setCurrentChannel(1);
    QCOMPARE(proxy.rowCount(), 2);
    contacts.setUnreadQuietly(0, 0);
    contacts.setUnreadQuietly(1, 0);
    // Neither the current channel nor the same filter value re-filter.
    proxy.setCurrentChannel(1);
    proxy.setFilter(ContactsFilterModel::Unread);
    QCOMPARE(proxy.rowCount(), 2);
    // The same search text does.
    proxy.setSearchText(QString());
    QCOMPARE(namesOf(proxy), QStringList{"Abbott"});
    // A change of the source row re-filters it: the current channel stays.
    contacts.setData(contacts.index(0), QStringLiteral("Abbott 2"), ContactsModel::NameRole);
    QCOMPARE(namesOf(proxy), QStringList{"Abbott 2"});
}

void TestChannelListModel::sortNewestFirst()
{
    const QDateTime noon(QDate(2026, 5, 4), QTime(12, 0));
    // The source order is mixed on purpose, with two equal dates and two missing ones, so that
    // both ties and invalid dates are put to the test.
    FixtureContacts contacts({{"none 1", "", "DM", 0, 1, {}},
                              {"noon a", "", "DM", 0, 2, noon},
                              {"later", "", "DM", 0, 3, noon.addSecs(60)},
                              {"none 2", "", "DM", 0, 4, {}},
                              {"noon b", "", "DM", 0, 5, noon},
                              {"early", "", "DM", 0, 6, noon.addDays(-1)}});
    ChannelFilterModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setModel(&contacts);
    // Newest first. Equal dates keep their source order, "noon a" before "noon b", and channels
    // without a date come last, again in source order.
    QCOMPARE(namesOf(proxy), QStringList({"later", "noon a", "noon b", "early", "none 1", "none 2"}));
    // Takes a channel id, not a source row: id 6 is "early", row 5 in the source and row 3 after
    // sorting.
    QCOMPARE(proxy.getIndexOfSortedChannel(6), 3);
    QCOMPARE(proxy.getIndexOfSortedChannel(42), -1);
    // A new message moves its channel at once.
    contacts.setData(contacts.index(5), noon.addDays(1), ContactsModel::LastMessageDateRole);
    QCOMPARE(namesOf(proxy).first(), QStringLiteral("early"));
    // A hidden channel has no row.
    proxy.setFilter(ContactsFilterModel::Unread);
    QCOMPARE(proxy.getIndexOfSortedChannel(6), -1);
}

QTEST_MAIN(TestChannelListModel)
#include "tst_channellistmodel.moc"
