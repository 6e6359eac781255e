/*
 * Looks up inventory items by id or name; only the online form has to add the kind of item as a
 * condition.
 */
#include "gui/models/quickbooks/qbiteminventoryquery.h"

QBItemInventoryQuery::QBItemInventoryQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("ItemInventory");
}

QString QBItemInventoryQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name);
}

QString QBItemInventoryQuery::onlineWhere()
{
    // Online every kind of item is in one table.
    QString text = selectWhere(QStringLiteral("Item"), QStringLiteral("Name"), name);
    // The kind narrows a search by name only; an id already picks a single item.
    if (id.isEmpty() && !name.isEmpty())
        text += QLatin1String(" AND Type='Inventory'");
    return text;
}
