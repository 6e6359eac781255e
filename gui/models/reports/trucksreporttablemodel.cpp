/*
 * Takes a row's colour from the extra value stored after its column values; without columns or
 * that value, it is empty.
 */
#include "gui/models/reports/trucksreporttablemodel.h"

#include "gui/models/tables/columnsmodel.h"

QString TrucksReportTableModel::rowColor(int row) const
{
    const ColumnsModel *model = columns();
    if (!model)
        return {};
    const QList<QVariant> values = rowData(row);
    return values.size() > model->rowCount() ? values.at(model->rowCount()).toString() : QString();
}

#include "moc_trucksreporttablemodel.cpp"
