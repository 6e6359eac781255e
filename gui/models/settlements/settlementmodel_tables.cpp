// SettlementModel: the item tables of a settlement's payee kind and its files.
#include "gui/models/settlements/settlementmodel.h"

#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/settlements/orderstablemodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <span>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
// Shown and required; shown; never shown nor offered, a value of the row only.
constexpr int kRequired = 0x00d;
// The three values build on each other: 0x009 | 0x004 gives kRequired, 0x00d, so a required column
// is also a shown one. kCarried, 0x122, has no bit in common with either.
constexpr int kShown = 0x009;
constexpr int kCarried = 0x122;
using Column = SqlTableColumn;
// Must stay equal to the literal context in the QT_TRANSLATE_NOOP entries below. The macro only
// marks a title for extraction under that literal and translates nothing itself, so the tables
// hand this context to ColumnSpec::build together with the untranslated titles.
constexpr const char *kContext = "SettlementModel";

// Three of the titled columns carry a field name, and each is used by name elsewhere: "id" is what
// movementId() reads, "orderId" is the row id name and "endDate" the default sort. Renaming one
// here means changing setupTables() or movementId() too. The last entry has no title and a width
// of 0, as it only brings a value along with the row.
const ColumnSpec kDriverMovementColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Movement ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Order ID"), "orderId", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Load Number"), "", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Status"), "", 60, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Invoicing Company"), "", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Truck"), "", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Type"), "", 95, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Origin"), "", 180, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Destination"), "", 180, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Start Date"), "", 90, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "End Date"), "endDate", 90, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Rate"), "", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Distance"), "", 110, kShown, kRight, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Gross Pay"), "", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Pay Method"), "", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Paycheck"), "", 110, kShown, kRight, Column::Money},
    // Whether the movement was driven as second driver.
    {-1, "", "CoDriverMovement", 0, kCarried, kLeft, Column::None},
};

// "date" is also the default sort named in setupTables(), so the two must change together. Unlike
// the carrier and user charges, a driver's show mileage, engine hours, the recurring charge, the
// order and whom they are paid to.
const ColumnSpec kDriverChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Date"), "date", 110, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Type"), "type", 100, kShown, kLeft, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Expense Account"), "expenseAccount", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Mileage"), "mileage", 110, kShown, kRight, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Engine Hours"), "engineHours", 110, kShown, kRight, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Rate"), "rate", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Recurring Charge ID"), "recurringChargeId", 170, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Order ID"), "orderId", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Description"), "description", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Pay to"), "payTo", 100, kShown, kLeft, Column::None},
};

// The default sort of this table is "transactionDate", which holds a time as well as a day, so
// transactions of one day still sort among themselves.
const ColumnSpec kFuelCardColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Transaction Date"), "transactionDate", 110, kShown, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Card #"), "cardNumber", 80, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Invoice"), "invoice", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Unit"), "unit", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "City"), "city", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "State"), "state", 50, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Item"), "item", 50, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Discount"), "discount", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Fees"), "fees", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Amount"), "amount", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Total"), "total", 110, kShown, kRight, Column::Money},
};

// The title and the field differ for "Amount", which reads originalAmount; amountUsed and total
// stand beside it as figures of their own. "id" is the field expressCodeId() returns, and
// "issuedDate" is the default sort.
const ColumnSpec kExpressCodeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Issued Date"), "issuedDate", 110, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Ref #"), "refNumber", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Expense Account"), "expenseAccount", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Fee"), "fee", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Amount"), "originalAmount", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Amount Used"), "amountUsed", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Total"), "total", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Comments"), "comments", 200, kShown, kLeft, Column::None},
};

// Two dates are shown, and the table sorts by "postDate", not by "transactionDate" as the fuel
// cards do.
const ColumnSpec kTollColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Transaction Date"), "transactionDate", 110, kShown, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Post Date"), "postDate", 110, kShown, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Plaza"), "plaza", 110, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Location"), "location", 100, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Amount"), "amount", 110, kShown, kRight, Column::Money},
};

// Here each column names its field, unlike the driver's movements. Some names don't follow the
// title: "Rate" reads orderRate and "Gross Pay" reads payUnit. Distance and Gross Pay are required
// here but merely shown in the driver's table, so the two lists can't be swapped for each other.
const ColumnSpec kCarrierMovementColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Movement ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Order ID"), "orderId", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Load Number"), "loadNumber", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Status"), "status", 60, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Invoicing Company"), "invoicingCompany", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Type"), "type", 95, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Origin"), "origin", 180, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Destination"), "destination", 180, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Start Date"), "startDate", 90, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "End Date"), "endDate", 90, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Distance"), "distance", 110, kRequired, kRight, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Rate"), "orderRate", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Gross Pay"), "payUnit", 110, kRequired, kRight, Column::Money},
};

// A carrier's and a staff user's charges.
const ColumnSpec kPayeeChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 100, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Date"), "date", 110, kShown, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Type"), "type", 100, kShown, kLeft, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Expense Account"), "expenseAccount", 150, kShown, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Rate"), "rate", 110, kShown, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Description"), "description", 250, kShown, kLeft, Column::None},
};

// Used by setupFilesTable() alone. The name is required next to the id, so both columns of a file
// that identify it are there whatever else is chosen.
const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "ID"), "id", 50, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Date"), "date", 130, kShown, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Name"), "name", 250, kRequired, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("SettlementModel", "Comments"), "comments", 250, kShown, kLeft, Column::None},
};

// One server-paged item table: the property it fills, its column-options key, its
// table name, its path segment under "settlements/<id>/" with the one condition of
// its filter, its default sort (newest first), its counter tab and its columns.
struct ListTable
{
    // A pointer to a data member, not to a table: it says which property of the SettlementModel to
    // fill, so one loop can create each table and store it in the right place.
    TableModel *SettlementModel::*member;
    // Names the role of the table and not the payee kind: the charges of a driver, a carrier and a
    // user all go under "settlement_charges", although their columns differ.
    const char *optionsKey;
    const char *tableName;
    // Not always the table name with dashes: the express codes have the table name "express_codes"
    // but the segment "money-codes".
    const char *segment;
    // The field that ties a row to its settlement. It is "settlementId" except for a carrier's
    // movements, which use "carrierSettlementId".
    const char *filterColumn;
    // Has to be the field name of one of the columns below; each entry in setupTables() names a
    // date field of its own list.
    const char *sort;
    const char *counterTab;
    // A view that owns nothing. It stays valid because the column arrays it points to have static
    // storage; a span over a local array would dangle.
    std::span<const ColumnSpec> columns;
};

const QString kSettlements = QStringLiteral("settlements");

} // namespace

// m_filesModel has to exist before this call, as it is used without a check. The files don't
// depend on the payee kind, which is why they are set up apart from setupTables().
void SettlementModel::setupFilesTable()
{
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, kContext));
}

// Creates the tables of exactly one payee kind, so the ids of the payee must be set before the
// call; they are read once, here. The driver is tested first, so a settlement with both a driver
// and a carrier gets the driver's tables. If none of the three ids is valid, the list stays empty
// and no table is created. Properties of the other kinds are not assigned, hence the null checks
// in movementId() and expressCodeId().
void SettlementModel::setupTables()
{
    // The payee kind: a driver (or the owner paid for one), else a carrier, else a staff user.
    const QString id = itemId();
    QList<ListTable> tables;
    if (m_driverId.isValid()) {
        // A driver's movements need more than a list entry can hold: the paired settlement, the
        // driver and the owner settings go to the constructor. This table is therefore set up by
        // hand, with the same descending sort, limit of 25 and row id name that the loop below
        // gives a carrier's movements.
        auto *orders = new OrdersTableModel(id, m_pairedSettlementId.text(), m_driverId.text(), m_ownerSettlement,
                                            m_payValueOwner, this);
        orders->setColumns(ColumnSpec::build(kDriverMovementColumns, kContext), QStringLiteral("settlement_orders"), true);
        orders->setDefaultSort(QStringLiteral("endDate"), Qt::DescendingOrder);
        orders->setLimitCount(25);
        orders->setRowIdName(QStringLiteral("orderId"));
        // Assigned here because the driver's list below has no entry for m_ordersModel.
        m_ordersModel = orders;
        tables = {
            {&SettlementModel::m_chargesModel, "settlement_charges", "driver_charges", "driver-charges", "settlementId",
             "date", "driverCharges", kDriverChargeColumns},
            {&SettlementModel::m_fuelCardTransactionsModel, "settlement_fuel_cards", "fuel_card_transactions",
             "fuel-card-transactions", "settlementId", "transactionDate", "fuelCardTransactions", kFuelCardColumns},
            {&SettlementModel::m_expressCodesModel, "settlement_money_codes", "express_codes", "money-codes",
             "settlementId", "issuedDate", "expressCodes", kExpressCodeColumns},
            {&SettlementModel::m_tollsModel, "settlement_tolls", "tolls", "tolls", "settlementId", "postDate",
             "tollTransactions", kTollColumns},
        };
    } else if (m_carrierId.isValid()) {
        // The movements of a carrier need no special model and go through the common loop. There
        // is no entry for express codes, so expressCodeId() finds no table from here.
        tables = {
            {&SettlementModel::m_ordersModel, "settlement_orders", "movements", "movements", "carrierSettlementId",
             "endDate", "carrierMovements", kCarrierMovementColumns},
            {&SettlementModel::m_chargesModel, "settlement_charges", "carrier_charges", "carrier-charges",
             "settlementId", "date", "carrierCharges", kPayeeChargeColumns},
        };
    } else if (m_userId.isValid()) {
        // A staff user has charges and nothing else, so m_ordersModel is not assigned and
        // movementId() falls back to "0".
        tables = {
            {&SettlementModel::m_chargesModel, "settlement_charges", "user_charges", "user-charges", "settlementId",
             "date", "userCharges", kPayeeChargeColumns},
        };
    }
    // std::as_const makes the loop use the const iterators of the QList, which never detach it.
    for (const ListTable &spec : std::as_const(tables)) {
        const QString key = QLatin1String(spec.optionsKey);
        auto *table = new HttpTableListModel(key, this);
        table->setColumns(ColumnSpec::build(spec.columns, kContext), key, true);
        table->setDefaultSort(QLatin1String(spec.sort), Qt::DescendingOrder);
        table->setTableName(QLatin1String(spec.tableName));
        // The order of the fields differs from that of ListTable: the counter tab comes before the
        // filter column. For settlement 42 the tolls are thus read from "settlements/42/tolls",
        // filtered by settlementId. bind() takes a range of lists, so the single one is passed as
        // a range of length 1.
        const ChildLists::List list{table, spec.segment, spec.counterTab, spec.filterColumn};
        ChildLists::bind(kSettlements, id, {&list, 1}, ChildLists::Unnamed::Keep);
        table->setLimitCount(25);
        // A carrier's movement opens its order.
        if (spec.member == &SettlementModel::m_ordersModel)
            table->setRowIdName(QStringLiteral("orderId"));
        // Stores the table in the property chosen by the entry. Until this line the property is
        // unset, so code that reads m_chargesModel or its like must run after the loop.
        this->*spec.member = table;
    }
}

// Reads the field "id" and not the row id, because the row id of this table is the order. Answers
// the text "0" when there is no movements table or no such row: with 3 rows, both -1 and 3 give
// "0".
QString SettlementModel::movementId(int row) const
{
    // The null test must come first, since the last condition calls the table.
    if (!m_ordersModel || row < 0 || row >= m_ordersModel->rowCount())
        return QStringLiteral("0");
    return m_ordersModel->value(row, QStringLiteral("id")).toString();
}

// Works like movementId(), with "0" for a missing table or row. Only a driver's settlement is
// given this table in setupTables(), so "0" is the regular answer for a carrier or a user.
QString SettlementModel::expressCodeId(int row) const
{
    if (!m_expressCodesModel || row < 0 || row >= m_expressCodesModel->rowCount())
        return QStringLiteral("0");
    return m_expressCodesModel->value(row, QStringLiteral("id")).toString();
}
