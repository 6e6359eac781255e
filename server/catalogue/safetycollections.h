#pragma once

namespace standin {

class CollectionCatalogue;

// The safety lists: tickets, driver inspections, vehicle and multi-point inspections,
// accidents and claims.
class SafetyCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
