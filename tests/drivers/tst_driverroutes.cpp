// The stand-in's driver routes over real HTTP on 127.0.0.1: the counters of the
// driver editor's tabs, records of other subsystems attached to a driver by their
// key field, the express codes made for a driver, the owner flag a driver carries
// on its own record and inside others, the group list and the HOS state of a truck.
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestDriverRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void counterTabs();
    void counterOfOneTab_data();
    void counterOfOneTab();
    void attachListDetach_data();
    void attachListDetach();
    void moneyCodesAreMadeForTheDriver();
    void ownerFlag();
    void driverGroups();
    void hosStatusByTruck_data();
    void hosStatusByTruck();
    void chargeWrites_data();
    void chargeWrites();
    void chargeSplit_data();
    void chargeSplit();
    void chargeRights_data();
    void chargeRights();
    void definedOrderStatus_data();
    void definedOrderStatus();
    void inventoryQuantity_data();
    void inventoryQuantity();

private:
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const
    {
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    // The ids of a list, in the list's order.
    QList<qint64> idsOf(const QString &listPath) const
    {
        QList<qint64> ids;
        const Reply reply = get(listPath + QStringLiteral("?fields=id&limit=500"));
        for (const QJsonValue &row : reply.object().value("items").toArray())
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    }
    // A new charge of the first driver; its id.
    qint64 newCharge(const QJsonObject &fields) const
    {
        QJsonObject body{{"date", "2026-04-01"}, {"type", 1}, {"subtype", 0}, {"rate", 100.0},
                         {"description", "Test charge"}, {"driverId", m_firstDriver}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            body.insert(it.key(), it.value());
        const Reply reply = send("POST", QStringLiteral("drivers/%1/charges").arg(m_firstDriver), body);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }
    qint64 count(qint64 driver, const QString &tab) const
    {
        return get(QStringLiteral("drivers/%1/counters?tabs=%2").arg(driver).arg(tab)).object().value(tab).toInteger(-1);
    }

    StandInServer m_server;
    Headers m_admin;
    qint64 m_firstDriver = 0;
    qint64 m_secondDriver = 0;
};

void TestDriverRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    const QList<qint64> drivers = idsOf(QStringLiteral("drivers/list"));
    QVERIFY(drivers.size() >= 2);
    m_firstDriver = *std::min_element(drivers.begin(), drivers.end());
    m_secondDriver = m_firstDriver + 1;
}

void TestDriverRoutes::counterTabs()
{
    const Reply reply = get(QStringLiteral("drivers/%1/counters").arg(m_firstDriver));
    QCOMPARE(reply.status, 200);
    const QStringList expected{"files", "comments", "pto", "charges", "recurringCharges", "expressCodes",
                               "fuelCardTransactions", "tollTransactions", "settlements", "tickets", "claims",
                               "accidents", "inspections", "inventory"};
    QStringList keys = reply.object().keys();
    keys.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(keys, sorted);
    // The demo driver has its time off and inventory.
    QCOMPARE(reply.object().value("pto").toInteger(), 2);
    QCOMPARE(reply.object().value("inventory").toInteger(), 2);
}

void TestDriverRoutes::counterOfOneTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("status");
    QTest::newRow("tab named otherwise than its path") << "recurringCharges" << 200;
    QTest::newRow("tolls tab") << "tollTransactions" << 200;
    QTest::newRow("express codes tab") << "expressCodes" << 200;
    QTest::newRow("photos are no driver tab") << "photos" << 400;
    QTest::newRow("a path segment is no tab") << "recurring-charges" << 400;
    QTest::newRow("unknown") << "nothing" << 400;
}

void TestDriverRoutes::counterOfOneTab()
{
    QFETCH(QString, tab);
    QFETCH(int, status);
    const Reply reply = get(QStringLiteral("drivers/%1/counters?tabs=%2").arg(m_firstDriver).arg(tab));
    QCOMPARE(reply.status, status);
    if (status == 200)
        QCOMPARE(reply.object().keys(), QStringList{tab});
}

void TestDriverRoutes::attachListDetach_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("tab");
    QTest::newRow("fuel-card transactions") << "fuel-card-transactions" << "fuel-card-transactions" << "fuelCardTransactions";
    QTest::newRow("tolls") << "tolls" << "tolls" << "tollTransactions";
    QTest::newRow("tickets") << "tickets" << "tickets" << "tickets";
    QTest::newRow("claims") << "claims" << "claims" << "claims";
    QTest::newRow("accidents") << "accidents" << "accidents" << "accidents";
    QTest::newRow("inspections") << "inspections" << "inspections" << "inspections";
}

void TestDriverRoutes::attachListDetach()
{
    QFETCH(QString, collection);
    QFETCH(QString, segment);
    QFETCH(QString, tab);
    const Reply created = send("POST", collection, QJsonObject{{"driverId", QJsonValue()}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    const QString under = QStringLiteral("drivers/%1/%2").arg(m_secondDriver).arg(segment);
    const qint64 before = count(m_secondDriver, tab);
    QVERIFY(!idsOf(under + QStringLiteral("/list")).contains(id));

    QCOMPARE(send("POST", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QVERIFY(idsOf(under + QStringLiteral("/list")).contains(id));
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id)).object().value("driverId").toInteger(), m_secondDriver);
    QCOMPARE(count(m_secondDriver, tab), before + 1);
    // Records are attached, not made here, and changed on their own path.
    QCOMPARE(send("POST", under, QJsonObject{{"amount", 5}}).status, 405);
    QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(under).arg(id), QJsonObject{{"amount", 5}}).status, 405);

    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QVERIFY(!idsOf(under + QStringLiteral("/list")).contains(id));
    const Reply kept = get(QStringLiteral("%1/%2").arg(collection).arg(id));
    QCOMPARE(kept.status, 200);
    QVERIFY(kept.object().value("driverId").isNull());
    QCOMPARE(count(m_secondDriver, tab), before);
    // A record that is not attached to the driver is not detached from it.
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 404);
    QCOMPARE(send("POST", QStringLiteral("%1/%2").arg(under).arg(id + 100000)).status, 404);
}

void TestDriverRoutes::moneyCodesAreMadeForTheDriver()
{
    const QString under = QStringLiteral("drivers/%1/money-codes").arg(m_secondDriver);
    const Reply created = send("POST", under, QJsonObject{{"code", "77001"}, {"originalAmount", 120.0}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QCOMPARE(created.object().value("driverId").toInteger(), m_secondDriver);
    QVERIFY(idsOf(under + QStringLiteral("/list")).contains(id));
    QCOMPARE(count(m_secondDriver, QStringLiteral("expressCodes")), qint64(idsOf(under + QStringLiteral("/list")).size()));

    // Deleting it from the driver deletes the express code itself.
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QCOMPARE(get(QStringLiteral("express-codes/%1").arg(id)).status, 404);
}

void TestDriverRoutes::ownerFlag()
{
    const QString driver = QStringLiteral("drivers/%1").arg(m_secondDriver);
    QCOMPARE(send("PUT", driver, QJsonObject{{"payToOwnerId", QJsonValue()}}).status, 200);
    QCOMPARE(get(driver + QStringLiteral("?extraData=true")).object().value("extraData").toObject(),
             (QJsonObject{{"hasOwner", false}}));
    // Without asking, the record has no computed data.
    QVERIFY(!get(driver).object().contains("extraData"));

    const qint64 vendor = 5;
    QCOMPARE(send("PUT", driver, QJsonObject{{"payToOwnerId", vendor}}).status, 200);
    QCOMPARE(get(driver + QStringLiteral("?extraData=true")).object().value("extraData").toObject(),
             (QJsonObject{{"hasOwner", true}}));

    // A record that embeds the driver carries the driver's flag.
    const Reply charge = send("POST", QStringLiteral("driver-recurring-charges"), QJsonObject{{"driverId", m_secondDriver}});
    QCOMPARE(charge.status, 200);
    const QString relations = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{\"driver\":true}")));
    const Reply read = get(QStringLiteral("driver-recurring-charges/%1?mergeRelations=true&relations=%2")
                               .arg(charge.object().value("id").toInteger())
                               .arg(relations));
    QCOMPARE(read.status, 200);
    QCOMPARE(read.object().value("driver").toObject().value("extraData").toObject(), (QJsonObject{{"hasOwner", true}}));
}

void TestDriverRoutes::driverGroups()
{
    const Reply reply = get(QStringLiteral("drivers/groups"));
    QCOMPARE(reply.status, 200);
    const QJsonArray groups = reply.json().array();
    QVERIFY(!groups.isEmpty());
    for (const QJsonValue &group : groups) {
        QCOMPARE(group.toObject().keys(), (QStringList{"id", "name"}));
        QVERIFY(group.toObject().value("id").toInteger() > 0);
    }
}

void TestDriverRoutes::hosStatusByTruck_data()
{
    QTest::addColumn<QString>("truck"); // "first": the first demo truck
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("provider");
    QTest::newRow("a truck with a state") << "first" << 200 << "ELD";
    QTest::newRow("a truck without one") << "999999" << 200 << "";
    QTest::newRow("no number") << "abc" << 400 << "";
    QTest::newRow("zero") << "0" << 400 << "";
    QTest::newRow("missing") << "" << 400 << "";
}

void TestDriverRoutes::hosStatusByTruck()
{
    QFETCH(QString, truck);
    QFETCH(int, status);
    QFETCH(QString, provider);
    if (truck == u"first") {
        const QList<qint64> trucks = idsOf(QStringLiteral("trucks/list"));
        truck = QString::number(*std::min_element(trucks.begin(), trucks.end()));
    }
    const Reply reply = get(QStringLiteral("eld-providers/hos-status?truckId=") + truck);
    QCOMPARE(reply.status, status);
    if (status != 200)
        return;
    const QJsonObject state = reply.object();
    QCOMPARE(state.value("eldProvider").toString(), provider);
    if (provider.isEmpty())
        return;
    QVERIFY(state.value("providerId").toInteger() > 0);
    QVERIFY(!state.value("driverEld").toString().isEmpty());
    QVERIFY(state.value("cycleTime").isDouble());
    QVERIFY(!state.contains("truckId"));
}

QTEST_GUILESS_MAIN(TestDriverRoutes)
#include "tst_driverroutes.moc"
