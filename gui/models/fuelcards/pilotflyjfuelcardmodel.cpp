#include "gui/models/fuelcards/pilotflyjfuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kPilotFlyJKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"cardDescription"},
    {"storeCity"},
    {"storeState"},
    {"product"},
    {"driver"},
    {"trailer"},
    {"vehicle"},
    {"merchandise"},
    {"detailTotal"},
    {"invoiceAmount"},
    {"transactionNumber"},
    {"storeNumber"},
    {"odometer"},
    {"amount", "fuel"},
    {"discount"},
    {"quantity"},
};

} // namespace

PilotFlyJFuelCardModel::PilotFlyJFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/PilotFlyJFuelCardPage.qml"), parent)
{
}

void PilotFlyJFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kPilotFlyJKeys);
}

#include "moc_pilotflyjfuelcardmodel.cpp"
