// The import of a 50,000-row toll statement: the stand-in's parse of the file
// (CSV to the reply's rows) against QJsonDocument::toJson of that reply, the
// client's preview fill of the reply against QJsonDocument::fromJson of the same
// bytes, and one bulk of 1000 tolls on the stand-in against the generic create of
// 1000 records. Prints the three ratios after the run.
#include "benchapplication.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/imports/importtollsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "server/imports/csvreader.h"
#include "server/imports/importkind.h"
#include "server/imports/importroutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 50000;

bool smoke()
{
    // An unset variable or one that is no number reads as 0, so the full pass runs unless the
    // value is exactly 1.
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

int rowCount()
{
    return smoke() ? 500 : kRows;
}

// The bytes are made on the first call and kept in a static, so later calls cost nothing and each
// parse reads the same input. The row count is taken at that moment.
const QByteArray &statement()
{
    static const QByteArray file = [] {
        QByteArray csv = "Post Date,Transaction Date,Transponder,Plaza,Amount,Agency\r\n";
        for (int i = 0; i < rowCount(); ++i) {
            const int day = 1 + i % 28;
            // Row 61, for example, gets day 06 (1 + 61 % 28), time 13:01, second 07 (427 % 60),
            // transponder T-100061, plaza "Exit 61, North" and amount 21.61. The plaza is quoted
            // because it holds a comma, so the parser has to honour quotes in every data row. The
            // transponder counts up from 100000 with the row and so is unique in the file.
            csv += QStringLiteral("01/%1/2026 %2:%3,01/%1/2026 %2:%3:%4,T-%5,\"Exit %6, North\",%7.%8,NJTA\r\n")
                       .arg(day, 2, 10, QLatin1Char('0'))
                       .arg(i % 24, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                       .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                       .arg(100000 + i)
                       .arg(i % 90)
                       .arg(i % 40)
                       .arg(i % 100, 2, 10, QLatin1Char('0'))
                       .toUtf8();
        }
        return csv;
    }();
    return file;
}

// The kinds are declared before the lookup, and the pointer found is dereferenced at once, so the
// pair "tolls" and "EZPass" has to be among the declared kinds.
const standin::ImportKind &tollKind()
{
    standin::ImportKinds::declareAll();
    return *standin::ImportKinds::instance().find(QStringLiteral("tolls"), QStringLiteral("EZPass"));
}

const QTimeZone &zone()
{
    static const QTimeZone chicago("America/Chicago");
    return chicago;
}

// The stand-in's work for a parse request: decode, split, convert and write the reply.
QByteArray parseStatement()
{
    QList<QStringList> records;
    QString error;
    CsvReader::parse(CsvReader::decode(statement()), &records, &error);
    return standin::ImportRoutes::rowsJson(tollKind(), records, QStringLiteral("EZPass"), zone());
}

// One parse, kept for the two benchmarks that read a reply. Both sides of that ratio therefore
// work on identical bytes.
const QByteArray &replyBytes()
{
    static const QByteArray bytes = parseStatement();
    return bytes;
}

void BM_ServerParse(benchmark::State &state)
{
    // Calls parseStatement() itself and not replyBytes(), whose cached result would leave nothing
    // to measure.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseStatement());
}

void BM_ReplyToJson(benchmark::State &state)
{
    // The reply is parsed into a document ahead of the loop, so the loop times the writing of JSON
    // alone.
    const QJsonDocument reply = QJsonDocument::fromJson(parseStatement());
    for (auto _ : state)
        benchmark::DoNotOptimize(reply.toJson(QJsonDocument::Compact));
}

// The preview fill of a parsed reply, as the model does it on the GUI thread.
class TollsPreview : public ImportTollsModel
{
public:
    TollsPreview() : ImportTollsModel(TollProvidersModel::EZPass, nullptr) {}
    void fill(const HttpResult &result)
    {
        // Each fill begins with startLoad(), so one model can go through several rounds the way it
        // goes through several loads.
        startLoad();
        appendParsedRows(result);
    }
};

void BM_PreviewFill(benchmark::State &state)
{
    // No network reply stands behind this result: the body is set by hand and then parsed. Both
    // steps come before the loop, which leaves JSON decoding out of the fill's time.
    HttpResult result(new HttpResultParser(QStringList(), nullptr), nullptr);
    result.setJsonBody(replyBytes());
    result.parse();
    TollsPreview model;
    for (auto _ : state) {
        model.fill(result);
        benchmark::DoNotOptimize(model.tableModel()->rowCount());
    }
}

void BM_ReplyFromJson(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(replyBytes()));
}

// The server starts on the first call, which comes from the bulk benchmarks, so a run filtered to
// the parse and preview benchmarks starts none. If it cannot run, the message goes to stderr and
// the process ends with code 1.
StandInServer &server()
{
    static std::unique_ptr<StandInServer> instance = [] {
        // A path already given in the environment wins; the one compiled in is used when the
        // variable is unset or empty. It is set before the server object is made.
        if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
            qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
        auto s = std::make_unique<StandInServer>();
        if (!s->isRunning()) {
            std::fprintf(stderr, "%s\n", qPrintable(s->errorString()));
            std::exit(1);
        }
        return s;
    }();
    return *instance;
}

// Signs in once and keeps the headers, so both bulk benchmarks share one administrator session.
QList<StandInServer::Header> adminHeaders()
{
    static const QList<StandInServer::Header> headers = [] {
        QList<StandInServer::Header> list = StandInServer::sessionHeaders(
            server().signIn(QString::fromLatin1(StandInServer::kAdministrator), server().demoPassword(),
                            QString::fromLatin1(StandInServer::kFreightTenant)));
        // Bulk bodies are sent as raw bytes, so their content type has to be named here.
        list.append(StandInServer::Header("Content-Type", "application/json"));
        return list;
    }();
    return headers;
}

// 1000 new records each time: the transponders and card numbers never repeat.
QByteArray thousand(bool tolls)
{
    // The counter is shared by both benchmarks and grows with every call: the first batch has keys
    // B1-0 to B1-999, the next B2-0 to B2-999.
    static int batch = 0;
    ++batch;
    QJsonArray rows;
    for (int i = 0; i < 1000; ++i) {
        const QString key = QStringLiteral("B%1-%2").arg(batch).arg(i);
        // Both kinds of record have seven fields and share several values, which keeps the two
        // request bodies comparable.
        if (tolls)
            rows.append(QJsonObject{{"postDate", "2026-01-02T08:00:00-06:00"}, {"transactionDate", "2026-01-01T17:05:09-06:00"},
                                    {"transponder", key}, {"plaza", "Exit 12, North"}, {"amount", 12.5},
                                    {"facilityAgency", "NJTA"}, {"providerType", "EZPass"}});
        else
            rows.append(QJsonObject{{"cardNumber", key}, {"rfid", "Exit 12, North"}, {"driverName", "NJTA"},
                                    {"truckUnitNumber", "EZPass"}, {"provider", "EZPass"}, {"active", true},
                                    {"driverId", QJsonValue::Null}});
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

void bulk(benchmark::State &state, const char *path, bool tolls)
{
    // Fetched ahead of the loop, so starting the server and signing in are not counted.
    const QList<StandInServer::Header> headers = adminHeaders();
    for (auto _ : state) {
        // Building the 1000 records is paused out of the time; what remains is the call, from
        // sending the body to having the reply.
        state.PauseTiming();
        const QByteArray body = thousand(tolls);
        state.ResumeTiming();
        const StandInServer::Reply reply = server().call("POST", QString::fromLatin1(path), body, headers);
        // Any other status marks the benchmark as failed with the server's answer as the message,
        // and the loop ends.
        if (reply.status != 200)
            state.SkipWithError(reply.body.constData());
    }
}

void BM_ImportBulk(benchmark::State &state)
{
    bulk(state, "tolls/bulk", true);
}

void BM_GenericBulk(benchmark::State &state)
{
    bulk(state, "fuel-cards/bulk", false);
}

void ratio(const RatioReporter &reporter, const char *what, const char *numerator, const char *denominator, double limit)
{
    const auto n = reporter.seconds.find(numerator);
    const auto d = reporter.seconds.find(denominator);
    // A benchmark left out by a filter has no entry, and a time of zero cannot divide; either way
    // the line is left out.
    if (n == reporter.seconds.end() || d == reporter.seconds.end() || d->second <= 0)
        return;
    const double value = n->second / d->second;
    // The limit is printed for the reader and not compared: 0.9 s against 0.4 s shows as 2.25 (at
    // most 3).
    std::printf("%-60s %6.2f (at most %.0f)\n", what, value, limit);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int rounds = smoke() ? 1 : 5;
    // The statement and the kinds are made before any timing: they are no part of a parse.
    statement();
    tollKind();
    // ratio() looks the times up by these names, so a name changed here must change in the calls
    // below too. The fixed iteration count keeps the library from choosing its own.
    benchmark::RegisterBenchmark("BM_ServerParse", BM_ServerParse)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReplyToJson", BM_ReplyToJson)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreviewFill", BM_PreviewFill)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReplyFromJson", BM_ReplyFromJson)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportBulk", BM_ImportBulk)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GenericBulk", BM_GenericBulk)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ratio(reporter, "stand-in parse / toJson of its reply", "BM_ServerParse", "BM_ReplyToJson", 3);
    ratio(reporter, "preview fill / fromJson of the reply", "BM_PreviewFill", "BM_ReplyFromJson", 2);
    ratio(reporter, "import bulk of 1000 / generic bulk of 1000", "BM_ImportBulk", "BM_GenericBulk", 3);
    return 0;
}
