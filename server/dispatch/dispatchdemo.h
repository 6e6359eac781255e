#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace standin {

class RecordStore;

// The dispatch cases of one demo tenant, on orders that have no stops of their own:
// a truck start point and a carrier order, both waiting for their dispatch, a stop
// in progress with a late reason, a power-only order, an LTL split drop with two
// pay units, an order without truck or carrier, an order with a single stop and an
// order on the road. Their stops stand at the places the orders' General tabs
// name, in the orders' own windows.
class DispatchDemo
{
public:
    // orderIds: the tenant's orders in id order; locationIds: its locations; now:
    // the seed's time (the order on the road was delivered by then).
    static void seed(const RecordStore &store, const QString &tenant, const QList<qint64> &orderIds,
                     const QList<qint64> &locationIds, const QDateTime &now);
};

} // namespace standin
