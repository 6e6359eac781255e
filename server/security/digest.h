#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace standin {

// SHA-256 and HMAC-SHA256 through Crypto++, which uses the processor's own
// instructions for them: the tokens, session hashes and signatures of every
// sign-in and refresh. Same digests as QCryptographicHash and
// QMessageAuthenticationCode give.
class Digest
{
public:
    static QByteArray sha256(QByteArrayView data);
    static QByteArray hmacSha256(QByteArrayView key, QByteArrayView message);
};

} // namespace standin
