/*
 * Narrows a list of tenants to the rows matching the search text, in whichever source list
 * setModel installs. The texts are read through TenantsListModel's role numbers, so a source must
 * answer those same roles.
 */
#include "gui/models/tenants/tenantsfiltermodel.h"

#include "gui/models/tenants/tenantslistmodel.h"

TenantsFilterModel::TenantsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QAbstractListModel *TenantsFilterModel::model() const
{
    return qobject_cast<QAbstractListModel *>(sourceModel());
}

void TenantsFilterModel::setModel(QAbstractListModel *model)
{
    setSourceModel(model);
}

void TenantsFilterModel::setSearchText(const QString &text)
{
    m_searchText = text;
    // Without this the proxy would keep the rows accepted under the previous text.
    invalidateFilter();
}

bool TenantsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_searchText.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString search = m_searchText.toLower();
    if (index.data(TenantsListModel::IdRole).toString().toLower().contains(search))
        return true;
    return index.data(TenantsListModel::TextRole).toString().toLower().contains(search);
}

#include "moc_tenantsfiltermodel.cpp"
