/*
 * Judges a date, a time or both while they are typed, and fills in separators and years on the
 * way. validate() first lets complete() extend a text that has grown, then compares it with the
 * patterns of the type, parses it with the format string and applies the limits. fixup() repairs
 * what was left unfinished, such as a two-digit year or a "T" shortcut. Both take the current day
 * from m_todayProvider, and m_lastLength carries the typed length from one validate() call to the
 * next.
 */
#include "core/validators/qdatetimevalidator.h"

#include "core/datetime/datehelper.h"

namespace {

const QString kMonth = QStringLiteral("0?[1-9]|1[0-2]");
const QString kDay = QStringLiteral("0?[1-9]|[12][0-9]|3[01]");
const QString kHour = QStringLiteral("[0-9]|0[0-9]|1[0-9]|2[0-3]");
const QString kMinute = QStringLiteral("[0-5][0-9]");
const QString kYear4 = QStringLiteral("[12][0-9][0-9][0-9]");
// Two-digit years split at 40: 40 to 99 belong to 19xx, 00 to 39 to 20xx. The two ranges must not
// overlap, since widenedYear() takes the first that matches.
const QString kYear19 = QStringLiteral("[4-9][0-9]");
const QString kYear20 = QStringLiteral("[0-3][0-9]");
// "T" is today, "T7" seven days ahead and "T-7" seven days back; the number has at most four
// digits and no leading zero.
const QString kToday = QStringLiteral(R"([Tt][\-]?([1-9][\d]{0,3})?)");
const QString kYear = kYear4 + QLatin1Char('|') + kYear19 + QLatin1Char('|') + kYear20;

// Beginnings of midnight that fixup() completes instead of clearing.
const QStringList kZeroTimes = {QStringLiteral("0"),     QStringLiteral("0:0"), QStringLiteral("00:0"),
                                QStringLiteral("00:00"), QStringLiteral("0:"),  QStringLiteral("00:")};

const QString kDateFormat = QStringLiteral("M/d/yyyy");
const QString kMidnight = QStringLiteral(" 0:00");

// "^(" a ")/(" b ")..." : each fragment in its own group.
QString groups(std::initializer_list<QString> fragments, std::initializer_list<QString> separators)
{
    QString pattern = QStringLiteral("^");
    auto separator = separators.begin();
    for (const QString &fragment : fragments) {
        // The fragments hold bare alternatives, so the brackets are needed: without them the "|"
        // in the month would split the whole pattern.
        pattern += QLatin1Char('(') + fragment + QLatin1Char(')');
        if (separator != separators.end())
            pattern += *separator++;
    }
    return pattern + QLatin1Char('$');
}

const QRegularExpression &date19Pattern()
{
    static const QRegularExpression pattern(groups({kMonth, kDay, kYear19}, {"/", "/"}));
    return pattern;
}

const QRegularExpression &date20Pattern()
{
    static const QRegularExpression pattern(groups({kMonth, kDay, kYear20}, {"/", "/"}));
    return pattern;
}

// A month and day followed by the blank that starts the time (the year left to fill in).
const QRegularExpression &shortFormPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(%1)/(%2)/? (.*)$").arg(kMonth, kDay));
    return pattern;
}

// A filled-in year (and the blank after it) that the user types over with his own "/".
const QRegularExpression &yearTypedOverPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^((%1)/(%2)/)%3 ?/$").arg(kMonth, kDay, kYear4));
    return pattern;
}

const QRegularExpression &yearlessDatePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(%1)/(%2)/$").arg(kMonth, kDay));
    return pattern;
}

bool matches(const std::optional<QRegularExpression> &pattern, const QString &text)
{
    // A pattern the type does not have counts as no match, which lets complete() run the same
    // steps for every type.
    return pattern && pattern->match(text).hasMatch();
}

// The date with a two-digit year widened to 19xx or 20xx; empty when it has none.
QString widenedYear(const QString &date)
{
    // The century goes in before the last two characters: "5/6/85" becomes "5/6/1985".
    if (date19Pattern().match(date).hasMatch())
        return QString(date).insert(date.size() - 2, QStringLiteral("19"));
    if (date20Pattern().match(date).hasMatch())
        return QString(date).insert(date.size() - 2, QStringLiteral("20"));
    return {};
}

QString firstPart(const QString &text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

// What follows the first blank; empty when there is none.
QString afterFirstBlank(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1);
}

} // namespace

QDateTimeValidator::QDateTimeValidator(Type type, const QString &formatString, QObject *parent)
    : Validator(parent)
    , m_formatString(formatString)
    , m_todayProvider(&DateHelper::currentServerDate)
{
    setType(type);
}

const QDateTimeValidator::Patterns &QDateTimeValidator::patternsOf(Type type)
{
    // Each set is compiled once, on the first call, and then serves all validators.
    const auto make = [](Type kind) {
        Patterns patterns;
        auto compile = [](const QString &pattern) { return std::optional<QRegularExpression>(QRegularExpression(pattern)); };
        switch (kind) {
        case Date:
            patterns.complete = compile(groups({kMonth, kDay, kYear}, {"/", "/"}));
            break;
        case Time:
            patterns.complete = compile(groups({kHour, kMinute}, {":"}));
            patterns.hour = compile(groups({kHour}, {}));
            break;
        case DateTime:
            patterns.complete = compile(groups({kMonth, kDay, kYear, kHour, kMinute}, {"/", "/", " ", ":"}));
            patterns.fullYear = compile(groups({kMonth, kDay, kYear4}, {"/", "/"}));
            // A two-digit year followed by the blank that starts the time.
            patterns.shortYear = compile(QStringLiteral("^(%1)/(%2)/(%3|%4) $").arg(kMonth, kDay, kYear19, kYear20));
            patterns.hour = compile(groups({kMonth, kDay, kYear4, kHour}, {"/", "/", " "}));
            break;
        }
        // A time has no month, day or "T" shortcut, so these patterns stay unset for it.
        if (kind != Time) {
            patterns.today = compile(groups({kToday}, {}));
            patterns.month = compile(groups({kMonth}, {}));
            patterns.monthDay = compile(groups({kMonth, kDay}, {"/"}));
        }
        return patterns;
    };
    static const Patterns date = make(Date);
    static const Patterns time = make(Time);
    static const Patterns dateTime = make(DateTime);
    switch (type) {
    case Date: return date;
    case Time: return time;
    case DateTime: break;
    }
    return dateTime;
}

void QDateTimeValidator::setType(Type type)
{
    m_type = type;
    // The type and its patterns must change together, because the code branches on the one and
    // matches with the other. Every type needs a complete pattern, as validate() dereferences it
    // without a check.
    m_patterns = patternsOf(type);
    emit typeChanged();
}

void QDateTimeValidator::setFormatString(const QString &formatString)
{
    m_formatString = formatString;
    emit formatStringChanged();
}

void QDateTimeValidator::setMinimumDate(const QDateTime &minimumDate)
{
    m_minimumDate = minimumDate;
    emit minimumDateChanged();
}

void QDateTimeValidator::setMaximumDate(const QDateTime &maximumDate)
{
    m_maximumDate = maximumDate;
    emit maximumDateChanged();
}

void QDateTimeValidator::setAutoFillYear(bool autoFillYear)
{
    m_autoFillYear = autoFillYear;
    emit autoFillYearChanged();
}

void QDateTimeValidator::setTodayProvider(TodayProvider provider)
{
    // An empty function would throw when called, so it selects the server's date instead.
    m_todayProvider = provider ? std::move(provider) : TodayProvider(&DateHelper::currentServerDate);
}

QValidator::State QDateTimeValidator::validate(QString &input, int &pos) const
{
    // A date keeps at most four year digits.
    if (m_type == Date && input.size() > 8) {
        // "1/2/2026" already has eight characters. In "12/25/20261" the last slash is at 5, so the
        // text is cut to 10 characters and the extra digit goes.
        input.truncate(input.lastIndexOf(QLatin1Char('/')) + 1 + 4);
        pos = std::min(pos, int(input.size()));
    }

    // The whole form typed where the year is filled in: the "/" after the filled
    // year means the user writes the year himself, so the filled one goes.
    if (m_type == DateTime && m_autoFillYear && pos == input.size()) {
        const QRegularExpressionMatch over = yearTypedOverPattern().match(input);
        if (over.hasMatch()) {
            input = over.captured(1);
            pos = int(input.size());
        }
    }

    int cursor = pos;
    const qsizetype typedLength = input.size();
    // Completion runs only when the text has grown. After "12" has become "12/", deleting the
    // slash leaves two characters, which is no longer than before, so the slash does not come
    // straight back.
    if (m_lastLength < typedLength)
        complete(input, cursor);

    State state = Invalid;
    if (matches(m_patterns.complete, input) || matches(m_patterns.today, input))
        state = Acceptable;
    else if (m_patterns.complete->match(input, 0, QRegularExpression::PartialPreferCompleteMatch).hasPartialMatch())
        state = Intermediate;
    // The empty text counts as an answer too, so completion resumes after clearing the field.
    if (state != Invalid || input.isEmpty())
        m_lastLength = typedLength;
    // complete() may move the cursor past the end, so it is brought back into the text here.
    pos = std::clamp(cursor, 0, int(input.size()));

    const QDateTime value = QDateTime::fromString(input, m_formatString);
    // The patterns check only the shape. "2/30/2026" fits but is no date, and "T7" is still to be
    // expanded; as Intermediate both can stay in the field until fixup() deals with them.
    if (state == Acceptable && !value.isValid())
        state = Intermediate;
    // The limits apply as soon as the text parses, so the keystroke that completes a date out of
    // range is refused.
    if (value.isValid() && limitsState(value) == Invalid)
        state = Invalid;

    // Clearing the field is a valid answer, so empty text is accepted and announced like a
    // finished value.
    if (input.isEmpty() || state == Acceptable) {
        emit accepted(input);
        return Acceptable;
    }
    return state;
}

void QDateTimeValidator::complete(QString &input, int &cursor) const
{
    // The steps below build on each other, each one seeing the text the step before it left, so
    // their order matters. The cursor value 10 is the length of the longest date, "12/31/2026";
    // validate() reduces it for a shorter one.
    if (input.startsWith(QLatin1String("T "))) {
        input = todayText(0);
        cursor = 10;
    }

    // The short form, a month and day and then the time: the blank fills in the year.
    if (m_type == DateTime) {
        const QRegularExpressionMatch shortForm = shortFormPattern().match(input);
        if (shortForm.hasMatch()) {
            // In 2026 "5/6 2" becomes "5/6/2026 2", and the cursor moves by the five characters
            // gained.
            const QString date = shortForm.captured(1) + QLatin1Char('/') + shortForm.captured(2) + QLatin1Char('/');
            const QString expanded = date + QString::number(filledYear(date)) + QLatin1Char(' ') + shortForm.captured(3);
            cursor += int(expanded.size() - input.size());
            input = expanded;
        }
    }

    // A single digit above 1 can only be a whole month, so "2" gets its slash at once, while "1"
    // waits because 10, 11 or 12 may follow.
    if (matches(m_patterns.month, input) && (input.size() == 2 || (input.size() == 1 && input.toInt() > 1))) {
        input += QLatin1Char('/');
        ++cursor;
    }

    if (matches(m_patterns.monthDay, input)) {
        const QString day = input.section(QLatin1Char('/'), 1, 1);
        // A day of 4 or more cannot take a second digit: "5/4" is finished, "5/3" may still become
        // 5/30 or 5/31.
        if (input.size() == 5 || day.size() == 2 || day.toInt() > 3) {
            if (m_autoFillYear) {
                input += QLatin1Char('/') + QString::number(filledYear(input));
                // The slash and four digits of the year.
                cursor += 5;
            } else {
                input += QLatin1Char('/');
                ++cursor;
            }
        }
    }

    // Set only for DateTime, where the blank leads on to the time. It also follows a year filled
    // in just above.
    if (matches(m_patterns.fullYear, input)) {
        input += QLatin1Char(' ');
        ++cursor;
    }

    if (matches(m_patterns.shortYear, input)) {
        const QString date = firstPart(input);
        if (date.section(QLatin1Char('/'), 2, 2).size() == 2) {
            const QString widened = widenedYear(date);
            // The format expects a time as well, so midnight is added for the test. "5/6/26 "
            // becomes "5/6/2026 ", while "2/29/25 " stays as typed because 2025 has no such day.
            if (!widened.isEmpty() && parses(widened + kMidnight)) {
                input = widened + QLatin1Char(' ');
                cursor += 2;
            }
        }
    }

    if (matches(m_patterns.hour, input)) {
        bool separate = false;
        if (m_type == Time) {
            separate = input.size() == 2 || (input.size() == 1 && input.toInt() > 2);
        } else if (m_type == DateTime && input.size() >= 10) {
            const QString hour = afterFirstBlank(input);
            // No hour starts with a digit above 2, so "3" gets its colon at once, while "2" may
            // still become 20 to 23.
            separate = hour.size() == 2 || hour.toInt() > 2;
        }
        if (separate) {
            input += QLatin1Char(':');
            ++cursor;
        }
    }
}

QValidator::State QDateTimeValidator::limitsState(const QDateTime &value) const
{
    // Only the days are compared, so a limit's time of day cannot shut out the limiting date
    // itself.
    if (m_type == Date) {
        if (m_minimumDate.isValid() && value.date() < m_minimumDate.date())
            return Invalid;
        if (m_maximumDate.isValid() && value.date() > m_maximumDate.date())
            return Invalid;
        return Acceptable;
    }
    if (m_minimumDate.isValid() && value < m_minimumDate)
        return Invalid;
    if (m_maximumDate.isValid() && value > m_maximumDate)
        return Invalid;
    return Acceptable;
}

void QDateTimeValidator::fixup(QString &input) const
{
    switch (m_type) {
    case Date:
        if (input.startsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
            // A bare "T" or "T-" leaves no number, which reads as 0 and gives today.
            input = todayText(input.mid(1).toInt());
        } else if (yearlessDatePattern().match(input).hasMatch()) {
            input += QString::number(today().year());
            // "2/29/" is cleared when the current year is not a leap year.
            if (!parses(input))
                input.clear();
        } else {
            // Anything without a two-digit year comes back empty, a whole four-digit date
            // included, so this branch is meant for text that validate() did not accept.
            input = widenedYear(input);
            if (!input.isEmpty() && !parses(input))
                input.clear();
        }
        return;

    case Time:
        // Apart from these beginnings of midnight the text is cleared, so "14:3" is not guessed
        // at.
        input = kZeroTimes.contains(input) ? QStringLiteral("0:00") : QString();
        return;

    case DateTime:
        if (input.startsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
            input = todayText(input.mid(1).toInt());
        } else {
            const QString widened = widenedYear(firstPart(input));
            // "5/6/26 14:30" becomes "5/6/2026 14:30"; a date that does not exist clears the whole
            // text.
            if (!widened.isEmpty())
                input = parses(widened + kMidnight) ? widened + QLatin1Char(' ') + afterFirstBlank(input) : QString();
        }
        // A date without a time (or with a zero time) is midnight; a half-typed time
        // goes. A text that is complete by now (a widened year before a whole time) stays.
        const QString date = firstPart(input);
        // The date is tested against the part of the format before its first blank. "5/6/2026" and
        // "5/6/2026 0:" become "5/6/2026 0:00", "5/6/2026 14:" is cleared, and a text without a
        // whole date, such as "5/6", stays. An expanded "T" arrives here without a time and so
        // becomes midnight too.
        if (!parses(input) && QDateTime::fromString(date, firstPart(m_formatString)).isValid()) {
            const QString time = afterFirstBlank(input);
            input = time.isEmpty() || kZeroTimes.contains(time) ? date + kMidnight : QString();
        }
        return;
    }
}

bool QDateTimeValidator::parses(const QString &text) const
{
    return QDateTime::fromString(text, m_formatString).isValid();
}

QDate QDateTimeValidator::today() const
{
    return m_todayProvider();
}

int QDateTimeValidator::filledYear(const QString &monthDay) const
{
    const QDate now = today();
    // January typed in December means next January.
    const bool nextYear = now.month() == 12 && monthDay.startsWith(QLatin1String("01"));
    return now.year() + (nextYear ? 1 : 0);
}

QString QDateTimeValidator::todayText(int daysAhead) const
{
    // A negative count goes back across month ends: from 3/1/2026, -1 gives "2/28/2026".
    return today().addDays(daysAhead).toString(kDateFormat);
}

#include "moc_qdatetimevalidator.cpp"
