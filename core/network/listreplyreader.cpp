#include "core/network/listreplyreader.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresultparser.h"

#include <QJsonObject>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// Deeper replies are read from the document (whose own limit is higher).
constexpr int kMaximumNesting = 256;
constexpr int kMaximumObjectDepth = 100;
constexpr qsizetype kMaximumSharedText = 64;
constexpr qsizetype kMaximumSharedEntries = 8192;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 sequence at text (strict: no overlong forms, no
// surrogates, nothing past U+10FFFF, no non-characters), or 0.
int utf8Length(const uchar *text, qsizetype available)
{
    const uchar lead = text[0];
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (text[i] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
        return 0;
    return length;
}

} // namespace

ListReplyReader::ListReplyReader(const QByteArray &bytes)
    : m_bytes(bytes)
    , m_data(m_bytes.constData())
    , m_size(m_bytes.size())
{
}

qsizetype ListReplyReader::skipSpace(qsizetype pos) const
{
    while (pos < m_size && isSpace(m_data[pos]))
        ++pos;
    return pos;
}

qsizetype ListReplyReader::skipString(qsizetype pos, bool key) const
{
    // pos is at the opening quote.
    ++pos;
    while (pos < m_size) {
        const uchar c = uchar(m_data[pos]);
        if (c == '"')
            return pos + 1;
        if (c < 0x20)
            return -1;
        if (c == '\\') {
            if (key || pos + 1 >= m_size)
                return -1;
            switch (m_data[pos + 1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                pos += 2;
                continue;
            default:
                return -1; // \u escapes and anything else: the document reads them
            }
        }
        if (c >= 0x80) {
            if (key)
                return -1;
            const int length = utf8Length(reinterpret_cast<const uchar *>(m_data + pos), m_size - pos);
            if (length == 0)
                return -1;
            pos += length;
            continue;
        }
        ++pos;
    }
    return -1;
}

qsizetype ListReplyReader::skipNumber(qsizetype pos) const
{
    const qsizetype start = pos;
    if (pos < m_size && m_data[pos] == '-')
        ++pos;
    if (pos >= m_size || !isDigit(m_data[pos]))
        return -1;
    if (m_data[pos] == '0') {
        ++pos;
    } else {
        while (pos < m_size && isDigit(m_data[pos]))
            ++pos;
    }
    bool whole = true;
    if (pos < m_size && m_data[pos] == '.') {
        whole = false;
        ++pos;
        if (pos >= m_size || !isDigit(m_data[pos]))
            return -1;
        while (pos < m_size && isDigit(m_data[pos]))
            ++pos;
    }
    if (pos < m_size && (m_data[pos] == 'e' || m_data[pos] == 'E')) {
        whole = false;
        ++pos;
        if (pos < m_size && (m_data[pos] == '+' || m_data[pos] == '-'))
            ++pos;
        if (pos >= m_size || !isDigit(m_data[pos]))
            return -1;
        while (pos < m_size && isDigit(m_data[pos]))
            ++pos;
    }
    // A number the document would read differently (beyond 64 bits, out of range).
    bool ok = false;
    const QByteArrayView digits(m_data + start, pos - start);
    if (whole) {
        digits.toLongLong(&ok);
    } else {
        const double value = digits.toDouble(&ok);
        ok = ok && std::isfinite(value);
    }
    return ok ? pos : -1;
}

qsizetype ListReplyReader::skipObject(qsizetype pos, int depth) const
{
    QVarLengthArray<QByteArrayView, 32> keys;
    pos = skipSpace(pos + 1);
    if (pos < m_size && m_data[pos] == '}')
        return pos + 1;
    while (pos < m_size) {
        if (m_data[pos] != '"')
            return -1;
        const qsizetype keyEnd = skipString(pos, true);
        if (keyEnd < 0)
            return -1;
        keys.append(QByteArrayView(m_data + pos + 1, keyEnd - pos - 2));
        pos = skipSpace(keyEnd);
        if (pos >= m_size || m_data[pos] != ':')
            return -1;
        pos = skipValue(skipSpace(pos + 1), depth + 1);
        if (pos < 0)
            return -1;
        pos = skipSpace(pos);
        if (pos >= m_size)
            return -1;
        if (m_data[pos] == '}')
            break;
        if (m_data[pos] != ',')
            return -1;
        pos = skipSpace(pos + 1);
    }
    if (pos >= m_size)
        return -1;
    // A key given twice: which one counts is the document's business.
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
        return -1;
    return pos + 1;
}

qsizetype ListReplyReader::skipArray(qsizetype pos, int depth) const
{
    pos = skipSpace(pos + 1);
    if (pos < m_size && m_data[pos] == ']')
        return pos + 1;
    while (pos < m_size) {
        pos = skipValue(pos, depth + 1);
        if (pos < 0)
            return -1;
        pos = skipSpace(pos);
        if (pos >= m_size)
            return -1;
        if (m_data[pos] == ']')
            return pos + 1;
        if (m_data[pos] != ',')
            return -1;
        pos = skipSpace(pos + 1);
    }
    return -1;
}

qsizetype ListReplyReader::skipValue(qsizetype pos, int depth) const
{
    if (pos >= m_size || depth > kMaximumNesting)
        return -1;
    const QByteArrayView rest(m_data + pos, m_size - pos);
    switch (m_data[pos]) {
    case '{':
        return skipObject(pos, depth);
    case '[':
        return skipArray(pos, depth);
    case '"':
        return skipString(pos, false);
    case 't':
        return rest.startsWith("true") ? pos + 4 : -1;
    case 'f':
        return rest.startsWith("false") ? pos + 5 : -1;
    case 'n':
        return rest.startsWith("null") ? pos + 4 : -1;
    default:
        return skipNumber(pos);
    }
}

bool ListReplyReader::read()
{
    m_items.clear();
    m_pageMembers.clear();
    qsizetype pos = skipSpace(0);
    if (pos >= m_size || m_data[pos] != '{')
        return false;
    const qsizetype end = skipObject(pos, 1);
    if (end < 0 || skipSpace(end) != m_size)
        return false;
    // The page is valid: split it into "items" and the rest.
    Members members;
    membersOf({pos, end}, members);
    for (const Member &member : std::as_const(members)) {
        if (member.key == "items") {
            if (first(member.value) != '[')
                return false;
            elementsOf(member.value, m_items);
        } else {
            // The member from its key's opening quote to the end of its value.
            m_pageMembers.append({member.key.data() - m_data - 1, member.value.end});
        }
    }
    return true;
}

qsizetype ListReplyReader::skipChecked(qsizetype pos) const
{
    // The reply has been checked: only strings and brackets matter here.
    int depth = 0;
    do {
        const char c = m_data[pos];
        if (c == '"') {
            ++pos;
            while (m_data[pos] != '"')
                pos += m_data[pos] == '\\' ? 2 : 1;
            ++pos;
        } else if (c == '{' || c == '[') {
            ++depth;
            ++pos;
        } else if (c == '}' || c == ']') {
            --depth;
            ++pos;
        } else if (depth == 0) {
            // A number or a literal ends at the first character that is not its own.
            while (pos < m_size && !isSpace(m_data[pos]) && m_data[pos] != ',' && m_data[pos] != '}'
                   && m_data[pos] != ']')
                ++pos;
        } else {
            ++pos;
        }
    } while (depth > 0);
    return pos;
}

void ListReplyReader::membersOf(Span object, Members &members) const
{
    members.clear();
    qsizetype pos = skipSpace(object.begin + 1);
    while (pos < object.end && m_data[pos] == '"') {
        const qsizetype keyEnd = skipString(pos, true);
        Member member;
        member.key = QByteArrayView(m_data + pos + 1, keyEnd - pos - 2);
        pos = skipSpace(skipSpace(keyEnd) + 1);
        member.value = {pos, skipChecked(pos)};
        members.append(member);
        pos = skipSpace(member.value.end);
        if (m_data[pos] == ',')
            pos = skipSpace(pos + 1);
    }
}

void ListReplyReader::elementsOf(Span array, QList<Span> &elements) const
{
    elements.clear();
    qsizetype pos = skipSpace(array.begin + 1);
    while (pos < array.end && m_data[pos] != ']') {
        const Span element{pos, skipChecked(pos)};
        elements.append(element);
        pos = skipSpace(element.end);
        if (m_data[pos] == ',')
            pos = skipSpace(pos + 1);
    }
}

QJsonDocument ListReplyReader::page() const
{
    QByteArray page("{");
    for (const Span &member : m_pageMembers) {
        if (page.size() > 1)
            page.append(',');
        page.append(m_data + member.begin, member.end - member.begin);
    }
    page.append('}');
    return QJsonDocument::fromJson(page);
}

QStringList ListReplyReader::fields() const
{
    QStringList names;
    QSet<QByteArray> seen;
    // Most items repeat one shape; an item of the previous item's shape adds nothing.
    struct Name
    {
        QByteArrayView outer;
        QByteArrayView inner;
        bool nested = false;
        bool operator==(const Name &other) const
        {
            return nested == other.nested && outer == other.outer && inner == other.inner;
        }
    };
    using Shape = QList<Name>;
    Shape previous;
    Shape shape;
    Members members;
    Members inner;
    for (const Span &item : m_items) {
        shape.clear();
        if (first(item) == '{') {
            membersOf(item, members);
            std::sort(members.begin(), members.end(),
                      [](const Member &a, const Member &b) { return a.key < b.key; });
            for (const Member &member : std::as_const(members)) {
                if (first(member.value) != '{') {
                    shape.append({member.key, QByteArrayView(), false});
                    continue;
                }
                membersOf(member.value, inner);
                std::sort(inner.begin(), inner.end(), [](const Member &a, const Member &b) { return a.key < b.key; });
                for (const Member &innerMember : std::as_const(inner))
                    shape.append({member.key, innerMember.key, true});
            }
        }
        if (shape == previous)
            continue;
        for (const Name &part : std::as_const(shape)) {
            QByteArray name = part.outer.toByteArray();
            if (part.nested)
                name += '.' + part.inner.toByteArray();
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(QString::fromLatin1(name));
            }
        }
        previous = shape;
    }
    return names;
}

void ListReplyReader::appendRows(const QStringList &fields, QList<QVariantList> &rows)
{
    QList<QList<QByteArray>> paths;
    paths.reserve(fields.size());
    for (const QString &field : fields) {
        QList<QByteArray> parts;
        for (const QString &part : field.split(QLatin1Char('.')))
            parts.append(part.toUtf8());
        paths.append(parts);
    }
    rows.reserve(rows.size() + m_items.size());
    // Which member holds each field's first part, kept while the items' keys
    // come in the same order.
    QList<QByteArrayView> previousKeys;
    QList<int> memberOfField(paths.size(), -1);
    Members members;
    Members inner;
    for (const Span &item : m_items) {
        QVariantList row;
        row.reserve(paths.size());
        if (first(item) != '{') {
            row.resize(paths.size());
            rows.append(row);
            continue;
        }
        membersOf(item, members);
        bool sameKeys = members.size() == previousKeys.size();
        for (qsizetype i = 0; sameKeys && i < members.size(); ++i)
            sameKeys = members.at(i).key == previousKeys.at(i);
        if (!sameKeys) {
            previousKeys.clear();
            for (const Member &member : std::as_const(members))
                previousKeys.append(member.key);
            for (qsizetype f = 0; f < paths.size(); ++f) {
                const QByteArray &name = paths.at(f).first();
                const auto found = std::find_if(members.cbegin(), members.cend(),
                                                 [&name](const Member &member) { return member.key == name; });
                memberOfField[f] = found == members.cend() ? -1 : int(found - members.cbegin());
            }
        }
        for (qsizetype f = 0; f < paths.size(); ++f) {
            if (memberOfField.at(f) < 0) {
                row.append(QVariant());
                continue;
            }
            Span value = members.at(memberOfField.at(f)).value;
            bool found = true;
            const QList<QByteArray> &parts = paths.at(f);
            for (qsizetype p = 1; p < parts.size() && found; ++p) {
                found = false;
                if (first(value) != '{')
                    break;
                membersOf(value, inner);
                for (const Member &member : std::as_const(inner)) {
                    if (member.key == parts.at(p)) {
                        value = member.value;
                        found = true;
                        break;
                    }
                }
            }
            row.append(found ? rowValue(value) : QVariant());
        }
        rows.append(row);
    }
}

QVariant ListReplyReader::rowValue(Span span)
{
    switch (first(span)) {
    case '{':
        return objectValue(span, 1);
    case '[': {
        QList<Span> elements;
        elementsOf(span, elements);
        QVariantList list;
        list.reserve(elements.size());
        for (const Span &element : std::as_const(elements))
            list.append(first(element) == '{' ? objectValue(element, 1) : plainValue(element));
        return list;
    }
    default:
        return scalarValue(span, true);
    }
}

QVariant ListReplyReader::objectValue(Span span, int depth)
{
    if (depth > kMaximumObjectDepth) {
        qWarning("Maximum recursion depth exceeded!");
        return plainValue(span);
    }
    Members members;
    membersOf(span, members);
    QVariantMap map;
    for (const Member &member : std::as_const(members)) {
        const QString key = QString::fromLatin1(member.key);
        switch (first(member.value)) {
        case '{':
            map.insert(key, objectValue(member.value, depth + 1));
            break;
        case '[':
            map.insert(key, plainValue(member.value));
            break;
        default:
            map.insert(key, scalarValue(member.value, true));
        }
    }
    return map;
}

QVariant ListReplyReader::plainValue(Span span)
{
    switch (first(span)) {
    case '{': {
        Members members;
        membersOf(span, members);
        QVariantMap map;
        for (const Member &member : std::as_const(members))
            map.insert(QString::fromLatin1(member.key), plainValue(member.value));
        return map;
    }
    case '[': {
        QList<Span> elements;
        elementsOf(span, elements);
        QVariantList list;
        list.reserve(elements.size());
        for (const Span &element : std::as_const(elements))
            list.append(plainValue(element));
        return list;
    }
    default:
        return scalarValue(span, false);
    }
}

QVariant ListReplyReader::scalarValue(Span span, bool convertDates)
{
    switch (first(span)) {
    case '"': {
        if (!convertDates)
            return text(span);
        const QByteArrayView raw(m_data + span.begin, span.end - span.begin);
        const auto cached = m_dates.constFind(raw);
        if (cached != m_dates.constEnd())
            return cached.value();
        const QString value = text(span);
        if (!DateHelper::isIsoDateTime(value))
            return value;
        const QVariant converted = HttpResultParser::textValue(value);
        if (m_dates.size() < kMaximumSharedEntries)
            m_dates.insert(raw, converted);
        return converted;
    }
    case 't':
        return true;
    case 'f':
        return false;
    case 'n':
        return QVariant::fromValue(nullptr);
    default:
        return number(span);
    }
}

QString ListReplyReader::text(Span span)
{
    const QByteArrayView raw(m_data + span.begin + 1, span.end - span.begin - 2);
    const bool shared = raw.size() <= kMaximumSharedText;
    if (shared) {
        const auto found = m_texts.constFind(raw);
        if (found != m_texts.constEnd())
            return found.value();
    }
    QString value;
    if (raw.indexOf('\\') < 0) {
        value = QString::fromUtf8(raw);
    } else {
        QByteArray unescaped;
        unescaped.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            char c = raw.at(i);
            if (c == '\\') {
                switch (raw.at(++i)) {
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                default:
                    c = raw.at(i); // '"', '\\' and '/'
                }
            }
            unescaped.append(c);
        }
        value = QString::fromUtf8(unescaped);
    }
    if (shared && m_texts.size() < kMaximumSharedEntries)
        m_texts.insert(raw, value);
    return value;
}

QVariant ListReplyReader::number(Span span) const
{
    const QByteArrayView digits(m_data + span.begin, span.end - span.begin);
    const bool whole = digits.indexOf('.') < 0 && digits.indexOf('e') < 0 && digits.indexOf('E') < 0;
    if (whole)
        return digits.toLongLong();
    // Like the document: a whole number that fits 64 bits reads as an integer.
    const double value = digits.toDouble();
    if (value == std::trunc(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return qlonglong(value);
    return value;
}
