/*
 * Renders the address, phone and e-mail parts shared by several name records. The functions keep
 * no state: the desktop one returns text to append, the online ones insert into the caller's
 * object and leave it untouched when there is nothing to say.
 */
#include "gui/models/quickbooks/qbnamelistparts.h"

#include "gui/models/quickbooks/iqbfieldrequest.h"

bool QBNameListParts::Address::isEmpty() const
{
    return street.isEmpty() && city.isEmpty() && state.isEmpty() && postalCode.isEmpty() && country.isEmpty();
}

QString QBNameListParts::desktopAddress(const QString &tag, const QString &companyName, const Address &address)
{
    // The company name does not count: with an empty address it is not written either, even when
    // set.
    if (address.isEmpty())
        return QString();
    // A short name for the static helper; the number passed with each child is the longest text
    // the desktop takes there.
    const auto child = &IQBFieldRequest::fullElement;
    return QLatin1Char('<') + tag + QLatin1Char('>') + child(QStringLiteral("Addr1"), companyName, 41)
        + child(QStringLiteral("Addr2"), address.street, 41) + child(QStringLiteral("City"), address.city, 31)
        + child(QStringLiteral("State"), address.state, 21) + child(QStringLiteral("PostalCode"), address.postalCode, 13)
        + child(QStringLiteral("Country"), address.country, 31) + QLatin1String("</") + tag + QLatin1Char('>');
}

void QBNameListParts::putOnlineAddress(QJsonObject &object, const QString &key, const Address &address)
{
    if (address.isEmpty())
        return;
    // The online limits are far wider than the desktop's, so a city of 40 characters stays whole
    // here but exceeds the 31 given for the desktop.
    object.insert(key, QJsonObject{
                           {QStringLiteral("Line1"), address.street.left(500)},
                           {QStringLiteral("City"), address.city.left(255)},
                           {QStringLiteral("Country"), address.country.left(255)},
                           {QStringLiteral("CountrySubDivisionCode"), address.state.left(255)},
                           {QStringLiteral("PostalCode"), address.postalCode.left(30)},
                       });
}

void QBNameListParts::putPhoneAndEmail(QJsonObject &object, const QString &phone, const QString &email)
{
    // An unset value adds no member at all, rather than an object with empty text.
    if (!phone.isEmpty())
        object.insert(QStringLiteral("PrimaryPhone"), QJsonObject{{QStringLiteral("FreeFormNumber"), phone.left(20)}});
    if (!email.isEmpty())
        object.insert(QStringLiteral("PrimaryEmailAddr"), QJsonObject{{QStringLiteral("Address"), email.left(100)}});
}
