/*
 * Turns a reply with chat channels into rows, adding a LastMessage and a member list behind the
 * plain fields. There are two routes to the same rows: parse works on a finished document, while
 * parseReply first tries ListReplyReader on the bytes, with ChannelReader for the two nested
 * values. When the byte route fails, rows and fields are put back as they were and the base class
 * reads the reply through the document. The helpers at the top serve both routes, so a value that
 * ChannelReader declines still comes out the same.
 */
#include "core/network/httpchannelresultparser.h"

#include "core/messaging/channelmember.h"
#include "core/messaging/channelreader.h"
#include "core/messaging/lastmessage.h"
#include "core/network/listreplyreader.h"

#include <QDateTime>

#include <memory>

namespace {

// Date-times of a channel are read as written, with their own zone or offset.
QDateTime dateTimeOf(const QJsonValue &value)
{
    // A missing key or a value that is no string gives an empty text, and from that an invalid
    // date-time.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

LastMessage lastMessageOf(const QJsonObject &object)
{
    // Keys that are missing or of another type leave an empty text or 0, so an empty object gives
    // the same values as a default LastMessage.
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
        // An element that is no object becomes an empty one and still adds a member, as
        // ChannelReader::readMembers does, so both routes give lists of equal length.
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
    // The rows carry both types inside QVariant, so they are registered before the first parse.
    LastMessage::registerMetaTypes();
    ChannelMember::registerMetaTypes();
}

void HttpChannelResultParser::parse(const QJsonDocument &document)
{
    // The base class builds the rows first; the two names and the two values are then added in the
    // same order, so that names and columns keep matching.
    HttpResultParser::parse(document);
    m_fields.append(QStringLiteral("lastMessage"));
    m_fields.append(QStringLiteral("members"));
    const auto appendTo = [this](qsizetype row, const QJsonObject &channel) {
        // Skips a channel for which the base class made no row.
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
        // A single channel counts as row 0.
        appendTo(0, document.object());
    }
}

void HttpChannelResultParser::parseReply(const QByteArray &body, QJsonDocument &json)
{
    // Fields found in the reply itself come from the document.
    if (m_fields.isEmpty() || m_fields.contains(QStringLiteral("lastMessage"))
        || m_fields.contains(QStringLiteral("members"))) {
        HttpResultParser::parseReply(body, json);
        return;
    }
    // Remembered so that a failed read can be undone; rows that were there before this reply stay
    // untouched.
    const qsizetype rowsBefore = m_rows.size();
    const QStringList fieldsBefore = m_fields;
    ListReplyReader reader(body);
    reader.setLiteralFields(m_literalFields);
    // The names must be in m_fields before the columns are worked out and the list is read. With
    // seven fields before them, the new columns are 7 and 8.
    m_fields.append(QStringLiteral("lastMessage"));
    m_fields.append(QStringLiteral("members"));
    const qsizetype lastMessageColumn = m_fields.size() - 2;
    const qsizetype membersColumn = m_fields.size() - 1;
    // Shared by both text readers below; each captured pointer keeps it alive.
    auto channels = std::make_shared<ChannelReader>();
    // Texts with escapes and the like: that value from its own document.
    reader.setTextReader(lastMessageColumn, [channels](const QByteArray &, QByteArrayView text) {
        // When the read fails, message may be partly filled, so the fallback replaces it as a
        // whole. Only this one value goes through a document; the other values of the reply stay
        // on the byte route.
        LastMessage message;
        if (!channels->readLastMessage(text, message))
            message = lastMessageOf(QJsonDocument::fromJson(text.toByteArray()).object());
        return QVariant::fromValue(message);
    }, true);
    reader.setTextReader(membersColumn, [channels](const QByteArray &, QByteArrayView text) {
        QList<ChannelMember> members;
        if (!channels->readMembers(text, members))
            members = membersOf(QJsonDocument::fromJson(text.toByteArray()).array());
        return QVariant::fromValue(members);
    }, true);
    // Rows read before the failure and the two added names must go, or the document route would
    // add to them a second time.
    if (!reader.readList(m_fields, m_rows)) {
        m_rows.resize(rowsBefore);
        m_fields = fieldsBefore;
        HttpResultParser::parseReply(body, json);
        return;
    }
    // Channels that are no objects, or lack either key, get the empty values.
    for (qsizetype row = rowsBefore; row < m_rows.size(); ++row) {
        // The type of the stored value tells whether a text reader filled the column. After this
        // loop each new row holds a LastMessage and a member list, so a model can take them out
        // without checking.
        QVariantList &values = m_rows[row];
        if (values.at(lastMessageColumn).metaType() != QMetaType::fromType<LastMessage>())
            values[lastMessageColumn] = QVariant::fromValue(LastMessage());
        if (values.at(membersColumn).metaType() != QMetaType::fromType<QList<ChannelMember>>())
            values[membersColumn] = QVariant::fromValue(QList<ChannelMember>());
    }
    json = QJsonDocument();
}

#include "moc_httpchannelresultparser.cpp"
