// Opening a vehicle inspection as the safety staff do: an Inbound inspection linked
// to its Outbound one (its own row, the linked row and the counters of both halves
// from the stand-in) from the window factory's call to the window's first frame
// with both halves filled.
#include "benchsignin.h"
#include "pagewaits.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/safety/vehicleinspectionmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

StandInServer *server = nullptr;
QString inboundId;

constexpr char kOpener[] = R"(
import QtQuick
import tms.utils 1.0
QtObject {
    function open(id) { return WindowFactory.editViewWindow("vehicle_inspections", id) }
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

// Every check item of both halves filled in, with comments, as a finished pair of inspections holds them.
QJsonObject filledHalf(const QString &type)
{
    // The check items are the editor's yes/no properties of one half (those of the other end in "2").
    QStringList items;
    const QMetaObject &meta = VehicleInspectionModel::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        if (property.metaType().id() == QMetaType::Bool && !name.endsWith(u'2'))
            items.append(name);
    }
    QJsonObject record{{"type", type}, {"truckId", 3}, {"driverId", 2}, {"userId", 4}, {"miles", 120500},
                       {"carKeys", 2}, {"fuelGauge", "Half"}, {"stickerTypes", QJsonArray{1, 2}}};
    for (const QString &item : items) {
        record.insert(item, true);
        record.insert(item + u"Comment"_s, u"checked at the yard"_s);
    }
    return record;
}

void openLinkedInbound(benchmark::State &state)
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
        QMetaObject::invokeMethod(opener.get(), "open", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, inboundId));
        auto *window = qobject_cast<QQuickWindow *>(result.value<QObject *>());
        auto *page = window ? window->property("page").value<QObject *>() : nullptr;
        auto *model = page ? page->property("editModel").value<EditModel *>() : nullptr;
        if (!model) {
            state.SkipWithError("the inspection window did not open");
            return;
        }
        // Settled: the own row and the linked Outbound row are in (the truck comes from the Outbound one).
        const auto settled = [model] {
            return !model->loading() && model->property("miles2").toInt() == 120500
                   && model->property("truckId").toString() == u"3"_s;
        };
        QElapsedTimer since;
        since.start();
        if (shownLoadedFrameMs(window, settled, since) < 0) {
            state.SkipWithError("the inspection did not load");
            return;
        }
        state.PauseTiming();
        QMetaObject::invokeMethod(opener.get(), "closeAll");
        QCoreApplication::processEvents();
        // The closed windows go now, not inside the next opening's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("Inbound with its Outbound, 62 item rows; limit 300 ms");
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
    server = standIn.get();
    const QJsonObject granted = signInBenchClient(*server);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(u"tenant"_s).toString());
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);

    const auto admin = StandInServer::sessionHeaders(granted);
    const StandInServer::Reply outbound = server->callJson("POST", u"vehicle-inspections"_s, filledHalf(u"Outbound"_s), admin);
    QJsonObject inbound = filledHalf(u"Inbound"_s);
    inbound.insert("outboundInspectionId", outbound.object().value("id"));
    inbound.insert("miles", 120900);
    const StandInServer::Reply stored = server->callJson("POST", u"vehicle-inspections"_s, inbound, admin);
    inboundId = QString::number(stored.object().value("id").toInteger());
    if (outbound.status != 200 && outbound.status != 201) {
        std::fprintf(stderr, "stand-in: the inspections were not stored (%d)\n", outbound.status);
        return 1;
    }

    benchmark::RegisterBenchmark("Vehicle inspection: linked Inbound to its first frame", openLinkedInbound)
        ->Iterations(smoke ? 1 : 20)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
