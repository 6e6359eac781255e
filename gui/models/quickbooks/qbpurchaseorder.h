#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/purchaseorderline.h"

#include <QList>

// A purchase order of parts from a vendor: one of the shop's stock orders. A
// modify sends every line as a new one.
class QBPurchaseOrder : public IQBAddFieldRequest
{
public:
    explicit QBPurchaseOrder(QObject *parent = nullptr);

    // A purchase order query carrying id.
    IQBQueryFieldRequest *makeQuery() override;

    // The vendor's list id, a pending reference ("Vendor|7") or "-1".
    QString vendorListId;
    QList<PurchaseOrderLine> lines;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
