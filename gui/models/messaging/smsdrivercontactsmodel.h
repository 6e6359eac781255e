#pragma once

#include "gui/models/messaging/smscontactsmodel.h"

// The company's drivers that have a phone number, loaded once when made.
class SmsDriverContactsModel : public SmsContactsModel
{
    Q_OBJECT
public:
    explicit SmsDriverContactsModel(QObject *parent = nullptr);

    // The first row whose phone number is exactly that text, or -1.
    Q_INVOKABLE int getIndexByPhoneNumber(const QString &phoneNumber) const;

private:
    void handleDrivers(const HttpResult &result);
};
