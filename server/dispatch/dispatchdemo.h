#pragma once

#include <QList>
#include <QString>

namespace standin {

class RecordStore;

// The dispatch cases of one demo tenant, on orders that have no stops of their own:
// a truck start point, a stop in progress with a late reason, a power-only order,
// an LTL split drop with two pay units, a carrier order, an order without truck or
// carrier, and an order with a single stop.
class DispatchDemo
{
public:
    // orderIds: the tenant's orders in id order; locationIds: its locations.
    static void seed(const RecordStore &store, const QString &tenant, const QList<qint64> &orderIds,
                     const QList<qint64> &locationIds);
};

} // namespace standin
