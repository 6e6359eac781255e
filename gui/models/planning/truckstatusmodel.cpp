/*
 * Fills the list once, in the constructor, with three order statuses; a row's value is the number
 * of its OrderModel::Status and its label comes from OrderModel::statusName(), so code reading the
 * choice should compare numbers, not texts.
 */
#include "gui/models/planning/truckstatusmodel.h"

#include "gui/models/orders/ordermodel.h"

TruckStatusModel::TruckStatusModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    const auto add = [this](OrderModel::Status status, const QString &toolTip) {
        addItemWithToolTip(OrderModel::statusName(int(status)), QString(), toolTip, int(status), false);
    };
    add(OrderModel::Status::Assigned, tr("Truck is assigned to the Order with Assigned status on the current day"));
    add(OrderModel::Status::InProgress,
        tr("Truck is assigned to the Order with In Progress status on the current day"));
    add(OrderModel::Status::Delivered, tr("Truck is assigned to the Order with Delivered status on the current day"));
}

#include "moc_truckstatusmodel.cpp"
