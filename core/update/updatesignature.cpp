/*
 * Checks a raw Ed25519 signature with Crypto++ and turns the built-in key's Base64 text into the
 * bytes verify() takes. A key that cannot be read comes out empty, and verify() answers false for
 * it.
 */
#include "core/update/updatesignature.h"

#include <QFile>

#include <crypto++/xed25519.h>

bool UpdateSignature::verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // The verifier gets the key as a bare pointer without a length, so the size must be settled
    // before it reads 32 bytes.
    if (publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize)
        return false;
    try {
        const CryptoPP::ed25519Verifier verifier(reinterpret_cast<const CryptoPP::byte *>(publicKey.constData()));
        return verifier.VerifyMessage(reinterpret_cast<const CryptoPP::byte *>(message.constData()),
                                      size_t(message.size()),
                                      reinterpret_cast<const CryptoPP::byte *>(signature.constData()),
                                      size_t(signature.size()));
    } catch (const CryptoPP::Exception &) {
        return false;
    }
}

QByteArray UpdateSignature::shippedPublicKey()
{
    QFile file(QStringLiteral(":/update/update-signing.pub"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parsePublicKey(file.readAll());
}

QByteArray UpdateSignature::parsePublicKey(const QByteArray &text)
{
    // A line end after the key would stop the strict decoder, hence the trim.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kPublicKeySize ? decoded.decoded : QByteArray();
}
