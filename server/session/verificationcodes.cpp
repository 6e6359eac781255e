#include "server/session/verificationcodes.h"

#include "server/app/clock.h"
#include "server/security/securerandom.h"
#include "server/storage/database.h"

#include <QCryptographicHash>
#include <QSqlQuery>

namespace standin {

namespace {

QByteArray hashCode(qint64 userId, const QString &code)
{
    return QCryptographicHash::hash(QByteArray::number(userId) + ':' + code.trimmed().toUtf8(),
                                    QCryptographicHash::Sha256);
}

} // namespace

VerificationCodes::VerificationCodes(const Database &database, const Clock &clock)
    : m_db(database), m_clock(clock)
{
}

QString VerificationCodes::issue(qint64 userId, const QString &purpose)
{
    const QString code = SecureRandom::digits(6);
    m_db.transaction([&] {
        m_db.exec(QStringLiteral("DELETE FROM verification_codes WHERE user_id = ? AND purpose = ?"),
                  {userId, purpose});
        m_db.exec(QStringLiteral("INSERT INTO verification_codes (user_id, purpose, code_hash, expires) "
                                 "VALUES (?, ?, ?, ?)"),
                  {userId, purpose, hashCode(userId, code), m_clock.nowSeconds() + kLifetimeSeconds});
    });
    return code;
}

VerificationCodes::Check VerificationCodes::check(qint64 userId, const QString &purpose, const QString &code,
                                                  bool consume)
{
    Check result = Check::Invalid;
    m_db.transaction([&] {
        QSqlQuery query = m_db.exec(QStringLiteral("SELECT id, code_hash, expires, attempts FROM verification_codes "
                                                   "WHERE user_id = ? AND purpose = ?"),
                                    {userId, purpose});
        if (!query.next())
            return;
        const qint64 id = query.value(0).toLongLong();
        const QByteArray stored = query.value(1).toByteArray();
        const qint64 expires = query.value(2).toLongLong();
        const int attempts = query.value(3).toInt();
        query.finish();
        if (expires <= m_clock.nowSeconds() || attempts >= kMaxAttempts) {
            m_db.exec(QStringLiteral("DELETE FROM verification_codes WHERE id = ?"), {id});
            result = Check::Expired;
            return;
        }
        if (stored != hashCode(userId, code)) {
            m_db.exec(QStringLiteral("UPDATE verification_codes SET attempts = attempts + 1 WHERE id = ?"), {id});
            return;
        }
        if (consume)
            m_db.exec(QStringLiteral("DELETE FROM verification_codes WHERE id = ?"), {id});
        result = Check::Valid;
    });
    return result;
}

} // namespace standin
