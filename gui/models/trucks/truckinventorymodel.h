#pragma once

#include "gui/models/drivers/inventoryeditmodel.h"

// The editor of one inventory item kept on a truck: the driver inventory's record
// with the truck in place of the driver, on the same page.
class TruckInventoryModel : public InventoryEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)

public:
    explicit TruckInventoryModel(QObject *parent = nullptr);

    // A record id: a text reading as 0 is stored as the empty text.
    QString truckId() const { return ownerId(); }
    void setTruckId(const QString &id) { setOwnerId(id); }
};
