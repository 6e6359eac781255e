#include "server/dashboard/orderfigures.h"

#include "server/filters/storedtime.h"
#include "server/storage/database.h"

#include <QStringList>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

struct KindSpec
{
    OrderFigures::Kind kind;
    QString table;
    QStringList fields; // the date fields it is kept for
    QStringList keys;   // expressions over the row %1
    QString filter;     // which counted orders it takes, over the row %1
};

// What every figure shares, over the row %1.
const QString kCounted = u"COALESCE(%1.\"status\", '') NOT IN ('Void', 'Quote')"_s;
const QString kMillionths = u"CAST(ROUND(COALESCE(%1.\"orderTotal\", 0) * 1000000) AS INTEGER)"_s;
const QString kDispatched = u"(COALESCE(%1.\"dispatched\", 0) <> 0)"_s;

const QList<KindSpec> &kinds()
{
    static const QList<KindSpec> all{
        {OrderFigures::Kind::Statuses, u"dash_status_hours"_s, {u"shipperDateFrom"_s, u"consigneeDateFrom"_s},
         {u"COALESCE(%1.\"status\", '')"_s}, {}},
        {OrderFigures::Kind::Drivers, u"dash_driver_hours"_s, {u"shipperDateFrom"_s, u"consigneeDateFrom"_s},
         {u"NULLIF(%1.\"driverId\", '')"_s}, kDispatched + u" AND NULLIF(%1.\"driverId\", '') IS NOT NULL"_s},
        {OrderFigures::Kind::Lanes, u"dash_lane_hours"_s, {u"shipperDateFrom"_s},
         {u"COALESCE(%1.\"pickupCity\", '')"_s, u"COALESCE(%1.\"pickupState\", '')"_s,
          u"COALESCE(%1.\"deliveryCity\", '')"_s, u"COALESCE(%1.\"deliveryState\", '')"_s},
         u"COALESCE(%1.\"pickupCity\", '') <> '' AND COALESCE(%1.\"deliveryCity\", '') <> ''"_s},
        {OrderFigures::Kind::Customers, u"dash_customer_hours"_s, {u"shipperDateFrom"_s},
         {u"COALESCE(%1.\"billCustomerName\", '')"_s}, u"COALESCE(%1.\"billCustomerName\", '') <> ''"_s},
    };
    return all;
}

const KindSpec &spec(OrderFigures::Kind kind)
{
    for (const KindSpec &s : kinds()) {
        if (s.kind == kind)
            return s;
    }
    Q_UNREACHABLE();
}

QStringList keyNames(const KindSpec &s)
{
    QStringList names;
    for (qsizetype i = 0; i < s.keys.size(); ++i)
        names.append(u"k%1"_s.arg(i + 1));
    return names;
}

QStringList over(const QStringList &templates, const QString &row)
{
    QStringList out;
    for (const QString &t : templates)
        out.append(t.arg(row));
    return out;
}

// The orders of `row` that count for `s` with a time in `field`.
QString takes(const KindSpec &s, const QString &field, const QString &row)
{
    QString sql = u"typeof(%1.\"%2\") = 'text' AND "_s.arg(row, field) + kCounted.arg(row);
    if (!s.filter.isEmpty())
        sql += u" AND "_s + s.filter.arg(row);
    return sql;
}

QString hourOf(const QString &field, const QString &row)
{
    return u"substr(%1.\"%2\", 1, 13)"_s.arg(row, field);
}

// Adds the order `row` (NEW) to its hour of `field`.
QString addStatement(const KindSpec &s, const QString &field, const QString &row)
{
    const QStringList names = keyNames(s);
    const QString conflict = u"tenant_id, field, hour, "_s + names.join(u", "_s);
    return u"INSERT INTO %1 (%2, n, m, d) SELECT %3.tenant_id, '%4', %5, %6, 1, %7, %8 WHERE %9 "
           u"ON CONFLICT (%2) DO UPDATE SET n = n + excluded.n, m = m + excluded.m, d = d + excluded.d;"_s
        .arg(s.table, conflict, row, field, hourOf(field, row), over(s.keys, row).join(u", "_s),
             kMillionths.arg(row), kDispatched.arg(row), takes(s, field, row));
}

// Takes the order `row` (OLD) away from its hour of `field`; a group left
// without orders goes.
QString removeStatements(const KindSpec &s, const QString &field, const QString &row)
{
    QStringList match{u"tenant_id = %1.tenant_id"_s.arg(row), u"field = '%1'"_s.arg(field),
                      u"hour = %1"_s.arg(hourOf(field, row))};
    const QStringList names = keyNames(s);
    const QStringList keys = over(s.keys, row);
    for (qsizetype i = 0; i < names.size(); ++i)
        match.append(names.at(i) + u" = "_s + keys.at(i));
    const QString where = match.join(u" AND "_s);
    return u"UPDATE %1 SET n = n - 1, m = m - %2, d = d - %3 WHERE %4 AND %5; DELETE FROM %1 WHERE %4 AND n <= 0;"_s
        .arg(s.table, kMillionths.arg(row), kDispatched.arg(row), where, takes(s, field, row));
}

QString allStatements(bool add, const QString &row)
{
    QString sql;
    for (const KindSpec &s : kinds()) {
        for (const QString &field : s.fields)
            sql += add ? addStatement(s, field, row) : removeStatements(s, field, row);
    }
    return sql;
}

} // namespace

int OrderFigures::keyCount(Kind kind)
{
    return int(spec(kind).keys.size());
}

void OrderFigures::install(const Database &database, const QString &ordersTable)
{
    const QString orders = u"\"%1\""_s.arg(ordersTable);
    database.transaction([&] {
        for (const KindSpec &s : kinds()) {
            const bool fresh = !database.scalar(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s,
                                                {s.table}).isValid();
            // Keys without a type keep the values as stored, so groups part as GROUP BY parts them.
            const QString keys = keyNames(s).join(u", "_s);
            database.exec(u"CREATE TABLE IF NOT EXISTS %1 (tenant_id TEXT NOT NULL, field TEXT NOT NULL, hour TEXT NOT NULL, "
                          u"%2, n INTEGER NOT NULL, m INTEGER NOT NULL, d INTEGER NOT NULL, "
                          u"PRIMARY KEY (tenant_id, field, hour, %2)) WITHOUT ROWID"_s.arg(s.table, keys));
            if (!fresh)
                continue;
            for (const QString &field : s.fields) {
                database.exec(u"INSERT INTO %1 (tenant_id, field, hour, %2, n, m, d) "
                              u"SELECT t.tenant_id, '%3', %4, %5, COUNT(*), SUM(%6), SUM(%7) FROM %8 t WHERE %9 "
                              u"GROUP BY t.tenant_id, %4, %5"_s
                                  .arg(s.table, keys, field, hourOf(field, u"t"_s), over(s.keys, u"t"_s).join(u", "_s),
                                       kMillionths.arg(u"t"_s), kDispatched.arg(u"t"_s), orders, takes(s, field, u"t"_s)));
            }
        }
        QStringList watched{u"tenant_id"_s, u"\"orderTotal\""_s, u"\"status\""_s, u"\"dispatched\""_s,
                            u"\"driverId\""_s, u"\"pickupCity\""_s, u"\"pickupState\""_s, u"\"deliveryCity\""_s,
                            u"\"deliveryState\""_s, u"\"billCustomerName\""_s, u"\"shipperDateFrom\""_s,
                            u"\"consigneeDateFrom\""_s};
        database.exec(u"CREATE TRIGGER IF NOT EXISTS dash_orders_added AFTER INSERT ON %1 BEGIN %2 END"_s
                          .arg(orders, allStatements(true, u"NEW"_s)));
        database.exec(u"CREATE TRIGGER IF NOT EXISTS dash_orders_removed AFTER DELETE ON %1 BEGIN %2 END"_s
                          .arg(orders, allStatements(false, u"OLD"_s)));
        database.exec(u"CREATE TRIGGER IF NOT EXISTS dash_orders_changed AFTER UPDATE OF %1 ON %2 BEGIN %3 %4 END"_s
                          .arg(watched.join(u", "_s), orders, allStatements(false, u"OLD"_s),
                               allStatements(true, u"NEW"_s)));
    });
}

SqlFragment OrderFigures::rows(Kind kind, const QString &ordersTable, const QString &tenant, const QString &field,
                               const QList<QDateTime> &bounds)
{
    const KindSpec &s = spec(kind);
    Q_ASSERT(s.fields.contains(field) && bounds.size() >= 2);
    QStringList texts;
    for (const QDateTime &bound : bounds)
        texts.append(StoredTime::dateTimeText(bound));
    const QString first = texts.first();
    const QString last = texts.last();

    // The hours the bounds fall in: read from the orders, each only as far as the range goes.
    QStringList cut;
    QStringList edges;
    QVariantList edgeParams;
    for (qsizetype i = 0; i < bounds.size(); ++i) {
        const QString hour = texts.at(i).left(13);
        if (cut.contains(hour))
            continue;
        cut.append(hour);
        QDateTime start = bounds.at(i).toUTC();
        start.setTime(QTime(start.time().hour(), 0));
        // Every text that begins with `hour` sorts before the next hour's first instant.
        const QString next = StoredTime::dateTimeText(start.addSecs(3600));
        const QString from = qMax(first, hour);
        const QString to = qMin(last, next);
        if (from >= to)
            continue;
        edges.append(u"(?, ?, ?)"_s);
        edgeParams << hour << from << to;
    }

    const QString names = keyNames(s).join(u", "_s);
    QStringList rawKeys = over(s.keys, u"t"_s);
    for (qsizetype i = 0; i < rawKeys.size(); ++i)
        rawKeys[i] += u" AS k%1"_s.arg(i + 1);

    SqlFragment out;
    QStringList inner(cut.size(), u"?"_s);
    out.sql = u"SELECT %1, h.hour AS v, h.n AS n, h.m AS m, h.d AS d FROM %2 h WHERE h.tenant_id = ? AND h.field = ? "
              u"AND h.hour > ? AND h.hour < ? AND h.hour NOT IN (%3)"_s
                  .arg(names, s.table, inner.join(u", "_s));
    out.params << tenant << field << first.left(13) << last.left(13);
    for (const QString &hour : std::as_const(cut))
        out.params << hour;
    if (!edges.isEmpty()) {
        out.sql += u" UNION ALL SELECT %1, t.\"%2\" AS v, 1 AS n, %3 AS m, %4 AS d FROM (VALUES %5) e "
                   u"JOIN \"%6\" t ON t.tenant_id = ? AND t.\"%2\" >= e.column2 AND t.\"%2\" < e.column3 "
                   u"AND substr(t.\"%2\", 1, 13) = e.column1 WHERE %7"_s
                       .arg(rawKeys.join(u", "_s), field, kMillionths.arg(u"t"_s), kDispatched.arg(u"t"_s),
                            edges.join(u", "_s), ordersTable, takes(s, field, u"t"_s));
        out.params << edgeParams << tenant;
    }
    return out;
}

} // namespace standin
