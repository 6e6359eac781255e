#include "server/catalogue/providercollections.h"

#include "server/catalogue/factoringaccounts.h"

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
#include "server/security/securerandom.h"

#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kApiKeys = u"api-keys"_s;
const QString kApiKey = u"apiKey"_s;

bool namesApiKey(const QJsonObject &body)
{
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        if (it.key().compare(kApiKey, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
        if (body.contains(key) && !names.contains(body.value(key).toString()))
            throw ApiError(400, u"\"%1\" must be one of %2."_s.arg(key, names.join(u", "_s)));
    }
    if (body.contains(u"host"_s)) {
        const QJsonValue host = body.value(u"host"_s);
        const QUrl address(host.toString(), QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        if (!host.isString()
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

QString bodyKeyOf(const QJsonObject &body, const QString &name)
{
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return {};
}

// Removes a key from a body in any spelling of its case.
void dropKey(QJsonObject &body, const QString &name)
{
    for (QString key = bodyKeyOf(body, name); !key.isEmpty(); key = bodyKeyOf(body, name))
        body.remove(key);
}

// A save of an account that signs in at its provider's pages: "loggedIn" is the
// sign-in's alone (ProviderSignIns), so a body's is dropped.
Response saveSignInAccount(RequestContext &ctx, const QString &collection, bool created)
{
    QJsonObject body = ctx.jsonObject();
    dropKey(body, u"loggedIn"_s);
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
    QJsonObject body = ctx.jsonObject();
    for (const QString &serverOwned : {u"loggedIn"_s, u"additionalData"_s})
        dropKey(body, serverOwned);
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
    const QString providerKey = bodyKeyOf(body, u"provider"_s);
    const QString provider = providerKey.isEmpty() ? before.value(u"provider"_s).toString()
                                                   : body.value(providerKey).toString();
    if (!providerKey.isEmpty() && !knownLoadBoard(provider))
        throw ApiError(400, u"\"%1\" is no load board."_s.arg(body.value(providerKey).toVariant().toString()));
    const QString clientIdKey = bodyKeyOf(body, u"clientId"_s);
    const QString clientId = clientIdKey.isEmpty() ? before.value(u"clientId"_s).toString()
                                                   : body.value(clientIdKey).toString();
    static const QRegularExpression email(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    if (provider == u"DAT" && !clientId.isEmpty() && !email.match(clientId).hasMatch())
        throw ApiError(400, u"The DAT service account user name must be an e-mail address."_s);
    QJsonObject additional = before.value(u"additionalData"_s).toObject();
    bool additionalChanged = false;
    for (const QString &name : {u"carrierCode"_s, u"integrationId"_s}) {
        const QString key = bodyKeyOf(body, name);
        if (key.isEmpty())
            continue;
        const QJsonValue value = body.take(key);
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
    catalogue.declare(u"service-providers"_s).rightKey(administrators).sort(u"id"_s)
        .fields(u"type active:bool login sandbox:bool provider accountSid accountPhone"_s)
        .secrets(u"password apiKey"_s);

    // The key itself is made by the server (POST "api-keys") and kept only as a hash.
    catalogue.declare(kApiKeys).rightKey(administrators).sort(u"id"_s)
        .fields(u"name type service active:bool lastUsedDate:date"_s)
        .secrets(kApiKey, FieldSpec::Secret::Hashed)
        .checkWrite([](RequestContext &, const QJsonObject &, const QJsonObject &body) {
            if (namesApiKey(body))
                throw ApiError(400, u"The API key is made by the server and cannot be written."_s);
        });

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

    catalogue.declare(u"toll-providers"_s).rightKey(administrators).sort(u"id"_s)
        .fields(u"name provider active:bool startDate:date status lastConnectionDate:datetime login "
                "accountNumber clientId:text"_s)
        .secrets(u"password apiKey"_s);
}

void ProviderCollections::install(Router &router)
{
    router.post(kApiKeys, RecordAccess::idempotent([](RequestContext &ctx) {
        RecordStore &store = RecordAccess::store(ctx);
        const CollectionSchema &schema = *store.catalogue().find(kApiKeys);
        RightsGuard::require(ctx.session, schema, RightsGuard::Action::Add);
        QJsonObject body = ctx.jsonObject();
        if (namesApiKey(body))
            throw ApiError(400, u"The API key is made by the server and cannot be written."_s);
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
    for (const QString &collection : {u"factoring-providers"_s, u"eld-providers"_s, u"email-smtp-providers"_s}) {
        router.post(collection, RecordAccess::idempotent(
                                    [collection](RequestContext &ctx) { return saveSignInAccount(ctx, collection, true); }));
        router.put(collection + u"/:id"_s,
                   [collection](RequestContext &ctx) { return saveSignInAccount(ctx, collection, false); });
    }
}

} // namespace standin
