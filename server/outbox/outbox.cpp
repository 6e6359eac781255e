/*
 * Keeps every message as a row of the "outbox" table instead of delivering it, and hands the rows
 * back as JSON. Code messages and users' e-mails enter by separate methods that fill different
 * columns of the same table; both stamp the row with the injected clock and echo to stderr when
 * the log switch is on. The object holds no messages itself, so all state lies in the database,
 * which together with the clock must outlive it.
 */
#include "server/outbox/outbox.h"

#include "server/app/clock.h"
#include "server/storage/database.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <cstdio>

namespace standin {

Outbox::Outbox(const Database &database, const Clock &clock, bool printToLog)
    : m_db(database), m_clock(clock), m_printToLog(printToLog)
{
}

void Outbox::send(const QString &recipient, const QString &subject, const QString &body, const QString &kind,
                  const QString &code, const QList<Attachment> &attachments)
{
    // The size counts the raw bytes while the data is their Base64 text: the three bytes "abc"
    // give size 3 and data "YWJj".
    QJsonArray files;
    for (const Attachment &attachment : attachments) {
        files.append(QJsonObject{{QStringLiteral("name"), attachment.name},
                                 {QStringLiteral("size"), qint64(attachment.data.size())},
                                 {QStringLiteral("contentType"), attachment.contentType},
                                 {QStringLiteral("data"), QString::fromLatin1(attachment.data.toBase64())}});
    }
    m_db.exec(QStringLiteral("INSERT INTO outbox (recipient, subject, body, kind, code, created, attachments) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {recipient, subject, body, kind, code, m_clock.now().toString(Qt::ISODate),
               QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact))});
    if (m_printToLog) {
        std::fprintf(stderr, "velquor-server: mail to %s: %s\n%s\n", qPrintable(recipient), qPrintable(subject),
                     qPrintable(body));
        // The cast makes the argument fit %lld, since the width of Qt's size type depends on the
        // platform.
        for (const Attachment &attachment : attachments)
            std::fprintf(stderr, "  attached: %s (%lld bytes)\n", qPrintable(attachment.name),
                         qlonglong(attachment.data.size()));
        std::fflush(stderr);
    }
}

void Outbox::sendEmail(const Email &email)
{
    // The kind and the empty code are fixed in the SQL, so nine values follow for eleven columns;
    // their order must match the column list. The attachments are stored as the caller built them.
    m_db.exec(QStringLiteral("INSERT INTO outbox (recipient, subject, body, kind, code, created, sender, cc, bcc, "
                             "config_type, attachments) VALUES (?, ?, ?, 'email', '', ?, ?, ?, ?, ?, ?)"),
              {email.to, email.subject, email.body, m_clock.now().toString(Qt::ISODate), email.from, email.cc,
               email.bcc, email.type, QString::fromUtf8(QJsonDocument(email.attachments).toJson(QJsonDocument::Compact))});
    if (m_printToLog) {
        std::fprintf(stderr, "velquor-server: e-mail from %s to %s: %s (%lld attachments)\n", qPrintable(email.from),
                     qPrintable(email.to), qPrintable(email.subject), qlonglong(email.attachments.size()));
        std::fflush(stderr);
    }
}

QJsonArray Outbox::messages() const
{
    QJsonArray out;
    // Values are read by position, so a new column belongs at the end of the SELECT. Columns that
    // send() leaves unset read as empty texts if NULL, and attachments that do not parse as a JSON
    // array become an empty one.
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT id, recipient, subject, body, kind, code, created, sender, cc, bcc, config_type, attachments "
                       "FROM outbox ORDER BY id"));
    while (query.next()) {
        out.append(QJsonObject{{QStringLiteral("id"), query.value(0).toLongLong()},
                               {QStringLiteral("to"), query.value(1).toString()},
                               {QStringLiteral("subject"), query.value(2).toString()},
                               {QStringLiteral("body"), query.value(3).toString()},
                               {QStringLiteral("kind"), query.value(4).toString()},
                               {QStringLiteral("code"), query.value(5).toString()},
                               {QStringLiteral("created"), query.value(6).toString()},
                               {QStringLiteral("from"), query.value(7).toString()},
                               {QStringLiteral("cc"), query.value(8).toString()},
                               {QStringLiteral("bcc"), query.value(9).toString()},
                               {QStringLiteral("type"), query.value(10).toString()},
                               {QStringLiteral("attachments"),
                                QJsonDocument::fromJson(query.value(11).toString().toUtf8()).array()}});
    }
    return out;
}

void Outbox::clear() const
{
    m_db.exec(QStringLiteral("DELETE FROM outbox"));
}

} // namespace standin
