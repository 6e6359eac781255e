#pragma once

#include "server/filters/sqlfragment.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace standin {

class Database;

// The dashboard's sums of the orders it counts (every status but Void and
// Quote), kept per tenant and per hour of a date field (UTC) by the database
// itself: triggers on the orders table add and take away each order's share
// on every insert, update and delete, whoever writes. A range reads the hours
// that lie wholly inside it from here and, from the orders themselves, only
// the hours its boundaries cut through, so the answer is that of summing the
// orders one by one. Totals are whole millionths, so sums do not depend on
// the order they are added in and do not drift as orders come and go.
class OrderFigures
{
public:
    enum class Kind {
        Statuses,  // key: the status; by pickup and by delivery
        Drivers,   // key: the driver of a dispatched order; by pickup and by delivery
        Lanes,     // keys: pickup city and state, delivery city and state; by pickup
        Customers, // key: the bill-to customer's name; by pickup
    };

    // Creates the tables and triggers over `ordersTable` (inside one
    // transaction), filled from the orders there when the tables are new.
    static void install(const Database &database, const QString &ordersTable);

    // A subquery of the tenant's counted orders whose `field` falls in
    // [bounds.first(), bounds.last()), as rows of the kind's keys (k1 … k4),
    // v (the stored time, or for a whole hour its first 13 characters: it
    // sorts inside every range the hour lies in), n (orders), m (millionths of
    // the order totals) and d (dispatched orders). The bounds are instants in
    // ascending order; the ones between the first and the last are where the
    // caller's periods part, so their hours are read from the orders too.
    static SqlFragment rows(Kind kind, const QString &ordersTable, const QString &tenant, const QString &field,
                            const QList<QDateTime> &bounds);

    // The number of key columns of a kind.
    static int keyCount(Kind kind);
};

} // namespace standin
