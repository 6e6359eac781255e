/*
 * Builds tables in memory with known contents. create() pairs a fixed set of columns with rows the
 * caller passes, usually those of rows(), while createLarge() generates both columns and cells
 * from their numbers, so equal arguments give equal tables. Both fill a ColumnsModel first and
 * hand it to a new TableModel together with the rows.
 */
#pragma once

#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"

#include <memory>

// A small driver-pay table for the export tests and benchmarks: an id, a name, a
// money and a number column, a column shown but not exported, comments, and a
// hidden column. firstExported false keeps the id column out of exports.
namespace SampleTable {

// The values serve as column ids and as positions in each row, so the order must match both the
// append() calls in create() and the cells in rows().
enum Column { Id, Name, Amount, Miles, Internal, Comments, Secret };

inline std::unique_ptr<TableModel> create(const QList<QList<QVariant>> &rows, bool firstExported = true)
{
    constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
    constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
    auto columns = new ColumnsModel;
    // The extra flag is added to the usual ones, so the id column stays shown even when it is kept
    // out of exports.
    columns->append(new SqlTableColumn(Id, "ID", "id", 60, firstExported ? shown : shown | SqlTableColumn::NotExportable,
                                       left, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(Name, "Driver Name", "name", 120, shown, left, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(Amount, "Amount", "amount", 90, shown, right, SqlTableColumn::Money, 2));
    columns->append(new SqlTableColumn(Miles, "Miles", "miles", -1, shown, Qt::AlignHCenter, SqlTableColumn::Double, 1));
    columns->append(new SqlTableColumn(Internal, "Internal", "internal", 50, shown | SqlTableColumn::NotExportable,
                                       left, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(Comments, "Comments", "comments", 150, shown, 0, SqlTableColumn::None, 0));
    // Lacks ShownByDefault, which is what makes this column hidden.
    columns->append(new SqlTableColumn(Secret, "Secret", "secret", 50, SqlTableColumn::Sortable, left,
                                       SqlTableColumn::None, 0));
    auto table = std::make_unique<TableModel>();
    table->setColumns(columns);
    table->setRows(rows);
    return table;
}

// Cells that are awkward to export: commas, quotes, a line break, markup characters, a text
// starting with "=", null amounts, a negative amount, and a name equal to the "ID" heading.
inline QList<QList<QVariant>> rows()
{
    return {
        {101, "Smith, John", 1234.5, 1234.5, "a", "said \"hi\"", "s1"},
        {102, "Doe", QVariant(), QVariant(), "b", "5\"", "s2"},
        {103, "ID", -5.0, 12.0, "c", "line1\nline2", "s3"},
        {104, "<Ann & Bo>", 0.1, 0.5, "d", "=SUM(A1:A2)", "s4"},
    };
}

// rows x columnCount (20 unless given) columns of money, numbers and texts.
inline std::unique_ptr<TableModel> createLarge(int rowCount, int columnCount = 20)
{
    constexpr int shown = SqlTableColumn::ShownByDefault;
    auto columns = new ColumnsModel;
    for (int column = 0; column < columnCount; ++column) {
        // The kinds repeat every four columns: 0 text, 1 money, 2 decimal number, 3 whole number
        // without a type of its own. The switch below must follow the same cycle.
        const int type = column % 4 == 1 ? SqlTableColumn::Money
                         : column % 4 == 2 ? SqlTableColumn::Double
                                           : SqlTableColumn::None;
        columns->append(new SqlTableColumn(column, QStringLiteral("Column %1").arg(column),
                                           QStringLiteral("c%1").arg(column), 80, shown, Qt::AlignLeft, type, 2));
    }
    QList<QList<QVariant>> data;
    data.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        QList<QVariant> values;
        values.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column) {
            switch (column % 4) {
            case 1:
                // Row 250 gives 50 * 1000 + 250 + 0.5 = 50250.5, so the amounts do not simply rise
                // with the row number.
                values.append((row % 100) * 1000 + row % 1000 + 0.5);
                break;
            case 2:
                values.append(row * 1.5);
                break;
            case 3:
                values.append(row);
                break;
            default:
                values.append(QStringLiteral("Row %1, column %2").arg(row).arg(column));
            }
        }
        data.append(values);
    }
    auto table = std::make_unique<TableModel>();
    table->setColumns(columns);
    table->setRows(data);
    return table;
}

} // namespace SampleTable
