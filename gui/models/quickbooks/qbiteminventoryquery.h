#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds one inventory item by id or, without id, by its whole name.
class QBItemInventoryQuery : public IQBQueryFieldRequest
{
public:
    explicit QBItemInventoryQuery(QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
