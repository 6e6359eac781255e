#include "../network/networkfixture.h"
#include "core/db/foreignkey.h"
#include "core/network/httplistresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/groupstablelistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "testwaits.h"
#include <QApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// Flags of a column that is visible from the start and can be sorted. A column given Sortable
// alone starts hidden, and an id column adds Required on top of these.
constexpr int kShown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;

// The drivers list as a record page shows it: id (required), names, type, and a
// hidden city; optional extras, query items and sort items of a subclass.
class DriversTable : public HttpTableListModel
{
public:
    // The path can vary, but the name given to the base class is "drivers" in every case.
    explicit DriversTable(const QString &path = QStringLiteral("drivers"))
        : HttpTableListModel(QStringLiteral("drivers"))
    {
        auto *columns = new ColumnsModel;
        columns->append(new SqlTableColumn(0, "ID", "id", 50, kShown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
        columns->append(new SqlTableColumn(1, "First Name", "firstName", 90, kShown, 0, SqlTableColumn::None, 0));
        // Without ShownByDefault this column is left out of the table's visible columns and of the
        // requested fields. Later columns therefore have two numbers: Last Name is 3 in this
        // definition but visible column 2, and Type is 4 here but visible column 3. The tests
        // address cells by the visible number.
        columns->append(new SqlTableColumn(2, "City", "city", 90, SqlTableColumn::Sortable, 0, SqlTableColumn::None, 0));
        columns->append(new SqlTableColumn(3, "Last Name", "lastName", 90, kShown, 0, SqlTableColumn::None, 0));
        columns->append(new SqlTableColumn(4, "Type", "type", 90, kShown, 0, SqlTableColumn::None, 0));
        setColumns(columns);
        setPath(path);
    }

    // Sets the record id that the counters request is built from: "3" leads to drivers/3/counters.
    // Call it before select().
    void bind(const QString &id) { m_parentId = id; }

    // These three are public so that a test can change them between two selects; the overrides
    // below hand out whatever they hold at the moment the request is built.
    QStringList extras;
    QUrlQuery query;
    QList<QPair<QString, Qt::SortOrder>> sorts;

protected:
    QStringList extraFields() const override { return extras; }
    QUrlQuery extraQuery() const override { return query; }
    QList<QPair<QString, Qt::SortOrder>> extraSortItems() const override { return sorts; }
};

// Reads one query item of a journal entry, fully decoded so that a sort such as "lastName||DESC"
// or a JSON filter compares as plain text. A missing item yields an empty string, so comparing
// with an empty string does not tell absent from empty.
QString itemOf(const QJsonValue &entry, const QString &key)
{
    return QUrlQuery(entry.toObject().value(QStringLiteral("query")).toString()).queryItemValue(key, QUrl::FullyDecoded);
}

// Builds a list reply for a script. The total may be of whatever JSON type the caller passes,
// which lets a test send it as text; left undefined, the key is missing from the body altogether,
// which is different from a null total.
QJsonObject listBody(const QJsonArray &items, const QJsonValue &total = QJsonValue(QJsonValue::Undefined))
{
    QJsonObject body{{"items", items}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
    if (!total.isUndefined())
        body.insert("total", total);
    return body;
}

// A group list as the driver and truck group pages show it.
std::unique_ptr<GroupsTableListModel> groupsTable(const QString &path, const QString &memberKind)
{
    // The table name is the path with underscores: "driver-groups" gives "driver_groups".
    // replace() changes a string in place, hence the copy; the untouched path is still needed for
    // setPath().
    auto table = std::make_unique<GroupsTableListModel>(QString(path).replace(QLatin1Char('-'), QLatin1Char('_')), memberKind);
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, kShown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(1, "Name", "name", 90, kShown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(2, "Color", "color", 90, kShown, 0, SqlTableColumn::None, 0));
    table->setColumns(columns);
    table->setPath(path);
    return table;
}

// Waits for the next rowsLoaded. The spy only sees signals emitted after this call, so call it
// straight after the select, sort or removal that starts the request, before the event loop runs
// again. True does not mean the request succeeded: the signal also comes after a failed list, as
// failedList() shows. With a short timeout and a negation it checks that nothing loads.
bool loaded(HttpTableModel &table, int timeoutMs = 10000)
{
    QSignalSpy spy(&table, &HttpTableModel::rowsLoaded);
    return spy.wait(timeoutMs);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data, once per row. init() and cleanup() surround every such row,
// not just every function.
class ServerTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectQueryAndRows();
    void searchComposition_data();
    void searchComposition();
    void sortByHeader();
    void threeSelectsInFlight();
    void selectWaitsForCounters();
    void countersForValidIdsOnly_data();
    void countersForValidIdsOnly();
    void replyForOldPathDropped();
    void replyShapes_data();
    void replyShapes();
    void colorsAndToolTips();
    void failedList();
    void listProtocol();
    void removeRow_data();
    void removeRow();
    void groupDeleteWarning_data();
    void groupDeleteWarning();
    void groupWarningIdsRefused_data();
    void groupWarningIdsRefused();
    void groupDeleteConfirmed();
    void groupDeleteFailures();
    void exportThroughServer();
    void exportOfAPage_data();
    void exportOfAPage();
    void exportFailures();
    void cancelExport();
    void rememberedSortByName();
    void driversListEndToEnd();

private:
    // Members are destroyed in reverse order, so the session goes before the server it talks to,
    // and the temporary home goes last. Keep this order when adding members.
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
};

void ServerTablesTest::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure here makes Qt Test skip all the tests, so none of them runs against a server that
    // did not start.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Gives each row a freshly signed-in session. The journal is cleared after the sign-in, not
// before, so that its requests cannot disturb tests that count calls. Clearing the scripts drops
// replies that an earlier row set up but did not use up.
void ServerTablesTest::init()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearJournal();
    server->clearScripts();
}

void ServerTablesTest::cleanup()
{
    session.reset();
    // List annotations are set apart from the scripts, so init() does not remove them. Resetting
    // them here, where Qt Test comes even after a failed check, keeps the colours and tips of
    // colorsAndToolTips() out of later tests.
    server->setListAnnotations(QStringLiteral("drivers"), {}, {});
}

// Sets everything that can shape a list request at once and compares the whole query, then checks
// how the reply is laid out in rows, extras and ids.
void ServerTablesTest::selectQueryAndRows()
{
    DriversTable table;
    // Checks the model's row, column and index rules each time the model signals a change, and
    // fails the test on a breach. It must exist before the first select to watch the rows arrive.
    QAbstractItemModelTester tester(&table);
    // "id" is also a visible column, so the name is requested twice on purpose: once at the start
    // of "fields" and once at its end.
    table.extras = {QStringLiteral("active"), QStringLiteral("id")};
    table.query.addQueryItem(QStringLiteral("view"), QStringLiteral("all"));
    table.sorts = {{QStringLiteral("id"), Qt::AscendingOrder}};
    table.setSort(QStringLiteral("lastName"), Qt::DescendingOrder);
    table.setLimitCount(5);
    table.setPage(2);
    table.select();
    QVERIFY(loaded(table));

    const QJsonArray calls = server->journal(QStringLiteral("drivers/list"), "GET");
    QCOMPARE(calls.size(), 1);
    // The comparison is of an ordered list, so the position of each item counts too. The
    // subclass's own query items lead, the extras follow the visible columns in "fields", and the
    // chosen sort comes before the extra sort items.
    const QList<QPair<QString, QString>> expected{
        {"view", "all"},
        {"limit", "5"},
        {"page", "2"},
        {"skipCount", "false"},
        {"fields", "id,firstName,lastName,type,active,id"},
        {"sort", "lastName||DESC,id||ASC"},
        {"showToolTipsAndColors", "true"},
        {"idName", "id"},
        {"distinct", "0"},
    };
    QCOMPARE(StandInServer::queryOf(calls.at(0)), expected);

    // count() is the server's total and rowCount() the loaded page: with a limit of 5, page 2
    // holds five of the 16 drivers.
    QCOMPARE(table.count(), 16);
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.columnCount(), 4);
    // Six values: the four visible columns followed by the two extras.
    const QList<QVariant> row = table.rowData(0);
    QCOMPARE(row.size(), 6);
    // Shown columns, then the extras; a name asked for twice fills both places.
    QCOMPARE(table.extraValue(0, 1).toString(), table.rowId(0));
    QVERIFY(table.extraValue(0, 0).isValid());
    // Only rows 0 to 4 are loaded; asking for an extra of row 9 gives an invalid value instead of
    // reading past the end.
    QVERIFY(!table.extraValue(9, 0).isValid());
    QCOMPARE(table.rowId(0), row.at(0).toString());
    QCOMPARE(table.idList().size(), 5);
    // Page 2 sorted by last name descending: each row sorts at or after the next.
    for (int i = 0; i + 1 < table.rowCount(); ++i)
        QVERIFY(table.index(i, 2).data().toString() >= table.index(i + 1, 2).data().toString());
    // The visible number of Last Name, not its number 3 in the column definition.
    QCOMPARE(table.sortColumn(), 2);
}

// Each row names the three filter sources to switch on and the conditions expected to reach the
// server, in their order: fixed filter, active-only switch, quick filter.
void ServerTablesTest::searchComposition_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QString>("quick");
    QTest::addColumn<QStringList>("conditions");
    const HttpFilterFormatter &f = HttpFilterFormatter::instance();
    const QString fixed = f.formatColumnFilter("type", QStringLiteral("="), QStringLiteral("Owner"));
    const QString active = f.formatColumnFilter("active", HttpFilterFormatter::Equal, true);
    // The apostrophe is part of the case: the value has to survive the formatting and the trip
    // through the URL.
    const QString quick = f.formatColumnFilter("lastName", HttpFilterFormatter::StartsWith, QStringLiteral("O'B"));
    QTest::newRow("all three, in order") << true << true << quick << QStringList{fixed, active, quick};
    QTest::newRow("active only alone") << false << true << QString() << QStringList{active};
    QTest::newRow("quick filter not JSON left out") << true << false << QStringLiteral("{lastName: x") << QStringList{fixed};
    QTest::newRow("nothing") << false << false << QString() << QStringList{};
}

// Turns on the filter sources of the row and checks how the table joins them into the single
// "search" item.
void ServerTablesTest::searchComposition()
{
    QFETCH(bool, fixed);
    QFETCH(bool, activeOnly);
    QFETCH(QString, quick);
    QFETCH(QStringList, conditions);
    DriversTable table;
    table.setActiveOnlyFilter(activeOnly, QStringLiteral("active"));
    if (fixed)
        table.setFilterModel(new TableFilterModel({{QStringLiteral("type"), QStringLiteral("Owner")}}));
    table.setFilter(quick);
    table.select();
    QVERIFY(loaded(table));
    const QJsonArray calls = server->journal(QStringLiteral("drivers/list"), "GET");
    QCOMPARE(calls.size(), 1);
    // The joining rule: no condition gives an empty search, a single one is sent as it is, and
    // only two or more are wrapped in an And. The row with the broken quick filter therefore
    // expects the bare fixed condition, not an And with one member.
    const QString expected = conditions.isEmpty() ? QString()
        : conditions.size() == 1 ? conditions.first()
                                 : HttpFilterFormatter::instance().formatCondition(HttpFilterFormatter::And, conditions);
    QCOMPARE(itemOf(calls.at(0), QStringLiteral("search")), expected);
}

void ServerTablesTest::sortByHeader()
{
    DriversTable table;
    table.select();
    QVERIFY(loaded(table));
    QSignalSpy column(&table, &TableModel::sortColumnChanged);
    // sort() starts the request by itself; no select() is needed afterwards. Visible column 1 is
    // First Name.
    table.sort(1, Qt::AscendingOrder);
    QVERIFY(loaded(table));
    QCOMPARE(itemOf(server->journal(QStringLiteral("drivers/list"), "GET").last(), QStringLiteral("sort")),
             QStringLiteral("firstName||ASC"));
    QCOMPARE(column.size(), 1);
    // The same column and order again does not select.
    server->clearJournal();
    table.sort(1, Qt::AscendingOrder);
    QVERIFY(!loaded(table, 300));
    QCOMPARE(server->journal(QStringLiteral("drivers/list"), "GET").size(), 0);
    // A filter that already tests the active-only column switches the switch off.
    table.setActiveOnlyFilter(true, QStringLiteral("active"));
    QVERIFY(table.hasActiveOnlyFilter());
    auto *filter = new TableFilterModel;
    filter->append(new TableFilterColumn(QStringLiteral("active"), false));
    table.setFilterModel(filter);
    QVERIFY(!table.activeOnly());
    QVERIFY(!table.hasActiveOnlyFilter());
    // The table becomes the parent of the filter model it is given, so the filter is deleted with
    // the table and must not be deleted by the caller.
    QCOMPARE(filter->parent(), &table);
}

// While a request is under way, further selects do not queue up one by one. The first select is
// sent, the second is remembered, and the third merges with the remembered one, so three calls
// give two requests and two loads.
void ServerTablesTest::threeSelectsInFlight()
{
    DriversTable table;
    QSignalSpy rows(&table, &HttpTableModel::rowsLoaded);
    table.select();
    table.select();
    table.select();
    QTRY_COMPARE_WITH_TIMEOUT(rows.size(), 2, 10000);
    // Leaves time for a third load to show up before the requests are counted.
    QVERIFY(!rows.wait(300));
    QCOMPARE(server->journal(QStringLiteral("drivers/list"), "GET").size(), 2);
}

// Shows that a table counts as busy until both its list and its counters are back. The counters
// are delayed by 400 ms, so the list reply arrives first and the remembered second select has to
// hold on.
void ServerTablesTest::selectWaitsForCounters()
{
    server->script("GET", QStringLiteral("drivers/1/counters"),
                   {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    DriversTable table;
    // The counters belong to record 1, while the list itself is the plain drivers list.
    table.bind(QStringLiteral("1"));
    table.setCounterTab(QStringLiteral("comments"));
    QSignalSpy rows(&table, &HttpTableModel::rowsLoaded);
    QSignalSpy total(&table, &TableModel::totalCountChanged);
    table.select();
    table.select();
    QVERIFY(rows.wait(10000));
    // The list is back while the counters are still busy: the second select waits.
    QCOMPARE(server->journal(QStringLiteral("drivers/list"), "GET").size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows.size(), 2, 10000);
    QCOMPARE(server->journal(QStringLiteral("drivers/list"), "GET").size(), 2);
    const QJsonArray counters = server->journal(QStringLiteral("drivers/1/counters"), "GET");
    // Each of the two selects asks for the counters again.
    QCOMPARE(counters.size(), 2);
    QCOMPARE(itemOf(counters.at(0), QStringLiteral("tabs")), QStringLiteral("comments"));
    // At least one signal, not exactly two, because both counter replies carry the same number.
    QVERIFY(total.size() >= 1);
    QCOMPARE(table.totalCount(), 2); // driver 1 has two comments
}

// An empty path means that no counters request may be sent for that id.
void ServerTablesTest::countersForValidIdsOnly_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::newRow("zero") << "0" << QString();
    QTest::newRow("double zero") << "00" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("dot dot") << ".." << QString();
    // The stand-in decodes the path before it journals it; the encoding is checked below.
    QTest::newRow("slash encoded") << "a/b" << "drivers/a/b/counters";
    QTest::newRow("number") << "3" << "drivers/3/counters";
}

// The list loads whatever the id is; only the counters request depends on it. Ids that stand for
// no record, or that would change the meaning of the path, such as "..", must not get into a URL.
void ServerTablesTest::countersForValidIdsOnly()
{
    QFETCH(QString, id);
    QFETCH(QString, path);
    DriversTable table;
    table.bind(id);
    table.setCounterTab(QStringLiteral("comments"));
    table.select();
    QVERIFY(loaded(table));
    const QJsonArray calls = server->journal(QStringLiteral("counters"), "GET");
    if (path.isEmpty()) {
        QCOMPARE(calls.size(), 0);
    } else {
        // The list and the counters are separate requests, so the counters call may reach the
        // journal a little after the rows are loaded. That is why this count is polled.
        QTRY_COMPARE(server->journal(QStringLiteral("counters"), "GET").size(), 1);
        QVERIFY2(server->journal(QStringLiteral("counters"), "GET").at(0).toObject().value("path").toString().endsWith(path),
                 qPrintable(QJsonDocument(server->journal(QStringLiteral("counters"), "GET").at(0).toObject()).toJson()));
    }
    // An empty id pasted into the path would show up as a double slash.
    QVERIFY(!server->journal(QStringLiteral("drivers//"), "GET").size());
    // One segment on the wire: the slash of an id travels as %2F.
    HttpRequest probe;
    QVERIFY(probe.apiUrl(QStringLiteral("drivers/%1/counters").arg(DB::ForeignKey::pathSegment(QStringLiteral("a/b"))))
                .toString(QUrl::FullyEncoded)
                .endsWith(QStringLiteral("/drivers/a%2Fb/counters")));
}

void ServerTablesTest::replyForOldPathDropped()
{
    // The delay keeps the drivers reply on its way while the path is changed below.
    server->script("GET", QStringLiteral("drivers/list"), {QJsonObject{{"pass", true}, {"delayMs", 300}}});
    DriversTable table;
    QSignalSpy rows(&table, &HttpTableModel::rowsLoaded);
    table.select();
    table.setPath(QStringLiteral("trucks"));
    table.select(); // pending: the list request is busy
    QVERIFY(rows.wait(10000));
    // The drivers reply was dropped; the pending select loaded the trucks.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(server->journal(QStringLiteral("trucks/list"), "GET").size(), 1);
    QCOMPARE(table.count(), 14);
}

// The expected count is 99 wherever the total in the reply is missing or unusable, since the test
// sets 99 before loading. Only a numeric total, as in the first row, replaces it.
void ServerTablesTest::replyShapes_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    const QJsonArray two{QJsonObject{{"id", 7}, {"firstName", "Ann"}}, QJsonObject{{"id", 8}, {"firstName", "Bo"}}};
    QTest::newRow("total") << listBody(two, 40) << 40 << 2;
    QTest::newRow("no total keeps count") << listBody(two) << 99 << 2;
    QTest::newRow("total as text") << listBody(two, "40") << 99 << 2;
    // Entries that are not objects still take up a row each, so row numbers stay in step with the
    // reply: three entries, three rows.
    QTest::newRow("items not objects") << listBody(QJsonArray{1, "x", QJsonValue()}) << 99 << 3;
    // The colour names row 9 while only rows 0 and 1 exist, so it has to be ignored. This body
    // also lacks the "toolTips" key.
    QTest::newRow("colour past the rows")
        << QJsonObject{{"items", two}, {"colors", QJsonArray{QJsonObject{{"index", 9}, {"color", "#f00"}}}}} << 99 << 2;
}

void ServerTablesTest::replyShapes()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, count);
    QFETCH(int, rows);
    server->script("GET", QStringLiteral("drivers/list"), {QJsonObject{{"body", body}}});
    DriversTable table;
    QAbstractItemModelTester tester(&table);
    // A value that no reply contains, so that a kept count can be told from a replaced one.
    table.setCount(99);
    table.select();
    QVERIFY(loaded(table));
    QCOMPARE(table.count(), count);
    QCOMPARE(table.rowCount(), rows);
    // One colour entry per row, whether or not the reply sent a colour for it.
    QCOMPARE(table.rowColors().size(), rows);
    // The values are not compared; the loop makes sure that cells of odd or incomplete items can
    // be read at all. The missing last names and the non-object entries go through here.
    for (int i = 0; i < rows; ++i)
        table.index(i, 1).data();
}

void ServerTablesTest::colorsAndToolTips()
{
    // The cells need not ask for colours of their own while the list has none.
    DriversTable plain;
    plain.select();
    QVERIFY(loaded(plain));
    QVERIFY(!plain.hasCellColors());
    // "index" is the row number within the loaded list, and "columns" is keyed by field name, not
    // by column number. Row 0 gets only tips and row 1 only colours, so each can be checked
    // without the other.
    server->setListAnnotations(
        QStringLiteral("drivers"),
        QJsonArray{QJsonObject{{"index", 0}, {"toolTip", "row tip"}, {"columns", QJsonObject{{"lastName", "cell tip"}}}}},
        QJsonArray{QJsonObject{{"index", 1}, {"color", "#ff0000"}, {"columns", QJsonObject{{"type", "#00ff00"}}}}});
    QSignalSpy colorsKnown(&plain, &TableModel::hasCellColorsChanged);
    plain.select();
    QVERIFY(loaded(plain));
    QVERIFY(plain.hasCellColors());
    // The signal reports the change from no colours to some, and comes once for the whole reply.
    QCOMPARE(colorsKnown.size(), 1);
    DriversTable table;
    table.select();
    QVERIFY(loaded(table));
    QCOMPARE(table.rowToolTip(0), QStringLiteral("row tip"));
    // A cell's own tip wins over the tip of its row; the next check shows a cell without one
    // falling back to the row's.
    QCOMPARE(table.index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("cell tip"));
    QCOMPARE(table.index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("row tip"));
    QCOMPARE(table.rowColor(1), QStringLiteral("#ff0000"));
    // Colours follow the same rule: Type, visible column 3, has its own, First Name takes the
    // row's, and a cell in a row without colours gives an empty string.
    QCOMPARE(table.columnColor(1, 3), QStringLiteral("#00ff00"));
    QCOMPARE(table.columnColor(1, 1), QStringLiteral("#ff0000"));
    QCOMPARE(table.columnColor(0, 1), QString());
    QCOMPARE(table.rowColors().value(1), QStringLiteral("#ff0000"));
}

// A failed list must leave the table as it was: the rows stay, one error is reported, and settings
// meant for the next successful load are kept.
void ServerTablesTest::failedList()
{
    DriversTable table;
    table.select();
    QVERIFY(loaded(table));
    const int rows = table.rowCount();
    // One scripted reply serves one request, so this 500 hits the next select and the one after it
    // gets the server's normal answer.
    server->script("GET", QStringLiteral("drivers/list"), {QJsonObject{{"status", 500}}});
    QSignalSpy error(&table, &TableModel::error);
    table.setSkipCount(true);
    table.select();
    // rowsLoaded comes after the failure too, which lets whoever waits for the load carry on.
    QVERIFY(loaded(table));
    QCOMPARE(error.size(), 1);
    QCOMPARE(table.rowCount(), rows);
    // skipCount is cleared only by a successful reply.
    QVERIFY(table.skipCount());
    // The repeated select still sends skipCount as true, which the journal confirms below, and its
    // success then clears the flag.
    table.select();
    QVERIFY(loaded(table));
    QVERIFY(!table.skipCount());
    const QJsonArray calls = server->journal(QStringLiteral("drivers/list"), "GET");
    QCOMPARE(itemOf(calls.last(), QStringLiteral("skipCount")), QStringLiteral("true"));
}

void ServerTablesTest::listProtocol()
{
    // skipCount: the server sends no "total" and the count stays.
    DriversTable table;
    // 77 differs from the real total of 16, so an unchanged count proves that none was taken from
    // the reply.
    table.setCount(77);
    table.setSkipCount(true);
    table.select();
    QVERIFY(loaded(table));
    QCOMPARE(table.count(), 77);
    // No limit was set, so all the drivers come back in one page.
    QCOMPARE(table.rowCount(), 16);

    // Names asked for twice and in any order come back in their places.
    table.extras = {QStringLiteral("lastName"), QStringLiteral("id"), QStringLiteral("firstName")};
    table.select();
    QVERIFY(loaded(table));
    // The extras are last name, id and first name, while the visible order is id, first name, last
    // name. Extra 0 must thus equal visible value 2, extra 1 value 0 and extra 2 value 1, in every
    // row.
    for (int row = 0; row < table.rowCount(); ++row) {
        QCOMPARE(table.extraValue(row, 0), table.rowData(row).at(2));
        QCOMPARE(table.extraValue(row, 1), table.rowData(row).at(0));
        QCOMPARE(table.extraValue(row, 2), table.rowData(row).at(1));
    }

    // idName: the zip codes are keyed by their zip.
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "Zip", "zip", 50, kShown | SqlTableColumn::Required, 0, 0, 0));
    columns->append(new SqlTableColumn(1, "City", "city", 50, kShown, 0, 0, 0));
    HttpTableListModel zips(QStringLiteral("zips"));
    zips.setColumns(columns);
    zips.setPath(QStringLiteral("zips"));
    // Makes "zip" the key: it is sent as idName, and rowId() then returns the zip instead of
    // looking for an "id" field, which these columns do not have.
    zips.initRowIdName(QStringLiteral("zip"));
    zips.select();
    QVERIFY(loaded(zips));
    QVERIFY(zips.rowCount() > 0);
    QCOMPARE(itemOf(server->journal(QStringLiteral("zips/list"), "GET").last(), QStringLiteral("idName")),
             QStringLiteral("zip"));
    QCOMPARE(zips.rowId(0), zips.rowData(0).at(0).toString());
    QVERIFY(!zips.rowId(0).isEmpty());
}

// An empty path means that no DELETE may be sent. Ids that stand for no record, such as "0", "00",
// the empty text or ".", are refused, while other text is accepted, so ids need not be numbers.
// "a/b" appears with a plain slash because the journal holds decoded paths.
void ServerTablesTest::removeRow_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("path");
    QTest::newRow("0") << QJsonValue("0") << 0 << QString();
    QTest::newRow("00") << QJsonValue("00") << 0 << QString();
    QTest::newRow("empty") << QJsonValue("") << 0 << QString();
    QTest::newRow("dot") << QJsonValue(".") << 0 << QString();
    QTest::newRow("A12") << QJsonValue("A12") << 0 << "drivers/A12";
    QTest::newRow("a/b") << QJsonValue("a/b") << 0 << "drivers/a/b";
    // Past the loaded rows there is no record: never "drivers/5" from the row number.
    QTest::newRow("row past the end") << QJsonValue("A12") << 5 << QString();
    QTest::newRow("row -1") << QJsonValue("A12") << -1 << QString();
}

// Loads a list of one scripted record, removes a row and checks that either the right DELETE goes
// out or none at all.
void ServerTablesTest::removeRow()
{
    QFETCH(QJsonValue, id);
    QFETCH(int, row);
    QFETCH(QString, path);
    server->script("GET", QStringLiteral("drivers/list"),
                   {QJsonObject{{"body", listBody(QJsonArray{QJsonObject{{"id", id}, {"lastName", "X"}}}, 1)}}});
    // Without this script the made-up id would reach the server's own data; the pattern accepts a
    // deletion of whatever driver the table names.
    server->script("DELETE", QStringLiteral("drivers/*"), {QJsonObject{{"status", 204}}});
    DriversTable table;
    table.select();
    QVERIFY(loaded(table));
    QSignalSpy removed(&table, &HttpTableModel::removed);
    table.removeRow(row);
    if (path.isEmpty()) {
        // There is no signal for a refused removal, so the test allows 300 ms for a wrong one to
        // appear.
        QVERIFY(!removed.wait(300));
        QCOMPARE(server->journal(QStringLiteral("drivers"), "DELETE").size(), 0);
        return;
    }
    QVERIFY(removed.wait(10000));
    QCOMPARE(removed.constFirst().constFirst().toString(), id.toString());
    const QJsonArray deletes = server->journal(QStringLiteral("drivers"), "DELETE");
    QCOMPARE(deletes.size(), 1);
    QVERIFY(deletes.at(0).toObject().value("path").toString().endsWith(path));
    QVERIFY(loaded(table)); // removal reloads
}

// The counts decide the question. With at least one assigned member the long text is used, even if
// none has the group as default; with no members, or no counts in the reply, the short one is.
void ServerTablesTest::groupDeleteWarning_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("answer"); // a scripted warning; undefined: the stand-in's own
    QTest::addColumn<QString>("message");
    const QString ask = QStringLiteral("Do you want to delete the selected item(s)?");
    // Each arg() fills the lowest marker still open, so arg(3).arg("driver").arg(1) reads "3
    // driver(s) are currently assigned to this group, 1 of which have it as default".
    const QString assigned = QStringLiteral("%1 %2(s) are currently assigned to this group, %3 of which have it as "
                                            "default. Are you sure you want to proceed?");
    // The demo's first group holds the first three members, the first by default.
    QTest::newRow("driver group in use") << "driver-groups" << "driver" << QJsonValue(QJsonValue::Undefined)
                                         << assigned.arg(3).arg("driver").arg(1);
    QTest::newRow("truck group in use") << "truck-groups" << "truck" << QJsonValue(QJsonValue::Undefined)
                                        << assigned.arg(3).arg("truck").arg(1);
    QTest::newRow("two, none by default") << "truck-groups" << "truck"
                                          << QJsonValue(QJsonObject{{"assignedCount", 2}, {"defaultCount", 0}})
                                          << assigned.arg(2).arg("truck").arg(0);
    QTest::newRow("empty group") << "driver-groups" << "driver"
                                 << QJsonValue(QJsonObject{{"assignedCount", 0}, {"defaultCount", 0}}) << ask;
    // Counts sent as text are read as numbers, so "4" and "2" give the same question as 4 and 2
    // would.
    QTest::newRow("counts as text") << "driver-groups" << "driver"
                                    << QJsonValue(QJsonObject{{"assignedCount", "4"}, {"defaultCount", "2"}})
                                    << assigned.arg(4).arg("driver").arg(2);
    QTest::newRow("counts missing") << "driver-groups" << "driver" << QJsonValue(QJsonObject{}) << ask;
}

// For a group table removeRow() deletes nothing. It fetches the warning, remembers the id as
// pending and asks through confirmDeleteRequested; the deletion waits for confirmDelete().
void ServerTablesTest::groupDeleteWarning()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(QJsonValue, answer);
    QFETCH(QString, message);
    auto table = groupsTable(path, kind);
    QAbstractItemModelTester tester(table.get());
    table->select();
    QVERIFY(loaded(*table));
    // The script can only be set once the list is loaded, since its path contains the id of the
    // first row.
    if (!answer.isUndefined())
        server->script("GET", QStringLiteral("%1/%2/delete-warning").arg(path, table->rowId(0, true)),
                       {QJsonObject{{"body", answer}}});
    QSignalSpy confirm(table.get(), &GroupsTableListModel::confirmDeleteRequested);
    table->removeRow(0);
    QVERIFY(confirm.wait(10000));
    QCOMPARE(confirm.constFirst().constFirst().toString(), message);
    QCOMPARE(table->pendingDeleteId(), table->rowId(0, true));
    const QJsonArray warnings = server->journal(QStringLiteral("/delete-warning"), "GET");
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.at(0).toObject().value("path").toString().endsWith(path + "/" + table->rowId(0, true) + "/delete-warning"));
    QCOMPARE(server->journal(path, "DELETE").size(), 0); // nothing deleted before the confirmation
}

// Ids that must not even lead to a warning request. Zero is tried both as text and as a JSON
// number, because a reply may carry either.
void ServerTablesTest::groupWarningIdsRefused_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("empty") << QJsonValue("");
    QTest::newRow("0") << QJsonValue("0");
    QTest::newRow("number 0") << QJsonValue(0);
    QTest::newRow("dot dot") << QJsonValue("..");
}

void ServerTablesTest::groupWarningIdsRefused()
{
    QFETCH(QJsonValue, id);
    server->script("GET", QStringLiteral("driver-groups/list"),
                   {QJsonObject{{"body", listBody(QJsonArray{QJsonObject{{"id", id}, {"name", "X"}}}, 1)}}});
    auto table = groupsTable(QStringLiteral("driver-groups"), QStringLiteral("driver"));
    table->select();
    QVERIFY(loaded(*table));
    QSignalSpy confirm(table.get(), &GroupsTableListModel::confirmDeleteRequested);
    table->removeRow(0);
    // A row far beyond the single loaded one has no id, so it must be refused as well.
    table->removeRow(INT_MAX);
    QVERIFY(!confirm.wait(300));
    // Comparing the joined paths instead of a count makes a failure print which request was sent.
    QStringList paths;
    for (const QJsonValue &entry : server->journal(QStringLiteral("delete-warning")))
        paths << entry.toObject().value("path").toString();
    QCOMPARE(paths.join(","), QString());
}

// Warning, confirmation, removal, reload: removed() comes before the reload, and
// a second confirmation sends nothing.
void ServerTablesTest::groupDeleteConfirmed()
{
    auto table = groupsTable(QStringLiteral("driver-groups"), QStringLiteral("driver"));
    table->select();
    QVERIFY(loaded(*table));
    const int before = table->rowCount();
    // Row 1 is removed below, so the list needs at least two groups.
    QVERIFY(before > 1);
    table->confirmDelete(); // no warning yet: nothing to delete
    QSignalSpy confirm(table.get(), &GroupsTableListModel::confirmDeleteRequested);
    table->removeRow(1);
    QVERIFY(confirm.wait(10000));
    // Read before confirming, because confirmDelete() empties the pending id.
    const QString id = table->pendingDeleteId();

    QStringList events;
    connect(table.get(), &HttpTableModel::removed, this, [&](const QString &removedId) { events << "removed " + removedId; });
    connect(table.get(), &HttpTableModel::rowsLoaded, this, [&] { events << "loaded"; });
    // The first call takes the pending id and clears it at once, without waiting for the reply.
    // The second therefore finds nothing pending, and the journal shows a single DELETE.
    table->confirmDelete();
    table->confirmDelete();
    QVERIFY(table->pendingDeleteId().isEmpty());
    QVERIFY(loaded(*table));
    // The exact list proves both the order and that there was one removal and one reload.
    QCOMPARE(events, QStringList({"removed " + id, "loaded"}));
    QCOMPARE(table->rowCount(), before - 1);
    const QJsonArray deletes = server->journal(QStringLiteral("driver-groups"), "DELETE");
    QCOMPARE(deletes.size(), 1);
    QVERIFY(deletes.at(0).toObject().value("path").toString().endsWith("driver-groups/" + id));
}

// Covers the two points at which a group deletion can fail: while fetching the warning and on the
// DELETE itself. In both cases the server's own message has to reach the error signal.
void ServerTablesTest::groupDeleteFailures()
{
    auto table = groupsTable(QStringLiteral("truck-groups"), QStringLiteral("truck"));
    table->select();
    QVERIFY(loaded(*table));
    QSignalSpy errors(table.get(), &TableModel::error);
    QSignalSpy confirm(table.get(), &GroupsTableListModel::confirmDeleteRequested);

    // A failed warning reports the server's text and leaves nothing pending.
    server->script("GET", QStringLiteral("truck-groups/%1/delete-warning").arg(table->rowId(0, true)),
                   {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Warning broke"}}}}});
    table->removeRow(0);
    QVERIFY(errors.wait(10000));
    QVERIFY2(errors.constFirst().constFirst().toString().contains("Warning broke"),
             qPrintable(errors.constFirst().constFirst().toString()));
    // No question may be asked when the warning could not be fetched, as the user would be
    // confirming without knowing the counts.
    QVERIFY(confirm.isEmpty());
    QVERIFY(table->pendingDeleteId().isEmpty());

    // A refused deletion reports its text; the table neither removes nor reloads.
    table->removeRow(0);
    // The failing script was used up by the first attempt, so this warning comes from the server's
    // own data and leads to a question.
    QVERIFY(confirm.wait(10000));
    server->script("DELETE", QStringLiteral("truck-groups/*"),
                   {QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "Group in use"}}}}});
    QSignalSpy removed(table.get(), &HttpTableModel::removed);
    table->confirmDelete();
    // wait() looks for a further error after the one already recorded, which is why the check
    // below takes the last entry.
    QVERIFY(errors.wait(10000));
    QVERIFY(errors.constLast().constFirst().toString().contains("Group in use"));
    QVERIFY(!removed.wait(200));
}

// Follows a server export from the request to the saved file, then sends an export request without
// a table to see how the server names the result.
void ServerTablesTest::exportThroughServer()
{
    QTemporaryDir dir;
    DriversTable table;
    table.setUseHttpExport(true);
    table.setSort(QStringLiteral("lastName"), Qt::AscendingOrder);
    // Moves the fourth definition to second place, giving id, last name, first name, city, type.
    // The hidden city is left out of "fields" but still counts as a position in this move.
    table.columns()->move(3, 1, 1); // Last Name before First Name in the user's order
    QSignalSpy progress(&table, &HttpTableListModel::exportProgressChanged);
    QSignalSpy finished(&table, &HttpTableListModel::exportFinished);
    const QString target = dir.filePath(QStringLiteral("drivers.2024.csv"));
    // The numbers are the limit and the page. The last argument is the suggested name, which is
    // cut at its first dot before it is sent: "drivers.2024.csv" becomes "drivers".
    table.httpExport(QUrl::fromLocalFile(target), 3, 1, QStringLiteral("csv"), QStringLiteral("drivers.2024.csv"));
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.constFirst().constFirst().toString(), target);
    QVERIFY(!progress.isEmpty());
    const QJsonArray calls = server->journal(QStringLiteral("drivers/list/export/csv"), "GET");
    QVERIFY(!calls.isEmpty());
    const QList<QPair<QString, QString>> expected{
        {"limit", "3"}, {"page", "1"}, {"skipCount", "false"}, {"fields", "id,lastName,firstName,type"},
        {"sort", "lastName||ASC"}, {"showToolTipsAndColors", "true"}, {"idName", "id"}, {"distinct", "0"},
        {"fileName", "drivers"},
    };
    QCOMPARE(StandInServer::queryOf(calls.at(0)), expected);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Trimming removes the final line break, which would otherwise add an empty entry to the split
    // and spoil the count.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 4); // header and three drivers
    QVERIFY(lines.at(0).contains("Last"));

    // The server names the file after "fileName" and the type.
    HttpListRequest request;
    request.exportList(QStringLiteral("drivers"), QStringLiteral("xlsx"), QStringLiteral("orders.2024.xlsx"),
                       table.listQuery(1, 0, {QStringLiteral("id")}));
    const HttpResult result = waitFinished(request, 15000);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    // The same cut applies to a request made directly: "orders.2024.xlsx" is sent as "orders" and
    // comes back with the type added.
    QCOMPARE(result.fileName, QStringLiteral("orders.xlsx"));
}

void ServerTablesTest::exportOfAPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("csv") << "csv";
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("pdf") << "pdf";
}

// A page of the list, in the user's column order, as a real file; the job reports
// its progress (event 1130) up to 100. A small job may report its first steps
// before the client holds the job's reference, which drops them: only the last
// step is certain.
void ServerTablesTest::exportOfAPage()
{
    QFETCH(QString, type);
    QTemporaryDir dir;
    DriversTable table;
    table.setUseHttpExport(true);
    table.setSort(QStringLiteral("id"), Qt::AscendingOrder);
    table.columns()->move(3, 1, 1); // Last Name before First Name
    QSignalSpy progress(&table, &HttpTableListModel::exportProgressChanged);
    QSignalSpy finished(&table, &HttpTableListModel::exportFinished);
    QSignalSpy failed(&table, &HttpTableListModel::exportError);
    const QString target = dir.filePath(QStringLiteral("page.") + type);
    // The target file and the suggested name differ on purpose. Only the suggested name shapes
    // "fileName"; the target merely says where to save.
    table.httpExport(QUrl::fromLocalFile(target), 5, 2, type, QStringLiteral("Drivers page.") + type);
    QVERIFY2(finished.wait(15000), failed.isEmpty() ? "" : qPrintable(failed.constFirst().constFirst().toString()));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.constLast().constFirst().toInt(), 100);

    const QJsonArray calls = server->journal(QStringLiteral("drivers/list/export/") + type, "GET");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(itemOf(calls.at(0), "limit"), QStringLiteral("5"));
    QCOMPARE(itemOf(calls.at(0), "page"), QStringLiteral("2"));
    QCOMPARE(itemOf(calls.at(0), "fields"), QStringLiteral("id,lastName,firstName,type"));
    QCOMPARE(itemOf(calls.at(0), "fileName"), QStringLiteral("Drivers page"));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    if (type == QLatin1String("csv")) {
        const QList<QByteArray> lines = data.trimmed().split('\n');
        // With a limit of 5 sorted by id, page 2 holds the drivers 6 to 10. The first and last
        // data lines are checked for these ids, so a wrong page or order would show.
        QCOMPARE(lines.size(), 6); // the titles and the second five drivers
        QCOMPARE(lines.at(0).trimmed(), QByteArray("Id,Last Name,First Name,Type"));
        QVERIFY2(lines.at(1).startsWith("6,"), lines.at(1).constData());
        QVERIFY2(lines.at(5).startsWith("10,"), lines.at(5).constData());
    } else {
        // A workbook is a zip archive and starts with "PK", and a PDF starts with "%PDF". Checking
        // the first bytes tells a real file from an error text saved under the right name.
        QVERIFY(data.startsWith(type == QLatin1String("xlsx") ? QByteArray("PK") : QByteArray("%PDF")));
    }
}

// Every failure must end in exportError and not in exportFinished, whether the cause is the
// target, its URL or the server. One table is used throughout, so this also shows that a failed
// export does not block the next.
void ServerTablesTest::exportFailures()
{
    QTemporaryDir dir;
    DriversTable table;
    table.setUseHttpExport(true);
    QSignalSpy failed(&table, &HttpTableListModel::exportError);
    QSignalSpy finished(&table, &HttpTableListModel::exportFinished);
    // An unwritable target: a folder that does not exist.
    table.httpExport(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/x.csv"))), 0, 1, "csv", "x.csv");
    QVERIFY(failed.wait(15000));
    // The message names the path, so the user can see which target failed.
    QVERIFY(failed.constFirst().constFirst().toString().contains(QStringLiteral("missing/x.csv")));
    QCOMPARE(finished.size(), 0);
    // Not a local file.
    failed.clear();
    table.httpExport(QUrl(QStringLiteral("https://example.invalid/x.csv")), 0, 1, "csv", "x.csv");
    // Checked without waiting: a target that is not a local file is refused within the call
    // itself.
    QCOMPARE(failed.size(), 1);
    // A server failure.
    failed.clear();
    server->script("GET", QStringLiteral("drivers/list/export/csv"), {QJsonObject{{"status", 500}}});
    table.httpExport(QUrl::fromLocalFile(dir.filePath(QStringLiteral("y.csv"))), 0, 1, "csv", "y.csv");
    QVERIFY(failed.wait(15000));
    // The target must not be left behind, not even empty, when the server fails.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("y.csv"))));
    // Without server export nothing is sent.
    table.setUseHttpExport(false);
    // Clears the export calls made above, so that the count below concerns only the table with
    // server export switched off.
    server->clearJournal();
    table.httpExport(QUrl::fromLocalFile(dir.filePath(QStringLiteral("z.csv"))), 0, 1, "csv", "z.csv");
    QCOMPARE(server->journal(QStringLiteral("export"), "GET").size(), 0);
}

// A cancelled export ends quietly: no finish, no error and no file.
void ServerTablesTest::cancelExport()
{
    // The job reports four steps 200 ms apart, about 800 ms in all. That leaves time to cancel
    // after the first report.
    server->script("GET", QStringLiteral("drivers/list/export/csv"),
                   {QJsonObject{{"job", QJsonObject{{"queue", "exports"}, {"progress", QJsonArray{10, 20, 30, 40}}, {"stepMs", 200}}}}});
    QTemporaryDir dir;
    DriversTable table;
    table.setUseHttpExport(true);
    QSignalSpy progress(&table, &HttpTableListModel::exportProgressChanged);
    QSignalSpy finished(&table, &HttpTableListModel::exportFinished);
    QSignalSpy failed(&table, &HttpTableListModel::exportError);
    table.httpExport(QUrl::fromLocalFile(dir.filePath(QStringLiteral("c.csv"))), 0, 1, "csv", "c.csv");
    QVERIFY(progress.wait(15000));
    table.cancelExport();
    // Longer than the remaining steps of the job, so an export that ignored the cancelling would
    // have finished by now.
    QVERIFY(!finished.wait(1500));
    QCOMPARE(failed.size(), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c.csv"))));
}

void ServerTablesTest::rememberedSortByName()
{
    // A hidden column stands before the remembered sorted one: the server table
    // still sorts by the right name.
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, kShown | SqlTableColumn::Required, 0, 0, 0));
    columns->append(new SqlTableColumn(1, "City", "city", 50, SqlTableColumn::Sortable, 0, 0, 0));
    // The last argument is the remembered order: 1 is Qt::DescendingOrder, which the request below
    // shows as DESC.
    columns->append(new SqlTableColumn(2, "Last", "lastName", 50, kShown | SqlTableColumn::SortedColumn, 0, 0, 0, {}, 1));
    HttpTableListModel table(QStringLiteral("drivers"));
    table.setColumns(columns);
    table.setPath(QStringLiteral("drivers"));
    QCOMPARE(table.sortName(), QStringLiteral("lastName"));
    // The column is third in the definition but second among the visible ones, since City is
    // hidden. Using either number for the other would sort by the wrong name.
    QCOMPARE(table.sortColumn(), 1);
    table.select();
    QVERIFY(loaded(table));
    QCOMPARE(itemOf(server->journal(QStringLiteral("drivers/list"), "GET").last(), QStringLiteral("sort")),
             QStringLiteral("lastName||DESC"));
}

namespace {

// Returns a new model on each call, so the first and the reopened table share no column state.
// Unlike in DriversTable, City is visible here and Type is hidden, which the layout step later
// reverses.
ColumnsModel *driverColumns()
{
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, kShown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(1, "First Name", "firstName", 90, kShown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(2, "Last Name", "lastName", 90, kShown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(3, "City", "city", 90, kShown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(4, "Type", "type", 90, SqlTableColumn::Sortable, 0, SqlTableColumn::None, 0));
    return columns;
}

} // namespace

// Goes through a user's whole visit with one table: load, sort, page, filter, delete, export and
// rearrange columns. A second table with the same name then has to come up with the saved layout.
// The steps build on each other, so their order matters.
void ServerTablesTest::driversListEndToEnd()
{
    // The user id is part of the key under which the layout is saved, "ColumnOptions_31_drivers",
    // so it has to be set before the columns are.
    RightsChecker::instance().setUserId(31);
    QTemporaryDir dir;
    QStringList ids;
    {
        HttpTableListModel drivers(QStringLiteral("drivers"));
        QAbstractItemModelTester tester(&drivers);
        drivers.setColumns(driverColumns(), QStringLiteral("drivers"), false);
        drivers.setPath(QStringLiteral("drivers"));
        drivers.setLimitCount(5);
        drivers.setUseHttpExport(true);
        // Watches the whole visit; the check near the end expects that no step reported an error.
        QSignalSpy errors(&drivers, &TableModel::error);

        // Loads the first page.
        drivers.select();
        QVERIFY(loaded(drivers));
        QCOMPARE(drivers.count(), 16);
        QCOMPARE(drivers.rowCount(), 5);

        // Sorts by a header click (the view marks the column sorted in the layout), pages on.
        drivers.sort(2, Qt::DescendingOrder);
        // sort() orders the rows, but the saved layout takes its sort from the column model.
        // Without these two lines the reopened table would not know that it was sorted by last
        // name, descending.
        drivers.columns()->setData(drivers.columns()->index(2), true, ColumnsModel::SortedColumnRole);
        drivers.columns()->setData(drivers.columns()->index(2), 1, ColumnsModel::SortOrderRole);
        QVERIFY(loaded(drivers));
        const QString firstOfPage1 = drivers.rowId(0);
        drivers.setPage(2);
        drivers.select();
        QVERIFY(loaded(drivers));
        QCOMPARE(drivers.rowCount(), 5);
        QVERIFY(drivers.rowId(0) != firstOfPage1);

        // Filters: the quick filter narrows the count the server reports.
        const QString lastName = drivers.index(0, 2).data().toString();
        // The filtered list can be shorter than one page, so staying on page 2 could show no rows.
        drivers.setPage(1);
        drivers.setFilter(HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("lastName"),
                                                                             HttpFilterFormatter::Equal, lastName));
        drivers.select();
        QVERIFY(loaded(drivers));
        QVERIFY(drivers.count() >= 1 && drivers.count() < 16);
        QCOMPARE(drivers.index(0, 2).data().toString(), lastName);

        // Deletes a row that no other record names, and the list comes back without it.
        const StandInServer::Reply made =
            server->callJson("POST", QStringLiteral("drivers"), {{"firstName", "Una"}, {"lastName", "Unlinked"}},
                             server->administratorOf(QString::fromLatin1(StandInServer::kFreightTenant)));
        QCOMPARE(made.status, 200);
        drivers.setFilter(QString());
        drivers.select();
        QVERIFY(loaded(drivers));
        // The 16 demo drivers and the new one. The reload is needed because the table does not
        // learn of a record made elsewhere.
        QCOMPARE(drivers.count(), 17);
        drivers.setFilter(HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("lastName"),
                                                                             HttpFilterFormatter::Equal,
                                                                             QStringLiteral("Unlinked")));
        drivers.select();
        QVERIFY(loaded(drivers));
        QCOMPARE(drivers.rowCount(), 1);
        const QString victim = drivers.rowId(0);
        QSignalSpy removed(&drivers, &HttpTableModel::removed);
        drivers.removeRow(0);
        QVERIFY2(removed.wait(10000), qPrintable(errors.isEmpty() ? QString() : errors.constLast().constFirst().toString()));
        QVERIFY(loaded(drivers));
        // The reload after the removal still uses the filter for "Unlinked", whose only match is
        // gone.
        QCOMPARE(drivers.count(), 0);
        drivers.setFilter(QString());
        drivers.select();
        QVERIFY(loaded(drivers));
        QCOMPARE(drivers.count(), 16);
        QVERIFY(!drivers.idList().contains(victim));
        // Asks the server itself, so the deletion is proven apart from what the table shows.
        QCOMPARE(server->call("GET", QStringLiteral("drivers/") + victim, {},
                              server->administratorOf(QString::fromLatin1(StandInServer::kFreightTenant)))
                     .status,
                 404);

        // Exports through the server, then the shown page in every local format.
        QSignalSpy exported(&drivers, &HttpTableListModel::exportFinished);
        drivers.httpExport(QUrl::fromLocalFile(dir.filePath("server.xlsx")), 0, 1, "xlsx", "drivers.xlsx");
        QVERIFY(exported.wait(15000));
        QFile workbook(dir.filePath("server.xlsx"));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        QVERIFY(workbook.read(2) == "PK");
        for (const char *name : {"page.xlsx", "page.csv", "page.html", "page.pdf"})
            drivers.exportToFile(QUrl::fromLocalFile(dir.filePath(QLatin1String(name))));
        // The PDF may be written after exportToFile() has returned, so its size is polled. The
        // other three formats are checked only after that.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir.filePath("page.pdf")).size() > 0, 30000);
        for (const char *name : {"page.xlsx", "page.csv", "page.html"})
            QVERIFY2(QFileInfo(dir.filePath(QLatin1String(name))).size() > 0, name);
        QVERIFY(QFile(dir.filePath("page.csv")).open(QIODevice::ReadOnly));
        QCOMPARE(errors.size(), 0);

        // The user's layout: City hidden, Type shown and moved first.
        ColumnsModel *columns = drivers.columns();
        // The numbers are positions in the column model, hidden columns included: 3 is City and 4
        // is Type. Both are changed before the move, which shifts every position.
        QVERIFY(columns->setData(columns->index(3), true, ColumnsModel::HiddenRole));
        QVERIFY(columns->setData(columns->index(4), false, ColumnsModel::HiddenRole));
        columns->move(4, 0, 1);
        ids = drivers.idList();
        // The layout may be stored with a delay, so this polls until the saved value starts with
        // Type, column 4. It must happen before the block ends and the table is destroyed.
        QTRY_VERIFY(ConfigurationManager::instance()
                        .getLocalValue(QStringLiteral("ColumnOptions_31_drivers"))
                        .toString()
                        .startsWith(QStringLiteral("4:0:")));
    }

    // Reopened: the same layout, sort and columns in the request.
    HttpTableListModel reopened(QStringLiteral("drivers"));
    // The same default definitions as before, so every difference checked below comes from the
    // saved layout.
    reopened.setColumns(driverColumns(), QStringLiteral("drivers"), false);
    reopened.setPath(QStringLiteral("drivers"));
    reopened.setLimitCount(5);
    QCOMPARE(reopened.columnName(0), QStringLiteral("type"));
    QCOMPARE(reopened.columnCount(), 4);
    QCOMPARE(reopened.sortName(), QStringLiteral("lastName"));
    // Leaves only the reopened table's request in the journal.
    server->clearJournal();
    reopened.select();
    QVERIFY(loaded(reopened));
    QCOMPARE(itemOf(server->journal(QStringLiteral("drivers/list"), "GET").last(), QStringLiteral("fields")),
             QStringLiteral("type,id,firstName,lastName"));
    QCOMPARE(itemOf(server->journal(QStringLiteral("drivers/list"), "GET").last(), QStringLiteral("sort")),
             QStringLiteral("lastName||DESC"));
    RightsChecker::instance().setUserId(0);
}

int main(int argc, char **argv)
{
    // The PDF export prints with the web engine, which starts before the application.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    ServerTablesTest test;
    // qExec() returns the number of failed tests, so the process exits with 0 only if all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_servertables.moc"
