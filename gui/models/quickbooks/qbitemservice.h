#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"

// A service item of the accounting package: one of the shop's services.
class QBItemService : public IQBAddFieldRequest
{
public:
    explicit QBItemService(QObject *parent = nullptr);

    // A service item query carrying id and the whole name.
    IQBQueryFieldRequest *makeQuery() override;

    QString name;
    // ListID (desktop) or Id (online) of the income account; may be empty.
    QString incomeAccount;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
