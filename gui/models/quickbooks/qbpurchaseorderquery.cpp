/*
 * Supplies the desktop and online filters for purchase orders; the base class builds both, and the
 * two empty arguments add no further criteria.
 */
#include "gui/models/quickbooks/qbpurchaseorderquery.h"

QBPurchaseOrderQuery::QBPurchaseOrderQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("PurchaseOrder");
}

QString QBPurchaseOrderQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("TxnID"), QString(), QString());
}

QString QBPurchaseOrderQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("PurchaseOrder"), QString(), QString());
}
