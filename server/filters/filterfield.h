#pragma once

#include <QHash>
#include <QString>

namespace standin {

// How a stored field is kept, which decides how filter values are compared
// with it: dates as "yyyy-MM-dd", date-times as UTC "yyyy-MM-ddTHH:mm:ss.zzzZ",
// booleans as 0 and 1, enumerations as their key texts.
enum class FieldType {
    Text,
    Integer,
    Real,
    Bool,
    Date,
    DateTime,
    Json,
};

// A field a filter may test: the SQL expression that reads it (a quoted column
// of the collection's table, never client text) and its type.
struct FilterField
{
    QString sql;
    FieldType type = FieldType::Text;
    // The codes a client's search sends for an enumeration, each with the key
    // text the field holds ("3" -> "Delivered"); a value not listed is used as sent.
    QHash<QString, QString> codes;
    // For a computed field: the condition with one "?" that "=" becomes.
    QString match;
    // The value of that "=" must be the caller's own user id (FilterContext::userId).
    bool callerOnlyMatch = false;
};

} // namespace standin
