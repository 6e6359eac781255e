#include "core/datetime/datehelper.h"

#include "core/settings/configurationmanager.h"

#include <QHash>

#include <cstdlib>
#include <limits>

namespace {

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
    const quint64 generation = manager.generation();
    if (cached.manager != &manager || cached.generation != generation) {
        const QString setting = manager.getStringValue(ConfigurationManager::TimeZone);
        if (cached.manager == nullptr || setting != cached.setting) {
            const QTimeZone zone(setting.toUtf8());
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
int offsetFromUtc(const Zone &zone, const QDateTime &instant)
{
    struct Stretch
    {
        QByteArray zoneId;
        qint64 from = 0; // first msec with this offset
        qint64 to = 0;   // first msec after it
        int offset = 0;
    };
    constexpr int kStretches = 8;
    thread_local Stretch stretches[kStretches];
    thread_local int nextSlot = 0;

    const qint64 msecs = instant.toMSecsSinceEpoch();
    for (const Stretch &stretch : stretches) {
        if (msecs >= stretch.from && msecs < stretch.to && stretch.zoneId == zone.id)
            return stretch.offset;
    }

    const QTimeZone &timeZone = zone.zone;
    const int offset = timeZone.offsetFromUtc(instant);
    if (!timeZone.hasTransitions())
        return offset;
    constexpr qint64 kEver = std::numeric_limits<qint64>::max();
    Stretch stretch{zone.id, msecs, msecs + 1, offset};
    const QTimeZone::OffsetData next = timeZone.nextTransition(instant);
    stretch.to = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : kEver;
    const QTimeZone::OffsetData previous = timeZone.previousTransition(instant);
    if (!previous.atUtc.isValid())
        stretch.from = -kEver;
    else if (previous.offsetFromUtc == offset)
        stretch.from = previous.atUtc.toMSecsSinceEpoch();
    if (stretch.to <= msecs) // not a usable answer: keep this instant alone
        stretch.to = msecs + 1;
    stretches[nextSlot] = stretch;
    nextSlot = (nextSlot + 1) % kStretches;
    return offset;
}

// The wall clock of an instant in a zone: UTC plus the zone's offset at that instant.
QDateTime wallClock(const QDateTime &instant, const Zone &zone)
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    const qint64 offset = qint64(offsetFromUtc(zone, instant)) * 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs + offset, Qt::UTC);
}

QString formatIn(const QDateTime &date, const QString &format, const Zone &zone)
{
    const QDateTime wall = wallClock(date, zone);
    return QDateTime(wall.date(), wall.time(), zone.zone).toString(format);
}

QDateTime labelledLocal(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::LocalTime);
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
        if (from + count > size)
            return false;
        for (qsizetype i = from; i < from + count; ++i) {
            if (!isDigit(c[i]))
                return false;
        }
        return true;
    };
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
    const QDate lastMonth(from.year(), from.month() + 2, 1);
    return to == QDate(from.year(), from.month() + 2, lastMonth.daysInMonth());
}

QTimeZone DateHelper::abbreviationZone(const QString &abbreviation)
{
    static const QHash<QString, QByteArray> zones{
        {QStringLiteral("AT"), QByteArrayLiteral("America/Halifax")},
        {QStringLiteral("ET"), QByteArrayLiteral("America/New_York")},
        {QStringLiteral("CT"), QByteArrayLiteral("America/Chicago")},
        {QStringLiteral("MT"), QByteArrayLiteral("America/Denver")},
        {QStringLiteral("PT"), QByteArrayLiteral("America/Los_Angeles")},
        {QStringLiteral("AK"), QByteArrayLiteral("America/Anchorage")},
        {QStringLiteral("HST"), QByteArrayLiteral("Pacific/Honolulu")},
        {QStringLiteral("SST"), QByteArrayLiteral("Pacific/Pago_Pago")},
        {QStringLiteral("MHT"), QByteArrayLiteral("Pacific/Kwajalein")},
        {QStringLiteral("ChST"), QByteArrayLiteral("Pacific/Guam")},
        {QStringLiteral("PWT"), QByteArrayLiteral("Pacific/Palau")},
    };
    const auto found = zones.constFind(abbreviation);
    return found == zones.constEnd() ? QTimeZone() : QTimeZone(found.value());
}

QDateTime DateHelper::parseServerDateTime(const QString &text, const QString &abbreviation)
{
    const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
    if (!read.isValid())
        return QDateTime();
    const QTimeZone zone = abbreviationZone(abbreviation);
    if (zone.isValid()) {
        const QDateTime instant(read.date(), read.time(), Qt::UTC);
        return labelledLocal(wallClock(instant, Zone(zone)));
    }
    return labelledLocal(asServerDateTime(read));
}

QString DateHelper::toIsoString(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int offset = dateTime.offsetFromUtc();
    const int offsetMinutes = std::abs(offset) / 60;

    // yyyy-MM-ddTHH:mm:ss.zzz±hh:mm, written by hand: once per date-time of every reply.
    char16_t buffer[32];
    char16_t *out = buffer;
    const auto put = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    int year = date.year();
    if (year < 0) {
        *out++ = u'-';
        year = -year;
    }
    put(year, year > 9999 ? 5 : 4);
    *out++ = u'-';
    put(date.month(), 2);
    *out++ = u'-';
    put(date.day(), 2);
    *out++ = u'T';
    put(time.hour(), 2);
    *out++ = u':';
    put(time.minute(), 2);
    *out++ = u':';
    put(time.second(), 2);
    *out++ = u'.';
    put(time.msec(), 3);
    *out++ = offset < 0 ? u'-' : u'+';
    put(offsetMinutes / 60, 2);
    *out++ = u':';
    put(offsetMinutes % 60, 2);
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}
