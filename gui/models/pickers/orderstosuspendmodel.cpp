#include "gui/models/pickers/orderstosuspendmodel.h"

OrdersToSuspendModel::OrdersToSuspendModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.contains(CheckedRole))
                    emit checkedListChanged();
            });
}

void OrdersToSuspendModel::addItem(const QString &id)
{
    bool ok = false;
    const uint number = id.toUInt(&ok, 10);
    if (!ok || number == 0 || rowOf(id) >= 0)
        return;
    Item item;
    item.id = id;
    item.text = id;
    appendItem(item);
}

void OrdersToSuspendModel::checkAll()
{
    if (checkedIds().size() == m_items.size())
        uncheckAll();
    else
        ListMenuItemsModel::checkAll();
}

bool OrdersToSuspendModel::isItemsChecked() const
{
    for (const Item &item : m_items) {
        if (item.checked)
            return true;
    }
    return false;
}

QList<uint> OrdersToSuspendModel::orderIds() const
{
    QList<uint> ids;
    for (const Item &item : m_items)
        ids.append(item.id.toUInt());
    return ids;
}

QList<uint> OrdersToSuspendModel::checkedOrderIds() const
{
    QList<uint> ids;
    for (const Item &item : m_items) {
        if (item.checked)
            ids.append(item.id.toUInt());
    }
    return ids;
}

#include "moc_orderstosuspendmodel.cpp"
