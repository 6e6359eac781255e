#include "gui/models/settlements/settlementslistfiltermodel.h"

#include "gui/models/pickers/listmenuitemsmodel.h"

SettlementsListFilterModel::SettlementsListFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void SettlementsListFilterModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    invalidateFilter();
    emit searchTextChanged();
}

void SettlementsListFilterModel::setModel(QAbstractListModel *model)
{
    m_model = model;
    setSourceModel(model);
}

int SettlementsListFilterModel::originalIndex(int index) const
{
    if (m_searchText.isEmpty())
        return index;
    const QModelIndex source = mapToSource(this->index(index, 0));
    return source.isValid() ? source.row() : -1;
}

bool SettlementsListFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_searchText.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QModelIndex row = source->index(sourceRow, 0, sourceParent);
    const QString text = source->data(row, ListMenuItemsModel::TextRole).toString().toUpper();
    const QString id = source->data(row, ListMenuItemsModel::IdRole).toString();
    return text.startsWith(m_searchText.toUpper()) || id.startsWith(m_searchText);
}

#include "moc_settlementslistfiltermodel.cpp"
