#pragma once

#include "gui/models/quickbooks/qbresponse.h"
#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QHash>
#include <QMap>

class QBCustomersProcessor;
class QBInvoice;

// The export of completed orders as invoices. An order whose bill-to customer has
// no accounting id yet waits while that customer is exported (once per customer
// for the life of the object); online the invoice item and the terms are looked up
// by name first. An accepted invoice updates the order's history, optionally has
// the server generate the invoice file, and a new one is linked to its order.
class QBInvoicesProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBInvoicesProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

    // What stands in an invoice's customer id until the customer is exported.
    static QString pendingCustomer(uint customerId);

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    void sendInvoice(uint orderId, QBInvoice *invoice);
    void onItemFound(uint orderId, QBInvoice *invoice, const QBResponseShared &response);
    void onTermsFound(uint orderId, QBInvoice *invoice, const QBResponseShared &response);
    void handleResponse(uint orderId, QBInvoice *invoice, const QBResponseShared &response);
    void generateInvoiceFile(uint orderId, const QString &invoiceNumber, QBInvoice *invoice,
                             const QBResponseShared &response);
    void onInvoiceFileGenerated(uint orderId, const HttpResult &result, QBInvoice *invoice,
                                const QBResponseShared &response);
    void finishInvoice(uint orderId, QBInvoice *invoice, const QBResponseShared &response);
    void onReferenceExported(QBCustomersProcessor *customers, QBInvoice *invoice, uint customerId);
    // Cuts the request processor's earlier connections and sends request, whose
    // answer goes to handler.
    template<typename Handler>
    void sendThrough(IQBFieldRequest *request, Handler handler);

    // The invoices of the current pass by order id.
    QMap<uint, QBInvoice *> m_requests;
    // Customer id -> accounting id, learned from the customer exports of this object.
    QHash<uint, QString> m_customerLinks;
};
