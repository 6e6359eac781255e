#include "gui/models/settlements/settlementsstaffmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpkeyedrowsrequest.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementsstafflistmodel.h"
#include "gui/models/tables/columnspec.h"


#include <cmath>
#include <iterator>

namespace {

using Column = SqlTableColumn;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kShown = Column::Sortable | Column::ShownByDefault;
constexpr int kRequired = kShown | Column::Required;
constexpr char kContext[] = "SettlementsStaffModel";

constexpr ColumnSpec kChargeColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Date", "date", 110, kShown, kCentre, Column::Date},
    {-1, "Type", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Recurring Charge ID", "", 170, kShown, kLeft, Column::None},
    {-1, "Order ID", "", 170, kShown, kLeft, Column::None},
    {-1, "Description", "", 250, kShown, kLeft, Column::None},
};
const char *const kChargeKeys[] = {"id", "date", "type", "accountName", "rate", "recurringChargeId", "orderId",
                                   "description", "settlementInclude", "settlementSkipped"};
constexpr qsizetype kChargeValues = std::size(kChargeColumns);

constexpr ColumnSpec kRecurringColumns[] = {
    {-1, "ID", "ID", 100, kRequired, kLeft, Column::None},
    {-1, "Start", "", 110, kShown, kCentre, Column::Date},
    {-1, "End", "endDate", 110, kShown, kCentre, Column::Date},
    {-1, "Type", "", 100, kShown, kLeft, Column::None},
    {-1, "Expense Account", "", 150, kShown, kLeft, Column::None},
    {-1, "Rate", "", 110, kShown, kRight, Column::Money},
    {-1, "Charge Day", "", 120, kShown, kLeft, Column::DriverRecurringChargeDay},
    {-1, "Description", "", 180, kShown, kLeft, Column::None},
};
// The sort column "endDate" shows "dateTo".
const char *const kRecurringKeys[] = {"id", "dateFrom", "dateTo", "type", "accountName", "rate", "deductionDay",
                                      "description"};
static_assert(std::size(kRecurringColumns) == std::size(kRecurringKeys));

constexpr ColumnSpec kTotalColumns[] = {
    {-1, "Paycheck", "Paycheck", 110, kShown, kRight, Column::Money},
    {-1, "Deductions", "", 110, kShown, kRight, Column::Money},
    {-1, "Reimbursements", "", 130, kShown, kRight, Column::Money},
    {-1, "Earnings", "", 110, kShown, kRight, Column::Money},
    {-1, "Total", "", 110, kShown, kRight, Column::Money},
};

template <std::size_t N>
QStringList keysOf(const char *const (&keys)[N])
{
    QStringList texts;
    for (const char *key : keys)
        texts.append(QString::fromLatin1(key));
    return texts;
}

const QString kTotalKey = QStringLiteral("total.user");

} // namespace

SettlementsStaffModel::SettlementsStaffModel(const QString &userId, QObject *parent)
    : SettlementsInterface(parent)
    , m_userId(DB::ForeignKey(userId).isValid() ? userId : QString())
{
    m_chargesModel = new SettlementItemsListModel(this);
    m_deductionsModel = new SettlementItemsListModel(this);
    m_listModel = qobject_cast<SettlementsStaffListModel *>(parent);
    // Told before anything listens: the list hears of a paycheck only once it is edited.
    m_flatPayment = m_listModel ? m_listModel->staffFlatPayment(m_userId) : 0.0;
    if (m_flatPayment != 0)
        emit flatPaymentChanged();
    setupChargesTable();
    setupRecurringChargesTable();
    setupTotalTable();
    setProgressMaximum(1);
    connect(this, &SettlementsStaffModel::flatPaymentChanged, this, &SettlementsStaffModel::flatPaymentEdited);
    connect(this, &SettlementsStaffModel::showHiddenChargesChanged, this, &SettlementsStaffModel::loadCharges);
}

SettlementsStaffModel::~SettlementsStaffModel() = default;

void SettlementsStaffModel::setupChargesTable()
{
    layoutTable(m_chargesModel, ColumnSpec::build(kChargeColumns, kContext), QStringLiteral("settlements_staff_charges"),
                QStringLiteral("date"), true);
    m_chargesModel->setCheckable(true);
    connect(m_chargesModel, &TableModel::checkedChanged, this, &SettlementsStaffModel::setChargeIncluded);
    connect(m_chargesModel, &TableModel::checkedAllChanged, this, &SettlementsStaffModel::setAllChargesIncluded);
}

void SettlementsStaffModel::setupRecurringChargesTable()
{
    layoutTable(m_deductionsModel, ColumnSpec::build(kRecurringColumns, kContext),
                QStringLiteral("settlements_staff_recurring_charges"), QStringLiteral("endDate"), false);
}

void SettlementsStaffModel::setupTotalTable()
{
    layoutTable(this, ColumnSpec::build(kTotalColumns, kContext), QStringLiteral("settlements_staff_total"), QString(), false);
}

void SettlementsStaffModel::setShowHiddenCharges(bool show)
{
    if (m_showHiddenCharges == show)
        return;
    m_showHiddenCharges = show;
    emit showHiddenChargesChanged();
}

void SettlementsStaffModel::setFlatPayment(double value)
{
    // A NaN on either side counts as a change.
    if (value == m_flatPayment)
        return;
    m_flatPayment = value;
    emit flatPaymentChanged();
}

void SettlementsStaffModel::flatPaymentEdited()
{
    if (m_listModel)
        m_listModel->updatePaycheckMap(m_userId, m_flatPayment);
    updateTotalRow();
}

// --- loading ---

void SettlementsStaffModel::select()
{
    if (progressValue() > 0 && progressValue() < progressMaximum())
        return;
    setRefreshEnabled(false);
    m_paycheck = m_deductions = m_reimbursements = m_earnings = 0;
    resetProgress();
    loadCharges();
}

void SettlementsStaffModel::loadCharges()
{
    const QString company = m_listModel ? m_listModel->invoicingCompanyId() : QString();
    if (company.isEmpty() || company == QLatin1String("0")) {
        m_loadError = tr("Staff %1. Can't fill charges table until Settlement Company has been selected").arg(m_userId);
        emit error(m_loadError);
        stepProgress();
        return;
    }
    const quint64 serial = ++m_loadSerial;
    auto *request = new HttpKeyedRowsRequest({{QStringLiteral("charges"), keysOf(kChargeKeys)},
                                              {QStringLiteral("recurring"), keysOf(kRecurringKeys)}},
                                             {kTotalKey});
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial == m_loadSerial)
            readCharges(result);
    });
    request->post(QStringLiteral("settlements/%1/staff-prepare-charges").arg(DB::ForeignKey::pathSegment(m_userId)),
                  HttpParams{{QStringLiteral("settlementCompanyId"), company.toLongLong()},
                             {QStringLiteral("cutoffDate"), m_listModel->cutoffDate()},
                             {QStringLiteral("showHidden"), m_showHiddenCharges}});
}

void SettlementsStaffModel::readCharges(const HttpResult &result)
{
    auto *reply = qobject_cast<HttpKeyedRowsParser *>(result.parser);
    if (!result.isSuccess() || !reply) {
        // The tables and entries keep what they held.
        m_loadError = result.isSuccess() ? tr("The server's answer could not be read.") : result.errorString();
        emit error(m_loadError);
        stepProgress();
        return;
    }
    m_loadError.clear();
    m_chargeEntries.clear();
    QList<SettlementItemsListModel::Item> items;
    for (QVariantList &values : reply->takeRows(0)) {
        const StaffChargeEntry entry{values.at(0).toUInt(), values.at(kChargeValues).toBool()};
        m_chargeEntries.append(entry);
        const int mark = values.at(kChargeValues + 1).toInt() == 1 ? SettlementItemsListModel::Paid
                                                                   : SettlementItemsListModel::NoSkip;
        values.resize(kChargeValues);
        items.append({std::move(values), mark, entry.include});
    }
    // The rows, sorted as the table is, and the column totals in one reset.
    m_chargesModel->setItems(std::move(items));
    m_deductionsModel->setRows(reply->takeRows(1));
    const QVariantMap total = reply->object(kTotalKey);
    m_deductions = total.value(QStringLiteral("deductions")).toDouble();
    m_reimbursements = total.value(QStringLiteral("reimbursements")).toDouble();
    m_earnings = total.value(QStringLiteral("earnings")).toDouble();
    updateTotalRow();
    stepProgress();
}

void SettlementsStaffModel::updateTotalRow()
{
    m_paycheck = m_flatPayment;
    // One reset of the same row each time: the totals table keeps its cells.
    resetRows({{m_paycheck, m_deductions, m_reimbursements, m_earnings,
                m_reimbursements + m_paycheck + m_earnings - m_deductions}});
}

// --- marks ---

void SettlementsStaffModel::setChargeIncluded(const QString &id, bool include)
{
    const uint wanted = id.toUInt();
    for (int i = 0; i < m_chargeEntries.size(); ++i) {
        if (m_chargeEntries.at(i).id != wanted)
            continue;
        // Equal already, as it is while a reply sets the check marks.
        if (m_chargeEntries.at(i).include != include)
            markChargesIncluded({id}, include, i, true);
        return;
    }
}

void SettlementsStaffModel::setAllChargesIncluded(bool include)
{
    QStringList ids;
    for (const StaffChargeEntry &entry : std::as_const(m_chargeEntries)) {
        if (entry.include != include)
            ids.append(QString::number(entry.id));
    }
    markChargesIncluded(ids, include, -1, false);
}

void SettlementsStaffModel::markChargesIncluded(const QStringList &ids, bool include, int entry, bool singleEntry)
{
    if (ids.isEmpty())
        return;
    setProgressValue(progressMaximum() - 1);
    postMark(QStringLiteral("settlements/mark-include"), QStringLiteral("include"), include, ids,
             QStringLiteral("UserCharge"), [this, include, entry, singleEntry](const HttpResult &result) {
                 if (!result.isSuccess())
                     emit error(result.errorString());
                 else if (singleEntry && entry >= 0 && entry < m_chargeEntries.size())
                     m_chargeEntries[entry].include = include;
                 loadCharges();
             });
}

void SettlementsStaffModel::markChargesPaid(const QString &id, bool paid)
{
    QStringList ids;
    if (id.isNull()) {
        for (const StaffChargeEntry &entry : std::as_const(m_chargeEntries)) {
            if (entry.include)
                ids.append(QString::number(entry.id));
        }
    } else {
        ids.append(id);
    }
    if (ids.isEmpty())
        return;
    setProgressValue(progressMaximum() - 1);
    postMark(QStringLiteral("settlements/mark-paid"), QStringLiteral("paid"), paid, ids, QStringLiteral("UserCharge"),
             [this](const HttpResult &result) {
                 if (!result.isSuccess())
                     emit error(result.errorString());
                 loadCharges();
             });
}

// --- preview and save ---

void SettlementsStaffModel::exportToFile(const QUrl &fileUrl)
{
    downloadPreview(fileUrl, int(SettlementModel::SettlementsPayee::Staff), {
        {QStringLiteral("userId"), m_userId.toLongLong()},
        {QStringLiteral("invoicingCompanyId"), m_listModel ? m_listModel->invoicingCompanyId().toLongLong() : 0},
        {QStringLiteral("cutoffDate"), dayText(m_listModel ? m_listModel->cutoffDate() : QDate())},
        {QStringLiteral("settlementDate"), dayText(m_listModel ? m_listModel->settlementDate() : QDate())},
        {QStringLiteral("paycheck"), m_paycheck}});
}

QVariantMap SettlementsStaffModel::settlementBody() const
{
    QVariantMap body = settlementFigures(m_listModel, int(SettlementModel::SettlementsPayee::Staff), m_paycheck,
                                         m_deductions, m_reimbursements, m_earnings);
    body.insert(QStringLiteral("userId"), QVariant::fromValue(DB::ForeignKey(m_userId)));
    QList<uint> charges;
    for (const StaffChargeEntry &entry : m_chargeEntries) {
        if (entry.include)
            charges.append(entry.id);
    }
    putIds(body, QStringLiteral("userCharges"), charges);
    return body;
}

void SettlementsStaffModel::save(const QString &jobId, bool sendImmediately)
{
    const QString failure = tr("User %1. %2").arg(m_userId, QStringLiteral("%1"));
    // Figures of a load that failed are not the server's: such a preparation is not saved.
    if (!m_loadError.isEmpty()) {
        emit error(failure.arg(m_loadError));
        emit finished(false);
        return;
    }
    postSettlement(settlementBody(), jobId, sendImmediately, failure);
}

#include "moc_settlementsstaffmodel.cpp"
