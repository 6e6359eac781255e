/*
 * Filters a list by a search text without regard to case. The upper-case form of the text is kept
 * beside the original, so it is converted once per change and not once per row.
 */
#include "gui/models/maps/truckmaplistfiltermodel.h"

#include "gui/models/pickers/listmenuitemsmodel.h"

TruckMapListFilterModel::TruckMapListFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void TruckMapListFilterModel::setSearchText(const QString &searchText)
{
    if (m_searchText == searchText)
        return;
    // Both texts must be set before the rows are invalidated, because filterAcceptsRow reads the
    // upper-case one.
    m_searchText = searchText;
    m_upperSearchText = searchText.toUpper();
    invalidateRowsFilter();
    emit searchTextChanged();
}

void TruckMapListFilterModel::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    // Held in a QPointer, so model() returns null once the source model is destroyed.
    m_model = model;
    setSourceModel(model);
    emit modelChanged();
}

bool TruckMapListFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_upperSearchText.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(ListMenuItemsModel::TextRole).toString().toUpper().contains(m_upperSearchText);
}

#include "moc_truckmaplistfiltermodel.cpp"
