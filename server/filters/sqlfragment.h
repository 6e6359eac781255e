#pragma once

#include <QString>
#include <QVariantList>

namespace standin {

// A piece of SQL with "?" placeholders and the values bound to them, in order.
// Every value that came from a client travels in params, never in sql.
struct SqlFragment
{
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }

    // Appends another fragment's text and values (no separator).
    void append(const SqlFragment &other)
    {
        sql += other.sql;
        params += other.params;
    }
};

} // namespace standin
