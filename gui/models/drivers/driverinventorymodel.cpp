/*
 * Sets up the shared inventory editor for a driver by passing the driver path, the owner's field
 * name and the two messages.
 */
#include "gui/models/drivers/driverinventorymodel.h"

DriverInventoryModel::DriverInventoryModel(QObject *parent)
    : InventoryEditModel(QStringLiteral("drivers"), QStringLiteral("driverId"),
                         tr("The inventory item cannot be read: its driver or record id is not valid."),
                         tr("The inventory item cannot be saved: its driver or record id is not valid."), parent)
{
}

#include "moc_driverinventorymodel.cpp"
