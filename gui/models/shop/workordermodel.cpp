/*
 * Edits one shop work order over HTTP: its record fields, part lines, service lines, attached
 * files and QuickBooks state. A new order lives in memory, where line edits recompute amounts at
 * once and one POST carries everything. After that a line change is its own request, followed by a
 * reload of that line list and, where amounts change, a push of the totals. The branch between the
 * two is isNew(), so the id must be set before any refresh after the first save. The line lists
 * are the source of both tables and of the totals, which are rebuilt from them together.
 */
#include "gui/models/shop/workordermodel.h"

#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/shop/partlinefields.h"
#include "gui/models/shop/servicemechanicscomboboxmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/quickbooks/qbworkordersprocessor.h"

#include <QVariantList>

#include <algorithm>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

// The resource name that the record, counter, line, warehouse and total paths start from, and the
// parent name the file list is bound to.
const QString kWorkOrders = QStringLiteral("work-orders");

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Comments"), "comments", 350, 9, kLeft, Column::None},
};

// The part columns; those from "Item Price" on only for who may see prices.
const ColumnSpec kPartColumns[] = {
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Name"), "name", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Make"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Part Number"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Serial Number"), "SerialNumber", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Quantity"), "Quantity", 80, 8, 2, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Item Price"), "Price", 85, 8, 2, Column::Money},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Margin"), "", 100, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Sale Price"), "", 85, 8, 2, Column::Money},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Amount"), "", 80, 8, 2, Column::Money},
};
// Cuts kPartColumns before "Item Price". It must equal the number of cells rebuildParts() puts in
// a row before the price cells, or values land under the wrong headings.
constexpr int kPartColumnsWithoutPrices = 5;

// The order is shared with rebuildServices(), which fills the cells by position, and with the
// price-free list below, which picks columns by index. Moving a column means changing all three.
const ColumnSpec kServiceColumns[] = {
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Name"), "name", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Quantity"), "Quantity", 80, 8, 2, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Price"), "Price", 80, 8, 2, Column::Money},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Amount"), "", 80, 8, 2, Column::Money},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Technician"), "Technician", 250, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("WorkOrderModel", "Description"), "Description", 550, 8, 1, Column::None},
};

// The service columns without the two price columns (index 2 and 3).
const ColumnSpec kServiceColumnsWithoutPrices[] = {
    kServiceColumns[0], kServiceColumns[1], kServiceColumns[4], kServiceColumns[5],
};

// Null gives empty text. So does a value QVariant has no text form for, such as a map or a list,
// which means a reply of unexpected shape reads as nothing instead of failing.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// An id read from a reply: 0 or nothing leaves it empty.
DB::ForeignKey idOf(const QVariant &value)
{
    return DB::ForeignKey(textOf(value));
}

// A line id or catalogue id as an unsigned number; 0 when it reads as none.
uint unsignedOf(const DB::ForeignKey &id)
{
    // toUInt() also fails above 4294967295, so an id too large for 32 bits reads as 0, the same as
    // no id.
    bool ok = false;
    const uint value = id.text().toUInt(&ok);
    return ok ? value : 0;
}

// Stricter than a test for empty text: "abc", "-5", "" and "0" are all refused, while "12" passes.
bool readsAsNonZeroId(const QString &id)
{
    bool ok = false;
    return id.toULongLong(&ok) != 0 && ok;
}

// absent, "", "0" and "false" in any case are no QuickBooks id.
bool qbListIdSet(const QVariant &value)
{
    // The value may come as text, number or boolean, so it is judged by its text: a boolean false
    // turns into "false" and a number 0 into "0", and both count as not exported.
    const QString text = textOf(value).trimmed();
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// Both line lists are kept in this order, and the row numbers the public methods take index
// straight into them. The sort is stable, so lines of equal name stay in the order they were added
// or received. The comparison is case sensitive: "Zinc" comes before "bolt".
template<typename Line>
void sortByName(QList<Line> &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.name < b.name; });
}

// Rounds to two decimals. A sale price is rounded before it is multiplied by the quantity, so that
// an amount equals the shown price times the quantity: 1.11 with a 10 percent margin gives 1.22,
// and ten of them 12.20, not 12.21.
double money(double value)
{
    return MoneyConverter::roundMoney(value, 2);
}

} // namespace

WorkOrderModel::WorkOrderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/WorkOrderPage.qml"), parent)
{
    m_serviceMechanicsModel = new ServiceMechanicsComboboxModel(this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("work_order_files"), this);
    m_partsModel = new TableModel(this);
    m_servicesModel = new TableModel(this);

    // Read once, before the tables are set up. The column lists chosen below and the cells written
    // by rebuildParts() and rebuildServices() both depend on this flag, so it must not change
    // during the model's life.
    m_showPrices = RightsChecker::instance().hasRight(RightsChecker::WorkOrderApprove);
    m_multipointInspectionRequired =
        ConfigurationManager::instance().getValue(ConfigurationManager::ShopMultipointInspectionRequired).toBool();

    setQbProcessor(new QBWorkOrdersProcessor);
    // qbFinished() keeps the exported flag and the invoice number in step with what the QuickBooks
    // operation did.
    connect(this, &EditModel::qbUpdated, this, &WorkOrderModel::qbFinished);

    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "WorkOrderModel"));

    // Gives both line tables the same setup: name order, as the line lists themselves have, and no
    // totals or averages row, since the totals are kept by this model.
    const auto setUp = [](TableModel *table, std::span<const ColumnSpec> columns, const QString &name) {
        table->setColumns(ColumnSpec::build(columns, "WorkOrderModel"), name, true);
        table->setDefaultSort(QStringLiteral("name"), Qt::AscendingOrder);
        table->totalsEnabled = false;
        table->averagesEnabled = false;
    };
    setUp(m_partsModel,
          m_showPrices ? std::span<const ColumnSpec>(kPartColumns)
                       : std::span<const ColumnSpec>(kPartColumns, kPartColumnsWithoutPrices),
          QStringLiteral("work_order_parts"));
    setUp(m_servicesModel,
          m_showPrices ? std::span<const ColumnSpec>(kServiceColumns)
                       : std::span<const ColumnSpec>(kServiceColumnsWithoutPrices),
          QStringLiteral("work_order_services"));
}

MultiComboBoxModel *WorkOrderModel::serviceMechanicsModel() const { return m_serviceMechanicsModel; }
TableModel *WorkOrderModel::filesModel() const { return m_filesModel; }

// --- record ---

void WorkOrderModel::setTruckId(const QString &value)
{
    // Converting before comparing makes the test one between ids instead of raw texts, so setting
    // the same vehicle again emits nothing.
    const DB::ForeignKey id(value);
    if (m_truckId == id)
        return;
    m_truckId = id;
    // A maintenance record is made for one vehicle only.
    if (!m_maintenanceId.isValid() && m_truckId.isValid() && m_trailerId.isValid())
        m_createMaintenance = false;
    emit dataChanged();
}

// Repeats the one-vehicle rule of setTruckId(), because either vehicle may be the second one
// chosen. An order that already has its maintenance record keeps the flag.
void WorkOrderModel::setTrailerId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_trailerId == id)
        return;
    m_trailerId = id;
    if (!m_maintenanceId.isValid() && m_truckId.isValid() && m_trailerId.isValid())
        m_createMaintenance = false;
    emit dataChanged();
}

// Works on a new order only. A saved one changes its warehouse through updateWarehouseId(),
// because the server has to act on it too.
void WorkOrderModel::setWarehouseId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_warehouseId == id || !isNew())
        return;
    // The part lines came from the warehouse left.
    m_partLines.clear();
    // For a new order this runs at once: the table empties and the parts total and tax drop to 0
    // before the new warehouse is announced.
    refreshPartLines(false);
    m_warehouseId = id;
    emit dataChanged();
}

// Has its own signal, apart from dataChanged(), because the number can also arrive from a reply
// after an export, when the rest of the record is unchanged.
void WorkOrderModel::setInvoiceNumber(const QString &value)
{
    if (m_invoiceNumber == value)
        return;
    m_invoiceNumber = value;
    emit invoiceNumberChanged();
}

void WorkOrderModel::setTaxable(bool value)
{
    if (m_taxable == value)
        return;
    m_taxable = value;
    // The tax total hangs on this flag and is recomputed only when the parts are rebuilt. A new
    // order does that at once, a saved one when the reloaded lines arrive.
    refreshPartLines(false);
    emit dataChanged();
}

void WorkOrderModel::setExportedQb(bool value)
{
    if (m_exportedQb == value)
        return;
    m_exportedQb = value;
    emit exportedQbChanged();
}

// Takes the tax rate and margin from the shop settings as starting values. From here on the order
// carries its own copies, which are saved with it.
void WorkOrderModel::loadNew()
{
    emit loaded(false);
    m_date = DateHelper::currentServerDateTime();
    ConfigurationManager &settings = ConfigurationManager::instance();
    m_tax = settings.getValue(ConfigurationManager::ShopTaxRate).toDouble();
    m_margin = settings.getValue(ConfigurationManager::ShopMargin).toDouble();
    // The threshold treats a rate of practically zero as no tax: a setting of 0 or 0.0005 starts
    // the order untaxed, 8.25 starts it taxed.
    m_taxable = m_tax > 0.001;
    m_maintenanceId = QString();
    m_multipointInspectionId = QString();
    m_initialMultipointInspectionId = m_multipointInspectionId;
    emit exportedQbChanged();
    emit dataChanged();
}

void WorkOrderModel::loadExisting()
{
    QUrlQuery query;
    // Asks for the extra data along with the record; readRecord() looks there for the QuickBooks
    // id that decides whether the order counts as exported.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = recordPath(kWorkOrders),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

// Runs as the read callback of loadExisting(), with the reply's fields in recordData. A missing
// key gives an invalid variant, which ends up as an empty id, empty text, 0 or false, so no field
// keeps a value from an earlier record.
void WorkOrderModel::readRecord()
{
    const auto value = [this](const char *key) { return recordData.value(QLatin1String(key)); };
    m_date = value("date").toDateTime();
    m_customerId = idOf(value("customerId"));
    m_truckId = idOf(value("truckId"));
    m_trailerId = idOf(value("trailerId"));
    m_warehouseId = idOf(value("warehouseId"));
    m_description = textOf(value("comments"));
    m_approved = value("approved").toBool();
    m_taxable = value("taxable").toBool();
    m_tax = value("tax").toDouble();
    m_margin = value("margin").toDouble();
    m_maintenanceId = idOf(value("maintenanceId"));
    m_multipointInspectionId = idOf(value("multipointInspectionId"));
    m_initialMultipointInspectionId = m_multipointInspectionId;
    // Not a field of the reply: an order that has a maintenance record counts as one that asked
    // for it.
    m_createMaintenance = unsignedOf(m_maintenanceId) != 0;
    // The id can come under the flat key "extraData.qbListId" or inside a nested "extraData" map.
    // The map is looked at only when the flat key yields no valid value.
    QVariant qbListId = value("extraData.qbListId");
    if (!qbListId.isValid())
        qbListId = value("extraData").toMap().value(QStringLiteral("qbListId"));
    setExportedQb(qbListIdSet(qbListId));
    setInvoiceNumber(textOf(value("invoiceNumber")));
    // QuickBooks operations are open to approved orders only; processSave() applies the same rule
    // after a save.
    enableQbOperations(m_approved);
}

// The lines are fetched by requests of their own. They have to come after the record, because
// rebuildParts() needs its margin, tax rate and taxable flag. Nothing has changed yet, so no
// totals are pushed.
void WorkOrderModel::afterLoad()
{
    refreshPartLines(false);
    refreshServiceLines(false);
    loadCounters();
}

void WorkOrderModel::loadCounters()
{
    requestCounters(kWorkOrders, [this](const QVariantMap &counts) {
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
    });
}

// Only the files table is bound to the order here. The part and service tables get their rows from
// rebuildParts() and rebuildServices().
void WorkOrderModel::updateChildModels()
{
    const ChildLists::List files[] = {{m_filesModel}};
    ChildLists::bind(kWorkOrders, itemId(), files, ChildLists::Unnamed::Clear);
}

// Builds the body for both kinds of save. The subtotal and tax come from the last rebuild of the
// lines, so the lists must be loaded before a saved order is sent; otherwise its totals would be
// written as 0.
QVariantMap WorkOrderModel::body() const
{
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    QVariantMap body{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("customerId"), key(m_customerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("approved"), m_approved},
        {QStringLiteral("taxable"), m_taxable},
        {QStringLiteral("tax"), m_tax},
        {QStringLiteral("margin"), m_margin},
        {QStringLiteral("subtotal"), m_servicesTotal + m_partsTotal},
        {QStringLiteral("taxTotal"), m_taxable ? m_taxTotal : 0.0},
        {QStringLiteral("comments"), m_description},
        {QStringLiteral("maintenanceId"), key(m_maintenanceId)},
        {QStringLiteral("multipointInspectionId"), key(m_multipointInspectionId)},
        {QStringLiteral("invoiceNumber"), m_invoiceNumber},
        {QStringLiteral("createMaintenance"), m_createMaintenance},
    };
    // A saved order sends its own fields only. Its lines and its warehouse have already been
    // changed through separate requests.
    if (!isNew())
        return body;
    body.insert(QStringLiteral("warehouseId"), key(m_warehouseId));
    const QString orderId = itemId();
    QVariantList parts;
    for (const WorkOrderPartLine &line : m_partLines) {
        parts.append(QVariantMap{
            {QStringLiteral("price"), line.price},
            {QStringLiteral("workOrderId"), orderId},
            {QStringLiteral("serialNumber"), line.serialNumber},
            {QStringLiteral("partId"), line.partId.text()},
            {QStringLiteral("quantity"), line.quantity},
            {QStringLiteral("salePrice"), line.salePrice},
            {QStringLiteral("amount"), line.amount},
        });
    }
    QVariantList services;
    // Services carry no margin, so the price is sent as the sale price as well. The technicians go
    // as a list of objects with one id each, in the order they were checked for the line.
    for (const WorkOrderServiceLine &line : m_serviceLines) {
        QVariantList mechanics;
        for (const QString &id : line.mechanicIds)
            mechanics.append(QVariantMap{{QStringLiteral("mechanicId"), id.toLongLong()}});
        services.append(QVariantMap{
            {QStringLiteral("price"), line.price},
            {QStringLiteral("workOrderId"), orderId},
            {QStringLiteral("description"), line.description},
            {QStringLiteral("serviceId"), line.serviceId.text()},
            {QStringLiteral("quantity"), line.quantity},
            {QStringLiteral("salePrice"), line.price},
            {QStringLiteral("amount"), line.amount},
            {QStringLiteral("mechanics"), mechanics},
        });
    }
    body.insert(QStringLiteral("parts"), parts);
    body.insert(QStringLiteral("services"), services);
    return body;
}

// Creates with POST and updates with PUT. The item id is not touched until the reply comes, so
// processSave() can ask isNew() again to tell which of the two this was.
void WorkOrderModel::saveItem()
{
    const QString path = savePath(kWorkOrders);
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    // The request has no parent and deletes itself. The queued connection has this model as its
    // receiver, so a reply that comes after the model is gone is dropped.
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &WorkOrderModel::processSave, Qt::QueuedConnection);
    if (isNew())
        request->post(path, body());
    else
        request->put(path, body());
}

void WorkOrderModel::processSave(const HttpResult &result)
{
    const bool success = result.isSuccess();
    const QVariantMap row = result.firstRow();
    if (success && isNew()) {
        // The id must be set before the refreshes below. They branch on isNew(): with the id they
        // fetch the lines from the server, whose line ids later changes and deletions need. If
        // creating failed, the order is still new and they just rebuild the tables from memory.
        const QString id = textOf(row.value(QStringLiteral("id")));
        if (!id.isEmpty())
            setItemId(id);
    }
    // A save with createMaintenance set can answer with the id of a maintenance record, so the id
    // is taken from the reply. A reply without that key leaves it empty.
    if (success)
        m_maintenanceId = idOf(row.value(QStringLiteral("maintenanceId")));
    enableQbOperations(m_approved);
    m_initialMultipointInspectionId = m_multipointInspectionId;
    refreshPartLines(false);
    refreshServiceLines(false);
    setErrorText(result.errorString());
    emit dataChanged();
    // A reply that succeeds but carries an error text does not count as saved; the text has been
    // set just before for whoever handles the signal.
    emit saved(success && result.errorString().isEmpty());
}

// A failed operation leaves the state as it was. Unlinking clears the exported flag; every other
// operation that succeeds sets it and then fetches the order again for its invoice number.
void WorkOrderModel::qbFinished(bool success, EditModel::QBEnabled operation)
{
    if (!success)
        return;
    if (operation == QBUnlink) {
        setExportedQb(false);
        return;
    }
    setExportedQb(true);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (id.isEmpty())
        return;
    // The export may have given the invoice its number.
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // Takes the invoice number alone from the record, so unsaved edits of the other fields
        // survive. If this request fails, the number held before stays and no error is shown.
        if (result.isSuccess())
            setInvoiceNumber(textOf(result.firstRow().value(QStringLiteral("invoiceNumber"))));
    }, Qt::QueuedConnection);
    request->get(kWorkOrders + QLatin1Char('/') + id);
}

// A warehouse margin of 0 or less means the warehouse sets none, and the order keeps its own: with
// 20 on the order, a warehouse margin of 0 leaves 20, while 35 replaces it. Without a warehouse
// nothing happens.
void WorkOrderModel::updateMargin(double warehouseMargin)
{
    if (!m_warehouseId.isValid())
        return;
    if (warehouseMargin > 0)
        m_margin = warehouseMargin;
    emit dataChanged();
}

// Fills in the customer for a chosen trailer, but does not replace one that is already set.
void WorkOrderModel::updateCustomerId(const QString &id)
{
    if (!m_trailerId.isValid() || m_customerId.isValid())
        return;
    m_customerId = DB::ForeignKey(id);
    emit dataChanged();
}

// Adds the odometer reading to the description and fills in the customer if none is set. "Check
// brakes" with a reading of 120500 becomes "Check brakes", a line break, then "Odometer: 120500";
// an empty description gets no leading break.
void WorkOrderModel::updateTruckInfo(const QString &customerId, const QString &lastOdometer)
{
    if (!m_truckId.isValid())
        return;
    const QString text = QStringLiteral("%2Odometer: %1")
                             .arg(lastOdometer, m_description.isEmpty() ? QString() : QStringLiteral("\n"));
    // The description is kept to 1000 characters. A reading that would exceed that is left out
    // whole instead of being cut, but the customer is still filled in.
    if (m_description.size() + text.size() <= 1000)
        m_description += text;
    if (!m_customerId.isValid())
        m_customerId = DB::ForeignKey(customerId);
    emit dataChanged();
}

// The counterpart of setWarehouseId() for an order that has an id. Nothing changes locally until
// the server agrees, so a refusal leaves the warehouse, margin and parts as they were.
void WorkOrderModel::updateWarehouseId(const QString &warehouseId)
{
    if (warehouseId == m_warehouseId.text())
        return;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    bool ok = false;
    const qulonglong warehouse = warehouseId.toULongLong(&ok);
    if (id.isEmpty() || !ok || warehouse == 0)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, warehouseId](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        const QVariantMap row = result.firstRow();
        m_warehouseId = DB::ForeignKey(warehouseId);
        setExportedQb(qbListIdSet(row.value(QStringLiteral("qbListId"))));
        // The margin must be in place before the parts are refreshed, because rebuildParts()
        // writes it into each row.
        m_margin = row.value(QStringLiteral("margin")).toDouble();
        // As in setWarehouseId(), the lines belong to the warehouse left. Clearing them keeps
        // later picks from matching an old line while the reload is under way.
        m_partLines.clear();
        refreshPartLines(false);
        emit dataChanged();
        emit listDataChanged();
        emit modified();
    }, Qt::QueuedConnection);
    request->put(kWorkOrders + QLatin1Char('/') + id + QStringLiteral("/warehouse"),
                 {{QStringLiteral("warehouseId"), warehouse}});
}

// --- lines ---

double WorkOrderModel::partQuantity(int row) const { return m_partLines.value(row).quantity; }
double WorkOrderModel::partPrice(int row) const { return m_partLines.value(row).price; }
double WorkOrderModel::servicePrice(int row) const { return m_serviceLines.value(row).price; }
double WorkOrderModel::serviceQuantity(int row) const { return m_serviceLines.value(row).quantity; }
QString WorkOrderModel::serviceDescription(int row) const { return m_serviceLines.value(row).description; }
uint WorkOrderModel::serviceId(int row) const { return unsignedOf(m_serviceLines.value(row).serviceId); }
uint WorkOrderModel::partId(int row) const { return unsignedOf(m_partLines.value(row).partId); }

// A line gets its own id from the server, so a new order has none to give and answers 0.
// setServiceMechanics() takes 0 in the same sense and sends nothing.
uint WorkOrderModel::getWorkOrderServiceId(int row) const
{
    return isNew() ? 0 : unsignedOf(m_serviceLines.value(row).id);
}

// An empty line id addresses the whole list, which is used to load it and to add to it; an id,
// with or without a field, addresses one line. Callers must be ready for an empty path, when none
// can be made.
QString WorkOrderModel::linePath(const QString &segment, const DB::ForeignKey &line, const QString &field) const
{
    return PartLineFields::linePath(kWorkOrders, itemId(), segment, line, field);
}

// Sends one change of a saved order's lines. `done` runs only on success and must be set; `always`
// may be empty and runs after success, after failure, and at once when there is no path to send
// to. A failure is reported through error(), and the lines held stay as they are.
void WorkOrderModel::sendLineChange(const QByteArray &verb, const QString &path, const QVariantMap &body,
                                    const std::function<void()> &done, const std::function<void()> &always)
{
    if (path.isEmpty()) {
        if (always)
            always();
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, done, always](const HttpResult &result) {
        if (result.isSuccess())
            done();
        else
            emit error(result.errorString(), TextNormal);
        if (always)
            always();
    }, Qt::QueuedConnection);
    if (verb == "POST")
        request->post(path, body);
    else if (verb == "DELETE")
        request->deleteResource(path);
    else
        request->put(path, body);
}

void WorkOrderModel::setPartQuantity(int row, double value)
{
    if (row < 0 || row >= m_partLines.size())
        return;
    WorkOrderPartLine &line = m_partLines[row];
    // A serial number stands for a single piece, so its line's quantity is fixed. The check comes
    // before the isNew() branch and so holds for new and saved orders alike.
    if (!line.serialNumber.isEmpty()) {
        emit error(tr("Can not edit quantity of part with Serial Number!"), TextNormal);
        return;
    }
    // A new order recomputes the amount here: 3 pieces at a sale price of 12.50 give 37.50. A
    // saved one sends the quantity alone and reads the amount back with the reloaded lines, then
    // pushes the new totals.
    if (isNew()) {
        line.quantity = value;
        line.amount = money(value * line.salePrice);
        refreshPartLines(false);
        return;
    }
    sendLineChange("PUT", linePath(QStringLiteral("parts"), line.id, QStringLiteral("quantity")),
                   {{QStringLiteral("quantity"), value}}, [this] { refreshPartLines(true); });
}

void WorkOrderModel::setPartPrice(int row, double value)
{
    if (row < 0 || row >= m_partLines.size())
        return;
    WorkOrderPartLine &line = m_partLines[row];
    if (isNew()) {
        line.price = value;
        // The margin is a percentage on top of the price: 40 with a margin of 25 gives a sale
        // price of 50, and 3 pieces an amount of 150. The amount needs the new sale price, so it
        // comes second.
        line.salePrice = money(value * (1 + m_margin / 100));
        line.amount = money(line.salePrice * line.quantity);
        refreshPartLines(false);
        return;
    }
    sendLineChange("PUT", linePath(QStringLiteral("parts"), line.id, QStringLiteral("price")),
                   {{QStringLiteral("price"), value}}, [this] { refreshPartLines(true); });
}

void WorkOrderModel::setServicePrice(int row, double value)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    WorkOrderServiceLine &line = m_serviceLines[row];
    if (isNew()) {
        line.price = value;
        // No margin here, unlike in setPartPrice(): the customer pays the service price as
        // entered.
        line.amount = money(value * line.quantity);
        refreshServiceLines(false);
        return;
    }
    sendLineChange("PUT", linePath(QStringLiteral("services"), line.id, QStringLiteral("price")),
                   {{QStringLiteral("price"), value}}, [this] { refreshServiceLines(true); });
}

void WorkOrderModel::setServiceQuantity(int row, double value)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    WorkOrderServiceLine &line = m_serviceLines[row];
    if (isNew()) {
        line.quantity = value;
        line.amount = money(value * line.price);
        refreshServiceLines(false);
        return;
    }
    sendLineChange("PUT", linePath(QStringLiteral("services"), line.id, QStringLiteral("quantity")),
                   {{QStringLiteral("quantity"), value}}, [this] { refreshServiceLines(true); });
}

void WorkOrderModel::setServiceDescription(int row, const QString &value)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    WorkOrderServiceLine &line = m_serviceLines[row];
    if (isNew()) {
        line.description = value;
        refreshServiceLines(false);
        return;
    }
    // A description changes no amount, so the reload pushes no totals.
    sendLineChange("PUT", linePath(QStringLiteral("services"), line.id, QStringLiteral("description")),
                   {{QStringLiteral("description"), value}}, [this] { refreshServiceLines(false); });
}

void WorkOrderModel::setServiceMechanics(int row)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    QStringList ids;
    for (const QVariant &value : m_serviceMechanicsModel->checkedValues())
        ids << value.toString();
    if (isNew()) {
        WorkOrderServiceLine &line = m_serviceLines[row];
        // A new order has no line on the server to attach technicians to. Their ids wait here for
        // body(), and the text is what the table shows until then.
        line.mechanicIds = ids;
        line.mechanicsText = m_serviceMechanicsModel->displayText();
        refreshServiceLines(false);
        return;
    }
    // The line the picker was loaded for, which is the one its checks belong to.
    const uint line = m_serviceMechanicsModel->workOrderServiceId();
    if (line == 0)
        return;
    sendLineChange("PUT", linePath(QStringLiteral("services"), DB::ForeignKey(QString::number(line)),
                                   QStringLiteral("mechanics")),
                   {{QStringLiteral("ids"), ids}}, [this] { refreshServiceLines(false); });
}

void WorkOrderModel::setCheckedMechanicsModel(int row)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    m_serviceMechanicsModel->setCheckedStringValues(m_serviceLines.at(row).mechanicIds);
}

// Finds the first line of this catalogue part with exactly this serial number, or gives -1. An
// empty serial number matches only a line without one. Ids are compared as text, so the caller
// must pass them in plain decimal form.
int WorkOrderModel::matchingPartLine(const QString &id, const QString &serialNumber) const
{
    for (int i = 0; i < m_partLines.size(); ++i) {
        const WorkOrderPartLine &line = m_partLines.at(i);
        if (line.partId.text() == id && line.serialNumber == serialNumber)
            return i;
    }
    return -1;
}

// Starts the chain that ends in takeMaxPrice(). A part without a serial number raises the quantity
// of its line if there is one, and otherwise goes through the stock check. One with a serial
// number must be new to the order and be confirmed by the server before it is priced.
void WorkOrderModel::addPart(const QString &id, const QString &serialNumber, const QString &name, const QString &make,
                             const QString &partNumber)
{
    bool ok = false;
    const qulonglong number = id.toULongLong(&ok);
    if (!ok || number == 0)
        return;
    // Writing the number back drops leading zeros and the like: "0042" becomes "42", which
    // matchingPartLine() can then compare as text.
    const QString partId = QString::number(number);
    const PartRequest part{partId, serialNumber, name, make, partNumber};
    if (serialNumber.isEmpty()) {
        const int row = matchingPartLine(partId, QString());
        if (row >= 0) {
            // Goes through setPartQuantity(), which handles both new and saved orders and keeps
            // the price the line already has.
            setPartQuantity(row, m_partLines.at(row).quantity + 1);
            return;
        }
        requestStock(part);
        return;
    }
    if (matchingPartLine(partId, serialNumber) >= 0) {
        emit error(tr("Serial Number is already in use!"), TextNormal);
        return;
    }
    const QString warehouse = DB::ForeignKey::pathSegment(m_warehouseId.text());
    if (warehouse.isEmpty()) {
        emit error(tr("There are no parts with this serial number in the selected warehouse"), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("serialNumber"), serialNumber}});
    connect(request, &HttpRequest::finished, this, [this, part](const HttpResult &result) {
        bool counted = false;
        // A count that is missing or not a number is treated like 0, and the part is refused.
        const uint count = result.firstRow().value(QStringLiteral("count")).toString().toUInt(&counted);
        if (!result.isSuccess() || !counted || count == 0) {
            emit error(tr("There are no parts with this serial number in the selected warehouse"), TextNormal);
            return;
        }
        requestMaxPrice(part);
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("warehouses/%1/parts/%2/serial-number-in-use").arg(partId, warehouse));
}

// Looks up what the warehouse holds, so that takeStock() can pick a serial number where one is
// needed. Without a warehouse there is nothing to look up, and the part goes straight to pricing.
void WorkOrderModel::requestStock(const PartRequest &part)
{
    const QString warehouse = DB::ForeignKey::pathSegment(m_warehouseId.text());
    if (warehouse.isEmpty()) {
        requestMaxPrice(part);
        return;
    }
    // A part's stock lines, one per warehouse and serial number: a short list.
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, part](const HttpResult &result) { takeStock(part, result); }, Qt::QueuedConnection);
    request->get(QStringLiteral("warehouses/%1/parts/list").arg(part.id));
}

// Decides whether the part goes on the order with or without a serial number. Two unnumbered
// pieces in the warehouse: taken without. Only the numbers A and B, with A on the order already: B
// is taken. No stock at all: taken without, as picked.
void WorkOrderModel::takeStock(const PartRequest &part, const HttpResult &result)
{
    // Without the stock the part is taken as picked; the save says what the warehouse lacks.
    if (!result.isSuccess()) {
        requestMaxPrice(part);
        return;
    }
    // Read again when the reply comes, so the stock is matched against the warehouse selected now,
    // not the one selected when the request went out.
    const QString warehouse = DB::ForeignKey::pathSegment(m_warehouseId.text());
    double unnumbered = 0;
    QStringList serials;
    const QVariantList lines = result.firstRow().value(QStringLiteral("items")).toList();
    for (const QVariant &entry : lines) {
        const QVariantMap line = entry.toMap();
        if (line.value(QStringLiteral("warehouseId")).toString() != warehouse)
            continue;
        const double quantity = line.value(QStringLiteral("quantity")).toDouble();
        const QString serial = line.value(QStringLiteral("serialNumber")).toString();
        // A stock line that has run out counts for neither side; its serial number must not be
        // offered.
        if (quantity <= 0)
            continue;
        if (serial.isEmpty())
            unnumbered += quantity;
        else
            serials.append(serial);
    }
    // Unnumbered pieces win over numbered ones, since they leave the user nothing to choose.
    if (unnumbered > 0 || serials.isEmpty()) {
        requestMaxPrice(part);
        return;
    }
    // Takes the first number the order does not have yet and stops there, because one pick adds
    // one piece.
    for (const QString &serial : std::as_const(serials)) {
        if (matchingPartLine(part.id, serial) >= 0)
            continue;
        PartRequest numbered = part;
        numbered.serialNumber = serial;
        requestMaxPrice(numbered);
        return;
    }
    // Reached only when the warehouse holds numbered pieces alone and each of their numbers is on
    // the order.
    emit error(tr("The order takes every serial number of part \"%1\" this warehouse holds already (%2).")
                   .arg(part.name, serials.join(QStringLiteral(", "))),
               TextNormal);
}

void WorkOrderModel::requestMaxPrice(const PartRequest &part)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (!part.serialNumber.isEmpty())
        request->setQueryItems({{QStringLiteral("serialNumber"), part.serialNumber}});
    connect(request, &HttpRequest::finished, this,
            [this, part](const HttpResult &result) { takeMaxPrice(part, result); }, Qt::QueuedConnection);
    request->get(QStringLiteral("work-orders/max-price/%1").arg(part.id));
}

// The last step of adding a part: puts the margin on the price received, then adds a line or
// raises the existing one. A cost of 40 with a margin of 25 gives a sale price of 50, which is
// also the amount of the first piece.
void WorkOrderModel::takeMaxPrice(const PartRequest &part, const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    const double price = result.firstRow().value(QStringLiteral("price")).toDouble();
    const double salePrice = money(price * (1 + m_margin / 100));
    // Searched again here, because the lines may have changed while the requests ran. If a part is
    // picked twice quickly on a new order, both picks can get this far; the second then finds the
    // first one's line and raises it to 2.
    const int row = matchingPartLine(part.id, part.serialNumber);
    if (isNew()) {
        if (row < 0) {
            WorkOrderPartLine line;
            line.partId = DB::ForeignKey(part.id);
            line.quantity = 1;
            line.price = price;
            line.salePrice = salePrice;
            line.amount = salePrice;
            line.name = part.name;
            line.make = part.make;
            line.partNumber = part.partNumber;
            line.serialNumber = part.serialNumber;
            m_partLines.append(line);
            // Sorting can move the new line away from the end, so a row number taken before this
            // no longer holds.
            sortByName(m_partLines);
        } else {
            WorkOrderPartLine &line = m_partLines[row];
            line.quantity += 1;
            // The existing line keeps its own sale price; the one just computed is used for new
            // lines only.
            line.amount = money(line.salePrice * line.quantity);
        }
        refreshPartLines(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("amount"), salePrice},
        {QStringLiteral("price"), price},
        {QStringLiteral("salePrice"), salePrice},
        {QStringLiteral("workOrderId"), itemId()},
        {QStringLiteral("partId"), part.id},
        {QStringLiteral("serialNumber"), part.serialNumber},
        {QStringLiteral("quantity"), row < 0 ? 1.0 : m_partLines.at(row).quantity + 1},
    };
    // An existing line is named by the part's catalogue id.
    const QString path = linePath(QStringLiteral("parts"), row < 0 ? DB::ForeignKey() : DB::ForeignKey(part.id));
    // The list of orders is told in any case, also after a failure, while the part lines are
    // reloaded only on success.
    sendLineChange(row < 0 ? "POST" : "PUT", path, body, [this] { refreshPartLines(true); },
                   [this] { emit listDataChanged(); });
}

// An order must keep at least one line of either kind. A single part can go while there is a
// service on the order, but not when it is the last line left.
void WorkOrderModel::deletePart(int row)
{
    if (m_partLines.size() == 1 && m_serviceLines.isEmpty()) {
        emit error(tr("Cannot remove last part! At least one part/service required!"), TextNormal);
        return;
    }
    if (row < 0 || row >= m_partLines.size())
        return;
    if (isNew()) {
        m_partLines.removeAt(row);
        refreshPartLines(false);
        return;
    }
    // Deletion needs the line's own id, which comes with the loaded lines; without it nothing is
    // sent.
    const WorkOrderPartLine &line = m_partLines.at(row);
    if (!line.id.isValid())
        return;
    sendLineChange("DELETE", linePath(QStringLiteral("parts"), line.id), {}, [this] { refreshPartLines(true); },
                   [this] { emit listDataChanged(); });
}

// Adds a line each time, even for a service the order already has, unlike addPart(), which raises
// the quantity. Each line can thus have its own technicians and description. The quantity starts
// at 1, so the amount equals the price.
void WorkOrderModel::addService(const QString &id, const QString &name, double price, const QString &description)
{
    if (!readsAsNonZeroId(id))
        return;
    if (isNew()) {
        WorkOrderServiceLine line;
        line.serviceId = DB::ForeignKey(id);
        line.price = price;
        line.quantity = 1;
        line.amount = price;
        line.name = name;
        line.description = description;
        m_serviceLines.append(line);
        sortByName(m_serviceLines);
        refreshServiceLines(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("price"), price},
        {QStringLiteral("salePrice"), price},
        {QStringLiteral("amount"), price},
        {QStringLiteral("workOrderId"), itemId()},
        {QStringLiteral("serviceId"), id},
        {QStringLiteral("quantity"), 1},
        {QStringLiteral("description"), description},
    };
    sendLineChange("POST", linePath(QStringLiteral("services"), {}), body, [this] { refreshServiceLines(true); });
}

// Mirrors deletePart(): the last service can go only while the order still has a part.
void WorkOrderModel::deleteService(int row)
{
    if (m_serviceLines.size() == 1 && m_partLines.isEmpty()) {
        emit error(tr("Cannot remove last service! At least one part/service required!"), TextNormal);
        return;
    }
    if (row < 0 || row >= m_serviceLines.size())
        return;
    if (isNew()) {
        m_serviceLines.removeAt(row);
        refreshServiceLines(false);
        return;
    }
    const WorkOrderServiceLine &line = m_serviceLines.at(row);
    if (!line.id.isValid())
        return;
    sendLineChange("DELETE", linePath(QStringLiteral("services"), line.id), {}, [this] { refreshServiceLines(true); });
}

// Takes over changed catalogue data for one line. For a saved order the passed texts are not used,
// since the reload brings the names from the server.
void WorkOrderModel::updateParts(int row, const QString &name, const QString &make, const QString &partNumber)
{
    if (row < 0 || row >= m_partLines.size())
        return;
    if (!isNew()) {
        refreshPartLines(false);
        return;
    }
    WorkOrderPartLine &line = m_partLines[row];
    line.name = name;
    line.make = make;
    line.partNumber = partNumber;
    // The sort moves the elements, so `line` may refer to a different part from here on and must
    // not be used any more.
    sortByName(m_partLines);
    refreshPartLines(false);
}

void WorkOrderModel::updateServices(int row, const QString &name)
{
    if (row < 0 || row >= m_serviceLines.size())
        return;
    if (!isNew()) {
        refreshServiceLines(false);
        return;
    }
    // The same service can stand on several lines, so the new name goes to all of them, not just
    // to the given row. updateParts() changes only its own row.
    const DB::ForeignKey service = m_serviceLines.at(row).serviceId;
    for (WorkOrderServiceLine &line : m_serviceLines) {
        if (line.serviceId == service)
            line.name = name;
    }
    sortByName(m_serviceLines);
    refreshServiceLines(false);
}

// --- refreshes and totals ---

void WorkOrderModel::rebuildParts()
{
    // Starts from 0 each time, so the method can be called as often as needed. The total is the
    // sum of the line amounts and is counted even when the prices are hidden.
    m_partsTotal = 0;
    // The margin belongs to the order, so each row shows the same text: 15 gives "15.00 percent".
    const QString margin = tr("%1 percent").arg(QString::number(m_margin, 'f', 2));
    QList<QList<QVariant>> rows;
    rows.reserve(m_partLines.size());
    for (const WorkOrderPartLine &line : std::as_const(m_partLines)) {
        m_partsTotal += line.amount;
        // The cells follow kPartColumns by position: five that are shown to everyone, then the
        // four price cells.
        QList<QVariant> row{line.name, line.make, line.partNumber, line.serialNumber, line.quantity};
        if (m_showPrices)
            row << line.price << margin << line.salePrice << line.amount;
        rows.append(std::move(row));
    }
    m_partsModel->setRows(rows);
    // Has to come after the loop, because the tax is figured from the finished parts total.
    recomputeTaxTotal();
}

// Does for services what rebuildParts() does for parts, but leaves the tax alone, since services
// are not taxed.
void WorkOrderModel::rebuildServices()
{
    m_servicesTotal = 0;
    QList<QList<QVariant>> rows;
    rows.reserve(m_serviceLines.size());
    for (const WorkOrderServiceLine &line : std::as_const(m_serviceLines)) {
        m_servicesTotal += line.amount;
        QList<QVariant> row{line.name, line.quantity};
        if (m_showPrices)
            row << line.price << line.amount;
        // Technician and description come after the prices in kServiceColumns, so they are added
        // last whether or not the price cells are there.
        row << line.mechanicsText << line.description;
        rows.append(std::move(row));
    }
    m_servicesModel->setRows(rows);
}

// The rate is a percentage of the parts alone. At 8.25, parts of 200 and services of 100 give a
// tax of 16.50; the 100 does not count. An order that is not taxable gets 0.
void WorkOrderModel::recomputeTaxTotal()
{
    m_taxTotal = m_taxable ? money(m_tax * m_partsTotal / 100) : 0;
}

// Brings the table and totals up to date. A new order rebuilds them at once from memory and
// ignores pushTotal, because its totals go out with body(). A saved order reloads its lines first;
// pushTotal is for callers whose change altered an amount.
void WorkOrderModel::refreshPartLines(bool pushTotal)
{
    if (isNew()) {
        rebuildParts();
        emit totalChanged();
        return;
    }
    const QString path = linePath(QStringLiteral("parts"), {});
    if (path.isEmpty())
        return;
    // Numbered when sent, to put replies in order. If reloads 5 and 6 are under way and 6 answers
    // first, m_partsShown becomes 6 and reply 5 is dropped. If they answer in order, both are
    // shown.
    const quint64 serial = ++m_partsSerial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, pushTotal, serial](const HttpResult &result) {
        // A reply overtaken by a later reload's is stale.
        if (serial < m_partsShown)
            return;
        m_partsShown = serial;
        if (!result.isSuccess()) {
            // The lines held stay, so a later save never writes totals of nothing.
            emit error(result.errorString(), TextNormal);
            emit totalChanged();
            return;
        }
        readPartLines(result);
        // The totals must be pushed after the lines are read, as reading them recomputes the sums
        // that are sent.
        if (pushTotal)
            pushTotals();
        emit totalChanged();
    }, Qt::QueuedConnection);
    request->get(path);
}

// Works like refreshPartLines(), with counters of its own, so that a reload of one list does not
// make a reply for the other look stale.
void WorkOrderModel::refreshServiceLines(bool pushTotal)
{
    if (isNew()) {
        rebuildServices();
        emit totalChanged();
        return;
    }
    const QString path = linePath(QStringLiteral("services"), {});
    if (path.isEmpty())
        return;
    const quint64 serial = ++m_servicesSerial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, pushTotal, serial](const HttpResult &result) {
        if (serial < m_servicesShown)
            return;
        m_servicesShown = serial;
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            emit totalChanged();
            return;
        }
        readServiceLines(result);
        if (pushTotal)
            pushTotals();
        emit totalChanged();
    }, Qt::QueuedConnection);
    request->get(path);
}

// Replaces the lines with those of the reply. Amounts are taken as the server gives them, not
// computed again. A reply without a parser leaves the list empty, and the table with it.
void WorkOrderModel::readPartLines(const HttpResult &result)
{
    m_partLines.clear();
    if (result.parser) {
        // The parser hands out one row at a time, and an empty map marks the end.
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            WorkOrderPartLine line;
            line.id = idOf(row.value(QStringLiteral("id")));
            line.partId = idOf(row.value(QStringLiteral("partId")));
            line.quantity = row.value(QStringLiteral("quantity")).toDouble();
            line.price = row.value(QStringLiteral("price")).toDouble();
            line.salePrice = row.value(QStringLiteral("salePrice")).toDouble();
            line.amount = row.value(QStringLiteral("amount")).toDouble();
            const QVariantMap part = row.value(QStringLiteral("part")).toMap();
            const auto partText = [&row, &part](const char *key) {
                const QString flat = QStringLiteral("part.") + QLatin1String(key);
                // The part's fields can come flat, as "part.name", or in a nested "part" map; the
                // flat key wins when it is present.
                return textOf(row.contains(flat) ? row.value(flat) : part.value(QLatin1String(key)));
            };
            line.name = partText("name");
            line.make = partText("make");
            line.partNumber = partText("partNumber");
            line.serialNumber = textOf(row.value(QStringLiteral("serialNumber")));
            m_partLines.append(line);
        }
    }
    sortByName(m_partLines);
    rebuildParts();
}

void WorkOrderModel::readServiceLines(const HttpResult &result)
{
    m_serviceLines.clear();
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            WorkOrderServiceLine line;
            const QVariantMap service = row.value(QStringLiteral("service")).toMap();
            const auto serviceValue = [&row, &service](const char *key) {
                const QString flat = QStringLiteral("service.") + QLatin1String(key);
                return row.contains(flat) ? row.value(flat) : service.value(QLatin1String(key));
            };
            line.id = idOf(row.value(QStringLiteral("id")));
            // Taken from the joined service, while the id read just above is the line's own. Line
            // paths need the line id, never this one.
            line.serviceId = idOf(serviceValue("id"));
            line.quantity = row.value(QStringLiteral("quantity")).toDouble();
            line.description = textOf(row.value(QStringLiteral("description")));
            line.price = row.value(QStringLiteral("price")).toDouble();
            line.amount = row.value(QStringLiteral("amount")).toDouble();
            line.name = textOf(serviceValue("name"));
            QStringList names;
            // Anything but a list of technicians shows none.
            const QVariant mechanics = row.value(QStringLiteral("mechanics"));
            if (mechanics.typeId() == QMetaType::QVariantList) {
                for (const QVariant &entry : mechanics.toList()) {
                    const QString name = textOf(entry.toMap().value(QStringLiteral("mechanic")).toMap().value(
                        QStringLiteral("name")));
                    if (!name.isEmpty())
                        names << name;
                }
            }
            // Names only, joined by a bare comma: two technicians A and B show as "A,B". An entry
            // without a name is skipped, so no empty places appear between commas.
            line.mechanicsText = names.join(QLatin1Char(','));
            m_serviceLines.append(line);
        }
    }
    sortByName(m_serviceLines);
    rebuildServices();
}

// Writes the order's sums after a line change on a saved order. On success the list of orders is
// told to refresh, since it may show them.
void WorkOrderModel::pushTotals()
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    if (order.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            emit listDataChanged();
        else
            emit error(result.errorString(), TextNormal);
    }, Qt::QueuedConnection);
    // The subtotal leaves the tax out: parts of 200 and services of 100 at a rate of 8.25 send 300
    // and 16.50. Both kinds of line go into it, so a change to one list also uses the last known
    // total of the other.
    request->put(kWorkOrders + QLatin1Char('/') + order + QStringLiteral("/total"),
                 {{QStringLiteral("subtotal"), m_partsTotal + m_servicesTotal},
                  {QStringLiteral("taxTotal"), m_taxTotal}});
}

#include "moc_workordermodel.cpp"
