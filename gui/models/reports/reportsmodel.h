#pragma once

#include "core/network/httprequest.h"
#include "gui/models/pickers/listmenuitemsmodel.h"
#include "gui/models/reports/htmlreportbuilder.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QTemporaryFile;
class TableModel;

// The base of every report: the pick list of drivers, trucks or coordinators the
// report runs over, the request to "reports/<name>" with the followed server job,
// the export to PDF or XLSX and the written summary of the printed report.
// A report sets its parameters, calls sendReportRequest (or sendReportFile) and
// fills its tables in processResult; only the reply of the latest request reaches
// it, a superseded server job is cancelled.
class ReportsModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool summarizing READ summarizing NOTIFY summarizingChanged BINDABLE bindableSummarizing)
    Q_PROPERTY(bool summaryEnabled READ summaryEnabled NOTIFY summaryEnabledChanged BINDABLE bindableSummaryEnabled)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY exportEnabledChanged BINDABLE bindableExportEnabled)
    Q_PROPERTY(QString smartSummary READ smartSummary NOTIFY smartSummaryChanged BINDABLE bindableSmartSummary)

public:
    // Request parameters in order, values as text.
    using Parameters = QList<QPair<QString, QString>>;
    // Gets true when the PDF was written.
    using PrintDone = std::function<void(bool success)>;
    // How a reply value becomes a table cell; a missing or unreadable value gives an
    // empty text, 0 or an invalid date.
    enum class Cell { Text, Number, Unsigned, Date, DateTime, Bool, Integer };
    struct ReplyColumn
    {
        QString key;
        Cell cell = Cell::Text;
    };
    // One column of a report table, numbered by its position.
    struct ReportColumn
    {
        QString title;
        QString name;
        int width = 100;
        int flags = 9;
        int alignment = Qt::AlignLeft;
        int type = 0;
        int precision = 2;
        QString toolTip;
    };
    // Installs the columns under optionsKey (with the titles hash, so the user's
    // layout is kept per table) and switches the table's own totals and averages
    // lines off: a report shows only the server's sums.
    static void installColumns(TableModel *table, const QList<ReportColumn> &columns, const QString &optionsKey);
    // Sets the hidden state of the column numbered id and has the table take it.
    static void setColumnHidden(TableModel *table, int id, bool hidden);
    // A switch of a report query: "true" or "false".
    static QString flagText(bool on);
    // One row of cells, in column order, from the keys of a reply object.
    static QList<QVariant> replyRow(const QVariantMap &object, const QList<ReplyColumn> &columns);
    // A row for each object of the list under listKey; none when it is no list.
    static QList<QList<QVariant>> replyRows(const QVariantMap &reply, const QString &listKey,
                                            const QList<ReplyColumn> &columns);

    explicit ReportsModel(QObject *parent = nullptr);
    ~ReportsModel() override;

    int progress() const { return m_progress; }
    bool summarizing() const { return m_summarizing; }
    bool summaryEnabled() const { return m_summaryEnabled; }
    bool exportEnabled() const { return m_exportEnabled; }
    QString smartSummary() const { return m_smartSummary; }
    QBindable<bool> bindableSummarizing() { return &m_summarizing; }
    QBindable<bool> bindableSummaryEnabled() { return &m_summaryEnabled; }
    QBindable<bool> bindableExportEnabled() { return &m_exportEnabled; }
    QBindable<QString> bindableSmartSummary() { return &m_smartSummary; }

    // Prints the report into a temporary PDF, uploads it to "reports/summary" and
    // keeps the answer in smartSummary. Nothing while a summary is held or made.
    Q_INVOKABLE void summarizeReport();
    // By the path's ending, in any case: "pdf" prints, "xlsx" writes the workbook.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl);
    // The builder of the latest PDF export; null before the first.
    Q_INVOKABLE QObject *reportBuilder() const;

    // Empties the pick list; a short-list reply still on its way is dropped.
    Q_INVOKABLE void clearEverything() override;

    // Cancels the server job of the running request.
    Q_INVOKABLE virtual void cancel();
    // Every reply to the latest request, failed ones included, before progress
    // returns to -1.
    virtual void processResult(const HttpResult &result) = 0;
    // Prints the report through createReportBuilder and the builder's printToPdf;
    // allSections asks for every section whatever the page shows. The base never
    // calls done.
    virtual void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections);
    // The workbook; empty in the base.
    virtual QByteArray exportToXlsx();

signals:
    void progressChanged();
    void smartSummaryChanged();
    void summarizingChanged();
    void summaryEnabledChanged();
    void startPdfPrinting();
    void exportEnabledChanged();

protected:
    void setProgress(int value);
    void setExportEnabled(bool enabled) { m_exportEnabled = enabled; }
    void setSummaryEnabled(bool enabled) { m_summaryEnabled = enabled; }

    // A new current request, wired to progress and processResult, not sent. The
    // pick list's ids go into parameters (or, as one bracketed text with
    // idsAsJson or as a list above 500 rows, into body) when sendItemIds is set.
    void prepareRequest(Parameters &parameters, QVariantMap &body, bool idsAsJson);
    // GET "reports/<reportName>", or POST with the ids in the body above 500 rows.
    void sendReportRequest(const QString &reportName, Parameters parameters);
    // A multipart POST carrying the file as the part partName.
    void sendReportFile(const QString &reportName, const QString &filePath, Parameters parameters,
                        const QString &partName);
    // Forgets the current request after cancelling its server job, as when the
    // report's parameters change.
    void dropCurrentRequest();
    // A fresh builder for one PDF export, its end wired to done; announces
    // startPdfPrinting.
    void createReportBuilder(PrintDone done);
    struct Section
    {
        QString title;
        TableModel *table = nullptr;
    };
    // On the current builder, the sections of a report with a detail and a summary
    // table: the detail when it is the one shown, else the summary, both with
    // allSections; then the grand total.
    void addDetailSections(const Section &detail, const Section &summary, const Section &total, bool detailShown,
                           bool allSections);
    HtmlReportBuilder *currentBuilder() const { return m_currentBuilder; }
    HttpRequest *currentRequest() const { return m_currentRequest; }
    // Makes request the current one (what cancel acts on) without wiring it.
    void setCurrentRequest(HttpRequest *request) { m_currentRequest = request; }

    // Whether id may be added to the pick list: a decimal number from 1 to
    // 4294967295 that is not listed yet.
    bool acceptsListId(const QString &id) const;
    // Appends one row announced as an inserted row, gives it its item model and
    // runs resetListResults.
    void appendListItem(const QString &id, const QString &text, const QString &extraText = {});
    // A bulk fill: empties the list, resets the results and asks path for the
    // short list; its rows ("id", "name" and, with payToKey, that key as the extra
    // text) are appended in reply order inside one model reset, each given its
    // item model. A failure emits error once. Only the latest bulk call's reply is
    // taken, and none after the list was emptied again.
    void loadShortList(const QString &path, const Parameters &query, const QString &payToKey = {});
    // What a change of the pick list resets in the report; nothing in the base.
    virtual void resetListResults();

    bool m_sendItemIds = true;

private:
    void appendShortListRows(const HttpResult &result, const QString &payToKey);
    void endSummary();
    void removeSummaryFile();
    void summaryPrinted(const QUrl &fileUrl, bool success);
    void summaryRead(const QByteArray &pdf);
    void summaryAnswered(const HttpResult &result);

    int m_progress = -1;
    quint64 m_shortListGeneration = 0;
    QPointer<HttpRequest> m_currentRequest;
    QPointer<HtmlReportBuilder> m_currentBuilder;
    QPointer<QTemporaryFile> m_summaryFile;
    Q_OBJECT_BINDABLE_PROPERTY(ReportsModel, bool, m_summarizing, &ReportsModel::summarizingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ReportsModel, bool, m_summaryEnabled, &ReportsModel::summaryEnabledChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ReportsModel, bool, m_exportEnabled, &ReportsModel::exportEnabledChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ReportsModel, QString, m_smartSummary, &ReportsModel::smartSummaryChanged)
};
