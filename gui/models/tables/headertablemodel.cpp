#include "gui/models/tables/headertablemodel.h"

#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

HeaderTableModel::HeaderTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ActiveColumnsModel *HeaderTableModel::model() const
{
    return m_model;
}

void HeaderTableModel::setModel(ActiveColumnsModel *model)
{
    if (m_model == model)
        return;
    // A table's next model of the same columns (another payee's, another page's)
    // keeps the header's cells: they read the new values instead of being made again.
    const bool kept = sameCells(m_model, model);
    if (!kept)
        beginResetModel();
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    watch();
    if (!kept)
        endResetModel();
    else if (const int columns = columnCount(); columns > 0)
        emit dataChanged(index(0, 0), index(0, columns - 1));
    emit modelChanged();
}

bool HeaderTableModel::sameCells(const ActiveColumnsModel *from, const ActiveColumnsModel *to)
{
    // The number of cells, the roles they read and the kind of each (the views choose
    // a cell's delegate by its column type).
    if (!from || !to || from->rowCount() != to->rowCount() || from->roleNames() != to->roleNames())
        return false;
    for (int row = 0; row < from->rowCount(); ++row) {
        if (from->index(row, 0).data(ColumnsModel::TypeRole) != to->index(row, 0).data(ColumnsModel::TypeRole))
            return false;
    }
    return true;
}

void HeaderTableModel::watch()
{
    if (!m_model)
        return;
    // The header follows its source: any change of the shown columns reads everything again.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, reset);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, reset);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, reset);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, reset);
    // A source that goes while the header still shows it (a hidden table's header
    // keeps its former model's columns until it is shown) leaves no columns.
    connect(m_model, &QObject::destroyed, this, [this, reset] {
        reset();
        emit modelChanged();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                emit dataChanged(index(0, first.row()), index(0, last.row()), roles);
            });
}

int HeaderTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

int HeaderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_model ? 0 : m_model->rowCount();
}

QVariant HeaderTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_model)
        return 0;
    return m_model->data(m_model->index(index.column(), 0), role);
}

bool HeaderTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_model)
        return false;
    return m_model->setData(m_model->index(index.column(), 0), value, role);
}

QHash<int, QByteArray> HeaderTableModel::roleNames() const
{
    return m_model ? m_model->roleNames() : QHash<int, QByteArray>();
}

#include "moc_headertablemodel.cpp"
