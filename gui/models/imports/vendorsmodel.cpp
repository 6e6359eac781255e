/*
 * Previews vendors read from a workbook and prepares the ticked ones for saving. The constructor
 * sets up the columns, the check boxes and the names used for the reply and the server path;
 * loadFile then hands the workbook to the base class for parsing. The functions in kColumns clean
 * the values for the cells, and rowsToSave takes the records the base class builds from the ticked
 * rows and drops the types that are empty.
 */
#include "gui/models/imports/vendorsmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

#include <QCoreApplication>

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;

// A reply without any "type" names ordinary vendors: "Company".
QVariant vendorType(const QVariant &value, bool inReply)
{
    // The default is for a missing member; a "type" that is there but blank is cleaned like any
    // other and is dealt with in rowsToSave.
    if (!inReply)
        return QCoreApplication::translate("VendorsModel", "Company");
    return Cleaning::cleaned(value, false);
}

// An entry ties a preview column to a reply member and the function that cleans it; the number in
// upperCut and simplifiedCut is the length limit. The e-mail address is cut but not upper-cased,
// the other plain texts are both.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("VendorsModel", "Name"), "", 180, kShown, kLeft, Type::None}, "name", &Cleaning::upperCut<100>},
    {{1, QT_TRANSLATE_NOOP("VendorsModel", "Company Name"), "", 200, kShown, kLeft, Type::None}, "vendorName",
     &Cleaning::upperCut<100>},
    {{2, QT_TRANSLATE_NOOP("VendorsModel", "Type"), "", 150, kShown, kRight, Type::VendorType}, "type", &vendorType},
    {{3, QT_TRANSLATE_NOOP("VendorsModel", "Address"), "", 180, kShown, kLeft, Type::None}, "address",
     &Cleaning::upperCut<100>},
    {{4, QT_TRANSLATE_NOOP("VendorsModel", "City"), "", 130, kShown, kLeft, Type::None}, "city", &Cleaning::upperCut<50>},
    {{5, QT_TRANSLATE_NOOP("VendorsModel", "State"), "", 50, kShown, kLeft, Type::None}, "state", &Cleaning::upperCut<2>},
    {{6, QT_TRANSLATE_NOOP("VendorsModel", "Zip"), "", 70, kShown, kLeft, Type::None}, "zip", &Cleaning::upperCut<10>},
    {{7, QT_TRANSLATE_NOOP("VendorsModel", "Country"), "", 70, kShown, kLeft, Type::None}, "country",
     &Cleaning::upperCut<45>},
    {{8, QT_TRANSLATE_NOOP("VendorsModel", "Phone Number"), "", 150, kShown, kLeft, Type::PhoneNumber}, "phoneNumber",
     &Cleaning::phoneE164},
    {{9, QT_TRANSLATE_NOOP("VendorsModel", "Email"), "", 150, kShown, kLeft, Type::None}, "email",
     &Cleaning::simplifiedCut<100>},
    {{10, QT_TRANSLATE_NOOP("VendorsModel", "MC Number"), "", 180, kShown, kLeft, Type::None}, "mcNumber",
     &Cleaning::upperCut<8>},
    {{11, QT_TRANSLATE_NOOP("VendorsModel", "Tax ID"), "", 180, kShown, kLeft, Type::None}, "taxId",
     &Cleaning::upperCut<50>},
    {{12, QT_TRANSLATE_NOOP("VendorsModel", "Active"), "", 150, kShown, kRight, Type::YesNo}, "active", &Cleaning::asFlag},
    {{13, QT_TRANSLATE_NOOP("VendorsModel", "USDOT"), "", 180, kShown, kLeft, Type::None}, "usdot", &Cleaning::upperCut<9>},
};

} // namespace

VendorsModel::VendorsModel(QObject *parent)
    : ImportTableModel(parent)
{
    // The context has to be the one the headers are marked with in kColumns, or their translations
    // are not found.
    setPreviewColumns(kColumns, "VendorsModel");
    tableModel()->setCheckable(true);
    setItemsName(QStringLiteral("vendors"));
    setTablePath(QStringLiteral("vendors"));
}

void VendorsModel::loadFile(const QString &fileSource)
{
    loadFileForParse(fileSource);
}

// Sends no "type" key for a vendor whose type is blank: {name: "ACME", type: ""} goes out as
// {name: "ACME"}.
QVariantList VendorsModel::rowsToSave()
{
    QVariantList records = checkedRecords();
    for (QVariant &record : records) {
        // toMap returns a copy, so the changed map has to be written back into the list below.
        QVariantMap map = record.toMap();
        if (map.value(QStringLiteral("type")).toString().isEmpty())
            map.remove(QStringLiteral("type"));
        record = map;
    }
    return records;
}

QString VendorsModel::emptyMessage() const
{
    return tr("We couldn't find any Vendor to import");
}

#include "moc_vendorsmodel.cpp"
