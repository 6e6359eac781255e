#include "gui/models/dashboard/ordersmodel.h"

#include "core/datetime/datehelper.h"

OrdersModel::OrdersModel(QObject *parent)
    : WidgetDataListModel(QStringLiteral("widgets/orders"), parent)
{
    addPickupAndDayFilters();
}

void OrdersModel::setCalcByPickup(bool on)
{
    if (m_calcByPickup == on)
        return;
    m_calcByPickup = on;
    emit filterChanged();
}

void OrdersModel::setCalcPerDay(bool on)
{
    if (m_calcPerDay == on)
        return;
    m_calcPerDay = on;
    emit filterChanged();
}

QUrlQuery OrdersModel::query() const
{
    return dayRangeQuery(DateHelper::currentServerDate(), m_calcPerDay, m_calcByPickup);
}
