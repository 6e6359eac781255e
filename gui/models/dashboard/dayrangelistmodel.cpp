/*
 * Builds the date range and date type sent with a list request; the two switches change them and
 * announce it through filterChanged.
 */
#include "gui/models/dashboard/dayrangelistmodel.h"

#include "core/datetime/datehelper.h"

DayRangeListModel::DayRangeListModel(const QString &path, QObject *parent)
    : WidgetDataListModel(path, parent)
{
    addPickupAndDayFilters();
}

void DayRangeListModel::setCalcByPickup(bool on)
{
    if (m_calcByPickup == on)
        return;
    m_calcByPickup = on;
    emit filterChanged();
}

void DayRangeListModel::setCalcPerDay(bool on)
{
    if (m_calcPerDay == on)
        return;
    m_calcPerDay = on;
    emit filterChanged();
}

QUrlQuery DayRangeListModel::query() const
{
    // Read once from the server's date, so both ends of the range rest on the same day.
    const QDate today = DateHelper::currentServerDate();
    const QString format = QStringLiteral("yyyy-MM-dd");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("dateTo"), today.toString(format));
    // By day both ends are equal; otherwise a today of the 15th gives the 8th.
    query.addQueryItem(QStringLiteral("dateFrom"), (m_calcPerDay ? today : today.addDays(-7)).toString(format));
    query.addQueryItem(QStringLiteral("type"), m_calcByPickup ? QStringLiteral("pickup") : QStringLiteral("delivery"));
    return query;
}

#include "moc_dayrangelistmodel.cpp"
