// What the settlement lists cost.
// - The drivers' "all drivers" fill: addAll() with 2,000 drivers from the stand-in
//   (the reply scripted) until the rows are in and the totals request is sent, as
//   processor time of the GUI thread (the reply is read and parsed off it), against
//   reading the same bytes with QJsonDocument and walking their rows.
// - The stand-in's "settlements/totals" for 500 approved drivers with 40 open
//   items each, against its "drivers/list" of the same 500 drivers.
// Prints both ratios after the run. TMS_BENCH_SMOKE=1 makes a short pass.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "gui/models/settlements/settlementsdriverslistmodel.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kListDrivers = 2000;
constexpr int kTotalDrivers = 500;
constexpr int kItemsPerKind = 10;   // four kinds of open items: 40 per driver
const QString kDriverListPath = QStringLiteral("settlements/driver-list");
const QString kCutoff = QStringLiteral("2100-01-01");

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

struct Stand
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    QByteArray listBody;
    QByteArray totalsBody;
    QString driversListPath;
};

Stand &stand()
{
    static Stand s;
    return s;
}

// The rows "settlements/driver-list" answers, every fourth driver approved.
QByteArray driverListBody()
{
    static const char *const kMethods[] = {"Miles", "LoadedMiles", "Percent", "FlatSalary", "GuaranteedMiles"};
    QJsonArray rows;
    for (int i = 0; i < kListDrivers; ++i) {
        rows.append(QJsonObject{{"id", i + 1}, {"settlementApproved", i % 4 == 0},
                                {"name", QStringLiteral("Driver %1").arg(i + 1)},
                                {"payTo", QStringLiteral("Pay To %1").arg(i % 50)},
                                {"payMethod", kMethods[i % 5]}, {"payValue", 0.55 + (i % 7) / 100.0},
                                {"payToId", i % 3 ? 0 : 900 + i % 50}, {"payToOwnerId", i % 9 ? 0 : 40},
                                {"payValueOwner", i % 9 ? 0.0 : 25.0}});
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

void addAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        stand().server->clearScripts();
        stand().server->script("GET", kDriverListPath, {QJsonObject{{"body", QJsonDocument::fromJson(stand().listBody).array()}}},
                               true);
        stand().server->script("POST", QStringLiteral("settlements/totals"),
                               {QJsonObject{{"body", QJsonObject{{"total", 1234.5}, {"count", kListDrivers / 4}}}}}, true);
        auto model = std::make_unique<SettlementsDriversListModel>();
        model->setCutoffDate(QDate::fromString(kCutoff, Qt::ISODate));
        model->setInvoicingCompanyId(QStringLiteral("1"));
        // Connected after the model's own connection: the rows are in and the
        // totals request is on its way when this stops the loop.
        QEventLoop loop;
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, &loop, &QEventLoop::quit);
        QObject::connect(model.get(), &SettlementsDriversListModel::error, &loop, [&state, &loop](const QString &text) {
            state.SkipWithError(qPrintable(text));
            loop.quit();
        });
        state.ResumeTiming();
        model->addAll();
        loop.exec();
        state.PauseTiming();
        if (model->rowCount() != kListDrivers)
            state.SkipWithError("wrong row count");
        // Let the totals reply land before the model goes.
        QSignalSpy total(model.get(), &SettlementsDriversListModel::totalChanged);
        total.wait(10000);
        model.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void parseBaseline(benchmark::State &state)
{
    const QByteArray &bytes = stand().listBody;
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        qint64 sum = 0;
        for (const QJsonValue &value : document.array()) {
            const QJsonObject row = value.toObject();
            sum += row.value(QLatin1String("id")).toInteger() + row.value(QLatin1String("name")).toString().size()
                   + row.value(QLatin1String("payTo")).toString().size() + row.value(QLatin1String("settlementApproved")).toBool()
                   + row.value(QLatin1String("payMethod")).toString().size() + row.value(QLatin1String("payToId")).toInteger();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Columns of a store table, its own id aside.
QStringList columnsOf(QSqlQuery &q, const QString &table)
{
    QStringList columns;
    q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next()) {
        if (q.value(1).toString() != QLatin1String("id"))
            columns.append(q.value(1).toString());
    }
    return columns;
}

// Grows the tenant's drivers in the stand-in's store to `drivers`, all approved
// and active, each with kItemsPerKind open charges, fuel-card transactions, tolls
// and money codes copied from the demo's own rows.
bool growDrivers(const QString &databaseFile, int drivers, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-grow"));
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    {
        QSqlQuery q(db);
        const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
        auto run = [&](const QString &sql, const QVariantList &values = {}) {
            if (!ok)
                return;
            q.prepare(sql);
            for (const QVariant &value : values)
                q.addBindValue(value);
            ok = q.exec();
            if (!ok)
                *error = q.lastError().text() + QStringLiteral(" in ") + sql;
        };
        auto scalar = [&](const QString &sql) {
            run(sql, {tenant});
            return ok && q.next() ? q.value(0).toLongLong() : 0;
        };
        ok = ok && db.transaction();
        const QStringList driverColumns = columnsOf(q, QStringLiteral("rec_drivers"));
        const QString driverList = QLatin1Char('"') + driverColumns.join(QStringLiteral("\",\"")) + QLatin1Char('"');
        qint64 have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_drivers WHERE tenant_id = ?"));
        while (ok && have < drivers) {
            run(QStringLiteral("INSERT INTO rec_drivers (%1) SELECT %1 FROM rec_drivers WHERE tenant_id = ? LIMIT %2")
                    .arg(driverList)
                    .arg(qMin<qint64>(have, drivers - have)),
                {tenant});
            have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_drivers WHERE tenant_id = ?"));
        }
        run(QStringLiteral("UPDATE rec_drivers SET \"settlementApproved\" = 1, \"active\" = 1, \"freezePayable\" = 0,"
                           " \"payMethod\" = 'Miles', \"payValue\" = 0.55 WHERE tenant_id = ?"),
            {tenant});
        run(QStringLiteral("CREATE TEMP TABLE bench_n (n INTEGER)"));
        for (int n = 0; n < kItemsPerKind; ++n)
            run(QStringLiteral("INSERT INTO bench_n VALUES (?)"), {n});
        for (const QString &table : {QStringLiteral("rec_driver_charges"), QStringLiteral("rec_fuel_card_transactions"),
                                     QStringLiteral("rec_tolls"), QStringLiteral("rec_express_codes")}) {
            const QStringList columns = columnsOf(q, table);
            QStringList picked;
            for (const QString &column : columns) {
                if (column == QLatin1String("driverId"))
                    picked.append(QStringLiteral("d.id"));
                else if (column == QLatin1String("settlementId") || column == QLatin1String("settlementSkipped")
                         || column == QLatin1String("void"))
                    picked.append(QStringLiteral("NULL"));
                else
                    picked.append(QStringLiteral("t.\"%1\"").arg(column));
            }
            const qint64 model = scalar(QStringLiteral("SELECT MIN(id) FROM \"%1\" WHERE tenant_id = ?").arg(table));
            const qint64 last = scalar(QStringLiteral("SELECT MAX(id) FROM \"%1\" WHERE tenant_id = ?").arg(table));
            run(QStringLiteral("INSERT INTO \"%1\" (\"%2\") SELECT %3 FROM \"%1\" t, rec_drivers d, bench_n"
                               " WHERE t.id = ? AND d.tenant_id = ?")
                    .arg(table, columns.join(QStringLiteral("\",\"")), picked.join(QLatin1Char(','))),
                {model, tenant});
            // Only the copies stay: the demo's own rows name other drivers and dates.
            run(QStringLiteral("DELETE FROM \"%1\" WHERE tenant_id = ? AND id <= ?").arg(table), {tenant, last});
        }
        ok = ok && db.commit();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-grow"));
    return ok;
}

StandInServer::Reply call(const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    return stand().server->call(method, path, body, stand().session);
}

void totals(benchmark::State &state)
{
    stand().server->clearScripts();   // the fill above scripts this path
    for (auto _ : state) {
        const StandInServer::Reply reply = call("POST", QStringLiteral("settlements/totals"), stand().totalsBody);
        if (reply.status != 200)
            state.SkipWithError(reply.body.left(200).constData());
        benchmark::DoNotOptimize(reply.body);
    }
}

void driversList(benchmark::State &state)
{
    for (auto _ : state) {
        const StandInServer::Reply reply = call("GET", stand().driversListPath);
        if (reply.status != 200)
            state.SkipWithError(reply.body.left(200).constData());
        benchmark::DoNotOptimize(reply.body);
    }
}

// The 500 drivers' ids, and the totals body naming all of them.
bool prepareTotals(QString *error)
{
    if (!growDrivers(stand().server->dataFolder() + QStringLiteral("/velquor.sqlite"), kTotalDrivers, error))
        return false;
    stand().driversListPath = QStringLiteral("drivers/list?limit=%1&page=1&skipCount=true").arg(kTotalDrivers);
    const StandInServer::Reply listed = call("GET", stand().driversListPath);
    const QJsonArray rows = listed.object().value(QStringLiteral("items")).toArray();
    if (listed.status != 200 || rows.size() != kTotalDrivers) {
        *error = QStringLiteral("drivers/list gave %1 rows (status %2)").arg(rows.size()).arg(listed.status);
        return false;
    }
    QJsonArray ids;
    for (const QJsonValue &row : rows)
        ids.append(QString::number(row.toObject().value(QStringLiteral("id")).toInteger()));
    stand().totalsBody = QJsonDocument(QJsonObject{{"type", 0}, {"cutoffDate", kCutoff}, {"invoicingCompanyId", 1},
                                                   {"ids", ids}, {"manualPaychecks", QJsonArray()}})
                             .toJson(QJsonDocument::Compact);
    const StandInServer::Reply first = call("POST", QStringLiteral("settlements/totals"), stand().totalsBody);
    if (first.status != 200) {
        *error = QString::fromUtf8(first.body.left(300));
        return false;
    }
    std::fprintf(stderr, "totals of %d drivers: %s\n", kTotalDrivers, first.body.constData());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    const QJsonObject granted = signInBenchClient(*stand().server);
    stand().session = StandInServer::sessionHeaders(granted);
    stand().listBody = driverListBody();
    QString error;
    if (!prepareTotals(&error)) {
        std::fprintf(stderr, "Cannot prepare the totals: %s\n", qPrintable(error));
        return 1;
    }

    benchmark::RegisterBenchmark("addAll of 2000 drivers to rows and totals request", addAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("fromJson and walk of the same bytes", parseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in totals of 500 drivers with 40 items", totals)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in drivers/list of the same 500", driversList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto mean = [&reporter](const char *name) { return reporter.mean(name); };
    const auto cpu = [&reporter](const char *name) { return reporter.cpu(name); };
    const double fill = cpu("addAll of 2000 drivers to rows and totals request");
    const double parse = cpu("fromJson and walk of the same bytes");
    if (parse > 0)
        std::printf("\n%d drivers: GUI-thread time of the fill and totals request / fromJson and walk: %.2f "
                    "(at most 1.50; fill %.2f ms, baseline %.2f ms; fill's wall clock %.1f ms)\n",
                    kListDrivers, fill / parse, fill * 1e3, parse * 1e3,
                    mean("addAll of 2000 drivers to rows and totals request") * 1e3);
    const double sum = mean("stand-in totals of 500 drivers with 40 items");
    const double list = mean("stand-in drivers/list of the same 500");
    if (list > 0)
        std::printf("%d drivers, %d items each: totals / drivers/list: %.2f (at most 5.00; totals %.1f ms, list %.1f ms)\n",
                    kTotalDrivers, 4 * kItemsPerKind, sum / list, sum * 1e3, list * 1e3);
    stand().server.reset();
    return 0;
}
