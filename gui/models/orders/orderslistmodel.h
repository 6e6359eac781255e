#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QList>
#include <QVariant>

// The orders list: beside the table's own query it always sends the pickup and
// delivery location, zip and radius filters, and the order groups when any are set.
class OrdersListModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit OrdersListModel(QObject *parent = nullptr);

public slots:
    // Each stores its value for the next request; none reloads the list.
    // Location ids follow the record-id rule: "0" stores the empty id.
    void setPickupLocationId(const QString &id) { m_pickupLocationId = DB::ForeignKey(id).text(); }
    void setDeliveryLocationId(const QString &id) { m_deliveryLocationId = DB::ForeignKey(id).text(); }
    void setPickupZip(const QString &zip) { m_pickupZip = zip; }
    void setDeliveryZip(const QString &zip) { m_deliveryZip = zip; }
    void setPickupRadius(int radius) { m_pickupRadius = radius; }
    void setDeliveryRadius(int radius) { m_deliveryRadius = radius; }
    void setGroups(const QList<QVariant> &groups) { m_groups = groups; }
    void clearFilters();

protected:
    QUrlQuery extraQuery() const override;

private:
    QString m_pickupLocationId;
    QString m_pickupZip;
    QString m_deliveryLocationId;
    QString m_deliveryZip;
    int m_pickupRadius = 0;
    int m_deliveryRadius = 0;
    QList<QVariant> m_groups;
};
