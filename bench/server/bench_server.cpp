// Throughput and fan-out of velquor-server, pinned to one core, driven over real
// sockets from the other cores: a signed-in record read's latency, a working
// mix of requests per second, sign-in + refresh pairs per second, the time an
// event takes to reach every one of 1,000 open event streams (against the same frame
// written to the same sockets in a bare loop), and the memory an
// idle stream costs the server. On a server with every core: 200 keep-alive
// clients reading at once (errors, latency), a signed-in read's latency while 8
// clients guess passwords, and a newcomer's wait behind 20,000 half-open
// connections. The stand-in's limits are checked at the end: each is printed
// with its figure, and the program fails when one is missed.
// TMS_BENCH_SMOKE=1 makes a short pass (limits printed, not enforced).
#include "standinserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

// The stand-in's limits, each with the figure this run measured.
struct Limit
{
    std::string what;
    double figure;
    double bound;
    bool atMost;   // the figure must stay at or below the bound (else at or above it)
    const char *unit;

    bool holds() const { return atMost ? figure <= bound : figure >= bound; }
};

std::vector<Limit> &limits()
{
    static std::vector<Limit> all;
    return all;
}

void checkLimit(const std::string &what, double figure, double bound, bool atMost, const char *unit)
{
    limits().push_back({what, figure, bound, atMost, unit});
}

std::unique_ptr<StandInServer> startServer()
{
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    auto s = std::make_unique<StandInServer>();
    if (!s->isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(s->errorString()));
        std::exit(1);
    }
    return s;
}

// A server with every core, for the figures that concern threads.
StandInServer &unpinnedServer()
{
    static std::unique_ptr<StandInServer> instance = startServer();
    return *instance;
}

StandInServer &server()
{
    static std::unique_ptr<StandInServer> instance = [] {
        auto s = startServer();
        // One core for every thread of the server.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        for (const QString &task : QDir(QStringLiteral("/proc/%1/task").arg(s->processId())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(task.toInt(), sizeof(one), &one);
        return s;
    }();
    return *instance;
}

qint64 serverRssKb()
{
    QFile status(QStringLiteral("/proc/%1/status").arg(server().processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// CPU seconds a server has used so far (user + system), to the nanosecond: the
// run time the scheduler counts for each of its threads.
double serverCpuSeconds(const StandInServer &s)
{
    double seconds = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(s.processId());
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + u'/' + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            seconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
}

// A blocking keep-alive HTTP/1.1 connection (sized answers only), from a given
// loopback address (127.0.0.1 unless told).
class Connection
{
public:
    explicit Connection(quint16 port, quint32 from = INADDR_LOOPBACK)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        if (from != INADDR_LOOPBACK) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(from);
            ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof(local));
        }
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

    bool send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // The status and body of the next answer.
    int receive(QByteArray *body)
    {
        char chunk[16384];
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = m_buffer.left(headEnd);
                const qsizetype at = head.toLower().indexOf("content-length:");
                const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                if (m_buffer.size() >= headEnd + 4 + length) {
                    *body = m_buffer.mid(headEnd + 4, length);
                    m_buffer.remove(0, headEnd + 4 + length);
                    return head.mid(9, 3).toInt();
                }
            }
            const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return 0;
            m_buffer.append(chunk, n);
        }
    }

    int get(const QByteArray &path, const QByteArray &headers, QByteArray *body)
    {
        if (!send("GET " + path + " HTTP/1.1\r\nHost: b\r\n" + headers + "\r\n"))
            return 0;
        return receive(body);
    }

    int post(const QByteArray &path, const QByteArray &json, const QByteArray &extra, QByteArray *body)
    {
        return withBody("POST", path, json, extra, body);
    }

    int put(const QByteArray &path, const QByteArray &json, const QByteArray &extra, QByteArray *body)
    {
        return withBody("PUT", path, json, extra, body);
    }

private:
    int withBody(const QByteArray &method, const QByteArray &path, const QByteArray &json, const QByteArray &extra,
                 QByteArray *body)
    {
        if (!send(method + ' ' + path + " HTTP/1.1\r\nHost: b\r\nContent-Type: application/json\r\n" + extra
                  + "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json))
            return 0;
        return receive(body);
    }

    int m_fd = -1;
    QByteArray m_buffer;
};

// Runs `client` on `count` threads, each with a keep-alive connection of its
// own, until `seconds` have passed (it stops when `stop` turns true): how long
// they ran and the server's CPU seconds meanwhile.
struct ClientRun
{
    double seconds = 0;
    double serverCpu = 0;
};

ClientRun runClients(const StandInServer &s, int count, double seconds,
                     const std::function<void(int client, Connection &c, const std::atomic<bool> &stop)> &client)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([&, t] {
            Connection c(s.port());
            client(t, c, stop);
        });
    }
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = serverCpuSeconds(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(qint64(seconds * 1000)));
    stop = true;
    for (std::thread &thread : threads)
        thread.join();
    return {timer.nsecsElapsed() / 1e9, serverCpuSeconds(s) - cpuBefore};
}

void BM_SignInAndRefresh(benchmark::State &state)
{
    StandInServer &s = server();
    const int clients = int(state.range(0));
    const double seconds = smoke() ? 0.2 : 3.0;
    const QByteArray login = QJsonDocument(QJsonObject{{"login", StandInServer::kDispatcher},
                                                       {"password", s.demoPassword()},
                                                       {"tenant", StandInServer::kFreightTenant}})
                                 .toJson(QJsonDocument::Compact);
    // The first sign-in pays the full password derivation.
    QElapsedTimer first;
    first.start();
    s.signIn(StandInServer::kDispatcher, s.demoPassword(), StandInServer::kFreightTenant);
    const double firstMs = first.nsecsElapsed() / 1e6;

    for (auto _ : state) {
        std::atomic<qint64> pairs{0};
        std::atomic<qint64> failures{0};
        const ClientRun run = runClients(s, clients, seconds, [&](int t, Connection &c, const std::atomic<bool> &stop) {
            qint64 cycle = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                QByteArray body;
                if (c.post("/api/app/auth/login", login, {}, &body) != 200) {
                    ++failures;
                    return;
                }
                const QString refresh = QJsonDocument::fromJson(body)
                                            .object()
                                            .value("token")
                                            .toObject()
                                            .value("refreshToken")
                                            .toString();
                const QByteArray key = "Idempotency-Key: " + QByteArray::number(t) + "-" + QByteArray::number(++cycle)
                                       + "\r\n";
                if (c.post("/api/app/auth/refresh-token", "{\"refreshToken\":\"" + refresh.toLatin1() + "\"}", key,
                           &body)
                    != 200) {
                    ++failures;
                    return;
                }
                ++pairs;
            }
        });
        const double elapsed = run.seconds;
        const double cpu = run.serverCpu;
        state.SetIterationTime(elapsed);
        state.counters["pairs_per_s"] = double(pairs) / elapsed;
        // What one core gives when the server has it to itself: pairs per CPU second.
        state.counters["pairs_per_cpu_s"] = cpu > 0 ? double(pairs) / cpu : 0;
        state.counters["first_signin_ms"] = firstMs;
        state.counters["failures"] = double(failures);
        checkLimit("sign-in + refresh pairs per second, one core", double(pairs) / elapsed, 2000, false, "pairs/s");
        std::printf("sign-in + refresh: %.0f pairs/s (%.0f requests/s) with the server pinned to one core; "
                    "%.0f pairs per server CPU second (%.0f us per pair); %d clients, %lld failures; "
                    "first sign-in %.1f ms\n",
                    double(pairs) / elapsed, 2 * double(pairs) / elapsed, cpu > 0 ? double(pairs) / cpu : 0.0,
                    pairs ? cpu * 1e6 / double(pairs) : 0.0, clients, qlonglong(failures.load()), firstMs);
    }
}

void BM_EventFanOut(benchmark::State &state)
{
    StandInServer &s = server();
    const int streams = smoke() ? 50 : int(state.range(0));
    const QJsonObject granted = s.signIn(StandInServer::kDispatcher, s.demoPassword(), StandInServer::kFreightTenant);
    QByteArray request = "GET /api/app/server-events HTTP/1.1\r\nHost: b\r\nAccept: text/event-stream\r\n";
    for (const auto &h : StandInServer::sessionHeaders(granted))
        request += h.first + ": " + h.second + "\r\n";
    request += "\r\n";

    const qint64 rssBefore = serverRssKb();
    std::vector<std::unique_ptr<Connection>> clients;
    std::vector<pollfd> fds;
    for (int i = 0; i < streams; ++i) {
        clients.push_back(std::make_unique<Connection>(s.port()));
        clients.back()->send(request);
        fds.push_back({clients.back()->fd(), POLLIN, 0});
    }
    // Wait until every stream has its greeting.
    std::vector<QByteArray> seen(static_cast<size_t>(streams));
    auto readUntil = [&](const QByteArray &needle, int timeoutMs) {
        std::vector<bool> done(static_cast<size_t>(streams), false);
        int remaining = streams;
        QElapsedTimer timer;
        timer.start();
        while (remaining > 0 && timer.elapsed() < timeoutMs) {
            if (::poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                char chunk[4096];
                const ssize_t n = ::recv(fds[i].fd, chunk, sizeof(chunk), 0);
                if (n > 0)
                    seen[i].append(chunk, n);
                if (!done[i] && seen[i].contains(needle)) {
                    done[i] = true;
                    seen[i].clear();
                    --remaining;
                }
            }
        }
        return remaining;
    };
    if (const int missing = readUntil(":ok", 30000)) {
        state.SkipWithError("streams did not open");
        std::printf("%d streams did not open\n", missing);
        return;
    }
    // Let the allocator settle, then read the server's memory with the streams idle.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const qint64 rssAfter = serverRssKb();
    const double perStreamKb = double(rssAfter - rssBefore) / streams;

    // Each round pushes an event, then has the server write the same frame to the same
    // sockets in a bare loop; both are timed from the call to the last stream's read.
    std::vector<double> latencies;
    std::vector<double> bareLatencies;
    std::vector<double> loopTimes;     // the server's own time for the bare loop
    int round = 0;
    double serverCpu = 0;
    const auto timed = [&](const QByteArray &marker, const std::function<void()> &send) {
        QElapsedTimer timer;
        timer.start();
        send();
        const int missing = readUntil(marker, 10000);
        if (missing)
            std::printf("round %d: %d streams missed the frame %s\n", round, missing, marker.constData());
        return timer.nsecsElapsed() / 1e6;
    };
    const auto bare = [&] {
        bareLatencies.push_back(timed("\"bare\":" + QByteArray::number(round) + "}", [&] {
            s.call("POST", QStringLiteral("/test-control/events/bare"),
                   QJsonDocument(QJsonObject{{"action", 1100}, {"data", QJsonObject{{"bare", round}}}}).toJson());
        }));
        loopTimes.push_back(s.call("GET", QStringLiteral("/test-control/events/bare")).object().value("loopMs").toDouble());
    };
    for (auto _ : state) {
        ++round;
        // Every other round the bare loop goes first, so neither is always the warmer.
        if (round % 2 == 0)
            bare();
        const double cpuBefore = serverCpuSeconds(s);
        const double ms = timed("\"round\":" + QByteArray::number(round) + "}",
                                [&] { s.pushEvent(1100, {{"round", round}}, StandInServer::kFreightTenant); });
        serverCpu += serverCpuSeconds(s) - cpuBefore;
        state.SetIterationTime(ms / 1000);
        latencies.push_back(ms);
        if (round % 2 == 1)
            bare();
    }
    const double cpuPerRound = serverCpu * 1000 / double(latencies.size());
    std::sort(latencies.begin(), latencies.end());
    std::sort(bareLatencies.begin(), bareLatencies.end());
    std::sort(loopTimes.begin(), loopTimes.end());
    const double median = latencies[latencies.size() / 2];
    const double bareMedian = bareLatencies[bareLatencies.size() / 2];
    const double loopMedian = loopTimes[loopTimes.size() / 2];
    state.counters["streams"] = streams;
    state.counters["fanout_median_ms"] = median;
    state.counters["fanout_max_ms"] = latencies.back();
    state.counters["bare_loop_median_ms"] = bareMedian;
    state.counters["bare_loop_server_ms"] = loopMedian;
    state.counters["kb_per_idle_stream"] = perStreamKb;
    // About nine tenths of a fan-out is the kernel's send to each socket: the limit is
    // set against the same frame written to the same sockets in a bare loop, timed the
    // same way (from the call to the last stream's read); the loop's own time on the
    // server is printed beside it.
    if (streams >= 1000)
        checkLimit("event fan-out to 1,000 streams / bare loop, medians", median / bareMedian, 1.2, true, "x");
    state.counters["server_cpu_ms_per_event"] = cpuPerRound;
    std::printf("event fan-out to %d streams: median %.1f ms, worst %.1f ms (including the push call); the same frame "
                "in a bare loop: %.1f ms to the last read (%.2fx), of which %.1f ms the loop on the server; server CPU "
                "%.1f ms per event; server memory per idle stream %.1f KB (RSS %lld -> %lld KB)\n",
                streams, median, latencies.back(), bareMedian, median / bareMedian, loopMedian, cpuPerRound, perStreamKb,
                qlonglong(rssBefore), qlonglong(rssAfter));
}

QByteArray sessionHeaderLines(const QJsonObject &granted)
{
    QByteArray lines;
    for (const auto &h : StandInServer::sessionHeaders(granted))
        lines += h.first + ": " + h.second + "\r\n";
    return lines;
}

// The header lines of a fresh session of the demo dispatcher.
QByteArray dispatcherHeaders(const StandInServer &s)
{
    return sessionHeaderLines(s.signIn(StandInServer::kDispatcher, s.demoPassword(), StandInServer::kFreightTenant));
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// One signed-in record read after the other on a keep-alive connection, the
// server pinned to one core: the latency a user's editor sees.
void BM_RecordRead(benchmark::State &state, const char *path)
{
    StandInServer &s = server();
    const QByteArray headers = dispatcherHeaders(s);
    const int reads = smoke() ? 200 : 3000;
    Connection c(s.port());
    QByteArray body;
    for (int i = 0; i < 50; ++i)   // the statements get prepared, the caches filled
        c.get(QByteArray("/api/app/") + path, headers, &body);
    for (auto _ : state) {
        std::vector<double> latencies;
        latencies.reserve(size_t(reads));
        int errors = 0;
        QElapsedTimer timer;
        for (int i = 0; i < reads; ++i) {
            timer.start();
            if (c.get(QByteArray("/api/app/") + path, headers, &body) != 200)
                ++errors;
            latencies.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double p50 = percentile(latencies, 0.5);
        state.SetIterationTime(std::accumulate(latencies.begin(), latencies.end(), 0.0) / 1000);
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = percentile(latencies, 0.99);
        state.counters["errors"] = errors;
        checkLimit(std::string("signed-in read of ") + path + ", p50", p50, 0.5, true, "ms");
        std::printf("signed-in read of %s (%lld bytes): p50 %.3f ms, p99 %.3f ms over %d reads with the server pinned "
                    "to one core; %d errors\n",
                    path, qlonglong(body.size()), p50, percentile(latencies, 0.99), reads, errors);
        if (errors > 0)
            state.SkipWithError("a read failed");
    }
}

// What the clients of a working office ask, one request after the other on
// each of 8 keep-alive connections to the server pinned to one core: records
// (a driver, orders, a truck), a driver's tab counters, a page of 50 drivers, a
// page of the orders table, the dashboard's widgets, an order's comments and a
// save of an order's dispatch notes. Requests per second.
void BM_MixedRequests(benchmark::State &state)
{
    StandInServer &s = server();
    const int clients = int(state.range(0));
    const double seconds = smoke() ? 0.3 : 5.0;
    const QByteArray headers = dispatcherHeaders(s);
    struct Call
    {
        QByteArray method;
        QByteArray path;
    };
    const std::vector<Call> mix{
        {"GET", "drivers/1"},
        {"GET", "orders/2"},
        {"GET", "trucks/1"},
        {"GET", "drivers/1/counters"},
        {"GET", "drivers/list?limit=50"},
        {"GET", "orders/list?limit=20&fields=id,status,loadNumber,billCustomerName,pickupCity,deliveryCity,"
                "shipperDateFrom,rate"},
        {"GET", "widgets"},
        {"GET", "orders/1"},
        {"PUT", "orders/2"},
        {"GET", "orders/2/comments"},
    };

    for (auto _ : state) {
        std::atomic<qint64> done{0};
        std::atomic<qint64> errors{0};
        const ClientRun run = runClients(s, clients, seconds, [&](int t, Connection &c, const std::atomic<bool> &stop) {
            qint64 n = 0;
            for (size_t i = size_t(t); !stop.load(std::memory_order_relaxed); ++i) {
                const Call &call = mix[i % mix.size()];
                QByteArray body;
                const int status = call.method == "PUT"
                                       ? c.put("/api/app/" + call.path,
                                               "{\"dispatchNotes\":\"Call before arrival " + QByteArray::number(++n) + "\"}",
                                               headers, &body)
                                       : c.get("/api/app/" + call.path, headers, &body);
                if (status != 200) {
                    ++errors;
                    return;
                }
                ++done;
            }
        });
        const double elapsed = run.seconds;
        const double cpu = run.serverCpu;
        const double perSecond = double(done) / elapsed;
        state.SetIterationTime(elapsed);
        state.counters["requests_per_s"] = perSecond;
        state.counters["requests_per_cpu_s"] = cpu > 0 ? double(done) / cpu : 0;
        state.counters["errors"] = double(errors);
        checkLimit("mixed requests per second, one core", perSecond, 3000, false, "requests/s");
        std::printf("mixed requests: %.0f requests/s with the server pinned to one core, %.0f per server CPU second "
                    "(%.0f us each); %d clients, %lld errors\n",
                    perSecond, cpu > 0 ? double(done) / cpu : 0.0, done ? cpu * 1e6 / double(done) : 0.0, clients,
                    qlonglong(errors.load()));
        if (errors > 0)
            state.SkipWithError("a request failed");
    }
}

// 200 clients on keep-alive connections read a record as fast as they can:
// every answer must be a 200 on the same connection.
void BM_KeepAliveClients(benchmark::State &state)
{
    StandInServer &s = unpinnedServer();
    const int clients = int(state.range(0));
    const double seconds = smoke() ? 0.3 : 5.0;
    const QByteArray headers = dispatcherHeaders(s);

    for (auto _ : state) {
        std::atomic<qint64> reads{0};
        std::atomic<qint64> errors{0};
        std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
        const ClientRun run = runClients(s, clients, seconds, [&](int t, Connection &c, const std::atomic<bool> &stop) {
            QElapsedTimer timer;
            while (!stop.load(std::memory_order_relaxed)) {
                QByteArray body;
                timer.start();
                if (c.get("/api/app/orders/1", headers, &body) != 200) {
                    ++errors;
                    return;
                }
                latencies[size_t(t)].push_back(timer.nsecsElapsed() / 1e6);
                ++reads;
            }
        });
        const double elapsed = run.seconds;
        std::vector<double> all;
        for (const auto &l : latencies)
            all.insert(all.end(), l.begin(), l.end());
        state.SetIterationTime(elapsed);
        state.counters["reads_per_s"] = double(reads) / elapsed;
        state.counters["errors"] = double(errors);
        state.counters["p50_ms"] = percentile(all, 0.5);
        state.counters["p99_ms"] = percentile(all, 0.99);
        std::printf("%d keep-alive clients: %.0f reads/s, %lld errors, p50 %.2f ms, p99 %.2f ms\n", clients,
                    double(reads) / elapsed, qlonglong(errors.load()), percentile(all, 0.5), percentile(all, 0.99));
        if (errors > 0)
            state.SkipWithError("a client got an error");
    }
}

// A signed-in read's latency, alone and while 8 clients guess passwords. The
// guessers spread over many accounts and loopback addresses, so the server
// derives every guess instead of turning them away with 429.
void BM_ReadWhileGuessing(benchmark::State &state)
{
    StandInServer &s = unpinnedServer();
    const int guessers = int(state.range(0));
    const double seconds = smoke() ? 0.3 : 4.0;
    const QByteArray headers = dispatcherHeaders(s);

    // Reads one record over and over for `ms`; the latencies in ms.
    auto readFor = [&](double ms, std::atomic<qint64> *errors) {
        std::vector<double> latencies;
        Connection c(s.port());
        QElapsedTimer total;
        total.start();
        QElapsedTimer timer;
        while (total.elapsed() < ms) {
            QByteArray body;
            timer.start();
            if (c.get("/api/app/orders/1", headers, &body) != 200) {
                ++*errors;
                break;
            }
            latencies.push_back(timer.nsecsElapsed() / 1e6);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return latencies;
    };

    static std::atomic<quint32> nextAddress{(127u << 24) | (200u << 16)};
    for (auto _ : state) {
        std::atomic<qint64> readErrors{0};
        const std::vector<double> alone = readFor(seconds * 250, &readErrors);

        std::atomic<bool> stop{false};
        std::atomic<qint64> derived{0};
        std::atomic<qint64> refused{0};
        std::atomic<qint64> guessErrors{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < guessers; ++t) {
            threads.emplace_back([&] {
                while (!stop.load(std::memory_order_relaxed)) {
                    // A fresh address for every 20 guesses, a fresh account for each.
                    const quint32 from = ++nextAddress;
                    Connection c(s.port(), from);
                    for (int i = 0; i < 20 && !stop.load(std::memory_order_relaxed); ++i) {
                        const QByteArray login = "{\"login\":\"guess" + QByteArray::number(from)
                                                 + "-" + QByteArray::number(i) + "@example.com\",\"password\":\"nope\"}";
                        QByteArray body;
                        const int status = c.post("/api/app/auth/login", login, {}, &body);
                        if (status == 401)
                            ++derived;
                        else if (status == 429)
                            ++refused;
                        else {
                            ++guessErrors;
                            break;
                        }
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));   // the guessers get going
        QElapsedTimer timer;
        timer.start();
        const std::vector<double> guessed = readFor(seconds * 1000, &readErrors);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        stop = true;
        for (std::thread &thread : threads)
            thread.join();

        state.SetIterationTime(elapsed);
        state.counters["alone_p50_ms"] = percentile(alone, 0.5);
        state.counters["guessing_p50_ms"] = percentile(guessed, 0.5);
        state.counters["guessing_p99_ms"] = percentile(guessed, 0.99);
        state.counters["guesses_per_s"] = double(derived) / elapsed;
        state.counters["refused_429"] = double(refused);
        std::printf("signed-in read: p50 %.2f ms alone; with %d clients guessing passwords p50 %.2f ms, p99 %.2f ms "
                    "(%zu reads); %.0f guesses/s checked, %lld answered 429, %lld read errors, %lld guess errors\n",
                    percentile(alone, 0.5), guessers, percentile(guessed, 0.5), percentile(guessed, 0.99),
                    guessed.size(), double(derived) / elapsed, qlonglong(refused.load()),
                    qlonglong(readErrors.load()), qlonglong(guessErrors.load()));
        if (readErrors > 0 || guessErrors > 0)
            state.SkipWithError("a call failed");
    }
}

// 20,000 connections that never finish a request (as many as this process may
// open): how long a newcomer then waits for its answer, and the server's CPU
// while the flood holds on.
void BM_HalfOpenFlood(benchmark::State &state)
{
    StandInServer &s = unpinnedServer();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const int count = smoke() ? 500 : int(std::min<rlim_t>(rlim_t(state.range(0)), limit.rlim_cur - 300));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(s.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const QByteArray start = "GET /api/app/widgets HTTP/1.1\r\nHost: b\r\n";

    for (auto _ : state) {
        std::vector<int> flood;
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = serverCpuSeconds(s);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0)
                break;
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
            if (i % 2 == 0)
                ::send(fd, start.constData(), size_t(start.size()), MSG_NOSIGNAL);
            flood.push_back(fd);
        }
        const double openSeconds = timer.nsecsElapsed() / 1e9;
        const double floodCpu = serverCpuSeconds(s) - cpuBefore;
        timer.start();
        const int status = s.call("GET", QStringLiteral("/test-control/ping")).status;
        const double newcomerMs = timer.nsecsElapsed() / 1e6;
        const double idleBefore = serverCpuSeconds(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(smoke() ? 200 : 1000));
        const double idleShare = (serverCpuSeconds(s) - idleBefore) / (smoke() ? 0.2 : 1.0);
        for (const int fd : flood)
            ::close(fd);

        state.SetIterationTime(newcomerMs / 1000);
        state.counters["connections"] = double(flood.size());
        state.counters["newcomer_ms"] = newcomerMs;
        state.counters["idle_cpu_share"] = idleShare;
        std::printf("%zu half-open connections opened in %.1f s (server CPU %.1f s meanwhile); a newcomer got %d in "
                    "%.1f ms; the server then used %.0f%% of a core\n",
                    flood.size(), openSeconds, floodCpu, status, newcomerMs, idleShare * 100);
        if (status != 200)
            state.SkipWithError("the newcomer was not served");
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_RecordRead, driver, "drivers/1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordRead, order, "orders/2")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedRequests)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignInAndRefresh)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventFanOut)->Arg(1000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepAliveClients)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWhileGuessing)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfOpenFlood)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A thousand streams need a thousand descriptors on each side.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool held = true;
    if (!limits().empty())
        std::printf("\nThe stand-in's limits%s:\n", smoke() ? " (a short pass: not enforced)" : "");
    for (const Limit &limit : limits()) {
        std::printf("  %-52s %10.2f %-10s limit %s %g  %s\n", limit.what.c_str(), limit.figure, limit.unit,
                    limit.atMost ? "<=" : ">=", limit.bound, limit.holds() ? "ok" : "MISSED");
        held = held && limit.holds();
    }
    return held || smoke() ? 0 : 1;
}
