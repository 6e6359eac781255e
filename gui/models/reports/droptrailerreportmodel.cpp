/*
 * Reports dropped trailers over a period, with a count of distinct IDs and the average days idle.
 * The setters and the state picker emit filtersChanged, which clears the old result; calculate()
 * sends the filters to the server, and processResult() turns the reply's rows into table lines and
 * works out both figures. The query consists of filters alone, so the base class's sending of item
 * ids is switched off. Both exports write the one table as it stands.
 */
#include "gui/models/reports/droptrailerreportmodel.h"

#include "core/app/constants.h"
#include "core/datetime/datehelper.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/tableexport.h"

#include <QSet>

namespace {

// Reply keys in the order of the constructor's add() calls, twelve of each. processResult() builds
// a line by walking this array, so the two must change together.
const char *const kRowKeys[] = {"trailerUnitNumber", "daysIdle",    "dropDate",  "locationName",
                                "city",              "state",       "trailerType", "truckUnitNumber",
                                "driverName",        "coordinatorName", "orderId", "userName"};

} // namespace

DropTrailerReportModel::DropTrailerReportModel(QObject *parent)
    : ReportsModel(parent)
    , m_reportModel(new TableModel(this))
    , m_statesModel(new MultiComboBoxModel(this))
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
    m_sendItemIds = false;

    const QMap<QString, QString> states = usStates();
    // QMap is walked in key order, so the states are listed sorted by key; a key TX with the value
    // Texas would show as "TX - Texas".
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_statesModel->addItemWithShortName(it.key() + QStringLiteral(" - ") + it.value(), it.key(), it.key(), false);
    connect(m_statesModel, &MultiComboBoxModel::displayTextChanged, this, &DropTrailerReportModel::filtersChanged);

    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int centre = Qt::AlignHCenter | Qt::AlignVCenter;
    auto *columns = new ColumnsModel(m_reportModel);
    // The lambda holds id by reference and raises it on each call, so a column's id is its
    // position: Trailer is 0, Days Idle 1, and User 11.
    int id = 0;
    const auto add = [columns, &id](const QString &title, const QString &name, int width, int alignment, int type) {
        columns->append(new SqlTableColumn(id++, title, name, width, 9, alignment, type, 2));
    };
    add(tr("Trailer"), {}, 100, left, C::None);
    add(tr("Days Idle"), {}, 90, centre, C::Integer);
    add(tr("Drop Date"), QStringLiteral("dropDate"), 100, centre, C::DateTime);
    add(tr("Location"), {}, 100, left, C::None);
    add(tr("City"), {}, 100, left, C::None);
    add(tr("State"), {}, 60, left, C::None);
    add(tr("Trailer Type"), {}, 100, left, C::TrailerType);
    add(tr("Truck"), {}, 110, left, C::None);
    add(tr("Driver"), {}, 110, left, C::None);
    add(tr("Coordinator"), {}, 110, left, C::None);
    add(tr("Order ID"), QStringLiteral("ID"), 110, left, C::None);
    add(tr("User"), {}, 110, left, C::None);
    m_reportModel->setColumns(columns, QStringLiteral("report_drop_trailer"), true);
    m_reportModel->setDefaultSort(QStringLiteral("dropDate"), Qt::DescendingOrder);
    m_reportModel->totalsEnabled = false;
    m_reportModel->averagesEnabled = false;

    // Queued, so the clearing runs from the event loop after the setter or picker has returned,
    // not in the middle of the change.
    connect(this, &DropTrailerReportModel::filtersChanged, this, &DropTrailerReportModel::clearResult,
            Qt::QueuedConnection);
}

void DropTrailerReportModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    emit filtersChanged();
}

void DropTrailerReportModel::setDateTo(QDate date)
{
    if (date == m_dateTo)
        return;
    m_dateTo = date;
    emit filtersChanged();
}

void DropTrailerReportModel::setTrailerId(const QString &id)
{
    if (id == m_trailerId.text())
        return;
    m_trailerId = id;
    emit filtersChanged();
}

void DropTrailerReportModel::setLocationId(const QString &id)
{
    if (id == m_locationId.text())
        return;
    m_locationId = id;
    emit filtersChanged();
}

// Empties the table and resets the two figures together, so that they do not outlast the rows they
// were computed from.
void DropTrailerReportModel::clearResult()
{
    m_reportModel->clear();
    m_trailersOnPool = 0;
    m_averageDaysIdle = 0.0;
    emit totalValueChanged();
}

// Clears directly rather than through the queued signal, so nothing old shows while the request
// runs. A trailer or location that is not set is left out, and each checked state goes as its own
// states parameter.
void DropTrailerReportModel::calculate()
{
    clearResult();
    Parameters parameters{{QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)},
                          {QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)}};
    if (m_trailerId.isValid())
        parameters.append({QStringLiteral("trailerId"), m_trailerId.text()});
    if (m_locationId.isValid())
        parameters.append({QStringLiteral("locationId"), m_locationId.text()});
    for (const QVariant &state : m_statesModel->checkedValues())
        parameters.append({QStringLiteral("states"), state.toString()});
    sendReportRequest(QStringLiteral("trailer/drop"), parameters);
}

// A failed request just reports its error; the table stays as calculate() cleared it.
void DropTrailerReportModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QSet<quint64> ids;
    qint64 daysIdle = 0;
    QList<QList<QVariant>> lines;
    // Without a parser the reply counts as having no rows, which gives an empty table, zero
    // figures and export switched off.
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            ids.insert(row.value(QStringLiteral("ID")).toULongLong());
            daysIdle += row.value(QStringLiteral("daysIdle")).toInt();
            QList<QVariant> line;
            for (const char *key : kRowKeys)
                line.append(row.value(QLatin1String(key)));
            lines.append(line);
        }
    }
    setSummaryEnabled(!lines.isEmpty());
    setExportEnabled(!lines.isEmpty());
    m_reportModel->setRows(lines);
    m_trailersOnPool = lines.isEmpty() ? 0 : int(ids.size());
    // The average is per distinct ID, not per row: IDs 5, 5 and 9 with 3, 4 and 5 days idle give
    // 12 / 2 = 6.0. The cast keeps the fraction, and a reply without lines gives 0 instead of a
    // division by zero.
    m_averageDaysIdle = m_trailersOnPool > 0 ? double(daysIdle) / m_trailersOnPool : 0.0;
    emit totalValueChanged();
}

// There is a single table, so allSections changes nothing.
void DropTrailerReportModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    Q_UNUSED(allSections)
    createReportBuilder(std::move(done));
    currentBuilder()->addHeader(tr("Drop Trailer Report"), m_dateFrom, m_dateTo);
    currentBuilder()->addTable(m_reportModel);
    currentBuilder()->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray DropTrailerReportModel::exportToXlsx()
{
    return exportTableToXlsx(m_reportModel);
}

#include "moc_droptrailerreportmodel.cpp"
