#include "server/catalogue/partnercollections.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The tenant's main company: the company-wide "CompanyID" setting; 0 when none is set.
qint64 mainCompanyId(RequestContext &ctx)
{
    if (!ctx.server.settings)
        return 0;
    for (const QJsonValue &entry : ctx.server.settings->config(ctx.session.tenant)) {
        const QJsonObject object = entry.toObject();
        if (object.value(u"name"_s).toString() == u"CompanyID"_s && object.value(u"companyId"_s).toInteger() == 0)
            return object.value(u"value"_s).toString().toLongLong();
    }
    return 0;
}

bool switchesOff(const QJsonValue &active)
{
    if (active.isBool())
        return !active.toBool();
    if (active.isDouble())
        return active.toDouble() == 0;
    return active.isString() && (active.toString() == u"false"_s || active.toString() == u"0"_s);
}

// The main company stays active: the company settings name it.
void keepMainCompanyActive(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    if (before.isEmpty() || !switchesOff(body.value(u"active"_s)))
        return;
    const qint64 main = mainCompanyId(ctx);
    if (main != 0 && before.value(u"id"_s).toInteger() == main)
        throw ApiError(409, u"Cannot deactivate main Company! Please change it on the Preferences and then deactivate!"_s);
}

} // namespace

void PartnerCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"companies"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip companyName firstName lastName "
                u"active:bool email taxId:text mcNumber bankName accountNumber routing usdot "
                u"usdotPin businessType faxNumber bankNumber originatorIdentifier macropointId:text comments"_s)
        .attachmentRights(u"companies_files"_s)
        .checkWrite(keepMainCompanyActive);

    catalogue.declare(u"vendors"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip vendorName firstName lastName "
                u"type active:bool email taxId:text mcNumber bankName accountNumber routing "
                u"associatedDrivers f1099:bool usdot businessType faxNumber bankNumber "
                u"originatorIdentifier comments"_s)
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
