// What the chat conversation costs in a long channel: the bubbles' hints
// (emoji scale and text flag) read over 10,000 mixed messages against reading
// their texts (the two in turn, medians), and the merge of an 80-row reload
// into 5,000 held messages (every id listed, the texts edited) against turning
// the same 80 rows into messages alone. Prints both ratios after the run.
#include "benchapplication.h"
#include "pagewaits.h"
#include "ratioreporter.h"

#include "gui/models/messaging/attachfilesmodel.h"
#include "gui/models/messaging/chatconversationmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMessages = 10000;
constexpr int kHeld = 5000;
// Must not exceed kHeld: reloadRows() counts down from that id, so a larger value would bring
// unsigned ids that wrap below zero and match nothing held.
constexpr int kReload = 80;

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// The chat conversation with its merge open, filled without a server.
class BenchChat : public ChatConversationModel
{
public:
    using ChatConversationModel::appendMessages;
    using ChatConversationModel::mergeRows;
    using ChatConversationModel::messageFrom;
};

// Cycles through eight texts, so 10,000 messages hold each 1,250 times: plain sentences, emoji
// alone, and emoji followed by words. The hints thus meet different kinds of text and not one
// repeated case.
QString mixedText(int i)
{
    static const QStringList texts{
        QStringLiteral("Loaded at the shipper, leaving now."),
        QString::fromUtf8("😀"),
        QStringLiteral("ETA 4 pm"),
        QString::fromUtf8("👍👍"),
        QString::fromUtf8("\u2764\uFE0F"),
        QStringLiteral("Stuck in traffic near Joliet, about an hour late for the consignee."),
        QStringLiteral("ok"),
        QString::fromUtf8("🚚 at the dock"),
    };
    return texts.at(i % texts.size());
}

// Filled on the first call only; the row count guards against a second filling when the benchmark
// function is entered again.
BenchChat &hinted()
{
    static BenchChat model;
    if (model.rowCount() == 0) {
        QList<ConversationMessage> messages;
        for (int i = 0; i < kMessages; ++i) {
            ConversationMessage message;
            message.message = mixedText(i);
            // Ids fall from 10000 at index 0 to 1 at the last, so the list goes from newest to
            // oldest.
            message.messageId = quint32(kMessages - i);
            messages.append(message);
        }
        model.appendMessages(messages);
    }
    return model;
}

// The medians of the last run, microseconds.
double hintsUs = 0;
// Written by hintsAndTexts() and read by main() after the run. Zero means that the benchmark did
// not run, and main() then prints no ratio.
double textsUs = 0;

// The bubbles' hints of every message and their texts, in turn in each round, so
// that both meet the same machine through the run.
void hintsAndTexts(benchmark::State &state)
{
    BenchChat &model = hinted();
    std::vector<double> hints;
    std::vector<double> texts;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Adding up the results gives every read a visible use, so the compiler cannot drop the
        // loop.
        int sum = 0;
        for (int row = 0; row < kMessages; ++row) {
            const QModelIndex index = model.index(row);
            sum += model.data(index, ConversationModel::ScaleSizeRole).toInt();
            sum += model.data(index, ConversationModel::ContainsTextRole).toBool();
        }
        benchmark::DoNotOptimize(sum);
        const double hinted = clock.nsecsElapsed() / 1e3;
        hints.push_back(hinted);
        // Restarted after the hints are stored, so neither that append nor the first loop is
        // counted in the time of the texts.
        clock.restart();
        qsizetype length = 0;
        for (int row = 0; row < kMessages; ++row)
            length += model.data(model.index(row), ConversationModel::MessageRole).toString().size();
        benchmark::DoNotOptimize(length);
        texts.push_back(clock.nsecsElapsed() / 1e3);
        // The library wants seconds: 2500 us are reported as 0.0025. Only the hints count as the
        // iteration's time; the texts are shown as a counter.
        state.SetIterationTime(hinted / 1e6);
    }
    // Medians, so that a few rounds disturbed by the machine do not move the ratio.
    hintsUs = median(hints);
    textsUs = median(texts);
    state.counters["texts_us"] = textsUs;
}

// Rows as the reply reader gives them: the newest 80 of the held messages.
QList<QVariantMap> reloadRows(int edit)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < kReload; ++i) {
        // Gives 5000 down to 4921, ids that held() has already merged.
        const uint id = uint(kHeld - i);
        // The edit number goes into both the body and the minute of the modified date, so two
        // editions differ in each row. Edit 2 gives "Message 5000, edit 2" at 07:02; the remainder
        // keeps the minute below 60.
        rows.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("chatChannelId"), 7},
            {QStringLiteral("body"), QStringLiteral("Message %1, edit %2").arg(id).arg(edit)},
            {QStringLiteral("createdDate"), QStringLiteral("2026-05-04T07:00:00.000-05:00")},
            {QStringLiteral("modifiedDate"), QStringLiteral("2026-05-04T07:%1:00.000-05:00").arg(edit % 60, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("member.id"), 3},
            {QStringLiteral("member.userId"), 0},
            {QStringLiteral("member.name"), QStringLiteral("Driver 1")},
            {QStringLiteral("media"), QVariantList()},
        });
    }
    return rows;
}

BenchChat &held()
{
    static BenchChat model;
    if (model.rowCount() == 0) {
        QList<QVariantMap> rows;
        for (int i = 0; i < kHeld; ++i) {
            // Every held row is a copy of one sample row with its own id put in, so all start with
            // the same body until a reload edits the newest 80.
            QVariantMap row = reloadRows(0).first();
            row.insert(QStringLiteral("id"), uint(kHeld - i));
            rows.append(row);
        }
        model.mergeRows(rows, true);
    }
    return model;
}

void mergeReload(benchmark::State &state)
{
    BenchChat &model = held();
    // Two editions in turn, so each merge finds texts that differ from the held ones. With a
    // single edition, every merge after the first would bring rows without a change.
    const QList<QVariantMap> editions[2] = {reloadRows(1), reloadRows(2)};
    int k = 0;
    for (auto _ : state) {
        const QList<ConversationMessage> fresh = model.mergeRows(editions[k++ % 2], false);
        benchmark::DoNotOptimize(fresh.size());
    }
    // All 80 ids are held already, so the count must stay the same. A larger one means that rows
    // were inserted, which is different work from the merge to be timed.
    if (model.rowCount() != kHeld)
        state.SkipWithError("the reload added rows");
}

// The floor for mergeReload(): the same number of rows goes through messageFrom(), with no held
// list to search or update.
void buildMessages(benchmark::State &state)
{
    BenchChat model;
    const QList<QVariantMap> rows = reloadRows(1);
    for (auto _ : state) {
        QList<ConversationMessage> messages;
        for (const QVariantMap &row : rows)
            messages.append(model.messageFrom(row));
        benchmark::DoNotOptimize(messages.size());
        // These messages never enter the model, so their files models are deleted here by hand, or
        // they would pile up over 2000 rounds. The clock is stopped because a merge has no such
        // step to compare.
        state.PauseTiming();
        for (const ConversationMessage &message : std::as_const(messages))
            delete message.filesModel;
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    // UseManualTime() belongs with the SetIterationTime() call in hintsAndTexts(); the registered
    // time is the one reported there.
    benchmark::RegisterBenchmark("hints of 10000 messages (and their texts in turn)", hintsAndTexts)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 1 : 300);
    // Even the short run takes two rounds, so both editions are merged once.
    benchmark::RegisterBenchmark("merge of 80 rows into 5000", mergeReload)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 2 : 2000);
    benchmark::RegisterBenchmark("80 rows into messages", buildMessages)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 2 : 2000);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Gives 0 for a benchmark that did not run, for example one left out by a command-line filter.
    // The tests below then skip the line instead of dividing by zero.
    const auto mean = [&reporter](const char *name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    if (textsUs > 0)
        std::printf("\n%d messages: roles 266 and 267 / role 260 (medians): %.2f (at most 2.00; hints %.0f us, texts %.0f us)\n",
                    kMessages, hintsUs / textsUs, hintsUs, textsUs);
    const double merge = mean("merge of 80 rows into 5000");
    const double build = mean("80 rows into messages");
    if (build > 0)
        std::printf("%d rows into %d held: merge / building the messages: %.2f (at most 3.00; merge %.0f us, "
                    "building %.0f us)\n",
                    kReload, kHeld, merge / build, merge * 1e6, build * 1e6);
    return 0;
}
