// What office staff wait for when they open a driver: the editor window made by the
// window factory for "drivers" and a demo driver, until its General tab shows
// every loaded value (the record, the photo, the looked-up names of its company,
// coordinator and pay-to vendor, its groups and fuel cards) from the local
// stand-in. Limit 400 ms.
#include "benchsignin.h"
#include "pagewaits.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// A field of the page shows its value: a look-up with an id has its text.
bool shows(QObject *page, const char *name, const char *idProperty, const char *shownProperty)
{
    // findChild searches the whole tree below the page by objectName, so a field inside nested
    // layouts is found without knowing its parents.
    QObject *field = page->findChild<QObject *>(QLatin1String(name));
    // A field that does not exist yet counts as not shown, so the caller's wait goes on polling
    // while the tab is being built.
    if (!field)
        return false;
    // A look-up without an id will never get a text, so it passes at once; otherwise a driver with
    // no coordinator would hold the wait until it ran out. With itemId "7" and an empty text the
    // answer is false until the name arrives. Fields called with a null idProperty skip this and
    // must have text.
    if (idProperty && field->property(idProperty).toString().isEmpty())
        return true;
    return !field->property(shownProperty).toString().isEmpty();
}

// Polled by openDriver through waitFor, so it only reads properties and may run at any moment of
// the load, also before the model or the fields exist.
bool generalTabFilled(QObject *page)
{
    QObject *model = page->property("editModel").value<QObject *>();
    // The end of loading is not enough: the photo is asked for as well, so the driver opened here
    // must have one or the wait never succeeds.
    if (!model || model->property("loading").toBool() || model->property("driverPhoto").toByteArray().isEmpty())
        return false;
    return shows(page, "firstName", nullptr, "text") && shows(page, "company", "itemId", "text")
           && shows(page, "coordinator", "itemId", "text") && shows(page, "payTo", "itemId", "text")
           && shows(page, "driverGroups", nullptr, "displayText") && shows(page, "fuelCards", nullptr, "displayText")
           && shows(page, "zip", nullptr, "text");
}

void openDriver(benchmark::State &state)
{
    // Declared before the component and the opener, so it is destroyed after both of them.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // WindowFactory is reached through a QML import, so this small document gives C++ two
    // functions to call. destroy() only schedules the deletion, and the emptied windowsList keeps
    // the next round from meeting a dying window.
    component.setData("import QtQuick\nimport tms.utils 1.0\nItem {\n"
                      "    function open(id) { return WindowFactory.editViewWindow(\"drivers\", id) }\n"
                      "    function closeAll() { for (const w of WindowFactory.windowsList) { if (w) {"
                      " w.saveWindowState = false; w.d.forceClose = true; w.close(); w.destroy() } }"
                      " WindowFactory.windowsList = [] }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/bench/driverpage.qml")));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    for (auto _ : state) {
        QVariant window;
        // Untyped QML functions take and return QVariant, so both the id and the result must be
        // passed as one for the call to match.
        QMetaObject::invokeMethod(opener.get(), "open", Q_RETURN_ARG(QVariant, window), Q_ARG(QVariant, QStringLiteral("1")));
        auto *host = window.value<QObject *>();
        // Each step may give null, and all of these cases end in the one error below. The item
        // only proves that the page has content; the polling works on the page itself.
        QObject *page = host ? host->property("page").value<QObject *>() : nullptr;
        QObject *item = page ? page->property("item").value<QObject *>() : nullptr;
        if (!item) {
            state.SkipWithError("no driver page in the editor window");
            return;
        }
        if (!waitFor([page] { return generalTabFilled(page); })) {
            state.SkipWithError("the General tab did not fill");
            return;
        }
        state.PauseTiming();
        QMetaObject::invokeMethod(opener.get(), "closeAll");
        // Delivers the deletions that destroy() posted, for all objects, while the clock is
        // stopped, so they do not fall into the next timed round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("window to every value of the General tab; limit 400 ms");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    const std::unique_ptr<StandInServer> server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!server)
        return 1;
    const QJsonObject granted = signInBenchClient(*server);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(QStringLiteral("tenant")).toString());
    ConfigurationManager::instance().applyServerConfig(granted.value(QStringLiteral("config")).toArray());
    RightsChecker::instance().setUserType(4);

    // The fixed count replaces the library's own search for a number of rounds, since each round
    // opens a whole window.
    benchmark::RegisterBenchmark("Driver page: editor window to a filled General tab", openDriver)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
