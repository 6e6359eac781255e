// What the settlement lists cost.
// - The drivers' "all drivers" fill: addAll() with 2,000 drivers from the stand-in
//   (the reply scripted) until the rows are in and the totals request is sent, as
//   processor time of the GUI thread (the reply is read and parsed off it), against
//   reading the same bytes with QJsonDocument and walking their rows.
// - The stand-in's "settlements/totals" for 500 approved drivers with 40 open
//   items each, against its "drivers/list" of the same 500 drivers.
// - A driver's preparation with 500 movements and 200 other items (the five
//   replies scripted): select() until selected(), as processor time of the GUI
//   thread, against QJsonDocument::fromJson of the same five replies.
// - The stand-in's "driver-prepare-movements" of a driver with 500 movements,
//   against its "movements/list" of the same rows.
// - The stand-in's document of a saved settlement holding 300 fuel-card
//   transactions ("settlements/<id>/file"), against its PDF export of the same
//   rows ("settlements/<id>/fuel-card-transactions/list/export/pdf", the job and
//   its result).
// - The stand-in's NACHA files of 1,000 saved settlements over 5 invoicing
//   companies ("settlements/generate-nacha", the job and its result), against its
//   "settlements/list" of the same 1,000 rows.
// Prints the ratios after the run. TMS_BENCH_SMOKE=1 makes a short pass.
#include "benchapplication.h"
#include "benchsignin.h"
#include "ratioreporter.h"
#include "standinserver.h"
#include "storecolumns.h"

#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementorderslistmodel.h"
#include "gui/models/settlements/settlementsdrivermodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"

#include <QDate>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QStringList>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kListDrivers = 2000;
constexpr int kTotalDrivers = 500;
constexpr int kItemsPerKind = 10;   // four kinds of open items: 40 per driver
constexpr int kPreparedMovements = 500;
constexpr int kPreparedItemsPerKind = 50;   // charges, fuel cards, express codes, tolls: 200
constexpr int kDocumentLines = 300;
constexpr int kNachaSettlements = 1000;
constexpr int kNachaCompanies = 5;
// The id is both the driver added to the list model and part of the scripted paths. The two must
// agree, or the requests of select() would not meet their scripts.
const QString kPreparedDriver = QStringLiteral("9001");
const QString kDriverListPath = QStringLiteral("settlements/driver-list");
// Far beyond the 2026 dates used below, so that a cutoff on dates does not keep open items out of
// the work measured.
const QString kCutoff = QStringLiteral("2100-01-01");

// Only the presence of the variable counts: TMS_BENCH_SMOKE=0 makes the short pass too.
bool smoke()
{
    return qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
}

// Benchmark functions receive nothing but their state, so the preparations leave here what the
// timed loops need: the server, the session and the ready-made paths and bodies. main() fills it
// before the first benchmark runs.
struct Stand
{
    std::unique_ptr<StandInServer> server;
    QList<StandInServer::Header> session;
    // Both sides of the first comparison use these bytes: addAll() scripts them as the reply and
    // parseBaseline() parses them directly.
    QByteArray listBody;
    QByteArray totalsBody;
    QString driversListPath;
    // The five prepare replies of the scripted driver, by kind.
    QList<QPair<QString, QByteArray>> preparedReplies;
    QString prepareMovementsPath;
    QByteArray prepareMovementsBody;
    QString movementsListPath;
    QString documentPath;
    QString exportPath;
    QByteArray nachaBody;
    QString nachaListPath;
};

Stand &stand()
{
    // Built on first use and alive until the process ends. main() therefore drops the server
    // itself, while the application object still exists.
    static Stand s;
    return s;
}

// The rows "settlements/driver-list" answers, every fourth driver approved.
QByteArray driverListBody()
{
    static const char *const kMethods[] = {"Miles", "LoadedMiles", "Percent", "FlatSalary", "GuaranteedMiles"};
    QJsonArray rows;
    for (int i = 0; i < kListDrivers; ++i) {
        // The fields vary with different periods, so that rows differ in their combinations. Row i
        // = 9 is id 10, not approved, "Pay To 9", GuaranteedMiles at 0.57, payToId 909, and owner
        // 40 with 25.0. Approval at i % 4 == 0 makes 500 of the 2,000, the count that addAll()
        // scripts for the totals.
        rows.append(QJsonObject{{"id", i + 1}, {"settlementApproved", i % 4 == 0},
                                {"name", QStringLiteral("Driver %1").arg(i + 1)},
                                {"payTo", QStringLiteral("Pay To %1").arg(i % 50)},
                                {"payMethod", kMethods[i % 5]}, {"payValue", 0.55 + (i % 7) / 100.0},
                                {"payToId", i % 3 ? 0 : 900 + i % 50}, {"payToOwnerId", i % 9 ? 0 : 40},
                                {"payValueOwner", i % 9 ? 0.0 : 25.0}});
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

void addAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Scripts are set anew in each pass, which also removes those left by another benchmark.
        // All of this stays outside the timing.
        stand().server->clearScripts();
        stand().server->script("GET", kDriverListPath, {QJsonObject{{"body", QJsonDocument::fromJson(stand().listBody).array()}}},
                               true);
        stand().server->script("POST", QStringLiteral("settlements/totals"),
                               {QJsonObject{{"body", QJsonObject{{"total", 1234.5}, {"count", kListDrivers / 4}}}}}, true);
        // A new model each time, so that every fill starts from no rows.
        auto model = std::make_unique<SettlementsDriversListModel>();
        model->setCutoffDate(QDate::fromString(kCutoff, Qt::ISODate));
        model->setInvoicingCompanyId(QStringLiteral("1"));
        // Connected after the model's own connection: the rows are in and the
        // totals request is on its way when this stops the loop.
        QEventLoop loop;
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, &loop, &QEventLoop::quit);
        // Without this exit a failed request would leave loop.exec() waiting for a reset that
        // never comes. SkipWithError() does not leave the current pass, so the loop has to be quit
        // as well.
        QObject::connect(model.get(), &SettlementsDriversListModel::error, &loop, [&state, &loop](const QString &text) {
            state.SkipWithError(qPrintable(text));
            loop.quit();
        });
        state.ResumeTiming();
        // The reset must arrive through the event loop, after addAll() has returned: a quit()
        // given before exec() has no effect, and the loop would then not end.
        model->addAll();
        loop.exec();
        state.PauseTiming();
        if (model->rowCount() != kListDrivers)
            state.SkipWithError("wrong row count");
        // Let the totals reply land before the model goes.
        QSignalSpy total(model.get(), &SettlementsDriversListModel::totalChanged);
        // Waits for ten seconds at most, with the clock stopped.
        total.wait(10000);
        model.reset();
        // Objects handed to deleteLater() would otherwise wait for the next event loop, which is
        // the timed one of the following pass. This deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every pass has to end with the clock running, because the library stops it itself after
        // the last one.
        state.ResumeTiming();
    }
}

void parseBaseline(benchmark::State &state)
{
    const QByteArray &bytes = stand().listBody;
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        qint64 sum = 0;
        for (const QJsonValue &value : document.array()) {
            const QJsonObject row = value.toObject();
            // Reading the fields makes the baseline pay for looking up and converting values, and
            // not only for the parse. Adding them into one sum gives the work a result that
            // DoNotOptimize() can keep.
            sum += row.value(QLatin1String("id")).toInteger() + row.value(QLatin1String("name")).toString().size()
                   + row.value(QLatin1String("payTo")).toString().size() + row.value(QLatin1String("settlementApproved")).toBool()
                   + row.value(QLatin1String("payMethod")).toString().size() + row.value(QLatin1String("payToId")).toInteger();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Grows the tenant's drivers in the stand-in's store to `drivers`, all approved
// and active, each with kItemsPerKind open charges, fuel-card transactions, tolls
// and money codes copied from the demo's own rows.
bool growDrivers(const QString &databaseFile, int drivers, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-grow"));
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    {
        // The query lives in its own block because it has to be gone before removeDatabase(); Qt
        // warns about a connection that is still in use.
        QSqlQuery q(db);
        const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
        // Once a step has failed, ok stays false and the later calls do nothing. The caller thus
        // gets the message of the first statement that failed, along with its SQL.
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
        // The statement must have exactly one placeholder, for the tenant. A failed query gives 0,
        // and so does MIN or MAX over no rows, where SQLite answers NULL.
        auto scalar = [&](const QString &sql) {
            run(sql, {tenant});
            return ok && q.next() ? q.value(0).toLongLong() : 0;
        };
        ok = ok && db.transaction();
        // The same list names the target and the source columns of the copy. It must not include
        // the row id, since the copies need ids of their own.
        const QStringList driverColumns = storeColumns(q, QStringLiteral("rec_drivers"));
        const QString driverList = QLatin1Char('"') + driverColumns.join(QStringLiteral("\",\"")) + QLatin1Char('"');
        qint64 have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_drivers WHERE tenant_id = ?"));
        // The number of drivers doubles until the rest is smaller than what is there: from 3 it
        // goes 6, 12, 24, 48, 96, 192, 384, and then 116 more make 500. At least one driver of the
        // tenant is needed to start from.
        while (ok && have < drivers) {
            run(QStringLiteral("INSERT INTO rec_drivers (%1) SELECT %1 FROM rec_drivers WHERE tenant_id = ? LIMIT %2")
                    .arg(driverList)
                    .arg(qMin<qint64>(have, drivers - have)),
                {tenant});
            have = scalar(QStringLiteral("SELECT COUNT(*) FROM rec_drivers WHERE tenant_id = ?"));
        }
        // Brings originals and copies to one state, approved, active and paid by the mile, so that
        // no driver falls out of the totals or costs a different kind of work.
        run(QStringLiteral("UPDATE rec_drivers SET \"settlementApproved\" = 1, \"active\" = 1, \"freezePayable\" = 0,"
                           " \"payMethod\" = 'Miles', \"payValue\" = 0.55 WHERE tenant_id = ?"),
            {tenant});
        // A helper table of ten rows: joining it without a condition repeats each selected row ten
        // times. Being temporary, it is seen by this connection only and goes with it.
        run(QStringLiteral("CREATE TEMP TABLE bench_n (n INTEGER)"));
        for (int n = 0; n < kItemsPerKind; ++n)
            run(QStringLiteral("INSERT INTO bench_n VALUES (?)"), {n});
        for (const QString &table : {QStringLiteral("rec_driver_charges"), QStringLiteral("rec_fuel_card_transactions"),
                                     QStringLiteral("rec_tolls"), QStringLiteral("rec_express_codes")}) {
            const QStringList columns = storeColumns(q, table);
            QStringList picked;
            // Builds one SELECT expression per column, in the order of the column list, because
            // INSERT matches the two by position.
            for (const QString &column : columns) {
                if (column == QLatin1String("driverId"))
                    picked.append(QStringLiteral("d.id"));
                else if (column == QLatin1String("settlementId") || column == QLatin1String("settlementSkipped")
                         || column == QLatin1String("void"))
                    picked.append(QStringLiteral("NULL"));
                else
                    picked.append(QStringLiteral("t.\"%1\"").arg(column));
            }
            // The tenant's oldest row is the pattern for all the copies, so each table needs at
            // least one row of the tenant's.
            const qint64 model = scalar(QStringLiteral("SELECT MIN(id) FROM \"%1\" WHERE tenant_id = ?").arg(table));
            // Read before the insert: the copies get higher ids, so the DELETE below can tell the
            // original rows by id <= last.
            const qint64 last = scalar(QStringLiteral("SELECT MAX(id) FROM \"%1\" WHERE tenant_id = ?").arg(table));
            // One pattern row times the drivers times ten: with 500 drivers that is 5,000 rows per
            // table, and 20,000 over the four tables.
            run(QStringLiteral("INSERT INTO \"%1\" (\"%2\") SELECT %3 FROM \"%1\" t, rec_drivers d, bench_n"
                               " WHERE t.id = ? AND d.tenant_id = ?")
                    .arg(table, columns.join(QStringLiteral("\",\"")), picked.join(QLatin1Char(','))),
                {model, tenant});
            // Only the copies stay: the demo's own rows name other drivers and dates.
            run(QStringLiteral("DELETE FROM \"%1\" WHERE tenant_id = ? AND id <= ?").arg(table), {tenant, last});
        }
        ok = ok && db.commit();
    }
    // The order matters: close the connection, let go of the handle, then remove the name.
    // removeDatabase() expects that no handle to the connection is left.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-grow"));
    return ok;
}

StandInServer::Reply call(const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    // Sends the session headers, so signing in must come before the first use.
    return stand().server->call(method, path, body, stand().session);
}

// One stand-in call per iteration; a refused one ends the benchmark with its answer.
void timeCalls(benchmark::State &state, const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    stand().server->clearScripts();   // the client benchmarks script some of these paths
    for (auto _ : state) {
        // The whole round trip is timed, from sending the request to having the body. The work is
        // done in another process, so the wall clock is the figure to read for these benchmarks.
        const StandInServer::Reply reply = call(method, path, body);
        if (reply.status != 200)
            state.SkipWithError(reply.body.left(200).constData());
        benchmark::DoNotOptimize(reply.body);
    }
}

void totals(benchmark::State &state)
{
    timeCalls(state, "POST", QStringLiteral("settlements/totals"), stand().totalsBody);
}

void driversList(benchmark::State &state)
{
    timeCalls(state, "GET", stand().driversListPath);
}

// The 500 drivers' ids, and the totals body naming all of them.
bool prepareTotals(QString *error)
{
    if (!growDrivers(stand().server->dataFolder() + QStringLiteral("/velquor.sqlite"), kTotalDrivers, error))
        return false;
    stand().driversListPath = QStringLiteral("drivers/list?limit=%1&page=1&skipCount=true").arg(kTotalDrivers);
    const StandInServer::Reply listed = call("GET", stand().driversListPath);
    const QJsonArray rows = listed.object().value(QStringLiteral("items")).toArray();
    // Exactly 500 rows are required, because the ids for the totals are taken from this reply.
    // Both sides of the comparison then cover the same drivers.
    if (listed.status != 200 || rows.size() != kTotalDrivers) {
        *error = QStringLiteral("drivers/list gave %1 rows (status %2)").arg(rows.size()).arg(listed.status);
        return false;
    }
    QJsonArray ids;
    // The ids are sent as strings, although the list gives them as numbers.
    for (const QJsonValue &row : rows)
        ids.append(QString::number(row.toObject().value(QStringLiteral("id")).toInteger()));
    stand().totalsBody = QJsonDocument(QJsonObject{{"type", 0}, {"cutoffDate", kCutoff}, {"invoicingCompanyId", 1},
                                                   {"ids", ids}, {"manualPaychecks", QJsonArray()}})
                             .toJson(QJsonDocument::Compact);
    // A trial call before any timing: a refused body stops the program here with the server's
    // answer, and an accepted one shows on stderr what the totals came to.
    const StandInServer::Reply first = call("POST", QStringLiteral("settlements/totals"), stand().totalsBody);
    if (first.status != 200) {
        *error = QString::fromUtf8(first.body.left(300));
        return false;
    }
    std::fprintf(stderr, "totals of %d drivers: %s\n", kTotalDrivers, first.body.constData());
    return true;
}

// The five prepare replies of a driver with kPreparedMovements movements and
// kPreparedItemsPerKind items of each other kind, as the stand-in answers them.
QList<QPair<QString, QByteArray>> preparedReplies()
{
    // Each reply has the totals twice, for the driver and for the owner. The script gives both the
    // same figures.
    const auto total = [](const QJsonObject &figures) { return QJsonObject{{"driver", figures}, {"owner", figures}}; };
    QJsonArray movements;
    for (int i = 0; i < kPreparedMovements; ++i) {
        // Integer division puts five movements on each day, so the 500 reach back 99 days, from
        // 2026-12-01 to 2026-08-24.
        const QString day = QDate(2026, 12, 1).addDays(-(i / 5)).toString(Qt::ISODate);
        // Two movements share an order: i = 0 and 1 belong to 5000, i = 498 and 499 to 5249. The
        // flags follow different periods, so that they mix: 72 movements are not included, 50 have
        // a co-driver and 167 belong to an order not submitted.
        movements.append(QJsonObject{
            {"movementId", 10000 + i}, {"orderId", 5000 + i / 2}, {"loadNumber", QStringLiteral("LN%1").arg(5000 + i / 2)},
            {"loaded", "Yes"}, {"invoicingCompanyName", "Northwind Freight"}, {"truckUnitNumber", "T-210"},
            {"type", "General"}, {"status", "Delivered"}, {"origin", "Gary, IN"}, {"destination", "Columbus, OH"},
            {"startDate", day}, {"endDate", day}, {"rate", 1200.0}, {"distance", 300.5 + i}, {"grossPay", 600.0},
            {"payUnit", 600.0}, {"driverPayMethod", "Miles"}, {"paycheck", 180.3}, {"orderFiles", "1,3"},
            {"dispatchNotes", "Call ahead"}, {"settlementInclude", i % 7 != 0}, {"settlementSkipped", 0},
            {"coDriverId", i % 10 == 0 ? 9001 : 0}, {"isOrderSubmitted", i % 3 != 0}, {"orderHold", false},
            {"orderHoldReason", ""}});
    }
    QJsonArray charges, fuel, codes, tolls;
    for (int i = 0; i < kPreparedItemsPerKind; ++i) {
        // One item of each kind per day, back to 2026-10-13. The ids of each kind start at their
        // own ten thousand, so an id never occurs in two kinds.
        const QString day = QDate(2026, 12, 1).addDays(-i).toString(Qt::ISODate);
        charges.append(QJsonObject{{"id", 20000 + i}, {"date", day}, {"type", "Deduction"}, {"accountName", "Advances"},
                                   {"mileage", 0}, {"engineHours", ""}, {"rate", 25.5}, {"recurringChargeId", 0},
                                   {"orderId", 0}, {"description", "Advance"}, {"ownerCharge", "Driver"},
                                   {"isOwnerCharge", false}, {"settlementInclude", true}, {"settlementSkipped", 0}});
        fuel.append(QJsonObject{{"id", 30000 + i}, {"transactionDate", day + "T10:00:00.000Z"}, {"cardNumber", "7083 0500"},
                                {"invoice", "INV"}, {"unit", "T-210"}, {"city", "Gary"}, {"state", "IN"}, {"item", "ULSD"},
                                {"unitPrice", 3.731}, {"retailUnitPrice", 3.899}, {"discount", 6.72}, {"fees", 2.0},
                                {"amount", 154.97}, {"total", 150.25}, {"payTo", "Driver"}, {"payToOwner", false},
                                {"settlementInclude", true}, {"settlementSkipped", 0}});
        codes.append(QJsonObject{{"id", 40000 + i}, {"issuedDate", day}, {"refNumber", "R-1"}, {"accountName", "Lumper"},
                                 {"fee", 3.0}, {"amount", 75.0}, {"amountUsed", 75.0}, {"total", 78.0},
                                 {"comments", "Lumper"}, {"payToOwner", false}, {"settlementInclude", true},
                                 {"settlementSkipped", 0}});
        // The tolls give settlementInclude as the number 1, where the other kinds give true.
        tolls.append(QJsonObject{{"id", 50000 + i}, {"truckUnitNumber", "T-210"}, {"transactionDate", day + "T11:00:00.000Z"},
                                 {"postDate", day + "T18:00:00.000Z"}, {"plaza", "Gary West"}, {"location", "I-80"},
                                 {"amount", 12.5}, {"payTo", "Driver"}, {"payToOwner", false}, {"settlementInclude", 1},
                                 {"settlementSkipped", 0}});
    }
    const auto bytes = [](const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); };
    // The first text of each pair ends the request path "driver-prepare-...", so it must match the
    // address exactly. The money totals are written out by hand from the rows above: 50 charges of
    // 25.5 make 1275, 50 fuel items of 150.25 make 7512.5, 50 codes of 78 make 3900, 50 tolls of
    // 12.5 make 625, and 500 paychecks of 180.3 make 90150. Changing a count or an amount means
    // changing them too.
    return {
        {"movements", bytes({{"movements", movements},
                             {"total", total({{"emptyDistance", 0}, {"loadedDistance", 1000}, {"distance", 1000},
                                              {"grossPay", 300000}, {"movements", 90150}})}})},
        {"charges", bytes({{"charges", charges}, {"recurring", QJsonArray()},
                           {"total", total({{"deductions", 1275}, {"reimbursements", 0}, {"earnings", 0}})}})},
        {"fuel-cards", bytes({{"items", fuel}, {"total", total({{"items", 7512.5}})}})},
        {"express-codes", bytes({{"items", codes}, {"total", total({{"items", 3900}})}})},
        {"tolls", bytes({{"items", tolls}, {"total", total({{"items", 625}})}})},
    };
}

void scriptPreparedReplies()
{
    stand().server->clearScripts();
    for (const auto &[kind, body] : std::as_const(stand().preparedReplies))
        stand().server->script("POST", QStringLiteral("settlements/%1/driver-prepare-%2").arg(kPreparedDriver, kind),
                               {QJsonObject{{"body", QJsonDocument::fromJson(body).object()}}}, true);
    // The request that creates recurring charges is scripted as well and reports none created, so
    // the scripted charges remain the whole set.
    stand().server->script("POST", QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(kPreparedDriver),
                           {QJsonObject{{"body", QJsonObject{{"created", 0}}}}}, true);
}

void preparationSelect(benchmark::State &state)
{
    // Set once for all passes, unlike in addAll(), since nothing in the loop clears the scripts.
    scriptPreparedReplies();
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<SettlementsDriversListModel>();
        list->setInvoicingCompanyId(QStringLiteral("1"));
        // The list starts empty, so this driver becomes row 0. The next line creates the item
        // model of that row, which is then fetched by the driver's id.
        list->addItem(kPreparedDriver, false, QStringLiteral("Prepared Driver"), QString(), 0, 0, 40, 10.0, 1, 0.6, 0);
        list->createItemModel(0);
        auto *model = qobject_cast<SettlementsDriverModel *>(list->itemModel(kPreparedDriver));
        // What the construction left for the event loop (its layouts' saves) is not the load's.
        QCoreApplication::processEvents();
        QEventLoop loop;
        // Connected before select() so that the signal cannot be missed. As in addAll(), it has to
        // come through the event loop, after exec() has begun.
        QObject::connect(model, &SettlementsInterface::selected, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        model->select();
        loop.exec();
        state.PauseTiming();
        // The row counts of movements and tolls are compared with what was scripted, so that a
        // load which signals its end without its rows does not count as a fast one.
        if (model->ordersModel()->rowCount() != kPreparedMovements || model->tollsModel()->rowCount() != kPreparedItemsPerKind)
            state.SkipWithError("wrong row count");
        list.reset();
        // Carries out pending deleteLater() calls here, where the clock is stopped, instead of in
        // the timed loop of the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void preparationParseBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype sum = 0;
        // Parses the same five bodies that are scripted for select(). The sum counts their
        // top-level keys, 3 for the charges and 2 for each of the others, 11 in all, and merely
        // keeps the parse from being optimised away.
        for (const auto &[kind, body] : std::as_const(stand().preparedReplies))
            sum += QJsonDocument::fromJson(body).object().size();
        benchmark::DoNotOptimize(sum);
    }
}

void prepareMovements(benchmark::State &state)
{
    timeCalls(state, "POST", stand().prepareMovementsPath, stand().prepareMovementsBody);
}

void movementsList(benchmark::State &state)
{
    timeCalls(state, "GET", stand().movementsListPath);
}

// A demo driver paid by the mile with kPreparedMovements open movements of a
// finished order, copied from the settlement demo's own leg.
bool preparePreparation(QString *error)
{
    // Seeded after growDrivers() has run, so the growth neither copies these rows nor deletes
    // them.
    if (stand().server->call("POST", "/test-control/settlement-demo").status != 200) {
        *error = QStringLiteral("the settlement demo was not seeded");
        return false;
    }
    const QJsonArray drivers = call("GET", QStringLiteral("drivers/list?fields=id,driverFullName&limit=2000&skipCount=true"))
                                   .object().value(QStringLiteral("items")).toArray();
    qint64 driver = 0;
    // Several drivers can have this name. The highest id is the one added last, which is the one
    // just seeded.
    for (const QJsonValue &row : drivers) {
        if (row.toObject().value(QStringLiteral("driverFullName")).toString() == QLatin1String("Miles Carter"))
            driver = std::max(driver, row.toObject().value(QStringLiteral("id")).toInteger());
    }
    if (driver == 0) {
        *error = QStringLiteral("no demo driver");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-movements"));
    db.setDatabaseName(stand().server->dataFolder() + QStringLiteral("/velquor.sqlite"));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    {
        QSqlQuery q(db);
        const QStringList columns = storeColumns(q, QStringLiteral("rec_movements"));
        const QString list = QLatin1Char('"') + columns.join(QStringLiteral("\",\"")) + QLatin1Char('"');
        // The helper table gets the numbers 2 to 499, so the join below makes 498 copies. With the
        // two legs already there, that is 500.
        ok = ok && q.exec(QStringLiteral("CREATE TEMP TABLE bench_m (n INTEGER)"));
        // The driver has two legs of the demo already.
        for (int n = 2; ok && n < kPreparedMovements; ++n) {
            q.prepare(QStringLiteral("INSERT INTO bench_m VALUES (?)"));
            q.addBindValue(n);
            ok = q.exec();
        }
        // The driver's leg of the billed order ST-1001, copied until there are kPreparedMovements.
        q.prepare(QStringLiteral("INSERT INTO rec_movements (%1) SELECT %1 FROM rec_movements, bench_m WHERE id = "
                                 "(SELECT MIN(id) FROM rec_movements WHERE \"driverId\" = ?)")
                      .arg(list));
        q.addBindValue(driver);
        // No transaction is needed: this single statement is the only write to the stored tables,
        // and SQLite carries it out completely or not at all.
        ok = ok && q.exec();
        if (!ok)
            *error = q.lastError().text();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-movements"));
    if (!ok)
        return false;
    stand().prepareMovementsPath = QStringLiteral("settlements/%1/driver-prepare-movements").arg(driver);
    stand().prepareMovementsBody = QJsonDocument(QJsonObject{{"settlementCompanyId", 0}, {"cutoffDate", kCutoff},
                                                             {"showHidden", false}, {"flatPaymentRate", -1},
                                                             {"flatPaymentUnits", -1}})
                                       .toJson(QJsonDocument::Compact);
    const QString search = QStringLiteral(R"({"driverId":{"$eq":%1}})").arg(driver);
    // The limit is 100 above the expected number, so that surplus movements show up as a wrong
    // count instead of being cut off at 500. The encoded search has to be the last arg(): it
    // contains sequences such as %22, which a later arg() would take for place markers.
    stand().movementsListPath = QStringLiteral("movements/list?limit=%1&page=1&skipCount=true&search=%2")
                                    .arg(kPreparedMovements + 100)
                                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(search)));
    // One call of each kind before the timing proves that both sides handle the same 500
    // movements. A difference would make the ratio meaningless.
    const StandInServer::Reply first = call("POST", stand().prepareMovementsPath, stand().prepareMovementsBody);
    const int prepared = first.object().value(QStringLiteral("movements")).toArray().size();
    const int listed = call("GET", stand().movementsListPath).object().value(QStringLiteral("items")).toArray().size();
    if (first.status != 200 || prepared != kPreparedMovements || listed != kPreparedMovements) {
        *error = QStringLiteral("prepared %1 and listed %2 movements (status %3)").arg(prepared).arg(listed).arg(first.status);
        return false;
    }
    return true;
}

void settlementDocument(benchmark::State &state)
{
    timeCalls(state, "GET", stand().documentPath);
}

void documentRowsExport(benchmark::State &state)
{
    for (auto _ : state) {
        // The export runs as a job: the first call only starts it and jobResult() gets the file.
        // Both belong to the timing, because the document it is compared with comes back from a
        // single call.
        const StandInServer::Reply started = call("GET", stand().exportPath);
        const StandInServer::Reply file = stand().server->jobResult(started.object(), stand().session);
        // An error can also arrive as a body, so the first bytes are checked for the mark that
        // begins every PDF.
        if (file.status != 200 || !file.body.startsWith("%PDF"))
            state.SkipWithError(file.body.left(200).constData());
        benchmark::DoNotOptimize(file.body);
    }
}

// A settlement of a demo driver holding kDocumentLines fuel-card transactions.
bool prepareDocument(QString *error)
{
    const StandInServer::Reply made =
        call("POST", QStringLiteral("settlements"),
             QJsonDocument(QJsonObject{{"driverId", 1}, {"date", "2026-12-01"}, {"cutoffDate", "2026-11-30"}})
                 .toJson(QJsonDocument::Compact));
    // A reply without an id reads as 0, which the next test treats as a refusal.
    const qint64 settlement = made.object().value(QStringLiteral("id")).toInteger();
    if (made.status != 200 || settlement <= 0) {
        *error = QStringLiteral("no settlement was made: %1").arg(QString::fromUtf8(made.body.left(200)));
        return false;
    }
    for (int n = 0; n < kDocumentLines; ++n) {
        // Each transaction names the settlement when it is created, so it belongs to it at once.
        // The days run from 01 to 28 and start again, two digits wide: n = 5 gives 2026-11-06 and
        // n = 299 gives 2026-11-20. All are valid November dates and lie before the settlement's
        // cutoff.
        const QJsonObject card{{"driverId", 1}, {"settlementId", settlement},
                               {"transactionDate", QStringLiteral("2026-11-%1T10:00:00.000Z").arg(1 + n % 28, 2, 10, QLatin1Char('0'))},
                               {"cardNumber", QStringLiteral("7083 %1").arg(1000 + n)}, {"city", "Gary"}, {"state", "IN"},
                               {"item", "ULSD"}, {"total", 100.0 + n}};
        const StandInServer::Reply added =
            call("POST", QStringLiteral("fuel-card-transactions"), QJsonDocument(card).toJson(QJsonDocument::Compact));
        if (added.status != 200) {
            *error = QStringLiteral("a transaction was refused: %1").arg(QString::fromUtf8(added.body.left(200)));
            return false;
        }
    }
    stand().documentPath = QStringLiteral("settlements/%1/file").arg(settlement);
    // The fields are the six that were filled in for each card above, so the export prints the
    // same data that the document has to show.
    stand().exportPath = QStringLiteral("settlements/%1/fuel-card-transactions/list/export/pdf?limit=0&fileName=cards&"
                                        "fields=transactionDate,cardNumber,city,state,item,total")
                             .arg(settlement);
    const StandInServer::Reply document = call("GET", stand().documentPath);
    if (document.status != 200 || !document.body.startsWith("%PDF")) {
        *error = QStringLiteral("no document (status %1)").arg(document.status);
        return false;
    }
    return true;
}

// The event stream, open before the job starts, so that its end is told as it happens
// (no replay of the stream's past).
std::unique_ptr<QTcpSocket> openEvents()
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), QUrl(stand().server->host()).port());
    if (!socket->waitForConnected(5000))
        return {};
    QByteArray request = "GET /api/app/server-events HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n";
    // The stream is asked for with a request written by hand, so the session headers have to be
    // added here. The empty line sent after them ends the request.
    for (const StandInServer::Header &h : stand().session)
        request += h.first + ": " + h.second + "\r\n";
    socket->write(request + "\r\n");
    socket->waitForBytesWritten(5000);
    // The stream's headers first.
    QByteArray text;
    // Waiting for the blank line after the headers shows that the server has accepted the stream.
    // What is read here is dropped, which loses nothing of the job, since the job has not been
    // started yet.
    while (!text.contains("\r\n\r\n") && socket->waitForReadyRead(5000))
        text += socket->readAll();
    return socket;
}

void nachaFiles(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new stream for each pass, opened with the clock stopped, so that connecting is not
        // counted and events of earlier jobs are not read again.
        std::unique_ptr<QTcpSocket> events = openEvents();
        state.ResumeTiming();
        const StandInServer::Reply started = call("POST", QStringLiteral("settlements/generate-nacha"), stand().nachaBody);
        // The event is found by comparing its text, so the key order and the lack of spaces in the
        // server's JSON matter. The closing quote belongs to the search: without it, job 12 would
        // also be found in an event of job 123.
        const QByteArray needle = "\"action\":1131,\"data\":{\"id\":\""
                                  + started.object().value(QStringLiteral("jobId")).toString().toUtf8() + '"';
        QByteArray text;
        // The text is collected over all reads, since the event may be split between two of them.
        // The wait ends with the event, or when nothing has arrived for ten seconds. Without a
        // stream it is passed over, and jobResult() is asked directly.
        while (events && !text.contains(needle) && events->waitForReadyRead(10000))
            text += events->readAll();
        const StandInServer::Reply result = stand().server->jobResult(started.object(), stand().session);
        // One file per company is expected, so five files show that the settlements really were
        // spread over all the companies.
        if (result.status != 200 || result.object().value(QStringLiteral("files")).toArray().size() != kNachaCompanies)
            state.SkipWithError(result.body.left(200).constData());
        benchmark::DoNotOptimize(result.body);
    }
}

void nachaList(benchmark::State &state)
{
    timeCalls(state, "GET", stand().nachaListPath);
}

// kNachaSettlements settlements with bank data spread over kNachaCompanies
// companies with originator data, copied from a demo settlement.
bool prepareNacha(QString *error)
{
    QList<qint64> companies;
    for (const QJsonValue &row : call("GET", QStringLiteral("companies/list?fields=id&limit=50&skipCount=true"))
                                     .object().value(QStringLiteral("items")).toArray())
        companies.append(row.toObject().value(QStringLiteral("id")).toInteger());
    // Adds only what is missing: with two companies in the store, n runs from 2 to 4 and three are
    // created. If there are more than five, the surplus is cut off below.
    for (qsizetype n = companies.size(); n < kNachaCompanies; ++n) {
        const QJsonObject company{{"name", QStringLiteral("Bench Freight %1").arg(n)}, {"active", true}};
        const StandInServer::Reply made = call("POST", QStringLiteral("companies"), QJsonDocument(company).toJson(QJsonDocument::Compact));
        companies.append(made.object().value(QStringLiteral("id")).toInteger());
    }
    companies = companies.mid(0, kNachaCompanies);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-nacha"));
    db.setDatabaseName(stand().server->dataFolder() + QStringLiteral("/velquor.sqlite"));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    bool ok = db.open();
    qint64 first = 0;
    {
        QSqlQuery q(db);
        // Every company an originator; every copy a payee's bank data and a total.
        for (int i = 0; ok && i < companies.size(); ++i) {
            q.prepare(QStringLiteral("UPDATE rec_companies SET \"bankNumber\" = '071000013', \"originatorIdentifier\" = ? "
                                     "WHERE id = ?"));
            // Gives each company its own ten-digit identifier, from 1364182710 to 1364182714.
            q.addBindValue(QStringLiteral("13641827%1").arg(10 + i));
            q.addBindValue(companies.at(i));
            ok = q.exec();
        }
        // The highest id before the copy, over all tenants. From here on, "id > first" picks out
        // the copies, and COALESCE makes it 0 for an empty table.
        ok = ok && q.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM rec_settlements")) && q.next();
        first = ok ? q.value(0).toLongLong() : 0;
        const QStringList columns = storeColumns(q, QStringLiteral("rec_settlements"));
        const QString list = QLatin1Char('"') + columns.join(QStringLiteral("\",\"")) + QLatin1Char('"');
        ok = ok && q.exec(QStringLiteral("CREATE TEMP TABLE bench_s (n INTEGER)"));
        for (int n = 0; ok && n < kNachaSettlements; ++n) {
            q.prepare(QStringLiteral("INSERT INTO bench_s VALUES (?)"));
            q.addBindValue(n);
            ok = q.exec();
        }
        // Joins the tenant's oldest settlement with the 1,000 helper rows, so at least one
        // settlement must exist by now. The copies are all alike until the updates below set them
        // apart.
        ok = ok && q.exec(QStringLiteral("INSERT INTO rec_settlements (%1) SELECT %1 FROM rec_settlements, bench_s "
                                         "WHERE id = (SELECT MIN(id) FROM rec_settlements WHERE tenant_id = '%2')")
                              .arg(list, QString::fromLatin1(StandInServer::kFreightTenant)));
        for (int i = 0; ok && i < companies.size(); ++i) {
            // The remainder of the id chooses the company, and 1,000 consecutive ids give each of
            // the five exactly 200. Copy 1234, for example, goes to the company at index 4, with
            // account 55811234 and a total of 100 + 334 = 434. The condition on first keeps the
            // settlements that were there before unchanged.
            q.prepare(QStringLiteral("UPDATE rec_settlements SET \"invoicingCompanyId\" = ?, \"routingNumber\" = '071000288', "
                                     "\"accountNumber\" = '5581' || id, \"total\" = 100 + id % 900 WHERE id > ? AND id % ? = ?"));
            q.addBindValue(companies.at(i));
            q.addBindValue(first);
            q.addBindValue(kNachaCompanies);
            q.addBindValue(i);
            ok = q.exec();
        }
        if (!ok)
            *error = q.lastError().text();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-nacha"));
    if (!ok)
        return false;
    QJsonArray ids;
    // Relies on the copies having consecutive ids right after first, as a single insert into the
    // table numbers them.
    for (qint64 id = first + 1; id <= first + kNachaSettlements; ++id)
        ids.append(QString::number(id));
    stand().nachaBody = QJsonDocument(QJsonObject{{"ids", ids}}).toJson(QJsonDocument::Compact);
    const QString search = QStringLiteral(R"({"id":{"$gt":%1}})").arg(first);
    // The search comes last here too, because its percent signs must not go through another arg().
    // Its filter takes the ids above first, the same settlements that the NACHA body names.
    stand().nachaListPath = QStringLiteral("settlements/list?limit=%1&page=1&skipCount=true&search=%2")
                                .arg(kNachaSettlements)
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(search)));
    const int listed = call("GET", stand().nachaListPath).object().value(QStringLiteral("items")).toArray().size();
    if (listed != kNachaSettlements) {
        *error = QStringLiteral("settlements/list gave %1 of the copies").arg(listed);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    stand().server = startBenchStandIn(TMS_SERVER_BIN_PATH);
    if (!stand().server)
        return 1;
    // The sign-in has to come before the preparations, which all send the session's headers.
    const QJsonObject granted = signInBenchClient(*stand().server);
    stand().session = StandInServer::sessionHeaders(granted);
    stand().listBody = driverListBody();
    QString error;
    // The order of the preparations counts. The growth replaces the tenant's open items, so it
    // runs before the demo is seeded, and the NACHA step comes last because it copies a settlement
    // that already exists.
    if (!prepareTotals(&error)) {
        std::fprintf(stderr, "Cannot prepare the totals: %s\n", qPrintable(error));
        return 1;
    }
    stand().preparedReplies = preparedReplies();
    if (!preparePreparation(&error)) {
        std::fprintf(stderr, "Cannot prepare the preparation: %s\n", qPrintable(error));
        return 1;
    }
    if (!prepareDocument(&error)) {
        std::fprintf(stderr, "Cannot prepare the settlement document: %s\n", qPrintable(error));
        return 1;
    }
    if (!prepareNacha(&error)) {
        std::fprintf(stderr, "Cannot prepare the NACHA settlements: %s\n", qPrintable(error));
        return 1;
    }

    // The registered names are also the keys by which the results are looked up after the run. A
    // changed name has to be changed there as well, letter for letter.
    benchmark::RegisterBenchmark("addAll of 2000 drivers to rows and totals request", addAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("fromJson and walk of the same bytes", parseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in totals of 500 drivers with 40 items", totals)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in drivers/list of the same 500", driversList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);

    benchmark::RegisterBenchmark("select of a driver with 500 movements and 200 items", preparationSelect)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("fromJson of the five prepare replies", preparationParseBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in driver-prepare-movements of 500 movements", prepareMovements)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in movements/list of the same 500", movementsList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);

    benchmark::RegisterBenchmark("stand-in settlement document of 300 item lines", settlementDocument)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in PDF export of the same 300 rows", documentRowsExport)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);

    benchmark::RegisterBenchmark("stand-in NACHA files of 1000 settlements over 5 companies", nachaFiles)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);
    benchmark::RegisterBenchmark("stand-in settlements/list of the same 1000", nachaList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : 10);

    benchmark::Initialize(&argc, argv);
    // Passed to the run so that it gathers the figures of each benchmark, which the lookups below
    // read by name.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto mean = [&reporter](const char *name) { return reporter.mean(name); };
    const auto cpu = [&reporter](const char *name) { return reporter.cpu(name); };
    const double fill = cpu("addAll of 2000 drivers to rows and totals request");
    const double parse = cpu("fromJson and walk of the same bytes");
    // Each ratio is printed only if its baseline has a time to divide by. Times are in seconds,
    // hence the factor 1e3 for milliseconds. The limits in the texts are for the reader: nothing
    // here compares against them, and the exit code does not depend on them.
    if (parse > 0)
        std::printf("\n%d drivers: GUI-thread time of the fill and totals request / fromJson and walk: %.2f "
                    "(at most 1.50; fill %.2f ms, baseline %.2f ms; fill's wall clock %.1f ms)\n",
                    kListDrivers, fill / parse, fill * 1e3, parse * 1e3,
                    mean("addAll of 2000 drivers to rows and totals request") * 1e3);
    // The second figure is always the divisor: totals of 100 ms against a list of 25 ms would
    // print 4.00.
    const double sum = mean("stand-in totals of 500 drivers with 40 items");
    const double list = mean("stand-in drivers/list of the same 500");
    if (list > 0)
        std::printf("%d drivers, %d items each: totals / drivers/list: %.2f (at most 5.00; totals %.1f ms, list %.1f ms)\n",
                    kTotalDrivers, 4 * kItemsPerKind, sum / list, sum * 1e3, list * 1e3);
    // Processor time again, as for the fill, with the wall clock printed beside it to show how
    // long the whole load took.
    const double selectCpu = cpu("select of a driver with 500 movements and 200 items");
    const double replies = cpu("fromJson of the five prepare replies");
    if (replies > 0)
        std::printf("%d movements and %d items: GUI-thread time of select() to selected() / fromJson of the five "
                    "replies: %.2f (at most 2.00; select %.2f ms, baseline %.2f ms; wall clock %.1f ms)\n",
                    kPreparedMovements, 4 * kPreparedItemsPerKind, selectCpu / replies, selectCpu * 1e3, replies * 1e3,
                    mean("select of a driver with 500 movements and 200 items") * 1e3);
    const double prepared = mean("stand-in driver-prepare-movements of 500 movements");
    const double listed = mean("stand-in movements/list of the same 500");
    if (listed > 0)
        std::printf("%d movements: driver-prepare-movements / movements/list: %.2f (at most 3.00; prepare %.1f ms, "
                    "list %.1f ms)\n",
                    kPreparedMovements, prepared / listed, prepared * 1e3, listed * 1e3);
    // The export's figure includes starting the job and fetching its result, so the document is
    // measured against the full cost of getting the other PDF.
    const double document = mean("stand-in settlement document of 300 item lines");
    const double exported = mean("stand-in PDF export of the same 300 rows");
    if (exported > 0)
        std::printf("%d item lines: settlement document / PDF export of the same rows: %.2f (at most 2.00; document "
                    "%.1f ms, export %.1f ms)\n",
                    kDocumentLines, document / exported, document * 1e3, exported * 1e3);
    // The NACHA figure runs from starting the job to having its result, including the wait for the
    // event, but without opening the stream.
    const double nacha = mean("stand-in NACHA files of 1000 settlements over 5 companies");
    const double settlementsListed = mean("stand-in settlements/list of the same 1000");
    if (settlementsListed > 0)
        std::printf("%d settlements over %d companies: NACHA files / settlements/list: %.2f (at most 3.00; NACHA %.1f ms, "
                    "list %.1f ms)\n",
                    kNachaSettlements, kNachaCompanies, nacha / settlementsListed, nacha * 1e3, settlementsListed * 1e3);
    stand().server.reset();
    return 0;
}
