#include "gui/models/pickers/searchmulticomboboxfiltercheckedmodel.h"

#include "gui/models/pickers/multicomboboxmodel.h"

SearchMultiComboBoxFilterCheckedModel::SearchMultiComboBoxFilterCheckedModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void SearchMultiComboBoxFilterCheckedModel::setFilterText(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == m_filterText)
        return;
    m_filterText = upper;
    invalidateFilter();
}

bool SearchMultiComboBoxFilterCheckedModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_filterText.isEmpty())
        return true;
    const QString name = sourceModel()->index(sourceRow, 0, sourceParent).data(MultiComboBoxModel::NameRole).toString();
    return name.contains(m_filterText, Qt::CaseInsensitive);
}

#include "moc_searchmulticomboboxfiltercheckedmodel.cpp"
