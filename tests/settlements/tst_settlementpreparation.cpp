// A driver's settlement preparation against the stand-in over real HTTP: the item
// tables' marks and colours, the seven layouts, the readers of the five prepare
// replies (scripted fixtures and bad rows), loading order and progress, the
// marks, includes and movement edits with their bodies, the totals rows, the
// preview file and the save bodies, and a run of three demo drivers whose saved
// settlements match their tables to the cent.
#include "settlementdemostand.h"

#include "core/rights/rightschecker.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementorderslistmodel.h"
#include "gui/models/settlements/settlementsdrivermodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// The number recurs as a literal: movement 12 of the standard replies names it as its co-driver,
// and several expected request bodies carry it as "driverId". A new id here has to be changed in
// those places too.
constexpr char kFake[] = "9001";   // the driver of the scripted fixtures

// Builds the "total" object of a prepare reply, with one side for the driver and one for the
// owner. Left out, the owner's side is an empty object, which is how the toll and express code
// replies say nothing about the owner.
QJsonObject totals(const QJsonObject &driver, const QJsonObject &owner = {})
{
    return {{"driver", driver}, {"owner", owner}};
}

} // namespace

// Most tests follow one path: script the replies, build a Fixture, select() and wait for selected,
// then act and compare the model with the requests in the server's journal. The server is started
// once and shared by the tests, so init() wipes its scripts and journal. Expected numbers come
// from scriptStandardReplies(), which means that a value changed there shifts the results of
// several tests.
class TestSettlementPreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void itemTableMarks_data();
    void itemTableMarks();
    void checkingDropsTheMark();
    void layouts_data();
    void layouts();
    void savedArrangement();
    void readers();
    void badRows();
    void failedReader();
    void refusedDueChargesShown();
    void selectOrderAndProgress();
    void totalsRows_data();
    void totalsRows();
    void marks_data();
    void marks();
    void expressCodeRefusal();
    void movementEdits();
    void flatRateAndHidden();
    void saveBodies_data();
    void saveBodies();
    void preview_data();
    void preview();
    void runOfThree();

private:
    // The list the fixtures' driver is in, with that driver's model.
    struct Fixture
    {
        // The order of the fields matters. Members are destroyed from the last to the first, so
        // the testers go while the models they watch still exist, and the list goes last.
        std::unique_ptr<SettlementsDriversListModel> list;
        // A plain pointer obtained from the list, to be used no longer than the list lives. It
        // stays null when the list has no settlement model of this type for the driver.
        SettlementsDriverModel *model = nullptr;
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    };
    // Puts one driver into a fresh list by hand, without asking the server for its drivers. An
    // owner id of 0 means no owner, and any other id also gets the value 10.0 beside it. The pay
    // value goes with the pay method: flatRateAndHidden() passes method 3 with 500 and reads 500
    // back as the flat rate.
    Fixture fixture(const QString &id, int payMethod = 1, uint payToId = 0, uint ownerId = 0, double payValue = 0.5)
    {
        Fixture f;
        f.list = std::make_unique<SettlementsDriversListModel>();
        f.list->setInvoicingCompanyId(QString::number(m_company));
        f.list->addItem(id, true, QStringLiteral("Driver %1").arg(id), QString(), 0, 0, ownerId, ownerId ? 10.0 : 0.0,
                        payMethod, payValue, payToId);
        f.list->createItemModel(0);
        f.model = qobject_cast<SettlementsDriverModel *>(f.list->itemModel(id));
        if (f.model) {
            // The driver's model is itself a table, the totals rows, so it is tested along with
            // its six item tables. The testers stay attached for the whole test and report a
            // broken model signal or index as a test failure at the moment it happens.
            for (QAbstractItemModel *table : std::initializer_list<QAbstractItemModel *>{
                     f.model, f.model->ordersModel(), f.model->chargesModel(), f.model->deductionsModel(),
                     f.model->fuelCardsModel(), f.model->expressCodesModel(), f.model->tollsModel()})
                f.testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    table, QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
        return f;
    }
    // A demo driver's fixture from the stand-in's own driver list.
    Fixture demoDriver(const QString &name)
    {
        Fixture f;
        f.list = std::make_unique<SettlementsDriversListModel>();
        f.list->setInvoicingCompanyId(QString::number(m_company));
        f.list->addAll();
        // On a timeout the fixture comes back with a null model, so a caller has to check the
        // model before using it. Eight rows are taken as the sign that the demo drivers have
        // arrived.
        if (!TestWaits::waitFor([&] { return f.list->rowCount() >= 8; }, 10000))
            return f;
        const int row = rowOf(*f.list, name);
        f.list->createItemModel(row);
        f.model = qobject_cast<SettlementsDriverModel *>(f.list->itemModel(idAt(*f.list, row)));
        return f;
    }
    static int rowOf(const QAbstractItemModel &list, const QString &text)
    {
        // Compares the whole shown text and gives the first match, or -1 when no row has it.
        // Callers pass names that the demo data is expected to hold.
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.index(row, 0).data(ListMenuItemsModel::TextRole).toString() == text)
                return row;
        }
        return -1;
    }
    static QString idAt(const QAbstractItemModel &list, int row)
    {
        return list.index(row, 0).data(ListMenuItemsModel::IdRole).toString();
    }
    // Scripts the five prepare replies of the fixtures' driver and its recurring charges.
    // `laterTolls`: the answers to the tolls' second and later loads.
    void scriptReplies(const QJsonObject &movements, const QJsonObject &charges, const QJsonObject &fuelCards,
                       const QJsonObject &codes, const QJsonObject &tolls, const QJsonObject &laterTolls = {}) const
    {
        // The first word of each pair becomes the end of the route, so "fuel-cards" answers
        // settlements/9001/driver-prepare-fuel-cards. The spelling has to match the requests
        // exactly.
        const std::pair<const char *, QJsonObject> replies[] = {{"movements", movements}, {"charges", charges},
                                                                {"fuel-cards", fuelCards}, {"express-codes", codes},
                                                                {"tolls", tolls}};
        for (const auto &[kind, body] : replies) {
            // A reply is wrapped here as the "body" of an answer, whereas laterTolls is added as
            // it stands. A caller therefore passes laterTolls as a complete answer, which lets it
            // carry a "status" such as 500.
            QJsonArray answers{QJsonObject{{"body", body}}};
            if (QLatin1String(kind) == QLatin1String("tolls") && !laterTolls.isEmpty())
                answers.append(laterTolls);
            m_server->script("POST", QStringLiteral("settlements/%1/driver-prepare-%2").arg(kFake, kind), answers, true);
        }
        // Loading the charges first asks for the due recurring charges to be made, so this route
        // needs an answer as well. A test that wants another answer scripts the same route before
        // calling this helper, because the earlier script wins.
        m_server->script("POST", QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(kFake),
                         {QJsonObject{{"body", QJsonObject{{"created", 0}}}}}, true);
        // The wildcard covers both mark-paid and mark-include, which the tests tell apart by the
        // path in the journal.
        m_server->script("POST", "settlements/mark-*", {QJsonObject{{"body", QJsonObject{{"count", 1}}}}}, true);
    }
    // The fixtures' standard replies: two movements (one co-driven, one marked), a
    // charge for the driver and one for the owner, a fuel card, an unused and a used
    // express code, a toll.
    void scriptStandardReplies(const QJsonObject &laterTolls = {}) const
    {
        // The numbers are chosen so that a mixed-up field shows. Movement 11 has a "grossPay" of
        // 999 but a "payUnit" of 400, and the "movements" total of 1000 differs from the included
        // pay units, 400 + 100 = 500. Included are movements 11 and 12, charges 21 and 22, fuel
        // card 41, code 52 and toll 61. The dates are not in reply order, so that sorting changes
        // the rows.
        scriptReplies(
            {{"movements", QJsonArray{
                  QJsonObject{{"movementId", 11}, {"orderId", 101}, {"loadNumber", "L-1"}, {"type", "General"},
                              {"status", "Delivered"}, {"endDate", "2026-12-10"}, {"distance", 100.5}, {"grossPay", 999},
                              {"payUnit", 400.0}, {"paycheck", 50.25}, {"orderFiles", "1,9"}, {"settlementInclude", true},
                              {"settlementSkipped", 0}, {"isOrderSubmitted", true}},
                  QJsonObject{{"movementId", 12}, {"orderId", 102}, {"type", "Suborder"}, {"status", "Completed"},
                              {"endDate", "2026-12-12"}, {"distance", 20}, {"payUnit", 100.0}, {"coDriverId", 9001},
                              {"settlementInclude", true}, {"settlementSkipped", 2}, {"orderHold", true},
                              {"orderHoldReason", "Missing POD"}, {"isOrderSubmitted", false}},
                  QJsonObject{{"movementId", 13}, {"orderId", 103}, {"endDate", "2026-12-11"}, {"payUnit", 700.0},
                              {"settlementInclude", false}, {"settlementSkipped", 1}}}},
             {"total", totals({{"emptyDistance", 0}, {"loadedDistance", 120.5}, {"distance", 120.5}, {"grossPay", 500},
                               {"movements", 1000}},
                              {{"movements", 50}})}},
            {{"charges", QJsonArray{QJsonObject{{"id", 21}, {"date", "2026-12-01"}, {"rate", 200}, {"settlementInclude", true},
                                                {"isOwnerCharge", false}, {"ownerCharge", "Driver"}},
                                    QJsonObject{{"id", 22}, {"date", "2026-12-02"}, {"rate", 40}, {"settlementInclude", true},
                                                {"isOwnerCharge", true}, {"ownerCharge", "Owner"}, {"settlementSkipped", 2}}}},
             {"recurring", QJsonArray{QJsonObject{{"id", 31}, {"dateFrom", "2026-01-01"}, {"dateTo", "2026-06-01"}},
                                      QJsonObject{{"id", 32}, {"dateFrom", "2026-02-01"}, {"dateTo", "2027-01-01"}}}},
             {"total", totals({{"deductions", 200}, {"reimbursements", 100}, {"earnings", 50}}, {{"deductions", 40}})}},
            {{"items", QJsonArray{QJsonObject{{"id", 41}, {"transactionDate", "2026-12-03T10:00:00.000Z"}, {"unitPrice", 3.7315},
                                              {"settlementInclude", true}, {"payToOwner", true}}}},
             {"total", totals({{"items", 300}}, {{"items", 5}})}},
            {{"items", QJsonArray{QJsonObject{{"id", 51}, {"issuedDate", "2026-12-04"}, {"amountUsed", 0}, {"settlementInclude", false}},
                                  QJsonObject{{"id", 52}, {"issuedDate", "2026-12-05"}, {"amountUsed", 25}, {"settlementInclude", true}},
                                  QJsonObject{{"id", 53}, {"issuedDate", "2026-12-06"}, {"amountUsed", 10}, {"settlementInclude", false}}}},
             {"total", totals({{"items", 25}})}},
            {{"items", QJsonArray{QJsonObject{{"id", 61}, {"postDate", "2026-12-07T10:00:00.000Z"}, {"settlementInclude", 1}}}},
             {"total", totals({{"items", 12.125}})}},
            laterTolls);
    }
    bool selectAndWait(SettlementsDriverModel &model) const
    {
        // The spy is set up before select() so that it is connected in time. wait() counts just
        // the signals that arrive after it starts, so this helper relies on selected coming later
        // from the event loop, not from within select(). False means nothing came in ten seconds.
        QSignalSpy selected(&model, &SettlementsInterface::selected);
        model.select();
        return selected.wait(10000);
    }
    // A stored value of a table row by the column's list position.
    static QVariant cell(const TableModel &table, int row, int column) { return table.rowData(row).value(column); }
    // The row of a table whose id column holds `id`; -1 when none.
    static int rowWithId(const TableModel &table, const QString &id)
    {
        // Looks the row up by id because the tables sort themselves, so the position in the reply
        // says nothing about the row.
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.rowId(row) == id)
                return row;
        }
        return -1;
    }

    SettlementDemoStand m_stand;
    // Points into m_stand, which keeps the server. It is null until initTestCase() has run, as
    // m_company is 0 until then.
    StandInServer *m_server = nullptr;
    qint64 m_company = 0;
};

void TestSettlementPreparation::initTestCase()
{
    // Registered before any fixture builds a table, since the tests compare what the cells hold
    // and show.
    TableCellTexts::registerAll();
    m_stand.start();
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs with
    // m_server still null.
    QVERIFY(m_stand.company > 0);
    m_server = m_stand.server.get();
    m_company = m_stand.company;
}

void TestSettlementPreparation::init()
{
    // Qt Test calls this before each test function and before each of its data rows. Scripts left
    // from an earlier row would answer first, and old journal entries would spoil the request
    // counts.
    m_server->clearScripts();
    m_server->clearJournal();
    // readers() turns this setting on. Without the reset, later tests would find orders without a
    // billing flag coloured red, for example the plain row that badRows() expects.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::SettlementsHighlightUnbilledOrders, false,
                                                    uint(m_company));
}

// The rows fix which reason wins. Any mark other than 0 greys the row, even one on hold; without a
// mark, a missing bill or a hold turns it red. The tool tip collects the reasons that apply, one
// to a line, so its text can name a hold while the colour is that of the mark.
void TestSettlementPreparation::itemTableMarks_data()
{
    QTest::addColumn<bool>("orders");
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("notBilled");
    QTest::addColumn<bool>("onHold");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("item marked paid") << false << 1 << false << false << "#787878" << "Marked As Paid";
    QTest::newRow("item hidden") << false << 2 << false << false << "#787878" << "Marked As Paid";
    QTest::newRow("plain item") << false << 0 << false << false << "" << "";
    QTest::newRow("order not billed, on hold") << true << 0 << true << true << "#eb5858"
                                               << "Order is not billed yet\nThis Order is on Hold. Reason - R";
    QTest::newRow("order marked, on hold") << true << 1 << false << true << "#787878"
                                           << "Marked As Paid\nThis Order is on Hold. Reason - R";
    QTest::newRow("order not billed") << true << 0 << true << false << "#eb5858" << "Order is not billed yet";
    QTest::newRow("plain order") << true << 0 << false << false << "" << "";
}

void TestSettlementPreparation::itemTableMarks()
{
    QFETCH(bool, orders);
    QFETCH(int, mark);
    QFETCH(bool, notBilled);
    QFETCH(bool, onHold);
    QFETCH(QString, color);
    QFETCH(QString, toolTip);
    // Both kinds are driven through the base type, so the same checks run on the plain table and
    // on the orders table. The orders table adds the billing and hold reasons.
    std::unique_ptr<SettlementItemsListModel> table(orders ? new SettlementOrdersListModel : new SettlementItemsListModel);
    QAbstractItemModelTester tester(table.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(-1, "ID", "ID", 50, 13, 1, 0, 0));
    columns->append(new SqlTableColumn(-1, "Name", "name", 50, 9, 1, 0, 0));
    table->setColumns(columns);
    // A second, unmarked row keeps the checks honest: a mark applied to the wrong row or to the
    // whole table would show. The row to check is the one addRow() returns, not an assumed number.
    table->addRow({7, "other"}, 0);
    // The longer addRow(), with billing, hold and reason, belongs to the orders table alone, hence
    // the cast. It is valid because the same flag chose the type above.
    const int row = orders ? static_cast<SettlementOrdersListModel *>(table.get())
                                 ->addRow({5, "five"}, mark, notBilled, onHold, QStringLiteral("R"))
                           : table->addRow({5, "five"}, mark);
    QCOMPARE(table->rowColor(row), color);
    QCOMPARE(table->rowToolTip(row), toolTip);
    QCOMPARE(table->rowColors().value(row), color);
    // The same text has to come out through the model's own data(), asked here at the second
    // column, because a view reads it that way and not through rowToolTip().
    QCOMPARE(table->index(row, 1).data(Qt::ToolTipRole).toString(), toolTip);
    // isHidden() takes an id, not a row: 5 is the id of the row just added, and 404 is an id the
    // table never had. An unknown id counts as not marked.
    QCOMPARE(table->isHidden(5), mark != 0);
    QCOMPARE(table->isHidden(404), false);
    // Rows just outside both ends give an empty colour, so a view that asks during a change gets
    // no colour in place of a failure.
    QCOMPARE(table->rowColor(-1), QString());
    QCOMPARE(table->rowColor(table->rowCount()), QString());
    // Cleared and filled again without the marks, the row shows plainly.
    table->clear();
    // The id is the same 5 as before, so a mark that survived clear() would grey this row again.
    table->addRow({5, "five"}, 0);
    QCOMPARE(table->rowColor(0), QString());
    QCOMPARE(table->rowToolTip(0), QString());
}

void TestSettlementPreparation::checkingDropsTheMark()
{
    // Taking a marked movement into the settlement must end its "paid" mark, and the colour then
    // falls back to the next reason. The row starts both marked and on hold, so it goes from grey
    // to red, not to plain.
    SettlementOrdersListModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(-1, "ID", "ID", 50, 13, 1, 0, 0));
    columns->append(new SqlTableColumn(-1, "Name", "name", 50, 9, 1, 0, 0));
    table.setColumns(columns);
    table.setCheckable(true);
    table.addRow({5, "held"}, 1, false, true, QString());
    table.addRow({6, "plain"}, 0, false, false, QString());
    // Three separate signals are counted, since dropping a mark must repaint the colours and the
    // tool tips once, while a check that changes no mark must do neither.
    QSignalSpy colors(&table, &TableModel::rowColorsChanged);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy checks(&table, &TableModel::checkedChanged);
    table.setChecked(0, true);
    // Red now, for the hold, whose tool tip ends with the empty reason.
    QCOMPARE(table.rowColor(0), QStringLiteral("#eb5858"));
    QCOMPARE(table.rowColors().value(0), QStringLiteral("#eb5858"));
    QCOMPARE(table.rowToolTip(0), QStringLiteral("This Order is on Hold. Reason - "));
    QCOMPARE(colors.size(), 1);
    QCOMPARE(changed.size(), 1);
    // The change names the tool tip role alone, and its range has to reach the last column,
    // because the tip belongs to the whole row.
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::ToolTipRole});
    QCOMPARE(changed.first().at(1).toModelIndex().column(), table.columnCount() - 1);
    QVERIFY(!table.isHidden(5));
    // Unchecking keeps it unmarked; checking a plain row only tells the check.
    table.setChecked(0, false);
    QVERIFY(!table.isHidden(5));
    table.setChecked(1, true);
    QCOMPARE(colors.size(), 1);
    QCOMPARE(changed.size(), 1);
    // One signal for each of the three setChecked() calls above, while the colour and tool tip
    // counts stayed at one after the first.
    QCOMPARE(checks.size(), 3);
}

// The number in "table" is a position in the tables[] array of layouts(), so the rows here and
// that array have to keep the same order. An empty "sort" means the table has no sort column.
void TestSettlementPreparation::layouts_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("totalLine");
    QTest::addColumn<QStringList>("required");
    QTest::newRow("orders") << 0 << 18 << "settlements_driver_orders" << "endDate" << true << true
                            << QStringList{"Order ID", "Distance", "Gross Pay", "Pay Method"};
    QTest::newRow("charges") << 1 << 11 << "settlements_driver_charges" << "date" << true << true << QStringList{"ID"};
    QTest::newRow("recurring") << 2 << 12 << "settlements_driver_recurring_charges" << "endDate" << false << false
                               << QStringList{"ID"};
    QTest::newRow("fuel cards") << 3 << 15 << "settlements_driver_fuel_cards" << "transactionDate" << true << true
                                << QStringList{"ID"};
    QTest::newRow("express codes") << 4 << 9 << "settlements_driver_money_codes" << "issuedDate" << true << true
                                   << QStringList{"ID"};
    QTest::newRow("tolls") << 5 << 8 << "settlements_driver_tolls" << "postDate" << true << true << QStringList{"ID"};
    QTest::newRow("totals") << 6 << 14 << "settlements_driver_total" << "" << false << false << QStringList{};
}

void TestSettlementPreparation::layouts()
{
    QFETCH(int, table);
    QFETCH(int, columns);
    QFETCH(QString, key);
    QFETCH(QString, sort);
    QFETCH(bool, checkable);
    QFETCH(bool, totalLine);
    QFETCH(QStringList, required);
    Fixture f = fixture(kFake);
    QVERIFY(f.model);
    // Positions 0 to 5 are the item tables and position 6 is the driver's model itself, whose rows
    // are the totals.
    TableModel *tables[] = {f.model->ordersModel(), f.model->chargesModel(), f.model->deductionsModel(),
                            f.model->fuelCardsModel(), f.model->expressCodesModel(), f.model->tollsModel(), f.model};
    TableModel *model = tables[table];
    QCOMPARE(model->columns()->rowCount(), columns);
    // The key is built from the user's id and the layout's name, followed by a tail. The tail's
    // content is left open here; the next check just fixes its length at 32 characters.
    QVERIFY(model->columnOptionsKey().startsWith(QStringLiteral("ColumnOptions_%1_%2_").arg(RightsChecker::instance().userId()).arg(key)));
    QCOMPARE(model->columnOptionsKey().size(), QStringLiteral("ColumnOptions_%1_%2_").arg(RightsChecker::instance().userId()).arg(key).size() + 32);
    QCOMPARE(model->checkable(), checkable);
    QCOMPARE(model->totalsEnabled, totalLine);
    QCOMPARE(model->averagesEnabled, false);
    // sortColumn() is negative for a table without sorting, and the test turns that into an empty
    // name before comparing. Without this the totals row would ask for the name of column -1.
    QCOMPARE(model->sortColumn() >= 0 ? model->columnName(model->sortColumn()) : QString(), sort);
    if (!sort.isEmpty())
        QCOMPARE(model->sortOrder(), Qt::DescendingOrder);
    QStringList requiredTitles;
    for (int i = 0; i < model->columns()->rowCount(); ++i) {
        const QModelIndex column = model->columns()->index(i);
        if (column.data(ColumnsModel::RequiredRole).toBool())
            requiredTitles.append(column.data(ColumnsModel::TitleRole).toString());
        const bool hidden = column.data(ColumnsModel::HiddenRole).toBool();
        // Checked for each column of each layout: a column starts hidden exactly when its title is
        // "Dispatch Notes". A newly added hidden column needs this condition changed.
        QCOMPARE(hidden, column.data(ColumnsModel::TitleRole).toString() == QLatin1String("Dispatch Notes"));
    }
    QCOMPARE(requiredTitles, required);
    if (table == 3) {
        // The unit prices keep three decimals, other money two.
        QCOMPARE(model->columns()->index(8).data(ColumnsModel::PrecisionRole).toInt(), 3);
        QCOMPARE(model->columns()->index(9).data(ColumnsModel::PrecisionRole).toInt(), 3);
        QCOMPARE(model->columns()->index(10).data(ColumnsModel::PrecisionRole).toInt(), 2);
    }
}

void TestSettlementPreparation::savedArrangement()
{
    // The key is kept outside the block so that the first fixture is gone before the second is
    // made. The second can then know the arrangement from the stored value alone.
    QString key;
    {
        Fixture first = fixture(kFake);
        ColumnsModel *columns = first.model->tollsModel()->columns();
        key = first.model->tollsModel()->columnOptionsKey();
        // Hiding goes through setData() with the hidden role, and it is this change that has to
        // lead to a stored arrangement. Column 4 is simply one that is not required.
        columns->setData(columns->index(4), true, ColumnsModel::HiddenRole);
        // The id column is required: it stays.
        columns->setData(columns->index(0), true, ColumnsModel::HiddenRole);
        QVERIFY(!columns->index(0).data(ColumnsModel::HiddenRole).toBool());
        // The arrangement may be written some time after the change, so the test waits for the
        // stored value. Leaving the block earlier could destroy the table before it was saved.
        QVERIFY(TestWaits::waitFor([&] { return !ConfigurationManager::instance().getLocalValue(key).toString().isEmpty(); }, 5000));
    }
    // The next preparation of any driver shows the arrangement the user left.
    Fixture second = fixture("9002");
    // Another driver gets the same key, which shows that the key depends on the user and the
    // layout and not on the driver.
    QCOMPARE(second.model->tollsModel()->columnOptionsKey(), key);
    QVERIFY(second.model->tollsModel()->columns()->index(4).data(ColumnsModel::HiddenRole).toBool());
    // The same position in the charges table is still visible, so arrangements are kept for each
    // table separately.
    QVERIFY(!second.model->chargesModel()->columns()->index(4).data(ColumnsModel::HiddenRole).toBool());
    // Local values outlive the fixture. The stored arrangement is emptied so that the tolls tables
    // of the tests after this one start with their usual columns.
    ConfigurationManager::instance().setLocalValue(key, QString());
}

void TestSettlementPreparation::readers()
{
    // Switched on before loading so that movement 12, sent with "isOrderSubmitted" false, gets the
    // "not billed" line. init() has switched it off for this test as for the others.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::SettlementsHighlightUnbilledOrders, true,
                                                    uint(m_company));
    scriptStandardReplies();
    Fixture f = fixture(kFake, 1, 0, 77);
    QSignalSpy errors(f.model, &TableModel::error);
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(errors.size(), 0);
    // Loading set the check marks from the replies and sent no mark.
    QVERIFY(m_server->journal("settlements/mark-").isEmpty());

    // Movements: newest first, "Gross Pay" from "grossPay", the entry's pay unit from "payUnit".
    SettlementOrdersListModel *orders = f.model->ordersModel();
    QCOMPARE(orders->rowCount(), 3);
    // The end dates 10, 12 and 11 December belong to movements 11, 12 and 13. Sorted from the
    // newest, the rows are 12, 13, 11, which puts movement 11 in row 2.
    QCOMPARE(orders->rowId(0), QStringLiteral("12"));
    const int first = rowWithId(*orders, "11");
    QCOMPARE(first, 2);
    QCOMPARE(cell(*orders, first, 13).toDouble(), 999.0);
    // The "orderFiles" text "1,9" is shown as names; the trailing separator is part of the
    // expected cell.
    QCOMPARE(cell(*orders, first, 16).toString(), QStringLiteral("POD, "));
    // These lookups take the movement's id as text and find its entry whatever the table's sorting
    // is.
    QCOMPARE(f.model->payUnit("11"), 400.0);
    QCOMPARE(f.model->distance("11"), 100.5);
    QCOMPARE(f.model->orderId("11"), 101u);
    QVERIFY(f.model->isOrderGeneral("11"));
    QVERIFY(!f.model->isOrderGeneral("12"));
    QCOMPARE(f.model->orderStatus("12"), 5u);
    // An id that is no number gives 0 or false, so a caller cannot tell it from a movement with no
    // distance.
    QCOMPARE(f.model->distance("abc"), 0.0);
    QVERIFY(!f.model->isOrderGeneral("abc"));
    // A movement greys for any skip mark, also when it is included (then unmarked: checked).
    QCOMPARE(orders->rowColor(0), QStringLiteral("#eb5858"));
    QVERIFY(orders->isChecked(0));
    const int marked = rowWithId(*orders, "13");
    QCOMPARE(orders->rowColor(marked), QStringLiteral("#787878"));
    QCOMPARE(orders->rowToolTip(marked), QStringLiteral("Marked As Paid"));
    QCOMPARE(orders->rowToolTip(0), QStringLiteral("Order is not billed yet\nThis Order is on Hold. Reason - Missing POD"));
    QVERIFY(!orders->isChecked(marked));
    // The entries keep the order of the reply while the table is sorted, so entry 1 is movement 12
    // although that movement is in row 0. It counts as co-driven because its "coDriverId" is this
    // driver's id, 9001.
    QCOMPARE(f.model->movementEntries().at(1).coDriver, true);
    QCOMPARE(f.model->movementEntries().at(0).coDriver, false);

    // Charges: a "settlementSkipped" of 2 does not grey it; the recurring table by "dateTo".
    QCOMPARE(f.model->chargesModel()->rowColor(0), QString());
    QCOMPARE(f.model->chargeEntries().at(1).ownerCharge, true);
    QCOMPARE(f.model->deductionsModel()->rowCount(), 2);
    // Recurring charge 32 comes first because it ends in 2027, while 31 ends in June 2026. Their
    // start dates would give the same order, so the cell's position alone does not prove which
    // date was read.
    QCOMPARE(cell(*f.model->deductionsModel(), 0, 0).toInt(), 32);
    QVERIFY(!f.model->deductionsModel()->checkable());
    // Fuel cards keep their transaction moment as a date-time; tolls include as a number.
    QCOMPARE(cell(*f.model->fuelCardsModel(), 0, 1).metaType().id(), QMetaType::QDateTime);
    QVERIFY(cell(*f.model->fuelCardsModel(), 0, 1).toDateTime().isValid());
    QCOMPARE(f.model->fuelCardEntries().first().payToOwner, true);
    QVERIFY(f.model->tollEntries().first().include);
    // Entry 0 is code 51, the first in the reply, whereas row 0 of the table below is code 53, the
    // newest. Entries and rows must not be indexed with the same number.
    QCOMPARE(f.model->moneyCodeEntries().first().amountUsed, 0.0);
    QCOMPARE(f.model->expressCodesModel()->rowId(0), QStringLiteral("53"));

    // The figures, as sent; the totals rows with the owner's.
    QCOMPARE(f.model->driverFigures().paycheck, 1000.0);
    QCOMPARE(f.model->ownerFigures().paycheck, 50.0);
    QCOMPARE(f.model->ownerFigures().deductions, 40.0);
    QCOMPARE(f.model->driverFigures().tolls, 12.125);
    QCOMPARE(f.model->rowCount(), 2);
    // 100 + 1000 + 50 - 200 - 300 - 25 - 12.125, unrounded.
    QCOMPARE(cell(*f.model, 0, 13).toDouble(), 612.875);
    // A payee id is padded with zeros to four digits, so owner 77 shows as 0077. The owner has the
    // second row, and the row exists because the fixture was given an owner.
    QCOMPARE(cell(*f.model, 1, 0).toString(), QStringLiteral("0077"));
    QCOMPARE(cell(*f.model, 1, 1).toString(), QStringLiteral("Owner"));
    QCOMPARE(cell(*f.model, 1, 13).toDouble(), 50.0 - 40 - 5);
    QCOMPARE(f.model->totalDistance(), 120.5);
    // Gross pay: the included movements' pay units.
    QCOMPARE(f.model->totalGrossPay(), 500.0);
}

void TestSettlementPreparation::badRows()
{
    // Rows without keys, unknown names, broken files and marks, a "total" that is no object.
    const QJsonArray movements{QJsonObject{},
                               QJsonObject{{"movementId", 3}, {"type", "Bogus"}, {"status", "Lost"}, {"orderFiles", "a,,99"},
                                           {"settlementSkipped", "x"}, {"distance", "far"}},
                               5};
    // Each kind is broken in its own way: a number for "total", a text for "charges", an id that
    // is no number, an empty reply for the codes, and a text where a yes or no belongs. None of
    // them may keep the load from finishing.
    scriptReplies({{"movements", movements}, {"total", 7}}, {{"charges", "none"}},
                  {{"items", QJsonArray{QJsonObject{{"id", "x"}}}}, {"total", QJsonObject{{"driver", 3}}}}, {},
                  {{"items", QJsonArray{QJsonObject{{"id", 9}, {"settlementInclude", "yes"}}}}});
    Fixture f = fixture(kFake);
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(f.model->ordersModel()->rowCount(), 3);
    QCOMPARE(f.model->movementEntries().size(), 3);
    // Names that are not known read as -1, which keeps them apart from a real type or status
    // numbered 0.
    QCOMPARE(f.model->movementEntries().at(1).orderType, -1);
    QCOMPARE(f.model->movementEntries().at(1).orderStatus, -1);
    QCOMPARE(f.model->movementEntries().at(1).distance, 0.0);
    QVERIFY(!f.model->isOrderGeneral("3"));
    const int row = rowWithId(*f.model->ordersModel(), "3");
    QVERIFY(row >= 0);
    QCOMPARE(cell(*f.model->ordersModel(), row, 16).toString(), QStringLiteral(", "));
    // A skip value that is no number does not count as a mark. The missing billing flag does not
    // colour the row either, since init() has turned that highlight off.
    QCOMPARE(f.model->ordersModel()->rowColor(row), QString());
    QCOMPARE(f.model->chargesModel()->rowCount(), 0);
    QCOMPARE(f.model->fuelCardEntries().first().id, 0u);
    // The text "yes" does not include the toll, while the number 1 in the standard replies does.
    QVERIFY(!f.model->tollEntries().first().include);
    QCOMPARE(f.model->driverFigures().paycheck, 0.0);
    QCOMPARE(f.model->driverFigures().fuelCards, 0.0);
    // There is no owner here, so the driver's totals row stands alone, even with figures that
    // could not be read.
    QCOMPARE(f.model->rowCount(), 1);
}

void TestSettlementPreparation::failedReader()
{
    // The first load of the tolls gets the standard reply and later loads get this failure, so the
    // test can compare a good pass with a failed one on the same model.
    scriptStandardReplies(QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Tolls are down"}}}});
    Fixture f = fixture(kFake);
    QVERIFY(selectAndWait(*f.model));
    QCOMPARE(f.model->tollsModel()->rowCount(), 1);
    // Created after the good pass, so that its count covers the second pass and the save.
    QSignalSpy errors(f.model, &TableModel::error);
    QVERIFY(selectAndWait(*f.model));
    // One report; the tolls as they were; the figures of that kind stay 0 after the reset.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Tolls are down"));
    QCOMPARE(f.model->tollsModel()->rowCount(), 1);
    QCOMPARE(f.model->driverFigures().tolls, 0.0);
    // The failed kind is counted as done like the others. If it were not, the progress would stop
    // at 4 and selected would never tell the end of the pass.
    QCOMPARE(f.model->progressValue(), 5);
    // Such a preparation is not saved: the list's processing records why and goes on.
    m_server->clearJournal();
    QSignalSpy finished(f.model, &SettlementsInterface::finished);
    f.model->save(QString(), false);
    // Checked without waiting: save() refuses at once and emits finished before it returns. A
    // caller has to be connected before it calls save().
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // The saved reason is the driver's name in the list, a full stop and the message of the failed
    // load. The list's own error text holds the same words.
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Driver 9001. Tolls are down"));
    QVERIFY(m_server->journal("settlements", "POST").isEmpty());
    QVERIFY(f.list->errorText().contains(QStringLiteral("Driver 9001. Tolls are down")));
}

// A refusal to make the driver's due recurring charges is shown; the preparation
// goes on with the charges there are. (Scripted first: the first script of a route answers.)
void TestSettlementPreparation::refusedDueChargesShown()
{
    m_server->script("POST", QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(kFake),
                     {QJsonObject{{"status", 403}, {"body", QJsonObject{{"message", "No recurring charges for you"}}}}}, true);
    scriptStandardReplies();
    Fixture f = fixture(kFake);
    QSignalSpy errors(f.model, &TableModel::error);
    QVERIFY(selectAndWait(*f.model));
    // One refusal gives one error, and selected still arrives. The charges are then asked for
    // exactly once, as the last check shows.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().first().toString().contains(QStringLiteral("No recurring charges for you")),
             qPrintable(errors.first().first().toString()));
    QCOMPARE(m_server->journal("driver-prepare-charges", "POST").size(), 1);
}

void TestSettlementPreparation::selectOrderAndProgress()
{
    // The recurring charges answer late: the charges are asked for only after them.
    // (Scripted first: the first script of a route answers.)
    m_server->script("POST", QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(kFake),
                     {QJsonObject{{"body", QJsonObject{{"created", 0}}}, {"delayMs", 300}}}, true);
    scriptStandardReplies();
    Fixture f = fixture(kFake);
    // A spy of its own is used in place of selectAndWait(), because the test has to look at the
    // model while it is still loading.
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    f.model->select();
    QVERIFY(!f.model->refreshEnabled());
    // The progress rises by one for each of the five tables that is in. It can rest at 4 long
    // enough to be seen because the delayed answer holds back the charges for 300 ms.
    QVERIFY(TestWaits::waitFor([&] { return f.model->progressValue() == 4; }, 10000));
    // The four other tables are in; the charges wait for the recurring charges' answer.
    QCOMPARE(m_server->journal("/driver-prepare-", "POST").size(), 4);
    QVERIFY(m_server->journal("driver-prepare-charges", "POST").isEmpty());
    QVERIFY(!f.model->refreshEnabled());
    // A select while loading sends nothing.
    f.model->select();
    QVERIFY(selected.wait(10000));
    // The second select() was dropped and not queued, so one pass gives one signal and five
    // requests in all.
    QCOMPARE(selected.size(), 1);
    QVERIFY(f.model->refreshEnabled());
    QCOMPARE(m_server->journal("/driver-prepare-", "POST").size(), 5);
    QCOMPARE(m_server->journal("create-charges", "POST").size(), 1);
    int created = -1;
    int charges = -1;
    // An empty filter returns the journal's POST entries of any path, in the order in which they
    // came. Comparing the two positions proves that the charges were asked for after the recurring
    // charges.
    const QJsonArray all = m_server->journal("", "POST");
    for (int i = 0; i < all.size(); ++i) {
        const QString path = all.at(i).toObject().value("path").toString();
        if (path.endsWith("create-charges"))
            created = i;
        if (path.endsWith("driver-prepare-charges"))
            charges = i;
    }
    QVERIFY(created >= 0 && charges > created);
    // Once done, a select starts a new pass.
    QVERIFY(selectAndWait(*f.model));
    // The journal was not cleared in between, so the five requests of the first pass and the five
    // of the second make ten.
    QCOMPARE(m_server->journal("/driver-prepare-", "POST").size(), 10);
}

// The payee shown is the pay-to id when there is one, or else the driver's own id. Ids are padded
// to four digits and never cut: 7 gives 0007, 12345 stays as it is. An owner adds a second row, so
// 9001 with owner 88 gives 9001 and 0088.
void TestSettlementPreparation::totalsRows_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<uint>("payTo");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<QStringList>("payees");
    QTest::newRow("pay-to with one digit") << "9001" << 7u << 0u << QStringList{"0007"};
    QTest::newRow("own five-digit id") << "12345" << 0u << 0u << QStringList{"12345"};
    QTest::newRow("with owner") << "9001" << 0u << 88u << QStringList{"9001", "0088"};
}

void TestSettlementPreparation::totalsRows()
{
    QFETCH(QString, driver);
    QFETCH(uint, payTo);
    QFETCH(uint, owner);
    QFETCH(QStringList, payees);
    // Empty bodies are enough, since the payee rows come from the list's data on the driver and
    // not from the replies. The wildcards also serve the driver 12345, whom the fixed routes of
    // scriptReplies() would miss.
    m_server->script("POST", "settlements/*", {QJsonObject{{"body", QJsonObject{}}}}, true);
    m_server->script("POST", "drivers/*", {QJsonObject{{"body", QJsonObject{}}}}, true);
    Fixture f = fixture(driver, 1, payTo, owner);
    QVERIFY(selectAndWait(*f.model));
    QStringList shown;
    for (int row = 0; row < f.model->rowCount(); ++row)
        shown.append(cell(*f.model, row, 0).toString());
    QCOMPARE(shown, payees);
    QCOMPARE(cell(*f.model, 0, 1).toString(), QStringLiteral("Driver"));
    QCOMPARE(f.model->payToOwnerId(), owner);
}

// An action is a small command split at its colons: the verb first, then an id or a table, then an
// argument. marks() reads it. Each row names the one request expected, the progress right after
// the call and the one table that is loaded again.
void TestSettlementPreparation::marks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("progressBefore");
    QTest::addColumn<QString>("reloaded");
    // Movements are sent with the driver's id, and the other kinds without it. A movement can
    // concern two drivers, as the co-driven one in the standard replies does. The ids go out as
    // texts, not as numbers.
    QTest::newRow("movement paid") << "markOrdersPaid:11" << "settlements/mark-paid"
                                   << QJsonObject{{"driverId", 9001}, {"paid", true}, {"ids", QJsonArray{"11"}}, {"type", "Movement"}}
                                   << 4 << "movements";
    QTest::newRow("toll unpaid") << "markTollsPaid:61:false" << "settlements/mark-paid"
                                 << QJsonObject{{"paid", false}, {"ids", QJsonArray{"61"}}, {"type", "Toll"}} << 4 << "tolls";
    // Called without an id, the method takes the included charges. Both 21 and 22 are included,
    // the second of them being the owner's.
    QTest::newRow("included charges paid") << "markChargesPaid" << "settlements/mark-paid"
                                           << QJsonObject{{"paid", true}, {"ids", QJsonArray{"21", "22"}}, {"type", "DriverCharge"}}
                                           << 4 << "charges";
    // Here the last part is a row number, 0, and not an id; "check" below gives an id instead.
    QTest::newRow("fuel card left out") << "uncheck:fuel:0" << "settlements/mark-include"
                                        << QJsonObject{{"include", false}, {"ids", QJsonArray{"41"}}, {"type", "FuelCard"}}
                                        << 4 << "fuel-cards";
    QTest::newRow("marked movement taken in") << "check:orders:13" << "settlements/mark-include"
                                              << QJsonObject{{"driverId", 9001}, {"include", true}, {"ids", QJsonArray{"13"}},
                                                             {"type", "Movement"}}
                                              << 4 << "movements";
    // Code 52 is already included and code 51 has an amount used of 0, so 53 is the one id left to
    // send. Refusing 51 does not hold up the others.
    QTest::newRow("all codes in, the unused one refused") << "checkAll:codes" << "settlements/mark-include"
                                                          << QJsonObject{{"include", true}, {"ids", QJsonArray{"53"}},
                                                                         {"type", "MoneyCode"}}
                                                          << 4 << "express-codes";
    // Movement 13 was not included to begin with, so it is not among the ids: a mark is sent for
    // the rows that really change.
    QTest::newRow("all movements out") << "uncheckAll:orders" << "settlements/mark-include"
                                       << QJsonObject{{"driverId", 9001}, {"include", false}, {"ids", QJsonArray{"11", "12"}},
                                                      {"type", "Movement"}}
                                       << 4 << "movements";
}

void TestSettlementPreparation::marks()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, progressBefore);
    QFETCH(QString, reloaded);
    scriptStandardReplies();
    Fixture f = fixture(kFake);
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    const QStringList parts = action.split(u':');
    // A name other than "orders" or "codes" gives the fuel cards, so an action for a further table
    // needs a line of its own here.
    const auto tableOf = [&](const QString &name) -> SettlementItemsListModel * {
        if (name == QLatin1String("orders"))
            return f.model->ordersModel();
        if (name == QLatin1String("codes"))
            return f.model->expressCodesModel();
        return f.model->fuelCardsModel();
    };
    const auto rowOfId = [](TableModel *table, const QString &id) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->rowId(row) == id)
                return row;
        }
        return -1;
    };
    if (parts.first() == QLatin1String("markOrdersPaid"))
        f.model->markOrdersPaid(parts.at(1));
    else if (parts.first() == QLatin1String("markTollsPaid"))
        f.model->markTollsPaid(parts.at(1), false);
    else if (parts.first() == QLatin1String("markChargesPaid"))
        f.model->markChargesPaid();
    else if (parts.first() == QLatin1String("uncheck"))
        tableOf(parts.at(1))->setChecked(parts.at(2).toInt(), false);
    else if (parts.first() == QLatin1String("check"))
        tableOf(parts.at(1))->setChecked(rowOfId(tableOf(parts.at(1)), parts.at(2)), true);
    else if (parts.first() == QLatin1String("checkAll"))
        tableOf(parts.at(1))->checkAll();
    else if (parts.first() == QLatin1String("uncheckAll"))
        tableOf(parts.at(1))->uncheckAll();
    // The call takes the progress back from 5 to 4 at once, before any answer has come, because
    // one table is due to be loaded again. selected follows when that table is in, as after a full
    // pass.
    QCOMPARE(f.model->progressValue(), progressBefore);
    QVERIFY(selected.wait(10000));
    QCOMPARE(f.model->progressValue(), 5);
    const QJsonArray sent = m_server->journal(path, "POST");
    // One request for the whole action, also where it touches several rows: checking or unchecking
    // a full table must not send a mark for each row.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()), body);
    // The list's total is asked for again, and only the touched table reloaded.
    QVERIFY(!m_server->journal("settlements/totals", "POST").isEmpty());
    const QJsonArray reloads = m_server->journal("/driver-prepare-", "POST");
    QCOMPARE(reloads.size(), 1);
    QVERIFY(reloads.first().toObject().value("path").toString().endsWith(reloaded));
}

void TestSettlementPreparation::expressCodeRefusal()
{
    scriptStandardReplies();
    Fixture f = fixture(kFake);
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy errors(f.model, &TableModel::error);
    SettlementItemsListModel *codes = f.model->expressCodesModel();
    int unused = -1;
    for (int row = 0; row < codes->rowCount(); ++row) {
        if (codes->rowId(row) == QLatin1String("51"))
            unused = row;
    }
    // The code's row is looked up by its id, since the table is sorted by date. Code 51 is the one
    // with an amount used of 0.
    QVERIFY(unused >= 0);
    // The reset is what makes a view draw the check box again. The model refuses the check, so
    // without a refresh the box could go on showing what the user clicked.
    QSignalSpy reset(codes, &QAbstractItemModel::modelReset);
    codes->setChecked(unused, true);
    // Said once, that row unchecked again (no other), the view refreshed, nothing sent.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Express Code was not used, set Amount Used if you want to include it to the Settlement"));
    QVERIFY(!codes->isChecked(unused));
    // Code 52 was included by the reply and has to stay checked, so the refusal touches the one
    // row and not the others.
    QCOMPARE(codes->checkedIdList(), QStringList{"52"});
    QVERIFY(reset.size() >= 1);
    QCOMPARE(f.model->progressValue(), 5);
    // Lets events already waiting run before the journal is read, so that a request started late
    // would be noticed.
    QTest::qWait(0);
    QVERIFY(m_server->journal("settlements/mark-").isEmpty());
    // A range of the unused code alone: no message, nothing sent, the view refreshed.
    const qsizetype resets = reset.size();
    // Checking a range goes by row numbers. Here the unused code is left out silently, unlike the
    // single check above, and the error count therefore stays at one.
    codes->setCheckedRange({unused}, true);
    QCOMPARE(errors.size(), 1);
    QVERIFY(reset.size() > resets);
    QVERIFY(!codes->isChecked(unused));
    QVERIFY(m_server->journal("settlements/mark-").isEmpty());
}

void TestSettlementPreparation::movementEdits()
{
    scriptStandardReplies();
    // Any method on any order route gets an empty answer, so the journal alone tells which request
    // each edit made.
    m_server->script("*", "orders/*", {QJsonObject{{"body", QJsonObject{}}}}, true);
    Fixture f = fixture(kFake);
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    QSignalSpy selected(f.model, &SettlementsInterface::selected);
    QSignalSpy errors(f.model, &TableModel::error);
    // A distance is always sent, under the movement's own order.
    f.model->setDistance("11", 100.5);
    QCOMPARE(f.model->progressValue(), 4);
    QVERIFY(selected.wait(10000));
    QCOMPARE(m_server->journal("orders/101/movements/11", "PUT").size(), 1);
    QCOMPARE(StandInServer::bodyOf(m_server->journal("orders/101/movements/11", "PUT").first()),
             (QJsonObject{{"distance", 100.5}}));
    // After a distance the movements are loaded again, but the list's totals are not asked for,
    // unlike after a mark.
    QVERIFY(m_server->journal("settlements/totals").isEmpty());
    // The gross pay only when it changes; its reload leaves the progress one above.
    f.model->setPayUnit("11", 400.0);
    f.model->setPayUnit("11", 450.0);
    QVERIFY(TestWaits::waitFor([&] { return f.model->progressValue() == 6; }, 10000));
    const QJsonArray pay = m_server->journal("update-pay-unit", "POST");
    QCOMPARE(pay.size(), 1);
    QVERIFY(pay.first().toObject().value("path").toString().endsWith("orders/101/movements/11/update-pay-unit"));
    QCOMPARE(StandInServer::bodyOf(pay.first()), (QJsonObject{{"payUnit", 450.0}}));
    // Still the one signal from the distance edit: the reload after a gross pay edit does not emit
    // selected, so a caller cannot wait for it that way.
    QCOMPARE(selected.size(), 1);
    // An id no movement has: nothing sent, the reason told, the progress untouched.
    m_server->clearJournal();
    // One id is a number that no movement has, the other is no number at all. Both are refused
    // before the call returns, so the two errors are there without waiting.
    f.model->setDistance("999", 5);
    f.model->setPayUnit("abc", 5);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(f.model->progressValue(), 6);
    QTest::qWait(0);
    QVERIFY(m_server->journal("orders/").isEmpty());
}

void TestSettlementPreparation::flatRateAndHidden()
{
    scriptStandardReplies();
    m_server->script("POST", "settlements/totals", {QJsonObject{{"body", QJsonObject{{"total", 1}}}}}, true);
    // Pay method 3 with a pay value of 500. The flat rate starts from that value and the units
    // start at 1.
    Fixture f = fixture(kFake, 3, 0, 0, 500);
    QCOMPARE(f.model->inputFlatRate(), 500.0);
    QCOMPARE(f.model->inputUnits(), 1.0);
    QCOMPARE(f.model->payMethod(), 3u);
    QVERIFY(selectAndWait(*f.model));
    m_server->clearJournal();
    // Written by its property name, the way a page would bind to it. updateFlatRate() then sends
    // rate and units on, 500 at 2 units making 1000.
    f.model->setProperty("inputUnits", 2.0);
    f.model->updateFlatRate();
    // As with the gross pay edit, the progress is not taken back before the reload, so it goes
    // from 5 to 6. The tolls' reload further down brings it to 7.
    QVERIFY(TestWaits::waitFor([&] { return f.model->progressValue() == 6; }, 10000));
    // The list keeps 1,000 at 2 units as the driver's paycheck; only the movements reload, with both.
    const QJsonArray totalsSent = m_server->journal("settlements/totals", "POST");
    QVERIFY(!totalsSent.isEmpty());
    // The last totals request is read because earlier ones could still have been sent with the old
    // units.
    const QJsonArray paychecks = StandInServer::bodyOf(totalsSent.last()).value("manualPaychecks").toArray();
    QCOMPARE(paychecks.size(), 1);
    QCOMPARE(paychecks.first().toObject().value("id").toDouble(), 9001.0);
    QCOMPARE(paychecks.first().toObject().value("value").toDouble(), 1000.0);
    QCOMPARE(paychecks.first().toObject().value("flatUnits").toDouble(), 2.0);
    const QJsonArray reloads = m_server->journal("/driver-prepare-", "POST");
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(StandInServer::bodyOf(reloads.first()).value("flatPaymentUnits").toDouble(), 2.0);
    QCOMPARE(StandInServer::bodyOf(reloads.first()).value("flatPaymentRate").toDouble(), 500.0);
    // Written twice, "show marked as paid" reloads once, with the flag.
    m_server->clearJournal();
    QSignalSpy hidden(f.model, &SettlementsDriverModel::showHiddenTollsChanged);
    // The second call changes nothing, so it gives no second signal and no second request.
    f.model->setShowHiddenTolls(true);
    f.model->setShowHiddenTolls(true);
    QCOMPARE(hidden.size(), 1);
    QVERIFY(TestWaits::waitFor([&] { return f.model->progressValue() == 7; }, 10000));
    const QJsonArray tolls = m_server->journal("driver-prepare-tolls", "POST");
    QCOMPARE(tolls.size(), 1);
    QCOMPARE(StandInServer::bodyOf(tolls.first()).value("showHidden").toBool(), true);
    // A driver on another pay method starts unset.
    Fixture other = fixture("9003", 1);
    QCOMPARE(other.model->inputFlatRate(), -1.0);
    QCOMPARE(other.model->inputUnits(), -1.0);
    // A driver the list does not know is paid by percent, to no owner.
    SettlementsDriverModel stray(42, nullptr);
    QCOMPARE(stray.payMethod(), 2u);
    QCOMPARE(stray.payToOwnerId(), 0u);
}

// An empty job id and "0" both mean no job, and "jobId" is then left out of the query.
// "sendImmediately" is always there, as 1 or 0.
void TestSettlementPreparation::saveBodies_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<QString>("jobId");
    QTest::addColumn<bool>("immediately");
    QTest::addColumn<QString>("query");
    QTest::newRow("driver alone, at once") << 0u << "" << true << "sendImmediately=1";
    QTest::newRow("with owner, no job") << 77u << "0" << false << "sendImmediately=0";
    QTest::newRow("in a job") << 0u << "31" << false << "jobId=31&sendImmediately=0";
}

void TestSettlementPreparation::saveBodies()
{
    QFETCH(uint, owner);
    QFETCH(QString, jobId);
    QFETCH(bool, immediately);
    QFETCH(QString, query);
    scriptStandardReplies();
    m_server->script("POST", "settlements", {QJsonObject{{"body", QJsonObject{{"id", 1}}}}}, true);
    // The 5 is the pay-to id, which the driver's body must carry as "vendorId". The owner's id is
    // the "vendorId" of the paired settlement instead.
    Fixture f = fixture(kFake, 1, 5, owner);
    f.list->setCutoffDate(QDate(2026, 12, 18));
    f.list->setSettlementDate(QDate(2026, 12, 19));
    QVERIFY(selectAndWait(*f.model));
    QSignalSpy finished(f.model, &SettlementsInterface::finished);
    f.model->save(jobId, immediately);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    // The filter also lets through paths such as settlements/totals, so the loop picks the entry
    // whose path ends in "/settlements", which is the save itself.
    const QJsonArray sent = m_server->journal("settlements", "POST");
    QJsonObject entry;
    for (const QJsonValue &value : sent) {
        if (value.toObject().value("path").toString().endsWith("/settlements"))
            entry = value.toObject();
    }
    QVERIFY(!entry.isEmpty());
    QList<QPair<QString, QString>> items = StandInServer::queryOf(entry);
    // The pairs are joined in the order in which they were sent, so the comparison fixes their
    // order as well as their values.
    QStringList pairs;
    for (const auto &[key, value] : items)
        pairs.append(key + u'=' + value);
    QCOMPARE(pairs.join(u'&'), query);
    const QJsonObject body = StandInServer::bodyOf(entry);
    QCOMPARE(body.value("type").toString(), QStringLiteral("Driver"));
    QCOMPARE(body.value("driverId").toInteger(), 9001);
    QCOMPARE(body.value("vendorId").toInteger(), 5);
    QCOMPARE(body.value("date").toString(), QStringLiteral("2026-12-19"));
    QCOMPARE(body.value("cutoffDate").toString(), QStringLiteral("2026-12-18"));
    // Amounts are rounded to cents when saved, with the half going up: the table's 612.875 becomes
    // 612.88 and the tolls' 12.125 becomes 12.13. The model's own figures keep the third decimal.
    QCOMPARE(body.value("total").toDouble(), 612.88);
    QCOMPARE(body.value("tolls").toDouble(), 12.13);
    QCOMPARE(body.value("distanceTotal").toDouble(), 120.5);
    QCOMPARE(body.value("flatPaymentRate").toDouble(), -1.0);
    // The included movements are split by role: 11 goes to the driver's list and 12, where he is
    // the co-driver, to the other. Movement 13 is not included and appears in neither.
    QCOMPARE(body.value("movementsForDriver").toArray(), (QJsonArray{QJsonObject{{"id", 11}}}));
    QCOMPARE(body.value("movementsForCoDriver").toArray(), (QJsonArray{QJsonObject{{"id", 12}}}));
    QCOMPARE(body.value("moneyCodeEntities").toArray(), (QJsonArray{QJsonObject{{"id", 52}}}));
    QCOMPARE(body.value("tollEntities").toArray(), (QJsonArray{QJsonObject{{"id", 61}}}));
    QCOMPARE(body.value("driverCharges").toArray(), (QJsonArray{QJsonObject{{"id", 21}}}));
    // The fuel card and the second charge belong to the owner: the driver's body has neither.
    QVERIFY(!body.contains("fuelCardEntities"));
    QCOMPARE(body.contains("pairedSettlement"), owner != 0);
    if (owner) {
        const QJsonObject paired = body.value("pairedSettlement").toObject();
        QCOMPARE(paired.value("type").toString(), QStringLiteral("Owner"));
        QCOMPARE(paired.value("vendorId").toInteger(), 77);
        QCOMPARE(paired.value("driverId").toInteger(), 9001);
        QCOMPARE(paired.value("driverCharges").toArray(), (QJsonArray{QJsonObject{{"id", 22}}}));
        QCOMPARE(paired.value("fuelCardEntities").toArray(), (QJsonArray{QJsonObject{{"id", 41}}}));
        // The owner's settlement repeats the driver's movements, since his share comes from the
        // same work. His total is 50 - 40 - 5 = 5.
        QCOMPARE(paired.value("movementsForDriver"), body.value("movementsForDriver"));
        QCOMPARE(paired.value("total").toDouble(), 5.0);
    }
}

// The rows with "pass" script no reply body, and the first of them expects a real PDF. An empty
// file from the server and a folder that does not exist give the same message, while a refusal
// shows the server's own words.
void TestSettlementPreparation::preview_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("error");
    QTest::newRow("written") << QJsonObject{{"pass", true}} << false << "";
    QTest::newRow("empty reply") << QJsonObject{{"bodyBase64", ""}, {"contentType", "application/pdf"}} << false
                                 << "Could not write the file to selected directory!";
    QTest::newRow("refused") << QJsonObject{{"status", 409}, {"body", QJsonObject{{"message", "No preview today"}}}} << false
                             << "No preview today";
    QTest::newRow("missing folder") << QJsonObject{{"pass", true}} << true << "Could not write the file to selected directory!";
}

void TestSettlementPreparation::preview()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, missingFolder);
    QFETCH(QString, error);
    m_server->script("POST", "settlements/preview", {answer});
    // A demo driver is used because the preview is made by the server from the driver's data,
    // which the scripted driver 9001 is not set up for here.
    Fixture f = demoDriver("Owen Ownby");
    QVERIFY(f.model);
    QTemporaryDir dir;
    // The folder "gone" is never created, so writing there has to fail. The older file is put in
    // the existing folder in each case.
    const QString path = missingFolder ? dir.filePath("gone/preview.pdf") : dir.filePath("preview.pdf");
    {
        // The inner block closes the file, which writes its content to disk before the export
        // starts.
        QFile older(dir.filePath("preview.pdf"));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older file");
    }
    QSignalSpy errors(f.model, &TableModel::error);
    // Gives an empty array when the file cannot be opened, so polling it while the file is being
    // replaced does no harm.
    const auto content = [&dir] {
        QFile file(dir.filePath("preview.pdf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Not a local file: nothing is asked.
    f.model->exportToFile(QUrl("https://example.com/x.pdf"), true);
    f.model->exportToFile(QUrl::fromLocalFile(path), true);
    // Ends on either outcome. The older content does not begin with "%PDF", so it cannot be taken
    // for a finished preview.
    QVERIFY(TestWaits::waitFor([&] { return !errors.isEmpty() || content().startsWith("%PDF"); }, 10000));
    const QJsonArray sent = m_server->journal("settlements/preview", "POST");
    // Two exports were called and one request was sent, which shows that the web address was
    // dropped. It gave no error either, since the written case expects none.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()).value("isOwner").toBool(), true);
    QCOMPARE(StandInServer::queryOf(sent.first()), (QList<QPair<QString, QString>>{{"type", "0"}}));
    if (error.isEmpty()) {
        QCOMPARE(errors.size(), 0);
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        // A file already there stays whole.
        QCOMPARE(content(), QByteArray("older file"));
    }
}

void TestSettlementPreparation::runOfThree()
{
    // Owen Ownby (with his owner), Miles Carter and Moe Flatt approved and processed at once.
    SettlementsDriversListModel list;
    list.setInvoicingCompanyId(QString::number(m_company));
    list.addAll();
    QVERIFY(TestWaits::waitFor([&] { return list.rowCount() >= 8; }, 10000));
    const QStringList names{"Owen Ownby", "Miles Carter", "Moe Flatt"};
    QSignalSpy approved(&list, &SettlementsItemsListModel::approved);
    // Checking a driver starts an approval that is answered later, so the test waits for three
    // approved signals as well as for three checked items.
    for (const QString &name : names)
        list.check(idAt(list, rowOf(list, name)));
    QVERIFY(TestWaits::waitFor([&] { return approved.size() == 3 && list.checkedItems() == 3; }, 10000));
    // The tables as the page shows them before processing, by driver.
    QHash<QString, double> shown;
    for (const QString &name : names) {
        const int row = rowOf(list, name);
        list.createItemModel(row);
        auto *model = qobject_cast<SettlementsDriverModel *>(list.itemModel(idAt(list, row)));
        QVERIFY(model);
        QVERIFY(selectAndWait(*model));
        QCOMPARE(model->chargesModel()->rowCount() + model->ordersModel()->rowCount() > 0, true);
        for (int payee = 0; payee < model->rowCount(); ++payee)
            shown.insert(name + cell(*model, payee, 1).toString(), cell(*model, payee, 13).toDouble());
    }
    QCOMPARE(shown.value("Owen OwnbyOwner"), 160.0);
    // Cleared here so that the count at the end covers the processing and not the loading of the
    // tables above.
    m_server->clearJournal();
    // Sending at once is what fills "emailSentDate", which is checked for each saved settlement
    // below.
    list.scheduledSendModel()->setSend(true);
    list.scheduledSendModel()->setSendTime(ScheduleSendModel::Immediately);
    QSignalSpy finished(&list, &SettlementsItemsListModel::finished);
    list.process();
    QVERIFY(finished.wait(30000));
    QCOMPARE(list.errorText(), QString());
    QCOMPARE(list.checkedItems(), 0);
    // Four settlements, each the cents its table showed.
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QString::fromLatin1(StandInServer::kFreightTenant)));
    // Sorted by id from the highest, the first four are the ones just saved: one for each of the
    // three drivers and one for the owner.
    const QJsonArray saved = m_server->call("GET", "settlements/list?fields=id,driverId,type,total,emailSentDate&sort=id||DESC&limit=4",
                                            {}, admin).object().value("items").toArray();
    QCOMPARE(saved.size(), 4);
    QHash<QString, double> stored;
    for (const QJsonValue &value : saved) {
        const QJsonObject settlement = value.toObject();
        QString name;
        // The saved settlement has the driver's id but no name, so the name is found through the
        // list to build the same key as in "shown".
        for (const QString &candidate : names) {
            if (idAt(list, rowOf(list, candidate)).toLongLong() == settlement.value("driverId").toInteger())
                name = candidate;
        }
        stored.insert(name + settlement.value("type").toString(), settlement.value("total").toDouble());
        QVERIFY(!settlement.value("emailSentDate").toString().isEmpty());
    }
    // Keys have to be distinct. Two settlements of the same driver and type would fall on one key
    // and leave fewer than four.
    QCOMPARE(stored.keys().size(), 4);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(qRound64(it.value() * 100), qRound64(shown.value(it.key()) * 100));
    // Three requests can make four settlements, since the owner's goes as "pairedSettlement"
    // inside the driver's body. The filter may match other settlement routes too, so the count has
    // a lower limit and no exact value.
    QCOMPARE(m_server->journal("settlements", "POST").size() >= 3, true);
}

// The test class is declared in this source, so the moc output included below has to stay after
// the class. Without it the slots and the meta object would be missing at link time.
QTEST_MAIN(TestSettlementPreparation)
#include "tst_settlementpreparation.moc"
