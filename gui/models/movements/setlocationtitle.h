#pragma once

#include <QString>

class QGeoLocation;

// Gives the location's address the text "name\naddress line" (the name alone
// without an address line, the line alone without a name, unchanged when the
// line is the name or already starts with it and a line feed).
void setLocationTitle(QGeoLocation &location, const QString &name);
