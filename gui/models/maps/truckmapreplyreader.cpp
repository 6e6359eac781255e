/*
 * Walks the reply's bytes once with a cursor, and fills one TruckPosition per array element.
 * read() drives the array, readTruck() an object, and readMember() sends each value to the reader
 * of its kind; a false from any of them ends the walk and takes back the trucks added so far.
 * Texts are remembered as views into the reply, so its bytes must stay alive while the reader is
 * used.
 */
#include "gui/models/maps/truckmapreplyreader.h"

#include "core/network/listreplyreader.h"

#include <cmath>

namespace {

// The first character is enough to tell: no other JSON value begins with a minus or a digit.
bool isNumberStart(char c)
{
    return c == '-' || (c >= '0' && c <= '9');
}

} // namespace

bool TruckMapReplyReader::read(QByteArrayView json, QList<TruckPosition> &trucks)
{
    if (!ListReplyReader::isPlainJson(json) || !start(json) || !at('['))
        return false;
    // The list may already hold trucks, so a refusal cuts it back to this size instead of clearing
    // it.
    const qsizetype before = trucks.size();
    const auto refuse = [&trucks, before] {
        trucks.resize(before);
        return false;
    };
    ++m_pos;
    skipSpace();
    while (!at(']')) {
        TruckPosition &truck = trucks.emplace_back();
        if (!(at('{') ? readTruck(truck) : skipValue(1)))
            return refuse();
        skipSpace();
        if (at(',')) {
            ++m_pos;
            skipSpace();
        } else if (!at(']')) {
            return refuse();
        }
    }
    ++m_pos;
    if (!atEnd())
        return refuse();
    return true;
}

bool TruckMapReplyReader::readTruck(TruckPosition &truck)
{
    // Each path through readMember() reads or skips the key's value, unknown keys included, so the
    // cursor stands behind it afterwards.
    return readObject([this, &truck](QByteArrayView key) { return readMember(key, truck); });
}

bool TruckMapReplyReader::readMember(QByteArrayView key, TruckPosition &truck)
{
    struct Member
    {
        QByteArrayView key;
        Field field;
        QString TruckPosition::*text;
    };
    static constexpr Member kMembers[] = {
        {"truckId", Id, &TruckPosition::id},
        {"unitNumber", Unit, &TruckPosition::unit},
        {"address", Address, &TruckPosition::address},
        {"driverName", Driver, &TruckPosition::driver},
        {"coDriverName", CoDriver, &TruckPosition::coDriver},
        {"trailerUnitNumber", Trailer, &TruckPosition::trailer},
        {"trailerType", TrailerType, &TruckPosition::trailerType},
        {"provider", Provider, &TruckPosition::provider},
    };
    for (const Member &member : kMembers) {
        if (key == member.key)
            return readText(member.field, truck.*member.text);
    }
    if (key == QByteArrayView("latitude"))
        return readCoordinate(truck.latitude);
    if (key == QByteArrayView("longitude"))
        return readCoordinate(truck.longitude);
    if (key == QByteArrayView("lastDateUpdated")) {
        // Only a text is a date.
        if (!at('"'))
            return skipValue(2);
        return readText(Date, truck.date);
    }
    return skipValue(2);
}

bool TruckMapReplyReader::readText(Field field, QString &text)
{
    if (at('"')) {
        QByteArrayView raw;
        if (!readRawText(raw))
            return false;
        LastText &last = m_last[field];
        // An empty view equals a null one, so isNull() is needed to tell a field not yet read from
        // one last read as "".
        if (last.raw.isNull() || last.raw != raw) {
            last.raw = raw;
            last.text = QString::fromUtf8(raw);
        }
        text = last.text;
        return true;
    }
    const qsizetype begin = m_pos;
    // The cursor passes over null, true, false, arrays and objects; the text is left as it was,
    // empty in a new truck.
    if (m_pos >= m_size || !isNumberStart(m_data[m_pos]))
        return skipValue(2); // no text
    if (!skipValue(2))
        return false;
    const QByteArrayView digits(m_data + begin, m_pos - begin);
    if (digits.indexOf('.') < 0 && digits.indexOf('e') < 0 && digits.indexOf('E') < 0) {
        text = QString::number(digits.toLongLong());
        return true;
    }
    // As the document's integer of a double: whole and within 64 bits, else 0.
    const double value = digits.toDouble();
    // 1e3 gives "1000" and 1.5 gives "0". The upper bound is exclusive because 2^63 is a double
    // but no qint64, and converting it would be undefined.
    const bool whole = value == std::trunc(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
    text = QString::number(whole ? qint64(value) : 0);
    return true;
}

bool TruckMapReplyReader::readCoordinate(double &coordinate)
{
    const qsizetype begin = m_pos;
    const bool number = m_pos < m_size && isNumberStart(m_data[m_pos]);
    if (!skipValue(2))
        return false;
    // Any other value leaves the coordinate at its NaN default.
    if (number)
        coordinate = QByteArrayView(m_data + begin, m_pos - begin).toDouble();
    return true;
}
