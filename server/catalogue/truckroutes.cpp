/*
 * Serves creating and changing trucks and drivers, and answers what is asked about a truck's
 * people and equipment around a save. Both collections share saveRecord(), which learns from an
 * Owner value how the fuel cards, transponders and groups saved with the record are keyed. A save
 * parses and compares its input first, writes in one transaction, and then updates the session's
 * save bases, which later saves are compared with. reassignmentInfo() only reads: it tells what is
 * taken elsewhere, and a save accepts its checkmark numbers 0 to 2 in "reassignments[]" to make
 * the move.
 */
#include "server/catalogue/truckroutes.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/app/servercontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

const QString kTrucks = u"trucks"_s;
const QString kDrivers = u"drivers"_s;
const QString kFuelCards = u"fuel-cards"_s;
const QString kTransponders = u"transponders"_s;
const QString kLocationRight = u"trucks_edit_location"_s;

// These numbers are exchanged with the client, as "reassignment" in a checkmark and in
// "reassignments[]" of a save, so they must not be renumbered. A save takes the range Driver to
// Trailer; FuelCard and Transponder occur only in checkmarks.
enum Reassignment { Driver = 0, CoDriver = 1, Trailer = 2, FuelCard = 3, Transponder = 4 };

// How a collection's body names its own fuel cards, transponders and groups.
struct Owner
{
    // Names the collection and is also the route its saves are installed under.
    QString path;
    QString key;            // the owner key of fuel cards and transponders
    QString groupsSegment;  // the link to the groups
    QString groupsKey;      // the body's array of groups
};

// Built from kTrucks and kDrivers at start-up, so those must stay above: such globals of one
// source file are initialised from top to bottom.
const Owner kTruckOwner{kTrucks, u"truckId"_s, u"truck-groups"_s, u"truckGroups"_s};
const Owner kDriverOwner{kDrivers, u"driverId"_s, u"driver-groups"_s, u"driverGroups"_s};

// The path must name a collection of the catalogue, as the result of find() is dereferenced
// directly.
const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// A query item that names a record: 0 when absent or empty, else a positive number.
qint64 queryId(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return 0;
    // A written "0" passes and means none, like an absent item. Negative numbers and other text
    // are a 400.
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id < 0)
        throw ApiError(400, u"\"%1\" must be a record id, not \"%2\"."_s.arg(key, text.left(32)));
    return id;
}

// The values of a repeated query item ("fuelCards[]"), its key written plainly or percent-encoded.
QStringList queryValues(const QUrlQuery &query, const QString &key)
{
    QStringList values;
    // Decoding the names as well makes "fuelCards%5B%5D" equal to "fuelCards[]". The values keep
    // their order and repeats.
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name == key)
            values.append(value);
    }
    return values;
}

// Stricter than queryId(): each item given must be a positive id, so an empty "fuelCards[]=" is a
// 400. No item at all gives an empty list.
QList<qint64> queryIds(const QUrlQuery &query, const QString &key)
{
    QList<qint64> ids;
    for (const QString &text : queryValues(query, key)) {
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"%1\" must list record ids, not \"%2\"."_s.arg(key, text.left(32)));
        ids.append(id);
    }
    return ids;
}

// The ids of a body's relation array: objects {"id": n} or plain numbers.
QList<qint64> listedIds(const QJsonValue &value, const QString &key)
{
    if (!value.isArray())
        throw ApiError(400, u"\"%1\" must be an array of {\"id\"} objects."_s.arg(key));
    QList<qint64> ids;
    for (const QJsonValue &element : value.toArray()) {
        // toInteger() gives 0 for what is not a whole number, such as a missing "id" or the text
        // "5", and the check below refuses it.
        const qint64 id = element.isObject() ? element.toObject().value(u"id"_s).toInteger() : element.toInteger();
        if (id <= 0)
            throw ApiError(400, u"Every element of \"%1\" must name a record by its \"id\"."_s.arg(key));
        // Repeats are dropped and the order is kept: [{"id": 4}, 4, 7] gives 4 and 7.
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// Exactly the listed records of `collection` carry `owner` in `key` afterwards.
void writeOwned(RequestContext &ctx, const RecordScope &scope, const QString &collection, const QString &key,
                qint64 owner, const QList<qint64> &listed, const ChangeAuthor &author)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = schemaOf(ctx, collection);
    // With 1 and 2 owned and 2 and 3 listed, 1 is set to null, then 2 and 3 get the owner, 3 also
    // when another owner had it. An empty list releases them all. Only `key` is sent to the store,
    // so giving a card to a truck does not ask for a change of its "driverId".
    for (const QJsonObject &record : store.readByKey(schema, scope, key, {owner})) {
        const qint64 id = record.value(u"id"_s).toInteger();
        if (!listed.contains(id))
            store.update(schema, scope, id, {{key, QJsonValue::Null}}, author);
    }
    for (const qint64 id : listed)
        store.update(schema, scope, id, {{key, owner}}, author);
}

// The ids of the records of `collection` that carry `owner` in `key`.
QList<qint64> ownedIds(RequestContext &ctx, const RecordScope &scope, const QString &collection, const QString &key,
                       qint64 owner)
{
    QList<qint64> ids;
    for (const QJsonObject &record : RecordAccess::store(ctx).readByKey(schemaOf(ctx, collection), scope, key, {owner}))
        ids.append(record.value(u"id"_s).toInteger());
    return ids;
}

// The owner is linked to exactly the listed groups afterwards.
void writeLinks(RequestContext &ctx, const Owner &owner, qint64 ownerId, const QList<qint64> &listed)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue::Link *link = store.catalogue().findLink(owner.path, owner.groupsSegment);
    const CollectionSchema &groups = schemaOf(ctx, link->to);
    // Each listed group must exist before the first link is touched. This already runs inside the
    // transaction of saveRecord(), after the record itself is written.
    for (const qint64 id : listed)
        RecordAccess::requireRecord(ctx, groups, id);
    for (const qint64 id : store.linkedTo(ctx.session.tenant, *link, ownerId)) {
        if (!listed.contains(id))
            store.unlink(ctx.session.tenant, *link, ownerId, id);
    }
    // Groups that were linked before are passed again, so link() has to accept a pair that exists.
    for (const qint64 id : listed)
        store.link(ctx.session.tenant, *link, ownerId, id);
}

// A date-time as the store keeps it; empty for none.
QString storedDateTime(const QJsonValue &value, const QTimeZone &zone)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    // Text that cannot be normalised is kept as it is, so it still differs from a stored time when
    // the two are compared.
    return StoredTime::normalizeDateTime(text, zone).value_or(text);
}

// The other trucks whose `key` holds `value`.
QList<QJsonObject> otherTrucks(RequestContext &ctx, const RecordScope &scope, const QString &key, qint64 value,
                               qint64 truckId)
{
    QList<QJsonObject> trucks;
    // 0 means nobody or nothing is assigned, and two trucks without a driver do not share one.
    if (value <= 0)
        return trucks;
    for (const QJsonObject &truck : RecordAccess::store(ctx).readByKey(schemaOf(ctx, kTrucks), scope, key, {value})) {
        if (truck.value(u"id"_s).toInteger() != truckId)
            trucks.append(truck);
    }
    // Sorted by id so that a caller taking the first truck gets the one with the lowest id.
    std::sort(trucks.begin(), trucks.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    return trucks;
}

// Takes the truck's driver, co-driver or trailer off every other truck.
void takeOffOtherTrucks(RequestContext &ctx, const RecordScope &scope, const QJsonObject &truck, int type,
                        const ChangeAuthor &author)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &trucks = schemaOf(ctx, kTrucks);
    const qint64 truckId = truck.value(u"id"_s).toInteger();
    // The value comes from the truck as saved, so the move also works when the request did not
    // send that field. `type` must be Driver, CoDriver or Trailer, which saveRecord() has checked.
    const qint64 value = truck.value(type == Driver ? u"driverId"_s : type == CoDriver ? u"coDriverId"_s : u"trailerId"_s)
                             .toInteger();
    // A person can sit in either place of another truck, so both keys are searched: when 12
    // becomes the driver here, a truck that has 12 as its co-driver loses it too.
    const QStringList keys = type == Trailer ? QStringList{u"trailerId"_s} : QStringList{u"driverId"_s, u"coDriverId"_s};
    for (const QString &key : keys) {
        for (const QJsonObject &other : otherTrucks(ctx, scope, key, value, truckId))
            store.update(trucks, scope, other.value(u"id"_s).toInteger(), {{key, QJsonValue::Null}}, author);
    }
}

// Creates a record when there is no id and updates the one named otherwise. The order matters:
// rights, body, comparison with the stored record, rights on single fields, lists, and only then
// the writes, so a refusal up to there comes before the first write. The answer is the saved
// record with the relations its query asks for.
Response saveRecord(RequestContext &ctx, const Owner &owner, std::optional<qint64> id)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = schemaOf(ctx, owner.path);
    RightsGuard::require(ctx.session, schema, id ? Action::Edit : Action::Add);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject body = RecordAccess::writtenBody(ctx, schema, scope, ctx.jsonObject(), !id);
    // Stays without a value for a create, where there is no earlier record to compare with.
    std::optional<QJsonObject> before;
    if (id) {
        before = store.read(schema, scope, *id);
        if (!before)
            throw ApiError(404, u"There is no record %1 in \"%2\"."_s.arg(*id).arg(owner.path));
        // Only what its user changed since the record was read.
        body = ctx.server.saveBases->changesOnly(ctx.session.sessionId, schema, *id, *before, body);
    }
    // This check and the location check see the body as changesOnly() returned it, so a field
    // dropped there needs no right.
    RecordAccess::checkGuardedWrites(ctx, schema, body, before ? &*before : nullptr);
    const bool truck = owner.path == kTrucks;
    if (truck)
        TruckRoutes::requireLocationRight(ctx, scope, body, before, kLocationRight, u"change a truck's location"_s);

    // Everything is read before anything is written, so a bad request changes nothing.
    // Fuel cards and transponders the caller may not read were left out of the
    // record he opened: the empty lists his editor sends back change nothing.
    const auto mayRead = [&ctx](const QString &path) {
        return RightsGuard::may(ctx.session, schemaOf(ctx, path), Action::View);
    };
    // No value means "leave alone", while an empty list means "release them all". A list that was
    // not sent, or that the caller may not read, must therefore stay without a value and not
    // become an empty list.
    std::optional<QList<qint64>> cards, transponders, groups;
    if (body.contains(u"fuelCards"_s) && mayRead(kFuelCards))
        cards = listedIds(body.value(u"fuelCards"_s), u"fuelCards"_s);
    if (body.contains(u"transponders"_s) && mayRead(kTransponders))
        transponders = listedIds(body.value(u"transponders"_s), u"transponders"_s);
    if (body.contains(owner.groupsKey))
        groups = listedIds(body.value(owner.groupsKey), owner.groupsKey);
    // A list sent as it was read is left as it is now; one another user changed
    // meanwhile is not written back over.
    if (id) {
        // The sent lists are compared with the ids held now. A list left without a value here is
        // skipped in the transaction. A create has no earlier reading, so its lists are written as
        // sent.
        const SaveBases &bases = *ctx.server.saveBases;
        const QString &session = ctx.session.sessionId;
        if (cards)
            cards = bases.listChange(session, schema, *id, u"fuelCards"_s,
                                     ownedIds(ctx, scope, kFuelCards, owner.key, *id), *cards);
        if (transponders)
            transponders = bases.listChange(session, schema, *id, u"transponders"_s,
                                            ownedIds(ctx, scope, kTransponders, owner.key, *id), *transponders);
        if (groups) {
            const CollectionCatalogue::Link *link = store.catalogue().findLink(owner.path, owner.groupsSegment);
            groups = bases.listChange(session, schema, *id, owner.groupsKey,
                                      store.linkedTo(ctx.session.tenant, *link, *id), *groups);
        }
    }
    // Read for trucks only. The values 0, 2 and 0 again give 0 and 2, while the fuel card and
    // transponder numbers 3 and 4 are a 400.
    QList<int> reassignments;
    if (truck) {
        for (const QString &text : queryValues(ctx.request.query(), u"reassignments[]"_s)) {
            bool ok = false;
            const int type = text.toInt(&ok);
            if (!ok || type < Driver || type > Trailer)
                throw ApiError(400, u"\"reassignments[]\" takes 0, 1 or 2, not \"%1\"."_s.arg(text.left(16)));
            if (!reassignments.contains(type))
                reassignments.append(type);
        }
    }

    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject record;
    // The record goes first, because a created one has its id only then and the cards,
    // transponders and links need it. Reassignments come last and work from the saved record, so
    // they see the new driver, co-driver or trailer.
    store.transaction([&] {
        record = id ? store.update(schema, scope, *id, body, author) : store.create(schema, scope, body, author);
        const qint64 ownerId = record.value(u"id"_s).toInteger();
        if (cards)
            writeOwned(ctx, scope, kFuelCards, owner.key, ownerId, *cards, author);
        if (transponders)
            writeOwned(ctx, scope, kTransponders, owner.key, ownerId, *transponders, author);
        if (groups)
            writeLinks(ctx, owner, ownerId, *groups);
        for (const int type : std::as_const(reassignments))
            takeOffOtherTrucks(ctx, scope, record, type, author);
    });
    // Comes after the transaction, so that what is noted has been written. A list is noted only if
    // it was written. A create notes nothing here.
    if (id) {
        SaveBases &bases = *ctx.server.saveBases;
        bases.noteSaved(ctx.session.sessionId, schema, *id, body, record);
        // The pairs hold pointers, which spares copying the lists: `*written` is the optional and
        // `**written` the list in it.
        for (const auto &[list, written] : {std::pair{u"fuelCards"_s, &cards}, std::pair{u"transponders"_s, &transponders},
                                            std::pair{owner.groupsKey, &groups}}) {
            if (*written)
                bases.noteListSaved(ctx.session.sessionId, schema, *id, list, **written);
        }
    }
    // A collection may have no hook. For a create the earlier record is passed as an empty object.
    if (const auto &changed = schema.changedHook())
        changed(ctx, before.value_or(QJsonObject()), record);
    // decorate() works on a list, so the single record is wrapped and taken out again.
    QList<QJsonObject> records{record};
    store.decorate(schema, scope, ListRequest::relationsFromQuery(ctx.request.query()), records);
    return Response::json(records.first());
}

// Gives empty text both for no user and for an id without a record, so coordinator() can answer
// with a name field in either case.
QString userName(RequestContext &ctx, const RecordScope &scope, qint64 id)
{
    if (id <= 0)
        return {};
    const std::optional<QJsonObject> user = RecordAccess::store(ctx).read(schemaOf(ctx, u"users"_s), scope, id);
    return user ? user->value(u"name"_s).toString() : QString();
}

// Without a full name the id stands in for it, as in "Driver 12".
QString driverName(const QJsonObject &driver)
{
    const QString name = driver.value(u"driverFullName"_s).toString();
    return name.isEmpty() ? u"Driver %1"_s.arg(driver.value(u"id"_s).toInteger()) : name;
}

// One entry of the answer of reassignmentInfo(). `additional` carries records that belong to the
// entry and is empty for a taken person or trailer.
QJsonObject group(const QString &title, const QString &description, const QJsonObject &additional,
                  const QJsonArray &checkmarks)
{
    return {{u"title"_s, title}, {u"description"_s, description}, {u"additional"_s, additional},
            {u"checkmarks"_s, checkmarks}};
}

// `type` is a Reassignment number, and `title` tells what choosing it would do.
QJsonObject checkmark(const QString &title, int type)
{
    return {{u"title"_s, title}, {u"reassignment"_s, type}};
}

// A group for a person or trailer that is already on another truck.
void addTakenGroup(RequestContext &ctx, const RecordScope &scope, QJsonArray &groups, qint64 value, qint64 truckId,
                   int type)
{
    if (value <= 0)
        return;
    // These must be the same keys as in takeOffOtherTrucks(), so that what is announced here is
    // what a save with this number clears.
    const QStringList keys = type == Trailer ? QStringList{u"trailerId"_s} : QStringList{u"driverId"_s, u"coDriverId"_s};
    for (const QString &key : keys) {
        const QList<QJsonObject> trucks = otherTrucks(ctx, scope, key, value, truckId);
        if (trucks.isEmpty())
            continue;
        // Names only the truck with the lowest id under this key, though a save with the
        // checkmark's number clears the value on every other truck.
        const QString unit = trucks.first().value(u"unitNumber"_s).toString();
        if (type == Trailer) {
            const std::optional<QJsonObject> trailer = RecordAccess::store(ctx).read(schemaOf(ctx, u"trailers"_s), scope, value);
            // A trailer that cannot be read is named by its id in place of its unit number.
            const QString trailerUnit = trailer ? trailer->value(u"unitNumber"_s).toString() : QString::number(value);
            groups.append(group(u"Trailer"_s, u"Trailer %1 is assigned to truck %2."_s.arg(trailerUnit, unit), {},
                                {checkmark(u"Move trailer %1 to this truck"_s.arg(trailerUnit), Trailer)}));
        } else {
            const std::optional<QJsonObject> driver = RecordAccess::store(ctx).read(schemaOf(ctx, kDrivers), scope, value);
            const QString name = driver ? driverName(*driver) : QString::number(value);
            const bool coDriver = type == CoDriver;
            // The title follows the place asked about, not the one held on the other truck: a new
            // driver who is co-driver on truck 204 still gives a "Driver" entry.
            groups.append(group(coDriver ? u"Co-driver"_s : u"Driver"_s,
                                u"%1 is assigned to truck %2."_s.arg(name, unit), {},
                                {checkmark(u"Move %1 to this truck"_s.arg(name), type)}));
        }
        // One entry per person: someone found as a driver elsewhere is not searched for as a
        // co-driver as well.
        return;
    }
}

// The new driver's own fuel cards and transponders, when the truck does not hold them all.
void addDriverAssetsGroup(RequestContext &ctx, const RecordScope &scope, QJsonArray &groups, qint64 driverId,
                          const QList<qint64> &truckCards, const QList<qint64> &truckTransponders)
{
    const RecordStore &store = RecordAccess::store(ctx);
    // Lists all of the driver's records in `collection` by id and sets the flag when at least one
    // is missing from `held`. With 4 and 7 owned and 4 held, both are listed and the flag is set.
    const auto owned = [&](const QString &collection, const QString &nameKey, const QList<qint64> &held,
                           bool *someNotHeld) {
        QJsonArray items;
        QList<QJsonObject> records = store.readByKey(schemaOf(ctx, collection), scope, u"driverId"_s, {driverId});
        std::sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
        });
        for (const QJsonObject &record : std::as_const(records)) {
            const qint64 id = record.value(u"id"_s).toInteger();
            *someNotHeld = *someNotHeld || !held.contains(id);
            items.append(QJsonObject{{nameKey, record.value(nameKey)}, {u"id"_s, id}});
        }
        return items;
    };
    bool newCards = false;
    bool newTransponders = false;
    const QJsonArray cards = owned(kFuelCards, u"cardNumber"_s, truckCards, &newCards);
    const QJsonArray transponders = owned(kTransponders, u"transponderNumber"_s, truckTransponders, &newTransponders);
    // A checkmark is added only for the kind with something new, but the group then carries both
    // lists. With nothing new of either kind there is no group.
    QJsonArray checkmarks;
    if (newCards)
        checkmarks.append(checkmark(u"Use the driver's fuel cards"_s, FuelCard));
    if (newTransponders)
        checkmarks.append(checkmark(u"Use the driver's transponders"_s, Transponder));
    if (checkmarks.isEmpty())
        return;
    const std::optional<QJsonObject> driver = store.read(schemaOf(ctx, kDrivers), scope, driverId);
    groups.append(group(u"Fuel Cards and Transponders"_s,
                        u"%1 holds fuel cards or transponders of their own."_s.arg(driver ? driverName(*driver) : QString()),
                        {{u"fuelCards"_s, cards}, {u"transponders"_s, transponders}}, checkmarks));
}

// The fuel cards and transponders are those the request says the truck holds, which need not be
// the stored ones. Without a "truckId" the id is 0, which leaves out no truck from the search. All
// items are parsed before the first lookup, and the answer is an empty array when nothing is taken
// and the driver brings nothing new.
Response reassignmentInfo(RequestContext &ctx)
{
    RightsGuard::require(ctx.session, schemaOf(ctx, kTrucks), Action::View);
    const QUrlQuery query = ctx.request.query();
    const RecordScope scope = RecordAccess::scope(ctx);
    const qint64 truckId = queryId(query, u"truckId"_s);
    const qint64 driverId = queryId(query, u"assignedDriverId"_s);
    const qint64 coDriverId = queryId(query, u"assignedCoDriverId"_s);
    const qint64 trailerId = queryId(query, u"assignedTrailerId"_s);
    const QList<qint64> cards = queryIds(query, u"fuelCards[]"_s);
    const QList<qint64> transponders = queryIds(query, u"transponders[]"_s);

    QJsonArray groups;
    addTakenGroup(ctx, scope, groups, driverId, truckId, Driver);
    // Only the driver's own cards and transponders are offered, not the co-driver's. Without this
    // test 0 would be looked up as their owner.
    if (driverId > 0)
        addDriverAssetsGroup(ctx, scope, groups, driverId, cards, transponders);
    addTakenGroup(ctx, scope, groups, coDriverId, truckId, CoDriver);
    addTakenGroup(ctx, scope, groups, trailerId, truckId, Trailer);
    return Response::json(groups);
}

Response coordinator(RequestContext &ctx)
{
    const CollectionSchema &drivers = schemaOf(ctx, kDrivers);
    RightsGuard::require(ctx.session, drivers, Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> driver = RecordAccess::store(ctx).read(drivers, scope, id);
    if (!driver)
        throw ApiError(404, u"There is no record %1 in \"drivers\"."_s.arg(id));
    // The truck's dispatcher comes from the request, so a choice not yet saved can be set against
    // the driver's stored one. "dispatcherId" in the answer is the driver's, not the one sent.
    const qint64 truckDispatcher = queryId(ctx.request.query(), u"dispatcherId"_s);
    const qint64 driverDispatcher = driver->value(u"dispatcherId"_s).toInteger();
    return Response::json(QJsonObject{{u"dispatcherId"_s, driverDispatcher},
                                      {u"driverDispatcher"_s, userName(ctx, scope, driverDispatcher)},
                                      {u"truckDispatcher"_s, userName(ctx, scope, truckDispatcher)}});
}

} // namespace

void TruckRoutes::install(Router &router)
{
    router.get(u"trucks/groups"_s, [](RequestContext &ctx) { return RecordAccess::choiceList(ctx, u"truck-groups"_s); });
    router.get(u"trucks/reassignment-info"_s, [](RequestContext &ctx) { return reassignmentInfo(ctx); });
    router.get(u"drivers/:id/coordinator"_s, [](RequestContext &ctx) { return coordinator(ctx); });
    // The handlers keep the pointer after the loop has ended, which works because both owners are
    // constants of this file. Only the create is wrapped in idempotent(): repeating a POST could
    // add a second record, while a PUT names the record it changes.
    for (const Owner *owner : {&kTruckOwner, &kDriverOwner}) {
        router.post(owner->path, RecordAccess::idempotent([owner](RequestContext &ctx) {
                        return saveRecord(ctx, *owner, std::nullopt);
                    }));
        router.put(owner->path + u"/:id"_s, [owner](RequestContext &ctx) {
            return saveRecord(ctx, *owner, ctx.idParam(u"id"_s));
        });
    }
}

// The right and the wording come from the caller, so the check fits any record with "locationId"
// and "locationDate". A field missing from the body counts as unchanged.
void TruckRoutes::requireLocationRight(RequestContext &ctx, const RecordScope &scope, const QJsonObject &body,
                                       const std::optional<QJsonObject> &before, const QString &right,
                                       const QString &what)
{
    if (RightsGuard::holds(ctx.session, right))
        return;
    // A create is compared with an empty object: a "locationId" of null or 0 is then no move,
    // while a real one is.
    const QJsonObject stored = before.value_or(QJsonObject());
    bool moved = false;
    if (body.contains(u"locationId"_s))
        moved = body.value(u"locationId"_s).toInteger() != stored.value(u"locationId"_s).toInteger();
    // Both sides are normalised first, so the same moment written in another accepted form is no
    // move. Clearing a stored date is one.
    if (body.contains(u"locationDate"_s))
        moved = moved || storedDateTime(body.value(u"locationDate"_s), scope.zone)
                             != storedDateTime(stored.value(u"locationDate"_s), scope.zone);
    // The right is already known to be missing here, so this call serves to refuse the change,
    // with `what` for its wording.
    if (moved)
        RightsGuard::requireKey(ctx.session, right, what);
}

QJsonObject TruckRoutes::extraData(const RecordStore &store, const QString &tenant, const QJsonObject &truck)
{
    // Only the tenant is set; the other members of the scope keep their defaults.
    RecordScope scope;
    scope.tenant = tenant;
    const CollectionCatalogue &catalogue = store.catalogue();
    const qint64 id = truck.value(u"id"_s).toInteger();

    qint64 inProgressOrderId = 0;
    // Reads all orders of the truck; the sort then makes the lowest id in progress win. With 31
    // Delivered and 40 and 52 InProgress the result is 40, and 0 when none is in progress.
    QList<QJsonObject> orders = store.readByKey(*catalogue.find(u"orders"_s), scope, u"truckId"_s, {id});
    std::sort(orders.begin(), orders.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    for (const QJsonObject &order : std::as_const(orders)) {
        if (order.value(u"status"_s).toString() == QLatin1String("InProgress")) {
            inProgressOrderId = order.value(u"id"_s).toInteger();
            break;
        }
    }

    qint64 driverDispatcherId = 0;
    // The dispatcher stays 0 when the truck has no driver, the driver cannot be read or the driver
    // has no dispatcher.
    if (const qint64 driverId = truck.value(u"driverId"_s).toInteger(); driverId > 0) {
        if (const auto driver = store.read(*catalogue.find(kDrivers), scope, driverId))
            driverDispatcherId = driver->value(u"dispatcherId"_s).toInteger();
    }

    qint64 datProviderId = 0;
    ListRequest accounts;
    accounts.sort = {{u"id"_s, false}};
    // The first active account whose provider is "dat" in any letter case wins, so the sort above
    // decides between several. With no match the id stays 0.
    for (const QJsonValue &item : store.list(*catalogue.find(u"load-board-providers"_s), scope, accounts, false).items) {
        const QJsonObject account = item.toObject();
        if (account.value(u"active"_s).toBool() && account.value(u"provider"_s).toString().compare(u"dat"_s, Qt::CaseInsensitive) == 0) {
            datProviderId = account.value(u"id"_s).toInteger();
            break;
        }
    }
    return {{u"inProgressOrderId"_s, inProgressOrderId},
            {u"driverDispatcherId"_s, driverDispatcherId},
            {u"loadBoardDatProviderId"_s, datProviderId}};
}

} // namespace standin
