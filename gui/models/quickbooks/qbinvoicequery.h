#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds an invoice by id or, online only, by its number; the desktop has no
// number filter and answers all invoices then.
class QBInvoiceQuery : public IQBQueryFieldRequest
{
public:
    explicit QBInvoiceQuery(QObject *parent = nullptr);

    QString docNumber;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;
};
