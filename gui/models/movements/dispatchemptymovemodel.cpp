#include "gui/models/movements/dispatchemptymovemodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"

#include <cmath>

DispatchEmptyMoveModel::DispatchEmptyMoveModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/dispatch/DispatchEmptyMovePage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_trucksModel(new ComboBoxListModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
{
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

DispatchEmptyMoveModel::~DispatchEmptyMoveModel() = default;

QAbstractListModel *DispatchEmptyMoveModel::trucksModel() const
{
    return m_trucksModel;
}

void DispatchEmptyMoveModel::setEndDate(const QDateTime &date)
{
    if (m_endDate == date && m_endDate.isValid() == date.isValid())
        return;
    m_endDate = date;
    emit dataChanged();
}

void DispatchEmptyMoveModel::setStartDate(const QDateTime &date)
{
    if (m_startDate == date && m_startDate.isValid() == date.isValid())
        return;
    m_startDate = date;
    emit dataChanged();
}

void DispatchEmptyMoveModel::setDestinationId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_destinationId == stored)
        return;
    m_destinationId = stored;
    emit destinationChanged();
}

void DispatchEmptyMoveModel::setNewTrailerId(const QString &id)
{
    assignIdField(m_newTrailerId, id);
}

void DispatchEmptyMoveModel::setTruckId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_truckId == stored)
        return;
    m_truckId = stored;
    calculateDistance();
    emit truckIdChanged();
}

void DispatchEmptyMoveModel::setTrailerId(const QString &id)
{
    assignIdField(m_trailerId, id);
}

void DispatchEmptyMoveModel::setOriginId(const QString &id)
{
    assignIdField(m_originId, id);
}

void DispatchEmptyMoveModel::setDestinationFullLocationName(const QString &name)
{
    if (m_destinationFullLocationName == name)
        return;
    m_destinationFullLocationName = name;
    emit fullLocationNameChanged();
}

void DispatchEmptyMoveModel::setOrderId(uint id)
{
    assignField(m_orderId, id);
}

void DispatchEmptyMoveModel::setMovementId(uint id)
{
    assignField(m_movementId, id);
}

void DispatchEmptyMoveModel::setDistance(double distance)
{
    if (std::isfinite(distance))
        storeDistance(distance);
}

void DispatchEmptyMoveModel::storeDistance(double distance)
{
    if (!std::isfinite(distance))
        distance = 0;
    if (m_distance == distance)
        return;
    m_distance = distance;
    emit distanceChanged();
}

void DispatchEmptyMoveModel::setDropAndHookTrailer(bool drop)
{
    assignField(m_dropAndHookTrailer, drop);
}

void DispatchEmptyMoveModel::setDropTrailerEnabled(bool enabled)
{
    if (m_dropTrailerEnabled == enabled)
        return;
    m_dropTrailerEnabled = enabled;
    emit dropTrailerEnabledChanged();
}

void DispatchEmptyMoveModel::setDistanceCalculating(bool calculating)
{
    if (m_distanceCalculating == calculating)
        return;
    m_distanceCalculating = calculating;
    emit distanceCalculatingChanged();
}

void DispatchEmptyMoveModel::addDestinationInfo(const QString &fullAddress, bool dropAndHook)
{
    calculateDistance();
    const bool limited = ConfigurationManager::instance().getValue(ConfigurationManager::TrailerDropLimitation).toBool();
    setDropTrailerEnabled(!limited || (dropAndHook && m_destinationId.isValid()));
    m_destinationFullLocationName = fullAddress;
    emit fullLocationNameChanged();
}

void DispatchEmptyMoveModel::calculateDistance()
{
    const quint64 request = ++m_distanceRequest;
    if (!m_destinationId.isValid() || !m_truckId.isValid() || m_originId == m_destinationId) {
        m_route.clear();
        storeDistance(0);
        setDistanceCalculating(false);
        return;
    }
    setDistanceCalculating(true);
    auto *call = new HttpRequest;
    call->setAutoDelete(true);
    connect(call, &HttpRequest::finished, this,
            [this, request, origin = m_originId, destination = m_destinationId,
             truck = m_truckId](const HttpResult &result) {
                processDistance(request, origin, destination, truck, result);
            }, Qt::QueuedConnection);
    call->post(QStringLiteral("maps/distance"),
               QVariantMap{{QStringLiteral("ids"), QVariantList{m_originId.text(), m_destinationId.text()}}});
}

void DispatchEmptyMoveModel::processDistance(quint64 request, const DB::ForeignKey &origin,
                                             const DB::ForeignKey &destination, const DB::ForeignKey &truck,
                                             const HttpResult &result)
{
    if (request != m_distanceRequest)
        return;
    const QVariantMap row = result.firstRow();
    if (origin == m_originId && destination == m_destinationId && truck == m_truckId && result.isSuccess()
        && !row.isEmpty()) {
        m_route.take(result);
        storeDistance(row.value(QStringLiteral("distance")).toDouble());
    } else {
        m_route.clear();
        storeDistance(0);
    }
    setDistanceCalculating(false);
}

void DispatchEmptyMoveModel::clearData()
{
    m_dropAndHookTrailer = false;
    m_newTrailerId = QString();
    m_originId = QString();
    m_trailerId = QString();
    setDropTrailerEnabled(false);
    m_startDate = QDateTime();
    m_endDate = QDateTime();
    m_route.clear();
    if (m_destinationId.isValid() || !m_destinationId.text().isEmpty()) {
        m_destinationId = QString();
        emit destinationChanged();
    }
    if (!m_truckId.text().isEmpty()) {
        m_truckId = QString();
        calculateDistance();
        emit truckIdChanged();
    }
    emit dataChanged();
}

void DispatchEmptyMoveModel::loadNew()
{
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            loadNewEmptyMoveInfo();
    });
}

QString DispatchEmptyMoveModel::movementPath(const QString &action) const
{
    if (m_orderId == 0 || m_movementId == 0)
        return {};
    return QStringLiteral("orders/%1/movements/%2/%3").arg(m_orderId).arg(m_movementId).arg(action);
}

void DispatchEmptyMoveModel::loadNewEmptyMoveInfo()
{
    m_trucksModel->clear();
    const QString path = movementPath(QStringLiteral("new-empty-move-info"));
    if (path.isEmpty()) {
        setErrorText(tr("Not found!"));
        emit loaded(false);
        return;
    }
    const quint64 serial = loadSerial();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // A later load has asked again; its own reply ends it.
        if (serial == loadSerial())
            processNewEmptyMoveInfo(result);
    }, Qt::QueuedConnection);
    request->get(path);
}

void DispatchEmptyMoveModel::processNewEmptyMoveInfo(const HttpResult &result)
{
    if (!result.isSuccess()) {
        setErrorText(result.errorOr(tr("Not found!")));
        emit loaded(false);
        return;
    }
    const QVariantMap row = result.firstRow();
    const QString truck = DB::ForeignKey(row.value(QStringLiteral("truckId")).toString()).text();
    m_originId = row.value(QStringLiteral("locationEndId")).toString();
    m_trailerId = row.value(QStringLiteral("trailerId")).toString();
    m_startDate = row.value(QStringLiteral("dateTo")).toDateTime();
    if (!truck.isEmpty())
        m_trucksModel->addItem(row.value(QStringLiteral("unitNumber")).toString(), truck);
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
    if (truck != m_truckId.text()) {
        m_truckId = truck;
        calculateDistance();
        emit truckIdChanged();
    }
    emit dataChanged();
    emit fullLocationNameChanged();
    emit loaded(false);
}

void DispatchEmptyMoveModel::saveItem()
{
    const QString path = movementPath(QStringLiteral("add-empty-move"));
    if (path.isEmpty()) {
        setErrorText(tr("The item was not loaded. Reload it before saving."));
        emit saved(false);
        return;
    }
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    QVariantMap body{
        {QStringLiteral("endDate"), m_endDate},
        {QStringLiteral("emptyDistance"), m_distance},
        {QStringLiteral("locationId"), key(m_destinationId)},
        {QStringLiteral("dropAndHookTrailer"), m_dropAndHookTrailer},
        {QStringLiteral("newTrailerId"), key(m_newTrailerId)},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    m_route.addTo(body, false);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        setErrorText(result.errorString());
        emit saved(result.isSuccess());
    }, Qt::QueuedConnection);
    request->post(path, body);
}

#include "moc_dispatchemptymovemodel.cpp"
