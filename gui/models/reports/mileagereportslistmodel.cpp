#include "gui/models/reports/mileagereportslistmodel.h"

#include "core/app/constants.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

namespace {

using Cell = ReportsModel::Cell;

// The position of each table's tax column.
constexpr int kTaxColumn = 7;
constexpr int kTotalTaxColumn = 5;

const QList<ReportsModel::ReplyColumn> kMileageRowColumns{
    {QStringLiteral("truckUnitNumber"), Cell::Text}, {QStringLiteral("state"), Cell::Text},
    {QStringLiteral("totalMiles"), Cell::Number},    {QStringLiteral("emptyMiles"), Cell::Number},
    {QStringLiteral("loadedMiles"), Cell::Number},   {QStringLiteral("gallons"), Cell::Number},
    {QStringLiteral("mpg"), Cell::Number},           {QStringLiteral("taxAmount"), Cell::Number}};

const QList<ReportsModel::ReplyColumn> kMileageTotalColumns{
    {QStringLiteral("milesDrivenTotal"), Cell::Number}, {QStringLiteral("emptyMilesTotal"), Cell::Number},
    {QStringLiteral("loadedMilesTotal"), Cell::Number}, {QStringLiteral("gallonsTotal"), Cell::Number},
    {QStringLiteral("mpgAverage"), Cell::Number},       {QStringLiteral("totalTaxAmount"), Cell::Number}};

} // namespace

MileageReportsListModel::MileageReportsListModel(QObject *parent)
    : ReportsModel(parent)
    , m_mileageModel(new TableModel(this))
    , m_totalModel(new TableModel(this))
    , m_statesModel(new MultiComboBoxModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    const QMap<QString, QString> states = usStates();
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_statesModel->addItemWithShortName(it.key() + QStringLiteral(" - ") + it.value(), it.key(), it.key(), false);
    // Made after the states are in, so filling the list clears nothing.
    connect(m_statesModel, &MultiComboBoxModel::displayTextChanged, this, &MileageReportsListModel::resetReport);

    using C = SqlTableColumn;
    const int right = Qt::AlignRight;
    installColumns(m_mileageModel,
                   {{tr("Truck"), QStringLiteral("truck"), 100, 9, Qt::AlignLeft, C::None},
                    {tr("State"), {}, 75, 9, Qt::AlignLeft, C::None},
                    {tr("Total Miles"), {}, 150, 9, right, C::Double, 3},
                    {tr("Empty Miles"), {}, 150, 9, right, C::Double, 3},
                    {tr("Loaded Miles"), {}, 150, 9, right, C::Double, 3},
                    {tr("Gallons"), {}, 150, 8, right, C::Double, 3},
                    {tr("MpG"), {}, 150, 8, right, C::Double, 2},
                    {tr("Tax Amount"), {}, 150, 2, right, C::Money, 1}},
                   QStringLiteral("report_mileage"));
    m_mileageModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    installColumns(m_totalModel,
                   {{tr("Miles Driven Total"), {}, 150, 9, right, C::Double, 3},
                    {tr("Empty Miles Total"), {}, 150, 9, right, C::Double, 3},
                    {tr("Loaded Miles Total"), {}, 150, 9, right, C::Double, 3},
                    {tr("Gallons Total"), {}, 150, 8, right, C::Double, 3},
                    {tr("MpG Average"), {}, 150, 8, right, C::Double, 2},
                    {tr("Total Tax Amount"), {}, 150, 2, right, C::Money, 1}},
                   QStringLiteral("report_mileage_total"));
    // Hidden whatever the saved layout says: the page shows them for an entered rate.
    setColumnHidden(m_mileageModel, kTaxColumn, true);
    setColumnHidden(m_totalModel, kTotalTaxColumn, true);
    m_mileageModel->select();
    m_totalModel->select();
}

void MileageReportsListModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    resetReport();
    emit dateFilterChanged();
}

void MileageReportsListModel::setDateTo(QDate date)
{
    if (date == m_dateTo)
        return;
    m_dateTo = date;
    resetReport();
    emit dateFilterChanged();
}

void MileageReportsListModel::setTaxRate(double rate)
{
    // A NaN never equals the stored rate, so it counts as a change.
    if (rate == m_taxRate)
        return;
    m_taxRate = rate;
    resetReport();
    emit taxRateChanged();
}

void MileageReportsListModel::setCalculateByDeliveryDate(bool byDelivery)
{
    if (byDelivery == m_calculateByDeliveryDate)
        return;
    m_calculateByDeliveryDate = byDelivery;
    resetReport();
    emit dateFilterChanged();
}

void MileageReportsListModel::resetReport()
{
    // A late reply would fill the tables under the new parameters.
    dropCurrentRequest();
    m_mileageModel->clear();
    m_totalModel->clear();
    setExportEnabled(false);
}

void MileageReportsListModel::resetListResults()
{
    resetReport();
}

void MileageReportsListModel::addItem(const QString &id, const QString &unitNumber)
{
    if (unitNumber.isEmpty() || !acceptsListId(id))
        return;
    appendListItem(id, unitNumber);
}

void MileageReportsListModel::addAllForPeriod()
{
    loadTrucks(true);
}

void MileageReportsListModel::addAll()
{
    loadTrucks(false);
}

void MileageReportsListModel::loadTrucks(bool forPeriod)
{
    Parameters query;
    if (forPeriod && m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    query.append({QStringLiteral("byDelivery"), QVariant(m_calculateByDeliveryDate).toString()});
    query.append({QStringLiteral("report"), QStringLiteral("mileage")});
    loadShortList(QStringLiteral("trucks/short-list"), query);
}

bool MileageReportsListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    resetReport();
    return true;
}

ReportsModel::Parameters MileageReportsListModel::reportParameters() const
{
    Parameters parameters{{QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)},
                          {QStringLiteral("byPickupDate"), QVariant(!m_calculateByDeliveryDate).toString()}};
    const QVariantList states = m_statesModel->checkedValues();
    // The rate is a state's: it goes only with exactly one state.
    if (states.size() == 1)
        parameters.append({QStringLiteral("taxRate"), QString::number(m_taxRate, 'g', 6)});
    for (const QVariant &state : states)
        parameters.append({QStringLiteral("states"), state.toString()});
    return parameters;
}

void MileageReportsListModel::select()
{
    resetReport();
    sendReportRequest(QStringLiteral("mileage"), reportParameters());
}

void MileageReportsListModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap map = result.firstRow();
    if (!map.isEmpty()) {
        const QList<QList<QVariant>> rows = replyRows(map, QStringLiteral("data"), kMileageRowColumns);
        m_mileageModel->setRows(rows);
        setSummaryEnabled(!rows.isEmpty());
        m_totalModel->setRows({replyRow(map, kMileageTotalColumns)});
        setExportEnabled(true);
    }
    m_mileageModel->select();
    m_totalModel->select();
}

void MileageReportsListModel::hideTaxRateColumn(bool hide)
{
    setColumnHidden(m_mileageModel, kTaxColumn, hide);
    setColumnHidden(m_totalModel, kTotalTaxColumn, hide);
    m_mileageModel->select();
    m_totalModel->select();
}

void MileageReportsListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    Q_UNUSED(allSections)
    createReportBuilder(std::move(done));
    HtmlReportBuilder *builder = currentBuilder();
    builder->addHeader(tr("Mileage Report"), m_dateFrom, m_dateTo);
    builder->addLineBreak();
    builder->addPageTitle(tr("Report:"));
    builder->addTable(m_mileageModel);
    builder->addLineBreak();
    builder->addLineBreak();
    builder->addPageTitle(tr("Total:"));
    builder->addTable(m_totalModel);
    builder->addLineBreak();
    builder->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray MileageReportsListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    writer.writeTable(tr("Report"), m_mileageModel);
    // A sheet name takes no colon.
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_mileagereportslistmodel.cpp"
