#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace standin {

// How the server keeps dates and times, and how it reads the client's texts.
// A date-time is kept as UTC text "yyyy-MM-ddTHH:mm:ss.zzzZ", so text order is
// time order and an index serves ranges; a date as "yyyy-MM-dd". Client texts
// carry an offset ("...-05:00", "...Z"); a text without one is read as wall-clock
// time of the company's zone.
class StoredTime
{
public:
    static bool isNow(const QString &text);
    static bool isDateOnly(const QString &text);

    static std::optional<QDate> parseDate(const QString &text);
    static std::optional<QDateTime> parseDateTime(const QString &text, const QTimeZone &zone);

    static QString dateText(QDate date);
    static QString dateTimeText(const QDateTime &dateTime);

    // The instant at which the given calendar day starts in the zone.
    static QDateTime startOfDay(QDate date, const QTimeZone &zone);

    // A date-time text as stored (UTC), a date text as stored, or nothing when
    // the text is neither.
    static std::optional<QString> normalizeDateTime(const QString &text, const QTimeZone &zone);
    static std::optional<QString> normalizeDate(const QString &text, const QTimeZone &zone);
};

} // namespace standin
