#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"
#include "gui/models/quickbooks/qbinvoiceline.h"

#include <QDate>
#include <QList>

// An invoice of a completed order or a work order. A modify sends every line as new.
class QBInvoice : public IQBAddFieldRequest
{
public:
    explicit QBInvoice(QObject *parent = nullptr);

    // An invoice query carrying id and the invoice number.
    IQBQueryFieldRequest *makeQuery() override;

    QString customerId;
    QString refNumber;
    // The item the export chose for the order; not sent.
    QString itemName;
    // Desktop sales tax item; written whenever the invoice is taxable.
    QString salesTaxItem;
    // Online tax code id.
    QString taxCodeId;
    QString poNumber;
    QString terms;
    // Online term id.
    QString termsId;
    QString memo;
    bool taxable = false;
    QList<QBInvoiceLine> lines;
    QDate txnDate;
    QDate dueDate;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
