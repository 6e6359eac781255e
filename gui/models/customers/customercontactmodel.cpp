#include "gui/models/customers/customercontactmodel.h"

CustomerContactModel::CustomerContactModel(QObject *parent)
    : ContactEditModel(QStringLiteral("qrc:///qml/pages/edit/CustomerContactPage.qml"), QStringLiteral("customers"),
                       QStringLiteral("customerId"), parent)
{
}

void CustomerContactModel::setBilling(bool value)
{
    assignField(m_billing, value);
}

QVariantMap CustomerContactModel::body() const
{
    QVariantMap body = ContactEditModel::body();
    body.insert(QStringLiteral("billing"), m_billing);
    // A new record that already holds an id (a copy being saved) sends it.
    if (isNew() && DB::ForeignKey(itemId()).isValid())
        body.insert(QStringLiteral("id"), itemId());
    return body;
}

void CustomerContactModel::clearData()
{
    clearPerson();
    m_billing = false;
    emit dataChanged();
}

void CustomerContactModel::readContact()
{
    const qulonglong customer = recordData.value(QStringLiteral("customerId")).toULongLong();
    readOwnerId(customer == 0 ? QString() : QString::number(customer));
    ContactEditModel::readContact();
    m_billing = recordData.value(QStringLiteral("billing")).toBool();
}

#include "moc_customercontactmodel.cpp"
