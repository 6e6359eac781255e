/*
 * Loads one movement of an order, keeps the edited values and puts them back to the service. A
 * load fills the driver groups first, then requests the record, and processMovement copies it into
 * the fields. A new origin posts a distance request whose reply comes back through applyDistance.
 * The counter m_distanceRequest ties the two paths together: both a new origin and a load raise
 * it, which makes the replies of earlier measurements stale.
 */
#include "gui/models/movements/ordermovementmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/settlements/settlementitemslistmodel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <cmath>

namespace {

// A record id of a reply: the unsigned number as decimal text, empty for 0.
QString idText(const QVariant &value)
{
    // Text that is no number and a missing value both convert to 0, so they end up as an empty id
    // too.
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

} // namespace

OrderMovementModel::OrderMovementModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderMovementPage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
{
    // Both settings are read once here; their properties are CONSTANT, so a later change of the
    // configuration does not reach this object.
    const ConfigurationManager &config = ConfigurationManager::instance();
    m_trailerNotRequired = config.getValue(ConfigurationManager::TrailerNotRequired).toBool();
    m_driverNotRequired = config.getValue(ConfigurationManager::DriverNotRequired).toBool();
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

OrderMovementModel::~OrderMovementModel() = default;

bool OrderMovementModel::isSettlementGenerated(const QString &skipMark, qint64 settlementId)
{
    if (settlementId == 0)
        return false;
    const QMetaEnum marks = QMetaEnum::fromType<SettlementItemsListModel::SettlementSkipMark>();
    // The service may send the mark as its code; a code names its key.
    bool isCode = false;
    // "NoSkip" is no number and is compared as it stands, while a numeric mark is first turned
    // into its key. A code without a key gives an empty string, which differs from NoSkip. So with
    // settlement 7, "NoSkip" yields false and an empty or unknown mark yields true.
    const int code = skipMark.toInt(&isCode);
    const QString key = isCode ? QString::fromLatin1(marks.valueToKey(code)) : skipMark;
    return key != QLatin1String(marks.valueToKey(SettlementItemsListModel::NoSkip));
}

void OrderMovementModel::setOrderId(const QString &id)
{
    assignIdField(m_orderId, id);
}

void OrderMovementModel::setDriverId(const QString &id)
{
    assignIdField(m_driverId, id);
}

void OrderMovementModel::setCoDriverId(const QString &id)
{
    assignIdField(m_coDriverId, id);
}

void OrderMovementModel::setCarrierId(const QString &id)
{
    assignIdField(m_carrierId, id);
}

// The trailer has a notify signal of its own. processMovement uses this setter as well, so a load
// that brings another trailer announces it from here.
void OrderMovementModel::setTrailerId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_trailerId == stored)
        return;
    m_trailerId = stored;
    emit trailerIdChanged();
}

void OrderMovementModel::setCoordinatorId(const QString &id)
{
    assignIdField(m_coordinatorId, id);
}

void OrderMovementModel::setOriginId(const QString &id)
{
    const DB::ForeignKey origin(id);
    // Choosing the same origin again keeps the present distance and route and starts no
    // measurement.
    if (m_originId == origin)
        return;
    m_originId = origin;
    emit modified();
    // The old route and miles belong to the previous origin, so they go before the new measurement
    // starts; a save made in the meantime cannot send them with the new origin.
    m_route.clear();
    storeDistance(0);
    // Raised even when no request follows, so that a reply still under way for an earlier origin
    // is dropped. If origin A posts request 1 and origin B request 2, the reply to 1 finds the
    // counter at 2 and changes nothing.
    const quint64 request = ++m_distanceRequest;
    // With an end missing, or both ends the same location, there is nothing to measure and the
    // distance stays 0.
    if (m_originId.isValid() && m_destinationId.isValid() && m_originId != m_destinationId) {
        setDistanceCalculating(true);
        auto *call = new HttpRequest;
        call->setAutoDelete(true);
        // With this as context the connection ends with the model, so a late reply cannot reach a
        // destroyed object. The ids are captured by value because the members may have changed
        // when the reply arrives.
        connect(call, &HttpRequest::finished, this,
                [this, request, origin = m_originId, destination = m_destinationId](const HttpResult &result) {
                    applyDistance(request, origin, destination, result);
                }, Qt::QueuedConnection);
        call->post(QStringLiteral("maps/distance"),
                   QVariantMap{{QStringLiteral("ids"), QVariantList{m_originId.text(), m_destinationId.text()}}});
    } else {
        setDistanceCalculating(false);
    }
    emit originIdChanged();
}

void OrderMovementModel::applyDistance(quint64 request, const DB::ForeignKey &origin,
                                       const DB::ForeignKey &destination, const HttpResult &result)
{
    // A stale reply leaves before the calculating flag is touched, as that flag now belongs to the
    // newer measurement or was already cleared.
    if (request != m_distanceRequest)
        return;
    const QVariantMap row = result.firstRow();
    // A failed or empty reply ends in the other branch, which leaves distance 0 and no route
    // instead of half a result.
    if (origin == m_originId && destination == m_destinationId && result.isSuccess() && !row.isEmpty()) {
        m_route.take(result);
        storeDistance(row.value(QStringLiteral("distance")).toDouble());
    } else {
        m_route.clear();
        storeDistance(0);
    }
    setDistanceCalculating(false);
}

void OrderMovementModel::storeDistance(double distance)
{
    // NaN and infinity become 0 here, whereas setDistance ignores them and keeps the old miles.
    // NaN would also differ from itself in the comparison below and signal a change each time.
    if (!std::isfinite(distance))
        distance = 0;
    if (m_distance == distance)
        return;
    m_distance = distance;
    emit distanceChanged();
}

// Only the number is replaced; a route already held in m_route stays and goes out with the save.
void OrderMovementModel::setDistance(double distance)
{
    if (!std::isfinite(distance))
        return;
    storeDistance(distance);
}

void OrderMovementModel::setTargetCost(double cost)
{
    if (!std::isfinite(cost))
        return;
    assignField(m_targetCost, cost);
}

void OrderMovementModel::setDistanceCalculating(bool calculating)
{
    if (m_distanceCalculating == calculating)
        return;
    m_distanceCalculating = calculating;
    emit distanceCalculatingChanged();
}

void OrderMovementModel::setIsOldOrder(bool old)
{
    assignField(m_isOldOrder, old);
}

void OrderMovementModel::setPowerOnly(bool powerOnly)
{
    assignField(m_powerOnly, powerOnly);
}

void OrderMovementModel::setIsLtlOrder(bool ltl)
{
    assignField(m_isLtlOrder, ltl);
}

void OrderMovementModel::loadNew()
{
    // The serial is taken before the groups are requested and compared in the callback, so an
    // answer that belongs to an overtaken load reports nothing.
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            emit loaded(false);
    });
}

void OrderMovementModel::loadExisting()
{
    const quint64 serial = loadSerial();
    // The groups have to be there before the record is read: processMovement ticks the movement's
    // groups only in a filled model.
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            loadMovement();
    });
}

void OrderMovementModel::loadMovement()
{
    const QString order = DB::ForeignKey::pathSegment(m_orderId.text());
    const QString id = DB::ForeignKey::pathSegment(itemId());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("driverGroups"), true}}, true);
    // An empty path stands for an unusable order or record id and goes with invalidText.
    // originIdChanged is emitted from readAfter because processMovement writes m_originId
    // directly, without the setter that would signal it.
    requestRecord({.path = order.isEmpty() || id.isEmpty() ? QString()
                                                           : QStringLiteral("orders/%1/movements/%2").arg(order, id),
                   .invalidText = tr("The movement cannot be read: its order or record id is not valid."),
                   .query = query,
                   .read = [this] { processMovement(); },
                   .readAfter = [this] { emit originIdChanged(); }});
}

void OrderMovementModel::processMovement()
{
    const QVariantMap &row = recordData;
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    const auto number = [&row](const char *key) { return row.value(QLatin1String(key)).toLongLong(); };
    m_driverId = idText(row.value(QStringLiteral("driverId")));
    m_coDriverId = idText(row.value(QStringLiteral("coDriverId")));
    m_carrierId = idText(row.value(QStringLiteral("carrierId")));
    setTrailerId(text("trailerId"));
    m_coordinatorId = idText(row.value(QStringLiteral("coordinatorId")));
    // The stored origin is no new choice: it measures nothing, and no route of
    // an earlier origin may travel with it. A measurement still on its way was
    // for the draft this read replaces: its reply must not zero the stored distance.
    m_originId = idText(row.value(QStringLiteral("locationId")));
    // Remembers the origin as stored; setOriginId leaves it alone, so the two can be compared
    // after an edit.
    m_initOriginId = m_originId;
    m_route.clear();
    ++m_distanceRequest;
    setDistanceCalculating(false);
    m_destinationId = idText(row.value(QStringLiteral("locationEndId")));
    storeDistance(row.value(QStringLiteral("distance")).toDouble());
    const double pay = row.value(QStringLiteral("payUnit")).toDouble();
    m_targetCost = std::isfinite(pay) ? pay : 0;
    m_driverSettlementGenerated = isSettlementGenerated(text("settlementDriverSkipped"), number("driverSettlementId"));
    m_coDriverSettlementGenerated =
        isSettlementGenerated(text("settlementCoDriverSkipped"), number("coDriverSettlementId"));
    m_carrierSettlementGenerated =
        isSettlementGenerated(text("settlementCarrierSkipped"), number("carrierSettlementId"));
    // The origin can be edited only while the movement is not loaded and the record names no first
    // movement. The dotted names are plain keys of the row, not nested lookups.
    m_editOriginEnabled = !row.value(QStringLiteral("loaded")).toBool()
        && row.value(QStringLiteral("extraData.firstMovementId")).toULongLong() == 0;
    const QString lastLoaded = row.value(QStringLiteral("extraData.lastLoadedId")).toString();
    // The test for empty text keeps a missing lastLoadedId from matching an empty item id.
    const bool lastLoadedHere = !lastLoaded.isEmpty() && lastLoaded == itemId();
    // Drivers need one condition more than the trailer. With lastLoadedId equal to this item and
    // orderStopEndId 7, the trailer may change and the drivers may not.
    m_changeDrivers = lastLoadedHere && number("orderStopEndId") == 0;
    m_changeTrailer = lastLoadedHere;
    m_carrierConnected = m_carrierId.isValid();
    m_isOldOrder = row.value(QStringLiteral("extraData.newOrder")).toBool();
    m_powerOnly = row.value(QStringLiteral("extraData.powerOnly")).toBool();
    m_isLtlOrder = row.value(QStringLiteral("generalOrderId")).toULongLong() != 0;
    // In an empty model there is nothing to tick, so the record's groups are passed over.
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
}

void OrderMovementModel::saveItem()
{
    const QString order = DB::ForeignKey::pathSegment(m_orderId.text());
    const QString id = DB::ForeignKey::pathSegment(itemId());
    // Both ids form the request path, and a new item has no record to put to. Listeners still get
    // saved(false), so nobody waits for an answer that will not come.
    if (isNew() || id.isEmpty() || order.isEmpty()) {
        setErrorText(tr("The item was not loaded. Reload it before saving."));
        emit saved(false);
        return;
    }
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    QVariantMap body{
        {QStringLiteral("orderId"), key(m_orderId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("coDriverId"), key(m_coDriverId)},
        {QStringLiteral("carrierId"), key(m_carrierId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("coordinatorId"), key(m_coordinatorId)},
        {QStringLiteral("locationId"), key(m_originId)},
        {QStringLiteral("payUnit"), m_targetCost},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    m_route.addTo(body, true);
    // Inserted after the route: insert replaces an existing key, so the edited miles stand over
    // any distance already in the body.
    if (RightsChecker::instance().hasRight(RightsChecker::OrderEditDistance))
        body.insert(QStringLiteral("distance"), m_distance);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // The text is set before saved is emitted, so that a listener finds the matching message.
        setErrorText(result.errorString());
        emit saved(result.isSuccess());
    }, Qt::QueuedConnection);
    request->put(QStringLiteral("orders/%1/movements/%2").arg(order, id), body);
}

#include "moc_ordermovementmodel.cpp"
