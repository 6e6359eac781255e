/*
 * Prepares the settlement of one carrier: it loads the movements and charges into two checkable
 * tables and shows the sums in a one-row table, which is this model itself. Each load runs from
 * load() through acceptReply() to its own reply handler, which fills the entries, the table and
 * its share of the figures. Marks and edits are posted to the server and the table is then loaded
 * again. save() builds its body from the included entries and refuses after a failed load. The
 * parent list supplies the company and the dates and may be absent.
 */
#include "gui/models/settlements/settlementscarriermodel.h"

#include "core/db/foreignkey.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpkeyedrowsrequest.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementscarrierslistmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QMetaEnum>

#include <iterator>

namespace {

using Column = SqlTableColumn;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kShown = Column::Sortable | Column::ShownByDefault;
constexpr int kRequired = kShown | Column::Required;
// Leaves out ShownByDefault, so the column exists and sorts but is not on display at first; the
// dispatch notes use it.
constexpr int kStartsHidden = Column::Sortable;
constexpr char kContext[] = "SettlementsCarrierModel";

// The order must match the start of kOrderKeys, because the values of a reply are used as the
// cells by position. A column added here needs its key at the same place there, and the positions
// in OrderValue checked.
constexpr ColumnSpec kOrderColumns[] = {
    {-1, "Movement ID", "ID", 120, kShown, kLeft, Column::None},
    {-1, "Order ID", "OrderID", 100, kRequired, kLeft, Column::None},
    {-1, "Load Number", "", 150, kShown, kLeft, Column::None},
    {-1, "Loaded", "", 60, kShown, kLeft, Column::None},
    {-1, "Invoicing Company", "", 150, kShown, kLeft, Column::None},
    {-1, "Type", "", 95, kShown, kLeft, Column::None},
    {-1, "Origin", "", 180, kShown, kLeft, Column::None},
    {-1, "Destination", "", 180, kShown, kLeft, Column::None},
    {-1, "Start Date", "", 90, kShown, kCentre, Column::Date},
    {-1, "End Date", "endDate", 90, kShown, kCentre, Column::Date},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Distance", "Distance", 110, kShown, kRight, Column::Double, 3},
    {-1, "Gross Pay", "PayUnit", 110, kShown, kRight, Column::Money},
    {-1, "Order Files", "", 150, kShown, kLeft, Column::None},
    {-1, "Dispatch Notes", "", 150, kStartsHidden, kLeft, Column::None},
};
// The row keys, then what the entries and marks read.
const char *const kOrderKeys[] = {"movementId", "orderId", "loadNumber", "loaded", "invoicingCompanyName", "type",
                                  "origin", "destination", "startDate", "endDate", "rate", "distance", "grossPay",
                                  "orderFiles", "dispatchNotes", "settlementInclude", "settlementSkipped", "status"};
// 15, the number of cells in a row. It is also the index of the first value that is not a cell,
// settlementInclude.
constexpr qsizetype kOrderValues = std::size(kOrderColumns);
// Positions in kOrderKeys, counted from 0: type is the sixth key, so 5. They are written by hand
// and must follow any change of the order.
enum OrderValue { kOrderType = 5, kDistance = 11, kGrossPay = 12, kOrderFiles = 13 };

constexpr ColumnSpec kChargeColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Date", "date", 110, kShown, kCentre, Column::Date},
    {-1, "Type", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Description", "", 250, kShown, kLeft, Column::None},
};
// Same layout as the order keys: six cells, then settlementInclude at 6 and settlementSkipped at
// 7.
const char *const kChargeKeys[] = {"id", "date", "type", "accountName", "rate", "description", "settlementInclude",
                                   "settlementSkipped"};
constexpr qsizetype kChargeValues = std::size(kChargeColumns);

// updateTotalRows() fills these cells by position, so the two orders must agree.
constexpr ColumnSpec kTotalColumns[] = {
    {-1, "Total Miles", "", 110, kShown, kRight, Column::Double, 3},
    {-1, "Paycheck", "", 110, kShown, kRight, Column::Money},
    {-1, "Deductions", "", 110, kShown, kRight, Column::Money},
    {-1, "Reimbursements", "", 130, kShown, kRight, Column::Money},
    {-1, "Earnings", "", 110, kShown, kRight, Column::Money},
    {-1, "Total", "", 110, kShown, kRight, Column::Money},
};

struct KindInfo
{
    const char *path;   // after "settlements/<carrier>/carrier-prepare-"
    const char *array;
    const char *type;   // of a mark
};
// Indexed by ItemKind, so the entries must stand in the order of that enum.
constexpr KindInfo kKinds[] = {{"movements", "movements", "Movement"}, {"charges", "charges", "CarrierCharge"}};

// Takes the array by reference so that its length is deduced; the key lists need neither a count
// nor a closing null.
template <std::size_t N>
QStringList keysOf(const char *const (&keys)[N])
{
    QStringList texts;
    for (const char *key : keys)
        texts.append(QString::fromLatin1(key));
    return texts;
}

// Both replies carry their figures under this key, though each handler reads only those of its own
// kind.
const QString kTotalKey = QStringLiteral("total.carrier");

// Gives -1 for a name the enum doesn't have. The temporary byte array lives to the end of the
// statement, so the pointer taken from it is valid during the call.
int enumValue(const QMetaEnum &meta, const QVariant &name)
{
    return meta.keyToValue(name.toString().toLatin1().constData());
}

} // namespace

// An id that is not a valid key is kept as an empty text. The parent has a second role as the
// source of company and dates; with a parent of another type the cast gives null, which is why
// each use of m_listModel is checked.
SettlementsCarrierModel::SettlementsCarrierModel(const QString &carrierId, QObject *parent)
    : SettlementsInterface(parent)
    , m_carrierId(DB::ForeignKey(carrierId).isValid() ? carrierId : QString())
{
    m_ordersModel = new SettlementItemsListModel(this);
    m_chargesModel = new SettlementItemsListModel(this);
    m_listModel = qobject_cast<SettlementsCarriersListModel *>(parent);
    setupOrdersTable();
    setupChargesTable();
    setupTotalTable();
    // One step for each of the two loads that select() starts.
    setProgressMaximum(2);
}

SettlementsCarrierModel::~SettlementsCarrierModel() = default;

void SettlementsCarrierModel::setupOrdersTable()
{
    layoutTable(m_ordersModel, ColumnSpec::build(kOrderColumns, kContext), QStringLiteral("settlements_carrier_orders"),
                QStringLiteral("endDate"), true);
    // The check mark of a row is its include flag: a reply sets it from the entry, and a change
    // made in the table comes back through these two signals.
    m_ordersModel->setCheckable(true);
    connect(m_ordersModel, &TableModel::checkedChanged, this, &SettlementsCarrierModel::setMovementIncluded);
    connect(m_ordersModel, &TableModel::checkedAllChanged, this, &SettlementsCarrierModel::setAllMovementsIncluded);
}

void SettlementsCarrierModel::setupChargesTable()
{
    layoutTable(m_chargesModel, ColumnSpec::build(kChargeColumns, kContext), QStringLiteral("settlements_carrier_charges"),
                QStringLiteral("date"), true);
    m_chargesModel->setCheckable(true);
    connect(m_chargesModel, &TableModel::checkedChanged, this, &SettlementsCarrierModel::setChargeIncluded);
    connect(m_chargesModel, &TableModel::checkedAllChanged, this, &SettlementsCarrierModel::setAllChargesIncluded);
}

// Lays out this model itself, which serves as the totals table. It has no default sort, as it
// holds a single row.
void SettlementsCarrierModel::setupTotalTable()
{
    layoutTable(this, ColumnSpec::build(kTotalColumns, kContext), QStringLiteral("settlements_carrier_total"), QString(), false);
}

// The flag has to be stored before loading, because load() sends it as "showHidden". An unchanged
// value returns early and costs no request.
void SettlementsCarrierModel::setShowHiddenOrders(bool show)
{
    if (m_showHiddenOrders == show)
        return;
    m_showHiddenOrders = show;
    emit showHiddenOrdersChanged();
    loadMovements();
}

void SettlementsCarrierModel::setShowHiddenCharges(bool show)
{
    if (m_showHiddenCharges == show)
        return;
    m_showHiddenCharges = show;
    emit showHiddenChargesChanged();
    loadCharges();
}

// --- loading ---

void SettlementsCarrierModel::select()
{
    // With a maximum of 2, this is true at 1: one load has answered and the other is still out.
    // sendMark() also sets the progress to 1, so a refresh is refused until the reload after a
    // mark is done.
    if (progressValue() > 0 && progressValue() < progressMaximum())
        return;
    setRefreshEnabled(false);
    resetProgress();
    // Each reply replaces only its own figures and then redraws the totals. Without this reset,
    // the first reply would be summed with the other kind's figures from the previous load.
    m_totalDistance = m_paycheck = m_deductions = m_reimbursements = m_earnings = 0;
    loadMovements();
    loadCharges();
}

// Starts one load and returns at once; the reply is handled in the lambda. Movements can be loaded
// without a settlement company, charges can't.
void SettlementsCarrierModel::load(ItemKind kind)
{
    const QString company = m_listModel ? m_listModel->invoicingCompanyId() : QString();
    if (kind == Charges && (company.isEmpty() || company == QLatin1String("0"))) {
        // Recorded as a load error and not just reported, so save() refuses until the charges have
        // been loaded. The progress still takes its step, or it would never reach the maximum.
        m_loadErrors[kind] =
            tr("Carrier %1. Can't fill charges table until Settlement Company has been selected").arg(m_carrierId);
        emit error(m_loadErrors[kind]);
        stepProgress();
        return;
    }
    // Only the newest request of a kind may fill its table. If loads 4 and 5 are both out, reply 4
    // finds the counter at 5 and is dropped without a progress step, whichever arrives first.
    // Counting by kind keeps a load of charges from cancelling one of movements.
    const quint64 serial = ++m_loadSerials[kind];
    const QStringList keys = kind == Movements ? keysOf(kOrderKeys) : keysOf(kChargeKeys);
    // The parser returns each row as a list of values in the order of these keys, which is what
    // the reply handlers index into.
    auto *request = new HttpKeyedRowsRequest({{QLatin1String(kKinds[kind].array), keys}}, {kTotalKey});
    request->setAutoDelete(true);
    // Passing this as the context ends the connection with the model, so a late reply can't call
    // into a destroyed object.
    connect(request, &HttpRequest::finished, this, [this, kind, serial](const HttpResult &result) {
        if (serial != m_loadSerials[kind])
            return;
        if (kind == Movements)
            onMovementsLoaded(result);
        else
            onChargesLoaded(result);
    });
    // An empty company becomes 0 here, which can happen for movements only. Without a parent list
    // the cutoff date is sent as a null date.
    request->post(QStringLiteral("settlements/%1/carrier-prepare-%2")
                      .arg(DB::ForeignKey::pathSegment(m_carrierId), QLatin1String(kKinds[kind].path)),
                  HttpParams{{QStringLiteral("settlementCompanyId"), company.toLongLong()},
                             {QStringLiteral("cutoffDate"), m_listModel ? m_listModel->cutoffDate() : QDate()},
                             {QStringLiteral("showHidden"), kind == Movements ? m_showHiddenOrders : m_showHiddenCharges}});
}

// Returns the parser of a usable reply, or null after reporting the error; a success whose parser
// has another type counts as a failure too. On null the progress has already been stepped and the
// caller must just return. On success the caller takes the step, so an accepted load steps exactly
// once. Clearing the stored error is what lets save() go ahead again.
HttpKeyedRowsParser *SettlementsCarrierModel::acceptReply(ItemKind kind, const HttpResult &result)
{
    auto *reply = qobject_cast<HttpKeyedRowsParser *>(result.parser);
    if (result.isSuccess() && reply) {
        m_loadErrors[kind].clear();
        return reply;
    }
    // The table, its entries and figures keep what they held.
    m_loadErrors[kind] = result.isSuccess() ? tr("The server's answer could not be read.") : result.errorString();
    emit error(m_loadErrors[kind]);
    stepProgress();
    return nullptr;
}

void SettlementsCarrierModel::onMovementsLoaded(const HttpResult &result)
{
    HttpKeyedRowsParser *reply = acceptReply(Movements, result);
    if (!reply)
        return;
    // Continues after the cells: Include is 15, Skipped 16 and Status 17, matching the last three
    // order keys.
    enum { Include = kOrderValues, Skipped, Status };
    const QMetaEnum types = QMetaEnum::fromType<OrderModel::Type>();
    const QMetaEnum statuses = QMetaEnum::fromType<OrderModel::Status>();
    m_movementEntries.clear();
    QList<SettlementItemsListModel::Item> items;
    for (QVariantList &values : reply->takeRows(0)) {
        CarrierMovementEntry entry;
        entry.movementId = values.at(0).toUInt();
        entry.orderId = values.at(1).toInt();
        entry.include = values.at(Include).toBool();
        entry.distance = values.at(kDistance).toDouble();
        entry.grossPay = values.at(kGrossPay).toDouble();
        entry.type = enumValue(types, values.at(kOrderType));
        entry.status = enumValue(statuses, values.at(Status));
        m_movementEntries.append(entry);
        // Any value but 0 marks the movement as paid.
        const int mark = values.at(Skipped).toInt() != 0 ? SettlementItemsListModel::Paid : SettlementItemsListModel::NoSkip;
        // Stored back as a double, so the cell has one type whatever type the reply used.
        values[kDistance] = entry.distance;
        values[kOrderFiles] = orderFilesText(values.at(kOrderFiles).toString().split(QLatin1Char(',')));
        // Cuts the row from 18 values to the 15 cells, so it must come after the include, skipped
        // and status values have been read.
        values.resize(kOrderValues);
        items.append({std::move(values), mark, entry.include});
    }
    // The entries must be complete by now. Setting the items may signal check marks back to
    // includeOne(), which then finds each entry equal already and posts nothing.
    m_ordersModel->setItems(std::move(items));
    const QVariantMap total = reply->object(kTotalKey);
    // A figure that is missing from the reply reads as 0. The paycheck comes under the name
    // "movements".
    m_totalDistance = total.value(QStringLiteral("distance")).toDouble();
    m_paycheck = total.value(QStringLiteral("movements")).toDouble();
    updateTotalRows();
    stepProgress();
}

// Runs like onMovementsLoaded(), with a smaller entry and the other three figures. The distance
// and paycheck are left alone, so the two replies may arrive in either order.
void SettlementsCarrierModel::onChargesLoaded(const HttpResult &result)
{
    HttpKeyedRowsParser *reply = acceptReply(Charges, result);
    if (!reply)
        return;
    m_chargeEntries.clear();
    QList<SettlementItemsListModel::Item> items;
    for (QVariantList &values : reply->takeRows(0)) {
        const CarrierChargeEntry entry{values.at(0).toUInt(), values.at(kChargeValues).toBool()};
        m_chargeEntries.append(entry);
        // Only the value 1 counts as paid here, whereas a movement takes any value but 0.
        const int mark = values.at(kChargeValues + 1).toInt() == 1 ? SettlementItemsListModel::Paid
                                                                   : SettlementItemsListModel::NoSkip;
        values.resize(kChargeValues);
        items.append({std::move(values), mark, entry.include});
    }
    m_chargesModel->setItems(std::move(items));
    const QVariantMap total = reply->object(kTotalKey);
    m_deductions = total.value(QStringLiteral("deductions")).toDouble();
    m_reimbursements = total.value(QStringLiteral("reimbursements")).toDouble();
    m_earnings = total.value(QStringLiteral("earnings")).toDouble();
    updateTotalRows();
    stepProgress();
}

// Works out the total from the figures held now, so it can be called after either reply. With a
// paycheck of 1000, reimbursements of 50, earnings of 20 and deductions of 100 the total is 970.
void SettlementsCarrierModel::updateTotalRows()
{
    // One reset of the same row each time: the totals table keeps its cells.
    resetRows({{m_totalDistance, m_paycheck, m_deductions, m_reimbursements, m_earnings,
                ((m_reimbursements + m_paycheck) + m_earnings) - m_deductions}});
}

// --- entries and look-ups ---

QList<QPair<uint, bool>> SettlementsCarrierModel::entries(ItemKind kind) const
{
    // A copy in the order of the entries, so an index into it is also an index into the entries
    // themselves; includeOne() relies on this.
    QList<QPair<uint, bool>> list;
    if (kind == Movements) {
        for (const CarrierMovementEntry &entry : m_movementEntries)
            list.append({entry.movementId, entry.include});
    } else {
        for (const CarrierChargeEntry &entry : m_chargeEntries)
            list.append({entry.id, entry.include});
    }
    return list;
}

// Returns the index of the first match, or -1. A text that is not a whole unsigned number, such as
// "12a", clears ok and skips the loop instead of being searched as 0.
int SettlementsCarrierModel::findMovement(const QString &id) const
{
    bool ok = false;
    const uint wanted = id.toUInt(&ok);
    for (int i = 0; ok && i < m_movementEntries.size(); ++i) {
        if (m_movementEntries.at(i).movementId == wanted)
            return i;
    }
    return -1;
}

bool SettlementsCarrierModel::isOrderGeneral(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 && m_movementEntries.at(i).type == int(OrderModel::Type::General);
}

// An unknown movement gives 0, as in the look-ups below, so a caller can't tell it from a stored
// 0.
uint SettlementsCarrierModel::orderId(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? uint(m_movementEntries.at(i).orderId) : 0;
}

uint SettlementsCarrierModel::orderStatus(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? uint(m_movementEntries.at(i).status) : 0;
}

double SettlementsCarrierModel::distance(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? m_movementEntries.at(i).distance : 0.0;
}

double SettlementsCarrierModel::payUnit(const QString &id) const
{
    const int i = findMovement(id);
    return i >= 0 ? m_movementEntries.at(i).grossPay : 0.0;
}

// --- marks, includes and edits ---

void SettlementsCarrierModel::sendMark(ItemKind kind, const QString &path, const QString &flag, bool on,
                                       const QStringList &ids, std::function<void()> done)
{
    // One step below the maximum, because a single reload follows and its step then completes the
    // progress.
    setProgressValue(progressMaximum() - 1);
    postMark(path, flag, on, ids, QLatin1String(kKinds[kind].type), [this, kind, done = std::move(done)](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString());
        else if (done)
            done();
        // Runs after a failure as well: the check mark in the table has already changed, and
        // loading again brings back the state the server holds.
        load(kind);
    });
}

void SettlementsCarrierModel::includeOne(ItemKind kind, const QString &id, bool checked)
{
    const QList<QPair<uint, bool>> list = entries(kind);
    const uint wanted = id.toUInt();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).first != wanted)
            continue;
        // Equal already, as it is while a reply sets the check marks.
        if (list.at(i).second == checked)
            return;
        sendMark(kind, QStringLiteral("settlements/mark-include"), QStringLiteral("include"), checked, {id},
                 [this, kind, i, checked] {
                     // The entry changes only once the server has accepted the mark. The index is
                     // checked again because a load may have replaced the entries with fewer while
                     // the request was out.
                     if (kind == Movements && i < m_movementEntries.size())
                         m_movementEntries[i].include = checked;
                     else if (kind == Charges && i < m_chargeEntries.size())
                         m_chargeEntries[i].include = checked;
                 });
        return;
    }
}

// Sends only the entries that differ. With 7 included and 8 and 9 not, checking all posts 8 and 9;
// if nothing differs there is no request. The entries are not touched here, as the reload that
// follows rebuilds them.
void SettlementsCarrierModel::includeAll(ItemKind kind, bool checked)
{
    QStringList ids;
    for (const auto &[id, include] : entries(kind)) {
        if (include != checked)
            ids.append(QString::number(id));
    }
    if (!ids.isEmpty())
        sendMark(kind, QStringLiteral("settlements/mark-include"), QStringLiteral("include"), checked, ids);
}

// A null id stands for all included entries of the kind, any other id for that one entry, included
// or not.
void SettlementsCarrierModel::markPaid(ItemKind kind, const QString &id, bool paid)
{
    QStringList ids;
    if (id.isNull()) {
        for (const auto &[entryId, include] : entries(kind)) {
            if (include)
                ids.append(QString::number(entryId));
        }
    } else {
        ids.append(id);
    }
    if (!ids.isEmpty())
        sendMark(kind, QStringLiteral("settlements/mark-paid"), QStringLiteral("paid"), paid, ids);
}

void SettlementsCarrierModel::markOrdersPaid(const QString &id, bool paid) { markPaid(Movements, id, paid); }
void SettlementsCarrierModel::markChargesPaid(const QString &id, bool paid) { markPaid(Charges, id, paid); }

// Shared check of both edits: gives the index of the movement, or -1 after reporting an error. An
// entry without a positive order id is refused too, because the edit is addressed by order and
// movement.
int SettlementsCarrierModel::editedMovement(const QString &id)
{
    const int i = findMovement(id);
    if (i < 0 || m_movementEntries.at(i).orderId <= 0) {
        emit error(tr("There is no movement %1 in this settlement.").arg(id));
        return -1;
    }
    return i;
}

void SettlementsCarrierModel::setDistance(const QString &id, double value)
{
    const int i = editedMovement(id);
    if (i < 0)
        return;
    // As in sendMark(), leaves one step for the reload of the movements that follows the edit.
    setProgressValue(progressMaximum() - 1);
    editMovement(uint(m_movementEntries.at(i).orderId), m_movementEntries.at(i).movementId, MovementField::Distance, value,
                 [this] { loadMovements(); });
}

// The pay unit is held in the entry as grossPay, so that is what the new value is compared with;
// an equal value sends nothing.
void SettlementsCarrierModel::setPayUnit(const QString &id, double value)
{
    const int i = editedMovement(id);
    // A NaN on either side counts as a change.
    if (i < 0 || value == m_movementEntries.at(i).grossPay)
        return;
    editMovement(uint(m_movementEntries.at(i).orderId), m_movementEntries.at(i).movementId, MovementField::PayUnit, value,
                 [this] { loadMovements(); });
}

// --- preview and save ---

void SettlementsCarrierModel::exportToFile(const QUrl &fileUrl)
{
    // Sends just the carrier, the company and the dates. The include flags are not part of it,
    // since each change of them was posted when it was made.
    downloadPreview(fileUrl, int(SettlementModel::SettlementsPayee::Carrier), {
        {QStringLiteral("carrierId"), m_carrierId.toLongLong()},
        {QStringLiteral("invoicingCompanyId"), m_listModel ? m_listModel->invoicingCompanyId().toLongLong() : 0},
        {QStringLiteral("cutoffDate"), dayText(m_listModel ? m_listModel->cutoffDate() : QDate())},
        {QStringLiteral("settlementDate"), dayText(m_listModel ? m_listModel->settlementDate() : QDate())}});
}

QVariantMap SettlementsCarrierModel::settlementBody() const
{
    QVariantMap body = settlementFigures(m_listModel, int(SettlementModel::SettlementsPayee::Carrier), m_paycheck,
                                         m_deductions, m_reimbursements, m_earnings);
    body.insert(QStringLiteral("carrierId"), QVariant::fromValue(DB::ForeignKey(m_carrierId)));
    body.insert(QStringLiteral("distanceTotal"), MoneyConverter::roundMoney(m_totalDistance, 3));
    QList<uint> movements;
    // Entries that are not included stay out of the id list.
    for (const CarrierMovementEntry &entry : m_movementEntries) {
        if (entry.include)
            movements.append(entry.movementId);
    }
    putIds(body, QStringLiteral("movementsForCarrier"), movements);
    QList<uint> charges;
    for (const CarrierChargeEntry &entry : m_chargeEntries) {
        if (entry.include)
            charges.append(entry.id);
    }
    putIds(body, QStringLiteral("carrierCharges"), charges);
    return body;
}

void SettlementsCarrierModel::save(const QString &jobId, bool sendImmediately)
{
    // The second argument is the text "%1", so the result keeps a placeholder: for carrier 12 it
    // reads "Carrier 12. %1", and the reason is put in later, here or by postSettlement().
    const QString failure = tr("Carrier %1. %2").arg(m_carrierId, QStringLiteral("%1"));
    // Figures of a load that failed are not the server's: such a preparation is not saved.
    for (const QString &reason : m_loadErrors) {
        if (!reason.isEmpty()) {
            emit error(failure.arg(reason));
            // Each refusal also reports finished(false), so a caller waiting for the end of the
            // save hears of it.
            emit finished(false);
            return;
        }
    }
    // Tests the four figures and not their total: a paycheck of 100 with deductions of 100 comes
    // to 0 but can still be saved. A distance alone doesn't make a settlement.
    if (m_paycheck == 0 && m_deductions == 0 && m_reimbursements == 0 && m_earnings == 0) {
        emit error(tr("Carrier %1. Settlement cannot be empty.").arg(m_carrierId));
        emit finished(false);
        return;
    }
    postSettlement(settlementBody(), jobId, sendImmediately, failure);
}

#include "moc_settlementscarriermodel.cpp"
