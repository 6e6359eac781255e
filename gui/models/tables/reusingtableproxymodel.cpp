/*
 * Stands between a view and a source table and keeps its own row and column counts, so that new
 * source rows can go into the cells the view already has. watch() connects the source's signals;
 * resets and the end of a wait lead to resizeToSource(), refill() or, where no cells can be kept,
 * resetToSource(). While m_waiting is set the view keeps its old size but indexes map to nothing.
 * The counts change between the matching begin and end calls, and the column kinds and values
 * remembered from the last source state decide how much a refill has to announce.
 */
#include "gui/models/tables/reusingtableproxymodel.h"

ReusingTableProxyModel::ReusingTableProxyModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QAbstractItemModel *ReusingTableProxyModel::sourceModel() const
{
    return m_source;
}

// With rows held, a new source of the same width, or none at all, keeps the cells: its rows are
// fitted in by resizeToSource(), or the proxy waits if there are none yet or they are deferred.
// Any other change is a full reset.
void ReusingTableProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (m_source == model)
        return;
    if (holdsRows() && (!model || model->columnCount() == m_columns)) {
        // The cells stay for the new source's rows; until they come the view hides them.
        if (m_source)
            disconnect(m_source, nullptr, this, nullptr);
        m_source = model;
        watch();
        if (m_source && m_source->rowCount() > 0 && !deferRows())
            resizeToSource();
        else
            setWaiting(true);
        noteSourceRows();
        emit sourceModelChanged();
        return;
    }
    // A waiting proxy maps no index to its source, so the wait has to end before the view reads
    // the new cells.
    setWaiting(false);
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    watch();
    m_rows = m_source ? m_source->rowCount() : 0;
    m_columns = m_source ? m_source->columnCount() : 0;
    rememberColumns();
    endResetModel();
    noteSourceRows();
    emit sourceModelChanged();
}

void ReusingTableProxyModel::setCellsReadValues(bool read)
{
    if (m_cellsReadValues == read)
        return;
    m_cellsReadValues = read;
    emit cellsReadValuesChanged();
}

void ReusingTableProxyModel::setNotifiedKinds(const QList<int> &kinds)
{
    if (m_notifiedKinds == kinds)
        return;
    m_notifiedKinds = kinds;
    emit notifiedKindsChanged();
}

void ReusingTableProxyModel::setDelegateRole(const QString &role)
{
    if (m_delegateRole == role)
        return;
    m_delegateRole = role;
    // Another role gives other kinds for the same columns, so they are read again here; otherwise
    // the next refill() would compare across roles.
    rememberColumns();
    emit delegateRoleChanged();
}

void ReusingTableProxyModel::setHoldCells(bool hold)
{
    if (m_holdCells == hold)
        return;
    m_holdCells = hold;
    emit holdCellsChanged();
    if (!hold)
        showSource();
}

void ReusingTableProxyModel::setDeferred(bool deferred)
{
    if (m_deferred == deferred)
        return;
    m_deferred = deferred;
    emit deferredChanged();
    if (!deferred)
        showSource();
}

// Answers whether the source's rows were put off. The caller must not resize after true, as that
// would end the wait.
bool ReusingTableProxyModel::deferRows()
{
    if (!m_deferred || !holdsRows())
        return false;
    setWaiting(true);
    return true;
}

// Follows the source's own row count, which can differ from rowCount() while waiting: the view may
// still hold 20 rows while the source has none.
void ReusingTableProxyModel::noteSourceRows()
{
    const int rows = m_source ? m_source->rowCount() : 0;
    if (m_sourceRows == rows)
        return;
    m_sourceRows = rows;
    emit sourceRowsChanged();
}

void ReusingTableProxyModel::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged();
}

void ReusingTableProxyModel::showSource()
{
    if (m_waiting)
        resizeToSource();
}

void ReusingTableProxyModel::setRefillRoles(const QStringList &roles)
{
    if (m_refillRoles == roles)
        return;
    m_refillRoles = roles;
    emit refillRolesChanged();
}

void ReusingTableProxyModel::setColumnRoles(const QStringList &roles)
{
    if (m_columnRoles == roles)
        return;
    m_columnRoles = roles;
    m_columnValues = columnValues(sourceRoleNames());
    emit columnRolesChanged();
}

QHash<int, QByteArray> ReusingTableProxyModel::sourceRoleNames() const
{
    return m_source ? m_source->roleNames() : QHash<int, QByteArray>();
}

// Translates the refill role names into the source's numbers. Names the source does not have are
// left out, and without withColumnRoles so are those that belong to columns.
QList<int> ReusingTableProxyModel::refillRoleNumbers(const QHash<int, QByteArray> &names, bool withColumnRoles) const
{
    QList<int> numbers;
    if (!m_source || m_refillRoles.isEmpty())
        return numbers;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString name = QString::fromUtf8(it.value());
        if (m_refillRoles.contains(name) && (withColumnRoles || !m_columnRoles.contains(name)))
            numbers.append(it.key());
    }
    return numbers;
}

// Row 0 speaks for the whole table, as these roles hold values of a column and not of a cell. They
// are listed role by role: 2 known roles over 3 columns give 6 values. A source without rows gives
// an empty list.
QList<QVariant> ReusingTableProxyModel::columnValues(const QHash<int, QByteArray> &names) const
{
    QList<QVariant> values;
    if (!m_source || m_columnRoles.isEmpty() || m_source->rowCount() == 0)
        return values;
    const int columns = m_source->columnCount();
    for (const QString &name : m_columnRoles) {
        const int role = names.key(name.toUtf8(), -1);
        if (role < 0)
            continue;
        for (int column = 0; column < columns; ++column)
            values.append(m_source->index(0, column).data(role));
    }
    return values;
}

void ReusingTableProxyModel::rememberColumns()
{
    const QHash<int, QByteArray> names = sourceRoleNames();
    m_columnKinds = columnKinds(names);
    m_columnValues = columnValues(names);
}

// Reads each column's kind from row 0, so the list is empty for a source without rows, and
// isNotified() then counts every column in.
QList<QVariant> ReusingTableProxyModel::columnKinds(const QHash<int, QByteArray> &names) const
{
    if (!m_source || m_delegateRole.isEmpty() || m_source->rowCount() == 0)
        return {};
    const int role = names.key(m_delegateRole.toUtf8(), -1);
    if (role < 0)
        return {};
    QList<QVariant> kinds;
    const int columns = m_source->columnCount();
    kinds.reserve(columns);
    for (int column = 0; column < columns; ++column)
        kinds.append(m_source->index(0, column).data(role));
    return kinds;
}

void ReusingTableProxyModel::watch()
{
    if (!m_source)
        return;
    QAbstractItemModel *source = m_source;
    connect(source, &QObject::destroyed, this, [this] {
        // The guard is already clear; the view is told the table is gone, or
        // keeps its rows hidden for the next source's.
        if (holdsRows())
            setWaiting(true);
        else
            resetToSource();
        noteSourceRows();
        emit sourceModelChanged();
    });
    // While waiting the view has been told nothing of the source's rows: a change of
    // them ends the wait instead.
    const auto aboutToChangeLayout = [this] {
        if (!m_waiting)
            emit layoutAboutToBeChanged();
    };
    connect(source, &QAbstractItemModel::modelReset, this, &ReusingTableProxyModel::sourceReset);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, aboutToChangeLayout);
    connect(source, &QAbstractItemModel::layoutChanged, this, &ReusingTableProxyModel::sourceLayoutChanged);
    // Moves are passed on as layout changes, since they alter the order but not the size.
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, aboutToChangeLayout);
    connect(source, &QAbstractItemModel::rowsMoved, this, &ReusingTableProxyModel::sourceLayoutChanged);
    connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, aboutToChangeLayout);
    connect(source, &QAbstractItemModel::columnsMoved, this, &ReusingTableProxyModel::sourceLayoutChanged);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                // Changes made while waiting need no signal: the cells are refilled or reset when
                // the wait ends.
                if (topLeft.parent().isValid() || m_waiting)
                    return;
                // The range is cut to the size the view knows: rows 0 to 9 reported with m_rows at
                // 5 go out as 0 to 4, and a range that starts beyond it is dropped.
                const int lastRow = std::min(bottomRight.row(), m_rows - 1);
                const int lastColumn = std::min(bottomRight.column(), m_columns - 1);
                if (topLeft.row() <= lastRow && topLeft.column() <= lastColumn)
                    emit dataChanged(index(topLeft.row(), topLeft.column()), index(lastRow, lastColumn), roles);
            });
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // Insertions and removals pass through; the size the view is told changes
    // between their begin and end.
    using Begin = void (QAbstractItemModel::*)(const QModelIndex &, int, int);
    using End = void (QAbstractItemModel::*)();
    // beginInsertRows() and its like are protected, so their pointers are taken through this class
    // below. The begin step leaves m_rows and m_columns alone, since the view must see the old
    // size until the change is done.
    const auto passBegin = [this](Begin begin) {
        return [this, begin](const QModelIndex &parent, int first, int last) {
            if (!parent.isValid() && !m_waiting)
                (this->*begin)({}, first, last);
        };
    };
    const auto passEnd = [this](End end) {
        return [this, end](const QModelIndex &parent) {
            if (parent.isValid())
                return;
            // No begin was passed on while waiting, so no end may follow; the whole difference is
            // made up at once.
            if (m_waiting) {
                resizeToSource();
                return;
            }
            m_rows = m_source->rowCount();
            m_columns = m_source->columnCount();
            rememberColumns();
            (this->*end)();
        };
    };
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, passBegin(&ReusingTableProxyModel::beginInsertRows));
    connect(source, &QAbstractItemModel::rowsInserted, this, passEnd(&ReusingTableProxyModel::endInsertRows));
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, passBegin(&ReusingTableProxyModel::beginRemoveRows));
    connect(source, &QAbstractItemModel::rowsRemoved, this, passEnd(&ReusingTableProxyModel::endRemoveRows));
    connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
            passBegin(&ReusingTableProxyModel::beginInsertColumns));
    connect(source, &QAbstractItemModel::columnsInserted, this, passEnd(&ReusingTableProxyModel::endInsertColumns));
    connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            passBegin(&ReusingTableProxyModel::beginRemoveColumns));
    connect(source, &QAbstractItemModel::columnsRemoved, this, passEnd(&ReusingTableProxyModel::endRemoveColumns));
    // After the view was told of them.
    connect(source, &QAbstractItemModel::modelReset, this, &ReusingTableProxyModel::noteSourceRows);
    connect(source, &QAbstractItemModel::rowsInserted, this, &ReusingTableProxyModel::noteSourceRows);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &ReusingTableProxyModel::noteSourceRows);
    connect(source, &QAbstractItemModel::layoutChanged, this, &ReusingTableProxyModel::noteSourceRows);
}

// Without held cells, a reset to the same size counts as new values in the same cells: 20 rows of
// 5 columns again are refilled, while 19 rows lead to a full reset.
void ReusingTableProxyModel::sourceReset()
{
    if (m_holdCells) {
        if (!deferRows())
            resizeToSource();
        return;
    }
    const int rows = m_source->rowCount();
    const int columns = m_source->columnCount();
    if (rows != m_rows || columns != m_columns || rows == 0) {
        resetToSource();
        return;
    }
    refill();
}

void ReusingTableProxyModel::resizeToSource()
{
    const int rows = m_source ? m_source->rowCount() : 0;
    const int columns = m_source ? m_source->columnCount() : 0;
    // No longer waiting before the cells are told: those that read their values when
    // refilled read the source's rows, not the nothing a waiting proxy holds.
    setWaiting(false);
    if (m_rows == 0 || columns != m_columns) {
        // No cells to keep, or none that fit.
        resetToSource();
        return;
    }
    // Rows taken away or added at the end reach the view's pool or come from it.
    if (rows < m_rows) {
        // With 20 rows held and 12 in the source, rows 12 to 19 are removed; with the numbers
        // swapped, the branch below inserts rows 12 to 19. m_rows changes between begin and end,
        // as a model must have its old size at the first and its new size at the second.
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (rows > 0)
        refill();
    else
        rememberColumns();
}

// Tells the view that its cells have new contents. The size has to match the source already and
// hold at least one row, which both callers see to.
void ReusingTableProxyModel::refill()
{
    const int rows = m_rows;
    const int columns = m_columns;
    const QHash<int, QByteArray> names = sourceRoleNames();
    const QList<QVariant> kinds = columnKinds(names);
    if (kinds != m_columnKinds) {
        // Other kinds of cells: the view takes each from its pool again.
        rememberColumns();
        // The pair comes without a change of order, to make the view lay its cells out again;
        // refilled() is not sent in this case.
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        return;
    }
    // Every cell may hold other values now, in any role its cells read: the view
    // reads them all again and keeps the cells, which redraw only where a value differs.
    // The columns' own values are read again only where a column's changed. Cells
    // that read their values themselves do it on refilled(), by the role numbers
    // kept here.
    const QList<QVariant> values = columnValues(names);
    // Compared before the new values replace the old, so the next refill() measures changes from
    // this one.
    const bool columnsChanged = values != m_columnValues;
    m_columnValues = values;
    const QList<int> roles = refillRoleNumbers(names, columnsChanged);
    m_refillRoleNumbers.clear();
    // Filled before any signal goes out, because cells that answer refilled() look the role
    // numbers up here by name.
    for (const int role : roles)
        m_refillRoleNumbers.insert(names.value(role), role);
    // Nothing of the rows' own is read when every role the cells read is a column's.
    if (!roles.isEmpty() || refillRoleNumbers(names).isEmpty()) {
        // An empty role list in dataChanged() means every role, so it goes out for the full range
        // when no refill role is known. The narrower form below needs cells that read their values
        // themselves and columns that have not changed.
        if (!m_cellsReadValues || columnsChanged || roles.isEmpty()) {
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1), roles);
        } else {
            // The cells of the notified kinds, a run of neighbouring columns at a time.
            for (int first = 0; first < columns; ++first) {
                if (!isNotified(first))
                    continue;
                // The run is widened as far as it goes: with columns 1, 2 and 5 of 6 notified, one
                // signal covers 1 to 2 and another covers 5.
                int last = first;
                while (last + 1 < columns && isNotified(last + 1))
                    ++last;
                emit dataChanged(index(0, first), index(rows - 1, last), roles);
                first = last;
            }
        }
    }
    emit refilled();
}

// A column without a remembered kind counts as notified, so its cells are told to read again.
bool ReusingTableProxyModel::isNotified(int column) const
{
    return column >= m_columnKinds.size() || m_notifiedKinds.contains(m_columnKinds.at(column).toInt());
}

void ReusingTableProxyModel::sourceLayoutChanged()
{
    if (m_waiting) {
        resizeToSource();
        return;
    }
    if (m_source->rowCount() != m_rows || m_source->columnCount() != m_columns) {
        // The source changed its size without saying so row by row.
        resetToSource();
        return;
    }
    // Another row may be first now, or the columns in another order, so both remembered lists are
    // read again.
    rememberColumns();
    emit layoutChanged();
}

void ReusingTableProxyModel::resetToSource()
{
    beginResetModel();
    m_rows = m_source ? m_source->rowCount() : 0;
    m_columns = m_source ? m_source->columnCount() : 0;
    rememberColumns();
    endResetModel();
}

// The one gate for data(), setData() and flags(): rows and columns match the source one to one,
// and an index that is invalid, foreign or asked for during a wait gives an invalid one.
QModelIndex ReusingTableProxyModel::mapToSource(const QModelIndex &index) const
{
    // While waiting the view knows none of the source's rows.
    if (!m_source || m_waiting || !index.isValid() || index.model() != this)
        return {};
    return m_source->index(index.row(), index.column());
}

int ReusingTableProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ReusingTableProxyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ReusingTableProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? m_source->data(source, role) : QVariant();
}

// Emits nothing itself; a dataChanged from the source comes back through watch().
bool ReusingTableProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && m_source->setData(source, value, role);
}

Qt::ItemFlags ReusingTableProxyModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? m_source->flags(source) : Qt::NoItemFlags;
}

// Headers come from the source even while waiting, unlike the cells.
QVariant ReusingTableProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

QHash<int, QByteArray> ReusingTableProxyModel::roleNames() const
{
    return m_source ? m_source->roleNames() : QAbstractTableModel::roleNames();
}

#include "moc_reusingtableproxymodel.cpp"
