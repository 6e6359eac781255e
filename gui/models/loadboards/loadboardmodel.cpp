/*
 * Turns one load record of a search reply into the properties the load dialog binds to.
 * fillFromLoad stores the plain members, walks the stops once to build the route and to pick
 * origin and destination, then lets readStop fill the two groups of stop fields. Signals follow a
 * fixed order: the three route signals, then dataChanged, then statusChanged. The setters change
 * one field at a time and report a change by themselves. The free functions at the end format
 * addresses, stop times and job states, and the first two also serve readStop.
 */
#include "gui/models/loadboards/loadboardmodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "gui/models/loadboards/loadboardequipmenttypelistmodel.h"
#include "gui/models/pickers/addressparts.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QMetaEnum>

#include <cmath>
#include <limits>

namespace {

// A value that is no map gives an empty one, so nested members can be read in a chain without
// checking each level.
QVariantMap mapOf(const QVariant &value)
{
    return value.toMap();
}

QVariantMap addressOf(const QVariantMap &stop)
{
    return mapOf(mapOf(stop.value(QStringLiteral("location"))).value(QStringLiteral("address")));
}

// A coordinate member: a number or a text reading as one; NaN otherwise.
double coordinateOf(const QVariant &value)
{
    // Caught before the conversion so that a missing coordinate cannot pass for 0, which is a real
    // latitude and longitude.
    if (!value.isValid() || value.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : std::numeric_limits<double>::quiet_NaN();
}

// A stop without a readable latitude or longitude still gets a location: the address is filled and
// the coordinate is invalid, because QGeoCoordinate does not accept NaN.
QGeoLocation stopLocation(const QVariantMap &stop)
{
    const QVariantMap location = mapOf(stop.value(QStringLiteral("location")));
    const QVariantMap address = addressOf(stop);
    QGeoAddress geoAddress;
    geoAddress.setStreet(address.value(QStringLiteral("street")).toString());
    geoAddress.setCity(address.value(QStringLiteral("city")).toString());
    geoAddress.setState(address.value(QStringLiteral("state")).toString());
    geoAddress.setPostalCode(address.value(QStringLiteral("zip")).toString());
    geoAddress.setCountry(address.value(QStringLiteral("country")).toString());
    QGeoLocation geoLocation;
    geoLocation.setAddress(geoAddress);
    geoLocation.setCoordinate(QGeoCoordinate(coordinateOf(location.value(QStringLiteral("lat"))),
                                             coordinateOf(location.value(QStringLiteral("lon")))));
    return geoLocation;
}

// Accepts the status as an enumerator's name or as its number: "Booked" and 2 both give Booked.
// Text is looked up as a name only, so "2" gives None, and so does a number without an enumerator
// such as 9.
LoadBoardModel::BookStatus statusOf(const QVariant &value)
{
    const QMetaEnum statuses = QMetaEnum::fromType<LoadBoardModel::BookStatus>();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int named = statuses.keyToValue(value.toString().toLatin1().constData(), &ok);
        return ok ? LoadBoardModel::BookStatus(named) : LoadBoardModel::None;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    // valueToKey returns null for a number that is not in the enumeration, which keeps the cast
    // from making up a status.
    return ok && statuses.valueToKey(number) ? LoadBoardModel::BookStatus(number) : LoadBoardModel::None;
}

} // namespace

LoadBoardModel::LoadBoardModel(QObject *parent)
    : QObject(parent)
{
}

// The common body of the plain setters. The signal is left out when nothing changes, which keeps
// two-way bindings from notifying each other without end. Doubles are compared exactly, and NaN
// equals nothing, so setting NaN signals a change each time.
template<typename T>
void LoadBoardModel::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit dataChanged();
}

// Replaces the whole load, not just the members the record has: a missing text becomes empty and a
// missing number 0, so nothing of the previous load remains.
void LoadBoardModel::fillFromLoad(const QVariantMap &record)
{
    if (record.isEmpty())
        return;
    // The fields are stored directly: the dialog hears of them once, after the route.
    m_loadNumber = record.value(QStringLiteral("loadNumber")).toString();
    m_rate = record.value(QStringLiteral("rate")).toDouble();
    // The caption is stored, not the code: a record with "SS" leaves "Tautliner" in the field.
    m_equipmentType = loadBoardEquipmentTypeName(record.value(QStringLiteral("equipmentType")).toString());
    m_loadedMiles = record.value(QStringLiteral("loadedMiles")).toDouble();
    m_weight = record.value(QStringLiteral("weight")).toDouble();
    m_minTemperature = record.value(QStringLiteral("minTemperature")).toString();
    m_maxTemperature = record.value(QStringLiteral("maxTemperature")).toString();
    m_notes = record.value(QStringLiteral("notes")).toString();
    const QString customerId = record.value(QStringLiteral("customerId")).toString();
    // An id that makes no valid key is dropped here as in setCustomerId, while the customer's name
    // is kept whatever the id is.
    m_customerId = DB::ForeignKey(customerId).isValid() ? customerId : QString();
    m_customerName = mapOf(record.value(QStringLiteral("customer"))).value(QStringLiteral("companyName")).toString();
    m_status = statusOf(record.value(QStringLiteral("status")));

    // The route signals are sent even for a load without stops; addRoute then carries an empty
    // list, which lets the receiver replace an earlier route. A slot called directly from them
    // still reads the previous load's pickup and delivery details, because those are filled
    // further down.
    emit startRoutesChanging();
    QList<QVariant> routes;
    QVariantMap origin;
    QVariantMap destination;
    bool hasOrigin = false;
    const QVariant stops = record.value(QStringLiteral("stops"));
    // Anything but a list counts as no stops: the route stays empty and both stop groups are
    // emptied.
    if (stops.typeId() == QMetaType::QVariantList || stops.typeId() == QMetaType::QJsonArray) {
        for (const QVariant &element : stops.toList()) {
            const QVariantMap stop = element.toMap();
            routes.append(QVariant::fromValue(stopLocation(stop)));
            const QString type = stop.value(QStringLiteral("type")).toString();
            // The last delivery wins and the first pickup is kept. For Pickup A, Pickup B,
            // Delivery C, Delivery D the origin is A and the destination is D, while the route has
            // all four. A stop of another type appears on the route alone.
            if (type == QLatin1String("Delivery")) {
                destination = stop;
            } else if (type == QLatin1String("Pickup") && !hasOrigin) {
                origin = stop;
                hasOrigin = true;
            }
        }
    }
    emit addRoute(routes);
    emit routesChanged();

    // The braces fill StopFields by position. Neighbouring members share a type, so a swapped pair
    // would still compile and put, say, the notes under the commodity.
    readStop(origin, {&m_originFrom, &m_originTo, &m_originName, &m_originAddress, &m_originCommodity,
                      &m_originNotes, &m_originWeight});
    readStop(destination, {&m_destinationFrom, &m_destinationTo, &m_destinationName, &m_destinationAddress,
                           &m_destinationCommodity, &m_destinationNotes, &m_destinationWeight});
    // Both signals are needed: the status property notifies through statusChanged and is not
    // covered by dataChanged.
    emit dataChanged();
    emit statusChanged();
}

// Writes straight through the pointers and emits nothing; fillFromLoad signals once when both
// stops are read.
void LoadBoardModel::readStop(const QVariantMap &stop, const StopFields &fields)
{
    const QVariantMap address = addressOf(stop);
    // Shortens the five address lookups; a missing part gives an empty text, which
    // formatAddressFields leaves out of the line.
    const auto part = [&address](const char *key) { return address.value(QLatin1String(key)).toString(); };
    *fields.to = loadBoardStopDateTime(stop, QStringLiteral("scheduledDateTo"));
    *fields.from = loadBoardStopDateTime(stop, QStringLiteral("scheduledDateFrom"));
    *fields.name = mapOf(stop.value(QStringLiteral("location"))).value(QStringLiteral("name")).toString();
    *fields.address = formatAddressFields(part("street"), part("city"), part("state"), part("zip"), part("country"));
    *fields.commodity = stop.value(QStringLiteral("commodity")).toString();
    *fields.notes = stop.value(QStringLiteral("notes")).toString();
    *fields.weight = stop.value(QStringLiteral("weight")).toDouble();
}

// The setters from here to setDestinationWeight store the value as given and emit dataChanged if
// it differs. They do no conversion: setEquipmentType, for one, does not turn a code into its
// caption.
void LoadBoardModel::setLoadNumber(const QString &value) { assign(m_loadNumber, value); }
void LoadBoardModel::setEquipmentType(const QString &value) { assign(m_equipmentType, value); }
void LoadBoardModel::setNotes(const QString &value) { assign(m_notes, value); }
void LoadBoardModel::setCustomerName(const QString &value) { assign(m_customerName, value); }
void LoadBoardModel::setRate(double value) { assign(m_rate, value); }
void LoadBoardModel::setLoadedMiles(double value) { assign(m_loadedMiles, value); }
void LoadBoardModel::setWeight(double value) { assign(m_weight, value); }
void LoadBoardModel::setMinTemperature(const QString &value) { assign(m_minTemperature, value); }
void LoadBoardModel::setMaxTemperature(const QString &value) { assign(m_maxTemperature, value); }
void LoadBoardModel::setOriginFrom(const QDateTime &value) { assign(m_originFrom, value); }
void LoadBoardModel::setOriginTo(const QDateTime &value) { assign(m_originTo, value); }
void LoadBoardModel::setDestinationFrom(const QDateTime &value) { assign(m_destinationFrom, value); }
void LoadBoardModel::setDestinationTo(const QDateTime &value) { assign(m_destinationTo, value); }
void LoadBoardModel::setOriginName(const QString &value) { assign(m_originName, value); }
void LoadBoardModel::setOriginAddress(const QString &value) { assign(m_originAddress, value); }
void LoadBoardModel::setOriginCommodity(const QString &value) { assign(m_originCommodity, value); }
void LoadBoardModel::setOriginNotes(const QString &value) { assign(m_originNotes, value); }
void LoadBoardModel::setOriginWeight(double value) { assign(m_originWeight, value); }
void LoadBoardModel::setDestinationName(const QString &value) { assign(m_destinationName, value); }
void LoadBoardModel::setDestinationAddress(const QString &value) { assign(m_destinationAddress, value); }
void LoadBoardModel::setDestinationCommodity(const QString &value) { assign(m_destinationCommodity, value); }
void LoadBoardModel::setDestinationNotes(const QString &value) { assign(m_destinationNotes, value); }
void LoadBoardModel::setDestinationWeight(double value) { assign(m_destinationWeight, value); }

// Does not go through assign because the text is checked first: one that makes no valid key clears
// the stored id instead of leaving the old one in place.
void LoadBoardModel::setCustomerId(const QString &value)
{
    if (value == m_customerId)
        return;
    m_customerId = DB::ForeignKey(value).isValid() ? value : QString();
    emit dataChanged();
}

// Separate from assign because a status change has its own signal, so a booking in progress does
// not make the other properties refresh.
void LoadBoardModel::setStatus(BookStatus value)
{
    if (value == m_status)
        return;
    m_status = value;
    emit statusChanged();
}

// Knows four states, fewer than statusOf: "Bookable", "ValidationFailed" and "Cancelable" give
// None here although they are enumerators.
LoadBoardModel::BookStatus bookStatusFromText(const QString &text)
{
    if (text == QLatin1String("InProgress"))
        return LoadBoardModel::InProgress;
    if (text == QLatin1String("Booked"))
        return LoadBoardModel::Booked;
    if (text == QLatin1String("Failed"))
        return LoadBoardModel::Failed;
    if (text == QLatin1String("Cancelled"))
        return LoadBoardModel::Cancelled;
    return LoadBoardModel::None;
}

// AddressParts does the joining. readStop passes no name, so a stop's name stays out of its
// address line and is shown from its own field.
QString formatAddressFields(const QString &street, const QString &city, const QString &state, const QString &zip,
                            const QString &country, const QString &name)
{
    AddressParts parts;
    parts.name = name;
    parts.address = street;
    parts.city = city;
    parts.state = state;
    parts.zip = zip;
    parts.country = country;
    return parts.fullText();
}

// The zone belongs to the stop, so pickup and delivery of one load may be read in different zones.
// A missing zone or date member is handed on as an empty text.
QDateTime loadBoardStopDateTime(const QVariantMap &stop, const QString &key)
{
    const QString zone = mapOf(stop.value(QStringLiteral("location"))).value(QStringLiteral("timeZone")).toString();
    return DateHelper::parseServerDateTime(stop.value(key).toString(), zone);
}

#include "moc_loadboardmodel.cpp"
