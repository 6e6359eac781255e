/*
 * Makes a random Ed25519 key pair on construction and signs messages with it. The same random
 * generator serves key creation and signing, so sign() is not const.
 */
#pragma once

#include <QByteArray>

#include <crypto++/osrng.h>
#include <crypto++/xed25519.h>

// A signing key made for this run; only its public half is given to the updater.
class SigningKey
{
public:
    SigningKey()
        : m_signer(m_rng)
    {
    }

    QByteArray publicKey() const
    {
        const auto &key = static_cast<const CryptoPP::ed25519PrivateKey &>(m_signer.GetPrivateKey());
        return QByteArray(reinterpret_cast<const char *>(key.GetPublicKeyBytePtr()), 32);
    }

    QByteArray sign(const QByteArray &message)
    {
        QByteArray signature(64, '\0');
        m_signer.SignMessage(m_rng, reinterpret_cast<const CryptoPP::byte *>(message.constData()),
                             size_t(message.size()), reinterpret_cast<CryptoPP::byte *>(signature.data()));
        return signature;
    }

private:
    // Must stay declared before m_signer, whose constructor draws the key from it; members are
    // initialized in declaration order.
    CryptoPP::AutoSeededRandomPool m_rng;
    CryptoPP::ed25519Signer m_signer;
};
