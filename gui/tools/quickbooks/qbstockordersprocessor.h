#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QHash>
#include <QMap>

class QBPurchaseOrder;
struct PurchaseOrderLine;

// The export of the shop's stock orders as purchase orders of the accounting
// package. Before a stock order goes out, its vendor and the parts the
// accounting package does not know yet are exported; what could not be
// exported is sent as "-1" and named in the refusal.
class QBStockOrdersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBStockOrdersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

    // The lines' unlinked references of the kind ("Part"), linked where links
    // holds them; the ids still to export (see QBPendingReferences).
    static QStringList collectUnlinkedIds(QList<PurchaseOrderLine> &lines, const QString &kind,
                                          const QHash<uint, QString> &links);
    static void applyLinks(QList<PurchaseOrderLine> &lines, const QString &kind, const QHash<uint, QString> &links);

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    void onReferenceExported(const IQBProcessor &vendors, QBPurchaseOrder *request, uint vendorId);
    void onPartsExported(const IQBProcessor &parts, QBPurchaseOrder *request);
    void handleResponse(QBPurchaseOrder *request, uint stockOrderId, const QString &statusCode);

    // The pending purchase orders by stock order id.
    QMap<uint, QBPurchaseOrder *> m_requests;
    // Server id -> accounting id of the vendors and parts this processor exported.
    QHash<uint, QString> m_vendorLinks;
    QHash<uint, QString> m_partLinks;
};
