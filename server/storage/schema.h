#pragma once

#include "server/storage/migration.h"

#include <QList>

namespace standin {

// The tables of the stand-in, as an ordered list of named migrations. Later
// domains append their own steps; a step, once released, is never edited.
class Schema
{
public:
    static QList<Migration> migrations();
};

} // namespace standin
