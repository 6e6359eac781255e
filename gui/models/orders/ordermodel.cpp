#include "gui/models/orders/ordermodel.h"

#include "core/db/foreignkey.h"
#include "core/settings/configurationmanager.h"
#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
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

namespace {

// Miles of a reply: a finite JSON number; anything else reads as 0.
double milesOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    default:
        return 0.0;
    }
}

// An id write: stored as a record reference reads it (an unreadable id is stored
// empty); it notifies whenever the written text differs from the stored one, even
// when the stored id ends unchanged ("0" over empty).
bool storeId(QString &stored, const QString &value)
{
    if (stored == value)
        return false;
    stored = DB::ForeignKey(value).text();
    return true;
}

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
    if (DB::ForeignKey::pathSegment(itemId()).isEmpty()) {
        setErrorText(tr("The order id is not valid."));
        emit error(errorText(), TextNormal);
        emit loaded(false);
        return;
    }
    prepareLoad([this] { requestOrder(); });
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
    if (!DB::ForeignKey::isPathId(id))
        return;
    const QString orders = QStringLiteral("orders");
    m_bidsModel->setForeignKey(orders, id);
    m_ltlModel->setParentId(id);
    m_ltlModel->setCounterTab(QStringLiteral("ltls"));
    auto *general = new TableFilterModel(m_ltlModel);
    general->append(new TableFilterColumn(QStringLiteral("generalOrderId"), id, QStringLiteral("="), QStringLiteral("AND")));
    m_ltlModel->setFilterModel(general);
    m_extraPayModel->setForeignKey(orders, id);
    m_chargesModel->setParentRecord(orders, id, QStringLiteral("charges"));
    m_photosModel->setForeignKey(orders, id);
    m_filesModel->setForeignKey(orders, id);
    m_expressCodesModel->setParentRecord(orders, id, QStringLiteral("money-codes"));
    m_expressCodesModel->setCounterTab(QStringLiteral("expressCodes"));
    m_historyModel->setParentRecord(orders, id, QStringLiteral("history"));
    m_stopsModel->setForeignKey(orders, id);
    m_movementsModel->setForeignKey(orders, id);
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

void OrderModel::updateOrderDistance()
{
    const quint64 serial = ++m_distanceSerial;
    const bool routable = (DB::ForeignKey(m_pickupId).isValid() && DB::ForeignKey(m_deliveryId).isValid())
        || DB::ForeignKey(m_tenderId).isValid();
    const bool open = m_status == Status::Unassigned || m_status == Status::Assigned
        || m_status == Status::InProgress || m_status == Status::Quote;
    const QString id = itemId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (routable && open && !segment.isEmpty()) {
        m_totalMiles = -1;
        emit milesChanged();
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this,
                [this, serial, id](const HttpResult &result) { applyOrderDistance(result, serial, id); });
        request->get(QStringLiteral("orders/%1").arg(segment));
        return;
    }
    if (m_totalMiles < 0) {
        m_totalMiles = m_loadedMiles + m_emptyMiles;
        emit milesChanged();
    }
}

void OrderModel::applyOrderDistance(const HttpResult &result, quint64 serial, const QString &orderId)
{
    // A later request, or another order, has taken over.
    if (serial != m_distanceSerial || orderId != itemId())
        return;
    // A failure keeps the miles known so far: it is no order of 0 miles.
    if (result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        m_emptyMiles = milesOf(row.value(QStringLiteral("emptyMiles")));
        m_loadedMiles = milesOf(row.value(QStringLiteral("loadedMiles")));
    } else {
        emit error(result.errorString(), TextNormal);
    }
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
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
    const int row = m_pendingStopRow;
    m_pendingStopRow = -1;
    if (row >= 0 && row < m_stopsModel->rowCount())
        emit selectStopRow(row);
    m_firstPickupCheckedIn = m_stopsModel->isFirstPickupCheckedIn();
    m_checkedInAfterFirstPickup = m_stopsModel->isCheckedInAfterFirstPickup();
    emit stopsCheckInChanged();
    setStopsLoaded(true);
    if (m_needUpdatePickupDeliveryInfo)
        updatePickupDeliveryInfo();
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

void OrderModel::setEtaFreeDay(const QDate &value)
{
    if (m_etaFreeDay == value)
        return;
    m_etaFreeDay = value;
    // The nearer the free day, the warmer the field; only while the order is not under way.
    QString colour;
    if (value.isValid() && (m_status == Status::Unassigned || m_status == Status::Assigned)) {
        const qint64 days = DateHelper::currentServerDate().daysTo(value);
        if (days <= 1)
            colour = QStringLiteral("#eb5858");
        else if (days == 2)
            colour = QStringLiteral("#ff9933");
        else if (days == 3)
            colour = QStringLiteral("#ffff00");
    }
    m_etaFreeDayColor = colour;
    emit etaFreeDayChanged();
}

void OrderModel::setDateTimeWithEndOfDay(QDateTime &start, QDateTime &end, const QDateTime &value,
                                         void (OrderModel::*startChanged)(), void (OrderModel::*endChanged)())
{
    if (start == value && start.timeSpec() == value.timeSpec())
        return;
    start = value;
    // Without time and location continuity an open window ends with the start's day.
    if (!m_timeLocationContinuity && value.isValid() && !end.isValid()) {
        end = value;
        end.setTime(QTime(23, 59));
        emit(this->*endChanged)();
    }
    emit(this->*startChanged)();
}

void OrderModel::setPickupFrom(const QDateTime &value)
{
    setDateTimeWithEndOfDay(m_pickupFrom, m_pickupTo, value, &OrderModel::pickupFromChanged,
                            &OrderModel::pickupToChanged);
}

void OrderModel::setPickupTo(const QDateTime &value)
{
    if (m_pickupTo == value)
        return;
    m_pickupTo = value;
    emit pickupToChanged();
}

void OrderModel::setRealPickupFrom(const QDateTime &value)
{
    if (m_realPickupFrom == value)
        return;
    m_realPickupFrom = value;
    emit realPickupFromChanged();
}

void OrderModel::setRealPickupTo(const QDateTime &value)
{
    if (m_realPickupTo == value)
        return;
    m_realPickupTo = value;
    emit realPickupToChanged();
}

void OrderModel::setDeliveryFrom(const QDateTime &value)
{
    setDateTimeWithEndOfDay(m_deliveryFrom, m_deliveryTo, value, &OrderModel::deliveryFromChanged,
                            &OrderModel::deliveryToChanged);
}

void OrderModel::setDeliveryTo(const QDateTime &value)
{
    if (m_deliveryTo == value)
        return;
    m_deliveryTo = value;
    emit deliveryToChanged();
}

void OrderModel::setRealDeliveryFrom(const QDateTime &value)
{
    if (m_realDeliveryFrom == value)
        return;
    m_realDeliveryFrom = value;
    emit realDeliveryFromChanged();
}

void OrderModel::setRealDeliveryTo(const QDateTime &value)
{
    if (m_realDeliveryTo == value)
        return;
    m_realDeliveryTo = value;
    emit realDeliveryToChanged();
}

void OrderModel::setDateBilled(const QDateTime &value)
{
    if (m_dateBilled == value)
        return;
    m_dateBilled = value;
    emit dataChanged();
}

void OrderModel::setStartTracking(const QDateTime &value)
{
    if (m_startTracking == value)
        return;
    m_startTracking = value;
    emit trackingChanged(QString());
}

void OrderModel::setEndTracking(const QDateTime &value)
{
    if (m_endTracking == value)
        return;
    m_endTracking = value;
    emit trackingChanged(QString());
}

void OrderModel::setStartPointDate(const QDateTime &value)
{
    if (m_startPointDate == value)
        return;
    m_startPointDate = value;
    emit startPointChanged();
}

void OrderModel::setPickupAddress(const QString &value)
{
    if (m_pickupAddress == value)
        return;
    m_pickupAddress = value;
    emit dataChanged();
}

void OrderModel::setDeliveryAddress(const QString &value)
{
    if (m_deliveryAddress == value)
        return;
    m_deliveryAddress = value;
    emit dataChanged();
}

void OrderModel::setPickupTimeZone(const QString &value)
{
    if (m_pickupTimeZone == value)
        return;
    m_pickupTimeZone = value;
    emit dataChanged();
}

void OrderModel::setDeliveryTimeZone(const QString &value)
{
    if (m_deliveryTimeZone == value)
        return;
    m_deliveryTimeZone = value;
    emit dataChanged();
}

void OrderModel::setPickupPhone(const QString &value)
{
    if (m_pickupPhone == value)
        return;
    m_pickupPhone = value;
    emit pickupPhoneChanged();
}

void OrderModel::setDeliveryPhone(const QString &value)
{
    if (m_deliveryPhone == value)
        return;
    m_deliveryPhone = value;
    emit deliveryPhoneChanged();
}

void OrderModel::setPickupComments(const QString &value)
{
    if (m_pickupComments == value)
        return;
    m_pickupComments = value;
    emit dataChanged();
}

void OrderModel::setDeliveryComments(const QString &value)
{
    if (m_deliveryComments == value)
        return;
    m_deliveryComments = value;
    emit dataChanged();
}

void OrderModel::setLoadNumber(const QString &value)
{
    if (m_loadNumber == value)
        return;
    m_loadNumber = value;
    emit dataChanged();
}

void OrderModel::setLoadedTrailer(const QString &value)
{
    if (m_loadedTrailer == value)
        return;
    m_loadedTrailer = value;
    emit dataChanged();
}

void OrderModel::setEmptyTrailer(const QString &value)
{
    if (m_emptyTrailer == value)
        return;
    m_emptyTrailer = value;
    emit dataChanged();
}

void OrderModel::setEquipmentType(const QString &value)
{
    if (m_equipmentType == value)
        return;
    m_equipmentType = value;
    emit dataChanged();
}

void OrderModel::setTemperatureMin(const QString &value)
{
    if (m_temperatureMin == value)
        return;
    m_temperatureMin = value;
    emit dataChanged();
}

void OrderModel::setTemperatureMax(const QString &value)
{
    if (m_temperatureMax == value)
        return;
    m_temperatureMax = value;
    emit dataChanged();
}

void OrderModel::setPickupNumber(const QString &value)
{
    if (m_pickupNumber == value)
        return;
    m_pickupNumber = value;
    emit dataChanged();
}

void OrderModel::setDeliveryNumber(const QString &value)
{
    if (m_deliveryNumber == value)
        return;
    m_deliveryNumber = value;
    emit dataChanged();
}

void OrderModel::setBol(const QString &value)
{
    if (m_bol == value)
        return;
    m_bol = value;
    emit bolChanged();
}

void OrderModel::setPieces(const QString &value)
{
    if (m_pieces == value)
        return;
    m_pieces = value;
    emit dataChanged();
}

void OrderModel::setSeal(const QString &value)
{
    if (m_seal == value)
        return;
    m_seal = value;
    emit dataChanged();
}

void OrderModel::setCommodity(const QString &value)
{
    if (m_commodity == value)
        return;
    m_commodity = value;
    emit dataChanged();
}

void OrderModel::setCarrierPhone(const QString &value)
{
    if (m_carrierPhone == value)
        return;
    m_carrierPhone = value;
    emit carrierIdChanged();
}

void OrderModel::setInvoiceNumber(const QString &value)
{
    if (m_invoiceNumber == value)
        return;
    m_invoiceNumber = value;
    emit invoiceNumberChanged();
}

void OrderModel::setDispatchNotes(const QString &value)
{
    if (m_dispatchNotes == value)
        return;
    m_dispatchNotes = value;
    emit dataChanged();
}

void OrderModel::setDriverNotes(const QString &value)
{
    if (m_driverNotes == value)
        return;
    m_driverNotes = value;
    emit dataChanged();
}

void OrderModel::setEtaFreeDayColor(const QString &value)
{
    if (m_etaFreeDayColor == value)
        return;
    m_etaFreeDayColor = value;
    emit etaFreeDayChanged();
}

void OrderModel::setCarrierDriver(const QString &value)
{
    if (m_carrierDriver == value)
        return;
    m_carrierDriver = value;
    emit dataChanged();
}

void OrderModel::setCarrierDriverPhone(const QString &value)
{
    if (m_carrierDriverPhone == value)
        return;
    m_carrierDriverPhone = value;
    emit dataChanged();
}

void OrderModel::setCarrierTruck(const QString &value)
{
    if (m_carrierTruck == value)
        return;
    m_carrierTruck = value;
    emit dataChanged();
}

void OrderModel::setCarrierTrailer(const QString &value)
{
    if (m_carrierTrailer == value)
        return;
    m_carrierTrailer = value;
    emit dataChanged();
}

void OrderModel::setCarrierDispatch(const QString &value)
{
    if (m_carrierDispatch == value)
        return;
    m_carrierDispatch = value;
    emit dataChanged();
}

void OrderModel::setHoldReason(const QString &value)
{
    if (m_holdReason == value)
        return;
    m_holdReason = value;
    emit holdReasonChanged();
}

void OrderModel::setTruckEldId(const QString &value)
{
    if (m_truckEldId == value)
        return;
    m_truckEldId = value;
    emit trackingChanged(value);
}

void OrderModel::setPickupId(const QString &value)
{
    if (m_pickupId == value)
        return;
    setLocationId(m_pickupId, value, true);
    emit pickupIdChanged();
}

void OrderModel::setDeliveryId(const QString &value)
{
    if (m_deliveryId == value)
        return;
    setLocationId(m_deliveryId, value, false);
    emit deliveryIdChanged();
}

void OrderModel::setLocationId(QString &stored, const QString &value, bool pickup)
{
    stored = DB::ForeignKey(value).text();
    if (DB::ForeignKey(value).isValid()) {
        requestLocationInfo(value, pickup);
        return;
    }
    // No location: nothing of the last one stays.
    if (pickup) {
        setPickupPhone(QString());
        m_pickupAddress.clear();
        m_pickupComments.clear();
    } else {
        setDeliveryPhone(QString());
        m_deliveryAddress.clear();
        m_deliveryComments.clear();
    }
    emit dataChanged();
}

void OrderModel::setInvoicingCompanyId(const QString &value)
{
    if (m_invoicingCompanyId == value)
        return;
    m_invoicingCompanyId = value;
    emit invoicingCompanyIdChanged();
}

void OrderModel::setBillToCustomerId(const QString &value)
{
    if (m_billToCustomerId == value)
        return;
    emit billingInfoLoaded(false);
    m_salesModel->clear();
    const DB::ForeignKey customer(value);
    if (customer.isValid()) {
        m_billToCustomerId = customer.text();
    } else {
        m_billToCustomerId.clear();
        m_customerRating.clear();
        m_customerComments.clear();
        emit customerDataChanged();
        emit billingInfoLoaded(true);
    }
    emit billToCustomerIdChanged();
}

void OrderModel::setGeneralOrderId(const QString &value)
{
    if (storeId(m_generalOrderId, value))
        emit dataChanged();
}

void OrderModel::setDispatcher(const QString &value)
{
    if (storeId(m_dispatcher, value))
        emit dataChanged();
}

void OrderModel::setPickupBillingId(const QString &value)
{
    if (m_pickupBillingId == value)
        return;
    m_pickupBillingId = value;
    emit pickupBillingIdChanged();
}

void OrderModel::setDeliveryBillingId(const QString &value)
{
    if (m_deliveryBillingId == value)
        return;
    m_deliveryBillingId = value;
    emit deliveryBillingIdChanged();
}

void OrderModel::setTruckId(const QString &value)
{
    if (storeId(m_truckId, value))
        emit dataChanged();
}

void OrderModel::setTenderId(const QString &value)
{
    if (storeId(m_tenderId, value))
        emit dataChanged();
}

void OrderModel::setTrailerId(const QString &value)
{
    if (storeId(m_trailerId, value))
        emit dataChanged();
}

void OrderModel::setDriverId(const QString &value)
{
    if (storeId(m_driverId, value))
        emit dataChanged();
}

void OrderModel::setCoDriverId(const QString &value)
{
    if (storeId(m_coDriverId, value))
        emit dataChanged();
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

void OrderModel::setMainGroup(const QString &value)
{
    if (storeId(m_mainGroup, value))
        emit mainGroupChanged();
}

void OrderModel::setCreatedBy(const QString &value)
{
    if (storeId(m_createdBy, value))
        emit dataChanged();
}

void OrderModel::setStartPointLocationId(const QString &value)
{
    if (storeId(m_startPointLocationId, value))
        emit startPointChanged();
}

void OrderModel::setEmptyMiles(double value)
{
    if (m_emptyMiles == value)
        return;
    m_emptyMiles = value;
    emit milesChanged();
}

void OrderModel::setLoadedMiles(double value)
{
    if (m_loadedMiles == value)
        return;
    m_loadedMiles = value;
    emit milesChanged();
}

void OrderModel::setTotalMiles(double value)
{
    if (m_totalMiles == value)
        return;
    m_totalMiles = value;
    emit milesChanged();
}

void OrderModel::setFixedLoadedMiles(double value)
{
    if (m_fixedLoadedMiles == value)
        return;
    m_fixedLoadedMiles = value;
    emit dataChanged();
}

void OrderModel::setCargoValue(double value)
{
    if (m_cargoValue == value)
        return;
    m_cargoValue = value;
    emit dataChanged();
}

void OrderModel::setRate(double value)
{
    if (m_rate == value)
        return;
    m_rate = value;
    // A new order offers the rate less the company's share, until a target cost is set.
    if (isNew() && m_targetCost == 0)
        setTargetCost(targetCostForRate(value));
    emit rateChanged();
}

void OrderModel::setTargetCost(double value)
{
    if (m_targetCost == value)
        return;
    m_targetCost = value;
    emit targetCostChanged();
}

void OrderModel::setAccessorial(double value)
{
    if (m_accessorial == value)
        return;
    m_accessorial = value;
    emit accessorialFeesChanged();
}

void OrderModel::setWeight(int value)
{
    if (m_weight == value)
        return;
    m_weight = value;
    emit dataChanged();
}

void OrderModel::setPallets(int value)
{
    if (m_pallets == value)
        return;
    m_pallets = value;
    emit dataChanged();
}

void OrderModel::setTenderStatus(int value)
{
    if (m_tenderStatus == value)
        return;
    m_tenderStatus = value;
    emit tenderStatusChanged();
}

void OrderModel::setStatus(Status value)
{
    if (m_status == value)
        return;
    m_status = value;
    // Only an invoiced order goes to accounting; a saved order shows its new status in its history.
    enableQbOperations(value == Status::Invoiced);
    if (!isNew())
        m_historyModel->select();
    emit statusChanged();
}

void OrderModel::setType(Type value)
{
    if (m_type == value)
        return;
    m_type = value;
    emit typeChanged();
}

void OrderModel::setBillingMethod(BillingMethod value)
{
    if (m_billingMethod == value)
        return;
    m_billingMethod = value;
    emit dataChanged();
}

void OrderModel::setBillingType(BillingType value)
{
    if (m_billingType == value)
        return;
    m_billingType = value;
    emit dataChanged();
}

void OrderModel::setTarp(Tarp value)
{
    if (m_tarp == value)
        return;
    m_tarp = value;
    emit dataChanged();
}

void OrderModel::setTemperatureRange(TemperatureRangeType value)
{
    if (m_temperatureRange == value)
        return;
    m_temperatureRange = value;
    emit dataChanged();
}

void OrderModel::setHazMatType(HazMatType value)
{
    if (m_hazMatType == value)
        return;
    m_hazMatType = value;
    emit dataChanged();
}

void OrderModel::setLtl(bool value)
{
    if (m_ltl == value)
        return;
    m_ltl = value;
    emit dataChanged();
}

void OrderModel::setTonu(bool value)
{
    m_tonu.setValue(value);
}

void OrderModel::setFirstPickupCheckedIn(bool value)
{
    if (m_firstPickupCheckedIn == value)
        return;
    m_firstPickupCheckedIn = value;
    emit stopsCheckInChanged();
}

void OrderModel::setCheckedInAfterFirstPickup(bool value)
{
    if (m_checkedInAfterFirstPickup == value)
        return;
    m_checkedInAfterFirstPickup = value;
    emit stopsCheckInChanged();
}

void OrderModel::setPowerOnly(bool value)
{
    if (m_powerOnly == value)
        return;
    m_powerOnly = value;
    emit dataChanged();
}

void OrderModel::setDispatched(bool value)
{
    if (m_dispatched == value)
        return;
    m_dispatched = value;
    emit dataChanged();
}

void OrderModel::setApproveBidsEnabled(bool value)
{
    if (m_approveBidsEnabled == value)
        return;
    m_approveBidsEnabled = value;
    emit approveBidsEnabledChanged();
}

void OrderModel::setRejectBidsEnabled(bool value)
{
    if (m_rejectBidsEnabled == value)
        return;
    m_rejectBidsEnabled = value;
    emit rejectBidsEnabledChanged();
}

void OrderModel::setGenerateRCEnabled(bool value)
{
    if (m_generateRCEnabled == value)
        return;
    m_generateRCEnabled = value;
    emit generateRCEnabledChanged();
}

void OrderModel::setGenerateBOLEnabled(bool value)
{
    if (m_generateBOLEnabled == value)
        return;
    m_generateBOLEnabled = value;
    emit generateBOLEnabledChanged();
}

void OrderModel::setUpdateFileEnabled(bool value)
{
    if (m_updateFileEnabled == value)
        return;
    m_updateFileEnabled = value;
    emit updateFileEnabledChanged();
}

void OrderModel::setHoldButtonEnabled(bool value)
{
    if (m_holdButtonEnabled == value)
        return;
    m_holdButtonEnabled = value;
    emit holdButtonEnabledChanged();
}

void OrderModel::setCompleteButtonEnabled(bool value)
{
    if (m_completeButtonEnabled == value)
        return;
    m_completeButtonEnabled = value;
    emit completeButtonEnabledChanged();
}

void OrderModel::setInvoiceButtonEnabled(bool value)
{
    if (m_invoiceButtonEnabled == value)
        return;
    m_invoiceButtonEnabled = value;
    emit invoiceButtonEnabledChanged();
}

void OrderModel::setClearButtonEnabled(bool value)
{
    if (m_clearButtonEnabled == value)
        return;
    m_clearButtonEnabled = value;
    emit clearButtonEnabledChanged();
}

void OrderModel::setRollBackButtonEnabled(bool value)
{
    if (m_rollBackButtonEnabled == value)
        return;
    m_rollBackButtonEnabled = value;
    emit rollBackButtonEnabledChanged();
}

void OrderModel::setVoidButtonEnabled(bool value)
{
    if (m_voidButtonEnabled == value)
        return;
    m_voidButtonEnabled = value;
    emit voidButtonEnabledChanged();
}

void OrderModel::setConnectDisconnectButtonEnabled(bool value)
{
    if (m_connectDisconnectButtonEnabled == value)
        return;
    m_connectDisconnectButtonEnabled = value;
    emit connectDisconnectButtonEnabledChanged();
}

void OrderModel::setDispatchStopButtonEnabled(bool value)
{
    if (m_dispatchStopButtonEnabled == value)
        return;
    m_dispatchStopButtonEnabled = value;
    emit dispatchStopButtonEnabledChanged();
}

void OrderModel::setStopsLoaded(bool value)
{
    if (m_stopsLoaded == value)
        return;
    m_stopsLoaded = value;
    emit stopsLoadedChanged();
}

void OrderModel::setLoadedTrailerReleased(bool value)
{
    if (m_loadedTrailerReleased == value)
        return;
    m_loadedTrailerReleased = value;
    emit dataChanged();
}

void OrderModel::setEmptyTrailerReleased(bool value)
{
    if (m_emptyTrailerReleased == value)
        return;
    m_emptyTrailerReleased = value;
    emit dataChanged();
}

void OrderModel::setNeedRefreshRoute(bool value)
{
    if (m_needRefreshRoute == value)
        return;
    m_needRefreshRoute = value;
    emit needRefreshRouteChanged();
}

void OrderModel::setNeedUpdateTargetCost(bool value)
{
    if (m_needUpdateTargetCost == value)
        return;
    m_needUpdateTargetCost = value;
    emit dataChanged();
}

void OrderModel::setNeedUpdatePickupDeliveryInfo(bool value)
{
    if (m_needUpdatePickupDeliveryInfo == value)
        return;
    m_needUpdatePickupDeliveryInfo = value;
    emit dataChanged();
}

void OrderModel::setHold(bool value)
{
    if (m_hold == value)
        return;
    m_hold = value;
    emit holdChanged();
}

void OrderModel::setTenderRejected(bool value)
{
    if (m_tenderRejected == value)
        return;
    m_tenderRejected = value;
    emit tenderRejectedChanged();
}

void OrderModel::setDispatchEnabled(bool value)
{
    if (m_dispatchEnabled == value)
        return;
    m_dispatchEnabled = value;
    emit dispatchEnabledChanged();
}

void OrderModel::setLoadingInfoTable(bool value)
{
    if (m_loadingInfoTable == value)
        return;
    m_loadingInfoTable = value;
    emit loadingInfoTableChanged();
}

void OrderModel::setWaitForFile(bool value)
{
    m_waitForFile.setValue(value);
}

// --- Opening an order: the lists it needs, the order, a new order, its tender ---

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A reply value as an unsigned number: a JSON number, or a text of digits; 0 otherwise.
quint64 unsignedOf(const QVariant &value)
{
    if (isNumber(value)) {
        const double number = value.toDouble();
        return number >= 1 && number < 1.8e19 && number == std::floor(number) ? quint64(number) : 0;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const quint64 number = value.toString().toULongLong(&ok);
        return ok ? number : 0;
    }
    return 0;
}

// An id as the editor stores it: its decimal text, empty for 0 or no number.
QString idOf(const QVariant &value)
{
    const quint64 number = unsignedOf(value);
    return number == 0 ? QString() : QString::number(number);
}

// A text id as the record reference reads it ("0" and empty are no id).
QString idTextOf(const QVariant &value)
{
    return DB::ForeignKey(value.toString()).text();
}

// Plain values only: a list or map reads as empty text.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
        return QString();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        return QString::number(number, 'g', 17);
    }
    return value.toString();
}

double numberOf(const QVariant &value)
{
    return isNumber(value) ? value.toDouble() : 0.0;
}

int wholeOf(const QVariant &value)
{
    return isNumber(value) ? value.toInt() : 0;
}

bool flagOf(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool ? value.toBool() : isNumber(value) && value.toDouble() != 0;
}

// An ISO 8601 date-time that keeps the offset its text carries.
QDateTime dateTimeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() != QMetaType::QString)
        return QDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QDate dateOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return QDate();
    const QString text = value.toString();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODateWithMs).date();
}

int enumOf(const char *enumeration, const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return -1;
    return OrderModel::valueFromKey(enumeration, value.toString());
}

// The "id" of every object of a list, in list order.
QList<QVariant> idsOfObjects(const QVariant &list)
{
    QList<QVariant> ids;
    if (list.typeId() != QMetaType::QVariantList)
        return ids;
    for (const QVariant &entry : list.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant id = entry.toMap().value(QStringLiteral("id"));
        if (id.isValid() && !id.isNull())
            ids.append(id);
    }
    return ids;
}

} // namespace

void OrderModel::countDown(const CountdownPtr &countdown)
{
    if (--countdown->remaining <= 0 && countdown->continuation) {
        // Runs once, whoever comes last.
        const std::function<void()> continuation = std::move(countdown->continuation);
        countdown->continuation = nullptr;
        continuation();
    }
}

void OrderModel::prepareLoad(std::function<void()> continuation)
{
    auto countdown = std::make_shared<Countdown>();
    countdown->continuation = std::move(continuation);
    loadListOnce(m_orderGroupsRequest, QStringLiteral("orders/groups"), tr("Unable to load order groups."),
                 m_groupModel, false, countdown);
    loadListOnce(m_driverGroupsRequest, QStringLiteral("drivers/groups"), tr("Unable to load driver groups."),
                 m_driverGroupsModel, true, countdown);
    loadMacropoint(countdown);
}

void OrderModel::loadListOnce(QPointer<HttpRequest> &slot, const QString &path, const QString &failureMessage,
                              MultiComboBoxModel *list, bool skipDuplicates, const CountdownPtr &countdown)
{
    if (slot && slot->isBusy()) {
        // Joined after the request's own reply step, so the list is filled first.
        connect(slot, &HttpRequest::finished, this, [countdown] { countDown(countdown); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    if (slot) {
        countDown(countdown);
        return;
    }
    auto *request = new HttpRequest(this);
    slot = request;
    QPointer<HttpRequest> *slotAddress = &slot;
    connect(
        request, &HttpRequest::finished, this,
        [this, request, slotAddress, failureMessage, list, skipDuplicates, countdown](const HttpResult &result) {
            if (!result.isSuccess()) {
                const QString text = result.errorString().isEmpty() ? failureMessage : result.errorString();
                setErrorText(text);
                emit error(text, TextNormal);
                request->deleteLater();
                if (*slotAddress == request)
                    *slotAddress = nullptr;
            } else if (result.parser) {
                for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next()) {
                    const QVariant value = row.value(QStringLiteral("id"));
                    if (skipDuplicates && list->containsValue(value))
                        continue;
                    list->addItem(row.value(QStringLiteral("name")).toString(), value, false);
                }
            }
            countDown(countdown);
        },
        Qt::QueuedConnection);
    request->get(path);
}

void OrderModel::loadMacropoint(const CountdownPtr &countdown)
{
    if (isNew() || !m_macropointModel->macropointAvailable()) {
        m_macropointLoaded = true;
        countDown(countdown);
        return;
    }
    if (m_macropointRequest) {
        connect(m_macropointRequest, &HttpRequest::finished, this, [countdown] { countDown(countdown); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    auto *request = new HttpRequest(this);
    m_macropointRequest = request;
    connect(
        request, &HttpRequest::finished, this,
        [this, request, countdown](const HttpResult &result) {
            applyMacropoint(result);
            request->deleteLater();
            if (m_macropointRequest == request)
                m_macropointRequest = nullptr;
            countDown(countdown);
        },
        Qt::QueuedConnection);
    request->get(QStringLiteral("orders/%1/macropoint").arg(DB::ForeignKey::pathSegment(itemId())));
}

void OrderModel::applyMacropoint(const HttpResult &result)
{
    if (!result.isSuccess()) {
        const QString text =
            result.errorString().isEmpty() ? tr("Unable to load Macropoint settings.") : result.errorString();
        setErrorText(text);
        emit error(text, TextNormal);
        return;
    }
    const QVariantMap row = result.firstRow();
    MacropointOrderModel *form = m_macropointModel;
    form->setStartTracking(dateTimeOf(row.value(QStringLiteral("startTracking"))));
    form->setTrackingDuration(uint(unsignedOf(row.value(QStringLiteral("trackingDuration")))));
    form->setTrackingInterval(uint(unsignedOf(row.value(QStringLiteral("trackingInterval")))));
    form->setCreateOrder(flagOf(row.value(QStringLiteral("orderCreated"))));
    form->onOrderCreationFinished();
    QList<QPair<QString, QString>> customers;
    const QVariant emailTo = row.value(QStringLiteral("emailTo"));
    if (emailTo.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : emailTo.toList()) {
            if (entry.typeId() != QMetaType::QVariantMap || entry.toMap().isEmpty())
                continue;
            const QVariantMap customer = entry.toMap();
            const quint64 id = unsignedOf(customer.value(QStringLiteral("id")));
            if (id == 0)
                continue;
            customers.append({customer.value(QStringLiteral("companyName")).toString(), QString::number(id)});
        }
    }
    form->setCheckedCustomers(customers);
    m_macropointLoaded = true;
}

void OrderModel::requestOrder()
{
    // A list or tracking order that failed to load has been reported; the order's
    // own reply decides whether it counts as loaded.
    setErrorText(QString());
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyOrderReply, Qt::QueuedConnection);
    QUrlQuery query;
    HttpRequest::setRelations(query,
                              QJsonObject{{QStringLiteral("coDriver"), true},
                                          {QStringLiteral("driver"), true},
                                          {QStringLiteral("driverGroups"), true},
                                          {QStringLiteral("orderGroups"), true},
                                          {QStringLiteral("tender"), true}},
                              true);
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    request->getWithQuery(QUrl(QStringLiteral("orders/%1").arg(segment)), query);
}

void OrderModel::applyOrderReply(const HttpResult &result)
{
    const QVariantMap row = result.firstRow();
    recordData = row;
    if (!result.isSuccess() || row.isEmpty()) {
        QString text = result.errorString();
        if (text.isEmpty() && row.isEmpty())
            text = tr("Not found!");
        setErrorText(text);
        emit loaded(false);
        m_commentsHelper->check(uint(unsignedOf(m_driverId)), uint(unsignedOf(m_coDriverId)),
                                uint(unsignedOf(m_trailerId)), uint(unsignedOf(m_truckId)));
        return;
    }
    // Keys as static texts: a lookup by Latin-1 name would build a QString each time.
    const auto value = [&row](const QString &key) { return row.value(key); };
    // Stored with a signal when the value differs.
    const auto storeDateTime = [this](QDateTime &member, const QDateTime &value, void (OrderModel::*changed)()) {
        if (member == value && member.timeSpec() == value.timeSpec())
            return;
        member = value;
        emit(this->*changed)();
    };

    setStatus(Status(enumOf("Status", value(QStringLiteral("status")))));
    m_dispatched = flagOf(value(QStringLiteral("dispatched")));
    setType(Type(enumOf("Type", value(QStringLiteral("type")))));
    setEtaFreeDay(dateOf(value(QStringLiteral("etaFreeDay"))));
    // The windows as read: the end-of-day rule is for what the user types.
    storeDateTime(m_pickupFrom, dateTimeOf(value(QStringLiteral("shipperDateFrom"))), &OrderModel::pickupFromChanged);
    setPickupTo(dateTimeOf(value(QStringLiteral("shipperDateTo"))));
    setRealPickupFrom(dateTimeOf(value(QStringLiteral("realShipperDateFrom"))));
    setRealPickupTo(dateTimeOf(value(QStringLiteral("realShipperDateTo"))));
    storeDateTime(m_deliveryFrom, dateTimeOf(value(QStringLiteral("consigneeDateFrom"))),
                  &OrderModel::deliveryFromChanged);
    storeDateTime(m_deliveryTo, dateTimeOf(value(QStringLiteral("consigneeDateTo"))), &OrderModel::deliveryToChanged);
    storeDateTime(m_realDeliveryFrom, dateTimeOf(value(QStringLiteral("realConsigneeDateFrom"))),
                  &OrderModel::realDeliveryFromChanged);
    storeDateTime(m_realDeliveryTo, dateTimeOf(value(QStringLiteral("realConsigneeDateTo"))),
                  &OrderModel::realDeliveryToChanged);
    m_dateBilled = dateTimeOf(value(QStringLiteral("emailSentDate")));
    m_loadNumber = textOf(value(QStringLiteral("loadNumber")));
    m_loadedTrailer = textOf(value(QStringLiteral("loadedTrailer")));
    m_emptyTrailer = textOf(value(QStringLiteral("emptyTrailer")));
    m_equipmentType = textOf(value(QStringLiteral("equipmentType")));
    m_temperatureMin = textOf(value(QStringLiteral("temperatureMin")));
    m_temperatureMax = textOf(value(QStringLiteral("temperatureMax")));
    m_temperatureRange =
        TemperatureRangeType(enumOf("TemperatureRangeType", value(QStringLiteral("temperatureRange"))));
    m_pickupNumber = textOf(value(QStringLiteral("pickupNumber")));
    m_deliveryNumber = textOf(value(QStringLiteral("deliveryNumber")));
    setBol(textOf(value(QStringLiteral("bol"))));
    m_pieces = textOf(value(QStringLiteral("pieces")));
    m_seal = textOf(value(QStringLiteral("seal")));
    m_commodity = textOf(value(QStringLiteral("commodity")));
    setInvoiceNumber(textOf(value(QStringLiteral("invoiceNumber"))));
    m_dispatchNotes = textOf(value(QStringLiteral("dispatchNotes")));
    m_driverNotes = textOf(value(QStringLiteral("externalNotes")));
    m_emptyMiles = numberOf(value(QStringLiteral("emptyMiles")));
    m_loadedMiles = numberOf(value(QStringLiteral("loadedMiles")));
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
    m_fixedLoadedMiles = numberOf(value(QStringLiteral("fixedLoadedMiles")));
    m_cargoValue = numberOf(value(QStringLiteral("cargoValue")));
    setRate(numberOf(value(QStringLiteral("rate"))));
    if (const double payUnit = numberOf(value(QStringLiteral("payUnit"))); payUnit != m_targetCost) {
        m_targetCost = payUnit;
        emit targetCostChanged();
    }
    if (const double fees = numberOf(value(QStringLiteral("extraData.customersFees"))); fees != m_accessorial) {
        m_accessorial = fees;
        emit accessorialFeesChanged();
    }
    setPickupId(textOf(value(QStringLiteral("pickupId"))));
    setDeliveryId(textOf(value(QStringLiteral("deliveryId"))));
    m_generalOrderId = idOf(value(QStringLiteral("generalOrderId")));
    setInvoicingCompanyId(textOf(value(QStringLiteral("invoicingCompanyId"))));
    setBillToCustomerId(textOf(value(QStringLiteral("billCustomerId"))));
    if (m_status == Status::Quote && !DB::ForeignKey(m_billToCustomerId).isValid())
        emit billingInfoLoaded(true);
    m_truckId = idOf(value(QStringLiteral("truckId")));
    m_dispatcher = idOf(value(QStringLiteral("planningUserId")));
    m_trailerId = idOf(value(QStringLiteral("trailerId")));
    m_driverId = idOf(value(QStringLiteral("driverId")));
    m_coDriverId = idOf(value(QStringLiteral("coDriverId")));
    if (m_status == Status::Assigned) {
        // The assigned drivers can be chosen for extra pay and messages.
        if (!m_driverId.isEmpty())
            m_driversModel->addItem(QStringLiteral("%1 %2").arg(textOf(value(QStringLiteral("driver.firstName"))),
                                                                 textOf(value(QStringLiteral("driver.lastName")))),
                                    m_driverId, QString(), unsignedOf(value(QStringLiteral("driver.payToOwnerId"))));
        if (!m_coDriverId.isEmpty())
            m_driversModel->addItem(QStringLiteral("%1 %2").arg(textOf(value(QStringLiteral("coDriver.firstName"))),
                                                                 textOf(value(QStringLiteral("coDriver.lastName")))),
                                    m_coDriverId, QString(),
                                    unsignedOf(value(QStringLiteral("coDriver.payToOwnerId"))));
    }
    setCarrierId(textOf(value(QStringLiteral("carrierId"))));
    if (DB::ForeignKey(m_carrierId).isValid()) {
        // The carrier's own people and units, also for its Macropoint order.
        m_carrierDriver = textOf(value(QStringLiteral("carrierDriver")));
        m_macropointModel->setDriverName(m_carrierDriver);
        m_carrierDriverPhone = textOf(value(QStringLiteral("carrierDriverPhone")));
        m_macropointModel->setDriverPhoneNumber(m_carrierDriverPhone);
        m_carrierTruck = textOf(value(QStringLiteral("carrierTruck")));
        m_macropointModel->setTruckUnitNumber(m_carrierTruck);
        m_carrierTrailer = textOf(value(QStringLiteral("carrierTrailer")));
        m_macropointModel->setTrailerUnitNumber(m_carrierTrailer);
        m_carrierDispatch = textOf(value(QStringLiteral("carrierDispatch")));
    }
    if (const QString id = idTextOf(value(QStringLiteral("billingPickupId"))); id != m_pickupBillingId) {
        m_pickupBillingId = id;
        emit pickupBillingIdChanged();
    }
    if (const QString id = idTextOf(value(QStringLiteral("billingDeliveryId"))); id != m_deliveryBillingId) {
        m_deliveryBillingId = id;
        emit deliveryBillingIdChanged();
    }
    m_billingMethod = BillingMethod(enumOf("BillingMethod", value(QStringLiteral("billingMethod"))));
    m_billingType = BillingType(enumOf("BillingType", value(QStringLiteral("billingType"))));
    m_tarp = Tarp(enumOf("Tarp", value(QStringLiteral("tarp"))));
    m_hazMatType = HazMatType(enumOf("HazMatType", value(QStringLiteral("hazMatType"))));
    m_weight = wholeOf(value(QStringLiteral("weight")));
    m_pallets = wholeOf(value(QStringLiteral("pallets")));
    m_holdReason = textOf(value(QStringLiteral("holdReason")));
    m_ltl = flagOf(value(QStringLiteral("ltl")));
    m_tonu = flagOf(value(QStringLiteral("tonu")));
    m_powerOnly = flagOf(value(QStringLiteral("powerOnly")));
    m_loadedTrailerReleased = flagOf(value(QStringLiteral("loadedTrailerReleased")));
    m_emptyTrailerReleased = flagOf(value(QStringLiteral("emptyTrailerReleased")));
    m_createdBy = idOf(value(QStringLiteral("createdBy")));
    m_tenderId = idOf(value(QStringLiteral("tenderId")));
    if (!m_tenderId.isEmpty()) {
        setTenderStatus(wholeOf(value(QStringLiteral("tender.status"))));
        setTenderRejected(flagOf(value(QStringLiteral("tender.rejected"))));
    }
    setHold(flagOf(value(QStringLiteral("hold"))));
    emit holdReasonChanged();
    m_startPointLocationId = idOf(value(QStringLiteral("startPointLocationId")));
    m_startPointDate = dateTimeOf(value(QStringLiteral("startPointDate")));
    emit startPointChanged();
    emit dataChanged();

    if (m_groupModel->rowCount() > 0) {
        const QList<QVariant> groups = idsOfObjects(value(QStringLiteral("orderGroups")));
        m_groupModel->setCheckedValues(groups);
        const QString mainGroup = idOf(recordData.value(QStringLiteral("orderGroupId")));
        if (mainGroup != m_mainGroup) {
            m_mainGroup = mainGroup;
            emit mainGroupChanged();
        }
        m_mainGroupLeftEmpty = m_mainGroup.isEmpty() && !groups.isEmpty();
    }
    if (m_driverGroupsModel->rowCount() > 0)
        m_driverGroupsModel->setCheckedValues(idsOfObjects(value(QStringLiteral("driverGroups"))));

    emit loaded(false);
    trackingInfo();
    if (!m_tenderId.isEmpty()) {
        auto *tender = new HttpEdiTenderRequest;
        tender->setAutoDelete(true);
        connect(tender, &HttpRequest::finished, this, &OrderModel::applyTenderState);
        tender->post(QStringLiteral("edi-tenders/%1/retrieve").arg(m_tenderId), HttpParams(QVariantMap()));
    }
    setReadOnly(m_status == Status::Void || m_status == Status::ReadyToBill || m_status == Status::PartiallyPaid
                || m_status == Status::Paid);
    const QDateTime scheduled = dateTimeOf(value(QStringLiteral("extraData.scheduledDate")));
    if (scheduled.isValid()) {
        const QString format =
            ConfigurationManager::instance().getValue(ConfigurationManager::DateTimeFormat).toString();
        emit warning(tr("The order is already scheduled for submission to factoring %1 at %2")
                         .arg(textOf(value(QStringLiteral("extraData.billToCustomerName"))),
                              scheduled.toString(format)),
                     TextNormal);
    }
    m_commentsHelper->check(uint(unsignedOf(m_driverId)), uint(unsignedOf(m_coDriverId)),
                            uint(unsignedOf(m_trailerId)), uint(unsignedOf(m_truckId)));
}

void OrderModel::applyTenderState(const HttpResult &result)
{
    if (!result.isSuccess())
        return;
    const QVariantMap row = result.firstRow();
    const QVariant status = row.value(QStringLiteral("status"));
    const int number = status.typeId() == QMetaType::QString ? TenderModel::statusFromKey(status.toString()) : -1;
    if (number != m_tenderStatus) {
        m_tenderStatus = number;
        emit tenderStatusChanged();
    }
    const bool rejected = flagOf(row.value(QStringLiteral("rejected")));
    if (rejected != m_tenderRejected) {
        m_tenderRejected = rejected;
        emit tenderRejectedChanged();
    }
}

void OrderModel::completeNewOrder()
{
    const QString company = idTextOf(
        QString::number(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toUInt()));
    if (company != m_invoicingCompanyId) {
        m_invoicingCompanyId = company;
        emit invoicingCompanyIdChanged();
    }
    const RightsChecker &rights = RightsChecker::instance();
    const QString user = rights.userId() == 0 ? QString() : QString::number(rights.userId());
    constexpr int kDispatcherUser = 1;
    if (rights.userType() == kDispatcherUser)
        m_dispatcher = user;
    m_createdBy = user;
    emit billingInfoLoaded(true);
    emit dataChanged();
    emit loaded(false);
}

// --- The tracking link ---

void OrderModel::startOrderTracking()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            const QVariantMap row = result.firstRow();
            m_trackingId = textOf(row.value(QStringLiteral("trackingId")));
            m_trackingLink = textOf(row.value(QStringLiteral("trackingLink")));
        }
        emit trackingChanged(result.errorString());
    });
    request->post(QStringLiteral("orders/%1/start-tracking").arg(DB::ForeignKey::pathSegment(itemId())),
                  HttpParams(QVariantMap{{QStringLiteral("startTracking"), m_startTracking},
                                         {QStringLiteral("endTracking"), m_endTracking}}));
}

void OrderModel::stopTracking()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            m_trackingId.clear();
            m_trackingLink.clear();
            m_startTracking = QDateTime();
            m_endTracking = QDateTime();
        }
        emit trackingChanged(result.errorString());
    });
    request->post(QStringLiteral("orders/%1/stop-tracking").arg(DB::ForeignKey::pathSegment(itemId())),
                  HttpParams(QVariantMap()));
}

void OrderModel::trackingInfo()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyTrackingInfo);
    request->get(QStringLiteral("orders/%1/tracking-info").arg(DB::ForeignKey::pathSegment(itemId())));
}

void OrderModel::applyTrackingInfo(const HttpResult &result)
{
    if (result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        m_startTracking = dateTimeOf(row.value(QStringLiteral("startTracking")));
        m_endTracking = dateTimeOf(row.value(QStringLiteral("endTracking")));
        m_trackingId = textOf(row.value(QStringLiteral("trackingId")));
        m_trackingLink = textOf(row.value(QStringLiteral("trackingLink")));
        m_truckEldId = textOf(row.value(QStringLiteral("truckLocationId")));
    } else {
        m_trackingId.clear();
        m_trackingLink.clear();
        m_truckEldId.clear();
        m_startTracking = QDateTime();
        m_endTracking = QDateTime();
    }
    emit trackingChanged(result.errorString());
}

void OrderModel::trackingEmailPreview()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        emit trackingEmailPreviewChanged(result.firstRow());
    });
    request->get(QStringLiteral("orders/%1/tracking-email-preview").arg(DB::ForeignKey::pathSegment(itemId())));
}

bool OrderModel::saveMacropointFirst(const HttpParams &orderBody,
                                     const std::function<void(const HttpParams &)> &sendOrder)
{
    if (isNew() || m_status == Status::Unassigned || !m_macropointModel->macropointAvailable())
        return false;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, orderBody, sendOrder](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            emit saved(false);
            return;
        }
        sendOrder(orderBody);
    });
    request->put(QStringLiteral("orders/%1/macropoint").arg(DB::ForeignKey::pathSegment(itemId())),
                 HttpParams(m_macropointModel->toJson()));
    return true;
}

// --- A copy of another order ---

void OrderModel::clone(const QString &id)
{
    bool ok = false;
    const uint source = id.toUInt(&ok);
    if (!ok || source == 0)
        return;
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyClone, Qt::QueuedConnection);
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("ltl"), QStringLiteral("pickupId"), QStringLiteral("deliveryId"),
                                       QStringLiteral("billCustomerId"), QStringLiteral("invoicingCompanyId"),
                                       QStringLiteral("billingMethod"), QStringLiteral("billingType"),
                                       QStringLiteral("rate"), QStringLiteral("payUnit"), QStringLiteral("tarp"),
                                       QStringLiteral("status")});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("id"), HttpFilterFormatter::Equal, source)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("orders"), query);
}

void OrderModel::applyClone(const HttpResult &result)
{
    const QVariantMap row = result.firstRow();
    recordData = row;
    if (!result.isSuccess() || row.isEmpty()) {
        QString text = result.errorString();
        if (text.isEmpty() && row.isEmpty())
            text = tr("Not found!");
        setErrorText(text);
        emit loaded(false);
        return;
    }
    // A number, or the enumerator's name as the lists send it.
    const auto enumValue = [&row](const char *key, const char *enumeration) {
        const QVariant value = row.value(QLatin1String(key));
        if (isNumber(value))
            return value.toInt();
        const int named = valueFromKey(enumeration, value.toString());
        return named >= 0 ? named : value.toString().toInt();
    };
    setStatus(row.value(QStringLiteral("status")).toString() == QLatin1String("Quote") ? Status::Quote
                                                                                        : Status::Unassigned);
    setInvoicingCompanyId(idTextOf(row.value(QStringLiteral("invoicingCompanyId"))));
    setBillToCustomerId(textOf(row.value(QStringLiteral("billCustomerId"))));
    setDeliveryId(textOf(row.value(QStringLiteral("deliveryId"))));
    setPickupId(textOf(row.value(QStringLiteral("pickupId"))));
    setTargetCost(numberOf(row.value(QStringLiteral("payUnit"))));
    setRate(numberOf(row.value(QStringLiteral("rate"))));
    if (const int method = enumValue("billingMethod", "BillingMethod"); method != 0)
        m_billingMethod = BillingMethod(method);
    if (const int type = enumValue("billingType", "BillingType"); type != 0)
        m_billingType = BillingType(type);
    m_tarp = Tarp(enumValue("tarp", "Tarp"));
    m_ltl = flagOf(row.value(QStringLiteral("ltl")));
    emit dataChanged();
    emit loaded(false);
}

// --- QuickBooks: the company the order's invoice belongs to ---

void OrderModel::updateQB(uint)
{
    requestQuickBooksLink(QBUpdate);
}

void OrderModel::unlinkQB(uint)
{
    requestQuickBooksLink(QBUnlink);
}

void OrderModel::requestQuickBooksLink(QBEnabled operation)
{
    constexpr int kInvoiceItem = 4;
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, operation](const HttpResult &result) {
            // A failed look-up says nothing about the link: the invoice is not sent
            // to a company that may be the wrong one.
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
                emit qbUpdated(false, operation);
                return;
            }
            uint company = uint(unsignedOf(result.firstRow().value(QStringLiteral("companyId"))));
            if (company == 0)
                company = m_invoicingCompanyId.toUInt();
            if (operation == QBUnlink) {
                EditModel::unlinkQB(company);
                return;
            }
            if (company == 0) {
                emit qbUpdated(false, QBUpdate);
                return;
            }
            EditModel::updateQB(company);
        },
        Qt::QueuedConnection);
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("companyId")});
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    HttpListRequest::setSearch(query, {filters.formatColumnFilter(QStringLiteral("itemId"), HttpFilterFormatter::Equal, itemId()),
                                       filters.formatColumnFilter(QStringLiteral("itemType"), HttpFilterFormatter::Equal,
                                                                  kInvoiceItem)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("quickbooks"), query);
}

// --- Pickup and delivery locations ---

namespace {

// The stops table's extra values used here, by their place in its extra fields.
enum StopValue {
    kStopScheduledFrom = 4,
    kStopScheduledTo = 5,
    kStopActualFrom = 6,
    kStopActualTo = 7,
    kStopLocation = 8,
};

} // namespace

void OrderModel::requestLocationInfo(const QString &id, bool pickup)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, pickup](const HttpResult &result) { applyLocationInfo(result, pickup); });
    request->get((pickup ? QStringLiteral("orders/shipper-info/%1") : QStringLiteral("orders/consignee-info/%1"))
                     .arg(segment));
}

void OrderModel::applyLocationInfo(const HttpResult &result, bool pickup)
{
    const QVariantMap row = result.firstRow();
    if (!result.isSuccess() || row.isEmpty())
        return;
    static const QRegularExpression leadingSeparator(QStringLiteral("^, "));
    const QString zone = LocationModel::timeZoneName(uint(unsignedOf(row.value(QStringLiteral("timeZone")))));
    const QString phone = textOf(row.value(QStringLiteral("phone")));
    const QString comments = textOf(row.value(QStringLiteral("comments")));
    const QString address = textOf(row.value(QStringLiteral("address"))).remove(leadingSeparator);
    if (pickup) {
        m_pickupTimeZone = zone;
        setPickupPhone(phone);
        m_pickupComments = comments;
        m_pickupAddress = address;
    } else {
        m_deliveryTimeZone = zone;
        setDeliveryPhone(phone);
        m_deliveryComments = comments;
        m_deliveryAddress = address;
    }
    if (m_pendingStopRow >= 0) {
        setStopsLoaded(false);
        m_stopsModel->selectData(int(m_status));
    }
    emit dataChanged();
}

void OrderModel::createPickupLocation(const QString &zip)
{
    if (!DB::ForeignKey(m_pickupId).isValid())
        createLocationFromZip(zip, true);
}

void OrderModel::createDeliveryLocation(const QString &zip)
{
    if (!DB::ForeignKey(m_deliveryId).isValid())
        createLocationFromZip(zip, false);
}

void OrderModel::createLocationFromZip(const QString &zip, bool pickup)
{
    const bool addressRequired =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderLocationAddressRequired).toBool();
    // A code of blanks names no place.
    if (zip.trimmed().isEmpty() || addressRequired)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, pickup](const HttpResult &result) {
            if (!result.isSuccess())
                return;
            const QString id = idOf(result.firstRow().value(QStringLiteral("id")));
            if (!DB::ForeignKey(id).isValid())
                return;
            if (pickup)
                setPickupId(id);
            else
                setDeliveryId(id);
        },
        Qt::QueuedConnection);
    request->post(QStringLiteral("locations/create-by-zip"), HttpParams(QVariantMap{{QStringLiteral("zip"), zip}}));
}

void OrderModel::updatePickupDeliveryInfo()
{
    const auto dateTime = [this](int row, StopValue field) { return dateTimeOf(m_stopsModel->extraValue(row, field)); };
    for (int row = 0; row < m_stopsModel->rowCount(); ++row) {
        const int type = m_stopsModel->stopType(row);
        const QString location = textOf(m_stopsModel->extraValue(row, kStopLocation));
        if (type == OrderStopModel::OrderPickup) {
            setPickupId(location);
            setPickupFrom(dateTime(row, kStopScheduledFrom));
            setPickupTo(dateTime(row, kStopScheduledTo));
            setRealPickupFrom(dateTime(row, kStopActualFrom));
            setRealPickupTo(dateTime(row, kStopActualTo));
        } else if (type == OrderStopModel::OrderDelivery) {
            setDeliveryId(location);
            setDeliveryFrom(dateTime(row, kStopScheduledFrom));
            setDeliveryTo(dateTime(row, kStopScheduledTo));
            setRealDeliveryFrom(dateTime(row, kStopActualFrom));
            setRealDeliveryTo(dateTime(row, kStopActualTo));
        }
    }
    m_needUpdatePickupDeliveryInfo = false;
}

// --- Billing ---

void OrderModel::setBillingInfo(const QString &creditRating, const QString &comments, int billingType,
                                int billingMethod)
{
    const QString segment = DB::ForeignKey::pathSegment(m_billToCustomerId);
    if (segment.isEmpty())
        return;
    m_customerRating = creditRating;
    m_customerComments = comments;
    emit customerDataChanged();
    if (isNew()) {
        if (billingMethod != 0)
            m_billingMethod = BillingMethod(billingMethod);
        if (billingType != 0)
            m_billingType = BillingType(billingType);
        emit dataChanged();
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyCustomerUsers);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("customerId"), segment);
    request->getWithQuery(QUrl(QStringLiteral("orders/customer-users")), query);
}

void OrderModel::applyCustomerUsers(const HttpResult &result)
{
    QList<QVariant> added;
    if (result.isSuccess() && result.parser) {
        for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next()) {
            const QVariant id = row.value(QStringLiteral("id"));
            added.append(id);
            m_salesModel->addItem(textOf(row.value(QStringLiteral("name"))), id, false);
        }
    }
    m_salesModel->setCheckedValues(added);
    emit billingInfoLoaded(true);
}

void OrderModel::loadDefaultInvoiceDate()
{
    const uint company = uint(m_invoicingCompanyId.toInt());
    const bool useDelivery =
        ConfigurationManager::instance().getValue(ConfigurationManager::InvoiceUseDeviveryDate, company).toBool();
    QDate date = useDelivery ? m_realDeliveryTo.date() : DateHelper::currentServerDate();
    if (!date.isValid())
        date = DateHelper::currentServerDate();
    emit invoiceDateLoaded(date);
}

// --- Duplicate numbers ---

void OrderModel::listOrdersWith(const QString &column, const QString &value, const QStringList &fields,
                                void (OrderModel::*reply)(const HttpResult &))
{
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    QStringList search{filters.formatColumnFilter(column, HttpFilterFormatter::Equal, value)};
    if (!isNew())
        search << filters.formatColumnFilter(QStringLiteral("id"), HttpFilterFormatter::NotEqual, itemId());
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, reply);
    QUrlQuery query;
    HttpListRequest::setFields(query, fields);
    HttpListRequest::setSearch(query, search);
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("orders"), query);
}

void OrderModel::checkLoadNumber()
{
    if (m_loadNumber.isEmpty())
        return;
    listOrdersWith(QStringLiteral("loadNumber"), m_loadNumber, {QStringLiteral("id"), QStringLiteral("loadNumber")},
                   &OrderModel::applyLoadNumberCheck);
}

void OrderModel::applyLoadNumberCheck(const HttpResult &result)
{
    if (!result.isSuccess())
        return;
    const QVariantMap row = result.firstRow();
    // A reply about a number the field no longer holds says nothing.
    if (unsignedOf(row.value(QStringLiteral("id"))) != 0 && textOf(row.value(QStringLiteral("loadNumber"))) == m_loadNumber)
        emit warning(tr("Load Number already exists"), TextLarge);
}

void OrderModel::checkInvoiceNumber()
{
    if (m_invoiceNumber.isEmpty())
        return;
    listOrdersWith(QStringLiteral("qBInvoiceRefNumber"), m_invoiceNumber, {QStringLiteral("id")},
                   &OrderModel::applyInvoiceNumberCheck);
}

void OrderModel::applyInvoiceNumberCheck(const HttpResult &result)
{
    if (result.isSuccess() && unsignedOf(result.firstRow().value(QStringLiteral("id"))) != 0)
        emit warning(tr("Invoice # already exists"), TextLarge);
}

// --- Target cost ---

double OrderModel::targetCostForRate(double rate)
{
    const double percent =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderTargetCostPercent).toDouble();
    return MoneyConverter::roundMoney(rate * (1.0 - percent / 100.0));
}

void OrderModel::updateTargetCost()
{
    if (m_status != Status::Delivered && m_status != Status::Invoiced && m_status != Status::Completed
        && m_status != Status::TONU)
        return;
    setTargetCost(m_movementsModel->totalPayUnits());
    m_needUpdateTargetCost = false;
}

// --- Saving ---

namespace {

QVariant idValue(const QString &id)
{
    return QVariant::fromValue(DB::ForeignKey(id));
}

// Typed text goes out as typed, even when it reads as a date.
QVariant literal(const QString &text)
{
    return QVariant::fromValue(HttpLiteralText{text});
}

template<typename E>
QString keyOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

bool isOpen(OrderModel::Status status)
{
    return status == OrderModel::Status::Unassigned || status == OrderModel::Status::Assigned
        || status == OrderModel::Status::InProgress || status == OrderModel::Status::Quote;
}

} // namespace

void OrderModel::saveItem()
{
    if (isNew() && m_rate == 0) {
        emit saveWithoutRate();
        return;
    }
    const bool firstIsOrderPickup =
        m_stopsModel->rowCount() > 0 && m_stopsModel->stopType(0) == OrderStopModel::OrderPickup;
    const QDateTime current = m_pickupTo.isValid() ? m_pickupTo : m_pickupFrom;
    QDateTime stored = dateTimeOf(recordData.value(QStringLiteral("shipperDateTo")));
    if (!stored.isValid())
        stored = dateTimeOf(recordData.value(QStringLiteral("shipperDateFrom")));
    if (m_status == Status::Assigned && DB::ForeignKey(m_truckId).isValid()) {
        if (tonu() || current == stored || !firstIsOrderPickup)
            saveOrder(true);
        else
            checkTruckStartPoint(current, true);
        return;
    }
    saveOrder(true);
}

QVariantMap OrderModel::orderBody() const
{
    QVariantMap body{
        {QStringLiteral("pickupId"), idValue(m_pickupId)},
        {QStringLiteral("dispatched"), m_dispatched},
        {QStringLiteral("deliveryId"), idValue(m_deliveryId)},
        {QStringLiteral("shipperDateFrom"), m_pickupFrom},
        {QStringLiteral("shipperDateTo"), m_pickupTo},
        {QStringLiteral("consigneeDateFrom"), m_deliveryFrom},
        {QStringLiteral("consigneeDateTo"), m_deliveryTo},
        {QStringLiteral("bol"), literal(m_bol)},
        {QStringLiteral("temperatureMin"), literal(m_temperatureMin)},
        {QStringLiteral("temperatureMax"), literal(m_temperatureMax)},
        {QStringLiteral("temperatureRange"), keyOf(m_temperatureRange)},
        {QStringLiteral("pickupNumber"), literal(m_pickupNumber)},
        {QStringLiteral("deliveryNumber"), literal(m_deliveryNumber)},
        {QStringLiteral("dispatchNotes"), literal(m_dispatchNotes)},
        {QStringLiteral("planningUserId"), idValue(m_dispatcher)},
        {QStringLiteral("weight"), m_weight},
        {QStringLiteral("pieces"), literal(m_pieces)},
        {QStringLiteral("seal"), literal(m_seal)},
        {QStringLiteral("externalNotes"), literal(m_driverNotes)},
        {QStringLiteral("orderGroupId"), idValue(m_mainGroup)},
        {QStringLiteral("loadedTrailer"), literal(m_loadedTrailer)},
        {QStringLiteral("loadedTrailerReleased"), m_loadedTrailerReleased},
        {QStringLiteral("emptyTrailer"), literal(m_emptyTrailer)},
        {QStringLiteral("emptyTrailerReleased"), m_emptyTrailerReleased},
        {QStringLiteral("commodity"), literal(m_commodity)},
        {QStringLiteral("equipmentType"), literal(m_equipmentType)},
        {QStringLiteral("etaFreeDay"), m_etaFreeDay},
        {QStringLiteral("loadNumber"), literal(m_loadNumber)},
        {QStringLiteral("pallets"), m_pallets},
        {QStringLiteral("cargoValue"), m_cargoValue},
        {QStringLiteral("invoiceNumber"), literal(m_invoiceNumber)},
        {QStringLiteral("fixedLoadedMiles"), m_fixedLoadedMiles},
        {QStringLiteral("ltl"), m_ltl},
        {QStringLiteral("powerOnly"), m_powerOnly},
        {QStringLiteral("tarp"), keyOf(m_tarp)},
        {QStringLiteral("hazMatType"), keyOf(m_hazMatType)},
        {QStringLiteral("orderGroups"), m_groupModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    const RightsChecker &rights = RightsChecker::instance();
    if (isOpen(m_status) && (isNew() || rights.hasRight(RightsChecker::OrderEditGrossPay)))
        body.insert(QStringLiteral("payUnit"), m_targetCost);
    if (isOpen(m_status) || m_status == Status::Delivered || m_status == Status::TONU
        || rights.hasRight(RightsChecker::OrderEditFinalData)) {
        body.insert(QStringLiteral("invoicingCompanyId"), idValue(m_invoicingCompanyId));
        body.insert(QStringLiteral("billCustomerId"), idValue(m_billToCustomerId));
        body.insert(QStringLiteral("billingMethod"), keyOf(m_billingMethod));
        body.insert(QStringLiteral("billingType"), keyOf(m_billingType));
        body.insert(QStringLiteral("rate"), m_rate);
    }
    if (DB::ForeignKey(m_carrierId).isValid()) {
        body.insert(QStringLiteral("carrierDriver"), literal(m_carrierDriver));
        body.insert(QStringLiteral("carrierDriverPhone"), literal(m_carrierDriverPhone));
        body.insert(QStringLiteral("carrierTruck"), literal(m_carrierTruck));
        body.insert(QStringLiteral("carrierTrailer"), literal(m_carrierTrailer));
        body.insert(QStringLiteral("carrierDispatch"), literal(m_carrierDispatch));
    }
    if (DB::ForeignKey(m_truckId).isValid()) {
        body.insert(QStringLiteral("startPointDate"), m_startPointDate);
        body.insert(QStringLiteral("startPointLocationId"), idValue(m_startPointLocationId));
    }
    // A quote set back to Unassigned becomes an order now; the server stamps the time.
    if (recordData.value(QStringLiteral("status")).toString() == QLatin1String("Quote")
        && m_status == Status::Unassigned) {
        body.insert(QStringLiteral("status"), 0);
        body.insert(QStringLiteral("statusChangeDate"), literal(QStringLiteral("NOW()")));
    }
    if (isNew()) {
        body.insert(QStringLiteral("createdBy"), idValue(m_createdBy));
        body.insert(QStringLiteral("status"), keyOf(m_status));
        body.insert(QStringLiteral("type"), keyOf(m_type));
    } else {
        body.insert(QStringLiteral("billingPickupId"), idValue(m_pickupBillingId));
        body.insert(QStringLiteral("billingDeliveryId"), idValue(m_deliveryBillingId));
    }
    return body;
}

void OrderModel::saveOrder(bool save)
{
    if (!save) {
        emit saved(false);
        return;
    }
    const bool wasNew = isNew();
    const HttpParams body(orderBody());
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (!wasNew && segment.isEmpty()) {
        // An id that cannot name the order sends nothing.
        setErrorText(tr("The order id is not valid."));
        emit saved(false);
        return;
    }
    const auto send = [this, wasNew](const QString &path, const HttpParams &orderBody) {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this,
                [this, wasNew](const HttpResult &result) { applySaveReply(result, wasNew); });
        if (wasNew)
            request->post(path, orderBody);
        else
            request->put(path, orderBody);
    };
    if (wasNew) {
        send(QStringLiteral("orders"), body);
        return;
    }
    const QString path = QStringLiteral("orders/%1").arg(segment);
    if (!saveMacropointFirst(body, [send, path](const HttpParams &orderBody) { send(path, orderBody); }))
        send(path, body);
}

void OrderModel::applySaveReply(const HttpResult &result, bool wasNew)
{
    const QVariantMap row = result.firstRow();
    if (wasNew)
        setItemId(idOf(row.value(QStringLiteral("id"))));
    const bool success = result.isSuccess();
    if (success) {
        setNeedRefreshRoute(true);
        setInvoiceNumber(textOf(row.value(QStringLiteral("invoiceNumber"))));
        recordData.insert(QStringLiteral("qBInvoiceRefNumber"), m_invoiceNumber);
        recordData.insert(QStringLiteral("invoicingCompanyId"), m_invoicingCompanyId);
        recordData.insert(QStringLiteral("startPointLocationId"), m_startPointLocationId);
        recordData.insert(QStringLiteral("shipperDateFrom"), m_pickupFrom);
        recordData.insert(QStringLiteral("shipperDateTo"), m_pickupTo);
        updateLocationPhones();
        if (!DB::ForeignKey(m_tenderId).isValid()) {
            setStopsLoaded(false);
            m_stopsModel->selectData(int(m_status));
        }
        m_macropointModel->onOrderCreationFinished();
        // Only a saved order's miles are new; a failure keeps those known.
        m_emptyMiles = milesOf(row.value(QStringLiteral("emptyMiles")));
        m_loadedMiles = milesOf(row.value(QStringLiteral("loadedMiles")));
    }
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
    setErrorText(result.errorString());
    m_historyModel->select();
    emit saved(success);
}

void OrderModel::updateLocationPhones()
{
    const auto store = [](const QString &id, const QString &phone) {
        const QString segment = DB::ForeignKey::pathSegment(id);
        if (segment.isEmpty() || phone.isEmpty())
            return;
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        request->put(QStringLiteral("locations/%1").arg(segment),
                     HttpParams(QVariantMap{{QStringLiteral("phoneNumber"), literal(phone)}}));
    };
    store(m_pickupId, m_pickupPhone);
    store(m_deliveryId, m_deliveryPhone);
}

// --- The truck's start point ---

void OrderModel::checkTruckStartPoint(const QDateTime &date, bool continueSave)
{
    if (!DB::ForeignKey(m_truckId).isValid() || tonu() || !date.isValid()) {
        if (continueSave)
            saveOrder(true);
        return;
    }
    auto *finder = new TruckStartPointFinder(this);
    connect(finder, &TruckStartPointFinder::startPointFound, this,
            [this, finder, continueSave](const QString &locationId, const QDateTime &found, const QString &name) {
                finder->deleteLater();
                const bool different = DB::ForeignKey(locationId).isValid() && found.isValid()
                    && (locationId != m_startPointLocationId || found != m_startPointDate);
                if (different)
                    emit confirmNewStartPoint(locationId, found, name, continueSave);
                else if (continueSave)
                    saveOrder(true);
            });
    connect(finder, &TruckStartPointFinder::error, this, [this, finder, continueSave](const QString &text) {
        finder->deleteLater();
        emit error(text, TextNormal);
        if (continueSave)
            saveOrder(false);
    });
    finder->findTruckStartPoint(m_truckId, itemId(), date);
}

QDateTime OrderModel::dateToFindTruckStartPoint() const
{
    QDateTime date = m_pickupTo.isValid() ? m_pickupTo : m_pickupFrom;
    const auto scheduled = [this](int row, StopValue field) { return dateTimeOf(m_stopsModel->extraValue(row, field)); };
    const int rows = m_stopsModel->rowCount();
    if (rows > 0) {
        if (const QDateTime to = scheduled(0, kStopScheduledTo); to.isValid())
            date = to;
        else if (const QDateTime from = scheduled(0, kStopScheduledFrom); from.isValid())
            date = from;
    }
    for (int row = 0; row < rows; ++row) {
        const int status = m_stopsModel->stopStatus(row);
        if (m_stopsModel->stopType(row) == OrderStopModel::SplitPickup && status != OrderStopModel::Dispatched
            && status != OrderStopModel::CheckedIn) {
            const QDateTime to = scheduled(row, kStopScheduledTo);
            date = to.isValid() ? to : scheduled(row, kStopScheduledFrom);
            break;
        }
    }
    return date;
}

void OrderModel::checkStartPointAfterStopSave(const QString &stopId, const QDateTime &dateFrom,
                                              const QDateTime &dateTo)
{
    const QDateTime date = dateTo.isValid() ? dateTo : dateFrom;
    if (!DB::ForeignKey(m_truckId).isValid() || tonu() || !date.isValid())
        return;
    const int row = int(m_stopsModel->idList().indexOf(stopId));
    if (row == 0 || (row > 0 && m_stopsModel->stopType(row) == OrderStopModel::SplitPickup))
        checkTruckStartPoint(date, false);
}

void OrderModel::resetStartPoint()
{
    const QString segment = DB::ForeignKey::pathSegment(m_truckId);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyTruckStartPoint);
    request->get(QStringLiteral("trucks/%1").arg(segment));
}

void OrderModel::applyTruckStartPoint(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    const QVariantMap row = result.firstRow();
    m_startPointLocationId = idOf(row.value(QStringLiteral("locationId")));
    m_startPointDate = dateTimeOf(row.value(QStringLiteral("locationDate")));
    emit startPointChanged();
}

void OrderModel::updateStartPointAndSave(const QString &startPointLocationId, const QDateTime &startPointDate)
{
    m_startPointLocationId = DB::ForeignKey(startPointLocationId).text();
    m_startPointDate = startPointDate;
    emit startPointChanged();
    saveOrder(true);
}

#include "moc_ordermodel.cpp"
