/*
 * Requests a report on the listed trucks or coordinators and spreads one reply over three tables:
 * movements, trucks and the grand total. Three static arrays describe the columns and drive both
 * sides, the headings installed by the constructor and the keys read by processResult(), so a
 * heading and its value share one position. A change of date, company or list goes through
 * resetReport(), which drops the pending request and empties the tables; select() does the same
 * before it sends a new one. The full-report flag only picks which detail table is exported.
 */
#include "gui/models/reports/trucksreportslistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/reports/trucksreporttablemodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QCoreApplication>

#include <iterator>

namespace {

using Cell = ReportsModel::Cell;
using C = SqlTableColumn;

// One column of a table and the reply key that fills it.
struct Column
{
    // Source text, not yet translated; reportColumns() translates it when the columns are
    // installed.
    const char *title;
    // Needed only where code refers to the column by name, as the default sort does with "truck"
    // and orderId() with "OrderID"; otherwise empty.
    const char *name;
    int width;
    int flags;
    int alignment;
    int type;
    int precision;
    // Translated like the title; an empty text means no tooltip.
    const char *toolTip;
    // Where the value is found in the reply; it is never shown to the user.
    const char *key;
    // How the reply value is read, which is separate from how the table shows it: "dateFrom" is
    // read as Cell::Text but shown as C::Date, and "orderRate" is read as Cell::Number but shown
    // as C::Money.
    Cell cell;
};

// The alignments as plain int, the type of Column::alignment, under short names that keep an array
// entry on one line.
constexpr int L = Qt::AlignLeft;
constexpr int R = Qt::AlignRight;
constexpr int M = Qt::AlignCenter;

// Only marks the text for the translation tools and leaves the literal as it is, since these
// arrays are built before a translator can be installed. The context must be the same as in
// translated(), or the lookup finds nothing.
#define TR(text) QT_TRANSLATE_NOOP("TrucksReportsListModel", text)

// Tooltips used by more than one array are kept here, so that the per-truck and the total columns
// show the same wording.
const char *const kArpm = TR("Average Rate per Mile");
const char *const kTollsAll = TR("All tolls charged to the company");
const char *const kTollsDriver = TR("Tolls charged to the driver, i.e. included on their settlements");
const char *const kCodesAll = TR("All express codes charged to the company");
const char *const kCodesDriver = TR("Express codes charged to the driver, i.e. included on their settlements");
const char *const kFuelAll = TR("All fuel transactions charged to the company");
const char *const kFuelDriver = TR("Fuel transactions charged to the driver, i.e. included on their settlements");

// One line per movement.
const Column kMovementColumns[] = {
    {TR("Driver"), "", 150, 9, L, C::None, 2, "", "driverName", Cell::Text},
    {TR("Co-driver"), "", 150, 9, L, C::None, 2, "", "coDriverName", Cell::Text},
    {TR("Truck"), "truck", 100, 9, L, C::None, 2, "", "truckUnitNumber", Cell::Text},
    {TR("Driver Groups"), "", 150, 9, L, C::None, 2, "", "driverGroups", Cell::Text},
    {TR("Active"), "", 70, 9, M, C::YesNo, 2, "", "isTruckActive", Cell::Bool},
    {TR("Order ID"), "OrderID", 100, 9, L, C::None, 2, "", "orderId", Cell::Unsigned},
    {TR("Movement ID"), "", 100, 1, L, C::None, 2, "", "movementId", Cell::Unsigned},
    {TR("Loaded"), "", 75, 9, L, C::None, 2, "", "loaded", Cell::Bool},
    {TR("Type"), "", 95, 9, L, C::None, 2, "", "orderType", Cell::Number},
    {TR("Split"), "", 70, 9, M, C::YesNo, 2, "", "splitDrop", Cell::Bool},
    {TR("Origin"), "", 150, 9, L, C::None, 2, "", "origin", Cell::Text},
    {TR("Destination"), "", 150, 9, L, C::None, 2, "", "destination", Cell::Text},
    {TR("Pickup Date"), "", 110, 9, M, C::Date, 2, "", "dateFrom", Cell::Text},
    {TR("Delivery Date"), "", 110, 9, M, C::Date, 2, "", "dateTo", Cell::Text},
    {TR("Order Rate"), "", 110, 9, R, C::Money, 2, "", "orderRate", Cell::Number},
    {TR("Gross Pay"), "", 110, 9, R, C::Money, 2, "", "grossPay", Cell::Number},
    {TR("Margin"), "", 110, 9, R, C::Money, 2, "", "margin", Cell::Number},
    {TR("Order Accessorials"), "", 150, 9, R, C::Money, 2, "", "orderAccessorials", Cell::Number},
    {TR("Order Total"), "", 110, 9, R, C::Money, 2, "", "orderTotal", Cell::Number},
    {TR("ARpM"), "", 100, 9, R, C::Money, 2, kArpm, "arpm", Cell::Number},
    {TR("Distance"), "", 110, 9, R, C::Double, 3, "", "distance", Cell::Number},
    {TR("Driver Paycheck"), "", 150, 1, R, C::Money, 2, "", "paycheck", Cell::Number},
    {TR("Owner Paycheck"), "", 150, 1, R, C::Money, 2, "", "ownerPaycheck", Cell::Number},
    {TR("Paycheck Total"), "", 150, 9, R, C::Money, 2, "", "totalPaycheck", Cell::Number},
};
// Zero-based positions in kMovementColumns, where "Driver" is 0, "Movement ID" is 6, "Loaded" is 7
// and "Type" is 8. processResult() rewrites the cells at these positions, so a column inserted
// before them must move both numbers.
constexpr int kLoadedColumn = 7;
constexpr int kTypeColumn = 8;

// One line per truck.
const Column kTruckColumns[] = {
    {TR("Truck"), "truck", 100, 9, L, C::None, 2, "", "truckUnitNumber", Cell::Text},
    {TR("Active"), "", 70, 9, M, C::YesNo, 2, "", "isTruckActive", Cell::Bool},
    {TR("Rate"), "", 150, 3, R, C::Money, 2, "", "rate", Cell::Number},
    {TR("Gross Pay"), "", 110, 9, R, C::Money, 2, "", "grossPay", Cell::Number},
    {TR("Margin"), "", 110, 9, R, C::Money, 2, "", "margin", Cell::Number},
    {TR("Accessorials"), "", 150, 3, R, C::Money, 2, "", "accessorials", Cell::Number},
    {TR("Order Total"), "", 150, 9, R, C::Money, 2, "", "orderTotal", Cell::Number},
    {TR("Miles Total"), "", 150, 9, R, C::Double, 3, "", "distance", Cell::Number},
    {TR("Loaded Miles"), "", 150, 9, R, C::Double, 3, "", "loadedMiles", Cell::Number},
    {TR("Empty Miles"), "", 150, 9, R, C::Double, 3, "", "emptyMiles", Cell::Number},
    {TR("ARpM"), "", 100, 9, R, C::Money, 2, kArpm, "arpm", Cell::Number},
    {TR("Tolls: All"), "", 130, 3, R, C::Money, 2, kTollsAll, "tollsAll", Cell::Number},
    {TR("Tolls: Driver"), "", 130, 3, R, C::Money, 2, kTollsDriver, "tollsDriver", Cell::Number},
    {TR("Tolls: Net"), "", 130, 9, R, C::Money, 2,
     TR("The difference between all tolls charged to the company and the amount charged to the driver"), "tollsNet",
     Cell::Number},
    {TR("Express Codes: All"), "", 130, 3, R, C::Money, 2, kCodesAll, "expressCodesAll", Cell::Number},
    {TR("Express Codes: Driver"), "", 130, 3, R, C::Money, 2, kCodesDriver, "expressCodesDriver", Cell::Number},
    {TR("Express Codes: Net"), "", 110, 9, R, C::Money, 2,
     TR("The difference between all express codes charged to the company and the amount charged to the driver"),
     "expressCodesNet", Cell::Number},
    {TR("Fuel: All"), "", 130, 3, R, C::Money, 2, kFuelAll, "fuelCardsAll", Cell::Number},
    {TR("Fuel: Driver"), "", 130, 3, R, C::Money, 2, kFuelDriver, "fuelCardsDriver", Cell::Number},
    {TR("Fuel: Net"), "", 130, 9, R, C::Money, 2,
     TR("The difference between all fuel transactions charged to the company and the amount charged to the driver"),
     "fuelCardsNet", Cell::Number},
    {TR("Fuel Gallons"), "", 130, 9, R, C::Double, 3, "", "fuelGallons", Cell::Number},
    {TR("MpG"), "", 100, 3, R, C::Double, 2, TR("Miles per Gallon"), "milePerGallon", Cell::Number},
    {TR("FpM"), "", 100, 3, R, C::Money, 2, TR("Fuel per Mile"), "fuelPerMile", Cell::Number},
    {TR("Driver Groups"), "", 150, 9, L, C::None, 2, "", "driverGroups", Cell::Text},
    {TR("Driver Paycheck"), "", 160, 1, R, C::Money, 2, "", "paycheck", Cell::Number},
    {TR("Owner Paycheck"), "", 150, 1, R, C::Money, 2, "", "ownerPaycheck", Cell::Number},
    {TR("Paycheck Total"), "", 150, 9, R, C::Money, 2, "", "totalPaycheck", Cell::Number},
    {TR("Driver Charges"), "", 130, 1, R, C::Money, 2, "", "driverCharges", Cell::Number},
    {TR("Owner Charges"), "", 130, 1, R, C::Money, 2, "", "ownerCharges", Cell::Number},
    {TR("Charges Total"), "", 130, 9, R, C::Money, 2, "", "totalCharges", Cell::Number},
    {TR("Truck Charges"), "", 130, 9, R, C::Money, 2, "", "truckCharges", Cell::Number},
    {TR("Maintenance Expenses"), "", 150, 9, R, C::Money, 2, "", "maintenance", Cell::Number},
    {TR("Cost"), "", 110, 9, R, C::Money, 2, "", "cost", Cell::Number},
    {TR("Cost Per Mile"), "", 150, 9, R, C::Money, 2, "", "costPerMile", Cell::Number},
    {TR("Profit"), "", 150, 1, R, C::Money, 2, "", "profit", Cell::Number},
};

// The grand total.
const Column kTotalColumns[] = {
    {TR("Number of Trucks"), "", 150, 8, R, C::Integer, 2, "", "totalReport.numOfTrucks", Cell::Integer},
    {TR("Rate Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.rate", Cell::Number},
    {TR("Gross Pay Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.grossPay", Cell::Number},
    {TR("Margin"), "", 150, 8, R, C::Money, 2, "", "totalReport.margin", Cell::Number},
    {TR("Accessorials Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.accessorials", Cell::Number},
    {TR("Order Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.orderTotal", Cell::Number},
    {TR("Miles Total"), "", 150, 8, R, C::Double, 3, "", "totalReport.miles", Cell::Number},
    {TR("Loaded Miles Total"), "", 150, 8, R, C::Double, 3, "", "totalReport.loadedMiles", Cell::Number},
    {TR("Empty Miles Total"), "", 150, 8, R, C::Double, 3, "", "totalReport.emptyMiles", Cell::Number},
    {TR("ARpM Total"), "", 100, 8, R, C::Money, 2, kArpm, "totalReport.arpm", Cell::Number},
    {TR("Tolls: Total"), "", 130, 3, R, C::Money, 2, kTollsAll, "totalReport.tollsAll", Cell::Number},
    {TR("Tolls: Driver Total"), "", 130, 3, R, C::Money, 2, kTollsDriver, "totalReport.tollsDriver", Cell::Number},
    {TR("Tolls: Net Total"), "", 130, 8, R, C::Money, 2, "", "totalReport.tollsNet", Cell::Number},
    {TR("Express Codes: Total"), "", 130, 3, R, C::Money, 2, kCodesAll, "totalReport.expressCodesAll", Cell::Number},
    {TR("Express Codes: Driver Total"), "", 130, 3, R, C::Money, 2, kCodesDriver, "totalReport.expressCodesDriver",
     Cell::Number},
    {TR("Express Codes: Net Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.expressCodesNet", Cell::Number},
    {TR("Fuel: Total"), "", 130, 3, R, C::Money, 2, kFuelAll, "totalReport.fuelCardsAll", Cell::Number},
    {TR("Fuel: Driver Total"), "", 130, 3, R, C::Money, 2, kFuelDriver, "totalReport.fuelCardsDriver", Cell::Number},
    {TR("Fuel: Net Total"), "", 130, 8, R, C::Money, 2, "", "totalReport.fuelCardsNet", Cell::Number},
    {TR("Fuel Gallons Total"), "", 130, 8, R, C::Double, 3, "", "totalReport.fuelGallons", Cell::Number},
    {TR("MpG"), "", 100, 2, R, C::Double, 2, TR("Miles per Gallon"), "totalReport.milePerGallon", Cell::Number},
    {TR("FpM"), "", 100, 2, R, C::Money, 2, TR("Fuel per Mile"), "totalReport.fuelPerMile", Cell::Number},
    {TR("Driver Paycheck Total"), "", 160, 1, R, C::Money, 2, "", "totalReport.paycheck", Cell::Number},
    {TR("Owner Paycheck Total"), "", 150, 1, R, C::Money, 2, "", "totalReport.ownerPaycheck", Cell::Number},
    {TR("Paycheck Total"), "", 150, 9, R, C::Money, 2, "", "totalReport.totalPaycheck", Cell::Number},
    {TR("Driver Charges Total"), "", 130, 1, R, C::Money, 2, "", "totalReport.driverCharges", Cell::Number},
    {TR("Owner Charges Total"), "", 130, 1, R, C::Money, 2, "", "totalReport.ownerCharges", Cell::Number},
    {TR("Charges Total"), "", 130, 9, R, C::Money, 2, "", "totalReport.totalCharges", Cell::Number},
    {TR("Truck Charges Total"), "", 130, 8, R, C::Money, 2, "", "totalReport.truckCharges", Cell::Number},
    {TR("Maintenance Expenses Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.maintenance", Cell::Number},
    {TR("Cost Total"), "", 110, 8, R, C::Money, 2, "", "totalReport.cost", Cell::Number},
    {TR("Cost per Mile Total"), "", 150, 8, R, C::Money, 2, "", "totalReport.costPerMile", Cell::Number},
    {TR("Profit Total"), "", 150, 2, R, C::Money, 2, "", "totalReport.profit", Cell::Number},
};

#undef TR

// Looks up a text marked with TR in the language active at the time of the call. An empty text
// skips the lookup and gives an empty string.
QString translated(const char *text)
{
    return *text ? QCoreApplication::translate("TrucksReportsListModel", text) : QString();
}

// N is deduced from the array, so the list has one entry for each array entry, in the same order,
// whatever is added or removed.
template <std::size_t N>
QList<ReportsModel::ReportColumn> reportColumns(const Column (&columns)[N])
{
    QList<ReportsModel::ReportColumn> list;
    list.reserve(qsizetype(N));
    for (const Column &column : columns)
        list.append({translated(column.title), QString::fromLatin1(column.name), column.width, column.flags,
                     column.alignment, column.type, column.precision, translated(column.toolTip)});
    return list;
}

// The counterpart of reportColumns() for reading: entry i here fills column i there, because both
// walk the same array.
template <std::size_t N>
QList<ReportsModel::ReplyColumn> replyColumns(const Column (&columns)[N])
{
    QList<ReportsModel::ReplyColumn> list;
    list.reserve(qsizetype(N));
    for (const Column &column : columns)
        list.append({QString::fromLatin1(column.key), column.cell});
    return list;
}

// The lines of a list, each followed by its truck group's colour.
QList<QList<QVariant>> colouredRows(const QVariantMap &reply, const QString &listKey,
                                    const QList<ReportsModel::ReplyColumn> &columns)
{
    // A copy is extended because the caller's lists are static and used again for every reply;
    // appending to them would add one more colour key each time.
    QList<ReportsModel::ReplyColumn> withColour = columns;
    // The colour must come last: TrucksReportTableModel::rowColor() looks for it right after the
    // values of the columns. The movements have 24 columns, at 0 to 23, so their colour is at 24.
    withColour.append({QStringLiteral("truckGroupColor"), Cell::Text});
    return ReportsModel::replyRows(reply, listKey, withColour);
}

} // namespace

// The period starts out as the last 15 days up to the server's current date: on 20 March it runs
// from 5 March to 20 March, both days named in the request.
TrucksReportsListModel::TrucksReportsListModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TrucksReportTableModel(this))
    , m_trucksTotalModel(new TrucksReportTableModel(this))
    , m_totalModel(new TableModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    installColumns(m_reportModel, reportColumns(kMovementColumns), QStringLiteral("report_trucks"));
    // "truck" is the name given to the truck column in the array; the per-truck table uses the
    // same name. The total table gets no default sort, as it holds a single row.
    m_reportModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    installColumns(m_trucksTotalModel, reportColumns(kTruckColumns), QStringLiteral("report_trucks_total"));
    m_trucksTotalModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    installColumns(m_totalModel, reportColumns(kTotalColumns), QStringLiteral("report_trucks_general_total"));
}

// Defined here and not in the header, which only forward-declares TrucksReportTableModel: turning
// its pointer into a TableModel pointer needs the full class.
TableModel *TrucksReportsListModel::reportModel() const
{
    return m_reportModel;
}

TableModel *TrucksReportsListModel::trucksTotalModel() const
{
    return m_trucksTotalModel;
}

void TrucksReportsListModel::setDateFrom(QDate date)
{
    // Unlike the end date, an invalid start date is accepted. loadList() then leaves the period
    // out, and reportParameters() sends an empty "dateFrom".
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    resetReport();
}

void TrucksReportsListModel::setDateTo(QDate date)
{
    // Setting the same date again returns early, so it does not throw away a report that is
    // already shown.
    if (!date.isValid() || date == m_dateTo)
        return;
    m_dateTo = date;
    resetReport();
}

void TrucksReportsListModel::setCalculateByTruck(bool byTruck)
{
    // The signal is sent only on a real change, which keeps bound properties from triggering each
    // other without end.
    if (byTruck == m_calculateByTruck)
        return;
    m_calculateByTruck = byTruck;
    emit calculateByTruckChanged();
}

// Nothing is cleared or requested again, because each reply fills both detail tables; the flag
// decides which of them the exports take.
void TrucksReportsListModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

void TrucksReportsListModel::setCompanyId(const QString &id)
{
    if (id == m_companyId.text())
        return;
    m_companyId = id;
    // The listed trucks may belong to another company.
    if (m_calculateByTruck)
        clearEverything();
    // Also needed when the list holds coordinators: the list stays, but the figures were requested
    // for the previous company.
    resetReport();
}

// Brings the model back to the state before a request. Setters, row removal and select() all come
// through here, so the tables do not keep figures that belong to other parameters.
void TrucksReportsListModel::resetReport()
{
    // A late reply would fill the tables under the new parameters.
    dropCurrentRequest();
    m_reportModel->clear();
    m_trucksTotalModel->clear();
    m_totalModel->clear();
    setProgress(-1);
    setExportEnabled(false);
}

// Gives the base class's hook the same clearing as a changed date or company.
void TrucksReportsListModel::resetListResults()
{
    resetReport();
}

void TrucksReportsListModel::addItem(const QString &id, const QString &text, const QString &companyId)
{
    // An entry needs a text to show and an id that acceptsListId() lets in.
    if (text.isEmpty() || !acceptsListId(id))
        return;
    // With company 7 chosen, a truck that comes with company 8, or with none, is left out. The
    // two-argument overload passes an empty company, so it adds nothing in that state.
    // Coordinators are not checked.
    if (m_calculateByTruck && m_companyId.isValid() && companyId != m_companyId.text())
        return;
    appendListItem(id, text);
}

bool TrucksReportsListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The base class removes the rows first; if it refuses, the list is unchanged and the report
    // shown still fits it.
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    // The figures included the removed entries, so they no longer match the list.
    resetReport();
    return true;
}

// Asks the server for the entries to list: coordinators or trucks, depending on the mode. Only the
// truck list is narrowed by period and company.
void TrucksReportsListModel::loadList(bool forPeriod)
{
    if (!m_calculateByTruck) {
        loadShortList(QStringLiteral("users/coordinators/short-list"), {});
        return;
    }
    Parameters query;
    // The period is sent only as a whole; if either date is invalid, the request goes out as it
    // does for addAll().
    if (forPeriod && m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    // Sent even when there is no period in the query.
    query.append({QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)});
    if (m_companyId.isValid())
        query.append({QStringLiteral("companyId"), m_companyId.text()});
    loadShortList(QStringLiteral("trucks/short-list"), query);
}

void TrucksReportsListModel::addAll()
{
    loadList(false);
}

void TrucksReportsListModel::addAllForPeriod()
{
    loadList(true);
}

// Builds the part of the query that does not depend on the list. The company is added last and
// only if one is set, so its absence means no restriction by company.
ReportsModel::Parameters TrucksReportsListModel::reportParameters() const
{
    Parameters parameters{{QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)},
                          {QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)},
                          {QStringLiteral("byTruck"), flagText(m_calculateByTruck)}};
    if (m_companyId.isValid())
        parameters.append({QStringLiteral("companyId"), m_companyId.text()});
    return parameters;
}

void TrucksReportsListModel::select()
{
    // Must come before sending: it drops an earlier request that is still running, so two replies
    // cannot compete for the tables.
    resetReport();
    sendReportRequest(QStringLiteral("truck"), reportParameters());
}

uint TrucksReportsListModel::orderId(int selectedRow) const
{
    // Finds the cell by column name, so the column can be moved within the array without changing
    // this. A value that is not a number gives 0.
    return m_reportModel->value(selectedRow, QStringLiteral("OrderID")).toUInt();
}

void TrucksReportsListModel::processResult(const HttpResult &result)
{
    // select() has already emptied the tables, so after an error they stay empty and the export
    // stays disabled.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    // The whole report arrives as one row: "fullReport" holds the movements, "shortReport" the
    // trucks, and the "totalReport." keys the grand total.
    const QVariantMap map = result.firstRow();
    // An empty reply is not reported as an error; the tables stay as select() left them.
    if (map.isEmpty())
        return;
    // Built at the first reply and then reused. They hold only keys and cell kinds, no translated
    // text, so a change of language does not make them outdated.
    static const QList<ReplyColumn> movementKeys = replyColumns(kMovementColumns);
    static const QList<ReplyColumn> truckKeys = replyColumns(kTruckColumns);
    static const QList<ReplyColumn> totalKeys = replyColumns(kTotalColumns);
    QList<QList<QVariant>> movements = colouredRows(map, QStringLiteral("fullReport"), movementKeys);
    // Replaces raw values with readable text before the rows reach the table. It relies on every
    // line having a cell at both positions, which holds as long as the lines are built from
    // kMovementColumns.
    for (QList<QVariant> &movement : movements) {
        movement[kLoadedColumn] = movement.at(kLoadedColumn).toBool() ? tr("Loaded") : tr("Empty");
        // The type code is read as a number like the money columns, so it goes through double to
        // int before the lookup: 2.0 asks for the name of type 2.
        movement[kTypeColumn] = OrderModel::typeName(int(movement.at(kTypeColumn).toDouble()));
    }
    const QList<QList<QVariant>> trucks = colouredRows(map, QStringLiteral("shortReport"), truckKeys);
    m_reportModel->setRows(movements);
    m_trucksTotalModel->setRows(trucks);
    // Either detail table having lines is enough.
    setSummaryEnabled(!movements.isEmpty() || !trucks.isEmpty());
    // A single row without a colour value, since this table is a plain TableModel.
    m_totalModel->setRows({replyRow(map, totalKeys)});
    // Enabled even without movements or trucks, because the total row is there to export.
    setExportEnabled(true);
}

void TrucksReportsListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    createReportBuilder(std::move(done));
    HtmlReportBuilder *builder = currentBuilder();
    builder->addHeader(tr("Trucks Report"), m_dateFrom, m_dateTo);
    // With allSections both detail tables are printed; otherwise exactly one is, picked by the
    // full-report flag. The total follows in either case.
    if (allSections || m_fullReport) {
        builder->addPageTitle(tr("Report:"));
        builder->addTable(m_reportModel);
        builder->addLineBreak();
    }
    if (allSections || !m_fullReport) {
        builder->addPageTitle(tr("Total by Trucks:"));
        builder->addTable(m_trucksTotalModel);
    }
    builder->addLineBreak();
    builder->addPageTitle(tr("Total:"));
    builder->addTable(m_totalModel);
    builder->addLineBreak();
    // Comes last, once all sections have been added to the builder.
    builder->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray TrucksReportsListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    // There is no option for all sections here: the file gets one detail table, the one the flag
    // selects, followed by the total.
    if (m_fullReport)
        writer.writeTable(tr("Report"), m_reportModel);
    else
        writer.writeTable(tr("Total by Trucks"), m_trucksTotalModel);
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_trucksreportslistmodel.cpp"
