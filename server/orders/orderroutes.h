#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;
class Router;

// The order routes that are no generic collection path: the miles by state of an
// order ("order-ifta/<id>/list"), the order groups, the reading of one order with
// its tender's state as a number, its Macropoint tracking order, its tracking link
// and the retrieval of an EDI tender's state.
class OrderRoutes
{
public:
    static void install(Router &router);
    // The "extraData" of one order: "customersFees" (the charges billed to the
    // customer), "scheduledDate" (the factoring or export job the order waits for,
    // null when none) and "billToCustomerName".
    static QJsonObject extraData(const RecordStore &store, const QString &tenant, const QJsonObject &order);
};

} // namespace standin
