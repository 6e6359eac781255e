// Money texts and server date-times are converted once per table cell.
#include "benchapplication.h"

#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCalls = 1000000;
// All input sets hold this many values, and the timed loops index them modulo this number, so a
// million calls go round each set about 977 times.
constexpr int kValues = 1024;

std::vector<double> amounts()
{
    std::vector<double> values;
    // Signs alternate and the size grows, so both signs and texts of different lengths are
    // converted: i = 1 gives -1237.323, i = 2 gives 2474.646, and the last value is about
    // -1265781.43.
    for (int i = 0; i < kValues; ++i)
        values.push_back((i % 2 ? -1.0 : 1.0) * (i * 1237.318 + 0.005 * i));
    return values;
}

std::vector<QDateTime> instants()
{
    std::vector<QDateTime> values;
    QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    // Steps of eight hours reach from 2024-01-01 00:00:17 to 2024-12-07 00:00:17 UTC, so summer
    // and winter instants both occur, at three times of day.
    for (int i = 0; i < kValues; ++i)
        values.push_back(start.addSecs(qint64(i) * 8 * 3600 + 17));
    return values;
}

std::vector<QString> serverTexts()
{
    std::vector<QString> values;
    // The texts carry milliseconds and the UTC mark, as in "2024-01-01T00:00:17.000Z".
    for (const QDateTime &instant : instants())
        values.push_back(instant.toString(Qt::ISODateWithMs));
    return values;
}

void money2String(benchmark::State &state)
{
    const std::vector<double> values = amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyConverter::money2String(values[i++ % kValues]));
    }
}

void toServerDateTime(benchmark::State &state)
{
    const std::vector<QDateTime> values = instants();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateHelper::toServerDateTime(values[i++ % kValues]));
    }
}

void asServerDateTime(benchmark::State &state)
{
    std::vector<QDateTime> values;
    // The inputs are converted before the loop, so that the timing holds asServerDateTime() alone.
    for (const QDateTime &instant : instants())
        values.push_back(DateHelper::toServerDateTime(instant));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateHelper::asServerDateTime(values[i++ % kValues]));
    }
}

// What a result parser does with one cell: test, read, convert, write back.
void serverDateTimeCell(benchmark::State &state)
{
    const std::vector<QString> values = serverTexts();
    size_t i = 0;
    for (auto _ : state) {
        const QString &text = values[i++ % kValues];
        // Every generated text has to pass this test, since a text that fails it would be timed
        // for the test alone. Qt::ISODate also reads the milliseconds that serverTexts() writes.
        if (DateHelper::isIsoDateTime(text)) {
            const QDateTime converted = DateHelper::toServerDateTime(QDateTime::fromString(text, Qt::ISODate));
            benchmark::DoNotOptimize(DateHelper::toIsoString(converted));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);

    // A million calls each (a thousand in the smoke pass of the test run).
    const int calls = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 1000 : kCalls;
    // The fixed iteration count replaces the library's own search for one, so the amount of work
    // is the same from run to run.
    benchmark::RegisterBenchmark("money2String", money2String)->Iterations(calls);
    benchmark::RegisterBenchmark("DateHelper::toServerDateTime", toServerDateTime)->Iterations(calls);
    benchmark::RegisterBenchmark("DateHelper::asServerDateTime", asServerDateTime)->Iterations(calls);
    benchmark::RegisterBenchmark("server date-time cell (test, parse, convert, write)", serverDateTimeCell)
        ->Iterations(calls);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
