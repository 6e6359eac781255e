/*
 * Saves a trailer together with its dimension, a record of its own that travels nested in the
 * trailer's body, and keeps copies of some dimension values in the trailer so that lists can show
 * them. Creating and editing share one path: check the rights, reduce an edit to what its user
 * changed, write both records in one transaction, then read back and report. Seeding gives stored
 * trailers the same pairing, so the dimension is the source and the trailer's fields are the copy.
 * The set of trailers already taken and the driver's name are worked out from other records when
 * asked for.
 */
#include "server/catalogue/trailerroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/truckroutes.h"
#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

const QString kTrailers = u"trailers"_s;
// The collection of stored dimensions; the singular name below is the key under which a trailer's
// body carries one.
const QString kDimensions = u"trailer-dimensions"_s;
const QString kDimension = u"dimension"_s;
const QString kTrailerId = u"trailerId"_s;

// The dimension's values that the trailers list also shows, under the list's names.
const std::pair<const char16_t *, const char16_t *> kMirrored[] = {
    {u"insideCargoLength", u"length"}, {u"insideCargoWidth", u"width"}, {u"insideCargoHeight", u"height"},
    {u"rearDoorWidth", u"rearDoorWidth"}, {u"rearDoorHeight", u"rearDoorHeight"},
    {u"rearDoorType", u"rearDoorType"}, {u"weightCapacity", u"weightCapacity"}, {u"airRide", u"airRide"},
    {u"loadBars", u"loadBars"}, {u"platedTrailer", u"platedTrailer"}, {u"straps", u"straps"},
    {u"liftGate", u"liftGate"}, {u"dockHigh", u"dockHigh"}, {u"palletJacks", u"palletJacks"},
};

// The path must be one the catalogue has declared, since the result of the look-up is dereferenced
// untested.
const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// The dimension id a body names: none when absent, null, 0 or ""; 400 for anything
// that is not a record id.
std::optional<qint64> dimensionIdOf(const QJsonObject &dimension)
{
    const QJsonValue id = dimension.value(u"id"_s);
    qint64 number = 0;
    bool ok = true;
    if (id.isString()) {
        const QString text = id.toString().trimmed();
        // Text that is not a whole number, such as "12a", clears ok and is refused below; blank
        // text counts as 0 and leaves ok true.
        number = text.isEmpty() ? 0 : text.toLongLong(&ok);
    } else if (id.isDouble()) {
        // The default of -1 marks a number that is not whole: 2.5 becomes -1 and is refused below,
        // while 7 stays 7.
        number = id.toInteger(-1);
    } else if (!id.isNull() && !id.isUndefined()) {
        ok = false;
    }
    if (!ok || number < 0)
        throw ApiError(400, u"The dimension's \"id\" must be a record id."_s);
    return number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

// The stored dimension of `trailerId` that a body's dimension writes: the one it
// names (400 when that is another trailer's), else the trailer's own; none yet.
std::optional<QJsonObject> storedDimension(RequestContext &ctx, const RecordScope &scope, qint64 trailerId,
                                           const QJsonObject &dimension)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &dimensions = schemaOf(ctx, kDimensions);
    if (const std::optional<qint64> id = dimensionIdOf(dimension)) {
        const std::optional<QJsonObject> stored = store.read(dimensions, scope, *id);
        if (!stored || stored->value(kTrailerId).toInteger() != trailerId)
            throw ApiError(400, u"Dimension %1 is not a dimension of trailer %2."_s.arg(*id).arg(trailerId));
        return stored;
    }
    // A body that names no dimension still reaches the existing one this way, so a second save
    // updates it instead of creating another.
    const QList<QJsonObject> own = store.readByKey(dimensions, scope, kTrailerId, {trailerId});
    return own.isEmpty() ? std::nullopt : std::optional<QJsonObject>(own.first());
}

// Writes the dimension of `trailerId` and mirrors it into the trailer's list fields.
void writeDimension(RequestContext &ctx, const RecordScope &scope, qint64 trailerId, QJsonObject dimension,
                    const ChangeAuthor &author)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &dimensions = schemaOf(ctx, kDimensions);
    const std::optional<QJsonObject> stored = storedDimension(ctx, scope, trailerId, dimension);
    const std::optional<qint64> id =
        stored ? std::optional<qint64>(stored->value(u"id"_s).toInteger()) : std::nullopt;
    // The id is taken out and the owner is set from the argument, so a body cannot renumber a
    // dimension or move it to another trailer.
    dimension.remove(u"id"_s);
    dimension.insert(kTrailerId, trailerId);
    const QJsonObject written = id ? store.update(dimensions, scope, *id, dimension, author)
                                   : store.create(dimensions, scope, dimension, author);
    // Only keys the body sent are mirrored, but with the values as stored. A dimension of just
    // insideCargoLength gives a flat object of just length, and the trailer's width and height are
    // left alone.
    QJsonObject flat;
    for (const auto &[from, to] : kMirrored) {
        const QString key = QString::fromUtf16(from);
        if (dimension.contains(key))
            flat.insert(QString::fromUtf16(to), written.value(key));
    }
    // With nothing to mirror the trailer is not written a second time.
    if (!flat.isEmpty())
        store.update(schemaOf(ctx, kTrailers), scope, trailerId, flat, author);
}

// Serves both routes: without an id it creates a trailer, with one it edits that trailer. The
// order matters, as each check works on the body left by the step before it.
Response saveTrailer(RequestContext &ctx, std::optional<qint64> id)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = schemaOf(ctx, kTrailers);
    RightsGuard::require(ctx.session, schema, id ? Action::Edit : Action::Add);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject body = RecordAccess::writtenBody(ctx, schema, scope, ctx.jsonObject(), !id);
    std::optional<QJsonObject> before;
    if (id) {
        before = store.read(schema, scope, *id);
        if (!before)
            throw ApiError(404, u"There is no record %1 in \"trailers\"."_s.arg(*id));
        // Only what its user changed since the record was read.
        body = ctx.server.saveBases->changesOnly(ctx.session.sessionId, schema, *id, *before, body);
    }
    // Everything is read before anything is written, so a bad request changes nothing.
    std::optional<QJsonObject> dimension;
    // The dimension is taken out of the body so that it is not written as a field of the trailer.
    // A null one counts as not sent.
    if (body.contains(kDimension)) {
        const QJsonValue value = body.take(kDimension);
        if (value.isObject())
            dimension = value.toObject();
        else if (!value.isNull())
            throw ApiError(400, u"\"dimension\" must be an object."_s);
    }
    // Called only for its 400: on a create nothing else parses the id before the transaction
    // begins.
    if (dimension)
        dimensionIdOf(*dimension);
    // The dimension is weighed against the one the trailer was read with.
    const CollectionSchema &dimensions = schemaOf(ctx, kDimensions);
    // Stays empty on a create and for a trailer that has no dimension yet; the saved dimension is
    // then not noted below.
    std::optional<qint64> dimensionId;
    if (dimension && id) {
        if (const std::optional<QJsonObject> stored = storedDimension(ctx, scope, *id, *dimension)) {
            dimensionId = stored->value(u"id"_s).toInteger();
            // The sent values are brought to their stored form first, so that they are compared
            // like with like. The id and the owner are dropped because they are not values a user
            // edits, and an empty result then means that no dimension value changed.
            QJsonObject sent = store.storedForm(dimensions, scope, *dimension);
            sent.remove(u"id"_s);
            sent.remove(kTrailerId);
            *dimension = ctx.server.saveBases->changesOnly(ctx.session.sessionId, dimensions, *dimensionId, *stored, sent);
            // An unchanged dimension is neither written nor mirrored. A changed one gets its id
            // back, so that writeDimension picks this same record again.
            if (dimension->isEmpty())
                dimension.reset();
            else
                dimension->insert(u"id"_s, *dimensionId);
        }
    }
    // Both checks see the reduced body, so on an edit they judge what the user changed rather than
    // the whole form that was sent.
    RecordAccess::checkGuardedWrites(ctx, schema, body, before ? &*before : nullptr);
    TruckRoutes::requireLocationRight(ctx, scope, body, before, u"trailers_edit_location"_s,
                                      u"change a trailer's location"_s);

    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject record;
    // The trailer goes first because the dimension needs its id, which on a create exists only
    // after the store has made the record. One transaction holds both, including the second
    // trailer write that mirrors the values.
    store.transaction([&] {
        record = id ? store.update(schema, scope, *id, body, author) : store.create(schema, scope, body, author);
        if (dimension)
            writeDimension(ctx, scope, record.value(u"id"_s).toInteger(), *dimension, author);
    });
    // The record was captured before writeDimension mirrored its values into the trailer, so it is
    // read again; otherwise the answer and the hook would carry the old ones.
    if (dimension)
        record = store.read(schema, scope, record.value(u"id"_s).toInteger()).value_or(record);
    // Records the saved state for this session, which later edits are weighed against. The
    // dimension is noted only if it existed before and was changed.
    if (id) {
        ctx.server.saveBases->noteSaved(ctx.session.sessionId, schema, *id, body, record);
        if (dimension && dimensionId) {
            if (const std::optional<QJsonObject> written = store.read(dimensions, scope, *dimensionId))
                ctx.server.saveBases->noteSaved(ctx.session.sessionId, dimensions, *dimensionId, *dimension, *written);
        }
    }
    // On a create the hook receives an empty object as the earlier state.
    if (const auto &changed = schema.changedHook())
        changed(ctx, before.value_or(QJsonObject()), record);
    // Decorating comes last, so the relations asked for in the query appear in the answer but not
    // in what the hook or the save bases received.
    QList<QJsonObject> records{record};
    store.decorate(schema, scope, ListRequest::relationsFromQuery(ctx.request.query()), records);
    return Response::json(records.first());
}

// The trailers that cannot be taken on a dispatch: hooked to a truck, named by an
// order that is not yet delivered, or inactive. The dispatch page's new-trailer
// look-up offers those NOT IN this set.
SqlFragment takenTrailers(const FilterContext &context)
{
    // One tenant value is bound, and the inner queries follow it through t.tenant_id. A trailer
    // whose active is null counts as active: with no truck and only orders of other statuses, it
    // is not in this set.
    return {u"SELECT t.id FROM rec_trailers t WHERE t.tenant_id = ? AND (COALESCE(t.\"active\", 1) = 0 "
            u"OR EXISTS (SELECT 1 FROM rec_trucks k WHERE k.tenant_id = t.tenant_id AND k.\"trailerId\" = t.id) "
            u"OR EXISTS (SELECT 1 FROM rec_orders o WHERE o.tenant_id = t.tenant_id AND o.\"trailerId\" = t.id "
            u"AND o.\"status\" IN ('Unassigned', 'Assigned', 'InProgress')))"_s,
            {context.tenant}};
}

} // namespace

// Registers the set filter for the trailers collection and both saving routes. Creating is wrapped
// as idempotent, while an edit names its record in the path.
void TrailerRoutes::install(Router &router)
{
    FilterRegistry::instance().addSetFilter(u"unassignedTrailers"_s, &takenTrailers, kTrailers);
    router.post(kTrailers, RecordAccess::idempotent([](RequestContext &ctx) { return saveTrailer(ctx, std::nullopt); }));
    router.put(kTrailers + u"/:id"_s, [](RequestContext &ctx) { return saveTrailer(ctx, ctx.idParam(u"id"_s)); });
}

// Pairs each listed trailer of the tenant with a dimension and then copies the dimension's values
// back. It can be run again: a trailer that already has a dimension keeps it, and no second one is
// created.
void TrailerRoutes::seedDimensions(const RecordStore &store, const QString &tenant)
{
    RecordScope scope;
    scope.tenant = tenant;
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema &trailers = *catalogue.find(kTrailers);
    const CollectionSchema &dimensions = *catalogue.find(kDimensions);
    const ChangeAuthor author{0, u"Seed"_s};
    ListRequest all;
    all.skipCount = true;
    for (const QJsonValue &value : store.list(trailers, scope, all, false).items) {
        const QJsonObject trailer = value.toObject();
        const qint64 id = trailer.value(u"id"_s).toInteger();
        const QList<QJsonObject> own = store.readByKey(dimensions, scope, kTrailerId, {id});
        QJsonObject dimension = own.isEmpty() ? QJsonObject() : own.first();
        // A new dimension starts from what the trailer's list fields already say. Null, missing
        // and empty values are left out, but false and 0 are kept, since as text they are not
        // empty.
        if (dimension.isEmpty()) {
            QJsonObject made{{kTrailerId, id}};
            for (const auto &[from, to] : kMirrored) {
                const QJsonValue listed = trailer.value(QString::fromUtf16(to));
                if (!listed.isNull() && !listed.isUndefined() && listed.toVariant().toString() != QString())
                    made.insert(QString::fromUtf16(from), listed);
            }
            dimension = store.create(dimensions, scope, store.storedForm(dimensions, scope, made), author);
        }
        // The editor's boxes are ticked or not: an unsaid one is not.
        QJsonObject unticked;
        for (const QString &box : {u"airRide"_s, u"loadBars"_s, u"platedTrailer"_s, u"straps"_s, u"liftGate"_s,
                                   u"dockHigh"_s, u"palletJacks"_s}) {
            if (!dimension.value(box).isBool())
                unticked.insert(box, false);
        }
        if (!unticked.isEmpty())
            dimension = store.update(dimensions, scope, dimension.value(u"id"_s).toInteger(), unticked, author);
        // Unlike a save, this mirrors the whole table, and the dimension wins: a trailer length of
        // 53 beside an insideCargoLength of 48 becomes 48. A key the dimension lacks yields an
        // undefined value, which QJsonObject does not store, so that trailer field is not touched.
        QJsonObject flat;
        for (const auto &[from, to] : kMirrored)
            flat.insert(QString::fromUtf16(to), dimension.value(QString::fromUtf16(from)));
        store.update(trailers, scope, id, flat, author);
    }
}

// Follows the trailer's truckId to the truck and the truck's driverId to the driver. A missing
// link or record at either step ends the walk, and the answer still has its driver key, with an
// empty text.
QJsonObject TrailerRoutes::extraData(const RecordStore &store, const QString &tenant, const QJsonObject &trailer)
{
    RecordScope scope;
    scope.tenant = tenant;
    const CollectionCatalogue &catalogue = store.catalogue();
    QString driver;
    if (const qint64 truckId = trailer.value(u"truckId"_s).toInteger(); truckId > 0) {
        const std::optional<QJsonObject> truck = store.read(*catalogue.find(u"trucks"_s), scope, truckId);
        const qint64 driverId = truck ? truck->value(u"driverId"_s).toInteger() : 0;
        if (driverId > 0) {
            if (const auto record = store.read(*catalogue.find(u"drivers"_s), scope, driverId))
                driver = record->value(u"driverFullName"_s).toString();
        }
    }
    return {{u"driver"_s, driver}};
}

} // namespace standin
