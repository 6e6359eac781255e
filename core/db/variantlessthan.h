#pragma once

#include <QVariant>

// The order of two cell values when table rows are sorted. Invalid and null values
// (JSON null included) count as the empty text; the right value is compared as the
// type of the left one. Lists, maps, times and byte arrays never sort before another.
bool variantLessThan(const QVariant &left, const QVariant &right);
