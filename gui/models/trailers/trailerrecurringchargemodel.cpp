/*
 * Points the shared recurring charge editor at trailers by handing it the trailer page, the
 * "trailers" path, the "trailerId" key and the edit right; loading, saving and the texts come from
 * UnitRecurringChargeModel.
 */
#include "gui/models/trailers/trailerrecurringchargemodel.h"

TrailerRecurringChargeModel::TrailerRecurringChargeModel(QObject *parent)
    : UnitRecurringChargeModel(QStringLiteral("qrc:/qml/pages/edit/TrailerRecurringChargePage.qml"), QStringLiteral("trailers"),
                               QStringLiteral("trailerId"), RightsChecker::TrailerChargesEdit, "TrailerRecurringChargeModel",
                               parent)
{
}

QString TrailerRecurringChargeModel::recurrenceText(int recurring)
{
    return UnitRecurringChargeModel::recurrenceText("TrailerRecurringChargeModel", recurring);
}

#include "moc_trailerrecurringchargemodel.cpp"
