/*
 * Binds the customer import to the shared table import. The constructor gives the base the preview
 * columns, sort order, ticking and server path. A workbook passes through loadFile() to the parse
 * request, and the reply fills the preview. On save() the base asks rowsToSave() for the ticked
 * rows and uploads them in chunks. The table path has to be set before a load or save, because
 * both request paths are built from it.
 */
#include "gui/models/imports/importcustomersmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kLeft = Qt::AlignLeft;
constexpr auto kText = &ImportCleaning::asText;

// showParsedRows() calls the cleaning function named here instead of converted(), so the Type does
// not change the value that is shown and sent. The key finds the field in the reply, and
// recordOf() uses it again as the name in the uploaded record.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportCustomersModel", "Name"), "name", 180, kShown, kLeft, Type::None}, "name", kText},
    {{1, QT_TRANSLATE_NOOP("ImportCustomersModel", "Company Name"), "", 200, kShown, kLeft, Type::None}, "companyName", kText},
    {{2, QT_TRANSLATE_NOOP("ImportCustomersModel", "Address"), "", 180, kShown, kLeft, Type::None}, "address", kText},
    {{3, QT_TRANSLATE_NOOP("ImportCustomersModel", "City"), "", 130, kShown, kLeft, Type::None}, "city", kText},
    {{4, QT_TRANSLATE_NOOP("ImportCustomersModel", "State"), "", 50, kShown, kLeft, Type::None}, "state", kText},
    {{5, QT_TRANSLATE_NOOP("ImportCustomersModel", "Zip"), "", 70, kShown, kLeft, Type::None}, "zip", kText},
    {{6, QT_TRANSLATE_NOOP("ImportCustomersModel", "Country"), "", 70, kShown, kLeft, Type::None}, "country", kText},
    {{7, QT_TRANSLATE_NOOP("ImportCustomersModel", "Phone Number"), "", 150, kShown, kLeft, Type::PhoneNumber}, "phoneNumber",
     kText},
    {{8, QT_TRANSLATE_NOOP("ImportCustomersModel", "MC Number"), "", 150, kShown, kLeft, Type::None}, "mcNumber", kText},
    {{9, QT_TRANSLATE_NOOP("ImportCustomersModel", "Email"), "", 180, kShown, kLeft, Type::None}, "email", kText},
    {{10, QT_TRANSLATE_NOOP("ImportCustomersModel", "Active"), "Active", 50, kShown, kLeft, Type::YesNo}, "active",
     &ImportCleaning::asFlag},
    {{11, QT_TRANSLATE_NOOP("ImportCustomersModel", "Wex Capital REFNO"), "", 150, kShown, kLeft, Type::None},
     "wexCapitalRefNo", kText},
};

} // namespace

ImportCustomersModel::ImportCustomersModel(QObject *parent)
    : ImportTableModel(parent)
{
    setPreviewColumns(kColumns, "ImportCustomersModel");
    tableModel()->setDefaultSort(QStringLiteral("name"), Qt::AscendingOrder);
    tableModel()->setCheckable(true);
    setItemsName(QStringLiteral("customers"));
    setTablePath(QStringLiteral("customers"));
}

void ImportCustomersModel::loadFile(const QString &fileSource)
{
    loadFileForParse(fileSource);
}

QVariantList ImportCustomersModel::rowsToSave()
{
    // With nothing ticked the list is empty, and save() then reports emptyMessage() without
    // sending a request.
    return checkedRecords();
}

QString ImportCustomersModel::emptyMessage() const
{
    return tr("We couldn't find any Customers to import");
}

#include "moc_importcustomersmodel.cpp"
