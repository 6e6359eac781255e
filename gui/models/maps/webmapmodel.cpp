/*
 * Turns stored markers into script statements for the page, leaves the calculation of routes to
 * the subclass, and posts their miles through MovementDistanceCalculator. A calculation asked for
 * too early waits in calculationPending until onInitialized() runs it. A subclass opens its pass
 * with beginCompletionPass() and reports each route by completeRoute(), which compares its count
 * with the size of the store. Throughout, the altitude of a coordinate decides whether it is a
 * stop or a via point, so it must survive every copy.
 */
#include "gui/models/maps/webmapmodel.h"

#include "core/money/moneyconverter.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/maps/movementdistancecalculator.h"
#include "gui/models/maps/pagestatement.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

bool WebMapModel::isStop(const QGeoCoordinate &coordinate)
{
    // A coordinate made from latitude and longitude alone has a NaN altitude. So has a default,
    // invalid one: a stop without a known position still counts as a stop.
    return std::isnan(coordinate.altitude());
}

QString WebMapModel::stopTitle(const QGeoLocation &location)
{
    const QGeoAddress address = location.address();
    // A generated text is the one Qt would build from the address parts; formatAddress() takes its
    // place. A text that was set explicitly is used as it is.
    const QString text = address.isTextGenerated() ? formatAddress(address) : address.text();
    if (!text.isEmpty())
        return text;
    const QGeoCoordinate coordinate = location.coordinate();
    // Six significant digits, not decimals: 41.878113 and -87.629799 give "41.8781,-87.6298".
    return u"%1,%2"_s.arg(QString::number(coordinate.latitude(), 'g', 6), QString::number(coordinate.longitude(), 'g', 6));
}

QJsonArray WebMapModel::stopMarkers(uint routeId, const QString &longitudeKey) const
{
    QJsonArray stops;
    for (const QGeoLocation &location : route(routeId).coordinates) {
        const QGeoCoordinate coordinate = location.coordinate();
        // isStop() alone would let through stops without a position, whose NaN coordinates cannot
        // be placed on a map.
        if (isStop(coordinate) && coordinate.isValid()) {
            stops.append(QJsonObject{{u"lat"_s, coordinate.latitude()},
                                     {longitudeKey, coordinate.longitude()},
                                     {u"title"_s, stopTitle(location)}});
        }
    }
    return stops;
}

int WebMapModel::pageOrder(uint routeId) const
{
    const int order = route(routeId).order;
    // Zero is an order like the others; only a negative one means that none is set.
    return order < 0 ? int(routeId) : order;
}

WebMapModel::WebMapModel(QObject *parent)
    : RoutesInterface(parent)
{
    // Direct connections run the slots inside the emit, so pageInitialized is already set when
    // emit initialized() returns. Being made in the constructor, they also come before the
    // connections of outside receivers.
    connect(this, &WebMapModel::initialized, this, &WebMapModel::onInitialized, Qt::DirectConnection);
    connect(this, &WebMapModel::savePreparationFinished, this, &WebMapModel::onSavePreparationFinished,
            Qt::DirectConnection);
}

void WebMapModel::setRouteLocations(const QList<QGeoLocation> &locations, uint routeId)
{
    // A new record replaces the whole route: its metrics, polylines, lock, save flag and order
    // fall back to their defaults. Setters for this route must therefore be called after this, not
    // before.
    RouteRecord record;
    record.coordinates = locations;
    routes.insert(routeId, record);
    calc();
}

void WebMapModel::calc()
{
    if (!pageInitialized) {
        calculationPending = true;
        return;
    }
    runCalculation();
}

void WebMapModel::runCalculation()
{
    if (!markers.isEmpty())
        drawMarkers();
    else
        calculateRoutes();
}

void WebMapModel::onInitialized()
{
    // A page that reports itself initialized again starts no second calculation.
    if (pageInitialized)
        return;
    pageInitialized = true;
    if (calculationPending) {
        calculationPending = false;
        runCalculation();
    }
}

void WebMapModel::addLocation(const QGeoLocation &location, uint routeId)
{
    routeForWrite(routeId).coordinates.append(location);
}

void WebMapModel::setSaveEnabled(bool saveEnabled, uint routeId)
{
    // The check keeps operator[] from inserting a missing route, here and in the setters below. A
    // stray route would be counted by completeRoute() and could keep a pass from finishing.
    if (routes.contains(routeId))
        routes[routeId].saveEnabled = saveEnabled;
}

void WebMapModel::setLocked(bool locked, uint routeId)
{
    if (routes.contains(routeId))
        routes[routeId].locked = locked;
}

void WebMapModel::setRouteOrder(int order, uint routeId)
{
    if (routes.contains(routeId))
        routes[routeId].order = order;
}

void WebMapModel::setRouteStartWaypointId(const QVariant &waypointId, uint routeId)
{
    if (routes.contains(routeId))
        routes[routeId].startWaypointId = waypointId;
}

void WebMapModel::setRouteMetrics(double distance, double tollDistance, double tollCost, uint routeId)
{
    if (!routes.contains(routeId))
        return;
    RouteRecord &record = routes[routeId];
    record.distance = distance;
    record.tollDistance = tollDistance;
    record.tollCost = tollCost;
}

void WebMapModel::setRoutePolylines(const QVariantList &polylines, uint routeId)
{
    if (!routes.contains(routeId))
        return;
    RouteRecord &record = routes[routeId];
    record.legDistances.clear();
    record.polylines.clear();
    record.legs.clear();
    // Three coordinates need two polylines. Via points count as well, so the route's coordinates
    // must be stored before its polylines.
    bool valid = record.coordinates.size() >= 2 && record.coordinates.size() == polylines.size() + 1;
    for (const QVariant &item : polylines) {
        const QVariantMap leg = item.toMap();
        const QString polyline = leg.value(u"polyline"_s).toString();
        if (polyline.isEmpty())
            valid = false;
        // An empty polyline is stored too: the three lists must stay parallel, as routeJson()
        // joins them by index.
        record.polylines.append(polyline);
        const double miles = leg.value(u"distance"_s).toDouble();
        // A NaN or infinite distance counts as 0, so it cannot spoil a sum. The leg's map keeps
        // the original value, which routeJson() overwrites with this one.
        record.legDistances.append(std::isfinite(miles) ? miles : 0);
        record.legs.append(leg);
    }
    record.storedPolylinesValid = valid;
}

void WebMapModel::clear()
{
    if (!routes.isEmpty() || !markers.isEmpty())
        emit runJavaScript(PageStatement(u"clear"_s).toString());
    routes.clear();
    markers.clear();
    // The totals are properties notified by this signal, so it follows the clearing; a binding
    // that reads them at once finds the emptied store.
    emit distanceChanged(0);
}

void WebMapModel::saveMiles(uint orderId)
{
    // The order waits here until onSavePreparationFinished() calls this method again.
    // prepareForSave() is then asked anew and has to answer false for the miles to be posted.
    if (prepareForSave()) {
        savePending = true;
        pendingSaveOrderId = orderId;
        return;
    }
    watch(MovementDistanceCalculator::postMovementMiles(orderId, saveableRoutes()));
}

void WebMapModel::onSavePreparationFinished(bool success)
{
    if (!savePending)
        return;
    // The pending state is taken and reset before saveMiles() runs, since that call may set it
    // again. After a failed preparation the save is dropped and nothing is posted.
    const uint orderId = pendingSaveOrderId;
    savePending = false;
    pendingSaveOrderId = 0;
    if (success)
        saveMiles(orderId);
}

void WebMapModel::savePreplanningMiles(uint orderId)
{
    // Posts the routes as they stand, without asking prepareForSave().
    watch(MovementDistanceCalculator::postPreplanningMiles(orderId, saveableRoutes()));
}

void WebMapModel::saveRouteWaypoints(uint routeId, uint orderId)
{
    // Applies the same condition as saveableRoutes(), but to one route; an unknown, locked or not
    // save-enabled one posts nothing.
    const auto found = routes.constFind(routeId);
    if (found == routes.constEnd() || !found->saveEnabled || found->locked)
        return;
    watch(MovementDistanceCalculator::postPreplanningMiles(orderId, {routeJson(routeId)}));
}

QVariantList WebMapModel::saveableRoutes() const
{
    QVariantList list;
    for (auto it = routes.constBegin(); it != routes.constEnd(); ++it) {
        if (it->saveEnabled && !it->locked)
            list.append(routeJson(it.key()));
    }
    return list;
}

void WebMapModel::watch(MovementDistanceCalculator *post)
{
    // With the model as context the connection ends when the model is destroyed, so a late reply
    // cannot reach it. An empty text means success.
    connect(post, &MovementDistanceCalculator::finished, this, [this](const QString &errorText) {
        if (!errorText.isEmpty())
            emit error(errorText);
    });
}

bool WebMapModel::draggable(uint routeId) const
{
    const auto found = routes.constFind(routeId);
    if (found == routes.constEnd())
        return true;
    return !found->locked && found->saveEnabled;
}

void WebMapModel::addMarker(const QString &name, const QString &info, const QGeoCoordinate &coord)
{
    // Only stored: the page gets the marker with the next drawMarkers(), and the altitude is not
    // kept.
    markers.append(MapMarker{name, info, coord.latitude(), coord.longitude()});
}

bool WebMapModel::prepareForSave()
{
    return false;
}

// This handler and the three below do nothing here; a subclass overrides those it needs.
void WebMapModel::onTitleChanged(const QString &)
{
}

void WebMapModel::onError(const QString &)
{
}

void WebMapModel::onRouteChanged(const QVariantMap &, uint)
{
}

void WebMapModel::onRouteCalculationStarted(uint)
{
}

void WebMapModel::beginCompletionPass()
{
    // The count is the number of the route now due, not of those done, hence the start at 1.
    completionCount = 1;
    if (routes.isEmpty())
        emit finished();
}

void WebMapModel::completeRoute()
{
    // With three routes the first call moves the count from 1 to 2, the second to 3, and the third
    // finds 3 equal to the size and finishes. The size is read at each call, so a route added
    // during the pass is waited for too.
    if (completionCount == routes.size())
        emit finished();
    else
        ++completionCount;
}

void WebMapModel::completeRoutesFrom(uint routeId)
{
    // Counted before any route is completed: completeRoute() may emit finished, and a receiver
    // that changes the store would invalidate an iterator still in use. With routes 0 to 3 and
    // routeId 2, two calls follow.
    qsizetype remaining = 0;
    for (auto it = routes.lowerBound(routeId); it != routes.end(); ++it)
        ++remaining;
    while (remaining-- > 0)
        completeRoute();
}

void WebMapModel::applyRouteCoordinates(const QList<QGeoCoordinate> &calculated, uint routeId, bool keepValidStops)
{
    if (!routes.contains(routeId))
        return;
    RouteRecord &record = routes[routeId];
    const QList<QGeoLocation> stored = record.coordinates;
    QList<QGeoLocation> result;
    result.reserve(calculated.size());
    // Moves only forward, so each stored stop is used at most once. Stored A, via, B and
    // calculated stop, via, via, stop give A, via, via, B: old via points are passed over and the
    // calculated ones take their place.
    qsizetype next = 0;
    for (const QGeoCoordinate &coordinate : calculated) {
        if (!isStop(coordinate)) {
            QGeoLocation via;
            via.setCoordinate(coordinate);
            result.append(via);
            continue;
        }
        QGeoLocation stop;
        while (next < stored.size()) {
            const QGeoLocation &candidate = stored.at(next++);
            if (isStop(candidate.coordinate())) {
                stop = candidate;
                break;
            }
        }
        // When the stored stops run out, stop is still a default location with an invalid
        // coordinate, so it takes the calculated one even with keepValidStops, and has no address.
        if (!keepValidStops || !stop.coordinate().isValid())
            stop.setCoordinate(coordinate);
        result.append(stop);
    }
    record.coordinates = result;
}

void WebMapModel::sortMarkers()
{
    const auto byName = [](const MapMarker &a, const MapMarker &b) { return a.name < b.name; };
    // Holds for equal neighbours as well as for wrongly ordered ones, so a sorted list with a
    // repeated name does not take the early return.
    const auto notBefore = [](const MapMarker &a, const MapMarker &b) { return !(a.name < b.name); };
    if (std::adjacent_find(markers.cbegin(), markers.cend(), notBefore) == markers.cend())
        return; // in name order, each name once
    // The sort must be stable: only then do markers of one name keep the order they were added in,
    // on which the loop below relies. B1, A, B2 becomes A, B1, B2, and then A, B2.
    std::stable_sort(markers.begin(), markers.end(), byName);
    // Of the markers of one name, the last one added stays.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < markers.size(); ++i) {
        if (i + 1 < markers.size() && markers.at(i + 1).name == markers.at(i).name)
            continue;
        // A marker already in its place is not moved onto itself.
        if (kept != i)
            markers[kept] = std::move(markers[i]);
        ++kept;
    }
    markers.resize(kept);
}

void WebMapModel::drawMarkers()
{
    sortMarkers();
    // addMarker("name","line<br/>line",lat,lng); written into buffers kept
    // across the markers: a map may hold thousands of them.
    QString statement;
    for (const MapMarker &marker : std::as_const(markers)) {
        // resize(0) keeps the allocated memory for the next marker, where clear() would release
        // it.
        statement.resize(0);
        statement.append(QLatin1String("addMarker("));
        PageStatement::appendText(statement, marker.name);
        statement.append(QLatin1String(",\""));
        PageStatement::appendEscaped(statement, marker.info, QLatin1String("<br/>"));
        statement.append(QLatin1String("\","));
        PageStatement::appendNumber(statement, marker.latitude, 6);
        statement.append(QLatin1Char(','));
        PageStatement::appendNumber(statement, marker.longitude, 6);
        statement.append(QLatin1String(");"));
        emit runJavaScript(statement);
    }
    emit runJavaScript(PageStatement(u"fitMarkers"_s).toString() + u';');
    emit finished();
}

QVariantMap WebMapModel::routeJson(uint routeId) const
{
    const RouteRecord record = route(routeId);
    QVariantList pointsDistance;
    pointsDistance.reserve(record.pointsDistance.size());
    for (const double miles : record.pointsDistance)
        pointsDistance.append(miles);
    QVariantList legs;
    legs.reserve(record.polylines.size());
    // The polylines set the number of legs. The other two lists may be shorter, and a leg without
    // a stored distance gets 0.0.
    for (qsizetype i = 0; i < record.polylines.size(); ++i) {
        // Starting from the stored map keeps whatever else came with the leg; only its distance
        // and polyline are replaced.
        QVariantMap leg = i < record.legs.size() ? record.legs.at(i).toMap() : QVariantMap();
        leg.insert(u"distance"_s, i < record.legDistances.size() ? record.legDistances.at(i) : 0.0);
        leg.insert(u"polyline"_s, record.polylines.at(i));
        legs.append(leg);
    }
    QVariantMap json{{u"routeId"_s, routeId},
                     {u"distance"_s, record.distance},
                     {u"tollDistance"_s, record.tollDistance},
                     {u"tollCost"_s, record.tollCost},
                     {u"coordinates"_s, coordinatesList(record.coordinates)},
                     {u"pointsDistance"_s, pointsDistance},
                     {u"legs"_s, legs}};
    if (record.startWaypointId.isValid() && !record.startWaypointId.isNull())
        json.insert(u"startWaypointId"_s, record.startWaypointId);
    if (!legs.isEmpty() && legs.constFirst().toMap().contains(u"milesPerState"_s))
        json.insert(u"calculatedBy"_s, u"trimble"_s);
    return json;
}

QVariantList WebMapModel::coordinatesList(const QList<QGeoLocation> &locations)
{
    QVariantList list;
    list.reserve(locations.size());
    for (const QGeoLocation &location : locations) {
        const QGeoCoordinate coordinate = location.coordinate();
        // The altitude itself is not written, so "waypoint" is all that still tells stops from via
        // points in the result.
        list.append(QVariantMap{{u"lat"_s, coordinate.latitude()},
                                {u"lng"_s, coordinate.longitude()},
                                {u"waypoint"_s, isStop(coordinate)}});
    }
    return list;
}

QJsonArray WebMapModel::coordinateLegs(uint routeId) const
{
    const QList<QGeoLocation> coordinates = route(routeId).coordinates;
    QJsonArray legs;
    for (qsizetype i = 1; i < coordinates.size(); ++i) {
        const QGeoCoordinate from = coordinates.at(i - 1).coordinate();
        const QGeoCoordinate to = coordinates.at(i).coordinate();
        // The empty array holds the leg's place, so that index i stays the leg from coordinate i
        // to i + 1. A, an invalid coordinate and B give [[], []]; fewer than two coordinates give
        // no legs.
        if (from.isValid() && to.isValid())
            legs.append(QJsonArray{QJsonArray{from.latitude(), from.longitude()},
                                   QJsonArray{to.latitude(), to.longitude()}});
        else
            legs.append(QJsonArray());
    }
    return legs;
}

QJsonObject WebMapModel::locationObject(const QGeoLocation &location)
{
    const QGeoAddress address = location.address();
    const QString addressText = address.isTextGenerated() ? formatAddress(address) : address.text();
    const QGeoCoordinate coordinate = location.coordinate();
    QString place = addressText;
    // A valid coordinate wins over the address as the location; the address then serves as the
    // title only. With neither, both values are empty.
    if (coordinate.isValid()) {
        // The decimals are fixed, trailing zeros included: 41.5 and -87.25 give
        // "41.500000,-87.250000".
        place = u"%1,%2"_s.arg(MoneyConverter::roundMoney(coordinate.latitude(), 6), 0, 'f', 6)
                    .arg(MoneyConverter::roundMoney(coordinate.longitude(), 6), 0, 'f', 6);
    }
    return {{u"location"_s, place}, {u"title"_s, addressText.isEmpty() ? place : addressText}};
}

#include "moc_webmapmodel.cpp"
