#pragma once

namespace standin {

class CollectionCatalogue;

// The tenant's accounts at integration providers: "load-board-providers", one
// record per load-board account ({"name", "provider" ("dat" and others), "active"}),
// read with the load-board view right.
class ProviderCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
