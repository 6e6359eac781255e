/*
 * Reads chosen arrays and objects of a JSON object reply into members from which the caller
 * collects them. parseReply replaces the results of an earlier reply; takeRows then moves the rows
 * out, while object() copies. A reply that is no object gives no rows and no objects.
 */
#include "core/network/httpkeyedrowsparser.h"

#include <QJsonArray>
#include <QJsonObject>

HttpKeyedRowsParser::HttpKeyedRowsParser(const QList<Array> &arrays, const QStringList &objects, QObject *parent)
    : HttpResultParser(parent)
    , m_arrays(arrays)
    , m_objectPaths(objects)
{
}

void HttpKeyedRowsParser::parseReply(const QByteArray &body, QJsonDocument &json)
{
    Q_UNUSED(json)
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    m_arrayRows.clear();
    m_arrayRows.reserve(m_arrays.size());
    for (const Array &array : std::as_const(m_arrays)) {
        QList<QVariantList> rows;
        const QJsonValue value = reply.value(array.key);
        if (value.isArray()) {
            const QJsonArray elements = value.toArray();
            rows.reserve(elements.size());
            for (const QJsonValue &element : elements) {
                const QJsonObject object = element.toObject();
                QVariantList row;
                row.reserve(array.fields.size());
                // The key is looked up first, so a missing one gives an invalid value without
                // going through rowValue.
                for (const QString &field : array.fields)
                    row.append(object.contains(field) ? rowValue(object.value(field)) : QVariant());
                rows.append(std::move(row));
            }
        }
        // Added even when the array is missing, so that index i in takeRows matches the i-th array
        // asked for.
        m_arrayRows.append(std::move(rows));
    }
    m_objects.clear();
    for (const QString &path : std::as_const(m_objectPaths)) {
        // Only the first dot splits: "total.driver" reads "total", then "driver" inside it.
        const qsizetype dot = path.indexOf(QLatin1Char('.'));
        QJsonValue value = reply.value(dot < 0 ? path : path.left(dot));
        if (dot >= 0)
            value = value.toObject().value(path.mid(dot + 1));
        if (value.isObject())
            m_objects.insert(path, rowValue(value).toMap());
    }
}

QList<QVariantList> HttpKeyedRowsParser::takeRows(int i)
{
    // The exchange leaves an empty list behind; an index out of range gives an empty list too.
    return i >= 0 && i < m_arrayRows.size() ? std::exchange(m_arrayRows[i], {}) : QList<QVariantList>();
}

#include "moc_httpkeyedrowsparser.cpp"
