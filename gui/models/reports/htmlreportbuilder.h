#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QStringList>
#include <QUrl>

class QTemporaryFile;
class TableModel;

// Lays a report out as HTML pages: a header, page titles, tables (at most
// rowsPerPage data rows on a page, a long table going on under a repeated header
// row) and free fragments, written with the one style sheet of all reports; and
// prints the pages to one PDF. Every page is printed into a temporary part file;
// the parts are merged, titled and written to the chosen file in one step, so a
// print that fails or is cancelled leaves that file as it was.
class HtmlReportBuilder : public QObject
{
    Q_OBJECT
public:
    explicit HtmlReportBuilder(QObject *parent = nullptr);
    ~HtmlReportBuilder() override;

    // Appends to the current page; the first fragment opens the first page.
    void appendToPage(const QString &html);
    // Nothing for an empty fragment.
    HtmlReportBuilder *addHtml(const QString &html);
    HtmlReportBuilder *addLineBreak();
    // Nothing for an empty text.
    HtmlReportBuilder *addPageTitle(const QString &text);
    // The report title, which also becomes the PDF's title; nothing for an empty one.
    HtmlReportBuilder *addHeader(const QString &title);
    // The title with the period in the configured date (date-time) format; "N/A"
    // stands for an invalid start.
    HtmlReportBuilder *addHeader(const QString &title, QDate from, QDate to);
    HtmlReportBuilder *addHeader(const QString &title, const QDateTime &from, const QDateTime &to);
    // The table's shown, exportable columns: a header row and one row per table row.
    HtmlReportBuilder *addTable(TableModel *table);
    // The complete document of one page; of all pages (joined with "<br>") for a page
    // out of range, such as -1; its page rule prints it in the orientation.
    QString toHtml(int page, QPageLayout::Orientation orientation = QPageLayout::Landscape) const;

    int rowsPerPage() const { return m_rowsPerPage; }
    void setRowsPerPage(int rows) { m_rowsPerPage = rows; }
    int pageCount() const { return int(m_pages.size()); }
    QString title() const { return m_title; }
    bool titleEnabled() const { return m_titleEnabled; }
    void setTitleEnabled(bool enabled) { m_titleEnabled = enabled; }

    // Prints every page into the local PDF file of fileUrl; callers pass page 0.
    // Every column is printed: a portrait report with a table too wide for the page
    // prints on landscape pages, and a table wider than its page is scaled to fit.
    // Ends with exactly one pdfPrintingFinished: false when there is nothing to
    // print, a page fails, the print was cancelled or the file cannot be written.
    void printToPdf(const QUrl &fileUrl, QPageLayout::Orientation orientation, int pageIndex = 0);
    // Stops the print at its next page step.
    Q_INVOKABLE void cancelPdfPrinting();

    // The <style> element of every report, with the A4 page rule of the orientation.
    static const QString &styleSheet(QPageLayout::Orientation orientation = QPageLayout::Landscape);

signals:
    void pdfPrintingFinished(bool success);
    // Percent, never 100: the end is pdfPrintingFinished.
    void pdfPrintingProgress(int progress);

private:
    HtmlReportBuilder *addHeaderWithPeriod(const QString &title, const QString &from, const QString &to);
    void readPdfPartsAndFinishPrinting(const QUrl &fileUrl);
    void finishPrinting(bool success);
    QPageLayout::Orientation printOrientation(QPageLayout::Orientation asked) const;

    int m_rowsPerPage = 2500;
    int m_pageRowCount = 0;
    // The most columns a table of the report prints.
    qsizetype m_widestTable = 0;
    bool m_titleEnabled = true;
    bool m_cancelRequested = false;
    QStringList m_pages;
    QString m_title;
    QList<QTemporaryFile *> m_partFiles;
    QList<QByteArray> m_partPdfs;
};
