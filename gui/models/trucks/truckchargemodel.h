#pragma once

#include "gui/models/trucks/unitchargemodel.h"

// A charge booked against one truck, under "trucks/<id>/charges"; editable with
// the truck charges edit right.
class TruckChargeModel : public UnitChargeModel
{
    Q_OBJECT
    Q_PROPERTY(QString truckId READ unitId WRITE setUnitId NOTIFY dataChanged)

public:
    explicit TruckChargeModel(QObject *parent = nullptr);
};
