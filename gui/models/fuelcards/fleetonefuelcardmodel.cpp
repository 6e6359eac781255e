/*
 * Fills the product lists that the Fleet One page offers and loads a transaction from a record
 * map. The constructor gives the base class the page address and builds the lists. loadFromMap has
 * no field code of its own: it hands the map and the key table to the base class's fillFromMap, so
 * the table decides which fields are loaded.
 */
#include "gui/models/fuelcards/fleetonefuelcardmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

namespace {

// The one-name entries repeat the property names in the header, except discount, which this class
// does not declare; nor does it declare quantity or amount.
const FuelCardTransactionModel::RecordKey kFleetOneKeys[] = {
    {"date"},
    {"cardNumber"},
    {"unitNumber"},
    {"truckStopNumber"},
    {"truckStopName"},
    {"truckStopCity"},
    {"truckStopState"},
    {"productCode1"},
    {"productCode2"},
    {"productCode3"},
    {"reeferAmount"},
    {"productAmount1"},
    {"productAmount2"},
    {"productAmount3"},
    {"fuelRelatedFees"},
    {"cashAdvance"},
    {"cashAdvanceFees"},
    {"totalAmount"},
    {"reeferGallons"},
    {"netPPU"},
    {"quantity", "dieselGallons"},
    {"amount", "dieselAmount"},
    {"discount"},
};

} // namespace

FleetOneFuelCardModel::FleetOneFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/FleetOneFuelCardPage.qml"), parent)
    , m_product1Model(new ComboBoxListModel(this))
    , m_product2Model(new ComboBoxListModel(this))
    , m_product3Model(new ComboBoxListModel(this))
{
    // Three lists of the same rows: each combo box keeps its own.
    for (ComboBoxListModel *products : {m_product1Model, m_product2Model, m_product3Model}) {
        // The codes are text, like the m_productCode members, so the blank row's empty text stays
        // distinct from Additives, whose code is "0".
        products->addItem(QStringLiteral(" "), QString());
        products->addItem(tr("Additives"), QStringLiteral("0"));
        products->addItem(tr("Tire repair"), QStringLiteral("1"));
        products->addItem(tr("Tire Purchase"), QStringLiteral("4"));
        products->addItem(tr("Parts"), QStringLiteral("7"));
        products->addItem(tr("Misc"), QStringLiteral("9"));
    }
}

void FleetOneFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kFleetOneKeys);
}

#include "moc_fleetonefuelcardmodel.cpp"
