#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class CollectionCatalogue;
class RecordStore;
class Router;

// What the movement editors read and write besides the movement itself:
//   "extraData" of a movement: {"firstMovementId" (its id when it is the order's
//   first leg, else 0), "lastLoadedId" (the order's last loaded leg), "newOrder"
//   (the order is past: delivered or later), "powerOnly"}; its "driverGroups"
//   relation, set by the body of a save; the stored route of a measured leg.
//   GET "orders/<id>/movements/<mid>/new-empty-move-info": where and when the leg
//   ends, its truck ("truckId" text, "unitNumber"), trailer and driver groups.
//   POST "orders/<id>/movements/<mid>/add-empty-move" (right "order_dispatch"):
//   an empty leg of the same truck after that one, to "locationId" (422 without
//   it); "dropAndHookTrailer" drops the truck's trailer there (422 where the
//   company's "TrailerDropLimitation" keeps drops to drop-and-hook locations) or,
//   without a trailer, picks up "newTrailerId" (422 without one).
class MovementEditRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);

    static QJsonObject movementExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &leg);
};

} // namespace standin
