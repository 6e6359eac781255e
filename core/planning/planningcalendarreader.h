#pragma once

#include "core/network/jsontextcursor.h"
#include "core/planning/planningcalendaritem.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QList>

// Reads a row's "calendarItems" from its JSON text, checked already, without
// building a document: a planning page carries thousands of them. Reads the
// values the items hold as the list's document would give them; a text with
// escapes, a key twice in one object or anything past the items' own shape
// makes read() answer false, and the caller reads the document instead.
//
// One reader serves all rows of a reply: it keeps views of the texts it read,
// so the bytes of every json it is given must outlive it.
class PlanningCalendarReader : private JsonTextCursor
{
public:
    // Appends the items of json; false (items as they were) when the caller
    // must read the document.
    bool read(QByteArrayView json, QList<PlanningCalendarItem> &items);

    // The items of a "calendarItems" document: each element as an item (others
    // empty items), ids outside 32 bits and texts that hold no number as 0.
    static QList<PlanningCalendarItem> itemsOf(const QJsonArray &calendar);
    // The items of any JSON text through its document: none when it is no JSON
    // or no list.
    static QList<PlanningCalendarItem> itemsOf(QByteArrayView json);

private:
    bool readItem(PlanningCalendarItem &item);
    bool readEvent(PlanningCalendarEvent &event);
    // The number of a number, or of a text holding one (0 when it holds none).
    bool readNumber(double &number);
    bool readId(quint32 &id);
};
