/*
 * Imports EFS card transactions from CSV files into sixteen columns, leaving the parse request and
 * the building of rows to ImportFuelCardsModel. loadCsv() empties the table, the parsed rows and
 * the pending replies before it sends the file, so a file replaces the one before it instead of
 * adding to it. Results pass through appendParsedRows(), which hands them on unchanged to the base
 * class.
 */
#include "gui/models/imports/efsfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using namespace FuelCardColumns;

// Both unit prices have the column type None, so Read::Number is what marks them as numbers; the
// fees, amounts and discount carry Type::Money instead.
constexpr Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Card #"), "", 100, kShown, kLeft, Type::None, 2}, "cardNumber"},
    // Shown as written, in every language.
    {{1, "Transaction Date", "transactionDate", 130, kShown, kCentre, Type::Date, 2}, "transactionDate"},
    {{2, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Invoice"), "", 100, kShown, kLeft, Type::None, 2}, "invoice"},
    {{3, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Unit"), "", 50, kShown, kLeft, Type::None, 2}, "unit"},
    {{4, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Driver Name"), "", 250, kShown, kLeft, Type::None, 2}, "driverName"},
    {{5, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Location Name"), "", 250, kShown, kLeft, Type::None, 2}, "locationName"},
    {{6, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "City"), "", 100, kShown, kLeft, Type::None, 2}, "city"},
    {{7, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "State"), "", 100, kShown, kLeft, Type::None, 2}, "state"},
    {{8, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Fees"), "", 100, kShown, kRight, Type::Money, 2}, "fees"},
    {{9, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Item"), "", 50, kShown, kLeft, Type::None, 2}, "item"},
    {{10, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Unit Price"), "", 100, kShown, kLeft, Type::None, 2}, "unitPrice", Read::Number},
    {{11, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Quantity"), "", 100, kShown, kRight, Type::Double, 3}, "quantity"},
    {{12, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Amount"), "", 100, kShown, kRight, Type::Money, 2}, "amount"},
    {{13, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Retail Unit Price"), "", 130, kShown, kLeft, Type::None, 2}, "retailUnitPrice", Read::Number},
    {{14, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Discount"), "", 100, kShown, kRight, Type::Money, 2}, "discount"},
    {{15, QT_TRANSLATE_NOOP("EFSFuelCardsModel", "Retail Amount"), "", 120, kShown, kRight, Type::Money, 2}, "retailAmount"},
};

} // namespace

// The context named last has to match the one in the QT_TRANSLATE_NOOP entries of kColumns, or the
// titles would not find their translations.
EFSFuelCardsModel::EFSFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::EfsIMAP, FileKind::Csv, kColumns, parent, "EFSFuelCardsModel")
{
}

void EFSFuelCardsModel::loadCsv(const QString &fileSource)
{
    // What is left of an earlier file goes in all three places before the new request is sent.
    // Clearing after sendCsv() could discard what the new file had already put there.
    tableModel()->clear();
    m_parsedRows.clear();
    m_pendingReplies.clear();
    sendCsv(fileSource);
}

void EFSFuelCardsModel::sendCsv(const QString &fileSource)
{
    sendParseRequest(fileSource);
}

void EFSFuelCardsModel::appendParsedRows(const HttpResult &result)
{
    fillRows(result);
}

void EFSFuelCardsModel::fillRows(const HttpResult &result)
{
    // The class name in front of the call is essential: a plain appendParsedRows() would reach
    // this class's override, which calls fillRows() again, without end.
    ImportFuelCardsModel::appendParsedRows(result);
}

#include "moc_efsfuelcardsmodel.cpp"
