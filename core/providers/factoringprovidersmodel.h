#pragma once

#include <QObject>

// The factoring companies that invoices can be submitted to.
class FactoringProvidersModel : public QObject
{
    Q_OBJECT

public:
    enum BillingProvider {
        WexCapital = 14,
    };
    Q_ENUM(BillingProvider)

    using QObject::QObject;
};
