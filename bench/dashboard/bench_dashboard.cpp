// The dashboard's refresh as the main page runs it: all seven widget models of
// the demo administrator load at once, until every one has handled its reply;
// measured against one page of 50 orders fetched by the client from the same
// stand-in.
#include "benchapplication.h"
#include "networkfixture.h"

#include "core/network/httprequest.h"
#include "gui/models/dashboard/widgetslistmodel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct Dashboard
{
    StandInServer server;
    std::unique_ptr<ClientSession> session;
    std::unique_ptr<WidgetsListModel> widgets;

    bool prepare()
    {
        if (!server.isRunning())
            return false;
        qputenv("VELQUOR_SHARED_SECRETS", server.secretsPath().toUtf8());
        session = std::make_unique<ClientSession>(server);
        if (!session->signIn(server))
            return false;
        ConfigurationManager::instance().setServerValue(
            ConfigurationManager::ActiveWidgets,
            QStringList{"QuickAccess", "DriversAndEquipment", "Orders", "Dispatch", "DailyGross", "TopTenRoutes",
                        "TopTenCustomers"});
        widgets = std::make_unique<WidgetsListModel>();
        return widgets->rowCount() == 7;
    }
};

Dashboard *dashboard = nullptr;

// Runs the event loop until done() holds (at most 30 s); false on time-out.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

void sevenWidgetRefresh(benchmark::State &state)
{
    if (!dashboard) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    QList<WidgetModel *> models;
    for (int row = 0; row < dashboard->widgets->rowCount(); ++row)
        models.append(qobject_cast<WidgetModel *>(
            dashboard->widgets->index(row).data(WidgetsListModel::WidgetModelRole).value<QObject *>()));
    // The quick-access widget shows no loading state: its reply ends in a model reset.
    WidgetModel *shortcuts = models.first();
    for (auto _ : state) {
        int shortcutResets = 0;
        const auto connection = QObject::connect(shortcuts, &QAbstractItemModel::modelReset, [&] { ++shortcutResets; });
        for (WidgetModel *model : models)
            model->load();
        const bool done = runUntil([&] {
            return shortcutResets > 0
                   && std::none_of(models.cbegin(), models.cend(), [](WidgetModel *model) { return model->loading(); });
        });
        QObject::disconnect(connection);
        if (!done) {
            state.SkipWithError("a widget did not finish");
            return;
        }
    }
    state.SetLabel("limit: 3x one orders page");
}

void ordersPage(benchmark::State &state)
{
    if (!dashboard) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    for (auto _ : state) {
        HttpRequest request;
        bool finished = false;
        QObject::connect(&request, &HttpRequest::finished, [&](const HttpResult &) { finished = true; });
        request.get(QStringLiteral("orders/list?limit=50&page=1&skipCount=true"));
        if (!runUntil([&] { return finished; })) {
            state.SkipWithError("the page did not come");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");

    if (!qEnvironmentVariableIsSet("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    Dashboard fixture;
    if (fixture.prepare())
        dashboard = &fixture;

    benchmark::RegisterBenchmark("Dashboard: seven widgets from load() to every reply handled", sevenWidgetRefresh)
        ->Iterations(smoke ? 2 : 50)
        ->Repetitions(smoke ? 1 : 3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("One orders page of 50 fetched by the client", ordersPage)
        ->Iterations(smoke ? 2 : 50)
        ->Repetitions(smoke ? 1 : 3)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
