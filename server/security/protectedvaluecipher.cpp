/*
 * Encrypts and decrypts values with AES-GCM under a key derived once, at construction. encrypt()
 * puts a new nonce in front of the ciphertext and tag, decrypt() takes that layout apart, and the
 * Base64 methods wrap the two for text. Crypto++ exceptions are caught here, so callers see a
 * failure as an empty result.
 */
#include "server/security/protectedvaluecipher.h"

// Must come before md5.h, which offers its class under CryptoPP::Weak only when this is defined.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/md5.h>

#include <QRandomGenerator>

namespace standin {

namespace {

// Both sizes belong to the data layout: changing either makes values encrypted earlier unreadable.
constexpr int kNonceSize = 16;
constexpr int kTagSize = 16;

QByteArray md5(const QByteArray &data)
{
    QByteArray digest(CryptoPP::Weak::MD5::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::Weak::MD5 hash;
    hash.CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()),
                         reinterpret_cast<const CryptoPP::byte *>(data.constData()), size_t(data.size()));
    return digest;
}

} // namespace

ProtectedValueCipher::ProtectedValueCipher(const QByteArray &constant, const QByteArray &suffix)
    : m_key(deriveKey(constant, suffix))
{
}

QByteArray ProtectedValueCipher::deriveKey(const QByteArray &constant, const QByteArray &suffix)
{
    // md5() returns 16 raw bytes, not hex text, and the outer round hashes those. Two such results
    // make the 32-byte key that selects AES-256.
    auto d = [&suffix](const QByteArray &x) { return md5(md5(x + suffix)); };
    const QByteArray first = d(constant);
    return first + d(first);
}

QByteArray ProtectedValueCipher::encrypt(const QByteArray &plain) const
{
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    // Fills the nonce as four 32-bit words, so kNonceSize has to stay a multiple of 4.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(nonce.data()),
                                         reinterpret_cast<quint32 *>(nonce.data() + kNonceSize));
    std::string sealed;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
        cipher.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte *>(m_key.constData()), size_t(m_key.size()),
                            reinterpret_cast<const CryptoPP::byte *>(nonce.constData()), kNonceSize);
        // The source owns the filter and the filter owns the sink, so nothing needs deleting.
        // `true` pumps all input at once, and the tag follows the ciphertext at the end.
        CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte *>(plain.constData()), size_t(plain.size()),
                               true,
                               new CryptoPP::AuthenticatedEncryptionFilter(
                                   cipher, new CryptoPP::StringSink(sealed), false, kTagSize));
    } catch (const CryptoPP::Exception &) {
        return {};
    }
    return nonce + QByteArray(sealed.data(), qsizetype(sealed.size()));
}

QByteArray ProtectedValueCipher::decrypt(const QByteArray &data) const
{
    // An encrypted empty value is exactly 32 bytes, nonce and tag, and gives an empty result here
    // just as a failure does.
    if (data.size() <= kNonceSize + kTagSize)
        return {};
    std::string plain;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
        cipher.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte *>(m_key.constData()), size_t(m_key.size()),
                            reinterpret_cast<const CryptoPP::byte *>(data.constData()), kNonceSize);
        CryptoPP::AuthenticatedDecryptionFilter filter(
            cipher, new CryptoPP::StringSink(plain),
            CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, kTagSize);
        // The Redirector keeps the source from owning `filter`, a local object that is still asked
        // for its result afterwards.
        CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte *>(data.constData() + kNonceSize),
                               size_t(data.size() - kNonceSize), true, new CryptoPP::Redirector(filter));
        if (!filter.GetLastResult())
            return {};
    } catch (const CryptoPP::Exception &) {
        // With the default flags a wrong tag throws and ends here; anything already written to
        // `plain` is discarded.
        return {};
    }
    return QByteArray(plain.data(), qsizetype(plain.size()));
}

QString ProtectedValueCipher::encryptToBase64(const QString &plain) const
{
    // Without this check an empty value would become 32 bytes of nonce and tag, or 44 Base64
    // characters.
    if (plain.isEmpty())
        return {};
    return QString::fromLatin1(encrypt(plain.toUtf8()).toBase64());
}

QString ProtectedValueCipher::decryptFromBase64(const QString &text) const
{
    return QString::fromUtf8(decrypt(QByteArray::fromBase64(text.toUtf8())));
}

} // namespace standin
