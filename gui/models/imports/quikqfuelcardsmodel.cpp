/*
 * Describes the preview of QuikQ transactions as a constant list of 19 columns and passes it to
 * ImportFuelCardsModel with the provider and the CSV file kind. Identifiers and places come first,
 * then the product and its amounts, with one product to a row.
 */
#include "gui/models/imports/quikqfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

namespace {

using namespace FuelCardColumns;

// Titles and keys are independent: "Price per Gallon" reads "ppg" and the long discount title
// reads "adjustedPpg". A title can be reworded along with its translations, but a key has to match
// the parsed row. Only the sequence number is read as a whole number: "007" becomes 7 and "7A"
// becomes 0, while a POS ticket number "007" keeps its zeros.
constexpr Column kColumns[] = {
    transactionDate(0, 100),
    cardNumber(1, 100, kCentre),
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Unit Number"), "", 100, kShown, kLeft, Type::None, 2}, "unitNumber"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Driver Name"), "", 100, kShown, kLeft, Type::None, 2}, "driverName"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Trailer Number"), "", 100, kShown, kLeft, Type::None, 2}, "trailerNumber"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Number"), "", 100, kShown, kLeft, Type::None, 2}, "transactionNumber"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "Sequence Number"), "", 100, kShown, kLeft, Type::None, 2}, "sequenceNumber", Read::WholeNumber},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "POS Ticket Number"), "", 100, kShown, kLeft, Type::None, 2}, "posTicketNumber"},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Truck Stop"), "", 100, kShown, kLeft, Type::None, 2}, "truckStop"},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "City"), "", 100, kShown, kLeft, Type::None, 2}, "city"},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "State"), "", 50, kShown, kLeft, Type::None, 2}, "state"},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Product Description"), "", 200, kShown, kLeft, Type::None, 2}, "productDescription"},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Amount"), "", 100, kShown, kRight, Type::Money, 2}, "amount"},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "quantity"},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "Price per Gallon"), "", 100, kShown, kRight, Type::Money, 3}, "ppg"},
    {{15, QT_TRANSLATE_NOOP("ImportTableModel", "Discount"), "", 100, kShown, kRight, Type::Money, 2}, "discount"},
    {{16, QT_TRANSLATE_NOOP("ImportTableModel", "Tax"), "", 100, kShown, kRight, Type::Money, 2}, "tax"},
    {{17, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel Adjusted Price per Gallon with Discount"), "", 100, kShown, kRight, Type::Money, 3}, "adjustedPpg"},
    {{18, QT_TRANSLATE_NOOP("ImportTableModel", "Fee"), "", 100, kShown, kRight, Type::Money, 2}, "fee"},
};

} // namespace

// The provider is passed as the enumerator QuikqIMAP, although this class imports files; the file
// kind is a separate argument.
QuikqFuelCardsModel::QuikqFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::QuikqIMAP, FileKind::Csv, kColumns, parent)
{
}

#include "moc_quikqfuelcardsmodel.cpp"
