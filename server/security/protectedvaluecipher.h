#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Enciphers the values the client must never receive in the clear (the map
// key, the analytics secret, ELD passwords): AES-256-GCM with a 16-byte
// nonce, laid out as nonce | ciphertext | 16-byte tag, sent as Base64. The key
// comes from the shared constants: D(x) = MD5(MD5(x + suffix)),
// key = D(constant) + D(D(constant)). Thread-safe (no state beyond the key).
class ProtectedValueCipher
{
public:
    ProtectedValueCipher(const QByteArray &constant, const QByteArray &suffix);

    QByteArray encrypt(const QByteArray &plain) const;
    // Empty when the value is malformed or does not authenticate.
    QByteArray decrypt(const QByteArray &data) const;

    // The text form carried in JSON; an empty value stays an empty text.
    QString encryptToBase64(const QString &plain) const;
    QString decryptFromBase64(const QString &text) const;

    static QByteArray deriveKey(const QByteArray &constant, const QByteArray &suffix);

private:
    QByteArray m_key;
};

} // namespace standin
