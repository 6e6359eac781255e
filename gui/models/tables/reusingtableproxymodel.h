#pragma once

#include <QAbstractTableModel>
#include <QPointer>

// Hands a table model to a rows view. A reset of the source that keeps its number
// of rows and columns (the next page, a refresh, a new sort) reaches the view as
// changed values of every cell (in the refillRoles) followed by refilled(), so the
// view keeps its cells and only the values that differ are shown again; when a
// column's delegateRole value changed with it (another kind of cell), as a layout
// change, so the view refills its cells from its pool. Any other reset passes
// through as a reset. The columnRoles hold one value per column (the same in every
// row): a refill names them only when a column's value changed.
class ReusingTableProxyModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    // The role the view picks a cell's delegate by; the source gives it per column.
    Q_PROPERTY(QString delegateRole READ delegateRole WRITE setDelegateRole NOTIFY delegateRoleChanged)
    // The roles the view's cells read, which a refill tells them of; every role when empty.
    Q_PROPERTY(QStringList refillRoles READ refillRoles WRITE setRefillRoles NOTIFY refillRolesChanged)
    // Those of the refillRoles whose value is the column's, the same in every row.
    Q_PROPERTY(QStringList columnRoles READ columnRoles WRITE setColumnRoles NOTIFY columnRolesChanged)
public:
    explicit ReusingTableProxyModel(QObject *parent = nullptr);

    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);
    QString delegateRole() const { return m_delegateRole; }
    void setDelegateRole(const QString &role);
    QStringList refillRoles() const { return m_refillRoles; }
    void setRefillRoles(const QStringList &roles);
    QStringList columnRoles() const { return m_columnRoles; }
    void setColumnRoles(const QStringList &roles);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceModelChanged();
    void delegateRoleChanged();
    void refillRolesChanged();
    void columnRolesChanged();
    // The source was reset to the same size and the view kept its cells: what a
    // cell reads by call (not through its roles) is to be read again.
    void refilled();

private:
    void watch();
    void sourceReset();
    void sourceLayoutChanged();
    // A whole reset to the source's present size (none without a source).
    void resetToSource();
    // The source's cell for a cell of this model; invalid while the source has
    // fewer rows or columns than this model still reports.
    QModelIndex mapToSource(const QModelIndex &index) const;
    // Each column's delegateRole value in the first row, as the view was last told.
    QList<QVariant> columnKinds() const;
    // The columnRoles' values of each column in the first row.
    QList<QVariant> columnValues() const;
    // What the view is told of the columns: their kinds and column values now.
    void rememberColumns();
    // The source's numbers of refillRoles (without the columnRoles unless withColumnRoles);
    // empty (every role) when none of the refillRoles is the source's.
    QList<int> refillRoleNumbers(bool withColumnRoles = true) const;

    QPointer<QAbstractItemModel> m_source;
    // The size the view was last told; it changes only inside begin/end pairs.
    int m_rows = 0;
    int m_columns = 0;
    QString m_delegateRole;
    QStringList m_refillRoles;
    QStringList m_columnRoles;
    QList<QVariant> m_columnKinds;
    QList<QVariant> m_columnValues;
};
