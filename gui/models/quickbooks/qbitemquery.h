#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds an item by id or name.
class QBItemQuery : public IQBQueryFieldRequest
{
public:
    explicit QBItemQuery(QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
