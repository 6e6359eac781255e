/*
 * Looks employees up by a name composed from its two parts, used for both platforms.
 */
#include "gui/models/quickbooks/qbemployeequery.h"

QBEmployeeQuery::QBEmployeeQuery(QObject *parent)
    : IQBQueryFieldRequest(parent)
{
    entity = QStringLiteral("Employee");
}

QString QBEmployeeQuery::desktopFilter()
{
    return selectFilter(QStringLiteral("ListID"), QStringLiteral("FullName"), displayName());
}

QString QBEmployeeQuery::onlineWhere()
{
    return selectWhere(QStringLiteral("Employee"), QStringLiteral("DisplayName"), displayName());
}

QString QBEmployeeQuery::displayName() const
{
    // Without a first name the last name stands alone, so no leading blank gets into the
    // comparison.
    return firstName.isEmpty() ? lastName : firstName + QLatin1Char(' ') + lastName;
}
