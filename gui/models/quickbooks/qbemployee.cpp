/*
 * Writes one employee as desktop XML or online JSON and makes the query that looks the same
 * employee up. The JSON carries neither notes nor emergency contact, the XML no country.
 */
#include "gui/models/quickbooks/qbemployee.h"

#include "gui/models/quickbooks/qbemployeequery.h"
#include "gui/models/quickbooks/qbnamelistparts.h"

QBEmployee::QBEmployee(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Employee");
}

void QBEmployee::setActive(bool value)
{
    active = value ? QStringLiteral("true") : QStringLiteral("false");
}

IQBQueryFieldRequest *QBEmployee::makeQuery()
{
    // Created without a parent, so the caller has to take care of deleting it.
    auto *query = new QBEmployeeQuery(nullptr);
    query->id = id;
    query->firstName = firstName;
    query->lastName = lastName;
    return query;
}

QString QBEmployee::desktopFields()
{
    QString fields = element(QStringLiteral("IsActive"), active) + element(QStringLiteral("FirstName"), firstName, 25)
        + element(QStringLiteral("LastName"), lastName, 25);
    // One filled part is enough to open the block, and then the other parts are written through
    // fullElement as well. A country alone does not open it, since the block has no element for
    // it.
    if (!address.isEmpty() || !city.isEmpty() || !state.isEmpty() || !postalCode.isEmpty()) {
        fields += QLatin1String("<EmployeeAddress>") + fullElement(QStringLiteral("Addr1"), address, 41)
            + fullElement(QStringLiteral("City"), city, 31) + fullElement(QStringLiteral("State"), state, 21)
            + fullElement(QStringLiteral("PostalCode"), postalCode, 13) + QLatin1String("</EmployeeAddress>");
    }
    fields += element(QStringLiteral("Phone"), phone, 21) + element(QStringLiteral("Email"), email, 1023);
    if (!emergencyContactName.isEmpty() && !emergencyContactPhone.isEmpty()) {
        fields += QLatin1String("<EmergencyContacts><PrimaryContact>")
            + fullElement(QStringLiteral("ContactName"), emergencyContactName, 41)
            + fullElement(QStringLiteral("ContactValue"), emergencyContactPhone, 31)
            + QLatin1String("</PrimaryContact></EmergencyContacts>");
    }
    // The limit of 10 cuts a date with a time down to its day: "2024-03-15T08:00:00" becomes
    // "2024-03-15".
    return fields + element(QStringLiteral("Gender"), gender, 10) + element(QStringLiteral("HiredDate"), hiredDate, 10)
        + element(QStringLiteral("BirthDate"), birthDate, 10) + element(QStringLiteral("Notes"), notes, 4095);
}

QJsonObject QBEmployee::onlineFields()
{
    QJsonObject object;
    putText(object, QStringLiteral("Id"), id);
    putText(object, QStringLiteral("Active"), active);
    putText(object, QStringLiteral("GivenName"), firstName, 25);
    putText(object, QStringLiteral("FamilyName"), lastName, 25);
    QBNameListParts::putOnlineAddress(object, QStringLiteral("PrimaryAddr"),
                                      {address, city, state, postalCode, country});
    QBNameListParts::putPhoneAndEmail(object, phone, email);
    // The limit is 6 here against 10 on the desktop; "Female" just fits.
    putText(object, QStringLiteral("Gender"), gender, 6);
    putText(object, QStringLiteral("HiredDate"), hiredDate, 10);
    putText(object, QStringLiteral("BirthDate"), birthDate, 10);
    return object;
}
