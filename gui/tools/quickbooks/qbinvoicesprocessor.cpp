/*
 * Turns export rows into QBInvoice objects and sends them one at a time, lowest order id first.
 * handleData fills m_requests; processNext takes the first entry and, if its customer has no
 * accounting id, exports that customer and is entered again through onReferenceExported.
 * sendInvoice repeats until nothing is left to look up, with onItemFound and onTermsFound each
 * filling one gap and calling it back. handleResponse reports an error or goes on to the history
 * note, the optional file and finishInvoice. Lookups and invoices share m_requestProcessor, so
 * only one may be under way at a time.
 */
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/quickbooks/qbinvoice.h"
#include "gui/models/quickbooks/qbitemquery.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/models/quickbooks/qbtermsquery.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"
#include "gui/tools/quickbooks/qbexportvalue.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

namespace {

// How often a failed invoice file request is sent again.
constexpr int kInvoiceFileResends = 3;

// The id a lookup answered; "0" when it found nothing or failed, so the invoice goes out all the same.
QString foundId(const QBResponseShared &response)
{
    const QString id = response ? response->id() : QString();
    // The "0" also ends the lookups: being non-empty, it keeps sendInvoice from asking for the
    // same item or terms again.
    return id.isEmpty() ? QStringLiteral("0") : id;
}

// A line counts as having an item by name (desktop) or by id (online). sendInvoice uses this to
// decide on a lookup, handleResponse to explain an error.
bool hasItem(const QBInvoiceLine &line)
{
    return !line.itemName.isEmpty() || !line.itemId.isEmpty();
}

// "%1 - %2" of the stops' addresses, the billing one where the order names a billing stop.
QString freightDescription(const QVariantMap &row)
{
    const auto address = [&row](const char *billingId, const char *plain, const char *billing) {
        // With a billingPickupId of 12 the pickup text comes from pickupAddressBilling; with 0,
        // null or a text that is no number, from pickupAddress.
        const bool useBilling = QBExportValue::number(row.value(QLatin1String(billingId))) >= 1;
        return row.value(QLatin1String(useBilling ? billing : plain)).toString();
    };
    return QStringLiteral("%1 - %2").arg(address("billingPickupId", "pickupAddress", "pickupAddressBilling"),
                                         address("billingDeliveryId", "deliveryAddress", "deliveryAddressBilling"));
}

} // namespace

QBInvoicesProcessor::QBInvoicesProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBInvoicesProcessor::newInstance() const
{
    return new QBInvoicesProcessor;
}

void QBInvoicesProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, INVOICE);
}

QString QBInvoicesProcessor::pendingCustomer(uint customerId)
{
    // The bar is the mark processNext looks for. Customer 57 gives "Customer|57": the bar is at
    // index 8, and the text after it is read back as 57.
    return QStringLiteral("Customer|%1").arg(customerId);
}

void QBInvoicesProcessor::loadData()
{
    // The invoices of an earlier pass stay children of the processor.
    m_requests.clear();
    requestExportData(QStringLiteral("invoices"));
}

void QBInvoicesProcessor::handleData(const HttpResult &result)
{
    const bool deliveryDate =
        ConfigurationManager::instance().getValue(ConfigurationManager::InvoiceUseDeviveryDate, m_companyId).toBool();
    for (const QVariantMap &row : exportRows(result, QStringLiteral("invoices"))) {
        auto *invoice = new QBInvoice(this);
        const uint orderId = recordId(row.value(QStringLiteral("id")));
        invoice->id = row.value(QStringLiteral("qbListId")).toString();
        const QString customerListId = row.value(QStringLiteral("customerQbListId")).toString();
        // A customer already linked is used as it is; otherwise the placeholder defers the export
        // until this invoice's turn comes.
        invoice->customerId = !customerListId.isEmpty()
            ? customerListId
            : pendingCustomer(recordId(row.value(QStringLiteral("billCustomerId"))));
        const int driverType = CellTextRegistry::exactKeyValue<DriverModel::Type>(row.value(QStringLiteral("driverType")).toString());
        // A negative driver type is raised to 0 before it chooses the item. Without a
        // configuration the item name stays empty.
        invoice->itemName = m_config ? m_config->invoiceItemFor(qMax(driverType, 0)) : QString();
        invoice->poNumber = row.value(QStringLiteral("loadNumber")).toString();
        invoice->refNumber = row.value(QStringLiteral("qBInvoiceRefNumber")).toString();
        // Terms below 0 are raised to 0 too. The terms name and the due date are both taken from
        // this one value, so they agree.
        const auto terms = CustomerModel::PaymentTerms(
            qMax(CellTextRegistry::exactKeyValue<CustomerModel::PaymentTerms>(row.value(QStringLiteral("paymentTerms")).toString()),
                 0));
        invoice->terms = CustomerModel::paymentTermsName(terms);
        // The company's setting chooses the day the invoice is dated, and the due date is counted
        // from that same day, so this must be set first.
        invoice->txnDate = QBExportValue::date(row.value(deliveryDate ? QStringLiteral("realDeliveryDateTo")
                                                                      : QStringLiteral("invoiceDate")));
        invoice->memo = m_config ? m_config->invoiceMemo : QString();
        invoice->dueDate = CustomerModel::dueDate(invoice->txnDate, terms);

        // Freight has to be the first line: sendInvoice and handleResponse judge the whole
        // invoice's item by it.
        QBInvoiceLine freight;
        freight.rate = QBExportValue::fixed(row.value(QStringLiteral("rate")));
        freight.description = freightDescription(row);
        invoice->lines.append(freight);
        for (const QVariant &item : QBExportValue::list(row.value(QStringLiteral("charges")))) {
            const QVariantMap charge = item.toMap();
            QBInvoiceLine line;
            // Quantities are whole numbers: 2.5 is sent as "2", and a negative or unreadable one
            // as "0".
            line.quantity = QBExportValue::unsignedText(charge.value(QStringLiteral("quantity")));
            line.rate = QBExportValue::fixed(charge.value(QStringLiteral("rate")));
            line.amount = QBExportValue::fixed(charge.value(QStringLiteral("total")));
            line.description = tr("Accessorial Fees");
            const QString comments = charge.value(QStringLiteral("comments")).toString();
            if (!comments.isEmpty())
                line.description += QStringLiteral(": ") + comments;
            invoice->lines.append(line);
        }
        // A later row of the same order replaces the earlier one.
        m_requests.insert(orderId, invoice);
    }
    // Counts orders, not rows: three rows of which two share an order id announce 2.
    emit initialized(int(m_requests.size()));
}

void QBInvoicesProcessor::processNext()
{
    if (m_requests.isEmpty()) {
        emit finished();
        return;
    }
    const auto lowest = m_requests.begin();
    const uint orderId = lowest.key();
    QBInvoice *invoice = lowest.value();
    // Only a placeholder holds a bar; a customer id without one goes straight to sending.
    const qsizetype bar = invoice->customerId.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        const uint customerId = recordId(invoice->customerId.mid(bar + 1));
        const auto link = m_customerLinks.constFind(customerId);
        if (link == m_customerLinks.constEnd()) {
            // The invoice waits in requests while its customer is exported.
            auto *customers = new QBCustomersProcessor(this);
            connect(customers, &IQBProcessor::finished, this,
                    [this, customers, invoice, customerId] { onReferenceExported(customers, invoice, customerId); });
            // The entry stays in m_requests during this export, so the next processNext finds the
            // same invoice again as the lowest.
            customers->process(m_companyId, {QString::number(customerId)});
            return;
        }
        invoice->customerId = link.value();
    }
    // Removed before sending, so the next call moves on to the following order. The invoice
    // outlives its entry as a child of the processor.
    m_requests.erase(lowest);
    sendInvoice(orderId, invoice);
}

void QBInvoicesProcessor::onReferenceExported(QBCustomersProcessor *customers, QBInvoice *invoice, uint customerId)
{
    m_errors.append(customers->errors());
    const QHash<uint, QString> links = customers->listIds();
    for (auto it = links.constBegin(); it != links.constEnd(); ++it)
        m_customerLinks.insert(it.key(), it.value());
    // A customer that got no id is marked "-1". That holds no bar, so processNext now sends the
    // invoice instead of exporting the customer again, and handleResponse knows the mark.
    invoice->customerId = m_customerLinks.value(customerId, QStringLiteral("-1"));
    // Deletion is deferred because this runs inside the finished signal of that very object.
    customers->deleteLater();
    processNext();
}

template<typename Handler>
void QBInvoicesProcessor::sendThrough(IQBFieldRequest *request, Handler handler)
{
    // Without this cut the handler of an item lookup would run again on the answer to the terms or
    // the invoice, with a query already given up for deletion.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this, handler);
    m_requestProcessor->process(m_config, request);
}

// Entered anew after each lookup. Online, an invoice lacking both goes through three times: the
// first asks for the item, the second for the terms, the third sends the invoice. Each lookup
// fills the field its condition tests, which is what ends the repetition.
void QBInvoicesProcessor::sendInvoice(uint orderId, QBInvoice *invoice)
{
    const bool online = m_config && m_config->isOnline();
    // Online a lookup without a name would answer with the first item or terms of
    // the books: an invoice without item or terms goes out without them.
    if (!invoice->lines.isEmpty() && !hasItem(invoice->lines.first())) {
        if (online && !invoice->itemName.isEmpty()) {
            auto *query = new QBItemQuery(this);
            query->name = invoice->itemName;
            sendThrough(query, [this, orderId, invoice, query](QBResponseShared response) {
                query->deleteLater();
                onItemFound(orderId, invoice, response);
            });
            return;
        }
        // The desktop takes the item by name, so no lookup is needed. The name goes on the charges
        // as well as the freight.
        if (!online) {
            for (QBInvoiceLine &line : invoice->lines)
                line.itemName = invoice->itemName;
        }
    }
    // The desktop names its terms by the name built with the invoice.
    if (online && !invoice->lines.isEmpty() && invoice->termsId.isEmpty() && !invoice->terms.isEmpty()) {
        auto *query = new QBTermsQuery(this);
        query->name = invoice->terms;
        sendThrough(query, [this, orderId, invoice, query](QBResponseShared response) {
            query->deleteLater();
            onTermsFound(orderId, invoice, response);
        });
        return;
    }
    sendThrough(invoice, [this, orderId, invoice](QBResponseShared response) { handleResponse(orderId, invoice, response); });
}

void QBInvoicesProcessor::onItemFound(uint orderId, QBInvoice *invoice, const QBResponseShared &response)
{
    const QString itemId = foundId(response);
    // All lines get the same id, since the charges are booked on the invoice's one item.
    for (QBInvoiceLine &line : invoice->lines)
        line.itemId = itemId;
    sendInvoice(orderId, invoice);
}

void QBInvoicesProcessor::onTermsFound(uint orderId, QBInvoice *invoice, const QBResponseShared &response)
{
    invoice->termsId = foundId(response);
    sendInvoice(orderId, invoice);
}

void QBInvoicesProcessor::handleResponse(uint orderId, QBInvoice *invoice, const QBResponseShared &response)
{
    // The error is read from the request processor, as the response may be null; it must be read
    // before another request is sent through it.
    const QString error = m_requestProcessor->error();
    if (!error.isEmpty()) {
        QString text = error;
        // value(0) yields a default line for an invoice without lines, where first() would not be
        // allowed.
        const QBInvoiceLine first = invoice->lines.value(0);
        // Only one hint is put before the error, and the missing customer takes precedence over
        // the item.
        if (invoice->customerId.isEmpty() || invoice->customerId == QLatin1String("-1"))
            text.prepend(tr("Please export order Bill-to Customer first. "));
        // "0" is what an online look-up that found no item leaves.
        else if (!hasItem(first) || first.itemId == QLatin1String("0")
                 || (!invoice->id.isEmpty() && first.txnLineId.isEmpty()))
            text.prepend(tr("QuickBooks Item is not set or doesn't exist. "));
        m_errors.append(tr("Order %1. Error %2: %3")
                            .arg(QString::number(orderId), response ? response->statusCode() : QString(), text));
        emit handled(orderId);
        return;
    }
    // The number the books gave the invoice has a different name online and on the desktop;
    // without a response it stays empty.
    const QString number = response ? response->value(response->isOnline() ? QStringLiteral("DocNumber")
                                                                           : QStringLiteral("RefNumber"))
                                    : QString();
    // The order's history notes the export; nobody waits for its answer.
    auto *history = new HttpRequest;
    history->setAutoDelete(true);
    history->post(QStringLiteral("quickbooks/update-history/%1").arg(orderId), HttpParams());
    if (m_config && m_config->generateInvoice) {
        // Only a number that differs is passed on: with reference number "1001" an answer of
        // "1001" is sent as empty, an answer of "1002" as itself. Finishing waits until the file
        // request has been answered.
        generateInvoiceFile(orderId, number == invoice->refNumber ? QString() : number, invoice, response);
        return;
    }
    finishInvoice(orderId, invoice, response);
}

void QBInvoicesProcessor::generateInvoiceFile(uint orderId, const QString &invoiceNumber, QBInvoice *invoice,
                                              const QBResponseShared &response)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Queued, so the handler runs from the event loop with a copy of the result, after the request
    // has returned from its signal. The captured response keeps the accounting id for
    // finishInvoice.
    connect(request, &HttpRequest::finished, this, [this, orderId, invoice, response](const HttpResult &result) {
        onInvoiceFileGenerated(orderId, result, invoice, response);
    }, Qt::QueuedConnection);
    HttpParams body;
    // An empty number is left out of the body altogether.
    if (!invoiceNumber.isEmpty())
        body.insert(QStringLiteral("invoiceNumber"), invoiceNumber);
    request->post(QStringLiteral("orders/%1/invoice-generate").arg(orderId), body, kInvoiceFileResends);
}

void QBInvoicesProcessor::onInvoiceFileGenerated(uint orderId, const HttpResult &result, QBInvoice *invoice,
                                                 const QBResponseShared &response)
{
    // A missing file is reported but does not stop the order: the books already hold the invoice,
    // so its link must still be stored.
    if (!result.isSuccess())
        m_errors.append(tr("Order %1. Unable to generate Invoice File. Error: %2")
                            .arg(QString::number(orderId), result.errorOr(tr("the server did not answer"))));
    finishInvoice(orderId, invoice, response);
}

void QBInvoicesProcessor::finishInvoice(uint orderId, QBInvoice *invoice, const QBResponseShared &response)
{
    const QString qbId = response ? response->id() : QString();
    // Only a new invoice is linked; an update already has its id. This path leaves the rest of the
    // step to saveListId and emits nothing itself, while an update or an answer without an id is
    // reported as handled below.
    if (invoice->id.isEmpty() && !qbId.isEmpty()) {
        saveListId(qbId, orderId, INVOICE, m_companyId);
        return;
    }
    emit handled(orderId);
}

#include "moc_qbinvoicesprocessor.cpp"
