#include "core/validators/qdatetimevalidator.h"

#include <QSignalSpy>
#include <QTest>

// Test columns carry their values as QVariant, so both enums must be known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(QValidator::State)
Q_DECLARE_METATYPE(QDateTimeValidator::Type)

namespace {

// A text field in front of a validator: typed characters go in at the cursor, "<"
// deletes the character before it; a refused keystroke leaves the field as it was.
struct Field
{
    // These three change together, and only on a keystroke the validator did not refuse.
    QString text;
    int cursor = 0;
    // An empty field is acceptable, as limits() and acceptedAndSignals() also check. Later this is
    // the answer to the last keystroke that was taken.
    QValidator::State state = QValidator::Acceptable;

    void type(const QValidator &validator, const QString &keys)
    {
        for (const QChar key : keys) {
            // validate() takes text and cursor by reference and may complete them, so it works on
            // copies; a refused keystroke then leaves nothing to undo.
            QString candidate = text;
            int pos = cursor;
            if (key == QLatin1Char('<')) {
                // With nothing before the cursor the key is skipped and the validator is not
                // asked.
                if (pos == 0)
                    continue;
                // The cursor moves back first, so the character before it goes: "12/" with the
                // cursor at 3 becomes "12" with the cursor at 2.
                candidate.remove(--pos, 1);
            } else {
                candidate.insert(pos++, key);
            }
            const QValidator::State answer = validator.validate(candidate, pos);
            if (answer == QValidator::Invalid)
                continue;
            // The candidate may be longer than what was typed: after the key 2 in a date field it
            // is "2/" with the cursor at 2.
            text = candidate;
            cursor = pos;
            state = answer;
        }
    }
};

// Fixed days keep the expected years independent of the clock. The December one is there because a
// January date typed in December may mean the next year.
const QDate kToday(2025, 6, 18);
const QDate kDecemberDay(2025, 12, 10);

} // namespace

// Typing, completing and fixing up dates, times and date-times.
class TestDateTimeValidator : public QObject
{
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<QDateTimeValidator::Type>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("autoFillYear");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QValidator::State>("state");

        const auto date = QDateTimeValidator::Date;
        const auto time = QDateTimeValidator::Time;
        const auto dateTime = QDateTimeValidator::DateTime;
        const QString dateFormat = QStringLiteral("M/d/yyyy");
        const QString dateTimeFormat = QStringLiteral("M/d/yyyy h:mm");
        const auto intermediate = QValidator::Intermediate;
        const auto acceptable = QValidator::Acceptable;

        // A 1 may still become 10, 11 or 12, so no separator is added yet. A 2 cannot start a
        // two-digit month, so the next row gets its slash at once.
        QTest::newRow("1 may start 10 to 12") << date << dateFormat << false << kToday << "1" << "1" << 1 << intermediate;
        QTest::newRow("2 is a month") << date << dateFormat << false << kToday << "2" << "2/" << 2 << intermediate;
        QTest::newRow("12 is a month") << date << dateFormat << false << kToday << "12" << "12/" << 3 << intermediate;
        // A 3 may go on to 30 or 31 and has to wait, whereas the 4 in the next row can only be a
        // whole day and is closed with a slash.
        QTest::newRow("12/3 may go on") << date << dateFormat << false << kToday << "123" << "12/3" << 4 << intermediate;
        QTest::newRow("12/4 is a day") << date << dateFormat << false << kToday << "124" << "12/4/" << 5 << intermediate;
        QTest::newRow("12/31") << date << dateFormat << false << kToday << "1231" << "12/31/" << 6 << intermediate;
        // The eight digits are enough: 12 brings the first slash, 31 the second, and 2025 ends the
        // text at 10 characters.
        QTest::newRow("whole date") << date << dateFormat << false << kToday << "12312025" << "12/31/2025" << 10
                                    << acceptable;
        QTest::newRow("fifth year digit cut") << date << dateFormat << false << kToday << "123120251" << "12/31/2025"
                                              << 10 << acceptable;
        // The slash after the 5 is already there when it is typed, and it must not be doubled. 25
        // might be the start of a longer year, so the text stays intermediate until fixup() makes
        // it 2025.
        QTest::newRow("two-digit year waits for the fix-up")
            << date << dateFormat << false << kToday << "1/5/25" << "1/5/25" << 6 << intermediate;
        // With autoFillYear the year is added as soon as the day is complete. January typed in
        // June stays in the current year.
        QTest::newRow("year filled in") << date << dateFormat << true << kToday << "1/15" << "1/15/2025" << 9
                                        << acceptable;
        // In December a month typed with a leading zero, 01, rolls over to the next year: 2025
        // becomes 2026. The next row shows that a plain 1 stays in 2025.
        QTest::newRow("January typed in December") << date << dateFormat << true << kDecemberDay << "0115"
                                                   << "01/15/2026" << 10 << acceptable;
        QTest::newRow("1/15 typed in December") << date << dateFormat << true << kDecemberDay << "1/15" << "1/15/2025"
                                                << 9 << acceptable;
        QTest::newRow("December typed in December") << date << dateFormat << true << kDecemberDay << "1224"
                                                    << "12/24/2025" << 10 << acceptable;
        // After a deletion the separator must not be completed again, or the user could never
        // delete past it.
        QTest::newRow("deleted separator stays deleted")
            << date << dateFormat << false << kToday << "12<" << "12" << 2 << intermediate;
        // Typing the slash by hand gives "2/" again, and the 5 that follows is completed as usual.
        QTest::newRow("completion resumes") << date << dateFormat << false << kToday << "2</5" << "2/5/" << 4
                                            << intermediate;
        // Nine deletions remove the nine characters of 12/5/2025; the 5 then counts as a new month
        // and is completed.
        QTest::newRow("completion after clearing") << date << dateFormat << false << kToday << "12/5/2025<<<<<<<<<5"
                                                   << "5/" << 2 << intermediate;
        // The blank turns T into today's date in the field's format. In a date field the blank
        // itself is not kept, so the cursor ends at 10.
        QTest::newRow("T and a blank") << date << dateFormat << false << kDecemberDay << "T " << "12/10/2025" << 10
                                       << acceptable;
        QTest::newRow("T and a blank, short date") << date << dateFormat << false << kToday << "T " << "6/18/2025"
                                                   << 9 << acceptable;
        // More digits may follow the 7, so the offset is not worked out while typing.
        QTest::newRow("t-7 waits for the fix-up") << date << dateFormat << false << kToday << "t-7" << "t-7" << 3
                                                  << intermediate;
        // An offset cannot begin with 0; the key is refused and T stays.
        QTest::newRow("T0 refused") << date << dateFormat << false << kToday << "T0" << "T" << 1 << intermediate;
        // The x is dropped without a trace, so the 2 joins the 1 to form month 12.
        QTest::newRow("letters refused") << date << dateFormat << false << kToday << "1x2" << "12/" << 3
                                         << intermediate;
        QTest::newRow("month 13 refused") << date << dateFormat << false << kToday << "13" << "1" << 1 << intermediate;
        QTest::newRow("time 7") << time << "h:mm" << false << kToday << "7" << "7:" << 2 << intermediate;
        // A 1 may go on to 10 to 19, so the colon waits for a second digit; a 7 can only be a
        // whole hour.
        QTest::newRow("time 1") << time << "h:mm" << false << kToday << "1" << "1" << 1 << intermediate;
        QTest::newRow("time 13") << time << "h:mm" << false << kToday << "13" << "13:" << 3 << intermediate;
        QTest::newRow("time whole") << time << "h:mm" << false << kToday << "1345" << "13:45" << 5 << acceptable;
        // A 2 may start 20 to 23, so it is kept, and only the 4 is refused.
        QTest::newRow("time 24 refused") << time << "h:mm" << false << kToday << "24" << "2" << 1 << intermediate;
        // A complete date in a date-time field gets the blank before the time, giving ten
        // characters. It stays intermediate because the time is still to come.
        QTest::newRow("date-time date") << dateTime << dateTimeFormat << false << kToday << "12/5/2025" << "12/5/2025 "
                                        << 10 << intermediate;
        // The blank ends the year, so 25 is widened to 2025 during typing instead of waiting for
        // fixup(). In the next row 45 becomes 1945, so the century depends on the two digits.
        QTest::newRow("date-time short year") << dateTime << dateTimeFormat << false << kToday << "12/5/25 "
                                              << "12/5/2025 " << 10 << intermediate;
        QTest::newRow("date-time 1945") << dateTime << dateTimeFormat << false << kToday << "1/5/45 " << "1/5/1945 "
                                        << 9 << intermediate;
        // The blank typed after the year does not double the one already added. The 9 can only be
        // a whole hour and gets its colon: 9 + 1 + 2 = 12 characters.
        QTest::newRow("date-time hour") << dateTime << dateTimeFormat << false << kToday << "12/5/2025 9"
                                        << "12/5/2025 9:" << 12 << intermediate;
        QTest::newRow("date-time hour 1") << dateTime << dateTimeFormat << false << kToday << "12/5/2025 1"
                                          << "12/5/2025 1" << 11 << intermediate;
        QTest::newRow("date-time whole") << dateTime << dateTimeFormat << false << kToday << "12/5/2025 1030"
                                         << "12/5/2025 10:30" << 15 << acceptable;
        // Unlike in a date field, the blank stays after the expanded date, because a time must
        // follow.
        QTest::newRow("date-time T") << dateTime << dateTimeFormat << false << kToday << "T " << "6/18/2025 " << 10
                                     << intermediate;
    }

    void typing()
    {
        QFETCH(QDateTimeValidator::Type, type);
        QFETCH(QString, format);
        QFETCH(bool, autoFillYear);
        QFETCH(QDate, today);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QValidator::State, state);

        QDateTimeValidator validator(type, format);
        validator.setAutoFillYear(autoFillYear);
        // The day is captured by value, so the provider does not depend on the fetched local
        // variable.
        validator.setTodayProvider([today] { return today; });
        Field field;
        field.type(validator, keys);
        QCOMPARE(field.text, text);
        QCOMPARE(field.cursor, cursor);
        QCOMPARE(field.state, state);
    }

    void typedAsWritten_data()
    {
        QTest::addColumn<QDateTimeValidator::Type>("type");
        QTest::addColumn<bool>("autoFillYear");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text"); // once the field is left
        // Typed on New Year's Eve into a field that fills in the year and into one
        // that does not: the short form (month/day, and the time) and the whole one.
        const auto dateTime = QDateTimeValidator::DateTime;
        const auto date = QDateTimeValidator::Date;
        // The rows run with and without autoFillYear and expect the same text, so the setting may
        // change when the year appears but not which one. The prefix keeps the row names apart.
        for (const bool fills : {false, true}) {
            const QByteArray kind = fills ? "year filled, " : "year typed, ";
            QTest::newRow(kind + "short 12/28 14:30") << dateTime << fills << "12/28 14:30" << "12/28/2026 14:30";
            QTest::newRow(kind + "short 12/31 23:30") << dateTime << fills << "12/31 23:30" << "12/31/2026 23:30";
            // On 12/31/2026 a plain 1/1 means the day already past in 2026, while 01/01 in the
            // next row means the coming one in 2027. Only the leading zero tells them apart.
            QTest::newRow(kind + "short 1/1 0:10") << dateTime << fills << "1/1 0:10" << "1/1/2026 0:10";
            QTest::newRow(kind + "short 01/01 0:10, next January") << dateTime << fills << "01/01 0:10" << "01/01/2027 0:10";
            // The blank shows that the date is finished; leaving the field then supplies midnight
            // as the time.
            QTest::newRow(kind + "short 12/31 without a time") << dateTime << fills << "12/31 " << "12/31/2026 0:00";
            QTest::newRow(kind + "whole 12/24/2026 21:40") << dateTime << fills << "12/24/2026 21:40" << "12/24/2026 21:40";
            QTest::newRow(kind + "whole 12/31/2026 23:30") << dateTime << fills << "12/31/2026 23:30" << "12/31/2026 23:30";
            QTest::newRow(kind + "whole 1/1/2027 0:10") << dateTime << fills << "1/1/2027 0:10" << "1/1/2027 0:10";
            QTest::newRow(kind + "whole 01/01/2027 8:05") << dateTime << fills << "01/01/2027 8:05" << "01/01/2027 8:05";
            QTest::newRow(kind + "whole, two-digit year") << dateTime << fills << "12/31/26 23:30" << "12/31/2026 23:30";
            QTest::newRow(kind + "date 12/31") << date << fills << "12/31" << "12/31/2026";
            QTest::newRow(kind + "date 12/31/2026") << date << fills << "12/31/2026" << "12/31/2026";
            QTest::newRow(kind + "date 1/1/2027") << date << fills << "1/1/2027" << "1/1/2027";
        }
    }

    // Whatever the field, a date (and time) typed short or whole reads as typed.
    void typedAsWritten()
    {
        QFETCH(QDateTimeValidator::Type, type);
        QFETCH(bool, autoFillYear);
        QFETCH(QString, keys);
        QFETCH(QString, text);

        const QString format = type == QDateTimeValidator::Date ? QStringLiteral("M/d/yyyy") : QStringLiteral("M/d/yyyy h:mm");
        QDateTimeValidator validator(type, format);
        validator.setAutoFillYear(autoFillYear);
        // The last day of the year, when a wrong choice of year for a short date is off by a full
        // year.
        validator.setTodayProvider([] { return QDate(2026, 12, 31); });
        Field field;
        field.type(validator, keys);
        // Plays the part of leaving the field: text that is already acceptable is kept, and only
        // unfinished text goes through fixup().
        if (field.state != QValidator::Acceptable)
            validator.fixup(field.text);
        QCOMPARE(field.text, text);
        // Checks the expected text as well: a row whose text does not parse in the field's format
        // fails even if the validator produced it.
        QVERIFY(QDateTime::fromString(field.text, format).isValid());
    }

    void fixup_data()
    {
        QTest::addColumn<QDateTimeValidator::Type>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");

        const auto date = QDateTimeValidator::Date;
        const auto time = QDateTimeValidator::Time;
        const auto dateTime = QDateTimeValidator::DateTime;
        const QString dateFormat = QStringLiteral("M/d/yyyy");
        const QString dateTimeFormat = QStringLiteral("M/d/yyyy h:mm");

        QTest::newRow("20xx") << date << dateFormat << "1/5/25" << "1/5/2025";
        QTest::newRow("19xx") << date << dateFormat << "1/5/45" << "1/5/1945";
        // Today is 12/10/2025 in these rows. The month is a plain 1, so the missing year becomes
        // 2025, not 2026.
        QTest::newRow("no year") << date << dateFormat << "1/5/" << "1/5/2025";
        // A date that does not exist empties the text instead of moving on to March. Month 13 and
        // a three-digit year are treated the same way.
        QTest::newRow("no year, no such day") << date << dateFormat << "2/30/" << "";
        QTest::newRow("month 13") << date << dateFormat << "13/5/25" << "";
        QTest::newRow("half a year") << date << dateFormat << "1/5/202" << "";
        QTest::newRow("T") << date << dateFormat << "T" << "12/10/2025";
        QTest::newRow("t-3") << date << dateFormat << "t-3" << "12/7/2025";
        // A number without a sign counts forward. From 12/10, 21 days reach 12/31 and the
        // remaining 4 give 1/4/2026.
        QTest::newRow("T10 into January") << date << dateFormat << "T25" << "1/4/2026";
        QTest::newRow("T+3") << date << dateFormat << "T+3" << "12/13/2025";
        // A tail that is not an offset is ignored, so this reads as plain T.
        QTest::newRow("T and text") << date << dateFormat << "Tx" << "12/10/2025";
        // A zero hour without minutes is completed to midnight, with or without the colon.
        QTest::newRow("time 0") << time << "h:mm" << "0" << "0:00";
        QTest::newRow("time 00:") << time << "h:mm" << "00:" << "0:00";
        // Half the minutes cannot be completed, so the text is cleared instead of guessing 7:03 or
        // 7:30.
        QTest::newRow("time 7:3") << time << "h:mm" << "7:3" << "";
        QTest::newRow("date only") << dateTime << dateTimeFormat << "12/5/2025" << "12/5/2025 0:00";
        QTest::newRow("date and blank") << dateTime << dateTimeFormat << "12/5/2025 " << "12/5/2025 0:00";
        QTest::newRow("zero time") << dateTime << dateTimeFormat << "12/5/2025 00:" << "12/5/2025 0:00";
        // An unfinished time clears the date along with it. Only a missing or zero time becomes
        // 0:00, as in the rows before.
        QTest::newRow("half a time") << dateTime << dateTimeFormat << "12/5/2025 10:3" << "";
        QTest::newRow("T date-time") << dateTime << dateTimeFormat << "T" << "12/10/2025 0:00";
        QTest::newRow("short year alone") << dateTime << dateTimeFormat << "12/5/25" << "12/5/2025 0:00";
        QTest::newRow("short year with a time") << dateTime << dateTimeFormat << "12/5/25 10:30" << "12/5/2025 10:30";
        QTest::newRow("short year, half a time") << dateTime << dateTimeFormat << "12/5/25 10:" << "";
        // Text that does not yet hold a whole day is left alone, unlike the impossible or
        // half-typed values above, which are cleared.
        QTest::newRow("unreadable stays") << dateTime << dateTimeFormat << "12/" << "12/";
    }

    void fixup()
    {
        QFETCH(QDateTimeValidator::Type, type);
        QFETCH(QString, format);
        QFETCH(QString, input);
        QFETCH(QString, text);

        QDateTimeValidator validator(type, format);
        validator.setTodayProvider([] { return kDecemberDay; });
        // fixup() rewrites its argument in place, so the fetched input becomes the result that is
        // compared.
        validator.fixup(input);
        QCOMPARE(input, text);
    }

    void limits_data()
    {
        QTest::addColumn<QDateTimeValidator::Type>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");

        const auto date = QDateTimeValidator::Date;
        const auto dateTime = QDateTimeValidator::DateTime;
        // The minimum is 3/10/2025 15:00, yet a date field accepts that day: only the days are
        // compared, not the midnight a bare date would stand for.
        QTest::newRow("minimum's day, any time") << date << "M/d/yyyy" << "3/10/2025" << QValidator::Acceptable;
        QTest::newRow("day before the minimum") << date << "M/d/yyyy" << "3/9/2025" << QValidator::Invalid;
        QTest::newRow("maximum's day") << date << "M/d/yyyy" << "4/30/2025" << QValidator::Acceptable;
        QTest::newRow("day after the maximum") << date << "M/d/yyyy" << "5/1/2025" << QValidator::Invalid;
        QTest::newRow("minimum itself") << dateTime << "M/d/yyyy h:mm" << "3/10/2025 15:00" << QValidator::Acceptable;
        // With a time in the field the limits count to the minute: 14:59 is before 15:00, and 8:01
        // is after the maximum's 8:00.
        QTest::newRow("a minute early") << dateTime << "M/d/yyyy h:mm" << "3/10/2025 14:59" << QValidator::Invalid;
        QTest::newRow("a minute late") << dateTime << "M/d/yyyy h:mm" << "4/30/2025 8:01" << QValidator::Invalid;
        // Limits do not make the field mandatory, so empty text passes although it lies in no
        // range.
        QTest::newRow("empty") << dateTime << "M/d/yyyy h:mm" << "" << QValidator::Acceptable;
    }

    void limits()
    {
        QFETCH(QDateTimeValidator::Type, type);
        QFETCH(QString, format);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);

        QDateTimeValidator validator(type, format);
        // Both limits carry a time even for the date rows, which is what shows that a date field
        // ignores it.
        validator.setMinimumDate(QDateTime(QDate(2025, 3, 10), QTime(15, 0)));
        validator.setMaximumDate(QDateTime(QDate(2025, 4, 30), QTime(8, 0)));
        // The cursor stands at the end, as after typing the last character.
        int pos = int(input.size());
        QCOMPARE(validator.validate(input, pos), state);
    }

    void acceptedAndSignals()
    {
        QDateTimeValidator validator;
        // The default type is date and time, but the default format holds only a date, so a format
        // with a time is set further down before a whole value is validated.
        QCOMPARE(validator.type(), QDateTimeValidator::DateTime);
        QCOMPARE(validator.formatString(), QStringLiteral("M/d/yyyy"));

        QSignalSpy accepted(&validator, &QDateTimeValidator::accepted);
        QString empty;
        int pos = 0;
        QCOMPARE(validator.validate(empty, pos), QValidator::Acceptable);
        // Empty text counts as accepted too, and the signal then carries an empty string.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.at(0).at(0).toString(), QString());

        validator.setFormatString(QStringLiteral("M/d/yyyy h:mm"));
        QString whole = QStringLiteral("1/2/2025 3:04");
        pos = int(whole.size());
        QCOMPARE(validator.validate(whole, pos), QValidator::Acceptable);
        QCOMPARE(accepted.count(), 2);
        // The signal passes on the accepted text, so a receiver need not read the field.
        QCOMPARE(accepted.at(1).at(0).toString(), whole);

        // Every set signals, also an unchanged value.
        QSignalSpy typeSpy(&validator, &QDateTimeValidator::typeChanged);
        QSignalSpy yearSpy(&validator, &QDateTimeValidator::autoFillYearChanged);
        validator.setType(QDateTimeValidator::DateTime);
        validator.setAutoFillYear(false);
        QCOMPARE(typeSpy.count(), 1);
        QCOMPARE(yearSpy.count(), 1);

        // The overload without a cursor gives a plain yes or no. A date without a time is
        // unfinished for a date-time validator, so the answer is no.
        QVERIFY(!validator.validate(QStringLiteral("1/2/2025")));
    }

    // Validators of one kind share their expressions: another kind taken by one of
    // them leaves the others as they were.
    void kindsApart()
    {
        QDateTimeValidator date(QDateTimeValidator::Date);
        QDateTimeValidator other(QDateTimeValidator::Date);
        // Type and format are changed together, as the expressions follow the type while the
        // format describes the text.
        other.setType(QDateTimeValidator::Time);
        other.setFormatString(QStringLiteral("h:mm"));
        // The text is taken by value because validate() may change it, and a literal could not be
        // passed by non-const reference.
        const auto state = [](const QDateTimeValidator &validator, QString text) {
            int pos = int(text.size());
            return validator.validate(text, pos);
        };
        // The untouched validator must still read dates after the other one turned to times, while
        // the other now refuses the slash form.
        QCOMPARE(state(date, QStringLiteral("1/2/2025")), QValidator::Acceptable);
        QCOMPARE(state(other, QStringLiteral("3:04")), QValidator::Acceptable);
        QCOMPARE(state(other, QStringLiteral("1/2/2025")), QValidator::Invalid);
        // Going back must work as well: the first kind's expressions are intact, and the untouched
        // validator still refuses a time.
        other.setType(QDateTimeValidator::Date);
        other.setFormatString(QStringLiteral("M/d/yyyy"));
        QCOMPARE(state(other, QStringLiteral("1/2/2025")), QValidator::Acceptable);
        QCOMPARE(state(date, QStringLiteral("3:04")), QValidator::Invalid);
    }
};

// Runs with a QCoreApplication, as the validators are tested without any window or input control.
QTEST_GUILESS_MAIN(TestDateTimeValidator)
#include "tst_datetimevalidator.moc"
