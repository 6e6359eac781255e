#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include "gui/models/quickbooks/qbresponse.h"

// Completes the orders whose accounting invoices are paid: looks up the invoice
// of each order of importListIds (order id -> invoice id), one at a time and in
// the text order of the order ids, and posts "orders/<id>/complete" for an
// invoice that is paid (online a balance of "0", on the desktop IsPaid "true").
// Only the type CompleteOrder does anything.
class QBImportPaidInvoicesProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBImportPaidInvoicesProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;

protected:
    void loadData() override;
    void processNext() override;

private:
    void check(const QString &orderId, QBResponseShared response);
};
