#include "gui/models/planning/planningcalendaritemsmodel.h"

PlanningCalendarItemsModel::PlanningCalendarItemsModel(QObject *parent)
    : QAbstractListModel(parent)
{
    PlanningCalendarItem::registerMetaTypes();
    qRegisterMetaType<PlanningCalendarItemsModel>("PlanningCalendarItemsModel");
}

PlanningCalendarItemsModel::PlanningCalendarItemsModel(const PlanningCalendarItemsModel &other)
    : QAbstractListModel(other.QObject::parent())
    , m_items(other.m_items)
{
}

int PlanningCalendarItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant PlanningCalendarItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const PlanningCalendarItem &item = m_items.at(index.row());
    switch (role) {
    case ItemIdRole:
        return QVariant::fromValue<uint>(item.id);
    case TableNameRole:
        return item.tableName;
    case TitleRole:
        return item.title;
    case ItemColorRole:
        return item.color;
    case ToolTipValueRole:
        return item.toolTip;
    case OrderEventRole:
        return QVariant::fromValue(item.orderEvent);
    case PickupDelayRole:
        return QVariant::fromValue(item.pickupDelay);
    case DeliveryDelayRole:
        return QVariant::fromValue(item.deliveryDelay);
    case PickupOverlapRole:
        return QVariant::fromValue(item.pickupOverlap);
    case DeliveryOverlapRole:
        return QVariant::fromValue(item.deliveryOverlap);
    case ParentIdRole:
        return QVariant::fromValue<uint>(item.parentId);
    case ParentPropertyRole:
        return item.parentProperty;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanningCalendarItemsModel::roleNames() const
{
    return {{ItemIdRole, "itemId"},
            {TableNameRole, "tableName"},
            {TitleRole, "title"},
            {ItemColorRole, "itemColor"},
            {ToolTipValueRole, "toolTipValue"},
            {OrderEventRole, "orderEvent"},
            {PickupDelayRole, "pickupDelay"},
            {DeliveryDelayRole, "deliveryDelay"},
            {PickupOverlapRole, "pickupOverlap"},
            {DeliveryOverlapRole, "deliveryOverlap"},
            {ParentIdRole, "parentId"},
            {ParentPropertyRole, "parentProperty"}};
}

void PlanningCalendarItemsModel::setItems(QList<PlanningCalendarItem> items)
{
    beginResetModel();
    m_items.swap(items);
    endResetModel();
}

#include "moc_planningcalendaritemsmodel.cpp"
