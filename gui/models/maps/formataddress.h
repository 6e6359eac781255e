#pragma once

#include <QGeoAddress>
#include <QString>

// One line of an address: the street, the city, the state and postal code
// ("TX 75201", either alone), the country, the non-empty parts joined with ", ".
QString formatAddress(const QGeoAddress &address);
