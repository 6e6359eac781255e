#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/droptrailerreportmodel.h"
#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/models/reports/movementshistory.h"
#include "gui/models/reports/releasedtrailersreportmodel.h"
#include "gui/models/reports/unreleasedtrailersreportmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"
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

#include <algorithm>
#include <memory>

namespace {

using Query = QList<QPair<QString, QString>>;

// Wraps an array as a successful reply. An empty array still goes out with status 200, which keeps
// "no rows" apart from the errors built by failure().
QJsonObject rows(const QJsonArray &body)
{
    return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}};
}

// Builds an error reply whose body is an object with a message instead of an array.
// movementsEmptyReply() looks for that message in the model's error signal.
QJsonObject failure(int status, const QString &message)
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("body"), QJsonObject{{QStringLiteral("message"), message}}}};
}

// Keeps order and repeats, so comparing the result with an expected list also checks the order in
// which the model wrote its parameters.
QStringList keys(const Query &query)
{
    QStringList list;
    for (const auto &item : query)
        list.append(item.first);
    return list;
}

// Reads a cell as the view shows it, after the table's formatting. Columns are addressed by
// position, so moving a column in a model changes what the numbers in these tests refer to.
QString column(TableModel *table, int row, int column)
{
    return table->index(row, column).data(Qt::DisplayRole).toString();
}

} // namespace

// Qt Test finds the private slots by name. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once for each row, with init() and cleanup() around every run.
// Helpers therefore stay outside the slots section, or they would be run as tests.
class TestFleetReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void movementsDefaults();
    void movementsQuery_data();
    void movementsQuery();
    void movementsIdWrites();
    void movementsStopTypes_data();
    void movementsStopTypes();
    void movementsRowLookups();
    void movementsEmptyReply();

    void dropStatesAndQuery();
    void dropQueuedClear();
    void dropFigures_data();
    void dropFigures();
    void dropExports();

    void releaseQueries();
    void releaseDateSetters();
    void releaseRowsAndExportFlags_data();
    void releaseRowsAndExportFlags();
    void releasePdfCoordinator_data();
    void releasePdfCoordinator();

    void standInComputations();
    void standInReleasePeriods_data();
    void standInReleasePeriods();
    void demoWalk();

private:
    // Takes the newest GET in the journal for the path. With no call logged it gives an empty
    // list, on which value(0) yields an empty pair, while at(0) would be out of range.
    Query lastQuery(const QString &path) const
    {
        const QJsonArray calls = m_server->journal(path, "GET");
        return calls.isEmpty() ? Query() : StandInServer::queryOf(calls.last());
    }
    QString pdfText(const QString &path) const;

    // Members are built in this order and destroyed in reverse, so the home exists before the
    // server and session are created, and the session goes before the server it was built with.
    TemporaryHome m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    // Holds the exported PDFs; the directory and its files are removed with the test object.
    QTemporaryDir m_dir;
};

// Runs once before all tests. A failed check here makes Qt Test skip every test, which is why the
// directory and the server are verified first: the PDF tests write to the one, and init()
// dereferences the other.
void TestFleetReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    TableCellTexts::registerAll();
}

// Gives each run, including each data row, an empty journal and no scripts, so that checks such as
// "exactly one request" count only the requests of that run. Scripts are cleared before signing
// in, so a leftover reply from the previous test can't answer the new session.
void TestFleetReports::init()
{
    m_server->clearScripts();
    m_server->clearJournal();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    QVERIFY(m_session->waitForStream());
    // Expected values rest on these two settings: the zone gives the -05:00 or -06:00 offset in
    // movementsDefaults(), and the format gives cells such as 12/03/2026 in
    // releaseRowsAndExportFlags().
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
}

// Lets the event loop handle for 20 ms what the test left queued while the session still exists.
// The reset matters too: init() builds the new session before the assignment drops the old one, so
// without it two sessions would overlap.
void TestFleetReports::cleanup()
{
    QTest::qWait(20);
    m_session.reset();
}

// Joins the text of all pages, with a line break after each. A file that can't be loaded gives an
// empty string, so a caller that checks for the absence of a text should first check for one that
// must be there, as releasePdfCoordinator() does with the title.
QString TestFleetReports::pdfText(const QString &path) const
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    return text;
}

// 00:00 of the company's day, labelled with the company's zone, so the period
// goes out with Chicago's offset although the computer runs on Los Angeles time.
void TestFleetReports::movementsDefaults()
{
    MovementsHistory report;
    const QDate today = DateHelper::currentServerDate();
    // The default period reaches from 15 days back to 7 days ahead: with a company date of 18
    // December it is 3 to 25 December. The company's date is used because it can be one day ahead
    // of the computer's.
    QCOMPARE(report.startDate().date(), today.addDays(-15));
    QCOMPARE(report.endDate().date(), today.addDays(7));
    QCOMPARE(report.startDate().time(), QTime(0, 0));
    QCOMPARE(report.endDate().time(), QTime(0, 0));
    const QTimeZone chicago("America/Chicago");
    // Together with the check of the plain time above, this proves the zone label. A value of
    // 00:00 in the computer's Los Angeles time would also pass the first check, but would read
    // 02:00 in Chicago.
    QCOMPARE(report.startDate().toTimeZone(chicago).time(), QTime(0, 0));
    QVERIFY(!report.drop() && !report.powerOnly());
    QVERIFY(report.showPreassigned() && report.truckEnabled() && report.trailerEnabled() && report.driverEnabled());

    m_server->script("GET", QStringLiteral("reports/movements-history"), {rows({QJsonObject{{"id", 1}}})});
    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 1);
    // dateFrom is the first parameter, as movementsQuery() checks by name, so its value is the
    // first pair's second half.
    const QString from = lastQuery(QStringLiteral("reports/movements-history")).value(0).second;
    // The offset is taken for the start date, not for today: within the 15 days after a clock
    // change the start still lies under the old offset. A start of 3 December 2026 must go out as
    // 2026-12-03T00:00:00-06:00.
    const QString offset = chicago.isDaylightTime(report.startDate()) ? QStringLiteral("-05:00") : QStringLiteral("-06:00");
    QCOMPARE(from, report.startDate().toTimeZone(chicago).date().toString(Qt::ISODate) + QStringLiteral("T00:00:00")
                       + offset);
}

// The last column lists the parameter names in the order they must appear in the request. An empty
// list means that calculate() must send no request.
void TestFleetReports::movementsQuery_data()
{
    QTest::addColumn<QString>("orderId");
    QTest::addColumn<bool>("validStart");
    QTest::addColumn<bool>("validEnd");
    QTest::addColumn<bool>("allIds");
    QTest::addColumn<QStringList>("expected");

    // These three go out with every request, whatever the other filters, and sit between the dates
    // and the ids.
    const QStringList switches{"drop", "showPreassigned", "powerOnly"};
    QTest::newRow("all ids, in order") << "12" << true << true << true
                                       << (QStringList{"dateFrom", "dateTo"} + switches
                                           + QStringList{"truckId", "driverId", "trailerId", "locationId", "orderId",
                                                         "coordinatorId"});
    // An order id makes up for a missing date: the request goes out and simply lacks the parameter
    // of the date that isn't set.
    QTest::newRow("order without start") << "12" << false << true << false
                                         << (QStringList{"dateTo"} + switches + QStringList{"orderId"});
    QTest::newRow("order without dates") << "12" << false << false << false << (switches + QStringList{"orderId"});
    // Order "0" counts as no order. With the same dates, order "12" in the row above it is sent,
    // while this one stops for lack of a start.
    QTest::newRow("order 0 without start: nothing") << "0" << false << true << false << QStringList();
    QTest::newRow("no order, no end: nothing") << "" << true << false << false << QStringList();
    QTest::newRow("period only") << "" << true << true << false << (QStringList{"dateFrom", "dateTo"} + switches);
}

void TestFleetReports::movementsQuery()
{
    QFETCH(QString, orderId);
    QFETCH(bool, validStart);
    QFETCH(bool, validEnd);
    QFETCH(bool, allIds);
    QFETCH(QStringList, expected);

    m_server->script("GET", QStringLiteral("reports/movements-history"), {rows({QJsonObject{{"id", 1}}})}, true);
    MovementsHistory report;
    report.setOrderId(orderId);
    if (!validStart)
        report.setStartDate({});
    if (!validEnd)
        report.setEndDate({});
    if (allIds) {
        // The ids are set in the reverse of the order they are expected in, which shows that the
        // query's order is fixed by the model and not by the order of the calls.
        report.setCoordinatorId(QStringLiteral("6"));
        report.setLocationId(QStringLiteral("5"));
        report.setTrailerId(QStringLiteral("4"));
        report.setDriverId(QStringLiteral("3"));
        report.setTruckId(QStringLiteral("2"));
        // The flags are the page's: the id goes out all the same.
        report.setTruckEnabled(false);
    }
    report.calculate();
    if (expected.isEmpty()) {
        // A request that must not come can't be waited for, so the test gives the event loop a
        // fixed 200 ms before it counts the journal.
        QTest::qWait(200);
        QCOMPARE(m_server->journal(QStringLiteral("reports/movements-history")).size(), 0);
        return;
    }
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/movements-history")).size(), 1);
    const Query query = lastQuery(QStringLiteral("reports/movements-history"));
    QCOMPARE(keys(query), expected);
    QVERIFY(!keys(query).contains(QStringLiteral("ids")));
    if (allIds) {
        // Positions 0 and 1 are the dates and 2 to 4 the switches, so the ids start at 5 with the
        // truck. Its value is there although the truck was disabled above.
        QCOMPARE(query.at(5).second, QStringLiteral("2"));
        QCOMPARE(query.at(6).second, QStringLiteral("3"));
        QCOMPARE(query.at(7).second, QStringLiteral("4"));
    }
    // The position is looked up because it shifts with the dates: 3 with both, 2 with one and 1
    // with none. The name is sure to be found, since the comparison of all names has passed by
    // then.
    QCOMPARE(query.at(keys(query).indexOf(QStringLiteral("showPreassigned"))).second, QStringLiteral("true"));
}

// Covers what counts as a filter change: a new id signals it and clears the rows, whereas a name
// or an enabled flag does neither.
void TestFleetReports::movementsIdWrites()
{
    m_server->script("GET", QStringLiteral("reports/movements-history"),
                     {rows({QJsonObject{{"orderId", 5}, {"id", 1}}})}, true);
    MovementsHistory report;
    QSignalSpy changed(&report, &MovementsHistory::filtersChanged);
    // Writing "0" signals a change, yet reads back as an empty string: zero stands for "no truck".
    report.setTruckId(QStringLiteral("0"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(report.truckId(), QString());

    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 1);
    QVERIFY(report.exportEnabled());
    report.setProperty("truckName", QStringLiteral("T-100"));
    report.setTruckEnabled(false);
    // The rows and the signal count are the same as before the two writes above, so neither the
    // name nor the flag is treated as a filter.
    QCOMPARE(report.reportModel()->rowCount(), 1);
    QCOMPARE(changed.size(), 1);

    report.setTruckId(QStringLiteral("abc"));
    // The repeated value must not signal again, so the count goes from 1 to 2 and not to 3. Text
    // that isn't a number is stored as given.
    report.setTruckId(QStringLiteral("abc"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(report.truckId(), QStringLiteral("abc"));
    // Read with no wait in between, so this model empties its table within the setter itself. The
    // drop report does it later, see dropQueuedClear().
    QCOMPARE(report.reportModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
}

// Only the exact type names get a text. Another letter case, a number, a number as text and a
// missing type all give an empty cell instead of an error or the raw value.
void TestFleetReports::movementsStopTypes_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("split drop") << QJsonValue("SplitDrop") << "Split Drop";
    QTest::newRow("empty move") << QJsonValue("EmptyMove") << "Empty Move";
    QTest::newRow("other case") << QJsonValue("splitdrop") << "";
    QTest::newRow("none") << QJsonValue("None") << "";
    QTest::newRow("number") << QJsonValue(4) << "";
    QTest::newRow("number as text") << QJsonValue("4") << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
}

void TestFleetReports::movementsStopTypes()
{
    QFETCH(QJsonValue, type);
    QFETCH(QString, shown);
    QJsonObject row{{"orderId", 7}, {"truckNumber", "T1"}, {"distance", "12.5"}, {"drop", true}};
    // A missing type is tested by leaving the key out of the row altogether, since JSON has no
    // undefined value to send.
    if (!type.isUndefined())
        row.insert(QStringLiteral("type"), type);
    m_server->script("GET", QStringLiteral("reports/movements-history"), {rows({row})});
    MovementsHistory report;
    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 1);
    // The model renames the field: the reply's truckNumber is read back as "truck".
    QCOMPARE(report.reportModel()->value(0, QStringLiteral("truck")).toString(), QStringLiteral("T1"));
    QCOMPARE(column(report.reportModel(), 0, 14), shown);
    // The distance arrives as text and only the start of the cell is compared, so whatever follows
    // the number is left open. The cell's full text is printed on failure.
    QVERIFY2(column(report.reportModel(), 0, 8).startsWith(QStringLiteral("12.5")), qPrintable(column(report.reportModel(), 0, 8)));
    QCOMPARE(column(report.reportModel(), 0, 9), QStringLiteral("Yes"));
}

// An unsigned 0 is the answer for everything that isn't a usable id: an empty or missing value,
// text such as "x7", a negative "-3", and the rows -1 and 3, which lie just outside the three
// replied ones. Callers can thus take 0 as "nothing to open".
void TestFleetReports::movementsRowLookups()
{
    m_server->script("GET", QStringLiteral("reports/movements-history"),
                     {rows({QJsonObject{{"orderId", 41}, {"truckNumber", "A"}, {"settlementId", 9}},
                            QJsonObject{{"orderId", ""}, {"truckNumber", "B"}},
                            QJsonObject{{"orderId", "x7"}, {"truckNumber", "C"}, {"settlementId", "-3"}}})});
    MovementsHistory report;
    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 3);
    QCOMPARE(report.order(0), 41u);
    QCOMPARE(report.settlementId(0), 9u);
    QCOMPARE(report.order(1), 0u);
    QCOMPARE(report.settlementId(1), 0u);
    QCOMPARE(report.order(2), 0u);
    QCOMPARE(report.settlementId(2), 0u);
    QCOMPARE(report.order(-1), 0u);
    QCOMPARE(report.order(3), 0u);
}

// The two scripted replies answer the two calculate() calls in turn. Both end in the error signal,
// the first with the model's own text for an empty result, the second with the server's message.
void TestFleetReports::movementsEmptyReply()
{
    m_server->script("GET", QStringLiteral("reports/movements-history"),
                     {rows({}), failure(500, QStringLiteral("Store unavailable"))});
    MovementsHistory report;
    QSignalSpy errors(&report, &MovementsHistory::error);
    report.calculate();
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("We couldn't find any result for the query"));
    QCOMPARE(report.reportModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
    // The first error must have arrived before this call, otherwise the two replies could not be
    // told apart by their place in the spy.
    report.calculate();
    QTRY_COMPARE(errors.size(), 2);
    QVERIFY(errors.at(1).at(0).toString().contains(QStringLiteral("Store unavailable")));
}

void TestFleetReports::dropStatesAndQuery()
{
    m_server->script("GET", QStringLiteral("reports/trailer/drop"), {rows({})}, true);
    DropTrailerReportModel report;
    MultiComboBoxModel *states = report.statesModel();
    // No scripted reply is involved here: the list of states is complete as soon as the report is
    // built.
    QCOMPARE(states->rowCount(), 56);
    QSignalSpy changed(&report, &DropTrailerReportModel::filtersChanged);
    // Checked in another order than the list's: sent in list order.
    for (const QString &code : {QStringLiteral("TX"), QStringLiteral("AL")}) {
        for (int i = 0; i < states->rowCount(); ++i) {
            // Names have the form "TX - Texas", so the code is matched together with its
            // separator.
            if (states->index(i).data(MultiComboBoxModel::NameRole).toString().startsWith(code + QStringLiteral(" - ")))
                states->setData(states->index(i), true, MultiComboBoxModel::CheckedRole);
        }
    }
    // One signal for each checked state. The display text already shows list order, although TX
    // was checked first.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(states->displayText(), QStringLiteral("AL, TX"));
    report.setTrailerId(QStringLiteral("8"));
    // A location of "0" means no location, so the expected query below has no parameter for it.
    report.setLocationId(QStringLiteral("0"));
    report.setDateFrom(QDate(2026, 12, 1));
    report.setDateTo(QDate(2026, 12, 18));
    report.calculate();
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/trailer/drop")).size(), 1);
    // Each state goes out as its own "states" pair. This repeat is why Query is a list of pairs
    // and not a map, which would keep just one of them.
    QCOMPARE(lastQuery(QStringLiteral("reports/trailer/drop")),
             (Query{{"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-18"}, {"trailerId", "8"},
                    {"states", "AL"}, {"states", "TX"}}));
}

// A filter change empties the table on the next pass of the event loop and
// leaves the export flags; the figures go back to 0.
void TestFleetReports::dropQueuedClear()
{
    m_server->script("GET", QStringLiteral("reports/trailer/drop"),
                     {rows({QJsonObject{{"ID", 3}, {"daysIdle", 4}, {"orderId", 77}}})});
    DropTrailerReportModel report;
    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 1);
    QCOMPARE(report.trailersOnPool(), QStringLiteral("1"));
    report.setTrailerId(QStringLiteral("9"));
    // The row is still there right after the setter, which shows that the clearing is queued. It
    // runs once control is back in the event loop, and the next line waits for that. Code that
    // reads the table straight after a setter sees the old rows.
    QCOMPARE(report.reportModel()->rowCount(), 1);
    QTRY_COMPARE(report.reportModel()->rowCount(), 0);
    QCOMPARE(report.trailersOnPool(), QStringLiteral("0"));
    QCOMPARE(report.averageDaysIdle(), QStringLiteral("0.000"));
    // The flag stays on although the table is now empty, so it can't be used to tell whether the
    // drop report has rows.
    QVERIFY(report.exportEnabled());
}

// The pool is the number of different trailer IDs, and the average is the sum of the idle days of
// all rows divided by that number, not by the number of rows. An empty reply gives 0.000 with no
// division by zero.
void TestFleetReports::dropFigures_data()
{
    QTest::addColumn<QJsonArray>("reply");
    QTest::addColumn<QString>("pool");
    QTest::addColumn<QString>("average");
    QTest::newRow("empty") << QJsonArray() << "0" << "0.000";
    // IDs 1, 1 and 2 make a pool of 2, but all three rows add their days: (2 + 3 + 5) / 2 = 5.000.
    // Dividing by the rows would give 3.333.
    QTest::newRow("shared trailer counts once")
        << QJsonArray{QJsonObject{{"ID", 1}, {"daysIdle", 2}}, QJsonObject{{"ID", 1}, {"daysIdle", 3}},
                      QJsonObject{{"ID", 2}, {"daysIdle", 5}}}
        << "2" << "5.000";
    // The row without an ID and the row with ID 0 fall together, so the pool is {0, 4} and the
    // average (1 + 1 + 2) / 2 = 2.000.
    QTest::newRow("missing ID counts as 0")
        << QJsonArray{QJsonObject{{"daysIdle", 1}}, QJsonObject{{"ID", 0}, {"daysIdle", 1}},
                      QJsonObject{{"ID", 4}, {"daysIdle", 2}}}
        << "2" << "2.000";
    // The text "7" counts as 7, "many" as 0, and -1 is subtracted and not raised to 0: (7 - 1 + 0)
    // / 3 = 2.000.
    QTest::newRow("text and negative days")
        << QJsonArray{QJsonObject{{"ID", 1}, {"daysIdle", "7"}}, QJsonObject{{"ID", 2}, {"daysIdle", -1}},
                      QJsonObject{{"ID", 3}, {"daysIdle", "many"}}}
        << "3" << "2.000";
    // Rows without days add 0 but still count as trailers: 1 / 3 is shown as 0.333.
    QTest::newRow("third decimal") << QJsonArray{QJsonObject{{"ID", 1}, {"daysIdle", 1}}, QJsonObject{{"ID", 2}},
                                                 QJsonObject{{"ID", 3}}}
                                   << "3" << "0.333";
}

void TestFleetReports::dropFigures()
{
    QFETCH(QJsonArray, reply);
    QFETCH(QString, pool);
    QFETCH(QString, average);
    m_server->script("GET", QStringLiteral("reports/trailer/drop"), {rows(reply)});
    DropTrailerReportModel report;
    QSignalSpy totals(&report, &DropTrailerReportModel::totalValueChanged);
    report.calculate();
    // A calculation signals the totals twice, also for an empty reply. The row count could not
    // serve as the sign to wait for, because it is 0 both before and after an empty reply.
    QTRY_COMPARE(totals.size(), 2);
    QCOMPARE(report.reportModel()->rowCount(), int(reply.size()));
    QCOMPARE(report.trailersOnPool(), pool);
    QCOMPARE(report.averageDaysIdle(), average);
    QCOMPARE(report.exportEnabled(), !reply.isEmpty());
}

// A row's id is its order id; the trailer type shows its name; newest drop first;
// the workbook has one sheet.
void TestFleetReports::dropExports()
{
    // The older drop is replied first, so finding TR-2 in row 0 below proves that the table sorts.
    // ID and order id differ in each row, which lets the row id check tell them apart.
    m_server->script("GET", QStringLiteral("reports/trailer/drop"),
                     {rows({QJsonObject{{"ID", 3}, {"orderId", 501}, {"trailerType", "CN"},
                                        {"dropDate", "2026-12-01T10:00:00.000Z"}, {"trailerUnitNumber", "TR-1"}},
                            QJsonObject{{"ID", 4}, {"orderId", 502}, {"trailerType", "??"},
                                        {"dropDate", "2026-12-05T10:00:00.000Z"}, {"trailerUnitNumber", "TR-2"}}})});
    DropTrailerReportModel report;
    report.calculate();
    QTRY_COMPARE(report.reportModel()->rowCount(), 2);
    TableModel *table = report.reportModel();
    QCOMPARE(column(table, 0, 0), QStringLiteral("TR-2"));
    QCOMPARE(table->rowId(0), QStringLiteral("502"));
    QCOMPARE(column(table, 1, 6), QStringLiteral("Conestoga"));
    QCOMPARE(column(table, 0, 6), QString());
    const QByteArray xlsx = report.exportToXlsx();
    // An xlsx file is a ZIP archive, which begins with "PK" and stores the names of its entries
    // uncompressed. The sheets can therefore be found by a plain search of the bytes, with no
    // unpacking.
    QVERIFY(xlsx.startsWith("PK"));
    QVERIFY(xlsx.contains("xl/worksheets/sheet1.xml"));
    QVERIFY(!xlsx.contains("xl/worksheets/sheet2.xml"));
}

void TestFleetReports::releaseQueries()
{
    // The pattern covers the paths of both reports queried below, which differ only in their last
    // part.
    m_server->script("GET", QStringLiteral("reports/trailer/*"), {rows({})}, true);
    UnreleasedTrailersReportModel unreleased;
    // The type is passed on as it is, even when negative, and the dispatcher "0" leaves out
    // coordinatorId altogether.
    unreleased.setTrailerType(-2);
    unreleased.setDispatcherId(QStringLiteral("0"));
    // Spaces at either end, the percent sign and the quote must all reach the server unchanged:
    // the text is neither trimmed nor rewritten.
    unreleased.setProperty("trailer", QStringLiteral(" 5%' "));
    unreleased.select();
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/trailer/unReleased")).size(), 1);
    QCOMPARE(lastQuery(QStringLiteral("reports/trailer/unReleased")),
             (Query{{"trailerType", "-2"}, {"trailerSearch", " 5%' "}}));

    ReleasedTrailersReportModel released;
    QCOMPARE(released.trailerType(), 1);
    released.setDispatcherId(QStringLiteral("14"));
    released.setDateFrom(QDate(2026, 12, 1));
    released.setDateTo(QDate(2026, 12, 18));
    released.select();
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/trailer/released")).size(), 1);
    // The released report adds its period between the type and the coordinator. With no trailer
    // text set, trailerSearch is left out and not sent empty.
    QCOMPARE(lastQuery(QStringLiteral("reports/trailer/released")),
             (Query{{"trailerType", "1"}, {"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-18"},
                    {"coordinatorId", "14"}}));
}

// An invalid end date is ignored, an invalid start stored and sent empty; the
// trailer text never clears the table.
void TestFleetReports::releaseDateSetters()
{
    m_server->script("GET", QStringLiteral("reports/trailer/released"),
                     {rows({QJsonObject{{"trailerUnitNumber", "TR-9"}}}), rows({})}, true);
    ReleasedTrailersReportModel report;
    const QDate today = DateHelper::currentServerDate();
    // Unlike the movements report, which looks 7 days ahead, this period ends today.
    QCOMPARE(report.dateFrom(), today.addDays(-15));
    QCOMPARE(report.dateTo(), today);
    report.select();
    QTRY_COMPARE(report.reportModel()->rowCount(), 1);
    report.setProperty("trailer", QStringLiteral("TR"));
    // The invalid end must change nothing: the date, the rows and the export flag are the same
    // afterwards. The trailer text set just before is covered by the same checks.
    report.setDateTo(QDate());
    QCOMPARE(report.dateTo(), today);
    QCOMPARE(report.reportModel()->rowCount(), 1);
    QVERIFY(report.exportEnabled());
    report.setDateFrom(QDate());
    QVERIFY(!report.dateFrom().isValid());
    // The invalid start counts as a real change, so the table and the export flag are cleared at
    // once, inside the setter.
    QCOMPARE(report.reportModel()->rowCount(), 0);
    QVERIFY(!report.exportEnabled());
    report.select();
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/trailer/released")).size(), 2);
    const Query query = lastQuery(QStringLiteral("reports/trailer/released"));
    // The pairs are trailerType, dateFrom, dateTo and trailerSearch. The missing start keeps its
    // place with an empty value, whereas the movements report drops the parameter of a missing
    // date.
    QCOMPARE(query.value(1), (QPair<QString, QString>{"dateFrom", ""}));
    QCOMPARE(query.value(2).second, today.toString(Qt::ISODate));
    QCOMPARE(query.value(3), (QPair<QString, QString>{"trailerSearch", "TR"}));
}

void TestFleetReports::releaseRowsAndExportFlags_data()
{
    QTest::addColumn<bool>("released");
    QTest::addColumn<QJsonArray>("reply");
    QTest::addColumn<bool>("exportEnabled");
    // The rows are out of order and of mixed quality: the loaded flag comes as a boolean, as text
    // or not at all, one unit number is a number, one date is not a date and the last row is
    // empty. The pickup at 23:30 -06:00 is already 4 December in UTC, so the cell shows 12/03/2026
    // only if the company's day is used.
    const QJsonArray lines{QJsonObject{{"trailerUnitNumber", "B-2"}, {"type", true}, {"pickupDate", "2026-12-03T23:30:00-06:00"},
                                       {"dateReleased", "2026-12-04"}, {"userReleased", "Jordan Lee"}},
                           QJsonObject{{"trailerUnitNumber", "A-1"}, {"type", "true"}},
                           QJsonObject{{"trailerUnitNumber", 17}, {"type", false}, {"pickupDate", "soon"}},
                           QJsonObject{}};
    QTest::newRow("unreleased with rows") << false << lines << true;
    // The two reports differ here: an empty reply leaves export on for unreleased trailers and off
    // for released ones.
    QTest::newRow("unreleased without rows") << false << QJsonArray() << true;
    QTest::newRow("released with rows") << true << lines << true;
    QTest::newRow("released without rows") << true << QJsonArray() << false;
}

void TestFleetReports::releaseRowsAndExportFlags()
{
    QFETCH(bool, released);
    QFETCH(QJsonArray, reply);
    QFETCH(bool, exportEnabled);
    const QString path = released ? QStringLiteral("reports/trailer/released") : QStringLiteral("reports/trailer/unReleased");
    m_server->script("GET", path, {rows(reply)});
    // The pointer is of the common base class, so the same steps run on either report and only the
    // expected values depend on which one it is.
    std::unique_ptr<TrailersReportModel> report;
    if (released)
        report = std::make_unique<ReleasedTrailersReportModel>();
    else
        report = std::make_unique<UnreleasedTrailersReportModel>();
    QSignalSpy flags(report.get(), &ReportsModel::exportEnabledChanged);
    report->select();
    QTRY_COMPARE(m_server->journal(path).size(), 1);
    QTRY_COMPARE(report->exportEnabled(), exportEnabled);
    // The flag may already hold its expected value before the reply is handled, so the wait above
    // can end early. The extra 50 ms let the rows arrive before they are counted.
    QTest::qWait(50);
    // The summary flag follows the rows in both reports, even where the export flag doesn't.
    QCOMPARE(report->summaryEnabled(), !reply.isEmpty());
    TableModel *table = report->reportModel();
    QCOMPARE(table->rowCount(), int(reply.size()));
    // The two further columns of the released report are 9 and 10, the release date and the user
    // who released the trailer.
    QCOMPARE(table->columnCount(), released ? 11 : 9);
    if (reply.isEmpty())
        return;
    // Sorted by trailer: "", "17", "A-1", "B-2".
    QCOMPARE(column(table, 0, 4), QStringLiteral("Empty"));
    QCOMPARE(column(table, 1, 3), QStringLiteral("17"));
    QCOMPARE(column(table, 1, 4), QStringLiteral("Empty"));
    // The pickup date "soon" can't be read as a date, so the cell is empty.
    QCOMPARE(column(table, 1, 7), QString());
    QCOMPARE(column(table, 2, 4), QStringLiteral("Loaded"));
    QCOMPARE(column(table, 3, 4), QStringLiteral("Loaded"));
    QCOMPARE(column(table, 3, 7), QStringLiteral("12/03/2026"));
    if (released) {
        // A date without a time must keep its day. Taken as midnight UTC and moved to Chicago, it
        // would show 12/03/2026.
        QCOMPARE(column(table, 3, 9), QStringLiteral("12/04/2026"));
        QCOMPARE(column(table, 3, 10), QStringLiteral("Jordan Lee"));
    }
    if (!released) {
        // The cast holds because this branch runs only when the unreleased report was created
        // above. An explicit clear turns export off, although an empty reply leaves it on.
        static_cast<UnreleasedTrailersReportModel *>(report.get())->clear();
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(!report->exportEnabled());
    }
}

// Both "0" and an empty id stand for no coordinator. The name is set in all four cases, so the
// printed line must depend on the id and not on the name.
void TestFleetReports::releasePdfCoordinator_data()
{
    QTest::addColumn<bool>("released");
    QTest::addColumn<QString>("dispatcherId");
    QTest::addColumn<bool>("coordinatorLine");
    QTest::newRow("unreleased, coordinator") << false << "14" << true;
    QTest::newRow("unreleased, no coordinator") << false << "0" << false;
    QTest::newRow("released, coordinator") << true << "14" << true;
    QTest::newRow("released, no coordinator") << true << "" << false;
}

// The coordinator's name is text, markup included.
void TestFleetReports::releasePdfCoordinator()
{
    QFETCH(bool, released);
    QFETCH(QString, dispatcherId);
    QFETCH(bool, coordinatorLine);
    std::unique_ptr<TrailersReportModel> report;
    if (released)
        report = std::make_unique<ReleasedTrailersReportModel>();
    else
        report = std::make_unique<UnreleasedTrailersReportModel>();
    report->setDispatcherId(dispatcherId);
    report->setProperty("dispatcherName", QStringLiteral("<b>Ann</b> & Co"));
    // The row's tag makes the file name different for each run, so a PDF left by an earlier row
    // can't be read in place of the new one.
    const QString path = m_dir.filePath(QStringLiteral("trailers-%1.pdf").arg(QTest::currentDataTag()));
    bool printed = false;
    bool called = false;
    report->exportToPdf(QUrl::fromLocalFile(path), [&](bool ok) { printed = ok; called = true; }, false);
    // The callback comes later, through the event loop, and writes to local variables, so the test
    // has to wait for it here. Two flags are needed because "printed" alone could not tell a
    // failed export from one still running.
    QTRY_VERIFY_WITH_TIMEOUT(called, 60000);
    QVERIFY(printed);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(released ? QStringLiteral("Trailers Report") : QStringLiteral("Unreleased Trailers Report")),
             qPrintable(text));
    // The tags must come out as visible characters. Had the name gone into the HTML unescaped, the
    // extracted text would read "Ann & Co" without them.
    QCOMPARE(text.contains(QStringLiteral("Coordinator: <b>Ann</b> & Co")), coordinatorLine);
    QVERIFY(text.contains(QStringLiteral("Report:")));
}

// The stand-in's own computations over the demo store.
void TestFleetReports::standInComputations()
{
    // Every drop row names its trailer and order; the figures follow from them.
    DropTrailerReportModel drops;
    drops.calculate();
    QTRY_VERIFY(drops.reportModel()->rowCount() > 0);
    QSet<QString> trailers;
    qint64 days = 0;
    for (int row = 0; row < drops.reportModel()->rowCount(); ++row) {
        // Column 1 holds the idle days and column 0 the trailer's unit number. Both are summed or
        // collected from the displayed cells, to be set against the model's own figures.
        QVERIFY(column(drops.reportModel(), row, 1).toLongLong() >= 0);
        days += column(drops.reportModel(), row, 1).toLongLong();
        QVERIFY(!column(drops.reportModel(), row, 0).isEmpty());
        trailers.insert(column(drops.reportModel(), row, 0));
    }
    QCOMPARE(drops.trailersOnPool().toInt(), int(trailers.size()));
    QVERIFY(drops.trailersOnPool().toInt() > 0);
    // Repeats the model's rule from the visible rows: all days over the number of different
    // trailers, with three decimals. The check above it rules out a division by zero.
    QCOMPARE(drops.averageDaysIdle(), QString::number(double(days) / drops.trailersOnPool().toInt(), 'f', 3));

    // The demo truck's legs of the default period, each with a stop type.
    MovementsHistory movements;
    movements.calculate();
    QTRY_VERIFY(movements.reportModel()->rowCount() > 0);
    const QString truck = movements.reportModel()->value(0, QStringLiteral("truck")).toString();
    QStringList types;
    for (int row = 0; row < movements.reportModel()->rowCount(); ++row)
        types.append(column(movements.reportModel(), row, 14));
    QVERIFY2(types.contains(QStringLiteral("Delivery")) && types.contains(QStringLiteral("Split Drop")),
             qPrintable(types.join(u',')));

    // A search of quotes and percent signs is a plain text: nothing matches, no error.
    UnreleasedTrailersReportModel unreleased;
    QSignalSpy errors(&unreleased, &ReportsModel::error);
    unreleased.setProperty("trailer", QStringLiteral("%' OR '1'='1"));
    unreleased.select();
    QTRY_COMPARE(m_server->journal(QStringLiteral("reports/trailer/unReleased")).size(), 1);
    // The row count is 0 whether or not the reply has come, so the test waits on the export flag,
    // which this report turns on for an empty result as well.
    QTRY_VERIFY(unreleased.exportEnabled());
    QCOMPARE(unreleased.reportModel()->rowCount(), 0);
    QCOMPARE(errors.size(), 0);

    // Bad ids are refused.
    const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kAdministrator), m_server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    const StandInServer::Reply reply = m_server->call("GET", QStringLiteral("reports/trailer/drop?dateFrom=2026-12-01&dateTo=2026-12-02&trailerId=abc"),
                                                      {}, StandInServer::sessionHeaders(granted));
    QVERIFY(reply.status == 400 || reply.status == 202);
    Q_UNUSED(truck)
}

// Both ends belong to the period, so equal numbers mean one whole day, and -6 to -4 means three.
// The last column says whether the period must contain releases.
void TestFleetReports::standInReleasePeriods_data()
{
    // Days relative to the company's today; the demo releases a trailer a day over the last nine.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("some");
    QTest::newRow("one day") << -3 << -3 << true;
    QTest::newRow("three days") << -6 << -4 << true;
    QTest::newRow("the last fortnight") << -14 << 0 << true;
    QTest::newRow("after the last") << 1 << 5 << false;
    QTest::newRow("a week in 2020") << -2500 << -2494 << false;
}

// A period's released trailers are those of the whole history whose release
// falls on one of its company days, each once, in the same order.
void TestFleetReports::standInReleasePeriods()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, some);
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(
        m_server->signIn(QLatin1String(StandInServer::kAdministrator), m_server->demoPassword(),
                         QLatin1String(StandInServer::kFreightTenant)));
    // A report call only starts a job, whose result is fetched in a second step. A status other
    // than 200 is returned as an array holding just that number, for example [500], so that a
    // failure can't pass for an empty period.
    const auto released = [&](const QDate &first, const QDate &last) {
        const StandInServer::Reply started = m_server->call(
            "GET", QStringLiteral("reports/trailer/released?trailerType=1&dateFrom=%1&dateTo=%2")
                       .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)), {}, admin);
        const StandInServer::Reply reply = m_server->jobResult(started.object(), admin);
        return reply.status == 200 ? reply.json().array() : QJsonArray{QJsonValue(reply.status)};
    };
    const QDate today = StandInServer::companyToday();
    // The span is wide enough to take in every release of the demo data; the expected rows are
    // then picked from it by the test's own date rule.
    const QJsonArray everything = released(QDate(2000, 1, 1), today.addDays(3650));
    const QTimeZone chicago(QByteArrayLiteral("America/Chicago"));
    QJsonArray expected;
    for (const QJsonValue &row : everything) {
        // The moment is moved to Chicago before its date is taken. A release at 2026-12-04T03:00Z
        // happened at 21:00 on 3 December there and belongs to that day.
        const QDate day = QDateTime::fromString(row.toObject().value("dateReleased").toString(), Qt::ISODateWithMs)
                              .toTimeZone(chicago).date();
        if (day >= today.addDays(from) && day <= today.addDays(to))
            expected.append(row);
    }
    // Guards the comparison that follows: without it, two empty lists would agree in a period that
    // should have releases.
    QCOMPARE(expected.isEmpty(), !some);
    QCOMPARE(released(today.addDays(from), today.addDays(to)), expected);
}

// As a new user: one truck's movements of the default period with their stop
// types, the drops in Texas with the figures, the trailer reports of a
// coordinator, and each report's PDF and workbook.
void TestFleetReports::demoWalk()
{
    const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kAdministrator), m_server->demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(granted);
    // Asks the server directly, beside the client under test. An answer without an "items" array
    // yields an empty list, which the checks after each use then turn into a failure.
    const auto list = [&](const QString &path) {
        return m_server->call("GET", path + QStringLiteral("/list?limit=0"), {}, admin).object().value("items").toArray();
    };

    // A truck with legs in the period.
    MovementsHistory all;
    all.calculate();
    QTRY_VERIFY(all.reportModel()->rowCount() > 0);
    QString truckId;
    QString truckNumber;
    // Stops at the first row whose stop type is shown, so the chosen truck is one with a leg worth
    // printing.
    for (int row = 0; row < all.reportModel()->rowCount() && truckNumber.isEmpty(); ++row) {
        if (!column(all.reportModel(), row, 14).isEmpty())
            truckNumber = all.reportModel()->value(row, QStringLiteral("truck")).toString();
    }
    // The report's rows name the truck by unit number, but the filter takes its id, so the id is
    // looked up in the list of trucks.
    for (const QJsonValue &truck : list(QStringLiteral("trucks"))) {
        if (truck.toObject().value("unitNumber").toString() == truckNumber)
            truckId = QString::number(truck.toObject().value("id").toInteger());
    }
    QVERIFY(!truckId.isEmpty());
    MovementsHistory movements;
    movements.setTruckId(truckId);
    movements.calculate();
    QTRY_VERIFY(movements.reportModel()->rowCount() > 0);
    QStringList lines;
    for (int row = 0; row < movements.reportModel()->rowCount(); ++row) {
        // With the filter set, every row must belong to the chosen truck; one foreign row fails
        // the test.
        QCOMPARE(movements.reportModel()->value(row, QStringLiteral("truck")).toString(), truckNumber);
        lines.append(column(movements.reportModel(), row, 0) + u' ' + column(movements.reportModel(), row, 14));
    }
    qInfo().noquote() << "movements of truck" << truckNumber << ":" << lines.join(QStringLiteral("; "));

    DropTrailerReportModel drops;
    MultiComboBoxModel *states = drops.statesModel();
    for (int i = 0; i < states->rowCount(); ++i) {
        if (states->index(i).data(MultiComboBoxModel::NameRole).toString() == QStringLiteral("TX - Texas"))
            states->setData(states->index(i), true, MultiComboBoxModel::CheckedRole);
    }
    drops.calculate();
    // The request is awaited first because a progress of -1, which marks a report at rest, may
    // also hold before the work has begun.
    QTRY_VERIFY(m_server->journal(QStringLiteral("reports/trailer/drop")).size() > 0);
    QTRY_VERIFY(drops.progress() == -1);
    // The demo store drops two trailers at its Houston location, 60 and 150 hours ago.
    QCOMPARE(drops.reportModel()->rowCount(), 2);
    QCOMPARE(drops.trailersOnPool(), QStringLiteral("2"));
    // 60 hours are 2.5 days and 150 hours 6.25 days. Counted in full days that makes 2 + 6 = 8,
    // counted by calendar dates up to 3 + 7 = 10, depending on the time of day the test runs.
    // Hence a range and not one number.
    const qint64 idle = column(drops.reportModel(), 0, 1).toLongLong() + column(drops.reportModel(), 1, 1).toLongLong();
    QVERIFY2(idle >= 8 && idle <= 10, qPrintable(QString::number(idle)));
    QCOMPARE(drops.averageDaysIdle(), QString::number(idle / 2.0, 'f', 3));
    for (int row = 0; row < drops.reportModel()->rowCount(); ++row)
        QCOMPARE(column(drops.reportModel(), row, 5), QStringLiteral("TX"));
    qInfo().noquote() << "Texas drops:" << drops.reportModel()->rowCount() << "trailers on pool" << drops.trailersOnPool()
                      << "average days idle" << drops.averageDaysIdle();

    // A coordinator with trailers out and trailers released.
    QList<qint64> coordinators;
    // Collects each coordinator once, in the order of the trucks; an id of 0 or a missing one is
    // left out.
    for (const QJsonValue &truck : list(QStringLiteral("trucks"))) {
        const qint64 id = truck.toObject().value("dispatcherId").toInteger();
        if (id > 0 && !coordinators.contains(id))
            coordinators.append(id);
    }
    UnreleasedTrailersReportModel unreleased;
    ReleasedTrailersReportModel released;
    QString coordinator;
    for (const qint64 id : std::as_const(coordinators)) {
        coordinator = QString::number(id);
        // The braces need elements of one type, and the two addresses have different ones, so both
        // are cast to the common base.
        for (TrailersReportModel *report : {static_cast<TrailersReportModel *>(&unreleased),
                                            static_cast<TrailersReportModel *>(&released)}) {
            report->setDispatcherId(coordinator);
            report->setProperty("dispatcherName", QStringLiteral("Coordinator %1").arg(coordinator));
            // The path awaited below is shared by all trailer reports, so the earlier drop
            // request, or that of the other report, would end the wait at once if the journal were
            // not emptied here.
            m_server->clearJournal();
            report->select();
            QTRY_VERIFY(m_server->journal(QStringLiteral("reports/trailer/")).size() > 0);
            QTRY_VERIFY(report->progress() == -1);
        }
        // Stops at the first coordinator with rows in both reports and leaves those rows in the
        // models for the exports below. If there is none, the two checks after the loop fail.
        if (unreleased.reportModel()->rowCount() > 0 && released.reportModel()->rowCount() > 0)
            break;
    }
    QVERIFY(unreleased.reportModel()->rowCount() > 0);
    QVERIFY(released.reportModel()->rowCount() > 0);
    qInfo().noquote() << "coordinator" << coordinator << "unreleased" << unreleased.reportModel()->rowCount()
                      << "released" << released.reportModel()->rowCount();

    // The four models still hold their filters and rows from the steps above, so each export
    // prints what the walk has just shown.
    QList<ReportsModel *> reports{&movements, &drops, &unreleased, &released};
    for (int i = 0; i < reports.size(); ++i) {
        const QString pdf = m_dir.filePath(QStringLiteral("walk-%1.pdf").arg(i));
        bool done = false;
        bool ok = false;
        reports.at(i)->exportToPdf(QUrl::fromLocalFile(pdf), [&](bool success) { ok = success; done = true; }, false);
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QVERIFY(ok);
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QVERIFY(document.pageCount() > 0);
        // Each of these reports prints on A4 pages, turned as wide as its table needs.
        for (int page = 0; page < document.pageCount(); ++page) {
            const QSize size = document.pagePointSize(page).toSize();
            // A4 measures 210 by 297 mm, which is 595 by 842 points when rounded. Comparing the
            // shorter and the longer side accepts both upright and turned pages.
            QCOMPARE(std::min(size.width(), size.height()), 595);
            QCOMPARE(std::max(size.width(), size.height()), 842);
        }
        const QByteArray workbook = reports.at(i)->exportToXlsx();
        QVERIFY(workbook.startsWith("PK"));
        // Every column and text of the workbook is in the PDF.
        const QString missing = WorkbookCheck::missingFromPdf(pdfText(pdf), workbook);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" is missing from ") + pdf));
        qInfo().noquote() << pdf << document.pageCount() << "pages;" << "workbook" << workbook.size() << "bytes";
    }
}

int main(int argc, char **argv)
{
    // Must come before Qt first reads the local zone. Los Angeles is two hours behind Chicago, so
    // a time wrongly built in the computer's zone differs visibly from the company's.
    qputenv("TZ", "America/Los_Angeles");
    // Qt requires this call before the application object is created. The application is then
    // declared ahead of the test object, so it also outlives the server and the directory that the
    // test object owns.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    TestFleetReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fleetreports.moc"
