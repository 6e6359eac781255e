#include "gui/models/messaging/membersmodel.h"

MembersModel::MembersModel(QObject *parent)
    : QAbstractListModel(parent)
{
    ChannelMember::registerMetaTypes();
}

int MembersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_members.size());
}

QVariant MembersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() < 0 || index.row() < 0 || index.row() >= m_members.size())
        return {};
    const ChannelMember &member = m_members.at(index.row());
    switch (role) {
    case NameRole:
        return member.name;
    case MemberIdRole:
        return uint(member.id);
    case DriverIdRole:
        return uint(member.driverId);
    case UserIdRole:
        return uint(member.userId);
    case IconRole:
        return member.avatar;
    default:
        return {};
    }
}

bool MembersModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (value == data(index, role))
        return false;
    if (index.isValid() && index.row() >= 0 && index.row() < m_members.size() && role == NameRole)
        m_members[index.row()].name = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

bool MembersModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || m_members.isEmpty() || row < 0 || row >= m_members.size())
        return false;
    const int last = int(std::min<qsizetype>(qsizetype(row) + count, m_members.size())) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    m_members.remove(row, last - row + 1);
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> MembersModel::roleNames() const
{
    return {{NameRole, "name"}, {MemberIdRole, "memberId"}, {UserIdRole, "userId"}};
}

void MembersModel::setMembers(const QList<ChannelMember> &members)
{
    beginResetModel();
    m_members = members;
    endResetModel();
}

QStringList MembersModel::names() const
{
    QStringList list;
    list.reserve(m_members.size());
    for (const ChannelMember &member : m_members)
        list.append(member.name);
    return list;
}

int MembersModel::rowOfMember(int memberId) const
{
    for (qsizetype row = m_members.size() - 1; row >= 0; --row) {
        if (m_members.at(row).id == memberId)
            return int(row);
    }
    return -1;
}

#include "moc_membersmodel.cpp"
