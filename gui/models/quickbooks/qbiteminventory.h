#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"

// An inventory item of the accounting package: one of the shop's parts. Online
// it always tracks its quantity, starting from none.
class QBItemInventory : public IQBAddFieldRequest
{
public:
    explicit QBItemInventory(QObject *parent = nullptr);

    // An inventory item query carrying id and the whole name.
    IQBQueryFieldRequest *makeQuery() override;

    QString name;
    // Account ids (ListID on the desktop, Id online); each may be empty.
    QString incomeAccount;
    // The cost of goods sold account.
    QString expenseAccount;
    QString assetAccount;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
