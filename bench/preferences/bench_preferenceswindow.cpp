// Opening Preferences as an administrator does, with 500 invoicing companies on
// the stand-in: from the window factory's call to the window's first frame with
// the model loaded and the Accounting, RC/BOL and Message Templates contents made;
// then the Highlighting content made on its tab's click, to its first frame.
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
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCompanies = 500;

constexpr char kOpener[] = R"(
import QtQuick
import tms.utils 1.0
QtObject {
    function open() { return WindowFactory.editViewWindow("config") }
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

bool earlyContentsMade(QObject *page)
{
    for (const char *name : {"accountingTab", "rcBolTab", "messageTemplatesTab"}) {
        if (!page->property(name).value<QObject *>())
            return false;
    }
    return true;
}

void openPreferences(benchmark::State &state)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kOpener, QUrl(u"qrc:/bench/opener.qml"_s));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    for (auto _ : state) {
        QVariant result;
        QMetaObject::invokeMethod(opener.get(), "open", Q_RETURN_ARG(QVariant, result));
        auto *window = qobject_cast<QQuickWindow *>(result.value<QObject *>());
        auto *page = window ? window->property("page").value<QObject *>() : nullptr;
        auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
        QObject *content = page ? page->property("item").value<QObject *>() : nullptr;
        if (!model || !content) {
            state.SkipWithError("the Preferences window did not open");
            return;
        }
        QElapsedTimer since;
        since.start();
        const auto loaded = [content, model] { return earlyContentsMade(content) && !model->loading(); };
        if (shownLoadedFrameMs(window, loaded, since) < 0) {
            state.SkipWithError("the preferences did not load");
            return;
        }
        state.PauseTiming();
        QMetaObject::invokeMethod(opener.get(), "closeAll");
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("500 invoicing companies; limit 500 ms");
}

// The Highlighting content, made as the tab's first click makes it (its loader
// switched off again between the runs), to the window's next frame.
void openHighlighting(benchmark::State &state)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kOpener, QUrl(u"qrc:/bench/opener.qml"_s));
    std::unique_ptr<QObject> opener(component.create());
    QVariant result;
    if (opener)
        QMetaObject::invokeMethod(opener.get(), "open", Q_RETURN_ARG(QVariant, result));
    auto *window = qobject_cast<QQuickWindow *>(result.value<QObject *>());
    auto *page = window ? window->property("page").value<QObject *>() : nullptr;
    auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
    QObject *content = page ? page->property("item").value<QObject *>() : nullptr;
    auto *stack = content ? content->property("contentStack").value<QQuickItem *>() : nullptr;
    QObject *highlights = model ? model->property("highlightsModel").value<QObject *>() : nullptr;
    if (!stack || stack->childItems().size() < 2 || !highlights
        || !waitFor([model, highlights] { return !model->loading() && !highlights->property("loadingHighlights").toBool(); })) {
        state.SkipWithError("the Preferences window did not open");
        return;
    }
    QQuickItem *loader = stack->childItems().at(1);
    stack->setProperty("currentIndex", 1);
    int rows = 0;
    for (auto _ : state) {
        loader->setProperty("active", true);
        QObject *tab = loader->property("item").value<QObject *>();
        if (!tab) {
            state.SkipWithError("the Highlighting content was not made");
            return;
        }
        benchmark::DoNotOptimize(window->grabWindow());
        state.PauseTiming();
        rows = tab->property("list").value<QObject *>()->property("count").toInt();
        loader->setProperty("active", false);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel(u"%1 rules; limit 200 ms"_s.arg(rows).toStdString());
    QMetaObject::invokeMethod(opener.get(), "closeAll");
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
    StandInServer &server = *standIn;
    const QJsonObject granted = signInBenchClient(server);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(u"tenant"_s).toString());
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);

    const auto admin = StandInServer::sessionHeaders(granted);
    const int stored = server.call("GET", u"companies/list?limit=1"_s, {}, admin).object().value("total").toInt();
    for (int i = stored; i < kCompanies; ++i) {
        const QString name = u"Northwind Division %1"_s.arg(i + 1);
        const QJsonObject company{{"name", name}, {"companyName", name}, {"active", true},
                                  {"businessType", "LLC"}, {"address", "1200 Harbor Drive"}, {"city", "CHICAGO"},
                                  {"state", "IL"}, {"zip", "60607"}, {"country", "USA"}};
        const StandInServer::Reply reply = server.callJson("POST", u"companies"_s, company, admin);
        if (reply.status != 200 && reply.status != 201) {
            std::fprintf(stderr, "stand-in: company %d was not stored (%d)\n", i + 1, reply.status);
            return 1;
        }
    }

    benchmark::RegisterBenchmark("Preferences: window to its first frame", openPreferences)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("Preferences: Highlighting content to its first frame", openHighlighting)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
