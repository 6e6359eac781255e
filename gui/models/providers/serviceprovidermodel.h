#pragma once

#include <QObject>

// Settings of an outside service account (maps, money codes, messaging, tracking...).
class ServiceProviderModel : public QObject
{
    Q_OBJECT

public:
    enum RoutingType {
        Practical = 0,
        Shortest = 1,
        Fastest = 2,
    };
    Q_ENUM(RoutingType)

    enum ServiceType {
        None = 0,
        MoneyCode = 1,
        Maps = 2,
        Twilio = 3,
        Carrier411 = 4,
        RtsPro = 5,
        Transflo = 6,
        Fourkites = 7,
        Driveroo = 8,
        Macropoint = 9,
    };
    Q_ENUM(ServiceType)

    using QObject::QObject;

    // The number of a routing type name ("Practical", "Shortest", "Fastest"), or -1.
    static int routingTypeFromName(const QString &name);
};
