#pragma once

#include "gui/models/messaging/smscontactsmodel.h"

// The driver groups, each with its members' phone numbers and names in
// parallel lists; loaded once when made.
class SmsGroupContactsModel : public SmsContactsModel
{
    Q_OBJECT
public:
    explicit SmsGroupContactsModel(QObject *parent = nullptr);

private:
    void handleGroups(const HttpResult &result);
};
