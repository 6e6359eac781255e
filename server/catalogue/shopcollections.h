#pragma once

namespace standin {

class CollectionCatalogue;

// The shop lists: maintenance records, services, warehouses, stock, work and
// transition orders, and parts.
class ShopCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
