/*
 * Fills a tenant's record store with demo data for settlements: payees, orders, legs, charges,
 * card transactions and tolls, and then work that belongs to saved settlements. `seed` inserts
 * payees before the orders and legs that name them, picks ids out of the insert results by
 * position, and ends by passing two of those ids to `seedSaved`. That method ties new rows to
 * settlements already in the store by writing the settlement's id into them, lets `holdLoads` give
 * a load to settlements without one, and recomputes the totals last. Companies, locations,
 * customers, trucks and accounts are looked up rather than made here, so they have to be seeded
 * earlier. No state is kept between calls; what the steps share lies in the store, under a scope
 * that names the tenant.
 */
#include "server/settlements/settlementdemo.h"

#include "server/catalogue/demoorders.h"
#include "server/catalogue/demorows.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/settings/companysettings.h"
#include "server/settlements/settlementrecord.h"
#include "server/settlements/settlementrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Callers read the returned ids by position, so `drivers.value(3)` has to be the fourth row handed
// in. `path` must name a collection of the catalogue, because the result of `find` is dereferenced
// as it comes.
QList<qint64> insert(const RecordStore &store, const QString &path, const QString &tenant, const QList<QJsonObject> &rows)
{
    RecordScope scope;
    scope.tenant = tenant;
    return store.insertMany(*store.catalogue().find(path), scope, rows);
}

// Ids can be held as a number or as text, and both forms give the same result: 42 and "42" come
// back as 42. A missing or null value, or text that is no number, gives 0, which the callers take
// for "no record" through their `> 0` tests.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The first settlement of that type, as the demo seed made them (an empty object when there is none).
QJsonObject firstSettlement(const RecordStore &store, const RecordScope &scope, const QString &type)
{
    ListRequest all;
    all.skipCount = true;
    // Sorting by id fixes which match is the first; without an order, the settlement that
    // `seedSaved` extends could differ from run to run.
    all.sort = {{u"id"_s, false}};
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"settlements"_s), scope, all, false).items) {
        if (row.toObject().value(u"type"_s).toString() == type)
            return row.toObject();
    }
    // Reading `driverId`, `carrierId` or `userId` from the empty object gives 0 through `idOf`,
    // and so `seedSaved` passes over the block for that kind of payee.
    return {};
}

// The tenant's first location of that name (empty when none).
QJsonObject locationNamed(const RecordStore &store, const RecordScope &scope, const QString &name)
{
    ListRequest all;
    all.skipCount = true;
    all.sort = {{u"id"_s, false}};
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"locations"_s), scope, all, false).items) {
        // The place under the first tenant's name or the second tenant's own one.
        const QString named = row.toObject().value(u"name"_s).toString();
        // The same lookup serves both tenants: a caller passes the first tenant's name and gets
        // the second tenant's place when that is the one stored. The returned row carries its own
        // stored name, which is why `legPlaces` copies the name from the row and not from its
        // search text.
        if (named == name || named == DemoRows::own(name, 1))
            return row.toObject();
    }
    return {};
}

// The dispatcher who coordinates the company's trucks: the coordinator the first
// truck names, else the first dispatcher among the company's own users (empty when
// none), so that the demo's coordinators stay the dispatchers its fleet names.
QJsonObject firstDispatcher(const RecordStore &store, const RecordScope &scope)
{
    ListRequest trucks;
    trucks.limit = 1;
    trucks.skipCount = true;
    trucks.sort = {{u"id"_s, false}};
    // The search is a JSON filter given as text. It leaves the trucks whose `dispatcherId` is
    // above 0, and with the id order and the limit of 1 the answer is the first truck that names a
    // coordinator.
    trucks.search = u"{\"dispatcherId\":{\"$gt\":0}}"_s;
    const QJsonArray coordinated = store.list(*store.catalogue().find(u"trucks"_s), scope, trucks, false).items;
    if (!coordinated.isEmpty()) {
        const qint64 id = coordinated.first().toObject().value(u"dispatcherId"_s).toInteger();
        // A truck may name a user who can't be read in this tenant's scope. The lookup then falls
        // through to the search among the users below instead of giving up.
        if (const std::optional<QJsonObject> user = store.read(*store.catalogue().find(u"users"_s), scope, id))
            return *user;
    }
    ListRequest users;
    // The fallback looks at the first 50 users by id, so a dispatcher who comes later in the list
    // is not found and the result is empty. `seed` then leaves `dispatcherId` out of its driver
    // rows.
    users.limit = 50;
    users.skipCount = true;
    users.sort = {{u"id"_s, false}};
    for (const QJsonValue &value : store.list(*store.catalogue().find(u"users"_s), scope, users, false).items) {
        const QJsonObject user = value.toObject();
        // Both tests are needed: the staff payees that `seed` adds are stored in the same
        // collection with `systemUser` false, and they must not be taken for coordinators.
        if (user.value(u"systemUser"_s).toBool() && user.value(u"type"_s).toString() == u"Dispatcher"_s)
            return user;
    }
    return {};
}

// The records the lane below names: its two locations (their places and the road
// miles between them) and the customer it bills, the tenant's first.
QJsonObject laneRecords(const RecordStore &store, const RecordScope &scope)
{
    // A location that isn't there yields an empty object and so the id 0, which is passed on to
    // `generalPlaces` as it is.
    const qint64 pickup = locationNamed(store, scope, u"Lakeside Cold Storage"_s).value(u"id"_s).toInteger();
    const qint64 delivery = locationNamed(store, scope, u"Lone Star Produce"_s).value(u"id"_s).toInteger();
    ListRequest all;
    all.skipCount = true;
    all.sort = {{u"id"_s, false}};
    // `legPlaces` later reads `pickupLocationId`, `pickupName`, `deliveryLocationId` and
    // `deliveryName` from this object, so the legs and the orders of the lane draw their places
    // from one source.
    QJsonObject records = DemoOrders::generalPlaces(store, scope, pickup, delivery, 0);
    all.limit = 1;
    const QJsonArray customers = store.list(*store.catalogue().find(u"customers"_s), scope, all, false).items;
    // For a tenant without customers the four billing keys stay out of the result, and `addLane`
    // then adds no customer to the order.
    if (!customers.isEmpty()) {
        const QJsonObject customer = customers.first().toObject();
        records.insert(u"billCustomerId"_s, customer.value(u"id"_s));
        for (const QString &key : {u"billTo"_s, u"customerName"_s, u"billCustomerName"_s})
            records.insert(key, customer.value(u"name"_s));
    }
    return records;
}

// A lane from Chicago to Houston loaded and delivered on the given day, billed to the
// customer of `records` (laneRecords), so the settlement demo's orders show their
// places, dates and customer in the order lists and on the invoicing page like every
// other demo order.
void addLane(QJsonObject &row, const QString &day, const QJsonObject &records)
{
    // `day` has to be a bare ISO date, because the clock times are appended to it as text. Loading
    // runs from 06:00 to 08:00 and delivery from 20:00 to 22:00 of the same day in UTC, and the
    // status change falls on the end of the delivery window.
    const QJsonObject lane{
        {u"pickupName"_s, u"Lakeside Cold Storage"_s}, {u"shipperName"_s, u"Lakeside Cold Storage"_s},
        {u"pickupCity"_s, u"Chicago"_s}, {u"shipperCity"_s, u"Chicago"_s},
        {u"pickupState"_s, u"IL"_s}, {u"shipperState"_s, u"IL"_s},
        {u"pickupZip"_s, u"60607"_s}, {u"shipperZip"_s, u"60607"_s},
        {u"pickupCountry"_s, u"USA"_s}, {u"shipperCountry"_s, u"USA"_s},
        {u"deliveryName"_s, u"Lone Star Produce"_s}, {u"deliveryCity"_s, u"Houston"_s},
        {u"deliveryState"_s, u"TX"_s}, {u"deliveryZip"_s, u"77036"_s}, {u"deliveryCountry"_s, u"USA"_s},
        {u"pickup"_s, u"Chicago, IL"_s}, {u"delivery"_s, u"Houston, TX"_s},
        {u"pickupTimeZone"_s, u"America/Chicago"_s}, {u"deliveryTimeZone"_s, u"America/Chicago"_s},
        {u"shipperDateFrom"_s, day + u"T06:00:00.000Z"_s}, {u"shipperDateTo"_s, day + u"T08:00:00.000Z"_s},
        {u"consigneeDateFrom"_s, day + u"T20:00:00.000Z"_s}, {u"consigneeDateTo"_s, day + u"T22:00:00.000Z"_s},
        {u"statusChangeDate"_s, day + u"T22:00:00.000Z"_s}};
    // Inserting replaces a value that the row already has under the same key, so fields of the
    // lane that a caller set before this call are lost. Anything that must differ from the lane
    // has to be added afterwards.
    for (auto it = lane.begin(); it != lane.end(); ++it)
        row.insert(it.key(), it.value());
    // The looked-up records go in after the literals, so a key that both hold ends up with the
    // value from the store. Swapping the two loops would put the fixed texts over the tenant's own
    // places.
    for (auto it = records.begin(); it != records.end(); ++it)
        row.insert(it.key(), it.value());
}

// Where a leg of the lane runs, as the movement editor reads it: a loaded one from
// the lane's pickup to its delivery, an empty one from the yard the demo's trucks
// wait at near the pickup (its Milwaukee dairy) to the pickup.
QJsonObject legPlaces(const RecordStore &store, const RecordScope &scope, const QJsonObject &lane, bool empty)
{
    // The loaded leg starts at the location where the empty one ends, the lane's pickup, so an
    // empty and a loaded leg of one order join up.
    if (!empty)
        return {{u"locationId"_s, lane.value(u"pickupLocationId"_s)}, {u"origin"_s, lane.value(u"pickupName"_s)},
                {u"locationEndId"_s, lane.value(u"deliveryLocationId"_s)}, {u"destination"_s, lane.value(u"deliveryName"_s)}};
    // If the yard isn't found, its id and name are undefined values, and a `QJsonObject` drops a
    // key given an undefined value. The leg then has a destination but no origin.
    const QJsonObject yard = locationNamed(store, scope, u"Badger Dairy Cooperative"_s);
    return {{u"locationId"_s, yard.value(u"id"_s)}, {u"origin"_s, yard.value(u"name"_s)},
            {u"locationEndId"_s, lane.value(u"pickupLocationId"_s)}, {u"destination"_s, lane.value(u"pickupName"_s)}};
}

// A truck of the tenant and the trailer it pulls, as a leg or an order names them
// (empty for no truck of the tenant).
QJsonObject unitOf(const RecordStore &store, const RecordScope &scope, qint64 truckId)
{
    // The id is tested first so that 0, the mark for no truck, doesn't cost a read. An id that
    // can't be read in the tenant's scope ends the same way, with an empty unit.
    const std::optional<QJsonObject> truck =
        truckId > 0 ? store.read(*store.catalogue().find(u"trucks"_s), scope, truckId) : std::nullopt;
    if (!truck)
        return {};
    QJsonObject unit{{u"truckId"_s, truckId}, {u"truckUnitNumber"_s, truck->value(u"unitNumber"_s)}};
    // `idOf` is used because the truck may hold its trailer's id as text or as a number.
    const qint64 trailerId = idOf(truck->value(u"trailerId"_s));
    if (const std::optional<QJsonObject> trailer =
            trailerId > 0 ? store.read(*store.catalogue().find(u"trailers"_s), scope, trailerId) : std::nullopt) {
        // The trailer's two keys are added together and only for a trailer that was really read,
        // so a unit doesn't name a trailer id without a record behind it.
        unit.insert(u"trailerId"_s, trailerId);
        unit.insert(u"trailerUnitNumber"_s, trailer->value(u"unitNumber"_s));
    }
    return unit;
}

// The unit a driver drives, with his id and name: his own truck, else (a driver
// without one) the fleet's truck his id picks, the tenant's trucks by id taken round.
QJsonObject unitDrivenBy(const RecordStore &store, const RecordScope &scope, qint64 driverId)
{
    const std::optional<QJsonObject> driver =
        driverId > 0 ? store.read(*store.catalogue().find(u"drivers"_s), scope, driverId) : std::nullopt;
    // An unknown driver gives an empty object without even the driver's keys, so merging the
    // result through `with` changes nothing in the row.
    if (!driver)
        return {};
    QJsonObject unit;
    // The driver's own truck decides as soon as its id is above 0. If that truck can't be read,
    // the unit has no truck at all, since the round-robin choice below is for drivers who name
    // none.
    if (idOf(driver->value(u"truckId"_s)) > 0) {
        unit = unitOf(store, scope, idOf(driver->value(u"truckId"_s)));
    } else {
        ListRequest all;
        all.skipCount = true;
        // The id order matters for the choice below: the same driver has to get the same truck at
        // each call, as his orders, legs, tolls and card transactions look up the unit separately.
        all.sort = {{u"id"_s, false}};
        const QJsonArray trucks = store.list(*store.catalogue().find(u"trucks"_s), scope, all, false).items;
        // The remainder picks the position in the list: with 3 trucks, driver 7 gets index 1, the
        // second truck, and driver 9 gets index 0. Two drivers can share a truck this way, and
        // adding a truck changes the picks. The test for an empty list also keeps the remainder
        // from dividing by zero.
        if (!trucks.isEmpty())
            unit = unitOf(store, scope, idOf(trucks.at(driverId % trucks.size()).toObject().value(u"id"_s)));
    }
    // The driver is added after the truck, because both branches above assign or leave the whole
    // unit. A driver in a tenant without trucks still comes back with his id and name.
    unit.insert(u"driverId"_s, driverId);
    unit.insert(u"driverName"_s, driver->value(u"driverFullName"_s));
    return unit;
}

// The unit as an order names it: also as its General tab lists its trucks and trailer.
QJsonObject orderAssets(QJsonObject unit)
{
    // A unit without a truck passes through unchanged, which lets `seedSaved` send a carrier's
    // fields through here as well. For a truck without a trailer the `orderTrailer` value is
    // undefined, so that key is not set.
    if (unit.contains(u"truckId"_s)) {
        unit.insert(u"orderTrucks"_s, unit.value(u"truckUnitNumber"_s));
        unit.insert(u"orderTrailer"_s, unit.value(u"trailerUnitNumber"_s));
    }
    return unit;
}

// A carrier of the tenant as an order or a leg names it.
QJsonObject hauledBy(const RecordStore &store, const RecordScope &scope, qint64 carrierId)
{
    const std::optional<QJsonObject> carrier =
        carrierId > 0 ? store.read(*store.catalogue().find(u"carriers"_s), scope, carrierId) : std::nullopt;
    // Both keys are present even when no carrier was found: the id as it was given and a null
    // name. This differs from `unitOf`, which returns nothing in that case.
    return {{u"carrierId"_s, carrierId}, {u"carrierName"_s, carrier ? carrier->value(u"name"_s) : QJsonValue()}};
}

// A row with the fields of `more` (a unit, places) added.
QJsonObject with(QJsonObject row, const QJsonObject &more)
{
    // On equal keys `more` wins, so in nested calls the outermost addition has the last word.
    // `row` is taken by value, and the caller's object stays as it was.
    for (auto it = more.begin(); it != more.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// What the demo's own charges of a company book to: the account of the company's
// chart named so (else its first), its id and name and the company's, as the charge
// editors show them.
QJsonObject bookedTo(const RecordStore &store, const RecordScope &scope, qint64 company, const QString &name)
{
    ListRequest request;
    request.limit = 1;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    // `equal` wraps a value as an equality condition and `search` turns the filter into compact
    // JSON text. Company 5 with the name "Carrier Charges" becomes
    // {"companyId":{"$eq":5},"name":{"$eq":"Carrier Charges"}}. Building it through
    // `QJsonDocument` takes care of quotes in names.
    const auto equal = [](const QJsonValue &value) { return QJsonObject{{u"$eq"_s, value}}; };
    const auto search = [](const QJsonObject &filter) {
        return QString::fromUtf8(QJsonDocument(filter).toJson(QJsonDocument::Compact));
    };
    request.search = search({{u"companyId"_s, equal(company)}, {u"name"_s, equal(name)}});
    const CollectionSchema &chart = *store.catalogue().find(u"accounts"_s);
    QJsonArray accounts = store.list(chart, scope, request, false).items;
    // The second search drops the name but keeps the company, so a charge may land on another
    // account of the same company but not on another company's chart.
    if (accounts.isEmpty()) {
        request.search = search({{u"companyId"_s, equal(company)}});
        accounts = store.list(chart, scope, request, false).items;
    }
    const std::optional<QJsonObject> owner = store.read(*store.catalogue().find(u"companies"_s), scope, company);
    // A booking needs both an account and a readable company. When either is missing the result is
    // empty, and `booked` then returns the row without accounting fields rather than with half of
    // them.
    if (accounts.isEmpty() || !owner)
        return {};
    const QJsonObject account = accounts.first().toObject();
    // The same name and the same company id appear under several keys because the charge
    // collections name them differently; `booked` keeps those that the target collection stores.
    return {{u"accountId"_s, account.value(u"id"_s)}, {u"expenseAccount"_s, account.value(u"name"_s)},
            {u"expenseAccountName"_s, account.value(u"name"_s)}, {u"invoicingCompanyId"_s, company},
            {u"invoicingCompanyName"_s, owner->value(u"name"_s)}, {u"companyId"_s, company}};
}

// The id of the tenant's charges code of that name (null when there is none): the
// demo's charges name the code they were made from, as their editors ask for one.
QJsonValue codeNamed(const RecordStore &store, const RecordScope &scope, const QString &name)
{
    ListRequest request;
    request.limit = 1;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    // The filter is built as JSON and not pasted together as text, so a code name with quotes in
    // it would still give a valid search.
    request.search = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"name"_s, QJsonObject{{u"$eq"_s, name}}}}).toJson(QJsonDocument::Compact));
    const QJsonArray codes = store.list(*store.catalogue().find(u"charges-codes"_s), scope, request, false).items;
    // The null goes into `chargesCodeId` as it is, so a charge is still created when the tenant
    // has no code of that name.
    return codes.isEmpty() ? QJsonValue() : codes.first().toObject().value(u"id"_s);
}

// The row with the booking's fields that its collection keeps.
QJsonObject booked(const RecordStore &store, const QString &path, QJsonObject row, const QJsonObject &booking)
{
    const CollectionSchema &schema = *store.catalogue().find(path);
    for (auto it = booking.begin(); it != booking.end(); ++it) {
        // Two tests are needed: `field` gives null for a key the collection doesn't know, and a
        // known field may still be one that isn't stored. Thanks to this filter one booking object
        // serves driver, carrier and user charges alike. A field that passes replaces the row's
        // own value.
        if (const FieldSpec *field = schema.field(it.key()); field && field->isStored())
            row.insert(it.key(), it.value());
    }
    return row;
}

// A driver charge of the demo as its editor books it: to the company's driver
// deductions account (the company of the settlement that holds it, else `company`).
QJsonObject bookedCharge(const RecordStore &store, const RecordScope &scope, QJsonObject row, qint64 company)
{
    // A row with a `settlementId` follows its settlement, so the charge is booked at the company
    // that settles it. With settlement 12 belonging to company 2, the charge goes to company 2
    // whatever was passed, which is why some callers pass 0. If the settlement can't be read or
    // names no company, the passed one stays.
    if (const qint64 held = row.value(u"settlementId"_s).toInteger(); held > 0) {
        if (const std::optional<QJsonObject> settlement = store.read(*store.catalogue().find(u"settlements"_s), scope, held))
            company = settlement->value(u"invoicingCompanyId"_s).toInteger(company);
    }
    return booked(store, u"driver-charges"_s, row, bookedTo(store, scope, company, u"Driver Deductions"_s));
}

} // namespace

// Calling this twice for a tenant adds a second set of payees, orders and charges, as nothing here
// checks for rows of an earlier run. `settings` may be null. The dates of the data count from
// `today`, so the work looks recent whenever it is seeded.
void SettlementDemo::seed(const RecordStore &store, CompanySettings *settings, const QString &tenant, QDate today)
{
    RecordScope scope;
    scope.tenant = tenant;
    // Beside finding the first company, this request is used again by the `firstId` helper further
    // down, so its limit and order should stay as they are.
    ListRequest first;
    first.limit = 1;
    first.skipCount = true;
    first.sort = {{u"id"_s, false}};
    const QJsonArray companies = store.list(*store.catalogue().find(u"companies"_s), scope, first, false).items;
    // Without a company the id is 0: the driver rows then leave `companyId` out, while orders and
    // staff rows store the 0.
    const qint64 company = companies.isEmpty() ? 0 : companies.first().toObject().value(u"id"_s).toInteger();
    const QString companyName = companies.isEmpty() ? QString() : companies.first().toObject().value(u"name"_s).toString();
    // The day before `today` dates the orders, legs, charges and transactions made in this method,
    // so that the work is already finished when the settlements are prepared.
    const QString day = today.addDays(-1).toString(Qt::ISODate);
    // The drivers' coordinator.
    const qint64 coordinator = idOf(firstDispatcher(store, scope).value(u"id"_s));
    // Without settings the two switches are left alone and the records are still seeded.
    if (settings) {
        settings->setConfig(tenant, u"SettlementsIncludeDelivered"_s, 0, u"1"_s);
        settings->setConfig(tenant, u"SettlementsHighlightUnbilledOrders"_s, 0, u"1"_s);
    }

    // Drivers of every pay method their editor offers, and one whose owner is paid a share.
    struct Payee
    {
        const char *first, *last, *method, *type, *taxForm;
        // The meaning of the number depends on `method` beside it: 0.60 goes with Miles, 30 with
        // Percent and 1200 with FlatSalary. It is stored unconverted as `payValue`.
        double value;
    };
    // The position in this table is relied on twice: it pairs a payee with his entry in `homes`,
    // and the ids below are picked by it. New payees therefore belong at the end, along with a
    // home. Flora Salas, at index 2, isn't picked below, so she is a salaried driver without legs.
    const Payee payees[] = {
        {"Miles", "Carter", "Miles", "Company", "W2", 0.60},
        {"Percy", "Grant", "Percent", "Company", "W2", 30},
        {"Flora", "Salas", "FlatSalary", "Company", "W2", 1200},
        {"Lena", "Lowe", "LoadedMiles", "Lease", "F1099", 0.70},
        {"Moe", "Flatt", "Miles", "Lease", "F1099", 2.50},
        {"Gus", "Garant", "GuaranteedMiles", "Company", "W2", 0.50},
        {"Owen", "Ownby", "Percent", "Owner", "F1099", 25},
        {"Nina", "Noel", "FlatSalary", "Company", "W2", 800},
    };
    // Where each of them lives and drives from, for the profile and licence of the driver page.
    struct Home
    {
        const char *address, *city, *state, *zip;
    };
    // This table runs parallel to `payees` and needs at least as many entries, because it is
    // indexed without a check. Index 6 is the owner-operator's home and repeats the address of his
    // business.
    const Home homes[] = {
        {"410 W Erie St", "Chicago", "IL", "60654"},     {"2100 Grand Ave", "Des Moines", "IA", "50312"},
        {"88 Locust St", "St. Louis", "MO", "63101"},    {"905 Main St", "Kansas City", "MO", "64105"},
        {"1400 Elm St", "Dallas", "TX", "75201"},        {"300 Peachtree St", "Atlanta", "GA", "30308"},
        {"77 High St", "Columbus", "OH", "43215"},       {"600 Nicollet Mall", "Minneapolis", "MN", "55402"},
    };
    // The owner-operator's own business, which his pay as a driver and his owner share go to.
    const QString ownerBusiness = u"Ownby Trucking"_s;
    // The business has to be in the store before the drivers, since Owen's row refers to it by id.
    // `value(0)` gives 0 instead of failing if the insert returned nothing.
    const qint64 ownerVendor = insert(store, u"vendors"_s, tenant,
        {{{u"vendorName"_s, ownerBusiness}, {u"name"_s, ownerBusiness}, {u"type"_s, u"Driver"_s},
          {u"businessType"_s, u"SoleProprietorship"_s}, {u"taxId"_s, u"517-38-2046"_s},
          {u"email"_s, u"office@ownbytrucking.example"_s}, {u"f1099"_s, true}, {u"active"_s, true},
          {u"address"_s, u"77 High St"_s}, {u"city"_s, u"Columbus"_s}, {u"state"_s, u"OH"_s}, {u"zip"_s, u"43215"_s},
          {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, u"(614) 555-0187"_s},
          {u"bankName"_s, u"Lakeview Community Bank"_s}, {u"routing"_s, u"071000505"_s},
          {u"accountNumber"_s, u"3318204467"_s}}}).value(0);
    QList<QJsonObject> driverRows;
    for (const Payee &p : payees) {
        // Taken before the row is appended, the count of finished rows is the index of the current
        // payee: 0 for Miles Carter, 7 for Nina Noel.
        const qsizetype n = driverRows.size();
        const Home &home = homes[n];
        const QString name = QString::fromLatin1(p.first) + u' ' + QString::fromLatin1(p.last);
        // Offsets by `n` keep the drivers' details apart while giving the same values at each run.
        // For n = 1 the phone number ends in 2117, the birth date lies 31 years and 40 days back
        // and the hire date 261 days back. Licence and medical card dates count forward from
        // `today`, so they are still valid when seeded.
        QJsonObject row{{u"firstName"_s, QString::fromLatin1(p.first)}, {u"lastName"_s, QString::fromLatin1(p.last)},
                        {u"driverFullName"_s, name}, {u"active"_s, true},
                        {u"email"_s, QString::fromLatin1(p.first).toLower() + u'.' + QString::fromLatin1(p.last).toLower()
                                         + u"@northwind.example"_s}, {u"type"_s, QString::fromLatin1(p.type)},
                        {u"taxForm"_s, QString::fromLatin1(p.taxForm)}, {u"payMethod"_s, QString::fromLatin1(p.method)},
                        {u"payValue"_s, p.value}, {u"payToName"_s, name}, {u"freezePayable"_s, false},
                        {u"fuelCardDeducted"_s, u"Driver"_s}, {u"deductTolls"_s, u"Driver"_s}, {u"settlementApproved"_s, false},
                        {u"phoneNumber"_s, QStringLiteral("(312) 555-%1").arg(2100 + 17 * n)},
                        {u"address"_s, QString::fromLatin1(home.address)}, {u"city"_s, QString::fromLatin1(home.city)},
                        {u"state"_s, QString::fromLatin1(home.state)}, {u"zip"_s, QString::fromLatin1(home.zip)},
                        {u"country"_s, u"USA"_s}, {u"gender"_s, n % 2 ? u"Female"_s : u"Male"_s},
                        {u"birthDate"_s, today.addYears(-28 - 3 * n).addDays(-40 * n).toString(Qt::ISODate)},
                        {u"hireDate"_s, today.addDays(-200 - 61 * n).toString(Qt::ISODate)},
                        {u"licenseNumber"_s, QStringLiteral("S%1").arg(4410200 + 31 * n)},
                        {u"licenseState"_s, QString::fromLatin1(home.state)}, {u"cdlClassifications"_s, QJsonArray{u"A"_s}},
                        {u"licenseExpirationDate"_s, today.addDays(400 + 30 * n).toString(Qt::ISODate)},
                        {u"medicalCardExpiration"_s, today.addDays(120 + 20 * n).toString(Qt::ISODate)},
                        {u"emergencyContact"_s, u"Pat "_s + QString::fromLatin1(p.last) + u" (spouse)"_s},
                        {u"emergencyPhoneNumber"_s, QStringLiteral("(312) 555-%1").arg(2900 + 17 * n)},
                        {u"ssn"_s, QStringLiteral("900-%1-%2").arg(40 + n).arg(5200 + 9 * n)},
                        {u"sendPayUnit"_s, true}, {u"eligibleForRehire"_s, true}, {u"showSettlementsInApp"_s, true}};
        // A company or coordinator that wasn't found leaves its key out, so the driver doesn't
        // point at a record with the id 0.
        if (company)
            row.insert(u"companyId"_s, company);
        if (coordinator)
            row.insert(u"dispatcherId"_s, coordinator);
        // `QByteArrayView` compares the characters; `==` on the two plain C strings would compare
        // their addresses.
        if (QByteArrayView(p.first) == "Owen") {
            row.insert(u"payToId"_s, ownerVendor);
            // The driver's pay and the owner's share go to the same vendor but under separate
            // keys, which `seedSaved` reads one after the other for the two halves of the
            // settlement.
            row.insert(u"payToOwnerId"_s, ownerVendor);
            row.insert(u"payToOwnerName"_s, ownerBusiness);
            // This replaces the driver's own name, which the row was given above for drivers who
            // are paid directly.
            row.insert(u"payToName"_s, ownerBusiness);
            // The owner's share stands beside the driver's own 25 in `payValue`, so this one
            // driver yields two payments.
            row.insert(u"payValueOwner"_s, 10.0);
        }
        driverRows.append(row);
    }
    const QList<qint64> drivers = insert(store, u"drivers"_s, tenant, driverRows);
    // The positions are those of `payees`. `value` gives 0 for an id that wasn't returned, and the
    // lookups below treat 0 as no driver.
    const qint64 miles = drivers.value(0), percy = drivers.value(1), lena = drivers.value(3), moe = drivers.value(4),
                 gus = drivers.value(5), owen = drivers.value(6), nina = drivers.value(7);

    // Carriers and staff users.
    const QList<qint64> carriers = insert(store, u"carriers"_s, tenant,
        {{{u"name"_s, u"Swift Lane Carriers"_s}, {u"active"_s, true}, {u"settlementApproved"_s, false},
          {u"address"_s, u"2140 Channel Ave"_s}, {u"city"_s, u"Memphis"_s}, {u"state"_s, u"TN"_s},
          {u"zip"_s, u"38103"_s}, {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, u"(901) 555-0148"_s},
          {u"routing"_s, u"071000288"_s}, {u"accountNumber"_s, u"55810244"_s}},
         {{u"name"_s, u"Blue Ridge Haulers"_s}, {u"active"_s, true}, {u"settlementApproved"_s, false},
          {u"address"_s, u"980 Marietta Blvd NW"_s}, {u"city"_s, u"Atlanta"_s}, {u"state"_s, u"GA"_s},
          {u"zip"_s, u"30303"_s}, {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, u"(404) 555-0163"_s},
          {u"routing"_s, u"051000017"_s}, {u"accountNumber"_s, u"30177520"_s}}});
    // Sally Staff is paid into her own account; Stan Staff works as a contractor,
    // paid through his own business into its account.
    const qint64 staffVendor = insert(store, u"vendors"_s, tenant,
        {{{u"vendorName"_s, u"Stan Staff Consulting"_s}, {u"name"_s, u"Stan Staff Consulting LLC"_s},
          {u"type"_s, u"Staff"_s}, {u"businessType"_s, u"LLC"_s}, {u"taxId"_s, u"47-3391620"_s},
          {u"firstName"_s, u"Stan"_s}, {u"lastName"_s, u"Staff"_s}, {u"email"_s, u"stan@staffconsulting.example"_s},
          {u"f1099"_s, true}, {u"active"_s, true}, {u"address"_s, u"1550 N Damen Ave"_s}, {u"city"_s, u"Chicago"_s},
          {u"state"_s, u"IL"_s}, {u"zip"_s, u"60622"_s}, {u"country"_s, u"USA"_s},
          {u"phoneNumber"_s, u"(312) 555-0164"_s}, {u"bankName"_s, u"Lakeview Community Bank"_s},
          {u"routing"_s, u"071904779"_s}, {u"accountNumber"_s, u"61200984"_s}}}).value(0);
    // `systemUser` false marks these people as payees, not as logins, and keeps them out of the
    // search in `firstDispatcher`. The phone argument is padded to four digits, so 162 becomes
    // 0162 and the number reads +13125550162.
    const auto employee = [&](const char *first, const char *title, const char *address, const char *zip, int phone) {
        return QJsonObject{{u"name"_s, QString::fromLatin1(first) + u" Staff"_s}, {u"active"_s, true},
                           {u"systemUser"_s, false}, {u"settlementApproved"_s, false},
                           {u"title"_s, QString::fromLatin1(title)}, {u"address"_s, QString::fromLatin1(address)},
                           {u"city"_s, u"CHICAGO"_s}, {u"state"_s, u"IL"_s}, {u"zip"_s, QString::fromLatin1(zip)},
                           {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, QStringLiteral("+1312555%1").arg(phone, 4, 10, QLatin1Char('0'))},
                           {u"invoicingCompanyId"_s, company}, {u"hireDate"_s, today.addYears(-2).toString(Qt::ISODate)}};
    };
    QJsonObject sally = employee("Sally", "Payroll Clerk", "2200 W Roscoe St", "60618", 162);
    sally.insert(u"flatPayment"_s, 1500.0);
    sally.insert(u"taxForm"_s, u"W2"_s);
    sally.insert(u"routing"_s, u"071904779"_s);
    sally.insert(u"accountNumber"_s, u"61200983"_s);
    QJsonObject stan = employee("Stan", "Yard Coordinator", "1550 N Damen Ave", "60622", 163);
    stan.insert(u"flatPayment"_s, 900.0);
    stan.insert(u"taxForm"_s, u"F1099"_s);
    // Stan's row has no bank details of its own, unlike Sally's. They are kept at the vendor that
    // this id leads to, which is why the vendor is inserted before the users.
    stan.insert(u"payToId"_s, staffVendor);
    // Sally comes first, and her position is used below: the staff charge goes to
    // `staff.value(0)`.
    const QList<qint64> staff = insert(store, u"users"_s, tenant, {sally, stan});

    const auto driving = [&](qint64 driver) { return unitDrivenBy(store, scope, driver); };

    // Orders: billed, not billed yet, on hold, and two carrier loads; the drivers'
    // orders name the truck, trailer and driver of their first leg.
    const QJsonObject lane = laneRecords(store, scope);
    // `submitted` sets three fields together, the flag itself, the billing type and the file
    // types, so that an order doesn't show a factoring bill it never sent. `hold` also brings the
    // reason with it.
    auto order = [&](const QString &load, const QString &status, bool submitted, bool hold, qint64 carrier, double pay,
                     qint64 driver) {
        QJsonObject row{{u"loadNumber"_s, load}, {u"status"_s, status}, {u"type"_s, u"General"_s},
                        {u"invoicingCompanyId"_s, company}, {u"invoicingCompanyName"_s, companyName},
                        {u"billingMethod"_s, u"Prepaid"_s}, {u"billingType"_s, submitted ? u"Factoring"_s : u"Direct"_s},
                        {u"isOrderSubmitted"_s, submitted}, {u"hold"_s, hold},
                        {u"payUnit"_s, pay}, {u"rate"_s, pay},
                        {u"filesTypes"_s, submitted ? u"1,3"_s : u"2"_s},
                        {u"dispatchNotes"_s, u"Call the receiver an hour out."_s}};
        addLane(row, day, lane);
        if (hold)
            row.insert(u"holdReason"_s, u"Missing POD"_s);
        // A carrier takes precedence over a driver, so an order names one or the other. With both
        // ids 0 the unit is empty and the order has no one hauling it.
        return with(row, carrier ? hauledBy(store, scope, carrier) : orderAssets(driving(driver)));
    };
    // The legs below find their orders by position: 0 is the billed order, 1 the one not billed
    // yet, 2 the held one, and 3 and 4 are the carriers' loads. The orders have to be stored
    // before the legs, which need their ids.
    const QList<qint64> orders = insert(store, u"orders"_s, tenant,
        {order(u"ST-1001"_s, u"Delivered"_s, true, false, 0, 4000, miles),
         order(u"ST-1002"_s, u"Delivered"_s, false, false, 0, 300, miles),
         order(u"ST-1003"_s, u"Delivered"_s, true, true, 0, 1000, percy),
         order(u"ST-1004"_s, u"Completed"_s, true, false, carriers.value(0), 1800, 0),
         order(u"ST-1005"_s, u"Invoiced"_s, true, false, carriers.value(1), 950, 0)});
    // A leg of the lane, driven by the driver (and co-driver) in his truck, or hauled by
    // the order's carrier.
    auto leg = [&](qint64 orderId, qint64 driver, qint64 coDriver, const QString &status, double distance, double pay) {
        QJsonObject row{{u"orderId"_s, orderId}, {u"status"_s, status}, {u"distance"_s, distance},
                        {u"payUnit"_s, pay}, {u"rate"_s, pay}, {u"startDate"_s, day}, {u"endDate"_s, day},
                        {u"generalOrderID"_s, orderId}};
        // The status alone decides the route: "Empty" runs from the yard to the pickup, and other
        // statuses run the whole lane.
        row = with(row, legPlaces(store, scope, lane, status == u"Empty"_s));
        if (driver) {
            row = with(row, driving(driver));
        } else {
            // The carrier is read back from the stored order and not passed in, so that leg and
            // order can't name different carriers.
            const std::optional<QJsonObject> load = store.read(*store.catalogue().find(u"orders"_s), scope, orderId);
            row = with(row, hauledBy(store, scope, load ? idOf(load->value(u"carrierId"_s)) : 0));
        }
        if (coDriver) {
            row.insert(u"coDriverId"_s, coDriver);
            // Of the co-driver's unit just the name is taken; the leg keeps the truck of its main
            // driver.
            row.insert(u"coDriverName"_s, driving(coDriver).value(u"driverName"_s));
        }
        return row;
    };
    const qint64 billed = orders.value(0), unbilled = orders.value(1), held = orders.value(2);
    // The legs vary with the pay methods: Lena, paid by loaded miles, has a loaded leg of 300 and
    // an empty one of 50, Moe has two legs of 120 and 80 on the same order, and Owen rides as
    // Percy's co-driver. None of the rows has a settlement id, so this work is still open to be
    // settled.
    insert(store, u"movements"_s, tenant,
           {leg(billed, miles, 0, u"Loaded"_s, 500, 1000), leg(billed, percy, owen, u"Loaded"_s, 800, 2000),
            leg(billed, lena, 0, u"Loaded"_s, 300, 600), leg(billed, lena, 0, u"Empty"_s, 50, 0),
            leg(billed, moe, 0, u"Loaded"_s, 120, 200), leg(billed, moe, 0, u"Loaded"_s, 80, 200),
            leg(billed, gus, 0, u"Loaded"_s, 400, 800), leg(billed, nina, 0, u"Loaded"_s, 90, 100),
            leg(unbilled, miles, 0, u"Loaded"_s, 100, 300), leg(held, percy, 0, u"Loaded"_s, 400, 1000),
            // The carriers' loads, hauled by the carriers: a leg each at the load's pay.
            leg(orders.value(3), 0, 0, u"Loaded"_s, 640, 1800), leg(orders.value(4), 0, 0, u"Loaded"_s, 310, 950)});

    // A weekly recurring charge due on tomorrow's weekday: listed, and its charge of
    // last week is among the driver's charges.
    const auto firstId = [&](const QString &path) {
        const QJsonArray rows = store.list(*store.catalogue().find(path), scope, first, false).items;
        // An empty collection gives null, so the recurring charge is still created, without a
        // truck or a trailer.
        return rows.isEmpty() ? QJsonValue() : rows.first().toObject().value(u"id"_s);
    };
    // The index is Qt's `dayOfWeek`, which runs from 1 for Monday to 7 for Sunday; "None" fills
    // the unused 0. On a Sunday, tomorrow gives 1 and so Monday.
    static const char *const kDays[] = {"None", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // The plan started 14 days ago and ends in 351 days, so it covers 365 days with `today`
    // inside. Its id is needed below by the charge that came from it.
    const qint64 plan = insert(store, u"driver-recurring-charges"_s, tenant,
        {{{u"driverId"_s, miles}, {u"dateFrom"_s, today.addDays(-14).toString(Qt::ISODate)},
          {u"dateTo"_s, today.addDays(351).toString(Qt::ISODate)}, {u"type"_s, u"Deduction"_s},
          {u"subtype"_s, u"Escrow"_s}, {u"rate"_s, 25.0}, {u"recurring"_s, u"Weekly"_s},
          {u"deductionDay"_s, QString::fromLatin1(kDays[today.addDays(1).dayOfWeek()])},
          {u"description"_s, u"Escrow (settlement demo)"_s}, {u"active"_s, true}, {u"truckId"_s, firstId(u"trucks"_s)},
          {u"trailerId"_s, firstId(u"trailers"_s)}, {u"chargesCodeId"_s, codeNamed(store, scope, u"ESCROW"_s)},
          {u"accountId"_s, bookedTo(store, scope, company, u"Driver Deductions"_s).value(u"accountId"_s)}}})
        .value(0);

    // The first driver's charges and transactions; a charge the owner carries.
    auto charge = [&](qint64 driver, const QString &type, double rate, bool owner) {
        // These rows have no settlement, so `bookedCharge` books them to the company passed here.
        return bookedCharge(store, scope,
                            {{u"driverId"_s, driver}, {u"date"_s, day}, {u"type"_s, type}, {u"subtype"_s, u"None"_s},
                             {u"rate"_s, rate}, {u"ownerCharge"_s, owner},
                             {u"description"_s, type + u" (settlement demo)"_s}, {u"mileage"_s, 0.0},
                             {u"engineHours"_s, u""_s}},
                            company);
    };
    QJsonObject fromPlan = charge(miles, u"Deduction"_s, 50, false);
    // The link to the plan marks this deduction as the one the recurring charge produced, so the
    // plan has to be inserted first. The mileage and engine hours set below replace the blank ones
    // from `charge`.
    fromPlan.insert(u"recurringChargeId"_s, plan);
    fromPlan.insert(u"orderId"_s, billed);
    fromPlan.insert(u"mileage"_s, 500.0);
    fromPlan.insert(u"engineHours"_s, u"12.5"_s);
    // The rate of 33.335 falls between two cents, so a sum that includes it needs rounding before
    // it is an amount of money. The last charge is of the other kind: `ownerCharge` is true, so it
    // is the owner who carries it and not Owen as the driver.
    insert(store, u"driver-charges"_s, tenant,
           {charge(miles, u"Earnings"_s, 33.335, false), charge(miles, u"Reimbursement"_s, 20, false), fromPlan,
            charge(owen, u"Deduction"_s, 40, true)});
    // The figures fit together: the amount of 154.97 less the discount of 6.72 plus the fees of
    // 2.00 gives the total of 150.25. Change them together.
    insert(store, u"fuel-card-transactions"_s, tenant,
           {{{u"driverId"_s, miles}, {u"driverName"_s, driverRows.value(0).value(u"driverFullName"_s)},
             {u"type"_s, u"Fuel"_s}, {u"transactionDate"_s, day + u"T10:00:00.000Z"_s}, {u"total"_s, 150.25},
             {u"cardNumber"_s, u"70830500"_s}, {u"invoice"_s, u"INV-88120"_s},
             {u"unit"_s, driving(miles).value(u"truckUnitNumber"_s)},
             {u"city"_s, u"Gary"_s}, {u"state"_s, u"IN"_s}, {u"item"_s, u"ULSD"_s}, {u"quantity"_s, 40.0},
             {u"yourUnitPrice"_s, 3.731}, {u"retailUnitPrice"_s, 3.899}, {u"discount"_s, 6.72}, {u"fees"_s, 2.0},
             {u"amount"_s, 154.97}}});
    // The truck is looked up through the driver, as on his legs, so the toll names the same unit
    // that his orders show.
    insert(store, u"tolls"_s, tenant,
           {{{u"driverId"_s, miles}, {u"transactionDate"_s, day + u"T11:00:00.000Z"_s},
             {u"postDate"_s, day + u"T18:00:00.000Z"_s}, {u"amount"_s, 12.5}, {u"transponder"_s, u"IP-52107"_s},
             {u"facilityAgency"_s, u"ITRCC"_s}, {u"payToOwner"_s, false},
             {u"plaza"_s, u"Gary West"_s}, {u"location"_s, u"I-80/90 Indiana Toll Road"_s},
             {u"truckId"_s, driving(miles).value(u"truckId"_s)},
             {u"truckUnitNumber"_s, driving(miles).value(u"truckUnitNumber"_s)}}});
    // The total of 78.00 is the 75.00 that was used plus the fee of 3.00.
    insert(store, u"express-codes"_s, tenant,
           {{{u"driverId"_s, miles}, {u"issuedDate"_s, day}, {u"total"_s, 78.0}, {u"void"_s, false},
             {u"code"_s, u"EX-5511"_s}, {u"refNumber"_s, u"R-2207"_s}, {u"expenseAccount"_s, u"Lumper Fees"_s},
             {u"fee"_s, 3.0}, {u"originalAmount"_s, 75.0}, {u"amountUsed"_s, 75.0},
             {u"comments"_s, u"Lumper at the receiver"_s}}});
    // The carrier's and the staff user's charges book to the company's chart.
    const QJsonObject booking = bookedTo(store, scope, company, u"Carrier Charges"_s);
    // `booked` needs the collection's path a second time, because it filters the accounting fields
    // by that collection's schema before the row is inserted.
    insert(store, u"carrier-charges"_s, tenant,
           {booked(store, u"carrier-charges"_s,
                   {{u"carrierId"_s, carriers.value(0)}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s}, {u"rate"_s, 50.0},
                    {u"active"_s, true}, {u"description"_s, u"Load lock rental"_s}},
                   booking)});
    insert(store, u"user-charges"_s, tenant,
           {booked(store, u"user-charges"_s,
                   {{u"userId"_s, staff.value(0)}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s}, {u"rate"_s, 100.0},
                    {u"description"_s, u"Phone plan"_s}, {u"chargesCodeId"_s, codeNamed(store, scope, u"DRIVER DEDUCTION"_s)}},
                   bookedTo(store, scope, company, u"Driver Deductions"_s))});

    // This comes last because it builds on rows made above: the billed order gets more legs, and
    // the owner-paid driver's vendors are read from his stored record.
    seedSaved(store, tenant, today, {billed, owen});
}

// With `drivers` false, drivers' settlements are left out and carriers' alone are given loads. A
// settlement that already holds a leg is passed over, so one that got its load here isn't meant to
// get another at the next call.
void SettlementDemo::holdLoads(const RecordStore &store, const QString &tenant, bool drivers)
{
    RecordScope scope;
    scope.tenant = tenant;
    const QJsonObject lane = laneRecords(store, scope);
    ListRequest all;
    all.skipCount = true;
    all.sort = {{u"id"_s, false}};
    // The loads' coordinator, who entered them.
    const QJsonObject coordinator = firstDispatcher(store, scope);
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"settlements"_s), scope, all, false).items) {
        const QJsonObject settlement = row.toObject();
        const qint64 id = idOf(settlement.value(u"id"_s));
        const SettlementRecord::Payee payee = SettlementRecord::payeeOf(settlement);
        const bool carrier = payee == SettlementRecord::Payee::Carrier;
        // Settlements of other payees, such as staff, are skipped whatever the flag says, as they
        // are not paid for loads.
        if (!carrier && !(drivers && payee == SettlementRecord::Payee::Driver))
            continue;
        // A carrier's settlement pays loads, whatever charges it holds besides; a
        // driver's that holds a charge alone came out so.
        const QList<SettlementRecord::Item> held = SettlementRecord::items(store, scope, settlement);
        // For a carrier just a movement counts as held work, so a settlement with a single charge
        // still gets a load. For a driver one item of whatever kind is enough to leave the
        // settlement as it is.
        if (std::any_of(held.cbegin(), held.cend(), [carrier](const SettlementRecord::Item &item) {
                return !carrier || item.kind == SettlementRecord::Kind::Movement;
            }))
            continue;
        // The settlement's id keeps the numbers apart: settlement 7 gets ST-2007. Starting above
        // 2000 also keeps them clear of the ST-1001 to ST-1007 used elsewhere in the demo.
        const QString number = u"ST-%1"_s.arg(2000 + id);
        const double total = settlement.value(u"total"_s).toDouble();
        // The load takes over a total of 1000 or more, so 1450 gives a load that pays 1450. A
        // smaller total, or a missing one that reads as 0, gives 2300 instead.
        const double pay = total >= 1000 ? total : 2300.0;
        // The first ten characters are the date without a clock time, the form `addLane` needs. A
        // settlement without a cutoff date is skipped, since its load would have no day to run on.
        const QString day = settlement.value(u"cutoffDate"_s).toString().left(10);
        if (day.isEmpty())
            continue;
        // When no dispatcher was found, `coordinator` is empty and its three keys stay out of the
        // order.
        QJsonObject load{{u"loadNumber"_s, number}, {u"status"_s, carrier ? u"Completed"_s : u"Delivered"_s},
                         {u"invoicingCompanyId"_s, settlement.value(u"invoicingCompanyId"_s)},
                         {u"invoicingCompanyName"_s, settlement.value(u"companyName"_s)}, {u"payUnit"_s, pay},
                         {u"rate"_s, pay}, {u"billingMethod"_s, u"Prepaid"_s}, {u"billingType"_s, u"Direct"_s},
                         {u"type"_s, u"General"_s}, {u"planningUserId"_s, coordinator.value(u"id"_s)},
                         {u"createdBy"_s, coordinator.value(u"id"_s)}, {u"coordinatorName"_s, coordinator.value(u"name"_s)}};
        // The leg runs the lane's way, in the carrier's equipment or the driver's truck.
        QJsonObject leg = with({{u"status"_s, u"Loaded"_s}, {u"type"_s, u"Delivery"_s},
                                {u"distance"_s, carrier ? 540.0 : 1150.0}, {u"payUnit"_s, pay}, {u"rate"_s, pay},
                                {u"startDate"_s, day}, {u"endDate"_s, day}, {u"loadNumber"_s, number},
                                {u"invoicingCompany"_s, settlement.value(u"companyName"_s)}},
                               legPlaces(store, scope, lane, false));
        if (carrier) {
            const QJsonObject haul = hauledBy(store, scope, idOf(settlement.value(u"carrierId"_s)));
            load = with(load, haul);
            // For a carrier both the order and the leg carry the settlement's id. In the driver's
            // branch the leg alone does, so an order can have legs that belong to different
            // settlements.
            load.insert(u"carrierSettlementId"_s, id);
            leg = with(leg, haul);
            leg.insert(u"carrierSettlementId"_s, id);
        } else {
            const QJsonObject unit = unitDrivenBy(store, scope, idOf(settlement.value(u"driverId"_s)));
            load = with(load, orderAssets(unit));
            leg = with(leg, unit);
            leg.insert(u"settlementId"_s, id);
            // A driver on a flat salary is paid his salary for the week.
            const std::optional<QJsonObject> driver =
                store.read(*store.catalogue().find(u"drivers"_s), scope, idOf(settlement.value(u"driverId"_s)));
            // One unit at the driver's `payValue` makes the week's salary: 1200 times 1 for a
            // driver set to 1200. The closing loop of `seedSaved` looks for exactly this unit
            // count of 1 when it decides which flat pay to keep.
            if (driver && driver->value(u"payMethod"_s).toString() == u"FlatSalary"_s)
                store.update(*store.catalogue().find(u"settlements"_s), scope, id,
                             {{u"flatPaymentRate"_s, driver->value(u"payValue"_s)}, {u"flatPaymentUnits"_s, 1}}, {});
        }
        addLane(load, day, lane);
        // The order goes in first because the leg has to carry its id.
        leg.insert(u"orderId"_s, insert(store, u"orders"_s, tenant, {load}).value(0));
        insert(store, u"movements"_s, tenant, {leg});
    }
}

// The settlements it adds to must already be in the store. The parts for the driver, the carrier
// and the staff user are each skipped when there is no settlement of that type or it names no
// payee.
void SettlementDemo::seedSaved(const RecordStore &store, const QString &tenant, QDate today, const SavedOf &of)
{
    RecordScope scope;
    scope.tenant = tenant;
    // Nine days back lies before the cutoff of the owner-paid pair below, which is eight days
    // back, so their leg and charge fall within the settled period.
    const QString day = today.addDays(-9).toString(Qt::ISODate);
    const QJsonObject lane = laneRecords(store, scope);
    auto update = [&](const QString &path, qint64 id, const QJsonObject &values) {
        store.update(*store.catalogue().find(path), scope, id, values, {});
    };

    // The seeded driver's settlement holds one item of every kind; one more fuel-card
    // transaction of the driver is free to be added to it.
    const QJsonObject driverSettlement = firstSettlement(store, scope, u"Driver"_s);
    if (const qint64 driver = idOf(driverSettlement.value(u"driverId"_s)); driver > 0) {
        const qint64 held = idOf(driverSettlement.value(u"id"_s));
        const QJsonObject unit = unitDrivenBy(store, scope, driver);
        // This adds a leg to the billed order that `seed` made; the load number is written out
        // here, so `billedOrder` has to be the order ST-1001.
        insert(store, u"movements"_s, tenant,
               {with(with({{u"orderId"_s, of.billedOrder}, {u"generalOrderID"_s, of.billedOrder}, {u"status"_s, u"Loaded"_s},
                           {u"distance"_s, 1250.0}, {u"payUnit"_s, 2100.0}, {u"rate"_s, 2100.0}, {u"startDate"_s, day},
                           {u"endDate"_s, day}, {u"loadNumber"_s, u"ST-1001"_s}, {u"settlementId"_s, held}},
                          unit),
                     legPlaces(store, scope, lane, false))});
        // The 0 stands in no one's way here: the row names its settlement, and `bookedCharge`
        // takes the company from there.
        insert(store, u"driver-charges"_s, tenant,
               {bookedCharge(store, scope,
                             {{u"driverId"_s, driver}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s},
                              {u"subtype"_s, u"None"_s}, {u"rate"_s, 45.0}, {u"description"_s, u"Cell phone"_s},
                              {u"mileage"_s, 0.0}, {u"engineHours"_s, u""_s}, {u"payTo"_s, u"Driver"_s},
                              {u"settlementId"_s, held}},
                             0)});
        // The transactions name their driver as the lists show him, and their prices per gallon.
        const std::optional<QJsonObject> payee = store.read(*store.catalogue().find(u"drivers"_s), scope, driver);
        const QJsonValue driverName = payee ? payee->value(u"driverFullName"_s) : QJsonValue();
        const auto card = [&](const QString &date, const QString &invoice, double total, const QJsonValue &settlement) {
            // The difference of 4.50 is the discount of 6.00 less the fees of 1.50. For a total of
            // 132.40 the amount is 136.90; over 35 gallons that makes 3.911 at retail and, after
            // the discount, 130.90 / 35 = 3.740. The prices are rounded to three decimals by
            // scaling with 1000.
            const double amount = total + 4.5;
            return QJsonObject{{u"driverId"_s, driver}, {u"driverName"_s, driverName}, {u"type"_s, u"Fuel"_s},
                               {u"transactionDate"_s, date + u"T09:30:00.000Z"_s},
                               {u"total"_s, total}, {u"amount"_s, amount}, {u"discount"_s, 6.0}, {u"fees"_s, 1.5},
                               {u"retailUnitPrice"_s, std::round(amount / 35.0 * 1000) / 1000},
                               {u"yourUnitPrice"_s, std::round((amount - 6.0) / 35.0 * 1000) / 1000},
                               {u"cardNumber"_s, u"70830612"_s}, {u"invoice"_s, invoice},
                               {u"unit"_s, unit.value(u"truckUnitNumber"_s)},
                               {u"city"_s, u"Toledo"_s}, {u"state"_s, u"OH"_s}, {u"item"_s, u"ULSD"_s},
                               {u"quantity"_s, 35.0}, {u"payToOwner"_s, false}, {u"paidByDriver"_s, false},
                               {u"settlementId"_s, settlement}};
        };
        // The settled one came from EFS and keeps EFS's own keys.
        QJsonObject settledCard = card(day, u"INV-90311"_s, 132.4, held);
        // These keys are written over the computed ones, so the settled transaction shows 3.912
        // and 3.783 as its prices. They agree with its amounts: 35 gallons at 3.912 make 136.92.
        const QJsonObject efs{{u"provider"_s, u"EfsIMAP"_s}, {u"type"_s, u"Fuel"_s}, {u"fuelCardTransactionId"_s, 10612},
                              {u"locationName"_s, u"Flying J Toledo"_s}, {u"retailUnitPrice"_s, 3.912},
                              {u"yourUnitPrice"_s, 3.783}, {u"retailAmount"_s, 136.92}, {u"unitPrice"_s, 3.783},
                              {u"useType"_s, 1}};
        for (auto it = efs.begin(); it != efs.end(); ++it)
            settledCard.insert(it.key(), it.value());
        // The free one is of the settlement's period too (on its cutoff day), so its editor offers it.
        const QString cutoff = driverSettlement.value(u"cutoffDate"_s).toString().left(10);
        // Both come from the same `card` helper, and the difference lies in the last argument: the
        // held one has the settlement's id, the free one a null. Without a cutoff date the free
        // one falls on the day of the settled one.
        insert(store, u"fuel-card-transactions"_s, tenant,
               {settledCard, card(cutoff.isEmpty() ? day : cutoff, u"INV-90877"_s, 98.75, {})});
        // The used amount of 50.00 and the fee of 2.00 add up to the total of 52.00.
        insert(store, u"express-codes"_s, tenant,
               {{{u"driverId"_s, driver}, {u"issuedDate"_s, day}, {u"total"_s, 52.0}, {u"void"_s, false},
                 {u"code"_s, u"EX-6120"_s}, {u"refNumber"_s, u"R-3310"_s}, {u"expenseAccount"_s, u"Lumper Fees"_s},
                 {u"fee"_s, 2.0}, {u"originalAmount"_s, 50.0}, {u"amountUsed"_s, 50.0},
                 {u"comments"_s, u"Lumper at Toledo"_s}, {u"settlementId"_s, held}}});
        insert(store, u"tolls"_s, tenant,
               {{{u"driverId"_s, driver}, {u"transactionDate"_s, day + u"T12:10:00.000Z"_s},
                 {u"postDate"_s, day + u"T20:00:00.000Z"_s}, {u"amount"_s, 18.25}, {u"transponder"_s, u"IP-52118"_s},
                 {u"facilityAgency"_s, u"ITRCC"_s}, {u"payToOwner"_s, false},
                 {u"plaza"_s, u"Elkhart East"_s}, {u"location"_s, u"I-80/90 Indiana Toll Road"_s},
                 {u"truckId"_s, unit.value(u"truckId"_s)}, {u"truckUnitNumber"_s, unit.value(u"truckUnitNumber"_s)},
                 {u"settlementId"_s, held}}});
        // The driver's group has a settlement message.
        ListRequest firstGroup;
        firstGroup.limit = 1;
        firstGroup.skipCount = true;
        firstGroup.sort = {{u"id"_s, false}};
        const QJsonArray groups =
            store.list(*store.catalogue().find(u"driver-groups"_s), scope, firstGroup, false).items;
        const std::optional<QJsonObject> record = store.read(*store.catalogue().find(u"drivers"_s), scope, driver);
        // A driver who already belongs to a group keeps it; the first group by id is given just to
        // one without.
        if (!groups.isEmpty() && record && idOf(record->value(u"driverGroupId"_s)) == 0)
            update(u"drivers"_s, driver, {{u"driverGroupId"_s, groups.first().toObject().value(u"id"_s)}});
        // Paid to him under his name, unless it pays his vendor.
        if (record && idOf(driverSettlement.value(u"vendorId"_s)) > 0)
            update(u"settlements"_s, held, {{u"name"_s, record->value(u"driverFullName"_s)}});
        else if (record)
            update(u"settlements"_s, held, {{u"name"_s, record->value(u"driverFullName"_s)},
                                            {u"payToName"_s, record->value(u"driverFullName"_s)}});
    }

    // The seeded carrier's settlement holds a finished load of the carrier; another
    // load of the carrier waits to be settled.
    const QJsonObject carrierSettlement = firstSettlement(store, scope, u"Carrier"_s);
    if (const qint64 carrier = idOf(carrierSettlement.value(u"carrierId"_s)); carrier > 0) {
        const qint64 held = idOf(carrierSettlement.value(u"id"_s));
        const std::optional<QJsonObject> record = store.read(*store.catalogue().find(u"carriers"_s), scope, carrier);
        const QString name = record ? record->value(u"name"_s).toString() : QString();
        const auto load = [&](const QString &number, double pay, const QJsonValue &settlement) {
            // The load's `rate` lies 250 above its `payUnit`, so a load paying 1200 has a rate of
            // 1450. The leg further down uses the same two figures, and they have to stay in step.
            QJsonObject row{{u"loadNumber"_s, number}, {u"status"_s, u"Completed"_s}, {u"type"_s, u"General"_s},
                            {u"billingMethod"_s, u"Prepaid"_s}, {u"billingType"_s, u"Direct"_s},
                            {u"carrierId"_s, carrier}, {u"carrierName"_s, name},
                            {u"invoicingCompanyId"_s, carrierSettlement.value(u"invoicingCompanyId"_s)},
                            {u"invoicingCompanyName"_s, carrierSettlement.value(u"companyName"_s)},
                            {u"payUnit"_s, pay}, {u"rate"_s, pay + 250.0}, {u"carrierSettlementId"_s, settlement}};
            // The lane is added here without a customer of its own choosing: the places, dates and
            // customer come from `lane`, as for the other demo orders.
            addLane(row, day, lane);
            return row;
        };
        // The first load carries the settlement's id and the second a null, which is what leaves
        // it waiting. The legs below follow the same order and have to agree with their loads on
        // this.
        const QList<qint64> orders =
            insert(store, u"orders"_s, tenant, {load(u"ST-1006"_s, 1200.0, held), load(u"ST-1007"_s, 800.0, {})});
        const auto leg = [&](qint64 order, const QString &number, double pay, const QJsonValue &settlement) {
            return with({{u"orderId"_s, order}, {u"generalOrderID"_s, order}, {u"status"_s, u"Loaded"_s},
                         {u"type"_s, u"Delivery"_s}, {u"distance"_s, 610.0}, {u"payUnit"_s, pay},
                         {u"rate"_s, pay + 250.0}, {u"startDate"_s, day}, {u"endDate"_s, day}, {u"loadNumber"_s, number},
                         {u"carrierId"_s, carrier}, {u"carrierName"_s, name},
                         {u"invoicingCompany"_s, carrierSettlement.value(u"companyName"_s)},
                         {u"carrierSettlementId"_s, settlement}},
                        legPlaces(store, scope, lane, false));
        };
        insert(store, u"movements"_s, tenant,
               {leg(orders.value(0), u"ST-1006"_s, 1200.0, held), leg(orders.value(1), u"ST-1007"_s, 800.0, {})});
        update(u"settlements"_s, held, {{u"name"_s, name}, {u"payToName"_s, name}});
    }

    // The seeded staff settlement pays a flat amount less a charge.
    const QJsonObject staffSettlement = firstSettlement(store, scope, u"Staff"_s);
    if (const qint64 user = idOf(staffSettlement.value(u"userId"_s)); user > 0) {
        const qint64 held = idOf(staffSettlement.value(u"id"_s));
        // User charges don't pass through `bookedCharge`, so the company is read from the
        // settlement right here.
        insert(store, u"user-charges"_s, tenant,
               {booked(store, u"user-charges"_s,
                       {{u"userId"_s, user}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s}, {u"rate"_s, 25.0},
                        {u"description"_s, u"Parking"_s}, {u"settlementId"_s, held},
                        {u"chargesCodeId"_s, codeNamed(store, scope, u"DRIVER DEDUCTION"_s)}},
                       bookedTo(store, scope, idOf(staffSettlement.value(u"invoicingCompanyId"_s)), u"Driver Deductions"_s))});
        const std::optional<QJsonObject> record = store.read(*store.catalogue().find(u"users"_s), scope, user);
        const QJsonValue name = record ? record->value(u"name"_s) : QJsonValue();
        // The flat amount is kept on the settlement itself as `paycheck`, not as an item it holds.
        // Taken by themselves, 650 and the parking charge of 25 leave 625.
        update(u"settlements"_s, held, {{u"paycheck"_s, 650.0}, {u"name"_s, name}, {u"payToName"_s, name}});
    }

    // An owner-paid driver's settlement with its owner's.
    if (const std::optional<QJsonObject> owen = store.read(*store.catalogue().find(u"drivers"_s), scope, of.ownerPaidDriver)) {
        // Both halves share these fields, the owner's share among them. The company is taken over
        // from the first driver's settlement, so the pair belongs to the same books.
        const QJsonObject base{{u"driverId"_s, of.ownerPaidDriver}, {u"name"_s, owen->value(u"driverFullName"_s)},
                               {u"date"_s, today.addDays(-7).toString(Qt::ISODate)},
                               {u"cutoffDate"_s, today.addDays(-8).toString(Qt::ISODate)},
                               {u"companyName"_s, driverSettlement.value(u"companyName"_s)},
                               {u"invoicingCompanyId"_s, driverSettlement.value(u"invoicingCompanyId"_s)},
                               {u"payValueOwner"_s, owen->value(u"payValueOwner"_s)}};
        // Each pays its vendor: under its name, into its account.
        const auto paying = [&](const QString &type, const QString &vendorKey) {
            QJsonObject part = base;
            part.insert(u"type"_s, type);
            const qint64 vendorId = idOf(owen->value(vendorKey));
            const QJsonObject vendor =
                store.read(*store.catalogue().find(u"vendors"_s), scope, vendorId).value_or(QJsonObject());
            // A half without a readable vendor goes out with neither `vendorId` nor `payToName`.
            // The loop at the end of this method then fills in the payee's own name.
            if (vendor.isEmpty())
                return part;
            part.insert(u"vendorId"_s, vendorId);
            part.insert(u"payToName"_s, SettlementRequest::vendorName(vendor));
            // The bank details are copied into the settlement, so it holds them itself beside the
            // reference to the vendor.
            const QJsonObject bank = SettlementRequest::bankData(vendor, {});
            for (auto it = bank.begin(); it != bank.end(); ++it)
                part.insert(it.key(), it.value());
            return part;
        };
        const QJsonObject driverPart = paying(u"Driver"_s, u"payToId"_s);
        const QJsonObject ownerPart = paying(u"Owner"_s, u"payToOwnerId"_s);
        const QList<qint64> pair = insert(store, u"settlements"_s, tenant, {driverPart, ownerPart});
        // Neither id exists until both rows are inserted, so the link has to be made afterwards,
        // in two updates that point at each other.
        update(u"settlements"_s, pair.value(0), {{u"pairedSettlementId"_s, pair.value(1)}});
        update(u"settlements"_s, pair.value(1), {{u"pairedSettlementId"_s, pair.value(0)}});
        // The leg belongs to the driver's half, `pair.value(0)`. The order of the two rows in the
        // insert above decides which half that is.
        insert(store, u"movements"_s, tenant,
               {with(with({{u"orderId"_s, of.billedOrder}, {u"generalOrderID"_s, of.billedOrder}, {u"status"_s, u"Loaded"_s},
                           {u"distance"_s, 350.0}, {u"payUnit"_s, 1600.0}, {u"rate"_s, 1600.0}, {u"startDate"_s, day},
                           {u"endDate"_s, day}, {u"loadNumber"_s, u"ST-1001"_s}, {u"settlementId"_s, pair.value(0)}},
                          unitDrivenBy(store, scope, of.ownerPaidDriver)),
                     legPlaces(store, scope, lane, false))});
        // The insurance goes to the owner's half, `pair.value(1)`, and its `ownerCharge` and
        // `payTo` say the same. The three have to change together.
        insert(store, u"driver-charges"_s, tenant,
               {bookedCharge(store, scope,
                             {{u"driverId"_s, of.ownerPaidDriver}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s},
                              {u"subtype"_s, u"None"_s}, {u"rate"_s, 75.0}, {u"ownerCharge"_s, true},
                              {u"description"_s, u"Truck insurance"_s}, {u"payTo"_s, u"Owner"_s},
                              {u"settlementId"_s, pair.value(1)}},
                             0)});
    }
    // The carriers' other settlements, and the drivers' that hold nothing yet, hold a
    // load paying what they come to.
    holdLoads(store, tenant, true);
    // This request sets no order, which does no harm because the closing loop treats each
    // settlement by itself.
    ListRequest all;
    all.skipCount = true;

    // The second invoicing company (QuickBooks desktop) settles one payee of each kind:
    // the driver twice, once paid as a check and once with fuel cards, which its
    // connection has no account for; the carrier and the staff user once.
    ListRequest byId;
    byId.skipCount = true;
    byId.sort = {{u"id"_s, false}};
    const QJsonArray companies = store.list(*store.catalogue().find(u"companies"_s), scope, byId, false).items;
    // The second company is the second by id. With one company or none the object is empty, its id
    // reads as 0, and the whole block below is passed over.
    const QJsonObject second = companies.size() > 1 ? companies.at(1).toObject() : QJsonObject();
    const qint64 driver = idOf(driverSettlement.value(u"driverId"_s));
    const qint64 carrier = idOf(carrierSettlement.value(u"carrierId"_s));
    const qint64 user = idOf(staffSettlement.value(u"userId"_s));
    // All four ids are needed, because the block settles one payee of each kind in a single insert
    // and then counts on the four positions of the result.
    if (const qint64 company = idOf(second.value(u"id"_s)); company > 0 && driver > 0 && carrier > 0 && user > 0) {
        const QString date = today.addDays(-3).toString(Qt::ISODate);
        const QString cutoff = today.addDays(-4).toString(Qt::ISODate);
        const QJsonObject base{{u"invoicingCompanyId"_s, company}, {u"companyName"_s, second.value(u"name"_s)},
                               {u"date"_s, date}, {u"cutoffDate"_s, cutoff}};
        const auto settlement = [&](const char *key, qint64 payee, const char *type) {
            QJsonObject row = base;
            row.insert(QLatin1String(key), payee);
            row.insert(u"type"_s, QLatin1String(type));
            return row;
        };
        QJsonObject checked = settlement("driverId", driver, "Driver");
        checked.insert(u"driverType"_s, driverSettlement.value(u"driverType"_s));
        // The two driver settlements start out equal. What sets them apart is attached below: the
        // second one gets the charge and the fuel transaction.
        QJsonObject fueled = checked;
        // The positions matter for the rest of the block: 0 and 1 are the driver's, 2 the
        // carrier's and 3 the staff user's.
        const QList<qint64> ids = insert(store, u"settlements"_s, tenant,
                                         {checked, fueled, settlement("carrierId", carrier, "Carrier"),
                                          settlement("userId", user, "Staff")});
        // Each leg is the one of a load of the company finished on the cutoff day: the
        // driver's two in his truck, and the carrier's.
        const QJsonObject unit = unitDrivenBy(store, scope, driver);
        const QJsonObject dispatcher = firstDispatcher(store, scope);
        const QJsonObject haul = hauledBy(store, scope, carrier);
        const auto load = [&](const QString &number, double pay, const QJsonObject &assets) {
            // Invoiced on the cutoff day, under the load's number.
            QJsonObject row{{u"loadNumber"_s, number}, {u"status"_s, u"Completed"_s}, {u"type"_s, u"General"_s},
                            {u"invoiceNumber"_s, u"INV-"_s + number}, {u"invoiceDate"_s, cutoff},
                            {u"dueDate"_s, QDate::fromString(cutoff, Qt::ISODate).addDays(30).toString(Qt::ISODate)},
                            {u"invoicingCompanyId"_s, company}, {u"invoicingCompanyName"_s, second.value(u"name"_s)},
                            {u"billingMethod"_s, u"Prepaid"_s}, {u"billingType"_s, u"Direct"_s},
                            {u"payUnit"_s, pay}, {u"rate"_s, pay}, {u"planningUserId"_s, dispatcher.value(u"id"_s)},
                            {u"coordinatorName"_s, dispatcher.value(u"name"_s)}, {u"userName"_s, dispatcher.value(u"name"_s)}};
            addLane(row, cutoff, lane);
            // `assets` is either the driver's unit or the carrier's fields. `orderAssets` adds the
            // truck and trailer lists to the first and leaves the second alone, since it has no
            // `truckId`.
            return with(row, orderAssets(assets));
        };
        // The carrier's order names its settlement, as in `holdLoads`. The driver's two orders
        // don't, because there the link sits on the leg.
        QJsonObject carried = haul;
        carried.insert(u"carrierSettlementId"_s, ids.value(2));
        const QList<qint64> loads = insert(store, u"orders"_s, tenant,
                                           {load(u"NB-3101"_s, 1150.0, unit), load(u"NB-3102"_s, 980.0, unit),
                                            load(u"NB-3103"_s, 1400.0, carried)});
        const auto leg = [&](qint64 order, const QJsonObject &payee, double pay, const QString &number) {
            QJsonObject row{{u"orderId"_s, order}, {u"generalOrderID"_s, order}, {u"status"_s, u"Loaded"_s},
                            {u"type"_s, u"Delivery"_s}, {u"distance"_s, 480.0},
                            {u"payUnit"_s, pay}, {u"rate"_s, pay}, {u"startDate"_s, cutoff}, {u"endDate"_s, cutoff},
                            {u"loadNumber"_s, number}, {u"invoicingCompany"_s, second.value(u"name"_s)}};
            // The payee's object goes in last and brings the settlement's id along, so `leg`
            // itself needn't know whether a driver or a carrier is paid.
            return with(with(row, legPlaces(store, scope, lane, false)), payee);
        };
        // Separate copies are needed because the same truck and driver serve two legs that belong
        // to different settlements.
        QJsonObject firstPaid = unit, secondPaid = unit, carrierPaid = haul;
        firstPaid.insert(u"settlementId"_s, ids.value(0));
        secondPaid.insert(u"settlementId"_s, ids.value(1));
        carrierPaid.insert(u"carrierSettlementId"_s, ids.value(2));
        insert(store, u"movements"_s, tenant,
               {leg(loads.value(0), firstPaid, 1150.0, u"NB-3101"_s), leg(loads.value(1), secondPaid, 980.0, u"NB-3102"_s),
                leg(loads.value(2), carrierPaid, 1400.0, u"NB-3103"_s)});
        // Both this charge and the fuel transaction below go to `ids.value(1)`; the first driver
        // settlement holds just its leg.
        insert(store, u"driver-charges"_s, tenant,
               {bookedCharge(store, scope,
                             {{u"driverId"_s, driver}, {u"date"_s, date}, {u"type"_s, u"Deduction"_s},
                              {u"subtype"_s, u"None"_s}, {u"rate"_s, 35.0}, {u"description"_s, u"Pre-pass"_s},
                              {u"settlementId"_s, ids.value(1)}},
                             company)});
        const std::optional<QJsonObject> payee = store.read(*store.catalogue().find(u"drivers"_s), scope, driver);
        // There is no discount and no fee here, so the amount equals the total of 186.40 and both
        // unit prices are the same.
        insert(store, u"fuel-card-transactions"_s, tenant,
               {{{u"driverId"_s, driver}, {u"driverName"_s, payee ? payee->value(u"driverFullName"_s) : QJsonValue()},
                 {u"type"_s, u"Fuel"_s}, {u"transactionDate"_s, date + u"T14:05:00.000Z"_s}, {u"total"_s, 186.4},
                 {u"amount"_s, 186.4}, {u"retailUnitPrice"_s, 3.883}, {u"yourUnitPrice"_s, 3.883},
                 {u"cardNumber"_s, u"70830612"_s}, {u"invoice"_s, u"INV-91402"_s},
                 {u"unit"_s, unit.value(u"truckUnitNumber"_s)},
                 {u"city"_s, u"Gary"_s}, {u"state"_s, u"IN"_s}, {u"item"_s, u"ULSD"_s}, {u"quantity"_s, 48.0},
                 {u"settlementId"_s, ids.value(1)}}});
        // The staff settlement holds no item in this block; its pay of 720 stands on the row
        // itself.
        update(u"settlements"_s, ids.value(3), {{u"paycheck"_s, 720.0}});
    }

    // Every settlement of the history names its payee, whom it pays, and its kind as the
    // list shows them, and comes to what it holds.
    const struct
    {
        // A row says which key of the settlement names the payee, where his record is found and
        // what type the settlement gets if it has none.
        const char *key;
        const char *collection;
        const char *type;
    } payees[] = {{"driverId", "drivers", "Driver"}, {"carrierId", "carriers", "Carrier"}, {"userId", "users", "Staff"}};
    // The list is read after the inserts above, so the settlements created in this method and the
    // loads added by `holdLoads` are covered too.
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"settlements"_s), scope, all, false).items) {
        const QJsonObject settlement = row.toObject();
        for (const auto &payee : payees) {
            const qint64 id = idOf(settlement.value(QLatin1String(payee.key)));
            // No id under this key means another kind of payee, so the next entry of the table is
            // tried.
            if (id <= 0)
                continue;
            const std::optional<QJsonObject> record = store.read(*store.catalogue().find(QLatin1String(payee.collection)), scope, id);
            // None of them was made with a flat salary but the week's of a driver paid one.
            QJsonObject values;
            // Flat pay is kept when two things hold: the payee's record says FlatSalary and the
            // settlement counts one unit, as `holdLoads` wrote it. Otherwise both fields are set
            // to null, so a driver paid by miles whose settlement has one unit loses it.
            // `paycheck` is a separate field and isn't touched.
            if (!record || record->value(u"payMethod"_s).toString() != u"FlatSalary"_s
                || idOf(settlement.value(u"flatPaymentUnits"_s)) != 1)
                values = {{u"flatPaymentRate"_s, QJsonValue()}, {u"flatPaymentUnits"_s, QJsonValue()}};
            // A type that is already set stays. This matters for the owner's half of a pair, which
            // has a `driverId` too and would otherwise turn into a driver's settlement.
            if (settlement.value(u"type"_s).toString().isEmpty())
                values.insert(u"type"_s, QLatin1String(payee.type));
            // Drivers keep their name in `driverFullName`, and the other payees fall back to
            // `name`. An unreadable record gives an empty name, and then the names on the
            // settlement are left as they are.
            const QString name = !record ? QString()
                                 : record->value(u"driverFullName"_s).toString().isEmpty()
                                     ? record->value(u"name"_s).toString()
                                     : record->value(u"driverFullName"_s).toString();
            if (!name.isEmpty() && settlement.value(u"name"_s).toString() != name)
                values.insert(u"name"_s, name);
            // One that pays no vendor is paid to its payee under his name.
            if (!name.isEmpty() && settlement.value(u"payToName"_s).toString().isEmpty()
                && idOf(settlement.value(u"vendorId"_s)) <= 0)
                values.insert(u"payToName"_s, name);
            // The corrections have to be stored before `recompute` runs below, because it is given
            // just the settlement's id and so depends on what the store holds.
            update(u"settlements"_s, idOf(settlement.value(u"id"_s)), values);
            // The first key with an id decides the payee, so at most one entry of the table
            // applies to a settlement.
            break;
        }
        // The recalculation stands outside the inner loop, so a settlement that names no payee
        // gets its totals brought up to date as well. It has to follow the inserts and updates
        // above, or the totals would miss the items added there.
        SettlementRecord::recompute(store, scope, idOf(settlement.value(u"id"_s)), {});
    }
}

} // namespace standin
