#include "gui/models/trailers/trailerchargemodel.h"

TrailerChargeModel::TrailerChargeModel(QObject *parent)
    : UnitChargeModel(QStringLiteral("qrc:///qml/pages/edit/TrailerChargePage.qml"), QStringLiteral("trailers"),
                      QStringLiteral("trailerId"), RightsChecker::TrailerChargesEdit, parent)
{
}

#include "moc_trailerchargemodel.cpp"
