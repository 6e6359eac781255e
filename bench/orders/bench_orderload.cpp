// Opening an order is what dispatchers do most: from load() to loaded against the
// local stand-in (median at most 15 ms), and the GUI thread's own share of it:
// handling the order's reply, without sending the requests the handler starts
// (the order's tracking information, its tender's state), beside reading the same
// reply's JSON (median at most 3.5 times).
#include "../../tests/network/networkfixture.h"
#include "core/app/appinfo.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/orders/ordermodel.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocale>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Hands a stored reply of the order to its reading step, as the load does when the
// reply arrives.
class OrderLoadBench
{
public:
    static void read(OrderModel &model, const HttpResult &result) { model.finishLoad(result, model.orderLoad()); }
};

namespace {

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

int rounds()
{
    return smoke() ? 5 : 200;
}

struct Figures
{
    double openMs = 0;
    double replyUs = 0;
    double sendUs = 0;
    double jsonUs = 0;
};

Figures &figures()
{
    static Figures f;
    return f;
}

struct Stand
{
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QByteArray orderReply;
    QString tenderId;
};

Stand &stand()
{
    static Stand s;
    return s;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// A new editor window opening order 2: its lists, its tracking order and the order.
void openOrder(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < rounds(); ++i) {
            OrderModel model;
            QSignalSpy loaded(&model, &EditModel::loaded);
            QElapsedTimer timer;
            timer.start();
            model.load(QStringLiteral("2"));
            if (!loaded.wait(10000)) {
                state.SkipWithError("the order did not load");
                return;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
            // Let the tables it asks for afterwards finish before the next round.
            QTest::qWait(5);
        }
        figures().openMs = median(times);
        state.SetIterationTime(figures().openMs / 1e3);
    }
    state.SetLabel("median; limit 15 ms");
}

// Sends what the order's reply handler sends: its tracking information and, for an
// order with a tender, the tender's state.
void sendHandlerRequests()
{
    auto *tracking = new HttpRequest;
    tracking->setAutoDelete(true);
    tracking->get(QStringLiteral("orders/2/tracking-info"));
    if (!stand().tenderId.isEmpty()) {
        auto *tender = new HttpRequest;
        tender->setAutoDelete(true);
        tender->post(QStringLiteral("edi-tenders/%1/retrieve").arg(stand().tenderId), HttpParams(QVariantMap()));
    }
}

// The order's reply handled on the GUI thread, less the same requests sent on their
// own, and the same bytes read as JSON.
void handleReply(benchmark::State &state)
{
    const QByteArray &bytes = stand().orderReply;
    for (auto _ : state) {
        std::vector<double> own;
        std::vector<double> sent;
        std::vector<double> json;
        OrderModel model;
        QSignalSpy loaded(&model, &EditModel::loaded);
        model.load(QStringLiteral("2"));
        loaded.wait(10000);
        HttpResult result(new HttpResultParser, nullptr);
        result.setJsonBody(bytes);
        result.parse();
        // The comment alerts are checked until their first answer: that is over before
        // the measured rounds.
        for (int i = 0; i < 5; ++i) {
            OrderLoadBench::read(model, result);
            QTest::qWait(5);
        }
        for (int i = 0; i < rounds(); ++i) {
            QElapsedTimer timer;
            timer.start();
            const QJsonDocument document = QJsonDocument::fromJson(bytes);
            json.push_back(timer.nsecsElapsed() / 1e3);
            benchmark::DoNotOptimize(document.isObject());

            timer.restart();
            OrderLoadBench::read(model, result);
            const double handled = timer.nsecsElapsed() / 1e3;
            timer.restart();
            sendHandlerRequests();
            const double sending = timer.nsecsElapsed() / 1e3;
            sent.push_back(sending);
            own.push_back(std::max(0.0, handled - sending));
            QCoreApplication::processEvents();
        }
        // The requests' answers, before the model goes.
        QTest::qWait(50);
        figures().replyUs = median(own);
        figures().sendUs = median(sent);
        figures().jsonUs = median(json);
        state.SetIterationTime(figures().replyUs / 1e6);
    }
    state.SetLabel("median; limit 3.5 x reading the JSON");
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", TMS_SERVER_BIN_PATH);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TemporaryHome home;
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));

    stand().server = std::make_unique<StandInServer>();
    if (!stand().server->isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(stand().server->errorString()));
        return 1;
    }
    qputenv("VELQUOR_SHARED_SECRETS", stand().server->secretsPath().toUtf8());
    stand().session = std::make_unique<ClientSession>(*stand().server);
    if (!stand().session->signIn(*stand().server)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    // The reply of the order load, as the editor asks for it.
    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(stand().server->signIn(
        StandInServer::kAdministrator, stand().server->demoPassword(), StandInServer::kFreightTenant));
    stand().orderReply =
        stand().server
            ->call("GET",
                   QStringLiteral("orders/2?relations=%7B%22coDriver%22%3Atrue%2C%22driver%22%3Atrue%2C%22driverGroups%22"
                                  "%3Atrue%2C%22orderGroups%22%3Atrue%2C%22tender%22%3Atrue%7D&mergeRelations=true&extraData=true"),
                   {}, admin)
            .body;
    stand().tenderId =
        QJsonDocument::fromJson(stand().orderReply).object().value(QStringLiteral("tenderId")).toVariant().toString();
    if (stand().tenderId == QLatin1String("0"))
        stand().tenderId.clear();

    benchmark::RegisterBenchmark("order opened, load to loaded", openOrder)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("order reply handled on the GUI thread", handleReply)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures &f = figures();
    std::printf("\nopen: median %.2f ms (at most 15); reply handled without its requests: %.1f us (the requests "
                "%.1f us), JSON read: %.1f us, ratio %.2f (at most 3.5); reply %lld bytes\n",
                f.openMs, f.replyUs, f.sendUs, f.jsonUs, f.jsonUs > 0 ? f.replyUs / f.jsonUs : 0.0,
                qlonglong(stand().orderReply.size()));
    return 0;
}
