#pragma once

#include "gui/models/trucks/unitchargemodel.h"

// A charge booked against one trailer, under "trailers/<id>/charges"; editable
// with the trailer charges edit right.
class TrailerChargeModel : public UnitChargeModel
{
    Q_OBJECT
    Q_PROPERTY(QString trailerId READ unitId WRITE setUnitId NOTIFY dataChanged)

public:
    explicit TrailerChargeModel(QObject *parent = nullptr);
};
