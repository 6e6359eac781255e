// The stand-in's order routes over real HTTP on 127.0.0.1: what an order editor
// reads beside the order (charges, express codes, history, counters, miles by
// state), the orders list's stop, radius and group items, and the editor's save
// with its look-ups (location information, zip locations, start points, sales people).
#include "core/rights/rightschecker.h"
#include "server/maps/roaddistance.h"
#include "standinserver.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <QSet>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;
using Items = QList<QPair<QString, QString>>;

// Checks the order routes by sending requests as a chosen user and reading back what was stored:
// the record, its sub-lists, its history, or the events table in the server's SQLite file. The
// cases that write use m_server, where initTestCase signs in the administrator whose session most
// helpers pass on; m_demo stays unwritten and serves the two checks of the seeded orders. Qt Test
// runs the slots in declaration order, and the orders one slot makes or changes stay for the next.
// Cases that count seeded rows, such as the four history rows of order 1, therefore stand before
// those that add legs to that order. Other cases make orders of their own through makeOrder and
// judge them by id.
class TestServerOrders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before the first case, and a failed check in it keeps
    // the cases from running. The sessions and the preference it sets are preconditions of nearly
    // all that follows.
    void initTestCase();
    // A slot with the name of a case plus "_data" is no case itself. Qt Test calls it first to
    // fill a table, then runs the case once for each row, where QFETCH reads the row's columns by
    // name and type.
    void orderTables_data();
    void orderTables();
    void counters();
    void iftaList();
    void listItems_data();
    void listItems();
    void badListItems_data();
    void badListItems();
    void assignmentFilters_data();
    void assignmentFilters();
    void badAssignmentFilters_data();
    void badAssignmentFilters();
    void searchFields();
    void readsNeedTheOrdersRight();
    void movementChangesNameTheirOrders();
    void historyRecordsChanges_data();
    void historyRecordsChanges();
    void saveOrder();
    void saveRefusals_data();
    void saveRefusals();
    void invoiceNumberAsOrderId_data();
    void invoiceNumberAsOrderId();
    void saveComputesTheTotals_data();
    void saveComputesTheTotals();
    void saveKeepsTheMilesOfItsPlaces_data();
    void saveKeepsTheMilesOfItsPlaces();
    void lookUps_data();
    void lookUps();
    void saveRoutesNeedTheirRights();
    void parseRateConfirmation_data();
    void parseRateConfirmation();
    void everyRoadMakesTheOrderEndStops_data();
    void everyRoadMakesTheOrderEndStops();
    void roadMiles_data();
    void roadMiles();

    void actionsNeedTheirRights_data();
    void actionsNeedTheirRights();
    void transitions_data();
    void transitions();
    void connectReply();
    void clearAndVoid_data();
    void clearAndVoid();
    void takingTheTruckOffUndoesItsDispatch_data();
    void takingTheTruckOffUndoesItsDispatch();
    void markTonu_data();
    void markTonu();
    void rollBackTonu_data();
    void rollBackTonu();
    void rollBackDemoTonu();
    void extraPayNamesItsDriverCompanyAndAccount();
    void bids();
    void blacklistedCustomerNotDispatched_data();
    void blacklistedCustomerNotDispatched();
    void marginFollowsRateAndGrossPay_data();
    void marginFollowsRateAndGrossPay();
    void newOrderNamesWhoEnteredIt_data();
    void newOrderNamesWhoEnteredIt();
    void bookedLoadNamesItsBoard();
    void tenders();
    void ediPartner();
    void stopsAndLtlOrders();
    void chargesCodesAndLegs();
    void deleteTakesWhatHangsOnTheOrder_data();
    void deleteTakesWhatHangsOnTheOrder();

    // The demo's orders as ./run seeds them.
    void demoOrderStops();
    void demoOrderNames();

    // Two desks on one record, each saving the whole record its window loaded.
    void twoDesks_data();
    void twoDesks();

private:
    // A new order of the freight tenant with these fields (pickup 1 to delivery 2,
    // Unassigned unless they say otherwise); 0 when it could not be made.
    qint64 makeOrder(const QJsonObject &fields) const;
    // The road miles between two locations of the demo, by the stand-in's rule.
    double roadMiles(qint64 from, qint64 to) const
    {
        // The positions are read from the server rather than written here, so the expected miles
        // follow the seeded locations. The distance comes from the same function the roadMiles()
        // case checks against fixed numbers; what the callers learn is which places were measured,
        // not whether the formula holds.
        const QJsonObject a = get(QStringLiteral("locations/%1").arg(from), m_admin).object();
        const QJsonObject b = get(QStringLiteral("locations/%1").arg(to), m_admin).object();
        // A coordinate the record lacks reads as 0. Where the rule gives no distance, the result
        // here is 0 miles, so a caller that needs a real distance has to use ids of locations with
        // positions.
        return standin::RoadDistance::miles(a.value("latitude").toDouble(), a.value("longitude").toDouble(),
                                            b.value("latitude").toDouble(), b.value("longitude").toDouble())
            .value_or(0);
    }
    QJsonObject orderOf(qint64 id) const { return get(QStringLiteral("orders/%1").arg(id), m_admin).object(); }
    // The actions of the order's history, newest first.
    QStringList historyOf(qint64 id) const;
    // The rows of a list under the order ("charges", "stops", ...).
    QJsonArray rowsOf(qint64 id, const QString &segment) const
    {
        // A refused read has no "items" and so gives an empty array, the same as a list without
        // rows. A case that expects emptiness has to know by another check that the order is
        // there. At most 100 rows come back, which is plenty for the orders made here but would
        // cut a count on a longer list.
        return get(QStringLiteral("orders/%1/%2/list?limit=100").arg(id).arg(segment), m_admin)
            .object().value("items").toArray();
    }
    Headers holding(const QStringList &keys) const
    {
        return m_server.sessionHolding(QStringLiteral("actions-%1@northwind.example").arg(++m_users), keys);
    }
    // Taken as a mark just before a request; eventsAfter(mark) then returns what was stored from
    // there on. Taking the mark later would lose the events the case is about.
    qint64 lastEventId() const;
    // The number the query of the server's store answers (-1 when it fails).
    qint64 storedNumber(const QString &sql, const QVariantList &values) const;

    // The actions and data of the events stored after the event `afterId`.
    QList<QPair<int, QJsonObject>> eventsAfter(qint64 afterId) const;
    // Sends as the administrator, so a refusal met through this helper comes from the order's
    // state or the body and not from a right. Cases about rights go through sendAs with another
    // session.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body) const
    {
        // The content type goes onto a copy, and m_admin stays as it was signed in. The plain
        // reads and deletes that pass m_admin directly therefore carry no JSON content type.
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    // Takes a QJsonValue so that a body can be an object or an array. What is no object is sent as
    // an array: a call that passes {} here makes a null value and sends "[]", while QJsonObject()
    // sends "{}". send() above takes a QJsonObject, so {} means an empty object there.
    Reply sendAs(const Headers &who, const QByteArray &method, const QString &path, const QJsonValue &body) const
    {
        Headers headers = who;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const QByteArray bytes = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        return m_server.call(method, path, bytes, headers);
    }
    // Signs in to the freight tenant with the password the demo's users share. It serves the
    // reader user of the rights cases too, because his record is saved with that same password.
    // Callers check the headers for emptiness before they rely on them.
    Headers signIn(const char *email) const
    {
        return StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    // A driver settlement of driver 1 of the freight tenant; 0 when there is none.
    qint64 driverSettlement() const;
    // The zips ("pickupZip") of every order the list answers with these items.
    QList<QString> zipsOf(const Items &items, int *status = nullptr) const;

    // One server for all the cases of this class. Orders, renamed records and saved users stay in
    // it from slot to slot, so a case that changes a shared setting or puts a leg on a settlement
    // has to undo that itself.
    StandInServer m_server;
    // Empty until initTestCase has signed in; the helpers send(), orderOf() and rowsOf() pass it
    // with each request.
    Headers m_admin;
    // Counts the users holding() has made. It is mutable because holding() is const like the other
    // helpers.
    mutable int m_users = 0;
    // The stand-in as ./run starts it, with the administrator's session of each demo tenant.
    StandInServer m_demo{StandInServer::Options::asRun()};
    // The administrator's session headers by tenant id. The two demo checks walk this map and use
    // the key as the prefix of a fault, so that a message tells which tenant's order is meant.
    QHash<QString, Headers> m_demoSessions;
};

// Signs in before it sets the preference, since that is done in the administrator's name. Each
// step is checked at once, so a server that did not start is reported with its own error text
// instead of as a row of failed cases.
void TestServerOrders::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator);
    QVERIFY(!m_admin.isEmpty());
    // The status cases invoice orders without files: no document is required of them here.
    QVERIFY(m_server.setPreference(m_admin, "OrderBolPodRequired", "0"));
    QVERIFY2(m_demo.isRunning(), qPrintable(m_demo.errorString()));
    // Both tenants of the demo are signed in, since their orders are seeded apart and each
    // administrator reads his own.
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        const Headers session = m_demo.administratorOf(QString::fromLatin1(tenant));
        QVERIFY(!session.isEmpty());
        m_demoSessions.insert(QString::fromLatin1(tenant), session);
    }
}

QList<QString> TestServerOrders::zipsOf(const Items &items, int *status) const
{
    // The fields are fixed here, so the items passed in add filters and cannot change what the
    // rows hold. No limit is given, which makes the number of zips at most one page of the list:
    // sizes from two calls can be compared with each other but are no count of the stored orders.
    QStringList parts{QStringLiteral("fields=id,pickupZip,deliveryZip")};
    // The values are percent-encoded because some rows carry spaces, quotes and equals signs.
    // Unencoded, a value such as 60607' OR '1'='1 would not reach the server as one value of the
    // query string.
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    const Reply reply = get(QStringLiteral("orders/list?") + parts.join(QLatin1Char('&')), m_admin);
    // The status is optional: a caller that leaves it out sees a refused list as an empty one. The
    // cases on bad input therefore pass a pointer and compare the status first.
    if (status)
        *status = reply.status;
    QList<QString> zips;
    for (const QJsonValue &row : reply.object().value("items").toArray())
        zips.append(row.toObject().value("pickupZip").toString());
    return zips;
}

// Each table of the order editor reads the order's own rows under the order's path.
void TestServerOrders::orderTables_data()
{
    // "rows" is the exact number of rows; "field" and "value" name one entry that has to be among
    // them. An empty field skips that second check, as the order without charges has no row to
    // look at.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("charges") << "orders/1/charges" << 2 << "type" << "Lumper";
    QTest::newRow("express codes") << "orders/2/money-codes" << 2 << "refNumber" << "EC-9101";
    QTest::newRow("history") << "orders/1/history" << 4 << "action" << "Accessorial";
    // A second order's history beside the first one's shows that the path's id selects the rows:
    // both have four, so the count alone would not tell them apart, and the comment "Order #2"
    // does.
    QTest::newRow("another order's history") << "orders/2/history" << 4 << "comment" << "Order #2";
    // An order that is there but has no charges answers 200 with an empty list, not 404.
    QTest::newRow("an order without charges") << "orders/41/charges" << 0 << "" << "";
}

void TestServerOrders::orderTables()
{
    QFETCH(QString, path);
    QFETCH(int, rows);
    QFETCH(QString, field);
    QFETCH(QString, value);

    const Reply reply = get(path + QStringLiteral("/list"), m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray items = reply.object().value("items").toArray();
    QCOMPARE(items.size(), rows);
    QCOMPARE(reply.object().value("total").toInt(), rows);
    // The order id is the second part of the path: for "orders/2/money-codes" section 1 is "2". A
    // row of another order fails here even when the number of rows is right.
    for (const QJsonValue &item : items)
        QCOMPARE(item.toObject().value("orderId").toInteger(), path.section(QLatin1Char('/'), 1, 1).toLongLong());
    // One match among the rows is enough, and its place is left open, so the case does not depend
    // on the order in which the table is sorted.
    if (!field.isEmpty())
        QVERIFY(std::any_of(items.cbegin(), items.cend(), [&](const QJsonValue &item) {
            return item.toObject().value(field).toString() == value;
        }));
}

void TestServerOrders::counters()
{
    // Order 3 is the general order of two LTL orders; each of the first three has two
    // charges and four history rows.
    Reply reply = get(QStringLiteral("orders/3/counters?tabs=ltls,charges,history"), m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object(), QJsonObject({{"ltls", 2}, {"charges", 2}, {"history", 4}}));
    // The LTL table of the editor lists the same two orders.
    reply = get(QStringLiteral("orders/list?search=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(
                        QStringLiteral(R"({"generalOrderId":{"$eq":3}})"))),
                m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("items").toArray().size(), 2);

    // Each counter of the editor's tabs counts what its table lists.
    const QList<QPair<QString, QString>> tabs{{"charges", "charges"}, {"expressCodes", "money-codes"},
                                              {"history", "history"}, {"stops", "stops"},
                                              {"movements", "movements"}, {"bids", "bids"}};
    // Order 41 has no charges, so the comparison covers a zero as well as the filled tabs of
    // orders 1 and 2.
    for (const char *order : {"1", "2", "41"}) {
        const QJsonObject counts = get(QStringLiteral("orders/%1/counters").arg(QLatin1String(order)), m_admin).object();
        for (const auto &[tab, path] : tabs) {
            const Reply list = get(QStringLiteral("orders/%1/%2/list").arg(QLatin1String(order), path), m_admin);
            QCOMPARE(list.status, 200);
            // The two JSON values are compared as they are, without toInt(). A counter left out of
            // the reply is undefined and does not equal a total of 0, whereas toInt() would turn
            // both into 0 and hide it.
            QVERIFY2(counts.value(tab) == list.object().value("total"), qPrintable(tab + QLatin1Char(' ') + order));
        }
        // These three are checked for presence alone, since no list is read here to compare them
        // with.
        QVERIFY(counts.contains("extraPays") && counts.contains("files") && counts.contains("photos"));
    }
    // Comparing the whole object also proves that the reply holds exactly the tabs asked for: a
    // fourth key would fail as surely as a wrong number. Tabs without rows are answered with 0 and
    // not left out.
    QCOMPARE(get(QStringLiteral("orders/41/counters?tabs=ltls,charges,history"), m_admin).object(),
             QJsonObject({{"ltls", 0}, {"charges", 0}, {"history", 0}}));
    QCOMPARE(get(QStringLiteral("orders/999999/counters"), m_admin).status, 404);
}

// An order's fuel-tax tab: its legs' miles by truck and state, whoever made them.
void TestServerOrders::iftaList()
{
    // The miles by "unit state" of an order's tab, with their sum.
    const auto tab = [&](qint64 order, double *sum) {
        const Reply reply = get(QStringLiteral("order-ifta/%1/list").arg(order), m_admin);
        // QCOMPARE leaves the function it stands in with a bare return, which does not compile in
        // a lambda that returns a map. The small void lambda around it takes that return; a
        // failure is still recorded for the case, but the code after it goes on.
        [&] { QCOMPARE(reply.status, 200); }();
        QMap<QString, double> miles;
        *sum = 0;
        for (const QJsonValue &row : reply.json().array()) {
            // QJsonObject keeps its keys sorted, so the expected names are listed alphabetically.
            // The comparison also fails on a key too many, which pins the shape of the row.
            [&] { QCOMPARE(row.toObject().keys(), QStringList({"distance", "state", "unitNumber"})); }();
            // Several rows of the same truck and state add up under one key, for example "T103
            // IL". The map is then independent of how many legs the miles came from.
            miles[row["unitNumber"].toString() + u' ' + row["state"].toString()] += row["distance"].toDouble();
            *sum += row["distance"].toDouble();
        }
        return miles;
    };
    // A demo order: the miles of its legs between places, each in the states on its way.
    double legMiles = 0;
    // A leg counts here when both of its ends are known places. One with an open end adds nothing
    // to the expected miles, so adding it in would make the sum too large.
    for (const QJsonValue &leg : rowsOf(2, QStringLiteral("movements"))) {
        if (leg["locationId"].toInteger() > 0 && leg["locationEndId"].toInteger() > 0)
            legMiles += leg["distance"].toDouble();
    }
    // Without this check an order whose legs have no places would compare 0 with 0 and prove
    // nothing.
    QVERIFY(legMiles > 0);
    double sum = 0;
    const QMap<QString, double> demo = tab(2, &sum);
    // The tab splits each leg's miles over the states on the way, so the parts are added up again
    // and held to within 0.05 mile of the legs' total instead of to equality.
    QVERIFY2(std::abs(sum - legMiles) < 0.05, qPrintable(QString::number(sum)));
    QVERIFY(!demo.isEmpty());
    // An order made from scratch, its one leg from Chicago to Des Moines on truck T103.
    const qint64 order = makeOrder({{"rate", 900.0}});
    QVERIFY(order > 0);
    // The 333 miles are a figure of this request, not the distance between the two places, so the
    // sum checked below shows that the tab shares out the leg's own miles.
    const Reply leg = send("POST", QStringLiteral("movements"),
                           QJsonObject{{"orderId", order}, {"truckId", 3}, {"status", "Loaded"}, {"distance", 333.0},
                                       {"locationId", 1}, {"locationEndId", 2}});
    QVERIFY2(leg.status == 200, leg.body.constData());
    const QMap<QString, double> own = tab(order, &sum);
    // The keys of a QMap come sorted, hence Iowa before Illinois. The trip from Chicago to Des
    // Moines touches these two states, and a third one would fail the comparison.
    QCOMPARE(own.keys(), QStringList({"T103 IA", "T103 IL"}));
    QVERIFY2(std::abs(sum - 333.0) < 0.02, qPrintable(QString::number(sum)));

    // An order without such miles answers an empty array, while an unknown order answers 404 on
    // the next line. The two must stay distinct, or an editor could not tell an empty tab from a
    // missing order.
    QCOMPARE(get(QStringLiteral("order-ifta/40/list"), m_admin).json().array().size(), 0);
    QCOMPARE(get(QStringLiteral("order-ifta/999999/list"), m_admin).status, 404);
    // Ids that are no positive whole number. Any error status will do, since ".." may already be
    // resolved as a path step before a route looks at it.
    for (const char *id : {"abc", "..", "-1"})
        QVERIFY2(get(QStringLiteral("order-ifta/%1/list").arg(QLatin1String(id)), m_admin).status >= 400, id);
    // The table itself is no collection of its own.
    QVERIFY(get(QStringLiteral("order-ifta/list"), m_admin).status >= 400);
}

// Order 1 picks up in Chicago (60607); Milwaukee (53226) lies about 85 miles away,
// Indianapolis (46241) about 165.
void TestServerOrders::listItems_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QSet<QString>>("zips");   // the zips the answer holds, each at least once
    QTest::addColumn<bool>("everyOrder");

    // The six items as they stand when nothing is filled in: blank ids and zips, radius 0. They
    // have to read as no filter at all; taken literally, a blank zip would match no order.
    const Items none{{"pickupLocationId", ""}, {"pickupZip", ""}, {"pickupRadius", "0"},
                     {"deliveryLocationId", ""}, {"deliveryZip", ""}, {"deliveryRadius", "0"}};
    QTest::newRow("empty items") << none << QSet<QString>{} << true;
    QTest::newRow("location id 0") << Items{{"pickupLocationId", "0"}, {"pickupRadius", "0"}} << QSet<QString>{} << true;
    // Without a radius the zip is compared for equality, so the orders of nearby Milwaukee stay
    // out.
    QTest::newRow("zip alone is equal") << Items{{"pickupZip", "60607"}} << QSet<QString>{"60607"} << false;
    // 100 miles takes in Milwaukee at about 85 and leaves out Indianapolis at about 165; the next
    // row widens the circle to 200 and gets both.
    QTest::newRow("zip and radius") << Items{{"pickupZip", "60607"}, {"pickupRadius", "100"}}
                                    << QSet<QString>{"60607", "53226"} << false;
    QTest::newRow("wider radius") << Items{{"pickupZip", "60607"}, {"pickupRadius", "200"}}
                                  << QSet<QString>{"60607", "53226", "46241"} << false;
    // A zip whose position is unknown gives no centre for the circle. The answer is then an empty
    // list, not an error and not the unfiltered list, even with a radius of 500.
    QTest::newRow("zip not in the directory") << Items{{"pickupZip", "10001"}, {"pickupRadius", "500"}}
                                              << QSet<QString>{} << false;
    // "@chicago" is a marker that listItems() replaces by the id of the seeded Chicago location,
    // so the table holds no id of its own.
    QTest::newRow("location alone") << Items{{"pickupLocationId", "@chicago"}} << QSet<QString>{"60607"} << false;
    QTest::newRow("location and radius") << Items{{"pickupLocationId", "@chicago"}, {"pickupRadius", "100"}}
                                         << QSet<QString>{"60607", "53226"} << false;
    // Both filters are given and point to different cities. The result is Chicago's zip alone:
    // combined by "and" the list would be empty, and by "or" it would hold 77036 too.
    QTest::newRow("location wins over zip") << Items{{"pickupLocationId", "@chicago"}, {"pickupZip", "77036"}}
                                            << QSet<QString>{"60607"} << false;
}

void TestServerOrders::listItems()
{
    QFETCH(Items, items);
    QFETCH(QSet<QString>, zips);
    QFETCH(bool, everyOrder);

    // The demo's first location, where orders pick up in Chicago.
    const Reply chicago = get(QStringLiteral("locations/1"), m_admin);
    QCOMPARE(chicago.object().value("zip").toString(), QStringLiteral("60607"));
    // QFETCH gave this run its own copy of the row's items, so writing the id into them leaves the
    // table as it was.
    for (auto &[key, value] : items) {
        if (value == QLatin1String("@chicago"))
            value = QString::number(chicago.object().value("id").toInteger());
    }
    // The baseline is read within the same run, because earlier cases have added orders to this
    // server. Both lists are cut at the same page size, so their lengths can be compared.
    const QList<QString> all = zipsOf({});
    int status = 0;
    const QList<QString> found = zipsOf(items, &status);
    QCOMPARE(status, 200);
    if (everyOrder) {
        QCOMPARE(found.size(), all.size());
        return;
    }
    // Turning the list into a set drops repeats: what counts is which zips appear, not how many
    // orders share one.
    QCOMPARE(QSet<QString>(found.cbegin(), found.cend()), zips);
}

void TestServerOrders::badListItems_data()
{
    // A row count of -1 means that the count is not looked at, which is the case for the refused
    // requests; they are judged by status 400.
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");

    QTest::newRow("radius no number") << Items{{"pickupZip", "60607"}, {"pickupRadius", "ten"}} << 400 << -1;
    QTest::newRow("negative radius") << Items{{"deliveryZip", "60607"}, {"deliveryRadius", "-5"}} << 400 << -1;
    QTest::newRow("location id a path") << Items{{"deliveryLocationId", "a/b"}} << 400 << -1;
    QTest::newRow("location id quoted") << Items{{"pickupLocationId", "1' OR '1'='1"}} << 400 << -1;
    QTest::newRow("group no number") << Items{{"groups", "1,x"}} << 400 << -1;
    // Unlike the ids above, a zip is free text and is not refused. It is compared as a value,
    // matches no order and gives 200 with no rows; had it become part of the query's text, it
    // would have matched every order.
    QTest::newRow("zip as SQL stays a value") << Items{{"pickupZip", "60607' OR '1'='1"}} << 200 << 0;
    // The first three orders belong to the first group.
    QTest::newRow("groups") << Items{{"groups", "1"}} << 200 << 3;
    // A list of groups means any of them: the unknown group 999 adds nothing and takes nothing
    // away from the three orders of group 1.
    QTest::newRow("groups any of") << Items{{"groups", "1,999"}} << 200 << 3;
    QTest::newRow("unknown group") << Items{{"groups", "999"}} << 200 << 0;
}

void TestServerOrders::badListItems()
{
    QFETCH(Items, items);
    QFETCH(int, status);
    QFETCH(int, rows);

    int answered = 0;
    const QList<QString> found = zipsOf(items, &answered);
    QCOMPARE(answered, status);
    if (rows >= 0)
        QCOMPARE(found.size(), rows);
}

// The search dialog's driver, truck, trailer and carrier each keep the orders
// assigned to that id, on the order or on one of its legs.
void TestServerOrders::assignmentFilters_data()
{
    // Each row has an id of its own from 990001 up. The orders of earlier rows are still stored,
    // so with a shared id the exact list compared below would hold more than one order.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QJsonObject>("order");   // the fields of the order made for the row
    QTest::addColumn<QJsonObject>("leg");     // a leg added to it, none when empty
    QTest::addColumn<qint64>("id");

    QTest::newRow("driver") << "driverSearchFilter" << QJsonObject{{"driverId", 990001}} << QJsonObject{} << qint64(990001);
    QTest::newRow("co-driver") << "driverSearchFilter" << QJsonObject{{"coDriverId", 990002}} << QJsonObject{}
                               << qint64(990002);
    // Here the order itself has no driver and its leg does. The order must be found all the same,
    // which a filter on the order's own column would miss.
    QTest::newRow("driver of a leg") << "driverSearchFilter" << QJsonObject{} << QJsonObject{{"driverId", 990003}}
                                     << qint64(990003);
    QTest::newRow("co-driver of a leg") << "driverSearchFilter" << QJsonObject{} << QJsonObject{{"coDriverId", 990004}}
                                        << qint64(990004);
    QTest::newRow("truck") << "truckSearchFilter" << QJsonObject{{"truckId", 990005}} << QJsonObject{} << qint64(990005);
    QTest::newRow("truck of a leg") << "truckSearchFilter" << QJsonObject{} << QJsonObject{{"truckId", 990006}}
                                    << qint64(990006);
    QTest::newRow("trailer") << "trailerSearchFilter" << QJsonObject{{"trailerId", 990007}} << QJsonObject{}
                             << qint64(990007);
    QTest::newRow("carrier") << "carrierSearchFilter" << QJsonObject{{"carrierId", 990008}} << QJsonObject{}
                             << qint64(990008);
}

void TestServerOrders::assignmentFilters()
{
    QFETCH(QString, filter);
    QFETCH(QJsonObject, order);
    QFETCH(QJsonObject, leg);
    QFETCH(qint64, id);

    const qint64 made = makeOrder(order);
    QVERIFY(made > 0);
    // A second order beside it, assigned to nobody, stays out.
    QVERIFY(makeOrder({}) > 0);
    // Rows without a leg leave this object empty. The status is added here rather than in each
    // row, since it is the same for all the legs of this case.
    if (!leg.isEmpty()) {
        leg.insert("status", "Loaded");
        QCOMPARE(send("POST", QStringLiteral("orders/%1/movements").arg(made), leg).status, 200);
    }
    // Returns the status together with the ids, so that a refused search cannot pass for one that
    // found nothing.
    const auto idsOf = [this](const QString &json) {
        const Reply reply = get(QStringLiteral("orders/list?fields=id&limit=100&search=")
                                    + QString::fromLatin1(QUrl::toPercentEncoding(json)), m_admin);
        QList<qint64> ids;
        for (const QJsonValue &row : reply.object().value("items").toArray())
            ids.append(row.toObject().value("id").toInteger());
        return qMakePair(reply.status, ids);
    };
    // For the first row this sends {"driverSearchFilter":{"$sqlreplace":[990001]}}.
    const auto found = idsOf(QStringLiteral(R"({"%1":{"$sqlreplace":[%2]}})").arg(filter).arg(id));
    QCOMPARE(found.first, 200);
    // The whole list is compared, which proves both halves: the order is found, and the one made
    // beside it without an assignment is not.
    QCOMPARE(found.second, QList<qint64>{made});
    // The id as its digits in quotes is the same id.
    const auto quoted = idsOf(QStringLiteral(R"({"%1":{"$sqlreplace":["'%2'"]}})").arg(filter).arg(id));
    QCOMPARE(quoted.second, QList<qint64>{made});
}

// Anything but one whole id is refused, never spliced into the query.
void TestServerOrders::badAssignmentFilters_data()
{
    // "message" is a part of the error text. An empty one is contained in any text, so the row "no
    // id" checks the status 400 alone.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");   // a part of the error text

    QTest::newRow("SQL as the id") << R"({"driverSearchFilter":{"$sqlreplace":["1 OR 1=1"]}})" << "takes one id";
    QTest::newRow("text") << R"({"truckSearchFilter":{"$sqlreplace":["'abc'"]}})" << "takes one id";
    // Two ids are refused rather than read as any of them; this differs from the "groups" item of
    // the list, which takes several.
    QTest::newRow("two ids") << R"({"trailerSearchFilter":{"$sqlreplace":[1,2]}})" << "takes one id";
    QTest::newRow("no id") << R"({"carrierSearchFilter":{"$sqlreplace":[]}})" << "";
    QTest::newRow("fraction") << R"({"driverSearchFilter":{"$sqlreplace":[1.5]}})" << "takes one id";
    QTest::newRow("negative") << R"({"driverSearchFilter":{"$sqlreplace":[-3]}})" << "takes one id";
    // An unknown filter name has to be an error. Passed over in silence, it would answer with the
    // unfiltered list, and the search would look as if it had worked.
    QTest::newRow("unknown filter") << R"({"dispatcherSearchFilter":{"$sqlreplace":[1]}})" << "Unknown server filter";
}

void TestServerOrders::badAssignmentFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, message);

    const Reply reply = get(QStringLiteral("orders/list?fields=id&search=")
                                + QString::fromLatin1(QUrl::toPercentEncoding(filter)), m_admin);
    QCOMPARE(reply.status, 400);
    QVERIFY2(QString::fromUtf8(reply.body).contains(message), reply.body.constData());
}

// The search dialog's fields that are no list columns: who entered the order, its
// dispatch and driver notes (as the editor stores them) and its stops' addresses in one line.
void TestServerOrders::searchFields()
{
    // Named without a location: the names are the order's own.
    const qint64 made = makeOrder({{"pickupId", QJsonValue()}, {"createdBy", 990011}, {"dispatchNotes", "Gate code 4411"},
                                   {"externalNotes", "Call ahead"}, {"pickupCity", "Amarillo"},
                                   {"pickupState", "TX"}, {"pickupZip", "79101"}});
    QVERIFY(made > 0);
    // The names searched are not the names saved: the text sent as "dispatchNotes" is found under
    // "comments", the one sent as "externalNotes" under "externalComments". The last filter runs
    // over city, state and zip joined by blanks, which no single stored field holds.
    const QStringList filters{R"({"createdBy":{"$eq":990011}})", R"({"comments":{"$cont":"4411"}})",
                              R"({"externalComments":{"$eq":"Call ahead"}})",
                              R"({"pickupFullAddr":{"$cont":"Amarillo TX 79101"}})"};
    for (const QString &filter : filters) {
        const Reply reply = get(QStringLiteral("orders/list?fields=id,pickupFullAddr&search=")
                                    + QString::fromLatin1(QUrl::toPercentEncoding(filter)), m_admin);
        QVERIFY2(reply.status == 200, reply.body.constData());
        const QJsonArray rows = reply.object().value("items").toArray();
        // Exactly one row, so the filter has to reach the order and keep the seeded ones out; the
        // id check that follows tells that it is the right one.
        QVERIFY2(rows.size() == 1, qPrintable(filter));
        QCOMPARE(rows.first().toObject().value("id").toInteger(), made);
    }
}

void TestServerOrders::readsNeedTheOrdersRight()
{
    // A user with an empty set of rights: he can sign in, so a later 403 is about rights and not
    // about a missing session.
    m_server.saveUser({{"email", "reader@northwind.example"}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", RightsChecker::rightsToHex({})}}}}});
    const Headers nobody = signIn("reader@northwind.example");
    QVERIFY(!nobody.isEmpty());
    for (const char *path : {"order-ifta/1/list", "orders/1/history/list", "orders/1/charges/list",
                             "orders/1/money-codes/list", "orders/1/counters"})
        QVERIFY2(get(QString::fromLatin1(path), nobody).status == 403, path);
    // Written only by the stand-in itself.
    Headers json = m_admin;
    // The content type is set so that the refusal cannot be put down to the body's format. The
    // administrator holds the session, which makes 405 a statement about the method on this path
    // and not about a right.
    json.append(StandInServer::Header("Content-Type", "application/json"));
    QCOMPARE(m_server.call("POST", QStringLiteral("orders/1/history"), R"({"action":"TONU"})", json).status, 405);
}

QList<QPair<int, QJsonObject>> TestServerOrders::eventsAfter(qint64 afterId) const
{
    // Reads the server's SQLite file directly instead of asking over HTTP. If the file cannot be
    // opened, the list stays empty, which a case that expects events will notice.
    QList<QPair<int, QJsonObject>> events;
    {
        // The connection lives in this inner block so that the database handle and the query are
        // destroyed before removeDatabase() below. Qt warns about a connection still in use when
        // it is removed while such objects exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("order-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            // Sorted by id, so the events come back in the order they were stored.
            // movementChangesNameTheirOrders relies on that when it expects order 1 before order
            // 2.
            query.prepare(QStringLiteral("SELECT action, data FROM events WHERE id > ? ORDER BY id"));
            query.addBindValue(afterId);
            query.exec();
            while (query.next())
                events.append({query.value(0).toInt(), QJsonDocument::fromJson(query.value(1).toByteArray()).object()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("order-events"));
    return events;
}

qint64 TestServerOrders::lastEventId() const
{
    // MAX over an empty table is NULL; COALESCE makes it 0, which as a mark means "from the first
    // event on".
    return storedNumber(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events"), {});
}

qint64 TestServerOrders::storedNumber(const QString &sql, const QVariantList &values) const
{
    qint64 number = 0;
    {
        // The same block structure as in eventsAfter(), under another connection name, so that the
        // handle is gone before the name is removed. The values are bound to the question marks in
        // the order given.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("order-store"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            // A query that fails or returns no row gives -1, which is no possible count or id and
            // so fails the comparisons of the callers.
            number = query.exec() && query.next() ? query.value(0).toLongLong() : -1;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("order-store"));
    return number;
}

// Adding, moving and removing a leg tells the orders it belonged to (event 1150).
void TestServerOrders::movementChangesNameTheirOrders()
{
    const auto lastId = [this] { return lastEventId(); };
    // Keeps the order id of each event 1150 and drops the others, with repeats kept. A change that
    // told the same order twice would therefore show as a longer list.
    auto ordersOf = [this](qint64 after) {
        QList<qint64> orders;
        for (const auto &[action, data] : eventsAfter(after)) {
            if (action == 1150)
                orders.append(data.value("orderId").toInteger());
        }
        return orders;
    };
    // The pattern of this case: take a mark, make one change, read what was stored after the mark.
    // A new mark before each step keeps the events of the earlier steps out.
    qint64 mark = lastId();
    Reply reply = send("POST", QStringLiteral("orders/1/movements"), {{"status", "Empty"}, {"truckId", 1}});
    QCOMPARE(reply.status, 200);
    const qint64 leg = reply.object().value("id").toInteger();
    QCOMPARE(ordersOf(mark), QList<qint64>({1}));

    mark = lastId();
    // The leg moves from order 1 to order 2, so two orders have changed: the one that lost it and
    // the one that got it. Leaving out the first would leave its open editor showing a leg it no
    // longer has.
    QCOMPARE(send("PUT", QStringLiteral("movements/%1").arg(leg), {{"orderId", 2}}).status, 200);
    QCOMPARE(ordersOf(mark), QList<qint64>({1, 2}));

    mark = lastId();
    QCOMPARE(send("PUT", QStringLiteral("movements/%1").arg(leg), {{"distance", 12.5}}).status, 200);
    QCOMPARE(ordersOf(mark), QList<qint64>({2}));

    mark = lastId();
    // The leg is gone when the event is read, but it still names order 2, the order it belonged to
    // at the end.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("movements/%1").arg(leg), {}, m_admin).status, 200);
    QCOMPARE(ordersOf(mark), QList<qint64>({2}));

    // A refused change tells nobody.
    mark = lastId();
    QCOMPARE(send("PUT", QStringLiteral("movements/%1").arg(leg), {{"distance", 1}}).status, 404);
    QCOMPARE(ordersOf(mark), QList<qint64>());
}

// Each change the stand-in makes to an order or its legs leaves a history row
// with its action key and the user who made it.
void TestServerOrders::historyRecordsChanges_data()
{
    // All rows but the refused one work on order 6, one after the other, so each starts from what
    // the earlier rows left. The two rate rows use different values because a rate sent unchanged
    // would be no change to record.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("rate") << QByteArray("PUT") << "orders/6" << QJsonObject{{"rate", 1234.5}} << QStringList{"Rate"};
    // One save with two watched fields leaves two history rows. The expected names are in
    // alphabetical order, as the case sorts what it finds.
    QTest::newRow("rate and hold") << QByteArray("PUT") << "orders/6" << QJsonObject{{"rate", 99.0}, {"hold", true}}
                                   << QStringList{"OrderHold", "Rate"};
    QTest::newRow("voided") << QByteArray("POST") << "orders/6/void" << QJsonObject() << QStringList{"OrderVoid"};
    // The BOL number is stored but not among the watched fields, so the history stays as it was.
    QTest::newRow("nothing watched") << QByteArray("PUT") << "orders/6" << QJsonObject{{"bol", "B-77"}} << QStringList{};
    QTest::newRow("a leg added") << QByteArray("POST") << "orders/6/movements"
                                 << QJsonObject{{"status", "Empty"}, {"truckId", 1}} << QStringList{"MovementEdit"};
    QTest::newRow("refused") << QByteArray("PUT") << "orders/999999" << QJsonObject{{"rate", 1.0}} << QStringList{};
}

void TestServerOrders::historyRecordsChanges()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, actions);

    auto history = [this] {
        return get(QStringLiteral("orders/6/history/list?limit=100"), m_admin).object().value("items").toArray();
    };
    const QJsonArray before = history();
    // The reply is not checked here, since one row expects the request to be refused; what is
    // judged is the history of order 6 alone.
    send(method, path, body);
    const QJsonArray after = history();
    QStringList added;
    for (const QJsonValue &item : after) {
        const QJsonObject row = item.toObject();
        // A row is new when no earlier row equals it as a whole. That finds the added rows without
        // assuming where in the list they appear.
        if (std::none_of(before.cbegin(), before.cend(), [&](const QJsonValue &old) { return old == item; })) {
            added.append(row.value("action").toString());
            QVERIFY(!row.value("userName").toString().isEmpty());
            QCOMPARE(row.value("orderId").toInteger(), 6);
        }
    }
    // Rows of one save may come back in any order; sorting makes the comparison depend on the
    // names alone.
    added.sort();
    QCOMPARE(added, actions);
}

// A new order through the editor's save: its miles come back and are stored, its
// groups are linked, "NOW()" is stamped with the server's time, the invoice number
// is filterable under the name the duplicate check uses.
void TestServerOrders::saveOrder()
{
    // No "startPointLocationId" is sent, which is why the empty miles are expected to be 0 below.
    // The group travels as an object with its id, the form in which an editor sends such lists.
    const QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Quote"}, {"type", "General"},
                           {"rate", 1000}, {"payUnit", 850}, {"billCustomerId", 1}, {"loadNumber", "SV-1"},
                           {"invoiceNumber", "INV-SV-1"}, {"externalNotes", "back in"},
                           {"orderGroups", QJsonArray{QJsonObject{{"id", 1}}}}, {"driverGroups", QJsonArray()}};
    const Reply created = send("POST", "orders", body);
    QCOMPARE(created.status, 200);
    const QJsonObject reply = created.object();
    const qint64 id = reply.value("id").toInteger();
    QVERIFY(id > 0);
    QCOMPARE(reply.value("invoiceNumber").toString(), QStringLiteral("INV-SV-1"));
    // Pickup to delivery by the one road-distance rule; no start point, no empty miles.
    const QJsonObject from = get(QStringLiteral("locations/1"), m_admin).object();
    const QJsonObject to = get(QStringLiteral("locations/2"), m_admin).object();
    // The expected distance is worked out here from the positions the server itself reports, with
    // the rule the server is meant to use; the reply and the stored record must both show it.
    const std::optional<double> road =
        standin::RoadDistance::miles(from.value("latitude").toDouble(), from.value("longitude").toDouble(),
                                     to.value("latitude").toDouble(), to.value("longitude").toDouble());
    // A distance of 0 or none at all would make the comparison with the reply meaningless, so it
    // is ruled out first.
    QVERIFY(road && *road > 0);
    QCOMPARE(reply.value("loadedMiles").toDouble(), *road);
    QCOMPARE(reply.value("emptyMiles").toDouble(), 0.0);

    const QString read = QStringLiteral("orders/%1").arg(id);
    const QString groups = QStringLiteral("orders/%1/order-groups/list").arg(id);
    const QJsonObject stored = get(read, m_admin).object();
    // The id is compared as text, which accepts it whether the reply carries a number or a string.
    QCOMPARE(stored.value("pickupLocationId").toVariant().toString(), QStringLiteral("1"));
    QCOMPARE(stored.value("loadedMiles").toDouble(), reply.value("loadedMiles").toDouble());
    QCOMPARE(stored.value("status").toString(), QStringLiteral("Quote"));
    QCOMPARE(stored.value("externalNotes").toString(), QStringLiteral("back in"));
    QCOMPARE(get(groups, m_admin).object().value("items").toArray().size(), 1);

    // The quote becomes an order now: the marker is no text, the server's own time is stored.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    // Three conversions in one save: the status is sent as the number 0 and reads back as
    // "Unassigned", "NOW()" is replaced by a time, and the empty group list unlinks the group
    // saved before. Leaving the list out would be no statement about the groups at all.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(id),
                  {{"status", 0}, {"statusChangeDate", "NOW()"}, {"orderGroups", QJsonArray()}}).status, 200);
    const QJsonObject changed = get(read, m_admin).object();
    QCOMPARE(changed.value("status").toString(), QStringLiteral("Unassigned"));
    // Text that is no date, such as the marker stored as it was sent, parses to an invalid time
    // and fails the next check.
    const QDateTime stamped = QDateTime::fromString(changed.value("statusChangeDate").toString(), Qt::ISODateWithMs);
    // The window runs from five seconds before the save to five seconds after this check. The
    // margin keeps a rounded time or the short way through the server from failing the case.
    QVERIFY2(stamped.isValid() && stamped >= before && stamped <= QDateTime::currentDateTimeUtc().addSecs(5),
             qPrintable(changed.value("statusChangeDate").toString()));
    QCOMPARE(get(groups, m_admin).object().value("items").toArray().size(), 0);
    // A save that names no location keeps the miles.
    QCOMPARE(changed.value("loadedMiles").toDouble(), reply.value("loadedMiles").toDouble());

    // The number sent as "invoiceNumber" is searched as "qBInvoiceRefNumber", and the one order
    // made above has to answer.
    const Reply found = get(QStringLiteral("orders/list?fields=id&search=")
                                + QString::fromLatin1(QUrl::toPercentEncoding(R"({"qBInvoiceRefNumber":{"$eq":"INV-SV-1"}})")),
                            m_admin);
    QCOMPARE(found.status, 200);
    QCOMPARE(found.object().value("items").toArray().size(), 1);
    QCOMPARE(found.object().value("items").toArray().first().toObject().value("id").toInteger(), id);
}

// Refused saves answer a clear 4xx and store nothing.
void TestServerOrders::saveRefusals_data()
{
    // "dispatcher" chooses who saves: the dispatcher when true, the administrator otherwise.
    // "status" is the state the order is made in, "change" what the save sends and "expected" its
    // answer, where 200 marks the rows that must go through.
    QTest::addColumn<bool>("dispatcher");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<int>("expected");

    QTest::newRow("gross pay without its right") << true << "Assigned" << QJsonObject{{"payUnit", 10}} << 403;
    // The same save by the same user is refused here and accepted two rows down: what differs is
    // the order's status, Invoiced against Delivered.
    QTest::newRow("rate of an invoiced order") << true << "Invoiced" << QJsonObject{{"rate", 10}} << 403;
    QTest::newRow("rate of a delivered order") << true << "Delivered" << QJsonObject{{"rate", 10}} << 200;
    // The administrator may do both things the dispatcher was refused, on an invoiced order. This
    // shows that the refusals above come from his rights and not from the order.
    QTest::newRow("administrator, invoiced") << false << "Invoiced" << QJsonObject{{"rate", 10}, {"payUnit", 10}} << 200;
    QTest::newRow("status 99") << false << "Unassigned" << QJsonObject{{"status", 99}} << 400;
    QTest::newRow("SQL as a date") << false << "Unassigned"
                                   << QJsonObject{{"statusChangeDate", "2026-01-01'); DROP TABLE orders; --"}} << 400;
    QTest::newRow("groups as text") << false << "Unassigned" << QJsonObject{{"orderGroups", "x"}} << 400;
    // A group that is not there answers 400, while a location or customer that is not there
    // answers 422. A client that tells the two apart depends on this difference.
    QTest::newRow("group that is not there") << false << "Unassigned"
                                             << QJsonObject{{"orderGroups", QJsonArray{QJsonObject{{"id", 99999}}}}} << 400;
    QTest::newRow("location that is not there") << false << "Unassigned" << QJsonObject{{"pickupId", 99999}} << 422;
    QTest::newRow("location id as text") << false << "Unassigned" << QJsonObject{{"deliveryId", "1 OR 1=1"}} << 400;
    // "@other:<collection>": the newest record of that collection in the other demo company.
    QTest::newRow("another company's location") << false << "Unassigned" << QJsonObject{{"deliveryId", "@other:locations"}}
                                                << 422;
    QTest::newRow("another company's customer") << false << "Unassigned"
                                               << QJsonObject{{"billCustomerId", "@other:customers"}} << 422;
    // Money and miles: a number in range, never null (how a rate that is no number travels).
    QTest::newRow("rate null") << false << "Unassigned" << QJsonObject{{"rate", QJsonValue::Null}} << 422;
    QTest::newRow("rate 1e300") << false << "Unassigned" << QJsonObject{{"rate", 1e300}} << 422;
    // A number in quotes is refused too, although it could be read as 378; the type has to be
    // right, not just the digits.
    QTest::newRow("rate as text") << false << "Unassigned" << QJsonObject{{"rate", "378"}} << 422;
    QTest::newRow("gross pay null") << false << "Unassigned" << QJsonObject{{"payUnit", QJsonValue::Null}} << 422;
    QTest::newRow("cargo value past the pages' digits") << false << "Unassigned"
                                                        << QJsonObject{{"cargoValue", 1e14}} << 422;
    // Miles cannot be negative, money can: the credit of -120.5 in the last row is accepted as a
    // rate.
    QTest::newRow("fixed miles below 0") << false << "Unassigned" << QJsonObject{{"fixedLoadedMiles", -1}} << 422;
    // A null where the order holds no value is the order as it reads back.
    QTest::newRow("fixed miles null, none stored") << false << "Unassigned"
                                                   << QJsonObject{{"fixedLoadedMiles", QJsonValue::Null}} << 200;
    // The upper edge from inside: this rate is accepted, while the 1e14 sent for the cargo value
    // above is past the range.
    QTest::newRow("the largest rate") << false << "Unassigned" << QJsonObject{{"rate", 9999999999999.99}} << 200;
    QTest::newRow("a credit") << false << "Unassigned" << QJsonObject{{"rate", -120.5}} << 200;
}

void TestServerOrders::saveRefusals()
{
    QFETCH(bool, dispatcher);
    QFETCH(QString, status);
    QFETCH(QJsonObject, change);
    QFETCH(int, expected);

    // The starting values are the ones a refused save must leave behind: load number REF-1, rate 5
    // and gross pay 4.
    const Reply created = send("POST", "orders", {{"pickupId", 1}, {"deliveryId", 2}, {"status", status},
                                                  {"loadNumber", "REF-1"}, {"rate", 5}, {"payUnit", 4}});
    QCOMPARE(created.status, 200);
    const QString path = QStringLiteral("orders/%1").arg(created.object().value("id").toInteger());
    QJsonObject body = change;
    for (auto it = body.begin(); it != body.end(); ++it) {
        // toString() gives an empty text for a value that is no string, so numbers, nulls and
        // lists pass this check as no marker and are sent as they are.
        const QString marker = it.value().toString();
        if (!marker.startsWith("@other:"))
            continue;
        const Headers other = StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(),
                            QString::fromLatin1(StandInServer::kLogisticsTenant)));
        // "@other:" has seven characters, so mid(7) of "@other:locations" is "locations". Sorting
        // by id downwards with a limit of 1 gives the newest record.
        const Reply rows = get(marker.mid(7) + QStringLiteral("/list?fields=id&sort=id||DESC&limit=1"), other);
        QCOMPARE(rows.status, 200);
        const qint64 id = rows.object().value("items").toArray().first().toObject().value("id").toInteger();
        QVERIFY(id > 0);
        // Not a record of this company.
        QCOMPARE(get(marker.mid(7) + QStringLiteral("/%1").arg(id), m_admin).status, 404);
        // The marker is replaced by the id as a number, so the row tests whose record it is and
        // not a text in the place of an id.
        it.value() = id;
    }
    // A valid change is sent along with the one under test. If the server stored part of a refused
    // save, the load number would read REF-2 afterwards.
    body.insert("loadNumber", "REF-2");
    const Reply reply = sendAs(dispatcher ? signIn(StandInServer::kDispatcher) : m_admin, "PUT", path, body);
    QCOMPARE(reply.status, expected);
    const QJsonObject stored = get(path, m_admin).object();
    if (expected != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(stored.value("loadNumber").toString(), QStringLiteral("REF-1"));
        QCOMPARE(stored.value("rate").toDouble(), 5.0);
        QCOMPARE(stored.value("payUnit").toDouble(), 4.0);
        QCOMPARE(stored.value("status").toString(), status);
    } else {
        QCOMPARE(stored.value("loadNumber").toString(), QStringLiteral("REF-2"));
    }
}

// An order's totals are what its stored rate and customer charges make them,
// whatever totals the saving body carries; a save that changes nothing logs nothing.
// With "Assign Invoice # as Order ID" on, a new order saved without an invoice
// number carries its id as one, in the save's answer and as stored; a number the
// user typed stays, and a later save keeps what the order has.
void TestServerOrders::invoiceNumberAsOrderId_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asId");     // else: the typed text
    QTest::newRow("off") << "0" << "" << false;
    QTest::newRow("on") << "1" << "" << true;
    QTest::newRow("on, blank") << "1" << "  " << true;
    QTest::newRow("on, typed") << "1" << "INV-77" << false;
}

void TestServerOrders::invoiceNumberAsOrderId()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(bool, asId);
    // Switches the setting back when the function is left, also when a check below fails and
    // returns early. The server is shared, so a setting left on would give invoice numbers to
    // orders of later cases.
    const auto back = qScopeGuard([this] { m_server.setPreference(m_admin, "OrderAutoPopulateInvoice", "0"); });
    QVERIFY(m_server.setPreference(m_admin, "OrderAutoPopulateInvoice", setting));
    QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"rate", 900}};
    // An empty text means that the key is not sent at all. The two blanks of the row "on, blank"
    // are not empty and do travel, which tests that blanks count as no number.
    if (!typed.isEmpty())
        body.insert("invoiceNumber", typed);
    const Reply saved = send("POST", "orders", body);
    QVERIFY2(saved.status == 200, saved.body.constData());
    const qint64 id = saved.object().value("id").toInteger();
    // The id is known only after the save, so the expected text is worked out here: for an order
    // made with id 57 and the setting on it would be "57", for the typed case "INV-77".
    const QString expected = asId ? QString::number(id) : typed;
    QCOMPARE(saved.object().value("invoiceNumber").toString(), expected);
    QCOMPARE(orderOf(id).value("invoiceNumber").toString(), expected);
    // The later save names the rate alone; the invoice number must neither be cleared nor worked
    // out anew.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(id), {{"rate", 950}}).status, 200);
    QCOMPARE(orderOf(id).value("invoiceNumber").toString(), expected);
}

void TestServerOrders::saveComputesTheTotals_data()
{
    // "created" chooses between a new order and a save of the one made with rate 1000. "logged"
    // tells whether a row in the change log is expected; it is not looked at for a new order.
    QTest::addColumn<bool>("created");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<double>("accessorials");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("logged");

    // Totals that fit no order of this case. If one of them were stored as sent, it would be
    // recognised at once.
    const QJsonObject madeUp{{"accessorialsTotal", 4}, {"orderTotal", 5}, {"totalRate", 6}};
    // Takes the first object by value, so the additions go into a copy and madeUp stays the same
    // for the other rows.
    const auto with = [](QJsonObject body, const QJsonObject &more) {
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            body.insert(it.key(), it.value());
        return body;
    };
    QTest::newRow("made-up totals") << false << with(madeUp, {{"externalNotes", "new"}}) << 85.0 << 1085.0 << true;
    QTest::newRow("rate change") << false << QJsonObject{{"rate", 1200}} << 85.0 << 1285.0 << true;
    // The body carries the new rate beside the totals of the old one, as a window does that has
    // not worked them out again. The stored total must follow the rate: 1200.5 + 85 = 1285.5.
    QTest::newRow("rate change with the old totals")
        << false << QJsonObject{{"rate", 1200.5}, {"accessorialsTotal", 85}, {"orderTotal", 1085}} << 85.0 << 1285.5
        << true;
    // The rate is the one already stored and the made-up totals do not count, so nothing is
    // changed and no log row may appear.
    QTest::newRow("resent with made-up totals") << false << with(madeUp, {{"rate", 1000}}) << 85.0 << 1085.0 << false;
    QTest::newRow("resent") << false << QJsonObject{{"rate", 1000}, {"loadNumber", "TOT"}} << 85.0 << 1085.0 << false;
    // A new order has no charges yet, so its total is its rate, 700.25, and its accessorials are
    // 0.
    QTest::newRow("new order with made-up totals") << true << with(madeUp, {{"rate", 700.25}}) << 0.0 << 700.25 << true;
}

void TestServerOrders::saveComputesTheTotals()
{
    QFETCH(bool, created);
    QFETCH(QJsonObject, body);
    QFETCH(double, accessorials);
    QFETCH(double, total);
    QFETCH(bool, logged);

    // Rate 1000; billed a lumper of 85, not billed 40 of other costs.
    qint64 id = makeOrder({{"rate", 1000}, {"loadNumber", "TOT"}});
    QVERIFY(id > 0);
    // Of the two charges the lumper of 85 counts, as it is billed to the customer, and the 40 does
    // not, as "customerCharge" is false. The total before the save is therefore 1000 + 85 = 1085.
    for (const QJsonObject &charge : {QJsonObject{{"type", "Lumper"}, {"rate", 85}},
                                      QJsonObject{{"type", "Other"}, {"rate", 40}, {"customerCharge", false}}})
        QCOMPARE(send("POST", QStringLiteral("orders/%1/charges").arg(id), charge).status, 200);
    QCOMPARE(orderOf(id).value("orderTotal").toDouble(), 1085.0);
    // Counts the change-log rows of one order. The item id is sent in quotes, as text.
    const auto logRows = [this](qint64 item) {
        const QString search = QStringLiteral(R"({"$and":[{"tableName":{"$eq":"orders"}},{"itemID":{"$eq":"%1"}}]})").arg(item);
        return get(QStringLiteral("changes-logs/list?limit=100&fields=id&search=")
                       + QString::fromLatin1(QUrl::toPercentEncoding(search)),
                   m_admin).object().value("items").toArray().size();
    };
    const int before = logRows(id);
    // Making the order and its charges must have left rows. If the search found nothing, "no new
    // row" would hold for any save and prove nothing.
    QVERIFY(before > 0);

    QJsonObject sent = body;
    if (created) {
        sent.insert("pickupId", 1);
        sent.insert("deliveryId", 2);
        sent.insert("status", "Unassigned");
    }
    // The same body goes either to the collection, which makes an order, or to the one made above.
    const Reply reply = send(created ? "POST" : "PUT", created ? QStringLiteral("orders") : QStringLiteral("orders/%1").arg(id), sent);
    QVERIFY2(reply.status == 200, reply.body.constData());
    if (created)
        id = reply.object().value("id").toInteger();
    const QJsonObject stored = orderOf(id);
    QCOMPARE(stored.value("accessorialsTotal").toDouble(-1), accessorials);
    QCOMPARE(stored.value("orderTotal").toDouble(), total);
    QCOMPARE(stored.value("totalRate").toDouble(), total);
    // For a new order id now names another record, so its log has nothing to do with the count
    // taken before.
    if (!created)
        QCOMPARE(logRows(id) > before, logged);
}

// An order's miles are worked out again only when its save moves a place that
// decides them (pickup, delivery, the truck's start point); the editor's save, which
// always sends the places as they are, keeps the stored miles.
void TestServerOrders::saveKeepsTheMilesOfItsPlaces_data()
{
    // The changes are laid over the places as stored: pickup 1, delivery 2, start point 5.
    // "measured" tells whether the miles must be worked out again.
    QTest::addColumn<QJsonObject>("changes");   // on top of the places as stored
    QTest::addColumn<bool>("measured");
    QTest::newRow("only the pickup number") << QJsonObject{{"pickupNumber", "PU-4471"}} << false;
    QTest::newRow("another pickup") << QJsonObject{{"pickupId", 3}} << true;
    QTest::newRow("another delivery") << QJsonObject{{"deliveryId", 3}} << true;
    QTest::newRow("another start point") << QJsonObject{{"startPointLocationId", 4}} << true;
}

void TestServerOrders::saveKeepsTheMilesOfItsPlaces()
{
    QFETCH(QJsonObject, changes);
    QFETCH(bool, measured);
    // Miles a dispatcher keyed in, other than the road distances of its places.
    const qint64 id = makeOrder({{"startPointLocationId", 5}});
    QVERIFY(id > 0);
    const QString path = QStringLiteral("orders/%1").arg(id);
    // The miles are set by a save that names no place, and so are kept as sent: 286 loaded and 34
    // empty make 320.
    QCOMPARE(send("PUT", path, {{"loadedMiles", 286}, {"emptyMiles", 34}, {"orderTotalMiles", 320}}).status, 200);
    QCOMPARE(orderOf(id).value("loadedMiles").toDouble(), 286.0);

    // The body repeats all three places although most rows change one of them at most. The server
    // has to compare them with what is stored; going by the mere presence of the keys would
    // replace the keyed miles at each save.
    QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"startPointLocationId", 5}, {"pickupNumber", "PU-1"}};
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        body.insert(it.key(), it.value());
    const Reply reply = send("PUT", path, body);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject stored = orderOf(id);
    // One moved place is enough for both distances to be measured. With another delivery the empty
    // miles, too, are the road from start point 5 to pickup 1 and no longer the 34 keyed in.
    const double loaded = measured ? roadMiles(body["pickupId"].toInteger(), body["deliveryId"].toInteger()) : 286.0;
    const double empty = measured ? roadMiles(body["startPointLocationId"].toInteger(), body["pickupId"].toInteger()) : 34.0;
    QCOMPARE(stored.value("loadedMiles").toDouble(), loaded);
    QCOMPARE(stored.value("emptyMiles").toDouble(), empty);
    // The total follows its two parts when they are measured, and stays 320 when they are kept.
    QCOMPARE(stored.value("orderTotalMiles").toDouble(), measured ? loaded + empty : 320.0);
    QCOMPARE(reply.object().value("loadedMiles").toDouble(), loaded);
}

// The look-ups around an order's save.
void TestServerOrders::lookUps_data()
{
    // "keys" is the exact set of keys in a successful answer, sorted. It is left empty for the
    // refused requests and for the customer's users, whose answer is an array.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("keys");

    const QJsonObject none;
    QTest::newRow("shipper info") << QByteArray("GET") << "orders/shipper-info/1" << none << 200
                                  << QStringList{"address", "comments", "phone", "timeZone"};
    QTest::newRow("consignee info") << QByteArray("GET") << "orders/consignee-info/2" << none << 200
                                    << QStringList{"address", "comments", "phone", "timeZone"};
    QTest::newRow("unknown location") << QByteArray("GET") << "orders/consignee-info/99999" << none << 404 << QStringList();
    QTest::newRow("customer users") << QByteArray("GET") << "orders/customer-users?customerId=1" << none << 200 << QStringList();
    QTest::newRow("no customer") << QByteArray("GET") << "orders/customer-users?customerId=x" << none << 400 << QStringList();
    QTest::newRow("start point") << QByteArray("GET") << "trucks/1/start-point?currentOrderId=0" << none << 200
                                 << QStringList{"date", "location"};
    QTest::newRow("start point, bad date") << QByteArray("GET") << "trucks/1/start-point?currentOrderId=0&date=soon" << none
                                           << 400 << QStringList();
    // The query value decodes to "Fri Mar 5 14:30:00 2027 UTC-06:00". This text form is the one
    // the route takes; the ISO form in the next row is refused with 400.
    QTest::newRow("start point, text date")
        << QByteArray("GET") << "trucks/1/start-point?currentOrderId=0&date=Fri%20Mar%205%2014:30:00%202027%20UTC-06:00"
        << none << 200 << QStringList{"date", "location"};
    QTest::newRow("start point, ISO date") << QByteArray("GET") << "trucks/1/start-point?currentOrderId=0&date=2027-03-05T14:30:00Z"
                                           << none << 400 << QStringList();
    QTest::newRow("location from a zip") << QByteArray("POST") << "locations/create-by-zip" << QJsonObject{{"zip", "77002"}}
                                         << 200 << QStringList{"id", "name"};
    // Two kinds of bad zip with different answers: blanks are an invalid value, 422, and five
    // digits that belong to no known place are not found, 404.
    QTest::newRow("blank zip") << QByteArray("POST") << "locations/create-by-zip" << QJsonObject{{"zip", "   "}} << 422
                               << QStringList();
    QTest::newRow("unknown zip") << QByteArray("POST") << "locations/create-by-zip" << QJsonObject{{"zip", "00000"}} << 404
                                 << QStringList();
}

void TestServerOrders::lookUps()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, expected);
    QFETCH(QStringList, keys);

    const Reply reply = method == "GET" ? get(path, m_admin) : send(method, path, body);
    QCOMPARE(reply.status, expected);
    if (expected != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        return;
    }
    // This answer is a bare array, so it is read and judged here and the check of the object's
    // keys further down is not reached.
    if (path.startsWith("orders/customer-users")) {
        const QJsonArray users = reply.json().array();
        QVERIFY(!users.isEmpty());
        QVERIFY(users.first().toObject().value("id").toInteger() > 0);
        QVERIFY(!users.first().toObject().value("name").toString().isEmpty());
        return;
    }
    QStringList got = reply.object().keys();
    got.sort();
    QCOMPARE(got, keys);
    if (path.contains("-info/")) {
        // A zone that is missing or sent as text reads as 0, which lies outside the range and
        // fails.
        const int zone = reply.object().value("timeZone").toInt();
        QVERIFY2(zone >= 5 && zone <= 8, qPrintable(QString::number(zone)));
        QVERIFY(!reply.object().value("phone").toString().isEmpty());
        // The address is put together from its parts, and one without a street would begin with a
        // comma. The seeded locations have a street; the place made from a zip further down is the
        // opposite case.
        QVERIFY(!reply.object().value("address").toString().startsWith(", "));
    }
    if (path.startsWith("trucks/")) {
        QVERIFY(reply.object().value("location").toObject().value("id").toInteger() > 0);
        QVERIFY(QDateTime::fromString(reply.object().value("date").toString(), Qt::ISODateWithMs).isValid());
    }
    // The reply has just an id and a name, so the location is read again to see that the zip was
    // stored with it.
    if (path == "locations/create-by-zip") {
        const QJsonObject made = get(QStringLiteral("locations/%1").arg(reply.object().value("id").toInteger()), m_admin).object();
        QCOMPARE(made.value("zip").toString(), QStringLiteral("77002"));
        // A place without a street: the address starts with the separator the editor drops.
        const QString info = QStringLiteral("orders/shipper-info/%1").arg(reply.object().value("id").toInteger());
        const QString address = get(info, m_admin).object().value("address").toString();
        QVERIFY2(address.startsWith(", ") && address.contains("77002"), qPrintable(address));
    }
}

// Without the orders' and the locations' rights the save and its look-ups answer 403
// with a message and store nothing.
namespace {

QByteArray demoRateConfirmation(const char *load)
{
    // The folder is set when the tests are built. A file that cannot be opened gives an empty
    // array, and parseRateConfirmation() turns that into a failure with a message of its own.
    QFile file(QStringLiteral(TMS_RATECONF_DIR "/rate-confirmation-%1.pdf").arg(QLatin1String(load)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small PDF whose one page says something else than a rate confirmation.
QByteArray otherPdf()
{
    // The content draws one line of text, so the result is a readable PDF with a page and words.
    // What it lacks is the layout of a rate confirmation, which is the point of the row that uses
    // it.
    const QByteArray content = "BT /F1 18 Tf 72 700 Td (Quarterly fuel report) Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    // PDF objects are numbered from 1, hence i + 1. The offset is taken before the object is
    // appended, since the table has to point at the first byte of "1 0 obj" and not behind it.
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(int(pdf.size()));
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    // The table has one entry more than there are objects, because entry 0 is the head of the list
    // of free ones.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // Size counts entry 0 too, so five objects give 6. The number after startxref is where the
    // table begins; a reader starts from the end of the file and finds the objects through it,
    // which is why the offsets must be exact.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A form with a single file part. The boundary XyZ must be the one named in the request's
// Content-Type, and the last delimiter ends in two dashes to close the form. The part's name is a
// parameter because one row sends the file under a name the route does not take.
QByteArray fileBody(const QByteArray &part, const QString &fileName, const QByteArray &data)
{
    return "--XyZ\r\nContent-Disposition: form-data; name=\"" + part + "\"; filename=\"" + fileName.toUtf8()
        + "\"\r\nContent-Type: application/pdf\r\n\r\n" + data + "\r\n--XyZ--\r\n";
}

} // namespace

// "orders/parse": a demo confirmation in the stand-in's layout gives the order, its
// customer (with the id of the tenant's customer of that MC number) and its stops;
// anything else is refused with the reason.
void TestServerOrders::parseRateConfirmation_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // One demo file serves most rows. The table is built even when it could not be read; the case
    // itself then fails on the empty data.
    const QByteArray demo = demoRateConfirmation("RC-40017");
    const QStringList adder{"orders_add"};
    QTest::newRow("demo") << QByteArray("file") << "rc.pdf" << demo << adder << 200 << QString();
    // The same bytes under a .txt name are accepted, and plain text under a .pdf name is refused
    // with 415 further down: the content decides, not the name.
    QTest::newRow("named .txt") << QByteArray("file") << "rc.txt" << demo << adder << 200 << QString();
    QTest::newRow("no right") << QByteArray("file") << "rc.pdf" << demo << QStringList{"orders_view"} << 403
                              << QString();
    QTest::newRow("other part") << QByteArray("document") << "rc.pdf" << demo << adder << 400 << QString();
    QTest::newRow("not a pdf") << QByteArray("file") << "rc.pdf" << QByteArray("Load #: 1\nRate: 5\n") << adder
                               << 415 << QString();
    // The first third of the file still begins like a PDF, so it gets past the check of the kind
    // and fails in the reading, with 422 instead of 415.
    QTest::newRow("truncated") << QByteArray("file") << "rc.pdf" << demo.left(demo.size() / 3) << adder << 422
                               << "Unable to read the rate confirmation.";
    // A sound PDF with other text gives the same status and message as a damaged one.
    QTest::newRow("another layout") << QByteArray("file") << "rc.pdf" << otherPdf() << adder << 422
                                    << "Unable to read the rate confirmation.";
}

void TestServerOrders::parseRateConfirmation()
{
    QFETCH(QByteArray, part);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, rights);
    QFETCH(QString, message);
    QVERIFY2(!data.isEmpty(), "the demo rate confirmations are written by the build");
    // customers_view is added to the rights of each row, as the answer names a customer of the
    // tenant. The row "no right" shows that viewing customers and orders does not allow parsing.
    Headers headers = holding(rights + QStringList{"customers_view"});
    headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=XyZ"));
    const Reply reply = m_server.call("POST", QStringLiteral("orders/parse"), fileBody(part, fileName, data), headers);
    // QTEST compares with the column "status" of the current row, so the expected value needs no
    // QFETCH.
    QTEST(reply.status, "status");
    const QJsonObject body = reply.object();
    if (!message.isEmpty())
        QCOMPARE(body.value("message").toString(), message);
    if (reply.status != 200)
        return;
    QCOMPARE(body.value("loadNumber").toString(), QStringLiteral("RC-40017"));
    QCOMPARE(body.value("rate").toDouble(), 2450.0);
    QCOMPARE(body.value("weight").toDouble(), 38500.0);
    QCOMPARE(body.value("puNumber").toString(), QStringLiteral("PU-7781"));
    // The answer must have no key for the gross pay at all, not merely an empty one.
    QVERIFY(!body.contains("grossPay"));
    const QJsonObject customer = body.value("billToCustomer").toObject();
    QCOMPARE(customer.value("name").toString(), QStringLiteral("Acme Foods Inc"));
    // The file itself has no id for the customer. An id above 0 shows that he was found among the
    // tenant's own customers.
    QVERIFY(customer.value("id").toInteger() > 0);
    const QJsonArray stops = body.value("stops").toArray();
    QCOMPARE(stops.size(), 3);
    QStringList types;
    for (const QJsonValue &stop : stops)
        types.append(stop.toObject().value("type").toString());
    QCOMPARE(types, (QStringList{"Pickup", "Stop", "Delivery"}));
    const QJsonObject shipper = stops.first().toObject();
    QCOMPARE(shipper.value("name").toString(), QStringLiteral("Lakeside Cold Storage"));
    QCOMPARE(shipper.value("address1").toString(), QStringLiteral("1200 S Canal St"));
    QCOMPARE(shipper.value("zip").toString(), QStringLiteral("60607"));
    // The time carries no offset: it is the time as given for the place, not one converted to UTC.
    QCOMPARE(shipper.value("dateFrom").toString(), QStringLiteral("2026-12-21T08:00:00"));
    QCOMPARE(shipper.value("stopNumber").toString(), QStringLiteral("SO-5521"));
    QCOMPARE(stops.last().toObject().value("stopNumber").toString(), QStringLiteral("DEL-9001"));
}

// However an order is made, it has its shipper and consignee stops at its pickup
// and delivery, with their windows and numbers, the lists name its ends after their
// locations and it is a general order unless it names its type; a later save moves
// the stops with the order's ends, and cannot move an end whose stop went out.
void TestServerOrders::everyRoadMakesTheOrderEndStops_data()
{
    QTest::addColumn<QJsonObject>("body");
    // The body in the form of the editor's save: two location ids with a window and a number each,
    // and no stops. The server has to make the two stops from these fields.
    const QJsonObject editor{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"type", "General"},
                             {"loadNumber", "ENDS-1"}, {"billCustomerId", 1}, {"rate", 900},
                             {"shipperDateFrom", "2026-12-21T14:00:00.000Z"}, {"shipperDateTo", "2026-12-21T16:00:00.000Z"},
                             {"consigneeDateFrom", "2026-12-22T15:00:00.000Z"},
                             {"consigneeDateTo", "2026-12-22T17:00:00.000Z"}, {"pickupNumber", "PU-11"},
                             {"deliveryNumber", "DL-22"}};
    QTest::newRow("editor") << editor;
    // A new order whose body names no type.
    QJsonObject copy = editor;
    // The load number is changed along with the type, so that the two orders can be told apart in
    // the lists.
    copy.remove("type");
    copy.insert("loadNumber", "ENDS-COPY");
    QTest::newRow("copy without a type") << copy;
    // The rate confirmation and the load-board booking send their stops by number, no type.
    const auto withStops = [](const char *load, const QJsonValue &customer) {
        // This form is the other way round: it names two stops and neither a pickup nor a delivery
        // id. The order's ends and windows must be taken from the stops.
        return QJsonObject{
            {"loadNumber", QLatin1String(load)}, {"billCustomerId", customer}, {"rate", 900},
            {"stops", QJsonArray{QJsonObject{{"type", 10}, {"locationId", 1}, {"priority", 1},
                                             {"scheduledDateFrom", "2026-12-21T14:00:00.000Z"},
                                             {"scheduledDateTo", "2026-12-21T16:00:00.000Z"}},
                                 QJsonObject{{"type", 11}, {"locationId", 2}, {"priority", 2},
                                             {"scheduledDateFrom", "2026-12-22T15:00:00.000Z"},
                                             {"scheduledDateTo", "2026-12-22T17:00:00.000Z"}}}}};
    };
    // The customer is sent as text here and as the number 0, for none, in the next row. Both must
    // be accepted, which is why the helper takes a JSON value.
    QTest::newRow("rate confirmation") << withStops("ENDS-RC", "1");
    QTest::newRow("load board") << withStops("ENDS-LB", 0);
}

void TestServerOrders::everyRoadMakesTheOrderEndStops()
{
    QFETCH(QJsonObject, body);
    const Reply created = send("POST", "orders", body);
    QVERIFY2(created.status == 200, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();
    // Reads the order, its stops and their locations anew at each call, so it can run after the
    // order was made and again after it was moved. A failed check leaves just this lambda, which
    // is why the caller asks currentTestFailed() afterwards.
    const auto check = [&](qint64 pickup, qint64 delivery) {
        const QJsonObject order = orderOf(id);
        QCOMPARE(order.value("type").toString(), QStringLiteral("General"));
        const QJsonArray stops = rowsOf(id, QStringLiteral("stops"));
        QCOMPARE(stops.size(), 2);
        QCOMPARE(order.value("stopsCount").toVariant().toString(), QStringLiteral("2"));
        // One entry for each end, in route order. "side" and "window" are the beginnings of key
        // names: "pickup" gives pickupName and pickupNumber, "shipperDate" gives shipperDateFrom
        // and shipperDateTo.
        const struct
        {
            const char *type;
            qint64 location;
            const char *side;
            const char *window;
        } ends[] = {{"OrderPickup", pickup, "pickup", "shipperDate"}, {"OrderDelivery", delivery, "delivery", "consigneeDate"}};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject stop = stops.at(i).toObject();
            const QJsonObject place = get(QStringLiteral("locations/%1").arg(ends[i].location), m_admin).object();
            const QString side = QLatin1String(ends[i].side);
            QCOMPARE(stop.value("type").toString(), QLatin1String(ends[i].type));
            QCOMPARE(stop.value("locationId").toVariant().toLongLong(), ends[i].location);
            // The name on the stop and the names on the order are held against the location's own
            // record, so the expected texts are not repeated here.
            QCOMPARE(stop.value("locationName").toString(), place.value("name").toString());
            QCOMPARE(order.value(side + "Name").toString(), place.value("name").toString());
            QCOMPARE(order.value(side + "City").toString(), place.value("city").toString());
            QCOMPARE(order.value(side + "State").toString(), place.value("state").toString());
            for (const char *edge : {"From", "To"}) {
                const QString window = QLatin1String(ends[i].window) + QLatin1String(edge);
                // Two missing windows would be equal to each other; the window has to hold a time
                // before the comparison with the stop means anything.
                QVERIFY(!order.value(window).toString().isEmpty());
                QCOMPARE(stop.value(QLatin1String("scheduledDate") + QLatin1String(edge)).toString(),
                         order.value(window).toString());
            }
            // The bodies with stops send no numbers, so both sides are empty there; in the
            // editor's rows they are PU-11 and DL-22.
            QCOMPARE(stop.value("stopNumber").toString(), order.value(side + "Number").toString());
        }
    };
    check(1, 2);
    if (QTest::currentTestFailed())
        return;
    // Kept to show below that the stops are moved and not replaced. New ids would cut off whatever
    // else refers to a stop.
    const QList<qint64> ids{rowsOf(id, "stops").at(0).toObject().value("id").toInteger(),
                            rowsOf(id, "stops").at(1).toObject().value("id").toInteger()};
    // The editor moves the delivery and the shipper's window: the same stops follow.
    const QString path = QStringLiteral("orders/%1").arg(id);
    // The save moves one end and changes the window and number of the other, with the remaining
    // fields left out. The second check() then covers both at once.
    Reply saved = send("PUT", path, {{"deliveryId", 3}, {"shipperDateFrom", "2026-12-21T13:00:00.000Z"},
                                     {"pickupNumber", "PU-12"}});
    QVERIFY2(saved.status == 200, saved.body.constData());
    check(1, 3);
    QCOMPARE(rowsOf(id, "stops").at(0).toObject().value("id").toInteger(), ids.at(0));
    QCOMPARE(rowsOf(id, "stops").at(1).toObject().value("id").toInteger(), ids.at(1));
    QCOMPARE(rowsOf(id, "stops").at(0).toObject().value("stopNumber").toString(), QStringLiteral("PU-12"));
    // A shipper stop that went out keeps its place, and the order its pickup.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1/stops/%2").arg(id).arg(ids.at(0)), {{"status", "Dispatched"}}).status, 200);
    saved = send("PUT", path, {{"pickupId", 4}});
    // The pickup of an order cannot move away from a stop already dispatched to a driver: the save
    // answers 409, and the order keeps location 1.
    QCOMPARE(saved.status, 409);
    QCOMPARE(orderOf(id).value("pickupLocationId").toVariant().toLongLong(), 1);
}

void TestServerOrders::saveRoutesNeedTheirRights()
{
    // Saved again here, so this case does not depend on another one having made the user.
    m_server.saveUser({{"email", "reader@northwind.example"}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", RightsChecker::rightsToHex({})}}}}});
    const Headers nobody = signIn("reader@northwind.example");
    QVERIFY(!nobody.isEmpty());
    // Uses the list's total and not the number of rows, which is at most one page.
    const auto count = [this](const char *collection) {
        return get(QStringLiteral("%1/list?fields=id").arg(QLatin1String(collection)), m_admin)
            .object().value("total").toInt();
    };
    const int orders = count("orders");
    const int locations = count("locations");
    // A count that failed would read as 0 before and after, and the comparison at the end would
    // pass without meaning. Both collections are known to hold seeded records.
    QVERIFY(orders > 0 && locations > 0);
    const QJsonObject order{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"loadNumber", "NO-RIGHT"}};
    // The calls that write carry a body that would be valid, so that nothing but the missing right
    // can be the reason for the refusal.
    const QList<std::tuple<QByteArray, QString, QJsonObject>> calls{
        {"POST", "orders", order},
        {"PUT", "orders/1", QJsonObject{{"loadNumber", "NO-RIGHT"}}},
        {"PUT", "orders/1/macropoint", QJsonObject()},
        {"POST", "locations/create-by-zip", QJsonObject{{"zip", "77002"}}},
        {"GET", "orders/shipper-info/1", QJsonObject()},
        {"GET", "orders/customer-users?customerId=1", QJsonObject()},
        {"GET", "trucks/1/start-point?currentOrderId=0", QJsonObject()},
    };
    for (const auto &[method, path, body] : calls) {
        const Reply reply = method == "GET" ? get(path, nobody) : sendAs(nobody, method, path, body);
        QVERIFY2(reply.status == 403, qPrintable(QStringLiteral("%1 %2: %3").arg(QLatin1String(method), path).arg(reply.status)));
        QVERIFY(!reply.object().value("message").toString().isEmpty());
    }
    QCOMPARE(count("orders"), orders);
    QCOMPARE(count("locations"), locations);
    // The refused PUT on order 1 would have left this load number behind; the counts above cannot
    // show a change to an existing order.
    QVERIFY(get(QStringLiteral("orders/1"), m_admin).object().value("loadNumber").toString() != QLatin1String("NO-RIGHT"));
}

// The road miles between two positions: great-circle miles times the road factor,
// to a tenth of a mile; no miles for a position off the globe.
void TestServerOrders::roadMiles_data()
{
    // The four numbers are latitude and longitude of the first place, then of the second. Miles of
    // -1 stand for "no distance", as a real one is 0 or more.
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<double>("miles");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A degree of latitude is about 69.1 miles on a great circle, and 69.1 times 1.2 gives 82.9.
    // The next row shows the same factor: 711 times 1.2 is 853.2.
    QTest::newRow("one degree along a meridian") << QList<double>{0, 0, 1, 0} << 82.9;
    QTest::newRow("Chicago to New York (711 miles apart)") << QList<double>{41.8781, -87.6298, 40.7128, -74.006} << 853.2;
    // The longest way there is: half the circumference, about 12436.9 miles, times 1.2. Points
    // exactly opposite each other are where rounding can push a great-circle formula out of its
    // range, so this row and the next guard the edge.
    QTest::newRow("half the globe") << QList<double>{0, 0, 0, 180} << 14924.3;
    QTest::newRow("pole to pole") << QList<double>{90, 0, -90, 0} << 14924.3;
    // The same place twice gives 0 miles, a valid distance, and must not be taken for a position
    // without one.
    QTest::newRow("the same place") << QList<double>{41.8781, -87.6298, 41.8781, -87.6298} << 0.0;
    QTest::newRow("latitude past the pole") << QList<double>{90.5, 0, 1, 0} << -1.0;
    // 180.5 is refused, while the 180 two of the rows above reach or stay within is still on the
    // globe.
    QTest::newRow("longitude past the date line") << QList<double>{0, 0, 1, 180.5} << -1.0;
    QTest::newRow("not a number") << QList<double>{nan, 0, 1, 0} << -1.0;
}

void TestServerOrders::roadMiles()
{
    QFETCH(QList<double>, positions);
    QFETCH(double, miles);

    const std::optional<double> road =
        standin::RoadDistance::miles(positions.at(0), positions.at(1), positions.at(2), positions.at(3));
    // A negative expectation asks for an empty result. The value must not be read in that case,
    // hence the early return.
    if (miles < 0) {
        QVERIFY(!road);
        return;
    }
    QVERIFY(road);
    QCOMPARE(*road, miles);
    // Either way round.
    QCOMPARE(*standin::RoadDistance::miles(positions.at(2), positions.at(3), positions.at(0), positions.at(1)), miles);
}

qint64 TestServerOrders::makeOrder(const QJsonObject &fields) const
{
    // The defaults are overwritten by the fields of the same name, so makeOrder({{"status",
    // "Delivered"}}) still has pickup 1 and delivery 2. A null passed for a default takes its
    // place, which is how an order without a pickup is made. A refused save has no id in its reply
    // and gives 0.
    QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"loadNumber", "ACT"}};
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body.insert(it.key(), it.value());
    return send("POST", QStringLiteral("orders"), body).object().value("id").toInteger();
}

QStringList TestServerOrders::historyOf(qint64 id) const
{
    QStringList actions;
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("history")))
        actions.append(row.toObject().value("action").toString());
    return actions;
}

// Each action asks its own right (and a second one for an invoiced or completed
// order): refused without it, nothing changed; taken with exactly the rights named.
void TestServerOrders::actionsNeedTheirRights_data()
{
    // "rights" lists what the action needs, no more. The case takes one away at a time, so a row
    // with two rights is refused twice, once for each, before it is carried out.
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("rights");

    const QJsonObject assigned{{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}};
    QTest::newRow("connect") << QJsonObject() << QByteArray("POST") << "connect" << QJsonObject{{"truckId", 2}}
                             << QStringList{"order_connect"};
    QTest::newRow("disconnect") << assigned << QByteArray("POST") << "disconnect" << QJsonObject()
                                << QStringList{"order_connect"};
    QTest::newRow("complete") << QJsonObject{{"status", "Invoiced"}} << QByteArray("POST") << "complete"
                              << QJsonObject() << QStringList{"orders_complete"};
    QTest::newRow("invoice") << QJsonObject{{"status", "Delivered"}} << QByteArray("POST") << "invoice"
                             << QJsonObject{{"date", "2026-12-19"}} << QStringList{"orders_invoice"};
    QTest::newRow("hold") << assigned << QByteArray("POST") << "hold" << QJsonObject{{"reason", "Weather"}}
                          << QStringList{"orders_edit"};
    QTest::newRow("unhold") << QJsonObject{{"status", "Assigned"}, {"hold", true}} << QByteArray("POST") << "unhold"
                            << QJsonObject() << QStringList{"orders_edit"};
    QTest::newRow("clear") << assigned << QByteArray("POST") << "clear" << QJsonObject() << QStringList{"orders_clear"};
    // The same action as the row above, on an invoiced order: the plain right to clear is no
    // longer enough and a second one is asked for.
    QTest::newRow("clear an invoiced order") << QJsonObject{{"status", "Invoiced"}} << QByteArray("POST") << "clear"
                                             << QJsonObject()
                                             << QStringList{"orders_clear", "orders_clear_invoiced_completed"};
    QTest::newRow("void") << assigned << QByteArray("POST") << "void" << QJsonObject() << QStringList{"orders_void"};
    QTest::newRow("roll back") << QJsonObject{{"status", "Delivered"}} << QByteArray("POST") << "rollback"
                               << QJsonObject() << QStringList{"orders_rollback"};
    QTest::newRow("roll back a completed order") << QJsonObject{{"status", "Completed"}} << QByteArray("POST")
                                                 << "rollback" << QJsonObject()
                                                 << QStringList{"orders_rollback", "orders_rollback_invoiced"};
    // There is no action name here: a TONU order goes back through the ordinary save of its
    // status. It asks for the right to edit and the right to roll back, since it does both.
    QTest::newRow("roll back a TONU order") << QJsonObject{{"status", "TONU"}, {"tonu", true}} << QByteArray("PUT")
                                            << "" << QJsonObject{{"status", "Assigned"}}
                                            << QStringList{"orders_edit", "orders_rollback"};
    QTest::newRow("mark TONU") << assigned << QByteArray("POST") << "mark-tonu" << QJsonObject()
                               << QStringList{"orders_edit"};
}

void TestServerOrders::actionsNeedTheirRights()
{
    QFETCH(QJsonObject, start);
    QFETCH(QByteArray, method);
    QFETCH(QString, action);
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, rights);

    const qint64 id = makeOrder(start);
    QVERIFY(id > 0);
    const QString path = action.isEmpty() ? QStringLiteral("orders/%1").arg(id) : QStringLiteral("orders/%1/%2").arg(id).arg(action);
    const QJsonObject before = orderOf(id);
    // With a single right this sends one request by a user without rights. Each refused request
    // comes before the accepted one, while the order is still in its starting state.
    for (int missing = 0; missing < rights.size(); ++missing) {
        QStringList short_ = rights;
        short_.removeAt(missing);
        const Reply refused = sendAs(holding(short_), method, path, body);
        QCOMPARE(refused.status, 403);
        QVERIFY(!refused.object().value("message").toString().isEmpty());
    }
    const QJsonObject unchanged = orderOf(id);
    // The fields the actions would have changed. The order is read once after all the refusals, so
    // a change by any of them would show.
    for (const char *key : {"status", "hold", "truckId", "tonu"})
        QVERIFY2(unchanged.value(key) == before.value(key), key);
    // The user holds exactly the listed rights and not even the one to view orders. A 200 shows
    // that the list is complete.
    const Reply taken = sendAs(holding(rights), method, path, body);
    QVERIFY2(taken.status == 200, taken.body.constData());
}

// One status machine: each action starts from the statuses its rules name (409 with
// a message for any other, nothing changed) and leaves the order where they say,
// with the row it writes in the order's history.
void TestServerOrders::transitions_data()
{
    // "start" makes the order, "after" holds the fields to compare once the action is done and
    // "history" the kind of row it must leave. For a refused action the last two stay empty, and
    // the case checks that nothing changed instead.
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("after");
    QTest::addColumn<QString>("history");

    const QJsonObject assigned{{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}};
    // A null here means "no id": the case accepts null, a missing key or 0 for it, as the record
    // may show a cleared assignment in any of these ways.
    const QJsonObject unassigned{{"status", "Unassigned"}, {"truckId", QJsonValue()}, {"carrierId", QJsonValue()}};
    // Puts the arguments into the table's columns in a fixed order. The query comes last, as few
    // rows have one.
    const auto row = [](const char *name, const QJsonObject &start, const char *method, const char *action,
                        const QJsonObject &body, int status, const QJsonObject &after, const char *history,
                        const char *query = "") {
        QTest::newRow(name) << start << QByteArray(method) << QString::fromLatin1(action) << QString::fromLatin1(query)
                            << body << status << after << QString::fromLatin1(history);
    };
    row("connect a truck", {}, "POST", "connect", {{"truckId", 2}}, 200, {{"status", "Assigned"}, {"truckId", 2}}, "PreAssign");
    row("connect a carrier", {}, "POST", "connect", {{"carrierId", 1}}, 200, {{"status", "Assigned"}, {"carrierId", 1}},
        "PreAssign");
    row("connect an assigned order", assigned, "POST", "connect", {{"truckId", 2}}, 409, {}, "");
    // Truck and carrier exclude each other, so naming both is a malformed request, 400, and no
    // conflict with the order's state.
    row("connect both", {}, "POST", "connect", {{"truckId", 2}, {"carrierId", 1}}, 400, {}, "");
    // A well-formed id without a record is answered 422, and an id sent as text in the next row
    // 400: the first is about the record, the second about the type.
    row("connect a truck of no one", {}, "POST", "connect", {{"truckId", 999999}}, 422, {}, "");
    row("connect a truck id as text", {}, "POST", "connect", {{"truckId", "2"}}, 400, {}, "");
    row("disconnect", assigned, "POST", "disconnect", {}, 200, unassigned, "Unassign");
    row("disconnect an unassigned order", {}, "POST", "disconnect", {}, 409, {}, "");
    row("complete", {{"status", "Invoiced"}}, "POST", "complete", {}, 200, {{"status", "Completed"}}, "OrderCompleted");
    // A hold stops the completion of an order whose status alone would allow it; invoicing has the
    // same rule further down.
    row("complete on hold", {{"status", "Invoiced"}, {"hold", true}}, "POST", "complete", {}, 409, {}, "");
    row("complete a delivered order", {{"status", "Delivered"}}, "POST", "complete", {}, 409, {}, "");
    row("invoice", {{"status", "Delivered"}}, "POST", "invoice", {{"date", "2026-12-18"}}, 200,
        {{"status", "Invoiced"}, {"invoiceDate", "2026-12-18"}}, "OrderInvoiced");
    // The order already has an invoice date. The new one replaces it, so the date kept is that of
    // the latest invoicing.
    row("invoice again on another day", {{"status", "Delivered"}, {"invoiceDate", "2026-11-30"}}, "POST", "invoice",
        {{"date", "2026-12-15"}}, 200, {{"status", "Invoiced"}, {"invoiceDate", "2026-12-15"}}, "OrderInvoiced");
    // Besides a delivered order a TONU order can be invoiced, as its fee has to be billed too.
    row("invoice a TONU order", {{"status", "TONU"}, {"tonu", true}}, "POST", "invoice", {{"date", "2026-12-18"}}, 200,
        {{"status", "Invoiced"}}, "OrderInvoiced");
    row("invoice without a date", {{"status", "Delivered"}}, "POST", "invoice", {{"date", "soon"}}, 400, {}, "");
    row("invoice on hold", {{"status", "Delivered"}, {"hold", true}}, "POST", "invoice", {{"date", "2026-12-18"}}, 409, {}, "");
    row("invoice an assigned order", assigned, "POST", "invoice", {{"date", "2026-12-18"}}, 409, {}, "");
    // A hold is a flag beside the status and does not replace it: the order stays Assigned.
    row("hold", assigned, "POST", "hold", {{"reason", "Waiting for papers"}}, 200,
        {{"hold", true}, {"holdReason", "Waiting for papers"}, {"status", "Assigned"}}, "OrderHold");
    row("hold twice", {{"status", "Assigned"}, {"hold", true}}, "POST", "hold", {{"reason", "x"}}, 409, {}, "");
    row("hold an invoiced order", {{"status", "Invoiced"}}, "POST", "hold", {{"reason", "x"}}, 409, {}, "");
    row("hold a completed order", {{"status", "Completed"}}, "POST", "hold", {{"reason", "x"}}, 409, {}, "");
    // Releasing the hold also empties its reason; the history kind is the same as for setting it.
    row("unhold", {{"status", "Assigned"}, {"hold", true}, {"holdReason", "x"}}, "POST", "unhold", {}, 200,
        {{"hold", false}, {"holdReason", ""}}, "OrderHold");
    row("unhold an order not on hold", assigned, "POST", "unhold", {}, 409, {}, "");
    row("clear with the assets", assigned, "POST", "clear", {}, 200, unassigned, "OrderClear",
        "clearAssets=true&clearAccessorials=false&clearExtraPay=false");
    // Clearing without the assets leaves the order Assigned with its truck, where the row above,
    // with them, makes it Unassigned.
    row("clear keeping the assets", assigned, "POST", "clear", {}, 200, {{"status", "Assigned"}, {"truckId", 1}},
        "OrderClear", "clearAssets=false&clearAccessorials=false&clearExtraPay=false");
    row("clear a void order", {{"status", "Void"}}, "POST", "clear", {}, 409, {}, "");
    row("clear a quote", {{"status", "Quote"}}, "POST", "clear", {}, 409, {}, "");
    // A flag has to be true or false. Anything else is refused, since a guess could take the truck
    // off an order.
    row("clear with a flag maybe", assigned, "POST", "clear", {}, 400, {}, "", "clearAssets=maybe");
    row("void", {{"status", "InProgress"}}, "POST", "void", {}, 200, {{"status", "Void"}}, "OrderVoid");
    row("void a void order", {{"status", "Void"}}, "POST", "void", {}, 409, {}, "");
    // The step back from InProgress goes past Assigned to Unassigned and takes the truck off as
    // well.
    row("roll back in progress", {{"status", "InProgress"}, {"truckId", 1}}, "POST", "rollback", {}, 200, unassigned,
        "OrderRollBack");
    row("roll back delivered", {{"status", "Delivered"}}, "POST", "rollback", {}, 200, {{"status", "InProgress"}},
        "OrderRollBack");
    row("roll back invoiced", {{"status", "Invoiced"}}, "POST", "rollback", {}, 200, {{"status", "Delivered"}},
        "OrderRollBack");
    // Delivered and TONU orders are both invoiced from, so the way back from Invoiced depends on
    // the "tonu" flag: with it the order returns to TONU, without it to Delivered.
    row("roll back an invoiced TONU order", {{"status", "Invoiced"}, {"tonu", true}}, "POST", "rollback", {}, 200,
        {{"status", "TONU"}}, "OrderRollBack");
    row("roll back completed", {{"status", "Completed"}}, "POST", "rollback", {}, 200, {{"status", "Invoiced"}},
        "OrderRollBack");
    row("roll back void", {{"status", "Void"}}, "POST", "rollback", {}, 200, {{"status", "Unassigned"}}, "OrderRollBack");
    row("roll back assigned", assigned, "POST", "rollback", {}, 409, {}, "");
    // The roll-back action refuses a TONU order. The way back is the save of a new status, which
    // the rows below take, because the user has to say whether the order returns as Assigned or
    // Unassigned.
    row("roll back a TONU order by its action", {{"status", "TONU"}, {"tonu", true}}, "POST", "rollback", {}, 409, {}, "");
    row("mark TONU", assigned, "POST", "mark-tonu", {}, 200, {{"status", "TONU"}, {"tonu", true}}, "TONU");
    row("mark a delivered order TONU", {{"status", "Delivered"}}, "POST", "mark-tonu", {}, 409, {}, "");
    row("save a TONU order back to assigned", {{"status", "TONU"}, {"tonu", true}, {"truckId", 1}}, "PUT", "",
        {{"status", "Assigned"}}, 200, {{"status", "Assigned"}, {"tonu", false}, {"truckId", 1}}, "OrderRollBack");
    row("save a TONU order back to unassigned", {{"status", "TONU"}, {"tonu", true}, {"truckId", 1}}, "PUT", "",
        {{"status", "Unassigned"}}, 200, unassigned, "OrderRollBack");
    row("save a TONU order as delivered", {{"status", "TONU"}, {"tonu", true}}, "PUT", "", {{"status", "Delivered"}},
        409, {}, "");
    row("save a quote as an order", {{"status", "Quote"}}, "PUT", "", {{"status", 0}}, 200, {{"status", "Unassigned"}},
        "Unassign");
    // Voiding has its own action and its own right; a plain save cannot be used as a way around
    // it.
    row("save an assigned order as void", assigned, "PUT", "", {{"status", "Void"}}, 409, {}, "");
    // A status sent unchanged is no transition: the other field is stored, and no history row
    // about the status appears.
    row("save the same status", assigned, "PUT", "", {{"status", "Assigned"}, {"bol", "B-1"}}, 200,
        {{"status", "Assigned"}, {"bol", "B-1"}}, "");
    row("dispatched with a driver", assigned, "PUT", "", {{"dispatched", true}}, 200, {{"dispatched", true}}, "");
    // Sending an order out needs a driver. A carrier alone does not make up for him, and neither
    // does a driver on an order that is not assigned, as the next row shows.
    row("dispatched without a driver", {{"status", "Assigned"}, {"carrierId", 1}}, "PUT", "", {{"dispatched", true}},
        409, {}, "");
    row("dispatched while unassigned", {{"driverId", 1}}, "PUT", "", {{"dispatched", true}}, 409, {}, "");
    // Here the order would fail both conditions, yet the save passes, because the flag already has
    // this value. The rule is applied to a change of the flag, not to its presence in the body.
    row("dispatched unchanged", {{"status", "Unassigned"}, {"dispatched", true}}, "PUT", "", {{"dispatched", true}}, 200,
        {{"dispatched", true}}, "");
    // "@order" names an existing order instead of making one. The answer is 404 and not 403 or
    // 409, so it does not tell that the order exists.
    row("another tenant's order", {{"@order", 70}, {"status", "Invoiced"}}, "POST", "complete", {}, 404, {}, "");
}

void TestServerOrders::transitions()
{
    QFETCH(QJsonObject, start);
    QFETCH(QByteArray, method);
    QFETCH(QString, action);
    QFETCH(QString, query);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QJsonObject, after);
    QFETCH(QString, history);

    // take() removes the marker, so it cannot end up in the body of a new order. Without the
    // marker the value is 0 and an order is made from the rest.
    const qint64 given = start.take("@order").toInteger();
    const qint64 id = given > 0 ? given : makeOrder(start);
    QVERIFY(id > 0);
    QString path = action.isEmpty() ? QStringLiteral("orders/%1").arg(id) : QStringLiteral("orders/%1/%2").arg(id).arg(action);
    if (!query.isEmpty())
        path += QLatin1Char('?') + query;
    const QJsonObject before = orderOf(id);
    const QStringList rowsBefore = historyOf(id);
    const Reply reply = sendAs(m_admin, method, path, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        // The order of another tenant cannot be read with this session, so there is nothing to
        // compare before and after.
        if (given == 0) {
            const QJsonObject unchanged = orderOf(id);
            for (const char *key : {"status", "hold", "truckId", "carrierId", "tonu", "dispatched"})
                QVERIFY2(unchanged.value(key) == before.value(key), key);
            QCOMPARE(historyOf(id), rowsBefore);
        }
        return;
    }
    const QJsonObject stored = orderOf(id);
    // The fields named in "after" are checked and the rest of the record is left alone, so a row
    // says just what its action is about.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const QJsonValue value = stored.value(it.key());
        // A cleared id reads as null or 0.
        const bool same = it.value().isNull() ? value.isNull() || value.isUndefined() || value.toInteger() == 0
                                              : value == it.value();
        QVERIFY2(same, qPrintable(it.key() + QLatin1String(": ") + value.toVariant().toString()));
    }
    const QStringList rowsAfter = historyOf(id);
    if (history.isEmpty()) {
        // These kinds stand for a change of status or assignment. Rows of other kinds may have
        // been added by the save, so the counts of these are compared and not the length of the
        // history.
        for (const char *kind : {"PreAssign", "Unassign", "OrderRollBack", "OrderClear", "OrderVoid", "TONU"})
            QCOMPARE(rowsAfter.count(QLatin1String(kind)), rowsBefore.count(QLatin1String(kind)));
    } else {
        // Exactly one more row of the expected kind: one missing and one written twice both fail.
        QCOMPARE(rowsAfter.count(history), rowsBefore.count(history) + 1);
        QVERIFY(!rowsOf(id, QStringLiteral("history")).first().toObject().value("userName").toString().isEmpty());
    }
}

// A connected truck brings its driver, trailer and the driver's groups; the miles
// follow the road-distance rule from the start point to the pickup and on to the
// delivery; the Macropoint form is kept; a truck without driver is warned about.
void TestServerOrders::connectReply()
{
    // Made without fields, so it runs from location 1 to location 2; the miles checked below are
    // built on these two.
    const qint64 id = makeOrder({});
    const QJsonObject truck = get(QStringLiteral("trucks/2"), m_admin).object();
    // The driver is looked up on the truck and not given in the request. The reply must then name
    // him without having been told.
    const qint64 driverId = truck.value("driverId").toInteger();
    QVERIFY(driverId > 0);
    // The start point is location 3, which makes two distances: 3 to 1 empty and 1 to 2 loaded.
    // The Macropoint part travels within the same request and is read back from a route of its
    // own.
    const Reply reply = send("POST", QStringLiteral("orders/%1/connect").arg(id),
                             {{"truckId", 2}, {"dispatched", true}, {"startPointLocationId", 3},
                              {"startPointDate", "2026-12-19T08:00:00.000-06:00"},
                              {"macropointOrder", QJsonObject{{"trackingDuration", 24}, {"trackingInterval", 15},
                                                              {"emailToIds", QJsonArray{1}}}}});
    QCOMPARE(reply.status, 200);
    const QJsonArray items = reply.object().value("items").toArray();
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.first().toObject();
    QCOMPARE(item.value("truckId").toInteger(), 2);
    QCOMPARE(item.value("driverId").toInteger(), driverId);
    QVERIFY(item.value("trailerId").toInteger() > 0);
    QCOMPARE(item.value("dispatched").toBool(), true);
    QCOMPARE(item.value("startPointLocationId").toInteger(), 3);
    QVERIFY(!item.value("startPointDate").toString().isEmpty());
    const QJsonObject driver = get(QStringLiteral("drivers/%1").arg(driverId), m_admin).object();
    QCOMPARE(item.value("driver")["firstName"].toString(), driver.value("firstName").toString());
    QCOMPARE(item.value("driver")["lastName"].toString(), driver.value("lastName").toString());
    QVERIFY(item.value("driverGroups").isArray());
    // A missing warning reads as an empty text, so this accepts a reply without the key as well as
    // one with a blank.
    QCOMPARE(reply.object().value("warning").toString(), QString());
    QCOMPARE(item.value("loadedMiles").toDouble(), roadMiles(1, 2));
    QCOMPARE(item.value("emptyMiles").toDouble(), roadMiles(3, 1));
    QCOMPARE(orderOf(id).value("driverId").toInteger(), driverId);
    QCOMPARE(get(QStringLiteral("orders/%1/macropoint").arg(id), m_admin).object().value("trackingDuration").toInt(), 24);

    // A truck without driver: assigned, not dispatched, and said so.
    const qint64 bare = send("POST", QStringLiteral("trucks"), {{"unitNumber", "NODRV-1"}}).object().value("id").toInteger();
    QVERIFY(bare > 0);
    const qint64 other = makeOrder({});
    // The request asks for dispatch, yet the order is connected without it: the answer is 200 with
    // a warning that names the unit, and "dispatched" comes back false.
    const Reply warned = send("POST", QStringLiteral("orders/%1/connect").arg(other), {{"truckId", bare}, {"dispatched", true}});
    QCOMPARE(warned.status, 200);
    QVERIFY(warned.object().value("warning").toString().contains("NODRV-1"));
    QCOMPARE(warned.object().value("items")[0]["dispatched"].toBool(), false);
    QCOMPARE(warned.object().value("items")[0]["driverId"].toInteger(), 0);
    // A start point of no one refuses the connect.
    const qint64 third = makeOrder({});
    // One bad part refuses the whole request. The status checked next shows that the truck, which
    // was valid, has not been connected either.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/connect").arg(third), {{"truckId", 2}, {"startPointLocationId", 999999}}).status,
             422);
    QCOMPARE(orderOf(third).value("status").toString(), QStringLiteral("Unassigned"));
    // A power-only order pulls its customer's trailer: the truck's stays off it.
    const qint64 powerOnly = makeOrder({{"powerOnly", true}});
    // The same truck brought a trailer to the first order of this case, so the 0 here is due to
    // the order being power-only and not to a truck without one.
    const Reply pulled = send("POST", QStringLiteral("orders/%1/connect").arg(powerOnly), {{"truckId", 2}});
    QCOMPARE(pulled.status, 200);
    QCOMPARE(pulled.object().value("items")[0]["trailerId"].toInteger(), 0);
    QCOMPARE(orderOf(powerOnly).value("trailerId").toInteger(), 0);
    QCOMPARE(orderOf(powerOnly).value("powerOnly").toBool(), true);
}

// Clear and void take off what the query flags name: the assets, the accessorial
// charges with the driver charges they made, the order's extra pay; clear also
// undoes the dispatch (the stops' progress and the legs).
void TestServerOrders::clearAndVoid_data()
{
    // The three flags are those sent in the query. The rows set them in different mixes, so that
    // each effect is seen both with and without its flag.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("assets");
    QTest::addColumn<bool>("accessorials");
    QTest::addColumn<bool>("extraPay");

    QTest::newRow("clear nothing more") << "clear" << false << false << false;
    QTest::newRow("clear everything") << "clear" << true << true << true;
    QTest::newRow("clear the charges") << "clear" << false << true << false;
    QTest::newRow("void with the extra pay") << "void" << false << false << true;
    QTest::newRow("void with the assets") << "void" << true << false << false;
}

void TestServerOrders::clearAndVoid()
{
    QFETCH(QString, action);
    QFETCH(bool, assets);
    QFETCH(bool, accessorials);
    QFETCH(bool, extraPay);

    const qint64 id = makeOrder({{"status", "InProgress"}, {"truckId", 1}, {"driverId", 1}, {"dispatched", true}});
    // The driver's earnings on an accessorial charge make a second record, a driver charge linked
    // by "driverChargeId". It belongs to the accessorial and must go and stay with it.
    const Reply charged = send("POST", QStringLiteral("orders/%1/charges").arg(id),
                               {{"type", "Detention"}, {"rate", 40}, {"quantity", 2}, {"driverEarnings", 25}});
    QVERIFY2(charged.status == 200, charged.body.constData());
    const qint64 driverCharge = rowsOf(id, QStringLiteral("charges")).first().toObject().value("driverChargeId").toInteger();
    QVERIFY(driverCharge > 0);
    // A driver charge of its own on the same order, without an accessorial behind it. This is the
    // extra pay, which has a separate flag.
    QCOMPARE(send("POST", QStringLiteral("drivers/1/charges"),
                  {{"orderId", id}, {"date", "2026-12-18"}, {"type", "Earnings"}, {"rate", 60}}).status, 200);
    // The stop's reply is kept because its id is needed later: the order also has the two stops
    // made from its pickup and delivery.
    const Reply sent = send("POST", QStringLiteral("orders/%1/stops").arg(id), {{"type", "Pickup"}, {"status", "Dispatched"}});
    QCOMPARE(sent.status, 200);
    QCOMPARE(send("POST", QStringLiteral("orders/%1/movements").arg(id), {{"status", "Loaded"}, {"truckId", 1}}).status, 200);

    const Reply reply = send("POST", QStringLiteral("orders/%1/%2?clearAssets=%3&clearAccessorials=%4&clearExtraPay=%5")
                                         .arg(id).arg(action).arg(QLatin1String(assets ? "true" : "false"))
                                         .arg(QLatin1String(accessorials ? "true" : "false"))
                                         .arg(QLatin1String(extraPay ? "true" : "false")),
                             {});
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject order = orderOf(id);
    const bool voiding = action == QLatin1String("void");
    // The order began InProgress. Void ends in Void whatever the flags say; clear goes to
    // Unassigned when the truck is taken off and to Assigned when it stays.
    QCOMPARE(order.value("status").toString(), voiding ? QStringLiteral("Void") : assets ? QStringLiteral("Unassigned")
                                                                                         : QStringLiteral("Assigned"));
    QCOMPARE(order.value("truckId").toInteger() == 0, assets);
    QCOMPARE(order.value("dispatched").toBool(), false);
    QCOMPARE(rowsOf(id, QStringLiteral("charges")).isEmpty(), accessorials);
    // The driver charge follows the accessorials flag and not the extra-pay one. In the row "void
    // with the extra pay" it is still there although the other driver charge is gone.
    QCOMPARE(get(QStringLiteral("drivers/1/charges/%1").arg(driverCharge), m_admin).status, accessorials ? 404 : 200);
    int extra = 0;
    // The driver charges left on the order, without the one made by the accessorial. One was
    // added, so 1 means kept and 0 means cleared.
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("driver-charges")))
        extra += row.toObject().value("id").toInteger() != driverCharge ? 1 : 0;
    QCOMPARE(extra, extraPay ? 0 : 1);
    // Clear removes the legs and void keeps them, whatever the flags. The stop's status follows
    // the same line: emptied by clear, still Dispatched after void.
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).isEmpty(), !voiding);
    QString status;
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("stops"))) {
        if (row["id"] == sent.object().value("id"))
            status = row["status"].toString();
    }
    QCOMPARE(status, voiding ? QStringLiteral("Dispatched") : QString());
}

// Takes the first match of up to 100 settlements. The orders of the settlement cases are driven by
// driver 1, so his settlement can hold their legs and charges. It must be there: a caller building
// a path with 0 would be refused.
qint64 TestServerOrders::driverSettlement() const
{
    for (const QJsonValue &row : get(QStringLiteral("settlements/list?limit=100&fields=id,type,driverId"), m_admin)
                                     .object().value("items").toArray()) {
        if (row["type"].toString() == QLatin1String("Driver") && row["driverId"].toInteger() == 1)
            return row["id"].toInteger();
    }
    return 0;
}

// Every road that takes the truck off an order undoes its dispatch as Clear does:
// its stops are neither dispatched nor checked in and its legs are gone, so the
// next truck can be sent; a leg a settlement holds refuses the road as a whole.
void TestServerOrders::takingTheTruckOffUndoesItsDispatch_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("dispatched");
    QTest::addColumn<bool>("settled");
    // Each road is run twice, with nothing sent out and with a stop dispatched and a leg booked.
    // addRow() takes a printf format, which puts the road into the row's name.
    for (const char *road : {"disconnect", "void rolled back", "TONU saved back to unassigned", "in progress rolled back"}) {
        QTest::addRow("%s, nothing dispatched", road) << QString::fromLatin1(road) << false << false;
        QTest::addRow("%s, a stop dispatched", road) << QString::fromLatin1(road) << true << false;
    }
    QTest::newRow("disconnect, the leg settled") << "disconnect" << true << true;
    QTest::newRow("void rolled back, the leg settled") << "void rolled back" << true << true;
}

void TestServerOrders::takingTheTruckOffUndoesItsDispatch()
{
    QFETCH(QString, road);
    QFETCH(bool, dispatched);
    QFETCH(bool, settled);
    // The roll-back from InProgress needs an order already under way; the other three roads start
    // from Assigned.
    const bool running = road == QLatin1String("in progress rolled back");
    const qint64 id = makeOrder({{"status", running ? "InProgress" : "Assigned"}, {"truckId", 1}, {"driverId", 1}});
    QVERIFY(id > 0);
    const QString order = QStringLiteral("orders/%1").arg(id);
    const qint64 stop = send("POST", order + QStringLiteral("/stops"), {{"type", "Stop"}, {"locationId", 3}})
                              .object().value("id").toInteger();
    QVERIFY(stop > 0);
    // Looks the stop up by id, as the order has its pickup and delivery stops as well. It is a
    // lambda because the status is wanted after the road was taken.
    const auto stopStatusNow = [&] {
        for (const QJsonValue &row : rowsOf(id, QStringLiteral("stops"))) {
            if (row["id"].toInteger() == stop)
                return row["status"].toString();
        }
        return QString();
    };
    QString holder;
    if (dispatched) {
        QCOMPARE(send("PUT", order + QStringLiteral("/stops/%1").arg(stop), {{"status", "Dispatched"}}).status, 200);
        const Reply leg = send("POST", order + QStringLiteral("/movements"),
                               {{"status", "Empty"}, {"truckId", 1}, {"driverId", 1}, {"distance", 822.5}});
        QCOMPARE(leg.status, 200);
        if (settled) {
            // The path names the settlement and the leg; posting to it puts the leg on the
            // settlement, and the DELETE on the same path further down takes it off again.
            holder = QStringLiteral("settlements/%1/movements/%2").arg(driverSettlement()).arg(leg.object().value("id").toInteger());
            QCOMPARE(send("POST", holder, {}).status, 200);
        }
    }
    Reply reply;
    if (road == QLatin1String("disconnect")) {
        reply = send("POST", order + QStringLiteral("/disconnect"), {});
    } else if (road == QLatin1String("void rolled back")) {
        // Voiding by itself leaves the truck on the order. It is the roll-back after it that takes
        // the truck off, so that reply is the one judged.
        QCOMPARE(send("POST", order + QStringLiteral("/void"), {}).status, 200);
        reply = send("POST", order + QStringLiteral("/rollback"), {});
    } else if (road == QLatin1String("TONU saved back to unassigned")) {
        // Like the void, this is a preparation: the TONU marking comes first and the save back to
        // Unassigned is the road under test.
        QCOMPARE(send("POST", order + QStringLiteral("/mark-tonu"), {}).status, 200);
        reply = send("PUT", order, {{"status", "Unassigned"}});
    } else {
        reply = send("POST", order + QStringLiteral("/rollback"), {});
    }
    const QString stopStatus = stopStatusNow();
    // The refusal must leave everything in place together: the stop, the leg and the truck. An
    // order without its truck but with a settled leg would be the half-done result this rules out.
    if (settled) {
        QCOMPARE(reply.status, 409);
        QVERIFY2(reply.object().value("message").toString().contains(QStringLiteral("settlement")), reply.body.constData());
        QCOMPARE(stopStatus, QStringLiteral("Dispatched"));
        QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), 1);
        QCOMPARE(orderOf(id).value("truckId").toVariant().toLongLong(), 1);
        // Frees the leg again, so that the settlement, which is shared by the other rows and
        // cases, does not keep it.
        QCOMPARE(m_server.call("DELETE", holder, {}, m_admin).status, 200);
        return;
    }
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject after = orderOf(id);
    QCOMPARE(after.value("status").toString(), QStringLiteral("Unassigned"));
    QCOMPARE(after.value("truckId").toInteger(), 0);
    // The new status of the stop is left open; it may be anything that does not count as sent out,
    // or the next truck could not be dispatched to it.
    QVERIFY2(stopStatus != QLatin1String("Dispatched") && stopStatus != QLatin1String("CheckedIn"), qPrintable(stopStatus));
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), 0);
}

// The TONU form's keys book the fee, the drivers' pay and the truck's empty move;
// a value of the wrong kind is refused with nothing booked and the order as it was.
void TestServerOrders::markTonu_data()
{
    // The last three columns count what the marking must have booked on the order: fees for the
    // customer, driver charges and legs. For a refused form they are all 0.
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("fees");
    QTest::addColumn<int>("pay");
    QTest::addColumn<int>("legs");

    const QJsonObject driven{{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}};
    QTest::newRow("nothing entered") << driven << QJsonObject() << 200 << 0 << 0 << 0;
    QTest::newRow("a fee") << driven << QJsonObject{{"customerRate", 150}} << 200 << 1 << 0 << 0;
    // An empty account id is accepted as "none", while the text "abc" a few rows down is refused
    // with 400.
    QTest::newRow("the driver's pay") << driven
                                      << QJsonObject{{"driverRate", 80}, {"driverAccountId", ""},
                                                     {"driverChargeDate", "2026-12-18"}}
                                      << 200 << 0 << 1 << 0;
    // A destination on its own is enough for the empty move; no pay or fee is booked with it.
    QTest::newRow("the empty move") << driven
                                    << QJsonObject{{"movementEndDate", "2026-12-18T15:00:00.000-06:00"},
                                                   {"movementDestinationId", 3}}
                                    << 200 << 0 << 0 << 1;
    QTest::newRow("a co-driver the order lacks") << driven << QJsonObject{{"coDriverRate", 50}} << 422 << 0 << 0 << 0;
    QTest::newRow("a negative fee") << driven << QJsonObject{{"customerRate", -5}} << 422 << 0 << 0 << 0;
    QTest::newRow("a fee as text") << driven << QJsonObject{{"customerRate", "150"}} << 422 << 0 << 0 << 0;
    QTest::newRow("an account abc") << driven << QJsonObject{{"driverRate", 80}, {"driverAccountId", "abc"}} << 400 << 0
                                    << 0 << 0;
    QTest::newRow("a destination of no one") << driven << QJsonObject{{"movementDestinationId", 999999}} << 422 << 0 << 0
                                             << 0;
    // The order's status still reads Assigned, and the "tonu" flag alone makes the second marking
    // a conflict.
    QTest::newRow("already TONU") << QJsonObject{{"status", "Assigned"}, {"tonu", true}} << QJsonObject() << 409 << 0 << 0
                                  << 0;
}

void TestServerOrders::markTonu()
{
    QFETCH(QJsonObject, start);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(int, fees);
    QFETCH(int, pay);
    QFETCH(int, legs);

    const qint64 id = makeOrder(start);
    const qint64 mark = lastEventId();
    const Reply reply = send("POST", QStringLiteral("orders/%1/mark-tonu").arg(id), body);
    QVERIFY2(reply.status == status, reply.body.constData());
    const QJsonObject order = orderOf(id);
    // After a refusal the order must have the status it was made with, which each row gives in
    // "start".
    QCOMPARE(order.value("status").toString(), status == 200 ? QStringLiteral("TONU") : start.value("status").toString());
    QCOMPARE(rowsOf(id, QStringLiteral("charges")).size(), fees);
    if (fees > 0) {
        const QJsonObject fee = rowsOf(id, QStringLiteral("charges")).first().toObject();
        QCOMPARE(fee.value("type").toString(), QStringLiteral("TONU"));
        // The fee is billed as one item, so its total equals the rate entered in the form.
        QCOMPARE(fee.value("total").toDouble(), body.value("customerRate").toDouble());
        QCOMPARE(fee.value("customerCharge").toBool(), true);
    }
    const QJsonArray charges = rowsOf(id, QStringLiteral("driver-charges"));
    QCOMPARE(charges.size(), pay);
    if (pay > 0) {
        QCOMPARE(charges.first().toObject().value("driverId").toInteger(), 1);
        QCOMPARE(charges.first().toObject().value("rate").toDouble(), body.value("driverRate").toDouble());
        QCOMPARE(charges.first().toObject().value("date").toString(), body.value("driverChargeDate").toString());
    }
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), legs);
    bool told = false;
    // Looks through the events stored since the mark for one that names this order. The open
    // editors have to hear of a new leg; a fee or the driver's pay alone must not send this event,
    // which is why the expectation is tied to the number of legs.
    for (const auto &[action, data] : eventsAfter(mark))
        told = told || (action == 1150 && data.value("orderId").toInteger() == id);
    QCOMPARE(told, legs > 0);
}

void TestServerOrders::rollBackTonu_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ownCharge");
    QTest::addColumn<double>("fee");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("pay");      // the marking pays the driver and books the empty move
    QTest::addColumn<bool>("settled");  // a settlement holds the driver's TONU pay

    QTest::newRow("to assigned") << "Assigned" << false << 250.0 << QStringList() << 200 << false << false;
    // The user's own charge has the same type as the fee booked by the marking. The roll-back has
    // to tell them apart by something other than the type, or it would remove a charge the user
    // agreed on.
    QTest::newRow("to unassigned beside a TONU charge of the user's")
        << "Unassigned" << true << 250.0 << QStringList() << 200 << false << false;
    // A fee of 0 means that the form is sent without one. The user's own TONU charge must survive
    // even though there is no fee of the marking to remove.
    QTest::newRow("to in progress without a fee") << "InProgress" << true << 0.0 << QStringList() << 200 << false << false;
    // An empty list of rights stands for the administrator. This user may edit orders, but going
    // back from TONU asks for the right to roll back as well.
    QTest::newRow("without the roll-back right")
        << "Assigned" << true << 250.0 << QStringList{"orders_view", "orders_edit"} << 403 << false << false;
    QTest::newRow("to assigned with the driver's pay and the empty move")
        << "Assigned" << false << 150.0 << QStringList() << 200 << true << false;
    QTest::newRow("to unassigned with the driver's pay and the empty move")
        << "Unassigned" << true << 150.0 << QStringList() << 200 << true << false;
    QTest::newRow("while a settlement holds the driver's pay")
        << "Assigned" << false << 150.0 << QStringList() << 409 << true << true;
}

// A TONU order saved back to a running status loses what its TONU marking booked
// (the fee, the driver's pay, the empty move), and only that; its totals are those
// of the charges it keeps. A settlement holding one of them refuses it whole.
void TestServerOrders::rollBackTonu()
{
    QFETCH(QString, target);
    QFETCH(bool, ownCharge);
    QFETCH(double, fee);
    QFETCH(QStringList, rights);
    QFETCH(int, status);
    QFETCH(bool, pay);
    QFETCH(bool, settled);

    const double rate = 1000.0;
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}, {"rate", rate}});
    QVERIFY(id > 0);
    if (ownCharge) {
        // The comment marks this charge, so the last checks can tell that the one left is the
        // user's and not the fee.
        const Reply own = send("POST", QStringLiteral("orders/%1/charges").arg(id),
                               {{"type", "TONU"}, {"rate", 75.0}, {"quantity", 1}, {"comments", "Agreed with the shipper"}});
        QVERIFY2(own.status == 200, own.body.constData());
    }
    QJsonObject tonuForm = fee > 0 ? QJsonObject{{"customerRate", fee}} : QJsonObject();
    if (pay) {
        tonuForm.insert("driverRate", 60);
        tonuForm.insert("movementDestinationId", 3);
    }
    QCOMPARE(send("POST", QStringLiteral("orders/%1/mark-tonu").arg(id), tonuForm).status, 200);
    const double own = ownCharge ? 75.0 : 0.0;
    // With both charges, for example, 75 + 250 = 325. Checking this before the roll-back shows
    // that the fee was really added and that its removal below is a change.
    QCOMPARE(orderOf(id).value("accessorialsTotal").toDouble(), own + fee);
    // The charges and the driver's pay as the marking left them; a refused roll-back must leave
    // the same.
    const QJsonArray marked = rowsOf(id, QStringLiteral("charges"));
    const QJsonArray markedPay = rowsOf(id, QStringLiteral("driver-charges"));
    QCOMPARE(markedPay.size(), pay ? 1 : 0);
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), pay ? 1 : 0);
    QString holder;
    if (settled) {
        // The settlement takes hold of the driver's pay the marking booked. That is enough to
        // refuse the whole roll-back, although the fee and the empty move are free.
        holder = QStringLiteral("settlements/%1/charges/%2").arg(driverSettlement()).arg(markedPay.first()["id"].toInteger());
        QCOMPARE(send("POST", holder, {}).status, 200);
    }

    const Reply reply = sendAs(rights.isEmpty() ? m_admin : holding(rights), "PUT", QStringLiteral("orders/%1").arg(id),
                               QJsonObject{{"status", target}});
    QVERIFY2(reply.status == status, reply.body.constData());
    const QJsonObject order = orderOf(id);
    const QJsonArray charges = rowsOf(id, QStringLiteral("charges"));
    if (status != 200) {
        QCOMPARE(order.value("status").toString(), QStringLiteral("TONU"));
        // The rows are compared as whole arrays, so a changed amount would show as well as a
        // missing charge.
        QCOMPARE(charges, marked);
        QCOMPARE(rowsOf(id, QStringLiteral("driver-charges")).size(), markedPay.size());
        QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), pay ? 1 : 0);
        // The pay is taken off the settlement again, since other cases use the same settlement.
        if (settled)
            QCOMPARE(m_server.call("DELETE", holder, {}, m_admin).status, 200);
        return;
    }
    QCOMPARE(order.value("status").toString(), target);
    QCOMPARE(rowsOf(id, QStringLiteral("driver-charges")).size(), 0);
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), 0);
    QCOMPARE(charges.size(), ownCharge ? 1 : 0);
    if (ownCharge) {
        QCOMPARE(charges.first().toObject().value("type").toString(), QStringLiteral("TONU"));
        QCOMPARE(charges.first().toObject().value("comments").toString(), QStringLiteral("Agreed with the shipper"));
    }
    QCOMPARE(order.value("accessorialsTotal").toDouble(), own);
    // The rate is 1000, so the total is 1075 with the user's own charge of 75 and 1000 without it;
    // the fee no longer counts.
    QCOMPARE(order.value("orderTotal").toDouble(), rate + own);
    // The editor's extra data sums the customer's fees by itself; it has to agree with the stored
    // totals.
    const QJsonObject read = get(QStringLiteral("orders/%1?extraData=true").arg(id), m_admin).object();
    QCOMPARE(read.value("extraData").toObject().value("customersFees").toDouble(), own);
}

// The demo's TONU order, rolled back, bills its customer no TONU fee.
void TestServerOrders::rollBackDemoTonu()
{
    // A seeded order, whose fee was not booked by a marking through the route. It stays Assigned
    // on this server afterwards.
    const qint64 id = 19;
    QCOMPARE(orderOf(id).value("status").toString(), QStringLiteral("TONU"));
    const auto tonuFees = [&] {
        int fees = 0;
        for (const QJsonValue &row : rowsOf(id, QStringLiteral("charges")))
            fees += row["type"].toString() == QStringLiteral("TONU") ? 1 : 0;
        return fees;
    };
    QCOMPARE(tonuFees(), 1);
    const Reply reply = send("PUT", QStringLiteral("orders/%1").arg(id), {{"status", "Assigned"}});
    QVERIFY2(reply.status == 200, reply.body.constData());
    QCOMPARE(tonuFees(), 0);
}

// The extra pay tab names each charge's driver, its expense account and that
// account's company, else the order's invoicing company.
void TestServerOrders::extraPayNamesItsDriverCompanyAndAccount()
{
    const QJsonObject account = get(QStringLiteral("accounts/list?limit=1&fields=id,name,companyName"), m_admin)
                                    .object().value("items")[0].toObject();
    const QJsonObject company = get(QStringLiteral("companies/list?limit=1&fields=id,name"), m_admin)
                                    .object().value("items")[0].toObject();
    // The first account and the first company must have names, or the comparisons below would set
    // one empty text against another.
    QVERIFY(!account.value("name").toString().isEmpty() && !account.value("companyName").toString().isEmpty());
    QVERIFY(!company.value("name").toString().isEmpty());
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1},
                                 {"invoicingCompanyId", company.value("id")}});
    // The two driver charges of this case differ in their account: this one names it, as text the
    // way the form sends it, and the next one names none. The first takes its company from the
    // account, the second from the order.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/mark-tonu").arg(id),
                  {{"driverRate", 60}, {"driverAccountId", QString::number(account.value("id").toInteger())}}).status, 200);
    QCOMPARE(send("POST", QStringLiteral("drivers/1/charges"),
                  {{"orderId", id}, {"date", "2026-12-18"}, {"type", "Earnings"}, {"rate", 40}, {"description", "Layover"}}).status,
             200);
    const QString driver = get(QStringLiteral("drivers/1"), m_admin).object().value("driverFullName").toString();
    QVERIFY(!driver.isEmpty());
    const QJsonArray rows = rowsOf(id, QStringLiteral("driver-charges"));
    QCOMPARE(rows.size(), 2);
    for (const QJsonValue &row : rows) {
        // The description tells the two rows apart, as the list may return them in either order.
        const bool tonu = row["description"].toString() == QLatin1String("TONU");
        QCOMPARE(row["driverName"].toString(), driver);
        QCOMPARE(row["invoicingCompany"].toString(),
                 tonu ? account.value("companyName").toString() : company.value("name").toString());
        QCOMPARE(row["expenseAccount"].toString(), tonu ? account.value("name").toString() : QString());
    }
}

// An order billed to a blacklisted customer is dispatched on no road; the same
// road dispatches another customer's order.
void TestServerOrders::blacklistedCustomerNotDispatched_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("connect dispatched") << "connect" << QJsonObject{{"truckId", 2}, {"dispatched", true}};
    QTest::newRow("stops dispatch") << "stops/dispatch" << QJsonObject{{"stops", QJsonArray()}};
    // "<bid>" is filled in by the case, since the bid can be made only after the order.
    QTest::newRow("bid approval") << "bids/<bid>/approve" << QJsonObject{};
}

void TestServerOrders::blacklistedCustomerNotDispatched()
{
    QFETCH(QString, road);
    QFETCH(QJsonObject, body);
    // Both customers are tried in the same run. The second pass shows that the request itself is
    // valid, so the refusal in the first comes from the customer alone.
    for (const bool blacklisted : {true, false}) {
        const Reply customer = send("POST", QStringLiteral("customers"),
                                    {{"name", blacklisted ? "BLACKLISTED SHIPPER" : "WELCOME SHIPPER"}, {"blacklisted", blacklisted}});
        QCOMPARE(customer.status, 200);
        const qint64 order = makeOrder({{"billCustomerId", customer.object().value("id").toInteger()}});
        QString path = QStringLiteral("orders/%1/").arg(order) + road;
        if (path.contains("<bid>")) {
            // The bid itself is accepted for a blacklisted customer's order; it is the approval,
            // which would give the load to a carrier, that is refused.
            const Reply bid = send("POST", QStringLiteral("orders/%1/bids").arg(order), {{"price", 1000}, {"carrierId", 1}});
            QCOMPARE(bid.status, 200);
            path.replace("<bid>", QString::number(bid.object().value("id").toInteger()));
        }
        const Reply reply = send("POST", path, body);
        if (blacklisted) {
            QCOMPARE(reply.status, 409);
            QVERIFY2(reply.body.contains("blacklisted"), reply.body.constData());
            QCOMPARE(orderOf(order).value("status").toString(), QStringLiteral("Unassigned"));
        } else {
            QVERIFY2(reply.status == 200, reply.body.constData());
        }
    }
}

void TestServerOrders::marginFollowsRateAndGrossPay_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<double>("margin");
    // The order is made with rate 2400 and gross pay 2000, so the margin starts at 400. A bid
    // approved at 1900 gives 500, a rate of 2600 gives 600, and a gross pay of 1749.5 gives 650.5.
    QTest::newRow("made") << "made" << 400.0;
    QTest::newRow("bid approved") << "bid" << 500.0;
    QTest::newRow("rate changed") << "rate" << 600.0;
    QTest::newRow("gross pay changed") << "gross pay" << 650.5;
}

// A brokered order's margin, its rate less its gross pay, on its record and in the
// orders list after every road that changes either.
void TestServerOrders::marginFollowsRateAndGrossPay()
{
    QFETCH(QString, road);
    QFETCH(double, margin);
    const qint64 id = makeOrder({{"rate", 2400.0}, {"payUnit", 2000.0}});
    QVERIFY(id > 0);
    const QString path = QStringLiteral("orders/%1").arg(id);
    if (road == u"bid") {
        QCOMPARE(send("POST", path + "/bids", {{"price", 1900.0}, {"carrierId", 1}}).status, 200);
        // The order is new and has this one bid, so the first row is the one just made.
        const qint64 bid = rowsOf(id, QStringLiteral("bids")).first().toObject().value("id").toInteger();
        QCOMPARE(send("POST", path + QStringLiteral("/bids/%1/approve").arg(bid), {}).status, 200);
    } else if (road == u"rate") {
        QCOMPARE(send("PUT", path, {{"rate", 2600.0}}).status, 200);
    } else if (road == u"gross pay") {
        QCOMPARE(send("PUT", path, {{"payUnit", 1749.5}}).status, 200);
    }
    QCOMPARE(orderOf(id).value("orderMargin").toDouble(), margin);
    // The list is narrowed to this order, because its column might be worked out apart from the
    // record; both have to show the same margin.
    const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id)));
    const QJsonArray rows = get("orders/list?fields=id,orderMargin&search=" + search, m_admin).object()["items"].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()["orderMargin"].toDouble(), margin);
}

void TestServerOrders::newOrderNamesWhoEnteredIt_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QJsonObject>("sent"); // what the new order's body says besides its stops
    QTest::newRow("the administrator") << "admin" << QJsonObject{};
    QTest::newRow("the dispatcher") << "dispatcher" << QJsonObject{};
    // The body names "createdBy" as null, as a booking does that knows no user. The one signed in
    // must be entered all the same.
    QTest::newRow("a booked load, no one named") << "dispatcher" << QJsonObject{{"createdBy", QJsonValue()}, {"loadBoardProviderType", "DAT"}};
}

// Whoever makes an order, on whichever road, is the one who entered it: the order
// names him, its list shows his name and the search by Entered By finds it.
void TestServerOrders::newOrderNamesWhoEnteredIt()
{
    QFETCH(QString, who);
    QFETCH(QJsonObject, sent);
    const bool admin = who == u"admin";
    const Headers headers = admin ? m_admin : signIn(StandInServer::kDispatcher);
    const QString email = QString::fromLatin1(admin ? StandInServer::kAdministrator : StandInServer::kDispatcher);
    const QString byEmail = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"email":{"$eq":"%1"}})").arg(email)));
    // The user's id is looked up by his address with the administrator's session, so the expected
    // value does not come from the reply under test.
    const qint64 user = get("users/list?fields=id,email&search=" + byEmail, m_admin).object()["items"].toArray()
                            .first()["id"].toInteger();
    QJsonObject body{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"loadNumber", "ENTERED"}};
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
        body.insert(it.key(), it.value());
    const Reply made = sendAs(headers, "POST", "orders", body);
    QVERIFY2(made.status == 200, made.body.constData());
    const qint64 id = made.object()["id"].toInteger();
    QVERIFY(user > 0);
    QCOMPARE(orderOf(id).value("createdBy").toInteger(), user);
    const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"createdBy":{"$eq":%1}})").arg(user)));
    bool found = false;
    // The user may have entered other orders too, so the list is searched for the new one by its
    // id instead of being counted.
    for (const QJsonValue &row : get("orders/list?limit=0&fields=id,createdByName&search=" + search, m_admin).object()["items"].toArray()) {
        if (row["id"].toInteger() == id) {
            found = true;
            QVERIFY(!row["createdByName"].toString().isEmpty());
        }
    }
    QVERIFY(found);
}

// An order booked from a load board names the board's account and provider, in its
// record and the orders list, as the account is named now.
void TestServerOrders::bookedLoadNamesItsBoard()
{
    const QJsonObject account = get("load-board-providers/list?fields=id,name,provider&sort=id&limit=1", m_admin)
                                    .object()["items"].toArray().first().toObject();
    QVERIFY(account["id"].toInteger() > 0);
    const qint64 id = makeOrder({{"loadBoardProviderId", account["id"].toInteger()}});
    QVERIFY(id > 0);
    const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id)));
    // A lambda, so that the row is read anew at each call: before the account is renamed and again
    // after it.
    const auto row = [&] {
        return get("orders/list?fields=id,loadBoardProviderName,loadBoardProviderType&search=" + search, m_admin)
            .object()["items"].toArray().first().toObject();
    };
    QCOMPARE(orderOf(id).value("loadBoardProviderId").toInteger(), account["id"].toInteger());
    QCOMPARE(row()["loadBoardProviderName"].toString(), account["name"].toString());
    QCOMPARE(row()["loadBoardProviderType"].toString(), account["provider"].toString());
    QCOMPARE(orderOf(id).value("loadBoardProviderName").toString(), account["name"].toString());
    const QString renamed = account["name"].toString() + " (main)";
    QCOMPARE(send("PUT", QStringLiteral("load-board-providers/%1").arg(account["id"].toInteger()), {{"name", renamed}}).status, 200);
    // The order was not saved in between. Its list row shows the new name, so the name is taken
    // from the account when the list is read and not from a copy made at the booking.
    QCOMPARE(row()["loadBoardProviderName"].toString(), renamed);
}

// Bids: approving one gives the order to its carrier at its price; rejecting one
// leaves the order without a carrier; a bid is answered once.
void TestServerOrders::bids()
{
    // The gross pay of 900 is a value that neither bid has, so the 1210.5 found later must come
    // from the approval.
    const qint64 id = makeOrder({{"payUnit", 900}});
    QCOMPARE(send("POST", QStringLiteral("orders/%1/bids").arg(id), {{"price", 1210.5}, {"carrierId", 1}}).status, 200);
    QCOMPARE(send("POST", QStringLiteral("orders/%1/bids").arg(id), {{"price", 1100}, {"carrierId", 2}}).status, 200);
    qint64 first = 0;
    qint64 second = 0;
    // The ids are taken from the list and sorted by carrier: carrier 1 made the first bid, carrier
    // 2 the second.
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("bids"))) {
        const QJsonObject bid = row.toObject();
        (bid.value("carrierId").toInteger() == 1 ? first : second) = bid.value("id").toInteger();
    }
    QVERIFY(first > 0 && second > 0);
    // arg() fills the lowest marker that is left, so after the order id "%2" is still open. Each
    // use then fills in a bid with approve.arg(first) or approve.arg(second).
    const QString approve = QStringLiteral("orders/%1/bids/%2/approve").arg(id);
    const QString reject = QStringLiteral("orders/%1/bids/%2/reject").arg(id);

    // Approving a bid connects the order to a carrier, and the right to edit orders is not enough
    // for that. The next approval is made by a user who holds order_connect and nothing else.
    QCOMPARE(sendAs(holding({"orders_view", "orders_edit"}), "POST", approve.arg(first), {}).status, 403);
    QCOMPARE(orderOf(id).value("status").toString(), QStringLiteral("Unassigned"));
    const Reply approved = sendAs(holding({"order_connect"}), "POST", approve.arg(first), {});
    QVERIFY2(approved.status == 200, approved.body.constData());
    QCOMPARE(approved.object().value("carrierId").toInteger(), 1);
    QCOMPARE(approved.object().value("price").toDouble(), 1210.5);
    QJsonObject order = orderOf(id);
    QCOMPARE(order.value("status").toString(), QStringLiteral("Assigned"));
    QCOMPARE(order.value("carrierId").toInteger(), 1);
    // The price of the bid becomes the order's gross pay and replaces the 900 it was made with.
    QCOMPARE(order.value("payUnit").toDouble(), 1210.5);
    QVERIFY(historyOf(id).contains("PreAssign"));
    // Given to a carrier: no second approval, the approved bid is answered.
    QCOMPARE(send("POST", approve.arg(second), {}).status, 409);
    QCOMPARE(send("POST", approve.arg(first), {}).status, 409);
    // The losing bid rejected: the order keeps the winner.
    QCOMPARE(send("POST", reject.arg(second), {}).status, 200);
    QCOMPARE(orderOf(id).value("carrierId").toInteger(), 1);
    QCOMPARE(orderOf(id).value("status").toString(), QStringLiteral("Assigned"));
    // The winner disconnected: his bid is open again, and approved once more.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/disconnect").arg(id), {}).status, 200);
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("bids"))) {
        // Disconnecting opens the approved bid again. Without that the order would be free but its
        // winner's bid could not be approved a second time.
        if (row["id"].toInteger() == first)
            QCOMPARE(row["status"].toString(), QStringLiteral("Unapproved"));
    }
    QCOMPARE(send("POST", approve.arg(first), {}).status, 200);

    // This bid is approved and holds the order, so rejecting it takes the carrier off and makes
    // the order Unassigned. Rejecting the losing bid above left the order alone.
    const Reply rejected = send("POST", reject.arg(first), {});
    QVERIFY2(rejected.status == 200, rejected.body.constData());
    order = orderOf(id);
    QCOMPARE(order.value("status").toString(), QStringLiteral("Unassigned"));
    QCOMPARE(order.value("carrierId").toInteger(), 0);
    QCOMPARE(send("POST", reject.arg(first), {}).status, 409);
    // The bid exists, but not under order 1; a path that joins the two wrongly finds nothing.
    QCOMPARE(send("POST", QStringLiteral("orders/1/bids/%1/approve").arg(second), {}).status, 404);
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("bids"))) {
        const QJsonObject bid = row.toObject();
        QCOMPARE(bid.value("status").toString(), QStringLiteral("Rejected"));
    }
    // An order driven by a truck of the company answers no bids.
    const qint64 driven = makeOrder({{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}});
    QCOMPARE(send("POST", QStringLiteral("orders/%1/bids").arg(driven), {{"price", 500}, {"carrierId", 1}}).status, 200);
    const qint64 late = rowsOf(driven, QStringLiteral("bids")).first().toObject().value("id").toInteger();
    // A bid could still be added, but it cannot be answered while a company truck has the order;
    // the truck stays where it is.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/bids/%2/reject").arg(driven).arg(late), {}).status, 409);
    QCOMPARE(orderOf(driven).value("truckId").toInteger(), 1);
}

// A tender order's tender is accepted or rejected with one of the 29 reason codes:
// a rejected order goes void and off hold; an answered, canceled or expired tender
// takes no answer.
void TestServerOrders::tenders()
{
    // A tender that can be answered unless the fields say otherwise; the cases below pass a status
    // or an expiry date to close it.
    const auto makeTender = [this](const QJsonObject &fields) {
        QJsonObject body{{"loadNumber", "T-1"}, {"status", "Available"}};
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            body.insert(it.key(), it.value());
        return send("POST", QStringLiteral("edi-tenders"), body).object().value("id").toInteger();
    };
    const qint64 tender = makeTender({});
    QVERIFY(tender > 0);
    // The order starts on hold, because rejecting its tender has to lift the hold as well as void
    // the order.
    const qint64 id = makeOrder({{"tenderId", tender}, {"hold", true}});
    const QString accept = QStringLiteral("edi-tenders/%1/accept").arg(tender);
    const QString reject = QStringLiteral("edi-tenders/%1/reject").arg(tender);

    QCOMPARE(sendAs(holding({"tenders_view", "orders_edit"}), "POST", accept, {}).status, 403);
    // Four bodies that must be refused: an unknown code, a code in small letters, an empty one,
    // and a valid code whose id is not the tender in the path. The order's status is checked after
    // each.
    for (const QJsonObject &bad : {QJsonObject{{"id", tender}, {"reason", "XYZ"}},
                                   QJsonObject{{"id", tender}, {"reason", "rej"}},
                                   QJsonObject{{"id", tender}, {"reason", ""}},
                                   QJsonObject{{"id", tender + 1}, {"reason", "D02"}}}) {
        QCOMPARE(send("POST", reject, bad).status, 400);
        QCOMPARE(orderOf(id).value("status").toString(), QStringLiteral("Unassigned"));
    }
    Reply reply = send("POST", reject, {{"id", tender}, {"reason", "D02"}, {"description", "Driver Not Available"}});
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject order = orderOf(id);
    QCOMPARE(order.value("status").toString(), QStringLiteral("Void"));
    QCOMPARE(order.value("hold").toBool(), false);
    QCOMPARE(get(QStringLiteral("edi-tenders/%1").arg(tender), m_admin).object().value("rejected").toBool(), true);
    QCOMPARE(send("POST", reject, {{"id", tender}, {"reason", "D02"}}).status, 409);
    // One answer settles a tender: after the rejection neither a second rejection nor an
    // acceptance is taken.
    QCOMPARE(send("POST", accept, {}).status, 409);

    // A tender order's tender accepted: no second order; then it takes no answer.
    const qint64 ordered = makeTender({});
    const qint64 orderedOrder = makeOrder({{"tenderId", ordered}});
    // This user holds the right to answer tenders and no right over orders, which must be enough.
    reply = sendAs(holding({"tenders_accept_reject"}), "POST", QStringLiteral("edi-tenders/%1/accept").arg(ordered), {});
    QVERIFY2(reply.status == 200, reply.body.constData());
    QCOMPARE(reply.object().value("accepted").toBool(), true);
    const QJsonObject withOrder = get(QStringLiteral("edi-tenders/%1?relations={\"order\":true}&mergeRelations=true").arg(ordered), m_admin).object();
    // The order related to the accepted tender is the one made for it beforehand, not a new one.
    QCOMPARE(withOrder.value("order").toObject().value("id").toInteger(), orderedOrder);
    reply = send("POST", QStringLiteral("edi-tenders/%1/accept").arg(ordered), {});
    QCOMPARE(reply.status, 409);
    QVERIFY(!reply.object().value("message").toString().isEmpty());

    // Two ways for a tender to be closed without an answer: by its status, and by an offer that
    // ran out in the past while its status still reads Available.
    for (const QJsonObject &closed : {QJsonObject{{"status", "Canceled"}},
                                      QJsonObject{{"offerExpiration", "2020-01-01T00:00:00Z"}}}) {
        const qint64 other = makeTender(closed);
        QCOMPARE(send("POST", QStringLiteral("edi-tenders/%1/accept").arg(other), {}).status, 409);
        QCOMPARE(send("POST", QStringLiteral("edi-tenders/%1/reject").arg(other), {{"reason", "A13"}}).status, 409);
    }
}

// Our own EDI partner: the queued tenders come once, a tender is read with its
// places and order, its stops with their locations; an open tender accepted
// becomes an order with its stops; the list's status tab is checked.
void TestServerOrders::ediPartner()
{
    const Headers viewer = holding({"tenders_view"});
    QCOMPARE(sendAs(holding({"orders_view"}), "POST", "edi-tenders/retrieve", QJsonObject()).status, 403);
    QCOMPARE(sendAs(holding({"orders_view"}), "GET", "edi-partnerships", QJsonObject()).status, 403);
    // The tenders cases have added some of their own, so the new ones are counted against the
    // number found here.
    const int before = get("edi-tenders/list?limit=500", m_admin).object().value("items").toArray().size();
    Reply reply = sendAs(viewer, "POST", "edi-tenders/retrieve", QJsonObject());
    QVERIFY2(reply.status == 200, reply.body.constData());
    const int retrieved = reply.object().value("retrieved").toInt();
    QCOMPARE(retrieved, 3);
    // The partner's queue is empty after the first retrieval. A second one that brought the same
    // tenders again would double them in the list.
    QCOMPARE(sendAs(viewer, "POST", "edi-tenders/retrieve", QJsonObject()).object().value("retrieved").toInt(), 0);
    QCOMPARE(get("edi-tenders/list?limit=500", m_admin).object().value("items").toArray().size(), before + retrieved);

    const QJsonArray partnerships = get("edi-partnerships", viewer).json().array();
    QCOMPARE(partnerships.size(), 3);
    QVERIFY(partnerships.first().toObject().contains("id"));
    QCOMPARE(partnerships.first().toObject().value("providerName").toString(), QStringLiteral("SPS Commerce"));
    QCOMPARE(partnerships.first().toObject().value("partnershipId").toString(), QStringLiteral("SPS-ACME-204"));

    // Values outside the tabs, no number and no value at all. The empty one is refused too and is
    // not taken for "all".
    for (const char *tab : {"6", "-2", "abc", ""})
        QCOMPARE(get(QStringLiteral("edi-tenders/list?status=%1").arg(QLatin1String(tab)), viewer).status, 400);
    // A tab's status number reads as the status it stands for.
    const QJsonArray canceled =
        get(QStringLiteral("edi-tenders/list?status=1&limit=500&search=%1")
                .arg(QString::fromUtf8(QUrl::toPercentEncoding(R"({"status":{"$eq":1}})"))), viewer)
            .object().value("items").toArray();
    // An empty list would pass the loop below without a single check.
    QVERIFY(!canceled.isEmpty());
    for (const QJsonValue &row : canceled)
        QCOMPARE(row.toObject().value("status").toString(), QStringLiteral("Canceled"));

    const qint64 tender = send("POST", "edi-tenders", {{"loadNumber", "EDI-T1"}, {"status", "Available"},
                                                     {"pickupId", 1}, {"deliveryId", 2}, {"billCustomerId", 1}})
                              .object().value("id").toInteger();
    // The second of the three stops names a location that is not there. It can be stored on the
    // tender, and shows below what accepting does with such a stop.
    for (const auto &[type, location] : {std::pair{"Pickup", 1}, std::pair{"Delivery", 999999}, std::pair{"Delivery", 2}})
        QCOMPARE(send("POST", QStringLiteral("edi-tenders/%1/stops").arg(tender), {{"type", type}, {"locationId", location}}).status, 200);
    // The places come with the tender for one who may read locations; the viewer's
    // tender leaves them out.
    QVERIFY(!sendAs(viewer, "POST", QStringLiteral("edi-tenders/%1/retrieve").arg(tender), QJsonObject())
                 .object().contains("shipper"));
    // The same tender read with the right to view locations: now the two places are part of the
    // answer.
    const QJsonObject read = sendAs(holding({"tenders_view", "locations_view"}), "POST",
                                    QStringLiteral("edi-tenders/%1/retrieve").arg(tender), QJsonObject()).object();
    QCOMPARE(read.value("status").toString(), QStringLiteral("Available"));
    QCOMPARE(read.value("rejected").toBool(), false);
    QVERIFY(read.value("warnings").isArray());
    QCOMPARE(read.value("shipper").toObject().value("id").toInteger(), 1);
    QCOMPARE(read.value("consignee").toObject().value("id").toInteger(), 2);
    const QJsonArray stops = get(QStringLiteral("edi-tenders/%1/stops").arg(tender), viewer).json().array();
    QCOMPARE(stops.size(), 3);
    QCOMPARE(stops.first().toObject().value("type").toString(), QStringLiteral("Pickup"));
    // Read by the administrator the stop holds its location as an object; this is compared by id.
    QCOMPARE(get(QStringLiteral("edi-tenders/%1/stops").arg(tender), m_admin).json().array().first().toObject()
                 .value("location").toObject().value("id").toInteger(), 1);
    QCOMPARE(get("edi-tenders/999999/stops", viewer).status, 404);

    QCOMPARE(sendAs(viewer, "POST", QStringLiteral("edi-tenders/%1/accept").arg(tender), QJsonObject()).status, 403);
    reply = sendAs(holding({"tenders_accept_reject"}), "POST", QStringLiteral("edi-tenders/%1/accept").arg(tender), QJsonObject());
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonArray warnings = reply.object().value("warnings").toArray();
    // The stop without a location is left out and reported instead of refusing the whole tender.
    // The warning counts from 1, so the second of the three is "Stop 2", and the order below has
    // two stops.
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().toString().contains(QLatin1String("Stop 2")));
    const QJsonObject accepted =
        get(QStringLiteral("edi-tenders/%1?relations={\"order\":true}&mergeRelations=true").arg(tender), m_admin).object();
    // Accepting marks the tender and makes its order in one step; the relation read here leads
    // from the one to the other.
    QCOMPARE(accepted.value("accepted").toBool(), true);
    const qint64 order = accepted.value("order").toObject().value("id").toInteger();
    QVERIFY(order > 0);
    QCOMPARE(orderOf(order).value("loadNumber").toString(), QStringLiteral("EDI-T1"));
    // A general order: it is connected and routed like any other.
    QCOMPARE(orderOf(order).value("type").toString(), QStringLiteral("General"));
    QCOMPARE(rowsOf(order, QStringLiteral("stops")).size(), 2);
    // Answered: the partner has nothing newer.
    QCOMPARE(sendAs(viewer, "POST", QStringLiteral("edi-tenders/%1/retrieve").arg(tender), QJsonObject()).object(),
             QJsonObject());
}

// Stops removed with the right to edit orders and moved past each other (never a
// dispatched one); LTL orders carried and let go with their LTL stops.
void TestServerOrders::stopsAndLtlOrders()
{
    // No pickup or delivery: the order holds only the stops made here.
    const qint64 id = makeOrder({{"pickupId", QJsonValue()}, {"deliveryId", QJsonValue()}});
    QList<qint64> stops;
    // The priorities are 1, 2 and 3, as the size of the list is read before the new id is
    // appended.
    for (const char *type : {"Pickup", "Stop", "Delivery"})
        stops.append(send("POST", QStringLiteral("orders/%1/stops").arg(id),
                          {{"type", QLatin1String(type)}, {"priority", int(stops.size()) + 1}})
                         .object().value("id").toInteger());
    // The ids in the order the list returns them, which is the route.
    const auto order = [this, id] {
        QList<qint64> ids;
        for (const QJsonValue &row : rowsOf(id, QStringLiteral("stops")))
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    };
    const auto move = [&](qint64 stop, const char *way) {
        return send("POST", QStringLiteral("orders/%1/stops/%2/%3").arg(id).arg(stop).arg(QLatin1String(way)), {}).status;
    };
    // With stops A, B and C this gives B, A, C. B is now first and cannot go further up, and C is
    // last and cannot go down; both are refused instead of being ignored. A then moves down, which
    // gives B, C, A.
    QCOMPARE(move(stops[1], "move-up"), 200);
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[0], stops[2]}));
    QCOMPARE(move(stops[1], "move-up"), 409);
    QCOMPARE(move(stops[2], "move-down"), 409);
    QCOMPARE(move(stops[0], "move-down"), 200);
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[2], stops[0]}));
    QCOMPARE(move(999999, "move-up"), 404);
    QCOMPARE(send("PUT", QStringLiteral("orders/%1/stops/%2").arg(id).arg(stops[1]), {{"status", "Dispatched"}}).status, 200);
    // C is not dispatched itself, but moving it up would change places with B, which is. The route
    // ahead of a stop already sent has to stay as the driver got it.
    QCOMPARE(move(stops[2], "move-up"), 409);
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[2], stops[0]}));
    // A dispatched stop stays until it is rolled back.
    const Reply kept = m_server.call("DELETE", QStringLiteral("orders/%1/stops/%2").arg(id).arg(stops[1]), {}, m_admin);
    QCOMPARE(kept.status, 409);
    QVERIFY(!kept.object().value("message").toString().isEmpty());
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[2], stops[0]}));

    const QString stop = QStringLiteral("orders/%1/stops/%2").arg(id).arg(stops[0]);
    // The same path with two users: viewing is not enough to remove a stop, editing is. The stop
    // is there for the second attempt because the first one was refused.
    QCOMPARE(m_server.call("DELETE", stop, {}, holding({"orders_view"})).status, 403);
    QCOMPARE(m_server.call("DELETE", stop, {}, holding({"orders_view", "orders_edit"})).status, 200);
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[2]}));

    // One LTL order and one plain order, to show that the kind of the order decides whether it can
    // be carried.
    const qint64 ltl = makeOrder({{"ltl", true}});
    const qint64 plain = makeOrder({});
    // Takes a JSON value for the id, so that a text can be sent in its place.
    const auto ltlCall = [&](const char *path, const QJsonValue &ltlId) {
        return send("POST", QStringLiteral("orders/%1/%2").arg(id).arg(QLatin1String(path)), {{"ltlOrderId", ltlId}}).status;
    };
    QCOMPARE(ltlCall("add-ltl", plain), 409);
    QCOMPARE(ltlCall("add-ltl", 0), 400);
    QCOMPARE(ltlCall("add-ltl", "abc"), 400);
    // The order is not carried yet, so there is nothing to let go; after it was added the same
    // call succeeds.
    QCOMPARE(ltlCall("delete-ltl", ltl), 409);
    QCOMPARE(ltlCall("add-ltl", ltl), 200);
    QCOMPARE(orderOf(ltl).value("generalOrderId").toInteger(), id);
    // Looks at the stops that name the LTL order and skips the two made at the beginning. The
    // pickup has to come before the delivery.
    QStringList types;
    for (const QJsonValue &row : rowsOf(id, QStringLiteral("stops"))) {
        if (row.toObject().value("ltlOrderId").toInteger() == ltl)
            types.append(row.toObject().value("type").toString());
    }
    QCOMPARE(types, (QStringList{"LTLPickup", "LTLDelivery"}));
    QCOMPARE(ltlCall("add-ltl", ltl), 409);
    QCOMPARE(ltlCall("delete-ltl", ltl), 200);
    QCOMPARE(orderOf(ltl).value("generalOrderId").toInteger(), 0);
    // Letting the order go takes its stops out of the route and leaves the others in their places.
    QCOMPARE(order(), (QList<qint64>{stops[1], stops[2]}));
}

// An accessorial charge goes with the driver charges it made; an express code is
// unlinked from its order and stays; an empty leg is removed and the open editors
// are told, a loaded one stays.
void TestServerOrders::chargesCodesAndLegs()
{
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}});
    // The deduction of 20 makes a driver charge beside the accessorial, the counterpart of the
    // earnings used in clearAndVoid().
    QCOMPARE(send("POST", QStringLiteral("orders/%1/charges").arg(id),
                  {{"type", "Lumper"}, {"rate", 85}, {"driverDeduction", 20}}).status, 200);
    const QJsonObject charge = rowsOf(id, QStringLiteral("charges")).first().toObject();
    const QString chargePath = QStringLiteral("orders/%1/charges/%2").arg(id).arg(charge.value("id").toInteger());
    QCOMPARE(m_server.call("DELETE", chargePath, {}, holding({"orders_view"})).status, 403);
    QCOMPARE(m_server.call("DELETE", chargePath, {}, m_admin).status, 200);
    QVERIFY(rowsOf(id, QStringLiteral("charges")).isEmpty());
    QCOMPARE(get(QStringLiteral("drivers/1/charges/%1").arg(charge.value("driverChargeId").toInteger()), m_admin).status,
             404);
    QCOMPARE(m_server.call("DELETE", chargePath, {}, m_admin).status, 404);
    const qint64 completed = makeOrder({{"status", "Completed"}});
    // The order was just made and has no charges, so charge 1 is not one of its own. The answer is
    // 409 and not 404, which shows that the order's status is checked before the charge is looked
    // for.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("orders/%1/charges/1").arg(completed), {}, m_admin).status, 409);

    const Reply code = send("POST", QStringLiteral("express-codes"),
                            {{"orderId", id}, {"code", "EC-1"}, {"originalAmount", 100.0}, {"driverId", 1}});
    QCOMPARE(code.status, 200);
    const QString codePath = QStringLiteral("express-codes/%1").arg(code.object().value("id").toInteger());
    QCOMPARE(rowsOf(id, QStringLiteral("money-codes")).size(), 1);
    QCOMPARE(sendAs(holding({"express_codes_view"}), "PUT", codePath, QJsonObject{{"orderId", QJsonValue()}}).status, 403);
    // Setting the order to null is an edit of the express code, so it asks for the right to edit
    // codes and not for one over orders.
    QCOMPARE(sendAs(holding({"express_codes_view", "express_codes_edit"}), "PUT", codePath,
                    QJsonObject{{"orderId", QJsonValue()}}).status, 200);
    QVERIFY(rowsOf(id, QStringLiteral("money-codes")).isEmpty());
    QCOMPARE(get(codePath, m_admin).object().value("code").toString(), QStringLiteral("EC-1"));

    const qint64 empty = send("POST", QStringLiteral("orders/%1/movements").arg(id), {{"status", "Empty"}, {"truckId", 1}})
                             .object().value("id").toInteger();
    const qint64 loaded = send("POST", QStringLiteral("orders/%1/movements").arg(id), {{"status", "Loaded"}, {"truckId", 1}})
                              .object().value("id").toInteger();
    // Returns the status alone, as the calls below differ in who asks and which leg is meant.
    const auto removeLeg = [&](const Headers &who, qint64 leg) {
        return sendAs(who, "POST", QStringLiteral("orders/%1/movements/%2/delete-empty-move").arg(id).arg(leg), QJsonObject())
            .status;
    };
    // Editing orders does not include removing legs; the user with orders_edit_movements and
    // nothing else may do it.
    QCOMPARE(removeLeg(holding({"orders_view", "orders_edit"}), empty), 403);
    QCOMPARE(removeLeg(m_admin, loaded), 409);
    // Taken after the two refusals, so the event found below must come from the removal that went
    // through.
    const qint64 mark = lastEventId();
    QCOMPARE(removeLeg(holding({"orders_edit_movements"}), empty), 200);
    QCOMPARE(rowsOf(id, QStringLiteral("movements")).size(), 1);
    bool told = false;
    for (const auto &[action, data] : eventsAfter(mark))
        told = told || (action == 1150 && data.value("orderId").toInteger() == id);
    QVERIFY(told);
    QCOMPARE(removeLeg(m_admin, empty), 404);
    // A leg is removed through its own order only.
    QCOMPARE(send("POST", QStringLiteral("orders/1/movements/%1/delete-empty-move").arg(loaded), {}).status, 404);
}

// Deleting an order takes its stops, legs, bids, history, comments, accessorial
// charges with their driver parts and its extra pay with it, frees its LTL orders
// and leaves its express codes unlinked; while a settlement holds one of its legs or driver
// charges it is refused whole, the settlement named, and everything stays.
void TestServerOrders::deleteTakesWhatHangsOnTheOrder_data()
{
    QTest::addColumn<QString>("settled");   // "movements" or "charges": what a settlement holds
    QTest::addColumn<QString>("item");      // "leg", "part" (of the accessorial) or "extra pay"
    QTest::newRow("nothing settled") << QString() << QString();
    QTest::newRow("a settled leg") << "movements" << "leg";
    QTest::newRow("a settled driver part of an accessorial") << "charges" << "part";
    QTest::newRow("settled extra pay") << "charges" << "extra pay";
}

void TestServerOrders::deleteTakesWhatHangsOnTheOrder()
{
    QFETCH(QString, settled);
    QFETCH(QString, item);
    const qint64 id = makeOrder({{"status", "Assigned"}, {"truckId", 1}, {"driverId", 1}});
    QVERIFY(id > 0);
    // Returns the id of the record made, or 0 when the request was refused. The ids are checked
    // together further down, before the deletion is tried.
    const auto made = [&](const QString &path, const QJsonObject &body) {
        const Reply reply = send("POST", path, body);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    };
    const QString order = QStringLiteral("orders/%1").arg(id);
    const qint64 stop = made(order + QStringLiteral("/stops"), {{"type", "Pickup"}, {"locationId", 1}});
    const qint64 leg = made(order + QStringLiteral("/movements"), {{"status", "Loaded"}, {"truckId", 1}, {"driverId", 1}});
    const qint64 bid = made(order + QStringLiteral("/bids"), {{"price", 900.0}, {"carrierId", 1}});
    QCOMPARE(send("POST", order + QStringLiteral("/charges"), {{"type", "Lumper"}, {"rate", 85}, {"driverDeduction", 20}}).status,
             200);
    const QJsonObject charge = rowsOf(id, QStringLiteral("charges")).first().toObject();
    const qint64 part = charge.value("driverChargeId").toInteger();
    // A driver charge on the order that no accessorial made. With the lumper's driver part there
    // are two kinds to hold, and a settlement may block the deletion through either.
    const qint64 extraPay = made(QStringLiteral("driver-charges"), {{"orderId", id}, {"driverId", 1}, {"type", "Earnings"},
                                                                    {"subtype", "None"}, {"rate", 40.0},
                                                                    {"date", "2026-12-01"}, {"description", "Layover"}});
    const qint64 code = made(QStringLiteral("express-codes"), {{"orderId", id}, {"code", "EC-7"}, {"originalAmount", 50.0},
                                                              {"driverId", 1}});
    const qint64 ltl = makeOrder({{"ltl", true}});
    QCOMPARE(send("POST", order + QStringLiteral("/add-ltl"), {{"ltlOrderId", ltl}}).status, 200);
    QCOMPARE(send("POST", order + QStringLiteral("/comments"), {{"comments", "Dock 4, ring twice"}}).status, 200);
    const auto comments = [&] {
        // The comments are counted in the server's store, because the path under the order answers
        // 404 once the order is gone and could not show a row left behind.
        return storedNumber(QStringLiteral("SELECT COUNT(*) FROM rec_comments WHERE \"ownerTable\" = 'orders' "
                                           "AND \"ownerId\" = ?"),
                            {id});
    };
    QCOMPARE(comments(), 1);
    QVERIFY(stop > 0 && leg > 0 && bid > 0 && part > 0 && extraPay > 0 && code > 0);
    QVERIFY(!rowsOf(id, QStringLiteral("history")).isEmpty());
    // An LTL order deleted leaves the stops of its general order that carried it.
    const auto carrying = [&](qint64 carried) {
        int stops = 0;
        for (const QJsonValue &row : rowsOf(id, QStringLiteral("stops")))
            stops += row["ltlOrderId"].toInteger() == carried ? 1 : 0;
        return stops;
    };
    // A second LTL order, deleted while it is carried. Its two stops must leave the general
    // order's route, and the two of the other LTL order must stay.
    const qint64 dropped = makeOrder({{"ltl", true}});
    QCOMPARE(send("POST", order + QStringLiteral("/add-ltl"), {{"ltlOrderId", dropped}}).status, 200);
    QCOMPARE(carrying(dropped), 2);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("orders/%1").arg(dropped), {}, m_admin).status, 200);
    QCOMPARE(carrying(dropped), 0);
    QCOMPARE(carrying(ltl), 2);

    // A driver settlement of the order's driver holds the item of the row.
    const qint64 settlement = driverSettlement();
    QVERIFY(settlement > 0);
    // Chooses the id that the settlement takes hold of. In the row where nothing is settled this
    // falls through to the extra pay, but the path built from it is then not posted.
    const qint64 held = item == QLatin1String("leg") ? leg : item == QLatin1String("part") ? part : extraPay;
    const QString holder = QStringLiteral("settlements/%1/%2/%3").arg(settlement).arg(settled).arg(held);
    if (!settled.isEmpty())
        QCOMPARE(send("POST", holder, {}).status, 200);

    // Records that must all be there after a refused deletion and all be gone after a successful
    // one; the same list serves both checks.
    const QStringList kept{order, order + QStringLiteral("/stops/%1").arg(stop),
                           order + QStringLiteral("/movements/%1").arg(leg), order + QStringLiteral("/bids/%1").arg(bid),
                           QStringLiteral("driver-charges/%1").arg(part), QStringLiteral("driver-charges/%1").arg(extraPay)};
    // The right to edit orders does not include deleting them. The order is untouched by this
    // attempt, so the next one starts from the full set.
    Reply reply = m_server.call("DELETE", order, {}, holding({"orders_view", "orders_edit"}));
    QCOMPARE(reply.status, 403);
    reply = m_server.call("DELETE", order, {}, m_admin);
    if (!settled.isEmpty()) {
        QCOMPARE(reply.status, 409);
        // The message has to name the settlement by its number, so that the user knows where to
        // take the item off.
        QVERIFY2(reply.object().value("message").toString().contains(QStringLiteral("settlement %1").arg(settlement)),
                 reply.body.constData());
        for (const QString &path : kept)
            QVERIFY2(get(path, m_admin).status == 200, qPrintable(path));
        QCOMPARE(rowsOf(id, QStringLiteral("charges")).size(), 1);
        QCOMPARE(orderOf(ltl).value("generalOrderId").toInteger(), id);
        QCOMPARE(comments(), 1);
        // The item is taken off the settlement and the deletion tried again. Each row thus ends
        // with the order deleted, and a single cause is shown to have held it back.
        QCOMPARE(m_server.call("DELETE", holder, {}, m_admin).status, 200);
        reply = m_server.call("DELETE", order, {}, m_admin);
    }
    QVERIFY2(reply.status == 200, reply.body.constData());
    QCOMPARE(comments(), 0);
    for (const QString &path : kept)
        QVERIFY2(get(path, m_admin).status == 404, qPrintable(path));
    for (const char *segment : {"stops", "movements", "bids", "charges", "history", "driver-charges", "money-codes"}) {
        const Reply rows = get(QStringLiteral("%1/%2/list?limit=100").arg(order, QLatin1String(segment)), m_admin);
        // Either answer will do: the path may be gone with the order, or still answer with an
        // empty list.
        QVERIFY2(rows.status == 404 || rows.object().value("items").toArray().isEmpty(), segment);
    }
    // The same records are looked for in their own collections, since a leg or stop left without
    // its order would not show under a path that no longer exists.
    for (const char *collection : {"movements", "order-stops", "order-charges", "order-bids"}) {
        const QString search = QStringLiteral("{\"orderId\":{\"$eq\":%1}}").arg(id);
        const Reply rows = get(QStringLiteral("%1/list?limit=100&search=%2")
                                   .arg(QLatin1String(collection), QString::fromLatin1(QUrl::toPercentEncoding(search))),
                               m_admin);
        QVERIFY2(rows.object().value("items").toArray().isEmpty(), collection);
    }
    // The express code stays, no longer the order's; the LTL order is carried by none.
    const QJsonObject expressCode = get(QStringLiteral("express-codes/%1").arg(code), m_admin).object();
    QCOMPARE(expressCode.value("code").toString(), QStringLiteral("EC-7"));
    // A cleared link reads as 0 here; the code itself is still there with its text.
    QCOMPARE(expressCode.value("orderId").toInteger(), 0);
    QCOMPARE(orderOf(ltl).value("generalOrderId").toInteger(), 0);
    QCOMPARE(m_server.call("DELETE", order, {}, m_admin).status, 404);
}

// Every demo order a user may plan, dispatch or invoice has its stops in route order,
// on its own days, at the places its General tab names (a single stop at its
// delivery), each stop named as its location is; an order that was delivered sent
// every stop; the stops it dispatched lie on the route its dispatched legs keep,
// which the dispatch window goes on from.
void TestServerOrders::demoOrderStops()
{
    const QStringList dispatched{"Dispatched", "CheckedIn"};
    const QStringList delivered{"Delivered", "Invoiced", "Completed"};
    // The faults are collected and reported together at the end, so one run shows all the orders
    // that are off and not just the first.
    QStringList faults;
    for (auto it = m_demoSessions.cbegin(); it != m_demoSessions.cend(); ++it) {
        const Headers &session = it.value();
        QHash<qint64, QJsonObject> locations;
        for (const QJsonValue &row : m_demo.rows("locations/list?fields=id,name,latitude,longitude", session))
            locations.insert(row["id"].toInteger(), row.toObject());
        // The rows come sorted by priority and are appended in that order, so the list of each
        // order is its route from first to last.
        QHash<qint64, QList<QJsonObject>> stopsOf;
        for (const QJsonValue &row : m_demo.rows("order-stops/list?sort=priority||ASC", session))
            stopsOf[row["orderId"].toInteger()].append(row.toObject());
        const QJsonArray orders = m_demo.rows(
            "orders/list?fields=id,status,pickupLocationId,deliveryLocationId,shipperDateFrom,consigneeDateFrom", session);
        // Without a minimum an empty list would leave the loop unentered and the case would pass.
        QVERIFY(orders.size() > 20);
        for (const QJsonValue &value : orders) {
            const QJsonObject order = value.toObject();
            const qint64 id = order["id"].toInteger();
            // Void orders and quotes are not planned or driven, so they need no stops.
            if (QStringList{"Void", "Quote"}.contains(order["status"].toString()))
                continue;
            const QString name = QStringLiteral("%1 orders/%2").arg(it.key()).arg(id);
            const QList<QJsonObject> stops = stopsOf.value(id);
            if (stops.isEmpty()) {
                faults.append(name + QStringLiteral(": no stops"));
                continue;
            }
            // An order with a single stop has it at the delivery, so the pickup is compared when
            // there are two stops or more. The delivery check below applies to either kind.
            if (stops.size() > 1 && stops.first()["locationId"] != order["pickupLocationId"])
                faults.append(name + QStringLiteral(": first stop at location %1, picked up at %2")
                                         .arg(stops.first()["locationId"].toInteger())
                                         .arg(order["pickupLocationId"].toInteger()));
            if (stops.last()["locationId"] != order["deliveryLocationId"])
                faults.append(name + QStringLiteral(": last stop at location %1, delivered at %2")
                                         .arg(stops.last()["locationId"].toInteger())
                                         .arg(order["deliveryLocationId"].toInteger()));
            bool anyDispatched = false;
            for (qsizetype s = 0; s < stops.size(); ++s) {
                const QJsonObject &stop = stops.at(s);
                // The times are compared as text. That gives the order in time as long as all of
                // them are written in the same ISO form.
                const QString at = stop["scheduledDateFrom"].toString();
                // The priorities must run 1, 2, 3 without a gap or a repeat: the stop at index 0
                // has priority 1.
                if (stop["priority"].toInteger() != s + 1)
                    faults.append(name + QStringLiteral(": stop %1 has priority %2").arg(s + 1).arg(stop["priority"].toInteger()));
                if (s > 0 && at < stops.at(s - 1)["scheduledDateFrom"].toString())
                    faults.append(name + QStringLiteral(": stop %1 on %2, before the stop ahead of it").arg(s + 1).arg(at));
                // A stop has to lie within the span from the shipper's time to the consignee's,
                // both ends included.
                if (at < order["shipperDateFrom"].toString() || at > order["consigneeDateFrom"].toString())
                    faults.append(name + QStringLiteral(": stop %1 on %2, the order runs from %3 to %4")
                                             .arg(s + 1)
                                             .arg(at, order["shipperDateFrom"].toString(),
                                                  order["consigneeDateFrom"].toString()));
                // A location that is not in the tenant's list gives an undefined name, which
                // differs from the stop's text and is reported as well.
                if (stop["locationName"] != locations.value(stop["locationId"].toInteger())["name"])
                    faults.append(name + QStringLiteral(": stop %1 named %2").arg(s + 1).arg(stop["locationName"].toString()));
                anyDispatched = anyDispatched || dispatched.contains(stop["status"].toString());
                if (delivered.contains(order["status"].toString()) && !dispatched.contains(stop["status"].toString()))
                    faults.append(name + QStringLiteral(": %1, its stop %2 %3")
                                             .arg(order["status"].toString())
                                             .arg(s + 1)
                                             .arg(stop["status"].toString()));
            }
            // Without a dispatched stop there is no locked part of the route to compare, and the
            // request below is spared.
            if (!anyDispatched)
                continue;
            // The locked waypoints are the route the dispatch window starts from. The demo server
            // is asked with the session of the order's own tenant.
            const QJsonArray locked = m_demo.call("GET", QStringLiteral("orders/%1/prepare-dispatch").arg(id), {}, session)
                                          .object()["lockedWaypoints"].toArray();
            for (qsizetype s = 0; s < stops.size(); ++s) {
                if (!dispatched.contains(stops.at(s)["status"].toString()))
                    continue;
                const QJsonObject place = locations.value(stops.at(s)["locationId"].toInteger());
                // The coordinates are compared for equality, without a tolerance: the point has to
                // be the place itself. Points that are not marked as waypoints lie between places
                // and do not count.
                const bool onRoute = std::any_of(locked.cbegin(), locked.cend(), [&place](const QJsonValue &point) {
                    return point["waypoint"].toBool() && point["latitude"] == place["latitude"]
                           && point["longitude"] == place["longitude"];
                });
                if (!onRoute)
                    faults.append(name + QStringLiteral(": dispatched stop %1 lies on no dispatched leg").arg(s + 1));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Every demo order names the records it links as they are named: its coordinator
// (a dispatcher of its own tenant), its bill-to customer and its places; and every
// order, leg and toll names its truck, trailer and carrier as their records do,
// never a unit no record of its tenant is.
void TestServerOrders::demoOrderNames()
{
    QStringList faults;
    for (auto it = m_demoSessions.cbegin(); it != m_demoSessions.cend(); ++it) {
        const Headers &session = it.value();
        // Reads a list once and keys it by id, so the checks below look names up without a request
        // for each order.
        const auto byId = [&](const QString &list) {
            QHash<qint64, QJsonObject> records;
            for (const QJsonValue &row : m_demo.rows(list, session))
                records.insert(row["id"].toInteger(), row.toObject());
            return records;
        };
        const QHash<qint64, QJsonObject> trucks = byId(QStringLiteral("trucks/list?fields=id,unitNumber"));
        const QHash<qint64, QJsonObject> trailers = byId(QStringLiteral("trailers/list?fields=id,unitNumber"));
        const QHash<qint64, QJsonObject> carriers = byId(QStringLiteral("carriers/list?fields=id,name"));
        // One line of the check: in which collection, under which key the name is shown, which key
        // holds the id, and where the record's own name is found. The map is held by pointer and
        // lives as long as this pass of the loop.
        struct Named
        {
            const char *collection;
            const char *shown;
            const char *key;
            const QHash<qint64, QJsonObject> *records;
            const char *field;
        };
        const Named units[] = {
            {"orders", "truckUnitNumber", "truckId", &trucks, "unitNumber"},
            {"orders", "carrierName", "carrierId", &carriers, "name"},
            {"movements", "truckUnitNumber", "truckId", &trucks, "unitNumber"},
            {"movements", "trailerUnitNumber", "trailerId", &trailers, "unitNumber"},
            {"movements", "carrierName", "carrierId", &carriers, "name"},
            {"tolls", "truckUnitNumber", "truckId", &trucks, "unitNumber"},
        };
        for (const Named &unit : units) {
            const QString shown = QLatin1String(unit.shown), key = QLatin1String(unit.key);
            for (const QJsonValue &row :
                 m_demo.rows(QStringLiteral("%1/list?fields=id,%2,%3").arg(QLatin1String(unit.collection), shown, key),
                             session)) {
                const QString text = row[shown].toString();
                const qint64 id = row[key].toInteger();
                // Without a text and an id there is nothing to name. Legs and tolls may also have
                // an id with an empty text, but an order with an id and no text goes on to the
                // comparison and is reported.
                if ((text.isEmpty() && id == 0) || (text.isEmpty() && QLatin1String(unit.collection) != "orders"))
                    continue;
                // An id without a record gives an empty object and so an empty name. A text beside
                // it then differs and is reported, which is how a unit that no record of the
                // tenant is comes to light.
                const QJsonValue named = unit.records->value(id)[QLatin1String(unit.field)];
                if (named.toString() != text)
                    faults.append(QStringLiteral("%1 %2/%3: \"%4\" %5, %6 %7 is %8")
                                      .arg(it.key(), QLatin1String(unit.collection))
                                      .arg(row["id"].toInteger())
                                      .arg(shown, text, key)
                                      .arg(id)
                                      .arg(named.toString()));
            }
        }
        const QHash<qint64, QJsonObject> users = byId(QStringLiteral("users/list?fields=id,name,type"));
        const QHash<qint64, QJsonObject> customers = byId(QStringLiteral("customers/list?fields=id,name"));
        const QHash<qint64, QJsonObject> locations = byId(QStringLiteral("locations/list?fields=id,name"));
        for (const QJsonValue &value : m_demo.rows(
                 "orders/list?fields=id,planningUserId,coordinatorName,billCustomerId,billTo,customerName,"
                 "pickupLocationId,pickupName,deliveryLocationId,deliveryName", session)) {
            const QJsonObject order = value.toObject();
            const QString name = QStringLiteral("%1 orders/%2").arg(it.key()).arg(order["id"].toInteger());
            const QJsonObject coordinator = users.value(order["planningUserId"].toInteger());
            // A coordinator who is not among the tenant's users has no type and fails here too.
            if (coordinator["type"].toString() != QLatin1String("Dispatcher"))
                faults.append(name + QStringLiteral(": coordinator %1 (%2)")
                                         .arg(order["planningUserId"].toInteger())
                                         .arg(coordinator["type"].toString()));
            if (order["coordinatorName"] != coordinator["name"])
                faults.append(name + QStringLiteral(": coordinator named %1").arg(order["coordinatorName"].toString()));
            const QJsonValue customer = customers.value(order["billCustomerId"].toInteger())["name"];
            for (const char *key : {"billTo", "customerName"}) {
                // A null name is passed over: the two keys need not both be filled, but what they
                // show must be the customer's name.
                if (!order[QLatin1String(key)].isNull() && order[QLatin1String(key)] != customer)
                    faults.append(name + QStringLiteral(": \"%1\" %2").arg(QLatin1String(key), order[QLatin1String(key)].toString()));
            }
            for (const auto &[id, named] : {std::pair{"pickupLocationId", "pickupName"}, std::pair{"deliveryLocationId", "deliveryName"}}) {
                if (order[QLatin1String(named)] != locations.value(order[QLatin1String(id)].toInteger())["name"])
                    faults.append(name + QStringLiteral(": \"%1\" %2").arg(QLatin1String(named), order[QLatin1String(named)].toString()));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestServerOrders::twoDesks_data()
{
    // "order": an order made for the case, "charge": a charge of one; the read's query follows "?"
    QTest::addColumn<QString>("path");
    // What the editor sends of the record it loaded: a key as read, or "key=read.path"
    // for a key the editor sends under another name than the one it reads.
    QTest::addColumn<QStringList>("sent");
    // The desks are two windows on the same record. Where first and second field differ both
    // changes must be kept; where they are the same the later save must be refused.
    QTest::addColumn<QString>("firstField");  // a key sent ("dimension.insideCargoLength": within one)
    QTest::addColumn<QJsonValue>("firstValue");
    QTest::addColumn<QString>("secondField");
    QTest::addColumn<QJsonValue>("secondValue");
    // The keys an editor's window sends back. They are more than the two being changed, since the
    // point is that a window also returns old values of fields it did not touch.
    const QStringList order{"rate", "loadNumber", "status", "notes", "billCustomerId"};
    const QStringList location{"name", "phoneNumber", "contact", "address", "city"};
    const QStringList driver{"firstName", "lastName", "phoneNumber", "address", "city"};
    QTest::newRow("order: rate, then load number") << "order" << order << "rate" << QJsonValue(2500.0)
                                                   << "loadNumber" << QJsonValue("LN-2D-1");
    QTest::newRow("order: rate by both") << "order" << order << "rate" << QJsonValue(2500.0) << "rate"
                                         << QJsonValue(1800.0);
    QTest::newRow("location: phone, then contact") << "locations/1" << location << "phoneNumber"
                                                   << QJsonValue("+1 312 555 0001") << "contact"
                                                   << QJsonValue("Pat Desk");
    QTest::newRow("location: phone by both") << "locations/1" << location << "phoneNumber"
                                             << QJsonValue("+1 312 555 0011") << "phoneNumber"
                                             << QJsonValue("+1 312 555 0002");
    QTest::newRow("driver: address, then phone") << "drivers/3" << driver << "address" << QJsonValue("12 Desk Street")
                                                 << "phoneNumber" << QJsonValue("+1 312 555 0003");

    // The editors whose saves have routes of their own, each sending what its window shows.
    const QString trailer = QStringLiteral("trailers/1?relations=%1&mergeRelations=true")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(R"({"dimension":true})")));
    // "dimension" is an object of its own within the trailer and is sent whole, so a change to one
    // length travels with all the others.
    const QStringList trailerSent{"unitNumber", "make", "tag", "comments", "active", "dimension"};
    QTest::newRow("trailer: plate, then comments") << trailer << trailerSent << "tag" << QJsonValue("P-2D-1")
                                                   << "comments" << QJsonValue("Second desk");
    QTest::newRow("trailer: plate by both") << trailer << trailerSent << "tag" << QJsonValue("P-2D-2") << "tag"
                                            << QJsonValue("P-2D-3");
    // The first desk changes a length inside "dimension", the second the plate, but the second
    // one's body still holds the old length. It must not write it back.
    QTest::newRow("trailer: cargo length, then plate") << trailer << trailerSent << "dimension.insideCargoLength"
                                                       << QJsonValue(600) << "tag" << QJsonValue("P-2D-4");
    QTest::newRow("trailer: cargo length by both") << trailer << trailerSent << "dimension.insideCargoLength"
                                                   << QJsonValue(610) << "dimension.insideCargoLength"
                                                   << QJsonValue(620);
    const QStringList workOrder{"date", "customerId", "truckId", "trailerId", "approved", "taxable", "tax",
                                "margin", "subtotal", "taxTotal", "comments", "maintenanceId",
                                "multipointInspectionId", "invoiceNumber"};
    QTest::newRow("work order: comments, then invoice number") << "work-orders/1" << workOrder << "comments"
                                                               << QJsonValue("Brakes too") << "invoiceNumber"
                                                               << QJsonValue("WO-2D-1");
    QTest::newRow("work order: comments by both") << "work-orders/1" << workOrder << "comments"
                                                  << QJsonValue("Brakes first") << "comments"
                                                  << QJsonValue("Tires first");
    const QStringList stockOrder{"date", "invoiceNumber", "vendorId"};
    QTest::newRow("stock order: invoice number, then vendor") << "stock-orders/1" << stockOrder << "invoiceNumber"
                                                              << QJsonValue("INV-2D-1") << "vendorId"
                                                              << QJsonValue(11);
    QTest::newRow("stock order: invoice number by both") << "stock-orders/1" << stockOrder << "invoiceNumber"
                                                         << QJsonValue("INV-2D-2") << "invoiceNumber"
                                                         << QJsonValue("INV-2D-3");
    // The window sends "payToId" and reads the same thing as "vendorId". The entry tells the case
    // where to load the value and where to look for it after the save.
    const QStringList settlement{"date", "payToId=vendorId"};
    QTest::newRow("settlement: date, then pay to") << "settlements/2" << settlement << "date"
                                                   << QJsonValue("2026-12-23") << "payToId" << QJsonValue(12);
    QTest::newRow("settlement: date by both") << "settlements/2" << settlement << "date" << QJsonValue("2026-12-26")
                                              << "date" << QJsonValue("2026-12-25");
    const QStringList charge{"type", "rate", "quantity", "comments", "customerCharge", "driverEarnings",
                             "driverDeduction", "coDriverEarnings", "coDriverDeduction"};
    QTest::newRow("order charge: rate, then comments") << "charge" << charge << "rate" << QJsonValue(75.0)
                                                       << "comments" << QJsonValue("Second desk");
    QTest::newRow("order charge: quantity, then rate") << "charge" << charge << "quantity" << QJsonValue(3)
                                                       << "rate" << QJsonValue(60.0);
    QTest::newRow("order charge: rate by both") << "charge" << charge << "rate" << QJsonValue(80.0) << "rate"
                                                << QJsonValue(90.0);
    const QStringList file{"comments", "expiration"};
    // A file of a trailer has a route of its own under the trailer. The rows of one record run one
    // after another, so the values differ from row to row; sending the stored value would be no
    // change.
    QTest::newRow("file: expiration, then notes") << "trailers/1/files/11" << file << "expiration"
                                                  << QJsonValue("2027-07-31") << "comments"
                                                  << QJsonValue("Copy in the cab");
    QTest::newRow("file: notes by both") << "trailers/1/files/11" << file << "comments" << QJsonValue("Original filed")
                                         << "comments" << QJsonValue("Copy filed");
    const QStringList comment{"comments", "actionDate"};
    QTest::newRow("comment: action date, then text") << "trailers/1/comments/6" << comment << "actionDate"
                                                     << QJsonValue("2027-01-15") << "comments"
                                                     << QJsonValue("Moved to the south yard");
    QTest::newRow("comment: text by both") << "trailers/1/comments/6" << comment << "comments"
                                           << QJsonValue("Moved north") << "comments" << QJsonValue("Moved east");
    // Two keys are read from inside "additionalData" and sent at the top level, so both the name
    // and the depth differ between reading and saving.
    const QStringList twilio{"active", "login", "type", "sandbox", "accountPhone=additionalData.phoneNumber",
                             "accountSid=additionalData.accountSid"};
    QTest::newRow("service account: phone, then account SID") << "service-providers/1" << twilio << "accountPhone"
                                                               << QJsonValue("+13125550101") << "accountSid"
                                                               << QJsonValue("AC2D0002");
    QTest::newRow("service account: phone by both") << "service-providers/1" << twilio << "accountPhone"
                                                    << QJsonValue("+13125550102") << "accountPhone"
                                                    << QJsonValue("+13125550103");

    // The lists an editor sends whole: its groups, read as {"id"} rows.
    const auto withRelation = [](const QString &record, const char *relation) {
        return QStringLiteral("%1?relations=%2&mergeRelations=true")
            .arg(record, QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"%1":true})").arg(relation))));
    };
    // Builds the list in the form {"id": 1}, the one in which the groups are sent and in which the
    // case compares them.
    const auto groups = [](std::initializer_list<int> ids) {
        QJsonArray rows;
        for (const int id : ids)
            rows.append(QJsonObject{{"id", id}});
        return QJsonValue(rows);
    };
    const QString truck = withRelation("trucks/3", "truckGroups");
    const QStringList truckSent{"unitNumber", "comments", "truckGroups"};
    QTest::newRow("truck: groups, then comments") << truck << truckSent << "truckGroups" << groups({1, 2})
                                                  << "comments" << QJsonValue("Second desk");
    QTest::newRow("truck: comments, then groups") << truck << truckSent << "comments" << QJsonValue("First desk")
                                                  << "truckGroups" << groups({1, 3});
    // Two different lists for the same field: the later one is refused like any other value and
    // not merged with the first.
    QTest::newRow("truck: groups by both") << truck << truckSent << "truckGroups" << groups({2}) << "truckGroups"
                                           << groups({4});
    const QStringList driverSent{"firstName", "lastName", "phoneNumber", "driverGroups"};
    QTest::newRow("driver: groups, then phone") << "drivers/3" << driverSent << "driverGroups" << groups({1, 2})
                                                << "phoneNumber" << QJsonValue("+1 312 555 0004");
    QTest::newRow("driver: groups by both") << "drivers/3" << driverSent << "driverGroups" << groups({3})
                                            << "driverGroups" << groups({4});
    const QString settlementGroups = withRelation("settlements/2", "driverGroups");
    QTest::newRow("settlement: groups, then date") << settlementGroups << QStringList{"date", "driverGroups"}
                                                   << "driverGroups" << groups({2}) << "date"
                                                   << QJsonValue("2026-12-24");
    QTest::newRow("settlement: groups by both") << settlementGroups << QStringList{"date", "driverGroups"}
                                                << "driverGroups" << groups({1}) << "driverGroups" << groups({3});
}

void TestServerOrders::twoDesks()
{
    QFETCH(QString, path);
    QFETCH(QStringList, sent);
    QFETCH(QString, firstField);
    QFETCH(QJsonValue, firstValue);
    QFETCH(QString, secondField);
    QFETCH(QJsonValue, secondValue);
    // A fresh order for each row, so the rate of 731 and the load number are known to differ from
    // what the desks enter.
    if (path == "order") {
        const qint64 id = makeOrder({{"rate", 731.0}, {"loadNumber", "LN-2D-0"}});
        QVERIFY(id > 0);
        path = QStringLiteral("orders/%1").arg(id);
    }
    if (path == "charge") {
        const qint64 id = makeOrder({{"rate", 731.0}});
        QVERIFY(id > 0);
        const Reply made = sendAs(m_admin, "POST", QStringLiteral("orders/%1/charges").arg(id),
                                  QJsonObject{{"type", "Lumper"}, {"rate", 50.0}, {"quantity", 1}, {"comments", "Dock"}});
        QVERIFY2(made.status == 200, made.body.constData());
        path = QStringLiteral("orders/%1/charges/%2").arg(id).arg(made.object().value("id").toInteger());
    }
    // The query with the relations belongs to the reading alone; the saves go to the bare path.
    const QString readPath = path;
    path = path.section(u'?', 0, 0);
    // A value within a record by its dotted path, and that path set.
    const auto at = [](const QJsonObject &record, const QString &field) {
        QJsonValue value = record;
        for (const QString &key : field.split(u'.'))
            value = value.toObject().value(key);
        return value;
    };
    // A std::function because the lambda calls itself, and for that it needs a name it can
    // capture. For "dimension.insideCargoLength" it takes out "dimension", sets the length in it
    // and puts it back. The last step is needed because the inner object is a copy.
    const std::function<void(QJsonObject &, const QString &, const QJsonValue &)> put =
        [&put](QJsonObject &record, const QString &field, const QJsonValue &value) {
            const QString key = field.section(u'.', 0, 0);
            if (key == field) {
                record.insert(key, value);
                return;
            }
            QJsonObject inner = record.value(key).toObject();
            put(inner, field.section(u'.', 1), value);
            record.insert(key, inner);
        };
    // Where a sent key is read back.
    const auto readAt = [&](const QString &field) {
        // Translates a sent key into the path it is read from: "payToId" into "vendorId",
        // "accountPhone" into "additionalData.phoneNumber". What follows a dot is kept, and a key
        // without an entry of its own stays as it is.
        const QString key = field.section(u'.', 0, 0);
        for (const QString &entry : sent) {
            if (entry.section(u'=', 0, 0) == key && entry.contains(u'='))
                return entry.section(u'=', 1) + field.mid(key.size());
        }
        return field;
    };
    // The same administrator signs in twice. The desks then differ by their session and not by
    // their user, so the server cannot excuse a conflict as one person's second save.
    const Headers first = signIn(StandInServer::kAdministrator);
    const Headers second = signIn(StandInServer::kAdministrator);
    const auto window = [&](const Headers &who) {
        const Reply reply = get(readPath, who);
        // The void lambda again takes the bare return of QCOMPARE, since window() returns an
        // object.
        [&] { QCOMPARE(reply.status, 200); }();
        QJsonObject body;
        for (const QString &entry : sent)
            body.insert(entry.section(u'=', 0, 0), at(reply.object(), readAt(entry.section(u'=', 0, 0))));
        return body;
    };
    QJsonObject firstWindow = window(first);
    // Both windows are loaded before either of them saves. The second one therefore still holds
    // the old value of what the first is about to change, which is the situation under test.
    QJsonObject secondWindow = window(second);
    // The record as both desks saw it, kept for comparing the untouched fields afterwards.
    const QJsonObject loaded = get(readPath, m_admin).object();

    put(firstWindow, firstField, firstValue);
    const Reply early = sendAs(first, "PUT", path, firstWindow);
    QVERIFY2(early.status == 200, early.body.constData());
    put(secondWindow, secondField, secondValue);
    const Reply late = sendAs(second, "PUT", path, secondWindow);
    const QJsonObject stored = get(readPath, m_admin).object();
    // A list of records compares by the ids it names.
    const auto ids = [](const QJsonValue &value) {
        // The groups may read back with names and other keys. Reducing each row to its id makes
        // them comparable with the list that was sent; any other value passes through as it is.
        if (!value.isArray())
            return value;
        QJsonArray rows;
        for (const QJsonValue &row : value.toArray())
            rows.append(row.isObject() ? QJsonValue(QJsonObject{{"id", row.toObject().value("id")}}) : row);
        return QJsonValue(rows);
    };
    // The first desk's change must be stored in both kinds of row: the second save either left it
    // alone or was refused.
    QCOMPARE(ids(at(stored, readAt(firstField))), firstValue);
    if (secondField == firstField) {
        // Refused with the field named; nothing of the late save is stored.
        QCOMPARE(late.status, 409);
        const QString message = late.object().value("message").toString();
        const QString named = readAt(firstField).section(u'.', -1);
        // The message names the field in words, for example "Phone number" for phoneNumber. Taking
        // out the blanks and ignoring the case makes the two match.
        QVERIFY2(QString(message).remove(u' ').contains(named, Qt::CaseInsensitive), qPrintable(message));
    } else {
        QVERIFY2(late.status == 200, late.body.constData());
        QCOMPARE(ids(at(stored, readAt(secondField))), secondValue);
    }
    // Everything else as it was loaded: what only one of them changed, each by its leaves.
    const std::function<void(const QString &)> unchanged = [&](const QString &field) {
        const QString where = readAt(field);
        // The fields that were changed on purpose have been checked above and are left out here.
        if (where == readAt(firstField) || where == readAt(secondField))
            return;
        // One of the changed values lies inside this object, so comparing it as a whole would
        // fail. Its members are compared one by one instead, and the call for the changed member
        // returns at the top.
        if (readAt(firstField).startsWith(where + u'.') || readAt(secondField).startsWith(where + u'.')) {
            const QJsonObject inner = at(loaded, where).toObject();
            for (auto it = inner.constBegin(); it != inner.constEnd(); ++it)
                unchanged(field + u'.' + it.key());
            return;
        }
        QCOMPARE(at(stored, where), at(loaded, where));
    };
    for (const QString &entry : sent)
        unchanged(entry.section(u'=', 0, 0));
    if (path.startsWith("orders/")) {
        const QJsonObject order = get(path.section(u'/', 0, 1), m_admin).object();
        // The order's total must fit the values now stored, so a save that merged the rate but
        // kept an old total is caught. For a charge, path section 0 to 1 gives its order, for
        // example "orders/57".
        QCOMPARE(order.value("totalRate").toDouble(), order.value("rate").toDouble() + order.value("accessorialsTotal").toDouble());
        if (path.contains("/charges/")) {
            // In the row that changes quantity and then rate, each desk sets one factor: 3 times
            // 60 must give 180, although neither window ever held both numbers.
            QCOMPARE(stored.value("total").toDouble(), stored.value("rate").toDouble() * stored.value("quantity").toDouble());
            QCOMPARE(order.value("accessorialsTotal").toDouble(), stored.value("total").toDouble());
        }
    }
    if (path.startsWith("work-orders/"))
        QCOMPARE(stored.value("total").toDouble(), stored.value("subtotal").toDouble() + stored.value("taxTotal").toDouble());
    // The window that saved shows what it loaded and what it changed: its next
    // save, without a reload, still leaves the other desk's change.
    if (secondField != firstField) {
        // Picks a further value that fits the kind of the second field: a text for the field
        // changed after a rate, the next number for a number, an empty list for groups, a valid
        // date for a date, and a text for the rest.
        const QJsonValue again = firstField == "rate" ? QJsonValue("LN-2D-2")
                                 : secondValue.isDouble() ? QJsonValue(secondValue.toDouble() + 1)
                                 : secondValue.isArray()  ? QJsonValue(QJsonArray())
                                 : secondField == "date"  ? QJsonValue("2026-12-22")
                                                          : QJsonValue("Second change");
        put(secondWindow, secondField, again);
        const Reply next = sendAs(second, "PUT", path, secondWindow);
        QVERIFY2(next.status == 200, next.body.constData());
        // The second window still shows the first field as it was loaded, even after its own save.
        // Sending that old value a second time must not undo the first desk's change.
        QCOMPARE(ids(at(get(readPath, m_admin).object(), readAt(firstField))), firstValue);
    }
}

// Runs the class with an application object that has no graphical part, so no display is needed.
// The .moc file is included because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestServerOrders)
#include "tst_server_orders.moc"
