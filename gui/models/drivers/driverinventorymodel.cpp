#include "gui/models/drivers/driverinventorymodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httpresult.h"

#include <QVariantMap>

DriverInventoryModel::DriverInventoryModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/InventoryPage.qml"), parent)
{
}

void DriverInventoryModel::setDate(const QDate &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dataChanged();
}

void DriverInventoryModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit dataChanged();
}

void DriverInventoryModel::setComments(const QString &comments)
{
    if (m_comments == comments)
        return;
    m_comments = comments;
    emit dataChanged();
}

void DriverInventoryModel::setQuantity(quint32 quantity)
{
    if (m_quantity == quantity)
        return;
    m_quantity = quantity;
    emit dataChanged();
}

void DriverInventoryModel::setDriverId(const QString &driverId)
{
    const QString stored = DB::ForeignKey(driverId).text();
    if (m_driverId == stored)
        return;
    m_driverId = stored;
    emit dataChanged();
}

void DriverInventoryModel::setUpNewItem(EditModel *editor, QDate *date)
{
    *date = DateHelper::currentServerDate();
    emit editor->dataChanged();
    emit editor->loaded(false);
}

void DriverInventoryModel::loadNew()
{
    setUpNewItem(this, &m_date);
}

void DriverInventoryModel::loadExisting()
{
    const QString error = tr("The inventory item cannot be read: its driver or record id is not valid.");
    const QString path =
        childPath(QStringLiteral("drivers"), m_driverId, QStringLiteral("inventory"), itemId(), error, error);
    if (path.isEmpty()) {
        emit loaded(false);
        return;
    }
    requestRecord(path, [this] {
        m_date = recordData.value(QStringLiteral("date")).toDate();
        m_name = recordData.value(QStringLiteral("name")).toString();
        m_comments = recordData.value(QStringLiteral("comments")).toString();
        // 0 when it is not a number.
        m_quantity = recordData.value(QStringLiteral("quantity")).toUInt();
    });
}

void DriverInventoryModel::saveItem()
{
    const QString error = tr("The inventory item cannot be saved: its driver or record id is not valid.");
    const auto path = [&](const QString &id) {
        return childPath(QStringLiteral("drivers"), m_driverId, QStringLiteral("inventory"), id, error, error);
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
        {QStringLiteral("driverId"), QVariant::fromValue(DB::ForeignKey(m_driverId))},
    };
    sendRecord(collection, record, body);
}

#include "moc_driverinventorymodel.cpp"
