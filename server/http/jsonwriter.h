#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonValue>
#include <QStringView>

class QJsonArray;
class QJsonObject;

namespace standin {

// Compact JSON text of a value, byte for byte what
// QJsonDocument::toJson(QJsonDocument::Compact) writes (keys in the objects'
// order, numbers as Qt writes them, the same escapes), at a fraction of its
// cost; the pieces also serve writers of JSON text of their own.
class JsonWriter
{
public:
    static QByteArray write(const QJsonObject &object);
    static QByteArray write(const QJsonArray &array);
    // The object with the members named in `written` as the text given there,
    // which the caller has from writing those values before (kept with them).
    static QByteArray write(const QJsonObject &object, const QHash<QString, QByteArray> &written);

    static void append(QByteArray &out, const QJsonValue &value);
    static void append(QByteArray &out, const QJsonObject &object);
    static void append(QByteArray &out, const QJsonArray &array);
    // A quoted, escaped string.
    static void appendString(QByteArray &out, QStringView text);
    // A quoted string from UTF-8 text, escaped as appendString escapes it. Bytes
    // that are no valid UTF-8 pass unchanged (a reader then refuses the text).
    static void appendUtf8String(QByteArray &out, QByteArrayView utf8);
    static void appendInteger(QByteArray &out, qint64 number);
    // A double as Qt writes one (the shortest text that reads back the same); a
    // value that is not finite as null.
    static void appendDouble(QByteArray &out, double number);
};

} // namespace standin
