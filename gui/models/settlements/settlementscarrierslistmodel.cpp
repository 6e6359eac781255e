/*
 * Builds the same Item, made of id, name and approval mark, for each way a carrier gets into the
 * list. A full load clears the list and appends what the server returns, the picker appends one
 * carrier, and a refresh passes the rows it reads to overwriteRows().
 */
#include "gui/models/settlements/settlementscarrierslistmodel.h"

#include "gui/models/settlements/settlementscarriermodel.h"

SettlementsCarriersListModel::SettlementsCarriersListModel(QObject *parent)
    : SettlementsItemsListModel(parent)
{
    m_settlementType = 1;
}

void SettlementsCarriersListModel::addAll()
{
    clearEverything();
    requestList(QStringLiteral("settlements/carrier-list"), {}, [this](const ReplyRow &row) {
        Item item;
        item.id = row.value(QStringLiteral("id")).toString();
        item.text = row.value(QStringLiteral("name")).toString();
        item.checked = row.value(QStringLiteral("settlementApproved")).toBool();
        m_items.append(item);
    });
}

void SettlementsCarriersListModel::addItem(const QString &id, const QString &name, bool settlementApproved)
{
    bool number = false;
    // Only a positive whole number that is not listed yet gets in: "abc" fails the conversion, "0"
    // fails the value test, and a carrier picked twice is found by rowOf().
    const qulonglong value = id.toULongLong(&number);
    if (!number || value == 0 || rowOf(id) >= 0)
        return;
    Item item;
    item.id = id;
    item.text = name;
    item.checked = settlementApproved;
    appendItem(item);
}

void SettlementsCarriersListModel::refresh(int currentIndex)
{
    refreshRows(currentIndex, QStringLiteral("carriers"),
                {QStringLiteral("id"), QStringLiteral("settlementApproved"), QStringLiteral("name")}, {},
                [this](const ReplyRow &row) {
                    Item item;
                    item.id = row.value(QStringLiteral("id")).toString();
                    item.text = row.value(QStringLiteral("name")).toString();
                    item.checked = row.value(QStringLiteral("settlementApproved")).toBool();
                    overwriteRows(item);
                    return item.id;
                });
}

SettlementsInterface *SettlementsCarriersListModel::makeItemModel(const QString &id)
{
    // As the parent, the list both owns the new model and is the list that model works for.
    return new SettlementsCarrierModel(id, this);
}

#include "moc_settlementscarrierslistmodel.cpp"
