/*
 * Supplies the location import with its preview columns, texts and server path, and leaves the
 * requests to the base. A workbook goes from loadFile() to the parse request, and its rows land in
 * a table sorted by name. The ticked rows are turned back into records by checkedRecords() when
 * save() runs.
 */
#include "gui/models/imports/importlocationsmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kLeft = Qt::AlignLeft;
constexpr auto kText = &ImportCleaning::asText;

// The order here fixes the places in a preview row: the six texts stand at 0 to 5, the serial
// follows at 6 and the row number at 7.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportLocationsModel", "Name"), "name", 170, kShown, kLeft, Type::None}, "name", kText},
    {{1, QT_TRANSLATE_NOOP("ImportLocationsModel", "Address"), "", 180, kShown, kLeft, Type::None}, "address", kText},
    {{2, QT_TRANSLATE_NOOP("ImportLocationsModel", "City"), "", 160, kShown, kLeft, Type::None}, "city", kText},
    {{3, QT_TRANSLATE_NOOP("ImportLocationsModel", "State"), "", 40, kShown, kLeft, Type::None}, "state", kText},
    {{4, QT_TRANSLATE_NOOP("ImportLocationsModel", "Zip"), "", 80, kShown, kLeft, Type::None}, "zip", kText},
    {{5, QT_TRANSLATE_NOOP("ImportLocationsModel", "Country"), "", 100, kShown, kLeft, Type::None}, "country", kText},
};

} // namespace

ImportLocationsModel::ImportLocationsModel(QObject *parent)
    : ImportTableModel(parent)
{
    setPreviewColumns(kColumns, "ImportLocationsModel");
    tableModel()->setDefaultSort(QStringLiteral("name"), Qt::AscendingOrder);
    // Ticking also decides what is uploaded: save() then takes rowsToSave() rather than the rows
    // of the stored reply.
    tableModel()->setCheckable(true);
    setItemsName(QStringLiteral("locations"));
    setTablePath(QStringLiteral("locations"));
}

void ImportLocationsModel::loadFile(const QString &fileSource)
{
    loadFileForParse(fileSource);
}

QVariantList ImportLocationsModel::rowsToSave()
{
    return checkedRecords();
}

QString ImportLocationsModel::emptyMessage() const
{
    return tr("We couldn't find any Locations to import");
}

#include "moc_importlocationsmodel.cpp"
