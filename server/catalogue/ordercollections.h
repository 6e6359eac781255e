#pragma once

namespace standin {

class CollectionCatalogue;

// The order lists: orders (the list, the planning board and the accounting view read
// the same records), order groups, movements, EDI tenders and EDI providers.
class OrderCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
