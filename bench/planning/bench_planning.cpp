// What the trucks planning list's bars cost: a 500-row page with 20 calendar items
// a row into a TrucksPlanningListModel, against the same page without
// "calendarItems" into a plain HttpTableListModel, both from the stand-in, each
// from the last byte of its reply (the network manager's finished) to
// rowsLoaded, both as a reload over a page already shown, the two in turn.
// Prints the ratio of the medians after the run.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"

#include "core/network/httpmanager.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 500;
constexpr int kItemsPerRow = 20;
const QString kPlanningPath = QStringLiteral("trucks-planning");
const QString kPlainPath = QStringLiteral("trucks");

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

struct Stand
{
    std::unique_ptr<StandInServer> server;
    QStringList fields; // the planning list's requested fields, in row order
    std::map<QString, double> medianSeconds;
};

Stand &stand()
{
    static Stand s;
    return s;
}

QJsonObject band(double x, double part)
{
    return {{"xBegin", x}, {"partOfWeek", part}};
}

QJsonObject pageBody(bool withItems)
{
    QJsonArray items;
    for (int i = 0; i < kRows; ++i) {
        QJsonObject row;
        for (const QString &field : std::as_const(stand().fields))
            row.insert(field, QStringLiteral("%1 %2").arg(field).arg(i));
        row.insert("id", i + 1);
        row.insert("postingData", R"([{"provider":"dat","postingId":"P1"}])");
        if (withItems) {
            QJsonArray bars;
            for (int k = 0; k < kItemsPerRow; ++k) {
                const double x = k * 0.4;
                bars.append(QJsonObject{{"id", 1000 * i + k}, {"parentId", 0}, {"parentProperty", ""},
                                        {"tableName", "orders"}, {"title", QStringLiteral("#%1 Chicago - Dallas").arg(k)},
                                        {"color", "#2196f3"}, {"toolTip", QStringLiteral("Order %1").arg(k)},
                                        {"orderEvent", band(x, 0.35)}, {"pickupDelay", band(x, 0.05)},
                                        {"deliveryDelay", band(x + 0.3, 0.05)}, {"pickupOverlap", band(x, 0)},
                                        {"deliveryOverlap", band(x + 0.35, 0)}});
            }
            row.insert("calendarItems", bars);
        }
        items.append(row);
    }
    return QJsonObject{{"items", items}, {"total", kRows}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

std::unique_ptr<HttpTableListModel> planningTable()
{
    auto *model = qobject_cast<TrucksPlanningListModel *>(TablesFactory::createModel(QStringLiteral("trucks_planning"), nullptr));
    model->setCalendarEnabled(true);
    model->setLimitCount(0);
    return std::unique_ptr<HttpTableListModel>(model);
}

// The same values a row through a plain table: one column per requested field.
std::unique_ptr<HttpTableListModel> plainTable()
{
    auto table = std::make_unique<HttpTableListModel>(QStringLiteral("trucks"));
    auto *columns = new ColumnsModel;
    const QStringList &fields = stand().fields;
    for (int i = 0; i < fields.size(); ++i)
        columns->append(new SqlTableColumn(i, fields.at(i), fields.at(i), 80, SqlTableColumn::ShownByDefault,
                                           Qt::AlignLeft, SqlTableColumn::None, 2));
    table->setColumns(columns);
    table->setPath(kPlainPath);
    table->setLimitCount(0);
    return table;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One reload of a new table: from the reply's last byte to rowsLoaded, in
// seconds (negative when it went wrong). Both are reloads: each table gets a
// first page, so that each new page is read while the old one is still held.
double timedReload(bool planning)
{
    const QString path = planning ? kPlanningPath : kPlainPath;
    QNetworkAccessManager *network = HttpManager::instance()->apiManager();
    std::unique_ptr<HttpTableListModel> table = planning ? planningTable() : plainTable();
    QSignalSpy started(table.get(), &HttpTableModel::startLoading);
    QSignalSpy rows(table.get(), &HttpTableModel::rowsLoaded);
    // A planning list switched to its calendar view loads itself; one whose
    // restored columns already show the calendar (every list after the first)
    // waits for its page's first select, as the plain table does.
    QCoreApplication::processEvents();
    if (started.isEmpty())
        table->select();
    if (rows.isEmpty() && !rows.wait(60000))
        return -1;
    rows.clear();
    QElapsedTimer clock;
    qint64 lastByte = -1;
    qint64 loaded = -1;
    const QMetaObject::Connection received =
        QObject::connect(network, &QNetworkAccessManager::finished, [&](QNetworkReply *reply) {
            if (reply->url().path().endsWith(path + QStringLiteral("/list")))
                lastByte = clock.nsecsElapsed();
        });
    const QMetaObject::Connection done = QObject::connect(table.get(), &HttpTableModel::rowsLoaded, [&] {
        if (loaded < 0)
            loaded = clock.nsecsElapsed();
    });
    clock.start();
    table->select();
    const bool answered = rows.wait(60000);
    QObject::disconnect(received);
    QObject::disconnect(done);
    if (!answered || lastByte < 0 || loaded < lastByte || table->rowCount() != kRows)
        return -1;
    table.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return (loaded - lastByte) / 1e9;
}

// The two pages in turn, so that both meet the same machine through the run.
void alternatingLoads(benchmark::State &state)
{
    std::vector<double> plain;
    std::vector<double> planning;
    for (auto _ : state) {
        const double plainSeconds = timedReload(false);
        const double planningSeconds = timedReload(true);
        if (plainSeconds < 0 || planningSeconds < 0) {
            state.SkipWithError("a page did not load as asked");
            return;
        }
        plain.push_back(plainSeconds);
        planning.push_back(planningSeconds);
        state.SetIterationTime(planningSeconds);
    }
    stand().medianSeconds[kPlainPath] = median(plain);
    stand().medianSeconds[kPlanningPath] = median(planning);
    state.counters["plain_ms"] = stand().medianSeconds[kPlainPath] * 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    signInBenchClient(*stand().server);
    {
        const std::unique_ptr<HttpTableListModel> probe = planningTable();
        for (int i = 0; i < probe->activeColumns()->rowCount(); ++i) {
            const QString name = probe->activeColumns()->index(i, 0).data(ColumnsModel::NameRole).toString();
            if (!name.isEmpty())
                stand().fields.append(name);
        }
        stand().fields += QStringList{"id", "driverName", "driverPhone", "driverId", "coDriverId", "trailerId",
                                      "lastMovementOrderId", "companyId", "postingData", "isLastMessageFromChat"};
    }
    stand().server->script("GET", kPlanningPath + QStringLiteral("/list"), {QJsonObject{{"body", pageBody(true)}}}, true);
    stand().server->script("GET", kPlainPath + QStringLiteral("/list"), {QJsonObject{{"body", pageBody(false)}}}, true);

    benchmark::RegisterBenchmark("planning page (and plain page in turn), last byte to rowsLoaded", alternatingLoads)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 41);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double plain = stand().medianSeconds[kPlainPath];
    const double planning = stand().medianSeconds[kPlanningPath];
    if (plain > 0) {
        std::printf("\n%d rows, %d calendar items a row\n", kRows, kItemsPerRow);
        std::printf("last byte to rowsLoaded (medians), planning / plain: %.2f (at most 1.50; planning %.2f ms, plain %.2f ms)\n",
                    planning / plain, planning * 1e3, plain * 1e3);
    }
    stand().server.reset();
    return 0;
}
