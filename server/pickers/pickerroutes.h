#pragma once

#include "server/http/response.h"

#include <QJsonArray>

namespace standin {

class CollectionCatalogue;
class RecordStore;
class RequestContext;
class Router;
struct RecordScope;
struct ServerContext;

// What the client's pickers ask beyond the generic lists:
//   GET "drivers/eld-providers", "trucks/eld-providers": the company's active ELD
//   accounts as [{"id", "name", "provider"}] (never a credential);
//   GET "locations/search": saved locations, the map provider's places and zip
//   codes matching "search" ("byField", "source", "sourceLimit");
//   POST "maps/geocode": the position of {"address", "city", "state", "zip",
//   "country"} from the directory, with its texts as the directory keeps them and
//   "coordinate" {"lat", "lng"} (404 when no place or zip code matches);
//   POST "maps/reverse-geocode" {"lat", "lng"}: {"address"}, the street of the
//   gazetteer place nearest to the position;
//   GET "customers/search": the company directory matched by name;
//   POST "customers/parse": the directory's company of {"mcNumber"} or {"dotNumber"}
//   with its credit rating (404 when none is registered under it);
//   GET "customers/users", "customers/groups": the sales representatives and the
//   customer groups a customer can be given, as [{"id", "name"}] by name;
//   GET "companies/invoicing-list": the invoicing companies as [{"id", "name", "extraData"}];
//   GET "main/rovilo-view/<id>": an active account of the ELD tracking application
//   as [{"name", "host", "login", "password"}], the password enciphered as stored
//   (needs the right "eld").
class PickerRoutes
{
public:
    static void install(Router &router);

    // The tenant's active accounts of the provider "ELD" as [{"id", "name"}] (the login's "roviloView").
    static QJsonArray activeEldAccounts(const RecordStore &store, const RecordScope &scope);

    // Creates, updates or deletes an account of the provider "ELD" ({"action",
    // "id", "name", "active", "host", "login", "password" (plain, stored
    // enciphered)}) and tells the tenant's clients with the event 1006
    // {"provider", "action", "id", "name", "active", "activeCount"}. Answers the event data.
    static QJsonObject changeEldAccount(ServerContext &server, const QString &tenant, const QJsonObject &change);
    // Tells the tenant's clients with the event 1006 that an ELD account of any
    // provider was created, updated or deleted ("action"); `record` is the account
    // after the change (before it, for a deletion). Answers the event data.
    static QJsonObject publishEldAccountChange(ServerContext &server, const QString &tenant, const QString &action,
                                               const QJsonObject &record);

private:
    static Response eldProviders(RequestContext &ctx, const QString &owner);
    static Response locationSearch(RequestContext &ctx);
    static Response geocode(RequestContext &ctx);
    static Response reverseGeocode(RequestContext &ctx);
    static Response customerSearch(RequestContext &ctx);
    static Response customerParse(RequestContext &ctx);
    static Response customerPicker(RequestContext &ctx, const QString &collection);
    static Response invoicingCompanies(RequestContext &ctx);
    static Response eldAccountAccess(RequestContext &ctx);
};

} // namespace standin
