#pragma once

#include "server/filters/filterfield.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace standin {

// What a filter is read against: the collection and tenant whose rows are listed,
// the company's time zone (for calendar dates and NOW()), the current time, and
// the lookup of field names allowed in this collection.
struct FilterContext
{
    QString collection;
    QString tenant;
    QTimeZone zone = QTimeZone::utc();
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The caller's user id as the client knows it; unset for the server's own reads.
    std::optional<qint64> userId;
    // Case-insensitive; answers nothing for a name that is not a field.
    std::function<std::optional<FilterField>(const QString &name)> resolve;

    // Today's date in the company's zone.
    QDate today() const { return now.toTimeZone(zone).date(); }
};

} // namespace standin
