#include "gui/models/planning/ordersplanninglistmodel.h"

#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

OrdersPlanningListModel::OrdersPlanningListModel(QObject *parent)
    : OrdersListModel(parent)
{
}

void OrdersPlanningListModel::setDispatchEnabled(bool enabled)
{
    if (m_dispatchEnabled == enabled)
        return;
    m_dispatchEnabled = enabled;
    emit dispatchEnabledChanged();
}

QStringList OrdersPlanningListModel::extraFields() const
{
    return {QStringLiteral("truckId"), QStringLiteral("carrierId"), QStringLiteral("type"), QStringLiteral("hold")};
}

QVariant OrdersPlanningListModel::formatValue(int visualColumn, const QVariant &value) const
{
    constexpr int kFileTypesColumn = 70;
    if (activeColumns() && activeColumns()->index(visualColumn, 0).data(ColumnsModel::IdRole).toInt() == kFileTypesColumn)
        return OrderFileModel::typesText(value.toString());
    return OrdersListModel::formatValue(visualColumn, value);
}

#include "moc_ordersplanninglistmodel.cpp"
