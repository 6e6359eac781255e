/*
 * Fetches the drivers' pay report for a period and keeps it in three tables: detail lines, a line
 * per driver and the grand total. Drivers enter the list singly through addItem() or in bulk
 * through loadDrivers(), which every add method without arguments uses. select() empties the
 * tables and sends the query, and processResult() fills them from a single reply that carries both
 * levels of detail. resetReport() also runs when the period or company changes or drivers are
 * removed. The exports write the tables as they stand, without asking the server again.
 */
#include "gui/models/reports/driversreportslistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/groups/drivergroupslistmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QMetaEnum>

namespace {

using Cell = ReportsModel::Cell;

// The cells of a detail line, left to right. They must match the 14 columns installed in
// m_reportModel by position: payUnit is the twelfth entry here and lands under Gross, the twelfth
// heading. An entry added or moved here needs the same change there, and kTypeColumn must follow
// the type entry.
const QList<ReportsModel::ReplyColumn> kLineColumns{
    {QStringLiteral("driverName"), Cell::Text},       {QStringLiteral("coDriverName"), Cell::Text},
    {QStringLiteral("truckUnitNumber"), Cell::Text},  {QStringLiteral("driverGroups"), Cell::Text},
    {QStringLiteral("orderId"), Cell::Unsigned},      {QStringLiteral("movementId"), Cell::Unsigned},
    {QStringLiteral("type"), Cell::Number},           {QStringLiteral("locationFromName"), Cell::Text},
    {QStringLiteral("locationToName"), Cell::Text},   {QStringLiteral("dateFrom"), Cell::Date},
    {QStringLiteral("dateTo"), Cell::Date},           {QStringLiteral("payUnit"), Cell::Number},
    {QStringLiteral("distance"), Cell::Number},       {QStringLiteral("arpm"), Cell::Number}};
// The line's order type, read as a number and shown by its name.
constexpr int kTypeColumn = 6;

// Matches the seven columns of m_driversTotalModel by position in the same way.
const QList<ReportsModel::ReplyColumn> kDriverColumns{
    {QStringLiteral("driverName"), Cell::Text},      {QStringLiteral("coDriverName"), Cell::Text},
    {QStringLiteral("truckUnitNumber"), Cell::Text}, {QStringLiteral("driverGroups"), Cell::Text},
    {QStringLiteral("payUnit"), Cell::Number},       {QStringLiteral("distance"), Cell::Number},
    {QStringLiteral("arpm"), Cell::Number}};

// Read from the reply's first row itself rather than from a list inside it, so the grand total is
// one line of three cells.
const QList<ReportsModel::ReplyColumn> kTotalColumns{{QStringLiteral("totalReport.grossPay"), Cell::Number},
                                                     {QStringLiteral("totalReport.distance"), Cell::Number},
                                                     {QStringLiteral("totalReport.arpm"), Cell::Number}};

// Turns an enum value into its enumerator's name, which is the text the query carries:
// DriverModel::Type::Lease becomes "Lease". Renaming an enumerator therefore changes what the
// server receives. The enum must be known to Qt's meta-object system for fromType() to compile.
template<typename Enum>
QString enumKey(Enum value)
{
    // valueToKey() returns null for a value without an enumerator, and fromLatin1() makes an empty
    // string of it.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

} // namespace

// The period starts 15 days before the server's date, so on the 20th it begins on the 5th. The
// tables and the group picker are children of this object and are destroyed with it.
DriversReportsListModel::DriversReportsListModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
    , m_driversTotalModel(new TableModel(this))
    , m_totalModel(new TableModel(this))
    , m_driverGroupsModel(new DriverGroupsListModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int center = Qt::AlignCenter;
    const QString arpmTip = tr("Average Rate per Mile");
    // Two of the column names are used in code: setDefaultSort() sorts by driver, and orderId()
    // reads its cell through OrderID.
    installColumns(m_reportModel,
                   {{tr("Driver"), QStringLiteral("driver"), 150, 9, left, C::None},
                    {tr("Co-driver"), {}, 150, 9, left, C::None},
                    {tr("Truck"), {}, 150, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {tr("Order ID"), QStringLiteral("OrderID"), 100, 9, left, C::None},
                    {tr("Movement ID"), {}, 100, 1, left, C::None},
                    {tr("Type"), {}, 95, 9, left, C::None},
                    {tr("Origin"), {}, 150, 9, left, C::None},
                    {tr("Destination"), {}, 150, 9, left, C::None},
                    {tr("Start Date"), {}, 110, 9, center, C::Date},
                    {tr("End Date"), {}, 110, 9, center, C::Date},
                    {tr("Gross"), {}, 110, 9, right, C::Money},
                    {tr("Distance"), {}, 110, 9, right, C::Double, 3},
                    {tr("ARpM"), {}, 110, 9, right, C::Money, 2, arpmTip}},
                   QStringLiteral("report_drivers"));
    m_reportModel->setDefaultSort(QStringLiteral("driver"), Qt::AscendingOrder);
    installColumns(m_driversTotalModel,
                   {{tr("Driver"), QStringLiteral("driver"), 150, 9, left, C::None},
                    {tr("Co-driver"), {}, 150, 9, left, C::None},
                    {tr("Truck"), {}, 70, 9, left, C::None},
                    {tr("Driver Groups"), {}, 150, 9, left, C::None},
                    {tr("Gross"), {}, 150, 9, right, C::Money},
                    {tr("Distance"), {}, 150, 9, right, C::Double, 3},
                    {tr("ARpM"), {}, 100, 9, right, C::Money, 2, arpmTip}},
                   QStringLiteral("report_drivers_total"));
    m_driversTotalModel->setDefaultSort(QStringLiteral("driver"), Qt::AscendingOrder);
    installColumns(m_totalModel,
                   {{tr("Gross Total"), {}, 150, 8, right, C::Money},
                    {tr("Distance Total"), {}, 150, 8, right, C::Double, 3},
                    {tr("ARpM Total"), {}, 150, 8, right, C::Money}},
                   QStringLiteral("report_drivers_general_total"));
}

// Nothing is cleared or requested here, since one reply fills both the detail lines and the lines
// per driver; the flag picks which of them an export writes.
void DriversReportsListModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

void DriversReportsListModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    resetReport();
}

void DriversReportsListModel::setDateTo(QDate date)
{
    if (date == m_dateTo)
        return;
    m_dateTo = date;
    resetReport();
}

void DriversReportsListModel::setCompanyId(const QString &id)
{
    if (id == m_companyId.text())
        return;
    m_companyId = id;
    resetReport();
}

// Returns to the state before a report: no pending request, empty tables, export switched off.
// Export comes back on when processResult() gets a usable reply.
void DriversReportsListModel::resetReport()
{
    // A late reply would fill the tables under the new parameters.
    dropCurrentRequest();
    m_reportModel->clear();
    m_driversTotalModel->clear();
    m_totalModel->clear();
    setExportEnabled(false);
    setProgress(-1);
}

void DriversReportsListModel::resetListResults()
{
    resetReport();
}

// Quietly ignores an entry without a name or with an id that acceptsListId() turns down.
void DriversReportsListModel::addItem(const QString &id, const QString &fullName)
{
    if (fullName.isEmpty() || !acceptsListId(id))
        return;
    appendListItem(id, fullName);
}

// The report covers the listed drivers, so it is discarded once rows are really gone; a refused
// removal leaves it in place.
bool DriversReportsListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    resetReport();
    return true;
}

// Asks for a short list of drivers under the report's own settings. For example,
// addW2TaxFormDrivers() adds taxForm=W2 after the dates, the two flags and the company. The
// checked driver groups are not sent here; they go with the report query.
void DriversReportsListModel::loadDrivers(const QString &filterKey, const QString &filterValue)
{
    Parameters query;
    // The period is sent whole or not at all: one invalid date leaves out both.
    if (m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    query.append({QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)});
    query.append({QStringLiteral("byOrder"), flagText(m_calculateByOrder)});
    if (m_companyId.isValid())
        query.append({QStringLiteral("companyId"), m_companyId.text()});
    if (!filterKey.isEmpty())
        query.append({filterKey, filterValue});
    query.append({QStringLiteral("report"), QStringLiteral("drivers")});
    loadShortList(QStringLiteral("drivers/short-list"), query);
}

void DriversReportsListModel::addAll()
{
    loadDrivers({}, {});
}

void DriversReportsListModel::addAllCompanyDrivers()
{
    loadDrivers(QStringLiteral("type"), enumKey(DriverModel::Type::Company));
}

void DriversReportsListModel::addAllOwnerOperators()
{
    loadDrivers(QStringLiteral("type"), enumKey(DriverModel::Type::Owner));
}

void DriversReportsListModel::addAllLeasePurchaseDrivers()
{
    loadDrivers(QStringLiteral("type"), enumKey(DriverModel::Type::Lease));
}

// The enumerator is Miles, so the query says payMethod=Miles, as against LoadedMiles in the next
// method.
void DriversReportsListModel::addTotalMilesPayMethodDrivers()
{
    loadDrivers(QStringLiteral("payMethod"), enumKey(DriverModel::PayMethod::Miles));
}

void DriversReportsListModel::addLoadedMilesPayMethodDrivers()
{
    loadDrivers(QStringLiteral("payMethod"), enumKey(DriverModel::PayMethod::LoadedMiles));
}

void DriversReportsListModel::addPercentPayMethodDrivers()
{
    loadDrivers(QStringLiteral("payMethod"), enumKey(DriverModel::PayMethod::Percent));
}

void DriversReportsListModel::addFlatSalaryPayMethodDrivers()
{
    loadDrivers(QStringLiteral("payMethod"), enumKey(DriverModel::PayMethod::FlatSalary));
}

void DriversReportsListModel::addGuaranteedMilesPayMethodDrivers()
{
    loadDrivers(QStringLiteral("payMethod"), enumKey(DriverModel::PayMethod::GuaranteedMiles));
}

// Sends taxForm=F1099, because the enumerator's name goes out as it is, with its leading letter.
void DriversReportsListModel::add1099TaxFormDrivers()
{
    loadDrivers(QStringLiteral("taxForm"), enumKey(TaxFormComboBoxListModel::F1099));
}

void DriversReportsListModel::addW2TaxFormDrivers()
{
    loadDrivers(QStringLiteral("taxForm"), enumKey(TaxFormComboBoxListModel::W2));
}

ReportsModel::Parameters DriversReportsListModel::reportParameters() const
{
    Parameters parameters{{QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)},
                          {QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)},
                          {QStringLiteral("byOrder"), flagText(m_calculateByOrder)}};
    if (m_companyId.isValid())
        parameters.append({QStringLiteral("companyId"), m_companyId.text()});
    // One parameter per checked group under a repeated name: groups 3 and 7 give driverGroupsIds=3
    // and driverGroupsIds=7. With none checked the name is absent.
    for (const QVariant &group : m_driverGroupsModel->checkedValues())
        parameters.append({QStringLiteral("driverGroupsIds"), group.toString()});
    return parameters;
}

// Resets before sending, so old figures are not on show while the request runs or after it fails,
// and an earlier request cannot answer in place of this one.
void DriversReportsListModel::select()
{
    resetReport();
    sendReportRequest(QStringLiteral("driver"), reportParameters());
}

// Finds the cell by column name, not position; a value that is not a number gives 0.
uint DriversReportsListModel::orderId(int selectedRow) const
{
    return m_reportModel->value(selectedRow, QStringLiteral("OrderID")).toUInt();
}

// On an error or an empty reply this returns early, which leaves the tables empty and export off,
// as select() set them.
void DriversReportsListModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap map = result.firstRow();
    if (map.isEmpty())
        return;
    QList<QList<QVariant>> lines = replyRows(map, QStringLiteral("fullReport"), kLineColumns);
    // The order type arrives as a number and is replaced by its name before the table gets the
    // line: a cell of 2.0 becomes typeName(2).
    for (QList<QVariant> &line : lines)
        line[kTypeColumn] = OrderModel::typeName(int(line.at(kTypeColumn).toDouble()));
    const QList<QList<QVariant>> byDriver = replyRows(map, QStringLiteral("shortReport"), kDriverColumns);
    m_reportModel->setRows(lines);
    m_driversTotalModel->setRows(byDriver);
    setSummaryEnabled(!lines.isEmpty() || !byDriver.isEmpty());
    m_totalModel->setRows({replyRow(map, kTotalColumns)});
    // Export is allowed even when there are no lines, because the total row is set regardless.
    setExportEnabled(true);
}

// With allSections both line tables are written whatever m_fullReport says; otherwise that flag
// chooses one. The grand total closes the document in either case.
void DriversReportsListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    createReportBuilder(std::move(done));
    HtmlReportBuilder *builder = currentBuilder();
    builder->addHeader(tr("Drivers Report"), m_dateFrom, m_dateTo);
    builder->addLineBreak();
    if (allSections) {
        builder->addPageTitle(tr("Report:"));
        builder->addTable(m_reportModel);
        builder->addLineBreak();
        builder->addPageTitle(tr("Total by Drivers:"));
        builder->addTable(m_driversTotalModel);
    } else if (m_fullReport) {
        // The line table of the file export goes untitled.
        builder->addTable(m_reportModel);
    } else {
        builder->addPageTitle(tr("Total by Drivers:"));
        builder->addTable(m_driversTotalModel);
    }
    builder->addLineBreak();
    builder->addLineBreak();
    builder->addPageTitle(tr("Total:"));
    builder->addTable(m_totalModel);
    builder->addLineBreak();
    builder->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray DriversReportsListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    if (m_fullReport)
        writer.writeTable(tr("Report"), m_reportModel);
    else
        writer.writeTable(tr("Total by Drivers"), m_driversTotalModel);
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_driversreportslistmodel.cpp"
