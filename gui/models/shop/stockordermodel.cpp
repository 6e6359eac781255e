/*
 * Edits one stock order: its date, invoice number, vendor, warehouse and bought part lines, with a
 * table and a total derived from the lines. The lines live in m_lines. While the order is new they
 * are changed locally and sent along with the creating request; once it is stored, each change is
 * a request of its own and the lines are read back from the server. Both ways meet in
 * refreshParts, which rebuilds the table and the total, so code that changes lines has to end
 * there.
 */
#include "gui/models/shop/stockordermodel.h"

#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/shop/partlinefields.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/quickbooks/qbstockordersprocessor.h"

#include <QVariantList>

#include <span>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;
using Fields = PartLineFields;

const QString kStockOrders = QStringLiteral("stock-orders");

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Comments"), "comments", 350, 9, kLeft, Column::None},
};

// The part columns; "Price" only for who may see prices.
const ColumnSpec kPartColumns[] = {
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Name"), "name", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Make"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Part Number"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Serial Number"), "SerialNumber", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Quantity"), "Quantity", 80, 8, 2, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("StockOrderModel", "Price"), "Price", 85, 8, 2, Column::Money},
};
// The number of columns before "Price". That column has to stay last, and a column added before it
// raises this number, as the constructor cuts the array here and rebuildParts fills its rows in
// the same order.
constexpr int kPartColumnsWithoutPrices = 5;

// The price as the money text shows it (cents, half away from zero), read back.
double shownPrice(double price)
{
    // Going through the text gives exactly the figure on screen: 1.239 is shown as 1.24 and comes
    // back as 1.24.
    return MoneyConverter::string2Money(MoneyConverter::money2String(price, MoneyConverter::defaultPrefix(), 2));
}

} // namespace

// The line list gets refreshParts as its callback. The callback uses m_partsModel, which is
// created only in the constructor's body, so it must not run before construction has finished.
StockOrderModel::StockOrderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/StockOrderPage.qml"), parent)
    , m_lines(this, kStockOrders, [this] { refreshParts(); })
{
    m_filesModel = new FilesListHttpModel(QStringLiteral("stock_order_files"), this);
    m_partsModel = new TableModel(this);
    // Read once: the columns are set up from it here, and rebuildParts uses the same value so that
    // rows and columns keep the same length.
    m_showPrices = RightsChecker::instance().hasRight(RightsChecker::WorkOrderApprove);

    setQbProcessor(new QBStockOrdersProcessor);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "StockOrderModel"));
    const std::span<const ColumnSpec> columns = m_showPrices
                                                    ? std::span<const ColumnSpec>(kPartColumns)
                                                    : std::span<const ColumnSpec>(kPartColumns, kPartColumnsWithoutPrices);
    m_partsModel->setColumns(ColumnSpec::build(columns, "StockOrderModel"), QStringLiteral("stock_order_parts"), true);
    m_partsModel->setDefaultSort(QStringLiteral("name"), Qt::AscendingOrder);
    m_partsModel->totalsEnabled = false;
    m_partsModel->averagesEnabled = false;
}

TableModel *StockOrderModel::filesModel() const { return m_filesModel; }

// --- record ---

void StockOrderModel::setTotal(double value)
{
    // A total written here lasts until the next rebuildParts, which sums the lines again. It is
    // not sent when saving.
    if (m_total == value)
        return;
    m_total = value;
    emit totalChanged();
}

// Moves the order to another warehouse and drops its lines. Writing the id already held returns
// early, so the lines survive that.
void StockOrderModel::setWarehouseId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_warehouseId == id)
        return;
    // The lines were bought into the warehouse left.
    if (isNew()) {
        // The lines of a new order exist only here, so clearing them and rebuilding the table is
        // enough; a stored order's lines have to be deleted by a request, such as a POST to
        // "stock-orders/12/delete-parts".
        m_lines.lines.clear();
        refreshParts();
    } else {
        const QString order = DB::ForeignKey::pathSegment(itemId());
        if (!order.isEmpty())
            m_lines.send("POST", kStockOrders + QLatin1Char('/') + order + QStringLiteral("/delete-parts"), {},
                         Qt::QueuedConnection);
    }
    m_warehouseId = id;
    emit dataChanged();
}

// Starts a new order at the server's time instead of the local clock. The date is set after
// loaded() has been emitted, so dataChanged is what brings it to the page.
void StockOrderModel::loadNew()
{
    emit loaded(false);
    m_date = DateHelper::currentServerDateTime();
    emit dataChanged();
}

void StockOrderModel::loadExisting()
{
    requestRecord({.path = recordPath(kStockOrders), .invalidText = tr("Not found!"), .read = [this] { readRecord(); }});
}

// Reads the order's own fields; its lines come from a separate request started in afterLoad.
void StockOrderModel::readRecord()
{
    const auto value = [this](const char *key) { return recordData.value(QLatin1String(key)); };
    m_date = value("date").toDateTime();
    m_invoiceNumber = Fields::textOf(value("invoiceNumber"));
    m_vendorId = DB::ForeignKey(Fields::textOf(value("vendorId")));
    // Assigned directly and not through setWarehouseId, which would take the loaded id for a
    // change of warehouse and delete the stored lines.
    m_warehouseId = DB::ForeignKey(Fields::textOf(value("warehouseId")));
    setQbEnabled(QBAll);
}

// Runs the two follow-up requests of a loaded order: the file counter and the part lines.
void StockOrderModel::afterLoad()
{
    loadCounters();
    refreshParts();
}

void StockOrderModel::loadCounters()
{
    requestCounters(kStockOrders, [this](const QVariantMap &counts) {
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
    });
}

void StockOrderModel::updateChildModels()
{
    const ChildLists::List files[] = {{m_filesModel}};
    ChildLists::bind(kStockOrders, itemId(), files, ChildLists::Unnamed::Clear);
}

// A stored order sends only its date, invoice number and vendor, because its lines are changed one
// by one as they are edited. A new order also sends its warehouse and all lines, so that one
// request creates the whole order.
void StockOrderModel::saveItem()
{
    const QString path = savePath(kStockOrders);
    if (path.isEmpty())
        return;
    QVariantMap body{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("invoiceNumber"), m_invoiceNumber},
        {QStringLiteral("vendorId"), QVariant::fromValue(m_vendorId)},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &StockOrderModel::processSave, Qt::QueuedConnection);
    if (!isNew()) {
        request->put(path, body);
        return;
    }
    QVariantList parts;
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (const StockOrderPartLine &line : std::as_const(m_lines.lines)) {
        parts.append(QVariantMap{
            {QStringLiteral("partId"), line.partId.text()},
            {QStringLiteral("price"), line.price},
            {QStringLiteral("quantity"), line.quantity},
            {QStringLiteral("serialNumber"), line.serialNumber},
            {QStringLiteral("stockOrderId"), itemId()},
        });
    }
    body.insert(QStringLiteral("warehouseId"), QVariant::fromValue(m_warehouseId));
    body.insert(QStringLiteral("parts"), parts);
    request->post(path, body);
}

// Handles the reply to creating and updating alike. The error text is set before saved() is
// emitted, so a handler of that signal can already read it.
void StockOrderModel::processSave(const HttpResult &result)
{
    // The new id has to be taken over before refreshParts below, which asks isNew() whether to
    // show the local lines or fetch the stored ones.
    if (isNew()) {
        const QString id = Fields::textOf(result.firstRow().value(QStringLiteral("id")));
        if (!id.isEmpty())
            setItemId(id);
    }
    setQbEnabled(QBAll);
    refreshParts();
    setErrorText(result.errorString());
    // Success needs both a good status and an empty error text: a successful reply that still
    // carries a message is reported as saved(false).
    emit saved(result.isSuccess() && result.errorString().isEmpty());
}

// --- lines ---

double StockOrderModel::partQuantity(int row) const { return m_lines.lines.value(row).quantity; }
// value() gives a default-constructed line for a row outside the list, so these getters need no
// range check of their own.
double StockOrderModel::partPrice(int row) const { return m_lines.lines.value(row).price; }
uint StockOrderModel::partId(int row) const { return Fields::unsignedOf(m_lines.lines.value(row).partId); }
void StockOrderModel::setPartQuantity(int row, double value) { m_lines.setQuantity(row, value); }
void StockOrderModel::deletePart(int row) { m_lines.remove(row); }

void StockOrderModel::updateParts(int row, const QString &name, const QString &make, const QString &partNumber)
{
    m_lines.update(row, name, make, partNumber);
}

void StockOrderModel::setPartPrice(int row, double value)
{
    // The subscript below has no defined result outside the list, so a stale row from the page has
    // to be turned away first.
    if (!m_lines.contains(row))
        return;
    StockOrderPartLine &line = m_lines.lines[row];
    if (isNew()) {
        line.price = value;
        refreshParts();
        return;
    }
    // The local line keeps its old price; the new one shows when the lines are read back.
    m_lines.send("PUT", m_lines.path(line.id, QStringLiteral("price")), {{QStringLiteral("price"), value}},
                 Qt::QueuedConnection);
}

// Adds one piece of a part. Without a serial number it raises the quantity of the part's existing
// unnumbered line, or appends a line if there is none. With a serial number it appends a line of
// its own, after m_lines has not refused the number and the server has not found it in use.
void StockOrderModel::addPart(const QString &id, const QString &serialNumber, const QString &name, const QString &make,
                              const QString &partNumber)
{
    // Brings the id to the plain decimal form that idOf gives to loaded lines, so the text
    // comparison below works: "007" and "7" both become "7". Zero or no number adds nothing.
    const QString key = Fields::partKey(id);
    if (key.isEmpty())
        return;
    // The price a new line of the part starts at: its last line's with a price.
    double carried = 0;
    // A later line overrides an earlier one and zero prices are skipped: 10, 0 and 12 carry 12.
    for (const StockOrderPartLine &line : std::as_const(m_lines.lines)) {
        if (line.partId.text() == key && line.price != 0)
            carried = line.price;
    }
    if (serialNumber.isEmpty()) {
        const int row = m_lines.unnumberedLine(key);
        if (row >= 0) {
            // A stored order's local copy: the quantity request has not changed it yet.
            const StockOrderPartLine held = m_lines.lines.at(row);
            // held is a copy because this call may refresh the lines, after which a reference
            // could point elsewhere. A line holding 3 is set to 4.
            setPartQuantity(row, held.quantity + 1);
            // A price below 0.001 counts as not set. An unnumbered line at 0 thus takes over 12.5
            // from a numbered line of the same part, while a price already entered is kept.
            if (held.price < 0.001 && carried > 0.001)
                setPartPrice(row, carried);
            return;
        }
    } else if (m_lines.refusesSerial(key, serialNumber)) {
        return;
    }
    StockOrderPartLine line = m_lines.newLine(key, serialNumber, name, make, partNumber);
    line.price = carried;
    // The same line as a request body, handed to m_lines together with the local form.
    const QVariantMap body{
        {QStringLiteral("partId"), id},
        {QStringLiteral("price"), carried},
        {QStringLiteral("quantity"), 1},
        {QStringLiteral("serialNumber"), serialNumber},
        {QStringLiteral("stockOrderId"), itemId()},
    };
    // Without a serial number there is nothing to look up, so the line is added at once.
    if (serialNumber.isEmpty()) {
        m_lines.append(line, body);
        return;
    }
    // The id in this path is the part's, not the order's: the question is whether this part's
    // serial number is used in some stock order.
    const QString path = kStockOrders + QLatin1Char('/') + key + QStringLiteral("/serial-number-in-use");
    // The answer comes after addPart has returned, so line and body are captured by value.
    m_lines.checkSerial(path, serialNumber, [this, line, body](const HttpResult &result) {
        // A check that failed says nothing about the number: nothing is added.
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // A reply without a row or without this field reads as 0, and 0 means that no order holds
        // the number.
        const qlonglong holder = result.firstRow().value(QStringLiteral("stockOrderId")).toLongLong();
        if (holder != 0) {
            emit error(tr("Serial Number is already in use by Stock Order %1!").arg(holder), TextNormal);
            return;
        }
        m_lines.append(line, body);
    });
}

// --- refreshes and the total ---

void StockOrderModel::rebuildParts()
{
    double total = 0;
    QList<QList<QVariant>> rows;
    rows.reserve(m_lines.lines.size());
    for (const StockOrderPartLine &line : std::as_const(m_lines.lines)) {
        // The total uses the rounded price, so it agrees with the prices on screen: three pieces
        // at 1.239 add 3 x 1.24 = 3.72, not 3.717.
        total += shownPrice(line.price) * line.quantity;
        // The cells follow the order of kPartColumns, with the price last and only when its column
        // exists. The unrounded price goes into the cell.
        QList<QVariant> row{line.name, line.make, line.partNumber, line.serialNumber, line.quantity};
        if (m_showPrices)
            row << line.price;
        rows.append(std::move(row));
    }
    m_partsModel->setRows(rows);
    // Set without a signal; refreshParts emits totalChanged after each rebuild, even when the sum
    // is the same.
    m_total = total;
}

// Brings the table and total in line with the lines. A new order is rebuilt at once from the local
// list; a stored one is first reloaded, so for it the table changes only after this method has
// returned.
void StockOrderModel::refreshParts()
{
    if (isNew()) {
        rebuildParts();
        emit totalChanged();
        return;
    }
    m_lines.reload(Qt::QueuedConnection, [this](const HttpResult &result) {
        m_lines.take(result, [](const QVariantMap &row) {
            StockOrderPartLine line;
            // idOf leaves the id empty for 0 or a missing value, so such a line is not taken for a
            // stored one with the id "0".
            line.id = Fields::idOf(row.value(QStringLiteral("id")));
            line.partId = Fields::idOf(row.value(QStringLiteral("partId")));
            line.quantity = row.value(QStringLiteral("quantity")).toDouble();
            line.price = row.value(QStringLiteral("price")).toDouble();
            line.name = Fields::partText(row, QStringLiteral("name"));
            line.make = Fields::partText(row, QStringLiteral("make"));
            line.partNumber = Fields::partText(row, QStringLiteral("partNumber"));
            line.serialNumber = Fields::textOf(row.value(QStringLiteral("serialNumber")));
            return line;
        });
        // Has to follow take(), as the table and total are computed from m_lines.
        rebuildParts();
        emit totalChanged();
    });
}

#include "moc_stockordermodel.cpp"
