#include "gui/models/expresscodes/expresscodemodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/expresscodes/expresscodeprovidermodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>

namespace {

// A number of a reply as an id: its decimal text, empty for 0 or a missing key.
QString idOf(const QVariant &value)
{
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

// Rows of a list reply up to the first empty one.
QList<QVariantMap> rowsOf(const HttpResult &result)
{
    QList<QVariantMap> rows;
    if (!result.parser)
        return rows;
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
        rows.append(row);
    return rows;
}

// An order's status as a number; the server may send it as its key name ("Assigned").
uint orderStatusOf(const QVariant &value)
{
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    if (isNumber)
        return number;
    const int key = CellTextRegistry::exactKeyValue<OrderModel::Status>(value.toString());
    return key < 0 ? 0 : uint(key);
}

} // namespace

ExpressCodeModel::ExpressCodeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ExpressCodePage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_providerModel(new ComboBoxListModel(this))
    , m_relayStatusModel(new ComboBoxListModel(this))
    , m_stopsModel(new ComboBoxListModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
    , m_issuedDate(DateHelper::currentServerDate())
{
    m_relayStatusModel->addItem(tr("Active"), uint(Active));
    m_relayStatusModel->addItem(tr("Used"), uint(Used));
    m_relayStatusModel->addItem(tr("Inactive"), uint(Inactive));
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

ExpressCodeModel::~ExpressCodeModel() = default;

void ExpressCodeModel::setMoveStatus(const QStringList &statuses)
{
    if (m_moveStatus == statuses)
        return;
    m_moveStatus = statuses;
    emit moveStatusChanged();
}

void ExpressCodeModel::setTruckId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_truckId == stored)
        return;
    m_truckId = stored;
    emit truckIdChanged();
}

void ExpressCodeModel::setProviderCompanyId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_providerCompanyId == stored)
        return;
    m_providerCompanyId = stored;
    emit providerCompanyIdChanged();
}

void ExpressCodeModel::setOrderId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_orderId == stored)
        return;
    m_orderId = stored;
    requestStops();
    emit orderIdChanged();
}

void ExpressCodeModel::setProviderId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_providerId == stored)
        return;
    m_providerId = stored;
    emit providerIdChanged();
}

void ExpressCodeModel::setStopId(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_stopId == stored)
        return;
    m_stopId = stored;
    emit stopIdChanged();
}

void ExpressCodeModel::assignAmount(double &member, double value)
{
    // A NaN on either side always counts as a change.
    if (member == value)
        return;
    member = value;
    emit dataChanged();
}

void ExpressCodeModel::setProviderType(uint type)
{
    if (m_providerType == type)
        return;
    m_providerType = type;
    requestStops();
    emit providerTypeChanged();
}

void ExpressCodeModel::setPayToOwner(bool pay)
{
    if (m_payToOwner == pay)
        return;
    m_payToOwner = pay;
    emit payToOwnerChanged();
}

void ExpressCodeModel::setPayToOwnerEnabled(bool enabled)
{
    if (m_payToOwnerEnabled == enabled)
        return;
    m_payToOwnerEnabled = enabled;
    if (!enabled)
        setPayToOwner(false);
    emit payToOwnerEnabledChanged();
}

void ExpressCodeModel::setVoidEnabled(bool enabled)
{
    if (m_voidEnabled == enabled)
        return;
    m_voidEnabled = enabled;
    emit voidEnabledChanged();
}

void ExpressCodeModel::setOrderIdEnabled(bool enabled)
{
    if (m_orderIdEnabled == enabled)
        return;
    m_orderIdEnabled = enabled;
    emit orderIdEnabledChanged();
}

void ExpressCodeModel::setDriverIdEnabled(bool enabled)
{
    if (m_driverIdEnabled == enabled)
        return;
    m_driverIdEnabled = enabled;
    emit driverIdEnabledChanged();
}

void ExpressCodeModel::setUpdateEnabled(bool enabled)
{
    if (m_updateEnabled == enabled)
        return;
    m_updateEnabled = enabled;
    emit updateEnabledChanged();
}

void ExpressCodeModel::setStopsModelLoaded(bool loaded)
{
    if (m_stopsModelLoaded == loaded)
        return;
    m_stopsModelLoaded = loaded;
    emit stopsModelLoadedChanged();
}

bool ExpressCodeModel::isAcceptableStatuses() const
{
    if (m_moveStatus.isEmpty())
        return true;
    for (const QString &status : m_moveStatus) {
        // A text that is no number reads as 0.
        if (status.toLongLong() == qlonglong(m_orderStatus))
            return true;
    }
    return false;
}

void ExpressCodeModel::updateProviderData(const QVariant &providerInfo)
{
    const QVariantMap info = providerInfo.toMap();
    setProviderType(info.value(QStringLiteral("type")).toUInt());
    const QString companyId = info.value(QStringLiteral("companyId")).toString();
    if (companyId != m_providerCompanyId.text())
        setProviderCompanyId(companyId);
    m_notesRequired.takeBinding();
    m_notesRequired.setValue(info.value(QStringLiteral("notesRequired")).toBool());
}

void ExpressCodeModel::updateDriverRelatedFields(const QString &truckId, bool ownerChargeEnabled,
                                                 const QString &driverGroupIds)
{
    m_driverGroupsModel->setCheckedStringValues(driverGroupIds.split(QLatin1Char(',')));
    if (m_driverId.isValid()) {
        if (DB::ForeignKey(truckId).isValid())
            setTruckId(truckId);
        if (ownerChargeEnabled)
            return;
    }
    setPayToOwner(false);
    setPayToOwnerEnabled(false);
}

void ExpressCodeModel::clearData()
{
    m_refNumber.clear();
    m_accountName.clear();
    m_comments.clear();
    m_locationName.clear();
    m_code.clear();
    m_issuedDate = DateHelper::currentServerDate();
    m_updatedDate = QDateTime();
    m_expiration = QDateTime();
    m_fee = 0;
    m_amount = 0;
    m_amountUsed = 0;
    m_invoicingCompany = DB::ForeignKey();
    m_accountId = DB::ForeignKey();
    m_prevOrderId = DB::ForeignKey();
    m_requireOrderNumber = false;

    setMoveStatus({});
    setOrderIdEnabled(true);
    setPayToOwner(false);
    setPayToOwnerEnabled(false);
    setOrderId(QString());
    m_driverId = DB::ForeignKey();
    setTruckId(QString());
    m_wireCodeId = DB::ForeignKey();
    m_isVoid = false;
    setStopId(QString());

    // The page's EFS and Relay layouts follow the type: one left from the last
    // code must not stay on a code without a provider.
    const bool typeChanged = m_providerType != 0;
    m_providerType = 0;
    emit dataChanged();
    if (typeChanged)
        emit providerTypeChanged();

    setProviderId(QString());
    setVoidEnabled(true);
    setUpdateEnabled(true);
    setReadOnly(false);
}

void ExpressCodeModel::loadNew()
{
    const quint64 serial = loadSerial();
    startLoad([this, serial] {
        if (serial == loadSerial())
            emit loaded(false);
    });
}

void ExpressCodeModel::loadExisting()
{
    const quint64 serial = loadSerial();
    startLoad([this, serial] {
        if (serial == loadSerial())
            requestCode();
    });
}

void ExpressCodeModel::startLoad(const std::function<void()> &then)
{
    auto parts = std::make_shared<LoadParts>();
    parts->then = then;
    requestProviders(parts);
    m_groupsLoader->load([parts] { partDone(parts); });
}

void ExpressCodeModel::partDone(const std::shared_ptr<LoadParts> &parts)
{
    if (--parts->outstanding <= 0 && parts->then) {
        const auto then = std::move(parts->then);
        parts->then = nullptr;
        then();
    }
}

void ExpressCodeModel::requestProviders(const std::shared_ptr<LoadParts> &parts)
{
    // Fetched once per model; a list that failed stays empty.
    if (m_providerRequest && !m_providerRequest->isBusy()) {
        partDone(parts);
        return;
    }
    m_providerRequest = new HttpRequest(this);
    const quint64 serial = loadSerial();
    connect(m_providerRequest, &HttpRequest::finished, this,
            [this, parts, serial](const HttpResult &result) { takeProviders(result, parts, serial); },
            Qt::QueuedConnection);
    QList<QPair<QString, QString>> query;
    if (m_providerCompanyId.isValid())
        query.append({QStringLiteral("invoicingCompanyId"), m_providerCompanyId.text()});
    m_providerRequest->setQueryItems(query);
    m_providerRequest->get(QStringLiteral("express-codes/providers"));
}

void ExpressCodeModel::takeProviders(const HttpResult &result, const std::shared_ptr<LoadParts> &parts,
                                     quint64 serial)
{
    if (!result.isSuccess()) {
        // The load ends here: the record is not asked for.
        setErrorText(result.errorString());
        if (serial == loadSerial())
            emit loaded(false);
        return;
    }
    m_providerModel->addItem(QStringLiteral(" "), 0);
    const QList<QVariantMap> rows = rowsOf(result);
    for (const QVariantMap &row : rows) {
        const int type =
            CellTextRegistry::exactKeyValue<ExpressCodeProviderModel::Type>(row.value(QStringLiteral("type")).toString());
        const QVariantMap info{
            {QStringLiteral("type"), uint(type)},
            {QStringLiteral("companyId"), row.value(QStringLiteral("companyId"))},
            {QStringLiteral("notesRequired"), row.value(QStringLiteral("notesRequired"))},
        };
        m_providerModel->addItem(row.value(QStringLiteral("name")).toString(),
                                 row.value(QStringLiteral("id")).toString(), QString(), info);
        if (isNew() && rows.size() == 1) {
            setProviderId(row.value(QStringLiteral("id")).toString());
            updateProviderData(info);
        }
    }
    partDone(parts);
}

void ExpressCodeModel::requestCode()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query,
                              QJsonObject{{QStringLiteral("account"), true},
                                          {QStringLiteral("driver"), true},
                                          {QStringLiteral("driverGroups"), true},
                                          {QStringLiteral("order"), true},
                                          {QStringLiteral("provider"), true},
                                          {QStringLiteral("wireCode"), true}},
                              true);
    requestRecord({.path = recordPath(QStringLiteral("express-codes")),
                   .invalidText = tr("The express code has no valid id."),
                   .query = query,
                   .read = [this] { readRecord(); },
                   .readAfter = [this] { readRecordAfter(); }});
}

void ExpressCodeModel::readRecord()
{
    const QVariantMap &row = recordData;
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_refNumber = row.value(QStringLiteral("refNumber")).toString();
    m_issuedDate = row.value(QStringLiteral("issuedDate")).toDate();
    m_updatedDate = row.value(QStringLiteral("updatedAt")).toDateTime();
    m_expiration = row.value(QStringLiteral("expiration")).toDateTime();
    m_driverId = DB::ForeignKey(row.value(QStringLiteral("driverId")).toString());
    setPayToOwnerEnabled(driverHasOwner(row));
    setTruckId(row.value(QStringLiteral("truckId")).toString());
    setProviderCompanyId(row.value(QStringLiteral("provider.companyId")).toString());
    m_fee = row.value(QStringLiteral("fee")).toDouble();
    m_amount = row.value(QStringLiteral("originalAmount")).toDouble();
    m_amountUsed = row.value(QStringLiteral("amountUsed")).toDouble();
    m_comments = row.value(QStringLiteral("comments")).toString();
    m_code = row.value(QStringLiteral("code")).toString();
    m_isVoid = row.value(QStringLiteral("void")).toBool();
    m_wireCodeId = DB::ForeignKey(idOf(row.value(QStringLiteral("wireCodeId"))));
    m_accountId = DB::ForeignKey(idOf(row.value(QStringLiteral("accountId"))));
    m_requireOrderNumber = row.value(QStringLiteral("wireCode.requireOrderNumber")).toBool();
    m_invoicingCompany = DB::ForeignKey(idOf(row.value(QStringLiteral("account.companyId"))));
    setPayToOwner(row.value(QStringLiteral("payToOwner")).toBool());
    QStringList statuses;
    for (const QVariant &status : row.value(QStringLiteral("wireCode.moveStatuses")).toList())
        statuses.append(status.toString());
    setMoveStatus(statuses);
    m_orderStatus = orderStatusOf(row.value(QStringLiteral("order.status")));
    m_locationName = row.value(QStringLiteral("locationName")).toString();
    setProviderId(row.value(QStringLiteral("providerId")).toString());
    const QVariant status = row.value(QStringLiteral("status"));
    m_relayStatus = RelayStatus(status.isValid() ? CellTextRegistry::exactKeyValue<RelayStatus>(status.toString()) : -1);
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
}

void ExpressCodeModel::readRecordAfter()
{
    const QVariantMap row = recordData;
    const DB::ForeignKey order(row.value(QStringLiteral("orderId")).toString());
    if (order != m_orderId) {
        m_orderId = order;
        requestStops(row);
        emit orderIdChanged();
    }
    if (m_prevOrderId != m_orderId) {
        m_prevOrderId = m_orderId;
        emit dataChanged();
    }
    setReadOnly(row.value(QStringLiteral("settlementId")).toULongLong() != 0 || m_isVoid);
}

void ExpressCodeModel::requestStops(const QVariantMap &record)
{
    if (m_providerType != uint(ExpressCodeProviderModel::Relay) || !m_orderId.isValid())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    m_stopsModel->clear();
    setStopsModelLoaded(false);
    const bool fromRecord = !record.isEmpty();
    const QString recordStop = record.value(QStringLiteral("stopId")).toString();
    connect(request, &HttpRequest::finished, this, [this, fromRecord, recordStop](const HttpResult &result) {
        if (result.isSuccess()) {
            for (const QVariantMap &row : rowsOf(result))
                // Ids as text, as the stop id is kept, so the picker finds the chosen row.
                m_stopsModel->addItem(row.value(QStringLiteral("name")).toString(),
                                      row.value(QStringLiteral("id")).toString());
        } else {
            setErrorText(result.errorString());
        }
        setStopId(fromRecord ? recordStop : QString());
        setStopsModelLoaded(true);
    }, Qt::QueuedConnection);
    request->setQueryItems({{QStringLiteral("orderId"), m_orderId.text()}});
    request->get(QStringLiteral("express-codes/order-stops"));
}

void ExpressCodeModel::saveItem()
{
    const QString path = savePath(QStringLiteral("express-codes"));
    if (path.isEmpty())
        return;
    const bool wasNew = isNew();
    // A provider assigns the reference of a new code.
    if (wasNew && m_providerId.isValid())
        m_refNumber.clear();
    HttpParams body{
        {QStringLiteral("refNumber"), m_refNumber},
        {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
        {QStringLiteral("wireCodeId"), QVariant::fromValue(m_wireCodeId)},
        {QStringLiteral("orderId"), QVariant::fromValue(m_orderId)},
        {QStringLiteral("issuedDate"), m_issuedDate},
        {QStringLiteral("fee"), m_fee},
        {QStringLiteral("originalAmount"), m_amount},
        {QStringLiteral("amountUsed"), m_amountUsed},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("accountId"), QVariant::fromValue(m_accountId)},
        {QStringLiteral("payToOwner"), m_payToOwner},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    if (wasNew) {
        body.insert(QStringLiteral("providerId"), QVariant::fromValue(m_providerId));
        body.insert(QStringLiteral("stopId"), QVariant::fromValue(m_stopId));
        body.insert(QStringLiteral("expiration"), m_expiration);
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const uint savedType = m_providerType;
    connect(request, &HttpRequest::finished, this, [this, wasNew, savedType](const HttpResult &result) {
        takeSaveReply(result, wasNew, savedType);
    }, Qt::QueuedConnection);
    if (!wasNew) {
        request->put(path, body);
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query,
                              QJsonObject{{QStringLiteral("account"), true},
                                          {QStringLiteral("driver"), true},
                                          {QStringLiteral("wireCode"), true}},
                              true);
    request->setQueryItems(query.queryItems(QUrl::FullyDecoded));
    request->post(path, body, 0);
}

void ExpressCodeModel::takeSaveReply(const HttpResult &result, bool wasNew, uint savedType)
{
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success) {
        emit fillAccessorial(m_amount, m_accountName);
        if (wasNew) {
            const QVariantMap row = result.firstRow();
            setItemId(row.value(QStringLiteral("id")).toString());
            load(itemId());
            if (savedType == uint(ExpressCodeProviderModel::EFS) && row.value(QStringLiteral("code")).toString().isEmpty())
                emit warning(tr("We could not fetch Code from EFS! Please use 'Update' button to refresh Express Code"),
                             TextNormal);
        }
    }
    setErrorText(result.errorString());
    emit saved(success);
}

QString ExpressCodeModel::actionPath(const QString &action)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        setErrorText(tr("The express code has no valid id."));
        emit error(errorText(), TextNormal);
        return {};
    }
    return QStringLiteral("express-codes/%1/%2").arg(segment, action);
}

void ExpressCodeModel::voidMoneyCode()
{
    setVoidEnabled(false);
    const QString path = actionPath(QStringLiteral("void"));
    if (path.isEmpty()) {
        setVoidEnabled(true);
        return;
    }
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            m_isVoid = true;
            emit dataChanged();
            setReadOnly(true);
            emit message(tr("Express Code voided successfully!"), TextNormal);
        } else {
            setErrorText(result.errorString());
            emit error(errorText(), TextNormal);
        }
        setVoidEnabled(true);
    }, Qt::QueuedConnection);
    request->post(path, HttpParams(), 0);
}

void ExpressCodeModel::updateFromEFS()
{
    setUpdateEnabled(false);
    const QString path = actionPath(QStringLiteral("update"));
    if (path.isEmpty()) {
        setUpdateEnabled(true);
        return;
    }
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            load(itemId());
        } else {
            setErrorText(result.errorString());
            emit error(errorText(), TextNormal);
        }
        setUpdateEnabled(true);
    }, Qt::QueuedConnection);
    request->post(path, HttpParams(), 0);
}

#include "moc_expresscodemodel.cpp"
