#include "gui/tools/quickbooks/qbstockordersprocessor.h"

#include "gui/models/quickbooks/qbpurchaseorder.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"
#include "gui/tools/quickbooks/qbpendingreferences.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"

#include <QVariantList>

namespace {

const IQBProcessor::ExportKind kKind{"stock-orders", IQBProcessor::STOCK_ORDER,
                                     QT_TRANSLATE_NOOP("QBStockOrdersProcessor", "Stock Order %1. Error %2: %3")};
const QString kPart = QStringLiteral("Part");

QString fixed(const QVariant &value, int decimals)
{
    return QString::number(value.toDouble(), 'f', decimals);
}

} // namespace

QBStockOrdersProcessor::QBStockOrdersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBStockOrdersProcessor::newInstance() const
{
    return new QBStockOrdersProcessor;
}

void QBStockOrdersProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

QStringList QBStockOrdersProcessor::collectUnlinkedIds(QList<PurchaseOrderLine> &lines, const QString &kind,
                                                       const QHash<uint, QString> &links)
{
    return QBPendingReferences::collectUnlinkedIds(lines, &PurchaseOrderLine::itemListId, kind, links);
}

void QBStockOrdersProcessor::applyLinks(QList<PurchaseOrderLine> &lines, const QString &kind,
                                        const QHash<uint, QString> &links)
{
    QBPendingReferences::applyLinks(lines, &PurchaseOrderLine::itemListId, kind, links);
}

void QBStockOrdersProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBStockOrdersProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBPurchaseOrder &order, const QVariantMap &row) {
        order.id = row.value(QStringLiteral("qbListId")).toString();
        order.vendorListId = row.value(QStringLiteral("companyQbListId")).toString();
        if (order.vendorListId.isEmpty())
            order.vendorListId = QStringLiteral("Vendor|%1").arg(recordId(row.value(QStringLiteral("vendorId"))));
        // Anything but a list of lines gives no lines.
        for (const QVariant &entry : QBPendingReferences::rowLines(row.value(QStringLiteral("parts")))) {
            const QVariantMap part = entry.toMap();
            PurchaseOrderLine line;
            line.itemListId = part.value(QStringLiteral("qbListId")).toString();
            if (line.itemListId.isEmpty())
                line.itemListId = QStringLiteral("Part|%1").arg(recordId(part.value(QStringLiteral("partId"))));
            line.rate = fixed(part.value(QStringLiteral("price")), 2);
            line.quantity = fixed(part.value(QStringLiteral("quantity")), 3);
            line.amount = fixed(part.value(QStringLiteral("amount")), 2);
            order.lines.append(line);
        }
    });
}

void QBStockOrdersProcessor::processNext()
{
    if (m_requests.isEmpty()) {
        emit finished();
        return;
    }
    const uint stockOrderId = m_requests.firstKey();
    QBPurchaseOrder *request = m_requests.first();
    if (QBPendingReferences::isPending(request->vendorListId)) {
        const uint vendorId = QBPendingReferences::idOf(request->vendorListId);
        const auto link = m_vendorLinks.constFind(vendorId);
        if (link == m_vendorLinks.constEnd()) {
            QBPendingReferences::exportFirst<QBVendorsProcessor>(this, m_companyId, {QString::number(vendorId)},
                [this, request, vendorId](const IQBProcessor &vendors) { onReferenceExported(vendors, request, vendorId); });
            return;
        }
        request->vendorListId = *link;
    }
    const QStringList parts = collectUnlinkedIds(request->lines, kPart, m_partLinks);
    if (!parts.isEmpty()) {
        QBPendingReferences::exportFirst<QBPartsProcessor>(this, m_companyId, parts,
            [this, request](const IQBProcessor &exported) { onPartsExported(exported, request); });
        return;
    }
    m_requests.remove(stockOrderId);
    // Only the handler of the order now sent may take the answer.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this,
            [this, request, stockOrderId](QBResponseShared response) {
        const QString qbId = response ? response->id() : QString();
        if (m_requestProcessor->error().isEmpty() && request->id.isEmpty() && !qbId.isEmpty()) {
            request->deleteLater();
            saveListId(qbId, stockOrderId, kKind.itemType, m_companyId);
            return;
        }
        handleResponse(request, stockOrderId, response ? response->statusCode() : QString());
    });
    m_requestProcessor->process(m_config, request);
}

void QBStockOrdersProcessor::onReferenceExported(const IQBProcessor &vendors, QBPurchaseOrder *request, uint vendorId)
{
    m_errors += vendors.errors();
    m_vendorLinks.insert(vendors.listIds());
    request->vendorListId = QBPendingReferences::linked(m_vendorLinks, vendorId);
    processNext();
}

void QBStockOrdersProcessor::onPartsExported(const IQBProcessor &parts, QBPurchaseOrder *request)
{
    m_errors += parts.errors();
    m_partLinks.insert(parts.listIds());
    applyLinks(request->lines, kPart, m_partLinks);
    processNext();
}

void QBStockOrdersProcessor::handleResponse(QBPurchaseOrder *request, uint stockOrderId, const QString &statusCode)
{
    request->deleteLater();
    const QString error = m_requestProcessor->error();
    if (error.isEmpty()) {
        emit handled(stockOrderId);
        return;
    }
    QString text = error;
    if (QBPendingReferences::isMissing(request->vendorListId))
        text.prepend(tr("Please export order Vendor first. "));
    else if (!request->id.isEmpty() && !request->lines.isEmpty() && request->lines.first().txnLineId.isEmpty())
        text.prepend(tr("QuickBooks Part is not set or doesn't exist. "));
    if (std::any_of(request->lines.cbegin(), request->lines.cend(),
                    [](const PurchaseOrderLine &line) { return QBPendingReferences::isMissing(line.itemListId); }))
        text.prepend(tr("Some Parts of the order were not exported into QuickBooks. "));
    m_errors.append(translated(kKind.refusal).arg(QString::number(stockOrderId), statusCode, text));
    emit handled(stockOrderId);
}

#include "moc_qbstockordersprocessor.cpp"
