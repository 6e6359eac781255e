#include "gui/models/fuelcards/quikqfuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kQuikqKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"unitNumber"},
    {"driverName"},
    {"trailerNumber"},
    {"transactionNumber"},
    {"sequenceNumber"},
    {"posTicketNumber"},
    {"truckStop"},
    {"city"},
    {"state"},
    {"productDescription"},
    {"tax"},
    {"fee"},
    {"ppg"},
    {"adjustedPpg"},
    {"total"},
    {"amount"},
    {"discount"},
    {"quantity"},
};

} // namespace

QuikqFuelCardModel::QuikqFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/QuikqFuelCardPage.qml"), parent)
{
}

void QuikqFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kQuikqKeys);
}

#include "moc_quikqfuelcardmodel.cpp"
