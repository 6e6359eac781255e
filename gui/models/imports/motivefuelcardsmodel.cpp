/*
 * Describes the preview of Motive transactions as a constant list of 35 columns and passes it to
 * ImportFuelCardsModel with the provider and the CSV file kind. Columns 0 to 10 belong to the
 * transaction as a whole, and columns 11 to 34 hold eight fields for each of up to three items.
 * The class adds no behaviour of its own; the list decides which keys of a parsed row are shown
 * and how they are read.
 */
#include "gui/models/imports/motivefuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

namespace {

using namespace FuelCardColumns;

// The item columns are grouped by field, not by item: the three categories, then the three costs,
// and so on. With the fields counted from 0, field f of item n stands at 11 + 3 * f + (n - 1);
// quantity is field 5, so the quantity of item 2 is at 11 + 15 + 1 = 27. A ninth field takes three
// more entries, and a fourth item would shift nearly every number after the categories. The header
// has similar keys without a digit: "netAmount" is the transaction's, "netAmount1" the first
// item's, and "rebates" is a different key from "rebate1".
constexpr Column kColumns[] = {
    transactionDate(0, 130),
    cardNumber(1, 150, kLeft),
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Driver Name"), "", 250, kShown, kLeft, Type::None, 2}, "driverName"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Vehicle ID"), "", 100, kShown, kLeft, Type::None, 2}, "vehicleId"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Merchant Name"), "", 250, kShown, kLeft, Type::None, 2}, "merchantName"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Merchant City"), "", 150, kShown, kLeft, Type::None, 2}, "merchantCity"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "Merchant State"), "", 150, kShown, kLeft, Type::None, 2}, "merchantState"},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "Amount Paid"), "", 150, kShown, kRight, Type::Money, 2}, "amountPaid"},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Rebates"), "", 100, kShown, kRight, Type::Money, 2}, "rebates"},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "Net Amount"), "", 100, kShown, kRight, Type::Money, 2}, "netAmount"},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "Invoice Number"), "", 150, kShown, kLeft, Type::None, 2}, "invoiceNumber"},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Category 1"), "", 100, kShown, kLeft, Type::None, 2}, "category1"},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Category 2"), "", 100, kShown, kLeft, Type::None, 2}, "category2"},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Category 3"), "", 100, kShown, kLeft, Type::None, 2}, "category3"},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "Cost 1"), "", 100, kShown, kRight, Type::Money, 2}, "cost1"},
    {{15, QT_TRANSLATE_NOOP("ImportTableModel", "Cost 2"), "", 100, kShown, kRight, Type::Money, 2}, "cost2"},
    {{16, QT_TRANSLATE_NOOP("ImportTableModel", "Cost 3"), "", 100, kShown, kRight, Type::Money, 2}, "cost3"},
    {{17, QT_TRANSLATE_NOOP("ImportTableModel", "Rebate 1"), "", 100, kShown, kRight, Type::Money, 2}, "rebate1"},
    {{18, QT_TRANSLATE_NOOP("ImportTableModel", "Rebate 2"), "", 100, kShown, kRight, Type::Money, 2}, "rebate2"},
    {{19, QT_TRANSLATE_NOOP("ImportTableModel", "Rebate 3"), "", 100, kShown, kRight, Type::Money, 2}, "rebate3"},
    {{20, QT_TRANSLATE_NOOP("ImportTableModel", "Net Amount 1"), "", 120, kShown, kRight, Type::Money, 2}, "netAmount1"},
    {{21, QT_TRANSLATE_NOOP("ImportTableModel", "Net Amount 2"), "", 120, kShown, kRight, Type::Money, 2}, "netAmount2"},
    {{22, QT_TRANSLATE_NOOP("ImportTableModel", "Net Amount 3"), "", 120, kShown, kRight, Type::Money, 2}, "netAmount3"},
    {{23, QT_TRANSLATE_NOOP("ImportTableModel", "Description 1"), "", 150, kShown, kLeft, Type::None, 2}, "description1"},
    {{24, QT_TRANSLATE_NOOP("ImportTableModel", "Description 2"), "", 150, kShown, kLeft, Type::None, 2}, "description2"},
    {{25, QT_TRANSLATE_NOOP("ImportTableModel", "Description 3"), "", 150, kShown, kLeft, Type::None, 2}, "description3"},
    {{26, QT_TRANSLATE_NOOP("ImportTableModel", "Quantity 1"), "", 100, kShown, kRight, Type::Double, 3}, "quantity1"},
    {{27, QT_TRANSLATE_NOOP("ImportTableModel", "Quantity 2"), "", 100, kShown, kRight, Type::Double, 3}, "quantity2"},
    {{28, QT_TRANSLATE_NOOP("ImportTableModel", "Quantity 3"), "", 100, kShown, kRight, Type::Double, 3}, "quantity3"},
    {{29, QT_TRANSLATE_NOOP("ImportTableModel", "Price per Unit 1"), "", 200, kShown, kRight, Type::Money, 3}, "pricePerUnit1"},
    {{30, QT_TRANSLATE_NOOP("ImportTableModel", "Price per Unit 2"), "", 200, kShown, kRight, Type::Money, 3}, "pricePerUnit2"},
    {{31, QT_TRANSLATE_NOOP("ImportTableModel", "Price per Unit 3"), "", 200, kShown, kRight, Type::Money, 3}, "pricePerUnit3"},
    {{32, QT_TRANSLATE_NOOP("ImportTableModel", "Your Price 1"), "", 100, kShown, kRight, Type::Money, 3}, "yourPrice1"},
    {{33, QT_TRANSLATE_NOOP("ImportTableModel", "Your Price 2"), "", 100, kShown, kRight, Type::Money, 3}, "yourPrice2"},
    {{34, QT_TRANSLATE_NOOP("ImportTableModel", "Your Price 3"), "", 100, kShown, kRight, Type::Money, 3}, "yourPrice3"},
};

} // namespace

// The list is constexpr with static storage, so it is ready before any constructor runs and
// outlives every model. That matters because the base constructor receives it before this class's
// own part of the object exists.
MotiveFuelCardsModel::MotiveFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::Motive, FileKind::Csv, kColumns, parent)
{
}

#include "moc_motivefuelcardsmodel.cpp"
