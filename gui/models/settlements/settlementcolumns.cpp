/*
 * Builds the settlement table layout for each payee kind from one base list, then applies the same
 * sorting, table name and page size. It also holds the bounds-checked reader the settlement lists
 * use for their extra fields.
 */
#include "gui/models/settlements/settlementcolumns.h"

#include "gui/models/tables/httptablelistmodel.h"

#include <vector>

namespace SettlementColumns {

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

} // namespace

void install(HttpTableListModel &table, Payee payee, const QString &optionsKey, const char *context)
{
    const bool carrier = payee == Payee::Carrier;
    // These five columns are common to all payees. Carriers get just these, drivers add Type and
    // Settlement Company for seven, and users add Settlement Company for six.
    std::vector<ColumnSpec> columns = {
        {-1, "ID", "id", carrier ? 50 : 100, 13, kLeft, Column::None},
        {-1, "Date", "date", carrier ? 130 : 110, 9, kCentre, Column::Date},
        {-1, "Cutoff Date", "cutoffDate", carrier ? 100 : 110, 9, kCentre, Column::Date},
        {-1, "Date Submitted", "emailSentDate", 130, 9, kCentre, Column::DateTime},
        {-1, "Total", "total", 110, 9, carrier ? kCentre : kRight, Column::Money},
    };
    if (payee == Payee::Driver)
        columns.push_back({-1, "Type", "type", 150, 9, kLeft, Column::SettlementsPayee});
    if (!carrier)
        columns.push_back({-1, "Settlement Company", "companyName", 200, 9, kLeft, Column::None});
    table.setColumns(ColumnSpec::build(columns, context), optionsKey, true);
    table.setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    table.setTableName(QStringLiteral("settlements"));
    table.setLimitCount(25);
}

int extraInt(const HttpTableListModel &table, int row, int n)
{
    // With 25 rows loaded, rows -1 and 25 both give 0. A value that does not convert to a number
    // gives 0 too, so 0 cannot be told from a missing id.
    return row >= 0 && row < table.rowCount() ? table.extraValue(row, n).toInt() : 0;
}

} // namespace SettlementColumns
