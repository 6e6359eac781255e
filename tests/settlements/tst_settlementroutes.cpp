// The stand-in's settlement routes over real HTTP on 127.0.0.1, against the demo
// payees of the main company: who is listed, approvals kept per payee and kind,
// the server's totals in exact cents, the scheduled sending jobs, rights and bad input.
#include "standinserver.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestSettlementRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void payeeLists_data();
    void payeeLists();
    void driverSelections_data();
    void driverSelections();
    void totals_data();
    void totals();
    void approvalsArePerPayeeAndKind();
    void badInput_data();
    void badInput();
    void rightsAreRequired();
    void createAndDeleteJobs();
    void retriedPostActsOnce();
    void refreshOfManyPayees();
    void dueJobMailsItsSettlements();

private:
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
               const Headers &extra = {}) const
    {
        Headers headers = m_admin + extra;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    QString listPath(const QString &list, const QString &extra = {}) const
    {
        return QStringLiteral("settlements/%1?invoicingCompanyId=%2&cutoffDate=%3%4")
            .arg(list)
            .arg(m_company)
            .arg(QDate::currentDate().toString(Qt::ISODate), extra);
    }
    // The rows of a payee list by name.
    QHash<QString, QJsonObject> rows(const QString &list, const QString &extra = {}) const
    {
        QHash<QString, QJsonObject> byName;
        const Reply reply = get(listPath(list, extra));
        for (const QJsonValue &row : reply.json().array())
            byName.insert(row.toObject().value("name").toString(), row.toObject());
        return byName;
    }
    qint64 idOf(const QString &list, const QString &name) const
    {
        return rows(list).value(name).value("id").toInteger();
    }
    QJsonObject totalsBody(int type, const QJsonArray &ids, const QJsonArray &manual = {}) const
    {
        return {{"cutoffDate", QDate::currentDate().toString(Qt::ISODate)}, {"invoicingCompanyId", m_company},
                {"ids", ids}, {"manualPaychecks", manual}, {"type", type}};
    }

    StandInServer m_server;
    Headers m_admin;
    qint64 m_company = 0;
};

void TestSettlementRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    // The settlement demo: the payees every case below reads.
    QCOMPARE(m_server.call("POST", "/test-control/settlement-demo").status, 200);
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    const Reply companies = get(QStringLiteral("companies/list?fields=id&sort=id||ASC&limit=1"));
    m_company = companies.object().value("items").toArray().first().toObject().value("id").toInteger();
    QVERIFY(m_company > 0);
}

void TestSettlementRoutes::payeeLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("drivers") << "driver-list"
                             << QStringList{"Miles Carter", "Percy Grant", "Flora Salas", "Lena Lowe", "Moe Flatt",
                                            "Gus Garant", "Owen Ownby", "Nina Noel"}
                             << QStringList{};
    QTest::newRow("carriers") << "carrier-list" << QStringList{"Swift Lane Carriers", "Blue Ridge Haulers"} << QStringList{};
    // Staff users without a flat payment or charges have nothing to settle.
    QTest::newRow("staff") << "staff-list" << QStringList{"Sally Staff", "Stan Staff"} << QStringList{};
}

void TestSettlementRoutes::payeeLists()
{
    QFETCH(QString, list);
    QFETCH(QStringList, listed);
    const Reply reply = get(listPath(list));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json().isArray());
    const QHash<QString, QJsonObject> byName = rows(list);
    for (const QString &name : listed) {
        QVERIFY2(byName.contains(name), qPrintable(name));
        QVERIFY(byName.value(name).value("settlementApproved").isBool());
    }
    if (list == QLatin1String("driver-list")) {
        const QJsonObject owen = byName.value("Owen Ownby");
        QCOMPARE(owen.value("payTo").toString(), QStringLiteral("Ownby Trucking"));
        QCOMPARE(owen.value("payMethod").toString(), QStringLiteral("Percent"));
        QCOMPARE(owen.value("payValue").toDouble(), 25.0);
        QCOMPARE(owen.value("payToOwnerId").toInteger(), 1);
        QCOMPARE(owen.value("payValueOwner").toDouble(), 10.0);
    }
    if (list == QLatin1String("staff-list"))
        QCOMPARE(byName.value("Sally Staff").value("flatPayment").toDouble(), 1500.0);
}

void TestSettlementRoutes::driverSelections_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::newRow("owner operators") << "driverType=Owner" << "Owen Ownby" << "Miles Carter";
    QTest::newRow("flat salary") << "payMethod=FlatSalary" << "Flora Salas" << "Percy Grant";
    QTest::newRow("1099") << "taxForm=F1099" << "Lena Lowe" << "Gus Garant";
}

void TestSettlementRoutes::driverSelections()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, other);
    const QHash<QString, QJsonObject> byName = rows("driver-list", u'&' + item);
    QVERIFY(byName.contains(name));
    QVERIFY(!byName.contains(other));
}

void TestSettlementRoutes::totals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("manual");
    QTest::addColumn<double>("total");
    // 500 mi of a billed and 100 mi of an unbilled order at 0.60, +33.335 earnings
    // (33.34 by itself), +20 reimbursed, -50, -150.25 fuel, -12.50 toll, -78 code.
    QTest::newRow("miles with every item") << 0 << QStringList{"Miles Carter"} << 0.0 << 122.59;
    // 30 % of 2,000; the held order's leg stays out.
    QTest::newRow("percent, hold left out") << 0 << QStringList{"Percy Grant"} << 0.0 << 600.0;
    // The co-driver: 25 % of 2,000, the owner's 10 % share less a 40 owner charge.
    QTest::newRow("co-driver paid to owner") << 0 << QStringList{"Owen Ownby"} << 0.0 << 660.0;
    QTest::newRow("loaded miles only") << 0 << QStringList{"Lena Lowe"} << 0.0 << 210.0;
    QTest::newRow("flat per movement") << 0 << QStringList{"Moe Flatt"} << 0.0 << 500.0;
    QTest::newRow("guaranteed miles") << 0 << QStringList{"Gus Garant"} << 0.0 << 200.0;
    QTest::newRow("flat salary without paycheck") << 0 << QStringList{"Flora Salas"} << 0.0 << 0.0;
    QTest::newRow("flat salary from paycheck") << 0 << QStringList{"Flora Salas"} << 1200.0 << 1200.0;
    QTest::newRow("no pay method") << 0 << QStringList{"Nina Noel"} << 0.0 << 0.0;
    QTest::newRow("two drivers") << 0 << QStringList{"Percy Grant", "Moe Flatt"} << 0.0 << 1100.0;
    QTest::newRow("staff flat less charge") << 2 << QStringList{"Sally Staff"} << 0.0 << 1400.0;
    QTest::newRow("staff manual flat") << 2 << QStringList{"Sally Staff"} << 2000.0 << 1900.0;
    QTest::newRow("two staff") << 2 << QStringList{"Sally Staff", "Stan Staff"} << 0.0 << 2300.0;
}

void TestSettlementRoutes::totals()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(double, manual);
    QFETCH(double, total);
    const QString list = type == 0 ? QStringLiteral("driver-list") : QStringLiteral("staff-list");
    QJsonArray ids;
    QJsonArray paychecks;
    for (const QString &name : names) {
        const qint64 id = idOf(list, name);
        QVERIFY2(id > 0, qPrintable(name));
        ids.append(QString::number(id));
        if (manual != 0)
            paychecks.append(QJsonObject{{"id", id}, {"value", manual}, {"flatUnits", 1}});
    }
    const Reply reply = send("POST", "settlements/totals", totalsBody(type, ids, paychecks));
    QCOMPARE(reply.status, 200);
    QCOMPARE(qRound64(reply.object().value("total").toDouble() * 100), qRound64(total * 100));
}

void TestSettlementRoutes::approvalsArePerPayeeAndKind()
{
    const qint64 miles = idOf("driver-list", "Miles Carter");
    const qint64 percy = idOf("driver-list", "Percy Grant");
    const qint64 swift = idOf("carrier-list", "Swift Lane Carriers");
    QCOMPARE(send("POST", "settlements/approve",
                  {{"ids", QJsonArray{QString::number(miles), QString::number(percy)}}, {"settlementType", 0}}).status, 200);
    QCOMPARE(send("POST", "settlements/approve", {{"ids", QJsonArray{QString::number(swift)}}, {"settlementType", 1}}).status, 200);
    QHash<QString, QJsonObject> drivers = rows("driver-list");
    QVERIFY(drivers.value("Miles Carter").value("settlementApproved").toBool());
    QVERIFY(drivers.value("Percy Grant").value("settlementApproved").toBool());
    QVERIFY(!drivers.value("Moe Flatt").value("settlementApproved").toBool());
    QVERIFY(rows("carrier-list").value("Swift Lane Carriers").value("settlementApproved").toBool());
    // The drivers' list reads the field as the refreshes do.
    const Reply refresh = get(QStringLiteral("drivers/list?fields=id,settlementApproved&search=%1")
                                  .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                                      QStringLiteral(R"({"id":{"$eq":%1}})").arg(miles)))));
    QCOMPARE(refresh.object().value("items").toArray().first().toObject().value("settlementApproved").toBool(), true);

    QCOMPARE(send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(miles)}}, {"settlementType", 0}}).status, 200);
    drivers = rows("driver-list");
    QVERIFY(!drivers.value("Miles Carter").value("settlementApproved").toBool());
    QVERIFY(drivers.value("Percy Grant").value("settlementApproved").toBool());
    send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(percy)}}, {"settlementType", 0}});
    send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(swift)}}, {"settlementType", 1}});
}

void TestSettlementRoutes::badInput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("ids not an array") << "settlements/approve" << QJsonObject{{"ids", "5"}, {"settlementType", 0}} << 400;
    QTest::newRow("id not a number") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"x1"}}, {"settlementType", 0}} << 400;
    QTest::newRow("unknown id") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"999999"}}, {"settlementType", 0}} << 400;
    QTest::newRow("unknown type") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"1"}}, {"settlementType", 7}} << 400;
    QTest::newRow("carrier totals") << "settlements/totals"
                                    << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 1}, {"cutoffDate", "2026-01-01"}} << 400;
    QTest::newRow("bad cutoff") << "settlements/totals"
                                << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "soon"}} << 400;
    QTest::newRow("other tenant's company") << "settlements/totals"
                                            << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "2026-01-01"},
                                                           {"invoicingCompanyId", 999999}} << 400;
    QTest::newRow("manual paychecks not an array") << "settlements/totals"
                                                   << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "2026-01-01"},
                                                                  {"manualPaychecks", 5}} << 400;
    QTest::newRow("job in the past") << "scheduled-jobs"
                                     << QJsonObject{{"scheduledDate", QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate)},
                                                    {"type", 1}, {"action", 3}} << 400;
    QTest::newRow("job without action") << "scheduled-jobs"
                                        << QJsonObject{{"scheduledDate", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate)},
                                                       {"type", 1}, {"action", 9}} << 400;
}

void TestSettlementRoutes::badInput()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const QJsonArray before = get(listPath("driver-list")).json().array();
    const qint64 jobsBefore = get("scheduled-jobs/list?fields=id").object().value("items").toArray().size();
    const Reply reply = send("POST", path, body);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(get(listPath("driver-list")).json().array(), before);
    QCOMPARE(get("scheduled-jobs/list?fields=id").object().value("items").toArray().size(), jobsBefore);
}

void TestSettlementRoutes::rightsAreRequired()
{
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    QCOMPARE(m_server.call("GET", listPath("driver-list"), {}, dispatcher).status, 403);
    Headers json = dispatcher;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    const QByteArray body = QJsonDocument(totalsBody(0, QJsonArray{"1"})).toJson();
    QCOMPARE(m_server.call("POST", "settlements/totals", body, json).status, 403);
    QCOMPARE(m_server.call("POST", "settlements/approve", R"({"ids":["1"],"settlementType":0})", json).status, 403);
}

void TestSettlementRoutes::createAndDeleteJobs()
{
    const QString when = QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODateWithMs);
    const Reply created = send("POST", "scheduled-jobs",
                               {{"scheduledDate", when}, {"type", 1}, {"action", 3}, {"jobParams", QJsonObject{{"companyId", m_company}}}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY(id > 0);
    const QJsonObject job = get(QStringLiteral("scheduled-jobs/%1").arg(id)).object();
    QCOMPARE(job.value("status").toString(), QStringLiteral("Scheduled"));
    QCOMPARE(job.value("type").toString(), QStringLiteral("Settlements"));
    QCOMPARE(job.value("action").toString(), QStringLiteral("SettlementsSending"));
    QCOMPARE(job.value("jobParams").toObject().value("companyId").toInteger(), m_company);
    // The look-up the payee lists make finds it by its moment and kind.
    QUrlQuery query;
    query.addQueryItem("fields", "id");
    query.addQueryItem("search", QStringLiteral(R"({"$and":[{"scheduledDate":{"$eq":"%1"}},{"type":{"$eq":1}},{"action":{"$eq":3}},{"status":{"$eq":1}}]})").arg(when));
    const QJsonArray found = get("scheduled-jobs/list?" + query.toString(QUrl::FullyEncoded)).object().value("items").toArray();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().toObject().value("id").toInteger(), id);

    QCOMPARE(send("DELETE", QStringLiteral("scheduled-jobs/%1").arg(id)).status, 200);
    QCOMPARE(get(QStringLiteral("scheduled-jobs/%1").arg(id)).status, 404);
    // The demo's waiting job still carries settlements.
    const QJsonArray waiting = get(QStringLiteral("scheduled-jobs/short-list?type=1&action=3")).json().array();
    qint64 carrying = 0;
    for (const QJsonValue &row : waiting) {
        const QJsonObject jobRow = get(QStringLiteral("scheduled-jobs/%1").arg(row.toObject().value("id").toInteger())).object();
        if (!jobRow.value("jobParams").toObject().value("ids").toArray().isEmpty())
            carrying = jobRow.value("id").toInteger();
    }
    QVERIFY(carrying > 0);
    QCOMPARE(send("DELETE", QStringLiteral("scheduled-jobs/%1").arg(carrying)).status, 409);
}

void TestSettlementRoutes::retriedPostActsOnce()
{
    const QJsonObject body{{"scheduledDate", QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs)},
                           {"type", 1}, {"action", 3}};
    const Headers key{{"Idempotency-Key", "settlement-job-retry"}};
    const qint64 before = get("scheduled-jobs/list?fields=id").object().value("items").toArray().size();
    const Reply first = send("POST", "scheduled-jobs", body, key);
    const Reply second = send("POST", "scheduled-jobs", body, key);
    QCOMPARE(first.status, 200);
    QCOMPARE(second.status, 200);
    QCOMPARE(second.object().value("id"), first.object().value("id"));
    QCOMPARE(get("scheduled-jobs/list?fields=id").object().value("items").toArray().size(), before + 1);
}

void TestSettlementRoutes::refreshOfManyPayees()
{
    // 2,000 rows by id, as a refresh sends them: one IN list, well inside the head limit.
    QJsonArray byId;
    for (int id = 1; id <= 2000; ++id)
        byId.append(QJsonObject{{"id", QJsonObject{{"$eq", QString::number(id)}}}});
    const QJsonObject search{{"$and", QJsonArray{QJsonObject{{"$or", byId}},
                                                 QJsonObject{{"freezePayable", QJsonObject{{"$eq", 0}}}}}}};
    QUrlQuery query;
    query.addQueryItem("fields", "id,settlementApproved,driverFullName,payMethod");
    query.addQueryItem("skipCount", "true");
    query.addQueryItem("search", QString::fromUtf8(QJsonDocument(search).toJson(QJsonDocument::Compact)));
    const QString path = "drivers/list?" + query.toString(QUrl::FullyEncoded);
    QVERIFY(path.size() > 64 * 1024);
    const Reply reply = get(path);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.object().value("items").toArray().size() >= 8);
    // Conditions on several columns still count one by one.
    QJsonArray mixed;
    for (int id = 1; id <= 300; ++id) {
        mixed.append(QJsonObject{{"id", QJsonObject{{"$eq", id}}}});
        mixed.append(QJsonObject{{"driverFullName", QJsonObject{{"$eq", QString::number(id)}}}});
    }
    QUrlQuery tooMany;
    tooMany.addQueryItem("search", QString::fromUtf8(QJsonDocument(QJsonObject{{"$or", mixed}}).toJson(QJsonDocument::Compact)));
    QCOMPARE(get("drivers/list?" + tooMany.toString(QUrl::FullyEncoded)).status, 400);
}

void TestSettlementRoutes::dueJobMailsItsSettlements()
{
    const Reply created = send("POST", "scheduled-jobs",
                               {{"scheduledDate", QDateTime::currentDateTimeUtc().addSecs(1800).toString(Qt::ISODateWithMs)},
                                {"type", 1}, {"action", 3}, {"jobParams", QJsonObject{{"companyId", m_company}}}});
    QCOMPARE(created.status, 200);
    const qint64 job = created.object().value("id").toInteger();
    const qint64 miles = idOf("driver-list", "Miles Carter");
    const Reply settlement = send("POST", "settlements",
                                  {{"driverId", miles}, {"type", "Driver"}, {"total", 122.59}, {"scheduledJobID", job},
                                   {"invoicingCompanyId", m_company}, {"date", QDate::currentDate().toString(Qt::ISODate)}});
    QCOMPARE(settlement.status, 200);
    const qint64 id = settlement.object().value("id").toInteger();
    // The saved settlement joins the job's items.
    QJsonObject stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("jobParams").toObject().value("ids").toArray(), QJsonArray{id});
    QVERIFY(stored.value("items").toString().contains(QStringLiteral("/settlements/%1").arg(id)));
    // Nothing happens before its moment; once the clock passes it, it is mailed once.
    m_server.clearOutbox();
    QTest::qWait(1200);
    QVERIFY(m_server.outbox().isEmpty());
    m_server.advanceClock(1900);   // past the moment, inside the session token's hour
    QVERIFY(QTest::qWaitFor([&] { return !m_server.outbox().isEmpty(); }, 10000));
    QTest::qWait(1200);
    const QJsonArray mails = m_server.outbox();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().toObject().value("to").toString(), QStringLiteral("miles.carter@northwind.example"));
    QCOMPARE(mails.first().toObject().value("kind").toString(), QStringLiteral("settlement"));
    stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("status").toString(), QStringLiteral("Successful"));
    QCOMPARE(stored.value("resultMessage").toString(), QStringLiteral("1 settlement(s) sent."));
    QVERIFY(!get(QStringLiteral("settlements/%1").arg(id)).object().value("emailSentDate").toString().isEmpty());
}

QTEST_GUILESS_MAIN(TestSettlementRoutes)
#include "tst_settlementroutes.moc"
