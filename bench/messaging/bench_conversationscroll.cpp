// Scrolling a 5,000-message chat conversation in the conversation pane (its
// bubbles, headers and attachment tiles) in a 1280 x 1024 window, against a plain
// ListView of the same rows with one Text each, measured in the same run: frame
// by frame, from a contentY step up to the end of the scene graph's rendering of
// the frame (QQuickWindow::afterRendering). Prints both medians and their ratio
// (limit 2.00). The pane pools its bubbles, so their number stays near what a
// screen and the list's cache show, never one per message.
#include "pagewaits.h"
#include "temporaryhome.h"

#include "gui/models/messaging/attachfilesmodel.h"
#include "gui/models/messaging/chatconversationmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kMessages = 5000;
constexpr qreal kStep = 60; // pixels scrolled per frame, towards older messages

constexpr char kPaneBench[] = "ConversationPage: scrolling 5,000 messages";
constexpr char kPlainBench[] = "plain ListView of Text: scrolling the same rows";

constexpr char kPanePage[] = R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/pages/messengers" as Messengers
Window {
    width: 1280; height: 1024
    Messengers.ConversationPage {
        anchors.fill: parent
        recipientIdentifiers: 7
        recipientName: "Dispatch team"
        model: benchModel
    }
}
)";

constexpr char kPlainPage[] = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1280; height: 1024
    ListView {
        objectName: "listView"
        anchors.fill: parent
        verticalLayoutDirection: ListView.BottomToTop
        reuseItems: true
        model: benchModel
        delegate: Text { text: model.message }
    }
}
)";

// The chat conversation filled without a server.
class BenchChat : public ChatConversationModel
{
public:
    using ChatConversationModel::appendMessages;
};

// A busy channel: several people, short and long texts, emoji, runs by the same
// author (headers shown on the first of a run only), an edited message now and
// then and attachments of each kind on every seventh message.
void fill(BenchChat &model)
{
    static const QStringList texts{
        QStringLiteral("Loaded at the shipper, leaving now."),
        QString::fromUtf8("😀"),
        QStringLiteral("ETA 4 pm"),
        QString::fromUtf8("👍👍"),
        QStringLiteral("Stuck in traffic near Joliet, about an hour late for the consignee. I called them and they "
                       "can take the load until 6 pm, the dock closes after that so we need to hurry."),
        QStringLiteral("ok"),
        QString::fromUtf8("🚚 at the dock"),
        QStringLiteral("Please send the signed BOL and the lumper receipt\nas soon as you are empty."),
    };
    static const QStringList names{QStringLiteral("Dana Whitfield"), QStringLiteral("Marco Ruiz"),
                                   QStringLiteral("Priya Natarajan")};
    static const QStringList files{QStringLiteral("bol.pdf"), QStringLiteral("dock.png"), QStringLiteral("route.gif"),
                                   QStringLiteral("notes.txt")};
    const QDateTime newest(QDate(2026, 12, 18), QTime(17, 30), Qt::UTC);
    QList<ConversationMessage> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        ConversationMessage message;
        const int run = i / 3; // three messages in a row from one author
        message.sentByMe = run % 4 == 0;
        message.userName = message.sentByMe ? QStringLiteral("Bench Administrator") : names.at(run % names.size());
        message.message = texts.at(i % texts.size());
        message.messageId = quint32(kMessages - i);
        message.date = newest.addSecs(-qint64(i) * 240);
        if (i % 11 == 5)
            message.modifiedDate = message.date.addSecs(60);
        message.filesModel = new AttachFilesModel(&model);
        if (i % 7 == 3) {
            for (int f = 0; f <= i % 3; ++f)
                message.filesModel->appendRemoteFile(uint(i * 4 + f), files.at((i + f) % files.size()));
        }
        messages.append(message);
    }
    model.appendMessages(messages);
}

struct Fixture
{
    QQmlEngine engine;
    BenchChat model;
    std::unique_ptr<QObject> window;
    QQuickItem *list = nullptr;

    bool start(benchmark::State &state, const char *page, const char *url)
    {
        fill(model);
        engine.rootContext()->setContextProperty(QStringLiteral("benchModel"), &model);
        QQmlComponent component(&engine);
        component.setData(page, QUrl(QString::fromLatin1(url)));
        window.reset(component.create());
        auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
        if (!quickWindow) {
            state.SkipWithError(qPrintable(component.errorString()));
            return false;
        }
        list = quickWindow->findChild<QQuickItem *>(QStringLiteral("listView"));
        if (!list) {
            state.SkipWithError("no message list");
            return false;
        }
        quickWindow->show();
        for (int i = 0; i < 3; ++i)
            frame();
        return true;
    }

    // Runs the turn's deferred work (the bubbles' header grouping included) and
    // makes sure the scene graph drew a frame: grabWindow renders whatever is
    // still dirty and reads it back. Returns the milliseconds from `since` up to
    // the end of the first rendering after it, the read-back left out; -1 when
    // nothing was rendered.
    double frame(const QElapsedTimer &since)
    {
        return firstFrameMs(qobject_cast<QQuickWindow *>(window.get()), since);
    }

    void frame()
    {
        QElapsedTimer since;
        since.start();
        frame(since);
    }

    int delegateItems() const
    {
        return int(list->property("contentItem").value<QQuickItem *>()->childItems().size());
    }
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

std::map<std::string, double> &medians()
{
    static std::map<std::string, double> values;
    return values;
}

// Scrolls towards older messages a step a frame, back to the newest at the top.
void scrolling(benchmark::State &state, const char *page, const char *url, const char *name)
{
    Fixture fixture;
    if (!fixture.start(state, page, url))
        return;
    QList<double> frames;
    int peakItems = 0;
    int missedFrames = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        // Bottom to top: older messages lie at smaller contentY.
        if (fixture.list->property("atYBeginning").toBool())
            QMetaObject::invokeMethod(fixture.list, "positionViewAtBeginning");
        else
            fixture.list->setProperty("contentY", fixture.list->property("contentY").toReal() - kStep);
        const double ms = fixture.frame(since);
        state.SetIterationTime(std::max(0.0, ms) / 1e3);
        if (ms < 0)
            ++missedFrames;
        else
            frames.append(ms);
        peakItems = std::max(peakItems, fixture.delegateItems());
    }
    medians()[name] = median(frames);
    state.counters["median ms"] = medians()[name];
    state.counters["delegate items"] = peakItems;
    state.counters["frames not rendered"] = missedFrames;
    // Pooled: never anywhere near one item per message.
    if (peakItems >= kMessages / 4)
        state.SkipWithError("the list made an item per message");
    state.SetLabel("contentY step of 60 px to the end of the first scene graph frame after it, 1280x1024");
}

} // namespace

int main(int argc, char **argv)
{
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    // One read of the zone, not one per local-time conversion of the bubbles' dates.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    TemporaryHome home;
    Startup::initResources();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Startup::preparePages();

    const int rounds = smoke ? 5 : 400;
    benchmark::RegisterBenchmark(kPlainBench, scrolling, kPlainPage, "qrc:/bench/plainlist.qml", kPlainBench)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kPaneBench, scrolling, kPanePage, "qrc:/bench/conversationpane.qml", kPaneBench)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double pane = medians()[kPaneBench];
    const double plain = medians()[kPlainBench];
    std::printf("median frame: conversation pane %.2f ms, plain ListView %.2f ms, ratio %.2f (limit 2.00)\n", pane,
                plain, plain > 0 ? pane / plain : 0.0);
    benchmark::Shutdown();
    return 0;
}
