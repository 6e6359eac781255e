#pragma once

#include <QObject>

// The fuel-card providers whose transactions the system takes in.
class FuelCardsProvidersModel : public QObject
{
    Q_OBJECT

public:
    enum Provider {
        None = 0,
        Comdata = 1,
        Compass = 2,
        EfsSOAP = 3,
        EfsIMAP = 4,
        FleetOne = 5,
        TcsIMAP = 6,
        QuikqIMAP = 7,
        LOVEs = 8,
        PilotFlyJ = 9,
        Motive = 10,
        Relay = 11,
    };
    Q_ENUM(Provider)

    using QObject::QObject;
};
