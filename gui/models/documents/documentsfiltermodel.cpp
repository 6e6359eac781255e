/*
 * Narrows a list model to the rows whose name begins with the search text. setSearchText stores
 * the text and invalidates the filter, which makes the proxy ask filterAcceptsRow again.
 */
#include "gui/models/documents/documentsfiltermodel.h"

namespace {

constexpr int kNameRole = Qt::UserRole + 1;

} // namespace

DocumentsFilterModel::DocumentsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QAbstractListModel *DocumentsFilterModel::model() const
{
    // Gives null when no source is set or the source is not a list model.
    return qobject_cast<QAbstractListModel *>(sourceModel());
}

void DocumentsFilterModel::setModel(QAbstractListModel *model)
{
    if (sourceModel() == model)
        return;
    setSourceModel(model);
    emit modelChanged();
}

void DocumentsFilterModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    // Upper-cased once per change, not once per tested row.
    m_upperSearchText = text.toUpper();
    invalidateFilter();
    emit searchTextChanged();
}

bool DocumentsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Empty text keeps every row. Otherwise "bo" keeps "Bond" but not "Carbon".
    if (m_upperSearchText.isEmpty())
        return true;
    const QString name = sourceModel()->index(sourceRow, 0, sourceParent).data(kNameRole).toString();
    return name.toUpper().startsWith(m_upperSearchText);
}

#include "moc_documentsfiltermodel.cpp"
