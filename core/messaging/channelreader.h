#pragma once

#include "core/messaging/channelmember.h"
#include "core/messaging/lastmessage.h"
#include "core/network/jsontextcursor.h"

#include <QByteArrayView>
#include <QList>

// Reads a chat channel's "lastMessage" and "members" from their JSON text,
// checked already, without building a document: a channel list carries
// thousands of them. Gives the values the channel's document would give; a
// text with escapes, a key twice in one object or a number it cannot read
// exactly makes a read answer false, and the caller reads the document instead.
//
// One reader serves all rows of a reply: it keeps views of the texts it read,
// so the bytes of every json it is given must outlive it.
class ChannelReader : private JsonTextCursor
{
public:
    // Anything but an object reads as an empty message.
    bool readLastMessage(QByteArrayView json, LastMessage &message);
    // Anything but an array reads as no members; an element that is no object
    // as a member of zeros and no name.
    bool readMembers(QByteArrayView json, QList<ChannelMember> &members);

private:
    bool readMember(ChannelMember &member);
    // A whole number of 32 bits, as QJsonValue::toInt gives it; 0 for any other value.
    bool readInt(int &number);
    // A date-time text as written, with its own zone or offset.
    bool readDateTime(QDateTime &dateTime);
};
