#pragma once

#include <QMetaType>
#include <QVariantMap>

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
};

Q_DECLARE_METATYPE(HttpParams)
