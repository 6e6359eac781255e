// Opening an order as a dispatcher does: from the window factory's call to the
// first frame of the order window with its General tab filled from the stand-in,
// beside the same editor window over a page of one field, measured in one run.
// The order window's very first frame is printed beside it; the window holds its
// content back until the order is read (at most a quarter of a second), so that
// frame may show only the window's frame and tabs.
// The two windows open in turns, one of each a round, so that both see the same
// state of the machine: a host that slows down or speeds up within the run moves
// both figures alike and leaves their ratio as it was. After each window, outside
// its time, the page engine collects its garbage, so that neither window pays for
// what the other left behind.
// The first run opens its windows as the program does between a user's orders:
// each round's windows take the hosts the factory keeps from the windows before,
// and the factory makes the next order window ahead once the last one closed; the
// run waits for it outside the timing, as a user pauses between orders. A second
// run makes every window anew and none ahead, as the first window in the first
// moment after the program starts, or a second order opened at once, is made.
#include "benchsignin.h"
#include "pagewaits.h"
#include "ratioreporter.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char kOrderBench[] = "Order window: order 1 to the General tab's first frame";
constexpr char kOrderBenchNew[] =
    "Order window, each window made anew and none ahead: order 1 to the General tab's first frame";

constexpr char kOpener[] = R"(
import QtQuick
import tms.utils 1.0
QtObject {
    function openOrder(id) { return WindowFactory.editViewWindow("orders", id) }
    function openOneField(model) {
        const window = WindowFactory.createWindow("../EditViewPage", {title: "One Field", name: "one_field",
                                                                       editModel: model, minimumWidth: 700,
                                                                       minimumHeight: 700, preferredWidth: 1350,
                                                                       preferredHeight: 670})
        if (window)
            window.page.load("", false)
        return window
    }
    // Whether the factory makes an order window ahead while the user is idle, as
    // the program does once an order window closed; off, every order window is
    // made when it is opened.
    function prepareOrders(on) {
        WindowFactory.preparesOrderWindows = on
        if (on) {
            // As after the user's first order window closed.
            WindowFactory.prepareOrderWindow()
            return
        }
        for (const kept of [WindowFactory.d.preparedOrder, WindowFactory.d.orderHost]) {
            if (kept)
                kept.destroy()
        }
        WindowFactory.d.preparedOrder = null
        WindowFactory.d.orderHost = null
    }
    function orderPrepared() { return WindowFactory.d.preparedOrder !== null }
    function closeAll(anew) {
        for (const window of WindowFactory.windowsList) {
            if (window) {
                window.saveWindowState = false
                window.d.forceClose = true
                window.close()
            }
        }
        WindowFactory.windowsList = []
        if (anew && WindowFactory.d.spare) {
            WindowFactory.d.spare.destroy()
            WindowFactory.d.spare = null
        }
    }
}
)";

constexpr char kOneFieldPage[] = R"(
import QtQuick
import "qrc:/qml/components" as C
import "qrc:/qml/pages/edit"
EditPage {
    implicitWidth: 300
    implicitHeight: 60
    C.TextField { objectName: "field"; width: 200; text: "VALUE" }
}
)";

// The times of one way of opening, a value a round.
struct Series
{
    std::vector<double> order;
    std::vector<double> orderFirst;
    std::vector<double> oneField;
};

struct Bench
{
    QQmlEngine *engine = nullptr;
    QObject *opener = nullptr;
    EditModel *oneFieldModel = nullptr;
    // Every window made anew rather than on the kept host.
    bool anew = false;
    Series reused;
    Series made;
    qsizetype orderObjects = 0;
    qsizetype oneFieldObjects = 0;
};

Bench &bench()
{
    static Bench b;
    return b;
}

// Waits until the factory has made the next order window ahead, then a moment
// more, so that nothing of its making (answers, deletions, garbage) is left to
// the next window's time.
bool waitForPreparedOrder()
{
    const bool prepared = waitFor([] {
        QVariant made;
        QMetaObject::invokeMethod(bench().opener, "orderPrepared", Q_RETURN_ARG(QVariant, made));
        return made.toBool();
    });
    waitFor([] { return false; }, 200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench().engine->collectGarbage();
    return prepared;
}

QQuickItem *findItem(QObject *root, const QString &name)
{
    return root ? root->findChild<QQuickItem *>(name) : nullptr;
}

// Closes the windows of a round and collects what they left, outside the timing.
void closeRound()
{
    QMetaObject::invokeMethod(bench().opener, "closeAll", Q_ARG(QVariant, bench().anew));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench().engine->collectGarbage();
}

// Opens one window through `open` and shows it, as an opener does; waits for the
// first frame that shows `ready` holding. The milliseconds from the call to that
// frame, -1 when the window did not open, load or draw; `first`, when given, gets
// those to the window's first frame of all. `objects` gets the number of objects
// the window holds at the measured frame; then the window closes.
double openToFirstFrame(const std::function<QQuickWindow *()> &open,
                        const std::function<bool(QObject *page, EditModel *model)> &ready, qsizetype &objects,
                        double *first = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    QQuickWindow *window = open();
    auto *page = window ? window->property("page").value<QObject *>() : nullptr;
    auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
    const double drawn = model ? shownLoadedFrameMs(window, [&] { return ready(page, model); }, timer, first) : -1;
    if (drawn >= 0) {
        objects = window->findChildren<QObject *>().size();
        if (!qEnvironmentVariableIsEmpty("TMS_BENCH_SHOT"))
            window->grabWindow().save(qEnvironmentVariable("TMS_BENCH_SHOT") + u"-"_s + window->title() + u".png"_s);
    }
    closeRound();
    return drawn;
}

double openOrder(double *first)
{
    return openToFirstFrame(
        [] {
            QVariant result;
            QMetaObject::invokeMethod(bench().opener, "openOrder", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, u"1"_s));
            return qobject_cast<QQuickWindow *>(result.value<QObject *>());
        },
        [](QObject *page, EditModel *model) {
            QQuickItem *id = findItem(page, u"id"_s);
            return !model->loading() && id && id->property("text").toString() == u"1"_s;
        },
        bench().orderObjects, first);
}

double openOneField()
{
    return openToFirstFrame(
        [] {
            QVariant result;
            QMetaObject::invokeMethod(bench().opener, "openOneField", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(bench().oneFieldModel)));
            return qobject_cast<QQuickWindow *>(result.value<QObject *>());
        },
        [](QObject *page, EditModel *model) { return !model->loading() && findItem(page, u"field"_s); },
        bench().oneFieldObjects);
}

// A round: the one-field window, then the order window. The benchmark's own row
// shows the order window's times.
void openInTurns(benchmark::State &state, bool anew)
{
    bench().anew = anew;
    QMetaObject::invokeMethod(bench().opener, "prepareOrders", Q_ARG(QVariant, !anew));
    Series &series = anew ? bench().made : bench().reused;
    for (auto _ : state) {
        // As a user pauses between orders, outside the timing.
        if (!anew && !waitForPreparedOrder()) {
            state.SkipWithError("no order window was made ahead");
            return;
        }
        const double oneField = openOneField();
        if (oneField < 0) {
            state.SkipWithError("the one-field window did not open, load or draw");
            return;
        }
        double orderFirst = -1;
        const double order = openOrder(&orderFirst);
        if (order < 0) {
            state.SkipWithError("the order window did not open, load or draw");
            return;
        }
        state.SetIterationTime(order / 1000);
        series.oneField.push_back(oneField);
        series.order.push_back(order);
        series.orderFirst.push_back(orderFirst);
    }
    state.SetLabel("limit 500 ms and 3x the one-field window");
}

// The median of the rounds after the first (which also compiles the pages).
double warmMedian(std::vector<double> values)
{
    if (values.size() > 1)
        values.erase(values.begin());
    return median(std::move(values));
}

void printSeries(const char *what, const Series &series)
{
    const double order = warmMedian(series.order);
    const double orderFirst = warmMedian(series.orderFirst);
    const double oneField = warmMedian(series.oneField);
    std::printf("%s: median order window %.1f ms, one-field window %.1f ms, ratio %.2f (limits 500 ms, 3.00)\n", what,
                order, oneField, oneField > 0 ? order / oneField : 0.0);
    std::printf("%s: median first frame of the order window (the order on its way) %.1f ms, ratio %.2f\n",
                what, orderFirst, oneField > 0 ? orderFirst / oneField : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    std::unique_ptr<StandInServer> standIn = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!standIn)
        return 1;
    signInBenchClient(*standIn);
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);

    QTemporaryDir dir;
    const QString oneFieldPath = dir.filePath(u"OneFieldPage.qml"_s);
    QFile file(oneFieldPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(kOneFieldPage) < 0)
        return 1;
    file.close();
    EditModel oneFieldModel(QUrl::fromLocalFile(oneFieldPath).toString(), nullptr);
    bench().oneFieldModel = &oneFieldModel;

    QQmlEngine engine;
    bench().engine = &engine;
    QQmlComponent component(&engine);
    component.setData(kOpener, QUrl(u"qrc:/bench/orderopener.qml"_s));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    bench().opener = opener.get();

    const int rounds = smoke ? 1 : 16;
    benchmark::RegisterBenchmark(kOrderBench, openInTurns, false)->Iterations(rounds)->UseManualTime()->Unit(
        benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kOrderBenchNew, openInTurns, true)->Iterations(rounds)->UseManualTime()->Unit(
        benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSeries("windows on the kept hosts, the order window made ahead", bench().reused);
    printSeries("windows made anew, none ahead", bench().made);
    std::printf("objects at the first frame: order window %lld, one-field window %lld\n",
                static_cast<long long>(bench().orderObjects), static_cast<long long>(bench().oneFieldObjects));
    benchmark::Shutdown();
    return 0;
}
