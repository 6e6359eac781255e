#include "server/imports/importkind.h"

namespace standin {

using namespace Qt::StringLiterals;

void ImportKinds::declareRecordKinds(ImportKinds &kinds)
{
    // Customers carry every key, "active" as true or false.
    kinds.declare(u"customers"_s).files(u"xlsx"_s).everyKey()
        .columns(u"Name=name; Company Name?=companyName; Address?=address; City?=city; State?=state; Zip?=zip; "
                 u"Country?=country; Phone Number?=phoneNumber; MC Number?=mcNumber; Email?=email; "
                 u"Active?=active:bool; Wex Capital REFNO?=wexCapitalRefNo"_s)
        .naturalKey(u"name"_s);

    kinds.declare(u"locations"_s).files(u"xlsx"_s).everyKey()
        .columns(u"Name=name; Address?=address; City?=city; State?=state; Zip?=zip; Country?=country"_s)
        .naturalKey(u"name"_s);

    // A sheet without the type column names ordinary vendors (the client sends "Company").
    kinds.declare(u"vendors"_s).files(u"xlsx"_s)
        .columns(u"Name=name; Company Name?=vendorName; Type?=type; Address?=address; City?=city; State?=state; "
                 u"Zip?=zip; Country?=country; Phone Number?=phoneNumber; Email?=email; MC Number?=mcNumber; "
                 u"Tax ID?=taxId; Active?=active:bool; USDOT?=usdot"_s)
        .naturalKey(u"name"_s);

    // A carrier is the same carrier by its MC number, or by its name when it has none.
    kinds.declare(u"carriers"_s).files(u"xlsx"_s)
        .columns(u"Name=name; Address?=address; City?=city; State?=state; Zip?=zip; Country?=country; "
                 u"Active?=active:bool; MC Number?=mcNumber; Email?=email; Tax ID?=taxId; USDOT?=usdot; "
                 u"Legal Name?=legalName; Phone Number?=phoneNumber; SCAC?=scac"_s)
        .naturalKey(u"mcNumber | name"_s);

    kinds.declare(u"trailers"_s).files(u"xlsx"_s)
        .columns(u"Unit Number=unitNumber; Type?=type; Make?=make; Year?=year; OwnerID?=ownerId; Weight?=weight; "
                 u"Tag?=tag; State?=state; Vin Number?=vinNumber; Purchase Date?=purchaseDate:date; "
                 u"Temperature Min?=temperatureMin; Temperature Max?=temperatureMax; Active?=active:bool; "
                 u"Expiration Date?=expirationDate:date; CustomerID?=customerId"_s)
        .naturalKey(u"unitNumber"_s).links(u"ownerId customerId"_s);

    // The documents tab's types: its edit right imports them.
    for (const QString &path : {u"company-document-types"_s, u"driver-document-types"_s}) {
        kinds.declare(path).files(u"xlsx"_s).editRight()
            .columns(u"Name=name"_s)
            .naturalKey(u"name"_s);
    }
}

} // namespace standin
