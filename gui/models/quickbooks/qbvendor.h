#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"

// A vendor or an outside carrier in the accounting package's vendor list.
class QBVendor : public IQBAddFieldRequest
{
public:
    explicit QBVendor(QObject *parent = nullptr);

    // A vendor query (1, 100) carrying id and name.
    IQBQueryFieldRequest *makeQuery() override;

    QString name;
    QString companyName;
    QString firstName;
    QString lastName;
    QString address;
    QString city;
    QString state;
    QString postalCode;
    QString country;
    QString phone;
    QString email;
    QString accountNumber;
    QString notes;
    QString taxId;
    // "true"/"false", or empty for not sent.
    QString active;
    QString eligible1099;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
