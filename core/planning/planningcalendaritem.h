#pragma once

#include "core/planning/planningcalendarevent.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One calendar item of a planning cell, as the trucks planning list sends it.
// The planning calendar models know it as PlanningCalendarItemsModel::PlanningCalendarItem.
struct PlanningCalendarItem
{
    quint32 id = 0;
    quint32 parentId = 0;
    QString parentProperty;
    QString tableName;
    QString title;
    QString color;
    QString toolTip;
    PlanningCalendarEvent orderEvent;
    PlanningCalendarEvent pickupDelay;
    PlanningCalendarEvent deliveryDelay;
    PlanningCalendarEvent pickupOverlap;
    PlanningCalendarEvent deliveryOverlap;

    bool operator==(const PlanningCalendarItem &other) const = default;

    // Registers the type and its list under their own names and under the
    // names the planning calendar models use, and PlanningCalendarEvent.
    // Safe to call more than once.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(PlanningCalendarItem)
