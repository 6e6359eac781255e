/*
 * Looks up service items by id or name; only the online form has to add the kind of item as a
 * condition.
 */
#include "gui/models/quickbooks/qbitemservicequery.h"

QBItemServiceQuery::QBItemServiceQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("ItemService");
}

QString QBItemServiceQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name);
}

QString QBItemServiceQuery::onlineWhere()
{
    // Online every kind of item is in one table.
    QString text = selectWhere(QStringLiteral("Item"), QStringLiteral("Name"), name);
    // An id already picks a single item, so the kind is added just for a search by name.
    if (id.isEmpty() && !name.isEmpty())
        text += QLatin1String(" AND Type='Service'");
    return text;
}
