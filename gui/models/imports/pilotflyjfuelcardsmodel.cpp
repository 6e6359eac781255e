/*
 * Describes the Pilot Flying J preview as a constant list of columns and gives it to
 * ImportFuelCardsModel. Unlike a CSV import it passes FileKind::Workbook, and four of its text
 * columns are read as whole numbers.
 */
#include "gui/models/imports/pilotflyjfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

namespace {

using namespace FuelCardColumns;

// The card number comes first here and the date third, so the helpers are given places 0 and 2.
// Read::WholeNumber turns a store number "00731" into 731, and a text such as "N/A" into 0, so a 0
// in these four columns can also mean that the reply held no number. Trailer and vehicle have no
// such reading, so a unit like "T12" keeps its letters.
constexpr Column kColumns[] = {
    cardNumber(0, 100, kLeft),
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Card Description"), "", 200, kShown, kLeft, Type::None, 2}, "cardDescription"},
    transactionDate(2, 150),
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Number"), "", 100, kShown, kLeft, Type::None, 2}, "transactionNumber", Read::WholeNumber},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Store Numbert"), "", 100, kShown, kLeft, Type::None, 2}, "storeNumber", Read::WholeNumber},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Store City"), "", 100, kShown, kLeft, Type::None, 2}, "storeCity"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "Store State"), "", 50, kShown, kLeft, Type::None, 2}, "storeState"},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "Product"), "", 200, kShown, kLeft, Type::None, 2}, "product"},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Driver"), "", 100, kShown, kLeft, Type::None, 2}, "driver", Read::WholeNumber},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "Odometer"), "", 100, kShown, kLeft, Type::None, 2}, "odometer", Read::WholeNumber},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "Trailer"), "", 100, kShown, kLeft, Type::None, 2}, "trailer"},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Vehicle"), "", 100, kShown, kLeft, Type::None, 2}, "vehicle"},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Quantity"), "", 100, kShown, kRight, Type::Double, 2}, "quantity"},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Fuel"), "", 150, kShown, kRight, Type::Money, 2}, "fuel"},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "Merchandise"), "", 150, kShown, kRight, Type::Money, 2}, "merchandise"},
    {{15, QT_TRANSLATE_NOOP("ImportTableModel", "Detail Total"), "", 150, kShown, kRight, Type::Money, 2}, "detailTotal"},
    {{16, QT_TRANSLATE_NOOP("ImportTableModel", "Invoice Amount"), "", 150, kShown, kRight, Type::Money, 2}, "invoiceAmount"},
};

} // namespace

// FileKind::Workbook decides which files are accepted; the columns do not depend on it.
PilotFlyJFuelCardsModel::PilotFlyJFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::PilotFlyJ, FileKind::Workbook, kColumns, parent)
{
}

#include "moc_pilotflyjfuelcardsmodel.cpp"
