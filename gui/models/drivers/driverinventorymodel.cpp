#include "gui/models/drivers/driverinventorymodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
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
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || id.isEmpty()) {
        setErrorText(tr("The inventory item cannot be read: its driver or record id is not valid."));
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        finishLoad(result, [this] {
            m_date = recordData.value(QStringLiteral("date")).toDate();
            m_name = recordData.value(QStringLiteral("name")).toString();
            m_comments = recordData.value(QStringLiteral("comments")).toString();
            // 0 when it is not a number.
            m_quantity = recordData.value(QStringLiteral("quantity")).toUInt();
        });
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("drivers/%1/inventory/%2").arg(driver, id));
}

void DriverInventoryModel::saveItem()
{
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The inventory item cannot be saved: its driver or record id is not valid."));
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
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &DriverInventoryModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("drivers/%1/inventory").arg(driver), body);
    else
        request->put(QStringLiteral("drivers/%1/inventory/%2").arg(driver, id), body);
}
