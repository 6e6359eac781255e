#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/dispatchreportstablemodel.h"
#include "gui/models/reports/driversreportslistmodel.h"
#include "gui/models/reports/trucksreportslistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "server/imports/xlsxreader.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"
#include "workbookcheck.h"

#include <QApplication>
#include <QJsonArray>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <functional>
#include <memory>

namespace {

using Query = QList<QPair<QString, QString>>;

// Wraps a body in the shape the script calls take: a status of 200 beside the body itself. Object
// and array bodies both fit, since the parameter is a plain JSON value.
QJsonObject answer(const QJsonValue &body)
{
    return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}};
}

// Ticks the rows whose value is in the given list and leaves the others as they stand, so it adds
// to a selection and never unticks. It walks the model's rows, so they must have arrived before
// the call; on an empty model it does nothing.
void checkValues(MultiComboBoxModel *list, const QVariantList &values)
{
    for (int i = 0; i < list->rowCount(); ++i) {
        if (values.contains(list->index(i).data(MultiComboBoxModel::ValueRole)))
            list->setData(list->index(i), true, MultiComboBoxModel::CheckedRole);
    }
}

// One line of the full drivers report, with a key for each of the 14 columns. The gross goes out
// as payUnit. Order id and type are JSON values rather than numbers so that tests can send text or
// other types in their place.
QJsonObject driverLine(const QString &driver, const QJsonValue &orderId, const QJsonValue &type, double gross)
{
    return QJsonObject{{"driverName", driver},      {"coDriverName", "Bo Park"},     {"truckUnitNumber", "T-101"},
                       {"driverGroups", "North"},   {"orderId", orderId},            {"movementId", 31},
                       {"type", type},              {"locationFromName", "Dallas"},  {"locationToName", "Tulsa"},
                       {"dateFrom", "2026-12-10"},  {"dateTo", "2026-12-11"},        {"payUnit", gross},
                       {"distance", 250.5},         {"arpm", 2.4}};
}

// One line of the per-driver summary, with a key for each of the 7 columns of that table. Distance
// and rate are constants, so only name and gross tell two lines apart.
QJsonObject driverSum(const QString &driver, double gross)
{
    return QJsonObject{{"driverName", driver}, {"coDriverName", ""},  {"truckUnitNumber", "T-101"},
                       {"driverGroups", "North"}, {"payUnit", gross}, {"distance", 500}, {"arpm", 1.2}};
}

// Puts the two lists and the total under the keys the drivers model reads. Both lists are sent
// even when empty, which is a different case from a reply that has no keys at all.
QJsonObject driversBody(const QJsonArray &lines, const QJsonArray &sums, const QJsonValue &total)
{
    QJsonObject body{{"fullReport", lines}, {"shortReport", sums}};
    // Just an undefined value leaves the key out; any other value, null included, is sent as it
    // is.
    if (!total.isUndefined())
        body.insert("totalReport", total);
    return body;
}

// Turns a table row into texts so that a whole row can be compared at once. The conversion is
// QVariant's own: a QDate becomes 2026-12-10, the double 300.0 becomes 300, a bool becomes true or
// false, and an invalid cell an empty text. Tests that care about the type of a cell read rowData
// themselves.
QStringList columnTexts(TableModel *table, int row)
{
    QStringList texts;
    for (const QVariant &value : table->rowData(row))
        texts.append(value.toString());
    return texts;
}

// One order line of the dispatch report. Its figures agree with each other: the margin 380 is 1100
// less 720, and 1100 over 400.5 miles rounds to 2.75. The type is sent by name here, where the
// drivers and trucks lines send a number. 14:00 UTC falls on the same calendar day in Chicago, so
// date checks do not hang on the zone.
QJsonObject dispatchLine(const QString &coordinator, const QJsonValue &orderId, const QJsonValue &type)
{
    return QJsonObject{{"coordinatorName", coordinator}, {"truckUnitNumber", "T-101"},   {"driverName", "Ann Lee"},
                       {"coDriverName", ""},             {"orderId", orderId},          {"orderType", type},
                       {"originAddress", "Dallas, TX"},  {"destinationAddress", "Tulsa, OK"},
                       {"dateFrom", "2026-12-10T14:00:00.000Z"}, {"dateTo", "2026-12-11T15:00:00.000Z"},
                       {"rate", 1000},                   {"total", 1100},               {"grossPay", 720},
                       {"distance", 400.5},              {"arpm", 2.75},                {"margin", 380}};
}

// Maps the three lists to the keys behind the order lines, the per-truck table and the
// per-coordinator table. The total is a constant, so even a reply with three empty lists brings a
// total line.
QJsonObject dispatchBody(const QJsonArray &orders, const QJsonArray &trucks, const QJsonArray &coordinators)
{
    return QJsonObject{{"topReports", orders}, {"bottomFullReports", trucks}, {"bottomShortReports", coordinators},
                       {"totalReport", QJsonObject{{"rate", 1000}, {"total", 1100}, {"grossPay", 720},
                                                   {"distance", 400.5}, {"arpm", 2.75}, {"margin", 380}}}};
}

} // namespace

// The drivers, dispatch and trucks reports against the stand-in: their queries,
// pick lists, what clears them, how a reply fills their tables, their exports, and the
// stand-in's own figures.
class TestReviewReports : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared: initTestCase once before the
    // others, init and cleanup around every test function and, where a _data slot supplies rows,
    // around each row.
    void initTestCase();
    void init();
    void cleanup();

    // These work on scripted replies, except for the defaults, which are read from a fresh model
    // without any calculation.
    void driversDefaults();
    void driversQuery_data();
    void driversQuery();
    void driversShortList_data();
    void driversShortList();
    void driversResets_data();
    void driversResets();
    void driversFill();
    void driversBadReply_data();
    void driversBadReply();
    void driversOrderId_data();
    void driversOrderId();
    void driversExports();

    void dispatchDates();
    void dispatchQuery();
    void dispatchFill();
    void dispatchTypes_data();
    void dispatchTypes();
    void dispatchExports();

    void trucksDefaults();
    void trucksQuery_data();
    void trucksQuery();
    void trucksPickList_data();
    void trucksPickList();
    void trucksResets_data();
    void trucksResets();
    void trucksFill();
    void trucksExports();

    void standInDrivers();
    void standInDriversCompanyDays();
    void standInDispatch();
    void standInTrucks();
    void standInRights_data();
    void standInRights();

private:
    // The query of the newest GET to a path. Without any such call it returns an empty list, the
    // same as for a call without parameters, so a caller expecting an empty query must prove in
    // another way that a call was made. init clears the journal, so calls of earlier rows never
    // show up here.
    Query lastQuery(const QString &path) const
    {
        const QJsonArray calls = m_server->journal(path, "GET");
        return calls.isEmpty() ? Query() : StandInServer::queryOf(calls.last());
    }
    QString pdfText(const QString &path) const;
    QList<StandInServer::Header> admin() const;
    template <typename Report>
    void compute(Report &report, const QString &path, const QJsonObject &body, const std::function<void()> &run);

    // Declared first, so it is built before the server and the session and outlives both when the
    // test object is destroyed.
    TemporaryHome m_home;
    // Shared by all tests, which is why init wipes its scripts and journal. Records posted by one
    // standIn test stay there for the next ones, so those tests create drivers, users and trucks
    // of their own and ask for these by id.
    std::unique_ptr<StandInServer> m_server;
    // Replaced for every row. It is declared after the server it was built from, so it is
    // destroyed before it.
    std::unique_ptr<ClientSession> m_session;
    // Holds the exported PDF files; QTemporaryDir removes the folder with its content when the
    // test object goes.
    QTemporaryDir m_dir;
};

// Prepares what the whole run shares. The checks stop at the first failure, and Qt Test then skips
// the test functions, so none of them runs without a server.
void TestReviewReports::initTestCase()
{
    // Checked here because the export tests build their paths from this folder much later, where a
    // failure would look like a failed print.
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<StandInServer>();
    // The server's own error text goes into the failure message; without it a server that did not
    // start would give no reason.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // Comes after the running check, as it points the client at a server that must already be up.
    prepareClientFor(*m_server);
    TableCellTexts::registerAll();
}

// Gives each data row a clean server state, a signed-in client and fixed settings. A failed check
// here makes Qt Test skip the row.
void TestReviewReports::init()
{
    // Cleared before the sign-in, so that a reply left over from the previous row cannot answer
    // one of the session's requests.
    m_server->clearScripts();
    // compute counts journal entries and lastQuery takes the last one, so neither may see calls of
    // an earlier row.
    m_server->clearJournal();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    QVERIFY(m_session->waitForStream());
    // Set for each row so that no row depends on the settings another left behind. The standIn
    // tests build their instants in this same zone; changing it here alone would move legs across
    // day borders there.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
    // Two groups with ids 3 and 8 in that order. Tests that tick groups wait for exactly two rows
    // and count on 3 coming before 8 in the query. It is scripted after the session is up, since
    // clearScripts above would remove it.
    m_server->script("GET", QStringLiteral("drivers/groups"),
                     {answer(QJsonArray{QJsonObject{{"id", 3}, {"name", "North"}}, QJsonObject{{"id", 8}, {"name", "South"}}})},
                     true);
}

// Ends the session before the next init builds another. Assigning a new session over the old one
// would construct the second while the first still existed.
void TestReviewReports::cleanup()
{
    m_session.reset();
}

// Signs in to the server directly, apart from the client's session, and returns the headers the
// standIn tests need to post records. Each call signs in anew, so tests keep the result in a
// local.
QList<StandInServer::Header> TestReviewReports::admin() const
{
    return StandInServer::sessionHeaders(m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                          m_server->demoPassword(),
                                                          QLatin1String(StandInServer::kFreightTenant)));
}

// The text of all pages with runs of white space folded to single spaces, so that a phrase broken
// over two lines is still found. A file that does not load gives an empty text; since that would
// satisfy every check for absent words, callers first look for the report's title.
QString TestReviewReports::pdfText(const QString &path) const
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    // The newline keeps the last word of a page from joining the first word of the next;
    // simplified then turns it into a space.
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    return text.simplified();
}

// Scripts one reply for the path, triggers the calculation through run and waits until it has
// ended. The wait has two steps: the journal must grow by one call, then progress must be back at
// -1. After an earlier calculation progress is already -1, so waiting for that alone could end
// before the new request was sent. It spins the event loop, so the tables can be read directly
// afterwards.
template <typename Report>
void TestReviewReports::compute(Report &report, const QString &path, const QJsonObject &body,
                                const std::function<void()> &run)
{
    m_server->script("GET", path, {answer(body)});
    // Taken before run, because the request may already be in the journal when run returns. The
    // comparison is exact, so a calculation that asked twice would fail as well.
    const qsizetype before = m_server->journal(path, "GET").size();
    run();
    QTRY_COMPARE(m_server->journal(path, "GET").size(), before + 1);
    QTRY_COMPARE(report.progress(), -1);
}

// ---- drivers ----

void TestReviewReports::driversDefaults()
{
    // A fresh model covers the fifteen days before the server's date and that date itself, in the
    // full view, by delivery date and by order, without a company. The later tests lean on these
    // defaults wherever they set nothing.
    DriversReportsListModel report;
    const QDate today = DateHelper::currentServerDate();
    QCOMPARE(report.dateFrom(), today.addDays(-15));
    QCOMPARE(report.dateTo(), today);
    QVERIFY(report.fullReport());
    QVERIFY(report.calculateByDeliveryDate());
    QVERIFY(report.calculateByOrder());
    QCOMPARE(report.companyId(), QString());
    // The columns as the tables declare them, widths differing between the tables.
    const auto role = [](TableModel *table, int row, int role) { return table->columns()->index(row).data(role); };
    // The counts match the replies: 14 keys in driverLine, 7 in driverSum, and gross, distance and
    // rate in the total.
    QCOMPARE(report.reportModel()->columns()->rowCount(), 14);
    QCOMPARE(report.driversTotalModel()->columns()->rowCount(), 7);
    QCOMPARE(report.totalModel()->columns()->rowCount(), 3);
    // Column 2 is the truck number in both tables, yet the widths differ, so the tables cannot
    // share one set of column definitions.
    QCOMPARE(role(report.reportModel(), 2, ColumnsModel::WidthRole).toInt(), 150);
    QCOMPARE(role(report.driversTotalModel(), 2, ColumnsModel::WidthRole).toInt(), 70);
    // Columns 13 and 6 are the last of their tables, both the rate per mile, again with different
    // widths.
    QCOMPARE(role(report.reportModel(), 13, ColumnsModel::WidthRole).toInt(), 110);
    QCOMPARE(role(report.driversTotalModel(), 6, ColumnsModel::WidthRole).toInt(), 100);
    QCOMPARE(role(report.reportModel(), 13, ColumnsModel::ToolTipRole).toString(), QStringLiteral("Average Rate per Mile"));
    QCOMPARE(role(report.reportModel(), 4, ColumnsModel::NameRole).toString(), QStringLiteral("OrderID"));
    QCOMPARE(role(report.reportModel(), 12, ColumnsModel::PrecisionRole).toInt(), 3);
    // The movement id starts hidden.
    QVERIFY(report.reportModel()->columns()->index(5).data(ColumnsModel::HiddenRole).toBool());
    // The neighbouring order id stays visible, which shows that the flag belongs to one column and
    // not to the table.
    QVERIFY(!report.reportModel()->columns()->index(4).data(ColumnsModel::HiddenRole).toBool());
}

// Each row gives the state of the model and the parameters expected before the driver ids;
// driversQuery appends the ids, which are the same for all rows.
void TestReviewReports::driversQuery_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("byDelivery");
    QTest::addColumn<bool>("byOrder");
    QTest::addColumn<QVariantList>("groups");
    QTest::addColumn<bool>("invalidFrom");
    QTest::addColumn<Query>("expected");
    QTest::newRow("defaults") << "" << true << true << QVariantList{} << false
                              << Query{{"byDelivery", "true"}, {"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"},
                                       {"byOrder", "true"}};
    // The groups are ticked as 8, 3 but expected as 3, 8: the query follows the order of the group
    // list, not that of the request. Each group is a parameter of its own under the same key.
    QTest::newRow("company, by pickup and movement, two groups")
        << "7" << false << false << QVariantList{8, 3} << false
        << Query{{"byDelivery", "false"}, {"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"byOrder", "false"},
                 {"companyId", "7"}, {"driverGroupsIds", "3"}, {"driverGroupsIds", "8"}};
    // Company "0" means no company, so companyId is absent rather than sent as 0. An invalid start
    // date behaves differently: its key stays, with an empty value.
    QTest::newRow("company 0 is none; no start date")
        << "0" << true << true << QVariantList{} << true
        << Query{{"byDelivery", "true"}, {"dateFrom", ""}, {"dateTo", "2026-12-15"}, {"byOrder", "true"}};
}

// Brings the model into the state of the row, calculates against an empty reply and compares the
// whole query. The reply's content does not matter here.
void TestReviewReports::driversQuery()
{
    QFETCH(QString, company);
    QFETCH(bool, byDelivery);
    QFETCH(bool, byOrder);
    QFETCH(QVariantList, groups);
    QFETCH(bool, invalidFrom);
    QFETCH(Query, expected);
    DriversReportsListModel report;
    // The groups arrive by a request of their own, and checkValues can tick just the rows already
    // there, so the test waits for both before going on.
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    checkValues(report.driverGroupsModel(), groups);
    // Fixed days instead of the defaults keep the expected queries constant whatever day the test
    // runs on.
    report.setDateFrom(invalidFrom ? QDate() : QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setCompanyId(company);
    report.setCalculateByDeliveryDate(byDelivery);
    report.setCalculateByOrder(byOrder);
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    report.addItem(QStringLiteral("22"), QStringLiteral("Bo Park"));
    compute(report, QStringLiteral("reports/driver"), driversBody({}, {}, QJsonObject{}), [&] { report.select(); });
    // The drivers close the query, one ids parameter each, in the order they were added.
    QCOMPARE(lastQuery(QStringLiteral("reports/driver")), (expected + Query{{"ids", "21"}, {"ids", "22"}}));
}

// The slot number is an index into the fills array of driversShortList, so rows and array must be
// extended together and in the same order. Each filter holds at most one pair, on type, payMethod
// or taxForm.
void TestReviewReports::driversShortList_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<Query>("filter");
    QTest::newRow("all") << 0 << Query{};
    QTest::newRow("company drivers") << 1 << Query{{"type", "Company"}};
    QTest::newRow("owner operators") << 2 << Query{{"type", "Owner"}};
    QTest::newRow("lease-purchase") << 3 << Query{{"type", "Lease"}};
    QTest::newRow("total miles") << 4 << Query{{"payMethod", "Miles"}};
    QTest::newRow("loaded miles") << 5 << Query{{"payMethod", "LoadedMiles"}};
    QTest::newRow("percent") << 6 << Query{{"payMethod", "Percent"}};
    QTest::newRow("flat salary") << 7 << Query{{"payMethod", "FlatSalary"}};
    QTest::newRow("guaranteed miles") << 8 << Query{{"payMethod", "GuaranteedMiles"}};
    QTest::newRow("1099") << 9 << Query{{"taxForm", "F1099"}};
    QTest::newRow("W-2") << 10 << Query{{"taxForm", "W2"}};
}

// Checks the eleven ways to fill the pick list from the server. They share one reply and differ in
// the filter they send, so the query is what tells them apart.
void TestReviewReports::driversShortList()
{
    QFETCH(int, slot);
    QFETCH(Query, filter);
    m_server->script("GET", QStringLiteral("drivers/short-list"),
                     {answer(QJsonArray{QJsonObject{{"id", 21}, {"name", "Ann Lee"}}, QJsonObject{{"id", 22}, {"name", "Bo Park"}}})});
    // Company, period and switches are set away from their defaults where possible, to show that
    // the pick list request carries the report's own state.
    DriversReportsListModel report;
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setCompanyId(QStringLiteral("7"));
    report.setCalculateByOrder(false);
    // A driver who is not in the scripted reply; if he were still listed at the end, the fill
    // would have added to the list instead of replacing it.
    report.addItem(QStringLiteral("40"), QStringLiteral("Cy Old"));
    using Slot = void (DriversReportsListModel::*)();
    // Pointers to member functions let one test body cover all slots. Entry 0 is the unfiltered
    // fill, 1 to 3 filter by type, 4 to 8 by pay method, 9 and 10 by tax form.
    const Slot fills[] = {&DriversReportsListModel::addAll,
                          &DriversReportsListModel::addAllCompanyDrivers,
                          &DriversReportsListModel::addAllOwnerOperators,
                          &DriversReportsListModel::addAllLeasePurchaseDrivers,
                          &DriversReportsListModel::addTotalMilesPayMethodDrivers,
                          &DriversReportsListModel::addLoadedMilesPayMethodDrivers,
                          &DriversReportsListModel::addPercentPayMethodDrivers,
                          &DriversReportsListModel::addFlatSalaryPayMethodDrivers,
                          &DriversReportsListModel::addGuaranteedMilesPayMethodDrivers,
                          &DriversReportsListModel::add1099TaxFormDrivers,
                          &DriversReportsListModel::addW2TaxFormDrivers};
    (report.*fills[slot])();
    // The list is emptied before the short list comes.
    QCOMPARE(report.rowCount(), 0);
    // No events were processed since the call, so the empty list checked above cannot be the
    // reply's doing; here the event loop runs and the two scripted drivers arrive.
    QTRY_COMPARE(report.rowCount(), 2);
    QCOMPARE(report.itemIds(), (QStringList{"21", "22"}));
    // The slot's filter sits between the company and the closing report parameter. For slot 4 the
    // query ends in companyId=7, payMethod=Miles, report=drivers.
    QCOMPARE(lastQuery(QStringLiteral("drivers/short-list")),
             (Query({{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"byDelivery", "true"}, {"byOrder", "false"},
                     {"companyId", "7"}})
              + filter + Query{{"report", "drivers"}}));
}

// Lists which changes throw away a calculated report. Period, company and a change of one driver
// do; the switches, the view and the groups do not, and neither does emptying the whole list. The
// name in the first column selects the branch in driversResets.
void TestReviewReports::driversResets_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("other dateFrom") << "dateFrom" << true;
    // The drivers report takes an invalid end date as a change, clears and keeps it. Dispatch and
    // trucks ignore such a date, so these rows cannot be shared between the reports.
    QTest::newRow("invalid dateTo") << "invalidDateTo" << true;
    QTest::newRow("same dateTo") << "sameDateTo" << false;
    QTest::newRow("other company") << "company" << true;
    // Setting "0" clears the tables although the company reads as none both before and after the
    // call.
    QTest::newRow("company 0 while none") << "companyZero" << true;
    QTest::newRow("same company") << "sameCompany" << false;
    QTest::newRow("by pickup") << "byDelivery" << false;
    QTest::newRow("by movement") << "byOrder" << false;
    QTest::newRow("summary view") << "fullReport" << false;
    QTest::newRow("a group checked") << "group" << false;
    QTest::newRow("a driver added") << "add" << true;
    QTest::newRow("a listed driver again") << "addTwice" << false;
    QTest::newRow("a driver removed") << "remove" << true;
    QTest::newRow("the list emptied") << "clearEverything" << false;
}

// Calculates a report with one line and one total, applies a single change and checks that tables
// and export either all go or all stay.
void TestReviewReports::driversResets()
{
    QFETCH(QString, change);
    QFETCH(bool, clears);
    DriversReportsListModel report;
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    compute(report, QStringLiteral("reports/driver"),
            driversBody({driverLine("Ann Lee", 5, 1, 300)}, {driverSum("Ann Lee", 300)}, QJsonObject{{"grossPay", 300}}),
            [&] { report.select(); });
    // Confirms the starting point; without it a report that never filled would pass for one that
    // was cleared.
    QVERIFY(report.exportEnabled());
    // Just the sameCompany row needs a company beforehand. Setting it from none is itself a change
    // that clears, so the tables are filled a second time before the same value is set again.
    const QString company = change == "sameCompany" ? QStringLiteral("4") : QString();
    if (!company.isEmpty()) {
        report.setCompanyId(company);
        compute(report, QStringLiteral("reports/driver"),
                driversBody({driverLine("Ann Lee", 5, 1, 300)}, {}, QJsonObject{}), [&] { report.select(); });
    }

    // Exactly one branch runs. A name in the data without a branch here would change nothing and
    // so count as a change that keeps the tables.
    if (change == "dateFrom")
        report.setDateFrom(report.dateFrom().addDays(1));
    else if (change == "invalidDateTo")
        report.setDateTo(QDate());
    else if (change == "sameDateTo")
        report.setDateTo(report.dateTo());
    else if (change == "company")
        report.setCompanyId(QStringLiteral("9"));
    else if (change == "companyZero")
        report.setCompanyId(QStringLiteral("0"));
    else if (change == "sameCompany")
        report.setCompanyId(company);
    else if (change == "byDelivery")
        report.setCalculateByDeliveryDate(false);
    else if (change == "byOrder")
        report.setCalculateByOrder(false);
    else if (change == "fullReport")
        report.setFullReport(false);
    else if (change == "group")
        checkValues(report.driverGroupsModel(), {3});
    else if (change == "add")
        report.addItem(QStringLiteral("22"), QStringLiteral("Bo Park"));
    else if (change == "addTwice")
        report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    else if (change == "remove")
        report.remove(0);
    else if (change == "clearEverything")
        report.clearEverything();

    // Both replies hold one line and a total object, so a report that was kept shows 1 in each
    // table and a cleared one 0.
    QCOMPARE(report.reportModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.totalModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.exportEnabled(), !clears);
    // The invalid date is stored, not replaced by a default or the former value.
    if (change == "invalidDateTo")
        QVERIFY(!report.dateTo().isValid());
    // "0" is turned into the empty company, the form the model uses for none.
    if (change == "companyZero")
        QCOMPARE(report.companyId(), QString());
}

// A golden reply: every cell of the three tables, types by name, lines sorted by
// driver whatever the server's order.
void TestReviewReports::driversFill()
{
    // The three drivers come in the order Zed, Ann, Mo, with types 2, 1 and 3, so that sorting and
    // the naming of types both show in the result.
    DriversReportsListModel report;
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    compute(report, QStringLiteral("reports/driver"),
            driversBody({driverLine("Zed Ray", 7, 2, 410.5), driverLine("Ann Lee", 5, 1, 300),
                         driverLine("Mo Diaz", 9, 3, 10)},
                        {driverSum("Zed Ray", 410.5), driverSum("Ann Lee", 300)},
                        QJsonObject{{"grossPay", 720.5}, {"distance", 751.5}, {"arpm", 0.96}}),
            [&] { report.select(); });
    QVERIFY(report.exportEnabled());
    QVERIFY(report.summaryEnabled());
    TableModel *lines = report.reportModel();
    // After sorting, row 0 is Ann, row 1 Mo and row 2 Zed; the checks below rely on that order.
    QCOMPARE(lines->rowCount(), 3);
    QCOMPARE(columnTexts(lines, 0),
             (QStringList{"Ann Lee", "Bo Park", "T-101", "North", "5", "31", "General", "Dallas", "Tulsa", "2026-12-10",
                          "2026-12-11", "300", "250.5", "2.4"}));
    // The cell holds a real date, so the text 2026-12-10 compared above comes from QVariant's
    // conversion and not from passing the server's text through.
    QCOMPARE(lines->rowData(0).value(9).typeId(), QMetaType::QDate);
    QCOMPARE(lines->rowData(1).value(0).toString(), QStringLiteral("Mo Diaz"));
    // Types 1 and 2 have names; 3 has none and leaves the cell blank instead of showing the
    // number.
    QCOMPARE(lines->rowData(1).value(6).toString(), QString());
    QCOMPARE(lines->rowData(2).value(6).toString(), QStringLiteral("Suborder"));
    // The per-driver table is sorted as well: Zed was sent first, Ann stands in row 0.
    QCOMPARE(report.driversTotalModel()->rowCount(), 2);
    QCOMPARE(columnTexts(report.driversTotalModel(), 0),
             (QStringList{"Ann Lee", "", "T-101", "North", "300", "500", "1.2"}));
    // The figures agree with the lines: 300, 410.5 and 10 make 720.5, three times 250.5 miles make
    // 751.5, and the quotient rounds to 0.96.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{720.5, 751.5, 0.96}));

    // Empty lists still give a total line and an export, yet no summary.
    compute(report, QStringLiteral("reports/driver"), driversBody({}, {}, QJsonObject{{"grossPay", 0}}),
            [&] { report.select(); });
    // The lines of the first calculation are replaced, not added to, and an empty list empties the
    // table.
    QCOMPARE(lines->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowCount(), 1);
    QVERIFY(report.exportEnabled());
    // The summary depends on the per-driver lines, the export does not; the two flags part company
    // here.
    QVERIFY(!report.summaryEnabled());

    // A success without keys fills nothing.
    compute(report, QStringLiteral("reports/driver"), QJsonObject{}, [&] { report.select(); });
    // The total line of the calculation before has to go too, or the export would offer figures of
    // a report that returned none.
    QCOMPARE(report.totalModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
}

// Replies whose values have other types than the columns expect. Each row gives one line and the
// 14 cell texts it must lead to, so every column has a defined result even when its key is absent.
void TestReviewReports::driversBadReply_data()
{
    QTest::addColumn<QJsonObject>("line");
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QStringList>("cells");
    // Numbers sent as text are read: "12" gives 12, "300.5" gives 300.5, and the type "1" still
    // becomes General. Absent numbers, such as the movement id, show 0, while absent texts and
    // dates stay blank.
    QTest::newRow("numbers as text, a missing total")
        << QJsonObject{{"driverName", "Ann Lee"}, {"orderId", "12"}, {"type", "1"}, {"payUnit", "300.5"}} << QJsonValue()
        << QStringList{"Ann Lee", "", "", "", "12", "0", "General", "", "", "", "", "300.5", "0", "0"};
    // Text that is no number gives 0, as with "abc" and "x". A date sent as the number 20261210
    // gives a blank cell rather than a day guessed from its digits.
    QTest::newRow("an order id of letters, dates as numbers")
        << QJsonObject{{"driverName", "Ann Lee"}, {"orderId", "abc"}, {"dateFrom", 20261210}, {"distance", "x"}}
        << QJsonValue(QJsonObject{{"grossPay", "oops"}})
        << QStringList{"Ann Lee", "", "", "", "0", "0", "", "", "", "", "", "0", "0", "0"};
}

// One odd line, one summary line with a number for the driver's name and one odd total still have
// to give a row in each table and leave the export available.
void TestReviewReports::driversBadReply()
{
    QFETCH(QJsonObject, line);
    QFETCH(QJsonValue, total);
    QFETCH(QStringList, cells);
    DriversReportsListModel report;
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    compute(report, QStringLiteral("reports/driver"), driversBody({line}, {QJsonObject{{"driverName", 5}}}, total),
            [&] { report.select(); });
    QCOMPARE(columnTexts(report.reportModel(), 0), cells);
    // The summary line has just a number where a name belongs, and it is kept as a row all the
    // same.
    QCOMPARE(report.driversTotalModel()->rowCount(), 1);
    // Each of the three cells is a double of zero, so the total can be formatted like any other;
    // "oops" for the gross counts as 0.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{0.0, 0.0, 0.0}));
    QVERIFY(report.exportEnabled());
}

// The result is unsigned, with 0 for "no order". That one value covers an order id of 0, an empty
// or unreadable text and a row outside the table.
void TestReviewReports::driversOrderId_data()
{
    QTest::addColumn<QJsonValue>("orderId");
    QTest::addColumn<int>("row");
    QTest::addColumn<uint>("expected");
    QTest::newRow("a number") << QJsonValue(4021) << 0 << 4021u;
    QTest::newRow("a number as text") << QJsonValue("17") << 0 << 17u;
    QTest::newRow("zero") << QJsonValue(0) << 0 << 0u;
    QTest::newRow("empty") << QJsonValue("") << 0 << 0u;
    QTest::newRow("letters") << QJsonValue("abc") << 0 << 0u;
    QTest::newRow("missing") << QJsonValue() << 0 << 0u;
    // The report holds a single line, so row 1 is the first one past the end, and row -1 is what a
    // view without a current row would pass.
    QTest::newRow("row out of range") << QJsonValue(4021) << 1 << 0u;
    QTest::newRow("negative row") << QJsonValue(4021) << -1 << 0u;
}

// Calculates one line with the order id of the data row and asks the model for the order behind
// the given row number.
void TestReviewReports::driversOrderId()
{
    QFETCH(QJsonValue, orderId);
    QFETCH(int, row);
    QFETCH(uint, expected);
    DriversReportsListModel report;
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    QJsonObject line = driverLine("Ann Lee", orderId, 1, 10);
    if (orderId.isUndefined())
        line.remove("orderId");
    compute(report, QStringLiteral("reports/driver"), driversBody({line}, {}, QJsonObject{}), [&] { report.select(); });
    QCOMPARE(report.orderId(row), expected);
}

// Exports the same calculated report in both views, first as a workbook, then as PDF. Switching
// the view does not clear the tables, so a single calculation serves all cases.
void TestReviewReports::driversExports()
{
    DriversReportsListModel report;
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"));
    compute(report, QStringLiteral("reports/driver"),
            driversBody({driverLine("Ann Lee", 5, 1, 300)}, {driverSum("Ann Lee", 300)},
                        QJsonObject{{"grossPay", 300}, {"distance", 250.5}, {"arpm", 1.2}}),
            [&] { report.select(); });
    // The sheets follow the view: the first one holds the lines or the per-driver totals, the
    // second the grand total in both.
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Report", "Total"}));
    report.setFullReport(false);
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Total by Drivers", "Total"}));
    // Sheet 0, row 1, cell 0: the first row after the headings, which starts with the driver's
    // name.
    QCOMPARE(XlsxReader(report.exportToXlsx()).rows(0).value(1).value(0), QStringLiteral("Ann Lee"));

    // fullReport is the view at the time of printing and allSections the last argument of
    // exportToPdf; the lists hold words the document must and must not contain.
    struct Case
    {
        bool fullReport;
        bool allSections;
        QStringList present;
        QStringList absent;
    };
    // Dallas appears in the order lines alone and so marks that section. With one section chosen
    // the lines print without the heading "Report:"; with all sections they carry it. The title
    // "Drivers Report" has no colon and cannot be taken for the heading, and "Total by Drivers:"
    // does not contain "Total:".
    const Case cases[] = {{true, false, {"Dallas", "Total:"}, {"Report:", "Total by Drivers:"}},
                          {false, false, {"Total by Drivers:", "Total:"}, {"Report:", "Dallas"}},
                          {false, true, {"Report:", "Dallas", "Total by Drivers:", "Total:"}, {}}};
    // Every case writes to the same path. Therefore each pass waits for the end of its own print
    // before it reads the file.
    const QString pdf = m_dir.filePath(QStringLiteral("drivers.pdf"));
    for (const Case &c : cases) {
        report.setFullReport(c.fullReport);
        // Printing ends in a callback that writes to these two locals by reference, so the pass
        // must not leave them behind before done is set.
        bool done = false;
        bool printed = false;
        report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool ok) { done = true; printed = ok; }, c.allSections);
        // Rendering may take far longer than the five seconds the plain QTRY macros allow.
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QVERIFY(printed);
        const QString text = pdfText(pdf);
        // Also proves that the file loaded; with an empty text the checks for absent words below
        // would pass for nothing.
        QVERIFY2(text.contains(QStringLiteral("Drivers Report")), qPrintable(text));
        for (const QString &present : c.present)
            QVERIFY2(text.contains(present, Qt::CaseInsensitive), qPrintable(present + QStringLiteral(" in ") + text));
        for (const QString &absent : c.absent)
            QVERIFY2(!text.contains(absent, Qt::CaseInsensitive), qPrintable(absent + QStringLiteral(" in ") + text));
        // The sections come in their order, the grand total last.
        QVERIFY(text.lastIndexOf(QStringLiteral("Total:")) > text.indexOf(QStringLiteral("Ann Lee")));
        // Every column the workbook holds, on A4 pages as wide as the tables need.
        const QString missing = WorkbookCheck::missingFromPdf(text, report.exportToXlsx());
        // Compares the print with a workbook exported in the same view and names the first thing
        // not found.
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" is missing from ") + text));
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // A4 measures 210 by 297 mm, which is 595 by 842 points when rounded. Comparing the
        // shorter and the longer side lets the page stand upright or lie on its side.
        const QSize page = document.pagePointSize(0).toSize();
        QCOMPARE(std::min(page.width(), page.height()), 595);
        QCOMPARE(std::max(page.width(), page.height()), 842);
    }
}

// ---- dispatch ----

// Dates: an invalid dateTo is ignored, an invalid dateFrom stored and sent empty;
// the switches and the pick list's removal keep the tables.
void TestReviewReports::dispatchDates()
{
    // The defaults equal those of the drivers report except for one switch: dispatch does not
    // start by order.
    DispatchReportsTableModel report;
    const QDate today = DateHelper::currentServerDate();
    QCOMPARE(report.dateFrom(), today.addDays(-15));
    QCOMPARE(report.dateTo(), today);
    QVERIFY(report.fullReport());
    QVERIFY(report.calculateByDeliveryDate());
    QVERIFY(!report.calculateByOrder());
    report.addItem(QStringLiteral("3"), QStringLiteral("Avery Stone"));
    report.addItem(QStringLiteral("4"), QStringLiteral("Blake Rivera"));
    // Fills the tables again and tells whether they hold the one line and can be exported. It is
    // called after each change that clears, so that the next change has something to clear.
    const auto calculated = [&] {
        compute(report, QStringLiteral("reports/dispatch"), dispatchBody({dispatchLine("Avery Stone", 5, "General")}, {}, {}),
                [&] { report.select(); });
        return report.exportEnabled() && report.reportModel()->rowCount() == 1;
    };
    QVERIFY(calculated());
    // Connected after the first calculation, so they count just the changes made below.
    QSignalSpy toChanged(&report, &DispatchReportsTableModel::dateToChanged);
    QSignalSpy fromChanged(&report, &DispatchReportsTableModel::dateFromChanged);
    // Writing through setProperty goes by the declared property name, so the property itself is
    // covered and not just a setter. The first call passes an invalid date, the next two the
    // values already held; none may emit.
    report.setProperty("dateTo", QDate());
    report.setProperty("dateTo", today);
    report.setProperty("dateFrom", today.addDays(-15));
    report.setFullReport(false);
    report.setCalculateByOrder(true);
    report.setCalculateByDeliveryDate(false);
    // Takes out Blake, the second coordinator. The query checked further down therefore names id 3
    // alone.
    report.remove(1);
    QCOMPARE(report.dateTo(), today);
    QCOMPARE(toChanged.size(), 0);
    QCOMPARE(fromChanged.size(), 0);
    // None of the seven calls above cleared the tables, the removal included, although taking a
    // driver or a truck out does clear the other two reports.
    QVERIFY(report.exportEnabled());
    QCOMPARE(report.reportModel()->rowCount(), 1);

    // Unlike the end date, an invalid start date is accepted: it is announced once, clears the
    // tables and travels as an empty dateFrom.
    report.setProperty("dateFrom", QDate());
    QCOMPARE(fromChanged.size(), 1);
    QCOMPARE(report.reportModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
    QVERIFY(calculated());
    // Shows the switches set earlier at work: they left the old tables alone but count in the next
    // calculation, with byDelivery now false and byOrder true.
    QCOMPARE(lastQuery(QStringLiteral("reports/dispatch")),
             (Query{{"byDelivery", "false"}, {"dateFrom", ""}, {"dateTo", today.toString(Qt::ISODate)}, {"byOrder", "true"},
                    {"ids", "3"}}));
    // A valid and different end date is a change and does clear, in contrast to the invalid one
    // above.
    report.setProperty("dateTo", today.addDays(-1));
    QCOMPARE(toChanged.size(), 1);
    QCOMPARE(report.totalModel()->rowCount(), 0);
    // A coordinator added clears the tables.
    QVERIFY(calculated());
    // Adding clears where removing did not.
    report.addItem(QStringLiteral("4"), QStringLiteral("Blake Rivera"));
    QCOMPARE(report.reportModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
}

// The coordinators' list is asked without any query and leaves the tables.
void TestReviewReports::dispatchQuery()
{
    m_server->script("GET", QStringLiteral("users/coordinators/short-list"),
                     {answer(QJsonArray{QJsonObject{{"id", 3}, {"name", "Avery Stone"}}, QJsonObject{{"id", 4}, {"name", "Blake Rivera"}}})});
    // The report is calculated for a coordinator who is not in the short list, so that both the
    // new list and the survival of the old tables can be seen.
    DispatchReportsTableModel report;
    report.addItem(QStringLiteral("9"), QStringLiteral("Old Hand"));
    compute(report, QStringLiteral("reports/dispatch"), dispatchBody({dispatchLine("Old Hand", 5, "General")}, {}, {}),
            [&] { report.select(); });
    report.addAll();
    QTRY_COMPARE(report.itemIds(), (QStringList{"3", "4"}));
    // Reads the raw query text of the journal entry. The comparison after it could not tell a call
    // without parameters from no call at all.
    QCOMPARE(m_server->journal(QStringLiteral("users/coordinators/short-list"), "GET").last().toObject().value("query").toString(),
             QString());
    QCOMPARE(lastQuery(QStringLiteral("users/coordinators/short-list")), Query{});
    // Loading the whole list keeps the tables, whereas addItem for a single coordinator clears
    // them.
    QVERIFY(report.exportEnabled());
    compute(report, QStringLiteral("reports/dispatch"), dispatchBody({}, {}, {}), [&] { report.select(); });
    const QDate today = DateHelper::currentServerDate();
    // The next calculation uses the coordinators just loaded, in the order of the reply, and the
    // default period and switches.
    QCOMPARE(lastQuery(QStringLiteral("reports/dispatch")),
             (Query{{"byDelivery", "true"}, {"dateFrom", today.addDays(-15).toString(Qt::ISODate)},
                    {"dateTo", today.toString(Qt::ISODate)}, {"byOrder", "false"}, {"ids", "3"}, {"ids", "4"}}));
}

// A golden reply: the four tables, sorted by coordinator and by truck, the summary
// from the per-truck lines alone.
void TestReviewReports::dispatchFill()
{
    DispatchReportsTableModel report;
    report.addItem(QStringLiteral("3"), QStringLiteral("Avery Stone"));
    // The two trucks come in reverse order and each lacks some figures, to show the sorting and
    // the zeros for absent keys.
    const QJsonObject truckA{{"truckUnitNumber", "T-202"}, {"driverName", "Bo Park"}, {"rate", 500}, {"margin", 10}};
    const QJsonObject truckB{{"truckUnitNumber", "T-101"}, {"driverName", "Ann Lee"}, {"rate", 1000}, {"grossPay", 720}};
    // The order lines and the per-coordinator lines name Casey before Avery, so row 0 is Avery
    // only if the model sorts both lists.
    compute(report, QStringLiteral("reports/dispatch"),
            dispatchBody({dispatchLine("Casey Nguyen", 8, "Suborder"), dispatchLine("Avery Stone", 5, "General")},
                         {truckA, truckB},
                         {QJsonObject{{"coordinatorName", "Casey Nguyen"}, {"agpt", 360}},
                          QJsonObject{{"coordinatorName", "Avery Stone"}, {"agpt", 720}, {"margin", 380}}}),
            [&] { report.select(); });
    QVERIFY(report.exportEnabled());
    QVERIFY(report.summaryEnabled());
    // The first eight columns are texts and the order id; the two dates are left out here and
    // checked by type.
    QCOMPARE(columnTexts(report.reportModel(), 0).mid(0, 8),
             (QStringList{"Avery Stone", "T-101", "Ann Lee", "", "5", "General", "Dallas, TX", "Tulsa, OK"}));
    // Dispatch cells carry a date with a time, while the drivers report holds plain dates in its
    // columns.
    QCOMPARE(report.reportModel()->rowData(0).value(8).typeId(), QMetaType::QDateTime);
    QCOMPARE(report.reportModel()->rowData(0).value(8).toDateTime().date(), QDate(2026, 12, 10));
    // Rate, total, gross, distance, rate per mile and margin, as doubles even where the server
    // sent whole numbers.
    QCOMPARE(report.reportModel()->rowData(0).mid(10),
             (QList<QVariant>{1000.0, 1100.0, 720.0, 400.5, 2.75, 380.0}));
    QCOMPARE(report.reportModel()->rowData(1).value(5).toString(), QStringLiteral("Suborder"));
    // Row numbers refer to the sorted table: row 1 is Casey's order 8, though it came first in the
    // reply. Row 2 lies past the end and gives 0.
    QCOMPARE(report.orderId(1), 8u);
    QCOMPARE(report.orderId(2), 0u);
    // Truck, driver and co-driver, then the six figures. Only the rate and the gross were sent for
    // T-101, and the other four show 0.
    QCOMPARE(columnTexts(report.longTotalModel(), 0), (QStringList{"T-101", "Ann Lee", "", "1000", "0", "720", "0", "0", "0"}));
    QCOMPARE(report.longTotalModel()->rowData(1).value(0).toString(), QStringLiteral("T-202"));
    // Name, five figures that were not sent, then agpt and the margin.
    QCOMPARE(columnTexts(report.shortTotalModel(), 0), (QStringList{"Avery Stone", "0", "0", "0", "0", "0", "720", "380"}));
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{1000.0, 1100.0, 720.0, 400.5, 2.75, 380.0}));
    // orderId reads the order lines whatever the page shows.
    report.setFullReport(false);
    QCOMPARE(report.orderId(0), 5u);

    // Order lines without per-truck lines: no summary; a missing total gives zeros.
    compute(report, QStringLiteral("reports/dispatch"),
            QJsonObject{{"topReports", QJsonArray{dispatchLine("Avery Stone", "abc", 7)}}}, [&] { report.select(); });
    // The summary needs per-truck lines, and this reply has none; the order line alone is enough
    // for the export.
    QVERIFY(!report.summaryEnabled());
    QVERIFY(report.exportEnabled());
    // Text that is no number gives 0, as in the drivers report.
    QCOMPARE(report.orderId(0), 0u);
    QCOMPARE(report.longTotalModel()->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
}

// Dispatch names the type in words and matches it exactly: another case, an unknown word or the
// number 1 leave the cell blank. The same number 1 means General in the drivers and trucks lines.
void TestReviewReports::dispatchTypes_data()
{
    QTest::addColumn<QJsonValue>("orderType");
    QTest::addColumn<QString>("shown");
    QTest::newRow("General") << QJsonValue("General") << "General";
    QTest::newRow("Suborder") << QJsonValue("Suborder") << "Suborder";
    QTest::newRow("None") << QJsonValue("None") << "";
    QTest::newRow("lower case") << QJsonValue("general") << "";
    QTest::newRow("unknown") << QJsonValue("Charter") << "";
    QTest::newRow("a number") << QJsonValue(1) << "";
    QTest::newRow("missing") << QJsonValue() << "";
}

// Sends one order line with the given type and reads the cell in column 5.
void TestReviewReports::dispatchTypes()
{
    QFETCH(QJsonValue, orderType);
    QFETCH(QString, shown);
    DispatchReportsTableModel report;
    report.addItem(QStringLiteral("3"), QStringLiteral("Avery Stone"));
    QJsonObject line = dispatchLine("Avery Stone", 5, orderType);
    if (orderType.isUndefined())
        line.remove("orderType");
    compute(report, QStringLiteral("reports/dispatch"), dispatchBody({line}, {}, {}), [&] { report.select(); });
    QCOMPARE(report.reportModel()->rowData(0).value(5).toString(), shown);
}

// One line in each of the three lists, with a different first cell in each, so that the order of
// sheets and sections can be read from the content.
void TestReviewReports::dispatchExports()
{
    DispatchReportsTableModel report;
    report.addItem(QStringLiteral("3"), QStringLiteral("Avery Stone"));
    compute(report, QStringLiteral("reports/dispatch"),
            dispatchBody({dispatchLine("Avery Stone", 5, "General")},
                         {QJsonObject{{"truckUnitNumber", "T-101"}, {"driverName", "Ann Lee"}}},
                         {QJsonObject{{"coordinatorName", "Avery Stone"}, {"agpt", 720}}}),
            [&] { report.select(); });
    // Describes a workbook by two texts: the sheet names and the first cell below the headings of
    // each sheet, both joined by a bar.
    const auto sheets = [&] {
        const XlsxReader workbook(report.exportToXlsx());
        QStringList firstCells;
        // Sheets and first cells are collected in the same order, so position n in one text
        // belongs to position n in the other.
        for (int sheet = 0; sheet < workbook.sheetNames().size(); ++sheet)
            firstCells.append(workbook.rows(sheet).value(1).value(0));
        return QStringList{workbook.sheetNames().join(u'|'), firstCells.join(u'|')};
    };
    // Three sheets in the full view: the order line of Avery, the per-truck line of T-101 and the
    // grand total beginning with the rate 1000.
    QCOMPARE(sheets(), (QStringList{"Report|Total|Grand Total", "Avery Stone|T-101|1000"}));
    report.setFullReport(false);
    // The summary view begins with the trucks and goes on with the coordinators. Taking the first
    // two cells leaves the grand total out of the comparison.
    QCOMPARE(sheets().value(1).section(u'|', 0, 1), QStringLiteral("T-101|Avery Stone"));

    const QString pdf = m_dir.filePath(QStringLiteral("dispatch.pdf"));
    for (bool full : {true, false}) {
        report.setFullReport(full);
        // Set by the print callback by reference; the wait below keeps it alive until then.
        // Whether the print succeeded shows from loading the file and searching its text.
        bool done = false;
        // The summary's document is the file's.
        report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool) { done = true; }, true);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Dispatch Report")), qPrintable(text));
        const qsizetype report_ = text.indexOf(QStringLiteral("Report:"));
        // "Total:" is also part of "Grand Total:". If the middle section were absent, the first
        // match would lie six characters after the start of "Grand Total:", and the check that
        // total comes before grand would fail.
        const qsizetype total = text.indexOf(QStringLiteral("Total:"));
        const qsizetype grand = text.indexOf(QStringLiteral("Grand Total:"));
        QVERIFY2(report_ >= 0 && report_ < total && total < grand, qPrintable(text));
        // Dallas stands in the order lines and AGpT in the per-coordinator table, so each view
        // must show exactly one of the two.
        QCOMPARE(text.contains(QStringLiteral("Dallas"), Qt::CaseInsensitive), full);
        QCOMPARE(text.contains(QStringLiteral("AGpT")), !full);
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // Dispatch prints are checked for A4 lying on its side, where the other two reports accept
        // either way round.
        QCOMPARE(document.pagePointSize(0).toSize(), QSize(842, 595));
    }
}

// ---- trucks ----

namespace {

// One line of the trucks report. Loaded and colour are left out when undefined. The last two keys
// are decoys with the odd values 1 and 2: if the model took them for the order's rate or
// accessorials, the checks for 1000 and 50 would fail.
QJsonObject truckLine(const QString &unit, const QJsonValue &loaded, const QJsonValue &type, const QJsonValue &colour)
{
    QJsonObject line{{"driverName", "Ann Lee"}, {"truckUnitNumber", unit}, {"isTruckActive", true}, {"orderId", 5},
                     {"movementId", 31},       {"orderType", type},       {"splitDrop", false},    {"origin", "Dallas"},
                     {"destination", "Tulsa"}, {"dateFrom", "2026-12-10"}, {"dateTo", "2026-12-11"},
                     {"orderRate", 1000},      {"grossPay", 700},         {"margin", 300},         {"orderAccessorials", 50},
                     {"orderTotal", 1050},     {"arpm", 2.6},             {"distance", 400},       {"totalPaycheck", 560},
                     // Table B's keys, which the lines do not read.
                     {"rate", 1}, {"accessorials", 2}};
    if (!loaded.isUndefined())
        line.insert("loaded", loaded);
    if (!colour.isUndefined())
        line.insert("truckGroupColor", colour);
    return line;
}

} // namespace

// Column counts, hidden columns and a few widths of the three tables. The first two tables get one
// more cell per row than they have columns, the colour, which trucksFill checks.
void TestReviewReports::trucksDefaults()
{
    TrucksReportsListModel report;
    const QDate today = DateHelper::currentServerDate();
    QCOMPARE(report.dateFrom(), today.addDays(-15));
    QCOMPARE(report.dateTo(), today);
    QVERIFY(report.fullReport());
    QVERIFY(report.calculateByDeliveryDate());
    QVERIFY(report.calculateByTruck());
    QCOMPARE(report.reportModel()->columns()->rowCount(), 24);
    QCOMPARE(report.trucksTotalModel()->columns()->rowCount(), 35);
    QCOMPARE(report.totalModel()->columns()->rowCount(), 33);
    // The columns that start hidden, by title.
    const auto hidden = [](TableModel *table) {
        // Collects the titles in column order, so comparing the list fixes which columns are
        // hidden as well as their sequence.
        QStringList titles;
        ColumnsModel *columns = table->columns();
        for (int row = 0; row < columns->rowCount(); ++row) {
            if (columns->index(row).data(ColumnsModel::HiddenRole).toBool())
                titles.append(columns->index(row).data(ColumnsModel::TitleRole).toString());
        }
        return titles;
    };
    QCOMPARE(hidden(report.reportModel()), (QStringList{"Movement ID", "Driver Paycheck", "Owner Paycheck"}));
    QCOMPARE(hidden(report.trucksTotalModel()),
             (QStringList{"Rate", "Accessorials", "Tolls: All", "Tolls: Driver", "Express Codes: All",
                          "Express Codes: Driver", "Fuel: All", "Fuel: Driver", "MpG", "FpM", "Driver Paycheck",
                          "Owner Paycheck", "Driver Charges", "Owner Charges", "Profit"}));
    // The total table has titles of its own for much the same figures, so the two lists cannot be
    // compared with each other.
    QCOMPARE(hidden(report.totalModel()),
             (QStringList{"Tolls: Total", "Tolls: Driver Total", "Express Codes: Total", "Express Codes: Driver Total",
                          "Fuel: Total", "Fuel: Driver Total", "MpG", "FpM", "Driver Paycheck Total",
                          "Owner Paycheck Total", "Driver Charges Total", "Owner Charges Total", "Profit Total"}));
    const auto width = [](TableModel *table, int row) {
        return table->columns()->index(row).data(ColumnsModel::WidthRole).toInt();
    };
    // Single widths from different places of the tables, given by column number; inserting a
    // column before one of them moves the check to another column.
    QCOMPARE(width(report.trucksTotalModel(), 16), 110);
    QCOMPARE(width(report.totalModel(), 15), 150);
    QCOMPARE(width(report.trucksTotalModel(), 24), 160);
    QCOMPARE(width(report.reportModel(), 21), 150);
}

// The trucks report begins its query with the period and then the switches, whereas the drivers
// report puts byDelivery first. As the comparison is ordered, the expected lists differ for that
// reason too.
void TestReviewReports::trucksQuery_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("byTruck");
    QTest::addColumn<bool>("byDelivery");
    QTest::addColumn<Query>("expected");
    QTest::newRow("defaults") << "" << true << true
                              << Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"byDelivery", "true"},
                                       {"byTruck", "true"}};
    QTest::newRow("company, by coordinator and pickup")
        << "7" << false << false
        << Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"byDelivery", "false"}, {"byTruck", "false"},
                 {"companyId", "7"}};
    // As with the drivers, "0" stands for no company and leads to a query without companyId.
    QTest::newRow("company 0 is none") << "0" << true << true
                                       << Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"},
                                                {"byDelivery", "true"}, {"byTruck", "true"}};
}

// Sets the state of the row, adds one truck and compares the query, with the truck's id at its
// end.
void TestReviewReports::trucksQuery()
{
    QFETCH(QString, company);
    QFETCH(bool, byTruck);
    QFETCH(bool, byDelivery);
    QFETCH(Query, expected);
    TrucksReportsListModel report;
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setCalculateByTruck(byTruck);
    // Must come before the truck is added: a new company empties the list of trucks.
    report.setCompanyId(company);
    report.setCalculateByDeliveryDate(byDelivery);
    // With a company set, a truck of another company or of none is refused, so the truck gets the
    // report's own. "0" means none, hence the empty text in that row.
    report.addItem(QStringLiteral("11"), QStringLiteral("T-101"), company == "0" ? QString() : company);
    compute(report, QStringLiteral("reports/truck"), QJsonObject{{"fullReport", QJsonArray{}}}, [&] { report.select(); });
    QCOMPARE(lastQuery(QStringLiteral("reports/truck")), (expected + Query{{"ids", "11"}}));
}

// The pick list by mode: trucks with the period, delivery switch and company, or
// the coordinators' plain list.
void TestReviewReports::trucksPickList_data()
{
    // forPeriod picks between the two fill calls. In coordinator mode it makes no difference to
    // the request: the row asks for the period and still expects a query without parameters.
    QTest::addColumn<bool>("byTruck");
    QTest::addColumn<bool>("forPeriod");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("expected");
    // Filling with all trucks leaves the period out but keeps the delivery switch and the company.
    QTest::newRow("all trucks") << true << false << "trucks/short-list"
                                << Query{{"byDelivery", "false"}, {"companyId", "7"}};
    QTest::newRow("trucks of the period")
        << true << true << "trucks/short-list"
        << Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"byDelivery", "false"}, {"companyId", "7"}};
    QTest::newRow("coordinators") << false << true << "users/coordinators/short-list" << Query{};
}

// Follows the pick list through a refused truck, a single entry, a fill from the server and a
// change of company.
void TestReviewReports::trucksPickList()
{
    QFETCH(bool, byTruck);
    QFETCH(bool, forPeriod);
    QFETCH(QString, path);
    QFETCH(Query, expected);
    // Both modes get the same two entries, so the rest of the test needs no branches for the
    // expected ids.
    m_server->script("GET", path,
                     {answer(QJsonArray{QJsonObject{{"id", 11}, {"name", "T-101"}}, QJsonObject{{"id", 12}, {"name", "T-102"}}})});
    TrucksReportsListModel report;
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setCalculateByDeliveryDate(false);
    report.setCompanyId(QStringLiteral("7"));
    // By truck for a company, another company's truck is refused.
    report.addItem(QStringLiteral("40"), QStringLiteral("X-1"), QStringLiteral("8"));
    report.addItem(QStringLiteral("41"), QStringLiteral("X-2"));
    // Two refusals: a truck of company 8, and one that names no company although the report has
    // company 7.
    QCOMPARE(report.rowCount(), 0);
    report.setCalculateByTruck(byTruck);
    // In coordinator mode the entry carries company 8 and is accepted all the same, since the
    // company is compared for trucks only.
    report.addItem(QStringLiteral("42"), QStringLiteral("Y-1"), byTruck ? QStringLiteral("7") : QStringLiteral("8"));
    QCOMPARE(report.itemIds(), QStringList{"42"});
    if (forPeriod)
        report.addAllForPeriod();
    else
        report.addAll();
    // Entry 42 is gone: the fill replaces the list, as it does in the other two reports.
    QTRY_COMPARE(report.itemIds(), (QStringList{"11", "12"}));
    QCOMPARE(lastQuery(path), expected);
    // A new company empties the list of trucks, never that of coordinators.
    report.setCompanyId(QStringLiteral("9"));
    // By truck the two entries are dropped as belonging to the former company; by coordinator both
    // stay.
    QCOMPARE(report.rowCount(), byTruck ? 0 : 2);
}

// The counterpart of driversResets_data. The rows differ in one respect: an invalid end date is
// ignored here, so a separate row with a valid other date covers the clearing.
void TestReviewReports::trucksResets_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("other dateFrom") << "dateFrom" << true;
    QTest::newRow("invalid dateTo") << "invalidDateTo" << false;
    QTest::newRow("other dateTo") << "dateTo" << true;
    QTest::newRow("other company") << "company" << true;
    QTest::newRow("by coordinator") << "byTruck" << false;
    QTest::newRow("summary view") << "fullReport" << false;
    QTest::newRow("a truck added") << "add" << true;
    QTest::newRow("a truck removed") << "remove" << true;
    QTest::newRow("the list emptied") << "clearEverything" << false;
}

// Calculates one truck line, applies the change named in the row and checks the lines and the
// export together.
void TestReviewReports::trucksResets()
{
    QFETCH(QString, change);
    QFETCH(bool, clears);
    TrucksReportsListModel report;
    report.addItem(QStringLiteral("11"), QStringLiteral("T-101"));
    compute(report, QStringLiteral("reports/truck"),
            QJsonObject{{"fullReport", QJsonArray{truckLine("T-101", true, 1, "#ff0000")}}}, [&] { report.select(); });
    QVERIFY(report.exportEnabled());
    // Kept from before the change, to show further down that an invalid date leaves the old one in
    // place.
    const QDate dateTo = report.dateTo();
    // The other date is an invalid one, which this report accepts as a start date and treats as a
    // change.
    if (change == "dateFrom")
        report.setDateFrom(QDate());
    else if (change == "invalidDateTo")
        report.setDateTo(QDate());
    else if (change == "dateTo")
        report.setDateTo(dateTo.addDays(-1));
    else if (change == "company")
        report.setCompanyId(QStringLiteral("5"));
    else if (change == "byTruck")
        report.setCalculateByTruck(false);
    else if (change == "fullReport")
        report.setFullReport(false);
    else if (change == "add")
        report.addItem(QStringLiteral("12"), QStringLiteral("T-102"));
    else if (change == "remove")
        report.remove(0);
    else if (change == "clearEverything")
        report.clearEverything();
    QCOMPARE(report.reportModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.exportEnabled(), !clears);
    if (change == "invalidDateTo")
        QCOMPARE(report.dateTo(), dateTo);
}

// A golden reply: texts made on the client, the colour after the last column,
// lines by truck, the totals' own keys.
void TestReviewReports::trucksFill()
{
    // Lines come as T-202, T-101, T-150 with three different kinds of loaded, type and colour, so
    // that every row after sorting shows another case.
    TrucksReportsListModel report;
    report.addItem(QStringLiteral("11"), QStringLiteral("T-101"));
    // orderRate 9 is a decoy: the per-truck table reads rate, and a 9 in its rate cell would mean
    // that it used the key of the lines.
    QJsonObject truck{{"truckUnitNumber", "T-101"}, {"rate", 1000}, {"accessorials", 50}, {"orderRate", 9},
                      {"profit", 120}, {"truckGroupColor", "#00aa00"}};
    compute(report, QStringLiteral("reports/truck"),
            QJsonObject{{"fullReport", QJsonArray{truckLine("T-202", true, 2, "#ff0000"), truckLine("T-101", QJsonValue(), 3, QJsonValue()),
                                                  truckLine("T-150", false, 1, "no colour")}},
                        {"shortReport", QJsonArray{truck}},
                        {"totalReport", QJsonObject{{"numOfTrucks", 2}, {"miles", 800.5}, {"profit", 120}, {"rate", "12x"}}}},
            [&] { report.select(); });
    QVERIFY(report.exportEnabled());
    QVERIFY(report.summaryEnabled());
    TableModel *lines = report.reportModel();
    QCOMPARE(lines->rowCount(), 3);
    // 24 columns and the colour as a 25th cell, which no column shows and rowColor reads.
    QCOMPARE(lines->rowData(0).size(), 25);
    QCOMPARE(lines->rowData(0).value(2).toString(), QStringLiteral("T-101"));
    // Just true reads as Loaded. Null here and false in the next row both give Empty, and type 3
    // has no name.
    QCOMPARE(lines->rowData(0).value(7).toString(), QStringLiteral("Empty"));
    QCOMPARE(lines->rowData(0).value(8).toString(), QString());
    QCOMPARE(lines->rowData(1).value(7).toString(), QStringLiteral("Empty"));
    QCOMPARE(lines->rowData(1).value(8).toString(), QStringLiteral("General"));
    QCOMPARE(lines->rowData(2).value(7).toString(), QStringLiteral("Loaded"));
    QCOMPARE(lines->rowData(2).value(8).toString(), QStringLiteral("Suborder"));
    // The order's own figures 1000, 700, 300, 50 and 1050, not the decoys 1 and 2 that truckLine
    // adds.
    QCOMPARE(lines->rowData(2).mid(14, 5), (QList<QVariant>{1000.0, 700.0, 300.0, 50.0, 1050.0}));
    QCOMPARE(lines->rowData(2).value(12).toString(), QStringLiteral("2026-12-10"));
    QCOMPARE(lines->rowColor(0), QString());
    // The colour is handed on as the server sent it; text that names no colour is not filtered out
    // at this level.
    QCOMPARE(lines->rowColor(1), QStringLiteral("no colour"));
    QCOMPARE(lines->rowColor(2), QStringLiteral("#ff0000"));
    // Row 3 is one past the end and gives an empty text, just as orderId gives 0 for it.
    QCOMPARE(lines->rowColor(3), QString());
    QCOMPARE(report.orderId(2), 5u);
    QCOMPARE(report.orderId(3), 0u);
    TableModel *trucks = report.trucksTotalModel();
    // 35 columns and the colour.
    QCOMPARE(trucks->rowData(0).size(), 36);
    // Rate and accessorials were sent; gross and margin between them were not and are 0.
    QCOMPARE(trucks->rowData(0).mid(2, 4), (QList<QVariant>{1000.0, 0.0, 0.0, 50.0}));
    QCOMPARE(trucks->rowData(0).value(34).toDouble(), 120.0);
    QCOMPARE(trucks->rowColor(0), QStringLiteral("#00aa00"));
    const QList<QVariant> total = report.totalModel()->rowData(0);
    // The total has no colour, so its size equals its column count.
    QCOMPARE(total.size(), 33);
    QCOMPARE(total.value(0).toLongLong(), 2);
    // "12x" begins with digits but is no number as a whole, so the rate becomes 0 and not 12.
    QCOMPARE(total.value(1).toDouble(), 0.0);
    // Cell 6 is the miles and cell 32, the last, the profit; both come from the total object and
    // not from adding up the lines.
    QCOMPARE(total.value(6).toDouble(), 800.5);
    QCOMPARE(total.value(32).toDouble(), 120.0);
}

// The trucks counterpart of driversExports: one calculation, then the workbook for both views and
// the PDF for three combinations.
void TestReviewReports::trucksExports()
{
    TrucksReportsListModel report;
    report.addItem(QStringLiteral("11"), QStringLiteral("T-101"));
    // The summary names unit T-777 and the line T-101, so finding T-777 in a document proves that
    // the per-truck section was printed.
    QJsonObject truck{{"truckUnitNumber", "T-777"}, {"rate", 1000}};
    compute(report, QStringLiteral("reports/truck"),
            QJsonObject{{"fullReport", QJsonArray{truckLine("T-101", true, 1, "#ff0000")}}, {"shortReport", QJsonArray{truck}},
                        {"totalReport", QJsonObject{{"numOfTrucks", 1}}}},
            [&] { report.select(); });
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Report", "Total"}));
    report.setFullReport(false);
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Total by Trucks", "Total"}));
    struct Case
    {
        bool fullReport;
        bool allSections;
        QStringList present;
        QStringList absent;
    };
    // Unlike the drivers report, this one prints the heading "Report:" even when the lines are the
    // sole section besides the total.
    const Case cases[] = {{true, false, {"Report:", "Dallas", "Total:"}, {"Total by Trucks:", "T-777"}},
                          {false, false, {"Total by Trucks:", "T-777", "Total:"}, {"Report:", "Dallas"}},
                          {false, true, {"Report:", "Dallas", "Total by Trucks:", "T-777", "Total:"}, {}}};
    const QString pdf = m_dir.filePath(QStringLiteral("trucks.pdf"));
    for (const Case &c : cases) {
        report.setFullReport(c.fullReport);
        bool done = false;
        // The callback's argument is not used; the title check after the wait fails if there is no
        // readable file.
        report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool) { done = true; }, c.allSections);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Trucks Report")), qPrintable(text));
        for (const QString &present : c.present)
            QVERIFY2(text.contains(present, Qt::CaseInsensitive), qPrintable(present + QStringLiteral(" in ") + text));
        for (const QString &absent : c.absent)
            QVERIFY2(!text.contains(absent, Qt::CaseInsensitive), qPrintable(absent + QStringLiteral(" in ") + text));
        // Every column the workbook holds, on A4 pages as wide as the tables need.
        const QString missing = WorkbookCheck::missingFromPdf(text, report.exportToXlsx());
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" is missing from ") + text));
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        const QSize page = document.pagePointSize(0).toSize();
        // The shorter side is 595 points and the longer 842, in either orientation.
        QCOMPARE(std::min(page.width(), page.height()), 595);
        QCOMPARE(std::max(page.width(), page.height()), 842);
    }
}

// ---- the stand-in's figures ----

// Two drivers of their own, three orders: the first driver's two legs of one
// order, the second driver's leg taking its order's gross, and a leg outside the
// period. Figures checked by hand.
void TestReviewReports::standInDrivers()
{
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    // Posts a record and returns its id. A reply without an id gives 0, which is why the tests
    // compare the results with 0.
    const auto post = [&](const QString &path, const QJsonObject &body) {
        const StandInServer::Reply reply = m_server->callJson("POST", path, body, headers);
        return reply.object().value("id").toInteger();
    };
    const qint64 ann = post(QStringLiteral("drivers"), {{"firstName", "Ann"}, {"lastName", "Review"},
                                                        {"driverFullName", "Ann Review"}, {"type", "Company"},
                                                        {"payMethod", "Percent"}, {"active", true}});
    const qint64 bo = post(QStringLiteral("drivers"), {{"firstName", "Bo"}, {"lastName", "Review"},
                                                       {"driverFullName", "Bo Review"}, {"type", "Owner"},
                                                       {"payMethod", "Miles"}, {"active", true}});
    QVERIFY(ann > 0 && bo > 0);
    const QDate today = DateHelper::currentServerDate();
    // An hour on a day counted back from today, in Chicago time, written as UTC. Giving it in UTC
    // directly would shift the legs by five or six hours.
    const auto at = [&](int daysBack, int hour) {
        return QDateTime(today.addDays(-daysBack), QTime(hour, 0), QTimeZone("America/Chicago"))
            .toUTC()
            .toString(Qt::ISODateWithMs);
    };
    const qint64 first = post(QStringLiteral("orders"), {});
    const qint64 second = post(QStringLiteral("orders"), {});
    const qint64 third = post(QStringLiteral("orders"), {});
    QVERIFY(first > 0 && second > 0 && third > 0);
    // Adds a leg that is picked up at 8 on the given day and delivered at 9 on the next, so pickup
    // and delivery never fall on the same day. The last checks of the test depend on that.
    const auto leg = [&](qint64 order, qint64 driver, int daysBack, double distance, const QJsonValue &gross) {
        QJsonObject body{{"driverId", driver}, {"status", "Loaded"}, {"origin", "Dallas"}, {"destination", "Tulsa"},
                         {"dateFrom", at(daysBack, 8)}, {"dateTo", at(daysBack - 1, 9)}, {"distance", distance}};
        if (!gross.isUndefined())
            body.insert("payUnit", gross);
        QVERIFY(post(QStringLiteral("orders/%1/movements").arg(order), body) > 0);
    };
    // Ann's two legs of one order: gross 200 and 150 make 350, miles 100 and 50 make 150.
    leg(first, ann, 5, 100, 200.0);
    leg(first, ann, 4, 50, 150.0);
    leg(second, bo, 3, 300, QJsonValue());
    // Forty days back lies outside the default period of fifteen; its 500 must not turn up in any
    // total.
    leg(third, ann, 40, 80, 500.0);
    // The gross of the order whose leg has none of its own.
    QCOMPARE(m_server->callJson("PUT", QStringLiteral("orders/%1").arg(second), {{"payUnit", 600.0}}, headers).status, 200);

    DriversReportsListModel report;
    report.addItem(QString::number(ann), QStringLiteral("Ann Review"));
    report.addItem(QString::number(bo), QStringLiteral("Bo Review"));
    // Calculates with the default period and switches, so the figures below are by order and by
    // delivery date.
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // By order: Ann's order sums its two legs.
    QCOMPARE(report.reportModel()->rowCount(), 2);
    // Gross, distance and rate per mile: 350 over 150 miles rounds to 2.33.
    QCOMPARE(report.reportModel()->rowData(0).mid(11), (QList<QVariant>{350.0, 150.0, 2.33}));
    QCOMPARE(report.reportModel()->rowData(0).value(4).toLongLong(), first);
    // Bo's line shows the order's gross of 600 on 300 miles, hence 2.0.
    QCOMPARE(report.reportModel()->rowData(1).mid(11), (QList<QVariant>{600.0, 300.0, 2.0}));
    QCOMPARE(report.driversTotalModel()->rowCount(), 2);
    QCOMPARE(report.driversTotalModel()->rowData(0).value(0).toString(), QStringLiteral("Ann Review"));
    // The total rate is worked out from the sums, 950 over 450 giving 2.11; the mean of 2.33 and
    // 2.0 would be another figure.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{950.0, 450.0, 2.11}));

    // By movement a line per leg.
    report.setCalculateByOrder(false);
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // Ann's two legs and Bo's one.
    QCOMPARE(report.reportModel()->rowCount(), 3);
    // A line now stands for one leg, so it carries that leg's movement id.
    QVERIFY(report.reportModel()->rowData(0).value(5).toUInt() > 0);

    // By pickup the leg that started before the period drops out of a period
    // that starts on its delivery day.
    report.setCalculateByDeliveryDate(false);
    // Changing the start date also clears the old tables and the export flag, so the wait after
    // select cannot end on the former result. Ann's first leg was picked up five days ago and
    // delivered four days ago: by delivery it would still count.
    report.setDateFrom(today.addDays(-4));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 2);
    // 150 from Ann's second leg and 600 from Bo's.
    QCOMPARE(report.totalModel()->rowData(0).value(0).toDouble(), 750.0);

    // The short list by pay method.
    report.addPercentPayMethodDrivers();
    // Ann was in the list before, but the fill empties it at once, so finding her here means that
    // the reply has come. Other drivers may be paid by percent as well, so the test asks whether
    // she is contained and does not compare the list.
    QTRY_VERIFY(report.itemIds().contains(QString::number(ann)));
    QVERIFY(!report.itemIds().contains(QString::number(bo)));
}

// Two coordinators of their own, each with a truck; three orders, one of them on
// the second truck outside the period, one without a truck. The coordinator comes
// from the truck, never the order's stored name. Figures checked by hand.
// The stand-in reads a period's legs by their company days, whatever their UTC
// days, and shares an order's gross over all its legs, the period's or not.
void TestReviewReports::standInDriversCompanyDays()
{
    // Scripts need no clearing here: the report path was not scripted, and init has removed what
    // earlier rows left.
    const QList<StandInServer::Header> headers = admin();
    const auto post = [&](const QString &path, const QJsonObject &body) {
        return m_server->callJson("POST", path, body, headers).object().value("id").toInteger();
    };
    const qint64 driver = post(QStringLiteral("drivers"), {{"firstName", "Cy"}, {"lastName", "Edge"},
                                                           {"type", "Company"}, {"active", true}});
    const qint64 order = post(QStringLiteral("orders"), {});
    QVERIFY(driver > 0 && order > 0);
    QCOMPARE(m_server->callJson("PUT", QStringLiteral("orders/%1").arg(order), {{"payUnit", 600.0}}, headers).status, 200);
    // A fixed day with Chicago five hours behind UTC, so the distance between company day and UTC
    // day is the same on every run.
    const QDate day(2026, 3, 10);
    const QTimeZone chicago("America/Chicago");
    // Pickup and delivery are the same instant, half past the given hour, so a leg lies on one
    // company day whichever end counts.
    const auto leg = [&](QDate date, int hour, double distance) {
        const QString end = QDateTime(date, QTime(hour, 30), chicago).toUTC().toString(Qt::ISODateWithMs);
        return post(QStringLiteral("orders/%1/movements").arg(order),
                    {{"driverId", driver}, {"dateFrom", end}, {"dateTo", end}, {"distance", distance}});
    };
    // 23:30 in Chicago is 04:30 UTC on 11 March. A period read in UTC days would lose this leg.
    const qint64 lateOnTheDay = leg(day, 23, 100);       // the next day in UTC
    const qint64 earlyOnTheDay = leg(day, 0, 100);
    const qint64 theDayAfter = leg(day.addDays(1), 1, 200);
    // 22:30 on 9 March is 03:30 UTC on the 10th, so UTC days would wrongly take it in. With no
    // miles it adds nothing to the shares below.
    const qint64 theDayBefore = leg(day.addDays(-1), 22, 0);
    QVERIFY(lateOnTheDay > 0 && earlyOnTheDay > 0 && theDayAfter > 0 && theDayBefore > 0);

    // Called without the client, for a period of one day and by movement, which gives a line per
    // leg and so a gross per leg.
    const StandInServer::Reply started = m_server->call(
        "GET", QStringLiteral("reports/driver?dateFrom=2026-03-10&dateTo=2026-03-10&byDelivery=true&byOrder=false&ids=%1")
                   .arg(driver), {}, headers);
    // The first reply describes a job; the report itself is the job's result.
    const StandInServer::Reply reply = m_server->jobResult(started.object(), headers);
    QCOMPARE(reply.status, 200);
    // Keyed by movement id, so the checks do not depend on the order of the lines.
    QHash<qint64, double> gross;
    for (const QJsonValue &line : reply.object().value("fullReport").toArray())
        gross.insert(line.toObject().value("movementId").toInteger(), line.toObject().value("payUnit").toDouble());
    // Just the two legs of 10 March in Chicago time, the late and the early one.
    QCOMPARE(gross.keys().size(), 2);
    // A quarter of the order's 600 each: 100 of its 400 miles.
    QCOMPARE(gross.value(lateOnTheDay, -1), 150.0);
    // The legs have 100, 100, 200 and 0 miles, 400 together, so each of these gets 600 times 100
    // over 400. Sharing over the period's legs alone would give 300. The fallback of -1 keeps an
    // absent leg from looking like a gross of 0.
    QCOMPARE(gross.value(earlyOnTheDay, -1), 150.0);
}

void TestReviewReports::standInDispatch()
{
    // As in standInDrivers, the figures must come from the records and not from a script.
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    const auto post = [&](const QString &path, const QJsonObject &body) {
        return m_server->callJson("POST", path, body, headers).object().value("id").toInteger();
    };
    const qint64 dana = post(QStringLiteral("users"), {{"name", "Dana Review"}, {"email", "dana.review@northwind.example"}});
    const qint64 eli = post(QStringLiteral("users"), {{"name", "Eli Review"}, {"email", "eli.review@northwind.example"}});
    QVERIFY(dana > 0 && eli > 0);
    // The truck's dispatcherId ties it to its coordinator, and this is the link the report
    // follows.
    const qint64 truckD = post(QStringLiteral("trucks"), {{"unitNumber", "RV-1"}, {"active", true}, {"dispatcherId", dana}});
    const qint64 truckE = post(QStringLiteral("trucks"), {{"unitNumber", "RV-2"}, {"active", true}, {"dispatcherId", eli}});
    QVERIFY(truckD > 0 && truckE > 0);
    const QDate today = DateHelper::currentServerDate();
    // Creates an order with the wanted figures and returns its id, or 0 when the charge could not
    // be added. It takes up to three calls: the order, a charge for the part of the total above
    // the rate, and a save of gross and miles.
    const auto order = [&](const QJsonValue &truck, int daysBack, double rate, double total, double gross, double miles) {
        const QString day = today.addDays(-daysBack).toString(Qt::ISODate);
        // Jordan Lee is a decoy stored with every order; the lines below must name Dana and Eli
        // instead.
        QJsonObject body{{"coordinatorName", "Jordan Lee"}, {"rate", rate}, {"payUnit", gross}, {"status", "Assigned"},
                         {"loadedMiles", miles}, {"emptyMiles", 0}, {"pickup", "Dallas, TX"}, {"delivery", "Tulsa, OK"},
                         {"shipperDateFrom", day + "T14:00:00.000Z"}, {"consigneeDateFrom", day + "T20:00:00.000Z"}};
        // A null truck leaves the key out, which makes the order one without a truck and so
        // without a coordinator.
        if (!truck.isNull())
            body.insert("truckId", truck);
        const qint64 id = post(QStringLiteral("orders"), body);
        // The rest of the total billed to the customer as an accessorial charge.
        if (total != rate && post(QStringLiteral("orders/%1/charges").arg(id), {{"type", "Other"}, {"rate", total - rate}}) <= 0)
            return qint64(0);
        // Creation works the gross and the miles out itself; a save keeps them as given.
        m_server->callJson("PUT", QStringLiteral("orders/%1").arg(id),
                           {{"payUnit", gross}, {"loadedMiles", miles}, {"emptyMiles", 0}}, headers);
        return id;
    };
    // Rate 1000 and total 1100, so a charge of 100 is added; the second order has equal amounts
    // and gets none.
    const qint64 first = order(truckD, 3, 1000, 1100, 700, 400);
    const qint64 second = order(truckE, 4, 800, 800, 500, 300);
    QVERIFY(first > 0 && second > 0);
    // Both of these must stay out of the report: this one is forty days old, the next has no
    // truck. Their 999 would be easy to spot in a total.
    QVERIFY(order(truckE, 40, 999, 999, 1, 1) > 0);
    QVERIFY(order(QJsonValue(), 2, 999, 999, 1, 1) > 0);

    DispatchReportsTableModel report;
    report.addItem(QString::number(dana), QStringLiteral("Dana Review"));
    report.addItem(QString::number(eli), QStringLiteral("Eli Review"));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 2);
    // Driver and co-driver are blank, as the trucks were created without a driver.
    QCOMPARE(columnTexts(report.reportModel(), 0).mid(0, 6),
             (QStringList{"Dana Review", "RV-1", "", "", QString::number(first), "General"}));
    // 1100 over 400 miles is 2.75, and 1100 less the gross of 700 leaves a margin of 400.
    QCOMPARE(report.reportModel()->rowData(0).mid(10), (QList<QVariant>{1000.0, 1100.0, 700.0, 400.0, 2.75, 400.0}));
    QCOMPARE(report.reportModel()->rowData(1).value(0).toString(), QStringLiteral("Eli Review"));
    QCOMPARE(report.longTotalModel()->rowCount(), 2);
    QCOMPARE(report.longTotalModel()->rowData(1).value(0).toString(), QStringLiteral("RV-2"));
    // Eli's one order: 800 over 300 miles rounds to 2.67, agpt equals his single truck's gross of
    // 500, and the margin is 800 less 500.
    QCOMPARE(report.shortTotalModel()->rowData(1).mid(1), (QList<QVariant>{800.0, 800.0, 500.0, 300.0, 2.67, 500.0, 300.0}));
    // Sums of both orders; 1900 over 700 miles rounds to 2.71, and 1900 less 1200 leaves 700.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{1800.0, 1900.0, 1200.0, 700.0, 2.71, 700.0}));
}

// Two trucks of two coordinators, one in a coloured group; three orders, the first
// in two legs of the first truck, one leg outside the period; the first truck's
// tolls, express code, fuel, charges and maintenance. Figures checked by hand.
void TestReviewReports::standInTrucks()
{
    // The report has to be worked out from the records posted below.
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    // Like the helpers above but with a warning that shows path, status and body, since this test
    // posts so many records that a bare failed check would not tell which one was refused.
    const auto post = [&](const QString &path, const QJsonObject &body) {
        const StandInServer::Reply reply = m_server->callJson("POST", path, body, headers);
        const qint64 id = reply.object().value("id").toInteger();
        if (id <= 0)
            qWarning() << path << reply.status << reply.body;
        return id;
    };
    const QDate today = DateHelper::currentServerDate();
    const auto at = [&](int daysBack, int hour) {
        return QDateTime(today.addDays(-daysBack), QTime(hour, 0), QTimeZone("America/Chicago"))
            .toUTC()
            .toString(Qt::ISODateWithMs);
    };
    // Plain days, for the records that are dated by day; tolls, fuel and maintenance take an
    // instant from at instead.
    const auto day = [&](int daysBack) { return today.addDays(-daysBack).toString(Qt::ISODate); };
    const qint64 green = post(QStringLiteral("truck-groups"), {{"name", "Review green"}, {"color", "#2e7d32"}});
    const qint64 dana = post(QStringLiteral("users"), {{"name", "Dana Trucks"}, {"email", "dana.trucks@northwind.example"}});
    const qint64 eli = post(QStringLiteral("users"), {{"name", "Eli Trucks"}, {"email", "eli.trucks@northwind.example"}});
    // Ann is paid by the mile and pays her tolls; Bo has no pay method.
    const qint64 ann = post(QStringLiteral("drivers"), {{"firstName", "Ann"}, {"lastName", "Trucks"}, {"driverFullName", "Ann Trucks"},
                                                        {"type", "Company"}, {"payMethod", "Miles"}, {"payValue", 0.5},
                                                        {"deductTolls", "Driver"}, {"fuelCardDeducted", "None"}, {"active", true}});
    const qint64 bo = post(QStringLiteral("drivers"), {{"firstName", "Bo"}, {"lastName", "Trucks"}, {"driverFullName", "Bo Trucks"},
                                                       {"type", "Owner"}, {"active", true}});
    QVERIFY(green > 0 && dana > 0 && eli > 0 && ann > 0 && bo > 0);
    // The first truck has the coloured group and is active, the second has no group and is not.
    // The lines must show both differences.
    const qint64 first = post(QStringLiteral("trucks"), {{"unitNumber", "TR-1"}, {"active", true}, {"dispatcherId", dana},
                                                         {"truckGroupId", green}, {"driverId", ann}});
    const qint64 second = post(QStringLiteral("trucks"), {{"unitNumber", "TR-2"}, {"active", false}, {"dispatcherId", eli},
                                                          {"driverId", bo}});
    QVERIFY(first > 0 && second > 0);
    // Creates the order on its truck, saves the rate and adds a charge for the rest of the total.
    // Gross and miles come later with the legs.
    const auto order = [&](qint64 truck, double rate, double total) {
        const qint64 id = post(QStringLiteral("orders"), {{"truckId", truck}, {"status", "Assigned"}});
        m_server->callJson("PUT", QStringLiteral("orders/%1").arg(id), {{"rate", rate}}, headers);
        // The rest of the total billed to the customer as an accessorial charge.
        if (total != rate && post(QStringLiteral("orders/%1/charges").arg(id), {{"type", "Other"}, {"rate", total - rate}}) <= 0)
            return qint64(0);
        return id;
    };
    const qint64 one = order(first, 1000, 1100);
    const qint64 two = order(second, 500, 500);
    const qint64 old = order(first, 999, 999);
    // As in standInDrivers, a leg is delivered the day after its pickup, which the last step of
    // the test needs.
    const auto leg = [&](qint64 orderId, qint64 driver, int daysBack, const QString &status, double distance, double gross) {
        QVERIFY(post(QStringLiteral("orders/%1/movements").arg(orderId),
                     {{"driverId", driver}, {"status", status}, {"origin", "Dallas"}, {"destination", "Tulsa"},
                      {"dateFrom", at(daysBack, 8)}, {"dateTo", at(daysBack - 1, 9)}, {"distance", distance},
                      {"payUnit", gross}}) > 0);
    };
    // The first order has 400 miles: a loaded leg of 100 and an empty one of 300. So the legs'
    // shares are a quarter and three quarters.
    leg(one, ann, 5, QStringLiteral("Loaded"), 100, 200);
    leg(one, ann, 4, QStringLiteral("Empty"), 300, 600);
    leg(two, bo, 3, QStringLiteral("Loaded"), 200, 300);
    leg(old, ann, 40, QStringLiteral("Loaded"), 80, 500);
    // The first truck's costs: a toll its driver pays and one without a driver, an
    // express code, fuel its driver does not pay, a deduction charged to the truck,
    // its maintenance and a reimbursement of its driver; a toll outside the period.
    QVERIFY(post(QStringLiteral("tolls"), {{"truckId", first}, {"driverId", ann}, {"amount", 20}, {"transactionDate", at(3, 10)}}) > 0);
    QVERIFY(post(QStringLiteral("tolls"), {{"truckId", first}, {"amount", 5}, {"transactionDate", at(2, 10)}}) > 0);
    // Thirty days back is outside the period; with it the tolls would be 95 and not 25.
    QVERIFY(post(QStringLiteral("tolls"), {{"truckId", first}, {"amount", 70}, {"transactionDate", at(30, 10)}}) > 0);
    QVERIFY(post(QStringLiteral("express-codes"), {{"truckId", first}, {"driverId", ann}, {"total", 50}, {"issuedDate", day(3)}}) > 0);
    QVERIFY(post(QStringLiteral("fuel-card-transactions"), {{"truckId", first}, {"driverId", ann}, {"amount", 300},
                                                            {"quantity", 100}, {"transactionDate", at(4, 12)}}) > 0);
    // A deduction charged to the truck comes out as -125 in its charges and lowers its cost.
    QVERIFY(post(QStringLiteral("trucks/%1/charges").arg(first), {{"type", "Deduction"}, {"rate", 125}, {"date", day(6)}}) > 0);
    QVERIFY(post(QStringLiteral("maintenances"), {{"truckId", first}, {"amount", 400}, {"dateFrom", at(7, 9)}}) > 0);
    QVERIFY(post(QStringLiteral("driver-charges"), {{"driverId", ann}, {"type", "Reimbursement"}, {"rate", 40}, {"date", day(2)}}) > 0);

    TrucksReportsListModel report;
    report.addItem(QString::number(first), QStringLiteral("TR-1"));
    report.addItem(QString::number(second), QStringLiteral("TR-2"));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    TableModel *lines = report.reportModel();
    // Two legs of the first order and one of the second; the leg of the old order is outside the
    // period.
    QCOMPARE(lines->rowCount(), 3);
    // The first order's figures (its 100 of accessorials among them) shared by its
    // legs' miles; Ann's pay by the mile.
    QCOMPARE(columnTexts(lines, 0).mid(0, 6), (QStringList{"Ann Trucks", "", "TR-1", "", "true", QString::number(one)}));
    QVERIFY(lines->rowData(0).value(6).toUInt() > 0);
    QCOMPARE(columnTexts(lines, 0).mid(7, 2), (QStringList{"Loaded", "General"}));
    // A quarter of the order's figures: 250 of 1000, margin 75 of 300, accessorials 25 of 100,
    // total 275 of 1100. The gross of 200 is the leg's own. Then 275 over 100 miles, the miles,
    // and Ann's 100 miles at 0.5 as driver, owner and total paycheck.
    QCOMPARE(lines->rowData(0).mid(14, 10), (QList<QVariant>{250.0, 200.0, 75.0, 25.0, 275.0, 2.75, 100.0, 50.0, 0.0, 50.0}));
    QCOMPARE(lines->rowData(1).value(7).toString(), QStringLiteral("Empty"));
    // The empty leg with 300 of the 400 miles takes three quarters: 750 of the rate and 225 of the
    // margin.
    QCOMPARE(lines->rowData(1).mid(14, 3), (QList<QVariant>{750.0, 600.0, 225.0}));
    QCOMPARE(lines->rowColor(0), QStringLiteral("#2e7d32"));
    QCOMPARE(columnTexts(lines, 2).mid(2, 3), (QStringList{"TR-2", "", "false"}));
    QCOMPARE(lines->rowColor(2), QString());

    TableModel *trucks = report.trucksTotalModel();
    QCOMPARE(trucks->rowCount(), 2);
    // Rate, gross, margin, accessorials, total; miles all, loaded, empty; ARpM;
    // tolls, express codes and fuel (all, driver, net); gallons, MpG, FpM.
    QCOMPARE(trucks->rowData(0).mid(2, 21),
             (QList<QVariant>{1000.0, 800.0, 300.0, 100.0, 1100.0, 400.0, 100.0, 300.0, 2.75, 25.0, 20.0, 5.0, 50.0, 50.0,
                              0.0, 300.0, 0.0, 300.0, 100.0, 4.0, 0.75}));
    // Paychecks; driver, owner and all charges; the truck's charges, maintenance,
    // cost, cost per mile, profit.
    QCOMPARE(trucks->rowData(0).mid(24, 11),
             (QList<QVariant>{200.0, 0.0, 200.0, 40.0, 0.0, 40.0, -125.0, 400.0, 820.0, 2.05, 280.0}));
    QCOMPARE(trucks->rowColor(0), QStringLiteral("#2e7d32"));
    QCOMPARE(trucks->rowData(1).value(0).toString(), QStringLiteral("TR-2"));
    // The second truck has no costs, and Bo, without a pay method, has no pay to take off, so its
    // whole total of 500 is profit.
    QCOMPARE(trucks->rowData(1).value(34).toDouble(), 500.0);

    const QList<QVariant> total = report.totalModel()->rowData(0);
    QCOMPARE(total.value(0).toLongLong(), 2);
    // Both trucks together: total 1100 and 500, miles 400 and 200, and 1600 over 600 rounds to
    // 2.67.
    QCOMPARE(total.mid(1, 9), (QList<QVariant>{1500.0, 1100.0, 500.0, 100.0, 1600.0, 600.0, 300.0, 300.0, 2.67}));
    // 820 over 600 miles rounds to 1.37; the profit of 780 is 280 and 500.
    QCOMPARE(total.mid(30, 3), (QList<QVariant>{820.0, 1.37, 780.0}));

    // By coordinator: Dana's truck alone.
    report.setCalculateByTruck(false);
    // The list still holds truck ids, and the next calculation would send them as coordinators.
    report.clearEverything();
    report.addItem(QString::number(dana), QStringLiteral("Dana Trucks"));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // Eli's truck is out because he was not asked for, though its leg lies in the period.
    QCOMPARE(report.trucksTotalModel()->rowCount(), 1);
    QCOMPARE(report.trucksTotalModel()->rowData(0).value(0).toString(), QStringLiteral("TR-1"));
    QCOMPARE(report.totalModel()->rowData(0).value(0).toLongLong(), 1);
    // Another company's report holds none of these trucks, which name no company.
    report.setCompanyId(QStringLiteral("987654"));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // A report without trucks is still a result: it has a total line, with a count of 0, and can
    // be exported. Dana stays in the list, since a change of company does not touch coordinators.
    QCOMPARE(report.trucksTotalModel()->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowData(0).value(0).toLongLong(), 0);
    // Back to no company, so that the last calculation finds the trucks again.
    report.setCompanyId(QString());

    // By pickup the first order's first leg, picked up before a period that
    // starts on its delivery day, drops out.
    report.setCalculateByDeliveryDate(false);
    // The first leg was picked up five days ago and is out, the second was picked up four days ago
    // and stays.
    report.setDateFrom(today.addDays(-4));
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 1);
    // The remaining leg keeps its share of 300 over 400 miles, 750 of the rate of 1000. The leg
    // outside the period still counts when the order is shared out.
    QCOMPARE(report.reportModel()->rowData(0).value(14).toDouble(), 750.0);
}

// Each report runs for a holder of its right alone, its pick lists too.
void TestReviewReports::standInRights_data()
{
    // Each row names the single right the user holds, a request and the status it must end in.
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // Shared by the report requests and the trucks' list. The ids need not exist, as just the
    // status is compared.
    const QString period = QStringLiteral("dateFrom=2026-12-01&dateTo=2026-12-15");
    QTest::newRow("drivers: report") << "driversbasic_report" << "reports/driver?" + period + "&ids=1" << 200;
    QTest::newRow("drivers: drivers") << "driversbasic_report" << "drivers/short-list?report=drivers" << 200;
    QTest::newRow("drivers: groups") << "driversbasic_report" << "drivers/groups" << 200;
    // The list's report parameter decides which right is asked for: the same user gets the list
    // for drivers and is refused the one for charges.
    QTest::newRow("drivers: not the charges' list") << "driversbasic_report" << "drivers/short-list?report=charges" << 403;
    QTest::newRow("dispatch: report") << "dispatch_report" << "reports/dispatch?" + period + "&ids=1" << 200;
    QTest::newRow("dispatch: coordinators") << "dispatch_report" << "users/coordinators/short-list" << 200;
    QTest::newRow("trucks: report") << "trucksbasic_report" << "reports/truck?" + period + "&ids=1" << 200;
    QTest::newRow("trucks: trucks") << "trucksbasic_report" << "trucks/short-list?byDelivery=true&" + period << 200;
    // The coordinators' list is open to two rights, dispatch and trucks, because the trucks report
    // can be run by coordinator as well.
    QTest::newRow("trucks: coordinators") << "trucksbasic_report" << "users/coordinators/short-list" << 200;
    QTest::newRow("trucks: not the fuel tax's list") << "trucksbasic_report" << "trucks/short-list?report=ifta" << 403;
    // Holding some report right is not enough; it has to be the one of the report asked for.
    QTest::newRow("another report's right") << "charges_report" << "reports/driver?" + period + "&ids=1" << 403;
    QTest::newRow("trucks: not the dispatch report") << "trucksbasic_report" << "reports/dispatch?" + period + "&ids=1" << 403;
}

// Signs in a user with just the right of the row and sends the request without the client.
void TestReviewReports::standInRights()
{
    QFETCH(QString, right);
    QFETCH(QString, path);
    QFETCH(int, status);
    m_server->clearScripts();
    // The account name is built from the right, so rows with the same right use the same name and
    // different rights never share a user.
    const QList<StandInServer::Header> headers =
        m_server->sessionHolding(QStringLiteral("review-%1@northwind.example").arg(right), {right});
    StandInServer::Reply reply = m_server->call("GET", path, {}, headers);
    // A report that was accepted answers 202 with a job, and the status to compare is that of the
    // job's result. A refusal comes straight away and is compared as it is.
    if (reply.status == 202)
        reply = m_server->jobResult(reply.object(), headers);
    QCOMPARE(reply.status, status);
}

// Written out instead of using Qt Test's own main macro because one call has to come before the
// application object.
int main(int argc, char **argv)
{
    // Qt requires this before the application object is created; the web engine cannot be set up
    // for Qt Quick afterwards.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    // Built after the application, so its members and the models of the tests find a running Qt
    // application, and destroyed before it.
    TestReviewReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reviewreports.moc"
