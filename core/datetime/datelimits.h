#pragma once

#include <QDateTime>
#include <QObject>

// The window of dates a user may enter around a planned date: the planned date
// with its month moved back and forth, same day and time of day. A day past the
// end of the target month runs over into the month after (31 December moves to
// 31 October and to 3 March, 2 March in a leap year), it is never clamped.
// Stateless: pages use one object per engine, program code calls the statics.
class DateLimits : public QObject
{
    Q_OBJECT
public:
    explicit DateLimits(QObject *parent = nullptr);

    // The date-time with its month moved by `months`, day and time carried as
    // described above; an invalid date-time for an invalid one.
    Q_INVOKABLE static QDateTime addMonthsCarried(const QDateTime &dateTime, int months);
    // The first and last date-times accepted around the planned one (two months
    // either side); invalid, that is no limit, without a planned date.
    Q_INVOKABLE static QDateTime earliest(const QDateTime &planned);
    Q_INVOKABLE static QDateTime latest(const QDateTime &planned);
};
