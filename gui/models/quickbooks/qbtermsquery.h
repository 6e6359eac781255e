#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds a terms record by id or name.
class QBTermsQuery : public IQBQueryFieldRequest
{
public:
    explicit QBTermsQuery(QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
