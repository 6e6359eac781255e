// The Generate Settlements page with a driver of 500 open movements and 200 other
// open items (50 charges, fuel-card transactions, express codes and tolls) in the
// stand-in's store, listed by "All (for period)" in a window of the page's
// preferred size (1100 x 600):
// - the driver's preparation model alone: select() until selected(), wall clock;
// - the page: the driver's row made current until the end of the first frame with
//   the loaded tables and totals; printed as its ratio to the model's select()
//   (medians, at most 1.50), the two timed in turns, one of each a round;
// - switching between the tables' tabs, each to the end of its first frame (at most
//   50 ms), from a user's pause (300 ms) after the tables were shown;
// - another driver of the same size picked a user's pause (300 ms) after the first
//   one's tables were shown, to the first frame of its tables and totals; then the
//   tabs switched again.
// TMS_BENCH_SMOKE=1 makes a short pass.
#include "benchsignin.h"
#include "pagewaits.h"
#include "ratioreporter.h"
#include "standinserver.h"
#include "storecolumns.h"
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementorderslistmodel.h"
#include "gui/models/settlements/settlementsdrivermodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/settlements/settlementspagemediator.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kMovements = 500;
constexpr int kItemsPerKind = 50;   // charges, fuel-card transactions, express codes, tolls: 200
const QString kDriverName = QStringLiteral("Bench Driver");
const QString kOtherDriverName = QStringLiteral("Bench Driver Two");
constexpr int kPauseMs = 300;

constexpr char kWindow[] = R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/pages/planning/settlements" as Settlements
Window {
    property alias page: page
    width: 1100; height: 600
    Settlements.SettlementsPage { id: page; anchors.fill: parent }
}
)";

bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

struct Stand
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    qint64 driver = 0;
    qint64 otherDriver = 0;
    std::unique_ptr<QObject> window;
    QObject *page = nullptr;
    QObject *panel = nullptr;
    QObject *tables = nullptr;
    QObject *payees = nullptr;
    QObject *controller = nullptr;
    SettlementsDriversListModel *list = nullptr;
    int row = -1;
    int otherRow = -1;
    double modelMs = 0;
    double pageMs = 0;
    double answeredMs = 0;
    double tabMs = 0;
    double longestTabMs = 0;
    double pickedTabMs = 0;
    double pickedLongestTabMs = 0;
    double pickedMs = 0;
    // Told of every payee model the page's list makes.
    std::function<void(SettlementsInterface *)> madeModel;
};

Stand &stand()
{
    static Stand s;
    return s;
}

// The settlement demo's Miles Carter copied as "Bench Driver" and "Bench Driver Two"
// in the stand-in's store, each with kMovements copies of Miles Carter's leg of a
// billed order and kItemsPerKind open copies of a demo row of each other kind.
bool prepareDriver(QString *error)
{
    Stand &s = stand();
    if (s.server->call("POST", "/test-control/settlement-demo").status != 200) {
        *error = QStringLiteral("the settlement demo was not seeded");
        return false;
    }
    qint64 template_ = 0;
    for (const QJsonValue &row : s.server->call("GET", QStringLiteral("drivers/list?fields=id,driverFullName&limit=2000&skipCount=true"), {}, s.session)
                                     .object().value(QStringLiteral("items")).toArray()) {
        if (row.toObject().value(QStringLiteral("driverFullName")).toString() == QLatin1String("Miles Carter"))
            template_ = std::max(template_, row.toObject().value(QStringLiteral("id")).toInteger());
    }
    if (template_ == 0) {
        *error = QStringLiteral("no demo driver");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-page"));
    db.setDatabaseName(s.server->dataFolder() + QStringLiteral("/velquor.sqlite"));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open() && db.transaction();
    {
        QSqlQuery q(db);
        const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
        auto run = [&](const QString &sql, const QVariantList &values = {}) {
            if (!ok)
                return;
            q.prepare(sql);
            for (const QVariant &value : values)
                q.addBindValue(value);
            ok = q.exec();
            if (!ok)
                *error = q.lastError().text() + QStringLiteral(" in ") + sql;
        };
        const QStringList driverColumns = storeColumns(q, QStringLiteral("rec_drivers"));
        run(QStringLiteral("CREATE TEMP TABLE bench_n (n INTEGER)"));
        for (int n = 0; n < kMovements; ++n)
            run(QStringLiteral("INSERT INTO bench_n VALUES (?)"), {n});
        for (const auto &[driver, lastName] : {std::pair{&s.driver, QStringLiteral("Driver")},
                                               std::pair{&s.otherDriver, QStringLiteral("Driver Two")}}) {
            run(QStringLiteral("INSERT INTO rec_drivers (\"%1\") SELECT \"%1\" FROM rec_drivers WHERE id = ?")
                    .arg(driverColumns.join(QStringLiteral("\",\""))),
                {template_});
            *driver = ok ? q.lastInsertId().toLongLong() : 0;
            QStringList names{QStringLiteral("\"firstName\" = 'Bench'"), QStringLiteral("\"lastName\" = ?")};
            QVariantList values{lastName};
            if (driverColumns.contains(QLatin1String("driverFullName"))) {
                names.append(QStringLiteral("\"driverFullName\" = ?"));
                values.append(QStringLiteral("Bench ") + lastName);
            }
            values.append(*driver);
            run(QStringLiteral("UPDATE rec_drivers SET %1 WHERE id = ?").arg(names.join(QLatin1Char(','))), values);
            // Every copy is the bench driver's and open: no settlement, not skipped, not void.
            const auto copy = [&](const QString &table, int count) {
                const QStringList columns = storeColumns(q, table);
                QStringList picked;
                for (const QString &column : columns) {
                    if (column == QLatin1String("driverId"))
                        picked.append(QString::number(*driver));
                    else if (column == QLatin1String("coDriverId") || column == QLatin1String("settlementId")
                             || column == QLatin1String("coDriverSettlementId") || column == QLatin1String("settlementSkipped")
                             || column == QLatin1String("coDriverSettlementSkipped") || column == QLatin1String("void"))
                        picked.append(QStringLiteral("NULL"));
                    else
                        picked.append(QStringLiteral("t.\"%1\"").arg(column));
                }
                // Miles Carter's own row of that kind, else the tenant's first.
                run(QStringLiteral("SELECT COALESCE((SELECT MIN(id) FROM \"%1\" WHERE \"driverId\" = ?),"
                                   " (SELECT MIN(id) FROM \"%1\" WHERE tenant_id = ?))")
                        .arg(table),
                    {template_, tenant});
                const qint64 model = ok && q.next() ? q.value(0).toLongLong() : 0;
                run(QStringLiteral("INSERT INTO \"%1\" (\"%2\") SELECT %3 FROM \"%1\" t, bench_n WHERE t.id = ? AND bench_n.n < ?")
                        .arg(table, columns.join(QStringLiteral("\",\"")), picked.join(QLatin1Char(','))),
                    {model, count});
            };
            copy(QStringLiteral("rec_movements"), kMovements);
            for (const QString &table : {QStringLiteral("rec_driver_charges"), QStringLiteral("rec_fuel_card_transactions"),
                                         QStringLiteral("rec_express_codes"), QStringLiteral("rec_tolls")})
                copy(table, kItemsPerKind);
        }
        ok = ok && db.commit();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-page"));
    return ok && s.driver > 0 && s.otherDriver > 0;
}

QObject *child(QObject *parent, const char *name)
{
    return parent ? parent->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}

int rowsOf(const char *table)
{
    QObject *found = child(stand().tables, table);
    // A table still showing none of the payee's rows (its cells kept for them) has none.
    if (!found || found->property("cellsWaiting").toBool())
        return -1;
    return found->property("rowCount").toInt();
}

// A table's rows as its tab counts them; the shown table's also in its cells (a
// table of a tab not shown may fill its cells later).
bool holds(const char *table, int rows)
{
    QObject *found = child(stand().tables, table);
    return found && found->property("rows").toInt() == rows && (!found->property("visible").toBool() || rowsOf(table) == rows);
}

// Loaded: every tab counts the driver's rows, the shown table and the totals show them.
bool pageLoaded()
{
    Stand &s = stand();
    return s.tables->property("loaded").toBool() && holds("movementsTable", kMovements)
           && holds("chargesTable", kItemsPerKind) && holds("fuelCardsTable", kItemsPerKind)
           && holds("expressCodesTable", kItemsPerKind) && holds("tollsTable", kItemsPerKind)
           && rowsOf("totalsTable") > 0;
}

// The page shows a payee's new model (not `before`), loaded.
bool showsNewModel(const QObject *before)
{
    const QObject *model = qobject_cast<SettlementsPageMediator *>(stand().controller)->selectedItemModel();
    return model && model != before && pageLoaded();
}

bool openPage(QQmlEngine *engine, QString *error)
{
    Stand &s = stand();
    QQmlComponent component(engine);
    component.setData(kWindow, QUrl(QStringLiteral("qrc:/bench/settlementspage.qml")));
    s.window.reset(component.create());
    auto *window = qobject_cast<QQuickWindow *>(s.window.get());
    if (!window) {
        *error = component.errorString();
        return false;
    }
    window->show();
    s.page = s.window->property("page").value<QObject *>();
    s.panel = s.page->property("leftPanel").value<QObject *>();
    s.tables = s.page->property("tablesPanel").value<QObject *>();
    s.payees = s.panel->property("list").value<QObject *>();
    s.controller = s.page->property("controller").value<QObject *>();
    s.list = qobject_cast<SettlementsDriversListModel *>(s.controller->property("selectedListModel").value<QObject *>());
    if (!s.list || !s.payees || !waitFor([&s] { return s.panel->property("companyChosen").toBool(); }, 30000)) {
        *error = QStringLiteral("the page's drivers list or its company is not there");
        return false;
    }
    s.list->setItemModelFactory([&s](const QString &id, SettlementsItemsListModel *list) -> SettlementsInterface * {
        auto *model = new SettlementsDriverModel(id.toUInt(), list);
        if (s.madeModel)
            s.madeModel(model);
        return model;
    });
    // "All (for period)", as the shortcut menu fills it.
    s.list->addAll();
    if (!waitFor([&s] {
            return s.list->itemIds().contains(QString::number(s.driver))
                   && s.list->itemIds().contains(QString::number(s.otherDriver));
        })) {
        *error = QStringLiteral("the bench driver is not listed");
        return false;
    }
    // The first row's preparation goes before the timing starts.
    waitFor([&s] { return s.tables->property("loaded").toBool(); });
    QObject *filter = s.panel->property("filter").value<QObject *>();
    auto *rows = qobject_cast<QAbstractItemModel *>(filter);
    for (int row = 0; rows && row < rows->rowCount(); ++row) {
        const QString name = rows->index(row, 0).data(Qt::UserRole + 1).toString();
        if (name == kDriverName)
            s.row = row;
        else if (name == kOtherDriverName)
            s.otherRow = row;
    }
    if (s.row < 0 || s.otherRow < 0) {
        *error = QStringLiteral("the bench driver has no shown row");
        return false;
    }
    return true;
}

// The driver's model of a list of its own, as the page makes it: select() until
// selected(), in milliseconds; -1 when it did not load the driver's rows.
double modelSelectMs()
{
    Stand &s = stand();
    const QString id = QString::number(s.driver);
    auto list = std::make_unique<SettlementsDriversListModel>();
    list->setCutoffDate(s.list->cutoffDate());
    list->setSettlementDate(s.list->settlementDate());
    list->setInvoicingCompanyId(s.list->invoicingCompanyId());
    list->addItem(id, false, kDriverName, QString(), 0, 0, s.list->driverPayToOwnerId(id), s.list->driverPayValueOwner(id),
                  s.list->driverPayMethod(id), s.list->driverPayValue(id), s.list->driverPayToId(id));
    list->createItemModel(0);
    auto *model = qobject_cast<SettlementsDriverModel *>(list->itemModel(id));
    QCoreApplication::processEvents();
    bool selected = false;
    QObject::connect(model, &SettlementsInterface::selected, [&selected] { selected = true; });
    QElapsedTimer clock;
    clock.start();
    model->select();
    const bool done = waitFor([&selected] { return selected; });
    const double ms = clock.nsecsElapsed() / 1e6;
    const bool rows = model->ordersModel()->rowCount() == kMovements && model->tollsModel()->rowCount() == kItemsPerKind;
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done && rows ? ms : -1;
}

// The driver's row made current on the page, to the first frame of its tables and
// totals, in milliseconds (-1 when it was not shown); `answeredMs` gets when its new
// model had answered all its tables (selected()).
double pageSelectMs(double *answeredMs)
{
    Stand &s = stand();
    auto *mediator = qobject_cast<SettlementsPageMediator *>(s.controller);
    // Away from the driver first: a row made current again is loaded afresh.
    s.payees->setProperty("currentIndex", -1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QObject *before = mediator->selectedItemModel();
    QElapsedTimer clock;
    qint64 selectedAt = -1;
    // The row's new model (the page may take it up later): its last answer counted,
    // before selected() and what the page does on it.
    std::vector<QMetaObject::Connection> made;
    s.madeModel = [&](SettlementsInterface *model) {
        made.push_back(QObject::connect(model, &SettlementsInterface::progressValueChanged, [&, model] {
            if (selectedAt < 0 && model->progressValue() == model->progressMaximum())
                selectedAt = clock.nsecsElapsed();
        }));
    };
    clock.start();
    s.payees->setProperty("currentIndex", s.row);
    // The first frame to show the driver's new model loaded (the one it replaces
    // showed the same rows): a frame the loaded page became ready for while the
    // event loop was turning counts, not the next one.
    const double ms = shownLoadedFrameMs(
        qobject_cast<QQuickWindow *>(s.window.get()),
        [before] { return showsNewModel(before); }, clock);
    s.madeModel = nullptr;
    for (const QMetaObject::Connection &connection : made)
        QObject::disconnect(connection);
    if (ms < 0 || selectedAt < 0) {
        std::fprintf(stderr, "shown: loaded %d, movements %d, charges %d, fuel cards %d, express codes %d, tolls %d, totals %d\n",
                     s.tables->property("loaded").toBool(), rowsOf("movementsTable"), rowsOf("chargesTable"),
                     rowsOf("fuelCardsTable"), rowsOf("expressCodesTable"), rowsOf("tollsTable"), rowsOf("totalsTable"));
        return -1;
    }
    *answeredMs = selectedAt / 1e6;
    return ms;
}

// Waits until the page has done what a pick left it to do after its first frame (the
// tables of the tabs not shown refilled, one an event-loop turn), so that the next
// timing starts on a quiet GUI thread.
bool settlePage()
{
    Stand &s = stand();
    const bool settled = waitFor([&s] {
        for (const char *table : {"movementsTable", "chargesTable", "recurringTable", "fuelCardsTable", "expressCodesTable",
                                  "tollsTable"}) {
            QObject *found = child(s.tables, table);
            if (found && found->property("model").value<QObject *>() && found->property("cellsWaiting").toBool())
                return false;
        }
        return true;
    });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settled;
}

// A round: the driver's model alone, then the driver's row made current on the page,
// so that both see the host as it is then (its speed drifts within a run); each starts
// once the page has settled. The benchmark's own row shows the page's times.
void selectInTurns(benchmark::State &state)
{
    Stand &s = stand();
    std::vector<double> models;
    std::vector<double> pages;
    std::vector<double> answered;
    for (auto _ : state) {
        if (!settlePage()) {
            state.SkipWithError("the page did not refill its other tables");
            return;
        }
        const double model = modelSelectMs();
        if (model < 0) {
            state.SkipWithError("the model did not load the driver's rows");
            return;
        }
        double answeredMs = -1;
        const double page = pageSelectMs(&answeredMs);
        if (page < 0) {
            state.SkipWithError("the page did not show the driver's tables");
            return;
        }
        state.SetIterationTime(page / 1e3);
        models.push_back(model);
        pages.push_back(page);
        answered.push_back(answeredMs);
    }
    s.modelMs = median(models);
    s.pageMs = median(pages);
    s.answeredMs = median(answered);
    state.counters["model_ms"] = s.modelMs;
    state.counters["selected_ms"] = s.answeredMs;
    state.SetLabel("the driver's row made current to the first frame of its tables and totals");
}

// A user's pause: the event loop turns meanwhile.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Each tab made current in turn, to the end of its first frame; after the first
// driver's tables or after the other's picked after a pause. The tab bar takes
// clicks only from the frame that shows the payee's tables on, and the first click
// comes a user's pause after it, as in the pick below: the page fills the tables of
// the tabs not shown in the turns after that frame.
void switchTabs(benchmark::State &state, bool afterPick)
{
    Stand &s = stand();
    QObject *tabBar = s.tables->property("tabBar").value<QObject *>();
    const int count = tabBar->property("count").toInt();
    std::vector<double> times;
    settle(kPauseMs);
    int tab = tabBar->property("currentIndex").toInt();
    for (auto _ : state) {
        tab = (tab + 1) % count;
        QElapsedTimer clock;
        clock.start();
        tabBar->setProperty("currentIndex", tab);
        const double ms = firstFrameMs(qobject_cast<QQuickWindow *>(s.window.get()), clock);
        if (ms < 0) {
            state.SkipWithError("no frame after the switch");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        times.push_back(ms);
    }
    (afterPick ? s.pickedTabMs : s.tabMs) = median(times);
    (afterPick ? s.pickedLongestTabMs : s.longestTabMs) = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.SetLabel("a tab made current to the end of its first frame; limit 50 ms");
}

// The other driver (the two take turns) picked a user's pause after the shown
// one's tables and totals, to the first frame of its own.
void pickAfterPause(benchmark::State &state)
{
    Stand &s = stand();
    auto *mediator = qobject_cast<SettlementsPageMediator *>(s.controller);
    auto *window = qobject_cast<QQuickWindow *>(s.window.get());
    std::vector<double> times;
    int row = s.payees->property("currentIndex").toInt() == s.row ? s.otherRow : s.row;
    for (auto _ : state) {
        settle(kPauseMs);
        const QObject *before = mediator->selectedItemModel();
        QElapsedTimer clock;
        clock.start();
        s.payees->setProperty("currentIndex", row);
        const double ms = shownLoadedFrameMs(
            window,
            [before] { return showsNewModel(before); }, clock);
        if (ms < 0) {
            state.SkipWithError("the page did not show the other driver's tables");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        times.push_back(ms);
        row = row == s.row ? s.otherRow : s.row;
    }
    s.pickedMs = median(times);
    state.SetLabel("another driver picked after a pause to the first frame of its tables and totals");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    Startup::initResources();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Startup::preparePages();

    Stand &s = stand();
    s.server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!s.server)
        return 1;
    const QJsonObject granted = signInBenchClient(*s.server);
    s.session = StandInServer::sessionHeaders(granted);
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    ConfigurationManager::instance().setValue(ConfigurationManager::CompanyID, QStringLiteral("1"), 0, true);
    QString error;
    if (!prepareDriver(&error)) {
        std::fprintf(stderr, "Cannot prepare the driver: %s\n", qPrintable(error));
        return 1;
    }
    QQmlEngine engine;
    if (!openPage(&engine, &error)) {
        std::fprintf(stderr, "Cannot open the page: %s\n", qPrintable(error));
        return 1;
    }

    benchmark::RegisterBenchmark("Settlements page: the driver's model alone, then the driver selected on the page",
                                 selectInTurns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 15);
    benchmark::RegisterBenchmark("Settlements page: switching tabs", switchTabs, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 6 : 60);
    benchmark::RegisterBenchmark("Settlements page: another driver picked after a pause", pickAfterPause)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 2 : 10);
    benchmark::RegisterBenchmark("Settlements page: switching tabs after the pick", switchTabs, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 6 : 60);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (s.modelMs > 0)
        std::printf("\n%d movements and %d items: tables and totals shown / the model's select() (medians): %.2f "
                    "(at most 1.50; page %.1f ms, model %.1f ms; on the page the model answered after %.1f ms)\n",
                    kMovements, 4 * kItemsPerKind, s.pageMs / s.modelMs, s.pageMs, s.modelMs, s.answeredMs);
    std::printf("switching tabs: median %.1f ms, longest %.1f ms (at most 50 ms)\n", s.tabMs, s.longestTabMs);
    if (s.modelMs > 0)
        std::printf("another driver picked after %d ms: tables and totals shown / the model's select() (medians): %.2f "
                    "(page %.1f ms); switching tabs then: median %.1f ms, longest %.1f ms\n",
                    kPauseMs, s.pickedMs / s.modelMs, s.pickedMs, s.pickedTabMs, s.pickedLongestTabMs);
    s.window.reset();
    s.server.reset();
    return 0;
}
