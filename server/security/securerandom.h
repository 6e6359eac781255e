#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Random values from the system's cryptographic source. Thread-safe.
class SecureRandom
{
public:
    static QByteArray bytes(int count);
    // A text of `count` decimal digits, e.g. a 6-digit verification code.
    static QString digits(int count);
    // Random bytes as URL-safe Base64 without padding (opaque tokens).
    static QString token(int byteCount);
};

} // namespace standin
