/*
 * Edits one insurance policy of a carrier, moving its fields between the page, a reply row and the
 * map that is sent. The setters change one member and emit dataChanged(), while a load writes the
 * members directly. Load and save both build their path from the carrier id, so it must be set
 * first. The type is a number in the picker and a name in the record, and is converted on the way
 * in and out.
 */
#include "gui/models/carriers/carrierinsurancemodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QMetaEnum>

namespace {

const QString kCarriers = QStringLiteral("carriers");
const QString kInsurance = QStringLiteral("insurance");

template<typename T>
void store(CarrierInsuranceModel *model, T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit model->dataChanged();
}

} // namespace

CarrierInsuranceModel::CarrierInsuranceModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CarrierInsurancePage.qml"), parent)
    , m_typesModel(new ComboBoxListModel(this))
{
    // The blank row carries 0, which is no enumerator of Type.
    m_typesModel->addItem(QStringLiteral(" "), 0);
    // Walks the values 1 to 3, so the enumerators must stay consecutive. A type added after
    // CompanyWorkers needs this bound raised and its own case in insuranceTypeText(), or its row
    // would have no text.
    for (int type = Cargo; type <= CompanyWorkers; ++type)
        m_typesModel->addItem(insuranceTypeText(type), type);
}

QString CarrierInsuranceModel::insuranceTypeText(int type)
{
    switch (type) {
    case Cargo:
        return tr("Cargo Insurance");
    case Liability:
        return tr("Liability Insurance");
    case CompanyWorkers:
        return tr("Company Workers Insurance");
    default:
        return {};
    }
}

void CarrierInsuranceModel::setCarrierId(const QString &id)
{
    // The member is a DB::ForeignKey and the property is text, so store() does not fit; the
    // comparison uses the key's text form.
    if (m_carrierId.text() == id)
        return;
    m_carrierId = id;
    emit dataChanged();
}

void CarrierInsuranceModel::setPolicy(const QString &value) { store(this, m_policy, value); }
void CarrierInsuranceModel::setCompany(const QString &value) { store(this, m_company, value); }
void CarrierInsuranceModel::setAgentName(const QString &value) { store(this, m_agentName, value); }
void CarrierInsuranceModel::setAgentPhone(const QString &value) { store(this, m_agentPhone, value); }
void CarrierInsuranceModel::setAgentEmail(const QString &value) { store(this, m_agentEmail, value); }
void CarrierInsuranceModel::setDate(const QDate &value) { store(this, m_date, value); }
void CarrierInsuranceModel::setType(Type value) { store(this, m_type, value); }
void CarrierInsuranceModel::setAmount(double value) { store(this, m_amount, value); }

QVariantMap CarrierInsuranceModel::body() const
{
    // valueToKey() turns 2 into "Liability". For 0, the blank row, it returns null, and the type
    // goes out as empty text.
    return {
        {QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(m_type))},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("company"), m_company},
        {QStringLiteral("policy"), m_policy},
        {QStringLiteral("agentName"), m_agentName},
        {QStringLiteral("agentPhone"), m_agentPhone},
        {QStringLiteral("agentEmail"), m_agentEmail},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("carrierId"), QVariant::fromValue(m_carrierId)},
    };
}

// The carrier id is not reset, because the page sets it before the load.
void CarrierInsuranceModel::clearData()
{
    m_policy.clear();
    m_company.clear();
    m_agentName.clear();
    m_agentPhone.clear();
    m_agentEmail.clear();
    m_date = QDate();
    m_type = Cargo;
    m_amount = 0;
}

void CarrierInsuranceModel::loadExisting()
{
    const QString error = tr("The insurance policy cannot be read: its carrier or record id is not valid.");
    const QString path = childPath(kCarriers, m_carrierId.text(), kInsurance, itemId(), error, error);
    requestRecord({.path = path, .read = [this] {
        // Runs when the record has arrived. The row's carrier id is not read, so the path of a
        // later save still uses the page's.
        const QVariantMap &row = recordData;
        m_policy = row.value(QStringLiteral("policy")).toString();
        m_company = row.value(QStringLiteral("company")).toString();
        m_agentName = row.value(QStringLiteral("agentName")).toString();
        m_agentPhone = row.value(QStringLiteral("agentPhone")).toString();
        m_agentEmail = row.value(QStringLiteral("agentEmail")).toString();
        m_date = row.value(QStringLiteral("date")).toDate();
        const QString type = row.value(QStringLiteral("type")).toString();
        bool known = false;
        const int value = QMetaEnum::fromType<Type>().keyToValue(type.toLatin1().constData(), &known);
        // An empty or unknown name becomes -1, which no row of the type picker carries; "Cargo"
        // becomes 1.
        m_type = Type(known && !type.isEmpty() ? value : -1);
        m_amount = row.value(QStringLiteral("amount")).toDouble();
    }});
}

void CarrierInsuranceModel::saveItem()
{
    const QString error = tr("The insurance policy cannot be saved: its carrier or record id is not valid.");
    sendChildRecord(kCarriers, m_carrierId.text(), kInsurance, body(), error, error);
}

#include "moc_carrierinsurancemodel.cpp"
