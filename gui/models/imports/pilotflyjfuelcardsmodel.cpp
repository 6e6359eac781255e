#include "gui/models/imports/pilotflyjfuelcardsmodel.h"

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
    {{0, QT_TRANSLATE_NOOP("ImportTableModel", "Card Number"), "", 100, kShown, kLeft, Type::None, 2}, "cardNumber"},
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Card Description"), "", 200, kShown, kLeft, Type::None, 2}, "cardDescription"},
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Date"), "transactionDate", 150, kShown, kCentre, Type::DateTime, 2}, "transactionDate"},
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

PilotFlyJFuelCardsModel::PilotFlyJFuelCardsModel(QObject *parent)
    : ImportFuelCardsModel(FuelCardsProvidersModel::PilotFlyJ, parent)
{
    setPreviewColumns(kColumns);
    tableModel()->setDefaultSort(QStringLiteral("transactionDate"), Qt::DescendingOrder);
}

void PilotFlyJFuelCardsModel::loadFile(const QString &fileSource)
{
    tableModel()->clear();
    sendParseRequest(fileSource);
}

#include "moc_pilotflyjfuelcardsmodel.cpp"
