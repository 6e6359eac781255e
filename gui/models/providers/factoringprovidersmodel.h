#pragma once

#include <QObject>

// The factoring companies that invoices can be submitted to.
class FactoringProvidersModel : public QObject
{
    Q_OBJECT

public:
    enum BillingProvider {
        Empty = 0,
        CustomerEmail = 1,
        FactoringEmail = 2,
        Compass = 3,
        RTSFinancial = 4,
        EngageFinancial = 5,
        OTRCapital = 6,
        TBSFactoring = 7,
        WinFactor = 8,
        TAFS = 10,
        Triumph = 11,
        SaintJohn = 12,
        Apex = 13,
        WexCapital = 14,
        LovesFinancial = 15,
        PorterFreight = 16,
    };
    Q_ENUM(BillingProvider)

    using QObject::QObject;
};
