#include "server/outbox/outbox.h"

#include "server/app/clock.h"
#include "server/storage/database.h"

#include <QJsonObject>
#include <QSqlQuery>

#include <cstdio>

namespace standin {

Outbox::Outbox(const Database &database, const Clock &clock, bool printToLog)
    : m_db(database), m_clock(clock), m_printToLog(printToLog)
{
}

void Outbox::send(const QString &recipient, const QString &subject, const QString &body, const QString &kind,
                  const QString &code)
{
    m_db.exec(QStringLiteral("INSERT INTO outbox (recipient, subject, body, kind, code, created) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {recipient, subject, body, kind, code, m_clock.now().toString(Qt::ISODate)});
    if (m_printToLog) {
        std::fprintf(stderr, "velquor-server: mail to %s: %s\n%s\n", qPrintable(recipient), qPrintable(subject),
                     qPrintable(body));
        std::fflush(stderr);
    }
}

QJsonArray Outbox::messages() const
{
    QJsonArray out;
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT id, recipient, subject, body, kind, code, created FROM outbox ORDER BY id"));
    while (query.next()) {
        out.append(QJsonObject{{QStringLiteral("id"), query.value(0).toLongLong()},
                               {QStringLiteral("to"), query.value(1).toString()},
                               {QStringLiteral("subject"), query.value(2).toString()},
                               {QStringLiteral("body"), query.value(3).toString()},
                               {QStringLiteral("kind"), query.value(4).toString()},
                               {QStringLiteral("code"), query.value(5).toString()},
                               {QStringLiteral("created"), query.value(6).toString()}});
    }
    return out;
}

void Outbox::clear() const
{
    m_db.exec(QStringLiteral("DELETE FROM outbox"));
}

} // namespace standin
