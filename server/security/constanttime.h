#pragma once

#include <QByteArray>

namespace standin {

// Compares secrets (MACs, password digests) in time that does not depend on
// where they differ.
inline bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace standin
