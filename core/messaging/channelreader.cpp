#include "core/messaging/channelreader.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of the digits [from, from + count) of text.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-ddTHH:mm:ss.zzzZ", as the server writes its instants, read as
// QDateTime::fromString reads it; false for any other text.
bool readUtcInstant(QByteArrayView text, QDateTime &dateTime)
{
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[19] != '.' || text[23] != 'Z')
        return false;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int millisecond = digitsAt(text, 20, 3);
    if (year < 1 || !QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59 || millisecond < 0)
        return false;
    dateTime = QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::UTC);
    return true;
}

enum MessageKey : quint32 {
    Body = 1 << 0,
    ChatChannelId = 1 << 1,
    CreatedDate = 1 << 2,
    MessageId = 1 << 3,
    ModifiedDate = 1 << 4,
    Type = 1 << 5,
    OtherMessageKey = 0,
};

MessageKey messageKeyOf(QByteArrayView key)
{
    static const std::pair<QByteArrayView, MessageKey> kKeys[] = {
        {"body", Body}, {"chatChannelId", ChatChannelId}, {"createdDate", CreatedDate},
        {"id", MessageId}, {"modifiedDate", ModifiedDate}, {"type", Type}};
    for (const auto &[name, value] : kKeys) {
        if (name == key)
            return value;
    }
    return OtherMessageKey;
}

enum MemberKey : quint32 {
    Id = 1 << 0,
    UserId = 1 << 1,
    DriverId = 1 << 2,
    Name = 1 << 3,
    OtherMemberKey = 0,
};

MemberKey memberKeyOf(QByteArrayView key)
{
    static const std::pair<QByteArrayView, MemberKey> kKeys[] = {
        {"id", Id}, {"userId", UserId}, {"driverId", DriverId}, {"name", Name}};
    for (const auto &[name, value] : kKeys) {
        if (name == key)
            return value;
    }
    return OtherMemberKey;
}

} // namespace

bool ChannelReader::readLastMessage(QByteArrayView json, LastMessage &message)
{
    message = LastMessage();
    if (!start(json))
        return false;
    if (!at('{'))
        return skipValue(0) && atEnd();
    quint32 seen = 0;
    const bool read = readObject([&](QByteArrayView name) {
        const MessageKey key = messageKeyOf(name);
        if (key != OtherMessageKey) {
            if (seen & key)
                return false; // which one counts is the document's to say
            seen |= key;
        }
        switch (key) {
        case Body:
            return readText(message.body);
        case ChatChannelId:
            return readInt(message.chatChannelId);
        case CreatedDate:
            return readDateTime(message.createdDate);
        case MessageId:
            return readInt(message.id);
        case ModifiedDate:
            return readDateTime(message.modifiedDate);
        case Type:
            return readText(message.type);
        case OtherMessageKey:
            break;
        }
        return skipValue(1);
    });
    return read && atEnd();
}

bool ChannelReader::readMembers(QByteArrayView json, QList<ChannelMember> &members)
{
    members.clear();
    if (!start(json))
        return false;
    if (!at('['))
        return skipValue(0) && atEnd();
    ++m_pos;
    skipSpace();
    if (at(']')) {
        ++m_pos;
        return atEnd();
    }
    while (true) {
        ChannelMember member;
        if (at('{')) {
            if (!readMember(member))
                return false;
        } else if (!skipValue(1)) {
            return false;
        }
        members.append(std::move(member));
        skipSpace();
        if (at(']')) {
            ++m_pos;
            return atEnd();
        }
        if (!at(','))
            return false;
        ++m_pos;
        skipSpace();
    }
}

bool ChannelReader::readMember(ChannelMember &member)
{
    quint32 seen = 0;
    return readObject([&](QByteArrayView name) {
        const MemberKey key = memberKeyOf(name);
        if (key != OtherMemberKey) {
            if (seen & key)
                return false;
            seen |= key;
        }
        switch (key) {
        case Id:
            return readInt(member.id);
        case UserId:
            return readInt(member.userId);
        case DriverId:
            return readInt(member.driverId);
        case Name:
            return readText(member.name);
        case OtherMemberKey:
            break;
        }
        return skipValue(2);
    });
}

bool ChannelReader::readDateTime(QDateTime &dateTime)
{
    dateTime = QDateTime();
    if (!at('"'))
        return skipValue(2); // no text: no date-time
    QByteArrayView raw;
    if (!readRawText(raw))
        return false;
    if (!readUtcInstant(raw, dateTime))
        dateTime = QDateTime::fromString(QString::fromUtf8(raw), Qt::ISODateWithMs);
    return true;
}

bool ChannelReader::readInt(int &number)
{
    number = 0;
    if (m_pos >= m_size || (m_data[m_pos] != '-' && !isDigit(m_data[m_pos])))
        return skipValue(2); // no number reads as 0
    const qsizetype begin = m_pos;
    if (!skipValue(2))
        return false;
    const char *first = m_data + begin;
    const char *last = m_data + m_pos;
    const bool whole = std::find_if(first, last, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == last;
    if (whole) {
        qint64 value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range)
            return false; // beyond 64 bits the document reads a double
        if (error != std::errc() || end != last)
            return false;
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            number = int(value);
        return true;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    if (std::trunc(value) == value && value >= std::numeric_limits<int>::min()
        && value <= std::numeric_limits<int>::max())
        number = int(value);
    return true;
}

