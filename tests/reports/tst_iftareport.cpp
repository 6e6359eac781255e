#include "../network/networkfixture.h"
#include "core/app/constants.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/charges/invoicingcompanylistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/iftatruckmodel.h"
#include "gui/models/reports/iftatruckslistmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "server/imports/xlsxreader.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

namespace {

using Query = QList<QPair<QString, QString>>;

// Wraps a body as a scripted reply with status 200. A caller can add more keys to the returned
// object, as the superseded-reply test does with a delay.
QJsonObject answer(const QJsonValue &body)
{
    return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}};
}

// A scripted error reply. The text goes under "message" in the body, which is where the tests
// expect the client to find what it shows.
QJsonObject failure(int status, const QString &message)
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("body"), QJsonObject{{QStringLiteral("message"), message}}}};
}

// One state's figures as the server sends them. The net gallons are derived here, so they always
// agree with the other two: 10 taxable and 4 bought give 6, and more bought than taxable gives a
// negative net.
QJsonObject stateRow(const QString &state, double miles, double taxable, double bought, double rate, double surcharge,
                     double tax)
{
    return QJsonObject{{"state", state},          {"distanceDriven", miles}, {"taxableGallons", taxable},
                       {"boughtGallons", bought}, {"netTaxableGallons", taxable - bought},
                       {"taxRate", rate},         {"taxSurchargeRate", surcharge}, {"tax", tax}};
}

// The id is a JSON value rather than a number so that badReplies_data() can script ids of the
// wrong kind, such as the text "5" or the number 5.5.
QJsonObject truckEntry(const QJsonValue &id, double mpg, const QJsonArray &states)
{
    return QJsonObject{{"truckId", id}, {"mpg", mpg}, {"truckReport", states}};
}

// A complete reply body. The errors and warnings are empty lists unless given, and then the
// report's error text is expected to stay empty.
QJsonObject reportBody(const QJsonArray &trucks, const QJsonArray &errors = {}, const QJsonArray &warnings = {})
{
    return QJsonObject{{"errors", errors}, {"warnings", warnings}, {"fullReport", trucks}};
}

// The names of a query's items in sending order, with repeats kept: two trucks show up as "ids",
// "ids". Comparing this list therefore checks order and count as well as presence.
QStringList keys(const Query &query)
{
    QStringList list;
    for (const auto &item : query)
        list.append(item.first);
    return list;
}

// The text a user sees, already formatted, so 300 miles read "300.000". Tests that compare exact
// figures read rowData() instead.
QString cell(TableModel *table, int row, int column)
{
    return table->index(row, column).data(Qt::DisplayRole).toString();
}

// The first column from top to bottom, which in the truck and by-state tables is the state code.
// Comparing it checks the rows and their order at once.
QStringList stateColumn(TableModel *table)
{
    QStringList states;
    for (int row = 0; row < table->rowCount(); ++row)
        states.append(cell(table, row, 0));
    return states;
}

// Ticks the given codes and leaves the other rows as they are, so it adds to a choice and never
// takes from it. A code the model doesn't have is passed over silently.
void checkStates(MultiComboBoxModel *states, const QStringList &codes)
{
    for (int i = 0; i < states->rowCount(); ++i) {
        const QString value = states->index(i).data(MultiComboBoxModel::ValueRole).toString();
        if (codes.contains(value))
            states->setData(states->index(i), true, MultiComboBoxModel::CheckedRole);
    }
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the rows for the slot of the same name without that ending, and the test then runs once
// per row.
class TestIftaReport : public QObject
{
    Q_OBJECT

private slots:
    // These three names are special to Qt Test: initTestCase() runs once before the first test,
    // while init() and cleanup() run around every test and, where a test has data, around every
    // row.
    void initTestCase();
    void init();
    void cleanup();

    void addItem_data();
    void addItem();
    void shortListRows();
    void shortListQuery_data();
    void shortListQuery();
    void shortListFailureAndSupersededReply();

    void ownedModels();
    void fileRule_data();
    void fileRule();
    void reportQuery_data();
    void reportQuery();
    void settersEmptyThePickList_data();
    void settersEmptyThePickList();

    void calcMpgValues_data();
    void calcMpgValues();
    void truckTableStates();
    void fleetTotals();
    void fleetMpgZeroAndRemoval();
    void stateFilterRebuildsWithoutRequest();
    void errorTextAndFailures();
    void badReplies_data();
    void badReplies();
    void selectEmptiesTruckTables();
    void cancelGivesFreshTables();

    void exports();

    void standInReport();
    void standInPeriodDays();
    void standInBadInput_data();
    void standInBadInput();
    void standInOwnLegs_data();
    void standInOwnLegs();
    void standInDemoTrucks_data();
    void standInDemoTrucks();

private:
    // The query of the newest journaled call to the path with this method. It is empty when there
    // was no such call, so a comparison with the expected items fails instead of reading past the
    // end of the journal.
    Query lastQuery(const QString &path, const QByteArray &method = "GET") const
    {
        const QJsonArray calls = m_server->journal(path, method);
        return calls.isEmpty() ? Query() : StandInServer::queryOf(calls.last());
    }
    // A computed report of scripted trucks 5 (T105) and 9 (T109).
    void computeTwoTrucks(IFTATrucksListModel &report, const QJsonObject &body);
    QString pdfText(const QString &path) const;
    QString writeFile(const QString &name, const QByteArray &data) const;
    // The stand-in as ./run starts it, started on first use, and its administrator.
    const StandInServer &demo();
    // A report of the stand-in as ./run starts it, its job's result when it runs as one.
    QJsonObject demoReport(const QString &path);

    // Members are built in this order and destroyed in reverse, so the temporary home exists
    // before the servers and the session and outlives them. The session comes after the shared
    // server for the same reason.
    TemporaryHome m_home;
    std::unique_ptr<StandInServer> m_server;
    // Null until demo() is first called. A run of tests that never need this server doesn't pay
    // for starting it.
    std::unique_ptr<StandInServer> m_demo;
    // Session headers of the administrator on the second server, filled by demo() together with
    // m_demo. They are of no use for m_server, which has sessions of its own.
    QList<StandInServer::Header> m_demoAdmin;
    // The client's signed-in session with m_server. It lives for one test row: init() makes it and
    // cleanup() drops it.
    std::unique_ptr<ClientSession> m_session;
    // Holds the ELD files and PDFs the tests write. The directory and its content are removed when
    // the test object is destroyed.
    QTemporaryDir m_dir;
};

// Starts the shared server once for the whole run. The order matters: the client is prepared for a
// server that already runs, and a failed check here makes Qt Test skip the remaining tests rather
// than let each of them time out.
void TestIftaReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    TableCellTexts::registerAll();
}

void TestIftaReport::init()
{
    // Replies left over from the previous row would answer this row's requests, and old journal
    // entries would spoil the checks that count requests.
    m_server->clearScripts();
    m_server->clearJournal();
    m_session = std::make_unique<ClientSession>(*m_server);
    // A failed sign-in or stream ends init() here, and Qt Test then skips the test function for
    // this row.
    QVERIFY(m_session->signIn(*m_server));
    QVERIFY(m_session->waitForStream());
    // The report's day bounds are sent in this zone, which reportQuery() checks by their offsets.
    // It differs on purpose from the process's own zone set in main(), so the two can't be mixed
    // up unnoticed.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
    // Company 1 has an active Samsara account, company 2 none.
    m_server->script("GET", QStringLiteral("companies/invoicing-list"),
                     {answer(QJsonArray{QJsonObject{{"id", 1}, {"name", "Northwind Freight LLC"}, {"extraData", "Samsara"}},
                                        QJsonObject{{"id", 2}, {"name", "Northwind Brokerage Inc"}, {"extraData", ""}}})},
                     true);
}

void TestIftaReport::cleanup()
{
    // Gives the event loop a few turns so that deferred deletions and late replies are handled
    // while the session still exists.
    QTest::qWait(20);
    m_session.reset();
}

// The text of all pages, or an empty string when the file can't be loaded. Each page ends with a
// line break so that the last word of one page doesn't run into the first of the next; callers
// collapse the white space with simplified().
QString TestIftaReport::pdfText(const QString &path) const
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    return text;
}

// Creates or overwrites a file in the temporary directory and returns its path. The file is closed
// when the function returns, so the content is on disk before the caller hands the path to the
// report. Empty data still leaves an empty file, which the "empty file" row of standInBadInput()
// needs.
QString TestIftaReport::writeFile(const QString &name, const QByteArray &data) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

const StandInServer &TestIftaReport::demo()
{
    // The server and the sign-in belong together and happen once. Every later call returns the
    // same server, so what one row creates there, such as trucks and places, is still there for
    // the next.
    if (!m_demo) {
        m_demo = std::make_unique<StandInServer>(StandInServer::Options::asRun());
        m_demoAdmin = StandInServer::sessionHeaders(m_demo->signIn(QLatin1String(StandInServer::kAdministrator),
                                                                   m_demo->demoPassword(),
                                                                   QLatin1String(StandInServer::kFreightTenant)));
    }
    return *m_demo;
}

// Gets a report from the second server whichever way it is answered: directly with status 200, or
// with 202 and a job whose result is then fetched. Any other outcome becomes an object with the
// key "failed" holding the reply's text, which callers test first so that the cause is printed.
QJsonObject TestIftaReport::demoReport(const QString &path)
{
    StandInServer::Reply reply = demo().call("GET", path, {}, m_demoAdmin);
    // The reply is replaced by the job's result, so the status test below judges the result and
    // not the 202.
    if (reply.status == 202)
        reply = demo().jobResult(reply.object(), m_demoAdmin);
    return reply.status == 200 ? reply.object() : QJsonObject{{"failed", QString::fromUtf8(reply.body)}};
}

// The common path of the report tests: script one reply, list trucks 5 and 9, run select() and
// wait until both the truck tables and the fleet table are filled. It also checks the order of
// these two steps. The report is passed in by the caller, who goes on with the filled model.
void TestIftaReport::computeTwoTrucks(IFTATrucksListModel &report, const QJsonObject &body)
{
    m_server->script("GET", QStringLiteral("reports/ifta"), {answer(body)});
    // The period comes before the trucks because changing a date empties the list.
    report.setDateFrom(QDate(2026, 7, 1));
    report.setDateTo(QDate(2026, 9, 30));
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    // The fleet figures come in later turns of the event loop, after finished.
    int fleetRowsAtFinish = -1;
    // Ties the connection to this call. When the function returns, the context is destroyed first
    // and the connection goes with it, so a later select() on the same report can't write to the
    // local variable captured by reference.
    QObject context;
    connect(&report, &IFTATrucksListModel::finished, &context,
            [&] { fleetRowsAtFinish = report.totalModel()->rowCount(); });
    // The request is asynchronous; the wait below runs the event loop that delivers the reply.
    report.select();
    QTRY_COMPARE(finished.size(), 1);
    // Records what was true at the moment of the signal. It would still be -1 if the lambda had
    // not run, so 0 proves both that it ran and that the fleet table was still empty.
    QCOMPARE(fleetRowsAtFinish, 0);
    // An empty report never gets a fleet row, so for it the second half of the condition ends the
    // wait at once.
    QTRY_VERIFY(report.totalModel()->rowCount() == 1 || body.value("fullReport").toArray().isEmpty());
    // Runs what is still queued after the fleet row appeared, so that callers read settled totals.
    QCoreApplication::processEvents();
}

// The id test and the duplicate test of a single addition.
void TestIftaReport::addItem_data()
{
    // An id must be a whole number from 1 to 4294967295, the largest 32-bit unsigned value. The
    // rows test both sides of each bound: 4294967295 is taken and 4294967296 refused, and 0 and -3
    // are refused too.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("added");
    QTest::newRow("plain") << "5" << "T105" << true;
    // A missing unit number is no reason to refuse a truck; only the id decides.
    QTest::newRow("no unit number") << "6" << "" << true;
    QTest::newRow("largest unsigned") << "4294967295" << "X" << true;
    QTest::newRow("zero") << "0" << "T100" << false;
    QTest::newRow("empty") << "" << "T100" << false;
    QTest::newRow("text") << "abc" << "T100" << false;
    QTest::newRow("above unsigned") << "4294967296" << "T100" << false;
    QTest::newRow("negative") << "-3" << "T100" << false;
    // Same id as the truck the test adds first, but another text, which shows that the id alone
    // makes a duplicate.
    QTest::newRow("duplicate") << "1" << "again" << false;
}

void TestIftaReport::addItem()
{
    QFETCH(QString, id);
    QFETCH(QString, unit);
    QFETCH(bool, added);
    IFTATrucksListModel report;
    report.addItem(QStringLiteral("1"), QStringLiteral("T101"));
    // Attached after the first truck, so it counts the tested addition alone.
    QSignalSpy inserted(&report, &QAbstractItemModel::rowsInserted);
    report.addItem(id, unit);
    QCOMPARE(inserted.size(), added ? 1 : 0);
    QCOMPARE(report.rowCount(), added ? 2 : 1);
    // A refused duplicate must not rename the row either: the first truck keeps "T101" and not
    // "again".
    QCOMPARE(report.index(0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("T101"));
    if (added) {
        QCOMPARE(report.index(1).data(ListMenuItemsModel::IdRole).toString(), id);
        QCOMPARE(report.index(1).data(ListMenuItemsModel::TextRole).toString(), unit);
        // Each listed truck gets its own table, found by id and carrying the unit number given
        // here.
        auto *truck = qobject_cast<IFTATruckModel *>(report.truckModel(id));
        QVERIFY(truck);
        QCOMPARE(truck->unitNumber(), unit);
        QVERIFY(truck->columnOptionsKey().contains(QStringLiteral("_report_ifta_")));
    }
}

// Short-list rows in reply order, duplicates kept, each with its truck table.
void TestIftaReport::shortListRows()
{
    // Unlike addItem(), which refuses an id already listed, the server's list is taken as it
    // comes, so id 9 appears twice with its two names.
    m_server->script("GET", QStringLiteral("trucks/short-list"),
                     {answer(QJsonArray{QJsonObject{{"id", 9}, {"name", "T109"}}, QJsonObject{{"id", 9}, {"name", "T109b"}},
                                        QJsonObject{{"id", 2}, {"name", "T102"}}})});
    IFTATrucksListModel report;
    // Put in beforehand so that the emptying at the start of addAll() can be seen.
    report.addItem(QStringLiteral("7"), QStringLiteral("T107"));
    QSignalSpy reset(&report, &QAbstractItemModel::modelReset);
    report.addAll();
    // Checked without waiting: the old list goes at once, not when the reply arrives.
    QCOMPARE(report.rowCount(), 0);
    QTRY_COMPARE(report.rowCount(), 3);
    QCOMPARE(report.itemIds(), (QStringList{"9", "9", "2"}));
    QCOMPARE(report.index(1).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("T109b"));
    // Both rows with id 9 must lead to a truck table, although the lookup goes by id.
    for (int row = 0; row < 3; ++row) {
        const QObject *table = report.itemModel(report.index(row).data(ListMenuItemsModel::IdRole).toString());
        QVERIFY(qobject_cast<const IFTATruckModel *>(table));
    }
    // -1 stands for no work in progress, so the loading state must have ended together with the
    // reply.
    QCOMPARE(report.progress(), -1);
    QCOMPARE(reset.size(), 2); // emptied, then filled
}

void TestIftaReport::shortListQuery_data()
{
    QTest::addColumn<bool>("forPeriod");
    QTest::addColumn<bool>("validTo");
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("companyId");
    QTest::addColumn<Query>("expected");
    // The test sets a valid period in this row as well, so the missing dates show that addAll()
    // ignores it. Provider 0 is still sent, as "None".
    QTest::newRow("all, no provider") << false << true << 0 << ""
                                      << Query{{"byDelivery", "true"}, {"report", "ifta"}, {"provider", "None"}};
    QTest::newRow("period, Samsara, company")
        << true << true << 3 << "12"
        << Query{{"dateFrom", "2026-07-01"}, {"dateTo", "2026-09-30"}, {"byDelivery", "true"}, {"report", "ifta"},
                 {"provider", "Samsara"}, {"companyId", "12"}};
    // One date alone is no period, so neither is sent. Company "0" counts as no company and is
    // left out too.
    QTest::newRow("period without an end sends no dates")
        << true << false << 6 << "0" << Query{{"byDelivery", "true"}, {"report", "ifta"}, {"provider", "SwiftELD"}};
}

void TestIftaReport::shortListQuery()
{
    QFETCH(bool, forPeriod);
    QFETCH(bool, validTo);
    QFETCH(int, provider);
    QFETCH(QString, companyId);
    QFETCH(Query, expected);
    // The content of the list doesn't matter here, only the query that asks for it.
    m_server->script("GET", QStringLiteral("trucks/short-list"), {answer(QJsonArray{})}, true);
    IFTATrucksListModel report;
    report.setDateFrom(QDate(2026, 7, 1));
    report.setDateTo(validTo ? QDate(2026, 9, 30) : QDate());
    report.setProvider(EldProvidersModel::Provider(provider));
    report.setCompanyId(companyId);
    if (forPeriod)
        report.addAllForPeriod();
    else
        report.addAll();
    // Exactly one request: the setters called before must not fetch the list by themselves.
    QTRY_COMPARE(m_server->journal(QStringLiteral("trucks/short-list")).size(), 1);
    QCOMPARE(lastQuery(QStringLiteral("trucks/short-list")), expected);
}

void TestIftaReport::shortListFailureAndSupersededReply()
{
    IFTATrucksListModel report;
    QSignalSpy errors(&report, &ListMenuItemsModel::error);
    m_server->script("GET", QStringLiteral("trucks/short-list"), {failure(500, QStringLiteral("List unavailable"))});
    report.addAll();
    QTRY_COMPARE(errors.size(), 1);
    // The signal's first argument is the text for the user, and the server's own message must be
    // part of it.
    QVERIFY(errors.at(0).at(0).toString().contains(QStringLiteral("List unavailable")));
    QCOMPARE(report.rowCount(), 0);

    // The slower reply of the first click comes last: it must not add its trucks.
    QJsonObject slow = answer(QJsonArray{QJsonObject{{"id", 1}, {"name", "T101"}}, QJsonObject{{"id", 2}, {"name", "T102"}}});
    // Holds back the first reply by 300 ms so that the second click's reply overtakes it.
    slow.insert(QStringLiteral("delayMs"), 300);
    // The replies are used in order: the slow one for the first click, T103 for the second and
    // T104 for the click further down.
    m_server->script("GET", QStringLiteral("trucks/short-list"),
                     {slow, answer(QJsonArray{QJsonObject{{"id", 3}, {"name", "T103"}}}),
                      answer(QJsonArray{QJsonObject{{"id", 4}, {"name", "T104"}}})});
    report.addAll();
    report.addAll();
    QTRY_COMPARE(report.itemIds(), QStringList{"3"});
    // The failed request and the two clicks make three, so the first click really was sent and its
    // reply is the one being ignored.
    QTRY_COMPARE(m_server->journal(QStringLiteral("trucks/short-list")).size(), 3);
    // Longer than the 300 ms delay, so the slow reply has had time to arrive when the list is
    // checked again.
    QTest::qWait(500);
    QCOMPARE(report.itemIds(), QStringList{"3"});

    // A reset after the click drops its reply too.
    report.addAll();
    // The date basis is true by default, so this is a real change and empties the list while the
    // request is still under way.
    report.setCalculateByDeliveryDate(false);
    QTest::qWait(200);
    QCOMPARE(report.rowCount(), 0);
    // Still the one error from the start: a dropped reply is not reported as a failure.
    QCOMPARE(errors.size(), 1);
}

void TestIftaReport::ownedModels()
{
    IFTATrucksListModel report;
    MultiComboBoxModel *states = report.statesModel();
    // One row per known state, with the code as value and "code - name" as text. The row for Texas
    // is looked up by its code so that the test doesn't depend on the order.
    QCOMPARE(states->rowCount(), int(usStates().size()));
    int texas = -1;
    for (int i = 0; i < states->rowCount(); ++i) {
        if (states->index(i).data(MultiComboBoxModel::ValueRole).toString() == QStringLiteral("TX"))
            texas = i;
    }
    QVERIFY(texas >= 0);
    QCOMPARE(states->index(texas).data(MultiComboBoxModel::NameRole).toString(), QStringLiteral("TX - Texas"));

    ComboBoxListModel *providers = report.eldProvidersModel();
    QCOMPARE(providers->rowCount(), 7);
    // The first entry is a blank choice with value 0. The numbers used as provider throughout
    // these tests are the values of this list, so 3 is Samsara and 6 is SwiftELD.
    QCOMPARE(providers->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    QCOMPARE(providers->index(0).data(ComboBoxListModel::ValueRole).toInt(), 0);
    QCOMPARE(providers->index(3).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Samsara"));
    QCOMPARE(providers->index(6).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("SwiftELD"));
    QCOMPARE(providers->index(6).data(ComboBoxListModel::ValueRole).toInt(), 6);

    // The company list is requested when the report is created, hence the wait. It has three rows
    // for two scripted companies because a first row with an empty value stands for no company.
    QTRY_COMPARE(report.companiesModel()->rowCount(), 3);
    QCOMPARE(lastQuery(QStringLiteral("companies/invoicing-list")), (Query{{"report", "ifta"}}));
    QCOMPARE(report.companiesModel()->index(0).data(ComboBoxListModel::ValueRole).toString(), QString());

    QCOMPARE(report.totalModel()->columnCount(), 5);
    QVERIFY(report.totalModel()->columnOptionsKey().contains(QStringLiteral("_report_ifta_total_")));
    QCOMPARE(report.iftaTotalModel()->columnCount(), 8);
    // The fleet table's key contains "_report_ifta_" as well, so this check alone would pass with
    // the two keys swapped. The next line rules that out, and each table keeps column options of
    // its own.
    QVERIFY(report.iftaTotalModel()->columnOptionsKey().contains(QStringLiteral("_report_ifta_")));
    QVERIFY(!report.iftaTotalModel()->columnOptionsKey().contains(QStringLiteral("_report_ifta_total_")));
    QCOMPARE(QMetaType::fromType<EldProvidersModel::Provider>().name(), "EldProvidersModel::Provider");
}

// Whether the ELD file goes with the request: by the period with an active
// Samsara account, by the provider without one.
void TestIftaReport::fileRule_data()
{
    // "period" and "file" are separate answers. With company 1, which has an active Samsara
    // account, the file follows the period; without one it follows the provider, and the period
    // has no say.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("period");
    QTest::addColumn<bool>("file");

    const QDate apr1(2026, 4, 1), jun30(2026, 6, 30), mar1(2026, 3, 1), may31(2026, 5, 31);
    const QDate feb1(2024, 2, 1), feb28(2024, 2, 28), feb29(2024, 2, 29), mar31(2024, 3, 31);
    // A whole month or a whole calendar quarter needs no file. April 1 to June 30 is the second
    // quarter.
    QTest::newRow("Samsara, whole quarter") << apr1 << jun30 << 0 << "1" << false << false;
    QTest::newRow("Samsara, leap February") << feb1 << feb29 << 2 << "1" << false << false;
    // February 2024 has 29 days, so ending on the 28th leaves the month incomplete.
    QTest::newRow("Samsara, February short of its leap day") << feb1 << feb28 << 0 << "1" << true << true;
    // March to May is three full months but no calendar quarter, so length alone doesn't count.
    QTest::newRow("Samsara, three months off the quarter") << mar1 << may31 << 0 << "1" << true << true;
    QTest::newRow("Samsara, two months") << feb1 << mar31 << 0 << "1" << true << true;
    // Provider 1 would ask for a file by itself; with an active Samsara account it is not
    // considered.
    QTest::newRow("Samsara, whole October") << QDate(2026, 10, 1) << QDate(2026, 10, 31) << 1 << "1" << false << false;
    // A missing end makes the period incomplete, so the file is needed.
    QTest::newRow("Samsara, no end") << apr1 << QDate() << 0 << "1" << true << true;
    // Motive and None never ask for a file, not even for half a month, although the period's own
    // answer is true here.
    QTest::newRow("no Samsara, Motive, half month") << apr1 << QDate(2026, 4, 15) << 2 << "2" << true << false;
    QTest::newRow("no Samsara, None") << apr1 << QDate(2026, 4, 15) << 0 << "2" << true << false;
    // The reverse case: the quarter is whole, yet the ELD provider needs its file.
    QTest::newRow("no Samsara, ELD, whole quarter") << apr1 << jun30 << 1 << "2" << false << true;
    QTest::newRow("no company, Samsara provider") << apr1 << jun30 << 3 << "" << false << true;
    QTest::newRow("no Samsara, TrackEnsure") << apr1 << jun30 << 4 << "2" << false << true;
    QTest::newRow("no Samsara, AlfaELD") << apr1 << jun30 << 5 << "2" << false << true;
    // A company id that isn't in the list is treated like one without an account.
    QTest::newRow("unknown company, SwiftELD") << apr1 << jun30 << 6 << "77" << false << true;
}

void TestIftaReport::fileRule()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, provider);
    QFETCH(QString, company);
    QFETCH(bool, period);
    QFETCH(bool, file);
    IFTATrucksListModel report;
    // Whether a company has an active account is read from this list, so the rule can be judged
    // only after the list has arrived.
    QTRY_COMPARE(report.companiesModel()->rowCount(), 3);
    report.setDateFrom(from);
    report.setDateTo(to);
    report.setProvider(EldProvidersModel::Provider(provider));
    report.setCompanyId(company);
    QCOMPARE(report.periodRequiresFile(), period);
    QCOMPARE(report.hasActiveSamsaraProvider(), company == QStringLiteral("1"));
    QCOMPARE(report.requiresFile(), file);
}

// The request's items in order, GET or the multipart POST with the file.
void TestIftaReport::reportQuery_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("byDelivery");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QStringList>("expected");

    // The file is chosen but not needed, so the request stays a GET, and the provider None is not
    // sent at all.
    QTest::newRow("None, no company") << 0 << "" << true << true << QByteArray("GET")
                                      << QStringList{"byPickupDate", "dateFrom", "dateTo", "ids", "ids"};
    // With the file going along, the trucks come from the file and no "ids" are sent.
    QTest::newRow("ELD with file") << 1 << "2" << false << true << QByteArray("POST")
                                   << QStringList{"byPickupDate", "dateFrom", "dateTo", "includeUnidentifiedMiles",
                                                  "companyId", "eldProvider"};
    // A needed file that the user hasn't chosen doesn't block the report. It falls back to a GET
    // with the listed trucks.
    QTest::newRow("ELD, file needed but none chosen")
        << 1 << "2" << true << false << QByteArray("GET")
        << QStringList{"byPickupDate", "dateFrom", "dateTo", "includeUnidentifiedMiles", "companyId", "eldProvider",
                       "ids", "ids"};
    // January to March is a whole quarter and company 1 has an active account, so the chosen file
    // stays behind. The item for unidentified miles goes with the provider ELD and not here.
    QTest::newRow("Samsara company, whole quarter: file ignored")
        << 3 << "1" << true << true << QByteArray("GET")
        << QStringList{"byPickupDate", "dateFrom", "dateTo", "companyId", "eldProvider", "ids", "ids"};
}

void TestIftaReport::reportQuery()
{
    QFETCH(int, provider);
    QFETCH(QString, company);
    QFETCH(bool, byDelivery);
    QFETCH(bool, withFile);
    QFETCH(QByteArray, method);
    QFETCH(QStringList, expected);
    // Matches any method, so a request sent with the wrong one is still answered and the journal
    // check below names the difference, instead of the test running into a timeout.
    m_server->script("*", QStringLiteral("reports/ifta"), {answer(reportBody({}))}, true);
    IFTATrucksListModel report;
    // Without the company list, company 1 would not count as having an account and its row would
    // send the file.
    QTRY_COMPARE(report.companiesModel()->rowCount(), 3);
    report.setDateFrom(QDate(2026, 1, 1));
    report.setDateTo(QDate(2026, 3, 31));
    report.setCalculateByDeliveryDate(byDelivery);
    report.setProvider(EldProvidersModel::Provider(provider));
    report.setCompanyId(company);
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    if (withFile)
        report.setFileName(writeFile(QStringLiteral("eld.csv"), "T105,TX,100\n"));
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    report.select();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("reports/ifta"), method).size(), 1);
    const Query query = lastQuery(QStringLiteral("reports/ifta"), method);
    QCOMPARE(keys(query), expected);
    // Midnight of the first and of the last day in Chicago's winter.
    QCOMPARE(query.at(0).second, byDelivery ? QStringLiteral("false") : QStringLiteral("true"));
    // "byPickupDate" is the opposite of the model's delivery setting, as checked above. Chicago is
    // six hours behind UTC in January.
    QCOMPARE(query.at(1).second, QStringLiteral("2026-01-01T00:00:00-06:00"));
    // Daylight saving time has begun by the end of March, so the offset is now five hours. The
    // offset has to be found for each date separately and can't be taken once for the period.
    QCOMPARE(query.at(2).second, QStringLiteral("2026-03-31T00:00:00-05:00"));
    // The provider travels by its enum name, such as "ELD", and not by its number.
    if (keys(query).contains(QStringLiteral("eldProvider")))
        QCOMPARE(query.at(keys(query).indexOf(QStringLiteral("eldProvider"))).second,
                 QMetaEnum::fromType<EldProvidersModel::Provider>().valueToKey(provider));
    // Trucks are sent in the order they were listed, and after all other items.
    if (keys(query).contains(QStringLiteral("ids")))
        QCOMPARE(query.last().second, QStringLiteral("9"));
}

void TestIftaReport::settersEmptyThePickList_data()
{
    // Each row changes one property by name and tells which of the two signals must follow. A date
    // may change the period rule, and a company may change the account rule.
    QTest::addColumn<QString>("setter");
    QTest::addColumn<bool>("periodSignal");
    QTest::addColumn<bool>("samsaraSignal");
    QTest::newRow("dateFrom") << "dateFrom" << true << false;
    QTest::newRow("dateTo") << "dateTo" << true << false;
    QTest::newRow("date basis") << "calculateByDeliveryDate" << false << false;
    QTest::newRow("provider") << "provider" << false << false;
    QTest::newRow("company") << "companyId" << false << true;
}

void TestIftaReport::settersEmptyThePickList()
{
    QFETCH(QString, setter);
    QFETCH(bool, periodSignal);
    QFETCH(bool, samsaraSignal);
    IFTATrucksListModel report;
    QTRY_COMPARE(report.companiesModel()->rowCount(), 3);
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    QSignalSpy period(&report, &IFTATrucksListModel::periodRequiresFileChanged);
    QSignalSpy samsara(&report, &IFTATrucksListModel::hasActiveSamsaraProviderChanged);
    // A weak pointer to the first truck's table, which turns null when the table is deleted.
    QPointer<QObject> table = report.itemModel(QStringLiteral("5"));
    QVariant value;
    // Picks a value that differs from the one in force, since an unchanged value does nothing.
    // "calculateByDeliveryDate" does not start with "date", so it is not caught by this branch.
    if (setter.startsWith(QStringLiteral("date")))
        value = QDate(2026, 5, 1);
    else if (setter == QStringLiteral("calculateByDeliveryDate"))
        value = false;
    else if (setter == QStringLiteral("provider"))
        value = QVariant::fromValue(EldProvidersModel::Samsara);
    else
        value = QStringLiteral("1");
    // Goes through the property system as a view's binding would. The call returns false for a
    // name that is no declared property, so a misspelt row can't pass.
    QVERIFY(report.setProperty(qPrintable(setter), value));
    QCOMPARE(report.rowCount(), 0);
    QCOMPARE(period.size(), periodSignal ? 1 : 0);
    QCOMPARE(samsara.size(), samsaraSignal ? 1 : 0);
    if (samsaraSignal)
        QVERIFY(report.hasActiveSamsaraProvider());
    // The table outlives the emptied list for a moment, because a view may still be showing it; it
    // is deleted in a later turn of the event loop.
    QTRY_VERIFY(!table);
    // The value in force again (a date field repeating its date) keeps what was listed since.
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    // From here on, a signal would mean that an unchanged value was treated as a change.
    period.clear();
    QVERIFY(report.setProperty(qPrintable(setter), value));
    QCOMPARE(report.rowCount(), 1);
    QCOMPARE(period.size(), 0);
}

void TestIftaReport::calcMpgValues_data()
{
    QTest::addColumn<double>("truckMpg");
    QTest::addColumn<double>("fuel");
    QTest::addColumn<double>("miles");
    QTest::addColumn<double>("expected");
    // Fuel that was bought beats the server's figure: 650 miles over 100 gallons give 6.5, not
    // 6.0.
    QTest::newRow("bought fuel decides") << 6.0 << 100.0 << 650.0 << 6.5;
    // Without fuel, a server figure below 1 is taken as unusable and replaced by 5.5. The last row
    // shows that exactly 1 is still accepted.
    QTest::newRow("server figure below 1") << 0.8 << 0.0 << 650.0 << 5.5;
    QTest::newRow("server figure") << 6.2 << 0.0 << 650.0 << 6.2;
    QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 5.5;
    // Dividing by negative gallons would give a negative result, so such a sum is treated as no
    // fuel and the server's 6.2 stands.
    QTest::newRow("negative fuel like none") << 6.2 << -40.0 << 650.0 << 6.2;
    QTest::newRow("exactly 1") << 1.0 << 0.0 << 10.0 << 1.0;
}

void TestIftaReport::calcMpgValues()
{
    QFETCH(double, truckMpg);
    QFETCH(double, fuel);
    QFETCH(double, miles);
    QFETCH(double, expected);
    QCOMPARE(calcMpg(truckMpg, fuel, miles), expected);
}

void TestIftaReport::truckTableStates()
{
    // The table works without a report model and without a request, so its filter and sums can be
    // tested alone.
    IFTATruckModel truck(QStringLiteral("5"), QStringLiteral("T105"));
    QSignalSpy finished(&truck, &IFTATruckModel::finished);
    const QVariantList rows = QJsonArray{stateRow("TX", 100, 10, 4, 0.2, 0, 1.2), stateRow("NM", 50, 5, 0, 0.21, 0, 1.05),
                                         stateRow("OK", 80, 8, 8, 0.19, 0, 0),
                                         stateRow("TX", 300, 30, 20, 0.2, 0.01, 2.1),
                                         stateRow("ON", 40, 4, 0, 0.1, 0, 0.4)}
                                  .toVariantList();
    truck.setTruckReport(rows);
    // Handing over the figures only stores them. Rows appear with applyStates(), which can
    // therefore be repeated with another choice on the same figures.
    QCOMPARE(truck.rowCount(), 0);
    truck.applyStates({});
    QCOMPARE(finished.size(), 1);
    // Every state, ascending; the later TX entry wins; the province shows while none is chosen.
    QCOMPARE(stateColumn(&truck), (QStringList{"NM", "OK", "ON", "TX"}));
    // 50 for NM, 80 for OK, 40 for ON and 300 for TX. The first TX entry's 100 miles are replaced,
    // not added, otherwise the sum would be 570.
    QCOMPARE(truck.milesTotal(), 470.0);
    QCOMPARE(truck.taxPaidGallonsTotal(), 28.0);

    // With states chosen, the province drops out along with NM. The miles left are 80 + 300 = 380.
    truck.applyStates({QStringLiteral("TX"), QStringLiteral("OK")});
    QCOMPARE(stateColumn(&truck), (QStringList{"OK", "TX"}));
    QCOMPARE(truck.milesTotal(), 380.0);
    QCOMPARE(truck.taxableGallonsTotal(), 38.0);
    // The same 28 as before, since neither NM nor ON had any gallons bought: 8 for OK and 20 for
    // TX.
    QCOMPARE(truck.taxPaidGallonsTotal(), 28.0);
    QCOMPARE(truck.taxTotal(), 2.1);
    // Miles show three decimals and the surcharge rate four. Row 1 is TX because the rows are
    // sorted by state.
    QCOMPARE(cell(&truck, 1, 1).remove(u','), QStringLiteral("300.000"));
    QCOMPARE(cell(&truck, 1, 6), QStringLiteral("0.0100"));

    // Figures as text or null read as 0; no entries give an empty table that still finishes.
    truck.setTruckReport({QVariantMap{{"state", "KS"}, {"distanceDriven", "120"}, {"tax", QVariant()}}});
    truck.applyStates({});
    QCOMPARE(stateColumn(&truck), QStringList{"KS"});
    // The miles were sent as the text "120", which is not converted. The row itself stays.
    QCOMPARE(truck.milesTotal(), 0.0);
    truck.setTruckReport({});
    truck.applyStates({QStringLiteral("TX")});
    QCOMPARE(truck.rowCount(), 0);
    QCOMPARE(truck.milesTotal(), 0.0);
    // One signal for each of the four applyStates() calls, the one with an empty table included.
    // The report waits for every truck's table, so a silent one would hold it up.
    QCOMPARE(finished.size(), 4);
}

void TestIftaReport::fleetTotals()
{
    IFTATrucksListModel report;
    // The miles have four decimals so that the place of the rounding shows. TX begins with
    // 100.0006, rounded to 100.001; adding 300.0006 gives 400.0016, rounded to 400.002. Rounding
    // just once at the end would give 400.001.
    computeTwoTrucks(report,
                     reportBody({truckEntry(5, 6.5, {stateRow("TX", 100.0006, 15.3846, 10, 0.2, 0, 1.0769),
                                                     stateRow("OK", 200, 30.7692, 20, 0.19, 0, 2.0462)}),
                                 truckEntry(9, 6.0, {stateRow("TX", 300.0006, 50, 40, 0.21, 0.01, 2.2)})}));
    QVERIFY(report.exportEnabled());
    QVERIFY(report.summaryEnabled());
    TableModel *byState = report.iftaTotalModel();
    QCOMPARE(stateColumn(byState), (QStringList{"OK", "TX"}));
    // TX: both trucks' figures, each sum rounded after each truck; rates of the truck added last.
    QCOMPARE(byState->rowData(1).at(1).toDouble(), 400.002);
    // 10 gallons of truck 5 and 40 of truck 9.
    QCOMPARE(byState->rowData(1).at(3).toDouble(), 50.0);
    QCOMPARE(byState->rowData(1).at(5).toDouble(), 0.21);
    QCOMPARE(byState->rowData(1).at(6).toDouble(), 0.01);
    // Tax is rounded to cents: 1.0769 becomes 1.08, and 2.2 more make 3.28.
    QCOMPARE(byState->rowData(1).at(7).toDouble(), 3.28);
    QCOMPARE(byState->rowData(0).at(2).toDouble(), 30.769);

    QCOMPARE(report.totalModel()->rowCount(), 1);
    // The fleet row adds the trucks' own totals, not the rounded by-state rows, hence 600.0012
    // miles and not 600.002.
    const QList<QVariant> total = report.totalModel()->rowData(0);
    QCOMPARE(total.at(0).toDouble(), 600.0012);
    QCOMPARE(total.at(2).toDouble(), 70.0);
    // Fleet miles divided by fleet taxable gallons, 15.3846 + 30.7692 + 50 = 96.1538, which is
    // about 6.24. It is not the mean of the trucks' own figures, 6.5 and 6.0.
    QVERIFY(qAbs(total.at(4).toDouble() - 600.0012 / 96.1538) < 1e-9);
    QVERIFY(qAbs(report.fleetMpg() - 600.0012 / 96.1538) < 1e-9);
    QCOMPARE(report.errorText(), QString());
}

void TestIftaReport::fleetMpgZeroAndRemoval()
{
    IFTATrucksListModel report;
    computeTwoTrucks(report, reportBody({truckEntry(5, 6.5, {stateRow("TX", 100, 0, 10, 0.2, 0, 0)}),
                                         truckEntry(9, 6.0, {stateRow("OK", 300, 0, 40, 0.19, 0, 0)})}));
    // No taxable gallons at all: the figure is 0 rather than the result of a division by zero.
    QCOMPARE(report.totalModel()->rowData(0).at(4).toDouble(), 0.0);
    QCOMPARE(report.iftaTotalModel()->rowCount(), 2);

    // One truck less: one fleet row from the remaining truck, no by-state table.
    QSignalSpy removed(&report, &QAbstractItemModel::rowsRemoved);
    // Row 0 is truck 5, so the 300 miles of truck 9 remain. The fleet row is read without waiting,
    // since a removal recalculates it at once.
    QVERIFY(report.remove(0));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(report.totalModel()->rowCount(), 1);
    QCOMPARE(report.totalModel()->rowData(0).at(0).toDouble(), 300.0);
    QCOMPARE(report.iftaTotalModel()->rowCount(), 0);
    // Exporting needs a complete computed report, and with a truck taken out the by-state table no
    // longer exists.
    QVERIFY(!report.exportEnabled());
    // The last one: a row of zeros.
    QVERIFY(report.remove(0));
    QCOMPARE(report.totalModel()->rowCount(), 1);
    // Even with no truck left there is one row, now of zeros, so the table doesn't go blank.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{0.0, 0.0, 0.0, 0.0, 0.0}));
    // Nothing computed any more: a removal outside the list changes nothing.
    QVERIFY(!report.remove(3));
    QCOMPARE(report.totalModel()->rowCount(), 1);
}

void TestIftaReport::stateFilterRebuildsWithoutRequest()
{
    IFTATrucksListModel report;
    computeTwoTrucks(report, reportBody({truckEntry(5, 6.5, {stateRow("TX", 100, 10, 10, 0.2, 0, 0),
                                                             stateRow("NM", 50, 5, 0, 0.21, 0, 1.05)}),
                                         truckEntry(9, 6.0, {stateRow("TX", 300, 30, 40, 0.2, 0, 0)})}));
    // 100 + 50 for truck 5 and 300 for truck 9.
    QCOMPARE(report.totalModel()->rowData(0).at(0).toDouble(), 450.0);
    // Makes the count at the end cover only what the filter causes.
    m_server->clearJournal();
    checkStates(report.statesModel(), {QStringLiteral("TX")});
    // Checked without waiting: while the tables are rebuilt, the old figures can't be exported.
    QVERIFY(!report.exportEnabled());
    // The row has to exist before its first cell can be read, so the two waits can't be swapped.
    // The sum is then 400, as the 50 miles in NM are filtered out.
    QTRY_COMPARE(report.totalModel()->rowCount(), 1);
    QTRY_COMPARE(report.totalModel()->rowData(0).at(0).toDouble(), 400.0);
    QCOMPARE(stateColumn(report.iftaTotalModel()), QStringList{"TX"});
    QCOMPARE(stateColumn(report.truckModel(QStringLiteral("5"))), QStringList{"TX"});
    QCOMPARE(m_server->journal(QStringLiteral("reports/ifta")).size(), 0);
}

void TestIftaReport::errorTextAndFailures()
{
    IFTATrucksListModel report;
    // The texts contain tags on purpose. The result is rich text, so the server's words must be
    // escaped and appear as written, while the headings and line breaks come from the client.
    computeTwoTrucks(report, reportBody({truckEntry(5, 6.5, {stateRow("TX", 100, 10, 10, 0.2, 0, 0)})},
                                        {"Truck <b>T109</b> has no miles"},
                                        {"Fuel & tax <img src=x onerror=alert(1)>"}));
    QCOMPARE(report.errorText(),
             QStringLiteral("<b>Errors:</b><br>Truck &lt;b&gt;T109&lt;/b&gt; has no miles<br><b>Warnings:</b><br>"
                            "Fuel &amp; tax &lt;img src=x onerror=alert(1)&gt;"));
    // Errors in a successful reply are information for the user and don't prevent the export.
    QVERIFY(report.exportEnabled());

    // A failed request: its text among the errors only, never the error signal.
    QSignalSpy errors(&report, &ListMenuItemsModel::error);
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    m_server->script("GET", QStringLiteral("reports/ifta"), {failure(500, QStringLiteral("Rates unavailable"))});
    report.select();
    // A failed request also ends with finished, so whoever waits for the report isn't left
    // waiting.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY2(report.errorText().startsWith(QStringLiteral("<b>Errors:</b><br>")), qPrintable(report.errorText()));
    QVERIFY(report.errorText().contains(QStringLiteral("Rates unavailable")));
    QVERIFY(!report.errorText().contains(QStringLiteral("Warnings")));
    QCOMPARE(errors.size(), 0);
    // The earlier report was complete, so these checks show that the failure withdrew it instead
    // of leaving the old figures up for export.
    QVERIFY(!report.exportEnabled());
    QVERIFY(!report.summaryEnabled());
    QCOMPARE(report.totalModel()->rowCount(), 0);
}

// Malformed replies: no crash, the empty values, nothing from a broken entry.
void TestIftaReport::badReplies_data()
{
    // "fleetMiles" is -1 where no fleet row may appear at all, as opposed to 0 for a row without
    // miles.
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QStringList>("truck5States");
    QTest::addColumn<double>("fleetMiles");
    QTest::addColumn<bool>("exportOn");

    const QJsonArray tx{stateRow("TX", 100, 10, 10, 0.2, 0, 0)};
    // Of the four entries only the last names a listed truck by a whole number. The text "5" and
    // the number 5.5 must not be taken for truck 5, so its table stays empty and the fleet has 100
    // miles.
    QTest::newRow("unknown and text ids")
        << QJsonValue(reportBody({truckEntry(77, 6, tx), truckEntry("5", 6, tx), truckEntry(5.5, 6, tx),
                                  truckEntry(9, 6, tx)}))
        << QStringList() << 100.0 << true;
    // Known trucks without usable rows count as trucks with no figures, so a fleet row with 0
    // miles appears.
    QTest::newRow("truckReport missing or a text")
        << QJsonValue(reportBody({QJsonObject{{"truckId", 5}, {"mpg", 6}},
                                  QJsonObject{{"truckId", 9}, {"truckReport", "TX"}}}))
        << QStringList() << 0.0 << true;
    // No entry can be read from a map, so no truck table is filled and no fleet row appears,
    // though the export is still enabled because the reply isn't empty.
    QTest::newRow("errors not a list, fullReport a map")
        << QJsonValue(QJsonObject{{"errors", "boom"}, {"warnings", 3}, {"fullReport", QJsonObject{{"truckId", 5}}}})
        << QStringList() << -1.0 << true;
    QTest::newRow("empty object") << QJsonValue(QJsonObject{}) << QStringList() << -1.0 << false;
    QTest::newRow("a list of texts") << QJsonValue(QJsonArray{"a", "b"}) << QStringList() << -1.0 << false;
    // The state is readable and gets its row; the miles are text and count as 0.
    QTest::newRow("figures as text and null")
        << QJsonValue(reportBody({truckEntry(5, 6, {QJsonObject{{"state", "TX"}, {"distanceDriven", "100"},
                                                                {"tax", QJsonValue()}}})}))
        << QStringList{"TX"} << 0.0 << true;
}

void TestIftaReport::badReplies()
{
    QFETCH(QJsonValue, body);
    QFETCH(QStringList, truck5States);
    QFETCH(double, fleetMiles);
    QFETCH(bool, exportOn);
    m_server->script("GET", QStringLiteral("reports/ifta"), {answer(body)});
    IFTATrucksListModel report;
    report.setDateFrom(QDate(2026, 7, 1));
    report.setDateTo(QDate(2026, 9, 30));
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    report.select();
    QTRY_COMPARE(finished.size(), 1);
    // The fleet row follows finished in later turns of the event loop. A fixed pause is used
    // because some rows expect no fleet row, so there is nothing to wait for.
    QTest::qWait(20);
    QCOMPARE(stateColumn(report.truckModel(QStringLiteral("5"))), truck5States);
    QCOMPARE(report.exportEnabled(), exportOn);
    if (fleetMiles < 0)
        QCOMPARE(report.totalModel()->rowCount(), 0);
    else
        QCOMPARE(report.totalModel()->rowData(0).at(0).toDouble(), fleetMiles);
    // Malformed parts are passed over without a message.
    QCOMPARE(report.errorText(), QString());
}

void TestIftaReport::selectEmptiesTruckTables()
{
    IFTATrucksListModel report;
    computeTwoTrucks(report, reportBody({truckEntry(5, 6.5, {stateRow("TX", 100, 10, 10, 0.2, 0, 0)}),
                                         truckEntry(9, 6.0, {stateRow("OK", 300, 30, 40, 0.19, 0, 0)})}));
    // The next period's reply lacks truck 9: its table must not keep the old figures.
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    m_server->script("GET", QStringLiteral("reports/ifta"),
                     {answer(reportBody({truckEntry(5, 6.5, {stateRow("TX", 50, 5, 5, 0.2, 0, 0)})}))});
    report.select();
    QTRY_COMPARE(finished.size(), 1);
    QTRY_COMPARE(report.totalModel()->rowCount(), 1);
    // The first report gave this table one row for OK. select() empties the tables before the
    // reply comes, so an entry missing from the reply can't leave it behind.
    QCOMPARE(report.truckModel(QStringLiteral("9"))->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowData(0).at(0).toDouble(), 50.0);
    QCOMPARE(stateColumn(report.iftaTotalModel()), QStringList{"TX"});
}

void TestIftaReport::cancelGivesFreshTables()
{
    IFTATrucksListModel report;
    computeTwoTrucks(report, reportBody({truckEntry(5, 6.5, {stateRow("TX", 100, 10, 10, 0.2, 0, 0)})}));
    // Kept as a weak pointer so that both can be checked: that another object takes its place, and
    // that this one is deleted later.
    QPointer<QObject> old = report.itemModel(QStringLiteral("5"));
    report.cancel();
    QObject *fresh = report.itemModel(QStringLiteral("5"));
    // The old table still exists at this point, so the new one can't have been given the same
    // address.
    QVERIFY(fresh && fresh != old.data());
    QCOMPARE(report.truckModel(QStringLiteral("5"))->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowCount(), 0);
    QCOMPARE(report.iftaTotalModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
    QTRY_VERIFY(!old);
    // A fresh table still reports its totals.
    auto *truck = qobject_cast<IFTATruckModel *>(fresh);
    // Filled directly, with no request. The fleet row below appears only if the replacement table
    // was connected to the report like the first one.
    truck->setTruckReport(QJsonArray{stateRow("OK", 10, 1, 0, 0.19, 0, 0.19)}.toVariantList());
    truck->applyStates({});
    QTRY_COMPARE(report.totalModel()->rowCount(), 1);
}

void TestIftaReport::exports()
{
    IFTATrucksListModel report;
    // The three trucks cover the three sources of the MpG line: 642 miles over 100 gallons give
    // 6.42, no fuel and a figure below 1 give 5.50, and no fuel with a usable figure gives 7.25.
    m_server->script("GET", QStringLiteral("reports/ifta"),
                     {answer(reportBody({truckEntry(5, 6.0, {stateRow("TX", 642, 107, 100, 0.2, 0, 1.4)}),
                                         truckEntry(9, 0.5, {stateRow("OK", 300, 50, 0, 0.19, 0, 9.5)}),
                                         truckEntry(11, 7.25, {stateRow("NM", 70, 10, 0, 0.21, 0, 2.1)})}))});
    report.setDateFrom(QDate(2026, 7, 1));
    report.setDateTo(QDate(2026, 9, 30));
    // Two trucks of one unit number, and one without any.
    report.addItem(QStringLiteral("5"), QStringLiteral("105"));
    // A repeated unit number is allowed because the ids differ. It leads to two equal headings in
    // the PDF and would lead to two equal sheet names in the workbook.
    report.addItem(QStringLiteral("9"), QStringLiteral("105"));
    report.addItem(QStringLiteral("11"), QString());
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    report.select();
    QTRY_COMPARE(finished.size(), 1);
    // The export reads the by-state table as well, so its three states must be there first.
    QTRY_COMPARE(report.iftaTotalModel()->rowCount(), 3);

    const QString pdf = m_dir.filePath(QStringLiteral("ifta.pdf"));
    bool printed = false;
    bool done = false;
    // Printing is asynchronous. Completion and success are kept apart, so a failed print ends the
    // wait at once and is then reported as a failure and not as a timeout.
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool success) { printed = success; done = true; }, false);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    QVERIFY(printed);
    {
        // The report prints on portrait A4 pages.
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QVERIFY(document.pageCount() > 0);
        // A4 measures 595 by 842 points when rounded, and the width comes first, so a landscape
        // page would not match.
        for (int page = 0; page < document.pageCount(); ++page)
            QCOMPARE(document.pagePointSize(page).toSize(), QSize(595, 842));
    }
    // Line breaks and runs of spaces depend on the layout. Collapsing them lets a heading match
    // wherever it was broken, and closes the gap left by the missing unit number.
    QString text = pdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("IFTA Report")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Truck - 105 MpG = 6.42")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Truck - 105 MpG = 5.50")));
    QVERIFY(text.contains(QStringLiteral("Truck - MpG = 7.25")));
    QVERIFY(text.contains(QStringLiteral("Total :")));
    QVERIFY(!text.contains(QStringLiteral("Total By State:")));
    // The trucks are printed in the order they were listed.
    QVERIFY(text.indexOf(QStringLiteral("MpG = 6.42")) < text.indexOf(QStringLiteral("MpG = 5.50")));

    // The short form replaces the trucks' sections with the table by state. The same path is used
    // again, so the second PDF overwrites the first.
    report.setFullReport(false);
    done = false;
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool success) { printed = success; done = true; }, false);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    text = pdfText(pdf).simplified();
    QVERIFY(text.contains(QStringLiteral("Total By State:")));
    QVERIFY(!text.contains(QStringLiteral("Truck - 105")));

    const XlsxReader summary(report.exportToXlsx());
    QCOMPARE(summary.sheetNames(), (QStringList{"Report", "Total"}));

    report.setFullReport(true);
    const XlsxReader book(report.exportToXlsx());
    // Sheet names must be unique within a workbook, so the second truck with unit 105 gets " (2)".
    // The PDF has no such limit and repeats the heading.
    QCOMPARE(book.sheetNames(), (QStringList{"Truck - 105", "Truck - 105 (2)", "Truck - ", "Total"}));
    const QList<QStringList> first = book.rows(0);
    // The header, one state and the closing MpG line.
    QCOMPARE(first.size(), 3);
    QCOMPARE(first.at(0).value(0), QStringLiteral("State"));
    QCOMPARE(first.at(1).value(0), QStringLiteral("TX"));
    QCOMPARE(first.at(2).value(0), QStringLiteral("MpG = 6.42"));
    QCOMPARE(book.rows(1).last().value(0), QStringLiteral("MpG = 5.50"));
    // The header and the one fleet row.
    QCOMPARE(book.rows(3).size(), 2);
    QCOMPARE(book.rows(3).at(0).value(4), QStringLiteral("Fleet MpG"));
}

// The stand-in's own computation: the period's trucks, their miles by state,
// and an ELD file for a half month that replaces one truck's miles.
void TestIftaReport::standInReport()
{
    // The scripted company list is this test's: the stand-in answers here.
    m_server->clearScripts();
    // This sign-in is for the direct calls below. The report model uses the session made by
    // init().
    const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kAdministrator), m_server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(granted);
    const QJsonArray companies = m_server->call("GET", QStringLiteral("companies/invoicing-list?report=ifta"), {}, admin)
                                     .json().array();
    QCOMPARE(companies.size(), 2);
    QCOMPARE(companies.at(0).toObject().value("extraData").toString(), QStringLiteral("Samsara"));
    QCOMPARE(companies.at(1).toObject().value("extraData").toString(), QString());
    // Without "report=ifta" the same field carries the company's name, so the provider is sent
    // only to callers that ask for it.
    const QJsonArray named = m_server->call("GET", QStringLiteral("companies/invoicing-list"), {}, admin).json().array();
    QCOMPARE(named.at(1).toObject().value("extraData").toString(), named.at(1).toObject().value("name").toString());

    // Fuel for the first truck of the list, in Texas, in the period.
    const QDate today = DateHelper::currentServerDate();
    // The first day of the current quarter: in August, (8 - 1) / 3 is 2, times 3 plus 1 gives
    // month 7. The integer division does the rounding down.
    const QDate from(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1);
    // The last complete quarter. Going back from the current quarter's first day works across a
    // new year and needs no month lengths: July 1 leads to April 1 and June 30.
    const QDate quarterStart = from.addMonths(-3);
    const QDate quarterEnd = from.addDays(-1);

    IFTATrucksListModel report;
    QTRY_COMPARE(report.companiesModel()->rowCount(), 3);
    report.setDateFrom(quarterStart);
    report.setDateTo(quarterEnd);
    // The trucks' company, whose miles an active Samsara account reports.
    report.setCompanyId(companies.at(0).toObject().value("id").toVariant().toString());
    QVERIFY(report.hasActiveSamsaraProvider());
    // A whole quarter and an active account, so the server's own miles are enough.
    QVERIFY(!report.requiresFile());
    // Called after the period and the company, since each of them would empty the list again.
    report.addAllForPeriod();
    QTRY_VERIFY(report.rowCount() > 2);
    const QString firstId = report.index(0).data(ListMenuItemsModel::IdRole).toString();
    const QString firstUnit = report.index(0).data(ListMenuItemsModel::TextRole).toString();
    // Three days into the quarter, so the purchase also falls into the half month tested below.
    // The afternoon hour in UTC is still the same day in American time zones.
    m_server->callJson("POST", QStringLiteral("fuel-card-transactions"),
                       QJsonObject{{"truckId", firstId.toLongLong()}, {"state", "TX"}, {"quantity", 55.5},
                                   {"transactionDate", quarterStart.addDays(3).toString(Qt::ISODate) + "T15:00:00.000Z"}},
                       admin);
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    report.select();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QTRY_COMPARE(report.totalModel()->rowCount(), 1);
    QVERIFY(report.exportEnabled());
    QVERIFY(report.totalModel()->rowData(0).at(0).toDouble() > 0);
    auto *first = qobject_cast<IFTATruckModel *>(report.truckModel(firstId));
    QVERIFY(first && first->rowCount() > 0);
    // The purchase above is the truck's only fuel in the period.
    QCOMPARE(first->taxPaidGallonsTotal(), 55.5);
    QVERIFY(report.iftaTotalModel()->rowCount() > 0);
    // Other trucks bought no fuel: warnings, no errors.
    QVERIFY2(report.errorText().contains(QStringLiteral("no fuel purchases")), qPrintable(report.errorText()));
    double fleetMiles = 0;
    for (int row = 0; row < report.rowCount(); ++row)
        fleetMiles += qobject_cast<IFTATruckModel *>(
                          report.truckModel(report.index(row).data(ListMenuItemsModel::IdRole).toString()))
                          ->milesTotal();
    // The fleet row must equal the sum over the trucks' tables. The tolerance allows for adding
    // the doubles in another order.
    QVERIFY(qAbs(report.totalModel()->rowData(0).at(0).toDouble() - fleetMiles) < 1e-6);

    // A half month with an ELD file naming the first truck.
    report.setDateFrom(quarterStart);
    // 14 days later is the 15th, so the period is neither a month nor a quarter and the file is
    // needed despite the account.
    report.setDateTo(quarterStart.addDays(14));
    QVERIFY(report.requiresFile());
    // The new dates emptied the list, so the truck has to be added again.
    report.addItem(firstId, firstUnit);
    // The first line is a heading and must not be read as a truck. OK appears twice and is added
    // up: 120.5 + 10 = 130.5, and with 30 for KS the truck has 160.5 miles.
    report.setFileName(writeFile(QStringLiteral("half.csv"),
                                 "unit,state,miles\n" + firstUnit.toUtf8() + ",OK,120.5\n" + firstUnit.toUtf8()
                                     + ",OK,10\n" + firstUnit.toUtf8() + ",KS,30\n"));
    finished.clear();
    report.select();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(m_server->journal(QStringLiteral("reports/ifta"), "POST").size(), 1);
    QTRY_COMPARE(report.totalModel()->rowCount(), 1);
    // TX has no miles in the file. It is listed because of the 55.5 gallons bought there, and adds
    // nothing to the 160.5 miles below.
    QCOMPARE(stateColumn(first = qobject_cast<IFTATruckModel *>(report.truckModel(firstId))),
             (QStringList{"KS", "OK", "TX"}));
    QCOMPARE(first->milesTotal(), 160.5);
    QCOMPARE(report.index(0).data(ListMenuItemsModel::TextRole).toString(), firstUnit);
}

// "dateTo" is the start of the last day, which counts whole.
void TestIftaReport::standInPeriodDays()
{
    m_server->clearScripts();
    // Computes one report and returns the miles of truck 1. Each call uses a model of its own, so
    // nothing carries over between periods, and -1 tells a timeout from a period without miles.
    const auto miles = [this](QDate from, QDate to) {
        IFTATrucksListModel report;
        report.setCalculateByDeliveryDate(false);
        report.setDateFrom(from);
        report.setDateTo(to);
        report.addItem(QStringLiteral("1"), QStringLiteral("T101"));
        QSignalSpy finished(&report, &IFTATrucksListModel::finished);
        report.select();
        if (!finished.wait(20000))
            return -1.0;
        QCoreApplication::processEvents();
        return qobject_cast<IFTATruckModel *>(report.truckModel(QStringLiteral("1")))->milesTotal();
    };
    // Days of the demo trucks' log, which runs up to yesterday.
    const QDate first = StandInServer::companyToday().addDays(-40);
    // The same day as start and end. If the end counted as the moment the day begins, such a
    // period would contain nothing.
    const double day1 = miles(first, first);
    const double day2 = miles(first.addDays(1), first.addDays(1));
    const double day3 = miles(first.addDays(2), first.addDays(2));
    QVERIFY(day1 >= 0 && day2 >= 0 && day3 >= 0);
    // Three idle days would satisfy the comparison below with 0 = 0 and prove nothing.
    QVERIFY2(day1 + day2 + day3 > 0, "the truck drove on none of three days");
    // Adding up the single days shows that no day is lost or counted twice, the last one included.
    QCOMPARE(miles(first, first.addDays(2)), day1 + day2 + day3);
}

void TestIftaReport::standInBadInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("megabytes");
    // An empty but non-null array: the test writes a file without content. A null QByteArray() in
    // the other rows means that no such file is given.
    QTest::newRow("empty file") << QByteArray("") << "2026-07-01" << "2026-07-15" << "The ELD file is empty." << 0;
    // The length is passed because the data starts with a zero byte, which would otherwise end the
    // string at once.
    QTest::newRow("binary file") << QByteArray("\x00\xff\xfe\x01PK", 6) << "2026-07-01" << "2026-07-15"
                                 << "no CSV text" << 0;
    // Both lines are wrong, one by its separators and one by its miles. The message must name the
    // first.
    QTest::newRow("garbled lines") << QByteArray("T101;TX;12\nT101,TX,many\n") << "2026-07-01" << "2026-07-15"
                                   << "Line 1 of the ELD file" << 0;
    QTest::newRow("from after to") << QByteArray() << "2026-07-15" << "2026-07-01" << "ends before it starts" << 0;
    // Above what the report reads, and above what the server takes at all.
    QTest::newRow("9 MB file") << QByteArray() << "2026-07-01" << "2026-07-15" << "larger than 8 MB" << 9;
    // Only the heading is checked, because this upload is refused before the report code sees it
    // and the wording is not the report's.
    QTest::newRow("100 MB file") << QByteArray() << "2026-07-01" << "2026-07-15" << "<b>Errors:</b><br>" << 100;
}

void TestIftaReport::standInBadInput()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(int, megabytes);
    m_server->clearScripts();
    // Repeats a valid line until the size is reached, so the size is the only thing wrong with the
    // file. Lines are 13 bytes long, so the last one goes past the limit by at most 12 bytes,
    // which the 16 spare bytes cover.
    if (megabytes > 0) {
        QByteArray lines;
        lines.reserve(qsizetype(megabytes) * 1024 * 1024 + 16);
        while (lines.size() < qsizetype(megabytes) * 1024 * 1024)
            lines.append("T101,TX,12.5\n");
        file = lines;
    }
    IFTATrucksListModel report;
    report.setDateFrom(QDate::fromString(from, Qt::ISODate));
    report.setDateTo(QDate::fromString(to, Qt::ISODate));
    // Without a company, this provider always requires a file, so a chosen one is really sent.
    report.setProvider(EldProvidersModel::ELD);
    report.addItem(QStringLiteral("1"), QStringLiteral("T101"));
    // Tests for null and not for empty, so that the row with the empty file still chooses one.
    if (!file.isNull())
        report.setFileName(writeFile(QStringLiteral("bad.csv"), file));
    QSignalSpy finished(&report, &IFTATrucksListModel::finished);
    report.select();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY2(report.errorText().contains(message), qPrintable(report.errorText()));
}

// A truck the user adds reports the miles of its own legs in the period, split by
// the states they run through, and in the mileage report and the period's truck
// list alike; the demo's made-up mileage log is none of its business.
void TestIftaReport::standInOwnLegs_data()
{
    QTest::addColumn<QString>("from");              // the leg's places, by the fixture's names
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QJsonObject>("milesPerState"); // of the leg's measured route, if any
    QTest::addColumn<bool>("deliveredAfter");       // delivered the day after the period
    QTest::addColumn<bool>("byPickup");
    QTest::addColumn<QVariantMap>("expected");      // miles by state; -1: a fair share of the leg

    // How a leg is split along the way depends on the route, so these rows ask only for a
    // reasonable share in each state.
    const QVariantMap both{{"IL", -1.0}, {"IN", -1.0}};
    QTest::newRow("two states, along the way") << "Peoria" << "Indianapolis" << 183.4 << QJsonObject() << false << false
                                               << both;
    QTest::newRow("one state") << "Peoria" << "Chicago" << 166.0 << QJsonObject() << false << false
                               << QVariantMap{{"IL", 166.0}};
    // The route's states add up to 180 miles and the leg has 198. The split is scaled by 198 / 180
    // = 1.1, which makes 60 and 120 into 66 and 132.
    QTest::newRow("the measured route's states, at the leg's miles")
        << "Peoria" << "Indianapolis" << 198.0 << QJsonObject{{"IL", 60}, {"IN", 120}} << false << false
        << QVariantMap{{"IL", 66.0}, {"IN", 132.0}};
    // With no positions to draw a line between, the 183.4 miles are halved between the two ends.
    QTest::newRow("places without a map position: half in each")
        << "Peoria, unmapped" << "Indianapolis, unmapped" << 183.4 << QJsonObject() << false << false
        << QVariantMap{{"IL", 91.7}, {"IN", 91.7}};
    QTest::newRow("by pickup, delivered after the period") << "Peoria" << "Indianapolis" << 183.4 << QJsonObject()
                                                           << true << true << both;
    // The same leg as in the row before, but judged by its delivery on the day after the period,
    // so nothing is reported.
    QTest::newRow("by delivery, delivered after the period") << "Peoria" << "Indianapolis" << 183.4 << QJsonObject()
                                                             << true << false << QVariantMap();
}

void TestIftaReport::standInOwnLegs()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, distance);
    QFETCH(QJsonObject, milesPerState);
    QFETCH(bool, deliveredAfter);
    QFETCH(bool, byPickup);
    QFETCH(QVariantMap, expected);
    const StandInServer &server = demo();
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    QVERIFY(!m_demoAdmin.isEmpty());
    // Posts a record and returns its new id, or 0 on failure. Valid ids are greater than 0, so
    // callers just check the sign.
    const auto created = [&](const QString &path, const QJsonObject &body) {
        const StandInServer::Reply reply = server.callJson("POST", path, body, m_demoAdmin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : qint64(0);
    };
    // The places, as the location editor saves them.
    static QHash<QString, qint64> places;
    // The places are shared by all rows, because the second server keeps them for the whole run.
    // Creating them once avoids duplicates.
    if (places.isEmpty()) {
        const struct { const char *name, *city, *state, *zip; double latitude, longitude; } fixture[] = {
            {"Peoria", "Peoria", "IL", "61602", 40.6936, -89.5890},
            {"Indianapolis", "Indianapolis", "IN", "46225", 39.7684, -86.1581},
            {"Chicago", "Chicago", "IL", "60607", 41.8721, -87.6578},
            {"Peoria, unmapped", "Peoria", "IL", "61602", qQNaN(), qQNaN()},
            {"Indianapolis, unmapped", "Indianapolis", "IN", "46225", qQNaN(), qQNaN()},
        };
        for (const auto &place : fixture) {
            QJsonObject body{{"name", QStringLiteral("Leg test %1").arg(QLatin1String(place.name))},
                             {"address", "1 Main St"}, {"city", place.city}, {"state", place.state},
                             {"zip", place.zip}, {"country", "USA"}};
            // NaN marks a place without a position, and then neither coordinate is sent. It needs
            // qIsNaN(), since NaN compares unequal even to itself.
            if (!qIsNaN(place.latitude)) {
                body.insert("latitude", place.latitude);
                body.insert("longitude", place.longitude);
            }
            places.insert(QLatin1String(place.name), created(QStringLiteral("locations"), body));
            QVERIFY(places.value(QLatin1String(place.name)) > 0);
        }
    }
    // A truck as the truck editor saves it, and its one leg, as the movement editor saves it.
    static int made = 0;
    // Gives R-901, R-902 and so on. The counter outlives the row, so each row gets its own truck
    // and the legs of earlier rows don't count in its report.
    const QString unit = QStringLiteral("R-9%1").arg(++made, 2, 10, QLatin1Char('0'));
    const qint64 truck = created(QStringLiteral("trucks"), {{"unitNumber", unit}, {"active", true}, {"mpG", 6.5}});
    QVERIFY(truck > 0);
    const QDate day = StandInServer::companyToday().addDays(-10);
    // Seven days ending on the day of the leg, which makes a delivery one day later fall just
    // outside.
    const QString period = QStringLiteral("dateFrom=%1&dateTo=%2&byPickupDate=%3")
                               .arg(day.addDays(-6).toString(Qt::ISODate), day.toString(Qt::ISODate),
                                    byPickup ? QStringLiteral("true") : QStringLiteral("false"));
    QJsonObject leg{{"truckId", truck}, {"status", "Loaded"}, {"distance", distance},
                    {"locationId", places.value(from)}, {"origin", from},
                    {"locationEndId", places.value(to)}, {"destination", to},
                    {"dateFrom", day.toString(Qt::ISODate) + "T14:00:00.000Z"},
                    {"dateTo", day.addDays(deliveredAfter ? 1 : 0).toString(Qt::ISODate) + "T20:00:00.000Z"}};
    // Left out when there is no measured route, so that the server has to find the states by
    // itself.
    if (!milesPerState.isEmpty())
        leg.insert("milesPerState", milesPerState);
    QVERIFY(created(QStringLiteral("movements"), leg) > 0);

    const QJsonObject report = demoReport(QStringLiteral("reports/ifta?ids=%1&").arg(truck) + period);
    QVERIFY2(!report.contains("failed"), qPrintable(report.value("failed").toString()));
    const QJsonArray trucks = report.value("fullReport").toArray();
    // The truck is in the report even when it has no miles; its rows are then empty and an error
    // says so.
    QCOMPARE(trucks.size(), 1);
    QVariantMap miles;
    double total = 0;
    for (const QJsonValue &row : trucks.first()["truckReport"].toArray()) {
        miles.insert(row["state"].toString(), row["distanceDriven"].toDouble());
        total += row["distanceDriven"].toDouble();
        // Nothing bought: the tax of every state it drove in is owed.
        QVERIFY2(row["tax"].toDouble() > 0, qPrintable(row["state"].toString()));
    }
    // Both maps are sorted by key, so this compares the sets of states whatever order the rows
    // came in.
    QCOMPARE(miles.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const double got = miles.value(it.key()).toDouble();
        // -1 asks for at least a quarter of the leg: of 183.4 miles, each state must have 45.85 or
        // more.
        if (it.value().toDouble() < 0)
            QVERIFY2(got >= distance / 4, qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(got)));
        else
            QVERIFY2(qAbs(got - it.value().toDouble()) < 0.01, qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(got)));
    }
    // However the leg is split, the parts must add up to its full distance, so no mile is lost at
    // a border.
    QVERIFY2(qAbs(total - (expected.isEmpty() ? 0.0 : distance)) < 0.01, qPrintable(QString::number(total)));
    const QString errors = QJsonDocument(report.value("errors").toArray()).toJson();
    QCOMPARE(errors.contains(QStringLiteral("has no miles")), expected.isEmpty());

    // The mileage report and the period's list of the fuel-tax report read the same miles.
    const QJsonObject mileage = demoReport(QStringLiteral("reports/mileage?ids=%1&").arg(truck) + period);
    QVERIFY2(qAbs(mileage.value("milesDrivenTotal").toDouble() - total) < 0.01, QJsonDocument(mileage).toJson().constData());
    // The leg is a loaded one, so none of its miles may count as empty.
    QCOMPARE(mileage.value("emptyMilesTotal").toDouble(), 0.0);
    // This address takes "byDelivery", the opposite of "byPickupDate". section() keeps the first
    // two items of the period, the dates, and drops the third.
    const StandInServer::Reply listed = server.call(
        "GET", QStringLiteral("trucks/short-list?report=ifta&provider=None&byDelivery=%1&").arg(byPickup ? "false" : "true")
                   + period.section(u'&', 0, 1),
        {}, m_demoAdmin);
    QCOMPARE(listed.status, 200);
    // The quotes are part of the search, so only a complete text equal to the unit number matches.
    // The truck is listed exactly when it has miles in the period.
    QCOMPARE(QJsonDocument(listed.json()).toJson(QJsonDocument::Compact).contains("\"" + unit.toUtf8() + "\""),
             !expected.isEmpty());
}

// The demo's trucks keep the mileage log the demo keeps for them: miles on their
// lanes with fuel bought along them, a little less than they burnt.
void TestIftaReport::standInDemoTrucks_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("byPickup");

    QTest::newRow("T101 by delivery") << "T101" << false;
    QTest::newRow("T104 by pickup") << "T104" << true;
}

void TestIftaReport::standInDemoTrucks()
{
    QFETCH(QString, unit);
    QFETCH(bool, byPickup);
    const StandInServer &server = demo();
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    // Stays 0 if the unit isn't in the list, which the check after the loop reports.
    qint64 truck = 0;
    for (const QJsonValue &row :
         server.call("GET", QStringLiteral("trucks/list?limit=1000&fields=id,unitNumber"), {}, m_demoAdmin).object()["items"].toArray()) {
        if (row["unitNumber"].toString() == unit)
            truck = row["id"].toInteger();
    }
    QVERIFY(truck > 0);
    const QDate today = StandInServer::companyToday();
    // The first day of the current quarter, from which the period steps back to the last complete
    // one. In January this gives January 1, and the period is October to December of the year
    // before.
    const QDate quarter(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    const QString period = QStringLiteral("dateFrom=%1&dateTo=%2&byPickupDate=%3")
                               .arg(quarter.addMonths(-3).toString(Qt::ISODate), quarter.addDays(-1).toString(Qt::ISODate),
                                    byPickup ? QStringLiteral("true") : QStringLiteral("false"));
    const QJsonObject report = demoReport(QStringLiteral("reports/ifta?ids=%1&").arg(truck) + period);
    QVERIFY2(!report.contains("failed"), qPrintable(report.value("failed").toString()));
    const QSet<QString> lanes{"TX", "OK", "KS", "LA", "AR", "NM", "MO"};
    double miles = 0, taxable = 0, bought = 0;
    for (const QJsonValue &row : report.value("fullReport").toArray().first()["truckReport"].toArray()) {
        // A state outside the demo's lanes means that the log put the truck on a road it doesn't
        // drive.
        QVERIFY2(lanes.contains(row["state"].toString()), qPrintable(row["state"].toString()));
        miles += row["distanceDriven"].toDouble();
        taxable += row["taxableGallons"].toDouble();
        bought += row["boughtGallons"].toDouble();
    }
    QVERIFY2(miles > 3000, qPrintable(QString::number(miles)));
    // The log buys fuel along the way, so the gallons bought stay below those burnt but above 80
    // percent of them.
    QVERIFY2(bought > 0.8 * taxable && bought < taxable, qPrintable(QStringLiteral("%1 of %2").arg(bought).arg(taxable)));
    // The mileage report must give the same total for the same truck and period.
    const QJsonObject mileage = demoReport(QStringLiteral("reports/mileage?ids=%1&").arg(truck) + period);
    QVERIFY2(qAbs(mileage.value("milesDrivenTotal").toDouble() - miles) < 0.01, QJsonDocument(mileage).toJson().constData());
}

int main(int argc, char **argv)
{
    // Set before the application starts and different from the server's Chicago setting. A date
    // converted in the machine's zone would then carry a wrong offset and fail reportQuery(),
    // wherever the tests run.
    qputenv("TZ", "America/Los_Angeles");
    // Qt requires this call before the application object is created.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    TestIftaReport test;
    // The result is 0 when all tests pass, so it serves as the program's exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_iftareport.moc"
