#include "gui/models/quickbooks/qbtermsquery.h"

QBTermsQuery::QBTermsQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("Term");
}

QString QBTermsQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name);
}

QString QBTermsQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Term"), QStringLiteral("Name"), name);
}
