#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/chargesreportslistmodel.h"
#include "gui/models/reports/mileagereportslistmodel.h"
#include "gui/models/reports/tollsreportslistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "server/imports/xlsxreader.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <QTimeZone>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Query = QList<QPair<QString, QString>>;

// Wraps a body in the form the tests pass to StandInServer::script: an object with the HTTP status
// and the body. Taking any QJsonValue lets the same helper answer with an object or with a bare
// array, as the pick lists need.
QJsonObject answer(const QJsonValue &body)
{
    return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}};
}

// The counterpart of answer() for refusals: the text goes under "message", and tollsBadReplies
// expects to find it again in the model's error signal.
QJsonObject failure(int status, const QString &message)
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("body"), QJsonObject{{QStringLiteral("message"), message}}}};
}

// Reads what the table shows, through DisplayRole. Use it where the shown text is under test, such
// as a subtype's name; value() reads the stored value instead.
QString cell(TableModel *table, int row, int column)
{
    return table->index(row, column).data(Qt::DisplayRole).toString();
}

// Reads the stored value behind a cell, so numbers and dates compare without formatting.
// QList::value gives an invalid QVariant for a column past the end, which then reads as an empty
// text or 0 rather than ending the run.
QVariant value(TableModel *table, int row, int column)
{
    return table->rowData(row).value(column);
}

// Checks the items whose value is among values.
void checkValues(MultiComboBoxModel *list, const QVariantList &values)
{
    // Leaves the other items as they are, so calls add up: checking TX and later OK leaves both
    // states checked, which standInMileage relies on. The order of values has no effect, since the
    // loop follows the list. Writing through setData lets the report see the change as it would
    // from the interface.
    for (int i = 0; i < list->rowCount(); ++i) {
        if (values.contains(list->index(i).data(MultiComboBoxModel::ValueRole)))
            list->setData(list->index(i), true, MultiComboBoxModel::CheckedRole);
    }
}

void uncheckValue(MultiComboBoxModel *list, const QVariant &value)
{
    // The way back from checkValues for a single value. A value that is not in the list changes
    // nothing.
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->index(i).data(MultiComboBoxModel::ValueRole) == value)
            list->setData(list->index(i), false, MultiComboBoxModel::CheckedRole);
    }
}

QStringList names(MultiComboBoxModel *list)
{
    // Keeps the list's own order, so comparing the result also tests the order of the items.
    QStringList texts;
    for (int i = 0; i < list->rowCount(); ++i)
        texts.append(list->index(i).data(MultiComboBoxModel::NameRole).toString());
    return texts;
}

QVariantList checkedOf(MultiComboBoxModel *list)
{
    return list->checkedValues();
}

// Takes a column's id and has the columns model find the row for it, so the answer does not rest
// on where the column stands in that model.
bool columnHidden(TableModel *table, int id)
{
    ColumnsModel *columns = table->columns();
    return columns->index(columns->indexById(id)).data(ColumnsModel::HiddenRole).toBool();
}

// The total is a QJsonValue rather than a number so that tollsBadReplies can send a text in its
// place.
QJsonObject tollsBody(const QJsonArray &full, const QJsonArray &byTruck, const QJsonValue &total)
{
    return QJsonObject{{"fullReport", full}, {"shortReport", byTruck}, {"total", total}};
}

// One line of the full tolls report. The model's columns follow the order of these keys; the tests
// read 0 for the date, 1 for the transponder, 2 for the truck, 4 for the groups, 5 for the
// coordinator, 7 for the plaza, 8 for the agency and 9 for the amount.
QJsonObject tollRow(const QString &date, const QString &transponder, const QString &unit, double amount)
{
    return QJsonObject{{"date", date},         {"transponder", transponder}, {"truckUnitNumber", unit},
                       {"driverName", "Ann Lee"}, {"driverGroups", "North"}, {"coordinatorName", "Avery Stone"},
                       {"location", "I-90"},    {"plaza", "Plaza 12"},      {"agency", "NYSTA"},
                       {"amount", amount}};
}

// One line of the full charges report. Subtype and rate are free-form so that chargesFill can send
// wrong kinds. The tests read column 2 for chargeId, 3 for the code, 4 for recurringChargeId, 6
// for the date, 8 for the subtype, 10 for the account and 11 for the rate. The account's key is
// expenceAccount here, while standInCharges posts expenseAccount when it creates a record.
QJsonObject chargeRow(const QJsonValue &subtype, const QJsonValue &rate)
{
    return QJsonObject{{"driverName", "Ann Lee"},       {"driverGroups", "North"},  {"chargeId", 41},
                       {"chargesCode", "ESCROW"},       {"recurringChargeId", 7},   {"settlementId", 12},
                       {"date", "2026-12-10"},          {"type", "Deduction"},      {"subtype", subtype},
                       {"invoicingCompanyName", "Northwind Freight LLC"},           {"expenceAccount", "Escrow Holdings"},
                       {"rate", rate},                  {"description", "Escrow deposit"}};
}

// The totals object uses the plural keys deductions, reimbursements and earnings, while the rows
// by driver use deduction, reimbursement and earnings.
QJsonObject chargesBody(const QJsonArray &full, const QJsonArray &byDriver, const QJsonObject &totals)
{
    return QJsonObject{{"fullReport", full}, {"shortReport", byDriver}, {"totals", totals}};
}

QJsonObject mileageBody(const QJsonValue &data)
{
    return QJsonObject{{"data", data},          {"milesDrivenTotal", 900.5}, {"emptyMilesTotal", 120},
                       {"loadedMilesTotal", 780.5}, {"gallonsTotal", 150.25}, {"mpgAverage", 5.99},
                       {"totalTaxAmount", 30.05}};
}

// An unreadable or missing file gives an empty array, so the check on the workbook's sheets is
// what fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The state code the mileage report lists at a row of its states.
int stateRow(MultiComboBoxModel *states, const QString &code)
{
    // Gives the row that holds the code, or -1 when no row does. An index made from -1 is invalid
    // and its data empty, so the caller's comparison fails without reading past the list.
    for (int i = 0; i < states->rowCount(); ++i) {
        if (states->index(i).data(MultiComboBoxModel::ValueRole).toString() == code)
            return i;
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row with init() before and
// cleanup() after each row. The standIn tests share the records kept by the one server, so a new
// test should use unit numbers, names and transponders of its own.
class TestPeriodReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tollsQuery_data();
    void tollsQuery();
    void tollsShortListPath_data();
    void tollsShortListPath();
    void tollsResets_data();
    void tollsResets();
    void tollsFill();
    void tollsBadReplies_data();
    void tollsBadReplies();
    void tollsExports();

    void mileageQuery_data();
    void mileageQuery();
    void mileageResets_data();
    void mileageResets();
    void mileageTaxColumns();
    void mileageFillAndExports();

    void chargesQuery_data();
    void chargesQuery();
    void chargesShortList_data();
    void chargesShortList();
    void chargesResets_data();
    void chargesResets();
    void fillSubtype_data();
    void fillSubtype();
    void chargesHiddenColumns();
    void chargesFill_data();
    void chargesFill();
    void chargesExports();

    void standInTolls();
    void standInMileage();
    void standInCharges();
    void standInTollsWithoutList_data();
    void standInTollsWithoutList();
    void standInPickListsForPeriod_data();
    void standInPickListsForPeriod();
    void standInDriversPickList_data();
    void standInDriversPickList();
    void standInPickListRights_data();
    void standInPickListRights();
    void standInBadInput_data();
    void standInBadInput();

private:
    Query lastQuery(const QString &path) const
    {
        // Narrows the journal to GET calls on the path and takes the newest, so a test may compute
        // several times and still see its last request. With no call the result is an empty query,
        // which fails a comparison instead of reading from an empty array.
        const QJsonArray calls = m_server->journal(path, "GET");
        return calls.isEmpty() ? Query() : StandInServer::queryOf(calls.last());
    }
    // The query items under key, in order.
    QStringList lastValues(const QString &path, const QString &key) const
    {
        QStringList values;
        for (const auto &item : lastQuery(path)) {
            if (item.first == key)
                values.append(item.second);
        }
        return values;
    }
    QString pdfText(const QString &path) const;
    QList<StandInServer::Header> admin() const;
    // The stand-in's answer to a GET, a report job's result once it ran.
    StandInServer::Reply standInGet(const QString &path, const QList<StandInServer::Header> &headers) const
    {
        // The server may answer 202 when the work runs as a job. The body of that reply identifies
        // the job, and jobResult then supplies the final reply. A reply with another status, a
        // refusal included, is returned as it came.
        StandInServer::Reply reply = m_server->call("GET", path, {}, headers);
        if (reply.status == 202)
            reply = m_server->jobResult(reply.object(), headers);
        return reply;
    }
    // Runs a computation and waits for its reply to be read.
    template <typename Report>
    void compute(Report &report, const QString &path, const QJsonObject &body, const std::function<void()> &run);

    // Members are built in this order and destroyed in reverse: the temporary home exists before
    // the server starts, and the session goes before the server it is signed in to.
    TemporaryHome m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    QTemporaryDir m_dir;
};

void TestPeriodReports::initTestCase()
{
    // The exports are written to this folder, so nothing starts without it.
    QVERIFY(m_dir.isValid());
    // Started once for all tests. The client is prepared for it only after it is known to run,
    // since prepareClientFor takes the running server.
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    TableCellTexts::registerAll();
}

void TestPeriodReports::init()
{
    // Old scripts would answer in place of the server's own figures, and old journal entries would
    // upset counts such as the single reports/toll request tollsBadReplies waits for.
    m_server->clearScripts();
    m_server->clearJournal();
    // Signing in and waiting for the stream come before the test body, so requests made during
    // sign-in are over with before a test scripts or counts its own.
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    QVERIFY(m_session->waitForStream());
    // The expected dates and times are written for this zone. In December Chicago is six hours
    // behind UTC, so 11:40 UTC has to read 05:40.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
    // The groups of the scripted tests: 3 and 8.
    m_server->script("GET", QStringLiteral("drivers/groups"),
                     {answer(QJsonArray{QJsonObject{{"id", 3}, {"name", "North"}}, QJsonObject{{"id", 8}, {"name", "South"}}})},
                     true);
}

void TestPeriodReports::cleanup()
{
    // Ends the session here rather than in the next init(): assigning a new object there would
    // build the second session while the first was still alive.
    m_session.reset();
}

// Signs in as the administrator of the freight tenant and returns the headers for direct calls to
// the server. This is apart from m_session, through which the models talk, so a test can create
// records without going through the client.
QList<StandInServer::Header> TestPeriodReports::admin() const
{
    return StandInServer::sessionHeaders(m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                          m_server->demoPassword(),
                                                          QLatin1String(StandInServer::kFreightTenant)));
}

// Gives the text of all pages as one line. simplified() turns line breaks and runs of spaces into
// single spaces, so a heading is found even where the layout broke it. A file that does not load
// gives an empty text, so callers look for the title first, before checking that something is
// absent.
QString TestPeriodReports::pdfText(const QString &path) const
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    // The line break keeps the last word of one page from joining the first word of the next.
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    return text.simplified();
}

// Scripts one successful reply for the path, starts the computation through run and returns once
// it is over. The caller passes run because the models start differently: select() for mileage,
// calculate() for the others. The checks in here end this helper when they fail, and the calling
// test goes on to its own comparisons.
template <typename Report>
void TestPeriodReports::compute(Report &report, const QString &path, const QJsonObject &body,
                                const std::function<void()> &run)
{
    m_server->script("GET", path, {answer(body)});
    // Counted before the run because the journal keeps growing within a test; chargesFill computes
    // twice and expects one further request each time.
    const qsizetype before = m_server->journal(path, "GET").size();
    run();
    // The request has to reach the server first. Only then does a progress of -1 mean that this
    // computation has finished, and not that none was under way yet.
    QTRY_COMPARE(m_server->journal(path, "GET").size(), before + 1);
    QTRY_COMPARE(report.progress(), -1);
}

// ---- tolls ----

void TestPeriodReports::tollsQuery_data()
{
    // Each row gives the text typed for the transponders and the filter type's number, then the
    // items expected in the query.
    QTest::addColumn<QString>("transponders");
    QTest::addColumn<int>("filterType");
    QTest::addColumn<QStringList>("sentTransponders");
    QTest::addColumn<QString>("sentFilter");
    // Splitting an empty text at commas still yields one empty part, so a single empty transponder
    // item is sent rather than none.
    QTest::newRow("empty field: one empty item") << "" << 0 << QStringList{""} << "Trucks";
    // The parts are not trimmed: the second one keeps its leading space and is sent as " TX-2".
    QTest::newRow("comma and space kept") << "EZ-1, TX-2" << 1 << QStringList{"EZ-1", " TX-2"} << "Drivers";
    QTest::newRow("empty part between") << "EZ-1,,TX-2" << 2 << QStringList{"EZ-1", "", "TX-2"} << "Coordinators";
    // Three commas separate four parts, all of them empty, and each is sent.
    QTest::newRow("only commas") << ",,," << 0 << QStringList{"", "", "", ""} << "Trucks";
    // The filter types run from 0 to 2. A number outside them has no name, so the item is sent
    // with an empty text instead of being left out.
    QTest::newRow("unknown filter sends empty text") << "EZ-1" << 5 << QStringList{"EZ-1"} << "";
    QTest::newRow("2,000 characters") << QString(2000, u'7') << 0 << QStringList{QString(2000, u'7')} << "Trucks";
}

void TestPeriodReports::tollsQuery()
{
    QFETCH(QString, transponders);
    QFETCH(int, filterType);
    QFETCH(QStringList, sentTransponders);
    QFETCH(QString, sentFilter);
    TollsReportsListModel report;
    // The groups are loaded from the server after the model is built. Checking them sooner would
    // find no items and silently leave the filter empty.
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    // Checked as 8 then 3, yet expected as 3 then 8: the query follows the order of the list.
    checkValues(report.driverGroupsModel(), {8, 3});
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setTransponders(transponders);
    report.setFilterType(filterType);
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    report.addItem(QStringLiteral("9"), QStringLiteral("T109"));
    compute(report, QStringLiteral("reports/toll"), tollsBody({}, {}, 0), [&] { report.calculate(); });

    // The whole query is compared as a list of pairs, so order, repeated keys and unexpected extra
    // items all count. The fixed part comes first, then the transponders, the groups and the ids
    // in the order they were added.
    Query expected{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"filterType", sentFilter}};
    for (const QString &part : sentTransponders)
        expected.append(qMakePair(QStringLiteral("transponder"), part));
    expected += Query{{"driverGroupsIds", "3"}, {"driverGroupsIds", "8"}, {"ids", "5"}, {"ids", "9"}};
    QCOMPARE(lastQuery(QStringLiteral("reports/toll")), expected);
}

void TestPeriodReports::tollsShortListPath_data()
{
    // The filter type decides which list the items are picked from: 0 asks for trucks, 1 for
    // drivers and 2 for coordinators, each at its own path.
    QTest::addColumn<int>("filterType");
    QTest::addColumn<bool>("forPeriod");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("query");
    const Query period{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"report", "tolls"}};
    // The test sets both dates in every row, so this row also shows that a plain "all" leaves the
    // dates out of the query.
    QTest::newRow("trucks, all") << 0 << false << "trucks/short-list" << Query{{"report", "tolls"}};
    QTest::newRow("drivers, period") << 1 << true << "drivers/short-list" << period;
    QTest::newRow("coordinators, period") << 2 << true << "users/coordinators/short-list" << period;
}

void TestPeriodReports::tollsShortListPath()
{
    QFETCH(int, filterType);
    QFETCH(bool, forPeriod);
    QFETCH(QString, path);
    QFETCH(Query, query);
    // The ids come as 4 then 2 so that a model sorting them would be noticed: the items have to
    // stay in the server's order.
    m_server->script("GET", path, {answer(QJsonArray{QJsonObject{{"id", 4}, {"name", "Four"}}, QJsonObject{{"id", 2}, {"name", "Two"}}})});
    TollsReportsListModel report;
    // Watches the model while the items arrive and fails the test if its signals, row counts or
    // indexes contradict each other.
    QAbstractItemModelTester tester(&report);
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setFilterType(filterType);
    if (forPeriod)
        report.addAllForPeriod();
    else
        report.addAll();
    QTRY_COMPARE(report.itemIds(), (QStringList{"4", "2"}));
    QCOMPARE(lastQuery(path), query);
    QCOMPARE(report.index(0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("Four"));
}

// What clears a computed report, and what leaves it.
void TestPeriodReports::tollsResets_data()
{
    // The change column names a branch in tollsResets, and clears says whether that change has to
    // throw away the figures already computed. Changes to the period, the transponders or the
    // items do so; the filter type, a driver group and the full or short view do not.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("other dateFrom") << "dateFrom" << true;
    QTest::newRow("same dateFrom") << "sameDateFrom" << false;
    QTest::newRow("other dateTo") << "dateTo" << true;
    QTest::newRow("other transponders") << "transponders" << true;
    QTest::newRow("same transponders") << "sameTransponders" << false;
    QTest::newRow("a truck added") << "add" << true;
    // An item without a name is not taken into the list, so the list and the report stay as they
    // were.
    QTest::newRow("a truck refused") << "addNameless" << false;
    QTest::newRow("a truck removed") << "remove" << true;
    QTest::newRow("nothing removed") << "removeNothing" << false;
    QTest::newRow("fullReport") << "fullReport" << false;
    QTest::newRow("filterType") << "filterType" << false;
    QTest::newRow("a driver group") << "group" << false;
}

void TestPeriodReports::tollsResets()
{
    QFETCH(QString, change);
    QFETCH(bool, clears);
    TollsReportsListModel report;
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    report.setTransponders(QStringLiteral("EZ-1"));
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    compute(report, QStringLiteral("reports/toll"),
            tollsBody({tollRow("2026-12-03T08:15:00Z", "EZ-1", "T105", 18.75)}, {}, 18.75), [&] { report.calculate(); });
    // Without this starting point, the later check that export has been switched off would prove
    // nothing.
    QVERIFY(report.exportEnabled());
    // The spies start after the computation, so they count only the signals of the one change
    // below.
    QSignalSpy flag(&report, &TollsReportsListModel::exportEnabledChanged);
    QSignalSpy filter(&report, &TollsReportsListModel::filterChanged);

    // Exactly one branch runs per row. The text "EZ-1," differs from "EZ-1" by its comma and so
    // counts as a change, and remove(4) points past the single listed truck, so it removes
    // nothing.
    if (change == "dateFrom")
        report.setDateFrom(report.dateFrom().addDays(-1));
    else if (change == "sameDateFrom")
        report.setDateFrom(report.dateFrom());
    else if (change == "dateTo")
        report.setDateTo(report.dateTo().addDays(-1));
    else if (change == "transponders")
        report.setTransponders(QStringLiteral("EZ-1,"));
    else if (change == "sameTransponders")
        report.setTransponders(QStringLiteral("EZ-1"));
    else if (change == "add")
        report.addItem(QStringLiteral("6"), QStringLiteral("T106"));
    else if (change == "addNameless")
        report.addItem(QStringLiteral("6"), QString());
    else if (change == "remove")
        report.remove(0);
    else if (change == "removeNothing")
        report.remove(4);
    else if (change == "fullReport")
        report.setFullReport(false);
    else if (change == "filterType")
        report.setFilterType(TollsReportsListModel::Drivers);
    else if (change == "group")
        checkValues(report.driverGroupsModel(), {3});

    // The detail rows, the totals row and the export flag go together: after a clearing change all
    // are gone, otherwise all remain.
    QCOMPARE(report.reportModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.totalModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.exportEnabled(), !clears);
    // One change gives one signal, even though it empties several tables.
    QCOMPARE(flag.size(), clears ? 1 : 0);
    QCOMPARE(filter.size(), change == "filterType" ? 1 : 0);
    // Writing the filter type it holds emits nothing and the pick list stays.
    report.setFilterType(report.filterType());
    // The count is the same as before the repeated write, so setting an equal filter type has to
    // return without a signal.
    QCOMPARE(filter.size(), change == "filterType" ? 1 : 0);
}

void TestPeriodReports::tollsFill()
{
    TollsReportsListModel report;
    // The default period ends on the server's current day and starts 15 days earlier, 16 days with
    // both ends counted. The day comes from DateHelper, not from the machine's own date.
    QCOMPARE(report.dateTo(), DateHelper::currentServerDate());
    QCOMPARE(report.dateFrom(), DateHelper::currentServerDate().addDays(-15));
    QCOMPARE(report.filterType(), int(TollsReportsListModel::Trucks));
    QCOMPARE(report.filtersModel()->rowCount(), 3);
    // Row, stored value and filter type are the same number here, so the row can be compared
    // directly with the value.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(report.filtersModel()->index(i).data(ComboBoxListModel::ValueRole).toInt(), i);
        QCOMPARE(report.filtersModel()->index(i).data(ComboBoxListModel::TextRole).toString(),
                 TollsReportsListModel::filterTypeName(i));
    }
    QCOMPARE(TollsReportsListModel::filterTypeName(2), QStringLiteral("Coordinators"));
    QAbstractItemModelTester full(report.reportModel());
    QAbstractItemModelTester byTruck(report.tollsTotalModel());

    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    // The rows are sent in the wrong order on purpose: the older toll before the newer one, T109
    // before T105. The sums agree, 6.4 + 18.75 = 25.15 for T105 and 2.5 more from T109 for 27.65.
    compute(report, QStringLiteral("reports/toll"),
            tollsBody({tollRow("2026-12-01T08:15:00Z", "EZ-1", "T105", 6.4),
                       tollRow("2026-12-03T11:40:00Z", "TX-2", "T105", 18.75)},
                      {QJsonObject{{"truckUnitNumber", "T109"}, {"amount", 2.5}},
                       QJsonObject{{"truckUnitNumber", "T105"}, {"transponder", "EZ-1, TX-2"}, {"amount", 25.15}}},
                      27.65),
            [&] { report.calculate(); });
    // Newest toll first; trucks in ascending order.
    QCOMPARE(report.reportModel()->rowCount(), 2);
    // Read as the company's wall clock (Chicago).
    QCOMPARE(value(report.reportModel(), 0, 0).toDateTime().time(), QTime(5, 40));
    // The toll of 3 December, sent second, is now in row 0.
    QCOMPARE(value(report.reportModel(), 0, 1).toString(), QStringLiteral("TX-2"));
    QCOMPARE(value(report.reportModel(), 0, 8).toString(), QStringLiteral("NYSTA"));
    QCOMPARE(value(report.reportModel(), 0, 9).toDouble(), 18.75);
    QCOMPARE(value(report.tollsTotalModel(), 0, 0).toString(), QStringLiteral("T105"));
    // T109's row in the reply holds only its number and amount. The missing keys read as empty
    // texts.
    QCOMPARE(value(report.tollsTotalModel(), 1, 2).toString(), QString());
    QCOMPARE(value(report.totalModel(), 0, 0).toDouble(), 27.65);
    QVERIFY(report.exportEnabled());
    QVERIFY(report.summaryEnabled());

    // The short report changes only what is shown.
    report.setFullReport(false);
    // Switching to the short report keeps the detail rows in the model, so switching back needs no
    // new request.
    QCOMPARE(report.reportModel()->rowCount(), 2);
    QVERIFY(report.exportEnabled());
}

// Replies the report reads without failing: empty values, a clear error for a failure.
void TestPeriodReports::tollsBadReplies_data()
{
    // The rows pair a reply with the state it has to leave. In all of them export is possible
    // exactly when there is a totals row, and the summary exactly when there is a detail row.
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("totalRows");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<bool>("exportable");
    QTest::addColumn<QString>("error");
    // Empty lists with a total are still a result: the totals row appears and can be exported, but
    // there is nothing to summarize.
    QTest::newRow("empty lists, total 0") << answer(tollsBody({}, {}, 0)) << 0 << 1 << 0.0 << false << true << "";
    QTest::newRow("total as a string") << answer(tollsBody({}, {}, "lots")) << 0 << 1 << 0.0 << false << true << "";
    // Values of another kind where a list is expected count as empty lists, and the total beside
    // them is still read.
    QTest::newRow("lists that are no lists")
        << answer(QJsonObject{{"fullReport", "x"}, {"shortReport", 5}, {"total", 3}}) << 0 << 1 << 3.0 << false << true << "";
    // The row is kept although none of its three values has the right kind; each one reads as
    // empty or 0.
    QTest::newRow("a row of wrong kinds")
        << answer(tollsBody({QJsonObject{{"date", 12}, {"amount", "abc"}, {"plaza", QJsonArray{1}}}}, {}, 1))
        << 1 << 1 << 1.0 << true << true << "";
    // Without any of the expected keys there is no totals row, which sets this reply apart from
    // one whose total is 0.
    QTest::newRow("no object") << answer(QJsonObject{}) << 0 << 0 << 0.0 << false << false << "";
    QTest::newRow("failure") << failure(500, "Toll data unavailable") << 0 << 0 << 0.0 << false << false
                             << "Toll data unavailable";
}

void TestPeriodReports::tollsBadReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, rows);
    QFETCH(int, totalRows);
    QFETCH(double, total);
    QFETCH(bool, summary);
    QFETCH(bool, exportable);
    QFETCH(QString, error);
    TollsReportsListModel report;
    // Connected to the signal of the base class, through which a failed request is reported.
    QSignalSpy errors(&report, &ReportsModel::error);
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    // Scripted directly and not through compute(), which wraps its body in a reply of status 200
    // and so could not send the failure.
    m_server->script("GET", QStringLiteral("reports/toll"), {reply});
    report.calculate();
    // A size of exactly 1 works because init() empties the journal before each row.
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/toll")).size(), 1);
    QTRY_COMPARE(report.progress(), -1);
    QCOMPARE(report.reportModel()->rowCount(), rows);
    QCOMPARE(report.totalModel()->rowCount(), totalRows);
    // The total is read only where a totals row exists.
    if (totalRows)
        QCOMPARE(value(report.totalModel(), 0, 0).toDouble(), total);
    if (rows) {
        // The number 12 is no date, the list in "plaza" is no text and "abc" is no amount. They
        // have to give an invalid date, an empty text and 0.
        QVERIFY(!value(report.reportModel(), 0, 0).toDateTime().isValid());
        QCOMPARE(value(report.reportModel(), 0, 7).toString(), QString());
        QCOMPARE(value(report.reportModel(), 0, 9).toDouble(), 0.0);
    }
    QCOMPARE(report.summaryEnabled(), summary);
    QCOMPARE(report.exportEnabled(), exportable);
    QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QVERIFY(errors.at(0).at(0).toString().contains(error));
}

void TestPeriodReports::tollsExports()
{
    TollsReportsListModel report;
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    compute(report, QStringLiteral("reports/toll"),
            tollsBody({tollRow("2026-12-03T11:40:00Z", "EZ-40017", "T105", 18.75)},
                      {QJsonObject{{"truckUnitNumber", "T105"}, {"transponder", "EZ-40017"}, {"amount", 18.75}}}, 18.75),
            [&] { report.calculate(); });
    // ReportsModel and TollsReportsListModel each declare a signal of this name. The cast selects
    // the base class's one, and ownFlag watches the other, so both are checked to stay silent
    // during exports.
    QSignalSpy baseFlag(static_cast<ReportsModel *>(&report), &ReportsModel::exportEnabledChanged);
    QSignalSpy ownFlag(&report, &TollsReportsListModel::exportEnabledChanged);
    QSignalSpy errors(&report, &ReportsModel::error);

    // The workbook is written at once, in upper case too.
    const QString book = m_dir.filePath(QStringLiteral("tolls.XLSX"));
    // The file is read back on the next line without any wait, so the workbook has to be complete
    // when exportToFile returns. The ending is compared without regard to case.
    report.exportToFile(QUrl::fromLocalFile(book));
    QCOMPARE(XlsxReader(readAll(book)).sheetNames(), (QStringList{"Report", "Total"}));
    report.setFullReport(false);
    // Written to the same path again; the new sheet names show that the earlier workbook was
    // replaced.
    report.exportToFile(QUrl::fromLocalFile(book));
    const XlsxReader byTruck(readAll(book));
    QCOMPARE(byTruck.sheetNames(), (QStringList{"Total by Trucks", "Total"}));
    // First sheet, second row, first cell: the first truck's number.
    QCOMPARE(byTruck.rows(0).value(1).value(0), QStringLiteral("T105"));
    QCOMPARE(errors.size(), 0);

    // A folder that does not exist: a clear error and no file.
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/tolls.xlsx"));
    report.exportToFile(QUrl::fromLocalFile(missing));
    QCOMPARE(errors.size(), 1);
    // The wording is fixed, since this is the text the user reads.
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Could not write the file to selected directory!"));
    QVERIFY(!QFile::exists(missing));
    // Another ending does nothing.
    report.exportToFile(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("tolls.csv"))));
    QCOMPARE(errors.size(), 1);
    // Writing files, whether it succeeds, fails or does nothing, must not touch whether export is
    // possible.
    QCOMPARE(baseFlag.size(), 0);
    QCOMPARE(ownFlag.size(), 0);
    QVERIFY(report.exportEnabled());

    // The short report's PDF, portrait; the summary's print holds every section.
    const QString pdf = m_dir.filePath(QStringLiteral("tolls.pdf"));
    // The callback writes to these variables later, from the event loop, so they have to outlive
    // the wait. Printing gets up to 30 seconds.
    bool done = false;
    bool printed = false;
    // The last argument chooses the content: false prints the sections now shown, true prints all
    // of them whatever view is set.
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool ok) { printed = ok; done = true; }, false);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    QVERIFY(printed);
    QString text = pdfText(pdf);
    // Comes first because pdfText gives an empty text for an unreadable file, in which the check
    // for an absent heading would succeed.
    QVERIFY2(text.contains(QStringLiteral("Tolls Report")), qPrintable(text));
    // The colon matters: the title "Tolls Report" is there, while the heading "Report:" of the
    // detail section is not.
    QVERIFY(!text.contains(QStringLiteral("Report:")));
    // "Total:" is not part of "Total by Trucks:", so the two searches find different headings.
    QVERIFY(text.indexOf(QStringLiteral("Total by Trucks:")) < text.indexOf(QStringLiteral("Total:")));
    {
        QPdfDocument document;
        // Read in a block of its own so that the document is closed before the next export writes
        // to the same file.
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // A4 in points, upright.
        QCOMPARE(document.pagePointSize(0).toSize(), QSize(595, 842));
    }
    // Reset, or the wait below would be met by the first export and the old file would be read.
    done = false;
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool ok) { printed = ok; done = true; }, true);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    text = pdfText(pdf);
    // indexOf gives -1 for a missing text, which would satisfy the comparison below, so the
    // heading's presence is checked by itself.
    QVERIFY(text.indexOf(QStringLiteral("Report:")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("Report:")) < text.indexOf(QStringLiteral("Total by Trucks:")));
    // The transponder sought is that of the one toll sent; its row belongs to the detail section
    // too.
    QVERIFY(text.contains(QStringLiteral("EZ-40017")));
}

// ---- mileage ----

void TestPeriodReports::mileageQuery_data()
{
    // The tax rate is sent only when exactly one state is checked, and the rows try none, one and
    // two states. byPickupDate is the opposite of the model's delivery setting.
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("byDelivery");
    QTest::addColumn<Query>("expected");
    const Query dates{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}};
    QTest::newRow("no state, no rate")
        << QStringList{} << 12.5 << true << dates + Query{{"byPickupDate", "false"}};
    // A rate of 0 is a rate: it is sent as "0" and not treated as missing.
    QTest::newRow("one state, rate of 0")
        << QStringList{"TX"} << 0.0 << true << dates + Query{{"byPickupDate", "false"}, {"taxRate", "0"}, {"states", "TX"}};
    // The rate is written with six significant digits, so 12.345678 is rounded to 12.3457.
    QTest::newRow("six significant digits")
        << QStringList{"TX"} << 12.345678 << false
        << dates + Query{{"byPickupDate", "true"}, {"taxRate", "12.3457"}, {"states", "TX"}};
    // Checked as TX and OK but expected as OK and TX, the order of the list. With two states the
    // rate of 0.5 is left out.
    QTest::newRow("two states: no rate, list order")
        << QStringList{"TX", "OK"} << 0.5 << true
        << dates + Query{{"byPickupDate", "false"}, {"states", "OK"}, {"states", "TX"}};
}

void TestPeriodReports::mileageQuery()
{
    QFETCH(QStringList, states);
    QFETCH(double, rate);
    QFETCH(bool, byDelivery);
    QFETCH(Query, expected);
    MileageReportsListModel report;
    // Unlike the driver groups, the states need no wait: the model holds them as soon as it is
    // built.
    QVERIFY(report.statesModel()->rowCount() > 50);
    QCOMPARE(report.statesModel()->index(stateRow(report.statesModel(), "TX")).data(MultiComboBoxModel::NameRole).toString(),
             QStringLiteral("TX - Texas"));
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setTaxRate(rate);
    report.setCalculateByDeliveryDate(byDelivery);
    checkValues(report.statesModel(), QVariantList(states.cbegin(), states.cend()));
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    compute(report, QStringLiteral("reports/mileage"), mileageBody(QJsonArray{}), [&] { report.select(); });
    // The ids come last, after the states.
    QCOMPARE(lastQuery(QStringLiteral("reports/mileage")), (expected + Query{{"ids", "5"}}));
}

void TestPeriodReports::mileageResets_data()
{
    // As in tollsResets_data, each row names a change and says whether the computed figures have
    // to go. Unlike a driver group in the tolls report, a state counts as a filter that clears.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("other dateFrom") << "dateFrom" << true;
    QTest::newRow("same dateFrom") << "sameDateFrom" << false;
    QTest::newRow("tax rate") << "taxRate" << true;
    QTest::newRow("same tax rate") << "sameTaxRate" << false;
    // NaN equals no number, itself included, so writing it over 0.2 has to be noticed as a change.
    QTest::newRow("NaN tax rate") << "nanTaxRate" << true;
    QTest::newRow("pickup day") << "byPickup" << true;
    QTest::newRow("a state unchecked") << "state" << true;
    QTest::newRow("a truck added") << "add" << true;
    QTest::newRow("a truck removed") << "remove" << true;
    QTest::newRow("tax columns shown") << "showTax" << false;
    // clearEverything() empties the list of trucks but leaves the computed figures, while removing
    // a single truck clears them.
    QTest::newRow("list emptied") << "clearEverything" << false;
}

void TestPeriodReports::mileageResets()
{
    QFETCH(QString, change);
    QFETCH(bool, clears);
    MileageReportsListModel report;
    // Something has to be checked at the start for the row that unchecks a state.
    checkValues(report.statesModel(), {"TX"});
    report.setTaxRate(0.2);
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    compute(report, QStringLiteral("reports/mileage"),
            mileageBody(QJsonArray{QJsonObject{{"truckUnitNumber", "T105"}, {"state", "TX"}, {"totalMiles", 900.5}}}),
            [&] { report.select(); });
    QVERIFY(report.exportEnabled());
    QSignalSpy dates(&report, &MileageReportsListModel::dateFilterChanged);

    // The pickup branch writes false and is expected to clear and signal, so the model starts out
    // counting by delivery date.
    if (change == "dateFrom")
        report.setDateFrom(report.dateFrom().addDays(1));
    else if (change == "sameDateFrom")
        report.setDateFrom(report.dateFrom());
    else if (change == "taxRate")
        report.setTaxRate(0.25);
    else if (change == "sameTaxRate")
        report.setTaxRate(0.2);
    else if (change == "nanTaxRate")
        report.setTaxRate(std::nan(""));
    else if (change == "byPickup")
        report.setCalculateByDeliveryDate(false);
    else if (change == "state")
        uncheckValue(report.statesModel(), "TX");
    else if (change == "add")
        report.addItem(QStringLiteral("6"), QStringLiteral("T106"));
    else if (change == "remove")
        report.remove(0);
    else if (change == "showTax")
        report.hideTaxRateColumn(false);
    else if (change == "clearEverything")
        report.clearEverything();

    QCOMPARE(report.mileageModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.totalModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.exportEnabled(), !clears);
    // This signal tells that the days counted have changed. Both a new date and the switch between
    // pickup and delivery send it; the rate, the states and the trucks do not.
    QCOMPARE(dates.size(), change == "dateFrom" || change == "byPickup" ? 1 : 0);
}

// The tax columns start hidden whatever the saved layout says, and show on request
// with the figures already read.
void TestPeriodReports::mileageTaxColumns()
{
    {
        // This first model only leaves a saved layout with the tax column shown. It goes at the
        // end of the block, so the second one starts from what was saved.
        MileageReportsListModel report;
        report.hideTaxRateColumn(false);
        QVERIFY(!columnHidden(report.mileageModel(), 7));
        QCoreApplication::processEvents(); // the layout is saved on the next turn
    }
    MileageReportsListModel report;
    // Column 7 is the tax of a row and column 5 of the totals is their sum. Both have to be hidden
    // again in spite of the saved layout.
    QVERIFY(columnHidden(report.mileageModel(), 7));
    QVERIFY(columnHidden(report.totalModel(), 5));
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    compute(report, QStringLiteral("reports/mileage"),
            mileageBody(QJsonArray{QJsonObject{{"truckUnitNumber", "T105"}, {"state", "TX"}, {"taxAmount", 4.25}}}),
            [&] { report.select(); });
    // Remembered to show that showing the columns sends no request: the tax was read with the
    // reply while its column was hidden.
    const qsizetype requests = m_server->journal(QStringLiteral("reports/mileage")).size();
    report.hideTaxRateColumn(false);
    QVERIFY(!columnHidden(report.mileageModel(), 7));
    QVERIFY(!columnHidden(report.totalModel(), 5));
    QCOMPARE(value(report.mileageModel(), 0, 7).toDouble(), 4.25);
    QCOMPARE(m_server->journal(QStringLiteral("reports/mileage")).size(), requests);
}

void TestPeriodReports::mileageFillAndExports()
{
    MileageReportsListModel report;
    QAbstractItemModelTester tester(report.mileageModel());
    report.addItem(QStringLiteral("5"), QStringLiteral("T105"));
    // T109 is sent first and has to end up second. Its gallons are a text and read as 0, while
    // keys it lacks altogether do no harm.
    compute(report, QStringLiteral("reports/mileage"),
            mileageBody(QJsonArray{
                QJsonObject{{"truckUnitNumber", "T109"}, {"state", "OK"}, {"totalMiles", 300}, {"gallons", "abc"}},
                QJsonObject{{"truckUnitNumber", "T105"}, {"state", "TX"}, {"totalMiles", 600.5}, {"emptyMiles", 120},
                            {"loadedMiles", 480.5}, {"gallons", 100.25}, {"mpg", 5.99}, {"taxAmount", 20.05}}}),
            [&] { report.select(); });
    QCOMPARE(report.mileageModel()->rowCount(), 2);
    QCOMPARE(value(report.mileageModel(), 0, 0).toString(), QStringLiteral("T105"));
    QCOMPARE(value(report.mileageModel(), 0, 5).toDouble(), 100.25);
    QCOMPARE(value(report.mileageModel(), 1, 5).toDouble(), 0.0);
    // Fixes the order of the totals: all miles, empty miles, loaded miles, gallons, miles per
    // gallon, tax.
    QCOMPARE(report.totalModel()->rowData(0),
             (QList<QVariant>{900.5, 120.0, 780.5, 150.25, 5.99, 30.05}));
    QVERIFY(report.summaryEnabled());
    QVERIFY(report.exportEnabled());

    // Here the workbook is taken as bytes in memory, without a file.
    const XlsxReader book(report.exportToXlsx());
    QCOMPARE(book.sheetNames(), (QStringList{"Report", "Total"}));
    const QString pdf = m_dir.filePath(QStringLiteral("mileage.pdf"));
    bool done = false;
    // Only the end of the printing is noted; whether it worked shows in the text read from the
    // file.
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool) { done = true; }, true);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Mileage Report")), qPrintable(text));
    QVERIFY(text.indexOf(QStringLiteral("Report:")) < text.indexOf(QStringLiteral("Total:")));
    QPdfDocument document;
    QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
    QCOMPARE(document.pagePointSize(0).toSize(), QSize(595, 842));

    // "data" missing: no rows, the totals still read.
    compute(report, QStringLiteral("reports/mileage"), QJsonObject{{"milesDrivenTotal", 1}}, [&] { report.select(); });
    // The two rows of the first computation have to be gone, so a reply without "data" replaces
    // the old rows instead of leaving them.
    QCOMPARE(report.mileageModel()->rowCount(), 0);
    QCOMPARE(report.totalModel()->rowData(0).value(0).toDouble(), 1.0);
    // The same rule as for tolls: no detail rows means no summary, while the totals alone are
    // enough for an export.
    QVERIFY(!report.summaryEnabled());
    QVERIFY(report.exportEnabled());
}

// ---- driver charges ----

void TestPeriodReports::chargesQuery_data()
{
    // Types are numbered 1 for Deduction, 2 for Reimbursement and 3 for Earnings. Of the subtypes
    // the rows use 2 and 3 for a deduction's escrow and advance, 5 for a reimbursement's escrow
    // and 7 for an earnings advance. The query carries names in place of these numbers.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantList>("types");
    QTest::addColumn<QVariantList>("subtypes");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<Query>("filters");
    // An unset filter leaves no key in the query, not even an empty one.
    QTest::newRow("nothing chosen") << "" << QVariantList{} << QVariantList{} << "" << Query{};
    // The types are checked as 3 and 1 and sent in the list's order, Deduction first.
    QTest::newRow("a code, two types") << "12" << QVariantList{3, 1} << QVariantList{} << "12"
                                       << Query{{"chargesCode", "12"}, {"types", "Deduction"}, {"types", "Earnings"}};
    // The code "0" is stored as an empty text and sends no chargesCode. Advances exist under more
    // than one type, so the name sent carries the type as well.
    QTest::newRow("code 0 is none; two advances")
        << "0" << QVariantList{1, 3} << QVariantList{7, 3} << ""
        << Query{{"types", "Deduction"}, {"types", "Earnings"}, {"subtypes", "DeductionAdvance"},
                 {"subtypes", "EarningsAdvance"}};
    QTest::newRow("a text is no code") << "abc" << QVariantList{2} << QVariantList{5} << ""
                                       << Query{{"types", "Reimbursement"}, {"subtypes", "ReimbursementEscrow"}};
}

void TestPeriodReports::chargesQuery()
{
    QFETCH(QString, code);
    QFETCH(QVariantList, types);
    QFETCH(QVariantList, subtypes);
    QFETCH(QString, storedCode);
    QFETCH(Query, filters);
    ChargesReportsListModel report;
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    checkValues(report.driverGroupsModel(), {8});
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setChargesCodeId(code);
    QCOMPARE(report.chargesCodeId(), storedCode);
    checkValues(report.typesModel(), types);
    // Builds the list of subtypes from the checked types. Before this call the list holds nothing
    // for them, so the order is types, fillSubtype(), subtypes.
    report.fillSubtype();
    checkValues(report.subtypesModel(), subtypes);
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee"));
    compute(report, QStringLiteral("reports/driver/charge"), chargesBody({}, {}, {}), [&] { report.calculate(); });
    // The filters stand between the dates and the groups, and the ids come last.
    QCOMPARE(lastQuery(QStringLiteral("reports/driver/charge")),
             (Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}} + filters
              + Query{{"driverGroupsIds", "8"}, {"ids", "21"}}));
}

void TestPeriodReports::chargesShortList_data()
{
    // The variant is the index into the array of calls in chargesShortList, and type is the driver
    // type that call has to ask for.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("type");
    QTest::newRow("all") << 0 << "";
    QTest::newRow("company drivers") << 1 << "Company";
    QTest::newRow("owner operators") << 2 << "Owner";
    QTest::newRow("lease-purchase drivers") << 3 << "Lease";
}

void TestPeriodReports::chargesShortList()
{
    QFETCH(int, variant);
    QFETCH(QString, type);
    // The second driver has no payTo, to see what becomes of a missing extra text.
    m_server->script("GET", QStringLiteral("drivers/short-list"),
                     {answer(QJsonArray{QJsonObject{{"id", 21}, {"name", "Ann Lee"}, {"payTo", "Lee Trucking"}},
                                        QJsonObject{{"id", 22}, {"name", "Bo Park"}}})});
    ChargesReportsListModel report;
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 15));
    report.setChargesCodeId(QStringLiteral("4"));
    checkValues(report.typesModel(), {1});
    report.fillSubtype();
    checkValues(report.subtypesModel(), {2});
    // The order of these calls has to match the variant numbers of the data rows.
    const std::function<void()> fills[] = {[&] { report.addAll(); }, [&] { report.addAllCompanyDrivers(); },
                                           [&] { report.addAllOwnerOperators(); },
                                           [&] { report.addAllLeasePurchaseDrivers(); }};
    fills[variant]();
    QTRY_COMPARE(report.rowCount(), 2);
    // The pick list takes the same filters as the report but under other keys: chargesTypes and
    // chargesSubtypes instead of types and subtypes. The dates are sent in all four variants, so
    // these lists cover the period even for addAll(), which in the tolls report leaves them out.
    Query expected{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-15"}, {"chargesCode", "4"},
                   {"chargesTypes", "Deduction"}, {"chargesSubtypes", "DeductionEscrow"}};
    if (!type.isEmpty())
        expected.append(qMakePair(QStringLiteral("type"), type));
    expected.append(qMakePair(QStringLiteral("report"), QStringLiteral("charges")));
    QCOMPARE(lastQuery(QStringLiteral("drivers/short-list")), expected);
    // payTo becomes the item's extra text, and a driver without it gets an empty one.
    QCOMPARE(report.index(0).data(ListMenuItemsModel::ExtraTextRole).toString(), QStringLiteral("Lee Trucking"));
    QCOMPARE(report.index(1).data(ListMenuItemsModel::ExtraTextRole).toString(), QString());
}

void TestPeriodReports::chargesResets_data()
{
    // Types clear a computed report, while subtypes and groups do not, although all three are sent
    // as filters.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("other dateTo") << "dateTo" << true;
    QTest::newRow("same dateFrom") << "sameDateFrom" << false;
    QTest::newRow("other code") << "code" << true;
    QTest::newRow("code 0 after a code") << "codeZero" << true;
    // "012" and "12" are the same number, so the code is compared by its value and not by its
    // digits.
    QTest::newRow("same code as other digits") << "sameCode" << false;
    QTest::newRow("a type checked") << "type" << true;
    QTest::newRow("a subtype checked") << "subtype" << false;
    QTest::newRow("a group checked") << "group" << false;
    QTest::newRow("fullReport") << "fullReport" << false;
    QTest::newRow("a driver added") << "add" << true;
    QTest::newRow("a nameless driver refused") << "addNameless" << false;
    QTest::newRow("a driver removed") << "remove" << true;
}

void TestPeriodReports::chargesResets()
{
    QFETCH(QString, change);
    QFETCH(bool, clears);
    ChargesReportsListModel report;
    QTRY_COMPARE(report.driverGroupsModel()->rowCount(), 2);
    report.setChargesCodeId(QStringLiteral("12"));
    checkValues(report.typesModel(), {1});
    // Needed for the row that checks a subtype: without it the list would be empty, the change
    // would do nothing, and the row would pass for the wrong reason.
    report.fillSubtype();
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"), QString());
    compute(report, QStringLiteral("reports/driver/charge"),
            chargesBody({chargeRow("Escrow", 75)}, {}, {{"deductions", 75}}), [&] { report.calculate(); });
    QVERIFY(report.exportEnabled());
    // Set up after the first driver was added, so only a reset caused by the change is counted.
    QSignalSpy reset(&report, &QAbstractItemModel::modelReset);

    if (change == "dateTo")
        report.setDateTo(report.dateTo().addDays(-1));
    else if (change == "sameDateFrom")
        report.setDateFrom(report.dateFrom());
    else if (change == "code")
        report.setChargesCodeId(QStringLiteral("13"));
    else if (change == "codeZero")
        report.setChargesCodeId(QStringLiteral("0"));
    else if (change == "sameCode")
        report.setChargesCodeId(QStringLiteral("012"));
    else if (change == "type")
        checkValues(report.typesModel(), {2});
    else if (change == "subtype")
        checkValues(report.subtypesModel(), {2});
    else if (change == "group")
        checkValues(report.driverGroupsModel(), {3});
    else if (change == "fullReport")
        report.setFullReport(false);
    else if (change == "add")
        report.addItem(QStringLiteral("22"), QStringLiteral("Bo Park"), QString());
    else if (change == "addNameless")
        report.addItem(QStringLiteral("22"), QString(), QString());
    else if (change == "remove")
        report.remove(0);

    // As in tollsResets, rows, totals and the export flag have to change together or not at all.
    QCOMPARE(report.reportModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.totalModel()->rowCount(), clears ? 0 : 1);
    QCOMPARE(report.exportEnabled(), !clears);
    // A driver comes in as a model reset.
    QCOMPARE(reset.size(), change == "add" ? 1 : 0);
}

// Which subtypes the checked types list, and which keep their check.
void TestPeriodReports::fillSubtype_data()
{
    // The test checks the types, fills the list and checks some subtypes. It then unchecks the
    // types missing from typesAfter and fills again; items and checkedAfter describe the list at
    // that point.
    QTest::addColumn<QVariantList>("types");
    QTest::addColumn<QVariantList>("checked");
    QTest::addColumn<QVariantList>("typesAfter");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QVariantList>("checkedAfter");
    // Each text starts with its type, because the subtypes of several types share one list and
    // "Advance" alone would appear twice.
    const QStringList deduction{"Deduction: (without subtype)", "Deduction: Escrow/Security Deposit", "Deduction: Advance"};
    const QStringList earnings{"Earnings: (without subtype)", "Earnings: Advance"};
    QTest::newRow("Deduction and Earnings") << QVariantList{3, 1} << QVariantList{} << QVariantList{3, 1}
                                            << deduction + earnings << QVariantList{};
    // Type 2 is dropped. Subtype 5 belongs to it and goes, while subtype 2 belongs to Deduction
    // and stays checked through the refill.
    QTest::newRow("survivors keep their check")
        << QVariantList{1, 2} << QVariantList{2, 5} << QVariantList{1} << deduction << QVariantList{2};
    QTest::newRow("no type: empty") << QVariantList{2} << QVariantList{4} << QVariantList{} << QStringList{}
                                    << QVariantList{};
}

void TestPeriodReports::fillSubtype()
{
    QFETCH(QVariantList, types);
    QFETCH(QVariantList, checked);
    QFETCH(QVariantList, typesAfter);
    QFETCH(QStringList, items);
    QFETCH(QVariantList, checkedAfter);
    ChargesReportsListModel report;
    QCOMPARE(names(report.typesModel()), (QStringList{"Deduction", "Reimbursement", "Earnings"}));
    // Nothing is listed before the first fillSubtype().
    QCOMPARE(report.subtypesModel()->rowCount(), 0);
    checkValues(report.typesModel(), types);
    report.fillSubtype();
    checkValues(report.subtypesModel(), checked);
    // Unchecking a type does not yet change the subtypes compared here; the fillSubtype() after
    // the loop brings them into line.
    for (const QVariant &type : types) {
        if (!typesAfter.contains(type))
            uncheckValue(report.typesModel(), type);
    }
    report.fillSubtype();
    QCOMPARE(names(report.subtypesModel()), items);
    QCOMPARE(checkedOf(report.subtypesModel()), checkedAfter);

    // A type checked again brings its subtypes back unchecked.
    checkValues(report.typesModel(), types);
    report.fillSubtype();
    // For types 1 and 2, subtype 5 is listed again but its earlier check is not remembered, so
    // only subtype 2 is still checked.
    QCOMPARE(checkedOf(report.subtypesModel()), checkedAfter);
}

// The type columns of the totals follow the checked types, and their state is the
// table's saved layout: a new model starts with it until the types change again.
void TestPeriodReports::chargesHiddenColumns()
{
    {
        ChargesReportsListModel report;
        // With no type checked nothing is filtered out, so all three kinds count as visible.
        QVERIFY(report.deductionsVisible() && report.reimbursementsVisible() && report.earningsVisible());
        QSignalSpy visible(&report, &ChargesReportsListModel::totalValueVisibleChanged);
        checkValues(report.typesModel(), {1, 3});
        // Two types are checked one after the other, and each may send the signal, so only a lower
        // bound is set.
        QVERIFY(visible.size() >= 1);
        QVERIFY(report.deductionsVisible() && !report.reimbursementsVisible() && report.earningsVisible());
        // The table by driver has deductions, reimbursements and earnings in columns 2 to 4, the
        // totals table in columns 0 to 2. Only the reimbursements are unchecked, so only the
        // middle one is hidden in both.
        const QList<bool> perDriver{columnHidden(report.chargesTotalModel(), 2), columnHidden(report.chargesTotalModel(), 3),
                                    columnHidden(report.chargesTotalModel(), 4)};
        QCOMPARE(perDriver, (QList<bool>{false, true, false}));
        QCOMPARE((QList<bool>{columnHidden(report.totalModel(), 0), columnHidden(report.totalModel(), 1),
                              columnHidden(report.totalModel(), 2)}),
                 (QList<bool>{false, true, false}));
        // The detail table keeps all its 13 columns whatever types are checked.
        for (int column = 0; column < 13; ++column)
            QVERIFY(!columnHidden(report.reportModel(), column));
        QCoreApplication::processEvents(); // the layout is saved on the next turn
    }
    ChargesReportsListModel again;
    // The two answers differ here on purpose: the flag comes from the checked types, of which a
    // new model has none, while the column still follows the saved layout.
    QVERIFY(again.reimbursementsVisible());
    QVERIFY(columnHidden(again.chargesTotalModel(), 3));
    QVERIFY(columnHidden(again.totalModel(), 1));
    // The first change of a type replaces the saved state: column 3 appears and column 2 is
    // hidden.
    checkValues(again.typesModel(), {2});
    QVERIFY(!columnHidden(again.chargesTotalModel(), 3));
    QVERIFY(columnHidden(again.chargesTotalModel(), 2));
    // Back to no type at all, which shows every kind again.
    uncheckValue(again.typesModel(), 2);
    QVERIFY(!columnHidden(again.chargesTotalModel(), 2));
    // Lets the deferred save run once more, so the layout left behind is the one with the columns
    // shown.
    QCoreApplication::processEvents();
}

void TestPeriodReports::chargesFill_data()
{
    // Each row gives the subtype, rate and date to send, then the text, number and day the table
    // has to hold.
    QTest::addColumn<QJsonValue>("subtype");
    QTest::addColumn<QJsonValue>("rate");
    QTest::addColumn<QString>("subtypeText");
    QTest::addColumn<double>("rateValue");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QDate>("day");
    QTest::newRow("Escrow") << QJsonValue("Escrow") << QJsonValue(75.5) << "Escrow/Security Deposit" << 75.5
                            << "2026-12-10" << QDate(2026, 12, 10);
    // A subtype the client does not know shows as empty, and a rate that is a text counts as 0.
    // 03:00 UTC on 10 December is 21:00 on 9 December in Chicago, so the charge belongs to the
    // 9th.
    QTest::newRow("unknown subtype, rate as text, a date-time")
        << QJsonValue("Bonus") << QJsonValue("lots") << "" << 0.0 << "2026-12-10T03:00:00.000Z" << QDate(2026, 12, 9);
    // A negative rate is kept as it is, and a text that is no date gives an invalid day.
    QTest::newRow("no subtype, no date") << QJsonValue() << QJsonValue(-10) << "" << -10.0 << "soon" << QDate();
}

void TestPeriodReports::chargesFill()
{
    QFETCH(QJsonValue, subtype);
    QFETCH(QJsonValue, rate);
    QFETCH(QString, subtypeText);
    QFETCH(double, rateValue);
    QFETCH(QString, date);
    QFETCH(QDate, day);
    ChargesReportsListModel report;
    QAbstractItemModelTester tester(report.reportModel());
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"), QString());
    QJsonObject row = chargeRow(subtype, rate);
    // Removes the key, so the row tests an absent subtype and not one sent as null.
    if (subtype.isNull())
        row.remove("subtype");
    // Replaces the date chargeRow() put in.
    row.insert("date", date);
    compute(report, QStringLiteral("reports/driver/charge"),
            chargesBody({row},
                        {QJsonObject{{"driverName", "Ann Lee"}, {"deduction", 75.5}, {"reimbursement", 0}, {"earnings", 12}}},
                        {{"deductions", 75.5}, {"reimbursements", 0}, {"earnings", 12}}),
            [&] { report.calculate(); });
    QCOMPARE(report.reportModel()->rowCount(), 1);
    const QList<QVariant> detail = report.reportModel()->rowData(0);
    QCOMPARE(detail.value(2).toULongLong(), 41ull);
    QCOMPARE(detail.value(4).toULongLong(), 7ull);
    // A date-time counts on its day in the company's zone (Chicago).
    QCOMPARE(detail.value(6).toDate(), day);
    QCOMPARE(detail.value(10).toString(), QStringLiteral("Escrow Holdings"));
    QCOMPARE(detail.value(11).toDouble(), rateValue);
    // Read as shown text, since the name "Escrow/Security Deposit" is longer than the "Escrow"
    // sent.
    QCOMPARE(cell(report.reportModel(), 0, 8), subtypeText);
    QCOMPARE(report.chargesTotalModel()->rowData(0).value(4).toDouble(), 12.0);
    // The totals stand in the order deductions, reimbursements, earnings.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{75.5, 0.0, 12.0}));
    QVERIFY(report.summaryEnabled());
    QVERIFY(report.exportEnabled());

    // Empty lists with totals: the totals row, export, no summary.
    compute(report, QStringLiteral("reports/driver/charge"), chargesBody({}, {}, {{"earnings", 3}}),
            [&] { report.calculate(); });
    QCOMPARE(report.reportModel()->rowCount(), 0);
    // Totals missing from the reply count as 0, and nothing is left of the first computation's
    // 75.5.
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{0.0, 0.0, 3.0}));
    QVERIFY(!report.summaryEnabled());
    QVERIFY(report.exportEnabled());
}

void TestPeriodReports::chargesExports()
{
    ChargesReportsListModel report;
    report.addItem(QStringLiteral("21"), QStringLiteral("Ann Lee"), QString());
    compute(report, QStringLiteral("reports/driver/charge"),
            chargesBody({chargeRow("Escrow", 75)}, {QJsonObject{{"driverName", "Ann Lee"}, {"deduction", 75}}},
                        {{"deductions", 75}}),
            [&] { report.calculate(); });
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Report", "Total"}));
    report.setFullReport(false);
    // The short report exchanges the detail sheet for the totals by driver. The sheet of totals is
    // in both workbooks.
    QCOMPARE(XlsxReader(report.exportToXlsx()).sheetNames(), (QStringList{"Total by Drivers", "Total"}));

    const QString pdf = m_dir.filePath(QStringLiteral("charges.pdf"));
    bool done = false;
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool) { done = true; }, false);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Driver Charges Report")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Report:")));
    QVERIFY(text.indexOf(QStringLiteral("Total by Drivers:")) < text.indexOf(QStringLiteral("Total:")));
    {
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // A4 lying on its side, unlike the tolls and mileage reports.
        QCOMPARE(document.pagePointSize(0).toSize(), QSize(842, 595));
    }
    // Reset so that the wait below is for the second export.
    done = false;
    report.exportToPdf(QUrl::fromLocalFile(pdf), [&](bool) { done = true; }, true);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    text = pdfText(pdf);
    QVERIFY(text.indexOf(QStringLiteral("Report:")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("Report:")) < text.indexOf(QStringLiteral("Total by Drivers:")));
    // Compared without regard to case, so the check holds however the print capitalizes the
    // account.
    QVERIFY2(text.contains(QStringLiteral("Escrow Holdings"), Qt::CaseInsensitive), qPrintable(text));
}

// ---- the stand-in's figures ----

// A truck of its own with three tolls of two transponders, one outside the period
// and one in a group of its own; the figures checked by hand.
void TestPeriodReports::standInTolls()
{
    // Also drops the driver groups scripted in init(), so the model gets the server's real groups,
    // among them the one created below.
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    const qint64 truck = m_server->callJson("POST", QStringLiteral("trucks"),
                                            QJsonObject{{"unitNumber", "TL-900"}, {"active", true}}, headers)
                             .object().value("id").toInteger();
    // toInteger() gives 0 when the reply has no id, so this shows that the truck was created.
    QVERIFY(truck > 0);
    const qint64 group = m_server->callJson("POST", QStringLiteral("driver-groups"), QJsonObject{{"name", "Toll testers"}},
                                            headers)
                             .object().value("id").toInteger();
    // Two days back lies within the model's default period, which reaches 15 days back.
    const QDate day = DateHelper::currentServerDate().addDays(-2);
    // Creates a toll at 18:00 UTC, around noon in Chicago, so that the day is the same in both
    // zones. Without groups the key is left out of the body.
    const auto toll = [&](const QString &transponder, QDate when, double amount, const QJsonArray &groups) {
        QJsonObject body{{"truckId", truck}, {"transponder", transponder}, {"amount", amount},
                         {"transactionDate", when.toString(Qt::ISODate) + "T18:00:00.000Z"},
                         {"facilityAgency", "NTTA"}, {"plaza", "Plaza 1"}, {"location", "SH-121"}};
        if (!groups.isEmpty())
            body.insert("driverGroups", groups);
        QCOMPARE(m_server->callJson("POST", QStringLiteral("tolls"), body, headers).status, 200);
    };
    // The first two tolls make 4.10 + 2.35 = 6.45. The third is 42 days old and outside the
    // period, so a wrong period would show in the sums.
    toll("TT-1", day, 4.10, {});
    toll("TT-2", day.addDays(-1), 2.35, QJsonArray{QJsonObject{{"id", group}}});
    toll("TT-1", day.addDays(-40), 9.99, {});

    TollsReportsListModel report;
    report.addItem(QString::number(truck), QStringLiteral("TL-900"));
    report.setTransponders(QStringLiteral("TT-1,TT-2"));
    report.calculate();
    // Export becomes possible once the figures have been read, which makes the flag the sign that
    // the computation is over. It gets up to 20 seconds, as the server does the work itself here.
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 2);
    // The newer toll comes first. The one with the group is in row 1.
    QCOMPARE(value(report.reportModel(), 0, 1).toString(), QStringLiteral("TT-1"));
    QCOMPARE(value(report.reportModel(), 0, 2).toString(), QStringLiteral("TL-900"));
    QCOMPARE(value(report.reportModel(), 0, 8).toString(), QStringLiteral("NTTA"));
    QCOMPARE(value(report.reportModel(), 1, 4).toString(), QStringLiteral("Toll testers"));
    QCOMPARE(report.tollsTotalModel()->rowCount(), 1);
    // Both tolls are of one truck, so they share a single row that names both transponders.
    QCOMPARE(value(report.tollsTotalModel(), 0, 1).toString(), QStringLiteral("TT-2, TT-1"));
    QCOMPARE(value(report.tollsTotalModel(), 0, 5).toDouble(), 6.45);
    QCOMPARE(value(report.totalModel(), 0, 0).toDouble(), 6.45);

    // One transponder exactly, then one group.
    report.setTransponders(QStringLiteral("TT-2"));
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(value(report.totalModel(), 0, 0).toDouble(), 2.35);
    report.setTransponders(QString());
    QTRY_VERIFY(report.driverGroupsModel()->rowCount() > 0);
    // Checking a group does not clear a report. The wait after calculate() still works because
    // emptying the transponders has already done so.
    checkValues(report.driverGroupsModel(), {group});
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 1);
    QCOMPARE(value(report.totalModel(), 0, 0).toDouble(), 2.35);

    // The truck's short list for the period names it; the demo tolls list their trucks by coordinator.
    report.addAllForPeriod();
    QTRY_VERIFY(report.itemIds().contains(QString::number(truck)));
    report.setFilterType(TollsReportsListModel::Coordinators);
    // Empties the list first, so that the rows waited for below come from the coordinators' list.
    report.clearEverything();
    report.addAllForPeriod();
    QTRY_VERIFY(report.rowCount() > 0);
    // Left checked, the group would keep the demo's tolls out of the report.
    uncheckValue(report.driverGroupsModel(), group);
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QStringList transponders;
    for (int row = 0; row < report.reportModel()->rowCount(); ++row)
        transponders.append(value(report.reportModel(), row, 1).toString());
    // The demo toll is found by its transponder, since its row depends on the other tolls of the
    // period. On failure the message lists the transponders that did come.
    const int demo = int(transponders.indexOf(QStringLiteral("EZ-40017")));
    QVERIFY2(demo >= 0, qPrintable(transponders.join(u',')));
    // Its truck's coordinator and its driver's group, read from the records.
    QVERIFY(!value(report.reportModel(), demo, 5).toString().isEmpty());
    QVERIFY(!value(report.reportModel(), demo, 4).toString().isEmpty());
}

// A truck of its own with Texas fuel: the gallons, tax and ratios from its miles.
void TestPeriodReports::standInMileage()
{
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    const qint64 truck = m_server->callJson("POST", QStringLiteral("trucks"),
                                            QJsonObject{{"unitNumber", "ML-900"}, {"active", true}}, headers)
                             .object().value("id").toInteger();
    const QDate today = DateHelper::currentServerDate();
    // Two purchases of 50.125 gallons give 100.25, and at a rate of 0.2 a tax of 20.05. Both days
    // lie within the default period.
    for (const QDate day : {today.addDays(-3), today.addDays(-6)}) {
        m_server->callJson("POST", QStringLiteral("fuel-card-transactions"),
                           QJsonObject{{"truckId", truck}, {"state", "TX"}, {"quantity", 50.125},
                                       {"transactionDate", day.toString(Qt::ISODate) + "T15:00:00.000Z"}},
                           headers);
    }
    MileageReportsListModel report;
    report.addItem(QString::number(truck), QStringLiteral("ML-900"));
    // Exactly one state, or the tax rate set next would not be sent.
    checkValues(report.statesModel(), {"TX"});
    report.setTaxRate(0.2);
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.mileageModel()->rowCount(), 1);
    const QList<QVariant> row = report.mileageModel()->rowData(0);
    QCOMPARE(row.value(0).toString(), QStringLiteral("ML-900"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("TX"));
    QCOMPARE(row.value(5).toDouble(), 100.25);
    QCOMPARE(row.value(7).toDouble(), 20.05);
    // The miles come from the server and are not fixed here, so the checks below are about how the
    // figures relate: empty and loaded miles make up the total, within a small margin for
    // floating-point sums.
    const double miles = row.value(2).toDouble();
    QVERIFY(std::abs(row.value(3).toDouble() + row.value(4).toDouble() - miles) < 1e-6);
    QVERIFY(row.value(3).toDouble() <= miles);
    // Miles per gallon are rounded to two decimals. The ratio is checked only when there are miles
    // to divide.
    if (miles > 0)
        QCOMPARE(row.value(6).toDouble(), std::round(miles / 100.25 * 100) / 100);
    const QList<QVariant> totals = report.totalModel()->rowData(0);
    // There is one row, so the totals have to repeat it.
    QCOMPARE(totals.value(0).toDouble(), miles);
    QCOMPARE(totals.value(3).toDouble(), 100.25);
    QCOMPARE(totals.value(5).toDouble(), 20.05);

    // A rate that is no number is refused with the server's words.
    QSignalSpy errors(&report, &ReportsModel::error);
    // Writing NaN clears the report, so export is off before the refused request and has to stay
    // off after it.
    report.setTaxRate(std::nan(""));
    report.select();
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 20000);
    QVERIFY2(errors.at(0).at(0).toString().contains(QStringLiteral("taxRate")), qPrintable(errors.at(0).at(0).toString()));
    QVERIFY(!report.exportEnabled());
    // A valid rate again, so that the missing tax in the next step can only come from the second
    // state.
    report.setTaxRate(0.2);

    // Two states: no rate is sent, so no tax.
    checkValues(report.statesModel(), {"OK"});
    report.select();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.totalModel()->rowData(0).value(5).toDouble(), 0.0);
}

// A driver of its own with charges in and out of the period, by type and subtype.
void TestPeriodReports::standInCharges()
{
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    const qint64 driver = m_server->callJson("POST", QStringLiteral("drivers"),
                                             QJsonObject{{"firstName", "Chad"}, {"lastName", "Report"}, {"driverFullName", "Chad Report"},
                                                         {"type", "Company"}, {"active", true}},
                                             headers)
                              .object().value("id").toInteger();
    QVERIFY(driver > 0);
    const QDate today = DateHelper::currentServerDate();
    // Creates one charge, dated by counting back from the server's current day, and checks that it
    // was accepted.
    const auto charge = [&](int daysBack, const QString &type, const QString &subtype, double rate) {
        QCOMPARE(m_server->callJson("POST", QStringLiteral("driver-charges"),
                                    QJsonObject{{"driverId", driver}, {"date", today.addDays(-daysBack).toString(Qt::ISODate)},
                                                {"type", type}, {"subtype", subtype}, {"rate", rate},
                                                {"expenseAccount", "Escrow Holdings"}, {"description", type}},
                                    headers)
                     .status,
                 200);
    };
    // Within the period are deductions of 75 + 20.5 = 95.5 and earnings of 100. The charge of 999
    // is 40 days old and has to be missing from every figure.
    charge(2, "Deduction", "Escrow", 75.0);
    charge(3, "Deduction", "None", 20.5);
    charge(4, "Earnings", "Advance", 100.0);
    charge(40, "Deduction", "Escrow", 999.0);

    ChargesReportsListModel report;
    report.addItem(QString::number(driver), QStringLiteral("Chad Report"), QString());
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QCOMPARE(report.reportModel()->rowCount(), 3);
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{95.5, 0.0, 100.0}));
    QCOMPARE(report.chargesTotalModel()->rowCount(), 1);
    QCOMPARE(report.chargesTotalModel()->rowData(0).value(0).toString(), QStringLiteral("Chad Report"));
    QCOMPARE(report.reportModel()->rowData(0).value(10).toString(), QStringLiteral("Escrow Holdings"));

    // Deductions with an escrow subtype.
    checkValues(report.typesModel(), {1});
    report.fillSubtype();
    checkValues(report.subtypesModel(), {int(ChargesReportsListModel::DeductionEscrow)});
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // Of the two deductions in the period, the one with the subtype "None" falls away and 75
    // remains.
    QCOMPARE(report.reportModel()->rowCount(), 1);
    QCOMPARE(cell(report.reportModel(), 0, 8), QStringLiteral("Escrow/Security Deposit"));
    QCOMPARE(report.totalModel()->rowData(0), (QList<QVariant>{75.0, 0.0, 0.0}));

    // The company drivers with such charges in the period, the demo's first driver
    // among them, whose escrow deduction carries its code.
    report.addAllCompanyDrivers();
    QTRY_VERIFY(report.itemIds().contains(QString::number(driver)));
    // More than the driver created above, so drivers of the demo are listed too.
    QVERIFY(report.rowCount() > 1);
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    QStringList codes;
    for (int row = 0; row < report.reportModel()->rowCount(); ++row)
        codes.append(report.reportModel()->rowData(row).value(3).toString());
    QVERIFY2(codes.contains(QStringLiteral("ESCROW")), qPrintable(codes.join(u',')));

    // Without filters the demo's recurring-charge instalment is among them.
    uncheckValue(report.typesModel(), 1);
    report.fillSubtype();
    report.calculate();
    QTRY_VERIFY_WITH_TIMEOUT(report.exportEnabled(), 20000);
    // Column 4 is the id of the recurring charge a row came from. A value above 0 in one row is
    // enough.
    bool instalment = false;
    for (int row = 0; row < report.reportModel()->rowCount(); ++row)
        instalment = instalment || report.reportModel()->rowData(row).value(4).toULongLong() > 0;
    QVERIFY(instalment);
}

// Tolls asked for by transponder with no truck, driver or coordinator listed: every
// toll of the period on those transponders, of whichever truck, still narrowed by
// the listed ones and the driver groups when given.
void TestPeriodReports::standInTollsWithoutList_data()
{
    // The tolls column lists the expected lines as "truck transponder amount", sorted as texts,
    // with amounts written without closing zeros: 4.10 appears as 4.1.
    QTest::addColumn<QString>("transponders");
    // Indexes of the fixture's trucks sent as "ids".
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<QStringList>("tolls");

    QTest::newRow("one transponder") << "TQ-1" << QList<int>{} << false
                                     << QStringList{"TQ-A TQ-1 1.05", "TQ-A TQ-1 4.1", "TQ-B TQ-1 6.2"};
    QTest::newRow("two transponders") << "TQ-1,TQ-2" << QList<int>{} << false
                                      << QStringList{"TQ-A TQ-1 1.05", "TQ-A TQ-1 4.1", "TQ-B TQ-1 6.2", "TQ-B TQ-2 2.35"};
    QTest::newRow("a transponder in a driver group") << "TQ-1" << QList<int>{} << true << QStringList{"TQ-A TQ-1 1.05"};
    // Index 1 is the truck TQ-B, whose only toll on this transponder within the period is the one
    // of 6.2.
    QTest::newRow("a transponder of a listed truck") << "TQ-1" << QList<int>{1} << false << QStringList{"TQ-B TQ-1 6.2"};
    QTest::newRow("the demo's transponder") << "EZ-40017" << QList<int>{} << false << QStringList{"T101 EZ-40017 18.75"};
}

void TestPeriodReports::standInTollsWithoutList()
{
    QFETCH(QString, transponders);
    QFETCH(QList<int>, listed);
    QFETCH(bool, inGroup);
    QFETCH(QStringList, tolls);
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    const QDate today = StandInServer::companyToday();

    // Two trucks of their own with tolls on two transponders, one toll outside the period.
    static QList<qint64> trucks;
    // Kept for the whole run because the rows share one server. Creating the tolls again for each
    // row would list every one of them several times.
    static qint64 group = 0;
    if (trucks.isEmpty()) {
        for (const char *unit : {"TQ-A", "TQ-B"}) {
            trucks.append(m_server->callJson("POST", QStringLiteral("trucks"),
                                             QJsonObject{{"unitNumber", unit}, {"active", true}}, headers)
                              .object().value("id").toInteger());
        }
        group = m_server->callJson("POST", QStringLiteral("driver-groups"), QJsonObject{{"name", "Transponder testers"}},
                                   headers)
                    .object().value("id").toInteger();
        QVERIFY(trucks.at(0) > 0 && trucks.at(1) > 0 && group > 0);
        // The first argument is an index into trucks, not an id. A grouped toll carries the new
        // driver group.
        const auto toll = [&](int truck, const char *transponder, int daysBack, double amount, bool grouped) {
            QJsonObject body{{"truckId", trucks.at(truck)}, {"transponder", transponder}, {"amount", amount},
                             {"transactionDate", today.addDays(-daysBack).toString(Qt::ISODate) + "T18:00:00.000Z"}};
            if (grouped)
                body.insert("driverGroups", QJsonArray{QJsonObject{{"id", group}}});
            QCOMPARE(m_server->callJson("POST", QStringLiteral("tolls"), body, headers).status, 200);
        };
        toll(0, "TQ-1", 2, 4.10, false);
        toll(0, "TQ-1", 4, 1.05, true);
        toll(1, "TQ-1", 3, 6.20, false);
        toll(1, "TQ-2", 5, 2.35, false);
        // Lies 40 days back, before the period of 15 days, so it must not appear in any row.
        toll(1, "TQ-1", 40, 9.99, false);
    }

    // The query is put together by hand, with no model in between, so that ids can be left out
    // altogether. The filter type has to be there even then.
    QStringList query{QStringLiteral("dateFrom=") + today.addDays(-15).toString(Qt::ISODate),
                      QStringLiteral("dateTo=") + today.toString(Qt::ISODate), QStringLiteral("filterType=Trucks")};
    for (const QString &transponder : transponders.split(u','))
        query.append(QStringLiteral("transponder=") + transponder);
    for (const int index : listed)
        query.append(QStringLiteral("ids=%1").arg(trucks.at(index)));
    if (inGroup)
        query.append(QStringLiteral("driverGroupsIds=%1").arg(group));
    // The report may run as a job, which standInGet() waits for.
    const StandInServer::Reply reply = standInGet(QStringLiteral("reports/toll?") + query.join(u'&'), headers);
    QVERIFY2(reply.status == 200, reply.body.constData());
    QStringList got;
    double total = 0;
    for (const QJsonValue &row : reply.object().value("fullReport").toArray()) {
        // The first arg() call fills two places at once, so a percent sign in a name could not be
        // taken for a placeholder. The amount is added in its shortest form.
        got.append(QStringLiteral("%1 %2 %3").arg(row["truckUnitNumber"].toString(), row["transponder"].toString())
                       .arg(row["amount"].toDouble()));
        total += row["amount"].toDouble();
    }
    // Sorted to match the expected lines, so the order of the rows is not tested here.
    got.sort();
    QCOMPARE(got, tolls);
    // The sum is rounded to cents, as adding doubles leaves tiny remainders: 1.05 + 4.1 + 6.2 is
    // compared as 11.35.
    QCOMPARE(reply.object().value("total").toDouble(), std::round(total * 100) / 100);
}

// "All (for period)": the trucks of the period are those that drove, paid tolls or
// moved in it, the drivers those with tolls or charges in it, a truck or driver
// deactivated since among them (the demo's T114, id 14, and its terminated
// driver); the plain lists hold the active ones alone.
void TestPeriodReports::standInPickListsForPeriod_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("forPeriod");

    // The query forms with which the reports ask for their lists, without the dates. Each is tried
    // twice below, with and without a period.
    const QList<QPair<const char *, const char *>> forms{
        {"trucks", "byDelivery=true"},
        {"trucks", "byDelivery=false"},
        {"trucks", "report=ifta&provider=None&byDelivery=true"},
        {"trucks", "report=mileage&byDelivery=false"},
        {"trucks", "report=tolls"},
        {"drivers", "report=tolls"},
        {"drivers", "report=charges"},
    };
    for (const auto &[list, form] : forms) {
        QTest::addRow("%s, %s, for the period", list, form) << QString::fromLatin1(list) << QString::fromLatin1(form) << true;
        QTest::addRow("%s, %s, all", list, form) << QString::fromLatin1(list) << QString::fromLatin1(form) << false;
    }
}

void TestPeriodReports::standInPickListsForPeriod()
{
    QFETCH(QString, list);
    QFETCH(QString, form);
    QFETCH(bool, forPeriod);
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    // The last quarter, whose middle day the inactive truck moved and paid a toll
    // on, and its inactive driver was charged.
    const QDate today = StandInServer::companyToday();
    // Whole-number division finds the first month of the quarter: for August, (8 - 1) / 3 * 3 + 1
    // is 7, so July. The tested period is the quarter before, here 1 April to 30 June, and in the
    // first quarter addMonths() goes back into the previous year.
    const QDate quarter(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    const QDate from = quarter.addMonths(-3), to = quarter.addDays(-1);
    const qint64 inactiveTruck = 14;
    const QJsonObject truck = m_server->call("GET", QStringLiteral("trucks/%1").arg(inactiveTruck), {}, headers).object();
    // Makes sure the demo data is what the test assumes. An "active" missing from the reply counts
    // as true and so fails too.
    QCOMPARE(truck.value("unitNumber").toString(), QStringLiteral("T114"));
    QCOMPARE(truck.value("active").toBool(true), false);
    // The search is a JSON text. Its braces, quotes and colons have to be percent-encoded to
    // travel in a query.
    const QString inactiveSearch = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"active":{"$eq":false}})")));
    const QJsonArray inactiveDrivers =
        m_server->call("GET", QStringLiteral("drivers/list?fields=id&search=") + inactiveSearch, {}, headers)
            .object().value("items").toArray();
    QVERIFY(!inactiveDrivers.isEmpty());
    const qint64 inactiveDriver = inactiveDrivers.first()["id"].toInteger();
    // The movement, toll and charge are created once per run. The flag is set only after all three
    // were accepted.
    static bool moved = false;
    if (!moved) {
        // 45 days after the start is inside any quarter, well away from both ends. The leg starts
        // at 14:00 and ends at 22:00 UTC, the same day in Chicago, so it counts on one day by
        // pickup and by delivery.
        const QString day = from.addDays(45).toString(Qt::ISODate);
        const StandInServer::Reply leg = m_server->callJson(
            "POST", QStringLiteral("movements"),
            QJsonObject{{"truckId", inactiveTruck}, {"status", "Loaded"}, {"distance", 412.0},
                        {"dateFrom", day + "T14:00:00.000Z"}, {"dateTo", day + "T22:00:00.000Z"}},
            headers);
        QVERIFY2(leg.status == 200, leg.body.constData());
        const StandInServer::Reply toll = m_server->callJson(
            "POST", QStringLiteral("tolls"),
            QJsonObject{{"truckId", inactiveTruck}, {"driverId", inactiveDriver}, {"transponder", "TQ-14"},
                        {"amount", 3.3}, {"transactionDate", day + "T18:00:00.000Z"}},
            headers);
        QVERIFY2(toll.status == 200, toll.body.constData());
        const StandInServer::Reply charge = m_server->callJson(
            "POST", QStringLiteral("drivers/%1/charges").arg(inactiveDriver),
            QJsonObject{{"date", day}, {"type", "Deduction"}, {"rate", 20.0}, {"description", "Fuel advance"}}, headers);
        QVERIFY2(charge.status == 200, charge.body.constData());
        moved = true;
    }

    QString path = list + QStringLiteral("/short-list?") + form;
    if (forPeriod)
        path += QStringLiteral("&dateFrom=%1&dateTo=%2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    const StandInServer::Reply reply = standInGet(path, headers);
    QVERIFY2(reply.status == 200, reply.body.constData());
    QList<qint64> ids;
    for (const QJsonValue &row : reply.json().array())
        ids.append(row["id"].toInteger());
    const qint64 inactive = list == u"trucks" ? inactiveTruck : inactiveDriver;
    // One comparison covers both cases: the inactive truck or driver has to be in the list for a
    // period and missing from the plain one.
    QVERIFY2(ids.contains(inactive) == forPeriod, reply.body.constData());
    // The demo's first truck and driver are active.
    if (!forPeriod)
        QVERIFY2(ids.contains(1), reply.body.constData());
}

// Each report's pick lists answer a holder of the report's right alone; other
// callers get 403.
void TestPeriodReports::standInDriversPickList_data()
{
    // Says which end of a leg decides its day: its delivery or its pickup.
    QTest::addColumn<bool>("byDelivery");

    QTest::newRow("by delivery") << true;
    QTest::newRow("by pickup") << false;
}

// The drivers report's "All (for period)": exactly the drivers whose legs fall in the
// period, active or not, by the day the report counts.
void TestPeriodReports::standInDriversPickList()
{
    QFETCH(bool, byDelivery);
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    // The period ends on the day before the company's current one and starts 15 days earlier.
    const QDate to = StandInServer::companyToday().addDays(-1);
    const QDate from = to.addDays(-15);
    const QTimeZone zone(QByteArrayLiteral("America/Chicago"));
    // The expected drivers are worked out here from the legs themselves, independently of the pick
    // list under test.
    QSet<qint64> expected;
    const QJsonArray legs = m_server->call("GET", QStringLiteral("movements/list?limit=10000&fields=driverId,dateFrom,dateTo"),
                                           {}, headers).object().value("items").toArray();
    QVERIFY(!legs.isEmpty());
    for (const QJsonValue &leg : legs) {
        // By delivery the end of the leg counts, by pickup its start.
        const QDateTime moment = QDateTime::fromString(leg[byDelivery ? "dateTo" : "dateFrom"].toString(), Qt::ISODate);
        // The instant is turned into a calendar day in Chicago before it is compared. A leg ending
        // at 03:00 UTC therefore counts on the day before.
        const QDate day = moment.toTimeZone(zone).date();
        // A leg without a driver reads as id 0 and is left out. Both ends of the period are
        // included.
        if (leg["driverId"].toInteger() > 0 && day >= from && day <= to)
            expected.insert(leg["driverId"].toInteger());
    }
    // With no driver expected, an empty list would pass and prove nothing.
    QVERIFY(!expected.isEmpty());

    const StandInServer::Reply reply =
        standInGet(QStringLiteral("drivers/short-list?report=drivers&byOrder=true&byDelivery=%1&dateFrom=%2&dateTo=%3")
                       .arg(byDelivery ? "true" : "false", from.toString(Qt::ISODate), to.toString(Qt::ISODate)),
                   headers);
    QVERIFY2(reply.status == 200, reply.body.constData());
    QSet<qint64> listed;
    for (const QJsonValue &row : reply.json().array())
        listed.insert(row["id"].toInteger());
    // Compared as sets, so order does not matter, but a driver too many fails as much as one
    // missing.
    QCOMPARE(listed, expected);
}

void TestPeriodReports::standInPickListRights_data()
{
    // Each row signs in a user with one right and gives the status that path has to answer with.
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("charges: drivers") << "charges_report" << "drivers/short-list?report=charges" << 200;
    QTest::newRow("charges: groups") << "charges_report" << "drivers/groups" << 200;
    // The same path as in the first row; the report parameter alone decides which right is needed.
    QTest::newRow("charges: not the tolls' list") << "charges_report" << "drivers/short-list?report=tolls" << 403;
    QTest::newRow("mileage: trucks") << "mileage_report" << "trucks/short-list?report=mileage" << 200;
    QTest::newRow("mileage: not the fuel tax's list") << "mileage_report" << "trucks/short-list?report=ifta" << 403;
    QTest::newRow("tolls: trucks") << "tolls_report" << "trucks/short-list?report=tolls" << 200;
    QTest::newRow("tolls: drivers") << "tolls_report" << "drivers/short-list?report=tolls" << 200;
    QTest::newRow("tolls: coordinators") << "tolls_report" << "users/coordinators/short-list?report=tolls" << 200;
    // Without a report parameter the tolls right does not open this list.
    QTest::newRow("tolls: coordinators without the report") << "tolls_report" << "users/coordinators/short-list" << 403;
    QTest::newRow("no report right") << "fuel_cards_view" << "drivers/short-list?report=charges" << 403;
    // The right to one report does not open the figures of another.
    QTest::newRow("no report right: report") << "mileage_report" << "reports/toll?dateFrom=2026-12-01&dateTo=2026-12-02&filterType=Trucks" << 403;
}

void TestPeriodReports::standInPickListRights()
{
    QFETCH(QString, right);
    QFETCH(QString, path);
    QFETCH(int, status);
    m_server->clearScripts();
    // The user's address contains the right, so rows testing the same right use the same address.
    const QList<StandInServer::Header> headers =
        m_server->sessionHolding(QStringLiteral("picker-%1@northwind.example").arg(right), {right});
    StandInServer::Reply reply = m_server->call("GET", path, {}, headers);
    // A permitted list may be answered as a job. A refusal is compared as it came.
    if (reply.status == 202)
        reply = m_server->jobResult(reply.object(), headers);
    QCOMPARE(reply.status, status);
    // Applies only where the list was given. The charges right alone must not reveal whom a
    // driver's pay goes to, so payTo has to be absent or empty.
    if (status == 200 && path.contains(QStringLiteral("report=charges"))) {
        // No pay data without its right.
        for (const QJsonValue &row : reply.json().array())
            QCOMPARE(row.toObject().value("payTo").toString(), QString());
    }
}

void TestPeriodReports::standInBadInput_data()
{
    // The message column holds a parameter's name, or part of it, that the refusal has to mention,
    // so that the user can tell which value was not accepted.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString period = QStringLiteral("dateFrom=2026-12-01&dateTo=2026-12-15");
    // An empty filter type is refused like an unknown one and not replaced by a default. The model
    // sends just that for a number outside its filter types.
    QTest::newRow("tolls: empty filter type") << "reports/toll?" + period + "&filterType=&ids=1" << "filterType";
    QTest::newRow("tolls: unknown filter type") << "reports/toll?" + period + "&filterType=Planes" << "filterType";
    QTest::newRow("tolls: no dates") << QStringLiteral("reports/toll?filterType=Trucks") << "dateFrom";
    QTest::newRow("tolls: a group that is no id") << "reports/toll?" + period + "&filterType=Trucks&driverGroupsIds=x"
                                                  << "driverGroupsIds";
    QTest::newRow("charges: unknown subtype") << "reports/driver/charge?" + period + "&subtypes=Bonus" << "subtype";
    QTest::newRow("charges: unknown type") << "reports/driver/charge?" + period + "&types=Salary" << "types";
    QTest::newRow("charges: code as text") << "reports/driver/charge?" + period + "&chargesCode=abc" << "chargesCode";
    QTest::newRow("mileage: rate as text") << "reports/mileage?" + period + "&taxRate=abc" << "taxRate";
    // Decoded, the value starts with a digit and goes on as text. It has to be refused as a whole,
    // not read as id 1.
    QTest::newRow("mileage: ids as text") << "reports/mileage?" + period + "&ids=1%20OR%201=1" << "ids";
}

void TestPeriodReports::standInBadInput()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    m_server->clearScripts();
    const QList<StandInServer::Header> headers = admin();
    StandInServer::Reply reply = m_server->call("GET", path, {}, headers);
    // The refusal may come at once or as the outcome of a job. Either way its status has to be
    // 400.
    if (reply.status == 202)
        reply = m_server->jobResult(reply.object(), headers);
    QCOMPARE(reply.status, 400);
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
}

int main(int argc, char **argv)
{
    // Qt WebEngine has to be initialized before the application object exists, which is why the
    // test has a main() of its own in place of Qt Test's macro.
    QtWebEngineQuick::initialize();
    // A full QApplication, created before the test object, since the models, fonts and PDF
    // printing need a running GUI application.
    QApplication app(argc, argv);
    TestPeriodReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_periodreports.moc"
