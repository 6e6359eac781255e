/*
 * Collects the parameters of a toll report, requests it and spreads one reply over three tables:
 * single tolls, sums by truck and the grand total. Changing the dates, the transponders or the
 * pick list goes through clearAll, so the tables do not outlive the parameters they were
 * calculated for. calculate() clears and sends, processResult fills the tables and enables export,
 * and both exports read those tables without asking the server again.
 */
#include "gui/models/reports/tollsreportslistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/groups/drivergroupslistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QSaveFile>

namespace {

using Cell = ReportsModel::Cell;

// Cells are placed by position, so this order must match the columns installed on m_reportModel:
// the fourth key, driverName, lands under "Driver". Adding or moving a column means changing both
// lists.
const QList<ReportsModel::ReplyColumn> kTollColumns{
    {QStringLiteral("date"), Cell::DateTime},          {QStringLiteral("transponder"), Cell::Text},
    {QStringLiteral("truckUnitNumber"), Cell::Text},   {QStringLiteral("driverName"), Cell::Text},
    {QStringLiteral("driverGroups"), Cell::Text},      {QStringLiteral("coordinatorName"), Cell::Text},
    {QStringLiteral("location"), Cell::Text},          {QStringLiteral("plaza"), Cell::Text},
    {QStringLiteral("agency"), Cell::Text},            {QStringLiteral("amount"), Cell::Number}};

// The same pairing for m_tollsTotalModel. The truck comes before the transponder here, the reverse
// of the list above.
const QList<ReportsModel::ReplyColumn> kTollTruckColumns{
    {QStringLiteral("truckUnitNumber"), Cell::Text}, {QStringLiteral("transponder"), Cell::Text},
    {QStringLiteral("driverName"), Cell::Text},      {QStringLiteral("driverGroups"), Cell::Text},
    {QStringLiteral("coordinatorName"), Cell::Text}, {QStringLiteral("amount"), Cell::Number}};

} // namespace

// The period starts as the 15 days up to the server's current date, so on the 20th it runs from
// the 5th. The tables and pickers are children of this model and are deleted with it.
TollsReportsListModel::TollsReportsListModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
    , m_tollsTotalModel(new TableModel(this))
    , m_totalModel(new TableModel(this))
    , m_driverGroupsModel(new DriverGroupsListModel(this))
    , m_filtersModel(new ComboBoxListModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    installColumns(m_reportModel,
                   {{tr("Date"), QStringLiteral("date"), 100, 9, Qt::AlignHCenter | Qt::AlignVCenter, C::DateTime},
                    {tr("Transponder"), {}, 130, 9, left, C::None},
                    {tr("Truck"), {}, 100, 9, left, C::None},
                    {tr("Driver"), {}, 110, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {tr("Coordinator"), {}, 110, 9, left, C::None},
                    {tr("Location"), {}, 100, 9, left, C::None},
                    {tr("Plaza"), {}, 150, 9, left, C::None},
                    {tr("Agency"), {}, 150, 9, left, C::None},
                    {tr("Total"), {}, 110, 9, right, C::Money}},
                   QStringLiteral("report_tolls"));
    // Refers to the column by the name given above; the columns without a name are not sorted by
    // default.
    m_reportModel->setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    installColumns(m_tollsTotalModel,
                   {{tr("Truck"), QStringLiteral("truck"), 100, 9, left, C::None},
                    {tr("Transponder"), {}, 130, 9, left, C::None},
                    {tr("Driver"), {}, 110, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {tr("Coordinator"), {}, 110, 9, left, C::None},
                    {tr("Total"), {}, 110, 9, right, C::Money}},
                   QStringLiteral("report_tolls_total"));
    m_tollsTotalModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    installColumns(m_totalModel, {{tr("Grand Total"), {}, 110, 8, right, C::Money}},
                   QStringLiteral("report_tolls_general_total"));

    // Counts through the enum, so its values must stay consecutive. Each value is stored with its
    // entry and is the number setFilterType expects.
    for (int type = Trucks; type <= Coordinators; ++type)
        m_filtersModel->addItem(filterTypeName(type), type);
}

// The same text labels the entry in the picker and goes into the request as filterType, so
// rewording a label also changes what is sent.
QString TollsReportsListModel::filterTypeName(int filterType)
{
    switch (filterType) {
    case Trucks: return tr("Trucks");
    case Drivers: return tr("Drivers");
    case Coordinators: return tr("Coordinators");
    default: return {};
    }
}

void TollsReportsListModel::setDateFrom(QDate date)
{
    // Setting the same date again keeps the results and leaves a running request alone.
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    clearAll();
}

void TollsReportsListModel::setDateTo(QDate date)
{
    if (date == m_dateTo)
        return;
    m_dateTo = date;
    clearAll();
}

void TollsReportsListModel::setTransponders(const QString &transponders)
{
    // Compared as raw text: "12,13" and "12, 13" differ, so adding a blank clears the results.
    if (transponders == m_transponders)
        return;
    m_transponders = transponders;
    clearAll();
}

// Only picks which table is exported beside the total. One reply fills both, so nothing has to be
// cleared or requested again.
void TollsReportsListModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

// Takes effect at the next loadList or calculate, which read the type when they run.
void TollsReportsListModel::setFilterType(int filterType)
{
    if (filterType == m_filterType)
        return;
    m_filterType = filterType;
    emit filterChanged();
}

// exportEnabled() of this class reads its own flag, not the one behind the base's
// setExportEnabled, so changes must come through here to be announced.
void TollsReportsListModel::setTollsExportEnabled(bool enabled)
{
    if (enabled == m_tollsExportEnabled)
        return;
    m_tollsExportEnabled = enabled;
    emit exportEnabledChanged();
}

// The common reset behind the setters, the pick list changes and calculate(). The parameters and
// the listed ids stay.
void TollsReportsListModel::clearAll()
{
    // A late reply would fill the tables under the new parameters.
    dropCurrentRequest();
    m_reportModel->clear();
    m_tollsTotalModel->clear();
    m_totalModel->clear();
    setTollsExportEnabled(false);
}

// The base runs this hook when it appends an item or loads a short list, which is why addItem and
// loadList do not clear anything themselves.
void TollsReportsListModel::resetListResults()
{
    clearAll();
}

void TollsReportsListModel::addItem(const QString &id, const QString &text)
{
    // Refused without a message: an empty text, an id such as "0", or one that is already listed.
    if (text.isEmpty() || !acceptsListId(id))
        return;
    appendListItem(id, text);
}

void TollsReportsListModel::addAllForPeriod()
{
    loadList(true);
}

void TollsReportsListModel::addAll()
{
    loadList(false);
}

void TollsReportsListModel::loadList(bool forPeriod)
{
    Parameters query;
    // With either date invalid both are left out, and the request becomes the same as the one from
    // addAll().
    if (forPeriod && m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    query.append({QStringLiteral("report"), QStringLiteral("tolls")});
    // Another value lists trucks, as the request then names no filter.
    const QString path = m_filterType == Drivers        ? QStringLiteral("drivers/short-list")
                         : m_filterType == Coordinators ? QStringLiteral("users/coordinators/short-list")
                                                        : QStringLiteral("trucks/short-list");
    loadShortList(path, query);
}

bool TollsReportsListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A refused removal leaves the list as it was, so the results still fit it and are kept.
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    clearAll();
    return true;
}

ReportsModel::Parameters TollsReportsListModel::reportParameters() const
{
    // Unlike in loadList, the dates are sent even when invalid, then as empty text.
    Parameters parameters{{QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)},
                          {QStringLiteral("filterType"), filterTypeName(m_filterType)}};
    // Every part as typed: an empty field sends one empty item, which matches all.
    for (const QString &part : m_transponders.split(QLatin1Char(',')))
        parameters.append({QStringLiteral("transponder"), part});
    // The key is repeated for each checked group, which a list of pairs allows and a map would
    // not. With none checked it is absent.
    for (const QVariant &group : m_driverGroupsModel->checkedValues())
        parameters.append({QStringLiteral("driverGroupsIds"), group.toString()});
    return parameters;
}

void TollsReportsListModel::calculate()
{
    // Must come before sending: clearAll drops the current request, so in the other order it would
    // cancel the one just sent.
    clearAll();
    sendReportRequest(QStringLiteral("toll"), reportParameters());
}

void TollsReportsListModel::processResult(const HttpResult &result)
{
    // The tables were emptied by calculate(), so after a failure they stay empty and export stays
    // off.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap map = result.firstRow();
    if (!map.isEmpty()) {
        const QList<QList<QVariant>> full = replyRows(map, QStringLiteral("fullReport"), kTollColumns);
        const QList<QList<QVariant>> byTruck = replyRows(map, QStringLiteral("shortReport"), kTollTruckColumns);
        m_reportModel->setRows(full);
        m_tollsTotalModel->setRows(byTruck);
        // A summary needs at least one row in either table, while export is enabled below even for
        // a period without tolls.
        setSummaryEnabled(!full.isEmpty() || !byTruck.isEmpty());
        // One row with one cell; the sum is the server's and is not added up from the rows above.
        m_totalModel->setRows({replyRow(map, {{QStringLiteral("total"), Cell::Number}})});
        setTollsExportEnabled(true);
    }
    m_reportModel->select();
    m_tollsTotalModel->select();
    m_totalModel->select();
}

void TollsReportsListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    // Has to come first, as currentBuilder() below returns the builder made here.
    createReportBuilder(std::move(done));
    currentBuilder()->addHeader(tr("Tolls Report"), m_dateFrom, m_dateTo);
    addDetailSections({tr("Report:"), m_reportModel}, {tr("Total by Trucks:"), m_tollsTotalModel},
                      {tr("Total:"), m_totalModel}, m_fullReport, allSections);
    currentBuilder()->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray TollsReportsListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    // Writes the table that fullReport selects, then the total. There is no counterpart to the
    // allSections of the PDF, which prints both.
    if (m_fullReport)
        writer.writeTable(tr("Report"), m_reportModel);
    else
        writer.writeTable(tr("Total by Trucks"), m_tollsTotalModel);
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

// The base's function is not virtual, so a call through a ReportsModel pointer runs that one
// instead. A path with another ending, or a URL that is not a local file and so gives an empty
// path, does nothing.
void TollsReportsListModel::exportToFile(const QUrl &fileUrl)
{
    const QString path = fileUrl.toLocalFile();
    if (path.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
        // The empty callback means the outcome of printing is not reported from here.
        exportToPdf(fileUrl, [](bool) {}, false);
    } else if (path.endsWith(QLatin1String("xlsx"), Qt::CaseInsensitive)) {
        const QByteArray workbook = exportToXlsx();
        // Written whole or not at all: a failed write leaves no half file behind.
        QSaveFile file(path);
        // The order matters: an empty workbook stops before the file is opened, and commit is
        // reached only when every byte was written. Whichever step fails, one error is emitted.
        if (workbook.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size()
            || !file.commit())
            emit error(tr("Could not write the file to selected directory!"));
    }
}

#include "moc_tollsreportslistmodel.cpp"
