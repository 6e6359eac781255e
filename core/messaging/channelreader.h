#pragma once

#include "core/messaging/channelmember.h"
#include "core/messaging/lastmessage.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>

// Reads a chat channel's "lastMessage" and "members" from their JSON text,
// checked already, without building a document: a channel list carries
// thousands of them. Gives the values the channel's document would give; a
// text with escapes, a key twice in one object or a number it cannot read
// exactly makes a read answer false, and the caller reads the document instead.
//
// One reader serves all rows of a reply: it keeps views of the texts it read,
// so the bytes of every json it is given must outlive it.
class ChannelReader
{
public:
    // Anything but an object reads as an empty message.
    bool readLastMessage(QByteArrayView json, LastMessage &message);
    // Anything but an array reads as no members; an element that is no object
    // as a member of zeros and no name.
    bool readMembers(QByteArrayView json, QList<ChannelMember> &members);

private:
    // Calls member(key) with the position at each member's value of the object
    // at the current position; false when a call is, or when a key repeats.
    template<typename Member>
    bool readObject(Member member);
    bool readMember(ChannelMember &member);
    // A text without escapes; any other value reads as no text.
    bool readText(QString &text);
    // A whole number of 32 bits, as QJsonValue::toInt gives it; 0 for any other value.
    bool readInt(int &number);
    // A date-time text as written, with its own zone or offset.
    bool readDateTime(QDateTime &dateTime);
    bool readRawText(QByteArrayView &raw);
    bool skipValue(int depth);
    bool skipString();
    void skipSpace();
    bool at(char c) const { return m_pos < m_size && m_data[m_pos] == c; }
    bool start(QByteArrayView json);
    bool atEnd();

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    // Member names and message types repeat from channel to channel: short
    // texts are made once per reply, by their bytes.
    QHash<QByteArrayView, QString> m_shared;
};
