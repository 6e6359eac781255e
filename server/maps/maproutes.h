#pragma once

namespace standin {

class Router;

// The map services the stand-in plays, all answered from one route geometry:
//   POST "/directions/v2:computeRoutes" (root, no session): the Google Routes
//   API's computeRoutes for the map key of any tenant ("X-Goog-Api-Key"), with
//   "Content-Type: application/json" and exactly the client's "X-Goog-FieldMask";
//   errors as {"error": {"code", "status", "message"}};
//   POST "maps/distance": {"ids": [origin, destination]}, two locations of the
//   tenant, answered with "distance", "milesPerState", "pointDistance",
//   "tollDistance", "tollCost", "polyline" and "calculatedBy";
//   GET "/maps/api/js" (root, no session): our own Google Maps JavaScript API,
//   the part the Google map page calls (googlemaps.js), drawn without tiles;
//   GET "/maps/trimble.js" (root, no session): our own Trimble Maps library
//   (trimblemaps.js), with its services beside it, each POST with a text body
//   {"key": a tenant's map key, ...}, answered to any origin, failures as text:
//   "/maps/trimble/route" (legs and the mileage and state reports of a route),
//   "/maps/trimble/reports" (a state report) and "/maps/trimble/geocode".
class MapRoutes
{
public:
    static constexpr char kFieldMask[] = "routes.legs.distanceMeters,routes.legs.polyline.encodedPolyline,"
                                         "routes.legs.startLocation,routes.legs.endLocation";

    static void install(Router &apiRouter, Router &rootRouter);
};

} // namespace standin
