/*
 * Keeps the board's tables, selections and action flags in step with the service. Selections are
 * held as row numbers, so after each load of either table the flags and the tooltip are worked out
 * again from the rows now at those numbers. An action collects the ids of the selected orders it
 * suits, switches the connect and disconnect flags off, sends one request and reloads the orders
 * whatever the outcome; that load brings the flags back. Replies arrive later through handlers
 * bound to this object. The driver groups are requested at construction, and their handler sets
 * the trucks' filter before it reports them ready.
 */
#include "gui/tools/planning/orderplanning.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "core/session/httplistrequest.h"
#include "core/session/httplistsearchrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/planning/ordersplanninglistmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/planning/truckstatusmodel.h"
#include "gui/models/planning/weekmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/eldlogmodel.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr int kGeneral = int(OrderModel::Type::General);
// The columns from here to kLastDayColumn are taken as consecutive days: openOrderForTruck gets a
// day's offset by subtracting this one.
constexpr int kDayColumns = TrucksPlanningListModel::Monday;
constexpr int kLastDayColumn = TrucksPlanningListModel::NextMonday;
// Where the driver groups chosen last are kept between openings of the board.
const QString kDriverGroupsKey = QStringLiteral("OrderPlanningDriverGroups");

// The request has no parent and is set to delete itself, so callers connect their handler, send it
// and keep no pointer to it.
HttpRequest *newRequest(const QStringList &fields)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setResultFields(fields);
    return request;
}

// Repeats the same key for each id: the ids 5 and 8 become ("ids", "5") and ("ids", "8").
QList<QPair<QString, QString>> idItems(const QStringList &ids)
{
    QList<QPair<QString, QString>> items;
    for (const QString &id : ids)
        items.append({QStringLiteral("ids"), id});
    return items;
}

// Checked values 3 and 7 give "3,7"; with nothing checked the text is empty.
QString joinedValues(const MultiComboBoxModel *model)
{
    QStringList values;
    for (const QVariant &value : model->checkedValues())
        values.append(value.toString());
    return values.join(QLatin1Char(','));
}

// Calls fn with every row of a reply as a map of its fields.
template<typename Fn>
void forEachRow(const HttpResult &result, Fn fn)
{
    // A reply may come without a parser; it then counts as one without rows.
    if (!result.parser)
        return;
    for (int i = 0; i < result.parser->rows().size(); ++i)
        fn(result.parser->rowMap(i));
}

} // namespace

OrderPlanning::OrderPlanning(QObject *parent)
    : QObject(parent)
{
    ConfigurationManager &config = ConfigurationManager::instance();
    m_truckMapVisible = config.getValue(ConfigurationManager::EldEnabled).toBool();
    m_truckTableVisible = !config.getValue(ConfigurationManager::OrderPlanningTruckLocateHide).toBool();

    m_macropointModel = new MacropointOrderModel(this);
    m_eldLogModel = new EldLogModel(this);
    m_ordersModel = qobject_cast<OrdersPlanningListModel *>(TablesFactory::createModel(QStringLiteral("orders_planning"), this));
    m_trucksModel = qobject_cast<TrucksPlanningListModel *>(TablesFactory::createModel(QStringLiteral("trucks_planning"), this));
    // Both casts depend on the factory's table names; a name that yields another class leaves a
    // null pointer, which this stops in debug builds only.
    Q_ASSERT(m_ordersModel && m_trucksModel);
    m_driverGroupsModel = new MultiComboBoxModel(this);
    m_truckStatusesModel = new TruckStatusModel(this);
    m_weekModel = new WeekModel(this);
    m_weekModel->fillWeeks(DateHelper::currentServerDate());
    m_ordersModel->setLimitCount(100);

    // With the truck table hidden, neither driver groups nor providers are requested:
    // driverGroupsReady stays false and companyProviders finds nothing.
    if (m_truckTableVisible) {
        loadDriverGroups();
        connect(m_trucksModel, &HttpTableModel::rowsLoaded, this, &OrderPlanning::trucksLoaded);
        connect(&config, &ConfigurationManager::configChanged, this,
                [this](ConfigurationManager::ConfigurationName name, const QVariant &value) {
                    if (name != ConfigurationManager::EldEnabled)
                        return;
                    m_truckMapVisible = value.toBool();
                    emit truckMapVisibleChanged();
                });
        loadProviders();
    }
    // A load can put other orders under the selected row numbers, so the flags are worked out
    // anew. The reload timer starts here as well, which makes the minute count from the end of a
    // load, not from its request.
    connect(m_ordersModel, &HttpTableModel::rowsLoaded, this, [this] {
        updateFlags();
        restartRefresh(m_ordersRefresh, true);
    });
}

OrderPlanning::~OrderPlanning()
{
    // A choice not restored yet is kept as it was stored.
    if (m_driverGroupsReady)
        m_driverGroupsModel->storeValues(kDriverGroupsKey);
    // The timers' callbacks use this object and its tables, so neither may outlast it.
    HttpScheduler::instance()->stop(m_ordersRefresh);
    HttpScheduler::instance()->stop(m_trucksRefresh);
}

QObject *OrderPlanning::ordersModelObject() const
{
    return m_ordersModel;
}

QObject *OrderPlanning::trucksModelObject() const
{
    return m_trucksModel;
}

QObject *OrderPlanning::driverGroupsModelObject() const
{
    return m_driverGroupsModel;
}

QObject *OrderPlanning::truckStatusesModelObject() const
{
    return m_truckStatusesModel;
}

QObject *OrderPlanning::weekModelObject() const
{
    return m_weekModel;
}

QObject *OrderPlanning::eldLogModelObject() const
{
    return m_eldLogModel;
}

QObject *OrderPlanning::timeIntervalModel() const
{
    return m_trucksModel->calendarHours()->timeIntervalModel();
}

void OrderPlanning::loadDriverGroups()
{
    HttpRequest *request = newRequest({QStringLiteral("id"), QStringLiteral("name")});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            forEachRow(result, [this](const QVariantMap &row) {
                // Each group is added unchecked first; the stored choice is applied once the list
                // is complete.
                m_driverGroupsModel->addItem(row.value(QStringLiteral("name")).toString(),
                                             row.value(QStringLiteral("id")).toInt(), false);
            });
            m_driverGroupsModel->restoreValues(kDriverGroupsKey);
        }
        // A filter restored loads the trucks with it; otherwise the page loads them.
        m_trucksModel->setDriverGroups(driverGroupsFilter());
        // Reported only after the filter is set, because a page waiting for the signal may load
        // the trucks at once.
        m_driverGroupsReady = true;
        emit driverGroupsReadyChanged();
    });
    request->get(QStringLiteral("trucks-planning/driver-groups"));
}

void OrderPlanning::loadProviders()
{
    HttpRequest *request = newRequest({QStringLiteral("provider"), QStringLiteral("companyId")});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        const QMetaEnum providers = QMetaEnum::fromType<LoadBoardProviderModel::Provider>();
        // A company has one entry for each of its rows. A provider name that is no enumerator is
        // kept as -1, so the company still has an entry but that entry matches no named provider.
        forEachRow(result, [this, &providers](const QVariantMap &row) {
            bool known = false;
            const QByteArray key = row.value(QStringLiteral("provider")).toString().toLatin1();
            const int provider = providers.keyToValue(key.constData(), &known);
            m_companyProviders.insert(row.value(QStringLiteral("companyId")).toString(), known ? provider : -1);
        });
    });
    request->get(QStringLiteral("trucks-planning/load-board-posting-providers"));
}

// The selected row number outlives a reload, but the driver in that row may not. The hours of
// service are asked for again only when another driver is there now, which spares a request at
// each refresh.
void OrderPlanning::trucksLoaded()
{
    updateFlags();
    const QString driverId = m_trucksModel->driverId(m_truckSelectedRow);
    if (driverId != m_selectedDriverId) {
        m_selectedDriverId = driverId;
        m_eldLogModel->loadHosStatus(m_trucksModel->truckId(m_truckSelectedRow));
    }
    restartRefresh(m_trucksRefresh, false);
}

// The timer is a reference to the table's own member, so the new id replaces the stopped one
// there. Stopping first leaves one pending reload for a table, even when a load started by hand
// comes between two refreshes.
void OrderPlanning::restartRefresh(HttpScheduler::TimerId &timer, bool orders)
{
    HttpScheduler *scheduler = HttpScheduler::instance();
    scheduler->stop(timer);
    timer = scheduler->start(kRefreshMs, this, [this, orders] {
        if (orders)
            m_ordersModel->select();
        else
            m_trucksModel->select();
    });
}

void OrderPlanning::setOrderSelectedRows(const QList<int> &rows)
{
    m_orderSelectedRows = rows;
    updateFlags();
}

// Reselecting the same row does nothing; a change of the driver within that row is noticed by
// trucksLoaded instead.
void OrderPlanning::setTruckSelectedRow(int row)
{
    if (row == m_truckSelectedRow)
        return;
    m_truckSelectedRow = row;
    // Remembered here so that the next trucksLoaded does not take this driver for a new one and
    // load the same hours again.
    m_selectedDriverId = m_trucksModel->driverId(row);
    updateFlags();
    // A company can post to several providers; DAT being among them is enough.
    const bool dat = companyProviders(m_trucksModel->companyId(row)).contains(int(LoadBoardProviderModel::Provider::DAT));
    if (dat != m_postToDATEnabled) {
        m_postToDATEnabled = dat;
        emit postToDATEnabledChanged();
    }
    const QString postingId = m_trucksModel->postingIdDAT(row);
    if (postingId != m_postingIdDAT) {
        m_postingIdDAT = postingId;
        emit postingIdDATChanged();
    }
    m_eldLogModel->loadHosStatus(m_trucksModel->truckId(row));
}

uint OrderPlanning::orderId(int row) const
{
    // The list names rows past its own by their number: those are no orders.
    if (row < 0 || row >= m_ordersModel->rowCount())
        return 0;
    return m_ordersModel->rowId(row, true).toUInt();
}

// The status comes from the chosen tab, not from the rows, so all selected orders are judged by
// the same one. Flags start as false and each case turns on what it allows; an empty selection
// therefore allows nothing.
OrderPlanning::Flags OrderPlanning::computeFlags() const
{
    Flags flags;
    const int status = m_ordersStatus;
    if (m_orderSelectedRows.size() == 1) {
        const int row = m_orderSelectedRows.first();
        // A single order that is no loaded row, not of the general type or on hold allows no
        // action at all.
        if (orderId(row) == 0 || m_ordersModel->orderType(row) != kGeneral
            || m_ordersModel->hold(row))
            return flags;
        const bool truck = m_ordersModel->truckId(row) != 0;
        const bool carrier = m_ordersModel->carrierId(row) != 0;
        switch (OrderModel::Status(status)) {
        case OrderModel::Status::Unassigned:
            // A truck is taken from the trucks table, so one must be selected there; the carrier
            // comes as an argument of connectCarrier and needs no selection.
            flags.connectTruck = m_truckSelectedRow >= 0;
            flags.connectCarrier = true;
            break;
        case OrderModel::Status::Assigned:
            flags.dispatch = true;
            flags.disconnectTruck = truck;
            // The truck goes first: an order with both a truck and a carrier offers only the
            // truck's disconnect.
            flags.disconnectCarrier = !truck && carrier;
            break;
        case OrderModel::Status::InProgress:
            flags.dispatch = truck || carrier;
            break;
        default:
            break;
        }
        return flags;
    }
    if (m_orderSelectedRows.size() > 1) {
        bool general = false;
        bool truck = false;
        bool carrier = false;
        // One fitting order is enough to turn an action on, since selectedOrderIds later leaves
        // out those it does not suit. With two orders on trucks and one on a carrier, both
        // disconnects are on, and disconnectTruck sends two ids. Dispatch stays off for several
        // orders.
        for (const int row : m_orderSelectedRows) {
            general = general || m_ordersModel->orderType(row) == kGeneral;
            truck = truck || m_ordersModel->truckId(row) != 0;
            carrier = carrier || m_ordersModel->carrierId(row) != 0;
        }
        if (!general)
            return flags;
        if (status == int(OrderModel::Status::Unassigned)) {
            flags.connectTruck = m_truckSelectedRow >= 0;
            flags.connectCarrier = true;
        } else if (status == int(OrderModel::Status::Assigned)) {
            flags.disconnectTruck = truck;
            flags.disconnectCarrier = carrier;
        }
    }
    return flags;
}

// The first reason that applies wins: an order on hold without a truck or carrier shows the hold
// text. The range test relies on InProgress being the highest status that has a tooltip.
QString OrderPlanning::computeToolTip() const
{
    if (m_orderSelectedRows.size() != 1 || m_ordersStatus < 0 || m_ordersStatus > int(OrderModel::Status::InProgress))
        return QString();
    const int row = m_orderSelectedRows.first();
    if (m_ordersModel->hold(row))
        return tr("Order is on the Hold");
    if (m_ordersModel->carrierId(row) == 0 && m_ordersModel->truckId(row) == 0)
        return tr("Please connect Truck or Carrier before dispatching");
    if (m_ordersModel->orderType(row) != kGeneral)
        return QString();
    return tr("Dispatch Order via dispatch window");
}

void OrderPlanning::updateFlags()
{
    applyFlags(computeFlags());
    const QString toolTip = computeToolTip();
    if (toolTip != m_dispatchButtonToolTip) {
        m_dispatchButtonToolTip = toolTip;
        emit dispatchButtonToolTipChanged();
    }
}

// Members change one after another, each with its own signal and only if the value differs. A
// handler called directly by an early signal still sees the old values of the flags further down.
void OrderPlanning::applyFlags(const Flags &flags)
{
    const auto apply = [this](bool &member, bool value, void (OrderPlanning::*changed)()) {
        if (member == value)
            return;
        member = value;
        emit(this->*changed)();
    };
    apply(m_dispatchEnabled, flags.dispatch, &OrderPlanning::dispatchEnabledChanged);
    apply(m_connectCarrierEnabled, flags.connectCarrier, &OrderPlanning::connectCarrierEnabledChanged);
    apply(m_connectTruckEnabled, flags.connectTruck, &OrderPlanning::connectTruckEnabledChanged);
    apply(m_disconnectCarrierEnabled, flags.disconnectCarrier, &OrderPlanning::disconnectCarrierEnabledChanged);
    apply(m_disconnectTruckEnabled, flags.disconnectTruck, &OrderPlanning::disconnectTruckEnabledChanged);
}

template<typename Test>
QStringList OrderPlanning::selectedOrderIds(Test test) const
{
    QStringList ids;
    for (const int row : m_orderSelectedRows) {
        // Rows that are no orders are dropped before the test runs, so a test can read the table
        // at its row without checking it.
        const uint id = orderId(row);
        if (id != 0 && test(row))
            ids.append(QString::number(id));
    }
    return ids;
}

// Exactly 100 ids pass; 101 raise the error and nothing is sent. The message spells the number
// out, so it has to change together with kMaxOrders.
bool OrderPlanning::withinLimit(const QStringList &ids)
{
    if (ids.size() <= kMaxOrders)
        return true;
    emit error(tr("Maximum 100 orders are allowed at one time"));
    return false;
}

void OrderPlanning::connectTruck(bool dispatched)
{
    if (m_orderSelectedRows.isEmpty())
        return;
    const uint truckId = m_trucksModel->truckId(m_truckSelectedRow);
    if (truckId == 0)
        return;
    // Orders that already have a truck or a carrier are left out without a message: of three
    // selected with one on a carrier, two are sent. If none is left, sendConnect does nothing.
    sendConnect(selectedOrderIds([this](int row) {
                    return m_ordersModel->truckId(row) == 0 && m_ordersModel->carrierId(row) == 0;
                }),
                HttpParams{{QStringLiteral("truckId"), truckId}, {QStringLiteral("dispatched"), dispatched}});
}

void OrderPlanning::connectCarrier(uint carrierId)
{
    if (m_orderSelectedRows.isEmpty() || carrierId == 0)
        return;
    sendConnect(selectedOrderIds([this](int row) {
                    return m_ordersModel->truckId(row) == 0 && m_ordersModel->carrierId(row) == 0;
                }),
                HttpParams{{QStringLiteral("carrierId"), carrierId}});
}

void OrderPlanning::sendConnect(const QStringList &ids, const HttpParams &connectKeys)
{
    if (ids.isEmpty() || !withinLimit(ids))
        return;
    // Everything but dispatch goes off while the request is under way, so a second click does not
    // send the same orders again. The next updateFlags, after a reload or a new selection, sets
    // them anew.
    applyFlags({.dispatch = m_dispatchEnabled});
    // The body starts from the macropoint form's values; the truck or carrier keys are added to
    // it, while the order ids travel in the query.
    HttpParams body(m_macropointModel->toJson());
    for (auto it = connectKeys.cbegin(); it != connectKeys.cend(); ++it)
        body.insert(it.key(), it.value());
    m_macropointModel->setProcessing(true);
    HttpRequest *request = newRequest({QStringLiteral("warning")});
    request->setLiteralResultFields({QStringLiteral("warning")});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        const bool success = result.isSuccess();
        if (!success)
            emit error(tr("Error: %1").arg(result.errorString()));
        // The form learns the outcome before the reload starts, and on failure too, so that it is
        // not left waiting.
        emit m_macropointModel->macropointOrderCreationFinished(success);
        const QVariant warningValue = result.firstRow().value(QStringLiteral("warning"));
        if (success && warningValue.typeId() == QMetaType::QString && !warningValue.toString().isEmpty())
            emit warning(warningValue.toString());
        // Reloaded after a failure as well: the rows then show what the service holds, and the
        // load brings back the flags switched off above.
        m_ordersModel->select();
        m_macropointModel->setProcessing(false);
    });
    request->setQueryItems(idItems(ids));
    request->post(QStringLiteral("orders/connect"), body);
}

void OrderPlanning::disconnectTruck()
{
    sendDisconnect(selectedOrderIds([this](int row) { return m_ordersModel->truckId(row) != 0; }));
}

void OrderPlanning::disconnectCarrier()
{
    sendDisconnect(selectedOrderIds([this](int row) { return m_ordersModel->carrierId(row) != 0; }));
}

// The request carries ids only and does not say whether a truck or a carrier is to go; that choice
// shows only in which orders the caller picked.
void OrderPlanning::sendDisconnect(const QStringList &ids)
{
    if (ids.isEmpty() || !withinLimit(ids))
        return;
    applyFlags({.dispatch = m_dispatchEnabled});
    HttpRequest *request = newRequest({});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(tr("Error: %1").arg(result.errorString()));
        m_ordersModel->select();
    });
    request->setQueryItems(idItems(ids));
    request->post(QStringLiteral("orders/disconnect"));
}

QString OrderPlanning::driverGroupsFilter() const
{
    return joinedValues(m_driverGroupsModel);
}

QString OrderPlanning::truckStatusesFilter() const
{
    return joinedValues(m_truckStatusesModel);
}

void OrderPlanning::searchForOtherStatuses(const QStringList &filters)
{
    if (filters.isEmpty())
        return;
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("status")});
    HttpListRequest::setSearch(query, filters);
    // Sorting by status makes the first row the answer, so the handler looks at no other.
    HttpListRequest::setSort(query, {HttpListRequest::sortItem(QStringLiteral("status"), 0)});
    auto *request = new HttpListSearchRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failed or empty search ends silently; whoever waits for foundInStatus must cope with
        // no signal.
        if (!result.isSuccess() || !result.parser || result.parser->rows().isEmpty())
            return;
        // The service names statuses by their enumerator; older replies give the number.
        const QVariant status = result.firstRow().value(QStringLiteral("status"));
        bool known = false;
        int value = QMetaEnum::fromType<OrderModel::Status>().keyToValue(status.toString().toLatin1().constData(),
                                                                          &known);
        // A reply of "2" is no enumerator name, so it is read as the number 2. Text that is
        // neither is dropped, as is a negative value, which the unsigned signal could not carry.
        if (!known)
            value = status.toString().toInt(&known);
        if (known && value >= 0)
            emit foundInStatus(uint(value));
    });
    request->getWithQuery(QUrl(QStringLiteral("%1/list/search").arg(QStringLiteral("orders"))), query);
}

void OrderPlanning::openOrderForTruck(uint truckId, int columnId)
{
    // Columns outside the day range have no date, so a click there asks for nothing.
    if (truckId == 0 || columnId < kDayColumns || columnId > kLastDayColumn)
        return;
    const QDate today = DateHelper::currentServerDate();
    const int dayIndex = columnId - kDayColumns;
    // Qt counts Monday as 1 and Sunday as 7, so the sum first goes back to this week's Monday. On
    // a Wednesday (3) the Monday column gives 0 - 3 + 1 = -2 days, and the next Monday's column
    // gives 7 - 3 + 1 = 5. Each week the table is moved by adds 7 days.
    const QDate date = today.addDays(dayIndex - today.dayOfWeek() + 1 + 7 * m_trucksModel->currentWeekNumber());
    HttpRequest *request = newRequest({QStringLiteral("id")});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess() || !result.parser || result.parser->rows().isEmpty())
            return;
        const uint id = result.firstRow().value(QStringLiteral("id")).toUInt();
        // An id that is missing or not a number reads as 0 and opens nothing.
        if (id != 0)
            emit openOrder(id);
    });
    request->setQueryItems({{QStringLiteral("truckId"), QString::number(truckId)},
                            {QStringLiteral("date"), date.toString(Qt::ISODate)}});
    request->get(QStringLiteral("trucks-planning/order-for-truck"));
}

#include "moc_orderplanning.cpp"
