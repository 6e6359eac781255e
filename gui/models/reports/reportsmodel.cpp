/*
 * Sends report requests for a list of items, turns replies into typed table rows and exports the
 * result as a PDF, a workbook or a short text summary. sendReportRequest() and sendReportFile()
 * both go through prepareRequest(), which replaces the running request; a reply reaches
 * processResult() only while its request is still the current one. Short lists of items load
 * separately, guarded by a generation counter. The summary is a chain of asynchronous steps: print
 * a PDF to a temporary file, read it, upload it and keep the answered text, with m_summarizing set
 * until endSummary().
 */
#include "gui/models/reports/reportsmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/documents/fileconverter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cmath>

namespace {

// Up to 500 ids are repeated as query items of a GET; from 501 on they move to the body and the
// request becomes a POST, which keeps the address short.
constexpr qsizetype kMaxIdsInQuery = 500;

// Gives a cell the type its column expects. A missing or unreadable value becomes a neutral one,
// such as empty text, 0 or an invalid date, so one bad field does not lose the row.
QVariant cellOf(const QVariant &value, ReportsModel::Cell cell)
{
    using Cell = ReportsModel::Cell;
    switch (cell) {
    case Cell::Text:
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap ? QString()
                                                                                                     : value.toString();
    case Cell::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0.0;
    }
    case Cell::Unsigned: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The limit lies just below 2^64, because converting a larger double to quint64 is
        // undefined. So 7.9 gives 7, while -3 and 2e19 give 0.
        return ok && std::isfinite(number) && number >= 0 && number < 1.8e19 ? quint64(number) : quint64(0);
    }
    case Cell::Date:
        // A date, or the day of a date-time the reply gives in the company's zone.
        return value.typeId() == QMetaType::QString ? QDate::fromString(value.toString().left(10), Qt::ISODate)
                                                    : QDate();
    case Cell::DateTime:
        return value.toDateTime();
    case Cell::Bool:
        // A value that is not a bool is read as a number: 1 is true, and text that is no number is
        // false.
        return value.typeId() == QMetaType::Bool ? value.toBool() : value.toDouble() != 0.0;
    case Cell::Integer: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The limit lies just below 2^63, the end of the qint64 range; a fraction is cut off, so
        // -2.7 gives -2.
        return ok && std::isfinite(number) && std::abs(number) < 9.2e18 ? qint64(number) : qint64(0);
    }
    }
    return {};
}

} // namespace

// The column model becomes a child of the table and is deleted with it.
void ReportsModel::installColumns(TableModel *table, const QList<ReportColumn> &columns, const QString &optionsKey)
{
    auto *model = new ColumnsModel(table);
    for (const ReportColumn &column : columns)
        model->append(new SqlTableColumn(-1, column.title, column.name, column.width, column.flags, column.alignment,
                                         column.type, column.precision, column.toolTip));
    table->setColumns(model, optionsKey, true);
    table->totalsEnabled = false;
    table->averagesEnabled = false;
}

QString ReportsModel::flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A table without columns or an id that is not found is ignored.
void ReportsModel::setColumnHidden(TableModel *table, int id, bool hidden)
{
    ColumnsModel *columns = table->columns();
    const int row = columns ? columns->indexById(id) : -1;
    if (row >= 0)
        columns->setData(columns->index(row), hidden, ColumnsModel::HiddenRole);
}

// The cells follow the order of the given columns, which must match the order of the table's own
// columns. A key missing from the object still yields a cell, so rows keep one length.
QList<QVariant> ReportsModel::replyRow(const QVariantMap &object, const QList<ReplyColumn> &columns)
{
    QList<QVariant> row;
    row.reserve(columns.size());
    for (const ReplyColumn &column : columns)
        row.append(cellOf(object.value(column.key), column.cell));
    return row;
}

QList<QList<QVariant>> ReportsModel::replyRows(const QVariantMap &reply, const QString &listKey,
                                               const QList<ReplyColumn> &columns)
{
    const QVariant list = reply.value(listKey);
    // A missing list and a value of another type both count as no rows. Inside the list, an
    // element that is no object still gives a row of neutral values.
    if (list.typeId() != QMetaType::QVariantList)
        return {};
    QList<QList<QVariant>> rows;
    for (const QVariant &element : list.toList())
        rows.append(replyRow(element.toMap(), columns));
    return rows;
}

ReportsModel::ReportsModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
}

ReportsModel::~ReportsModel()
{
    // Stops a running request so that it does not work on for a model that is going away.
    if (m_currentRequest && m_currentRequest->isBusy()) {
        m_currentRequest->cancelJob(true);
        setProgress(-1);
    }
    // The summary's file object goes with the model; its file on disk with it.
    if (m_summaryFile)
        m_summaryFile->setAutoRemove(true);
}

void ReportsModel::setProgress(int value)
{
    if (m_progress == value)
        return;
    m_progress = value;
    emit progressChanged();
}

QObject *ReportsModel::reportBuilder() const
{
    return m_currentBuilder;
}

void ReportsModel::exportToPdf(const QUrl &, PrintDone, bool)
{
}

QByteArray ReportsModel::exportToXlsx()
{
    return {};
}

// Stops the running request and forgets it. With no current request set, a late signal from the
// old one fails the comparison in prepareRequest() and is ignored.
void ReportsModel::dropCurrentRequest()
{
    if (m_currentRequest && m_currentRequest->isBusy())
        m_currentRequest->cancelJob(true);
    m_currentRequest = nullptr;
    setProgress(-1);
}

// Creates the new current request, connects it and fills in the ids, but does not send it; the
// caller must do that next. The ids end up in either parameters or body, and sendReportRequest()
// chooses GET or POST by looking at the body.
void ReportsModel::prepareRequest(Parameters &parameters, QVariantMap &body, bool idsAsJson)
{
    // The reply of a superseded request would put old figures under new parameters.
    if (m_currentRequest && m_currentRequest->isBusy())
        m_currentRequest->cancelJob(true);

    setProgress(0);
    // The old summary describes the old figures. Clearing it also lets summarizeReport() run
    // again, as that method does nothing while a text is present.
    m_smartSummary = QString();
    m_summaryEnabled = false;

    auto *request = new HttpRequest();
    request->setAutoDelete(true);
    m_currentRequest = request;

    if (m_sendItemIds) {
        const QStringList ids = itemIds();
        // The ids are joined without quotes, so 12 and 15 become the text [12,15].
        if (idsAsJson)
            body.insert(QStringLiteral("ids"), QStringLiteral("[%1]").arg(ids.join(QLatin1Char(','))));
        else if (ids.size() > kMaxIdsInQuery)
            body.insert(QStringLiteral("ids"), ids);
        else
            for (const QString &id : ids)
                parameters.append({QStringLiteral("ids"), id});
    }
    request->setQueryItems(parameters);

    // The handlers compare this pointer with the current request, so signals of a replaced request
    // change neither the progress nor the results.
    const QPointer<HttpRequest> sent(request);
    connect(request, &HttpRequest::jobProgressChanged, this, [this, sent](int value) {
        if (sent == m_currentRequest)
            setProgress(value);
    });
    connect(request, &HttpRequest::finished, this, [this, sent](const HttpResult &result) {
        if (sent == m_currentRequest)
            processResult(result);
    });
    // Connected after the handler above and therefore run after it. If processResult() starts
    // another request, the comparison fails here and the new request keeps its progress.
    connect(request, &HttpRequest::finished, this, [this, sent] {
        if (sent == m_currentRequest)
            setProgress(-1);
    });
}

void ReportsModel::sendReportRequest(const QString &reportName, Parameters parameters)
{
    QVariantMap body;
    prepareRequest(parameters, body, false);
    const QString path = QStringLiteral("reports/%1").arg(reportName);
    if (body.contains(QStringLiteral("ids")))
        m_currentRequest->post(path, HttpParams(body), 0);
    else
        m_currentRequest->get(path);
}

void ReportsModel::sendReportFile(const QString &reportName, const QString &filePath, Parameters parameters,
                                  const QString &partName)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // The earlier request is stopped although no new one starts, so its figures cannot arrive
        // after the error.
        if (m_currentRequest)
            dropCurrentRequest();
        emit error(tr("Unable to open file!"));
        return;
    }
    QVariantMap body;
    prepareRequest(parameters, body, true);
    const QByteArray data = file.readAll();
    m_currentRequest->multipart(QStringLiteral("reports/%1").arg(reportName), {{filePath, data}}, HttpParams(body),
                                true, partName);
    file.close();
}

void ReportsModel::clearEverything()
{
    // A short list still on its way belongs to the old contents; the new number makes its reply be
    // ignored.
    ++m_shortListGeneration;
    ListMenuItemsModel::clearEverything();
}

void ReportsModel::resetListResults()
{
}

// Accepts a decimal number above 0 that fits in a uint and is not in the list yet; "0", "-4" and
// "abc" are refused.
bool ReportsModel::acceptsListId(const QString &id) const
{
    bool ok = false;
    const uint number = id.toUInt(&ok, 10);
    return ok && number != 0 && rowOf(id) < 0;
}

// Does not look for duplicates itself; acceptsListId() is the test for that. The item must be in
// m_items before createItemModel() is called with its row.
void ReportsModel::appendListItem(const QString &id, const QString &text, const QString &extraText)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    Item item;
    item.id = id;
    item.text = text;
    item.extraText = extraText;
    m_items.append(item);
    createItemModel(row);
    resetListResults();
    endInsertRows();
}

void ReportsModel::loadShortList(const QString &path, const Parameters &query, const QString &payToKey)
{
    clearEverything();
    resetListResults();
    // Starting from 0, the clear above gives 1 and this load takes 2. A later clear moves the
    // counter to 3, so the reply marked 2 is dropped. This request is not the current one, so
    // cancel() does not stop it.
    const quint64 generation = ++m_shortListGeneration;
    auto *request = new HttpRequest();
    request->setAutoDelete(true);
    if (!query.isEmpty())
        request->setQueryItems(query);
    connect(request, &HttpRequest::finished, this, [this, generation, payToKey](const HttpResult &result) {
        if (generation == m_shortListGeneration)
            appendShortListRows(result, payToKey);
    });
    request->get(path);
}

void ReportsModel::appendShortListRows(const HttpResult &result, const QString &payToKey)
{
    // The list was emptied before the request, so it stays empty after a failure.
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    if (!result.parser)
        return;
    // One reset covers the whole reply instead of an insertion for each row.
    beginResetModel();
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
        Item item;
        item.id = row.value(QStringLiteral("id")).toString();
        item.text = row.value(QStringLiteral("name")).toString();
        if (!payToKey.isEmpty())
            item.extraText = row.value(payToKey).toString();
        m_items.append(item);
        createItemModel(int(m_items.size()) - 1);
    }
    endResetModel();
}

void ReportsModel::cancel()
{
    if (!m_currentRequest || !m_currentRequest->isBusy())
        return;
    m_currentRequest->cancelJob(true);
    setProgress(-1);
}

void ReportsModel::exportToFile(const QUrl &fileUrl)
{
    m_exportEnabled = false;
    const QString path = fileUrl.toLocalFile();
    // The ending decides the format, with case ignored, so "Trips.PDF" is printed as a PDF.
    if (path.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
        exportToPdf(fileUrl, [](bool) {}, false);
    } else if (path.endsWith(QLatin1String("xlsx"), Qt::CaseInsensitive)) {
        const QByteArray workbook = exportToXlsx();
        // An empty workbook means failure. The base exportToXlsx() returns one too, so a model
        // that does not override it ends here.
        if (workbook.isEmpty()) {
            emit error(tr("Could not write the file to selected directory!"));
        } else {
            FileConverter::writeUrlAsync(fileUrl, workbook, this, [this](bool written) {
                if (!written)
                    emit error(tr("Could not write the file to selected directory!"));
            });
        }
    } else {
        emit error(tr("Unsupported type of file!"));
    }
    m_exportEnabled = true;
}

// Must run before a subclass adds headers or tables, since it replaces the builder they go to. An
// empty done is allowed.
void ReportsModel::createReportBuilder(PrintDone done)
{
    if (m_currentBuilder)
        m_currentBuilder->deleteLater();
    auto *builder = new HtmlReportBuilder(this);
    m_currentBuilder = builder;
    connect(builder, &HtmlReportBuilder::pdfPrintingFinished, this,
            [done = std::move(done)](bool success) {
                if (done)
                    done(success);
            },
            Qt::DirectConnection);
    // A PDF printed for the summary has no title.
    builder->setTitleEnabled(!m_summarizing);
    emit startPdfPrinting();
}

// Adds the detail or the summary table, whichever is shown, and then the totals; allSections adds
// all three. With detailShown true and allSections false, the detail and the totals are printed.
void ReportsModel::addDetailSections(const Section &detail, const Section &summary, const Section &total,
                                     bool detailShown, bool allSections)
{
    HtmlReportBuilder *builder = m_currentBuilder;
    if (allSections || detailShown) {
        builder->addPageTitle(detail.title);
        builder->addTable(detail.table);
    }
    if (allSections || !detailShown) {
        builder->addLineBreak();
        builder->addPageTitle(summary.title);
        builder->addTable(summary.table);
        builder->addLineBreak();
    }
    builder->addLineBreak();
    builder->addPageTitle(total.title);
    builder->addTable(total.table);
    builder->addLineBreak();
}

void ReportsModel::summarizeReport()
{
    // A finished summary is kept until the next request clears it, and a second call during a
    // running one does nothing.
    if (!m_smartSummary.value().isEmpty() || m_summarizing)
        return;
    m_summarizing = true;
    m_exportEnabled = false;

    // The temporary file reserves a unique name in the temp directory; the PDF is then written to
    // that path.
    m_summaryFile = new QTemporaryFile(
        QStringLiteral("%1/%2.Report Summary_XXXXXX.pdf").arg(QDir::tempPath(), QCoreApplication::applicationName()),
        this);
    if (!m_summaryFile->open()) {
        removeSummaryFile();
        endSummary();
        emit error(tr("Unable to create a summary, an error occurred!"));
        return;
    }
    const QUrl fileUrl = QUrl::fromLocalFile(m_summaryFile->fileName());
    m_summaryFile->setAutoRemove(false);
    // Closed before printing so that the file is not held open here while the printer writes to
    // the same path.
    m_summaryFile->close();
    // Prints with all sections, whatever the page shows, and continues in summaryPrinted().
    exportToPdf(fileUrl, [this, fileUrl](bool success) { summaryPrinted(fileUrl, success); }, true);
}

void ReportsModel::summaryPrinted(const QUrl &fileUrl, bool success)
{
    if (!success) {
        removeSummaryFile();
        endSummary();
        emit error(tr("Unable to create a summary, try using a smaller data range!"));
        return;
    }
    // m_summarizing stays set while the file is read, so no second summary can start in between.
    FileConverter::readUrlAsync(fileUrl, this, [this](const QByteArray &pdf) { summaryRead(pdf); });
}

void ReportsModel::summaryRead(const QByteArray &pdf)
{
    if (pdf.isEmpty()) {
        endSummary();
        emit error(tr("Unable to create a summary, unknown error!"));
    } else {
        auto *request = new HttpRequest();
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, &ReportsModel::summaryAnswered);
        request->multipart(QStringLiteral("reports/summary"), {{QStringLiteral("summary.pdf"), pdf}}, HttpParams(),
                           true, QStringLiteral("file"));
    }
    // The bytes are already in memory and part of the upload, so the file is no longer needed in
    // either case.
    removeSummaryFile();
}

void ReportsModel::summaryAnswered(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
    } else {
        const QVariant summary = result.firstRow().value(QStringLiteral("summary"));
        // Text that is empty or of another type counts as a failure, because an empty
        // m_smartSummary means that there is no summary.
        if (summary.typeId() == QMetaType::QString && !summary.toString().isEmpty())
            m_smartSummary = summary.toString();
        else
            emit error(tr("Unable to create a summary, unknown error!"));
    }
    endSummary();
}

// Ends the chain on success and on failure alike; a path that skipped it would leave further
// summaries blocked.
void ReportsModel::endSummary()
{
    m_summarizing = false;
    m_exportEnabled = true;
}

void ReportsModel::removeSummaryFile()
{
    if (!m_summaryFile)
        return;
    // summarizeReport() switched automatic removal off, so it must be on again before the object
    // is deleted, or the file would stay on disk.
    m_summaryFile->setAutoRemove(true);
    m_summaryFile->deleteLater();
    m_summaryFile = nullptr;
}

#include "moc_reportsmodel.cpp"
