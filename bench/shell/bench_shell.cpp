// What the user waits for in the shell: the main page built after sign-in, its
// menus decided and the empty ones removed, and a list chosen from a menu, in its
// own window, up to its first page of rows from the stand-in.
#include "benchsignin.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/tables/httptablemodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void useRights(int userType, const QList<int> &rights)
{
    RightsChecker::instance().setUserType(userType);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// The page as the root window gets it: created, its menus decided and the empty
// ones removed (the document is compiled once per run, before the first round).
void createMainPage(benchmark::State &state, int userType, const QList<int> &rights)
{
    useRights(userType, rights);
    QQmlEngine engine;
    for (auto _ : state) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///qml/pages/MainPage.qml")));
        std::unique_ptr<QObject> page(component.create());
        if (!page) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        state.PauseTiming();
        auto *menuBar = page->property("menuBar").value<QObject *>();
        delete menuBar;
        page.reset();
        state.ResumeTiming();
    }
    state.SetLabel("limit 150 ms");
}

// "Drivers" chosen in the Assets menu: the window factory opens the list window,
// its page builds the table control and starts the load, and the first page of
// rows arrives from the stand-in. Closing the window is not timed.
void menuToFirstRows(benchmark::State &state)
{
    useRights(4, {});
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///qml/pages/MainPage.qml")));
    std::unique_ptr<QObject> page(component.create());
    QObject *menuBar = page ? page->property("menuBar").value<QObject *>() : nullptr;
    QObject *drivers = nullptr;
    if (menuBar) {
        for (QObject *item : menuBar->findChildren<QObject *>()) {
            if (item->property("table").toString() == QLatin1String("drivers"))
                drivers = item;
        }
    }
    if (!drivers) {
        state.SkipWithError("no Drivers item in the Assets menu");
        return;
    }
    QQmlContext *context = engine.contextForObject(page.get());
    auto evaluate = [&](const QString &script) { return QQmlExpression(context, page.get(), script).evaluate(); };
    const QString lastWindow = QStringLiteral(
        "(function() { const list = WindowFactory.windowsList.filter(function(w) { return w !== null });"
        " return list.length ? list[list.length - 1] : null })()");
    const QString closeWindows = QStringLiteral(
        "(function() { for (const w of WindowFactory.windowsList) { if (w) { w.saveWindowState = false;"
        " w.d.forceClose = true; w.close(); w.destroy() } } WindowFactory.windowsList = [] })()");
    int rows = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(drivers, "triggered");
        auto *window = evaluate(lastWindow).value<QObject *>();
        QObject *listPage = window ? window->property("page").value<QObject *>() : nullptr;
        auto *list = listPage ? qobject_cast<HttpTableModel *>(listPage->property("tableModel").value<QObject *>())
                              : nullptr;
        if (!list) {
            state.SkipWithError("no list window with a server list");
            return;
        }
        if (list->rowCount() == 0) {
            QSignalSpy loaded(list, &HttpTableModel::rowsLoaded);
            if (!loaded.wait(10000)) {
                state.SkipWithError("no rows");
                return;
            }
        }
        rows = list->rowCount();
        state.PauseTiming();
        evaluate(closeWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    delete menuBar;
    state.SetLabel(QStringLiteral("%1 rows; limit 300 ms").arg(rows).toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    StandInServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const QJsonObject granted = signInBenchClient(server);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(QStringLiteral("tenant")).toString());

    benchmark::RegisterBenchmark("MainPage: administrator, every menu", createMainPage, 4, QList<int>{})
        ->Iterations(smoke ? 1 : 20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MainPage: demo dispatcher, five menus removed", createMainPage, 1,
                                 QList<int>{1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180})
        ->Iterations(smoke ? 1 : 20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Drivers menu item to the first page of rows", menuToFirstRows)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
