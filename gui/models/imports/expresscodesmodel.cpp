/*
 * Previews money codes from a CSV file in nine columns. The constructor sets the columns, the
 * items' name and the table path; loadCsv() then clears the table and sends the file to be parsed.
 * No rowsToSave() is defined here, so the choice of rows to save is left to ImportTableModel.
 */
#include "gui/models/imports/expresscodesmodel.h"

#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
using Read = ImportTableModel::Read;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;

// Ref # and Code are read as whole numbers but have the column type None, while the fee and the
// two amounts are typed Money.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportTableModel", "Ref #"), "", 100, kShown, kLeft, Type::None, 2}, "refNumber", Read::WholeNumber},
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Issued To"), "", 200, kShown, kLeft, Type::None, 2}, "issuedTo"},
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Issued Date"), "", 150, kShown, kCentre, Type::Date, 2}, "issuedDate"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Fee"), "", 150, kShown, kRight, Type::Money, 2}, "fee"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Original Amount"), "", 150, kShown, kRight, Type::Money, 2}, "originalAmount"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Amount Used"), "", 150, kShown, kRight, Type::Money, 2}, "amountUsed"},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "Notes"), "", 250, kShown, kLeft, Type::None, 2}, "comments"},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "Code"), "", 100, kShown, kLeft, Type::None, 2}, "code", Read::WholeNumber},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Voided"), "", 80, kShown, kCentre, Type::YesNo, 2}, "void"},
};

} // namespace

ExpressCodesModel::ExpressCodesModel(QObject *parent)
    : ImportTableModel(parent)
{
    // No context is passed, and the titles are marked under "ImportTableModel". Titles marked
    // under another context need it named here, as DriversModel does.
    setPreviewColumns(kColumns);
    setItemsName(QStringLiteral("money codes"));
    setTablePath(QStringLiteral("express-codes"));
}

void ExpressCodesModel::loadCsv(const QString &fileSource)
{
    // Clearing comes before the request, so rows of an earlier file do not wait in the preview
    // beside the new ones.
    tableModel()->clear();
    sendParseRequest(fileSource);
}

QString ExpressCodesModel::emptyMessage() const
{
    return tr("We couldn't find any Money Codes to import");
}

#include "moc_expresscodesmodel.cpp"
