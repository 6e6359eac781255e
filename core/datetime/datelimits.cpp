#include "core/datetime/datelimits.h"

namespace {

constexpr int kWindowMonths = 2;

} // namespace

DateLimits::DateLimits(QObject *parent)
    : QObject(parent)
{
}

QDateTime DateLimits::addMonthsCarried(const QDateTime &dateTime, int months)
{
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    // The first of the target month, then the day counted on from there, so that a
    // day the month lacks lands in the month after.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    QDateTime moved = dateTime;
    moved.setDate(first.addDays(date.day() - 1));
    return moved;
}

QDateTime DateLimits::earliest(const QDateTime &planned)
{
    return addMonthsCarried(planned, -kWindowMonths);
}

QDateTime DateLimits::latest(const QDateTime &planned)
{
    return addMonthsCarried(planned, kWindowMonths);
}

#include "moc_datelimits.cpp"
