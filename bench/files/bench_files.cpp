// Exporting a large table: 10,000 rows of 20 columns; laying 50,000 rows out as
// report pages against the CSV export of the same table; printing report pages.
#include "sampletable.h"

#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/tools/files/tableexport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <benchmark/benchmark.h>

namespace {

// Measures turning a generated table into XLSX, CSV, HTML, report pages and PDF. Each benchmark
// builds its table before the timed loop and hands the exporters a plain pointer, so the table
// must live until the loop ends. The conversions to bytes rely on the framework's clock, while the
// two report benchmarks add up their own times and publish them as counters. TMS_BENCH_SMOKE
// reduces rows, pages and iterations.
int rowCount()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 200 : 10000;
}

void exportXlsx(benchmark::State &state)
{
    const auto table = SampleTable::createLarge(rowCount());
    for (auto _ : state) {
        const QByteArray bytes = exportTableToXlsx(table.get());
        // Using the size keeps the compiler from dropping the result as unused.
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
        // Overwritten in each iteration, so the counter shows the size of the last export and not
        // a sum.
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

// HtmlReportBuilder::addTable of 50,000 rows and tableToCsv of the same table, in
// the same run; the counter "ratio" is the first over the second.
void reportPagesAgainstCsv(benchmark::State &state)
{
    // Has its own row count, because rowCount() stops at 10,000.
    const int rows = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 1000 : 50000;
    const auto table = SampleTable::createLarge(rows);
    double layoutMs = 0;
    double csvMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Constructing the builder is part of the layout time. Its destruction falls at the end of
        // the iteration, outside both measured spans.
        HtmlReportBuilder builder;
        builder.addTable(table.get());
        benchmark::DoNotOptimize(builder.pageCount());
        layoutMs += timer.nsecsElapsed() / 1e6;

        // Restarting drops the layout time, so the two spans do not overlap. The framework's own
        // time for this benchmark covers both.
        timer.restart();
        const QByteArray csv = tableToCsv(table.get());
        benchmark::DoNotOptimize(csv.size());
        csvMs += timer.nsecsElapsed() / 1e6;
    }
    state.counters["addTable_ms"] = layoutMs / double(state.iterations());
    state.counters["csv_ms"] = csvMs / double(state.iterations());
    // Comparing two jobs on the same table in the same run makes the limit depend less on the
    // speed of the machine. Sums of 4500 ms and 3000 ms give 1.5, just at the limit. The test
    // avoids dividing by zero.
    state.counters["ratio"] = csvMs > 0 ? layoutMs / csvMs : 0;
    state.SetLabel("limit: ratio 1.5");
}

// Printing report pages of 500 rows through the web engine, merged into one file:
// reported as milliseconds per page, not limited.
void printReportPages(benchmark::State &state)
{
    const int pages = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 2 : 4;
    // Sized to match setRowsPerPage(500) below: 4 pages need 2,000 rows, here with 12 columns.
    // Changing one number without the other would falsify the time per page.
    const auto table = SampleTable::createLarge(pages * 500, 12);
    QTemporaryDir dir;
    bool printed = true;
    double printMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        HtmlReportBuilder builder;
        builder.setRowsPerPage(500);
        builder.addHeader(QStringLiteral("Benchmark"));
        builder.addTable(table.get());
        QSignalSpy finished(&builder, &HtmlReportBuilder::pdfPrintingFinished);
        builder.printToPdf(QUrl::fromLocalFile(dir.filePath(QStringLiteral("report.pdf"))), QPageLayout::Landscape, 0);
        // Waits up to two minutes in an event loop, then reads the success flag from the signal. A
        // timeout counts as failure, and the && keeps constFirst() from touching an empty spy.
        // With printed last, an earlier failure is remembered but the current print is still
        // waited for.
        printed = finished.wait(120000) && finished.constFirst().constFirst().toBool() && printed;
        printMs += timer.nsecsElapsed() / 1e6;
    }
    // Divides by the pages of all iterations: 4 pages in 3 iterations make 12.
    state.counters["ms_per_page"] = printMs / double(pages * state.iterations());
    state.counters["printed"] = printed ? 1 : 0;
    // Reported after the loop, so one failed print does not stop the remaining ones.
    if (!printed)
        state.SkipWithError("a print failed");
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Has to come before QApplication, and the sandbox variable before both.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    // Fixes the default locale, so code that formats through it gives the same text on any
    // machine.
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

    benchmark::RegisterBenchmark("HtmlReportBuilder::addTable vs tableToCsv 50,000 x 20", reportPagesAgainstCsv)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    // Fewer iterations than the others, which run five times.
    benchmark::RegisterBenchmark("HtmlReportBuilder::printToPdf pages of 500 x 12", printReportPages)
        ->Iterations(qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 1 : 3)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
