// The stand-in's dashboard routes over real HTTP on 127.0.0.1: each widget's
// figures against orders and fleet records created through the API, who may
// read them, and the bulk save of the widget configuration.
#include "standinserver.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestDashboardServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topTenLines();
    void topTenCustomers();
    void dispatchAndOrders_data();
    void dispatchAndOrders();
    void driverEquipmentCountsActiveRecords();
    void quickAccessServesTheDeclaredShortcuts();
    void widgetDataNeedsTheUserType_data();
    void widgetDataNeedsTheUserType();
    void badQueryItems_data();
    void badQueryItems();
    void bulkReplacesTheTableAndTellsTheStreams();
    void badBulkBodiesChangeNothing_data();
    void badBulkBodiesChangeNothing();
    // Last: it moves the server's clock.
    void dailyGross_data();
    void dailyGross();
    void dailyGrossFollowsTheCompanyDays();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply post(const QString &path, const QByteArray &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path, body, all);
    }
    Headers signIn(const char *email) const
    {
        return StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(),
                                                             QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    void createOrder(const QString &pickupAt, const QString &deliveryAt, const QString &customer, const QString &from,
                     const QString &to, double total, bool dispatched = false, const QString &status = "Assigned") const
    {
        const QJsonObject order{{"shipperDateFrom", pickupAt}, {"consigneeDateFrom", deliveryAt},
                                {"billCustomerName", customer}, {"pickupCity", from.section(", ", 0, 0)},
                                {"pickupState", from.section(", ", 1, 1)}, {"deliveryCity", to.section(", ", 0, 0)},
                                {"deliveryState", to.section(", ", 1, 1)}, {"orderTotal", total},
                                {"dispatched", dispatched}, {"status", status}};
        const Reply reply = post("orders", QJsonDocument(order).toJson(QJsonDocument::Compact), m_admin);
        QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
    }
    QJsonArray rows(const QString &path, const QList<QPair<QString, QString>> &items) const
    {
        QUrlQuery query;
        query.setQueryItems(items);
        const Reply reply = get(path + "?" + query.toString(QUrl::FullyEncoded), m_admin);
        if (reply.status != 200)
            qWarning() << reply.status << reply.body;
        return reply.json().array();
    }
    // The events stored for the demo company after `afterId`.
    QList<int> actionsAfter(qint64 afterId) const;
    qint64 lastEventId() const;

    StandInServer m_server;
    Headers m_admin;
    Headers m_dispatcher;
};

void TestDashboardServer::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator);
    m_dispatcher = signIn(StandInServer::kDispatcher);
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty());
    // A month of the future holds only the orders made here.
    createOrder("2030-01-10T15:00:00Z", "2030-01-11T15:00:00Z", "Acme", "Chicago, IL", "Dallas, TX", 1000, true);
    createOrder("2030-01-12T15:00:00Z", "2030-01-20T15:00:00Z", "Acme", "Chicago, IL", "Dallas, TX", 500, true, "InProgress");
    createOrder("2030-01-12T16:00:00Z", "2030-01-13T16:00:00Z", "Bolt", "Reno, NV", "Boise, ID", 700);
    createOrder("2030-01-14T16:00:00Z", "2030-01-15T16:00:00Z", "Bolt", "Reno, NV", "Boise, ID", 400, false, "Void");
    createOrder("2030-02-01T16:00:00Z", "2030-02-02T16:00:00Z", "Cole", "Reno, NV", "Boise, ID", 9000);
}

void TestDashboardServer::topTenLines()
{
    const QJsonArray lines = rows("widgets/top-ten-lines", {{"dateFrom", "2030-01-01"}, {"dateTo", "2030-01-31"}});
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0)["title"].toString(), QStringLiteral("Chicago, IL - Dallas, TX"));
    QCOMPARE(lines.at(0)["value"].toDouble(), 1500.0);
    QCOMPARE(lines.at(1)["title"].toString(), QStringLiteral("Reno, NV - Boise, ID"));
    QCOMPARE(lines.at(1)["value"].toDouble(), 700.0); // the voided order is left out
    QVERIFY(lines.at(0)["tooltip"].toString().contains("2 orders"));
}

void TestDashboardServer::topTenCustomers()
{
    const QJsonArray customers = rows("widgets/top-ten-customers", {{"dateFrom", "2030-01-12"}, {"dateTo", "2030-02-28"}});
    QCOMPARE(customers.size(), 3);
    QCOMPARE(customers.at(0)["title"].toString(), QStringLiteral("Cole"));
    QCOMPARE(customers.at(1)["title"].toString(), QStringLiteral("Bolt"));
    QCOMPARE(customers.at(2)["value"].toDouble(), 500.0);
    for (const QJsonValue &customer : customers)
        QVERIFY(QColor::isValidColorName(customer["color"].toString()));
}

void TestDashboardServer::dispatchAndOrders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("dispatch by pickup") << "widgets/dispatch" << "pickup" << "Dispatched" << "2";
    QTest::newRow("dispatch by pickup, waiting") << "widgets/dispatch" << "pickup" << "Not dispatched" << "1";
    QTest::newRow("dispatch by delivery") << "widgets/dispatch" << "delivery" << "Loads" << "2";
    QTest::newRow("orders by pickup") << "widgets/orders" << "pickup" << "Assigned" << "2";
    QTest::newRow("orders by delivery") << "widgets/orders" << "delivery" << "Assigned" << "2";
    QTest::newRow("orders in progress by delivery") << "widgets/orders" << "delivery" << "InProgress" << "";
}

void TestDashboardServer::dispatchAndOrders()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, value);
    const QJsonArray lines = rows(path, {{"dateTo", "2030-01-13"}, {"dateFrom", "2030-01-06"}, {"type", type}});
    QString got;
    for (const QJsonValue &line : lines) {
        if (line["title"].toString() == title)
            got = line["value"].toVariant().toString();
    }
    QCOMPARE(got, value);
}

void TestDashboardServer::dailyGross_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("bars");
    QTest::addColumn<double>("gross");
    QTest::newRow("days by pickup") << "day" << "pickup" << 15 << 2200.0;
    QTest::newRow("days by delivery") << "day" << "delivery" << 15 << 1700.0;
    QTest::newRow("weeks by pickup") << "week" << "pickup" << 8 << 2200.0;
}

void TestDashboardServer::dailyGross()
{
    QFETCH(QString, period);
    QFETCH(QString, type);
    QFETCH(int, bars);
    QFETCH(double, gross);
    QCOMPARE(post("widgets/bulk", R"([{"name":"DailyGross","active":true,"userTypes":"4"}])", m_admin).status, 200);
    // Today is 2030-01-15 for the server.
    m_server.advanceClock(QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 1, 15), QTime(18, 0), Qt::UTC)));
    const Headers admin = signIn(StandInServer::kAdministrator);
    QUrlQuery query;
    query.setQueryItems({{"period", period}, {"type", type}});
    const Reply reply = get("widgets/daily-gross?" + query.toString(QUrl::FullyEncoded), admin);
    m_server.advanceClock(-QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 1, 15), QTime(18, 0), Qt::UTC)));
    QCOMPARE(reply.status, 200);
    QJsonArray list = reply.json().array();
    if (period == "day") {
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0)["title"].toString(), QStringLiteral("Gross"));
        list = list.at(0)["value"].toArray();
        QCOMPARE(list.at(0)["shortTitle"].toString(), QStringLiteral("1"));
    }
    QCOMPARE(list.size(), bars);
    double sum = 0;
    for (const QJsonValue &bar : list)
        sum += bar["value"].toDouble();
    QCOMPARE(sum, gross);
}

// Chicago moves its clocks on 2030-03-10: the bars end at the company's
// midnights on either side of the change, not every 24 hours.
void TestDashboardServer::dailyGrossFollowsTheCompanyDays()
{
    QCOMPARE(post("widgets/bulk", R"([{"name":"DailyGross","active":true,"userTypes":"4"}])", m_admin).status, 200);
    createOrder("2030-03-10T05:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 11); // Mar 9, 23:30 CST
    createOrder("2030-03-11T04:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 22); // Mar 10, 23:30 CDT
    createOrder("2030-03-11T05:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 44); // Mar 11, 00:30 CDT
    const qint64 shift = QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 3, 15), QTime(18, 0), Qt::UTC));
    m_server.advanceClock(shift);
    const Headers admin = signIn(StandInServer::kAdministrator);
    const Reply reply = get("widgets/daily-gross?period=day&type=pickup", admin);
    m_server.advanceClock(-shift);
    QCOMPARE(reply.status, 200);
    QMap<QString, double> byDay;
    for (const QJsonValue &bar : reply.json().array().at(0)["value"].toArray())
        byDay.insert(bar["shortTitle"].toString(), bar["value"].toDouble());
    QCOMPARE(byDay.size(), 15);
    QCOMPARE(byDay.value("9"), 11.0);
    QCOMPARE(byDay.value("10"), 22.0);
    QCOMPARE(byDay.value("11"), 44.0);
}

void TestDashboardServer::driverEquipmentCountsActiveRecords()
{
    const auto count = [this](const QString &title) {
        for (const QJsonValue &line : rows("widgets/driver-equipment", {})) {
            if (line["title"].toString() == title)
                return line["value"].toInt();
        }
        return -1;
    };
    const int drivers = count("Drivers");
    const int trucks = count("Trucks");
    QVERIFY(drivers >= 0 && trucks >= 0);
    QVERIFY(post("drivers", R"({"firstName":"Ada","lastName":"Stone","active":true})", m_admin).status < 300);
    QVERIFY(post("drivers", R"({"firstName":"Bo","lastName":"Stone","active":false})", m_admin).status < 300);
    QVERIFY(post("trucks", R"({"unitNumber":"T-900","active":true})", m_admin).status < 300);
    QCOMPARE(count("Drivers"), drivers + 1);
    QCOMPARE(count("Trucks"), trucks + 1);
}

void TestDashboardServer::quickAccessServesTheDeclaredShortcuts()
{
    const QJsonArray shortcuts = rows("widgets/quick-access", {});
    QSet<QString> types;
    for (const QJsonValue &shortcut : shortcuts) {
        QVERIFY(!shortcut["windowName"].toString().isEmpty());
        types.insert(shortcut["windowType"].toString());
    }
    QCOMPARE(types, (QSet<QString>{"Page", "Table", "EditView"}));
}

void TestDashboardServer::widgetDataNeedsTheUserType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dispatcher");
    QTest::addColumn<int>("status");
    QTest::newRow("dispatcher, dispatch") << "widgets/dispatch" << true << 200;
    QTest::newRow("dispatcher, quick access") << "widgets/quick-access" << true << 200;
    QTest::newRow("dispatcher, top lines") << "widgets/top-ten-lines" << true << 403;
    QTest::newRow("dispatcher, gross") << "widgets/daily-gross" << true << 403;
    QTest::newRow("administrator, top customers") << "widgets/top-ten-customers" << false << 200;
}

void TestDashboardServer::widgetDataNeedsTheUserType()
{
    QFETCH(QString, path);
    QFETCH(bool, dispatcher);
    QFETCH(int, status);
    QCOMPARE(get(path, dispatcher ? m_dispatcher : m_admin).status, status);
}

void TestDashboardServer::badQueryItems_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("period") << "widgets/daily-gross?period=month";
    QTest::newRow("type") << "widgets/dispatch?type=Pickup";
    QTest::newRow("date") << "widgets/orders?dateFrom=2030-13-01";
    QTest::newRow("reversed range") << "widgets/top-ten-lines?dateFrom=2030-02-01&dateTo=2030-01-01";
}

void TestDashboardServer::badQueryItems()
{
    QFETCH(QString, path);
    const Reply reply = get(path, m_admin);
    QCOMPARE(reply.status, 400);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
}

qint64 TestDashboardServer::lastEventId() const
{
    qint64 id = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dashboard-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM events"), db);
            if (query.next())
                id = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dashboard-events"));
    return id;
}

QList<int> TestDashboardServer::actionsAfter(qint64 afterId) const
{
    QList<int> actions;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dashboard-events"));
        db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT action FROM events WHERE id > ? AND tenant_id = ? ORDER BY id"));
            query.addBindValue(afterId);
            query.addBindValue(QString::fromLatin1(StandInServer::kFreightTenant));
            query.exec();
            while (query.next())
                actions.append(query.value(0).toInt());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dashboard-events"));
    return actions;
}

void TestDashboardServer::bulkReplacesTheTableAndTellsTheStreams()
{
    const QByteArray before = get("widgets", m_admin).body;
    const qint64 lastEvent = lastEventId();
    const QByteArray body = R"([{"name":"Orders","active":true,"userTypes":"1,4"},{"name":"TopTenRoutes","active":false,"userTypes":""}])";
    QCOMPARE(post("widgets/bulk", body, m_dispatcher).status, 403);
    QCOMPARE(get("widgets", m_admin).body, before);
    QCOMPARE(post("widgets/bulk", body, m_admin).status, 200);
    QCOMPARE(get("widgets", m_admin).json().array(), QJsonDocument::fromJson(body).array());
    QCOMPARE(actionsAfter(lastEvent), QList<int>{1003});
    // The widgets dropped from the table are no one's any more.
    QCOMPARE(get("widgets/quick-access", m_admin).status, 403);
    QCOMPARE(get("widgets/orders", m_dispatcher).status, 200);
}

void TestDashboardServer::badBulkBodiesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("object") << QByteArray(R"({"name":"Orders","active":true,"userTypes":"1"})");
    QTest::newRow("not JSON") << QByteArray("[{");
    QTest::newRow("word in user types") << QByteArray(R"([{"name":"Orders","active":true,"userTypes":"1,x"}])");
    QTest::newRow("empty user type") << QByteArray(R"([{"name":"Orders","active":true,"userTypes":"1,,4"}])");
    QTest::newRow("number user types") << QByteArray(R"([{"name":"Orders","active":true,"userTypes":4}])");
    QTest::newRow("active as text") << QByteArray(R"([{"name":"Orders","active":"yes","userTypes":"4"}])");
    QTest::newRow("no name, after a good record")
        << QByteArray(R"([{"name":"Dispatch","active":true,"userTypes":"4"},{"active":true,"userTypes":"4"}])");
}

void TestDashboardServer::badBulkBodiesChangeNothing()
{
    QFETCH(QByteArray, body);
    const QByteArray before = get("widgets", m_admin).body;
    const qint64 lastEvent = lastEventId();
    const Reply reply = post("widgets/bulk", body, m_admin);
    QCOMPARE(reply.status, 400);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(get("widgets", m_admin).body, before);
    QVERIFY(actionsAfter(lastEvent).isEmpty());
}

QTEST_GUILESS_MAIN(TestDashboardServer)
#include "tst_dashboardserver.moc"
