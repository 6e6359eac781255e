#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

// The shown columns of a ColumnsModel in display order: a view's column n is row n.
// It follows its columns as a filtering proxy would (a column shown or hidden is a
// row inserted or removed, a moved column a layout change), but it is a plain list:
// every shown table makes one, and a proxy's string-based connections cost about a
// million instructions each time (several for each payee a settlements page shows).
class ActiveColumnsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ sourceModel WRITE setSourceModel)
public:
    explicit ActiveColumnsModel(QObject *parent = nullptr);

    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);

    // The source row of a shown column, and the shown place of a source row (invalid
    // when that column is hidden).
    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool shown(int sourceRow) const;
    // The shown place of the first shown source row at or after sourceRow.
    int placeOf(int sourceRow) const;
    void rebuild();
    void sourceDataChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();

    QPointer<QAbstractItemModel> m_source;
    // The source rows of the shown columns, ascending.
    QList<int> m_rows;
    // Across a source layout change: the persistent indexes and their source rows.
    QModelIndexList m_layoutIndexes;
    QList<QPersistentModelIndex> m_layoutSources;
    // Across a source removal: the shown places it takes.
    int m_removedFirst = -1;
    int m_removedLast = -1;
};
