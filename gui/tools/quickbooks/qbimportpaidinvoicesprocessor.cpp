/*
 * Walks m_importListIds and completes the orders whose invoices turn out to be paid. processNext
 * takes one entry out of the map and sends its lookup, and check judges the answer and posts the
 * completion. Each path through check ends in one handled signal, whether the order was completed,
 * skipped or failed.
 */
#include "gui/tools/quickbooks/qbimportpaidinvoicesprocessor.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/quickbooks/qbinvoicequery.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"

QBImportPaidInvoicesProcessor::QBImportPaidInvoicesProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBImportPaidInvoicesProcessor::newInstance() const
{
    return new QBImportPaidInvoicesProcessor;
}

void QBImportPaidInvoicesProcessor::loadData()
{
    emit initialized(int(m_importListIds.size()));
}

void QBImportPaidInvoicesProcessor::processNext()
{
    if (m_importListIds.isEmpty() || m_type != CompleteOrder) {
        emit finished();
        return;
    }
    // Keys compare as texts: "10" comes before "9".
    const auto first = m_importListIds.begin();
    const QString orderId = first.key();
    auto *lookup = new QBInvoiceQuery(this);
    lookup->id = first.value();
    // The order id and invoice id are copied out first, because erasing invalidates the iterator.
    // Erasing before the answer arrives means a failed lookup is not repeated.
    m_importListIds.erase(first);
    // The request processor is shared by all lookups. Without this cut the handler of the previous
    // order would run again on this order's answer.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this, [this, orderId, lookup](QBResponseShared response) {
        lookup->deleteLater();
        check(orderId, response);
    });
    m_requestProcessor->process(m_config, lookup);
}

void QBImportPaidInvoicesProcessor::check(const QString &orderId, QBResponseShared response)
{
    const uint order = recordId(orderId);
    const QString error = m_requestProcessor->error();
    if (!error.isEmpty()) {
        m_errors.append(tr("Order %1. Error %2: %3").arg(orderId, response ? response->statusCode() : QString(), error));
        emit handled(order);
        return;
    }
    // The texts must match exactly, and a null response counts as unpaid.
    const bool paid = response
        && (response->isOnline() ? response->value(QStringLiteral("Balance")) == QLatin1String("0")
                                 : response->value(QStringLiteral("IsPaid")) == QLatin1String("true"));
    if (!paid) {
        emit handled(order);
        return;
    }
    // Reached only for a paid invoice, so an unusable order id with an unpaid one is passed over
    // without an error.
    if (order == 0) {
        m_errors.append(tr("Order %1. Error: %2").arg(orderId, tr("it is not an order id")));
        emit handled(order);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, orderId, order](const HttpResult &result) {
        if (!result.isSuccess())
            m_errors.append(tr("Order %1. Error: %2").arg(orderId, result.errorOr(tr("the server did not answer"))));
        emit handled(order);
    });
    request->post(QStringLiteral("orders/%1/complete").arg(order), HttpParams());
}

#include "moc_qbimportpaidinvoicesprocessor.cpp"
