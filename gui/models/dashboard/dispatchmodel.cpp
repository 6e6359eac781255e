#include "gui/models/dashboard/dispatchmodel.h"

#include "core/datetime/datehelper.h"

DispatchModel::DispatchModel(QObject *parent)
    : WidgetDataListModel(QStringLiteral("widgets/dispatch"), parent)
{
    addPickupAndDayFilters();
}

void DispatchModel::setCalcByPickup(bool on)
{
    if (m_calcByPickup == on)
        return;
    m_calcByPickup = on;
    emit filterChanged();
}

void DispatchModel::setCalcPerDay(bool on)
{
    if (m_calcPerDay == on)
        return;
    m_calcPerDay = on;
    emit filterChanged();
}

QUrlQuery DispatchModel::query() const
{
    return dayRangeQuery(DateHelper::currentServerDate(), m_calcPerDay, m_calcByPickup);
}
