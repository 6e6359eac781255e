/*
 * Renders an inventory item for both interfaces, with the name cut to the same length in each. The
 * account members hold bare ids, which are wrapped into reference elements or objects here.
 */
#include "gui/models/quickbooks/qbiteminventory.h"

#include "gui/models/quickbooks/qbiteminventoryquery.h"

namespace {

constexpr int kNameLength = 100;

// Gives the account group, for example IncomeAccountRef around a ListID, or nothing when the id is
// empty, so an unset account adds no element on the desktop.
QString accountRef(const QString &tag, const QString &listId)
{
    if (listId.isEmpty())
        return QString();
    return QLatin1Char('<') + tag + QLatin1Char('>') + IQBFieldRequest::fullElement(QStringLiteral("ListID"), listId)
        + QLatin1String("</") + tag + QLatin1Char('>');
}

} // namespace

QBItemInventory::QBItemInventory(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("ItemInventory");
}

// The caller takes over the parentless query.
IQBQueryFieldRequest *QBItemInventory::makeQuery()
{
    auto *query = new QBItemInventoryQuery(nullptr);
    query->id = id;
    query->name = name;
    return query;
}

QString QBItemInventory::desktopFields()
{
    return fullElement(QStringLiteral("Name"), name, kNameLength)
        + accountRef(QStringLiteral("IncomeAccountRef"), incomeAccount)
        + accountRef(QStringLiteral("COGSAccountRef"), expenseAccount)
        + accountRef(QStringLiteral("AssetAccountRef"), assetAccount);
}

QJsonObject QBItemInventory::onlineFields()
{
    const auto ref = [](const QString &value) { return QJsonObject{{QStringLiteral("value"), value}}; };
    // Quantity and start date accompany TrackQtyOnHand because the service wants both for a
    // tracked item. The three references are written even when their account id is empty.
    return {{QStringLiteral("Name"), name.left(kNameLength)},
            {QStringLiteral("Type"), QStringLiteral("Inventory")},
            {QStringLiteral("TrackQtyOnHand"), true},
            {QStringLiteral("QtyOnHand"), 0},
            {QStringLiteral("InvStartDate"), QStringLiteral("2015-01-01")},
            {QStringLiteral("IncomeAccountRef"), ref(incomeAccount)},
            {QStringLiteral("ExpenseAccountRef"), ref(expenseAccount)},
            {QStringLiteral("AssetAccountRef"), ref(assetAccount)}};
}
