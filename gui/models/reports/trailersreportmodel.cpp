/*
 * Fetches a list of trailers from the server and shows it in a single table, with two extra
 * columns for the released variant. select() empties the table and sends the filters,
 * processResult() turns each reply row into a line whose values follow the constructor's column
 * order, and both exports print that same table. The subclass supplies the request path, the
 * period, the PDF heading and whether an empty result may be exported.
 */
#include "gui/models/reports/trailersreportmodel.h"

#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/tableexport.h"

namespace {

// The date part of an ISO 8601 date or date-time text, as written.
QDate dateValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // Cutting to ten characters drops the time before parsing, so no time zone can move the day:
    // "2024-03-05T23:30:00Z" gives 5 March. Text that holds no ISO date gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

TrailersReportModel::TrailersReportModel(bool released, QObject *parent)
    : ReportsModel(parent)
    , m_released(released)
    , m_reportModel(new TableModel(this))
{
    m_sendItemIds = false;

    using C = SqlTableColumn;
    auto *columns = new ColumnsModel(m_reportModel);
    const auto add = [columns](const QString &title, const QString &name, int width, int alignment, int type) {
        columns->append(new SqlTableColumn(-1, title, name, width, 9, alignment, type, 2));
    };
    add(tr("Driver"), {}, 150, Qt::AlignLeft, C::None);
    add(tr("Co-driver"), {}, 150, Qt::AlignLeft, C::None);
    add(tr("Truck"), {}, 150, Qt::AlignLeft, C::None);
    // The one column with a name, because setDefaultSort() below refers to it as "trailer".
    add(tr("Trailer"), QStringLiteral("trailer"), 150, Qt::AlignLeft, C::None);
    add(tr("Type"), {}, 150, Qt::AlignLeft, C::None);
    add(tr("Location"), {}, 150, Qt::AlignLeft, C::None);
    add(tr("Address"), {}, 175, Qt::AlignLeft, C::None);
    add(tr("Pickup Date"), {}, 110, Qt::AlignCenter, C::Date);
    add(tr("Delivery Date"), {}, 110, Qt::AlignCenter, C::Date);
    // These two stay last: processResult() appends their values after the nine shared ones, under
    // the same flag.
    if (released) {
        add(tr("Released Date"), {}, 110, Qt::AlignCenter, C::Date);
        add(tr("Trailer Released User"), {}, 170, Qt::AlignLeft, C::None);
    }
    m_reportModel->setColumns(columns,
                              released ? QStringLiteral("report_released_trailers")
                                       : QStringLiteral("report_unreleased_trailers"),
                              true);
    m_reportModel->setDefaultSort(QStringLiteral("trailer"), Qt::AscendingOrder);
    m_reportModel->totalsEnabled = false;
    m_reportModel->averagesEnabled = false;
}

void TrailersReportModel::setDispatcherId(const QString &id)
{
    if (id == m_dispatcherId.text())
        return;
    m_dispatcherId = id;
    resetResult();
}

void TrailersReportModel::setTrailerType(int type)
{
    if (type == m_trailerType)
        return;
    m_trailerType = type;
    resetResult();
}

void TrailersReportModel::resetResult()
{
    m_reportModel->clear();
    setExportEnabled(false);
}

void TrailersReportModel::select()
{
    // Clearing first means that a failed request leaves an empty table with the export disabled,
    // not the lines of earlier filters.
    resetResult();
    Parameters parameters{{QStringLiteral("trailerType"), QString::number(m_trailerType)}};
    addPeriod(parameters);
    // Unset filters are left out of the query instead of being sent empty.
    if (m_dispatcherId.isValid())
        parameters.append({QStringLiteral("coordinatorId"), m_dispatcherId.text()});
    if (!m_trailer.isEmpty())
        parameters.append({QStringLiteral("trailerSearch"), m_trailer});
    sendReportRequest(reportPath(), parameters);
}

void TrailersReportModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    QList<QList<QVariant>> lines;
    // A successful reply without a parser counts as a report with no lines.
    if (result.parser) {
        // An empty map marks the end of the rows.
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
            const bool loaded = row.value(QStringLiteral("type")).toBool();
            // Values are matched to columns by position, so this order must change together with
            // the add() calls in the constructor.
            QList<QVariant> line{text("driverName"),
                                 text("coDriverName"),
                                 text("truckUnitNumber"),
                                 text("trailerUnitNumber"),
                                 loaded ? tr("Loaded") : tr("Empty"),
                                 text("locationName"),
                                 text("locationAddress"),
                                 dateValue(row.value(QStringLiteral("pickupDate"))),
                                 dateValue(row.value(QStringLiteral("deliveryDate")))};
            if (m_released) {
                line.append(dateValue(row.value(QStringLiteral("dateReleased"))));
                line.append(text("userReleased"));
            }
            lines.append(line);
        }
    }
    setSummaryEnabled(!lines.isEmpty());
    m_reportModel->setRows(lines);
    // With no lines, the subclass decides whether the export is still offered.
    setExportEnabled(exportWithoutRows() || !lines.isEmpty());
}

void TrailersReportModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    Q_UNUSED(allSections)
    createReportBuilder(std::move(done));
    // The builder is fetched after createReportBuilder(), which also takes over the completion
    // callback.
    HtmlReportBuilder *builder = currentBuilder();
    addPdfHeader(builder);
    if (m_dispatcherId.isValid()) {
        // The name is escaped because it goes into HTML. Both values are filled in by one arg()
        // call, so a "%1" inside the name stays as text.
        builder->addHtml(QStringLiteral("%1: %2<br>").arg(tr("Coordinator"), m_dispatcherName.toHtmlEscaped()));
        builder->addLineBreak();
    }
    builder->addPageTitle(tr("Report:"));
    builder->addTable(m_reportModel);
    builder->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray TrailersReportModel::exportToXlsx()
{
    return exportTableToXlsx(m_reportModel);
}

#include "moc_trailersreportmodel.cpp"
