#pragma once

#include "gui/models/trucks/unitrecurringchargemodel.h"

// A recurring charge of one truck, under "trucks/<id>/recurring-charges"; editable
// with the truck charges edit right.
class TruckRecurringChargeModel : public UnitRecurringChargeModel
{
    Q_OBJECT
    Q_PROPERTY(QString truckId READ unitId WRITE setUnitId NOTIFY dataChanged)

public:
    explicit TruckRecurringChargeModel(QObject *parent = nullptr);

    // The shown text of a Recurring value; empty for 0 and any value outside it.
    static QString recurrenceText(int recurring);
};
