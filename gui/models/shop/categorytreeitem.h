#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

// One node of a category tree: one column of role values, its children (owned) and
// a link to the item above. Items have no QObject parent; the tree owns them.
class CategoryTreeItem : public QObject
{
    Q_OBJECT

public:
    enum CategoriesRoles {
        Name = Qt::DisplayRole,
        ID = Qt::UserRole,
        CategoryId = Qt::UserRole + 1,
    };
    Q_ENUM(CategoriesRoles)

    using ColumnData = QHash<int, QVariant>;

    explicit CategoryTreeItem(const QList<ColumnData> &columns, CategoryTreeItem *parentItem = nullptr);
    ~CategoryTreeItem() override;

    // CategoryId is answered only for items without children.
    QVariant data(int column, int role) const;
    int row() const;
    CategoryTreeItem *child(int row) const;
    int childCount() const { return int(m_children.size()); }
    int columnCount() const { return int(m_columns.size()); }
    void appendChild(CategoryTreeItem *child);
    CategoryTreeItem *parentItem() const { return m_parentItem; }
    CategoryTreeItem *lastChild() const { return m_children.isEmpty() ? nullptr : m_children.last(); }

private:
    QList<CategoryTreeItem *> m_children;
    QList<ColumnData> m_columns;
    CategoryTreeItem *m_parentItem = nullptr;
};
