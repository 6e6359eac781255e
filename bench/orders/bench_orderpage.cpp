// Opening an order as a dispatcher does: from the window factory's call to the
// first frame of the order window with its General tab filled from the stand-in,
// beside the same editor window over a page of one field, measured in one run.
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
constexpr char kOneFieldBench[] = "Editor window: one-field page to its first frame";

constexpr char kOpener[] = R"(
import QtQuick
import tms.utils 1.0
QtObject {
    function openOrder(id) { return WindowFactory.editViewWindow("orders", id) }
    function openOneField(model) {
        const window = WindowFactory.createWindow("../EditViewPage", {title: "One Field", name: "one_field",
                                                                       editModel: model})
        if (window)
            window.page.load("", false)
        return window
    }
    function closeAll() {
        for (const window of WindowFactory.windowsList) {
            if (window) {
                window.saveWindowState = false
                window.d.forceClose = true
                window.close()
                window.destroy()
            }
        }
        WindowFactory.windowsList = []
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

struct Bench
{
    QQmlEngine *engine = nullptr;
    QObject *opener = nullptr;
    QString oneFieldPath;
    std::vector<double> order;
    std::vector<double> oneField;
    qsizetype orderObjects = 0;
    qsizetype oneFieldObjects = 0;
};

Bench &bench()
{
    static Bench b;
    return b;
}

QQuickItem *findItem(QObject *root, const QString &name)
{
    return root ? root->findChild<QQuickItem *>(name) : nullptr;
}

// Opens one window through `open` and shows it, as an opener does; waits until
// `ready` holds and the window has drawn a frame since, then closes it. `objects`
// gets the number of objects the window holds at that frame.
void openToFirstFrame(benchmark::State &state, const std::function<QQuickWindow *()> &open,
                      const std::function<bool(QObject *page, EditModel *model)> &ready, std::vector<double> &times,
                      qsizetype &objects)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QQuickWindow *window = open();
        auto *page = window ? window->property("page").value<QObject *>() : nullptr;
        auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
        if (!model) {
            state.SkipWithError("the window did not open");
            return;
        }
        const double drawn = shownLoadedFrameMs(window, [&] { return ready(page, model); }, timer);
        if (drawn < 0) {
            state.SkipWithError("the window did not load or drew no frame");
            return;
        }
        times.push_back(drawn);
        state.PauseTiming();
        objects = window->findChildren<QObject *>().size();
        if (!qEnvironmentVariableIsEmpty("TMS_BENCH_SHOT"))
            window->grabWindow().save(qEnvironmentVariable("TMS_BENCH_SHOT") + u"-"_s + window->title() + u".png"_s);
        QMetaObject::invokeMethod(bench().opener, "closeAll");
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void openOrder(benchmark::State &state)
{
    openToFirstFrame(
        state,
        [] {
            QVariant result;
            QMetaObject::invokeMethod(bench().opener, "openOrder", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, u"1"_s));
            return qobject_cast<QQuickWindow *>(result.value<QObject *>());
        },
        [](QObject *page, EditModel *model) {
            QQuickItem *id = findItem(page, u"id"_s);
            return !model->loading() && id && id->property("text").toString() == u"1"_s;
        },
        bench().order, bench().orderObjects);
    state.SetLabel("limit 500 ms and 3x the one-field window");
}

void openOneField(benchmark::State &state)
{
    EditModel model(QUrl::fromLocalFile(bench().oneFieldPath).toString(), nullptr);
    openToFirstFrame(
        state,
        [&model] {
            QVariant result;
            QMetaObject::invokeMethod(bench().opener, "openOneField", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(&model)));
            return qobject_cast<QQuickWindow *>(result.value<QObject *>());
        },
        [](QObject *page, EditModel *model) { return !model->loading() && findItem(page, u"field"_s); },
        bench().oneField, bench().oneFieldObjects);
}

// The median of the rounds after the first (which also compiles the pages).
double warmMedian(std::vector<double> values)
{
    if (values.size() > 1)
        values.erase(values.begin());
    return median(std::move(values));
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
    bench().oneFieldPath = dir.filePath(u"OneFieldPage.qml"_s);
    QFile file(bench().oneFieldPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(kOneFieldPage) < 0)
        return 1;
    file.close();

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kOpener, QUrl(u"qrc:/bench/orderopener.qml"_s));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    bench().opener = opener.get();

    const int rounds = smoke ? 1 : 16;
    benchmark::RegisterBenchmark(kOneFieldBench, openOneField)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kOrderBench, openOrder)->Iterations(rounds)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double order = warmMedian(bench().order);
    const double oneField = warmMedian(bench().oneField);
    std::printf("median order window %.1f ms, one-field window %.1f ms, ratio %.2f (limits 500 ms, 3.00)\n", order,
                oneField, oneField > 0 ? order / oneField : 0.0);
    std::printf("objects at the first frame: order window %lld, one-field window %lld\n",
                static_cast<long long>(bench().orderObjects), static_cast<long long>(bench().oneFieldObjects));
    benchmark::Shutdown();
    return 0;
}
