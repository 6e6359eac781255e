#include "gui/models/tables/tablemodel.h"

#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

#include <QSize>

namespace {

constexpr int kDefaultColumnWidth = 50;

} // namespace

TableModel::TableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TableModel::setColumns(ColumnsModel *columns)
{
    beginResetModel();
    delete m_activeColumns;
    m_columns = columns;
    if (m_columns && !m_columns->parent())
        m_columns->setParent(this);
    m_activeColumns = new ActiveColumnsModel(this);
    m_activeColumns->setSourceModel(m_columns);
    endResetModel();
}

void TableModel::setRows(const QList<QList<QVariant>> &rows)
{
    beginResetModel();
    m_storedRows = rows;
    endResetModel();
}

int TableModel::rowCount(const QModelIndex &) const
{
    return int(m_storedRows.size());
}

int TableModel::columnCount(const QModelIndex &) const
{
    return m_activeColumns ? m_activeColumns->rowCount() : 0;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int row = index.row();
        const int value = sourceColumn(index.column());
        if (row < 0 || row >= m_storedRows.size() || value < 0 || value >= m_storedRows.at(row).size())
            return {};
        return formatValue(index.column(), m_storedRows.at(row).at(value));
    }
    case Qt::TextAlignmentRole:
        if (index.column() < 0 || !m_activeColumns)
            return {};
        return m_activeColumns->index(index.column(), 0).data(Qt::TextAlignmentRole);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? QVariant(headerTitle(section)) : QVariant();
    if (role == Qt::SizeHintRole) {
        if (!m_activeColumns || section < 0 || section >= m_activeColumns->rowCount())
            return QSize(kDefaultColumnWidth, 0);
        return QSize(m_activeColumns->index(section, 0).data(ColumnsModel::WidthRole).toInt(), 0);
    }
    return {};
}

QVariant TableModel::formatValue(int, const QVariant &value) const
{
    return value;
}

QString TableModel::headerTitle(int visualColumn) const
{
    if (!m_activeColumns)
        return {};
    return m_activeColumns->index(visualColumn, 0).data(ColumnsModel::TitleRole).toString();
}

int TableModel::sourceColumn(int visualColumn) const
{
    if (!m_activeColumns)
        return visualColumn;
    const QModelIndex column = m_activeColumns->index(visualColumn, 0);
    return column.isValid() ? column.data(ColumnsModel::BaseIndexRole).toInt() : -1;
}
