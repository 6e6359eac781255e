/*
 * Converts date-times between the server's configured zone, the computer's zone and ISO text.
 * wallClock() turns an instant into the reading of a zone's clock, and labelledLocal() gives that
 * reading the computer's offset, so the digits are server time while the label is the computer's.
 * toServerIsoString() takes the same path on raw bytes with integer arithmetic and returns false
 * where it gives no answer. The zone, its offsets and the computer's day offsets are cached per
 * thread, so conversions need no lock on them.
 */
#include "core/datetime/datehelper.h"

#include "core/settings/configurationmanager.h"

#include <QHash>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

namespace {

// An empty function stands for the computer's clock. It is read without a lock, so setClock()
// belongs before other threads ask for the time.
DateHelper::Clock &clockSource()
{
    static DateHelper::Clock source;
    return source;
}

QDateTime nowUtc()
{
    const DateHelper::Clock &source = clockSource();
    return source ? source().toUTC() : QDateTime::currentDateTimeUtc();
}

// A zone with its id, kept apart: the per-thread caches below compare ids.
struct Zone
{
    QTimeZone zone;
    QByteArray id;

    explicit Zone(const QTimeZone &timeZone = QTimeZone::utc())
        : zone(timeZone)
        , id(timeZone.id())
    {
    }
};

// The zone named by the TimeZone setting. Reading the setting and building a zone
// from its id cost more than the conversion itself: each thread keeps the zone until
// the settings change.
const Zone &configuredZone()
{
    struct Cached
    {
        const ConfigurationManager *manager = nullptr;
        quint64 generation = 0;
        QString setting;
        Zone zone;
    };
    thread_local Cached cached;
    const ConfigurationManager &manager = ConfigurationManager::instance();
    // Read before the setting itself: if the settings change in between, the older number is
    // stored and the next call looks again.
    const quint64 generation = manager.generation();
    if (cached.manager != &manager || cached.generation != generation) {
        const QString setting = manager.getStringValue(ConfigurationManager::TimeZone);
        // The generation also moves when other settings change; the zone is rebuilt only for a
        // different text or on the thread's first call.
        if (cached.manager == nullptr || setting != cached.setting) {
            const QTimeZone zone(setting.toUtf8());
            // An empty or unknown zone id falls back to UTC, so callers get a valid zone in every
            // case.
            cached.zone = Zone(zone.isValid() ? zone : QTimeZone::utc());
            cached.setting = setting;
        }
        cached.manager = &manager;
        cached.generation = generation;
    }
    return cached.zone;
}

// A zone's offset from UTC, kept per thread for the stretch between two transitions:
// the date-times of one table mostly fall into a few such stretches.
int offsetFromUtc(const Zone &zone, qint64 msecs)
{
    struct Stretch
    {
        // An unused slot has from and to both 0, a range that no instant falls into.
        QByteArray zoneId;
        qint64 from = 0; // first msec with this offset
        qint64 to = 0;   // first msec after it
        int offset = 0;
    };
    constexpr int kStretches = 8;
    thread_local Stretch stretches[kStretches];
    thread_local int nextSlot = 0;

    for (const Stretch &stretch : stretches) {
        // The start belongs to the stretch and the end does not, so an instant exactly on a
        // transition gets the new offset.
        if (msecs >= stretch.from && msecs < stretch.to && stretch.zoneId == zone.id)
            return stretch.offset;
    }

    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    const QTimeZone &timeZone = zone.zone;
    const int offset = timeZone.offsetFromUtc(instant);
    // A zone without transitions is not cached; it would only push useful stretches out of the
    // slots.
    if (!timeZone.hasTransitions())
        return offset;
    constexpr qint64 kEver = std::numeric_limits<qint64>::max();
    // Begins with this single instant and is widened only as far as the transitions prove. For a
    // July instant in New York the offset is -14400 seconds and the stretch runs from the March
    // change to the November change.
    Stretch stretch{zone.id, msecs, msecs + 1, offset};
    const QTimeZone::OffsetData next = timeZone.nextTransition(instant);
    stretch.to = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : kEver;
    const QTimeZone::OffsetData previous = timeZone.previousTransition(instant);
    // With no earlier transition the stretch is open towards the past. If the earlier transition
    // reports another offset than the one found, the start stays at this instant.
    if (!previous.atUtc.isValid())
        stretch.from = -kEver;
    else if (previous.offsetFromUtc == offset)
        stretch.from = previous.atUtc.toMSecsSinceEpoch();
    if (stretch.to <= msecs) // not a usable answer: keep this instant alone
        stretch.to = msecs + 1;
    // Slots are reused in turn, the oldest entry first.
    stretches[nextSlot] = stretch;
    nextSlot = (nextSlot + 1) % kStretches;
    return offset;
}

// The wall clock of an instant in a zone: UTC plus the zone's offset at that instant.
QDateTime wallClock(const QDateTime &instant, const Zone &zone)
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    const qint64 offset = qint64(offsetFromUtc(zone, msecs)) * 1000;
    // The result carries the UTC label only as a container: its date and time are meant, not its
    // instant. With an offset of -18000 seconds, 12:00 UTC comes out as 07:00.
    return QDateTime::fromMSecsSinceEpoch(msecs + offset, Qt::UTC);
}

QString formatIn(const QDateTime &date, const QString &format, const Zone &zone)
{
    const QDateTime wall = wallClock(date, zone);
    // The reading gets its real zone back, so that a format which prints the zone shows this one
    // and not UTC.
    return QDateTime(wall.date(), wall.time(), zone.zone).toString(format);
}

constexpr qint64 kMsecsPerDay = 24 * 3600 * 1000;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
qint64 daysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day at the end. January and February
    // therefore belong to the year before.
    year -= month <= 2;
    // Subtracting 399 first makes the division round down for negative years; plain division would
    // round towards zero.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May.
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date counts
    // as year 1969 with era 4, year of era 369 and day of year 306: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(qint64 days, int &year, int &month, int &day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. For day 0 the day of era is 135080, and
    // (135080 - 92 + 3 - 0) / 365 gives 369.
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February go back to the calendar year they were moved out of, so 369 + 1600 + 1
    // gives 1970.
    year = int(yearOfEra + era * 400 + (month <= 2));
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is used as an index without a check, so callers have to make sure that it is 1 to
    // 12.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The computer's own offset for every wall-clock time of a day (days since
// 1970-01-01), as QDateTime's local time gives it; false when the offset changes
// during the day or at either of its ends, where local time skips or repeats
// wall-clock times. Kept per thread, for the TZ setting it was found under and
// for a second at most (a new zone file of the computer is seen by then).
bool localDayOffset(qint64 day, int &offset)
{
    struct Day
    {
        // The smallest value marks an empty entry, as day 0 is a real day.
        qint64 day = std::numeric_limits<qint64>::min();
        int offset = 0;
        bool steady = false;
    };
    struct Days
    {
        std::string tz;
        bool tzSet = false;
        std::chrono::steady_clock::time_point madeAt;
        Day days[64];
    };
    thread_local Days cache;
    const char *tz = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    // The table is dropped as a whole when TZ appears, disappears or changes its text, or after a
    // second. tzSet keeps an unset TZ apart from an empty one.
    if ((tz != nullptr) != cache.tzSet || (tz != nullptr && cache.tz != tz)
        || now - cache.madeAt > std::chrono::seconds(1)) {
        cache.tzSet = tz != nullptr;
        cache.tz = tz != nullptr ? tz : "";
        cache.madeAt = now;
        for (Day &entry : cache.days)
            entry = Day();
    }
    // The unsigned cast keeps the index in range for days before 1970: day -1 uses slot 63. Days
    // 64 apart share a slot, and the later one replaces the other.
    Day &entry = cache.days[quint64(day) % std::size(cache.days)];
    if (entry.day != day) {
        const QDate date = QDate(1970, 1, 1).addDays(day);
        const auto localOffset = [](QDate on, QTime at) { return QDateTime(on, at, Qt::LocalTime).offsetFromUtc(); };
        const QTime lastMsec(23, 59, 59, 999);
        const int first = localOffset(date, QTime(0, 0));
        entry.day = day;
        entry.offset = first;
        // All five readings must agree, the neighbouring days' edges included, so that a change
        // exactly at midnight counts too. On a day that goes from -18000 to -14400 at 02:00,
        // midnight and noon differ and the day is not steady.
        entry.steady = localOffset(date.addDays(-1), lastMsec) == first && localOffset(date, QTime(12, 0)) == first
                       && localOffset(date, lastMsec) == first && localOffset(date.addDays(1), QTime(0, 0)) == first;
    }
    // Filled in even when the answer is false; callers may use it only after true.
    offset = entry.offset;
    return entry.steady;
}

// The computer's offset at an instant: one answer for every instant.
int localOffsetAt(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).offsetFromUtc();
}

// A wall-clock reading labelled with the computer's zone, its date and time kept.
// Where the computer's clock skips the reading or shows it twice, it is labelled
// with the offset in force before the change: never an invalid date-time, never
// one moved by the change or one whose offset depends on earlier conversions.
QDateTime labelledLocal(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const qint64 day = daysFromCivil(date.year(), date.month(), date.day());
    int offset = 0;
    if (localDayOffset(day, offset))
        return QDateTime(date, time, Qt::LocalTime);
    const qint64 wall = day * kMsecsPerDay + time.msecsSinceStartOfDay();
    // The reading is treated as if it were UTC and probed a day to each side. Zone offsets are
    // smaller than a day, so the two probes fall on either side of a change near the reading.
    const int before = localOffsetAt(wall - kMsecsPerDay);
    const int after = localOffsetAt(wall + kMsecsPerDay);
    // An offset fits if the instant it yields really has that offset. In New York's spring change
    // 02:30 fits neither -18000 nor -14400, so it is skipped; in autumn 01:30 fits both, so it is
    // shown twice. Both cases end with the offset before the change.
    const bool readsBefore = localOffsetAt(wall - qint64(before) * 1000) == before;
    const bool readsAfter = localOffsetAt(wall - qint64(after) * 1000) == after;
    // Shown once: local time itself, as long as Qt reads it the same way.
    if (readsBefore != readsAfter || (readsBefore && before == after)) {
        offset = readsBefore ? before : after;
        const QDateTime local(date, time, Qt::LocalTime);
        if (local.isValid() && local.offsetFromUtc() == offset)
            return local;
        // Qt reads the time differently here, so the offset found is fixed explicitly.
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    // Skipped, or shown twice: the offset before the change.
    return QDateTime(date, time, Qt::OffsetFromUTC, before);
}

// yyyy-MM-ddTHH:mm:ss.zzz±hh:mm, written by hand: once per date-time of every reply.
QString isoText(int year, int month, int day, int hour, int minute, int second, int msec, int offset)
{
    // The sign is written separately, so the parts come from the absolute value: -16200 seconds
    // are 270 minutes, written as "-04:30".
    const int offsetMinutes = std::abs(offset) / 60;
    // The longest text, with a minus sign and a five-digit year, has 31 characters.
    char16_t buffer[32];
    char16_t *out = buffer;
    // Writes right to left with leading zeros and moves on by the width: put(7, 2) gives "07".
    const auto put = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    if (year < 0) {
        *out++ = u'-';
        year = -year;
    }
    put(year, year > 9999 ? 5 : 4);
    *out++ = u'-';
    put(month, 2);
    *out++ = u'-';
    put(day, 2);
    *out++ = u'T';
    put(hour, 2);
    *out++ = u':';
    put(minute, 2);
    *out++ = u':';
    put(second, 2);
    *out++ = u'.';
    put(msec, 3);
    *out++ = offset < 0 ? u'-' : u'+';
    put(offsetMinutes / 60, 2);
    *out++ = u':';
    put(offsetMinutes % 60, 2);
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

} // namespace

DateHelper::DateHelper(QObject *parent)
    : QObject(parent)
{
}

void DateHelper::setClock(Clock source)
{
    clockSource() = std::move(source);
}

QTimeZone DateHelper::serverTimeZone()
{
    return configuredZone().zone;
}

QDateTime DateHelper::currentServerDateTime()
{
    // The date and time are the server's, but the offset is the computer's, so the result is for
    // showing and comparing readings, not for use as an instant.
    return labelledLocal(wallClock(nowUtc(), configuredZone()));
}

QDate DateHelper::currentServerDate()
{
    return currentServerDateTime().date();
}

QString DateHelper::formatDateTime(const QDateTime &date, const QString &format, const QTimeZone &timeZone)
{
    if (!date.isValid())
        return QString();
    // An invalid zone is replaced by UTC, while an invalid date above gives an empty text.
    return formatIn(date, format, Zone(timeZone.isValid() ? timeZone : QTimeZone::utc()));
}

QString DateHelper::formatDateTime(const QDateTime &date, const QString &format)
{
    if (!date.isValid())
        return QString();
    return formatIn(date, format, configuredZone());
}

bool DateHelper::isIsoDateTime(const QString &text)
{
    // The whole text must be
    //   [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{3})?(Z|[+-][0-9]{2}:?[0-9]{2})?
    // Checked by hand: it runs for every text value of every reply.
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
    const qsizetype size = text.size();
    if (size < 19)
        return false;
    const QChar *c = text.constData();
    const auto isDigit = [](QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; };
    const auto digits = [&](qsizetype from, qsizetype count) {
        // The length is tested before any character is read, so the checks below may ask for
        // digits beyond the end.
        if (from + count > size)
            return false;
        for (qsizetype i = from; i < from + count; ++i) {
            if (!isDigit(c[i]))
                return false;
        }
        return true;
    };
    // Only the shape is checked, not the ranges: month 99 passes here.
    for (qsizetype i = 0; i < 19; ++i) {
        if (kShape[i] == 'd' ? !isDigit(c[i]) : c[i].unicode() != char16_t(kShape[i]))
            return false;
    }
    qsizetype at = 19;
    if (at < size && c[at] == u'.') {
        if (!digits(at + 1, 3))
            return false;
        at += 4;
    }
    if (at == size)
        return true;
    if (c[at] == u'Z')
        return at + 1 == size;
    if (c[at] != u'+' && c[at] != u'-')
        return false;
    if (!digits(at + 1, 2))
        return false;
    at += 3;
    // The colon is optional, the minutes are not: "+05:30" and "+0530" pass, "+05" does not.
    if (at < size && c[at] == u':')
        ++at;
    return digits(at, 2) && at + 2 == size;
}

QDateTime DateHelper::toServerDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    return labelledLocal(wallClock(dateTime, configuredZone()));
}

QDateTime DateHelper::asServerDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    // The opposite of toServerDateTime(): 09:00 stays 09:00 and is declared to be server time, so
    // the instant may change while the digits do not.
    return QDateTime(dateTime.date(), dateTime.time(), configuredZone().zone);
}

bool DateHelper::isWholeMonth(QDate from, QDate to)
{
    return from.isValid() && to.isValid() && from.day() == 1 && to.day() == to.daysInMonth()
           && from.year() == to.year() && from.month() == to.month();
}

bool DateHelper::isWholeQuarter(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid() || from.day() != 1 || (from.month() - 1) % 3 != 0)
        return false;
    // The start month is 1, 4, 7 or 10 by now, so adding 2 stays within the year. From April 1 the
    // end has to be June 30.
    const QDate lastMonth(from.year(), from.month() + 2, 1);
    return to == QDate(from.year(), from.month() + 2, lastMonth.daysInMonth());
}

QTimeZone DateHelper::abbreviationZone(const QString &abbreviation)
{
    static const QHash<QString, QByteArray> zones{
        {QStringLiteral("AT"), QByteArrayLiteral("America/Halifax")},
        {QStringLiteral("ET"), QByteArrayLiteral("America/New_York")},
        {QStringLiteral("CT"), QByteArrayLiteral("America/Chicago")},
        // The load boards write mountain time as "M"; "MT" is no key of theirs.
        {QStringLiteral("M"), QByteArrayLiteral("America/Denver")},
        {QStringLiteral("PT"), QByteArrayLiteral("America/Los_Angeles")},
        {QStringLiteral("AK"), QByteArrayLiteral("America/Anchorage")},
        {QStringLiteral("HST"), QByteArrayLiteral("Pacific/Honolulu")},
        {QStringLiteral("SST"), QByteArrayLiteral("Pacific/Pago_Pago")},
        {QStringLiteral("MHT"), QByteArrayLiteral("Pacific/Kwajalein")},
        {QStringLiteral("ChST"), QByteArrayLiteral("Pacific/Guam")},
        {QStringLiteral("PWT"), QByteArrayLiteral("Pacific/Palau")},
    };
    const auto found = zones.constFind(abbreviation);
    // An unknown abbreviation gives an invalid zone, which parseServerDateTime() takes as the sign
    // to leave the reading unshifted.
    return found == zones.constEnd() ? QTimeZone() : QTimeZone(found.value());
}

QDateTime DateHelper::parseServerDateTime(const QString &text, const QString &abbreviation)
{
    const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
    if (!read.isValid())
        return QDateTime();
    const QTimeZone zone = abbreviationZone(abbreviation);
    if (zone.isValid()) {
        // With a known abbreviation the digits are taken as UTC and moved to that zone's clock:
        // 18:00 with "CT" in winter gives 12:00.
        const QDateTime instant(read.date(), read.time(), Qt::UTC);
        return labelledLocal(wallClock(instant, Zone(zone)));
    }
    return labelledLocal(read);
}

QString DateHelper::toIsoString(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return isoText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec(),
                   dateTime.offsetFromUtc());
}

// Reads the text, finds the instant and writes the server's reading with the computer's offset.
// With a server zone of Chicago and a computer in New York, 18:00 "Z" on a January day becomes
// "T12:00:00.000-05:00". `iso` is written only when the answer is true.
bool DateHelper::toServerIsoString(QByteArrayView text, QString &iso)
{
    // yyyy-MM-ddTHH:mm:ss(.zzz)?(Z|[+-]hh:?mm)?, as isIsoDateTime() takes it.
    const qsizetype size = text.size();
    // 19 characters are the bare date and time; 4 for the milliseconds and 6 for an offset with a
    // colon make 29.
    if (size < 19 || size > 29)
        return false;
    const char *c = text.data();
    const auto number = [c](qsizetype from, int count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            // As unsigned numbers, characters below '0' become very large, so one comparison
            // rejects everything that is not a digit. The length is not checked here; callers do
            // that first.
            const unsigned digit = unsigned(c[i]) - unsigned('0');
            if (digit > 9)
                return -1;
            value = value * 10 + int(digit);
        }
        return value;
    };
    if (c[4] != '-' || c[7] != '-' || c[10] != 'T' || c[13] != ':' || c[16] != ':')
        return false;
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    // The month is tested before daysInMonth() uses it as an index. The -1 of a failed number()
    // falls below each lower bound.
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    qsizetype at = 19;
    int msec = 0;
    if (at < size && c[at] == '.') {
        if (at + 4 > size || (msec = number(at + 1, 3)) < 0)
            return false;
        at += 4;
    }
    bool local = false;
    int offset = 0;
    if (at == size) {
        local = true;
    } else if (c[at] == 'Z') {
        if (at + 1 != size)
            return false;
    } else if (c[at] == '+' || c[at] == '-') {
        const bool west = c[at] == '-';
        if (at + 3 > size)
            return false;
        const int hours = number(at + 1, 2);
        at += 3;
        if (at < size && c[at] == ':')
            ++at;
        // Exactly two characters must remain, which rules out missing minutes as well as trailing
        // text.
        if (at + 2 != size)
            return false;
        const int minutes = number(at, 2);
        if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59)
            return false;
        // "-05:30" gives (5 * 60 + 30) * 60 * -1 = -19800 seconds.
        offset = (hours * 60 + minutes) * 60 * (west ? -1 : 1);
    } else {
        return false;
    }

    const qint64 wallDay = daysFromCivil(year, month, day);
    const qint64 wall = wallDay * kMsecsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    // Without an offset the text is the computer's local time. On a day whose offset changes, a
    // reading may have no single instant, so the call gives up.
    if (local && !localDayOffset(wallDay, offset))
        return false;
    const qint64 instant = wall - qint64(offset) * 1000;

    const qint64 serverWall = instant + qint64(offsetFromUtc(configuredZone(), instant)) * 1000;
    // Rounds down for instants before 1970: a reading of -1 ms belongs to day -1, where plain
    // division would give day 0.
    const qint64 serverDay = (serverWall >= 0 ? serverWall : serverWall - kMsecsPerDay + 1) / kMsecsPerDay;
    int label = 0;
    // The label is the computer's offset on the server's day, which may be another day than the
    // one in the text; a day with a change is refused here too.
    if (!localDayOffset(serverDay, label))
        return false;
    int serverYear = 0;
    int serverMonth = 0;
    int serverDate = 0;
    civilFromDays(serverDay, serverYear, serverMonth, serverDate);
    // Lies between 0 and 86399999 because the day was rounded down: 45296789 splits into
    // 12:34:56.789.
    const int msecOfDay = int(serverWall - serverDay * kMsecsPerDay);
    iso = isoText(serverYear, serverMonth, serverDate, msecOfDay / 3600000, msecOfDay / 60000 % 60,
                  msecOfDay / 1000 % 60, msecOfDay % 1000, label);
    return true;
}

#include "moc_datehelper.cpp"
