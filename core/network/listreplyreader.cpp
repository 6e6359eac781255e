/*
 * Reads a JSON list reply from its bytes into field names and rows, and answers false where the
 * text is malformed or better left to the document. read takes a page object with an "items" array
 * and readList a bare array; both hand the array to readItems. There each item is checked and
 * split into members, its keys are matched to the fields, and its values become a row. Items with
 * the same keys in the same order reuse that matching. Keys and cached texts are views into
 * m_bytes, so the buffer must stay in place during a read.
 */
#include "core/network/listreplyreader.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresultparser.h"

#include <QJsonObject>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// Deeper replies are read from the document (whose own limit is higher).
constexpr int kMaximumNesting = 256;
// Past this many nested objects, objectValue hands over to plainValue, which leaves date-times
// unconverted.
constexpr int kMaximumObjectDepth = 100;
// Items sit at depth 3 (page, "items", item), as skipValue counts.
constexpr int kItemDepth = 3;
// Limits the cache of converted date-times; once it is full, further dates are still converted but
// not kept.
constexpr qsizetype kMaximumSharedEntries = 8192;
// Texts of a field shared wherever they recur in the page: names, status keys,
// cities. Longer texts are rarely repeated and are made for each row.
constexpr qsizetype kMaximumSharedText = 48; // bytes, quotes included
constexpr qsizetype kSharedTextSlots = 256;   // per field, a power of two
// A field keeps looking while at least one text in eight of a round was met before.
constexpr int kSharedTextRound = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first byte from pos on that a text must look at ('"', '\\', a control
// character or a byte that is not ASCII), checked eight bytes at a time; a word
// holding one is left to the byte-wise reading (which may start a little early).
qsizetype skipPlainAscii(const char *data, qsizetype pos, qsizetype size)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHighs = 0x8080808080808080ULL;
    const auto hasZero = [](quint64 word) { return (word - kOnes) & ~word & kHighs; };
    while (pos + 8 <= size) {
        quint64 word;
        std::memcpy(&word, data + pos, sizeof word);
        // XOR with a repeated character turns a matching byte into zero, which hasZero marks by
        // its high bit. A quote is 0x22 ^ 0x22 = 0, and 0 - 1 sets the high bit. The subtraction
        // of 0x20 does the same for control characters, and the last term catches bytes from 0x80
        // up.
        const quint64 special = hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'))
                                | ((word - kOnes * 0x20) & kHighs) | (word & kHighs);
        if (special)
            break;
        pos += 8;
    }
    return pos;
}

// The number of bits set (without relying on a popcount instruction).
int bitCount(quint64 x)
{
    // Counts are built up in pairs of bits, then groups of four, then bytes. The multiplication
    // adds the eight byte counts into the top byte, where the largest sum, 64, fits. For 0b1011
    // the pairs hold 2 and 1, and the group holds 3.
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

// Passes over JSON by its brackets and strings alone, to the bracket that closes
// the value it started in. Brackets inside strings do not count; a backslash
// hides the character after it.
struct BracketScan
{
    const char *data;
    qsizetype pos;
    qsizetype size;
    int depth = 1;
    bool inString = false;

    // One byte at a time up to end: false when the value closed (pos past it).
    bool bytewise(qsizetype end)
    {
        // A backslash as the last byte before end moves pos one past end. The next call or block
        // must therefore start from pos, not from end, or the escaped character would be read as a
        // real quote.
        while (pos < end) {
            const char c = data[pos++];
            if (inString) {
                if (c == '\\')
                    ++pos;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if ((c == ']' || c == '}') && --depth == 0) {
                return false;
            }
        }
        return true;
    }
};

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// Which bytes of a block of sixty-four are quotes, backslashes, opening and
// closing brackets ('[' | 0x20 is '{', ']' | 0x20 is '}', and no other byte
// gives either).
struct BlockMasks
{
    quint64 quotes = 0;
    quint64 escapes = 0;
    quint64 opens = 0;
    quint64 closes = 0;
};

// Each bit the parity of the bits up to it: which bytes lie inside strings,
// given which are quotes (the closing quote counts as outside).
inline quint64 runningParity(quint64 quotes)
{
    // Each shift doubles the number of lower bits folded into a bit: 2, 4, 8, up to all 64. Quotes
    // at bits 2 and 5 give ones at bits 2, 3 and 4, so the opening quote counts as inside and the
    // closing one does not.
    quotes ^= quotes << 1;
    quotes ^= quotes << 2;
    quotes ^= quotes << 4;
    quotes ^= quotes << 8;
    quotes ^= quotes << 16;
    quotes ^= quotes << 32;
    return quotes;
}

// The same in one carry-less multiplication by all ones.
[[gnu::target("pclmul")]] inline quint64 runningParityClmul(quint64 quotes)
{
    // Without carries, multiplying by all ones XORs together every left shift of quotes, so bit i
    // of the low half is the parity of bits 0 to i. The upper half of the product is dropped.
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, qint64(quotes)), _mm_set1_epi8(char(0xFF)), 0);
    return quint64(_mm_cvtsi128_si64(product));
}

// Sixty-four bytes at a time while the reply lasts: the bytes inside strings are
// the running parity of the quotes, and a block whose closing brackets are
// fewer than the depth cannot close the value. Blocks with backslashes go byte
// by byte. True when the value closed (scan.pos past it).
template<typename Masks, typename Parity>
[[gnu::always_inline]] inline bool scanBlocks(BracketScan &scan, Masks masksOf, Parity parityOf)
{
    while (scan.pos + 64 <= scan.size) {
        BlockMasks block = masksOf(scan.data + scan.pos);
        // An escaped quote would flip the parity for the rest of the block, so such a block is
        // read byte by byte. That may end one byte beyond the block, and the loop goes on from
        // there.
        if (block.escapes != 0) {
            if (!scan.bytewise(scan.pos + 64))
                return true;
            continue;
        }
        // The parity starts from zero in each block. When the block before ended inside a string,
        // every bit has to be inverted.
        quint64 inside = parityOf(block.quotes);
        if (scan.inString)
            inside = ~inside;
        const quint64 opens = block.opens & ~inside;
        const quint64 closes = block.closes & ~inside;
        // The last byte's state carries over: bit 63 tells whether the next block begins inside a
        // string.
        scan.inString = (inside >> 63) != 0;
        if (closes == 0) {
            scan.depth += bitCount(opens);
            scan.pos += 64;
            continue;
        }
        // Even if all closing brackets came first, fewer than depth cannot reach zero. At depth 3,
        // a block with 2 closing and 4 opening brackets leaves depth 3 + 4 - 2 = 5, whatever their
        // order.
        const int closed = bitCount(closes);
        if (closed < scan.depth) {
            scan.depth += bitCount(opens) - closed;
            scan.pos += 64;
            continue;
        }
        // The value may close in this block: its brackets in order.
        for (quint64 brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
            // The lowest set bit is the next bracket in text order, and the loop step clears it.
            // Order matters here: at depth 1, "}{" closes the value, while "{}" does not.
            const int at = qCountTrailingZeroBits(brackets);
            if (opens & (quint64(1) << at)) {
                ++scan.depth;
            } else if (--scan.depth == 0) {
                scan.pos += at + 1;
                return true;
            }
        }
        scan.pos += 64;
    }
    return false;
}

// Builds the masks from four loads of sixteen bytes; load i fills bits 16 * i to 16 * i + 15, so
// bit n stands for byte n of the block.
bool scanBlocksSse2(BracketScan &scan)
{
    return scanBlocks(scan, [](const char *block) {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i lower = _mm_set1_epi8(0x20);
        const __m128i open = _mm_set1_epi8('{');
        const __m128i close = _mm_set1_epi8('}');
        BlockMasks masks;
        const auto add = [&](int i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block) + i);
            const __m128i folded = _mm_or_si128(bytes, lower);
            const auto bits = [](__m128i equal) { return quint64(quint16(_mm_movemask_epi8(equal))); };
            masks.quotes |= bits(_mm_cmpeq_epi8(bytes, quote)) << (16 * i);
            masks.escapes |= bits(_mm_cmpeq_epi8(bytes, backslash)) << (16 * i);
            masks.opens |= bits(_mm_cmpeq_epi8(folded, open)) << (16 * i);
            masks.closes |= bits(_mm_cmpeq_epi8(folded, close)) << (16 * i);
        };
        add(0);
        add(1);
        add(2);
        add(3);
        return masks;
    }, runningParity);
}

// The same masks from two loads of thirty-two bytes. The movemask result is an int that turns
// negative when its last byte matches; the cast to quint32 keeps that sign from spreading over the
// upper half of the 64-bit mask.
[[gnu::target("avx2")]] BlockMasks avx2Masks(const char *block)
{
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i lower = _mm256_set1_epi8(0x20);
    const __m256i open = _mm256_set1_epi8('{');
    const __m256i close = _mm256_set1_epi8('}');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block) + 1);
    const __m256i lowFolded = _mm256_or_si256(low, lower);
    const __m256i highFolded = _mm256_or_si256(high, lower);
    BlockMasks masks;
    masks.quotes = quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, quote))))
                   | quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, quote)))) << 32;
    masks.escapes = quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, backslash))))
                   | quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, backslash)))) << 32;
    masks.opens = quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lowFolded, open))))
                   | quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(highFolded, open)))) << 32;
    masks.closes = quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lowFolded, close))))
                   | quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(highFolded, close)))) << 32;
    return masks;
}

// May be called only where the processor has both instruction sets, which skipUnchecked tests
// first.
[[gnu::target("avx2,pclmul"), gnu::flatten]] bool scanBlocksAvx2(BracketScan &scan)
{
    return scanBlocks(scan, avx2Masks, runningParityClmul);
}
#endif

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// Whether keys holds one key twice (sorts them).
template<typename Iterator>
bool hasDuplicate(Iterator begin, Iterator end)
{
    // Sorting brings equal keys side by side, where adjacent_find sees them. The caller's list
    // stays sorted afterwards.
    std::sort(begin, end);
    return std::adjacent_find(begin, end) != end;
}

// Whether a quoted text may hold an ISO 8601 date-time ("yyyy-MM-ddT..."). The
// escapes JSON allows give no character of that form, so the raw bytes tell.
bool mayBeDateTime(QByteArrayView quoted)
{
    // Positions count the opening quote: 1 to 4 are the year, 5 the first dash and 11 the 'T'. The
    // least length, 21, is "yyyy-MM-ddTHH:mm:ss" with its two quotes. This is a quick filter; the
    // conversion itself decides whether the text is a date.
    return quoted.size() >= 21 && isDigit(quoted[1]) && isDigit(quoted[4]) && quoted[5] == '-' && quoted[11] == 'T';
}

// The length of the UTF-8 sequence at text (strict: no overlong forms, no
// surrogates, nothing past U+10FFFF, no non-characters), or 0.
int utf8Length(const uchar *text, qsizetype available)
{
    const uchar lead = text[0];
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms, so they are no lead bytes here. For E2 82 AC
    // the lead gives 2, the next byte 0x82 and the last 0x20AC, which is above the minimum 0x800
    // and accepted with length 3.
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
    // Non-characters are U+FDD0 to U+FDEF and the last two codes of each plane, such as U+FFFE and
    // U+1FFFF.
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
        return 0;
    return length;
}

} // namespace

// constData gives the buffer without detaching it, so positions and views refer to the same bytes
// that text readers receive through m_bytes.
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

// Answers the position past the closing quote, or -1 for a text to be left to the document. Keys
// are held to plain ASCII without escapes, so that they can be compared byte by byte and turned
// into strings as Latin-1.
qsizetype ListReplyReader::skipString(qsizetype pos, bool key) const
{
    // pos is at the opening quote.
    ++pos;
    while (pos < m_size) {
        pos = skipPlainAscii(m_data, pos, m_size);
        if (pos >= m_size)
            break;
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
        // An ordinary character: skipPlainAscii stops before a whole word, and also when fewer
        // than eight bytes remain.
        ++pos;
    }
    return -1;
}

// Answers the position after a number in JSON's form, or -1. A leading zero ends the whole part,
// so for "012" the position after '0' is returned and the caller refuses the '1' it finds where a
// comma or bracket must stand.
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
    bool exponent = false;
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
        exponent = true;
        ++pos;
        if (pos < m_size && (m_data[pos] == '+' || m_data[pos] == '-'))
            ++pos;
        if (pos >= m_size || !isDigit(m_data[pos]))
            return -1;
        while (pos < m_size && isDigit(m_data[pos]))
            ++pos;
    }
    // A short number without exponent fits 64 bits, or is a plain double.
    if (!exponent && pos - start <= 18)
        return pos;
    // A number the document would read differently (beyond 64 bits, out of range).
    bool ok = false;
    // Long numbers are converted once to see that they fit. 9223372036854775808 is one above the
    // 64-bit range, so it gives -1 and is not cut short later in number().
    const QByteArrayView digits(m_data + start, pos - start);
    if (whole) {
        static_cast<void>(digits.toLongLong(&ok));
    } else {
        const double value = digits.toDouble(&ok);
        ok = ok && std::isfinite(value);
    }
    return ok ? pos : -1;
}

// Checks an object member by member and answers the position past its closing brace. A trailing
// comma is refused, because a quote must follow each comma.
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
        // keyEnd lies past the closing quote, so both quotes come off the length: for "id" at 10,
        // keyEnd is 14 and the length is 2.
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

// Checks an array's elements and answers the position past its closing bracket. In "[1,]" the
// bracket after the comma is taken for a value, which skipNumber refuses.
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

// The dispatcher of the strict check: a value's first byte picks the routine, and -1 from any
// level ends the whole read. The depth limit bounds the recursion through skipObject and
// skipArray.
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
        // What follows the word is left to the caller: after "truex" it finds 'x' where a comma or
        // closing bracket must stand, and refuses.
        return rest.startsWith("true") ? pos + 4 : -1;
    case 'f':
        return rest.startsWith("false") ? pos + 5 : -1;
    case 'n':
        return rest.startsWith("null") ? pos + 4 : -1;
    default:
        return skipNumber(pos);
    }
}

// Reads a page object: the "items" array becomes rows, and the other members are checked and noted
// for page(). On false, fields and rows are as they were before the call, so the caller can fill
// them another way.
bool ListReplyReader::read(QStringList &fields, QList<QVariantList> &rows)
{
    m_pageMembers.clear();
    const qsizetype rowsBefore = rows.size();
    const QStringList fieldsBefore = fields;
    // Rows may already have been appended and fields discovered when a later byte turns out bad,
    // so both are put back.
    const auto refuse = [&]() {
        rows.resize(rowsBefore);
        fields = fieldsBefore;
        m_pageMembers.clear();
        return false;
    };
    // Taken once, before the first item fills the list; asked later, fields would no longer be
    // empty and new keys of later items would be missed.
    const bool discover = fields.isEmpty();
    qsizetype pos = skipSpace(0);
    if (pos >= m_size || m_data[pos] != '{')
        return false;
    QVarLengthArray<QByteArrayView, 8> keys;
    pos = skipSpace(pos + 1);
    if (pos < m_size && m_data[pos] == '}') {
        ++pos;
    } else {
        while (true) {
            if (pos >= m_size || m_data[pos] != '"')
                return refuse();
            const qsizetype keyEnd = skipString(pos, true);
            if (keyEnd < 0)
                return refuse();
            const QByteArrayView key(m_data + pos + 1, keyEnd - pos - 2);
            keys.append(key);
            qsizetype valueBegin = skipSpace(keyEnd);
            if (valueBegin >= m_size || m_data[valueBegin] != ':')
                return refuse();
            valueBegin = skipSpace(valueBegin + 1);
            qsizetype valueEnd = -1;
            // An "items" value that is no array leaves valueEnd at -1, and the page is refused.
            if (key == "items") {
                if (valueBegin < m_size && m_data[valueBegin] == '[')
                    valueEnd = readItems(valueBegin, fields, discover, rows);
            } else {
                valueEnd = skipValue(valueBegin, 2);
                // The member from its key's opening quote to the end of its value.
                m_pageMembers.append({pos, valueEnd});
            }
            if (valueEnd < 0)
                return refuse();
            pos = skipSpace(valueEnd);
            if (pos >= m_size)
                return refuse();
            if (m_data[pos] == '}') {
                ++pos;
                break;
            }
            if (m_data[pos] != ',')
                return refuse();
            pos = skipSpace(pos + 1);
        }
    }
    // Text after the closing brace or a repeated member name, a second "items" included, refuses
    // the page even though its rows have been read.
    if (skipSpace(pos) != m_size || hasDuplicate(keys.begin(), keys.end()))
        return refuse();
    return true;
}

// Reads a reply that is an array itself. There are no page members in this form, so page() gives
// an empty object afterwards. As in read, a failure restores fields and rows.
bool ListReplyReader::readList(QStringList &fields, QList<QVariantList> &rows)
{
    m_pageMembers.clear();
    const qsizetype rowsBefore = rows.size();
    const QStringList fieldsBefore = fields;
    const qsizetype pos = skipSpace(0);
    if (pos >= m_size || m_data[pos] != '[')
        return false;
    const qsizetype end = readItems(pos, fields, fields.isEmpty(), rows);
    if (end < 0 || skipSpace(end) != m_size) {
        rows.resize(rowsBefore);
        fields = fieldsBefore;
        return false;
    }
    return true;
}

// Turns the array at pos into rows and answers the position past its closing bracket, or -1. Rows
// are appended after those already in the list; when discovering, fields may grow from item to
// item, which the loop at the end evens out.
qsizetype ListReplyReader::readItems(qsizetype pos, QStringList &fields, bool discover, QList<QVariantList> &rows)
{
    const qsizetype firstRow = rows.size();
    QList<qsizetype> itemBegins;
    m_hasPrevious = false;
    m_knownShapes.clear();
    // Needed before the first item: it works out which keys may be skipped unchecked, and readItem
    // already asks for them.
    mapFields(fields);
    pos = skipSpace(pos + 1);
    if (pos < m_size && m_data[pos] == ']')
        return pos + 1;
    while (true) {
        if (pos >= m_size)
            return -1;
        const qsizetype begin = pos;
        if (m_data[pos] == '{') {
            pos = readItem(pos);
            if (pos < 0)
                return -1;
            // Cheapest test first: the item just before, then the few shapes remembered. Either
            // way m_slots fits the current item once the condition is false, which appendRow
            // relies on.
            if ((!m_hasPrevious || !sameShape()) && !takeKnownShape(fields.size())) {
                // A new shape: its keys are checked, named and mapped once.
                if (!uniqueKeys())
                    return -1;
                if (discover)
                    discoverFields(fields);
                // Must follow discovery, so that the new fields have slots too, and precede
                // rememberShape, which stores those slots.
                mapFields(fields);
                rememberShape(fields.size());
            }
            appendRow(fields, rows);
        } else {
            // Not an object: read as an empty one.
            pos = skipValue(pos, 3);
            if (pos < 0)
                return -1;
            // One invalid value per field, so that rows and items stay in step.
            rows.append(QVariantList(fields.size()));
        }
        itemBegins.append(begin);
        pos = skipSpace(pos);
        if (pos >= m_size)
            return -1;
        if (m_data[pos] == ']')
            break;
        if (m_data[pos] != ',')
            return -1;
        pos = skipSpace(pos + 1);
    }
    // Rows read before a later item added fields get those fields' values now.
    for (qsizetype r = firstRow; r < rows.size(); ++r) {
        // With {"id":1,"a":{}} and then {"id":2,"a":5}, the empty object names no field, so the
        // first row holds just the id. The second item adds "a", and the first row is given its
        // empty map here.
        if (rows.at(r).size() == fields.size())
            continue;
        QVariantList &row = rows[r];
        // itemBegins has one entry per row from firstRow on, so r - firstRow is the row's item.
        const qsizetype begin = itemBegins.at(r - firstRow);
        if (m_data[begin] == '{')
            appendValues({begin, skipChecked(begin)}, fields, row.size(), row);
        else
            row.resize(fields.size());
    }
    return pos + 1;
}

// Splits one object into keys and value spans, appended to members, and checks the values on the
// way. Answers the position past the closing brace, or -1. Repeated keys are not looked for at
// this level; uniqueKeys does that once per shape.
qsizetype ListReplyReader::readMembers(qsizetype pos, int depth, InnerMembers &members) const
{
    // pos is at the opening brace.
    pos = skipSpace(pos + 1);
    if (pos < m_size && m_data[pos] == '}')
        return pos + 1;
    while (true) {
        if (pos >= m_size || m_data[pos] != '"')
            return -1;
        const qsizetype keyEnd = skipString(pos, true);
        if (keyEnd < 0)
            return -1;
        const QByteArrayView key(m_data + pos + 1, keyEnd - pos - 2);
        pos = skipSpace(keyEnd);
        if (pos >= m_size || m_data[pos] != ':')
            return -1;
        pos = skipSpace(pos + 1);
        // Applies to the item's own members and not to nested ones. Such a value is passed over by
        // its brackets alone, because its text goes whole to a text reader; a scalar under the
        // same key is still checked.
        const bool unchecked = depth == kItemDepth && pos < m_size && (m_data[pos] == '[' || m_data[pos] == '{')
                               && isUnchecked(key);
        const qsizetype end = unchecked ? skipUnchecked(pos) : skipValue(pos, depth + 1);
        if (end < 0)
            return -1;
        members.append({key, {pos, end}});
        pos = skipSpace(end);
        if (pos >= m_size)
            return -1;
        if (m_data[pos] == '}')
            return pos + 1;
        if (m_data[pos] != ',')
            return -1;
        pos = skipSpace(pos + 1);
    }
}

// Splits the item at pos into m_item, with the members of its nested objects laid end to end in
// m_inner. These hold a single item at a time, so its row must be made before the next call.
qsizetype ListReplyReader::readItem(qsizetype pos)
{
    m_item.clear();
    m_inner.clear();
    m_flat.clear();
    const qsizetype end = readMembers(pos, kItemDepth, m_flat);
    if (end < 0)
        return -1;
    for (const Member &member : std::as_const(m_flat)) {
        // innerCount -1 marks a value not split further, while 0 is an empty object. For
        // {"a":1,"b":{"x":2,"y":3}}, "a" has -1, and "b" has innerBegin 0 and innerCount 2.
        ItemMember item{member.key, member.value, m_inner.size(), -1};
        if (first(member.value) == '{' && !isUnchecked(member.key)) {
            // Read again one level down, for "outer.inner" fields: nested objects are small.
            if (readMembers(member.value.begin, kItemDepth + 1, m_inner) < 0)
                return -1;
            item.innerCount = m_inner.size() - item.innerBegin;
        }
        m_item.append(item);
    }
    return end;
}

bool ListReplyReader::sameShape() const
{
    return sameShape(m_previousKeys, m_previousNesting);
}

// The shape is the sequence of keys, each followed by its nested keys, together with the nested
// counts. Values and their types do not matter, except that an object in place of a scalar changes
// the count. Keys in another order make another shape, since slots are positions.
bool ListReplyReader::sameShape(const QVarLengthArray<QByteArrayView, 64> &keys,
                                const QVarLengthArray<qsizetype, 32> &nesting) const
{
    if (m_item.size() != nesting.size())
        return false;
    qsizetype k = 0;
    for (qsizetype i = 0; i < m_item.size(); ++i) {
        const ItemMember &member = m_item.at(i);
        // The count is compared before k moves on, so k stays within keys: matching counts mean
        // matching numbers of stored keys.
        if (member.innerCount != nesting.at(i) || !sameBytes(member.key, keys.at(k++)))
            return false;
        for (qsizetype j = 0; j < member.innerCount; ++j) {
            if (!sameBytes(m_inner.at(member.innerBegin + j).key, keys.at(k++)))
                return false;
        }
    }
    return true;
}

// Stores the current item's keys and slots as the shape to compare the next item with. m_slots
// must already be mapped for this item and for fieldCount fields.
void ListReplyReader::rememberShape(qsizetype fieldCount)
{
    m_previousKeys.clear();
    m_previousNesting.clear();
    for (const ItemMember &member : std::as_const(m_item)) {
        m_previousNesting.append(member.innerCount);
        m_previousKeys.append(member.key);
        for (qsizetype j = 0; j < member.innerCount; ++j)
            m_previousKeys.append(m_inner.at(member.innerBegin + j).key);
    }
    m_hasPrevious = true;
    constexpr std::size_t kKnownShapes = 4;
    // The list is short because it is searched item by item; when it is full, the oldest shape
    // makes room.
    if (m_knownShapes.size() == kKnownShapes)
        m_knownShapes.erase(m_knownShapes.begin());
    m_knownShapes.push_back({m_previousKeys, m_previousNesting, m_slots, fieldCount});
}

// Lets a list that alternates between a few shapes avoid mapping them again and again. On a hit
// the shape also becomes the previous one, so a run of equal items is caught by the quicker test.
bool ListReplyReader::takeKnownShape(qsizetype fieldCount)
{
    for (const KnownShape &shape : m_knownShapes) {
        // A shape stored with 5 fields has 5 slots; once discovery has made 7, it no longer serves
        // and the item is mapped anew.
        if (shape.fieldCount != fieldCount || !sameShape(shape.keys, shape.nesting))
            continue;
        m_previousKeys = shape.keys;
        m_previousNesting = shape.nesting;
        m_slots = shape.fieldSlots;
        m_hasPrevious = true;
        return true;
    }
    return false;
}

// Run for a new shape alone: an item with the same keys as an accepted one cannot hold a repeated
// key.
bool ListReplyReader::uniqueKeys() const
{
    // A key given twice: which one counts is the document's business.
    QVarLengthArray<QByteArrayView, 32> keys;
    for (const ItemMember &member : m_item)
        keys.append(member.key);
    if (hasDuplicate(keys.begin(), keys.end()))
        return false;
    for (const ItemMember &member : m_item) {
        if (member.innerCount <= 1)
            continue;
        keys.clear();
        for (qsizetype j = 0; j < member.innerCount; ++j)
            keys.append(m_inner.at(member.innerBegin + j).key);
        if (hasDuplicate(keys.begin(), keys.end()))
            return false;
    }
    return true;
}

// Applies the strict check to a value on its own, such as one that was passed over by its
// brackets. The bytes are wrapped without a copy and must stay in place during the call. The
// starting depth is that of an item's member value, so the nesting limit falls at the same level
// as within a page.
bool ListReplyReader::isPlainJson(QByteArrayView json)
{
    const ListReplyReader reader(QByteArray::fromRawData(json.data(), json.size()));
    const qsizetype end = reader.skipValue(reader.skipSpace(0), kItemDepth + 1);
    return end >= 0 && reader.skipSpace(end) == reader.m_size;
}

// A linear search, as the list holds at most one key per text reader.
bool ListReplyReader::isUnchecked(QByteArrayView key) const
{
    for (const QByteArray &unchecked : m_uncheckedKeys) {
        if (sameBytes(key, unchecked))
            return true;
    }
    return false;
}

// Finds the closing bracket without checking what lies between, and answers the position past it,
// or -1 when the text ends first. Brackets are counted without telling '[' from '{', so "[}"
// counts as closed here.
qsizetype ListReplyReader::skipUnchecked(qsizetype pos) const
{
    // pos is at the opening bracket.
    BracketScan scan{m_data, pos + 1, m_size};
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    // The processor is asked once per run of the program; the answer picks the wider scan where it
    // can be executed.
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
    const bool closed = avx2 ? scanBlocksAvx2(scan) : scanBlocksSse2(scan);
    if (closed)
        return scan.pos;
#endif
    // The block scan stops when fewer than 64 bytes remain. depth and inString are kept in scan,
    // so the last bytes go on from the same state.
    return scan.bytewise(m_size) ? -1 : scan.pos;
}

// Finds the end of a value that readItem has already passed, so strings are followed without
// bounds checks. On other text the loops could run past the buffer. A scalar ends after one round,
// as depth is still 0; a container ends with its own closing bracket.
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

// Lists the members of an object already passed, replacing what members held. Results of
// skipString and skipChecked are used as they come, which rests on the earlier check.
void ListReplyReader::membersOf(Span object, Members &members) const
{
    members.clear();
    qsizetype pos = skipSpace(object.begin + 1);
    while (pos < object.end && m_data[pos] == '"') {
        const qsizetype keyEnd = skipString(pos, true);
        Member member;
        member.key = QByteArrayView(m_data + pos + 1, keyEnd - pos - 2);
        // From the end of the key over spaces to the colon, one past it, and over spaces again to
        // the value.
        pos = skipSpace(skipSpace(keyEnd) + 1);
        member.value = {pos, skipChecked(pos)};
        members.append(member);
        pos = skipSpace(member.value.end);
        if (m_data[pos] == ',')
            pos = skipSpace(pos + 1);
    }
}

// Lists the spans of an array's elements in order, for text already passed. An empty array leaves
// the list empty.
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

// Builds a small document from the members noted by read, leaving out "items":
// {"total":5,"items":[...]} gives {"total":5}. Each noted span covers key and value, so joining
// them with commas is enough. Without a successful read the object is empty.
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

// Adds the current item's new names to fields; names already known keep their column.
// {"b":1,"a":{"y":1,"x":2}} gives "a.x", "a.y", "b". An object contributes its inner keys and no
// column of its own, and an empty one adds nothing.
void ListReplyReader::discoverFields(QStringList &fields)
{
    // Keys in ascending order; an object's keys one level down as "outer.inner".
    const auto byKey = [](QByteArrayView a, QByteArrayView b) { return a < b; };
    QVarLengthArray<qsizetype, 32> order;
    for (qsizetype i = 0; i < m_item.size(); ++i)
        order.append(i);
    // Positions are sorted instead of the members, because the slots refer to m_item in its text
    // order.
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return byKey(m_item.at(a).key, m_item.at(b).key); });
    const auto add = [&](const QByteArray &name) {
        if (!m_discovered.contains(name)) {
            m_discovered.insert(name, true);
            fields.append(QString::fromLatin1(name));
        }
    };
    QVarLengthArray<QByteArrayView, 16> inner;
    for (const qsizetype i : std::as_const(order)) {
        const ItemMember &member = m_item.at(i);
        if (member.innerCount < 0) {
            add(member.key.toByteArray());
            continue;
        }
        inner.clear();
        for (qsizetype j = 0; j < member.innerCount; ++j)
            inner.append(m_inner.at(member.innerBegin + j).key);
        std::sort(inner.begin(), inner.end(), byKey);
        for (const QByteArrayView key : std::as_const(inner))
            add(member.key.toByteArray() + '.' + key.toByteArray());
    }
}

// Works out for each field where its value stands in the current item, so that appendRow needs no
// key comparisons. Called with no item read, it still prepares the paths, the unchecked keys and
// the caches.
void ListReplyReader::mapFields(const QStringList &fields)
{
    // Paths are split once per field. Fields are added at the end, so the earlier paths keep their
    // index.
    for (qsizetype f = m_paths.size(); f < fields.size(); ++f) {
        QList<QByteArray> parts;
        for (const QString &part : fields.at(f).split(QLatin1Char('.')))
            parts.append(part.toUtf8());
        m_paths.append(parts);
    }
    m_uncheckedKeys.clear();
    for (auto reader = m_textReaders.cbegin(); reader != m_textReaders.cend(); ++reader) {
        // A key may skip the check when its whole value goes to a text reader that did not ask for
        // checked text. A dotted field does not qualify, as its outer object has to be split.
        if (reader.key() < m_paths.size() && m_paths.at(reader.key()).size() == 1
            && !m_checkedTextFields.contains(reader.key()))
            m_uncheckedKeys.append(m_paths.at(reader.key()).first());
    }
    m_slots.resize(fields.size());
    m_literal.resize(fields.size());
    m_lastTexts.resize(fields.size());
    m_sharedTexts.resize(fields.size());
    for (qsizetype f = 0; f < fields.size(); ++f) {
        m_literal[f] = m_literalNames.contains(fields.at(f));
        const QList<QByteArray> &parts = m_paths.at(f);
        Slot slot;
        // "a" takes just the member's position, and "a.b" also the position inside it. For "a.b.c"
        // the slot points at "b" and deep sends the rest through pathValue. A field the item lacks
        // keeps the default slot.
        for (qsizetype i = 0; i < m_item.size(); ++i) {
            const ItemMember &member = m_item.at(i);
            if (!sameBytes(member.key, parts.first()))
                continue;
            if (parts.size() == 1) {
                slot.member = int(i);
            } else if (member.innerCount >= 0) {
                // A path through anything but an object finds nothing.
                for (qsizetype j = 0; j < member.innerCount; ++j) {
                    if (sameBytes(m_inner.at(member.innerBegin + j).key, parts.at(1))) {
                        slot.member = int(i);
                        slot.inner = int(j);
                        slot.deep = parts.size() > 2;
                        break;
                    }
                }
            }
            break;
        }
        m_slots[f] = slot;
    }
}

// Has the reader make the values of one column from their JSON text. Must be set before read or
// readList, which derive the unchecked keys from it. A second call for the same field replaces
// both the reader and its choice of checking.
void ListReplyReader::setTextReader(qsizetype field, TextReader reader, bool checked)
{
    m_textReaders.insert(field, std::move(reader));
    if (checked)
        m_checkedTextFields.insert(field);
    else
        m_checkedTextFields.remove(field);
}

// Names are matched whole, dots included, when the fields are mapped, so they have to be set
// before reading.
void ListReplyReader::setLiteralFields(const QStringList &names)
{
    m_literalNames = names;
}

// Makes a row from the current item through m_slots, with one value per field in field order. The
// spans in m_item and m_inner must belong to the item the slots were mapped for or to one of the
// same shape.
void ListReplyReader::appendRow(const QStringList &fields, QList<QVariantList> &rows)
{
    QVariantList row;
    row.reserve(fields.size());
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const Slot &slot = m_slots.at(f);
        if (slot.member < 0) {
            row.emplaceBack();
            continue;
        }
        const ItemMember &member = m_item.at(slot.member);
        const Span value = slot.inner < 0 ? member.value : m_inner.at(member.innerBegin + slot.inner).value;
        if (slot.inner < 0 && !m_textReaders.isEmpty()) {
            if (const auto reader = m_textReaders.constFind(f); reader != m_textReaders.constEnd()) {
                // The reader gets the value's text whatever its kind, null and numbers included,
                // together with the buffer that text lies in.
                row.append((*reader)(m_bytes, QByteArrayView(m_data + value.begin, value.end - value.begin)));
                continue;
            }
        }
        // The slot has already led through two parts of the path, so the lookup goes on from the
        // third, index 2.
        if (slot.deep)
            row.append(pathValue(value, m_paths.at(f), 2));
        else if (first(value) == '"' && m_literal.at(f))
            row.append(text(value));
        else if (first(value) == '"')
            row.append(textValue(value, int(f)));
        else
            row.append(rowValue(value));
    }
    rows.append(std::move(row));
}

// Fills the columns from index from on for an item read earlier. m_item and m_slots describe a
// later item by then, so the members are listed again and looked up by name.
void ListReplyReader::appendValues(Span item, const QStringList &fields, qsizetype from, QVariantList &row)
{
    Members members;
    membersOf(item, members);
    for (qsizetype f = from; f < fields.size(); ++f) {
        const QList<QByteArray> &parts = m_paths.at(f);
        const auto found = std::find_if(members.cbegin(), members.cend(),
                                        [&parts](const Member &member) { return member.key == parts.first(); });
        const auto textReader = parts.size() == 1 ? m_textReaders.constFind(f) : m_textReaders.constEnd();
        if (found != members.cend() && textReader != m_textReaders.constEnd())
            row.append((*textReader)(m_bytes, QByteArrayView(m_data + found->value.begin,
                                                              found->value.end - found->value.begin)));
        else if (found != members.cend() && parts.size() == 1 && m_literal.value(f) && first(found->value) == '"')
            row.append(text(found->value));
        else
            row.append(found == members.cend() ? QVariant() : pathValue(found->value, parts, 1));
    }
}

// Follows the parts of a path from index from down through nested objects and converts what it
// ends at. A missing key, or a value on the way that is no object, gives an invalid value. With
// from past the last part, value itself is converted.
QVariant ListReplyReader::pathValue(Span value, const QList<QByteArray> &parts, qsizetype from)
{
    Members members;
    for (qsizetype p = from; p < parts.size(); ++p) {
        if (first(value) != '{')
            return QVariant();
        membersOf(value, members);
        const auto found = std::find_if(members.cbegin(), members.cend(),
                                        [&](const Member &member) { return member.key == parts.at(p); });
        if (found == members.cend())
            return QVariant();
        value = found->value;
    }
    return rowValue(value);
}

// Converts a quoted text through two caches per field: the text of the call before, then a table
// of short texts. Equal texts thus share one string instead of being made for each row. Both are
// keyed by raw bytes with their quotes, so an empty entry matches no text.
QVariant ListReplyReader::textValue(Span span, int field)
{
    // Columns repeat their texts from row to row: the same bytes give the same value.
    const QByteArrayView raw(m_data + span.begin, span.end - span.begin);
    LastText &last = m_lastTexts[field];
    if (sameBytes(last.raw, raw))
        return last.value;
    last.raw = raw;
    if (raw.size() > kMaximumSharedText) {
        last.value = scalarValue(span, true);
        return last.value;
    }
    // ...and from further up: a short text met before in this field is held once.
    SharedTexts &shared = m_sharedTexts[field];
    if (shared.off) {
        last.value = scalarValue(span, true);
        return last.value;
    }
    if (shared.table.isEmpty())
        shared.table.resize(kSharedTextSlots);
    // Each text has one possible slot, its hash cut to the table size, which works because that
    // size is a power of two. A different text in the slot is simply replaced.
    LastText &slot = shared.table[qHash(raw, 0) & (kSharedTextSlots - 1)];
    if (sameBytes(slot.raw, raw)) {
        ++shared.hits;
    } else {
        slot.raw = raw;
        slot.value = scalarValue(span, true);
    }
    last.value = slot.value;
    // A round of 1024 lookups with 127 hits turns the table off for this field and frees it; 128
    // hits keep it. Repeats of the text just before and long texts return earlier and are not
    // counted.
    if (++shared.lookups == kSharedTextRound) {
        shared.off = shared.hits < kSharedTextRound / 8;
        if (shared.off)
            shared.table = QList<LastText>();
        shared.lookups = 0;
        shared.hits = 0;
    }
    return last.value;
}

// Date-time texts are converted when they stand alone or as members of objects, but not as direct
// elements of an array: those go through plainValue and stay text.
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

// Makes a map whose texts and nested objects have their date-times converted, while arrays inside
// it are taken unchanged through plainValue. depth counts nested objects from 1.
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

// Converts a value with everything in it and leaves date-time texts as written.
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

// Converts a text, literal or number. convertDates decides whether a text in date-time form is
// rewritten or returned unchanged.
QVariant ListReplyReader::scalarValue(Span span, bool convertDates)
{
    switch (first(span)) {
    case '"': {
        if (!convertDates)
            return text(span);
        const QByteArrayView raw(m_data + span.begin, span.end - span.begin);
        if (!mayBeDateTime(raw))
            return text(span);
        // A date-time met before shares its converted text, so a page of
        // repeated dates holds each one once.
        const auto cached = m_dates.constFind(raw);
        if (cached != m_dates.constEnd())
            return cached.value();
        QString iso;
        QVariant converted;
        // The quick conversion works on the bytes between the quotes. When it declines, the text
        // is made and tested again, so a text that only resembles a date-time is returned as it
        // is.
        if (DateHelper::toServerIsoString(raw.sliced(1, raw.size() - 2), iso)) {
            converted = iso;
        } else {
            // Anything else the plain way.
            const QString value = text(span);
            if (!DateHelper::isIsoDateTime(value))
                return value;
            converted = HttpResultParser::textValue(value);
        }
        if (m_dates.size() < kMaximumSharedEntries)
            m_dates.insert(raw, converted);
        return converted;
    }
    case 't':
        return true;
    case 'f':
        return false;
    case 'n':
        // A JSON null is a valid variant holding nullptr, which differs from the invalid one given
        // for a missing field.
        return QVariant::fromValue(nullptr);
    default:
        return number(span);
    }
}

// Makes the string between the quotes. The common case without a backslash is decoded directly
// from the buffer.
QString ListReplyReader::text(Span span)
{
    const QByteArrayView raw(m_data + span.begin + 1, span.end - span.begin - 2);
    if (raw.indexOf('\\') < 0)
        return QString::fromUtf8(raw);
    QString value;
    {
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
    return value;
}

// 12.0 and 1e3 become the integers 12 and 1000, while 1.5 stays a double. Digits alone are
// converted directly, as going through a double would lose precision above 2^53.
QVariant ListReplyReader::number(Span span) const
{
    const QByteArrayView digits(m_data + span.begin, span.end - span.begin);
    const bool whole = digits.indexOf('.') < 0 && digits.indexOf('e') < 0 && digits.indexOf('E') < 0;
    if (whole)
        return digits.toLongLong();
    // Like the document: a whole number that fits 64 bits reads as an integer.
    const double value = digits.toDouble();
    // The upper bound is exclusive because 2^63 itself does not fit a signed 64-bit integer, while
    // -2^63 does.
    if (value == std::trunc(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return qlonglong(value);
    return value;
}
