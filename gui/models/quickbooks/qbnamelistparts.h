#pragma once

#include <QJsonObject>
#include <QString>

// The parts the customer, vendor and employee records render alike: the address
// groups and the online phone and e-mail objects.
class QBNameListParts
{
public:
    struct Address
    {
        QString street;
        QString city;
        QString state;
        QString postalCode;
        QString country;

        bool isEmpty() const;
    };

    // "<tag>" with Addr1 (the company), Addr2, City, State, PostalCode and Country,
    // every child written; nothing when the address is empty.
    static QString desktopAddress(const QString &tag, const QString &companyName, const Address &address);
    // The online address object with all five members; nothing when the address is empty.
    static void putOnlineAddress(QJsonObject &object, const QString &key, const Address &address);
    // "PrimaryPhone" and "PrimaryEmailAddr", each when set.
    static void putPhoneAndEmail(QJsonObject &object, const QString &phone, const QString &email);
};
