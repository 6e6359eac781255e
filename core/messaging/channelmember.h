#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// One member of a chat channel. The chat models know it as
// MembersModel::ChannelMember; the channel reply leaves the avatar empty.
struct ChannelMember
{
    int id = 0;
    int userId = 0;
    int driverId = 0;
    QString name;
    QByteArray avatar;

    bool operator==(const ChannelMember &other) const = default;

    // Registers the type and its list under their own names and under the
    // chat models' names.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(ChannelMember)
