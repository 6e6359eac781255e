#include "gui/models/tables/columnsmodel.h"

#include "gui/models/tables/sqltablecolumn.h"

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

int ColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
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
