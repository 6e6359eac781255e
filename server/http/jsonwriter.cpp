#include "server/http/jsonwriter.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace standin {

namespace {

char hexDigit(uint value)
{
    return char(value < 0xa ? '0' + value : 'a' + value - 0xa);
}

// Writes into the bytes after `out`'s size, growing it as needed; the text
// ends where finish() cuts it.
class Cursor
{
public:
    Cursor(QByteArray &out, qsizetype expected) : m_out(out), m_start(out.size())
    {
        m_out.resize(m_start + expected + 16);
        m_at = m_out.data() + m_start;
        m_end = m_out.data() + m_out.size();
    }
    // Room for `bytes` more, `later` being a guess of what follows.
    void reserve(qsizetype bytes, qsizetype later)
    {
        if (m_end - m_at >= bytes)
            return;
        const qsizetype used = m_at - m_out.data();
        m_out.resize(qMax(m_out.size() * 2, used + bytes + later + 16));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    void put(char c) { *m_at++ = c; }
    void finish() { m_out.resize(m_at - m_out.data()); }

    // The escape of an ASCII character JSON text may not hold as it is.
    void putEscaped(uint c)
    {
        put('\\');
        switch (c) {
        case '"': put('"'); break;
        case '\\': put('\\'); break;
        case 0x8: put('b'); break;
        case 0xc: put('f'); break;
        case 0xa: put('n'); break;
        case 0xd: put('r'); break;
        case 0x9: put('t'); break;
        default:
            put('u');
            put('0');
            put('0');
            put(hexDigit(c >> 4));
            put(hexDigit(c & 0xf));
        }
    }

private:
    QByteArray &m_out;
    qsizetype m_start;
    char *m_at;
    char *m_end;
};

bool needsEscape(uint c)
{
    return c < 0x20 || c == '"' || c == '\\';
}

} // namespace

QByteArray JsonWriter::write(const QJsonObject &object)
{
    QByteArray out;
    out.reserve(256);
    append(out, object);
    return out;
}

QByteArray JsonWriter::write(const QJsonArray &array)
{
    QByteArray out;
    out.reserve(256);
    append(out, array);
    return out;
}

QByteArray JsonWriter::write(const QJsonObject &object, const QHash<QString, QByteArray> &written)
{
    QByteArray out;
    qsizetype size = 256;
    for (const QByteArray &text : written)
        size += text.size();
    out.reserve(size);
    out += '{';
    bool first = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!first)
            out += ',';
        first = false;
        const QString key = it.key();
        appendString(out, key);
        out += ':';
        if (const auto text = written.constFind(key); text != written.constEnd())
            out += *text;
        else
            append(out, it.value());
    }
    out += '}';
    return out;
}

void JsonWriter::append(QByteArray &out, const QJsonObject &object)
{
    out += '{';
    bool first = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!first)
            out += ',';
        first = false;
        appendString(out, it.key());
        out += ':';
        append(out, it.value());
    }
    out += '}';
}

void JsonWriter::append(QByteArray &out, const QJsonArray &array)
{
    out += '[';
    bool first = true;
    for (const QJsonValue &value : array) {
        if (!first)
            out += ',';
        first = false;
        append(out, value);
    }
    out += ']';
}

void JsonWriter::append(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? QByteArrayView("true") : QByteArrayView("false");
        return;
    case QJsonValue::Double: {
        // A whole number kept as one is written with all its digits.
        const QCborValue stored = QCborValue::fromJsonValue(value);
        if (stored.isInteger())
            appendInteger(out, stored.toInteger());
        else
            appendDouble(out, value.toDouble());
        return;
    }
    case QJsonValue::String:
        appendString(out, value.toString());
        return;
    case QJsonValue::Array:
        append(out, value.toArray());
        return;
    case QJsonValue::Object:
        append(out, value.toObject());
        return;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    out += "null";
}

void JsonWriter::appendInteger(QByteArray &out, qint64 number)
{
    char digits[24];
    char *end = digits + sizeof(digits);
    char *at = end;
    quint64 rest = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--at = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (number < 0)
        *--at = '-';
    out.append(at, end - at);
}

void JsonWriter::appendDouble(QByteArray &out, double number)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
}

void JsonWriter::appendString(QByteArray &out, QStringView text)
{
    Cursor cursor(out, text.size() + 2);
    cursor.put('"');
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    while (at != end) {
        // The longest a unit becomes: an escape of six bytes.
        cursor.reserve(8, end - at);
        const char16_t unit = *at++;
        if (unit < 0x80) {
            if (needsEscape(unit))
                cursor.putEscaped(unit);
            else
                cursor.put(char(unit));
        } else if (unit < 0x800) {
            cursor.put(char(0xc0 | (unit >> 6)));
            cursor.put(char(0x80 | (unit & 0x3f)));
        } else if (unit < 0xd800 || unit > 0xdfff) {
            cursor.put(char(0xe0 | (unit >> 12)));
            cursor.put(char(0x80 | ((unit >> 6) & 0x3f)));
            cursor.put(char(0x80 | (unit & 0x3f)));
        } else if (unit < 0xdc00 && at != end && *at >= 0xdc00 && *at <= 0xdfff) {
            const char32_t point = 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (char32_t(*at++) - 0xdc00);
            cursor.put(char(0xf0 | (point >> 18)));
            cursor.put(char(0x80 | ((point >> 12) & 0x3f)));
            cursor.put(char(0x80 | ((point >> 6) & 0x3f)));
            cursor.put(char(0x80 | (point & 0x3f)));
        } else {
            // A lone surrogate has no UTF-8 form: its escape.
            cursor.put('\\');
            cursor.put('u');
            cursor.put(hexDigit(unit >> 12 & 0xf));
            cursor.put(hexDigit(unit >> 8 & 0xf));
            cursor.put(hexDigit(unit >> 4 & 0xf));
            cursor.put(hexDigit(unit & 0xf));
        }
    }
    cursor.reserve(1, 0);
    cursor.put('"');
    cursor.finish();
}

void JsonWriter::appendUtf8String(QByteArray &out, QByteArrayView utf8)
{
    Cursor cursor(out, utf8.size() + 2);
    cursor.put('"');
    for (const char c : utf8) {
        cursor.reserve(8, 0);
        const uint byte = uchar(c);
        if (needsEscape(byte))
            cursor.putEscaped(byte);
        else
            cursor.put(c);
    }
    cursor.reserve(1, 0);
    cursor.put('"');
    cursor.finish();
}

} // namespace standin
