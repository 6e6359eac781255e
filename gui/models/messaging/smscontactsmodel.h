#pragma once

#include "core/network/httpscheduler.h"
#include "gui/models/messaging/contactsmodel.h"

class HttpResult;

// The drivers or driver groups a dispatcher can text, each with the count of
// its unread incoming texts. The counts are asked again 30 seconds after each
// poll reply (failures too), through the network layer's scheduler.
class SmsContactsModel : public ContactsModel
{
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 30000;

    // Starts one unread-count poll; calls are not merged.
    Q_INVOKABLE void selectUnreadCount();

protected:
    explicit SmsContactsModel(const QString &source, QObject *parent = nullptr);

    // Ends a list load: resets the model to `contacts` and starts the poll chain
    // when the list is not empty.
    void takeContacts(QList<Contact> contacts);

private:
    void handleUnreadCount(const HttpResult &result);

    // "drivers" or "driver-groups": the kind of list the server counts for.
    QString m_source;
    HttpScheduler::TimerId m_pollTimer = 0;
};
