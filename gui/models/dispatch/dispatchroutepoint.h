#pragma once

#include "core/db/foreignkey.h"

#include <QGeoLocation>
#include <QString>
#include <QVariantMap>

// One waypoint of a dispatch list's locked or editable route. The leg fields
// (polyline, miles, tolls, metadata) describe the leg that ends here; on the
// first waypoint of a list they belong to no leg. A stop's coordinate has no
// altitude, a via point's has altitude 0.
struct DispatchRoutePoint
{
    QGeoLocation location;
    // The order stop the waypoint stands for; empty for via, start and end points.
    DB::ForeignKey orderStopId;
    QString polyline;
    double distance = 0;
    double tollDistance = 0;
    double tollCost = 0;
    // Further data of the leg; "milesPerState" marks legs that carry their own tolls.
    QVariantMap metadata;
    bool waypoint = false;
};
