#pragma once

#include "core/planning/planningcalendaritem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>

#include <memory>

// A row's "calendarItems" as the reply wrote them, read into items the first time
// they are asked for: a planning page carries thousands of bars and a user sees a
// few rows of them at a time. Copies share the text and the items read from it,
// so a row is read once however many copies ask. Text that is no list of items
// (or no JSON) reads as no items.
class PlanningCalendarText
{
public:
    PlanningCalendarText() = default;
    // The text at json inside bytes; bytes is kept (shared, not copied).
    PlanningCalendarText(const QByteArray &bytes, QByteArrayView json);

    QByteArrayView json() const;
    // The items of the text, read on the first call.
    const QList<PlanningCalendarItem> &items() const;
    // Whether items() has read the text already.
    bool isRead() const;

    // Registers the type and its conversion to QList<PlanningCalendarItem>, so a
    // QVariant holding it answers value<QList<PlanningCalendarItem>>(). Safe to
    // call more than once.
    static void registerMetaType();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

Q_DECLARE_METATYPE(PlanningCalendarText)
