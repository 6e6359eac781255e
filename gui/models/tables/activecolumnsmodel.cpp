#include "gui/models/tables/activecolumnsmodel.h"

#include "gui/models/tables/columnsmodel.h"

ActiveColumnsModel::ActiveColumnsModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool ActiveColumnsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return !index.data(ColumnsModel::HiddenRole).toBool();
}

#include "moc_activecolumnsmodel.cpp"
