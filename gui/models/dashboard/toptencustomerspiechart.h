#pragma once

#include "gui/models/dashboard/widgetpiechartmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"

// "Top Customers": the ten customers with the largest gross of a period, one slice each.
class TopTenCustomersPieChart : public WidgetPieChartModel
{
    Q_OBJECT
    Q_PROPERTY(int calcByPeriod READ calcByPeriod WRITE setCalcByPeriod NOTIFY filterChanged)
    Q_PROPERTY(CustomPeriodListModel *periodFilterModel READ periodFilterModel CONSTANT)

public:
    explicit TopTenCustomersPieChart(QObject *parent = nullptr);

    int calcByPeriod() const { return m_calcByPeriod; }
    void setCalcByPeriod(int period);
    CustomPeriodListModel *periodFilterModel() const { return m_periods; }

    Q_INVOKABLE void load() override;
    QUrlQuery query() const override;
    // Loads with the dates entered in the period list.
    Q_INVOKABLE void calcByCustomPeriod();

public slots:
    void updateCustomSelector();

private:
    void handleReply(const HttpResult &result);

    CustomPeriodListModel *m_periods = nullptr;
    int m_calcByPeriod = 2;
};
