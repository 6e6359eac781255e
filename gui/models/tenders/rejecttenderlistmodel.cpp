#include "gui/models/tenders/rejecttenderlistmodel.h"

RejectTenderListModel::RejectTenderListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int RejectTenderListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_entries.size());
}

QVariant RejectTenderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case IdRole:
        return entry.id;
    case LoadNumberRole:
        return entry.loadNumber;
    case ReasonRole:
        return entry.reasonCode;
    default:
        return {};
    }
}

bool RejectTenderListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the reason is editable; a row that is not there stores nothing and
    // says so rather than announcing a change.
    if (role != ReasonRole || !index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return false;
    if (data(index, role) == value)
        return false;
    m_entries[index.row()].reasonCode = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> RejectTenderListModel::roleNames() const
{
    return {{IdRole, "id"}, {LoadNumberRole, "loadNumber"}, {ReasonRole, "reason"}};
}

void RejectTenderListModel::setReason(uint index, const QString &value)
{
    setData(this->index(int(index), 0), value, ReasonRole);
}

void RejectTenderListModel::append(uint id, const QString &loadNumber, const QString &reasonCode)
{
    const int row = int(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append({id, loadNumber, reasonCode});
    endInsertRows();
}

void RejectTenderListModel::append(uint id, const QString &loadNumber)
{
    append(id, loadNumber, QString());
}

void RejectTenderListModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

QPair<uint, QString> RejectTenderListModel::takeFirst()
{
    if (m_entries.isEmpty())
        return {0, QString()};
    beginRemoveRows(QModelIndex(), 0, 0);
    const Entry entry = m_entries.takeFirst();
    endRemoveRows();
    return {entry.id, entry.reasonCode};
}

std::optional<QString> RejectTenderListModel::take(uint id)
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).id != id)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        const Entry entry = m_entries.takeAt(row);
        endRemoveRows();
        return entry.reasonCode;
    }
    return std::nullopt;
}

#include "moc_rejecttenderlistmodel.cpp"
