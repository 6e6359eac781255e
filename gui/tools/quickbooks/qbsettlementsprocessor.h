#pragma once

#include "gui/models/quickbooks/qbresponse.h"
#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QHash>
#include <QMap>
#include <QPointer>

class QBBill;

// The export of saved settlements as bills, or checks, payable to the carrier, the
// staff user, the driver or the vendor through which they are paid, one expense
// line per paid item. A payee the accounting package does not know yet is
// exported first through its list export (once per payee for the life of the
// object). Settlements are only ever added; each new one is linked to its record.
class QBSettlementsProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBSettlementsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // Fills currentBill from one export data row; the first missing account
    // ends it and is kept in settlementErrors.
    void buildBill(uint settlementId, const QVariantMap &row);
    // The link table of a payee kind ("Driver", "Carrier", "User", any other a vendor).
    QHash<uint, QString> &linksOf(const QString &kind);
    IQBProcessor *payeeExport(const QString &kind);
    void onReferenceExported(IQBProcessor *payees, const QString &kind, QBBill *bill, uint payeeId);
    void sendBill(uint settlementId, QBBill *bill);
    void handleResponse(uint settlementId, QBBill *bill, const QBResponseShared &response);

    // The bills still to send by settlement id.
    QMap<uint, QBBill *> m_requests;
    QHash<uint, QString> m_vendorLinks;
    QHash<uint, QString> m_carrierLinks;
    QHash<uint, QString> m_driverLinks;
    QHash<uint, QString> m_staffLinks;
    // The first account problem of a settlement, reported when its turn comes.
    QHash<uint, QString> m_settlementErrors;
    QPointer<QBBill> m_currentBill;
};
