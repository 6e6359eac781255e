#include "gui/models/tenders/processingtendersdialogmodel.h"

ProcessingTendersDialogModel::ProcessingTendersDialogModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ProcessingTendersDialogModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

QVariant ProcessingTendersDialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ProcessingTender &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case LoadNumberRole:
        return row.loadNumber;
    case StatusRole:
        return uint(row.status);
    case ErrorsRole:
        return row.errors;
    case WarningsRole:
        return row.warnings;
    default:
        return {};
    }
}

bool ProcessingTendersDialogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A row that is not there changes nothing, so nothing is announced either.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size() || data(index, role) == value)
        return false;
    ProcessingTender &row = m_rows[index.row()];
    if (role == StatusRole)
        row.status = int(value.toUInt());
    else if (role == ErrorsRole)
        row.errors = value.toStringList();
    else if (role == WarningsRole)
        row.warnings = value.toStringList();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ProcessingTendersDialogModel::roleNames() const
{
    return {{IdRole, "id"}, {LoadNumberRole, "loadNumber"}, {StatusRole, "status"}, {ErrorsRole, "errors"},
            {WarningsRole, "warnings"}};
}

void ProcessingTendersDialogModel::append(uint id, const QString &loadNumber)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({{}, {}, loadNumber, id, None});
    endInsertRows();
}

void ProcessingTendersDialogModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ProcessingTendersDialogModel::rowOf(uint id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id)
            return row;
    }
    return -1;
}

void ProcessingTendersDialogModel::setStatus(uint id, int status)
{
    setData(index(rowOf(id), 0), uint(status), StatusRole);
}

void ProcessingTendersDialogModel::setErrors(uint id, const QStringList &errors)
{
    setData(index(rowOf(id), 0), errors, ErrorsRole);
}

void ProcessingTendersDialogModel::setWarnings(uint id, const QStringList &warnings)
{
    setData(index(rowOf(id), 0), warnings, WarningsRole);
}

void ProcessingTendersDialogModel::cancelRemaining()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).status == None)
            setData(index(row, 0), uint(Canceled), StatusRole);
    }
}

#include "moc_processingtendersdialogmodel.cpp"
