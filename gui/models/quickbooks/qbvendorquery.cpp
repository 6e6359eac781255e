#include "gui/models/quickbooks/qbvendorquery.h"

QBVendorQuery::QBVendorQuery(int startPosition, int maxResults, QObject *parent)
    : IQBQueryFieldRequest(startPosition, maxResults, parent)
{
    entity = QStringLiteral("Vendor");
}

QString QBVendorQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name);
}

QString QBVendorQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Vendor"), QStringLiteral("DisplayName"), name);
}
