#include "gui/models/orders/orderstopmodel.h"

QString OrderStopModel::typeName(int type)
{
    switch (type) {
    case None:
        return tr("None");
    case Pickup:
        return tr("Pickup");
    case Delivery:
        return tr("Delivery");
    case SplitPickup:
        return tr("Split Pickup");
    case SplitDrop:
        return tr("Split Drop");
    case LTLPickup:
        return tr("LTL Pickup");
    case LTLDelivery:
        return tr("LTL Delivery");
    case Stop:
        return tr("Stop");
    case OrderPickup:
        return tr("Order Pickup");
    case OrderDelivery:
        return tr("Order Delivery");
    case EmptyMove:
        return tr("Empty Move");
    default:
        return QString();
    }
}

QString OrderStopModel::statusName(int status)
{
    switch (status) {
    case InProgress:
        return tr("In Progress");
    case Dispatched:
        return tr("Dispatched");
    case Available:
        return tr("Available");
    case CheckedIn:
        return tr("Checked In");
    default:
        return QString();
    }
}

bool OrderStopModel::isTypeCloneable(int type)
{
    return type == Pickup || type == Delivery || type == SplitDrop || type == Stop;
}
