// What one quantity change of a new work order with 300 part lines costs: the line
// changed, the part table's rows rebuilt and sorted, the totals and tax worked out
// again (setPartQuantity). The lines come from velquor-server's max-price lookup
// over real HTTP; only the change itself is timed. Prints the median after the run.
#include "benchapplication.h"
#include "../../tests/network/networkfixture.h"

#include "core/rights/rightschecker.h"
#include "gui/models/shop/workordermodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 300;
double g_medianMs = 0;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void setPartQuantity(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    StandInServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(server.errorString()));
        return;
    }
    prepareClientFor(server);
    ClientSession session(server);
    if (!session.signIn(server)) {
        state.SkipWithError("cannot sign in");
        return;
    }
    RightsChecker::instance().setUserType(4);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopMargin, QStringLiteral("15"));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ShopTaxRate, QStringLiteral("8.25"));

    WorkOrderModel model;
    model.load();
    model.setWarehouseId(QStringLiteral("1"));
    // Names out of order, so every rebuild sorts.
    for (int i = 0; i < kLines; ++i) {
        const int n = (i * 7919) % kLines;
        model.addPart(QString::number(1000 + i), {}, QStringLiteral("PART %1").arg(n, 3, 10, QLatin1Char('0')));
    }
    for (int pass = 0; pass < 3000 && model.partLines().size() < kLines; ++pass)
        QTest::qWait(10);
    if (model.partLines().size() != kLines) {
        state.SkipWithError("the lines did not arrive");
        return;
    }
    std::vector<double> seconds;
    double quantity = 1;
    for (auto _ : state) {
        quantity = quantity >= 9 ? 1 : quantity + 1;
        QElapsedTimer timer;
        timer.start();
        model.setPartQuantity(kLines / 2, quantity);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(model.total());
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    if (model.partsModel()->rowCount() != kLines)
        state.SkipWithError("the table lost rows");
    g_medianMs = median(seconds) * 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("setPartQuantity, 300 lines", setPartQuantity)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nsetPartQuantity with %d lines: median %.3f ms (under 2)\n", kLines, g_medianMs);
    return 0;
}
