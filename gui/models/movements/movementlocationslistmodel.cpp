/*
 * Loads one movement through a chain of GET requests and turns the replies into routes, totals and
 * list rows. readMovement() stores the movement's own figures, readWaypoints() splits the points
 * into a locked and an editable route and joins them again in m_combinedRoute, and
 * readAddressList() walks that joined route to build the rows. A reply is handled only while
 * m_chainSerial is unchanged since its request. The distances of the rows sit beside m_items in
 * m_rowDistances, so both lists must change together.
 */
#include "gui/models/movements/movementlocationslistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/movements/setlocationtitle.h"
#include "gui/models/orders/ordermodel.h"

#include <QGeoAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kAdministratorType = 4;

// A positive whole number written in decimal digits only: what may go into a path.
bool isRecordId(const QString &text)
{
    // Comparing with the number written back rejects forms that toUInt() reads but a path should
    // not hold: "007" parses as 7, differs from "7" and fails.
    bool ok = false;
    const uint id = text.toUInt(&ok);
    return ok && id > 0 && text == QString::number(id);
}

// The reply's id as decimal text; empty for anything that is no whole number.
QString idText(const QVariant &value)
{
    // Text is passed on trimmed, its digits unchecked, so a caller that needs a number still has
    // to test it. A number must be whole and fit 32 bits: 12.0 gives "12", while 12.5 and -1 give
    // an empty text.
    const int type = value.typeId();
    if (type == QMetaType::QString)
        return value.toString().trimmed();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0 || number > 4294967295.0 || std::floor(number) != number)
        return {};
    return QString::number(qulonglong(number));
}

// Gives 0 for a missing key, for NaN or infinity, and also for a number sent as text: 12.5 stays
// 12.5, but "12.5" reads as 0.
double replyNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) && value.typeId() != QMetaType::QString ? number : 0.0;
}

uint unsignedOf(const QVariant &value)
{
    return idText(value).toUInt();
}

// Whether the reply carried the key: the rows of a list reply name every key of
// the list, an absent one with an invalid value.
bool carries(const QVariantMap &row, const QString &key)
{
    return row.value(key).isValid();
}

QString oneLine(const QGeoAddress &address)
{
    return address.isTextGenerated() ? formatAddress(address) : address.text();
}

} // namespace

MovementLocationsListModel::MovementLocationsListModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
    // Removing rows changes the locations without a load. A model reset does not emit rowsRemoved,
    // which is why the load handlers emit locationsChanged() themselves.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MovementLocationsListModel::locationsChanged);
}

MovementLocationsListModel::~MovementLocationsListModel() = default;

QVariant MovementLocationsListModel::data(const QModelIndex &index, int role) const
{
    if (role != DistanceRole)
        return ListMenuItemsModel::data(index, role);
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rowDistances.size())
        return {};
    return m_rowDistances.at(index.row());
}

QHash<int, QByteArray> MovementLocationsListModel::roleNames() const
{
    QHash<int, QByteArray> names = ListMenuItemsModel::roleNames();
    names.insert(DistanceRole, "distance");
    return names;
}

QVariant MovementLocationsListModel::editableStartWaypointId() const
{
    return m_editableRoute.isEmpty() ? QVariant() : m_editableRoute.constFirst().id;
}

void MovementLocationsListModel::request(const QString &path, const QList<QPair<QString, QString>> &query,
                                         const std::function<void(const HttpResult &)> &then)
{
    auto *call = new HttpRequest(this);
    call->setAutoDelete(true);
    // Held by value in the lambda: if it is 3 and a new load() makes m_chainSerial 4, the late
    // reply no longer matches and is ignored. The old HTTP call is not aborted here.
    const quint64 serial = m_chainSerial;
    connect(call, &HttpRequest::finished, this, [this, serial, then](const HttpResult &result) {
        if (serial == m_chainSerial)
            then(result);
    });
    if (!query.isEmpty())
        call->setQueryItems(query);
    call->get(path);
}

void MovementLocationsListModel::load(const QString &orderId, const QString &movementId, bool refresh)
{
    // Counted up before the ids are checked, so that a load with bad ids also cuts off the chain
    // still running.
    ++m_chainSerial;
    m_movementId = movementId;
    if (!isRecordId(orderId) || !isRecordId(movementId)) {
        // Never a request to a path the ids cannot name; the end still comes as a reply would.
        const quint64 serial = m_chainSerial;
        // The serial test matters here as well: a second load() made before the timer fires must
        // not have its state emptied by this one.
        QTimer::singleShot(0, this, [this, serial] {
            if (serial == m_chainSerial)
                finishEmpty();
        });
        return;
    }
    // Keys come out sorted: {"order":true,"truck":true}.
    const QJsonObject relations{{QStringLiteral("truck"), true}, {QStringLiteral("order"), true}};
    const QString compact = QString::fromUtf8(QJsonDocument(relations).toJson(QJsonDocument::Compact));
    request(QStringLiteral("orders/%1/movements/%2").arg(orderId, movementId),
            {{QStringLiteral("relations"), compact}, {QStringLiteral("mergeRelations"), QStringLiteral("true")}},
            [this, refresh](const HttpResult &result) { readMovement(result, refresh); });
}

void MovementLocationsListModel::readMovement(const HttpResult &result, bool refresh)
{
    if (!result.isSuccess()) {
        finishEmpty();
        return;
    }
    const QVariantMap row = result.firstRow();
    m_mpG = replyNumber(row.value(QStringLiteral("truck.mpG")));
    m_carrier = unsignedOf(row.value(QStringLiteral("carrierId"))) != 0;
    const QVariant locked = row.value(QStringLiteral("locked"));
    m_movementLocked = locked.typeId() == QMetaType::Bool ? locked.toBool() : replyNumber(locked) != 0;
    m_distance = replyNumber(row.value(QStringLiteral("distance")));
    m_tollDistance = replyNumber(row.value(QStringLiteral("tollDistance")));
    m_tollCost = replyNumber(row.value(QStringLiteral("tollCost")));

    const int status = OrderModel::statusFromKey(row.value(QStringLiteral("order.status")).toString());
    // A completed order can be edited only by an administrator, except when the movement's
    // distance is under 0.001. A non-zero generalOrderId then forbids editing in every case: a
    // completed movement with 0 miles is editable for any user type, but not if generalOrderId is
    // 7.
    m_editAllowed = status == int(OrderModel::Status::Completed)
                        ? RightsChecker::instance().userType() == kAdministratorType
                        : true;
    if (!m_editAllowed && m_distance < 0.001)
        m_editAllowed = true;
    if (m_editAllowed)
        m_editAllowed = unsignedOf(row.value(QStringLiteral("generalOrderId"))) == 0;

    // The later requests use the order id of the reply, not the one given to load(), so it is
    // tested again before it goes into a path.
    m_orderId = idText(row.value(QStringLiteral("orderId")));
    m_useStoredRoute = !refresh;
    if (!isRecordId(m_orderId)) {
        finishEmpty();
        return;
    }
    request(QStringLiteral("orders/%1/movements/%2/waypoints").arg(m_orderId, m_movementId), {},
            [this](const HttpResult &waypoints) { readWaypoints(waypoints); });
}

void MovementLocationsListModel::readWaypoints(const HttpResult &result)
{
    // Cleared before the result is looked at: a failed reply leaves all three routes empty and the
    // chain goes on, so that readAddressList() can build a route from the addresses instead.
    m_lockedRoute.clear();
    m_editableRoute.clear();
    m_combinedRoute.clear();
    if (result.isSuccess()) {
        const QVariantMap first = result.firstRow();
        if (carries(first, QStringLiteral("lockedWaypoints")) || carries(first, QStringLiteral("editableWaypoints"))) {
            m_lockedRoute = MovementWaypoint::listFrom(first.value(QStringLiteral("lockedWaypoints")));
            m_editableRoute = MovementWaypoint::listFrom(first.value(QStringLiteral("editableWaypoints")));
        } else if (result.parser) {
            QList<MovementWaypoint> points;
            bool flagged = false;
            for (int i = 0; i < result.parser->rows().size(); ++i) {
                const QVariantMap map = result.parser->rowMap(i);
                // One row with the key is enough to make the flags count for all points; with
                // none, the movement's own locked flag decides where the whole list goes.
                flagged = flagged || carries(map, QStringLiteral("locked"));
                const MovementWaypoint point = MovementWaypoint::fromMap(map);
                if (point.isValid())
                    points.append(point);
            }
            if (!flagged) {
                (m_movementLocked ? m_lockedRoute : m_editableRoute) = points;
            } else if (points.size() == 1) {
                (points.constFirst().locked ? m_lockedRoute : m_editableRoute) = points;
            } else {
                // Point 0 only starts the route that takes the first leg.
                for (qsizetype i = 1; i < points.size(); ++i) {
                    // A point stands for the leg that ends at it, so its flag picks the route.
                    // With A and B locked and C and D not, the locked route becomes A, B and the
                    // editable one B, C, D, where B is repeated as a zeroed start.
                    QList<MovementWaypoint> &target = points.at(i).locked ? m_lockedRoute : m_editableRoute;
                    if (target.isEmpty())
                        target.append(points.at(i - 1).zeroed());
                    target.append(points.at(i));
                }
            }
        }
        // The editable route starts where the locked one ends.
        if (!m_lockedRoute.isEmpty() && !m_editableRoute.isEmpty()
            && !m_lockedRoute.constLast().isNear(m_editableRoute.constFirst().location.coordinate()))
            m_editableRoute.prepend(m_lockedRoute.constLast().zeroed());
        // The first point ends no leg of its own route, so it is replaced before
        // computeRouteMetrics() adds up the points.
        for (QList<MovementWaypoint> *route : {&m_lockedRoute, &m_editableRoute}) {
            if (!route->isEmpty())
                route->first() = route->constFirst().zeroed();
        }
        computeRouteMetrics(first);
        m_combinedRoute = m_lockedRoute;
        for (qsizetype i = 0; i < m_editableRoute.size(); ++i) {
            // The joint is kept once, as the locked copy with its leg: A, B and B, C, D give A, B,
            // C, D. A second B that is a stop would be paired with the next address and shift the
            // rows after it.
            if (i == 0 && !m_combinedRoute.isEmpty()
                && m_editableRoute.constFirst().isNear(m_combinedRoute.constLast().location.coordinate()))
                continue;
            m_combinedRoute.append(m_editableRoute.at(i));
        }
    }
    updateSaveEnabled();
    requestAddressList();
}

// Finds the miles and tolls of each route. Miles are the sum over the points. Tolls start as that
// sum, are replaced by the totals in row where it has them, even by a 0, and last fall back to the
// movement's own tolls. The fallback must come last, since it reads the flags that the first two
// steps set.
void MovementLocationsListModel::computeRouteMetrics(const QVariantMap &row)
{
    struct Sums
    {
        double distance = 0, tollDistance = 0, tollCost = 0;
        bool hasTollDistance = false, hasTollCost = false;
    };
    const auto sum = [](const QList<MovementWaypoint> &route) {
        Sums sums;
        for (const MovementWaypoint &point : route) {
            sums.distance += point.distance;
            sums.tollDistance += point.tollDistance;
            sums.tollCost += point.tollCost;
            sums.hasTollDistance = sums.hasTollDistance || point.hasTollDistance;
            sums.hasTollCost = sums.hasTollCost || point.hasTollCost;
        }
        return sums;
    };
    Sums locked = sum(m_lockedRoute);
    Sums editable = sum(m_editableRoute);
    const auto take = [&row](const char *key, double &value, bool &flag) {
        if (carries(row, QLatin1String(key))) {
            value = replyNumber(row.value(QLatin1String(key)));
            flag = true;
        }
    };
    take("lockedTollDistance", locked.tollDistance, locked.hasTollDistance);
    take("lockedTollCost", locked.tollCost, locked.hasTollCost);
    take("editableTollDistance", editable.tollDistance, editable.hasTollDistance);
    take("editableTollCost", editable.tollCost, editable.hasTollCost);
    // A route that is wholly one part takes the movement's tolls when its points carry none.
    Sums *whole = nullptr;
    // With both routes present the movement's toll cannot be divided between them, so neither
    // takes it. With a locked route alone, a movement toll of 12 and no toll on its points,
    // m_lockedTollCost becomes 12.
    if (m_lockedRoute.size() > 1 && m_editableRoute.size() <= 1)
        whole = &locked;
    else if (m_editableRoute.size() > 1 && m_lockedRoute.size() <= 1)
        whole = &editable;
    if (whole) {
        if (!whole->hasTollDistance)
            whole->tollDistance = m_tollDistance;
        if (!whole->hasTollCost)
            whole->tollCost = m_tollCost;
    }
    m_lockedDistance = locked.distance;
    m_lockedTollDistance = locked.tollDistance;
    m_lockedTollCost = locked.tollCost;
    m_editableStoredDistance = editable.distance;
    m_editableStoredTollDistance = editable.tollDistance;
    m_editableStoredTollCost = editable.tollCost;
}

void MovementLocationsListModel::updateSaveEnabled()
{
    m_saveEnabled = m_editAllowed && m_editableRoute.size() > 1;
}

void MovementLocationsListModel::requestAddressList()
{
    request(QStringLiteral("orders/%1/movements/%2/address-list").arg(m_orderId, m_movementId),
            {{QStringLiteral("onlyDispatched"), QStringLiteral("false")}},
            [this](const HttpResult &result) { readAddressList(result); });
}

// Pairs the address entries with the stops of m_combinedRoute in order. A route of stop, via
// point, stop with two entries gives a checked, an unchecked and a checked row. Points after the
// last entry's stop get no row, and an entry beyond the last stop keeps its own coordinate and a
// distance of 0.
void MovementLocationsListModel::readAddressList(const HttpResult &result)
{
    beginResetModel();
    m_items.clear();
    m_rowDistances.clear();
    QList<MovementWaypoint> addressPoints;
    qsizetype cursor = 0;
    const auto append = [this](const QString &id, const QString &text, const QGeoLocation &location, bool stop,
                               double distance) {
        Item item;
        item.id = id;
        item.text = text;
        item.extraText = oneLine(location.address());
        item.value = QVariant::fromValue(location);
        item.checked = stop;
        m_items.append(item);
        m_rowDistances.append(distance);
    };
    const int rows = result.parser ? int(result.parser->rows().size()) : 0;
    for (int r = 0; r < rows; ++r) {
        const QVariantMap entry = result.parser->rowMap(r);
        QGeoAddress address;
        address.setStreet(entry.value(QStringLiteral("address")).toString());
        address.setCity(entry.value(QStringLiteral("city")).toString());
        address.setState(entry.value(QStringLiteral("state")).toString());
        address.setPostalCode(entry.value(QStringLiteral("zip")).toString());
        address.setCountry(entry.value(QStringLiteral("country")).toString());
        QGeoLocation location;
        location.setAddress(address);
        const MovementWaypoint place = MovementWaypoint::fromMap(
            {{QStringLiteral("latitude"), entry.value(QStringLiteral("latitude"))},
             {QStringLiteral("longitude"), entry.value(QStringLiteral("longitude"))},
             {QStringLiteral("waypoint"), true}});
        location.setCoordinate(place.location.coordinate());
        if (place.isValid()) {
            MovementWaypoint point;
            point.location = location;
            point.waypoint = true;
            addressPoints.append(point);
        }
        const QString id = idText(entry.value(QStringLiteral("locationId")));
        const QString name = entry.value(QStringLiteral("name")).toString();
        double distance = 0;
        // The walk goes on from where the previous entry's stop was found.
        while (cursor < m_combinedRoute.size()) {
            const MovementWaypoint &point = m_combinedRoute.at(cursor++);
            if (point.waypoint) {
                // The route's own coordinate replaces the address's, because findLocationRow()
                // later matches route points to rows within one metre.
                if (point.isValid())
                    location.setCoordinate(point.location.coordinate());
                distance = point.distance;
                break;
            }
            append(QString(), QString(), point.location, false, point.distance);
        }
        append(id, name, location, true, distance);
    }
    if (m_combinedRoute.isEmpty() && addressPoints.size() > 1) {
        // No stored waypoints: the route runs through the addresses.
        addressPoints.last().distance = m_distance;
        (m_movementLocked ? m_lockedRoute : m_editableRoute) = addressPoints;
        m_combinedRoute = addressPoints;
        // With an empty row no reply total overrides the sums, which now include m_distance on the
        // last point.
        computeRouteMetrics({});
        // The sizes differ when an entry has no valid coordinate; the last row may then not be the
        // route's end, so it is left alone.
        if (addressPoints.size() == m_rowDistances.size())
            m_rowDistances.last() = m_distance;
        // Needed again, because readWaypoints() made this call while the editable route was still
        // empty.
        updateSaveEnabled();
    }
    endResetModel();
    emit loaded();
    emit locationsChanged();
}

void MovementLocationsListModel::finishEmpty()
{
    beginResetModel();
    m_items.clear();
    m_rowDistances.clear();
    m_lockedRoute.clear();
    m_editableRoute.clear();
    m_combinedRoute.clear();
    m_lockedDistance = m_lockedTollDistance = m_lockedTollCost = 0;
    m_editableStoredDistance = m_editableStoredTollDistance = m_editableStoredTollCost = 0;
    m_saveEnabled = false;
    endResetModel();
    emit loaded();
    emit locationsChanged();
}

// Works on a copy. The locked route is returned as stored; after a load with refresh the editable
// one is cut down to its stops, so that it can be calculated anew between them.
QList<MovementWaypoint> MovementLocationsListModel::routeWaypoints(bool locked) const
{
    QList<MovementWaypoint> route = locked ? m_lockedRoute : m_editableRoute;
    if (locked || m_useStoredRoute)
        return route;
    route.removeIf([](const MovementWaypoint &point) { return !point.waypoint; });
    if (!route.isEmpty()) {
        // The stop that is now first may have stood further back, and its leg then led from a
        // point that was just removed.
        route.first().distance = 0;
        route.first().polyline.clear();
    }
    return route;
}

QVariantList MovementLocationsListModel::routeLocations(bool locked) const
{
    QVariantList locations;
    for (const MovementWaypoint &point : routeWaypoints(locked)) {
        QGeoLocation location = point.location;
        if (point.waypoint) {
            const int row = findLocationRow(point.location.coordinate(), 0);
            if (row >= 0) {
                location.setAddress(m_items.at(row).value.value<QGeoLocation>().address());
                setLocationTitle(location, m_items.at(row).text);
            }
        }
        locations.append(QVariant::fromValue(location));
    }
    return locations;
}

QVariantList MovementLocationsListModel::routePolylines(bool locked) const
{
    QVariantList legs;
    if (!locked && !m_useStoredRoute)
        return legs;
    const QList<MovementWaypoint> route = routeWaypoints(locked);
    // Starts at 1, because each point holds the leg that ends at it: 4 points give 3 legs.
    for (qsizetype i = 1; i < route.size(); ++i)
        legs.append(QVariantMap{{QStringLiteral("distance"), route.at(i).distance},
                                {QStringLiteral("polyline"), route.at(i).polyline}});
    return legs;
}

// Finds the first checked row, from start on, that lies less than one metre from the coordinate,
// or gives -1. A negative start counts as 0, and an invalid coordinate matches nothing.
int MovementLocationsListModel::findLocationRow(const QGeoCoordinate &coordinate, int start) const
{
    if (!coordinate.isValid())
        return -1;
    for (int row = std::max(0, start); row < m_items.size(); ++row) {
        const Item &item = m_items.at(row);
        if (!item.checked || item.value.typeId() != qMetaTypeId<QGeoLocation>())
            continue;
        const QGeoCoordinate place = item.value.value<QGeoLocation>().coordinate();
        if (place.isValid() && place.distanceTo(coordinate) < 1.0)
            return row;
    }
    return -1;
}

void MovementLocationsListModel::setPointsDistance(const QList<double> &list)
{
    if (list.isEmpty() || m_editableRoute.size() <= 1 || m_items.isEmpty())
        return;
    const int a = findLocationRow(m_editableRoute.constFirst().location.coordinate(), 0);
    // Searching behind a lets a round trip, whose last stop lies where the first does, find its
    // later row.
    const int b = findLocationRow(m_editableRoute.constLast().location.coordinate(), a + 1);
    if (a < 0 || a >= b)
        return;
    // With stops in rows 2, 4 and 5 and a via point in row 3, a is 2 and b is 5; the list 120, 80
    // goes to rows 4 and 5, and row 3 gets 0.
    QList<int> stops;
    for (int row = a + 1; row <= b; ++row) {
        if (m_items.at(row).checked)
            stops.append(row);
    }
    if (stops.size() != list.size() || b >= m_rowDistances.size())
        return;
    // The via rows must lose their stored miles, as the new values run from stop to stop and
    // already cover them.
    for (int row = a + 1; row <= b; ++row)
        m_rowDistances[row] = 0;
    for (qsizetype k = 0; k < stops.size(); ++k)
        m_rowDistances[stops.at(k)] = list.at(k);
    emit dataChanged(index(a), index(b), {DistanceRole});
}

#include "moc_movementlocationslistmodel.cpp"
