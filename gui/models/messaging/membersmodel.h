#pragma once

#include "core/messaging/channelmember.h"

#include <QAbstractListModel>

// The members of one chat channel, as the channel list received them.
class MembersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using ChannelMember = ::ChannelMember;

    enum Roles {
        NameRole = Qt::UserRole + 1,
        MemberIdRole,
        DriverIdRole,
        UserIdRole,
        IconRole,
    };

    explicit MembersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the name is stored; an equal value changes nothing and returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Removes the rows of [row, row + count) that exist.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every member inside one reset.
    void setMembers(const QList<ChannelMember> &members);
    const QList<ChannelMember> &members() const { return m_members; }
    QStringList names() const;
    // The last row holding that member id, -1 when none does.
    int rowOfMember(int memberId) const;

private:
    QList<ChannelMember> m_members;
};
