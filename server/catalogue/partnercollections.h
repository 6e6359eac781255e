#pragma once

namespace standin {

class CollectionCatalogue;

// The partner lists: invoicing companies, vendors, customers and their groups,
// carriers, locations and zip codes, and the document types of companies and drivers.
class PartnerCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
