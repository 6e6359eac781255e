#include "core/datetime/datehelper.h"

#include "core/settings/configurationmanager.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdio>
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

// The zone named by the TimeZone setting. Reading the setting and building a zone
// from its id cost more than the conversion itself: each thread keeps the zone until
// the settings change.
QTimeZone configuredZone()
{
    struct Cached
    {
        const ConfigurationManager *manager = nullptr;
        quint64 generation = 0;
        QString id;
        QTimeZone zone;
    };
    thread_local Cached cached;
    const ConfigurationManager &manager = ConfigurationManager::instance();
    const quint64 generation = manager.generation();
    if (cached.manager != &manager || cached.generation != generation) {
        const QString id = manager.getStringValue(ConfigurationManager::TimeZone);
        if (cached.manager == nullptr || id != cached.id) {
            const QTimeZone zone(id.toUtf8());
            cached.zone = zone.isValid() ? zone : QTimeZone::utc();
            cached.id = id;
        }
        cached.manager = &manager;
        cached.generation = generation;
    }
    return cached.zone;
}

// A zone's offset from UTC, kept per thread for the stretch between two transitions:
// the date-times of one table mostly fall into a few such stretches.
int offsetFromUtc(const QTimeZone &zone, const QDateTime &instant)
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
    const QByteArray id = zone.id();
    for (const Stretch &stretch : stretches) {
        if (msecs >= stretch.from && msecs < stretch.to && stretch.zoneId == id)
            return stretch.offset;
    }

    const int offset = zone.offsetFromUtc(instant);
    if (!zone.hasTransitions())
        return offset;
    constexpr qint64 kEver = std::numeric_limits<qint64>::max();
    Stretch stretch{id, msecs, msecs + 1, offset};
    const QTimeZone::OffsetData next = zone.nextTransition(instant);
    stretch.to = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : kEver;
    const QTimeZone::OffsetData previous = zone.previousTransition(instant);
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
QDateTime wallClock(const QDateTime &instant, const QTimeZone &zone)
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    const qint64 offset = qint64(offsetFromUtc(zone, instant)) * 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs + offset, Qt::UTC);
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
    return configuredZone();
}

QDateTime DateHelper::currentServerDateTime()
{
    return labelledLocal(wallClock(nowUtc(), serverTimeZone()));
}

QDate DateHelper::currentServerDate()
{
    return currentServerDateTime().date();
}

QString DateHelper::formatDateTime(const QDateTime &date, const QString &format, const QTimeZone &timeZone)
{
    if (!date.isValid())
        return QString();
    const QTimeZone zone = timeZone.isValid() ? timeZone : QTimeZone::utc();
    const QDateTime wall = wallClock(date, zone);
    return QDateTime(wall.date(), wall.time(), zone).toString(format);
}

QString DateHelper::formatDateTime(const QDateTime &date, const QString &format)
{
    return formatDateTime(date, format, serverTimeZone());
}

bool DateHelper::isIsoDateTime(const QString &text)
{
    // Most texts of a reply are no date-times: the fixed positions reject them cheaply.
    if (text.size() < 19 || text.size() > 29 || text.at(4) != QLatin1Char('-') || text.at(10) != QLatin1Char('T'))
        return false;
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]{3})?(Z|[+-][0-9]{2}:?[0-9]{2})?$"));
    return pattern.match(text).hasMatch();
}

QDateTime DateHelper::toServerDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    return labelledLocal(wallClock(dateTime, serverTimeZone()));
}

QDateTime DateHelper::asServerDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    return QDateTime(dateTime.date(), dateTime.time(), serverTimeZone());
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
        return labelledLocal(wallClock(instant, zone));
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
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d",
                                     date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                     time.second(), time.msec(), offset < 0 ? '-' : '+', offsetMinutes / 60,
                                     offsetMinutes % 60);
    return QString::fromLatin1(buffer, length);
}
