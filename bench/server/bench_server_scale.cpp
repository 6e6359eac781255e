// velquor-server at a carrier's size, over real HTTP: northwind-freight grown
// through the stand-in's own bulk routes (as an import sends rows) to 40,000
// orders with two stops and a leg each, 2,000 drivers and 2,000 trucks, beside
// the demo's small northwind-logistics. The same requests run on both tenants:
// Order Planning's page of trucks, Generate Settlements' driver list (by the
// drivers it lists), the drivers, trucks and movements history reports of one
// payee for one week, the released and dropped trailers of a week and those not
// released yet, the changes log's tables, an order's stops, legs and tab counters,
// its stops as the dispatch dialog and the express codes read them, the
// coordinators' and drivers' short lists, the drivers list's first page, the
// texts' driver groups, the Orders list of a truck and the legs of a driver; and
// the small tenant's order read while the large one's planning pages load. Each
// request's cost on the large tenant against the small one's is printed and
// checked at the end (the program fails when one is missed).
// TMS_BENCH_SMOKE=1 makes a short pass with 1,000 orders (ratios printed, not enforced).
#include "ratioreporter.h"
#include "standinserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Headers = QList<StandInServer::Header>;

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

struct Tenant
{
    Headers session;
    qint64 company = 0;
    qint64 order = 0;    // an order with stops and a leg
    qint64 driver = 0;   // a driver with legs
    qint64 truck = 0;    // a truck with orders
};

struct Fixture
{
    std::unique_ptr<StandInServer> server;
    Tenant large;
    Tenant small;
    QString weekFrom;
    QString weekTo;
};

const QString kPlanningFields = QStringLiteral(
    "driverName,unitNumber,trailerUnitNumber,monday,tuesday,wednesday,thursday,friday,saturday,sunday,nextMonday,"
    "lastOrder,calendarItems,lastMovementOrderId,driverPhone");

QJsonDocument postBulk(const StandInServer &server, const QString &path, const QJsonArray &rows, const Headers &session)
{
    const StandInServer::Reply reply =
        server.call("POST", path + QStringLiteral("/bulk"), QJsonDocument(rows).toJson(QJsonDocument::Compact), session);
    const QJsonDocument answer = reply.json();
    // The collections answer the records made, an import its counts.
    const bool whole = answer.isArray() ? answer.array().size() == rows.size()
                                        : answer.object().value(QStringLiteral("insertedCount")).toInt() == rows.size();
    if (reply.status != 200 || !whole) {
        std::fprintf(stderr, "%s/bulk answered %d: %s\n", qPrintable(path), reply.status, reply.body.left(400).constData());
        std::exit(1);
    }
    return answer;
}

QList<qint64> idsOf(const QJsonArray &created)
{
    QList<qint64> ids;
    for (const QJsonValue &row : created)
        ids.append(row.toObject().value(QStringLiteral("id")).toInteger());
    return ids;
}

// The ids of the newest `count` records of a collection, oldest first: what an import just made.
QList<qint64> newest(const StandInServer &server, const QString &path, qsizetype count, const Headers &session)
{
    QList<qint64> ids = idsOf(server.rows(QStringLiteral("%1/list?fields=id&sort=id||DESC&limit=%2").arg(path).arg(count), session));
    std::reverse(ids.begin(), ids.end());
    return ids;
}

QString stamp(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Drivers, a truck for each, and orders spread over the two years before next
// week, each with a pickup and a delivery and the leg between them, sent in
// batches as an import sends its rows.
void grow(const StandInServer &server, Tenant &tenant, int orders)
{
    const int drivers = qMax(20, orders / 20);
    constexpr int kBatch = 500;
    QList<qint64> driverIds, truckIds;
    for (int first = 0; first < drivers; first += kBatch) {
        QJsonArray rows;
        for (int i = first; i < qMin(drivers, first + kBatch); ++i) {
            rows.append(QJsonObject{{"firstName", QStringLiteral("Grown%1").arg(i)}, {"lastName", QStringLiteral("Driver")},
                                    {"licenseNumber", QStringLiteral("GL%1").arg(900000 + i)}, {"active", true},
                                    {"payMethod", 1}, {"payValue", 0.55}, {"taxForm", "W2"},
                                    {"phoneNumber", QStringLiteral("+1312555%1").arg(1000 + i % 9000)}});
        }
        postBulk(server, QStringLiteral("drivers"), rows, tenant.session);
        driverIds += newest(server, QStringLiteral("drivers"), rows.size(), tenant.session);
    }
    for (int first = 0; first < drivers; first += kBatch) {
        QJsonArray rows;
        for (int i = first; i < qMin(drivers, first + kBatch); ++i)
            rows.append(QJsonObject{{"unitNumber", QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'))},
                                    {"active", true}, {"driverId", driverIds.at(i)}});
        postBulk(server, QStringLiteral("trucks"), rows, tenant.session);
        truckIds += newest(server, QStringLiteral("trucks"), rows.size(), tenant.session);
    }
    // What was settled: the legs of more than three weeks ago, as a carrier's history is.
    const qint64 settlement = server.rows(QStringLiteral("settlements/list?fields=id&sort=id||ASC&limit=1"), tenant.session)
                                  .first().toObject().value(QStringLiteral("id")).toInteger();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int days = 730;
    for (int first = 0; first < orders; first += kBatch) {
        QJsonArray rows;
        QList<QPair<QDateTime, int>> spans;
        for (int i = first; i < qMin(orders, first + kBatch); ++i) {
            const int unit = i % drivers;
            // Oldest first; the last days reach into next week, as planned loads do.
            const QDateTime pickup = now.addDays(-days + qint64(i) * (days + 7) / orders).addSecs(3600 * (i % 9));
            const QDateTime delivery = pickup.addSecs(3600 * (20 + i % 30));
            const bool finished = pickup < now.addDays(-3);
            rows.append(QJsonObject{{"status", finished ? (i % 2 ? "Invoiced" : "Delivered") : "Dispatched"},
                                    {"shipperDateFrom", stamp(pickup)}, {"consigneeDateTo", stamp(delivery)},
                                    {"consigneeDateFrom", stamp(delivery.addSecs(-3600))},
                                    {"pickupCity", "DALLAS"}, {"pickupState", "TX"}, {"deliveryCity", "TULSA"},
                                    {"deliveryState", "OK"}, {"truckId", truckIds.at(unit)},
                                    {"driverId", driverIds.at(unit)}, {"invoicingCompanyId", tenant.company},
                                    {"rate", 1200 + i % 700}, {"loadNumber", QStringLiteral("GL%1").arg(i)}});
            spans.append({pickup, unit});
        }
        const QList<qint64> orderIds = idsOf(postBulk(server, QStringLiteral("orders"), rows, tenant.session).array());
        QJsonArray stops, legs;
        for (qsizetype k = 0; k < orderIds.size(); ++k) {
            const QDateTime pickup = spans.at(k).first;
            const QDateTime delivery = pickup.addSecs(3600 * 24);
            stops.append(QJsonObject{{"orderId", orderIds.at(k)}, {"type", "Pickup"}, {"priority", 1},
                                     {"scheduledDateFrom", stamp(pickup)}, {"locationName", "Dallas yard"}});
            stops.append(QJsonObject{{"orderId", orderIds.at(k)}, {"type", "Delivery"}, {"priority", 2},
                                     {"scheduledDateFrom", stamp(delivery)}, {"locationName", "Tulsa dock"}});
            const qint64 unit = spans.at(k).second;
            QJsonObject leg{{"orderId", orderIds.at(k)}, {"driverId", driverIds.at(unit)},
                            {"truckId", truckIds.at(unit)}, {"startDate", pickup.toString(Qt::ISODate).left(10)},
                            {"endDate", delivery.toString(Qt::ISODate).left(10)}, {"distance", 257.0},
                            {"payUnit", 1250.0}, {"origin", "DALLAS, TX"}, {"destination", "TULSA, OK"}};
            if (pickup < now.addDays(-21))
                leg.insert(QStringLiteral("settlementId"), settlement);
            legs.append(leg);
        }
        postBulk(server, QStringLiteral("order-stops"), stops, tenant.session);
        postBulk(server, QStringLiteral("movements"), legs, tenant.session);
        tenant.order = orderIds.last();
    }
    tenant.driver = driverIds.first();
    tenant.truck = truckIds.first();
}

// An order with stops and a leg, its leg's driver and truck: what the small tenant's requests name.
void pickExisting(const StandInServer &server, Tenant &tenant)
{
    const QJsonArray legs = server.rows(
        QStringLiteral("movements/list?limit=1&fields=id,orderId,driverId,truckId&sort=id||ASC"
                       "&search=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(
                           R"({"$and":[{"driverId":{"$notnull":true}},{"truckId":{"$notnull":true}}]})"))),
        tenant.session);
    const QJsonObject leg = legs.first().toObject();
    tenant.order = leg.value(QStringLiteral("orderId")).toInteger();
    tenant.driver = leg.value(QStringLiteral("driverId")).toInteger();
    tenant.truck = leg.value(QStringLiteral("truckId")).toInteger();
}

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
        for (auto [tenant, name] : {std::pair{&f.large, StandInServer::kFreightTenant},
                                    std::pair{&f.small, StandInServer::kLogisticsTenant}}) {
            tenant->session = f.server->administratorOf(QString::fromLatin1(name));
            tenant->company = f.server->rows(QStringLiteral("companies/list?fields=id&sort=id||ASC&limit=1"), tenant->session)
                                  .first().toObject().value(QStringLiteral("id")).toInteger();
        }
        pickExisting(*f.server, f.small);
        const int orders = smoke() ? 1000 : 40000;
        QElapsedTimer timer;
        timer.start();
        grow(*f.server, f.large, orders);
        std::fprintf(stderr, "%d orders grown in northwind-freight (%lld ms)\n", orders, timer.elapsed());
        if (f.small.order <= 0 || f.large.order <= 0) {
            std::fprintf(stderr, "no order with a leg in a tenant\n");
            std::exit(1);
        }
        // The week before last, Monday to Sunday: history on the large tenant.
        const QDate today = StandInServer::companyToday();
        const QDate monday = today.addDays(-today.dayOfWeek() + 1 - 14);
        f.weekFrom = monday.toString(Qt::ISODate);
        f.weekTo = monday.addDays(6).toString(Qt::ISODate);
        return f;
    }();
    return instance;
}

Tenant &tenantOf(bool large)
{
    return large ? fixture().large : fixture().small;
}

StandInServer::Reply get(const QString &path, const Tenant &tenant)
{
    return fixture().server->call("GET", path, {}, tenant.session);
}

void check(benchmark::State &state, const StandInServer::Reply &reply)
{
    if (reply.status != 200)
        state.SkipWithError(reply.body.left(200).constData());
}

// A report runs as a server job: its reference at once, its result when done.
StandInServer::Reply report(const QString &path, const Tenant &tenant)
{
    const StandInServer::Reply started = get(path, tenant);
    if (started.status != 202 && started.status != 200)
        return started;
    const QJsonObject reference = started.object();
    const QString result = QStringLiteral("jobs/%1/%2/result")
                               .arg(reference.value(QStringLiteral("queueName")).toString(),
                                    reference.value(QStringLiteral("jobId")).toString());
    for (;;) {
        const StandInServer::Reply reply = get(result, tenant);
        if (reply.status != 409)
            return reply;
        QThread::usleep(200);
    }
}

QString planningPath()
{
    return QStringLiteral("trucks-planning/list?limit=50&page=1&weekNumber=0&calendarEnabled=1&sort=unitNumber||ASC&fields=")
           + kPlanningFields;
}

QString settlementDriversPath(const Tenant &tenant)
{
    return QStringLiteral("settlements/driver-list?invoicingCompanyId=%1&cutoffDate=%2")
        .arg(tenant.company)
        .arg(StandInServer::companyToday().toString(Qt::ISODate));
}

// A report's path for the week before last (%1 and %2), with an id in place of %3.
QString weekPath(const QString &pattern, qint64 id = 0)
{
    const QString path = pattern.arg(fixture().weekFrom, fixture().weekTo);
    return id > 0 ? path.arg(id) : path;
}

// One request made on both tenants: a plain call, or a report run as a job.
struct SideBySide
{
    const char *name;
    std::function<QString(const Tenant &)> path;
    bool report = false;
};

const std::vector<SideBySide> &requests()
{
    static const std::vector<SideBySide> all{
        {"BM_PlanningTrucks", [](const Tenant &) { return planningPath(); }},
        {"BM_SettlementDrivers", settlementDriversPath},
        {"BM_DriversReportOneWeek",
         [](const Tenant &t) { return weekPath(QStringLiteral("reports/driver?dateFrom=%1&dateTo=%2&ids=%3"), t.driver); },
         true},
        {"BM_TrucksReportOneWeek",
         [](const Tenant &t) { return weekPath(QStringLiteral("reports/truck?dateFrom=%1&dateTo=%2&ids=%3"), t.truck); },
         true},
        {"BM_MovementsHistoryOneTruck",
         [](const Tenant &t) {
             return weekPath(QStringLiteral("reports/movements-history?dateFrom=%1T00:00:00&dateTo=%2T23:59:59&truckId=%3"),
                             t.truck);
         },
         true},
        {"BM_ReleasedTrailersOneWeek",
         [](const Tenant &) { return weekPath(QStringLiteral("reports/trailer/released?trailerType=1&dateFrom=%1&dateTo=%2")); },
         true},
        {"BM_DropTrailersOneWeek",
         [](const Tenant &) { return weekPath(QStringLiteral("reports/trailer/drop?dateFrom=%1&dateTo=%2")); }, true},
        {"BM_UnreleasedTrailers", [](const Tenant &) { return QStringLiteral("reports/trailer/unReleased?trailerType=1"); },
         true},
        {"BM_OrderStops", [](const Tenant &t) { return QStringLiteral("orders/%1/stops/list?limit=50&page=1").arg(t.order); }},
        {"BM_OrderMovements",
         [](const Tenant &t) { return QStringLiteral("orders/%1/movements/list?limit=50&page=1").arg(t.order); }},
        {"BM_OrderCounters", [](const Tenant &t) { return QStringLiteral("orders/%1/counters").arg(t.order); }},
        // The coordinators' short list of the reports' filters.
        {"BM_CoordinatorsShortList", [](const Tenant &) { return QStringLiteral("users/coordinators/short-list"); }},
        // The drivers' short list of the reports' filters: every driver, each with his truck.
        // The changes log's tables picker: a few names out of every change ever made.
        {"BM_ChangesLogTables", [](const Tenant &) { return QStringLiteral("changes-logs/tables"); }},
        {"BM_DriversShortList", [](const Tenant &) { return QStringLiteral("drivers/short-list"); }},
        {"BM_DriversFirstPage", [](const Tenant &) { return QStringLiteral("drivers/list?limit=50&page=1"); }},
        // The text messages' driver groups with their members.
        {"BM_TextDriverGroups", [](const Tenant &) { return QStringLiteral("text-messages/driver-groups"); }},
        // The Orders list filtered by a truck, and the legs list by a driver, in their default order.
        {"BM_OrdersOfTruck",
         [](const Tenant &t) {
             return QStringLiteral("orders/list?limit=50&page=1&search=%1")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"truckId":{"$eq":%1}})").arg(t.truck))));
         }},
        {"BM_LegsOfDriver",
         [](const Tenant &t) {
             return QStringLiteral("movements/list?limit=50&page=1&search=%1")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"driverId":{"$eq":%1}})").arg(t.driver))));
         }},
        // The dispatch dialog's and the express codes' reads of one order's stops.
        {"BM_OrderDispatchInfo", [](const Tenant &t) { return QStringLiteral("orders/%1/stops/dispatch-info").arg(t.order); }},
        {"BM_OrderExpressStops",
         [](const Tenant &t) { return QStringLiteral("express-codes/order-stops?orderId=%1").arg(t.order); }},
    };
    return all;
}

void registerSideBySide()
{
    for (const SideBySide &request : requests()) {
        for (const bool large : {false, true}) {
            const std::string name = std::string(request.name) + (large ? "/large" : "/small");
            benchmark::RegisterBenchmark(name.c_str(), [&request, large](benchmark::State &state) {
                const Tenant &tenant = tenantOf(large);
                const QString path = request.path(tenant);
                for (auto _ : state)
                    check(state, request.report ? report(path, tenant) : get(path, tenant));
            })->Unit(benchmark::kMillisecond)->UseRealTime(); // the server's time, not this thread's
        }
    }
}

// The small tenant's order read, alone or while four of the large tenant's
// planning boards load again and again.
void BM_SmallOrderRead(benchmark::State &state, bool whilePlanning)
{
    const QString path = QStringLiteral("orders/%1").arg(fixture().small.order);
    std::atomic<bool> stop{false};
    std::vector<std::thread> boards;
    if (whilePlanning) {
        for (int i = 0; i < 4; ++i) {
            boards.emplace_back([&stop] {
                while (!stop.load())
                    get(planningPath(), fixture().large);
            });
        }
        QThread::msleep(50);
    }
    for (auto _ : state)
        check(state, get(path, fixture().small));
    stop = true;
    for (std::thread &board : boards)
        board.join();
}

BENCHMARK_CAPTURE(BM_SmallOrderRead, alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmallOrderRead, whilePlanning, true)
    ->Unit(benchmark::kMillisecond);

// Each request's cost on the large tenant over the small one's, at most `bound`.
struct Ratio
{
    const char *what;
    std::string large;
    std::string small;
    double bound;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture(); // the tenant is grown before any timing starts
    registerSideBySide();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Generate Settlements lists the drivers with something open, the drivers' short
    // list every driver, the drivers list a page of them: their cost per driver they list.
    const auto perRow = [&reporter](const char *what, const std::string &benchmark,
                                    const std::function<QString(const Tenant &)> &path) {
        for (const bool large : {false, true}) {
            const QJsonDocument answer = get(path(tenantOf(large)), tenantOf(large)).json();
            const qsizetype rows = answer.isArray() ? answer.array().size()
                                                    : answer.object().value(QStringLiteral("items")).toArray().size();
            const double seconds = reporter.mean(benchmark + (large ? "/large" : "/small"));
            reporter.seconds[std::string(what) + (large ? ", large" : ", small")] = rows > 0 ? seconds / double(rows) : 0;
            std::printf("%s: %lld on the %s tenant\n", what, qint64(rows), large ? "large" : "small");
        }
    };
    perRow("settlement driver", "BM_SettlementDrivers", settlementDriversPath);
    perRow("short-listed driver", "BM_DriversShortList", [](const Tenant &) { return QStringLiteral("drivers/short-list"); });
    perRow("driver of the first page", "BM_DriversFirstPage", [](const Tenant &) { return QStringLiteral("drivers/list?limit=50&page=1"); });
    const std::vector<Ratio> ratios{
        {"Order Planning's 50 trucks", "BM_PlanningTrucks/large", "BM_PlanningTrucks/small", 5},
        {"Generate Settlements, per driver listed", "settlement driver, large", "settlement driver, small", 3},
        {"drivers report, one driver, one week", "BM_DriversReportOneWeek/large", "BM_DriversReportOneWeek/small", 3},
        {"trucks report, one truck, one week", "BM_TrucksReportOneWeek/large", "BM_TrucksReportOneWeek/small", 5},
        {"movements history, one truck, one week", "BM_MovementsHistoryOneTruck/large",
         "BM_MovementsHistoryOneTruck/small", 3},
        {"released trailers, one week", "BM_ReleasedTrailersOneWeek/large", "BM_ReleasedTrailersOneWeek/small", 3},
        {"dropped trailers, one week", "BM_DropTrailersOneWeek/large", "BM_DropTrailersOneWeek/small", 3},
        {"unreleased trailers", "BM_UnreleasedTrailers/large", "BM_UnreleasedTrailers/small", 3},
        {"an order's stops", "BM_OrderStops/large", "BM_OrderStops/small", 2},
        {"an order's legs", "BM_OrderMovements/large", "BM_OrderMovements/small", 2},
        {"an order's tab counters", "BM_OrderCounters/large", "BM_OrderCounters/small", 2},
        {"the coordinators' short list", "BM_CoordinatorsShortList/large", "BM_CoordinatorsShortList/small", 3},
        {"the changes log's tables", "BM_ChangesLogTables/large", "BM_ChangesLogTables/small", 3},
        {"the drivers' short list, per driver", "short-listed driver, large", "short-listed driver, small", 3},
        {"the drivers list's first page, per driver", "driver of the first page, large", "driver of the first page, small", 3},
        {"the texts' driver groups", "BM_TextDriverGroups/large", "BM_TextDriverGroups/small", 3},
        {"the Orders list of a truck", "BM_OrdersOfTruck/large", "BM_OrdersOfTruck/small", 3},
        {"the legs list of a driver", "BM_LegsOfDriver/large", "BM_LegsOfDriver/small", 3},
        {"an order's dispatch info", "BM_OrderDispatchInfo/large", "BM_OrderDispatchInfo/small", 3},
        {"an order's stops for express codes", "BM_OrderExpressStops/large", "BM_OrderExpressStops/small", 3},
        {"the small tenant's read while boards load", "BM_SmallOrderRead/whilePlanning", "BM_SmallOrderRead/alone", 5},
    };
    bool held = true;
    std::printf("\nThe large tenant against the small one%s:\n", smoke() ? " (a short pass: not enforced)" : "");
    for (const Ratio &ratio : ratios) {
        const double large = reporter.mean(ratio.large);
        const double small = reporter.mean(ratio.small);
        if (large <= 0 || small <= 0)
            continue;
        const bool holds = large / small <= ratio.bound;
        std::printf("  %-44s %8.2f (at most %.0f; %.2f ms, %.2f ms)  %s\n", ratio.what, large / small, ratio.bound,
                    large * 1e3, small * 1e3, holds ? "ok" : "MISSED");
        held = held && holds;
    }
    return held || smoke() ? 0 : 1;
}
