/*
 * Drives the Trimble page through script statements and takes its answers back through slots. The
 * page title "Loaded" triggers its initialization and "Initialized" is passed on as a signal.
 * calculateRoutes opens a completion pass and sends each route either as a finished line or as a
 * calculation, whose result returns through onRouteChanged. Routes that are drawn, answered,
 * failed or skipped are reported to the pass through completeRoute or completeRoutesFrom, so a new
 * path that ends a route has to do the same.
 */
#include "gui/models/maps/trimblewebmapmodel.h"

#include "gui/models/maps/pagestatement.h"
#include "gui/models/maps/trimbleroutehandler.h"

#include <QGeoAddress>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QLatin1StringView flag(bool value)
{
    return value ? "true"_L1 : "false"_L1;
}

} // namespace

TrimbleWebMapModel::TrimbleWebMapModel(QObject *parent)
    : WebMapModel(parent)
{
    pageUrl = u"qrc:/res/html/maps/trimble_maps.html"_s;
}

QJsonArray TrimbleWebMapModel::stopsJson(uint routeId) const
{
    QJsonArray stops;
    // The loop runs over a copy of the route, which the range reference keeps alive to the end of
    // the loop. An unknown route gives an empty array.
    for (const QGeoLocation &location : route(routeId).coordinates) {
        const QGeoCoordinate coordinate = location.coordinate();
        const QGeoAddress address = location.address();
        if (coordinate.isValid()) {
            stops.append(QJsonObject{{u"lat"_s, coordinate.latitude()},
                                     {u"lon"_s, coordinate.longitude()},
                                     {u"waypoint"_s, isStop(coordinate)},
                                     {u"title"_s, stopTitle(location)}});
        } else if (address.isTextGenerated()) {
            // isTextGenerated is true when no text was assigned, which includes an empty address.
            // Such a location still adds an object, so the array keeps one entry per location, in
            // the same order.
            stops.append(QJsonObject{{u"addr"_s, address.street()},
                                     {u"city"_s, address.city()},
                                     {u"state"_s, address.state()},
                                     {u"zip"_s, address.postalCode()},
                                     {u"waypoint"_s, true}});
        } else {
            // An assigned text may not match the address parts, so it is sent whole as a search.
            stops.append(QJsonObject{{u"searchString"_s, address.text()}, {u"waypoint"_s, true}});
        }
    }
    return stops;
}

void TrimbleWebMapModel::onTitleChanged(const QString &title)
{
    if (title == "Loaded"_L1) {
        // The key is passed as an escaped literal, while the options are plain assignments after
        // the call. The first arg fills %1 to %3 together, the next two fill %4 and %5.
        emit runJavaScript(PageStatement(u"initializeMaps"_s).text(mapKey).toString()
                           + u"; highwayOnly=%1; avoidTolls=%2; bordersClose=%3; typeRouting=%4; hazMatType=%5"_s
                                 .arg(flag(highwayOnly), flag(avoidTolls), flag(bordersClose))
                                 .arg(typeRouting)
                                 .arg(hazMatType()));
    } else if (title == "Initialized"_L1) {
        emit initialized();
    }
}

void TrimbleWebMapModel::onError(const QString &error)
{
    // The parameter hides the signal of the same name, hence this->.
    emit this->error(error.isEmpty() ? tr("Check your maps API key!") : error);
    // A failed calculation also counts as a finished route, else the pass would keep waiting for
    // it.
    completeRoute();
}

void TrimbleWebMapModel::onRouteCalculationStarted(uint routeId)
{
    // find does not create a route for an id that is no longer in the store. A locked route keeps
    // its stored values.
    const auto found = routes.find(routeId);
    if (found != routes.end() && !found->locked)
        clearRouteResults(*found);
}

void TrimbleWebMapModel::calculateRoutes()
{
    // The page received the type when it was loaded; it is sent again because it may have changed
    // since.
    emit runJavaScript(u"hazMatType=%1;"_s.arg(hazMatType()));
    for (RouteRecord &record : routes) {
        if (!record.locked)
            clearRouteResults(record);
    }
    // Emitted once all unlocked routes are cleared, so no listener adds up old and new miles.
    emit distanceChanged();
    beginCompletionPass();

    bool anyDraggable = false;
    // The ids and each record are copies, because slots run by the signals in this loop could
    // change the store.
    const QList<uint> ids = routes.keys();
    for (const uint routeId : ids) {
        anyDraggable = draggable(routeId) || anyDraggable;
        const RouteRecord record = route(routeId);
        if (record.coordinates.size() < 2) {
            emit error(tr("Error: Please set at least 2 locations."));
            // This route and those after it are never reached: counted as done.
            completeRoutesFrom(routeId);
            break;
        }
        // A locked route with all its polylines needs no calculation and is finished here. Without
        // them it is still sent to the page, and onRouteChanged then draws the result without
        // storing it.
        if (record.locked && record.storedPolylinesValid) {
            drawPolylines(routeId, record.polylines, false);
            completeRoute();
            continue;
        }
        const QJsonArray stops = stopsJson(routeId);
        const QJsonArray guides = record.storedPolylinesValid ? QJsonArray::fromStringList(record.polylines) : QJsonArray();
        PageStatement statement(u"calcRoute"_s);
        statement.json(stops).unsignedInteger(routeId);
        // With guides the stops are sent a second time as the third argument. Without them null
        // holds that place, so the order, the guides and the lock flag keep their positions.
        if (guides.isEmpty())
            statement.json(QJsonValue::Null);
        else
            statement.json(stops);
        statement.integer(pageOrder(routeId)).json(guides).boolean(record.locked);
        emit runJavaScript(statement.toString());
    }
    emit disableDragging(!anyDraggable);
}

void TrimbleWebMapModel::onRouteChanged(const QVariantMap &response, uint routeId)
{
    // An answer can arrive after its route was removed; the operator[] below would create the
    // route again.
    if (!routes.contains(routeId))
        return;
    const bool locked = routes.value(routeId).locked;
    if (!locked) {
        clearRouteResults(routes[routeId]);
        emit distanceChanged(routeId);
    }
    TrimbleRouteHandler handler;
    handler.handleResponse(QJsonObject::fromVariantMap(response));

    // For a locked route the answer serves for drawing only, and its miles stay as stored. If the
    // answer brings no polylines, the stored ones are drawn.
    if (locked) {
        if (!handler.polylines.isEmpty())
            drawPolylines(routeId, handler.polylines, true);
        else
            drawPolylines(routeId, routes.value(routeId).polylines, false);
        completeRoute();
        return;
    }

    // Looked up only after distanceChanged was emitted, since a slot could have changed the map.
    RouteRecord &record = routes[routeId];
    record.distance = handler.distance;
    record.pointsDistance = handler.pointsDistance;
    record.tollDistance = handler.tollDistance;
    record.tollCost = handler.tollCost;
    record.polylines = handler.polylines;
    record.legDistances = handler.legDistances;
    record.legs = handler.legMetrics;
    // The polylines are now calculated ones, so the next calculateRoutes sends no guides for this
    // route although the list is filled.
    record.storedPolylinesValid = false;
    applyRouteCoordinates(handler.coordinates, routeId, false);
    emit distanceChanged(routeId);
    completeRoute();
}

// Returns true when a route is not ready, and the refusal then follows through
// savePreparationFinished; false means that no route holds the save back.
bool TrimbleWebMapModel::prepareForSave()
{
    for (auto it = routes.cbegin(); it != routes.cend(); ++it) {
        const RouteRecord &record = *it;
        if (!record.saveEnabled || record.locked || record.coordinates.size() <= 1)
            continue;
        // A route with 3 locations needs 2 legs, each with its "milesPerState" entry. Fewer legs
        // mean that reports are still outstanding or the calculation failed.
        bool complete = record.legs.size() == record.coordinates.size() - 1;
        for (qsizetype i = 0; complete && i < record.legs.size(); ++i)
            complete = record.legs.at(i).toMap().contains(u"milesPerState"_s);
        if (complete)
            continue;
        // After saveMiles has recorded the pending save, which the refusal drops.
        QTimer::singleShot(0, this, [this] {
            emit error(tr("Wait for Trimble segment reports to finish. If calculation failed, recalculate the route."));
            emit savePreparationFinished(false);
        });
        return true;
    }
    return false;
}

void TrimbleWebMapModel::drawPolylines(uint routeId, const QStringList &polylines, bool removeCalculatedRoute)
{
    emit runJavaScript(PageStatement(u"drawRoutePolylines"_s)
                           .json(QJsonArray::fromStringList(polylines))
                           .json(stopMarkers(routeId, u"lon"_s))
                           .unsignedInteger(routeId)
                           .integer(pageOrder(routeId))
                           .json(coordinateLegs(routeId))
                           .boolean(removeCalculatedRoute)
                           .toString());
}

#include "moc_trimblewebmapmodel.cpp"
