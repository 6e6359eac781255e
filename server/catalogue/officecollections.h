#pragma once

namespace standin {

class CollectionCatalogue;

// The office lists: staff users, the change log, scheduled jobs and text messages.
class OfficeCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
