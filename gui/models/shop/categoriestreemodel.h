#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>

class CategoryTreeItem;

// The category list as a read-only tree of one column. The current root's children
// are the top-level rows and its text is the header; only the list model's
// invokables move it.
class CategoriesTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CategoriesTreeModel(const QStringList &texts, QObject *parent = nullptr);
    ~CategoriesTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Searches below the current root only, whatever start, hits and flags say, and
    // answers exactly one index: the first match, or an invalid index.
    Q_INVOKABLE QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                                      Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap))
        const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // The first item at or below the children of `from`, depth first, whose value of
    // role in column 0 equals value; null when there is none.
    static CategoryTreeItem *find(const CategoryTreeItem *from, int role, const QVariant &value);
    CategoryTreeItem *rootItem() const { return m_root.get(); }
    CategoryTreeItem *currentRoot() const { return m_currentRoot; }
    // Makes target the current root inside a model reset.
    void moveCurrentRoot(CategoryTreeItem *target);

private:
    CategoryTreeItem *itemOf(const QModelIndex &index) const;
    void build(const QStringList &texts);

    std::unique_ptr<CategoryTreeItem> m_root;
    CategoryTreeItem *m_currentRoot = nullptr;
};
