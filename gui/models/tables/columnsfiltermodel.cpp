#include "gui/models/tables/columnsfiltermodel.h"

#include "gui/models/tables/columnsmodel.h"

ColumnsFilterModel::ColumnsFilterModel(QObject *parent)
    : ColumnsFilterModel(ColumnsModel::TitleRole, parent)
{
}

ColumnsFilterModel::ColumnsFilterModel(int role, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_role(role)
{
}

void ColumnsFilterModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    invalidateFilter();
}

bool ColumnsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_searchText.isEmpty() || !sourceModel())
        return true;
    const QString title = sourceModel()->index(sourceRow, 0, sourceParent).data(m_role).toString().toUpper();
    const QString text = m_searchText.toUpper();
    return title.startsWith(text) || title.contains(QLatin1Char(' ') + text);
}

#include "moc_columnsfiltermodel.cpp"
