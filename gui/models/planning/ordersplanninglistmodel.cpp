#include "gui/models/planning/ordersplanninglistmodel.h"

#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

#include <QMetaEnum>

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

uint OrdersPlanningListModel::truckId(int row) const
{
    return extraValue(row, TruckIdField).toUInt();
}

uint OrdersPlanningListModel::carrierId(int row) const
{
    return extraValue(row, CarrierIdField).toUInt();
}

int OrdersPlanningListModel::orderType(int row) const
{
    if (row < 0 || row >= m_storedRows.size())
        return 0;
    const QByteArray key = extraValue(row, TypeField).toString().toLatin1();
    bool known = false;
    const int type = QMetaEnum::fromType<OrderModel::Type>().keyToValue(key.constData(), &known);
    return known ? type : -1;
}

bool OrdersPlanningListModel::hold(int row) const
{
    return extraValue(row, HoldField).toBool();
}

QVariant OrdersPlanningListModel::formatValue(int visualColumn, const QVariant &value) const
{
    constexpr int kFileTypesColumn = 70;
    if (activeColumns() && activeColumns()->index(visualColumn, 0).data(ColumnsModel::IdRole).toInt() == kFileTypesColumn)
        return OrderFileModel::typesText(value.toString());
    return OrdersListModel::formatValue(visualColumn, value);
}

#include "moc_ordersplanninglistmodel.cpp"
