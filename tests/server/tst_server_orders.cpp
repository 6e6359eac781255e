// The stand-in's order routes over real HTTP on 127.0.0.1: what an order editor
// reads beside the order (charges, express codes, history, counters, miles by
// state), the orders list's stop, radius and group items, and the editor's save
// with its look-ups (location information, zip locations, start points, sales people).
#include "core/rights/rightschecker.h"
#include "server/maps/roaddistance.h"
#include "standinserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <QSet>
#include <QTest>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;
using Items = QList<QPair<QString, QString>>;

class TestServerOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void orderTables_data();
    void orderTables();
    void counters();
    void iftaList();
    void listItems_data();
    void listItems();
    void badListItems_data();
    void badListItems();
    void readsNeedTheOrdersRight();
    void movementChangesNameTheirOrders();
    void historyRecordsChanges_data();
    void historyRecordsChanges();
    void saveOrder();
    void saveRefusals_data();
    void saveRefusals();
    void lookUps_data();
    void lookUps();
    void saveRoutesNeedTheirRights();
    void roadMiles_data();
    void roadMiles();

private:
    // The actions and data of the events stored after the event `afterId`.
    QList<QPair<int, QJsonObject>> eventsAfter(qint64 afterId) const;
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body) const
    {
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply sendAs(const Headers &who, const QByteArray &method, const QString &path, const QJsonValue &body) const
    {
        Headers headers = who;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const QByteArray bytes = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        return m_server.call(method, path, bytes, headers);
    }
    Headers signIn(const char *email) const
    {
        return StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    // The zips ("pickupZip") of every order the list answers with these items.
    QList<QString> zipsOf(const Items &items, int *status = nullptr) const;

    StandInServer m_server;
    Headers m_admin;
};

void TestServerOrders::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator);
    QVERIFY(!m_admin.isEmpty());
}

QList<QString> TestServerOrders::zipsOf(const Items &items, int *status) const
{
    QStringList parts{QStringLiteral("fields=id,pickupZip,deliveryZip")};
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    const Reply reply = get(QStringLiteral("orders/list?") + parts.join(QLatin1Char('&')), m_admin);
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
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("charges") << "orders/1/charges" << 2 << "type" << "Lumper";
    QTest::newRow("express codes") << "orders/2/money-codes" << 2 << "refNumber" << "EC-9101";
    QTest::newRow("history") << "orders/1/history" << 4 << "action" << "Accessorial";
    QTest::newRow("another order's history") << "orders/2/history" << 4 << "comment" << "Order #2";
    QTest::newRow("an order without charges") << "orders/40/charges" << 0 << "" << "";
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
    for (const QJsonValue &item : items)
        QCOMPARE(item.toObject().value("orderId").toInteger(), path.section(QLatin1Char('/'), 1, 1).toLongLong());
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
    for (const char *order : {"1", "2", "40"}) {
        const QJsonObject counts = get(QStringLiteral("orders/%1/counters").arg(QLatin1String(order)), m_admin).object();
        for (const auto &[tab, path] : tabs) {
            const Reply list = get(QStringLiteral("orders/%1/%2/list").arg(QLatin1String(order), path), m_admin);
            QCOMPARE(list.status, 200);
            QVERIFY2(counts.value(tab) == list.object().value("total"), qPrintable(tab + QLatin1Char(' ') + order));
        }
        QVERIFY(counts.contains("extraPays") && counts.contains("files") && counts.contains("photos"));
    }
    QCOMPARE(get(QStringLiteral("orders/40/counters?tabs=ltls,charges,history"), m_admin).object(),
             QJsonObject({{"ltls", 0}, {"charges", 0}, {"history", 0}}));
    QCOMPARE(get(QStringLiteral("orders/999999/counters"), m_admin).status, 404);
}

void TestServerOrders::iftaList()
{
    Reply reply = get(QStringLiteral("order-ifta/2/list"), m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).toObject().keys(), QStringList({"distance", "state", "unitNumber"}));
    QCOMPARE(rows.at(0).toObject().value("state").toString(), QStringLiteral("IL"));
    QCOMPARE(rows.at(2).toObject().value("distance").toDouble(), 201.25);
    QVERIFY(!rows.at(0).toObject().value("unitNumber").toString().isEmpty());

    QCOMPARE(get(QStringLiteral("order-ifta/40/list"), m_admin).json().array().size(), 0);
    QCOMPARE(get(QStringLiteral("order-ifta/999999/list"), m_admin).status, 404);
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

    const Items none{{"pickupLocationId", ""}, {"pickupZip", ""}, {"pickupRadius", "0"},
                     {"deliveryLocationId", ""}, {"deliveryZip", ""}, {"deliveryRadius", "0"}};
    QTest::newRow("empty items") << none << QSet<QString>{} << true;
    QTest::newRow("location id 0") << Items{{"pickupLocationId", "0"}, {"pickupRadius", "0"}} << QSet<QString>{} << true;
    QTest::newRow("zip alone is equal") << Items{{"pickupZip", "60607"}} << QSet<QString>{"60607"} << false;
    QTest::newRow("zip and radius") << Items{{"pickupZip", "60607"}, {"pickupRadius", "100"}}
                                    << QSet<QString>{"60607", "53226"} << false;
    QTest::newRow("wider radius") << Items{{"pickupZip", "60607"}, {"pickupRadius", "200"}}
                                  << QSet<QString>{"60607", "53226", "46241"} << false;
    QTest::newRow("zip not in the directory") << Items{{"pickupZip", "10001"}, {"pickupRadius", "500"}}
                                              << QSet<QString>{} << false;
    QTest::newRow("location alone") << Items{{"pickupLocationId", "@chicago"}} << QSet<QString>{"60607"} << false;
    QTest::newRow("location and radius") << Items{{"pickupLocationId", "@chicago"}, {"pickupRadius", "100"}}
                                         << QSet<QString>{"60607", "53226"} << false;
    QTest::newRow("location wins over zip") << Items{{"pickupLocationId", "@chicago"}, {"pickupZip", "77036"}}
                                            << QSet<QString>{"60607"} << false;
}

void TestServerOrders::listItems()
{
    QFETCH(Items, items);
    QFETCH(QSet<QString>, zips);
    QFETCH(bool, everyOrder);

    const Reply first = get(QStringLiteral("orders/1"), m_admin);
    QCOMPARE(first.object().value("pickupZip").toString(), QStringLiteral("60607"));
    for (auto &[key, value] : items) {
        if (value == QLatin1String("@chicago"))
            value = QString::number(first.object().value("pickupLocationId").toInteger());
    }
    const QList<QString> all = zipsOf({});
    int status = 0;
    const QList<QString> found = zipsOf(items, &status);
    QCOMPARE(status, 200);
    if (everyOrder) {
        QCOMPARE(found.size(), all.size());
        return;
    }
    QCOMPARE(QSet<QString>(found.cbegin(), found.cend()), zips);
}

void TestServerOrders::badListItems_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");

    QTest::newRow("radius no number") << Items{{"pickupZip", "60607"}, {"pickupRadius", "ten"}} << 400 << -1;
    QTest::newRow("negative radius") << Items{{"deliveryZip", "60607"}, {"deliveryRadius", "-5"}} << 400 << -1;
    QTest::newRow("location id a path") << Items{{"deliveryLocationId", "a/b"}} << 400 << -1;
    QTest::newRow("location id quoted") << Items{{"pickupLocationId", "1' OR '1'='1"}} << 400 << -1;
    QTest::newRow("group no number") << Items{{"groups", "1,x"}} << 400 << -1;
    QTest::newRow("zip as SQL stays a value") << Items{{"pickupZip", "60607' OR '1'='1"}} << 200 << 0;
    // The first three orders belong to the first group.
    QTest::newRow("groups") << Items{{"groups", "1"}} << 200 << 3;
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

void TestServerOrders::readsNeedTheOrdersRight()
{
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
    json.append(StandInServer::Header("Content-Type", "application/json"));
    QCOMPARE(m_server.call("POST", QStringLiteral("orders/1/history"), R"({"action":"TONU"})", json).status, 405);
}

QList<QPair<int, QJsonObject>> TestServerOrders::eventsAfter(qint64 afterId) const
{
    QList<QPair<int, QJsonObject>> events;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("order-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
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

// Adding, moving and removing a leg tells the orders it belonged to (event 1150).
void TestServerOrders::movementChangesNameTheirOrders()
{
    auto lastId = [this] {
        qint64 id = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("order-events"));
            db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
            if (db.open()) {
                QSqlQuery query(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events"), db);
                id = query.next() ? query.value(0).toLongLong() : 0;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("order-events"));
        return id;
    };
    auto ordersOf = [this](qint64 after) {
        QList<qint64> orders;
        for (const auto &[action, data] : eventsAfter(after)) {
            if (action == 1150)
                orders.append(data.value("orderId").toInteger());
        }
        return orders;
    };
    qint64 mark = lastId();
    Reply reply = send("POST", QStringLiteral("orders/1/movements"), {{"status", "Empty"}, {"truckId", 1}});
    QCOMPARE(reply.status, 200);
    const qint64 leg = reply.object().value("id").toInteger();
    QCOMPARE(ordersOf(mark), QList<qint64>({1}));

    mark = lastId();
    QCOMPARE(send("PUT", QStringLiteral("movements/%1").arg(leg), {{"orderId", 2}}).status, 200);
    QCOMPARE(ordersOf(mark), QList<qint64>({1, 2}));

    mark = lastId();
    QCOMPARE(send("PUT", QStringLiteral("movements/%1").arg(leg), {{"distance", 12.5}}).status, 200);
    QCOMPARE(ordersOf(mark), QList<qint64>({2}));

    mark = lastId();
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
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("rate") << QByteArray("PUT") << "orders/6" << QJsonObject{{"rate", 1234.5}} << QStringList{"Rate"};
    QTest::newRow("rate and hold") << QByteArray("PUT") << "orders/6" << QJsonObject{{"rate", 99.0}, {"hold", true}}
                                   << QStringList{"OrderHold", "Rate"};
    QTest::newRow("voided") << QByteArray("PUT") << "orders/6" << QJsonObject{{"status", "Void"}}
                            << QStringList{"OrderVoid"};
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
    send(method, path, body);
    const QJsonArray after = history();
    QStringList added;
    for (const QJsonValue &item : after) {
        const QJsonObject row = item.toObject();
        if (std::none_of(before.cbegin(), before.cend(), [&](const QJsonValue &old) { return old == item; })) {
            added.append(row.value("action").toString());
            QVERIFY(!row.value("userName").toString().isEmpty());
            QCOMPARE(row.value("orderId").toInteger(), 6);
        }
    }
    added.sort();
    QCOMPARE(added, actions);
}

// A new order through the editor's save: its miles come back and are stored, its
// groups are linked, "NOW()" is stamped with the server's time, the invoice number
// is filterable under the name the duplicate check uses.
void TestServerOrders::saveOrder()
{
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
    const std::optional<double> road =
        standin::RoadDistance::miles(from.value("latitude").toDouble(), from.value("longitude").toDouble(),
                                     to.value("latitude").toDouble(), to.value("longitude").toDouble());
    QVERIFY(road && *road > 0);
    QCOMPARE(reply.value("loadedMiles").toDouble(), *road);
    QCOMPARE(reply.value("emptyMiles").toDouble(), 0.0);

    const QString read = QStringLiteral("orders/%1").arg(id);
    const QString groups = QStringLiteral("orders/%1/order-groups/list").arg(id);
    const QJsonObject stored = get(read, m_admin).object();
    QCOMPARE(stored.value("pickupLocationId").toVariant().toString(), QStringLiteral("1"));
    QCOMPARE(stored.value("loadedMiles").toDouble(), reply.value("loadedMiles").toDouble());
    QCOMPARE(stored.value("status").toString(), QStringLiteral("Quote"));
    QCOMPARE(stored.value("externalNotes").toString(), QStringLiteral("back in"));
    QCOMPARE(get(groups, m_admin).object().value("items").toArray().size(), 1);

    // The quote becomes an order now: the marker is no text, the server's own time is stored.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(id),
                  {{"status", 0}, {"statusChangeDate", "NOW()"}, {"orderGroups", QJsonArray()}}).status, 200);
    const QJsonObject changed = get(read, m_admin).object();
    QCOMPARE(changed.value("status").toString(), QStringLiteral("Unassigned"));
    const QDateTime stamped = QDateTime::fromString(changed.value("statusChangeDate").toString(), Qt::ISODateWithMs);
    QVERIFY2(stamped.isValid() && stamped >= before && stamped <= QDateTime::currentDateTimeUtc().addSecs(5),
             qPrintable(changed.value("statusChangeDate").toString()));
    QCOMPARE(get(groups, m_admin).object().value("items").toArray().size(), 0);
    // A save that names no location keeps the miles.
    QCOMPARE(changed.value("loadedMiles").toDouble(), reply.value("loadedMiles").toDouble());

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
    QTest::addColumn<bool>("dispatcher");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<int>("expected");

    QTest::newRow("gross pay without its right") << true << "Assigned" << QJsonObject{{"payUnit", 10}} << 403;
    QTest::newRow("rate of an invoiced order") << true << "Invoiced" << QJsonObject{{"rate", 10}} << 403;
    QTest::newRow("rate of a delivered order") << true << "Delivered" << QJsonObject{{"rate", 10}} << 200;
    QTest::newRow("administrator, invoiced") << false << "Invoiced" << QJsonObject{{"rate", 10}, {"payUnit", 10}} << 200;
    QTest::newRow("status 99") << false << "Unassigned" << QJsonObject{{"status", 99}} << 400;
    QTest::newRow("SQL as a date") << false << "Unassigned"
                                   << QJsonObject{{"statusChangeDate", "2026-01-01'); DROP TABLE orders; --"}} << 400;
    QTest::newRow("groups as text") << false << "Unassigned" << QJsonObject{{"orderGroups", "x"}} << 400;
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
    QTest::newRow("rate as text") << false << "Unassigned" << QJsonObject{{"rate", "378"}} << 422;
    QTest::newRow("gross pay null") << false << "Unassigned" << QJsonObject{{"payUnit", QJsonValue::Null}} << 422;
    QTest::newRow("cargo value past the pages' digits") << false << "Unassigned"
                                                        << QJsonObject{{"cargoValue", 1e14}} << 422;
    QTest::newRow("fixed miles below 0") << false << "Unassigned" << QJsonObject{{"fixedLoadedMiles", -1}} << 422;
    QTest::newRow("fixed miles null") << false << "Unassigned" << QJsonObject{{"fixedLoadedMiles", QJsonValue::Null}}
                                      << 422;
    QTest::newRow("the largest rate") << false << "Unassigned" << QJsonObject{{"rate", 9999999999999.99}} << 200;
    QTest::newRow("a credit") << false << "Unassigned" << QJsonObject{{"rate", -120.5}} << 200;
}

void TestServerOrders::saveRefusals()
{
    QFETCH(bool, dispatcher);
    QFETCH(QString, status);
    QFETCH(QJsonObject, change);
    QFETCH(int, expected);

    const Reply created = send("POST", "orders", {{"pickupId", 1}, {"deliveryId", 2}, {"status", status},
                                                  {"loadNumber", "REF-1"}, {"rate", 5}, {"payUnit", 4}});
    QCOMPARE(created.status, 200);
    const QString path = QStringLiteral("orders/%1").arg(created.object().value("id").toInteger());
    QJsonObject body = change;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QString marker = it.value().toString();
        if (!marker.startsWith("@other:"))
            continue;
        const Headers other = StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(),
                            QString::fromLatin1(StandInServer::kLogisticsTenant)));
        const Reply rows = get(marker.mid(7) + QStringLiteral("/list?fields=id&sort=id||DESC&limit=1"), other);
        QCOMPARE(rows.status, 200);
        const qint64 id = rows.object().value("items").toArray().first().toObject().value("id").toInteger();
        QVERIFY(id > 0);
        // Not a record of this company.
        QCOMPARE(get(marker.mid(7) + QStringLiteral("/%1").arg(id), m_admin).status, 404);
        it.value() = id;
    }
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

// The look-ups around an order's save.
void TestServerOrders::lookUps_data()
{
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
    QTest::newRow("location from a zip") << QByteArray("POST") << "locations/create-by-zip" << QJsonObject{{"zip", "77002"}}
                                         << 200 << QStringList{"id", "name"};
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
        const int zone = reply.object().value("timeZone").toInt();
        QVERIFY2(zone >= 5 && zone <= 8, qPrintable(QString::number(zone)));
        QVERIFY(!reply.object().value("phone").toString().isEmpty());
        QVERIFY(!reply.object().value("address").toString().startsWith(", "));
    }
    if (path.startsWith("trucks/")) {
        QVERIFY(reply.object().value("location").toObject().value("id").toInteger() > 0);
        QVERIFY(QDateTime::fromString(reply.object().value("date").toString(), Qt::ISODateWithMs).isValid());
    }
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
void TestServerOrders::saveRoutesNeedTheirRights()
{
    m_server.saveUser({{"email", "reader@northwind.example"}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", RightsChecker::rightsToHex({})}}}}});
    const Headers nobody = signIn("reader@northwind.example");
    QVERIFY(!nobody.isEmpty());
    const auto count = [this](const char *collection) {
        return get(QStringLiteral("%1/list?fields=id").arg(QLatin1String(collection)), m_admin)
            .object().value("total").toInt();
    };
    const int orders = count("orders");
    const int locations = count("locations");
    QVERIFY(orders > 0 && locations > 0);
    const QJsonObject order{{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"loadNumber", "NO-RIGHT"}};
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
    QVERIFY(get(QStringLiteral("orders/1"), m_admin).object().value("loadNumber").toString() != QLatin1String("NO-RIGHT"));
}

// The road miles between two positions: great-circle miles times the road factor,
// to a tenth of a mile; no miles for a position off the globe.
void TestServerOrders::roadMiles_data()
{
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<double>("miles");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("one degree along a meridian") << QList<double>{0, 0, 1, 0} << 82.9;
    QTest::newRow("Chicago to New York (711 miles apart)") << QList<double>{41.8781, -87.6298, 40.7128, -74.006} << 853.2;
    QTest::newRow("half the globe") << QList<double>{0, 0, 0, 180} << 14924.3;
    QTest::newRow("pole to pole") << QList<double>{90, 0, -90, 0} << 14924.3;
    QTest::newRow("the same place") << QList<double>{41.8781, -87.6298, 41.8781, -87.6298} << 0.0;
    QTest::newRow("latitude past the pole") << QList<double>{90.5, 0, 1, 0} << -1.0;
    QTest::newRow("longitude past the date line") << QList<double>{0, 0, 1, 180.5} << -1.0;
    QTest::newRow("not a number") << QList<double>{nan, 0, 1, 0} << -1.0;
}

void TestServerOrders::roadMiles()
{
    QFETCH(QList<double>, positions);
    QFETCH(double, miles);

    const std::optional<double> road =
        standin::RoadDistance::miles(positions.at(0), positions.at(1), positions.at(2), positions.at(3));
    if (miles < 0) {
        QVERIFY(!road);
        return;
    }
    QVERIFY(road);
    QCOMPARE(*road, miles);
    // Either way round.
    QCOMPARE(*standin::RoadDistance::miles(positions.at(2), positions.at(3), positions.at(0), positions.at(1)), miles);
}

QTEST_GUILESS_MAIN(TestServerOrders)
#include "tst_server_orders.moc"
