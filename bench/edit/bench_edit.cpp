// What every record editor pays when it opens: constructing its model (the driver,
// truck and trailer editors with their lists), the page's
// visibility bindings over the field settings, and merging the settings list
// loaded after each login.
#include "benchapplication.h"

#include "core/edit/editfieldshelper.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/trailers/trailermodel.h"
#include "gui/models/trucks/truckmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

void constructEditModel(benchmark::State &state)
{
    for (auto _ : state) {
        EditModel model;
        benchmark::DoNotOptimize(model.isNew());
    }
    state.SetLabel("limit 50 us per construction");
}

// The driver editor builds its 14 tables with their columns and 13 choice lists, asking the server nothing.
void constructDriverModel(benchmark::State &state)
{
    for (auto _ : state) {
        DriverModel model;
        benchmark::DoNotOptimize(model.ptoModel());
    }
    state.SetLabel("limit 3 ms at the median");
}

// The truck editor builds its 14 record lists with their columns, its pickers and choice lists.
void constructTruckModel(benchmark::State &state)
{
    for (auto _ : state) {
        TruckModel model;
        benchmark::DoNotOptimize(model.inspectionModel());
    }
    state.SetLabel("limit 3 ms at the median");
}

// The trailer editor builds its 74 type rows and 9 record lists with their columns.
void constructTrailerModel(benchmark::State &state)
{
    for (auto _ : state) {
        TrailerModel model;
        benchmark::DoNotOptimize(model.typesModel());
    }
    state.SetLabel("limit 3 ms at the median");
}

// 200 isVisible calls, in the letter case pages write and in another, on a page of 200 fields.
void isVisibleOnLargePage(benchmark::State &state)
{
    EditFieldsModel fields;
    fields.setTableName(QStringLiteral("bench_page"));
    QStringList ids;
    for (int i = 0; i < 200; ++i) {
        ids << QStringLiteral("FieldNumber%1").arg(i);
        fields.addField(ids.last(), QStringLiteral("Field Number %1").arg(i), EditFieldsModel::EditableVisible);
    }
    QStringList asked;
    for (int i = 0; i < 200; ++i)
        asked << (i % 4 == 0 ? ids.at((i * 7) % 200).toLower() : ids.at((i * 7) % 200));
    for (auto _ : state) {
        int visible = 0;
        for (const QString &id : asked)
            visible += fields.isVisible(id);
        benchmark::DoNotOptimize(visible);
    }
    state.SetLabel("200 calls; limit 20 us in all");
}

// A "table-fields" reply of 20,000 rows merged into the cache (new keys each time).
void mergeSettings(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QJsonArray items;
        for (int i = 0; i < 20000; ++i) {
            items.append(QJsonObject{{"id", round * 20000 + i + 1},
                                     {"tableName", QStringLiteral("table_%1_%2").arg(round).arg(i % 100)},
                                     {"fieldName", QStringLiteral("Field%1").arg(i / 100)},
                                     {"hidden", i % 3 == 0},
                                     {"required", i % 5 == 0}});
        }
        HttpResult result;
        result.json = QJsonDocument(items);
        result.parse();
        ++round;
        state.ResumeTiming();
        EditFieldsHelper::instance()->merge(result);
    }
    state.SetLabel("20,000 rows; limit 50 ms");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    // Device probing runs once per process; it is not what is measured here.
    EditModel::setCameraProbe([] { return false; });

    benchmark::RegisterBenchmark("EditModel: construction", constructEditModel)
        ->Iterations(smoke ? 10 : 1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DriverModel: construction", constructDriverModel)
        ->Iterations(smoke ? 2 : 100)
        ->Repetitions(smoke ? 1 : 5)
        ->ReportAggregatesOnly(!smoke)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TruckModel: construction", constructTruckModel)
        ->Iterations(smoke ? 2 : 100)
        ->Repetitions(smoke ? 1 : 5)
        ->ReportAggregatesOnly(!smoke)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TrailerModel: construction", constructTrailerModel)
        ->Iterations(smoke ? 2 : 100)
        ->Repetitions(smoke ? 1 : 5)
        ->ReportAggregatesOnly(!smoke)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EditFieldsModel::isVisible: 200 calls, 200 fields", isVisibleOnLargePage)
        ->Iterations(smoke ? 10 : 10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EditFieldsHelper: merge 20,000 setting rows", mergeSettings)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
