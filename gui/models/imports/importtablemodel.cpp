/*
 * Carries a table import from a source to the server and back to a report. A file or provider
 * account is sent to the parse path, and showParsedRows() turns the reply into preview rows.
 * save() gathers the rows, then sendNextChunk() and processBulkResult() call each other in turn,
 * one request at a time, until finishUpload() reports the totals. m_parsedRows, the chunk index
 * and the counters are shared by these steps, so a load or save must not start while an upload
 * runs. Preview columns and table path have to be set beforehand.
 */
#include "gui/models/imports/importtablemodel.h"

#include "core/network/httprequest.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

constexpr char kViewSource[] = "qrc:///qml/pages/import/ImportTablePage.qml";
// The hidden column of the parse order; check marks are kept by it.
constexpr char kSerialName[] = "id";
// The key of the row of the file a parsed row was read from (a spreadsheet's
// numbering, header included): kept in a hidden column after the serial and sent
// with the row, so that the server's messages name the rows the user sees.
constexpr char kRowNumberName[] = "rowNumber";
// The query item that names the upload each chunk of one save() belongs to.
constexpr char kUploadIdName[] = "uploadId";

// Builds the number digit by digit, so "2024" passes through 2, 20 and 202; one character outside
// 0 to 9 gives -1. The caller must make sure that the whole range lies inside the text.
int digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The common "yyyy-MM-ddTHH:mm:ss[.zzz](Z|±hh:mm)" of the server without
// QDateTime::fromString, which a large preview would wait for; invalid otherwise.
QDateTime isoDateTime(QStringView text)
{
    // Twenty characters is the shortest form, 19 up to the seconds plus "Z". This check comes
    // first because the fixed positions read below rely on it.
    if (text.size() < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':')
        return {};
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    int millisecond = 0;
    qsizetype at = 19;
    if (text[at] == u'.') {
        // Only a fraction of exactly three digits is taken, and 24 leaves room for at least one
        // zone character after it. With six digits the zone would start at the fourth, fail the
        // checks below and leave the text to the slower parser.
        if (text.size() < 24 || (millisecond = digits(text, 20, 3)) < 0)
            return {};
        at = 23;
    }
    const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), millisecond);
    if (!date.isValid() || !time.isValid())
        return {};
    const QStringView zone = text.mid(at);
    if (zone == u"Z")
        return QDateTime(date, time, Qt::UTC);
    if (zone.size() != 6 || (zone[0] != u'+' && zone[0] != u'-') || zone[3] != u':')
        return {};
    const int hours = digits(zone, 1, 2);
    const int minutes = digits(zone, 4, 2);
    if (hours < 0 || minutes < 0)
        return {};
    // The sign applies to hours and minutes together: "-05:30" gives -(5 * 3600 + 30 * 60) =
    // -19800 seconds.
    const int offset = (zone[0] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

// Turns a reply value into the type its column sorts and shows by. A numeric read wins over the
// column type, and a value that cannot be read as a number becomes 0.
QVariant converted(const QVariant &value, int type, ImportTableModel::Read read)
{
    if (read == ImportTableModel::Read::WholeNumber)
        return value.toLongLong();
    if (read == ImportTableModel::Read::Number)
        return value.toDouble();
    switch (type) {
    case SqlTableColumn::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QString text = value.toString();
        // Only the first ten characters count, so "2024-03-05T23:30:00Z" stays on 5 March with no
        // shift of time zone. A shorter text gives an invalid date.
        return text.size() >= 10 ? QDate::fromString(text.left(10), Qt::ISODate) : QDate();
    }
    case SqlTableColumn::YesNo:
        return value.toBool();
    case SqlTableColumn::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        const QString text = value.toString();
        // An invalid quick result is not a failure yet: the text still goes through Qt's own ISO
        // parsers, first with milliseconds and then without.
        if (const QDateTime quick = isoDateTime(text); quick.isValid())
            return quick;
        QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!moment.isValid())
            moment = QDateTime::fromString(text, Qt::ISODate);
        return moment;
    }
    case SqlTableColumn::Money:
    case SqlTableColumn::Double:
    case SqlTableColumn::Integer:
    case SqlTableColumn::Percent:
        return value.toDouble();
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

} // namespace

ImportTableModel::ImportTableModel(QObject *parent)
    : ImportModel(QString::fromLatin1(kViewSource), parent)
    , m_tableModel(new TableModel(this))
{
    m_tableModel->setLimitCount(100);
    // The three signals cover single, all and range ticking. Each is passed on as
    // valuesCheckedChanged, because valuesChecked() keeps no state and reads the table anew.
    connect(m_tableModel, &TableModel::checkedChanged, this, &ImportTableModel::valuesCheckedChanged);
    connect(m_tableModel, &TableModel::checkedAllChanged, this, &ImportTableModel::valuesCheckedChanged);
    connect(m_tableModel, &TableModel::checkedRangeChanged, this, &ImportTableModel::valuesCheckedChanged);
}

void ImportTableModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

bool ImportTableModel::checkable() const
{
    return m_tableModel->checkable();
}

bool ImportTableModel::valuesChecked() const
{
    return m_tableModel->hasCheckedRows();
}

void ImportTableModel::setPreviewColumns(std::span<const Column> columns, const char *context)
{
    QList<ColumnSpec> specs;
    // m_previewKeys and m_cleanings are parallel lists read with the same index, so they are
    // cleared and filled together.
    m_previewKeys.clear();
    m_cleanings.clear();
    for (const Column &column : columns) {
        specs.append(column.spec);
        m_previewKeys.append({QString::fromLatin1(column.key), column.spec.type, column.read});
        m_cleanings.append(column.clean);
    }
    ColumnsModel *model = ColumnSpec::build(specs, context);
    // The two hidden columns take the places right after the preview columns, in the order in
    // which showParsedRows() appends their values. With 12 preview columns the serial is at 12 and
    // the row number at 13; addRowNumber() counts on this.
    model->append(new SqlTableColumn(int(specs.size()), QString(), QString::fromLatin1(kSerialName), 0,
                                     SqlTableColumn::Hidden | SqlTableColumn::NotSelectable
                                         | SqlTableColumn::NotExportable,
                                     Qt::AlignLeft, SqlTableColumn::Integer, 0));
    model->append(new SqlTableColumn(int(specs.size()) + 1, QString(), QString::fromLatin1(kRowNumberName), 0,
                                     SqlTableColumn::Hidden | SqlTableColumn::NotSelectable
                                         | SqlTableColumn::NotExportable,
                                     Qt::AlignLeft, SqlTableColumn::Integer, 0));
    m_tableModel->setColumns(model);
}

QString ImportTableModel::parsePath() const
{
    return m_tablePath + QStringLiteral("/parse");
}

void ImportTableModel::startLoad()
{
    ImportModel::startLoad();
    // Both stores have to go: parsedRows() appends pending replies to m_parsedRows, so a leftover
    // in either would be uploaded along with the new file.
    m_parsedRows.clear();
    m_pendingReplies.clear();
}

void ImportTableModel::sendProviderParseRequest(uint providerId)
{
    setProcessing(true);
    auto *request = new HttpRequest(nullptr);
    request->setAutoDelete(true);
    // Passing this as the context drops the connection when the model is destroyed, so a late
    // reply does not reach a dead object.
    connect(request, &HttpRequest::finished, this, [this, providerId](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
        } else if (result.items().isEmpty()) {
            emit error(emptyMessage());
        } else {
            // The hook runs only for a reply with rows, and before the old preview is cleared. A
            // failed or empty reply leaves the earlier preview standing.
            providerRowsArrived(providerId);
            tableModel()->clear();
            // No loaded() is emitted on this path; the caller learns of the end from
            // processingChanged.
            showParsedRows(result, false);
        }
        setProcessing(false);
    });
    request->post(parsePath(), HttpParams(QVariantMap{{QStringLiteral("providerId"), providerId}}), 0);
}

void ImportTableModel::sendParseRequest(const QString &fileSource)
{
    setProcessing(true);
    auto *request = new HttpRequest(nullptr);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ImportTableModel::onParseFinished);
    const QVariantMap fields = parseFields();
    QFile file(fileSource);
    if (!file.open(QIODevice::ReadOnly)) {
        emit error(tr("Unable to open file!"));
        // The request was never sent, so it is released here by hand, and processing is switched
        // off because onParseFinished() will not run.
        request->deleteLater();
        setProcessing(false);
        return;
    }
    // The whole file is read into memory before it is sent, so it can be closed at once.
    const QMap<QString, QVariant> files{{fileSource, file.readAll()}};
    file.close();
    request->multipart(parsePath(), files, HttpParams(fields), true, QStringLiteral("file"));
}

void ImportTableModel::onParseFinished(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        setProcessing(false);
        return;
    }
    if (result.items().isEmpty()) {
        emit error(emptyMessage());
        setProcessing(false);
        return;
    }
    appendParsedRows(result);
}

void ImportTableModel::appendParsedRows(const HttpResult &result)
{
    showParsedRows(result, true);
}

void ImportTableModel::showParsedRows(const HttpResult &result, bool announce)
{
    // One reset for the whole reply: the table sorts the rows once.
    QList<QList<QVariant>> rows;
    // Without a parser there are no rows to read, yet the load still ends in full: the hook runs,
    // the table is emptied and loaded() goes out if asked for.
    if (!result.parser) {
        rowsShown(rows);
        m_tableModel->setRows(rows);
        if (announce)
            emit loaded();
        setProcessing(false);
        return;
    }
    // The preview reads each column straight from the reply's rows, at the
    // place of its field (the last one of a repeated name, as in a row's map).
    const QStringList fields = result.parser->fields();
    // Records without any key hold nothing to show.
    if (fields.isEmpty()) {
        rowsShown(rows);
        m_tableModel->setRows(rows);
        if (announce)
            emit loaded();
        setProcessing(false);
        return;
    }
    QList<qsizetype> places;
    places.reserve(m_previewKeys.size());
    // Places are looked up once per reply instead of once per row. A key the reply lacks gets -1,
    // which the loop below reads as a missing value.
    for (const PreviewKey &preview : std::as_const(m_previewKeys))
        places.append(fields.lastIndexOf(preview.key));
    const qsizetype rowNumberPlace = fields.lastIndexOf(QString::fromLatin1(kRowNumberName));
    const QList<QVariantList> &replyRows = result.parser->rows();
    rows.reserve(replyRows.size());
    // Static and const so that the reference taken in the loop can bind to it or to the raw value
    // without copying either.
    static const QVariant missing;
    qint64 serial = 0;
    for (qsizetype r = 0; r < replyRows.size(); ++r) {
        const QVariantList &raw = replyRows.at(r);
        QVariantList values;
        values.reserve(m_previewKeys.size() + 1);
        for (qsizetype c = 0; c < m_previewKeys.size(); ++c) {
            const qsizetype place = places.at(c);
            const PreviewKey &preview = m_previewKeys.at(c);
            const QVariant &value = place >= 0 && place < raw.size() ? raw.at(place) : missing;
            const Cleaning clean = m_cleanings.at(c);
            // The cleaning function also learns whether the reply has the field at all, which the
            // value alone does not tell: a row too short for its field gives the same null as an
            // absent field.
            values.append(clean ? clean(value, place >= 0) : converted(value, preview.type, preview.read));
        }
        // A dropped row uses up no serial: if the second of three rows goes, the others get 1 and
        // 2. The filter concerns the preview; a table without ticking keeps the whole reply for
        // the upload below.
        if (!keepsRow(values))
            continue;
        values.append(++serial);
        values.append(rowNumberPlace >= 0 && rowNumberPlace < raw.size() ? raw.at(rowNumberPlace) : missing);
        rows.append(std::move(values));
    }
    // Without ticking, the reply itself is kept and turned into maps only when parsedRows() needs
    // them, which spares that work on load. With ticking, the records are built from the preview
    // instead.
    if (!checkable() && !replyRows.isEmpty())
        m_pendingReplies.append(result);
    rowsShown(rows);
    m_tableModel->setRows(rows);
    if (announce)
        emit loaded();
    setProcessing(false);
}

// Moves the pending replies into m_parsedRows on first use, in the order they arrived. Clearing
// them afterwards makes a second call return the same rows instead of adding them twice.
const QVariantList &ImportTableModel::parsedRows() const
{
    for (const HttpResult &reply : std::as_const(m_pendingReplies)) {
        const qsizetype count = reply.parser->rows().size();
        m_parsedRows.reserve(m_parsedRows.size() + count);
        for (qsizetype r = 0; r < count; ++r)
            m_parsedRows.append(reply.parser->rowMap(int(r)));
    }
    m_pendingReplies.clear();
    return m_parsedRows;
}

QVariantList ImportTableModel::rowsToSave()
{
    return parsedRows();
}

QVariantMap ImportTableModel::recordOf(const QList<QVariant> &row) const
{
    QVariantMap record;
    // Stops at the last preview key, so the hidden serial is not sent; the row number is added
    // separately. The record holds the values as shown, after cleaning or conversion.
    for (qsizetype c = 0; c < m_previewKeys.size() && c < row.size(); ++c)
        record.insert(m_previewKeys.at(c).key, row.at(c));
    addRowNumber(record, row);
    return record;
}

void ImportTableModel::addRowNumber(QVariantMap &record, const QList<QVariant> &row) const
{
    // One past the keys is the row number, as the serial stands between them. A null number is
    // left out of the record rather than sent empty.
    const qsizetype place = m_previewKeys.size() + 1;
    if (place < row.size() && !row.at(place).isNull())
        record.insert(QString::fromLatin1(kRowNumberName), row.at(place));
}

QVariantList ImportTableModel::checkedRecords() const
{
    QVariantList records;
    for (const QList<QVariant> &row : m_tableModel->checkedRows())
        records.append(recordOf(row));
    return records;
}

void ImportTableModel::loadFileForParse(const QString &fileSource)
{
    // The old preview goes before the request is sent, so after a failed parse the table stays
    // empty.
    m_tableModel->clear();
    sendParseRequest(fileSource);
}

QUrlQuery ImportTableModel::bulkQuery() const
{
    return {};
}

QList<QPair<QString, QString>> ImportTableModel::extraParameters() const
{
    return {};
}

void ImportTableModel::save()
{
    // A stop request left from an earlier upload would otherwise end this one after its first
    // chunk.
    m_terminateRequested = false;
    setProcessing(true);
    // Ticked records replace the stored rows on each save, so a changed selection takes effect.
    // Otherwise parsedRows() is called for its side effect of filling m_parsedRows.
    if (checkable())
        m_parsedRows = rowsToSave();
    else
        parsedRows();
    // Rounds up so that a partial last chunk counts: with a chunk size of 100, 250 rows make 3
    // chunks.
    m_chunkCount = int(std::ceil(double(m_parsedRows.size()) / m_chunkSize));
    m_chunkIndex = 0;
    // Created once per save and shared by its chunks; saving again counts as a new upload.
    m_uploadId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_errorCount = 0;
    m_updatedCount = 0;
    m_skippedCount = 0;
    m_insertedCount = 0;
    m_unassignedCount = 0;
    m_messages.clear();
    m_errorMessages.clear();
    m_skippedMessages.clear();
    // Nothing to upload: no empty request, one error.
    if (m_chunkCount == 0) {
        emit error(emptyMessage());
        setProcessing(false);
        return;
    }
    sendNextChunk();
}

void ImportTableModel::sendNextChunk()
{
    const qsizetype from = qsizetype(m_chunkIndex) * m_chunkSize;
    // The last chunk may be shorter: with a size of 100 and 250 rows, the third starts at 200 and
    // takes min(100, 50) = 50.
    const qsizetype count = std::min<qsizetype>(m_chunkSize, m_parsedRows.size() - from);
    auto *request = new HttpRequest(nullptr);
    request->setAutoDelete(true);
    // Every chunk names its upload, so that the server tells a row repeating a row of
    // an earlier chunk from an update of the record that row stored.
    const QString uploadName = QString::fromLatin1(kUploadIdName);
    QUrlQuery query = bulkQuery();
    QList<QPair<QString, QString>> parameters = extraParameters();
    // The upload id travels in one place only: with the extra parameters if there are some,
    // otherwise in the bulk query.
    if (!parameters.isEmpty()) {
        parameters.append({uploadName, m_uploadId});
        request->setQueryItems(parameters);
    } else {
        query.addQueryItem(uploadName, m_uploadId);
    }
    connect(request, &HttpRequest::finished, this, &ImportTableModel::processBulkResult);
    request->postBulk(m_tablePath, m_parsedRows.mid(from, count), query);
}

void ImportTableModel::processBulkResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        // A failed chunk does not stop the upload. Its message is kept, the next chunk still goes
        // out, and finishUpload() then reports through error().
        m_messages.append(result.errorString());
    } else {
        const QVariantMap reply = result.firstRow();
        const int errors = reply.value(QStringLiteral("errorCount")).toInt();
        const int skipped = reply.value(QStringLiteral("skippedCount")).toInt();
        const int updated = reply.value(QStringLiteral("updatedCount")).toInt();
        const int inserted = reply.value(QStringLiteral("insertedCount")).toInt();
        if (errors > 0 || skipped > 0) {
            if (skipped > 0)
                m_skippedCount += skipped;
            for (const QVariant &message : reply.value(QStringLiteral("skippedMessages")).toList())
                m_skippedMessages.append(message.toString());
            if (errors > 0)
                m_errorCount += errors;
            for (const QVariant &message : reply.value(QStringLiteral("errorMessages")).toList())
                m_errorMessages.append(message.toString());
        }
        if (updated > 0)
            m_updatedCount += updated;
        if (inserted > 0)
            m_insertedCount += inserted;
        m_unassignedCount += std::max(0, reply.value(QStringLiteral("unassignedCount")).toInt());
        // A successful reply that counts nothing still leaves a message, so the upload does not
        // end as a plain success.
        if (errors == 0 && skipped == 0 && updated == 0 && inserted == 0)
            m_messages.append(tr("Duplicate entry."));
    }
    ++m_chunkIndex;
    if (m_chunkIndex != m_chunkCount) {
        // The user closed the window: no further chunk goes out.
        if (m_terminateRequested) {
            setProcessing(false);
            emit terminated();
            return;
        }
        sendNextChunk();
        return;
    }
    finishUpload();
}

void ImportTableModel::finishUpload()
{
    // The order of the cases matters. With 40 rows inserted and 2 unassigned, the summary goes out
    // as finished(); with 40 inserted and 3 skipped, no earlier case fits and it goes out as
    // error().
    const bool clean = m_errorCount == 0 && m_messages.isEmpty();
    if (clean && m_skippedCount == 0 && m_unassignedCount == 0)
        emit success(m_itemsName);
    else if (clean && m_skippedCount > 0 && m_insertedCount == 0 && m_updatedCount == 0)
        // Every row was there already (or repeats one that is): a second import of a file.
        emit finished(nothingNewText());
    else if (clean && m_skippedCount == 0)
        emit finished(summaryText());
    else
        emit error(summaryText());
    setProcessing(false);
}

// Counts of zero get no line. Request messages come first, then updated, imported and unassigned
// rows, and last the skipped and failed ones with their details.
QString ImportTableModel::summaryText() const
{
    // The report is shown as rich text: what the server or the network said is escaped.
    QStringList lines;
    for (const QString &message : m_messages)
        lines.append(QStringLiteral("<b>%1</b>").arg(message.toHtmlEscaped()));
    const QString items = m_itemsName.toHtmlEscaped();
    if (m_updatedCount > 0)
        lines.append(QStringLiteral("<b>%1 %2 were updated successfully.</b>").arg(m_updatedCount).arg(items));
    if (m_insertedCount > 0)
        lines.append(QStringLiteral("<b>%1 %2 were imported successfully.</b>").arg(m_insertedCount).arg(items));
    if (m_unassignedCount > 0)
        lines.append(QStringLiteral("<b>%1 of them name no card or transponder of the company: no driver was "
                                    "assigned to them.</b>").arg(m_unassignedCount));
    if (m_skippedCount > 0) {
        lines.append(QStringLiteral("<b>%1 entries were skipped</b>").arg(m_skippedCount));
        for (const QString &message : m_skippedMessages)
            lines.append(message.toHtmlEscaped());
    }
    if (m_errorCount > 0) {
        lines.append(QStringLiteral("<b>%1 unexpected errors:</b>").arg(m_errorCount));
        for (const QString &message : m_errorMessages)
            lines.append(message.toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br>"));
}

QString ImportTableModel::nothingNewText() const
{
    // The item name is filled in before escaping, so it is escaped with the sentence while the
    // surrounding bold tags stay markup.
    QStringList lines{QStringLiteral("<b>%1</b>").arg(tr("Nothing new to import: the %1 of this file were imported before.")
                                                         .arg(m_itemsName).toHtmlEscaped())};
    for (const QString &message : m_skippedMessages)
        lines.append(message.toHtmlEscaped());
    return lines.join(QStringLiteral("<br>"));
}

void ImportTableModel::downloadSampleFile(const QString &tableName)
{
    // A sample once loaded is kept in memory, and later calls answer from it without a request. An
    // empty one is requested again.
    if (!m_sampleData.isEmpty()) {
        emit sampleFileLoaded(m_sampleFileName);
        return;
    }
    auto *request = new HttpRequest(nullptr);
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        m_sampleData = result.data;
        m_sampleFileName = result.fileName;
        emit sampleFileLoaded(m_sampleFileName);
    });
    QString path = tableName;
    // Table names use underscores and server paths hyphens: "fuel_card_transactions" becomes
    // "fuel-card-transactions/parse-template".
    path.replace(QLatin1Char('_'), QLatin1Char('-'));
    request->get(path + QStringLiteral("/parse-template"));
}

void ImportTableModel::saveSampleFile(const QString &fileName)
{
    QFile file(fileName);
    // Writes what downloadSampleFile() stored, so that has to finish first. A short write counts
    // as a failure just like a file that cannot be opened; success emits no signal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_sampleData) != m_sampleData.size()) {
        emit error(tr("Unable to save file %1!").arg(fileName));
        return;
    }
}

#include "moc_importtablemodel.cpp"
