#include "server/catalogue/providercollections.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/rightsguard.h"

namespace standin {

using namespace Qt::StringLiterals;

void ProviderCollections::declare(CollectionCatalogue &catalogue)
{
    // Read here; the preferences keep them.
    catalogue.declare(u"load-board-providers"_s).rights(u"load_boards"_s).sort(u"id"_s).readOnly()
        .fields(u"name provider active:bool"_s);
    // The company's factoring account: the invoicing routes submit through its provider.
    // Kept inside the server until the preferences serve the accounts.
    catalogue.declare(u"factoring-providers"_s).rightKey(RightsGuard::administratorKey()).sort(u"id"_s)
        .fields(u"companyId:int provider subject email user"_s)
        .index(u"companyId"_s)
        .internal();
}

} // namespace standin
