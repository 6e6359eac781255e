#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class HttpResultParser;

// One row of a parsed reply read by field name without building a map: for
// handlers that read thousands of rows. The columns come from columnsOf(), made
// once per reply; both they and the row's values must outlive the view.
class HttpResultRow
{
public:
    // The parser's field names to their columns.
    static QHash<QString, int> columnsOf(const HttpResultParser &parser);

    HttpResultRow(const QHash<QString, int> &columns, const QVariantList &values);

    // The field's value; invalid for a field the reply lacks.
    QVariant value(const QString &field) const;

private:
    const QHash<QString, int> &m_columns;
    const QVariantList &m_values;
};
