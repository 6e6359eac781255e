/*
 * Fills the catalogue with the server's collections, mostly by handing it to one declaring class
 * per area in turn, and adds the document types of companies and drivers itself. A guard lets the
 * whole run happen once per process. Code such as the trailer routes looks a collection up by its
 * path and uses the result without testing it, so this has to run before such code does.
 */
#include "server/catalogue/tablecatalogue.h"
#include "server/settlements/settlementroutes.h"

#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/accountingcollections.h"
#include "server/catalogue/fleetcollections.h"
#include "server/catalogue/officecollections.h"
#include "server/catalogue/ordercollections.h"
#include "server/edi/ediroutes.h"
#include "server/orders/movementeditroutes.h"
#include "server/catalogue/partnercollections.h"
#include "server/catalogue/providercollections.h"
#include "server/catalogue/safetycollections.h"
#include "server/catalogue/shopcollections.h"
#include "server/dashboard/dashboardroutes.h"
#include "server/config/configcollections.h"
#include "server/notifications/notificationroutes.h"
#include "server/records/collectioncatalogue.h"

#include <mutex>

namespace standin {

using namespace Qt::StringLiterals;

void TableCatalogue::declare(CollectionCatalogue &catalogue)
{
    static std::once_flag once;
    // The flag belongs to the process, not to the catalogue: a second call returns without
    // declaring anything, even when it is given another catalogue. Threads that call at the same
    // time wait for the first to finish. If a declaration throws, the flag stays unset and the
    // next call starts again from the top.
    std::call_once(once, [&catalogue] {
        AttachmentRoutes::declare(catalogue);
        AccountingCollections::declare(catalogue);
        FleetCollections::declare(catalogue);
        PartnerCollections::declare(catalogue);
        OrderCollections::declare(catalogue);
        EdiRoutes::declare(catalogue);
        SafetyCollections::declare(catalogue);
        ShopCollections::declare(catalogue);
        OfficeCollections::declare(catalogue);
        ProviderCollections::declare(catalogue);
        ConfigCollections::declare(catalogue);
        NotificationRoutes::declare(catalogue);

        // The document types of companies are kept by those who edit the companies' files.
        catalogue.declare(u"company-document-types"_s).rights(u"companies_files"_s).documentTypesOf(u"companies"_s)
            .rightKey(u"add"_s, u"companies_files_edit"_s)
            .rightKey(u"delete"_s, u"companies_files_edit"_s);
        // Those of drivers by those who edit the drivers, creating and removing included.
        catalogue.declare(u"driver-document-types"_s).rights(u"drivers"_s).documentTypesOf(u"drivers"_s)
            .rightKey(u"add"_s, u"drivers_edit"_s)
            .rightKey(u"delete"_s, u"drivers_edit"_s);
        DashboardRoutes::declare(catalogue);
        SettlementRoutes::declare(catalogue);
        MovementEditRoutes::declare(catalogue);
    });
}

} // namespace standin
