// What the chat channel list costs: a reload of 2,000 channels of 8 members
// each from the stand-in, from the last byte of the reply to loaded() (reload
// to loaded less a bare download of the same reply), against reading the same
// bytes with QJsonDocument and walking their rows; and one keystroke of the
// contact search over 5,000 contacts against a plain loop applying the same
// upper-case tests. Prints both ratios after the run.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "gui/models/messaging/channellistmodel.h"
#include "gui/models/messaging/contactsfiltermodel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kChannels = 2000;
constexpr int kMembers = 8;
constexpr int kContacts = 5000;
// Used both to script the reply and to request it, so the two cannot drift apart.
const QString kChannelsPath = QStringLiteral("chat/channels");

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// State shared by main() and the benchmarks. Server, token and body must be set before the run
// starts; the download fields are running totals that main() turns into an average.
struct Stand
{
    std::unique_ptr<StandInServer> server;
    QByteArray token;
    QByteArray body;
    double downloadSeconds = 0;
    int downloadRuns = 0;
};

Stand &stand()
{
    static Stand s;
    return s;
}

// Group channels (no photo requests), named by their members.
QByteArray channelsBody()
{
    // Member ids run on through the channels without repeating: the first has 1 to 8, the second 9
    // to 16. Members alternate between users and drivers, with exactly one of the two ids
    // non-zero: member 1 has driverId 101, member 2 has userId 3.
    QJsonArray channels;
    for (int i = 0; i < kChannels; ++i) {
        QJsonArray members;
        for (int m = 0; m < kMembers; ++m)
            members.append(QJsonObject{{"id", i * kMembers + m + 1}, {"userId", m % 2 ? 0 : m + 1},
                                       {"driverId", m % 2 ? m + 100 : 0}, {"name", QStringLiteral("Member %1").arg(m)}});
        channels.append(QJsonObject{
            {"id", i + 1}, {"name", ""}, {"type", "Channel"}, {"unreadMessagesCount", i % 5},
            {"lastActivity", "2026-05-04T12:00:00.000Z"}, {"createdDate", "2026-05-01T08:00:00.000Z"},
            {"lastReadMessageId", i}, {"members", members},
            {"lastMessage", QJsonObject{{"id", i * 10}, {"body", QStringLiteral("Message %1").arg(i)}, {"chatChannelId", i + 1},
                                        {"createdDate", "2026-05-04T12:00:00.000Z"}, {"modifiedDate", QJsonValue()},
                                        {"type", "Text"}}}});
    }
    return QJsonDocument(channels).toJson(QJsonDocument::Compact);
}

// A bare GET of the scripted reply: the time until its last byte.
void bareDownload()
{
    // With its own manager the request cannot reuse a connection opened by the model or by an
    // earlier run, so each download includes connecting.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(stand().server->baseUrl() + kChannelsPath));
    request.setRawHeader("Authorization", "Bearer " + stand().token);
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    // Connecting after get() is early enough, since the reply finishes through the event loop,
    // which starts on the next line. An error also emits finished, so a failed request does not
    // leave the loop waiting.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    stand().downloadSeconds += timer.nsecsElapsed() / 1e9;
    stand().downloadRuns += 1;
    reply->deleteLater();
}

// Each round builds a model, lets it finish its first load, measures one bare download and then
// times refreshChannels() up to loaded(). Everything but that last step runs with the clock
// stopped.
void reload(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The model's own first load gets an empty list, so the timed reload
        // removes nothing before it asks; every later call the 2,000 channels.
        stand().server->clearScripts();
        stand().server->script("GET", kChannelsPath,
                               {QJsonObject{{"body", QJsonArray()}},
                                QJsonObject{{"body", QJsonDocument::fromJson(stand().body).array()}}},
                               true);
        auto model = std::make_unique<ChannelListModel>();
        // The first load is answered through the event loop, which runs only inside wait(), so a
        // spy attached after construction still sees its signal.
        QSignalSpy loaded(model.get(), &ChannelListModel::loaded);
        if (!loaded.wait(60000))
            state.SkipWithError("no first load");
        loaded.clear();
        // Has to follow the first load: the scripted replies are handed out in order, and an
        // earlier request would take the empty list and leave the full one to the model. This
        // takes the second reply, the timed reload the repeated one after it.
        bareDownload();
        state.ResumeTiming();
        model->refreshChannels();
        // wait() runs the event loop, so the measured time includes the transfer as well; main()
        // subtracts the mean bare download.
        if (!loaded.wait(60000))
            state.SkipWithError("no loaded");
        state.PauseTiming();
        if (model->rowCount() != kChannels)
            state.SkipWithError("wrong row count");
        model.reset();
        // Objects released with deleteLater() would otherwise stay queued and be destroyed during
        // a later round, possibly a timed part of it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next round starts with PauseTiming(), which expects a running clock.
        state.ResumeTiming();
    }
}

// Reads a few fields of each channel and the names of all 2000 x 8 = 16,000 members. The sum keeps
// those reads from being optimised away.
void parseBaseline(benchmark::State &state)
{
    const QByteArray &bytes = stand().body;
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        qint64 sum = 0;
        for (const QJsonValue &value : document.array()) {
            const QJsonObject channel = value.toObject();
            sum += channel.value(QLatin1String("id")).toInteger() + channel.value(QLatin1String("name")).toString().size()
                   + channel.value(QLatin1String("unreadMessagesCount")).toInteger();
            sum += channel.value(QLatin1String("lastMessage")).toObject().value(QLatin1String("body")).toString().size();
            for (const QJsonValue &member : channel.value(QLatin1String("members")).toArray())
                sum += member.toObject().value(QLatin1String("name")).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// 5,000 contacts: names and unit numbers.
class BenchContacts : public ContactsModel
{
public:
    // Writes the list directly, without model signals, which is fine while nothing can be attached
    // yet: the object is still being constructed.
    BenchContacts()
    {
        // Two of the eight names begin with "Ab", while Cabrera and Mabry hold it further in, so a
        // test for "contains" would show more contacts than the prefix test.
        static const char *const kNames[] = {"Abbott", "Cabrera", "Baker", "Dunn", "Abel", "Mabry", "Quinn", "Ross"};
        for (int i = 0; i < kContacts; ++i) {
            Contact contact;
            contact.name = QStringLiteral("%1 %2").arg(QLatin1String(kNames[i % 8])).arg(i);
            // Every third unit number starts with AB, so contacts whose name does not match can
            // still be found by their unit, such as Dunn 3 with AB3.
            contact.unitNumber = QStringLiteral("%1%2").arg(i % 3 ? "T" : "AB").arg(i);
            contact.type = i % 2 ? QStringLiteral("DM") : QStringLiteral("Channel");
            contact.identifiers = QVariant::fromValue(uint(i + 1));
            m_contacts.append(contact);
        }
    }
    // Lets keystrokeBaseline() loop over the plain list without going through the model's roles.
    const QList<Contact> &contacts() const { return m_contacts; }
};

BenchContacts &contacts()
{
    static BenchContacts model;
    return model;
}

void keystroke(benchmark::State &state)
{
    ContactsFilterModel proxy;
    proxy.setModel(&contacts());
    // Alternating the two texts means that no round sets the text already in place.
    const QStringList keys{QStringLiteral("a"), QStringLiteral("ab")};
    int k = 0;
    for (auto _ : state) {
        proxy.setSearchText(keys.at(k++ % 2));
        // Asking for the row count within the round also times filtering that is put off until the
        // rows are needed.
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}

void keystrokeBaseline(benchmark::State &state)
{
    const QStringList keys{QStringLiteral("a"), QStringLiteral("ab")};
    int k = 0;
    for (auto _ : state) {
        // The search text is upper-cased once per keystroke, the contact fields once per contact.
        const QString search = keys.at(k++ % 2).toUpper();
        int shown = 0;
        // Both searches show the same 2500 contacts: 1250 by name and 1667 by unit number, less
        // the 417 that match both ways. The two keystrokes therefore cost about the same.
        for (const ContactsModel::Contact &contact : contacts().contacts()) {
            if (contact.name.toUpper().startsWith(search) || contact.unitNumber.toUpper().startsWith(search))
                ++shown;
        }
        benchmark::DoNotOptimize(shown);
    }
}


} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    // Comes first, as signing in and every request need the running server. Without one nothing is
    // registered and the program ends with 1.
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    stand().token = accessTokenOf(signInBenchClient(*stand().server));
    stand().body = channelsBody();

    benchmark::RegisterBenchmark("reload of 2000 channels to loaded", reload)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("fromJson and walk of the same bytes", parseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("keystroke over 5000 contacts", keystroke)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 2 : 200);
    benchmark::RegisterBenchmark("plain loop over 5000 contacts", keystrokeBaseline)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 2 : 200);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto mean = [&reporter](const char *name) { return reporter.mean(name); };
    // Stays 0 when the reload benchmark did not run, which avoids dividing by zero runs.
    const double download = stand().downloadRuns > 0 ? stand().downloadSeconds / stand().downloadRuns : 0.0;
    // A mean reload of 120 ms with a mean download of 45 ms leaves 75 ms for the model's own work.
    const double reloadSeconds = mean("reload of 2000 channels to loaded") - download;
    const double parse = mean("fromJson and walk of the same bytes");
    if (parse > 0)
        std::printf("\n%d channels of %d members: last byte to loaded / fromJson and walk: %.2f (at most 2.00; "
                    "reload %.1f ms, baseline %.1f ms)\n",
                    kChannels, kMembers, reloadSeconds / parse, reloadSeconds * 1e3, parse * 1e3);
    const double key = mean("keystroke over 5000 contacts");
    const double loop = mean("plain loop over 5000 contacts");
    if (loop > 0)
        std::printf("%d contacts: keystroke / plain loop: %.2f (at most 3.00; keystroke %.2f ms, loop %.2f ms)\n",
                    kContacts, key / loop, key * 1e3, loop * 1e3);
    // Ends the server while the application object still exists; the static holder would otherwise
    // keep it until after main() has returned.
    stand().server.reset();
    return 0;
}
