#pragma once

#include <QMetaEnum>
#include <QString>
#include <QVariant>

// How the staff charge editors read and write their records: enumerations as
// member names, record ids as unsigned numbers.
namespace UserChargeJson {

// The value of the member a record names; -1 for a missing name or one the
// enumeration lacks.
template<typename Enum>
int enumValue(const QVariant &name)
{
    if (name.typeId() != QMetaType::QString)
        return -1;
    bool ok = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(name.toString().toLatin1().constData(), &ok);
    return ok ? value : -1;
}

// The member name of a value; null (sent as JSON null) for a value outside the enumeration.
template<typename Enum>
QVariant enumKey(int value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(value);
    return key ? QVariant(QString::fromLatin1(key)) : QVariant();
}

// A record id of a reply read as an unsigned number: its decimal text, empty for 0.
inline QString unsignedId(const QVariant &value)
{
    const qulonglong id = value.toULongLong();
    return id == 0 ? QString() : QString::number(id);
}

} // namespace UserChargeJson
