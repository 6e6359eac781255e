#pragma once

#include <QString>

namespace standin {

class CollectionCatalogue;
class CollectionSchema;

class Router;

// The fleet lists: trucks, trailers, drivers, their groups, transponders and the
// truck planning view. A driver or truck belongs to any number of groups (the
// links "<c>/<id>/<g>") and has at most one default group ("defaultGroupId").
// Routes of their own:
//   "driver-groups/<id>/delete-warning", "truck-groups/<id>/delete-warning":
//     {"assignedCount", "defaultCount"} of the group's members;
//   "order-groups/extra-list": every order group as [{"id", "name"}], by id;
//   PUT "trucks/<id>/notes" {"planningNotes"}: the truck's planning notes (right
//     "order_planning_edit_notes", else 403; at most 1024 characters, else 422).
// The planning view "trucks-planning" and its query items: TruckPlanningView;
// the truck editor's routes: TruckRoutes. Fuel cards and transponders
// belong to one truck and one driver by their keys "truckId" and "driverId".
class FleetCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
    // The built-in pickup message of an order group that keeps none of its own.
    static QString orderMessageTemplate();
    // The built-in settlement message of a driver group that keeps none of its own.
    static QString settlementMessageTemplate();
    // Adds the names a record shows of the driver, truck and trailer it names
    // ("driverName", "truckUnitNumber", "trailerUnitNumber" by "driverId",
    // "truckId", "trailerId"), read from those records.
    static void unitNames(CollectionSchema &schema);
};

} // namespace standin
