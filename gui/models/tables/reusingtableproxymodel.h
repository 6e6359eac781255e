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
//
// With holdCells the view keeps its cells also through another source and through
// resets to another size: a reset reaches it as the rows added or taken away at the
// end and new values of the rest. A source that goes away or comes without rows
// leaves the view its former rows, waiting: the view hides them (they are no
// longer the source's) until the source's reset (or showSource()) tells it the
// source's rows, so the cells are there to be refilled instead of made anew.
// While deferred (a view not shown) every such change leaves the view waiting: its
// cells are refilled when it is no longer deferred or on showSource().
//
// With cellsReadValues the view's cells read their rows' values again themselves on
// refilled() (each comparing what it holds), so a refill tells by dataChanged only
// the cells of the columns whose kind is one of notifiedKinds, and every cell when a
// column's own value changed: telling a few hundred cells of a role costs more
// than their reading it.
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
    Q_PROPERTY(bool holdCells READ holdCells WRITE setHoldCells NOTIFY holdCellsChanged)
    // The rows the view is told are a former source's, kept for their cells: none is to be shown.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(bool deferred READ deferred WRITE setDeferred NOTIFY deferredChanged)
    // The source's rows, also while the view waits for them.
    Q_PROPERTY(int sourceRows READ sourceRows NOTIFY sourceRowsChanged)
    Q_PROPERTY(bool cellsReadValues READ cellsReadValues WRITE setCellsReadValues NOTIFY cellsReadValuesChanged)
    // The delegateRole values of the cells that read nothing again themselves.
    Q_PROPERTY(QList<int> notifiedKinds READ notifiedKinds WRITE setNotifiedKinds NOTIFY notifiedKindsChanged)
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
    bool holdCells() const { return m_holdCells; }
    void setHoldCells(bool hold);
    bool waiting() const { return m_waiting; }
    bool deferred() const { return m_deferred; }
    int sourceRows() const { return m_sourceRows; }
    void setDeferred(bool deferred);
    bool cellsReadValues() const { return m_cellsReadValues; }
    void setCellsReadValues(bool read);
    QList<int> notifiedKinds() const { return m_notifiedKinds; }
    void setNotifiedKinds(const QList<int> &kinds);
    // The source's number of a refill role, as of the last refill (-1: none such).
    int refillRole(const QByteArray &name) const { return m_refillRoleNumbers.value(name, -1); }
    // Ends the wait: the view is told the source's rows as they are now.
    Q_INVOKABLE void showSource();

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
    void holdCellsChanged();
    void waitingChanged();
    void deferredChanged();
    void sourceRowsChanged();
    void cellsReadValuesChanged();
    void notifiedKindsChanged();
    // The source was reset to the same size and the view kept its cells: what a
    // cell reads by call (not through its roles) is to be read again.
    void refilled();

private:
    void watch();
    void sourceReset();
    void sourceLayoutChanged();
    // A whole reset to the source's present size (none without a source).
    void resetToSource();
    // The view told the source's present size by the rows added or taken away at the
    // end, and the source's values in the cells it keeps; a reset when the columns differ.
    void resizeToSource();
    // Every kept cell told of the source's values (the size unchanged).
    void refill();
    // Whether a refill tells the cells of a column by dataChanged (cellsReadValues).
    bool isNotified(int column) const;
    // The former rows kept for their cells (holdCells) while the source has none.
    bool holdsRows() const { return m_holdCells && m_rows > 0; }
    // The source's rows to be shown later: the view waits for them (true), or is to be told now.
    bool deferRows();
    void setWaiting(bool waiting);
    void noteSourceRows();
    // The source's cell for a cell of this model; invalid while the source has
    // fewer rows or columns than this model still reports, and while waiting.
    QModelIndex mapToSource(const QModelIndex &index) const;
    // The source's role names, read once by each step below that needs them (a
    // table model makes them anew on each call).
    QHash<int, QByteArray> sourceRoleNames() const;
    // Each column's delegateRole value in the first row, as the view was last told.
    QList<QVariant> columnKinds(const QHash<int, QByteArray> &names) const;
    // The columnRoles' values of each column in the first row.
    QList<QVariant> columnValues(const QHash<int, QByteArray> &names) const;
    // What the view is told of the columns: their kinds and column values now.
    void rememberColumns();
    // The source's numbers of refillRoles (without the columnRoles unless withColumnRoles);
    // empty (every role) when none of the refillRoles is the source's.
    QList<int> refillRoleNumbers(const QHash<int, QByteArray> &names, bool withColumnRoles = true) const;

    QPointer<QAbstractItemModel> m_source;
    // The size the view was last told; it changes only inside begin/end pairs.
    int m_rows = 0;
    int m_columns = 0;
    QString m_delegateRole;
    QStringList m_refillRoles;
    QStringList m_columnRoles;
    bool m_holdCells = false;
    bool m_waiting = false;
    bool m_deferred = false;
    int m_sourceRows = 0;
    QList<QVariant> m_columnKinds;
    QList<QVariant> m_columnValues;
    bool m_cellsReadValues = false;
    QList<int> m_notifiedKinds;
    QHash<QByteArray, int> m_refillRoleNumbers;
};
