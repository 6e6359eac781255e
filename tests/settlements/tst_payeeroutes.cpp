// The stand-in's carrier and staff settlement routes and its NACHA files over
// real HTTP on 127.0.0.1, against the settlement demo: the prepare rows and
// their figures in cents, the marks of carrier and staff items, the saves with
// their checks, the NACHA records (94 characters, counts, entry hash, totals),
// the errors of payees without bank data, the file address's expiry and rights.
#include "standinserver.h"

#include "server/settlements/nachafiles.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestPayeeRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void prepareRows();
    void marks();
    void saves_data();
    void saves();
    void nachaRecords();
    void nachaFiles();
    void nachaDatesAreTheCompanyDay();
    void nachaRights_data();
    void nachaRights();
    void flatSalaryOncePerPeriod_data();
    void flatSalaryOncePerPeriod();
    void payToChangeIsPaid_data();
    void payToChangeIsPaid();
    void staffPaidWhereTheyArePaid_data();
    void staffPaidWhereTheyArePaid();
    void pickSearches_data();
    void pickSearches();

private:
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
               const Headers &headers = {}) const
    {
        Headers all = headers.isEmpty() ? m_admin : headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    // The payee's id in a payee list of a company (the first by default) up to a cutoff
    // date (today by default); 0 when the list does not name him.
    qint64 payee(const QString &list, const QString &name, qint64 company = 0, const QString &cutoff = {}) const
    {
        const Reply reply = m_server.call("GET", QStringLiteral("settlements/%1?invoicingCompanyId=%2&cutoffDate=%3")
                                                     .arg(list)
                                                     .arg(company > 0 ? company : m_company)
                                                     .arg(cutoff.isEmpty() ? today() : cutoff),
                                          {}, m_admin);
        for (const QJsonValue &row : reply.json().array()) {
            if (row["name"].toString() == name)
                return row["id"].toInteger();
        }
        return 0;
    }
    // The first row of a reply's array.
    static QJsonObject firstOf(const QJsonObject &reply, const char *array)
    {
        return reply.value(QLatin1String(array)).toArray().first().toObject();
    }
    // A number under a dotted path of objects ("total.carrier.movements").
    static double figure(const QJsonObject &reply, const QString &path)
    {
        QJsonValue value = reply;
        for (const QString &key : path.split(u'.'))
            value = value.toObject().value(key);
        return value.toDouble();
    }
    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }
    QJsonObject prepare(const QString &path, bool hidden = false) const
    {
        return send("POST", path, {{"settlementCompanyId", m_company}, {"cutoffDate", today()}, {"showHidden", hidden}}).object();
    }
    // The result of a NACHA generation of these settlements.
    QJsonObject generate(const QJsonArray &ids) const
    {
        const Reply started = send("POST", "settlements/generate-nacha", {{"ids", ids}});
        if (started.status != 202)
            return {{"status", started.status}};
        return m_server.jobResult(started.object(), m_admin).object();
    }
    // The text of the first NACHA file of a generation's result.
    QByteArray nachaText(const QJsonObject &result) const
    {
        const QString url = firstOf(result, "files").value("url").toString();
        return url.isEmpty() ? QByteArray() : m_server.call("GET", QUrl(url).path()).body;
    }
    // A vendor of the demo with bank data, whose bank data and name are not the settlement's.
    QJsonObject otherVendor(const QJsonObject &settlement) const
    {
        for (const QJsonValue &row : m_server.call("GET", "vendors/list?fields=id,name,routing,accountNumber&sort=id&limit=0",
                                                   {}, m_admin).object()["items"].toArray()) {
            if (!row["routing"].toString().isEmpty() && row["routing"] != settlement["routingNumber"]
                && row["name"] != settlement["payToName"])
                return row.toObject();
        }
        return {};
    }

    StandInServer m_server;
    Headers m_admin;
    qint64 m_company = 0;
    qint64 m_secondCompany = 0;   // the second invoicing company of the demo
};

void TestPayeeRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    QCOMPARE(m_server.call("POST", "/test-control/settlement-demo").status, 200);
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    const QJsonArray companies = m_server.call("GET", "companies/list?fields=id&sort=id||ASC&limit=2", {}, m_admin)
                                     .object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    m_company = companies.at(0)["id"].toInteger();
    m_secondCompany = companies.at(1)["id"].toInteger();
    QVERIFY(m_company > 0 && m_secondCompany > 0);
}

void TestPayeeRoutes::prepareRows()
{
    const qint64 swift = payee("carrier-list", "Swift Lane Carriers");
    const qint64 sally = payee("staff-list", "Sally Staff");
    QVERIFY(swift > 0 && sally > 0);
    const QJsonObject movements = prepare(QStringLiteral("settlements/%1/carrier-prepare-movements").arg(swift));
    QCOMPARE(movements["movements"].toArray().size(), 1);
    const QJsonObject leg = firstOf(movements, "movements");
    QVERIFY(leg["movementId"].toInteger() > 0);
    QCOMPARE(leg["loadNumber"].toString(), QStringLiteral("ST-1004"));
    QCOMPARE(leg["grossPay"].toDouble(), 1800.0);
    QCOMPARE(leg["settlementInclude"].toBool(), true);
    QCOMPARE(figure(movements, "total.carrier.movements"), 1800.0);
    QCOMPARE(figure(movements, "total.carrier.distance"), 640.0);
    const QJsonObject carrierCharges = prepare(QStringLiteral("settlements/%1/carrier-prepare-charges").arg(swift));
    QCOMPARE(carrierCharges["charges"].toArray().size(), 1);
    QCOMPARE(figure(carrierCharges, "total.carrier.deductions"), 50.0);
    const QJsonObject staff = prepare(QStringLiteral("settlements/%1/staff-prepare-charges").arg(sally));
    QCOMPARE(staff["charges"].toArray().size(), 1);
    QCOMPARE(firstOf(staff, "charges").value("description").toString(), QStringLiteral("Phone plan"));
    QCOMPARE(staff["recurring"].toArray().size(), 0);
    QCOMPARE(figure(staff, "total.user.deductions"), 100.0);
    // A payee of no kind, a bad flag: refused.
    QCOMPARE(send("POST", "settlements/999999/staff-prepare-charges", {{"settlementCompanyId", m_company}}).status, 404);
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/staff-prepare-charges").arg(sally),
                  {{"settlementCompanyId", m_company}, {"showHidden", "yes"}}).status, 400);
}

void TestPayeeRoutes::marks()
{
    const qint64 swift = payee("carrier-list", "Swift Lane Carriers");
    const qint64 sally = payee("staff-list", "Sally Staff");
    const QString legId = QString::number(firstOf(prepare(QStringLiteral("settlements/%1/carrier-prepare-movements").arg(swift)), "movements")
                                              .value("movementId").toInteger());
    const QString chargeId = QString::number(firstOf(prepare(QStringLiteral("settlements/%1/staff-prepare-charges").arg(sally)), "charges")
                                                 .value("id").toInteger());
    // A carrier's leg left out counts nothing.
    QCOMPARE(send("POST", "settlements/mark-include", {{"include", false}, {"ids", QJsonArray{legId}}, {"type", "Movement"}}).status, 200);
    QCOMPARE(figure(prepare(QStringLiteral("settlements/%1/carrier-prepare-movements").arg(swift)), "total.carrier.movements"), 0.0);
    QCOMPARE(send("POST", "settlements/mark-include", {{"include", true}, {"ids", QJsonArray{legId}}, {"type", "Movement"}}).status, 200);
    // A staff charge paid outside: listed only when asked for, marked.
    QCOMPARE(send("POST", "settlements/mark-paid", {{"paid", true}, {"ids", QJsonArray{chargeId}}, {"type", "UserCharge"}}).status, 200);
    QCOMPARE(prepare(QStringLiteral("settlements/%1/staff-prepare-charges").arg(sally))["charges"].toArray().size(), 0);
    const QJsonObject hidden = prepare(QStringLiteral("settlements/%1/staff-prepare-charges").arg(sally), true);
    QCOMPARE(firstOf(hidden, "charges").value("settlementSkipped").toInt(), 1);
    QCOMPARE(send("POST", "settlements/mark-paid", {{"paid", false}, {"ids", QJsonArray{chargeId}}, {"type", "UserCharge"}}).status, 200);
    // A staff charge named as a carrier's, a driver's leg without its driver: refused.
    QCOMPARE(send("POST", "settlements/mark-paid", {{"paid", true}, {"ids", QJsonArray{chargeId}}, {"type", "CarrierCharge"}}).status, 400);
    QCOMPARE(send("POST", "settlements/mark-paid", {{"paid", true}, {"ids", QJsonArray{legId}}, {"type", "UserCharge"}}).status, 400);
}

void TestPayeeRoutes::saves_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    QTest::newRow("figures off the items") << "total" << 409;
    QTest::newRow("an item of another payee") << "foreign" << 409;
    QTest::newRow("nothing to settle") << "empty" << 409;
    QTest::newRow("no cutoff date") << "date" << 400;
    // Last: it settles the leg.
    QTest::newRow("paid to a vendor") << "vendor" << 200;
}

void TestPayeeRoutes::saves()
{
    QFETCH(QString, change);
    QFETCH(int, status);
    const qint64 blue = payee("carrier-list", "Blue Ridge Haulers");
    const QJsonObject prep = prepare(QStringLiteral("settlements/%1/carrier-prepare-movements").arg(blue));
    const qint64 leg = firstOf(prep, "movements").value("movementId").toInteger();
    QVERIFY(leg > 0);
    QJsonObject body{{"carrierId", blue}, {"type", "Carrier"}, {"date", today()}, {"cutoffDate", today()},
                     {"invoicingCompanyId", m_company}, {"paycheck", 950.0}, {"driverChargesDeductions", 0},
                     {"driverChargesReimbursements", 0}, {"driverChargesEarnings", 0}, {"total", 950.0},
                     {"distanceTotal", 310.0}, {"movementsForCarrier", QJsonArray{QJsonObject{{"id", leg}}}}};
    if (change == QLatin1String("total"))
        body["total"] = 1950.0;
    else if (change == QLatin1String("foreign"))
        body["movementsForCarrier"] = QJsonArray{QJsonObject{{"id", leg + 100000}}};
    else if (change == QLatin1String("empty"))
        body = QJsonObject{{"carrierId", blue}, {"type", "Carrier"}, {"date", today()}, {"cutoffDate", today()},
                           {"invoicingCompanyId", m_company}, {"paycheck", 0}, {"driverChargesDeductions", 0},
                           {"driverChargesReimbursements", 0}, {"driverChargesEarnings", 0}, {"total", 0}};
    else if (change == QLatin1String("date"))
        body.remove("date");
    // A vendor whose name and bank data are not the carrier's.
    const QJsonObject vendor = otherVendor({{"payToName", "Blue Ridge Haulers"}});
    QVERIFY(!vendor.isEmpty());
    if (change == QLatin1String("vendor"))
        body.insert("vendorId", vendor["id"].toInteger());
    const Reply reply = send("POST", "settlements", body);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        // The leg stays open.
        QCOMPARE(prepare(QStringLiteral("settlements/%1/carrier-prepare-movements").arg(blue))["movements"].toArray().size(), 1);
        return;
    }
    // The settlement pays the vendor it names, under the vendor's name.
    const QJsonObject saved = m_server.call("GET", QStringLiteral("settlements/%1").arg(reply.object()["id"].toInteger()),
                                            {}, m_admin).object();
    QCOMPARE(saved["vendorId"].toInteger(), vendor["id"].toInteger());
    QCOMPARE(saved["payToName"].toString(), vendor["name"].toString());
    QCOMPARE(saved["routingNumber"].toString(), vendor["routing"].toString());
    QCOMPARE(saved["accountNumber"].toString(), vendor["accountNumber"].toString());
}

void TestPayeeRoutes::nachaRecords()
{
    const QList<standin::NachaFile::Entry> entries{{"071000288", "55810244", 175000, "41", "Swift Lane Carriers"},
                                                   {"051000017", "30177520", 95000, "42", "Blue Ridge Haulers"},
                                                   {"071904779", "61200983", 140025, "43", "Sally Staff"}};
    const QByteArray file = standin::NachaFile::build({"071000013", "1364182750", "Northwind Freight LLC"}, entries,
                                                      QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
    const QList<QByteArray> records = file.trimmed().split('\n');
    // Whole blocks of ten records of 94 characters.
    QCOMPARE(records.size(), 10);
    for (const QByteArray &record : records)
        QCOMPARE(QByteArray(record).replace('\r', "").size(), 94);
    QCOMPARE(records.at(0).left(23), QByteArray("101 0710000131364182750"));
    QCOMPARE(records.at(0).mid(23, 10), QByteArray("2612200930"));
    QCOMPARE(records.at(1).left(4), QByteArray("5220"));
    QCOMPARE(records.at(1).mid(50, 3), QByteArray("PPD"));
    QCOMPARE(records.at(2).left(29), QByteArray("62207100028855810244         "));
    QCOMPARE(records.at(2).mid(29, 10), QByteArray("0000175000"));
    QCOMPARE(records.at(4).mid(54, 22), QByteArray("SALLY STAFF           "));
    // Batch control: three entries, the hash of the eight-digit bank numbers, the credits.
    const qint64 hash = 7100028LL + 5100001LL + 7190477LL;
    QCOMPARE(standin::NachaFile::entryHash(entries), hash);
    QCOMPARE(records.at(5).left(20), QByteArray("8220000003") + QByteArray::number(hash).rightJustified(10, '0'));
    QCOMPARE(records.at(5).mid(20, 24), QByteArray("000000000000000000410025"));
    // File control: one batch, one block, three entries, the same hash and totals.
    QCOMPARE(records.at(6).left(21), QByteArray("900000100000100000003"));
    QCOMPARE(records.at(6).mid(31, 24), QByteArray("000000000000000000410025"));
    QCOMPARE(records.at(7), QByteArray(94, '9') + '\r');
}

void TestPayeeRoutes::nachaFiles()
{
    // The demo's saved settlements of the first company: the staff one has no bank data.
    const QJsonArray saved = m_server.call("GET", QStringLiteral("settlements/list?fields=id,type,name,routingNumber,"
                                                                 "invoicingCompanyId&filter=invoicingCompanyId||$eq||%1&limit=50")
                                                      .arg(m_company), {}, m_admin).object()["items"].toArray();
    QJsonArray ids;
    int banked = 0;
    for (const QJsonValue &row : saved) {
        ids.append(QString::number(row["id"].toInteger()));
        banked += row["routingNumber"].toString().isEmpty() ? 0 : 1;
    }
    QVERIFY(banked > 0);
    QVERIFY(banked < ids.size());
    m_server.freezeClock(true);
    const QJsonObject result = generate(ids);
    QCOMPARE(result["files"].toArray().size(), 1);
    QVERIFY(!result["errors"].toArray().isEmpty());
    QVERIFY(result["errors"].toArray().first().toString().contains("has no bank routing and account number"));
    const QString url = firstOf(result, "files").value("url").toString();
    QVERIFY(url.contains("/nacha-files/"));
    const QString path = QUrl(url).path();
    // No sign-in needed, for 15 minutes.
    const Reply first = m_server.call("GET", path);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.body.split('\n').first().size(), 95);   // and its "\r"
    QVERIFY(first.body.startsWith("101 "));
    m_server.advanceClock(14 * 60);
    QCOMPARE(m_server.call("GET", path).status, 200);
    m_server.advanceClock(2 * 60);
    QCOMPARE(m_server.call("GET", path).status, 404);
    QCOMPARE(m_server.call("GET", QStringLiteral("/nacha-files/0123")).status, 404);
    m_server.freezeClock(false);
}

// A file made on a Chicago evening, already the next day in UTC, is created and
// effective on the company's day, as its name is.
void TestPayeeRoutes::nachaDatesAreTheCompanyDay()
{
    QJsonArray ids;
    for (const QJsonValue &row : m_server.call("GET", QStringLiteral("settlements/list?fields=id,routingNumber&filter=invoicingCompanyId||$eq||%1&limit=50")
                                                          .arg(m_company), {}, m_admin).object()["items"].toArray()) {
        if (!row["routingNumber"].toString().isEmpty())
            ids.append(QString::number(row["id"].toInteger()));
    }
    QVERIFY(!ids.isEmpty());
    const QTimeZone chicago("America/Chicago");
    const QDate day = QDateTime::currentDateTimeUtc().toTimeZone(chicago).date();
    const auto clock = m_server.clockStoppedAt(QDateTime(day, QTime(22, 28), chicago));
    const Headers before = m_admin;
    const auto back = qScopeGuard([&] { m_admin = before; });
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    const QByteArray file = nachaText(generate(ids));
    const QList<QByteArray> records = file.split('\n');
    QVERIFY2(records.size() > 2, file.constData());
    const QByteArray expected = day.toString(QStringLiteral("yyMMdd")).toLatin1();
    QCOMPARE(records.at(0).mid(23, 6), expected);  // the file's creation date
    QCOMPARE(records.at(1).mid(69, 6), expected);  // the batch's effective entry date
}

void TestPayeeRoutes::nachaRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::newRow("no settlements view") << QStringList{"drivers_ssn_view", "settlements"};
    QTest::newRow("no financial data") << QStringList{"settlements_view", "settlements"};
}

void TestPayeeRoutes::nachaRights()
{
    QFETCH(QStringList, rights);
    const Headers user = m_server.sessionHolding(QStringLiteral("nacha-%1@northwind.example").arg(rights.first()), rights);
    const Reply reply = send("POST", "settlements/generate-nacha", {{"ids", QJsonArray{"1"}}}, user);
    QCOMPARE(reply.status, 403);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
}

// A flat salary or a staff user's flat payment is settled once per period, whichever
// invoicing company pays it: the same save again, under that company or another, is
// refused and stores nothing, the payee leaves both companies' lists of those with
// something to settle, and the next period pays again.
void TestPayeeRoutes::flatSalaryOncePerPeriod_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("otherCompany");   // asked again under the second company
    QTest::addColumn<int>("day");             // the period's cutoff, days after today: each row its own
    QTest::newRow("driver's flat salary") << "driver-list" << "Flora Salas" << 1200.0 << false << 0;
    QTest::newRow("staff flat payment") << "staff-list" << "Stan Staff" << 900.0 << false << 0;
    QTest::newRow("driver's flat salary, other company") << "driver-list" << "Flora Salas" << 1200.0 << true << 10;
    QTest::newRow("staff flat payment, other company") << "staff-list" << "Stan Staff" << 900.0 << true << 10;
}

void TestPayeeRoutes::flatSalaryOncePerPeriod()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(double, amount);
    QFETCH(bool, otherCompany);
    QFETCH(int, day);
    const bool driver = list == u"driver-list";
    const QString cutoff = QDate::currentDate().addDays(day).toString(Qt::ISODate);
    const qint64 id = payee(list, name, m_company, cutoff);
    QVERIFY(id > 0);
    const auto body = [&](const QString &cutoff, qint64 company) {
        QJsonObject made{{driver ? "driverId" : "userId", id}, {"type", driver ? "Driver" : "Staff"}, {"date", today()},
                         {"cutoffDate", cutoff}, {"invoicingCompanyId", company}, {"paycheck", amount},
                         {"driverChargesDeductions", 0}, {"driverChargesReimbursements", 0},
                         {"driverChargesEarnings", 0}, {"total", amount}};
        if (driver) {
            made.insert("flatPaymentRate", amount);
            made.insert("flatPaymentUnits", 1);
            for (const char *key : {"fuelCards", "moneyCodes", "tolls"})
                made.insert(key, 0);
        }
        return made;
    };
    const QString key = driver ? "driverId" : "userId";
    const auto settled = [&] {
        int count = 0;
        for (const QJsonValue &row : m_server.call("GET", QStringLiteral("settlements/list?fields=id,%1&limit=0").arg(key),
                                                   {}, m_admin).object()["items"].toArray())
            count += row[key].toInteger() == id ? 1 : 0;
        return count;
    };
    const qint64 asked = otherCompany ? m_secondCompany : m_company;
    QVERIFY(payee(list, name, asked, cutoff) > 0);
    const int before = settled();
    const Reply first = send("POST", "settlements", body(cutoff, m_company));
    QCOMPARE(first.status, 200);
    QCOMPARE(first.object()["total"].toDouble(), amount);
    const Reply again = send("POST", "settlements", body(cutoff, asked));
    QCOMPARE(again.status, 409);
    QVERIFY2(again.object()["message"].toString().contains("settled"), again.body.constData());
    QCOMPARE(settled(), before + 1);
    QCOMPARE(payee(list, name, m_company, cutoff), 0);
    QCOMPARE(payee(list, name, asked, cutoff), 0);
    // The next period's flat salary is its own.
    const QString next = QDate::currentDate().addDays(day + 1).toString(Qt::ISODate);
    QCOMPARE(send("POST", "settlements", body(next, asked)).status, 200);
    QCOMPARE(settled(), before + 2);
}

// A settlement whose pay-to vendor changes pays the new vendor's account under the
// new vendor's name.
void TestPayeeRoutes::payToChangeIsPaid_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("driver settlement") << "Driver";
    QTest::newRow("staff settlement") << "Staff";
}

void TestPayeeRoutes::payToChangeIsPaid()
{
    QFETCH(QString, type);
    // The demo's seeded settlement of the kind: the driver's pays into a bank account, the staff one into none.
    qint64 id = 0;
    for (const QJsonValue &row : m_server.call("GET", QStringLiteral("settlements/list?fields=id,type,invoicingCompanyId,"
                                                                     "routingNumber&sort=id||ASC&limit=0"), {}, m_admin)
                                     .object()["items"].toArray()) {
        if (row["type"].toString() == type && row["invoicingCompanyId"].toInteger() == m_company && id == 0
            && (type == u"Staff" || standin::NachaFile::isRouting(row["routingNumber"].toString())))
            id = row["id"].toInteger();
    }
    QVERIFY(id > 0);
    const QString path = QStringLiteral("settlements/%1").arg(id);
    const QJsonObject before = m_server.call("GET", path, {}, m_admin).object();
    const QJsonObject vendor = otherVendor(before);
    QVERIFY(!vendor.isEmpty());
    const Reply changed = send("PUT", path, {{"payToId", QString::number(vendor["id"].toInteger())}});
    QVERIFY2(changed.status == 200, changed.body.constData());
    const QJsonObject after = m_server.call("GET", path, {}, m_admin).object();
    QCOMPARE(after["vendorId"].toInteger(), vendor["id"].toInteger());
    QCOMPARE(after["routingNumber"].toString(), vendor["routing"].toString());
    QCOMPARE(after["accountNumber"].toString(), vendor["accountNumber"].toString());
    QCOMPARE(after["payToName"].toString(), vendor["name"].toString());
    const QJsonObject result = generate({QString::number(id)});
    QVERIFY2(result["errors"].toArray().isEmpty(), QJsonDocument(result).toJson().constData());
    const QByteArray file = nachaText(result);
    const QByteArray entry = "622" + vendor["routing"].toString().toLatin1()
                             + vendor["accountNumber"].toString().toLatin1().leftJustified(17, ' ');
    QVERIFY2(file.contains(entry), file.constData());
    QVERIFY(file.contains(vendor["name"].toString().toUpper().left(22).toLatin1()));
    // No entry pays the bank data it had (the batch's entry hash may hold the same digits).
    if (!before["routingNumber"].toString().isEmpty())
        QVERIFY2(!file.contains("622" + before["routingNumber"].toString().toLatin1()), file.constData());
}

// The settlements page's pick dialogs search drivers, carriers and staff users for
// a user who holds the settlements right alone, with the fields the dialogs read;
// a driver frozen for payments is left out of the drivers' search.
// A staff settlement saved without a vendor pays where its user is paid: through the
// business of a user paid through one (its name, its account), else the user
// himself, into his own account.
void TestPayeeRoutes::staffPaidWhereTheyArePaid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("flatPayment");
    QTest::addColumn<int>("day"); // the period's cutoff, days after today: each row its own
    QTest::newRow("through his business") << "Stan Staff" << 900.0 << 20;
    QTest::newRow("paid herself") << "Sally Staff" << 1500.0 << 21;
}

void TestPayeeRoutes::staffPaidWhereTheyArePaid()
{
    QFETCH(QString, name);
    QFETCH(double, flatPayment);
    QFETCH(int, day);
    const QString cutoff = QDate::currentDate().addDays(day).toString(Qt::ISODate);
    const qint64 id = payee("staff-list", name, m_company, cutoff);
    QVERIFY(id > 0);
    const QJsonObject user = m_server.call("GET", QStringLiteral("users/%1").arg(id), {}, m_admin).object();
    const qint64 vendorId = user["payToId"].toInteger();
    const QJsonObject vendor = vendorId > 0
        ? m_server.call("GET", QStringLiteral("vendors/%1").arg(vendorId), {}, m_admin).object()
        : QJsonObject();
    const QJsonObject paidTo = vendor.isEmpty() ? user : vendor;
    QVERIFY(!paidTo["routing"].toString().isEmpty());
    const Reply reply = send("POST", "settlements",
                             {{"userId", id}, {"type", "Staff"}, {"date", today()}, {"cutoffDate", cutoff},
                              {"invoicingCompanyId", m_company}, {"paycheck", flatPayment},
                              {"driverChargesDeductions", 0}, {"driverChargesReimbursements", 0},
                              {"driverChargesEarnings", 0}, {"total", flatPayment}});
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject saved = m_server.call("GET", QStringLiteral("settlements/%1").arg(reply.object()["id"].toInteger()),
                                            {}, m_admin).object();
    QCOMPARE(saved["vendorId"].toInteger(), vendorId);
    QCOMPARE(saved["payToName"].toString(), vendor.isEmpty() ? name : vendor["name"].toString());
    QCOMPARE(saved["routingNumber"].toString(), paidTo["routing"].toString());
    QCOMPARE(saved["accountNumber"].toString(), paidTo["accountNumber"].toString());
}

void TestPayeeRoutes::pickSearches_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("driver") << "drivers" << "driverFullName" << "Miles" << "Miles Carter"
                            << QStringList{"settlementApproved", "payToName", "fuelCardDeducted", "deductTolls",
                                           "payToOwnerId", "payValueOwner", "payMethod", "payValue", "payToId"};
    QTest::newRow("carrier") << "carriers" << "name" << "Swift" << "Swift Lane Carriers"
                             << QStringList{"name", "settlementApproved"};
    QTest::newRow("staff") << "users" << "name" << "Sally" << "Sally Staff"
                           << QStringList{"name", "settlementApproved", "flatPayment"};
}

void TestPayeeRoutes::pickSearches()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, search);
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    const Headers clerk = m_server.sessionHolding(QStringLiteral("picker-%1@northwind.example").arg(table), {"settlements"});
    const Headers nobody = m_server.sessionHolding(QStringLiteral("nobody-%1@northwind.example").arg(table), {"orders_view"});
    const bool drivers = table == u"drivers";
    if (drivers) {
        // A second Miles, frozen for payments: the drivers' pick leaves it out.
        QCOMPARE(send("POST", "drivers", {{"firstName", "Miles"}, {"lastName", "Frozen"}, {"driverFullName", "Miles Frozen"},
                                           {"active", true}, {"freezePayable", true}}).status, 200);
    }
    QJsonArray conditions{QJsonObject{{field, QJsonObject{{"$starts", search}}}}};
    if (drivers)
        conditions.append(QJsonObject{{"freezePayable", QJsonObject{{"$eq", 0}}}});
    QUrlQuery query;
    query.addQueryItem("fields", (QStringList{"id", field} + fields).join(u','));
    query.addQueryItem("search", QString::fromUtf8(QJsonDocument(QJsonObject{{"$and", conditions}}).toJson(QJsonDocument::Compact)));
    const QString path = table + "/list/search?" + query.toString(QUrl::FullyEncoded);

    QCOMPARE(m_server.call("GET", path, {}, nobody).status, 403);
    const Reply reply = m_server.call("GET", path, {}, clerk);
    QCOMPARE(reply.status, 200);
    QStringList names;
    QJsonObject found;
    for (const QJsonValue &row : reply.json().array()) {
        names.append(row[field].toString());
        if (row[field].toString() == name)
            found = row.toObject();
    }
    QVERIFY2(!found.isEmpty(), qPrintable(names.join(u',')));
    QVERIFY2(!names.contains(u"Miles Frozen"_qs), qPrintable(names.join(u',')));
    for (const QString &key : fields)
        QVERIFY2(found.contains(key), qPrintable(key));
    // Picking a payee opens its record, but not its SSN or tax form: those stay
    // behind the payee kind's own view rights.
    if (table != u"carriers") {
        const QString record = table + "/" + QString::number(found["id"].toInteger());
        const Reply opened = m_server.call("GET", record, {}, clerk);
        QCOMPARE(opened.status, 200);
        QCOMPARE(opened.object()["name"].isUndefined() && opened.object()[field].isUndefined(), false);
        for (const char *key : {"ssn", "taxForm"})
            QVERIFY2(!opened.object().contains(key), key);
    }
}

QTEST_GUILESS_MAIN(TestPayeeRoutes)
#include "tst_payeeroutes.moc"
