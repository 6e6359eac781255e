/*
 * Drives the Google map page and calls the Routes API on its behalf. `calculateRoutes()` and
 * `prepareForSave()` send the page `calcRoute` statements; bodies come in through
 * `requestRoute()`, and each reply passes through `handleReply()` to `applyRoute()` or
 * `reportRouteFailure()`. Request serials discard outdated replies, while `overviewRoutes` and
 * `saveRecalculationRoutes` track which routes still need high-quality results. Outside save
 * preparation, an accepted reply or failure ends in `completeRoute()`, which the running pass
 * counts on.
 */
#include "gui/models/maps/googlewebmapmodel.h"

#include "core/app/constants.h"
#include "core/endpoints/serviceendpoints.h"
#include "core/network/httpmanager.h"
#include "gui/models/maps/googleroutehandler.h"
#include "gui/models/maps/pagestatement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

using namespace Qt::StringLiterals;

GoogleWebMapModel::GoogleWebMapModel(QObject *parent)
    : WebMapModel(parent)
{
    pageUrl = u"qrc:/res/html/maps/google_maps.html"_s;
}

// Older directions statuses and Routes API ones share a message where they mean the same, such as
// "OVER_QUERY_LIMIT" and "RESOURCE_EXHAUSTED". The match is exact, including letter case, and the
// empty result tells `showError()` to show the text as it came.
QString GoogleWebMapModel::statusMessage(const QString &status)
{
    if (status == "NOT_FOUND"_L1)
        return tr("One of the locations specified in the request's origin, destination, or waypoints could not be geocoded.");
    if (status == "ZERO_RESULTS"_L1)
        return tr("No route could be found between the origin and destination.");
    if (status == "MAX_WAYPOINTS_EXCEEDED"_L1)
        return tr("Too many DirectionsWaypoints were provided in the DirectionsRequest. The maximum allowed waypoints "
                  "is 8, plus the origin, and destination. Google Maps API for Work customers are allowed 23 "
                  "waypoints, plus the origin, and destination. Waypoints are not supported for transit directions.");
    if (status == "INVALID_REQUEST"_L1 || status == "INVALID_ARGUMENT"_L1)
        return tr("The provided DirectionsRequest was invalid. The most common causes of this error code are requests "
                  "that are missing either an origin or destination, or a transit request that includes waypoints.");
    if (status == "OVER_QUERY_LIMIT"_L1 || status == "RESOURCE_EXHAUSTED"_L1)
        return tr("Webpage has sent too many requests within the allowed time period.");
    if (status == "REQUEST_DENIED"_L1 || status == "PERMISSION_DENIED"_L1)
        return tr("Google Maps Platform denied the Routes API request. Enable both the Maps JavaScript API and Routes "
                  "API in the API key's Google Cloud project, include the Routes API in the key's API restrictions, "
                  "and verify that billing is active.");
    if (status == "UNKNOWN_ERROR"_L1 || status == "INTERNAL"_L1 || status == "UNAVAILABLE"_L1)
        return tr("Directions request could not be processed due to a server error. The request may succeed if you "
                  "try again.");
    return {};
}

// Without locations the object holds just the two avoid flags. A single location would be both
// origin and destination; `calculateRoutes()` turns such routes away before asking for this.
QJsonObject GoogleWebMapModel::routeRequestJson(uint routeId) const
{
    const QList<QGeoLocation> locations = route(routeId).coordinates;
    QJsonObject request{{u"avoidHighways"_s, avoidHighways}, {u"avoidTolls"_s, avoidTolls}};
    if (locations.isEmpty())
        return request;
    request.insert(u"origin"_s, locationObject(locations.constFirst()));
    request.insert(u"destination"_s, locationObject(locations.constLast()));
    if (locations.size() > 2) {
        QJsonArray waypoints;
        // The first and last locations are already origin and destination. With four locations, i
        // takes 1 and 2, giving two waypoints.
        for (qsizetype i = 1; i + 1 < locations.size(); ++i) {
            waypoints.append(QJsonObject{{u"location"_s, locationObject(locations.at(i))},
                                         {u"stopover"_s, isStop(locations.at(i).coordinate())}});
        }
        request.insert(u"waypoints"_s, waypoints);
    }
    return request;
}

QString GoogleWebMapModel::calcRouteStatement(uint routeId) const
{
    // The arguments are positional, so their order must match the page's `calcRoute`. Both callers
    // ask for high quality.
    return PageStatement(u"calcRoute"_s)
        .json(routeRequestJson(routeId))
        .unsignedInteger(routeId)
        .integer(pageOrder(routeId))
        .text(Constants::routeQualityHigh)
        .toString();
}

QString GoogleWebMapModel::routeCalculatedStatement(uint routeId, uint requestGeneration,
                                                    const QStringList &polylines) const
{
    return PageStatement(u"routeCalculated"_s)
        .unsignedInteger(routeId)
        .unsignedInteger(requestGeneration)
        .json(QJsonArray::fromStringList(polylines))
        .toString();
}

// The page reports its progress through its title: "Loaded" means its script can take
// `initializeMaps` with the key, and "Initialized" means the maps are ready. Other titles are
// ignored.
void GoogleWebMapModel::onTitleChanged(const QString &title)
{
    if (title == "Loaded"_L1)
        emit runJavaScript(PageStatement(u"initializeMaps"_s).text(mapKey).toString() + u';');
    else if (title == "Initialized"_L1)
        emit initialized();
}

void GoogleWebMapModel::showError(const QString &text)
{
    const QString message = statusMessage(text);
    // ZERO_RESULTS becomes "(ZERO_RESULTS) No route could be found...". Passing both values to one
    // `arg` call keeps a % sign inside the text from being taken as a placeholder.
    emit error(message.isEmpty() ? text : u"(%1) %2"_s.arg(text, message));
}

void GoogleWebMapModel::onError(const QString &error)
{
    showError(error);
    // A failed route counts as done too, or the completion pass would keep waiting for it.
    completeRoute();
}

// Unlocked routes lose their old results before anything is requested, so their previous miles are
// not shown as current. Locked routes keep theirs and are drawn from storage when their polylines
// are valid; otherwise they go through the page like the rest.
void GoogleWebMapModel::calculateRoutes()
{
    for (RouteRecord &record : routes) {
        if (!record.locked)
            clearRouteResults(record);
    }
    emit distanceChanged();
    // Must come before the loop, because a stored route is completed inside it.
    beginCompletionPass();
    // Iterates over a copy of the ids, so a slot that changes `routes` during the signals below
    // cannot invalidate the loop.
    const QList<uint> ids = routes.keys();
    for (const uint routeId : ids) {
        const RouteRecord record = route(routeId);
        if (record.coordinates.size() < 2) {
            showError(tr("Error: Please set at least 2 locations."));
            // This route and those after it are never reached: counted as done.
            completeRoutesFrom(routeId);
            return;
        }
        if (record.locked && record.storedPolylinesValid) {
            drawStoredRoute(routeId);
            completeRoute();
            continue;
        }
        emit runJavaScript(calcRouteStatement(routeId));
    }
}

void GoogleWebMapModel::requestRoute(const QVariantMap &request, const QVariantList &endWaypoints, uint routeId,
                                     uint requestGeneration, const QString &polylineQuality)
{
    // One counter serves all routes, and the map keeps each route's newest number. If route 5 is
    // asked for with serials 8 and then 9, the reply to 8 is dropped. Numbers start at 1, so the
    // default 0 used in lookups matches no request.
    const qint64 serial = ++requestSerial;
    latestRequests.insert(routeId, serial);

    QNetworkRequest post(ServiceEndpoints::routesApiUrl());
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
    post.setRawHeader("X-Goog-Api-Key", mapKey.toUtf8());
    // The Routes API returns just the fields named here, so whatever `GoogleRouteHandler` reads
    // must be in the mask.
    post.setRawHeader("X-Goog-FieldMask", Constants::routeFieldMask);
    // In milliseconds: the default of 100000 is 100 seconds.
    post.setTransferTimeout(transferTimeout);
    const QByteArray body = QJsonDocument(QJsonObject::fromVariantMap(request)).toJson(QJsonDocument::Compact);

    QList<bool> flags;
    flags.reserve(endWaypoints.size());
    for (const QVariant &flag : endWaypoints)
        flags.append(flag.toBool());

    QNetworkReply *reply = HttpManager::instance()->apiManager()->post(post, body);
    // The lambda copies its arguments because they outlive this call, and `this` as context drops
    // the connection if the model is destroyed first.
    connect(reply, &QNetworkReply::finished, this, [=, this] {
        handleReply(reply, flags, routeId, requestGeneration, serial, polylineQuality);
    });
}

void GoogleWebMapModel::handleReply(QNetworkReply *reply, const QList<bool> &endWaypoints, uint routeId,
                                    uint requestGeneration, qint64 serial, const QString &polylineQuality)
{
    // A closed reply gives an empty body, which fails to parse below and is reported with the
    // network's error text.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const bool networkError = reply->error() != QNetworkReply::NoError;
    const QString networkErrorText = reply->errorString();
    reply->deleteLater();

    // Checked after `deleteLater()`, so outdated replies are freed as well. They do not complete
    // the route; that is left to the newer request.
    if (latestRequests.value(routeId, 0) != serial)
        return;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        reportRouteFailure(networkError ? networkErrorText : tr("Google Routes API returned an invalid response."),
                           routeId, polylineQuality);
        return;
    }
    const QJsonObject answer = document.object();
    // An HTTP failure can still carry a JSON error. Its status is preferred because
    // `statusMessage()` can explain it, then its message, then the network text.
    if (networkError || answer.contains("error"_L1)) {
        const QJsonObject error = answer.value("error"_L1).toObject();
        QString text = error.value("status"_L1).toString();
        if (text.isEmpty())
            text = error.value("message"_L1).toString();
        if (text.isEmpty())
            text = networkErrorText;
        reportRouteFailure(text, routeId, polylineQuality);
        return;
    }
    const QJsonArray found = answer.value("routes"_L1).toArray();
    // An answer without routes is reported under the older directions status, which has a message.
    if (found.isEmpty()) {
        reportRouteFailure(u"ZERO_RESULTS"_s, routeId, polylineQuality);
        return;
    }
    applyRoute(found.first().toObject(), endWaypoints, routeId, requestGeneration, serial, polylineQuality);
}

void GoogleWebMapModel::applyRoute(const QJsonObject &computed, const QList<bool> &endWaypoints, uint routeId,
                                   uint requestGeneration, qint64 serial, const QString &polylineQuality)
{
    // The route may have been removed while the request was under way; `routes[routeId]` below
    // would then create an empty record for it.
    if (latestRequests.value(routeId, 0) != serial || !routes.contains(routeId))
        return;
    GoogleRouteHandler handler;
    handler.handleRoutesResponse(computed, endWaypoints);
    if (handler.polylines.isEmpty()) {
        reportRouteFailure(u"ZERO_RESULTS"_s, routeId, polylineQuality);
        return;
    }
    const QString drawn = routeCalculatedStatement(routeId, requestGeneration, handler.polylines);
    // A locked route is drawn with the new polylines, but its record keeps its own distance and
    // results.
    if (routes.value(routeId).locked) {
        emit runJavaScript(drawn);
        completeRoute();
        return;
    }

    RouteRecord &record = routes[routeId];
    record.distance = handler.distance;
    record.pointsDistance = handler.pointsDistance;
    record.polylines = handler.polylines;
    record.legDistances = handler.legDistances;
    record.storedPolylinesValid = false;
    applyRouteCoordinates(handler.coordinates, routeId, true);

    // An overview result marks the route for recalculation before saving and a high-quality one
    // clears the mark. Any other quality leaves it as it was.
    if (polylineQuality == Constants::routeQualityOverview)
        overviewRoutes.insert(routeId);
    else if (polylineQuality == Constants::routeQualityHigh)
        overviewRoutes.remove(routeId);

    emit runJavaScript(drawn);
    emit distanceChanged(routeId);

    // Replies awaited by a save do not count towards the completion pass, hence the return. With
    // routes 3 and 7 pending, the first reply leaves one in the set and the second empties it and
    // announces success. The flag is cleared before the signals, so a slot may start a new
    // preparation.
    if (preparingForSave && saveRecalculationRoutes.remove(routeId)) {
        if (saveRecalculationRoutes.isEmpty()) {
            preparingForSave = false;
            emit finished();
            emit savePreparationFinished(true);
        }
        return;
    }
    completeRoute();
}

void GoogleWebMapModel::reportRouteFailure(const QString &text, uint routeId, const QString &polylineQuality)
{
    showError(text);
    const RouteRecord record = route(routeId);
    // A locked route whose stored polylines are not marked valid was requested anew; when that
    // fails, the stored ones are drawn after all.
    if (routes.contains(routeId) && record.locked && !record.storedPolylinesValid) {
        drawStoredRoute(routeId);
        completeRoute();
        return;
    }
    // One failed route ends the whole preparation. It stays in `overviewRoutes`, so the next
    // `prepareForSave()` tries it again.
    if (preparingForSave && polylineQuality == Constants::routeQualityHigh && saveRecalculationRoutes.contains(routeId)) {
        saveRecalculationRoutes.clear();
        preparingForSave = false;
        emit finished();
        emit savePreparationFinished(false);
        return;
    }
    completeRoute();
}

// True means the caller must wait for `savePreparationFinished()`; false means nothing needs
// recalculating and no signal follows. A call during a running preparation joins it without new
// requests.
bool GoogleWebMapModel::prepareForSave()
{
    if (preparingForSave)
        return true;
    // Routes that were removed, locked or are not to be saved need no better miles. Dropping them
    // also ensures that `routes[routeId]` below finds an existing record.
    for (auto it = overviewRoutes.begin(); it != overviewRoutes.end();) {
        const auto found = routes.constFind(*it);
        if (found == routes.constEnd() || found->locked || !found->saveEnabled)
            it = overviewRoutes.erase(it);
        else
            ++it;
    }
    if (overviewRoutes.isEmpty())
        return false;
    preparingForSave = true;
    // A copy, since `overviewRoutes` must keep each route until its high-quality result arrives.
    saveRecalculationRoutes = overviewRoutes;
    QList<uint> ids = saveRecalculationRoutes.values();
    // A set has no fixed order; sorting makes the requests go out by ascending route id.
    std::sort(ids.begin(), ids.end());
    for (const uint routeId : ids) {
        clearRouteResults(routes[routeId]);
        emit distanceChanged(routeId);
        emit runJavaScript(calcRouteStatement(routeId));
    }
    return true;
}

// Draws from the record alone, without a Routes API request. Completing the route is left to the
// caller, as both callers do right after.
void GoogleWebMapModel::drawStoredRoute(uint routeId)
{
    const RouteRecord record = route(routeId);
    emit runJavaScript(PageStatement(u"drawRoutePolylines"_s)
                           .json(QJsonArray::fromStringList(record.polylines))
                           .json(stopMarkers(routeId, u"lng"_s))
                           .unsignedInteger(routeId)
                           .integer(pageOrder(routeId))
                           .json(coordinateLegs(routeId))
                           .toString());
    emit distanceChanged(routeId);
}

#include "moc_googlewebmapmodel.cpp"
