#include "gui/models/quickbooks/qbvendor.h"

#include "gui/models/quickbooks/qbnamelistparts.h"
#include "gui/models/quickbooks/qbvendorquery.h"

QBVendor::QBVendor(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Vendor");
}

IQBQueryFieldRequest *QBVendor::makeQuery()
{
    auto *query = new QBVendorQuery(1, 100, nullptr);
    query->id = id;
    query->name = name;
    return query;
}

QString QBVendor::desktopFields()
{
    return element(QStringLiteral("Name"), name, 41) + element(QStringLiteral("IsActive"), active)
        + element(QStringLiteral("CompanyName"), companyName, 41)
        + element(QStringLiteral("FirstName"), firstName, 25) + element(QStringLiteral("LastName"), lastName, 25)
        + QBNameListParts::desktopAddress(QStringLiteral("VendorAddress"), companyName,
                                          {address, city, state, postalCode, country})
        + element(QStringLiteral("Phone"), phone, 21) + element(QStringLiteral("Email"), email, 1023)
        + element(QStringLiteral("AccountNumber"), accountNumber, 99) + element(QStringLiteral("Notes"), notes, 4095)
        + element(QStringLiteral("VendorTaxIdent"), taxId, 15)
        + element(QStringLiteral("IsVendorEligibleFor1099"), eligible1099);
}

QJsonObject QBVendor::onlineFields()
{
    QJsonObject object;
    putText(object, QStringLiteral("Id"), id);
    putText(object, QStringLiteral("DisplayName"), name, 100);
    putText(object, QStringLiteral("Active"), active);
    putText(object, QStringLiteral("CompanyName"), companyName, 50);
    putText(object, QStringLiteral("GivenName"), firstName, 25);
    putText(object, QStringLiteral("FamilyName"), lastName, 25);
    QBNameListParts::putOnlineAddress(object, QStringLiteral("BillAddr"), {address, city, state, postalCode, country});
    QBNameListParts::putPhoneAndEmail(object, phone, email);
    putText(object, QStringLiteral("AcctNum"), accountNumber, 100);
    putText(object, QStringLiteral("TaxIdentifier"), taxId, 20);
    putText(object, QStringLiteral("Vendor1099"), eligible1099);
    return object;
}
