#include "core/network/httpchannelresultparser.h"

#include "core/messaging/channelmember.h"
#include "core/messaging/lastmessage.h"

#include <QDateTime>

namespace {

// Date-times of a channel are read as written, with their own zone or offset.
QDateTime dateTimeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

LastMessage lastMessageOf(const QJsonObject &object)
{
    LastMessage message;
    message.createdDate = dateTimeOf(object.value(QLatin1String("createdDate")));
    message.modifiedDate = dateTimeOf(object.value(QLatin1String("modifiedDate")));
    message.type = object.value(QLatin1String("type")).toString();
    message.body = object.value(QLatin1String("body")).toString();
    message.chatChannelId = object.value(QLatin1String("chatChannelId")).toInt(0);
    message.id = object.value(QLatin1String("id")).toInt(0);
    return message;
}

QList<ChannelMember> membersOf(const QJsonArray &array)
{
    QList<ChannelMember> members;
    members.reserve(array.size());
    for (const QJsonValue &element : array) {
        const QJsonObject object = element.toObject();
        ChannelMember member;
        member.id = object.value(QLatin1String("id")).toInt(0);
        member.userId = object.value(QLatin1String("userId")).toInt(0);
        member.driverId = object.value(QLatin1String("driverId")).toInt(0);
        member.name = object.value(QLatin1String("name")).toString();
        members.append(member);
    }
    return members;
}

} // namespace

HttpChannelResultParser::HttpChannelResultParser(QObject *parent)
    : HttpResultParser({QStringLiteral("createdDate"), QStringLiteral("id"), QStringLiteral("lastActivity"),
                        QStringLiteral("lastReadMessageId"), QStringLiteral("name"), QStringLiteral("type"),
                        QStringLiteral("unreadMessagesCount")},
                       parent)
{
    LastMessage::registerMetaTypes();
    ChannelMember::registerMetaTypes();
}

void HttpChannelResultParser::parse(const QJsonDocument &document)
{
    HttpResultParser::parse(document);
    m_fields.append(QStringLiteral("lastMessage"));
    m_fields.append(QStringLiteral("members"));
    const auto appendTo = [this](qsizetype row, const QJsonObject &channel) {
        if (row >= m_rows.size())
            return;
        m_rows[row].append(QVariant::fromValue(lastMessageOf(channel.value(QLatin1String("lastMessage")).toObject())));
        m_rows[row].append(QVariant::fromValue(membersOf(channel.value(QLatin1String("members")).toArray())));
    };
    if (document.isArray()) {
        const QJsonArray channels = document.array();
        for (qsizetype i = 0; i < channels.size(); ++i)
            appendTo(i, channels.at(i).toObject());
    } else if (document.isObject()) {
        appendTo(0, document.object());
    }
}
