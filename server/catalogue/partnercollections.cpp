#include "server/catalogue/partnercollections.h"

#include "server/app/servercontext.h"
#include "server/attachments/attachmentroutes.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QHash>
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

// Orders in these states are settled or were never billed.
const QStringList kClosedOrderStates{u"Completed"_s, u"Void"_s, u"Quote"_s, u"Paid"_s};

// The SQL sum of one figure of the customer's open orders (row "t").
QString openOrdersSum(const QString &figure)
{
    QStringList closed;
    for (const QString &state : kClosedOrderStates)
        closed.append(u"'"_s + state + u"'"_s);
    return u"(SELECT ROUND(COALESCE(SUM(o.\"%1\"), 0), 2) FROM rec_orders o WHERE o.tenant_id = t.tenant_id "
           u"AND o.\"billCustomerId\" = t.id AND COALESCE(o.\"status\", '') NOT IN (%2))"_s.arg(figure, closed.join(u", "_s));
}

// What the customer is owed on its open orders: "cBalance" by the orders' rate,
// "totalBalance" by their totals (accessorials included).
QJsonObject customerBalances(const RecordStore &store, const QString &tenant, const QJsonObject &customer)
{
    RecordScope scope;
    scope.tenant = tenant;
    const qint64 id = customer.value(u"id"_s).toInteger();
    double rate = 0;
    double total = 0;
    for (const QJsonObject &order : store.readByKey(*store.catalogue().find(u"orders"_s), scope, u"billCustomerId"_s, {id})) {
        if (kClosedOrderStates.contains(order.value(u"status"_s).toString()))
            continue;
        rate += order.value(u"rate"_s).toDouble();
        total += order.value(u"orderTotal"_s).toDouble();
    }
    return {{u"cBalance"_s, rate}, {u"totalBalance"_s, total}};
}

const QStringList kWeekDays{u"Sunday"_s, u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s,
                            u"Thursday"_s, u"Friday"_s, u"Saturday"_s};

// A location's "openHours", when sent, lists each day at most once by its English
// name, with texts for times.
void checkOpenHours(RequestContext &, const QJsonObject &, const QJsonObject &body)
{
    if (!body.contains(u"openHours"_s))
        return;
    const ApiError refused(400, u"\"openHours\" must be an array of {\"weekDay\", \"openTime\", \"closeTime\"} "
                                u"objects, one per day."_s);
    const QJsonValue value = body.value(u"openHours"_s);
    if (!value.isArray() && !value.isNull())
        throw refused;
    QStringList days;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject day = item.toObject();
        const QString name = day.value(u"weekDay"_s).toString();
        if (!item.isObject() || !kWeekDays.contains(name) || days.contains(name))
            throw refused;
        for (const QString &key : {u"openTime"_s, u"closeTime"_s}) {
            const QJsonValue time = day.value(key);
            if (!time.isUndefined() && !time.isNull() && (!time.isString() || time.toString().size() > 8))
                throw refused;
        }
        days.append(name);
    }
}

// The saved location's days become exactly those of the body's "openHours".
void replaceOpenHours(RequestContext &ctx, const QJsonObject &, const QJsonObject &after)
{
    const QJsonObject body = ctx.jsonObject();
    if (after.isEmpty() || !body.contains(u"openHours"_s))
        return;
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &hours = *store.catalogue().find(u"location-open-hours"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    const qint64 location = after.value(u"id"_s).toInteger();
    scope.fixed = {{u"locationId"_s, location}};
    const ChangeAuthor author = RecordAccess::author(ctx);
    store.transaction([&] {
        for (const QJsonObject &day : store.readByKey(hours, scope, u"locationId"_s, {location}))
            store.remove(hours, scope, day.value(u"id"_s).toInteger(), author);
        for (const QJsonValue &item : body.value(u"openHours"_s).toArray()) {
            const QJsonObject day = item.toObject();
            store.create(hours, scope,
                         {{u"weekDay"_s, day.value(u"weekDay"_s)}, {u"openTime"_s, day.value(u"openTime"_s)},
                          {u"closeTime"_s, day.value(u"closeTime"_s)}},
                         author);
        }
    });
}

// A new location without a time zone takes that of its position.
void locationChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    replaceOpenHours(ctx, before, after);
    if (!before.isEmpty() || after.isEmpty())
        return;
    const QJsonObject zone = PartnerCollections::zoneOfNewLocation(after);
    if (zone.isEmpty())
        return;
    RecordStore &store = RecordAccess::store(ctx);
    store.update(*store.catalogue().find(u"locations"_s), RecordAccess::scope(ctx), after.value(u"id"_s).toInteger(), zone,
                 RecordAccess::author(ctx));
}

} // namespace

int PartnerCollections::timeZoneOf(double longitude)
{
    if (longitude > -87.5)
        return 5;
    if (longitude > -102)
        return 6;
    if (longitude > -114.5)
        return 7;
    return 8;
}

int PartnerCollections::timeZoneId(const QJsonValue &zone)
{
    static const QHash<QString, int> kIds{{u"AT"_s, 4},   {u"ET"_s, 5},   {u"CT"_s, 6},    {u"MT"_s, 7},
                                          {u"PT"_s, 8},   {u"AK"_s, 9},   {u"HST"_s, 10},  {u"SST"_s, 11},
                                          {u"MHT"_s, 13}, {u"CHST"_s, 14}, {u"PWT"_s, 15}};
    if (zone.isDouble()) {
        const int id = zone.toInt();
        return kIds.values().contains(id) ? id : 0;
    }
    return kIds.value(zone.toString().trimmed().toUpper());
}

QJsonObject PartnerCollections::zoneOfNewLocation(const QJsonObject &location)
{
    const QJsonValue longitude = location.value(u"longitude"_s);
    const QString country = location.value(u"country"_s).toString().trimmed().toUpper();
    if (location.value(u"timeZone"_s).toInt() > 0 || !longitude.isDouble() || longitude.toDouble() == 0
        || !(country.isEmpty() || country == u"US"_s || country == u"USA"_s))
        return {};
    return {{u"timeZone"_s, timeZoneOf(longitude.toDouble())}};
}

void PartnerCollections::requireDispatchable(RequestContext &ctx, const QJsonObject &order)
{
    const qint64 customerId = qint64(order.value(u"billCustomerId"_s).toDouble());
    if (customerId <= 0)
        return;
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema *customers = store.catalogue().find(u"customers"_s);
    const std::optional<QJsonObject> customer =
        customers ? store.read(*customers, RecordAccess::tenantScope(ctx), customerId) : std::nullopt;
    if (customer && customer->value(u"blacklisted"_s).toBool())
        throw ApiError(409, u"The customer \"%1\" is blacklisted: its orders cannot be dispatched."_s.arg(
                                customer->value(u"name"_s).toString().left(120)));
}

void PartnerCollections::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"companies"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip companyName firstName lastName "
                u"active:bool email taxId:text mcNumber bankName accountNumber routing usdot "
                u"usdotPin businessType faxNumber bankNumber originatorIdentifier macropointId:text comments"_s)
        .attachmentRights(u"companies_files"_s)
        // The invoicing company of an accessorial's pay part, picked by the order's editors.
        .namesFor(u"orders_edit"_s, u"id name active"_s)
        // The company of a driver or truck and the invoicing company of a staff user or
        // a settlement, on their pages.
        .namesFor(u"drivers trucks users settlements"_s, u"id name active"_s)
        // The company of a safety record, a maintenance or a tender, and the invoicing
        // company of an account, a code or a charge, on their pages.
        .namesFor(u"tickets inspections accidents claims maintenances edi-tenders accounts charges-codes "
                  u"wire-codes express-codes carrier-charges truck-charges trailer-charges"_s,
                  u"id name active"_s)
        .checkWrite(keepMainCompanyActive);

    catalogue.declare(u"vendors"_s).sort(u"id"_s)
        .fields(u"name phoneNumber address city state country zip vendorName firstName lastName "
                u"type active:bool email taxId:text mcNumber bankName accountNumber routing "
                u"associatedDrivers f1099:bool usdot businessType faxNumber bankNumber "
                u"originatorIdentifier comments"_s)
        .attachmentRights(u"vendors_files"_s)
        // The owner, lessor and lessee of a truck or trailer, on the unit's page; the
        // payees of a staff user and a settlement; the vendors a safety record or a
        // stock order names.
        .namesFor(u"trucks trailers users settlements tickets inspections accidents claims stock-orders"_s,
                  u"id name active"_s)
        // A driver's payees, on the page's pay rows that only the financial data's viewers see.
        .namesFor(u"drivers_ssn_view"_s, u"id name active"_s)
        // The shop of a maintenance, with its address.
        .namesFor(u"maintenances"_s, u"id name active address city state zip country"_s)
        .index(u"name"_s);

    catalogue.declare(u"customers"_s).sort(u"id"_s)
        .fields(u"name companyName address city state country zip phoneNumber "
                u"groups billingActive:bool billingAddress billingCity "
                u"billingState billingCountry mcNumber billingEmail active:bool "
                u"dotNumber creditRating billingMethod billingType paymentTerms mailOnly:bool "
                u"creditCheckDate:date email faxNumber code comments billingZip "
                u"billingPhoneNumber billingFaxNumber fourkitesUpdates:bool wexCapitalRefNo"_s)
        .guarded(QString(), u"customers_blacklist"_s, u"blacklisted:bool"_s)
        .guarded(QString(), u"customers_edit_credit_limit"_s, u"creditLimit:real"_s)
        // The list's balances, as the record's "extraData" works them out from the open orders.
        .computed(u"balance:real"_s, openOrdersSum(u"rate"_s))
        .computed(u"totalBalance:real"_s, openOrdersSum(u"orderTotal"_s))
        // The shop customer of a truck or trailer, a work order or an inspection; the
        // broker of a claim; the customer of a tender.
        .namesFor(u"trucks trailers work-orders multipoint-inspections claims edi-tenders"_s, u"id name active"_s)
        // The bill-to customer of an order, with what its editor shows of the customer's credit.
        .namesFor(u"orders"_s, u"id name active creditRating billingMethod billingType comments"_s)
        // The customer an invoicing search picks, the one a load board's load names and
        // the one a booking makes the load's order for.
        .namesFor(u"accounting load_boards_view load_boards_book"_s, u"id name active"_s)
        // The customer of a rate confirmation made into an order, whose billing and
        // contact data the preview fills in.
        .namesFor(u"orders_add"_s, u"id name active billingMethod billingType mcNumber dotNumber email phoneNumber "
                                   u"address city state country zip"_s)
        .index(u"name"_s)
        .toMany(u"orders"_s, u"orders"_s, u"billCustomerId"_s)
        .extraData(&customerBalances);
    catalogue.linkSetByBody(u"customers"_s, u"customer-groups"_s, u"customer-groups"_s, u"customerGroups"_s);
    catalogue.linkSetByBody(u"customers"_s, u"users"_s, u"customer-sales-reps"_s, u"users"_s);

    // The staff a customer names as its sales representatives, as those who may
    // view customers see them.
    catalogue.declare(u"customer-sales-reps"_s).rights(u"customers"_s).internal().sort(u"name"_s)
        .viewOf(u"users"_s)
        .fields(u"name email active:bool"_s);

    catalogue.declare(u"customer-groups"_s).sort(u"id"_s)
        .fields(u"name"_s)
        .choicesOf(u"customers"_s);

    catalogue.declare(u"customer-contacts"_s).rights(u"customers"_s).sort(u"id"_s)
        .fields(u"name title phone fax email comments billing:bool customerId"_s)
        .childOf(u"customers"_s, u"customerId"_s, u"contacts"_s);

    catalogue.declare(u"carriers"_s).sort(u"id"_s)
        // Those who make settlements pick the payees in the settlements page.
        .rightKey(u"view"_s, RightsGuard::anyOf({u"carriers_view"_s, u"settlements"_s}))
        .fields(u"name address city state zip country active:bool usdot scac taxId:text mcNumber "
                u"daysToPay contractDate:date creditApproved:bool creditCheckDate:date "
                u"safetyRating safetyRatingDate:date legalName phoneNumber faxNumber email "
                u"monitorIns:bool certInsOnFile:bool website eldProvider tmsProvider "
                u"factoringCompany f1099:bool macropointId:text"_s)
        // The list's Last Comment: the newest of its comments.
        .computed(u"lastComment"_s, AttachmentRoutes::lastCommentSql(u"carriers"_s))
        // The bank data a carrier's settlement pays to: behind the financial-data right.
        .guarded(u"drivers_ssn_view"_s, u"drivers_edit_ssn"_s, u"routing accountNumber"_s)
        // The order page shows the carrier that carries the order, with its phone;
        // its files go to the carrier's own address.
        .namesFor(u"orders"_s, u"id name phoneNumber email active"_s)
        // The carrier a settlement pays and the one an order is connected to.
        .namesFor(u"settlements order_connect"_s, u"id name active"_s)
        .index(u"name"_s)
        .toMany(u"orders"_s, u"orders"_s, u"carrierId"_s);

    catalogue.declare(u"carrier-contacts"_s).rights(u"carriers"_s).sort(u"id"_s)
        .fields(u"name title phone fax email tollFreeNumber afterHoursNumber comments "
                u"isPrimary:bool carrierId"_s)
        .childOf(u"carriers"_s, u"carrierId"_s, u"contacts"_s);

    // "type" holds the key text the client sends ("Cargo", "Liability", "CompanyWorkers").
    catalogue.declare(u"carrier-insurance"_s).rights(u"carriers"_s).sort(u"id"_s)
        .fields(u"type policy date:date amount:real company agentName agentPhone agentEmail carrierId"_s)
        .codes(u"type"_s, u"1=Cargo 2=Liability 3=CompanyWorkers"_s)
        .childOf(u"carriers"_s, u"carrierId"_s, u"insurance"_s);

    catalogue.declare(u"locations"_s).sort(u"id"_s)
        .fields(u"name address city state country zip terminal:bool warehouse:bool "
                u"latitude:real longitude:real fullAddress contact phoneNumber comments"_s)
        // The service's time-zone id of the place (4 Atlantic ... 15 Palau); 0 when not known.
        .fields(u"timeZone:int"_s)
        .guarded(QString(), u"location_edit_drop_and_hook"_s, u"dropAndHook:bool"_s)
        // Where a truck or trailer stands, on the unit's page.
        .namesFor(u"trucks trailers"_s, u"id name fullAddress"_s)
        // The stops, points and places of an order and of its dispatch, with their addresses.
        .namesFor(u"orders"_s, u"id name fullAddress address city state zip country dropAndHook"_s)
        // The place of a warehouse, of a loss and of a tendered stop.
        .namesFor(u"warehouses"_s, u"id name fullAddress warehouse"_s)
        .namesFor(u"accidents claims edi-tenders"_s, u"id name"_s)
        // The place the movements (by its address) and drop trailer reports pick.
        .namesFor(u"movements_history_report drop_trailer_report"_s, u"id name address"_s)
        // The start point of a connected order; a stop of the distance calculator and of
        // a booked load, with its address and place.
        .namesFor(u"order_connect"_s, u"id name"_s)
        .namesFor(u"distance_calculator load_boards_book"_s,
                  u"id name address city state zip country latitude longitude fullAddress"_s)
        .index(u"name"_s)
        .toMany(u"openHours"_s, u"location-open-hours"_s, u"locationId"_s)
        .checkWrite(&checkOpenHours)
        .changed(&locationChanged);

    // The days a location is open, one row per day ("weekDay" its English name,
    // times "HH:mm"); a location's save with "openHours" replaces them.
    catalogue.declare(u"location-open-hours"_s).rights(u"locations"_s).sort(u"id"_s)
        .fields(u"locationId weekDay openTime closeTime"_s)
        .childOf(u"locations"_s, u"locationId"_s, u"open-hours"_s)
        .index(u"locationId"_s);

    // Trailers released from their orders, with who released them and whether loaded.
    catalogue.declare(u"trailer-releases"_s).rights(u"orders"_s).internal().sort(u"releasedDate||DESC"_s)
        .fields(u"orderId trailerId loaded:bool releasedDate:datetime userName"_s)
        .index(u"orderId"_s)
        .index(u"releasedDate"_s);

    // Where trailers were dropped: a trailer stands at the location of its latest drop.
    catalogue.declare(u"trailer-drops"_s).rights(u"locations"_s).internal().sort(u"dropDate||DESC"_s)
        .fields(u"trailerId truckId driverId orderId locationId dropDate:datetime dropUser"_s)
        .index(u"locationId"_s)
        .index(u"trailerId"_s);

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
