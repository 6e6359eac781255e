// What a text-message poll costs in a long conversation: a 200-row reply taken
// by a conversation that holds 20,000 messages (every row of the reply already
// listed, so each is looked up and skipped) against parsing the same reply
// alone, the two in turn. Prints the ratio of their medians after the run.
#include "benchapplication.h"
#include "pagewaits.h"
#include "ratioreporter.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/messaging/smsconversationmodel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

constexpr int kHeld = 20000;
constexpr int kReply = 200;

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

class BenchConversation : public SmsConversationModel
{
public:
    using SmsConversationModel::handleMessages;
};

// Messages newest first: ids from `newest` down, a minute apart.
QJsonDocument reply(int newest, int count)
{
    const QDateTime start(QDate(2026, 12, 1), QTime(0, 0), QTimeZone::utc());
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        const int id = newest - i;
        rows.append(QJsonObject{{"ID", QStringLiteral("SM%1").arg(id)}, {"From", "+13125553220"}, {"To", "+13125550100"},
                                {"Name", "Driver 1"}, {"Body", QStringLiteral("Loaded at dock %1, leaving now.").arg(id)},
                                {"DateCreated", start.addSecs(60 * id).toString(Qt::ISODate)}});
    }
    return QJsonDocument(rows);
}

HttpResult parsed(const QJsonDocument &document)
{
    auto *parser = new HttpResultParser;
    parser->setLiteralFields({QStringLiteral("Body")});
    parser->parse(document);
    return HttpResult(parser, nullptr);
}

// The medians of the last run, microseconds.
double parseUs = 0;
double pollUs = 0;

BenchConversation &held()
{
    static BenchConversation model;
    if (model.rowCount() == 0) {
        model.setPhoneNumbers({QStringLiteral("+13125553220")});
        model.handleMessages(parsed(reply(kHeld, kHeld)));
    }
    return model;
}

// The reply parsed alone and the same reply taken by the long conversation, in
// turn in each round, so that both meet the same machine through the run.
void pollInTurn(benchmark::State &state)
{
    BenchConversation &model = held();
    const QJsonDocument document = reply(kHeld, kReply);
    std::vector<double> parses;
    std::vector<double> polls;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        {
            const HttpResult result = parsed(document);
            benchmark::DoNotOptimize(result.parser->rows().size());
        }
        parses.push_back(clock.nsecsElapsed() / 1e3);
        clock.restart();
        model.handleMessages(parsed(document));
        const double poll = clock.nsecsElapsed() / 1e3;
        polls.push_back(poll);
        state.SetIterationTime(poll / 1e6);
    }
    if (model.rowCount() != kHeld) {
        state.SkipWithError("the poll added rows");
        return;
    }
    parseUs = median(parses);
    pollUs = median(polls);
    state.counters["parse_us"] = parseUs;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("200-row poll into 20000 (and the reply parsed alone in turn)", pollInTurn)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 2 : 1000);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (parseUs > 0)
        std::printf("\n%d rows against %d held: poll / parsing alone (medians): %.2f (at most 1.50; poll %.0f us, parse %.0f us)\n",
                    kReply, kHeld, pollUs / parseUs, pollUs, parseUs);
    return 0;
}
