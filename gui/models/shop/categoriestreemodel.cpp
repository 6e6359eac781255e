/*
 * Turns a flat list of texts, made of a code, a space and a name, into a tree of items and serves
 * it through Qt's model interface. The tree is built once in the constructor; after that only
 * m_currentRoot moves. An invalid index stands for the current root, so one tree can be shown from
 * different levels without a rebuild. Indexes carry a raw item pointer, which holds because the
 * items live as long as the model.
 */
#include "gui/models/shop/categoriestreemodel.h"

#include "gui/models/shop/categorytreeitem.h"

#include <QStack>

// m_root is declared before m_currentRoot and so is set first; with the members swapped, the
// pointer would be read from an unset m_root.
CategoriesTreeModel::CategoriesTreeModel(const QStringList &texts, QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<CategoryTreeItem>(
          QList<CategoryTreeItem::ColumnData>{{{CategoryTreeItem::Name, QStringLiteral("Categories")}}}))
    , m_currentRoot(m_root.get())
{
    build(texts);
}

// Defined here, where CategoryTreeItem is a complete type, because unique_ptr needs that to delete
// the root.
CategoriesTreeModel::~CategoriesTreeModel() = default;

// Places every text by the length of its code: a longer code than the level above
// goes one level down under the last item placed there, a shorter one climbs back.
// Two codes of the same length in a row stay siblings even when the first one went
// deeper than the level it climbed to ("10." then "11.").
void CategoriesTreeModel::build(const QStringList &texts)
{
    QStack<CategoryTreeItem *> parents;
    QStack<int> levels;
    parents.push(m_root.get());
    levels.push(0);
    int previous = -1;
    for (const QString &text : texts) {
        const int position = int(text.indexOf(QLatin1Char(' ')));
        if (position < 0)
            continue;
        const QString code = text.left(position);
        const CategoryTreeItem::ColumnData column{{CategoryTreeItem::Name, text},
                                                  {CategoryTreeItem::ID, code},
                                                  {CategoryTreeItem::CategoryId, code}};
        if (position > levels.top()) {
            // A text as long as the one before it only raises the level and keeps the parent, so
            // levels can hold one entry more than parents. Codes of lengths 1, 1 and 3 end with
            // levels 0, 1, 3 and put the third text under the second.
            if (position == previous) {
                levels.push(position);
            } else if (CategoryTreeItem *last = parents.top()->lastChild()) {
                parents.push(last);
                levels.push(position);
            }
        } else {
            while (position < levels.top() && !parents.isEmpty()) {
                parents.pop();
                levels.pop();
            }
        }
        // Only a list unlike the built-in one can climb above the root.
        if (parents.isEmpty()) {
            // Both stacks restart together, because the next text reads levels.top() and needs an
            // entry there.
            parents.push(m_root.get());
            levels.resize(0);
            levels.push(0);
        }
        CategoryTreeItem *parentItem = parents.top();
        parentItem->appendChild(new CategoryTreeItem({column}, parentItem));
        previous = position;
    }
}

CategoryTreeItem *CategoriesTreeModel::itemOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CategoryTreeItem *>(index.internalPointer()) : m_currentRoot;
}

QModelIndex CategoriesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    CategoryTreeItem *child = itemOf(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex CategoriesTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    CategoryTreeItem *parentItem = itemOf(index)->parentItem();
    // A child of the current root is a top-level row, so its parent index must be invalid even
    // though the item has a parent in the tree.
    if (!parentItem || parentItem == m_currentRoot)
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int CategoriesTreeModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return itemOf(parent)->childCount();
}

int CategoriesTreeModel::columnCount(const QModelIndex &parent) const
{
    return itemOf(parent)->columnCount();
}

QVariant CategoriesTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return itemOf(index)->data(index.column(), role);
}

QVariant CategoriesTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    return m_currentRoot->data(section, role);
}

Qt::ItemFlags CategoriesTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

QModelIndexList CategoriesTreeModel::match(const QModelIndex &, int role, const QVariant &value, int,
                                           Qt::MatchFlags) const
{
    CategoryTreeItem *found = find(m_currentRoot, role, value);
    // A miss is a list holding one invalid index, so a caller may take the first entry without
    // testing for an empty list.
    if (!found)
        return {QModelIndex()};
    return {createIndex(found->row(), 0, found)};
}

QHash<int, QByteArray> CategoriesTreeModel::roleNames() const
{
    return {{CategoryTreeItem::ID, "categoryId"}, {CategoryTreeItem::Name, "categoryName"}};
}

CategoryTreeItem *CategoriesTreeModel::find(const CategoryTreeItem *from, int role, const QVariant &value)
{
    for (int row = 0; row < from->childCount(); ++row) {
        CategoryTreeItem *item = from->child(row);
        // Variant equality of the same type: the text "1" never equals the number 1.
        const QVariant own = item->data(0, role);
        // An item without a value for the role does not match, but the search still goes on below
        // it.
        if (own.isValid() && own.metaType() == value.metaType() && own == value)
            return item;
        if (CategoryTreeItem *below = find(item, role, value))
            return below;
    }
    return nullptr;
}

// The target must belong to this tree, as the pointer is kept without ownership. The reset makes
// views drop their indexes, whose parents were worked out against the old root.
void CategoriesTreeModel::moveCurrentRoot(CategoryTreeItem *target)
{
    beginResetModel();
    m_currentRoot = target;
    endResetModel();
}

#include "moc_categoriestreemodel.cpp"
