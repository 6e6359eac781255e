// Money, dates, record references, value ordering and the highlighted date field.
#include "computerzone.h"
#include "temporaryhome.h"

#include "core/datetime/datehelper.h"
#include "core/datetime/datelimits.h"
#include "core/db/foreignkey.h"
#include "core/db/releaserows.h"
#include "core/db/variantlessthan.h"
#include "core/highlights/highlightdatefielditem.h"
#include "core/highlights/highligtsmanager.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpresultparser.h"
#include "core/settings/configurationmanager.h"
#include "testwaits.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QLocale>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <ctime>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads an ISO text as a UTC date-time. The text should end in Z or carry no offset: with an
// offset such as +02:00 the clock reading would be kept and the offset lost, so rows that need one
// call QDateTime::fromString themselves.
QDateTime utc(const char *text)
{
    QDateTime value = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    // Replaces the zone and keeps the clock reading; nothing is converted. This is what lets a
    // text without Z, such as "2026-12-01T10:00:00", count as UTC and not as the computer's zone.
    value.setTimeZone(QTimeZone::utc());
    return value;
}

// Sets the company zone in the shared configuration, so it outlasts the test that calls it.
// cleanup() puts Chicago back after each test and data row.
void setServerZone(const char *zone)
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QString::fromLatin1(zone));
}

// A server's text converted the plain way, as the parsers did before they read
// date-times by hand: the text itself when it is no date-time, null when Qt cannot
// read it.
QVariant plainServerValue(const QString &text)
{
    // The shape check comes first, so ordinary text passes through unchanged; a text of the right
    // shape that names no real time, such as month 13, goes on and ends as null below.
    if (!DateHelper::isIsoDateTime(text))
        return text;
    const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!read.isValid())
        return QVariant::fromValue(nullptr);
    // The result holds the company's clock reading with the computer's offset. With Chicago on New
    // York, "2024-07-01T18:30:00Z" gives "2024-07-01T13:30:00.000-04:00": 13:30 is Chicago's time,
    // -04:00 is New York's July offset.
    return DateHelper::toIsoString(DateHelper::toServerDateTime(read));
}

// A value only its own thread may free: it notes the thread it is freed on.
struct ThreadBound
{
    // Copies share this one slot, so a test can keep a copy and still read the thread after the
    // others are gone. It holds nullptr until a thread is noted.
    std::shared_ptr<std::atomic<QThread *>> freedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
    ThreadBound() = default;
    // Declaring the copy operations suppresses the implicit moves, so each object, even one passed
    // on as a temporary, keeps its own reference and counts in use_count below.
    ThreadBound(const ThreadBound &) = default;
    ThreadBound &operator=(const ThreadBound &) = default;
    ~ThreadBound()
    {
        // The member is still alive while this body runs, so a count of 2 means this copy and one
        // other. When a test holds one copy and a row the other, it is the row's copy that notes
        // its thread; the test's own copy goes last with a count of 1 and writes nothing.
        if (freedOn.use_count() == 2)
            freedOn->store(QThread::currentThread());
    }
};

} // namespace

// Specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ThreadBound)

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when it failed, so tests
    // may set the clock or the company zone without undoing it. Highlight rules are not reset
    // here: a test that needs certain rules sets them itself.
    void cleanup()
    {
        DateHelper::setClock(nullptr);
        setServerZone("America/Chicago");
    }

    // --- MoneyConverter ---

    void roundMoney_data()
    {
        // Column names and types must match the QFETCH calls of the test of the same name; a
        // mismatch shows when the test runs, not when it is built.
        QTest::addColumn<double>("money");
        QTest::addColumn<int>("precision");
        QTest::addColumn<double>("expected");

        // 0.125 has an exact binary form, so this is a true tie: 12.5 hundredths become 13. The
        // next row shows that ties go away from zero and not simply upwards.
        QTest::newRow("half up") << 0.125 << 2 << 0.13;
        QTest::newRow("half away from zero, negative") << -0.125 << 2 << -0.13;
        // The nearest double to 1.005 lies slightly under it, so there are fewer than 100.5
        // hundredths and the result is 1.00. Code that rounds the decimal text would give 1.01 and
        // fail here.
        QTest::newRow("1.005 is below the half in double") << 1.005 << 2 << 1.00;
        QTest::newRow("-1.005") << -1.005 << 2 << -1.00;
        QTest::newRow("2.5 to units") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 to units") << -2.5 << 0 << -3.0;
        // A negative precision rounds left of the decimal point: with -1, 1234 is 123.4 tens,
        // which become 123 tens or 1230.
        QTest::newRow("tens") << 1234.0 << -1 << 1230.0;
        QTest::newRow("not a number") << kNaN << 2 << 0.0;
        QTest::newRow("infinity") << kInf << 2 << 0.0;
        QTest::newRow("minus infinity") << -kInf << 2 << 0.0;
        // In hundredths 1e17 would be 1e19, past the signed 64-bit limit of about 9.22e18, so the
        // amount must come back as it went in and not as an overflowed number.
        QTest::newRow("beyond 64 bits unchanged") << 1e17 << 2 << 1e17;
        // -0.0 and 0.0 compare equal, so this row cannot tell them apart; the row "rounds to zero,
        // no minus" of money2String checks that no sign is left.
        QTest::newRow("small negative to zero") << -0.004 << 2 << 0.0;
    }

    void roundMoney()
    {
        QFETCH(double, money);
        QFETCH(int, precision);
        QFETCH(double, expected);
        QCOMPARE(MoneyConverter::roundMoney(money, precision), expected);
        // Precision defaults to 2, so the call without it must agree on these rows.
        if (precision == 2)
            QCOMPARE(MoneyConverter::roundMoney(money), expected);
    }

    void money2String_data()
    {
        QTest::addColumn<double>("money");
        QTest::addColumn<QString>("withSymbol");
        QTest::addColumn<QString>("withoutPrefix");

        QTest::newRow("grouped") << 1234.5 << "$1,234.50" << "1,234.50";
        QTest::newRow("negative: sign before the symbol") << -1234.5 << "-$1,234.50" << "-1,234.50";
        QTest::newRow("zero") << 0.0 << "$0.00" << "0.00";
        QTest::newRow("not a number") << kNaN << "$0.00" << "0.00";
        // The sign is taken from the rounded amount: -0.001 rounds to zero first, so no "-$0.00"
        // appears.
        QTest::newRow("rounds to zero, no minus") << -0.001 << "$0.00" << "0.00";
        // Rounding has to come before grouping, since the carry runs through every digit and adds
        // a third group: 999,999.995 becomes 1,000,000.00.
        QTest::newRow("rounded up across a group") << 999999.995 << "$1,000,000.00" << "1,000,000.00";
        QTest::newRow("millions") << -1234567.891 << "-$1,234,567.89" << "-1,234,567.89";
        QTest::newRow("below a thousand") << 999.0 << "$999.00" << "999.00";
        // An amount too large to round is still written in full, with groups and two decimals, and
        // not in exponent form.
        QTest::newRow("unrounded beyond 64 bits") << 1e17 << "$100,000,000,000,000,000.00"
                                                  << "100,000,000,000,000,000.00";
    }

    void money2String()
    {
        QFETCH(double, money);
        QFETCH(QString, withSymbol);
        QFETCH(QString, withoutPrefix);
        // The default prefix is "$" and the default precision 2, which the third call spells out.
        // An empty prefix drops the symbol and keeps the minus.
        QCOMPARE(MoneyConverter::money2String(money), withSymbol);
        QCOMPARE(MoneyConverter::money2String(money, QString()), withoutPrefix);
        QCOMPARE(MoneyConverter::money2String(money, QStringLiteral("$"), 2), withSymbol);
    }

    void money2StringPrecisionAndPrefix()
    {
        // A whole number as second argument picks the overload that takes the precision. The
        // number of decimals follows it: three for 3, and neither decimals nor point for 0, where
        // 1234.5 rounds up to 1,235.
        QCOMPARE(MoneyConverter::money2String(1234.5678, 3), QStringLiteral("$1,234.568"));
        QCOMPARE(MoneyConverter::money2String(1234.5, 0), QStringLiteral("$1,235"));
        // The minus stands before the whole prefix, however many characters that has.
        QCOMPARE(MoneyConverter::money2String(-1234.5, QStringLiteral("MX$")), QStringLiteral("-MX$1,234.50"));
        // Precision -1 rounds to tens but the text still has two decimals: 1234 becomes 1230 and
        // is written "1,230.00".
        QCOMPARE(MoneyConverter::money2String(1234.0, QString(), -1), QStringLiteral("1,230.00"));
    }

    void string2Money_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("symbol and groups") << "$1,234.56" << 1234.56;
        QTest::newRow("negative") << "-$1,234.56" << -1234.56;
        QTest::newRow("plain") << "12.5" << 12.5;
        // Commas are dropped wherever they stand and the point is always the decimal one, so
        // "1.234,56" becomes 1.23456 and not 1234.56. The row holds this reading in place.
        QTest::newRow("european style: commas are groups") << "1.234,56" << 1.23456;
        // Accounting parentheses do not mean a negative amount here; like the other texts that
        // cannot be read, they give 0 and no error. A caller cannot tell such a text from a real
        // zero.
        QTest::newRow("parentheses") << "($5.00)" << 0.0;
        QTest::newRow("iso code") << "USD 5" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("symbol only") << "$" << 0.0;
        QTest::newRow("words") << "abc" << 0.0;
        QTest::newRow("nan is no amount") << "nan" << 0.0;
        QTest::newRow("inf is no amount") << "inf" << 0.0;
    }

    void string2Money()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(MoneyConverter::string2Money(text), expected);
    }

    void moneyRoundTrip()
    {
        // The amounts have at most two decimals, as money2String rounds the rest away. Negative
        // ones show that string2Money takes the minus before the symbol, as in "-$0.01".
        for (double amount : {0.01, -0.01, 1234.56, -98765.43, 1000000.0})
            QCOMPARE(MoneyConverter::string2Money(MoneyConverter::money2String(amount)), amount);
    }

    // --- DateHelper ---

    void isIsoDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        // The accepted shape is date, T and time with seconds, then optionally exactly three
        // fraction digits, then optionally Z or an offset of hours and minutes with or without a
        // colon. This test is about shape; whether the date exists is left to the conversion.
        QTest::newRow("seconds") << "2024-03-01T18:30:00" << true;
        QTest::newRow("millis and Z") << "2024-03-01T18:30:00.123Z" << true;
        QTest::newRow("offset without colon") << "2024-03-01T18:30:00+0530" << true;
        QTest::newRow("offset with colon") << "2024-03-01T18:30:00-05:00" << true;
        QTest::newRow("blank instead of T") << "2024-03-01 18:30:00" << false;
        QTest::newRow("no seconds") << "2024-03-01T18:30" << false;
        QTest::newRow("two fraction digits") << "2024-03-01T18:30:00.12" << false;
        QTest::newRow("millis and offset") << "2024-03-01T18:30:00.123+05:30" << true;
        QTest::newRow("trailing text") << "2024-03-01T18:30:00Zx" << false;
        QTest::newRow("lower-case z") << "2024-03-01T18:30:00z" << false;
        QTest::newRow("offset hours only") << "2024-03-01T18:30:00+05" << false;
        QTest::newRow("offset minute short") << "2024-03-01T18:30:00+05:3" << false;
        QTest::newRow("offset too long") << "2024-03-01T18:30:00+05:300" << false;
        QTest::newRow("offset and Z") << "2024-03-01T18:30:00+0530Z" << false;
        QTest::newRow("four fraction digits") << "2024-03-01T18:30:00.1234" << false;
        QTest::newRow("dot without digits") << "2024-03-01T18:30:00." << false;
        QTest::newRow("date only") << "2024-03-01" << false;
        // QChar::isDigit is true for Arabic-Indic digits as well, so the check has to ask for
        // ASCII digits.
        QTest::newRow("non-ascii digits") << QString::fromUtf8("٢٠٢٤-03-01T18:30:00") << false;
        QTest::newRow("empty") << "" << false;
    }

    void isIsoDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(DateHelper::isIsoDateTime(text), expected);
    }

    // The texts read by hand give what the plain conversion gives; what the hand-written
    // reader does not take (fast false) is left to the plain conversion. The company is
    // in Chicago, the computer in New York: both change their offsets on the same days.
    void toServerIsoString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fast");

        // The column "fast" is the expected return value of toServerIsoString. False does not mean
        // that the text is invalid, just that the reader declines it; "hour 24" below is one that
        // Qt can read.
        QTest::newRow("Z") << "2024-03-01T18:30:00Z" << true;
        QTest::newRow("millis and Z") << "2024-03-01T18:30:00.123Z" << true;
        QTest::newRow("offset west") << "2024-03-01T13:30:00-05:00" << true;
        QTest::newRow("offset east without colon") << "2024-03-01T18:30:00+0530" << true;
        QTest::newRow("offset of 45 minutes, millis") << "2024-03-01T18:30:00.999+05:45" << true;
        QTest::newRow("offset -00:00") << "2024-03-01T18:30:00-00:00" << true;
        QTest::newRow("offset +14:00") << "2024-03-01T18:30:00+14:00" << true;
        // 18:30 at -12:00 is 06:30 UTC on March 2, which is 00:30 in Chicago: the reader has to
        // carry the date forward as well as the hours.
        QTest::newRow("offset -12:00 into the next day") << "2024-03-01T18:30:00-12:00" << true;
        // The rows put the furthest accepted offset at 14 hours either way or below; +15:00 and
        // beyond are declined, whatever the plain conversion makes of them.
        QTest::newRow("offset +15:00") << "2024-03-01T18:30:00+15:00" << false;
        QTest::newRow("offset 24:00 (invalid)") << "2024-03-01T18:30:00+24:00" << false;
        QTest::newRow("offset minutes 60 (invalid)") << "2024-03-01T18:30:00+05:60" << false;
        // Without an offset the text is in the computer's zone: 18:30 in New York is 22:30 UTC and
        // 17:30 in Chicago, written "2024-07-01T17:30:00.000-04:00".
        QTest::newRow("no offset: the computer's zone") << "2024-07-01T18:30:00" << true;
        QTest::newRow("no offset, millis") << "2024-01-15T08:00:00.001" << true;
        // On March 10 New York's clock jumps from 2:00 to 3:00, and on November 3 it shows 1:30
        // twice. Which instant such a reading means is Qt's decision, so the reader declines both.
        QTest::newRow("no offset in the computer's skipped hour") << "2024-03-10T02:30:00" << false;
        QTest::newRow("no offset in the computer's repeated hour") << "2024-11-03T01:30:00" << false;
        QTest::newRow("leap day") << "2024-02-29T23:59:59.999Z" << true;
        QTest::newRow("leap day of 2000") << "2000-02-29T12:00:00Z" << true;
        // The calendar has to be checked by hand: 2000 is a leap year because 400 divides it, 1900
        // is not, and April has 30 days. A date that does not exist must not run over into the
        // next month.
        QTest::newRow("February 29 of a common year") << "2023-02-29T12:00:00Z" << false;
        QTest::newRow("February 29 of 1900") << "1900-02-29T12:00:00Z" << false;
        QTest::newRow("April 31") << "2024-04-31T12:00:00Z" << false;
        // 03:00 UTC on January 1 is 21:00 on December 31 in Chicago, so the date is carried back
        // over the end of a month and a year.
        QTest::newRow("UTC midnight is the Chicago day before") << "2024-01-01T03:00:00Z" << true;
        QTest::newRow("last millisecond of the year") << "2024-12-31T23:59:59.999-06:00" << true;
        QTest::newRow("day before summer time") << "2024-03-09T12:00:00Z" << true;
        // This and the next row lie on either side of the moment Chicago changes, 08:00 UTC. Both
        // are declined, while the day before and the day after are taken.
        QTest::newRow("last second of standard time") << "2024-03-10T07:59:59.999Z" << false;
        QTest::newRow("first second of daylight time") << "2024-03-10T08:00:00Z" << false;
        QTest::newRow("day after summer time") << "2024-03-11T06:00:00Z" << true;
        QTest::newRow("first 1:30 in November") << "2024-11-03T06:30:00Z" << false;
        QTest::newRow("second 1:30 in November") << "2024-11-03T07:30:00Z" << false;
        // In UTC this is already 04:30 on November 3, the day of the change, but in Chicago it is
        // still November 2. It is taken, so a reader that judged by the UTC date would fail this
        // row.
        QTest::newRow("Chicago day before the November change") << "2024-11-02T23:30:00-05:00" << true;
        // ISO 8601 allows 24:00 as the end of a day, and Qt turns it into 00:00 of the next. The
        // reader leaves that case to Qt.
        QTest::newRow("hour 24 (Qt reads the next midnight)") << "2024-03-01T24:00:00Z" << false;
        QTest::newRow("second 60 (invalid)") << "2024-06-30T23:59:60Z" << false;
        QTest::newRow("hour 25 (invalid)") << "2024-03-01T25:00:00Z" << false;
        QTest::newRow("minute 60 (invalid)") << "2024-03-01T18:60:00Z" << false;
        QTest::newRow("month 13 (invalid)") << "2024-13-01T18:30:00Z" << false;
        QTest::newRow("month 00 (invalid)") << "2024-00-01T18:30:00Z" << false;
        QTest::newRow("year 0000 (invalid)") << "0000-03-01T18:30:00Z" << false;
        // The rows place the accepted years from 1900 to 2999, with the first year outside on
        // either end.
        QTest::newRow("year 1899") << "1899-12-31T23:00:00Z" << false;
        QTest::newRow("year 1900") << "1900-01-01T12:00:00Z" << true;
        QTest::newRow("year 2999") << "2999-12-31T12:00:00Z" << true;
        QTest::newRow("year 3000") << "3000-01-01T12:00:00Z" << false;
        // Texts from here on are outside the shape isIsoDateTime accepts, so the plain conversion
        // hands them back unchanged.
        QTest::newRow("one fraction digit") << "2024-03-01T18:30:00.1Z" << false;
        QTest::newRow("two fraction digits") << "2024-03-01T18:30:00.12Z" << false;
        QTest::newRow("four fraction digits") << "2024-03-01T18:30:00.1234Z" << false;
        QTest::newRow("six fraction digits, offset") << "2024-03-01T18:30:00.123456+00:00" << false;
        QTest::newRow("dot without digits") << "2024-03-01T18:30:00.Z" << false;
        QTest::newRow("lower-case z") << "2024-03-01T18:30:00z" << false;
        QTest::newRow("blank instead of T") << "2024-03-01 18:30:00Z" << false;
        QTest::newRow("trailing text") << "2024-03-01T18:30:00Zx" << false;
        QTest::newRow("offset hours only") << "2024-03-01T18:30:00+05" << false;
        QTest::newRow("offset cut short") << "2024-03-01T18:30:00+05:3" << false;
        // A lenient number parser would read "+024" as 24; the year has to consist of four digits.
        QTest::newRow("sign in the year") << "+024-03-01T18:30:00Z" << false;
    }

    void toServerIsoString()
    {
        QFETCH(QString, text);
        QFETCH(bool, fast);
        // The plain conversion runs for declined texts too, but its result is compared just when
        // the reader took the text, as iso has no meaning otherwise.
        const QVariant plain = plainServerValue(text);
        QString iso;
        const bool taken = DateHelper::toServerIsoString(text.toLatin1(), iso);
        if (taken)
            QCOMPARE(QVariant(iso), plain);
        // Compared last, so that a wrong conversion is reported by its value before a wrong
        // decision to take the text.
        QCOMPARE(taken, fast);
    }

    // Every twenty minutes of a year (and odd seconds and milliseconds), in several
    // forms, for company and computer zones that change their offsets on other days
    // or not at all: the hand-written reader matches the plain conversion wherever it
    // takes a text, and takes nearly all of them.
    void toServerIsoStringAllYear_data()
    {
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<QByteArray>("computer");
        // The pairs differ in when the offsets change: both zones on the same days, only the
        // company's, the two on different days, a company zone without changes, and a computer
        // zone that moves by half an hour instead of a whole one.
        QTest::newRow("Chicago on New York") << QByteArray("America/Chicago") << QByteArray("America/New_York");
        QTest::newRow("Chicago on UTC") << QByteArray("America/Chicago") << QByteArray("UTC");
        QTest::newRow("Sydney on Chicago") << QByteArray("Australia/Sydney") << QByteArray("America/Chicago");
        QTest::newRow("Kolkata on London") << QByteArray("Asia/Kolkata") << QByteArray("Europe/London");
        QTest::newRow("Chicago on Lord Howe (half-hour change)") << QByteArray("America/Chicago")
                                                                 << QByteArray("Australia/Lord_Howe");
    }

    void toServerIsoStringAllYear()
    {
        QFETCH(QByteArray, company);
        QFETCH(QByteArray, computer);
        setServerZone(company.constData());
        // Holds the computer's zone for as long as this object lives, so it has to be a named
        // variable: a temporary would end its effect at once.
        const ComputerZone zone(computer);
        // The empty suffix gives texts without an offset, which are read in the computer's zone
        // and so meet its skipped and repeated hours.
        const QStringList suffixes{QStringLiteral("Z"), QStringLiteral("-05:00"), QStringLiteral("+0530"), QString()};
        const qint64 start = utc("2024-01-01T00:00:00Z").toMSecsSinceEpoch();
        // 2024 has 366 days; at three steps an hour that makes 26,352 texts.
        const int steps = 366 * 24 * 3;
        int taken = 0;
        for (int step = 0; step < steps; ++step) {
            // The remainder by 7 adds 0 to 6.006 seconds, so seconds and milliseconds vary as
            // well. Step 5 is 01:40 plus 5.005 seconds; being odd it is written without
            // milliseconds, and it takes the second suffix: "2024-01-01T01:40:05-05:00".
            const qint64 at = start + qint64(step) * 20 * 60 * 1000 + (step % 7) * 1001;
            // Formatted in UTC so that each clock reading of the year turns up, including those a
            // local clock would skip.
            const QString wall = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC)
                                     .toString(step % 2 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                        : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
            const QString text = wall + suffixes.at(step % suffixes.size());
            QString iso;
            // A declined text is no failure in itself; the count after the loop limits how many
            // there may be.
            if (!DateHelper::toServerIsoString(text.toLatin1(), iso))
                continue;
            ++taken;
            const QVariant plain = plainServerValue(text);
            // Compared by hand so that the message can name the text, which a bare QCOMPARE in a
            // loop of this length would not show.
            if (QVariant(iso) != plain)
                QFAIL(qPrintable(text + QStringLiteral(" gives ") + iso + QStringLiteral(", not ") + plain.toString()));
        }
        // Without this floor a reader that declines everything would pass. More than 23,716 of the
        // 26,352 texts must be taken, which leaves room for the days around the changes.
        QVERIFY2(taken > steps * 9 / 10, qPrintable(QString::number(taken)));
    }

    // A new zone of the computer is followed at once.
    void toServerIsoStringFollowsTheComputerZone()
    {
        const QByteArray text = "2024-07-01T18:30:00Z";
        QString iso;
        QVERIFY(DateHelper::toServerIsoString(text, iso));
        // The company's reading, 13:30 in Chicago, does not depend on the computer; the offset
        // behind it does. The same text is therefore expected with three labels in a row: -04:00,
        // +09:00 and -04:00 again.
        QCOMPARE(iso, QStringLiteral("2024-07-01T13:30:00.000-04:00"));
        {
            const ComputerZone zone("Asia/Tokyo");
            QVERIFY(DateHelper::toServerIsoString(text, iso));
            QCOMPARE(iso, QStringLiteral("2024-07-01T13:30:00.000+09:00"));
            QCOMPARE(QVariant(iso), plainServerValue(QString::fromLatin1(text)));
            // Here the zone changes the reading too: 18:30 in Tokyo is 09:30 UTC, or 04:30 in
            // Chicago.
            QVERIFY(DateHelper::toServerIsoString("2024-07-01T18:30:00", iso));
            QCOMPARE(QVariant(iso), plainServerValue(QStringLiteral("2024-07-01T18:30:00")));
        }
        // The block has ended and with it the Tokyo zone. An offset remembered from inside the
        // block would show as +09:00 here.
        QVERIFY(DateHelper::toServerIsoString(text, iso));
        QCOMPARE(iso, QStringLiteral("2024-07-01T13:30:00.000-04:00"));
    }

    void currentServerDateTime()
    {
        // 05:30 UTC on January 15 is 23:30 on January 14 in Chicago, so a date taken from UTC or
        // from New York, where it is 00:30, would be a day late.
        DateHelper::setClock([] { return utc("2024-01-15T05:30:00Z"); });
        const QDateTime now = DateHelper::currentServerDateTime();
        // The value is labelled as local time although its reading is the company's, the same
        // convention that toServerDateTime follows.
        QCOMPARE(now.timeSpec(), Qt::LocalTime);
        QCOMPARE(now.date(), QDate(2024, 1, 14));
        QCOMPARE(now.time(), QTime(23, 30));
        QCOMPARE(DateHelper::currentServerDate(), QDate(2024, 1, 14));

        // The same instant is 14:30 on January 15 in Tokyo: the date follows the company zone as
        // soon as it is set.
        setServerZone("Asia/Tokyo");
        QCOMPARE(DateHelper::currentServerDate(), QDate(2024, 1, 15));
    }

    // The company zone is Chicago, the computer's zone New York (set in main). The label
    // is New York's offset, the one before the change where New York shows the reading
    // twice.
    void toServerDateTime_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDateTime>("wallClock");
        QTest::addColumn<int>("label");

        constexpr int est = -5 * 3600;
        constexpr int edt = -4 * 3600;
        QTest::newRow("winter") << utc("2024-01-15T18:00:00Z") << QDateTime(QDate(2024, 1, 15), QTime(12, 0)) << est;
        QTest::newRow("summer") << utc("2024-07-01T18:00:00Z") << QDateTime(QDate(2024, 7, 1), QTime(13, 0)) << edt;
        // 07:59:59 UTC is 1:59:59 in Chicago. New York itself changed an hour earlier, but the
        // label belongs to the reading: at 1:59:59 on that day New York was still on -05:00. One
        // second later the reading is 3:00 and the label -04:00.
        QTest::newRow("last second of standard time") << utc("2024-03-10T07:59:59Z")
                                                      << QDateTime(QDate(2024, 3, 10), QTime(1, 59, 59)) << est;
        QTest::newRow("first second of daylight time") << utc("2024-03-10T08:00:00Z")
                                                       << QDateTime(QDate(2024, 3, 10), QTime(3, 0)) << edt;
        // Two instants an hour apart give one and the same result, 1:30 with -04:00, so the
        // converted value alone no longer tells which of the two it was.
        QTest::newRow("first 1:30 in November") << utc("2024-11-03T06:30:00Z")
                                                 << QDateTime(QDate(2024, 11, 3), QTime(1, 30)) << edt;
        QTest::newRow("second 1:30 in November") << utc("2024-11-03T07:30:00Z")
                                                  << QDateTime(QDate(2024, 11, 3), QTime(1, 30)) << edt;
        QTest::newRow("offset in the source") << QDateTime::fromString(QStringLiteral("2024-07-01T20:00:00+02:00"),
                                                                        Qt::ISODate)
                                              << QDateTime(QDate(2024, 7, 1), QTime(13, 0)) << edt;
        // An invalid input stays invalid; the label is not looked at, since the test returns
        // before it.
        QTest::newRow("invalid") << QDateTime() << QDateTime() << 0;
    }

    void toServerDateTime()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDateTime, wallClock);
        QFETCH(int, label);
        const QDateTime converted = DateHelper::toServerDateTime(instant);
        QCOMPARE(converted.isValid(), wallClock.isValid());
        if (!wallClock.isValid())
            return;
        // Date, time and offset are compared one by one. Comparing whole QDateTimes would compare
        // instants and say less about which part is wrong.
        QCOMPARE(converted.date(), wallClock.date());
        QCOMPARE(converted.time(), wallClock.time());
        QCOMPARE(converted.offsetFromUtc(), label);
    }

    void asServerDateTime_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QString>("written");

        // asServerDateTime goes the other way from toServerDateTime: it keeps date and time and
        // attaches the company's offset for that day, which is -06:00 on March 9 and -05:00 two
        // days later.
        QTest::newRow("standard time") << QDateTime(QDate(2024, 3, 9), QTime(10, 0)) << "2024-03-09T10:00:00.000-06:00";
        QTest::newRow("daylight time") << QDateTime(QDate(2024, 3, 11), QTime(10, 0)) << "2024-03-11T10:00:00.000-05:00";
        QTest::newRow("millis kept") << QDateTime(QDate(2024, 11, 4), QTime(23, 59, 59, 999))
                                     << "2024-11-04T23:59:59.999-06:00";
        // The zone of the input is not converted: 10:00 UTC becomes 10:00 in Chicago, a different
        // instant. Callers have to pass a value that already shows the company's time.
        QTest::newRow("utc text keeps its wall clock") << utc("2024-05-01T10:00:00Z") << "2024-05-01T10:00:00.000-05:00";
        // An invalid date-time is written as empty text.
        QTest::newRow("invalid") << QDateTime() << "";
    }

    void asServerDateTime()
    {
        QFETCH(QDateTime, local);
        QFETCH(QString, written);
        QCOMPARE(DateHelper::toIsoString(DateHelper::asServerDateTime(local)), written);
    }

    void toIsoStringAlwaysWritesTheOffset()
    {
        // UTC is written as +00:00 and not as Z, so the text has the same form for every zone.
        QCOMPARE(DateHelper::toIsoString(utc("2024-05-01T10:00:00Z")), QStringLiteral("2024-05-01T10:00:00.000+00:00"));
        const QDateTime india(QDate(2024, 5, 1), QTime(10, 0), QTimeZone("Asia/Kolkata"));
        QCOMPARE(DateHelper::toIsoString(india), QStringLiteral("2024-05-01T10:00:00.000+05:30"));
        // Labelled with the computer's zone (New York), as the parsers deliver them.
        QCOMPARE(DateHelper::toIsoString(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("2024-01-02T03:04:05.000-05:00"));
    }

    void serverRoundTrip()
    {
        // A date-time read from the server and written back is the same instant.
        const QDateTime instant = utc("2024-07-04T15:45:00Z");
        // 15:45 UTC is read as 10:45 with New York's -04:00, which taken literally would be 14:45
        // UTC. asServerDateTime replaces the label with Chicago's -05:00, and the original instant
        // is back. Sending the value without this step would shift it by an hour.
        const QDateTime sent = DateHelper::asServerDateTime(DateHelper::toServerDateTime(instant));
        QCOMPARE(sent.toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
        QCOMPARE(DateHelper::toIsoString(sent), QStringLiteral("2024-07-04T10:45:00.000-05:00"));
    }

    // Around every change-over of 2025 of either zone, each company time reaches the
    // pages with its date and time whatever the computer's clock does then, labelled
    // with the computer's offset (the one before the change where that clock skips or
    // repeats it), and goes back to the server as the same company time.
    void companyTimesSurviveChangeOvers_data()
    {
        QTest::addColumn<QByteArray>("computer");
        QTest::addColumn<QByteArray>("company");
        // Three computer zones by two company zones give six rows. The computer zones all change
        // their clocks; of the company zones New York does and Tokyo does not.
        for (const char *computer : {"America/Chicago", "Europe/Berlin", "Australia/Sydney"}) {
            for (const char *company : {"America/New_York", "Asia/Tokyo"})
                QTest::addRow("%s on %s", company, computer) << QByteArray(computer) << QByteArray(company);
        }
    }

    void companyTimesSurviveChangeOvers()
    {
        QFETCH(QByteArray, computer);
        QFETCH(QByteArray, company);
        const ComputerZone zone(computer);
        setServerZone(company.constData());
        const QTimeZone computerZone(computer);
        const QTimeZone companyZone(company);
        const QDateTime yearStart = utc("2025-01-01T00:00:00Z");
        const QDateTime yearEnd = utc("2026-01-01T00:00:00Z");
        // Tokyo adds nothing to this list, so its rows live on the computer's changes alone.
        QList<QTimeZone::OffsetData> changes = computerZone.transitions(yearStart, yearEnd);
        changes += companyZone.transitions(yearStart, yearEnd);
        // With no transitions the loops below would check nothing and the test would pass.
        QVERIFY(!changes.isEmpty());

        // The reading in a zone, stored as if it were UTC. Adding days or seconds to such a value
        // is plain arithmetic, with no clock change in between to bend it.
        const auto wallIn = [](const QDateTime &instant, const QTimeZone &in) {
            const QDateTime there = instant.toTimeZone(in);
            return QDateTime(there.date(), there.time(), Qt::UTC);
        };
        // Compares date and time and ignores the offsets, which the label checks cover. Two
        // invalid values do not count as equal.
        const auto sameWall = [](const QDateTime &a, const QDateTime &b) {
            return a.isValid() && b.isValid() && a.date() == b.date() && a.time() == b.time();
        };
        // The computer's offset for a wall-clock reading: of its first instant, or the
        // one before the change when the computer's clock skips it.
        const auto computerLabel = [&](const QDateTime &wall) {
            // A day on either side is far enough to be clear of the change itself, so these are
            // the offsets before and after it; away from a change they are the same.
            const int before = computerZone.offsetFromUtc(wall.addDays(-1));
            const int after = computerZone.offsetFromUtc(wall.addDays(1));
            // UTC is the reading minus the offset, so the larger offset gives the earlier instant.
            // For 1:30 in Chicago on November 2, 2025, with -05:00 before and -06:00 after, this
            // is 06:30 UTC, the first of the two.
            const QDateTime first = wall.addSecs(-qMax(before, after));
            const QDateTime second = wall.addSecs(-qMin(before, after));
            if (sameWall(wallIn(first, computerZone), wall))
                return computerZone.offsetFromUtc(first);
            if (sameWall(wallIn(second, computerZone), wall))
                return computerZone.offsetFromUtc(second);
            // Neither candidate shows the reading, so the clock skipped it. 2:30 in Chicago on
            // March 9, 2025 gives 07:30 and 08:30 UTC, which read 1:30 and 3:30 there, and the
            // answer is the earlier -06:00.
            return before;
        };

        // In seconds, 36 hours each way. The company's clock can be most of a day away from the
        // computer's, so the reading that falls into the computer's change may belong to an
        // instant many hours from it.
        constexpr qint64 kWindow = 36 * 3600;
        for (const QTimeZone::OffsetData &change : std::as_const(changes)) {
            for (qint64 step = -kWindow; step <= kWindow; step += 5 * 60) {
                // Every five minutes, 865 instants per change. The added part is up to 6.006
                // seconds and takes the sign of the step, so odd seconds and milliseconds occur on
                // both sides, while step 0 is the change itself.
                const QDateTime instant = change.atUtc.addSecs(step).addMSecs((step / 300 % 7) * 1001);
                const QDateTime wall = wallIn(instant, companyZone);
                const QString context = QString::fromLatin1(company) + QLatin1Char(' ')
                                        + wall.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(" (")
                                        + instant.toString(Qt::ISODateWithMs) + QLatin1Char(')');

                // In from the server: a reply's text, the event stream's date-time, now.
                const QVariant parsed = HttpResultParser::textValue(instant.toString(Qt::ISODateWithMs));
                // Parsed from the text, the value keeps the offset written in it, so the reading
                // and the label can be checked separately.
                const QDateTime shown = QDateTime::fromString(parsed.toString(), Qt::ISODateWithMs);
                QVERIFY2(sameWall(shown, wall), qPrintable(context + QStringLiteral(" reads as ") + parsed.toString()));
                // Compared with an offset worked out here from QTimeZone and not with DateHelper,
                // which would just confirm itself.
                QVERIFY2(shown.offsetFromUtc() == computerLabel(wall),
                         qPrintable(context + QStringLiteral(" labelled ") + parsed.toString()));
                // The direct conversion has to agree with the text route, in the label too, or the
                // same time would look different depending on how it arrived.
                const QDateTime converted = DateHelper::toServerDateTime(instant);
                QVERIFY2(sameWall(converted, wall) && converted.offsetFromUtc() == shown.offsetFromUtc(),
                         qPrintable(context + QStringLiteral(" converts to ") + converted.toString(Qt::ISODateWithMs)));
                // Captures the instant by value, as the clock stays set beyond this turn of the
                // loop, until the next turn or cleanup() replaces it.
                DateHelper::setClock([instant] { return instant; });
                const QDateTime now = DateHelper::currentServerDateTime();
                QVERIFY2(sameWall(now, wall), qPrintable(context + QStringLiteral(" is now ") + now.toString(Qt::ISODateWithMs)));

                // Back to the server: the same company time; the same instant unless
                // the company's own clock shows that time twice.
                const QString sent = DateHelper::toIsoString(DateHelper::asServerDateTime(shown));
                const QDateTime back = QDateTime::fromString(sent, Qt::ISODateWithMs);
                // When the company's clock is set back an hour, the instant an hour earlier or
                // later has the same reading. For New York on November 2, 2025, 05:30 and 06:30
                // UTC are both 1:30. The pages keep just the reading, so the way back may end on
                // either, and the exact instant is asked for elsewhere only.
                const bool twice = sameWall(wallIn(instant.addSecs(3600), companyZone), wall)
                                   || sameWall(wallIn(instant.addSecs(-3600), companyZone), wall);
                QVERIFY2(sameWall(wallIn(back, companyZone), wall) && (twice || back == instant),
                         qPrintable(context + QStringLiteral(" goes back as ") + sent));
            }
        }
    }

    // Offsets are kept per stretch between transitions: every quarter hour of a year,
    // forwards and backwards, must still match the zone itself.
    void wallClockMatchesTheZoneAllYear_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::newRow("Chicago") << "America/Chicago";
        QTest::newRow("Sydney") << "Australia/Sydney";
        QTest::newRow("Kolkata (no transitions)") << "Asia/Kolkata";
    }

    void wallClockMatchesTheZoneAllYear()
    {
        QFETCH(QString, zone);
        const QTimeZone timeZone(zone.toLatin1());
        // London changes on other days than Chicago and Sydney, so the two zones asked for in turn
        // are in different stretches for part of the year.
        const QTimeZone other("Europe/London");
        const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QDateTime start = utc("2024-01-01T00:00:00Z");
        const int quarters = 366 * 24 * 4;
        // Two passes over 35,136 quarter hours. The way back begins with the last quarter again
        // and ends at 0, so each change is also crossed from the later side, where a remembered
        // stretch must be left at its start.
        for (int step = 0; step < 2 * quarters; ++step) {
            const int quarter = step < quarters ? step : 2 * quarters - 1 - step;
            // Even quarters fall on full and half hours, so they hit changes such as Chicago's at
            // 08:00 UTC exactly. Odd ones are a second short, for instance 00:14:59 for quarter 1.
            const QDateTime instant = start.addSecs(qint64(quarter) * 900 - (quarter % 2));
            const QString expected = instant.toTimeZone(timeZone).toString(pattern);
            if (DateHelper::formatDateTime(instant, pattern, timeZone) != expected)
                QFAIL(qPrintable(instant.toString(Qt::ISODate) + QStringLiteral(" gives ")
                                 + DateHelper::formatDateTime(instant, pattern, timeZone)));
            // A second zone in between keeps both in the per-thread stretches.
            QCOMPARE(DateHelper::formatDateTime(instant, pattern, other), instant.toTimeZone(other).toString(pattern));
        }
    }

    // A zone this computer does not know never replaces the company zone.
    void unknownZoneKeepsCompanyZone()
    {
        setServerZone("America/Chicago");
        // Has to stand before the call that warns. It also makes the warning a requirement: the
        // test fails if no message with this name arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Nowhere/Atlantis")));
        setServerZone("Nowhere/Atlantis");
        // 18:00 UTC is still 13:00 in Chicago, and the check after it shows that the way back uses
        // the Chicago offset too.
        const QDateTime converted = DateHelper::toServerDateTime(utc("2024-07-01T18:00:00Z"));
        QCOMPARE(converted.time(), QTime(13, 0));
        QCOMPARE(DateHelper::toIsoString(DateHelper::asServerDateTime(converted)),
                 QStringLiteral("2024-07-01T13:00:00.000-05:00"));
    }

    void formatDateTime()
    {
        const QDateTime instant = utc("2024-07-01T12:00:00Z");
        QCOMPARE(DateHelper::formatDateTime(instant, QStringLiteral("M/d/yyyy h:mm"), QTimeZone("America/Denver")),
                 QStringLiteral("7/1/2024 6:00"));
        // Without a zone the company's is used: 12:00 UTC is 7:00 in Chicago, and 6:00 in Denver
        // in the check above.
        QCOMPARE(DateHelper::formatDateTime(instant, QStringLiteral("M/d/yyyy h:mm")), QStringLiteral("7/1/2024 7:00"));
        // An invalid date-time formats as empty text, so a page shows nothing for a missing date.
        QCOMPARE(DateHelper::formatDateTime(QDateTime(), QStringLiteral("M/d/yyyy")), QString());
    }

    void wholeMonthAndQuarter_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("month");
        QTest::addColumn<bool>("quarter");

        QTest::newRow("leap February") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << true << false;
        QTest::newRow("February short") << QDate(2024, 2, 1) << QDate(2024, 2, 28) << false << false;
        // Whole months are not enough: a month must be a single one, and a quarter exactly three.
        QTest::newRow("two months") << QDate(2024, 1, 1) << QDate(2024, 2, 29) << false << false;
        // The days and the month match, so this row fails a check that forgets to compare the
        // years; "quarter into next year" does the same for quarters.
        QTest::newRow("same month, other year") << QDate(2023, 3, 1) << QDate(2024, 3, 31) << false << false;
        QTest::newRow("second quarter") << QDate(2024, 4, 1) << QDate(2024, 6, 30) << false << true;
        // May to July is three whole months, but quarters start in January, April, July and
        // October.
        QTest::newRow("shifted quarter") << QDate(2024, 5, 1) << QDate(2024, 7, 31) << false << false;
        QTest::newRow("fourth quarter") << QDate(2024, 10, 1) << QDate(2024, 12, 31) << false << true;
        QTest::newRow("quarter into next year") << QDate(2024, 10, 1) << QDate(2025, 12, 31) << false << false;
        QTest::newRow("invalid") << QDate() << QDate() << false << false;
    }

    void wholeMonthAndQuarter()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, month);
        QFETCH(bool, quarter);
        QCOMPARE(DateHelper::isWholeMonth(from, to), month);
        QCOMPARE(DateHelper::isWholeQuarter(from, to), quarter);
    }

    void parseServerDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QDateTime>("expected");

        const QDate march1(2024, 3, 1);
        // The text is taken as UTC and moved into the zone that the abbreviation names: 18:30 UTC
        // on March 1 is 12:30 in Central time, at -06:00.
        QTest::newRow("central") << "2024-03-01T18:30:00" << "CT" << QDateTime(march1, QTime(12, 30));
        // With the offset honoured, 18:30+02:00 would be 16:30 UTC and 10:30 Central; the expected
        // 12:30 shows that just the clock reading counts.
        QTest::newRow("offset in the text is ignored") << "2024-03-01T18:30:00+02:00" << "CT"
                                                       << QDateTime(march1, QTime(12, 30));
        // The abbreviation stands for the zone with its daylight time, not for a fixed offset: in
        // July Eastern time is -04:00, so 18:30 becomes 14:30.
        QTest::newRow("eastern summer") << "2024-07-01T18:30:00Z" << "ET" << QDateTime(QDate(2024, 7, 1), QTime(14, 30));
        QTest::newRow("atlantic") << "2024-03-01T18:30:00" << "AT" << QDateTime(march1, QTime(14, 30));
        QTest::newRow("hawaii") << "2024-03-01T18:30:00" << "HST" << QDateTime(march1, QTime(8, 30));
        // Guam is ten hours ahead of UTC, so the date moves on to March 2.
        QTest::newRow("guam") << "2024-03-01T18:30:00" << "ChST" << QDateTime(QDate(2024, 3, 2), QTime(4, 30));
        // "ct" is treated like any unknown abbreviation: the reading stays at 18:30 without
        // conversion and without an error.
        QTest::newRow("case matters") << "2024-03-01T18:30:00" << "ct" << QDateTime(march1, QTime(18, 30));
        QTest::newRow("unknown keeps the text") << "2024-03-01T18:30:00" << "XYZ" << QDateTime(march1, QTime(18, 30));
        QTest::newRow("not a date-time") << "tomorrow" << "CT" << QDateTime();
    }

    void parseServerDateTime()
    {
        QFETCH(QString, text);
        QFETCH(QString, abbreviation);
        QFETCH(QDateTime, expected);
        const QDateTime parsed = DateHelper::parseServerDateTime(text, abbreviation);
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (!expected.isValid())
            return;
        // The result is labelled as the computer's local time while its reading belongs to the
        // named zone, so it is good for showing and not for working out an instant.
        QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
        QCOMPARE(parsed.date(), expected.date());
        QCOMPARE(parsed.time(), expected.time());
    }

    // --- DateLimits ---

    void dateLimits_data()
    {
        QTest::addColumn<QDateTime>("planned");
        QTest::addColumn<QDateTime>("earliest");
        QTest::addColumn<QDateTime>("latest");

        // Hour and minute default to 14:30, a time other than midnight, so a limit that loses the
        // time of day is noticed.
        const auto at = [](int y, int m, int d, int h = 14, int min = 30) {
            return QDateTime(QDate(y, m, d), QTime(h, min));
        };
        // A day the target month lacks runs over into the month after, never clamped.
        QTest::newRow("31 December") << at(2026, 12, 31) << at(2026, 10, 31) << at(2027, 3, 3);
        // The limits lie two months before and after the planned date. Two months after December
        // 31, 2027 would be February 31, 2028; February has 29 days then, so the two extra days
        // lead to March 2. QDate::addMonths would stop at February 29.
        QTest::newRow("31 December before a leap year") << at(2027, 12, 31) << at(2027, 10, 31) << at(2028, 3, 2);
        // Running over happens backwards as well: two months before January 31 would be November
        // 31, which becomes December 1.
        QTest::newRow("31 January") << at(2027, 1, 31) << at(2026, 12, 1) << at(2027, 3, 31);
        QTest::newRow("30 December, leap year") << at(2023, 12, 30) << at(2023, 10, 30) << at(2024, 3, 1);
        QTest::newRow("29 February back and forth") << at(2028, 2, 29) << at(2027, 12, 29) << at(2028, 4, 29);
        QTest::newRow("30 April to February") << at(2027, 4, 30) << at(2027, 3, 2) << at(2027, 6, 30);
        QTest::newRow("midnight stays midnight") << at(2026, 5, 15, 0, 0) << at(2026, 3, 15, 0, 0) << at(2026, 7, 15, 0, 0);
        // Without a planned date both limits are invalid, which callers have to read as "no
        // limit".
        QTest::newRow("no planned date: no limit") << QDateTime() << QDateTime() << QDateTime();
    }

    void dateLimits()
    {
        QFETCH(QDateTime, planned);
        QFETCH(QDateTime, earliest);
        QFETCH(QDateTime, latest);
        QCOMPARE(DateLimits::earliest(planned), earliest);
        QCOMPARE(DateLimits::latest(planned), latest);
        QCOMPARE(DateLimits::earliest(planned).isValid(), planned.isValid());
        if (planned.isValid()) {
            QCOMPARE(DateLimits::earliest(planned).time(), planned.time());
            // The time specification must carry over as well, or comparing a limit with a picked
            // date-time could shift by the zone's offset.
            QCOMPARE(DateLimits::latest(planned).timeSpec(), planned.timeSpec());
        }
    }

    // --- DB::ForeignKey and variantLessThan ---

    void foreignKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QJsonValue>("body");

        // Empty text, "0" and a run of zeros are all "no reference": the key holds empty text, is
        // not valid and goes into a body as JSON null, not as 0.
        QTest::newRow("empty") << "" << "" << QJsonValue(QJsonValue::Null);
        QTest::newRow("zero") << "0" << "" << QJsonValue(QJsonValue::Null);
        QTest::newRow("run of zeros") << "000" << "" << QJsonValue(QJsonValue::Null);
        QTest::newRow("id") << "12" << "12" << QJsonValue(12);
        // The text is kept as given, while the body carries the number, so "012" is sent as 12.
        QTest::newRow("leading zero kept") << "012" << "012" << QJsonValue(12);
        // A key with letters is valid and keeps its text, yet its JSON value is 0. Validity
        // therefore does not promise a usable number.
        QTest::newRow("code with letters") << "abc" << "abc" << QJsonValue(0);
        // 4294967295 is the largest unsigned 32-bit number; passing it through a signed int would
        // turn it into -1.
        QTest::newRow("largest id") << "4294967295" << "4294967295" << QJsonValue(qint64(4294967295));
    }

    void foreignKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, held);
        QFETCH(QJsonValue, body);

        const DB::ForeignKey built(text);
        QCOMPARE(built.text(), held);
        QCOMPARE(built.isValid(), !held.isEmpty());
        QCOMPARE(built.toJsonValue(), body);

        // Starts from another key, so that assigning an empty or zero text has to clear the old
        // value and not just leave it.
        DB::ForeignKey assigned(QStringLiteral("12"));
        assigned = text;
        QCOMPARE(assigned.text(), held);
        QCOMPARE(DB::ForeignKey(assigned), built);

        // Travels inside variants under its own name.
        const QVariant variant = QVariant::fromValue(built);
        // The name includes the namespace; code that looks the type up by name depends on this
        // spelling.
        QCOMPARE(QByteArray(variant.metaType().name()), QByteArray("DB::ForeignKey"));
        QCOMPARE(variant.value<DB::ForeignKey>(), built);
    }

    void foreignKeyFromNumbers()
    {
        DB::ForeignKey key(QStringLiteral("12"));
        // Zero as a number clears the key just as the text "0" does. The u suffix makes these
        // plain unsigned assignments.
        key = 0u;
        QVERIFY(!key.isValid());
        QCOMPARE(key.text(), QString());
        key = 7u;
        QCOMPARE(key.text(), QStringLiteral("7"));
        QVERIFY(key.isValid());
        key = 15u;
        QCOMPARE(key.text(), QStringLiteral("15"));
        QVERIFY(!DB::ForeignKey().isValid());
    }

    void variantLessThan_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("less");

        const QVariant null = QVariant::fromValue(nullptr);
        // The left value's type decides how the two are compared. With null on the left both are
        // read as text, and empty text comes before "5". Turned round, the left is an int, null
        // reads as 0, and 5 is not less than 0.
        QTest::newRow("null before 5 (as text)") << null << QVariant(5) << true;
        QTest::newRow("5 before null (null reads 0)") << QVariant(5) << null << false;
        QTest::newRow("invalid before text") << QVariant() << QVariant(QStringLiteral("a")) << true;
        QTest::newRow("texts 10 < 9") << QVariant(QStringLiteral("10")) << QVariant(QStringLiteral("9")) << true;
        QTest::newRow("ints 10 > 9") << QVariant(10) << QVariant(9) << false;
        // Compared as numbers because the left is an int: 2 is less than 10. As texts "2" would
        // come after "10", as in the row with "10" and "9".
        QTest::newRow("int 2 < text 10") << QVariant(2) << QVariant(QStringLiteral("10")) << true;
        QTest::newRow("int vs words reads 0") << QVariant(-1) << QVariant(QStringLiteral("abc")) << true;
        // Ordered by character code, where "B" is 66 and "a" is 97, and not by the alphabet of a
        // language.
        QTest::newRow("case-sensitive: B < a") << QVariant(QStringLiteral("B")) << QVariant(QStringLiteral("a")) << true;
        QTest::newRow("false < true") << QVariant(false) << QVariant(true) << true;
        QTest::newRow("true < false") << QVariant(true) << QVariant(false) << false;
        // 4000000000 does not fit a signed int, so unsigned values need a comparison of their own;
        // the 64-bit row does the same with a number above the signed 64-bit range.
        QTest::newRow("unsigned") << QVariant(1u) << QVariant(4000000000u) << true;
        QTest::newRow("signed 64") << QVariant(qint64(-5000000000)) << QVariant(qint64(1)) << true;
        QTest::newRow("unsigned 64") << QVariant(quint64(1)) << QVariant(quint64(18000000000000000000ull)) << true;
        QTest::newRow("doubles") << QVariant(1.5) << QVariant(2.25) << true;
        QTest::newRow("nan") << QVariant(kNaN) << QVariant(2.0) << false;
        QTest::newRow("double vs text") << QVariant(1.5) << QVariant(QStringLiteral("10.5")) << true;
        QTest::newRow("chars") << QVariant(QChar(u'a')) << QVariant(QChar(u'b')) << true;
        QTest::newRow("dates") << QVariant(QDate(2024, 1, 1)) << QVariant(QDate(2024, 1, 2)) << true;
        QTest::newRow("invalid date first") << QVariant(QDate()) << QVariant(QDate(1900, 1, 1)) << true;
        // Compared as instants: 11:00+02:00 is 09:00 UTC, which is before 10:00 UTC, although its
        // clock reading is later.
        QTest::newRow("date-times") << QVariant(utc("2024-01-01T10:00:00Z"))
                                    << QVariant(QDateTime::fromString(QStringLiteral("2024-01-01T11:00:00+02:00"),
                                                                      Qt::ISODate))
                                    << false;
        // For types without an ordering here, such as lists and times, the answer is false in both
        // directions, so a sort treats such values as equal.
        QTest::newRow("lists never") << QVariant(QStringList{QStringLiteral("a")})
                                     << QVariant(QStringList{QStringLiteral("b")}) << false;
        QTest::newRow("times never") << QVariant(QTime(1, 0)) << QVariant(QTime(2, 0)) << false;
    }

    void variantLessThan()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(bool, less);
        // The leading :: is needed, as this slot has the same name as the free function and would
        // hide it.
        QCOMPARE(::variantLessThan(left, right), less);
    }

    // --- Rows let go of away from the application's thread ---

    void isPlainValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("plain");
        QTest::newRow("none") << QVariant() << true;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << true;
        QTest::newRow("text") << QVariant(QStringLiteral("a")) << true;
        QTest::newRow("whole number") << QVariant(qlonglong(7)) << true;
        QTest::newRow("number") << QVariant(1.5) << true;
        // This text has no Z; utc() labels it as UTC all the same.
        QTest::newRow("date-time") << QVariant(utc("2026-12-01T10:00:00")) << true;
        QTest::newRow("list of plain values") << QVariant(QVariantList{1, QStringLiteral("b"), QVariant()}) << true;
        QTest::newRow("map of plain values") << QVariant(QVariantMap{{"a", QVariantList{2}}}) << true;
        // A pointer to an object is not plain, although copying the pointer itself costs nothing.
        QTest::newRow("an object") << QVariant::fromValue(static_cast<QObject *>(this)) << false;
        QTest::newRow("a value of its own kind") << QVariant::fromValue(ThreadBound()) << false;
        // Lists and maps have to be searched through: one value of another kind inside makes the
        // whole container not plain.
        QTest::newRow("one inside a list") << QVariant(QVariantList{1, QVariant::fromValue(ThreadBound())}) << false;
        QTest::newRow("one inside a map") << QVariant(QVariantMap{{"a", QVariant::fromValue(ThreadBound())}})
                                          << false;
    }

    void isPlainValue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, plain);
        QCOMPARE(::isPlainValue(value), plain);
    }

    // Many rows with one value only the application's thread may free: the rows go
    // to the pool and come back to be freed here.
    void releaseRowsKeepsThreadBoundValues()
    {
        // Held until the end of the test, so the shared slot stays readable and the row's copy
        // finds a count of 2 when it is freed.
        const ThreadBound bound;
        QList<QList<QVariant>> rows;
        for (int i = 0; i < 200; ++i)
            rows.append({i, QStringLiteral("row %1").arg(i)});
        // One row in the middle, after its two plain values, so that looking at the first row or
        // the first columns alone would miss it.
        rows[150].append(QVariant::fromValue(bound));
        // Moved and not copied: with a copy, this function's own list would share the data and
        // keep the values alive until the test ends, and nothing would be freed in the meantime.
        releaseRows(std::move(rows));
        // Lets the pool finish first, so whatever it was going to free is freed by the time the
        // thread is checked.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
        // The slot is nullptr until the value is freed. QTRY_COMPARE keeps the event loop running
        // while it waits, which gives work handed back to this thread a chance to run; a plain
        // QCOMPARE would not.
        QTRY_COMPARE(bound.freedOn->load(), QThread::currentThread());
    }

    // --- Highlight rules and the highlighted date field ---

    void parseHighlight()
    {
        const HighlightRule rule = HighligtsManager::parseHighlight(
            {{QStringLiteral("name"), QStringLiteral("TruckAiDays")}, {QStringLiteral("warnValue"), 30},
             {QStringLiteral("active"), QVariant::fromValue(nullptr)},
             {QStringLiteral("notification"), QVariant::fromValue(nullptr)}});
        // What the reply leaves out or sends as null takes defaults: the three colours as below,
        // active as true and notification as false. The number 30 is held as text.
        HighlightRule expected;
        expected.name = QStringLiteral("TruckAiDays");
        expected.warnValue = QStringLiteral("30");
        expected.warnColor = QStringLiteral("#eb5858");
        expected.earlyWarnColor = QStringLiteral("#ff9933");
        expected.failColor = QStringLiteral("#eb5858");
        QCOMPARE(rule, expected);
        QVERIFY(rule.active);
        QVERIFY(!rule.notification);
    }

    void highlightListReplacesTheSet()
    {
        HighligtsManager &manager = HighligtsManager::instance();
        // A key without a rule answers with a default rule, so callers need no separate check for
        // a missing one.
        QCOMPARE(manager.highlight(0), HighlightRule());
        QCOMPARE(manager.highlight(31), HighlightRule());
        QSignalSpy loaded(&manager, &HighligtsManager::loaded);
        // An empty list is a valid answer of the server and is announced like any other, so the
        // count goes up by one for each of the three lists in this test.
        manager.setHighlights({});
        QCOMPARE(loaded.count(), 1);

        manager.setHighlights({QVariantMap{{QStringLiteral("name"), QStringLiteral("TicketCourtDays")},
                                           {QStringLiteral("warnValue"), QStringLiteral("3")}}});
        manager.setHighlights({QVariantMap{{QStringLiteral("name"), QStringLiteral("TruckAiDays")},
                                           {QStringLiteral("active"), false}}});
        QCOMPARE(loaded.count(), 3);
        // A rule the company no longer has stops colouring.
        QCOMPARE(manager.highlight(HighligtsManager::TicketCourtDays), HighlightRule());
        // A rule that is switched off stays in the set with active false, unlike the rule dropped
        // from the list, which is back to the defaults.
        QVERIFY(!manager.highlight(HighligtsManager::TruckAiDays).active);
        // One saved rule joins the set.
        HighlightRule court;
        court.name = QStringLiteral("TicketCourtDays");
        court.warnValue = QStringLiteral("5");
        manager.setHighlight(HighligtsManager::TicketCourtDays, court);
        QCOMPARE(manager.highlight(HighligtsManager::TicketCourtDays), court);
        // Setting one rule leaves the others alone, in contrast to setHighlights.
        QVERIFY(!manager.highlight(HighligtsManager::TruckAiDays).active);
        QCOMPARE(HighligtsManager::ruleName(HighligtsManager::DriverDateCQDays), QStringLiteral("DriverDateCQDays"));
    }

    void highlightedDate_data()
    {
        QTest::addColumn<bool>("dueDateMode");
        QTest::addColumn<QVariant>("warn");
        QTest::addColumn<QVariant>("earlyWarn");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("color");

        // An invalid variant stands for a threshold that the rule does not have.
        const QVariant none;
        // In due mode the distance is counted in days ahead: 10 is within the 30 of the warning,
        // so it wins over the early warning, which 10 would meet as well. The thresholds
        // themselves count as reached, as the row with 30 shows.
        QTest::newRow("due: within warning") << true << QVariant(30) << QVariant(60) << true << 10 << "Red";
        QTest::newRow("due: on the warning day") << true << QVariant(30) << QVariant(60) << true << 30 << "Red";
        QTest::newRow("due: early warning") << true << QVariant(30) << QVariant(60) << true << 45 << "#ff9933";
        // Empty text means no tint.
        QTest::newRow("due: far ahead") << true << QVariant(30) << QVariant(60) << true << 90 << "";
        QTest::newRow("due: in the past") << true << QVariant(30) << QVariant(60) << true << -5 << "Red";
        QTest::newRow("due: early warning only") << true << none << QVariant(60) << true << 10 << "#ff9933";
        QTest::newRow("due: inactive rule") << true << QVariant(30) << QVariant(60) << false << 10 << "";
        // Without thresholds even a date in the past has no tint; being overdue is not enough in
        // itself.
        QTest::newRow("due: no thresholds") << true << none << none << true << -5 << "";
        // A threshold that cannot be read is not the same as none: it counts as 0, so a date of
        // today is already due.
        QTest::newRow("due: threshold not a number counts 0") << true << QVariant(QStringLiteral("x")) << none << true
                                                             << 0 << "Red";
        // In the other mode the days since the date count, and the warning comes when they reach
        // the threshold: 400 days ago is past 365, 350 lies between 335 and 365, and 100 is below
        // both.
        QTest::newRow("last done: warning") << false << QVariant(365) << QVariant(335) << true << -400 << "Red";
        QTest::newRow("last done: early warning") << false << QVariant(365) << QVariant(335) << true << -350
                                                  << "#ff9933";
        QTest::newRow("last done: recent") << false << QVariant(365) << QVariant(335) << true << -100 << "";
        QTest::newRow("last done: on the day") << false << QVariant(365) << QVariant(335) << true << -365 << "Red";
    }

    void highlightedDate()
    {
        QFETCH(bool, dueDateMode);
        QFETCH(QVariant, warn);
        QFETCH(QVariant, earlyWarn);
        QFETCH(bool, active);
        QFETCH(int, daysFromToday);
        QFETCH(QString, color);

        // Today is the company's date: 2024-01-14 in Chicago.
        DateHelper::setClock([] { return utc("2024-01-15T05:30:00Z"); });
        // The clock reads 00:30 on January 15 in New York, so an item that used the computer's
        // date would be a day off, which the rows that sit right on a threshold would show.
        const QDate today(2024, 1, 14);
        // The rules have to be in place before the item gets its date, since that is when the
        // colour is worked out.
        HighligtsManager::instance().setHighlights({QVariantMap{
            {QStringLiteral("name"), QStringLiteral("DriverDateMvrDays")},
            {QStringLiteral("warnValue"), warn},
            {QStringLiteral("earlyWarnValue"), earlyWarn},
            {QStringLiteral("active"), active}}});

        HighlightDateFieldItem item(HighligtsManager::DriverDateMvrDays, dueDateMode);
        QSignalSpy dateSpy(&item, &HighlightDateFieldItem::dateChanged);
        QSignalSpy colorSpy(&item, &HighlightDateFieldItem::colorChanged);
        // Assigning a QDate does the work of setDate, signals included.
        item = today.addDays(daysFromToday);
        QCOMPARE(item.date(), today.addDays(daysFromToday));
        QCOMPARE(item.color(), color);
        QCOMPARE(dateSpy.count(), 1);
        // One signal is expected in every row, also in those whose colour stays empty: the signal
        // follows the new date and not a difference in colour.
        QCOMPARE(colorSpy.count(), 1);

        // Setting the same date again must stay silent, or bindings on the item would be worked
        // out again for nothing.
        item.setDate(today.addDays(daysFromToday));
        QCOMPARE(dateSpy.count(), 1);
        QCOMPARE(colorSpy.count(), 1);
    }

    void highlightedDateSwitchedOff()
    {
        DateHelper::setClock([] { return utc("2024-01-15T05:30:00Z"); });
        HighligtsManager::instance().setHighlights({QVariantMap{
            {QStringLiteral("name"), QStringLiteral("TruckExpirationDays")}, {QStringLiteral("warnValue"), 30}}});
        HighlightDateFieldItem item(HighligtsManager::TruckExpirationDays, true);
        QSignalSpy colorSpy(&item, &HighlightDateFieldItem::colorChanged);

        // Six days after the company's date, so within the 30 days of the rule.
        item.setDate(QDate(2024, 1, 20));
        QCOMPARE(item.color(), QStringLiteral("Red"));
        item.setHighlightEnabled(false);
        QCOMPARE(item.color(), QString());
        item.setHighlightEnabled(false);
        // Two signals: one from setting the date and one from switching off. The second switch-off
        // changes nothing and sends none.
        QCOMPARE(colorSpy.count(), 2);

        // Enabling restores the last rule colour without asking the rules again.
        HighligtsManager::instance().setHighlights({QVariantMap{
            {QStringLiteral("name"), QStringLiteral("TruckExpirationDays")}, {QStringLiteral("active"), false}}});
        // The rule is inactive by now, so a fresh look at the rules would give no colour; "Red"
        // shows that the item kept the one from its last date.
        item.setHighlightEnabled(true);
        QCOMPARE(item.color(), QStringLiteral("Red"));

        // A date set while switched off shows no tint; its own rule colour shows when enabled.
        item.setHighlightEnabled(false);
        // An empty date has no tint, and this new result replaces the remembered "Red", as the
        // check after enabling shows.
        item.setDate(QDate());
        QCOMPARE(item.color(), QString());
        item.setHighlightEnabled(true);
        QCOMPARE(item.color(), QString());

        // A colour can also be set directly, whatever the date and the rule say.
        item.setColor(QStringLiteral("Blue"));
        QCOMPARE(item.color(), QStringLiteral("Blue"));
        const int before = colorSpy.count();
        item.setColor(QStringLiteral("Blue"));
        QCOMPARE(colorSpy.count(), before);
    }

    void zoneIsReadFromAnyThread()
    {
        // The threads just count mistakes, as a failing QCOMPARE inside the lambda would merely
        // return from the lambda. The counter is atomic because four threads may raise it at once.
        std::atomic_int wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&wrong] {
                for (int i = 0; i < 500; ++i) {
                    // 18:00 UTC in January is 12:00 in Chicago. Each of the 2,000 conversions must
                    // see the complete company zone.
                    if (DateHelper::toServerDateTime(utc("2024-01-15T18:00:00Z")).time() != QTime(12, 0))
                        ++wrong;
                }
            });
        }
        // The threads use a local variable by reference, so they have to end before it does;
        // destroying a thread that was not joined would also end the program.
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }
};

int main(int argc, char **argv)
{
    // Set before Qt or the C library first asks for the local zone. The expected offsets of -05:00
    // and -04:00 throughout the tests rest on it.
    qputenv("TZ", "America/New_York");
    // Declared before the application object and so destroyed after it.
    TemporaryHome home;
    QCoreApplication app(argc, argv);
    // Qt builds its default settings and data paths from these two names, so they are set before
    // the tests run.
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    // Fixes the default locale, so results do not vary with the language settings of the computer
    // that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestHelpers test;
    // The result is the number of failed tests, so the process ends with 0 just when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpers.moc"
