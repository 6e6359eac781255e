#pragma once

#include <QAbstractTableModel>
#include <QPointer>

// Hands a table model to a rows view. A reset of the source that keeps its number
// of rows and columns (the next page, a refresh, a new sort) reaches the view as a
// layout change, so the view refills its cells from its pool instead of
// destroying and creating every cell; any other reset passes through as a reset.
class ReusingTableProxyModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
public:
    explicit ReusingTableProxyModel(QObject *parent = nullptr);

    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceModelChanged();

private:
    void watch();
    void sourceReset();
    void sourceLayoutChanged();
    // A whole reset to the source's present size (none without a source).
    void resetToSource();
    // The source's cell for a cell of this model; invalid while the source has
    // fewer rows or columns than this model still reports.
    QModelIndex mapToSource(const QModelIndex &index) const;

    QPointer<QAbstractItemModel> m_source;
    // The size the view was last told; it changes only inside begin/end pairs.
    int m_rows = 0;
    int m_columns = 0;
};
