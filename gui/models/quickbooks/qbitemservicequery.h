#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds one service item by id or, without id, by its whole name.
class QBItemServiceQuery : public IQBQueryFieldRequest
{
public:
    explicit QBItemServiceQuery(QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
