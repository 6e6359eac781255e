#include "gui/models/quickbooks/qbtaxcodequery.h"

QBTaxCodeQuery::QBTaxCodeQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("SalesTaxCode");
}

QString QBTaxCodeQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("Name"), name);
}

QString QBTaxCodeQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("TaxCode"), QStringLiteral("Name"), name);
}
