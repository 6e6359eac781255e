/*
 * Looks customers up by handing the field names of each platform to the base class helpers: ListID
 * and FullName on the desktop, DisplayName online.
 */
#include "gui/models/quickbooks/qbcustomerquery.h"

QBCustomerQuery::QBCustomerQuery(int startPosition, int maxResults, QObject *parent)
    : IQBQueryFieldRequest(startPosition, maxResults, parent)
{
    entity = QStringLiteral("Customer");
}

QString QBCustomerQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name);
}

QString QBCustomerQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Customer"), QStringLiteral("DisplayName"), name);
}
