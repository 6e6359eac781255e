/*
 * Resolves a field name through a name-to-column map, then picks that column out of the row's
 * value list, both held elsewhere.
 */
#include "core/network/httpresultrow.h"

#include "core/network/httpresultparser.h"

QHash<QString, int> HttpResultRow::columnsOf(const HttpResultParser &parser)
{
    QHash<QString, int> columns;
    const QStringList fields = parser.fields();
    columns.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        columns.insert(fields.at(i), i);
    return columns;
}

HttpResultRow::HttpResultRow(const QHash<QString, int> &columns, const QVariantList &values)
    : m_columns(columns)
    , m_values(values)
{
}

QVariant HttpResultRow::value(const QString &field) const
{
    // An unknown name gives -1; the size check covers a row shorter than the map.
    const int column = m_columns.value(field, -1);
    return column >= 0 && column < m_values.size() ? m_values.at(column) : QVariant();
}
