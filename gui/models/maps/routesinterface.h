#pragma once

#include "gui/models/maps/routerecord.h"

#include <QGeoLocation>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The base of every map and route model: the routing options of the configured
// map provider and the route store, the routes of the map by route id in
// ascending order. Reading a route never creates it; a missing route reads as a
// default record.
class RoutesInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint hazMatType READ hazMatType WRITE setHazMatType NOTIFY hazMatTypeChanged)

public:
    explicit RoutesInterface(QObject *parent = nullptr);

    // Afterwards the store holds a default record with these locations under
    // routeId (replacing whatever was there), calculated as soon as possible.
    virtual void setRouteLocations(const QList<QGeoLocation> &locations, uint routeId) = 0;

    uint hazMatType() const { return m_hazMatType; }
    void setHazMatType(uint type);

    Q_INVOKABLE double distance(uint routeId) const { return route(routeId).distance; }
    Q_INVOKABLE double distance() const { return distance(0); }
    Q_INVOKABLE double tollDistance(uint routeId) const { return route(routeId).tollDistance; }
    Q_INVOKABLE double tollDistance() const { return tollDistance(0); }
    Q_INVOKABLE double tollCost(uint routeId) const { return route(routeId).tollCost; }
    Q_INVOKABLE double tollCost() const { return tollCost(0); }
    Q_INVOKABLE QList<double> pointsDistance(uint routeId) const { return route(routeId).pointsDistance; }
    Q_INVOKABLE QList<double> pointsDistance() const { return pointsDistance(0); }
    Q_INVOKABLE QList<QGeoLocation> coordinates(uint routeId) const { return route(routeId).coordinates; }
    Q_INVOKABLE QList<QGeoLocation> coordinates() const { return coordinates(0); }
    // A copy of the route's record (legs, polylines, leg miles), a default one when absent.
    RouteRecord routeRecord(uint routeId) const { return route(routeId); }

    // Empties the calculated miles, tolls, points distances and legs; the
    // coordinates, stored polylines and leg distances, flags and ids stay.
    static void clearRouteResults(RouteRecord &record);

    // The routing options, written by the map model factory right after creation.
    bool highwayOnly = false;
    bool avoidHighways = false;
    bool avoidTolls = false;
    bool showTollInfo = false;
    bool bordersClose = true;
    uint typeRouting = 0;
    QString mapKey;

signals:
    void hazMatTypeChanged();

protected:
    // A copy of the route, or a default record when there is none.
    RouteRecord route(uint routeId) const { return routes.value(routeId); }
    // The route, created with the defaults when absent.
    RouteRecord &routeForWrite(uint routeId) { return routes[routeId]; }
    // The sum of one field over every route, in ascending route id order.
    double total(double RouteRecord::*field) const;

    QMap<uint, RouteRecord> routes;

private:
    uint m_hazMatType = 0;   // an OrderModel::HazMatType
};
