#include "gui/models/tables/columnsmodel.h"

#include "gui/models/tables/sqltablecolumn.h"

#include <QHash>
#include <QTimer>

#include <algorithm>

ColumnsModel::ColumnsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ColumnsModel::append(SqlTableColumn *column)
{
    const int position = int(m_columns.size());
    beginInsertRows({}, position, position);
    column->setParent(this);
    if (column->id() == -1)
        column->setId(position);
    column->setBaseIndex(position);
    column->setCurrentIndex(position);
    m_columns.append(column);
    endInsertRows();
}

int ColumnsModel::indexById(int id) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i)->id() == id)
            return i;
    }
    return -1;
}

void ColumnsModel::move(int from, int to, int count)
{
    const int size = int(m_columns.size());
    if (count <= 0 || from == to || from < 0 || to < 0 || from + count > size || to + count > size)
        return;
    beginMoveRows({}, from, from + count - 1, {}, from < to ? to + count : to);
    const QList<SqlTableColumn *> block = m_columns.mid(from, count);
    QList<SqlTableColumn *> stretch;
    int first = 0;
    if (to < from) {
        first = to;
        stretch = block + m_columns.mid(to, from - to);
    } else {
        first = from;
        stretch = m_columns.mid(from + count, to - from) + block;
    }
    for (int i = 0; i < stretch.size(); ++i) {
        m_columns[first + i] = stretch.at(i);
        stretch.at(i)->setCurrentIndex(first + i);
    }
    endMoveRows();
    saveState();
}

void ColumnsModel::reset()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        SqlTableColumn *column = m_columns.at(i);
        column->setHidden(!column->hasFlag(SqlTableColumn::ShownByDefault));
        column->setWidth(column->defaultWidth());
        column->setSorted(column->defaultSorted());
        column->setSortOrder(column->defaultSortOrder());
        const QModelIndex changed = index(i);
        emit dataChanged(changed, changed, {HiddenRole, WidthRole, SortedColumnRole, SortOrderRole});
    }
    for (SqlTableColumn *column : std::as_const(m_columns))
        column->setCurrentIndex(column->baseIndex());
    sortByCurrentIndex();
    saveState();
    emit resetSort();
}

void ColumnsModel::checkAll()
{
    auto optional = [](const SqlTableColumn *column) {
        return !column->hasFlag(SqlTableColumn::Required) && !column->hasFlag(SqlTableColumn::NotSelectable);
    };
    bool anyHidden = false;
    bool anyRequired = false;
    for (const SqlTableColumn *column : std::as_const(m_columns)) {
        anyRequired = anyRequired || column->hasFlag(SqlTableColumn::Required);
        anyHidden = anyHidden || (optional(column) && column->hasFlag(SqlTableColumn::Hidden));
    }
    bool keepFirst = !anyHidden && !anyRequired;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!optional(m_columns.at(i)))
            continue;
        if (keepFirst) {
            keepFirst = false;
            continue;
        }
        setData(index(i), !anyHidden, HiddenRole);
    }
}

QStringList ColumnsModel::activeColumnNames() const
{
    QStringList names;
    for (const SqlTableColumn *column : m_columns) {
        if (!column->hasFlag(SqlTableColumn::Hidden))
            names.append(column->name());
    }
    return names;
}

QStringList ColumnsModel::orderedActiveColumnNames() const
{
    QList<const SqlTableColumn *> shown;
    for (const SqlTableColumn *column : m_columns) {
        if (!column->hasFlag(SqlTableColumn::Hidden))
            shown.append(column);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const SqlTableColumn *a, const SqlTableColumn *b) {
        return a->currentIndex() < b->currentIndex();
    });
    QStringList names;
    for (const SqlTableColumn *column : shown)
        names.append(column->name());
    return names;
}

int ColumnsModel::sortedColumnIndex() const
{
    const int row = sortedColumnRow();
    return row < 0 ? -1 : m_columns.at(row)->currentIndex();
}

int ColumnsModel::sortedColumnRow() const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i)->hasFlag(SqlTableColumn::SortedColumn))
            return i;
    }
    return -1;
}

void ColumnsModel::saveState()
{
    QStringList parts;
    parts.reserve(m_columns.size());
    for (const SqlTableColumn *column : std::as_const(m_columns)) {
        parts.append(QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                         .arg(column->id())
                         .arg(column->currentIndex())
                         .arg(column->width())
                         .arg(column->hasFlag(SqlTableColumn::Hidden) ? 1 : 0)
                         .arg(column->hasFlag(SqlTableColumn::SearchColumn) ? 1 : 0)
                         .arg(column->hasFlag(SqlTableColumn::SortedColumn) ? 1 : 0)
                         .arg(column->sortOrder()));
    }
    emit stateChanged(parts.join(QLatin1Char(';')));
}

void ColumnsModel::restoreState(const QString &state)
{
    if (state.isEmpty())
        return;
    // Later parts for the same id replace earlier ones.
    QHash<int, QList<int>> stored;
    const QStringList parts = state.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList fields = part.split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        QList<int> values;
        for (int i = 0; i < qMin(int(fields.size()), 7); ++i)
            values.append(fields.at(i).toInt()); // unreadable (or too large) text reads as 0
        stored.insert(values.first(), values);
    }
    for (int row = 0; row < m_columns.size(); ++row) {
        const auto found = stored.constFind(m_columns.at(row)->id());
        if (found == stored.cend())
            continue;
        const QList<int> &values = *found;
        const QModelIndex at = index(row);
        m_columns.at(row)->setCurrentIndex(values.at(1));
        if (values.at(2) > 0)
            setData(at, values.at(2), WidthRole);
        if (values.size() > 3)
            setData(at, values.at(3) != 0, HiddenRole);
        if (values.size() > 4 && values.at(4) != 0)
            setData(at, true, SearchRole);
        if (values.size() > 5 && values.at(5) != 0)
            setData(at, true, SortedColumnRole);
        if (values.size() > 6)
            setData(at, values.at(6), SortOrderRole);
    }
    sortByCurrentIndex();
}

void ColumnsModel::sortByCurrentIndex()
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < m_columns.size(); ++i) {
            if (m_columns.at(i + 1)->currentIndex() < m_columns.at(i)->currentIndex()) {
                beginMoveRows({}, i, i, {}, i + 2);
                m_columns.swapItemsAt(i, i + 1);
                endMoveRows();
                swapped = true;
            }
        }
    }
}

bool ColumnsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (data(index, role) == value)
        return false;
    if (index.isValid() && index.row() >= 0 && index.row() < m_columns.size()) {
        if (applyData(index.row(), value, role) && role != NameRole)
            queueSave();
    }
    // A refused change is announced as well: a view that asked for it reads the old value again.
    emit dataChanged(index, index, {role});
    return true;
}

bool ColumnsModel::applyData(int row, const QVariant &value, int role)
{
    SqlTableColumn *column = m_columns.at(row);
    switch (role) {
    case NameRole:
        column->setName(value.toString());
        return true;
    case WidthRole:
        column->setWidth(value.toInt());
        return true;
    case HiddenRole: {
        if (!value.toBool()) {
            column->setHidden(false);
            return true;
        }
        if (column->hasFlag(SqlTableColumn::Required))
            return false;
        const auto shown = std::count_if(m_columns.cbegin(), m_columns.cend(), [](const SqlTableColumn *c) {
            return !c->hasFlag(SqlTableColumn::Hidden);
        });
        if (shown < 2)
            return false;
        column->setHidden(true);
        return true;
    }
    case SelectableRole:
        column->setSelectable(value.toInt() != 0);
        return true;
    case SearchRole:
        for (SqlTableColumn *other : std::as_const(m_columns))
            other->setSearch(other->baseIndex() == column->baseIndex());
        return true;
    case SortedColumnRole:
        for (SqlTableColumn *other : std::as_const(m_columns)) {
            if (other == column)
                continue;
            other->setSorted(false);
            other->setSortOrder(0);
        }
        column->setSorted(true);
        return true;
    case SortOrderRole:
        column->setSortOrder(value.toInt());
        return true;
    case DefaultSortedColumnRole:
        column->setDefaultSorted(value.toBool());
        return true;
    case DefaultSortOrderRole:
        column->setDefaultSortOrder(value.toInt());
        return true;
    default:
        return false;
    }
}

void ColumnsModel::queueSave()
{
    QTimer::singleShot(0, this, &ColumnsModel::saveState);
}

Qt::ItemFlags ColumnsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags;
}

int ColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariantMap ColumnsModel::headerLayout(bool ignoreSort) const
{
    int width = 0;
    int shown = 0;
    int sortColumn = -1;
    int sortOrder = Qt::AscendingOrder;
    bool hiddenSorted = false;
    QVariantList widths;
    for (const SqlTableColumn *column : m_columns) {
        const bool sorted = !ignoreSort && column->hasFlag(SqlTableColumn::SortedColumn);
        if (column->hasFlag(SqlTableColumn::Hidden)) {
            hiddenSorted = hiddenSorted || sorted;
            continue;
        }
        widths.append(column->width());
        width += std::max(31, column->width());
        if (sorted) {
            sortColumn = shown;
            sortOrder = column->sortOrder();
        }
        ++shown;
    }
    return {{QStringLiteral("width"), width},
            {QStringLiteral("sortColumn"), sortColumn},
            {QStringLiteral("sortOrder"), sortOrder},
            {QStringLiteral("hiddenSorted"), hiddenSorted},
            {QStringLiteral("widths"), widths}};
}

QVariant ColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_columns.size())
        return {};
    const SqlTableColumn *column = m_columns.at(index.row());
    switch (role) {
    case Qt::TextAlignmentRole:
        return column->alignment();
    case TitleRole:
        return column->title();
    case NameRole:
        return column->name();
    case WidthRole:
        return column->width();
    case HiddenRole:
        return column->hasFlag(SqlTableColumn::Hidden);
    case TypeRole:
        return column->type();
    case PrecisionRole:
        return column->precision();
    case RequiredRole:
        return column->hasFlag(SqlTableColumn::Required);
    case SelectableRole:
        return !column->hasFlag(SqlTableColumn::NotSelectable);
    case IdRole:
        return column->id();
    case SortableRole:
        return column->hasFlag(SqlTableColumn::Sortable);
    case ToolTipRole:
        return column->toolTip();
    case BaseIndexRole:
        return column->baseIndex();
    case SearchRole:
        return column->hasFlag(SqlTableColumn::SearchColumn);
    case SortedColumnRole:
        return column->hasFlag(SqlTableColumn::SortedColumn);
    case SortOrderRole:
        return column->sortOrder();
    case DefaultSortedColumnRole:
        return column->defaultSorted();
    case DefaultSortOrderRole:
        return column->defaultSortOrder();
    case SearchableRole:
        return !column->hasFlag(SqlTableColumn::NotSearchable);
    case ShowTotal:
        return !column->hasFlag(SqlTableColumn::NoTotal);
    case ShowAverage:
        return !column->hasFlag(SqlTableColumn::NoAverage);
    case ExportableRole:
        return !column->hasFlag(SqlTableColumn::NotExportable);
    default:
        return {};
    }
}

QHash<int, QByteArray> ColumnsModel::roleNames() const
{
    return {
        {TitleRole, "title"},         {WidthRole, "columnWidth"},     {HiddenRole, "hidden"},
        {TypeRole, "columnType"},     {RequiredRole, "required"},     {SelectableRole, "selectable"},
        {ToolTipRole, "toolTip"},     {BaseIndexRole, "baseIndex"},   {SearchRole, "searchRole"},
        {SortedColumnRole, "sorted"}, {SortOrderRole, "sortOrder"},   {SearchableRole, "searchable"},
    };
}

#include "moc_columnsmodel.cpp"
