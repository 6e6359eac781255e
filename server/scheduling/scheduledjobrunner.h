#pragma once

#include "server/records/recordscope.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

namespace standin {

struct ServerContext;

// Runs the scheduled jobs whose moment has come on the server's clock (so the
// test control's clock moves them too): a settlements-sending job mails each
// settlement that names it (outbox kind "settlement"), stamps its
// "emailSentDate" and ends Successful, or Error with the reason in
// "resultMessage"; an invoicing job submits its orders as the invoicing routes do. Looks every second; runDue() runs at once.
class ScheduledJobRunner : public QObject
{
    Q_OBJECT
public:
    explicit ScheduledJobRunner(ServerContext &server, QObject *parent = nullptr);

    void start();
    // Runs every due job now; returns how many ran.
    int runDue();
    // Mails one settlement to its payee's "email" (outbox kind "settlement") and
    // stamps its "emailSentDate" as `author`; the reason when the payee has no address.
    static QString mailSettlement(ServerContext &server, const RecordScope &scope, const QJsonObject &settlement,
                                  const QDateTime &now, const ChangeAuthor &author);

private:
    // Submits the due invoicing jobs of a tenant; returns how many ran.
    int runInvoicing(const QString &tenant, const QDateTime &now);

    ServerContext &m_server;
    QTimer m_timer;
};

} // namespace standin
