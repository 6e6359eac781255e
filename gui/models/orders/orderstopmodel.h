#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

// A stop of an order: the stop types and statuses the server sends as their
// enumerator names, with the texts the tables show.
class OrderStopModel
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(OrderStopModel)
public:
    enum Type {
        None = 0,
        Pickup = 1,
        Delivery = 2,
        SplitPickup = 3,
        SplitDrop = 4,
        LTLPickup = 6,
        LTLDelivery = 7,
        Stop = 9,
        OrderPickup = 10,
        OrderDelivery = 11,
        EmptyMove = 12,
    };
    Q_ENUM(Type)

    enum Status {
        InProgress = 0,
        Dispatched = 1,
        Available = 2,
        CheckedIn = 3,
    };
    Q_ENUM(Status)

    // The shown texts of a value; empty for a value outside the enumeration.
    static QString typeName(int type);
    static QString statusName(int status);
    // Whether a stop of this type may be cloned: Pickup, Delivery, SplitDrop and Stop.
    static bool isTypeCloneable(int type);
};
