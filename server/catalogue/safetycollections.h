#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The safety lists: tickets, driver inspections, vehicle and multi-point inspections,
// accidents and claims.
class SafetyCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    // POST "vehicle-inspections/<id>/generate": the multipart part "file" holds a
    // signature as the text of a PNG data URL ("data:image/png;base64,..."); the
    // decoded PNG is filed among the inspection's files as "signature.png". Anything
    // else is refused with 400. Needs "vehicle_inspections_edit".
    // The list filter "inboundOutboundFilter" ("$insql" on "id" of
    // "vehicle-inspections"): the Outbound inspections no Inbound one names.
    static void install(Router &router);
};

} // namespace standin
