#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace standin {

class RecordStore;
class RequestContext;
class Router;
struct RecordScope;

// What the truck editor asks of the stand-in beyond the generic record routes:
//   GET "trucks/groups": every truck group as [{"id", "name"}], by id;
//   GET "trucks/reassignment-info?assignedDriverId=&fuelCards[]=&transponders[]=
//       &assignedCoDriverId=&assignedTrailerId=&truckId=": the groups of proposed
//       reassignments [{"title", "description", "additional", "checkmarks": [{"title",
//       "reassignment"}]}] (0 driver, 1 co-driver, 2 trailer on another truck; 3 and 4
//       the new driver's own fuel cards and transponders, listed in "additional");
//   GET "drivers/<id>/coordinator?dispatcherId=": {"dispatcherId", "driverDispatcher",
//       "truckDispatcher"} (the driver's coordinator, the names of both coordinators);
//   POST "trucks", PUT "trucks/<id>" and the same for "drivers": the generic write
//       plus the relation arrays of the body: "fuelCards" and "transponders" make
//       exactly the listed records carry the owner's key ("truckId", "driverId"),
//       "truckGroups" / "driverGroups" replace the group links. A truck's save takes
//       the drivers, co-drivers and trailers of its "reassignments[]" query items off
//       every other truck; changing its location or location date needs
//       "trucks_edit_location".
class TruckRoutes
{
public:
    static void install(Router &router);
    // The truck's "extraData": {"inProgressOrderId" (an In Progress order of the truck),
    // "driverDispatcherId" (its driver's coordinator), "loadBoardDatProviderId" (the
    // tenant's active DAT load-board account)}, 0 for none.
    static QJsonObject extraData(const RecordStore &store, const QString &tenant, const QJsonObject &truck);
    // Whoever moves a unit's stored location ("locationId", "locationDate" of the
    // body against the stored record `before`) needs `right`; refused as `what`.
    static void requireLocationRight(RequestContext &ctx, const RecordScope &scope, const QJsonObject &body,
                                     const std::optional<QJsonObject> &before, const QString &right,
                                     const QString &what);
};

} // namespace standin
