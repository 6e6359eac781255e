#pragma once

#include <QMetaEnum>
#include <QString>
#include <QVariant>

// Safety records carry their enumerations as the enumerator's key name, in bodies
// and list cells alike.
namespace EnumKey {

// The value of a key name; -1 for anything that is no key of the enumeration
// exactly (another letter case, a number, a qualified name, nothing).
template<typename Enum>
Enum read(const QVariant &value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return Enum(-1);
    for (const QChar ch : text) {
        if (!ch.isLetterOrNumber() || ch.unicode() > 127)
            return Enum(-1);
    }
    bool known = false;
    const int number = QMetaEnum::fromType<Enum>().keyToValue(text.toLatin1().constData(), &known);
    return known ? Enum(number) : Enum(-1);
}

// The key name of a value; empty for a value without one.
template<typename Enum>
QString write(Enum value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString();
}

} // namespace EnumKey
