/*
 * Describes the truck import to EldImportModel by two tables: kColumns says which reply member
 * fills which preview column and how it is cleaned, kUpload says which column goes back under
 * which key and in what form. The class itself adds little more than the start of a workbook load
 * and the text for an empty result. Both tables identify a column by its number, so a column
 * inserted or moved in one has to be followed in the other.
 */
#include "gui/models/imports/trucksmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

#include <QDate>
#include <QDateTime>

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
// Columns that hold data for saving without being offered to the user: not displayed, not
// selectable and not exported.
constexpr int kCarried = SqlTableColumn::Hidden | SqlTableColumn::NotSelectable | SqlTableColumn::NotExportable;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;

// Keeps "not in the reply" apart from zero: a missing member gives an empty variant, while a
// member that is there but reads as no number gives 0. So "15" gives 15 and "n/a" gives 0.
QVariant integerOrNull(const QVariant &value, bool inReply)
{
    return inReply ? QVariant(value.toInt()) : QVariant();
}

// "6.5" gives 6.5; "6,5" is no number and gives 0.
QVariant milesPerGallon(const QVariant &value, bool)
{
    // The result of the conversion is not checked, so a text that cannot be read ends as 0 and not
    // as an empty cell.
    return Cleaning::cleaned(value, false).toDouble();
}

// The date of a date or date-time text; the time is not kept.
QVariant dateOnly(const QVariant &value, bool)
{
    // A value that is already a date-time has its date taken directly, without a detour through
    // text.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = Cleaning::text(value);
    // The first ten characters are the ISO date: "2024-03-05T14:30:00" gives 5 March 2024. A
    // shorter text such as "2024-3-5" (8 characters), or ten characters that form no date, gives
    // an invalid QDate.
    return text.size() >= 10 ? QDate::fromString(text.left(10), Qt::ISODate) : QDate();
}

// The unit's id at the ELD provider, as the reply wrote it.
QVariant textOrNull(const QVariant &value, bool inReply)
{
    return inReply ? QVariant(Cleaning::text(value)) : QVariant();
}

// An entry holds the column's number, header, width, flags, alignment and type, then the reply
// member and, where the value needs it, a cleaning function. The number in upperCut and
// simplifiedCut is the length limit of that text, 2 for a state or 4 for a year. The active flag
// and five of the date columns name no function. The headers are only marked for translation here;
// "TrucksModel" is the context they are looked up in.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("TrucksModel", "Active"), "", 150, kShown, kCentre, Type::YesNo}, "active"},
    {{1, QT_TRANSLATE_NOOP("TrucksModel", "Make"), "", 200, kShown, kLeft, Type::None}, "make", &Cleaning::upperCut<50>},
    {{2, QT_TRANSLATE_NOOP("TrucksModel", "Year"), "", 90, kShown, kLeft, Type::None}, "year",
     &Cleaning::simplifiedCut<4>},
    {{3, QT_TRANSLATE_NOOP("TrucksModel", "OwnerID"), "", 90, kShown, kLeft, Type::None}, "ownerId", &integerOrNull},
    {{4, QT_TRANSLATE_NOOP("TrucksModel", "Unit Number"), "", 90, kShown, kLeft, Type::None}, "unitNumber",
     &Cleaning::upperCut<100>},
    {{5, QT_TRANSLATE_NOOP("TrucksModel", "Driver"), "", 200, kShown, kLeft, Type::None}, "driverId", &integerOrNull},
    {{6, QT_TRANSLATE_NOOP("TrucksModel", "Assigned Date"), "", 200, kShown, kCentre, Type::Date}, "assignedDate"},
    {{7, QT_TRANSLATE_NOOP("TrucksModel", "Co-driver"), "", 50, kShown, kLeft, Type::None}, "coDriverId",
     &integerOrNull},
    {{8, QT_TRANSLATE_NOOP("TrucksModel", "DispatcherID"), "", 70, kShown, kLeft, Type::None}, "dispatcherId",
     &integerOrNull},
    {{9, QT_TRANSLATE_NOOP("TrucksModel", "Model"), "", 50, kShown, kLeft, Type::None}, "model", &Cleaning::upperCut<50>},
    {{10, QT_TRANSLATE_NOOP("TrucksModel", "Tag"), "", 60, kShown, kLeft, Type::None}, "tag", &Cleaning::upperCut<50>},
    {{11, QT_TRANSLATE_NOOP("TrucksModel", "State"), "", 150, kShown, kLeft, Type::None}, "state", &Cleaning::upperCut<2>},
    {{12, QT_TRANSLATE_NOOP("TrucksModel", "Vin Number"), "", 50, kShown, kLeft, Type::None}, "vinNumber",
     &Cleaning::upperCut<50>},
    {{13, QT_TRANSLATE_NOOP("TrucksModel", "Expiration Date"), "", 100, kShown, kCentre, Type::Date}, "expirationDate"},
    {{14, QT_TRANSLATE_NOOP("TrucksModel", "Purchase Date"), "", 120, kShown, kCentre, Type::Date}, "purchaseDate"},
    {{15, QT_TRANSLATE_NOOP("TrucksModel", "Liability On Date"), "", 150, kShown, kCentre, Type::Date},
     "liabilityOnDate"},
    {{16, QT_TRANSLATE_NOOP("TrucksModel", "Liability Off Date"), "", 170, kShown, kCentre, Type::Date},
     "liabilityOffDate"},
    {{17, QT_TRANSLATE_NOOP("TrucksModel", "Fuel Card Number"), "", 150, kShown, kLeft, Type::None}, "fuelCardNumber",
     &Cleaning::simplifiedCut<255>},
    {{18, QT_TRANSLATE_NOOP("TrucksModel", "Fuel Type"), "", 150, kShown, kCentre, Type::TruckFuelType}, "fuelType",
     &Cleaning::simplifiedText},
    {{19, QT_TRANSLATE_NOOP("TrucksModel", "MpG"), "", 150, kShown, kCentre, Type::Double}, "mpG", &milesPerGallon},
    {{20, QT_TRANSLATE_NOOP("TrucksModel", "CustomerID"), "", 50, kShown, kLeft, Type::None}, "customerId",
     &integerOrNull},
    {{21, QT_TRANSLATE_NOOP("TrucksModel", "LocationID"), "", 50, kShown, kLeft, Type::None}, "locationId",
     &integerOrNull},
    {{22, QT_TRANSLATE_NOOP("TrucksModel", "TrailerID"), "", 50, kShown, kLeft, Type::None}, "trailerId",
     &integerOrNull},
    {{23, QT_TRANSLATE_NOOP("TrucksModel", "Location Date"), "", 50, kShown, kCentre, Type::DateTime}, "locationDate",
     &dateOnly},
    {{24, QT_TRANSLATE_NOOP("TrucksModel", "CompanyID"), "", 90, kShown, kLeft, Type::None}, "companyId",
     &integerOrNull},
    // Carried, not shown: the unit's id at the ELD provider and the account.
    {{25, "", "", 0, kCarried, kLeft, Type::None}, "eld.eldId", &textOrNull},
    {{26, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.providerId", &integerOrNull},
};

// The first number is the index in kColumns, not the place in this list: companyId is column 24
// although it stands fifth. Fuel type is the one text with TextUnlessEmpty, the others use Text.
// The location date was already reduced to a date by dateOnly and is sent as a date like the rest.
// The two carried ELD columns, 25 and 26, have no entry here.
constexpr ImportCleaning::UploadField kUpload[] = {
    {0, "active", ImportCleaning::Upload::Plain},
    {1, "make", ImportCleaning::Upload::Text},
    {2, "year", ImportCleaning::Upload::Text},
    {3, "ownerId", ImportCleaning::Upload::Plain},
    {24, "companyId", ImportCleaning::Upload::Plain},
    {4, "unitNumber", ImportCleaning::Upload::Text},
    {5, "driverId", ImportCleaning::Upload::Plain},
    {6, "assignedDate", ImportCleaning::Upload::Date},
    {7, "coDriverId", ImportCleaning::Upload::Plain},
    {8, "dispatcherId", ImportCleaning::Upload::Plain},
    {9, "model", ImportCleaning::Upload::Text},
    {10, "tag", ImportCleaning::Upload::Text},
    {11, "state", ImportCleaning::Upload::Text},
    {12, "vinNumber", ImportCleaning::Upload::Text},
    {13, "expirationDate", ImportCleaning::Upload::Date},
    {14, "purchaseDate", ImportCleaning::Upload::Date},
    {15, "liabilityOnDate", ImportCleaning::Upload::Date},
    {16, "liabilityOffDate", ImportCleaning::Upload::Date},
    {17, "fuelCardNumber", ImportCleaning::Upload::Text},
    {18, "fuelType", ImportCleaning::Upload::TextUnlessEmpty},
    {19, "mpG", ImportCleaning::Upload::Plain},
    {20, "customerId", ImportCleaning::Upload::Plain},
    {21, "locationId", ImportCleaning::Upload::Plain},
    {22, "trailerId", ImportCleaning::Upload::Plain},
    {23, "locationDate", ImportCleaning::Upload::Date},
};

} // namespace

// Both tables are constants with static storage, so they outlive any model built from them.
TrucksModel::TrucksModel(QObject *parent)
    : EldImportModel(QStringLiteral("trucks"), kColumns, "TrucksModel", kUpload, 25, parent)
{
}

// Starts a workbook load and returns; the rows come with the server's reply, not from this call.
void TrucksModel::loadFile(const QString &fileSource)
{
    // The rows shown so far stay until a reply with trucks replaces them.
    setProcessing(true);
    // Sent after the busy state is set, so that the state is on before any answer can arrive.
    sendParseRequest(fileSource);
}

// TrucksEldModel does not override this, so a provider load without trucks has the same text to
// show, translated in the "TrucksModel" context.
QString TrucksModel::emptyMessage() const
{
    return tr("We couldn't find any Truck to import");
}

#include "moc_trucksmodel.cpp"
