/*
 * Walks JSON text by moving one position forward over strings, values and spaces, without building
 * a document. start sets the position, and the read and skip methods each begin at the current
 * byte and leave it behind what they passed. A false answer ends the reading, because the position
 * may then lie inside a value.
 */
#include "core/network/jsontextcursor.h"

namespace {

constexpr int kMaximumDepth = 64;
constexpr qsizetype kMaximumSharedText = 48;

} // namespace

bool JsonTextCursor::start(QByteArrayView json)
{
    m_data = json.data();
    m_size = json.size();
    m_pos = 0;
    skipSpace();
    return m_pos < m_size;
}

bool JsonTextCursor::atEnd()
{
    skipSpace();
    return m_pos == m_size;
}

// The view excludes both quotes: for "ab" at position 5, begin is 6, the position afterwards is 9
// and the length is 9 - 6 - 1 = 2.
bool JsonTextCursor::readRawText(QByteArrayView &raw)
{
    if (!at('"'))
        return false;
    const qsizetype begin = m_pos + 1;
    if (!skipString())
        return false;
    raw = QByteArrayView(m_data + begin, m_pos - begin - 1);
    return !raw.contains('\\');
}

bool JsonTextCursor::readText(QString &text)
{
    text = QString();
    if (!at('"'))
        return skipValue(2); // a value of another kind reads as no text
    QByteArrayView raw;
    if (!readRawText(raw))
        return false;
    if (raw.size() > kMaximumSharedText) {
        text = QString::fromUtf8(raw);
        return true;
    }
    // The map's keys are views into the JSON text, so a hit costs no new string.
    auto shared = m_shared.constFind(raw);
    if (shared == m_shared.constEnd())
        shared = m_shared.insert(raw, QString::fromUtf8(raw));
    text = shared.value();
    return true;
}

bool JsonTextCursor::skipString()
{
    ++m_pos; // the opening quote
    while (m_pos < m_size) {
        const char c = m_data[m_pos++];
        if (c == '"')
            return true;
        if (c == '\\')
            ++m_pos;
    }
    return false;
}

// Brackets, colons and commas are checked, but a number or literal is passed over without checking
// its spelling. An empty value, as in "[1,]", gives false.
bool JsonTextCursor::skipValue(int depth)
{
    if (m_pos >= m_size || depth > kMaximumDepth)
        return false;
    const char c = m_data[m_pos];
    if (c == '"')
        return skipString();
    if (c == '{' || c == '[') {
        const char close = c == '{' ? '}' : ']';
        ++m_pos;
        skipSpace();
        if (at(close)) {
            ++m_pos;
            return true;
        }
        while (true) {
            if (c == '{') {
                if (!at('"') || !skipString())
                    return false;
                skipSpace();
                if (!at(':'))
                    return false;
                ++m_pos;
                skipSpace();
            }
            if (!skipValue(depth + 1))
                return false;
            skipSpace();
            if (at(close)) {
                ++m_pos;
                return true;
            }
            if (!at(','))
                return false;
            ++m_pos;
            skipSpace();
        }
    }
    // A number or a literal: up to the next delimiter.
    const qsizetype begin = m_pos;
    while (m_pos < m_size && !isSpace(m_data[m_pos]) && m_data[m_pos] != ',' && m_data[m_pos] != '}'
           && m_data[m_pos] != ']')
        ++m_pos;
    return m_pos > begin;
}

void JsonTextCursor::skipSpace()
{
    while (m_pos < m_size && isSpace(m_data[m_pos]))
        ++m_pos;
}
