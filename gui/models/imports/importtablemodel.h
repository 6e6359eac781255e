#pragma once

#include "core/network/httpresult.h"
#include "gui/models/imports/importmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <QVariantList>
#include <QVariantMap>

#include <span>

class TableModel;

// The base of the import kinds: the whole file goes to the server's parse path
// of the kind, the rows it answers fill a preview table, and save() uploads them
// to "<tablePath>/bulk" in chunks of chunkSize, one request at a time, summing
// the server's counters into one report; every chunk names its upload
// ("uploadId"), so that a row repeating a row of an earlier chunk is reported
// like one repeating a row of its own chunk. Each preview row carries a hidden
// serial "id" (the parse order) that keeps check marks on their rows, and the
// row of the file it was read from ("rowNumber"), which goes up with the row so
// that the report names the rows as the file numbers them, whatever the chunk.
class ImportTableModel : public ImportModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *tableModel READ tableModel CONSTANT)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool checkable READ checkable CONSTANT)
    Q_PROPERTY(bool valuesChecked READ valuesChecked NOTIFY valuesCheckedChanged)

public:
    // How a preview cell reads the value of its key. ByType follows the column's
    // type: texts, date-times, dates (the date of an ISO 8601 text), numbers and
    // yes/no. A plain-text column may read a whole number (numeric text parsed,
    // leading zeros gone, anything else 0) or a number instead.
    enum class Read { ByType, WholeNumber, Number };
    // How a kind cleans one value of a parsed row for its preview; inReply tells
    // whether any row of the reply has the key at all.
    using Cleaning = QVariant (*)(const QVariant &value, bool inReply);

    // One preview column: its definition and the key of the parsed row it shows,
    // read as `read` says unless the column brings a cleaning of its own.
    struct Column
    {
        ColumnSpec spec;
        const char *key;
        Read read = Read::ByType;
        Cleaning clean = nullptr;

        constexpr Column(ColumnSpec columnSpec, const char *columnKey, Read how = Read::ByType)
            : spec(columnSpec)
            , key(columnKey)
            , read(how)
        {
        }
        constexpr Column(ColumnSpec columnSpec, const char *columnKey, Cleaning cleaning)
            : spec(columnSpec)
            , key(columnKey)
            , clean(cleaning)
        {
        }
    };

    static constexpr int kChunkSize = 1000;

    explicit ImportTableModel(QObject *parent = nullptr);

    TableModel *tableModel() const { return m_tableModel; }
    bool processing() const { return m_processing; }
    void setProcessing(bool processing);
    bool checkable() const;
    bool valuesChecked() const;

    QString itemsName() const { return m_itemsName; }
    QString tablePath() const { return m_tablePath; }
    // The rows of the replies read so far, as maps of their fields.
    const QVariantList &parsedRows() const;
    int chunkSize() const { return m_chunkSize; }
    // The report of the last upload, as the error of an upload that was not clean.
    QString summaryText() const;
    // The report of an upload whose rows were all there already: its skipped rows.
    QString nothingNewText() const;

    // Fetches the server's sample file of the table once per model.
    Q_INVOKABLE void downloadSampleFile(const QString &tableName);
    Q_INVOKABLE void saveSampleFile(const QString &fileName);

signals:
    void processingChanged();
    void valuesCheckedChanged();
    void sampleFileLoaded(QString fileName);

public slots:
    void save() override;
    void processBulkResult(const HttpResult &result);

protected:
    virtual QVariantList rowsToSave();
    virtual QUrlQuery bulkQuery() const;
    virtual QList<QPair<QString, QString>> extraParameters() const;

    // The parse round trip: sendParseRequest posts the file, onParseFinished
    // reports a failure or an empty reply, appendParsedRows fills the preview.
    void startLoad() override;
    void sendParseRequest(const QString &fileSource);
    virtual void onParseFinished(const HttpResult &result);
    virtual void appendParsedRows(const HttpResult &result);
    // Fills the preview from a parse reply; announce emits loaded() at the end.
    void showParsedRows(const HttpResult &result, bool announce);
    // The provider road: the JSON {"providerId": n} goes to the parse path; a
    // failure or an empty reply keeps the preview, a reply with rows replaces it
    // without loaded().
    void sendProviderParseRequest(uint providerId);
    // A provider reply with rows arrived for the account, just before it is shown.
    virtual void providerRowsArrived(uint providerId) { Q_UNUSED(providerId) }
    // The form fields of the parse request ("provider").
    virtual QVariantMap parseFields() const { return {}; }
    // The parse path of the kind: "<tablePath>/parse".
    virtual QString parsePath() const;
    // The error of a parse reply without rows, and of an upload with nothing to send.
    virtual QString emptyMessage() const = 0;
    // Whether a cleaned preview row is shown (and uploaded) at all.
    virtual bool keepsRow(const QVariantList &values) const
    {
        Q_UNUSED(values)
        return true;
    }

    // The rows a parse reply gives the preview, just before it shows them.
    virtual void rowsShown(const QList<QList<QVariant>> &rows) { Q_UNUSED(rows) }
    // A preview row as a record: each shown column's key with its value, and the
    // row of the file it was read from ("rowNumber") where the parse named one.
    QVariantMap recordOf(const QList<QVariant> &row) const;
    // Adds a preview row's "rowNumber" to its record, where the parse named one.
    void addRowNumber(QVariantMap &record, const QList<QVariant> &row) const;
    // The records of the checked rows, in the table's order over all pages.
    QVariantList checkedRecords() const;
    // A new load of a file: the preview is emptied and the file goes to the parse path.
    void loadFileForParse(const QString &fileSource);

    // Installs the preview columns (plus the hidden serial) on the table, their
    // titles translated in the context.
    void setPreviewColumns(std::span<const Column> columns, const char *context = "ImportTableModel");

    void setItemsName(const QString &name) { m_itemsName = name; }
    void setTablePath(const QString &path) { m_tablePath = path; }

    // Rows as maps are built when first asked for: the preview does not need them.
    mutable QVariantList m_parsedRows;
    mutable QList<HttpResult> m_pendingReplies;

private:
    void sendNextChunk();
    void finishUpload();

    TableModel *m_tableModel = nullptr;
    bool m_processing = false;
    QString m_itemsName;
    QString m_tablePath;
    QByteArray m_sampleData;
    QString m_sampleFileName;
    int m_chunkSize = kChunkSize;
    int m_chunkCount = 0;
    int m_chunkIndex = 0;
    // The id every chunk of the current upload carries ("uploadId").
    QString m_uploadId;
    int m_errorCount = 0;
    int m_updatedCount = 0;
    int m_skippedCount = 0;
    int m_insertedCount = 0;
    // New rows that name no card or transponder of the company ("unassignedCount").
    int m_unassignedCount = 0;
    QStringList m_messages;
    QStringList m_errorMessages;
    QStringList m_skippedMessages;
    struct PreviewKey
    {
        QString key;
        int type;
        Read read;
    };
    // The keys of the shown columns and how they are read, in order.
    QList<PreviewKey> m_previewKeys;
    QList<Cleaning> m_cleanings;
};
