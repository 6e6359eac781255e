#pragma once

#include "gui/models/dashboard/widgetbarchartmodel.h"

// "Gross Ratio": the company's gross by day (one bar set per row of the reply)
// or by week (one bar per row), by pickup or by delivery date.
class DailyGrossBarChart : public WidgetBarChartModel
{
    Q_OBJECT
    Q_PROPERTY(bool calcByPickup READ calcByPickup WRITE setCalcByPickup NOTIFY filterChanged)
    Q_PROPERTY(bool calcPerDay READ calcPerDay WRITE setCalcPerDay NOTIFY filterChanged)

public:
    explicit DailyGrossBarChart(QObject *parent = nullptr);

    bool calcByPickup() const { return m_calcByPickup; }
    void setCalcByPickup(bool on);
    bool calcPerDay() const { return m_calcPerDay; }
    void setCalcPerDay(bool on);

    Q_INVOKABLE void load() override;
    QUrlQuery query() const override;

private:
    void handleReply(const HttpResult &result);

    bool m_calcByPickup = true;
    bool m_calcPerDay = true;
};
