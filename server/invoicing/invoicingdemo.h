#pragma once

#include <QDateTime>
#include <QString>

namespace standin {

class MediaStore;
class RecordStore;

// The invoicing page's demo (not in test runs): orders of the main invoicing
// company in every status the page offers (Delivered, TONU, Invoiced, Completed),
// both billing types, unsent and sent invoices of every age, holds, invoice
// numbers a search or a file name must escape and billing documents to download; the
// company's other billable orders get a billing type and a coordinator.
class InvoicingDemo
{
public:
    static void seed(const RecordStore &store, MediaStore *media, const QString &tenant, qint64 companyId,
                     const QDateTime &now);
};

} // namespace standin
