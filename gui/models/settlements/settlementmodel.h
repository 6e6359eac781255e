#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

// A settlement: whom it pays. Server records carry these values as
// their enumerator names; the texts are what the tables show.
class SettlementModel
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(SettlementModel)
public:
    // The kind of a settlement in the payee lists, approvals and totals.
    enum SettlementType {
        DriverSettlement = 0,
        CarrierSettlement = 1,
        StaffSettlement = 2,
    };
    Q_ENUM(SettlementType)
    enum class SettlementsPayee {
        Driver = 0,
        Owner = 1,
        Carrier = 2,
        Staff = 3,
    };
    Q_ENUM(SettlementsPayee)
    // The shown text of a value; empty for a value outside the enumeration.
    static QString payeeText(int value);
};
