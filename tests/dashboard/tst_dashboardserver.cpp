// The stand-in's dashboard routes over real HTTP on 127.0.0.1: each widget's
// figures against orders and fleet records created through the API, who may
// read them, and the bulk save of the widget configuration.
#include "server/dashboard/orderfigures.h"
#include "server/filters/storedtime.h"
#include "server/storage/database.h"
#include "standinserver.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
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
    void everyUserTypeHasItsWidgets_data();
    void everyUserTypeHasItsWidgets();
    void badQueryItems_data();
    void badQueryItems();
    void bulkReplacesTheTableAndTellsTheStreams();
    void badBulkBodiesChangeNothing_data();
    void badBulkBodiesChangeNothing();
    // Last: it moves the server's clock.
    void dailyGross_data();
    void dailyGross();
    void dailyGrossFollowsTheCompanyDays();
    void figuresFollowOrderChanges_data();
    void figuresFollowOrderChanges();
    void figuresOfDaysThatStartOffTheHour_data();
    void figuresOfDaysThatStartOffTheHour();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply post(const QString &path, const QByteArray &body, const Headers &headers) const
    {
        // The session headers are shared and const, so the content type is added to a copy.
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path, body, all);
    }
    // Signs in to the demo company and returns the headers that carry the session. The caller
    // keeps them and passes them to each request, so one test can act as several users.
    Headers signIn(const char *email) const
    {
        return StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(email), m_server.demoPassword(),
                                                             QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    // Places are given as "City, ST" and split at the comma: "Chicago, IL" becomes the city
    // "Chicago" and the state "IL". The post uses m_admin, so that session must exist before the
    // first call.
    void createOrder(const QString &pickupAt, const QString &deliveryAt, const QString &customer, const QString &from,
                     const QString &to, double total, bool dispatched = false, const QString &status = "Assigned") const
    {
        const QJsonObject order{{"shipperDateFrom", pickupAt}, {"consigneeDateFrom", deliveryAt},
                                {"billCustomerName", customer}, {"pickupCity", from.section(", ", 0, 0)},
                                {"pickupState", from.section(", ", 1, 1)}, {"deliveryCity", to.section(", ", 0, 0)},
                                {"deliveryState", to.section(", ", 1, 1)}, {"rate", total},
                                {"dispatched", dispatched}, {"status", status}};
        const Reply reply = post("orders", QJsonDocument(order).toJson(QJsonDocument::Compact), m_admin);
        // A failed check returns from this helper only. The test is marked as failed, but the
        // calling slot carries on.
        QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
    }
    // Reads a widget as the administrator and returns its lines. The items go through QUrlQuery
    // and are encoded, so callers pass plain values.
    QJsonArray rows(const QString &path, const QList<QPair<QString, QString>> &items) const
    {
        QUrlQuery query;
        query.setQueryItems(items);
        const Reply reply = get(path + "?" + query.toString(QUrl::FullyEncoded), m_admin);
        // QVERIFY cannot be used in a function that returns a value, so a refused request is only
        // logged here. The caller's own comparison then fails, with the status and body in the log
        // to explain it.
        if (reply.status != 200)
            qWarning() << reply.status << reply.body;
        return reply.json().array();
    }
    // The events stored for the demo company after `afterId`.
    QList<int> actionsAfter(qint64 afterId) const;
    // The highest event id of the whole table, over all companies, or 0 when there are no events
    // or the file does not open. Taken before an action, it is the mark to hand to actionsAfter().
    qint64 lastEventId() const;

    StandInServer m_server;
    Headers m_admin;
    Headers m_dispatcher;
};

void TestDashboardServer::initTestCase()
{
    // When a check fails in this slot, Qt Test skips all the others, so a server that did not
    // start gives one clear error instead of many.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(StandInServer::kAdministrator);
    m_dispatcher = signIn(StandInServer::kDispatcher);
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty());
    // A month of the future holds only the orders made here.
    createOrder("2030-01-10T15:00:00Z", "2030-01-11T15:00:00Z", "Acme", "Chicago, IL", "Dallas, TX", 1000, true);
    // Picked up on Jan 12 but delivered on Jan 20. The gap lets the tests tell figures by pickup
    // from figures by delivery: a range that ends on Jan 13 or Jan 15 holds this order only by
    // pickup.
    createOrder("2030-01-12T15:00:00Z", "2030-01-20T15:00:00Z", "Acme", "Chicago, IL", "Dallas, TX", 500, true, "InProgress");
    createOrder("2030-01-12T16:00:00Z", "2030-01-13T16:00:00Z", "Bolt", "Reno, NV", "Boise, ID", 700);
    // Its pickup and delivery dates lie inside the ranges the tests ask for, so only the status
    // "Void" can keep its 400 out of the sums.
    createOrder("2030-01-14T16:00:00Z", "2030-01-15T16:00:00Z", "Bolt", "Reno, NV", "Boise, ID", 400, false, "Void");
    // Picked up in February, so it must be missing from January's lines, while it leads the
    // customers once the range runs to the end of February.
    createOrder("2030-02-01T16:00:00Z", "2030-02-02T16:00:00Z", "Cole", "Reno, NV", "Boise, ID", 9000);
}

void TestDashboardServer::topTenLines()
{
    const QJsonArray lines = rows("widgets/top-ten-lines", {{"dateFrom", "2030-01-01"}, {"dateTo", "2030-01-31"}});
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0)["title"].toString(), QStringLiteral("Chicago, IL - Dallas, TX"));
    // Both Chicago to Dallas orders, 1000 + 500. The February order shares the other route, so its
    // 9000 would show in the second line if the end of the range were ignored.
    QCOMPARE(lines.at(0)["value"].toDouble(), 1500.0);
    QCOMPARE(lines.at(1)["title"].toString(), QStringLiteral("Reno, NV - Boise, ID"));
    QCOMPARE(lines.at(1)["value"].toDouble(), 700.0); // the voided order is left out
    QVERIFY(lines.at(0)["tooltip"].toString().contains("2 orders"));
}

void TestDashboardServer::topTenCustomers()
{
    // Starting on Jan 12 cuts off Acme's order of Jan 10. That leaves Cole with 9000, Bolt with
    // 700 and Acme with 500, so the check of the order also proves that the largest sum comes
    // first.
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
    // The range is Jan 6 to Jan 13. By pickup it holds the Acme orders of Jan 10 and Jan 12, both
    // dispatched, and Bolt's order of Jan 12, which is not.
    QTest::newRow("dispatch by pickup") << "widgets/dispatch" << "pickup" << "Dispatched" << "2";
    QTest::newRow("dispatch by pickup, waiting") << "widgets/dispatch" << "pickup" << "Not dispatched" << "1";
    // By delivery the range holds Jan 11 and Jan 13. The second is delivered at 16:00 UTC on the
    // last day, so this row also proves that dateTo includes its whole day.
    QTest::newRow("dispatch by delivery") << "widgets/dispatch" << "delivery" << "Loads" << "2";
    QTest::newRow("orders by pickup") << "widgets/orders" << "pickup" << "Assigned" << "2";
    QTest::newRow("orders by delivery") << "widgets/orders" << "delivery" << "Assigned" << "2";
    // The only order in progress is delivered on Jan 20, outside the range. The empty value stands
    // for a status that has no line at all.
    QTest::newRow("orders in progress by delivery") << "widgets/orders" << "delivery" << "InProgress" << "";
}

void TestDashboardServer::dispatchAndOrders()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, value);
    const QJsonArray lines = rows(path, {{"dateTo", "2030-01-13"}, {"dateFrom", "2030-01-06"}, {"type", type}});
    // Stays empty when no line has the title, which is what the last data row expects. Going
    // through QVariant gives the same text whether the server sends the value as a number or as a
    // string.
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
    // 1000 + 500 + 700 by pickup. By delivery the 500 falls away, because Jan 20 is after the
    // server's today, and 1700 is left.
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
    // The bulk tests ran earlier and left a table without this widget. The list must hold type 4,
    // or the administrator's request below is refused.
    QCOMPARE(post("widgets/bulk", R"([{"name":"DailyGross","active":true,"userTypes":"4"}])", m_admin).status, 200);
    // Today is 2030-01-15 for the server.
    m_server.advanceClock(QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 1, 15), QTime(18, 0), Qt::UTC)));
    // A new sign-in under the moved clock, so that the request does not depend on a session issued
    // years earlier in the server's time.
    const Headers admin = signIn(StandInServer::kAdministrator);
    QUrlQuery query;
    query.setQueryItems({{"period", period}, {"type", type}});
    const Reply reply = get("widgets/daily-gross?" + query.toString(QUrl::FullyEncoded), admin);
    // The clock goes back before anything is checked. A failed QCOMPARE leaves the slot at once,
    // and the slots after it would otherwise run in 2030.
    m_server.advanceClock(-QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 1, 15), QTime(18, 0), Qt::UTC)));
    QCOMPARE(reply.status, 200);
    QJsonArray list = reply.json().array();
    // The two periods differ in shape. By day the reply is a single "Gross" series with the bars
    // inside its value; by week the bars are the reply itself. The day case is unwrapped here so
    // that both are counted and summed the same way.
    if (period == "day") {
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0)["title"].toString(), QStringLiteral("Gross"));
        list = list.at(0)["value"].toArray();
        // With today at Jan 15 and 15 bars, the first bar must be the 1st: the days run up to and
        // include today.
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
    // The totals 11, 22 and 44 add up differently in every combination, so a wrong bar shows which
    // orders landed in it. Counting 24 hour steps back from Mar 15 would start Mar 10 at 05:00 UTC
    // and pull this order into it; the true midnight is 06:00 UTC.
    createOrder("2030-03-10T05:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 11); // Mar 9, 23:30 CST
    createOrder("2030-03-11T04:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 22); // Mar 10, 23:30 CDT
    createOrder("2030-03-11T05:30:00Z", "2030-03-12T15:00:00Z", "Dune", "Ames, IA", "Waco, TX", 44); // Mar 11, 00:30 CDT
    // Kept in a variable so that exactly the same amount is taken back below. 18:00 UTC is early
    // afternoon in Chicago, so today is the 15th in both zones.
    const qint64 shift = QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2030, 3, 15), QTime(18, 0), Qt::UTC));
    m_server.advanceClock(shift);
    const Headers admin = signIn(StandInServer::kAdministrator);
    const Reply reply = get("widgets/daily-gross?period=day&type=pickup", admin);
    m_server.advanceClock(-shift);
    QCOMPARE(reply.status, 200);
    // Keyed by the day's number, so two bars with the same title would collapse into one. The size
    // check of 15 therefore also proves that no day appears twice.
    QMap<QString, double> byDay;
    for (const QJsonValue &bar : reply.json().array().at(0)["value"].toArray())
        byDay.insert(bar["shortTitle"].toString(), bar["value"].toDouble());
    QCOMPARE(byDay.size(), 15);
    QCOMPARE(byDay.value("9"), 11.0);
    QCOMPARE(byDay.value("10"), 22.0);
    QCOMPARE(byDay.value("11"), 44.0);
}

// Each change of an order moves its share of the figures: the top customers of
// May 2031 (which holds only this order) before and after the change.
void TestDashboardServer::figuresFollowOrderChanges_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("value");
    // The method column is a small code for figuresFollowOrderChanges(): a verb alone acts on the
    // order's own path, a word after it is added to that path ("POST void" posts to
    // orders/<id>/void), and "SQL" skips the server's routes. An empty title means that no
    // customer may be left.
    QTest::newRow("voided") << QByteArray("POST void") << QJsonObject() << "" << 0.0;
    // No route makes an order a quote again: written to the table itself, as any writer may.
    QTest::newRow("made a quote") << QByteArray("SQL") << QJsonObject{{"status", "Quote"}} << "" << 0.0;
    QTest::newRow("moved out of the month") << QByteArray("PUT") << QJsonObject{{"shipperDateFrom", "2031-06-01T12:00:00Z"}}
                                            << "" << 0.0;
    QTest::newRow("moved within the month") << QByteArray("PUT") << QJsonObject{{"shipperDateFrom", "2031-05-30T23:10:00Z"}}
                                            << "Kilo" << 100.25;
    // The totals used here, 100.25 and 250.5, have exact binary forms, so they can be compared as
    // doubles without a tolerance.
    QTest::newRow("new total") << QByteArray("PUT") << QJsonObject{{"rate", 250.5}} << "Kilo" << 250.5;
    QTest::newRow("other customer") << QByteArray("PUT") << QJsonObject{{"billCustomerName", "Zeta"}} << "Zeta" << 100.25;
    QTest::newRow("no customer") << QByteArray("PUT") << QJsonObject{{"billCustomerName", ""}} << "" << 0.0;
    QTest::newRow("deleted") << QByteArray("DELETE") << QJsonObject() << "" << 0.0;
}

void TestDashboardServer::figuresFollowOrderChanges()
{
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, change);
    QFETCH(QString, title);
    QFETCH(double, value);
    QCOMPARE(post("widgets/bulk", R"([{"name":"TopTenCustomers","active":true,"userTypes":"4"}])", m_admin).status, 200);
    const QJsonObject order{{"shipperDateFrom", "2031-05-10T15:00:00Z"}, {"consigneeDateFrom", "2031-05-11T15:00:00Z"},
                            {"billCustomerName", "Kilo"}, {"rate", 100.25}, {"status", "Assigned"}};
    const Reply created = post("orders", QJsonDocument(order).toJson(QJsonDocument::Compact), m_admin);
    QVERIFY2(created.status == 200 || created.status == 201, created.body.constData());
    const QString path = QStringLiteral("orders/%1").arg(created.object().value("id").toInteger());
    const auto customers = [this] {
        QList<QPair<QString, double>> out;
        for (const QJsonValue &row : rows("widgets/top-ten-customers", {{"dateFrom", "2031-05-01"}, {"dateTo", "2031-05-31"}}))
            out.append({row["title"].toString(), row["value"].toDouble()});
        return out;
    };
    // Proves that the order counts before it is changed. It also needs May 2031 to be empty at the
    // start of each data row, which is why the slot deletes its order at the end.
    QCOMPARE(customers(), (QList<QPair<QString, double>>{{"Kilo", 100.25}}));

    // Writes to the server's database file over a second connection. The row passes only if the
    // figures follow the table itself and not just the changes made through the routes.
    if (method == "SQL") {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dashboard-orders"));
            db.setDatabaseName(m_server.dataFolder() + QStringLiteral("/velquor.sqlite"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE rec_orders SET status = ? WHERE id = ?"));
            query.addBindValue(change.value("status").toString());
            query.addBindValue(created.object().value("id").toInteger());
            QVERIFY(query.exec());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dashboard-orders"));
    } else {
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        // "POST void" splits into the verb "POST" and the action "void". "PUT" has no second word,
        // so value(1) is empty and the plain order path is used.
        const QByteArray verb = method.split(' ').value(0);
        const QString action = QString::fromLatin1(method.split(' ').value(1));
        const Reply changed = m_server.call(verb, action.isEmpty() ? path : path + QLatin1Char('/') + action,
                                            QJsonDocument(change).toJson(QJsonDocument::Compact), headers);
        QVERIFY2(changed.status == 200 || changed.status == 204, changed.body.constData());
    }
    QList<QPair<QString, double>> expected;
    if (!title.isEmpty())
        expected.append({title, value});
    QCOMPARE(customers(), expected);
    // A deleted order cannot be deleted again. After every other change, the voided order
    // included, it is removed here so that the next data row finds the month empty.
    if (method != "DELETE")
        QCOMPARE(m_server.call("DELETE", path, {}, m_admin).status, 200);
    QVERIFY(customers().isEmpty());
}

// Days that begin at a half or three quarters of an hour (UTC) cut through the
// hours the figures are kept by: the orders of those hours count on their own
// side of midnight. Orders 1-3 were stored before the figures were set up, the
// others after.
void TestDashboardServer::figuresOfDaysThatStartOffTheHour_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QList<double>>("sums");
    const QDate march4(2032, 3, 4);
    // n days give n - 1 periods, each from one midnight to the next listed one. Midnight in
    // Kolkata is 18:30 UTC, so Mar 5 holds Start, Mid and Late: 20 + 40 + 80 = 140.
    QTest::newRow("Kolkata, one day") << QByteArray("Asia/Kolkata") << QList<QDate>{march4.addDays(1), march4.addDays(2)}
                                      << QList<double>{140};
    QTest::newRow("Kolkata, two days apart") << QByteArray("Asia/Kolkata")
                                             << QList<QDate>{march4, march4.addDays(1), march4.addDays(2)}
                                             << QList<double>{10, 140};
    // Mar 5 to Mar 7 as one period. It adds Next to the 140 and shows that a midnight inside a
    // period, here that of Mar 6, neither drops nor doubles an order.
    QTest::newRow("Kolkata, two days together") << QByteArray("Asia/Kolkata") << QList<QDate>{march4.addDays(1), march4.addDays(3)}
                                                << QList<double>{300};
    QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu") << QList<QDate>{march4.addDays(1), march4.addDays(2)}
                               << QList<double>{70}; // from 18:15 UTC: Early to Mid
    // From 0:00 UTC on Mar 5, so Early and Start belong to the day before: 40 + 80 + 160 = 280.
    QTest::newRow("UTC") << QByteArray("UTC") << QList<QDate>{march4.addDays(1), march4.addDays(2)} << QList<double>{280};
}

void TestDashboardServer::figuresOfDaysThatStartOffTheHour()
{
    QFETCH(QByteArray, zone);
    QFETCH(QList<QDate>, days);
    QFETCH(QList<double>, sums);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<double> got;
    {
        const standin::Database db(dir.filePath("figures.sqlite"));
        db.exec("CREATE TABLE o (id INTEGER PRIMARY KEY, tenant_id TEXT NOT NULL, status TEXT, \"orderTotal\" REAL, "
                "dispatched INTEGER, \"driverId\" TEXT, \"pickupCity\" TEXT, \"pickupState\" TEXT, \"deliveryCity\" TEXT, "
                "\"deliveryState\" TEXT, \"billCustomerName\" TEXT, \"shipperDateFrom\" TEXT, \"consigneeDateFrom\" TEXT)");
        const auto add = [&db](const char *tenant, const char *status, double total, const char *customer, const char *at) {
            db.exec("INSERT INTO o (tenant_id, status, \"orderTotal\", \"billCustomerName\", \"shipperDateFrom\") VALUES (?, ?, ?, ?, ?)",
                    {QString::fromLatin1(tenant), QString::fromLatin1(status), total, QString::fromLatin1(customer),
                     QString::fromLatin1(at)});
        };
        // Each total is double the one before, so any sum names exactly the orders in it: 70 can
        // only be 10 + 20 + 40. Early and Start are one second apart, on either side of Kolkata's
        // midnight and within the same UTC hour.
        add("a", "Assigned", 10, "Early", "2032-03-04T18:29:59.000Z"); // Kolkata: Mar 4, 23:59:59
        add("a", "Assigned", 20, "Start", "2032-03-04T18:30:00.000Z"); // Kolkata: Mar 5, 0:00
        add("a", "Assigned", 40, "Mid", "2032-03-05T06:10:00.000Z");
        standin::OrderFigures::install(db, "o");
        add("a", "Assigned", 80, "Late", "2032-03-05T18:29:00.000Z");  // Kolkata: Mar 5, 23:59
        add("a", "Assigned", 160, "Next", "2032-03-05T18:30:00.000Z"); // Kolkata: Mar 6, 0:00
        // This order and the voided one lie inside the tested days in every zone. With 1000 each
        // they would push a sum far beyond any expected value if the tenant or the status were not
        // respected.
        add("b", "Assigned", 1000, "Other tenant", "2032-03-05T06:00:00.000Z");
        add("a", "Void", 1000, "Voided", "2032-03-05T06:00:00.000Z");

        const QTimeZone company(zone);
        QList<QDateTime> bounds;
        QStringList periods;
        QVariantList params;
        for (const QDate day : days)
            bounds.append(day.startOfDay(company));
        // Each pair of neighbouring bounds becomes one row of the VALUES table: its index, its
        // start and its end. The end of one period is the start of the next, and the query takes
        // the start in and leaves the end out, so an order on a bound counts once.
        for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
            periods.append(QStringLiteral("(%1, ?, ?)").arg(i));
            params << standin::StoredTime::dateTimeText(bounds.at(i)) << standin::StoredTime::dateTimeText(bounds.at(i + 1));
        }
        const standin::SqlFragment figures = standin::OrderFigures::rows(standin::OrderFigures::Kind::Customers, "o", "a",
                                                                "shipperDateFrom", bounds);
        // The placeholders are filled by position. The VALUES table stands before the subquery in
        // the statement, so its bounds must come first and the fragment's own parameters after
        // them.
        params.append(figures.params);
        // The two-argument arg() fills both places in one pass, so nothing in the inserted SQL is
        // taken for a place marker. SQLite names the columns of VALUES column1, column2 and so on.
        // The join drops a period without orders, which would leave the result shorter than the
        // expected list.
        for (const QVariantList &row : db.rows(QStringLiteral("SELECT p.column1, TOTAL(x.m) FROM (VALUES %1) p JOIN (%2) x "
                                                              "ON x.v >= p.column2 AND x.v < p.column3 GROUP BY 1 ORDER BY 1")
                                                   .arg(periods.join(", "), figures.sql),
                                               params))
            got.append(row.value(1).toDouble() / 1e6);
    }
    QCOMPARE(got, sums);
}

void TestDashboardServer::driverEquipmentCountsActiveRecords()
{
    const auto count = [this](const QString &title) {
        for (const QJsonValue &line : rows("widgets/driver-equipment", {})) {
            if (line["title"].toString() == title)
                return line["value"].toInt();
        }
        // Tells a missing line from a count of zero; the check below fails on it before anything
        // is created.
        return -1;
    };
    // Counted before and after, because the server's demo records may already hold drivers and
    // trucks. Of the two drivers created, only the active one may raise the count.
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
    // The set ignores how many shortcuts there are of each type, but all three types must occur
    // and no other may.
    QCOMPARE(types, (QSet<QString>{"Page", "Table", "EditView"}));
}

void TestDashboardServer::widgetDataNeedsTheUserType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dispatcher");
    QTest::addColumn<int>("status");
    // These rows depend on the widget table the server starts with, so the slot must run before
    // the bulk save replaces it. None of the paths has query items, so the routes must also answer
    // without a date range.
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

void TestDashboardServer::everyUserTypeHasItsWidgets_data()
{
    QTest::addColumn<int>("type");
    for (int type = 0; type <= 8; ++type)
        QTest::addRow("type %d", type) << type;
}

// The demo shows every user type some widgets, and each of them answers him.
void TestDashboardServer::everyUserTypeHasItsWidgets()
{
    QFETCH(int, type);
    static const QHash<QString, QString> kRoutes{
        {"QuickAccess", "widgets/quick-access"}, {"Orders", "widgets/orders"}, {"Dispatch", "widgets/dispatch"},
        {"DriversAndEquipment", "widgets/driver-equipment"}, {"DailyGross", "widgets/daily-gross"},
        {"TopTenRoutes", "widgets/top-ten-lines"}, {"TopTenCustomers", "widgets/top-ten-customers"}};
    const QString email = QStringLiteral("widgets-%1@northwind.example").arg(type);
    // Each type gets its own user and email, with no extra rights, so what he may read follows
    // from his user type alone.
    m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", type}, {"rights", ""}}}}});
    const QJsonObject granted = m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant));
    const Headers headers = StandInServer::sessionHeaders(granted);
    QStringList shown;
    for (const QJsonValue &value : granted.value("widgets").toArray()) {
        const QJsonObject widget = value.toObject();
        // The list is split before it is searched. Looking for the digit in the whole text would
        // also find type 1 inside a number such as "10".
        if (widget.value("active").toBool() && widget.value("userTypes").toString().split(',').contains(QString::number(type)))
            shown.append(widget.value("name").toString());
    }
    QVERIFY(!shown.isEmpty());
    for (const QString &name : std::as_const(shown)) {
        // A widget that the sign-in names but the table above does not know fails here with its
        // name, so a new widget has to be added to kRoutes.
        QVERIFY2(kRoutes.contains(name), qPrintable(name));
        const Reply reply = get(kRoutes.value(name), headers);
        QVERIFY2(reply.status == 200, qPrintable(name + QLatin1String(": ") + QString::fromUtf8(reply.body)));
    }
}

void TestDashboardServer::badQueryItems_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("period") << "widgets/daily-gross?period=month";
    // Differs from the accepted "pickup" only in its first letter, so the types must be matched
    // with their case.
    QTest::newRow("type") << "widgets/dispatch?type=Pickup";
    QTest::newRow("date") << "widgets/orders?dateFrom=2030-13-01";
    QTest::newRow("reversed range") << "widgets/top-ten-lines?dateFrom=2030-02-01&dateTo=2030-01-01";
}

void TestDashboardServer::badQueryItems()
{
    QFETCH(QString, path);
    const Reply reply = get(path, m_admin);
    // The administrator may read all four widgets at this point, so the refusal comes from the
    // query item and not from his rights.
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
            // Sorted by id, so the actions come back in the order they were stored and can be
            // compared with a list.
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
    // The refused save comes first, on purpose after lastEvent was read: the single event expected
    // below then also proves that the refusal stored none.
    QCOMPARE(post("widgets/bulk", body, m_dispatcher).status, 403);
    QCOMPARE(get("widgets", m_admin).body, before);
    QCOMPARE(post("widgets/bulk", body, m_admin).status, 200);
    // Compared as JSON and not as text, since the server may write the keys in another order.
    // Records not named in the body must be gone, and the inactive one must be kept.
    QCOMPARE(get("widgets", m_admin).json().array(), QJsonDocument::fromJson(body).array());
    QCOMPARE(actionsAfter(lastEvent), QList<int>{1003});
    // The widgets dropped from the table are no one's any more.
    QCOMPARE(get("widgets/quick-access", m_admin).status, 403);
    // The new list gives Orders to types 1 and 4, and the dispatcher's session from before the
    // save can read it: the new table applies to sessions that are already open.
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
    // The first record is valid by itself. The table must still stay as it was, so a body is taken
    // whole or not at all.
    QTest::newRow("no name, after a good record")
        << QByteArray(R"([{"name":"Dispatch","active":true,"userTypes":"4"},{"active":true,"userTypes":"4"}])");
}

void TestDashboardServer::badBulkBodiesChangeNothing()
{
    QFETCH(QByteArray, body);
    // The text of the whole table is kept, so any change to it shows, whatever table the earlier
    // slots left behind.
    const QByteArray before = get("widgets", m_admin).body;
    const qint64 lastEvent = lastEventId();
    const Reply reply = post("widgets/bulk", body, m_admin);
    QCOMPARE(reply.status, 400);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(get("widgets", m_admin).body, before);
    // A refused body must not reach the streams either, so no event may be stored for the company.
    QVERIFY(actionsAfter(lastEvent).isEmpty());
}

// Runs without a GUI application, so the test needs no display; checking a colour name with QColor
// does not need one either. The include below is required because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDashboardServer)
#include "tst_dashboardserver.moc"
