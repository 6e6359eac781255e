#pragma once

#include "gui/models/quickbooks/iqbaddfieldrequest.h"

// A driver or a staff user in the accounting package's employee list.
class QBEmployee : public IQBAddFieldRequest
{
public:
    explicit QBEmployee(QObject *parent = nullptr);

    // "true"/"false".
    void setActive(bool active);

    // An employee query carrying id, first and last name.
    IQBQueryFieldRequest *makeQuery() override;

    QString firstName;
    QString lastName;
    QString address;
    QString city;
    QString state;
    QString postalCode;
    // Sent online only.
    QString country;
    QString phone;
    QString email;
    // Written only when both are set; desktop only.
    QString emergencyContactName;
    QString emergencyContactPhone;
    // Dates as texts; their first 10 characters are sent.
    QString hiredDate;
    QString birthDate;
    QString gender;
    QString notes;
    QString active;

protected:
    QString desktopFields() override;
    QJsonObject onlineFields() override;
};
