/*
 * Gives the truck import a second, twelve-column preview for vehicles read from an ELD provider
 * account, and turns its ticked rows into records to save. A provider load resets the columns,
 * empties the table and sends the parse request; the functions named in kColumns clean the values
 * for the cells. Saving then picks the cells by position, so kColumns, kKeys and the fixed indexes
 * 7 to 11 in rowsToSave share one column order and have to change together.
 */
#include "gui/models/imports/truckseldmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kCarried = SqlTableColumn::Hidden | SqlTableColumn::NotSelectable | SqlTableColumn::NotExportable;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;

// Upper-cased whatever the upper-case setting says.
QVariant upper(const QVariant &value, bool)
{
    return Cleaning::text(value).toUpper();
}

// Text that is no number becomes 0 ("12" gives 12, "n/a" gives 0); the empty variant is kept for a
// member the reply does not have.
QVariant integerOrNone(const QVariant &value, bool inReply)
{
    return inReply ? QVariant(value.toInt()) : QVariant();
}

// The ELD id stays text: providers use letters too.
QVariant textOrNone(const QVariant &value, bool inReply)
{
    return inReply ? QVariant(Cleaning::text(value)) : QVariant();
}

constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("TrucksModel", "Make"), "", 150, kShown, kLeft, Type::None}, "make", &upper},
    {{1, QT_TRANSLATE_NOOP("TrucksModel", "Year"), "", 50, kShown, kLeft, Type::None}, "year", &Cleaning::asText},
    {{2, QT_TRANSLATE_NOOP("TrucksModel", "Unit Number"), "unitNumber", 150, kShown, kLeft, Type::None}, "unitNumber",
     &upper},
    {{3, QT_TRANSLATE_NOOP("TrucksModel", "Model"), "", 120, kShown, kLeft, Type::None}, "model", &upper},
    {{4, QT_TRANSLATE_NOOP("TrucksModel", "Plate"), "", 150, kShown, kLeft, Type::None}, "tag", &upper},
    {{5, QT_TRANSLATE_NOOP("TrucksModel", "State"), "", 70, kShown, kLeft, Type::None}, "state", &upper},
    {{6, QT_TRANSLATE_NOOP("TrucksModel", "Vin Number"), "", 150, kShown, kLeft, Type::None}, "vinNumber", &upper},
    {{7, QT_TRANSLATE_NOOP("TrucksModel", "Fuel Type"), "", 100, kShown, kCentre, Type::TruckFuelType}, "fuelType",
     &Cleaning::asText},
    {{8, "", "", 0, kCarried, kLeft, Type::YesNo}, "active"},
    {{9, "", "", 0, kCarried, kLeft, Type::Integer}, "companyId", &integerOrNone},
    {{10, "", "", 0, kCarried, kLeft, Type::None}, "eld.eldId", &textOrNone},
    {{11, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.providerId", &integerOrNone},
};

// The keys of columns 0 to 6 in column order: the index of a key is also the index of its cell.
constexpr const char *kKeys[] = {"make", "year", "unitNumber", "model", "tag", "state", "vinNumber"};

} // namespace

TrucksEldModel::TrucksEldModel(QObject *parent)
    : TrucksModel(parent)
{
    // The base constructor works with the wider column set of TrucksModel, so this preview's own
    // columns have to be set after it has run.
    setPreviewColumns(kColumns, "TrucksModel");
    tableModel()->setDefaultSort(QStringLiteral("unitNumber"), Qt::AscendingOrder);
    tableModel()->setCheckable(true);
}

void TrucksEldModel::loadFromProvider(uint providerId)
{
    setPreviewColumns(kColumns, "TrucksModel");
    // The old rows go before the request is sent, unlike in a workbook load, so trucks of another
    // account cannot be ticked while waiting.
    tableModel()->clear();
    sendProviderParseRequest(providerId);
}

QVariantList TrucksEldModel::rowsToSave()
{
    QVariantList records;
    for (const QList<QVariant> &row : tableModel()->checkedRows()) {
        // The code below reads up to index 11, and QList::at needs an index in range; a shorter
        // row is left out of the records.
        if (row.size() < 12)
            continue;
        QVariantMap record;
        for (int i = 0; i < int(std::size(kKeys)); ++i)
            record.insert(QString::fromLatin1(kKeys[i]), row.at(i));
        // An empty fuel type leaves the key out of the record instead of sending an empty text.
        if (const QString fuelType = ImportCleaning::text(row.at(7)); !fuelType.isEmpty())
            record.insert(QStringLiteral("fuelType"), fuelType);
        record.insert(QStringLiteral("active"), row.at(8));
        record.insert(QStringLiteral("companyId"), row.at(9));
        // The columns read these two by the paths "eld.eldId" and "eld.providerId"; the record
        // nests them again under "eld".
        record.insert(QStringLiteral("eld"),
                      QVariantMap{{QStringLiteral("eldId"), row.at(10)}, {QStringLiteral("providerId"), row.at(11)}});
        records.append(record);
    }
    return records;
}

#include "moc_truckseldmodel.cpp"
