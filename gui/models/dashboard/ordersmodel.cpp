/*
 * Binds the shared day-range list to the order figures' request path.
 */
#include "gui/models/dashboard/ordersmodel.h"

OrdersModel::OrdersModel(QObject *parent)
    : DayRangeListModel(QStringLiteral("widgets/orders"), parent)
{
}

#include "moc_ordersmodel.cpp"
