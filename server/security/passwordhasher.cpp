/*
 * Creates and checks salted password hashes. verify() first asks isKnown() for a cached HMAC of
 * the password, and otherwise runs derive() with the salt and iteration count read from the stored
 * text, caching the password's HMAC on success. Threads share the cache under m_mutex, but the
 * slow derivation runs outside the lock, so one check does not hold up another.
 */
#include "server/security/passwordhasher.h"

#include "server/security/constanttime.h"
#include "server/security/digest.h"
#include "server/security/securerandom.h"

#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>


namespace standin {

namespace {

constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;
constexpr int kMaxCached = 10000;


} // namespace

// The cache key is drawn anew for each hasher, so its fast digests match nothing in another
// instance.
PasswordHasher::PasswordHasher(int iterations)
    : m_iterations(iterations), m_cacheKey(SecureRandom::bytes(32))
{
}

QByteArray PasswordHasher::derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray out(kHashSize, Qt::Uninitialized);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    // The 0 is the purpose byte of the common Crypto++ interface, which PBKDF2 does not use.
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte *>(out.data()), size_t(out.size()), 0,
                  reinterpret_cast<const CryptoPP::byte *>(password.constData()), size_t(password.size()),
                  reinterpret_cast<const CryptoPP::byte *>(salt.constData()), size_t(salt.size()),
                  unsigned(iterations));
    return out;
}

QByteArray PasswordHasher::fastDigest(const QString &password) const
{
    return Digest::hmacSha256(m_cacheKey, password.toUtf8());
}

QString PasswordHasher::hash(const QString &password) const
{
    // A new salt per call means that hashing one password twice gives two different texts.
    const QByteArray salt = SecureRandom::bytes(kSaltSize);
    const QByteArray digest = derive(password.toUtf8(), salt, m_iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(m_iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool PasswordHasher::isKnown(const QString &password, const QString &stored)
{
    // QMutex is not recursive, so this must not be called with m_mutex held; verify() takes the
    // lock only later.
    QMutexLocker lock(&m_mutex);
    const auto cached = m_verified.constFind(stored);
    return cached != m_verified.constEnd() && equalConstantTime(*cached, fastDigest(password));
}

bool PasswordHasher::verify(const QString &password, const QString &stored)
{
    if (isKnown(password, stored))
        return true;
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    // The stored count is used rather than m_iterations, so hashes made with another setting still
    // verify.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (!equalConstantTime(derive(password.toUtf8(), salt, iterations), expected))
        return false;

    QMutexLocker lock(&m_mutex);
    // A full cache is emptied outright, after which each password costs one slow check again.
    if (m_verified.size() >= kMaxCached)
        m_verified.clear();
    // Keyed by the whole stored text: a changed password has a new text, so the old entry no
    // longer applies.
    m_verified.insert(stored, fastDigest(password));
    return true;
}

void PasswordHasher::spendVerificationTime(const QString &password) const
{
    derive(password.toUtf8(), QByteArray(kSaltSize, '\0'), m_iterations);
}

void PasswordHasher::clearCache()
{
    QMutexLocker lock(&m_mutex);
    m_verified.clear();
}

} // namespace standin
