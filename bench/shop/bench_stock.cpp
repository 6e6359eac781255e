// The stock window's list on velquor-server over real HTTP: a page of 50 from
// "parts/list" narrowed by a warehouse and a category, with the stock columns read
// from the stock ledger, over 20,000 parts and 200,000 ledger units in one tenant
// (indexes: ledger (tenant, partId, warehouseId, quantity) and (tenant, warehouseId,
// partId, quantity); the parts are walked by id, without an index on their category). TMS_BENCH_SMOKE=1 makes a short
// pass with 2,000 parts and 20,000 units.
#include "standinserver.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

const char kTenant[] = "northwind-freight";

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

QString withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// Copies the rows of a table of the tenant until there are `count`, then lets
// `spread` give the copies their own values.
bool grow(QSqlQuery &q, const QString &table, qint64 count, const QString &spread)
{
    const QString tenant = QString::fromLatin1(kTenant);
    QStringList columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (q.next()) {
        if (q.value(1).toString() != QLatin1String("id"))
            columns.append(QLatin1Char('"') + q.value(1).toString() + QLatin1Char('"'));
    }
    const QString list = columns.join(QLatin1Char(','));
    auto have = [&] {
        q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tenant_id = '%2'").arg(table, tenant));
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    for (qint64 n = have(); n > 0 && n < count; n = have()) {
        if (!q.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE tenant_id = '%3' LIMIT %4")
                        .arg(table, list, tenant)
                        .arg(qMin<qint64>(n, count - n))))
            return false;
    }
    return q.exec(spread.arg(tenant));
}

bool growStock(const QString &databaseFile, int parts, int units, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-stock"));
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    {
        QSqlQuery q(db);
        ok = ok && db.transaction();
        // Parts in the four demo categories; units spread over them and both warehouses.
        ok = ok && grow(q, QStringLiteral("rec_parts"), parts,
                        QStringLiteral("UPDATE rec_parts SET \"partNumber\" = 'PN' || id, \"category\" = "
                                       "CASE id % 4 WHEN 0 THEN '1.1.2.' WHEN 1 THEN '2.2.1.' WHEN 2 THEN '2.2.2.' "
                                       "ELSE '5.1.1.' END WHERE tenant_id = '%1'"));
        ok = ok && grow(q, QStringLiteral("rec_stock_units"), units,
                        QStringLiteral("UPDATE rec_stock_units SET \"partId\" = (SELECT MIN(id) FROM rec_parts "
                                       "WHERE tenant_id = '%1') + (id * 7) % ")
                            + QString::number(parts)
                            + QStringLiteral(", \"warehouseId\" = (SELECT MIN(id) FROM rec_warehouses WHERE "
                                             "tenant_id = '%1') + id % 2 WHERE tenant_id = '%1'"));
        ok = ok && q.exec(QStringLiteral("ANALYZE"));
        ok = ok && db.commit();
        if (!ok)
            *error = q.lastError().text() + db.lastError().text();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-stock"));
    return ok;
}

struct Fixture
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    QString warehouse;
};

Fixture &fixture()
{
    static Fixture instance = [] {
        Fixture f;
        if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
            qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
        f.server = std::make_unique<StandInServer>();
        if (!f.server->isRunning()) {
            std::fprintf(stderr, "%s\n", qPrintable(f.server->errorString()));
            std::exit(1);
        }
        const int parts = smoke() ? 2000 : 20000;
        const int units = smoke() ? 20000 : 200000;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!growStock(f.server->dataFolder() + QStringLiteral("/velquor.sqlite"), parts, units, &error)) {
            std::fprintf(stderr, "Cannot add the stock: %s\n", qPrintable(error));
            std::exit(1);
        }
        std::fprintf(stderr, "%d parts, %d stock units (%lld ms)\n", parts, units, timer.elapsed());
        f.session = StandInServer::sessionHeaders(
            f.server->signIn(QString::fromLatin1(StandInServer::kAdministrator), f.server->demoPassword(),
                             QString::fromLatin1(kTenant)));
        const QJsonArray warehouses =
            f.server->call("GET", QStringLiteral("warehouses/list?sort=id&fields=id"), {}, f.session)
                .object().value(QStringLiteral("items")).toArray();
        f.warehouse = QString::number(warehouses.at(0).toObject().value(QStringLiteral("id")).toInteger());
        return f;
    }();
    return instance;
}

// What the stock table sends: its two items first, then the table's own.
QString stockPage(bool withTotal)
{
    return withQuery(QStringLiteral("parts/list"),
                     {{"warehouseId", fixture().warehouse}, {"categoryId", "2."}, {"limit", "50"}, {"page", "1"},
                      {"skipCount", withTotal ? "false" : "true"},
                      {"fields", "id,make,name,barcode,warranty,partNumber,quantitySum,crossReference,"
                                 "quantityReference"},
                      {"sort", "id||ASC"}, {"showToolTipsAndColors", "true"}});
}

void askRepeatedly(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        const StandInServer::Reply reply = fixture().server->call("GET", path, {}, fixture().session);
        if (reply.status != 200) {
            state.SkipWithError(reply.body.left(200).constData());
            break;
        }
        state.counters["rows"] = double(reply.object().value(QStringLiteral("items")).toArray().size());
    }
}

void BM_StockPageWarehouseCategory(benchmark::State &state)
{
    askRepeatedly(state, stockPage(false));
}
BENCHMARK(BM_StockPageWarehouseCategory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same page with the total the pager shows.
void BM_StockPageWithTotal(benchmark::State &state)
{
    askRepeatedly(state, stockPage(true));
}
BENCHMARK(BM_StockPageWithTotal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
