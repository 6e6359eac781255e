#pragma once

namespace standin {

class CollectionCatalogue;

// The fleet lists: trucks, trailers, drivers, their groups, transponders and the
// truck planning view.
class FleetCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
