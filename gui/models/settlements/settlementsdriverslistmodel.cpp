/*
 * Fills the list of drivers to pay, remembers how each one is paid and keeps the shown total in
 * step with the approved rows. The add methods turn an enum number into a key name and pass it to
 * requestDriverList, whose reply rows go into m_items and m_payData under the same id. Resets,
 * filter changes, approvals and manual paychecks lead to calcTotal, which asks the server for the
 * sum instead of adding it up here. Those requests share m_totalSerial, so only the newest one may
 * change the total.
 */
#include "gui/models/settlements/settlementsdriverslistmodel.h"

#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "core/session/httpfilterformatter.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/settlements/settlementsdrivermodel.h"

#include <QLocale>
#include <QMetaEnum>

namespace {

// The symbol comes from the default QLocale and not from the amount's data, so the same number
// reads differently under another locale.
QString moneyText(double amount)
{
    return MoneyConverter::money2String(amount, QLocale().currencySymbol(), 2);
}

// A pay method's number from its key name; -1 for a name that is none.
int payMethodOf(const QVariant &name)
{
    return QMetaEnum::fromType<DriverModel::PayMethod>().keyToValue(name.toString().toLatin1().constData());
}

} // namespace

SettlementsDriversListModel::SettlementsDriversListModel(QObject *parent)
    : SettlementsItemsListModel(parent)
{
    // calcTotal posts this number as the "type" of its request.
    m_settlementType = 0;
    // These three signals can change which rows are checked or what the total is filtered by, so
    // each one asks for a new total. runEnded does the same at the end of a run.
    connect(this, &QAbstractItemModel::modelReset, this, &SettlementsDriversListModel::calcTotal);
    connect(this, &SettlementsItemsListModel::filterChanged, this, &SettlementsDriversListModel::calcTotal);
    connect(this, &SettlementsItemsListModel::approved, this, &SettlementsDriversListModel::calcTotal);
}

// The total and the checked count share totalChanged. The equality test keeps a two-way binding
// from signalling back and forth over an unchanged value.
void SettlementsDriversListModel::setTotal(const QString &total)
{
    if (m_total == total)
        return;
    m_total = total;
    emit totalChanged();
}

void SettlementsDriversListModel::setCheckedItems(int count)
{
    if (m_checkedItems == count)
        return;
    m_checkedItems = count;
    emit totalChanged();
}

void SettlementsDriversListModel::addAll()
{
    requestDriverList({}, {});
}

void SettlementsDriversListModel::addAllCompanyDrivers() { addDriverTypeDrivers(int(DriverModel::Type::Company)); }
void SettlementsDriversListModel::addAllOwnerOperators() { addDriverTypeDrivers(int(DriverModel::Type::Owner)); }
void SettlementsDriversListModel::addAllLeasePurchaseDrivers() { addDriverTypeDrivers(int(DriverModel::Type::Lease)); }
void SettlementsDriversListModel::addTotalMilesPayMethodDrivers() { addPayMethodDrivers(int(DriverModel::PayMethod::Miles)); }
void SettlementsDriversListModel::addLoadedMilesPayMethodDrivers() { addPayMethodDrivers(int(DriverModel::PayMethod::LoadedMiles)); }
void SettlementsDriversListModel::addPercentPayMethodDrivers() { addPayMethodDrivers(int(DriverModel::PayMethod::Percent)); }
void SettlementsDriversListModel::addFlatSalaryPayMethodDrivers() { addPayMethodDrivers(int(DriverModel::PayMethod::FlatSalary)); }
void SettlementsDriversListModel::addGuaranteedMilesPayMethodDrivers() { addPayMethodDrivers(int(DriverModel::PayMethod::GuaranteedMiles)); }
void SettlementsDriversListModel::add1099TaxFormDrivers() { addTaxFormDrivers(TaxFormComboBoxListModel::F1099); }
void SettlementsDriversListModel::addW2TaxFormDrivers() { addTaxFormDrivers(TaxFormComboBoxListModel::W2); }

// Type 0 stands for no restriction and sends the same unfiltered request as addAll. Other numbers
// travel as their enum key, so renaming a key in DriverModel::Type also changes what the server is
// asked.
void SettlementsDriversListModel::addDriverTypeDrivers(int type)
{
    if (type == 0) {
        requestDriverList({}, {});
        return;
    }
    requestDriverList(QStringLiteral("driverType"), QString::fromLatin1(QMetaEnum::fromType<DriverModel::Type>().valueToKey(type)));
}

void SettlementsDriversListModel::addPayMethodDrivers(int payMethod)
{
    requestDriverList(QStringLiteral("payMethod"),
                      QString::fromLatin1(QMetaEnum::fromType<DriverModel::PayMethod>().valueToKey(payMethod)));
}

void SettlementsDriversListModel::addTaxFormDrivers(int taxForm)
{
    requestDriverList(QStringLiteral("taxForm"),
                      QString::fromLatin1(QMetaEnum::fromType<TaxFormComboBoxListModel::TaxForm>().valueToKey(taxForm)));
}

// An empty filterKey means all drivers: extra stays empty and no filter is sent. The list is
// cleared before the request because reply rows are appended without the duplicate check that
// addItem makes.
void SettlementsDriversListModel::requestDriverList(const QString &filterKey, const QString &filterValue)
{
    clearEverything();
    QList<QPair<QString, QString>> extra;
    if (!filterKey.isEmpty())
        extra.append({filterKey, filterValue});
    requestList(QStringLiteral("settlements/driver-list"), extra, [this](const ReplyRow &row) {
        Item item;
        item.id = row.value(QStringLiteral("id")).toString();
        item.text = row.value(QStringLiteral("name")).toString();
        item.extraText = row.value(QStringLiteral("payTo")).toString();
        item.checked = row.value(QStringLiteral("settlementApproved")).toBool();
        m_items.append(item);
        // Pay data is stored under the id of the row just added. The driver getters look it up by
        // that text, so both must use the same id.
        storePayData(item.id, row);
    });
}

// Both the driver list and the refresh reply pass through here, so they must name these five
// columns alike. The values are matched to PayData by position, so reordering its fields means
// reordering them here and in addItem. An existing entry for the id is replaced whole.
void SettlementsDriversListModel::storePayData(const QString &id, const ReplyRow &row)
{
    m_payData.insert(id, {payMethodOf(row.value(QStringLiteral("payMethod"))), row.value(QStringLiteral("payValue")).toDouble(),
                          row.value(QStringLiteral("payToId")).toUInt(), row.value(QStringLiteral("payToOwnerId")).toUInt(),
                          row.value(QStringLiteral("payValueOwner")).toDouble()});
}

// Adds one picked driver at the end. The two unnamed numbers are accepted for the caller's sake
// and not used. The pay method arrives here as an enum number, whereas server rows carry its key
// name.
void SettlementsDriversListModel::addItem(const QString &id, bool settlementApproved, const QString &fullName,
                                          const QString &payToName, int, int, uint payToOwnerId, double payValueOwner,
                                          int payMethod, double payValue, uint payToId)
{
    // Empty or non-numeric text, "0" and an id that is already listed are dropped silently, so
    // picking the same driver twice leaves one row.
    bool number = false;
    const qulonglong value = id.toULongLong(&number);
    if (!number || value == 0 || rowOf(id) >= 0)
        return;
    // The size before the append is the new row's index: with three rows listed, the new one is
    // announced as row 3.
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    Item item;
    item.id = id;
    item.text = fullName;
    item.extraText = payToName;
    item.checked = settlementApproved;
    m_items.append(item);
    m_payData.insert(id, {payMethod, payValue, payToId, payToOwnerId, payValueOwner});
    if (settlementApproved)
        calcTotal();
    endInsertRows();
}

void SettlementsDriversListModel::calcTotal()
{
    const QStringList ids = checkedIds();
    // Taken before the empty check on purpose. When the last driver is unchecked while a request
    // is under way, the late reply no longer matches and cannot overwrite the zero total.
    const quint64 serial = ++m_totalSerial;
    if (ids.isEmpty()) {
        // Manual paychecks are dropped only when the list itself is empty. If rows remain but none
        // is checked, they are kept and count again once a driver is checked.
        if (m_items.isEmpty())
            m_paychecks.clear();
        m_total = moneyText(0);
        m_checkedItems = 0;
        emit totalChanged();
        return;
    }
    // All kept manual paychecks are sent, including those of drivers who are not checked at the
    // moment; "ids" tells which drivers are approved.
    QVariantList paychecks;
    for (auto it = m_paychecks.cbegin(); it != m_paychecks.cend(); ++it) {
        paychecks.append(QVariantMap{{QStringLiteral("id"), it.key().toLongLong()},
                                     {QStringLiteral("value"), it->value},
                                     {QStringLiteral("flatUnits"), it->flatUnits}});
    }
    DB::ForeignKey company(invoicingCompanyId());
    const HttpParams body{{QStringLiteral("cutoffDate"), cutoffDate().toString(QStringLiteral("yyyy-MM-dd"))},
                          {QStringLiteral("invoicingCompanyId"), QVariant::fromValue(company)},
                          {QStringLiteral("ids"), ids},
                          {QStringLiteral("manualPaychecks"), paychecks},
                          {QStringLiteral("type"), m_settlementType}};
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Fixed at request time so that the count shown belongs to the total that comes back, even if
    // the rows have changed by then.
    const int count = int(ids.size());
    connect(request, &HttpRequest::finished, this, [this, serial, count](const HttpResult &result) {
        // If a fifth driver is approved while the request for four is pending, the serial goes
        // from 1 to 2 and reply 1 is ignored, whichever arrives first.
        if (serial != m_totalSerial)
            return;
        // After a failure the previous total and count stay as they were, and only the error is
        // reported.
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // Both fields are set directly and signalled once. Going through the setters could emit
        // totalChanged while the total is new and the count still old.
        m_total = moneyText(result.firstRow().value(QStringLiteral("total")).toDouble());
        m_checkedItems = count;
        emit totalChanged();
    });
    request->post(QStringLiteral("settlements/totals"), body);
}

SettlementsInterface *SettlementsDriversListModel::makeItemModel(const QString &id)
{
    return new SettlementsDriverModel(id.toUInt(), this);
}

// The row is resolved to a driver id through m_items, so call this while the row is still listed;
// afterwards the same index means another driver or none. It does not ask for a new total.
void SettlementsDriversListModel::removeFromPaycheckMap(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_paychecks.remove(m_items.at(row).id);
}

void SettlementsDriversListModel::updatePaycheckMap(const QString &driverId, double value, double flatUnits)
{
    if (value == 0)
        return;
    // A second paycheck for the same driver replaces the first one, and the new total is requested
    // at once.
    m_paychecks.insert(driverId, {value, flatUnits});
    calcTotal();
}

// Uses constFind because a default PayData would answer 0 for an unknown driver. A driver who is
// known but came with an unrecognised method name gets -1, not the Percent fallback.
int SettlementsDriversListModel::driverPayMethod(const QString &driverId) const
{
    const auto found = m_payData.constFind(driverId);
    return found == m_payData.cend() ? int(DriverModel::PayMethod::Percent) : found->payMethod;
}

double SettlementsDriversListModel::driverPayValue(const QString &driverId) const
{
    // value() returns a default PayData for an unknown id and adds no entry to the hash, so asking
    // never changes the kept data. The three getters below work the same way.
    return m_payData.value(driverId).payValue;
}

uint SettlementsDriversListModel::driverPayToId(const QString &driverId) const
{
    return m_payData.value(driverId).payToId;
}

uint SettlementsDriversListModel::driverPayToOwnerId(const QString &driverId) const
{
    return m_payData.value(driverId).payToOwnerId;
}

double SettlementsDriversListModel::driverPayValueOwner(const QString &driverId) const
{
    return m_payData.value(driverId).payValueOwner;
}

// Reads listed drivers again from the "drivers" table, limited to those whose freezePayable equals
// 0. The columns named here must cover what the row handler and storePayData read.
void SettlementsDriversListModel::refresh(int currentIndex)
{
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    refreshRows(currentIndex, QStringLiteral("drivers"),
                {QStringLiteral("id"), QStringLiteral("settlementApproved"), QStringLiteral("fuelCardDeducted"),
                 QStringLiteral("deductTolls"), QStringLiteral("driverFullName"), QStringLiteral("payToOwnerId"),
                 QStringLiteral("payToId"), QStringLiteral("payValueOwner"), QStringLiteral("payMethod"),
                 QStringLiteral("payValue"), QStringLiteral("payToName")},
                {filters.formatColumnFilter(QStringLiteral("freezePayable"), HttpFilterFormatter::Equal, 0)},
                [this](const ReplyRow &row) {
                    Item item;
                    item.id = row.value(QStringLiteral("id")).toString();
                    // This table calls the names driverFullName and payToName, while the driver
                    // list reply calls them name and payTo. Both end up in the same Item fields.
                    item.text = row.value(QStringLiteral("driverFullName")).toString();
                    item.extraText = row.value(QStringLiteral("payToName")).toString();
                    item.checked = row.value(QStringLiteral("settlementApproved")).toBool();
                    // The visible row and the pay data are renewed together, so a driver prepared
                    // after a refresh uses the new pay values. The id is returned to tell
                    // refreshRows which driver this row was.
                    overwriteRows(item);
                    storePayData(item.id, row);
                    return item.id;
                });
}

#include "moc_settlementsdriverslistmodel.cpp"
