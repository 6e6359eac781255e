#pragma once

#include <QMetaType>
#include <QObject>

// The extent of a bar of the planning calendar, or of a band inside it, counted in
// day columns from the left edge of the strip. The server computes both numbers;
// the client only carries them to the delegates.
class PlanningCalendarEvent
{
    Q_GADGET
    Q_PROPERTY(double xBegin READ xBegin CONSTANT)
    Q_PROPERTY(double partOfWeek READ partOfWeek CONSTANT)
public:
    PlanningCalendarEvent() = default;
    PlanningCalendarEvent(double xBegin, double partOfWeek)
        : m_xBegin(xBegin)
        , m_partOfWeek(partOfWeek)
    {
    }

    double xBegin() const { return m_xBegin; }
    double partOfWeek() const { return m_partOfWeek; }

    bool operator==(const PlanningCalendarEvent &other) const = default;

private:
    double m_xBegin = 0;
    double m_partOfWeek = 0;
};

Q_DECLARE_METATYPE(PlanningCalendarEvent)
