/*
 * Writes one customer as desktop XML or online JSON and makes the query that looks the same
 * customer up. Both forms draw on the same fields but with their own length limits, such as 41 for
 * the name on the desktop and 100 online.
 */
#include "gui/models/quickbooks/qbcustomer.h"

#include "gui/models/quickbooks/qbcustomerquery.h"
#include "gui/models/quickbooks/qbnamelistparts.h"

QBCustomer::QBCustomer(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Customer");
}

void QBCustomer::setActive(bool value)
{
    active = value ? QStringLiteral("true") : QStringLiteral("false");
}

bool QBCustomer::isActive() const
{
    // A customer whose state was never set has an empty text here and counts as active.
    return active != QLatin1String("false");
}

IQBQueryFieldRequest *QBCustomer::makeQuery()
{
    // Created without a parent, so nothing in this class deletes it; the caller takes it over.
    auto *query = new QBCustomerQuery(1, 100, nullptr);
    query->id = id;
    query->name = name;
    return query;
}

QString QBCustomer::desktopFields()
{
    const QBNameListParts::Address where{address, city, state, postalCode, country};
    // The concatenation order is the element order of the XML, which qbXML prescribes.
    return element(QStringLiteral("Name"), name, 41) + element(QStringLiteral("IsActive"), active)
        + element(QStringLiteral("CompanyName"), companyName, 41)
        + QBNameListParts::desktopAddress(QStringLiteral("BillAddress"), companyName, where)
        + element(QStringLiteral("Phone"), phone, 21) + element(QStringLiteral("Email"), email, 1023)
        + (terms.isEmpty() ? QString()
                           : QLatin1String("<TermsRef>") + fullElement(QStringLiteral("FullName"), terms)
                   + QLatin1String("</TermsRef>"));
}

QJsonObject QBCustomer::onlineFields()
{
    QJsonObject object;
    putText(object, QStringLiteral("Id"), id);
    putText(object, QStringLiteral("DisplayName"), name, 100);
    putText(object, QStringLiteral("Active"), active);
    putText(object, QStringLiteral("CompanyName"), companyName, 50);
    QBNameListParts::putOnlineAddress(object, QStringLiteral("BillAddr"), {address, city, state, postalCode, country});
    QBNameListParts::putPhoneAndEmail(object, phone, email);
    // The desktop refers to terms by full name, the online service by id.
    if (!terms.isEmpty())
        object.insert(QStringLiteral("SalesTermRef"), QJsonObject{{QStringLiteral("value"), termsId}});
    return object;
}
