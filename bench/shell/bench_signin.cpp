// The shell's costs a user waits for: from start to the login page's first frame
// (limit 1 s), and from "Login" to the main page against the local stand-in
// (limit 500 ms).
#include "pagewaits.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "core/security/memorypasswordbackend.h"
#include "core/security/passwordstore.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/session/loginmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

StandInServer *server = nullptr;

// One start of the root document, as main() makes it.
struct RootWindow
{
    // Must stay above root: members are destroyed in reverse order, so the root object goes before
    // the engine it runs in.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;

    // Returns an empty string on success and the component's errors otherwise. The other methods
    // need a successful load, since item() and evaluate() use root without a check.
    QString load()
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///qml/main.qml")));
        root.reset(component.create());
        return root ? QString() : component.errorString();
    }
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(root.get()); }
    QQuickItem *item(const char *name) const { return root->findChild<QQuickItem *>(QLatin1String(name)); }
    QVariant evaluate(const QString &expression)
    {
        // Runs in the context of the root object, so a script can use names such as pageStack as
        // the document itself does. A failing script gives an invalid QVariant, which reads as 0
        // or as an empty string.
        QQmlExpression script(engine.contextForObject(root.get()), root.get(), expression);
        return script.evaluate();
    }
};

void startToLoginPage(benchmark::State &state)
{
    for (auto _ : state) {
        RootWindow start;
        const QString error = start.load();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // Grabbing the window forces a frame to be rendered and read back, so the round ends with
        // a drawn page and not just with created objects.
        benchmark::DoNotOptimize(start.window()->grabWindow());
        state.PauseTiming();
        start.root.reset();
        state.ResumeTiming();
    }
    state.SetLabel("root document created, login page's first frame drawn; limit 1 s");
}

void loginToMainPage(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each round is a program that has just started: no session, no event stream.
        HttpManager::setInstance(nullptr);
        // The unique_ptr keeps the ownership and setInstance gets only the plain pointer. It is
        // declared before the root window, so it outlives the window within the round.
        auto network = std::make_unique<HttpManager>();
        HttpManager::setInstance(network.get());
        RootWindow start;
        QString error = start.load();
        // Null both when the document failed to load and when it has no such item; the test below
        // must check it before waitFor, because the lambda uses it unchecked.
        QQuickItem *form = error.isEmpty() ? start.item("loginForm") : nullptr;
        // The form is given to the user once the update check has ended.
        const auto ready = [&start, form] {
            return form->isEnabled() && !start.evaluate(QStringLiteral("pageStack.get(0).loginModel.status")).toString().isEmpty();
        };
        // An empty error here means that the document loaded but the form was missing or did not
        // become ready in time.
        if (!form || !waitFor(ready)) {
            state.SkipWithError(error.isEmpty() ? "the login form did not come up" : qPrintable(error));
            return;
        }
        start.evaluate(QStringLiteral("pageStack.get(0).loginModel.email = \"%1\"")
                           .arg(QLatin1String(StandInServer::kDispatcher)));
        start.evaluate(QStringLiteral("pageStack.get(0).loginModel.password = \"%1\"").arg(server->demoPassword()));
        QQuickWindow *window = start.window();
        QString failure;
        auto *model = start.evaluate(QStringLiteral("pageStack.get(0).loginModel")).value<LoginModel *>();
        // Keeps the text of a refused login, so that a wait that runs out can say why the main
        // page is missing.
        QObject::connect(model, &LoginModel::error, model, [&failure](const QString &text) { failure = text; });
        state.ResumeTiming();

        start.evaluate(QStringLiteral("pageStack.get(0).login()"));
        // The login page is entry 0 of the stack, so the depth goes from 1 to 2 when the main page
        // is pushed on top of it.
        if (!waitFor([&start] { return start.evaluate(QStringLiteral("pageStack.depth")).toInt() == 2; })) {
            state.SkipWithError(qPrintable(QStringLiteral("the main page did not open: ") + failure));
            return;
        }
        // Still timed, because the figure includes drawing the main page.
        benchmark::DoNotOptimize(window->grabWindow());

        state.PauseTiming();
        // The window goes first, while the manager is still installed; then the instance is
        // cleared, before the end of the round destroys the manager it points to.
        start.root.reset();
        HttpManager::setInstance(nullptr);
        state.ResumeTiming();
    }
    state.SetLabel("\"Login\" to the main page's first frame (one company); limit 500 ms");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();

    // Set only when empty, so a server path given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    StandInServer standIn;
    if (!standIn.isRunning()) {
        qWarning("velquor-server: %s", qPrintable(standIn.errorString()));
        return 1;
    }
    server = &standIn;
    qputenv("VELQUOR_SHARED_SECRETS", standIn.secretsPath().toUtf8());
    PasswordStore::instance().setBackend(std::make_unique<MemoryPasswordBackend>());
    ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, standIn.host());

    benchmark::RegisterBenchmark("Shell: start to the login page", startToLoginPage)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Shell: Login to the main page", loginToMainPage)
        ->Iterations(smoke ? 1 : 10)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
