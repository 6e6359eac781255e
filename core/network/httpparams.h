#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A body text sent exactly as written: one that reads as a date-time is not
// rewritten into the company zone (a chat message is no date).
struct HttpLiteralText
{
    QString text;
};

Q_DECLARE_METATYPE(HttpLiteralText)

// The body fields of a post, put or multipart call: a map from field name to
// value under its own class name, so that pages can pass one to invokables.
class HttpParams : public QVariantMap
{
public:
    using QVariantMap::QVariantMap;
    HttpParams() = default;
    HttpParams(const QVariantMap &map)
        : QVariantMap(map)
    {
    }

    // Registers the type and its conversions to and from a variant map (what a
    // page's JavaScript object arrives as). Safe to call more than once.
    static void registerMetaType();
    // A field value that goes into the body unchanged (see HttpLiteralText).
    static QVariant literal(const QString &text) { return QVariant::fromValue(HttpLiteralText{text}); }
};

Q_DECLARE_METATYPE(HttpParams)
