/*
 * Edits one charge of a driver: it fills the type and subtype choices, loads and saves the record
 * over HTTP and decides how much of it may be changed. The claim and maintenance links narrow the
 * types on offer, while the opening page decides the edit right. Loads wait for the list of driver
 * groups first, and they carry a load serial so that an answer overtaken by a later load is
 * dropped. Reading a record sets the links before the type, because rebuilding the choices resets
 * a value they do not offer.
 */
#include "gui/models/drivers/driverchargemodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/charges/driverrecurringchargemodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

#include <cmath>
#include <functional>

namespace {

// The value of an enumerator named in a record; -1 for a name the enumeration lacks.
template<typename Enum>
int enumValue(const QVariant &name)
{
    // Names are looked up from text alone, so a value of another kind, a number included, gives
    // -1.
    if (name.typeId() != QMetaType::QString)
        return -1;
    bool ok = false;
    // The name has to match the enumerator's spelling, letter case included; otherwise ok turns
    // false.
    const int value = QMetaEnum::fromType<Enum>().keyToValue(name.toString().toLatin1().constData(), &ok);
    return ok ? value : -1;
}

// A record id of a reply: the unsigned number as decimal text, empty for 0.
QString idText(const QVariant &value)
{
    // Text that is not a number also converts to 0: 42 gives "42", while 0, a null value and "abc"
    // give the empty text.
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

// Rebuilds a choice list and keeps the chosen value when it is still offered.
void refill(ComboBoxListModel *list, uint &value, const QList<QPair<QString, uint>> &rows,
            const std::function<void()> &changed)
{
    // The value drops to 0 and is announced before the rows change, so a listener does not keep a
    // value that the emptied list lacks. Example: with Earnings chosen and a claim then set, the
    // value becomes 0, the new rows hold the deduction alone, and the value stays 0. A value still
    // on offer is put back and announced a second time.
    const uint remembered = value;
    if (value != 0) {
        value = 0;
        changed();
    }
    list->clear();
    for (const auto &[text, row] : rows)
        list->addItem(text, row);
    if (remembered != 0 && list->indexOfValue(remembered) >= 0) {
        value = remembered;
        changed();
    }
}

} // namespace

// Members are initialised in the order the class declares them, so m_driverGroupsModel has to stay
// declared before m_groupsLoader, which takes its pointer.
DriverChargeModel::DriverChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverChargePage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_typesModel(new ComboBoxListModel(this))
    , m_subtypesModel(new ComboBoxListModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
{
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
    // No link is set yet, so the three types are offered. Type and subtype are still 0, so refill
    // announces nothing.
    fillTypes();
    fillSubtype();
}

bool DriverChargeModel::holdsPageRight(uint page)
{
    // Each case sets the right and the default branch returns, so hasRight is not reached with an
    // unset value.
    RightsChecker::Right right;
    switch (page) {
    case Driver: right = RightsChecker::DriverChargesEdit; break;
    case Claim: right = RightsChecker::ClaimEdit; break;
    case Order: right = RightsChecker::OrderEdit; break;
    case Maintenance: right = RightsChecker::MaintenanceEdit; break;
    case Settlement: right = RightsChecker::Settlements; break;
    default: return false;
    }
    return RightsChecker::instance().hasRight(right);
}

// Looks at the page's right alone. The limits that depend on the loaded record are added by
// decideReadOnly.
void DriverChargeModel::applyReadOnlyRule()
{
    setReadOnly(!holdsPageRight(m_page));
}

void DriverChargeModel::fillTypes()
{
    using Type = ChargesTypeComboBoxListModel;
    // The rows follow from two links: with a claim there is the deduction alone, with a
    // maintenance record and no claim there are deduction and reimbursement, with neither there
    // are three. An order link does not change them.
    QList<QPair<QString, uint>> rows{{Type::typeName(Type::Deduction), Type::Deduction}};
    if (!DB::ForeignKey(m_claimId).isValid()) {
        rows.append({Type::typeName(Type::Reimbursement), Type::Reimbursement});
        if (!DB::ForeignKey(m_maintenanceId).isValid())
            rows.append({Type::typeName(Type::Earnings), Type::Earnings});
    }
    refill(m_typesModel, m_type, rows, [this] { emit typeChanged(); });
}

// setType does not call this, so the rows follow a new type when a caller asks for it.
void DriverChargeModel::fillSubtype()
{
    using Charge = DriverRecurringChargeModel;
    // The blank row is a single space, never translated.
    QList<QPair<QString, uint>> rows{{QStringLiteral(" "), Charge::None}};
    const auto add = [&rows](Charge::Subtype subtype) { rows.append({Charge::subtypeName(subtype), subtype}); };
    // Refilling keeps a subtype that both types share: Advance chosen for a deduction survives a
    // change to earnings, but becomes 0 for a reimbursement, which offers Escrow. A type outside
    // these three leaves the blank row alone.
    switch (m_type) {
    case ChargesTypeComboBoxListModel::Deduction:
        add(Charge::Escrow);
        add(Charge::Advance);
        break;
    case ChargesTypeComboBoxListModel::Reimbursement:
        add(Charge::Escrow);
        break;
    case ChargesTypeComboBoxListModel::Earnings:
        add(Charge::Advance);
        break;
    default:
        break;
    }
    refill(m_subtypesModel, m_subtype, rows, [this] { emit subtypeChanged(); });
}

void DriverChargeModel::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit dataChanged();
}

void DriverChargeModel::setInvoicingCompany(const QString &id)
{
    // The id is normalised before it is compared, so "0" given while the stored id is empty counts
    // as no change and emits nothing.
    const QString stored = DB::ForeignKey(id).text();
    if (m_invoicingCompany == stored)
        return;
    m_invoicingCompany = stored;
    emit invoicingCompanyChanged();
}

void DriverChargeModel::setAccountId(const QString &id)
{
    const QString stored = DB::ForeignKey(id).text();
    if (m_accountId == stored)
        return;
    m_accountId = stored;
    emit dataChanged();
}

// Shared by the claim, maintenance and order setters; the result tells the caller whether to emit
// its own signal. link refers to the member itself and is stored before fillTypes, which reads the
// claim and maintenance members to choose its rows. The caller's signal therefore comes when the
// type list already fits the new link.
bool DriverChargeModel::setLink(QString &link, const QString &id)
{
    if (link == id)
        return false;
    link = DB::ForeignKey(id).text();
    applyReadOnlyRule();
    fillTypes();
    return true;
}

void DriverChargeModel::setClaimId(const QString &id)
{
    if (setLink(m_claimId, id))
        emit claimIdChanged();
}

void DriverChargeModel::setMaintenanceId(const QString &id)
{
    if (setLink(m_maintenanceId, id))
        emit maintenanceIdChanged();
}

void DriverChargeModel::setOrderId(const QString &id)
{
    if (setLink(m_orderId, id))
        emit orderIdChanged();
}

// Choosing a driver starts two steps: the group list is loaded, then the driver's own groups are
// fetched and ticked in it.
void DriverChargeModel::setDriverId(const QString &id)
{
    if (m_driverId == id)
        return;
    m_driverId = DB::ForeignKey(id).text();
    emit dataChanged();
    // A record loaded after the driver was chosen brings its own groups; the
    // driver's defaults must not land over them.
    const quint64 serial = loadSerial();
    // The ticks need rows to land on, so the check runs as the loader's callback and not right
    // away.
    m_groupsLoader->load([this, serial] { checkDriverGroups(serial); });
}

// Both conditions count. A later load for a new charge changes the serial but leaves isNew true,
// so the driver's default groups still apply there.
bool DriverChargeModel::recordLoadedSince(quint64 serial) const
{
    return serial != loadSerial() && !isNew();
}

void DriverChargeModel::checkDriverGroups(quint64 serial)
{
    if (recordLoadedSince(serial))
        return;
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    // Without rows there is nothing to tick, and without a usable driver id the path would end at
    // "drivers/".
    if (m_driverGroupsModel->rowCount() == 0 || driver.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The model is the context of the connection, so Qt drops the callback if the model is
    // destroyed before the reply arrives.
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // The serial is tested a second time because a record may have been asked for while this
        // reply was on its way.
        if (!result.isSuccess() || recordLoadedSince(serial))
            return;
        QVariantList ids;
        for (const QVariant &group : result.firstRow().value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("drivers/%1").arg(driver));
}

void DriverChargeModel::setChargesCodeId(const QString &id)
{
    const QString stored = DB::ForeignKey(id).text();
    if (m_chargesCodeId == stored)
        return;
    m_chargesCodeId = stored;
    emit chargesCodeIdChanged();
}

void DriverChargeModel::setDate(const QDate &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dataChanged();
}

void DriverChargeModel::setRate(double rate)
{
    // NaN does not equal itself, so an emptied rate is stored and announced on each call.
    if (m_rate == rate && !std::isnan(rate))
        return;
    m_rate = rate;
    emit dataChanged();
}

void DriverChargeModel::setEngineHours(qint64 hours)
{
    if (m_engineHours == hours)
        return;
    m_engineHours = hours;
    emit dataChanged();
}

void DriverChargeModel::setMileage(double mileage)
{
    // As with the rate, NaN counts as a change each time.
    if (m_mileage == mileage && !std::isnan(mileage))
        return;
    m_mileage = mileage;
    emit dataChanged();
}

void DriverChargeModel::setMoveStatus(uint status)
{
    if (m_moveStatus == status)
        return;
    m_moveStatus = status;
    emit dataChanged();
}

void DriverChargeModel::setType(uint type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void DriverChargeModel::setSubtype(uint subtype)
{
    if (m_subtype == subtype)
        return;
    m_subtype = subtype;
    emit subtypeChanged();
}

void DriverChargeModel::setPage(uint page)
{
    if (m_page == page)
        return;
    m_page = page;
    // The rule is applied before either signal, so listeners read a state that fits the new page.
    applyReadOnlyRule();
    // The editor host takes the read-only state again.
    emit loaded(true);
    emit pageChanged();
}

void DriverChargeModel::setOwnerCharge(bool ownerCharge)
{
    if (m_ownerCharge == ownerCharge)
        return;
    m_ownerCharge = ownerCharge;
    emit dataChanged();
}

void DriverChargeModel::setOwnerChargeEnabled(bool enabled)
{
    if (m_ownerChargeEnabled == enabled)
        return;
    m_ownerChargeEnabled = enabled;
    emit ownerChargeEnabledChanged();
}

void DriverChargeModel::setAddAccessorial(bool add)
{
    if (m_addAccessorial == add)
        return;
    m_addAccessorial = add;
    emit dataChanged();
}

void DriverChargeModel::setAddAccessorialVisible(bool visible)
{
    if (m_addAccessorialVisible == visible)
        return;
    m_addAccessorialVisible = visible;
    emit dataChanged();
}

// Values with a signal of their own go through their setters; the rest are assigned directly and
// covered by the one dataChanged at the end.
void DriverChargeModel::clearData()
{
    applyReadOnlyRule();
    m_description.clear();
    m_date = QDate();
    setClaimId(QString());
    setOrderId(QString());
    setMaintenanceId(QString());
    m_rate = 0;
    // Set after the links are cleared, since clearing one rebuilds the type list and may reset the
    // type.
    setType(ChargesTypeComboBoxListModel::Deduction);
    setSubtype(DriverRecurringChargeModel::None);
    // The company comes from the configuration, so a new charge starts with that company and no
    // account.
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
    m_accountId.clear();
    m_recurringChargeId.clear();
    m_negativeSettlementId.clear();
    m_ownerCharge = false;
    setChargesCodeId(QString());
    emit dataChanged();
}

// A new charge asks for no record and is ready once the group list has come. The serial is taken
// before the wait, so a load started in the meantime is not reported from here.
void DriverChargeModel::loadNew()
{
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            emit loaded(false);
    });
}

// The group list is loaded first because readRecord ticks the record's groups in it and skips them
// when it has no rows.
void DriverChargeModel::loadExisting()
{
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial != loadSerial())
            return;
        const QString driver = DB::ForeignKey::pathSegment(m_driverId);
        const QString id = DB::ForeignKey::pathSegment(itemId());
        // Driver 12 and record 34 give "drivers/12/charges/34". If either segment is empty the
        // whole path is empty, so no request goes to something like "drivers//charges/34".
        const QString path =
            driver.isEmpty() || id.isEmpty() ? QString() : QStringLiteral("drivers/%1/charges/%2").arg(driver, id);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
        HttpRequest::setRelations(query,
                                  QJsonObject{{QStringLiteral("account"), true},
                                              {QStringLiteral("driver"), true},
                                              {QStringLiteral("driverGroups"), true},
                                              {QStringLiteral("order"), true}},
                                  true);
        requestRecord({.path = path,
                       .invalidText = tr("The charge cannot be read: its driver or record id is not valid."),
                       .query = query,
                       .read = [this] { readRecord(); },
                       .settled = [this](LoadOutcome) { decideReadOnly(); },
                       .reportInvalid = true,
                       .reportFailure = true});
    });
}

// Keys such as "account.companyId" and "order.status" are flat names with a dot in them, looked up
// directly in the row and not in nested maps.
void DriverChargeModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_description = row.value(QStringLiteral("description")).toString();
    m_date = row.value(QStringLiteral("date")).toDate();
    m_rate = row.value(QStringLiteral("rate")).toDouble();
    m_engineHours = row.value(QStringLiteral("engineHours")).toLongLong();
    m_mileage = row.value(QStringLiteral("mileage")).toDouble();
    // The links come before the type. If a claim of the previous record were still set, the
    // rebuild would not offer Earnings, and a type read earlier would be reset to 0.
    setOrderId(row.value(QStringLiteral("orderId")).toString());
    setClaimId(row.value(QStringLiteral("claimId")).toString());
    setMaintenanceId(row.value(QStringLiteral("maintenanceId")).toString());
    setType(uint(enumValue<ChargesTypeComboBoxListModel::Type>(row.value(QStringLiteral("type")))));
    setInvoicingCompany(row.value(QStringLiteral("account.companyId")).toString());
    m_accountId = idText(row.value(QStringLiteral("accountId")));
    // Assigned directly and not through setDriverId, which would start fetching the driver's
    // default groups; the record brings its own.
    m_driverId = idText(row.value(QStringLiteral("driverId")));
    m_recurringChargeId = idText(row.value(QStringLiteral("recurringChargeId")));
    // The order's status, as a number or as the name of a status; anything
    // else counts as no status.
    const QVariant status = row.value(QStringLiteral("order.status"));
    // A status of "3" or 3 is taken as the number 3. A known name is turned into its enumerator's
    // value, and an unknown one gives -1, which max raises to 0.
    bool isNumber = false;
    const uint number = status.toString().toUInt(&isNumber);
    if (isNumber)
        m_moveStatus = number;
    else
        m_moveStatus = uint(std::max(0, enumValue<OrderModel::Status>(status)));
    m_ownerCharge = row.value(QStringLiteral("ownerCharge")).toBool();
    setOwnerChargeEnabled(driverHasOwner(row));
    m_chargesCodeId = idText(row.value(QStringLiteral("chargesCodeId")));
    m_settlementId = idText(row.value(QStringLiteral("settlementId")));
    m_negativeSettlementId = idText(row.value(QStringLiteral("negativeSettlementId")));
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
    // The code id was assigned above without its setter, so its signal is sent here.
    emit chargesCodeIdChanged();
    // The subtype rows may still belong to another type, as setType does not rebuild them. A
    // subtype that has a name but no row is therefore appended, so that the value set below can be
    // shown.
    const int subtype = enumValue<DriverRecurringChargeModel::Subtype>(row.value(QStringLiteral("subtype")));
    const QString text = DriverRecurringChargeModel::subtypeName(subtype);
    if (m_subtypesModel->indexOfValue(uint(subtype)) < 0 && !text.isEmpty())
        m_subtypesModel->addItem(text, uint(subtype));
    setSubtype(uint(subtype));
}

// Adds the record's limits, from strictest to mildest. The first two checks lock the whole charge
// and return; the last one leaves parts of it open.
void DriverChargeModel::decideReadOnly()
{
    // A negative settlement or a missing page right locks the charge whatever the order's status
    // is.
    if (DB::ForeignKey(m_negativeSettlementId).isValid() || !holdsPageRight(m_page)) {
        setReadOnly(true);
        return;
    }
    // A completed order locks the charge for everyone. An invoiced one locks it unless the user
    // holds OrderEditFinalData.
    if (m_moveStatus == uint(OrderModel::Status::Completed)
        || (m_moveStatus == uint(OrderModel::Status::Invoiced)
            && !RightsChecker::instance().hasRight(RightsChecker::OrderEditFinalData))) {
        setReadOnly(true);
        return;
    }
    // readOnlyAccount(false) has to follow readOnlyCharge(true), so that the account is released
    // after the general lock. As text, the QBListID value counts as true unless it is empty, "0"
    // or "false".
    if (DB::ForeignKey(m_settlementId).isValid()) {
        emit readOnlyCharge(true);
        // Not yet exported to the accounting package: its account may still change.
        if (!recordData.value(QStringLiteral("extraData.QBListID")).toBool())
            emit readOnlyAccount(false);
    }
}

// A new charge needs a usable driver id, an existing one a usable record id as well. Otherwise the
// save ends here with saved(false) and no request is sent.
void DriverChargeModel::saveItem()
{
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The charge cannot be saved: its driver or record id is not valid."));
        emit saved(false);
        return;
    }
    const auto key = [](const QString &text) { return QVariant::fromValue(DB::ForeignKey(text)); };
    // Type and subtype go out as numbers, although readRecord expects them back as enumerator
    // names.
    QVariantMap body{
        {QStringLiteral("ownerCharge"), m_ownerCharge},
        {QStringLiteral("accountId"), key(m_accountId)},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("type"), m_type},
        {QStringLiteral("subtype"), m_subtype},
        {QStringLiteral("chargesCodeId"), key(m_chargesCodeId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    // The links and the mileage are sent when the charge is created; an edit leaves them out of
    // the body.
    if (isNew()) {
        body.insert(QStringLiteral("claimId"), key(m_claimId));
        // Without this right the order link is left out and the charge is still created.
        if (RightsChecker::instance().hasRight(RightsChecker::OrderExtraPay))
            body.insert(QStringLiteral("orderId"), key(m_orderId));
        body.insert(QStringLiteral("maintenanceId"), key(m_maintenanceId));
        body.insert(QStringLiteral("mileage"), m_mileage);
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &DriverChargeModel::saveFinished, Qt::QueuedConnection);
    // The path of a new charge ends at the collection; an existing one is addressed by its own id.
    if (isNew())
        request->post(QStringLiteral("drivers/%1/charges").arg(driver), body);
    else
        request->put(QStringLiteral("drivers/%1/charges/%2").arg(driver, id), body);
}

void DriverChargeModel::splitCharge(double rate)
{
    // Both ids are needed, so a charge that has not been saved yet cannot be split.
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || id.isEmpty()) {
        emit error(tr("The charge cannot be split: its driver or record id is not valid."), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // A failed split leaves the rate as it was and reports through error, without saved(false).
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            // Tell the user why nothing happened.
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The remaining rate is taken from the reply and not calculated here, so it matches what
        // the server stored.
        m_rate = result.firstRow().value(QStringLiteral("rate")).toDouble();
        emit dataChanged();
        emit saved(true);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("drivers/%1/charges/%2/split").arg(driver, id),
                  QVariantMap{{QStringLiteral("splitRate"), rate}});
}

#include "moc_driverchargemodel.cpp"
