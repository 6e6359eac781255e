#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds accounts by id or name, or pages through all of them, inactive ones
// included. The desktop answer carries only the elements the account import reads.
class QBAccountQuery : public IQBQueryFieldRequest
{
public:
    explicit QBAccountQuery(int startPosition = 1, int maxResults = 100, QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
