#include "gui/models/maps/truckmaplistmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/trailers/trailermodel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace {

QString textOf(const QJsonObject &truck, const char *key)
{
    const QJsonValue value = truck.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

double coordinateOf(const QJsonObject &truck, const char *key)
{
    const QJsonValue value = truck.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

// The reported time as the reply writes it: no conversion to the local zone.
QDateTime dateOf(const QJsonObject &truck)
{
    const QString text = truck.value(QLatin1String("lastDateUpdated")).toString();
    if (text.isEmpty())
        return {};
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date;
}

} // namespace

TruckMapListModel::TruckMapListModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &, const QList<int> &roles) {
                onDataChanged(topLeft, roles);
            });
    load();
}

void TruckMapListModel::refresh()
{
    clearEverything();
    load();
}

QString TruckMapListModel::infoText(const QJsonObject &truck)
{
    QString info;
    const auto line = [&info](const QString &label, const QString &value) {
        if (!value.isEmpty())
            info += label.arg(value) + QStringLiteral("\r\n");
    };
    const QDateTime date = dateOf(truck);
    if (date.isValid())
        line(tr("Date: %1"), date.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
    line(tr("Driver: %1"), textOf(truck, "driverName"));
    line(tr("Co-Driver: %1"), textOf(truck, "coDriverName"));
    line(tr("Truck: %1"), textOf(truck, "unitNumber"));
    const QString trailer = textOf(truck, "trailerUnitNumber");
    line(tr("Trailer: %1"), trailer);
    if (!trailer.isEmpty())
        line(tr("Trailer Type: %1"), equipmentTypeText(textOf(truck, "trailerType")));
    line(tr("Location: %1"), textOf(truck, "address"));
    const QString provider = textOf(truck, "provider");
    line(tr("Location provider: %1"), provider.isEmpty() ? QStringLiteral("TMS") : provider);
    info.chop(2);
    return info;
}

QGeoCoordinate TruckMapListModel::position(const QJsonObject &truck)
{
    return QGeoCoordinate(coordinateOf(truck, "latitude"), coordinateOf(truck, "longitude"));
}

void TruckMapListModel::load()
{
    setProcessing(true);
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { onLoaded(result, serial); }, Qt::QueuedConnection);
    request->get(QStringLiteral("trucks-planning/truck-map"));
}

void TruckMapListModel::onLoaded(const HttpResult &result, quint64 serial)
{
    if (serial != m_serial)
        return;
    if (!result.isSuccess())
        emit error(result.errorString());
    else
        setTrucks(result.json.array());
    setProcessing(false);
    emit displayMap();
}

void TruckMapListModel::setTrucks(const QJsonArray &trucks)
{
    beginResetModel();
    m_items.clear();
    m_items.reserve(trucks.size());
    for (const QJsonValue &value : trucks) {
        const QJsonObject truck = value.toObject();
        Item item;
        item.id = textOf(truck, "truckId");
        item.text = textOf(truck, "unitNumber");
        item.extraText = textOf(truck, "address");
        item.checked = true;
        m_items.append(item);
        emit addTruck(item.text, infoText(truck), position(truck));
    }
    endResetModel();
}

void TruckMapListModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

void TruckMapListModel::onDataChanged(const QModelIndex &topLeft, const QList<int> &roles)
{
    if (!roles.contains(CheckedRole) || !topLeft.isValid() || topLeft.row() >= m_items.size())
        return;
    const Item &item = m_items.at(topLeft.row());
    if (item.checked)
        emit showTruck(item.text);
    else
        emit hideTruck(item.text);
}

#include "moc_truckmaplistmodel.cpp"
