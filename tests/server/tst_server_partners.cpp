// The stand-in's customer routes over real HTTP on 127.0.0.1: the registration
// look-up, the pickers of sales representatives and groups, the links a save
// sets, the rights-guarded fields, the balances and the partners' contacts; the
// carriers' insurance and charges, the settlement documents of every payee, and
// locations with their opening hours, the geocoder and the trailer pool.
#include "core/rights/rightschecker.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Sends real requests to one server object that all the tests share and judges it by the statuses
// and records it answers. Qt Test runs the slots in the order declared here, initTestCase() first,
// and calls a test once for each row its _data slot gives. Nothing is reset in between: customers,
// users, locations and the preference set at the start stay for the tests that follow. So the
// tests make their own records or compare counts with one taken just before, and those that lean
// on the demo's records need the listings to keep these in first place. Changes are mostly made
// through send() and then read back through get() with the administrator's session, whatever user
// is being tried.
class TestServerPartners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void pickers_data();
    void pickers();
    void saveSetsLinks();
    void badLinksSaveNothing_data();
    void badLinksSaveNothing();
    void guardedFields_data();
    void guardedFields();
    void balancesFromOpenOrders();
    void recordsInUseStay_data();
    void recordsInUseStay();
    void namesFollowTheirRecords();
    void contacts_data();
    void contacts();
    void carrierMacropointId();
    void carrierInsurance();
    void carrierChargeTypes_data();
    void carrierChargeTypes();
    void settledCarrierCharge();
    void settlementDocument();
    void settlementDocumentRights_data();
    void settlementDocumentRights();
    void settlementEmailSentDate();
    void locationRecord();
    void newLocationsTakeTheirZone();
    void locationOpenHoursRefused_data();
    void locationOpenHoursRefused();
    void geocode_data();
    void geocode();
    void trailerPool();

private:
    // Works on a copy of the session's headers, so the same session can be passed again without
    // piling up content types. The body is always written out: an empty object goes as "{}", not
    // as no body, which is why some tests use m_server.call() directly for a GET, HEAD or DELETE.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &session) const
    {
        Headers headers = session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Reads as the administrator, so that a test can see what is stored even when the user it
    // tries is refused. It needs m_admin, which initTestCase() fills.
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    // Signs in to the freight tenant with the demo password, so it serves just those accounts that
    // have this password; userWith() gives it to the users it makes.
    Headers signIn(const QString &email) const
    {
        return StandInServer::sessionHeaders(
            m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    }
    // A staff user of northwind-freight holding the rights of `keys` alone.
    Headers userWith(const QString &email, const QStringList &keys) const
    {
        // The keys are turned into the numbers RightsChecker knows and then into one hex text, the
        // form in which saveUser() is given them.
        QList<int> rights;
        for (const QString &key : keys)
            rights.append(RightsChecker::instance().string2right(key));
        // A test with several rows comes here again with the same address. guardedFields() asks
        // for its holder once with each guarded right, so the rights given last must be the ones
        // in force.
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        return signIn(email);
    }
    // Expects a route that answers a bare array, such as "carriers", not a "/list" route with its
    // "items" and "total". An empty array or an error object falls through the undefined values to
    // 0.
    qint64 firstId(const QString &path) const
    {
        return get(path).json().array().first().toObject().value("id").toInteger();
    }
    // Gives 0 when the save is refused, so a caller can tell a failure from an id with a test for
    // more than 0.
    qint64 newCustomer(const QJsonObject &body = {{"name", "NEW CUSTOMER"}}) const
    {
        const Reply reply = send("POST", QStringLiteral("customers"), body, m_admin);
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }
    // Keeps the ids in the order of the answer and keeps repeats, so a link stored twice would
    // show. A relation that is missing gives the same empty list as one without links.
    QList<qint64> linked(const QJsonObject &customer, const QString &relation) const
    {
        QList<qint64> ids;
        for (const QJsonValue &item : customer.value(relation).toArray())
            ids.append(item.toObject().value("id").toInteger());
        return ids;
    }

    StandInServer m_server;
    // Empty until initTestCase() has signed in; get() and most of the sends depend on it.
    Headers m_admin;
};

// When a check fails here, Qt Test runs none of the tests, so they may take the running server and
// the administrator's session for granted.
void TestServerPartners::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = signIn(QString::fromLatin1(StandInServer::kAdministrator));
    QVERIFY(!m_admin.isEmpty());
    // The balances' orders are invoiced without files: no document is required of them here.
    QVERIFY(m_server.setPreference(m_admin, "OrderBolPodRequired", "0"));
}

// The rows part three outcomes: exactly one of the two numbers with an entry gives 200, one
// without an entry gives 404, and none or both of them give 400.
void TestServerPartners::parse_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("creditRating");

    QTest::newRow("MC number") << QJsonObject{{"mcNumber", "123"}} << 200 << "ACME TRUCKING SUPPLY" << "A";
    // The number is sent bare and must still find its entry.
    QTest::newRow("MC number of a directory entry with the prefix") << QJsonObject{{"mcNumber", "448120"}} << 200 << "BLUE RIVER PRODUCE" << "C";
    QTest::newRow("DOT number") << QJsonObject{{"dotNumber", "765"}} << 200 << "ACME COLD CHAIN" << "B";
    QTest::newRow("unknown MC number") << QJsonObject{{"mcNumber", "99999"}} << 404 << "" << "";
    // The field is there, so this counts as a look-up that finds nothing and not as a bad request.
    QTest::newRow("MC number of no digits") << QJsonObject{{"mcNumber", "MC"}} << 404 << "" << "";
    // A name alone does not make a look-up.
    QTest::newRow("neither") << QJsonObject{{"name", "ACME"}} << 400 << "" << "";
    // Each number would be found by itself; together they are refused rather than one being
    // preferred.
    QTest::newRow("both") << QJsonObject{{"mcNumber", "123"}, {"dotNumber", "765"}} << 400 << "" << "";
}

void TestServerPartners::parse()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, creditRating);

    const Reply reply = send("POST", QStringLiteral("customers/parse"), body, m_admin);
    QCOMPARE(reply.status, status);
    // The refused rows carry empty texts for the name and the rating, which are not meant to be
    // compared.
    if (status != 200)
        return;
    QCOMPARE(reply.object().value("name").toString(), name);
    QCOMPARE(reply.object().value("creditRating").toString(), creditRating);
}

// The path is the short picker route under customers, the collection is the full list its rows are
// counted against. The two differ for the groups: "customers/groups" against "customer-groups".
void TestServerPartners::pickers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("collection");

    QTest::newRow("sales representatives") << "customers/users" << "users";
    QTest::newRow("customer groups") << "customers/groups" << "customer-groups";
}

void TestServerPartners::pickers()
{
    QFETCH(QString, path);
    QFETCH(QString, collection);

    const QJsonArray rows = get(path).json().array();
    QVERIFY(!rows.isEmpty());
    // The list's "total" is compared and not the length of its page, so paging of the list cannot
    // upset the count.
    QCOMPARE(rows.size(), get(collection + QStringLiteral("/list")).object().value("total").toInt());
    for (const QJsonValue &row : rows) {
        // QJsonObject::keys() comes back sorted, so this holds for whichever order the server
        // writes and fails on any further field, such as a user's email address.
        QCOMPARE(row.toObject().keys(), (QStringList{"id", "name"}));
        QVERIFY(row.toObject().value("id").toInteger() > 0);
    }
    // Those who may view customers read them without the right to the users.
    const Headers viewer = userWith(QStringLiteral("viewer@northwind.example"), {"customers_view"});
    QCOMPARE(m_server.call("GET", path, {}, viewer).status, 200);
    // A session that is valid but lacks the customers' right gets 403, which shows that signing in
    // alone does not open the pickers.
    QCOMPARE(m_server.call("GET", path, {}, userWith(QStringLiteral("none@northwind.example"), {"orders_view"})).status, 403);
}

// Makes a customer with both relations, empties one of them and reads both again, so that
// replacing and keeping are seen in a single save.
void TestServerPartners::saveSetsLinks()
{
    const qint64 group = firstId(QStringLiteral("customers/groups"));
    const qint64 rep = firstId(QStringLiteral("customers/users"));
    // Decoded, the parameter is {"customerGroups":true,"users":true}. It is added after arg() has
    // filled in the id, since arg() takes %7 and %22 for place markers.
    const QString relations = QStringLiteral("?relations=%7B%22customerGroups%22:true,%22users%22:true%7D&mergeRelations=true");

    // The representative is named twice on purpose; the check below expects one link.
    const qint64 id = newCustomer({{"name", "LINKED"}, {"customerGroups", QJsonArray{QJsonObject{{"id", group}}}},
                                   {"users", QJsonArray{QJsonObject{{"id", rep}}, QJsonObject{{"id", rep}}}}});
    QVERIFY(id > 0);
    QJsonObject customer = get(QStringLiteral("customers/%1").arg(id) + relations).object();
    QCOMPARE(linked(customer, "customerGroups"), QList<qint64>{group});
    QCOMPARE(linked(customer, "users"), QList<qint64>{rep});
    // The merged relation must bring the linked user's own fields and not only the id that was
    // sent.
    QVERIFY(!customer.value("users").toArray().first().toObject().value("name").toString().isEmpty());

    // A save that names a relation replaces its links; one that does not keeps them.
    QCOMPARE(send("PUT", QStringLiteral("customers/%1").arg(id), {{"users", QJsonArray{}}}, m_admin).status, 200);
    customer = get(QStringLiteral("customers/%1").arg(id) + relations).object();
    // An empty array removes the links, while the groups, which this save did not mention, must
    // still be there.
    QCOMPARE(linked(customer, "users"), QList<qint64>{});
    QCOMPARE(linked(customer, "customerGroups"), QList<qint64>{group});
    // The arrays are links, not stored keys of the record.
    QVERIFY(!get(QStringLiteral("customers/%1").arg(id)).object().contains("customerGroups"));
    // The counters go by tab names, so the groups are "customer-groups" here and not
    // "customerGroups". One group was kept and the users were emptied, hence 1 and 0.
    QCOMPARE(get(QStringLiteral("customers/%1/counters?tabs=customer-groups,users").arg(id)).object(),
             (QJsonObject{{"customer-groups", 1}, {"users", 0}}));
}

// The column holds a QJsonValue and not an array, so that a plain text can be a row too.
void TestServerPartners::badLinksSaveNothing_data()
{
    QTest::addColumn<QJsonValue>("users");

    QTest::newRow("text") << QJsonValue("5");
    QTest::newRow("ids not in objects") << QJsonValue(QJsonArray{5});
    // The form is right here and only the record is missing, so this row needs the server to look
    // the id up.
    QTest::newRow("no such user") << QJsonValue(QJsonArray{QJsonObject{{"id", 987654}}});
    QTest::newRow("id zero") << QJsonValue(QJsonArray{QJsonObject{{"id", 0}}});
    // An id must be a number; a text of digits is not converted.
    QTest::newRow("id as text") << QJsonValue(QJsonArray{QJsonObject{{"id", "1"}}});
}

// Tries each bad value on a new and on an existing customer. Both saves also carry a good name,
// which must not be stored when the links are refused.
void TestServerPartners::badLinksSaveNothing()
{
    QFETCH(QJsonValue, users);

    const qint64 id = newCustomer({{"name", "BEFORE"}});
    // Taken after the customer above was made, so neither of the refused saves may add to it. The
    // limit shortens the page only; "total" still counts the whole collection.
    const qint64 before = get(QStringLiteral("customers/list?limit=1")).object().value("total").toInteger();
    QCOMPARE(send("POST", QStringLiteral("customers"), {{"name", "HALF"}, {"users", users}}, m_admin).status, 400);
    QCOMPARE(send("PUT", QStringLiteral("customers/%1").arg(id), {{"name", "HALF"}, {"users", users}}, m_admin).status, 400);
    QCOMPARE(get(QStringLiteral("customers/list?limit=1")).object().value("total").toInteger(), before);
    // Had the name been written before the links were checked, it would read HALF here.
    QCOMPARE(get(QStringLiteral("customers/%1").arg(id)).object().value("name").toString(), QStringLiteral("BEFORE"));
}

// Each value must differ from what a new customer starts with, because an unchanged value is let
// through and the 403 the test expects would not come.
void TestServerPartners::guardedFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("right");

    QTest::newRow("blacklisted") << "blacklisted" << QJsonValue(true) << "customers_blacklist";
    QTest::newRow("credit limit") << "creditLimit" << QJsonValue(5000.0) << "customers_edit_credit_limit";
}

void TestServerPartners::guardedFields()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, right);

    const qint64 id = newCustomer();
    const QString path = QStringLiteral("customers/%1").arg(id);
    // This user holds the general rights to view, edit and add, so a 403 below can only come from
    // the guarded field.
    const Headers editor = userWith(QStringLiteral("editor@northwind.example"), {"customers_view", "customers_edit", "customers_add"});
    // Read by all who view customers; the same value goes through unchanged.
    const QJsonValue stored = m_server.call("GET", path, {}, editor).object().value(field);
    // An undefined value would mean that the field was kept from this user or never stored, and
    // sending it back would then prove nothing.
    QVERIFY(!stored.isUndefined());
    // An editor's form sends the whole record back, so the guarded field in it must not block a
    // save as long as its value is the stored one.
    QCOMPARE(send("PUT", path, {{"city", "BOONE"}, {field, stored}}, editor).status, 200);
    QCOMPARE(send("PUT", path, {{"city", "AMES"}, {field, value}}, editor).status, 403);
    // The refused save named AMES as well. BOONE shows that it was turned down as a whole and not
    // just stripped of the guarded field.
    QCOMPARE(get(path).object().value("city").toString(), QStringLiteral("BOONE"));
    QCOMPARE(send("POST", QStringLiteral("customers"), {{"name", "GUARDED"}, {field, value}}, editor).status, 403);

    // Holds the row's right on top of viewing and editing, so the same change that was refused
    // above now has to pass.
    const Headers holder = userWith(QStringLiteral("holder@northwind.example"), {"customers_view", "customers_edit", right});
    QCOMPARE(send("PUT", path, {{field, value}}, holder).status, 200);
    QCOMPARE(get(path).object().value(field), value);
}

// Builds four orders for one customer and compares the two balances the server derives from them.
// Only the Delivered and the Invoiced order count: cBalance adds their rates, totalBalance their
// totals with charges.
void TestServerPartners::balancesFromOpenOrders()
{
    const qint64 id = newCustomer();
    // The rest of a total is an accessorial charge billed to the customer, added
    // while the order is Delivered (an invoiced one is invoiced after).
    const auto order = [&](const QString &status, double rate, double total) {
        // Both values come unchanged from the same kind of literal, so comparing doubles exactly
        // is sound here: 7000 and 7000 mean no charge, 1000 and 1150 a charge of 150.
        const bool billed = total != rate;
        // An order that gets a charge starts as Delivered whatever status was asked for; one
        // without a charge is created in its final status at once.
        const QJsonObject body{{"billCustomerId", id}, {"status", billed ? QStringLiteral("Delivered") : status}, {"rate", rate}};
        const Reply created = send("POST", QStringLiteral("orders"), body, m_admin);
        // A failed check inside the lambda leaves the lambda only. Qt Test records the failure,
        // and the test goes on with the next order.
        QCOMPARE(created.status, 200);
        const qint64 orderId = created.object().value("id").toInteger();
        if (!billed)
            return;
        QCOMPARE(send("POST", QStringLiteral("orders/%1/charges").arg(orderId), {{"type", "Other"}, {"rate", total - rate}}, m_admin)
                     .status,
                 200);
        // With a charge only Invoiced and Delivered can be asked for; another status would fail in
        // the branch below.
        if (status == QLatin1String("Invoiced"))
            QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice").arg(orderId), {{"date", "2026-12-01"}}, m_admin).status, 200);
        else
            QCOMPARE(status, QStringLiteral("Delivered"));
    };
    // The rates give 1000 + 200.5 = 1200.5. With the charges of 150 and 49.5 the totals give 1150
    // + 250 = 1400.
    order("Delivered", 1000, 1150);
    order("Invoiced", 200.5, 250);
    // This order and the void one have amounts far above the rest, so counting either of them
    // would show at once in the sums.
    order("Completed", 7000, 7000);
    order("Void", 9000, 9000);

    const QJsonObject extra = get(QStringLiteral("customers/%1?extraData=true").arg(id)).object().value("extraData").toObject();
    QCOMPARE(extra.value("cBalance").toDouble(), 1200.5);
    QCOMPARE(extra.value("totalBalance").toDouble(), 1400.0);
    // The list's balance columns are the same sums.
    const QByteArray filter = QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id));
    // The filter is JSON and is percent-encoded to survive in a query. The list calls "balance"
    // what the single record calls "cBalance".
    const QJsonArray listed = get(QStringLiteral("customers/list?fields=id,balance,totalBalance&search=") + QString::fromLatin1(filter))
                                  .object().value("items").toArray();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first()["balance"].toDouble(), 1200.5);
    QCOMPARE(listed.first()["totalBalance"].toDouble(), 1400.0);
    // A customer without orders must get both keys with 0, not an empty object.
    const QJsonObject none = get(QStringLiteral("customers/%1?extraData=true").arg(newCustomer())).object().value("extraData").toObject();
    QCOMPARE(none, (QJsonObject{{"cBalance", 0}, {"totalBalance", 0}}));
}

// The ids are fixed demo records, so these rows break when the demo data is numbered differently.
// The last three columns describe how the test itself makes a record that points at a new one.
void TestServerPartners::recordsInUseStay_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<qint64>("demoInUse"); // a demo record that orders and settlements name
    QTest::addColumn<QString>("holder");   // where a record naming a new one is made ("<order>": a new order)
    QTest::addColumn<QJsonObject>("holderBody");
    QTest::addColumn<QString>("key");
    QTest::newRow("customer of orders") << "customers" << qint64(12) << "orders" << QJsonObject{} << "billCustomerId";
    // An order needs a customer besides the carrier under test, so the body brings customer 1.
    QTest::newRow("carrier of orders and settlements")
        << "carriers" << qint64(2) << "orders" << QJsonObject{{"billCustomerId", 1}} << "carrierId";
    // A stop lives under an order, whose id is not known until the test has made one; "<order>" is
    // replaced then.
    QTest::newRow("location of stops") << "locations" << qint64(20) << "orders/<order>/stops"
                                       << QJsonObject{{"type", "Stop"}} << "locationId";
}

// Goes through the whole life of a reference: a demo record in use is refused, a new record is
// refused once it is named, and it can be deleted after the record naming it is gone.
void TestServerPartners::recordsInUseStay()
{
    QFETCH(QString, collection);
    QFETCH(qint64, demoInUse);
    QFETCH(QString, holder);
    QFETCH(QJsonObject, holderBody);
    QFETCH(QString, key);

    const Reply refused = send("DELETE", QStringLiteral("%1/%2").arg(collection).arg(demoInUse), {}, m_admin);
    QCOMPARE(refused.status, 409);
    QVERIFY2(refused.body.contains("name it"), refused.body.constData());
    // The refusal must leave the record in place, not only answer 409.
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(demoInUse)).status, 200);

    // A new record, named by a new one, stays until that one goes; then it deletes.
    const Reply made = send("POST", collection, {{"name", "IN USE " + collection.toUpper()}}, m_admin);
    QCOMPARE(made.status, 200);
    const qint64 id = made.object().value("id").toInteger();
    // Only the stops' row has the placeholder. The order made for it names customer 1 and not the
    // record under test.
    if (holder.contains("<order>")) {
        const Reply order = send("POST", QStringLiteral("orders"), {{"billCustomerId", 1}}, m_admin);
        QCOMPARE(order.status, 200);
        holder.replace("<order>", QString::number(order.object().value("id").toInteger()));
    }
    // The new id goes in under the row's key, for instance {"billCustomerId":1,"carrierId":<id>}
    // for the carrier.
    holderBody.insert(key, id);
    const Reply named = send("POST", holder, holderBody, m_admin);
    QVERIFY2(named.status == 200, named.body.constData());
    const qint64 holderId = named.object().value("id").toInteger();
    const Reply held = send("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_admin);
    QCOMPARE(held.status, 409);
    const QString message = held.object().value("message").toString();
    // The message must say which collection holds the reference, in quotes: "order-stops" for the
    // location, "orders" for the customer and the carrier.
    QVERIFY2(message.contains(holder.contains("stops") ? "\"order-stops\"" : "\"orders\""), qPrintable(message));
    // The holder has to go first; in the other order the second delete would again get 409.
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(holder).arg(holderId), {}, m_admin).status, 200);
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id)).status, 404);
}

// The customer's, the carrier's and the places' names an order and a bid show are
// those of the records they name, from the first save on and after a rename.
void TestServerPartners::namesFollowTheirRecords()
{
    const qint64 customer = newCustomer({{"name", "FIRST NAME FOODS"}});
    const Reply carrier = send("POST", QStringLiteral("carriers"), {{"name", "FIRST NAME HAULING"}}, m_admin);
    QCOMPARE(carrier.status, 200);
    const qint64 carrierId = carrier.object().value("id").toInteger();
    // Gives 0 when the save fails, so that one check can cover both places.
    const auto newPlace = [&](const QString &name, const QString &city) {
        const Reply place = send("POST", QStringLiteral("locations"),
                                 {{"name", name}, {"city", city}, {"state", "IL"}, {"zip", "60601"}}, m_admin);
        return place.status == 200 ? place.object().value("id").toInteger() : 0;
    };
    const qint64 shipper = newPlace("FIRST SHIPPER", "CHICAGO");
    const qint64 consignee = newPlace("FIRST CONSIGNEE", "JOLIET");
    QVERIFY(shipper > 0 && consignee > 0);
    // The editor sends the places by id only; a name a caller sends is not kept.
    const Reply order = send("POST", QStringLiteral("orders"),
                             {{"billCustomerId", customer}, {"carrierId", carrierId}, {"pickupId", shipper},
                              {"deliveryId", consignee}, {"pickupName", "TYPED NAME"}},
                             m_admin);
    QVERIFY2(order.status == 200, order.body.constData());
    const qint64 orderId = order.object().value("id").toInteger();
    // The bid names the carrier by id alone, so its "carrierName" has to come from the carrier's
    // record.
    const Reply bid = send("POST", QStringLiteral("orders/%1/bids").arg(orderId), {{"price", 900}, {"carrierId", carrierId}}, m_admin);
    QCOMPARE(bid.status, 200);
    const QString bidPath = QStringLiteral("orders/%1/bids/%2").arg(orderId).arg(bid.object().value("id").toInteger());
    // Reads the order and the bid afresh on each call. Two of the names appear under two keys, and
    // both keys must agree. The cities are fixed because the renames do not touch them.
    const auto check = [&](const QString &customerName, const QString &carrierName, const QString &shipperName,
                           const QString &consigneeName) {
        const QJsonObject saved = get(QStringLiteral("orders/%1").arg(orderId)).object();
        for (const char *key : {"billCustomerName", "customerName"})
            QCOMPARE(saved.value(QLatin1String(key)).toString(), customerName);
        QCOMPARE(saved.value("carrierName").toString(), carrierName);
        QCOMPARE(get(bidPath).object().value("carrierName").toString(), carrierName);
        for (const char *key : {"pickupName", "shipperName"})
            QCOMPARE(saved.value(QLatin1String(key)).toString(), shipperName);
        QCOMPARE(saved.value("deliveryName").toString(), consigneeName);
        QCOMPARE(saved.value("pickupCity").toString(), QStringLiteral("CHICAGO"));
        QCOMPARE(saved.value("deliveryCity").toString(), QStringLiteral("JOLIET"));
    };
    check("FIRST NAME FOODS", "FIRST NAME HAULING", "FIRST SHIPPER", "FIRST CONSIGNEE");
    // From here on only the named records are saved. The order and the bid are not written again,
    // so the new names must reach them without a save of their own.
    QCOMPARE(send("PUT", QStringLiteral("customers/%1").arg(customer), {{"name", "RENAMED FOODS"}}, m_admin).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("carriers/%1").arg(carrierId), {{"name", "RENAMED HAULING"}}, m_admin).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("locations/%1").arg(shipper), {{"name", "RENAMED SHIPPER"}}, m_admin).status, 200);
    QCOMPARE(send("PUT", QStringLiteral("locations/%1").arg(consignee), {{"name", "RENAMED CONSIGNEE"}}, m_admin).status, 200);
    check("RENAMED FOODS", "RENAMED HAULING", "RENAMED SHIPPER", "RENAMED CONSIGNEE");
}

// The key is the field in which a contact carries its owner's id. The two right columns are
// prefixes to which the test adds "_view" and "_edit"; the other kind's rights must not open this
// kind's contacts.
void TestServerPartners::contacts_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("contact");
    QTest::addColumn<QString>("ownerRight");
    QTest::addColumn<QString>("otherRight");

    QTest::newRow("customer") << "customers" << "customerId"
                              << QJsonObject{{"name", "Ann"}, {"phone", "+15550001111"}, {"billing", true}}
                              << "customers" << "carriers";
    QTest::newRow("carrier") << "carriers" << "carrierId"
                             << QJsonObject{{"name", "Bob"}, {"tollFreeNumber", "+18005550000"}, {"isPrimary", true}}
                             << "carriers" << "customers";
}

// Runs one contact through creating, reading, counting, refusals and deleting. It ends by removing
// the contact, so the first customer and the first carrier keep their former number of contacts.
void TestServerPartners::contacts()
{
    QFETCH(QString, owner);
    QFETCH(QString, key);
    QFETCH(QJsonObject, contact);
    QFETCH(QString, ownerRight);
    QFETCH(QString, otherRight);

    const qint64 ownerId = firstId(owner);
    const QString path = QStringLiteral("%1/%2/contacts").arg(owner).arg(ownerId);
    const Reply created = send("POST", path, contact, m_admin);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    // The body did not name the owner, so the server must take it from the path.
    QCOMPARE(created.object().value(key).toInteger(), ownerId);

    const QJsonObject read = get(QStringLiteral("%1/%2").arg(path).arg(id)).object();
    // Each field that was sent must come back with the same value and type, such as true for
    // "billing".
    for (auto it = contact.constBegin(); it != contact.constEnd(); ++it)
        QCOMPARE(read.value(it.key()), it.value());
    // Compared with the list and not with a fixed number, as the owner may have had contacts
    // before.
    QCOMPARE(get(QStringLiteral("%1/%2/counters?tabs=contacts,files").arg(owner).arg(ownerId)).object().value("contacts").toInt(),
             get(path + QStringLiteral("/list")).object().value("total").toInt());
    // Another owner does not see it.
    const qint64 otherOwner = get(owner + QStringLiteral("/list?sort=id||DESC&limit=1")).object().value("items").toArray().first().toObject().value("id").toInteger();
    QVERIFY(otherOwner != ownerId);
    // The contact exists, but under another owner its id must count as unknown.
    QCOMPARE(get(QStringLiteral("%1/%2/contacts/%3").arg(owner).arg(otherOwner).arg(id)).status, 404);

    // The owner's rights govern them.
    const Headers other = userWith(QStringLiteral("other@northwind.example"), {otherRight + "_view", otherRight + "_edit"});
    QCOMPARE(m_server.call("GET", path + QStringLiteral("/list"), {}, other).status, 403);
    const Headers viewer = userWith(QStringLiteral("ownerviewer@northwind.example"), {ownerRight + "_view"});
    QCOMPARE(m_server.call("GET", path + QStringLiteral("/list"), {}, viewer).status, 200);
    // The right to view lets this user read the list but not change a contact.
    QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(path).arg(id), {{"name", "Changed"}}, viewer).status, 403);

    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(path).arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(path).arg(id)).status, 404);
}

// The id is a text and must come back letter for letter, zeros included.
void TestServerPartners::carrierMacropointId()
{
    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const QString path = QStringLiteral("carriers/%1").arg(carrier);
    QCOMPARE(send("PUT", path, {{"macropointId", "MP-0042"}}, m_admin).status, 200);
    QCOMPARE(get(path).object().value("macropointId").toString(), QStringLiteral("MP-0042"));
}

// Adds a policy to a demo carrier and checks the fields, the counter and the rights before
// removing it again.
void TestServerPartners::carrierInsurance()
{
    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const QString path = QStringLiteral("carriers/%1/insurance").arg(carrier);
    // Kept to compare the counter with later, so the test does not depend on the exact number of
    // demo policies.
    const int before = get(path + QStringLiteral("/list")).object().value("total").toInt();
    QVERIFY(before >= 2); // the demo's policies

    const QJsonObject policy{{"type", "CompanyWorkers"}, {"policy", "CW-1"}, {"date", "2027-05-01"},
                             {"amount", 250000.5}, {"company", "Acme Mutual"}, {"agentEmail", "a@example.com"}};
    const Reply created = send("POST", path, policy, m_admin);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QCOMPARE(created.object().value("carrierId").toInteger(), carrier);
    const QJsonObject read = get(QStringLiteral("%1/%2").arg(path).arg(id)).object();
    // The date and the amount are compared in the form they were sent, so the text "2027-05-01"
    // must not gain a time and 250000.5 must not be rounded.
    for (auto it = policy.constBegin(); it != policy.constEnd(); ++it)
        QCOMPARE(read.value(it.key()), it.value());
    // Asked without "tabs", the counters must still include the insurance, now one more than
    // before.
    QCOMPARE(get(QStringLiteral("carriers/%1/counters").arg(carrier)).object().value("insurance").toInt(), before + 1);

    // The carriers' rights govern them.
    const Headers other = userWith(QStringLiteral("insurance-other@northwind.example"), {"customers_view", "customers_edit"});
    // Rights to the customers, even to edit them, do not reach a carrier's policies.
    QCOMPARE(m_server.call("GET", path + QStringLiteral("/list"), {}, other).status, 403);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(path).arg(id), {}, m_admin).status, 200);
    QCOMPARE(get(QStringLiteral("%1/%2").arg(path).arg(id)).status, 404);
}

// A type may be sent as a number or as a name, and the name is what is read back: 0 to 3 stand for
// None, Deduction, Reimbursement and Earnings, so 3 and "Earnings" are stored alike.
void TestServerPartners::carrierChargeTypes_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored");

    QTest::newRow("0") << QJsonValue(0) << 200 << "None";
    QTest::newRow("1") << QJsonValue(1) << 200 << "Deduction";
    QTest::newRow("2") << QJsonValue(2) << 200 << "Reimbursement";
    QTest::newRow("3") << QJsonValue(3) << 200 << "Earnings";
    QTest::newRow("a name") << QJsonValue("Earnings") << 200 << "Earnings";
    // The first number past the four known types.
    QTest::newRow("out of range") << QJsonValue(4) << 400 << "";
    // This is 2^32 - 1, which would turn into -1 when narrowed to a signed 32-bit number. It is
    // written as a double because an int cannot hold it.
    QTest::newRow("the largest unsigned") << QJsonValue(4294967295.0) << 400 << "";
}

void TestServerPartners::carrierChargeTypes()
{
    QFETCH(QJsonValue, type);
    QFETCH(int, status);
    QFETCH(QString, stored);

    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const qint64 account = firstId(QStringLiteral("accounts"));
    const qint64 company = firstId(QStringLiteral("companies"));
    const QString path = QStringLiteral("carriers/%1/charges").arg(carrier);
    // As the carrier charge editor sends it: the company and the account by id.
    const Reply created =
        send("POST", path, {{"type", type}, {"rate", 12.5}, {"date", "2026-03-01"}, {"accountId", account},
                            {"carrierId", carrier}, {"companyId", company}, {"description", "Fuel advance"}},
             m_admin);
    // The refused types end the test here, as there is no record to read.
    QCOMPARE(created.status, status);
    if (status != 200)
        return;
    const qint64 id = created.object().value("id").toInteger();
    // The relations text, {"account":1} when decoded, goes in with the last arg(), so no later one
    // can take its %7 or %22 for a place marker.
    const QJsonObject read =
        get(QStringLiteral("%1/%2?relations=%3&mergeRelations=true").arg(path).arg(id).arg("%7B%22account%22:1%7D")).object();
    QCOMPARE(read.value("type").toString(), stored);
    // What the list shows is read from them.
    QCOMPARE(read.value("invoicingCompany").toString(),
             get(QStringLiteral("companies/%1").arg(company)).object().value("name").toString());
    QCOMPARE(read.value("expenseAccount").toString(),
             get(QStringLiteral("accounts/%1").arg(account)).object().value("name").toString());
    // Two missing names would compare as equal above, so both must also hold text.
    QVERIFY(!read.value("invoicingCompany").toString().isEmpty() && !read.value("expenseAccount").toString().isEmpty());
    const QJsonArray listed = get(path + QStringLiteral("/list?limit=100&fields=id,invoicingCompany,expenseAccount"))
                                  .object().value("items").toArray();
    // The row of the new charge must show the same two names as the single record, though here
    // they are asked for through "fields".
    for (const QJsonValue &row : listed) {
        if (row.toObject().value("id").toInteger() == id) {
            QCOMPARE(row.toObject().value("invoicingCompany"), read.value("invoicingCompany"));
            QCOMPARE(row.toObject().value("expenseAccount"), read.value("expenseAccount"));
        }
    }
    // The client reads the merged account as "account.companyId".
    QVERIFY(read.value("account").toObject().contains("companyId"));
    // A new charge belongs to no settlement. settledCarrierCharge() tells the settled ones by a
    // "settlementId" above 0.
    QCOMPARE(read.value("settlementId").toInteger(), 0);
    QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/%2").arg(path).arg(id), {}, m_admin).status, 200);
}

// A charge that is part of a settlement must be neither changed nor deleted: both attempts get 409
// with a message.
void TestServerPartners::settledCarrierCharge()
{
    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const QString path = QStringLiteral("carriers/%1/charges").arg(carrier);
    qint64 settled = 0;
    // The last settled charge on the page is used; any would do, as the test leaves it unchanged.
    for (const QJsonValue &item : get(path + QStringLiteral("/list?limit=100")).object().value("items").toArray()) {
        if (item.toObject().value("settlementId").toInteger() > 0)
            settled = item.toObject().value("id").toInteger();
    }
    QVERIFY(settled > 0); // the demo's settled deduction
    const QString record = QStringLiteral("%1/%2").arg(path).arg(settled);
    const QJsonObject before = get(record).object();

    const Reply changed = send("PUT", record, {{"rate", 1.0}}, m_admin);
    QCOMPARE(changed.status, 409);
    QVERIFY(!changed.object().value("message").toString().isEmpty());
    const Reply deleted = m_server.call("DELETE", record, {}, m_admin);
    QCOMPARE(deleted.status, 409);
    QVERIFY(!deleted.object().value("message").toString().isEmpty());
    // Comparing the whole records shows that the refused attempts changed no field at all, not
    // only that the rate is the same.
    QCOMPARE(get(record).object(), before);
}

// Checks the document made for a settlement and then a file attached to it; the two have different
// routes, "/file" and "/files/<id>/file".
void TestServerPartners::settlementDocument()
{
    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const QJsonArray settlements =
        get(QStringLiteral("carriers/%1/settlements/list").arg(carrier)).object().value("items").toArray();
    QVERIFY(!settlements.isEmpty());
    const qint64 id = settlements.first().toObject().value("id").toInteger();
    const QString document = QStringLiteral("settlements/%1/file").arg(id);

    const Reply pdf = get(document);
    QCOMPARE(pdf.status, 200);
    // A PDF begins with these bytes, so an error page sent with status 200 would fail here.
    QVERIFY(pdf.body.startsWith("%PDF"));
    QCOMPARE(pdf.header("Content-Type"), QByteArray("application/pdf"));
    QVERIFY(pdf.header("Content-Disposition").contains(QStringLiteral("Settlement_%1.pdf").arg(id).toUtf8()));
    const Reply head = m_server.call("HEAD", document, {}, m_admin);
    QCOMPARE(head.status, 200);
    QVERIFY(head.body.isEmpty());
    // HEAD must announce the length GET would send although its own body is empty. This also needs
    // the document to come out at the same size both times.
    QCOMPARE(head.header("Content-Length").toInt(), pdf.body.size());

    QCOMPARE(get(QStringLiteral("settlements/999999/file")).status, 404);

    // The demo attaches two files to the carrier's settlement.
    const QJsonArray files = get(QStringLiteral("settlements/%1/files").arg(id)).json().array();
    QCOMPARE(files.size(), 2);
    const qint64 file = files.first().toObject().value("id").toInteger();
    const Reply attached = get(QStringLiteral("settlements/%1/files/%2/file").arg(id).arg(file));
    QCOMPARE(attached.status, 200);
    QVERIFY(!attached.body.isEmpty());
    // An attached file is offered under the name the files' listing gives it, unlike the document
    // above, whose name is built from the settlement's id.
    QVERIFY(attached.header("Content-Disposition").contains(files.first().toObject().value("name").toString().toUtf8()));
}

// Who may read a document depends on whom it pays: the view right of that kind of payee opens it,
// the right of the other kind does not.
void TestServerPartners::settlementDocumentRights_data()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    QTest::newRow("carrier's, carrier viewer") << "carriers" << QStringList{"carriers_view"} << 200;
    QTest::newRow("carrier's, driver viewer") << "carriers" << QStringList{"drivers_view"} << 403;
    QTest::newRow("driver's, driver viewer") << "drivers" << QStringList{"drivers_view"} << 200;
    QTest::newRow("driver's, carrier viewer") << "drivers" << QStringList{"carriers_view"} << 403;
    // The right to the settlements themselves opens a driver's document without any right to the
    // drivers.
    QTest::newRow("driver's, settlements viewer") << "drivers" << QStringList{"settlements_view"} << 200;
}

void TestServerPartners::settlementDocumentRights()
{
    QFETCH(QString, payee);
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    const qint64 owner = firstId(payee);
    const QJsonArray settlements =
        get(QStringLiteral("%1/%2/settlements/list").arg(payee).arg(owner)).object().value("items").toArray();
    QVERIFY(!settlements.isEmpty());
    const qint64 id = settlements.first().toObject().value("id").toInteger();
    const Headers user = userWith(QStringLiteral("doc-%1@northwind.example").arg(QTest::currentDataTag()).replace(' ', '-').remove(QLatin1Char(',')).remove(QLatin1Char('\'')), rights);
    QCOMPARE(m_server.call("GET", QStringLiteral("settlements/%1/file").arg(id), {}, user).status, status);
    // HEAD must be guarded like GET, or it would tell a user without the right that the document
    // exists and how long it is.
    QCOMPARE(m_server.call("HEAD", QStringLiteral("settlements/%1/file").arg(id), {}, user).status, status);
}

void TestServerPartners::settlementEmailSentDate()
{
    const qint64 carrier = firstId(QStringLiteral("carriers"));
    const QJsonArray settlements =
        get(QStringLiteral("carriers/%1/settlements/list").arg(carrier)).object().value("items").toArray();
    QVERIFY(!settlements.isEmpty());
    const qint64 id = settlements.first().toObject().value("id").toInteger();
    // Two seconds are taken off for a stamp kept in whole seconds: one set at 10:00:00.7 and
    // stored as 10:00:00 would otherwise seem to lie before the start.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);

    const Headers viewer = userWith(QStringLiteral("mail-viewer@northwind.example"), {"carriers_view"});
    // Stamping is a change, so the right to view is not enough. It is tried first, before the
    // editor sets the date.
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/update-email-sent-date").arg(id), {}, viewer).status, 403);
    const Headers editor = userWith(QStringLiteral("mail-editor@northwind.example"), {"carriers_view", "carriers_edit"});
    const Reply stamped = send("POST", QStringLiteral("settlements/%1/update-email-sent-date").arg(id), {}, editor);
    QCOMPARE(stamped.status, 200);
    // Read through the list again, where the settlement used must still be in first place after
    // the stamp.
    const QJsonArray after =
        get(QStringLiteral("carriers/%1/settlements/list").arg(carrier)).object().value("items").toArray();
    const QDateTime sent = QDateTime::fromString(after.first().toObject().value("emailSentDate").toString(), Qt::ISODate);
    QVERIFY2(sent.isValid() && sent >= before, qPrintable(after.first().toObject().value("emailSentDate").toString()));
    // Any 4xx answer will do for an id that names no settlement, so the exact status is left open.
    QCOMPARE(send("POST", QStringLiteral("settlements/0/update-email-sent-date"), {}, m_admin).status / 100, 4);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in this source file; the location tests further down are
// members of the same class and need nothing more.
QTEST_GUILESS_MAIN(TestServerPartners)
#include "tst_server_partners.moc"

// --- locations ---

void TestServerPartners::locationRecord()
{
    const QJsonArray week{QJsonObject{{"weekDay", "Monday"}, {"openTime", "08:00"}, {"closeTime", "17:00"}},
                          QJsonObject{{"weekDay", "Friday"}, {"openTime", "09:00"}, {"closeTime", "12:00"}}};
    // The id in the body must be ignored; the check below expects the new location to get another
    // one.
    const QJsonObject body{{"id", 424242}, {"name", "NEW YARD"}, {"contact", "ANN"}, {"phoneNumber", "+13125550100"},
                           {"comments", "Gate 4"}, {"openHours", week}};
    const Headers editor = userWith(QStringLiteral("locations@northwind.example"),
                                    {"locations_view", "locations_edit", "locations_add"});
    const Reply created = send("POST", QStringLiteral("locations"), body, editor);
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY(id > 0 && id != 424242);
    const QString path = QStringLiteral("locations/%1").arg(id);
    // The opening hours are a relation and have to be asked for, here with {"openHours":true} in
    // its encoded form.
    const QString withHours = path + QStringLiteral("?relations=%7B%22openHours%22:true%7D&mergeRelations=true");

    QJsonObject stored = get(withHours).object();
    QCOMPARE(stored.value("contact").toString(), QStringLiteral("ANN"));
    QCOMPARE(stored.value("phoneNumber").toString(), QStringLiteral("+13125550100"));
    QCOMPARE(stored.value("comments").toString(), QStringLiteral("Gate 4"));
    // Turns each day into one text such as "Monday 08:00-17:00" and sorts them, so the order in
    // which the server lists the days does not matter. Friday therefore comes before Monday in the
    // comparison.
    const auto days = [](const QJsonObject &record) {
        QStringList list;
        for (const QJsonValue &day : record.value("openHours").toArray())
            list.append(day.toObject().value("weekDay").toString() + QLatin1Char(' ')
                        + day.toObject().value("openTime").toString() + QLatin1Char('-')
                        + day.toObject().value("closeTime").toString());
        list.sort();
        return list;
    };
    QCOMPARE(days(stored), (QStringList{"Friday 09:00-12:00", "Monday 08:00-17:00"}));

    // A save with "openHours" replaces the set; one without keeps it.
    QCOMPARE(send("PUT", path, {{"openHours", QJsonArray{QJsonObject{{"weekDay", "Sunday"}, {"openTime", "10:00"},
                                                                       {"closeTime", "11:00"}}}}}, editor).status, 200);
    QCOMPARE(days(get(withHours).object()), QStringList{"Sunday 10:00-11:00"});
    QCOMPARE(send("PUT", path, {{"comments", "Gate 5"}}, editor).status, 200);
    QCOMPARE(days(get(withHours).object()), QStringList{"Sunday 10:00-11:00"});
    // An empty array is a set too: it clears the hours, where leaving the key out would keep them.
    QCOMPARE(send("PUT", path, {{"openHours", QJsonArray{}}}, editor).status, 200);
    QVERIFY(days(get(withHours).object()).isEmpty());

    // Drop and hook is changed only by those who hold its right.
    QCOMPARE(send("PUT", path, {{"dropAndHook", true}}, editor).status, 403);
    // The same user can still save other fields, so only a change of the guarded one is refused.
    QCOMPARE(send("PUT", path, {{"name", "RENAMED"}}, editor).status, 200);
    QCOMPARE(get(path).object().value("dropAndHook").toBool(), false);
    // Needs the special right besides the one to edit; this user is not given the right to add
    // locations.
    const Headers holder = userWith(QStringLiteral("dropandhook@northwind.example"),
                                    {"locations_view", "locations_edit", "location_edit_drop_and_hook"});
    QCOMPARE(send("PUT", path, {{"dropAndHook", true}}, holder).status, 200);
    QCOMPARE(get(path).object().value("dropAndHook").toBool(), true);
}

// A new location without a time zone takes that of its place; a zip code makes one
// place however often it is asked for.
void TestServerPartners::newLocationsTakeTheirZone()
{
    const Reply made = send("POST", QStringLiteral("locations"),
                            {{"name", "ZONED DOCK"}, {"city", "DALLAS"}, {"state", "TX"}, {"latitude", 32.78}, {"longitude", -96.8}},
                            m_admin);
    QCOMPARE(made.status, 200);
    // The body named no zone, so the 6 must come from the place. It is the number that the zone
    // name "CT" also leads to below.
    QCOMPARE(get(QStringLiteral("locations/%1").arg(made.object().value("id").toInteger())).object().value("timeZone").toInt(), 6);
    const Reply chosen = send("POST", QStringLiteral("locations"),
                              {{"name", "CHOSEN ZONE"}, {"latitude", 32.78}, {"longitude", -96.8}, {"timeZone", 5}}, m_admin);
    // The position is the same as above, but the zone that was sent wins over the one found from
    // it.
    QCOMPARE(get(QStringLiteral("locations/%1").arg(chosen.object().value("id").toInteger())).object().value("timeZone").toInt(), 5);

    const Reply first = send("POST", QStringLiteral("locations/create-by-zip"), {{"zip", "75201"}}, m_admin);
    QCOMPARE(first.status, 200);
    const Reply again = send("POST", QStringLiteral("locations/create-by-zip"), {{"zip", "75201"}}, m_admin);
    QCOMPARE(again.status, 200);
    // The second request must find the location made by the first and not add another.
    QCOMPARE(again.object().value("id"), first.object().value("id"));
    QCOMPARE(get(QStringLiteral("locations/%1").arg(first.object().value("id").toInteger())).object().value("timeZone").toInt(), 6);

    // The places an order's stops bring along: the zone they name, else that of their position.
    const auto stop = [](const char *type, const char *name, double longitude, const QJsonValue &zone) {
        QJsonObject location{{"name", name}, {"address", "1 Dock Rd"}, {"city", "X"}, {"state", "TX"}, {"zip", "75201"},
                             {"country", "US"}, {"latitude", 33.0}, {"longitude", longitude}};
        // Passing a null zone leaves the key out altogether, which is how a stop without a zone is
        // sent.
        if (!zone.isNull())
            location.insert("timeZone", zone);
        return QJsonObject{{"type", type}, {"status", "InProgress"}, {"location", location}};
    };
    // The two stops differ in what decides the zone: the pickup names one, the delivery has only
    // its position.
    const Reply order = send("POST", QStringLiteral("orders"),
                             {{"billCustomerId", 1},
                              {"stops", QJsonArray{stop("OrderPickup", "BOARD SHIPPER", -80.0, "CT"),
                                                   stop("OrderDelivery", "BOARD CONSIGNEE", -118.2, QJsonValue())}}},
                             m_admin);
    QVERIFY2(order.status == 200, order.body.constData());
    const QJsonObject saved = get(QStringLiteral("orders/%1").arg(order.object().value("id").toInteger())).object();
    // The pickup lies far to the east of the Dallas points above and still gets 6, because the
    // "CT" it names comes before its position.
    QCOMPARE(get(QStringLiteral("locations/%1").arg(saved.value("pickupLocationId").toInteger())).object().value("timeZone").toInt(), 6);
    // Nothing was named here, so 8 follows from the longitude of -118.2.
    QCOMPARE(get(QStringLiteral("locations/%1").arg(saved.value("deliveryLocationId").toInteger())).object().value("timeZone").toInt(), 8);
}

// Each row breaks one rule: the value is an array of objects, the days have their exact English
// names, times are texts, and no day comes twice.
void TestServerPartners::locationOpenHoursRefused_data()
{
    QTest::addColumn<QJsonValue>("openHours");

    // The name and the opening time are taken as QJsonValue so that a row can put a number where a
    // text belongs.
    const auto day = [](const QJsonValue &name, const QJsonValue &open = "08:00") {
        return QJsonObject{{"weekDay", name}, {"openTime", open}, {"closeTime", "17:00"}};
    };
    QTest::newRow("not an array") << QJsonValue("Monday");
    QTest::newRow("day in lower case") << QJsonValue(QJsonArray{day("friday")});
    QTest::newRow("unknown day") << QJsonValue(QJsonArray{day("Funday")});
    QTest::newRow("day as a number") << QJsonValue(QJsonArray{day(1)});
    QTest::newRow("element not an object") << QJsonValue(QJsonArray{"Monday"});
    // The hours differ, so the second entry is no mere copy; the repeated day alone is the reason
    // to refuse.
    QTest::newRow("a day twice") << QJsonValue(QJsonArray{day("Monday"), day("Monday", "09:00")});
    QTest::newRow("time as a number") << QJsonValue(QJsonArray{day("Monday", 8)});
    // Each element is well formed by itself, but all name the same day. A long array must get the
    // same 400 as a short one.
    QJsonArray many;
    for (int i = 0; i < 1000; ++i)
        many.append(day("Tuesday"));
    QTest::newRow("1,000 elements") << QJsonValue(many);
}

// A bad set of hours must stop the whole save, both for a new location and for an existing one. In
// the second case the name is sent along, and it must stay KEPT.
void TestServerPartners::locationOpenHoursRefused()
{
    QFETCH(QJsonValue, openHours);

    const Reply created = send("POST", QStringLiteral("locations"), {{"name", "REFUSED"}, {"openHours", openHours}}, m_admin);
    QCOMPARE(created.status, 400);
    const qint64 id = send("POST", QStringLiteral("locations"), {{"name", "KEPT"}}, m_admin).object().value("id").toInteger();
    const QString path = QStringLiteral("locations/%1").arg(id);
    QCOMPARE(send("PUT", path, {{"name", "CHANGED"}, {"openHours", openHours}}, m_admin).status, 400);
    QCOMPARE(get(path).object().value("name").toString(), QStringLiteral("KEPT"));
}

// A place is found by its zip code together with its city and state, in any letter case. The
// answer is the request's own texts with a coordinate added.
void TestServerPartners::geocode_data()
{
    QTest::addColumn<QJsonObject>("address");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");

    // Builds a complete answer from the texts of a request and the position expected for them.
    const auto at = [](const char *street, const char *city, const char *state, const char *zip, const char *country,
                       double lat, double lng) {
        return QJsonObject{{"address", street}, {"city", city}, {"state", state}, {"zip", zip}, {"country", country},
                           {"coordinate", QJsonObject{{"lat", lat}, {"lng", lng}}}};
    };
    // The texts come back as sent, so that the client takes the position for its address.
    const QJsonObject station = at("400 S Houston St", "DALLAS", "TX", "75202", "USA", 32.7757, -96.8083);
    // The request is the expected answer without its coordinate, so the two cannot drift apart.
    QJsonObject asked = station;
    asked.remove("coordinate");
    QTest::newRow("a gazetteer place") << asked << 200 << station;
    QTest::newRow("a gazetteer place in other letter case, texts as sent")
        << QJsonObject{{"address", "400 s houston st"}, {"city", "Dallas"}, {"state", "tx"}, {"zip", "75202"}, {"country", "usa"}}
        << 200 << at("400 s houston st", "Dallas", "tx", "75202", "usa", 32.7757, -96.8083);
    QTest::newRow("a moved location: a zip code, texts as sent")
        << QJsonObject{{"address", "1 Main St"}, {"city", "Des Moines"}, {"state", "IA"}, {"zip", "50309"}, {"country", "USA"}}
        << 200 << at("1 Main St", "Des Moines", "IA", "50309", "USA", 41.5868, -93.6250);
    // The state stays "co" and the country stays empty in the answer; neither is corrected or
    // filled in from the place found.
    QTest::newRow("a zip code, the street as asked")
        << QJsonObject{{"address", "1 Main St"}, {"city", "Denver"}, {"state", "co"}, {"zip", "80202"}, {"country", ""}}
        << 200 << at("1 Main St", "Denver", "co", "80202", "", 39.7525, -104.9995);
    // This zip code is found for Denver in the row above, so it is the city that does not fit. No
    // position is better than one in the wrong town.
    QTest::newRow("a zip code of another city")
        << QJsonObject{{"city", "DALLAS"}, {"state", "TX"}, {"zip", "80202"}} << 404 << QJsonObject{};
    // The street and the city are those of the first row, yet without the zip code nothing is
    // found.
    QTest::newRow("no zip") << QJsonObject{{"address", "400 S Houston St"}, {"city", "DALLAS"}, {"state", "TX"}}
                            << 404 << QJsonObject{};
    // Values that are not texts count as not given: the number 75202 is not read as the zip code,
    // and the answer is 404, not 400.
    QTest::newRow("texts of other types") << QJsonObject{{"city", 1}, {"state", true}, {"zip", 75202}} << 404 << QJsonObject{};
}

void TestServerPartners::geocode()
{
    QFETCH(QJsonObject, address);
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);

    const Reply reply = send("POST", QStringLiteral("maps/geocode"), address, m_admin);
    QCOMPARE(reply.status, status);
    // The whole object is compared on success, so a field too many fails as well. A refusal only
    // has to carry some text.
    if (status == 200)
        QCOMPARE(reply.object(), answer);
    else
        QVERIFY(!reply.object().value("message").toString().isEmpty() || !reply.body.isEmpty());
}

// Reads the pools of three demo locations. It runs after tests that add locations of their own, so
// the listing must still begin with the demo's three.
void TestServerPartners::trailerPool()
{
    const QJsonArray locations = get(QStringLiteral("locations?limit=3")).json().array();
    QCOMPARE(locations.size(), 3);
    const auto pool = [&](int i) {
        return get(QStringLiteral("locations/%1/trailer-pool").arg(locations.at(i).toObject().value("id").toInteger()))
            .json()
            .array();
    };
    // Keeps the order of the rows, since the order is part of what is checked.
    const auto trailers = [](const QJsonArray &rows) {
        QStringList units;
        for (const QJsonValue &row : rows)
            units.append(row.toObject().value("trailer").toString());
        return units;
    };
    // Newest drop first; a trailer dropped here and later elsewhere stands elsewhere.
    const QJsonArray first = pool(0);
    // Each of the six trailers stands in exactly one of the three pools, so one that was dropped
    // at two places must be gone from the earlier one.
    QCOMPARE(trailers(first), (QStringList{"TR201", "TR202", "TR203"}));
    QCOMPARE(trailers(pool(1)), (QStringList{"TR204", "TR205"}));
    QCOMPARE(trailers(pool(2)), QStringList{"TR206"});

    const QJsonObject row = first.first().toObject();
    // Passing the key as the message makes a failure name the field that came back empty.
    for (const char *key : {"truck", "dropDate", "driver", "coordinator", "dropUser", "trailerType"})
        QVERIFY2(!row.value(key).toString().isEmpty(), key);
    QCOMPARE(row.value("daysIdle").toInt(), 1);
    for (const char *key : {"orderId", "trailerId", "truckId", "driverId"})
        QVERIFY2(row.value(key).toInteger() > 0, key);
    // The id in the row must lead to the same trailer as the unit number the row shows.
    const QJsonObject trailer = get(QStringLiteral("trailers/%1").arg(row.value("trailerId").toInteger())).object();
    QCOMPARE(trailer.value("unitNumber").toString(), QStringLiteral("TR201"));

    // An unknown location is an error and not an empty pool.
    QCOMPARE(get(QStringLiteral("locations/999999/trailer-pool")).status, 404);
    const Headers outsider = userWith(QStringLiteral("nolocations@northwind.example"), {"customers_view"});
    QCOMPARE(m_server.call("GET", QStringLiteral("locations/%1/trailer-pool")
                                      .arg(locations.at(0).toObject().value("id").toInteger()), {}, outsider).status, 403);
}
