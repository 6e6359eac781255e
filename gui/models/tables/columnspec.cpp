#include "gui/models/tables/columnspec.h"

#include "gui/models/tables/columnsmodel.h"

#include <QCoreApplication>

ColumnsModel *ColumnSpec::build(std::span<const ColumnSpec> columns, const char *context)
{
    auto *model = new ColumnsModel;
    for (const ColumnSpec &column : columns)
        model->append(new SqlTableColumn(column.id, QCoreApplication::translate(context, column.title),
                                         QString::fromLatin1(column.name), column.width, column.flags,
                                         column.alignment, column.type, column.precision,
                                         column.toolTip ? QCoreApplication::translate(context, column.toolTip)
                                                        : QString()));
    return model;
}
