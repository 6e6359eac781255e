/*
 * Builds a script call by appending to a single string. The constructor writes the function name
 * and the opening parenthesis, each argument method first calls separate and then writes one
 * literal, and toString closes the call on a copy, so more arguments may follow later. The static
 * helpers do the escaping and number formatting and can be used without a statement.
 */
#include "gui/models/maps/pagestatement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

PageStatement::PageStatement(const QString &function)
{
    m_statement.reserve(function.size() + 64);
    m_statement.append(function);
    m_statement.append(QLatin1Char('('));
}

void PageStatement::separate()
{
    // Only the first argument goes without a comma, so an argument method must call this exactly
    // once, before it writes.
    if (!m_first)
        m_statement.append(QLatin1Char(','));
    m_first = false;
}

void PageStatement::appendText(QString &out, QStringView value)
{
    out.append(QLatin1Char('"'));
    appendEscaped(out, value);
    out.append(QLatin1Char('"'));
}

// Copies runs of plain characters in one piece: plainFrom is the start of the run not yet written,
// and a run is flushed when a character needs escaping. For a"b the quote at i = 1 flushes a, sets
// plainFrom to 2 and writes the escaped quote; the append after the loop writes b.
void PageStatement::appendEscaped(QString &out, QStringView value, QLatin1String lineBreak)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto appendUnicode = [&out](char16_t unit) {
        out.append(QLatin1String("\\u"));
        // Four hex digits, highest first: 0x1f becomes 001f.
        for (int shift = 12; shift >= 0; shift -= 4)
            out.append(QLatin1Char(kHex[(unit >> shift) & 0xf]));
    };
    const qsizetype size = value.size();
    const QChar *data = value.data();
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        const bool plain = unit >= 0x20 && unit != u'"' && unit != u'\\' && unit != 0x2028 && unit != 0x2029
                           && !QChar::isSurrogate(unit);
        if (plain)
            continue;
        // A complete surrogate pair stays in the plain run. Its low half is skipped here, else the
        // next round would take it for an unpaired one and escape it.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
            ++i;
            continue;
        }
        out.append(data + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        // Only a CR directly followed by LF becomes the line break; either one alone gets its own
        // escape below. With the CR at 4, i moves to the LF at 5 and the next run starts at 6.
        if (unit == u'\r' && !lineBreak.isEmpty() && i + 1 < size && data[i + 1] == u'\n') {
            out.append(lineBreak);
            plainFrom = ++i + 1;
            continue;
        }
        switch (unit) {
        case u'"': out.append(QLatin1String("\\\"")); break;
        case u'\\': out.append(QLatin1String("\\\\")); break;
        case u'\n': out.append(QLatin1String("\\n")); break;
        case u'\r': out.append(QLatin1String("\\r")); break;
        case u'\t': out.append(QLatin1String("\\t")); break;
        default: appendUnicode(unit); break;
        }
    }
    out.append(data + plainFrom, size - plainFrom);
}

PageStatement &PageStatement::text(const QString &value)
{
    separate();
    appendText(m_statement, value);
    return *this;
}

void PageStatement::appendNumber(QString &out, double value, int significantDigits)
{
    // JSON has no notation for NaN or infinity.
    if (std::isfinite(value))
        out.append(QString::number(value, 'g', significantDigits));
    else
        out.append(QLatin1String("null"));
}

PageStatement &PageStatement::number(double value, int significantDigits)
{
    separate();
    appendNumber(m_statement, value, significantDigits);
    return *this;
}

PageStatement &PageStatement::integer(qint64 value)
{
    separate();
    m_statement.append(QString::number(value));
    return *this;
}

PageStatement &PageStatement::unsignedInteger(quint64 value)
{
    separate();
    m_statement.append(QString::number(value));
    return *this;
}

PageStatement &PageStatement::boolean(bool value)
{
    separate();
    m_statement.append(value ? QLatin1String("true") : QLatin1String("false"));
    return *this;
}

PageStatement &PageStatement::json(const QJsonValue &value)
{
    separate();
    if (value.isString()) {
        appendText(m_statement, value.toString());
    } else if (value.isDouble()) {
        const double number = value.toDouble();
        m_statement.append(std::isfinite(number) ? QString::number(number, 'g', QLocale::FloatingPointShortest) : QStringLiteral("null"));
    } else if (value.isBool()) {
        m_statement.append(value.toBool() ? QLatin1String("true") : QLatin1String("false"));
    } else if (value.isArray() || value.isObject()) {
        // QJsonDocument leaves U+2028 and U+2029 as they are; a page's script must
        // never see them raw inside a literal.
        const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        QString compact = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        // Outside its strings compact JSON is plain ASCII, so replacing over the whole text
        // changes string contents alone.
        compact.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QChar(0x2029), QLatin1String("\\u2029"));
        m_statement.append(compact);
    } else {
        // Null and undefined are both written as null, so the arguments after them keep their
        // positions.
        m_statement.append(QLatin1String("null"));
    }
    return *this;
}

QString PageStatement::toString() const
{
    return m_statement + QLatin1Char(')');
}
