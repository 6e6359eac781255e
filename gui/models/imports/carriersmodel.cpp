/*
 * Sets up the import of carriers: a table of preview columns with a cleaning function for each
 * field, and the names the base class works with. Loading a file is handed to ImportTableModel,
 * and the rows the user has checked are the ones offered for saving.
 */
#include "gui/models/imports/carriersmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
// Shared by all the columns below, so a change here affects the whole preview.
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;

// Each entry joins a preview column to its record field and the function that cleans the value.
// The leading numbers follow the array order, 0 to 13, so a new column must continue them.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("CarriersModel", "Name"), "", 170, kShown, kLeft, Type::None}, "name", &Cleaning::upperCut<100>},
    {{1, QT_TRANSLATE_NOOP("CarriersModel", "Address"), "", 180, kShown, kLeft, Type::None}, "address",
     &Cleaning::upperCut<100>},
    {{2, QT_TRANSLATE_NOOP("CarriersModel", "City"), "", 160, kShown, kLeft, Type::None}, "city", &Cleaning::upperCut<50>},
    {{3, QT_TRANSLATE_NOOP("CarriersModel", "State"), "", 40, kShown, kLeft, Type::None}, "state", &Cleaning::upperCut<2>},
    {{4, QT_TRANSLATE_NOOP("CarriersModel", "Zip"), "", 80, kShown, kLeft, Type::None}, "zip", &Cleaning::upperCut<10>},
    {{5, QT_TRANSLATE_NOOP("CarriersModel", "Country"), "", 100, kShown, kLeft, Type::None}, "country",
     &Cleaning::upperCut<45>},
    {{6, QT_TRANSLATE_NOOP("CarriersModel", "Active"), "", 70, kShown, kCentre, Type::YesNo}, "active", &Cleaning::asFlag},
    {{7, QT_TRANSLATE_NOOP("CarriersModel", "McNumber"), "", 100, kShown, kLeft, Type::None}, "mcNumber",
     &Cleaning::upperCut<7>},
    {{8, QT_TRANSLATE_NOOP("CarriersModel", "Contact Email"), "", 200, kShown, kLeft, Type::None}, "email",
     &Cleaning::simplifiedCut<50>},
    {{9, QT_TRANSLATE_NOOP("CarriersModel", "TaxID"), "", 140, kShown, kLeft, Type::None}, "taxId", &Cleaning::upperCut<10>},
    {{10, QT_TRANSLATE_NOOP("CarriersModel", "USDOT"), "", 100, kShown, kLeft, Type::None}, "usdot",
     &Cleaning::upperCut<25>},
    {{11, QT_TRANSLATE_NOOP("CarriersModel", "Legal Name"), "", 180, kShown, kLeft, Type::None}, "legalName",
     &Cleaning::upperCut<100>},
    {{12, QT_TRANSLATE_NOOP("CarriersModel", "Phone Number"), "", 100, kShown, kLeft, Type::None}, "phoneNumber",
     &Cleaning::phoneE164},
    {{13, QT_TRANSLATE_NOOP("CarriersModel", "SCAC"), "", 100, kShown, kLeft, Type::None}, "scac", &Cleaning::upperCut<25>},
};

} // namespace

CarriersModel::CarriersModel(QObject *parent)
    : ImportTableModel(parent)
{
    // The context name must match the one in the QT_TRANSLATE_NOOP entries, or the titles will not
    // be found in the translations.
    setPreviewColumns(kColumns, "CarriersModel");
    // rowsToSave() depends on this, since it returns the checked records.
    tableModel()->setCheckable(true);
    setItemsName(QStringLiteral("carriers"));
    setTablePath(QStringLiteral("carriers"));
}

void CarriersModel::loadFile(const QString &fileSource)
{
    // Set before loading starts, so the model already counts as busy when the base class begins
    // its work.
    setProcessing(true);
    loadFileForParse(fileSource);
}

// Rows the user has unchecked are left out of the import.
QVariantList CarriersModel::rowsToSave()
{
    return checkedRecords();
}

QString CarriersModel::emptyMessage() const
{
    return tr("We couldn't find any Carrier to import");
}

#include "moc_carriersmodel.cpp"
