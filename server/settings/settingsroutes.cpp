/*
 * Serves the settings of a tenant: map account, highlight rules and presets, preferences, company
 * images, dashboard widgets and the next order number. install() binds the paths to small
 * handlers, while the helpers before it check the caller's role, turn request bodies into
 * normalised records and throw ApiError on the first bad one. A writing handler checks the role
 * first, reads its whole input next, then stores, and publishes an event last where the route has
 * one. Lists go through CompanySettings, images through the media store, and the order number
 * straight to the database.
 */
#include "server/settings/settingsroutes.h"

#include "server/app/servercontext.h"
#include "server/attachments/attachmentroutes.h"
#include "server/media/mediastore.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/multipartpart.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/settings/companysettings.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace standin {

namespace {

// The one user type that may change highlights, presets, preferences, company images and widgets.
// It is compared for equality, so a higher number gains nothing.
constexpr int kAdministrator = 4;
constexpr int kHighlightsChanged = 1002;

void requireAdministrator(const RequestContext &ctx)
{
    if (ctx.session.userType != kAdministrator)
        throw ApiError(403, QStringLiteral("Only administrators change the highlight rules."));
}

// A threshold is kept as a number or null; a text that reads as a number counts as one.
QJsonValue threshold(const QJsonValue &value)
{
    if (value.isDouble())
        return value;
    bool ok = false;
    // toString() of a flag, a list, null or a missing key is an empty text, which does not
    // convert, so those end as null. " 7.5 " becomes 7.5, while "7,5" and "high" become null; the
    // rule itself is still accepted.
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

// One rule of a bulk body with the keys the rule format knows; 400 for anything else.
QJsonObject ruleOf(const QJsonValue &value)
{
    const QJsonObject in = value.toObject();
    const QString name = in.value(QStringLiteral("name")).toString();
    if (!value.isObject() || name.isEmpty())
        throw ApiError(400, QStringLiteral("Every highlight rule needs a \"name\"."));
    // Both thresholds are written in every case, so a rule sent without "warnValue" goes on with
    // null there, unlike the optional keys below, which are left out when the body lacks them.
    QJsonObject rule{{QStringLiteral("name"), name},
                     {QStringLiteral("warnValue"), threshold(in.value(QStringLiteral("warnValue")))},
                     {QStringLiteral("earlyWarnValue"), threshold(in.value(QStringLiteral("earlyWarnValue")))}};
    // A flag is copied only when the body has the key, so an absent "active" stays absent and is
    // not turned into false. A present value that is no flag, such as 1 or "true", becomes false
    // through toBool().
    for (const char *key : {"active", "notification"}) {
        if (in.contains(QLatin1String(key)))
            rule.insert(QLatin1String(key), in.value(QLatin1String(key)).toBool());
    }
    for (const char *key : {"notifyUserTypes", "warnColor", "earlyWarnColor", "failColor"}) {
        if (in.value(QLatin1String(key)).isString())
            rule.insert(QLatin1String(key), in.value(QLatin1String(key)));
    }
    return rule;
}

QJsonArray rulesOf(const RequestContext &ctx)
{
    // A body that does not parse yields a null document, which is no array, so broken JSON, an
    // empty body and a single object get the same 400. An empty list passes; for a preset it means
    // that no overrides remain.
    const QJsonDocument body = QJsonDocument::fromJson(ctx.request.body);
    if (!body.isArray())
        throw ApiError(400, QStringLiteral("The body must be a list of highlight rules."));
    QJsonArray rules;
    for (const QJsonValue &value : body.array())
        rules.append(ruleOf(value));
    return rules;
}

constexpr int kWidgetsChanged = 1003;

// A bulk body of widget records: [{"name" text, "active" bool, "userTypes" decimals joined by ","}].
QJsonArray widgetsOf(const RequestContext &ctx)
{
    // Static, so the pattern is built once and shared by later requests. It accepts an empty text,
    // "4" and "1,4,12", and refuses "1, 4", "1,,4" and "4,".
    static const QRegularExpression userTypes(QStringLiteral("^([0-9]+(,[0-9]+)*)?$"));
    const QJsonDocument body = QJsonDocument::fromJson(ctx.request.body);
    if (!body.isArray())
        throw ApiError(400, QStringLiteral("The body must be a list of widgets."));
    QJsonArray widgets;
    for (const QJsonValue &value : body.array()) {
        const QJsonObject widget = value.toObject();
        if (!value.isObject() || !widget.value(QStringLiteral("name")).isString()
            || widget.value(QStringLiteral("name")).toString().isEmpty())
            throw ApiError(400, QStringLiteral("Every widget needs a \"name\"."));
        // Stricter than the flags of a highlight rule: a missing "active", null, 1 or "true" is
        // refused and not read as false.
        if (!widget.value(QStringLiteral("active")).isBool())
            throw ApiError(400, QStringLiteral("\"active\" of a widget must be true or false."));
        const QJsonValue types = widget.value(QStringLiteral("userTypes"));
        if (!types.isString() || !userTypes.match(types.toString()).hasMatch())
            throw ApiError(400, QStringLiteral("\"userTypes\" of a widget must be user type numbers joined by \",\"."));
        widgets.append(QJsonObject{{QStringLiteral("name"), widget.value(QStringLiteral("name"))},
                                   {QStringLiteral("active"), widget.value(QStringLiteral("active"))},
                                   {QStringLiteral("userTypes"), types}});
    }
    return widgets;
}

constexpr int kConfigurationChanged = 1001;
// A save of the preferences page writes well under this many values.
constexpr int kMaxPreferenceChanges = 2000;

// The configuration keys the preferences page writes, company-wide or per
// invoicing company; the operator's switches need the staff claim besides.
const QSet<QString> &preferenceKeys()
{
    // Built on the first call and then shared; C++ makes that initialisation thread-safe. Names
    // are compared exactly, letter case included, and one name that is in neither this set nor
    // operatorKeys() makes preferenceChangesOf refuse the whole save.
    static const QSet<QString> keys{
        QStringLiteral("CompanyName"), QStringLiteral("CompanyID"), QStringLiteral("OrderAutoPopulateInvoice"),
        QStringLiteral("OrderTimeLocationContinuity"), QStringLiteral("TrailerNotRequired"),
        QStringLiteral("DriverNotRequired"), QStringLiteral("OrderRateConfirmationRequired"),
        QStringLiteral("OrderBolPodRequired"), QStringLiteral("OrderSealNumberRequired"),
        QStringLiteral("OrderPlanningTruckLocateHide"), QStringLiteral("OrderPlanningWeekType"),
        QStringLiteral("OrderLocationAddressRequired"), QStringLiteral("RCCompanyName"),
        QStringLiteral("RCCompanyAddress"), QStringLiteral("RCCity"), QStringLiteral("RCState"), QStringLiteral("RCZip"),
        QStringLiteral("RCPhoneNumber"), QStringLiteral("RCFaxNumber"), QStringLiteral("RCEmail"),
        QStringLiteral("RCInstructions"), QStringLiteral("RCAgreement"), QStringLiteral("TrailerDropLimitation"),
        QStringLiteral("ShopMargin"), QStringLiteral("ShopTaxRate"), QStringLiteral("ShopMultipointInspectionRequired"),
        QStringLiteral("OrderTargetCostPercent"), QStringLiteral("SettlementsHideYearToDateGross"),
        QStringLiteral("SettlementsHideYearToDateNet"), QStringLiteral("SettlementsHideCutoffDate"),
        QStringLiteral("SettlementsExpressCodeComments"), QStringLiteral("UseWireCodes"),
        QStringLiteral("UseChargesCodes"), QStringLiteral("TemplateOrderPickup"),
        QStringLiteral("TemplateDriverSettlement"),
        // Per invoicing company: invoicing, settlements, shop accounts, bill of lading.
        QStringLiteral("InvoiceNoticeForFactoring"), QStringLiteral("SendOnlyApprovedOrdersFiles"),
        QStringLiteral("SettlementsIncludeDelivered"), QStringLiteral("SettlementsIncludeHold"),
        QStringLiteral("SettlementsHideGrossPay"), QStringLiteral("SettlementsHideGrossPayAll"),
        QStringLiteral("SettlementsHighlightUnbilledOrders"), QStringLiteral("SettlementsCadvForDrivers"),
        QStringLiteral("SettlementsNotIncludeFuelFees"), QStringLiteral("SettlementsFuelWithoutDiscount"),
        QStringLiteral("SettlementsShowArpm"), QStringLiteral("SettlementsShowLoadedTrailer"),
        QStringLiteral("SettlementsHideDistance"), QStringLiteral("SettlementsHideLoadNumber"),
        QStringLiteral("SettlementsShowEmptyTrailer"), QStringLiteral("SettlementsShowOrderId"),
        QStringLiteral("SettlementsLocWithoutAddr"), QStringLiteral("SettlementsHideEmptyMove"),
        QStringLiteral("SettlementsHideTractor"), QStringLiteral("SettlementsHideRate"),
        QStringLiteral("SettlementsShowDriverName"), QStringLiteral("SettlementsShowFuelDiscount"),
        QStringLiteral("DirectBillingProviderSubject"), QStringLiteral("DirectSendOnlyApprovedOrdersFiles"),
        QStringLiteral("DirectMergeFiles"), QStringLiteral("InvoiceCompanyNotice"),
        QStringLiteral("InvoiceUseDeviveryDate"), QStringLiteral("InvoiceDirectNotice"),
        QStringLiteral("InvoiceNoticeForDirect"), QStringLiteral("ShopTaxCode"),
        QStringLiteral("ShopPartsIncomeAccount"), QStringLiteral("ShopPartsExpenseAccount"),
        QStringLiteral("ShopPartsAssetAccount"), QStringLiteral("ShopServicesIncomeAccount"),
        QStringLiteral("BolMailingAddress"), QStringLiteral("BolMailingCity"), QStringLiteral("BolMailingState"),
        QStringLiteral("BolMailingZip"), QStringLiteral("BolPhoneNumber"), QStringLiteral("BolFaxNumber"),
        QStringLiteral("BolEmail")};
    return keys;
}

const QSet<QString> &operatorKeys()
{
    // preferenceChangesOf accepts a name from either set and asks for the staff claim when it
    // finds it here. The claim comes on top of the administrator check in the route, so neither
    // alone is enough to change "LoginEnabled".
    static const QSet<QString> keys{QStringLiteral("MapProvider"),        QStringLiteral("SmartRCProvider"),
                                    QStringLiteral("LoginEnabled"),       QStringLiteral("UppercaseFields"),
                                    QStringLiteral("HideShop"),           QStringLiteral("EdiTendersEnabled"),
                                    QStringLiteral("RateConfParserEnabled"), QStringLiteral("SmartReportEnabled")};
    return keys;
}

// The text must read on after "Only the service operator", as "reloads the configuration" does.
// The claim is separate from the user type, so a route that calls only this does not ask for an
// administrator.
void requireStaff(const RequestContext &ctx, const QString &what)
{
    if (!ctx.session.staff)
        throw ApiError(403, QStringLiteral("Only the service operator %1.").arg(what));
}

// A preference value as the configuration keeps it: flags as "1"/"0", numbers and texts as text.
QString storedValue(const QJsonValue &value, const QString &name)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble()) {
        // A whole number is written without a fraction, so 25.0 is stored as "25". Others keep up
        // to 15 significant digits, which hides binary noise: 8.25 becomes "8.25" and 0.1 + 0.2
        // becomes "0.3".
        const double number = value.toDouble();
        return number == qint64(number) ? QString::number(qint64(number)) : QString::number(number, 'g', 15);
    }
    if (value.isString())
        return value.toString();
    throw ApiError(400, QStringLiteral("The value of \"%1\" must be a flag, a number or a text.").arg(name.left(64)));
}

// The change records of a preferences bulk body, checked whole before anything is
// stored: [{"name", "companyId", "value" text}].
QJsonArray preferenceChangesOf(RequestContext &ctx)
{
    const QJsonDocument body = QJsonDocument::fromJson(ctx.request.body);
    // Tested before the array check, which an empty body would fail: nothing but white space
    // counts as a save without changes and gives an empty list.
    if (ctx.request.body.trimmed().isEmpty())
        return {};
    if (!body.isArray())
        throw ApiError(400, QStringLiteral("The body must be a list of preference changes."));
    const QJsonArray records = body.array();
    if (records.size() > kMaxPreferenceChanges)
        throw ApiError(400, QStringLiteral("A save holds at most %1 preference changes.").arg(kMaxPreferenceChanges));
    const CollectionSchema *companies = RecordAccess::store(ctx).catalogue().find(QStringLiteral("companies"));
    const RecordScope scope = RecordAccess::scope(ctx);
    // Ids already found to exist, so a save of 60 values for one company asks the store once and
    // not 60 times.
    QSet<qint64> knownCompanies;
    QJsonArray changes;
    for (const QJsonValue &record : records) {
        const QJsonObject key = record.toObject().value(QStringLiteral("key")).toObject();
        const QString name = key.value(QStringLiteral("name")).toString();
        const bool operatorKey = operatorKeys().contains(name);
        if (!record.isObject() || (!preferenceKeys().contains(name) && !operatorKey))
            throw ApiError(400, QStringLiteral("\"%1\" is no preference.").arg(name.left(64)));
        if (operatorKey)
            requireStaff(ctx, QStringLiteral("changes \"%1\"").arg(name));
        const QJsonValue company = key.value(QStringLiteral("companyId"));
        const double companyNumber = company.isUndefined() ? 0 : company.toDouble(-1);
        const qint64 companyId = qint64(companyNumber);
        if (companyNumber < 0 || companyNumber != double(companyId))
            throw ApiError(400, QStringLiteral("\"companyId\" of \"%1\" must be 0 or a company id.").arg(name));
        // Id 0 names no record, so it is not looked up. Without a "companies" collection in the
        // catalogue, only company-wide entries are accepted.
        if (companyId != 0 && !knownCompanies.contains(companyId)) {
            if (!companies || !RecordAccess::store(ctx).exists(*companies, scope, companyId))
                throw ApiError(400, QStringLiteral("The company %1 is no invoicing company of yours.").arg(companyId));
            knownCompanies.insert(companyId);
        }
        changes.append(QJsonObject{{QStringLiteral("name"), name},
                                   {QStringLiteral("companyId"), companyId},
                                   {QStringLiteral("value"), storedValue(record.toObject().value(QStringLiteral("value")), name)}});
    }
    return changes;
}

// The images an invoicing company prints, kept in the media store under
// "companies/<id>/config-files/<kind>".
constexpr qint64 kMaxConfigImageBytes = 51200;
// Each name is the last part of the route, the last part of the media path and the base of the
// fallback file name. Renaming one moves the path, and images stored under the old name are no
// longer found.
const QStringList kConfigImageKinds{QStringLiteral("company-logo"), QStringLiteral("invoice-logo"),
                                    QStringLiteral("direct-invoice-logo")};

// The media path of a company image, once the company is known to be one of the caller's tenant.
QString configImageRecord(RequestContext &ctx, const QString &kind)
{
    const qint64 id = ctx.idParam(QStringLiteral("id"));
    const CollectionSchema *companies = RecordAccess::store(ctx).catalogue().find(QStringLiteral("companies"));
    if (!companies || !RecordAccess::store(ctx).exists(*companies, RecordAccess::scope(ctx), id))
        throw ApiError(404, QStringLiteral("There is no invoicing company %1.").arg(id));
    return QStringLiteral("companies/%1/config-files/%2").arg(id).arg(kind);
}

void requireImageWriter(const RequestContext &ctx)
{
    if (ctx.session.userType != kAdministrator)
        throw ApiError(403, QStringLiteral("Only administrators change the company images."));
}

// Shared by POST and PUT, so both check, store and answer alike. The role and the company are
// settled before the parts of the body are read, and nothing is stored until size and signature
// have passed.
Response uploadConfigImage(RequestContext &ctx, const QString &kind)
{
    requireImageWriter(ctx);
    const QString record = configImageRecord(ctx, kind);
    const MultipartPart *file = nullptr;
    // Holds the parts for as long as "file" points into it; looping over a temporary list would
    // leave that pointer dangling.
    const QList<MultipartPart> parts = ctx.multipartParts();
    for (const MultipartPart &part : parts) {
        // Without a break the last matching part wins when the body has several called "file". A
        // plain form field of that name is passed over, since isFile() must hold too.
        if (part.name == "file" && part.isFile())
            file = &part;
    }
    if (!file)
        throw ApiError(400, QStringLiteral("The image must come as the part \"file\"."));
    if (file->data.size() > kMaxConfigImageBytes)
        throw ApiError(400, QStringLiteral("An image may hold at most 50 KB."));
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    // The first eight bytes decide, not the file name or the content type the client declares; the
    // image is then stored as "image/png" whatever the part said.
    if (!file->data.startsWith(pngSignature))
        throw ApiError(400, QStringLiteral("The image must be a PNG file."));
    QString name = AttachmentRoutes::bareFileName(file->fileName);
    if (name.isEmpty())
        name = kind + QStringLiteral(".png");
    // Tenant, company path and the fixed key "file" form the address of the image; the GET and
    // DELETE handlers must use the same three to find it.
    ctx.server.media->put(ctx.session.tenant, record, QStringLiteral("file"),
                          {name, QStringLiteral("image/png"), file->data, ctx.server.clock.nowSeconds()});
    return Response::json(QJsonObject{{QStringLiteral("fileName"), name}, {QStringLiteral("size"), file->data.size()}});
}

// Gives only the number from the path. Whether the preset exists is told by the CompanySettings
// call that takes it, through false or an empty optional, which the handlers turn into 404.
qint64 presetOf(RequestContext &ctx)
{
    return ctx.idParam(QStringLiteral("id"));
}

} // namespace

void SettingsRoutes::install(Router &router)
{
    router.get(QStringLiteral("service-providers/maps"), [](RequestContext &ctx) {
        const QJsonObject maps = ctx.server.settings->mapSettings(ctx.session.tenant);
        return Response::json(maps.isEmpty() ? QJsonArray() : QJsonArray{maps});
    });
    router.get(QStringLiteral("highlights"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->highlights(ctx.session.tenant));
    });
    router.post(QStringLiteral("highlights/bulk"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        // The whole body is parsed before the first write, so a bad tenth rule leaves the first
        // nine unstored.
        const QJsonArray rules = rulesOf(ctx);
        for (const QJsonValue &rule : rules)
            ctx.server.settings->setHighlight(ctx.session.tenant, rule.toObject());
        ctx.server.events->publish(ctx.session.tenant, 0, kHighlightsChanged, {});
        return Response::json(rules);
    });
    router.get(QStringLiteral("highlight-sets"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->highlightSets(ctx.session.tenant));
    });
    router.post(QStringLiteral("highlight-sets"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        const QString name = ctx.jsonObject().value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            throw ApiError(400, QStringLiteral("A highlighting preset needs a name."));
        return Response::json(ctx.server.settings->createHighlightSet(ctx.session.tenant, name), 201);
    });
    router.del(QStringLiteral("highlight-sets/:id"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        if (!ctx.server.settings->deleteHighlightSet(ctx.session.tenant, presetOf(ctx)))
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::empty();
    });
    router.get(QStringLiteral("highlight-set-highlights/:id"), [](RequestContext &ctx) {
        const auto rules = ctx.server.settings->highlightSetRules(ctx.session.tenant, presetOf(ctx));
        // An empty list is a valid answer for a known preset; only the missing optional stands for
        // an unknown one.
        if (!rules)
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::json(*rules);
    });
    router.post(QStringLiteral("highlight-set-highlights/:id/bulk"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        const QJsonArray rules = rulesOf(ctx);
        // The list is the preset's full set, so a rule left out of the body loses its override.
        // The answer returns the rules as normalised by rulesOf, not the body as sent.
        if (!ctx.server.settings->replaceHighlightSetRules(ctx.session.tenant, presetOf(ctx), rules))
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::json(rules);
    });
    router.post(QStringLiteral("preferences/bulk"), [](RequestContext &ctx) {
        if (ctx.session.userType != kAdministrator)
            throw ApiError(403, QStringLiteral("Only administrators change the preferences."));
        const QJsonArray changes = preferenceChangesOf(ctx);
        ctx.server.settings->setConfigEntries(ctx.session.tenant, changes);
        // What the deferred function needs is copied into locals and captured by value, because
        // ctx is only a reference handed to this call.
        EventHub *events = ctx.server.events;
        const QString tenant = ctx.session.tenant;
        // The clients wait for the answer before they take the event as this save's.
        return Response::deferred([events, tenant, changes](const Response::Completion &done) {
            done(Response::json(changes));
            events->publish(tenant, 0, kConfigurationChanged, {{QStringLiteral("changed"), changes}});
        });
    });
    router.post(QStringLiteral("preferences/reload-config"), [](RequestContext &ctx) {
        requireStaff(ctx, QStringLiteral("reloads the configuration"));
        // Dropped before the event goes out, so clients that reload on it make the server read the
        // stored values again.
        ctx.server.settings->clearCache();
        EventHub *events = ctx.server.events;
        const QString tenant = ctx.session.tenant;
        return Response::deferred([events, tenant](const Response::Completion &done) {
            done(Response::json(QJsonObject{}));
            events->publish(tenant, 0, kConfigurationChanged, {});
        });
    });
    router.post(QStringLiteral("preferences/default-order-id"), [](RequestContext &ctx) {
        requireStaff(ctx, QStringLiteral("sets the next order number"));
        const QJsonValue orderId = ctx.jsonObject().value(QStringLiteral("orderId"));
        const double number = orderId.toDouble(0);
        // A text such as "100" is refused even though it reads as a number, and so is 12.5. The
        // bound 9e15 lies below 2^53, about 9.007e15, up to which a double holds every whole
        // number exactly.
        if (!orderId.isDouble() || number < 1 || number != double(qint64(number)) || number > 9e15)
            throw ApiError(400, QStringLiteral("\"orderId\" must be a whole number from 1."));
        const CollectionSchema *orders = RecordAccess::store(ctx).catalogue().find(QStringLiteral("orders"));
        if (!orders)
            throw ApiError(404, QStringLiteral("There are no orders here."));
        // The store numbers new records after the larger of this and its highest id.
        const Database &db = *ctx.server.database;
        // SQLite keeps no row in sqlite_sequence for a table before its first insert, and an
        // UPDATE would then change nothing; delete and insert cover both cases. The transaction
        // keeps others from finding the table without its row.
        db.transaction([&] {
            db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {orders->storageTable()});
            // SQLite hands out seq + 1: for "orderId" 5000 this stores 4999, and the next order
            // gets 5000. If the highest id is already 6200, the next is 6201.
            db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                    {orders->storageTable(), qint64(number) - 1});
        });
        return Response::json(QJsonObject{{QStringLiteral("orderId"), qint64(number)}});
    });
    // Three kinds with four methods each give twelve routes. Every handler captures its own copy
    // of the kind, which fixes the image it serves.
    for (const QString &kind : kConfigImageKinds) {
        const QString path = QStringLiteral("companies/:id/config-files/") + kind;
        router.get(path, [kind](RequestContext &ctx) {
            const QString record = configImageRecord(ctx, kind);
            const std::optional<MediaStore::Item> item = ctx.server.media->get(ctx.session.tenant, record, QStringLiteral("file"));
            if (!item)
                throw ApiError(404, QStringLiteral("The company has no such image."));
            Response response = Response::raw(item->data, item->contentType.toUtf8());
            response.setHeader("Content-Disposition", Response::contentDisposition(item->fileName));
            return response;
        });
        router.post(path, [kind](RequestContext &ctx) { return uploadConfigImage(ctx, kind); });
        // An image edited in the client's viewer comes back in place of the stored one.
        router.put(path, [kind](RequestContext &ctx) { return uploadConfigImage(ctx, kind); });
        router.del(path, [kind](RequestContext &ctx) {
            requireImageWriter(ctx);
            // An unknown company still gives 404 here, even though a missing image does not.
            const QString record = configImageRecord(ctx, kind);
            // Removing an image that is not there leaves the company as asked.
            ctx.server.media->remove(ctx.session.tenant, record, QStringLiteral("file"));
            return Response::empty();
        });
    }
    router.get(QStringLiteral("widgets"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->widgets(ctx.session.tenant));
    });
    router.post(QStringLiteral("widgets/bulk"), [](RequestContext &ctx) {
        if (ctx.session.userType != kAdministrator)
            throw ApiError(403, QStringLiteral("Only administrators change the dashboard widgets."));
        const QJsonArray widgets = widgetsOf(ctx);
        // The body becomes the whole table, so a widget left out is gone and an empty list removes
        // them all.
        ctx.server.settings->replaceWidgets(ctx.session.tenant, widgets);
        ctx.server.events->publish(ctx.session.tenant, 0, kWidgetsChanged, {});
        return Response::json(widgets);
    });
}

} // namespace standin
