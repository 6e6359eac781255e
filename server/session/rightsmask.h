#pragma once

#include <QList>
#include <QString>

namespace standin {

// The rights mask as it travels in tokens: two lower-case hex digits per byte,
// byte k holding the rights numbered 8k to 8k+7, the lowest number in the
// most significant bit. A right beyond the end is not held.
class RightsMask
{
public:
    static QString fromRights(const QList<int> &rights);
    static bool holds(const QString &mask, int right);
};

} // namespace standin
