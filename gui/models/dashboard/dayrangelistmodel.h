#pragma once

#include "gui/models/dashboard/widgetdatalistmodel.h"

// A data list over the orders of today or the last week, by pickup or by
// delivery date: the base of the "Dispatch" and "Orders" widgets.
class DayRangeListModel : public WidgetDataListModel
{
    Q_OBJECT
    Q_PROPERTY(bool calcByPickup READ calcByPickup WRITE setCalcByPickup NOTIFY filterChanged)
    Q_PROPERTY(bool calcPerDay READ calcPerDay WRITE setCalcPerDay NOTIFY filterChanged)

public:
    DayRangeListModel(const QString &path, QObject *parent = nullptr);

    bool calcByPickup() const { return m_calcByPickup; }
    void setCalcByPickup(bool on);
    bool calcPerDay() const { return m_calcPerDay; }
    void setCalcPerDay(bool on);

    // "dateTo" today, "dateFrom" today or a week before, "type" pickup or delivery.
    QUrlQuery query() const override;

private:
    bool m_calcByPickup = true;
    bool m_calcPerDay = true;
};
