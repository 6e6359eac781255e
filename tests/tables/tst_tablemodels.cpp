/*
 * Drives the table models of the GUI with small hand-made tables: column sets and their stored
 * layouts, the proxies over columns and rows, cell texts, sorting, check marks, totals and filter
 * strings. A slot ending in _data lists inputs with their expected outcomes, and the slot named
 * without the ending builds new models for one such row, performs one step and compares. Helpers
 * in unnamed namespaces make those models and read them back as lists of strings. Signal spies are
 * set up just before the step they measure, because exact signal counts are part of what is
 * checked. Rights, user id, formats and registered cell texts are shared by the whole process, so
 * a test that changes them sets them back at its end.
 */
#include "core/app/appinfo.h"
#include "core/db/foreignkey.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/models/tables/columnsfiltermodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/headertablemodel.h"
#include "gui/models/tables/reusingtableproxymodel.h"
#include "gui/models/tables/searchcolumnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "core/session/httpfilterformatter.h"
#include "gui/models/tables/tablemodel.h"
#include "temporaryhome.h"
#include "gui/tools/registration/registertypes.h"
#include "testwaits.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The flags of an ordinary visible column. A column without ShownByDefault starts hidden, which is
// why the tests declare a hidden one with SqlTableColumn::Sortable alone.
constexpr int kShown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;

// Columns A, B, C, D (ids 0..3) with the given flags, named a..d.
ColumnsModel *letters(const QList<int> &flags = {kShown, kShown, kShown, kShown})
{
    // The set is handed out as a bare pointer: the caller either keeps it in a unique_ptr or gives
    // it to a TableModel through setColumns(), which takes ownership.
    auto *columns = new ColumnsModel;
    // The number of flags decides the number of columns, so a list of two makes just A and B.
    for (int i = 0; i < flags.size(); ++i) {
        const QString letter(QChar(u'A' + i));
        // For i = 2 this makes title C, name c, id 2 and width 102. No two widths are equal, so a
        // sum of widths or a stored state shows which columns went into it.
        columns->append(new SqlTableColumn(i, letter, letter.toLower(), 100 + i, flags.at(i), Qt::AlignLeft,
                                           SqlTableColumn::None, 0));
    }
    return columns;
}

// Reads the titles in row order through the plain model interface, so it serves ColumnsModel and
// the proxies above it alike. A model without rows gives an empty list.
QStringList titles(const QAbstractItemModel &model)
{
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i)
        list.append(model.index(i, 0).data(ColumnsModel::TitleRole).toString());
    return list;
}

// Takes the first argument of the latest emission, which for stateChanged is the layout as text.
// With nothing recorded it returns a null string, so a missing save ends in a failed comparison
// and not in a read from an empty list.
QString lastState(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QString() : spy.constLast().constFirst().toString();
}

// A test-only enumeration for the cell-text registry.
class DriverKinds : public QObject
{
    Q_OBJECT
public:
    // Cell values are looked up by key name, so the text Owner finds 1. Q_ENUM below is needed for
    // QMetaEnum::fromType() to accept the type.
    enum Kind { Company = 0, Owner = 1 };
    Q_ENUM(Kind)
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is no
// test of its own but fills the table for its partner, so the two names have to be changed
// together.
class TableModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Column sets
    void pathIds_data();
    void pathIds();
    void appendNumbersColumns();
    void hideRefusals();
    void checkAll_data();
    void checkAll();
    void searchAndSortedRoles();
    void headerLayout_data();
    void headerLayout();
    void headerKeepsCells_data();
    void headerKeepsCells();
    void move_data();
    void move();
    void resetRestoresDefinitions();
    void restoreState_data();
    void restoreState();
    void layoutRoundTrip_data();
    void layoutRoundTrip();
    void proxies();
    void shownColumnsFollowSource_data();
    void shownColumnsFollowSource();
    void shownColumnsFollowMoves();

    // Display
    void pagingAndRowIds();
    void reusingProxyResets_data();
    void reusingProxyResets();
    void reusingProxyCellsReadValues_data();
    void reusingProxyCellsReadValues();
    void reusingProxyFollowsSource();
    void holdingProxyKeepsCells_data();
    void holdingProxyKeepsCells();
    void formatValue_data();
    void formatValue();
    void cellsFollowShownColumns_data();
    void cellsFollowShownColumns();
    void dateTimeKeepsServerOffset_data();
    void dateTimeKeepsServerOffset();
    void rolesAndRoleNames();

    // Sort, marks, totals
    void sortSelection();
    void sortRows_data();
    void sortRows();
    void sortDates_data();
    void sortDates();
    void sortWithHiddenColumnBefore();
    void addRowKeepsSort_data();
    void addRowKeepsSort();
    void checkMarks();
    void marksWithoutIdColumnDropped();
    void totals_data();
    void totals();
    void headerWithoutRight();
    void clearKeeps();

    // Fixed filters
    void filterString_data();
    void filterString();
    void filterColumnBasics();
    void filterDeclaredInPage();

private:
    // A member, so that it lives as long as the test object; a local variable of initTestCase()
    // would be gone before the first test ran.
    std::unique_ptr<TemporaryHome> home;
};

// Runs once, before the other slots, and settles everything process-wide that the expected texts
// depend on.
void TableModelsTest::initTestCase()
{
    // Made before the settings and rights singletons are first used below, so whatever it sets up
    // is in place when they start.
    home = std::make_unique<TemporaryHome>();
    // Qt derives its standard paths from these two names. layoutRoundTrip looks for
    // configuration.ini under AppLocalDataLocation, so they have to be set before such a path is
    // first asked for.
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    // Expected texts such as 1,234.50 and -$1,234.50 are US forms. With a set default locale they
    // do not depend on the machine the tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // dateTimeKeepsServerOffset changes this format for a while and then writes the same text
    // back, so the two places have to stay equal.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("M/d/yyyy h:mm"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("M/d/yyyy"));
    // The right under which headers carry their Total and Avg. lines. totals() relies on it;
    // headerWithoutRight takes it away and grants it again.
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex({RightsChecker::GeneralTableTotal}));
}

// An empty segment in the second column means that the id cannot be used in a path. Zero, written
// once or twice, the empty id and the dot names are turned down; other texts are percent-encoded
// where needed.
void TableModelsTest::pathIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("segment");
    QTest::newRow("number") << "12" << "12";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("double zero") << "00" << "";
    QTest::newRow("empty") << "" << "";
    // URL resolution reads a segment of one or two dots as the present or the parent level, so
    // such an id would alter the path around it.
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("text") << "A12" << "A12";
    // Encoded as %2F the slash stays inside one segment; as it stands, a/b would make two.
    QTest::newRow("slash") << "a/b" << "a%2Fb";
    // A bare question mark would end the path and begin the query.
    QTest::newRow("query and space") << "x?y z" << "x%3Fy%20z";
}

void TableModelsTest::pathIds()
{
    QFETCH(QString, id);
    QFETCH(QString, segment);
    QCOMPARE(DB::ForeignKey::pathSegment(id), segment);
    // Ties the two functions together: an id is a path id exactly when it yields a segment, so the
    // data needs no third column.
    QCOMPARE(DB::ForeignKey::isPathId(id), !segment.isEmpty());
}

void TableModelsTest::appendNumbersColumns()
{
    ColumnsModel columns;
    columns.append(new SqlTableColumn(5, "Five", "five", 10, kShown, 0, 0, 0));
    // An id of -1 asks for a number to be given. The column gets 1, its place in the list, and not
    // 6, one past the id before it.
    columns.append(new SqlTableColumn(-1, "Next", "next", 10, SqlTableColumn::Sortable, 0, 0, 0));
    QCOMPARE(columns.index(0).data(ColumnsModel::BaseIndexRole).toInt(), 0);
    QCOMPARE(columns.index(1).data(ColumnsModel::BaseIndexRole).toInt(), 1);
    QCOMPARE(columns.index(1).data(ColumnsModel::IdRole).toInt(), 1);
    // Id and place are separate things: the first column stands at place 0 and keeps the id 5 it
    // was defined with.
    QCOMPARE(columns.index(0).data(ColumnsModel::IdRole).toInt(), 5);
    // Defined without "shown by default": starts hidden.
    QVERIFY(columns.index(1).data(ColumnsModel::HiddenRole).toBool());
    QCOMPARE(columns.indexById(5), 0);
    // An id that no column carries is answered with -1, which callers have to tell from a row.
    QCOMPARE(columns.indexById(7), -1);
    // An exact comparison: the items are editable and carry neither the enabled nor the selectable
    // flag.
    QCOMPARE(columns.flags(columns.index(0)), Qt::ItemIsEditable);
}

void TableModelsTest::hideRefusals()
{
    // A and C are optional, B is required and D starts hidden. Once A and C are hidden, B is the
    // one column left in view.
    std::unique_ptr<ColumnsModel> columns(letters({kShown, kShown | SqlTableColumn::Required, kShown, SqlTableColumn::Sortable}));
    // Listens to the model for the rest of the test and reports a signal or an answer that breaks
    // the contract of QAbstractItemModel, in addition to the explicit checks.
    QAbstractItemModelTester tester(columns.get());
    QSignalSpy changed(columns.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy saved(columns.get(), &ColumnsModel::stateChanged);

    // A required column is not hidden, but the refusal is announced and answered true.
    QVERIFY(columns->setData(columns->index(1), true, ColumnsModel::HiddenRole));
    // The signal matters although no value changed: a view that has already drawn the column as
    // hidden reads the role again and returns to what the model holds.
    QCOMPARE(changed.size(), 1);
    QVERIFY(!columns->index(1).data(ColumnsModel::HiddenRole).toBool());

    // These two hides are accepted and account for the two saves awaited below; the refused one on
    // B adds none.
    QVERIFY(columns->setData(columns->index(0), true, ColumnsModel::HiddenRole));
    QVERIFY(columns->setData(columns->index(2), true, ColumnsModel::HiddenRole));
    QVERIFY(columns->index(0).data(ColumnsModel::HiddenRole).toBool());
    QVERIFY(columns->index(2).data(ColumnsModel::HiddenRole).toBool());
    // Setting the value already held does nothing.
    changed.clear();
    // Answered false and without a signal, in contrast to the refusal above, which is answered
    // true and announced.
    QVERIFY(!columns->setData(columns->index(0), true, ColumnsModel::HiddenRole));
    QCOMPARE(changed.size(), 0);

    // Each accepted change queues its own save; refusals queue none.
    QTRY_COMPARE(saved.size(), 2);
    // A part reads id:place:width:hidden and so on, with semicolons between parts. So 0:0:100:1 is
    // column 0 at place 0, 100 wide and hidden. B keeps a 0 in the fourth field because its hide
    // was refused; D has a 1 from its definition.
    QCOMPARE(lastState(saved), QStringLiteral("0:0:100:1:0:0:0;1:1:101:0:0:0:0;2:2:102:1:0:0:0;3:3:103:1:0:0:0"));

    // The last shown column stays shown.
    std::unique_ptr<ColumnsModel> two(letters({kShown, kShown}));
    // Hiding A is accepted while B is still in view. B is not Required, yet as the last one shown
    // it is treated the same way: the call answers true and the column stays.
    QVERIFY(two->setData(two->index(0), true, ColumnsModel::HiddenRole));
    QVERIFY(two->setData(two->index(1), true, ColumnsModel::HiddenRole));
    QVERIFY(!two->index(1).data(ColumnsModel::HiddenRole).toBool());
}

// checkAll() works as a toggle over the optional columns: if one of them is hidden it shows them,
// and if they are all shown it hides them. The first row has no required column, so A stays to
// keep the table from having none; in the last row A and C stay anyway, and B and D can both go.
void TableModelsTest::checkAll_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QList<bool>>("hiddenAfter");
    // Columns of these two kinds keep their state through checkAll(). Both are declared shown and
    // are expected shown afterwards.
    constexpr int required = kShown | SqlTableColumn::Required;
    constexpr int fixed = kShown | SqlTableColumn::NotSelectable;
    QTest::newRow("all shown, none required: first optional stays")
        << QList<int>{kShown, kShown, kShown} << QList<bool>{false, true, true};
    QTest::newRow("one hidden: all optional shown")
        << QList<int>{kShown, SqlTableColumn::Sortable, kShown} << QList<bool>{false, false, false};
    QTest::newRow("required and not selectable untouched")
        << QList<int>{required, kShown, fixed, kShown} << QList<bool>{false, true, false, true};
}

void TableModelsTest::checkAll()
{
    QFETCH(QList<int>, flags);
    QFETCH(QList<bool>, hiddenAfter);
    std::unique_ptr<ColumnsModel> columns(letters(flags));
    columns->checkAll();
    for (int i = 0; i < hiddenAfter.size(); ++i)
        QCOMPARE(columns->index(i).data(ColumnsModel::HiddenRole).toBool(), hiddenAfter.at(i));
}

// The search role and the sorted role each sit on one column at a time, so giving one to a column
// takes it from the column that had it.
void TableModelsTest::searchAndSortedRoles()
{
    std::unique_ptr<ColumnsModel> columns(letters());
    QVERIFY(columns->setData(columns->index(1), true, ColumnsModel::SearchRole));
    // False on the search column leaves it the search column.
    QVERIFY(!columns->setData(columns->index(1), true, ColumnsModel::SearchRole));
    // Answered true although nothing moves, much like the refused hide in hideRefusals. The role
    // leaves B when C is given it two steps further down.
    QVERIFY(columns->setData(columns->index(1), false, ColumnsModel::SearchRole));
    QVERIFY(columns->index(1).data(ColumnsModel::SearchRole).toBool());
    QVERIFY(columns->setData(columns->index(2), true, ColumnsModel::SearchRole));
    QVERIFY(!columns->index(1).data(ColumnsModel::SearchRole).toBool());

    QVERIFY(columns->setData(columns->index(0), true, ColumnsModel::SortedColumnRole));
    // The value 1 is Qt::DescendingOrder. It is set on A so that the check below can see it fall
    // back to 0 once D takes over the sort.
    QVERIFY(columns->setData(columns->index(0), 1, ColumnsModel::SortOrderRole));
    QVERIFY(columns->setData(columns->index(3), true, ColumnsModel::SortedColumnRole));
    QVERIFY(!columns->index(0).data(ColumnsModel::SortedColumnRole).toBool());
    QCOMPARE(columns->index(0).data(ColumnsModel::SortOrderRole).toInt(), 0);
    // A row in the full list of columns, here that of D.
    QCOMPARE(columns->sortedColumnIndex(), 3);
}

// The expected width is the sum over the shown columns, sortColumn is the place of the sorted
// column among the shown ones or -1, and hiddenSorted says that the sort lies on a column out of
// view.
void TableModelsTest::headerLayout_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<int>("sorted");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<bool>("ignoreSort");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<bool>("hiddenSorted");
    constexpr int hidden = SqlTableColumn::Sortable;
    QTest::newRow("all shown, none sorted") << QList<int>{kShown, kShown, kShown, kShown} << -1 << -1 << false
                                            << 100 + 101 + 102 + 103 << -1 << false;
    // C is row 2 of the set, but with B hidden the shown ones are A, C, D, so its place is 1. B's
    // 101 is missing from the width for the same reason.
    QTest::newRow("sorted after a hidden column: its shown place")
        << QList<int>{kShown, hidden, kShown, kShown} << 2 << -1 << false << 100 + 102 + 103 << 1 << false;
    // A hidden column has no place in the header, hence -1. The flag hiddenSorted is what tells
    // this case from a table without a sort.
    QTest::newRow("hidden column sorted") << QList<int>{kShown, hidden, kShown, kShown} << 1 << -1 << false
                                          << 100 + 102 + 103 << -1 << true;
    // The same columns and sort as in the row before. With ignoreSort the flag is false as well,
    // so the layout reads as unsorted.
    QTest::newRow("sort left to the page") << QList<int>{kShown, hidden, kShown, kShown} << 1 << -1 << true
                                           << 100 + 102 + 103 << -1 << false;
    QTest::newRow("shown sort left to the page") << QList<int>{kShown, kShown, kShown, kShown} << 3 << -1 << true
                                                 << 100 + 101 + 102 + 103 << -1 << false;
    // B is set to 12 but counts as 31, and C is hidden, so the sum is 100 + 31 + 103 = 234. D is
    // row 3 of the set and the third one shown, which is place 2.
    QTest::newRow("a narrow column counts 31") << QList<int>{kShown, kShown, hidden, kShown} << 3 << 1 << false
                                               << 100 + 31 + 103 << 2 << false;
}

void TableModelsTest::headerLayout()
{
    QFETCH(QList<int>, flags);
    QFETCH(int, sorted);
    QFETCH(int, narrow);
    QFETCH(bool, ignoreSort);
    std::unique_ptr<ColumnsModel> columns(letters(flags));
    // A negative number in the data means that the step is left out, so unsorted and unnarrowed
    // sets go through the same code.
    if (sorted >= 0) {
        QVERIFY(columns->setData(columns->index(sorted), true, ColumnsModel::SortedColumnRole));
        // Descending is 1 and differs from the default 0, so the last check can tell an order that
        // was passed on from one that was merely left unset.
        QVERIFY(columns->setData(columns->index(sorted), Qt::DescendingOrder, ColumnsModel::SortOrderRole));
    }
    if (narrow >= 0)
        QVERIFY(columns->setData(columns->index(narrow), 12, ColumnsModel::WidthRole));
    const QVariantMap layout = columns->headerLayout(ignoreSort);
    // QTEST compares with the data column of the given name in the current row, so these three
    // expectations are not fetched above.
    QTEST(layout.value(QStringLiteral("width")).toInt(), "width");
    QTEST(layout.value(QStringLiteral("sortColumn")).toInt(), "sortColumn");
    QTEST(layout.value(QStringLiteral("hiddenSorted")).toBool(), "hiddenSorted");
    // Without a place for the sort nothing is expected of the order, so it is compared only when
    // there is one.
    if (layout.value(QStringLiteral("sortColumn")).toInt() >= 0)
        QCOMPARE(layout.value(QStringLiteral("sortOrder")).toInt(), int(Qt::DescendingOrder));
}

// The value "to" is the place that the first moved column has afterwards, not a gap to insert
// before: A moved from 0 to 2 gives B C A D, with A at 2.
void TableModelsTest::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("saves");
    QTest::newRow("down") << 0 << 2 << 1 << QStringList{"B", "C", "A", "D"} << 1;
    QTest::newRow("up") << 3 << 1 << 1 << QStringList{"A", "D", "B", "C"} << 1;
    // The block keeps its inner order: A lands on 2 and B on 3.
    QTest::newRow("block") << 0 << 2 << 2 << QStringList{"C", "D", "A", "B"} << 1;
    // Two columns put at 3 would need the places 3 and 4, and 3 is the last. The whole move is
    // turned down, not shortened, and no save goes out.
    QTest::newRow("past the end") << 2 << 3 << 2 << QStringList{"A", "B", "C", "D"} << 0;
    QTest::newRow("no count") << 0 << 2 << 0 << QStringList{"A", "B", "C", "D"} << 0;
    QTest::newRow("negative") << -1 << 2 << 1 << QStringList{"A", "B", "C", "D"} << 0;
}

void TableModelsTest::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(QStringList, order);
    QFETCH(int, saves);
    std::unique_ptr<ColumnsModel> columns(letters());
    QAbstractItemModelTester tester(columns.get());
    QSignalSpy saved(columns.get(), &ColumnsModel::stateChanged);
    columns->move(from, to, count);
    QCOMPARE(titles(*columns), order);
    // Compared without waiting: move() emits its save within the call, whereas a save caused by
    // setData() is queued and has to be waited for.
    QCOMPARE(saved.size(), saves);
    // The ids of letters() are the letters counted from A, so the letter expected at a place gives
    // the id expected there: D at place 1 has to carry id 3. The loop is skipped for moves that
    // were turned down.
    for (int i = 0; saves && i < 4; ++i)
        QCOMPARE(columns->index(i).data(ColumnsModel::IdRole).toInt(), int(order.at(i).at(0).unicode() - u'A'));
    // The current index follows the place, so the ordered names follow the view.
    QCOMPARE(columns->orderedActiveColumnNames().join(QString()), order.join(QString()).toLower());
}

void TableModelsTest::resetRestoresDefinitions()
{
    // B is sorted and D hidden by definition, so the reset has to bring these two facts back and
    // not just blank values.
    std::unique_ptr<ColumnsModel> columns(letters({kShown, kShown | SqlTableColumn::SortedColumn, kShown, SqlTableColumn::Sortable}));
    // This gives D A B C. In the lines that follow row 0 is therefore D, which is shown and takes
    // the sort from B, and row 1 is A, which becomes 300 wide.
    columns->move(3, 0, 1);
    columns->setData(columns->index(0), false, ColumnsModel::HiddenRole);
    columns->setData(columns->index(1), 300, ColumnsModel::WidthRole);
    columns->setData(columns->index(0), true, ColumnsModel::SortedColumnRole);
    QSignalSpy saved(columns.get(), &ColumnsModel::stateChanged);
    QSignalSpy resetSort(columns.get(), &ColumnsModel::resetSort);
    // Two spies cannot tell which of two signals came first, so both signals write into one list.
    // No event loop runs before the checks either, so the saves queued by the setData() calls
    // above do not mix in.
    QStringList events;
    connect(columns.get(), &ColumnsModel::stateChanged, this, [&] { events << "state"; });
    connect(columns.get(), &ColumnsModel::resetSort, this, [&] { events << "resetSort"; });
    columns->reset();
    QCOMPARE(titles(*columns), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(events, (QStringList{"state", "resetSort"}));
    // Places and widths are those of the definitions again. The sixth field is 1 for B, the column
    // defined as sorted, and the fourth is 1 for D, the one defined as hidden.
    QCOMPARE(lastState(saved), QStringLiteral("0:0:100:0:0:0:0;1:1:101:0:0:1:0;2:2:102:0:0:0:0;3:3:103:1:0:0:0"));
}

// The expected widths and hidden states are listed by column id, while the order lists titles by
// place. The two differ as soon as a layout moves a column.
void TableModelsTest::restoreState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("hidden");
    const QList<int> defaultWidths{100, 101, 102, 103};
    const QList<bool> allShown{false, false, false, false};
    QTest::newRow("empty") << "" << QStringList{"A", "B", "C", "D"} << defaultWidths << allShown;
    QTest::newRow("separators only") << ";;;" << QStringList{"A", "B", "C", "D"} << defaultWidths << allShown;
    QTest::newRow("unreadable") << "a:b:c" << QStringList{"A", "B", "C", "D"} << defaultWidths << allShown;
    // Two fields are too few, so the part is passed over and B stays at its place. Three are
    // enough, as the next row shows.
    QTest::newRow("short part skipped") << "1:9" << QStringList{"A", "B", "C", "D"} << defaultWidths << allShown;
    QTest::newRow("index only, width 0 ignored")
        << "3:0:0" << QStringList{"A", "D", "B", "C"} << defaultWidths << allShown;
    // Id 0 goes to place 3 and id 3 to place 0, which gives D C B A. Widths and hidden states
    // travel with the id: A is 50 wide though it now comes last, and the hidden column is B.
    QTest::newRow("full layout")
        << "0:3:50:0:0:0:0;1:2:60:1:0:0:0;2:1:70:0:0:0:0;3:0:80:0:0:0:0"
        << QStringList{"D", "C", "B", "A"} << QList<int>{50, 60, 70, 80} << QList<bool>{false, true, false, false};
    // C is described twice. The first part alone would make it 40 wide at place 0; the second sets
    // 90 and place 3. There it ties with D and comes first, being earlier in the set, so the order
    // looks unchanged.
    QTest::newRow("later duplicate wins")
        << "2:0:40;2:3:90" << QStringList{"A", "B", "C", "D"} << QList<int>{100, 101, 90, 103} << allShown;
    // Both A and B ask for place 0, and B is written first, yet A leads: a tie is settled by the
    // order within the column set, not by that of the text. No column has the id 7 or 99.
    QTest::newRow("equal indexes keep list order, unknown ids ignored")
        << "1:0:101;0:0:100;7:2:0;99:0:5" << QStringList{"A", "B", "C", "D"} << defaultWidths << allShown;
    // Twenty digits do not fit an int. Read as 0 they give A the place it has already and a width
    // that is ignored, so the hidden flag is the one part that takes effect.
    QTest::newRow("huge numbers read as 0")
        << "0:99999999999999999999:99999999999999999999:1" << QStringList{"A", "B", "C", "D"} << defaultWidths
        << QList<bool>{true, false, false, false};
}

void TableModelsTest::restoreState()
{
    QFETCH(QString, state);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, hidden);
    std::unique_ptr<ColumnsModel> columns(letters());
    QAbstractItemModelTester tester(columns.get());
    columns->restoreState(state);
    QCOMPARE(titles(*columns), order);
    for (int i = 0; i < 4; ++i) {
        // Looked up by id, because the restored order may have put the column on another row.
        const int row = columns->indexById(i);
        QCOMPARE(columns->index(row).data(ColumnsModel::WidthRole).toInt(), widths.at(i));
        QCOMPARE(columns->index(row).data(ColumnsModel::HiddenRole).toBool(), hidden.at(i));
    }
}

// Without the hash the key consists of the user id and the table key. With it, 32 hexadecimal
// digits are added that change along with the set of columns.
void TableModelsTest::layoutRoundTrip_data()
{
    QTest::addColumn<bool>("withHash");
    QTest::newRow("table key") << false;
    QTest::newRow("titles hash") << true;
}

void TableModelsTest::layoutRoundTrip()
{
    QFETCH(bool, withHash);
    // The user id becomes part of the key, so it has to be set before setColumns() works the key
    // out.
    RightsChecker::instance().setUserId(42);
    // A table key of its own for each data row keeps the layout stored by one from being found by
    // the other.
    const QString tableKey = withHash ? QStringLiteral("settlement_orders") : QStringLiteral("trucks");
    QString key;
    {
        // The block ends this table before the next one is made, so the layout seen later can come
        // from the stored settings alone.
        TableModel table;
        table.setColumns(letters(), tableKey, withHash);
        key = table.columnOptionsKey();
        QVERIFY(key.startsWith(QStringLiteral("ColumnOptions_42_") + tableKey));
        if (withHash)
            QVERIFY(QRegularExpression(QStringLiteral("^ColumnOptions_42_settlement_orders_[0-9a-f]{32}$")).match(key).hasMatch());
        else
            QCOMPARE(key, QStringLiteral("ColumnOptions_42_trucks"));
        // The move gives B C D A, so row 0 in the next line is B, which becomes 222 wide. The
        // reopened table has to show both changes.
        table.columns()->move(0, 3, 1);
        table.columns()->setData(table.columns()->index(0), 222, ColumnsModel::WidthRole);
        // Each accepted change queues its save; let them run.
        QTRY_VERIFY(!ConfigurationManager::instance().getLocalValue(key).toString().isEmpty());
        // The move saves at once, so the stored value can be filled before the queued save of the
        // width has run. Another round of events lets that one through too.
        QCoreApplication::processEvents();
    }
    // Kept in configuration.ini under the key.
    QFile ini(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/configuration.ini");
    // The file is read directly and not through ConfigurationManager, whose answer would not prove
    // that the layout has reached the disk.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains(key.toUtf8()));

    TableModel reopened;
    // A new set in its defined order, with the same user, table key and titles. The key comes out
    // the same, and setColumns() applies what is stored under it.
    reopened.setColumns(letters(), tableKey, withHash);
    QCOMPARE(titles(*reopened.columns()), (QStringList{"B", "C", "D", "A"}));
    QCOMPARE(reopened.columns()->index(0).data(ColumnsModel::WidthRole).toInt(), 222);

    // Another column set under a hashed key starts fresh.
    if (withHash) {
        ColumnsModel *other = letters();
        // One more column is enough to change the hash. Nothing is stored under the new key, so
        // the defined order stays and the moved A of the old layout is not taken over.
        other->append(new SqlTableColumn(4, "E", "e", 10, kShown, 0, 0, 0));
        TableModel changed;
        changed.setColumns(other, tableKey, true);
        QVERIFY(changed.columnOptionsKey() != key);
        QCOMPARE(titles(*changed.columns()), (QStringList{"A", "B", "C", "D", "E"}));
    }
    // The user id is shared by the whole process and would otherwise end up in the keys of later
    // tests.
    RightsChecker::instance().setUserId(0);
}

// The widths differ from the first set in each row of data and do not stand in the way of keeping
// the cells; another number of columns or another column type does.
void TableModelsTest::headerKeepsCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("typeOfB");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same columns, other widths") << 4 << int(SqlTableColumn::None) << true;
    QTest::newRow("a column more") << 5 << int(SqlTableColumn::None) << false;
    QTest::newRow("a column of another type") << 4 << int(SqlTableColumn::Date) << false;
}

// The header of a table given its next model: cells of the same number and kinds
// stay and read the new columns; any other change makes them again.
void TableModelsTest::headerKeepsCells()
{
    QFETCH(int, columns);
    QFETCH(int, typeOfB);
    QFETCH(bool, kept);
    std::unique_ptr<ColumnsModel> first(letters());
    // The next columns: A, B, C, D (and E), 300 wide and more, B of the row's type.
    std::unique_ptr<ColumnsModel> next(new ColumnsModel);
    // Built like letters(), but with widths from 300 on, so that a width read through the header
    // shows which of the two sets it comes from.
    for (int i = 0; i < columns; ++i) {
        const QString letter(QChar(u'A' + i));
        next->append(new SqlTableColumn(i, letter, letter.toLower(), 300 + i, kShown, Qt::AlignLeft,
                                        i == 1 ? typeOfB : int(SqlTableColumn::None), 0));
    }
    ActiveColumnsModel firstShown;
    firstShown.setSourceModel(first.get());
    ActiveColumnsModel nextShown;
    nextShown.setSourceModel(next.get());

    HeaderTableModel header;
    QAbstractItemModelTester tester(&header);
    header.setModel(&firstShown);
    // The spies start after the first setModel(), so the counts cover the exchange of one model
    // for the other.
    QSignalSpy reset(&header, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&header, &QAbstractItemModel::dataChanged);
    QSignalSpy modelChanged(&header, &HeaderTableModel::modelChanged);
    header.setModel(&nextShown);
    QCOMPARE(modelChanged.size(), 1);
    QCOMPARE(reset.size(), kept ? 0 : 1);
    QCOMPARE(changed.size(), kept ? 1 : 0);
    if (kept) {
        // One signal covers the whole header, from the first to the last column of its single row.
        QCOMPARE(changed.first().at(0).toModelIndex(), header.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), header.index(0, columns - 1));
    }
    QCOMPARE(header.columnCount(), columns);
    // The last cell has to read from the new set, whether cells were kept or not: 303 with four
    // columns, 304 with five.
    QCOMPARE(header.index(0, columns - 1).data(ColumnsModel::WidthRole).toInt(), 300 + columns - 1);

    // Without a model, and a model again: made afresh.
    header.setModel(nullptr);
    // Taking the model away and giving one back costs one reset each. Without columns in between
    // there is nothing the new ones could be matched with, even though firstShown was in use
    // before.
    QCOMPARE(reset.size(), kept ? 1 : 2);
    header.setModel(&firstShown);
    QCOMPARE(reset.size(), kept ? 2 : 3);
    QCOMPARE(header.index(0, 0).data(ColumnsModel::WidthRole).toInt(), 100);

    // Its columns gone while shown (a hidden table's former model deleted): none, told by a reset.
    auto gone = std::make_unique<ActiveColumnsModel>();
    gone->setSourceModel(next.get());
    header.setModel(gone.get());
    // The counts so far serve as a base, so that the checks measure what the deletion causes and
    // nothing earlier.
    const qsizetype resets = reset.size();
    const qsizetype changes = modelChanged.size();
    // The proxy is deleted while the header still uses it. No setModel() call announces this, so
    // the header has to notice it by itself and let go of the pointer.
    gone.reset();
    QCOMPARE(reset.size(), resets + 1);
    QCOMPARE(modelChanged.size(), changes + 1);
    QCOMPARE(header.columnCount(), 0);
    QVERIFY(header.model() == nullptr);
}

void TableModelsTest::proxies()
{
    // A is an ordinary column, B and D start hidden, and C is shown but may not be searched.
    std::unique_ptr<ColumnsModel> columns(letters({kShown, SqlTableColumn::Sortable, kShown | SqlTableColumn::NotSearchable, SqlTableColumn::Sortable}));
    // From here on the name of B differs from its title, so the match further down is seen to go
    // by name.
    columns->setData(columns->index(1), "UnitNumber", ColumnsModel::NameRole);
    ActiveColumnsModel active;
    active.setSourceModel(columns.get());
    QAbstractItemModelTester activeTester(&active);
    QCOMPARE(titles(active), (QStringList{"A", "C"}));

    SearchColumnsModel search;
    search.setSourceModel(columns.get());
    // The search offers columns that are both shown and searchable: C drops out by its flag, B and
    // D because they are hidden.
    QCOMPARE(titles(search), (QStringList{"A"}));
    // The column named as the initial search is let in although it is hidden, so B joins A.
    search.setInitialSearchName("UnitNumber");
    QCOMPARE(titles(search), (QStringList{"A", "B"}));
    // Naming C does not lift its NotSearchable flag. B goes out again, since it got in by being
    // named and by nothing else.
    search.setInitialSearchName("c");
    QCOMPARE(titles(search), (QStringList{"A"}));

    HeaderTableModel header;
    QCOMPARE(header.columnCount(), 0);
    // With no columns the index is invalid, and the answer is still the number 0 and not an empty
    // QVariant.
    QCOMPARE(header.data(header.index(0, 0), ColumnsModel::TitleRole), QVariant(0));
    QSignalSpy modelChanged(&header, &HeaderTableModel::modelChanged);
    header.setModel(&active);
    // The second call passes the model already in use and counts as no change, hence the single
    // signal below.
    header.setModel(&active);
    QCOMPARE(modelChanged.size(), 1);
    QAbstractItemModelTester headerTester(&header);
    QCOMPARE(header.columnCount(), 2);
    // The header lays the rows of its model out as columns: the second shown column, C, stands in
    // row 0 at column 1.
    QCOMPARE(header.index(0, 1).data(ColumnsModel::TitleRole).toString(), QStringLiteral("C"));
    // Shown in the source, D passes through the proxy and reaches the header without another
    // setModel().
    columns->setData(columns->index(3), false, ColumnsModel::HiddenRole);
    QCOMPARE(header.columnCount(), 3);

    std::unique_ptr<ColumnsModel> named(new ColumnsModel);
    for (const char *title : {"Date", "Pickup Date", "Driver"})
        named->append(new SqlTableColumn(-1, title, title, 10, kShown, 0, 0, 0));
    ColumnsFilterModel filter;
    filter.setSourceModel(named.get());
    // The search ignores case and finds the text within a title as well: "da" matches Date and
    // Pickup Date, but not Driver.
    filter.setSearchText("da");
    QCOMPARE(titles(filter), (QStringList{"Date", "Pickup Date"}));
    // An empty search text lets all three titles through.
    filter.setSearchText({});
    QCOMPARE(filter.rowCount(), 3);
}

namespace {

// Columns written as letters, a hidden one followed by "-": "A B- C".
QList<QStandardItem *> patternColumns(const QString &pattern)
{
    // Standard items are used in place of a ColumnsModel, so rows can be inserted, removed and
    // cleared in single calls. The items have no owner until the caller puts them into a model.
    QList<QStandardItem *> items;
    for (const QString &word : pattern.split(u' ', Qt::SkipEmptyParts)) {
        auto *item = new QStandardItem;
        // The first letter alone becomes the title, so "B-" gives the title B and a hidden state
        // of true. The state is written for shown columns too, as false.
        item->setData(QString(word.at(0)), ColumnsModel::TitleRole);
        item->setData(word.endsWith(u'-'), ColumnsModel::HiddenRole);
        items.append(item);
    }
    return items;
}

} // namespace

// The row is a place in the source with hidden columns counted. The argument is a title for
// rename, a pattern for insert and a number of rows for remove; the last column names the one kind
// of signal expected.
void TableModelsTest::shownColumnsFollowSource_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("announced");

    // Here A, C and E, at source rows 0, 2 and 4, are shown at the places 0, 1 and 2, with a
    // hidden column between each two.
    const QString five = QStringLiteral("A B- C D- E");
    QTest::newRow("hide the first") << five << "hide" << 0 << "" << QStringList{"C", "E"} << "removed";
    QTest::newRow("hide the last") << five << "hide" << 4 << "" << QStringList{"A", "C"} << "removed";
    // B is source row 1 and becomes shown place 1, which moves C from 1 to 2.
    QTest::newRow("show between shown") << five << "show" << 1 << "" << QStringList{"A", "B", "C", "E"} << "inserted";
    QTest::newRow("show before all shown") << "A- B C" << "show" << 0 << "" << QStringList{"A", "B", "C"} << "inserted";
    QTest::newRow("a shown one renamed") << five << "rename" << 2 << "Z" << QStringList{"A", "Z", "E"} << "changed";
    // D is out of view, so there is no cell to read again and no signal is expected.
    QTest::newRow("a hidden one renamed") << five << "rename" << 3 << "Z" << QStringList{"A", "C", "E"} << "none";
    QTest::newRow("insert shown ones in the middle")
        << five << "insert" << 2 << "X Y- Z" << QStringList{"A", "X", "Z", "C", "E"} << "inserted";
    // Source row 0 is also shown place 0 here, so the new column comes before A.
    QTest::newRow("insert at the start") << five << "insert" << 0 << "X" << QStringList{"X", "A", "C", "E"} << "inserted";
    QTest::newRow("append") << five << "insert" << 5 << "X- Y" << QStringList{"A", "C", "E", "Y"} << "inserted";
    QTest::newRow("insert hidden ones only") << five << "insert" << 1 << "X- Y-" << QStringList{"A", "C", "E"} << "none";
    QTest::newRow("remove a shown one") << five << "remove" << 2 << "1" << QStringList{"A", "E"} << "removed";
    // The source rows 1 to 3 are B, C and D. Three rows go, but the view loses just C.
    QTest::newRow("remove hidden and shown") << five << "remove" << 1 << "3" << QStringList{"A", "E"} << "removed";
    QTest::newRow("remove hidden ones only") << "A B- C- D" << "remove" << 1 << "2" << QStringList{"A", "D"} << "none";
    QTest::newRow("remove the first ones") << five << "remove" << 0 << "2" << QStringList{"C", "E"} << "removed";
    // QStandardItemModel::clear() resets the source, and the proxy passes that on as a reset, not
    // as a removal.
    QTest::newRow("cleared") << five << "clear" << 0 << "" << QStringList{} << "reset";
    QTest::newRow("all hidden, one shown") << "A- B- C-" << "show" << 2 << "" << QStringList{"C"} << "inserted";
}

void TableModelsTest::shownColumnsFollowSource()
{
    QFETCH(QString, columns);
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(QString, argument);
    QFETCH(QStringList, shown);
    QFETCH(QString, announced);

    QStandardItemModel source;
    source.appendColumn(patternColumns(columns));
    ActiveColumnsModel active;
    // Attached before the source is set, so that the switch to the source is watched along with
    // the operation. In this mode a broken model rule fails the running test.
    QAbstractItemModelTester tester(&active, QAbstractItemModelTester::FailureReportingMode::QtTest);
    active.setSourceModel(&source);
    // A kept index on a column that stays shown follows it.
    const QString last = titles(active).value(active.rowCount() - 1);
    // With all columns hidden at the start the row is -1: the index is invalid and the title above
    // empty, and the last check of this test is then skipped.
    const QPersistentModelIndex kept = active.index(active.rowCount() - 1, 0);

    QSignalSpy inserted(&active, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&active, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&active, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&active, &QAbstractItemModel::modelReset);
    // Just the source is changed. What the proxy shows and announces afterwards has to follow from
    // the signals of the source.
    if (operation == u"hide" || operation == u"show")
        source.setData(source.index(row, 0), operation == u"hide", ColumnsModel::HiddenRole);
    else if (operation == u"rename")
        source.setData(source.index(row, 0), argument, ColumnsModel::TitleRole);
    else if (operation == u"insert")
        source.invisibleRootItem()->insertRows(row, patternColumns(argument));
    else if (operation == u"remove")
        source.removeRows(row, argument.toInt());
    else
        source.clear();

    QCOMPARE(titles(active), shown);
    // If several kinds were heard, the first in this order gives the name; the check of the sum
    // further down catches the rest.
    const QString heard = reset.size() ? "reset"
                          : inserted.size() ? "inserted"
                          : removed.size() ? "removed"
                          : changed.size() ? "changed"
                                           : "none";
    QCOMPARE(heard, announced);
    // One operation on the source may cause one structural change at the most. An insertion
    // announced row by row, say for X and Z, would give two. Changed values are not counted here.
    QVERIFY(inserted.size() + removed.size() + reset.size() <= 1);
    // Every source row maps to its shown place and back; a hidden one to none.
    for (int i = 0; i < source.rowCount(); ++i) {
        const QModelIndex at = active.mapFromSource(source.index(i, 0));
        // A hidden source row has to map to an invalid index. A shown one has to lead back to the
        // row it came from.
        QCOMPARE(at.isValid(), !source.index(i, 0).data(ColumnsModel::HiddenRole).toBool());
        if (at.isValid())
            QCOMPARE(active.mapToSource(at).row(), i);
    }
    // Left out when no column was shown at first, when the last one is no longer shown, and after
    // a reset, which makes persistent indexes invalid.
    if (!last.isEmpty() && shown.contains(last) && reset.isEmpty())
        QCOMPARE(kept.data(ColumnsModel::TitleRole).toString(), last);
}

void TableModelsTest::shownColumnsFollowMoves()
{
    // A B- C D: A moved behind C gives B C A D, of which C A D are shown.
    std::unique_ptr<ColumnsModel> columns(letters({kShown, SqlTableColumn::Sortable, kShown, kShown}));
    ActiveColumnsModel active;
    QAbstractItemModelTester tester(&active, QAbstractItemModelTester::FailureReportingMode::QtTest);
    active.setSourceModel(columns.get());
    // A persistent index, so that the test sees whether the proxy carries A along when the rows
    // change places.
    const QPersistentModelIndex a = active.index(0, 0);
    QSignalSpy layout(&active, &QAbstractItemModel::layoutChanged);
    columns->move(0, 2, 1);
    QCOMPARE(titles(active), (QStringList{"C", "A", "D"}));
    // The move arrives as a layout change, which lets persistent indexes go with their rows: that
    // of A passes from row 0 to row 1.
    QCOMPARE(layout.size(), 1);
    QCOMPARE(a.row(), 1);
    QCOMPARE(a.data(ColumnsModel::TitleRole).toString(), QStringLiteral("A"));
    // Written through its shown place, a column is hidden in the source.
    QVERIFY(active.setData(active.index(1, 0), true, ColumnsModel::HiddenRole));
    QCOMPARE(titles(active), (QStringList{"C", "D"}));
    // Hiding takes the row out of the proxy, so the index that survived the move becomes invalid
    // now.
    QVERIFY(!a.isValid());
    // Its columns gone, it shows none.
    columns.reset();
    // The proxy outlives the columns it was showing and has to notice the deletion by itself.
    QCOMPARE(active.rowCount(), 0);
}

namespace {

// id, name, amount (Money), count (Integer), ratio (Double, 2), note (hidden).
// The columns of numbersTable(), the amount shown as money or as another type.
ColumnsModel *numberColumns(int amountType = SqlTableColumn::Money, int nameAlignment = 0)
{
    // Five shown columns come first and the hidden Note last, so for 0 to 4 the visual column
    // equals the place in the list. The two parameters change the kind of Amount or the alignment
    // of Name while the number of columns stays the same.
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, kShown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(1, "Name", "name", 50, kShown, nameAlignment, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(2, "Amount", "amount", 50, kShown, 0, amountType, 2));
    columns->append(new SqlTableColumn(3, "Count", "count", 50, kShown, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(4, "Ratio", "ratio", 50, kShown, 0, SqlTableColumn::Double, 2));
    columns->append(new SqlTableColumn(5, "Note", "note", 50, SqlTableColumn::Sortable, 0, SqlTableColumn::None, 0));
    return columns;
}

// Each row lists six values in the order of the columns, the one for the hidden Note included. The
// columns go in first and then belong to the table.
std::unique_ptr<TableModel> numbersTable(const QList<QList<QVariant>> &rows)
{
    auto table = std::make_unique<TableModel>();
    table->setColumns(numberColumns());
    table->setRows(rows);
    return table;
}

// Collects the display text of one column from top to bottom. The number counts shown columns, and
// a null value reads as an empty string.
QStringList column(const TableModel &table, int visualColumn)
{
    QStringList list;
    for (int row = 0; row < table.rowCount(); ++row)
        list.append(table.index(row, visualColumn).data().toString());
    return list;
}

} // namespace

namespace {

// The salt sets the first id and name: 100 gives "row 100" onwards and 200 gives "row 200"
// onwards. With the small counts used here the two sets share no id and no name, so a cell that
// still shows the former rows is found at once.
QList<QList<QVariant>> numberedRows(int count, int salt)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows.append({salt + i, QStringLiteral("row %1").arg(salt + i), 0, 0, 0, "n"});
    return rows;
}

} // namespace

void TableModelsTest::reusingProxyResets_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // What changes: "rows" (other rows), "kinds" (a column's kind of cell), "alignment"
    // (a column's alignment, the kinds kept).
    QTest::addColumn<QString>("change");
    // "values": every cell told of new values and kept; "layout": the cells taken
    // from the pool again; "reset": made anew.
    QTest::addColumn<QString>("told");
    // The roles the cells read, and the ones a refill names (none: every role).
    QTest::addColumn<QStringList>("refillRoles");
    // Listed in ascending order, because the test sorts the roles it receives. An empty list means
    // all roles, as it does in dataChanged itself.
    QTest::addColumn<QList<int>>("toldRoles");
    // The display value belongs to a single cell. The other two are given to the proxy as column
    // roles, so it can leave them out while the columns are unchanged.
    const QStringList read{"displayValue", "textAlignmentValue", "columnType"};
    QTest::newRow("same size") << 3 << 3 << "rows" << "values" << QStringList() << QList<int>();
    // A name that is not among the role names of the table is passed over, so three names give two
    // roles.
    QTest::newRow("same size, the cells' roles")
        << 3 << 3 << "rows" << "values" << QStringList{"toolTipValue", "displayValue", "noSuchRole"}
        << QList<int>{Qt::DisplayRole, Qt::ToolTipRole};
    // No known name is left here, and the empty list then means every role: the cells are told too
    // much and not too little.
    QTest::newRow("same size, no role of the table's")
        << 3 << 3 << "rows" << "values" << QStringList{"noSuchRole"} << QList<int>();
    // The columns' own values are named only when a column's changed.
    QTest::newRow("same size, the columns kept") << 3 << 3 << "rows" << "values" << read
                                                 << QList<int>{Qt::DisplayRole};
    // One changed alignment brings in all the column roles, so the type is named as well although
    // no type changed.
    QTest::newRow("same size, a column aligned otherwise")
        << 3 << 3 << "alignment" << "values" << read
        << QList<int>{Qt::DisplayRole, Qt::TextAlignmentRole, ColumnsModel::TypeRole};
    // The delegate role is the column type, so a cell made for money cannot simply take the values
    // of a text column. Its new kind calls for another cell.
    QTest::newRow("same size, other kinds of cells") << 3 << 3 << "kinds" << "layout" << QStringList() << QList<int>();
    QTest::newRow("fewer rows") << 3 << 1 << "rows" << "reset" << QStringList() << QList<int>();
    QTest::newRow("more rows") << 3 << 5 << "rows" << "reset" << QStringList() << QList<int>();
    QTest::newRow("emptied") << 3 << 0 << "rows" << "reset" << QStringList() << QList<int>();
    QTest::newRow("from empty") << 0 << 3 << "rows" << "reset" << QStringList() << QList<int>();
    // The size is the same, but there is no cell to keep or to inform, so this counts as a reset
    // like the other cases with an empty side.
    QTest::newRow("empty again") << 0 << 0 << "rows" << "reset" << QStringList() << QList<int>();
}

// A reset of the source that keeps its size reaches the view as new values of
// every cell, in the roles its cells read, or as a layout change when a column's kind of cell
// changed with it; any other as a reset. Either way the view reads the new values.
void TableModelsTest::reusingProxyResets()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, change);
    QFETCH(QString, told);
    QFETCH(QStringList, refillRoles);
    QFETCH(QList<int>, toldRoles);
    auto table = numbersTable(numberedRows(before, 100));
    ReusingTableProxyModel proxy;
    proxy.setRefillRoles(refillRoles);
    proxy.setColumnRoles({"textAlignmentValue", "columnType"});
    QSignalSpy sourceChanged(&proxy, &ReusingTableProxyModel::sourceModelChanged);
    proxy.setSourceModel(table.get());
    // A second call with the same source must have no effect; the count of one a few lines down
    // checks that.
    proxy.setSourceModel(table.get());
    proxy.setDelegateRole(QStringLiteral("columnType"));
    QCOMPARE(sourceChanged.size(), 1);
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.rowCount(), before);
    QCOMPARE(proxy.columnCount(), table->columnCount());
    QCOMPARE(proxy.roleNames(), table->roleNames());

    // Set up after the proxy has its source, so the signals of the first filling are left out of
    // the counts.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy refilled(&proxy, &ReusingTableProxyModel::refilled);
    if (change == "kinds") {
        // The same number of columns, the amount shown as plain text now.
        table->setColumns(numberColumns(SqlTableColumn::None));
        // The columns are exchanged without a setRows() call. The table keeps its three rows, and
        // its reset alone has to make the proxy compare the kinds of its columns.
        QCOMPARE(table->columnCount(), proxy.columnCount());
    } else if (change == "alignment") {
        // Name gets an alignment while the kinds of all columns stay as they were, which separates
        // this case from the one above.
        table->setColumns(numberColumns(SqlTableColumn::Money, Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(table->columnCount(), proxy.columnCount());
    } else {
        table->setRows(numberedRows(after, 200));
    }
    // Each data row expects one of three ways to be told, so the other two counters have to stay
    // at 0.
    QCOMPARE(resets.size(), told == "reset" ? 1 : 0);
    QCOMPARE(layouts.size(), told == "layout" ? 1 : 0);
    QCOMPARE(refilled.size(), told == "values" ? 1 : 0);
    if (told == "values") {
        // One change over all cells, for the roles the cells read (all unless named).
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), proxy.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), proxy.index(after - 1, proxy.columnCount() - 1));
        QList<int> roles = changed.first().at(2).value<QList<int>>();
        // The order of the roles within a signal is of no importance, so they are sorted before
        // the comparison.
        std::sort(roles.begin(), roles.end());
        QCOMPARE(roles, toldRoles);
    }
    QCOMPARE(proxy.rowCount(), after);
    for (int row = 0; row < after; ++row) {
        for (int column = 0; column < proxy.columnCount(); ++column) {
            // Compared with the source and not with literals, so whichever way was announced, the
            // proxy has to give the present values.
            QCOMPARE(proxy.index(row, column).data(), table->index(row, column).data());
            QCOMPARE(proxy.index(row, column).data(ColumnsModel::TypeRole),
                     table->index(row, column).data(ColumnsModel::TypeRole));
            QCOMPARE(proxy.index(row, column).data(Qt::TextAlignmentRole),
                     table->index(row, column).data(Qt::TextAlignmentRole));
        }
    }
}

void TableModelsTest::reusingProxyCellsReadValues_data()
{
    // The kinds of cell told of a refill by dataChanged; the others read their values.
    QTest::addColumn<QList<int>>("notified");
    // "rows" (other rows) or "alignment" (a column's own value changed with them).
    QTest::addColumn<QString>("change");
    // The columns each dataChanged covered, as "first-last".
    QTest::addColumn<QStringList>("told");
    QTest::newRow("no kind told") << QList<int>() << "rows" << QStringList();
    QTest::newRow("the integer columns, apart")
        << QList<int>{SqlTableColumn::Integer} << "rows" << QStringList{"0-0", "3-3"};
    // The kinds of the shown columns are Integer, None, Money, Integer, Double. Integer alone
    // meets the columns 0 and 3, which are two runs; with Money added, 2 and 3 lie side by side
    // and become one.
    QTest::newRow("neighbours in one run")
        << QList<int>{SqlTableColumn::Money, SqlTableColumn::Integer} << "rows" << QStringList{"0-0", "2-3"};
    // An empty list of kinds does not hold this signal back: the alignment of Name changed, so all
    // five shown columns are covered by one run.
    QTest::newRow("a column's own value changed: every cell")
        << QList<int>() << "alignment" << QStringList{"0-4"};
}

// Cells that read a refill's values themselves are not told of them: only the
// kinds named are, unless a column's own value changed, which every cell is told.
void TableModelsTest::reusingProxyCellsReadValues()
{
    QFETCH(QList<int>, notified);
    QFETCH(QString, change);
    QFETCH(QStringList, told);
    auto table = numbersTable(numberedRows(3, 100));
    ReusingTableProxyModel proxy;
    proxy.setRefillRoles({"displayValue", "toolTipValue", "textAlignmentValue", "columnType"});
    proxy.setColumnRoles({"textAlignmentValue", "columnType"});
    // With this set, cells fetch the new row values when refilled is emitted, and dataChanged goes
    // to the kinds named in the next line.
    proxy.setCellsReadValues(true);
    proxy.setNotifiedKinds(notified);
    proxy.setSourceModel(table.get());
    proxy.setDelegateRole(QStringLiteral("columnType"));
    QAbstractItemModelTester tester(&proxy);

    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy refilled(&proxy, &ReusingTableProxyModel::refilled);
    if (change == "alignment")
        table->setColumns(numberColumns(SqlTableColumn::Money, Qt::AlignRight | Qt::AlignVCenter));
    else
        table->setRows(numberedRows(3, 200));
    // Emitted even when no kind is told by dataChanged, since it is the one sign of new values
    // that the self-reading cells get.
    QCOMPARE(refilled.size(), 1);
    QStringList columns;
    // The constant view keeps the loop from detaching the list of recorded signals, which a
    // range-for over a non-const Qt container can do.
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        const QModelIndex first = signal.at(0).toModelIndex();
        const QModelIndex last = signal.at(1).toModelIndex();
        // A run covers all three rows, so that runs differ only in their columns.
        QCOMPARE(first.row(), 0);
        QCOMPARE(last.row(), 2);
        columns.append(QStringLiteral("%1-%2").arg(first.column()).arg(last.column()));
    }
    QCOMPARE(columns, told);
    // What the cells read their values by.
    QCOMPARE(proxy.refillRole("displayValue"), int(Qt::DisplayRole));
    QCOMPARE(proxy.refillRole("toolTipValue"), int(Qt::ToolTipRole));
    // An unknown name gives -1. It cannot be 0, because that is Qt::DisplayRole.
    QCOMPARE(proxy.refillRole("noSuchRole"), -1);
    QCOMPARE(proxy.index(1, 1).data(), table->index(1, 1).data());
}

void TableModelsTest::reusingProxyFollowsSource()
{
    auto table = std::make_unique<TableModel>();
    ColumnsModel *columns = letters(); // the table owns its columns
    table->setColumns(columns);
    table->setRows({{1, "a", "b", "c"}, {2, "d", "e", "f"}});
    ReusingTableProxyModel proxy;
    proxy.setSourceModel(table.get());
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.columnCount(), 4);

    // Another set of columns is never passed off as a layout change.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    // Hiding C leaves three columns while the number of rows stays two. Equal row counts alone
    // must not pass for an equal table.
    columns->setData(columns->index(2), true, ColumnsModel::HiddenRole);
    table->setRows({{3, "g", "h", "i"}, {4, "j", "k", "l"}});
    // Not an exact count, since hiding the column and setting the rows may each cause a reset.
    QVERIFY(!resets.isEmpty());
    QCOMPARE(proxy.columnCount(), table->columnCount());
    QCOMPARE(proxy.index(1, 1).data(), table->index(1, 1).data());

    // A value set in the source shows at once.
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QVERIFY(table->setData(table->index(0, 1), "changed"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(proxy.index(0, 1).data(), table->index(0, 1).data());

    // A row added to the source is added here too, with its values.
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    // The place comes from the return value, so the check does not assume that a new row goes to
    // the end.
    const int row = table->addRow({5, "m", "n", "o"});
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(proxy.rowCount(), 3);
    QCOMPARE(proxy.index(row, 1).data(), table->index(row, 1).data());

    // A source that goes away leaves an empty table, not a dangling one.
    table.reset();
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.columnCount(), 0);
    // After the deletion the proxy has to answer with null and not with the address of the former
    // table.
    QCOMPARE(proxy.sourceModel(), nullptr);
}

// Waiting occurs when the new source has no rows yet, when there is no source, or when the reset
// is deferred. In those cases the former rows cannot be replaced at once, and their values must
// not be shown any longer.
void TableModelsTest::holdingProxyKeepsCells_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // "reset": the source's reset to the after rows; "source": another source with
    // them; "empty source": another source without rows, then its reset to them;
    // "source gone": the source deleted, then another empty one and its reset;
    // "deferred": the source's reset while deferred, then no longer deferred;
    // "failed load": another empty source that never resets, then showSource().
    QTest::addColumn<QString>("step");
    // Whether the view waits (the former rows kept, none of them shown) on the way.
    QTest::addColumn<bool>("waits");
    QTest::newRow("reset to fewer rows") << 5 << 2 << "reset" << false;
    QTest::newRow("reset to more rows") << 2 << 5 << "reset" << false;
    QTest::newRow("reset to no rows") << 3 << 0 << "reset" << false;
    QTest::newRow("another source, more rows") << 3 << 4 << "source" << false;
    QTest::newRow("another empty source, then its rows") << 4 << 2 << "empty source" << true;
    // The reset to no rows ends the wait as well, and the four rows kept until then are taken
    // away.
    QTest::newRow("another empty source, then none") << 4 << 0 << "empty source" << true;
    QTest::newRow("source gone, then another's rows") << 3 << 6 << "source gone" << true;
    QTest::newRow("reset while deferred") << 3 << 1 << "deferred" << true;
    // This source never resets by itself, so showSource() is what ends the wait.
    QTest::newRow("another source that never loads") << 3 << 0 << "failed load" << true;
}

// A holding proxy keeps the view's cells through another source and resets to
// another size: the view is told rows added or taken away and new values, never a
// reset, and never shown a former source's rows as the present one's.
void TableModelsTest::holdingProxyKeepsCells()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, step);
    QFETCH(bool, waits);
    auto table = numbersTable(numberedRows(before, 100));
    // Declared before the proxy like the first table, so both outlive it when the locals are
    // destroyed in reverse order.
    std::unique_ptr<TableModel> other;
    ReusingTableProxyModel proxy;
    proxy.setDelegateRole(QStringLiteral("columnType"));
    // Set before the first source, so the proxy holds its cells from the start.
    proxy.setHoldCells(true);
    proxy.setSourceModel(table.get());
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy waiting(&proxy, &ReusingTableProxyModel::waitingChanged);
    // While waiting the former rows are still counted but hold nothing.
    const auto verifyWaiting = [&] {
        // QVERIFY within a lambda returns from the lambda alone: a failure is recorded, and the
        // test carries on after the call.
        QVERIFY(proxy.waiting());
        QCOMPARE(proxy.rowCount(), before);
        for (int row = 0; row < before; ++row)
            QVERIFY(!proxy.index(row, 1).data().isValid());
    };
    // What the cells read when told of a refill: the present source's first row.
    QVariantList readWhenRefilled;
    connect(&proxy, &ReusingTableProxyModel::refilled, &proxy, [&] {
        // The values are read while the signal is being emitted. A proxy that announced the refill
        // before switching to the new source would give the old values here, which the checks
        // after the step could not see.
        readWhenRefilled.clear();
        for (int column = 0; column < proxy.columnCount(); ++column)
            readWhenRefilled.append(proxy.index(0, column).data());
    });
    // Follows the step: each branch that brings another table points it there, which matters most
    // after the first table has been deleted.
    TableModel *source = table.get();
    if (step == "reset") {
        table->setRows(numberedRows(after, 200));
    } else if (step == "source") {
        other = numbersTable(numberedRows(after, 200));
        proxy.setSourceModel(other.get());
        source = other.get();
    } else if (step == "empty source" || step == "source gone" || step == "failed load") {
        if (step == "source gone") {
            table.reset();
            // The wait begins with the deletion. The empty source set afterwards continues it, so
            // the second check below finds the same state.
            verifyWaiting();
            QCOMPARE(proxy.sourceModel(), nullptr);
        }
        other = numbersTable({});
        proxy.setSourceModel(other.get());
        source = other.get();
        verifyWaiting();
        if (step == "failed load")
            proxy.showSource();
        else
            other->setRows(numberedRows(after, 200));
    } else if (step == "deferred") {
        // Switched on before the table resets, so that this reset is the one held back.
        proxy.setDeferred(true);
        table->setRows(numberedRows(after, 200));
        verifyWaiting();
        // What the view is to show counted already.
        QCOMPARE(proxy.sourceRows(), after);
        // The rows have been in the source since its reset, so ending the deferral is enough to
        // show them.
        proxy.setDeferred(false);
    }
    QCOMPARE(resets.size(), 0);
    // Two signals make one wait, its beginning and its end. Steps that can replace the rows at
    // once must not enter the state even for a moment.
    QCOMPARE(waiting.size(), waits ? 2 : 0);
    QVERIFY(!proxy.waiting());
    QCOMPARE(proxy.rowCount(), after);
    QCOMPARE(proxy.sourceRows(), after);
    QCOMPARE(proxy.columnCount(), source->columnCount());
    for (int row = 0; row < after; ++row) {
        for (int column = 0; column < proxy.columnCount(); ++column)
            QCOMPARE(proxy.index(row, column).data(), source->index(row, column).data());
    }
    // With no rows left there is no first row to compare, and whatever was read for it is of no
    // interest.
    for (int column = 0; after > 0 && column < readWhenRefilled.size(); ++column)
        QCOMPARE(readWhenRefilled.at(column), source->index(0, column).data());
}

void TableModelsTest::pagingAndRowIds()
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({1000 + i, QString::number(i), 0, 0, 0, "n"});
    auto table = numbersTable(rows);
    QCOMPARE(table->rowCount(), 120);
    // A page of 50 rows starting at row 100 of 120 has 20 left, and row 0 of the page is row 100
    // of the table, with the id 1100.
    table->setLimitCount(50);
    table->setLimitOffset(100);
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("100"));
    QCOMPARE(table->rowId(0), QStringLiteral("1100"));
    QCOMPARE(table->rowData(0).at(0).toInt(), 1100);
    QVERIFY(table->rowData(-1).isEmpty());
    // Row numbers count within the page, so 20 is the first one past its end, just as -1 is the
    // first one before its beginning.
    QVERIFY(table->rowData(20).isEmpty());
    // An offset past the rows shows nothing instead of a negative count.
    table->setLimitOffset(500);
    QCOMPARE(table->rowCount(), 0);

    // Without an id column the row number is the id.
    table->setRowIdName(QStringLiteral("nothing"));
    table->setLimitOffset(50);
    // With false the row counts from the start of the table and 7 stays 7. By default it counts
    // from the start of the page, which gives 50 + 7 = 57.
    QCOMPARE(table->rowId(7, false), QStringLiteral("7"));
    QCOMPARE(table->rowId(7), QStringLiteral("57"));
    // The id column is found in capitals too, so row 7 of the whole table now answers with its
    // real id, 1007.
    table->setRowIdName(QStringLiteral("ID"));
    QCOMPARE(table->rowId(7, false), QStringLiteral("1007"));
    table->setRowIdName(QStringLiteral("id"));
    // The result counts within the page: the id 1060 is row 60 of the table, and the page starts
    // at 50.
    QCOMPARE(table->findRow(QStringLiteral("1060")), 10);
    QCOMPARE(table->visualColumn(QStringLiteral("AMOUNT")), 2);
    // Note exists but is hidden, so it has no place among the shown columns. AMOUNT above is found
    // whatever its case.
    QCOMPARE(table->visualColumn(QStringLiteral("note")), -1);
    QCOMPARE(table->columnName(9), QString());
}

// The expected value is a QVariant, so a row can ask for a text or for the value itself, such as
// the number 42.
void TableModelsTest::formatValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("yes/no 0") << int(SqlTableColumn::YesNo) << 0 << QVariant(0) << QVariant("No");
    // Values above zero read as Yes. A plain conversion to bool would turn -1 into Yes as well,
    // where No is expected.
    QTest::newRow("yes/no -1") << int(SqlTableColumn::YesNo) << 0 << QVariant(-1) << QVariant("No");
    QTest::newRow("yes/no empty") << int(SqlTableColumn::YesNo) << 0 << QVariant() << QVariant("No");
    QTest::newRow("yes/no 1") << int(SqlTableColumn::YesNo) << 0 << QVariant(1) << QVariant("Yes");
    QTest::newRow("yes/no \"2\"") << int(SqlTableColumn::YesNo) << 0 << QVariant("2") << QVariant("Yes");
    QTest::newRow("percent") << int(SqlTableColumn::Percent) << 1 << QVariant(12.5) << QVariant("12.5");
    // Percent has no thousands separator and no sign of its own, so 1234.4 without decimals is
    // 1234, while Double gives 1,234.50 for 1234.5.
    QTest::newRow("percent no separators") << int(SqlTableColumn::Percent) << 0 << QVariant(1234.4) << QVariant("1234");
    QTest::newRow("double") << int(SqlTableColumn::Double) << 2 << QVariant(1234.5) << QVariant("1,234.50");
    QTest::newRow("money") << int(SqlTableColumn::Money) << 2 << QVariant(-1234.5) << QVariant("-$1,234.50");
    QTest::newRow("date") << int(SqlTableColumn::Date) << 0 << QVariant("2024-05-01") << QVariant("5/1/2024");
    QTest::newRow("change log action") << int(SqlTableColumn::ChangeLogAction) << 0 << QVariant("update") << QVariant("UPDATE");
    QTest::newRow("integer raw") << int(SqlTableColumn::Integer) << 0 << QVariant(42) << QVariant(42);
    QTest::newRow("url raw") << int(SqlTableColumn::Url) << 0 << QVariant("http://x") << QVariant("http://x");
    QTest::newRow("color raw") << int(SqlTableColumn::Color) << 0 << QVariant("#ff0000") << QVariant("#ff0000");
    QTest::newRow("registry hit") << int(SqlTableColumn::DriverType) << 0 << QVariant("Owner") << QVariant("Owner-Operator");
    // The key has to match in case. A miss in a registered type gives an empty text and not the
    // raw value.
    QTest::newRow("registry wrong case") << int(SqlTableColumn::DriverType) << 0 << QVariant("owner") << QVariant("");
    // A key with a scope in front counts as a miss too, although the part after the colons is a
    // valid name.
    QTest::newRow("registry scoped key") << int(SqlTableColumn::DriverType) << 0 << QVariant("Owner::Owner") << QVariant("");
    QTest::newRow("registry text") << int(SqlTableColumn::TruckFuelType) << 0 << QVariant("D") << QVariant("fuel D");
    // The cell holds text, and the callback gets it as a number.
    QTest::newRow("registry number") << int(SqlTableColumn::TruckStatus) << 0 << QVariant("3") << QVariant("status 3");
    // The test registers nothing for this type, so the value passes through unchanged, in contrast
    // to a miss in a registered type.
    QTest::newRow("unregistered raw") << int(SqlTableColumn::OrderStatus) << 0 << QVariant("Delivered") << QVariant("Delivered");
}

void TableModelsTest::formatValue()
{
    QFETCH(int, type);
    QFETCH(int, precision);
    QFETCH(QVariant, value);
    QFETCH(QVariant, shown);
    // One registry serves the whole process. The three types are registered before a cell is read
    // and taken out again at the end, so they do not colour the texts of other tests.
    CellTextRegistry &registry = CellTextRegistry::instance();
    registry.registerEnumeration(SqlTableColumn::DriverType, QMetaEnum::fromType<DriverKinds::Kind>(), [](int v) {
        return v == DriverKinds::Owner ? QStringLiteral("Owner-Operator") : v == DriverKinds::Company ? QStringLiteral("Company") : QString();
    });
    registry.registerText(SqlTableColumn::TruckFuelType, [](const QString &t) { return QStringLiteral("fuel ") + t; });
    registry.registerNumber(SqlTableColumn::TruckStatus, [](uint n) { return QStringLiteral("status %1").arg(n); });

    auto *columns = new ColumnsModel;
    // The hidden column in front puts the tested cell at place 1 of the row but at visual column
    // 0. If the two numbers were mixed up, the x would be read.
    columns->append(new SqlTableColumn(0, "Hidden", "h", 50, SqlTableColumn::Sortable, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(1, "Cell", "cell", 50, kShown, 0, type, precision));
    TableModel table;
    table.setColumns(columns);
    table.setRows({{"x", value}});
    QCOMPARE(table.index(0, 0).data(), shown);
    QCOMPARE(registry.keyValue(SqlTableColumn::DriverType, "Owner::Owner"), -1);
    registry.unregister(SqlTableColumn::DriverType);
    registry.unregister(SqlTableColumn::TruckFuelType);
    registry.unregister(SqlTableColumn::TruckStatus);
}

namespace {

// Travels through the test data as an int and is cast back in the switch.
enum class ColumnChange { None, ShowHidden, HideFirst, MoveLastFirst };

} // namespace

void TableModelsTest::cellsFollowShownColumns_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("as declared") << int(ColumnChange::None)
                                 << QList<QStringList>{{"a", "1,234.50"}, {"b", "2.00"}};
    QTest::newRow("hidden column shown") << int(ColumnChange::ShowHidden)
                                         << QList<QStringList>{{"a", "1,234.50", "n1"}, {"b", "2.00", "n2"}};
    // Rate becomes visual column 0, where Name was. Its two decimals have to come along with its
    // values.
    QTest::newRow("first column hidden") << int(ColumnChange::HideFirst)
                                         << QList<QStringList>{{"1,234.50"}, {"2.00"}};
    QTest::newRow("last shown column moved first") << int(ColumnChange::MoveLastFirst)
                                                   << QList<QStringList>{{"1,234.50", "a"}, {"2.00", "b"}};
}

// Cells read before a change of the shown columns do not leave the view with the
// old columns' values, types or precisions.
void TableModelsTest::cellsFollowShownColumns()
{
    QFETCH(int, change);
    QFETCH(QList<QStringList>, rows);
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "Name", "name", 50, kShown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(1, "Rate", "rate", 50, kShown, 0, SqlTableColumn::Double, 2));
    columns->append(new SqlTableColumn(2, "Note", "note", 50, SqlTableColumn::Sortable, 0, SqlTableColumn::None, 0));
    TableModel table;
    table.setColumns(columns);
    table.setRows({{"a", 1234.5, "n1"}, {"b", 2.0, "n2"}});
    // This read has to come before the change: if the table keeps texts for cells it has shown,
    // they are now there to go stale.
    QCOMPARE(column(table, 1), (QStringList{"1,234.50", "2.00"}));
    switch (ColumnChange(change)) {
    case ColumnChange::None:
        break;
    case ColumnChange::ShowHidden:
        columns->setData(columns->index(2), false, ColumnsModel::HiddenRole);
        break;
    case ColumnChange::HideFirst:
        columns->setData(columns->index(0), true, ColumnsModel::HiddenRole);
        break;
    case ColumnChange::MoveLastFirst:
        // Rate goes from row 1 to row 0 of the set, in front of Name; the hidden Note stays last.
        columns->move(1, 0, 1);
        break;
    }
    QList<QStringList> cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList line;
        // no
        for (int c = 0; c < table.columnCount(); ++c)
            line.append(table.index(row, c).data().toString());
        cells.append(line);
    }
    QCOMPARE(cells, rows);
}

// The expected texts are the same in each zone: the cell shows the clock time written by the
// server, and neither the offset in the text nor the local zone shifts it.
void TableModelsTest::dateTimeKeepsServerOffset_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Chicago") << QByteArray("America/Chicago");
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
}

void TableModelsTest::dateTimeKeepsServerOffset()
{
    QFETCH(QByteArray, zone);
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    // tzset() makes the C library take up the changed TZ variable, so the local zone is the tested
    // one from here on.
    tzset();
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "When", "when", 50, kShown, 0, SqlTableColumn::DateTime, 0));
    TableModel table;
    table.setColumns(columns);
    // The same clock time with offsets seven hours apart, with and without milliseconds, has to
    // give 10:05 twice. The last text is no date and gives an empty cell.
    table.setRows({{"2024-05-01T10:05:00-05:00"}, {"2024-05-01T10:05:00.000+02:00"}, {"not a date"}});
    QCOMPARE(column(table, 0), (QStringList{"5/1/2024 10:05", "5/1/2024 10:05", ""}));
    // Another format: the same texts read anew in it.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("yyyy-MM-dd HH:mm"));
    // The rows are not set again, so the cells have to follow the changed setting by themselves.
    QCOMPARE(column(table, 0), (QStringList{"2024-05-01 10:05", "2024-05-01 10:05", ""}));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("M/d/yyyy h:mm"));
    QCOMPARE(column(table, 0), (QStringList{"5/1/2024 10:05", "5/1/2024 10:05", ""}));
    qputenv("TZ", previous);
    tzset();
}

void TableModelsTest::rolesAndRoleNames()
{
    auto table = numbersTable({{1, "one", 2.5, 3, 0.5, "hidden note"}});
    QAbstractItemModelTester tester(table.get());
    const QHash<int, QByteArray> names = table->roleNames();
    QCOMPARE(names.value(356), QByteArray("id"));
    QCOMPARE(names.value(357), QByteArray("name"));
    QCOMPARE(names.value(361), QByteArray("note"));
    QCOMPARE(names.value(261), QByteArray("columnType"));
    // The numbers 0, 7 and 3 are Qt::DisplayRole, Qt::TextAlignmentRole and Qt::ToolTipRole.
    QCOMPARE(names.value(0), QByteArray("displayValue"));
    QCOMPARE(names.value(7), QByteArray("textAlignmentValue"));
    QCOMPARE(names.value(3), QByteArray("toolTipValue"));
    // The 6 stands for the columns, the hidden Note included, as each has a role under its own
    // name. A role added to the table changes the sum.
    QCOMPARE(names.size(), 6 + 12 + 3);
    const QModelIndex cell = table->index(0, 2);
    QCOMPARE(cell.data(261).toInt(), int(SqlTableColumn::Money));
    // The type of the column is answered under this number as well as under 261.
    QCOMPARE(cell.data(300).toInt(), int(SqlTableColumn::Money));
    // Role 356 + i reads column i's own value, even a hidden column's.
    QCOMPARE(table->index(0, 1).data(361).toString(), QStringLiteral("hidden note"));
    QCOMPARE(table->index(0, 1).data(357).toString(), QStringLiteral("one"));
    // A role the table does not know gives an empty QVariant.
    QCOMPARE(table->index(0, 0).data(9999), QVariant());
    QCOMPARE(table->headerData(5, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(50, 0));
    QVERIFY(table->setData(table->index(0, 1), "uno"));
    QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("uno"));
    // Writing goes through the default role of setData(), Qt::EditRole, as above. The display role
    // is turned down, so a formatted text cannot replace the value.
    QVERIFY(!table->setData(table->index(0, 1), "x", Qt::DisplayRole));
}

void TableModelsTest::sortSelection()
{
    auto table = numbersTable({});
    QSignalSpy column(table.get(), &TableModel::sortColumnChanged);
    QSignalSpy order(table.get(), &TableModel::sortOrderChanged);
    table->setSort(3, Qt::DescendingOrder);
    // The same column and order again cause no second signal.
    table->setSort(3, Qt::DescendingOrder);
    QCOMPARE(column.size(), 1);
    QCOMPARE(order.size(), 1);
    QCOMPARE(table->sortColumn(), 3);
    // Only the columns 0 to 4 are shown, so 9 is ignored and the sort stays on 3. A column of -1,
    // further down, takes the sort away.
    table->setSort(9, Qt::AscendingOrder);
    QCOMPARE(table->sortIndex(), 3);
    table->setSort(-1, Qt::AscendingOrder);
    QCOMPARE(table->sortColumn(), -1);
    // A sort on a hidden column has no visual column.
    table->setSort(QStringLiteral("note"), Qt::AscendingOrder);
    // sortIndex() counts all columns and sortColumn() the shown ones. The sort on the hidden Note
    // is kept, and the first of the two can still name it.
    QCOMPARE(table->sortIndex(), 5);
    QCOMPARE(table->sortColumn(), -1);

    // Two columns of one name: the later wins.
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "N1", "name", 50, kShown, 0, 0, 0));
    columns->append(new SqlTableColumn(1, "N2", "name", 50, kShown, 0, 0, 0));
    TableModel twice;
    twice.setColumns(columns);
    twice.setSort(QStringLiteral("name"));
    QCOMPARE(twice.sortIndex(), 1);
}

void TableModelsTest::sortRows_data()
{
    QTest::addColumn<int>("visualColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("text, nulls first") << 1 << int(Qt::AscendingOrder) << QStringList{"", "", "apple", "pear", "zoo"};
    QTest::newRow("text descending, nulls last") << 1 << int(Qt::DescendingOrder) << QStringList{"zoo", "pear", "apple", "", ""};
    QTest::newRow("number") << 3 << int(Qt::AscendingOrder) << QStringList{"zoo", "", "pear", "apple", ""};
    QTest::newRow("number descending") << 3 << int(Qt::DescendingOrder) << QStringList{"apple", "", "pear", "zoo", ""};
}

void TableModelsTest::sortRows()
{
    QFETCH(int, visualColumn);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    // Counts: zoo -5, null-name 1, pear 2, apple 10, second null-name null.
    auto table = numbersTable({{1, "pear", 0, 2, 0, ""},
                               {2, QVariant(), 0, 1, 0, ""},
                               {3, "apple", 0, 10, 0, ""},
                               {4, "zoo", 0, -5, 0, ""},
                               {5, QVariant(), 0, QVariant(), 0, ""}});
    QAbstractItemModelTester tester(table.get());
    QSignalSpy reset(table.get(), &QAbstractItemModel::modelReset);
    table->sort(visualColumn, Qt::SortOrder(order));
    // A sort reaches the views as one reset.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(table->sortColumn(), visualColumn);
    if (visualColumn == 3) {
        // Only the number column's order is checked: null counts come first ascending.
        QStringList counts = column(*table, 3);
        // Ordered as numbers: 10 comes after 2, where a comparison of texts would put it first.
        // The null count shows as an empty string and comes before -5.
        QStringList expected = order == Qt::AscendingOrder ? QStringList{"", "-5", "1", "2", "10"}
                                                           : QStringList{"10", "2", "1", "-5", ""};
        QCOMPARE(counts, expected);
    } else {
        QCOMPARE(column(*table, 1), names);
    }
}

// Dates and date-times order by their day or instant, whatever the zone they
// carry; equal ones keep the order they came in.
void TableModelsTest::sortDates_data()
{
    QTest::addColumn<QVariantList>("cells");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("ids");
    const QDateTime ten(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC);
    // Five o'clock at six hours behind UTC is 11:00 UTC. That makes the second value the latest of
    // the four, although its clock time is earlier than ten.
    const QVariantList moments{ten, QDateTime(QDate(2026, 1, 2), QTime(5, 0), QTimeZone(-6 * 3600)),
                               QDateTime(QDate(2026, 1, 1), QTime(23, 0), Qt::UTC), ten};
    QTest::newRow("date-times") << moments << int(Qt::AscendingOrder) << QStringList{"3", "1", "4", "2"};
    // Not the ascending list turned round, which would be 2, 4, 1, 3: the equal moments 1 and 4
    // keep the order in which they came.
    QTest::newRow("date-times descending") << moments << int(Qt::DescendingOrder) << QStringList{"2", "1", "4", "3"};
    const QVariantList days{QDate(2026, 3, 1), QDate(2025, 12, 31), QDate(2026, 3, 1), QDate(2026, 1, 15)};
    // The rows 1 and 3 hold the same day and stay in that order, both ways round.
    QTest::newRow("dates") << days << int(Qt::AscendingOrder) << QStringList{"2", "4", "1", "3"};
    QTest::newRow("dates descending") << days << int(Qt::DescendingOrder) << QStringList{"1", "3", "4", "2"};
}

void TableModelsTest::sortDates()
{
    QFETCH(QVariantList, cells);
    QFETCH(int, order);
    QFETCH(QStringList, ids);
    QList<QList<QVariant>> rows;
    for (int i = 0; i < cells.size(); ++i)
        rows.append({i + 1, cells.at(i), 0, 0, 0, ""});
    auto table = numbersTable(rows);
    // The dates stand in the Name column, whose type is None, so the order follows from the values
    // themselves and not from the type of the column.
    table->sort(1, Qt::SortOrder(order));
    QCOMPARE(column(*table, 0), ids);
}

void TableModelsTest::sortWithHiddenColumnBefore()
{
    // The hidden Secret in front makes the place in the list one higher than the visual column:
    // Name is 1 and 0, City 2 and 1.
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "Secret", "secret", 50, SqlTableColumn::Sortable, 0, 0, 0));
    columns->append(new SqlTableColumn(1, "Name", "name", 50, kShown, 0, 0, 0));
    columns->append(new SqlTableColumn(2, "City", "city", 50, kShown | SqlTableColumn::SortedColumn, 0, 0, 0, {}, 1));
    TableModel table;
    table.setColumns(columns);
    // The remembered sort (city, descending) applies by value, not by list position.
    QCOMPARE(table.sortIndex(), 2);
    QCOMPARE(table.sortColumn(), 1);
    // Set in no particular order of city; setRows() applies the remembered sort, so Chicago comes
    // first.
    table.setRows({{"s1", "b", "Austin"}, {"s2", "a", "Boston"}, {"s3", "c", "Chicago"}});
    QCOMPARE(column(table, 1), (QStringList{"Chicago", "Boston", "Austin"}));
    table.sort(0, Qt::AscendingOrder);
    // sort() takes a visual column: 0 is Name, which is place 1 in the list.
    QCOMPARE(table.sortIndex(), 1);
    QCOMPARE(column(table, 0), (QStringList{"a", "b", "c"}));
    QCOMPARE(table.sortColumn(), 0);
    // The user moves City first: the sort still follows the same values.
    table.columns()->move(2, 0, 1);
    // City is now first in the list, but the rows still hold its value in third position. The sort
    // has to go from the shown column to that value and not read position 0.
    table.sort(0, Qt::AscendingOrder);
    QCOMPARE(column(table, 0), (QStringList{"Austin", "Boston", "Chicago"}));
    QCOMPARE(table.sortColumn(), 0);
}

// The new row has a count of 3 like two of the old ones and is expected behind them: row 3 in 1,
// 3, 3, new, 5 as well as in 5, 3, 3, new, 1.
void TableModelsTest::addRowKeepsSort_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("ascending") << int(Qt::AscendingOrder) << QList<int>{1, 3, 3, 5};
    QTest::newRow("descending") << int(Qt::DescendingOrder) << QList<int>{5, 3, 3, 1};
}

void TableModelsTest::addRowKeepsSort()
{
    QFETCH(int, order);
    QFETCH(QList<int>, counts);
    QList<QList<QVariant>> rows;
    // The rows are given in the order under test, so the place of the added row is the only open
    // question.
    for (int count : counts)
        rows.append({count, "old", 0, count, 0, ""});
    auto table = numbersTable(rows);
    table->setSort(3, Qt::SortOrder(order));
    QAbstractItemModelTester tester(table.get());
    QSignalSpy countChanged(table.get(), &TableModel::countChanged);
    QCOMPARE(table->addRow({99, "new", 0, 3, 0, ""}), 3);
    QCOMPARE(table->index(3, 1).data().toString(), QStringLiteral("new"));
    QCOMPARE(table->count(), 5);
    QCOMPARE(countChanged.size(), 1);
    // There is one colour per row, so the list has to grow along with the rows.
    QCOMPARE(table->rowColors().size(), 5);
}

void TableModelsTest::checkMarks()
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({100 + i, QString::number(i), 0, 0, 0, ""});
    auto table = numbersTable(rows);
    table->setCheckable(true);
    // Three rows from offset 3 leave the ids 103 to 105 on the page, and checkAll() marks these
    // and not the other three.
    table->setLimitCount(3);
    table->setLimitOffset(3);
    QSignalSpy all(table.get(), &TableModel::checkedAllChanged);
    table->checkAll();
    QCOMPARE(all.size(), 1);
    QCOMPARE(table->checkedIdList(), (QStringList{"103", "104", "105"}));
    table->setLimitOffset(0);
    QVERIFY(table->checkedIdList().isEmpty());
    // checkedIdList() covers the present page and is empty there, while checkedRows() still counts
    // the marks on the other one.
    QCOMPARE(table->checkedRows().size(), 3);
    QVERIFY(table->hasCheckedRows());

    // Marks follow the records through a re-sort.
    table->setLimitCount(-1);
    // Without a limit all six rows are on the page. The list of ids follows the row order, hence
    // 105 first.
    table->sort(0, Qt::DescendingOrder);
    QCOMPARE(table->checkedIdList(), (QStringList{"105", "104", "103"}));

    QSignalSpy one(table.get(), &TableModel::checkedChanged);
    table->setChecked(0, false);
    // The signal carries the id of the record and not its row: row 0 holds 105 after the sort.
    QCOMPARE(one.constFirst().at(0).toString(), QStringLiteral("105"));
    QSignalSpy range(table.get(), &TableModel::checkedRangeChanged);
    table->setCheckedRange({4, 5}, true);
    // The rows 4 and 5 hold 101 and 100 by now, and the ids are listed in the order of the rows.
    QCOMPARE(range.constFirst().at(0).toStringList(), (QStringList{"101", "100"}));
    QCOMPARE(table->checkedIdList(), (QStringList{"104", "103", "101", "100"}));

    table->clear();
    QVERIFY(!table->hasCheckedRows());
}

void TableModelsTest::marksWithoutIdColumnDropped()
{
    auto table = numbersTable({{3, "c", 0, 0, 0, ""}, {1, "a", 0, 0, 0, ""}, {2, "b", 0, 0, 0, ""}});
    // No column has this name, so the row number takes the place of an id and says nothing about
    // the record.
    table->setRowIdName(QStringLiteral("none"));
    table->setChecked(0, true);
    QVERIFY(table->isChecked(0));
    QCOMPARE(table->rowId(0), QStringLiteral("0"));
    // Keyed by the row number, a mark would now sit on "a": it is dropped instead.
    table->sort(1, Qt::AscendingOrder);
    QVERIFY(!table->isChecked(0));
    QVERIFY(!table->hasCheckedRows());
    table->setChecked(2, true);
    table->setRows({{5, "e", 0, 0, 0, ""}, {6, "f", 0, 0, 0, ""}, {7, "g", 0, 0, 0, ""}});
    // Row 2 holds another record after setRows(), so a mark kept by number would have passed to
    // it.
    QVERIFY(!table->isChecked(2));
    // With an id column the marks stay with the records through both.
    table->setRowIdName(QStringLiteral("id"));
    table->setChecked(0, true);
    table->sort(0, Qt::DescendingOrder);
    // The record 5 went from row 0 to row 2 in the sort, and its mark went with it.
    QCOMPARE(table->checkedIdList(), QStringList{"5"});
}

void TableModelsTest::totals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("header");
    // The values 1, 2 and 2 add up to 5, and 5 / 3 is 1.67: cut to 1 for integers, rounded to two
    // digits for the other two kinds.
    QTest::newRow("integer truncates the average") << int(SqlTableColumn::Integer) << 0 << "X\nTotal: 5\nAvg.: 1";
    QTest::newRow("double") << int(SqlTableColumn::Double) << 2 << "X\nTotal: 5.00\nAvg.: 1.67";
    QTest::newRow("money") << int(SqlTableColumn::Money) << 2 << "X\nTotal: $5.00\nAvg.: $1.67";
    QTest::newRow("text: no lines") << int(SqlTableColumn::None) << 0 << "X";
}

void TableModelsTest::totals()
{
    QFETCH(int, type);
    QFETCH(int, precision);
    QFETCH(QString, header);
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "X", "x", 50, kShown, 0, type, precision));
    columns->append(new SqlTableColumn(1, "Count", "count", 50, kShown | SqlTableColumn::NoTotal, 0, SqlTableColumn::Integer, 0));
    TableModel table;
    table.setColumns(columns);
    table.setRows({{1, 1}, {2, 1}, {2, 1}});
    // Title, total and average stand on lines of their own within one header text.
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), header);
    // The no-total column still shows its average, and counts for the header height.
    QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Count\nAvg.: 1"));
    QVERIFY(table.hasTotalHeader());
    // The same height in each data row, even where X is plain text without extra lines, because
    // Count still has its average.
    QCOMPARE(table.headerHeight(), 70);
    table.totalsEnabled = false;
    // The height is compared after select(), with the switch turned off beforehand.
    table.select();
    QCOMPARE(table.headerHeight(), 50);
}

void TableModelsTest::headerWithoutRight()
{
    // Takes the right granted in initTestCase() away before the table is made, so its first header
    // is built without it.
    RightsChecker::instance().setUserRights(QString());
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "Amount", "a", 50, kShown, 0, SqlTableColumn::Money, 2));
    columns->append(new SqlTableColumn(1, "Amount", "b", 50, kShown, 0, SqlTableColumn::Money, 2));
    TableModel table;
    table.setColumns(columns);
    table.setRows({{1.0, 2.0}});
    // This answer is about the columns and not about the user: it is true without the right, while
    // the text and the height of 30 leave the totals out.
    QVERIFY(table.hasTotalHeader());
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    QCOMPARE(table.headerHeight(), 30);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex({RightsChecker::GeneralTableTotal}));
    // Two columns of one title add into one sum.
    QCOMPARE(table.decimalTotal("Amount"), 3.0);
    // The sum goes by title, so 1.0 and 2.0 give 3.0 for both columns. The average divides by the
    // number of rows, which is one.
    QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount\nTotal: $3.00\nAvg.: $3.00"));
}

void TableModelsTest::clearKeeps()
{
    auto table = numbersTable({});
    table->setLimitCount(10);
    table->setLimitOffset(20);
    table->setChecked(0, true);
    table->clear();
    // A table without rows keeps its offset through clear(). The second clear() below has a row to
    // remove and sets the offset back to 0.
    QCOMPARE(table->limitOffset(), 20);
    table->setRows({{1, "a", 0, 0, 0, ""}});
    table->setTotalCount(7);
    QSignalSpy total(table.get(), &TableModel::totalCountChanged);
    table->clear();
    // The total count of 7 was set before the spy, so the one signal belongs to clear().
    QCOMPARE(total.size(), 1);
    QCOMPARE(table->count(), 0);
    QCOMPARE(table->limitOffset(), 0);
    // Not checkable: the marks stay.
    QVERIFY(table->isChecked(0) == false);
    QCOMPARE(table->checkedRows().size(), 0);
}

namespace {

// Holds the arguments of a TableFilterColumn by value, so they can travel through the test data.
// The rows fill it by position, and operation comes last here but third in that constructor.
struct Condition
{
    QString name;
    QVariant value;
    QString condition;
    // Joins the condition by or to the term right before it, and not to everything collected so
    // far.
    bool groupOr = false;
    // Left out in a row it means equality; a row that gives an empty text makes a condition that
    // is skipped.
    QString operation = QStringLiteral("=");
};

// The JSON of a single condition comes from the formatter, so the expected strings spell out only
// how conditions are joined. It fits conditions that use the default operation.
QString cond(const QString &name, const QVariant &value)
{
    return HttpFilterFormatter::instance().formatColumnFilter(name, QStringLiteral("="), value);
}

} // namespace

Q_DECLARE_METATYPE(QList<Condition>)

void TableModelsTest::filterString_data()
{
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QString>("expected");
    // The value 0 of c is a real value and has to appear in the result, unlike a null one.
    const QString a = cond("a", 1), b = cond("b", "x"), c = cond("c", 0);
    QTest::newRow("none") << QList<Condition>{} << QString();
    // Each condition lacks one thing: the name, the value, an entry in the list, the operation.
    // With all of them skipped the result is an empty string, not an empty object.
    QTest::newRow("only empty ones")
        << QList<Condition>{{"", 1, "AND"}, {"a", QVariant(), "AND"}, {"a", QStringList(), "AND"}, {"a", 1, "AND", false, ""}}
        << QString();
    // The or takes everything before it as one side: A and B are joined first, and C is set beside
    // the pair.
    QTest::newRow("A and B, or C")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", "AND"}, {"c", 0, "OR"}}
        << QStringLiteral("{\"$or\":[{\"$and\":[%1,%2]},%3]}").arg(a, b, c);
    QTest::newRow("A, B grouped by or")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", "OR", true}} << QStringLiteral("{\"$or\":[%1,%2]}").arg(a, b);
    // The same three conditions with groupOr: C now pairs with B alone, and A is joined to that
    // pair by and.
    QTest::newRow("A, B, C grouped")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", "AND"}, {"c", 0, "OR", true}}
        << QStringLiteral("{\"$and\":[%1,{\"$or\":[%2,%3]}]}").arg(a, b, c);
    // A first condition has nothing before it to join, so its OR has no effect and no list is put
    // around it.
    QTest::newRow("first OR alone") << QList<Condition>{{"a", 1, "OR"}} << a;
    QTest::newRow("groupOr first starts a branch") << QList<Condition>{{"a", 1, "OR", true}} << a;
    // The second group takes the pair of A and B as its left side, so the or lists nest and are
    // not merged into one.
    QTest::newRow("nested groupOr")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", " or ", true}, {"c", 0, "OR", true}}
        << QStringLiteral("{\"$or\":[{\"$or\":[%1,%2]},%3]}").arg(a, b, c);
    QTest::newRow("\" or \" is OR")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", " or "}} << QStringLiteral("{\"$or\":[%1,%2]}").arg(a, b);
    QTest::newRow("XOR and empty are AND")
        << QList<Condition>{{"a", 1, "XOR"}, {"b", "x", ""}} << QStringLiteral("{\"$and\":[%1,%2]}").arg(a, b);
    // The grouping alone does not make an or; the condition has to say OR as well.
    QTest::newRow("groupOr without OR joins by AND")
        << QList<Condition>{{"a", 1, "AND"}, {"b", "x", "AND", true}} << QStringLiteral("{\"$and\":[%1,%2]}").arg(a, b);
    QTest::newRow("quotes in values")
        << QList<Condition>{{"a", "O'Neil \"Jr\"", "AND"}} << cond("a", "O'Neil \"Jr\"");
}

void TableModelsTest::filterString()
{
    QFETCH(QList<Condition>, conditions);
    QFETCH(QString, expected);
    TableFilterModel model;
    for (const Condition &c : conditions)
        model.append(new TableFilterColumn(c.name, c.value, c.operation, c.condition, c.groupOr));
    QCOMPARE(model.filterString(), expected);
    // Parsed as a check on the escaping, which matters for the row with quotes. The empty string
    // is no JSON, so it is left out.
    if (!expected.isEmpty())
        QVERIFY(QJsonDocument::fromJson(expected.toUtf8()).isObject());
}

void TableModelsTest::filterColumnBasics()
{
    TableFilterColumn prototype;
    // The map sets the fields by name, with "operator" standing for the operation. The new object
    // belongs to the caller.
    std::unique_ptr<TableFilterColumn> made(
        prototype.createObject({{"name", "status"}, {"operator", "IN"}, {"value", QStringList{"A", "B"}}}));
    QCOMPARE(made->operation(), QStringLiteral("IN"));
    // No condition was given, and that means joining by and.
    QVERIFY(!made->joinsByOr());
    QVERIFY(!made->isEmpty());
    // Zero counts as a value, whereas a list without entries, in the next line, counts as empty.
    QVERIFY(!TableFilterColumn("a", 0).isEmpty());
    QVERIFY(TableFilterColumn("a", QVariantList()).isEmpty());

    QSignalSpy valueChanged(made.get(), &TableFilterColumn::valueChanged);
    // Equal to the value already set, so it causes no signal; the one counted below comes from the
    // next call.
    made->setValue(QStringList{"A", "B"});
    made->setValue(QStringList{"C"});
    QCOMPARE(valueChanged.size(), 1);

    // The pairs keep the order in which they are written. A map sorted by key would put driver
    // first, while the expected string has truck first.
    TableFilterModel pairs({{"truck", 12}, {"driver", "7"}});
    QSignalSpy dataChanged(&pairs, &TableFilterModel::dataChanged);
    QVERIFY(pairs.hasColumn("truck"));
    // Column names are matched with their case, unlike the column lookups of TableModel.
    QVERIFY(!pairs.hasColumn("Truck"));
    pairs.append(new TableFilterColumn("active", true));
    QCOMPARE(dataChanged.size(), 1);
    // append() makes the model the parent, so by the rules of QObject the column is deleted along
    // with it.
    QCOMPARE(pairs.columns().constLast()->parent(), &pairs);
    // Three conditions joined by and stand side by side in one list, not nested pair by pair.
    QCOMPARE(pairs.filterString(),
             HttpFilterFormatter::instance().formatCondition(HttpFilterFormatter::And,
                                                              QStringList{cond("truck", 12), cond("driver", "7"), cond("active", true)}));
}

void TableModelsTest::filterDeclaredInPage()
{
    // Comes before the component is created, because the page imports tms.models and the import
    // needs the types to be registered.
    registerTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import tms.models 1.0\n"
                      "TableFilterModel {\n"
                      "    TableFilterColumn { name: \"a\"; value: 1 }\n"
                      "    TableFilterColumn { name: \"b\"; value: \"x\"; condition: \"OR\"; groupOr: true }\n"
                      "    TableFilterColumn { name: \"\"; value: 5 }\n"
                      "}\n",
                      QUrl());
    // Declared after the engine, so the created object is destroyed before the engine it was made
    // with.
    std::unique_ptr<QObject> object(component.create());
    // create() returns null when the text does not compile, and the message then says where.
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *model = qobject_cast<TableFilterModel *>(object.get());
    QVERIFY(model);
    // All three children are in the list, the one without a name too; it is left out later, when
    // the string is built.
    QCOMPARE(model->columns().size(), 3);
    QCOMPARE(model->filterString(), QStringLiteral("{\"$or\":[%1,%2]}").arg(cond("a", 1), cond("b", "x")));
}

// Supplies main(). The moc output is included right after it because the Q_OBJECT classes are
// declared in this source and not in a header.
QTEST_MAIN(TableModelsTest)
#include "tst_tablemodels.moc"
