#include "server/catalogue/partnercollections.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/rightsguard.h"

namespace standin {

using namespace Qt::StringLiterals;

void PartnerCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"companies"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip companyName firstName lastName "
                u"active:bool email taxId:text mcNumber bankName accountNumber routing usdot "
                u"usdotPin businessType"_s)
        .attachmentRights(u"companies_files"_s);

    catalogue.declare(u"vendors"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip vendorName firstName lastName "
                u"type active:bool email taxId:text mcNumber bankName accountNumber routing "
                u"associatedDrivers f1099:bool usdot businessType"_s)
        .attachmentRights(u"vendors_files"_s)
        .index(u"name"_s);

    catalogue.declare(u"customers"_s).sort(u"id"_s)
        .fields(u"name companyName address city state country zip phoneNumber balance:real "
                u"totalBalance:real groups billingActive:bool billingAddress billingCity "
                u"billingState billingCountry creditLimit:real mcNumber billingEmail active:bool "
                u"dotNumber creditRating billingMethod billingType paymentTerms mailOnly:bool "
                u"blacklisted:bool creditCheckDate:date"_s)
        .index(u"name"_s)
        .toMany(u"orders"_s, u"orders"_s, u"billCustomerId"_s);
    catalogue.link(u"customers"_s, u"customer-groups"_s, u"customer-groups"_s, u"customerGroups"_s);

    catalogue.declare(u"customer-groups"_s).sort(u"id"_s)
        .fields(u"name"_s);

    catalogue.declare(u"carriers"_s).sort(u"id"_s)
        .fields(u"name address city state zip country active:bool usdot scac taxId:text mcNumber "
                u"daysToPay contractDate:date creditApproved:bool creditCheckDate:date "
                u"safetyRating safetyRatingDate:date legalName phoneNumber faxNumber email "
                u"monitorIns:bool certInsOnFile:bool lastComment website eldProvider tmsProvider "
                u"factoringCompany f1099:bool"_s)
        .index(u"name"_s)
        .toMany(u"orders"_s, u"orders"_s, u"carrierId"_s);

    catalogue.declare(u"locations"_s).sort(u"id"_s)
        .fields(u"name address city state country zip terminal:bool warehouse:bool "
                u"dropAndHook:bool latitude:real longitude:real fullAddress"_s)
        .index(u"name"_s);

    // The ZIP look-up of every address form; no right names its writes and the
    // client makes none: they are kept for administrators.
    catalogue.declare(u"zips"_s).openToAll().sort(u"zip"_s)
        .rightKey(u"add"_s, RightsGuard::administratorKey())
        .rightKey(u"edit"_s, RightsGuard::administratorKey())
        .rightKey(u"delete"_s, RightsGuard::administratorKey())
        .rightKey(u"import"_s, RightsGuard::administratorKey())
        .fields(u"zip city state nation"_s)
        .idName(u"zip"_s)
        .noExport()
        .index(u"zip"_s);
}

} // namespace standin
