#include "server/catalogue/providercollections.h"

#include "server/app/servercontext.h"
#include "server/catalogue/factoringaccounts.h"
#include "server/events/eventhub.h"

#include "server/http/apierror.h"
#include "server/providers/emailaccounts.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/pickers/pickerroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordroutes.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/protectedvaluecipher.h"
#include "server/security/securerandom.h"
#include "server/settings/companysettings.h"

#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kApiKeys = u"api-keys"_s;
const QString kApiKey = u"apiKey"_s;

// A key is named (at most 100 characters), of a known type and service; the key
// itself is the server's.
void checkApiKeyWrite(RequestContext &, const QJsonObject &before, const QJsonObject &body)
{
    if (body.contains(kApiKey))
        throw ApiError(400, u"The API key is made by the server and cannot be written."_s);
    if (body.contains(u"name"_s) || before.isEmpty()) {
        const QString name = body.value(u"name"_s).toString().trimmed();
        if (name.isEmpty())
            throw ApiError(400, u"An API key needs a name."_s);
        if (name.size() > 100)
            throw ApiError(400, u"The name of an API key has at most 100 characters."_s);
    }
    if (body.contains(u"type"_s) && body.value(u"type"_s) != u"Read"_s && body.value(u"type"_s) != u"Write"_s)
        throw ApiError(400, u"The key type must be \"Read\" or \"Write\"."_s);
    if (body.contains(u"service"_s) && body.value(u"service"_s) != u"ApiV1"_s && body.value(u"service"_s) != u"IFTTT"_s)
        throw ApiError(400, u"The service must be \"ApiV1\" or \"IFTTT\"."_s);
}

const QString kFuelCardProviders = u"fuel-card-providers"_s;

// The mailbox name of a fuel-card connection whose transactions come by mail to
// a mailbox of the server ("type" "Default" or none); empty for any other.
QString serverMailboxName(const QJsonObject &body)
{
    static const QHash<QString, QString> forwarding{
        {u"TcsIMAP"_s, u"tcs"_s}, {u"QuikqIMAP"_s, u"quikq"_s}, {u"PilotFlyJ"_s, u"pilotflyj"_s}};
    if (body.value(u"type"_s).toString() == u"Custom")
        return {};
    return forwarding.value(body.value(u"provider"_s).toString());
}

void checkFuelCardProviderWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    if (body.contains(u"port"_s) && !body.value(u"port"_s).isNull()) {
        const QJsonValue port = body.value(u"port"_s);
        const double number = port.toDouble(-1);
        if (!port.isDouble() || number != std::floor(number) || number < 1 || number > 65535)
            throw ApiError(400, u"The port must be a whole number from 1 to 65535."_s);
    }
    if (body.contains(u"testEnv"_s) && !RightsGuard::holds(ctx.session, QLatin1String(RightsGuard::kStaffClaim))
        && body.value(u"testEnv"_s).toBool() != before.value(u"testEnv"_s).toBool())
        throw ApiError(403, u"Only the service's staff may change \"testEnv\"."_s);
}

const QString kEldProviders = u"eld-providers"_s;

// An ELD account names its provider and its matches by the client's enumerator
// names, its host (when it has one) is a web address, and its company is one of
// the tenant's.
void checkEldProviderWrite(RequestContext &ctx, const QJsonObject &, const QJsonObject &body)
{
    static const QList<std::pair<QString, QStringList>> enumerations{
        {u"provider"_s, {u"None"_s, u"ELD"_s, u"Motive"_s, u"Samsara"_s, u"TrackEnsure"_s, u"AlfaELD"_s, u"SwiftELD"_s}},
        {u"matchDocumentBy"_s, {u"LoadNumber"_s, u"OrderID"_s}},
        {u"matchDriverBy"_s, {u"PhoneNumber"_s, u"DriverLicense"_s}},
        {u"matchTruckBy"_s, {u"UnitNumber"_s, u"PlateAndState"_s}},
    };
    for (const auto &[key, names] : enumerations) {
        // A null leaves the account without the choice (the provider is always given).
        const bool cleared = body.value(key).isNull() && key != QLatin1String("provider");
        if (body.contains(key) && !cleared && !names.contains(body.value(key).toString()))
            throw ApiError(400, u"\"%1\" must be one of %2."_s.arg(key, names.join(u", "_s)));
    }
    if (body.contains(u"host"_s)) {
        const QJsonValue host = body.value(u"host"_s);
        const QUrl address(host.toString(), QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        if (!(host.isString() || host.isNull())
            || (!host.toString().isEmpty()
                && (!address.isValid() || address.host().isEmpty()
                    || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))))
            throw ApiError(400, u"The host must be an http or https address."_s);
    }
    const qint64 companyId = body.value(u"companyId"_s).toVariant().toLongLong();
    if (companyId != 0) {
        RecordStore &store = RecordAccess::store(ctx);
        if (companyId < 0 || !store.exists(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), companyId))
            throw ApiError(400, u"There is no company %1."_s.arg(companyId));
    }
}

// Every create, update and deletion of an account goes to the tenant's clients (event 1006).
void eldProviderChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    const QString action = before.isEmpty() ? u"create"_s : after.isEmpty() ? u"delete"_s : u"update"_s;
    PickerRoutes::publishEldAccountChange(ctx.server, ctx.session.tenant, action, after.isEmpty() ? before : after);
}

const QString kLoadBoardProviders = u"load-board-providers"_s;

// The load boards an account may name, as the client's enumeration spells them.
bool knownLoadBoard(const QString &provider)
{
    static const QStringList boards{u"None"_s, u"Coyote"_s, u"CHRobinson"_s, u"UberFreight"_s, u"DAT"_s,
                                    u"TruckStop"_s};
    return boards.contains(provider);
}

// The body of a save of an account of `collection` under the fields' own names, as
// the store takes it; keys it does not declare stay as they are spelt.
QJsonObject storedBody(RequestContext &ctx, const QString &collection)
{
    RecordStore &store = RecordAccess::store(ctx);
    return store.storedForm(*store.catalogue().find(collection), RecordAccess::scope(ctx), ctx.jsonObject(),
                            RecordStore::Values::AsSent);
}

// A save of an account that signs in at its provider's pages: "loggedIn" is the
// sign-in's alone (ProviderSignIns), so a body's is dropped.
Response saveSignInAccount(RequestContext &ctx, const QString &collection, bool created)
{
    QJsonObject body = storedBody(ctx, collection);
    body.remove(u"loggedIn"_s);
    if (collection == u"factoring-providers")
        body = FactoringAccounts::normalizedBody(ctx, created, body);
    if (collection == u"email-smtp-providers") {
        QJsonObject before;
        if (!created) {
            RecordStore &store = RecordAccess::store(ctx);
            before = store.read(*store.catalogue().find(collection), RecordAccess::scope(ctx), ctx.idParam(u"id"_s))
                         .value_or(QJsonObject());
        }
        EmailAccounts::checkSave(ctx, body, before);
    }
    ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    ctx.params.insert(u"c"_s, collection);
    return created ? RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx))
                   : RecordRoutes::update(ctx, RecordRoutes::topTarget(ctx), ctx.idParam(u"id"_s));
}

// A save of a load-board account: the board's own keys ("carrierCode",
// "integrationId") come flat and are kept under "additionalData"; "loggedIn" is
// the sign-in's alone, so a body's is dropped; the board must be a known one and a
// DAT service account is named by its e-mail address.
Response saveLoadBoardAccount(RequestContext &ctx, bool created)
{
    RightsGuard::requireKey(ctx.session, RightsGuard::administratorKey(), u"load board accounts"_s);
    QJsonObject body = storedBody(ctx, kLoadBoardProviders);
    for (const QString &serverOwned : {u"loggedIn"_s, u"additionalData"_s})
        body.remove(serverOwned);
    QJsonObject before;
    const qint64 id = created ? 0 : ctx.idParam(u"id"_s);
    if (!created) {
        RecordStore &store = RecordAccess::store(ctx);
        const std::optional<QJsonObject> stored =
            store.read(*store.catalogue().find(kLoadBoardProviders), RecordAccess::scope(ctx), id);
        if (!stored)
            throw ApiError(404, u"There is no load board account %1."_s.arg(id));
        before = *stored;
    }
    const bool providerSent = body.contains(u"provider"_s);
    const QString provider = (providerSent ? body : before).value(u"provider"_s).toString();
    if (providerSent && !knownLoadBoard(provider))
        throw ApiError(400, u"\"%1\" is no load board."_s.arg(body.value(u"provider"_s).toVariant().toString()));
    const QString clientId = (body.contains(u"clientId"_s) ? body : before).value(u"clientId"_s).toString();
    static const QRegularExpression email(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    if (provider == u"DAT" && !clientId.isEmpty() && !email.match(clientId).hasMatch())
        throw ApiError(400, u"The DAT service account user name must be an e-mail address."_s);
    QJsonObject additional = before.value(u"additionalData"_s).toObject();
    bool additionalChanged = false;
    for (const QString &name : {u"carrierCode"_s, u"integrationId"_s}) {
        if (!body.contains(name))
            continue;
        const QJsonValue value = body.take(name);
        if (!value.isString() && !value.isNull())
            throw ApiError(400, u"\"%1\" must be a text."_s.arg(name));
        additional.insert(name, value.toString());
        additionalChanged = true;
    }
    if (additionalChanged)
        body.insert(u"additionalData"_s, additional);
    ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    ctx.params.insert(u"c"_s, kLoadBoardProviders);
    return created ? RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx))
                   : RecordRoutes::update(ctx, RecordRoutes::topTarget(ctx), id);
}


const QString kServiceProviders = u"service-providers"_s;
const QString kTollProviders = u"toll-providers"_s;
constexpr int kServiceProviderChanged = 1004;

// The service types as the client's enumeration spells and numbers them.
int serviceTypeNumber(const QString &type)
{
    static const QStringList types{u"None"_s,     u"MoneyCode"_s, u"Maps"_s,      u"Twilio"_s,   u"Carrier411"_s,
                                   u"RtsPro"_s,   u"Transflo"_s,  u"Fourkites"_s, u"Driveroo"_s, u"Macropoint"_s};
    return int(types.indexOf(type));
}

int routingTypeNumber(const QString &name)
{
    static const QStringList names{u"Practical"_s, u"Shortest"_s, u"Fastest"_s};
    return int(names.indexOf(name));
}

// What a saved Maps account tells the clients, under the keys of the company's map
// settings ("service-providers/maps"), its key in the stored (protected) form.
QJsonObject mapSettingsOf(const QJsonObject &account, const QString &protectedKey)
{
    const QJsonObject data = account.value(u"additionalData"_s).toObject();
    static const QStringList routing{u"Practical"_s, u"Shortest"_s, u"Fastest"_s};
    const int routingType = data.value(u"mapsRoutingType"_s).toInt();
    return {{u"provider"_s, account.value(u"provider"_s).toString(u"google"_s)},
            {u"avoidTolls"_s, data.value(u"mapsAvoidTolls"_s).toBool()},
            {u"avoidHighways"_s, data.value(u"mapsAvoidHighways"_s).toBool()},
            {u"highwayOnly"_s, data.value(u"mapsHighwayOnly"_s).toBool()},
            {u"password"_s, protectedKey},
            {u"closeBorders"_s, data.value(u"mapsCloseBorders"_s).toBool()},
            {u"routingType"_s, routing.value(routingType, routing.first())}};
}

// A save of a service account. The client sends its type's keys flat and reads
// them back under "additionalData" ("accountPhone" as "phoneNumber", "routingType"
// by name as "mapsRoutingType" by number); a tenant has one active Maps account,
// which is the company's map settings: saving it rewrites them and announces the
// changed ones (event 1004, the key only in its protected form), as does a change
// of a FourKites or Macropoint account's "active".
Response saveServiceAccount(RequestContext &ctx, bool created)
{
    RightsGuard::requireKey(ctx.session, RightsGuard::administratorKey(), u"service accounts"_s);
    QJsonObject body = storedBody(ctx, kServiceProviders);
    // The stored form is the server's: a body sends the flat keys.
    for (const QString &stored : {u"additionalData"_s, u"mapsRoutingType"_s, u"mapsHighwayOnly"_s,
                                  u"mapsAvoidHighways"_s, u"mapsAvoidTolls"_s, u"mapsCloseBorders"_s, u"phoneNumber"_s}) {
        if (body.contains(stored))
            throw ApiError(400, u"\"%1\" is kept by the server; send the account's own keys."_s.arg(stored));
    }
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(kServiceProviders);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject before;
    const qint64 id = created ? 0 : ctx.idParam(u"id"_s);
    if (!created) {
        const std::optional<QJsonObject> stored = store.read(schema, scope, id);
        if (!stored)
            throw ApiError(404, u"There is no service account %1."_s.arg(id));
        before = *stored;
    }
    const QString type = (body.contains(u"type"_s) ? body : before).value(u"type"_s).toString();
    if (serviceTypeNumber(type) < 0)
        throw ApiError(400, u"\"%1\" is no service type."_s.arg(body.value(u"type"_s).toVariant().toString().left(40)));
    if (!created && type != before.value(u"type"_s).toString())
        throw ApiError(400, u"The type of a service account cannot be changed."_s);

    // The flat keys of the type, kept under "additionalData" by the names the client reads.
    struct Kept { QString sent; QString stored; bool flag; };
    static const QHash<QString, QList<Kept>> keysOfType{
        {u"Twilio"_s, {{u"accountPhone"_s, u"phoneNumber"_s, false}, {u"accountSid"_s, u"accountSid"_s, false}}},
        {u"Maps"_s, {{u"highwayOnly"_s, u"mapsHighwayOnly"_s, true}, {u"avoidHighways"_s, u"mapsAvoidHighways"_s, true},
                      {u"avoidTolls"_s, u"mapsAvoidTolls"_s, true}, {u"closeBorders"_s, u"mapsCloseBorders"_s, true}}},
        {u"Driveroo"_s, {{u"inspectionsFeedUuid"_s, u"inspectionsFeedUuid"_s, false},
                          {u"workOrderFeedUuid"_s, u"workOrderFeedUuid"_s, false}}},
        {u"Macropoint"_s, {{u"partnerMacropointId"_s, u"partnerMacropointId"_s, false}}}};
    QJsonObject additional = before.value(u"additionalData"_s).toObject();
    for (const Kept &kept : keysOfType.value(type)) {
        if (!body.contains(kept.sent))
            continue;
        const QJsonValue value = body.take(kept.sent);
        if (kept.flag) {
            if (!value.isBool() && !value.isDouble())
                throw ApiError(400, u"\"%1\" must be true or false."_s.arg(kept.sent));
            additional.insert(kept.stored, value.toVariant().toBool());
        } else {
            if (!value.isString() && !value.isNull())
                throw ApiError(400, u"\"%1\" must be a text."_s.arg(kept.sent));
            additional.insert(kept.stored, value.toString());
        }
    }
    if (type == u"Maps") {
        if (body.contains(u"routingType"_s)) {
            const QJsonValue value = body.take(u"routingType"_s);
            const int number = routingTypeNumber(value.toString());
            if (number < 0)
                throw ApiError(400, u"\"%1\" is no routing type (Practical, Shortest or Fastest)."_s.arg(
                                        value.toVariant().toString().left(40)));
            additional.insert(u"mapsRoutingType"_s, number);
        }
        // A client that has no map settings yet sends no provider: the stored one (or Google) stays.
        const QString provider = body.value(u"provider"_s).toString();
        if (body.contains(u"provider"_s) && provider.isEmpty())
            body.remove(u"provider"_s);
        else if (body.contains(u"provider"_s) && provider != u"google" && provider != u"trimble")
            throw ApiError(400, u"The routing provider must be \"google\" or \"trimble\"."_s);
    }
    static const QRegularExpression uuid(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    for (const QString &feed : {u"inspectionsFeedUuid"_s, u"workOrderFeedUuid"_s}) {
        const QString value = additional.value(feed).toString();
        if (type == u"Driveroo" && !value.isEmpty() && !uuid.match(value).hasMatch())
            throw ApiError(400, u"\"%1\" must be a version-4 UUID in lower case."_s.arg(feed));
    }
    static const QRegularExpression phone(u"^\\+[1-9][0-9]{6,14}$"_s);
    const QString phoneNumber = additional.value(u"phoneNumber"_s).toString();
    if (type == u"Twilio" && !phoneNumber.isEmpty() && !phone.match(phoneNumber).hasMatch())
        throw ApiError(400, u"The Twilio phone number must be an international number such as +13125550143."_s);
    if (!additional.isEmpty())
        body.insert(u"additionalData"_s, additional);

    const bool active = body.contains(u"active"_s) ? body.value(u"active"_s).toVariant().toBool()
                                                   : before.value(u"active"_s).toBool(created);
    const bool wasActiveMaps = before.value(u"type"_s).toString() == u"Maps" && before.value(u"active"_s).toBool();
    if (type == u"Maps" && active && !wasActiveMaps) {
        const std::optional<FilterField> typeField = store.resolve(schema, scope, u"type"_s);
        const std::optional<FilterField> activeField = store.resolve(schema, scope, u"active"_s);
        if (typeField && activeField
            && store.count(schema, scope, {u"t.tenant_id = ? AND %1 = ? AND %2 = 1"_s.arg(typeField->sql, activeField->sql),
                                           {ctx.session.tenant, u"Maps"_s}}) > 0)
            throw ApiError(409, u"The company has an active Maps account already; switch it off first."_s);
    }

    ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    ctx.params.insert(u"c"_s, kServiceProviders);
    Response response = created ? RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx))
                                : RecordRoutes::update(ctx, RecordRoutes::topTarget(ctx), id);
    const qint64 savedId = created ? qint64(QJsonDocument::fromJson(response.body).object().value(u"id"_s).toDouble())
                                   : id;
    const std::optional<QJsonObject> after = store.read(schema, scope, savedId);
    if (!after)
        return response;

    QJsonObject distinct;
    if (type == u"Maps" && (active || wasActiveMaps)) {
        const QJsonObject previous = ctx.server.settings->mapSettings(ctx.session.tenant);
        // The account's key as stored (enciphered): the settings keep the same text.
        QSqlQuery stored = store.database().exec(
            u"SELECT \"password\" FROM %1 WHERE id = ? AND tenant_id = ?"_s.arg(schema.storageTable()),
            {savedId, ctx.session.tenant});
        const QString protectedKey = stored.next() ? stored.value(0).toString() : QString();
        // An account switched off leaves the company without routing preferences and key.
        const QJsonObject settings = active ? mapSettingsOf(*after, protectedKey)
                                            : mapSettingsOf(QJsonObject{{u"provider"_s, previous.value(u"provider"_s)}}, {});
        ctx.server.settings->setMapSettings(ctx.session.tenant, settings);
        for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
            if (it.value() != previous.value(it.key()))
                distinct.insert(it.key(), it.value());
        }
        // A key is for its provider: a client takes it only with one.
        if (distinct.contains(u"password"_s))
            distinct.insert(u"provider"_s, settings.value(u"provider"_s));
    } else if ((type == u"Fourkites" || type == u"Macropoint")
               && (created || after->value(u"active"_s) != before.value(u"active"_s))) {
        distinct.insert(u"active"_s, after->value(u"active"_s).toBool());
    }
    if (!distinct.isEmpty())
        ctx.server.events->publish(ctx.session.tenant, 0, kServiceProviderChanged,
                                   {{u"action"_s, created ? u"create"_s : u"update"_s},
                                    {u"type"_s, serviceTypeNumber(type)},
                                    {u"entity"_s, QJsonObject{{u"distinct"_s, distinct}}}});
    return response;
}

// The active Maps account deleted: the company keeps its routing provider, and no
// key or preferences are left for it.
void serviceAccountRemoved(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    if (!after.isEmpty() || before.value(u"type"_s).toString() != u"Maps" || !before.value(u"active"_s).toBool())
        return;
    const QJsonObject previous = ctx.server.settings->mapSettings(ctx.session.tenant);
    const QJsonObject settings = mapSettingsOf(QJsonObject{{u"provider"_s, previous.value(u"provider"_s)}}, {});
    ctx.server.settings->setMapSettings(ctx.session.tenant, settings);
    QJsonObject distinct;
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        if (it.value() != previous.value(it.key()))
            distinct.insert(it.key(), it.value());
    }
    if (!distinct.isEmpty())
        ctx.server.events->publish(ctx.session.tenant, 0, kServiceProviderChanged,
                                   {{u"action"_s, u"delete"_s}, {u"type"_s, serviceTypeNumber(u"Maps"_s)},
                                    {u"entity"_s, QJsonObject{{u"distinct"_s, distinct}}}});
}

// The toll-pass providers an account may name, as the client's enumeration spells them.
bool knownTollProvider(const QString &provider)
{
    static const QStringList providers{u"EZPass"_s, u"IPass"_s, u"Bestpass"_s, u"Ktag"_s, u"Expresstoll"_s,
                                       u"PrePass"_s};
    return providers.contains(provider);
}

// The earliest start of a new toll account: today with the month less two, the day
// kept and running over into the next month where that month lacks it.
QDate earliestTollStart(QDate today)
{
    int month = today.month() - 2;
    int year = today.year();
    if (month < 1) {
        month += 12;
        --year;
    }
    return QDate(year, month, 1).addDays(today.day() - 1);
}

// A toll account names a known provider (E-ZPass accounts only as they exist) and a
// start date; provider, start date and login are fixed once it exists.
void checkTollProviderWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    const bool created = before.isEmpty();
    if (created || body.contains(u"provider"_s)) {
        const QString provider = body.value(u"provider"_s).toString();
        if (!knownTollProvider(provider))
            throw ApiError(400, u"\"%1\" is no toll provider."_s.arg(body.value(u"provider"_s).toVariant().toString().left(40)));
        if (created && provider == u"EZPass")
            throw ApiError(400, u"New E-ZPass accounts cannot be made."_s);
    }
    if (created) {
        const QDate start = QDate::fromString(body.value(u"startDate"_s).toString().left(10), Qt::ISODate);
        if (!start.isValid())
            throw ApiError(400, u"A toll account needs its start date."_s);
        const QDate earliest = earliestTollStart(ctx.server.clock.now().date());
        if (start < earliest)
            throw ApiError(400, u"The start date cannot be before %1."_s.arg(earliest.toString(Qt::ISODate)));
        return;
    }
    for (const QString &fixed : {u"provider"_s, u"startDate"_s, u"login"_s}) {
        if (!body.contains(fixed))
            continue;
        const QString sent = body.value(fixed).toVariant().toString();
        const QString stored = before.value(fixed).toVariant().toString();
        if (fixed == u"startDate" ? sent.left(10) != stored.left(10) : sent != stored)
            throw ApiError(400, u"The %1 of a toll account cannot be changed once it exists."_s.arg(
                                    fixed == u"startDate" ? u"start date"_s : fixed));
    }
}

} // namespace

void ProviderCollections::declare(CollectionCatalogue &catalogue)
{
    const QString administrators = RightsGuard::administratorKey();

    // The load-board accounts; trucks find their DAT account here. The stand-in's
    // boards answer no account whose "boardState" is "down".
    // "additionalData" keeps the board's own keys ("carrierCode", "integrationId").
    catalogue.declare(kLoadBoardProviders).rightKey(administrators).sort(u"id"_s)
        .fields(u"name provider active:bool customerId:int companyId:int additionalData:json clientId:text "
                "loggedIn:bool boardState"_s)
        .secrets(u"clientSecret"_s)
        .lookup(u"customerName"_s, u"customerId"_s, u"customers"_s, u"name"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s);
    // The loads booked at their boards, by load number: one is offered no more.
    catalogue.declare(u"load-board-bookings"_s).rightKey(administrators).sort(u"id"_s).readOnly().internal()
        .fields(u"loadNumber provider"_s)
        .index(u"loadNumber"_s);

    // The company's factoring account: the invoicing routes submit through its provider.
    catalogue.declare(u"factoring-providers"_s).rightKey(administrators).sort(u"id"_s)
        .fields(u"companyId:int provider subject email user host client testEnv:bool loggedIn:bool "
                "sendOnlyApprovedOrdersFiles:bool sendSubmittalForm:bool submittalFormEmail "
                "matchInvoicesByDriver:bool mergeFiles:bool mergeRelations:bool"_s)
        .secrets(u"password accessKey"_s)
        .lookup(u"invoicingCompany"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .index(u"companyId"_s)
        .fields(u"publicKey"_s)
        .secrets(u"privateKey"_s)
        .toOne(u"company"_s, u"companies"_s, u"companyId"_s)
        .checkWrite(&FactoringAccounts::checkWrite)
        .changed(&FactoringAccounts::changed);

    // ELD accounts: the import dialogs pick the active ones ("drivers|trucks/eld-providers")
    // and the ELD tracking application's accounts (provider "ELD") open through
    // "main/rovilo-view/<id>" with their enciphered password.
    // Every change is told to the tenant's clients (the ELD menu follows it).
    catalogue.declare(kEldProviders).rightKey(administrators).sort(u"name"_s)
        .fields(u"name provider active:bool host login companyId:int importTrucks:bool importDrivers:bool "
                "matchDriverBy matchTruckBy matchDocumentBy loggedIn:bool"_s)
        .secrets(u"password apiKey"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .checkWrite(&checkEldProviderWrite)
        .changed(&eldProviderChanged);

    catalogue.declare(u"email-smtp-providers"_s).rightKey(administrators).sort(u"id"_s)
        .fields(u"type userId:int companyId:int emailSmtpUsername emailFrom senderDisplayName emailReplyTo "
                "emailSmtpHost emailSmtpPort:int emailSmtpEncryption:bool emailTo authType emailConfig "
                "loggedIn:bool"_s)
        .secrets(u"emailSmtpPassword clientSecret"_s)
        .lookup(u"userName"_s, u"userId"_s, u"users"_s, u"name"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s);

    // "service-providers/maps" (the settings routes) answers the map settings apart.
    // The type's own keys are kept under "additionalData" (saveServiceAccount).
    catalogue.declare(kServiceProviders).rightKey(administrators).sort(u"id"_s)
        .fields(u"type active:bool login sandbox:bool provider additionalData:json"_s)
        .secrets(u"password apiKey"_s)
        .changed(&serviceAccountRemoved);

    // The key itself is made by the server (POST "api-keys") and kept only as a hash.
    catalogue.declare(kApiKeys).rightKey(administrators).sort(u"id"_s)
        .fields(u"name type service active:bool lastUsedDate:date"_s)
        .secrets(kApiKey, FieldSpec::Secret::Hashed)
        .checkWrite(&checkApiKeyWrite);

    // The express-code accounts (EFS express codes, Relay lumper codes): read by
    // everyone who issues codes, kept by administrators; only the service's staff
    // switches an account to the provider's test environment.
    catalogue.declare(u"express-code-providers"_s).openToAll().sort(u"id"_s)
        .rightKey(u"add"_s, administrators)
        .rightKey(u"edit"_s, administrators)
        .rightKey(u"delete"_s, administrators)
        .rightKey(u"import"_s, administrators)
        .fields(u"type name companyId:int login active:bool sandbox:bool notesRequired:bool"_s)
        .secrets(u"password"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .checkWrite([](RequestContext &ctx, const QJsonObject &before, const QJsonObject &body) {
            if (!body.contains(u"sandbox"_s) || RightsGuard::holds(ctx.session, QLatin1String(RightsGuard::kStaffClaim)))
                return;
            if (body.value(u"sandbox"_s).toBool() != before.value(u"sandbox"_s).toBool())
                throw ApiError(403, u"Only the service's staff may change \"sandbox\"."_s);
        });

    // The fuel-card connections: credentials, or the mailbox the provider's mails go
    // to; Motive connections sign in at Motive's pages (ProviderSignIns).
    // Only the service's staff switches one to the provider's test environment.
    catalogue.declare(kFuelCardProviders).rightKey(administrators).sort(u"id"_s)
        .fields(u"name provider active:bool companyId:int startDate:date login subject host port:int encryption "
                "type testEnv:bool loggedIn:bool status lastConnectionDate:datetime"_s)
        .secrets(u"password"_s)
        .lookup(u"companyName"_s, u"companyId"_s, u"companies"_s, u"name"_s)
        .checkWrite(&checkFuelCardProviderWrite);

    catalogue.declare(kTollProviders).rightKey(administrators).sort(u"id"_s)
        .fields(u"name provider active:bool startDate:date status lastConnectionDate:datetime login "
                "accountNumber clientId:text"_s)
        .secrets(u"password apiKey"_s)
        .checkWrite(&checkTollProviderWrite);
}

void ProviderCollections::followMapSettings(const ServerContext &server, const QString &tenant,
                                            const QJsonObject &settings)
{
    if (!server.records)
        return;
    const CollectionSchema *schema = server.records->catalogue().find(kServiceProviders);
    if (!schema)
        return;
    const QJsonObject additional{{u"mapsHighwayOnly"_s, settings.value(u"highwayOnly"_s).toBool()},
                                 {u"mapsAvoidHighways"_s, settings.value(u"avoidHighways"_s).toBool()},
                                 {u"mapsAvoidTolls"_s, settings.value(u"avoidTolls"_s).toBool()},
                                 {u"mapsCloseBorders"_s, settings.value(u"closeBorders"_s).toBool()},
                                 {u"mapsRoutingType"_s,
                                  qMax(0, routingTypeNumber(settings.value(u"routingType"_s).toString()))}};
    server.records->database().exec(
        u"UPDATE %1 SET \"provider\" = ?, \"password\" = ?, \"additionalData\" = ? "
        "WHERE tenant_id = ? AND \"type\" = 'Maps' AND \"active\" = 1"_s.arg(schema->storageTable()),
        {settings.value(u"provider"_s).toString(u"google"_s), settings.value(u"password"_s).toString(),
         QString::fromUtf8(QJsonDocument(additional).toJson(QJsonDocument::Compact)), tenant});
}

void ProviderCollections::install(Router &router)
{
    router.post(kApiKeys, RecordAccess::idempotent([](RequestContext &ctx) {
        RecordStore &store = RecordAccess::store(ctx);
        const CollectionSchema &schema = *store.catalogue().find(kApiKeys);
        RightsGuard::require(ctx.session, schema, RightsGuard::Action::Add);
        QJsonObject body = store.storedForm(schema, RecordAccess::scope(ctx), ctx.jsonObject());
        checkApiKeyWrite(ctx, {}, body);
        const QString key = u"vq_"_s + SecureRandom::token(24);
        body.insert(kApiKey, key);
        QJsonObject record =
            store.create(schema, RecordAccess::scope(ctx), RecordAccess::protectSecrets(ctx, schema, body),
                         RecordAccess::author(ctx));
        // Shown this once; afterwards only its hash is kept.
        record.insert(kApiKey, key);
        return Response::json(record);
    }));
    // A connection whose mails come to the server gets its mailbox made here, and
    // answers it as its "login".
    router.post(kFuelCardProviders, RecordAccess::idempotent([](RequestContext &ctx) {
        QJsonObject body = ctx.jsonObject();
        if (const QString mailbox = serverMailboxName(body); !mailbox.isEmpty()) {
            body.insert(u"login"_s, u"%1-%2@fuelcards.velquor.example"_s.arg(
                                        mailbox, QString::fromLatin1(SecureRandom::bytes(5).toHex())));
            ctx.request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        }
        ctx.params.insert(u"c"_s, kFuelCardProviders);
        return RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx));
    }));
    router.get(u"factoring-providers/:id/public-key"_s, &FactoringAccounts::publicKey);
    router.post(kLoadBoardProviders,
                RecordAccess::idempotent([](RequestContext &ctx) { return saveLoadBoardAccount(ctx, true); }));
    router.put(kLoadBoardProviders + u"/:id"_s, [](RequestContext &ctx) { return saveLoadBoardAccount(ctx, false); });
    router.post(kServiceProviders,
                RecordAccess::idempotent([](RequestContext &ctx) { return saveServiceAccount(ctx, true); }));
    router.put(kServiceProviders + u"/:id"_s, [](RequestContext &ctx) { return saveServiceAccount(ctx, false); });
    for (const QString &collection : {u"factoring-providers"_s, u"eld-providers"_s, u"email-smtp-providers"_s}) {
        router.post(collection, RecordAccess::idempotent(
                                    [collection](RequestContext &ctx) { return saveSignInAccount(ctx, collection, true); }));
        router.put(collection + u"/:id"_s,
                   [collection](RequestContext &ctx) { return saveSignInAccount(ctx, collection, false); });
    }
}

} // namespace standin
