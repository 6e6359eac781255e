#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/dispatch/dispatchpoint.h"
#include "gui/models/orders/orderstopmodel.h"

#include <QVariant>

#include <cmath>
#include <limits>

// How the dispatch list reads the values of the server's replies: ids, coordinate
// parts and the stop types that start and end the loaded part of a trip.
namespace DispatchReading {

// An id of the reply: a whole number from 1 to 2^32 - 1, as a number or a text;
// anything else (a fraction, a negative or larger number, a word) is no id.
inline quint32 unsignedId(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number < 0 || number > double(std::numeric_limits<quint32>::max())
            || std::floor(number) != number)
            return 0;
        return quint32(number);
    }
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok && number <= std::numeric_limits<quint32>::max() ? quint32(number) : 0;
}

inline DB::ForeignKey foreignKey(const QVariant &value)
{
    DB::ForeignKey key;
    key = unsignedId(value);
    return key;
}

// A coordinate part: NaN when missing, null or not a number.
inline double coordinatePart(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return qQNaN();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : qQNaN();
}

inline bool isPickupType(const DispatchPoint &point)
{
    switch (point.type) {
    case OrderStopModel::Pickup:
    case OrderStopModel::LTLPickup:
    case OrderStopModel::OrderPickup:
        return true;
    case OrderStopModel::SplitPickup:
        return !point.ltlOrderId.isValid();
    default:
        return false;
    }
}

inline bool isDeliveryType(const DispatchPoint &point)
{
    switch (point.type) {
    case OrderStopModel::Delivery:
    case OrderStopModel::LTLDelivery:
    case OrderStopModel::OrderDelivery:
        return true;
    case OrderStopModel::SplitDrop:
        return !point.ltlOrderId.isValid();
    default:
        return false;
    }
}

} // namespace DispatchReading
