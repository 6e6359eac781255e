/*
 * Describes the preview of TCS transactions as a constant list of 36 columns and passes it to
 * ImportFuelCardsModel with the provider and the CSV file kind. One row carries a whole
 * transaction, with a block of columns for each product: fuel, bio, reefer, oil, DEF and gas.
 * After these come the cash and check columns, the discounts, the fee and the total amount. The
 * class itself adds no logic, so the list is the place to change what is shown.
 */
#include "gui/models/imports/tcsfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

namespace {

using namespace FuelCardColumns;

// The product blocks differ in length, so a column's place cannot be calculated from its product.
// Fuel (8 to 11), bio (12 to 15) and reefer (16 to 19) have amount, quantity, price per gallon and
// discount. Oil (20 and 21) has only amount and quantity, while DEF (22 to 24) and gas (25 to 27)
// have no discount. A discount added to the gas block would take place 28 and move the eight
// columns from "cash" on by one. "discount", "companyDiscount" and "driverDiscount" are keys of
// their own beside the discounts of the products, and "amount" is separate from "fuelAmount".
constexpr Column kColumns[] = {
    transactionDate(0, 100),
    cardNumber(1, 100, kCentre),
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Unit Number"), "", 100, kShown, kLeft, Type::None, 2}, "unitNumber"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Driver Name"), "", 100, kShown, kLeft, Type::None, 2}, "driverName"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Trailer Number"), "", 100, kShown, kLeft, Type::None, 2}, "trailerNumber"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Truck Stop"), "", 100, kShown, kLeft, Type::None, 2}, "truckStop"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "City"), "", 100, kShown, kLeft, Type::None, 2}, "city"},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "State"), "", 50, kShown, kLeft, Type::None, 2}, "state"},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel Amount"), "", 100, kShown, kRight, Type::Money, 2}, "fuelAmount"},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "fuelQuantity"},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel Ppg"), "", 100, kShown, kRight, Type::Money, 3}, "fuelPpg"},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel Discount"), "", 100, kShown, kRight, Type::Money, 2}, "fuelDiscount"},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Bio Amount"), "", 100, kShown, kRight, Type::Money, 2}, "bioAmount"},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Bio Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "bioQuantity"},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "Bio Ppg"), "", 100, kShown, kRight, Type::Money, 3}, "bioPpg"},
    {{15, QT_TRANSLATE_NOOP("ImportTableModel", "Bio Discount"), "", 100, kShown, kRight, Type::Money, 2}, "bioDiscount"},
    {{16, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Amount"), "", 100, kShown, kRight, Type::Money, 2}, "reeferAmount"},
    {{17, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "reeferQuantity"},
    {{18, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Ppg"), "", 100, kShown, kRight, Type::Money, 3}, "reeferPpg"},
    {{19, QT_TRANSLATE_NOOP("ImportTableModel", "Reefer Discount"), "", 100, kShown, kRight, Type::Money, 2}, "reeferDiscount"},
    {{20, QT_TRANSLATE_NOOP("ImportTableModel", "Oil Amount"), "", 100, kShown, kRight, Type::Money, 2}, "oilAmount"},
    {{21, QT_TRANSLATE_NOOP("ImportTableModel", "Oil Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "oilQuantity"},
    {{22, QT_TRANSLATE_NOOP("ImportTableModel", "Def Amount"), "", 100, kShown, kRight, Type::Money, 2}, "defAmount"},
    {{23, QT_TRANSLATE_NOOP("ImportTableModel", "Def Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "defQuantity"},
    {{24, QT_TRANSLATE_NOOP("ImportTableModel", "Def Ppg"), "", 100, kShown, kRight, Type::Money, 3}, "defPpg"},
    {{25, QT_TRANSLATE_NOOP("ImportTableModel", "Gas Amount"), "", 100, kShown, kRight, Type::Money, 2}, "gasAmount"},
    {{26, QT_TRANSLATE_NOOP("ImportTableModel", "Gas Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "gasQuantity"},
    {{27, QT_TRANSLATE_NOOP("ImportTableModel", "Gas Ppg"), "", 100, kShown, kRight, Type::Money, 3}, "gasPpg"},
    {{28, QT_TRANSLATE_NOOP("ImportTableModel", "Cash"), "", 100, kShown, kRight, Type::Money, 2}, "cash"},
    {{29, QT_TRANSLATE_NOOP("ImportTableModel", "Check Amount"), "", 100, kShown, kRight, Type::Money, 2}, "checkAmount"},
    {{30, QT_TRANSLATE_NOOP("ImportTableModel", "Check Driver Information"), "", 100, kShown, kLeft, Type::None, 2}, "checkDriverInformation"},
    {{31, QT_TRANSLATE_NOOP("ImportTableModel", "Discount"), "", 100, kShown, kRight, Type::Money, 2}, "discount"},
    {{32, QT_TRANSLATE_NOOP("ImportTableModel", "Company Discount"), "", 100, kShown, kRight, Type::Money, 2}, "companyDiscount"},
    {{33, QT_TRANSLATE_NOOP("ImportTableModel", "Driver Discount"), "", 100, kShown, kRight, Type::Money, 2}, "driverDiscount"},
    {{34, QT_TRANSLATE_NOOP("ImportTableModel", "Fee"), "", 100, kShown, kRight, Type::Money, 2}, "fee"},
    {{35, QT_TRANSLATE_NOOP("ImportTableModel", "Amount"), "", 100, kShown, kRight, Type::Money, 2}, "amount"},
};

} // namespace

// Only constants go to the base: the enumerator TcsIMAP, the CSV file kind and the list above. The
// list has static storage, so it stays valid however long the model lives.
TCSFuelCardsModel::TCSFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::TcsIMAP, FileKind::Csv, kColumns, parent)
{
}

#include "moc_tcsfuelcardsmodel.cpp"
