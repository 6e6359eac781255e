#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds a purchase order by its transaction id, or lists them all.
class QBPurchaseOrderQuery : public IQBQueryFieldRequest
{
public:
    explicit QBPurchaseOrderQuery(QObject *parent = nullptr);

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
