// The Invoicing page over a 200-row page of one company's orders from the stand-in
// (the list asks for the eight extra fields behind its columns), in a window of the
// page's preferred size (1100 x 700):
// - a reload, from the page's applyFilters() to the end of the first scene graph
//   frame after rowsLoaded, against the same reload's time until the last byte of
//   its reply arrived (the network manager's finished); printed as their ratio
//   (at most 2.00);
// - the page's calcSubmitValues() right after a row was checked or unchecked
//   (at most 2 ms).
// TMS_BENCH_SMOKE=1 makes a short pass.
#include "benchsignin.h"
#include "pagewaits.h"
#include "ratioreporter.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 200;

// The alias lets openPage() read the page as a property of the window. The fixed size keeps the
// number of visible rows, and so the work of a frame, the same from run to run.
constexpr char kWindow[] = R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/pages/planning" as Planning
Window {
    property alias page: page
    width: 1100; height: 700
    Planning.OrderAccountingPage { id: page; anchors.fill: parent }
}
)";

// Any value counts, even 0 or an empty one; the variable has to be unset for the full pass.
bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// State shared by the steps of main: it fills in the server, session and engine, prepareOrders()
// the company, openPage() the window, page and model. The benchmarks need all of these and leave
// their medians here for main to print.
struct Stand
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    QString company;
    // Borrowed: the engine is a local of main, so the window made with it has to go first.
    QQmlEngine *engine = nullptr;
    std::unique_ptr<QObject> window;
    QObject *page = nullptr;
    HttpTableListModel *model = nullptr;
    // The medians stay 0 until their benchmark has run to its end.
    double shownMs = 0;
    double replyMs = 0;
    double countMs = 0;
};

Stand &stand()
{
    static Stand s;
    return s;
}

// A company of its own with 200 invoiced orders, half of them sent, both billing types.
bool prepareOrders(QString *error)
{
    Stand &s = stand();
    const StandInServer::Reply company =
        s.server->callJson("POST", QStringLiteral("companies"), {{"name", "Bench Invoicing"}}, s.session);
    // Kept as text because openPage() looks the company up in the list by this string; the orders
    // below turn it back into a number.
    s.company = QString::number(company.object().value(QStringLiteral("id")).toInteger());
    for (int n = 0; n < kRows; ++n) {
        // The values vary with n so that rows differ. Order 5, for example, is Factoring (5 % 3 is
        // 2) with rate 905, accessorials 25.5, load LN700005 and driver 1, and being odd it also
        // gets a sent date.
        QJsonObject order{{"invoicingCompanyId", s.company.toLongLong()}, {"status", "Invoiced"},
                          {"billingType", n % 3 == 0 ? "Direct" : "Factoring"}, {"rate", 900 + n},
                          {"accessorialsTotal", (n % 4) * 25.5}, {"loadNumber", QStringLiteral("LN%1").arg(700000 + n)},
                          {"pickup", "Dallas, TX"}, {"delivery", "Memphis, TN"}, {"billTo", "Bench Customer"},
                          {"customer", "Bench Customer"}, {"invoiceNumber", QStringLiteral("INV-%1").arg(n)},
                          {"driverId", 1 + n % 5}, {"statusChangeDate", "2026-12-01T10:00:00.000Z"}};
        if (n % 2)
            order.insert("emailSentDate", "2026-11-20T10:00:00.000Z");
        const StandInServer::Reply created = s.server->callJson("POST", QStringLiteral("orders"), order, s.session);
        // The first refused order ends the preparation, since the page is later expected to show
        // exactly kRows rows. The start of the server's answer becomes the error.
        if (created.status != 200) {
            *error = QString::fromUtf8(created.body.left(300));
            return false;
        }
    }
    return true;
}

// Runs the posted work and renders a frame; the milliseconds from `since` to the
// end of the first frame rendered after it, -1 when none was.
double frame(const QElapsedTimer &since)
{
    return firstFrameMs(qobject_cast<QQuickWindow *>(stand().window.get()), since);
}

bool openPage(QString *error)
{
    Stand &s = stand();
    QQmlComponent component(s.engine);
    component.setData(kWindow, QUrl(QStringLiteral("qrc:/bench/invoicingpage.qml")));
    // create() gives null when the QML does not compile; the cast below then fails too and the
    // component's error text is reported.
    s.window.reset(component.create());
    auto *window = qobject_cast<QQuickWindow *>(s.window.get());
    if (!window) {
        *error = component.errorString();
        return false;
    }
    window->show();
    s.page = s.window->property("page").value<QObject *>();
    QObject *search = s.page->property("searchPanel").value<QObject *>();
    // One clock serves both waits: the companies have 20 s, and the rows have until 40 s from the
    // same start. If the companies take 5 s, 35 s are left for the rows.
    QElapsedTimer waited;
    waited.start();
    // Replies arrive through this thread's event loop, so the wait has to keep processing events.
    while (!search->property("companiesLoaded").toBool() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    s.model = qobject_cast<HttpTableListModel *>(s.page->property("tableModel").value<QObject *>());
    auto *companies = search->property("companyModel").value<QAbstractItemModel *>();
    // Stays -1 when the lookup cannot be called, which the check below treats like a company that
    // is not in the list.
    int index = -1;
    QMetaObject::invokeMethod(companies, "indexOfValue", Q_RETURN_ARG(int, index), Q_ARG(QVariant, s.company));
    QObject *box = s.page->findChild<QObject *>(QStringLiteral("companySearch"));
    if (!s.model || index < 0 || !box) {
        *error = QStringLiteral("the page or its company list is not there");
        return false;
    }
    // Nothing else asks for the orders here: the page has to load them in answer to the changed
    // index.
    box->setProperty("currentIndex", index);
    while (s.model->rowCount() != kRows && waited.elapsed() < 40000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Draws the loaded rows once, so the first measured reload starts from a page already shown.
    frame(waited);
    if (s.model->rowCount() != kRows) {
        *error = QStringLiteral("%1 rows instead of %2").arg(s.model->rowCount()).arg(kRows);
        return false;
    }
    return true;
}

// One reload: to the first frame after rowsLoaded and to the reply's last byte.
void reloadToFirstFrame(benchmark::State &state)
{
    // Each round hooks its time stamps up first, then starts the clock, calls applyFilters and
    // waits for the rows and a frame. All stamps count from that one clock start.
    Stand &s = stand();
    QNetworkAccessManager *network = HttpManager::instance()->apiManager();
    std::vector<double> shown;
    std::vector<double> reply;
    std::vector<double> loadedMs;
    std::vector<double> resetMs;
    std::vector<double> appliedMs;
    std::vector<double> polishedMs;
    auto *window = qobject_cast<QQuickWindow *>(s.window.get());
    for (auto _ : state) {
        QElapsedTimer clock;
        // In this and the stamps below, -1 means not seen yet, so that the first event of a round
        // is kept and later ones are ignored.
        qint64 lastByte = -1;
        const QMetaObject::Connection received =
            QObject::connect(network, &QNetworkAccessManager::finished, [&](QNetworkReply *answer) {
                // The page may send other requests through the same manager; the list request
                // alone is timed, known by the end of its path.
                if (answer->url().path().endsWith(QStringLiteral("orders-accounting/list")) && lastByte < 0)
                    lastByte = clock.nsecsElapsed();
            });
        QSignalSpy rows(s.model, &HttpTableModel::rowsLoaded);
        qint64 loadedAt = -1;
        const QMetaObject::Connection done = QObject::connect(s.model, &HttpTableModel::rowsLoaded, [&] {
            if (loadedAt < 0)
                loadedAt = clock.nsecsElapsed();
        });
        qint64 resetAt = -1;
        const QMetaObject::Connection resetting =
            QObject::connect(s.model, &QAbstractItemModel::modelAboutToBeReset, [&] {
                if (resetAt < 0)
                    resetAt = clock.nsecsElapsed();
            });
        // The frame's items polished and laid out: its scene graph is being synchronised.
        qint64 polishedAt = -1;
        // With a threaded render loop this signal comes from the render thread while the GUI
        // thread is held. The direct connection takes the stamp at that moment instead of queueing
        // it until later.
        const QMetaObject::Connection polished = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] {
                // Frames synchronised before rowsLoaded are passed over, as they still lack the
                // finished load.
                if (polishedAt < 0 && loadedAt >= 0)
                    polishedAt = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        // Started after the connections are made, so their cost is not part of the reload.
        clock.start();
        QMetaObject::invokeMethod(s.page, "applyFilters");
        const qint64 appliedAt = clock.nsecsElapsed();
        // Runs an event loop until rowsLoaded comes or 30 s pass; the network reply is handled
        // inside this wait.
        const bool loaded = rows.wait(30000);
        const double ms = frame(clock);
        // The lambdas hold references to locals of this round, so they must be disconnected before
        // the round ends, or a later signal would write to dead variables.
        QObject::disconnect(received);
        QObject::disconnect(done);
        QObject::disconnect(resetting);
        QObject::disconnect(polished);
        polishedMs.push_back(polishedAt / 1e6);
        loadedMs.push_back(loadedAt / 1e6);
        resetMs.push_back(resetAt / 1e6);
        appliedMs.push_back(appliedAt / 1e6);
        // One bad round ends the benchmark before the medians are stored. replyMs then stays 0 and
        // main prints no ratio.
        if (!loaded || ms < 0 || lastByte < 0 || s.model->rowCount() != kRows) {
            state.SkipWithError("the page did not show its rows as asked");
            return;
        }
        // The library expects seconds: a frame finished after 48 ms is handed over as 0.048.
        state.SetIterationTime(ms / 1e3);
        shown.push_back(ms);
        reply.push_back(lastByte / 1e6);
    }
    // Medians, so that a single slow reload does not shift the ratio.
    s.shownMs = median(shown);
    s.replyMs = median(reply);
    state.counters["reply_ms"] = s.replyMs;
    state.counters["loaded_ms"] = median(loadedMs);
    // Where the time goes: applyFilters returned, the parsed rows reached the model.
    state.counters["applied_ms"] = median(appliedMs);
    state.counters["reset_ms"] = median(resetMs);
    // The first frame after rowsLoaded laid out; its rendering follows.
    state.counters["polished_ms"] = median(polishedMs);
    state.SetLabel("applyFilters to the end of the first frame after rowsLoaded, 200 rows with 8 extras");
}

// calcSubmitValues right after a check, the check itself left out.
void countAfterCheck(benchmark::State &state)
{
    Stand &s = stand();
    std::vector<double> times;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool checked = false;
        // The current state is read first and then reversed, so that every round changes a row and
        // the sum really has something new to count.
        QMetaObject::invokeMethod(s.model, "isChecked", Q_RETURN_ARG(bool, checked), Q_ARG(int, row));
        s.model->setChecked(row, !checked);
        // 7 and 200 share no factor, so the walk 0, 7, ... 196, 3, ... reaches every row before it
        // repeats one. The full 400 rounds switch each row twice, back to where it began.
        row = (row + 7) % kRows;
        state.ResumeTiming();
        // The reported time is this clock's, set by hand below, and covers the call alone.
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(s.page, "calcSubmitValues");
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1e3);
        times.push_back(ms);
    }
    s.countMs = median(times);
    state.SetLabel("calcSubmitValues after a check, 200 rows; limit 2 ms");
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first, so it is in place before the application is set up and is destroyed after
    // everything else in main.
    TemporaryHome home;
    Startup::initResources();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    // A fixed locale keeps the formatting of numbers and dates independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Startup::preparePages();

    Stand &s = stand();
    s.server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!s.server)
        return 1;
    // One sign-in serves both ways in: the client behind the page, and the direct calls that
    // create the orders.
    const QJsonObject granted = signInBenchClient(*s.server);
    s.session = StandInServer::sessionHeaders(granted);
    QString error;
    if (!prepareOrders(&error)) {
        std::fprintf(stderr, "Cannot prepare the orders: %s\n", qPrintable(error));
        return 1;
    }
    QQmlEngine engine;
    s.engine = &engine;
    if (!openPage(&error)) {
        std::fprintf(stderr, "Cannot open the page: %s\n", qPrintable(error));
        return 1;
    }

    benchmark::RegisterBenchmark("Invoicing page: 200 rows reloaded to the first frame", reloadToFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 31);
    // Far more rounds than for the reload, as a single call is expected to take no more than a
    // couple of milliseconds.
    benchmark::RegisterBenchmark("Invoicing page: calcSubmitValues after a check", countAfterCheck)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(smoke() ? 5 : 400);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Zero means the reload did not run or failed, and there is nothing to divide by. A page shown
    // after 90 ms whose reply took 60 ms prints 1.50.
    if (s.replyMs > 0)
        std::printf("\nfirst 200 rows shown / their reply arrived (medians): %.2f (at most 2.00; shown %.1f ms, reply %.1f ms)\n",
                    s.shownMs / s.replyMs, s.shownMs, s.replyMs);
    std::printf("calcSubmitValues after a check (median): %.3f ms (at most 2 ms)\n", s.countMs);
    // stand() is static and outlives main, so the window is deleted here while the engine and the
    // application still exist, and the server is stopped after its client's page is gone.
    s.window.reset();
    s.server.reset();
    return 0;
}
