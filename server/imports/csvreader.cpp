/*
 * Turns the bytes of a comma-separated file into text, and the text into records. decode() tries
 * UTF-8 first and falls back to a reading of one character per byte. parse() walks the text once;
 * its state is the open field, the open record and whether a quote is open or has just been
 * closed. Finished pieces move on through endField() and endRecord(), and the latter also drops
 * blank lines and enforces the record limit. When parse() fails, the records read up to then stay
 * in the list.
 */
#include "server/imports/csvreader.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 in 0x80-0x9F; the five unassigned codes stay as they are.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString CsvReader::decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a sequence cut off at the end of the input count as an error, instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    // One byte gives one character, so the text is as long as the input. Byte 0x85 takes entry 5
    // of the table, while 0xE9 becomes U+00E9 directly.
    text.resize(bytes.size());
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = uchar(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

bool CsvReader::parse(const QString &text, QList<QStringList> *records, QString *error, qsizetype maxRecords,
                      QList<qsizetype> *rowNumbers)
{
    records->clear();
    if (rowNumbers)
        rowNumbers->clear();
    qsizetype row = 0;
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted and has been closed
    qsizetype recordStart = 1;
    qsizetype line = 1;

    auto endField = [&] {
        record.append(field);
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&]() -> bool {
        endField();
        // Counted before the blank check: in "a", an empty line, "b", the second record is row 3.
        ++row;
        // A line holding just "" is blank too, but a lone comma makes two empty fields and is
        // kept.
        const bool blank = record.size() == 1 && record.first().isEmpty();
        if (!blank) {
            // Checked before the record is added, so a file with exactly maxRecords records
            // passes, and a limit of 0 refuses the first record that is not blank.
            if (maxRecords >= 0 && records->size() >= maxRecords) {
                *error = QStringLiteral("The file has more than %1 rows.").arg(maxRecords);
                return false;
            }
            records->append(record);
            if (rowNumbers)
                rowNumbers->append(row);
        }
        record.clear();
        // The main loop counts the line end before it calls this, so line is already the one where
        // the next record starts.
        recordStart = line;
        return true;
    };

    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    while (c < end) {
        const char16_t ch = c->unicode();
        if (quoted) {
            if (ch == u'"') {
                // A doubled quote stands for one: "a""b" in the file gives a"b. The extra step
                // passes over the second quote.
                if (c + 1 < end && c[1] == u'"') {
                    field += u'"';
                    ++c;
                } else {
                    quoted = false;
                    // From here on only a separator, a line end or the end of the text may follow;
                    // other text is refused below.
                    wasQuoted = true;
                }
            } else if (ch == u'\n') {
                ++line;
                field += *c;
            } else {
                // The run up to the next quote or line end goes in at once.
                const QChar *run = c + 1;
                while (run < end && run->unicode() != u'"' && run->unicode() != u'\n')
                    ++run;
                field.append(c, run - c);
                c = run;
                // c already stands on the character that ended the run, so the step at the foot of
                // the loop must be skipped or that character would be lost.
                continue;
            }
            ++c;
            continue;
        }
        switch (ch) {
        case u',':
            endField();
            break;
        case u'\r':
            // CRLF is taken as one line end, and a CR on its own ends the line as well.
            if (c + 1 < end && c[1] == u'\n')
                ++c;
            Q_FALLTHROUGH();
        case u'\n':
            ++line;
            if (!endRecord())
                return false;
            break;
        case u'"':
            // Quotes may only open a field: ab"c fails here.
            if (!field.isEmpty() || wasQuoted) {
                *error = QStringLiteral("Row %1: a quote stands inside a field.").arg(records->size() + 1);
                return false;
            }
            quoted = true;
            break;
        default:
            if (wasQuoted) {
                *error = QStringLiteral("Row %1: text follows a closing quote.").arg(records->size() + 1);
                return false;
            }
            // The run up to the next separator, line end or quote goes in at once.
            const QChar *run = c + 1;
            while (run < end) {
                const char16_t next = run->unicode();
                if (next == u',' || next == u'\r' || next == u'\n' || next == u'"')
                    break;
                ++run;
            }
            field.append(c, run - c);
            c = run;
            continue;
        }
        ++c;
    }
    if (quoted) {
        *error = QStringLiteral("Row %1: a quoted field is not closed (it starts on line %2).")
                     .arg(records->size() + 1)
                     .arg(recordStart);
        return false;
    }
    // Closes a last line that has no line end. After a final line end all three conditions are
    // false, so no extra row is counted.
    if (!field.isEmpty() || !record.isEmpty() || wasQuoted)
        return endRecord();
    return true;
}
