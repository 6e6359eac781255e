/*
 * Builds the filters that look up an invoice, leaving the choice between id and number to the base
 * class's select helpers.
 */
#include "gui/models/quickbooks/qbinvoicequery.h"

QBInvoiceQuery::QBInvoiceQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("Invoice");
}

QString QBInvoiceQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("TxnID"), QString(), docNumber);
}

QString QBInvoiceQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Invoice"), QStringLiteral("DocNumber"), docNumber);
}
