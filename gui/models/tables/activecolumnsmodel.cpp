/*
 * Presents the rows of a flat source model that aren't hidden, passing reads, writes and flags
 * through to the source row behind each place. The mapping is one ascending list of source rows,
 * which lookups by source row bisect, so each change must leave it sorted and in step with the
 * source. Inserts, removals and changes of the hidden state become row inserts and removals here.
 * Moves and layout changes rebuild the list and carry persistent indexes over, while a reset
 * rebuilds it before the reset ends.
 */
#include "gui/models/tables/activecolumnsmodel.h"

#include "gui/models/tables/columnsmodel.h"

#include <algorithm>

ActiveColumnsModel::ActiveColumnsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QAbstractItemModel *ActiveColumnsModel::sourceModel() const
{
    return m_source;
}

void ActiveColumnsModel::setSourceModel(QAbstractItemModel *model)
{
    if (m_source == model)
        return;
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &ActiveColumnsModel::sourceDataChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ActiveColumnsModel::sourceRowsInserted);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ActiveColumnsModel::sourceRowsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ActiveColumnsModel::sourceRowsRemoved);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ActiveColumnsModel::sourceLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ActiveColumnsModel::sourceLayoutChanged);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ActiveColumnsModel::sourceLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ActiveColumnsModel::sourceLayoutChanged);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ActiveColumnsModel::beginResetModel);
        // The connection above only opens the reset. The list is refilled here because the
        // source's new rows can be read only now, and it must be done before endResetModel, after
        // which views read the list again.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            rebuild();
            endResetModel();
        });
        // Gone with its owner: no columns are left to show.
        connect(model, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows.clear();
            endResetModel();
        });
    }
    rebuild();
    endResetModel();
}

QModelIndex ActiveColumnsModel::mapToSource(const QModelIndex &index) const
{
    if (!m_source || !index.isValid() || index.model() != this || index.row() >= m_rows.size())
        return {};
    return m_source->index(m_rows.at(index.row()), 0);
}

QModelIndex ActiveColumnsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!m_source || !sourceIndex.isValid() || sourceIndex.model() != m_source)
        return {};
    // Finds the first entry not below the row, which may belong to a later one. With shown rows 0,
    // 2, 5, source row 2 gives place 1, while row 3 lands on the 5 and is turned down as hidden.
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), sourceIndex.row());
    if (found == m_rows.cend() || *found != sourceIndex.row())
        return {};
    return index(int(found - m_rows.cbegin()), 0);
}

int ActiveColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ActiveColumnsModel::data(const QModelIndex &index, int role) const
{
    return mapToSource(index).data(role);
}

bool ActiveColumnsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && m_source->setData(source, value, role);
}

Qt::ItemFlags ActiveColumnsModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? m_source->flags(source) : Qt::NoItemFlags;
}

QHash<int, QByteArray> ActiveColumnsModel::roleNames() const
{
    return m_source ? m_source->roleNames() : QAbstractListModel::roleNames();
}

bool ActiveColumnsModel::shown(int sourceRow) const
{
    return !m_source->index(sourceRow, 0).data(ColumnsModel::HiddenRole).toBool();
}

int ActiveColumnsModel::placeOf(int sourceRow) const
{
    return int(std::lower_bound(m_rows.cbegin(), m_rows.cend(), sourceRow) - m_rows.cbegin());
}

void ActiveColumnsModel::rebuild()
{
    m_rows.clear();
    if (!m_source)
        return;
    const int count = m_source->rowCount();
    for (int row = 0; row < count; ++row) {
        if (shown(row))
            m_rows.append(row);
    }
}

void ActiveColumnsModel::sourceDataChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles)
{
    if (first.parent().isValid())
        return;
    // A column shown or hidden is a row of its own inserted or removed; the columns
    // shown then announce the change as the source did.
    for (int row = first.row(); row <= last.row(); ++row) {
        // Looked up afresh for each row, since an insert or removal earlier in the loop shifts the
        // places after it.
        const int place = placeOf(row);
        const bool was = place < m_rows.size() && m_rows.at(place) == row;
        const bool is = shown(row);
        if (was && !is) {
            beginRemoveRows({}, place, place);
            m_rows.removeAt(place);
            endRemoveRows();
        } else if (!was && is) {
            beginInsertRows({}, place, place);
            m_rows.insert(place, row);
            endInsertRows();
        }
    }
    // The shown ones of the changed rows are one run of places.
    const int from = placeOf(first.row());
    const int to = placeOf(last.row() + 1);
    if (to > from)
        emit dataChanged(index(from, 0), index(to - 1, 0), roles);
}

void ActiveColumnsModel::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    const int place = placeOf(first);
    // Shown rows behind the insertion shift even when no new row is shown, or they would point at
    // the wrong source rows. With shown rows 0, 2, 5 and two rows inserted at 2, place is 1 and
    // the list becomes 0, 4, 7; if both new rows are shown, it ends as 0, 2, 3, 4, 7.
    for (int i = place; i < m_rows.size(); ++i)
        m_rows[i] += count;
    QList<int> added;
    for (int row = first; row <= last; ++row) {
        if (shown(row))
            added.append(row);
    }
    if (added.isEmpty())
        return;
    beginInsertRows({}, place, place + int(added.size()) - 1);
    m_rows.insert(place, added.size(), 0);
    std::copy(added.cbegin(), added.cend(), m_rows.begin() + place);
    endInsertRows();
}

void ActiveColumnsModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    m_removedFirst = m_removedLast = -1;
    if (parent.isValid())
        return;
    // Worked out before the source drops its rows, as Qt requires a removal to be announced
    // beforehand. Removing source rows 2 to 4 with 0, 2, 5 shown gives from 1 and to 2, so only
    // place 1 goes.
    const int from = placeOf(first);
    const int to = placeOf(last + 1);
    if (to > from) {
        m_removedFirst = from;
        m_removedLast = to - 1;
        beginRemoveRows({}, from, to - 1);
    }
}

void ActiveColumnsModel::sourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (m_removedFirst >= 0)
        m_rows.remove(m_removedFirst, m_removedLast - m_removedFirst + 1);
    const int count = last - first + 1;
    // The removed entries have left the list, so those from first on lay behind the removed rows
    // and move up by count: after source rows 2 to 4 go, 0, 5 becomes 0, 2. This is needed even
    // when only hidden rows went.
    for (int i = placeOf(first); i < m_rows.size(); ++i)
        m_rows[i] -= count;
    if (m_removedFirst >= 0) {
        m_removedFirst = m_removedLast = -1;
        endRemoveRows();
    }
}

void ActiveColumnsModel::sourceLayoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
    m_layoutIndexes = persistentIndexList();
    m_layoutSources.clear();
    // The source updates its own persistent indexes during the change, so each one leads to the
    // new row of its column afterwards.
    for (const QModelIndex &index : std::as_const(m_layoutIndexes))
        m_layoutSources.append(QPersistentModelIndex(mapToSource(index)));
}

void ActiveColumnsModel::sourceLayoutChanged()
{
    // Has to come first, because mapFromSource searches the new list. A column that is hidden by
    // now maps to an invalid index, which invalidates its persistent index too.
    rebuild();
    QModelIndexList moved;
    for (const QPersistentModelIndex &source : std::as_const(m_layoutSources))
        moved.append(mapFromSource(source));
    changePersistentIndexList(m_layoutIndexes, moved);
    m_layoutIndexes.clear();
    m_layoutSources.clear();
    emit layoutChanged();
}

#include "moc_activecolumnsmodel.cpp"
