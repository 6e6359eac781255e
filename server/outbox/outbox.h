#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace standin {

class Clock;
class Database;

// Where mail would go: no mail leaves this machine, so messages (verification
// and reset codes) are kept here for the test control and, when asked, printed
// to the server's log. Thread-safe.
class Outbox
{
public:
    Outbox(const Database &database, const Clock &clock, bool printToLog);

    // A file a message carries; kept whole, so that what was sent can be read back.
    struct Attachment
    {
        QString name;
        QString contentType;
        QByteArray data;
    };
    // The attachments are listed as [{"name", "size", "contentType", "data" (Base64)}].
    void send(const QString &recipient, const QString &subject, const QString &body, const QString &kind,
              const QString &code = {}, const QList<Attachment> &attachments = {});
    // One e-mail a user sent (kind "email"): its sender, Cc and Bcc, the sending
    // configuration and its attachments [{"name", "size", "contentType"}].
    struct Email
    {
        QString from;
        QString to;
        QString cc;
        QString bcc;
        QString subject;
        QString body;
        QString type;
        QJsonArray attachments;
    };
    void sendEmail(const Email &email);
    QJsonArray messages() const;
    void clear() const;

private:
    const Database &m_db;
    const Clock &m_clock;
    bool m_printToLog;
};

} // namespace standin
