#pragma once

#include "gui/models/trucks/unitinspectionmodel.h"

// An inspection of one truck with its odometer reading, under "trucks/<id>/inspections".
class TruckInspectionModel : public UnitInspectionModel
{
    Q_OBJECT
    Q_PROPERTY(int odometer READ reading WRITE setReading NOTIFY dataChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ unitId WRITE setUnitId NOTIFY dataChanged)

public:
    // The server stores the enumerator names.
    enum Type {
        None = 0,
        AI = 1,
        PMI = 2,
        QI = 3,
        TreadWear = 4,
        OnTheRoad = 5,
    };
    Q_ENUM(Type)

    explicit TruckInspectionModel(QObject *parent = nullptr);
};

// The shown text of a truck inspection type: a single blank for None, empty
// for a value outside the list.
QString inspectionTypeText(TruckInspectionModel::Type type);
