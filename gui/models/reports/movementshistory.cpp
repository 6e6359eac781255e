/*
 * Asks the server for the movements that match the current filters and shows the reply in one
 * table that can be exported. The filter setters ignore an unchanged value; otherwise they store
 * it and emit filtersChanged, whose handler empties the table and switches export off. calculate()
 * turns the filters into query parameters and hands them to sendReportRequest() of the base class,
 * which later passes the reply to processResult(). Cells are matched to columns by position, so
 * the constructor's column order and the cell order in processResult() must change together.
 */
#include "gui/models/reports/movementshistory.h"

#include "core/datetime/datehelper.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/tableexport.h"

#include <QMetaEnum>

namespace {

// Takes the day from the server's clock, so the default period does not depend on the user's own
// date. When the server's day is 20 March, -15 gives 5 March 00:00 and 7 gives 27 March 00:00.
QDateTime serverMidnight(int days)
{
    const QDate date = DateHelper::currentServerDateTime().date().addDays(days);
    return DateHelper::asServerDateTime(QDateTime(date, QTime(0, 0)));
}

} // namespace

MovementsHistory::MovementsHistory(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
{
    // The base class would otherwise add the ids of its item list to the request. Without ids in
    // the body, sendReportRequest() uses GET.
    m_sendItemIds = false;
    // The fields are set directly, so no filtersChanged is emitted during construction.
    m_startDate = serverMidnight(-15);
    m_endDate = serverMidnight(7);

    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int center = Qt::AlignCenter;
    auto *columns = new ColumnsModel(m_reportModel);
    const auto add = [columns](const QString &title, const QString &name, int width, int flags, int alignment,
                               int type, int precision = 2) {
        columns->append(new SqlTableColumn(-1, title, name, width, flags, alignment, type, precision));
    };
    // The names OrderID and SettlementID are what order() and settlementId() look up, and truck is
    // the default sort column; renaming one here means changing it there too.
    add(tr("Order ID"), QStringLiteral("OrderID"), 90, 9, left, C::None);
    add(tr("Movement ID"), {}, 110, 9, left, C::None);
    add(tr("Load Number"), {}, 130, 9, left, C::None);
    add(tr("Truck"), QStringLiteral("truck"), 100, 9, left, C::None);
    add(tr("Trailer"), {}, 100, 9, left, C::None);
    add(tr("Driver"), {}, 130, 9, left, C::None);
    add(tr("Coordinator"), {}, 110, 9, left, C::None);
    add(tr("Loaded"), {}, 70, 9, center, C::None);
    add(tr("Distance"), {}, 100, 9, Qt::AlignRight, C::Double, 3);
    add(tr("Split/Drop"), {}, 100, 9, center, C::YesNo);
    add(tr("Start Date"), {}, 110, 9, center, C::DateTime);
    add(tr("Origin"), {}, 130, 9, left, C::None);
    add(tr("End Date"), {}, 110, 9, center, C::DateTime);
    add(tr("Destination"), {}, 130, 9, left, C::None);
    add(tr("Type"), {}, 100, 9, left, C::None);
    add(tr("Settlement ID"), QStringLiteral("SettlementID"), 120, 1, left, C::None);
    m_reportModel->setColumns(columns, QStringLiteral("movements_history"), true);
    m_reportModel->setDefaultSort(QStringLiteral("truck"), Qt::AscendingOrder);
    m_reportModel->totalsEnabled = false;
    m_reportModel->averagesEnabled = false;

    connect(this, &MovementsHistory::filtersChanged, this, &MovementsHistory::filtersChangedReaction);
}

void MovementsHistory::setStartDate(const QDateTime &date)
{
    // Comparing validity as well makes a change between a valid and an invalid date count even
    // where the two compare equal.
    if (date == m_startDate && date.isValid() == m_startDate.isValid())
        return;
    m_startDate = date;
    emit filtersChanged();
}

void MovementsHistory::setEndDate(const QDateTime &date)
{
    if (date == m_endDate && date.isValid() == m_endDate.isValid())
        return;
    m_endDate = date;
    emit filtersChanged();
}

// Shared by the six id setters. Compares text with text, so setting the same id again keeps the
// shown rows.
void MovementsHistory::setId(DB::ForeignKey &stored, const QString &text)
{
    if (text == stored.text())
        return;
    stored = text;
    emit filtersChanged();
}

void MovementsHistory::setSwitch(bool &stored, bool on)
{
    if (stored == on)
        return;
    stored = on;
    emit filtersChanged();
}

// Unlike the filter setters, the three enable setters emit their own signals, so the shown rows
// stay and the query is not affected.
void MovementsHistory::setTruckEnabled(bool on)
{
    if (m_truckEnabled == on)
        return;
    m_truckEnabled = on;
    emit truckEnabledChanged();
}

void MovementsHistory::setTrailerEnabled(bool on)
{
    if (m_trailerEnabled == on)
        return;
    m_trailerEnabled = on;
    emit trailerEnabledChanged();
}

void MovementsHistory::setDriverEnabled(bool on)
{
    if (m_driverEnabled == on)
        return;
    m_driverEnabled = on;
    emit driverEnabledChanged();
}

void MovementsHistory::filtersChangedReaction()
{
    m_reportModel->clear();
    setExportEnabled(false);
}

void MovementsHistory::calculate()
{
    // An order id is enough without dates; otherwise both ends of the period are needed. With a
    // start date alone and no order the method returns here and the shown rows stay.
    if (!m_orderId.isValid() && (!m_startDate.isValid() || !m_endDate.isValid()))
        return;
    m_reportModel->clear();

    Parameters parameters;
    // A date can be missing here only when an order id is given; it is then left out rather than
    // sent as empty text.
    if (m_startDate.isValid())
        parameters.append({QStringLiteral("dateFrom"), m_startDate.toString(Qt::ISODate)});
    if (m_endDate.isValid())
        parameters.append({QStringLiteral("dateTo"), m_endDate.toString(Qt::ISODate)});
    parameters.append({QStringLiteral("drop"), flagText(m_drop)});
    parameters.append({QStringLiteral("showPreassigned"), flagText(m_showPreassigned)});
    parameters.append({QStringLiteral("powerOnly"), flagText(m_powerOnly)});
    // The pointers avoid copying the keys and are used within this call only. An id that is not
    // valid adds no parameter.
    const QList<QPair<QString, const DB::ForeignKey *>> ids{
        {QStringLiteral("truckId"), &m_truckId},       {QStringLiteral("driverId"), &m_driverId},
        {QStringLiteral("trailerId"), &m_trailerId},   {QStringLiteral("locationId"), &m_locationId},
        {QStringLiteral("orderId"), &m_orderId},       {QStringLiteral("coordinatorId"), &m_coordinatorId}};
    for (const auto &[key, id] : ids) {
        if (id->isValid())
            parameters.append({key, id->text()});
    }
    sendReportRequest(QStringLiteral("movements-history"), parameters);
}

QString MovementsHistory::stopTypeText(const QString &name)
{
    const QMetaEnum types = QMetaEnum::fromType<OrderStopModel::Type>();
    bool found = false;
    const QByteArray key = name.toUtf8();
    // keyToValue also reads a number; only an exact key counts.
    const int value = types.keyToValue(key.constData(), &found);
    // valueToKey() gives the bare first key of a value, so the round trip also rejects a scoped
    // name or a second key with the same value.
    if (!found || name.isEmpty() || name.front().isDigit() || name.front() == QLatin1Char('-')
        || QLatin1String(types.valueToKey(value)) != name || value == OrderStopModel::None)
        return {};
    return OrderStopModel::typeName(value);
}

void MovementsHistory::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QList<QList<QVariant>> lines;
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            // Sixteen cells for the sixteen columns of the constructor. A missing distance becomes
            // 0 and a missing drop becomes false; other missing fields leave an empty cell.
            lines.append({row.value(QStringLiteral("orderId")), row.value(QStringLiteral("id")),
                          row.value(QStringLiteral("loadNumber")), row.value(QStringLiteral("truckNumber")),
                          row.value(QStringLiteral("trailerNumber")), row.value(QStringLiteral("driverName")),
                          row.value(QStringLiteral("coordinatorName")), row.value(QStringLiteral("loaded")),
                          row.value(QStringLiteral("distance")).toDouble(), row.value(QStringLiteral("drop")).toBool(),
                          row.value(QStringLiteral("startDate")), row.value(QStringLiteral("originAddress")),
                          row.value(QStringLiteral("endDate")), row.value(QStringLiteral("destinationAddress")),
                          stopTypeText(row.value(QStringLiteral("type")).toString()),
                          row.value(QStringLiteral("settlementId"))});
        }
    }
    // Also reached when a successful reply has no parser.
    if (lines.isEmpty()) {
        emit error(tr("We couldn't find any result for the query"));
        return;
    }
    // prepareRequest() switched the summary off when the request was made; it comes back once
    // there are rows to summarize.
    setSummaryEnabled(true);
    setExportEnabled(true);
    m_reportModel->setRows(lines);
}

// Converts the cell through its text: "184" gives 184, while "-3" or an empty cell gives 0. A
// caller cannot tell a stored 0 from a missing value.
uint MovementsHistory::unsignedValue(int row, const QString &columnName) const
{
    if (row < 0 || row >= m_reportModel->rowCount())
        return 0;
    bool ok = false;
    const uint value = m_reportModel->value(row, columnName).toString().toUInt(&ok);
    return ok ? value : 0;
}

uint MovementsHistory::order(int selectedRow) const
{
    return unsignedValue(selectedRow, QStringLiteral("OrderID"));
}

uint MovementsHistory::settlementId(int selectedRow) const
{
    return unsignedValue(selectedRow, QStringLiteral("SettlementID"));
}

void MovementsHistory::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    Q_UNUSED(allSections)
    createReportBuilder(std::move(done));
    // createReportBuilder() has to come first: it makes the builder that these calls fill.
    currentBuilder()->addHeader(tr("Movements History"), m_startDate, m_endDate);
    currentBuilder()->addTable(m_reportModel);
    currentBuilder()->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray MovementsHistory::exportToXlsx()
{
    return exportTableToXlsx(m_reportModel);
}

#include "moc_movementshistory.cpp"
