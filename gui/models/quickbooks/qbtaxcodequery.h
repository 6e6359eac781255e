#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds a sales tax code by id or name; online its table is TaxCode.
class QBTaxCodeQuery : public IQBQueryFieldRequest
{
public:
    explicit QBTaxCodeQuery(QObject *parent = nullptr);

    QString name;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
