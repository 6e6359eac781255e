#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One span of a calendar item within its week: where it begins and which part
// of the week it covers.
struct PlanningCalendarSpan
{
    double xBegin = 0;
    double partOfWeek = 0;

    bool operator==(const PlanningCalendarSpan &other) const = default;
};

// One calendar item of a planning cell, as the trucks planning list sends it.
// The planning calendar models know it as PlanningCalendarItemsModel::PlanningCalendarItem.
struct PlanningCalendarItem
{
    int id = 0;
    int parentId = 0;
    QString parentProperty;
    QString tableName;
    QString title;
    QString color;
    QString toolTip;
    PlanningCalendarSpan orderEvent;
    PlanningCalendarSpan pickupDelay;
    PlanningCalendarSpan deliveryDelay;
    PlanningCalendarSpan pickupOverlap;
    PlanningCalendarSpan deliveryOverlap;

    bool operator==(const PlanningCalendarItem &other) const = default;

    // Registers the type and its list under their own names and under the
    // names the planning calendar models use. Safe to call more than once.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(PlanningCalendarItem)
