#include "gui/models/imports/quikqfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
using Read = ImportTableModel::Read;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;

constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Date"), "transactionDate", 100, kShown, kCentre, Type::DateTime, 2}, "transactionDate"},
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Card Number"), "", 100, kShown, kCentre, Type::None, 2}, "cardNumber"},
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

QuikqFuelCardsModel::QuikqFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::QuikqIMAP, parent)
{
    setPreviewColumns(kColumns);
    tableModel()->setDefaultSort(QStringLiteral("transactionDate"), Qt::DescendingOrder);
}

void QuikqFuelCardsModel::loadCsv(const QString &fileSource)
{
    tableModel()->clear();
    sendParseRequest(fileSource);
}

#include "moc_quikqfuelcardsmodel.cpp"
