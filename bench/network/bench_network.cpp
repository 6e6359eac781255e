// What the network layer costs: parsing a large list reply into rows (against
// QJsonDocument::fromJson of the same bytes), the memory that takes, and a
// request's own work on the GUI thread (against a bare QNetworkAccessManager
// call to the same local server). Prints the ratios after the run.
#include "benchapplication.h"
#include "ratioreporter.h"

#include "core/network/httplistresultparser.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

int rowCount()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 2000 : 50000;
}

// A date-time as servers write them, a different one for each row: spread over
// a year (both changes of summer time included), with and without milliseconds,
// in UTC ("Z") or with the writer's offset ("-05:00", "-06:00", "+01:00").
QByteArray dateTimeText(qint64 instantMs, int form)
{
    static const int kOffsets[] = {0, -5 * 3600, -6 * 3600, 3600};
    const int offset = kOffsets[form % 4];
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(instantMs + qint64(offset) * 1000, Qt::UTC);
    QByteArray text = wall.toString(form % 3 == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                  : QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                          .toLatin1();
    if (offset == 0)
        return text + 'Z';
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? '-' : '+') + QByteArray::number(minutes / 60).rightJustified(2, '0') + ':'
           + QByteArray::number(minutes % 60).rightJustified(2, '0');
}

// A list page of rows with 20 fields: numbers, texts, two date-times (each row
// its own; some deliveries not planned yet), a flag, a null and a nested customer
// with two fields.
QByteArray listReply(int rows)
{
    const qint64 yearStart = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 yearMs = qint64(366) * 24 * 3600 * 1000;
    QByteArray json = "{\"total\":" + QByteArray::number(rows) + ",\"items\":[";
    for (int i = 0; i < rows; ++i) {
        if (i)
            json += ',';
        const QByteArray n = QByteArray::number(i);
        // Spread evenly over the year, with minutes, seconds and milliseconds of their own.
        const qint64 pickup = yearStart + (qint64(i) * yearMs / rows) + (qint64(i) * 7919) % 60000;
        const qint64 delivery = pickup + qint64(1 + i % 5) * 24 * 3600 * 1000 + qint64(i % 97) * 60 * 1000;
        const QByteArray deliveryDate = i % 10 == 9 ? QByteArray("null") : '"' + dateTimeText(delivery, i + 1) + '"';
        json += "{\"id\":" + n + ",\"number\":\"LD-" + n + "\",\"status\":\"Dispatched\",\"driver\":\"Driver " + n
                + "\",\"truck\":\"T-" + QByteArray::number(i % 300) + "\",\"trailer\":\"TR-" + QByteArray::number(i % 500)
                + "\",\"pickupCity\":\"Chicago\",\"pickupState\":\"IL\",\"deliveryCity\":\"Dallas\","
                  "\"deliveryState\":\"TX\",\"commodity\":\"Dry goods\",\"reference\":\"PO "
                + n + "\",\"pickupDate\":\"" + dateTimeText(pickup, i) + "\",\"deliveryDate\":" + deliveryDate
                + ",\"rate\":" + QByteArray::number(1234.5 + i) + ",\"miles\":" + QByteArray::number(800 + i % 900)
                + ",\"hazmat\":false,\"notes\":null,\"customer\":{\"name\":\"Acme Freight\",\"city\":\"Denver\"}}";
    }
    json += "],\"toolTips\":[{\"index\":0,\"toolTip\":\"late\"}],\"colors\":[{\"index\":1,\"color\":\"#ff0000\"}]}";
    return json;
}

const QByteArray &replyBytes()
{
    static const QByteArray bytes = listReply(rowCount());
    return bytes;
}

void fromJson(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(replyBytes()));
    state.SetBytesProcessed(qint64(state.iterations()) * replyBytes().size());
}

struct MemoryFigures
{
    qint64 before = -1; // resident before parsing, reply bytes included (kB)
    qint64 peak = -1;   // highest resident while reading and parsing (kB)
};

MemoryFigures &memoryFigures()
{
    static MemoryFigures figures;
    return figures;
}
MemoryFigures parseMemory();

void listParse(benchmark::State &state)
{
    for (auto _ : state) {
        HttpListResultParser parser;
        QJsonDocument page;
        parser.parseReply(replyBytes(), page);
        benchmark::DoNotOptimize(parser.rows().size());
    }
}

qint64 residentKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}


// Peak memory of reading the reply and parsing it into rows, measured before
// anything else runs: the heap gives its free pages back and the kernel's
// high-water mark is reset first, so only this work counts.
MemoryFigures parseMemory()
{
    MemoryFigures figures;
    const QByteArray &bytes = replyBytes();
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return figures;
    reset.close();
    figures.before = residentKb("VmRSS");
    {
        HttpListResultParser parser;
        QJsonDocument page;
        parser.parseReply(bytes, page);
        benchmark::DoNotOptimize(parser.rows().size());
    }
    figures.peak = residentKb("VmHWM");
    return figures;
}

// A small HTTP server on its own thread that answers every request with "{}".
class LocalServer : public QThread
{
public:
    quint16 port = 0;

    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server]() {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer]() {
                    buffer->append(socket->readAll());
                    qsizetype end;
                    while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                        buffer->remove(0, end + 4);
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_ready.release();
        exec();
    }
    void waitReady() { m_ready.acquire(); }

private:
    QSemaphore m_ready;
};

struct GuiFigures
{
    double requestUs = 0;
    double bareUs = 0;
    double requestUserUs = 0;
    double bareUserUs = 0;
};

GuiFigures &guiFigures()
{
    static GuiFigures figures;
    return figures;
}

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The thread's processor time in its own code (not in the kernel), microseconds.
qint64 threadUserUs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return qint64(usage.ru_utime.tv_sec) * 1000000 + usage.ru_utime.tv_usec;
}

// The GUI thread's processor time of one request (sending, reply handling,
// delivery of finished) and of the same call made with a bare
// QNetworkAccessManager, taken in turns so that both see the same machine.
void requestOnGuiThread(benchmark::State &state)
{
    QNetworkAccessManager *manager = HttpManager::instance()->apiManager();
    const QUrl url(HttpManager::instance()->apiBaseUrl() + QStringLiteral("bench/row"));
    qint64 requestNs = 0;
    qint64 bareNs = 0;
    qint64 requestUserUs = 0;
    qint64 bareUserUs = 0;
    for (auto _ : state) {
        qint64 start = threadCpuNs();
        qint64 userStart = threadUserUs();
        {
            HttpRequest request;
            QEventLoop loop;
            QObject::connect(&request, &HttpRequest::finished, &loop, &QEventLoop::quit);
            request.get(QStringLiteral("bench/row"));
            loop.exec();
        }
        // What the call left for deferred deletion goes inside its own measurement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        requestNs += threadCpuNs() - start;
        requestUserUs += threadUserUs() - userStart;

        start = threadCpuNs();
        userStart = threadUserUs();
        {
            QEventLoop loop;
            QNetworkReply *reply = manager->get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
            // Deleted inside its own measurement: a deferred deletion would run in
            // the next event loop, the request's, and count as the request's work.
            delete reply;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bareNs += threadCpuNs() - start;
        bareUserUs += threadUserUs() - userStart;
    }
    const double calls = double(state.iterations());
    state.counters["request_us"] = requestNs / calls / 1000;
    state.counters["bare_us"] = bareNs / calls / 1000;
    state.counters["own_us"] = (requestNs - bareNs) / calls / 1000;
    guiFigures().requestUs = requestNs / calls / 1000;
    guiFigures().bareUs = bareNs / calls / 1000;
    guiFigures().requestUserUs = requestUserUs / calls;
    guiFigures().bareUserUs = bareUserUs / calls;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);

    LocalServer server;
    server.start();
    server.waitReady();
    HttpManager::instance()->setHost(QStringLiteral("http://127.0.0.1:%1").arg(server.port));

    const int rows = rowCount();
    memoryFigures() = parseMemory();
    const int requests = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 50 : 5000;
    benchmark::RegisterBenchmark("QJsonDocument::fromJson (list reply)", fromJson)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HttpListResultParser::parseReply (same bytes)", listParse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GET to a local server: HttpRequest and a bare call in turns", requestOnGuiThread)
        ->Iterations(requests)
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    server.quit();
    server.wait();

    // Processor time of the benchmark thread: both sides run on one thread, and
    // processor time is what a busy machine disturbs least.
    const auto mean = [&reporter](const char *name) { return reporter.cpu(name); };
    const double json = mean("QJsonDocument::fromJson (list reply)");
    const double parse = mean("HttpListResultParser::parseReply (same bytes)");
    const double request = guiFigures().requestUs / 1e6;
    const double bare = guiFigures().bareUs / 1e6;
    if (json > 0)
        std::printf("\n%d rows of 20 fields, %.1f MB of JSON\n", rows, replyBytes().size() / 1e6);
    if (json > 0 && parse > 0)
        std::printf("reading the reply into rows / fromJson: %.2f (at most 1.00)\n", parse / json);
    const MemoryFigures memory = memoryFigures();
    if (memory.peak >= 0)
        std::printf("peak memory of reading the reply into rows: %.1f MB (under 100 MB; %.1f MB before, the reply "
                    "included)\n",
                    (memory.peak - memory.before) / 1024.0, memory.before / 1024.0);
    if (request > 0 && bare > 0)
        std::printf("request on the GUI thread: %.1f us, of which Qt's own call %.1f us; the request's own work %.1f us "
                "(at most 40 us)\n",
                request * 1e6, bare * 1e6, (request - bare) * 1e6);
    if (request > 0 && bare > 0)
        std::printf("  of that in the program's own code (not the kernel): %.1f us against %.1f us, %.1f us\n",
                    guiFigures().requestUserUs, guiFigures().bareUserUs,
                    guiFigures().requestUserUs - guiFigures().bareUserUs);
    return 0;
}
