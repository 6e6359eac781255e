#include "gui/models/fuelcards/compassfuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kCompassKeys[] = {
    {"tranDate", "transactionDate"},
    {"cardNumber"},
    {"invoice"},
    {"unit"},
    {"city"},
    {"state"},
    {"fee"},
    {"reeferAmount"},
    {"reeferDiscount"},
    {"additive"},
    {"cash"},
    {"carrierCashAdvanceFee"},
    {"oil"},
    {"other"},
    {"totalToPay"},
    {"ppg"},
    {"defQuantity"},
    {"defppg"},
    {"reeferQuantity"},
    {"reeferPpg"},
    {"costPlusDiscount"},
    {"amount"},
    {"discount"},
    {"quantity"},
};

} // namespace

CompassFuelCardModel::CompassFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/CompassFuelCardPage.qml"), parent)
{
}

void CompassFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kCompassKeys);
}

#include "moc_compassfuelcardmodel.cpp"
