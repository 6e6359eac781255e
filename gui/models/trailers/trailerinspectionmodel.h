#pragma once

#include "gui/models/trucks/unitinspectionmodel.h"

// An inspection of one trailer with its reefer unit's service hours, under
// "trailers/<id>/inspections". Only a reefer trailer offers the reefer unit's
// PM service among the types.
class TrailerInspectionModel : public UnitInspectionModel
{
    Q_OBJECT
    Q_PROPERTY(QString trailerId READ unitId WRITE setUnitId NOTIFY dataChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(int serviceHours READ reading WRITE setReading NOTIFY dataChanged)

public:
    // The server stores the enumerator names.
    enum Type {
        None = 0,
        AI = 1,
        PMI = 2,
        QI = 3,
        RUPMS = 4,
        OnTheRoad = 5,
    };
    Q_ENUM(Type)

    explicit TrailerInspectionModel(QObject *parent = nullptr);

    // Exactly "R", the reefer trailer type, appends "Reefer Unit PM Service" as
    // the last type, once; any other type changes nothing.
    Q_INVOKABLE void setTrailerType(const QString &type);
};

// The shown text of a trailer inspection type: a single blank for None, empty
// for a value outside the list.
QString inspectionTypeText(TrailerInspectionModel::Type type);
