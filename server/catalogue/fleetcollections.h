#pragma once

namespace standin {

class CollectionCatalogue;

class Router;

// The fleet lists: trucks, trailers, drivers, their groups, transponders and the
// truck planning view. A driver or truck belongs to any number of groups (the
// links "<c>/<id>/<g>") and has at most one default group ("defaultGroupId").
// Routes of their own:
//   "driver-groups/<id>/delete-warning", "truck-groups/<id>/delete-warning":
//     {"assignedCount", "defaultCount"} of the group's members;
//   "order-groups/extra-list": every order group as [{"id", "name"}], by id;
// and the truck editor's routes of TruckRoutes. Fuel cards and transponders
// belong to one truck and one driver by their keys "truckId" and "driverId".
class FleetCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
};

} // namespace standin
