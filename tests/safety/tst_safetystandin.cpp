// The stand-in's safety ground over real HTTP on 127.0.0.1: accident records
// round-trip every key the editor writes, one accident-claim link answers from
// both records with its counters and rights, and the demo's accidents and claims.
#include "core/rights/rightschecker.h"
#include "standinserver.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Drives one StandInServer through HTTP calls and checks statuses and JSON, with Qt Test running
// the slots in the order they are declared. The server and the administrator's headers are shared
// by all slots, so records written by one test stay for the next until a test calls reset() and
// signs in again. The small helpers above the slots build users, send requests and unpack rows;
// the tests then look up record ids by their position in a list sorted by id, since no id is known
// beforehand. Data-driven tests put placeholders in their paths and fill them once those ids have
// been read. Tests that count demo records exactly begin with a reset, while the others either
// create their own records or rely on a position alone.
class TestSafetyStandIn : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // Session headers of the administrator in the freight tenant, first set in initTestCase().
    // Each test that resets the server replaces them straight afterwards, and a test that doesn't
    // reset goes on with those the last one left.
    Headers m_admin;

    // Turns an email and a tenant into the headers that later calls pass as `who`. The demo
    // password fits the administrator and also the users made by userWith(), which saves them with
    // that same password. Callers check the result for emptiness, so that a failed sign-in is
    // noticed before the request under test.
    Headers signIn(const QString &email, const char *tenant) const
    {
        return StandInServer::sessionHeaders(
            m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(tenant)));
    }
    // A staff user of northwind-freight holding the rights of `keys` alone.
    Headers userWith(const QStringList &keys) const
    {
        // Right keys become numbers through the application's own RightsChecker, and those numbers
        // become the hex text saved with the user. A test can therefore name rights as the program
        // does, without knowing their numbers.
        QList<int> rights;
        for (const QString &key : keys)
            rights.append(RightsChecker::instance().string2right(key));
        // The joined keys make the address, so every set of rights has its own user:
        // {"claims_view", "drivers_view"} gives the local part "safety.claims_view.drivers_view".
        // The same keys in the same order give the same address again, and the user is saved anew
        // at each call, which also covers a reset in between.
        const QString email = QStringLiteral("safety.%1@northwind.example").arg(keys.join(QLatin1Char('.')));
        // The user gets one tenant entry, the freight tenant, and it must be the tenant signed in
        // to below. The rights hang on that entry and not on the user as a whole.
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        return signIn(email, StandInServer::kFreightTenant);
    }
    // Sends a request with an empty body and returns the whole reply. Use it where the status
    // matters; rows() keeps nothing but the items.
    Reply call(const QByteArray &method, const QString &path, const Headers &who) const
    {
        return m_server.call(method, path, {}, who);
    }
    // The rows of a list path ("<...>/list?fields=...").
    QJsonArray rows(const QString &path, const Headers &who) const
    {
        // A reply without an "items" array, a refusal for example, comes out as an empty array
        // here. A test that expects no rows and must tell this from a refused request reads the
        // status through call() instead, as claimsSearch() does.
        return m_server.call("GET", path, {}, who).object().value("items").toArray();
    }
    // A multipart form of one file part "file".
    static QPair<QByteArray, QByteArray> form(const QString &fileName, const QByteArray &data)
    {
        // The delimiter in the body is this text with two more dashes in front, and the last one
        // also has two behind; the header carries the text without either. The three places must
        // agree, and the text must not occur inside the data.
        const QByteArray boundary = "----safetyStandInBoundary";
        // The part is declared image/png whatever `data` holds. In signatureGeneration() the rows
        // thus differ in their bytes alone, and the answer can't come from a differing part type.
        QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
                          + fileName.toUtf8() + "\"\r\nContent-Type: image/png\r\n\r\n" + data + "\r\n--" + boundary
                          + "--\r\n";
        // Body first, header value second: postForm() unpacks the pair in this order.
        return {body, "multipart/form-data; boundary=\"" + boundary + '"'};
    }
    // `who` is taken by value because the form's Content-Type is appended to it. The caller's
    // headers, often m_admin itself, stay as they were and can be used for the next request.
    Reply postForm(const QString &path, const QString &fileName, const QByteArray &data, Headers who) const
    {
        const auto [body, type] = form(fileName, data);
        who.append({"Content-Type", type});
        return m_server.call("POST", path, body, who);
    }
    // Keeps the order of the rows, which lets tests pick a record by its place. A row without an
    // "id" gives 0, and reading past the end with value(n) gives 0 too, so one check for an id
    // above 0 catches both a short list and a missing field.
    static QList<qint64> idsOf(const QJsonArray &items)
    {
        QList<qint64> ids;
        for (const QJsonValue &item : items)
            ids.append(item.toObject().value("id").toInteger());
        return ids;
    }

private slots:
    // Qt Test calls this slot before the others, and takes the rows for a test from the slot of
    // the same name ending in "_data". Moving a declaration changes the order of the run, and with
    // it the records that a test without a reset finds.
    void initTestCase();
    void recordRoundTrip();
    void linkSeenFromBothSides();
    void linkRefusals_data();
    void linkRefusals();
    void counters_data();
    void counters();
    void demoAccidents();
    void inspectionRoundTrip();
    void violationsAndTicketLinks();
    void inspectionRights_data();
    void inspectionRights();
    void demoInspections();
    void claimsSearch_data();
    void claimsSearch();
    void claimChildRights_data();
    void claimChildRights();
    void claimChargesReadTheirAccount();
    void vehicleInspectionLinks();
    void signatureGeneration_data();
    void signatureGeneration();
    void multipointWorkOrder();
    void demoVehicleInspections();
    void listedNamesFollowTheRecords();
    void namesFollowTheLinkedRecords_data();
    void namesFollowTheLinkedRecords();
    void claimDatesAreStamped();
    void claimBrokerIsTheOrdersCustomer();
    void claimRelationsForItsViewers_data();
    void claimRelationsForItsViewers();
    void driverNamesFollowFirstAndLast_data();
    void driverNamesFollowFirstAndLast();
    void unitNamesFollowTheirRecords_data();
    void unitNamesFollowTheirRecords();
};

void TestSafetyStandIn::initTestCase()
{
    // A failure in this slot keeps the test functions from running at all, so a server that did
    // not start is reported once, with its own error text, and not as a failure of every test.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    QVERIFY(!m_admin.isEmpty());
}

void TestSafetyStandIn::recordRoundTrip()
{
    // Every key the accident editor sends comes back as it was sent.
    const QJsonObject sent{
        {"description", "Rear-ended at a light"}, {"locationDescription", "northbound Highway 84"},
        {"trailerId", 2}, {"truckId", 3}, {"driverId", 1}, {"locationId", 4}, {"status", "Pending"},
        {"caseNumber", "F-77"}, {"fileNumber", "TP-9"}, {"claimantId", 2},
        {"dateOfLost", "2024-05-02T13:45:00.000-05:00"}, {"insuranceReportedDate", QJsonValue::Null},
        {"damagesCost", 1520.75}, {"orderId", QJsonValue::Null}, {"towing", true}, {"companyId", 1},
        {"pada", true}, {"padaCompanyId", 3}, {"towingLocationId", 5}, {"injury", true}, {"loses", false},
        {"cargoDamage", true}, {"policeCalled", true}, {"dotRecordable", false}, {"citation", true},
        {"witnesses", false}, {"otherPassengers", true}, {"humanFatality", false}, {"bodilyInjury", true},
        {"towAwayAccident", true}};
    Reply reply = m_server.callJson("POST", QStringLiteral("accidents"), sent, m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 id = reply.object().value("id").toInteger();
    QVERIFY(id > 0);

    // Reads the record again and checks it key by key against what was sent; extra keys in the
    // answer are allowed. A key missing from the answer is undefined, which is not equal to null,
    // so a null that was sent must come back as an explicit null. A failing check leaves just this
    // lambda, but Qt Test still marks the test as failed.
    const auto compareAll = [&](const QJsonObject &expected) {
        const QJsonObject read = call("GET", QStringLiteral("accidents/%1").arg(id), m_admin).object();
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            // The date is compared as a moment and not as text, because the same instant may be
            // written with another offset: 13:45 at -05:00 equals 18:45 UTC. Compared as strings,
            // those two would differ.
            if (it.key() == QLatin1String("dateOfLost")) {
                QCOMPARE(QDateTime::fromString(read.value(it.key()).toString(), Qt::ISODateWithMs),
                         QDateTime::fromString(it.value().toString(), Qt::ISODateWithMs));
                continue;
            }
            QVERIFY2(read.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + read.value(it.key()).toVariant().toString()));
        }
    };
    compareAll(sent);

    // The second pass goes over each kind of change: true to false, a set id to null (5 to null),
    // a null to an id (null to 1) and one status to another. The full object is sent again, so
    // compareAll() also proves that the untouched keys survive the PUT.
    QJsonObject changed = sent;
    changed.insert("towing", false);
    changed.insert("towingLocationId", QJsonValue::Null);
    changed.insert("status", "Close");
    changed.insert("orderId", 1);
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("accidents/%1").arg(id), changed, m_admin).status, 200);
    compareAll(changed);
}

void TestSafetyStandIn::linkSeenFromBothSides()
{
    // The reset brings back the demo's records, dropping what earlier tests added or deleted. The
    // positions used below, and the "Occupational" claim and "Open" accident expected there, hold
    // for that data.
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    // Index 3 is the fourth record by id. The pair must not be linked yet, as the lists below
    // expect one row after linking and none after unlinking.
    const qint64 accident = idsOf(rows(QStringLiteral("accidents/list?fields=id&sort=id"), m_admin)).value(3);
    const qint64 claim = idsOf(rows(QStringLiteral("claims/list?fields=id&sort=id"), m_admin)).value(3);
    QVERIFY(accident > 0 && claim > 0);
    const QString fromAccident = QStringLiteral("accidents/%1/claims/%2").arg(accident).arg(claim);
    const QString fromClaim = QStringLiteral("claims/%1/accidents/%2").arg(claim).arg(accident);

    // Linked from the accident, no body: both records list the other.
    QCOMPARE(call("POST", fromAccident, m_admin).status, 200);
    // The repeated request is answered with 200 like the first, and the size of 1 checked below
    // shows that it added no second link.
    QCOMPARE(call("POST", fromAccident, m_admin).status, 200); // one link per pair
    // The tab's rows use names of their own: the claim's type is asked for as "claimType" here and
    // the accident's status as "accidentStatus" from the other side, where the records' own lists
    // call them "type" and "status".
    QJsonArray claims = rows(QStringLiteral("accidents/%1/claims/list?fields=id,claimType,descriptionShort").arg(accident), m_admin);
    QCOMPARE(claims.size(), 1);
    QCOMPARE(claims.first()["id"].toInteger(), claim);
    QCOMPARE(claims.first()["claimType"].toString(), QStringLiteral("Occupational"));
    QVERIFY(!claims.first()["descriptionShort"].toString().isEmpty());
    QJsonArray accidents =
        rows(QStringLiteral("claims/%1/accidents/list?fields=id,accidentStatus,caseNumber,dateOfLost").arg(claim), m_admin);
    QCOMPARE(accidents.size(), 1);
    QCOMPARE(accidents.first()["id"].toInteger(), accident);
    QCOMPARE(accidents.first()["accidentStatus"].toString(), QStringLiteral("Open"));
    QVERIFY(!accidents.first()["caseNumber"].toString().isEmpty());
    QVERIFY(!accidents.first()["dateOfLost"].toString().isEmpty());

    // Unlinked from the claim: gone from both; a second unlink finds nothing.
    QCOMPARE(call("DELETE", fromClaim, m_admin).status, 200);
    QCOMPARE(rows(QStringLiteral("accidents/%1/claims/list").arg(accident), m_admin).size(), 0);
    QCOMPARE(rows(QStringLiteral("claims/%1/accidents/list").arg(claim), m_admin).size(), 0);
    // The link was made from the accident and removed from the claim, so this 404 from the
    // accident's path shows that both paths work on one and the same link and not on two copies.
    QCOMPARE(call("DELETE", fromAccident, m_admin).status, 404);

    // Linked from the claim; a deleted claim leaves the accident's list and counter.
    QCOMPARE(call("POST", fromClaim, m_admin).status, 200);
    QCOMPARE(idsOf(rows(QStringLiteral("accidents/%1/claims/list").arg(accident), m_admin)), QList<qint64>{claim});
    // Deleting the claim itself, without unlinking it first, must bring the accident's counter to
    // 0. The object is compared whole, so "tabs=claims" must also return no other counter.
    QCOMPARE(call("DELETE", QStringLiteral("claims/%1").arg(claim), m_admin).status, 200);
    QCOMPARE(call("GET", QStringLiteral("accidents/%1/counters?tabs=claims").arg(accident), m_admin).object(),
             QJsonObject({{"claims", 0}}));
}

void TestSafetyStandIn::linkRefusals_data()
{
    // Each row is one request: the rights of the user who sends it, its method, its path and the
    // status it must get. The record ids aren't known while rows are built, so the paths carry
    // placeholders which linkRefusals() fills.
    QTest::addColumn<QStringList>("keys");  // empty: the administrator
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");      // %1: the first accident, %2: the first claim, %3: another tenant's claim
    QTest::addColumn<int>("status");

    // The first four rows use the administrator, who doesn't lack rights, so the 404 speaks of the
    // record alone. Another tenant's claim gets the same answer as one that doesn't exist, from
    // either end of the link.
    QTest::newRow("unknown claim") << QStringList() << QByteArray("POST") << "accidents/%1/claims/999999" << 404;
    QTest::newRow("unknown accident") << QStringList() << QByteArray("POST") << "accidents/999999/claims/%2" << 404;
    QTest::newRow("another tenant's claim") << QStringList() << QByteArray("POST") << "accidents/%1/claims/%3" << 404;
    QTest::newRow("another tenant's claim, from it") << QStringList() << QByteArray("POST") << "claims/%3/accidents/%1"
                                                     << 404;
    QTest::newRow("viewer links") << QStringList{"accidents_view", "claims_view"} << QByteArray("POST")
                                  << "accidents/%1/claims/%2" << 403;
    QTest::newRow("viewer unlinks") << QStringList{"accidents_view", "claims_view"} << QByteArray("DELETE")
                                    << "accidents/%1/claims/%2" << 403;
    QTest::newRow("viewer lists") << QStringList{"accidents_view", "claims_view"} << QByteArray("GET")
                                  << "accidents/%1/claims/list" << 200;
    // The edit right that counts is the one for the record the path starts with. From the claim,
    // accidents_edit doesn't help and the answer is 403, while the next row has claims_edit with
    // no more than accidents_view and gets 200.
    QTest::newRow("claim viewer links from the claim") << QStringList{"claims_view", "accidents_edit"}
                                                       << QByteArray("POST") << "claims/%2/accidents/%1" << 403;
    QTest::newRow("claim editor links from the claim") << QStringList{"claims_view", "claims_edit", "accidents_view"}
                                                       << QByteArray("POST") << "claims/%2/accidents/%1" << 200;
    // Reading an accident's claims needs a right on accidents; claims_view alone is refused
    // although the rows are claims.
    QTest::newRow("no accident right lists") << QStringList{"claims_view"} << QByteArray("GET")
                                             << "accidents/%1/claims/list" << 403;
}

void TestSafetyStandIn::linkRefusals()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);

    // The same administrator signs in to the logistics tenant to find a claim that the freight
    // tenant does not own. These headers are used for that look-up and for nothing else.
    const Headers logistics = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kLogisticsTenant);
    const qint64 foreignClaim = idsOf(rows(QStringLiteral("claims/list?fields=id"), logistics)).value(0);
    const qint64 accident = idsOf(rows(QStringLiteral("accidents/list?fields=id&sort=id"), m_admin)).value(0);
    const qint64 claim = idsOf(rows(QStringLiteral("claims/list?fields=id&sort=id"), m_admin)).value(0);
    QVERIFY(foreignClaim > 0 && accident > 0 && claim > 0);
    // Proves that the id really is foreign. If the freight tenant listed a claim with this id, the
    // rows for another tenant's claim would be testing an ordinary link.
    QVERIFY(!idsOf(rows(QStringLiteral("claims/list?fields=id"), m_admin)).contains(foreignClaim));

    const Headers who = keys.isEmpty() ? m_admin : userWith(keys);
    QVERIFY(!who.isEmpty());
    // Filled with replace() because arg() would put its value into the lowest placeholder present.
    // In "accidents/999999/claims/%2" the first arg() would write the accident's id where the
    // claim's belongs; replace() finds no "%1" there and changes nothing.
    path.replace(u"%1"_s, QString::number(accident)).replace(u"%2"_s, QString::number(claim));
    path.replace(u"%3"_s, QString::number(foreignClaim));
    const Reply reply = call(method, path, who);
    // The message of the server's answer is printed beside the status, since a bare "403 is not
    // 200" would not tell which rule refused the row.
    QVERIFY2(reply.status == status, qPrintable(QString::number(reply.status) + u' ' + reply.object().value("message").toString()));
}

void TestSafetyStandIn::counters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("keys");

    // The expected keys are listed in alphabetical order because counters() sorts what it gets
    // before comparing. A new tab must be put in its sorted place here.
    QTest::newRow("every tab") << "accidents/%1/counters" << QStringList{"claims", "comments", "files", "photos"};
    QTest::newRow("claims only") << "accidents/%1/counters?tabs=claims" << QStringList{"claims"};
    QTest::newRow("photos only") << "accidents/%1/counters?tabs=photos" << QStringList{"photos"};
}

void TestSafetyStandIn::counters()
{
    QFETCH(QString, path);
    QFETCH(QStringList, keys);

    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    const qint64 accident = idsOf(rows(QStringLiteral("accidents/list?fields=id&sort=id"), m_admin)).value(2);
    const QJsonObject counts = call("GET", path.arg(accident), m_admin).object();
    // Compares the names of the counters first and their numbers afterwards. Without "tabs" all
    // four must be there; with "tabs=claims" a second key is a failure even if its number is
    // right.
    QStringList got = counts.keys();
    got.sort();
    QCOMPARE(got, keys);
    // The demo's third accident: two claims, two comments, a file and a picture.
    const QJsonObject expected{{"claims", 2}, {"comments", 2}, {"files", 1}, {"photos", 1}};
    for (const QString &key : keys)
        QCOMPARE(counts.value(key).toInt(), expected.value(key).toInt());
}

void TestSafetyStandIn::demoAccidents()
{
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    const QJsonArray accidents = rows(QStringLiteral("accidents/list?fields=id,status&sort=id"), m_admin);
    QCOMPARE(accidents.size(), 4);
    // Status must be one of the three words the editors use. An empty value or a number would pass
    // a mere check for presence, so the list of words is given in full.
    for (const QJsonValue &row : accidents)
        QVERIFY(QStringList({"Open", "Pending", "Close"}).contains(row["status"].toString()));
    for (const QJsonValue &row : rows(QStringLiteral("claims/list?fields=id,status,type"), m_admin)) {
        QVERIFY(QStringList({"Open", "Pending", "Close"}).contains(row["status"].toString()));
        QVERIFY(!row["type"].toString().isEmpty());
    }
    // The second accident: towed, its driver tested after a bodily injury; linked to one claim.
    const qint64 second = accidents.at(1)["id"].toInteger();
    const QJsonObject towed = call("GET", QStringLiteral("accidents/%1").arg(second), m_admin).object();
    QCOMPARE(towed.value("towing").toBool(), true);
    QVERIFY(towed.value("towingLocationId").toInteger() > 0);
    QCOMPARE(towed.value("pada").toBool(), true);
    QVERIFY(towed.value("padaCompanyId").toInteger() > 0);
    QCOMPARE(towed.value("bodilyInjury").toBool(), true);
    QCOMPARE(rows(QStringLiteral("accidents/%1/claims/list").arg(second), m_admin).size(), 1);
    // The third accident's picture can be shown.
    const qint64 first = accidents.at(2)["id"].toInteger();
    // With no picture in the list, value(0) gives 0 and the thumbnail request below would have to
    // answer 200 for id 0, so a missing demo picture surfaces there.
    const qint64 photo = idsOf(rows(QStringLiteral("accidents/%1/photos/list?fields=id").arg(first), m_admin)).value(0);
    const Reply thumb = call("GET", QStringLiteral("accidents/%1/photos/%2/photoThumb").arg(first).arg(photo), m_admin);
    QCOMPARE(thumb.status, 200);
    QVERIFY(!thumb.body.isEmpty());
}

void TestSafetyStandIn::inspectionRoundTrip()
{
    // Every key the inspection and ticket editors send comes back as it was sent.
    const QJsonObject inspection{
        {"reportNumber", "TX-1234"}, {"driverId", 1}, {"truckId", 2}, {"trailerId", 3}, {"companyId", 1},
        {"defenderId", 2}, {"state", "TX"}, {"date", "2024-05-02"}, {"courtDate", QJsonValue::Null},
        {"courtMember", true}, {"deductible", false}, {"status", "Pending"}, {"courtResult", "Empty"},
        {"level", "Walkaround"}, {"amount", 120.5}, {"accidentId", 1}, {"datePosted", "2024-05-03"},
        {"dateReceived", "2024-05-04"}, {"dateVerified", QJsonValue::Null}, {"dateSubmittedToDataQ", "2024-05-06"},
        {"dataQReviewDate", "2024-05-07"}, {"replyDueDate", "2024-06-01"}, {"receivedBy", 3}, {"verifiedBy", QJsonValue::Null},
        {"source", "FmcaDownload"}, {"dataQStatus", "OpenInReview"}};
    // The ticket differs from the inspection in several values, such as status, state and court
    // result. A record filled with the other collection's values, or with defaults, would
    // therefore not pass.
    const QJsonObject ticket{
        {"ticketNumber", "T-88"}, {"violationCode", "392.2-SLLS2"}, {"comments", "Speeding on I-35"},
        {"memberComments", "Union rep"}, {"state", "OK"}, {"orderId", 1}, {"trailerId", QJsonValue::Null},
        {"truckId", 2}, {"driverId", 1}, {"defenderId", 2}, {"courtDate", "2024-07-01"}, {"issuedDate", "2024-06-02"},
        {"deductible", true}, {"dot", true}, {"member", true}, {"paid", true}, {"status", "Close"},
        {"courtResult", "ConvincedOfDifferentCharge"}, {"amount", 250.0}, {"companyId", 1}};
    // One loop serves both collections because the rule is the same for them: create, read back by
    // the new id, compare each key that was sent. The collection's name goes into the failure
    // text, as "status" alone would fit either.
    for (const auto &[collection, sent] : {std::pair{u"inspections"_s, inspection}, std::pair{u"tickets"_s, ticket}}) {
        const Reply reply = m_server.callJson("POST", collection, sent, m_admin);
        QCOMPARE(reply.status, 200);
        const qint64 id = reply.object().value("id").toInteger();
        const QJsonObject read = call("GET", QStringLiteral("%1/%2").arg(collection).arg(id), m_admin).object();
        for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
            QVERIFY2(read.value(it.key()) == it.value(),
                     qPrintable(collection + u' ' + it.key() + u": "_s + read.value(it.key()).toVariant().toString()));
    }
    // The tickets list shows the ticket's text as its description.
    const QJsonArray rows = this->rows(u"tickets/list?fields=id,description&sort=id||DESC"_s, m_admin);
    QCOMPARE(rows.first()["description"].toString(), u"Speeding on I-35"_s);
}

void TestSafetyStandIn::violationsAndTicketLinks()
{
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    // The third inspection is used because it must start with no violations and no tickets: the
    // exact counts of 1 below include whatever was there before. The first inspection wouldn't do,
    // as the demo gives it two violations and a ticket.
    const qint64 inspection = idsOf(rows(u"inspections/list?fields=id&sort=id"_s, m_admin)).value(2);
    const qint64 ticket = idsOf(rows(u"tickets/list?fields=id&sort=id"_s, m_admin)).value(1);
    QVERIFY(inspection > 0 && ticket > 0);
    const QString base = QStringLiteral("inspections/%1").arg(inspection);

    // A violation lives under its inspection, with the eleven fields of the editor.
    const QJsonObject violation{{"unit", "D"}, {"violationCode", "392.2-SLLS2"}, {"oos", true},
                                {"violationCategory", "Unsafe Driving"}, {"violationDiscovered", "9 over"},
                                {"stateCitationNumber", "C-1"}, {"stateCitationResult", "Paid"}, {"certify", false},
                                {"postCrash", true}, {"iep", "IEP-7"}, {"inspectionId", inspection}};
    Reply reply = m_server.callJson("POST", base + u"/violations"_s, violation, m_admin);
    QCOMPARE(reply.status, 200);
    const qint64 id = reply.object().value("id").toInteger();
    const QJsonObject read = call("GET", base + u"/violations/"_s + QString::number(id), m_admin).object();
    for (auto it = violation.constBegin(); it != violation.constEnd(); ++it)
        QVERIFY2(read.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(rows(base + u"/violations/list?fields=id,unit,oos"_s, m_admin).size(), 1);

    // A linked ticket lists the columns of the inspection's tickets tab.
    QCOMPARE(call("POST", base + u"/tickets/"_s + QString::number(ticket), m_admin).status, 200);
    const QJsonArray tickets =
        rows(base + u"/tickets/list?fields=id,ticketNumber,status,dot,state,amount,violationCode"_s, m_admin);
    QCOMPARE(idsOf(tickets), QList<qint64>{ticket});
    QVERIFY(!tickets.first()["status"].toString().isEmpty());
    // Without "tabs" the violations must be among the counters, and just that one number is looked
    // at. The next request names four tabs and compares the whole object, so a tab with nothing in
    // it must be given as 0 and not left out.
    QCOMPARE(call("GET", base + u"/counters"_s, m_admin).object().value("violations").toInt(), 1);
    const QJsonObject counts = call("GET", base + u"/counters?tabs=violations,tickets,files,comments"_s, m_admin).object();
    QCOMPARE(counts, QJsonObject({{"violations", 1}, {"tickets", 1}, {"files", 0}, {"comments", 0}}));

    // Unlinking keeps the ticket; deleting the violation removes it.
    QCOMPARE(call("DELETE", base + u"/tickets/"_s + QString::number(ticket), m_admin).status, 200);
    QCOMPARE(call("GET", QStringLiteral("tickets/%1").arg(ticket), m_admin).status, 200);
    QCOMPARE(call("DELETE", base + u"/violations/"_s + QString::number(id), m_admin).status, 200);
    QCOMPARE(call("GET", base + u"/counters?tabs=violations,tickets"_s, m_admin).object(),
             QJsonObject({{"violations", 0}, {"tickets", 0}}));
}

void TestSafetyStandIn::inspectionRights_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");   // %1: the first inspection, %2: its first violation, %3: the third ticket
    QTest::addColumn<int>("status");

    // The three users share the two view rights and differ in one inspection right, so a differing
    // answer comes down to that right. No row needs tickets_edit, not even the one that links a
    // ticket.
    const QStringList viewer{"inspections_view", "tickets_view"};
    const QStringList adder{"inspections_view", "inspections_add", "tickets_view"};
    const QStringList editor{"inspections_view", "inspections_edit", "tickets_view"};
    QTest::newRow("viewer lists violations") << viewer << QByteArray("GET") << "inspections/%1/violations/list" << 200;
    QTest::newRow("viewer reads a violation") << viewer << QByteArray("GET") << "inspections/%1/violations/%2" << 200;
    QTest::newRow("viewer adds a violation") << viewer << QByteArray("POST") << "inspections/%1/violations" << 403;
    QTest::newRow("viewer changes a violation") << viewer << QByteArray("PUT") << "inspections/%1/violations/%2" << 403;
    QTest::newRow("viewer deletes a violation") << viewer << QByteArray("DELETE") << "inspections/%1/violations/%2"
                                                << 403;
    // The right to add inspections isn't enough here: a new violation is a change to an existing
    // inspection and needs inspections_edit. The next row has that right in place of
    // inspections_add and gets 200.
    QTest::newRow("adder adds a violation") << adder << QByteArray("POST") << "inspections/%1/violations" << 403;
    QTest::newRow("editor adds a violation") << editor << QByteArray("POST") << "inspections/%1/violations" << 200;
    QTest::newRow("editor changes a violation") << editor << QByteArray("PUT") << "inspections/%1/violations/%2" << 200;
    QTest::newRow("editor deletes a violation") << editor << QByteArray("DELETE") << "inspections/%1/violations/%2"
                                                << 200;
    QTest::newRow("viewer links a ticket") << viewer << QByteArray("POST") << "inspections/%1/tickets/%3" << 403;
    QTest::newRow("editor links a ticket") << editor << QByteArray("POST") << "inspections/%1/tickets/%3" << 200;
    QTest::newRow("viewer unlinks a ticket") << viewer << QByteArray("DELETE") << "inspections/%1/tickets/%3" << 403;
    QTest::newRow("no inspection right lists") << QStringList{"tickets_view"} << QByteArray("GET")
                                               << "inspections/%1/violations/list" << 403;
    // The violation exists, but the path puts it under an inspection that doesn't. The editor has
    // all the rights needed, so the 404 shows that a violation is reached through its own
    // inspection and not by its id alone.
    QTest::newRow("another inspection's violation") << editor << QByteArray("GET") << "inspections/999999/violations/%2"
                                                    << 404;
}

void TestSafetyStandIn::inspectionRights()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);

    // Reset for each row, since some rows delete or add a violation or link a ticket. Without it
    // the row that deletes the first violation would leave the later ones with another first
    // violation, or none.
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    const qint64 inspection = idsOf(rows(u"inspections/list?fields=id&sort=id"_s, m_admin)).value(0);
    const qint64 violation =
        idsOf(rows(QStringLiteral("inspections/%1/violations/list?fields=id").arg(inspection), m_admin)).value(0);
    const qint64 ticket = idsOf(rows(u"tickets/list?fields=id&sort=id"_s, m_admin)).value(2);
    QVERIFY(inspection > 0 && violation > 0 && ticket > 0);
    path.replace(u"%1"_s, QString::number(inspection)).replace(u"%2"_s, QString::number(violation));
    path.replace(u"%3"_s, QString::number(ticket));
    // The user is made after the reset, so that the account and its session belong to the data the
    // request runs on.
    const Headers who = userWith(keys);
    QVERIFY(!who.isEmpty());
    // One body for all rows that write. The row that links a ticket is a POST as well and sends it
    // too, although its path already names both records; an editor must still get 200.
    const QJsonObject body{{"unit", "1"}, {"violationDiscovered", "Lamp out"}, {"inspectionId", inspection}};
    const Reply reply = method == "POST" || method == "PUT" ? m_server.callJson(method, path, body, who)
                                                            : call(method, path, who);
    QVERIFY2(reply.status == status,
             qPrintable(QString::number(reply.status) + u' ' + reply.object().value("message").toString()));
}

void TestSafetyStandIn::claimsSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("rows"); // indexes of the demo claims, by id

    // The demo: Open Cargo, Close Liability, Pending PhysicalDamage, Open Occupational.
    QTest::newRow("status Open") << R"({"status":{"$eq":"0"}})" << QList<int>{0, 3};
    QTest::newRow("status Close") << R"({"status":{"$eq":"1"}})" << QList<int>{1};
    QTest::newRow("status Pending") << R"({"status":{"$eq":"2"}})" << QList<int>{2};
    QTest::newRow("type Liability") << R"({"type":{"$eq":"2"}})" << QList<int>{1};
    QTest::newRow("type Occupational") << R"({"type":{"$eq":"4"}})" << QList<int>{3};
    // A valid search that finds nothing must still be answered with 200 and an empty list.
    QTest::newRow("type None") << R"({"type":{"$eq":"0"}})" << QList<int>{};
    // Status alone gives claims 0 and 3; the second condition leaves just 0. An "$and" that read a
    // single one of its parts, or joined them as "or", would return a different set.
    QTest::newRow("preventable and status") << R"({"$and":[{"status":{"$eq":"0"}},{"preventable":{"$eq":"1"}}]})"
                                            << QList<int>{0};
    // The limit is a JSON number here and not a string as in the rows before, so both forms of
    // value pass through the search.
    QTest::newRow("amount above") << R"({"amount":{"$gt":3000}})" << QList<int>{0, 2};
    QTest::newRow("quotes and backslashes") << R"({"description":{"$cont":"O''Neil \\ \"x\""}})" << QList<int>{};
}

void TestSafetyStandIn::claimsSearch()
{
    QFETCH(QString, search);
    QFETCH(QList<int>, rows);

    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    // The rows give positions, and these are turned into ids after the reset. Both lists are
    // sorted by id, so `expected` and the answer can be compared with their order. The exact size
    // of 4 guards the positions: a fifth demo claim calls for another look at the rows.
    const QList<qint64> all = idsOf(this->rows(u"claims/list?fields=id&sort=id"_s, m_admin));
    QCOMPARE(all.size(), 4);
    QList<qint64> expected;
    for (const int row : rows)
        expected.append(all.at(row));
    // The JSON is percent-encoded as a whole, because its quotes, braces and backslashes have no
    // place in a raw query string. The status is checked before the ids, otherwise a refused
    // search would look like one without matches.
    const Reply reply = call("GET", u"claims/list?fields=id&sort=id&search="_s
                                        + QString::fromLatin1(QUrl::toPercentEncoding(search)), m_admin);
    QVERIFY2(reply.status == 200, qPrintable(reply.object().value("message").toString()));
    QCOMPARE(idsOf(reply.object().value("items").toArray()), expected);
}

// The claim's charges list the invoicing company and expense account of the
// charge's account, also for a charge saved with only its "accountId".
void TestSafetyStandIn::claimChargesReadTheirAccount()
{
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    const qint64 claim = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(0);
    // Charges are created under a driver's path, and the claim shows those that carry its
    // "claimId". The claim's own driver is needed here for that reason.
    const qint64 driver = call("GET", QStringLiteral("claims/%1").arg(claim), m_admin).object().value("driverId").toInteger();
    QJsonObject account;
    // Keeps the first account that has both a name and a company name; once `account` is filled,
    // the loop passes over the rest. With an empty text in either field the comparisons at the end
    // would have nothing to tell apart.
    for (const QJsonValue &row : rows(u"accounts/list?fields=id,name,companyName&sort=id&limit=100"_s, m_admin)) {
        if (account.isEmpty() && !row["name"].toString().isEmpty() && !row["companyName"].toString().isEmpty())
            account = row.toObject();
    }
    QVERIFY(!account.isEmpty());
    // The body names the account by id and gives neither company nor expense account. What the
    // claim's list shows for them can then come from nowhere but the account.
    QCOMPARE(m_server.callJson("POST", QStringLiteral("drivers/%1/charges").arg(driver),
                               {{"claimId", claim}, {"date", "2026-01-05"}, {"type", "Deduction"}, {"rate", 40.0},
                                {"accountId", account.value("id")}},
                               m_admin).status,
             200);
    // Two rows are expected, the demo's own charge and the new one. Sorted by id, the new one is
    // last, which is why the final comparisons read last(). There "invoicingCompany" is the
    // account's company name and "expenseAccount" the account's own name.
    const QJsonArray charges =
        rows(QStringLiteral("claims/%1/driver-charges/list?fields=id,invoicingCompany,expenseAccount&sort=id").arg(claim),
             m_admin);
    QCOMPARE(charges.size(), 2);
    // The demo's own charge books to the chart too.
    for (const QJsonValue &charge : charges) {
        QVERIFY(!charge.toObject().value("invoicingCompany").toString().isEmpty());
        QVERIFY(!charge.toObject().value("expenseAccount").toString().isEmpty());
    }
    QCOMPARE(charges.last().toObject().value("invoicingCompany"), account.value("companyName"));
    QCOMPARE(charges.last().toObject().value("expenseAccount"), account.value("name"));
}

void TestSafetyStandIn::claimChildRights_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");     // %1: the first claim, %2: its driver, %3: its charge, %4: another charge
    QTest::addColumn<QJsonObject>("body"); // "claimId": -1 stands for the first claim
    QTest::addColumn<int>("status");

    // Charges are reached through their driver: both read drivers.
    const QStringList viewer{"claims_view", "drivers_view"};
    const QStringList editor{"claims_view", "claims_edit", "drivers_view"};
    // The claim's id isn't known yet, so -1 stands in the body where claimChildRights() puts it.
    // `unbooked` is the same charge without that key, which makes the missing claim the one
    // difference between its 403 and the 200 of the booked charge.
    const QJsonObject charge{{"claimId", -1}, {"date", "2026-01-05"}, {"type", "Deduction"}, {"rate", 40.0}};
    QJsonObject unbooked = charge;
    unbooked.remove("claimId");
    QTest::newRow("viewer lists the claim's charges") << viewer << QByteArray("GET") << "claims/%1/driver-charges/list"
                                                      << QJsonObject() << 200;
    QTest::newRow("editor books a charge") << editor << QByteArray("POST") << "drivers/%2/charges" << charge << 200;
    QTest::newRow("viewer books a charge") << viewer << QByteArray("POST") << "drivers/%2/charges" << charge << 403;
    // Neither user may edit drivers. The right to edit claims reaches a driver's charge through
    // the claim it is booked to, so a charge with no claim is refused to the same editor.
    QTest::newRow("editor adds a charge of no claim") << editor << QByteArray("POST") << "drivers/%2/charges"
                                                      << unbooked << 403;
    QTest::newRow("editor changes the claim's charge") << editor << QByteArray("PUT") << "drivers/%2/charges/%3"
                                                       << QJsonObject{{"rate", 55.0}} << 200;
    // Setting "claimId" to null would turn the claim's charge into an ordinary charge of the
    // driver, which this editor may not touch. The row before changes the rate of the same charge
    // and is allowed, so the answer depends on what is changed and not just on which charge it is.
    QTest::newRow("editor takes the charge off the claim") << editor << QByteArray("PUT") << "drivers/%2/charges/%3"
                                                           << QJsonObject{{"claimId", QJsonValue::Null}} << 403;
    QTest::newRow("editor deletes the claim's charge") << editor << QByteArray("DELETE") << "drivers/%2/charges/%3"
                                                       << QJsonObject() << 200;
    // Same user, same driver, same method as the row before; the charge is merely one that isn't
    // booked to this claim, and the answer turns from 200 to 403.
    QTest::newRow("editor deletes another charge") << editor << QByteArray("DELETE") << "drivers/%2/charges/%4"
                                                   << QJsonObject() << 403;
    QTest::newRow("viewer adds a contact") << viewer << QByteArray("POST") << "claims/%1/contacts"
                                           << QJsonObject{{"name", "ANN"}} << 403;
    QTest::newRow("editor adds a contact") << editor << QByteArray("POST") << "claims/%1/contacts"
                                           << QJsonObject{{"name", "ANN"}} << 200;
    QTest::newRow("viewer deletes a contact") << viewer << QByteArray("DELETE") << "claims/%1/contacts/1"
                                              << QJsonObject() << 403;
    QTest::newRow("editor deletes a contact") << editor << QByteArray("DELETE") << "claims/%1/contacts/1"
                                              << QJsonObject() << 200;
}

void TestSafetyStandIn::claimChildRights()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);

    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    const qint64 claim = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(0);
    const qint64 driver = call("GET", QStringLiteral("claims/%1").arg(claim), m_admin).object().value("driverId").toInteger();
    const qint64 booked = idsOf(rows(QStringLiteral("claims/%1/driver-charges/list?fields=id").arg(claim), m_admin)).value(0);
    // Looks for a charge of the same driver that isn't the claim's, and keeps the last one found.
    // It stays 0 if there is none, which matters just to the row whose path has "%4", hence the
    // check for that placeholder.
    qint64 other = 0;
    for (const qint64 id : idsOf(rows(QStringLiteral("drivers/%1/charges/list?fields=id").arg(driver), m_admin))) {
        if (id != booked)
            other = id;
    }
    QVERIFY(claim > 0 && driver > 0 && booked > 0);
    if (path.contains(u"%4"))
        QVERIFY(other > 0);
    path.replace(u"%1"_s, QString::number(claim)).replace(u"%2"_s, QString::number(driver));
    path.replace(u"%3"_s, QString::number(booked)).replace(u"%4"_s, QString::number(other));
    // A missing or null "claimId" reads as 0 and is left alone, so the row that sends null really
    // sends null. Nothing but the -1 is replaced: {"claimId": -1, "rate": 40} goes out with the id
    // of the first claim.
    if (body.value("claimId").toInteger() == -1)
        body.insert("claimId", claim);
    const Headers who = userWith(keys);
    const Reply reply = method == "POST" || method == "PUT" ? m_server.callJson(method, path, body, who)
                                                            : call(method, path, who);
    QVERIFY2(reply.status == status,
             qPrintable(QString::number(reply.status) + u' ' + reply.object().value("message").toString()));
    // The claim counts what it holds.
    if (status == 200 && path.contains(u"/charges")) {
        // The claim starts with one booked charge: a POST makes it 2, a DELETE 0, and a PUT leaves
        // it at 1. The number is read in two places, the record's extra data and the counters,
        // which must agree.
        const qint64 expected = method == "POST" ? 2 : method == "DELETE" ? 0 : 1;
        QCOMPARE(call("GET", QStringLiteral("claims/%1?extraData=true").arg(claim), m_admin)
                     .object().value("extraData").toObject().value("countCharges").toInteger(),
                 expected);
        QCOMPARE(call("GET", QStringLiteral("claims/%1/counters").arg(claim), m_admin).object().value("charges").toInt(),
                 int(expected));
    }
}

void TestSafetyStandIn::demoInspections()
{
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    // At least two inspections are asked for and not an exact number, so more can be added to the
    // demo behind the first without touching this test.
    const QJsonArray inspections = rows(u"inspections/list?fields=id,status,level&sort=id"_s, m_admin);
    QVERIFY(inspections.size() >= 2);
    for (const QJsonValue &row : inspections) {
        QVERIFY(QStringList({"Open", "Pending", "Close"}).contains(row["status"].toString()));
        QVERIFY(QStringList({"Full", "Walkaround", "DriverOnly", "VehicleOnly"}).contains(row["level"].toString()));
    }
    for (const QJsonValue &row : rows(u"tickets/list?fields=id,status,courtResult"_s, m_admin))
        QVERIFY(QStringList({"Open", "Pending", "Close"}).contains(row["status"].toString()));
    // The first inspection found two violations and led to a ticket.
    const qint64 first = inspections.first()["id"].toInteger();
    QCOMPARE(call("GET", QStringLiteral("inspections/%1/counters?tabs=violations,tickets").arg(first), m_admin).object(),
             QJsonObject({{"violations", 2}, {"tickets", 1}}));
    // The two violations are read in order of their ids: the first concerns unit "1" and the last
    // unit "D". Together with the count of 2 above this fixes the unit of both.
    const QJsonArray units = rows(QStringLiteral("inspections/%1/violations/list?fields=unit&sort=id").arg(first), m_admin);
    QCOMPARE(units.first()["unit"].toString(), u"1"_s);
    QCOMPARE(units.last()["unit"].toString(), u"D"_s);
}

void TestSafetyStandIn::vehicleInspectionLinks()
{
    // Two Outbound inspections; an Inbound one takes the first back.
    QList<qint64> ids;
    // The first inspection gets extra keys that are read back later, the second nothing but its
    // type. The first will be taken by the Inbound one while the second stays free, so each check
    // has a counterexample.
    for (const QJsonObject &body : {QJsonObject{{"type", "Outbound"}, {"oilLevel", true}, {"stickerTypes", QJsonArray{0, 4}}},
                                    QJsonObject{{"type", "Outbound"}}}) {
        const Reply reply = m_server.callJson("POST", u"vehicle-inspections"_s, body, m_admin);
        QCOMPARE(reply.status, 200);
        ids.append(reply.object().value("id").toInteger());
    }
    // The link is stored on the Inbound inspection, which names the Outbound one. The other
    // direction isn't sent; it is read below as "inboundId" in the extra data of the Outbound
    // inspection.
    const Reply inbound = m_server.callJson(
        "POST", u"vehicle-inspections"_s, {{"type", "Inbound"}, {"outboundInspectionId", ids.first()}}, m_admin);
    QCOMPARE(inbound.status, 200);
    const qint64 inboundId = inbound.object().value("id").toInteger();

    const QJsonObject first = call("GET", QStringLiteral("vehicle-inspections/%1?extraData=true").arg(ids.first()),
                                   m_admin).object();
    QCOMPARE(first.value("extraData").toObject().value("inboundId").toInteger(), inboundId);
    // The undeclared keys of an inspection come back as sent.
    QCOMPARE(first.value("oilLevel"), QJsonValue(true));
    QCOMPARE(first.value("stickerTypes").toArray(), QJsonArray({0, 4}));
    // Both the free Outbound inspection and the Inbound one itself must give "inboundId" as an
    // explicit null. A missing key would be undefined, for which isNull() is false, so leaving it
    // out fails as well.
    for (const qint64 id : {ids.last(), inboundId}) {
        const QJsonObject other = call("GET", QStringLiteral("vehicle-inspections/%1?extraData=true").arg(id),
                                       m_admin).object();
        QVERIFY(other.value("extraData").toObject().value("inboundId").isNull());
    }
    // A plain GET carries no "extraData".
    QVERIFY(!call("GET", QStringLiteral("vehicle-inspections/%1").arg(ids.first()), m_admin).object().contains("extraData"));

    // The look-up of an Inbound inspection offers only the Outbound ones still free.
    QUrlQuery query;
    query.addQueryItem("fields", "id");
    query.addQueryItem("search", R"({"id":{"$insql":"inboundOutboundFilter"}})");
    // Membership is tested and not the whole list, since other inspections may be on offer too. Of
    // the three made here one must be offered: the taken Outbound one and the Inbound one must be
    // absent.
    const QList<qint64> offered = idsOf(rows(u"vehicle-inspections/list?"_s + query.toString(QUrl::FullyEncoded), m_admin));
    QVERIFY(offered.contains(ids.last()));
    QVERIFY(!offered.contains(ids.first()));
    QVERIFY(!offered.contains(inboundId));

    // Unlinking frees the first again.
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("vehicle-inspections/%1").arg(inboundId),
                               {{"outboundInspectionId", QJsonValue::Null}}, m_admin).status, 200);
    QVERIFY(idsOf(rows(u"vehicle-inspections/list?"_s + query.toString(QUrl::FullyEncoded), m_admin)).contains(ids.first()));
}

void TestSafetyStandIn::signatureGeneration_data()
{
    // A small real PNG is made in memory, so the test needs no image file. The fill comes first
    // because a new QImage holds undefined pixels until it is written to.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray png;
    // The buffer writes straight into `png` and has to be open for writing before the image is
    // saved. The rows below copy the bytes after that.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<int>("status");
    // The one row that is accepted: the part must be the text of a data URL with the PNG prefix,
    // and its Base64 must decode to a PNG. Each row after it breaks a single one of these
    // conditions.
    QTest::newRow("PNG data URL") << QByteArray("data:image/png;base64," + png.toBase64()) << 200;
    QTest::newRow("raw PNG bytes") << png << 400;
    // The bytes are still a proper PNG; just the announced type differs. The 400 therefore comes
    // from the prefix.
    QTest::newRow("JPEG data URL") << QByteArray("data:image/jpeg;base64," + png.toBase64()) << 400;
    QTest::newRow("not Base64") << QByteArray("data:image/png;base64,@@@@") << 400;
    // Prefix and Base64 are both correct here, but they decode to the five letters of "hello". The
    // decoded content itself has to be looked at to refuse it.
    QTest::newRow("Base64 of text") << QByteArray("data:image/png;base64," + QByteArray("hello").toBase64()) << 400;
}

void TestSafetyStandIn::signatureGeneration()
{
    QFETCH(QByteArray, part);
    QFETCH(int, status);
    // Every row signs an inspection of its own, so the list of files starts empty and the counts
    // of 0 and 1 need no reset.
    const Reply created = m_server.callJson("POST", u"vehicle-inspections"_s, {{"type", "Outbound"}}, m_admin);
    const qint64 id = created.object().value("id").toInteger();
    const QString files = QStringLiteral("vehicle-inspections/%1/files/list?fields=id,name,contentType").arg(id);

    const Reply reply = postForm(QStringLiteral("vehicle-inspections/%1/generate").arg(id), u"signature.png"_s, part, m_admin);
    QCOMPARE(reply.status, status);
    const QJsonArray filed = rows(files, m_admin);
    if (status != 200) {
        // A refused signature files nothing.
        QCOMPARE(filed.size(), 0);
        return;
    }
    // The file takes its name from the form, and its type must be image/png. One signature makes
    // exactly one file.
    QCOMPARE(filed.size(), 1);
    QCOMPARE(filed.first()["name"].toString(), u"signature.png"_s);
    QCOMPARE(filed.first()["contentType"].toString(), u"image/png"_s);
    const Reply content = call("GET", QStringLiteral("vehicle-inspections/%1/files/%2/file")
                                          .arg(id).arg(filed.first()["id"].toInteger()), m_admin);
    // The stored file must begin with the bytes of a PNG and not with "data:image/png", which
    // proves that it was decoded before being filed. In the literal, "\x89" ends at the P, as that
    // letter isn't a hex digit.
    QVERIFY(content.body.startsWith("\x89PNG"));

    // Signing needs the right to change inspections; no inspection, nothing to sign.
    QCOMPARE(postForm(QStringLiteral("vehicle-inspections/%1/generate").arg(id), u"signature.png"_s, part,
                      userWith({u"vehicle_inspections_view"_s})).status, 403);
    QCOMPARE(postForm(u"vehicle-inspections/999999/generate"_s, u"signature.png"_s, part, m_admin).status, 404);
}

void TestSafetyStandIn::multipointWorkOrder()
{
    // Two inspections are made, and one work order that names the first. The second is the
    // control: it must show no work order before and after the attempt to write one.
    const qint64 named = m_server.callJson("POST", u"multipoint-inspections"_s, {{"miles", 1200}}, m_admin)
                             .object().value("id").toInteger();
    const qint64 alone = m_server.callJson("POST", u"multipoint-inspections"_s, {{"miles", 5}}, m_admin)
                             .object().value("id").toInteger();
    const Reply order = m_server.callJson("POST", u"work-orders"_s, {{"multipointInspectionId", named}}, m_admin);
    QCOMPARE(order.status, 200);
    const qint64 orderId = order.object().value("id").toInteger();

    // The encoded part reads {"workOrders":true}. It is added behind the finished path and not put
    // through arg(), which would take the "%22" and "%3" inside it for placeholders.
    const QString relations = u"?relations=%7B%22workOrders%22%3Atrue%7D&mergeRelations=true"_s;
    const QJsonObject read = call("GET", QStringLiteral("multipoint-inspections/%1").arg(named) + relations, m_admin).object();
    // The link is seen in two forms: "workOrderId" on the inspection itself and one entry in the
    // merged "workOrders" list. For the inspection without an order the id must be an explicit
    // null.
    QCOMPARE(read.value("workOrderId").toInteger(), orderId);
    QCOMPARE(read.value("workOrders").toArray().size(), 1);
    QVERIFY(call("GET", QStringLiteral("multipoint-inspections/%1").arg(alone) + relations, m_admin)
                .object().value("workOrderId").isNull());
    // A "workOrderId" sent by a client changes nothing: the work order names the inspection.
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("multipoint-inspections/%1").arg(alone), {{"workOrderId", orderId}},
                               m_admin).status, 200);
    QVERIFY(call("GET", QStringLiteral("multipoint-inspections/%1").arg(alone) + relations, m_admin)
                .object().value("workOrderId").isNull());
}

void TestSafetyStandIn::demoVehicleInspections()
{
    m_server.reset();
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator), StandInServer::kFreightTenant);
    // The first two by id belong together: an Outbound inspection followed by the Inbound one that
    // names it. The pair is then checked from the other end through "inboundId", so a demo link
    // that is stored but not found in reverse fails.
    const QJsonArray list = rows(u"vehicle-inspections/list?fields=id,type,outboundInspectionId&sort=id"_s, m_admin);
    QVERIFY(list.size() >= 2);
    const qint64 outbound = list.at(0)["id"].toInteger();
    const qint64 inbound = list.at(1)["id"].toInteger();
    QCOMPARE(list.at(0)["type"].toString(), u"Outbound"_s);
    QCOMPARE(list.at(1)["type"].toString(), u"Inbound"_s);
    QCOMPARE(list.at(1)["outboundInspectionId"].toInteger(), outbound);
    QCOMPARE(call("GET", QStringLiteral("vehicle-inspections/%1?extraData=true").arg(outbound), m_admin)
                 .object().value("extraData").toObject().value("inboundId").toInteger(), inbound);
    for (const qint64 id : {outbound, inbound}) {
        QCOMPARE(call("GET", QStringLiteral("vehicle-inspections/%1/counters?tabs=photos").arg(id), m_admin).object(),
                 QJsonObject({{"photos", 1}}));
    }
    // A list must carry "workOrderId" just as the single record does; here it is asked for as a
    // column, with no relations in the request.
    const QJsonArray multipoint = rows(u"multipoint-inspections/list?fields=id,workOrderId&sort=id"_s, m_admin);
    QVERIFY(!multipoint.isEmpty());
    QVERIFY(multipoint.first()["workOrderId"].toInteger() > 0);
}

// A list names an inspection's truck, driver, trailer, customer and user as they
// stand in those records, for a new inspection as for a demo one.
void TestSafetyStandIn::listedNamesFollowTheRecords()
{
    // Takes the first record of each collection together with the name that its own list shows.
    // These are the expected values, so the test doesn't depend on what the demo calls them.
    const QJsonObject truck = rows(u"trucks/list?fields=id,unitNumber&sort=id"_s, m_admin).at(0).toObject();
    const QJsonObject driver = rows(u"drivers/list?fields=id,driverFullName&sort=id"_s, m_admin).at(0).toObject();
    const QJsonObject trailer = rows(u"trailers/list?fields=id,unitNumber&sort=id"_s, m_admin).at(0).toObject();
    const QJsonObject customer = rows(u"customers/list?fields=id,name&sort=id"_s, m_admin).at(0).toObject();
    const QJsonObject user = rows(u"users/list?fields=id,name&sort=id"_s, m_admin).at(0).toObject();
    // An empty name would match an empty column and prove nothing, hence the check for the two
    // that are compared through the list.
    QVERIFY(!truck.value("unitNumber").toString().isEmpty());
    QVERIFY(!driver.value("driverFullName").toString().isEmpty());

    // The body names its records by id and sends no names. Whatever name appears later has been
    // looked up from the id.
    const qint64 inspection = m_server.callJson("POST", u"vehicle-inspections"_s,
                                                {{"type", "Outbound"}, {"truckId", truck.value("id")},
                                                 {"driverId", driver.value("id")}, {"userId", user.value("id")}},
                                                m_admin).object().value("id").toInteger();
    QVERIFY(inspection > 0);
    QJsonObject listed;
    // Searches for the new inspection among all the rows received. If it isn't there, `listed`
    // stays empty and the first comparison fails, as the truck's number is known not to be empty.
    for (const QJsonValue row : rows(u"vehicle-inspections/list?fields=id,truckUnitNumber,driverName,userName"_s, m_admin)) {
        if (row["id"].toInteger() == inspection)
            listed = row.toObject();
    }
    QCOMPARE(listed.value("truckUnitNumber").toString(), truck.value("unitNumber").toString());
    QCOMPARE(listed.value("driverName").toString(), driver.value("driverFullName").toString());
    QCOMPARE(listed.value("userName").toString(), user.value("name").toString());
    // Names are never written by a client: the record's own ids decide them.
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("vehicle-inspections/%1").arg(inspection),
                               {{"truckUnitNumber", "NOT-A-TRUCK"}}, m_admin).status, 200);
    QCOMPARE(call("GET", QStringLiteral("vehicle-inspections/%1").arg(inspection), m_admin)
                 .object().value("truckUnitNumber").toString(), truck.value("unitNumber").toString());

    // The same rule for multi-point inspections, with a trailer and a customer in place of the
    // truck and driver. Here the names are read from the single record and not from a list.
    const qint64 multipoint = m_server.callJson("POST", u"multipoint-inspections"_s,
                                                {{"miles", 10}, {"trailerId", trailer.value("id")},
                                                 {"customerId", customer.value("id")}, {"userId", user.value("id")}},
                                                m_admin).object().value("id").toInteger();
    const QJsonObject read = call("GET", QStringLiteral("multipoint-inspections/%1").arg(multipoint), m_admin).object();
    QCOMPARE(read.value("trailerUnitNumber").toString(), trailer.value("unitNumber").toString());
    QCOMPARE(read.value("customerName").toString(), customer.value("name").toString());
    QCOMPARE(read.value("userName").toString(), user.value("name").toString());

    // The demo multi-point inspections name a user and a customer, so their editor opens with both.
    const QJsonArray demo = rows(u"multipoint-inspections/list?fields=id,userId,userName,customerName&sort=id"_s, m_admin);
    QVERIFY(!demo.isEmpty());
    QVERIFY(demo.at(0)["userId"].toInteger() > 0);
    QVERIFY(!demo.at(0)["userName"].toString().isEmpty());
    QVERIFY(!demo.at(0)["customerName"].toString().isEmpty());
}

void TestSafetyStandIn::namesFollowTheLinkedRecords_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("targetName");
    // One line for each link: the id field, the name field shown beside it, the collection the id
    // points into, and the field there that holds the name. The target isn't always what the field
    // suggests: "padaCompanyId", "towingCompanyId" and "shopId" point to vendors, while
    // "companyId" points to companies.
    const struct
    {
        const char *key, *name, *target, *targetName;
    } links[] = {{"claimantId", "claimantName", "vendors", "name"},
                 {"driverId", "driverName", "drivers", "driverFullName"},
                 {"truckId", "truckUnitNumber", "trucks", "unitNumber"},
                 {"trailerId", "trailerUnitNumber", "trailers", "unitNumber"},
                 {"locationId", "locationName", "locations", "name"},
                 {"towingLocationId", "towingLocationName", "locations", "name"},
                 {"companyId", "companyName", "companies", "name"},
                 {"defenderId", "defenderName", "vendors", "name"},
                 {"coordinatorId", "coordinatorName", "users", "name"},
                 {"towingCompanyId", "towingCompanyName", "vendors", "name"},
                 {"padaCompanyId", "padaCompanyName", "vendors", "name"},
                 {"shopId", "shopName", "vendors", "name"},
                 {"invoicingCompanyId", "invoicingCompanyName", "companies", "name"},
                 {"payToId", "payToName", "vendors", "name"}};
    // Says which collection has which of the links. A key written here but absent from the table
    // above makes no row and raises no error, so a new link has to be entered in both.
    const QHash<QString, QStringList> keysOf{
        {"claims",
         {"claimantId", "driverId", "truckId", "trailerId", "locationId", "towingLocationId", "companyId",
          "coordinatorId", "towingCompanyId"}},
        {"accidents",
         {"claimantId", "driverId", "truckId", "trailerId", "locationId", "towingLocationId", "padaCompanyId"}},
        {"tickets", {"driverId", "truckId", "trailerId", "companyId", "defenderId"}},
        {"inspections", {"driverId", "truckId", "trailerId", "companyId", "defenderId"}},
        // A truck's maintenance names its unit, driver and shop the same way.
        {"maintenances", {"driverId", "truckId", "trailerId", "shopId"}},
        {"fuel-cards", {"driverId", "truckId"}},
        {"transponders", {"driverId", "truckId"}},
        {"users", {"invoicingCompanyId", "payToId"}}};
    // The collections are written out again, because a QHash has no fixed order and the rows
    // should run in the same order each time. A collection added to the hash alone is therefore
    // not tested.
    for (const QString collection : {"claims", "accidents", "tickets", "inspections", "maintenances", "fuel-cards",
                                     "transponders", "users"}) {
        for (const auto &link : links) {
            // The 36 rows come from this filter, nine of them for claims. A row is named after the
            // collection and the name field, "claims driverName" for instance, so a failure tells
            // at once which link is broken.
            if (keysOf.value(collection).contains(QLatin1String(link.key)))
                QTest::addRow("%s %s", qPrintable(collection), link.name)
                    << collection << QString(link.key) << QString(link.name) << QString(link.target)
                    << QString(link.targetName);
        }
    }
}

void TestSafetyStandIn::namesFollowTheLinkedRecords()
{
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, targetName);
    // The last two linked records: names no demo record of the collection carries by chance.
    const QJsonArray targets = rows(QStringLiteral("%1/list?fields=id,%2&sort=id||DESC&limit=2").arg(target, targetName),
                                    m_admin);
    // Two records with different names are needed: the first goes into the changed record and the
    // second into a new one. If both had the same name, a value left over from the first step
    // could pass for the second.
    QCOMPARE(targets.size(), 2);
    const QString nameOf[] = {targets.at(0)[targetName].toString(), targets.at(1)[targetName].toString()};
    QVERIFY(!nameOf[0].isEmpty() && !nameOf[1].isEmpty() && nameOf[0] != nameOf[1]);
    const qint64 record = idsOf(rows(collection + QStringLiteral("/list?fields=id&sort=id"), m_admin)).value(0);
    QVERIFY(record > 0);
    const QString path = QStringLiteral("%1/%2").arg(collection).arg(record);
    // Reads the name as the list shows it. The text returned for a missing row differs from an
    // empty name, so a failure tells whether the record was not listed or was listed without its
    // name.
    const auto listed = [&](qint64 id) {
        for (const QJsonValue row : rows(QStringLiteral("%1/list?fields=id,%2&limit=0").arg(collection, name), m_admin)) {
            if (row["id"].toInteger() == id)
                return row[name].toString();
        }
        return QStringLiteral("(not listed)");
    };

    // A changed link shows the newly linked record's name in the record and its list.
    Reply saved = m_server.callJson("PUT", path, {{key, targets.at(0)["id"]}, {name, "Typed By Hand"}}, m_admin);
    QVERIFY2(saved.status == 200, saved.body.constData());
    QCOMPARE(saved.object().value(name).toString(), nameOf[0]);
    QCOMPARE(call("GET", path, m_admin).object().value(name).toString(), nameOf[0]);
    QCOMPARE(listed(record), nameOf[0]);
    // A new record names its linked record too.
    saved = m_server.callJson("POST", collection, {{key, targets.at(1)["id"]}}, m_admin);
    QVERIFY2(saved.status == 200, saved.body.constData());
    const qint64 created = saved.object().value("id").toInteger();
    QCOMPARE(call("GET", QStringLiteral("%1/%2").arg(collection).arg(created), m_admin).object().value(name).toString(),
             nameOf[1]);
    QCOMPARE(listed(created), nameOf[1]);
    // A record whose link is cleared names no one.
    QCOMPARE(m_server.callJson("PUT", path, {{key, QJsonValue::Null}}, m_admin).object().value(name).toString(), QString());
    QCOMPARE(call("DELETE", QStringLiteral("%1/%2").arg(collection).arg(created), m_admin).status, 200);
}

void TestSafetyStandIn::claimDatesAreStamped()
{
    // With the clock standing still, two stamps differ by exactly the seconds given to
    // advanceClock(). On a running clock the equality checks below would depend on how fast the
    // test runs.
    m_server.freezeClock(true);
    const Reply created = m_server.callJson("POST", u"claims"_s, {{"description", "Dented trailer door"}}, m_admin);
    QVERIFY2(created.status == 200, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();
    const QString path = QStringLiteral("claims/%1").arg(id);
    // Reads a date field from the server each time it is called and turns it into a QDateTime, so
    // dates are compared as moments. It looks at the new claim alone; the older one is read
    // separately below.
    const auto stamp = [&](const char *field) {
        return QDateTime::fromString(call("GET", path, m_admin).object().value(field).toString(), Qt::ISODate);
    };
    const QDateTime made = stamp("createdDate");
    QVERIFY(made.isValid());
    // The frozen time must lie within 600 seconds, ten minutes, of the real time in either
    // direction. A rough check is enough to rule out a fixed demo date.
    QVERIFY(qAbs(made.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    QCOMPARE(stamp("modifiedDate"), made);

    // An older claim edited later rises to the top of the list, newest first; its creation stays.
    const qint64 older = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(0);
    const QString olderPath = QStringLiteral("claims/%1").arg(older);
    const QJsonValue olderCreated = call("GET", olderPath, m_admin).object().value("createdDate");
    m_server.advanceClock(120);
    // The request brings its own dates from 2001 beside a real change. Neither may be kept: the
    // modification is stamped with the server's time, 120 seconds after `made`, and the creation
    // stays what it was before.
    QCOMPARE(m_server.callJson("PUT", olderPath, {{"description", "Pallets thawed, reefer log attached"},
                                                  {"createdDate", "2001-01-01T00:00:00"},
                                                  {"modifiedDate", "2001-01-01T00:00:00"}},
                               m_admin).status,
             200);
    const QJsonObject edited = call("GET", olderPath, m_admin).object();
    QCOMPARE(QDateTime::fromString(edited.value("modifiedDate").toString(), Qt::ISODate), made.addSecs(120));
    QCOMPARE(edited.value("createdDate"), olderCreated);
    // No "sort" is given, so this is the order a claims list has by itself: the claim edited at
    // 120 seconds stands before the one made at 0, although its id is lower.
    QCOMPARE(idsOf(rows(u"claims/list?fields=id&limit=2"_s, m_admin)), (QList<qint64>{older, id}));
    // A save that changes nothing leaves the stamp.
    m_server.advanceClock(60);
    QCOMPARE(m_server.callJson("PUT", olderPath, {{"description", "Pallets thawed, reefer log attached"}}, m_admin).status,
             200);
    QCOMPARE(call("GET", olderPath, m_admin).object().value("modifiedDate"), edited.value("modifiedDate"));
    // The clock runs again for the tests that follow, and the claim made here is deleted.
    m_server.freezeClock(false);
    QCOMPARE(call("DELETE", path, m_admin).status, 200);
}

void TestSafetyStandIn::claimBrokerIsTheOrdersCustomer()
{
    const QJsonArray orders = rows(u"orders/list?fields=id,billCustomerId&sort=id||DESC&limit=50"_s, m_admin);
    QJsonObject order;
    // Each match overwrites the one before. As the orders come with the highest id first, the
    // order kept is the one with the lowest id among the fifty that has a customer to bill.
    for (const QJsonValue row : orders) {
        if (row["billCustomerId"].toInteger() > 0)
            order = row.toObject();
    }
    QVERIFY(!order.isEmpty());
    // The expected broker is read from the customer's own record, through the id in the order and
    // not through a name that the order might show.
    const QString customer = call("GET", QStringLiteral("customers/%1").arg(order["billCustomerId"].toInteger()), m_admin)
                                 .object()
                                 .value("name")
                                 .toString();
    QVERIFY(!customer.isEmpty());
    const qint64 claim = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(1);
    const QString path = QStringLiteral("claims/%1").arg(claim);
    // The hand-typed broker is sent together with the order's id. The request is accepted, but the
    // name read back must be the customer's.
    QCOMPARE(m_server.callJson("PUT", path, {{"orderId", order["id"]}, {"brokerName", "Typed By Hand"}}, m_admin).status,
             200);
    QCOMPARE(call("GET", path, m_admin).object().value("brokerName").toString(), customer);
}

// A driver's full name is his first and last name as they are now, however he came
// to be: renamed, added (a full name sent along is not his) or imported. The
// driver picker finds him by it, and a claim and a truck that name him show it.
void TestSafetyStandIn::driverNamesFollowFirstAndLast_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    // The column holds a whole document, because two rows send an object and the import sends an
    // array of drivers.
    QTest::addColumn<QJsonDocument>("body");
    QTest::addColumn<QString>("typed");   // what the picker is given
    QTest::addColumn<QString>("licence"); // how an imported driver is found
    // The rows give three kinds of path, and the test tells by them where the driver comes from: a
    // number names an existing driver, "drivers" makes a new one, and "drivers/bulk" imports. The
    // last row also searches by surname, so the picker must find a later word of the name.
    QTest::newRow("renamed") << QByteArray("PUT") << "drivers/4" << QJsonDocument(QJsonObject{{"firstName", "Lindsey"}})
                             << "Lindsey" << QString();
    QTest::newRow("added") << QByteArray("POST") << "drivers"
                           << QJsonDocument(QJsonObject{{"firstName", "Ada"}, {"lastName", "Newman"},
                                                        {"driverFullName", "Typed By Hand"}})
                           << "Ada" << QString();
    QTest::newRow("imported") << QByteArray("POST") << "drivers/bulk"
                              << QJsonDocument(QJsonArray{QJsonObject{{"firstName", "Chidi"}, {"lastName", "OKAFOR"},
                                                                      {"licenseNumber", "NAMES-OKA-1"}}})
                              << "OKAFOR" << "NAMES-OKA-1";
}

void TestSafetyStandIn::driverNamesFollowFirstAndLast()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonDocument, body);
    QFETCH(QString, typed);
    QFETCH(QString, licence);
    // The body goes through the plain call(), which is given bytes, so the JSON type has to be set
    // by hand. The headers are added to a copy and m_admin keeps its own.
    const Headers json = m_admin + Headers{{"Content-Type", "application/json"}};
    // Finds the truck a driver is on, or 0 if there is none. The last line spells out qint64(0)
    // because all returns of a lambda without a declared type must have the same type.
    const auto truckOf = [&](qint64 driver) {
        for (const QJsonValue row : rows(u"trucks/list?fields=id,driverId&limit=0"_s, m_admin)) {
            if (row["driverId"].toInteger() == driver)
                return row["id"].toInteger();
        }
        return qint64(0);
    };
    // A driver already on a truck and in a claim is renamed under them.
    qint64 driver = path.section(u'/', 1).toLongLong();
    const qint64 claim = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(2);
    QVERIFY(claim > 0);
    qint64 truck = driver > 0 ? truckOf(driver) : 0;
    // For an existing driver the truck and the claim must name him before he is renamed. The test
    // then shows that names already standing elsewhere change with him, and not just that a newly
    // set link finds the right one.
    if (driver > 0) {
        QVERIFY(truck > 0);
        QCOMPARE(m_server.callJson("PUT", QStringLiteral("claims/%1").arg(claim), {{"driverId", driver}}, m_admin).status, 200);
    }

    const Reply written = m_server.call(method, path, body.toJson(QJsonDocument::Compact), json);
    QVERIFY2(written.status == 200, written.body.constData());
    // The import answers with a count and isn't read for ids, so the new driver is looked up by
    // the licence number that the row sent. In the "added" row the id comes from the reply, and in
    // the "renamed" row it is already known.
    if (!licence.isEmpty()) {
        QCOMPARE(written.object().value("insertedCount").toInt(), 1);
        for (const QJsonValue row : rows(u"drivers/list?fields=id,licenseNumber&limit=0"_s, m_admin)) {
            if (row["licenseNumber"].toString() == licence)
                driver = row["id"].toInteger();
        }
    } else if (driver == 0) {
        driver = written.object().value("id").toInteger();
    }
    QVERIFY(driver > 0);
    const QJsonObject record = call("GET", QStringLiteral("drivers/%1").arg(driver), m_admin).object();
    // The expected name is put together from the two parts as the server now holds them. For the
    // renamed driver the row gives just the first name, and the surname is whatever the demo has;
    // `typed` is checked separately to prove that the change arrived.
    const QString name = record.value("firstName").toString() + u' ' + record.value("lastName").toString();
    QVERIFY(name.contains(typed));
    QCOMPARE(record.value("driverFullName").toString(), name);
    // For a new or imported driver the order is reversed: the driver is there first, and a truck
    // and the claim are made to name him afterwards. His id in the unit number keeps the trucks of
    // different rows apart.
    if (truck == 0) {
        // A new driver goes on a new truck.
        const Reply given = m_server.callJson("POST", u"trucks"_s,
                                              {{"unitNumber", QStringLiteral("NAMES-%1").arg(driver)}, {"driverId", driver}},
                                              m_admin);
        QVERIFY2(given.status == 200, given.body.constData());
        truck = given.object().value("id").toInteger();
        QCOMPARE(m_server.callJson("PUT", QStringLiteral("claims/%1").arg(claim), {{"driverId", driver}}, m_admin).status, 200);
    }

    // The picker's search: the name starting with what was typed, or a later word of it.
    const QJsonObject search{{"$or", QJsonArray{QJsonObject{{"driverFullName", QJsonObject{{"$starts", typed}}}},
                                               QJsonObject{{"driverFullName", QJsonObject{{"$cont", u' ' + typed}}}}}}};
    QUrlQuery query;
    query.addQueryItem("fields", "DISTINCT(id),id,driverFullName");
    query.addQueryItem("search", QString::fromUtf8(QJsonDocument(search).toJson(QJsonDocument::Compact)));
    // This path answers with a bare array and not with an object holding "items", so rows() can't
    // be used for it.
    const Reply picked = m_server.call("GET", "drivers/list/search?" + query.toString(QUrl::FullyEncoded), {}, m_admin);
    QCOMPARE(picked.status, 200);
    // Gathers every row that has the driver's id and doesn't stop at the first. Comparing the list
    // with one name then demands that he be offered exactly once, under his present name.
    QStringList found;
    for (const QJsonValue row : picked.json().array()) {
        if (row["id"].toInteger() == driver)
            found.append(row["driverFullName"].toString());
    }
    QCOMPARE(found, QStringList{name});
    QCOMPARE(call("GET", QStringLiteral("claims/%1").arg(claim), m_admin).object().value("driverName").toString(), name);
    QCOMPARE(call("GET", QStringLiteral("trucks/%1").arg(truck), m_admin).object().value("driverName").toString(), name);
    // The truck's own record was checked on the line above; the list is a second place that shows
    // the name and could be behind. Id and name must match in the same row.
    bool listed = false;
    for (const QJsonValue row : rows(u"trucks/list?fields=id,driverName&limit=0"_s, m_admin))
        listed = listed || (row["id"].toInteger() == truck && row["driverName"].toString() == name);
    QVERIFY(listed);
}

// The names a unit keeps of the records it names beside their ids follow them:
// a trailer names its truck and the truck's driver, a truck its trailer, a driver
// his truck and trailer, read alone and in their lists.
void TestSafetyStandIn::unitNamesFollowTheirRecords_data()
{
    // "<collection> <record> <field>=<value>": the records "first" and "second" (drivers),
    // "truck" and "other" (their trucks), "trailer" (on the first truck); "-" is no value.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("driver");  // the trailer's driver's name ("" for none)
    QTest::addColumn<QString>("truck");   // the trailer's truck
    QTest::addColumn<QString>("trailer"); // the first truck's and the first driver's trailer
    // The first row changes nothing and checks the names as the records were created; the others
    // each make one change to that same starting point.
    QTest::newRow("as made") << QString() << "Una Follow" << "T1" << "R1";
    QTest::newRow("driver renamed") << "drivers first firstName=Ulla" << "Ulla Follow" << "T1" << "R1";
    QTest::newRow("truck's driver changed") << "trucks truck driverId=second" << "Otto Other" << "T1" << "R1";
    // Clearing the truck's driver empties the name on the trailer too, although the trailer itself
    // isn't written. The trailer gets its driver by way of its truck.
    QTest::newRow("truck's driver taken off") << "trucks truck driverId=-" << "" << "T1" << "R1";
    // The trailer now takes both truck and driver from the other truck. The last column stays "R1"
    // because the first truck still holds its own link to the trailer, which this change doesn't
    // touch.
    QTest::newRow("trailer on the other truck") << "trailers trailer truckId=other" << "Otto Other" << "T2" << "R1";
    QTest::newRow("truck renumbered") << "trucks truck unitNumber=T1B" << "Una Follow" << "T1B" << "R1";
    QTest::newRow("trailer renumbered") << "trailers trailer unitNumber=R1B" << "Una Follow" << "T1" << "R1B";
}

void TestSafetyStandIn::unitNamesFollowTheirRecords()
{
    QFETCH(QString, change);
    QFETCH(QString, driver);
    QFETCH(QString, truck);
    QFETCH(QString, trailer);
    // Unit numbers of this row's own.
    const QString prefix = QStringLiteral("FOL%1-").arg(QTest::currentDataTag()).remove(u' ').remove(u'\'');
    // Gives the new record's id, or 0 if the server refused it. The loop after the five records
    // checks them all at once.
    const auto post = [&](const QString &path, const QJsonObject &body) {
        const Reply reply = m_server.callJson("POST", path, body, m_admin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : qint64(0);
    };
    // Gives an empty text on success and otherwise the server's answer. Compared with an empty
    // QByteArray, a failure then prints the reason and not just a status.
    const auto put = [&](const QString &path, const QJsonObject &body) {
        const Reply reply = m_server.callJson("PUT", path, body, m_admin);
        return reply.status == 200 ? QByteArray() : reply.body;
    };
    // Keeps the ids under the words that the rows use, so "second" in a change can be turned into
    // a record. The order of creation matters: a truck needs its driver's id and the trailer its
    // truck's.
    QHash<QString, qint64> ids;
    ids["first"] = post(u"drivers"_s, {{"firstName", "Una"}, {"lastName", "Follow"}});
    ids["second"] = post(u"drivers"_s, {{"firstName", "Otto"}, {"lastName", "Other"}});
    ids["truck"] = post(u"trucks"_s, {{"unitNumber", prefix + "T1"}, {"driverId", ids["first"]}});
    ids["other"] = post(u"trucks"_s, {{"unitNumber", prefix + "T2"}, {"driverId", ids["second"]}});
    ids["trailer"] = post(u"trailers"_s, {{"unitNumber", prefix + "R1"}, {"truckId", ids["truck"]}});
    for (const qint64 id : std::as_const(ids))
        QVERIFY(id > 0);
    // The truck was made before the trailer and could not name it then, so this link is added
    // afterwards, as are the first driver's truck and trailer. These are links in their own right,
    // stored beside the trailer's link to its truck.
    QCOMPARE(put(QStringLiteral("trucks/%1").arg(ids["truck"]), {{"trailerId", ids["trailer"]}}), QByteArray());
    QCOMPARE(put(QStringLiteral("drivers/%1").arg(ids["first"]), {{"truckId", ids["truck"]}, {"trailerId", ids["trailer"]}}),
             QByteArray());

    if (!change.isEmpty()) {
        // "trucks truck driverId=second" gives the collection "trucks", the record "truck", the
        // field "driverId" and the text "second".
        const QStringList parts = change.split(u' ');
        const QString field = parts.at(2).section(u'=', 0, 0);
        const QString text = parts.at(2).section(u'=', 1);
        // The order of the choices decides the meaning: "-" is null, a known record word becomes
        // that record's id, a unit number gets this row's prefix, and the remaining texts are sent
        // as they are. So "second" turns into an id, "T1B" into the prefixed number, and "Ulla"
        // stays "Ulla".
        const QJsonValue value = text == u"-" ? QJsonValue(QJsonValue::Null)
                                 : ids.contains(text) ? QJsonValue(ids.value(text))
                                 : field == u"unitNumber" ? QJsonValue(prefix + text)
                                                          : QJsonValue(text);
        QCOMPARE(put(QStringLiteral("%1/%2").arg(parts.at(0)).arg(ids.value(parts.at(1))), {{field, value}}), QByteArray());
    }

    // Each copy as the record and its list give it.
    const auto copies = [&](const QString &collection, qint64 id, const QStringList &fields) {
        QStringList read;
        const QJsonObject record = call("GET", QStringLiteral("%1/%2").arg(collection).arg(id), m_admin).object();
        QJsonObject listed;
        for (const QJsonValue row :
             rows(QStringLiteral("%1/list?fields=id,%2&limit=0").arg(collection, fields.join(u',')), m_admin)) {
            if (row["id"].toInteger() == id)
                listed = row.toObject();
        }
        for (const QString &field : fields)
            read << record.value(field).toString() << listed.value(field).toString();
        return read;
    };
    const QString truckNumber = prefix + truck;
    const QString trailerNumber = prefix + trailer;
    // The trailer's driver and truck are compared together, since both come by way of its link to
    // the truck. Where the row expects no driver, the empty string must appear in both places.
    QCOMPARE(copies(u"trailers"_s, ids["trailer"], {u"driverName"_s, u"truckUnitNumber"_s}),
             (QStringList{driver, driver, truckNumber, truckNumber}));
    QCOMPARE(copies(u"trucks"_s, ids["truck"], {u"trailerUnitNumber"_s}), (QStringList{trailerNumber, trailerNumber}));
    // The driver stays on the first truck (a trailer moving on names it no more).
    const QString driversTruck = truck == u"T2" ? prefix + u"T1"_s : truckNumber;
    QCOMPARE(copies(u"drivers"_s, ids["first"], {u"truckUnitNumber"_s, u"trailerUnitNumber"_s}),
             (QStringList{driversTruck, driversTruck, trailerNumber, trailerNumber}));
}

// A claim's own order and driver are answered, with what the claim page reads
// of them, to whoever may view the claim: one who edits claims, a user of the
// safety pages only, as to the administrator.
void TestSafetyStandIn::claimRelationsForItsViewers_data()
{
    // The second row is the narrow case: claims_view alone, with no right to drivers or orders.
    // The third uses the administrator, so all three must see the same values.
    QTest::addColumn<QString>("who"); // the right keys, blank separated; empty: the administrator
    QTest::newRow("claims editor") << "claims_view claims_edit accidents_view";
    QTest::newRow("claims viewer only") << "claims_view";
    QTest::newRow("administrator") << "";
}

void TestSafetyStandIn::claimRelationsForItsViewers()
{
    QFETCH(QString, who);
    // The third claim, on an invoiced order and with an owner-operator's driver.
    QJsonObject invoiced;
    // Looks for an order with both an invoice number and a customer, as the two are compared later
    // and an empty value or a 0 would prove little. The last match is kept.
    for (const QJsonValue row : rows(u"orders/list?fields=id,invoiceNumber,billCustomerId&limit=100000"_s, m_admin)) {
        if (!row["invoiceNumber"].toString().isEmpty() && row["billCustomerId"].toInteger() > 0)
            invoiced = row.toObject();
    }
    QVERIFY(!invoiced.isEmpty());
    qint64 ownerOperator = 0;
    // Whether a driver has an owner is given in his extra data, so each driver is read singly
    // until the list is through. The last one with an owner is used.
    for (const qint64 id : idsOf(rows(u"drivers/list?fields=id&limit=100000"_s, m_admin))) {
        if (call("GET", QStringLiteral("drivers/%1?extraData=true").arg(id), m_admin).object().value("extraData")["hasOwner"].toBool())
            ownerOperator = id;
    }
    QVERIFY(ownerOperator > 0);
    const qint64 claim = idsOf(rows(u"claims/list?fields=id&sort=id"_s, m_admin)).value(2);
    // The administrator sets up the claim, because the viewers of two of the rows may do less.
    // Their part is the single read below.
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("claims/%1").arg(claim),
                               {{"orderId", invoiced["id"]}, {"driverId", ownerOperator}}, m_admin).status, 200);

    Headers viewer = m_admin;
    // The words are split at the blanks into the list that userWith() expects. An empty text must
    // not get that far, as it would make a user with one empty key; it leaves the administrator in
    // place.
    if (!who.isEmpty())
        viewer = userWith(who.split(u' '));
    QVERIFY(!viewer.isEmpty());
    const QString relations = QString::fromUtf8(QUrl::toPercentEncoding(u"{\"driver\":true,\"order\":true}"_s));
    // The claim's id is put in before the encoded relations. These contain sequences such as
    // "%22", which a later arg() could take for placeholders, so they have to be the last value
    // filled in.
    const Reply reply = call("GET", QStringLiteral("claims/%1?relations=%2&mergeRelations=true&extraData=true").arg(claim).arg(relations),
                             viewer);
    QCOMPARE(reply.status, 200);
    const QJsonObject record = reply.object();
    // The merged order and driver must bring the fields the claim page reads, including the
    // driver's nested extra data. The invoice number is expected twice, inside the order and on
    // the claim itself.
    QCOMPARE(record["order"]["invoiceNumber"].toString(), invoiced["invoiceNumber"].toString());
    QCOMPARE(record["order"]["billCustomerId"].toInteger(), invoiced["billCustomerId"].toInteger());
    QCOMPARE(record["driver"]["id"].toInteger(), ownerOperator);
    QCOMPARE(record["driver"]["extraData"]["hasOwner"].toBool(), true);
    QCOMPARE(record["invoiceNumber"].toString(), invoiced["invoiceNumber"].toString());
}

// Supplies a main() with an application object that needs no display; making a QImage in memory
// works without one. The include below it is needed because a class with Q_OBJECT is declared in
// this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestSafetyStandIn)
#include "tst_safetystandin.moc"
