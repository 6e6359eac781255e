#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"

#include <QUrlQuery>

namespace standin {

// The orders list's own query items: "pickupLocationId", "pickupZip" and
// "pickupRadius" and their delivery twins, and "groups". A location id (or, without
// one, a zip) with a radius in miles matches the orders whose stop zip lies within
// that distance of the location's zip (or the zip), over the zip directory's
// coordinates; without a radius the id or zip must be equal. "groups" (ids
// separated by commas) keeps the orders that belong to any of them. Empty items
// and "0" say nothing; values that are no numbers are a 400.
class OrderListQuery
{
public:
    static SqlFragment where(const FilterContext &context, const QUrlQuery &query);

    // Registers the list's named conditions on "orders": "driverSearchFilter",
    // "truckSearchFilter", "trailerSearchFilter" and "carrierSearchFilter", each
    // taking one whole id and keeping the orders assigned to it, on the order
    // itself or on one of its movements.
    static void installFilters();
};

} // namespace standin
