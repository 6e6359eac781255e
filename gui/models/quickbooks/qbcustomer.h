#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"

// A customer of the carrier in the accounting package's customer list.
class QBCustomer : public IQBAddFieldRequest
{
public:
    explicit QBCustomer(QObject *parent = nullptr);

    // "true"/"false", or empty for not sent.
    void setActive(bool active);
    // True unless active is exactly "false".
    bool isActive() const;

    // A customer query (1, 100) carrying id and name.
    IQBQueryFieldRequest *makeQuery() override;

    QString name;
    QString companyName;
    QString firstName;
    QString lastName;
    QString phone;
    QString email;
    QString address;
    QString city;
    QString state;
    QString postalCode;
    QString country;
    // Terms full name; online it only decides whether termsId is sent.
    QString terms;
    qint32 termsId = 0;
    QString active;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
