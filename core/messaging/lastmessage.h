#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The newest message of a chat channel, as the channel list shows it.
// The chat models know it as ChannelListModel::LastMessage.
struct LastMessage
{
    QDateTime createdDate;
    QDateTime modifiedDate;
    QString type;
    QString body;
    int chatChannelId = 0;
    int id = 0;

    bool operator==(const LastMessage &other) const = default;

    // Registers the type under its own name and the chat models' name.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(LastMessage)
