#pragma once

#include "core/db/foreignkey.h"

#include <QString>

// Editors' members written from a reply or a setter: each tells whether the
// stored value changed, so the caller emits what that change needs.
namespace MemberStore {

// Stores a differing value; true when it did.
template<typename T>
bool store(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// An id is written when the given text differs from the stored one ("0" over an
// empty id too), and stored by the record-id rule.
inline bool storeId(DB::ForeignKey &member, const QString &text)
{
    if (member.text() == text)
        return false;
    member = text;
    return true;
}

} // namespace MemberStore
