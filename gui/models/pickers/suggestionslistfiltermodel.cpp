#include "gui/models/pickers/suggestionslistfiltermodel.h"

namespace {

constexpr int kTextRole = Qt::UserRole + 1;
constexpr int kItemIdRole = Qt::UserRole + 2;

} // namespace

SuggestionsListFilterModel::SuggestionsListFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void SuggestionsListFilterModel::setModel(QAbstractListModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    setSourceModel(model);
    emit modelChanged();
}

void SuggestionsListFilterModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    m_upperSearchText = text.toUpper();
    m_showAll = false;
    invalidateFilter();
    emit searchTextChanged();
}

void SuggestionsListFilterModel::setShowAll(bool on)
{
    if (m_showAll == on)
        return;
    m_showAll = on;
    invalidateFilter();
    emit showAllChanged();
}

int SuggestionsListFilterModel::getIndexById(const QString &itemId) const
{
    if (itemId.isEmpty() || !m_model)
        return -1;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_model->index(row, 0).data(kItemIdRole).toString() == itemId)
            return row;
    }
    return -1;
}

QString SuggestionsListFilterModel::getNameById(const QString &itemId) const
{
    const int row = getIndexById(itemId);
    return row < 0 ? QString() : m_model->index(row, 0).data(kTextRole).toString();
}

bool SuggestionsListFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_showAll || m_upperSearchText.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return true;
    const QVariant text = source->data(source->index(sourceRow, 0, sourceParent), kTextRole);
    return text.toString().contains(m_upperSearchText, Qt::CaseInsensitive);
}

#include "moc_suggestionslistfiltermodel.cpp"
