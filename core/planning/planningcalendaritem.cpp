#include "core/planning/planningcalendaritem.h"

#include <mutex>

void PlanningCalendarItem::registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QMetaType item = QMetaType::fromType<PlanningCalendarItem>();
        const QMetaType list = QMetaType::fromType<QList<PlanningCalendarItem>>();
        item.id();
        list.id();
        qRegisterMetaType<PlanningCalendarEvent>("PlanningCalendarEvent");
        QMetaType::registerNormalizedTypedef("PlanningCalendarItemsModel::PlanningCalendarItem", item);
        QMetaType::registerNormalizedTypedef("QList<PlanningCalendarItemsModel::PlanningCalendarItem>", list);
    });
}
