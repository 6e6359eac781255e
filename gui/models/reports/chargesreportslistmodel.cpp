/*
 * Requests a charges report for the listed drivers and spreads one reply over three tables: every
 * charge, totals by driver and grand totals. The filters feed both that request and the driver
 * short lists. Changing a date, the charges code or the checked types, or adding or removing a
 * driver, drops the pending request and empties the tables. calculate() starts the request,
 * processResult() fills the tables and enables the export, and the export methods then write from
 * the tables rather than asking the server again.
 */
#include "gui/models/reports/chargesreportslistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/groups/drivergroupslistmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QMetaEnum>

namespace {

using Cell = ReportsModel::Cell;

// Reply fields in the order of the columns installed on m_reportModel; rows are matched by
// position, so a field and its column must be added, moved or removed together.
const QList<ReportsModel::ReplyColumn> kChargeColumns{
    {QStringLiteral("driverName"), Cell::Text},          {QStringLiteral("driverGroups"), Cell::Text},
    {QStringLiteral("chargeId"), Cell::Unsigned},        {QStringLiteral("chargesCode"), Cell::Text},
    {QStringLiteral("recurringChargeId"), Cell::Unsigned}, {QStringLiteral("settlementId"), Cell::Unsigned},
    {QStringLiteral("date"), Cell::Date},                {QStringLiteral("type"), Cell::Text},
    {QStringLiteral("subtype"), Cell::Text},             {QStringLiteral("invoicingCompanyName"), Cell::Text},
    // Spelt so in the reply.
    {QStringLiteral("expenceAccount"), Cell::Text},      {QStringLiteral("rate"), Cell::Number},
    {QStringLiteral("description"), Cell::Text}};

// The last three fields stand in the order of the charge types 1, 2 and 3, which typesChanged()
// relies on to find the column of a type.
const QList<ReportsModel::ReplyColumn> kChargeDriverColumns{
    {QStringLiteral("driverName"), Cell::Text},     {QStringLiteral("driverGroups"), Cell::Text},
    {QStringLiteral("deduction"), Cell::Number},    {QStringLiteral("reimbursement"), Cell::Number},
    {QStringLiteral("earnings"), Cell::Number}};

// Read from the reply's row itself, not from a list in it, to make the single row of grand totals.
// The order is again that of types 1 to 3.
const QList<ReportsModel::ReplyColumn> kChargeTotalColumns{{QStringLiteral("totals.deductions"), Cell::Number},
                                                     {QStringLiteral("totals.reimbursements"), Cell::Number},
                                                     {QStringLiteral("totals.earnings"), Cell::Number}};

// The positions of the three type columns in the per-driver and the grand totals.
constexpr int kDriverTypeColumn = 2;
constexpr int kTotalTypeColumn = 0;

// Ties a subtype to the charge type it belongs to, so that fillSubtype() can offer just those of
// the checked types.
struct SubtypeItem
{
    int type;
    const char *text;
    ChargesReportsListModel::TypeSubtype value;
};

// The context given to QT_TRANSLATE_NOOP has to be the class name, or tr() in fillSubtype() would
// not find the translations. The list shows the subtypes in this order.
const SubtypeItem kSubtypes[] = {
    {1, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Deduction: (without subtype)"),
     ChargesReportsListModel::DeductionWithout},
    {1, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Deduction: Escrow/Security Deposit"),
     ChargesReportsListModel::DeductionEscrow},
    {1, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Deduction: Advance"), ChargesReportsListModel::DeductionAdvance},
    {2, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Reimbursement: (without subtype)"),
     ChargesReportsListModel::ReimbursementWithout},
    {2, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Reimbursement: Escrow/Security Deposit"),
     ChargesReportsListModel::ReimbursementEscrow},
    {3, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Earnings: (without subtype)"),
     ChargesReportsListModel::EarningsWithout},
    {3, QT_TRANSLATE_NOOP("ChargesReportsListModel", "Earnings: Advance"), ChargesReportsListModel::EarningsAdvance}};

// The enumerator's name is what the query carries: 3 gives "DeductionAdvance". Renaming an
// enumerator therefore changes the request. A value outside the enum gives an empty text.
QString subtypeKey(int value)
{
    return QString::fromLatin1(QMetaEnum::fromType<ChargesReportsListModel::TypeSubtype>().valueToKey(value));
}

} // namespace

// Sets up the three tables and the type list. The period starts as the 15 days before the server's
// current date up to that date, so on 20 March it runs from 5 to 20 March.
ChargesReportsListModel::ChargesReportsListModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
    , m_chargesTotalModel(new TableModel(this))
    , m_totalModel(new TableModel(this))
    , m_driverGroupsModel(new DriverGroupsListModel(this))
    , m_typesModel(new MultiComboBoxModel(this))
    , m_subtypesModel(new MultiComboBoxModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    installColumns(m_reportModel,
                   {{tr("Driver"), QStringLiteral("driver"), 150, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {tr("Charge ID"), {}, 100, 9, left, C::None},
                    {tr("Charges Code"), {}, 150, 9, left, C::None},
                    {tr("Recurring Charge ID"), {}, 170, 9, left, C::None},
                    {tr("Settlement ID"), {}, 120, 9, left, C::None},
                    {tr("Date"), {}, 130, 9, Qt::AlignHCenter | Qt::AlignVCenter, C::Date},
                    {tr("Type"), {}, 100, 9, left, C::None},
                    {tr("Subtype"), {}, 150, 9, left, C::DriverRecurringChargeSubtype},
                    {tr("Invoicing Company"), {}, 150, 9, left, C::None},
                    {tr("Expense Account"), {}, 150, 9, left, C::None},
                    {tr("Rate"), {}, 110, 9, right, C::Money},
                    {tr("Description"), {}, 200, 9, left, C::None}},
                   QStringLiteral("report_charges"));
    // Sorts by the key given to the first column above; the two texts have to agree.
    m_reportModel->setDefaultSort(QStringLiteral("driver"), Qt::AscendingOrder);
    installColumns(m_chargesTotalModel,
                   {{tr("Driver"), QStringLiteral("driver"), 150, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {ChargesTypeComboBoxListModel::typeName(1), {}, 110, 9, right, C::Money},
                    {ChargesTypeComboBoxListModel::typeName(2), {}, 150, 9, right, C::Money},
                    {ChargesTypeComboBoxListModel::typeName(3), {}, 110, 9, right, C::Money}},
                   QStringLiteral("report_charges_total"));
    m_chargesTotalModel->setDefaultSort(QStringLiteral("driver"), Qt::AscendingOrder);
    installColumns(m_totalModel,
                   {{tr("Deductions Total"), {}, 110, 8, right, C::Money},
                    {tr("Reimbursements Total"), {}, 150, 8, right, C::Money},
                    {tr("Earnings Total"), {}, 110, 8, right, C::Money}},
                   QStringLiteral("report_charges_general_total"));

    // Added unchecked, which counts as no narrowing: every total shows and no type is sent.
    for (int type = 1; type <= 3; ++type)
        m_typesModel->addItem(ChargesTypeComboBoxListModel::typeName(type), type, false);
    // Connected after the items are in, so that filling the list does not run typesChanged()
    // during construction.
    connect(m_typesModel, &MultiComboBoxModel::displayTextChanged, this, &ChargesReportsListModel::typesChanged);
}

bool ChargesReportsListModel::typeVisible(int type) const
{
    const QVariantList checked = m_typesModel->checkedValues();
    return checked.isEmpty() || checked.contains(type);
}

void ChargesReportsListModel::typesChanged()
{
    for (int type = 1; type <= 3; ++type) {
        // With type 2 this is column 2 + 2 - 1 = 3 by driver and 0 + 2 - 1 = 1 in the grand
        // totals.
        setColumnHidden(m_chargesTotalModel, kDriverTypeColumn + type - 1, !typeVisible(type));
        setColumnHidden(m_totalModel, kTotalTypeColumn + type - 1, !typeVisible(type));
    }
    m_chargesTotalModel->select();
    m_totalModel->select();
    resetResults();
    emit totalValueVisibleChanged();
}

// Rebuilds the subtype list from the checked types. With types 1 and 3 checked and subtypes 3 and
// 5 checked before, it lists 1, 2, 3, 6 and 7, with 3 checked; 5 goes, as it belongs to type 2.
// With no type checked the list is empty.
void ChargesReportsListModel::fillSubtype()
{
    // Read before clear(), which takes the check marks away with the items.
    const QVariantList kept = m_subtypesModel->checkedValues();
    const QVariantList types = m_typesModel->checkedValues();
    m_subtypesModel->clear();
    for (const SubtypeItem &item : kSubtypes) {
        if (types.contains(item.type))
            m_subtypesModel->addItem(tr(item.text), int(item.value), kept.contains(int(item.value)));
    }
}

void ChargesReportsListModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    resetResults();
    emit dateFromChanged();
}

void ChargesReportsListModel::setDateTo(QDate date)
{
    if (date == m_dateTo)
        return;
    m_dateTo = date;
    resetResults();
    emit dateToChanged();
}

void ChargesReportsListModel::setChargesCodeId(const QString &id)
{
    bool ok = false;
    // "007" is kept as "7", while "0", "-5", "abc" and a number too large for uint become empty,
    // which means no code filter.
    const uint number = id.toUInt(&ok, 10);
    const QString kept = ok && number > 0 ? QString::number(number) : QString();
    if (kept == m_chargesCodeId)
        return;
    m_chargesCodeId = kept;
    resetResults();
    emit chargesCodeIdChanged();
}

// Leaves the results in place: one reply fills both the detail and the totals by driver, so the
// switch needs no new request.
void ChargesReportsListModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

void ChargesReportsListModel::resetResults()
{
    // A late reply would fill the tables under the new parameters.
    dropCurrentRequest();
    m_reportModel->clear();
    m_chargesTotalModel->clear();
    m_totalModel->clear();
    setExportEnabled(false);
}

void ChargesReportsListModel::resetListResults()
{
    resetResults();
}

// Does nothing when the name is empty or acceptsListId() refuses the id. Otherwise the results go
// too, as they were made without this driver.
void ChargesReportsListModel::addItem(const QString &id, const QString &fullName, const QString &payToName)
{
    if (fullName.isEmpty() || !acceptsListId(id))
        return;
    // Announced as a reset: the page's list takes the new driver whole.
    beginResetModel();
    Item item;
    item.id = id;
    item.text = fullName;
    item.extraText = payToName;
    m_items.append(item);
    createItemModel(int(m_items.size()) - 1);
    resetResults();
    endResetModel();
}

void ChargesReportsListModel::addAll()
{
    loadDrivers({});
}

void ChargesReportsListModel::addAllCompanyDrivers()
{
    loadDrivers(QString::fromLatin1(QMetaEnum::fromType<DriverModel::Type>().valueToKey(int(DriverModel::Type::Company))));
}

void ChargesReportsListModel::addAllOwnerOperators()
{
    loadDrivers(QString::fromLatin1(QMetaEnum::fromType<DriverModel::Type>().valueToKey(int(DriverModel::Type::Owner))));
}

void ChargesReportsListModel::addAllLeasePurchaseDrivers()
{
    loadDrivers(QString::fromLatin1(QMetaEnum::fromType<DriverModel::Type>().valueToKey(int(DriverModel::Type::Lease))));
}

// A key is repeated for each checked value: two checked types give two pairs under typesKey. What
// is unset adds nothing. The keys are passed in because the two requests name them differently.
void ChargesReportsListModel::appendChargeFilters(Parameters &parameters, const QString &typesKey,
                                                  const QString &subtypesKey) const
{
    if (!m_chargesCodeId.isEmpty())
        parameters.append({QStringLiteral("chargesCode"), m_chargesCodeId});
    for (const QVariant &type : m_typesModel->checkedValues())
        parameters.append({typesKey, ChargesTypeComboBoxListModel::typeName(type.toInt())});
    for (const QVariant &subtype : m_subtypesModel->checkedValues())
        parameters.append({subtypesKey, subtypeKey(subtype.toInt())});
}

void ChargesReportsListModel::loadDrivers(const QString &driverType)
{
    Parameters query;
    // The period is sent whole or not at all; one valid date alone adds neither.
    if (m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    appendChargeFilters(query, QStringLiteral("chargesTypes"), QStringLiteral("chargesSubtypes"));
    if (!driverType.isEmpty())
        query.append({QStringLiteral("type"), driverType});
    query.append({QStringLiteral("report"), QStringLiteral("charges")});
    loadShortList(QStringLiteral("drivers/short-list"), query, QStringLiteral("payTo"));
}

bool ChargesReportsListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    resetResults();
    return true;
}

// Checked driver groups go out as repeated driverGroupsIds pairs. With none checked the key is
// left out.
ReportsModel::Parameters ChargesReportsListModel::reportParameters() const
{
    Parameters parameters{{QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)}};
    appendChargeFilters(parameters, QStringLiteral("types"), QStringLiteral("subtypes"));
    for (const QVariant &group : m_driverGroupsModel->checkedValues())
        parameters.append({QStringLiteral("driverGroupsIds"), group.toString()});
    return parameters;
}

void ChargesReportsListModel::calculate()
{
    // Also drops a request still running, so a second call does not leave two replies to fill the
    // tables.
    resetResults();
    sendReportRequest(QStringLiteral("driver/charge"), reportParameters());
}

void ChargesReportsListModel::processResult(const HttpResult &result)
{
    // calculate() has already emptied the tables, so an error or an empty reply leaves them empty
    // and the export off.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap map = result.firstRow();
    if (map.isEmpty())
        return;
    const QList<QList<QVariant>> detail = replyRows(map, QStringLiteral("fullReport"), kChargeColumns);
    const QList<QList<QVariant>> byDriver = replyRows(map, QStringLiteral("shortReport"), kChargeDriverColumns);
    m_reportModel->setRows(detail);
    m_chargesTotalModel->setRows(byDriver);
    setSummaryEnabled(!detail.isEmpty() || !byDriver.isEmpty());
    m_totalModel->setRows({replyRow(map, kChargeTotalColumns)});
    setExportEnabled(true);
}

void ChargesReportsListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    // The builder has to exist before currentBuilder() is used; the done callback is moved into
    // this call and is not to be used here afterwards.
    createReportBuilder(std::move(done));
    currentBuilder()->addHeader(tr("Driver Charges Report"), m_dateFrom, m_dateTo);
    addDetailSections({tr("Report:"), m_reportModel}, {tr("Total by Drivers:"), m_chargesTotalModel},
                      {tr("Total:"), m_totalModel}, m_fullReport, allSections);
    currentBuilder()->printToPdf(fileUrl, QPageLayout::Landscape, 0);
}

QByteArray ChargesReportsListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    // Writes either the detail or the totals by driver, as fullReport says, and the grand totals
    // after it in both cases.
    if (m_fullReport)
        writer.writeTable(tr("Report"), m_reportModel);
    else
        writer.writeTable(tr("Total by Drivers"), m_chargesTotalModel);
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_chargesreportslistmodel.cpp"
