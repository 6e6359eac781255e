/*
 * Loads, edits and saves one maintenance record and looks after its lists of charges and files.
 * loadExisting() requests the record together with its related data, and readRecord() copies the
 * reply into the members; saving takes the opposite way through body(). Foreign keys pass through
 * idValue(), so a zero or malformed id ends up as an empty key. The number of charges is kept here
 * as well as in the charges list, because updateDriverId() depends on it.
 */
#include "gui/models/shop/maintenancemodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>
#include <limits>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

const ColumnSpec kChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Date"), "date", 110, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Type"), "type", 100, 9, kCentre, Column::MaintenanceChargeType},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Driver"), "driverName", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft,
     Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Charges Code"), "chargesName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Distribute"), "rate", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Description"), "description", 200, 9, kLeft, Column::None},
};

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("MaintenanceModel", "Comments"), "comments", 250, 9, kLeft, Column::None},
};

// Each text is both the key of a field and the source of its translation, so rewording one changes
// the key too.
const char *const kFields[] = {
    QT_TRANSLATE_NOOP("MaintenanceModel", "Driver"),
    QT_TRANSLATE_NOOP("MaintenanceModel", "Odometer"),
    QT_TRANSLATE_NOOP("MaintenanceModel", "Invoice"),
    QT_TRANSLATE_NOOP("MaintenanceModel", "Amount"),
};

const QString kMaintenances = QStringLiteral("maintenances");

// A whole number from 0 up to the largest uint; anything else (negative, fractional,
// text, missing) reads as 0.
uint unsignedValue(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The range is tested before the cast, because converting a double that does not fit into uint
    // is undefined. The text "42" gives 42, while -1, 12.5 and "abc" give 0.
    if (!ok || !std::isfinite(number) || number < 0 || number > double(std::numeric_limits<uint>::max())
        || number != std::floor(number))
        return 0;
    return uint(number);
}

QString idValue(const QVariant &value)
{
    // Zero stands for no id: 17 becomes "17", while 0, a missing value or bad text becomes an
    // empty string.
    const uint id = unsignedValue(value);
    return id == 0 ? QString() : QString::number(id);
}

} // namespace

MaintenanceModel::MaintenanceModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/MaintenancePage.qml"), parent)
{
    // Both lists have this model as their QObject parent and are deleted with it. They stay
    // unbound to a record until updateChildModels() runs.
    m_chargesModel = new HttpTableListModel(QStringLiteral("maintenance_charges"), this);
    m_chargesModel->setColumns(ColumnSpec::build(kChargeColumns, "MaintenanceModel"),
                               QStringLiteral("maintenance_charges"), true);
    m_chargesModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    m_chargesModel->setTableName(QStringLiteral("driver_charges"));
    m_chargesModel->setLimitCount(25);

    m_filesModel = new FilesListHttpModel(QStringLiteral("maintenance_files"), this);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "MaintenanceModel"));
}

TableModel *MaintenanceModel::chargesModel() const { return m_chargesModel; }
TableModel *MaintenanceModel::filesModel() const { return m_filesModel; }

void MaintenanceModel::setTruckId(const QString &value)
{
    // The text is turned into a key before the comparison, so an unchanged key emits nothing and a
    // two-way binding cannot keep triggering itself. The other key setters work the same way.
    const DB::ForeignKey id(value);
    if (m_truckId == id)
        return;
    m_truckId = id;
    emit truckIdChanged();
}

void MaintenanceModel::setDriverId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_driverId == id)
        return;
    m_driverId = id;
    emit driverIdChanged();
}

void MaintenanceModel::setShop(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_shop == id)
        return;
    m_shop = id;
    emit shopIdChanged();
}

void MaintenanceModel::setExpenseAccountId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_expenseAccountId == id)
        return;
    m_expenseAccountId = id;
    emit expenseAccountIdChanged();
}

void MaintenanceModel::setCountCharges(uint value)
{
    if (m_countCharges == value)
        return;
    m_countCharges = value;
    emit countChargesChanged();
}

void MaintenanceModel::loadNew()
{
    const QString company = ConfigurationManager::instance().getStringValue(ConfigurationManager::CompanyID, 0);
    // The setting is text: " 12 " is trimmed and gives "12", and a value that is not a whole
    // positive number leaves the company empty. It is stored before either signal goes out.
    m_invoiceCompanyId = idValue(company.trimmed());
    emit dataChanged();
    emit loaded(false);
}

void MaintenanceModel::loadExisting()
{
    QUrlQuery query;
    // readRecord() relies on these extras: the account supplies the invoicing company, the driver
    // tells whether there is an owner, and extraData carries the charge count. Without them those
    // members would read as empty, false and 0.
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("account"), true}, {QStringLiteral("driver"), true}},
                              true);
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = recordPath(kMaintenances),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

// Runs as the read callback of loadExisting(), with the reply in recordData. Most members are
// written directly and announced at the end; the expense account and the shop go through their
// setters, which signal only on a change. The expense account's signal is sent midway, when the
// amount, driver and charge count still hold their earlier values.
void MaintenanceModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    const auto text = [&value](const char *key) {
        const QVariant v = value(key);
        return v.isNull() ? QString() : v.toString();
    };
    // A related map's key, flattened by the reply ("account.companyId") or nested.
    const auto nested = [&row](const char *map, const char *key) {
        const QString flat = QLatin1String(map) + QLatin1Char('.') + QLatin1String(key);
        // The flat key wins whenever it is present, even with a null value; the nested map is
        // tried only when the key is absent.
        if (row.contains(flat))
            return row.value(flat);
        return row.value(QLatin1String(map)).toMap().value(QLatin1String(key));
    };

    m_dateFrom = value("dateFrom").toDateTime();
    m_invoiceNumber = text("invoiceNumber");
    m_truckId = idValue(value("truckId"));
    m_trailerId = idValue(value("trailerId"));
    m_description = text("description");
    m_invoiceCompanyId = idValue(nested("account", "companyId"));
    setExpenseAccountId(idValue(value("accountId")));
    bool ok = false;
    const double amount = value("amount").toDouble(&ok);
    // Text such as "nan" can convert successfully, so the finite test is needed besides ok to keep
    // such a value out of the amount and the saved body.
    m_amount = ok && std::isfinite(amount) ? amount : 0;
    m_driverId = idValue(value("driverId"));
    const QVariant driverExtra = nested("driver", "extraData");
    // The type is checked first, so driver data in any form other than a map reads as no owner.
    m_payToOwner = driverExtra.typeId() == QMetaType::QVariantMap
                   && driverExtra.toMap().value(QStringLiteral("hasOwner")).toBool();
    m_countCharges = unsignedValue(nested("extraData", "countCharges"));
    m_dateTo = value("dateTo").toDateTime();
    // Without a valid truck key the odometer is not read and no truck signal is sent.
    if (m_truckId.isValid()) {
        m_odometer = unsignedValue(value("odometer"));
        emit truckIdChanged();
    }
    setShop(idValue(value("shopId")));
    // Sent after the count and the driver are both set, so a listener to either signal sees the
    // two values of the same record.
    emit countChargesChanged();
    emit driverIdChanged();
}

// The invoicing company, the owner flag and the charge count are not sent; they are derived from
// related data on loading. A new editable field has to be added both here and in readRecord().
QVariantMap MaintenanceModel::body() const
{
    // Wraps the key itself in the variant rather than its text, so the type is still known to the
    // code that writes the body.
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    return {
        {QStringLiteral("dateFrom"), m_dateFrom},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("invoiceNumber"), m_invoiceNumber},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("accountId"), key(m_expenseAccountId)},
        {QStringLiteral("odometer"), m_odometer},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("shopId"), key(m_shop)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("dateTo"), m_dateTo},
    };
}

void MaintenanceModel::saveItem()
{
    const QString record = savePath(kMaintenances);
    // An empty path means the record cannot be saved now, and nothing is sent.
    if (!record.isEmpty())
        sendRecord(kMaintenances, record, body());
}

void MaintenanceModel::updateChildModels()
{
    // The charges entry spells out its names because its rows are driver charges listed under a
    // maintenance. The files entry leaves the remaining members at their defaults.
    const ChildLists::List lists[] = {
        {m_chargesModel, "driver-charges", "charges", nullptr, "maintenances"},
        {m_filesModel},
    };
    ChildLists::bind(kMaintenances, itemId(), lists, ChildLists::Unnamed::Clear);
}

void MaintenanceModel::setupFields()
{
    for (const char *field : kFields)
        fieldsModel()->addField(QLatin1String(field), tr(field), EditFieldsModel::FieldFlags(3));
    emit fieldsModelChanged();
}

void MaintenanceModel::loadCounters()
{
    requestCounters(kMaintenances, [this](const QVariantMap &counts) {
        // A count missing from the reply reads as 0. These totals belong to the lists and leave
        // m_countCharges alone.
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
        m_chargesModel->setTotalCount(counts.value(QStringLiteral("charges")).toInt());
    });
}

// A charge is addressed through its driver, so the record needs a driver as well as the charge id:
// driver 7 and charge 31 give "drivers/7/charges/31". If either cannot form a path segment, no
// request is made.
void MaintenanceModel::deleteCharge(const QString &id)
{
    const QString driver = DB::ForeignKey::pathSegment(m_driverId.text());
    const QString charge = DB::ForeignKey::pathSegment(id);
    if (driver.isEmpty() || charge.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &MaintenanceModel::chargeDeleted, Qt::QueuedConnection);
    // The two-argument arg() fills both places in one pass, so a percent sign in the first value
    // is not taken for a placeholder.
    request->deleteResource(QStringLiteral("drivers/%1/charges/%2").arg(driver, charge));
}

// A failed deletion changes neither the count nor the list. After a success the count is lowered
// locally, without reloading the record, and the list is fetched again.
void MaintenanceModel::chargeDeleted(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    // Never below zero, also when the count was stale.
    if (m_countCharges > 0)
        --m_countCharges;
    emit countChargesChanged();
    m_chargesModel->select();
}

// Fills in a driver only where none is set: the record needs a truck, no driver and no charges. A
// driver already chosen is therefore not replaced, and an invalid id is ignored.
void MaintenanceModel::updateDriverId(const QString &id)
{
    if (!m_truckId.isValid() || m_driverId.isValid() || m_countCharges != 0 || !DB::ForeignKey(id).isValid())
        return;
    m_driverId = DB::ForeignKey(id);
    emit driverIdChanged();
}

// Builds the display text from the parts of the shop's address. The shop key must be set before
// the call, since without a valid one the text is cleared whatever the arguments hold.
void MaintenanceModel::updateShopAddress(const QString &address, const QString &city, const QString &state,
                                         const QString &zip, const QString &country)
{
    if (!m_shop.isValid()) {
        m_address.clear();
        emit dataChanged();
        return;
    }
    QStringList parts;
    if (!city.isEmpty())
        parts << city;
    // State and zip form one part only when both are present: city "A", state "B" and zip "1" give
    // "A, B 1", but without the state the result is "A, 1".
    if (!state.isEmpty() && !zip.isEmpty()) {
        parts << state + QLatin1Char(' ') + zip;
    } else {
        if (!state.isEmpty())
            parts << state;
        if (!zip.isEmpty())
            parts << zip;
    }
    if (!country.isEmpty())
        parts << country;
    m_address = address;
    // The line break is added only between two non-empty halves, so a missing street or a missing
    // city line leaves no blank line.
    if (!m_address.isEmpty() && !parts.isEmpty())
        m_address += QLatin1Char('\n');
    m_address += parts.join(QStringLiteral(", "));
    emit dataChanged();
}

#include "moc_maintenancemodel.cpp"
