#pragma once

#include "gui/models/dashboard/widgetdatalistmodel.h"

// The "Orders" widget: the server's figures of the day or the last week, by pickup or by delivery date.
class OrdersModel : public WidgetDataListModel
{
    Q_OBJECT
    Q_PROPERTY(bool calcByPickup READ calcByPickup WRITE setCalcByPickup NOTIFY filterChanged)
    Q_PROPERTY(bool calcPerDay READ calcPerDay WRITE setCalcPerDay NOTIFY filterChanged)

public:
    explicit OrdersModel(QObject *parent = nullptr);

    bool calcByPickup() const { return m_calcByPickup; }
    void setCalcByPickup(bool on);
    bool calcPerDay() const { return m_calcPerDay; }
    void setCalcPerDay(bool on);

    QUrlQuery query() const override;

private:
    bool m_calcByPickup = true;
    bool m_calcPerDay = true;
};
