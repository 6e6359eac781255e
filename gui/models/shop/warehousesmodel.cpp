#include "gui/models/shop/warehousesmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

#include <QVariantMap>

#include <cmath>

WarehousesModel::WarehousesModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/WarehousesPage.qml"), parent)
{
}

void WarehousesModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit dataChanged();
}

void WarehousesModel::setUser(const QString &user)
{
    if (m_user == user)
        return;
    m_user = DB::ForeignKey(user).text();
    emit dataChanged();
}

void WarehousesModel::setLocation(const QString &location)
{
    if (m_location == location)
        return;
    m_location = DB::ForeignKey(location).text();
    emit dataChanged();
}

void WarehousesModel::setMargin(double margin)
{
    if (m_margin == margin && !std::isnan(margin))
        return;
    m_margin = margin;
    emit dataChanged();
}

void WarehousesModel::setFullAddress(const QString &fullAddress)
{
    if (m_fullAddress == fullAddress)
        return;
    m_fullAddress = fullAddress;
    emit locationChanged();
}

void WarehousesModel::updateLocationAddress(const QString &locationId, const QString &fullAddress)
{
    m_fullAddress = DB::ForeignKey(locationId).isValid() ? fullAddress : QString();
    emit locationChanged();
}

void WarehousesModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("warehouses")),
                   .invalidText = tr("The warehouse cannot be read: its record id is not valid."),
                   .read = [this] { readRecord(); }});
}

void WarehousesModel::readRecord()
{
    const auto text = [this](const char *key) {
        const QVariant value = recordData.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    m_name = text("name");
    m_user = DB::ForeignKey(text("userId")).text();
    m_location = DB::ForeignKey(text("locationId")).text();
    m_margin = recordData.value(QStringLiteral("margin")).toDouble();
}

void WarehousesModel::saveItem()
{
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && id.isEmpty()) {
        setErrorText(tr("The warehouse cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    // In key order: "locationId", "margin", "name", "userId".
    const QVariantMap body{
        {QStringLiteral("locationId"), QVariant::fromValue(DB::ForeignKey(m_location))},
        {QStringLiteral("margin"), m_margin},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("userId"), QVariant::fromValue(DB::ForeignKey(m_user))},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &WarehousesModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("warehouses"), body);
    else
        request->put(QStringLiteral("warehouses/%1").arg(id), body);
}

#include "moc_warehousesmodel.cpp"
