#pragma once

#include "gui/models/orders/orderslistmodel.h"

// The orders pane of the planning board: the orders list that also fetches each row's
// truck, carrier, type and hold mark.
class OrdersPlanningListModel : public OrdersListModel
{
    Q_OBJECT
    Q_PROPERTY(bool dispatchEnabled READ dispatchEnabled WRITE setDispatchEnabled NOTIFY dispatchEnabledChanged)
public:
    explicit OrdersPlanningListModel(QObject *parent = nullptr);

    bool dispatchEnabled() const { return m_dispatchEnabled; }
    void setDispatchEnabled(bool enabled);

    // What the board asks of a loaded row; 0, 0, 0 and false past the loaded rows.
    uint truckId(int row) const;
    uint carrierId(int row) const;
    // The row's OrderModel::Type read from its key name; -1 for a name without one.
    int orderType(int row) const;
    bool hold(int row) const;

signals:
    void dispatchEnabledChanged();

protected:
    // The column of the order's file kinds shows their texts.
    QVariant formatValue(int visualColumn, const QVariant &value) const override;
    QStringList extraFields() const override;

private:
    enum ExtraField {
        TruckIdField,
        CarrierIdField,
        TypeField,
        HoldField,
    };

    bool m_dispatchEnabled = true;
};
