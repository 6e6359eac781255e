#include "server/maps/maproutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/maps/routegeometry.h"
#include "server/maps/statereport.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/protectedvaluecipher.h"
#include "server/settings/companysettings.h"
#include "server/storage/database.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A failure as the Routes API words it.
struct RoutesError
{
    int code;
    QString status;
    QString message;
};

Response routesError(const RoutesError &error)
{
    return Response::json(QJsonObject{{u"error"_s, QJsonObject{{u"code"_s, error.code},
                                                               {u"status"_s, error.status},
                                                               {u"message"_s, error.message}}}},
                          error.code);
}

// Whether some tenant's map settings hold the key (stored enciphered).
bool isMapKey(RequestContext &ctx, const QString &key)
{
    if (key.isEmpty())
        return false;
    QSqlQuery query = ctx.server.database->exec(u"SELECT password FROM map_settings WHERE password <> ''"_s);
    while (query.next()) {
        if (ctx.server.cipher->decryptFromBase64(query.value(0).toString()) == key)
            return true;
    }
    return false;
}

// A waypoint's position: its "location"."latLng", else its "address" looked up
// in the gazetteer (places, then zip codes).
std::optional<RouteGeometry::Point> waypointPosition(const QJsonObject &waypoint)
{
    const QJsonObject latLng = waypoint.value(u"location"_s).toObject().value(u"latLng"_s).toObject();
    if (!latLng.isEmpty()) {
        const QJsonValue latitude = latLng.value(u"latitude"_s);
        const QJsonValue longitude = latLng.value(u"longitude"_s);
        if (!latitude.isDouble() || !longitude.isDouble())
            return std::nullopt;
        return RouteGeometry::Point{latitude.toDouble(), longitude.toDouble()};
    }
    const QString address = waypoint.value(u"address"_s).toString().trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QJsonArray found = PickerDirectory::places(address, true, true, 1);
    if (found.isEmpty())
        found = PickerDirectory::zips(address, 1);
    if (found.isEmpty())
        return std::nullopt;
    const QJsonObject place = found.first().toObject();
    return RouteGeometry::Point{place.value(u"latitude"_s).toDouble(), place.value(u"longitude"_s).toDouble()};
}

QJsonObject latLng(const RouteGeometry::Point &point)
{
    return {{u"latLng"_s, QJsonObject{{u"latitude"_s, point.latitude}, {u"longitude"_s, point.longitude}}}};
}

Response computeRoutes(RequestContext &ctx)
{
    const Request &request = ctx.request;
    if (request.mediaType() != "application/json")
        return routesError({400, u"INVALID_ARGUMENT"_s, u"The request body must be JSON (Content-Type: application/json)."_s});
    if (request.header("X-Goog-FieldMask") != QByteArrayView(MapRoutes::kFieldMask))
        return routesError({400, u"INVALID_ARGUMENT"_s, u"The X-Goog-FieldMask header does not name the fields this service answers."_s});
    if (!isMapKey(ctx, QString::fromUtf8(request.header("X-Goog-Api-Key"))))
        return routesError({403, u"PERMISSION_DENIED"_s, u"The API key is not valid for the Routes API."_s});

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return routesError({400, u"INVALID_ARGUMENT"_s, u"The request body is not a JSON object."_s});
    const QJsonObject body = document.object();
    if (!body.value(u"origin"_s).isObject() || !body.value(u"destination"_s).isObject())
        return routesError({400, u"INVALID_ARGUMENT"_s, u"Origin and destination must be set."_s});

    QList<QJsonObject> waypoints{body.value(u"origin"_s).toObject()};
    for (const QJsonValue &intermediate : body.value(u"intermediates"_s).toArray())
        waypoints.append(intermediate.toObject());
    waypoints.append(body.value(u"destination"_s).toObject());

    QList<RouteGeometry::Point> points;
    for (const QJsonObject &waypoint : waypoints) {
        const std::optional<RouteGeometry::Point> position = waypointPosition(waypoint);
        if (!position)
            return routesError({404, u"NOT_FOUND"_s, u"A waypoint could not be geocoded."_s});
        points.append(*position);
    }
    const std::optional<QList<RouteGeometry::Leg>> legs = RouteGeometry::legs(points);
    if (!legs)
        return routesError({400, u"INVALID_ARGUMENT"_s, u"A waypoint lies outside the valid coordinates."_s});

    QJsonArray answered;
    for (const RouteGeometry::Leg &leg : *legs) {
        answered.append(QJsonObject{{u"distanceMeters"_s, qint64(std::llround(leg.miles * RouteGeometry::kMetresPerMile))},
                                    {u"polyline"_s, QJsonObject{{u"encodedPolyline"_s, leg.polyline}}},
                                    {u"startLocation"_s, latLng(leg.start)},
                                    {u"endLocation"_s, latLng(leg.end)}});
    }
    return Response::json(QJsonObject{{u"routes"_s, QJsonArray{QJsonObject{{u"legs"_s, answered}}}}});
}

// An id sent as a JSON text or number; 0 for anything else.
qint64 idOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? id : 0;
    }
    const double number = value.toDouble(0);
    return number == double(qint64(number)) ? qint64(number) : 0;
}

Response distance(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &locations = *store.catalogue().find(u"locations"_s);
    RightsGuard::require(ctx.session, locations, RightsGuard::Action::View);
    const QJsonArray ids = ctx.jsonObject().value(u"ids"_s).toArray();
    if (ids.size() != 2)
        throw ApiError(400, u"\"ids\" must hold the origin and the destination."_s);
    if (idOf(ids.at(0)) > 0 && idOf(ids.at(0)) == idOf(ids.at(1)))
        throw ApiError(422, u"The origin and the destination are the same location."_s);

    QList<RouteGeometry::Point> points;
    QStringList states;
    for (const QJsonValue &value : ids) {
        const qint64 id = idOf(value);
        const std::optional<QJsonObject> location = id > 0 ? store.read(locations, RecordAccess::scope(ctx), id)
                                                           : std::nullopt;
        if (!location)
            throw ApiError(404, u"No location %1."_s.arg(value.toVariant().toString()));
        const QJsonValue latitude = location->value(u"latitude"_s);
        const QJsonValue longitude = location->value(u"longitude"_s);
        if (!latitude.isDouble() || !longitude.isDouble())
            throw ApiError(422, u"The location %1 has no map position."_s.arg(id));
        points.append({latitude.toDouble(), longitude.toDouble()});
        states.append(location->value(u"state"_s).toString().trimmed().toUpper());
    }
    const std::optional<QList<RouteGeometry::Leg>> legs = RouteGeometry::legs(points);
    if (!legs)
        throw ApiError(422, u"A location lies outside the valid coordinates."_s);
    const RouteGeometry::Leg &leg = legs->constFirst();

    // Half the miles in each state; all of them when both lie in one.
    QJsonObject milesPerState;
    if (states.at(0) == states.at(1)) {
        milesPerState.insert(states.at(0), leg.miles);
    } else {
        milesPerState.insert(states.at(0), leg.miles / 2);
        milesPerState.insert(states.at(1), leg.miles / 2);
    }
    const QString provider = ctx.server.settings->mapSettings(ctx.session.tenant).value(u"provider"_s).toString();
    return Response::json(QJsonObject{{u"distance"_s, leg.miles},
                                      {u"milesPerState"_s, milesPerState},
                                      {u"pointDistance"_s, QJsonArray{leg.miles}},
                                      {u"tollDistance"_s, 0},
                                      {u"tollCost"_s, 0},
                                      {u"polyline"_s, leg.polyline},
                                      {u"calculatedBy"_s, provider.isEmpty() ? u"google"_s : provider}});
}

// A map script of the resources; "@SERVICE_BASE@" in it becomes the address of
// the Trimble services beside it on this server.
Response mapScript(RequestContext &ctx, const QString &resource)
{
    QFile file(resource);
    QByteArray script = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (script.isEmpty())
        return Response::message(500, u"The map script is missing from the stand-in."_s);
    script.replace("@SERVICE_BASE@", (ctx.origin() + u"/maps/trimble/"_s).toLatin1());
    Response response = Response::raw(script, "text/javascript; charset=utf-8"_ba);
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

Response googleMapsScript(RequestContext &ctx)
{
    return mapScript(ctx, u":/standin/maps/googlemaps.js"_s);
}

Response trimbleMapsScript(RequestContext &ctx)
{
    return mapScript(ctx, u":/standin/maps/trimblemaps.js"_s);
}

// A Trimble service's answer, readable by the map page's origin.
Response trimbleAnswer(Response response)
{
    response.setHeader("Access-Control-Allow-Origin", "*");
    return response;
}

Response trimbleFailure(int status, const QString &text)
{
    return trimbleAnswer(Response::raw(text.toUtf8(), "text/plain; charset=utf-8"_ba, status));
}

// The body of a Trimble service call (sent as text, so the page's origin needs
// no preflight) once its "key" is a tenant's map key; nullopt after a refusal.
std::optional<QJsonObject> trimbleBody(RequestContext &ctx, Response &refusal)
{
    const QJsonDocument document = QJsonDocument::fromJson(ctx.request.body);
    if (!document.isObject()) {
        refusal = trimbleFailure(400, u"The request body is not a JSON object."_s);
        return std::nullopt;
    }
    if (!isMapKey(ctx, document.object().value(u"key"_s).toString())) {
        refusal = trimbleFailure(403, u"The API key is not valid for Trimble Maps."_s);
        return std::nullopt;
    }
    return document.object();
}

// Points [{lat, lon}] (numbers) or [{Coords: {Lat, Lon}}] (texts); nullopt when
// one is neither.
std::optional<QList<RouteGeometry::Point>> trimblePoints(const QJsonArray &stops)
{
    QList<RouteGeometry::Point> points;
    for (const QJsonValue &value : stops) {
        const QJsonObject stop = value.toObject();
        const QJsonObject coords = stop.value(u"Coords"_s).toObject();
        bool latOk = false;
        bool lonOk = false;
        double latitude = 0;
        double longitude = 0;
        if (!coords.isEmpty()) {
            latitude = coords.value(u"Lat"_s).toString().toDouble(&latOk);
            longitude = coords.value(u"Lon"_s).toString().toDouble(&lonOk);
        } else {
            latOk = stop.value(u"lat"_s).isDouble();
            lonOk = stop.value(u"lon"_s).isDouble();
            latitude = stop.value(u"lat"_s).toDouble();
            longitude = stop.value(u"lon"_s).toDouble();
        }
        if (!latOk || !lonOk)
            return std::nullopt;
        points.append({latitude, longitude});
    }
    return points;
}

// POST "/maps/trimble/route": {key, stops [{lat, lon}], options, reportType} ->
// {legs: [[[lat, lon], ...]], reports: [mileage report, state report]}.
Response trimbleRoute(RequestContext &ctx)
{
    Response refusal = Response::empty();
    const std::optional<QJsonObject> body = trimbleBody(ctx, refusal);
    if (!body)
        return refusal;
    const std::optional<QList<RouteGeometry::Point>> points = trimblePoints(body->value(u"stops"_s).toArray());
    if (!points || points->size() < 2)
        return trimbleFailure(400, u"A route needs at least two stops with coordinates."_s);
    const std::optional<QList<RouteGeometry::Leg>> legs = RouteGeometry::legs(*points);
    if (!legs)
        return trimbleFailure(400, u"A stop lies outside the valid coordinates."_s);
    QJsonArray geometries;
    for (const RouteGeometry::Leg &leg : *legs) {
        QJsonArray line;
        for (const RouteGeometry::Point &point : leg.points)
            line.append(QJsonArray{point.latitude, point.longitude});
        geometries.append(line);
    }
    QJsonArray reports{StateReport::mileageReport(*legs)};
    if (body->value(u"reportType"_s).toString() == "state"_L1) {
        const bool avoidTolls = body->value(u"options"_s).toObject().value(u"tollDiscourage"_s).toBool();
        reports.append(StateReport::stateReport(*legs, avoidTolls));
    }
    return trimbleAnswer(Response::json(QJsonObject{{u"legs"_s, geometries}, {u"reports"_s, reports}}));
}

// POST "/maps/trimble/reports": {key, stops [{Coords}], reportType "State", ...}
// -> [state report].
Response trimbleReports(RequestContext &ctx)
{
    Response refusal = Response::empty();
    const std::optional<QJsonObject> body = trimbleBody(ctx, refusal);
    if (!body)
        return refusal;
    if (body->value(u"reportType"_s).toString() != "State"_L1)
        return trimbleFailure(400, u"Only state reports are answered here."_s);
    const std::optional<QList<RouteGeometry::Point>> points = trimblePoints(body->value(u"stops"_s).toArray());
    if (!points || points->size() < 2)
        return trimbleFailure(400, u"A report needs at least two stops with coordinates."_s);
    const std::optional<QList<RouteGeometry::Leg>> legs = RouteGeometry::legs(*points);
    if (!legs)
        return trimbleFailure(400, u"A stop lies outside the valid coordinates."_s);
    const bool avoidTolls = body->value(u"options"_s).toObject().value(u"TollRoads"_s).toInt() == 1;
    return trimbleAnswer(Response::json(QJsonArray{StateReport::stateReport(*legs, avoidTolls)}));
}

// POST "/maps/trimble/geocode": {key, address: {addr, city, state, zip} or
// {searchString}} -> [{Coords: {Lat, Lon}}] from the gazetteer.
Response trimbleGeocode(RequestContext &ctx)
{
    Response refusal = Response::empty();
    const std::optional<QJsonObject> body = trimbleBody(ctx, refusal);
    if (!body)
        return refusal;
    const QJsonObject address = body->value(u"address"_s).toObject();
    QStringList texts{address.value(u"searchString"_s).toString().trimmed()};
    const QString city = address.value(u"city"_s).toString().trimmed();
    const QString state = address.value(u"state"_s).toString().trimmed();
    if (!city.isEmpty())
        texts.append(state.isEmpty() ? city : city + u", "_s + state);
    QJsonArray found;
    for (const QString &text : std::as_const(texts)) {
        if (found.isEmpty() && !text.isEmpty())
            found = PickerDirectory::places(text, true, true, 1);
    }
    const QString zip = address.value(u"zip"_s).toString().trimmed();
    if (found.isEmpty() && !zip.isEmpty())
        found = PickerDirectory::zips(zip, 1);
    if (found.isEmpty())
        return trimbleFailure(404, u"The address could not be found."_s);
    const QJsonObject place = found.first().toObject();
    return trimbleAnswer(Response::json(QJsonArray{QJsonObject{
        {u"Coords"_s, QJsonObject{{u"Lat"_s, QString::number(place.value(u"latitude"_s).toDouble(), 'f', 6)},
                                  {u"Lon"_s, QString::number(place.value(u"longitude"_s).toDouble(), 'f', 6)}}}}}));
}

} // namespace

void MapRoutes::install(Router &apiRouter, Router &rootRouter)
{
    rootRouter.post(u"directions/v2:computeRoutes"_s, computeRoutes).open();
    rootRouter.get(u"maps/api/js"_s, googleMapsScript).open();
    rootRouter.get(u"maps/trimble.js"_s, trimbleMapsScript).open();
    rootRouter.post(u"maps/trimble/route"_s, trimbleRoute).open();
    rootRouter.post(u"maps/trimble/reports"_s, trimbleReports).open();
    rootRouter.post(u"maps/trimble/geocode"_s, trimbleGeocode).open();
    apiRouter.post(u"maps/distance"_s, distance);
}

} // namespace standin
