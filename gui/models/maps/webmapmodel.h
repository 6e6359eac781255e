#pragma once

#include "gui/models/maps/mapmarker.h"
#include "gui/models/maps/routesinterface.h"

#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class MovementDistanceCalculator;

// The program's side of a map shown in a web page, one subclass per map
// provider. It keeps the map's routes (the route store of RoutesInterface) and
// named markers, drives the page only through the statements it emits by
// runJavaScript, decides when the page may calculate (not before it reported
// itself initialized, then once however often calc() was asked), counts the
// routes of a calculation pass until finished, and saves calculated miles.
// Markers and routes are two uses of the same model: with markers stored, calc()
// draws them and calculates no route.
class WebMapModel : public RoutesInterface
{
    Q_OBJECT
    Q_PROPERTY(QString pageUrl MEMBER pageUrl CONSTANT)
    Q_PROPERTY(bool showTollInfo MEMBER showTollInfo CONSTANT)
    Q_PROPERTY(double totalDistance READ totalDistance NOTIFY distanceChanged)
    Q_PROPERTY(double totalTollDistance READ totalTollDistance NOTIFY distanceChanged)
    Q_PROPERTY(double totalTollCost READ totalTollCost NOTIFY distanceChanged)

public:
    explicit WebMapModel(QObject *parent = nullptr);

    void setRouteLocations(const QList<QGeoLocation> &locations, uint routeId) override;

    double totalDistance() const { return total(&RouteRecord::distance); }
    double totalTollDistance() const { return total(&RouteRecord::tollDistance); }
    double totalTollCost() const { return total(&RouteRecord::tollCost); }

    // Draws the markers or calculates the routes; before the page is initialized
    // only remembers that it was asked.
    Q_INVOKABLE void calc();
    // Appends to the route, creating it when absent. Nothing is calculated.
    Q_INVOKABLE void addLocation(const QGeoLocation &location, uint routeId);
    // The setters below change an existing route only and emit nothing.
    Q_INVOKABLE void setSaveEnabled(bool saveEnabled, uint routeId);
    Q_INVOKABLE void setLocked(bool locked, uint routeId);
    Q_INVOKABLE void setRouteOrder(int order, uint routeId);
    Q_INVOKABLE void setRouteStartWaypointId(const QVariant &waypointId, uint routeId);
    Q_INVOKABLE void setRouteMetrics(double distance, double tollDistance, double tollCost, uint routeId);
    // The route's stored legs, maps with "polyline" and "distance" (and whatever
    // else was stored per leg); valid when they cover every leg with a polyline.
    Q_INVOKABLE void setRoutePolylines(const QVariantList &polylines, uint routeId);
    // Removes every route and marker ("clear()" to the page when it shows any).
    Q_INVOKABLE void clear();
    // Posts the save-enabled, unlocked routes to the order's movement miles,
    // after the provider's save preparation when it needs one. A failed post
    // ends in error(text).
    Q_INVOKABLE void saveMiles(uint orderId);
    Q_INVOKABLE void savePreplanningMiles(uint orderId);
    Q_INVOKABLE void saveRouteWaypoints(uint routeId, uint orderId);
    // True for an unknown route, false for a locked one, else its save flag.
    Q_INVOKABLE bool draggable(uint routeId) const;
    Q_INVOKABLE void addMarker(const QString &name, const QString &info, const QGeoCoordinate &coord);

    // The route as the server stores it: "routeId", "distance", "tollDistance",
    // "tollCost", "coordinates", "pointsDistance", "startWaypointId" (when set),
    // "legs" and "calculatedBy" ("trimble" when the first leg has miles per state).
    QVariantMap routeJson(uint routeId) const;
    // {"lat", "lng", "waypoint"} per location; "waypoint" is true for a stop.
    static QVariantList coordinatesList(const QList<QGeoLocation> &locations);
    // [[lat, lng], [lat, lng]] per pair of consecutive coordinates; [] for a pair
    // with an invalid coordinate.
    QJsonArray coordinateLegs(uint routeId) const;
    // {"location": "lat,lng" with six decimals (or the address), "title": the address or the location}.
    static QJsonObject locationObject(const QGeoLocation &location);

public slots:
    // True when the provider must recalculate before miles can be saved; it
    // then emits savePreparationFinished once that has ended.
    virtual bool prepareForSave();
    virtual void onTitleChanged(const QString &title);
    virtual void onError(const QString &error);
    virtual void onRouteChanged(const QVariantMap &response, uint routeId);
    virtual void onRouteCalculationStarted(uint routeId);

signals:
    void runJavaScript(const QString &script);
    void error(const QString &error);
    void initialized();
    void distanceChanged(uint routeId = 0);
    void finished();
    void disableDragging(bool disable);
    void savePreparationFinished(bool success);

protected:
    // A location without altitude is a stop the user entered; one with an altitude a via point.
    static bool isStop(const QGeoCoordinate &coordinate);
    // The title of a stop's marker: its address text (formatted when generated
    // from its parts), else "lat,lng" with six significant digits each.
    static QString stopTitle(const QGeoLocation &location);
    // One marker {"lat", <longitudeKey>, "title"} per valid stop of the route.
    QJsonArray stopMarkers(uint routeId, const QString &longitudeKey) const;
    // The route's place among the page's routes: its order, or its id when none is set.
    int pageOrder(uint routeId) const;

    // Calculates every route of the store; runs only on an initialized page.
    virtual void calculateRoutes() = 0;

    // Starts counting a calculation pass; an empty store finishes at once.
    void beginCompletionPass();
    // Counts one route as done; finished follows the last route of the store.
    void completeRoute();
    // Counts the route and every route after it as done: a pass that stops there
    // never reaches them.
    void completeRoutesFrom(uint routeId);
    // The route's coordinates from a calculation (via points with altitude):
    // stops take the stored stops in order, with their addresses; their
    // coordinate becomes the calculated one unless keepValidStops and it is valid.
    void applyRouteCoordinates(const QList<QGeoCoordinate> &calculated, uint routeId, bool keepValidStops);
    // One "addMarker(...);" per marker in name order, "fitMarkers();", finished.
    void drawMarkers();
    // Sorts the markers by name and drops those added under a name before its last one.
    void sortMarkers();

    bool pageInitialized = false;
    bool calculationPending = false;
    int completionCount = 1;
    QString pageUrl;
    bool savePending = false;
    uint pendingSaveOrderId = 0;
    // In the order added; drawMarkers() puts them in name order, the marker
    // added last under a name in place of the earlier ones.
    QList<MapMarker> markers;

private:
    void onInitialized();
    void onSavePreparationFinished(bool success);
    void runCalculation();
    // routeJson of every save-enabled route that is not locked, by route id.
    QVariantList saveableRoutes() const;
    // Reports a failed miles post through error.
    void watch(MovementDistanceCalculator *post);
};
