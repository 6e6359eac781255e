#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

namespace standin {

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
//
// A correct password is verified the slow way once; after that the hasher keeps
// an HMAC of it under a key that lives only in this process, so repeated
// sign-ins of the same user are quick. A wrong password always costs the full
// derivation. Thread-safe.
class PasswordHasher
{
public:
    static constexpr int kDefaultIterations = 100000;

    explicit PasswordHasher(int iterations = kDefaultIterations);

    QString hash(const QString &password) const;
    bool verify(const QString &password, const QString &stored);
    // Whether verify() would answer true at once: the password was verified
    // against this stored hash before (and is kept).
    bool isKnown(const QString &password, const QString &stored);
    // Spends the time of one verification, for unknown accounts (no timing hint).
    void spendVerificationTime(const QString &password) const;
    void clearCache();

private:
    static QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations);
    QByteArray fastDigest(const QString &password) const;

    int m_iterations;
    QByteArray m_cacheKey;
    QMutex m_mutex;
    QHash<QString, QByteArray> m_verified;   // stored hash -> fast digest of its password
};

} // namespace standin
