/*
 * Edits one charge of a carrier: the members are filled from a reply row, changed through setters
 * and sent back as one map. clearData() and loadNew() supply starting values, loadExisting()
 * requests the record and lets readRecord() fill the members, and saveItem() sends body(). Load
 * and save both build their path from the carrier id, so it has to be set before either. The
 * invoicing company announces its changes through a signal of its own, apart from dataChanged().
 */
#include "gui/models/carriers/carrierchargemodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kCarriers = QStringLiteral("carriers");
const QString kCharges = QStringLiteral("charges");

// A record id of a reply: the unsigned number as decimal text, empty for 0.
QString idText(const QVariant &value)
{
    // toULongLong() gives 0 for a null value and for text that is no number, so those come out
    // empty too: "17" stays "17", "abc" becomes the empty text.
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

// One of the two rights is enough. clearData() and readRecord() both base the read-only state on
// this.
bool mayEdit()
{
    const RightsChecker &rights = RightsChecker::instance();
    return rights.hasRight(RightsChecker::CarrierEdit) || rights.hasRight(RightsChecker::Settlements);
}

// T is deduced from both the member and the value, so the two must have exactly the same type.
// Signals are public in Qt, which lets a free function emit one for the model.
template<typename T>
void store(CarrierChargeModel *model, T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit model->dataChanged();
}

} // namespace

CarrierChargeModel::CarrierChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CarrierChargePage.qml"), parent)
    , m_model(new ComboBoxListModel(this))
{
    m_model->addItem(tr(" "), None);
    m_model->addItem(tr("Deduction"), Deduction);
    m_model->addItem(tr("Reimbursement"), Reimbursement);
    m_model->addItem(tr("Earnings"), Earnings);
}

void CarrierChargeModel::setDescription(const QString &value) { store(this, m_description, value); }
void CarrierChargeModel::setAccountId(const QString &value) { store(this, m_accountId, value); }
void CarrierChargeModel::setCarrierId(const QString &value) { store(this, m_carrierId, value); }
void CarrierChargeModel::setDate(const QDate &value) { store(this, m_date, value); }
void CarrierChargeModel::setRate(double value) { store(this, m_rate, value); }
void CarrierChargeModel::setType(uint value) { store(this, m_type, value); }

void CarrierChargeModel::setInvoicingCompany(const QString &value)
{
    if (m_invoicingCompany == value)
        return;
    m_invoicingCompany = DB::ForeignKey(value).text();
    emit invoicingCompanyChanged();
}

QVariantMap CarrierChargeModel::body() const
{
    return {
        {QStringLiteral("accountId"), QVariant::fromValue(DB::ForeignKey(m_accountId))},
        {QStringLiteral("companyId"), QVariant::fromValue(DB::ForeignKey(m_invoicingCompany))},
        {QStringLiteral("carrierId"), QVariant::fromValue(DB::ForeignKey(m_carrierId))},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("type"), m_type},
    };
}

// The carrier id and the invoicing company are left as they are: the page owns the first and
// loadNew() sets the second.
void CarrierChargeModel::clearData()
{
    // Computed from the rights alone, so a lock left by a settled charge does not carry over.
    setReadOnly(!mayEdit());
    m_rate = 0;
    m_type = None;
    m_description.clear();
    m_accountId.clear();
    m_negativeSettlementId.clear();
    m_date = DateHelper::currentServerDate();
    emit dataChanged();
}

void CarrierChargeModel::loadNew()
{
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
    emit loaded(false);
}

QString CarrierChargeModel::path(const QString &id, const QString &error)
{
    return childPath(kCarriers, m_carrierId, kCharges, id, error, error);
}

void CarrierChargeModel::loadExisting()
{
    QUrlQuery query;
    // The account's company comes back merged as "account.companyId".
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("account"), 1}}, true);
    requestRecord({.path = path(itemId(), tr("The charge cannot be read: its carrier or record id is not valid.")),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void CarrierChargeModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_rate = row.value(QStringLiteral("rate")).toDouble();
    m_date = row.value(QStringLiteral("date")).toDate();
    const QVariant type = row.value(QStringLiteral("type"));
    bool known = false;
    // A type that does not arrive as text is not looked up; it ends as -1, like a name the enum
    // does not have.
    const int value = type.typeId() == QMetaType::QString
                          ? QMetaEnum::fromType<ChargesTypeComboBoxListModel::Type>().keyToValue(
                                type.toString().toLatin1().constData(), &known)
                          : -1;
    // As uint, -1 wraps to 4294967295, which matches no row of the type picker.
    m_type = uint(known ? value : -1);
    m_description = row.value(QStringLiteral("description")).toString();
    // The company first: the page's account list follows it.
    setInvoicingCompany(row.value(QStringLiteral("account.companyId")).toString());
    m_accountId = idText(row.value(QStringLiteral("accountId")));
    m_negativeSettlementId = idText(row.value(QStringLiteral("negativeSettlementId")));
    // Any one reason locks the charge: with settlementId 12 it is read-only even for a user who
    // holds both rights.
    setReadOnly(DB::ForeignKey(m_negativeSettlementId).isValid() || !mayEdit()
                || row.value(QStringLiteral("settlementId")).toULongLong() != 0);
    // The load step emits dataChanged() next.
}

void CarrierChargeModel::saveItem()
{
    // Stops the wrapped -1 of an unrecognised type, as 4294967295 > 3. Without this check that
    // number would be sent as the charge's type.
    if (m_type > Earnings) {
        setErrorText(tr("Unknown charge type."));
        emit saved(false);
        return;
    }
    const QString error = tr("The charge cannot be saved: its carrier or record id is not valid.");
    sendChildRecord(kCarriers, m_carrierId, kCharges, body(), error, error);
}

#include "moc_carrierchargemodel.cpp"
