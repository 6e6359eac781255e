/*
 * Fills the Love's record from the provider's keys through one table.
 */
#include "gui/models/fuelcards/lovesfuelcardmodel.h"

namespace {

// Each name must match a declared property exactly, since fillFromMap() looks it up at run time.
// The two-name rows fill the base's amount and quantity from the diesel keys.
const FuelCardTransactionModel::RecordKey kLovesKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"unit"},
    {"cardholderName"},
    {"driverCode"},
    {"product1Description"},
    {"truckStop"},
    {"city"},
    {"state"},
    {"totalAmountDue"},
    {"reeferCost"},
    {"defCost"},
    {"oilCost"},
    {"fee"},
    {"cashAdvanceAmount"},
    {"cashAdvanceCharges"},
    {"product1Amount"},
    {"reeferGallons"},
    {"defGallons"},
    {"quartsOfOil"},
    {"amount", "dieselGrossCost"},
    {"discount"},
    {"quantity", "dieselGallons"},
};

} // namespace

LovesFuelCardModel::LovesFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/LovesFuelCardPage.qml"), parent)
{
}

void LovesFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kLovesKeys);
}

#include "moc_lovesfuelcardmodel.cpp"
