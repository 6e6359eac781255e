// Money, dates, record references, value ordering and the highlighted date field.
#include "temporaryhome.h"

#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QDateTime utc(const char *text)
{
    QDateTime value = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    value.setTimeZone(QTimeZone::utc());
    return value;
}

void setServerZone(const char *zone)
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QString::fromLatin1(zone));
}

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        DateHelper::setClock(nullptr);
        setServerZone("America/Chicago");
    }

    // --- MoneyConverter ---

    void roundMoney_data()
    {
        QTest::addColumn<double>("money");
        QTest::addColumn<int>("precision");
        QTest::addColumn<double>("expected");

        QTest::newRow("half up") << 0.125 << 2 << 0.13;
        QTest::newRow("half away from zero, negative") << -0.125 << 2 << -0.13;
        QTest::newRow("1.005 is below the half in double") << 1.005 << 2 << 1.00;
        QTest::newRow("-1.005") << -1.005 << 2 << -1.00;
        QTest::newRow("2.5 to units") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 to units") << -2.5 << 0 << -3.0;
        QTest::newRow("tens") << 1234.0 << -1 << 1230.0;
        QTest::newRow("not a number") << kNaN << 2 << 0.0;
        QTest::newRow("infinity") << kInf << 2 << 0.0;
        QTest::newRow("minus infinity") << -kInf << 2 << 0.0;
        QTest::newRow("beyond 64 bits unchanged") << 1e17 << 2 << 1e17;
        QTest::newRow("small negative to zero") << -0.004 << 2 << 0.0;
    }

    void roundMoney()
    {
        QFETCH(double, money);
        QFETCH(int, precision);
        QFETCH(double, expected);
        QCOMPARE(MoneyConverter::roundMoney(money, precision), expected);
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
        QTest::newRow("rounds to zero, no minus") << -0.001 << "$0.00" << "0.00";
        QTest::newRow("rounded up across a group") << 999999.995 << "$1,000,000.00" << "1,000,000.00";
        QTest::newRow("millions") << -1234567.891 << "-$1,234,567.89" << "-1,234,567.89";
        QTest::newRow("below a thousand") << 999.0 << "$999.00" << "999.00";
        QTest::newRow("unrounded beyond 64 bits") << 1e17 << "$100,000,000,000,000,000.00"
                                                  << "100,000,000,000,000,000.00";
    }

    void money2String()
    {
        QFETCH(double, money);
        QFETCH(QString, withSymbol);
        QFETCH(QString, withoutPrefix);
        QCOMPARE(MoneyConverter::money2String(money), withSymbol);
        QCOMPARE(MoneyConverter::money2String(money, QString()), withoutPrefix);
        QCOMPARE(MoneyConverter::money2String(money, QStringLiteral("$"), 2), withSymbol);
    }

    void money2StringPrecisionAndPrefix()
    {
        QCOMPARE(MoneyConverter::money2String(1234.5678, 3), QStringLiteral("$1,234.568"));
        QCOMPARE(MoneyConverter::money2String(1234.5, 0), QStringLiteral("$1,235"));
        QCOMPARE(MoneyConverter::money2String(-1234.5, QStringLiteral("MX$")), QStringLiteral("-MX$1,234.50"));
        QCOMPARE(MoneyConverter::money2String(1234.0, QString(), -1), QStringLiteral("1,230.00"));
    }

    void string2Money_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("symbol and groups") << "$1,234.56" << 1234.56;
        QTest::newRow("negative") << "-$1,234.56" << -1234.56;
        QTest::newRow("plain") << "12.5" << 12.5;
        QTest::newRow("european style: commas are groups") << "1.234,56" << 1.23456;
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
        for (double amount : {0.01, -0.01, 1234.56, -98765.43, 1000000.0})
            QCOMPARE(MoneyConverter::string2Money(MoneyConverter::money2String(amount)), amount);
    }

    // --- DateHelper ---

    void isIsoDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        QTest::newRow("seconds") << "2024-03-01T18:30:00" << true;
        QTest::newRow("millis and Z") << "2024-03-01T18:30:00.123Z" << true;
        QTest::newRow("offset without colon") << "2024-03-01T18:30:00+0530" << true;
        QTest::newRow("offset with colon") << "2024-03-01T18:30:00-05:00" << true;
        QTest::newRow("blank instead of T") << "2024-03-01 18:30:00" << false;
        QTest::newRow("no seconds") << "2024-03-01T18:30" << false;
        QTest::newRow("two fraction digits") << "2024-03-01T18:30:00.12" << false;
        QTest::newRow("trailing text") << "2024-03-01T18:30:00Zx" << false;
        QTest::newRow("date only") << "2024-03-01" << false;
        QTest::newRow("non-ascii digits") << QString::fromUtf8("٢٠٢٤-03-01T18:30:00") << false;
        QTest::newRow("empty") << "" << false;
    }

    void isIsoDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(DateHelper::isIsoDateTime(text), expected);
    }

    void currentServerDateTime()
    {
        DateHelper::setClock([] { return utc("2024-01-15T05:30:00Z"); });
        const QDateTime now = DateHelper::currentServerDateTime();
        QCOMPARE(now.timeSpec(), Qt::LocalTime);
        QCOMPARE(now.date(), QDate(2024, 1, 14));
        QCOMPARE(now.time(), QTime(23, 30));
        QCOMPARE(DateHelper::currentServerDate(), QDate(2024, 1, 14));

        setServerZone("Asia/Tokyo");
        QCOMPARE(DateHelper::currentServerDate(), QDate(2024, 1, 15));
    }

    // The company zone is Chicago, the computer's zone New York (set in main).
    void toServerDateTime_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDateTime>("wallClock");

        QTest::newRow("winter") << utc("2024-01-15T18:00:00Z") << QDateTime(QDate(2024, 1, 15), QTime(12, 0));
        QTest::newRow("summer") << utc("2024-07-01T18:00:00Z") << QDateTime(QDate(2024, 7, 1), QTime(13, 0));
        QTest::newRow("last second of standard time") << utc("2024-03-10T07:59:59Z")
                                                      << QDateTime(QDate(2024, 3, 10), QTime(1, 59, 59));
        QTest::newRow("first second of daylight time") << utc("2024-03-10T08:00:00Z")
                                                       << QDateTime(QDate(2024, 3, 10), QTime(3, 0));
        QTest::newRow("first 1:30 in November") << utc("2024-11-03T06:30:00Z")
                                                 << QDateTime(QDate(2024, 11, 3), QTime(1, 30));
        QTest::newRow("second 1:30 in November") << utc("2024-11-03T07:30:00Z")
                                                  << QDateTime(QDate(2024, 11, 3), QTime(1, 30));
        QTest::newRow("offset in the source") << QDateTime::fromString(QStringLiteral("2024-07-01T20:00:00+02:00"),
                                                                        Qt::ISODate)
                                              << QDateTime(QDate(2024, 7, 1), QTime(13, 0));
        QTest::newRow("invalid") << QDateTime() << QDateTime();
    }

    void toServerDateTime()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDateTime, wallClock);
        const QDateTime converted = DateHelper::toServerDateTime(instant);
        QCOMPARE(converted.isValid(), wallClock.isValid());
        if (!wallClock.isValid())
            return;
        QCOMPARE(converted.timeSpec(), Qt::LocalTime);
        QCOMPARE(converted.date(), wallClock.date());
        QCOMPARE(converted.time(), wallClock.time());
    }

    void asServerDateTime_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QString>("written");

        QTest::newRow("standard time") << QDateTime(QDate(2024, 3, 9), QTime(10, 0)) << "2024-03-09T10:00:00.000-06:00";
        QTest::newRow("daylight time") << QDateTime(QDate(2024, 3, 11), QTime(10, 0)) << "2024-03-11T10:00:00.000-05:00";
        QTest::newRow("millis kept") << QDateTime(QDate(2024, 11, 4), QTime(23, 59, 59, 999))
                                     << "2024-11-04T23:59:59.999-06:00";
        QTest::newRow("utc text keeps its wall clock") << utc("2024-05-01T10:00:00Z") << "2024-05-01T10:00:00.000-05:00";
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
        const QDateTime sent = DateHelper::asServerDateTime(DateHelper::toServerDateTime(instant));
        QCOMPARE(sent.toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
        QCOMPARE(DateHelper::toIsoString(sent), QStringLiteral("2024-07-04T10:45:00.000-05:00"));
    }

    void unknownZoneFallsBackToUtc()
    {
        setServerZone("Nowhere/Atlantis");
        const QDateTime converted = DateHelper::toServerDateTime(utc("2024-07-01T18:00:00Z"));
        QCOMPARE(converted.time(), QTime(18, 0));
        QCOMPARE(DateHelper::toIsoString(DateHelper::asServerDateTime(converted)),
                 QStringLiteral("2024-07-01T18:00:00.000+00:00"));
    }

    void formatDateTime()
    {
        const QDateTime instant = utc("2024-07-01T12:00:00Z");
        QCOMPARE(DateHelper::formatDateTime(instant, QStringLiteral("M/d/yyyy h:mm"), QTimeZone("America/Denver")),
                 QStringLiteral("7/1/2024 6:00"));
        QCOMPARE(DateHelper::formatDateTime(instant, QStringLiteral("M/d/yyyy h:mm")), QStringLiteral("7/1/2024 7:00"));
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
        QTest::newRow("two months") << QDate(2024, 1, 1) << QDate(2024, 2, 29) << false << false;
        QTest::newRow("same month, other year") << QDate(2023, 3, 1) << QDate(2024, 3, 31) << false << false;
        QTest::newRow("second quarter") << QDate(2024, 4, 1) << QDate(2024, 6, 30) << false << true;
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
        QTest::newRow("central") << "2024-03-01T18:30:00" << "CT" << QDateTime(march1, QTime(12, 30));
        QTest::newRow("offset in the text is ignored") << "2024-03-01T18:30:00+02:00" << "CT"
                                                       << QDateTime(march1, QTime(12, 30));
        QTest::newRow("eastern summer") << "2024-07-01T18:30:00Z" << "ET" << QDateTime(QDate(2024, 7, 1), QTime(14, 30));
        QTest::newRow("atlantic") << "2024-03-01T18:30:00" << "AT" << QDateTime(march1, QTime(14, 30));
        QTest::newRow("hawaii") << "2024-03-01T18:30:00" << "HST" << QDateTime(march1, QTime(8, 30));
        QTest::newRow("guam") << "2024-03-01T18:30:00" << "ChST" << QDateTime(QDate(2024, 3, 2), QTime(4, 30));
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
        QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
        QCOMPARE(parsed.date(), expected.date());
        QCOMPARE(parsed.time(), expected.time());
    }

    void zoneIsReadFromAnyThread()
    {
        std::atomic_int wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&wrong] {
                for (int i = 0; i < 500; ++i) {
                    if (DateHelper::toServerDateTime(utc("2024-01-15T18:00:00Z")).time() != QTime(12, 0))
                        ++wrong;
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }
};

int main(int argc, char **argv)
{
    qputenv("TZ", "America/New_York");
    TemporaryHome home;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestHelpers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpers.moc"
