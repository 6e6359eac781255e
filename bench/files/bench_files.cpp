// Exporting a large table: 10,000 rows of 20 columns.
#include "sampletable.h"

#include "gui/tools/files/tableexport.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

int rowCount()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 200 : 10000;
}

void exportXlsx(benchmark::State &state)
{
    const auto table = SampleTable::createLarge(rowCount());
    for (auto _ : state) {
        const QByteArray bytes = exportTableToXlsx(table.get());
        benchmark::DoNotOptimize(bytes.size());
        state.counters["bytes"] = double(bytes.size());
    }
    state.SetLabel("limit 2 s for 10,000 x 20");
}

void exportCsv(benchmark::State &state)
{
    const auto table = SampleTable::createLarge(rowCount());
    for (auto _ : state) {
        const QByteArray bytes = tableToCsv(table.get());
        benchmark::DoNotOptimize(bytes.size());
        state.counters["bytes"] = double(bytes.size());
    }
    state.SetLabel("limit 200 ms for 10,000 x 20");
}

void exportHtml(benchmark::State &state)
{
    const auto table = SampleTable::createLarge(rowCount());
    for (auto _ : state) {
        const QByteArray bytes = tableToHtml(table.get());
        benchmark::DoNotOptimize(bytes.size());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const int iterations = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 1 : 5;
    benchmark::RegisterBenchmark("exportTableToXlsx 10,000 x 20", exportXlsx)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tableToCsv 10,000 x 20", exportCsv)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tableToHtml 10,000 x 20", exportHtml)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
