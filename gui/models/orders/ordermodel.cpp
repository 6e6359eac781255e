#include "gui/models/orders/ordermodel.h"

#include "core/db/foreignkey.h"
#include "core/settings/configurationmanager.h"
#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/locations/locationmodel.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/orders/bidshttptablemodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/orders/movementshttptablemodel.h"
#include "gui/models/orders/orderextrapayhttptablemodel.h"
#include "gui/models/orders/orderfileslisthttpmodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/orders/ordertonumodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/commoditylistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tables/columnspec.h"
#include "core/network/httpmanager.h"
#include "core/network/httpparams.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kExpressCodeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Issued Date"), "issuedDate", 110, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Ref #"), "refNumber", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Code"), "code", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Driver"), "driverName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Fee"), "fee", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Amount"), "originalAmount", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Amount Used"), "amountUsed", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Total"), "total", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Notes"), "comments", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Issued By"), "userName", 150, 1, kLeft, Column::None},
};

const ColumnSpec kLtlColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "ID"), "id", 80, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Status"), "status", 100, 9, kCentre, Column::OrderStatus},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Rate"), "rate", 130, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Gross Pay"), "payUnit", 130, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Cargo Value"), "cargoValue", 130, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Margin"), "orderMargin", 130, 9, kCentre, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Weight"), "weight", 100, 9, kCentre, Column::Integer},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Pallets"), "pallets", 100, 9, kCentre, Column::Integer},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Pickup Address"), "pickupShortAddr", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Delivery Address"), "deliveryShortAddr", 200, 9, kLeft, Column::None},
};

const ColumnSpec kChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Type"), "type", 100, 9, kCentre, Column::OrderAccessorialType},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Quantity"), "quantity", 90, 13, kRight, Column::Integer},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Amount"), "rate", 100, 13, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Total"), "total", 100, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Charge to Customer"), "customerCharge", 140, 13, kCentre, Column::YesNo},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Pay to Driver"), "driverEarnings", 120, 1, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Deduct from Driver"), "driverDeduction", 140, 1, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Pay to Co-Driver"), "coDriverEarnings", 140, 1, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Deduct from Co-Driver"), "coDriverDeduction", 160, 1, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Notes"), "comments", 300, 9, kLeft, Column::None},
};

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Approved"), "approved", 90, 13, kCentre, Column::YesNo},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Date"), "date", 100, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Type"), "fileType", 100, 13, kCentre, Column::OrderFileType},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Name"), "name", 200, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Comments"), "comments", 300, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Created By"), "creatorName", 100, 9, kLeft, Column::None},
};

// Filled locally by position: the truck and miles columns have no name.
const ColumnSpec kIftaColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Truck"), "", 150, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "State"), "state", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Miles"), "", 100, 9, kRight, Column::Double, 3},
};

const ColumnSpec kHistoryColumns[] = {
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Movement ID"), "movementId", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Date"), "date", 100, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "User/Driver"), "userName", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Action"), "action", 100, 9, kCentre, Column::OrderHistoryAction},
    {-1, QT_TRANSLATE_NOOP("OrderModel", "Comment"), "comment", 600, 9, kLeft, Column::None},
};

// The page's customisable fields: id, title and what the user may change (1: hide
// it, 2: make it required); -1 marks the seal number, required by configuration.
struct FieldSpec
{
    const char *id;
    const char *title;
    int flags;
};

const FieldSpec kFields[] = {
    {"PickupNumber", QT_TRANSLATE_NOOP("OrderModel", "Pickup Number"), 3},
    {"DeliveryNumber", QT_TRANSLATE_NOOP("OrderModel", "Delivery Number"), 3},
    {"BOL", QT_TRANSLATE_NOOP("OrderModel", "BOL Number"), 3},
    {"SealNumber", QT_TRANSLATE_NOOP("OrderModel", "Seal Number"), -1},
    {"Commodity", QT_TRANSLATE_NOOP("OrderModel", "Commodity"), 3},
    {"Weight", QT_TRANSLATE_NOOP("OrderModel", "Weight"), 3},
    {"Pieces", QT_TRANSLATE_NOOP("OrderModel", "Pieces"), 3},
    {"Pallets", QT_TRANSLATE_NOOP("OrderModel", "Pallets"), 3},
    {"EquipmentType", QT_TRANSLATE_NOOP("OrderModel", "Equipment Type"), 3},
    {"Temperature", QT_TRANSLATE_NOOP("OrderModel", "Temperature Range"), 3},
    {"ETAFreeDay", QT_TRANSLATE_NOOP("OrderModel", "ETA/Free Day"), 3},
    {"LoadedTrailer", QT_TRANSLATE_NOOP("OrderModel", "Loaded Trailer"), 3},
    {"EmptyTrailer", QT_TRANSLATE_NOOP("OrderModel", "Empty Trailer"), 3},
    {"Tarp", QT_TRANSLATE_NOOP("OrderModel", "Tarp"), 3},
    {"QBInvoiceRefNumber", QT_TRANSLATE_NOOP("OrderModel", "Invoice #"), 1},
    {"GrossPay", QT_TRANSLATE_NOOP("OrderModel", "Gross Pay"), 3},
    {"Margin", QT_TRANSLATE_NOOP("OrderModel", "Margin"), 1},
    {"Accessorial", QT_TRANSLATE_NOOP("OrderModel", "Accessorial"), 1},
    {"Total", QT_TRANSLATE_NOOP("OrderModel", "Total"), 1},
    {"CargoValue", QT_TRANSLATE_NOOP("OrderModel", "Cargo Value"), 3},
    {"DistanceEmpty", QT_TRANSLATE_NOOP("OrderModel", "Empty Miles"), 1},
    {"DistanceLoaded", QT_TRANSLATE_NOOP("OrderModel", "Loaded Miles"), 1},
    {"Distance", QT_TRANSLATE_NOOP("OrderModel", "Total Miles"), 1},
    {"RatePerMile", QT_TRANSLATE_NOOP("OrderModel", "RpM/RpLM"), 1},
    {"PlanningUser", QT_TRANSLATE_NOOP("OrderModel", "Coordinator"), 3},
    {"Group", QT_TRANSLATE_NOOP("OrderModel", "Group"), 3},
    {"CreatedBy", QT_TRANSLATE_NOOP("OrderModel", "Entered By"), 3},
    {"DispatchNotes", QT_TRANSLATE_NOOP("OrderModel", "Dispatch Notes"), 3},
    {"ExternalNotes", QT_TRANSLATE_NOOP("OrderModel", "External Notes"), 3},
    {"HazMatType", QT_TRANSLATE_NOOP("OrderModel", "HazMat Type"), 3},
    {"PickupFromTo", QT_TRANSLATE_NOOP("OrderModel", "Shipper From/To"), 2},
    {"DeliveryFromTo", QT_TRANSLATE_NOOP("OrderModel", "Consignee From/To"), 2},
    {"StopsFromTo", QT_TRANSLATE_NOOP("OrderModel", "Stops From/To"), 2},
};

const FieldSpec kTabs[] = {
    {"ExtraPay", QT_TRANSLATE_NOOP("OrderModel", "Extra Pay"), 0},
    {"ExpressCodes", QT_TRANSLATE_NOOP("OrderModel", "Express Codes"), 0},
    {"BlindShipments", QT_TRANSLATE_NOOP("OrderModel", "Blind Shipments"), 0},
    {"Bids", QT_TRANSLATE_NOOP("OrderModel", "Bids"), 0},
    {"Pictures", QT_TRANSLATE_NOOP("OrderModel", "Pictures"), 0},
    {"IFTA", QT_TRANSLATE_NOOP("OrderModel", "IFTA"), 0},
};

// Registered once, under the qualified names, so that properties, signals and
// invokables can carry the enumerations.
void registerEnumerations()
{
    static const bool registered = [] {
        qRegisterMetaType<OrderModel::Status>("OrderModel::Status");
        qRegisterMetaType<OrderModel::Type>("OrderModel::Type");
        qRegisterMetaType<OrderModel::BillingMethod>("OrderModel::BillingMethod");
        qRegisterMetaType<OrderModel::BillingType>("OrderModel::BillingType");
        qRegisterMetaType<OrderModel::HistoryAction>("OrderModel::HistoryAction");
        qRegisterMetaType<OrderModel::Tarp>("OrderModel::Tarp");
        qRegisterMetaType<OrderModel::TemperatureRangeType>("OrderModel::TemperatureRangeType");
        qRegisterMetaType<OrderModel::HazMatType>("OrderModel::HazMatType");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

OrderModel::OrderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderPage.qml"), parent)
{
    registerEnumerations();

    m_stopsModel = new OrderStopHttpTableModel(this);
    m_extraPayModel = new OrderExtraPayHttpTableModel(this);
    m_bidsModel = new BidsHttpTableModel(this);
    m_iftaModel = new TableModel(this);
    m_movementsModel = new MovementsHttpTableModel(this);
    m_ltlModel = new HttpTableListModel(QStringLiteral("orders"), this);
    m_chargesModel = new HttpTableListModel(QStringLiteral("order_charges"), this);
    m_photosModel = new PhotosHttpModel(QStringLiteral("order_photos"), this);
    m_filesModel = new OrderFilesListHttpModel(QStringLiteral("order_files"), this);
    m_expressCodesModel = new HttpTableListModel(QStringLiteral("express_codes"), this);
    m_historyModel = new HttpTableListModel(QStringLiteral("order_history"), this);
    m_mainGroupModel = new ComboBoxListModel(this);
    m_billingMethodModel = new ComboBoxListModel(this);
    m_billingTypeModel = new ComboBoxListModel(this);
    m_driversModel = new ComboBoxListModel(this);
    m_tarpModel = new ComboBoxListModel(this);
    m_temperatureRangeModel = new ComboBoxListModel(this);
    m_hazMatTypeModel = new ComboBoxListModel(this);
    m_salesModel = new MultiComboBoxModel(this);
    m_groupModel = new MultiComboBoxModel(this);
    m_driverGroupsModel = new MultiComboBoxModel(this);
    m_commodityModel = new CommodityListModel(this);
    m_equipmentTypeModel = new EquipmentTypeListModel(this);
    m_commentsHelper = new CommentsAllertPopupHelper(this);
    m_rejectTenderModel = new RejectTenderListModel(this);
    m_macropointModel = new MacropointOrderModel(this);
    m_tonuModel = new OrderTonuModel(this);

    m_timeLocationContinuity =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderTimeLocationContinuity).toBool();

    // The invoice export makes the accounting actions available; the order names its company itself.
    setQbProcessor(new QBInvoicesProcessor);
    setQbInvoicingCompanyRequired(false);

    connect(this, &EditModel::qbUpdated, this, [this](bool success) { onQbUpdated(success); });
    connect(m_stopsModel, &HttpTableModel::rowsLoaded, this, &OrderModel::onStopsLoaded);
    connect(m_stopsModel, &OrderStopHttpTableModel::updateDistanceRequired, this, [this](bool required) {
        if (required)
            updateOrderDistance();
    });
    connect(m_movementsModel, &QAbstractItemModel::modelReset, this, &OrderModel::onMovementsReset);
    connect(m_movementsModel, &MovementsHttpTableModel::updateDistanceRequired, this, [this](bool required) {
        if (required)
            updateOrderDistance();
    });
    connect(m_bidsModel, &QAbstractItemModel::modelReset, this, &OrderModel::updateUnapprovedBidsCount,
            Qt::QueuedConnection);

    addFixedPickerItems();
    installColumns();

    connect(m_commentsHelper, SIGNAL(allert(QString)), this, SIGNAL(commentAlert(QString)));
    connect(HttpManager::instance(), &HttpManager::newEvent, this, &OrderModel::handleEvents);
}

void OrderModel::loadNew()
{
    prepareLoad([this] { completeNewOrder(); });
}

void OrderModel::loadExisting()
{
    m_macropointLoaded = false;
    // An id that names no order ends the load before any list is asked for.
    if (recordPath(QStringLiteral("orders")).isEmpty()) {
        requestOrder();
        return;
    }
    // The order goes out beside the lists it is read into, so that their round trips
    // overlap; its reply, the last step of the countdown, is read once they are in.
    auto readReply = std::make_shared<std::function<void()>>();
    const CountdownPtr countdown = prepareLoad(
        [this, readReply] {
            // A list or tracking order that failed to load has been reported; the
            // order's own reply decides whether it counts as loaded.
            setErrorText(QString());
            const std::function<void()> read = std::move(*readReply);
            if (read)
                read();
        },
        1);
    RecordLoad load = orderLoad();
    load.deferRead = [readReply, countdown](std::function<void()> read) {
        *readReply = std::move(read);
        countDown(countdown);
    };
    requestRecord(load);
}

void OrderModel::afterLoad()
{
    loadCounters();
    setStopsLoaded(false);
    m_stopsModel->selectData(int(m_status));
    updateIFTATable();
    updateMovementsTable();
}

bool OrderModel::isLoaded() const
{
    if (!EditModel::isLoaded())
        return false;
    // Past Unassigned the tracking-order settings are saved with the order, so
    // they must have been read with it.
    return m_status == Status::Unassigned || !m_macropointModel->macropointAvailable() || m_macropointLoaded;
}

void OrderModel::updateChildModels()
{
    // An order without an id that can name it binds no table path.
    const QString id = itemId();
    const QString orders = QStringLiteral("orders");
    const ChildLists::List bids[] = {{m_bidsModel}};
    ChildLists::bind(orders, id, bids, ChildLists::Unnamed::Keep);
    if (DB::ForeignKey::isPathId(id)) {
        // The order's LTL orders are the orders whose general order it is.
        m_ltlModel->setParentId(id);
        m_ltlModel->setCounterTab(QStringLiteral("ltls"));
        m_ltlModel->setFilterModel(ChildLists::filterOf(QStringLiteral("generalOrderId"), id));
    }
    const ChildLists::List lists[] = {
        {m_extraPayModel},
        {m_chargesModel, "charges"},
        {m_photosModel},
        {m_filesModel},
        {m_expressCodesModel, "money-codes", "expressCodes"},
        {m_historyModel, "history"},
        {m_stopsModel},
        {m_movementsModel},
    };
    ChildLists::bind(orders, id, lists, ChildLists::Unnamed::Keep);
}

void OrderModel::setupFields()
{
    const bool sealRequired =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderSealNumberRequired).toBool();
    for (const FieldSpec &field : kFields) {
        const int flags = field.flags >= 0 ? field.flags : (sealRequired ? 2 : 3);
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(flags));
    }
    emit fieldsModelChanged();
}

void OrderModel::setupTabs()
{
    for (const FieldSpec &tab : kTabs)
        tabsModel()->addTab(QLatin1String(tab.id), tr(tab.title));
    emit tabsModelChanged();
}

void OrderModel::loadCounters()
{
    requestCounters(QStringLiteral("orders"), [this](const QVariantMap &counts) { takeCounters(counts); });
}

void OrderModel::updateAccessorialFees()
{
    double sum = 0;
    for (int row = 0; row < m_chargesModel->rowCount(); ++row) {
        if (m_chargesModel->value(row, QStringLiteral("customerCharge")).toBool())
            sum += m_chargesModel->value(row, QStringLiteral("rate")).toDouble()
                * m_chargesModel->value(row, QStringLiteral("quantity")).toInt();
    }
    if (sum == m_accessorial)
        return;
    m_accessorial = sum;
    emit accessorialFeesChanged();
}

void OrderModel::updateUnapprovedBidsCount()
{
    int count = 0;
    for (int row = 0; row < m_bidsModel->rowCount(); ++row) {
        if (m_bidsModel->bidStatus(row) == OrderBidsModel::Unapproved)
            ++count;
    }
    m_unapprovedBidsCount = count;
    emit unapprovedBidsCountChanged();
}

void OrderModel::onQbUpdated(bool success)
{
    if (!success)
        return;
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (!segment.isEmpty()) {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, &OrderModel::applyInvoiceNumberRefetch);
        request->get(QStringLiteral("orders/%1").arg(segment));
    }
    m_filesModel->select();
    m_historyModel->select();
}

void OrderModel::applyInvoiceNumberRefetch(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    const QString number = result.firstRow().value(QStringLiteral("invoiceNumber")).toString();
    if (number == m_invoiceNumber)
        return;
    m_invoiceNumber = number;
    emit invoiceNumberChanged();
}

void OrderModel::takeCounters(const QVariantMap &counts)
{
    auto count = [&](const char *key) {
        // Only numbers count: a text, null or list reads as 0.
        const QVariant value = counts.value(QLatin1String(key));
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return std::max(0, value.toInt());
        default:
            return 0;
        }
    };
    m_stopsModel->setTotalCount(count("stops"));
    m_ltlModel->setTotalCount(count("ltls"));
    m_chargesModel->setTotalCount(count("charges"));
    m_extraPayModel->setTotalCount(count("extraPays"));
    m_expressCodesModel->setTotalCount(count("expressCodes"));
    m_bidsModel->setTotalCount(count("bids"));
    m_filesModel->setTotalCount(count("files"));
    m_photosModel->setTotalCount(count("photos"));
    m_movementsModel->setTotalCount(count("movements"));
    m_historyModel->setTotalCount(count("history"));
}

void OrderModel::updateStopsTable(bool enableRouteCalculating)
{
    if (enableRouteCalculating)
        setNeedRefreshRoute(true);
    m_stopsModel->select();
}

void OrderModel::updateStopsTable()
{
    updateStopsTable(false);
}

void OrderModel::updateIFTATable()
{
    const QString id = itemId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) { takeIfta(result, id); });
    request->get(QStringLiteral("order-ifta/%1/list").arg(segment));
}

void OrderModel::takeIfta(const HttpResult &result, const QString &orderId)
{
    // The reply of an order this editor no longer shows is dropped.
    if (orderId != itemId())
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    m_iftaModel->clear();
    int rows = 0;
    if (result.parser) {
        for (int i = 0; i < int(result.parser->rows().size()); ++i) {
            const QVariantMap row = result.parser->rowMap(i);
            m_iftaModel->addRow({row.value(QStringLiteral("unitNumber")), row.value(QStringLiteral("state")),
                                 row.value(QStringLiteral("distance"))});
            ++rows;
        }
    }
    m_iftaModel->select();
    m_iftaModel->setTotalCount(rows);
}

void OrderModel::updateMovementsTable()
{
    // Past Assigned the drivers come from the movements alone.
    if (int(m_status) > int(Status::Assigned))
        m_driversModel->clear();
    setLoadingInfoTable(true);
    m_previousMovementIds = m_movementIds;
    m_movementIds.clear();
    m_movementsModel->select();
}

QVariant OrderModel::movements() const
{
    QList<uint> ids;
    for (const quint32 id : m_movementIds)
        ids.append(id);
    return QVariant::fromValue(ids);
}

void OrderModel::onMovementsReset()
{
    setLoadingInfoTable(false);
    // The movements table's extra values: driverId, coDriverId, ..., driverName (4),
    // coDriverName (5), ..., driverPayToOwnerId (10), coDriverPayToOwnerId (11).
    for (int row = 0; row < m_movementsModel->rowCount(); ++row) {
        const QVariant driverId = m_movementsModel->extraValue(row, 0);
        if (driverId.toUInt() != 0)
            m_driversModel->addItem(m_movementsModel->extraValue(row, 4).toString(), driverId, QString(),
                                    m_movementsModel->extraValue(row, 10));
        const QVariant coDriverId = m_movementsModel->extraValue(row, 1);
        if (coDriverId.toUInt() != 0)
            m_driversModel->addItem(m_movementsModel->extraValue(row, 5).toString(), coDriverId, QString(),
                                    m_movementsModel->extraValue(row, 11));
    }
    QList<quint32> ids;
    for (const QString &id : m_movementsModel->idList())
        ids.append(id.toUInt());
    m_movementIds = ids;
    if (m_movementIds != m_previousMovementIds)
        setNeedRefreshRoute(true);
    const Status status = m_status;
    if (m_needUpdateTargetCost
        && (status == Status::Delivered || status == Status::Invoiced || status == Status::Completed
            || status == Status::TONU)) {
        setTargetCost(m_movementsModel->totalPayUnits());
        setNeedUpdateTargetCost(false);
    }
}

void OrderModel::fillMainGroups()
{
    const QString kept = m_mainGroup;
    if (!m_mainGroup.isEmpty()) {
        m_mainGroup.clear();
        emit mainGroupChanged();
    }
    m_mainGroupModel->clear();
    m_mainGroupModel->addItem(QStringLiteral(" "), 0);
    QStringList checked;
    for (int row = 0; row < m_groupModel->rowCount(); ++row) {
        const QModelIndex index = m_groupModel->index(row, 0);
        if (!index.data(MultiComboBoxModel::CheckedRole).toBool())
            continue;
        const QString value = index.data(MultiComboBoxModel::ValueRole).toString();
        m_mainGroupModel->addItem(index.data(MultiComboBoxModel::NameRole).toString(), value);
        checked.append(value);
    }
    int found = -1;
    for (int row = 0; row < m_mainGroupModel->rowCount(); ++row) {
        if (m_mainGroupModel->index(row, 0).data(ComboBoxListModel::ValueRole).toString() == kept) {
            found = row;
            break;
        }
    }
    if (found > 0) {
        setMainGroup(kept);
        return;
    }
    if (!m_mainGroupLeftEmpty && !checked.isEmpty())
        setMainGroup(checked.first());
}

void OrderModel::handleEvents(int action, const QVariantMap &data)
{
    constexpr int kOrderMovementsChanged = 1150;
    if (action != kOrderMovementsChanged || !data.contains(QStringLiteral("orderId")))
        return;
    // Compared as text: "7" and 7 name the same order, "07" does not.
    if (!DB::ForeignKey::isPathId(itemId()) || data.value(QStringLiteral("orderId")).toString() != itemId())
        return;
    updateIFTATable();
}

TableModel *OrderModel::stopsModel() const
{
    return m_stopsModel;
}

TableModel *OrderModel::extraPayModel() const
{
    return m_extraPayModel;
}

TableModel *OrderModel::bidsModel() const
{
    return m_bidsModel;
}

TableModel *OrderModel::iftaModel() const
{
    return m_iftaModel;
}

TableModel *OrderModel::movementsModel() const
{
    return m_movementsModel;
}

TableModel *OrderModel::ltlModel() const
{
    return m_ltlModel;
}

TableModel *OrderModel::chargesModel() const
{
    return m_chargesModel;
}

TableModel *OrderModel::photosModel() const
{
    return m_photosModel;
}

TableModel *OrderModel::filesModel() const
{
    return m_filesModel;
}

TableModel *OrderModel::expressCodesModel() const
{
    return m_expressCodesModel;
}

TableModel *OrderModel::historyModel() const
{
    return m_historyModel;
}

QAbstractListModel *OrderModel::mainGroupModel() const
{
    return m_mainGroupModel;
}

QAbstractListModel *OrderModel::billingMethodModel() const
{
    return m_billingMethodModel;
}

QAbstractListModel *OrderModel::billingTypeModel() const
{
    return m_billingTypeModel;
}

QAbstractListModel *OrderModel::driversModel() const
{
    return m_driversModel;
}

QAbstractListModel *OrderModel::tarpModel() const
{
    return m_tarpModel;
}

QAbstractListModel *OrderModel::temperatureRangeModel() const
{
    return m_temperatureRangeModel;
}

QAbstractListModel *OrderModel::hazMatTypeModel() const
{
    return m_hazMatTypeModel;
}

MultiComboBoxModel *OrderModel::salesModel() const
{
    return m_salesModel;
}

MultiComboBoxModel *OrderModel::groupModel() const
{
    return m_groupModel;
}

MultiComboBoxModel *OrderModel::driverGroupsModel() const
{
    return m_driverGroupsModel;
}

QAbstractListModel *OrderModel::commodityModel() const
{
    return m_commodityModel;
}

QAbstractListModel *OrderModel::equipmentTypeModel() const
{
    return m_equipmentTypeModel;
}

QObject *OrderModel::rejectTenderModel() const
{
    return m_rejectTenderModel;
}

QObject *OrderModel::tonuModel() const
{
    return m_tonuModel;
}

void OrderModel::addFixedPickerItems()
{
    // A blank item is one space: the picker skips empty names.
    const QString blank = QStringLiteral(" ");
    auto fill = [&](ComboBoxListModel *picker, const QList<int> &values, QString (*name)(int)) {
        picker->addItem(blank, 0);
        for (const int value : values)
            picker->addItem(name(value), value);
    };
    fill(m_billingMethodModel, {1, 2, 3}, &OrderModel::billingMethodName);
    fill(m_billingTypeModel, {1, 2}, &OrderModel::billingTypeName);
    fill(m_tarpModel, {1, 4, 6, 8}, &OrderModel::tarpName);
    fill(m_temperatureRangeModel, {1, 2}, &OrderModel::temperatureRangeName);
    fill(m_hazMatTypeModel, {1, 2, 3, 4, 5, 6, 7, 8}, &OrderModel::hazMatTypeName);
}

void OrderModel::installColumns()
{
    m_expressCodesModel->setColumns(ColumnSpec::build(kExpressCodeColumns, "OrderModel"),
                                    QStringLiteral("order_money_codes"), true);
    m_expressCodesModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    m_expressCodesModel->setLimitCount(25);

    m_ltlModel->setColumns(ColumnSpec::build(kLtlColumns, "OrderModel"), QStringLiteral("order_ltls"), true);
    m_ltlModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    m_ltlModel->setPath(QStringLiteral("orders"));
    m_ltlModel->setLimitCount(25);

    m_chargesModel->setColumns(ColumnSpec::build(kChargeColumns, "OrderModel"), QStringLiteral("order_charges"), true);
    m_chargesModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    connect(m_chargesModel, &HttpTableModel::rowsLoaded, this, &OrderModel::updateAccessorialFees,
            Qt::QueuedConnection);

    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "OrderModel"));
    m_filesModel->setCheckable(true);
    // Every reload of the documents shows their upload in the history again.
    connect(m_filesModel, &HttpTableModel::rowsLoaded, m_historyModel, &TableModel::select, Qt::QueuedConnection);

    m_iftaModel->setColumns(ColumnSpec::build(kIftaColumns, "OrderModel"), QStringLiteral("order_ifta"), true);
    m_iftaModel->setDefaultSort(QStringLiteral("state"), Qt::AscendingOrder);
    m_iftaModel->setLimitCount(25);

    m_historyModel->setColumns(ColumnSpec::build(kHistoryColumns, "OrderModel"), QStringLiteral("order_history"), true);
    m_historyModel->setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    m_historyModel->setLimitCount(25);
}

void OrderModel::onStopsLoaded()
{
    // Rows asked for before a newer reload (one started while they travelled, as a
    // moved stop's) are not the order's stops yet: the newest list is waited for.
    if (m_stopsModel->newerListAsked())
        return;
    // After a move the moved stop is selected again at its new row.
    const int movedRow = std::exchange(m_pendingStopRow, -1);
    if (movedRow >= 0 && movedRow < m_stopsModel->rowCount())
        emit selectStopRow(movedRow);
    m_firstPickupCheckedIn = m_stopsModel->isFirstPickupCheckedIn();
    m_checkedInAfterFirstPickup = m_stopsModel->isCheckedInAfterFirstPickup();
    emit stopsCheckInChanged();
    setStopsLoaded(true);
    if (m_needUpdatePickupDeliveryInfo)
        updatePickupDeliveryInfo();
    // The truck's start point may follow a moved stop's new first stop; the order is not saved.
    if (movedRow >= 0)
        checkTruckStartPoint(dateToFindTruckStartPoint(), false);
}

OrderModel::~OrderModel() = default;

int OrderModel::valueFromKey(const char *enumeration, const QString &key)
{
    const QMetaObject &meta = staticMetaObject;
    const int index = meta.indexOfEnumerator(enumeration);
    if (index < 0)
        return -1;
    // Exact names only: no scope prefix, no flags, no other case.
    const QMetaEnum values = meta.enumerator(index);
    for (int i = 0; i < values.keyCount(); ++i) {
        if (QLatin1String(values.key(i)) == key)
            return values.value(i);
    }
    return -1;
}

int OrderModel::statusFromKey(const QString &key)
{
    return valueFromKey("Status", key);
}

int OrderModel::tarpFromKey(const QString &key)
{
    return valueFromKey("Tarp", key);
}

int OrderModel::typeFromKey(const QString &key)
{
    return valueFromKey("Type", key);
}

void OrderModel::insertStatusKey(QVariantMap &fields, const QString &key, Status status)
{
    fields.insert(key, QString::fromLatin1(QMetaEnum::fromType<Status>().valueToKey(int(status))));
}

QString OrderModel::statusName(int value)
{
    switch (Status(value)) {
    case Status::Unassigned:
        return tr("Unassigned");
    case Status::Assigned:
        return tr("Assigned");
    case Status::InProgress:
        return tr("In Progress");
    case Status::Delivered:
        return tr("Delivered");
    case Status::Invoiced:
        return tr("Invoiced");
    case Status::Completed:
        return tr("Completed");
    case Status::Void:
        return tr("Void");
    case Status::Quote:
        return tr("Quote");
    case Status::TONU:
        return tr("TONU");
    case Status::ReadyToBill:
        return tr("Ready To Bill");
    case Status::PartiallyPaid:
        return tr("Partially Paid");
    case Status::Paid:
        return tr("Paid");
    default:
        return QString();
    }
}

QString OrderModel::billingMethodName(int value)
{
    switch (BillingMethod(value)) {
    case BillingMethod::None:
        return QString();
    case BillingMethod::Prepaid:
        return tr("Prepaid");
    case BillingMethod::Collect:
        return tr("Collect");
    case BillingMethod::COD:
        return tr("COD");
    default:
        return QString();
    }
}

QString OrderModel::billingTypeName(int value)
{
    switch (BillingType(value)) {
    case BillingType::None:
        return QString();
    case BillingType::Factoring:
        return tr("Factoring");
    case BillingType::Direct:
        return tr("Direct");
    default:
        return QString();
    }
}

QString OrderModel::tarpName(int value)
{
    switch (Tarp(value)) {
    case Tarp::None:
        return QString();
    case Tarp::NoTarp:
        return tr("No Tarp");
    case Tarp::Tarp4:
        return tr("4 ft Tarp");
    case Tarp::Tarp6:
        return tr("6 ft Tarp");
    case Tarp::Tarp8:
        return tr("8 ft Tarp");
    default:
        return QString();
    }
}

QString OrderModel::temperatureRangeName(int value)
{
    switch (TemperatureRangeType(value)) {
    case TemperatureRangeType::None:
        return QString();
    case TemperatureRangeType::CycleT:
        return tr("Cycle T");
    case TemperatureRangeType::ContinuousT:
        return tr("Continuous T");
    default:
        return QString();
    }
}

QString OrderModel::typeName(int value)
{
    switch (Type(value)) {
    case Type::General:
        return tr("General");
    case Type::Suborder:
        return tr("Suborder");
    default:
        return QString();
    }
}

QString OrderModel::hazMatTypeName(int value)
{
    switch (HazMatType(value)) {
    case HazMatType::General:
        return tr("General");
    case HazMatType::Caustic:
        return tr("Caustic");
    case HazMatType::Explosives:
        return tr("Explosives");
    case HazMatType::Flammable:
        return tr("Flammable");
    case HazMatType::Inhalants:
        return tr("Inhalants");
    case HazMatType::Radioactive:
        return tr("Radioactive");
    case HazMatType::HarmfulToWater:
        return tr("Harmful To Water");
    case HazMatType::Tunnel:
        return tr("Tunnel");
    default:
        return QString();
    }
}

QString OrderModel::historyActionName(int value)
{
    switch (HistoryAction(value)) {
    case HistoryAction::PreAssign:
        return tr("Preassign");
    case HistoryAction::InfoSent:
        return tr("Info Sent");
    case HistoryAction::OrderPickup:
        return tr("Order Pickup");
    case HistoryAction::OrderDelivery:
        return tr("Order Delivery");
    case HistoryAction::DepartStop:
        return tr("Depart Stop");
    case HistoryAction::SplitDrop:
        return tr("Split Drop");
    case HistoryAction::TrailerDrop:
        return tr("Trailer Drop");
    case HistoryAction::OrderRollBack:
        return tr("Order Roll Back");
    case HistoryAction::EmptyMove:
        return tr("Empty Move");
    case HistoryAction::OrderClear:
        return tr("Order Clear");
    case HistoryAction::OrderVoid:
        return tr("Order Void");
    case HistoryAction::OrderHold:
        return tr("Order Hold");
    case HistoryAction::ExtraPay:
        return tr("Extra Pay");
    case HistoryAction::Accessorial:
        return tr("Accessorial");
    case HistoryAction::TONU:
        return tr("TONU");
    case HistoryAction::ExpressCode:
        return tr("Express Code");
    case HistoryAction::Invoice:
        return tr("Invoice");
    case HistoryAction::Billing:
        return tr("Billing");
    case HistoryAction::OrderCompleted:
        return tr("Order Completed");
    case HistoryAction::SettlementPaid:
        return tr("Settlement Paid");
    case HistoryAction::QB:
        return tr("QuickBooks");
    case HistoryAction::OrderInvoiced:
        return tr("Order Invoiced");
    case HistoryAction::TrailerPickup:
        return tr("Trailer Pickup");
    case HistoryAction::MovementEdit:
        return tr("Movement Edit");
    case HistoryAction::SplitPickup:
        return tr("Split Pickup");
    case HistoryAction::PowerOnly:
        return tr("Power Only");
    case HistoryAction::OrderGroup:
        return tr("Order Group");
    case HistoryAction::Rate:
        return tr("Order Rate");
    case HistoryAction::GrossPay:
        return tr("Gross Pay");
    case HistoryAction::Unassign:
        return tr("Unassign");
    case HistoryAction::DocumentUpload:
        return tr("Document Upload");
    case HistoryAction::PhotoUpload:
        return tr("Photo Upload");
    case HistoryAction::CheckInCheckOutTimeEdit:
        return tr("Check-In/Check-Out Time Edit");
    case HistoryAction::CheckInCheckOut:
        return tr("Check-In/Check-Out");
    default:
        return QString();
    }
}

namespace {

// The carrier's own fields of the page: id, title, what the user may change.
const FieldSpec kCarrierFields[] = {
    {"CarrierPhone", QT_TRANSLATE_NOOP("OrderModel", "Carrier Phone"), 1},
    {"CarrierDriver", QT_TRANSLATE_NOOP("OrderModel", "Carrier Driver"), 3},
    {"CarrierDriverPhone", QT_TRANSLATE_NOOP("OrderModel", "Driver Cell Phone"), 3},
    {"CarrierTruck", QT_TRANSLATE_NOOP("OrderModel", "Carrier Truck"), 3},
    {"CarrierTrailer", QT_TRANSLATE_NOOP("OrderModel", "Carrier Trailer"), 3},
    {"CarrierDispatch", QT_TRANSLATE_NOOP("OrderModel", "Dispatch"), 3},
};

} // namespace

void OrderModel::setCarrierId(const QString &value)
{
    if (m_carrierId == value)
        return;
    m_carrierId = DB::ForeignKey(value).text();
    // One entry per field, also when one carrier replaces another.
    for (const FieldSpec &field : kCarrierFields)
        fieldsModel()->removeField(QLatin1String(field.id));
    if (DB::ForeignKey(value).isValid()) {
        for (const FieldSpec &field : kCarrierFields)
            fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags));
    } else {
        m_carrierPhone.clear();
        m_carrierDriver.clear();
        m_carrierDriverPhone.clear();
        m_carrierTruck.clear();
        m_carrierTrailer.clear();
        m_carrierDispatch.clear();
    }
    emit fieldsModelChanged();
    emit carrierIdChanged();
}

#include "moc_ordermodel.cpp"
