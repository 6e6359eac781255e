#pragma once

#include <QMap>
#include <QString>

// A list page's tool tip or colour for one row: the row's own text and the
// texts of single cells by column field name.
struct RowAnnotation
{
    QString text;
    QMap<QString, QString> columns;

    bool operator==(const RowAnnotation &other) const = default;
};
