/*
 * Serves the lists and lookups that forms pick from, some out of the tenant's record store and
 * some out of the built-in directory. A handler usually checks the session's right first, then
 * validates the input, reads its source and copies chosen fields into the JSON answer; refusals
 * leave as ApiError with an HTTP status. Changes to ELD accounts take another path: they are made
 * without a request, for a named tenant, and end in an event that reports the account and the
 * number of active ones. No state is kept between calls.
 */
#include "server/pickers/pickerroutes.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/imports/importroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/protectedvaluecipher.h"
#include "server/pickers/pickerdirectory.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <QJsonArray>
#include <QSet>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A larger "sourceLimit" is lowered to this, not refused. It holds for each source by itself, so a
// search over three sources may answer up to three times as many rows.
constexpr int kMaxSourceLimit = 100;

// A query item holding a JSON array of texts ("byField", "source"); 400 otherwise.
QStringList textArray(const QUrlQuery &query, const QString &key)
{
    // Brackets, quotes and spaces may arrive percent-encoded, and the JSON parser needs the plain
    // characters.
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    // A missing item and an empty one both count as an empty list; only a text that is present but
    // malformed is refused.
    if (value.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw ApiError(400, QStringLiteral("\"%1\" must be a JSON array of texts.").arg(key));
    QStringList texts;
    for (const QJsonValue &item : document.array()) {
        if (!item.isString())
            throw ApiError(400, QStringLiteral("\"%1\" must be a JSON array of texts.").arg(key));
        texts.append(item.toString());
    }
    return texts;
}

// An absent item means 10, and 500 becomes 100. An item that is present but empty, "abc", 0 or
// negative is answered with 400 instead of the default.
int sourceLimit(const QUrlQuery &query)
{
    if (!query.hasQueryItem(u"sourceLimit"_s))
        return 10;
    bool ok = false;
    const int limit = query.queryItemValue(u"sourceLimit"_s).toInt(&ok);
    if (!ok || limit < 1)
        throw ApiError(400, u"\"sourceLimit\" must be a whole number above 0."_s);
    return qMin(limit, kMaxSourceLimit);
}

// Marks each row with the source it came from, as the rows of several sources end up in one list.
// A "source" already in the row is overwritten.
QJsonArray tagged(const QJsonArray &rows, const QString &source)
{
    QJsonArray out;
    for (const QJsonValue &row : rows) {
        QJsonObject object = row.toObject();
        object.insert(u"source"_s, source);
        out.append(object);
    }
    return out;
}

} // namespace

// The lambdas bind the argument that tells apart two routes sharing a handler: the owner whose
// right is checked, or the collection that is read. The path "customers/users" reads sales
// representatives, not user accounts.
void PickerRoutes::install(Router &router)
{
    router.get(u"drivers/eld-providers"_s, [](RequestContext &ctx) { return eldProviders(ctx, u"drivers"_s); });
    router.get(u"trucks/eld-providers"_s, [](RequestContext &ctx) { return eldProviders(ctx, u"trucks"_s); });
    router.get(u"companies/invoicing-list"_s, invoicingCompanies);
    router.get(u"main/rovilo-view/:id"_s, eldAccountAccess);
    router.get(u"locations/search"_s, locationSearch);
    router.post(u"maps/geocode"_s, geocode);
    router.post(u"maps/reverse-geocode"_s, reverseGeocode);
    router.get(u"customers/search"_s, customerSearch);
    router.post(u"customers/parse"_s, customerParse);
    router.get(u"customers/users"_s, [](RequestContext &ctx) { return customerPicker(ctx, u"customer-sales-reps"_s); });
    router.get(u"customers/groups"_s, [](RequestContext &ctx) { return customerPicker(ctx, u"customer-groups"_s); });
}

// The right asked for is that of viewing the owner, drivers or trucks, not the accounts
// themselves, so someone who works with drivers can pick a provider without access to the account
// list. Accounts of every provider are listed as long as they are active.
Response PickerRoutes::eldProviders(RequestContext &ctx, const QString &owner)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(owner), RightsGuard::Action::View);
    ListRequest request;
    request.fields = {u"name"_s, u"provider"_s};
    request.search = uR"({"active":{"$eq":true}})"_s;
    const QJsonArray rows = store.list(*store.catalogue().find(u"eld-providers"_s), RecordAccess::scope(ctx), request, false).items;
    QJsonArray accounts;
    for (const QJsonValue &row : rows) {
        const QJsonObject record = row.toObject();
        // The three keys are copied one by one, so nothing else a record may hold reaches the
        // answer.
        accounts.append(QJsonObject{{u"id"_s, record.value(u"id"_s)},
                                    {u"name"_s, record.value(u"name"_s)},
                                    {u"provider"_s, record.value(u"provider"_s)}});
    }
    return Response::json(accounts);
}

// Narrower than eldProviders(): only accounts whose provider is "ELD" count. No right is checked
// here, so the caller answers for that and for the scope it passes in.
QJsonArray PickerRoutes::activeEldAccounts(const RecordStore &store, const RecordScope &scope)
{
    ListRequest request;
    request.fields = {u"name"_s};
    request.search = uR"({"provider":{"$eq":"ELD"},"active":{"$eq":true}})"_s;
    QJsonArray accounts;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"eld-providers"_s), scope, request, false).items) {
        const QJsonObject record = row.toObject();
        accounts.append(QJsonObject{{u"id"_s, record.value(u"id"_s)}, {u"name"_s, record.value(u"name"_s)}});
    }
    return accounts;
}

// Takes no session and checks no right; the tenant given is the only bound on what is touched. The
// change holds "action", for update and delete the "id", and the fields to set. The result is the
// same object that is published as the event.
QJsonObject PickerRoutes::changeEldAccount(ServerContext &server, const QString &tenant, const QJsonObject &change)
{
    if (!server.records)
        throw ApiError(503, u"No record store."_s);
    const RecordStore &store = *server.records;
    const CollectionSchema &accounts = *store.catalogue().find(u"eld-providers"_s);
    RecordScope scope;
    scope.tenant = tenant;
    const QString action = change.value(u"action"_s).toString();
    qint64 id = change.value(u"id"_s).toInteger();
    QJsonObject values;
    // Only these keys are taken over, and only when sent, so an update passes on just the fields
    // it names and a "provider" in the change has no effect.
    for (const QString &key : {u"name"_s, u"active"_s, u"host"_s, u"login"_s}) {
        if (change.contains(key))
            values.insert(key, change.value(key));
    }
    // The password is enciphered before it reaches the store. With no cipher configured an empty
    // text is written in its place, so the plain password is not stored.
    if (change.contains(u"password"_s))
        values.insert(u"password"_s, server.cipher ? server.cipher->encryptToBase64(change.value(u"password"_s).toString())
                                                   : QString());
    QJsonObject record;
    if (action == QLatin1String("create")) {
        // Every account created here is an ELD account, whatever the change says.
        values.insert(u"provider"_s, u"ELD"_s);
        record = store.create(accounts, scope, values, {});
        id = record.value(u"id"_s).toInteger();
    } else if (action == QLatin1String("update")) {
        record = store.update(accounts, scope, id, values, {});
    } else if (action == QLatin1String("delete")) {
        // The record is read before it is removed, because the event still needs its name,
        // provider and active flag. The lookup also turns an unknown id into a 404 before anything
        // is deleted.
        ListRequest one;
        one.search = QString::fromUtf8(QJsonDocument(QJsonObject{{u"id"_s, QJsonObject{{u"$eq"_s, id}}}})
                                           .toJson(QJsonDocument::Compact));
        const QJsonArray found = store.list(accounts, scope, one, false).items;
        if (found.isEmpty())
            throw ApiError(404, u"No such ELD account."_s);
        record = found.first().toObject();
        store.remove(accounts, scope, id, {});
    } else {
        // Reached before any write, so an unknown action changes nothing and publishes nothing.
        throw ApiError(400, u"\"action\" must be create, update or delete."_s);
    }
    return publishEldAccountChange(server, tenant, action, record);
}

// Must be called after the change is stored, since the active accounts are counted afresh here. If
// three are active and one of them is deleted, the event says "active" true, as the account last
// was, and "activeCount" 2. The count covers all providers, not just ELD. The record store must be
// present, which changeEldAccount() has checked.
QJsonObject PickerRoutes::publishEldAccountChange(ServerContext &server, const QString &tenant, const QString &action,
                                                  const QJsonObject &record)
{
    constexpr int kEldProvidersChanged = 1006;
    const RecordStore &store = *server.records;
    RecordScope scope;
    scope.tenant = tenant;
    ListRequest active;
    active.search = uR"({"active":{"$eq":true}})"_s;
    const QJsonObject data{{u"provider"_s, record.value(u"provider"_s).toString()},
                           {u"action"_s, action},
                           {u"id"_s, record.value(u"id"_s).toInteger()},
                           {u"name"_s, record.value(u"name"_s)},
                           {u"active"_s, record.value(u"active"_s).toBool()},
                           {u"activeCount"_s,
                            int(store.list(*store.catalogue().find(u"eld-providers"_s), scope, active, false).items.size())}};
    // Without an event hub the change still stands and the caller still gets the data.
    if (server.events)
        server.events->publish(tenant, 0, kEldProvidersChanged, data);
    return data;
}

Response PickerRoutes::invoicingCompanies(RequestContext &ctx)
{
    // Every signed-in user of the tenant picks among its invoicing companies by name.
    // The fuel-tax report marks the companies whose miles an active Samsara account reports.
    RecordStore &store = RecordAccess::store(ctx);
    const bool ifta = ctx.request.query().queryItemValue(u"report"_s) == u"ifta"_s;
    // Collected up front, so that each company below needs one set lookup instead of a query of
    // its own.
    QSet<qint64> samsaraCompanies;
    if (ifta) {
        ListRequest accounts;
        accounts.fields = {u"companyId"_s};
        accounts.search = uR"({"provider":{"$eq":"Samsara"},"active":{"$eq":true}})"_s;
        for (const QJsonValue &row :
             store.list(*store.catalogue().find(u"eld-providers"_s), RecordAccess::scope(ctx), accounts, false).items)
            samsaraCompanies.insert(row.toObject().value(u"companyId"_s).toInteger());
    }
    ListRequest request;
    request.fields = {u"name"_s};
    request.sort = {{u"id"_s, false}};
    QJsonArray companies;
    for (const QJsonValue &row :
         store.list(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), request, false).items) {
        const QJsonObject company = row.toObject();
        // "extraData" has three cases: without "report=ifta" it repeats the company's name; with
        // it, it is "Samsara" for a company in the set and an empty text for the others. The
        // QJsonValue wrappers give all branches one type.
        companies.append(QJsonObject{{u"id"_s, company.value(u"id"_s)},
                                     {u"name"_s, company.value(u"name"_s)},
                                     {u"extraData"_s, !ifta ? company.value(u"name"_s)
                                                      : samsaraCompanies.contains(company.value(u"id"_s).toInteger())
                                                          ? QJsonValue(u"Samsara"_s)
                                                          : QJsonValue(QString())}});
    }
    return Response::json(companies);
}

// Gives the connection details of one ELD account. An unknown id, an inactive account and an
// account of another provider are all answered with the same 404, because all three conditions sit
// in one filter.
Response PickerRoutes::eldAccountAccess(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"eld"_s, u"the ELD accounts"_s);
    bool ok = false;
    // The flag is false for an empty text, for letters and for a number too large for 64 bits, so
    // none of these is looked up as id 0.
    const qint64 id = ctx.param(u"id"_s).toLongLong(&ok);
    if (!ok || id <= 0)
        throw ApiError(400, u"The account id must be a whole number above 0."_s);
    RecordStore &store = RecordAccess::store(ctx);
    // The one reader of the stored password: it leaves enciphered, as it is kept.
    RecordScope scope = RecordAccess::scope(ctx);
    // Set on a local copy of the scope, so secrets are opened for this one query and not for other
    // readers.
    scope.withSecrets = true;
    ListRequest request;
    request.fields = {u"name"_s, u"host"_s, u"login"_s, u"password"_s};
    request.search = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"id"_s, QJsonObject{{u"$eq"_s, id}}},
                                  {u"provider"_s, QJsonObject{{u"$eq"_s, u"ELD"_s}}},
                                  {u"active"_s, QJsonObject{{u"$eq"_s, true}}}})
            .toJson(QJsonDocument::Compact));
    const QJsonArray rows = store.list(*store.catalogue().find(u"eld-providers"_s), scope, request, false).items;
    if (rows.isEmpty())
        throw ApiError(404, u"No such ELD account."_s);
    const QJsonObject record = rows.first().toObject();
    // The password is kept enciphered and travels so: only the client can read it.
    return Response::json(QJsonArray{QJsonObject{{u"name"_s, record.value(u"name"_s)},
                                                 {u"host"_s, record.value(u"host"_s)},
                                                 {u"login"_s, record.value(u"login"_s)},
                                                 {u"password"_s, record.value(u"password"_s)}}});
}

// Checks all parameters before the first source is read, so a bad one is refused without a partial
// search. The rows come grouped in the order in which "source" names the sources, each group with
// its own limit. With no source the answer is an empty list.
Response PickerRoutes::locationSearch(RequestContext &ctx)
{
    const QUrlQuery query = ctx.request.query();
    const QStringList fields = textArray(query, u"byField"_s);
    const QStringList sources = textArray(query, u"source"_s);
    for (const QString &field : fields) {
        // The unknown name is cut to 32 characters, which bounds how much of the input the error
        // message repeats.
        if (field != QLatin1String("name") && field != QLatin1String("address"))
            throw ApiError(400, QStringLiteral("Unknown search field \"%1\".").arg(field.left(32)));
    }
    for (const QString &source : sources) {
        if (source != QLatin1String("places") && source != QLatin1String("locations") && source != QLatin1String("zips"))
            throw ApiError(400, QStringLiteral("Unknown source \"%1\".").arg(source.left(32)));
    }
    const int limit = sourceLimit(query);
    const QString text = query.queryItemValue(u"search"_s, QUrl::FullyDecoded);
    const bool byName = fields.contains(u"name"_s);
    const bool byAddress = fields.contains(u"address"_s);

    QJsonArray rows;
    QStringList done;
    for (const QString &source : sources) {
        // A source named twice is searched once, at its first position: ["zips","places","zips"]
        // gives zips, then places.
        if (done.contains(source))
            continue;
        done.append(source);
        if (source == QLatin1String("locations")) {
            RecordStore &store = RecordAccess::store(ctx);
            const CollectionSchema &locations = *store.catalogue().find(u"locations"_s);
            // This right is needed only when the tenant's own locations are among the sources.
            // Lacking it fails the whole request, even if rows of an earlier source have already
            // been gathered.
            RightsGuard::require(ctx.session, locations, RightsGuard::Action::View);
            // The typed text travels as a filter value, never as SQL.
            QJsonArray alternatives;
            if (byName)
                alternatives.append(QJsonObject{{u"name"_s, QJsonObject{{u"$cont"_s, text}}}});
            // Searching by address looks into four columns. Together with the name that makes up
            // to five alternatives, of which one has to contain the text.
            if (byAddress) {
                for (const QString &column : {u"address"_s, u"city"_s, u"zip"_s, u"fullAddress"_s})
                    alternatives.append(QJsonObject{{column, QJsonObject{{u"$cont"_s, text}}}});
            }
            // With no "byField" there is nothing to compare, and an empty "$or" would be a filter
            // without a condition. Places likewise find nothing then, while zips ignore "byField"
            // and still answer.
            if (alternatives.isEmpty())
                continue;
            ListRequest request;
            request.limit = limit;
            request.fields = {u"name"_s, u"address"_s, u"city"_s, u"state"_s, u"zip"_s, u"country"_s,
                              u"latitude"_s, u"longitude"_s};
            request.search = QString::fromUtf8(
                QJsonDocument(QJsonObject{{u"$or"_s, alternatives}}).toJson(QJsonDocument::Compact));
            for (const QJsonValue &row : tagged(store.list(locations, RecordAccess::scope(ctx), request, false).items,
                                                source))
                rows.append(row);
        } else if (source == QLatin1String("places")) {
            for (const QJsonValue &row : tagged(PickerDirectory::places(text, byName, byAddress, limit), source))
                rows.append(row);
        } else {
            for (const QJsonValue &row : tagged(PickerDirectory::zips(text, limit), source))
                rows.append(row);
        }
    }
    return Response::json(rows);
}

// The address is looked up in the built-in directory, not in the tenant's records; the store
// serves only to find the collection whose View right is asked for.
Response PickerRoutes::geocode(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"locations"_s), RightsGuard::Action::View);
    const QJsonObject place = PickerDirectory::geocode(ctx.jsonObject());
    if (place.isEmpty())
        throw ApiError(404, u"No place or zip code matches the address."_s);
    return Response::json(place);
}

Response PickerRoutes::reverseGeocode(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"locations"_s), RightsGuard::Action::View);
    const QJsonObject body = ctx.jsonObject();
    const QJsonValue latitude = body.value(u"lat"_s);
    const QJsonValue longitude = body.value(u"lng"_s);
    // The values must be JSON numbers, so a text such as "32.7" is refused. The bounds themselves,
    // 90 and 180, are allowed.
    if (!latitude.isDouble() || !longitude.isDouble() || std::abs(latitude.toDouble()) > 90
        || std::abs(longitude.toDouble()) > 180)
        throw ApiError(400, u"\"lat\" and \"lng\" must be a position in degrees."_s);
    // The nearest place is taken however far away it is, so a valid position always gets an
    // address. 32.78, -96.81 answers "400 S Houston St", and only that street text is sent back.
    const QJsonObject place = PickerDirectory::nearestPlace(latitude.toDouble(), longitude.toDouble());
    return Response::json(QJsonObject{{u"address"_s, place.value(u"address"_s)}});
}

// Searches the outside company directory for a new customer, not the customers already on record,
// though the right asked for is theirs. The list stops at 10 rows.
Response PickerRoutes::customerSearch(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"customers"_s), RightsGuard::Action::View);
    const QString text = ctx.request.query().queryItemValue(u"search"_s, QUrl::FullyDecoded);
    return Response::json(PickerDirectory::companies(text, 10));
}

Response PickerRoutes::customerParse(RequestContext &ctx)
{
    // A workbook of customers to import shares the path.
    if (ImportRoutes::isMultipart(ctx))
        return ImportRoutes::parse(ctx, u"customers"_s);
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"customers"_s), RightsGuard::Action::View);
    const QJsonObject body = ctx.jsonObject();
    const QString mcNumber = body.value(u"mcNumber"_s).toString().trimmed();
    const QString dotNumber = body.value(u"dotNumber"_s).toString().trimmed();
    // The two sides are equal when both numbers are missing or both are sent, so exactly one gets
    // through. Numbers must be sent as texts: {"mcNumber": 123} reads as empty and is refused.
    if (mcNumber.isEmpty() == dotNumber.isEmpty())
        throw ApiError(400, u"Send either \"mcNumber\" or \"dotNumber\"."_s);
    // An "mcNumber" with letters only passes the check above, finds no company and ends in the 404
    // below.
    const QJsonObject company = mcNumber.isEmpty() ? PickerDirectory::companyByDot(dotNumber)
                                                   : PickerDirectory::companyByMc(mcNumber);
    if (company.isEmpty()) {
        throw ApiError(404, mcNumber.isEmpty()
                                ? QStringLiteral("No company is registered under the DOT number %1.").arg(dotNumber.left(20))
                                : QStringLiteral("No company is registered under the MC number %1.").arg(mcNumber.left(20)));
    }
    return Response::json(company);
}

// Lists the entries of a collection that customer forms refer to. The right checked is that of
// viewing customers, not one of the listed collection, and the scope names only the session's
// tenant.
Response PickerRoutes::customerPicker(RequestContext &ctx, const QString &collection)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, *store.catalogue().find(u"customers"_s), RightsGuard::Action::View);
    ListRequest request;
    request.fields = {u"id"_s, u"name"_s};
    request.sort = {{u"name"_s, false}};
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    QJsonArray rows;
    for (const QJsonValue &row : store.list(*store.catalogue().find(collection), scope, request, false).items) {
        const QJsonObject record = row.toObject();
        rows.append(QJsonObject{{u"id"_s, record.value(u"id"_s)}, {u"name"_s, record.value(u"name"_s)}});
    }
    return Response::json(rows);
}

} // namespace standin
