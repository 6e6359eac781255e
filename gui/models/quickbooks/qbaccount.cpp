#include "gui/models/quickbooks/qbaccount.h"

#include "gui/models/quickbooks/qbaccountquery.h"

QBAccount::QBAccount(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Account");
}

void QBAccount::updateFromResponse(QBResponseShared response)
{
    IQBAddFieldRequest::updateFromResponse(response);
    if (!response)
        return;
    const int type = QBTypes::accountTypeFromString(response->value(QStringLiteral("AccountType")));
    if (type == int(accountType))
        accountSubType = QBTypes::AccountSubType(
            QBTypes::accountSubTypeFromString(response->value(QStringLiteral("AccountSubType"))));
    else
        accountSubType = QBTypes::AccountSubType(QBTypes::defaultSubType(int(accountType)));
}

IQBQueryFieldRequest *QBAccount::makeQuery()
{
    auto *query = new QBAccountQuery(1, 100, nullptr);
    query->id = id;
    query->name = name;
    return query;
}

QString QBAccount::desktopFields()
{
    QString fields = element(QStringLiteral("Name"), name, 41) + QLatin1String("<IsActive >")
        + (active ? QLatin1String("true") : QLatin1String("false")) + QLatin1String("</IsActive >");
    if (!parentId.isEmpty())
        fields += QLatin1String("<ParentRef>") + fullElement(QStringLiteral("ListID"), parentId)
            + QLatin1String("</ParentRef>");
    if (accountType != QBTypes::AccountType::None)
        fields += element(QStringLiteral("AccountType"), QBTypes::accountTypeKey(int(accountType)));
    return fields + element(QStringLiteral("AccountNumber"), accountNumber);
}

QJsonObject QBAccount::onlineFields()
{
    QJsonObject object{{QStringLiteral("Active"), active}};
    putText(object, QStringLiteral("Id"), id);
    putText(object, QStringLiteral("Name"), name, 100);
    putText(object, QStringLiteral("AcctNum"), accountNumber);
    if (accountClass != QBTypes::AccountClass::None)
        object.insert(QStringLiteral("Classification"), QBTypes::accountClassKey(int(accountClass)));
    if (!parentId.isEmpty())
        object.insert(QStringLiteral("ParentRef"), QJsonObject{{QStringLiteral("value"), parentId}});
    if (accountType != QBTypes::AccountType::None)
        object.insert(QStringLiteral("AccountType"), QBTypes::accountTypeOnlineName(int(accountType)));
    object.insert(QStringLiteral("SubAccount"), !parentId.isEmpty());
    if (accountSubType != QBTypes::AccountSubType::None)
        object.insert(QStringLiteral("AccountSubType"), QBTypes::accountSubTypeKey(int(accountSubType)));
    return object;
}
