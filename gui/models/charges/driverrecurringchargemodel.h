#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

// The editor of one recurring charge of drivers. For now it names the charge
// subtypes and the selections of drivers a recurring charge applies to.
class DriverRecurringChargeModel : public EditModel
{
    Q_OBJECT

public:
    enum Subtype {
        None = 0,
        EquipmentLeasingMiles = 1,
        Escrow = 2,
        EquipmentLeasingOdometer = 3,
        Reefer = 4,
        Advance = 5,
        PercentGrossPay = 6,
    };
    Q_ENUM(Subtype)

    enum DriversSelection {
        SingleDriver = 1,
        AllDrivers = 2,
        CompanyDrivers = 3,
        OwnerOperators = 4,
        LeasePurchase = 5,
    };
    Q_ENUM(DriversSelection)

    explicit DriverRecurringChargeModel(QObject *parent = nullptr);

    // The shown text of a subtype: a single blank for None; empty for a value
    // outside the enumeration.
    static QString subtypeName(int subtype);
};
