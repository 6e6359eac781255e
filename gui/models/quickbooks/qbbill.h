#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/qbbillline.h"

#include <QDate>
#include <QList>

// A settlement of a driver, carrier, vendor or staff user: a bill, or on the
// desktop a check drawn on bankAccount. Online it is always a bill.
class QBBill : public IQBAddFieldRequest
{
public:
    explicit QBBill(QObject *parent = nullptr);

    // "Check" when useCheck is set.
    QString entityName() const override;

    // The translated label of a line kind; empty for None and unknown values.
    static QString lineKindName(QBBillLine::Kind kind);

    bool useCheck = false;
    QDate txnDate;
    QString vendorId;
    QString bankAccount;
    QString refNumber;
    QList<QBBillLine> lines;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
