/*
 * Lists the drivers of one ELD account in nine columns, six shown and three hidden ones for the
 * active flag and the ELD link, and turns the ticked rows into upload records. loadFromProvider()
 * sets the columns, clears the table and then sends the request; rowsToSave() later reads the rows
 * purely by position. The column table, kKeys and the fixed indices 7 and 8 must therefore change
 * together.
 */
#include "gui/models/imports/driverseldmodel.h"

#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kCarried = SqlTableColumn::Hidden | SqlTableColumn::NotSelectable | SqlTableColumn::NotExportable;
constexpr int kLeft = Qt::AlignLeft;

// Upper-cased whatever the upper-case setting says.
QVariant upper(const QVariant &value, bool)
{
    // Only the case changes: unlike upperCut in DriversModel, this neither trims nor shortens, so
    // " ann" becomes " ANN".
    return Cleaning::text(value).toUpper();
}

// E.164 for a number valid in the default region; any other text as it came.
QVariant phone(const QVariant &value, bool)
{
    const QString text = Cleaning::text(value);
    if (text.isEmpty())
        return text;
    const LibphonenumberWebkitWrapper *numbers = LibphonenumberWebkitWrapper::instance();
    return numbers->isValidNumber(text) ? numbers->formatE164(text, false) : text;
}

// A whole number (0 for an empty or non-numeric value); no value when no row has the key.
QVariant integerOrNone(const QVariant &value, bool inReply)
{
    return inReply ? QVariant(value.toInt()) : QVariant();
}

constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("DriversModel", "First Name"), "firstName", 150, kShown, kLeft, Type::None}, "firstName",
     &upper},
    {{1, QT_TRANSLATE_NOOP("DriversModel", "Last Name"), "", 200, kShown, kLeft, Type::None}, "lastName", &upper},
    {{2, QT_TRANSLATE_NOOP("DriversModel", "Phone Number"), "", 120, kShown, kLeft, Type::PhoneNumber}, "phoneNumber",
     &phone},
    {{3, QT_TRANSLATE_NOOP("DriversModel", "License Number"), "", 150, kShown, kLeft, Type::None}, "licenseNumber",
     &upper},
    {{4, QT_TRANSLATE_NOOP("DriversModel", "License State"), "", 100, kShown, kLeft, Type::None}, "licenseState",
     &upper},
    {{5, QT_TRANSLATE_NOOP("DriversModel", "Email"), "", 200, kShown, kLeft, Type::None}, "email", &Cleaning::asText},
    {{6, "", "", 0, kCarried, kLeft, Type::YesNo}, "active"},
    {{7, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.eldId", &integerOrNone},
    {{8, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.providerId", &integerOrNone},
};

// Value i of a row is stored under key i, so this list must keep the order of the first seven
// entries of kColumns: index 3, for example, is licenseNumber in both.
constexpr const char *kKeys[] = {"firstName", "lastName", "phoneNumber", "licenseNumber", "licenseState", "email",
                                 "active"};

} // namespace

DriversEldModel::DriversEldModel(QObject *parent)
    : DriversModel(parent)
{
    setPreviewColumns(kColumns, "DriversModel");
    tableModel()->setDefaultSort(QStringLiteral("firstName"), Qt::AscendingOrder);
    tableModel()->setCheckable(true);
}

void DriversEldModel::loadFromProvider(uint providerId)
{
    // DriversModel::loadFile() switches the preview to its own 39 columns. Setting these nine
    // again before the request keeps the rows in the layout that rowsToSave() reads.
    setPreviewColumns(kColumns, "DriversModel");
    tableModel()->clear();
    sendProviderParseRequest(providerId);
}

QVariantList DriversEldModel::rowsToSave()
{
    QVariantList records;
    for (const QList<QVariant> &row : tableModel()->checkedRows()) {
        // The highest index read below is 8, so a row needs nine values; at() must not be called
        // past the end, and a shorter row is left out.
        if (row.size() < 9)
            continue;
        QVariantMap record;
        for (int i = 0; i < int(std::size(kKeys)); ++i)
            record.insert(QString::fromLatin1(kKeys[i]), row.at(i));
        // The two dotted keys of kColumns become one nested map under "eld".
        record.insert(QStringLiteral("eld"),
                      QVariantMap{{QStringLiteral("eldId"), row.at(7)}, {QStringLiteral("providerId"), row.at(8)}});
        records.append(record);
    }
    return records;
}

#include "moc_driverseldmodel.cpp"
