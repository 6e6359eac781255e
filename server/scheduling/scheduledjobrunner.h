#pragma once

#include <QObject>
#include <QTimer>

namespace standin {

struct ServerContext;

// Runs the scheduled jobs whose moment has come on the server's clock (so the
// test control's clock moves them too): a settlements-sending job mails each
// settlement that names it (outbox kind "settlement"), stamps its
// "emailSentDate" and ends Successful, or Error with the reason in
// "resultMessage". Looks every second; runDue() runs at once.
class ScheduledJobRunner : public QObject
{
    Q_OBJECT
public:
    explicit ScheduledJobRunner(ServerContext &server, QObject *parent = nullptr);

    void start();
    // Runs every due job now; returns how many ran.
    int runDue();

private:
    ServerContext &m_server;
    QTimer m_timer;
};

} // namespace standin
