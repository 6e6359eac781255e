// The stand-in's load-board peer over real HTTP on 127.0.0.1: who may search,
// book and cancel, the drafts it refuses, the accounts of other tenants, and a new
// order's stops refused as a whole.
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

// Fills a stop with defaults and lays the keys of `where` over them, so a caller names just what
// its case is about. An empty `where` gives a stop with a type, status, priority and date but no
// place, which several rows rely on to be refused.
QJsonObject stop(const QJsonObject &where, const QJsonValue &date = QStringLiteral("2026-12-21T14:00:00-06:00"))
{
    QJsonObject object{{"type", "OrderPickup"}, {"status", "InProgress"}, {"priority", 1}, {"scheduledDateFrom", date}};
    // insert() replaces a key that is already there, so `where` wins over the defaults, the date
    // included.
    for (auto it = where.begin(); it != where.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Shared by the tests as the valid stop, so that a refusal comes from what a row changes.
// orderStopsRefusedAsAWhole() also searches for this street address, so a change here must be made
// there too.
const QJsonObject kAddress{{"location", QJsonObject{{"name", "Gate 3"}, {"address", "9 Yard Rd"}, {"city", "WACO"},
                                                    {"state", "TX"}, {"zip", "76701"}, {"country", "US"},
                                                    {"latitude", "31.55"}, {"longitude", "-97.14"}}}};

} // namespace

// Qt Test runs the slots in the order they are declared, against one server that lives as long as
// the test object. What one test books or creates is therefore still there for the next.
class TestServerLoadBoards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rights_data();
    void rights();
    void otherTenantsAccountRefused();
    void draftsRefused_data();
    void draftsRefused();
    void cancelOnlyOwnRunningBooking();
    void loadBookedOnce();
    void orderStopsRefusedAsAWhole_data();
    void orderStopsRefusedAsAWhole();
    void truckPostingRefused_data();
    void truckPostingRefused();

private:
    Reply post(const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        return m_server.callJson("POST", path, body, headers);
    }
    // Lists the accounts visible to `headers`, but always under m_company, so it suits callers of
    // the freight tenant.
    QJsonObject searchBody(const Headers &headers) const;
    // The first truck of the caller's tenant that names a DAT posting, and that posting.
    QPair<qint64, QString> postedTruck(const Headers &headers) const;

    StandInServer m_server;
    Headers m_admin;
    Headers m_dispatcher;
    // Signed in with the same administrator constant as m_admin but to the logistics tenant; it
    // supplies the accounts, locations and postings that the freight tenant must not reach.
    Headers m_logistics;
    // Stays 0 until initTestCase() has read it from the server; the request bodies built later
    // depend on it.
    qint64 m_company = 0;
};

void TestServerLoadBoards::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    m_dispatcher = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kDispatcher),
                                                                 m_server.demoPassword(),
                                                                 QLatin1String(StandInServer::kFreightTenant)));
    m_logistics = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                                m_server.demoPassword(),
                                                                QLatin1String(StandInServer::kLogisticsTenant)));
    // A failure here makes Qt Test skip the remaining tests, which could otherwise report refusals
    // that have nothing to do with the rights they check.
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty() && !m_logistics.isEmpty());
    const QJsonArray companies = m_server.call("GET", QStringLiteral("load-boards/companies"), {}, m_admin).json().array();
    // Exactly one company is required, so that taking the first one below is no arbitrary choice.
    QCOMPARE(companies.size(), 1);
    QCOMPARE(companies.first()["name"].toString(), QStringLiteral("Northwind Freight LLC"));
    m_company = companies.first()["id"].toInteger();
}

QJsonObject TestServerLoadBoards::searchBody(const Headers &headers) const
{
    const QJsonArray accounts = m_server.call("GET", QStringLiteral("load-boards/company-providers?companyId=%1").arg(m_company), {},
                                              headers).json().array();
    QJsonArray ids;
    for (const QJsonValue &account : accounts)
        ids.append(account["id"]);
    // If the accounts cannot be read, `ids` is simply empty; the helper itself reports no error.
    return {{"companyId", m_company}, {"providerIds", ids}};
}

void TestServerLoadBoards::rights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // Each row lists the full set of rights its session asks for. Validating a draft takes both
    // orders_add and load_boards_book: the two validate rows leave out one each and both expect
    // 403.
    QTest::newRow("search without the view right") << QStringList{"orders_add"} << "load-boards/search" << 403;
    QTest::newRow("search with it") << QStringList{"load_boards_view"} << "load-boards/search" << 200;
    QTest::newRow("validate without adding orders") << QStringList{"load_boards_book"} << "load-boards/validate-order" << 403;
    QTest::newRow("validate without booking") << QStringList{"orders_add"} << "load-boards/validate-order" << 403;
    // The body that rights() sends has no provider or details, yet the answer must be 403, so the
    // right has to be checked before the booking's content.
    QTest::newRow("book without booking") << QStringList{"orders_add", "load_boards_view"} << "load-boards/book" << 403;
    QTest::newRow("match with adding orders alone") << QStringList{"orders_add"} << "orders/match-stops-locations" << 200;
    QTest::newRow("match without") << QStringList{"load_boards_book"} << "orders/match-stops-locations" << 403;
}

void TestServerLoadBoards::rights()
{
    QFETCH(QStringList, rights);
    QFETCH(QString, path);
    QFETCH(int, status);
    const Headers holder = m_server.sessionHolding(QStringLiteral("boards@northwind.example"), rights);
    // Built with the administrator's session, so that a holder lacking rights still sends a
    // complete list of accounts. One body serves all the paths: the accounts are for the search,
    // the two stops for validating and matching.
    QJsonObject body = searchBody(m_admin);
    body.insert("stops", QJsonArray{stop(kAddress), stop(kAddress)});
    const Reply reply = post(path, body, holder);
    // QVERIFY2 instead of QCOMPARE, so that a failing row prints the server's reply.
    QVERIFY2(reply.status == status, reply.body.constData());
}

void TestServerLoadBoards::otherTenantsAccountRefused()
{
    // The demo dispatcher searches his company's boards; the board that is down says so.
    const Reply found = post(QStringLiteral("load-boards/search"), searchBody(m_dispatcher), m_dispatcher);
    // One board failing does not fail the search: the status stays 200, with the loads of the
    // others in "loads" and the failure in "errors".
    QCOMPARE(found.status, 200);
    QVERIFY(!found.object().value("loads").toArray().isEmpty());
    QCOMPARE(found.object().value("errors").toArray().size(), 1);
    QCOMPARE(found.object().value("errors")[0]["provider"].toString(), QStringLiteral("Coyote GO"));

    const QJsonArray theirCompanies =
        m_server.call("GET", QStringLiteral("load-boards/companies"), {}, m_logistics).json().array();
    QCOMPARE(theirCompanies.size(), 1);
    const QJsonArray theirs = m_server.call("GET", QStringLiteral("load-boards/company-providers?companyId=%1")
                                                       .arg(theirCompanies.first()["id"].toInteger()), {}, m_logistics)
                                  .json().array();
    QCOMPARE(theirs.size(), 3);
    // The list holds the tenant's own accounts plus a single foreign one. The whole search must be
    // refused with 403, not run with the foreign account left out.
    QJsonObject body = searchBody(m_admin);
    QJsonArray ids = body.value("providerIds").toArray();
    ids.append(theirs.first()["id"]);
    body.insert("providerIds", ids);
    QCOMPARE(post(QStringLiteral("load-boards/search"), body, m_admin).status, 403);
    // Without a companyId the request itself is malformed, hence 400 and not 403.
    QCOMPARE(m_server.call("GET", QStringLiteral("load-boards/company-providers"), {}, m_admin).status, 400);
}

void TestServerLoadBoards::draftsRefused_data()
{
    QTest::addColumn<QJsonArray>("stops");
    QTest::addColumn<int>("status");
    // The stop itself is valid, so the refusal is about the count: a draft needs at least two.
    QTest::newRow("one stop") << QJsonArray{stop(kAddress)} << 422;
    QTest::newRow("a stop without a place") << QJsonArray{stop(kAddress), stop({})} << 422;
    // An id of 0 counts as no place at all, although the key is present.
    QTest::newRow("a location id of 0") << QJsonArray{stop(kAddress), stop({{"locationId", 0}})} << 422;
    QTest::newRow("an unreadable date") << QJsonArray{stop(kAddress), stop(kAddress, QStringLiteral("soon"))} << 422;
    QTest::newRow("a date that is no text") << QJsonArray{stop(kAddress), stop(kAddress, 7)} << 422;
    // QJsonValue() is a JSON null. A null date is accepted, unlike a text that cannot be read or a
    // number such as 7.
    QTest::newRow("no dates at all") << QJsonArray{stop(kAddress, QJsonValue()), stop(kAddress, QJsonValue())} << 200;
}

void TestServerLoadBoards::draftsRefused()
{
    QFETCH(QJsonArray, stops);
    QFETCH(int, status);
    const Reply reply = post(QStringLiteral("load-boards/validate-order"), {{"stops", stops}}, m_dispatcher);
    QCOMPARE(reply.status, status);
    // A refused draft must also say why; the accepted row has no message to check.
    if (status == 422)
        QVERIFY(!reply.object().value("message").toString().isEmpty());
}

void TestServerLoadBoards::cancelOnlyOwnRunningBooking()
{
    const QJsonObject found = post(QStringLiteral("load-boards/search"), searchBody(m_admin), m_admin).object();
    QJsonObject dat;
    // There is no break, so the last DAT load found is the one kept.
    for (const QJsonValue &load : found.value("loads").toArray()) {
        if (load["source"].toString() == QLatin1String("DAT"))
            dat = load.toObject();
    }
    QVERIFY(!dat.isEmpty());
    const QJsonObject book{{"companyId", m_company}, {"provider", "DAT"}, {"details", dat.value("_bookDetails")}};
    // The details come from a DAT load but are sent under another provider. The mismatch is
    // refused at once with 422, before the real booking is started.
    QCOMPARE(post(QStringLiteral("load-boards/book"), {{"companyId", m_company}, {"provider", "UberFreight"},
                                                        {"details", dat.value("_bookDetails")}}, m_admin).status, 422);
    const Reply started = post(QStringLiteral("load-boards/book"), book, m_admin);
    // 202 means the booking was accepted as a job, not that it succeeded. The reply is the
    // reference by which the job is later cancelled and its result fetched.
    QCOMPARE(started.status, 202);
    const QJsonObject reference = started.object();
    QCOMPARE(reference.value("queueName").toString(), QStringLiteral("load-boards"));
    // The dispatcher belongs to the same tenant as the administrator, so the 404 below shows that
    // a job belongs to the user who started it. It is also the same answer as for an unknown job,
    // so it does not reveal that the job exists.
    const QJsonObject cancel{{"jobId", reference.value("jobId")}};
    // Someone else's booking is none of theirs; an unknown job none of anyone's.
    QCOMPARE(post(QStringLiteral("load-boards/cancel"), cancel, m_dispatcher).status, 404);
    QCOMPARE(post(QStringLiteral("load-boards/cancel"), {{"jobId", "nope"}}, m_admin).status, 404);
    // Must come before the result is fetched, while the job can still be cancelled. Once it has
    // ended, the same request gets 404, as the last check shows.
    QCOMPARE(post(QStringLiteral("load-boards/cancel"), cancel, m_admin).status, 200);
    const Reply result = m_server.jobResult(reference, m_admin);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.object().value("status").toString(), QStringLiteral("Cancelled"));
    QCOMPARE(post(QStringLiteral("load-boards/cancel"), cancel, m_admin).status, 404);
}

// A load booked at its board is offered no more and cannot be booked again; the
// loads name the tenant's customer they are billed to.
void TestServerLoadBoards::loadBookedOnce()
{
    // Runs a fresh search on each call, so the second call sees the effect of the booking. An
    // empty number picks a bookable load to start with; a given number finds that very load,
    // bookable or not, since by then it no longer is. An empty object means nothing matched.
    const auto truckstopLoad = [&](const QString &number) {
        const QJsonObject found = post(QStringLiteral("load-boards/search"), searchBody(m_admin), m_admin).object();
        for (const QJsonValue &load : found.value("loads").toArray()) {
            if (load["source"].toString() == QLatin1String("TruckStop")
                && (number.isEmpty() ? load["isBookable"].toBool() && !load["loadNumber"].toString().endsWith("-104")
                                     : load["loadNumber"].toString() == number))
                return load.toObject();
        }
        return QJsonObject();
    };
    const QJsonObject load = truckstopLoad({});
    QVERIFY(!load.isEmpty());
    const QJsonObject customer =
        m_server.call("GET", QStringLiteral("customers/%1").arg(load.value("customerId").toInteger()), {}, m_admin).object();
    // Checked first because two missing names would both read as empty strings and pass the
    // comparison below.
    QVERIFY(!customer.value("name").toString().isEmpty());
    QCOMPARE(load.value("customer").toObject().value("companyName").toString(), customer.value("name").toString());

    const QJsonObject book{{"companyId", m_company}, {"provider", "TruckStop"}, {"details", load.value("_bookDetails")}};
    const Reply started = post(QStringLiteral("load-boards/book"), book, m_admin);
    QCOMPARE(started.status, 202);
    // The outcome is read before searching again, so that the second search looks at a finished
    // booking.
    const Reply result = m_server.jobResult(started.object(), m_admin);
    QCOMPARE(result.object().value("status").toString(), QStringLiteral("Booked"));
    // The booked load must still be listed under its number; what changes is its isBookable flag.
    const QJsonObject again = truckstopLoad(load.value("loadNumber").toString());
    QVERIFY(!again.isEmpty());
    // The default of true makes a missing flag fail the test instead of passing for false.
    QCOMPARE(again.value("isBookable").toBool(true), false);
    // The second attempt is refused directly with 409; no new job is started for it.
    QCOMPARE(post(QStringLiteral("load-boards/book"), book, m_admin).status, 409);
}

void TestServerLoadBoards::orderStopsRefusedAsAWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a stop without a place") << "neither";
    QTest::newRow("another tenant's location") << "theirs";
}

void TestServerLoadBoards::orderStopsRefusedAsAWhole()
{
    QFETCH(QString, kind);
    // Stays empty for "neither", which leaves the second stop without a place.
    QJsonObject second;
    if (kind == QLatin1String("theirs")) {
        const QJsonObject made = m_server.callJson("POST", QStringLiteral("locations"),
                                                   {{"name", "Their Dock"}, {"city", "TULSA"}, {"state", "OK"}}, m_logistics)
                                     .object();
        // Without a real id the row would send 0, which is refused for having no place and would
        // prove nothing about tenants.
        QVERIFY(made.value("id").toInteger() > 0);
        second.insert("locationId", made.value("id"));
    }
    // Each row gets its own number, such as REFUSED-theirs, so the search below cannot find
    // another row's order.
    const QString number = QStringLiteral("REFUSED-%1").arg(kind);
    const QJsonObject draft{{"loadNumber", number}, {"invoicingCompanyId", m_company}, {"billCustomerId", 0},
                            {"stops", QJsonArray{stop(kAddress), stop(second)}}};
    const Reply reply = post(QStringLiteral("orders"), draft, m_admin);
    QCOMPARE(reply.status, 422);
    // The filter is JSON, whose braces and quotes must be escaped in a URL: `{"` becomes `%7B%22`.
    // A further chained .arg() after inserting it would take that %22 for a place marker, so any
    // new parameter has to go into the same arg() call.
    const QByteArray filter = QUrl::toPercentEncoding(QStringLiteral(R"({"loadNumber":{"$eq":"%1"}})").arg(number));
    const QJsonObject listed =
        m_server.call("GET", QStringLiteral("orders/list?search=%1").arg(QString::fromLatin1(filter)), {}, m_admin).object();
    QCOMPARE(listed.value("items").toArray().size(), 0);
    // The first stop was valid, but its address must not have been saved as a location either. As
    // the server is shared, this also requires that no earlier test stores kAddress.
    const QJsonObject places = m_server.call("GET", QStringLiteral("locations/list?search=%1")
                                                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                                                            QStringLiteral(R"({"address":{"$eq":"9 Yard Rd"}})")))),
                                             {}, m_admin).object();
    QCOMPARE(places.value("items").toArray().size(), 0);
}


QPair<qint64, QString> TestServerLoadBoards::postedTruck(const Headers &headers) const
{
    const QJsonArray trucks = m_server.call("GET", QStringLiteral("trucks/list?limit=50"), {}, headers).object().value("items").toArray();
    for (const QJsonValue &truck : trucks) {
        const QJsonValue data = truck["postingData"];
        // postingData may arrive as an array or as JSON text holding one; both are read. Null or
        // unreadable text gives an empty array, and the truck is passed over.
        const QJsonArray entries = data.isArray() ? data.toArray() : QJsonDocument::fromJson(data.toString().toUtf8()).array();
        if (!entries.isEmpty())
            return {truck["id"].toInteger(), entries.first()["postingId"].toString()};
    }
    // The id is then 0, which callers can tell from a real truck.
    return {};
}

void TestServerLoadBoards::truckPostingRefused_data()
{
    QTest::addColumn<QStringList>("rights");
    // A QJsonValue column lets a row send a number, a text or nothing: null means the posted
    // truck, while 0 is a real value and is sent as it is.
    QTest::addColumn<QJsonValue>("truckId");
    QTest::addColumn<QString>("postingId");
    QTest::addColumn<int>("status");

    // Both rights are needed; the two 403 rows drop one each.
    const QStringList both{"load_boards_post", "trucks_view"};
    // An empty truck id stands for the demo truck that is posted.
    QTest::newRow("the truck's own posting") << both << QJsonValue() << QString() << 200;
    QTest::newRow("without the posting right") << QStringList{"trucks_view"} << QJsonValue() << QString() << 403;
    QTest::newRow("without the trucks' view right") << QStringList{"load_boards_post"} << QJsonValue() << QString() << 403;
    QTest::newRow("truck id 0") << both << QJsonValue(0) << QString() << 400;
    QTest::newRow("truck id as letters") << both << QJsonValue("abc") << QString() << 400;
    QTest::newRow("no such truck") << both << QJsonValue(987654) << QString() << 404;
    // The truck is the caller's own and only the posting is foreign, so the 404 is about the
    // posting.
    QTest::newRow("another tenant's posting") << both << QJsonValue() << QString("DAT-7002") << 404;
    QTest::newRow("no posting id") << both << QJsonValue() << QString("-") << 404;
}

void TestServerLoadBoards::truckPostingRefused()
{
    QFETCH(QStringList, rights);
    QFETCH(QJsonValue, truckId);
    QFETCH(QString, postingId);
    QFETCH(int, status);
    // Looked up as the administrator, because one row's holder may not view trucks.
    const auto [ownTruck, ownPosting] = postedTruck(m_admin);
    QVERIFY(ownTruck > 0);
    QCOMPARE(ownPosting, QStringLiteral("DAT-7001"));
    const Headers holder = m_server.sessionHolding(QStringLiteral("poster@northwind.example"), rights);
    // Empty stands for the truck's own posting, "-" for sending an empty id, and anything else is
    // sent unchanged. So "" gives DAT-7001, "-" gives "" and DAT-7002 stays DAT-7002.
    const QString posting = postingId.isEmpty() ? ownPosting : postingId == "-" ? QString() : postingId;
    const QJsonObject key{{"companyId", m_company}, {"truckId", truckId.isNull() ? QJsonValue(ownTruck) : truckId},
                          {"ids", QJsonObject{{"postingId", posting}, {"provider", "dat"}}}};
    // Reading and refreshing a posting must refuse alike, so each row tries both with the same
    // body.
    for (const char *path : {"load-boards/truck/get", "load-boards/truck/refresh"}) {
        const Reply reply = post(QString::fromLatin1(path), key, holder);
        QVERIFY2(reply.status == status, reply.body.constData());
        if (status == 200)
            QCOMPARE(reply.object().value("postedTrucks")[0]["postedTruckData"]["referenceId"].isString(), true);
    }
    const QString info = QStringLiteral("trucks/%1/posting-info").arg(truckId.isNull() ? QString::number(ownTruck)
                                                                                         : truckId.toVariant().toString());
    // This path names only the truck, so a wrong posting id does not matter to it. Truck 987654
    // still expects 404, but the DAT-7002 and "-" rows, which use the caller's own truck, expect
    // 200. The 400 and 403 rows keep their status.
    const int infoStatus = status == 404 && !truckId.isNull() ? 404 : (status == 404 ? 200 : status);
    QCOMPARE(m_server.call("GET", info, {}, holder).status, infoStatus);

    // The other tenant's first truck holds its own seeded posting.
    if (status == 200) {
        const auto [theirTruck, theirPosting] = postedTruck(m_logistics);
        QCOMPARE(theirPosting, QStringLiteral("DAT-7002"));
    }
}

// Runs the tests with an event loop but without a GUI. The .moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestServerLoadBoards)
#include "tst_server_loadboards.moc"
