#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Process-wide constants read by several subsystems. None changes at run time.
namespace Constants {

// Google Routes API
extern const QByteArray routeFieldMask;
extern const QString travelModeDriving;
extern const QString routeQualityHigh;
extern const QString routeQualityOverview;

// Server resource of e-mail sending accounts
extern const QString emailAccountResource;
// Put by the accounting export in place of a reference its lookups do not hold
extern const QString missingReferenceMarker;
// Application id handed to the accounting SDK proxy after "-i"
extern const QString accountingApplicationId;

// File-type signatures: images as lower-case hex of the leading bytes, PDF markers as bytes
extern const QByteArray pngSignatureHex;
extern const QByteArray jpegSignatureHex;
extern const QByteArray bmpSignatureHex;
extern const QByteArray pdfHeader;
extern const QByteArray pdfEndOfFile;

} // namespace Constants

// Two-letter code -> English name of the 50 states, DC and the five inhabited territories.
QMap<QString, QString> usStateNames();
// The same table for the state pickers and filters: a shared copy, in code order.
QMap<QString, QString> usStates();
