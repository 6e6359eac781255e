#include "gui/models/tables/searchcolumnsmodel.h"

#include "gui/models/tables/columnsmodel.h"

SearchColumnsModel::SearchColumnsModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void SearchColumnsModel::setSearchName(const QString &name)
{
    beginResetModel();
    m_searchName = name;
    endResetModel();
}

void SearchColumnsModel::setInitialSearchName(const QString &name)
{
    beginResetModel();
    m_initialSearchName = name;
    endResetModel();
}

bool SearchColumnsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.data(ColumnsModel::SearchableRole).toBool())
        return false;
    if (!index.data(ColumnsModel::HiddenRole).toBool())
        return true;
    return !m_initialSearchName.isEmpty() && m_initialSearchName == index.data(ColumnsModel::NameRole).toString();
}

#include "moc_searchcolumnsmodel.cpp"
