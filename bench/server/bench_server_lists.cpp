// The generic lists of velquor-server with 200,000 orders in one tenant, over
// real HTTP: a page of 50 with a two-condition filter and a sort, the search by
// driver, radius and groups, counting the total, "list/search" suggestions, and an xlsx export of 10,000 rows as a
// server job. TMS_BENCH_SMOKE=1 makes a short pass with 2,000 orders.
#include "ratioreporter.h"
#include "standinserver.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTcpSocket>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

using Headers = QList<StandInServer::Header>;

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

const char kTenant[] = "northwind-freight";

QString withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// Copies the tenant's demo orders in the server's own store until there are
// `count` of them, with their own load numbers and pickup dates spread over a
// year, as an import would leave them.
bool growOrders(const QString &databaseFile, int count, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-grow"));
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    {
        QSqlQuery q(db);
        QStringList columns;
        ok = ok && q.exec(QStringLiteral("PRAGMA table_info(rec_orders)"));
        while (ok && q.next()) {
            if (q.value(1).toString() != QLatin1String("id"))
                columns.append(QLatin1Char('"') + q.value(1).toString() + QLatin1Char('"'));
        }
        const QString list = columns.join(QLatin1Char(','));
        auto scalar = [&](const QString &sql) {
            q.exec(sql);
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        const QString tenant = QString::fromLatin1(kTenant);
        ok = ok && db.transaction();
        qint64 have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_orders WHERE tenant_id = '%1'").arg(tenant));
        while (ok && have < count) {
            ok = q.exec(QStringLiteral("INSERT INTO rec_orders (%1) SELECT %1 FROM rec_orders WHERE tenant_id = '%2' LIMIT %3")
                            .arg(list, tenant)
                            .arg(qMin<qint64>(have, count - have)));
            have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_orders WHERE tenant_id = '%1'").arg(tenant));
        }
        ok = ok && q.exec(QStringLiteral("UPDATE rec_orders SET \"loadNumber\" = 'LN' || (500000 + id),"
                                         " \"shipperDateFrom\" = strftime('%Y-%m-%dT%H:%M:%S.000Z', \"shipperDateFrom\","
                                         " '-' || (id % 365) || ' days') WHERE tenant_id = '%1'").arg(tenant));
        // Every copy in one of the demo orders' groups, as the demo's own orders are, so
        // that a search by groups meets links in the thousands.
        if (ok && q.exec(QStringLiteral("SELECT from_path, segment, MIN(to_id), MAX(to_id) FROM record_links"
                                        " WHERE tenant_id = '%1' AND from_path = 'orders' AND segment LIKE '%group%'"
                                        " GROUP BY from_path, segment").arg(tenant)) && q.next()) {
            const QString path = q.value(0).toString();
            const QString segment = q.value(1).toString();
            const qint64 first = q.value(2).toLongLong();
            const qint64 last = q.value(3).toLongLong();
            q.finish();
            ok = q.exec(QStringLiteral("INSERT OR IGNORE INTO record_links (tenant_id, from_path, segment, from_id, to_id)"
                                       " SELECT tenant_id, '%2', '%3', id, CASE WHEN id % 2 = 0 THEN %4 ELSE %5 END"
                                       " FROM rec_orders WHERE tenant_id = '%1'")
                            .arg(tenant, path, segment)
                            .arg(first)
                            .arg(last));
        }
        ok = ok && db.commit();
        if (!ok)
            *error = q.lastError().text() + db.lastError().text();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-grow"));
    return ok;
}

struct Fixture
{
    std::unique_ptr<StandInServer> server;
    Headers session;
    int orders = 0;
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
        f.orders = smoke() ? 2000 : 200000;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!growOrders(f.server->dataFolder() + QStringLiteral("/velquor.sqlite"), f.orders, &error)) {
            std::fprintf(stderr, "Cannot add the orders: %s\n", qPrintable(error));
            std::exit(1);
        }
        std::fprintf(stderr, "%d orders in the store (%lld ms)\n", f.orders, timer.elapsed());
        f.session = StandInServer::sessionHeaders(
            f.server->signIn(QString::fromLatin1(StandInServer::kAdministrator), f.server->demoPassword(),
                             QString::fromLatin1(kTenant)));
        return f;
    }();
    return instance;
}

StandInServer::Reply get(const QString &path)
{
    return fixture().server->call("GET", path, {}, fixture().session);
}

const QString kTwoConditions = QStringLiteral(
    R"({"$and":[{"status":{"$in":["'Delivered','Invoiced'"]}},{"pickupState":{"$eq":"TX"}}]})");
const QString kPageFields = QStringLiteral(
    "id,pickupName,pickupCity,pickupState,deliveryName,deliveryCity,deliveryState,status,shipperDateFrom,"
    "consigneeDateFrom,loadNumber,billCustomerName,driverName,orderTrucks,rate,orderTotal");

void check(benchmark::State &state, const StandInServer::Reply &reply, int status = 200)
{
    if (reply.status != status)
        state.SkipWithError(reply.body.left(200).constData());
}

// What the table page asks for: one page, without the count (the pager asks for it apart).
void BM_OrdersPageFilteredSorted(benchmark::State &state)
{
    const QString path = withQuery(QStringLiteral("orders/list"),
                                   {{"limit", "50"}, {"page", "3"}, {"skipCount", "true"}, {"fields", kPageFields},
                                    {"sort", "shipperDateFrom||DESC"}, {"search", kTwoConditions},
                                    {"showToolTipsAndColors", "true"}, {"idName", "id"}, {"distinct", "0"}});
    for (auto _ : state) {
        const StandInServer::Reply reply = get(path);
        check(state, reply);
        benchmark::DoNotOptimize(reply.body);
    }
}
BENCHMARK(BM_OrdersPageFilteredSorted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same page with its total.
void BM_OrdersPageWithTotal(benchmark::State &state)
{
    const QString path = withQuery(QStringLiteral("orders/list"),
                                   {{"limit", "50"}, {"page", "3"}, {"skipCount", "false"}, {"fields", kPageFields},
                                    {"sort", "shipperDateFrom||DESC"}, {"search", kTwoConditions}});
    for (auto _ : state) {
        const StandInServer::Reply reply = get(path);
        check(state, reply);
        state.counters["total"] = double(reply.object().value(QStringLiteral("total")).toInteger());
    }
}
BENCHMARK(BM_OrdersPageWithTotal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The orders list's search dialog at its widest: a driver, a 50-mile radius around
// a pickup location and two order groups, one page of 50 with its total.
void BM_OrdersSearchDriverRadiusGroups(benchmark::State &state)
{
    const StandInServer::Reply assigned = get(withQuery(
        QStringLiteral("orders/list"), {{"limit", "1"}, {"fields", "id,driverId,pickupLocationId"}, {"groups", "1,2"},
                                        {"search", R"({"driverId":{"$notnull":true}})"}}));
    const QJsonObject order = assigned.object().value(QStringLiteral("items")).toArray().first().toObject();
    const qint64 driver = order.value(QStringLiteral("driverId")).toVariant().toLongLong();
    const qint64 location = order.value(QStringLiteral("pickupLocationId")).toVariant().toLongLong();
    if (driver <= 0 || location <= 0) {
        state.SkipWithError("no assigned demo order in the first two groups");
        return;
    }
    const QString path = withQuery(
        QStringLiteral("orders/list"),
        {{"limit", "50"}, {"page", "1"}, {"skipCount", "false"}, {"fields", kPageFields},
         {"sort", "id||DESC"}, {"search", QStringLiteral(R"({"driverSearchFilter":{"$sqlreplace":[%1]}})").arg(driver)},
         {"pickupLocationId", QString::number(location)}, {"pickupRadius", "50"}, {"groups", "1,2"}});
    for (auto _ : state) {
        const StandInServer::Reply reply = get(path);
        check(state, reply);
        state.counters["total"] = double(reply.object().value(QStringLiteral("total")).toInteger());
    }
}
BENCHMARK(BM_OrdersSearchDriverRadiusGroups)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Counting every order of the tenant (the first page of the unfiltered list).
void BM_OrdersCountAll(benchmark::State &state)
{
    const QString path = withQuery(QStringLiteral("orders/list"), {{"limit", "1"}, {"page", "2"}, {"fields", "id"}});
    for (auto _ : state) {
        const StandInServer::Reply reply = get(path);
        check(state, reply);
        state.counters["total"] = double(reply.object().value(QStringLiteral("total")).toInteger());
    }
}
BENCHMARK(BM_OrdersCountAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The dashboard's date range: this month up to today (the server's clock is the real one).
QPair<QString, QString> thisMonth()
{
    const QDate today = QDate::currentDate();
    return {QDate(today.year(), today.month(), 1).toString(Qt::ISODate), today.toString(Qt::ISODate)};
}

// A count of the orders picked up from..to, as the orders list's pager asks for it.
QString countPath(const QString &from, const QString &to)
{
    return withQuery(QStringLiteral("orders/list"),
                     {{"limit", "1"}, {"fields", "id"},
                      {"search", QStringLiteral(R"({"shipperDateFrom":{"$gteD":"%1","$lteD":"%2"}})").arg(from, to)}});
}

// Asks `path` as often as the benchmark wants.
void askRepeatedly(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        const StandInServer::Reply reply = get(path);
        check(state, reply);
        benchmark::DoNotOptimize(reply.body);
    }
}

// Each dashboard widget beside the count of the orders of its own date range:
// the day bars, the top tens, dispatch and orders read this month, the week
// bars the eight weeks up to this one.
struct WidgetCase
{
    const char *name;
    QString path;
    const char *count;
};

const char kCountMonth[] = "orders/list count, this month";
const char kCountWeeks[] = "orders/list count, eight weeks";

QList<WidgetCase> widgetCases()
{
    const auto [from, to] = thisMonth();
    return {{"widgets/daily-gross by day", withQuery(QStringLiteral("widgets/daily-gross"), {{"period", "day"}, {"type", "pickup"}}), kCountMonth},
            {"widgets/daily-gross by week", withQuery(QStringLiteral("widgets/daily-gross"), {{"period", "week"}, {"type", "pickup"}}), kCountWeeks},
            {"widgets/top-ten-lines", withQuery(QStringLiteral("widgets/top-ten-lines"), {{"dateFrom", from}, {"dateTo", to}}), kCountMonth},
            {"widgets/top-ten-customers", withQuery(QStringLiteral("widgets/top-ten-customers"), {{"dateFrom", from}, {"dateTo", to}}), kCountMonth},
            {"widgets/dispatch", withQuery(QStringLiteral("widgets/dispatch"), {{"dateTo", to}, {"dateFrom", from}, {"type", "pickup"}}), kCountMonth},
            {"widgets/orders", withQuery(QStringLiteral("widgets/orders"), {{"dateTo", to}, {"dateFrom", from}, {"type", "pickup"}}), kCountMonth},
            {"widgets/driver-equipment", QStringLiteral("widgets/driver-equipment"), kCountMonth},
            {"widgets/quick-access", QStringLiteral("widgets/quick-access"), kCountMonth}};
}

void registerWidgetBenchmarks()
{
    const auto [from, to] = thisMonth();
    const QDate today = QDate::currentDate();
    const QString weeksFrom = today.addDays(1 - today.dayOfWeek() - 7 * 7).toString(Qt::ISODate);
    const int iterations = smoke() ? 2 : 200;
    benchmark::RegisterBenchmark(kCountMonth, askRepeatedly, countPath(from, to))->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark(kCountWeeks, askRepeatedly, countPath(weeksFrom, to))->Unit(benchmark::kMillisecond)->Iterations(iterations);
    for (const WidgetCase &widget : widgetCases())
        benchmark::RegisterBenchmark(widget.name, askRepeatedly, widget.path)->Unit(benchmark::kMillisecond)->Iterations(iterations);
}

// A search field's suggestions: load numbers starting with what was typed.
void BM_OrdersSuggestions(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString typed = QStringLiteral("LN5%1").arg(10 + (i++ % 80));
        const StandInServer::Reply reply = get(withQuery(QStringLiteral("orders/list/search"),
                                                         {{"limit", "10"}, {"fields", "id,loadNumber,billCustomerName"},
                                                          {"sort", "loadNumber||ASC"},
                                                          {"search", QStringLiteral(R"({"loadNumber":{"$starts":"%1"}})").arg(typed)}}));
        check(state, reply);
    }
}
BENCHMARK(BM_OrdersSuggestions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The menu bar's search box: load-number prefixes (each a few rows), the cap of
// 50 rows, an order's id and a driver's name. The indexes (tenant_id, loadNumber)
// of orders and (tenant_id, firstName) / (tenant_id, driverFullName) of drivers
// make every prefix a range read.
void BM_GlobalSearch(benchmark::State &state)
{
    const QStringList texts{QStringLiteral("LN5123"), QStringLiteral("ln5"), QStringLiteral("7"),
                            QStringLiteral("ROB"), QStringLiteral("LN6%"), QStringLiteral("Acme")};
    int i = 0;
    for (auto _ : state) {
        const StandInServer::Reply reply = get(withQuery(QStringLiteral("main/search"), {{"s", texts.at(i++ % texts.size())}}));
        check(state, reply);
        benchmark::DoNotOptimize(reply.body);
    }
}
BENCHMARK(BM_GlobalSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Waits on the event stream for the end of a job (event 1131) and fetches its answer.
StandInServer::Reply waitForJob(const QJsonObject &reference)
{
    const QByteArray id = reference.value(QStringLiteral("jobId")).toString().toUtf8();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), fixture().server->port());
    socket.waitForConnected(5000);
    QByteArray request = "GET /api/app/server-events HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
                         "Last-Event-ID: 1\r\n";
    for (const auto &h : fixture().session)
        request += h.first + ": " + h.second + "\r\n";
    socket.write(request + "\r\n");
    QByteArray text;
    QElapsedTimer timer;
    timer.start();
    const QByteArray finished = "\"action\":1131,\"data\":{\"id\":\"" + id + '"';
    while (!text.contains(finished) && timer.elapsed() < 120000) {
        if (socket.waitForReadyRead(1000))
            text += socket.readAll();
    }
    socket.abort();
    return fixture().server->call("GET", QStringLiteral("jobs/%1/%2/result")
                                             .arg(reference.value(QStringLiteral("queueName")).toString(), QString::fromUtf8(id)),
                                  {}, fixture().session);
}

// An Excel export of 10,000 filtered, sorted rows with the page's columns: from the
// request to the file in hand.
void BM_OrdersExportXlsx10k(benchmark::State &state)
{
    const int rows = smoke() ? 500 : 10000;
    const QString path = withQuery(QStringLiteral("orders/list/export/xlsx"),
                                   {{"limit", QString::number(rows)}, {"page", "1"}, {"fields", kPageFields},
                                    {"sort", "shipperDateFrom||DESC"}, {"search", R"({"status":{"$ne":"Void"}})"},
                                    {"fileName", "orders"}});
    for (auto _ : state) {
        const StandInServer::Reply started = get(path);
        check(state, started, 202);
        const StandInServer::Reply file = waitForJob(started.object());
        check(state, file);
        state.counters["bytes"] = double(file.body.size());
    }
}
BENCHMARK(BM_OrdersExportXlsx10k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture(); // the 200,000 orders are made before any timing starts
    registerWidgetBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Each widget against the count of its own date range: at most 2.
    std::printf("\n");
    for (const WidgetCase &widget : widgetCases()) {
        const auto found = reporter.seconds.find(widget.name);
        const auto count = reporter.seconds.find(widget.count);
        if (found == reporter.seconds.end() || count == reporter.seconds.end() || count->second <= 0)
            continue;
        std::printf("%s / %s: %.2f (at most 2.00; %.2f ms, %.2f ms)\n", widget.name, widget.count,
                    found->second / count->second, found->second * 1e3, count->second * 1e3);
    }
    return 0;
}
