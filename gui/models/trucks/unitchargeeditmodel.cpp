/*
 * Loads and saves the fields that the charge editors share. A load builds the record's path from
 * the collection, unit id, segment and record id, then hands the reply to the subclass through
 * readRecord(). A save sends body(), which a subclass extends with its own keys. Both need the
 * unit id set beforehand.
 */
#include "gui/models/trucks/unitchargeeditmodel.h"

#include "core/settings/configurationmanager.h"

#include <QVariantMap>

#include <cmath>

UnitChargeEditModel::UnitChargeEditModel(const QString &viewSource, const QString &collection, const QString &segment,
                                         const QString &unitKey, RightsChecker::Right editRight,
                                         const QString &unitError, const QString &idError, QObject *parent)
    : EditModel(viewSource, parent)
    , m_collection(collection)
    , m_segment(segment)
    , m_unitKey(unitKey)
    , m_editRight(editRight)
    , m_unitError(unitError)
    , m_idError(idError)
{
}

DB::ForeignKey UnitChargeEditModel::replyId(const QVariant &value)
{
    // A missing value converts to 0, which the key stores as none; 42 becomes the key "42".
    return DB::ForeignKey(QString::number(value.toULongLong()));
}

void UnitChargeEditModel::setDescription(const QString &description)
{
    assignField(m_description, description);
}

void UnitChargeEditModel::setInvoicingCompany(const QString &id)
{
    // Compares in the stored form, so going from an empty text to "0" is no change and emits
    // nothing.
    const DB::ForeignKey stored(id);
    if (m_invoicingCompany == stored)
        return;
    m_invoicingCompany = stored;
    emit invoicingCompanyChanged();
}

void UnitChargeEditModel::setAccountId(const QString &id)
{
    assignIdField(m_accountId, id);
}

void UnitChargeEditModel::setVendorId(const QString &id)
{
    assignIdField(m_vendorId, id);
}

void UnitChargeEditModel::setUnitId(const QString &id)
{
    assignIdField(m_unitId, id);
}

void UnitChargeEditModel::setRate(double rate)
{
    // NaN equals nothing, not even itself, so the comparison alone would let it through.
    if (m_rate == rate || std::isnan(rate))
        return;
    m_rate = rate;
    emit dataChanged();
}

void UnitChargeEditModel::clearCharge()
{
    // The right is looked up again at each clearing. No signal is sent here: the caller emits
    // dataChanged() once its own fields are reset too.
    setReadOnly(!RightsChecker::instance().hasRight(m_editRight));
    m_description.clear();
    m_rate = 0;
    m_accountId = {};
    m_vendorId = {};
}

void UnitChargeEditModel::setDefaultCompany()
{
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
}

void UnitChargeEditModel::readCharge()
{
    m_description = recordData.value(QStringLiteral("description")).toString();
    m_rate = recordData.value(QStringLiteral("rate")).toDouble();
    m_accountId = replyId(recordData.value(QStringLiteral("accountId")));
    m_vendorId = replyId(recordData.value(QStringLiteral("vendorId")));
    setInvoicingCompany(recordData.value(QStringLiteral("companyId")).toString());
}

QVariantMap UnitChargeEditModel::body() const
{
    // A key is not a built-in variant type, so it has to be wrapped with fromValue().
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    return {
        {QStringLiteral("accountId"), key(m_accountId)},
        {QStringLiteral("companyId"), key(m_invoicingCompany)},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("vendorId"), key(m_vendorId)},
        {m_unitKey, key(m_unitId)},
    };
}

void UnitChargeEditModel::loadExisting()
{
    const QString path = childPath(m_collection, m_unitId.text(), m_segment, itemId(), m_unitError, m_idError);
    requestRecord({.path = path, .read = [this] { readRecord(); }});
}

void UnitChargeEditModel::saveItem()
{
    sendChildRecord(m_collection, m_unitId.text(), m_segment, body(), m_unitError, m_idError);
}

#include "moc_unitchargeeditmodel.cpp"
