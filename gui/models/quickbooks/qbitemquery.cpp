/*
 * Looks up items of whatever kind, so the online condition, unlike that of the inventory and
 * service queries, names no type.
 */
#include "gui/models/quickbooks/qbitemquery.h"

QBItemQuery::QBItemQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("Item");
}

QString QBItemQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("Name"), name);
}

QString QBItemQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Item"), QStringLiteral("Name"), name);
}
