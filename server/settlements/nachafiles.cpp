/*
 * Turns an originator and a list of payees into the bytes of one payment file, held wholly in
 * memory. The build method lays the records out in their fixed order, using the padding helpers
 * for most fields, then pads and joins them. The routing and account checks are separate calls
 * that build does not make itself, so a caller runs them first. The entry hash is worked out once
 * and goes into both control records, which must agree with the entries written before them.
 */
#include "server/settlements/nachafiles.h"

#include <QRegularExpression>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecordSize = 94;

// Upper-case printable ASCII, left-justified and cut to `width`.
QByteArray alpha(const QString &text, int width)
{
    // The width is checked against the output, not the input, because upper-casing can lengthen a
    // text ("ß" becomes "SS"). A character outside printable ASCII becomes one space, so "José" in
    // a field of 6 gives "JOS" and three spaces.
    QByteArray out;
    out.reserve(width);
    for (const QChar c : text.toUpper()) {
        if (out.size() == width)
            break;
        const char16_t u = c.unicode();
        out += u >= 0x20 && u < 0x7f ? char(u) : ' ';
    }
    return out.leftJustified(width, ' ');
}

// Zero-padded on the left; a longer number keeps its last `width` digits.
QByteArray numeric(qint64 value, int width)
{
    // The sign is dropped, since the fields hold digits only: 7 in a width of 3 gives "007", and
    // 1234 gives "234".
    const QByteArray digits = QByteArray::number(value < 0 ? -value : value);
    return digits.size() > width ? digits.right(width) : digits.rightJustified(width, '0');
}

} // namespace

bool NachaFile::isRouting(const QString &text)
{
    static const QRegularExpression nine(u"^[0-9]{9}$"_s);
    return nine.match(text).hasMatch();
}

bool NachaFile::isAccount(const QString &text)
{
    static const QRegularExpression account(u"^[0-9A-Za-z]{1,17}$"_s);
    return account.match(text).hasMatch();
}

qint64 NachaFile::entryHash(const QList<Entry> &entries)
{
    qint64 sum = 0;
    // The ninth digit, the check digit, stays out of the sum: routing 123456780 adds 12345678.
    for (const Entry &entry : entries)
        sum += entry.routing.left(8).toLongLong();
    // A hundred entries of at most 99999999 still fit in ten digits, so the remainder can change
    // the sum only from the 101st entry on.
    return sum % 10000000000LL;
}

QByteArray NachaFile::build(const Originator &originator, const QList<Entry> &entries, const QDateTime &now)
{
    const QByteArray date = now.toString(u"yyMMdd"_s).toLatin1();
    const QByteArray time = now.toString(u"HHmm"_s).toLatin1();
    // The same eight digits stand in the batch header, the batch control and each entry's trace
    // number.
    const QByteArray odfi = originator.bankRouting.left(8).toLatin1();
    const QByteArray companyId = alpha(originator.identifier, 10);
    // Each record below must come to 94 characters. The file header, for one, is 4 + 9 + 10 + 6 +
    // 4 + 7 + 23 + 23 + 8. The routing numbers go in unpadded, so they must already be nine digits
    // long.
    QList<QByteArray> records;
    // File header: priority 01, destination and origin, creation, modifier A, 94 × 10, format 1.
    records.append("101 " + originator.bankRouting.toLatin1() + companyId + date + time + "A094101"
                   + alpha(u"Originating bank"_s, 23) + alpha(originator.name, 23) + QByteArray(8, ' '));
    // Batch header: credits only (220), PPD.
    records.append("5220" + alpha(originator.name, 16) + QByteArray(20, ' ') + companyId + "PPD"
                   + alpha(u"SETTLEMENT"_s, 10) + date + date + "   " + "1" + odfi + numeric(1, 7));
    qint64 credit = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        credit += entry.cents;
        // Checking credit (22), the bank's eight digits and check digit, the account.
        records.append("622" + entry.routing.toLatin1() + alpha(entry.account, 17) + numeric(entry.cents, 10)
                       + alpha(entry.id, 15) + alpha(entry.name, 22) + "  " + "0" + odfi + numeric(i + 1, 7));
    }
    const qint64 hash = entryHash(entries);
    records.append("8220" + numeric(entries.size(), 6) + numeric(hash, 10) + numeric(0, 12) + numeric(credit, 12)
                   + companyId + QByteArray(19, ' ') + QByteArray(6, ' ') + odfi + numeric(1, 7));
    // The file control record holds the block count, so it counts itself before it is appended.
    // Three entries make 2 + 3 + 1 + 1 = 7 records and one block; seven entries make 11 records
    // and two blocks.
    const qsizetype count = records.size() + 1;
    const qsizetype blocks = (count + 9) / 10;
    records.append("9" + numeric(1, 6) + numeric(blocks, 6) + numeric(entries.size(), 8) + numeric(hash, 10)
                   + numeric(0, 12) + numeric(credit, 12) + QByteArray(39, ' '));
    // The filler follows the file control record and brings the total to blocks × 10: three lines
    // for 7 records, nine for 11, none for exactly 10.
    while (records.size() % 10 != 0)
        records.append(QByteArray(kRecordSize, '9'));
    QByteArray file;
    file.reserve(records.size() * (kRecordSize + 2));
    for (const QByteArray &record : std::as_const(records)) {
        // Q_ASSERT is active in debug builds only; a release build writes the record whatever its
        // length.
        Q_ASSERT(record.size() == kRecordSize);
        file += record + "\r\n";
    }
    return file;
}

} // namespace standin
