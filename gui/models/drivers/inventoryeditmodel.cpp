/*
 * Loads and saves one inventory item for whichever owner the constructor was given. The owner's
 * collection, its body key and the two error texts are fixed for the object's life, so the same
 * code serves each kind of owner. The owner's id must be set before a load or save, because both
 * build the path from it.
 */
#include "gui/models/drivers/inventoryeditmodel.h"

#include "core/datetime/datehelper.h"

#include <QVariantMap>

InventoryEditModel::InventoryEditModel(const QString &owner, const QString &ownerKey, const QString &readError,
                                       const QString &saveError, QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/InventoryPage.qml"), parent)
    , m_owner(owner)
    , m_ownerKey(ownerKey)
    , m_readError(readError)
    , m_saveError(saveError)
{
}

void InventoryEditModel::loadNew()
{
    m_date = DateHelper::currentServerDate();
    emit dataChanged();
    emit loaded(false);
}

void InventoryEditModel::loadExisting()
{
    const QString path =
        childPath(m_owner, m_ownerId.text(), QStringLiteral("inventory"), itemId(), m_readError, m_readError);
    requestRecord({.path = path, .read = [this] {
                       m_date = recordData.value(QStringLiteral("date")).toDate();
                       m_name = recordData.value(QStringLiteral("name")).toString();
                       m_comments = recordData.value(QStringLiteral("comments")).toString();
                       // 0 when it is not a number.
                       m_quantity = recordData.value(QStringLiteral("quantity")).toUInt();
                   }});
}

void InventoryEditModel::saveItem()
{
    // The owner's key is a variable, the others are fixed: with m_ownerKey "driverId" and owner
    // 12, the body carries driverId 12 beside the item's four fields.
    const QVariantMap body{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("quantity"), m_quantity},
        {m_ownerKey, QVariant::fromValue(m_ownerId)},
    };
    sendChildRecord(m_owner, m_ownerId.text(), QStringLiteral("inventory"), body, m_saveError, m_saveError);
}

#include "moc_inventoryeditmodel.cpp"
