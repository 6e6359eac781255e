#pragma once

#include <QString>

// A named marker of a map: the text of its info window (lines separated by CR LF)
// and its position.
struct MapMarker
{
    QString name;
    QString info;
    double latitude = 0;
    double longitude = 0;
};
