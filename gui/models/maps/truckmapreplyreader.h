#pragma once

#include "core/network/jsontextcursor.h"
#include "gui/models/maps/truckposition.h"

#include <QByteArrayView>
#include <QList>

// Reads the truck map's reply (an array of trucks) from its bytes without
// building a document, each truck's members in one pass. The reply is checked
// as plain JSON first (ListReplyReader::isPlainJson); a text with escapes, or
// anything else plain reading refuses, makes read() answer false, and the
// caller reads the document instead. The values are those the document gives.
class TruckMapReplyReader : private JsonTextCursor
{
public:
    // Appends the reply's trucks (an element that is no object as an empty
    // truck); false (trucks as they were) when the caller must read the document.
    bool read(QByteArrayView json, QList<TruckPosition> &trucks);

private:
    enum Field { Id, Unit, Address, Driver, CoDriver, Trailer, TrailerType, Provider, Date, Count };

    bool readTruck(TruckPosition &truck);
    bool readMember(QByteArrayView key, TruckPosition &truck);
    // A text member as the document's text of it: texts, whole numbers as their
    // digits, other numbers "0", anything else empty.
    bool readText(Field field, QString &text);
    bool readCoordinate(double &coordinate);

    // The last text read for each field, by its bytes: columns repeat their
    // values from truck to truck (types, providers, places).
    struct LastText
    {
        QByteArrayView raw;
        QString text;
    };
    LastText m_last[Count];
};
