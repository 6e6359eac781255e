#include "gui/models/fuelcards/tcsfuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kTcsKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"unitNumber"},
    {"driverName"},
    {"trailerNumber"},
    {"truckStop"},
    {"city"},
    {"state"},
    {"checkDriverInformation"},
    {"bioAmount"},
    {"bioDiscount"},
    {"reeferAmount"},
    {"reeferDiscount"},
    {"oilAmount"},
    {"defAmount"},
    {"gasAmount"},
    {"cash"},
    {"checkAmount"},
    {"fuelDiscount"},
    {"companyDiscount"},
    {"driverDiscount"},
    {"fee"},
    {"fuelAmount"},
    {"fuelPpg"},
    {"bioPpg"},
    {"reeferPpg"},
    {"defPpg"},
    {"gasPpg"},
    {"bioQuantity"},
    {"reeferQuantity"},
    {"oilQuantity"},
    {"defQuantity"},
    {"gasQuantity"},
    {"amount"},
    {"discount"},
    {"quantity", "fuelQuantity"},
};

} // namespace

TcsFuelCardModel::TcsFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/TcsFuelCardPage.qml"), parent)
{
}

void TcsFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kTcsKeys);
}

#include "moc_tcsfuelcardmodel.cpp"
