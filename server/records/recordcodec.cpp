/*
 * Converts field values between three forms: the JSON of a request body, the value stored in a
 * column, and JSON (as a value or as text) for a reply. On the way in, toStored checks a value
 * against its field type and keyOf checks an enumeration's code or key; both throw a 400 that
 * names the field. On the way out, appendJson writes text straight from a row and leaves what it
 * can't write directly to the row toJson, which in turn leaves unexpected column kinds to the
 * QVariant toJson. The functions keep no state, so the zone and the current time are passed in by
 * the caller.
 */
#include "server/records/recordcodec.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/jsonwriter.h"
#include "server/storage/storedrow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace standin {

namespace {

// Being noreturn, it can end a case of the switch in toStored: control can't run on into the next
// type's case, and no return is needed after it.
[[noreturn]] void refuse(const QString &field, const QString &expected)
{
    throw ApiError(400, QStringLiteral("The field \"%1\" expects %2.").arg(field, expected));
}

// A JSON field's stored text (in UTF-8) as its value: an object or array, a
// scalar kept as its JSON text, else the text itself.
QJsonValue storedJson(const QByteArray &utf8)
{
    const QJsonDocument document = QJsonDocument::fromJson(utf8);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    // QJsonDocument takes only an object or array at the top level here, so a scalar is read as
    // the one element of an array: 5 becomes [5] and gives 5. Empty text gives an empty array and
    // text that isn't JSON fails to parse; both come back as a plain string.
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + utf8 + "]");
    return wrapped.isArray() && !wrapped.array().isEmpty() ? wrapped.array().first()
                                                           : QJsonValue(QString::fromUtf8(utf8));
}

} // namespace

// A JSON number is looked up as a code and a JSON string is compared with the key texts, exactly
// and with case. With the code "1" for the key "Open", 1 and "Open" both give "Open", while the
// string "1" is refused unless some key reads "1".
QJsonValue RecordCodec::keyOf(const FieldSpec &field, const QJsonValue &value)
{
    QString code;
    // Fractions leave the code empty and so are refused; the bound also keeps the cast to qint64
    // in range.
    if (value.isDouble() && value.toDouble() == std::trunc(value.toDouble()) && std::fabs(value.toDouble()) < 1e9)
        code = QString::number(qint64(value.toDouble()));
    else if (value.isString())
        code = value.toString();
    if (!code.isEmpty()) {
        if (const auto it = field.codes.constFind(code); it != field.codes.constEnd() && value.isDouble())
            return it.value();
        if (value.isString()) {
            for (const QString &key : field.codes) {
                if (key == code)
                    return key;
            }
        }
    }
    // Sorted so that the message lists the keys in the same order each time, whatever order the
    // container yields.
    QStringList keys = field.codes.values();
    keys.sort();
    throw ApiError(400, QStringLiteral("The field \"%1\" expects one of %2 or its number.")
                            .arg(field.name, keys.join(QStringLiteral(", "))));
}

QVariant RecordCodec::toStored(const QString &field, FieldType type, const QJsonValue &value,
                               const QTimeZone &zone, const QDateTime &now)
{
    // An invalid QVariant stands for null for each type. Blank text gives the same below for
    // numbers, booleans and dates, but not for Text or Json fields.
    if (value.isNull() || value.isUndefined())
        return QVariant();
    switch (type) {
    case FieldType::Integer: {
        if (value.isBool())
            return value.toBool() ? 1 : 0;
        double number = 0;
        if (value.isDouble()) {
            number = value.toDouble();
        } else if (value.isString()) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return QVariant();
            bool ok = false;
            // Parsed as a double, so "12.0" and "1e3" pass as 12 and 1000, while "12.5" parses and
            // is then refused by the whole number check.
            number = text.toDouble(&ok);
            if (!ok)
                refuse(field, QStringLiteral("a whole number"));
        } else {
            refuse(field, QStringLiteral("a whole number"));
        }
        if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9.0e15)
            refuse(field, QStringLiteral("a whole number"));
        return qint64(number);
    }
    case FieldType::Real: {
        if (value.isDouble())
            return value.toDouble();
        if (value.isString()) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return QVariant();
            bool ok = false;
            const double number = text.toDouble(&ok);
            // Text that doesn't parse or isn't finite falls out of this block to the refusal
            // below.
            if (ok && std::isfinite(number))
                return number;
        }
        refuse(field, QStringLiteral("a number"));
    }
    case FieldType::Bool:
        if (value.isBool())
            return value.toBool() ? 1 : 0;
        if (value.isDouble())
            return value.toDouble() != 0 ? 1 : 0;
        if (value.isString()) {
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("true") || text == QLatin1String("1"))
                return 1;
            if (text == QLatin1String("false") || text == QLatin1String("0"))
                return 0;
            if (text.isEmpty())
                return QVariant();
        }
        refuse(field, QStringLiteral("true or false"));
    case FieldType::Date: {
        if (!value.isString())
            refuse(field, QStringLiteral("a date"));
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        // The instant is moved to the zone before its date is taken: 23:30 UTC is already the next
        // day in a zone two hours ahead.
        if (StoredTime::isNow(text))
            return StoredTime::dateText(now.toTimeZone(zone).date());
        if (const auto date = StoredTime::normalizeDate(text, zone))
            return *date;
        refuse(field, QStringLiteral("a date (yyyy-MM-dd)"));
    }
    case FieldType::DateTime: {
        if (!value.isString())
            refuse(field, QStringLiteral("a date and time"));
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        if (StoredTime::isNow(text))
            return StoredTime::dateTimeText(now);
        if (const auto dateTime = StoredTime::normalizeDateTime(text, zone))
            return *dateTime;
        refuse(field, QStringLiteral("an ISO 8601 date and time"));
    }
    case FieldType::Json:
        if (value.isObject())
            return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        if (value.isArray())
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        // A scalar is wrapped in an array to be serialised, then the brackets are cut off: "a"
        // becomes ["a"] and is stored with its quotes. storedJson reverses this.
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    case FieldType::Text:
        // Text is kept as sent, neither trimmed nor turned into null when empty.
        if (value.isString())
            return value.toString();
        if (value.isBool())
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (value.isDouble()) {
            const double number = value.toDouble();
            if (number == std::trunc(number) && std::fabs(number) < 9.0e15)
                return QString::number(qint64(number));
            // 17 significant digits are enough to read back the same double, at the price of forms
            // such as 0.10000000000000001 for 0.1.
            return QString::number(number, 'g', 17);
        }
        refuse(field, QStringLiteral("a text"));
    }
    return QVariant();
}

QJsonValue RecordCodec::toJson(FieldType type, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return QJsonValue::Null;
    switch (type) {
    case FieldType::Integer: {
        bool ok = false;
        const qint64 number = stored.toLongLong(&ok);
        if (ok)
            return number;
        // A stored value that doesn't convert is shown as its text, so one odd value doesn't make
        // the whole read fail.
        return stored.toString();
    }
    case FieldType::Real: {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        if (ok)
            return number;
        return stored.toString();
    }
    case FieldType::Bool:
        // Text needs its own test, since "true" has no numeric value; any text other than "1" or
        // "true" reads as false.
        if (stored.typeId() == QMetaType::QString) {
            const QString text = stored.toString().toLower();
            return text == QLatin1String("1") || text == QLatin1String("true");
        }
        return stored.toLongLong() != 0;
    case FieldType::Json:
        return storedJson(stored.toString().toUtf8());
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Text:
        return stored.toString();
    }
    return QJsonValue::Null;
}

QJsonValue RecordCodec::toJson(FieldType type, const StoredRow &row, int column)
{
    using Kind = StoredRow::Kind;
    const Kind kind = row.kind(column);
    if (kind == Kind::Null)
        return QJsonValue::Null;
    // Each case handles the column kinds expected for its type; a break means another kind was
    // found, such as text in an integer column, and the QVariant overload converts it.
    switch (type) {
    case FieldType::Integer:
        if (kind == Kind::Integer)
            return row.integer(column);
        break;
    case FieldType::Real:
        if (kind == Kind::Real)
            return row.real(column);
        if (kind == Kind::Integer)
            return double(row.integer(column));
        break;
    case FieldType::Bool:
        if (kind == Kind::Integer)
            return row.integer(column) != 0;
        break;
    case FieldType::Json:
        if (kind == Kind::Text)
            return storedJson(row.utf8(column));
        break;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Text:
        if (kind == Kind::Text)
            return row.text(column);
        break;
    }
    return toJson(type, row.value(column));
}

bool RecordCodec::appendJson(QByteArray &text, FieldType type, const StoredRow &row, int column, JsonText form)
{
    using Kind = StoredRow::Kind;
    const Kind kind = row.kind(column);
    if (kind == Kind::Null) {
        text += "null";
        return true;
    }
    switch (type) {
    case FieldType::Integer:
        if (kind == Kind::Integer) {
            JsonWriter::appendInteger(text, row.integer(column));
            return true;
        }
        break;
    case FieldType::Real:
        if (kind == Kind::Real || kind == Kind::Integer) {
            const double number = kind == Kind::Real ? row.real(column) : double(row.integer(column));
            // Checked before anything is appended, so on false the caller's buffer is unchanged
            // and it can take another way.
            if (!std::isfinite(number))
                return false;
            if (form == JsonText::AsWritten) {
                JsonWriter::append(text, QJsonValue(number));
                return true;
            }
            // A whole number reads back as a whole number; a QJsonValue keeps one
            // as such only below 2^53 (a larger one stays a double).
            if (number == std::trunc(number) && std::fabs(number) >= 9007199254740992.0)
                return false;
            JsonWriter::appendDouble(text, number);
            return true;
        }
        break;
    case FieldType::Bool:
        if (kind == Kind::Integer) {
            text += row.integer(column) != 0 ? QByteArrayView("true") : QByteArrayView("false");
            return true;
        }
        break;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Text:
        if (kind == Kind::Text) {
            const QByteArrayView stored = row.bytes(column);
            // Valid UTF-8 is copied from the row's bytes without a detour through QString; other
            // bytes are decoded first, so that the output stays valid JSON text.
            if (stored.isValidUtf8())
                JsonWriter::appendUtf8String(text, stored);
            else
                JsonWriter::appendString(text, row.text(column));
            return true;
        }
        break;
    case FieldType::Json:
        break;
    }
    // Reached by Json fields and by columns of an unexpected kind. Text in a Real column may still
    // convert to infinity, hence the second finite check.
    const QJsonValue value = toJson(type, row, column);
    if (value.isDouble() && !std::isfinite(value.toDouble()))
        return false;
    JsonWriter::append(text, value);
    return true;
}

QString RecordCodec::sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    // Booleans share the integer column type because toStored writes them as 1 or 0.
    case FieldType::Bool:
        return QStringLiteral("INTEGER");
    case FieldType::Real:
        return QStringLiteral("REAL");
    case FieldType::Text:
        // Texts compare and sort without regard to case, as users search them;
        // their indexes then also serve prefix searches ("$starts").
        return QStringLiteral("TEXT COLLATE NOCASE");
    // Dates, date-times and JSON get no NOCASE, so their comparisons do regard case.
    default:
        return QStringLiteral("TEXT");
    }
}

} // namespace standin
