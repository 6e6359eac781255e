/*
 * Requests a dispatch report for the listed coordinators and spreads one reply over four tables:
 * the orders, totals by truck, totals by coordinator and grand totals. The constructor lays out
 * the columns, and the reply fields at the top are read in that same order. select() empties the
 * tables and sends the request, and processResult() fills them and enables the export. The flags
 * and dates are read when the request is built, and a new date or coordinator empties the tables.
 * Both exports write from the filled tables without asking the server again.
 */
#include "gui/models/reports/dispatchreportstablemodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QMetaEnum>

namespace {

using Cell = ReportsModel::Cell;

// Sixteen fields for the sixteen columns of m_reportModel, matched by position, so the two lists
// have to change together, and kTypeColumn with them.
const QList<ReportsModel::ReplyColumn> kOrderColumns{
    {QStringLiteral("coordinatorName"), Cell::Text},    {QStringLiteral("truckUnitNumber"), Cell::Text},
    {QStringLiteral("driverName"), Cell::Text},         {QStringLiteral("coDriverName"), Cell::Text},
    {QStringLiteral("orderId"), Cell::Unsigned},        {QStringLiteral("orderType"), Cell::Text},
    {QStringLiteral("originAddress"), Cell::Text},      {QStringLiteral("destinationAddress"), Cell::Text},
    {QStringLiteral("dateFrom"), Cell::DateTime},       {QStringLiteral("dateTo"), Cell::DateTime},
    {QStringLiteral("rate"), Cell::Number},             {QStringLiteral("total"), Cell::Number},
    {QStringLiteral("grossPay"), Cell::Number},         {QStringLiteral("distance"), Cell::Number},
    {QStringLiteral("arpm"), Cell::Number},             {QStringLiteral("margin"), Cell::Number}};
// The order's type, sent as an enumerator name and shown by its display text.
constexpr int kTypeColumn = 5;

// Rows for m_longTotalModel, in its column order. The figures are the server's: arpm and margin
// are not worked out from the other fields here.
const QList<ReportsModel::ReplyColumn> kTruckColumns{
    {QStringLiteral("truckUnitNumber"), Cell::Text}, {QStringLiteral("driverName"), Cell::Text},
    {QStringLiteral("coDriverName"), Cell::Text},    {QStringLiteral("rate"), Cell::Number},
    {QStringLiteral("total"), Cell::Number},         {QStringLiteral("grossPay"), Cell::Number},
    {QStringLiteral("distance"), Cell::Number},      {QStringLiteral("arpm"), Cell::Number},
    {QStringLiteral("margin"), Cell::Number}};

// Has agpt between arpm and margin, which the other lists lack; m_shortTotalModel has its column
// in the same place.
const QList<ReportsModel::ReplyColumn> kCoordinatorColumns{
    {QStringLiteral("coordinatorName"), Cell::Text}, {QStringLiteral("rate"), Cell::Number},
    {QStringLiteral("total"), Cell::Number},         {QStringLiteral("grossPay"), Cell::Number},
    {QStringLiteral("distance"), Cell::Number},      {QStringLiteral("arpm"), Cell::Number},
    {QStringLiteral("agpt"), Cell::Number},          {QStringLiteral("margin"), Cell::Number}};

const QList<ReportsModel::ReplyColumn> kTotalColumns{
    {QStringLiteral("totalReport.rate"), Cell::Number},     {QStringLiteral("totalReport.total"), Cell::Number},
    {QStringLiteral("totalReport.grossPay"), Cell::Number}, {QStringLiteral("totalReport.distance"), Cell::Number},
    {QStringLiteral("totalReport.arpm"), Cell::Number},     {QStringLiteral("totalReport.margin"), Cell::Number}};

} // namespace

// Sets up the four tables with their columns. The period starts as the 15 days before the server's
// current date up to that date: on 20 March, from 5 to 20 March.
DispatchReportsTableModel::DispatchReportsTableModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
    , m_longTotalModel(new TableModel(this))
    , m_shortTotalModel(new TableModel(this))
    , m_totalModel(new TableModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int center = Qt::AlignCenter;
    const QString arpmTip = tr("Average Rate per Mile");
    // The keys serve lookups by name: "coordinator" for the default sort and "OrderID" for
    // orderId(). Renaming one here needs the same change there.
    installColumns(m_reportModel,
                   {{tr("Coordinator"), QStringLiteral("coordinator"), 150, 9, left, C::None},
                    {tr("Truck"), {}, 70, 9, left, C::None},
                    {tr("Driver"), {}, 150, 9, left, C::None},
                    {tr("Co-driver"), {}, 150, 9, left, C::None},
                    {tr("Order ID"), QStringLiteral("OrderID"), 100, 9, left, C::None},
                    {tr("Type"), {}, 95, 9, left, C::None},
                    {tr("Origin"), {}, 150, 9, left, C::None},
                    {tr("Destination"), {}, 150, 9, left, C::None},
                    {tr("Pickup Date"), {}, 110, 9, center, C::Date},
                    {tr("Delivery Date"), {}, 110, 9, center, C::Date},
                    {tr("Order Rate"), {}, 110, 9, right, C::Money},
                    {tr("Order Total"), {}, 110, 9, right, C::Money},
                    {tr("Gross Pay"), {}, 110, 9, right, C::Money},
                    {tr("Distance"), {}, 110, 9, right, C::Double, 3},
                    {tr("ARpM"), {}, 110, 9, right, C::Money, 2, arpmTip},
                    {tr("Margin"), {}, 110, 9, right, C::Money}},
                   QStringLiteral("report_dispatch"));
    m_reportModel->setDefaultSort(QStringLiteral("coordinator"), Qt::AscendingOrder);
    installColumns(m_longTotalModel,
                   {{tr("Truck"), QStringLiteral("truck"), 70, 9, left, C::None},
                    {tr("Driver"), {}, 150, 9, left, C::None},
                    {tr("Co-driver"), {}, 150, 9, left, C::None},
                    {tr("Orders Rate"), {}, 150, 9, right, C::Money},
                    {tr("Orders Total Rate"), {}, 150, 9, right, C::Money},
                    {tr("Gross Pay"), {}, 110, 9, right, C::Money},
                    {tr("Distance"), {}, 100, 9, right, C::Double, 3},
                    {tr("ARpM"), {}, 100, 9, right, C::Money, 2, arpmTip},
                    {tr("Margin"), {}, 100, 9, right, C::Money}},
                   QStringLiteral("report_dispatch_long_total"));
    m_longTotalModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    installColumns(m_shortTotalModel,
                   {{tr("Coordinator"), QStringLiteral("coordinator"), 150, 9, left, C::None},
                    {tr("Orders Rate"), {}, 150, 9, right, C::Money},
                    {tr("Orders Total Rate"), {}, 150, 9, right, C::Money},
                    {tr("Gross Pay"), {}, 110, 9, right, C::Money},
                    {tr("Distance"), {}, 100, 9, right, C::Double, 3},
                    {tr("ARpM"), {}, 100, 9, right, C::Money, 2, arpmTip},
                    {tr("AGpT"), {}, 100, 9, right, C::Money, 2, tr("Average Gross per Truck")},
                    {tr("Margin"), {}, 100, 9, right, C::Money}},
                   QStringLiteral("report_dispatch_short_total"));
    m_shortTotalModel->setDefaultSort(QStringLiteral("coordinator"), Qt::AscendingOrder);
    installColumns(m_totalModel,
                   {{tr("Orders Rate Total"), {}, 150, 8, right, C::Money},
                    {tr("Orders Total"), {}, 150, 8, right, C::Money},
                    {tr("Gross Pay Total "), {}, 110, 8, right, C::Money},
                    {tr("Distance Total"), {}, 100, 8, right, C::Double, 3},
                    {tr("ARpM Total"), {}, 100, 8, right, C::Money, 2, arpmTip},
                    {tr("Margin Total"), {}, 100, 8, right, C::Money}},
                   QStringLiteral("report_dispatch_general_total"));
}

// Takes effect with the next select(), as reportParameters() reads the flag when the request is
// built.
void DispatchReportsTableModel::setCalculateByOrder(bool byOrder)
{
    if (byOrder == m_calculateByOrder)
        return;
    m_calculateByOrder = byOrder;
    emit calculateByOrderChanged();
}

// Needs no new request: one reply fills both the totals by truck and those by coordinator.
void DispatchReportsTableModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

void DispatchReportsTableModel::setCalculateByDeliveryDate(bool byDelivery)
{
    if (byDelivery == m_calculateByDeliveryDate)
        return;
    m_calculateByDeliveryDate = byDelivery;
    emit calculateByDeliveryDateChanged();
}

void DispatchReportsTableModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    emit dateFromChanged();
    // Results of the earlier period must not stand under the new date, nor be exported under it,
    // since exportToPdf() puts the dates in its header.
    clearTables();
}

// An invalid date is ignored: the earlier end date and the results stay.
void DispatchReportsTableModel::setDateTo(QDate date)
{
    if (!date.isValid() || date == m_dateTo)
        return;
    m_dateTo = date;
    emit dateToChanged();
    clearTables();
}

void DispatchReportsTableModel::clearTables()
{
    m_reportModel->clear();
    m_longTotalModel->clear();
    m_shortTotalModel->clear();
    m_totalModel->clear();
    // Tables without rows are not to be exported; processResult() turns this on again once they
    // are filled.
    setExportEnabled(false);
}

// An empty name or an id that acceptsListId() refuses changes nothing, and the results stay. An
// accepted coordinator empties them, as they were made without that one.
void DispatchReportsTableModel::addItem(const QString &id, const QString &name)
{
    if (name.isEmpty() || !acceptsListId(id))
        return;
    appendListItem(id, name);
    clearTables();
}

void DispatchReportsTableModel::addAll()
{
    // The coordinators' list takes no query.
    loadShortList(QStringLiteral("users/coordinators/short-list"), {});
}

// Holds the period and the two flags only; the coordinators' ids are not among these pairs. Dates
// go out in ISO form, year first, whatever the user's locale.
ReportsModel::Parameters DispatchReportsTableModel::reportParameters() const
{
    return {{QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)},
            {QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
            {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)},
            {QStringLiteral("byOrder"), flagText(m_calculateByOrder)}};
}

// Clears first, so a request that fails leaves empty tables rather than the results of the one
// before.
void DispatchReportsTableModel::select()
{
    clearTables();
    sendReportRequest(QStringLiteral("dispatch"), reportParameters());
}

// Finds the column by key, so it keeps working when columns are moved. A value that is not a
// number gives 0.
uint DispatchReportsTableModel::orderId(int selectedRow) const
{
    return m_reportModel->value(selectedRow, QStringLiteral("OrderID")).toUInt();
}

void DispatchReportsTableModel::processResult(const HttpResult &result)
{
    // An error is reported and an empty reply passed over; both return before the tables are
    // filled or the export is enabled.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QVariantMap map = result.firstRow();
    if (map.isEmpty())
        return;
    const QMetaEnum types = QMetaEnum::fromType<OrderModel::Type>();
    QList<QList<QVariant>> orders = replyRows(map, QStringLiteral("topReports"), kOrderColumns);
    // The type has to be replaced before setRows() hands the rows to the table. A name the enum
    // does not know gives an empty cell rather than the raw text.
    for (QList<QVariant> &order : orders) {
        bool known = false;
        // The byte array is a temporary that lasts to the end of this statement, long enough for
        // keyToValue() to read its characters.
        const int type = types.keyToValue(order.at(kTypeColumn).toString().toLatin1().constData(), &known);
        order[kTypeColumn] = known ? OrderModel::typeName(type) : QString();
    }
    m_reportModel->setRows(orders);
    const QList<QList<QVariant>> trucks = replyRows(map, QStringLiteral("bottomFullReports"), kTruckColumns);
    setSummaryEnabled(!trucks.isEmpty());
    m_longTotalModel->setRows(trucks);
    m_shortTotalModel->setRows(replyRows(map, QStringLiteral("bottomShortReports"), kCoordinatorColumns));
    m_totalModel->setRows({replyRow(map, kTotalColumns)});
    setExportEnabled(true);
}

void DispatchReportsTableModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool)
{
    // The summary's document is the file's: the sections follow fullReport alone.
    createReportBuilder(std::move(done));
    // Fetched only after createReportBuilder(), which sets up the builder for this export and
    // receives the done callback.
    HtmlReportBuilder *builder = currentBuilder();
    builder->addHeader(tr("Dispatch Report"), m_dateFrom, m_dateTo);
    builder->addPageTitle(tr("Report:"));
    builder->addTable(upperTable());
    builder->addLineBreak();
    builder->addLineBreak();
    builder->addPageTitle(tr("Total:"));
    builder->addTable(lowerTable());
    builder->addLineBreak();
    builder->addLineBreak();
    builder->addPageTitle(tr("Grand Total:"));
    builder->addTable(m_totalModel);
    // Comes last, once the sections are in the order they are to appear: orders, totals, grand
    // total.
    builder->printToPdf(fileUrl, QPageLayout::Landscape, 0);
}

// Uses the same three tables as the PDF, chosen by upperTable() and lowerTable(), so both files
// agree.
QByteArray DispatchReportsTableModel::exportToXlsx()
{
    XlsxTableWriter writer;
    writer.writeTable(tr("Report"), upperTable());
    writer.writeTable(tr("Total"), lowerTable());
    writer.writeTable(tr("Grand Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_dispatchreportstablemodel.cpp"
