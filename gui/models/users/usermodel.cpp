#include "gui/models/users/usermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/gendercomboboxlistmodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/safety/enumkey.h"
#include "gui/models/settlements/usersettlementslistmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/users/userrightstreemodel.h"

#include <QMetaEnum>
#include <span>

namespace {

using R = RightsChecker;

// The rights each user type starts with; order and repeats do not matter.
const int kDispatcherRights[] = {
    R::DriverView, R::DriverAdd, R::DriverEdit, R::DriverDelete, R::TruckView, R::TruckAdd, R::TruckEdit,
    R::TruckDelete, R::TrailerView, R::TrailerAdd, R::TrailerEdit, R::TrailerDelete, R::CustomerView,
    R::CustomerAdd, R::CustomerEdit, R::CustomerDelete, R::LocationView, R::LocationAdd, R::LocationEdit,
    R::LocationDelete, R::OrderView, R::OrderAdd, R::OrderEdit, R::OrderDelete, R::OrderSendSMS, R::OrderClear,
    R::OrderVoid, R::CompanyView, R::CompanyAdd, R::CompanyEdit, R::ClaimView, R::ClaimAdd, R::ClaimEdit,
    R::SmsHistoryView, R::DistanceCalculator, R::SendSMS, R::OrderPlanningView, R::OrderConnect, R::OrderDispatch,
    R::SendEmail, R::OrderSendEmail, R::FuelCardTransactionsView, R::FuelCardTransactionsAdd,
    R::FuelCardTransactionsEdit, R::ExpressCodesView, R::ExpressCodesAdd, R::ExpressCodesEdit, R::OrderGroupAdd,
    R::OrderGroupEdit, R::OrderGroupDelete, R::OrderGroupView, R::ReleasedTrailersReport, R::CustomerGroupAdd,
    R::CustomerGroupEdit, R::CustomerGroupDelete, R::CustomerGroupView, R::DriverGroupView, R::DriverGroupAdd,
    R::DriverGroupEdit, R::DriverGroupDelete, R::ELD, R::MaintenanceAdd, R::MaintenanceEdit, R::MaintenanceDelete,
    R::MaintenanceView, R::TollAdd, R::TollView, R::TicketsAdd, R::TicketsEdit, R::TicketsView, R::AccidentsAdd,
    R::AccidentsEdit, R::AccidentsView, R::InspectionsView, R::OrderRollBack, R::DropTrailerReport,
    R::ExpressCodesVoid, R::ScanDocuments, R::WireCodesView, R::OrderExtraPay, R::OrderClearInvCompl,
    R::DriverChargesView, R::OrderEditGrossPay, R::OrderPlanningEditNotes, R::FuelCardsView, R::FuelCardsAdd,
    R::FuelCardsEdit, R::VendorView, R::VendorAdd, R::VendorEdit, R::DriverChargesEdit, R::DriverChargesDelete
};

const int kSafetyRights[] = {
    R::DriverView, R::DriverAdd, R::DriverEdit, R::DriverDelete, R::TruckView, R::TruckAdd, R::TruckEdit,
    R::TruckDelete, R::TrailerView, R::TrailerAdd, R::TrailerEdit, R::TrailerDelete, R::CompanyView, R::CompanyAdd,
    R::CompanyEdit, R::ClaimView, R::ClaimAdd, R::ClaimEdit, R::ClaimDelete, R::SmsHistoryView,
    R::DistanceCalculator, R::SendSMS, R::SendEmail, R::FuelCardTransactionsView, R::FuelCardTransactionsAdd,
    R::FuelCardTransactionsEdit, R::ExpressCodesView, R::ExpressCodesAdd, R::ExpressCodesEdit, R::DriverGroupView,
    R::DriverGroupAdd, R::DriverGroupEdit, R::DriverGroupDelete, R::ELD, R::TollAdd, R::TollView, R::IFTAReport,
    R::TicketsAdd, R::TicketsEdit, R::TicketsView, R::AccidentsAdd, R::AccidentsEdit, R::AccidentsView,
    R::InspectionsAdd, R::InspectionsEdit, R::InspectionsView, R::ExpressCodesVoid, R::ScanDocuments,
    R::WireCodesView, R::FuelCardsView, R::FuelCardsAdd, R::FuelCardsEdit, R::VendorView, R::VendorAdd,
    R::VendorEdit
};

const int kAccountingRights[] = {
    R::DriverView, R::DriverAdd, R::DriverEdit, R::DriverDelete, R::TruckView, R::TruckAdd, R::TruckEdit,
    R::TruckDelete, R::TrailerView, R::TrailerAdd, R::TrailerEdit, R::TrailerDelete, R::CustomerView,
    R::CustomerAdd, R::CustomerEdit, R::CustomerDelete, R::OrderView, R::OrderEdit, R::OrderDelete, R::OrderInvoice,
    R::OrderSendSMS, R::OrderClear, R::OrderVoid, R::CompanyView, R::CompanyAdd, R::CompanyEdit, R::ClaimView,
    R::ClaimAdd, R::ClaimEdit, R::SmsHistoryView, R::DistanceCalculator, R::SendSMS, R::OrderPlanningView,
    R::Invoicing, R::DriversBasicReport, R::DispatchReport, R::TrucksBasicReport, R::SendEmail, R::OrderSendEmail,
    R::FuelCardTransactionsView, R::FuelCardTransactionsAdd, R::FuelCardTransactionsEdit, R::ExpressCodesView,
    R::ExpressCodesAdd, R::ExpressCodesEdit, R::OrderGroupAdd, R::OrderGroupEdit, R::OrderGroupDelete,
    R::OrderGroupView, R::ReleasedTrailersReport, R::CustomerGroupAdd, R::CustomerGroupEdit, R::CustomerGroupDelete,
    R::CustomerGroupView, R::ELD, R::Settlements, R::OrderFileApprove, R::MaintenanceAdd, R::MaintenanceEdit,
    R::MaintenanceDelete, R::MaintenanceView, R::TollAdd, R::TollView, R::IFTAReport, R::TicketsAdd, R::TicketsEdit,
    R::TicketsView, R::AccidentsAdd, R::AccidentsEdit, R::AccidentsView, R::InspectionsAdd, R::InspectionsEdit,
    R::InspectionsView, R::DropTrailerReport, R::ExpressCodesVoid, R::ScanDocuments, R::WireCodesView,
    R::TollsReport, R::ChargesReport, R::RecurringChargesAdd, R::RecurringChargesEdit, R::RecurringChargesDelete,
    R::RecurringChargesView, R::OrderRollBackInvoiced, R::OrderExtraPay, R::DriverChargesView, R::TruckChargesEdit,
    R::TruckChargesDelete, R::TruckChargesView, R::TrailerChargesEdit, R::TrailerChargesDelete,
    R::TrailerChargesView, R::FuelCardsView, R::FuelCardsAdd, R::FuelCardsEdit, R::VendorView, R::VendorAdd,
    R::VendorEdit, R::DriverChargesEdit, R::DriverChargesDelete, R::RecurringChargesList, R::UserChargesView,
    R::UserChargesAdd, R::UserChargesEdit, R::UserChargesDelete
};

const int kTrialRights[] = {
    R::DriverView, R::DriverAdd, R::TruckView, R::TruckAdd, R::TrailerView, R::TrailerAdd, R::UserView, R::UserAdd,
    R::CustomerView, R::CustomerAdd, R::LocationView, R::LocationAdd, R::OrderView, R::OrderAdd, R::OrderInvoice,
    R::OrderComplete, R::OrderSendSMS, R::OrderClear, R::OrderVoid, R::CompanyView, R::CompanyAdd, R::ClaimView,
    R::ClaimAdd, R::SmsHistoryView, R::DistanceCalculator, R::SendSMS, R::OrderPlanningView, R::OrderConnect,
    R::OrderDispatch, R::DriversBasicReport, R::DispatchReport, R::TrucksBasicReport, R::ChangesLogView,
    R::QuickBooks, R::SendEmail, R::OrderSendEmail, R::FuelCardTransactionsView, R::FuelCardTransactionsAdd,
    R::FuelCardTransactionsImport, R::ExpressCodesView, R::ExpressCodesAdd, R::ExpressCodesImport, R::OrderGroupAdd,
    R::OrderGroupView, R::ReleasedTrailersReport, R::CustomerGroupAdd, R::CustomerGroupView, R::CarrierView,
    R::CarrierAdd, R::DriverGroupView, R::DriverGroupAdd, R::Settlements, R::MaintenanceAdd, R::MaintenanceView,
    R::SettlementView, R::SettlementEdit, R::SettlementDelete, R::IFTAReport, R::DropTrailerReport,
    R::FuelCardsView, R::FuelCardsAdd, R::VendorView, R::VendorAdd
};

const int kShopUserRights[] = {
    R::PartAdd, R::PartEdit, R::PartDelete, R::PartView, R::StockOrderAdd, R::StockOrderEdit, R::StockOrderDelete,
    R::StockOrderView, R::WorkOrderAdd, R::WorkOrderEdit, R::WorkOrderDelete, R::WorkOrderView, R::ServicesAdd,
    R::ServicesEdit, R::ServicesDelete, R::ServicesView, R::WarehousesAdd, R::WarehousesEdit, R::WarehousesDelete,
    R::WarehousesView, R::TransitionOrderAdd, R::TransitionOrderEdit, R::TransitionOrderDelete,
    R::TransitionOrderView, R::VehicleInspectionAdd, R::VehicleInspectionEdit, R::VehicleInspectionDelete,
    R::VehicleInspectionView, R::MultiPointInspectionAdd, R::MultiPointInspectionEdit,
    R::MultiPointInspectionDelete, R::MultiPointInspectionView
};

// What a manager may not do: the company and vendor files and their deletion.
const int kManagerExcluded[] = {R::CompanyFilesView, R::CompanyFilesEdit, R::CompanyDelete,
                                R::VendorFilesView,  R::VendorFilesEdit,  R::VendorDelete};

QList<int> listOf(std::span<const int> rights) { return QList<int>(rights.begin(), rights.end()); }

QString textOf(const QVariantMap &row, const char *key) { return row.value(QLatin1String(key)).toString(); }
bool flagOf(const QVariantMap &row, const char *key) { return row.value(QLatin1String(key)).toBool(); }
double numberOf(const QVariantMap &row, const char *key) { return row.value(QLatin1String(key)).toDouble(); }
QDate dateOf(const QVariantMap &row, const char *key)
{
    return QDate::fromString(textOf(row, key).left(10), Qt::ISODate);
}
QDateTime dateTimeOf(const QVariantMap &row, const char *key)
{
    return QDateTime::fromString(textOf(row, key), Qt::ISODateWithMs);
}
template<typename Enum>
int keyOf(const QVariantMap &row, const char *key)
{
    return int(EnumKey::read<Enum>(row.value(QLatin1String(key))));
}
// The key text of a value; null for a value without one (an unknown key read earlier).
template<typename Enum>
QVariant keyText(int value)
{
    const QString key = EnumKey::write(Enum(value));
    return key.isEmpty() ? QVariant() : QVariant(key);
}

} // namespace

UserModel::UserModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/UserPage.qml"), parent)
    , m_userType(new ComboBoxListModel(this))
    , m_genderModel(new GenderComboBoxListModel(this))
    , m_taxFormModel(new TaxFormComboBoxListModel(this))
    , m_loadModel(new ComboBoxListModel(this))
    , m_userRightsModel(new UserRightsTreeModel(this))
    , m_chargesModel(new HttpTableListModel(QStringLiteral("user_charges"), this))
    , m_recurringChargesModel(new HttpTableListModel(QStringLiteral("user_recurring_charges"), this))
    , m_settlementsModel(new UserSettlementsListModel(this))
{
    fillLists();
    m_userRightsModel->fillRightsTree(m_rightLabel);
    installTables();

    // The reactions, in this order; each runs inside the setter that changed its value.
    connect(this, &UserModel::accountTypeChanged, this, [this] { setRightLabel(presetRights(m_accountType)); });
    connect(this, &UserModel::rightLabelChanged, this, [this] { m_userRightsModel->fillRightsTree(m_rightLabel); });
    connect(this, &UserModel::taxFormChanged, this, [this] { setPayToId(QString()); });
    connect(this, &UserModel::isLoadEnabledChanged, this, [this] {
        if (!m_isLoadEnabled)
            setPaymentMethod(int(PaymentMethod::None));
    });
    connect(this, &UserModel::loadChanged, this, [this] { setPaymentValue(0); });
    connect(this, &UserModel::systemUserChanged, this, &UserModel::updateDerived);
    connect(this, &UserModel::accountTypeChanged, this, &UserModel::updateDerived);
}

UserModel::~UserModel() = default;

void UserModel::fillLists()
{
    m_genderModel->insertItem(0, GenderComboBoxListModel::genderName(GenderComboBoxListModel::None), 0);
    for (const Type type : {None, Dispatcher, Safety, Accounting, Administrator, ShopUser, Trial, Manager, DataEntry})
        m_userType->addItem(typeName(type), int(type));
    const std::pair<const char *, PaymentMethod> methods[] = {
        {" ", PaymentMethod::None},
        {QT_TR_NOOP("Margin"), PaymentMethod::Margin},
        {QT_TR_NOOP("Rate %"), PaymentMethod::Rate},
        {QT_TR_NOOP("Gross Pay %"), PaymentMethod::GrossPay},
        {QT_TR_NOOP("Total %"), PaymentMethod::Total},
        {QT_TR_NOOP("Flat"), PaymentMethod::Flat},
    };
    for (const auto &[text, method] : methods)
        m_loadModel->addItem(tr(text), int(method));
}

QString UserModel::typeName(int type)
{
    switch (type) {
    case None:
        return tr("Custom User");
    case Dispatcher:
        return tr("Coordinator");
    case Safety:
        return tr("Safety");
    case Accounting:
        return tr("Accounting");
    case Administrator:
        return tr("Administrator");
    case Trial:
        return tr("Trial");
    case ShopUser:
        return tr("Shop User");
    case Manager:
        return tr("Manager");
    case DataEntry:
        return tr("Data Entry");
    default:
        return QString();
    }
}

QString UserModel::presetRights(int type)
{
    QList<int> rights;
    switch (type) {
    case Dispatcher:
        rights = listOf(kDispatcherRights);
        break;
    case Safety:
        rights = listOf(kSafetyRights);
        break;
    case Accounting:
        rights = listOf(kAccountingRights);
        break;
    case Trial:
        rights = listOf(kTrialRights);
        break;
    case ShopUser:
        rights = listOf(kShopUserRights);
        break;
    case DataEntry:
        rights = listOf(kDispatcherRights);
        rights.removeAll(R::OrderEditGrossPay);
        rights.removeAll(R::OrderPlanningEditNotes);
        rights.append(R::MovemenstHistoryReport);
        break;
    case Manager: {
        const QMetaEnum all = QMetaEnum::fromType<R::Right>();
        const QList<int> excluded = listOf(kManagerExcluded);
        for (int i = 0; i < all.keyCount(); ++i) {
            if (!excluded.contains(all.value(i)))
                rights.append(all.value(i));
        }
        break;
    }
    default:
        // An Administrator has no limits; a custom user starts with none.
        return QString();
    }
    return R::rightsToHex(rights);
}

// --- fields ---

void UserModel::setSystemUser(bool systemUser)
{
    if (m_systemUser == systemUser)
        return;
    m_systemUser = systemUser;
    emit systemUserChanged();
}

void UserModel::setPaymentValue(double value)
{
    if (m_paymentValue == value)
        return;
    m_paymentValue = value;
    emit paymentValueChanged();
}

void UserModel::setTaxForm(int taxForm)
{
    if (m_taxForm == taxForm)
        return;
    m_taxForm = taxForm;
    emit taxFormChanged();
}

void UserModel::setPaymentMethod(int method)
{
    if (m_paymentMethod == method)
        return;
    m_paymentMethod = method;
    emit loadChanged();
}

void UserModel::setAccountType(int type)
{
    if (m_accountType == type)
        return;
    m_accountType = type;
    emit accountTypeChanged();
}

void UserModel::setRightLabel(const QString &rights)
{
    if (m_rightLabel == rights)
        return;
    m_rightLabel = rights;
    emit rightLabelChanged();
}

void UserModel::setPayToId(const QString &id)
{
    const DB::ForeignKey key(id);
    if (m_payToId == key)
        return;
    m_payToId = key;
    emit payToChanged();
}

void UserModel::setInvoicingCompanyId(const QString &id)
{
    const DB::ForeignKey key(id);
    if (m_invoicingCompanyId == key)
        return;
    m_invoicingCompanyId = key;
    updateDerived();
}

void UserModel::setWaitForFile(bool wait)
{
    if (m_waitForFile == wait)
        return;
    m_waitForFile = wait;
    emit waitForFileChanged();
}

void UserModel::setCompaniesWithCharges(const QSet<qint64> &companies)
{
    if (m_companiesWithCharges == companies)
        return;
    m_companiesWithCharges = companies;
    updateDerived();
}

void UserModel::updateDerived()
{
    const bool systemGroup = m_systemUser && RightsChecker::instance().hasRight(R::SystemUserEdit);
    const QString company = m_invoicingCompanyId.text();
    // Without an invoicing company any company with default charges will do.
    const bool charges = company.isEmpty() && !m_companiesWithCharges.isEmpty()
                             ? true
                             : m_companiesWithCharges.contains(company.toLongLong());
    const bool coordinator = m_systemUser && m_accountType == Dispatcher;
    const bool load = charges && coordinator;
    const QString reason =
        !charges && coordinator ? tr("No default charges expense account set in Preferences") : QString();

    if (systemGroup != m_isSystemGroupEnabled) {
        m_isSystemGroupEnabled = systemGroup;
        emit isSystemGroupEnabledChanged();
    }
    if (charges != m_doDefaultChargesSet) {
        m_doDefaultChargesSet = charges;
        emit doDefaultChargesSetInPreferencesChanged();
    }
    if (reason != m_loadDisabilityReason) {
        m_loadDisabilityReason = reason;
        emit loadDisabilityReasonChanged();
    }
    if (load != m_isLoadEnabled) {
        m_isLoadEnabled = load;
        emit isLoadEnabledChanged();
    }
}

// --- load, validation and save ---

void UserModel::loadNew()
{
    emit dataChanged();
    emit loaded(false);
    requestCompaniesWithCharges();
}

void UserModel::loadExisting()
{
    RecordLoad load;
    load.path = recordPath(QStringLiteral("users"));
    load.query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    load.read = [this] { readRecord(); };
    requestRecord(load);
    requestCompaniesWithCharges();
}

void UserModel::readRecord()
{
    // In this order: the setters' reactions run as each value arrives, so the
    // type's preset comes before the stored rights, the tax form before the
    // vendor and the method before its value.
    const QVariantMap &row = recordData;
    m_name = textOf(row, "name");
    m_extention = textOf(row, "extention");
    m_phoneNumber = textOf(row, "phoneNumber");
    m_cellPhoneNumber = textOf(row, "cellPhoneNumber");
    m_clientVersion = textOf(row, "clientVersion");
    m_connectDate = dateTimeOf(row, "connectDate");
    m_ipAddress = textOf(row, "ipAddress");
    m_active = flagOf(row, "active");
    m_smsEnabled = flagOf(row, "smsEnabled");
    m_emailEnabled = flagOf(row, "emailEnabled");
    m_userPasswordCreated = flagOf(row, "extraData.userPasswordCreated");
    m_comments = textOf(row, "comments");
    m_email = textOf(row, "email");
    m_title = textOf(row, "title");
    m_ssn = textOf(row, "ssn");
    m_birthDate = dateOf(row, "birthDate");
    m_terminationDate = dateOf(row, "terminationDate");
    m_reviewDate = dateOf(row, "reviewDate");
    m_hireDate = dateOf(row, "hireDate");
    m_flatPayment = numberOf(row, "flatPayment");
    m_personalEmail = textOf(row, "personalEmail");
    setInvoicingCompanyId(textOf(row, "invoicingCompanyId"));
    m_address = textOf(row, "address");
    m_city = textOf(row, "city");
    m_state = textOf(row, "state");
    m_country = textOf(row, "country");
    m_zip = textOf(row, "zip");
    setSystemUser(flagOf(row, "systemUser"));
    m_expressCodesLimit = numberOf(row, "expressCodesLimit");
    m_gender = keyOf<Gender>(row, "gender");
    setTaxForm(keyOf<TaxForm>(row, "taxForm"));
    setAccountType(keyOf<Type>(row, "type"));
    setPaymentMethod(keyOf<PaymentMethod>(row, "paymentMethod"));
    setRightLabel(textOf(row, "rights"));
    setPaymentValue(numberOf(row, "paymentValue"));
    setPayToId(textOf(row, "payToId"));
    m_initialEmail = m_email;
}

void UserModel::requestCompaniesWithCharges()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            setErrorText(result.errorString());
            return;
        }
        QSet<qint64> companies;
        for (const QVariantList &row : result.items()) {
            if (!row.isEmpty())
                companies.insert(row.first().toLongLong());
        }
        setCompaniesWithCharges(companies);
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("quickbooks-providers/companies-with-charges"));
}

void UserModel::validate()
{
    if (m_isSystemGroupEnabled && m_accountType != Administrator && m_rightLabel.isEmpty()) {
        setErrorText(tr("Not allowed to create user without rights!"));
        emit validated(false);
        return;
    }
    emit validated(true);
}

QVariantMap UserModel::saveBody() const
{
    const auto date = [](const QDate &value) { return value.isValid() ? QVariant(value) : QVariant(); };
    QVariantMap body{
        {QStringLiteral("name"), m_name},
        {QStringLiteral("extention"), m_extention},
        {QStringLiteral("phoneNumber"), m_phoneNumber},
        {QStringLiteral("cellPhoneNumber"), m_cellPhoneNumber},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("payToId"), QVariant::fromValue(m_payToId)},
        {QStringLiteral("systemUser"), m_systemUser},
        {QStringLiteral("title"), m_title},
        {QStringLiteral("birthDate"), date(m_birthDate)},
        {QStringLiteral("terminationDate"), date(m_terminationDate)},
        {QStringLiteral("reviewDate"), date(m_reviewDate)},
        {QStringLiteral("hireDate"), date(m_hireDate)},
        {QStringLiteral("gender"), keyText<Gender>(m_gender)},
        {QStringLiteral("ssn"), m_ssn},
        {QStringLiteral("taxForm"), keyText<TaxForm>(m_taxForm)},
        {QStringLiteral("flatPayment"), m_flatPayment},
        {QStringLiteral("personalEmail"), m_personalEmail},
        {QStringLiteral("invoicingCompanyId"), QVariant::fromValue(m_invoicingCompanyId)},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("paymentMethod"), keyText<PaymentMethod>(m_paymentMethod)},
        {QStringLiteral("paymentValue"), m_paymentValue},
    };
    if (m_isSystemGroupEnabled) {
        body.insert(QStringLiteral("email"), m_email);
        body.insert(QStringLiteral("type"), keyText<Type>(m_accountType));
        body.insert(QStringLiteral("rights"), m_rightLabel == tr("Full") ? QString() : m_rightLabel);
        body.insert(QStringLiteral("emailEnabled"), m_emailEnabled);
        body.insert(QStringLiteral("smsEnabled"), m_smsEnabled);
        body.insert(QStringLiteral("expressCodesLimit"), m_expressCodesLimit);
    }
    return body;
}

void UserModel::saveItem()
{
    const QString path = savePath(QStringLiteral("users"));
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &UserModel::takeSaveReply, Qt::QueuedConnection);
    if (isNew())
        request->post(path, saveBody());
    else
        request->put(path, saveBody());
}

void UserModel::takeSaveReply(const HttpResult &result)
{
    if (!result.isSuccess() || !result.errorString().isEmpty()) {
        setErrorText(result.errorString());
        emit saved(false);
        return;
    }
    if (isNew()) {
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            setItemId(id);
    }
    setErrorText(QString());
    // A new login e-mail has no password until its owner sets one.
    if (m_email != m_initialEmail) {
        m_initialEmail = m_email;
        m_userPasswordCreated = false;
        emit dataChanged();
    }
    emit saved(true);
}

#include "moc_usermodel.cpp"
