#include "server/catalogue/providercollections.h"

#include "server/records/collectioncatalogue.h"

namespace standin {

using namespace Qt::StringLiterals;

void ProviderCollections::declare(CollectionCatalogue &catalogue)
{
    // Read here; the preferences keep them.
    catalogue.declare(u"load-board-providers"_s).rights(u"load_boards"_s).sort(u"id"_s).readOnly()
        .fields(u"name provider active:bool"_s);
}

} // namespace standin
