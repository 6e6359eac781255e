#pragma once

#include "server/filters/filterfield.h"
#include "server/records/fieldspec.h"

#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <QVariant>

namespace standin {

class StoredRow;

// Turns the JSON values of request bodies into stored values and stored values
// back into JSON, field type by field type.
class RecordCodec
{
public:
    // The stored form of a client value; throws ApiError(400) naming the field
    // when the value does not fit the type. "NOW()" in a date-time field is the
    // current time, in a date field today's date of the company's zone.
    static QVariant toStored(const QString &field, FieldType type, const QJsonValue &value,
                             const QTimeZone &zone, const QDateTime &now);

    // The JSON form of a stored value (null stays null).
    static QJsonValue toJson(FieldType type, const QVariant &stored);
    // The same for a column of a row being read (what toJson gives for the
    // column's value, without the detour through QVariant for the usual kinds).
    static QJsonValue toJson(FieldType type, const StoredRow &row, int column);
    // Appends the JSON text of that value: read back, it is the value toJson
    // gives (ReadBack), or it is what JsonWriter writes for that value
    // (AsWritten). False (and nothing appended) for a value JSON text cannot
    // hold (a number that is not finite) or, read back, cannot give (a whole
    // double of 2^53 or more would read as a whole number).
    enum class JsonText { ReadBack, AsWritten };
    static bool appendJson(QByteArray &text, FieldType type, const StoredRow &row, int column,
                           JsonText form = JsonText::ReadBack);
    // The key text a keyed enumeration stores for a written code or key; throws a
    // 400 for anything else (null included).
    static QJsonValue keyOf(const FieldSpec &field, const QJsonValue &value);

    // The column type of a field (texts without regard to case).
    static QString sqlType(FieldType type);
};

} // namespace standin
