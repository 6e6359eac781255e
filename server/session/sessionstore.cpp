#include "server/session/sessionstore.h"

#include "server/app/clock.h"
#include "server/http/apierror.h"
#include "server/security/digest.h"
#include "server/security/securerandom.h"
#include "server/storage/database.h"

#include <QSqlQuery>

namespace standin {

namespace {

QString expiredMessage()
{
    return QStringLiteral("Your session has expired. Please login again.");
}

} // namespace

SessionStore::SessionStore(const Database &database, const Clock &clock)
    : m_db(database), m_clock(clock)
{
}

QByteArray SessionStore::hashToken(const QString &token)
{
    return Digest::sha256(token.toUtf8());
}

QString SessionStore::issueRefreshToken(const QString &sessionId)
{
    const QString token = SecureRandom::token(32);
    m_db.run(QStringLiteral("INSERT INTO refresh_tokens (token_hash, session_id, expires) VALUES (?, ?, ?)"),
              {hashToken(token), sessionId, m_clock.nowSeconds() + kRefreshLifetimeSeconds});
    return token;
}

SessionStore::Issued SessionStore::open(qint64 userId, const QString &tenant)
{
    Issued issued;
    issued.sessionId = SecureRandom::token(16);
    m_db.transaction([&] {
        m_db.run(QStringLiteral("INSERT INTO sessions (id, user_id, tenant_id, created) VALUES (?, ?, ?, ?)"),
                  {issued.sessionId, userId, tenant, m_clock.nowSeconds()});
        issued.refreshToken = issueRefreshToken(issued.sessionId);
    });
    return issued;
}

SessionStore::Rotated SessionStore::rotate(const QString &refreshToken)
{
    Rotated rotated;
    bool reused = false;
    m_db.transaction([&] {
        const auto row = m_db.row(
            QStringLiteral("SELECT r.session_id, r.expires, r.used, s.user_id, s.tenant_id, s.revoked "
                           "FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id WHERE r.token_hash = ?"),
            {hashToken(refreshToken)});
        if (!row)
            throw ApiError(401, expiredMessage());
        const QVariantList &r = *row;
        rotated.sessionId = r[0].toString();
        const qint64 expires = r[1].toLongLong();
        const bool used = r[2].toBool();
        rotated.userId = r[3].toLongLong();
        rotated.tenant = r[4].toString();
        const bool revoked = r[5].toBool();
        if (revoked || expires <= m_clock.nowSeconds())
            throw ApiError(401, expiredMessage());
        if (used) {
            reused = true;
            return;
        }
        m_db.run(QStringLiteral("UPDATE refresh_tokens SET used = 1 WHERE token_hash = ?"),
                  {hashToken(refreshToken)});
        rotated.refreshToken = issueRefreshToken(rotated.sessionId);
    });
    if (reused) {
        revoke(rotated.sessionId);
        throw ApiError(401, expiredMessage());
    }
    return rotated;
}

bool SessionStore::revokeByRefreshToken(const QString &refreshToken)
{
    const QVariant session = m_db.scalar(QStringLiteral("SELECT session_id FROM refresh_tokens WHERE token_hash = ?"),
                                         {hashToken(refreshToken)});
    if (!session.isValid())
        return false;
    revoke(session.toString());
    return true;
}

void SessionStore::revoke(const QString &sessionId)
{
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked = 1 WHERE id = ?"), {sessionId});
    QMutexLocker lock(&m_mutex);
    m_revoked.insert(sessionId);
}

void SessionStore::revokeUser(qint64 userId, const QString &tenant)
{
    const QString which = tenant.isEmpty() ? QStringLiteral("user_id = ?") : QStringLiteral("user_id = ? AND tenant_id = ?");
    const QVariantList values = tenant.isEmpty() ? QVariantList{userId} : QVariantList{userId, tenant};
    QStringList ids;
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT id FROM sessions WHERE %1 AND revoked = 0").arg(which), values);
    while (query.next())
        ids.append(query.value(0).toString());
    query.finish();
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked = 1 WHERE %1").arg(which), values);
    QMutexLocker lock(&m_mutex);
    for (const QString &id : std::as_const(ids))
        m_revoked.insert(id);
}

bool SessionStore::isRevoked(const QString &sessionId) const
{
    QMutexLocker lock(&m_mutex);
    return m_revoked.contains(sessionId);
}

void SessionStore::loadRevoked()
{
    QSet<QString> ids;
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT id FROM sessions WHERE revoked = 1"));
    while (query.next())
        ids.insert(query.value(0).toString());
    QMutexLocker lock(&m_mutex);
    m_revoked = std::move(ids);
}

void SessionStore::prune()
{
    const qint64 now = m_clock.nowSeconds();
    m_db.transaction([&] {
        m_db.exec(QStringLiteral("DELETE FROM refresh_tokens WHERE expires <= ?"), {now});
        m_db.exec(QStringLiteral("DELETE FROM sessions WHERE created <= ? AND NOT EXISTS "
                                 "(SELECT 1 FROM refresh_tokens r WHERE r.session_id = sessions.id)"),
                  {now - kRefreshLifetimeSeconds});
    });
    loadRevoked();
}

void SessionStore::clearMemory()
{
    QMutexLocker lock(&m_mutex);
    m_revoked.clear();
}

} // namespace standin
