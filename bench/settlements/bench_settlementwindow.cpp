// Opening a saved driver settlement as the payroll staff do: from the window
// factory's call to the first frame of its General tab with the record's figures,
// and then its Movements tab's first page.
#include "benchsignin.h"
#include "pagewaits.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

StandInServer *server = nullptr;
// Filled by main() before the benchmarks run; both of them open this same record each iteration.
QString settlementId;

// C++ calls these functions by name at run time, so renaming one here still compiles and only
// fails when the benchmark runs.
constexpr char kOpener[] = R"(
import QtQuick
import tms.utils 1.0
QtObject {
    function open(id) { return WindowFactory.editViewWindow("settlements", id) }
    // Clicks the Movements tab as the user does.
    function openMovements(window) {
        const page = window.page.item
        const elements = page.tabPanelModel.data
        for (let i = 0; i < elements.length; ++i) {
            if (elements[i].objectName === "movementsTab")
                page.tabPanelModel.click(i)
        }
    }
    // The rows the tab's table shows (none before it is made).
    function movementRows(window) {
        const table = window.page.item.movementsTable
        return table ? table.count : 0
    }
    function closeAll() {
        for (const window of WindowFactory.windowsList) {
            if (window) {
                window.saveWindowState = false
                window.d.forceClose = true
                window.close()
            }
        }
        WindowFactory.windowsList = []
    }
}
)";

// Sets *model on every path and returns a window only when its page has an edit model, so callers
// need to test just the window. The record may still be loading on return; each caller waits for
// it in its own way.
QQuickWindow *openSettlement(QObject *opener, EditModel **model)
{
    QVariant result;
    // Untyped QML parameters and results are QVariant to the meta-object, so the argument and
    // result types here must be QVariant for the call to match.
    QMetaObject::invokeMethod(opener, "open", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, settlementId));
    auto *window = qobject_cast<QQuickWindow *>(result.value<QObject *>());
    auto *page = window ? window->property("page").value<QObject *>() : nullptr;
    *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
    return *model ? window : nullptr;
}

void closeAll(QObject *opener)
{
    QMetaObject::invokeMethod(opener, "closeAll");
    // Deferred deletes posted at this loop level are not run by processEvents(), hence the
    // explicit send that follows.
    QCoreApplication::processEvents();
    // The closed windows go now, not inside the next opening's time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openGeneral(benchmark::State &state, QObject *opener)
{
    for (auto _ : state) {
        EditModel *model = nullptr;
        QQuickWindow *window = openSettlement(opener, &model);
        if (!window) {
            state.SkipWithError("the settlement window did not open");
            return;
        }
        // Settled: the record is in, its driver and figures shown.
        const auto settled = [model] { return !model->loading() && !model->property("driverId").toString().isEmpty(); };
        // The reported time is the library's own, which also covers openSettlement(). This clock
        // only serves shownLoadedFrameMs(), whose result is checked for failure (negative) and
        // otherwise dropped.
        QElapsedTimer since;
        since.start();
        if (shownLoadedFrameMs(window, settled, since) < 0) {
            state.SkipWithError("the settlement did not load");
            return;
        }
        // Tearing the window down stays out of the measured time, and timing is resumed before the
        // next opening.
        state.PauseTiming();
        closeAll(opener);
        state.ResumeTiming();
    }
    state.SetLabel("a driver settlement's General tab; limit 300 ms after the record's reply");
}

// The reverse split of openGeneral(): opening the window and loading its record are untimed, and
// the time runs from the tab click until the rows are there and a frame is grabbed.
void openMovements(benchmark::State &state, QObject *opener)
{
    for (auto _ : state) {
        state.PauseTiming();
        EditModel *model = nullptr;
        QQuickWindow *window = openSettlement(opener, &model);
        // The window test comes first because model is null when openSettlement() fails.
        if (!window || !waitFor([model] { return !model->loading(); })) {
            state.SkipWithError("the settlement did not load");
            return;
        }
        const QVariant windowArg = QVariant::fromValue<QObject *>(window);
        state.ResumeTiming();
        QMetaObject::invokeMethod(opener, "openMovements", Q_ARG(QVariant, windowArg));
        // Zero covers both a table not yet made and one without rows, so polling can start right
        // after the click.
        const auto shownRows = [opener, windowArg] {
            QVariant rows;
            QMetaObject::invokeMethod(opener, "movementRows", Q_RETURN_ARG(QVariant, rows), Q_ARG(QVariant, windowArg));
            return rows.toInt();
        };
        // Needs at least one movement in the settlement: an empty table never meets this condition
        // and ends in the error below.
        if (!waitFor([&shownRows] { return shownRows() > 0; })) {
            state.SkipWithError("the movements did not load");
            return;
        }
        // grabWindow() renders the scene before returning, so drawing the new rows counts in the
        // time as well as loading them.
        benchmark::DoNotOptimize(window->grabWindow());
        state.PauseTiming();
        closeAll(opener);
        state.ResumeTiming();
    }
    state.SetLabel("its Movements tab's first page; limit 200 ms after the list's reply");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    // Only the variable's presence counts, so TMS_BENCH_SMOKE=0 also gives the short pass.
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    std::unique_ptr<StandInServer> standIn = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!standIn)
        return 1;
    server = standIn.get();
    const QJsonObject granted = signInBenchClient(*server);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(u"tenant"_s).toString());
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);

    const auto admin = StandInServer::sessionHeaders(granted);
    if (server->call("POST", "/test-control/settlement-demo").status != 200) {
        std::fprintf(stderr, "stand-in: no settlement demo\n");
        return 1;
    }
    // The seeded driver's settlement: a movement, a charge, a fuel-card transaction, an express code, a toll.
    const QJsonArray rows = server->call("GET", "settlements/list?limit=100&sort=id||ASC&fields=id,type,fuelCards", {}, admin)
                                .object().value("items").toArray();
    // Rows come in ascending id order, so the lowest matching id among the first 100 wins. A
    // driver settlement with fuelCards 0, or without that field, is passed over.
    for (const QJsonValue &row : rows) {
        if (row["type"].toString() == u"Driver"_s && row["fuelCards"].toDouble() > 0) {
            settlementId = QString::number(row["id"].toInteger());
            break;
        }
    }
    if (settlementId.isEmpty()) {
        std::fprintf(stderr, "stand-in: the demo holds no driver settlement\n");
        return 1;
    }

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kOpener, QUrl(u"qrc:/bench/opener.qml"_s));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // The registered lambdas keep this plain pointer and run only in RunSpecifiedBenchmarks(), so
    // opener must stay alive until then.
    QObject *windows = opener.get();
    benchmark::RegisterBenchmark("Settlement: driver settlement to its General tab",
                                 [windows](benchmark::State &state) { openGeneral(state, windows); })
        ->Iterations(smoke ? 1 : 20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Settlement: its Movements tab's first page",
                                 [windows](benchmark::State &state) { openMovements(state, windows); })
        ->Iterations(smoke ? 1 : 20)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
