#include "gui/models/fuelcards/relayfuelcardmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kRelayKeys[] = {
    {"createdAt"},
    {"integrationId", "cardNumber"},
    {"city"},
    {"state"},
    {"driverName"},
    {"productType"},
    {"locationName"},
    {"quantity"},
    {"fees"},
    {"retailUnitPrice"},
    {"totalDiscountedPrice"},
    {"totalRetailPrice"},
    {"discountedUnitPrice"},
};

} // namespace

RelayFuelCardModel::RelayFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/RelayFuelCardPage.qml"), parent)
{
}

void RelayFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kRelayKeys);
}

#include "moc_relayfuelcardmodel.cpp"
