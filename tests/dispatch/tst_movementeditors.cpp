// The movement editor and the empty-move editor against the stand-in over
// 127.0.0.1: what they ask for and in which order, how a movement reply becomes
// the editor's state, which distance reply counts when origins change quickly or
// the record is read again, what a save sends for the user's rights, and the
// stand-in's own rules for both saves.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/movements/dispatchemptymovemodel.h"
#include "gui/models/movements/ordermovementmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QueryItems = QList<QPair<QString, QString>>;

namespace {

QJsonObject passAfter(int delayMs)
{
    return QJsonObject{{"pass", true}, {"delayMs", delayMs}};
}

// The same step without a delay. It usually follows a slow or failing step in one script, as the
// steps are used up in the order of the requests.
QJsonObject passNow()
{
    return QJsonObject{{"pass", true}};
}

// Turns journal entries into short texts that can be compared as one list, so that a test checks
// the calls and their order together. A GET of ".../api/app/drivers/groups" becomes "GET
// drivers/groups". The query is left out, so a test that needs it reads it from the entry itself.
QStringList paths(const QJsonArray &calls)
{
    QStringList list;
    for (const QJsonValue &call : calls) {
        // The event stream opens beside every session.
        if (call.toObject().value("path").toString().endsWith("server-events"))
            continue;
        list.append(call.toObject().value("method").toString() + ' '
                    + call.toObject().value("path").toString().section("/api/app/", 1));
    }
    return list;
}

// The editors take and return ids as text, while the records created here are kept as numbers.
// Expected values go through this function before they are compared.
QString id(qint64 number)
{
    return QString::number(number);
}

// Accepts an id sent as a number or as text. Null, an absent key and text that is no number all
// give 0, which the tests read as "no id", for example for a dropped trailer.
qint64 idOfJson(const QJsonValue &value)
{
    return value.isDouble() ? value.toInteger() : value.toString().toLongLong();
}

} // namespace

class TestMovementEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void movementLoadAsksGroupsThenRecord();
    void movementReply_data();
    void movementReply();
    void settlementRule_data();
    void settlementRule();
    void movementLoadFailures_data();
    void movementLoadFailures();
    void originMeasuresTheDistance();
    void originWithoutMeasure_data();
    void originWithoutMeasure();
    void latestOriginWins();
    void reloadDropsTheMeasurement();
    void oddDistanceReplies_data();
    void oddDistanceReplies();
    void movementSaveBody_data();
    void movementSaveBody();
    void movementSaveWithoutRecord();
    void standInMovementRights_data();
    void standInMovementRights();

    void groupsLoadedOncePerEditor();
    void groupsFailureThenRetry();
    void groupsListedTwiceAddedOnce();

    void emptyMoveLoad();
    void emptyMoveInfoWithoutTruck();
    void emptyMoveReloadClears();
    void emptyMoveDestination_data();
    void emptyMoveDestination();
    void emptyMoveLatestDestinationWins();
    void emptyMoveSaveBody();
    void standInAddsEmptyMove_data();
    void standInAddsEmptyMove();
    void demoWalk();

private:
    void useRights(const QList<int> &rights);
    qint64 create(const QString &path, const QJsonObject &record) const;
    qint64 movement(qint64 order, const QJsonObject &fields) const;
    std::unique_ptr<OrderMovementModel> loadedMovement(qint64 order, qint64 movementId);
    std::unique_ptr<DispatchEmptyMoveModel> loadedEmptyMove(qint64 order, qint64 movementId);
    double measured(qint64 origin, qint64 destination) const;

    // Members are destroyed in reverse order: the session goes before the server it talks to, and
    // the server before the temporary home.
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers for direct calls that prepare or read back records. They do not depend on the rights
    // a test gives the editor's user.
    QList<StandInServer::Header> admin;
    // Ids of the shared records. They are filled once in initTestCase() and stay the same for the
    // whole run.
    qint64 yard = 0;         // no drop and hook
    qint64 dropYard = 0;     // drop and hook
    qint64 dock = 0;
    qint64 nowhere = 0;      // no map position
    qint64 order = 0;
    qint64 pastOrder = 0;
    qint64 truck = 0;
    qint64 trailer = 0;
    qint64 spareTrailer = 0;
    qint64 groupA = 0;
    qint64 groupB = 0;
};

// Builds everything the tests share. When a check fails here, Qt Test runs none of the test
// functions, so they can rely on each id being set.
void TestMovementEditors::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // The type must be known to the meta-object system before a queued signal or a signal spy can
    // carry it.
    qRegisterMetaType<HttpResult>();
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
    // The three places made with this function have different coordinates, so a distance between
    // two of them is above zero. That lets a test tell a real measurement from the 0.0 of "not
    // measured".
    const auto place = [this](const char *name, double latitude, double longitude, bool dropAndHook) {
        return create("locations", {{"name", name}, {"latitude", latitude}, {"longitude", longitude},
                                    {"state", "IL"}, {"fullAddress", QString(name) + ", Chicago, IL"},
                                    {"dropAndHook", dropAndHook}});
    };
    yard = place("Test Yard", 41.85, -87.65, false);
    dropYard = place("Test Drop Yard", 41.60, -87.30, true);
    dock = place("Test Dock", 42.05, -88.05, false);
    // Without latitude and longitude there is nothing to measure from. oddDistanceReplies() relies
    // on that.
    nowhere = create("locations", {{"name", "Test Nowhere"}});
    order = create("orders", {{"status", "Assigned"}});
    pastOrder = create("orders", {{"status", "Delivered"}, {"powerOnly", true}});
    truck = create("trucks", {{"unitNumber", "TK-901"}});
    trailer = create("trailers", {{"unitNumber", "TR-901"}});
    spareTrailer = create("trailers", {{"unitNumber", "TR-902"}});
    groupA = create("driver-groups", {{"name", "Test Group A"}});
    groupB = create("driver-groups", {{"name", "Test Group B"}});
    // create() returns 0 after a failure and only warns, so the ids are checked here, before a
    // test can send a 0 in a path or a body.
    for (const qint64 created : {yard, dropYard, dock, nowhere, order, pastOrder, truck, trailer, spareTrailer, groupA,
                                 groupB})
        QVERIFY(created > 0);
}

// The rights and the configuration value live in process-wide objects, and scripts live in the
// shared server. All of them are set back before each test, because a test may change them or stop
// at a failed check with script steps left over.
void TestMovementEditors::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    // The trailer drop limitation is off by default. emptyMoveDestination() turns it on for the
    // client in some of its rows.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TrailerDropLimitation, "0");
}

// The editors are locals of the test functions, so they are gone before their session is dropped
// here.
void TestMovementEditors::cleanup()
{
    session.reset();
}

// Replaces the administrator type that init() has set, so that the given list decides. It must run
// before the editor loads and saves; init() sets the administrator type again for the next test.
void TestMovementEditors::useRights(const QList<int> &rights)
{
    RightsChecker::instance().setUserType(1);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// Posts a record as the administrator and returns its new id. A refused record gives a warning
// with the reply and the id 0, as the reply then holds no numeric "id"; the function itself does
// not fail the test.
qint64 TestMovementEditors::create(const QString &path, const QJsonObject &record) const
{
    const StandInServer::Reply reply = server->callJson("POST", path, record, admin);
    if (reply.status != 200)
        qWarning() << path << reply.status << reply.body;
    return reply.object().value("id").toInteger();
}

// Creates an empty leg from yard to dock with a distance of 12.5 and a pay of 40. Several tests
// compare with these two figures, so a change here must be followed there. There is no trailer
// unless the caller names one.
qint64 TestMovementEditors::movement(qint64 orderId, const QJsonObject &fields) const
{
    QJsonObject record{{"status", "Empty"}, {"truckId", truck}, {"locationId", yard}, {"locationEndId", dock},
                       {"distance", 12.5}, {"payUnit", 40.0}, {"priority", 1}};
    // insert() replaces a key that is already there, so {"locationEndId", yard} turns the default
    // leg into one that ends at the yard. A null value is kept as an explicit null in the request.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    return create(QStringLiteral("orders/%1/movements").arg(orderId), record);
}

// A null pointer means only that the load did not settle in time. A load that ended with an error
// still gives an editor, so callers check errorText() as well when they need a clean load.
std::unique_ptr<OrderMovementModel> TestMovementEditors::loadedMovement(qint64 orderId, qint64 movementId)
{
    auto editor = std::make_unique<OrderMovementModel>();
    // The order id is part of the path of the movement, so it has to be set before the load.
    editor->setOrderId(id(orderId));
    if (!loadAndSettle(*editor, id(movementId)))
        return nullptr;
    return editor;
}

// This editor holds both ids itself, as unsigned numbers, so the load gets an empty id. As with
// loadedMovement(), a null pointer means a load that did not settle.
std::unique_ptr<DispatchEmptyMoveModel> TestMovementEditors::loadedEmptyMove(qint64 orderId, qint64 movementId)
{
    auto editor = std::make_unique<DispatchEmptyMoveModel>();
    editor->setOrderId(uint(orderId));
    editor->setMovementId(uint(movementId));
    if (!loadAndSettle(*editor, QString()))
        return nullptr;
    return editor;
}

double TestMovementEditors::measured(qint64 origin, qint64 destination) const
{
    return server->callJson("POST", "maps/distance", {{"ids", QJsonArray{id(origin), id(destination)}}}, admin)
        .object().value("distance").toDouble();
}

// The groups come first, then the movement with its query items in their order.
void TestMovementEditors::movementLoadAsksGroupsThenRecord()
{
    const qint64 leg = movement(order, {});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    QVERIFY2(editor->errorText().isEmpty(), qPrintable(editor->errorText()));
    // The journal was cleared before sign-in, so the list also shows that nothing else under this
    // path was read on the way. The leg itself was made with a POST and does not appear.
    const QJsonArray calls = server->journal("/api/app/", "GET");
    QCOMPARE(paths(calls), (QStringList{"GET drivers/groups", QStringLiteral("GET orders/%1/movements/%2").arg(order).arg(leg)}));
    const auto record = std::find_if(calls.begin(), calls.end(), [](const QJsonValue &call) {
        return call.toObject().value("path").toString().contains("/movements/");
    });
    QVERIFY(record != calls.end());
    const QueryItems query = StandInServer::queryOf(*record);
    // The query is compared as a list of pairs and not as a map, so a changed order of the items
    // fails too.
    QCOMPARE(query, (QueryItems{{"extraData", "true"}, {"relations", "{\"driverGroups\":true}"}, {"mergeRelations", "true"}}));
}

// Each row after the first changes a few fields of one base reply and names only the properties
// that this change decides. The base is leg 77: loaded, the last loaded one of its order, and
// without an end stop.
void TestMovementEditors::movementReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QVariantMap>("expected");
    // Most ids are numbers and the trailer's is text, and the editor must give text for both. An
    // id of 0 stands for none and becomes an empty text, as coDriverId shows.
    const QJsonObject base{{"id", 77}, {"driverId", 5}, {"coDriverId", 0}, {"carrierId", 0}, {"coordinatorId", 9},
                           {"trailerId", "31"}, {"locationId", 100}, {"locationEndId", 102}, {"distance", 310.5},
                           {"payUnit", 620.25}, {"loaded", true}, {"orderStopEndId", 0}, {"generalOrderId", 0},
                           {"extraData", QJsonObject{{"firstMovementId", 0}, {"lastLoadedId", 77},
                                                     {"newOrder", false}, {"powerOnly", false}}}};
    const auto with = [&base](const QJsonObject &changes) {
        QJsonObject reply = base;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            reply.insert(it.key(), it.value());
        return reply;
    };
    // Inserting "extraData" replaces the whole inner object. This starts from the inner object of
    // the base, so extra({{"lastLoadedId", 78}}) still carries firstMovementId, newOrder and
    // powerOnly.
    const auto extra = [&base](const QJsonObject &changes) {
        QJsonObject data = base.value("extraData").toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            data.insert(it.key(), it.value());
        return data;
    };
    // lastLoadedId equals the id 77 and orderStopEndId is 0, so both drivers and trailer may
    // change. The origin stays locked because the leg is loaded.
    QTest::newRow("loaded, last loaded, no end stop")
        << base
        << QVariantMap{{"driverId", "5"}, {"coDriverId", ""}, {"coordinatorId", "9"}, {"trailerId", "31"},
                       {"originId", "100"}, {"initOriginId", "100"}, {"destinationId", "102"}, {"distance", 310.5},
                       {"targetCost", 620.25}, {"editOriginEnabled", false}, {"carrierConnected", false},
                       {"changeDrivers", true}, {"changeTrailer", true}, {"isOldOrder", false}};
    // The origin can be edited only on an unloaded leg that is not the first of its order. Here
    // firstMovementId is 0 and not 77, so it is open; the next row sets it to 77 and it is locked.
    QTest::newRow("empty move, not first") << with({{"loaded", false}})
                                           << QVariantMap{{"editOriginEnabled", true}};
    QTest::newRow("empty move, first of the order")
        << with({{"loaded", false}, {"extraData", extra({{"firstMovementId", 77}})}})
        << QVariantMap{{"editOriginEnabled", false}};
    // An end stop locks the drivers but not the trailer.
    QTest::newRow("end stop set") << with({{"orderStopEndId", 12}})
                                  << QVariantMap{{"changeDrivers", false}, {"changeTrailer", true}};
    // With 78 as the last loaded leg, leg 77 is not the last one any more, which locks both
    // drivers and trailer.
    QTest::newRow("another leg loaded last") << with({{"extraData", extra({{"lastLoadedId", 78}})}})
                                             << QVariantMap{{"changeDrivers", false}, {"changeTrailer", false}};
    QTest::newRow("carrier") << with({{"carrierId", 4}, {"driverId", 0}})
                             << QVariantMap{{"carrierConnected", true}, {"carrierId", "4"}, {"driverId", ""}};
    // The flag takes the value itself: "newOrder" true is an order whose trailer may change.
    QTest::newRow("newOrder true") << with({{"extraData", extra({{"newOrder", true}})}})
                                   << QVariantMap{{"isOldOrder", true}};
    QTest::newRow("power only, LTL") << with({{"extraData", extra({{"powerOnly", true}})}, {"generalOrderId", 3}})
                                     << QVariantMap{{"powerOnly", true}, {"isLtlOrder", true}};
}

void TestMovementEditors::movementReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);
    server->script("GET", "orders/5/movements/77", {answer(200, reply)});
    auto editor = loadedMovement(5, 77);
    QVERIFY(editor);
    QVERIFY2(editor->errorText().isEmpty(), qPrintable(editor->errorText()));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QVariant actual;
        // These two are read through their functions, and the other keys by property name. A
        // misspelt property gives an invalid value, which differs from every expected one, so a
        // wrong key cannot pass unnoticed.
        if (it.key() == "changeDrivers")
            actual = editor->changeDrivers();
        else if (it.key() == "changeTrailer")
            actual = editor->changeTrailer();
        else
            actual = editor->property(it.key().toLatin1());
        QVERIFY2(actual == it.value(), qPrintable(it.key() + ": " + actual.toString()));
    }
}

// A settlement counts as generated when its id is not 0 and the mark is neither "NoSkip" nor its
// code "0". Id 8 with "Paid", with no mark or with an unknown one gives true; id 0 gives false
// whatever the mark. The comparison is case sensitive, so "noskip" counts as generated.
void TestMovementEditors::settlementRule_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<qint64>("settlementId");
    QTest::addColumn<bool>("generated");
    QTest::newRow("no settlement, paid") << "Paid" << qint64(0) << false;
    QTest::newRow("no settlement, no mark") << "" << qint64(0) << false;
    QTest::newRow("NoSkip") << "NoSkip" << qint64(8) << false;
    QTest::newRow("Paid") << "Paid" << qint64(8) << true;
    QTest::newRow("Hidden") << "Hidden" << qint64(8) << true;
    QTest::newRow("empty mark") << "" << qint64(8) << true;
    QTest::newRow("unknown mark") << "Skipped" << qint64(8) << true;
    QTest::newRow("lower case") << "noskip" << qint64(8) << true;
    // The stand-in sends the mark as its code.
    QTest::newRow("code of NoSkip") << "0" << qint64(8) << false;
    QTest::newRow("code of Paid") << "1" << qint64(8) << true;
}

void TestMovementEditors::settlementRule()
{
    QFETCH(QString, mark);
    QFETCH(qint64, settlementId);
    QFETCH(bool, generated);
    // The function is checked directly first, so that a failure here points at the rule and a
    // failure below at the reading of the reply.
    QCOMPARE(OrderMovementModel::isSettlementGenerated(mark, settlementId), generated);
    // The same rule reaches each of the three flags from a movement reply.
    server->script("GET", "orders/5/movements/70",
                   {answer(200, QJsonObject{{"id", 70}, {"locationId", 1},
                                            {"driverSettlementId", settlementId}, {"settlementDriverSkipped", mark},
                                            {"coDriverSettlementId", settlementId}, {"settlementCoDriverSkipped", mark},
                                            {"carrierSettlementId", settlementId}, {"settlementCarrierSkipped", mark}})});
    // Driver, co-driver and carrier have the same id and mark in the reply, so all three flags
    // must agree with the row.
    auto editor = loadedMovement(5, 70);
    QVERIFY(editor);
    QCOMPARE(editor->driverSettlementGenerated(), generated);
    QCOMPARE(editor->coDriverSettlementGenerated(), generated);
    QCOMPARE(editor->carrierSettlementGenerated(), generated);
}

void TestMovementEditors::movementLoadFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("server text") << answer(404, QJsonObject{{"message", "There is no movement 71."}})
                                 << "There is no movement 71.";
    // A success status with an empty object is still a failure for the editor, which supplies its
    // own text because the server sent none.
    QTest::newRow("empty record") << answer(200, QJsonObject()) << "Not found!";
    // A list that is no array selects nothing and breaks nothing.
    QTest::newRow("groups not an array")
        << answer(200, QJsonObject{{"id", 71}, {"locationId", 3}, {"driverGroups", "1,2"}}) << "";
}

// A failed load must end like a good one: it settles and emits loaded once. Only errorText() tells
// the two apart.
void TestMovementEditors::movementLoadFailures()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    server->script("GET", "orders/5/movements/71", {reply});
    OrderMovementModel editor;
    editor.setOrderId("5");
    // The spy has to exist before the load, or the signal would be missed.
    QSignalSpy loaded(&editor, &EditModel::loaded);
    QVERIFY(loadAndSettle(editor, "71"));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(editor.errorText(), error);
    // After an error the editor holds no part of a record. The row with odd groups has no error
    // and is left out of this check.
    if (!error.isEmpty())
        QCOMPARE(editor.originId(), QString());
}

// Follows one change of origin from the setter to the reply, and checks that the user's change is
// reported once and the arriving distance is not reported as a second change.
void TestMovementEditors::originMeasuresTheDistance()
{
    const qint64 leg = movement(order, {});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    // The spies are made after the load, so they count only what the new origin causes.
    QSignalSpy modified(editor.get(), &EditModel::modified);
    QSignalSpy originChanged(editor.get(), &OrderMovementModel::originIdChanged);
    QSignalSpy data(editor.get(), &EditModel::dataChanged);
    server->clearJournal();
    editor->setOriginId(id(dropYard));
    QCOMPARE(modified.size(), 1);
    QCOMPARE(originChanged.size(), 1);
    // While the reply is on its way the old 12.5 must not show, as it belongs to the former
    // origin. The editor reports that it is calculating and gives 0.0.
    QVERIFY(editor->distanceCalculating());
    QCOMPARE(editor->distance(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    // The ids go as texts.
    const QJsonArray calls = server->journal("maps/distance", "POST");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(StandInServer::bodyOf(calls.first()).value("ids").toArray(), (QJsonArray{id(dropYard), id(dock)}));
    // The current origin again changes nothing.
    editor->setOriginId(id(dropYard));
    QCOMPARE(modified.size(), 1);
    QCOMPARE(server->journal("maps/distance", "POST").size(), 1);
    // measured() adds a request of its own to the journal, so the editor's requests are counted
    // before this line.
    QCOMPARE(editor->distance(), measured(dropYard, dock));
    QVERIFY(editor->distance() > 0);
    // Still one: the reply has set the distance without marking the editor as modified again.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(data.size(), 0);
}

void TestMovementEditors::originWithoutMeasure_data()
{
    QTest::addColumn<QString>("origin");
    QTest::newRow("the destination") << QString();   // set to the destination below
    QTest::newRow("emptied") << "0";
}

// Covers the two origins that leave nothing to measure: the same place as the destination, and
// none.
void TestMovementEditors::originWithoutMeasure()
{
    QFETCH(QString, origin);
    const qint64 leg = movement(order, {});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    // The stored 12.5 is there at first, so the 0.0 below comes from the change of origin and not
    // from an empty editor.
    QVERIFY(editor->distance() > 0);
    server->clearJournal();
    editor->setOriginId(origin.isEmpty() ? id(dock) : origin);
    // Checked straight after the setter and without waiting, as no request is expected whose reply
    // could be awaited.
    QVERIFY(!editor->distanceCalculating());
    QCOMPARE(editor->distance(), 0.0);
    QCOMPARE(server->journal("maps/distance").size(), 0);
}

// Two quick origins: the first reply comes last and is dropped.
void TestMovementEditors::latestOriginWins()
{
    const qint64 leg = movement(order, {});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    // The first request is answered after 700 ms and the second at once, so the replies come back
    // in reverse order.
    server->script("POST", "maps/distance", {passAfter(700), passNow()});
    QSignalSpy distanceChanged(editor.get(), &OrderMovementModel::distanceChanged);
    editor->setOriginId(id(dropYard));
    // The yard is also the origin that was loaded, but it differs from the current one, so it is
    // measured anew. The stored 12.5 does not come back.
    editor->setOriginId(id(yard));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    const double expected = measured(yard, dock);
    QCOMPARE(editor->distance(), expected);
    // Two requests come from the editor and the third from measured() above.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal("maps/distance", "POST").size(), 3, 5000);
    distanceChanged.clear();
    // The wait is longer than the 700 ms of the slow reply, so that reply has time to arrive. Had
    // the editor taken it, the distance from the drop yard would show up as a change.
    QVERIFY(!distanceChanged.wait(1500));
    QCOMPARE(editor->distance(), expected);
}

// A reload while a measurement is on its way: the stored distance stays.
void TestMovementEditors::reloadDropsTheMeasurement()
{
    // A stored value unlike the default 12.5 makes it plain that the distance after the reload was
    // read from this record.
    const qint64 leg = movement(order, {{"distance", 33.0}});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    server->script("POST", "maps/distance", {passAfter(600)});
    editor->setOriginId(id(dropYard));
    QVERIFY(editor->distanceCalculating());
    QVERIFY(loadAndSettle(*editor, id(leg)));
    // The reload puts back the stored origin as well, so origin and distance belong together
    // again.
    QCOMPARE(editor->originId(), id(yard));
    QCOMPARE(editor->distance(), 33.0);
    // The reload itself has to end the calculating state, because the reply still on its way no
    // longer counts.
    QVERIFY(!editor->distanceCalculating());
    QSignalSpy distanceChanged(editor.get(), &OrderMovementModel::distanceChanged);
    // Waits well past the 600 ms of the held reply, to show that it does not overwrite the
    // reloaded 33.0.
    QVERIFY(!distanceChanged.wait(1500));
    QCOMPARE(editor->distance(), 33.0);
}

// The origin column has two special values: a null text stands for the place without a map
// position, and an empty but not null text for the drop yard. Other texts are used as they are.
void TestMovementEditors::oddDistanceReplies_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QJsonObject>("reply");
    QTest::newRow("text id") << "abc" << passNow();
    QTest::newRow("slashed id") << "1/2" << passNow();
    QTest::newRow("no map position") << QString() << passNow();
    QTest::newRow("distance as text") << "" << answer(200, QJsonObject{{"distance", "far"}, {"polyline", "abc"}});
    QTest::newRow("failure") << "" << answer(500);
}

// Whatever goes wrong, the editor must stop calculating and show 0.0. The test leaves open whether
// a malformed id is sent at all; a script step that was not used is cleared by the next init().
void TestMovementEditors::oddDistanceReplies()
{
    QFETCH(QString, origin);
    QFETCH(QJsonObject, reply);
    const qint64 leg = movement(order, {});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    server->script("POST", "maps/distance", {reply});
    // isNull() has to be asked first, since a null text is empty too and would otherwise pick the
    // drop yard.
    editor->setOriginId(origin.isNull() ? id(nowhere) : origin.isEmpty() ? id(dropYard) : origin);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    QCOMPARE(editor->distance(), 0.0);
}

void TestMovementEditors::movementSaveBody_data()
{
    QTest::addColumn<bool>("distanceRight");
    QTest::addColumn<bool>("measure");
    QTest::newRow("all rights, measured") << true << true;
    QTest::newRow("all rights, as loaded") << true << false;
    // The row where the two columns part: the route fields are sent because there was a
    // measurement, while "distance" is held back because the right is missing.
    QTest::newRow("no distance right, measured") << false << true;
}

void TestMovementEditors::movementSaveBody()
{
    QFETCH(bool, distanceRight);
    QFETCH(bool, measure);
    const qint64 leg = movement(order, {{"driverId", QJsonValue::Null}});
    // Leaves out the right to the distance but keeps those for movements and gross pay, so only
    // the distance should be missing from the body.
    if (!distanceRight)
        useRights({RightsChecker::OrderEditMovements, RightsChecker::OrderEditGrossPay});
    auto editor = loadedMovement(order, leg);
    QVERIFY(editor);
    editor->driverGroupsModel()->setCheckedValues({groupB});
    if (measure) {
        editor->setOriginId(id(dropYard));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    }
    server->clearJournal();
    bool ok = false;
    QVERIFY(saveAndWait(*editor, &ok));
    const QJsonArray puts = server->journal(QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg), "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    QCOMPARE(body.value("orderId"), QJsonValue(order));
    // A missing driver goes as an explicit null and is not left out of the body.
    QVERIFY(body.contains("driverId") && body.value("driverId").isNull());
    QVERIFY(body.value("carrierId").isNull());
    // The ids were given to the editor as text and must leave it as JSON numbers, as
    // QJsonValue(qint64) makes one.
    QCOMPARE(body.value("locationId"), QJsonValue(measure ? dropYard : yard));
    QCOMPARE(body.value("payUnit").toDouble(), 40.0);
    // Only the ids of the checked groups are sent, each in an object of its own.
    QCOMPARE(body.value("driverGroups").toArray(), (QJsonArray{QJsonObject{{"id", groupB}}}));
    QCOMPARE(body.contains("distance"), distanceRight);
    // The route fields describe a measurement made in this editor. Without one they are absent, so
    // the save says nothing about the route already stored.
    for (const char *key : {"polyline", "calculatedBy", "pointDistance", "tollDistance", "tollCost", "milesPerState"})
        QVERIFY2(body.contains(key) == measure, key);
    if (measure)
        QVERIFY(body.value("milesPerState").isObject());
    // The stand-in takes the body whose rights the user holds.
    QVERIFY2(ok, qPrintable(editor->errorText()));
    const QJsonObject stored =
        server->call("GET", QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg), {}, admin).object();
    QCOMPARE(idOfJson(stored.value("locationId")), measure ? dropYard : yard);
    if (measure && distanceRight)
        QCOMPARE(stored.value("distance").toDouble(), editor->distance());
    // Without "distance" in the body the stored 12.5 stays, although the origin has moved.
    if (!distanceRight)
        QCOMPARE(stored.value("distance").toDouble(), 12.5);
}

// With an empty id the load settles but gives no record. The save must then be refused in the
// editor, before a request leaves it.
void TestMovementEditors::movementSaveWithoutRecord()
{
    OrderMovementModel editor;
    editor.setOrderId(id(order));
    QVERIFY(loadAndSettle(editor, QString()));
    server->clearJournal();
    // Starts as true, so the false below is known to come from the save.
    bool ok = true;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY(!ok);
    QCOMPARE(editor.errorText(), QStringLiteral("The item was not loaded. Reload it before saving."));
    QCOMPARE(server->journal("movements", "PUT").size(), 0);
}

// The leg holds a distance of 12.5 and a pay of 40. Sending the same figures needs only the
// movement right; 20 as distance or 41 as pay is a change and needs a right of its own. The
// distance right alone covers a body with nothing but the distance: adding an unchanged pay of 40
// already gives 403.
void TestMovementEditors::standInMovementRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    const QStringList movements{"orders_view", "orders_edit_movements"};
    QTest::newRow("distance alone, distance right") << QStringList{"orders_view", "order_edit_distance"}
                                                    << QJsonObject{{"distance", 20.0}} << 200;
    QTest::newRow("full body without movement right") << QStringList{"orders_view", "order_edit_distance"}
                                                      << QJsonObject{{"distance", 20.0}, {"payUnit", 40.0}} << 403;
    QTest::newRow("same figures") << movements << QJsonObject{{"distance", 12.5}, {"payUnit", 40.0}} << 200;
    QTest::newRow("changed distance") << movements << QJsonObject{{"distance", 20.0}, {"payUnit", 40.0}} << 403;
    QTest::newRow("changed pay") << movements << QJsonObject{{"distance", 12.5}, {"payUnit", 41.0}} << 403;
    QTest::newRow("changed pay with its right") << (movements + QStringList{"orders_edit_gross_pay"})
                                                << QJsonObject{{"payUnit", 41.0}} << 200;
    QTest::newRow("groups no array") << movements << QJsonObject{{"payUnit", 40.0}, {"driverGroups", "1"}} << 400;
}

void TestMovementEditors::standInMovementRights()
{
    QFETCH(QStringList, rights);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const qint64 leg = movement(order, {});
    const auto headers = server->sessionHolding("movement.editor@northwind.example", rights);
    const StandInServer::Reply reply =
        server->callJson("PUT", QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg), body, headers);
    QVERIFY2(reply.status == status, reply.body.constData());
}

// The groups are asked for once per editor; two loads during the fetch both go on after it.
void TestMovementEditors::groupsLoadedOncePerEditor()
{
    const qint64 leg = movement(order, {});
    // Holds the groups back for 300 ms, so that the second load() below is called while the first
    // still waits for them.
    server->script("GET", "drivers/groups", {passAfter(300)});
    OrderMovementModel editor;
    editor.setOrderId(id(order));
    QSignalSpy loaded(&editor, &EditModel::loaded);
    editor.load(id(leg));
    editor.load(id(leg));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.loading(), 10000);
    QVERIFY2(editor.errorText().isEmpty(), qPrintable(editor.errorText()));
    QVERIFY(editor.driverGroupsModel()->rowCount() >= 2);
    QVERIFY(loadAndSettle(editor, id(leg)));
    // Three loads, one request for the groups: the last load finds the list in place.
    QCOMPARE(server->journal("drivers/groups", "GET").size(), 1);
    // The three calls of load() are expected to give two reads of the movement in all.
    QCOMPARE(server->journal(QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg), "GET").size(), 2);
}

// A failed fetch of the groups is reported but does not stop the movement from being read, and it
// is not remembered as done: the next load asks again.
void TestMovementEditors::groupsFailureThenRetry()
{
    const qint64 leg = movement(order, {});
    server->script("GET", "drivers/groups", {answer(500, QString()), passNow()});
    OrderMovementModel editor;
    editor.setOrderId(id(order));
    QSignalSpy errors(&editor, &EditModel::error);
    QVERIFY(loadAndSettle(editor, id(leg)));
    // The failure is signalled once, with the text and the size of the message as its two
    // arguments.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Unable to load driver groups."));
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    QCOMPARE(editor.errorText(), QStringLiteral("Unable to load driver groups."));
    // The movement was read all the same.
    QCOMPARE(editor.originId(), id(yard));
    QVERIFY(loadAndSettle(editor, id(leg)));
    // The successful second load clears the error left by the first.
    QVERIFY(editor.errorText().isEmpty());
    QCOMPARE(server->journal("drivers/groups", "GET").size(), 2);
}

void TestMovementEditors::groupsListedTwiceAddedOnce()
{
    server->script("GET", "drivers/groups",
                   {answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "East"}}, QJsonObject{{"id", 2}, {"name", "West"}},
                                           QJsonObject{{"id", 1}, {"name", "East again"}}})});
    DispatchEmptyMoveModel editor;
    // Checks the model's own signals and indexes while the reply fills it, so a wrong row count
    // announced for the skipped entry would show here.
    QAbstractItemModelTester tester(editor.driverGroupsModel());
    editor.setOrderId(uint(order));
    editor.setMovementId(uint(movement(order, {})));
    QVERIFY(loadAndSettle(editor, QString()));
    // Three entries with the ids 1, 2 and 1 give two rows.
    QCOMPARE(editor.driverGroupsModel()->rowCount(), 2);
}

void TestMovementEditors::emptyMoveLoad()
{
    const qint64 leg = movement(order, {{"status", "Loaded"}, {"trailerId", trailer}, {"locationEndId", dock},
                                        {"dateTo", "2026-12-18T16:00:00.000Z"}});
    // The group is put on the movement by a separate save before the editor loads, so that the
    // load has something to tick.
    QCOMPARE(server->callJson("PUT", QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg),
                              {{"driverGroups", QJsonArray{QJsonObject{{"id", groupA}}}}}, admin).status, 200);
    DispatchEmptyMoveModel editor;
    QAbstractItemModelTester tester(editor.trucksModel());
    editor.setOrderId(uint(order));
    editor.setMovementId(uint(leg));
    // Both spies are made before the load, because the load itself is what should emit each signal
    // exactly once.
    QSignalSpy truckChanged(&editor, &DispatchEmptyMoveModel::truckIdChanged);
    QSignalSpy fullName(&editor, &DispatchEmptyMoveModel::fullLocationNameChanged);
    QVERIFY(loadAndSettle(editor, QString()));
    QVERIFY2(editor.errorText().isEmpty(), qPrintable(editor.errorText()));
    QVERIFY(editor.isNew());
    QCOMPARE(paths(server->journal("/api/app/", "GET")),
             (QStringList{"GET drivers/groups",
                          QStringLiteral("GET orders/%1/movements/%2/new-empty-move-info").arg(order).arg(leg)}));
    QCOMPARE(editor.truckId(), id(truck));
    QCOMPARE(truckChanged.size(), 1);
    QCOMPARE(fullName.size(), 1);
    // The new move starts where the movement ends, at the dock, and not at the yard where the
    // movement began.
    QCOMPARE(editor.originId(), id(dock));
    QCOMPARE(editor.trailerId(), id(trailer));
    // The end of the movement, as the company's clock (Chicago) read it.
    QCOMPARE(editor.startDate().toString("yyyy-MM-dd HH:mm"), QStringLiteral("2026-12-18 10:00"));
    QCOMPARE(editor.trucksModel()->rowCount(), 1);
    const QModelIndex row = editor.trucksModel()->index(0);
    QCOMPARE(row.data(ComboBoxListModel::TextRole).toString(), QStringLiteral("TK-901"));
    QCOMPARE(row.data(ComboBoxListModel::ValueRole).toString(), id(truck));
    // The same shape, a list of objects with an "id", is what a save sends as driverGroups.
    QCOMPARE(editor.driverGroupsModel()->checkedValuesAsJson("id"), (QVariantList{QVariantMap{{"id", groupA}}}));
    // A truck without a destination measures nothing.
    QCOMPARE(server->journal("maps/distance").size(), 0);
    QCOMPARE(editor.distance(), 0.0);
}

// The scripted reply has no truck, and a text where the list of groups belongs. Neither may break
// the load, and without a truck even a chosen destination asks for no distance.
void TestMovementEditors::emptyMoveInfoWithoutTruck()
{
    server->script("GET", "orders/5/movements/6/new-empty-move-info",
                   {answer(200, QJsonObject{{"locationEndId", 3}, {"driverGroups", "none"}})});
    DispatchEmptyMoveModel editor;
    editor.setOrderId(5);
    editor.setMovementId(6);
    QVERIFY(loadAndSettle(editor, QString()));
    QCOMPARE(editor.truckId(), QString());
    QCOMPARE(editor.trucksModel()->rowCount(), 0);
    editor.setDestinationId("4");
    editor.addDestinationInfo("Somewhere", true);
    QVERIFY(!editor.distanceCalculating());
    QCOMPARE(server->journal("maps/distance").size(), 0);
}

// A second load clears the draft and the truck list before its answer, and
// asks for the groups no more.
void TestMovementEditors::emptyMoveReloadClears()
{
    // The new move starts at the end of this leg. Ending it at the yard and not at the default
    // dock leaves the dock free as a destination with a distance to measure.
    const qint64 leg = movement(order, {{"locationEndId", yard}});
    auto editor = loadedEmptyMove(order, leg);
    QVERIFY(editor);
    editor->setDestinationId(id(dock));
    editor->addDestinationInfo("Test Dock, Chicago, IL", false);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    editor->setDropAndHookTrailer(true);
    editor->setNewTrailerId(id(spareTrailer));
    editor->setEndDate(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    // Delays the answer, so that the checks after load() see the cleared state and not the new
    // data.
    server->script("GET", QStringLiteral("orders/%1/movements/%2/new-empty-move-info").arg(order).arg(leg),
                   {passAfter(300)});
    QSignalSpy loaded(editor.get(), &EditModel::loaded);
    editor->load();
    // The checks up to the wait run without returning to the event loop, so load() itself must
    // have done the clearing.
    QCOMPARE(editor->trucksModel()->rowCount(), 0);
    QCOMPARE(editor->destinationId(), QString());
    QCOMPARE(editor->truckId(), QString());
    QCOMPARE(editor->newTrailerId(), QString());
    QVERIFY(!editor->dropAndHookTrailer());
    QVERIFY(!editor->endDate().isValid());
    QCOMPARE(editor->distance(), 0.0);
    // The two ids say what to load and have to outlast the clearing. The destination's full name
    // stays as well, although the destination id is gone.
    QCOMPARE(editor->orderId(), uint(order));
    QCOMPARE(editor->movementId(), uint(leg));
    QCOMPARE(editor->destinationFullLocationName(), QStringLiteral("Test Dock, Chicago, IL"));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(editor->trucksModel()->rowCount(), 1);
    // One request for both loads together, as the journal was not cleared in between.
    QCOMPARE(server->journal("drivers/groups").size(), 1);
}

// Without the limitation a trailer may be dropped anywhere, even before a destination is chosen.
// With it, a destination is needed and it must be a drop and hook place; the last row has the flag
// but no destination and stays disabled.
void TestMovementEditors::emptyMoveDestination_data()
{
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("dropAndHook");
    QTest::addColumn<bool>("withDestination");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("free, plain place") << false << false << true << true;
    QTest::newRow("free, no destination") << false << false << false << true;
    QTest::newRow("limited, drop and hook") << true << true << true << true;
    QTest::newRow("limited, plain place") << true << false << true << false;
    QTest::newRow("limited, no destination") << true << true << false << false;
}

void TestMovementEditors::emptyMoveDestination()
{
    QFETCH(bool, limited);
    QFETCH(bool, dropAndHook);
    QFETCH(bool, withDestination);
    QFETCH(bool, enabled);
    // Set before the editor is made, so it holds for the load as well. init() sets it back to "0"
    // for the next row.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TrailerDropLimitation, limited ? "1" : "0");
    const qint64 leg = movement(order, {{"locationEndId", yard}});
    auto editor = loadedEmptyMove(order, leg);
    QVERIFY(editor);
    QSignalSpy fullName(editor.get(), &DispatchEmptyMoveModel::fullLocationNameChanged);
    const qint64 destination = dropAndHook ? dropYard : dock;
    if (withDestination)
        editor->setDestinationId(id(destination));
    // Called twice with the same values on purpose: fullLocationNameChanged is expected for each
    // call, not only when the name differs.
    editor->addDestinationInfo(QString(), dropAndHook);
    editor->addDestinationInfo(QString(), dropAndHook);
    QCOMPARE(fullName.size(), 2);
    QCOMPARE(editor->dropTrailerEnabled(), enabled);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    // Measured from the yard, where the leg ends. Without a destination the distance stays 0.0.
    QCOMPARE(editor->distance(), withDestination ? measured(yard, destination) : 0.0);
}

// The counterpart of latestOriginWins() for this editor: the dock is asked for first and answered
// last, and its distance must not replace that of the drop yard.
void TestMovementEditors::emptyMoveLatestDestinationWins()
{
    const qint64 leg = movement(order, {{"locationEndId", yard}});
    auto editor = loadedEmptyMove(order, leg);
    QVERIFY(editor);
    server->script("POST", "maps/distance", {passAfter(700), passNow()});
    editor->setDestinationId(id(dock));
    editor->addDestinationInfo(QString(), false);
    editor->setDestinationId(id(dropYard));
    editor->addDestinationInfo(QString(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    const double expected = measured(yard, dropYard);
    QCOMPARE(editor->distance(), expected);
    QSignalSpy distanceChanged(editor.get(), &DispatchEmptyMoveModel::distanceChanged);
    // Longer than the 700 ms of the first reply, so a reply that was wrongly accepted would be
    // seen.
    QVERIFY(!distanceChanged.wait(1500));
    QCOMPARE(editor->distance(), expected);
    // The destination equal to the origin measures nothing.
    server->clearJournal();
    editor->setDestinationId(id(yard));
    editor->addDestinationInfo(QString(), false);
    QVERIFY(!editor->distanceCalculating());
    QCOMPARE(editor->distance(), 0.0);
    QCOMPARE(server->journal("maps/distance").size(), 0);
}

// Three saves of one editor: with nothing chosen, with a measured destination, and with a server
// failure.
void TestMovementEditors::emptyMoveSaveBody()
{
    const qint64 leg = movement(order, {{"locationEndId", yard}});
    auto editor = loadedEmptyMove(order, leg);
    QVERIFY(editor);
    const QString addPath = QStringLiteral("orders/%1/movements/%2/add-empty-move").arg(order).arg(leg);
    // Nothing chosen, a distance typed in: nulls and no route.
    server->script("POST", addPath, {answer(200, QJsonObject{{"id", 1}}), answer(200, QJsonObject{{"id", 2}})});
    editor->setDistance(7.25);
    bool ok = false;
    QVERIFY(saveAndWait(*editor, &ok));
    QVERIFY(ok);
    QJsonObject body = StandInServer::bodyOf(server->journal(addPath, "POST").last());
    QVERIFY(body.contains("locationId") && body.value("locationId").isNull());
    QVERIFY(body.contains("newTrailerId") && body.value("newTrailerId").isNull());
    QVERIFY(body.contains("endDate") && body.value("endDate").isNull());
    QCOMPARE(body.value("emptyDistance").toDouble(), 7.25);
    QCOMPARE(body.value("driverGroups").toArray(), QJsonArray());
    // A typed distance has no route behind it, so no route field may go with it.
    QVERIFY(!body.contains("polyline") && !body.contains("pointDistance") && !body.contains("milesPerState"));
    // A measured destination sends its route.
    editor->setDestinationId(id(dock));
    editor->addDestinationInfo(QString(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    editor->setEndDate(QDateTime(QDate(2026, 12, 21), QTime(9, 0), Qt::UTC));
    QVERIFY(saveAndWait(*editor, &ok));
    // The journal still holds the first save under the same path, so the last entry is the one to
    // read.
    body = StandInServer::bodyOf(server->journal(addPath, "POST").last());
    QCOMPARE(body.value("locationId"), QJsonValue(dock));
    QVERIFY(!body.value("endDate").toString().isEmpty());
    for (const char *key : {"polyline", "calculatedBy", "pointDistance", "tollDistance", "tollCost"})
        QVERIFY2(body.contains(key), key);
    // This is where the body differs from that of OrderMovementModel, which does send
    // milesPerState after a measurement.
    QVERIFY(!body.contains("milesPerState"));
    // A failure without a text is no success.
    server->script("POST", addPath, {answer(500, QString())});
    QVERIFY(saveAndWait(*editor, &ok));
    QVERIFY(!ok);
}

// The destination column holds -1 for the drop yard, -2 for the dock and 0 for none. Only dropping
// a trailer at a plain place is refused under the limitation; picking one up there is allowed, and
// a missing destination is refused in any case.
void TestMovementEditors::standInAddsEmptyMove_data()
{
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("hasTrailer");
    QTest::addColumn<qint64>("destination");
    QTest::addColumn<bool>("dropAndHook");
    QTest::addColumn<int>("status");
    QTest::newRow("plain move") << true << true << qint64(-2) << false << 200;
    QTest::newRow("drop at drop and hook") << true << true << qint64(-1) << true << 200;
    QTest::newRow("drop elsewhere, limited") << true << true << qint64(-2) << true << 422;
    QTest::newRow("drop elsewhere, free") << false << true << qint64(-2) << true << 200;
    QTest::newRow("pickup") << true << false << qint64(-2) << true << 200;
    QTest::newRow("no destination") << false << true << qint64(0) << false << 422;
}

void TestMovementEditors::standInAddsEmptyMove()
{
    QFETCH(bool, limited);
    QFETCH(bool, hasTrailer);
    QFETCH(qint64, destination);
    QFETCH(bool, dropAndHook);
    QFETCH(int, status);
    const QJsonArray preference{QJsonObject{{"key", QJsonObject{{"name", "TrailerDropLimitation"}, {"companyId", 0}}},
                                            {"value", limited ? "1" : "0"}}};
    QCOMPARE(server->call("POST", "preferences/bulk", QJsonDocument(preference).toJson(), admin).status, 200);
    const qint64 target = destination == -1 ? dropYard : destination == -2 ? dock : 0;
    // Priority 50 is used by no other test on this order. The added move should follow directly
    // with 51, which is how it is found in the list below.
    const qint64 leg = movement(order, {{"status", "Loaded"}, {"locationEndId", yard}, {"priority", 50},
                                        {"trailerId", hasTrailer ? QJsonValue(trailer) : QJsonValue()}});
    auto editor = loadedEmptyMove(order, leg);
    QVERIFY(editor);
    if (target)
        editor->setDestinationId(id(target));
    editor->addDestinationInfo(QString(), dropAndHook);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    editor->setDropAndHookTrailer(dropAndHook);
    if (!hasTrailer)
        editor->setNewTrailerId(id(spareTrailer));
    editor->setEndDate(QDateTime(QDate(2026, 12, 21), QTime(9, 0), Qt::UTC));
    bool ok = false;
    QVERIFY(saveAndWait(*editor, &ok));
    // Both ways are checked: a refused move must not report success, and the next line wants a
    // text for the user with it.
    QCOMPARE(ok, status == 200);
    QVERIFY(ok || !editor->errorText().isEmpty());
    const QJsonArray legs =
        server->call("GET", QStringLiteral("orders/%1/movements?limit=0").arg(order), {}, admin).json().array();
    const auto added = std::find_if(legs.begin(), legs.end(), [&](const QJsonValue &other) {
        return other.toObject().value("priority").toInt() == 51;
    });
    // A refusal must also leave the order without a new leg.
    QCOMPARE(added != legs.end(), ok);
    if (!ok)
        return;
    const QJsonObject move = added->toObject();
    QCOMPARE(move.value("status").toString(), QStringLiteral("Empty"));
    QCOMPARE(idOfJson(move.value("locationId")), yard);
    QCOMPARE(idOfJson(move.value("locationEndId")), target);
    QCOMPARE(move.value("distance").toDouble(), editor->distance());
    QVERIFY(move.value("distance").toDouble() > 0);
    // A leg without a trailer picks up the spare one. A leg with a trailer goes on with it, unless
    // it is dropped, which leaves none and reads as 0.
    const qint64 expectedTrailer = !hasTrailer ? spareTrailer : dropAndHook ? 0 : trailer;
    QCOMPARE(idOfJson(move.value("trailerId")), expectedTrailer);
    // Removes the added move. Otherwise a leg with priority 51 would still be there when the next
    // row looks for its own, and a refused row would fail.
    server->call("DELETE", QStringLiteral("orders/%1/movements/%2").arg(order).arg(move.value("id").toInteger()), {},
                 admin);
}

// The demo as a new user meets it: the administrator moves a demo empty move's
// origin and saves the measured distance; the dispatcher may not change the
// movement but adds an empty move that drops the trailer.
void TestMovementEditors::demoWalk()
{
    QJsonObject empty;
    qint64 demoOrder = 0;
    // Looks through the orders 1 to 12 and stops after the first that has a fitting leg. If that
    // order has several, the last one listed is taken, as the inner loop runs on.
    for (qint64 candidate = 1; candidate <= 12 && empty.isEmpty(); ++candidate) {
        const QJsonArray legs =
            server->call("GET", QStringLiteral("orders/%1/movements?limit=0").arg(candidate), {}, admin).json().array();
        for (const QJsonValue &leg : legs) {
            const QJsonObject record = leg.toObject();
            // A priority above 1 means that the leg is not the first, which the editor requires
            // before it lets the origin change. The trailer is needed for the drop at the end.
            if (record.value("status").toString() == "Empty" && record.value("priority").toInt() > 1
                && idOfJson(record.value("trailerId")) > 0) {
                empty = record;
                demoOrder = candidate;
            }
        }
    }
    QVERIFY2(!empty.isEmpty(), "the demo holds an empty move after a loaded leg");
    const qint64 leg = empty.value("id").toInteger();
    auto editor = loadedMovement(demoOrder, leg);
    QVERIFY(editor);
    QVERIFY2(editor->errorText().isEmpty(), qPrintable(editor->errorText()));
    QVERIFY(editor->editOriginEnabled());
    editor->setOriginId(id(dropYard));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->distanceCalculating(), 10000);
    const double miles = editor->distance();
    QVERIFY(miles > 0);
    bool ok = false;
    QVERIFY(saveAndWait(*editor, &ok));
    QVERIFY2(ok, qPrintable(editor->errorText()));
    const QString path = QStringLiteral("orders/%1/movements/%2").arg(demoOrder).arg(leg);
    QCOMPARE(server->call("GET", path, {}, admin).object().value("distance").toDouble(), miles);

    const auto dispatcher = StandInServer::sessionHeaders(server->signIn(
        QLatin1String(StandInServer::kDispatcher), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    const StandInServer::Reply refused = server->callJson("PUT", path, {{"payUnit", 40.0}, {"driverId", QJsonValue()}},
                                                          dispatcher);
    QCOMPARE(refused.status, 403);
    QVERIFY(!refused.object().value("message").toString().isEmpty());
    // The same user who was refused the change may add a move after it, so the two actions are
    // held by different rights.
    const StandInServer::Reply added =
        server->callJson("POST", path + "/add-empty-move",
                         {{"locationId", dropYard}, {"dropAndHookTrailer", true}, {"emptyDistance", 10.0},
                          {"endDate", "2026-12-21T09:00:00.000-06:00"}, {"driverGroups", QJsonArray()}},
                         dispatcher);
    QVERIFY2(added.status == 200, added.body.constData());
    const QJsonArray listed =
        server->call("GET", QStringLiteral("orders/%1/movements?limit=0").arg(demoOrder), {}, admin).json().array();
    const qint64 addedId = added.object().value("id").toInteger();
    // The id from the reply finds the move in the list, and a trailer id of 0 shows that it
    // travels without the trailer it dropped.
    QVERIFY(std::any_of(listed.begin(), listed.end(), [addedId](const QJsonValue &other) {
        return other.toObject().value("id").toInteger() == addedId && idOfJson(other.toObject().value("trailerId")) == 0;
    }));
}

// Supplies main() with an application object, which the network replies and timed waits need for
// their event loop. The moc file is included after it because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(TestMovementEditors)
#include "tst_movementeditors.moc"
