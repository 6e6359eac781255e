#pragma once

#include <QByteArray>

// Ed25519 signatures of update repositories. The repository's "Updates.xml" is
// signed as it lies on disk; the signature, 64 raw bytes, is "Updates.xml.sig".
// Only the public key ships with the program.
class UpdateSignature
{
public:
    static constexpr int kPublicKeySize = 32;
    static constexpr int kSignatureSize = 64;

    // True only when `signature` is a valid signature of `message` under `publicKey`.
    static bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

    // The key of a public key file: the Base64 text of the raw 32 bytes, or empty.
    static QByteArray parsePublicKey(const QByteArray &text);

    // The public key built into this program (32 raw bytes), or empty when the
    // build names none. Kept as Base64 text in the resource ":/update/update-signing.pub".
    static QByteArray shippedPublicKey();
};
