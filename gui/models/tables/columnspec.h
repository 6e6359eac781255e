#pragma once

#include "gui/models/tables/sqltablecolumn.h"

#include <span>

class ColumnsModel;

// One column of a table that fixes its own column set, as data: the arguments of its
// SqlTableColumn with the title as an untranslated source text. The child tables of
// the record editors declare their columns as arrays of these.
struct ColumnSpec
{
    int id;
    const char *title;
    const char *name;
    int width;
    int flags;
    int alignment;
    SqlTableColumn::Type type;
    int precision = 2;
    // Untranslated like the title; none when null.
    const char *toolTip = nullptr;

    // A new columns model with the columns in order, titles translated in `context`.
    static ColumnsModel *build(std::span<const ColumnSpec> columns, const char *context);
};
