/*
 * Loads, geocodes, checks and saves one location record, and fills it from suggested places.
 * loadExisting() and readRecord() copy the reply's row into the members; body() and saveItem()
 * turn them back into a request. The position ties the steps together: geocode() drops it,
 * geocodeReply() or fillAddressInfo() sets it again, and validate() demands it. m_lastGeocoded
 * holds the address last asked for or taken over, so an unchanged address costs no second request.
 * m_geocodeRequest and m_validationPending let a save wait: validate() suspends itself and runs
 * again after the reply. createLocation() and timeZoneName() are static and touch none of this
 * state.
 */
#include "gui/models/locations/locationmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/contacteditmodel.h"
#include "gui/models/locations/locationopenhoursmodel.h"
#include "gui/models/locations/trailerpooltablemodel.h"
#include "gui/models/pickers/locationsuggestionlistmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
// Sortable, required and shown by default; sortable and shown by default.
constexpr int kRequired = 13;
constexpr int kShown = 9;
using Column = SqlTableColumn;

// Only marks the literals for the translation tools and leaves them as they are. The context has
// to stay equal to the one passed to ColumnSpec::build() in the constructor, or the translations
// are not found.
#define POOL_TEXT(text) QT_TRANSLATE_NOOP("LocationModel", text)
const ColumnSpec kPoolColumns[] = {
    {-1, POOL_TEXT("Trailer"), "Trailer", 100, kRequired, kLeft, Column::None, 0, POOL_TEXT("Trailer's Unit Number")},
    {-1, POOL_TEXT("Truck"), "Truck", 110, kRequired, kLeft, Column::None, 0, POOL_TEXT("Truck's Number")},
    {-1, POOL_TEXT("Drop Date"), "dropDate", 100, kShown, kCentre, Column::DateTime, 0,
     POOL_TEXT("The date the trailer was dropped at this location")},
    {-1, POOL_TEXT("Days Idle"), "", 90, kShown, kCentre, Column::Integer, 0,
     POOL_TEXT("Amount of days Trailer is Idle on this Location")},
    {-1, POOL_TEXT("Driver"), "Driver", 110, kRequired, kLeft, Column::None, 0, POOL_TEXT("Driver's Name")},
    {-1, POOL_TEXT("Coordinator"), "", 110, kShown, kLeft, Column::None, 0, POOL_TEXT("Truck's Coordinator")},
    {-1, POOL_TEXT("User"), "", 110, kShown, kLeft, Column::None, 0, POOL_TEXT("User who dropped the Trailer")},
    {-1, POOL_TEXT("Order ID"), "Order", 110, kRequired, kLeft, Column::None, 0,
     POOL_TEXT("Order during which the trailer was dropped")},
    {-1, POOL_TEXT("Trailer Type"), "", 100, kShown, kLeft, Column::TrailerType, 0, POOL_TEXT("Trailer Type")},
};
#undef POOL_TEXT

// NaN stands for "no position" because 0 would not do: latitude 0 with longitude 0 is a valid
// coordinate, while a QGeoCoordinate made from NaN is invalid.
const double kNoPosition = std::nan("");

QString text(const QVariantMap &row, const char *key)
{
    // A missing key gives an empty string, just like a stored empty text; callers cannot tell the
    // two apart.
    return row.value(QLatin1String(key)).toString();
}

// A number of a reply; NaN for null, a missing value or anything that is no number
// (a text included).
double numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return kNoPosition;
    }
}

// The street line of a found place: the text a search gave, or the address's street.
QString streetOf(const QGeoAddress &address)
{
    return address.isTextGenerated() ? address.street() : address.text();
}

bool sameNumber(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

} // namespace

LocationModel::LocationModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/LocationPage.qml"), parent)
    , m_trailerPool(new TrailerPoolTableModel(this))
    , m_openHours(new LocationOpenHoursModel(this))
    , m_addressSuggestions(new LocationSuggestionListModel(this))
    , m_nameSuggestions(new LocationSuggestionListModel(this))
{
    m_trailerPool->setColumns(ColumnSpec::build(kPoolColumns, "LocationModel"), QStringLiteral("location_trailer_pool"),
                              true);
    // Has to name the key of the Drop Date column in kPoolColumns; the trailers dropped last come
    // first.
    m_trailerPool->setDefaultSort(QStringLiteral("dropDate"), Qt::DescendingOrder);
    m_trailerPool->setLimitCount(25);
    // Editing a day or a time edits the record.
    connect(m_openHours, &LocationOpenHoursModel::changed, this, &EditModel::modified);
}

LocationModel::~LocationModel() = default;

TableModel *LocationModel::trailerPoolModel() const
{
    // Defined here and not in the header, which only forward-declares TrailerPoolTableModel: the
    // conversion to TableModel needs the full type.
    return m_trailerPool;
}

// Writes and signals only on a real change, so a page field bound both ways does not loop. The
// member is set before the signal, so handlers read the new value.
#define LOCATION_SETTER(Name, member, Type, signal)                                                                    \
    void LocationModel::set##Name(Type value)                                                                          \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit signal();                                                                                                 \
    }

// The address parts have a signal each, while the other fields share dataChanged. No setter
// touches the position: after an edited zip, latitude and longitude stay until geocode() runs.
LOCATION_SETTER(Name, m_name, const QString &, dataChanged)
LOCATION_SETTER(Address, m_address, const QString &, addressChanged)
LOCATION_SETTER(City, m_city, const QString &, cityChanged)
LOCATION_SETTER(State, m_state, const QString &, stateChanged)
LOCATION_SETTER(Zip, m_zip, const QString &, zipChanged)
LOCATION_SETTER(Country, m_country, const QString &, countryChanged)
LOCATION_SETTER(Contact, m_contact, const QString &, dataChanged)
LOCATION_SETTER(Phone, m_phone, const QString &, dataChanged)
LOCATION_SETTER(Comments, m_comments, const QString &, dataChanged)
LOCATION_SETTER(Terminal, m_terminal, bool, dataChanged)
LOCATION_SETTER(Warehouse, m_warehouse, bool, dataChanged)
LOCATION_SETTER(DropAndHook, m_dropAndHook, bool, dataChanged)

#undef LOCATION_SETTER

void LocationModel::setLatitude(double value)
{
    if (sameNumber(m_latitude, value))
        return;
    m_latitude = value;
    emit lonLatChanged();
}

void LocationModel::setLongitude(double value)
{
    if (sameNumber(m_longitude, value))
        return;
    m_longitude = value;
    emit lonLatChanged();
}

// A snapshot of the five address parts as shown. It is compared with m_lastGeocoded and stored
// there, so each part that the geocoder is sent has to be in it.
QGeoAddress LocationModel::currentAddress() const
{
    QGeoAddress address;
    address.setStreet(m_address);
    address.setCity(m_city);
    address.setState(m_state);
    address.setPostalCode(m_zip);
    address.setCountry(m_country);
    return address;
}

bool LocationModel::sameAddress(const QGeoAddress &a, const QGeoAddress &b)
{
    // An exact comparison, letter case included: "Chicago" and "CHICAGO" are two addresses, and
    // changing one into the other leads to a new geocode request.
    return a.street() == b.street() && a.city() == b.city() && a.state() == b.state()
        && a.postalCode() == b.postalCode() && a.country() == b.country();
}

void LocationModel::releaseGeocodeRequest()
{
    if (!m_geocodeRequest)
        return;
    // Cuts every connection from the request to this model, the one of a waiting save included. A
    // late reply can then no longer set a position, but geocode() has to attach the waiting save
    // to the new request.
    m_geocodeRequest->disconnect(this);
    // Deleted later and not at once, since the request may still be delivering a signal.
    m_geocodeRequest->deleteLater();
    m_geocodeRequest = nullptr;
}

void LocationModel::geocode()
{
    // The address is taken once, so the one checked here is the one remembered below.
    const QGeoAddress address = currentAddress();
    if (m_city.isEmpty() || m_state.isEmpty() || m_zip.isEmpty() || sameAddress(address, m_lastGeocoded))
        return;
    // The old position belongs to the old address. Dropping it before the request goes out keeps
    // validate() from accepting it: after a zip changed from 60601 to 60602, a save waits for the
    // new reply.
    m_latitude = kNoPosition;
    m_longitude = kNoPosition;
    emit lonLatChanged();
    // Remembered when asked, not when answered, so further calls for the same address during the
    // request return early and do not restart it.
    m_lastGeocoded = address;
    releaseGeocodeRequest();
    m_geocodeRequest = new HttpRequest(this);
    connect(m_geocodeRequest, &HttpRequest::finished, this, &LocationModel::geocodeReply);
    // A save waiting for the replaced request waits for this one.
    if (m_validationPending)
        awaitGeocodeForValidation();
    m_geocodeRequest->post(QStringLiteral("maps/geocode"), QVariantMap{{QStringLiteral("address"), m_address},
                                                                       {QStringLiteral("city"), m_city},
                                                                       {QStringLiteral("state"), m_state},
                                                                       {QStringLiteral("zip"), m_zip},
                                                                       {QStringLiteral("country"), m_country}});
}

void LocationModel::geocodeReply(const HttpResult &result)
{
    // The reply is expected to repeat the address it was asked for. An empty row or an address
    // edited in the meantime leaves the position as it is, which is NaN since geocode() unless
    // something has set it.
    const QVariantMap row = result.firstRow();
    // The position counts only for the address still shown, letter case included.
    if (!row.isEmpty() && text(row, "address") == m_address && text(row, "city") == m_city
        && text(row, "state") == m_state && text(row, "zip") == m_zip && text(row, "country") == m_country) {
        // Half a position is worth nothing: with only "coordinate.lat" in the row, both values
        // become NaN.
        const bool both = row.contains(QStringLiteral("coordinate.lat")) && row.contains(QStringLiteral("coordinate.lng"));
        m_latitude = both ? numberOf(row.value(QStringLiteral("coordinate.lat"))) : kNoPosition;
        m_longitude = both ? numberOf(row.value(QStringLiteral("coordinate.lng"))) : kNoPosition;
        emit lonLatChanged();
    }
    // Not disconnected: a save waiting for this reply runs its check next.
    if (m_geocodeRequest)
        m_geocodeRequest->deleteLater();
    // With the pointer cleared, the validate() that runs next either finds a position or refuses
    // the save; it does not wait again for a request that has finished.
    m_geocodeRequest = nullptr;
}

void LocationModel::updateSuggestion(const QString &search, bool isAddress)
{
    // Names and addresses have separate lists, so a search for one does not replace the results of
    // the other. fillAddressInfo() has to be given the same isAddress, because it looks the id up
    // in the list chosen by it.
    LocationSuggestionListModel *list = isAddress ? m_addressSuggestions : m_nameSuggestions;
    list->search(search, isAddress ? LocationSuggestionListModel::Address : LocationSuggestionListModel::Name,
                 {LocationSuggestionListModel::Places});
}

// Writes the members directly and, apart from zip, signals only once all of them are set, so
// handlers see the whole new address and not a mix of old and new parts. Texts are stored
// upper-cased, "Main St" as "MAIN ST"; the zip is taken as it is. An unknown id changes nothing.
void LocationModel::fillAddressInfo(const QString &id, bool isAddress)
{
    LocationSuggestionListModel *list = isAddress ? m_addressSuggestions : m_nameSuggestions;
    if (!list->hasLocation(id))
        return;
    // The page starts no suggestion search for the texts set now.
    setLoading(true);
    const FoundLocation place = list->locationById(id);
    const QGeoAddress address = place.location.address();
    m_zip = address.postalCode();
    emit zipChanged();
    m_name = place.name.toUpper();
    m_city = address.city().toUpper();
    m_state = address.state().toUpper();
    m_address = streetOf(address).toUpper();
    m_country = address.country().toUpper();
    const QGeoCoordinate coordinate = place.location.coordinate();
    m_latitude = coordinate.isValid() ? coordinate.latitude() : kNoPosition;
    m_longitude = coordinate.isValid() ? coordinate.longitude() : kNoPosition;
    // Has to come before the signals: a handler that calls geocode() then finds the address
    // already known and returns, instead of wiping the position just taken from the place.
    m_lastGeocoded = currentAddress();
    emit addressChanged();
    emit cityChanged();
    emit stateChanged();
    emit countryChanged();
    emit lonLatChanged();
    emit dataChanged();
    setLoading(false);
}

void LocationModel::awaitGeocodeForValidation()
{
    // Needs a running request: validate() checks for one and geocode() has just created it. The
    // flag tells geocode() to move the wait to a replacement request.
    m_validationPending = true;
    // Queued: the geocode reply step, connected earlier, runs first.
    connect(m_geocodeRequest, &HttpRequest::finished, this, [this] {
        // Two calls of validate() during one request leave two connections. The first to run
        // clears the flag and the second stops here, so the save gets one answer.
        if (!m_validationPending)
            return;
        m_validationPending = false;
        validate();
    }, Qt::QueuedConnection);
}

// Answers with validated(true) or validated(false), or stays silent while a geocode runs. After
// the reply it starts again from the top, so opening hours edited during the wait are checked too.
void LocationModel::validate()
{
    if (!m_openHours->valid()) {
        setErrorText(m_openHours->validationMessage());
        emit validated(false);
        return;
    }
    // Being valid also covers the range: a latitude of 95 entered by hand is no position, and the
    // checks below go on as if none were set.
    if (coordinate().isValid()) {
        emit validated(true);
        return;
    }
    if (m_geocodeRequest) {
        awaitGeocodeForValidation();
        return;
    }
    setErrorText(tr("Can't geocode address."));
    emit validated(false);
}

void LocationModel::clearData()
{
    // Comes first so that a reply for the old record cannot write into the emptied one or the
    // next.
    releaseGeocodeRequest();
    m_validationPending = false;
    recordData.clear();
    for (QString *value : {&m_name, &m_address, &m_city, &m_state, &m_zip, &m_country, &m_contact, &m_phone,
                           &m_comments})
        value->clear();
    m_terminal = false;
    m_warehouse = false;
    m_dropAndHook = false;
    m_latitude = kNoPosition;
    m_longitude = kNoPosition;
    // Without this, a next record with the same address but no position would not be geocoded.
    m_lastGeocoded = QGeoAddress();
    m_addressSuggestions->clearLocations();
    m_nameSuggestions->clearLocations();
    m_trailerPool->clear();
    m_openHours->clear();
    emit addressChanged();
    emit cityChanged();
    emit stateChanged();
    emit zipChanged();
    emit countryChanged();
    emit lonLatChanged();
    emit dataChanged();
}

void LocationModel::updateChildModels()
{
    bool ok = false;
    // An id that is no unsigned number gives 0: "42" becomes 42, an empty id becomes 0.
    const uint id = itemId().toUInt(&ok);
    m_trailerPool->setLocationId(ok ? id : 0);
    m_addressSuggestions->clearLocations();
    m_nameSuggestions->clearLocations();
}

// Gives the record id as a part of a request path, or an empty string after setting the error
// text. The action arrives as a marked but untranslated word and is translated here: "read" leads
// to "The location cannot be read: its record id is not valid."
QString LocationModel::recordSegment(const char *action)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        setErrorText(tr("The location cannot be %1: its record id is not valid.").arg(tr(action)));
    return segment;
}

void LocationModel::loadExisting()
{
    // An invalid id still goes through requestRecord(), with an empty path, but the trailer pool
    // is then not queried. The pool gets its location id in updateChildModels(), not here.
    const QString segment = recordSegment(QT_TR_NOOP("read"));
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("openHours"), true}}, true);
    requestRecord({.path = segment.isEmpty() ? QString() : QStringLiteral("locations/") + segment,
                   .query = query,
                   .read = [this] { readRecord(); }});
    if (!segment.isEmpty())
        m_trailerPool->select();
}

// Runs as the read step of requestRecord(), with the row in recordData. Missing keys read as empty
// text, false or NaN, so nothing of an earlier record stays. A row that has a position makes its
// address count as geocoded; only a changed address is asked for again.
void LocationModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_zip = text(row, "zip");
    emit zipChanged();
    m_name = text(row, "name");
    m_address = text(row, "address");
    m_city = text(row, "city");
    m_state = text(row, "state");
    m_country = text(row, "country");
    m_contact = text(row, "contact");
    m_phone = text(row, "phoneNumber");
    m_comments = text(row, "comments");
    m_terminal = row.value(QStringLiteral("terminal")).toBool();
    m_warehouse = row.value(QStringLiteral("warehouse")).toBool();
    m_dropAndHook = row.value(QStringLiteral("dropAndHook")).toBool();
    m_latitude = numberOf(row.value(QStringLiteral("latitude")));
    m_longitude = numberOf(row.value(QStringLiteral("longitude")));
    // Loading the hours does not emit their changed signal, so opening a record does not mark it
    // as modified.
    m_openHours->loadFromJson(QJsonArray::fromVariantList(row.value(QStringLiteral("openHours")).toList()));
    emit addressChanged();
    emit cityChanged();
    emit stateChanged();
    emit countryChanged();
    emit lonLatChanged();
    // A stored location without a position is geocoded when it is opened.
    if (coordinate().isValid())
        m_lastGeocoded = currentAddress();
    else
        geocode();
}

QVariantMap LocationModel::body() const
{
    // The record id is not part of the body: saveItem() puts it in the path or, for a new record,
    // adds it. "openHours" lists the selected days only.
    QVariantMap body{
        {QStringLiteral("name"), m_name},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("phoneNumber"), m_phone},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("contact"), m_contact},
        {QStringLiteral("terminal"), m_terminal},
        {QStringLiteral("warehouse"), m_warehouse},
        {QStringLiteral("latitude"), m_latitude},
        {QStringLiteral("longitude"), m_longitude},
        {QStringLiteral("openHours"), m_openHours->toVariantList()},
    };
    // Without the right the stored flag is never changed.
    if (RightsChecker::instance().hasRight(RightsChecker::LocationEditDropAndHook))
        body.insert(QStringLiteral("dropAndHook"), m_dropAndHook);
    return body;
}

// A new location is POSTed to "locations", with its id added only if that is a valid key; a stored
// one is PUT to "locations/" plus its id. An invalid id of a stored record ends in saved(false)
// without a request, the error text being set by recordSegment().
void LocationModel::saveItem()
{
    QString path = QStringLiteral("locations");
    QVariantMap params = body();
    if (isNew()) {
        const QString id = itemId();
        if (DB::ForeignKey(id).isValid())
            params.insert(QStringLiteral("id"), id);
    } else {
        const QString segment = recordSegment(QT_TR_NOOP("saved"));
        if (segment.isEmpty()) {
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    // Has no parent, so closing the editor does not destroy a save under way. The connection below
    // is bound to this model and ends with it, so the reply never reaches a deleted object.
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        applySaveReply(*this, result, [this](const QString &error) { setErrorText(error); });
    });
    if (isNew())
        request->post(path, params);
    else
        request->put(path, params);
}

QString LocationModel::timeZoneName(uint timeZone)
{
    // The numbers have gaps: 0 to 3, 12 and those above 15 give an empty string, so callers have
    // to cope with no abbreviation.
    switch (timeZone) {
    case 4:
        return QStringLiteral("AT");
    case 5:
        return QStringLiteral("ET");
    case 6:
        return QStringLiteral("CT");
    case 7:
        return QStringLiteral("MT");
    case 8:
        return QStringLiteral("PT");
    case 9:
        return QStringLiteral("AK");
    case 10:
        return QStringLiteral("HST");
    case 11:
        return QStringLiteral("SST");
    case 13:
        return QStringLiteral("MHT");
    case 14:
        return QStringLiteral("ChST");
    case 15:
        return QStringLiteral("PWT");
    default:
        return {};
    }
}

void LocationModel::createLocation(const FoundLocation &place, QObject *context, CreatedCallback callback)
{
    const QGeoAddress address = place.location.address();
    const QString addressText = streetOf(address);
    const bool required =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderLocationAddressRequired).toBool();
    // Only this refusal calls back before the function returns; otherwise the callback runs later,
    // from the event loop. If the setting is off, a place without a street is stored with an empty
    // address.
    if (addressText.isEmpty() && required) {
        if (callback)
            callback(QString(), QStringLiteral("Address required"));
        return;
    }
    QVariantMap body{
        {QStringLiteral("name"), place.name.toUpper()},
        {QStringLiteral("address"), addressText.toUpper()},
        {QStringLiteral("city"), address.city().toUpper()},
        {QStringLiteral("state"), address.state().toUpper()},
        {QStringLiteral("country"), address.country().toUpper()},
        {QStringLiteral("zip"), address.postalCode()},
    };
    const QGeoCoordinate coordinate = place.location.coordinate();
    // Without a valid coordinate both keys are left out. Nothing is geocoded here, unlike in the
    // editor.
    if (coordinate.isValid()) {
        body.insert(QStringLiteral("latitude"), coordinate.latitude());
        body.insert(QStringLiteral("longitude"), coordinate.longitude());
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The callback is captured by copy because it outlives this call.
    QObject::connect(request, &HttpRequest::finished, context, [callback](const HttpResult &result) {
        // Callers get the id as text through ForeignKey, together with the error text, and have to
        // look at both.
        const QString id = DB::ForeignKey(result.firstRow().value(QStringLiteral("id")).toString()).text();
        if (callback)
            callback(id, result.errorString());
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("locations"), body);
}

#include "moc_locationmodel.cpp"
