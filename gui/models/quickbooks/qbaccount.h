#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/qbtypes.h"

// An entry of the chart of accounts. Its detail type follows the accounting package
// unless its type was changed there.
class QBAccount : public IQBAddFieldRequest
{
public:
    explicit QBAccount(QObject *parent = nullptr);

    // The base identity update, then the detail type: the response's when its type
    // equals ours (-1 when it names none), else our type's default.
    void updateFromResponse(QBResponseShared response) override;
    // An account query (1, 100) carrying id and name.
    IQBQueryFieldRequest *makeQuery() override;

    QString name;
    QBTypes::AccountType accountType = QBTypes::AccountType::None;
    QBTypes::AccountClass accountClass = QBTypes::AccountClass::None;
    // May hold -1 after a response named no detail type.
    QBTypes::AccountSubType accountSubType = QBTypes::AccountSubType::None;
    QString accountNumber;
    // Set for a sub-account; the written sub-account flag follows it.
    QString parentId;
    // The record's own flag; not sent.
    bool subAccount = false;
    bool active = true;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
