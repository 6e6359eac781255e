// The accounting page's load of an invoicing company with 20,000 records in each
// of its twelve lists, every other row selected before: the whole burst against
// the stand-in (transfer, parsing and the lists' rows with their selection kept)
// should cost at most about 2.5 passes of QJsonDocument::fromJson over the replies.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"

#include "gui/models/quickbooks/quickbooksitemsmodel.h"
#include "gui/tools/quickbooks/quickbooks.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const char *const kWords[] = {"vendors",  "carriers", "customers", "drivers",      "invoices",    "settlements",
                              "staff",    "parts",    "services",  "stock-orders", "work-orders", "accounts"};

struct Load
{
    std::unique_ptr<StandInServer> server;
    uint company = 0;
    QList<QByteArray> replies;
};

Load &load()
{
    static Load instance;
    return instance;
}

int rowsPerList()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 200 : 20000;
}

// A list reply: every fourth row linked, names as long as real ones.
QJsonArray rowsOf(const char *word)
{
    QJsonArray rows;
    for (int i = 1; i <= rowsPerList(); ++i) {
        rows.append(QJsonObject{{"id", QString::number(i)},
                                {"name", QStringLiteral("%1 record %2 of Northwind Freight").arg(QLatin1String(word)).arg(i)},
                                {"qbListId", i % 4 == 0 ? QStringLiteral("8000%1-1600000000").arg(i) : QString()}});
    }
    return rows;
}

bool waitFinished(QuickBooks &controller)
{
    QEventLoop loop;
    bool done = false;
    QObject::connect(&controller, &QuickBooks::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    controller.init(load().company);
    if (!done)
        loop.exec();
    return done;
}

void initBurst(benchmark::State &state)
{
    QuickBooks controller;
    if (!waitFinished(controller)) {
        state.SkipWithError("the first load did not end");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Every other row selected, so the reload restores a real selection.
        for (int list = 0; list < QuickBooks::ListCount; ++list) {
            QuickBooksItemsModel *items = controller.itemsModel(QuickBooks::List(list));
            for (int row = 0; row < items->rowCount(); ++row)
                items->setData(items->index(row), row % 2 == 0, QuickBooksItemsModel::SelectedRole);
        }
        state.ResumeTiming();
        waitFinished(controller);
    }
    if (controller.vendorsItemsModel()->rowCount() != rowsPerList())
        state.SkipWithError("the vendors did not load");
}

void parseReplies(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype rows = 0;
        for (const QByteArray &reply : std::as_const(load().replies))
            rows += QJsonDocument::fromJson(reply).array().size();
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    Load &l = load();
    l.server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!l.server)
        return 1;
    const QJsonObject granted = signInBenchClient(*l.server);
    const auto headers = StandInServer::sessionHeaders(granted);
    const QJsonArray providers =
        l.server->call("GET", QStringLiteral("quickbooks-providers/list"), {}, headers).object().value("items").toArray();
    for (const QJsonValue &provider : providers) {
        if (provider.toObject().value("type").toString() == QLatin1String("Desktop"))
            l.company = uint(provider.toObject().value("companyId").toInteger());
    }
    for (const char *word : kWords) {
        const QJsonArray rows = rowsOf(word);
        l.replies.append(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        l.server->script("GET", QStringLiteral("quickbooks/%1/%2").arg(QLatin1String(word)).arg(l.company),
                         {QJsonObject{{"body", rows}}}, true);
    }

    benchmark::RegisterBenchmark("init of 12 lists of 20,000 rows", initBurst)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("QJsonDocument::fromJson of the 12 replies", parseReplies)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double parse = reporter.mean("QJsonDocument::fromJson of the 12 replies");
    std::printf("\ninit burst / fromJson: %.2f (at most 2.5)\n",
                parse > 0 ? reporter.mean("init of 12 lists of 20,000 rows") / parse : 0.0);
    l.server.reset();
    return 0;
}
