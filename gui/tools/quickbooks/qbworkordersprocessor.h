#pragma once

#include "gui/models/quickbooks/qbresponse.h"
#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QHash>
#include <QMap>

class QBInvoice;

// The export of the shop's work orders as invoices of the accounting package.
// Before a work order goes out, its customer and the parts and services the
// accounting package does not know yet are exported, and online its sales tax
// code is looked up by name; the invoice number the accounting package gives is
// written back to the work order.
class QBWorkOrdersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBWorkOrdersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

    // The text line of a work order: the technician, then the units, then the
    // comments, each on its own line ("Technician: Sam\nTrailer: R7, Truck: T12\nBrakes").
    static QString workOrderText(const QString &truck, const QString &trailer, const QString &technician,
                                 const QString &comments);

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    void onReferenceExported(const IQBProcessor &customers, QBInvoice *invoice, uint customerId);
    void onPartsExported(const IQBProcessor &parts, QBInvoice *invoice);
    void onServicesExported(const IQBProcessor &services, QBInvoice *invoice);
    void sendInvoice(uint workOrderId, QBInvoice *invoice);
    void onTaxCodeFound(QBInvoice *invoice, uint workOrderId, QBResponseShared response);
    void handleResponse(QBInvoice *invoice, uint workOrderId, QBResponseShared response);
    // Posts the invoice number QuickBooks holds to the work order; not awaited.
    void updateInvoiceNumber(uint workOrderId, const QString &number) const;

    // The pending invoices by work order id.
    QMap<uint, QBInvoice *> m_requests;
    // Server id -> accounting id of the customers, parts and services this processor exported.
    QHash<uint, QString> m_customerLinks;
    QHash<uint, QString> m_partLinks;
    QHash<uint, QString> m_serviceLinks;
};
