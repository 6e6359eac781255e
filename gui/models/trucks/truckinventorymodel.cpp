/*
 * Sets up the shared inventory editor for trucks, with its own texts for an id that cannot be read
 * or saved.
 */
#include "gui/models/trucks/truckinventorymodel.h"

TruckInventoryModel::TruckInventoryModel(QObject *parent)
    : InventoryEditModel(QStringLiteral("trucks"), QStringLiteral("truckId"),
                         tr("The inventory item cannot be read: its truck or record id is not valid."),
                         tr("The inventory item cannot be saved: its truck or record id is not valid."), parent)
{
}

#include "moc_truckinventorymodel.cpp"
