#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class TableModel;

// Writes tables into one Excel workbook: each writeTable() on a sheet of its own name
// (or on the current sheet), writeText() lines below, toByteArray() for the file.
// After toByteArray() the workbook is finished; later writes are ignored.
class XlsxTableWriter
{
public:
    XlsxTableWriter();
    ~XlsxTableWriter();
    XlsxTableWriter(XlsxTableWriter &&) noexcept;
    XlsxTableWriter &operator=(XlsxTableWriter &&) noexcept;

    // A header row (bold, centred, widths from the header size hints) and one row per
    // table row, of the shown columns marked exportable. Money and Double columns are
    // written as numbers, Money with a currency number format.
    void writeTable(const QString &sheetName, TableModel *model);
    // A line of text below what was written last.
    void writeText(const QString &text);
    // The XLSX package; empty when it could not be written.
    QByteArray toByteArray();

    // Divisor from a header width in pixels to a column width in characters.
    static constexpr int kPixelsPerCharacter = 6;

private:
    struct Workbook;
    std::unique_ptr<Workbook> m_workbook;
    int m_row = 1;
    int m_column = 1;
};
