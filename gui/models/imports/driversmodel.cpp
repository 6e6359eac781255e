/*
 * Defines how a driver's row is read, cleaned, shown and uploaded, mostly as tables that the base
 * classes work through. kColumns gives each preview column its key in the reply and, where one is
 * needed, a cleaning; kUpload says which values go into the bulk record, under which key and in
 * which form. The constructor hands both to EldImportModel, whose rowsToSave() builds the records
 * of the ticked rows and reads the ELD link at values 37 and 38. Both tables refer to row values
 * by index, so inserting, moving or removing a column means renumbering kColumns, kUpload and that
 * 37 together.
 */
#include "gui/models/imports/driversmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

#include <QCoreApplication>
#include <QDate>

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
// Columns with these flags exist for their values alone: 37 and 38 have no title and no width, but
// must be in the row for EldImportModel::rowsToSave() to read the ELD link.
constexpr int kCarried = SqlTableColumn::Hidden | SqlTableColumn::NotSelectable | SqlTableColumn::NotExportable;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;

// A whole number; null when no row of the reply has the key.
QVariant integerOrNull(const QVariant &value, bool inReply)
{
    // A missing key and an empty cell differ: when the reply has the key, an empty value becomes
    // 0; without it the result is an invalid QVariant. The pay-to columns upload as Plain, so the
    // record then holds no id instead of an id of 0.
    return inReply ? QVariant(value.toInt()) : QVariant();
}

QVariant integerOrZero(const QVariant &value, bool)
{
    // The second argument is ignored, so a missing column, an empty cell and a text that is no
    // number all give 0, while "7" gives 7. Both columns using this upload as Number, so a missing
    // one is sent as "0".
    return value.toInt();
}

// Miles is the pay method of a sheet without the column.
QVariant payMethod(const QVariant &value, bool inReply)
{
    // The 1 is used only when the whole reply lacks the key. If the column is there, "2" gives 2
    // and an empty cell gives 0, not 1. The upload writes the number as text, so the default is
    // sent as "1".
    return inReply ? value.toInt() : 1;
}

// The driver type as written; "Company" when no row of the reply has one.
QVariant driverType(const QVariant &value, bool inReply)
{
    // The default covers a missing column, not an empty cell. An empty cell stays empty, and as
    // kUpload lists "type" as TextUnlessEmpty, the key is then left out of that driver's record.
    return inReply ? Cleaning::cleaned(value, false) : QCoreApplication::translate("DriversModel", "Company");
}

// Follows the same rule as driverType(): the default applies to a reply without the key, while an
// empty cell stays empty and its key is not uploaded.
QVariant gender(const QVariant &value, bool inReply)
{
    return inReply ? Cleaning::cleaned(value, false) : QCoreApplication::translate("DriversModel", "Male");
}

// The date of a date or a date-time the server wrote (its dates are midnight UTC);
// any other text gives no date.
QVariant dateOf(const QVariant &value, bool)
{
    if (value.typeId() == QMetaType::QDate)
        return value;
    // The conversion to UTC has to come before date(). Midnight UTC on the 5th, held in a zone
    // five hours behind, reads 19:00 on the 4th, and taking the date directly would give the day
    // before.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toUTC().date();
    const QString text = Cleaning::text(value);
    // Ten characters are the length of a yyyy-MM-dd date, so the time part of a longer text is cut
    // off and no zone shift takes place. A shorter or empty text, or one in another order such as
    // day/month/year, gives an invalid QDate, which uploadRecord() turns into a null for the
    // columns that are uploaded.
    return text.size() >= 10 ? QDate::fromString(text.left(10), Qt::ISODate) : QDate();
}

// The number that opens each entry equals its position, 0 to 38, and is the index kUpload uses.
// The cut lengths apply after white space is simplified and the text upper-cased: with
// upperCut<2>, " tx " becomes "TX" and "Texas" becomes "TE". The SSN and the fuel card number go
// through asText instead, so their spacing and length stay as they came.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("DriversModel", "First Name"), "", 150, kShown, kLeft, Type::None}, "firstName",
     &Cleaning::upperCut<100>},
    {{1, QT_TRANSLATE_NOOP("DriversModel", "Last Name"), "", 200, kShown, kLeft, Type::None}, "lastName",
     &Cleaning::upperCut<100>},
    {{2, QT_TRANSLATE_NOOP("DriversModel", "Type"), "", 90, kShown, kLeft, Type::DriverType}, "type", &driverType},
    {{3, QT_TRANSLATE_NOOP("DriversModel", "Address"), "", 200, kShown, kLeft, Type::None}, "address",
     &Cleaning::upperCut<100>},
    {{4, QT_TRANSLATE_NOOP("DriversModel", "City"), "", 200, kShown, kLeft, Type::None}, "city", &Cleaning::upperCut<50>},
    {{5, QT_TRANSLATE_NOOP("DriversModel", "State"), "", 50, kShown, kLeft, Type::None}, "state", &Cleaning::upperCut<2>},
    {{6, QT_TRANSLATE_NOOP("DriversModel", "Country"), "", 70, kShown, kLeft, Type::None}, "country",
     &Cleaning::upperCut<45>},
    {{7, QT_TRANSLATE_NOOP("DriversModel", "Zip"), "", 50, kShown, kLeft, Type::None}, "zip", &Cleaning::upperCut<10>},
    {{8, QT_TRANSLATE_NOOP("DriversModel", "Active"), "", 60, kShown, kCentre, Type::YesNo}, "active"},
    {{9, QT_TRANSLATE_NOOP("DriversModel", "Pay To Driver"), "", 150, kShown, kCentre, Type::None}, "payToId",
     &integerOrNull},
    {{10, QT_TRANSLATE_NOOP("DriversModel", "Gender"), "", 50, kShown, kCentre, Type::Gender}, "gender", &gender},
    {{11, QT_TRANSLATE_NOOP("DriversModel", "Birth Date"), "", 100, kShown, kCentre, Type::Date}, "birthDate", &dateOf},
    {{12, QT_TRANSLATE_NOOP("DriversModel", "Phone Number"), "", 120, kShown, kLeft, Type::PhoneNumber}, "phoneNumber",
     &Cleaning::phoneE164},
    {{13, QT_TRANSLATE_NOOP("DriversModel", "Emergency Contact"), "", 150, kShown, kLeft, Type::None},
     "emergencyContact", &Cleaning::upperCut<100>},
    {{14, QT_TRANSLATE_NOOP("DriversModel", "Emergency Phone Number"), "", 170, kShown, kLeft, Type::PhoneNumber},
     "emergencyPhoneNumber", &Cleaning::phoneE164},
    {{15, QT_TRANSLATE_NOOP("DriversModel", "License Number"), "", 150, kShown, kLeft, Type::None}, "licenseNumber",
     &Cleaning::upperCut<50>},
    {{16, QT_TRANSLATE_NOOP("DriversModel", "License State"), "", 100, kShown, kLeft, Type::None}, "licenseState",
     &Cleaning::upperCut<2>},
    {{17, QT_TRANSLATE_NOOP("DriversModel", "License Expiration Date"), "", 150, kShown, kCentre, Type::Date},
     "licenseExpirationDate", &dateOf},
    {{18, QT_TRANSLATE_NOOP("DriversModel", "Hire Date"), "", 150, kShown, kCentre, Type::Date}, "hireDate", &dateOf},
    {{19, QT_TRANSLATE_NOOP("DriversModel", "Termination Date"), "", 150, kShown, kCentre, Type::Date},
     "terminationDate", &dateOf},
    {{20, QT_TRANSLATE_NOOP("DriversModel", "Review Date"), "", 150, kShown, kCentre, Type::Date}, "reviewDate", &dateOf},
    {{21, QT_TRANSLATE_NOOP("DriversModel", "MVR Date"), "", 150, kShown, kCentre, Type::Date}, "mvrDate", &dateOf},
    {{22, QT_TRANSLATE_NOOP("DriversModel", "PayMethod"), "", 200, kShown, kLeft, Type::None}, "payMethod", &payMethod},
    {{23, QT_TRANSLATE_NOOP("DriversModel", "Total Miles"), "", 100, kShown, kRight, Type::Money, 3}, "payValue"},
    {{24, QT_TRANSLATE_NOOP("DriversModel", "Empty Miles"), "", 100, kShown, kRight, Type::Money, 3}, "payValue2"},
    {{25, QT_TRANSLATE_NOOP("DriversModel", "Medical Card Expiration"), "", 150, kShown, kCentre, Type::Date},
     "medicalCardExpiration", &dateOf},
    {{26, QT_TRANSLATE_NOOP("DriversModel", "Email"), "", 200, kShown, kLeft, Type::None}, "email",
     &Cleaning::simplifiedCut<100>},
    {{27, QT_TRANSLATE_NOOP("DriversModel", "SSN"), "", 200, kShown, kLeft, Type::None}, "ssn", &Cleaning::asText},
    {{28, QT_TRANSLATE_NOOP("DriversModel", "Send Gross Pay"), "", 90, kShown, kCentre, Type::YesNo}, "sendPayUnit"},
    {{29, QT_TRANSLATE_NOOP("DriversModel", "Fuel Card Number"), "", 200, kShown, kLeft, Type::None}, "fuelCardNumber",
     &Cleaning::asText},
    {{30, QT_TRANSLATE_NOOP("DriversModel", "Fuel Card Deducted"), "", 90, kShown, kCentre, Type::YesNo},
     "fuelCardDeducted", &integerOrZero},
    {{31, QT_TRANSLATE_NOOP("DriversModel", "Pay To Owner"), "", 150, kShown, kCentre, Type::None}, "payToOwnerId",
     &integerOrNull},
    {{32, QT_TRANSLATE_NOOP("DriversModel", "Pay To Owner Percent"), "", 150, kShown, kRight, Type::Percent},
     "payValueOwner"},
    {{33, QT_TRANSLATE_NOOP("DriversModel", "Eligible for Rehire"), "", 150, kShown, kCentre, Type::YesNo},
     "eligibleForRehire"},
    {{34, QT_TRANSLATE_NOOP("DriversModel", "Deduct Tolls"), "", 90, kShown, kCentre, Type::YesNo}, "deductTolls",
     &integerOrZero},
    {{35, QT_TRANSLATE_NOOP("DriversModel", "Tax Form"), "", 100, kShown, kLeft, Type::TaxForm}, "taxForm",
     &Cleaning::upperCut<10>},
    {{36, QT_TRANSLATE_NOOP("DriversModel", "First CDL Issuance Date"), "", 150, kShown, kCentre, Type::Date},
     "firstCdlIssuanceDate", &dateOf},
    // Carried, not shown: the driver's id at the ELD provider and the account.
    {{37, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.eldId", &integerOrNull},
    {{38, "", "", 0, kCarried, kLeft, Type::Integer}, "eld.providerId", &integerOrNull},
};

// The upload keys of the row values, in value order; the MVR date stays home.
constexpr ImportCleaning::UploadField kUpload[] = {
    {0, "firstName", ImportCleaning::Upload::Text},
    {1, "lastName", ImportCleaning::Upload::Text},
    {2, "type", ImportCleaning::Upload::TextUnlessEmpty},
    {3, "address", ImportCleaning::Upload::Text},
    {4, "city", ImportCleaning::Upload::Text},
    {5, "state", ImportCleaning::Upload::Text},
    {6, "country", ImportCleaning::Upload::Text},
    {7, "zip", ImportCleaning::Upload::Text},
    {8, "active", ImportCleaning::Upload::Plain},
    {9, "payToId", ImportCleaning::Upload::Plain},
    {10, "gender", ImportCleaning::Upload::TextUnlessEmpty},
    {11, "birthDate", ImportCleaning::Upload::Date},
    {12, "phoneNumber", ImportCleaning::Upload::Text},
    {13, "emergencyContact", ImportCleaning::Upload::Text},
    {14, "emergencyPhoneNumber", ImportCleaning::Upload::Text},
    {15, "licenseNumber", ImportCleaning::Upload::Text},
    {16, "licenseState", ImportCleaning::Upload::Text},
    {17, "licenseExpirationDate", ImportCleaning::Upload::Date},
    {18, "hireDate", ImportCleaning::Upload::Date},
    {19, "terminationDate", ImportCleaning::Upload::Date},
    {20, "reviewDate", ImportCleaning::Upload::Date},
    {22, "payMethod", ImportCleaning::Upload::Number},
    {23, "payValue", ImportCleaning::Upload::Plain},
    {24, "payValue2", ImportCleaning::Upload::Plain},
    {25, "medicalCardExpiration", ImportCleaning::Upload::Date},
    {26, "email", ImportCleaning::Upload::Text},
    {27, "ssn", ImportCleaning::Upload::Text},
    {28, "sendPayUnit", ImportCleaning::Upload::Plain},
    {29, "fuelCardNumber", ImportCleaning::Upload::Text},
    {30, "fuelCardDeducted", ImportCleaning::Upload::Number},
    {31, "payToOwnerId", ImportCleaning::Upload::Plain},
    {32, "payValueOwner", ImportCleaning::Upload::Plain},
    {33, "eligibleForRehire", ImportCleaning::Upload::Plain},
    {34, "deductTolls", ImportCleaning::Upload::Number},
    {35, "taxForm", ImportCleaning::Upload::TextUnlessEmpty},
    {36, "firstCdlIssuanceDate", ImportCleaning::Upload::Date},
};

} // namespace

// The 37 is the position of "eld.eldId"; the base class takes the provider's id from the next
// value, 38, so these two columns must stay side by side. It also skips rows with fewer than 37 +
// 2 = 39 values, which covers the highest index in kUpload, 36. The base keeps kUpload as a span
// without copying it, so the table must outlive the model, as a constant at namespace scope does.
DriversModel::DriversModel(QObject *parent)
    : EldImportModel(QStringLiteral("drivers"), kColumns, "DriversModel", kUpload, 37, parent)
{
}

void DriversModel::loadFile(const QString &fileSource)
{
    // The columns are set on each workbook load, not just in the constructor, because a subclass
    // can have put others in place: DriversEldModel installs its own nine. This must come before
    // the load, so that the rows are read with the full set.
    setPreviewColumns(kColumns, "DriversModel");
    loadFileForParse(fileSource);
}

QString DriversModel::emptyMessage() const
{
    return tr("We couldn't find any Driver to import");
}

#include "moc_driversmodel.cpp"
