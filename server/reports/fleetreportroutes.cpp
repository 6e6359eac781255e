/*
 * Builds the rows of the movement and trailer reports from stored records on each request. A
 * handler reads its filters, asks a ReportReader for the candidate records, joins orders, trucks,
 * trailers, places and users to them by id, and drops a candidate at the first test it fails. The
 * reads by period work on whole company days and may bring too much, so the handlers compare the
 * instants themselves afterwards. An id filter of 0 means that nothing was asked for that key. A
 * coordinator is found through the truck's "dispatcherId", not through the order.
 */
#include "server/reports/fleetreportroutes.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/reports/reportreader.h"
#include "server/reports/reportroutes.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// An instant of a "dateFrom"/"dateTo" date-time, read with its offset; a text
// without one is the company's wall clock.
std::optional<QDateTime> instantFilter(const RequestContext &ctx, const QString &key, const QTimeZone &zone)
{
    // A blank text counts as no bound, so a report can be open at one end or both.
    const QString text = ReportReader::queryText(ctx, key).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> instant = StoredTime::parseDateTime(text, zone);
    if (!instant)
        throw ApiError(400, u"\"%1\" must be a date and time."_s.arg(key));
    return instant;
}

// A missing key, a null or a text gives 0, which the callers read as "names no record"; hence
// their tests for ids above 0.
qint64 idOf(const QJsonObject &record, const QString &key)
{
    return record.value(key).toInteger();
}

// The company-zone calendar day of a stored date or date-time.
std::optional<QDateTime> storedInstant(const QJsonValue &value, const QTimeZone &zone)
{
    // Missing, null and empty values end here instead of reaching the parser. The result keeps its
    // time of day; a caller that needs the day converts it to the zone itself.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return StoredTime::parseDateTime(value.toString(), zone);
}

// Gives one row for each leg that passes the filters, in the order the legs were read. The order
// supplies the trailer, the load number and the status, and the truck supplies the coordinator.
Response movementsHistory(RequestContext &ctx, const QStringList &)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const std::optional<QDateTime> from = instantFilter(ctx, u"dateFrom"_s, zone);
    const std::optional<QDateTime> to = instantFilter(ctx, u"dateTo"_s, zone);
    const bool dropsOnly = ReportReader::boolFilter(ctx, u"drop"_s, false);
    // Both kinds of order show by default; "showPreassigned" has to be sent as false to hide the
    // ones not under way yet.
    const bool preassigned = ReportReader::boolFilter(ctx, u"showPreassigned"_s, true);
    const bool powerOnly = ReportReader::boolFilter(ctx, u"powerOnly"_s, false);
    const qint64 truckId = ReportReader::idFilter(ctx, u"truckId"_s);
    const qint64 driverId = ReportReader::idFilter(ctx, u"driverId"_s);
    const qint64 trailerId = ReportReader::idFilter(ctx, u"trailerId"_s);
    const qint64 locationId = ReportReader::idFilter(ctx, u"locationId"_s);
    const qint64 orderId = ReportReader::idFilter(ctx, u"orderId"_s);
    const qint64 coordinatorId = ReportReader::idFilter(ctx, u"coordinatorId"_s);

    // The legs of the period (of its truck, and those that name none, whose order's
    // truck counts), or of the order; and the stops of their orders.
    QList<QJsonObject> legs;
    // This choice narrows the read and does not decide the answer. With a period of 10:00 to 12:00
    // on 1 March the whole of that day is read, and the loop drops the legs outside the two hours.
    // With one bound alone the read goes by order or takes all legs, and the loop still holds the
    // bound.
    if (from && to && truckId)
        legs = reader.inPeriod(u"movements"_s, {u"dateFrom"_s, u"startDate"_s},
                               {from->toTimeZone(zone).date(), to->toTimeZone(zone).date()}, u"truckId"_s, {truckId}, true);
    else if (from && to)
        legs = reader.inPeriod(u"movements"_s, {u"dateFrom"_s, u"startDate"_s},
                               {from->toTimeZone(zone).date(), to->toTimeZone(zone).date()});
    else if (orderId)
        legs = reader.byKey(u"movements"_s, u"orderId"_s, {orderId});
    else
        legs = reader.all(u"movements"_s);
    // A set, as several legs can share an order and its stops need to be fetched once. Legs
    // without an order add nothing.
    QSet<qint64> orders;
    for (const QJsonObject &leg : std::as_const(legs)) {
        if (const qint64 order = idOf(leg, u"orderId"_s); order > 0)
            orders.insert(order);
    }
    QList<QJsonObject> stops = reader.byKey(u"order-stops"_s, u"orderId"_s, orders.values());
    QJsonArray rows;
    for (const QJsonObject &leg : std::as_const(legs)) {
        const qint64 order = idOf(leg, u"orderId"_s);
        const QJsonObject orderRecord = reader.record(u"orders"_s, order);
        // The leg's own truck wins over the order's, so a load handed to a second truck shows each
        // leg under the truck that drove it. The trailer has no such choice and comes from the
        // order.
        const qint64 truck = idOf(leg, u"truckId"_s) > 0 ? idOf(leg, u"truckId"_s) : idOf(orderRecord, u"truckId"_s);
        const QJsonObject truckRecord = reader.record(u"trucks"_s, truck);
        const qint64 trailer = idOf(orderRecord, u"trailerId"_s);
        const QJsonObject trailerRecord = reader.record(u"trailers"_s, trailer);
        const qint64 coordinator = idOf(truckRecord, u"dispatcherId"_s);
        // The truck is compared after the fallback above, so this also settles the legs that the
        // period read returned without a truck of their own.
        if ((truckId && truck != truckId) || (orderId && order != orderId) || (trailerId && trailer != trailerId)
            || (coordinatorId && coordinator != coordinatorId))
            continue;
        // Either seat counts: a leg matches when the driver is its driver or its co-driver.
        if (driverId && idOf(leg, u"driverId"_s) != driverId && idOf(leg, u"coDriverId"_s) != driverId)
            continue;
        // Either end of the leg may be the place asked for.
        if (locationId && idOf(leg, u"locationId"_s) != locationId && idOf(leg, u"locationEndId"_s) != locationId)
            continue;
        const bool drop = leg.value(u"splitDrop"_s).toBool();
        if (dropsOnly && !drop)
            continue;
        const QString status = orderRecord.value(u"status"_s).toString();
        // A leg whose order has no status, or that has no order, matches neither text and stays in
        // the list.
        if (!preassigned && (status == u"Unassigned"_s || status == u"Assigned"_s))
            continue;
        if (powerOnly && trailer > 0)
            continue;
        // The leg's start: its date-time, else its day.
        const QJsonValue startValue = leg.value(u"dateFrom"_s).isString() ? leg.value(u"dateFrom"_s)
                                                                            : leg.value(u"startDate"_s);
        const std::optional<QDateTime> start = storedInstant(startValue, zone);
        // Must come before the comparison below, which dereferences start. A leg without a
        // readable start can't be placed in a period and is dropped, yet it is listed when no
        // bound was given.
        if ((from || to) && !start)
            continue;
        // Both bounds are inclusive: a leg that starts exactly at "dateFrom" or "dateTo" is kept.
        if ((from && *start < *from) || (to && *start > *to))
            continue;

        // The stop the leg ends at names its type.
        QString type;
        // There is no early exit, so when an order stops twice at the same place the later stop in
        // the list gives the type. The test for a place above 0 keeps a stop without a place from
        // matching a leg without one, as both would read as 0.
        for (const QJsonObject &stop : std::as_const(stops)) {
            if (idOf(stop, u"orderId"_s) == order && idOf(stop, u"locationId"_s) > 0
                && idOf(stop, u"locationId"_s) == idOf(leg, u"locationEndId"_s))
                type = stop.value(u"type"_s).toString();
        }
        // The leg's own type is the second choice; if that is empty too, the row says "None".
        if (type.isEmpty())
            type = leg.value(u"type"_s).toString();
        const QJsonObject user = reader.record(u"users"_s, coordinator);
        const QJsonValue endValue = leg.value(u"dateTo"_s).isString() ? leg.value(u"dateTo"_s) : leg.value(u"endDate"_s);
        // The dates go out as they are stored, not converted to the company's zone. "loaded" is
        // the text Yes or No, while "drop" is a boolean.
        rows.append(QJsonObject{
            {u"orderId"_s, order},
            {u"id"_s, idOf(leg, u"id"_s)},
            {u"loadNumber"_s, orderRecord.value(u"loadNumber"_s).toString()},
            {u"truckNumber"_s, truckRecord.value(u"unitNumber"_s).toString()},
            {u"trailerNumber"_s, trailerRecord.value(u"unitNumber"_s).toString()},
            {u"driverName"_s, leg.value(u"driverName"_s).toString()},
            {u"coordinatorName"_s, user.value(u"name"_s).toString()},
            {u"loaded"_s, leg.value(u"status"_s).toString() == u"Loaded"_s ? u"Yes"_s : u"No"_s},
            {u"distance"_s, leg.value(u"distance"_s).toDouble()},
            {u"drop"_s, drop},
            {u"startDate"_s, startValue},
            {u"originAddress"_s, leg.value(u"origin"_s).toString()},
            {u"endDate"_s, endValue},
            {u"destinationAddress"_s, leg.value(u"destination"_s).toString()},
            {u"type"_s, type.isEmpty() ? u"None"_s : type},
        });
    }
    return Response::json(rows);
}

// One dropped trailer: where, when, from which order.
struct Drop
{
    // trailerDrops() fills these fields by position, so moving or adding one means changing both
    // of its append calls. An id of 0 means that the source record named none.
    qint64 trailerId = 0;
    qint64 orderId = 0;
    qint64 locationId = 0;
    qint64 truckId = 0;
    qint64 driverId = 0;
    // Kept as the stored text, because the answer and the sorting use it in that form; it is
    // parsed just for the period and the idle days.
    QString when;
    QString userName;
};

// Brings two sources into one list of Drop values first, so that the period, the filters and the
// row layout are written once for both.
Response trailerDrops(RequestContext &ctx, const QStringList &)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const QDate from = ReportReader::dayFilter(ctx, u"dateFrom"_s);
    const QDate to = ReportReader::dayFilter(ctx, u"dateTo"_s);
    const qint64 trailerId = ReportReader::idFilter(ctx, u"trailerId"_s);
    const qint64 locationId = ReportReader::idFilter(ctx, u"locationId"_s);
    // "states" may be repeated in the query. The texts are put in upper case here and the place's
    // state at the comparison, so case does not matter.
    QStringList states;
    for (const QString &state : ctx.request.query().allQueryItemValues(u"states"_s, QUrl::FullyDecoded))
        states.append(state.trimmed().toUpper());
    // The period is half open, from the first day's start up to the start of the day after the
    // last. For 1 to 3 March it ends before 4 March 00:00, so the whole of 3 March counts, also on
    // days when the clocks change.
    const QDateTime start = StoredTime::startOfDay(from, zone);
    const QDateTime end = StoredTime::startOfDay(to.addDays(1), zone);
    const QDate today = reader.scope().now.toTimeZone(zone).date();

    // The location pool's drops and the drop stops of orders, one list.
    QList<Drop> drops;
    for (const QJsonObject &drop : reader.inPeriod(u"trailer-drops"_s, {u"dropDate"_s}, {from, to}))
        drops.append({idOf(drop, u"trailerId"_s), idOf(drop, u"orderId"_s), idOf(drop, u"locationId"_s),
                      idOf(drop, u"truckId"_s), idOf(drop, u"driverId"_s), drop.value(u"dropDate"_s).toString(),
                      drop.value(u"dropUser"_s).toString()});
    for (const QJsonObject &stop : reader.inPeriod(u"order-stops"_s, {u"actualDateFrom"_s, u"scheduledDateFrom"_s}, {from, to},
                                                   {}, {}, false, {u"type"_s, u"SplitDrop"_s})) {
        // The type was passed to the read as well; testing it here keeps the result independent of
        // how far that read narrows.
        if (stop.value(u"type"_s).toString() != u"SplitDrop"_s)
            continue;
        const QJsonObject order = reader.record(u"orders"_s, idOf(stop, u"orderId"_s));
        const QString when = stop.value(u"actualDateFrom"_s).isString() ? stop.value(u"actualDateFrom"_s).toString()
                                                                        : stop.value(u"scheduledDateFrom"_s).toString();
        // Trailer, truck, driver and user come from the order as it stands now, the place from the
        // stop itself.
        drops.append({idOf(order, u"trailerId"_s), idOf(stop, u"orderId"_s), idOf(stop, u"locationId"_s),
                      idOf(order, u"truckId"_s), idOf(order, u"driverId"_s), when,
                      order.value(u"userName"_s).toString()});
    }

    QList<QJsonObject> rows;
    for (const Drop &drop : std::as_const(drops)) {
        const std::optional<QDateTime> when = storedInstant(drop.when, zone);
        // A drop without a readable date is left out, since neither the period nor the idle days
        // could be worked out for it.
        if (!when || *when < start || *when >= end)
            continue;
        if ((trailerId && drop.trailerId != trailerId) || (locationId && drop.locationId != locationId))
            continue;
        const QJsonObject location = reader.record(u"locations"_s, drop.locationId);
        const QString state = location.value(u"state"_s).toString();
        // A place that is unknown or has no state gives an empty text, which no named state
        // matches.
        if (!states.isEmpty() && !states.contains(state.toUpper()))
            continue;
        const QJsonObject trailer = reader.record(u"trailers"_s, drop.trailerId);
        const QJsonObject truck = reader.record(u"trucks"_s, drop.truckId);
        const QJsonObject driver = reader.record(u"drivers"_s, drop.driverId);
        const QJsonObject coordinator = reader.record(u"users"_s, idOf(truck, u"dispatcherId"_s));
        // "ID" is the trailer's id, not the drop's. "daysIdle" counts calendar days of the
        // company's zone: dropped late on 1 March and asked on 3 March gives 2, whatever the
        // hours. A drop dated ahead of today gives 0 instead of a negative number.
        rows.append(QJsonObject{
            {u"ID"_s, drop.trailerId},
            {u"orderId"_s, drop.orderId},
            {u"trailerUnitNumber"_s, trailer.value(u"unitNumber"_s).toString()},
            {u"daysIdle"_s, std::max<qint64>(0, when->toTimeZone(zone).date().daysTo(today))},
            {u"dropDate"_s, drop.when},
            {u"locationName"_s, location.value(u"name"_s).toString()},
            {u"city"_s, location.value(u"city"_s).toString()},
            {u"state"_s, state},
            {u"trailerType"_s, trailer.value(u"type"_s).toString()},
            {u"truckUnitNumber"_s, truck.value(u"unitNumber"_s).toString()},
            {u"driverName"_s, driver.value(u"driverFullName"_s).toString()},
            {u"coordinatorName"_s, coordinator.value(u"name"_s).toString()},
            {u"userName"_s, drop.userName},
        });
    }
    // Newest first, by comparing the stored texts; this equals time order as long as they share
    // one format and offset. Equal texts keep their order, the location pool's drops ahead of the
    // order stops.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"dropDate"_s).toString() > b.value(u"dropDate"_s).toString();
    });
    QJsonArray answer;
    for (const QJsonObject &row : std::as_const(rows))
        answer.append(row);
    return Response::json(answer);
}

// The trailers of orders under way: released in from..to (company days) with
// released set, else the ones not released yet. "trailerType" 2 keeps the empty
// trailers, 3 the loaded ones, any other code all.
Response trailerReleases(RequestContext &ctx, bool released)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    bool typeOk = false;
    const int trailerType = ReportReader::queryText(ctx, u"trailerType"_s).trimmed().toInt(&typeOk);
    // An absent type leaves trailerType at 0, which keeps both kinds, so a failed conversion is
    // refused just when some text was sent.
    if (!ReportReader::queryText(ctx, u"trailerType"_s).isEmpty() && !typeOk)
        throw ApiError(400, u"\"trailerType\" must be a number."_s);
    const qint64 coordinatorId = ReportReader::idFilter(ctx, u"coordinatorId"_s);
    const QString search = ReportReader::queryText(ctx, u"trailerSearch"_s);
    // Set and used under the released flag alone; the other list has no period.
    QDateTime start, end;
    // The orders that may answer: those released in the period, or those with a
    // trailer (through the trailer's index); an order's latest release counts.
    QList<QJsonObject> orders;
    // The releases of the period give order ids first, and the orders are then read by id. Their
    // releases are read again below without the period, so that one outside it can count too.
    if (released) {
        const QDate from = ReportReader::dayFilter(ctx, u"dateFrom"_s);
        const QDate to = ReportReader::dayFilter(ctx, u"dateTo"_s);
        start = StoredTime::startOfDay(from, zone);
        end = StoredTime::startOfDay(to.addDays(1), zone);
        QSet<qint64> ids;
        for (const QJsonObject &release : reader.inPeriod(u"trailer-releases"_s, {u"releasedDate"_s}, {from, to}))
            ids.insert(idOf(release, u"orderId"_s));
        orders = reader.byKey(u"orders"_s, u"id"_s, ids.values());
    } else {
        orders = reader.naming(u"orders"_s, u"trailerId"_s);
    }
    QList<qint64> orderIds;
    for (const QJsonObject &order : std::as_const(orders))
        orderIds.append(idOf(order, u"id"_s));
    QHash<qint64, QJsonObject> releases;
    // insert() replaces, so the last release read for an order is the one kept; which one counts
    // depends on the order in which byKey() returns them.
    for (const QJsonObject &release : reader.byKey(u"trailer-releases"_s, u"orderId"_s, orderIds))
        releases.insert(idOf(release, u"orderId"_s), release);

    QList<QJsonObject> rows;
    for (const QJsonObject &order : std::as_const(orders)) {
        const qint64 trailerId = idOf(order, u"trailerId"_s);
        const QString status = order.value(u"status"_s).toString();
        if (trailerId <= 0 || status == u"Void"_s || status == u"Quote"_s || status == u"Unassigned"_s)
            continue;
        const auto release = releases.constFind(idOf(order, u"id"_s));
        const bool isReleased = release != releases.constEnd();
        // One test serves both lists: the released one needs an order with a release, the other an
        // order without any.
        if (isReleased != released)
            continue;
        // A release states itself whether the trailer was loaded. Without one the order's status
        // decides: under way means loaded.
        const bool loaded = isReleased ? release->value(u"loaded"_s).toBool() : status == u"InProgress"_s;
        if ((trailerType == 2 && loaded) || (trailerType == 3 && !loaded))
            continue;
        if (released) {
            // Tested on the release that was kept. An order released on 2 March and again on 9
            // March was found for 1 to 5 March, but with 9 March kept it is dropped here.
            const std::optional<QDateTime> when = storedInstant(release->value(u"releasedDate"_s), zone);
            if (!when || *when < start || *when >= end)
                continue;
        }
        const QJsonObject truck = reader.record(u"trucks"_s, idOf(order, u"truckId"_s));
        if (coordinatorId && idOf(truck, u"dispatcherId"_s) != coordinatorId)
            continue;
        const QJsonObject trailer = reader.record(u"trailers"_s, trailerId);
        const QString unit = trailer.value(u"unitNumber"_s).toString();
        // A plain text search, never a pattern: quotes and percent signs are letters.
        if (!search.isEmpty() && !unit.contains(search, Qt::CaseInsensitive))
            continue;
        const QJsonObject location = reader.record(u"locations"_s, idOf(order, u"deliveryLocationId"_s));
        // "type" holds the loaded flag, not the trailer's kind; true is loaded.
        QJsonObject row{
            {u"driverName"_s, order.value(u"driverName"_s).toString()},
            {u"coDriverName"_s, order.value(u"coDriverName"_s).toString()},
            {u"truckUnitNumber"_s, truck.value(u"unitNumber"_s).toString()},
            {u"trailerUnitNumber"_s, unit},
            {u"type"_s, loaded},
            {u"locationName"_s, location.value(u"name"_s).toString()},
            {u"locationAddress"_s, location.value(u"fullAddress"_s).toString()},
            {u"pickupDate"_s, order.value(u"shipperDateFrom"_s)},
            {u"deliveryDate"_s, order.value(u"consigneeDateFrom"_s)},
        };
        // These two keys exist in the released list alone. The iterator may be dereferenced here
        // because the test above let through just orders that have a release.
        if (released) {
            row.insert(u"dateReleased"_s, release->value(u"releasedDate"_s));
            row.insert(u"userReleased"_s, release->value(u"userName"_s).toString());
        }
        rows.append(row);
    }
    QJsonArray answer;
    for (const QJsonObject &row : std::as_const(rows))
        answer.append(row);
    return Response::json(answer);
}

} // namespace

// The two release routes share one handler and one report name and differ in the flag they pass.
void FleetReportRoutes::install(Router &router)
{
    ReportRoutes::addReport(router, u"movements-history"_s, u"movements_history_report"_s, movementsHistory);
    ReportRoutes::addReport(router, u"trailer/drop"_s, u"drop_trailer_report"_s, trailerDrops);
    ReportRoutes::addReport(router, u"trailer/unReleased"_s, u"released_trailers_report"_s,
                            [](RequestContext &ctx, const QStringList &) { return trailerReleases(ctx, false); });
    ReportRoutes::addReport(router, u"trailer/released"_s, u"released_trailers_report"_s,
                            [](RequestContext &ctx, const QStringList &) { return trailerReleases(ctx, true); });
}

} // namespace standin
