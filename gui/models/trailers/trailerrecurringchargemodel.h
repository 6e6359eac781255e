#pragma once

#include "gui/models/trucks/unitrecurringchargemodel.h"

// A recurring charge of one trailer, under "trailers/<id>/recurring-charges"; editable
// with the trailer charges edit right.
class TrailerRecurringChargeModel : public UnitRecurringChargeModel
{
    Q_OBJECT
    Q_PROPERTY(QString trailerId READ unitId WRITE setUnitId NOTIFY dataChanged)

public:
    explicit TrailerRecurringChargeModel(QObject *parent = nullptr);

    // The shown text of a Recurring value; empty for 0 and any value outside it.
    static QString recurrenceText(int recurring);
};
