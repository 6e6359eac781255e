// The stand-in's truck routes over real HTTP: the truck record with its relations
// and extra data, the relation arrays a truck or driver body writes, the proposed
// reassignments and their effect on save, the driver's coordinator and the right
// that guards a truck's location; the trailer record with its dimension, the
// records under a truck or trailer (lists, counters, attach and detach, due
// charges, an inspection's file) and their rights.
#include "core/rights/rightschecker.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

using Reply = StandInServer::Reply;
using Headers = QList<StandInServer::Header>;
using Items = QList<QPair<QString, QString>>;

namespace {

// Keys and values are both percent-encoded, so a name such as "reassignments[]" and a JSON value
// reach the server intact: {"reassignments[]", "0"} turns into "?reassignments%5B%5D=0". No items
// leaves the path as it is, without a bare "?". The path must not hold a query already, because
// the "?" is added without looking for one.
QString withQuery(const QString &path, const Items &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return parts.isEmpty() ? path : path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// The ids come back sorted, so two lists compare equal whatever order the server used. An element
// without a numeric id counts as 0 and duplicates stay, so either one makes a compare fail instead
// of going unnoticed.
QList<qint64> idsOf(const QJsonArray &array)
{
    QList<qint64> ids;
    for (const QJsonValue &value : array)
        ids.append(value.toObject().value("id").toInteger());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Builds the shape a relation array has in a request body: {4, 7} becomes [{"id":4},{"id":7}], in
// the order given.
QJsonArray idObjects(const QList<qint64> &ids)
{
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(QJsonObject{{"id", id}});
    return array;
}

// Flattens the checkmarks of all groups into one list and keeps the reply's order, so a compare
// against it checks the order of groups and checkmarks as well. A checkmark without a numeric
// "reassignment" yields -1, which no expected list contains.
QList<int> checkmarkTypes(const QJsonArray &groups)
{
    QList<int> types;
    for (const QJsonValue &group : groups) {
        for (const QJsonValue &checkmark : group.toObject().value("checkmarks").toArray())
            types.append(checkmark.toObject().value("reassignment").toInt(-1));
    }
    return types;
}

} // namespace

// One server process state is shared by all tests. Tests that depend on the seeded ids call
// reset() first; the others either read, or make records of their own and work with the ids they
// get back. The administrator's headers are fetched once and used after many resets, so the tests
// rely on a reset leaving that session usable.
class TestTruckStandIn : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // Session headers of the administrator in the freight tenant, set in initTestCase() and not
    // changed afterwards.
    Headers m_admin;

    // Signs in with the demo password, so a user saved for a test has to be given that same
    // password, as userWith() does.
    Headers signIn(const char *email, const char *tenant) const
    {
        return StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(), QString::fromLatin1(tenant)));
    }
    // A user of northwind-freight holding the rights of `keys` alone.
    Headers userWith(const QStringList &keys) const
    {
        // Rights are written by key in the tests but stored as one hex value, so each key is first
        // turned into its number and the whole list is then packed.
        QList<int> rights;
        for (const QString &key : keys)
            rights.append(RightsChecker::instance().string2right(key));
        // The same e-mail is saved on each call, so a test that calls this twice counts on the
        // later rights being the ones in force. Such tests use the returned headers at once,
        // before asking for the next user.
        m_server.saveUser({{"email", "fleet@northwind.example"}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        // Signing in comes after the save, so the session belongs to the user as just stored.
        return signIn("fleet@northwind.example", StandInServer::kFreightTenant);
    }
    // Goes out with an empty body. The status is left to the caller to check.
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    // Sends the body as JSON. Requests with another kind of body, or none, go through
    // m_server.call() directly, as the form upload and the DELETE requests do.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        return m_server.callJson(method, path, body, headers);
    }
    // A record with the relations the truck editor asks for.
    QJsonObject record(const QString &collection, qint64 id, const Headers &headers) const
    {
        // Groups are asked for on trucks alone. A driver's record therefore comes without them,
        // and a test that needs a driver's groups reads them from the driver's own sub-path.
        const QString relations = collection == QLatin1String("trucks")
                                      ? R"({"fuelCards":true,"transponders":true,"truckGroups":true})"
                                      : R"({"fuelCards":true,"transponders":true})";
        // The reply is reduced to its JSON object and the status is dropped, so a failed read
        // shows up as absent values in the caller's compares. Callers that depend on a value check
        // that it is there first.
        return get(withQuery(QStringLiteral("%1/%2").arg(collection).arg(id),
                             {{"relations", relations}, {"mergeRelations", "true"}, {"extraData", "true"}}),
                   headers)
            .object();
    }

private slots:
    // Qt Test runs this slot before the others and then the tests in the order declared here. A
    // slot ending in _data is not a test of its own: it fills the table for the test of the same
    // name, which then runs once per row.
    void initTestCase();
    void truckRecord();
    void truckGroups();
    void relationArrays_data();
    void relationArrays();
    void badRelationArraysChangeNothing_data();
    void badRelationArraysChangeNothing();
    void reassignmentInfo_data();
    void reassignmentInfo();
    void reassignmentInfoRefusesBadIds_data();
    void reassignmentInfoRefusesBadIds();
    void saveTakesAcceptedAssetsOffOtherTrucks_data();
    void saveTakesAcceptedAssetsOffOtherTrucks();
    void assignmentReadsTheSameOnEverySide_data();
    void assignmentReadsTheSameOnEverySide();
    void coordinator();
    void locationRight_data();
    void locationRight();
    void trailerRecord();
    void trailerDimension_data();
    void trailerDimension();
    void trailerLocationRight();
    void unitTabs_data();
    void unitTabs();
    void attachAndDetach_data();
    void attachAndDetach();
    void createCharges();
    void subRecordRights_data();
    void subRecordRights();
    void inspectionFile();
    void chargeCodes_data();
    void chargeCodes();
};

// A failure here keeps Qt Test from running any of the test functions, so they can take a running
// server and a signed-in administrator for granted.
void TestTruckStandIn::initTestCase()
{
    // The server's own error text is printed on failure, since a server that did not start would
    // otherwise give no hint why.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator, StandInServer::kFreightTenant);
    QVERIFY(!m_admin.isEmpty());
}

// Checks the record against other replies instead of fixed numbers wherever it can: the
// coordinator against the driver's record, the DAT account against the other tenant's.
void TestTruckStandIn::truckRecord()
{
    m_server.reset();
    const QJsonObject first = record("trucks", 1, m_admin);
    QCOMPARE(first.value("fuelType").toString(), QStringLiteral("diesel"));
    QVERIFY(first.value("driverId").toInteger() > 0);
    QVERIFY(!first.value("fuelCards").toArray().isEmpty());
    QVERIFY(!first.value("truckGroups").toArray().isEmpty());
    // The single truckGroupId has to be the first entry of truckGroups as the server orders them,
    // so the array is deliberately not sorted through idsOf() here.
    QCOMPARE(first.value("truckGroupId").toInteger(), first.value("truckGroups").toArray().first()["id"].toInteger());
    QCOMPARE(first.value("postingData").toArray().first()["provider"].toString(), QStringLiteral("dat"));

    // The extra data: the driver's coordinator, the tenant's DAT account.
    const QJsonObject extra = first.value("extraData").toObject();
    // The coordinator in the extra data is compared with the dispatcherId in the driver's own
    // record. That value is checked to be above 0 first, since two missing values would both read
    // as 0 and match.
    const QJsonObject driver = record("drivers", first.value("driverId").toInteger(), m_admin);
    QVERIFY(driver.value("dispatcherId").toInteger() > 0);
    QCOMPARE(extra.value("driverDispatcherId").toInteger(), driver.value("dispatcherId").toInteger());
    QVERIFY(extra.value("loadBoardDatProviderId").toInteger() > 0);
    const Headers logistics = signIn(StandInServer::kAdministrator, StandInServer::kLogisticsTenant);
    // The other tenant's first truck is looked up, because truck 1 of the freight tenant need not
    // exist there under the same id.
    const QJsonArray logisticsTrucks = get("trucks?fields=id&limit=1", logistics).json().array();
    // Each tenant names its own DAT account.
    const qint64 logisticsDat = record("trucks", logisticsTrucks.first()["id"].toInteger(), logistics)
                                    .value("extraData").toObject().value("loadBoardDatProviderId").toInteger();
    QVERIFY(logisticsDat > 0);
    // Equal ids would mean that one tenant is shown the other's account.
    QVERIFY(logisticsDat != extra.value("loadBoardDatProviderId").toInteger());

    // Some truck has an order in progress, and only such a truck names one.
    const QJsonArray orders = get(withQuery("orders", {{"fields", "id,truckId,status"}}), m_admin).json().array();
    // Counts the orders that were really checked. Without the final test for more than zero, a
    // seed with no order in progress would let the loop pass without checking anything.
    int inProgress = 0;
    for (const QJsonValue &value : orders) {
        const QJsonObject order = value.toObject();
        const qint64 truck = order.value("truckId").toInteger();
        // An order without a truck reads as truck 0 and is passed over, as is one in any other
        // status.
        if (order.value("status").toString() != QLatin1String("InProgress") || truck <= 0)
            continue;
        ++inProgress;
        // The truck has to name some order in progress; the id is not compared with this order's,
        // so a truck with two such orders passes with either.
        const qint64 named = record("trucks", truck, m_admin).value("extraData").toObject().value("inProgressOrderId").toInteger();
        QVERIFY(named > 0);
    }
    QVERIFY(inProgress > 0);
}

void TestTruckStandIn::truckGroups()
{
    const Reply reply = get("trucks/groups", m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray groups = reply.json().array();
    QVERIFY(!groups.isEmpty());
    // QJsonObject returns its keys sorted, so this holds when a group has exactly these two
    // fields, whatever order they were sent in. The next check holds the same groups against the
    // general truck-groups collection.
    QCOMPARE(groups.first().toObject().keys(), (QStringList{"id", "name"}));
    QCOMPARE(idsOf(groups), idsOf(get("truck-groups?fields=id", m_admin).json().array()));
    // A right to view drivers does not open the truck groups.
    QCOMPARE(get("trucks/groups", userWith({"drivers_view"})).status, 403);
}

// Trucks and drivers take fuel cards and transponders under the same names and differ in the name
// of their group array, so one test body serves both.
void TestTruckStandIn::relationArrays_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("groupsKey");
    QTest::newRow("truck") << "trucks" << "truckGroups";
    QTest::newRow("driver") << "drivers" << "driverGroups";
}

// Walks one owner through replacing its relations, leaving them out, emptying them, and then
// creating a new record with a card. The steps build on each other: the later ones compare with
// the cards set by the first.
void TestTruckStandIn::relationArrays()
{
    QFETCH(QString, collection);
    QFETCH(QString, groupsKey);
    m_server.reset();
    const qint64 owner = 5;
    // Remembered so that the cards which fall away can be looked up one by one after the save.
    const QList<qint64> before = idsOf(record(collection, owner, m_admin).value("fuelCards").toArray());
    // Two free cards and one transponder; the cards owned before are let go.
    const QList<qint64> cards{30, 31};
    const QList<qint64> transponders{4};
    const QString groupSegment = collection == QLatin1String("trucks") ? "truck-groups" : "driver-groups";
    // Takes the second and third group by id. With sorted ids {1, 2, 3, 4}, mid(1, 2) gives {2,
    // 3}, and the list stays sorted for the compare below.
    const QList<qint64> groups = idsOf(get(groupSegment + "?fields=id", m_admin).json().array()).mid(1, 2);
    Reply reply = send("PUT", QStringLiteral("%1/%2").arg(collection).arg(owner),
                       {{"fuelCards", idObjects(cards)}, {"transponders", idObjects(transponders)},
                        {groupsKey, idObjects(groups)}},
                       m_admin);
    QCOMPARE(reply.status, 200);
    QJsonObject after = record(collection, owner, m_admin);
    // An exact match shows that the array replaces what was there; cards added to the old ones
    // would give a longer list.
    QCOMPARE(idsOf(after.value("fuelCards").toArray()), cards);
    QCOMPARE(idsOf(after.value("transponders").toArray()), transponders);
    // Read from the sub-path because record() does not ask for a driver's groups.
    QCOMPARE(idsOf(get(QStringLiteral("%1/%2/%3").arg(collection).arg(owner).arg(groupSegment), m_admin).json().array()), groups);
    for (const qint64 card : before) {
        // A card let go must have its owner field set to null, and the field depends on the side
        // that owned it: truckId for a truck, driverId for a driver. A card that is also in the
        // new list still has its owner, so it is skipped.
        if (!cards.contains(card))
            QCOMPARE(get(QStringLiteral("fuel-cards/%1").arg(card), m_admin).object().value(collection == QLatin1String("trucks") ? "truckId" : "driverId"),
                     QJsonValue(QJsonValue::Null));
    }

    // Empty arrays let go of everything; a body without the keys keeps what is there.
    QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(collection).arg(owner), {{"comments", "kept"}}, m_admin).status, 200);
    // The body before this one held nothing but comments. A missing key and an empty array are
    // thus two different requests: the first keeps the cards, the second lets them go.
    QCOMPARE(idsOf(record(collection, owner, m_admin).value("fuelCards").toArray()), cards);
    QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(collection).arg(owner),
                  {{"fuelCards", QJsonArray()}, {"transponders", QJsonArray()}, {groupsKey, QJsonArray()}}, m_admin)
                 .status,
             200);
    after = record(collection, owner, m_admin);
    QVERIFY(after.value("fuelCards").toArray().isEmpty());
    QVERIFY(after.value("transponders").toArray().isEmpty());
    QVERIFY(get(QStringLiteral("%1/%2/%3").arg(collection).arg(owner).arg(groupSegment), m_admin).json().array().isEmpty());

    // A new record takes its cards at once.
    reply = send("POST", collection, {{"fuelCards", idObjects({32})}, {"unitNumber", "N1"}, {"firstName", "N"}}, m_admin);
    // One body does for both collections: it carries a unitNumber for a truck and a firstName for
    // a driver.
    QCOMPARE(reply.status, 200);
    QCOMPARE(idsOf(record(collection, reply.object().value("id").toInteger(), m_admin).value("fuelCards").toArray()),
             QList<qint64>{32});
}

// Each body also carries a good unitNumber, so a save that stored the valid part before it met the
// bad one would show. A malformed array is a 400, an id that names nothing a 404.
void TestTruckStandIn::badRelationArraysChangeNothing_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("not an array") << QJsonObject{{"unitNumber", "X"}, {"fuelCards", "31"}} << 400;
    QTest::newRow("element without id") << QJsonObject{{"unitNumber", "X"}, {"fuelCards", QJsonArray{QJsonObject{{"number", 1}}}}} << 400;
    QTest::newRow("unknown card") << QJsonObject{{"unitNumber", "X"}, {"fuelCards", idObjects({99999})}} << 404;
    QTest::newRow("unknown group") << QJsonObject{{"unitNumber", "X"}, {"truckGroups", idObjects({99999})}} << 404;
    // The body of this row is fine; its fault is in the query, which the test adds when it sees
    // this row's name.
    QTest::newRow("bad reassignment") << QJsonObject{{"unitNumber", "X"}} << 400;
}

// Reads the truck before and after the refused save, since the status alone would not show that
// part of the body had been stored.
void TestTruckStandIn::badRelationArraysChangeNothing()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    m_server.reset();
    const QJsonObject before = record("trucks", 3, m_admin);
    // The row is recognised by its tag, so renaming it in the table would drop the query and the
    // save would no longer be refused. The item 7 is not among the reassignment numbers 0 to 4
    // that the server proposes.
    const QString path = QTest::currentDataTag() == QByteArray("bad reassignment") ? "trucks/3?reassignments[]=7" : "trucks/3";
    QCOMPARE(send("PUT", path, body, m_admin).status, status);
    const QJsonObject after = record("trucks", 3, m_admin);
    QCOMPARE(after.value("unitNumber"), before.value("unitNumber"));
    QCOMPARE(idsOf(after.value("fuelCards").toArray()), idsOf(before.value("fuelCards").toArray()));
}

void TestTruckStandIn::reassignmentInfo_data()
{
    // Truck 1 has driver 1 (who holds fuel cards and transponders of his own) and
    // trailer 1; driver 10 drives truck 10 and holds nothing. "<cards>" stands for
    // every fuel card of driver 1.
    QTest::addColumn<Items>("query");
    // Expected reassignment numbers in the order of the reply. From the rows: 0 comes with a
    // driver who is on another truck, 1 with the same for a co-driver, 2 with a trailer on another
    // truck, 3 goes away once the truck holds the driver's cards, and 4 stays even then.
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("driver of another truck") << Items{{"assignedDriverId", "1"}, {"truckId", "2"}} << QList<int>{0, 3, 4};
    // Without a truckId the truck counts as new, so the driver's present truck is another truck
    // and the answer is the same as for truck 2.
    QTest::newRow("new truck") << Items{{"assignedDriverId", "1"}} << QList<int>{0, 3, 4};
    // The driver stays where he is, so 0 is gone, while his own cards and transponders are still
    // offered.
    QTest::newRow("own truck") << Items{{"assignedDriverId", "1"}, {"truckId", "1"}} << QList<int>{3, 4};
    QTest::newRow("truck holds the cards already")
        << Items{{"assignedDriverId", "1"}, {"truckId", "1"}, {"fuelCards[]", "<cards>"}} << QList<int>{4};
    QTest::newRow("driver without assets") << Items{{"assignedDriverId", "10"}, {"truckId", "3"}} << QList<int>{0};
    QTest::newRow("co-driver") << Items{{"assignedCoDriverId", "10"}, {"truckId", "3"}} << QList<int>{1};
    QTest::newRow("trailer") << Items{{"assignedTrailerId", "1"}, {"truckId", "2"}} << QList<int>{2};
    // An empty list means a 200 reply without any checkmark, not an error.
    QTest::newRow("trailer of its own truck") << Items{{"assignedTrailerId", "1"}, {"truckId", "1"}} << QList<int>{};
    QTest::newRow("nothing asked") << Items{{"truckId", "1"}} << QList<int>{};
}

// Fills the placeholder in the query from the seeded driver, asks for the proposals and compares
// their numbers, then looks into the group that lists the driver's assets.
void TestTruckStandIn::reassignmentInfo()
{
    QFETCH(Items, query);
    QFETCH(QList<int>, types);
    m_server.reset();
    const QJsonObject driver = record("drivers", 1, m_admin);
    const QList<qint64> cards = idsOf(driver.value("fuelCards").toArray());
    const QList<qint64> transponders = idsOf(driver.value("transponders").toArray());
    // The rows expecting 3 and 4 make sense only while driver 1 holds both kinds of asset, so a
    // changed seed fails here and not in a puzzling compare further down.
    QVERIFY(!cards.isEmpty());
    QVERIFY(!transponders.isEmpty());
    Items items;
    // as_const keeps the range loop from detaching, and so copying, the shared Qt list.
    for (const auto &[key, value] : std::as_const(query)) {
        if (value != QLatin1String("<cards>")) {
            items.append({key, value});
            continue;
        }
        // The key is repeated for each card: cards 5 and 6 would go out as two "fuelCards[]"
        // items, one with 5 and one with 6.
        for (const qint64 card : cards)
            items.append({key, QString::number(card)});
    }
    const Reply reply = get(withQuery("trucks/reassignment-info", items), m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray groups = reply.json().array();
    QCOMPARE(checkmarkTypes(groups), types);
    for (const QJsonValue &group : groups) {
        QVERIFY(!group["title"].toString().isEmpty());
        // The group is wrapped in an array of its own so that the same helper can read its
        // numbers. Groups without a 4 carry no asset lists that are checked here.
        if (!checkmarkTypes({group}).contains(4))
            continue;
        // The driver's own cards and transponders, named as the client reads them.
        const QJsonObject additional = group["additional"].toObject();
        // The full list is expected even in the row where the truck holds these cards already, so
        // it tells what the driver owns and not what is left to move.
        QCOMPARE(idsOf(additional.value("fuelCards").toArray()), cards);
        QVERIFY(!additional.value("fuelCards").toArray().first()["cardNumber"].toString().isEmpty());
        QCOMPARE(idsOf(additional.value("transponders").toArray()), transponders);
        QVERIFY(!additional.value("transponders").toArray().first()["transponderNumber"].toString().isEmpty());
    }
}

// Three ways for an id to be bad: text, a number followed by more characters, and 0, which is a
// number but no id. The slash in "1/2" is encoded by withQuery(), so it arrives as part of the
// value and not as a path.
void TestTruckStandIn::reassignmentInfoRefusesBadIds_data()
{
    QTest::addColumn<Items>("query");
    QTest::newRow("driver") << Items{{"assignedDriverId", "x"}};
    QTest::newRow("truck") << Items{{"assignedTrailerId", "1"}, {"truckId", "1/2"}};
    QTest::newRow("card") << Items{{"assignedDriverId", "1"}, {"fuelCards[]", "0"}};
}

// No reset is needed, as the requests only read and all of them are refused.
void TestTruckStandIn::reassignmentInfoRefusesBadIds()
{
    QFETCH(Items, query);
    QCOMPARE(get(withQuery("trucks/reassignment-info", query), m_admin).status, 400);
}

// The item accepted has to match the kind of asset moved: 0 for a driver, 1 for a co-driver, 2 for
// a trailer. In the last row 0 is accepted while a trailer moves, so truck 1 keeps its trailer as
// if nothing had been accepted.
void TestTruckStandIn::saveTakesAcceptedAssetsOffOtherTrucks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("accepted");  // the reassignments[] item, or empty
    QTest::addColumn<bool>("takenOff");
    QTest::newRow("driver accepted") << "driverId" << "0" << true;
    QTest::newRow("driver declined") << "driverId" << "" << false;
    QTest::newRow("driver as co-driver") << "coDriverId" << "1" << true;
    QTest::newRow("trailer accepted") << "trailerId" << "2" << true;
    QTest::newRow("trailer, driver accepted") << "trailerId" << "0" << false;
}

// Accepting a reassignment decides what happens to truck 1 alone. Truck 2 gets the driver or
// trailer in every row, so after a declined one both trucks name it.
void TestTruckStandIn::saveTakesAcceptedAssetsOffOtherTrucks()
{
    QFETCH(QString, key);
    QFETCH(QString, accepted);
    QFETCH(bool, takenOff);
    m_server.reset();
    // Truck 2 takes truck 1's driver or trailer.
    const QString sourceKey = key == QLatin1String("trailerId") ? "trailerId" : "driverId";
    const qint64 moved = record("trucks", 1, m_admin).value(sourceKey).toInteger();
    QVERIFY(moved > 0);
    const QString path = accepted.isEmpty() ? "trucks/2" : withQuery("trucks/2", {{"reassignments[]", accepted}});
    QCOMPARE(send("PUT", path, {{key, moved}}, m_admin).status, 200);
    QCOMPARE(record("trucks", 2, m_admin).value(key).toInteger(), moved);
    // When taken off, the field has to be null itself. Reading it as a number would not do, since
    // toInteger() gives 0 for null and for a missing field alike.
    const QJsonValue left = record("trucks", 1, m_admin).value(sourceKey);
    if (takenOff)
        QVERIFY(left.isNull());
    else
        QCOMPARE(left.toInteger(), moved);
}

void TestTruckStandIn::assignmentReadsTheSameOnEverySide_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("driverOn");  // the truck the first driver is on: 1, 2 or 0 for none
    QTest::addColumn<int>("trailerOn"); // likewise the first trailer
    QTest::newRow("a new truck with its driver and trailer") << "created" << 1 << 1;
    QTest::newRow("another driver and trailer in the editor") << "changed" << 0 << 0;
    QTest::newRow("both taken by another truck") << "reassigned" << 2 << 2;
    QTest::newRow("the trailer taken, the driver left") << "trailer reassigned" << 1 << 2;
    QTest::newRow("both cleared") << "cleared" << 0 << 0;
}

// A fleet made by hand: whatever road puts a driver and a trailer on a truck, the
// driver's record and list name the truck and its trailer, the trailer's the truck
// and its driver, exactly as the trucks say.
void TestTruckStandIn::assignmentReadsTheSameOnEverySide()
{
    QFETCH(QString, road);
    QFETCH(int, driverOn);
    QFETCH(int, trailerOn);
    // Keeps the names of one row apart from those of the others, since there is no reset between
    // rows. QString::number() turns the first character of the tag into its code, so the first row
    // gets "97cre", the second "97cha" and the third "98rea".
    const QString tag = QString::number(QTest::currentDataTag()[0]) + road.left(3);
    // Gives the new record's id, or 0 when the server refuses it. The six ids are checked together
    // below, before anything is built on them.
    const auto made = [this](const QString &path, const QJsonObject &body) {
        const Reply reply = send("POST", path, body, m_admin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    };
    const qint64 drivers[] = {made("drivers", {{"firstName", "Hand"}, {"lastName", "One " + tag}}),
                              made("drivers", {{"firstName", "Hand"}, {"lastName", "Two " + tag}})};
    const qint64 trailers[] = {made("trailers", {{"unitNumber", "HT1-" + tag}}), made("trailers", {{"unitNumber", "HT2-" + tag}})};
    // The first truck gets the first driver and trailer as it is created, the second truck stays
    // empty. The "created" road is finished with this and takes none of the branches below.
    const qint64 trucks[] = {made("trucks", {{"unitNumber", "HK1-" + tag}, {"driverId", drivers[0]}, {"trailerId", trailers[0]}}),
                             made("trucks", {{"unitNumber", "HK2-" + tag}})};
    for (const qint64 id : {drivers[0], drivers[1], trailers[0], trailers[1], trucks[0], trucks[1]})
        QVERIFY(id > 0);
    // A list's row of one record.
    const auto rowOf = [this](const QString &collection, qint64 id, const QString &fields) {
        // The list is narrowed to one record by a search on its id, so the first item is the
        // wanted row. If nothing matches, the row is an empty object.
        const QString search = QStringLiteral(R"({"id":{"$eq":%1}})").arg(id);
        // All three values are passed to a single arg() call. The encoded search is full of
        // sequences such as %22, which a following arg() call would take for place markers and
        // replace.
        return get(QStringLiteral("%1/list?fields=id,%2&search=%3")
                       .arg(collection, fields, QString::fromLatin1(QUrl::toPercentEncoding(search))), m_admin)
            .object()["items"].toArray().first().toObject();
    };
    const QString first = QStringLiteral("trucks/%1").arg(trucks[0]);
    const QString second = QStringLiteral("trucks/%1").arg(trucks[1]);
    // A plain save on the same truck: its old driver and trailer are expected to be on no truck
    // afterwards.
    if (road == u"changed")
        QCOMPARE(send("PUT", first, {{"driverId", drivers[1]}, {"trailerId", trailers[1]}}, m_admin).status, 200);
    else if (road == u"reassigned")
        QCOMPARE(send("PUT", second + "?reassignments[]=0&reassignments[]=2",
                      {{"driverId", drivers[0]}, {"trailerId", trailers[0]}}, m_admin).status, 200);
    else if (road == u"trailer reassigned")
        QCOMPARE(send("PUT", second + "?reassignments[]=2", {{"trailerId", trailers[0]}}, m_admin).status, 200);
    else if (road == u"cleared")
        QCOMPARE(send("PUT", first, {{"driverId", QJsonValue()}, {"trailerId", QJsonValue()}}, m_admin).status, 200);

    // Each driver and trailer against the truck that names it now.
    for (int i = 0; i < 2; ++i) {
        // 0 stands for no truck, which is also what toInteger() gives for a null truckId, so the
        // compares below need no special case for a driver or trailer that is free.
        qint64 driverTruck = 0, trailerTruck = 0;
        // These stay empty when no truck names the driver or trailer. Their fields then read as 0
        // or an empty text, which is what the free one's own record and row have to show.
        QJsonObject driverTruckRecord, trailerTruckRecord;
        for (const qint64 truck : trucks) {
            const QJsonObject record = get(QStringLiteral("trucks/%1").arg(truck), m_admin).object();
            // The first truck found is kept, so the order of creation decides if two trucks should
            // name the same driver.
            if (record.value("driverId").toInteger() == drivers[i] && !driverTruck) {
                driverTruck = truck;
                driverTruckRecord = record;
            }
            if (record.value("trailerId").toInteger() == trailers[i] && !trailerTruck) {
                trailerTruck = truck;
                trailerTruckRecord = record;
            }
        }
        // The table tells where the first pair ends up: for "reassigned", 2 means trucks[1]. The
        // second pair has no expected place in the table and is just held against what the trucks
        // say.
        if (i == 0) {
            QCOMPARE(driverTruck, driverOn ? trucks[driverOn - 1] : 0);
            QCOMPARE(trailerTruck, trailerOn ? trucks[trailerOn - 1] : 0);
        }
        const QJsonObject driver = get(QStringLiteral("drivers/%1").arg(drivers[i]), m_admin).object();
        QCOMPARE(driver.value("truckId").toInteger(), driverTruck);
        // A driver's trailer is the one on his truck. After "trailer reassigned" the first driver
        // is still on the first truck, which has lost its trailer, so both sides read 0.
        QCOMPARE(driver.value("trailerId").toInteger(), driverTruckRecord.value("trailerId").toInteger());
        const QJsonObject driverRow = rowOf("drivers", drivers[i], "truckUnitNumber,trailerUnitNumber");
        QCOMPARE(driverRow.value("truckUnitNumber").toString(), driverTruckRecord.value("unitNumber").toString());
        QCOMPARE(driverRow.value("trailerUnitNumber").toString(), driverTruckRecord.value("trailerUnitNumber").toString());
        const QJsonObject trailer = get(QStringLiteral("trailers/%1").arg(trailers[i]), m_admin).object();
        QCOMPARE(trailer.value("truckId").toInteger(), trailerTruck);
        const QJsonObject trailerRow = rowOf("trailers", trailers[i], "truckUnitNumber,driverName");
        QCOMPARE(trailerRow.value("truckUnitNumber").toString(), trailerTruckRecord.value("unitNumber").toString());
        // The name comes from the truck that now pulls the trailer. After "trailer reassigned"
        // that is the second truck, which has no driver, so both names are empty.
        QCOMPARE(trailerRow.value("driverName").toString(), trailerTruckRecord.value("driverName").toString());
    }
}

// Asks for the coordinator of truck 1's driver while offering the dispatcher of truck 2, so that
// the two sides of the answer name different people.
void TestTruckStandIn::coordinator()
{
    m_server.reset();
    const QJsonObject first = record("trucks", 1, m_admin);
    const QJsonObject second = record("trucks", 2, m_admin);
    const qint64 driver = first.value("driverId").toInteger();
    // Must be a real dispatcher other than the driver's own. Were they the same, the compares of
    // the two ids and the two names could not tell the sides apart.
    const qint64 truckDispatcher = second.value("dispatcherId").toInteger();
    QVERIFY(truckDispatcher > 0);
    const Reply reply = get(withQuery(QStringLiteral("drivers/%1/coordinator").arg(driver),
                                      {{"dispatcherId", QString::number(truckDispatcher)}}),
                            m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonObject answer = reply.object();
    // The seeded truck 1 and its driver share one dispatcher, so the truck's field serves as the
    // expected value.
    QCOMPARE(answer.value("dispatcherId").toInteger(), first.value("dispatcherId").toInteger());
    QVERIFY(answer.value("dispatcherId").toInteger() != truckDispatcher);
    QVERIFY(!answer.value("driverDispatcher").toString().isEmpty());
    QVERIFY(!answer.value("truckDispatcher").toString().isEmpty());
    QVERIFY(answer.value("driverDispatcher") != answer.value("truckDispatcher"));

    // No coordinator on the truck's side: "0"; a driver without one answers 0.
    QCOMPARE(get(withQuery(QStringLiteral("drivers/%1/coordinator").arg(driver), {{"dispatcherId", "0"}}), m_admin)
                 .object().value("truckDispatcher").toString(),
             QString());
    // Driver 15 is seeded without a coordinator. This is a normal answer, unlike the unknown
    // driver below, which is a 404.
    QCOMPARE(get("drivers/15/coordinator", m_admin).object().value("dispatcherId").toInteger(), 0);
    QCOMPARE(get("drivers/99999/coordinator", m_admin).status, 404);
    QCOMPARE(get("drivers/1/coordinator?dispatcherId=x", m_admin).status, 400);
}

// A save may carry the location fields without the location right as long as they do not change.
// What is guarded is the move, and a change of the date alone counts as one.
void TestTruckStandIn::locationRight_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("change");   // "id", "date", "same date", "none"
    QTest::addColumn<int>("status");
    const QStringList editor{"trucks_view", "trucks_edit"};
    const QStringList locator{"trucks_view", "trucks_edit", "trucks_edit_location"};
    QTest::newRow("location moved without the right") << editor << "id" << 403;
    QTest::newRow("location date moved without the right") << editor << "date" << 403;
    QTest::newRow("same instant written otherwise") << editor << "same date" << 200;
    QTest::newRow("other fields only") << editor << "none" << 200;
    QTest::newRow("location moved with the right") << locator << "id" << 200;
    QTest::newRow("location date moved with the right") << locator << "date" << 200;
}

// Sends a body that repeats the stored location and changes one part of it as the row asks, then
// checks both the status and whether the rest of the body was stored.
void TestTruckStandIn::locationRight()
{
    QFETCH(QStringList, rights);
    QFETCH(QString, change);
    QFETCH(int, status);
    m_server.reset();
    const QJsonObject before = record("trucks", 4, m_admin);
    const QDateTime stored = QDateTime::fromString(before.value("locationDate").toString(), Qt::ISODateWithMs);
    // A date that cannot be read would make the shifted and rewritten dates invalid too, and the
    // rows about dates would no longer test what they say.
    QVERIFY(stored.isValid());
    // The stored values are put in first, so a row with "none" sends them back untouched and each
    // other row differs from the stored state in one field.
    QJsonObject body{{"comments", "checked"}, {"locationId", before.value("locationId")},
                     {"locationDate", before.value("locationDate")}};
    // Location 3 has to be another one than truck 4 is seeded with, or the row would not be a
    // move.
    if (change == QLatin1String("id"))
        body["locationId"] = 3;
    else if (change == QLatin1String("date"))
        body["locationDate"] = stored.addSecs(3600).toString(Qt::ISODateWithMs);
    else if (change == QLatin1String("same date"))
        body["locationDate"] = stored.toUTC().toString(Qt::ISODateWithMs);
    // The user is made after the reset, so the rights do not depend on what a reset does to saved
    // users.
    QCOMPARE(send("PUT", "trucks/4", body, userWith(rights)).status, status);
    const QJsonObject after = record("trucks", 4, m_admin);
    // The comment is stored exactly when the save succeeds. A 403 for the location therefore holds
    // back the whole body, including the fields this user may edit.
    QCOMPARE(after.value("comments").toString() == QLatin1String("checked"), status == 200);
}

void TestTruckStandIn::trailerRecord()
{
    m_server.reset();
    // The relations asked for here differ from those of record(): the dimension and the truck are
    // the parts that belong to a trailer's editor.
    const QJsonObject trailer = get(withQuery("trailers/1", {{"relations", R"({"dimension":true,"truck":true})"},
                                                             {"mergeRelations", "true"}, {"extraData", "true"}}),
                                    m_admin)
                                    .object();
    QCOMPARE(trailer.value("type").toString(), QStringLiteral("R"));
    const QJsonObject dimension = trailer.value("dimension").toObject();
    QCOMPARE(dimension.value("trailerId").toInteger(), 1);
    QCOMPARE(dimension.value("insideCargoLength").toInt(), 53);
    QCOMPARE(dimension.value("rearDoorType").toString(), QStringLiteral("Swing"));
    QVERIFY(dimension.value("id").toInteger() > 0);
    const QJsonObject truck = trailer.value("truck").toObject();
    // The nested truck and the flat truckId have to name the same truck, since both appear in one
    // reply.
    QCOMPARE(truck.value("id").toInteger(), trailer.value("truckId").toInteger());
    QVERIFY(!truck.value("unitNumber").toString().isEmpty());
    // The driver of the trailer's truck.
    const qint64 driverId = record("trucks", truck.value("id").toInteger(), m_admin).value("driverId").toInteger();
    QCOMPARE(trailer.value("extraData").toObject().value("driver").toString(),
             record("drivers", driverId, m_admin).value("driverFullName").toString());
    // The list keeps its flat fields.
    const QJsonArray listed = get("trailers/list?fields=id,length,airRide&limit=1", m_admin).object().value("items").toArray();
    // Keys come back sorted, so the list row holds just these fields: the nested dimension does
    // not slip in when flat ones are asked for.
    QCOMPARE(listed.first().toObject().keys(), (QStringList{"airRide", "id", "length"}));
}

// Covers the ways a dimension can arrive inside a trailer's body. In the refused rows the expected
// length is 53, the seeded one, because the stored dimension must stay as it was.
void TestTruckStandIn::trailerDimension_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonValue>("dimension");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("length");   // the dimension's length afterwards; -1: the trailer has none
    const QJsonObject sizes{{"insideCargoLength", 700}, {"airRide", false}, {"trailerId", ""}};
    QJsonObject withOwnId = sizes;
    withOwnId["id"] = 1;   // the seeded dimension of trailer 1
    QJsonObject withOtherId = sizes;
    // Trailer 1 owns dimension 1, so an id that is not its own is refused and neither followed nor
    // replaced.
    withOtherId["id"] = 999;
    QJsonObject withTextId = sizes;
    withTextId["id"] = "x";
    QTest::newRow("existing with its dimension id") << "PUT" << QJsonValue(withOwnId) << 200 << 700;
    // An id is not needed for an existing trailer: its one dimension is found through the trailer
    // and updated.
    QTest::newRow("existing without an id updates its dimension") << "PUT" << QJsonValue(sizes) << 200 << 700;
    QTest::newRow("new trailer creates one") << "POST" << QJsonValue(sizes) << 200 << 700;
    // The null value makes the test leave the key out of the body altogether.
    QTest::newRow("new trailer without a dimension") << "POST" << QJsonValue() << 200 << -1;
    QTest::newRow("another record's id") << "PUT" << QJsonValue(withOtherId) << 400 << 53;
    QTest::newRow("id not a number") << "PUT" << QJsonValue(withTextId) << 400 << 53;
    QTest::newRow("not an object") << "PUT" << QJsonValue("wide") << 400 << 53;
}

void TestTruckStandIn::trailerDimension()
{
    QFETCH(QString, method);
    QFETCH(QJsonValue, dimension);
    QFETCH(int, status);
    QFETCH(int, length);
    m_server.reset();
    QJsonObject body{{"unitNumber", "TR-NEW"}, {"type", "R"}, {"year", "2020"}, {"weight", 14000}};
    // The key is added only when the row has a value, so "no dimension" is tested as a missing key
    // and not as null.
    if (!dimension.isUndefined() && !dimension.isNull())
        body["dimension"] = dimension;
    const bool created = method == QLatin1String("POST");
    const Reply reply = send(method.toLatin1(), created ? QStringLiteral("trailers") : QStringLiteral("trailers/1"), body,
                             m_admin);
    QCOMPARE(reply.status, status);
    // A refused request returns no new id to look at. The refused rows are all saves of trailer 1,
    // so that one is read instead.
    const qint64 id = status == 200 ? reply.object().value("id").toInteger() : 1;
    const QJsonObject after = get(withQuery(QStringLiteral("trailers/%1").arg(id),
                                            {{"relations", R"({"dimension":true})"}, {"mergeRelations", "true"}}),
                                  m_admin)
                                  .object();
    // The new unit number is there exactly when the save succeeded, so a bad dimension also holds
    // back the trailer's own fields.
    QCOMPARE(after.value("unitNumber").toString() == QLatin1String("TR-NEW"), status == 200);
    const QJsonValue stored = after.value("dimension");
    // A trailer without a dimension may show it as a missing field, as null or as an empty object;
    // all three pass.
    if (length < 0) {
        QVERIFY(!stored.isObject() || stored.toObject().isEmpty());
        return;
    }
    QCOMPARE(stored.toObject().value("insideCargoLength").toInt(), length);
    // Ties the dimension to the trailer it came with, which matters most for a new trailer, whose
    // id is not known when the body is sent.
    QCOMPARE(stored.toObject().value("trailerId").toInteger(), id);
    // One dimension per trailer, and the list's flat field follows it.
    QCOMPARE(get(withQuery(QStringLiteral("trailers/%1").arg(id), {{"fields", "length"}}), m_admin)
                 .object().value("length").toVariant().toInt(),
             status == 200 ? length : 53);
}

// The refused move has to come first. After the allowed one the trailer would already be at
// location 3, and sending 3 again would no longer be a move.
void TestTruckStandIn::trailerLocationRight()
{
    m_server.reset();
    const QJsonObject moved{{"locationId", 3}};
    QCOMPARE(send("PUT", "trailers/2", moved, userWith({"trailers_view", "trailers_edit"})).status, 403);
    QCOMPARE(send("PUT", "trailers/2", {{"comments", "ok"}}, userWith({"trailers_view", "trailers_edit"})).status, 200);
    QCOMPARE(send("PUT", "trailers/2", moved,
                  userWith({"trailers_view", "trailers_edit", "trailers_edit_location"})).status,
             200);
}

// Each pair is the path segment of a list and the tab name its counter goes by; some differ, such
// as "tolls" and "tollTransactions". The 14 truck and 9 trailer rows match the totals checked in
// the test, so a new tab means a new row here and a new total there.
void TestTruckStandIn::unitTabs_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("tab");
    const char *const truck[][2] = {
        {"inspections", "inspections"}, {"files", "files"}, {"comments", "comments"},
        {"fuel-card-transactions", "fuelCardTransactions"}, {"odometers", "odometer"}, {"maintenance", "maintenance"},
        {"tolls", "tollTransactions"}, {"tickets", "tickets"}, {"claims", "claims"}, {"accidents", "accidents"},
        {"vehicle-inspection", "vehicleInspection"}, {"inventory", "inventory"},
        {"recurring-charges", "recurringCharges"}, {"charges", "charges"}};
    const char *const trailer[][2] = {
        {"files", "files"}, {"comments", "comments"}, {"inspections", "inspections"}, {"engine-hours", "engineHour"},
        {"accidents", "accidents"}, {"claims", "claims"}, {"maintenance", "maintenance"},
        {"recurring-charges", "recurringCharges"}, {"charges", "charges"}};
    // The tab name goes into the row's tag, which keeps the tags unique within each unit.
    for (const auto &row : truck)
        QTest::addRow("trucks %s", row[1]) << "trucks" << row[0] << row[1];
    for (const auto &row : trailer)
        QTest::addRow("trailers %s", row[1]) << "trailers" << row[0] << row[1];
}

// Compares each list with its counter, so the two have to count the same records of unit 1.
void TestTruckStandIn::unitTabs()
{
    QFETCH(QString, unit);
    QFETCH(QString, segment);
    QFETCH(QString, tab);
    // The rows returned serve as the expected count, so the seed must not give unit 1 more than 25
    // records in one list; beyond that the list would be cut short while the counter went on.
    const Reply list = get(QStringLiteral("%1/1/%2/list?limit=25").arg(unit, segment), m_admin);
    QCOMPARE(list.status, 200);
    const int rows = int(list.object().value("items").toArray().size());
    // At least two records are wanted, because an empty list and a zero counter would agree
    // without showing anything.
    QVERIFY2(rows >= 2, qPrintable(QString::number(rows)));
    const Reply counter = get(QStringLiteral("%1/1/counters?tabs=%2").arg(unit, tab), m_admin);
    QCOMPARE(counter.status, 200);
    // Compares the whole object, so asking for one tab has to return that tab and no other.
    QCOMPARE(counter.object(), QJsonObject({{tab, rows}}));
    // The whole counters reply names exactly the editor's tabs.
    const QJsonObject all = get(QStringLiteral("%1/1/counters").arg(unit), m_admin).object();
    QCOMPARE(all.size(), unit == QLatin1String("trucks") ? 14 : 9);
    QCOMPARE(all.value(tab).toInt(), rows);
    // The counters know tab names and not path segments, so the segment is refused where the two
    // differ. Where they are the same word, an invented name takes its place.
    QCOMPARE(get(QStringLiteral("%1/1/counters?tabs=%2").arg(unit, segment == tab ? "nothing" : segment), m_admin).status,
             400);
}

// The segment is the path under the unit, the collection is where the record can be read by
// itself, and the key is the field in that record which names its unit.
void TestTruckStandIn::attachAndDetach_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("key");
    QTest::newRow("truck toll") << "trucks" << "tolls" << "tolls" << "truckId";
    QTest::newRow("truck fuel-card transaction") << "trucks" << "fuel-card-transactions" << "fuel-card-transactions"
                                                 << "truckId";
    QTest::newRow("truck ticket") << "trucks" << "tickets" << "tickets" << "truckId";
    QTest::newRow("trailer claim") << "trailers" << "claims" << "claims" << "trailerId";
    QTest::newRow("trailer accident") << "trailers" << "accidents" << "accidents" << "trailerId";
}

// Moves a record of unit 3 to unit 1, detaches it again, and then tries to detach a record of unit
// 4 by way of unit 1.
void TestTruckStandIn::attachAndDetach()
{
    QFETCH(QString, unit);
    QFETCH(QString, segment);
    QFETCH(QString, collection);
    QFETCH(QString, key);
    m_server.reset();
    // A generic record of unit 3.
    const QJsonArray all = get(withQuery(collection, {{"fields", "id," + key}}), m_admin).json().array();
    // Stays 0 when no record belongs to unit 3, which the check after the loop catches.
    qint64 other = 0;
    for (const QJsonValue &value : all) {
        if (value.toObject().value(key).toInteger() != 3)
            continue;
        other = value.toObject().value("id").toInteger();
        break;
    }
    QVERIFY(other > 0);
    const QString path = QStringLiteral("%1/4/%2").arg(unit, segment);
    // The record still belongs to unit 3 at this point, so attaching takes it over instead of
    // requiring a free one.
    QCOMPARE(send("POST", QStringLiteral("%1/1/%2/%3").arg(unit, segment).arg(other), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(other), m_admin).object().value(key).toInteger(), 1);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/1/%2/%3").arg(unit, segment).arg(other), {}, m_admin).status, 200);
    // Detaching clears the field and leaves the record in place: it can still be read from its
    // collection.
    QVERIFY(get(QStringLiteral("%1/%2").arg(collection).arg(other), m_admin).object().value(key).isNull());
    // A record of another unit is not detached here.
    const qint64 own = get(QStringLiteral("%1/list?limit=1").arg(path), m_admin).object().value("items")
                           .toArray().first().toObject().value("id").toInteger();
    QVERIFY(own > 0);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/1/%2/%3").arg(unit, segment).arg(own), {}, m_admin).status, 404);
}

// Three plans start two weeks ago and differ in weekday or end, so their due days can be counted
// by hand for any day on which the test runs.
void TestTruckStandIn::createCharges()
{
    m_server.reset();
    // The clock is held before today is read. Otherwise midnight could pass between working out
    // the dates and creating the charges, and the counts would shift by a day.
    m_server.freezeClock(true);
    const QDate today = StandInServer::companyToday();
    // Runs weekly on today's weekday from 14 days ago, so it falls due on days -14, -7 and 0. Both
    // ends count.
    const QJsonObject due{{"type", 1}, {"dateFrom", today.addDays(-14).toString(Qt::ISODate)}, {"rate", 80.0},
                          {"recurring", 1}, {"recurringChargeDay", today.dayOfWeek()}, {"description", "Parking"}};
    QJsonObject later = due;
    // The next weekday, with Sunday wrapping round to Monday: 3 becomes 4, and 7 becomes 7 % 7 + 1
    // = 1. Since the start it fell on days -13 and -6; its next one is tomorrow and does not count
    // yet.
    later["recurringChargeDay"] = today.dayOfWeek() % 7 + 1;
    QJsonObject ended = due;
    // Ends yesterday, so the due day today is left out and days -14 and -7 remain.
    ended["dateTo"] = today.addDays(-1).toString(Qt::ISODate);
    for (const QString &unit : {QStringLiteral("trucks"), QStringLiteral("trailers")}) {
        const QString plans = unit + QStringLiteral("/3/recurring-charges");
        Reply created = send("POST", plans, due, m_admin);
        QCOMPARE(created.status, 200);
        // Kept to pick this plan's charges out of the unit's list, which also holds those of the
        // other two plans.
        const qint64 plan = created.object().value("id").toInteger();
        QCOMPARE(send("POST", plans, later, m_admin).status, 200);
        QCOMPARE(send("POST", plans, ended, m_admin).status, 200);
        const QString create = plans + QStringLiteral("/create-charges");
        // Every day a plan fell due in the last two weeks: the due plan's three, the
        // two of the later weekday and the two before the end.
        QCOMPARE(send("POST", create, {}, m_admin).object(), QJsonObject({{"created", 7}}));
        // Asked again the same day: nothing more.
        QCOMPARE(send("POST", create, {}, m_admin).object(), QJsonObject({{"created", 0}}));
        // The total of 7 counts on unit 3 having no other plan with charges still due, and the
        // second call on the charges made by the first being recognised. The list then shows which
        // day each charge stands for.
        const QJsonArray charges = get(QStringLiteral("%1/3/charges/list?fields=recurringChargeId,date,rate,type").arg(unit),
                                       m_admin).object().value("items").toArray();
        QStringList made;
        for (const QJsonValue &charge : charges) {
            if (charge.toObject().value("recurringChargeId").toInteger() != plan)
                continue;
            made.append(charge.toObject().value("date").toString());
            QCOMPARE(charge.toObject().value("type").toString(), QStringLiteral("Deduction"));
        }
        // Each dated its own due day.
        made.sort();
        QCOMPARE(made, (QStringList{today.addDays(-14).toString(Qt::ISODate), today.addDays(-7).toString(Qt::ISODate),
                                    today.toString(Qt::ISODate)}));
    }
    // Lets the clock run again for the tests that follow.
    m_server.freezeClock(false);
}

// Charges and plans have view and edit rights of their own, while odometers and engine hours
// follow the rights of the truck or trailer itself. The rows pair a request that is allowed with
// one that lacks a right.
void TestTruckStandIn::subRecordRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    const QStringList viewer{"trucks_view", "truck_charges_view"};
    QTest::newRow("charges listed with the view right") << viewer << QByteArray("GET") << "trucks/1/charges/list" << 200;
    QTest::newRow("charges listed without it") << QStringList{"trucks_view"} << QByteArray("GET")
                                               << "trucks/1/charges/list" << 403;
    QTest::newRow("charge added without the edit right") << viewer << QByteArray("POST") << "trucks/1/charges" << 403;
    QTest::newRow("charge added with the edit right") << QStringList{"trucks_view", "truck_charges_view", "truck_charges_edit"}
                                                      << QByteArray("POST") << "trucks/1/charges" << 200;
    QTest::newRow("trailer plan added with the edit right")
        << QStringList{"trailers_view", "trailer_charges_view", "trailer_charges_edit"} << QByteArray("POST")
        << "trailers/1/recurring-charges" << 200;
    // Creating due charges adds charges, so seeing them is not enough.
    QTest::newRow("due charges without the edit right") << viewer << QByteArray("POST")
                                                         << "trucks/1/recurring-charges/create-charges" << 403;
    QTest::newRow("odometer added with the truck's edit and add rights") << QStringList{"trucks_view", "trucks_edit", "trucks_add"}
                                                                << QByteArray("POST") << "trucks/1/odometers" << 200;
    QTest::newRow("odometers without the truck's view right") << QStringList{"trailers_view"} << QByteArray("GET")
                                                              << "trucks/1/odometers/list" << 403;
    QTest::newRow("engine hours added with the trailer's view right only")
        << QStringList{"trailers_view"} << QByteArray("POST") << "trailers/1/engine-hours" << 403;
}

// Looks at the status alone; what the requests store is checked in other tests.
void TestTruckStandIn::subRecordRights()
{
    QFETCH(QStringList, rights);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    m_server.reset();
    const Headers user = userWith(rights);
    // All POST rows share one body: the date and rate are enough for a charge, a plan and an
    // odometer reading, and the refused rows send the same, so the right is what makes the
    // difference.
    const Reply reply = method == "GET" ? get(path, user)
                                        : send(method, path, {{"date", "2026-03-01"}, {"rate", 10.0}}, user);
    QCOMPARE(reply.status, status);
}

// Downloads the file of a truck's inspection under different rights and paths, then edits the
// inspection by form and checks that its file name stays.
void TestTruckStandIn::inspectionFile()
{
    m_server.reset();
    const QJsonArray inspections = get("trucks/1/inspections/list?fields=id,fileName&sort=id", m_admin)
                                       .object().value("items").toArray();
    // Holds the last inspection that has a file; those without one are passed over, and 0 means
    // the seed has none.
    qint64 withFile = 0;
    for (const QJsonValue &row : inspections) {
        if (!row.toObject().value("fileName").toString().isEmpty())
            withFile = row.toObject().value("id").toInteger();
    }
    QVERIFY(withFile > 0);
    const QString path = QStringLiteral("trucks/1/inspections/%1/file").arg(withFile);
    const Reply file = get(path, m_admin);
    QCOMPARE(file.status, 200);
    // PDF data begins with this mark, so an error page or JSON sent with status 200 would not
    // pass.
    QVERIFY(file.body.startsWith("%PDF"));
    QVERIFY(file.header("Content-Disposition").contains("annual-inspection.pdf"));
    QCOMPARE(get(path, userWith({"trucks_view"})).status, 200);
    QCOMPARE(get(path, userWith({"trailers_view"})).status, 403);
    // The inspection exists but belongs to truck 1, so it cannot be reached by way of truck 2,
    // even by the administrator.
    QCOMPARE(get(QStringLiteral("trucks/2/inspections/%1/file").arg(withFile), m_admin).status, 404);

    // A form naming the file in other capitals leaves the name the server gave it.
    const QString record = QStringLiteral("trucks/1/inspections/%1").arg(withFile);
    // Read before the form is sent, so the name afterwards is compared with what the server really
    // had.
    const QJsonValue name = get(record, m_admin).object().value("fileName");
    // A form written out by hand: each part opens with "--b", a blank line parts its header from
    // its value, and "--b--" closes the form. The line ends have to be CRLF, and the boundary must
    // match the one named in the Content-Type below.
    const QByteArray form = "--b\r\nContent-Disposition: form-data; name=\"filename\"\r\n\r\n../../x.exe\r\n"
                            "--b\r\nContent-Disposition: form-data; name=\"comments\"\r\n\r\nChecked again\r\n--b--\r\n";
    const Reply changed = m_server.call("PUT", record, form,
                                        m_admin + Headers{{"Content-Type", "multipart/form-data; boundary=b"}});
    QVERIFY2(changed.status == 200, changed.body.constData());
    // The new comment proves that the form was read and stored; without it, an unchanged file name
    // could just mean that the form was ignored.
    QCOMPARE(get(record, m_admin).object().value("comments"), QJsonValue("Checked again"));
    QCOMPARE(get(record, m_admin).object().value("fileName"), name);
}

// Makes a main() with a core application and no GUI, which is enough for HTTP. The moc output is
// included because the class with Q_OBJECT lives in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTruckStandIn)
#include "tst_truckstandin.moc"

void TestTruckStandIn::chargeCodes_data()
{
    // Codes go in as numbers and are read back as names. From the rows, charge types run 1
    // Deduction, 2 Reimbursement, 3 Earnings, and the numbers on either side, 0 and 4, are
    // refused.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("stored"); // key names the record holds afterwards
    QTest::newRow("charge type by number") << "trucks/1/charges" << QJsonObject{{"type", 3}} << 200
                                           << QJsonObject{{"type", "Earnings"}};
    QTest::newRow("charge type 0") << "trailers/1/charges" << QJsonObject{{"type", 0}} << 400 << QJsonObject{};
    QTest::newRow("charge type 4") << "trucks/1/charges" << QJsonObject{{"type", 4}} << 400 << QJsonObject{};
    // Names are matched by exact case, so "EARNINGS" is not taken for "Earnings".
    QTest::newRow("charge type in capitals") << "trucks/1/charges" << QJsonObject{{"type", "EARNINGS"}} << 400 << QJsonObject{};
    // Weekdays count from Monday as 1, which makes 7 Sunday, the same numbering as
    // QDate::dayOfWeek() used in createCharges().
    QTest::newRow("plan by numbers") << "trailers/1/recurring-charges"
        << QJsonObject{{"type", 1}, {"recurring", 2}, {"recurringChargeDay", 7}} << 200
        << QJsonObject{{"type", "Deduction"}, {"recurring", "Biweekly"}, {"recurringChargeDay", "Sunday"}};
    // Day 0 is a valid code of its own and reads back as "None", here with a monthly plan that
    // needs no weekday.
    QTest::newRow("monthly plan, day 0") << "trucks/1/recurring-charges"
        << QJsonObject{{"type", 2}, {"recurring", 3}, {"recurringChargeDay", 0}} << 200
        << QJsonObject{{"type", "Reimbursement"}, {"recurring", "Monthly"}, {"recurringChargeDay", "None"}};
    QTest::newRow("plan frequency 5") << "trucks/1/recurring-charges"
        << QJsonObject{{"type", 1}, {"recurring", 5}, {"recurringChargeDay", 0}} << 400 << QJsonObject{};
    QTest::newRow("plan day 8") << "trailers/1/recurring-charges"
        << QJsonObject{{"type", 1}, {"recurring", 1}, {"recurringChargeDay", 8}} << 400 << QJsonObject{};
    QTest::newRow("plan day Funday") << "trucks/1/recurring-charges"
        << QJsonObject{{"type", 1}, {"recurring", 1}, {"recurringChargeDay", "Funday"}} << 400 << QJsonObject{};
    QTest::newRow("truck inspection type") << "trucks/1/inspections" << QJsonObject{{"type", "TreadWear"}} << 200
                                           << QJsonObject{{"type", "TreadWear"}};
    // The same type is accepted for a truck in the row above: trucks and trailers each have their
    // own set of inspection types.
    QTest::newRow("trailer inspection, truck's type") << "trailers/1/inspections" << QJsonObject{{"type", "TreadWear"}}
                                                      << 400 << QJsonObject{};
    QTest::newRow("trailer inspection type") << "trailers/1/inspections" << QJsonObject{{"type", "RUPMS"}} << 200
                                             << QJsonObject{{"type", "RUPMS"}};
}

// Posts one record per row, reads it back by its new id and, for charges and plans, looks for it
// through a search as well. There is no reset, so the lists may hold records of earlier rows.
void TestTruckStandIn::chargeCodes()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, fields);
    QFETCH(int, status);
    QFETCH(QJsonObject, stored);
    // One base body covers charges, plans and inspections, with both "date" and "dateFrom" in it.
    // The row's fields are laid over it and would replace a field of the same name.
    QJsonObject body{{"date", "2026-03-02"}, {"dateFrom", "2026-03-02"}, {"rate", 10.0}, {"description", "Codes"},
                     {"comments", "Codes"}};
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body.insert(it.key(), it.value());
    const Reply created = send("POST", path, body, m_admin);
    QCOMPARE(created.status, status);
    // A refused row has no record to read, so the status is all it checks.
    if (status != 200)
        return;
    const QJsonObject record =
        get(QStringLiteral("%1/%2").arg(path).arg(created.object().value("id").toInteger()), m_admin).object();
    // Compares just the fields the row names; the others in the record are left alone.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        QCOMPARE(record.value(it.key()), it.value());
    // A search by the number finds the record by its key name.
    if (path.endsWith(QLatin1String("charges"))) {
        // The ending matches both "charges" and "recurring-charges", and leaves out the
        // inspections, whose types are given by name and would read as 0 here.
        const int type = fields.value("type").toInt();
        const Items query{{"search", QStringLiteral(R"({"type":{"$eq":%1}})").arg(type)}, {"limit", "100"}};
        const QJsonArray found = get(withQuery(path + QStringLiteral("/list"), query), m_admin)
                                     .object().value("items").toArray();
        // The record just created has to be among the results, so an empty list means the number
        // was not matched to the stored name. With type 3, each row found must then read
        // "Earnings".
        QVERIFY(!found.isEmpty());
        for (const QJsonValue &row : found)
            QCOMPARE(row.toObject().value("type"), stored.value("type"));
    }
}
