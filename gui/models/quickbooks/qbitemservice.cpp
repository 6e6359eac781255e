/*
 * Renders a service item for both interfaces; its one account reference is optional on the desktop
 * and written unconditionally online.
 */
#include "gui/models/quickbooks/qbitemservice.h"

#include "gui/models/quickbooks/qbitemservicequery.h"

namespace {

// The accounting package's limit of an item name.
constexpr int kNameLength = 100;

} // namespace

QBItemService::QBItemService(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("ItemService");
}

// The caller takes over the parentless query.
IQBQueryFieldRequest *QBItemService::makeQuery()
{
    auto *query = new QBItemServiceQuery(nullptr);
    query->id = id;
    query->name = name;
    return query;
}

QString QBItemService::desktopFields()
{
    QString fields = fullElement(QStringLiteral("Name"), name, kNameLength);
    if (!incomeAccount.isEmpty()) {
        // The desktop names this group differently in an addition and a modification: with an
        // empty id it is SalesOrPurchase, with id "8-1" it is SalesOrPurchaseMod. The closing tag
        // reuses the same variable, so the two cannot drift apart.
        const QString tag = id.isEmpty() ? QStringLiteral("SalesOrPurchase") : QStringLiteral("SalesOrPurchaseMod");
        fields += QLatin1Char('<') + tag + QLatin1String("><AccountRef>") + fullElement(QStringLiteral("ListID"), incomeAccount)
            + QLatin1String("</AccountRef></") + tag + QLatin1Char('>');
    }
    return fields;
}

QJsonObject QBItemService::onlineFields()
{
    return {{QStringLiteral("Name"), name.left(kNameLength)},
            {QStringLiteral("Type"), QStringLiteral("Service")},
            {QStringLiteral("IncomeAccountRef"), QJsonObject{{QStringLiteral("value"), incomeAccount}}}};
}
