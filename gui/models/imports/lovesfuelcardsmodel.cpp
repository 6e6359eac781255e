/*
 * Describes the Love's preview as a constant list of columns and hands it to ImportFuelCardsModel
 * together with the provider and the file kind. There is no parsing or upload logic here: each
 * entry ties a title to the key of the parsed row that fills it. A change to what the preview
 * shows is therefore a change to the list alone.
 */
#include "gui/models/imports/lovesfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

namespace {

using namespace FuelCardColumns;

// The first number of each entry is its place in the list, 0 to 22, with the two helper calls
// taking 0 and 1; a column put in the middle means renumbering those after it. Columns 11 to 18
// are pairs of a quantity and its cost: diesel, reefer, DEF and oil. The keys follow no common
// pattern ("dieselGrossCost" but "reeferCost"), so none can be derived from another. No entry asks
// for a number reading, so a driver code "0042" in the reply stays "0042".
constexpr Column kColumns[] = {
    transactionDate(0, 140),
    cardNumber(1, 120, kCentre),
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Unit"), "", 100, kShown, kLeft, Type::None, 2}, "unit"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Cardholder Name"), "", 150, kShown, kLeft, Type::None, 2}, "cardholderName"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Driver Code"), "", 100, kShown, kLeft, Type::None, 2}, "driverCode"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Product1 Description"), "", 170, kShown, kLeft, Type::None, 2}, "product1Description"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "Truck Stop"), "", 100, kShown, kLeft, Type::None, 2}, "truckStop"},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "City"), "", 100, kShown, kLeft, Type::None, 2}, "city"},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "State"), "", 50, kShown, kLeft, Type::None, 2}, "state"},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "Discount"), "", 100, kShown, kRight, Type::Money, 2}, "discount"},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "Total Amount Due"), "", 150, kShown, kRight, Type::Money, 2}, "totalAmountDue"},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Diesel Gallons"), "", 130, kShown, kRight, Type::Double, 3}, "dieselGallons"},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Diesel Gross Cost"), "", 150, kShown, kRight, Type::Money, 2}, "dieselGrossCost"},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Gallons"), "", 130, kShown, kRight, Type::Double, 3}, "reeferGallons"},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Cost"), "", 100, kShown, kRight, Type::Money, 2}, "reeferCost"},
    {{15, QT_TRANSLATE_NOOP("ImportTableModel", "DEF Gallons"), "", 100, kShown, kRight, Type::Double, 3}, "defGallons"},
    {{16, QT_TRANSLATE_NOOP("ImportTableModel", "DEF Cost"), "", 100, kShown, kRight, Type::Money, 2}, "defCost"},
    {{17, QT_TRANSLATE_NOOP("ImportTableModel", "Quarts of Oil"), "", 100, kShown, kRight, Type::Double, 3}, "quartsOfOil"},
    {{18, QT_TRANSLATE_NOOP("ImportTableModel", "Oil Cost"), "", 100, kShown, kRight, Type::Money, 2}, "oilCost"},
    {{19, QT_TRANSLATE_NOOP("ImportTableModel", "Fee"), "", 100, kShown, kRight, Type::Money, 2}, "fee"},
    {{20, QT_TRANSLATE_NOOP("ImportTableModel", "Cash Advance Amount"), "", 170, kShown, kRight, Type::Money, 2}, "cashAdvanceAmount"},
    {{21, QT_TRANSLATE_NOOP("ImportTableModel", "Cash Advance Charges"), "", 170, kShown, kRight, Type::Money, 2}, "cashAdvanceCharges"},
    {{22, QT_TRANSLATE_NOOP("ImportTableModel", "Product1 Amount"), "", 150, kShown, kRight, Type::Money, 2}, "product1Amount"},
};

} // namespace

// The class declares no Q_OBJECT, so there is no moc file to include below and its meta-object is
// the one inherited from its base.
LovesFuelCardsModel::LovesFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::LOVEs, FileKind::Csv, kColumns, parent)
{
}
