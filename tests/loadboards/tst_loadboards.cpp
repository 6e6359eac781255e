#include "gui/models/loadboards/loadboards.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "../network/networkfixture.h"
#include "computerzone.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Answers = QJsonArray;
using Status = LoadBoardModel::BookStatus;

// Waits on the spy's signal until the condition holds.
bool waitUntil(QSignalSpy &spy, const std::function<bool()> &condition)
{
    // The condition is tested before any waiting, so a change that came before the call is not
    // missed and costs no timeout.
    while (!condition()) {
        // The ten seconds count from the latest signal, not from the call, so a spy that keeps
        // firing can extend the wait. After a silent period the condition gets one last look,
        // since it may hold without this signal having announced it.
        if (!spy.wait(10000))
            return condition();
    }
    return true;
}

// Runs the event loop until one of the controller's signals comes (at most 15 s).
template<typename A, typename B>
bool waitForEither(LoadBoards &boards, A first, B second)
{
    // The local loop is also the context object of both connections, so they end with it and the
    // lambda cannot run later on the dead locals it holds by reference. A signal emitted before
    // this point is not seen, so the caller has to come here straight after starting the work.
    QEventLoop loop;
    bool came = false;
    const auto stop = [&] {
        came = true;
        loop.quit();
    };
    QObject::connect(&boards, first, &loop, stop);
    QObject::connect(&boards, second, &loop, stop);
    // The timeout quits the loop without setting the flag, which is how the caller tells silence
    // (false) from a signal (true).
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

// The action cell of a row, as a BookStatus number. A row with no data reads as 0, because an
// absent value converts to zero.
int cell(const LoadBoards &boards, int row)
{
    return boards.buttonsModel()->rowData(row).value(0).toInt();
}

// The load number is the second column of the results table. Like the other helpers here it takes
// the row as currently sorted, so a row number is good only until the next sort or search.
QString loadNumberAt(const LoadBoards &boards, int row)
{
    return boards.loadBoardsModel()->rowData(row).value(1).toString();
}

// Returns the first row holding the number, or -1 when there is none. With a repeated number the
// later rows are never reached, so tests on duplicates address their rows directly.
int rowOf(const LoadBoards &boards, const QString &loadNumber)
{
    for (int row = 0; row < boards.loadBoardsModel()->rowCount(); ++row) {
        if (loadNumberAt(boards, row) == loadNumber)
            return row;
    }
    return -1;
}

// The columns model holds one entry per table column, so a column's number in the table is its row
// here.
bool hidden(const LoadBoards &boards, int column)
{
    ColumnsModel *columns = boards.loadBoardsModel()->columns();
    return columns->index(column).data(ColumnsModel::HiddenRole).toBool();
}

// Only the city and street vary; state, zip, coordinates and zone stay the same for whatever city
// is given. The default street matters: matchDecision offers it back in other letter case and
// spacing as the exact match.
QJsonObject place(const char *city, const char *street = "1 Main St")
{
    return {{"name", QString::fromLatin1(city) + " Dock"}, {"timeZone", "CT"}, {"lat", 32.78}, {"lon", -96.8},
            {"address", QJsonObject{{"street", street}, {"city", city}, {"state", "TX"}, {"zip", "75201"},
                                    {"country", "US"}}}};
}

// The window opens and closes at the same moment. The date carries no zone and is read as UTC:
// 18:00 here is expected as 12:00 in the table by replyShaping, six hours earlier in Central
// winter time.
QJsonObject stop(const char *type, const char *city, const char *date = "2026-12-22T18:00:00")
{
    return {{"type", type}, {"location", place(city)}, {"scheduledDateFrom", date}, {"scheduledDateTo", date},
            {"commodity", "Steel"}};
}

// One offered load in the shape a board returns it. The minimum temperature is a number and the
// maximum a text on purpose, as orderDraft expects both to come out as text. The miles are a free
// JSON value so that a test can choose zero or a tiny fraction. The nested _bookDetails belongs to
// the board and is to be handed back when booking.
QJsonObject load(const char *source, const char *number, double rate, const QJsonValue &miles,
                 const QJsonArray &stops = {stop("Pickup", "DALLAS"), stop("Delivery", "HOUSTON")})
{
    return {{"source", source}, {"loadNumber", number}, {"rate", rate}, {"loadedMiles", miles}, {"weight", 40000},
            {"equipmentType", "R"}, {"minTemperature", -10}, {"maxTemperature", "5"}, {"notes", "Handle with care"},
            {"contact", QJsonObject{{"phoneNumber", "2145550100"}, {"email", "desk@board.example"}}},
            {"customer", QJsonObject{{"companyName", "Lone Star Brokerage"}}}, {"providerId", 3},
            {"isBookable", true}, {"_bookDetails", QJsonObject{{"reference", number}, {"opaque", QJsonArray{1, 2}}}},
            {"stops", stops}};
}

// Errors travel beside the loads in a successful answer, so one reply can bring rows and
// complaints together.
QJsonObject searchReply(const QJsonArray &loads, const QJsonArray &errors = {})
{
    return answer(200, QJsonObject{{"loads", loads}, {"errors", errors}});
}

// A booking job of the board that ends with the given result.
QJsonObject bookingJob(const QJsonValue &result)
{
    // The job entry is added to the scripted answer itself, not to the result. The result is what
    // the job ends with, after reporting its progress in short steps.
    QJsonObject job = answer(200, result);
    job.insert("job", QJsonObject{{"queue", "load-boards"}, {"progress", QJsonArray{50}}, {"stepMs", 20}});
    return job;
}

} // namespace

// The load-boards controller against the stand-in: the companies and accounts,
// the search body and its results, the column and action-cell rules, and the
// booking of a load through validation, the booking job (with a DAT booking's
// cancellation), the match of its stops and the new order.
class LoadBoardsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountsAndColumns();
    void searchBody_data();
    void searchBody();
    void originFromSuggestion();
    void seededSearch();
    void replyShaping();
    void replyOddities_data();
    void replyOddities();
    void failedSearchKeepsRows();

    void truckstopBookingBecomesOrder();
    void datBookingCancelled();
    void failedCancelReturnsToCancelable();
    void bookingFailures_data();
    void bookingFailures();
    void matchDecision_data();
    void matchDecision();
    void orderDraft();
    void repliesAfterDestruction();

private:
    // A controller with the demo company chosen and its accounts listed.
    std::unique_ptr<LoadBoards> readyBoards();
    // Searches with a scripted reply, or the stand-in's own when none.
    bool searchWith(LoadBoards &boards, const QJsonObject &reply = {});
    QJsonObject lastBody(const QString &path) const;
    // The POSTs of new orders.
    int orderPosts() const;

    // Members are destroyed from the last to the first, so the session goes before the server it
    // talks to, and the server before the temporary home and the time zone. Keep this order when
    // adding a member.
    std::unique_ptr<ComputerZone> m_zone;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    // Request headers of an administrator, used to read saved orders straight from the server
    // without going through the controller under test.
    QList<StandInServer::Header> m_admin;
};

// Runs once, before the first test. The zone is set first because expected table times are local
// times, and the home exists before the server and the client settings are prepared. A failed
// check here makes Qt Test skip the test functions altogether.
void LoadBoardsTest::initTestCase()
{
    m_zone = std::make_unique<ComputerZone>("America/Chicago");
    m_home = std::make_unique<TemporaryHome>();
    StandInServer::Options options;
    options.extraArguments = {QStringLiteral("--load-board-step"), QStringLiteral("150")};
    m_server = std::make_unique<StandInServer>(options);
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    m_admin = administratorHeaders(*m_server);
    QVERIFY(!m_admin.isEmpty());
}

// Runs before each test and each data row. An emptied journal lets a test count requests from
// zero, and dropped scripts keep an answer left unused by one test from reaching the next. What
// the server has stored is not reset here, so bookings and orders made by earlier tests remain.
void LoadBoardsTest::init()
{
    m_server->clearJournal();
    m_server->clearScripts();
    // The demo dispatcher, whose rights are those of the job.
    m_session = std::make_unique<ClientSession>(*m_server);
    // The tenant and the tokens both come from the sign-in answer, so the checks stop the test at
    // once when it is refused.
    const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kDispatcher), m_server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName, granted.value("tenant").toString());
    m_session->manager()->setTokens(granted.value("token").toObject());
    // The test body starts only once the session's stream is up, so nothing that arrives over it
    // during a booking can be lost to a late connection.
    QVERIFY(m_session->waitForStream());
}

// Runs after a failed test too. The controllers are locals of the tests, so they are gone before
// the session is taken down.
void LoadBoardsTest::cleanup()
{
    m_session.reset();
}

// Loading is a chain: the new controller lists its companies by itself, and choosing one lists
// that company's accounts. Each step must have arrived before the next can be made. A null result
// means a list did not come in time, which is why callers check the pointer first.
std::unique_ptr<LoadBoards> LoadBoardsTest::readyBoards()
{
    auto boards = std::make_unique<LoadBoards>();
    QSignalSpy companies(boards->companyModel(), &QAbstractItemModel::rowsInserted);
    if (!waitUntil(companies, [&] { return boards->companyModel()->rowCount() > 0; }))
        return nullptr;
    // The spy has to exist before the company is set, because that call starts the loading it
    // watches.
    QSignalSpy accounts(boards->providersModel(), &MultiComboBoxModel::listDataChanged);
    boards->setCompanyId(boards->companyModel()->index(0).data(ComboBoxListModel::ValueRole).toInt());
    // The demo company has four accounts. Waiting for the full count keeps a test from starting on
    // a partly filled list.
    if (!waitUntil(accounts, [&] { return boards->providersModel()->rowCount() >= 4; }))
        return nullptr;
    return boards;
}

// True means that the search began and ended, not that it succeeded: a refused search returns true
// as well, as failedSearchKeepsRows relies on. False means that the controller was not busy right
// after the call or never became idle.
bool LoadBoardsTest::searchWith(LoadBoards &boards, const QJsonObject &reply)
{
    if (!reply.isEmpty())
        m_server->script("POST", QStringLiteral("load-boards/search"), Answers{reply});
    QSignalSpy processing(&boards, &LoadBoards::processingChanged);
    boards.search();
    return boards.processing() && waitUntil(processing, [&] { return !boards.processing(); });
}

// The body of the latest POST to the path, or an empty object when there was none. Comparisons
// against a missing request therefore fail on their values instead of crashing.
QJsonObject LoadBoardsTest::lastBody(const QString &path) const
{
    const QJsonArray calls = m_server->journal(path, "POST");
    return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
}

// Asking the journal for orders may also bring calls below that path, such as the stop matching,
// so only entries whose path ends at the order collection itself are counted.
int LoadBoardsTest::orderPosts() const
{
    int posts = 0;
    for (const QJsonValue &entry : m_server->journal(QStringLiteral("orders"), "POST"))
        posts += entry.toObject().value("path").toString().endsWith(QLatin1String("/api/app/orders")) ? 1 : 0;
    return posts;
}

// Follows the account list from loading to its effect on the columns, using the ticks first
// without results and then with a result on screen.
void LoadBoardsTest::accountsAndColumns()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QCOMPARE(m_server->journal(QStringLiteral("load-boards/companies"), "GET").size(), 1);
    QCOMPARE(boards->companyModel()->index(0).data(ComboBoxListModel::TextRole).toString(),
             QStringLiteral("Northwind Freight LLC"));
    const QJsonArray providerCalls = m_server->journal(QStringLiteral("load-boards/company-providers"), "GET");
    QCOMPARE(providerCalls.size(), 1);
    // The company is the only query parameter; the comparison of the full list would catch any
    // other.
    QCOMPARE(StandInServer::queryOf(providerCalls.first()),
             (QList<QPair<QString, QString>>{{"companyId", QString::number(boards->companyId())}}));
    // Choosing the company that is already chosen must not load its accounts again, so the count
    // stays at one.
    boards->setCompanyId(boards->companyId());
    QCOMPARE(m_server->journal(QStringLiteral("load-boards/company-providers"), "GET").size(), 1);

    MultiComboBoxModel *accounts = boards->providersModel();
    QStringList names;
    for (int row = 0; row < accounts->rowCount(); ++row)
        names.append(accounts->index(row).data(MultiComboBoxModel::NameRole).toString());
    // The order is part of the check. Other tests take index 0 as Truckstop and index 1 as DAT
    // when they build load numbers.
    QCOMPARE(names, (QStringList{"Truckstop", "DAT One", "C.H. Robinson Navisphere", "Coyote GO"}));
    // A freshly listed account starts out ticked, so a search covers the whole set until the user
    // narrows it.
    QCOMPARE(accounts->checkedValues().size(), 4);
    QVERIFY(boards->containsDatProvider());
    QVERIFY(!hidden(*boards, 13));
    QVERIFY(!hidden(*boards, 14));

    // With no result shown, the ticked boards decide at once.
    const QVariant truckstop = accounts->index(0).data(MultiComboBoxModel::ValueRole);
    const QVariant dat = accounts->index(1).data(MultiComboBoxModel::ValueRole);
    const QVariant robinson = accounts->index(2).data(MultiComboBoxModel::ValueRole);
    // Three selections show the rule. Truckstop alone hides both columns, adding C.H. Robinson
    // brings back column 13 only, and adding DAT instead brings back both.
    accounts->setCheckedValues({truckstop});
    QVERIFY(!boards->containsDatProvider());
    QVERIFY(hidden(*boards, 13));
    QVERIFY(hidden(*boards, 14));
    accounts->setCheckedValues({truckstop, robinson});
    QVERIFY(!hidden(*boards, 13));
    QVERIFY(hidden(*boards, 14));
    accounts->setCheckedValues({truckstop, dat});
    QVERIFY(!hidden(*boards, 13));
    QVERIFY(!hidden(*boards, 14));

    // With results shown, only the next search decides.
    QVERIFY(searchWith(*boards, searchReply({load("TruckStop", "T-1", 900, 450)})));
    accounts->setCheckedValues({truckstop});
    QVERIFY(!hidden(*boards, 14));
    // The same reply, now asked for with Truckstop alone, hides both columns. The ticks at the
    // time of the search count, not the sources found in the reply.
    QVERIFY(searchWith(*boards, searchReply({load("TruckStop", "T-1", 900, 450)})));
    QVERIFY(hidden(*boards, 14));
    QVERIFY(hidden(*boards, 13));
}

// Each row names a change to the form and the exact body it should produce. Keys are written in
// alphabetical order because QJsonObject keeps them so. The marks @C and @P are replaced by the
// company and the ticked account numbers, which are known only at run time.
void LoadBoardsTest::searchBody_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");
    // The origin is sent even when nothing was entered: empty texts, null for the unset
    // coordinates and the default radius of 100.
    const QByteArray origin = R"("origin":{"location":{"city":"","lat":null,"lon":null,"state":""},"radius":100})";
    QTest::newRow("defaults") << "" << QByteArray(R"({"companyId":@C,"equipmentType":"V",)" + origin + R"(,"providerIds":@P})");
    // An empty equipment type leaves its key out instead of sending an empty text.
    QTest::newRow("no equipment") << "equipment" << QByteArray(R"({"companyId":@C,)" + origin + R"(,"providerIds":@P})");
    // The time of day is dropped from the first pickup day: 15:30 on the 21st is sent as midnight
    // at its start.
    QTest::newRow("first pickup day only")
        << "from" << QByteArray(R"({"companyId":@C,"equipmentType":"V","origin":{"fromDate":"2026-12-21T00:00:00",)"
                                R"("location":{"city":"","lat":null,"lon":null,"state":""},"radius":100},"providerIds":@P})");
    // The zip itself is not in the body; it only decides that the destination is sent. The last
    // day is widened to its end, so 01:00 on the 24th becomes 23:59:59 of the same day.
    QTest::newRow("destination with its zip")
        << "destination"
        << QByteArray(R"({"companyId":@C,"destination":{"location":{"city":"HOUSTON","lat":29.75,"lon":-95.36,)"
                      R"("state":"TX"},"radius":250,"toDate":"2026-12-24T23:59:59"},"equipmentType":"V",)"
                      + origin + R"(,"providerIds":@P})");
    // The same fields without the zip give the body of the default case, although the city,
    // coordinates, radius and date are filled in.
    QTest::newRow("destination city without zip is not sent") << "city" << QByteArray(
        R"({"companyId":@C,"equipmentType":"V",)" + origin + R"(,"providerIds":@P})");
}

void LoadBoardsTest::searchBody()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);
    auto boards = readyBoards();
    QVERIFY(boards);
    QSignalSpy changed(boards.get(), &LoadBoards::dataChanged);
    if (change == QLatin1String("equipment"))
        boards->setEquipmentType(QString());
    if (change == QLatin1String("from"))
        boards->setOriginFrom(QDateTime(QDate(2026, 12, 21), QTime(15, 30)));
    // Both destination cases make these six writes. Only the one with a zip makes a seventh, and
    // that write alone separates their expected bodies.
    if (change == QLatin1String("destination") || change == QLatin1String("city")) {
        boards->setDestinationCity(QStringLiteral("HOUSTON"));
        boards->setDestinationState(QStringLiteral("TX"));
        boards->setDestinationLatitude(29.75);
        boards->setDestinationLongitude(-95.36);
        boards->setDestinationRadius(250);
        boards->setDestinationTo(QDateTime(QDate(2026, 12, 24), QTime(1, 0)));
    }
    if (change == QLatin1String("destination"))
        boards->setDestinationZip(QStringLiteral("77002"));
    // A write from or to NaN is a change; an equal one is none.
    boards->setOriginLatitude(std::numeric_limits<double>::quiet_NaN());
    boards->setOriginRadius(100);
    // The added one is the NaN latitude write; the radius write repeats the default 100 and emits
    // nothing. So the defaults give 0 + 1 = 1 signal, the city case 6 + 1 = 7 and the full
    // destination 7 + 1 = 8.
    QCOMPARE(changed.size(), (change.isEmpty() ? 0 : change == QLatin1String("destination") ? 7 : change == QLatin1String("city") ? 6 : 1) + 1);
    QVERIFY(searchWith(*boards, searchReply({})));
    QStringList ids;
    for (const QVariant &id : boards->providersModel()->checkedValues())
        ids.append(id.toString());
    expected.replace("@C", QByteArray::number(boards->companyId()));
    // The ids are joined without quotes, since the body carries them as numbers: ids 3 and 8 would
    // become [3,8].
    expected.replace("@P", "[" + ids.join(QLatin1Char(',')).toLatin1() + "]");
    // Comparing the whole compact text, and not single values, also catches a key that should have
    // been left out.
    QCOMPARE(QJsonDocument(lastBody(QStringLiteral("load-boards/search"))).toJson(QJsonDocument::Compact), expected);
}

// Fills the origin from a looked-up zip and clears it again, watching how many change signals each
// step costs.
void LoadBoardsTest::originFromSuggestion()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    ZipSuggestionListModel *suggestions = boards->originSuggestionModel();
    QSignalSpy updated(suggestions, &ZipSuggestionListModel::suggestionsUpdated);
    suggestions->fillSuggestion(QStringLiteral("75201"));
    QVERIFY(updated.wait(10000));
    QSignalSpy changed(boards.get(), &LoadBoards::dataChanged);
    // The row count is the first index past the end. Such a choice is ignored and leaves the form
    // unchanged, without a signal.
    boards->fillOriginInfo(suggestions->rowCount());
    QCOMPARE(changed.size(), 0);
    boards->fillOriginInfo(0);
    // Several fields are filled at once but announced once, so a listener never sees a city with
    // the coordinates of another place.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(boards->origin(), QStringLiteral("DALLAS, TX"));
    QCOMPARE(boards->originZip(), QStringLiteral("75201"));
    QCOMPARE(boards->originLatitude(), 32.7904);
    boards->setOriginRadius(40);
    // Clearing takes away the place and its coordinates but not the radius, which the user chose
    // independently: 40 stays 40. A coordinate that is not set is NaN, because zero would be a
    // real position.
    boards->clearOriginInfo();
    QCOMPARE(boards->origin(), QString());
    QVERIFY(std::isnan(boards->originLongitude()));
    QCOMPARE(boards->originRadius(), 40);
}

void LoadBoardsTest::seededSearch()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    // The testers stay attached until the end of the test and check the models at every change
    // they signal, through the search and the later sort.
    QAbstractItemModelTester loadsTester(boards->loadBoardsModel());
    QAbstractItemModelTester buttonsTester(boards->buttonsModel());
    ZipSuggestionListModel *suggestions = boards->originSuggestionModel();
    QSignalSpy updated(suggestions, &ZipSuggestionListModel::suggestionsUpdated);
    suggestions->fillSuggestion(QStringLiteral("75201"));
    QVERIFY(updated.wait(10000));
    boards->fillOriginInfo(0);
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    QVERIFY(searchWith(*boards));
    // The working boards' loads picked up around Dallas; the board that is down says so.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Provider: Coyote GO. The load board did not answer."));
    TableModel *loads = boards->loadBoardsModel();
    QVERIFY(loads->rowCount() >= 9);
    QCOMPARE(loads->totalCount(), loads->rowCount());
    QCOMPARE(boards->buttonsModel()->rowCount(), loads->rowCount());
    QSet<QString> sources;
    // Starting from the largest double lets the first row pass whatever its rate per mile is;
    // after that each row may only equal or fall below the one before.
    double previous = std::numeric_limits<double>::max();
    for (int row = 0; row < loads->rowCount(); ++row) {
        const QList<QVariant> values = loads->rowData(row);
        sources.insert(values.value(0).toString());
        QVERIFY(values.value(4).toDouble() <= previous);
        previous = values.value(4).toDouble();
        QVERIFY(values.value(6).toString().endsWith(QLatin1String("TX 75202"))
                || values.value(6).toString().contains(QLatin1String(", TX ")));
        // The table, the action cells and the load records are three views of one state. They are
        // tied by row on one side and by load number on the other, so a cell left behind in an old
        // position shows up here.
        QCOMPARE(cell(*boards, row), boards->loads().value(loadNumberAt(*boards, row)).value("status").toInt());
    }
    // The sources appear under their display names, not as the names used in replies. The board
    // that failed adds an error but no rows.
    QCOMPARE(sources, (QSet<QString>{"Truckstop", "DAT", "C.H. Robinson"}));
    // The load is found by the end of its number because the middle part holds an account id. If
    // no such load came, the lookup is for an empty text and the check on the next line fails.
    const int unbookable = rowOf(*boards, boards->loads().keys().filter(QStringLiteral("-106")).value(0));
    QVERIFY(unbookable >= 0);
    QCOMPARE(cell(*boards, unbookable), int(LoadBoardModel::None));

    // Sorting by another column rebuilds the action cells in the new order.
    loads->setSort(QStringLiteral("miles"), Qt::AscendingOrder);
    for (int row = 0; row < loads->rowCount(); ++row)
        QCOMPARE(cell(*boards, row), boards->loads().value(loadNumberAt(*boards, row)).value("status").toInt());
    QCOMPARE(cell(*boards, rowOf(*boards, boards->loads().keys().filter(QStringLiteral("-106")).value(0))),
             int(LoadBoardModel::None));
}

// One reply holds six loads, each chosen for a rule of its own: several stops, a repeated number,
// a status from outside, hardly any miles, no miles and a type in the wrong letter case.
void LoadBoardsTest::replyShaping()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    // The later of two loads with the same number. It differs in rate and cannot be booked, so the
    // checks below can tell which record won.
    QJsonObject duplicateLater = load("DAT", "DUP", 500, 100);
    duplicateLater.insert("isBookable", false);
    // The 0.0005 miles count as none. Dividing would give 600000 a mile and put the load on top of
    // the table, whereas the expected value is 0.
    QJsonObject serverStatus = load("CHRobinson", "S-1", 300, 0.0005);
    serverStatus.insert("status", 2);
    // The two pickups and two deliveries show which stops stand for the trip: the first pickup, A,
    // and the last delivery, D.
    const QJsonArray loads{load("TruckStop", "RPM-2", 900, 450,
                                {stop("Pickup", "A"), stop("Pickup", "B"), stop("Delivery", "C"), stop("Delivery", "D")}),
                           load("DAT", "DUP", 400, 100), serverStatus, load("Coyote", "LOW", 100, 0),
                           load("UberFreight", "CASE", 1000, 250, {stop("pickup", "E"), stop("Delivery", "F")}),
                           duplicateLater};
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    QVERIFY(searchWith(*boards, searchReply(loads, {QJsonObject{{"provider", "DAT"}, {"message", "Timeout"}},
                                                    QJsonObject{{"message", "Quota reached"}}})));
    // Both complaints come in one signal, joined by a line break. The second names no provider and
    // therefore gets no prefix.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Provider: DAT. Timeout\r\nQuota reached"));
    TableModel *table = boards->loadBoardsModel();
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->totalCount(), 6);
    // Sorted by rate per mile, highest first.
    QStringList numbers;
    for (int row = 0; row < table->rowCount(); ++row)
        numbers.append(loadNumberAt(*boards, row));
    // The rates per mile are 500/100 = 5, 400/100 = 4, 1000/250 = 4, 900/450 = 2, then 0 and 0.
    // Equal rates keep the order of the reply, so the second DUP stays ahead of CASE and S-1 ahead
    // of LOW.
    QCOMPARE(numbers, (QStringList{"DUP", "DUP", "CASE", "RPM-2", "S-1", "LOW"}));
    const QList<QVariant> first = table->rowData(rowOf(*boards, "RPM-2"));
    QCOMPARE(first.value(0).toString(), QStringLiteral("Truckstop"));
    QCOMPARE(first.value(4).toDouble(), 2.0);
    QCOMPARE(first.value(6).toString(), QStringLiteral("A, TX 75201"));
    QCOMPARE(first.value(8).toString(), QStringLiteral("D, TX 75201"));
    // The scheduled time is 18:00 UTC and shows as 12:00 in the Central zone set by initTestCase.
    QCOMPARE(first.value(7).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("2026-12-22 12:00"));
    QCOMPARE(first.value(10).toString(), QStringLiteral("R"));
    QCOMPARE(first.value(13).toString(), QStringLiteral("2145550100"));
    QCOMPARE(first.value(15).toString(), QStringLiteral("Lone Star Brokerage"));
    QCOMPARE(table->rowData(rowOf(*boards, "S-1")).value(4).toDouble(), 0.0);
    QCOMPARE(table->rowData(rowOf(*boards, "S-1")).value(0).toString(), QStringLiteral("C.H. Robinson"));
    QCOMPARE(table->rowData(rowOf(*boards, "LOW")).value(4).toDouble(), 0.0);
    QCOMPARE(table->rowData(rowOf(*boards, "LOW")).value(0).toString(), QStringLiteral("Coyote Logistics"));
    // A stop typed "pickup" is no pickup.
    QCOMPARE(table->rowData(rowOf(*boards, "CASE")).value(6).toString(), QStringLiteral(",  "));
    QCOMPARE(table->rowData(rowOf(*boards, "CASE")).value(0).toString(), QStringLiteral("Uber Freight"));
    // The status is the client's own; both rows of a repeated number show the later record.
    QCOMPARE(cell(*boards, rowOf(*boards, "S-1")), int(LoadBoardModel::Bookable));
    QCOMPARE(cell(*boards, 0), int(LoadBoardModel::None));
    QCOMPARE(cell(*boards, 1), int(LoadBoardModel::None));
    QSignalSpy viewed(boards.get(), &LoadBoards::viewLoad);
    // Row 1 is the DUP with rate 400, yet the detail view shows 500. Details are looked up by load
    // number, and the later record has replaced the earlier one under that number.
    boards->view(1);
    QCOMPARE(viewed.size(), 1);
    QCOMPARE(boards->loadBoard()->rate(), 500.0);
    QCOMPARE(boards->loadBoard()->status(), LoadBoardModel::None);
}

// Replies of a wrong or incomplete shape. None of them may raise an error; what can be read
// becomes a row and the remainder stays blank.
void LoadBoardsTest::replyOddities_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstPickup");
    // The loads are inside an array element, not in a top-level object, so none are found.
    QTest::newRow("an array") << QByteArray(R"([{"loads":[{"loadNumber":"X"}]}])") << 0 << "";
    // Miles that are no number count as zero, so the rate of 100 yields 0 per mile. An unknown
    // source gets an empty display name. With no pickup the place text keeps only its separators:
    // a comma and two spaces around the missing parts.
    QTest::newRow("no stops, miles as text")
        << QByteArray(R"({"loads":[{"loadNumber":"X","rate":100,"loadedMiles":"far","source":"Nobody"}]})") << 1 << ",  ";
    QTest::newRow("stops that are no objects")
        << QByteArray(R"({"loads":[{"loadNumber":"X","stops":[1,"Pickup",null]}],"errors":"none"})") << 1 << ",  ";
    // The place still shows what the address has. Its zip is missing, so the text ends in the
    // space that would stand before it, while the unreadable date leaves the time cell invalid.
    QTest::newRow("unreadable dates, unknown zone")
        << QByteArray(R"({"loads":[{"loadNumber":"X","stops":[{"type":"Pickup","scheduledDateTo":"soon",)"
                      R"("location":{"timeZone":"XX","address":{"city":"Waco","state":"TX"}}}]}]})")
        << 1 << "Waco, TX ";
    QTest::newRow("loads not an array") << QByteArray(R"({"loads":{"loadNumber":"X"}})") << 0 << "";
}

void LoadBoardsTest::replyOddities()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, rows);
    QFETCH(QString, firstPickup);
    auto boards = readyBoards();
    QVERIFY(boards);
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    // The stored text may hold an array or an object, and the wrapper keeps that difference;
    // turning everything into an object would lose the array case.
    QVERIFY(searchWith(*boards, answer(200, QJsonDocument::fromJson(reply).isArray()
                                                ? QJsonValue(QJsonDocument::fromJson(reply).array())
                                                : QJsonValue(QJsonDocument::fromJson(reply).object()))));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(boards->loadBoardsModel()->rowCount(), rows);
    if (rows > 0) {
        const QList<QVariant> row = boards->loadBoardsModel()->rowData(0);
        QCOMPARE(row.value(6).toString(), firstPickup);
        QCOMPARE(row.value(4).toDouble(), 0.0);
        QVERIFY(!row.value(7).toDateTime().isValid());
        QCOMPARE(row.value(0).toString(), QString());
        // These loads do not say that they can be booked, and a missing mark counts as no.
        QCOMPARE(cell(*boards, 0), int(LoadBoardModel::None));
    }
}

// The first search sets up a row that the refused one must leave alone, including its action cell,
// so that the user can go on working with the previous results.
void LoadBoardsTest::failedSearchKeepsRows()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QVERIFY(searchWith(*boards, searchReply({load("DAT", "KEEP", 900, 450)})));
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    // The error text is taken from the message in the answer's body, and the controller is idle
    // again afterwards.
    QVERIFY(searchWith(*boards, answer(500, QJsonObject{{"message", "The boards are resting."}})));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("The boards are resting."));
    QCOMPARE(boards->loadBoardsModel()->rowCount(), 1);
    QCOMPARE(loadNumberAt(*boards, 0), QStringLiteral("KEEP"));
    QCOMPARE(cell(*boards, 0), int(LoadBoardModel::Bookable));
    QVERIFY(!boards->processing());
}

void LoadBoardsTest::truckstopBookingBecomesOrder()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QVERIFY(searchWith(*boards));
    const QString truckstop = boards->providersModel()->index(0).data(MultiComboBoxModel::ValueRole).toString();
    const QString number = QStringLiteral("TS-%1-101").arg(truckstop);
    const int row = rowOf(*boards, number);
    QVERIFY2(row >= 0, qPrintable(number));
    // Viewing the row first makes the detail model show this load, so that its status changes can
    // be recorded beside those of the action cell.
    boards->view(uint(row));
    QSignalSpy messages(boards.get(), &LoadBoards::message);
    QSignalSpy orders(boards.get(), &LoadBoards::viewOrder);
    QSignalSpy dialog(boards.get(), &LoadBoards::openSuggestLocationDialog);
    QList<int> statuses;
    connect(boards->loadBoard(), &LoadBoardModel::statusChanged, this,
            [&] { statuses.append(int(boards->loadBoard()->status())); });
    boards->book(uint(row));
    // The state changes during the call to book, before any answer can arrive. This keeps the row
    // from being offered for booking again while the request is out.
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::InProgress));
    QCOMPARE(boards->loadBoard()->status(), LoadBoardModel::InProgress);
    QVERIFY(boards->bookProcessing());
    // Either ending is accepted, because the locations saved on the server decide whether the
    // stops match by themselves or the user has to be asked.
    QVERIFY(waitForEither(*boards, &LoadBoards::viewOrder, &LoadBoards::openSuggestLocationDialog));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Load %1 is booked").arg(number));
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::Booked));
    QCOMPARE(boards->loadBoard()->status(), LoadBoardModel::Booked);
    // Never cancelable: only DAT bookings are.
    QCOMPARE(statuses, (QList<int>{LoadBoardModel::InProgress, LoadBoardModel::Booked}));
    QVERIFY(boards->currentProvider() == LoadBoardProviderModel::Provider::TruckStop);
    QVERIFY(m_server->journal(QStringLiteral("load-boards/cancel")).isEmpty());

    // The draft sent for validation has the order's own stop types, not those of the board: Pickup
    // becomes OrderPickup and Delivery becomes OrderDelivery.
    const QJsonObject validated = lastBody(QStringLiteral("load-boards/validate-order"));
    const QJsonArray draftStops = validated.value("stops").toArray();
    QCOMPARE(draftStops.size(), 2);
    QCOMPARE(draftStops.at(0)["type"].toString(), QStringLiteral("OrderPickup"));
    QCOMPARE(draftStops.at(1)["type"].toString(), QStringLiteral("OrderDelivery"));
    QCOMPARE(draftStops.at(0)["status"].toString(), QStringLiteral("InProgress"));
    QCOMPARE(draftStops.at(0)["location"]["address"].toString(), QStringLiteral("400 S Houston St"));
    QCOMPARE(validated.value("payUnit"), validated.value("rate"));
    QCOMPARE(validated.value("equipmentType").toString(), QStringLiteral("V"));
    QCOMPARE(validated.value("loadNumber").toString(), number);
    // The booking returns the board's own details as they came with the load, recognised here by
    // the reference.
    const QJsonObject booked = lastBody(QStringLiteral("load-boards/book"));
    QCOMPARE(booked.value("provider").toString(), QStringLiteral("TruckStop"));
    QCOMPARE(booked.value("details")["reference"].toString(), number);
    const QJsonArray matched = lastBody(QStringLiteral("orders/match-stops-locations")).value("stops").toArray();
    QCOMPARE(matched.size(), 2);
    // The item id is the position of the stop in the order, counted from zero. It is the key by
    // which the answer's locations are put back to their stops.
    QCOMPARE(matched.at(1)["itemId"].toInt(), 1);
    QCOMPARE(matched.at(1)["city"].toString(), QStringLiteral("HOUSTON"));

    // An open dialog keeps the booking in process: no order exists yet, and saving is what
    // completes it.
    if (!dialog.isEmpty()) {
        QVERIFY(orders.isEmpty());
        QVERIFY(boards->bookProcessing());
        boards->saveOrder();
        QVERIFY(orders.wait(10000));
    }
    QCOMPARE(orders.size(), 1);
    QVERIFY(!boards->bookProcessing());
    const uint orderId = orders.first().first().toUInt();
    QVERIFY(orderId > 0);
    // The order is read back from the server, so this checks what was stored and not what the
    // controller believes.
    const QJsonObject order = m_server->call("GET", QStringLiteral("orders/%1").arg(orderId), {}, m_admin).object();
    QCOMPARE(order.value("loadNumber").toString(), number);
    QCOMPARE(order.value("status").toString(), QStringLiteral("Unassigned"));
    QVERIFY(order.value("loadedMiles").toDouble() > 200);
    // A saved location of the same address (in any case) stands for the stop.
    QCOMPARE(order.value("pickupCity").toString().toUpper(), QStringLiteral("DALLAS"));
    QCOMPARE(order.value("deliveryCity").toString().toUpper(), QStringLiteral("HOUSTON"));
    const QJsonArray stops =
        m_server->call("GET", QStringLiteral("orders/%1/stops/list?limit=100").arg(orderId), {}, m_admin)
            .object().value("items").toArray();
    QCOMPARE(stops.size(), 2);
    QCOMPARE(stops.at(0)["type"].toString(), QStringLiteral("OrderPickup"));
    // Stored stops are numbered from 1, unlike the item ids of the match request.
    QCOMPARE(stops.at(0)["priority"].toInt(), 1);
    QCOMPARE(stops.at(1)["type"].toString(), QStringLiteral("OrderDelivery"));
    // Whichever way the booking went, the stored pickup refers to a saved location.
    QVERIFY(stops.at(0)["locationId"].toInteger() > 0);
}

// A DAT booking can be withdrawn while its job runs. The states passed are InProgress, Cancelable,
// Cancelled and then Bookable again.
void LoadBoardsTest::datBookingCancelled()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QVERIFY(searchWith(*boards));
    const QString dat = boards->providersModel()->index(1).data(MultiComboBoxModel::ValueRole).toString();
    const int row = rowOf(*boards, QStringLiteral("DAT-%1-101").arg(dat));
    QVERIFY(row >= 0);
    // The action cells change through a model reset, so that signal is the moment to look at the
    // cell again.
    QSignalSpy resets(boards->buttonsModel(), &QAbstractItemModel::modelReset);
    QSignalSpy busy(boards.get(), &LoadBoards::bookProcessingChanged);
    boards->book(uint(row));
    // Cancelling has to wait for this state, which comes only after the booking request has led to
    // a running job.
    QVERIFY(waitUntil(resets, [&] { return cell(*boards, row) == LoadBoardModel::Cancelable; }));
    QVERIFY(boards->currentProvider() == LoadBoardProviderModel::Provider::DAT);
    boards->cancelBooking();
    // The cell shows the cancellation at once, before the server has answered. Only when the
    // booking has ended does the load become bookable again.
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::Cancelled));
    QVERIFY(waitUntil(busy, [&] { return !boards->bookProcessing(); }));
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::Bookable));
    const QJsonArray cancels = m_server->journal(QStringLiteral("load-boards/cancel"), "POST");
    QCOMPARE(cancels.size(), 1);
    // The cancel request names the job, so it cannot be sent meaningfully before the job's id is
    // known.
    QVERIFY(!StandInServer::bodyOf(cancels.first()).value("jobId").toString().isEmpty());
    // A cancelled booking stops before its stops are matched, so no order can come of it.
    QVERIFY(m_server->journal(QStringLiteral("orders/match-stops-locations")).isEmpty());
    // The booking has ended: a late cancel does nothing.
    boards->cancelBooking();
    QCOMPARE(m_server->journal(QStringLiteral("load-boards/cancel"), "POST").size(), 1);
}

// A refused cancel must not end the booking: the job still runs, so the state goes back to
// Cancelable and the controller stays busy.
void LoadBoardsTest::failedCancelReturnsToCancelable()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QVERIFY(searchWith(*boards));
    const QString dat = boards->providersModel()->index(1).data(MultiComboBoxModel::ValueRole).toString();
    const int row = rowOf(*boards, QStringLiteral("DAT-%1-101").arg(dat));
    QVERIFY(row >= 0);
    m_server->script("POST", QStringLiteral("load-boards/cancel"),
                     Answers{answer(500, QJsonObject{{"message", "Too late to cancel."}})});
    QSignalSpy resets(boards->buttonsModel(), &QAbstractItemModel::modelReset);
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    boards->book(uint(row));
    QVERIFY(waitUntil(resets, [&] { return cell(*boards, row) == LoadBoardModel::Cancelable; }));
    boards->cancelBooking();
    QVERIFY(waitUntil(errors, [&] { return !errors.isEmpty(); }));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Too late to cancel."));
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::Cancelable));
    QVERIFY(boards->bookProcessing());
    // Cancelled for real the second time.
    QSignalSpy busy(boards.get(), &LoadBoards::bookProcessingChanged);
    boards->cancelBooking();
    QVERIFY(waitUntil(busy, [&] { return !boards->bookProcessing(); }));
    QCOMPARE(cell(*boards, row), int(LoadBoardModel::Bookable));
}

// Each row breaks the booking at one step. The path names the request that gets the scripted
// answer; an empty path scripts nothing. An empty error text means that no error signal is
// expected.
void LoadBoardsTest::bookingFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // A refusal before anything was sent to the board has its own status, apart from a failure of
    // the booking itself.
    QTest::newRow("validation refused") << "load-boards/validate-order"
                                        << answer(422, QJsonObject{{"message", "An order needs at least two stops."}})
                                        << int(LoadBoardModel::ValidationFailed) << "An order needs at least two stops.";
    QTest::newRow("booking refused") << "load-boards/book" << answer(500, QJsonObject{{"message", "Board offline."}})
                                     << int(LoadBoardModel::Failed) << "Board offline.";
    // Failed is a known result, shown by the status alone without an error message.
    QTest::newRow("job failed") << "load-boards/book" << bookingJob(QJsonObject{{"status", "Failed"}})
                                << int(LoadBoardModel::Failed) << "";
    // A job that ends while the board still calls the booking running has nothing more to say about it.
    QTest::newRow("job ended in progress") << "load-boards/book" << bookingJob(QJsonObject{{"status", "InProgress"}})
                                           << int(LoadBoardModel::Failed) << "Unexpected booking status: InProgress";
    QTest::newRow("unexpected status") << "load-boards/book" << bookingJob(QJsonObject{{"status", "Sold"}})
                                       << int(LoadBoardModel::Failed) << "Unexpected booking status: Sold";
    // With no status in the result the message simply ends after its colon, and the booking still
    // counts as failed.
    QTest::newRow("no status") << "load-boards/book" << bookingJob(QJsonObject{{"result", "?"}})
                               << int(LoadBoardModel::Failed) << "Unexpected booking status: ";
    QTest::newRow("the board's own failing lane") << "" << QJsonObject() << int(LoadBoardModel::Failed) << "";
    // The board has already accepted the load here, so it stays Booked although no order could be
    // made.
    QTest::newRow("match refused") << "orders/match-stops-locations"
                                   << answer(500, QJsonObject{{"message", "Locations unavailable."}})
                                   << int(LoadBoardModel::Booked) << "Locations unavailable.";
}

// The same checks serve every failing step: the final status, the number and text of errors, and
// that no order was opened or posted.
void LoadBoardsTest::bookingFailures()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, scripted);
    QFETCH(int, status);
    QFETCH(QString, error);
    auto boards = readyBoards();
    QVERIFY(boards);
    QVERIFY(searchWith(*boards));
    const QString truckstop = boards->providersModel()->index(0).data(MultiComboBoxModel::ValueRole).toString();
    // Lane 104 fails at its board when booked; a refused match follows a booking at
    // the board, of lane 105, which no other case books (a booked load is offered no more).
    const int lane = path.isEmpty() ? 104 : path.startsWith(QLatin1String("orders/match")) ? 105 : 101;
    // The row is searched in a fresh result, since the rows move with the loads on offer.
    const int row = rowOf(*boards, QStringLiteral("TS-%1-%2").arg(truckstop).arg(lane));
    QVERIFY(row >= 0);
    if (!path.isEmpty())
        m_server->script("POST", path, Answers{scripted});
    QSignalSpy errors(boards.get(), &LoadBoards::error);
    QSignalSpy busy(boards.get(), &LoadBoards::bookProcessingChanged);
    QSignalSpy orders(boards.get(), &LoadBoards::viewOrder);
    boards->book(uint(row));
    QVERIFY(waitUntil(busy, [&] { return !boards->bookProcessing(); }));
    // The cell and the stored record are checked separately, as the cell could be right while a
    // later sort would rebuild it from a stale record.
    QCOMPARE(cell(*boards, row), status);
    QCOMPARE(boards->loads().value(loadNumberAt(*boards, row)).value("status").toInt(), status);
    QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(errors.first().first().toString(), error);
    QVERIFY(orders.isEmpty());
    QCOMPARE(orderPosts(), 0);
}

// In these cases the dialog opens for either of two reasons: a stop has candidates but none is
// exact, or a DAT booking has no customer. A ticked DAT account is not a reason, which the
// Truckstop rows with DAT ticked confirm.
void LoadBoardsTest::matchDecision_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("withCustomer");
    QTest::addColumn<QString>("candidates"); // "none", "exact" or "other"
    QTest::addColumn<bool>("datTicked");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("all exact, no DAT ticked") << "TruckStop" << false << "exact" << false << false;
    QTest::newRow("all exact, Truckstop with DAT ticked") << "TruckStop" << false << "exact" << true << false;
    QTest::newRow("no candidates, DAT without customer") << "DAT" << false << "none" << true << true;
    QTest::newRow("no candidates, DAT with customer") << "DAT" << true << "none" << true << false;
    QTest::newRow("no candidates, Truckstop without customer") << "TruckStop" << false << "none" << true << false;
    QTest::newRow("candidates without an exact match") << "TruckStop" << true << "other" << false << true;
    QTest::newRow("candidates without an exact match, Truckstop with DAT ticked")
        << "TruckStop" << false << "other" << true << true;
    QTest::newRow("candidates without an exact match, DAT without customer") << "DAT" << false << "other" << true << true;
}

// Scripts the booking, the match and the order save, so that only the source, the customer and the
// candidates decide whether the dialog opens.
void LoadBoardsTest::matchDecision()
{
    QFETCH(QString, source);
    QFETCH(bool, withCustomer);
    QFETCH(QString, candidates);
    QFETCH(bool, datTicked);
    QFETCH(bool, dialog);
    auto boards = readyBoards();
    QVERIFY(boards);
    MultiComboBoxModel *accounts = boards->providersModel();
    const QVariant truckstop = accounts->index(0).data(MultiComboBoxModel::ValueRole);
    const QVariant dat = accounts->index(1).data(MultiComboBoxModel::ValueRole);
    accounts->setCheckedValues(datTicked ? QList<QVariant>{truckstop, dat} : QList<QVariant>{truckstop});
    const qint64 customerId = 77;
    // The temporary byte array lives until the end of this statement, long enough for the pointer
    // to be copied into the JSON text.
    QJsonObject offered = load(source.toLatin1().constData(), "M-1", 900, 450);
    if (withCustomer)
        offered.insert("customerId", customerId);
    QVERIFY(searchWith(*boards, searchReply({offered})));

    // The state is in lower case and the country ends in a space, while the stop has TX and US. A
    // match is therefore exact only if letter case and outer spaces are ignored.
    const auto candidate = [](const char *city, const char *street) {
        return QJsonObject{{"id", 1}, {"name", "Saved"}, {"address", street}, {"city", city}, {"state", "tx"},
                           {"zip", "75201"}, {"country", "US "}};
    };
    QJsonArray rows;
    // One answer row for each stop, tied to it by item id: 0 for Dallas and 1 for Houston. With
    // "none" the list of locations stays empty.
    for (int i = 0; i < 2; ++i) {
        const char *city = i == 0 ? "DALLAS" : "HOUSTON";
        QJsonArray locations;
        if (candidates == QLatin1String("exact"))
            locations = {candidate("Elsewhere", "9 Side St"), candidate(i == 0 ? "dallas" : "houston", " 1 main st")};
        else if (candidates == QLatin1String("other"))
            locations = {candidate(city, "9 Side St")};
        rows.append(QJsonObject{{"itemId", i}, {"locations", locations}});
    }
    m_server->script("POST", QStringLiteral("load-boards/book"), Answers{bookingJob(QJsonObject{{"status", "Booked"}})});
    m_server->script("POST", QStringLiteral("orders/match-stops-locations"), Answers{answer(200, rows)});
    m_server->script("POST", QStringLiteral("orders"), Answers{answer(200, QJsonObject{{"id", 9001}})});
    QSignalSpy opened(boards.get(), &LoadBoards::openSuggestLocationDialog);
    QSignalSpy orders(boards.get(), &LoadBoards::viewOrder);
    boards->book(0);
    QVERIFY(waitForEither(*boards, &LoadBoards::viewOrder, &LoadBoards::openSuggestLocationDialog));
    QCOMPARE(opened.size(), dialog ? 1 : 0);
    QCOMPARE(orders.size(), dialog ? 0 : 1);
    QAbstractItemModel *suggestions = boards->suggestLocationsModel();
    // The suggestions hold one row for each stop, whether or not the dialog opens.
    QCOMPARE(suggestions->rowCount(), 2);
    if (dialog) {
        QVERIFY(boards->bookProcessing());
        QCOMPARE(boards->getCurrentCustomerName(), QStringLiteral("Lone Star Brokerage"));
        // The customer is asked for a DAT booking alone, whatever the boards ticked.
        QCOMPARE(boards->customerAsked(), source == QLatin1String("DAT"));
        // The user picks saved location 1 for the shipper and, where asked, the customer 42.
        suggestions->setData(suggestions->index(0, 0), QStringLiteral("1"), SuggestLocationsModel::CurrentLocationIdRole);
        QSignalSpy saved(boards.get(), &LoadBoards::viewOrder);
        // Customer 42 is passed in every dialog case, but it may take effect only where the
        // customer was asked for.
        boards->acceptSuggestions(42);
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.first().first().toUInt(), 9001u);
    } else {
        QCOMPARE(orders.first().first().toUInt(), 9001u);
    }
    QVERIFY(!boards->bookProcessing());
    // The order is the last POST below this path, after the match request, so the latest body is
    // the saved draft.
    const QJsonObject draft = lastBody(QStringLiteral("orders"));
    const QJsonArray stops = draft.value("stops").toArray();
    QCOMPARE(stops.size(), 2);
    if (dialog) {
        // A chosen saved location is sent by its id alone; the written-out address is then left
        // out.
        QCOMPARE(stops.at(0)["locationId"].toInteger(), 1);
        QVERIFY(!stops.at(0).toObject().contains("location"));
    }
    if (candidates == QLatin1String("exact")) {
        // The exact candidate was the one chosen.
        QCOMPARE(stops.at(0)["locationId"].toInteger(), 1);
        QCOMPARE(stops.at(1)["locationId"].toInteger(), 1);
    } else if (!dialog) {
        // With no candidates and no dialog, the stop travels with its full address instead of an
        // id.
        QVERIFY(stops.at(1).toObject().contains("location"));
    }
    // A DAT dialog gives 42. Otherwise the load's own customer stays, so Truckstop with customer
    // 77 keeps 77 even though 42 was passed in. With no customer at all the missing value reads as
    // 0.
    QCOMPARE(draft.value("billCustomerId").toInteger(),
             dialog && source == QLatin1String("DAT") ? 42 : withCustomer ? customerId : 0);
}

// Looks at how the fields of a load and of the form become an order draft, without a finished
// booking.
void LoadBoardsTest::orderDraft()
{
    auto boards = readyBoards();
    QVERIFY(boards);
    QJsonObject offered = load("DAT", "D-1", 1234.5, 450);
    // The notes are 3500 characters long, 500 over what the draft keeps.
    offered.insert("notes", QString(3500, QLatin1Char('x')));
    offered.insert("providerId", 17);
    QJsonArray stops = offered.value("stops").toArray();
    // The array hands out copies, so the changed pickup and the changed list must each be put
    // back. Only the pickup becomes Lumber; the delivery keeps Steel, which shows that the draft
    // takes the pickup's commodity.
    QJsonObject pickup = stops.at(0).toObject();
    pickup.insert("commodity", "Lumber");
    stops.replace(0, pickup);
    offered.insert("stops", stops);
    QVERIFY(searchWith(*boards, searchReply({offered})));
    // Set after the search and different from the R of the load, so the draft's F can only come
    // from the form as it stands at booking time.
    boards->setEquipmentType(QStringLiteral("F"));
    // Validation is refused so that the draft stays as the search left it.
    m_server->script("POST", QStringLiteral("load-boards/validate-order"), Answers{answer(422, QJsonObject{{"message", "No."}})});
    QSignalSpy busy(boards.get(), &LoadBoards::bookProcessingChanged);
    boards->book(0);
    QVERIFY(waitUntil(busy, [&] { return !boards->bookProcessing(); }));
    // The draft stays readable after the refusal. The customer is set after validation was sent,
    // so the draft has 42 while the recorded request has none, read as 0.
    boards->setCurrentCustomerId(42);
    QCOMPARE(boards->getCurrentCustomerId(), 42);
    const QVariantMap draft = boards->orderDraft();
    QCOMPARE(draft.value("billCustomerId").toInt(), 42);
    QCOMPARE(draft.value("dispatchNotes").toString().size(), 3000);
    QCOMPARE(draft.value("payUnit").toDouble(), 1234.5);
    QCOMPARE(draft.value("equipmentType").toString(), QStringLiteral("F"));
    QCOMPARE(draft.value("loadBoardProviderId").toInt(), 17);
    QCOMPARE(draft.value("commodity").toString(), QStringLiteral("Lumber"));
    // One temperature came as a number and the other as text, and both leave as text.
    QCOMPARE(draft.value("temperatureMin").toString(), QStringLiteral("-10"));
    QCOMPARE(draft.value("temperatureMax").toString(), QStringLiteral("5"));
    QCOMPARE(draft.value("invoicingCompanyId").toUInt(), uint(boards->companyId()));
    const QJsonObject sent = lastBody(QStringLiteral("load-boards/validate-order"));
    QCOMPARE(sent.value("dispatchNotes").toString().size(), 3000);
    QCOMPARE(sent.value("billCustomerId").toInt(), 0);
}

// Destroys a controller twice with work under way, once during a search and once during a booking,
// and then lets the event loop run so that the late answers find it gone.
void LoadBoardsTest::repliesAfterDestruction()
{
    QJsonObject slow = searchReply({load("DAT", "LATE", 900, 450)});
    // The delay keeps the answer back until the first controller has been destroyed at the end of
    // its block.
    slow.insert("delayMs", 300);
    {
        auto boards = readyBoards();
        QVERIFY(boards);
        m_server->script("POST", QStringLiteral("load-boards/search"), Answers{slow});
        boards->search();
    }
    {
        // A DAT booking whose job ends after its controller is gone.
        auto boards = readyBoards();
        QVERIFY(boards);
        QVERIFY(searchWith(*boards));
        const QString dat = boards->providersModel()->index(1).data(MultiComboBoxModel::ValueRole).toString();
        const int row = rowOf(*boards, QStringLiteral("DAT-%1-101").arg(dat));
        QVERIFY(row >= 0);
        QSignalSpy resets(boards->buttonsModel(), &QAbstractItemModel::modelReset);
        boards->book(uint(row));
        // Reaching Cancelable proves that the job is running, so leaving the block here abandons a
        // booking in progress.
        QVERIFY(waitUntil(resets, [&] { return cell(*boards, row) == LoadBoardModel::Cancelable; }));
    }
    // The answers arrive while a later call waits for its own.
    HttpRequest later;
    m_server->script("GET", QStringLiteral("probe/late"),
                     Answers{QJsonObject{{"status", 200}, {"delayMs", 2500}, {"body", QJsonObject{}}}});
    // Waiting for this request keeps the event loop turning for about 2.5 seconds, far longer than
    // the 300 ms of the slow search. Without such a wait the test could end before the late
    // answers had a chance to do harm.
    later.get(QStringLiteral("probe/late"));
    QVERIFY(waitFinished(later).isSuccess());
    // One search was left unanswered and one prepared the booking, which makes two: neither
    // controller's end led to another.
    QCOMPARE(m_server->journal(QStringLiteral("load-boards/search"), "POST").size(), 2);
    QCOMPARE(m_server->journal(QStringLiteral("jobs/load-boards/"), "GET").size(), 1);
}

// The guiless main creates only a core application, so no display is needed. The generated moc
// code has to be included below because the test class is declared in a source file, not in a
// header.
QTEST_GUILESS_MAIN(LoadBoardsTest)
#include "tst_loadboards.moc"
