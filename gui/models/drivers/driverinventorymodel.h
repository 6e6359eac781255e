#pragma once

#include "gui/models/drivers/inventoryeditmodel.h"

// The editor of one inventory item a driver carries: its name, date, quantity and
// comments. The truck inventory editor has the same record with the truck in
// place of the driver, on the same page, and sets up a new item the same way.
class DriverInventoryModel : public InventoryEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)

public:
    explicit DriverInventoryModel(QObject *parent = nullptr);

    // A record id: a text reading as 0 is stored as the empty text.
    QString driverId() const { return ownerId(); }
    void setDriverId(const QString &driverId) { setOwnerId(driverId); }
};
