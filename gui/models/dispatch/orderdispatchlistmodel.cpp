/*
 * Holds the rows of one order's dispatch list in m_points and moves them from the server's reply
 * through the user's edits to the dispatch request. A load runs through the numbered steps of
 * loadStep: clear, request, routes, stops, finish. The model reset opened by the first step stays
 * open until the last, and m_loadSerial tells a reply of the current load from a late one. Edits
 * come in through setData, which also keeps the ticks of neighbouring rows consistent and
 * refreshes the routes when a start or end point changes. dispatchStops sends what stopsJson picks
 * from the rows, afterDispatch marks the rows the server confirms, and endDispatch closes the
 * attempt with the saved signal.
 */
#include "gui/models/dispatch/orderdispatchlistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/dispatch/dispatchreading.h"
#include "gui/models/dispatch/orderltlpayunitmodel.h"
#include "gui/models/maps/webmapmodel.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/providers/eldlogmodel.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QMetaEnum>
#include <QSet>
#include <QTimer>

#include <cmath>
#include <limits>

using namespace DispatchReading;

namespace {

// Maps an enumerator's name, as the server sends it, to its number. Anything that is not a string,
// a number included, and any name the enumeration lacks gives -1, so callers can compare the
// result without a separate validity check.
template<typename Enum>
int enumValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return -1;
    bool known = false;
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid for the whole lookup. The flag is what tells a failed lookup from a real value.
    const int result = QMetaEnum::fromType<Enum>().keyToValue(value.toString().toLatin1().constData(), &known);
    return known ? result : -1;
}

// An explicit null for fields that do not apply to a row: stopsJson keeps the key in the map and
// gives it this value instead of leaving the key out.
QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

// Formats with the configured date format; an invalid date gives an empty string, which the
// callers pass on as "no date".
QString dateText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    return value.toString(ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat));
}

} // namespace

OrderDispatchListModel::OrderDispatchListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_eldLogModel(new EldLogModel(this))
{
}

OrderDispatchListModel::~OrderDispatchListModel() = default;

int OrderDispatchListModel::rowCount(const QModelIndex &) const
{
    return int(m_points.size());
}

QVariant OrderDispatchListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end yields an invalid QVariant, like an unknown role. setData relies on this,
    // since it calls data() before it checks the row itself.
    if (!index.isValid() || index.row() >= m_points.size())
        return {};
    const DispatchPoint &point = m_points.at(index.row());
    switch (role) {
    case NameRole:
        return point.name;
    case AddressRole: {
        // loadStopList fills in only the single address parts, so the text of such an address
        // counts as generated and is built by formatAddress. A text that was set explicitly is
        // shown as it stands.
        const QGeoAddress address = point.location.address();
        return address.isTextGenerated() ? formatAddress(address) : address.text();
    }
    case AdditionalDetailsRole:
        return point.additionalDetails;
    case PlannedDateFromRole:
        return point.plannedDateFrom;
    case PlannedDateToRole:
        return point.plannedDateTo;
    case ActualDateFromRole:
        return point.actualDateFrom;
    case ActualDateToRole:
        return point.actualDateTo;
    case LocationPointRole:
        return point.locationPoint.text();
    case PointTypeRole:
        return point.pointType;
    case StopTypeRole:
        return point.type;
    case CheckedRole:
        return point.checked;
    case AutoCheckedRole:
        return point.autoChecked;
    case CheckableRole:
        return point.checkable;
    case OrderLTLPayUnitModelRole:
        return QVariant::fromValue(point.ltlPayUnitModel);
    case LTLOrderIDRole:
        return point.ltlOrderId.text();
    case DropAndHookTrailerRole:
        return point.dropAndHookTrailer;
    case NewTrailerRole:
        return point.newTrailer.text();
    case LocationIDRole:
        return point.locationId.text();
    case LocationPointDate:
        return point.locationPointDate;
    case DropAndHookTrailerEnabledRole:
        return point.dropAndHookTrailerEnabled;
    case GrossPayRole:
        return point.grossPay;
    case MaxGrossPayRole:
        return point.maxGrossPay;
    case DateToMandatoryRole:
        // Handed out as the number 0 or 1, while setData takes a bool. QVariant compares numbers
        // by value, so true still equals a stored 1 and setData's test for unchanged values works.
        return QVariant::fromValue<uint>(point.dateToMandatory ? 1 : 0);
    case LateReasonRole:
        return point.lateReason;
    case TenderStopIDRole:
        return point.tenderStopId.text();
    case SendLocationUpdateRole:
        return point.sendLocationUpdate;
    case EnableLocationUpdateRole:
        return point.enableLocationUpdate;
    case EdiUpdatedRole:
        return point.ediUpdated;
    case InProgressRole:
        return point.inProgress;
    case PickupTrailerRole:
        return point.pickupTrailerId.text();
    case DropTrailerRole:
        return point.dropTrailerId.text();
    case MilesToNextStopRole:
        return point.milesToNextStop;
    default:
        return {};
    }
}

// Stores one edited value and announces it. Returns false, with no signal, for an invalid index,
// an unchanged value or a locked location point. CheckedRole takes its own path because it changes
// other rows too.
bool OrderDispatchListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || data(index, role) == value)
        return false;
    const int row = index.row();
    if (row >= m_points.size())
        return false;
    DispatchPoint &point = m_points[row];

    if (role == CheckedRole) {
        // Checking a point checks every checkable one above it; unchecking it
        // unchecks every checkable one below. All checked points above the last
        // need their departure date.
        const bool checked = value.toBool();
        // First checkable row, where the range of the CheckedRole signal starts; it stays -1 when
        // no row is checkable, and then no such signal goes out.
        int first = -1;
        // With four checkable, unticked rows, ticking row 2 ticks rows 0 to 2, makes the date
        // mandatory on rows 0 and 1 and leaves it optional on row 2. Unticking row 1 afterwards
        // unticks rows 1 to 3 and leaves only row 0 ticked, with its date optional again.
        for (int i = 0; i < m_points.size(); ++i) {
            if (!m_points.at(i).checkable)
                continue;
            if (first < 0)
                first = i;
            if (i < row && checked) {
                // The tick is written straight into the row: going through setData with
                // CheckedRole would start this whole loop again for each row. The mandatory date
                // does go through setData, as that role touches one row only and needs its own
                // signal.
                m_points[i].checked = true;
                setData(this->index(i), true, DateToMandatoryRole);
            } else if (i == row) {
                m_points[i].checked = checked;
                setData(this->index(row), false, DateToMandatoryRole);
                // The row directly above changes along with the tick: it needs its departure date
                // once a later point is ticked, and becomes the last ticked one when this tick is
                // removed.
                if (row > 0)
                    setData(this->index(row - 1), checked, DateToMandatoryRole);
            } else if (i > row && !checked) {
                m_points[i].checked = false;
                setData(this->index(i), false, DateToMandatoryRole);
            }
        }
        if (first >= 0)
            emit dataChanged(this->index(first), this->index(int(m_points.size()) - 1), {CheckedRole});
        return true;
    }
    if (role == LocationPointRole && point.locked)
        return false;

    switch (role) {
    case AdditionalDetailsRole:
        point.additionalDetails = value.toString();
        break;
    case ActualDateFromRole:
        point.actualDateFrom = value.toDateTime();
        break;
    case ActualDateToRole:
        point.actualDateTo = value.toDateTime();
        break;
    case LocationPointRole:
        // Stored before applyLocationPoint runs, because that method reads the new point from the
        // row and not from an argument.
        point.locationPoint = unsignedId(value);
        applyLocationPoint(row);
        break;
    case CheckableRole:
        point.checkable = value.toBool();
        break;
    case DropAndHookTrailerRole:
        point.dropAndHookTrailer = value.toBool();
        break;
    case NewTrailerRole:
        point.newTrailer = unsignedId(value);
        break;
    case LocationPointDate:
        point.locationPointDate = value.toDateTime();
        break;
    case DropAndHookTrailerEnabledRole:
        point.dropAndHookTrailerEnabled = value.toBool();
        break;
    case GrossPayRole:
        point.grossPay = value.toDouble();
        break;
    case DateToMandatoryRole:
        point.dateToMandatory = value.toBool();
        break;
    case LateReasonRole:
        point.lateReason = value.toString();
        break;
    case SendLocationUpdateRole:
        point.sendLocationUpdate = value.toBool();
        break;
    case MilesToNextStopRole:
        point.milesToNextStop = value.toDouble();
        break;
    default:
        break;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> OrderDispatchListModel::roleNames() const
{
    return {{NameRole, "name"},
            {AddressRole, "address"},
            {AdditionalDetailsRole, "additionalDetails"},
            {PlannedDateFromRole, "plannedDateFrom"},
            {PlannedDateToRole, "plannedDateTo"},
            {ActualDateFromRole, "actualDateFrom"},
            {ActualDateToRole, "actualDateTo"},
            {LocationPointRole, "locationPoint"},
            {PointTypeRole, "pointType"},
            {StopTypeRole, "type"},
            {CheckedRole, "checked"},
            {AutoCheckedRole, "autoChecked"},
            {CheckableRole, "checkable"},
            {OrderLTLPayUnitModelRole, "ltlPayUnitModel"},
            {LTLOrderIDRole, "ltlOrderId"},
            {DropAndHookTrailerRole, "dropAndHookTrailer"},
            {NewTrailerRole, "newTrailer"},
            {LocationIDRole, "locationId"},
            {LocationPointDate, "locationPointDate"},
            {DropAndHookTrailerEnabledRole, "dropAndHookTrailerEnabled"},
            {GrossPayRole, "grossPay"},
            {MaxGrossPayRole, "maxGrossPay"},
            {DateToMandatoryRole, "dateToMandatory"},
            {LateReasonRole, "lateReason"},
            {TenderStopIDRole, "tenderStopId"},
            {SendLocationUpdateRole, "sendLocationUpdate"},
            {EnableLocationUpdateRole, "enableLocationUpdate"},
            {EdiUpdatedRole, "ediUpdated"},
            {InProgressRole, "inProgress"},
            {PickupTrailerRole, "pickupTrailerId"},
            {DropTrailerRole, "dropTrailerId"},
            {MilesToNextStopRole, "milesToNextStop"}};
}

// Uses loaded as the property's change signal, so loaded also goes out here without any load
// having run. setPowerOnly and setMpg do the same.
void OrderDispatchListModel::setCarrierMode(bool value)
{
    if (m_carrierMode == value)
        return;
    m_carrierMode = value;
    emit loaded(QString());
}

void OrderDispatchListModel::setPowerOnly(bool value)
{
    if (m_powerOnly == value)
        return;
    m_powerOnly = value;
    emit loaded(QString());
}

void OrderDispatchListModel::setLoadedDistance(double value)
{
    // NaN never equals anything, itself included, so setting NaN, or replacing it, is always
    // stored and announced.
    if (!std::isnan(value) && !std::isnan(m_loadedDistance) && value == m_loadedDistance)
        return;
    m_loadedDistance = value;
    emit loadedDistanceChanged();
}

void OrderDispatchListModel::setMpg(double value)
{
    if (m_mpg == value)
        return;
    m_mpg = value;
    emit loaded(QString());
}

// Switches to another order and starts its load; setting the same id again does nothing, and
// loadModel is the way to reload it. orderIdChanged goes out before the old rows are cleared, so a
// slot on it still finds the previous order's points.
void OrderDispatchListModel::setOrderId(const QString &value)
{
    if (value == m_orderId.text())
        return;
    m_orderId = value;
    emit orderIdChanged();
    m_wasStopDispatched = false;
    loadStep(0);
}

// Emits saved because that is the property's change signal; no dispatch needs to have ended. Code
// that already ends with saved writes the member directly instead, as afterDispatch does.
void OrderDispatchListModel::setWasStopDispatched(bool value)
{
    if (m_wasStopDispatched == value)
        return;
    m_wasStopDispatched = value;
    emit saved(QString());
}

// Row of the first pickup from the top, or -1 if the list has none or is empty.
int OrderDispatchListModel::firstPickupStopIndex() const
{
    for (int i = 0; i < m_points.size(); ++i) {
        if (isPickupType(m_points.at(i)))
            return i;
    }
    return -1;
}

// Searches from the bottom, so with deliveries in rows 1 and 3 the result is 3; -1 if there is
// none.
int OrderDispatchListModel::lastDeliveryStopIndex() const
{
    for (int i = int(m_points.size()) - 1; i >= 0; --i) {
        if (isDeliveryType(m_points.at(i)))
            return i;
    }
    return -1;
}

// Defined here and not in the header, because turning the pointer into a QObject pointer needs the
// full EldLogModel type, which the header only declares.
QObject *OrderDispatchListModel::eldLogModel() const
{
    return m_eldLogModel;
}

// Takes the actual start date of the first row alone. Without one the text is empty; there is no
// fallback to the planned date, unlike in deliveryToDate.
QString OrderDispatchListModel::pickupFromDate() const
{
    if (m_points.isEmpty())
        return QString();
    return dateText(m_points.constFirst().actualDateFrom);
}

// Uses the best date known for the last row: the actual end, then the actual start, then the
// planned end. A last row with only an actual start therefore reports that start.
QString OrderDispatchListModel::deliveryToDate() const
{
    if (m_points.isEmpty())
        return QString();
    const DispatchPoint &last = m_points.constLast();
    if (last.actualDateTo.isValid())
        return dateText(last.actualDateTo);
    if (last.actualDateFrom.isValid())
        return dateText(last.actualDateFrom);
    return dateText(last.plannedDateTo);
}

void OrderDispatchListModel::loadModel()
{
    loadStep(0);
}

void OrderDispatchListModel::endDispatch(const QString &errorText)
{
    // Cleared before the signal, so that a slot on saved that starts another save finds the flag
    // already down.
    m_dispatching = false;
    emit saved(errorText);
}

// Both tests count. The serial changes on every load, even a reload of the same order. The id
// already differs while setOrderId emits orderIdChanged, when the serial is still the old one.
bool OrderDispatchListModel::isCurrentLoad(quint64 serial, const QString &keptOrderId) const
{
    return serial == m_loadSerial && keptOrderId == m_orderId.text();
}

// Runs the load as a chain in which each step calls the next. Step 1 waits for the server's reply,
// and step 3 may wait for location lookups; without lookups the steps from 2 on run in one go, so
// loaded can be emitted before the call returns.
void OrderDispatchListModel::loadStep(int step)
{
    switch (step) {
    case 0: {
        // Raised before anything else, so that replies still under way for the previous load no
        // longer match.
        ++m_loadSerial;
        // A load that is still open ends here: its replies no longer count.
        if (m_resetOpen)
            endResetModel();
        // Opened before the rows are cleared and closed only in step 4, so views take the emptying
        // and the refilling as a single change. m_resetOpen keeps the begin and end calls paired
        // across the wait for the network.
        beginResetModel();
        m_resetOpen = true;
        m_orderStatus = OrderModel::Status::Unassigned;
        m_powerOnly = false;
        m_inGeneralOrder = false;
        m_errorText.clear();
        m_driver.clear();
        m_truck.clear();
        // The trailer has a signal of its own: a page must not keep showing the old one.
        const bool hadTrailer = !m_trailer.isEmpty();
        m_trailer.clear();
        if (hadTrailer)
            emit trailerChanged();
        m_truckTrailer = QString();
        m_carrier.clear();
        // The pay unit models are children of this model and would otherwise live as long as it
        // does. They are deleted later, not at once, because a view may still hold the pointer it
        // got through OrderLTLPayUnitModelRole.
        for (const DispatchPoint &point : std::as_const(m_points)) {
            if (point.ltlPayUnitModel)
                point.ltlPayUnitModel->deleteLater();
        }
        m_points.clear();
        m_dispatchRoutes.clear();
        m_startPointLocation = QGeoLocation();
        m_endPointLocation = QGeoLocation();
        // Sets a distance to 0 and tells whether it held something else, so that signals go out
        // only for real changes. NaN counts as set, since it differs from 0.
        const auto zero = [](double &distance) {
            const bool wasSet = distance != 0;
            distance = 0;
            return wasSet;
        };
        if (zero(m_emptyFirstDistance))
            emit emptyDistanceChanged();
        if (zero(m_loadedDistance))
            emit loadedDistanceChanged();
        // emptyDistance is the sum of both empty parts, so each part announces it. With 10 before
        // and 5 after the loaded leg, the first signal finds a sum of 5 and this one a sum of 0.
        if (zero(m_emptyLastDistance))
            emit emptyDistanceChanged();
        // An id that cannot stand in a request path skips the request: the load ends at once with
        // an empty list and no error text.
        loadStep(DB::ForeignKey::isPathId(m_orderId.text()) ? 1 : 4);
        break;
    }
    case 1:
        requestPrepareDispatch();
        break;
    case 2:
        loadRoutes();
        loadStep(3);
        break;
    case 3:
        loadStopList();
        break;
    case 4:
        if (m_resetOpen) {
            // Cleared before endResetModel, because a slot on the reset may start a new load. That
            // load's step 0 would otherwise end the same reset a second time.
            m_resetOpen = false;
            endResetModel();
        }
        emit loaded(m_errorText);
        break;
    default:
        break;
    }
}

void OrderDispatchListModel::requestPrepareDispatch()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    // Copied into the lambda, so the reply carries the serial of the load that asked for it and
    // not the one current when it arrives.
    const quint64 serial = m_loadSerial;
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { onPrepareDispatchFinished(result, serial); });
    request->get(QStringLiteral("orders/%1/prepare-dispatch").arg(DB::ForeignKey::pathSegment(m_orderId.text())));
}

// Takes the order's assets from the reply and goes on with the routes and stops. A failed request
// skips those steps and goes to step 4, so the reset is still closed and loaded still goes out,
// with the error text.
void OrderDispatchListModel::onPrepareDispatchFinished(const HttpResult &result, quint64 serial)
{
    // The reply of a load that a newer one replaced would fill this order with another's stops.
    if (serial != m_loadSerial)
        return;
    // Kept as a member because loadStopList reads the stops and the pay units from it in a later
    // step.
    m_dispatchReply = result.firstRow();
    if (!result.isSuccess()) {
        m_errorText = result.errorString();
        if (m_errorText.isEmpty() && m_dispatchReply.isEmpty())
            m_errorText = tr("Not found!");
        loadStep(4);
        return;
    }
    const QVariantMap &reply = m_dispatchReply;
    // Must be read before setTrailer is called, which shows "Power Only" in place of the trailer's
    // name when this is set.
    m_powerOnly = reply.value(QStringLiteral("powerOnly")).toBool();
    m_inGeneralOrder = unsignedId(reply.value(QStringLiteral("generalOrderId"))) != 0;
    m_driver = reply.value(QStringLiteral("driver")).toString();
    m_driverId = foreignKey(reply.value(QStringLiteral("driverId")));
    m_coDriverId = foreignKey(reply.value(QStringLiteral("coDriverId")));
    m_truck = reply.value(QStringLiteral("truck")).toString();
    setTrailer(reply.value(QStringLiteral("trailer")).toString());
    m_truckTrailer = foreignKey(reply.value(QStringLiteral("truckTrailer")));
    m_carrier = reply.value(QStringLiteral("carrier")).toString();
    m_truckId = foreignKey(reply.value(QStringLiteral("truckId")));
    m_carrierMode = unsignedId(reply.value(QStringLiteral("carrierId"))) != 0;
    m_mpg = reply.value(QStringLiteral("mpG")).toDouble();
    m_orderStatus = static_cast<OrderModel::Status>(enumValue<OrderModel::Status>(reply.value(QStringLiteral("status"))));

    // The truck and carrier have to be in place by now: planningMode is derived from them and
    // decides in loadStopList whether a point gets ticked.
    loadStep(2);
    m_eldLogModel->loadHosStatus(unsignedId(m_truckId.text()));
}

// Turns the reply's stops into rows in the order they come, then settles what depends on a row's
// position: the kind of the first and last point, the automatic tick and the pay units. Elements
// that are not maps are skipped, and a missing list leaves the model empty.
void OrderDispatchListModel::loadStopList()
{
    const QVariant stops = m_dispatchReply.value(QStringLiteral("stops"));
    const bool trailerDropLimitation =
        ConfigurationManager::instance().getValue(ConfigurationManager::TrailerDropLimitation).toBool();
    if (stops.typeId() == QMetaType::QVariantList) {
        const QVariantList list = stops.toList();
        for (const QVariant &element : list) {
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap stop = element.toMap();
            DispatchPoint point;
            point.type = enumValue<OrderStopModel::Type>(stop.value(QStringLiteral("type")));
            point.name = QStringLiteral("%1: %2").arg(OrderStopModel::typeName(point.type),
                                                      stop.value(QStringLiteral("name")).toString());
            point.additionalDetails = stop.value(QStringLiteral("additionalDetails")).toString();
            point.lateReason = stop.value(QStringLiteral("lateReason")).toString();
            QGeoAddress address;
            address.setStreet(stop.value(QStringLiteral("address")).toString());
            address.setCity(stop.value(QStringLiteral("city")).toString());
            address.setState(stop.value(QStringLiteral("state")).toString());
            address.setPostalCode(stop.value(QStringLiteral("zip")).toString());
            address.setCountry(stop.value(QStringLiteral("country")).toString());
            point.location.setAddress(address);
            point.location.setCoordinate(QGeoCoordinate(coordinatePart(stop.value(QStringLiteral("latitude"))),
                                                        coordinatePart(stop.value(QStringLiteral("longitude")))));
            point.plannedDateFrom = stop.value(QStringLiteral("dateFrom")).toDateTime();
            point.plannedDateTo = stop.value(QStringLiteral("dateTo")).toDateTime();
            point.actualDateFrom = stop.value(QStringLiteral("realDateFrom")).toDateTime();
            point.actualDateTo = stop.value(QStringLiteral("realDateTo")).toDateTime();
            point.locationPointDate = stop.value(QStringLiteral("locationPointDate")).toDateTime();
            // Provisional: only the first and last row can become a split point, and that is
            // decided after the loop.
            point.pointType = Stop;
            point.stopId = foreignKey(stop.value(QStringLiteral("stopId")));
            point.locationPoint = foreignKey(stop.value(QStringLiteral("locationPointId")));
            point.locationId = foreignKey(stop.value(QStringLiteral("locationId")));
            point.ltlOrderId = foreignKey(stop.value(QStringLiteral("ltlOrderId")));
            point.tenderStopId = foreignKey(stop.value(QStringLiteral("tenderStopId")));
            point.dropTrailerId = foreignKey(stop.value(QStringLiteral("dropTrailerId")));
            point.pickupTrailerId = foreignKey(stop.value(QStringLiteral("pickupTrailerId")));
            point.grossPay = stop.value(QStringLiteral("grossPay")).toDouble();
            point.maxGrossPay = stop.value(QStringLiteral("maxGrossPay")).toDouble();
            point.milesToNextStop = stop.value(QStringLiteral("milesToNextStop")).toDouble();
            // A missing or unknown status gives -1, which matches none of the tests below: the
            // stop is then checkable, not dispatched, and has no mandatory date. A "CheckedIn"
            // stop is checkable too, but its date is mandatory from the start.
            const int status = enumValue<OrderStopModel::Status>(stop.value(QStringLiteral("status")));
            point.dispatched = status == OrderStopModel::Dispatched;
            point.inProgress = status == OrderStopModel::InProgress;
            point.checkable = status != OrderStopModel::Dispatched;
            point.dateToMandatory = status == OrderStopModel::CheckedIn;
            // The stop's own dropAndHook flag counts only while the TrailerDropLimitation setting
            // is on; with it off, drop and hook is open for each stop.
            point.dropAndHookTrailerEnabled =
                trailerDropLimitation ? stop.value(QStringLiteral("dropAndHook")).toBool() : true;
            point.enableLocationUpdate = stop.value(QStringLiteral("enableLocationUpdate")).toBool();
            // Starts out ticked wherever updates are possible; the user can still turn it off for
            // a single row.
            point.sendLocationUpdate = point.enableLocationUpdate;
            point.ediUpdated = stop.value(QStringLiteral("ediUpdated")).toBool();
            point.locked = stop.value(QStringLiteral("locked")).toBool();
            m_points.append(point);
        }
    }

    // An order without stops has no first or last point to rule on.
    if (!m_points.isEmpty()) {
        DispatchPoint &first = m_points.first();
        first.pointType = first.type == OrderStopModel::SplitPickup && !first.ltlOrderId.isValid() ? SplitPickup : Stop;
        const bool firstHasLtlOrder = first.ltlOrderId.isValid();
        DispatchPoint &last = m_points.last();
        last.pointType = last.type == OrderStopModel::SplitDrop && !firstHasLtlOrder ? SplitDrop : Stop;

        // A planning order (neither truck nor carrier) dispatches nothing: no point is ticked.
        if (m_autoCheckFirstStop && !planningMode()) {
            for (DispatchPoint &point : m_points) {
                // Ticks only the first point still to be dispatched. With row 0 dispatched and
                // rows 1 and 2 open, row 1 gets the tick; autoChecked records that the model set
                // it and not the user.
                if (!point.dispatched && point.checkable) {
                    point.checked = true;
                    point.autoChecked = true;
                    break;
                }
            }
        }

        if (last.type == OrderStopModel::SplitDrop) {
            // Owned by this model through its parent and released in step 0 of the next load. Rows
            // without such a model keep a null pointer, which ltlSplitDropData takes as "nothing
            // to send".
            auto *payUnits = new OrderLTLPayUnitModel(this);
            last.ltlPayUnitModel = payUnits;
            const QVariant units = m_dispatchReply.value(QStringLiteral("ltlPayUnits"));
            if (units.typeId() == QMetaType::QVariantList) {
                const QVariantList list = units.toList();
                for (const QVariant &unit : list) {
                    if (unit.typeId() != QMetaType::QVariantMap)
                        continue;
                    const QVariantMap map = unit.toMap();
                    payUnits->appendRow(unsignedId(map.value(QStringLiteral("id"))),
                                        map.value(QStringLiteral("maxPayUnit")).toDouble());
                }
            }
        }
    }

    // The routes are published only once the extra start and end locations are known, and the load
    // finishes after that. This callback runs at once if there is nothing to look up.
    loadLocationPoints([this] {
        publishRoutes();
        loadStep(4);
    });
}

// Looks up the start place of the first row and the end place of the last one, where these differ
// from the stop's own location. If the first row has location 3 and location point 7, and the last
// has 9 for both, only 7 is requested, as a start.
void OrderDispatchListModel::loadLocationPoints(const std::function<void()> &completion)
{
    QList<QPair<quint32, bool>> lookups;
    if (!m_points.isEmpty()) {
        const auto consider = [&lookups](const DispatchPoint &point, bool isStart) {
            if (point.locationPoint.isValid() && point.locationPoint != point.locationId)
                lookups.append({unsignedId(point.locationPoint.text()), isStart});
        };
        // In a list of one row the same point is considered twice, once as start and once as end,
        // which makes two lookups for the same id.
        consider(m_points.constFirst(), true);
        consider(m_points.constLast(), false);
    }
    if (lookups.isEmpty()) {
        completion();
        return;
    }
    auto counter = std::make_shared<LookupCounter>();
    // Set to the full number before the first request goes out, so that an early reply cannot
    // bring the count to zero while others are still to be sent. The replies share the counter,
    // which lives as long as the last lambda holding it.
    counter->pending = int(lookups.size());
    const QString keptOrderId = m_orderId.text();
    const quint64 serial = m_loadSerial;
    for (const auto &[id, isStart] : lookups) {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        request->setQueryItems({});
        // The flag is captured with an initializer because a structured binding cannot be captured
        // by its plain name before C++20. With this model as context, no reply is delivered once
        // the model is gone.
        connect(request, &HttpRequest::finished, this,
                [this, keptOrderId, serial, counter, completion, isStart = isStart](const HttpResult &result) {
                    onLocationPointReply(result, keptOrderId, serial, counter, completion, isStart);
                });
        request->get(QStringLiteral("locations/%1").arg(id));
    }
}

// With power only set, the text passed in is ignored and the signal goes out on each call;
// otherwise an unchanged name is passed over.
void OrderDispatchListModel::setTrailer(const QString &text)
{
    if (text == m_trailer && !m_powerOnly)
        return;
    m_trailer = m_powerOnly ? tr("Power Only") : text;
    emit trailerChanged();
}

// Brings the route in line with a location point just stored in a row. Only the first and last row
// have an extra start or end place, so a change in a middle row leaves the routes alone; a single
// row counts as both.
void OrderDispatchListModel::applyLocationPoint(int row)
{
    const bool isFirst = row == 0;
    const bool isLast = row == m_points.size() - 1;
    if (!isFirst && !isLast)
        return;
    const DispatchPoint &point = m_points.at(row);
    // A copy, since the reply comes later and the row may have been cleared or replaced by then.
    // The lambda also keeps the order id of the moment of asking.
    const DB::ForeignKey locationPoint = point.locationPoint;
    if (locationPoint.isValid() && locationPoint != point.locationId) {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        request->setQueryItems({});
        const QString keptOrderId = m_orderId.text();
        connect(request, &HttpRequest::finished, this,
                [this, row, keptOrderId, locationPoint, isFirst, isLast](const HttpResult &result) {
                    onChangedLocationPointReply(result, row, keptOrderId, locationPoint.text(), isFirst, isLast);
                });
        request->get(QStringLiteral("locations/%1").arg(unsignedId(locationPoint.text())));
        return;
    }
    // The row's own place (or none): the extra start or end point goes.
    if (isFirst)
        placeStartOrEndPoint(true, QGeoLocation());
    if (isLast)
        placeStartOrEndPoint(false, QGeoLocation());
    publishRoutes();
}

// One entry per pay unit of the row, each with the same stop and order id but its own LTL order
// and share. The list is empty for a row without a pay unit model; the row must exist.
QVariantList OrderDispatchListModel::ltlSplitDropData(int row) const
{
    QVariantList entries;
    const DispatchPoint &point = m_points.at(row);
    OrderLTLPayUnitModel *payUnits = point.ltlPayUnitModel;
    if (!payUnits)
        return entries;
    for (int i = 0; i < payUnits->rowCount(); ++i) {
        const QModelIndex unit = payUnits->index(i);
        entries.append(QVariantMap{
            {QStringLiteral("generalStopId"), point.stopId.text().toLongLong()},
            {QStringLiteral("dropPayUnit"), payUnits->data(unit, OrderLTLPayUnitModel::PayUnitRole).toDouble()},
            {QStringLiteral("dropRate"), 0},
            {QStringLiteral("orderId"), m_orderId.text().toLongLong()},
            {QStringLiteral("ltlOrderId"), payUnits->data(unit, OrderLTLPayUnitModel::OrderIdRole).toUInt()}});
    }
    return entries;
}

// Builds the entries for the dispatch request from the rows that are checked and not yet
// dispatched. If row 0 is dispatched, row 1 checked and row 2 unchecked, the result holds row 1
// alone. It changes nothing in the model.
QVariantList OrderDispatchListModel::stopsJson() const
{
    QVariantList stops;
    if (m_points.isEmpty())
        return stops;
    const int lastRow = int(m_points.size()) - 1;
    const DispatchPoint &last = m_points.constLast();
    // An end point counts only if it differs from the last stop's own place. The start is treated
    // differently below: with location 3 and location point 3, a first row still sends 3 as
    // locationStartId, while a last row sends null as locationEndId.
    const bool hasEndPoint = last.locationPoint.isValid() && last.locationPoint != last.locationId;
    // A stop listed twice in the reply is still one stop: it is sent once.
    QSet<QString> sent;
    for (int row = 0; row <= lastRow; ++row) {
        const DispatchPoint &point = m_points.at(row);
        if (!point.checked || point.dispatched)
            continue;
        if (sent.contains(point.stopId.text()))
            continue;
        sent.insert(point.stopId.text());
        const bool first = row == 0;
        const bool end = row == lastRow && hasEndPoint;
        // The three distances belong to the whole list and are repeated in each stop, while the
        // start and end fields carry values only on the first and last row and are null elsewhere.
        QVariantMap stop{
            {QStringLiteral("id"), point.stopId.text()},
            {QStringLiteral("dateFrom"), point.actualDateFrom},
            {QStringLiteral("dateTo"), point.actualDateTo},
            {QStringLiteral("locationStartId"),
             first && point.locationPoint.isValid() ? QVariant(uint(unsignedId(point.locationPoint.text()))) : nullValue()},
            {QStringLiteral("locationEndId"),
             end ? QVariant(uint(unsignedId(point.locationPoint.text()))) : nullValue()},
            {QStringLiteral("startPointDate"), first ? QVariant(point.locationPointDate) : nullValue()},
            {QStringLiteral("emptyMoveToDate"), end ? QVariant(point.locationPointDate) : nullValue()},
            {QStringLiteral("loadedDistance"), m_loadedDistance},
            {QStringLiteral("grossPay"), point.grossPay},
            {QStringLiteral("emptyFirstDistance"), m_emptyFirstDistance},
            {QStringLiteral("emptyLastDistance"), m_emptyLastDistance},
            {QStringLiteral("dropTrailer"), point.dropAndHookTrailer && point.dropTrailerId.text().toLongLong() == 0},
            {QStringLiteral("newTrailerId"), point.newTrailer.text().toLongLong()},
            {QStringLiteral("ltlStopSplitDropData"), ltlSplitDropData(row)},
            {QStringLiteral("sendLocationUpdate"), point.sendLocationUpdate && point.enableLocationUpdate}};
        // Only a stop in progress sends these two texts; for other stops the keys are absent
        // altogether, so edits made to them there are not sent.
        if (point.inProgress) {
            stop.insert(QStringLiteral("additionalDetails"), point.additionalDetails);
            stop.insert(QStringLiteral("lateReason"), point.lateReason);
        }
        stops.append(stop);
    }
    return stops;
}

// Posts the picked stops together with the routes. With nothing to send it makes no request and
// still ends with saved and an empty text, so the caller gets its answer either way.
void OrderDispatchListModel::dispatchStops()
{
    const QVariantList stops = stopsJson();
    if (stops.isEmpty()) {
        endDispatch(QString());
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderDispatchListModel::afterDispatch);
    request->post(QStringLiteral("orders/%1/stops/dispatch").arg(DB::ForeignKey::pathSegment(m_orderId.text())),
                  HttpParams{{QStringLiteral("stops"), stops}, {QStringLiteral("routes"), routesJson()}}, 0);
}

// Marks the rows the server reports as dispatched. A failed request, or a reply that lists no
// stops, leaves the rows as they are and ends at once with the error text or the server's message.
void OrderDispatchListModel::afterDispatch(const HttpResult &result)
{
    if (!result.isSuccess()) {
        endDispatch(result.errorString());
        return;
    }
    const QVariantMap row = result.firstRow();
    const QVariant stopsValue = row.value(QStringLiteral("stops"));
    const QVariantList stops = stopsValue.typeId() == QMetaType::QVariantList ? stopsValue.toList() : QVariantList();
    // The dot is part of the key: this is one flat column of the row, not a nested object. The
    // message is passed on even if stops were dispatched.
    const QString message = row.value(QStringLiteral("error.message")).toString();
    if (stops.isEmpty()) {
        endDispatch(message);
        return;
    }
    // Written directly, because setWasStopDispatched would emit saved now, in addition to the one
    // endDispatch sends at the end. That later signal also announces this property.
    m_wasStopDispatched = true;
    for (const QVariant &entry : stops) {
        const quint32 id = unsignedId(entry.toMap().value(QStringLiteral("id")));
        // An id of 0 names no stop; without this test it would match rows whose own stop id reads
        // as 0.
        if (id == 0)
            continue;
        // Every row that stands for the dispatched stop is dispatched.
        for (int i = 0; i < m_points.size(); ++i) {
            if (unsignedId(m_points.at(i).stopId.text()) != id || m_points.at(i).dispatched)
                continue;
            m_points[i].dispatched = true;
            // Set in the row itself, because unticking through setData would also untick the rows
            // below. If rows 0 to 2 were ticked and the reply names only row 0, rows 1 and 2 keep
            // their ticks.
            m_points[i].checked = false;
            const QModelIndex changed = index(i);
            emit dataChanged(changed, changed, {CheckedRole});
            // Goes through setData, which sends the signal for this role. From here on the loop
            // over ticks in setData passes the row over.
            setData(changed, false, CheckableRole);
        }
    }
    // saved follows 100 ms after the row changes, and the dispatch counts as running until then.
    // With this model as context the timer does not fire after the model is destroyed.
    QTimer::singleShot(100, this, [this, message] { endDispatch(message); });
}

// Ends the attempt like a dispatch does, but marks no rows and leaves wasStopDispatched alone,
// since no stop was sent.
void OrderDispatchListModel::onPreplanningMilesSaved(const HttpResult &result)
{
    endDispatch(result.isSuccess() ? QString() : result.errorString());
}

#include "moc_orderdispatchlistmodel.cpp"
