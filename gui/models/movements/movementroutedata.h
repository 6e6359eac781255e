#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class HttpResult;

// What a "maps/distance" reply measured besides the miles: kept by the movement
// editors until the next change of the route, and sent with the save only when a
// route was really drawn (a "polyline"), so no miles go out that were not measured.
struct MovementRouteData
{
    QVariant milesPerState;
    double pointDistance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    QString polyline;
    QString calculatedBy;

    void clear() { *this = MovementRouteData(); }
    // Takes the route fields of a reply: numbers missing read as 0, "milesPerState"
    // as the reply wrote it (the parsed rows split an object into dotted fields).
    void take(const HttpResult &result);
    // Adds the route keys to a save body when a polyline was received; "milesPerState"
    // only with withStates and when a value for it came.
    void addTo(QVariantMap &body, bool withStates) const;
};
