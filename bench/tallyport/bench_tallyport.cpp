// tallyport runs once per desktop request, so its cost is a process start plus
// the request processor's work. Measured in one run: a start of `tallyport -h`
// (which ends at once) and one vendor add on a company file, with their ratio,
// and the processor's own share as the program's timing line reports it.
// TMS_BENCH_SMOKE=1 makes a short pass.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds of one run of the program; `processorMs` takes its timing line.
double runOnce(const QStringList &arguments, double *processorMs = nullptr)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(TALLYPORT_BIN), arguments);
    process.waitForFinished(30000);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (processorMs) {
        const auto match = QRegularExpression(QStringLiteral("Finished after (\\d+\\.\\d+) seconds"))
                               .match(QString::fromUtf8(process.readAllStandardOutput()));
        *processorMs = match.hasMatch() ? match.captured(1).toDouble() * 1000 : -1;
    }
    return ms;
}

void BM_VendorAddAgainstStart(benchmark::State &state)
{
    const int rounds = smoke() ? 3 : int(state.range(0));
    QTemporaryDir dir;
    const QString company = dir.filePath(QStringLiteral("company.qbw"));
    const QString request = dir.filePath(QStringLiteral("request.xml"));
    const QString response = dir.filePath(QStringLiteral("response.xml"));
    QFile(company).open(QIODevice::WriteOnly);
    runOnce({QStringLiteral("-v"), company}); // the company file's tables exist before timing

    for (auto _ : state) {
        std::vector<double> starts, adds, processor;
        bool answered = true;
        for (int i = 0; i < rounds; ++i) {
            starts.push_back(runOnce({QStringLiteral("-h")}));
            QFile file(request);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?><QBXML>"
                                      "<QBXMLMsgsRq onError=\"stopOnError\"><VendorAddRq requestID=\"1\"><VendorAdd>"
                                      "<Name>Vendor %1</Name><CompanyName>Acme</CompanyName></VendorAdd></VendorAddRq>"
                                      "</QBXMLMsgsRq></QBXML>")
                           .arg(i)
                           .toUtf8());
            file.close();
            double own = 0;
            adds.push_back(runOnce({QStringLiteral("-i"), QStringLiteral("TMS"), QStringLiteral("-n"),
                                    QStringLiteral("Velquor TMS"), company, request, response},
                                   &own));
            processor.push_back(own);
            QFile answer(response);
            answered = answered && answer.open(QIODevice::ReadOnly) && answer.readAll().contains("statusCode=\"0\"");
        }
        const double start = median(starts);
        const double add = median(adds);
        const double ratio = start > 0 ? add / start : 0;
        state.SetIterationTime(add / 1000);
        state.counters["start_ms"] = start;
        state.counters["vendor_add_ms"] = add;
        state.counters["processor_ms"] = median(processor);
        state.counters["ratio"] = ratio;
        std::printf("tallyport -h: %.2f ms; one vendor add: %.2f ms (processor %.2f ms); ratio %.2f (at most 2)\n",
                    start, add, median(processor), ratio);
        if (!answered)
            state.SkipWithError("a vendor add was not answered with status 0");
        else if (!smoke() && ratio > 2.0)
            state.SkipWithError("a vendor add costs more than twice a start of the program");
    }
}

} // namespace

BENCHMARK(BM_VendorAddAgainstStart)->Arg(30)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
