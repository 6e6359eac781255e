/*
 * Fits the shared recurring charge editor to trucks by giving it their page, collection, body key
 * and edit right.
 */
#include "gui/models/trucks/truckrecurringchargemodel.h"

TruckRecurringChargeModel::TruckRecurringChargeModel(QObject *parent)
    : UnitRecurringChargeModel(QStringLiteral("qrc:/qml/pages/edit/TruckRecurringChargePage.qml"), QStringLiteral("trucks"),
                               QStringLiteral("truckId"), RightsChecker::TruckChargesEdit, "TruckRecurringChargeModel",
                               parent)
{
}

QString TruckRecurringChargeModel::recurrenceText(int recurring)
{
    // Passes the same class name text as the constructor does.
    return UnitRecurringChargeModel::recurrenceText("TruckRecurringChargeModel", recurring);
}

#include "moc_truckrecurringchargemodel.cpp"
