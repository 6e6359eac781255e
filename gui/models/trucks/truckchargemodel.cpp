/*
 * Sets up the shared charge editor for trucks: page, path, owner key and edit right.
 */
#include "gui/models/trucks/truckchargemodel.h"

TruckChargeModel::TruckChargeModel(QObject *parent)
    : UnitChargeModel(QStringLiteral("qrc:///qml/pages/edit/TruckChargePage.qml"), QStringLiteral("trucks"),
                      QStringLiteral("truckId"), RightsChecker::TruckChargesEdit, parent)
{
}

#include "moc_truckchargemodel.cpp"
