#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// The columns of one of the stand-in's store tables, its own id left out: what a
// benchmark copies when it grows the store's rows in place.
inline QStringList storeColumns(QSqlQuery &q, const QString &table)
{
    QStringList columns;
    q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next()) {
        if (q.value(1).toString() != QLatin1String("id"))
            columns.append(q.value(1).toString());
    }
    return columns;
}
