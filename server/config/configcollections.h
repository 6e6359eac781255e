#pragma once

namespace standin {

class CollectionCatalogue;

// The administrator's per-table settings of the record pages that every signed-in
// client loads after its login: hidden and required fields ("table-fields") and
// hidden tabs ("table-tabs"). Served read-only here.
class ConfigCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
