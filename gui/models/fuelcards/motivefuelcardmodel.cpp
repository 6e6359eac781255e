#include "gui/models/fuelcards/motivefuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kMotiveKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"driverName"},
    {"vehicleId"},
    {"merchantName"},
    {"merchantCity"},
    {"merchantState"},
    {"invoiceNumber"},
    {"category1"},
    {"category2"},
    {"category3"},
    {"description1"},
    {"description2"},
    {"description3"},
    {"amountPaid"},
    {"rebates"},
    {"netAmount"},
    {"cost1"},
    {"cost2"},
    {"cost3"},
    {"rebate1"},
    {"rebate2"},
    {"rebate3"},
    {"netAmount1"},
    {"netAmount2"},
    {"netAmount3"},
    {"quantity1"},
    {"quantity2"},
    {"quantity3"},
    {"pricePerUnit1"},
    {"pricePerUnit2"},
    {"pricePerUnit3"},
    {"yourPrice1"},
    {"yourPrice2"},
    {"yourPrice3"},
};

} // namespace

MotiveFuelCardModel::MotiveFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/MotiveFuelCardPage.qml"), parent)
{
}

void MotiveFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kMotiveKeys, Announce::Silent);
}

#include "moc_motivefuelcardmodel.cpp"
