/*
 * Steps through the part category tree by moving the inherited current root, which decides what
 * the views see. A step goes ahead only onto an item with children, so a failed lookup or a leaf
 * leaves the shown level as it is.
 */
#include "gui/models/shop/categorieslistmodel.h"

#include "gui/models/shop/categorytreeitem.h"
#include "gui/models/shop/partcategorylist.h"

CategoriesListModel::CategoriesListModel(QObject *parent)
    : CategoriesTreeModel(partCategoryList, parent)
{
}

void CategoriesListModel::resetModel(const QString &categoryId)
{
    CategoryTreeItem *target =
        categoryId.isEmpty() ? rootItem() : find(rootItem(), CategoryTreeItem::ID, categoryId);
    if (target && target->childCount() > 0)
        moveCurrentRoot(target);
}

void CategoriesListModel::resetHeader(const QString &categoryId)
{
    CategoryTreeItem *target = rootItem();
    if (!categoryId.isEmpty()) {
        CategoryTreeItem *item = find(rootItem(), CategoryTreeItem::ID, categoryId);
        // For a first-level category this is the real root; an unknown id gives null, which moves
        // nothing.
        target = item ? item->parentItem() : nullptr;
    }
    if (target && target->childCount() > 0)
        moveCurrentRoot(target);
}

bool CategoriesListModel::hasNext(const QString &categoryId) const
{
    if (categoryId.isEmpty())
        return false;
    const CategoryTreeItem *item = find(rootItem(), CategoryTreeItem::ID, categoryId);
    return item && item->childCount() > 0;
}

#include "moc_categorieslistmodel.cpp"
