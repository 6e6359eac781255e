// The shell's models without the network: a page of 10 notifications compared
// with 10,000 held rows, and a 500-row reply of the global search.
#include "benchapplication.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/notifications/notificationsmodel.h"
#include "gui/models/search/globalsearchmodel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// Sends the rows through the real parser, so the models read the same kind of result as from a
// reply, with no request made.
HttpResult resultOf(const QJsonArray &rows)
{
    auto *parser = new HttpResultParser;
    parser->parse(QJsonDocument(rows));
    return HttpResult(parser, nullptr);
}

// 10,000 rows held (pushed as events), then pages of 10 whose ids half repeat held ones.
void BM_NotificationsPageDedupe(benchmark::State &state)
{
    NotificationsModel model;
    // Fills the model with ids 1 to 10000 before the timed loop, so only the comparison is
    // measured.
    for (int id = 1; id <= 10000; ++id)
        model.handleEvents(1100, {{"id", id}, {"message", QStringLiteral("Order <b>%1</b> delivered").arg(id)},
                                  {"date", QDateTime::currentDateTimeUtc()}, {"wasRead", false}});
    QJsonArray page;
    // Odd i give 9991, 9993, 9995, 9997 and 9999, which are held; even i give 20000 to 20008 in
    // steps of two, which are new. Five rows must remain.
    for (int i = 0; i < 10; ++i)
        page.append(QJsonObject{{"id", i % 2 ? 9990 + i : 20000 + i}, {"message", "A new load was tendered"},
                                {"date", "2026-03-01T10:00:00.000Z"}, {"wasRead", false}});
    const HttpResult result = resultOf(page);
    for (auto _ : state) {
        // The same page is compared in every round, so newRows must leave the held rows as they
        // are: if it added them, the second round would find 0 new rows instead of 5.
        const QList<NotificationsModel::Notification> rows = model.newRows(result);
        if (rows.size() != 5)
            state.SkipWithError("wrong dedupe");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_NotificationsPageDedupe)->Unit(benchmark::kMicrosecond);

void BM_SearchReply500(benchmark::State &state)
{
    QJsonArray rows;
    // Every third row, from i = 0 to 498, has a null text: 167 of the 500, so the reply mixes rows
    // with and without one.
    for (int i = 0; i < 500; ++i)
        rows.append(QJsonObject{{"id", 1000 + i}, {"text", i % 3 ? QStringLiteral("Unit %1").arg(i) : QString()},
                                {"tableName", "trucks"}, {"entityName", "Truck"}});
    const HttpResult result = resultOf(rows);
    for (auto _ : state) {
        const QList<GlobalSearchModel::SearchItem> items = GlobalSearchModel::rowsOf(result);
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_SearchReply500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; anything left over is reported and ends the
    // program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
