// The order editor's actions against the stand-in: connecting and disconnecting,
// the status actions with their messages, hold, clear, void and roll back, the
// TONU form, tender and bid answers and the sub-record operations; for each the
// call sent (path, query, body from the journal), the button flag while the reply
// is awaited, and what a success and a failure change.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/ordertonumodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/httptablemodel.h"
#include "gui/models/tenders/rejectreasonsmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using Status = OrderModel::Status;
using Headers = QList<StandInServer::Header>;

namespace {

// The names of the model's signals in the order they came.
class SignalRecorder
{
public:
    SignalRecorder(OrderModel &model)
    {
        const auto record = [this](const char *name) { return [this, name] { names << QLatin1String(name); }; };
        QObject::connect(&model, &OrderModel::carrierIdChanged, record("carrierIdChanged"));
        QObject::connect(&model, &OrderModel::statusChanged, record("statusChanged"));
        QObject::connect(&model, &OrderModel::milesChanged, record("milesChanged"));
        QObject::connect(&model, &OrderModel::startPointChanged, record("startPointChanged"));
        QObject::connect(&model, &EditModel::warning, record("warning"));
        QObject::connect(&model, &EditModel::dataChanged, record("dataChanged"));
        QObject::connect(&model, &EditModel::saveEnabled, record("saveEnabled"));
        QObject::connect(model.macropointModel(), &MacropointOrderModel::macropointOrderCreationFinished,
                         record("macropointOrderCreationFinished"));
    }

    // The recorded names that are among `wanted`, in order.
    QStringList only(const QStringList &wanted) const
    {
        QStringList kept;
        for (const QString &name : names) {
            if (wanted.contains(name))
                kept << name;
        }
        return kept;
    }

    QStringList names;
};

QString driverRows(OrderModel &model)
{
    QStringList rows;
    QAbstractItemModel *drivers = model.driversModel();
    for (int row = 0; row < drivers->rowCount(); ++row)
        rows << drivers->index(row, 0).data(ComboBoxListModel::TextRole).toString() + QLatin1Char('=')
                    + drivers->index(row, 0).data(ComboBoxListModel::ValueRole).toString();
    return rows.join(QLatin1Char(','));
}

} // namespace

class TestOrderActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    Headers admin;

    // A new order of the demo company with these fields (pickup 1 to delivery 2).
    qint64 makeOrder(const QJsonObject &fields) const
    {
        QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"loadNumber", "ACT-1"}};
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            body.insert(it.key(), it.value());
        return server->callJson("POST", QStringLiteral("orders"), body, admin).object().value("id").toInteger();
    }
    QJsonObject stored(qint64 id) const { return server->call("GET", QStringLiteral("orders/%1").arg(id), {}, admin).object(); }
    QJsonArray rowsOf(qint64 id, const QString &segment) const
    {
        return server->call("GET", QStringLiteral("orders/%1/%2/list?limit=100").arg(id).arg(segment), {}, admin)
            .object().value("items").toArray();
    }
    static bool open(OrderModel &model, qint64 id)
    {
        model.load(QString::number(id));
        return TestWaits::waitFor([&] { return !model.loading(); }, 10000) && model.errorText().isEmpty();
    }
    // The calls of `method` whose path ends with `tail`.
    QJsonArray calls(const QByteArray &method, const QString &tail) const
    {
        QJsonArray found;
        for (const QJsonValue &entry : server->journal({}, method)) {
            if (entry.toObject().value("path").toString().endsWith(tail))
                found.append(entry);
        }
        return found;
    }
    // How often the editor read the order itself (with its relations): its reloads.
    int reloads(qint64 id) const
    {
        int count = 0;
        for (const QJsonValue &entry : calls("GET", QStringLiteral("orders/%1").arg(id)))
            count += entry.toObject().value("query").toString().contains(QLatin1String("relations")) ? 1 : 0;
        return count;
    }
    static bool settled(OrderModel &model, const std::function<bool()> &done)
    {
        return TestWaits::waitFor([&] { return done() && !model.loading(); }, 10000);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void assignment_data();
    void assignment();
    void connectReplies_data();
    void connectReplies();
    void statusActions_data();
    void statusActions();
    void dispatchedNotSent_data();
    void dispatchedNotSent();
    void clearVoidRollBack_data();
    void clearVoidRollBack();
    void actionsIgnoredWhileBusy();
    void localSteps();
    void markTonu_data();
    void markTonu();
    void tenderAnswers_data();
    void tenderAnswers();
    void tenderStatusName_data();
    void tenderStatusName();
    void bidAnswers_data();
    void bidAnswers();
    void subRecords_data();
    void subRecords();
    void lastStopRule_data();
    void lastStopRule();
    void stopMove_data();
    void stopMove();
    void rejectReasons_data();
    void rejectReasons();
};

void TestOrderActions::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
    // The status cases invoice orders without files: no document is required of them here.
    QVERIFY(server->setPreference(admin, "OrderBolPodRequired", "0"));
}

void TestOrderActions::init()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MacropointEnabled, false);
    server->clearJournal();
}

void TestOrderActions::cleanup()
{
    server->clearScripts();
    session.reset();
}

// Connecting a truck or a carrier and disconnecting: the body (the tracking form's
// block with the action's keys over it), the flag off until the reply is handled,
// the assignment read from the reply; a refused call changes nothing.
void TestOrderActions::assignment_data()
{
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("status");

    const QJsonObject assigned{{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}};
    QTest::newRow("truck") << QJsonObject() << "truck" << "/connect"
                           << QJsonObject{{"truckId", 2}, {"dispatched", true}, {"startPointLocationId", 0},
                                          {"startPointDate", QJsonValue()}}
                           << true << int(Status::Assigned);
    QTest::newRow("carrier") << QJsonObject() << "carrier" << "/connect" << QJsonObject{{"carrierId", 1}} << true
                             << int(Status::Assigned);
    QTest::newRow("truck of an assigned order") << assigned << "truck" << "/connect"
                                                << QJsonObject{{"truckId", 2}, {"dispatched", true},
                                                               {"startPointLocationId", 0}, {"startPointDate", QJsonValue()}}
                                                << false << int(Status::Assigned);
    QTest::newRow("disconnect") << assigned << "disconnect" << "/disconnect" << QJsonObject() << true
                                << int(Status::Unassigned);
    QTest::newRow("disconnect an unassigned order") << QJsonObject() << "disconnect" << "/disconnect" << QJsonObject()
                                                    << false << int(Status::Unassigned);
}

void TestOrderActions::assignment()
{
    QFETCH(QJsonObject, start);
    QFETCH(QString, action);
    QFETCH(QString, tail);
    QFETCH(QJsonObject, body);
    QFETCH(bool, succeeds);
    QFETCH(int, status);

    const qint64 id = makeOrder(start);
    OrderModel model;
    QAbstractItemModelTester tester(model.driversModel());
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    const QString before = driverRows(model);
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy finished(model.macropointModel(), &MacropointOrderModel::macropointOrderCreationFinished);

    if (action == QLatin1String("truck"))
        model.connectTruck(QStringLiteral("2"), QString(), QDateTime(), true);
    else if (action == QLatin1String("carrier"))
        model.connectCarrier(QStringLiteral("1"));
    else
        model.orderDisconnect();
    QCOMPARE(model.connectDisconnectButtonEnabled(), false);
    QCOMPARE(model.macropointModel()->processing(), action != QLatin1String("disconnect"));
    QTRY_VERIFY_WITH_TIMEOUT(model.connectDisconnectButtonEnabled(), 10000);
    QCOMPARE(model.macropointModel()->processing(), false);

    const QJsonArray sent = calls("POST", QStringLiteral("orders/%1%2").arg(id).arg(tail));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()), body);
    QCOMPARE(int(model.status()), status);
    QCOMPARE(errors.isEmpty(), succeeds);
    if (action != QLatin1String("disconnect")) {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), succeeds);
    }
    if (!succeeds) {
        QCOMPARE(driverRows(model), before);
        return;
    }
    const QJsonObject order = stored(id);
    QCOMPARE(model.truckId(), order.value("truckId").isDouble() ? QString::number(order.value("truckId").toInteger()) : QString());
    QCOMPARE(model.carrierId(), order.value("carrierId").isDouble() ? QString::number(order.value("carrierId").toInteger()) : QString());
    QCOMPARE(model.loadedMiles(), order.value("loadedMiles").toDouble());
    QCOMPARE(model.totalMiles(), model.loadedMiles() + model.emptyMiles());
    if (action == QLatin1String("truck")) {
        const QJsonObject driver =
            server->call("GET", QStringLiteral("drivers/%1").arg(order.value("driverId").toInteger()), {}, admin).object();
        QVERIFY2(driverRows(model).contains(driver.value("firstName").toString() + QLatin1Char(' ')
                                            + driver.value("lastName").toString()),
                 qPrintable(driverRows(model)));
        QCOMPARE(model.dispatched(), true);
        QVERIFY(!model.trailerId().isEmpty());
        QCOMPARE(model.powerOnly(), false);
    }
    if (action == QLatin1String("disconnect")) {
        QCOMPARE(model.driverId(), QString());
        QCOMPARE(model.truckId(), QString());
        QVERIFY(!driverRows(model).contains(QLatin1String("=2")));
    }
}

// The connect reply's steps, in order, and replies of the wrong shape: an empty or
// malformed "items" list ends the form's busy state with no other change.
void TestOrderActions::connectReplies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("signalOrder");
    QTest::addColumn<QString>("warningText");
    QTest::addColumn<QString>("drivers");

    const QJsonObject item{{"carrierId", 9}, {"driverId", 31}, {"coDriverId", 32}, {"truckId", 4}, {"trailerId", 8},
                           {"planningUserId", 6}, {"dispatched", true}, {"emptyMiles", 12.5}, {"loadedMiles", 300},
                           {"driver", QJsonObject{{"firstName", "Ann"}, {"lastName", "Lee"}, {"payToOwnerId", 7}}},
                           {"coDriver", QJsonObject{{"firstName", "Bo"}, {"lastName", "Kim"}}},
                           {"startPointDate", "2026-12-19T08:00:00.000Z"}, {"startPointLocationId", 44}};
    const QStringList steps{"carrierIdChanged", "statusChanged", "milesChanged", "startPointChanged", "warning",
                            "dataChanged", "saveEnabled", "macropointOrderCreationFinished"};
    QTest::newRow("every step") << QJsonObject{{"items", QJsonArray{item}}, {"warning", "Driver 31 is off tomorrow"}}
                                << steps << "Driver 31 is off tomorrow" << "Ann Lee=31,Bo Kim=32";
    QStringList quiet = steps;
    quiet.removeAll("warning");
    QTest::newRow("no warning") << QJsonObject{{"items", QJsonArray{item}}, {"warning", ""}} << quiet << "" << "Ann Lee=31,Bo Kim=32";
    QTest::newRow("warning a number") << QJsonObject{{"items", QJsonArray{item}}, {"warning", 5}} << quiet << ""
                                      << "Ann Lee=31,Bo Kim=32";
    QJsonObject noDriver = item;
    noDriver.insert("driver", QJsonValue());
    noDriver.insert("coDriverId", 0);
    QTest::newRow("driver null") << QJsonObject{{"items", QJsonArray{noDriver}}} << quiet << "" << " =31";
    QTest::newRow("empty items") << QJsonObject{{"items", QJsonArray()}, {"warning", "ignored"}} << QStringList() << "" << "";
    QTest::newRow("items not an array") << QJsonObject{{"items", "x"}} << QStringList() << "" << "";
}

void TestOrderActions::connectReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, signalOrder);
    QFETCH(QString, warningText);
    QFETCH(QString, drivers);

    const qint64 id = makeOrder({});
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    server->script("POST", QStringLiteral("orders/%1/connect").arg(id), {answer(200, reply)});
    SignalRecorder recorder(model);
    QSignalSpy warnings(&model, &EditModel::warning);
    model.connectTruck(QStringLiteral("4"), QStringLiteral("44"), QDateTime(), true);
    QTRY_VERIFY_WITH_TIMEOUT(model.connectDisconnectButtonEnabled(), 10000);

    // The steps of the reply itself; the tracking look-up it starts answers later.
    QCOMPARE(recorder
                 .only({"carrierIdChanged", "statusChanged", "milesChanged", "startPointChanged", "warning",
                        "dataChanged", "saveEnabled", "macropointOrderCreationFinished"})
                 .mid(0, signalOrder.size()),
             signalOrder);
    if (signalOrder.isEmpty())
        QVERIFY(recorder.only({"saveEnabled", "macropointOrderCreationFinished"}).isEmpty());
    QCOMPARE(model.macropointModel()->processing(), false);
    QCOMPARE(warnings.isEmpty() ? QString() : warnings.first().first().toString(), warningText);
    QCOMPARE(driverRows(model), drivers);
    if (signalOrder.isEmpty()) {
        QCOMPARE(model.status(), Status::Unassigned);
        QCOMPARE(model.truckId(), QString());
        return;
    }
    QCOMPARE(model.status(), Status::Assigned);
    QCOMPARE(model.carrierId(), QStringLiteral("9"));
    QCOMPARE(model.truckId(), QStringLiteral("4"));
    QCOMPARE(model.trailerId(), QStringLiteral("8"));
    QCOMPARE(model.dispatcher(), QStringLiteral("6"));
    QCOMPARE(model.totalMiles(), 312.5);
    QCOMPARE(model.startPointLocationId(), QStringLiteral("44"));
    QVERIFY(model.startPointDate().isValid());
    QCOMPARE(model.dispatched(), true);
}

// Complete, invoice, hold and release, dispatched: path, body, flag and effect.
void TestOrderActions::statusActions_data()
{
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("messageText");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("hold");

    QTest::newRow("complete") << QJsonObject{{"status", "Invoiced"}} << "complete" << "/complete" << QByteArray("POST")
                              << QJsonObject() << "completeButtonEnabled" << "Order is completed" << int(Status::Completed)
                              << false;
    QTest::newRow("complete on hold") << QJsonObject{{"status", "Invoiced"}, {"hold", true}} << "complete" << "/complete"
                                      << QByteArray("POST") << QJsonObject() << "completeButtonEnabled" << ""
                                      << int(Status::Invoiced) << true;
    QTest::newRow("invoice") << QJsonObject{{"status", "Delivered"}} << "invoice" << "/invoice" << QByteArray("POST")
                             << QJsonObject{{"date", "2026-12-18"}} << "invoiceButtonEnabled" << "Order is invoiced"
                             << int(Status::Invoiced) << false;
    QTest::newRow("hold") << QJsonObject{{"status", "Assigned"}} << "hold" << "/hold" << QByteArray("POST")
                          << QJsonObject{{"reason", "Customs papers"}} << "holdButtonEnabled" << "" << int(Status::Assigned)
                          << true;
    QTest::newRow("release") << QJsonObject{{"status", "Assigned"}, {"hold", true}, {"holdReason", "Customs"}}
                             << "release" << "/unhold" << QByteArray("POST") << QJsonObject() << "holdButtonEnabled" << ""
                             << int(Status::Assigned) << false;
    QTest::newRow("hold a completed order") << QJsonObject{{"status", "Completed"}} << "hold" << "/hold"
                                            << QByteArray("POST") << QJsonObject{{"reason", "Customs papers"}}
                                            << "holdButtonEnabled" << "" << int(Status::Completed) << false;
    QTest::newRow("dispatched") << QJsonObject{{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}} << "dispatched"
                                << "" << QByteArray("PUT") << QJsonObject{{"dispatched", true}} << "" << ""
                                << int(Status::Assigned) << false;
}

void TestOrderActions::statusActions()
{
    QFETCH(QJsonObject, start);
    QFETCH(QString, action);
    QFETCH(QString, tail);
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, body);
    QFETCH(QString, flag);
    QFETCH(QString, messageText);
    QFETCH(int, status);
    QFETCH(bool, hold);

    const qint64 id = makeOrder(start);
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    server->clearJournal();
    QSignalSpy messages(&model, &EditModel::message);
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy saveEnabled(&model, &EditModel::saveEnabled);

    if (action == QLatin1String("complete"))
        model.orderComplete();
    else if (action == QLatin1String("invoice"))
        model.orderInvoice(QDate(2026, 12, 18));
    else if (action == QLatin1String("hold"))
        model.orderHold(QStringLiteral("Customs papers"));
    else if (action == QLatin1String("release"))
        model.orderHold();
    else
        model.markDispatched();
    if (!flag.isEmpty()) {
        QCOMPARE(model.property(flag.toLatin1()).toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(model.property(flag.toLatin1()).toBool(), 10000);
    }
    else
        QTRY_VERIFY_WITH_TIMEOUT(model.dispatched() || !errors.isEmpty(), 10000);
    QVERIFY(settled(model, [&] { return calls(method, QStringLiteral("orders/%1%2").arg(id).arg(tail)).size() == 1; }));
    QCOMPARE(StandInServer::bodyOf(calls(method, QStringLiteral("orders/%1%2").arg(id).arg(tail)).first()), body);
    QCOMPARE(int(model.status()), status);
    QCOMPARE(model.hold(), hold);
    const bool refused = !errors.isEmpty();
    QCOMPARE(int(stored(id).value("hold").toBool()), int(hold));
    if (!messageText.isEmpty())
        QCOMPARE(messages.first().first().toString(), messageText);
    if (action == QLatin1String("hold") && !refused)
        QCOMPARE(model.holdReason(), QStringLiteral("Customs papers"));
    if (action == QLatin1String("release"))
        QCOMPARE(model.holdReason(), QString());
    if (action == QLatin1String("complete") && !refused) {
        // Completing is not followed by a reload; invoicing is.
        QCOMPARE(reloads(id), 0);
        QCOMPARE(saveEnabled.last().first().toBool(), false);
    }
    if (action == QLatin1String("invoice")) {
        QCOMPARE(reloads(id), 1);
        QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    }
    if (action == QLatin1String("dispatched"))
        QCOMPARE(model.dispatched(), true);
}

// Marking dispatched needs an order past Unassigned with a driver or co-driver
// that is not dispatched yet; any other sends nothing.
void TestOrderActions::dispatchedNotSent_data()
{
    QTest::addColumn<QJsonObject>("start");
    QTest::newRow("dispatched already") << QJsonObject{{"status", "Assigned"}, {"driverId", 2}, {"dispatched", true}};
    QTest::newRow("unassigned") << QJsonObject{{"status", "Unassigned"}, {"driverId", 2}};
    QTest::newRow("without drivers") << QJsonObject{{"status", "Assigned"}, {"carrierId", 1}};
}

void TestOrderActions::dispatchedNotSent()
{
    QFETCH(QJsonObject, start);
    const qint64 id = makeOrder(start);
    OrderModel model;
    QVERIFY(open(model, id));
    server->clearJournal();
    model.markDispatched();
    // A call sent after it has been answered: one sent before would be in the journal.
    model.orderHold(QStringLiteral("After the dispatch message"));
    QTRY_VERIFY_WITH_TIMEOUT(model.holdButtonEnabled(), 10000);
    QCOMPARE(calls("POST", QStringLiteral("orders/%1/hold").arg(id)).size(), 1);
    QCOMPARE(server->journal({}, "PUT").size(), 0);
    QCOMPARE(model.dispatched(), start.value("dispatched").toBool());
}

// Clear, void and roll back: query items in their order, the empty body, loading
// on until the reload; roll back's message named by the status the order had.
void TestOrderActions::clearVoidRollBack_data()
{
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("target");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("messageText");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("scripted");     // the stand-in's success answered by the test

    const QJsonObject assigned{{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}};
    QTest::newRow("clear") << assigned << "clear" << 0 << QByteArray("POST") << "/clear"
                           << "clearAssets=true&clearAccessorials=false&clearExtraPay=true" << QJsonObject() << ""
                           << int(Status::Unassigned) << true << false;
    QTest::newRow("void") << assigned << "void" << 0 << QByteArray("POST") << "/void"
                          << "clearAssets=false&clearAccessorials=true&clearExtraPay=false" << QJsonObject() << ""
                          << int(Status::Void) << true << false;
    QTest::newRow("clear a quote") << QJsonObject{{"status", "Quote"}} << "clear" << 0 << QByteArray("POST") << "/clear"
                                   << "clearAssets=true&clearAccessorials=false&clearExtraPay=true" << QJsonObject() << ""
                                   << int(Status::Quote) << false << false;
    const auto rollBack = [](const char *name, const QJsonObject &start, const char *text, Status after,
                             bool succeeds = true, bool scripted = false) {
        QTest::newRow(name) << start << "rollback" << -1 << QByteArray("POST") << "/rollback" << "" << QJsonObject()
                            << QString::fromLatin1(text) << int(after) << succeeds << scripted;
    };
    rollBack("roll back in progress", {{"status", "InProgress"}}, "Order is Unassigned", Status::Unassigned);
    rollBack("roll back void", {{"status", "Void"}}, "Order is Unassigned", Status::Unassigned);
    rollBack("roll back delivered", {{"status", "Delivered"}}, "Order is In Progress", Status::InProgress);
    rollBack("roll back invoiced", {{"status", "Invoiced"}}, "Order is Delivered", Status::Delivered);
    rollBack("roll back invoiced TONU", {{"status", "Invoiced"}, {"tonu", true}}, "Order is TONU", Status::TONU);
    rollBack("roll back completed", {{"status", "Completed"}}, "Order is Invoiced", Status::Invoiced);
    rollBack("roll back assigned, refused", assigned, "", Status::Assigned, false);
    rollBack("roll back assigned, answered", assigned, "Order is ", Status::Assigned, true, true);
    QTest::newRow("roll back TONU") << QJsonObject{{"status", "TONU"}, {"tonu", true}} << "rollback"
                                    << int(Status::InProgress) << QByteArray("PUT") << "" << "" << QJsonObject{{"status", "InProgress"}}
                                    << "Order is In Progress" << int(Status::InProgress) << true << false;
    QTest::newRow("roll back TONU to unassigned") << QJsonObject{{"status", "TONU"}, {"tonu", true}} << "rollback" << -1
                                                  << QByteArray("PUT") << "" << "" << QJsonObject{{"status", "Unassigned"}}
                                                  << "Order is Unassigned" << int(Status::Unassigned) << true << false;
}

void TestOrderActions::clearVoidRollBack()
{
    QFETCH(QJsonObject, start);
    QFETCH(QString, action);
    QFETCH(int, target);
    QFETCH(QByteArray, method);
    QFETCH(QString, tail);
    QFETCH(QString, query);
    QFETCH(QJsonObject, body);
    QFETCH(QString, messageText);
    QFETCH(int, status);
    QFETCH(bool, succeeds);
    QFETCH(bool, scripted);

    const qint64 id = makeOrder(start);
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    if (scripted)
        server->script("*", QStringLiteral("orders/%1%2").arg(id).arg(tail), {answer(200, QJsonObject())});
    server->clearJournal();
    QSignalSpy messages(&model, &EditModel::message);
    QSignalSpy errors(&model, &EditModel::error);
    const char *flag = action == QLatin1String("clear") ? "clearButtonEnabled"
        : action == QLatin1String("void")              ? "voidButtonEnabled"
                                                        : "rollBackButtonEnabled";
    if (action == QLatin1String("clear"))
        model.orderClear(true, false, true);
    else if (action == QLatin1String("void"))
        model.orderVoid(false, true, false);
    else if (target < 0)
        model.orderRollBack();
    else
        model.orderRollBack(Status(target));
    QCOMPARE(model.property(flag).toBool(), false);
    QCOMPARE(model.loading(), true);
    QTRY_VERIFY_WITH_TIMEOUT(model.property(flag).toBool() && !model.loading(), 10000);

    const QJsonArray sent = calls(method, QStringLiteral("orders/%1%2").arg(id).arg(tail));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()), body);
    QStringList items;
    for (const auto &[key, value] : StandInServer::queryOf(sent.first()))
        items << key + QLatin1Char('=') + value;
    QCOMPARE(items.join(QLatin1Char('&')), query);
    QCOMPARE(int(model.status()), status);
    QCOMPARE(errors.isEmpty(), succeeds);
    if (messageText.isEmpty()) {
        QVERIFY(messages.isEmpty());
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), messageText);
    }
    // A refused call reloads nothing; a success reads the order again.
    QCOMPARE(reloads(id), succeeds ? 1 : 0);
}

// A second clear, void or roll back while the first runs (or while the order
// loads), and a TONU roll-back to a status it cannot take, send nothing.
void TestOrderActions::actionsIgnoredWhileBusy()
{
    const qint64 id = makeOrder({{"status", "TONU"}, {"tonu", true}});
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    model.orderRollBack(Status::Delivered);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Select Unassigned, Assigned or In Progress status."));
    QCOMPARE(model.loading(), false);
    QCOMPARE(model.rollBackButtonEnabled(), true);

    model.orderRollBack(Status::Assigned);
    model.orderRollBack(Status::Unassigned);
    model.orderClear(false, false, false);
    model.orderVoid(false, false, false);
    QTRY_VERIFY_WITH_TIMEOUT(model.rollBackButtonEnabled() && !model.loading(), 10000);
    QCOMPARE(calls("PUT", QStringLiteral("orders/%1").arg(id)).size(), 1);
    QCOMPARE(StandInServer::bodyOf(calls("PUT", QStringLiteral("orders/%1").arg(id)).first()),
             QJsonObject({{"status", "Assigned"}}));
    QCOMPARE(calls("POST", QStringLiteral("orders/%1/clear").arg(id)).size(), 0);
    QCOMPARE(calls("POST", QStringLiteral("orders/%1/void").arg(id)).size(), 0);
    // With its flag off the page's button does nothing either.
    model.setVoidButtonEnabled(false);
    model.orderVoid(true, true, true);
    QCOMPARE(model.loading(), false);
    QCOMPARE(calls("POST", QStringLiteral("orders/%1/void").arg(id)).size(), 0);
}

// The steps taken without a call of their own: a new order made a quote, a quote
// made available for the user to save, the order read again after a dispatch.
void TestOrderActions::localSteps()
{
    struct Editor : OrderModel
    {
        using EditModel::recordData;
    };
    Editor quote;
    quote.load(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!quote.loading(), 10000);
    quote.setPickupFrom(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
    quote.setPickupTo(QDateTime(QDate(2026, 12, 20), QTime(12, 0)));
    QSignalSpy pickupTo(&quote, &OrderModel::pickupToChanged);
    quote.makeQuote();
    QCOMPARE(quote.status(), Status::Quote);
    QCOMPARE(quote.qbEnabled(), 0);
    QVERIFY(!quote.pickupFrom().isValid() && !quote.pickupTo().isValid());
    QCOMPARE(pickupTo.size(), 1);
    QCOMPARE(quote.recordData.value("status").toString(), QStringLiteral("Quote"));
    QSignalSpy saveEnabled(&quote, &EditModel::saveEnabled);
    quote.orderAvailable();
    QCOMPARE(quote.status(), Status::Unassigned);
    QCOMPARE(saveEnabled.size(), 1);
    QCOMPARE(saveEnabled.first().first().toBool(), true);

    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}});
    OrderModel order;
    QVERIFY(open(order, id));
    order.setNeedRefreshRoute(false);
    server->clearJournal();
    QSignalSpy afterDispatch(&order, &EditModel::saveEnabled);
    order.updateAfterDispatch();
    QCOMPARE(order.needRefreshRoute(), true);
    QCOMPARE(afterDispatch.size(), 1);
    QCOMPARE(afterDispatch.first().first().toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!order.loading(), 10000);
    QCOMPARE(reloads(id), 1);
}

// The TONU form's body: each key only above 0, the account even empty, the
// destination as a number; the tables the marked order refreshes; a refusal
// ends loading with the server's text and no reload.
void TestOrderActions::markTonu_data()
{
    QTest::addColumn<QVariantMap>("form");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("charges");
    QTest::addColumn<bool>("extraPay");

    QTest::newRow("only a fee") << QVariantMap{{"customerRate", 150.0}} << QJsonObject{{"customerRate", 150}} << true
                                << true << false;
    QTest::newRow("driver without account")
        << QVariantMap{{"driverRate", 80.0}, {"driverChargeDate", QDate(2026, 12, 18)}}
        << QJsonObject{{"driverRate", 80}, {"driverAccountId", ""}, {"driverChargeDate", "2026-12-18"}} << true << false
        << true;
    QTest::newRow("co-driver rate 0") << QVariantMap{{"coDriverRate", 0.0}, {"coDriverChargeAccountId", "3"},
                                                     {"coDriverChargeDate", QDate(2026, 12, 18)}}
                                      << QJsonObject() << true << false << false;
    QTest::newRow("end date without destination")
        << QVariantMap{{"movementEndDate", QDateTime(QDate(2026, 12, 18), QTime(15, 0), Qt::UTC)}}
        << QJsonObject{{"movementEndDate", "@date"}} << true << false << false;
    QTest::newRow("destination") << QVariantMap{{"movementDestinationId", "3"}}
                                 << QJsonObject{{"movementDestinationId", 3}} << true << false << false;
    QTest::newRow("nothing entered") << QVariantMap() << QJsonObject() << true << false << false;
    QTest::newRow("co-driver the order lacks") << QVariantMap{{"coDriverRate", 40.0}}
                                               << QJsonObject{{"coDriverRate", 40}, {"coDriverAccountId", ""},
                                                              {"coDriverChargeDate", QJsonValue()}}
                                               << false << false << false;
}

void TestOrderActions::markTonu()
{
    QFETCH(QVariantMap, form);
    QFETCH(QJsonObject, body);
    QFETCH(bool, succeeds);
    QFETCH(bool, charges);
    QFETCH(bool, extraPay);

    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}});
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    auto *tonu = qobject_cast<OrderTonuModel *>(model.tonuModel());
    QVERIFY(tonu);
    for (auto it = form.constBegin(); it != form.constEnd(); ++it)
        QVERIFY(tonu->setProperty(it.key().toLatin1(), it.value()));
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy processing(tonu, &OrderTonuModel::processingChanged);
    model.markTonu();
    QCOMPARE(model.loading(), true);
    QCOMPARE(tonu->processing(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!tonu->processing() && !model.loading(), 10000);
    QCOMPARE(processing.size(), 2);

    const QJsonArray sent = calls("POST", QStringLiteral("orders/%1/mark-tonu").arg(id));
    QCOMPARE(sent.size(), 1);
    QJsonObject sentBody = StandInServer::bodyOf(sent.first());
    if (body.value("movementEndDate") == QJsonValue("@date")) {
        QVERIFY(QDateTime::fromString(sentBody.value("movementEndDate").toString(), Qt::ISODateWithMs).isValid());
        sentBody.insert("movementEndDate", "@date");
    }
    QCOMPARE(sentBody, body);
    QCOMPARE(errors.isEmpty(), succeeds);
    QCOMPARE(model.status(), succeeds ? Status::TONU : Status::Assigned);
    const auto reselected = [&](const QString &segment) {
        return calls("GET", QStringLiteral("orders/%1/%2/list").arg(id).arg(segment)).size();
    };
    if (succeeds) {
        QCOMPARE(model.tonu(), true);
        // The charges and extra pay are listed again by the reload's own refresh too:
        // only the form's amounts add a reselect of their own.
        QVERIFY(reselected(QStringLiteral("charges")) >= (charges ? 1 : 0));
        QVERIFY(reselected(QStringLiteral("driver-charges")) >= (extraPay ? 1 : 0));
        QCOMPARE(rowsOf(id, QStringLiteral("charges")).size(), charges ? 1 : 0);
        QCOMPARE(rowsOf(id, QStringLiteral("driver-charges")).size(), extraPay ? 1 : 0);
    } else {
        QCOMPARE(reloads(id), 0);
    }
}

// The tender answers: the first reject call only queues the tender for the
// dialog; the second sends the reason chosen with its description; a rejection
// leaves the order rejected, void and off hold (the queue cleared also on failure);
// an acceptance changes nothing before the reload; warnings come as one text.
void TestOrderActions::tenderAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonArray>("script");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("warningText");

    QTest::newRow("reject") << "reject" << QJsonArray() << true << "";
    QTest::newRow("reject refused") << "reject" << QJsonArray{answer(409, QJsonObject{{"message", "Too late"}})} << false
                                    << "";
    QTest::newRow("accept") << "accept" << QJsonArray() << true << "";
    QTest::newRow("accept with two warnings")
        << "accept" << QJsonArray{answer(200, QJsonObject{{"warnings", QJsonArray{"First", "Second"}}})} << true
        << "First\nSecond";
    QTest::newRow("accept refused") << "accept" << QJsonArray{answer(409, QJsonObject{{"message", "Canceled"}})} << false
                                    << "";
}

void TestOrderActions::tenderAnswers()
{
    QFETCH(QString, action);
    QFETCH(QJsonArray, script);
    QFETCH(bool, succeeds);
    QFETCH(QString, warningText);

    const qint64 tender = server->callJson("POST", QStringLiteral("edi-tenders"),
                                           {{"loadNumber", "TL-9"}, {"status", "Available"}}, admin)
                              .object().value("id").toInteger();
    const qint64 id = makeOrder({{"tenderId", tender}, {"hold", true}, {"loadNumber", "TL-9"}});
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    auto *queue = qobject_cast<RejectTenderListModel *>(model.rejectTenderModel());
    QAbstractItemModelTester tester(queue);
    const QString path = QStringLiteral("edi-tenders/%1/%2").arg(tender).arg(action);
    if (!script.isEmpty())
        server->script("POST", path, script);
    server->clearJournal();
    QSignalSpy startReject(&model, &OrderModel::startReject);
    QSignalSpy warnings(&model, &EditModel::warning);
    QSignalSpy errors(&model, &EditModel::error);

    if (action == QLatin1String("reject")) {
        model.rejectTender();
        QCOMPARE(startReject.size(), 1);
        QCOMPARE(queue->rowCount(), 1);
        QCOMPARE(queue->index(0).data(RejectTenderListModel::IdRole).toUInt(), uint(tender));
        QCOMPARE(queue->index(0).data(RejectTenderListModel::LoadNumberRole).toString(), QStringLiteral("TL-9"));
        QCOMPARE(calls("POST", path).size(), 0);
        queue->setReason(0, QStringLiteral("D02"));
        model.rejectTender();
        QCOMPARE(startReject.size(), 1);
    } else {
        model.acceptTender();
    }
    QCOMPARE(model.loading(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading() && (!errors.isEmpty() || reloads(id) > 0), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);

    const QJsonArray sent = calls("POST", path);
    QCOMPARE(sent.size(), 1);
    if (action == QLatin1String("reject")) {
        QCOMPARE(StandInServer::bodyOf(sent.first()),
                 QJsonObject({{"id", tender}, {"reason", "D02"}, {"description", "Driver Not Available"}}));
        QCOMPARE(queue->rowCount(), 0);
    } else {
        QCOMPARE(StandInServer::bodyOf(sent.first()), QJsonObject());
    }
    QCOMPARE(errors.isEmpty(), succeeds);
    QCOMPARE(warnings.isEmpty() ? QString() : warnings.first().first().toString(), warningText);
    const bool rejected = succeeds && action == QLatin1String("reject");
    QCOMPARE(model.status(), rejected ? Status::Void : Status::Unassigned);
    QCOMPARE(model.hold(), !rejected);
    QCOMPARE(model.tenderRejected(), rejected);
}

// The shown tender state: empty for an order without tender, whatever its number.
void TestOrderActions::tenderStatusName_data()
{
    QTest::addColumn<QString>("tenderId");
    QTest::addColumn<int>("tenderStatus");
    QTest::addColumn<QString>("name");

    QTest::newRow("no tender, status 4") << "" << 4 << "";
    QTest::newRow("updated") << "7" << 4 << "Updated";
    QTest::newRow("available") << "7" << 0 << "Available";
    QTest::newRow("canceled") << "7" << 1 << "Canceled";
    QTest::newRow("unknown") << "7" << -1 << "";
}

void TestOrderActions::tenderStatusName()
{
    QFETCH(QString, tenderId);
    QFETCH(int, tenderStatus);
    QFETCH(QString, name);

    OrderModel model;
    model.setTenderId(tenderId);
    model.setTenderStatus(tenderStatus);
    QCOMPARE(model.getTenderStatusName(), name);
}

// A bid approved: its carrier and price on the order, Assigned, the bids listed
// again; rejected: no carrier, Unassigned. A refusal or a reply of the wrong shape
// keeps what the order had.
void TestOrderActions::bidAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonArray>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("carrierId");
    QTest::addColumn<double>("targetCost");

    QTest::newRow("approve") << "approve" << QJsonArray() << int(Status::Assigned) << "2" << 1325.0;
    QTest::newRow("approve with a price as text")
        << "approve" << QJsonArray{answer(200, QJsonObject{{"carrierId", 2}, {"price", "1325"}})} << int(Status::Assigned)
        << "2" << 900.0;
    QTest::newRow("approve refused") << "approve" << QJsonArray{answer(409, QJsonObject{{"message", "Taken"}})}
                                     << int(Status::Unassigned) << "" << 900.0;
    QTest::newRow("reject") << "reject" << QJsonArray() << int(Status::Unassigned) << "" << 900.0;
}

void TestOrderActions::bidAnswers()
{
    QFETCH(QString, action);
    QFETCH(QJsonArray, script);
    QFETCH(int, status);
    QFETCH(QString, carrierId);
    QFETCH(double, targetCost);

    const qint64 id = makeOrder({{"payUnit", 900}});
    const qint64 bid = server->callJson("POST", QStringLiteral("orders/%1/bids").arg(id),
                                        {{"price", 1325.0}, {"carrierId", 2}}, admin)
                           .object().value("id").toInteger();
    QVERIFY(bid > 0);
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    const QString path = QStringLiteral("orders/%1/bids/%2/%3").arg(id).arg(bid).arg(action);
    if (!script.isEmpty())
        server->script("POST", path, script);
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    const char *flag = action == QLatin1String("approve") ? "approveBidsEnabled" : "rejectBidsEnabled";
    if (action == QLatin1String("approve"))
        model.approveBids(QString::number(bid));
    else
        model.rejectBids(QString::number(bid));
    QCOMPARE(model.property(flag).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(model.property(flag).toBool(), 10000);
    QCOMPARE(calls("POST", path).size(), 1);
    QCOMPARE(StandInServer::bodyOf(calls("POST", path).first()), QJsonObject());
    QCOMPARE(int(model.status()), status);
    QCOMPARE(model.carrierId(), carrierId);
    QCOMPARE(model.targetCost(), targetCost);
    QCOMPARE(errors.isEmpty(), script.isEmpty() || script.first()["status"].toInt() == 200);
    if (errors.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(calls("GET", QStringLiteral("orders/%1/bids/list").arg(id)).size() > 0, 10000);
}

// Sub-record removals: the path (ids as the caller passed them, safely in one
// segment), the body, the tables listed again; ids that name nothing send nothing.
void TestOrderActions::subRecords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("reselected");

    QTest::newRow("charge") << "charge" << "@charge" << QByteArray("DELETE") << "/charges/@charge" << QJsonObject()
                            << QStringList{"history", "charges"};
    QTest::newRow("charge id 0") << "charge" << "0" << QByteArray("DELETE") << "" << QJsonObject() << QStringList();
    QTest::newRow("charge id empty") << "charge" << "" << QByteArray("DELETE") << "" << QJsonObject() << QStringList();
    QTest::newRow("charge id a/b") << "charge" << "a/b" << QByteArray("DELETE") << "/charges/a/b" << QJsonObject()
                                   << QStringList();
    QTest::newRow("co-driver's extra pay") << "extraPay" << "@extraPay" << QByteArray("DELETE") << "@payPath"
                                           << QJsonObject() << QStringList{"driver-charges", "history"};
    QTest::newRow("extra pay not listed") << "extraPay" << "999999" << QByteArray("DELETE") << "" << QJsonObject()
                                          << QStringList();
    QTest::newRow("express code") << "expressCode" << "@code" << QByteArray("PUT") << "express-codes/@code"
                                  << QJsonObject{{"orderId", QJsonValue()}} << QStringList{"money-codes", "history"};
    QTest::newRow("express code abc") << "expressCode" << "abc" << QByteArray("PUT") << "express-codes/abc"
                                      << QJsonObject{{"orderId", QJsonValue()}} << QStringList();
    QTest::newRow("add LTL") << "addLtl" << "@ltl" << QByteArray("POST") << "/add-ltl" << QJsonObject{{"ltlOrderId", "@ltl"}}
                             << QStringList{"stops"};
    QTest::newRow("add LTL abc") << "addLtl" << "abc" << QByteArray("POST") << "/add-ltl" << QJsonObject{{"ltlOrderId", 0}}
                                 << QStringList();
    QTest::newRow("delete LTL") << "deleteLtl" << "@ltl" << QByteArray("POST") << "/delete-ltl"
                                << QJsonObject{{"ltlOrderId", "@ltl"}} << QStringList();
    QTest::newRow("empty move") << "emptyMove" << "@leg" << QByteArray("POST") << "/movements/@leg/delete-empty-move"
                                << QJsonObject() << QStringList{"movements"};
}

void TestOrderActions::subRecords()
{
    QFETCH(QString, action);
    QFETCH(QString, argument);
    QFETCH(QByteArray, method);
    QFETCH(QString, tail);
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, reselected);

    // An order driven by a driver and a co-driver, with a charge, the co-driver's
    // extra pay, an express code, an empty leg and an LTL order to carry.
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}, {"coDriverId", 3}});
    const auto post = [&](const QString &path, const QJsonObject &values) {
        return server->callJson("POST", path, values, admin).object().value("id").toInteger();
    };
    QMap<QString, QString> ids;
    ids["@charge"] = QString::number(post(QStringLiteral("orders/%1/charges").arg(id), {{"type", "Lumper"}, {"rate", 85}}));
    ids["@extraPay"] = QString::number(post(QStringLiteral("drivers/3/charges"),
                                            {{"orderId", id}, {"date", "2026-12-18"}, {"type", "Earnings"},
                                             {"subtype", "None"}, {"rate", 30}}));
    ids["@code"] = QString::number(post(QStringLiteral("express-codes"), {{"orderId", id}, {"code", "EC-7"}, {"driverId", 2}}));
    ids["@leg"] = QString::number(post(QStringLiteral("orders/%1/movements").arg(id), {{"status", "Empty"}, {"truckId", 2}}));
    const qint64 ltl = makeOrder({{"ltl", true}});
    ids["@ltl"] = QString::number(ltl);
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
        QVERIFY2(it.value().toLongLong() > 0, qPrintable(it.key()));
    if (action == QLatin1String("deleteLtl"))
        server->callJson("POST", QStringLiteral("orders/%1/add-ltl").arg(id), {{"ltlOrderId", ltl}}, admin);
    ids["@payPath"] = QStringLiteral("drivers/3/charges/%1").arg(ids["@extraPay"]);
    const auto fill = [&ids](QString text) {
        for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
            text.replace(it.key(), it.value());
        return text;
    };

    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY(model.stopsLoaded() && !model.loadingInfoTable());
    model.extraPayModel()->select();
    QTRY_VERIFY_WITH_TIMEOUT(model.extraPayModel()->rowCount() == 1, 10000);
    server->clearJournal();
    QSignalSpy errors(&model, &EditModel::error);
    const QString id_ = fill(argument);
    if (action == QLatin1String("charge"))
        model.deleteCharge(id_);
    else if (action == QLatin1String("extraPay"))
        model.deleteExtraPay(id_);
    else if (action == QLatin1String("expressCode"))
        model.deleteExpressCodes(id_);
    else if (action == QLatin1String("addLtl"))
        model.addLTL(id_);
    else if (action == QLatin1String("deleteLtl"))
        model.deleteLTL(id_);
    else {
        QCOMPARE(model.deleteEmptyMoveEnabled(), true);
        model.deleteEmptyMove(id_.toUInt());
        QCOMPARE(model.deleteEmptyMoveEnabled(), false);
        QTRY_VERIFY_WITH_TIMEOUT(model.deleteEmptyMoveEnabled(), 10000);
    }
    if (tail.isEmpty()) {
        // Refused before any call is made: a call answered after it finds none before it.
        model.orderHold(QStringLiteral("After the refused removal"));
        QTRY_VERIFY_WITH_TIMEOUT(model.holdButtonEnabled() && model.hold(), 10000);
        QCOMPARE(server->journal({}, method).size(), 0);
        QVERIFY(errors.isEmpty());
        return;
    }
    const QString expected = tail.startsWith(QLatin1Char('/')) ? QStringLiteral("orders/%1").arg(id) + fill(tail) : fill(tail);
    QTRY_COMPARE_WITH_TIMEOUT(calls(method, expected).size(), 1, 10000);
    QJsonObject sentBody = StandInServer::bodyOf(calls(method, expected).first());
    QJsonObject wanted = body;
    if (wanted.value("ltlOrderId") == QJsonValue("@ltl"))
        wanted.insert("ltlOrderId", ltl);
    QCOMPARE(sentBody, wanted);
    for (const QString &segment : reselected)
        QTRY_VERIFY2_WITH_TIMEOUT(calls("GET", QStringLiteral("orders/%1/%2/list").arg(id).arg(segment)).size() > 0,
                                  qPrintable(segment), 10000);
    if (reselected.isEmpty() && action != QLatin1String("deleteLtl"))
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    if (action == QLatin1String("addLtl") && !reselected.isEmpty()) {
        QCOMPARE(model.needRefreshRoute(), true);
        QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded(), 10000);
        QCOMPARE(stored(ltl).value("generalOrderId").toInteger(), id);
    }
    if (action == QLatin1String("deleteLtl"))
        QTRY_COMPARE_WITH_TIMEOUT(stored(ltl).value("generalOrderId").toInteger(), 0, 10000);
}

// Deleting the last stop after one the truck has reached reloads the whole order;
// any other deletion lists the stops again. Ids that name no stop send nothing.
void TestOrderActions::lastStopRule_data()
{
    QTest::addColumn<QString>("previousStatus");
    QTest::addColumn<QString>("lastType");
    QTest::addColumn<int>("deleted");    // the row deleted
    QTest::addColumn<bool>("reloads");

    QTest::newRow("last delivery after a dispatched stop") << "Dispatched" << "Delivery" << 1 << true;
    QTest::newRow("last stop after a checked-in stop") << "CheckedIn" << "Stop" << 1 << true;
    QTest::newRow("last delivery after an available stop") << "Available" << "Delivery" << 1 << false;
    // A dispatched stop is not deleted (the stand-in refuses it): the first row deleted is an available one.
    QTest::newRow("the first row") << "Available" << "Delivery" << 0 << false;
    QTest::newRow("last pickup after a dispatched stop") << "Dispatched" << "Pickup" << 1 << false;
}

void TestOrderActions::lastStopRule()
{
    QFETCH(QString, previousStatus);
    QFETCH(QString, lastType);
    QFETCH(int, deleted);
    QFETCH(bool, reloads);

    // No pickup or delivery: the order holds only the stops made here.
    const qint64 id = makeOrder({{"status", "InProgress"}, {"pickupId", QJsonValue()}, {"deliveryId", QJsonValue()}});
    QList<QString> stops;
    stops << QString::number(server->callJson("POST", QStringLiteral("orders/%1/stops").arg(id),
                                              {{"type", "Pickup"}, {"status", previousStatus}, {"priority", 1}}, admin)
                                 .object().value("id").toInteger());
    stops << QString::number(server->callJson("POST", QStringLiteral("orders/%1/stops").arg(id),
                                              {{"type", lastType}, {"status", ""}, {"priority", 2}}, admin)
                                 .object().value("id").toInteger());
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded() && model.stopsModel()->rowCount() == 2, 10000);
    server->clearJournal();
    model.deleteStop(QStringLiteral("0"));
    model.deleteStop(QString());
    QSignalSpy saveEnabled(&model, &EditModel::saveEnabled);
    model.deleteStop(stops.at(deleted));
    QTRY_COMPARE_WITH_TIMEOUT(calls("DELETE", QStringLiteral("orders/%1/stops/%2").arg(id).arg(stops.at(deleted))).size(), 1,
                              10000);
    QCOMPARE(server->journal({}, "DELETE").size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded() && !model.loading() && model.stopsModel()->rowCount() == 1, 10000);
    QCOMPARE(this->reloads(id), reloads ? 1 : 0);
    QCOMPARE(saveEnabled.size(), reloads ? 1 : 0);
    QCOMPARE(model.needRefreshRoute(), true);
}

// A stop moved: both ids as numbers in the path, the row that follows it selected
// once the stops are listed again, the start point checked once; a refused move
// selects nothing and ends the stops' wait at once.
void TestOrderActions::stopMove_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("selected");
    // The stops were being read again (from before the move) when the move was answered.
    QTest::addColumn<bool>("reloading");

    QTest::newRow("third up") << 2 << true << true << 1 << false;
    QTest::newRow("first down") << 0 << false << true << 1 << false;
    QTest::newRow("first up") << 0 << true << false << -1 << false;
    QTest::newRow("third up, stops reloading") << 2 << true << true << 1 << true;
}

void TestOrderActions::stopMove()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, succeeds);
    QFETCH(int, selected);
    QFETCH(bool, reloading);

    // No pickup or delivery: the order holds only the stops made here.
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 2}, {"driverId", 2}, {"pickupId", QJsonValue()},
                                 {"deliveryId", QJsonValue()}});
    QStringList stops;
    for (const char *type : {"Pickup", "Stop", "Delivery"})
        stops << QString::number(server->callJson("POST", QStringLiteral("orders/%1/stops").arg(id),
                                                  {{"type", QLatin1String(type)}, {"priority", int(stops.size()) + 1},
                                                   {"scheduledDateFrom", "2026-12-20T08:00:00Z"}},
                                                  admin)
                                     .object().value("id").toInteger());
    OrderModel model;
    QVERIFY(open(model, id));
    QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded() && model.stopsModel()->rowCount() == 3, 10000);
    server->clearJournal();
    QSignalSpy selectRow(&model, &OrderModel::selectStopRow);
    QSignalSpy errors(&model, &EditModel::error);
    if (reloading) {
        // The old order of the stops is answered after the move.
        server->script("GET", QStringLiteral("orders/%1/stops/list").arg(id),
                       {QJsonObject{{"pass", true}, {"delayMs", 400}}});
        model.updateStopsTable();
    }
    if (up)
        model.moveStopUp(row);
    else
        model.moveStopDown(row);
    QCOMPARE(model.stopsLoaded(), false);
    const QString path = QStringLiteral("orders/%1/stops/%2/%3").arg(id).arg(stops.at(row)).arg(up ? "move-up" : "move-down");
    QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded(), 10000);
    QCOMPARE(calls("POST", path).size(), 1);
    QCOMPARE(errors.isEmpty(), succeeds);
    if (!succeeds) {
        QCOMPARE(selectRow.size(), 0);
        QCOMPARE(calls("GET", QStringLiteral("trucks/2/start-point")).size(), 0);
        return;
    }
    QCOMPARE(selectRow.size(), 1);
    QCOMPARE(selectRow.first().first().toInt(), selected);
    QCOMPARE(model.stopsModel()->rowId(selected), stops.at(row));
    QCOMPARE(calls("GET", QStringLiteral("orders/%1/stops/list").arg(id)).size(), reloading ? 2 : 1);
    QTRY_COMPARE_WITH_TIMEOUT(calls("GET", QStringLiteral("trucks/2/start-point")).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(model.findChildren<TruckStartPointFinder *>().isEmpty(), 10000);
    QCOMPARE(model.needRefreshRoute(), true);
    // Only the first listing after the move checks the start point again: a check
    // would have started its finder by the time the stops are loaded.
    QSignalSpy listed(qobject_cast<HttpTableModel *>(model.stopsModel()), &HttpTableModel::rowsLoaded);
    model.updateStopsTable();
    QVERIFY(listed.wait(10000));
    QVERIFY(model.findChildren<TruckStartPointFinder *>().isEmpty());
}

// The EDI reject reasons: 29 codes in the partners' order, each described exactly.
void TestOrderActions::rejectReasons_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << "REJ" << "Rejected - Insufficient or Incorrect Information";
    QTest::newRow("last") << "TPW" << "Top Position Cannot Handle Unit Assigned because of Width";
    QTest::newRow("middle") << "MPW" << "Middle Position Cannot Handle Unit Assigned because of Width";
    QTest::newRow("lower case") << "mpw" << "";
    QTest::newRow("empty") << "" << "";
}

void TestOrderActions::rejectReasons()
{
    QFETCH(QString, code);
    QFETCH(QString, text);

    QCOMPARE(RejectReasonsModel::reasonText(code), text);
    RejectReasonsModel reasons;
    QAbstractItemModelTester tester(&reasons);
    QCOMPARE(reasons.rowCount(), 29);
    QCOMPARE(reasons.index(0).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("REJ"));
    QCOMPARE(reasons.index(28).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("TPW"));
    // "D02" comes between "A43" and "A53", as the partners list it.
    QCOMPARE(reasons.index(5).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("D02"));
    QCOMPARE(reasons.roleNames().value(SuggestionsListModel::TextRole), QByteArray("text"));
    for (int row = 0; row < reasons.rowCount(); ++row) {
        const QModelIndex index = reasons.index(row);
        QCOMPARE(index.data(SuggestionsListModel::TextRole).toString(),
                 RejectReasonsModel::reasonText(index.data(SuggestionsListModel::ItemIdRole).toString()));
    }
}

QTEST_MAIN(TestOrderActions)
#include "tst_orderactions.moc"
