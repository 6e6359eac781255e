/*
 * Computes SHA-256 and HMAC-SHA256 by letting Crypto++ write straight into a result array of
 * digest size, which is why that array can start uninitialised.
 */
#include "server/security/digest.h"

#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

namespace standin {

namespace {

// Adapts the pointer type without copying, so the result is valid only as long as the viewed data.
const CryptoPP::byte *bytes(QByteArrayView data)
{
    return reinterpret_cast<const CryptoPP::byte *>(data.data());
}

} // namespace

QByteArray Digest::sha256(QByteArrayView data)
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()), bytes(data),
                                       size_t(data.size()));
    return digest;
}

QByteArray Digest::hmacSha256(QByteArrayView key, QByteArrayView message)
{
    CryptoPP::HMAC<CryptoPP::SHA256> mac(bytes(key), size_t(key.size()));
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    mac.CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()), bytes(message), size_t(message.size()));
    return digest;
}

} // namespace standin
