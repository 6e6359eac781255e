// The location editor against the stand-in: its opening hours (rules, messages and
// signals), the load with its fill order, geocoding once per address and only for
// the address shown, saving while a geocode runs, the save bodies, picking a found
// place, the time-zone texts, storing a found place, and the trailer pool.
#include "../network/networkfixture.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/locations/locationmodel.h"
#include "gui/models/locations/locationopenhoursmodel.h"
#include "gui/models/locations/trailerpooltablemodel.h"
#include "gui/models/pickers/locationsuggestionlistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The parameters are QJsonValue rather than QString so that a row can hold what a server should
// not send: day(5, "07:30", "16:00") has a number for the day and day("Sunday", 8, 17) has numbers
// for the times.
QJsonObject day(const QJsonValue &weekDay, const QJsonValue &open, const QJsonValue &close)
{
    return {{"weekDay", weekDay}, {"openTime", open}, {"closeTime", close}};
}

// The open days as "Day open-close", in list order.
QStringList daysOf(const QVariantList &list)
{
    QStringList days;
    for (const QVariant &item : list) {
        const QVariantMap map = item.toMap();
        // A missing or empty time leaves its side of the dash blank, so an open day without a
        // closing time reads "Monday 08:00-" and one without both reads "Saturday -". The expected
        // lists in the tests rely on this.
        days.append(map.value("weekDay").toString() + u' ' + map.value("openTime").toString() + u'-'
                    + map.value("closeTime").toString());
    }
    return days;
}

// A location that counts as new although it carries an id (as a copied record does).
class NewLocationWithId : public LocationModel
{
public:
    using LocationModel::LocationModel;
    // Sets the new-record flag without a load. saveBody needs it to build a record that has an id
    // of its own and is still sent with POST.
    void markNew() { setNewRecord(true); }
};

// Records the change signals of a location in the order they come.
class SignalLog : public QObject
{
public:
    // Construction connects the signals, so what the model emitted earlier is not in the log.
    // Model and log live in one thread, so the connections are direct and the names stand in the
    // order of emission, with repeats kept.
    explicit SignalLog(LocationModel &model)
    {
        // Builds one slot per signal. The inner lambda keeps the bare pointer, which is sound
        // because the names passed in are string literals and live as long as the program.
        const auto note = [this](const char *name) { return [this, name] { names.append(QLatin1String(name)); }; };
        connect(&model, &LocationModel::zipChanged, this, note("zip"));
        connect(&model, &LocationModel::addressChanged, this, note("address"));
        connect(&model, &LocationModel::cityChanged, this, note("city"));
        connect(&model, &LocationModel::stateChanged, this, note("state"));
        connect(&model, &LocationModel::countryChanged, this, note("country"));
        connect(&model, &LocationModel::lonLatChanged, this, note("lonLat"));
        connect(&model, &EditModel::dataChanged, this, note("data"));
        connect(&model, &EditModel::loadingChanged, this, note("loading"));
        connect(&model, &EditModel::loaded, this, note("loaded"));
    }
    QStringList names;
};

} // namespace

class TestLocationModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration: the session goes before the server it
    // talks to, and the server before the temporary home. Keep this order when adding a member.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;

    // Stores a location directly on the server and returns its id as decimal text, the form in
    // which the model takes ids. A reply without a numeric id gives "0", as toInteger() falls back
    // to 0; a test then fails later, at its load.
    QString makeLocation(const QJsonObject &body) const
    {
        QList<StandInServer::Header> headers = admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const auto reply = server->call("POST", QStringLiteral("locations"), QJsonDocument(body).toJson(), headers);
        return QString::number(reply.object().value("id").toInteger());
    }
    // The id of one of the first three locations the server lists, so index runs from 0 to 2;
    // beyond that the array yields an undefined value and the result is "0". Tests count on the
    // same index meaning the same location in each call.
    QString demoLocation(int index) const
    {
        const QJsonArray rows = server->call("GET", QStringLiteral("locations?limit=3"), {}, admin).json().array();
        return QString::number(rows.at(index).toObject().value("id").toInteger());
    }
    // Counts the requests to exactly this path. The journal also returns longer paths: asked for
    // "locations/7" it lists the trailer pool of location 7 as well, so each entry is compared
    // with the full path and adds 1 or 0.
    int sent(const QString &path, const QByteArray &method) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method))
            count += entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path;
        return count;
    }
    // The body of the newest matching request. Without one the result is an empty object, so a
    // test fails on its comparison instead of reading the last entry of an empty array. Longer
    // paths are not filtered out here as they are in sent().
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray entries = server->journal(path, method);
        return entries.isEmpty() ? QJsonObject() : StandInServer::bodyOf(entries.last());
    }
    // RightsChecker is one instance for the whole process, so rights given in one test would still
    // hold in the next. init() therefore calls this with an empty list before each test.
    static void setRights(const QList<int> &rights)
    {
        RightsChecker::instance().setUserType(0);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }
    // Lets queued replies and their follow-ups run.
    static void settle()
    {
        // A handler may queue a further event that a single pass does not reach, hence the
        // repeats. processEvents() does not wait for the network, so a reply still on its way is
        // not covered; a test has to wait for that by itself.
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
    }

private slots:
    void initTestCase();
    // Qt Test runs init() before each test function and, where a function has a table, before each
    // of its rows. A row therefore starts with a new session, no scripts and an empty journal.
    void init();
    void openHoursLoad_data();
    void openHoursLoad();
    void openHoursEdits();
    void openHoursCopy();
    void loadRequestAndFillOrder();
    void clearOrder();
    void badRecord_data();
    void badRecord();
    void geocodeOncePerAddress();
    void geocodeReplies_data();
    void geocodeReplies();
    void saveWaitsForGeocode_data();
    void saveWaitsForGeocode();
    void saveBody_data();
    void saveBody();
    void fillAddressInfo_data();
    void fillAddressInfo();
    void timeZoneNames_data();
    void timeZoneNames();
    void createLocationReplies_data();
    void createLocationReplies();
    void createLocationContextGone();
    void trailerPoolColumns();
    void trailerPoolRows();
    void trailerPoolFailures();
    void trailerPoolSupersededSelect();
    void editorRoad();
    void anotherDeskMeanwhile_data();
    void anotherDeskMeanwhile();
};

void TestLocationModel::initTestCase()
{
    // The order counts: the home comes before anything that may store settings, the server must
    // run before the client is prepared for it, and the sign-in needs both. When a check here
    // fails, Qt Test runs none of the test functions.
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
}

void TestLocationModel::init()
{
    // The old session has to be gone before the next one is built. With the assignment alone,
    // make_unique would construct the new session first and the old one would be torn down after
    // it.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Clearing follows the sign-in, so the sign-in's own requests are not in the journal that the
    // tests count. A scripted answer that an earlier test left unused is dropped as well, or it
    // would answer a request of this one.
    server->clearScripts();
    server->clearJournal();
    setRights({});
    // The map provider is a process-wide setting too, and fillAddressInfo changes it. Resetting it
    // here keeps the outcome independent of the order in which tests run.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QString());
}

// --- opening hours ---

void TestLocationModel::openHoursLoad_data()
{
    QTest::addColumn<QJsonArray>("days");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("selectedCount");
    QTest::addColumn<int>("firstSelectedRow");
    QTest::addColumn<QStringList>("open");

    // The two messages the model can give. A row fills in the day, so later.arg("Monday") is the
    // full text expected from validationMessage().
    const QString later = QStringLiteral("%1: Open Time cannot be later than Close Time.");
    const QString both = QStringLiteral("%1: both Open Time and Close Time must be specified.");
    QTest::newRow("none") << QJsonArray{} << true << "" << 0 << -1 << QStringList{};
    // Seconds are cut off: "07:30:00" is held and listed as "07:30". Friday is row 5 because the
    // week starts with Sunday in row 0.
    QTest::newRow("times with seconds") << QJsonArray{day("Friday", "07:30:00", "16:00:00")} << true << "" << 1 << 5
                                        << QStringList{"Friday 07:30-16:00"};
    // Day names are compared with regard to case. An element whose day is not recognised, here for
    // its case and in the next row for being a number, is skipped without making the hours
    // invalid.
    QTest::newRow("day in lower case") << QJsonArray{day("friday", "07:30", "16:00")} << true << "" << 0 << -1
                                       << QStringList{};
    QTest::newRow("day as a number") << QJsonArray{day(5, "07:30", "16:00")} << true << "" << 0 << -1 << QStringList{};
    // Equal times pass; the rule refuses an opening time after the closing time, not one that
    // matches it.
    QTest::newRow("open and close at once") << QJsonArray{day("Monday", "08:00", "08:00")} << true << "" << 1 << 1
                                            << QStringList{"Monday 08:00-08:00"};
    // Hours past midnight cannot be expressed: 17:00 to 08:00 counts as opening after closing. The
    // day stays selected and listed with its times, so a user can correct it.
    QTest::newRow("across midnight") << QJsonArray{day("Monday", "17:00", "08:00")} << false << later.arg("Monday") << 1
                                     << 1 << QStringList{"Monday 17:00-08:00"};
    QTest::newRow("no closing time") << QJsonArray{QJsonObject{{"weekDay", "Monday"}, {"openTime", "08:00"}}} << false
                                     << both.arg("Monday") << 1 << 1 << QStringList{"Monday 08:00-"};
    // A time needs a two-digit hour from 00 to 23. "8:00" here and "24:00" in the next row get the
    // message about the order of the times, although 8:00 is before 17:00 and 08:00 before 24:00.
    // The text itself is kept as it came.
    QTest::newRow("one-digit hour") << QJsonArray{day("Tuesday", "8:00", "17:00")} << false << later.arg("Tuesday") << 1
                                    << 2 << QStringList{"Tuesday 8:00-17:00"};
    QTest::newRow("hour 24") << QJsonArray{day("Tuesday", "08:00", "24:00")} << false << later.arg("Tuesday") << 1 << 2
                             << QStringList{"Tuesday 08:00-24:00"};
    // Numbers are not turned into times. They read as empty text, so the day is open with both
    // times lacking.
    QTest::newRow("times as numbers") << QJsonArray{day("Sunday", 8, 17)} << false << both.arg("Sunday") << 1 << 0
                                      << QStringList{"Sunday -"};
    // Input order does not matter. Saturday comes first in the array and is bad too, but Monday
    // precedes it in the week, so the message names Monday, the first selected row is 1 and the
    // list runs Monday, Wednesday, Saturday.
    QTest::newRow("first bad day in week order")
        << QJsonArray{day("Saturday", "", ""), day("Wednesday", "09:00", "17:00"), day("Monday", "18:00", "08:00")}
        << false << later.arg("Monday") << 3 << 1
        << QStringList{"Monday 18:00-08:00", "Wednesday 09:00-17:00", "Saturday -"};
    // Two elements for Wednesday make one day: the later 10:00-11:00 replaces 06:00-07:00, and the
    // count is 2 for three elements.
    QTest::newRow("a later element wins")
        << QJsonArray{day("Wednesday", "06:00", "07:00"), day("Monday", "09:00", "17:00"), day("Wednesday", "10:00", "11:00")}
        << true << "" << 2 << 1 << QStringList{"Monday 09:00-17:00", "Wednesday 10:00-11:00"};
    QJsonArray many;
    // Odd positions hold a proper Thursday and even ones just the text "Thursday", which is no
    // object and is skipped. The 500 equal days left over still make one selected day in row 4.
    for (int i = 0; i < 1000; ++i)
        many.append(i % 2 ? QJsonValue(day("Thursday", "07:00", "15:00")) : QJsonValue("Thursday"));
    QTest::newRow("1,000 elements") << many << true << "" << 1 << 4 << QStringList{"Thursday 07:00-15:00"};
}

// Loads each array into a fresh model, compares the state it gives and then clears it again. Both
// steps are also checked for the signals they must send and the one they must not.
void TestLocationModel::openHoursLoad()
{
    QFETCH(QJsonArray, days);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(int, selectedCount);
    QFETCH(int, firstSelectedRow);
    QFETCH(QStringList, open);

    LocationOpenHoursModel hours;
    // The tester watches the model while the test runs and fails it when rows, indexes or signals
    // contradict each other, so it has to exist before the first change.
    QAbstractItemModelTester tester(&hours, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&hours, &LocationOpenHoursModel::changed);
    QSignalSpy counted(&hours, &LocationOpenHoursModel::selectedCountChanged);
    QSignalSpy resets(&hours, &QAbstractItemModel::modelReset);
    hours.loadFromJson(days);
    QCOMPARE(hours.rowCount(), 7);
    QCOMPARE(hours.valid(), valid);
    QCOMPARE(hours.validationMessage(), message);
    QCOMPARE(hours.selectedCount(), selectedCount);
    QCOMPARE(hours.firstSelectedRow(), firstSelectedRow);
    QCOMPARE(daysOf(hours.toVariantList()), open);
    // One load gives one reset and one selectedCountChanged, even in the row "none" where the
    // count stays 0. The signal changed stays silent because it stands for an edit: the record
    // would otherwise count as modified as soon as it was opened.
    QCOMPARE(resets.size(), 1);
    QCOMPARE(counted.size(), 1);
    QVERIFY(changed.isEmpty());

    hours.clear();
    QVERIFY(hours.valid());
    QVERIFY(hours.validationMessage().isEmpty());
    QCOMPARE(hours.selectedCount(), 0);
    QVERIFY(hours.toVariantList().isEmpty());
    // Clearing reports the count again, also when it was 0 before, and like the load it is no
    // edit.
    QCOMPARE(counted.size(), 2);
    QVERIFY(changed.isEmpty());
}

void TestLocationModel::openHoursEdits()
{
    LocationOpenHoursModel hours;
    QAbstractItemModelTester tester(&hours, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(hours.roleNames().value(LocationOpenHoursModel::RowValidRole), QByteArray("rowValid"));
    QCOMPARE(hours.index(0).data(LocationOpenHoursModel::WeekDayRole).toString(), QStringLiteral("Sunday"));
    // Row 4 is Thursday, counted from Sunday in row 0. Row 7 below is past the end, and
    // Qt::DisplayRole gives nothing, so a view has to ask for the model's own roles.
    QCOMPARE(hours.index(4).data(LocationOpenHoursModel::ShortNameRole).toString(), QStringLiteral("T"));
    QVERIFY(!hours.index(7).data(LocationOpenHoursModel::NameRole).isValid());
    QVERIFY(!hours.index(1).data(Qt::DisplayRole).isValid());

    QSignalSpy changed(&hours, &LocationOpenHoursModel::changed);
    QSignalSpy validity(&hours, &LocationOpenHoursModel::validChanged);
    QSignalSpy counted(&hours, &LocationOpenHoursModel::selectedCountChanged);
    QSignalSpy rows(&hours, &QAbstractItemModel::dataChanged);
    // The roles are the third argument of the newest dataChanged. last() must not be called on an
    // empty spy, so use this only after a change that surely emitted.
    const auto lastRoles = [&] { return rows.last().at(2).value<QList<int>>(); };

    hours.toggleDay(1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.last().at(0).toModelIndex().row(), 1);
    // The validity role goes along with the role that was edited because any of these edits can
    // turn the row valid or invalid. If it were left out, a view would go on showing the old state
    // of the row.
    QCOMPARE(lastRoles(), (QList<int>{LocationOpenHoursModel::SelectedRole, LocationOpenHoursModel::RowValidRole}));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(validity.size(), 1); // open without times
    QCOMPARE(hours.validationMessage(), QStringLiteral("Monday: both Open Time and Close Time must be specified."));

    hours.setOpenTime(1, QStringLiteral("17:00"));
    QCOMPARE(lastRoles(), (QList<int>{LocationOpenHoursModel::OpenTimeRole, LocationOpenHoursModel::RowValidRole}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(validity.size(), 1); // same message
    // validChanged follows the message and not just the flag: valid() is false before and after
    // this call, but the text turns from missing times into wrong order, so the count rises to 2.
    // The opening time above left the text as it was and sent nothing.
    hours.setCloseTime(1, QStringLiteral("08:00"));
    QCOMPARE(lastRoles(), (QList<int>{LocationOpenHoursModel::CloseTimeRole, LocationOpenHoursModel::RowValidRole}));
    QCOMPARE(validity.size(), 2);
    QCOMPARE(hours.validationMessage(), QStringLiteral("Monday: Open Time cannot be later than Close Time."));
    QVERIFY(!hours.index(1).data(LocationOpenHoursModel::RowValidRole).toBool());

    // The same value, or a row out of range, changes nothing.
    const int before = int(rows.size());
    hours.setCloseTime(1, QStringLiteral("08:00"));
    hours.setOpenTime(7, QStringLiteral("08:00"));
    hours.setOpenTime(-1, QStringLiteral("08:00"));
    hours.toggleDay(7);
    hours.copyToAll(9);
    QCOMPARE(rows.size(), before);
    // Three edits have counted so far: the toggle, the opening time and the closing time. The five
    // calls above add nothing.
    QCOMPARE(changed.size(), 3);

    // 07:00 to 08:00 is in order, so the message becomes empty, and that is the third
    // validChanged.
    hours.setOpenTime(1, QStringLiteral("07:00"));
    QVERIFY(hours.valid());
    QCOMPARE(validity.size(), 3);
    // A day switched off keeps its times but leaves the list.
    hours.toggleDay(1);
    QVERIFY(hours.toVariantList().isEmpty());
    QCOMPARE(hours.index(1).data(LocationOpenHoursModel::OpenTimeRole).toString(), QStringLiteral("07:00"));
    hours.toggleDay(1);
    QCOMPARE(daysOf(hours.toVariantList()), QStringList{"Monday 07:00-08:00"});
    // A time of a closed day is stored and does not spoil validity.
    hours.setOpenTime(3, QStringLiteral("x"));
    QVERIFY(hours.valid());
}

void TestLocationModel::openHoursCopy()
{
    LocationOpenHoursModel hours;
    QAbstractItemModelTester tester(&hours, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Three kinds of target for the copy: Tuesday already holds the times of Monday, Friday is
    // open without times and makes the hours invalid, and Wednesday is closed but gets a time of
    // its own below.
    hours.loadFromJson({day("Monday", "09:00", "17:00"), day("Tuesday", "09:00", "17:00"), day("Friday", "", "")});
    hours.setOpenTime(3, QStringLiteral("06:00")); // Wednesday, closed
    QSignalSpy changed(&hours, &LocationOpenHoursModel::changed);
    QSignalSpy rows(&hours, &QAbstractItemModel::dataChanged);

    hours.copyToAll(3); // not open: nothing
    QVERIFY(changed.isEmpty());
    hours.copyToAll(1);
    // changed is sent once for the whole copy, however many rows it fills, while dataChanged is
    // sent for a row that really differs.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(rows.size(), 1); // Friday only: Tuesday holds the times already
    QCOMPARE(rows.last().at(0).toModelIndex().row(), 5);
    QCOMPARE(rows.last().at(2).value<QList<int>>(),
             (QList<int>{LocationOpenHoursModel::OpenTimeRole, LocationOpenHoursModel::CloseTimeRole,
                         LocationOpenHoursModel::RowValidRole}));
    QVERIFY(hours.valid());
    QCOMPARE(daysOf(hours.toVariantList()),
             (QStringList{"Monday 09:00-17:00", "Tuesday 09:00-17:00", "Friday 09:00-17:00"}));
    // Copying goes to open days. Wednesday is closed and keeps the 06:00 it was given.
    QCOMPARE(hours.index(3).data(LocationOpenHoursModel::OpenTimeRole).toString(), QStringLiteral("06:00"));
    // After the first copy the open days hold equal times, so the second one finds nothing to
    // write and is no edit.
    hours.copyToAll(1);
    QCOMPARE(changed.size(), 1);
}

// --- loading ---

void TestLocationModel::loadRequestAndFillOrder()
{
    // The record is complete, position included, so that each field can be checked after the load
    // and no geocode is needed.
    const QString id = makeLocation({{"name", "NORTH YARD"}, {"address", "400 S Houston St"}, {"city", "DALLAS"},
                                     {"state", "TX"}, {"zip", "75202"}, {"country", "US"}, {"contact", "ANN"},
                                     {"phoneNumber", "+13125550100"}, {"comments", "Gate 4"}, {"terminal", true},
                                     {"latitude", 32.7757}, {"longitude", -96.8083},
                                     {"openHours", QJsonArray{day("Monday", "08:00", "17:00")}}});
    server->clearJournal();
    LocationModel model;
    SignalLog log(model);
    QVERIFY(loadAndSettle(model, id));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    // The first run, from address to data, is the clearing of the old values; the second, which
    // starts with zip, is the fill from the reply. lonLat comes once per run although two numbers
    // change, and loaded is sent before the closing loading signal. Code bound to these signals
    // sees the fields in this order.
    QCOMPARE(log.names, (QStringList{"loading", "address", "city", "state", "zip", "country", "lonLat", "data",
                                     "zip", "address", "city", "state", "country", "lonLat", "data", "loaded", "loading"}));

    const QJsonArray gets = server->journal(QStringLiteral("locations/") + id, "GET");
    QCOMPARE(gets.size(), 2); // the record and the trailer pool
    // The record is asked for before its trailer pool, so the first entry holds the query of the
    // record.
    const auto query = StandInServer::queryOf(gets.first());
    QVERIFY(query.contains(qMakePair(QStringLiteral("relations"), QStringLiteral(R"({"openHours":true})"))));
    QVERIFY(query.contains(qMakePair(QStringLiteral("mergeRelations"), QStringLiteral("true"))));
    QCOMPARE(sent(QStringLiteral("locations/%1/trailer-pool").arg(id), "GET"), 1);
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 0);

    QCOMPARE(model.name(), QStringLiteral("NORTH YARD"));
    QCOMPARE(model.phone(), QStringLiteral("+13125550100"));
    QCOMPARE(model.contact(), QStringLiteral("ANN"));
    QCOMPARE(model.comments(), QStringLiteral("Gate 4"));
    QVERIFY(model.terminal());
    QCOMPARE(model.coordinate(), QGeoCoordinate(32.7757, -96.8083));
    QCOMPARE(daysOf(model.openHoursModel()->toVariantList()), QStringList{"Monday 08:00-17:00"});
    QCOMPARE(static_cast<TrailerPoolTableModel *>(model.trailerPoolModel())->locationId(), id.toUInt());
    // Editing a time edits the record.
    QSignalSpy modified(&model, &EditModel::modified);
    // The hours are a model of their own. Their changed signal has to reach the location as
    // modified, or an edit of the times alone would not count as a change to the record.
    model.openHoursModel()->setCloseTime(1, QStringLiteral("18:00"));
    QCOMPARE(modified.size(), 1);
}

void TestLocationModel::clearOrder()
{
    LocationModel model;
    // Values are set beforehand so that the clearing has something to remove: a city, a position
    // and an open Tuesday.
    model.setCity(QStringLiteral("X"));
    model.setLatitude(1);
    model.setLongitude(2);
    model.openHoursModel()->toggleDay(2);
    SignalLog log(model);
    // An empty id stands for a new record: the load empties the fields and leaves isNew() true.
    QVERIFY(loadAndSettle(model, QString()));
    // mid(1, 7) leaves out the first signal and takes the seven after it, which are the clearing
    // run that loadRequestAndFillOrder sees as well.
    QCOMPARE(log.names.mid(1, 7), (QStringList{"address", "city", "state", "zip", "country", "lonLat", "data"}));
    QVERIFY(model.city().isEmpty());
    // No position is held as NaN in both numbers and not as 0, because 0, 0 is a real place on the
    // map.
    QVERIFY(std::isnan(model.latitude()) && std::isnan(model.longitude()));
    QVERIFY(!model.coordinate().isValid());
    QCOMPARE(model.openHoursModel()->selectedCount(), 0);
    QVERIFY(model.isNew());

    // Equal values say nothing; NaN is never equal.
    QSignalSpy lonLat(&model, &LocationModel::lonLatChanged);
    QSignalSpy data(&model, &EditModel::dataChanged);
    model.setLatitude(std::nan(""));
    model.setLatitude(std::nan(""));
    model.setLongitude(5);
    model.setLongitude(5);
    // Two signals come from the latitude, set to NaN twice, and one from the longitude, as the
    // second 5 equals the first.
    QCOMPARE(lonLat.size(), 3);
    model.setTerminal(false);
    model.setName(QString());
    // The spy has been listening since before the coordinates were set, so this also shows that
    // they report through lonLatChanged and not through dataChanged. False and an empty name are
    // the values left by the clearing.
    QVERIFY(data.isEmpty());
    model.setPhone(QStringLiteral("+1"));
    QCOMPARE(data.size(), 1);
}

void TestLocationModel::badRecord_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonObject>("answer"); // empty: the stand-in's own
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("position");

    QTest::newRow("no such location") << "987654" << QJsonObject() << "There is no record 987654 in \"locations\"." << false;
    // As part of a path ".." would point to another resource than a location, so the model answers
    // with its own message instead of a server's.
    QTest::newRow("an id no path may hold") << ".." << QJsonObject()
                                            << "The location cannot be read: its record id is not valid." << false;
    QTest::newRow("null latitude") << "5"
                                   << QJsonObject{{"body", QJsonObject{{"name", "A"}, {"latitude", QJsonValue()},
                                                                       {"longitude", -96.1}}}}
                                   << "" << false;
    // Both coordinates must be JSON numbers. "32.1" as text is not converted, and the valid
    // longitude beside it does not make a position by itself.
    QTest::newRow("latitude as text") << "5"
                                      << QJsonObject{{"body", QJsonObject{{"name", "A"}, {"latitude", "32.1"},
                                                                          {"longitude", -96.1}}}}
                                      << "" << false;
    // Hours of the wrong type are dropped without an error and without harm to the other fields:
    // no day is selected and the position stands.
    QTest::newRow("open hours not an array") << "5"
                                             << QJsonObject{{"body", QJsonObject{{"name", "A"}, {"latitude", 32.1},
                                                                                 {"longitude", -96.1}, {"openHours", "Monday"}}}}
                                             << "" << true;
}

void TestLocationModel::badRecord()
{
    QFETCH(QString, id);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, error);
    QFETCH(bool, position);
    if (!answer.isEmpty())
        server->script("GET", QStringLiteral("locations/") + id, {answer});
    LocationModel model;
    // True means that the load came to an end, not that it succeeded: the rows with an error text
    // pass here too. Success shows in errorText().
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.errorText(), error);
    QCOMPARE(model.coordinate().isValid(), position);
    QCOMPARE(model.openHoursModel()->selectedCount(), 0);
    // Nothing is saved without a position.
    if (!position && error.isEmpty()) {
        // Starts with the opposite of the expected result, so a save that does not report back
        // cannot pass for a refused one.
        bool success = true;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(!success);
        QCOMPARE(model.errorText(), QStringLiteral("Can't geocode address."));
        QCOMPARE(sent(QStringLiteral("locations/") + id, "PUT"), 0);
    }
}

// --- geocoding ---

void TestLocationModel::geocodeOncePerAddress()
{
    const QString id = makeLocation({{"name", "NO POSITION"}, {"address", "400 S Houston St"}, {"city", "DALLAS"},
                                     {"state", "TX"}, {"zip", "75202"}, {"country", "US"}});
    server->clearJournal();
    LocationModel model;
    QSignalSpy lonLat(&model, &LocationModel::lonLatChanged);
    QVERIFY(loadAndSettle(model, id));
    // Opened without a position: geocoded at once.
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("maps/geocode"), "POST"), 1, 10000);
    // The whole object is compared, so the request holds these five texts and nothing more, such
    // as the name or the id.
    QCOMPARE(lastBody(QStringLiteral("maps/geocode"), "POST"),
             (QJsonObject{{"address", "400 S Houston St"}, {"city", "DALLAS"}, {"state", "TX"}, {"zip", "75202"},
                          {"country", "US"}}));
    QTRY_VERIFY_WITH_TIMEOUT(model.coordinate().isValid(), 10000);
    QCOMPARE(model.coordinate(), QGeoCoordinate(32.7757, -96.8083));

    // The texts are the ones already asked for and the position is known, so the call sends
    // nothing and the count stays at 1.
    model.geocode();
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 1);
    // Changing a text asks again; an empty zip asks nothing and keeps the position.
    model.setAddress(QStringLiteral("1 Other St"));
    model.geocode();
    // The old position is dropped at the call, before the reply is in. Until then the editor has
    // no position, rather than the point of the previous address.
    QVERIFY(!model.coordinate().isValid());
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("maps/geocode"), "POST"), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(model.coordinate().isValid(), 10000); // the zip code's position
    model.setZip(QString());
    const int before = int(lonLat.size());
    // With the zip empty geocode() returns before it clears anything, so lonLatChanged is not sent
    // and the position found for the earlier texts remains.
    model.geocode();
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 2);
    QCOMPARE(lonLat.size(), before);
    QVERIFY(model.coordinate().isValid());

    // A stored position sends nothing on opening.
    QVERIFY(loadAndSettle(model, demoLocation(0)));
    QVERIFY(model.coordinate().isValid());
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 2);
}

void TestLocationModel::geocodeReplies_data()
{
    QTest::addColumn<QString>("city");
    QTest::addColumn<QJsonObject>("answer"); // empty: the stand-in's own
    QTest::addColumn<bool>("position");

    // The address as the request sends it, which a reply has to repeat. The objects below are
    // copies that differ in the coordinate alone.
    const QJsonObject texts{{"address", "400 S Houston St"}, {"city", "DALLAS"}, {"state", "TX"}, {"zip", "75202"},
                            {"country", "US"}};
    QJsonObject textLat = texts;
    textLat.insert("coordinate", QJsonObject{{"lat", "32.7"}, {"lng", -96.8}});
    QJsonObject onlyLat = texts;
    onlyLat.insert("coordinate", QJsonObject{{"lat", 32.7}});
    QJsonObject found = texts;
    found.insert("coordinate", QJsonObject{{"lat", 32.7}, {"lng", -96.8}});
    QTest::newRow("found") << "DALLAS" << QJsonObject() << true;
    // The stand-in matches without regard to case and answers the texts as sent ...
    QTest::newRow("city in other letter case") << "Dallas" << QJsonObject() << true;
    // ... an answer for other texts is none for the address shown.
    QTest::newRow("an answer in other letter case") << "Dallas" << QJsonObject{{"body", found}} << false;
    QTest::newRow("nothing matches") << "NOWHERE" << QJsonObject() << false;
    // Replies for the right address but without a usable coordinate: none at all, a latitude as
    // text, or a latitude without a longitude. None of them may give a position, not even half of
    // one.
    QTest::newRow("no coordinate") << "DALLAS" << QJsonObject{{"body", texts}} << false;
    QTest::newRow("lat as text") << "DALLAS" << QJsonObject{{"body", textLat}} << false;
    QTest::newRow("only lat") << "DALLAS" << QJsonObject{{"body", onlyLat}} << false;
    QTest::newRow("server error") << "DALLAS" << QJsonObject{{"status", 400}} << false;
}

void TestLocationModel::geocodeReplies()
{
    QFETCH(QString, city);
    QFETCH(QJsonObject, answer);
    QFETCH(bool, position);
    if (!answer.isEmpty())
        server->script("POST", QStringLiteral("maps/geocode"), {answer});
    LocationModel model;
    // A position is set first so that the clearing at geocode() is a visible change. The spy is
    // created after the setters, so their own signals are not in its count.
    model.setLatitude(1);
    model.setLongitude(1);
    model.setAddress(QStringLiteral("400 S Houston St"));
    model.setCity(city);
    model.setState(QStringLiteral("TX"));
    model.setZip(QStringLiteral("75202"));
    model.setCountry(QStringLiteral("US"));
    QSignalSpy lonLat(&model, &LocationModel::lonLatChanged);
    model.geocode();
    QCOMPARE(lonLat.size(), 1); // cleared before asking
    QVERIFY(!model.coordinate().isValid());
    // The reply is handled (or ignored) when the request is released.
    QTRY_VERIFY_WITH_TIMEOUT(!model.findChild<HttpRequest *>(), 10000);
    QCOMPARE(model.coordinate().isValid(), position);
    // A reply for the texts shown tells its position (none included) once more.
    const bool forTheAddress = answer.value("body").toObject().value("city").toString() == city;
    // "no coordinate" repeats DALLAS, the city shown, so its empty position is reported and the
    // count is 2. "an answer in other letter case" says DALLAS while Dallas is shown, so it is
    // ignored and the count stays 1. The server error has no body and also stays at 1.
    QCOMPARE(lonLat.size(), position || forTheAddress ? 2 : 1);
}

// --- saving ---

void TestLocationModel::saveWaitsForGeocode_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QJsonArray>("hours");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");

    QTest::newRow("the geocode finds it") << "400 S Houston St" << "DALLAS" << QJsonArray{} << true << "";
    QTest::newRow("the geocode finds nothing") << "400 S Houston St" << "NOWHERE" << QJsonArray{} << false
                                               << "Can't geocode address.";
    // The address could be found, yet the save fails: the message for bad hours is the one
    // reported, not one about the address.
    QTest::newRow("bad opening hours first") << "2 Elm St" << "DALLAS" << QJsonArray{day("Friday", "17:00", "08:00")}
                                             << false << "Friday: Open Time cannot be later than Close Time.";
}

void TestLocationModel::saveWaitsForGeocode()
{
    QFETCH(QString, street);
    QFETCH(QString, city);
    QFETCH(QJsonArray, hours);
    QFETCH(bool, success);
    QFETCH(QString, error);
    const QString id = demoLocation(2);
    LocationModel model;
    QVERIFY(loadAndSettle(model, id));
    // Replaces the hours loaded with the record. An empty array closes all days, so in the first
    // two rows the outcome depends on the geocode alone.
    model.openHoursModel()->loadFromJson(hours);
    server->clearJournal();
    // The reply is held back so that the save surely waits for it.
    server->script("POST", QStringLiteral("maps/geocode"), {QJsonObject{{"pass", true}, {"delayMs", 300}}});
    model.setAddress(street);
    model.setCity(city);
    model.setState(QStringLiteral("TX"));
    model.setZip(QStringLiteral("75202"));
    model.setCountry(QStringLiteral("US"));
    model.geocode();
    // Starts as the opposite of what the row expects, so the comparison below fails if the save
    // reports nothing.
    bool saved = !success;
    QVERIFY(saveAndWait(model, &saved));
    QCOMPARE(saved, success);
    QCOMPARE(model.errorText(), error);
    // Waits instead of comparing at once, since a save refused for its hours need not wait for the
    // geocode and may end before that request is in the journal.
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("maps/geocode"), "POST"), 1, 10000);
    QCOMPARE(sent(QStringLiteral("locations/") + id, "PUT"), success ? 1 : 0);
    // 32.7757 is the latitude the geocode finds, so the body was put together after the reply and
    // not from the cleared or the loaded position.
    if (success)
        QCOMPARE(lastBody(QStringLiteral("locations/") + id, "PUT").value("latitude").toDouble(), 32.7757);
}

void TestLocationModel::saveBody_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("newId"); // null: an existing record

    QTest::newRow("existing, without the right") << false << QString();
    QTest::newRow("existing, with the right") << true << QString();
    // An empty literal is not a null string. The test tells the cases apart with isNull() for an
    // existing record and isEmpty() for a new one without an id, so QString() here would turn this
    // row into an existing record.
    QTest::newRow("new") << false << QStringLiteral("");
    QTest::newRow("new with an id") << true << QStringLiteral("4242");
}

void TestLocationModel::saveBody()
{
    QFETCH(bool, right);
    QFETCH(QString, newId);
    if (right)
        setRights({RightsChecker::LocationEditDropAndHook});
    NewLocationWithId model;
    QString id;
    if (newId.isNull()) {
        id = demoLocation(1);
        QVERIFY(loadAndSettle(model, id));
    } else {
        QVERIFY(loadAndSettle(model, QString()));
        if (!newId.isEmpty()) {
            // The load with an empty id is done first, as it clears the fields; the flag and the
            // id set before it would not be sure to last.
            model.markNew();
            model.setItemId(newId);
        }
        // A new record has neither an address nor a position here. Without these two numbers the
        // save would be refused with the message about geocoding.
        model.setLatitude(41.5);
        model.setLongitude(-93.6);
    }
    model.setName(QStringLiteral("SAVED YARD"));
    // Set in each row, with and without the right. The model accepts the value either way, and
    // what differs is whether the save body holds it.
    model.setDropAndHook(true);
    model.setContact(QStringLiteral("BOB"));
    model.setPhone(QStringLiteral("+13125550199"));
    model.openHoursModel()->loadFromJson({day("Sunday", "10:00", "12:00")});
    server->clearJournal();
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // An existing record is sent with PUT to its own path and a new one with POST to the
    // collection, even if it already has an id such as 4242.
    const QString path = newId.isNull() ? QStringLiteral("locations/") + id : QStringLiteral("locations");
    const QJsonObject body = lastBody(path, newId.isNull() ? "PUT" : "POST");
    QCOMPARE(body.value("name").toString(), QStringLiteral("SAVED YARD"));
    QCOMPARE(body.value("phoneNumber").toString(), QStringLiteral("+13125550199"));
    QCOMPARE(body.value("contact").toString(), QStringLiteral("BOB"));
    // The list in the body holds the open days alone, with times in the short form without
    // seconds.
    QCOMPARE(body.value("openHours").toArray(), (QJsonArray{day("Sunday", "10:00", "12:00")}));
    QCOMPARE(body.contains("dropAndHook"), right);
    // value() of a missing key is Undefined, so for an existing record and for a new one without
    // an id this checks that the body has no "id" at all. With an id given, "4242" is sent as
    // text.
    QCOMPARE(body.value("id"), newId.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(newId));
    QVERIFY(!model.isNew());
    QVERIFY(!model.itemId().isEmpty());
    if (!newId.isEmpty())
        QVERIFY(model.itemId() != newId); // the server gives its own

    // Reopened, the record holds what was saved.
    QVERIFY(loadAndSettle(model, model.itemId()));
    QCOMPARE(model.contact(), QStringLiteral("BOB"));
    QCOMPARE(daysOf(model.openHoursModel()->toVariantList()), QStringList{"Sunday 10:00-12:00"});
}

// --- found places ---

void TestLocationModel::fillAddressInfo_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QJsonObject>("answer"); // empty: the stand-in's own
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("position");

    QTest::newRow("a gazetteer place") << "Toronto Food" << QJsonObject() << "M8Y 1H8" << "165 THE QUEENSWAY" << true;
    // The address is turned into capitals, "9 Elm St" into "9 ELM ST", but the zip is taken as it
    // comes and "50010x" keeps its small letter.
    QTest::newRow("a place without position")
        << "Nowhere Yard"
        << QJsonObject{{"body", QJsonArray{QJsonObject{{"id", "P-9"}, {"name", "Nowhere Yard"}, {"address", "9 Elm St"},
                                                       {"city", "Ames"}, {"state", "ia"}, {"zip", "50010x"},
                                                       {"country", "us"}, {"source", "places"}}}}}
        << "50010x" << "9 ELM ST" << false;
}

void TestLocationModel::fillAddressInfo()
{
    QFETCH(QString, search);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, zip);
    QFETCH(QString, address);
    QFETCH(bool, position);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    if (!answer.isEmpty())
        server->script("GET", QStringLiteral("locations/search"), {answer});
    LocationModel model;
    QVERIFY(loadAndSettle(model, QString()));
    LocationSuggestionListModel *list = model.nameSuggestionModel();
    // The spy must exist before the search starts. The reply can come in only while the event loop
    // runs, so the wait below does not miss it.
    QSignalSpy updated(list, &LocationSuggestionListModel::suggestionsUpdated);
    // The second argument picks the list: false searches by name and fills nameSuggestionModel(),
    // which the query below confirms with byField. The same flag tells fillAddressInfo() from
    // which list to take the row.
    model.updateSuggestion(search, false);
    QVERIFY(updated.wait(10000));
    QCOMPARE(list->rowCount(), 1);
    const auto query = StandInServer::queryOf(server->journal(QStringLiteral("locations/search"), "GET").last());
    QVERIFY(query.contains(qMakePair(QStringLiteral("byField"), QStringLiteral(R"(["name"])"))));
    QVERIFY(query.contains(qMakePair(QStringLiteral("source"), QStringLiteral(R"(["places"])"))));

    model.fillAddressInfo(QStringLiteral("5"), false); // no such suggestion
    model.fillAddressInfo(QStringLiteral("0"), true);  // the other list
    QVERIFY(model.name().isEmpty());
    SignalLog log(model);
    model.fillAddressInfo(QStringLiteral("0"), false);
    // The place fills the fields in the same order as a loaded record, zip first, and between two
    // loading signals. It happens within the call, as nothing is waited for, and loaded is not
    // sent because no record was read.
    QCOMPARE(log.names, (QStringList{"loading", "zip", "address", "city", "state", "country", "lonLat", "data", "loading"}));
    QCOMPARE(model.zip(), zip);
    QCOMPARE(model.address(), address);
    QCOMPARE(model.name(), search == u"Toronto Food" ? QStringLiteral("TORONTO FOOD TERMINAL") : QStringLiteral("NOWHERE YARD"));
    QVERIFY(model.city() == model.city().toUpper() && model.country() == model.country().toUpper());
    QCOMPARE(model.coordinate().isValid(), position);
    server->clearJournal();
    model.geocode();
    // The texts of a chosen place count as geocoded, with or without a position. A place that has
    // none is therefore not looked up either, and the save below is refused until the address is
    // changed or a position is set.
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 0);
    bool success = true;
    if (!position) {
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(!success);
        QCOMPARE(model.errorText(), QStringLiteral("Can't geocode address."));
    }
}

void TestLocationModel::timeZoneNames_data()
{
    QTest::addColumn<uint>("zone");
    QTest::addColumn<QString>("name");

    // The empty names are the values below, between and above the known ones: 3, 12 and 16 lie
    // right beside a range, and 4294967295 is the largest 32-bit number. An unknown zone gives an
    // empty text and not an error.
    const QList<QPair<uint, QString>> names{{0, ""},    {3, ""},     {4, "AT"},    {5, "ET"},   {6, "CT"},
                                            {7, "MT"},  {8, "PT"},   {9, "AK"},    {10, "HST"}, {11, "SST"},
                                            {12, ""},   {13, "MHT"}, {14, "ChST"}, {15, "PWT"}, {16, ""},
                                            {4294967295u, ""}};
    for (const auto &[zone, name] : names)
        QTest::addRow("%u", zone) << zone << name;
}

void TestLocationModel::timeZoneNames()
{
    QFETCH(uint, zone);
    QFETCH(QString, name);
    QCOMPARE(LocationModel::timeZoneName(zone), name);
}

void TestLocationModel::createLocationReplies_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("newId");
    QTest::addColumn<QString>("error");

    QTest::newRow("stored") << QJsonObject() << true << "";
    // An id of 0, as number or as text, is no id: the caller gets an empty id and an empty error.
    // Code that uses the answer has to check the id and not just the error text.
    QTest::newRow("id 0") << QJsonObject{{"body", QJsonObject{{"id", 0}}}} << false << "";
    QTest::newRow("id \"0\"") << QJsonObject{{"body", QJsonObject{{"id", "0"}}}} << false << "";
    QTest::newRow("refused") << QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "Name exists"}}}} << false
                             << "Name exists";
}

void TestLocationModel::createLocationReplies()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, newId);
    QFETCH(QString, error);
    if (!answer.isEmpty())
        server->script("POST", QStringLiteral("locations"), {answer});
    FoundLocation place;
    // The place has the bare minimum: no country and no coordinate. Storing a found place does not
    // ask for a position as saving in the editor does.
    place.name = QStringLiteral("depot");
    QGeoAddress address;
    address.setStreet(QStringLiteral("1 main st"));
    address.setCity(QStringLiteral("ames"));
    address.setState(QStringLiteral("ia"));
    address.setPostalCode(QStringLiteral("50010"));
    place.location.setAddress(address);
    QObject context;
    QStringList answers;
    // The callback writes to locals by reference, so it must not run after this function has
    // ended. The context sees to that: it is declared in the same scope, and a call queued to it
    // is dropped once it is destroyed.
    LocationModel::createLocation(place, &context, [&](const QString &id, const QString &text) {
        answers = {id, text};
    });
    QVERIFY(answers.isEmpty()); // queued to the context
    // The list gets two entries when the callback runs, so it is no longer empty even if id and
    // error both are, as in the rows with id 0.
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), 10000);
    QCOMPARE(!answers.at(0).isEmpty(), newId);
    QCOMPARE(answers.at(1), error);
}

void TestLocationModel::createLocationContextGone()
{
    FoundLocation place;
    place.name = QStringLiteral("gone");
    QGeoAddress address;
    address.setStreet(QStringLiteral("1 main st"));
    place.location.setAddress(address);
    bool called = false;
    auto context = std::make_unique<QObject>();
    LocationModel::createLocation(place, context.get(), [&](const QString &, const QString &) { called = true; });
    // The context goes while the request is still open. The POST reaches the server all the same;
    // losing the context drops the callback and does not take back the creation.
    context.reset();
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("locations"), "POST"), 1, 10000);
    // The journal shows that the request has arrived, not that its reply is back. Running the
    // event loop a little longer gives a wrongly kept callback the chance to show itself.
    QTest::qWait(0);
    settle();
    QVERIFY(!called);
}

// --- the trailer pool ---

void TestLocationModel::trailerPoolColumns()
{
    LocationModel model;
    TableModel *pool = model.trailerPoolModel();
    // The accessor returns the base type TableModel. This check is what the static_casts in the
    // other tests rest on.
    QVERIFY(qobject_cast<TrailerPoolTableModel *>(pool));
    ColumnsModel *columns = pool->columns();
    QCOMPARE(columns->rowCount(), 9);
    QStringList names, titles;
    QList<int> types, widths;
    QList<bool> required;
    for (int i = 0; i < columns->rowCount(); ++i) {
        const QModelIndex column = columns->index(i);
        names.append(column.data(ColumnsModel::NameRole).toString());
        titles.append(column.data(ColumnsModel::TitleRole).toString());
        types.append(column.data(ColumnsModel::TypeRole).toInt());
        widths.append(column.data(ColumnsModel::WidthRole).toInt());
        required.append(column.data(ColumnsModel::RequiredRole).toBool());
    }
    QCOMPARE(names, (QStringList{"Trailer", "Truck", "dropDate", "", "Driver", "", "", "Order", ""}));
    QCOMPARE(titles, (QStringList{"Trailer", "Truck", "Drop Date", "Days Idle", "Driver", "Coordinator", "User",
                                  "Order ID", "Trailer Type"}));
    QCOMPARE(types, (QList<int>{0, 0, 5, 18, 0, 0, 0, 0, 49}));
    QCOMPARE(widths, (QList<int>{100, 110, 100, 90, 110, 110, 110, 110, 100}));
    QCOMPARE(required, (QList<bool>{true, true, false, false, true, false, false, true, false}));
    QCOMPARE(columns->index(6).data(ColumnsModel::ToolTipRole).toString(), QStringLiteral("User who dropped the Trailer"));
    // The key ends with an MD5 of the titles joined in column order. A column that is renamed,
    // moved or added gives another key, and options stored under the old one no longer apply. The
    // part before the suffix is left open here.
    const QByteArray hash = QCryptographicHash::hash(titles.join(QString()).toUtf8(), QCryptographicHash::Md5).toHex();
    QVERIFY2(pool->columnOptionsKey().endsWith(QStringLiteral("_location_trailer_pool_") + QString::fromLatin1(hash)),
             qPrintable(pool->columnOptionsKey()));
    QCOMPARE(pool->limitCount(), 25);
    QCOMPARE(pool->sortOrder(), Qt::DescendingOrder);
    // Column 2 is the drop date, and the descending order puts the newest drop on top, as
    // trailerPoolRows sees it in the data.
    QCOMPARE(pool->sortColumn(), 2);
}

void TestLocationModel::trailerPoolRows()
{
    LocationModel model;
    auto *pool = static_cast<TrailerPoolTableModel *>(model.trailerPoolModel());
    QAbstractItemModelTester tester(pool, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(pool, &QAbstractItemModel::modelReset);
    QVERIFY(loadAndSettle(model, demoLocation(0)));
    // The pool is read by a request of its own that may end after the record's, so its rows are
    // waited for separately.
    QTRY_COMPARE_WITH_TIMEOUT(pool->rowCount(), 3, 10000);
    QCOMPARE(pool->totalCount(), 3);
    QStringList units;
    for (int row = 0; row < 3; ++row)
        units.append(pool->rowData(row).value(0).toString());
    QCOMPARE(units, (QStringList{"TR201", "TR202", "TR203"})); // newest drop first
    // Looks the id up on the server to prove that trailerId() belongs to the row shown: the ids
    // are not displayed, so a shift against the rows would otherwise go unnoticed.
    const QJsonObject first = server->call("GET", QStringLiteral("trailers/%1").arg(pool->trailerId(0)), {}, admin).object();
    QCOMPARE(first.value("unitNumber").toString(), QStringLiteral("TR201"));
    QVERIFY(pool->truckId(0) > 0 && pool->driverId(0) > 0 && pool->orderId(0) > 0);
    QCOMPARE(pool->orderId(0), pool->rowData(0).value(7).toInt());
    // A row past the end or below 0 gives the id 0, so callers can treat 0 as nothing to open.
    QCOMPARE(pool->trailerId(3), 0);
    QCOMPARE(pool->trailerId(-1), 0);

    // After another sort the ids follow the rows shown.
    const int trailerOfLast = pool->trailerId(2);
    pool->sort(0, Qt::DescendingOrder);
    // Checked right after sort() with no wait, so the rows are already in the new order when the
    // call returns. The id read before from the last row, TR203, has to be in row 0 now.
    QCOMPARE(pool->rowData(0).value(0).toString(), QStringLiteral("TR203"));
    QCOMPARE(pool->trailerId(0), trailerOfLast);

    // Rows of too few values or with ids as text.
    server->script("GET", QStringLiteral("locations/%1/trailer-pool").arg(pool->locationId()),
                   {QJsonObject{{"body", QJsonArray{QJsonObject{{"trailer", "X1"}, {"truck", "T9"}, {"dropDate", "bad"},
                                                                {"daysIdle", "2"}, {"driver", "D"}},
                                                    QJsonObject{{"trailer", "X2"}, {"trailerId", "17"},
                                                                {"driverId", "abc"}, {"orderId", 12}}}}}});
    pool->select();
    QTRY_COMPARE_WITH_TIMEOUT(pool->totalCount(), 2, 10000);
    // Finds the row by its trailer, since a bad and a missing drop date do not settle which of the
    // two comes first. The other row is then 1 - x2.
    const int x2 = pool->rowData(0).value(0).toString() == u"X2" ? 0 : 1;
    // An id may come as a number or as numeric text: "17" gives 17 and 12 gives 12. Text that is
    // no number, like "abc", gives 0, and so does an id that is absent, as in the other row.
    QCOMPARE(pool->trailerId(x2), 17);
    QCOMPARE(pool->driverId(x2), 0);
    QCOMPARE(pool->orderId(x2), 12);
    QCOMPARE(pool->trailerId(1 - x2), 0);
    QCOMPARE(pool->driverId(1 - x2), 0);
}

void TestLocationModel::trailerPoolFailures()
{
    LocationModel model;
    auto *pool = static_cast<TrailerPoolTableModel *>(model.trailerPoolModel());
    QAbstractItemModelTester tester(pool, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(pool, &QAbstractItemModel::modelReset);
    QSignalSpy errors(pool, &TableModel::error);

    // No location: nothing is asked and nothing changes.
    pool->select();
    // Gives a request that should not exist the time to go out and to be answered before the
    // absence is checked.
    settle();
    QCOMPARE(sent(QStringLiteral("locations/0/trailer-pool"), "GET"), 0);
    QVERIFY(server->journal(QStringLiteral("trailer-pool"), "GET").isEmpty());
    QVERIFY(resets.isEmpty());

    // A new location's id "0" and a non-numeric id give no location either.
    model.setItemId(QStringLiteral("abc"));
    QCOMPARE(pool->locationId(), 0u);
    // Setting the id on the location hands it on to the pool without a load. The rows come with
    // the select() below.
    model.setItemId(demoLocation(1));
    QCOMPARE(pool->locationId(), demoLocation(1).toUInt());
    pool->select();
    QTRY_COMPARE_WITH_TIMEOUT(pool->totalCount(), 2, 10000);
    // Taken after the good load, so that the failing select can be shown to add no reset.
    const int resetsBefore = int(resets.size());

    server->script("GET", QStringLiteral("locations/%1/trailer-pool").arg(pool->locationId()),
                   {QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "Pool is down"}}}}});
    pool->select();
    QVERIFY(errors.wait(10000));
    // Lets follow-ups of the failure run, so that a second error signal or a late reset would show
    // in the counts below.
    settle();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Pool is down"));
    // A failed select keeps the rows of the last good one: the two trailers stay on show and the
    // message travels by the error signal.
    QCOMPARE(pool->rowCount(), 2);
    QCOMPARE(pool->totalCount(), 2);
    QCOMPARE(resets.size(), resetsBefore);
}

void TestLocationModel::trailerPoolSupersededSelect()
{
    LocationModel owner;
    TrailerPoolTableModel &pool = *static_cast<TrailerPoolTableModel *>(owner.trailerPoolModel());
    QAbstractItemModelTester tester(&pool, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&pool, &QAbstractItemModel::modelReset);
    const QString first = demoLocation(0);
    const QString second = demoLocation(2);
    // Holds back the reply for the first location by 400 ms, so it comes in after the reply for
    // the second one, which was asked for later.
    server->script("GET", QStringLiteral("locations/%1/trailer-pool").arg(first),
                   {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    pool.setLocationId(first.toUInt());
    pool.select();
    pool.setLocationId(second.toUInt());
    pool.select();
    QTRY_COMPARE_WITH_TIMEOUT(pool.totalCount(), 1, 10000);
    // Past the first reply too.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("locations/%1/trailer-pool").arg(first), "GET").size(), 1, 10000);
    // 600 ms is longer than the 400 ms delay, so the late reply has surely had its turn. Had it
    // been taken, there would be a second reset and the three trailers of the first location
    // instead of TR206.
    QTest::qWait(600);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(pool.rowData(0).value(0).toString(), QStringLiteral("TR206"));
}

// The road the location page takes: open a demo location, move it to another place
// of the gazetteer, save, reopen.
void TestLocationModel::editorRoad()
{
    const QString id = demoLocation(0);
    LocationModel model;
    QVERIFY(loadAndSettle(model, id));
    // Six days are open and Sunday is the closed one, which is why switching on row 0 further down
    // makes seven.
    QCOMPARE(model.openHoursModel()->selectedCount(), 6);
    QTRY_COMPARE_WITH_TIMEOUT(model.trailerPoolModel()->rowCount(), 3, 10000);
    server->clearJournal();
    model.setAddress(QStringLiteral("131 E Exchange Ave"));
    model.setCity(QStringLiteral("FORT WORTH"));
    model.setState(QStringLiteral("TX"));
    model.setZip(QStringLiteral("76164"));
    model.setCountry(QStringLiteral("US"));
    model.geocode();
    // The hours are edited while the geocode is still running. Sunday is invalid from the toggle
    // until both times are in, so the save has to come after them.
    model.openHoursModel()->toggleDay(0);
    model.openHoursModel()->setOpenTime(0, QStringLiteral("10:00"));
    model.openHoursModel()->setCloseTime(0, QStringLiteral("14:00"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // The save waits for the geocode already under way and does not start one of its own, so there
    // is one request and one PUT.
    QCOMPARE(sent(QStringLiteral("maps/geocode"), "POST"), 1);
    QCOMPARE(sent(QStringLiteral("locations/") + id, "PUT"), 1);

    LocationModel reopened;
    QVERIFY(loadAndSettle(reopened, id));
    // Read by a second model from the server, so these are stored values: the point found for the
    // new address, the new city and the seventh day.
    QCOMPARE(reopened.coordinate(), QGeoCoordinate(32.7890, -97.3466));
    QCOMPARE(reopened.city(), QStringLiteral("FORT WORTH"));
    QCOMPARE(reopened.openHoursModel()->selectedCount(), 7);
    QCOMPARE(reopened.openHoursModel()->index(0).data(LocationOpenHoursModel::OpenTimeRole).toString(),
             QStringLiteral("10:00"));
    QTRY_COMPARE_WITH_TIMEOUT(reopened.trailerPoolModel()->rowCount(), 3, 10000);
}

// The editor open while another desk saves the same location: its save keeps the
// other desk's change, or is refused when both changed the same field.
void TestLocationModel::anotherDeskMeanwhile_data()
{
    QTest::addColumn<QString>("otherField");
    QTest::addColumn<bool>("samePhone");
    QTest::newRow("another field") << "comments" << false;
    QTest::newRow("the same field") << "phoneNumber" << true;
}

void TestLocationModel::anotherDeskMeanwhile()
{
    QFETCH(QString, otherField);
    QFETCH(bool, samePhone);
    // The record is made for this test alone, so the other desk's save does not alter the demo
    // locations that other tests count on.
    const QString id = makeLocation({{"name", "Two Desks Dock"}, {"address", "1 Dock Rd"}, {"city", "Joliet"},
                                     {"state", "IL"}, {"zip", "60431"}, {"phoneNumber", "(815) 555-0100"},
                                     {"contact", "Lee"}, {"comments", "Back gate"}, {"latitude", 41.525},
                                     {"longitude", -88.0817}});
    LocationModel model;
    QVERIFY(loadAndSettle(model, id));
    QSignalSpy offered(&model, &EditModel::changedElsewhere);
    QList<StandInServer::Header> headers = admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    const QJsonObject other{{otherField, otherField == "comments" ? "Front gate" : "(815) 555-0199"}};
    // The other desk saves one field straight to the server, after the model has loaded the
    // record. The model still holds the old value and is not told of the change.
    QCOMPARE(server->call("PUT", "locations/" + id, QJsonDocument(other).toJson(), headers).status, 200);

    if (samePhone)
        model.setPhone(QStringLiteral("(815) 555-0123"));
    else
        model.setContact(QStringLiteral("Robin"));
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    const QJsonObject stored = server->call("GET", "locations/" + id, {}, admin).object();
    // The other desk's value stands in both rows: in the first the save leaves the comments alone,
    // in the second it is refused and writes nothing over the new phone number.
    QCOMPARE(stored.value(otherField), other.value(otherField));
    QCOMPARE(success, !samePhone);
    // Only a refusal for another user's change offers to read the record again.
    QCOMPARE(offered.size(), samePhone ? 1 : 0);
    // A refusal names the field both changed, so the user knows what to look at. In the other row
    // the contact saved here and the comments saved there are both stored.
    if (samePhone)
        QVERIFY2(model.errorText().contains(QLatin1String("phone number")), qPrintable(model.errorText()));
    else
        QCOMPARE(stored.value("contact").toString(), QStringLiteral("Robin"));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc makes for it has to be
// included here, after the class. Without that line the program does not link.
QTEST_MAIN(TestLocationModel)
#include "tst_locationmodel.moc"
