#include "gui/tools/quickbooks/qbworkordersprocessor.h"

#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/quickbooks/qbinvoice.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/models/quickbooks/qbtaxcodequery.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"
#include "gui/tools/quickbooks/qbpendingreferences.h"
#include "gui/tools/quickbooks/qbservicesprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QVariantList>

namespace {

const IQBProcessor::ExportKind kKind{"work-orders", IQBProcessor::WORK_ORDER_INVOICE,
                                     QT_TRANSLATE_NOOP("QBWorkOrdersProcessor", "Work Order %1. Error %2: %3")};
const QString kPart = QStringLiteral("Part");
const QString kService = QStringLiteral("Service");

QString fixed(const QVariant &value, int decimals)
{
    return QString::number(value.toDouble(), 'f', decimals);
}

// A value the server sends as JSON true/false or as a number.
bool flag(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() == QLatin1String("true") : value.toBool();
}

} // namespace

QBWorkOrdersProcessor::QBWorkOrdersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBWorkOrdersProcessor::newInstance() const
{
    return new QBWorkOrdersProcessor;
}

void QBWorkOrdersProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

QString QBWorkOrdersProcessor::workOrderText(const QString &truck, const QString &trailer, const QString &technician,
                                             const QString &comments)
{
    // Every part goes in front of what is built so far.
    QString text = comments;
    if (!text.isEmpty() && (!truck.isEmpty() || !trailer.isEmpty()))
        text.prepend(QLatin1Char('\n'));
    if (!truck.isEmpty())
        text.prepend(QStringLiteral("Truck: %1").arg(truck));
    if (!trailer.isEmpty())
        text.prepend(QStringLiteral("Trailer: %1").arg(trailer) + (truck.isEmpty() ? QString() : QStringLiteral(", ")));
    if (!technician.isEmpty())
        text.prepend(QStringLiteral("Technician: %1").arg(technician) + (text.isEmpty() ? QString() : QStringLiteral("\n")));
    return text;
}

void QBWorkOrdersProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBWorkOrdersProcessor::handleData(const HttpResult &result)
{
    const QString taxCode =
        ConfigurationManager::instance().getStringValue(ConfigurationManager::ShopTaxCode, m_companyId);
    fileRows(m_requests, result, kKind, [&taxCode](QBInvoice &invoice, const QVariantMap &row) {
        const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
        invoice.salesTaxItem = taxCode;
        invoice.id = text("qbListId");
        invoice.taxable = flag(row.value(QStringLiteral("taxable")));
        invoice.refNumber = text("invoiceNumber");
        invoice.customerId = text("customerQbListId");
        if (invoice.customerId.isEmpty())
            invoice.customerId = QStringLiteral("Customer|%1").arg(recordId(row.value(QStringLiteral("customerId"))));
        const QString description =
            workOrderText(text("truckUnitNumber"), text("trailerUnitNumber"), text("technician"), text("comments"));
        if (!description.isEmpty()) {
            QBInvoiceLine line;
            line.description = description;
            invoice.lines.append(line);
        }
        // Anything but a list of items gives no item lines.
        for (const QVariant &entry : QBPendingReferences::rowLines(row.value(QStringLiteral("items")))) {
            const QVariantMap item = entry.toMap();
            QBInvoiceLine line;
            line.itemId = item.value(QStringLiteral("qbListId")).toString();
            if (line.itemId.isEmpty())
                line.itemId = QStringLiteral("%1|%2").arg(item.value(QStringLiteral("itemType")).toString())
                                  .arg(recordId(item.value(QStringLiteral("itemId"))));
            line.taxable = invoice.taxable && flag(item.value(QStringLiteral("taxable")));
            line.rate = fixed(item.value(QStringLiteral("salePrice")), 2);
            line.quantity = fixed(item.value(QStringLiteral("quantity")), 3);
            line.amount = fixed(item.value(QStringLiteral("amount")), 2);
            line.description = item.value(QStringLiteral("description")).toString();
            invoice.lines.append(line);
        }
    });
}

void QBWorkOrdersProcessor::processNext()
{
    if (m_requests.isEmpty()) {
        emit finished();
        return;
    }
    const uint workOrderId = m_requests.firstKey();
    QBInvoice *invoice = m_requests.first();
    if (QBPendingReferences::isPending(invoice->customerId)) {
        const uint customerId = QBPendingReferences::idOf(invoice->customerId);
        const auto link = m_customerLinks.constFind(customerId);
        if (link == m_customerLinks.constEnd()) {
            QBPendingReferences::exportFirst<QBCustomersProcessor>(this, m_companyId, {QString::number(customerId)},
                [this, invoice, customerId](const IQBProcessor &customers) {
                onReferenceExported(customers, invoice, customerId);
            });
            return;
        }
        invoice->customerId = *link;
    }
    const QStringList parts =
        QBPendingReferences::collectUnlinkedIds(invoice->lines, &QBInvoiceLine::itemId, kPart, m_partLinks);
    if (!parts.isEmpty()) {
        QBPendingReferences::exportFirst<QBPartsProcessor>(this, m_companyId, parts,
            [this, invoice](const IQBProcessor &exported) { onPartsExported(exported, invoice); });
        return;
    }
    const QStringList services =
        QBPendingReferences::collectUnlinkedIds(invoice->lines, &QBInvoiceLine::itemId, kService, m_serviceLinks);
    if (!services.isEmpty()) {
        QBPendingReferences::exportFirst<QBServicesProcessor>(this, m_companyId, services,
            [this, invoice](const IQBProcessor &exported) { onServicesExported(exported, invoice); });
        return;
    }
    m_requests.remove(workOrderId);
    sendInvoice(workOrderId, invoice);
}

void QBWorkOrdersProcessor::onReferenceExported(const IQBProcessor &customers, QBInvoice *invoice, uint customerId)
{
    m_errors += customers.errors();
    m_customerLinks.insert(customers.listIds());
    // A customer id of 0 names no customer: "-1" without an export to ask for it again.
    invoice->customerId = QBPendingReferences::linked(m_customerLinks, customerId);
    processNext();
}

void QBWorkOrdersProcessor::onPartsExported(const IQBProcessor &parts, QBInvoice *invoice)
{
    m_errors += parts.errors();
    m_partLinks.insert(parts.listIds());
    QBPendingReferences::applyLinks(invoice->lines, &QBInvoiceLine::itemId, kPart, m_partLinks);
    processNext();
}

void QBWorkOrdersProcessor::onServicesExported(const IQBProcessor &services, QBInvoice *invoice)
{
    m_errors += services.errors();
    m_serviceLinks.insert(services.listIds());
    QBPendingReferences::applyLinks(invoice->lines, &QBInvoiceLine::itemId, kService, m_serviceLinks);
    processNext();
}

void QBWorkOrdersProcessor::sendInvoice(uint workOrderId, QBInvoice *invoice)
{
    if (!invoice->lines.isEmpty() && invoice->taxCodeId.isEmpty()) {
        if (m_config && m_config->isOnline()) {
            // Looked up for every invoice, taxable or not: a code may change between them.
            auto *query = new QBTaxCodeQuery(this);
            query->name = invoice->salesTaxItem;
            disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
            connect(m_requestProcessor, &QBRequestProcessor::finished, this,
                    [this, invoice, workOrderId](QBResponseShared response) { onTaxCodeFound(invoice, workOrderId, response); });
            m_requestProcessor->process(m_config, query);
            return;
        }
        invoice->taxCodeId = invoice->salesTaxItem;
    }
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this,
            [this, invoice, workOrderId](QBResponseShared response) { handleResponse(invoice, workOrderId, response); });
    m_requestProcessor->process(m_config, invoice);
}

void QBWorkOrdersProcessor::onTaxCodeFound(QBInvoice *invoice, uint workOrderId, QBResponseShared response)
{
    const QString id = response ? response->id() : QString();
    invoice->taxCodeId = id.isEmpty() ? QStringLiteral("-1") : id;
    sendInvoice(workOrderId, invoice);
}

void QBWorkOrdersProcessor::handleResponse(QBInvoice *invoice, uint workOrderId, QBResponseShared response)
{
    invoice->deleteLater();
    const QString error = m_requestProcessor->error();
    if (error.isEmpty()) {
        const QString number = response ? response->value(response->isOnline() ? QStringLiteral("DocNumber")
                                                                                : QStringLiteral("RefNumber"))
                                        : QString();
        // An answer without number leaves the work order's own.
        if (!number.isEmpty() && number != invoice->refNumber)
            updateInvoiceNumber(workOrderId, number);
        const QString qbId = response ? response->id() : QString();
        if (invoice->id.isEmpty() && !qbId.isEmpty()) {
            saveListId(qbId, workOrderId, kKind.itemType, m_companyId);
            return;
        }
        emit handled(workOrderId);
        return;
    }
    QString text = error;
    if (QBPendingReferences::isMissing(invoice->customerId))
        text.prepend(tr("Please set work order customer and make sure it was exported. "));
    else if (invoice->lines.isEmpty())
        text.prepend(tr("Please, add Part or Service to the Work Order! "));
    else if (invoice->taxable && QBPendingReferences::isMissing(invoice->taxCodeId))
        text.prepend(tr("QuickBooks Tax Item is not set or doesn't exist. "));
    if (std::any_of(invoice->lines.cbegin(), invoice->lines.cend(), [](const QBInvoiceLine &line) {
            return QBPendingReferences::isMissing(line.itemId) && !line.rate.isEmpty() && !line.quantity.isEmpty();
        }))
        text.prepend(tr("Some Parts/Services of the order were not exported into QuickBooks. "));
    m_errors.append(translated(kKind.refusal)
                        .arg(QString::number(workOrderId), response ? response->statusCode() : QString(), text));
    emit handled(workOrderId);
}

void QBWorkOrdersProcessor::updateInvoiceNumber(uint workOrderId, const QString &number) const
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->post(QStringLiteral("quickbooks/work-order-update-invoice-number/%1").arg(workOrderId),
                  HttpParams{{QStringLiteral("invoiceNumber"), number}});
}

#include "moc_qbworkordersprocessor.cpp"
