#include "gui/models/trucks/unitchargemodel.h"

#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"

#include <QVariantMap>

#include <cmath>

DB::ForeignKey UnitChargeModel::replyId(const QVariant &value)
{
    return DB::ForeignKey(QString::number(value.toULongLong()));
}

UnitChargeModel::UnitChargeModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                                 RightsChecker::Right editRight, QObject *parent)
    : EditModel(viewSource, parent)
    , m_typesModel(new ChargesTypeComboBoxListModel(this))
    , m_collection(collection)
    , m_unitKey(unitKey)
    , m_editRight(editRight)
{
}

void UnitChargeModel::setDescription(const QString &description)
{
    assignField(m_description, description);
}

void UnitChargeModel::setInvoicingCompany(const QString &id)
{
    const DB::ForeignKey stored(id);
    if (m_invoicingCompany == stored)
        return;
    m_invoicingCompany = stored;
    emit invoicingCompanyChanged();
}

void UnitChargeModel::setAccountId(const QString &id)
{
    assignIdField(m_accountId, id);
}

void UnitChargeModel::setVendorId(const QString &id)
{
    assignIdField(m_vendorId, id);
}

void UnitChargeModel::setUnitId(const QString &id)
{
    assignIdField(m_unitId, id);
}

void UnitChargeModel::setDate(const QDate &date)
{
    assignField(m_date, date);
}

void UnitChargeModel::setRate(double rate)
{
    if (m_rate == rate || std::isnan(rate))
        return;
    m_rate = rate;
    emit dataChanged();
}

void UnitChargeModel::setType(uint type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void UnitChargeModel::clearData()
{
    setReadOnly(!RightsChecker::instance().hasRight(m_editRight));
    m_description.clear();
    m_date = QDate();
    m_rate = 0;
    setType(ChargesTypeComboBoxListModel::Deduction);
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
    m_accountId = {};
    m_recurringChargeId = {};
    m_vendorId = {};
    emit dataChanged();
}

QString UnitChargeModel::path(const QString &id)
{
    return childPath(m_collection, m_unitId.text(), QStringLiteral("charges"), id,
                     tr("The charge cannot be reached: its unit is not set."),
                     tr("The charge cannot be reached: its record id is not valid."));
}

void UnitChargeModel::loadExisting()
{
    const QString record = path(itemId());
    if (record.isEmpty()) {
        emit loaded(false);
        return;
    }
    requestRecord(record, [this] {
        const QVariantMap &row = recordData;
        m_description = row.value(QStringLiteral("description")).toString();
        m_date = row.value(QStringLiteral("date")).toDate();
        m_rate = row.value(QStringLiteral("rate")).toDouble();
        setType(keyValue<ChargesTypeComboBoxListModel::Type>(row.value(QStringLiteral("type"))));
        // The account before the company: the page clears the account field when
        // the company changes, and that field still shows nothing at this point.
        m_accountId = replyId(row.value(QStringLiteral("accountId")));
        setInvoicingCompany(row.value(QStringLiteral("companyId")).toString());
        m_recurringChargeId = replyId(row.value(QStringLiteral("recurringChargeId")));
        m_vendorId = replyId(row.value(QStringLiteral("vendorId")));
    });
}

void UnitChargeModel::saveItem()
{
    const QString collection = path(QString());
    const QString record = isNew() || collection.isEmpty() ? QString() : path(itemId());
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    const QVariantMap body{
        {QStringLiteral("accountId"), key(m_accountId)},
        {QStringLiteral("companyId"), key(m_invoicingCompany)},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("type"), m_type},
        {m_unitKey, key(m_unitId)},
        {QStringLiteral("vendorId"), key(m_vendorId)},
    };
    sendRecord(collection, record, body);
}

#include "moc_unitchargemodel.cpp"
