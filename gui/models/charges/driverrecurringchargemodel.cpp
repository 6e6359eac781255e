#include "gui/models/charges/driverrecurringchargemodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistsearchrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

// The value of the member a record names; -1 (all bits set once unsigned) for
// a missing name or one the enumeration lacks.
template<typename Enum>
uint enumValue(const QVariant &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(name.toString().toLatin1().constData(), &ok);
    return uint(ok && name.typeId() == QMetaType::QString ? value : -1);
}

// A record id of a reply: the unsigned number as decimal text, empty for 0.
QString idText(const QVariant &value)
{
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

QVariant key(const QString &id)
{
    return QVariant::fromValue(DB::ForeignKey(id));
}

template<typename T>
bool differs(const T &a, const T &b)
{
    if constexpr (std::is_floating_point_v<T>)
        return a != b || std::isnan(b);
    else
        return a != b;
}

} // namespace

DriverRecurringChargeModel::DriverRecurringChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverRecurringChargePage.qml"), parent)
    , m_deductionDayModel(new WeekDayComboBoxListModel(this))
    , m_recurringModel(new RecurringComboBoxListModel(this))
    , m_typeModel(new ChargesTypeComboBoxListModel(this))
    , m_subtypeModel(new ComboBoxListModel(this))
{
}

QString DriverRecurringChargeModel::subtypeName(int subtype)
{
    switch (subtype) {
    case None: return QStringLiteral(" ");
    case EquipmentLeasingMiles: return tr("Equipment Leasing (per miles)");
    case Escrow: return tr("Escrow/Security Deposit");
    case EquipmentLeasingOdometer: return tr("Equipment Leasing (per odometer)");
    case Reefer: return tr("Reefer Deduction");
    case Advance: return tr("Advance");
    case PercentGrossPay: return tr("Percent Gross Pay");
    }
    return QString();
}

#define DRC_DATA_SETTER(Name, Type, member)                                                                          \
    void DriverRecurringChargeModel::Name(Type value)                                                               \
    {                                                                                                                \
        if (!differs(member, value))                                                                                 \
            return;                                                                                                  \
        member = value;                                                                                              \
        emit dataChanged();                                                                                          \
    }

DRC_DATA_SETTER(setDescription, const QString &, m_description)
DRC_DATA_SETTER(setStartDate, const QDate &, m_startDate)
DRC_DATA_SETTER(setEndDate, const QDate &, m_endDate)
DRC_DATA_SETTER(setCountLimit, qlonglong, m_countLimit)
DRC_DATA_SETTER(setRate, double, m_rate)
DRC_DATA_SETTER(setRateLimit, double, m_rateLimit)
DRC_DATA_SETTER(setFixedCharge, double, m_fixedCharge)
DRC_DATA_SETTER(setRatePerMile, double, m_ratePerMile)
DRC_DATA_SETTER(setChargeDay, uint, m_chargeDay)
DRC_DATA_SETTER(setType, uint, m_type)
DRC_DATA_SETTER(setOwnerCharge, bool, m_ownerCharge)
DRC_DATA_SETTER(setPauseDuringPto, bool, m_pauseDuringPto)

#undef DRC_DATA_SETTER

void DriverRecurringChargeModel::setDriverId(const QString &id)
{
    if (m_driverId == id)
        return;
    m_driverIdList.removeOne(m_driverId);
    m_driverId = DB::ForeignKey(id).text();
    if (DB::ForeignKey(m_driverId).isValid() && !m_driverIdList.contains(m_driverId))
        m_driverIdList.append(m_driverId);
    emit dataChanged();
}

void DriverRecurringChargeModel::setTruckId(const QString &id)
{
    if (m_truckId == id)
        return;
    m_truckId = DB::ForeignKey(id).text();
    emit dataChanged();
}

void DriverRecurringChargeModel::setTrailerId(const QString &id)
{
    if (m_trailerId == id)
        return;
    m_trailerId = DB::ForeignKey(id).text();
    emit dataChanged();
}

void DriverRecurringChargeModel::setAccountId(const QString &id)
{
    if (m_accountId == id)
        return;
    m_accountId = DB::ForeignKey(id).text();
    emit dataChanged();
}

void DriverRecurringChargeModel::setInvoicingCompany(const QString &id)
{
    if (m_invoicingCompany == id)
        return;
    m_invoicingCompany = DB::ForeignKey(id).text();
    emit invoicingCompanyChanged();
}

void DriverRecurringChargeModel::setChargesCodeId(const QString &id)
{
    if (m_chargesCodeId == id)
        return;
    m_chargesCodeId = DB::ForeignKey(id).text();
    emit chargesCodeIdChanged();
}

void DriverRecurringChargeModel::setCollectDataFrom(const QDate &date)
{
    if (m_collectDataFrom == date)
        return;
    m_collectDataFrom = date;
    emit collectDataFromChanged();
}

void DriverRecurringChargeModel::setRecurring(uint recurring)
{
    if (m_recurring == recurring)
        return;
    m_recurring = recurring;
    emit recurringChanged();
}

void DriverRecurringChargeModel::setSubtype(uint subtype)
{
    if (m_subtype == subtype)
        return;
    m_subtype = subtype;
    emit subtypeChanged();
}

void DriverRecurringChargeModel::setOwnerChargeEnabled(bool enabled)
{
    if (m_ownerChargeEnabled == enabled)
        return;
    m_ownerChargeEnabled = enabled;
    emit ownerChargeEnabledChanged();
}

void DriverRecurringChargeModel::setShowBalanceInSettlement(bool show)
{
    if (m_showBalanceInSettlement == show)
        return;
    m_showBalanceInSettlement = show;
    emit showBalanceInSettlementChanged();
}

void DriverRecurringChargeModel::setDriverVisible(bool visible)
{
    if (m_driverVisible == visible)
        return;
    m_driverVisible = visible;
    emit driverVisibleChanged();
}

void DriverRecurringChargeModel::fillSubtype()
{
    const uint remembered = m_subtype;
    setSubtype(None);
    m_subtypeModel->clear();
    m_subtypeModel->addItem(subtypeName(None), uint(None));
    const auto add = [this](Subtype subtype) { m_subtypeModel->addItem(subtypeName(subtype), uint(subtype)); };
    const bool oneDriver = m_driverIdList.size() <= 1;
    switch (m_type) {
    case ChargesTypeComboBoxListModel::Deduction:
        add(EquipmentLeasingMiles);
        if (m_driversSelection == SingleDriver) {
            add(EquipmentLeasingOdometer);
            add(Reefer);
        }
        if (oneDriver) {
            add(Escrow);
            add(Advance);
        }
        break;
    case ChargesTypeComboBoxListModel::Reimbursement:
        if (oneDriver)
            add(Escrow);
        break;
    case ChargesTypeComboBoxListModel::Earnings:
        if (oneDriver)
            add(Advance);
        break;
    default:
        break;
    }
    if (m_subtypeModel->indexOfValue(remembered) >= 0)
        setSubtype(remembered);
}

void DriverRecurringChargeModel::clearData()
{
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::DriverEdit)
                && !RightsChecker::instance().hasRight(RightsChecker::Settlements));
    m_description.clear();
    m_startDate = QDate();
    m_endDate = QDate();
    // A new charge never keeps the date of the record shown before.
    setCollectDataFrom(QDate());
    m_countLimit = 0;
    m_rate = 0;
    m_rateLimit = 0;
    m_fixedCharge = 0;
    m_ratePerMile = 0;
    m_chargeDay = 0;
    m_recurring = 0;
    m_type = ChargesTypeComboBoxListModel::Deduction;
    m_subtype = None;
    m_truckId.clear();
    m_trailerId.clear();
    m_accountId.clear();
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
    m_driverIdList.clear();
    setChargesCodeId(QString());
    m_ownerCharge = false;
    m_pauseDuringPto = false;
    setShowBalanceInSettlement(false);
    emit dataChanged();
}

void DriverRecurringChargeModel::loadNew()
{
    auto &filters = HttpFilterFormatter::instance();
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("id"), QStringLiteral("trailerId")});
    HttpListRequest::setSort(query, {QStringLiteral("driverId")});
    HttpListRequest::setSearch(
        query, {filters.formatCondition(
                   HttpFilterFormatter::Or,
                   QStringList{filters.formatColumnFilter(QStringLiteral("driverId"), HttpFilterFormatter::Equal, m_driverId),
                               filters.formatColumnFilter(QStringLiteral("coDriverId"), HttpFilterFormatter::Equal,
                                                          m_driverId)})});
    auto *request = new HttpListSearchRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            if (DB::ForeignKey(m_driverId).isValid()) {
                const QVariantMap row = result.firstRow();
                m_truckId = idText(row.value(QStringLiteral("id")));
                m_trailerId = idText(row.value(QStringLiteral("trailerId")));
                emit dataChanged();
            }
            if (m_driversSelection != SingleDriver) {
                m_subtypeModel->removeItem(uint(EquipmentLeasingOdometer));
                m_subtypeModel->removeItem(uint(Reefer));
            }
        }
        emit loaded(false);
    }, Qt::QueuedConnection);
    request->getWithQuery(QUrl(QStringLiteral("%1/list/search").arg(QStringLiteral("trucks"))), query);
}

void DriverRecurringChargeModel::loadExisting()
{
    const QString driverBefore = m_driverId;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("account"), true}, {QStringLiteral("driver"), true}},
                              true);
    requestRecord({.path = recordPath(QStringLiteral("driver-recurring-charges")),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this, driverBefore] {
                       if (DB::ForeignKey(driverBefore).isValid() && !m_driverIdList.contains(driverBefore))
                           m_driverIdList.append(driverBefore);
                       readRecord(recordData);
                   }});
}

void DriverRecurringChargeModel::readRecord(const QVariantMap &row)
{
    m_description = row.value(QStringLiteral("description")).toString();
    m_startDate = row.value(QStringLiteral("dateFrom")).toDate();
    m_endDate = row.value(QStringLiteral("dateTo")).toDate();
    m_driverId = idText(row.value(QStringLiteral("driverId")));
    m_chargeDay = enumValue<WeekDayComboBoxListModel::WeekDay>(row.value(QStringLiteral("deductionDay")));
    m_type = enumValue<ChargesTypeComboBoxListModel::Type>(row.value(QStringLiteral("type")));
    m_truckId = idText(row.value(QStringLiteral("truckId")));
    m_trailerId = idText(row.value(QStringLiteral("trailerId")));
    setInvoicingCompany(row.value(QStringLiteral("account.companyId")).toString());
    m_accountId = idText(row.value(QStringLiteral("accountId")));
    m_chargesCodeId = idText(row.value(QStringLiteral("chargesCodeId")));
    m_ownerCharge = row.value(QStringLiteral("ownerCharge")).toBool();
    setOwnerChargeEnabled(driverHasOwner(row));
    m_pauseDuringPto = row.value(QStringLiteral("pauseDuringPto")).toBool();
    emit chargesCodeIdChanged();
    setSubtype(enumValue<Subtype>(row.value(QStringLiteral("subtype"))));
    setRecurring(enumValue<RecurringComboBoxListModel::Recurring>(row.value(QStringLiteral("recurring"))));
    setCollectDataFrom(row.value(QStringLiteral("collectDataFrom")).toDate());
    setShowBalanceInSettlement(row.value(QStringLiteral("showBalanceInSettlement")).toBool());
    fillSubtype();
    m_rate = row.value(QStringLiteral("rate")).toDouble();
    m_rateLimit = row.value(QStringLiteral("rateLimit")).toDouble();
    m_countLimit = row.value(QStringLiteral("countLimit")).toInt();
    m_fixedCharge = row.value(QStringLiteral("fixedCharge")).toDouble();
    m_ratePerMile = row.value(QStringLiteral("ratePerMile")).toDouble();
    // The load step emits dataChanged() next.
}

void DriverRecurringChargeModel::saveItem()
{
    QVariantMap body{
        {QStringLiteral("rateLimit"), m_rateLimit},
        {QStringLiteral("countLimit"), m_countLimit},
        {QStringLiteral("dateFrom"), m_startDate},
        {QStringLiteral("collectDataFrom"), m_collectDataFrom},
        {QStringLiteral("dateTo"), m_endDate},
        {QStringLiteral("recurring"), m_recurring},
        {QStringLiteral("deductionDay"), m_chargeDay},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("type"), m_type},
        {QStringLiteral("accountId"), key(m_accountId)},
        {QStringLiteral("subtype"), m_subtype},
        {QStringLiteral("fixedCharge"), m_fixedCharge},
        {QStringLiteral("ratePerMile"), m_ratePerMile},
        {QStringLiteral("truckId"), key(m_subtype == EquipmentLeasingOdometer ? m_truckId : QString())},
        {QStringLiteral("trailerId"), key(m_subtype == Reefer ? m_trailerId : QString())},
        {QStringLiteral("chargesCodeId"), key(m_chargesCodeId)},
        {QStringLiteral("showBalanceInSettlement"), m_showBalanceInSettlement},
        {QStringLiteral("ownerCharge"), m_ownerCharge},
        {QStringLiteral("selection"), m_driversSelection},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("pauseDuringPto"), m_pauseDuringPto},
    };
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    QString path;
    bool post = isNew();
    if (!isNew()) {
        const QString id = DB::ForeignKey::pathSegment(itemId());
        if (!driver.isEmpty() && !id.isEmpty())
            path = QStringLiteral("drivers/%1/recurring-charges/%2").arg(driver, id);
    } else if (m_driversSelection != SingleDriver) {
        path = QStringLiteral("driver-recurring-charges/bulk");
    } else if (!driver.isEmpty()) {
        body.insert(QStringLiteral("driverId"), key(m_driverId));
        path = QStringLiteral("drivers/%1/recurring-charges").arg(driver);
    }
    if (path.isEmpty()) {
        // No path can be made of an id that is not a record id.
        setErrorText(tr("The recurring charge cannot be saved: its driver or record id is not valid."));
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, post](const HttpResult &result) {
        if (post)
            setItemId(result.firstRow().value(QStringLiteral("id")).toString());
        setErrorText(result.errorString());
        emit saved(result.isSuccess());
    }, Qt::QueuedConnection);
    if (post)
        request->post(path, body);
    else
        request->put(path, body);
}

#include "moc_driverrecurringchargemodel.cpp"
