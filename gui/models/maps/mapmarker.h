#pragma once

#include <QGeoCoordinate>
#include <QString>

// A named marker of a map: the text of its info window (lines separated by CR LF)
// and its position.
struct MapMarker
{
    QString info;
    QGeoCoordinate coordinate;
};
