/*
 * Extends the shared contact editor with three carrier fields, which body() writes and
 * readContact() reads under the same keys; a further field needs a line in both and in
 * clearData().
 */
#include "gui/models/carriers/carriercontactmodel.h"

CarrierContactModel::CarrierContactModel(QObject *parent)
    : ContactEditModel(QStringLiteral("qrc:///qml/pages/edit/CarrierContactPage.qml"), QStringLiteral("carriers"),
                       QStringLiteral("carrierId"), parent)
{
}

void CarrierContactModel::setTollFreeNumber(const QString &value) { assignField(m_tollFreeNumber, value); }
void CarrierContactModel::setAfterHoursNumber(const QString &value) { assignField(m_afterHoursNumber, value); }
void CarrierContactModel::setPrimary(bool value) { assignField(m_primary, value); }

QVariantMap CarrierContactModel::body() const
{
    // The base entries come first, so an insert below would replace a base entry of the same key.
    QVariantMap body = ContactEditModel::body();
    body.insert(QStringLiteral("isPrimary"), m_primary);
    body.insert(QStringLiteral("tollFreeNumber"), m_tollFreeNumber);
    body.insert(QStringLiteral("afterHoursNumber"), m_afterHoursNumber);
    return body;
}

void CarrierContactModel::clearData()
{
    // Resets the part held by the base class; the single signal follows once the fields here are
    // reset too.
    clearPerson();
    m_tollFreeNumber.clear();
    m_afterHoursNumber.clear();
    m_primary = false;
    emit dataChanged();
}

void CarrierContactModel::readContact()
{
    // The carrier id stays the one the carrier page set.
    ContactEditModel::readContact();
    // Assigned without the setters, so the fields raise no signal one by one.
    m_tollFreeNumber = recordData.value(QStringLiteral("tollFreeNumber")).toString();
    m_afterHoursNumber = recordData.value(QStringLiteral("afterHoursNumber")).toString();
    m_primary = recordData.value(QStringLiteral("isPrimary")).toBool();
}

#include "moc_carriercontactmodel.cpp"
