#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds customers by id or display name, or pages through all of them.
class QBCustomerQuery : public IQBQueryFieldRequest
{
public:
    explicit QBCustomerQuery(int startPosition = 1, int maxResults = 100, QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
