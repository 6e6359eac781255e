#pragma once

#include <QObject>
#include <QStringList>

class TableModel;

// Lays a report out as HTML pages: tables (at most rowsPerPage data rows on a page,
// a long table going on under a repeated header row) and free fragments, written
// with the one style sheet of all reports.
class HtmlReportBuilder : public QObject
{
    Q_OBJECT
public:
    explicit HtmlReportBuilder(QObject *parent = nullptr);

    // Appends to the current page; the first fragment opens the first page.
    void appendToPage(const QString &html);
    // The table's shown, exportable columns: a header row and one row per table row.
    HtmlReportBuilder *addTable(TableModel *table);
    // The complete document of one page; of all pages (joined with "<br>") for a page
    // out of range, such as -1.
    QString toHtml(int page) const;

    int rowsPerPage() const { return m_rowsPerPage; }
    void setRowsPerPage(int rows) { m_rowsPerPage = rows; }
    int pageCount() const { return int(m_pages.size()); }

    // The <style> element of every report.
    static const QString &styleSheet();

private:
    int m_rowsPerPage = 2500;
    int m_pageRowCount = 0;
    QStringList m_pages;
};
