/*
 * Holds the links and role values of a category tree; deleting an item also deletes the whole
 * branch below it.
 */
#include "gui/models/shop/categorytreeitem.h"

CategoryTreeItem::CategoryTreeItem(const QList<ColumnData> &columns, CategoryTreeItem *parentItem)
    : m_columns(columns)
    , m_parentItem(parentItem)
{
}

CategoryTreeItem::~CategoryTreeItem()
{
    qDeleteAll(m_children);
}

QVariant CategoryTreeItem::data(int column, int role) const
{
    if (role == CategoryId && !m_children.isEmpty())
        return {};
    if (column < 0 || column >= m_columns.size())
        return {};
    return m_columns.at(column).value(role);
}

int CategoryTreeItem::row() const
{
    if (!m_parentItem)
        return 0;
    return int(m_parentItem->m_children.indexOf(const_cast<CategoryTreeItem *>(this)));
}

CategoryTreeItem *CategoryTreeItem::child(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

// Takes ownership but does not set the child's parent link. The caller must have passed this item
// to the child's constructor, or the child's row() would search another item's list.
void CategoryTreeItem::appendChild(CategoryTreeItem *child)
{
    m_children.append(child);
}

#include "moc_categorytreeitem.cpp"
