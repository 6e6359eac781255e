#pragma once

#include <QMutex>
#include <QSet>
#include <QString>

namespace standin {

class Clock;
class Database;

// Sign-in sessions and their refresh tokens. A refresh token is used once: each
// refresh rotates it. Presenting a used token again ends its whole session
// (whoever holds the newer token is then signed out too). Tokens are stored as
// SHA-256 hashes only. Thread-safe.
class SessionStore
{
public:
    static constexpr qint64 kRefreshLifetimeSeconds = 30ll * 24 * 3600;

    struct Issued
    {
        QString sessionId;
        QString refreshToken;
    };

    struct Rotated
    {
        QString sessionId;
        qint64 userId = 0;
        QString tenant;
        QString refreshToken;
    };

    SessionStore(const Database &database, const Clock &clock);

    Issued open(qint64 userId, const QString &tenant);
    // The session of a valid, unused refresh token with a new token in its
    // place; throws ApiError(401) otherwise.
    Rotated rotate(const QString &refreshToken);
    // Ends the session of a refresh token; false when the token is unknown.
    bool revokeByRefreshToken(const QString &refreshToken);
    void revoke(const QString &sessionId);
    // Ends the user's sessions: of one tenant, or of every tenant when it is empty.
    void revokeUser(qint64 userId, const QString &tenant = {});
    bool isRevoked(const QString &sessionId) const;

    void loadRevoked();
    void clearMemory();
    // Forgets expired refresh tokens and the sessions left without any.
    void prune();

    static QByteArray hashToken(const QString &token);

private:
    QString issueRefreshToken(const QString &sessionId);

    const Database &m_db;
    const Clock &m_clock;
    mutable QMutex m_mutex;
    QSet<QString> m_revoked;
};

} // namespace standin
