/*
 * Prepares the next settlement of one driver, and of the owner paid alongside when there is one,
 * from five kinds of items kept by the server. select() starts a load for each kind; a reply fills
 * that kind's table, its list of entries and its share of two sets of figures, from which the
 * totals are rebuilt. Includes, paid marks and edits are posted first and the kind is then loaded
 * again, so the screen follows the server. Serial numbers let only the newest load of a kind
 * count. save() sends the figures as last loaded and refuses while the last load of a kind stands
 * as failed.
 */
#include "gui/models/settlements/settlementsdrivermodel.h"

#include "core/db/foreignkey.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpkeyedrowsrequest.h"
#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementorderslistmodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QDateTime>
#include <QMetaEnum>

#include <iterator>

namespace {

using Column = SqlTableColumn;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
// Sortable and shown; with Required the user cannot hide it; alone it starts hidden.
constexpr int kShown = Column::Sortable | Column::ShownByDefault;
constexpr int kRequired = kShown | Column::Required;
constexpr int kStartsHidden = Column::Sortable;
constexpr char kContext[] = "SettlementsDriverModel";

// Each item table's columns, and the reply keys that fill them in the same order.
constexpr ColumnSpec kOrderColumns[] = {
    {-1, "Movement ID", "ID", 120, kShown, kLeft, Column::None},
    {-1, "Order ID", "OrderID", 100, kRequired, kLeft, Column::None},
    {-1, "Load Number", "", 150, kShown, kLeft, Column::None},
    {-1, "Loaded", "", 60, kShown, kLeft, Column::None},
    {-1, "Invoicing Company", "", 150, kShown, kLeft, Column::None},
    {-1, "Truck", "", 100, kShown, kLeft, Column::None},
    {-1, "Type", "", 95, kShown, kLeft, Column::None},
    {-1, "Origin", "", 180, kShown, kLeft, Column::None},
    {-1, "Destination", "", 180, kShown, kLeft, Column::None},
    {-1, "Start Date", "", 90, kShown, kCentre, Column::Date},
    {-1, "End Date", "endDate", 90, kShown, kCentre, Column::Date},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Distance", "Distance", 110, kRequired, kRight, Column::Double, 3},
    {-1, "Gross Pay", "PayUnit", 110, kRequired, kRight, Column::Money},
    {-1, "Pay Method", "PayMethod", 150, kRequired, kLeft, Column::None},
    {-1, "Paycheck", "", 110, kShown, kRight, Column::Money},
    {-1, "Order Files", "", 150, kShown, kLeft, Column::None},
    {-1, "Dispatch Notes", "", 150, kStartsHidden, kLeft, Column::None},
};
// The order is used by number as well as by column: readMovements() takes the type from cell 6,
// the distance from 12, the paycheck from 15 and the order files from 16. A key inserted before
// one of these shifts them all, so those numbers must change with it.
const char *const kOrderKeys[] = {"movementId", "orderId", "loadNumber", "loaded", "invoicingCompanyName",
                                  "truckUnitNumber", "type", "origin", "destination", "startDate", "endDate", "rate",
                                  "distance", "grossPay", "driverPayMethod", "paycheck", "orderFiles", "dispatchNotes"};

constexpr ColumnSpec kChargeColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Date", "date", 110, kShown, kCentre, Column::Date},
    {-1, "Type", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Mileage", "", 110, kShown, kRight, Column::Double, 3},
    {-1, "Engine Hours", "", 110, kShown, kRight, Column::None},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Recurring Charge ID", "", 170, kShown, kLeft, Column::None},
    {-1, "Order ID", "", 100, kShown, kLeft, Column::None},
    {-1, "Description", "", 150, kShown, kLeft, Column::None},
    {-1, "Pay to", "", 100, kShown, kLeft, Column::None},
};
// The "Pay to" cell shows "ownerCharge", while the entry's owner flag is read from the separate
// extra key "isOwnerCharge".
const char *const kChargeKeys[] = {"id", "date", "type", "accountName", "mileage", "engineHours", "rate",
                                   "recurringChargeId", "orderId", "description", "ownerCharge"};

constexpr ColumnSpec kRecurringColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Start", "", 110, kShown, kCentre, Column::Date},
    {-1, "End", "endDate", 110, kShown, kCentre, Column::Date},
    {-1, "Type", "", 100, kShown, kLeft, Column::None},
    {-1, "Subtype", "", 150, kShown, kCentre, Column::DriverRecurringChargeSubtype},
    {-1, "Truck", "", 100, kShown, kLeft, Column::None},
    {-1, "Trailer", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Distribute", "", 110, kShown, kRight, Column::Money},
    {-1, "Recurring", "", 100, kShown, kLeft, Column::DriverRecurringChargeRecurring},
    {-1, "Charge Day", "", 120, kShown, kLeft, Column::DriverRecurringChargeDay},
    {-1, "Description", "", 180, kShown, kLeft, Column::None},
};
// The sort column "endDate" shows "dateTo".
const char *const kRecurringKeys[] = {"id",   "dateFrom",          "dateTo",      "type",
                                      "subtype", "truckUnitNumber", "trailerUnitNumber", "accountName",
                                      "rate", "recurring",         "deductionDay", "description"};

constexpr ColumnSpec kFuelCardColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Transaction Date", "transactionDate", 110, kShown, kCentre, Column::DateTime},
    {-1, "Card #", "", 80, kShown, kLeft, Column::None},
    {-1, "Invoice", "", 100, kShown, kLeft, Column::None},
    {-1, "Unit", "", 100, kShown, kLeft, Column::None},
    {-1, "City", "", 150, kShown, kLeft, Column::None},
    {-1, "State", "", 50, kShown, kLeft, Column::None},
    {-1, "Item", "", 50, kShown, kLeft, Column::None},
    {-1, "Your Unit Price", "", 110, kShown, kRight, Column::Money, 3},
    {-1, "Retail Unit Price", "", 110, kShown, kRight, Column::Money, 3},
    {-1, "Discount", "", 110, kShown, kRight, Column::Money},
    {-1, "Fees", "", 110, kShown, kRight, Column::Money},
    {-1, "Amount", "", 110, kShown, kRight, Column::Money},
    {-1, "Total", "", 110, kShown, kRight, Column::Money},
    {-1, "Pay to", "", 100, kShown, kLeft, Column::None},
};
// readFuelCards() converts cell 1, the transaction date, by its position here.
const char *const kFuelCardKeys[] = {"id",        "transactionDate", "cardNumber", "invoice",  "unit",
                                     "city",      "state",           "item",       "unitPrice", "retailUnitPrice",
                                     "discount",  "fees",            "amount",     "total",    "payTo"};

constexpr ColumnSpec kExpressCodeColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Issued Date", "issuedDate", 110, kShown, kCentre, Column::Date},
    {-1, "Ref #", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Fee", "", 110, kShown, kRight, Column::Money},
    {-1, "Amount", "", 110, kShown, kRight, Column::Money},
    {-1, "Amount Used", "", 110, kShown, kRight, Column::Money},
    {-1, "Total", "", 110, kShown, kRight, Column::Money},
    {-1, "Comments", "", 200, kShown, kLeft, Column::None},
};
// Cell 6, the amount used, is read by position in readExpressCodes() and decides whether a code
// may be included.
const char *const kExpressCodeKeys[] = {"id",     "issuedDate", "refNumber", "accountName", "fee",
                                        "amount", "amountUsed", "total",     "comments"};

constexpr ColumnSpec kTollColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Truck", "", 215, kShown, kLeft, Column::None},
    {-1, "Transaction Date", "", 110, kShown, kCentre, Column::DateTime},
    {-1, "Post Date", "postDate", 110, kShown, kCentre, Column::DateTime},
    {-1, "Plaza", "", 110, kShown, kLeft, Column::None},
    {-1, "Location", "", 100, kShown, kLeft, Column::None},
    {-1, "Amount", "", 110, kShown, kRight, Column::Money},
    {-1, "Pay to", "", 100, kShown, kLeft, Column::None},
};
const char *const kTollKeys[] = {"id", "truckUnitNumber", "transactionDate", "postDate",
                                 "plaza", "location",     "amount",          "payTo"};

// This table has no key list, because its rows are not read from a reply. updateTotalRows() builds
// the 14 cells in exactly this order, so a column added, removed or moved here needs the same
// change there.
constexpr ColumnSpec kTotalColumns[] = {
    {-1, "Payee ID", "", 75, kShown, kLeft, Column::None},
    {-1, "Pay To", "", 70, kShown, kLeft, Column::None},
    {-1, "Empty Miles", "", 110, kShown, kRight, Column::Double, 3},
    {-1, "Loaded Miles", "", 110, kShown, kRight, Column::Double, 3},
    {-1, "Total Miles", "", 110, kShown, kRight, Column::Double, 3},
    {-1, "Gross Pay", "", 110, kShown, kRight, Column::Money},
    {-1, "Paycheck", "Paycheck", 110, kShown, kRight, Column::Money},
    {-1, "Deductions", "", 110, kShown, kRight, Column::Money},
    {-1, "Reimbursements", "", 130, kShown, kRight, Column::Money},
    {-1, "Earnings", "", 110, kShown, kRight, Column::Money},
    {-1, "Fuel Cards", "", 110, kShown, kRight, Column::Money},
    {-1, "Express Codes", "", 110, kShown, kRight, Column::Money},
    {-1, "Tolls", "", 110, kShown, kRight, Column::Money},
    {-1, "Total", "", 110, kShown, kRight, Column::Money},
};

// A missing or extra key stops the build, but two swapped keys do not, since only the lengths are
// compared. The lengths matter beyond the layout: the readers use the size of a key list as the
// index of the first extra and cut every row to that size.
static_assert(std::size(kOrderColumns) == std::size(kOrderKeys));
static_assert(std::size(kChargeColumns) == std::size(kChargeKeys));
static_assert(std::size(kRecurringColumns) == std::size(kRecurringKeys));
static_assert(std::size(kFuelCardColumns) == std::size(kFuelCardKeys));
static_assert(std::size(kExpressCodeColumns) == std::size(kExpressCodeKeys));
static_assert(std::size(kTollColumns) == std::size(kTollKeys));

// What differs between the five kinds of items: the reply's path and the mark's "type".
struct KindInfo
{
    const char *path;   // after "settlements/<driver>/driver-prepare-"
    const char *type;
};

// Indexed by ItemKind, as the array in arraysOf() is, so a kind must hold the same place in both.
constexpr KindInfo kKinds[] = {
    {"movements", "Movement"}, {"charges", "DriverCharge"}, {"fuel-cards", "FuelCard"},
    {"express-codes", "MoneyCode"}, {"tolls", "Toll"},
};

// After a table's row keys, the keys its entries and marks read.
const char *const kMovementExtras[] = {"settlementInclude", "settlementSkipped", "coDriverId", "payUnit", "status",
                                       "isOrderSubmitted", "orderHold", "orderHoldReason"};
const char *const kChargeExtras[] = {"settlementInclude", "settlementSkipped", "isOwnerCharge"};
// Readers count from the end of the row keys: include at +0, skipped at +1, the owner flag at +2.
// A toll has 8 row keys, so these are cells 8, 9 and 10.
const char *const kPayeeExtras[] = {"settlementInclude", "settlementSkipped", "payToOwner"};

// The parameter is a reference to an array, not a pointer, so the length stays known and the loop
// needs no end mark.
template <std::size_t N>
QStringList keysOf(const char *const (&keys)[N])
{
    QStringList texts;
    for (const char *key : keys)
        texts.append(QString::fromLatin1(key));
    return texts;
}

template <std::size_t N, std::size_t M>
QStringList keysOf(const char *const (&keys)[N], const char *const (&extras)[M])
{
    // Row keys must come first: that puts the first extra at the index equal to the number of
    // columns, and a row can be cut back to its visible cells by one resize.
    return keysOf(keys) + keysOf(extras);
}

// What each prepare reply is read into on the thread pool: its array of items under
// the row keys and the extras, and for the charges the recurring charges too.
const QList<HttpKeyedRowsParser::Array> &arraysOf(int kind)
{
    // Built on the first call and then shared by every load. The outer position is the kind; the
    // inner one is the number given to takeRows(), so for the charges takeRows(0) gives the
    // charges and takeRows(1) the recurring charges.
    static const QList<HttpKeyedRowsParser::Array> arrays[] = {
        {{QStringLiteral("movements"), keysOf(kOrderKeys, kMovementExtras)}},
        {{QStringLiteral("charges"), keysOf(kChargeKeys, kChargeExtras)},
         {QStringLiteral("recurring"), keysOf(kRecurringKeys)}},
        {{QStringLiteral("items"), keysOf(kFuelCardKeys, kPayeeExtras)}},
        {{QStringLiteral("items"), keysOf(kExpressCodeKeys, kPayeeExtras)}},
        {{QStringLiteral("items"), keysOf(kTollKeys, kPayeeExtras)}},
    };
    return arrays[kind];
}

// readReply() takes index 0 as the driver's figures and index 1 as the owner's.
const QStringList kTotals{QStringLiteral("total.driver"), QStringLiteral("total.owner")};

// A reply's figure (absent: 0).
double figure(const QVariantMap &figures, const char *key)
{
    return figures.value(QLatin1String(key)).toDouble();
}

int enumValue(const QMetaEnum &meta, const QVariant &name)
{
    // keyToValue() gives -1 for a name the enum does not have, so an unknown type or status is
    // stored as -1 and matches no real value. The temporary byte array lives until the end of the
    // statement, which keeps constData() valid during the call.
    return meta.keyToValue(name.toString().toLatin1().constData());
}

// The row of a stored entry's id in a table, whatever its sort; -1 when none.
int rowWithId(const TableModel &table, uint id)
{
    // An entry's index cannot serve as a row number: the entries stay in reply order while the
    // table has its own sort. Column 0 holds the id, which links the two.
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.rowData(row).value(0).toUInt() == id)
            return row;
    }
    return -1;
}

} // namespace

double SettlementsDriverModel::PayeeFigures::total() const
{
    // Gross pay and the distances take no part. With reimbursements 50, paycheck 1000, earnings
    // 100, deductions 200, fuel cards 300, money codes 40 and tolls 10 the result is 600. It goes
    // below zero when the costs exceed the pay.
    return reimbursements + paycheck + earnings - deductions - fuelCards - moneyCodes - tolls;
}

// --- construction and layouts ---

SettlementsDriverModel::SettlementsDriverModel(uint driverId, QObject *parent)
    : SettlementsInterface(parent)
    , m_driverId(driverId ? QString::number(driverId) : QString())
{
    // The tables are children of this model, so QObject deletes them and the destructor has
    // nothing to do. They must exist before the setup calls below, which lay them out and connect
    // their signals.
    m_ordersModel = new SettlementOrdersListModel(this);
    m_chargesModel = new SettlementItemsListModel(this);
    m_deductionsModel = new TableModel(this);
    m_fuelCardsModel = new SettlementItemsListModel(this);
    m_expressCodesModel = new SettlementItemsListModel(this);
    m_tollsModel = new SettlementItemsListModel(this);
    // The cast gives null for a parent of another class. The methods below test the pointer before
    // each use and then work with 0, a null date or the driver's own id.
    m_driversList = qobject_cast<SettlementsDriversListModel *>(parent);
    // A model made under another parent prepares a driver the list does not know.
    if (m_driversList) {
        // Only an id other than 0 is kept. The owner id matters later: updateTotalRows() and
        // save() test it to decide whether there is an owner's row and a paired settlement.
        if (const uint owner = m_driversList->driverPayToOwnerId(m_driverId))
            m_ownerPayeeId = QString::number(owner);
        if (const uint payee = m_driversList->driverPayToId(m_driverId))
            m_driverPayeeId = QString::number(payee);
        m_payMethod = m_driversList->driverPayMethod(m_driverId);
    }
    // A flat salary starts as one unit at the driver's pay value: 1500 becomes rate 1500 and units
    // 1, a product of 1500. For other pay methods the two inputs keep their initial values.
    if (m_payMethod == int(DriverModel::PayMethod::FlatSalary)) {
        m_inputFlatRate = m_driversList ? m_driversList->driverPayValue(m_driverId) : 0.0;
        m_inputUnits = 1.0;
    }
    setupOrdersTable();
    setupChargesTable();
    setupRecurringChargesTable();
    setupFuelCardsTable();
    setupExpressCodesTable();
    setupTollsTable();
    setupTotalTable();
    // One step for each of the five kinds, since readReply() steps once per reply it accepts.
    // Marks rely on this too: they set the progress to 4 and the single reload that follows brings
    // it to 5.
    setProgressMaximum(5);
}

SettlementsDriverModel::~SettlementsDriverModel() = default;

// Gives a table its check marks and routes the three ways of changing them, one row, all rows or a
// range, to the kind's handlers. The handlers compare with the entries and post only real changes.
void SettlementsDriverModel::connectIncludes(SettlementItemsListModel *table,
                                             void (SettlementsDriverModel::*one)(const QString &, bool),
                                             void (SettlementsDriverModel::*all)(bool),
                                             void (SettlementsDriverModel::*range)(const QStringList &, bool))
{
    table->setCheckable(true);
    connect(table, &TableModel::checkedChanged, this, one);
    connect(table, &TableModel::checkedAllChanged, this, all);
    connect(table, &TableModel::checkedRangeChanged, this, range);
}

void SettlementsDriverModel::setupOrdersTable()
{
    // "endDate" is a column's own name from kOrderColumns, the third field of the End Date column,
    // so renaming it there means renaming it here. The other setup methods follow the same
    // pattern.
    layoutTable(m_ordersModel, ColumnSpec::build(kOrderColumns, kContext), QStringLiteral("settlements_driver_orders"), QStringLiteral("endDate"), true);
    connectIncludes(m_ordersModel, &SettlementsDriverModel::setMovementIncluded,
                    &SettlementsDriverModel::setAllMovementsIncluded, &SettlementsDriverModel::setMovementsIncluded);
}

void SettlementsDriverModel::setupChargesTable()
{
    layoutTable(m_chargesModel, ColumnSpec::build(kChargeColumns, kContext), QStringLiteral("settlements_driver_charges"), QStringLiteral("date"), true);
    connectIncludes(m_chargesModel, &SettlementsDriverModel::setChargeIncluded,
                    &SettlementsDriverModel::setAllChargesIncluded, &SettlementsDriverModel::setChargesIncluded);
}

void SettlementsDriverModel::setupRecurringChargesTable()
{
    // This table is for reading only: it has no check marks, no entries and no handlers. What can
    // be included are the charges that select() has the server make from these recurring ones.
    layoutTable(m_deductionsModel, ColumnSpec::build(kRecurringColumns, kContext),
                QStringLiteral("settlements_driver_recurring_charges"), QStringLiteral("endDate"), false);
}

void SettlementsDriverModel::setupFuelCardsTable()
{
    layoutTable(m_fuelCardsModel, ColumnSpec::build(kFuelCardColumns, kContext), QStringLiteral("settlements_driver_fuel_cards"), QStringLiteral("transactionDate"), true);
    connectIncludes(m_fuelCardsModel, &SettlementsDriverModel::setFuelCardIncluded,
                    &SettlementsDriverModel::setAllFuelCardsIncluded, &SettlementsDriverModel::setFuelCardsIncluded);
}

void SettlementsDriverModel::setupExpressCodesTable()
{
    layoutTable(m_expressCodesModel, ColumnSpec::build(kExpressCodeColumns, kContext), QStringLiteral("settlements_driver_money_codes"), QStringLiteral("issuedDate"), true);
    connectIncludes(m_expressCodesModel, &SettlementsDriverModel::setExpressCodeIncluded,
                    &SettlementsDriverModel::setAllExpressCodesIncluded, &SettlementsDriverModel::setExpressCodesIncluded);
}

void SettlementsDriverModel::setupTollsTable()
{
    layoutTable(m_tollsModel, ColumnSpec::build(kTollColumns, kContext), QStringLiteral("settlements_driver_tolls"), QStringLiteral("postDate"), true);
    connectIncludes(m_tollsModel, &SettlementsDriverModel::setTollIncluded, &SettlementsDriverModel::setAllTollsIncluded,
                    &SettlementsDriverModel::setTollsIncluded);
}

void SettlementsDriverModel::setupTotalTable()
{
    // The model itself is the totals table, hence `this`; no sort column is named for its one or
    // two rows.
    layoutTable(this, ColumnSpec::build(kTotalColumns, kContext), QStringLiteral("settlements_driver_total"), QString(), false);
}

// --- properties ---

void SettlementsDriverModel::setInputFlatRate(double value)
{
    // The value is stored without a signal or a load. It reaches the server with the next load of
    // the movements, so rate and units can both be changed before updateFlatRate() starts one.
    if (value != m_inputFlatRate)
        m_inputFlatRate = value;
}

void SettlementsDriverModel::setInputUnits(double value)
{
    if (value != m_inputUnits)
        m_inputUnits = value;
}

void SettlementsDriverModel::setTotalDistance(double value)
{
    // Emits only for a real change, unlike updateTotalRows(), which writes the member directly and
    // emits each time.
    if (value == m_totalDistance)
        return;
    m_totalDistance = value;
    emit totalDistanceChanged();
}

void SettlementsDriverModel::setTotalGrossPay(double value)
{
    if (value == m_totalGrossPay)
        return;
    m_totalGrossPay = value;
    emit totalGrossPayChanged();
}

void SettlementsDriverModel::setShowHidden(ItemKind kind, bool show)
{
    // Without this test, writing the same value again would start another load.
    if (m_showHidden[kind] == show)
        return;
    m_showHidden[kind] = show;
    switch (kind) {
    case Movements: emit showHiddenOrdersChanged(); break;
    case Charges: emit showHiddenChargesChanged(); break;
    case FuelCards: emit showHiddenFuelCardsChanged(); break;
    case ExpressCodes: emit showHiddenExpressCodesChanged(); break;
    case Tolls: emit showHiddenTollsChanged(); break;
    // KindCount is no kind of item; naming it keeps the switch complete without a default.
    case KindCount: break;
    }
    // The server applies the flag, as load() sends it in the request, so a change needs a new
    // reply and not a filter over the rows already here.
    load(kind);
}

// --- entries ---

namespace {

// A movement keeps its id in movementId and the other entries in id. This exact overload wins over
// the template below for a movement, so generic code can call idOf() on an entry of any kind.
uint idOf(const SettlementsDriverModel::MovementEntry &entry) { return entry.movementId; }
template <typename Entry>
uint idOf(const Entry &entry) { return entry.id; }

} // namespace

// The one place that maps a kind to its list. Self is deduced const or not from the caller, so
// entryCount() sees a const list and setEntryIncluded() a writable one. The function passed in is
// compiled against all five lists and must return the same type for each, which is why the callers
// convert sizes to int and go through idOf(). A value outside the named cases ends at the tolls.
template <typename Self, typename F>
decltype(auto) SettlementsDriverModel::onEntries(Self &self, ItemKind kind, F &&f)
{
    switch (kind) {
    case Movements: return f(self.m_movementEntries);
    case Charges: return f(self.m_chargeEntries);
    case FuelCards: return f(self.m_fuelCardEntries);
    case ExpressCodes: return f(self.m_moneyCodeEntries);
    default: return f(self.m_tollEntries);
    }
}

int SettlementsDriverModel::entryCount(ItemKind kind) const
{
    return onEntries(*this, kind, [](const auto &list) { return int(list.size()); });
}

uint SettlementsDriverModel::entryId(ItemKind kind, int i) const
{
    // The index must be valid: QList::at() checks it only by an assertion. Callers loop up to
    // entryCount() or use a result of findEntry() that is not negative.
    return onEntries(*this, kind, [i](const auto &list) { return idOf(list.at(i)); });
}

bool SettlementsDriverModel::entryIncluded(ItemKind kind, int i) const
{
    return onEntries(*this, kind, [i](const auto &list) { return list.at(i).include; });
}

void SettlementsDriverModel::setEntryIncluded(ItemKind kind, int i, bool include)
{
    onEntries(*this, kind, [i, include](auto &list) { list[i].include = include; });
}

int SettlementsDriverModel::findEntry(ItemKind kind, uint id) const
{
    return onEntries(*this, kind, [id](const auto &list) {
        // A linear search in reply order; the first match wins, and -1 tells callers that the id
        // is not in the current load.
        for (int i = 0; i < list.size(); ++i) {
            if (idOf(list.at(i)) == id)
                return i;
        }
        return -1;
    });
}

int SettlementsDriverModel::findMovement(const QString &id) const
{
    // toUInt() gives 0 for text that is not a number, so such an id finds nothing unless an entry
    // has id 0.
    return findEntry(Movements, id.toUInt());
}

SettlementItemsListModel *SettlementsDriverModel::table(ItemKind kind) const
{
    switch (kind) {
    case Movements: return m_ordersModel;
    case Charges: return m_chargesModel;
    case FuelCards: return m_fuelCardsModel;
    case ExpressCodes: return m_expressCodesModel;
    default: return m_tollsModel;
    }
}

// --- look-ups by movement id ---

bool SettlementsDriverModel::isOrderGeneral(const QString &id) const
{
    const int i = findMovement(id);
    // The range test must come first, since at(-1) is not allowed. The look-ups below answer an
    // unknown id with 0 in the same way, so that answer cannot be told from a stored 0.
    return i >= 0 && m_movementEntries.at(i).orderType == int(OrderModel::Type::General);
}

uint SettlementsDriverModel::orderId(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? m_movementEntries.at(i).orderId : 0;
}

uint SettlementsDriverModel::orderStatus(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? uint(m_movementEntries.at(i).orderStatus) : 0;
}

double SettlementsDriverModel::distance(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? m_movementEntries.at(i).distance : 0.0;
}

double SettlementsDriverModel::payUnit(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? m_movementEntries.at(i).payUnit : 0.0;
}

uint SettlementsDriverModel::payToOwnerId() const
{
    // An empty id converts to 0, which here means that no owner is paid.
    return m_ownerPayeeId.toUInt();
}

// --- loading ---

void SettlementsDriverModel::select()
{
    // Progress 0 or 5 of 5 lets the call through; 1 to 4 means work is under way and the call does
    // nothing. Marks set the progress to 4, so a select() made while a mark waits for its answer
    // is ignored as well.
    if (progressValue() > 0 && progressValue() < progressMaximum())
        return;
    setRefreshEnabled(false);
    resetProgress();
    // Each reply fills only its own share of the figures, so they start from zero and the totals
    // count just the kinds that have answered since. Clearing the errors lifts the refusal in
    // save() until one of the new loads fails.
    m_driverFigures = {};
    m_ownerFigures = {};
    m_loadErrors = {};
    // The request that makes the due charges belongs to no kind, so it has a serial of its own. An
    // answer to an earlier select() is dropped, and the charges are loaded by the answer to the
    // newest one.
    const quint64 serial = ++m_selectSerial;
    // Replies to loads begun before this one are dropped from here on.
    for (quint64 &load : m_loadSerials)
        ++load;
    // These four kinds do not depend on the recurring charges, so they need not wait for the
    // request below.
    loadMovements();
    loadFuelCards();
    loadExpressCodes();
    loadTolls();
    // The charges due from the recurring charges first; whatever the answer, then the
    // charges, asked at once (a reply never comes inside the call that made it).
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With `this` as the context object Qt drops the connection when the model is destroyed, so a
    // late answer cannot run the lambda on a deleted model.
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial != m_selectSerial)
            return;
        // The charges load as they are; the user learns that the due ones are missing.
        if (!result.isSuccess())
            emit error(tr("The driver's due recurring charges could not be made: %1").arg(result.errorString()));
        // Needed after a failure too: without this load the progress would stop at 4 of 5 and
        // select() would go on returning early.
        loadCharges();
    });
    request->post(QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(DB::ForeignKey::pathSegment(m_driverId)));
}

void SettlementsDriverModel::load(ItemKind kind)
{
    // The lambda keeps the number its load was given. If loads 7 and 8 of a kind are both under
    // way, reply 7 no longer equals the counter and is dropped, without touching the table or
    // stepping the progress, and only reply 8 is read.
    const quint64 serial = ++m_loadSerials[kind];
    QVariantMap body{{QStringLiteral("settlementCompanyId"), m_driversList ? m_driversList->invoicingCompanyId().toLongLong() : 0},
                     {QStringLiteral("cutoffDate"), m_driversList ? m_driversList->cutoffDate() : QDate()},
                     {QStringLiteral("showHidden"), m_showHidden[kind]}};
    // Only the movements depend on the flat rate and units, which is why updateFlatRate() reloads
    // this kind alone.
    if (kind == Movements) {
        body.insert(QStringLiteral("flatPaymentRate"), m_inputFlatRate);
        body.insert(QStringLiteral("flatPaymentUnits"), m_inputUnits);
    }
    auto *request = new HttpKeyedRowsRequest(arraysOf(kind), kTotals);
    request->setAutoDelete(true);
    // A direct connection runs the reader inside the signal itself, so the parser that the result
    // points to is used at once and not later from the event loop.
    connect(request, &HttpRequest::finished, this, [this, kind, serial](const HttpResult &result) {
        if (serial != m_loadSerials[kind])
            return;
        switch (kind) {
        case Movements: readMovements(result); break;
        case Charges: readCharges(result); break;
        case FuelCards: readFuelCards(result); break;
        case ExpressCodes: readExpressCodes(result); break;
        default: readTolls(result); break;
        }
    }, Qt::DirectConnection);
    request->post(QStringLiteral("settlements/%1/driver-prepare-%2")
                      .arg(DB::ForeignKey::pathSegment(m_driverId), QLatin1String(kKinds[kind].path)),
                  HttpParams(body));
}

// Shared path of the five replies. A failure is recorded and told; a success runs `fill`, puts the
// rows in the table, takes over the kind's figures and rebuilds the totals. `fill` must replace
// the entries before it returns: as the argument of setItems() it finishes first, so when the
// table sets check marks the entries already agree with them and includeOne() posts nothing.
void SettlementsDriverModel::readReply(ItemKind kind, const HttpResult &result,
                                       const std::function<QList<SettlementItemsListModel::Item>(HttpKeyedRowsParser &reply)> &fill)
{
    if (!result.isSuccess()) {
        // The table, its entries and figures keep what they held.
        m_loadErrors[kind] = result.errorString();
        emit error(result.errorString());
        // A failed load counts as a step as well; otherwise the progress would never reach its
        // maximum.
        stepProgress();
        return;
    }
    // Success ends the refusal in save() that an earlier failure of this kind caused.
    m_loadErrors[kind].clear();
    // Stands in when the result carries no parser of this class, so `fill` gets a valid reference
    // and needs no null test.
    HttpKeyedRowsParser empty({}, {});
    auto *parsed = qobject_cast<HttpKeyedRowsParser *>(result.parser);
    HttpKeyedRowsParser &reply = parsed ? *parsed : empty;
    // The rows, sorted as the table is, and the column totals in one reset.
    table(kind)->setItems(fill(reply));
    const QVariantMap driver = reply.object(kTotals.at(0));
    const QVariantMap owner = reply.object(kTotals.at(1));
    // A kind writes only its own members of the two figure sets. Replies can therefore come in any
    // order, and reloading one kind leaves the figures of the other four alone.
    switch (kind) {
    case Movements:
        for (const auto &[figures, from] : {std::pair{&m_driverFigures, &driver}, std::pair{&m_ownerFigures, &owner}}) {
            figures->emptyDistance = figure(*from, "emptyDistance");
            figures->loadedDistance = figure(*from, "loadedDistance");
            figures->distance = figure(*from, "distance");
            figures->grossPay = figure(*from, "grossPay");
            // The paycheck total comes under the key "movements"; the key "paycheck" belongs to
            // the single rows.
            figures->paycheck = figure(*from, "movements");
        }
        break;
    case Charges:
        for (const auto &[figures, from] : {std::pair{&m_driverFigures, &driver}, std::pair{&m_ownerFigures, &owner}}) {
            figures->deductions = figure(*from, "deductions");
            figures->reimbursements = figure(*from, "reimbursements");
            figures->earnings = figure(*from, "earnings");
        }
        break;
    case FuelCards:
        m_driverFigures.fuelCards = figure(driver, "items");
        m_ownerFigures.fuelCards = figure(owner, "items");
        break;
    case ExpressCodes:
        m_driverFigures.moneyCodes = figure(driver, "items");
        m_ownerFigures.moneyCodes = figure(owner, "items");
        break;
    default:
        m_driverFigures.tolls = figure(driver, "items");
        m_ownerFigures.tolls = figure(owner, "items");
        break;
    }
    updateTotalRows();
    stepProgress();
}

void SettlementsDriverModel::readMovements(const HttpResult &result)
{
    readReply(Movements, result, [this](HttpKeyedRowsParser &reply) {
        // The row keys, then the extras in their order.
        constexpr qsizetype columns = std::size(kOrderKeys);
        // The names number the cells after the row keys: with 18 keys Include is 18, Skipped 19,
        // CoDriver 20 and so on up to HoldReason at 25. Their order must be that of
        // kMovementExtras.
        enum { Include = columns, Skipped, CoDriver, PayUnit, Status, Submitted, Hold, HoldReason };
        QList<QVariantList> rows = reply.takeRows(0);
        // Reached only for a successful reply, so a failed load leaves the old entries in place
        // next to the old rows.
        m_movementEntries.clear();
        m_movementEntries.reserve(rows.size());
        QList<SettlementItemsListModel::Item> items;
        items.reserve(rows.size());
        // Read once before the loop, as the setting belongs to the invoicing company and is the
        // same for every row. Without a list nothing is highlighted.
        const bool highlightUnbilled =
            m_driversList
            && ConfigurationManager::instance()
                   .getValue(ConfigurationManager::SettlementsHighlightUnbilledOrders, m_driversList->invoicingCompanyId().toUInt())
                   .toBool();
        const QMetaEnum types = QMetaEnum::fromType<OrderModel::Type>();
        const QMetaEnum statuses = QMetaEnum::fromType<OrderModel::Status>();
        const int driver = m_driverId.toInt();
        for (QVariantList &values : rows) {
            MovementEntry entry;
            entry.movementId = values.at(0).toUInt();
            entry.orderId = values.at(1).toUInt();
            entry.include = values.at(Include).toBool();
            // Tells which part this driver had: settlementBody() later puts the movement under the
            // co-driver's ids when this is true and under the driver's otherwise.
            entry.coDriver = values.at(CoDriver).toInt() == driver;
            entry.distance = values.at(12).toDouble();
            // Comes from the extra "payUnit", whereas the Gross Pay column shows "grossPay".
            // setPayUnit() compares a new value with this one, and the included ones add up to the
            // total gross pay.
            entry.payUnit = values.at(PayUnit).toDouble();
            entry.orderType = enumValue(types, values.at(6));
            entry.orderStatus = enumValue(statuses, values.at(Status));
            m_movementEntries.append(entry);
            SettlementItemsListModel::Item item;
            // A movement is marked for any value other than 0, while the readers of the other
            // kinds compare with 1.
            item.mark = values.at(Skipped).toInt() != 0 ? 1 : 0;
            item.checked = entry.include;
            item.notBilled = highlightUnbilled && !values.at(Submitted).toBool();
            item.onHold = values.at(Hold).toBool();
            item.holdReason = values.at(HoldReason).toString();
            // Written back as a double, as the paycheck is below, whatever type the reply used; an
            // absent value becomes 0.
            values[12] = entry.distance;
            values[15] = values.at(15).toDouble();
            // Splitting an empty text gives a list with one empty string, not an empty list, and
            // that is what orderFilesText() receives for an order without files.
            values[16] = orderFilesText(values.at(16).toString().split(QLatin1Char(',')));
            // Removes the extras, 26 cells down to 18, so that each remaining cell has its column.
            // It must stay after the last read of an extra.
            values.resize(columns);
            item.values = std::move(values);
            items.append(std::move(item));
        }
        return items;
    });
}

void SettlementsDriverModel::readCharges(const HttpResult &result)
{
    readReply(Charges, result, [this](HttpKeyedRowsParser &reply) {
        constexpr qsizetype columns = std::size(kChargeKeys);
        // With 11 row keys these are cells 11, 12 and 13, in the order of kChargeExtras.
        enum { Include = columns, Skipped, OwnerCharge };
        QList<QVariantList> rows = reply.takeRows(0);
        m_chargeEntries.clear();
        QList<SettlementItemsListModel::Item> items;
        items.reserve(rows.size());
        for (QVariantList &values : rows) {
            ChargeEntry entry;
            entry.id = values.at(0).toUInt();
            entry.include = values.at(Include).toBool();
            entry.ownerCharge = values.at(OwnerCharge).toBool();
            m_chargeEntries.append(entry);
            const int mark = values.at(Skipped).toInt() == 1 ? 1 : 0;
            values.resize(columns);
            items.append({std::move(values), mark, entry.include});
        }
        // The recurring charges come as the second array of the same reply, so their table is
        // refreshed with every successful load of the charges and has no request or progress step
        // of its own.
        readRecurringCharges(reply.takeRows(1));
        return items;
    });
}

void SettlementsDriverModel::readRecurringCharges(const QList<QVariantList> &rows)
{
    // Already in column order; sorted as the table is, with its view and totals in one reset.
    m_deductionsModel->setRows(rows);
}

// The rows of the fuel cards, express codes or tolls: `columns` row keys, then kPayeeExtras.
QList<SettlementItemsListModel::Item> SettlementsDriverModel::readPayeeItems(
    HttpKeyedRowsParser &reply, qsizetype columns, const std::function<void(QVariantList &values)> &keep)
{
    QList<QVariantList> rows = reply.takeRows(0);
    QList<SettlementItemsListModel::Item> items;
    items.reserve(rows.size());
    for (QVariantList &values : rows) {
        // Must run first, while the row still has its extras: `keep` stores the entry and may
        // rewrite cells. readTolls() depends on this, as it changes the include cell that is read
        // on the next line.
        keep(values);
        const bool include = values.at(columns).toBool();
        const int mark = values.at(columns + 1).toUInt() == 1 ? 1 : 0;
        values.resize(columns);
        items.append({std::move(values), mark, include});
    }
    return items;
}

void SettlementsDriverModel::readFuelCards(const HttpResult &result)
{
    readReply(FuelCards, result, [this](HttpKeyedRowsParser &reply) {
        constexpr qsizetype columns = std::size(kFuelCardKeys);
        // `keep` only appends, so the list has to be emptied before the rows are read, or the
        // entries of the previous load would remain.
        m_fuelCardEntries.clear();
        return readPayeeItems(reply, columns, [this](QVariantList &values) {
            // Turns the ISO text into a real date and time for the DateTime column; text that
            // cannot be parsed gives an invalid QDateTime.
            values[1] = QDateTime::fromString(values.at(1).toString(), Qt::ISODateWithMs);
            m_fuelCardEntries.append({values.at(0).toUInt(), values.at(columns).toBool(), values.at(columns + 2).toBool()});
        });
    });
}

void SettlementsDriverModel::readExpressCodes(const HttpResult &result)
{
    readReply(ExpressCodes, result, [this](HttpKeyedRowsParser &reply) {
        constexpr qsizetype columns = std::size(kExpressCodeKeys);
        m_moneyCodeEntries.clear();
        return readPayeeItems(reply, columns, [this](QVariantList &values) {
            // An express code has 9 row keys, so include is cell 9 and the owner flag cell 11. The
            // amount used is kept as well because includeOne() and collectInclude() refuse a code
            // whose amount is 0.
            m_moneyCodeEntries.append({values.at(0).toUInt(), values.at(columns).toBool(), values.at(columns + 2).toBool(),
                                       values.at(6).toDouble()});
        });
    });
}

void SettlementsDriverModel::readTolls(const HttpResult &result)
{
    readReply(Tolls, result, [this](HttpKeyedRowsParser &reply) {
        constexpr qsizetype columns = std::size(kTollKeys);
        m_tollEntries.clear();
        return readPayeeItems(reply, columns, [this](QVariantList &values) {
            // A toll is included by a number other than 0.
            const bool include = values.at(columns).toUInt() != 0;
            // Stored back so that readPayeeItems() sets the row's check mark from the same value
            // as the entry; if the two differed, a click could be taken for no change.
            values[columns] = include;
            m_tollEntries.append({values.at(0).toUInt(), include, values.at(columns + 2).toBool()});
        });
    });
}

void SettlementsDriverModel::updateTotalRows()
{
    // Fills the cells by position, in the order of kTotalColumns, for both payees.
    const auto rowOfFigures = [](const QString &payee, const QString &payTo, const PayeeFigures &f) {
        return QList<QVariant>{padId(payee), payTo, f.emptyDistance, f.loadedDistance, f.distance, f.grossPay, f.paycheck,
                               f.deductions, f.reimbursements, f.earnings, f.fuelCards, f.moneyCodes, f.tolls, f.total()};
    };
    // The driver's row carries the payee's id when the list names one and the driver's own id
    // otherwise: driver 7 paid through payee 12 shows 12, and without a payee 7.
    const uint payTo = m_driversList ? m_driversList->driverPayToId(m_driverId) : 0;
    QList<QList<QVariant>> rows{rowOfFigures(payTo ? QString::number(payTo) : m_driverId, tr("Driver"), m_driverFigures)};
    // The row depends on the owner id alone, so an owner whose figures are all zero still has one.
    if (DB::ForeignKey(m_ownerPayeeId).isValid())
        rows.append(rowOfFigures(m_ownerPayeeId, tr("Owner"), m_ownerFigures));
    // One reset of the same rows each time: the totals table keeps its cells.
    resetRows(std::move(rows));
    // Both are told every time, changed or not.
    m_totalDistance = m_driverFigures.distance;
    emit totalDistanceChanged();
    // Adds the pay of the included movements only: 500 and 300 included and 200 left out give 800.
    // This is worked out here from the entries, while the Gross Pay cells of the rows above show
    // the server's figures.
    double gross = 0;
    for (const MovementEntry &entry : std::as_const(m_movementEntries)) {
        if (entry.include)
            gross += entry.payUnit;
    }
    m_totalGrossPay = gross;
    emit totalGrossPayChanged();
}

// --- marks, includes and edits ---

void SettlementsDriverModel::sendMark(ItemKind kind, const QString &path, const QString &flag, bool on,
                                      const QStringList &ids, std::function<void()> done)
{
    // One address serves all five kinds, and "type" tells the server which table the ids belong
    // to.
    QVariantMap body{{flag, on}, {QStringLiteral("ids"), ids}, {QStringLiteral("type"), QLatin1String(kKinds[kind].type)}};
    // A movement can have a co-driver too, so its mark also says which driver it is for.
    if (kind == Movements)
        body.insert(QStringLiteral("driverId"), m_driverId.toLongLong());
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The connection is queued, so the handler runs from the event loop. `done` runs only on
    // success and before the reload, so what it writes to an entry lasts until the new reply
    // replaces the list.
    connect(request, &HttpRequest::finished, this, [this, kind, done = std::move(done)](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString());
        else if (done)
            done();
        if (m_driversList)
            m_driversList->calcTotal();
        // Reloaded after a failure as well: the table already shows the user's click, and a fresh
        // reply puts back what the server holds. It also supplies the progress step that the
        // caller took away.
        load(kind);
    }, Qt::QueuedConnection);
    request->post(path, HttpParams(body));
}

void SettlementsDriverModel::markPaid(ItemKind kind, const QString &id, bool paid)
{
    QStringList ids;
    // Null and empty differ here: a null id stands for every included entry, while an empty text
    // that is not null is sent as an id.
    if (id.isNull()) {
        for (int i = 0; i < entryCount(kind); ++i) {
            if (entryIncluded(kind, i))
                ids.append(QString::number(entryId(kind, i)));
        }
    } else {
        ids.append(id);
    }
    // With nothing included no request is made, and the progress must stay as it is because no
    // reload would complete it.
    if (ids.isEmpty())
        return;
    // One short of the maximum, 4 of 5, because a mark is followed by the reload of a single kind,
    // whose step ends the progress.
    setProgressValue(progressMaximum() - 1);
    sendMark(kind, QStringLiteral("settlements/mark-paid"), QStringLiteral("paid"), paid, ids);
}

void SettlementsDriverModel::markOrdersPaid(const QString &id, bool paid) { markPaid(Movements, id, paid); }
void SettlementsDriverModel::markChargesPaid(const QString &id, bool paid) { markPaid(Charges, id, paid); }
void SettlementsDriverModel::markFuelCardsPaid(const QString &id, bool paid) { markPaid(FuelCards, id, paid); }
void SettlementsDriverModel::markExpressCodesPaid(const QString &id, bool paid) { markPaid(ExpressCodes, id, paid); }
void SettlementsDriverModel::markTollsPaid(const QString &id, bool paid) { markPaid(Tolls, id, paid); }

void SettlementsDriverModel::includeOne(ItemKind kind, const QString &id, bool checked)
{
    const int i = findEntry(kind, id.toUInt());
    // Equal already, as it is while a reader sets the check marks.
    if (i < 0 || entryIncluded(kind, i) == checked)
        return;
    // An express code with nothing used cannot be included, but one that is already included can
    // still be taken out. The check mark is removed again on the row found by id. If that change
    // is signalled back here, the entry is still not included, so the equality test above ends the
    // call.
    if (kind == ExpressCodes && checked && m_moneyCodeEntries.at(i).amountUsed == 0) {
        emit error(tr("Express Code was not used, set Amount Used if you want to include it to the Settlement"));
        const int row = rowWithId(*m_expressCodesModel, m_moneyCodeEntries.at(i).id);
        if (row >= 0)
            m_expressCodesModel->setChecked(row, false);
        m_expressCodesModel->select();
        return;
    }
    setProgressValue(progressMaximum() - 1);
    sendMark(kind, QStringLiteral("settlements/mark-include"), QStringLiteral("include"), checked, {id},
             [this, kind, i, checked] {
                 // The index was found before the request was sent, and a load may have made the
                 // list shorter since, so it is tested again before the write.
                 if (i < entryCount(kind))
                     setEntryIncluded(kind, i, checked);
             });
}

// Takes one entry whose state has to change and either adds its id to the ones to send or, for an
// unused express code, removes the check mark and sets `refused`. Unlike includeOne() it emits no
// error, so checking a whole table does not raise one message per unused code.
void SettlementsDriverModel::collectInclude(ItemKind kind, int i, bool checked, QStringList &ids, bool &refused)
{
    if (kind == ExpressCodes && checked && m_moneyCodeEntries.at(i).amountUsed == 0) {
        const int row = rowWithId(*m_expressCodesModel, m_moneyCodeEntries.at(i).id);
        if (row >= 0)
            m_expressCodesModel->setChecked(row, false);
        refused = true;
        return;
    }
    ids.append(QString::number(entryId(kind, i)));
}

void SettlementsDriverModel::includeAll(ItemKind kind, bool checked)
{
    QStringList ids;
    bool refused = false;
    for (int i = 0; i < entryCount(kind); ++i) {
        // Only entries that differ are sent: with states true, false, false and everything being
        // checked, two ids go out. Checking a table that is already complete sends nothing.
        if (entryIncluded(kind, i) != checked)
            collectInclude(kind, i, checked, ids, refused);
    }
    sendInclude(kind, ids, checked, refused);
}

void SettlementsDriverModel::includeRange(ItemKind kind, const QStringList &idList, bool checked)
{
    QStringList ids;
    bool refused = false;
    for (const QString &id : idList) {
        const int i = findEntry(kind, id.toUInt());
        // Ids that are not in the current load are passed over without an error. The test for -1
        // must come first, as entryIncluded() needs a valid index.
        if (i >= 0 && entryIncluded(kind, i) != checked)
            collectInclude(kind, i, checked, ids, refused);
    }
    sendInclude(kind, ids, checked, refused);
}

void SettlementsDriverModel::sendInclude(ItemKind kind, const QStringList &ids, bool include, bool resetWhenEmpty)
{
    // With no ids there is no mark and so no reload to redraw the table, which is why it is asked
    // to refresh here. When at least one id is sent, the reload after the mark does that.
    if (ids.isEmpty()) {
        // The removed check marks of unused codes show again.
        if (kind == ExpressCodes && resetWhenEmpty)
            m_expressCodesModel->select();
        return;
    }
    setProgressValue(progressMaximum() - 1);
    // No `done` is passed: the entries take their new state from the reload that follows the mark.
    sendMark(kind, QStringLiteral("settlements/mark-include"), QStringLiteral("include"), include, ids);
}

int SettlementsDriverModel::editedMovement(const QString &id)
{
    const int i = findMovement(id);
    if (i < 0)
        emit error(tr("There is no movement %1 in this settlement.").arg(id));
    return i;
}

void SettlementsDriverModel::setDistance(const QString &id, double value)
{
    const int i = editedMovement(id);
    if (i < 0)
        return;
    // There is no comparison with the stored distance, so even an equal value is sent and the
    // movements are loaded again.
    setProgressValue(progressMaximum() - 1);
    // The entry keeps its old distance until the movements are loaded again; the new one is taken
    // from the server's reply.
    editMovement(m_movementEntries.at(i).orderId, m_movementEntries.at(i).movementId, MovementField::Distance, value,
                 [this] { load(Movements); });
}

void SettlementsDriverModel::setPayUnit(const QString &id, double value)
{
    const int i = editedMovement(id);
    // An equal value ends the call with no request and no reload. The index is tested first,
    // because at() must not be called with -1.
    if (i < 0 || value == m_movementEntries.at(i).payUnit)
        return;
    editMovement(m_movementEntries.at(i).orderId, m_movementEntries.at(i).movementId, MovementField::PayUnit, value,
                 [this] { load(Movements); });
}

void SettlementsDriverModel::updateFlatRate()
{
    // The list receives the product and the units before the movements reload: 2 units at 750 give
    // it 1500. The load then sends the rate and the units themselves to the server.
    if (m_driversList)
        m_driversList->updatePaycheckMap(m_driverId, m_inputUnits * m_inputFlatRate, m_inputUnits);
    loadMovements();
}

// --- preview and save ---

void SettlementsDriverModel::exportToFile(const QUrl &fileUrl, bool owner)
{
    const QDate cutoff = m_driversList ? m_driversList->cutoffDate() : QDate();
    const QDate date = m_driversList ? m_driversList->settlementDate() : QDate();
    // The payee kind is Driver for both documents, and "isOwner" tells them apart. Of the loaded
    // figures only the paycheck is sent, taken from the matching set; the dates go as text made by
    // dayText().
    downloadPreview(fileUrl, int(SettlementModel::SettlementsPayee::Driver), {
        {QStringLiteral("driverId"), m_driverId.toLongLong()},
        {QStringLiteral("invoicingCompanyId"), m_driversList ? m_driversList->invoicingCompanyId().toLongLong() : 0},
        {QStringLiteral("isOwner"), owner},
        {QStringLiteral("cutoffDate"), dayText(cutoff)},
        {QStringLiteral("settlementDate"), dayText(date)},
        {QStringLiteral("flatPaymentRate"), m_inputFlatRate},
        {QStringLiteral("flatPaymentUnits"), m_inputUnits},
        {QStringLiteral("payToId"), m_driversList ? m_driversList->driverPayToId(m_driverId) : 0u},
        {QStringLiteral("payToOwnerId"), m_driversList ? m_driversList->driverPayToOwnerId(m_driverId) : 0u},
        {QStringLiteral("paycheck"), owner ? m_ownerFigures.paycheck : m_driverFigures.paycheck}});
}

void SettlementsDriverModel::appendMovementIds(bool coDriver, QVariantList &out) const
{
    for (const MovementEntry &entry : m_movementEntries) {
        // Adds to `out` without clearing it, each id as its own small object such as {"id": 41}. A
        // movement that is not included is left out for both drivers.
        if (entry.include && entry.coDriver == coDriver)
            out.append(QVariantMap{{QStringLiteral("id"), entry.movementId}});
    }
}

QVariantMap SettlementsDriverModel::settlementBody(bool owner) const
{
    // The same code makes both documents: this choice sets the figures, and further down the same
    // flag sets the payee id, the type and which items are listed.
    const PayeeFigures &f = owner ? m_ownerFigures : m_driverFigures;
    // Money is rounded to 2 decimals and miles to 3, so 100.126 becomes 100.13 and 12.3456 becomes
    // 12.346. The total is added up from the unrounded figures and rounded once.
    const auto money = [](double value) { return MoneyConverter::roundMoney(value, 2); };
    const auto miles = [](double value) { return MoneyConverter::roundMoney(value, 3); };
    QVariantMap body{
        {QStringLiteral("driverId"), QVariant::fromValue(DB::ForeignKey(m_driverId))},
        {QStringLiteral("date"), m_driversList ? m_driversList->settlementDate() : QDate()},
        {QStringLiteral("cutoffDate"), m_driversList ? m_driversList->cutoffDate() : QDate()},
        {QStringLiteral("distanceTotal"), miles(f.distance)},
        {QStringLiteral("distanceEmpty"), miles(f.emptyDistance)},
        {QStringLiteral("distanceLoaded"), miles(f.loadedDistance)},
        {QStringLiteral("paycheck"), money(f.paycheck)},
        {QStringLiteral("driverChargesDeductions"), money(f.deductions)},
        {QStringLiteral("driverChargesReimbursements"), money(f.reimbursements)},
        {QStringLiteral("driverChargesEarnings"), money(f.earnings)},
        {QStringLiteral("tolls"), money(f.tolls)},
        {QStringLiteral("moneyCodes"), money(f.moneyCodes)},
        {QStringLiteral("fuelCards"), money(f.fuelCards)},
        {QStringLiteral("total"), money(f.total())},
        {QStringLiteral("invoicingCompanyId"), m_driversList ? m_driversList->invoicingCompanyId().toLongLong() : 0},
        {QStringLiteral("flatPaymentRate"), m_inputFlatRate},
        {QStringLiteral("flatPaymentUnits"), m_inputUnits},
        {QStringLiteral("vendorId"), (owner ? m_ownerPayeeId : m_driverPayeeId).toLongLong()},
        {QStringLiteral("type"),
         QString::fromLatin1(QMetaEnum::fromType<SettlementModel::SettlementsPayee>().valueToKey(
             int(owner ? SettlementModel::SettlementsPayee::Owner : SettlementModel::SettlementsPayee::Driver)))}};
    // A list without ids is left out of the body altogether instead of being sent empty.
    const auto put = [&body](const QString &key, const QVariantList &ids) {
        if (!ids.isEmpty())
            body.insert(key, ids);
    };
    // Movements are split by driver and co-driver but not by payee, so the driver's and the
    // owner's documents name the same ones. The items further down go only to the payee they are
    // marked for.
    QVariantList ids;
    appendMovementIds(false, ids);
    put(QStringLiteral("movementsForDriver"), ids);
    // Without this the driver's movements would be listed again under the co-driver, since
    // appendMovementIds() only adds.
    ids.clear();
    appendMovementIds(true, ids);
    put(QStringLiteral("movementsForCoDriver"), ids);
    // Picks the included entries of one payee: a toll with payToOwner set goes into the owner's
    // document and not into the driver's. The flag is passed as a function because it is called
    // ownerCharge in a charge and payToOwner in the other entries.
    const auto idsOf = [owner](const auto &entries, auto ownerOf) {
        QVariantList list;
        for (const auto &entry : entries) {
            if (entry.include && ownerOf(entry) == owner)
                list.append(QVariantMap{{QStringLiteral("id"), entry.id}});
        }
        return list;
    };
    put(QStringLiteral("driverCharges"), idsOf(m_chargeEntries, [](const ChargeEntry &e) { return e.ownerCharge; }));
    put(QStringLiteral("tollEntities"), idsOf(m_tollEntries, [](const TollEntry &e) { return e.payToOwner; }));
    put(QStringLiteral("moneyCodeEntities"), idsOf(m_moneyCodeEntries, [](const MoneyCodeEntry &e) { return e.payToOwner; }));
    put(QStringLiteral("fuelCardEntities"), idsOf(m_fuelCardEntries, [](const FuelCardEntry &e) { return e.payToOwner; }));
    return body;
}

void SettlementsDriverModel::save(const QString &jobId, bool sendImmediately)
{
    // Figures of a load that failed are not the server's: such a preparation is not saved.
    for (const QString &failure : m_loadErrors) {
        // One failed kind is enough to stop. The message names the driver, and finished(false)
        // reports the end of the attempt, as postSettlement() is not reached.
        if (!failure.isEmpty()) {
            emit error(tr("Driver %1. %2").arg(m_driverId, failure));
            emit finished(false);
            return;
        }
    }
    // The driver's settlement is the outer body and the owner's, if there is one, is nested inside
    // it, so both travel in a single request.
    QVariantMap body = settlementBody(false);
    if (DB::ForeignKey(m_ownerPayeeId).isValid())
        body.insert(QStringLiteral("pairedSettlement"), settlementBody(true));
    // The two values are inserted in one pass, so the inserted "%1" is not replaced itself: for
    // driver 7 the English text becomes "Driver 7. %1", which leaves a place to fill in the text
    // handed to postSettlement().
    postSettlement(body, jobId, sendImmediately, tr("Driver %1. %2").arg(m_driverId, QStringLiteral("%1")));
}

#include "moc_settlementsdrivermodel.cpp"
