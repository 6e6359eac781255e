#include "gui/models/trucks/truckinventorymodel.h"

#include "gui/models/drivers/driverinventorymodel.h"

#include <QVariantMap>

TruckInventoryModel::TruckInventoryModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/InventoryPage.qml"), parent)
{
}

void TruckInventoryModel::loadNew()
{
    DriverInventoryModel::setUpNewItem(this, &m_date);
}

void TruckInventoryModel::loadExisting()
{
    const QString error = tr("The inventory item cannot be read: its truck or record id is not valid.");
    const QString path =
        childPath(QStringLiteral("trucks"), m_truckId.text(), QStringLiteral("inventory"), itemId(), error, error);
    if (path.isEmpty()) {
        emit loaded(false);
        return;
    }
    // The truck stays the one the host set, whatever the reply names.
    requestRecord(path, [this] {
        m_date = recordData.value(QStringLiteral("date")).toDate();
        m_name = recordData.value(QStringLiteral("name")).toString();
        m_comments = recordData.value(QStringLiteral("comments")).toString();
        // 0 when it is not a number.
        m_quantity = recordData.value(QStringLiteral("quantity")).toUInt();
    });
}

void TruckInventoryModel::saveItem()
{
    const QString error = tr("The inventory item cannot be saved: its truck or record id is not valid.");
    const auto path = [&](const QString &id) {
        return childPath(QStringLiteral("trucks"), m_truckId.text(), QStringLiteral("inventory"), id, error, error);
    };
    const QString collection = path(QString());
    const QString record = isNew() ? QString() : path(itemId());
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("quantity"), m_quantity},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
    };
    sendRecord(collection, record, body);
}

#include "moc_truckinventorymodel.cpp"
