// What saving the billing files costs.
// - LocalDirectoryBillingProvider over 50 orders of three one-page PDFs each into
//   a temporary folder (list, downloads, merge, write), wall clock per run;
// - against fetching the same 150 files with plain media GETs, three at a time
//   per order, the orders one after another, as the provider fetches them.
// Every run of either side starts with an empty media cache, so both fetch the
// files from the server (with a warm cache the GETs would only read the disk).
// The runs of the two sides take turns in random order, so that a busy spell of
// the machine weighs on both alike.
// Prints the ratio after the run (at most 3.00). TMS_BENCH_SMOKE=1 makes a short pass.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/tools/invoicing/localdirectorybillingprovider.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kOrders = 50;
const char *const kKinds[] = {"Invoice", "RC", "POD"};

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

struct Stand
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    QList<uint> orders;
    // The media path of every file, by order.
    QList<QStringList> files;
    // The folders written, removed after the last run: removing files is no part of saving them.
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
};

Stand &stand()
{
    static Stand s;
    return s;
}

// A one-page PDF written by hand, its page width telling it apart.
QByteArray onePagePdf(int width)
{
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " 400] /Contents 4 0 R >>",
        "<< /Length 0 >>\nstream\n\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool waitFor(HttpRequest &request, HttpResult *result = nullptr)
{
    QEventLoop loop;
    bool done = false;
    QObject::connect(&request, &HttpRequest::finished, &loop, [&](const HttpResult &reply) {
        done = true;
        if (result)
            *result = reply;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

bool prepareOrders(QString *error)
{
    for (int n = 0; n < kOrders; ++n) {
        const StandInServer::Reply created = stand().server->callJson(
            "POST", QStringLiteral("orders"), {{"invoicingCompanyId", 1}, {"status", "Invoiced"}}, stand().session);
        const uint id = uint(created.object().value(QStringLiteral("id")).toInteger());
        if (id == 0) {
            *error = QString::fromUtf8(created.body.left(300));
            return false;
        }
        QStringList paths;
        for (int k = 0; k < 3; ++k) {
            HttpRequest upload;
            HttpResult result;
            upload.multipart(QStringLiteral("orders/%1/files").arg(id),
                             {{QStringLiteral("%1.pdf").arg(QLatin1String(kKinds[k])), onePagePdf(300 + k)}},
                             HttpParams{{QStringLiteral("type"), QString::fromLatin1(kKinds[k])}});
            if (!waitFor(upload, &result) || !result.isSuccess()) {
                *error = QStringLiteral("upload failed: %1").arg(result.errorString());
                return false;
            }
            paths.append(QStringLiteral("orders/%1/files/%2/file").arg(id).arg(result.firstRow().value(QStringLiteral("id")).toString()));
        }
        stand().orders.append(id);
        stand().files.append(paths);
    }
    return true;
}

// Both sides fetch every file from the server: the media cache starts empty.
void emptyMediaCache(benchmark::State &state)
{
    state.PauseTiming();
    HttpManager::instance()->mediaCache()->clear();
    state.ResumeTiming();
}

void saveIntoFolder(benchmark::State &state)
{
    for (auto _ : state) {
        emptyMediaCache(state);
        state.PauseTiming();
        stand().folders.push_back(std::make_unique<QTemporaryDir>());
        state.ResumeTiming();
        LocalDirectoryBillingProvider provider;
        provider.setDirectory(stand().folders.back()->path());
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&provider, &IBillingProvider::finished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        provider.sendOrders(stand().orders);
        loop.exec();
        if (!ok)
            state.SkipWithError(qPrintable(provider.errors().join(QLatin1Char('\n'))));
    }
}

void plainMediaGets(benchmark::State &state)
{
    for (auto _ : state) {
        emptyMediaCache(state);
        for (const QStringList &paths : std::as_const(stand().files)) {
            QEventLoop loop;
            int pending = int(paths.size());
            for (const QString &path : paths) {
                auto *request = new HttpRequest();
                request->setAutoDelete(true);
                QObject::connect(request, &HttpRequest::finished, &loop, [&](const HttpResult &result) {
                    if (!result.isSuccess())
                        state.SkipWithError(qPrintable(result.errorString()));
                    benchmark::DoNotOptimize(result.data.size());
                    if (--pending == 0)
                        loop.quit();
                });
                request->getMedia(path, true);
            }
            loop.exec();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    const QJsonObject granted = signInBenchClient(*stand().server);
    stand().session = StandInServer::sessionHeaders(granted);
    QString error;
    if (!prepareOrders(&error)) {
        std::fprintf(stderr, "Cannot prepare the orders: %s\n", qPrintable(error));
        return 1;
    }

    const char *save = "50 orders of three PDFs saved into a folder";
    const char *plain = "the same 150 files by plain media GETs";
    const int repetitions = smoke() ? 1 : 8;
    benchmark::RegisterBenchmark(save, saveIntoFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions);
    benchmark::RegisterBenchmark(plain, plainMediaGets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions);

    std::vector<char *> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    stand().folders.clear();
    const double saved = reporter.mean(save);
    const double fetched = reporter.mean(plain);
    if (fetched > 0)
        std::printf("\nsaving into a folder / plain media GETs: %.2f (at most 3.00; saving %.1f ms, GETs %.1f ms)\n",
                    saved / fetched, saved * 1e3, fetched * 1e3);
    return 0;
}
