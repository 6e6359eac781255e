/*
 * Builds the account lookup in two forms, an XML filter for the desktop and a SELECT text for the
 * online service.
 */
#include "gui/models/quickbooks/qbaccountquery.h"

#include <QStringList>

QBAccountQuery::QBAccountQuery(int startPosition, int maxResults, QObject *parent)
    : IQBQueryFieldRequest(startPosition, maxResults, parent)
{
    entity = QStringLiteral("Account");
}

QString QBAccountQuery::desktopFilter()
{
    // readDesktopAccounts depends on this list: an element it starts to read must be requested
    // here too, or the answer will not carry it.
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), name)
        + QLatin1String("<ActiveStatus>All</ActiveStatus>"
                        "<IncludeRetElement>ListID</IncludeRetElement>"
                        "<IncludeRetElement>Name</IncludeRetElement>"
                        "<IncludeRetElement>AccountType</IncludeRetElement>"
                        "<IncludeRetElement>AccountNumber</IncludeRetElement>"
                        "<IncludeRetElement>ParentRef</IncludeRetElement>"
                        "<IncludeRetElement>IsActive</IncludeRetElement>");
}

QString QBAccountQuery::onlineWhere()
{
    // The online service leaves inactive records out unless Active is part of the condition. With
    // id 42 the text ends in AND Id='42', and the name is then not looked at.
    QStringList conditions{QStringLiteral("Active IN (true, false)")};
    if (!id.isEmpty())
        conditions << QLatin1String("Id='") + escapeQuery(id) + QLatin1Char('\'');
    else if (!name.isEmpty())
        conditions << QLatin1String("Name='") + escapeQuery(name) + QLatin1Char('\'');
    return QLatin1String("SELECT * FROM Account WHERE ") + conditions.join(QLatin1String(" AND "));
}
