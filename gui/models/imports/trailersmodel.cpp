/*
 * Imports trailers from a file: the server parses it, each value is cleaned for the preview, and
 * the checked rows are uploaded. The column list pairs every key with a cleaning function, so the
 * preview already holds cleaned values. rowsToSave() starts from those values and makes the last
 * changes to the type and the expiration date before ImportTableModel sends the records in chunks.
 */
#include "gui/models/imports/trailersmodel.h"

#include "gui/models/imports/importcleaning.h"
#include "gui/models/tables/tablemodel.h"

#include <QDate>

namespace {

using Type = SqlTableColumn::Type;
using Cleaning = ImportCleaning;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;

// "45000" and 45000 give 45000; "45,000" is no whole number and gives 0.
QVariant weight(const QVariant &value, bool)
{
    // An empty or missing value gives 0 as well, so a 0 in the preview does not tell a missing
    // weight from an unreadable one.
    return value.toInt();
}

// The value as the reply held it; empty text when no row of the reply has the key.
QVariant asReplied(const QVariant &value, bool inReply)
{
    // The purchase date is not checked here or in rowsToSave(), unlike the expiration date.
    return inReply ? value : QVariant(QString());
}

// ISO text ("2026-03-31"); anything else gives no date.
QVariant isoDate(const QVariant &value, bool)
{
    // A text such as "03/31/2026" becomes an invalid QDate, which rowsToSave() later replaces with
    // an empty value.
    return value.toDate();
}

// Cleaning here is the alias for ImportCleaning, not the function pointer type
// ImportTableModel::Cleaning. Each entry brings a function, so the reading by column type is not
// used for any of them. A local function such as weight() has to keep the (value, inReply)
// signature even where it ignores the flag.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportTableModel", "Type"), "", 150, kShown, kLeft, Type::None}, "type",
     &Cleaning::simplifiedText},
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Make"), "", 200, kShown, kLeft, Type::None}, "make", &Cleaning::upperCut<50>},
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Year"), "", 90, kShown, kLeft, Type::None}, "year",
     &Cleaning::simplifiedCut<4>},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "OwnerID"), "", 90, kShown, kLeft, Type::None}, "ownerId",
     &Cleaning::upperCut<-1>},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Weight"), "", 90, kShown, kLeft, Type::None}, "weight", &weight},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Tag"), "", 200, kShown, kLeft, Type::None}, "tag", &Cleaning::upperCut<50>},
    {{6, QT_TRANSLATE_NOOP("ImportTableModel", "State"), "", 200, kShown, kLeft, Type::None}, "state", &Cleaning::upperCut<2>},
    {{7, QT_TRANSLATE_NOOP("ImportTableModel", "Vin Number"), "", 50, kShown, kLeft, Type::None}, "vinNumber",
     &Cleaning::upperCut<50>},
    {{8, QT_TRANSLATE_NOOP("ImportTableModel", "Purchase Date"), "", 70, kShown, kCentre, Type::Date}, "purchaseDate",
     &asReplied},
    {{9, QT_TRANSLATE_NOOP("ImportTableModel", "Temperature Min"), "", 50, kShown, kLeft, Type::None}, "temperatureMin",
     &Cleaning::upperCut<5>},
    {{10, QT_TRANSLATE_NOOP("ImportTableModel", "Temperature Max"), "", 60, kShown, kLeft, Type::None}, "temperatureMax",
     &Cleaning::upperCut<5>},
    {{11, QT_TRANSLATE_NOOP("ImportTableModel", "Active"), "", 150, kShown, kCentre, Type::YesNo}, "active",
     &Cleaning::asFlag},
    {{12, QT_TRANSLATE_NOOP("ImportTableModel", "Expiration Date"), "", 100, kShown, kCentre, Type::Date},
     "expirationDate", &isoDate},
    {{13, QT_TRANSLATE_NOOP("ImportTableModel", "Unit Number"), "", 120, kShown, kLeft, Type::None}, "unitNumber",
     &Cleaning::upperCut<100>},
    {{14, QT_TRANSLATE_NOOP("ImportTableModel", "CustomerID"), "", 90, kShown, kLeft, Type::None}, "customerId",
     &Cleaning::upperCut<-1>},
};

} // namespace

TrailersModel::TrailersModel(QObject *parent)
    : ImportTableModel(parent)
{
    setPreviewColumns(kColumns);
    // rowsToSave() takes the checked rows only, so the table needs check marks.
    tableModel()->setCheckable(true);
    setItemsName(QStringLiteral("trailers"));
    // Leads to "trailers/parse" for the file and "trailers/bulk" for the upload; the items name
    // above is set separately.
    setTablePath(QStringLiteral("trailers"));
}

void TrailersModel::loadFile(const QString &fileSource)
{
    loadFileForParse(fileSource);
}

QVariantList TrailersModel::rowsToSave()
{
    QVariantList records = checkedRecords();
    for (QVariant &record : records) {
        // toMap() returns a copy, so the changes reach the list only through the assignment at the
        // end of the loop.
        QVariantMap map = record.toMap();
        // A record without a type goes out without the key, not with an empty text.
        if (map.value(QStringLiteral("type")).toString().isEmpty())
            map.remove(QStringLiteral("type"));
        // A valid date is sent as text, such as "2026-03-31". Without one the key stays in the
        // record with an invalid QVariant, unlike the type, whose key is removed.
        const QDate expiration = map.value(QStringLiteral("expirationDate")).toDate();
        map.insert(QStringLiteral("expirationDate"),
                   expiration.isValid() ? QVariant(expiration.toString(Qt::ISODate)) : QVariant());
        record = map;
    }
    return records;
}

QString TrailersModel::emptyMessage() const
{
    // Serves both a parse reply without rows and a save with no row checked.
    return tr("We couldn't find any Trailer to import");
}
