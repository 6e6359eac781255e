// The route side of the dispatch list: the locked and editable routes of the
// prepare-dispatch reply, the truck's start and end point on the editable route,
// the map's result read back into distances and miles to the next stop, the
// routes sent with a save, and the checks that refuse a dispatch without miles.
#include "gui/models/dispatch/orderdispatchlistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/dispatch/dispatchreading.h"
#include "gui/models/maps/webmapmodel.h"
#include "gui/models/movements/setlocationtitle.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QHash>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

using namespace DispatchReading;

namespace {

// A key that is missing from the reply gives an empty string, so a row without address data yields
// an empty address, not an error.
QGeoAddress routeAddress(const QVariantMap &map)
{
    QGeoAddress address;
    address.setStreet(map.value(QStringLiteral("address")).toString());
    address.setCity(map.value(QStringLiteral("city")).toString());
    address.setState(map.value(QStringLiteral("state")).toString());
    address.setPostalCode(map.value(QStringLiteral("zip")).toString());
    address.setCountry(map.value(QStringLiteral("country")).toString());
    return address;
}

// The place of a location reply: its address and coordinate (NaN parts when missing).
QGeoLocation replyLocation(const QVariantMap &row)
{
    QGeoLocation location;
    location.setAddress(routeAddress(row));
    location.setCoordinate(QGeoCoordinate(coordinatePart(row.value(QStringLiteral("latitude"))),
                                          coordinatePart(row.value(QStringLiteral("longitude")))));
    return location;
}

// An invalid coordinate is close to nothing, not even to another invalid one. Exactly one metre
// already counts as apart.
bool closerThanOneMetre(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return a.isValid() && b.isValid() && a.distanceTo(b) < 1.0;
}

// Order stop ids agree when either is no id or both are the same id.
bool compatibleStopIds(const DB::ForeignKey &a, const DB::ForeignKey &b)
{
    return !a.isValid() || !b.isValid() || a == b;
}

// The leg that ends at the point, as the map and the server read it.
QVariantMap legMap(const DispatchRoutePoint &point)
{
    // The metadata goes in first, so the point's own distance and polyline replace entries of the
    // same name in it.
    QVariantMap leg = point.metadata;
    leg.insert(QStringLiteral("distance"), point.distance);
    leg.insert(QStringLiteral("polyline"), point.polyline);
    return leg;
}

// Zero or less counts as unset. An own value of 0 with another of 12 becomes 12, while an own
// value of 5 stays 5 whatever the other is.
void takeIfUnset(double &own, double other)
{
    if (own <= 0 && other > 0)
        own = other;
}

// Each distance check compares against this many miles.
constexpr double kLeastMiles = 0.001;

} // namespace

// The order matters. Both lists must be read before the stored tolls can be spread over them, and
// the tolls are spread before the routes are joined, because a prepended locked point would
// otherwise take part in the editable route's sums and shares. The prepended copy still carries
// the distance of the last locked leg, which is why loops over legs start at index 1.
void OrderDispatchListModel::loadRoutes()
{
    readRouteWaypoints(QStringLiteral("lockedWaypoints"), Locked);
    readRouteWaypoints(QStringLiteral("editableWaypoints"), Editable);
    applyStoredRouteTolls(Locked, QStringLiteral("locked"));
    applyStoredRouteTolls(Editable, QStringLiteral("editable"));

    // The editable route starts where the locked one ends (altitude included:
    // a via point is never the same as a stop).
    const QList<DispatchRoutePoint> &locked = m_dispatchRoutes[Locked];
    QList<DispatchRoutePoint> &editable = m_dispatchRoutes[Editable];
    if (!locked.isEmpty() && !editable.isEmpty()
        && !(editable.constFirst().location.coordinate() == locked.constLast().location.coordinate()))
        editable.prepend(locked.constLast());
}

// Appends to the list the route already holds and does not empty it first. A point stores the leg
// that ends at it, so its distance, polyline and tolls describe the way from the point before.
void OrderDispatchListModel::readRouteWaypoints(const QString &key, DispatchRoute route)
{
    const QVariantList elements = m_dispatchReply.value(key).toList();
    QList<DispatchRoutePoint> &target = m_dispatchRoutes[route];
    for (const QVariant &element : elements) {
        const QVariantMap map = element.toMap();
        QGeoCoordinate coordinate(coordinatePart(map.value(QStringLiteral("latitude"))),
                                  coordinatePart(map.value(QStringLiteral("longitude"))));
        // An element with a missing or out-of-range coordinate is left out, since it can be
        // neither drawn nor compared with its neighbours.
        if (!coordinate.isValid())
            continue;
        DispatchRoutePoint point;
        point.waypoint = map.value(QStringLiteral("waypoint")).toBool();
        point.orderStopId = unsignedId(map.value(QStringLiteral("orderStopId")));
        point.distance = map.value(QStringLiteral("distance")).toDouble();
        const QVariant metadata = map.value(QStringLiteral("metadata"));
        if (metadata.typeId() == QMetaType::QVariantMap)
            point.metadata = metadata.toMap();
        // The toll inside the metadata wins over the one beside it in the element. With neither
        // present the value is 0.
        point.tollDistance = point.metadata.value(QStringLiteral("tollDistance"),
                                                  map.value(QStringLiteral("tollDistance"))).toDouble();
        point.tollCost = point.metadata.value(QStringLiteral("tollCost"), map.value(QStringLiteral("tollCost"))).toDouble();
        point.polyline = map.value(QStringLiteral("polyline")).toString();
        // The altitude tells the two kinds of point apart: a via point gets 0, while a waypoint
        // keeps the NaN of a two-part coordinate. Equality of coordinates includes the altitude,
        // and applyMapRoute uses the same mark to recognise stops.
        if (!point.waypoint)
            coordinate.setAltitude(0);
        point.location.setAddress(routeAddress(map));
        point.location.setCoordinate(coordinate);

        QString name = map.value(QStringLiteral("name")).toString().trimmed();
        const QString pointType = map.value(QStringLiteral("locationPointType")).toString();
        if (pointType == QLatin1String("start"))
            name = name.isEmpty() ? tr("Start Point") : tr("Start Point: %1").arg(name);
        else if (pointType == QLatin1String("end"))
            name = name.isEmpty() ? tr("End Point") : tr("End Point: %1").arg(name);
        setLocationTitle(point.location, name);

        // Two neighbouring waypoints at the same place become one. The first stays and takes from
        // the second only what it lacks: a waypoint without an id and 12 miles, followed by one
        // with id 7 and 0 miles, ends as a single point with id 7 and 12 miles. Two different
        // valid ids keep both points.
        if (!target.isEmpty()) {
            DispatchRoutePoint &last = target.last();
            if (last.waypoint && point.waypoint && compatibleStopIds(last.orderStopId, point.orderStopId)
                && closerThanOneMetre(last.location.coordinate(), point.location.coordinate())) {
                if (!last.orderStopId.isValid())
                    last.orderStopId = point.orderStopId;
                takeIfUnset(last.distance, point.distance);
                takeIfUnset(last.tollDistance, point.tollDistance);
                takeIfUnset(last.tollCost, point.tollCost);
                continue;
            }
        }
        target.append(point);
    }
}

// Spreads the route totals of the reply over the legs. The totals are found under the prefix, for
// example "lockedTollDistance" and "lockedTollCost". Without either key the tolls read with the
// points stay as they are.
void OrderDispatchListModel::applyStoredRouteTolls(DispatchRoute route, const QString &prefix)
{
    const QString distanceKey = prefix + QStringLiteral("TollDistance");
    const QString costKey = prefix + QStringLiteral("TollCost");
    if (!m_dispatchReply.contains(distanceKey) && !m_dispatchReply.contains(costKey))
        return;
    QList<DispatchRoutePoint> &list = m_dispatchRoutes[route];
    double distanceSum = 0;
    double costSum = 0;
    for (const DispatchRoutePoint &point : std::as_const(list)) {
        // Legs with miles per state carry their own tolls.
        if (point.metadata.contains(QStringLiteral("milesPerState")))
            return;
        // The sums stand in for a total the reply lacks. If it has only the distance key, the cost
        // spread below is the sum of the points' own costs.
        distanceSum += point.tollDistance;
        costSum += point.tollCost;
    }
    spreadRouteTolls(list,
                     m_dispatchReply.contains(distanceKey) ? m_dispatchReply.value(distanceKey).toDouble() : distanceSum,
                     m_dispatchReply.contains(costKey) ? m_dispatchReply.value(costKey).toDouble() : costSum);
}

// Shares the totals by leg length. The first point ends no leg and gets 0. With distances 0, 30,
// 10, 60 and a cost of 20, the legs get 6, 2 and 20 - 8 = 12. Negative distances count as 0. If no
// leg has a length, the last leg takes the whole toll, and a list of one point keeps none.
void OrderDispatchListModel::spreadRouteTolls(QList<DispatchRoutePoint> &list, double tollDistance, double tollCost)
{
    if (list.isEmpty())
        return;
    double total = 0;
    for (qsizetype i = 1; i < list.size(); ++i)
        total += std::max(list.at(i).distance, 0.0);
    list.first().tollDistance = 0;
    list.first().tollCost = 0;
    double givenDistance = 0;
    double givenCost = 0;
    for (qsizetype i = 1; i + 1 < list.size(); ++i) {
        const double share = total > 0 ? std::max(list.at(i).distance, 0.0) / total : 0;
        list[i].tollDistance = share * tollDistance;
        list[i].tollCost = share * tollCost;
        givenDistance += list.at(i).tollDistance;
        givenCost += list.at(i).tollCost;
    }
    // The last leg takes the remainder, so the shares add up exactly.
    if (list.size() >= 2) {
        list.last().tollDistance = tollDistance - givenDistance;
        list.last().tollCost = tollCost - givenCost;
    }
}

// A route needs two points to have a line, so a shorter one is not announced. The leg list is one
// shorter than the location list: leg i - 1 ends at location i. The last argument is true only for
// the editable route.
void OrderDispatchListModel::announceRoute(DispatchRoute route)
{
    const QList<DispatchRoutePoint> list = m_dispatchRoutes.value(route);
    if (list.size() < 2)
        return;
    QList<QVariant> locations;
    QVariantList polylines;
    for (qsizetype i = 0; i < list.size(); ++i) {
        locations.append(QVariant::fromValue(list.at(i).location));
        if (i > 0)
            polylines.append(legMap(list.at(i)));
    }
    emit addRoute(route, locations, polylines, route == Editable);
}

// The two outer signals bracket the announcements and go out even when neither route has enough
// points, so listeners also learn that a route has become empty.
void OrderDispatchListModel::publishRoutes()
{
    emit startRoutesChanging();
    announceRoute(Locked);
    announceRoute(Editable);
    emit routesChanged();
}

// Handles one of several lookups that share a counter. A failed or outdated reply still counts
// down, since the completion would otherwise wait for ever, but only a successful reply for the
// current load changes the routes.
void OrderDispatchListModel::onLocationPointReply(const HttpResult &result, const QString &keptOrderId, quint64 serial,
                                                  const std::shared_ptr<LookupCounter> &counter,
                                                  const std::function<void()> &completion, bool isStart)
{
    if (isCurrentLoad(serial, keptOrderId) && result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        QGeoLocation location = replyLocation(row);
        const QString label = isStart ? tr("Start Point") : tr("End Point");
        const QString name = row.value(QStringLiteral("name")).toString().trimmed();
        setLocationTitle(location, name.isEmpty() ? label : QStringLiteral("%1: %2").arg(label, name));
        for (auto it = m_dispatchRoutes.begin(); it != m_dispatchRoutes.end(); ++it) {
            if (it->isEmpty())
                continue;
            // The start lookup looks at the first point of each route and the end lookup at the
            // last. Only a waypoint without an order stop id within a metre of the reply takes the
            // address; an order stop keeps its own, and the coordinate is not touched.
            DispatchRoutePoint &target = isStart ? it->first() : it->last();
            if (target.waypoint && !target.orderStopId.isValid()
                && closerThanOneMetre(target.location.coordinate(), location.coordinate()))
                target.location.setAddress(location.address());
        }
    }
    // The count goes down before the load is checked, so the last reply of an outdated load brings
    // the counter to zero without running the completion.
    if (--counter->pending == 0 && isCurrentLoad(serial, keptOrderId))
        completion();
}

// The reply is used only if the order, the row and the row's location point are still those of the
// request. The row is checked against the size before it is read, as points may have been removed
// in the meantime.
void OrderDispatchListModel::onChangedLocationPointReply(const HttpResult &result, int row, const QString &keptOrderId,
                                                         const QString &keptLocationPoint, bool isFirst, bool isLast)
{
    if (keptOrderId != m_orderId.text() || row >= m_points.size()
        || m_points.at(row).locationPoint.text() != keptLocationPoint)
        return;
    // A failed lookup places an empty location, which takes the old start or end point off the
    // route instead of leaving one that no longer matches the row.
    if (!result.isSuccess()) {
        if (isFirst)
            placeStartOrEndPoint(true, QGeoLocation());
        if (isLast)
            placeStartOrEndPoint(false, QGeoLocation());
        publishRoutes();
        return;
    }
    const QVariantMap reply = result.firstRow();
    const QGeoLocation location = replyLocation(reply);
    const QString name = reply.value(QStringLiteral("name")).toString().trimmed();
    // A list with a single row is both first and last, so both blocks may run. Each works on its
    // own copy of the location, because the titles differ.
    if (isFirst) {
        QGeoLocation start = location;
        setLocationTitle(start, name.isEmpty() ? tr("Start Point") : tr("Start Point: %1").arg(name));
        placeStartOrEndPoint(true, start);
    }
    if (isLast) {
        QGeoLocation end = location;
        setLocationTitle(end, name.isEmpty() ? tr("End Point") : tr("End Point: %1").arg(name));
        placeStartOrEndPoint(false, end);
    }
    publishRoutes();
}

// Cuts the editable route back to the order's first or last stop and puts the new point outside
// it. For a start on the route S, A, via, B with A as the first stop, S is removed, A loses its
// leg, and the new point goes in front of A. An empty location only cuts. If the stop is not on
// the route, neither the route nor the remembered location changes.
void OrderDispatchListModel::placeStartOrEndPoint(bool start, const QGeoLocation &location)
{
    if (m_points.isEmpty())
        return;
    QList<DispatchRoutePoint> &list = m_dispatchRoutes[Editable];
    const DispatchPoint &point = start ? m_points.constFirst() : m_points.constLast();
    int match = -1;
    for (int i = 0; i < list.size(); ++i) {
        const DispatchRoutePoint &stop = list.at(i);
        if (!stop.waypoint)
            continue;
        // An equal valid id settles the match; otherwise the place decides.
        const bool matches = stop.orderStopId.isValid() && stop.orderStopId == point.stopId
                             ? true
                             : samePlace(stop.location, point.location);
        if (matches) {
            match = i;
            // The start takes the first match. The search for the end runs on, so that it finds
            // the last one when a place is visited twice.
            if (start)
                break;
        }
    }
    if (match < 0)
        return;

    DispatchRoutePoint extra;
    extra.location = location;
    extra.waypoint = true;
    if (start) {
        // The matched stop moves to index 0, so the list is not empty when its first point is
        // changed below. The leg that led there came from the removed point, and the new leg has
        // no miles until the map's result is applied.
        list.remove(0, match);
        list.first().polyline.clear();
        list.first().distance = 0;
        m_startPointLocation = location;
        if (!location.isEmpty())
            list.prepend(extra);
    } else {
        list.resize(match + 1);
        m_endPointLocation = location;
        if (!location.isEmpty())
            list.append(extra);
    }
}

// Removes the via points and keeps those with the waypoint flag. The polylines and distances go
// too, since they described the way through the removed points.
void OrderDispatchListModel::clearWaypoints()
{
    QList<DispatchRoutePoint> &list = m_dispatchRoutes[Editable];
    list.removeIf([](const DispatchRoutePoint &point) { return !point.waypoint; });
    for (DispatchRoutePoint &point : list) {
        point.polyline.clear();
        point.distance = 0;
    }
    publishRoutes();
}

// Rebuilds the editable route from the map's result: stops keep their identity, via points are
// taken over as the map has them. The new route is built in a local list and assigned at the end,
// so each early return leaves the stored route whole.
void OrderDispatchListModel::applyMapRoute()
{
    if (!m_webMap)
        return;
    const QList<QGeoLocation> mapLocations = m_webMap->coordinates(Editable);
    if (mapLocations.isEmpty())
        return;
    const RouteRecord record = m_webMap->routeRecord(Editable);
    QList<DispatchRoutePoint> stops;
    for (const DispatchRoutePoint &point : std::as_const(m_dispatchRoutes[Editable])) {
        if (point.waypoint)
            stops.append(point);
    }
    QList<DispatchRoutePoint> route;
    qsizetype used = 0;
    for (qsizetype i = 0; i < mapLocations.size(); ++i) {
        const QGeoLocation &mapLocation = mapLocations.at(i);
        DispatchRoutePoint point;
        // A NaN altitude marks a stop. Stops are matched by order alone, so the map must return
        // them in the order in which they were announced.
        if (std::isnan(mapLocation.coordinate().altitude())) {
            // A result with more stops than the route belongs to another route.
            if (used == stops.size())
                return;
            // The copy keeps the stop's id and address data. The coordinate, and below the leg's
            // data and tolls, come from the map.
            point = stops.at(used++);
            point.location.setCoordinate(mapLocation.coordinate());
        } else {
            point.location = mapLocation;
            point.orderStopId = QString();
            point.waypoint = false;
        }
        // Leg i - 1 leads to location i, so four locations have three legs and the first location
        // has none. A leg missing from the record reads as empty or 0.
        const qsizetype leg = i - 1;
        point.polyline = i > 0 ? record.polylines.value(leg) : QString();
        point.distance = i > 0 ? record.legDistances.value(leg, 0) : 0;
        point.metadata = i > 0 ? record.legs.value(leg).toMap() : QVariantMap();
        point.tollDistance = point.metadata.value(QStringLiteral("tollDistance")).toDouble();
        point.tollCost = point.metadata.value(QStringLiteral("tollCost")).toDouble();
        route.append(point);
    }
    // Too few stops in the result also mean that it does not fit this route, for instance when the
    // stops changed while the map was calculating.
    if (used != stops.size())
        return;
    // When the last leg has miles per state, the tolls read from the legs' metadata stand.
    // Otherwise the map's totals are spread by leg length.
    if (record.legs.isEmpty() || !record.legs.constLast().toMap().contains(QStringLiteral("milesPerState")))
        spreadRouteTolls(route, m_webMap->tollDistance(Editable), m_webMap->tollCost(Editable));
    m_dispatchRoutes[Editable] = route;
}

// Joins the locked and editable routes into one list. It first applies the map's result, so a call
// may change the stored editable route. Without a map the list is empty, which callers take as
// having no route.
QList<DispatchRoutePoint> OrderDispatchListModel::combinedRoutePoints()
{
    QList<DispatchRoutePoint> result;
    if (!m_webMap)
        return result;
    applyMapRoute();
    for (const DispatchRoute route : {Locked, Editable}) {
        const QList<DispatchRoutePoint> list = m_dispatchRoutes.value(route);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const DispatchRoutePoint &point = list.at(i);
            // The editable route begins where the locked one ends, and that shared point must
            // appear once: A, B and B, C give A, B, C. The point that stays keeps the distance of
            // its locked leg; the dropped copy adds only an id or the waypoint flag.
            if (i == 0 && !result.isEmpty()
                && closerThanOneMetre(result.constLast().location.coordinate(), point.location.coordinate())) {
                DispatchRoutePoint &last = result.last();
                if (!last.orderStopId.isValid())
                    last.orderStopId = point.orderStopId;
                last.waypoint = last.waypoint || point.waypoint;
                continue;
            }
            result.append(point);
        }
    }
    return result;
}

// With two valid coordinates, latitude and longitude must be exactly equal, and the altitude is
// ignored, so a stop and a via point can be the same place. If either is invalid, the postal codes
// decide, and two empty codes are equal.
bool OrderDispatchListModel::samePlace(const QGeoLocation &a, const QGeoLocation &b)
{
    const QGeoCoordinate first = a.coordinate();
    const QGeoCoordinate second = b.coordinate();
    if (first.isValid() && second.isValid())
        return first.latitude() == second.latitude() && first.longitude() == second.longitude();
    return a.address().postalCode() == b.address().postalCode();
}

// Gives the indexes of the first and last point of the loaded part, both included. For the types
// other, pickup, delivery, other the result is {1, 2}. Without a pickup it starts at the first
// point, without a delivery it ends at the last. In a general order the range covers the whole
// list, and an empty list gives {-1, -1}.
QPair<int, int> OrderDispatchListModel::loadedPointRange() const
{
    if (m_points.isEmpty())
        return {-1, -1};
    const int lastIndex = int(m_points.size()) - 1;
    if (m_inGeneralOrder)
        return {0, lastIndex};
    int first = 0;
    for (int i = 0; i <= lastIndex; ++i) {
        if (isPickupType(m_points.at(i))) {
            first = i;
            break;
        }
    }
    int last = lastIndex;
    for (int i = lastIndex; i >= 0; --i) {
        if (isDeliveryType(m_points.at(i))) {
            last = i;
            break;
        }
    }
    return {first, last};
}

// Returns the index of the first or last waypoint that fits the point, or -1. Where both have an
// id, the ids alone decide; the place is compared only when one lacks an id. A place match does
// not stop the search, because an id match further on is preferred.
int OrderDispatchListModel::findRouteStop(const QList<DispatchRoutePoint> &list, const DispatchPoint &point, int from,
                                          bool last)
{
    int idMatch = -1;
    int placeMatch = -1;
    for (int i = std::max(from, 0); i < list.size(); ++i) {
        const DispatchRoutePoint &stop = list.at(i);
        if (!stop.waypoint)
            continue;
        if (stop.orderStopId.isValid() && point.stopId.isValid()) {
            if (stop.orderStopId == point.stopId) {
                idMatch = i;
                if (!last)
                    break;
            }
        } else if (samePlace(stop.location, point.location) && (last || placeMatch < 0)) {
            placeMatch = i;
        }
    }
    return idMatch >= 0 ? idMatch : placeMatch;
}

// Finds the loaded range on a route list. The search for the end starts at the begin index, so a
// place visited before the loading is not taken for the last delivery. Either index may be -1, so
// callers must check both before they use them.
QPair<int, int> OrderDispatchListModel::loadedSegment(const QList<DispatchRoutePoint> &list) const
{
    if (m_points.isEmpty())
        return {-1, -1};
    const auto [first, last] = loadedPointRange();
    const int begin = findRouteStop(list, m_points.at(first), 0, false);
    const int end = findRouteStop(list, m_points.at(last), std::max(begin, 0), true);
    return {begin, end};
}

// Turns the route into miles. For S, P, via, D, E with distances 0, 10, 20, 5, 7 and the load from
// P to D, the empty miles before are 10, the loaded miles 20 + 5 = 25 and the empty miles after 7.
// The row of P then shows 25 miles to the next stop.
void OrderDispatchListModel::onRoutesCalculated()
{
    const QList<DispatchRoutePoint> route = combinedRoutePoints();
    const auto [begin, end] = loadedSegment(route);
    if (begin < 0 || end < begin)
        return;
    double emptyFirst = 0;
    double loaded = 0;
    double emptyLast = 0;
    double running = 0;
    bool anyMiles = false;
    QHash<quint32, double> milesOfStop;
    for (int i = 1; i < route.size(); ++i) {
        const DispatchRoutePoint &point = route.at(i);
        const double miles = point.distance;
        anyMiles = anyMiles || miles > 0;
        if (i <= begin)
            emptyFirst += miles;
        else if (i <= end)
            loaded += miles;
        else
            emptyLast += miles;
        running += miles;
        // Via points let the count run on; a waypoint ends it, with or without an id. Miles that
        // end at a waypoint without an id are credited to no stop, and a stop id met twice
        // collects both amounts.
        if (point.waypoint) {
            if (point.orderStopId.isValid())
                milesOfStop[unsignedId(point.orderStopId.text())] += running;
            running = 0;
        }
    }
    // A route without miles has not been calculated, so the distances shown so far stay.
    if (!anyMiles)
        return;
    // Any difference counts, NaN included (NaN never equals itself).
    const auto assign = [](double &member, double value) {
        const bool changed = !(member == value);
        member = value;
        return changed;
    };
    // The three members are set before the first signal goes out, so a listener that reads them
    // together never sees a mix of old and new values.
    const bool firstChanged = assign(m_emptyFirstDistance, emptyFirst);
    const bool loadedChanged = assign(m_loadedDistance, loaded);
    const bool lastChanged = assign(m_emptyLastDistance, emptyLast);
    if (firstChanged)
        emit emptyDistanceChanged();
    if (loadedChanged)
        emit loadedDistanceChanged();
    if (lastChanged)
        emit emptyDistanceChanged();
    for (int row = 0; row < m_points.size(); ++row) {
        // The miles are kept at the stop where a leg ends, so a row looks up the stop of the row
        // below it. The last row has no next stop and gets 0.
        const double miles =
            row + 1 < m_points.size() ? milesOfStop.value(unsignedId(m_points.at(row + 1).stopId.text()), 0) : 0;
        setData(index(row), miles, MilesToNextStopRole);
    }
}

// Splits the combined route into the phases before, during and after the load. Neighbouring phases
// share their border stop: with five points and a segment of 1 to 3 they cover 0 to 1, 1 to 3 and
// 3 to 4. An empty list means that no usable route exists, and runSaveSteps refuses to save on it.
QVariantList OrderDispatchListModel::routesJson()
{
    QVariantList routes;
    const QList<DispatchRoutePoint> route = combinedRoutePoints();
    if (route.size() < 2)
        return routes;
    const auto [begin, end] = loadedSegment(route);
    if (begin < 0 || end < begin)
        return routes;
    appendPhaseRoute(routes, route, EmptyFirst, 0, begin);
    appendPhaseRoute(routes, route, Loaded, begin, end);
    appendPhaseRoute(routes, route, EmptyLast, end, int(route.size()) - 1);
    return routes;
}

void OrderDispatchListModel::appendPhaseRoute(QVariantList &routes, const QList<DispatchRoutePoint> &points, int phase,
                                              int from, int to)
{
    // A phase without a leg is left out. If the load begins at the first point, for example, no
    // route is sent for the empty miles before it.
    if (to <= from || to >= points.size())
        return;
    QVariantList coordinates;
    for (int i = from; i <= to; ++i) {
        const QGeoCoordinate coordinate = points.at(i).location.coordinate();
        coordinates.append(QVariantMap{{QStringLiteral("lat"), coordinate.latitude()},
                                       {QStringLiteral("lng"), coordinate.longitude()},
                                       {QStringLiteral("waypoint"), points.at(i).waypoint}});
    }
    QVariantList legs;
    QVariantList pointsDistance;
    double running = 0;
    double distance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    // The coordinates include the phase's first point, but the legs start one later, as the leg
    // that ends at the first point belongs to the phase before.
    for (int i = from + 1; i <= to; ++i) {
        const DispatchRoutePoint &point = points.at(i);
        legs.append(legMap(point));
        running += point.distance;
        // One entry for each waypoint reached, with the via legs added in: 20 miles to a via point
        // and 5 on to the stop give a single entry of 25.
        if (point.waypoint) {
            pointsDistance.append(running);
            running = 0;
        }
        distance += point.distance;
        tollDistance += point.tollDistance;
        tollCost += point.tollCost;
    }
    QVariantMap object{{QStringLiteral("routeId"), phase},
                       {QStringLiteral("distance"), distance},
                       {QStringLiteral("tollDistance"), tollDistance},
                       {QStringLiteral("tollCost"), tollCost},
                       {QStringLiteral("coordinates"), coordinates},
                       {QStringLiteral("pointsDistance"), pointsDistance},
                       {QStringLiteral("legs"), legs}};
    if (!legs.isEmpty() && legs.constLast().toMap().contains(QStringLiteral("milesPerState")))
        object.insert(QStringLiteral("calculatedBy"), QStringLiteral("trimble"));
    routes.append(object);
}

void OrderDispatchListModel::saveModel()
{
    // One dispatch per press: a press while one is prepared or out sends nothing.
    if (m_dispatching)
        return;
    // The flag stays set while the map recalculates. It lets resumeSave go on and makes the map's
    // error handler keep its text, so it must be set before the steps run.
    m_dispatching = true;
    m_mapError.clear();
    runSaveSteps();
}

void OrderDispatchListModel::refuseSave(const QString &errorText)
{
    // Like the dispatch itself, the answer comes from the event loop, after the
    // caller's save() has returned.
    QTimer::singleShot(0, this, [this, errorText] { endDispatch(errorText); });
}

void OrderDispatchListModel::runSaveSteps()
{
    // The map recalculates first; its savePreparationFinished brings the press back here.
    if (m_webMap && m_webMap->prepareForSave()) {
        // The press waits here, and the steps later run again from the top. They get past this
        // point only when prepareForSave returns false.
        m_awaitingMap = true;
        return;
    }
    // Without a point there is nothing to check and nothing to send.
    if (m_points.isEmpty()) {
        refuseSave(QString());
        return;
    }
    // In planning mode only the route miles are posted. The branch returns in each case, so the
    // distance checks and the dispatch below do not apply to it.
    if (planningMode()) {
        if (!m_webMap) {
            refuseSave(tr("Map is not available."));
            return;
        }
        const QVariantList routes = routesJson();
        if (routes.isEmpty()) {
            refuseSave(tr("Can't receive route distance, please check your location address"));
            return;
        }
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, &OrderDispatchListModel::onPreplanningMilesSaved);
        request->post(QStringLiteral("orders/%1/preplanning-miles").arg(DB::ForeignKey::pathSegment(m_orderId.text())),
                      HttpParams{{QStringLiteral("routes"), routes}}, 0);
        return;
    }

    // The checks guard a dispatch: with no checked point left to send there is none.
    if (stopsJson().isEmpty()) {
        refuseSave(QString());
        return;
    }
    // Loaded miles are required only if some point of the loaded range lies at another place than
    // the first. A load that is picked up and delivered at one address may have 0 miles.
    const auto [first, last] = loadedPointRange();
    bool passed = true;
    const DispatchPoint &firstLoaded = m_points.at(first);
    for (int i = first + 1; i <= last; ++i) {
        if (!samePlace(m_points.at(i).location, firstLoaded.location)) {
            passed = m_loadedDistance >= kLeastMiles;
            break;
        }
    }
    // True if the row has a location point of its own that differs from its location and the
    // placed start or end point lies elsewhere. Only then must there be a drive between the two,
    // and only then are missing empty miles a reason to refuse.
    const auto movedPoint = [](const DispatchPoint &point, const QGeoLocation &placed) {
        return point.locationPoint.isValid() && point.locationPoint != point.locationId
               && !samePlace(point.location, placed);
    };
    if (movedPoint(m_points.constFirst(), m_startPointLocation) && m_emptyFirstDistance < kLeastMiles)
        passed = false;
    if (movedPoint(m_points.constLast(), m_endPointLocation) && m_emptyLastDistance < kLeastMiles)
        passed = false;
    if (!passed) {
        refuseSave(tr("Can't receive movement distance, please check your location address"));
        return;
    }
    QTimer::singleShot(0, this, [this] { dispatchStops(); });
}

// The flag is checked when the timer fires, not when it is set, because the dispatch may have
// ended in between.
void OrderDispatchListModel::resumeSave()
{
    QTimer::singleShot(0, this, [this] {
        if (m_dispatching)
            runSaveSteps();
    });
}

void OrderDispatchListModel::onSavePreparationFinished(bool success)
{
    // Only a press that waits for the map goes on; a preparation nobody asked for (or
    // one that ends while the dispatch is out) starts no second save.
    if (!m_awaitingMap)
        return;
    // Cleared before the steps resume, as they set it again if the map needs another calculation.
    m_awaitingMap = false;
    if (success) {
        resumeSave();
        return;
    }
    // The map's own error text is preferred; the general text is used only when the map reported
    // none.
    QString text = m_mapError;
    if (text.isEmpty())
        text = planningMode() ? tr("Can't receive route distance, please check your location address")
                              : tr("Can't receive movement distance, please check your location address");
    endDispatch(text);
}

void OrderDispatchListModel::setWebMap(WebMapModel *webMap)
{
    if (m_webMap && m_webMap == webMap)
        return;
    // Without this the old map's signals would still reach the model and could end a wait that
    // belongs to the new map.
    if (m_webMap)
        disconnect(m_webMap, nullptr, this, nullptr);
    // A press waiting for the old map goes on with the new one.
    if (m_awaitingMap) {
        // The steps are only queued here and run from the event loop, after the new map has been
        // stored below. If the new map is null, they go on without one.
        m_awaitingMap = false;
        resumeSave();
    }
    m_webMap = webMap;
    if (!m_webMap)
        return;
    connect(m_webMap, &WebMapModel::finished, this, &OrderDispatchListModel::onRoutesCalculated);
    connect(m_webMap, &WebMapModel::savePreparationFinished, this, &OrderDispatchListModel::onSavePreparationFinished);
    // A map that goes away while a press waits for it would leave the save open for ever:
    // the press goes on without it.
    connect(m_webMap, &QObject::destroyed, this, [this] {
        if (!m_awaitingMap)
            return;
        m_awaitingMap = false;
        resumeSave();
    });
    // Errors outside a dispatch are not kept, and a later one replaces an earlier one, so a failed
    // preparation shows the latest text.
    connect(m_webMap, &WebMapModel::error, this, [this](const QString &text) {
        if (m_dispatching)
            m_mapError = text;
    });
}

// A value that does not hold a location counts as empty too, so callers need not check its type
// first.
bool OrderDispatchListModel::isEmptyLocation(const QVariant &location) const
{
    return !location.canConvert<QGeoLocation>() || location.value<QGeoLocation>().isEmpty();
}

void OrderDispatchListModel::reloadTrucksInfo()
{
    reloadTrucksInfo(true);
}

// Reads the truck again only while the order is unassigned or assigned; in other states the first
// point and the trailer stay as they are.
void OrderDispatchListModel::reloadTrucksInfo(bool reloadTrailer)
{
    if (m_orderStatus != OrderModel::Status::Unassigned && m_orderStatus != OrderModel::Status::Assigned)
        return;
    // "trucks/" without an id would read the whole collection.
    if (!m_truckId.isValid())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QUrlQuery query;
    if (reloadTrailer)
        HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("trailer"), true}}, true);
    // The order id is copied when the request goes out, since the list may show another order when
    // the reply arrives.
    const QString keptOrderId = m_orderId.text();
    connect(request, &HttpRequest::finished, this, [this, reloadTrailer, keptOrderId](const HttpResult &result) {
        // A truck of the order the list showed before is not this order's truck.
        if (keptOrderId == m_orderId.text())
            onTruckInfoLoaded(result, reloadTrailer);
    });
    request->getWithQuery(QUrl(QStringLiteral("trucks/%1").arg(unsignedId(m_truckId.text()))), query);
}

// The first row takes the truck's location and date, so an empty list has nowhere to put them and
// the reply is dropped. A failed reply changes nothing.
void OrderDispatchListModel::onTruckInfoLoaded(const HttpResult &result, bool reloadTrailer)
{
    if (!result.isSuccess() || m_points.isEmpty())
        return;
    const QVariantMap row = result.firstRow();
    setData(index(0), row.value(QStringLiteral("locationId")), LocationPointRole);
    setData(index(0), row.value(QStringLiteral("locationDate")), LocationPointDate);
    // The trailer's number is read under one flat key with a dot in it, not from a nested map. If
    // the key is missing, an empty number is passed on.
    if (reloadTrailer)
        setTrailer(row.value(QStringLiteral("trailer.unitNumber")).toString());
}
