#include "gui/models/quickbooks/quickbooksitemsfiltermodel.h"

#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/models/quickbooks/quickbooksitemsmodel.h"

QuickBooksItemsFilterModel::QuickBooksItemsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void QuickBooksItemsFilterModel::setType(int type)
{
    m_type = type;
    invalidateFilter();
}

void QuickBooksItemsFilterModel::setSearchText(const QString &text)
{
    m_searchText = text;
    invalidateFilter();
}

void QuickBooksItemsFilterModel::setModel(QAbstractItemModel *model)
{
    setSourceModel(model);
}

bool QuickBooksItemsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_type == IQBProcessor::None)
        return false;
    if (m_type == IQBProcessor::All && m_searchText.isEmpty())
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString name = row.data(QuickBooksItemsModel::NameRole).toString().toUpper();
    const bool linked = !row.data(QuickBooksItemsModel::QBListIdRole).toString().isEmpty();
    const bool kindFits = m_type == IQBProcessor::All || (m_type == IQBProcessor::New ? !linked : linked);
    return kindFits && name.contains(m_searchText.toUpper());
}

#include "moc_quickbooksitemsfiltermodel.cpp"
