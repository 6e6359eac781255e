#pragma once

#include "core/network/httpresultparser.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Reads a JSON object reply on the thread pool into plain rows, for readers of
// large replies that want no map per row: for each array asked for, one list of
// values per element under a fixed list of keys (a missing key, or an element that
// is no object, gives invalid values; anything but an array gives no rows), and
// each object asked for by its dotted path one level deep ("total.driver") as a
// map. Values are converted as HttpResultParser converts them (date-times into the
// company zone's wall clock). The reply's document is not kept.
class HttpKeyedRowsParser : public HttpResultParser
{
    Q_OBJECT
public:
    struct Array
    {
        QString key;
        QStringList fields;
    };

    HttpKeyedRowsParser(const QList<Array> &arrays, const QStringList &objects, QObject *parent = nullptr);

    void parseReply(const QByteArray &body, QJsonDocument &json) override;

    // The rows of the i-th array asked for, handed over once (none afterwards).
    QList<QVariantList> takeRows(int i);
    // An object asked for; empty when the reply had none there.
    QVariantMap object(const QString &path) const { return m_objects.value(path); }

private:
    QList<Array> m_arrays;
    QStringList m_objectPaths;
    QList<QList<QVariantList>> m_arrayRows;
    QHash<QString, QVariantMap> m_objects;
};
