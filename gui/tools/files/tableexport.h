#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TableModel;

// A table's shown columns marked exportable, with their header titles and the cells'
// display texts, as a file. Empty bytes without a table.
QByteArray exportTableToXlsx(TableModel *model);
// One line per row, cells separated by ","; the header line ends with ",". A cell with
// a blank, a comma, a double quote or a line break is quoted (quotes doubled), and
// so is a header that is exactly "ID". UTF-8 without a byte-order mark.
QByteArray tableToCsv(TableModel *model);
// The table as a report page (UTF-8).
QByteArray tableToHtml(TableModel *model);

// Rows of fields. Fields may be quoted ("" inside for a quote) and hold commas and
// line breaks; a field starting with "$" is an amount whose thousands commas belong
// to it until its decimal point. Blanks around fields are kept.
QList<QStringList> parseCsv(const QString &text);
