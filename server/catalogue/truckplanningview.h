#pragma once

#include "server/filters/filtercontext.h"
#include "server/filters/sqlfragment.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace standin {

class RecordStore;
struct RecordScope;

// The planning board's view of the trucks ("trucks-planning"). Its list takes the
// board's query items:
//   "weekNumber"     the week shown, in weeks from the current one (default 0);
//   "truckStatuses"  order statuses 1 to 3, comma-separated: trucks on an order of
//                    one of them whose planned span covers today;
//   "driverGroups"   driver group ids, comma-separated: trucks whose driver is in one;
//   "nearbyZip", "nearbyDate", "nearbyRadius": trucks whose position on that date
//                    (the delivery zip of their last order delivered by then, else
//                    their own "locationZip") lies within the radius in miles of the
//                    zip's coordinates (radius 0: the same zip);
//   "calendarEnabled" read by the client only.
// Empty items say nothing; values of the wrong form are a 400. Each listed truck's
// week values come from rowValues: the day texts "monday" to "nextMonday", the bars
// "calendarItems", "postingData" (JSON text), "isLastMessageFromChat",
// "driverPhone", "lastMovementOrderId" and "companyId".
class TruckPlanningView
{
public:
    static SqlFragment where(const FilterContext &context, const QUrlQuery &query);
    static void rowValues(const RecordStore &store, const RecordScope &scope, const QUrlQuery &query,
                          QJsonObject &record);
};

} // namespace standin
