/*
 * Keeps the ordered list of stops that the user edits in the preview. setStops turns the parsed
 * reply into rows, makes sure that the route has an order pickup and an order delivery, and
 * collects the stop numbers on the way. Edits then come in by row and role, and stopsJson turns
 * the list into what the server expects, with positions as priorities. A location id set by
 * setLocationId takes the place of the typed address in that output.
 */
#include "gui/models/rateconf/rateconfparserstopsmodel.h"

#include "core/datetime/datehelper.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QMetaEnum>

namespace {

// Apart from the type, every field keeps its default, which leaves an empty box to fill in.
RateConfStop emptyStop(int type)
{
    RateConfStop stop;
    stop.type = type;
    return stop;
}

// The name must match the enum key exactly. An unknown or empty name gives -1, so the stop stays
// in the list but counts as neither pickup nor delivery.
int typeFromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<OrderStopModel::Type>().keyToValue(name.toLatin1().constData(), &ok);
    return ok && !name.isEmpty() ? value : -1;
}

// Accepts a ready date or ISO text with optional milliseconds; other text gives an invalid date.
QDateTime readDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QString textOf(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

RateConfParserStopsModel::RateConfParserStopsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_types(new ComboBoxListModel(this))
{
    // Only these three types are offered for choosing; OrderPickup and OrderDelivery are assigned
    // by setStops.
    for (const int type : {OrderStopModel::Stop, OrderStopModel::Pickup, OrderStopModel::Delivery})
        m_types->addItem(OrderStopModel::typeName(type), type);
}

int RateConfParserStopsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_stops.size());
}

QVariant RateConfParserStopsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_stops.size())
        return {};
    const RateConfStop &stop = m_stops.at(index.row());
    switch (role) {
    case NameRole: return stop.name;
    case AddressRole: return stop.address;
    case CityRole: return stop.city;
    case StateRole: return stop.state;
    case ZipRole: return stop.zip;
    case CountryRole: return stop.country;
    case DateFromRole: return stop.dateFrom;
    case DateToRole: return stop.dateTo;
    case PhoneRole: return stop.phone;
    case TypeRole: return stop.type;
    default: return {};
    }
}

bool RateConfParserStopsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The range test relies on NameRole and TypeRole being the first and last of the editable
    // roles. A new role has to lie between them and be added to data, setData and roleNames.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_stops.size() || role < NameRole || role > TypeRole)
        return false;
    // Writing back the same value returns false without a signal, which keeps two-way bindings
    // from triggering each other endlessly.
    if (value == data(index, role))
        return false;
    RateConfStop &stop = m_stops[index.row()];
    switch (role) {
    case NameRole: stop.name = value.toString(); break;
    case AddressRole: stop.address = value.toString(); break;
    case CityRole: stop.city = value.toString(); break;
    case StateRole: stop.state = value.toString(); break;
    case ZipRole: stop.zip = value.toString(); break;
    case CountryRole: stop.country = value.toString(); break;
    case DateFromRole: stop.dateFrom = value.toDateTime(); break;
    case DateToRole: stop.dateTo = value.toDateTime(); break;
    case PhoneRole: stop.phone = value.toString(); break;
    case TypeRole: stop.type = value.toInt(); break;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> RateConfParserStopsModel::roleNames() const
{
    return {{NameRole, "name"},   {AddressRole, "address"},   {CityRole, "city"},   {StateRole, "state"},
            {ZipRole, "zip"},     {CountryRole, "country"},   {DateFromRole, "dateFrom"},
            {DateToRole, "dateTo"}, {PhoneRole, "phone"}, {TypeRole, "type"}};
}

QAbstractListModel *RateConfParserStopsModel::typesModel() const
{
    return m_types;
}

void RateConfParserStopsModel::addStop(int index)
{
    // The list adds after an existing box; anything else lands at the nearer end.
    const int row = std::clamp(index, 0, int(m_stops.size()));
    // The model must announce the row before the list changes and finish afterwards, or attached
    // views lose track of their rows. The other editing methods keep the same order.
    beginInsertRows(QModelIndex(), row, row);
    m_stops.insert(row, emptyStop(OrderStopModel::Stop));
    endInsertRows();
}

void RateConfParserStopsModel::removeStop(int index)
{
    if (index < 0 || index >= m_stops.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_stops.removeAt(index);
    endRemoveRows();
}

// Here to is the position of the block's first row after the move, so the whole block has to fit
// both at its source and at its target.
void RateConfParserStopsModel::move(int from, int to, int n)
{
    const int count = int(m_stops.size());
    if (n <= 0 || from == to || from < 0 || to < 0 || from + n > count || to + n > count)
        return;
    // Qt wants the row before which the block goes, counted before the removal. Moving one row
    // from 0 to 2 therefore announces 3, while moving up from 2 to 0 announces 0.
    if (!beginMoveRows(QModelIndex(), from, from + n - 1, QModelIndex(), from < to ? to + n : to))
        return;
    // With the block taken out, the remaining rows have closed up, so to can be used directly as
    // the insert position.
    const QList<RateConfStop> block = m_stops.mid(from, n);
    m_stops.remove(from, n);
    for (int i = 0; i < n; ++i)
        m_stops.insert(to + i, block.at(i));
    endMoveRows();
}

// Replaces all rows. Delivery, Pickup, Delivery, Delivery becomes Delivery, OrderPickup, Delivery,
// OrderDelivery. A lone Delivery gets an empty pickup before it and an empty order delivery after
// it, and an empty reply gives just those two empty boxes.
void RateConfParserStopsModel::setStops(const QVariantList &stops)
{
    beginResetModel();
    m_stops.clear();
    m_pickupNumbers.clear();
    m_deliveryNumbers.clear();
    bool pickupSeen = false;
    int lastDelivery = -1;
    for (const QVariant &item : stops) {
        // A reply element that is no object describes no stop.
        if (item.metaType().id() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        RateConfStop stop;
        stop.name = textOf(map, "name");
        stop.address = textOf(map, "address1");
        stop.city = textOf(map, "city");
        stop.state = textOf(map, "state");
        stop.zip = textOf(map, "zip");
        stop.country = textOf(map, "country");
        stop.dateFrom = readDateTime(map.value(QStringLiteral("dateFrom")));
        stop.dateTo = readDateTime(map.value(QStringLiteral("dateTo")));
        stop.phone = textOf(map, "phone");
        stop.type = typeFromName(textOf(map, "type"));
        const QString number = textOf(map, "stopNumber");
        if (stop.type == OrderStopModel::Pickup || stop.type == OrderStopModel::OrderPickup) {
            // The first pickup in the list becomes the shipper's stop; later ones keep the type
            // they came with.
            if (!pickupSeen) {
                stop.type = OrderStopModel::OrderPickup;
                pickupSeen = true;
            }
            if (!number.isEmpty())
                m_pickupNumbers.append(number);
        } else if (stop.type == OrderStopModel::Delivery || stop.type == OrderStopModel::OrderDelivery) {
            // Only a delivery after the first pickup can end the route. The index is overwritten
            // each time, so the last such delivery wins; it is taken before the append and so
            // equals the new row.
            if (pickupSeen)
                lastDelivery = int(m_stops.size());
            // Numbers are collected from all deliveries, including those before the first pickup.
            // Repeats stay in and are removed by the caller.
            if (!number.isEmpty())
                m_deliveryNumbers.append(number);
        }
        m_stops.append(stop);
    }
    if (!pickupSeen)
        m_stops.prepend(emptyStop(OrderStopModel::OrderPickup));
    // The inserted pickup moved every position by one, but it also means no
    // delivery came after a pickup, so lastDelivery is still -1 then.
    if (lastDelivery >= 0)
        m_stops[lastDelivery].type = OrderStopModel::OrderDelivery;
    else
        m_stops.append(emptyStop(OrderStopModel::OrderDelivery));
    endResetModel();
}

// Used both for matching locations and for creating the order, so a change in its keys affects
// both requests.
QVariantList RateConfParserStopsModel::stopsJson() const
{
    QVariantList list;
    list.reserve(m_stops.size());
    for (qsizetype i = 0; i < m_stops.size(); ++i) {
        const RateConfStop &stop = m_stops.at(i);
        QVariantMap item{
            {QStringLiteral("scheduledDateFrom"), DateHelper::asServerDateTime(stop.dateFrom)},
            {QStringLiteral("scheduledDateTo"), DateHelper::asServerDateTime(stop.dateTo)},
            {QStringLiteral("type"), stop.type},
            {QStringLiteral("priority"), uint(i + 1)},
        };
        // The output has either the id or the full address, never both. matchLocations relies on
        // the missing "location" key to recognise a stop that is already resolved.
        if (stop.locationId.isValid()) {
            item.insert(QStringLiteral("locationId"), uint(stop.locationId.toJsonValue().toDouble()));
        } else {
            item.insert(QStringLiteral("location"),
                        QVariantMap{{QStringLiteral("name"), stop.name},
                                    {QStringLiteral("address"), stop.address},
                                    {QStringLiteral("city"), stop.city},
                                    {QStringLiteral("state"), stop.state},
                                    {QStringLiteral("country"), stop.country},
                                    {QStringLiteral("zip"), stop.zip},
                                    {QStringLiteral("phoneNumber"), stop.phone},
                                    {QStringLiteral("latitude"), stop.latitude},
                                    {QStringLiteral("longitude"), stop.longitude}});
        }
        list.append(item);
    }
    return list;
}

// The two ends of the route get the names used on freight papers; other stops show their type. An
// index outside the list gives an empty title.
QString RateConfParserStopsModel::stopTitle(int index) const
{
    if (index < 0 || index >= m_stops.size())
        return {};
    switch (m_stops.at(index).type) {
    case OrderStopModel::OrderPickup: return tr("Shipper");
    case OrderStopModel::OrderDelivery: return tr("Consignee");
    default: return OrderStopModel::typeName(m_stops.at(index).type);
    }
}

// An invalid id or index is ignored, so an id set earlier cannot be cleared this way. No
// dataChanged is emitted, as data() has no role for the id.
void RateConfParserStopsModel::setLocationId(int index, const QString &id)
{
    const DB::ForeignKey key(id);
    if (index < 0 || index >= m_stops.size() || !key.isValid())
        return;
    m_stops[index].locationId = key;
}

#include "moc_rateconfparserstopsmodel.cpp"
