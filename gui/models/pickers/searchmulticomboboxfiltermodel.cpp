#include "gui/models/pickers/searchmulticomboboxfiltermodel.h"

#include "gui/models/pickers/multicomboboxmodel.h"

SearchMultiComboBoxFilterModel::SearchMultiComboBoxFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void SearchMultiComboBoxFilterModel::setHiddenValues(const QStringList &values)
{
    m_hiddenValues = values;
    invalidateFilter();
}

bool SearchMultiComboBoxFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_hiddenValues.isEmpty())
        return true;
    const QString value = sourceModel()->index(sourceRow, 0, sourceParent).data(MultiComboBoxModel::ValueRole).toString();
    return !m_hiddenValues.contains(value);
}

#include "moc_searchmulticomboboxfiltermodel.cpp"
