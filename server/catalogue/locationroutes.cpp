/*
 * Answers which trailers stand at a location by working back from the drop records, as no trailer
 * count is kept here. The handler first takes the drops made at the location to find candidate
 * trailers, then reads those trailers' drops at any location and keeps a trailer only if its
 * latest one was here. The remaining drops are sorted and joined with their trailer, truck and
 * driver records into JSON rows. One record scope serves all these reads and also supplies the
 * time zone and the current moment for the idle days.
 */
#include "server/catalogue/locationroutes.h"

#include "server/filters/storedtime.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

Response trailerPool(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema &locations = *catalogue.find(u"locations"_s);
    RightsGuard::require(ctx.session, locations, RightsGuard::Action::View);
    const qint64 location = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, locations, location);
    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &drops = *catalogue.find(u"trailer-drops"_s);

    QList<qint64> trailers;
    // These drops only name candidates. A trailer dropped here on the 1st and elsewhere on the 5th
    // is listed now, but falls out below because its latest drop is the other one.
    for (const QJsonObject &drop : store.readByKey(drops, scope, u"locationId"_s, {location})) {
        const qint64 trailer = drop.value(u"trailerId"_s).toInteger();
        // A drop without a trailer id reads as 0 and is skipped; a trailer dropped here repeatedly
        // is taken once.
        if (trailer > 0 && !trailers.contains(trailer))
            trailers.append(trailer);
    }
    // The latest drop of each of those trailers, wherever it was.
    QHash<qint64, QJsonObject> latest;
    for (const QJsonObject &drop : store.readByKey(drops, scope, u"trailerId"_s, trailers)) {
        const qint64 trailer = drop.value(u"trailerId"_s).toInteger();
        const QJsonObject known = latest.value(trailer);
        const auto when = [](const QJsonObject &d) { return d.value(u"dropDate"_s).toString(); };
        // Dates are compared as stored text. On equal dates the higher id wins, so the result does
        // not depend on the order of reading.
        if (known.isEmpty() || when(drop) > when(known)
            || (when(drop) == when(known) && drop.value(u"id"_s).toInteger() > known.value(u"id"_s).toInteger()))
            latest.insert(trailer, drop);
    }
    QList<QJsonObject> here;
    for (const QJsonObject &drop : std::as_const(latest)) {
        if (drop.value(u"locationId"_s).toInteger() == location)
            here.append(drop);
    }
    // The hash yields its drops in no particular order, so newest first has to be set here.
    std::sort(here.begin(), here.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"dropDate"_s).toString() > b.value(u"dropDate"_s).toString();
    });

    // An id of 0 or a record that is not found gives an empty object, so the row still appears,
    // with blank names.
    const auto record = [&](const QString &path, qint64 id) {
        if (id <= 0)
            return QJsonObject{};
        return store.read(*catalogue.find(path), scope, id).value_or(QJsonObject{});
    };
    QJsonArray rows;
    for (const QJsonObject &drop : std::as_const(here)) {
        const qint64 trailerId = drop.value(u"trailerId"_s).toInteger();
        const qint64 truckId = drop.value(u"truckId"_s).toInteger();
        const qint64 driverId = drop.value(u"driverId"_s).toInteger();
        const qint64 orderId = drop.value(u"orderId"_s).toInteger();
        const QJsonObject trailer = record(u"trailers"_s, trailerId);
        const QJsonObject truck = record(u"trucks"_s, truckId);
        const QJsonObject driver = record(u"drivers"_s, driverId);
        const QString dropDate = drop.value(u"dropDate"_s).toString();
        const std::optional<QDateTime> dropped = StoredTime::parseDateTime(dropDate, scope.zone);
        // Whole days only: 36 hours are 129600 seconds and count as 1. An unreadable date or a
        // drop still to come counts as 0.
        const qint64 idle = dropped ? std::max<qint64>(0, dropped->secsTo(scope.now) / 86400) : 0;
        rows.append(QJsonObject{{u"trailer"_s, trailer.value(u"unitNumber"_s).toString()},
                                {u"truck"_s, truck.value(u"unitNumber"_s).toString()},
                                {u"dropDate"_s, dropDate},
                                {u"daysIdle"_s, idle},
                                {u"driver"_s, driver.value(u"driverFullName"_s).toString()},
                                {u"coordinator"_s, truck.value(u"coordinatorName"_s).toString()},
                                {u"dropUser"_s, drop.value(u"dropUser"_s).toString()},
                                {u"orderId"_s, orderId},
                                {u"trailerType"_s, trailer.value(u"type"_s).toString()},
                                {u"trailerId"_s, trailerId},
                                {u"truckId"_s, truckId},
                                {u"driverId"_s, driverId}});
    }
    return Response::json(rows);
}

} // namespace

void LocationRoutes::install(Router &router)
{
    // The ":id" segment is what the handler reads as its location id, so both names must match.
    router.get(u"locations/:id/trailer-pool"_s, trailerPool);
}

} // namespace standin
