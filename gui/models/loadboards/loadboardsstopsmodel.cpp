/*
 * Holds the stops of the load being booked and turns them into the form an order takes. setStops()
 * reads them from the load's JSON, validate() looks up missing streets from coordinates one
 * request at a time, and orderStops() writes them out for the server. A stop is known by its
 * position in m_stops throughout, in the look-up queue as well as in setLocationId(), so the list
 * must keep its order between these calls. The end of the check is told by validationFinished,
 * even if some look-ups failed.
 */
#include "gui/models/loadboards/loadboardsstopsmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/loadboards/loadboardmodel.h"

#include <QJsonObject>
#include <QTimer>
#include <QVariantMap>

namespace {

constexpr qsizetype kMaxNotes = 3000;

// The id as a location number above 0; 0 when it names none that way.
qulonglong locationNumber(const DB::ForeignKey &id)
{
    bool ok = false;
    const qulonglong number = id.text().toULongLong(&ok);
    return ok ? number : 0;
}

} // namespace

LoadBoardsStopsModel::LoadBoardsStopsModel(QObject *parent)
    : QObject(parent)
{
}

void LoadBoardsStopsModel::setStops(const QJsonArray &stops)
{
    m_stops.clear();
    // The first "Pickup" and the last "Delivery" get the order types; stops between them keep the
    // default type of a new record. For Pickup, Pickup, Delivery, Delivery these are positions 0
    // and 3. The last delivery is known after the loop, so the types are set there.
    int lastDelivery = -1;
    int firstPickup = -1;
    for (const QJsonValue &element : stops) {
        const QVariantMap stop = element.toObject().toVariantMap();
        const QVariantMap location = stop.value(QStringLiteral("location")).toMap();
        const QVariantMap address = location.value(QStringLiteral("address")).toMap();
        const auto part = [&address](const char *key) { return address.value(QLatin1String(key)).toString(); };
        LoadBoardStop record;
        record.scheduledDateFrom = loadBoardStopDateTime(stop, QStringLiteral("scheduledDateFrom"));
        record.scheduledDateTo = loadBoardStopDateTime(stop, QStringLiteral("scheduledDateTo"));
        record.notes = stop.value(QStringLiteral("notes")).toString().left(kMaxNotes);
        record.weight = stop.value(QStringLiteral("weight")).toDouble();
        record.commodity = stop.value(QStringLiteral("commodity")).toString();
        record.name = location.value(QStringLiteral("name")).toString();
        record.latitude = location.value(QStringLiteral("lat")).toString();
        record.longitude = location.value(QStringLiteral("lon")).toString();
        record.street = part("street");
        record.city = part("city");
        record.state = part("state");
        record.country = part("country");
        record.zip = part("zip");
        const QString type = stop.value(QStringLiteral("type")).toString();
        // The size before the append is the index this stop is about to get. Type names are
        // compared with their case.
        if (type == QLatin1String("Delivery"))
            lastDelivery = int(m_stops.size());
        else if (type == QLatin1String("Pickup") && firstPickup < 0)
            firstPickup = int(m_stops.size());
        m_stops.append(record);
    }
    if (lastDelivery >= 0)
        m_stops[lastDelivery].type = OrderStopModel::OrderDelivery;
    if (firstPickup >= 0)
        m_stops[firstPickup].type = OrderStopModel::OrderPickup;
}

void LoadBoardsStopsModel::validate()
{
    m_queue.clear();
    for (int i = 0; i < m_stops.size(); ++i) {
        const LoadBoardStop &stop = m_stops.at(i);
        // A look-up needs both coordinates and is pointless when the street is known. Stops
        // without a street or full coordinates are left as they are.
        if (stop.street.isEmpty() && !stop.latitude.isEmpty() && !stop.longitude.isEmpty())
            m_queue.enqueue(i);
    }
    checkNextStop();
}

// Sends one request and is called again after its answer, so the look-ups run in sequence. An
// empty queue ends the chain, at once if nothing was queued.
void LoadBoardsStopsModel::checkNextStop()
{
    if (m_queue.isEmpty()) {
        emit validationFinished();
        return;
    }
    const int position = m_queue.dequeue();
    const LoadBoardStop &stop = m_stops.at(position);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The lambda keeps the position and not the reference to the stop, which would dangle if the
    // list changed before the answer.
    connect(
        request, &HttpRequest::finished, this,
        [this, position](const HttpResult &result) { onReverseGeocoded(position, result); }, Qt::QueuedConnection);
    request->post(QStringLiteral("maps/reverse-geocode"),
                  {{QStringLiteral("lat"), stop.latitude.toDouble()}, {QStringLiteral("lng"), stop.longitude.toDouble()}});
}

// A failed look-up leaves the street empty and does not stop the others, so validationFinished is
// still reached.
void LoadBoardsStopsModel::onReverseGeocoded(int position, const HttpResult &result)
{
    // The owner never replaces the stops during a check; a stray answer touches nothing.
    if (result.isSuccess() && position < m_stops.size())
        m_stops[position].street = result.firstRow().value(QStringLiteral("address")).toString();
    // Goes through the event loop, so the next request starts after this handler has returned and
    // a long queue does not nest calls.
    QTimer::singleShot(0, this, &LoadBoardsStopsModel::checkNextStop);
}

QVariantList LoadBoardsStopsModel::orderStops() const
{
    QVariantList list;
    // Counts from 1 in list order: the third stop gets priority 3.
    int priority = 0;
    for (const LoadBoardStop &stop : m_stops) {
        QVariantMap element{{QStringLiteral("scheduledDateFrom"), stop.scheduledDateFrom},
                            {QStringLiteral("scheduledDateTo"), stop.scheduledDateTo},
                            {QStringLiteral("priority"), ++priority},
                            {QStringLiteral("type"), QVariant::fromValue(stop.type)},
                            {QStringLiteral("comments"), stop.notes},
                            {QStringLiteral("status"), QVariant::fromValue(stop.status)},
                            {QStringLiteral("weight"), stop.weight}};
        // A stop is sent with a saved location's id or with its full address, not both. Readers of
        // "location", such as matchStopLocations(), get an empty map once an id is set.
        if (const qulonglong id = locationNumber(stop.locationId); id > 0) {
            element.insert(QStringLiteral("locationId"), id);
        } else {
            element.insert(QStringLiteral("location"),
                           QVariantMap{{QStringLiteral("name"), stop.name},
                                       {QStringLiteral("address"), stop.street},
                                       {QStringLiteral("city"), stop.city},
                                       {QStringLiteral("state"), stop.state},
                                       {QStringLiteral("zip"), stop.zip},
                                       {QStringLiteral("country"), stop.country},
                                       {QStringLiteral("latitude"), stop.latitude},
                                       {QStringLiteral("longitude"), stop.longitude}});
        }
        list.append(element);
    }
    return list;
}

QString LoadBoardsStopsModel::stopTitle(uint position) const
{
    // Also catches a negative index cast to uint by the caller, as it becomes larger than any list
    // size.
    if (position >= uint(m_stops.size()))
        return {};
    switch (m_stops.at(position).type) {
    case OrderStopModel::OrderPickup:
        return tr("Shipper");
    case OrderStopModel::OrderDelivery:
        return tr("Consignee");
    default:
        return OrderStopModel::typeName(m_stops.at(position).type);
    }
}

void LoadBoardsStopsModel::setLocationId(uint position, const QString &id)
{
    // An unknown position or an invalid id is ignored without notice, and the stop keeps what it
    // had.
    if (position >= uint(m_stops.size()) || !DB::ForeignKey(id).isValid())
        return;
    m_stops[position].locationId = id;
}

QString LoadBoardsStopsModel::pickupCommodity() const
{
    // Takes the first stop of type OrderPickup, even if its commodity is empty; without such a
    // stop the result is empty.
    for (const LoadBoardStop &stop : m_stops) {
        if (stop.type == OrderStopModel::OrderPickup)
            return stop.commodity;
    }
    return {};
}

#include "moc_loadboardsstopsmodel.cpp"
