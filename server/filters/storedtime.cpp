#include "server/filters/storedtime.h"

#include <QRegularExpression>

namespace standin {

bool StoredTime::isNow(const QString &text)
{
    return text.trimmed().compare(QLatin1String("now()"), Qt::CaseInsensitive) == 0;
}

bool StoredTime::isDateOnly(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return pattern.match(text).hasMatch();
}

std::optional<QDate> StoredTime::parseDate(const QString &text)
{
    if (!isDateOnly(text))
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> StoredTime::parseDateTime(const QString &text, const QTimeZone &zone)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})[T ](\\d{1,2}:\\d{2}(?::\\d{2}(?:[.,]\\d{1,9})?)?)(Z|[+-]\\d{2}:?\\d{2})?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    QString timeText = match.captured(2);
    // The client's search fields write the hour without a leading zero ("9:05").
    if (timeText.indexOf(QLatin1Char(':')) == 1)
        timeText.prepend(QLatin1Char('0'));
    timeText.replace(QLatin1Char(','), QLatin1Char('.'));
    // Qt reads at most milliseconds.
    const qsizetype dot = timeText.indexOf(QLatin1Char('.'));
    if (dot >= 0 && timeText.size() - dot > 4)
        timeText.truncate(dot + 4);
    QTime time = QTime::fromString(timeText, Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString offset = match.captured(3);
    if (offset.isEmpty())
        return QDateTime(date, time, zone);
    if (offset == QLatin1String("Z"))
        return QDateTime(date, time, QTimeZone::utc());
    QString digits = offset.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.mid(2, 2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = (hours * 3600 + minutes * 60) * (offset.startsWith(QLatin1Char('-')) ? -1 : 1);
    return QDateTime(date, time, QTimeZone(seconds));
}

QString StoredTime::dateText(QDate date)
{
    return date.toString(Qt::ISODate);
}

QString StoredTime::dateTimeText(const QDateTime &dateTime)
{
    return dateTime.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QDateTime StoredTime::startOfDay(QDate date, const QTimeZone &zone)
{
    return date.startOfDay(zone);
}

std::optional<QString> StoredTime::normalizeDateTime(const QString &text, const QTimeZone &zone)
{
    if (const auto dateTime = parseDateTime(text, zone))
        return dateTimeText(*dateTime);
    if (const auto date = parseDate(text))
        return dateTimeText(startOfDay(*date, zone));
    return std::nullopt;
}

std::optional<QString> StoredTime::normalizeDate(const QString &text, const QTimeZone &zone)
{
    if (const auto date = parseDate(text))
        return dateText(*date);
    if (const auto dateTime = parseDateTime(text, zone))
        return dateText(dateTime->toTimeZone(zone).date());
    return std::nullopt;
}

} // namespace standin
