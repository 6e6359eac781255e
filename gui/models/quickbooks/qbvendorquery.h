#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds vendors by id or display name, or pages through all of them.
class QBVendorQuery : public IQBQueryFieldRequest
{
public:
    explicit QBVendorQuery(int startPosition = 1, int maxResults = 100, QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
