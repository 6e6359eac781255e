// The stand-in's routes of an order's own editors over real HTTP on 127.0.0.1:
// stops (with the appointment of a tender stop), accessorial charges with their
// driver parts, a movement's driver pay method, bids and order groups.
#include "core/rights/rightschecker.h"
#include "standinserver.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

#include <algorithm>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Sends real HTTP requests to one server instance that lives as long as the test object, and
// judges each write by its status code and, in most tests, by what the server returns afterwards.
// The setup signs in an administrator and collects the ids of suitable demo records; data rows
// name them by placeholders such as "<assigned>", which fill() swaps for ids just before sending.
// Accepted writes stay in the server for the functions that follow, so tests read the current
// state first and compare with that rather than with fixed demo values. Refused writes are mostly
// checked for leaving no trace.
class TestServerOrderSubrecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, and runs none of them if a check in
    // it fails.
    void initTestCase();
    void writesNeedTheirRights_data();
    void writesNeedTheirRights();
    void stopWrites_data();
    void stopWrites();
    void stopExtraData();
    void appointment_data();
    void appointment();
    void chargeWrites_data();
    void chargeWrites();
    void chargeKeepsItsDriverPart();
    void chargesWriteTheOrderTotals_data();
    void chargesWriteTheOrderTotals();
    void payMethod_data();
    void payMethod();
    void bidsAndGroups_data();
    void bidsAndGroups();

private:
    // The headers of a user of the freight tenant holding exactly these rights.
    Headers userWith(const QStringList &keys);
    // An empty header list stands for the administrator; any other user has to be passed in. The
    // body goes out as compact JSON, so an empty object is sent as "{}", and a request that must
    // carry no body at all goes through m_server.call() instead.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body,
               const Headers &as = {}) const
    {
        Headers headers = as.isEmpty() ? m_admin : as;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Reads as the administrator even when the write before it came from a limited user, so a
    // missing view right cannot distort what a test sees.
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    // The first id of an order in this status.
    qint64 orderIn(const QString &status) const { return m_orderByStatus.value(status); }
    // Replaces "<assigned>", "<tenderStop>" and the like by the demo's ids.
    QString fill(QString text) const;
    // The object takes a detour through its JSON text, so placeholders are found at every depth. A
    // replaced value stays a JSON string: "<driver>" turns into "17", not 17, and a caller that
    // needs a number converts it itself.
    QJsonObject fill(const QJsonObject &object) const
    {
        return QJsonDocument::fromJson(fill(QString::fromUtf8(QJsonDocument(object).toJson())).toUtf8()).object();
    }

    StandInServer m_server;
    Headers m_admin;
    // Session headers by the user's right names joined with "+", so rows that ask for the same
    // rights share one user and one sign-in.
    QHash<QString, Headers> m_users;
    // The first listed order of each status. Looking up a status that no order has gives 0, which
    // the setup uses to detect missing demo data.
    QHash<QString, qint64> m_orderByStatus;
    // Ids by placeholder name without the angle brackets. The setup fills most of them;
    // stopWrites() and chargesWriteTheOrderTotals() add their own entries while they run and
    // replace them with every row.
    QHash<QString, qint64> m_ids;
};

void TestServerOrderSubrecords::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    // No headers means the sign-in failed. Stopping here gives one clear failure instead of a
    // refused request in every test.
    QVERIFY(!m_admin.isEmpty());
    // Sorting by id makes the choice of orders below repeatable, since the first row of each
    // status wins.
    const QJsonArray orders = get("orders/list?fields=id,status,driverId&sort=id").object().value("items").toArray();
    for (const QJsonValue &row : orders) {
        const QString status = row.toObject().value("status").toString();
        // insert() would overwrite an earlier entry, so the check is what keeps the first order.
        // With orders 2 and 7 both Assigned, 2 stays.
        if (!m_orderByStatus.contains(status))
            m_orderByStatus.insert(status, row.toObject().value("id").toInteger());
    }
    // The demo's second order (Assigned, with a driver) carries the tender stop and the team leg.
    const qint64 assigned = orderIn("Assigned");
    // Checked before any path is built from these ids, because a missing status would quietly
    // produce a path such as "orders/0/stops/list".
    QVERIFY(assigned > 0 && orderIn("Completed") > 0 && orderIn("Invoiced") > 0);
    m_ids.insert("assigned", assigned);
    // One pass looks for three kinds of stop. The conditions are independent, so a single stop may
    // fill several entries, and if several stops match the same condition the last one is kept.
    for (const QJsonValue &row : get(QStringLiteral("orders/%1/stops/list").arg(assigned)).object().value("items").toArray()) {
        const QJsonObject stop = row.toObject();
        if (stop.value("tenderStopId").toInteger() > 0)
            m_ids.insert("tenderStop", stop.value("id").toInteger());
        if (stop.value("status").toString() == u"Dispatched")
            m_ids.insert("dispatchedStop", stop.value("id").toInteger());
        if (stop.value("type").toString() == u"SplitDrop")
            m_ids.insert("splitDrop", stop.value("id").toInteger());
    }
    for (const QJsonValue &row : get(QStringLiteral("orders/%1/movements/list").arg(assigned)).object().value("items").toArray()) {
        const QJsonObject leg = row.toObject();
        // Only a leg with a co-driver gives both ids that the new team leg below needs.
        if (leg.value("coDriverId").toInteger() > 0) {
            m_ids.insert("driver", leg.value("driverId").toInteger());
            m_ids.insert("coDriver", leg.value("coDriverId").toInteger());
        }
    }
    // The team's pay is set on a leg of their own: a settlement holds the demo's, and keeps how it paid it.
    const Reply teamLeg = send("POST", QStringLiteral("orders/%1/movements").arg(assigned),
                               {{"status", "Loaded"}, {"driverId", m_ids.value("driver")},
                                {"coDriverId", m_ids.value("coDriver")}, {"distance", 120.0}, {"payUnit", 240.0}});
    // The reply's body is the failure message here and in most status checks below, so the
    // server's own explanation ends up in the test log.
    QVERIFY2(teamLeg.status == 200, teamLeg.body.constData());
    m_ids.insert("teamLeg", teamLeg.object().value("id").toInteger());
    m_ids.insert("carrier", get("carriers/list?fields=id").object().value("items").toArray().first()["id"].toInteger());
    m_ids.insert("completed", orderIn("Completed"));
    m_ids.insert("invoiced", orderIn("Invoiced"));
    m_ids.insert("unassigned", orderIn("Unassigned"));
    // value() gives 0 for a key that was never inserted, so a demo record that was not found is
    // reported here by name. Otherwise its placeholder would go into later paths as 0 or
    // unreplaced.
    for (const char *key : {"tenderStop", "dispatchedStop", "splitDrop", "teamLeg", "carrier"})
        QVERIFY2(m_ids.value(key) > 0, key);
}

QString TestServerOrderSubrecords::fill(QString text) const
{
    // The brackets belong to the searched text, so "<driver>" does not match inside "<coDriver>".
    // The hash's order does not matter either, as the inserted digits can never form a new
    // placeholder. With an assigned id of 2, "orders/<assigned>/stops" becomes "orders/2/stops";
    // text without a known placeholder, such as "999999", passes unchanged.
    for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
        text.replace(QLatin1Char('<') + it.key() + QLatin1Char('>'), QString::number(it.value()));
    return text;
}

Headers TestServerOrderSubrecords::userWith(const QStringList &keys)
{
    // The joined names are the cache key and follow the list's order, so the same rights listed in
    // another order would create a second user.
    const QString name = keys.join(QLatin1Char('+'));
    if (m_users.contains(name))
        return m_users.value(name);
    // The rows use readable right names, while the user record takes the rights as one hex text,
    // so each name is first turned into its number.
    QList<int> rights;
    for (const QString &key : keys)
        rights.append(RightsChecker::instance().string2right(key));
    // The map grows by one entry for each user created, so its size gives a new address each time:
    // user0, then user1 and so on.
    const QString email = QStringLiteral("user%1@northwind.example").arg(m_users.size());
    m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", RightsChecker::rightsToHex(rights)}}}}});
    // The sign-in has to follow saveUser(), because it uses the address and password stored there.
    const Headers headers = StandInServer::sessionHeaders(
        m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    m_users.insert(name, headers);
    return headers;
}

// One refused and one allowed write for each right the editors' routes ask for.
void TestServerOrderSubrecords::writesNeedTheirRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    // View rights alone form the base of the refused rows. For stops, appointments, charges and
    // bids the refused and the accepted row send the same body to the same path and differ by one
    // right, so a 403 can only come from that right.
    const QStringList viewer{"orders_view", "drivers_view", "carriers_view", "order_groups_view"};
    const QStringList editor = viewer + QStringList{"orders_edit"};
    const QJsonObject stop{{"type", "Stop"}, {"status", "InProgress"}, {"priority", 9}};
    const QJsonObject window{{"dateFrom", "2026-03-03T14:00:00Z"}, {"dateTo", "2026-03-03T15:00:00Z"}};
    const QJsonObject charge{{"type", "Detention"}, {"rate", 10}, {"quantity", 1}};
    // The driver and carrier ids are placeholders because data functions describe rows in terms of
    // the demo's roles. They become numbers only in the test function, after fill().
    const QJsonObject pay{{"payMethod", 1}, {"payValue", 0.6}, {"payValue2", 0}, {"driverId", "<driver>"}};
    const QJsonObject bid{{"price", 1200}, {"carrierId", "<carrier>"}, {"comments", ""}};
    const QJsonObject group{{"name", "Night runs"}, {"color", "#336699"}};

    QTest::newRow("stop, no edit right") << viewer << QByteArray("POST") << "orders/<assigned>/stops" << stop << 403;
    QTest::newRow("stop, edit right") << editor << QByteArray("POST") << "orders/<assigned>/stops" << stop << 200;
    QTest::newRow("appointment, no edit right") << viewer << QByteArray("PUT")
                                                << "edi-tender-stops/<tenderStop>/appointment" << window << 403;
    QTest::newRow("appointment, edit right") << editor << QByteArray("PUT")
                                             << "edi-tender-stops/<tenderStop>/appointment" << window << 200;
    QTest::newRow("charge, no edit right") << viewer << QByteArray("POST") << "orders/<assigned>/charges" << charge << 403;
    QTest::newRow("charge, edit right") << editor << QByteArray("POST") << "orders/<assigned>/charges" << charge << 200;
    // The body that an editor could just add to the assigned order is refused on the invoiced one;
    // the next row adds only the final rate right and passes.
    QTest::newRow("invoiced charge, edit right only") << editor << QByteArray("POST") << "orders/<invoiced>/charges"
                                                      << charge << 403;
    QTest::newRow("invoiced charge, final data right")
        << editor + QStringList{"orders_edit_final_rate"} << QByteArray("POST") << "orders/<invoiced>/charges" << charge << 200;
    // This pair shows that the two rights are separate: orders_edit does not open the pay method,
    // while drivers_edit opens it without orders_edit.
    QTest::newRow("pay method, orders edit only") << editor << QByteArray("POST")
                                                  << "orders/<assigned>/movements/<teamLeg>/update-driver-pay-method" << pay << 403;
    QTest::newRow("pay method, drivers edit") << viewer + QStringList{"drivers_edit"} << QByteArray("POST")
                                              << "orders/<assigned>/movements/<teamLeg>/update-driver-pay-method" << pay << 200;
    QTest::newRow("bid, no edit right") << viewer << QByteArray("POST") << "orders/<assigned>/bids" << bid << 403;
    QTest::newRow("bid, edit right") << editor << QByteArray("POST") << "orders/<assigned>/bids" << bid << 200;
    // Likewise for groups: the right to edit orders is not enough, and the add right works without
    // it.
    QTest::newRow("group, no add right") << editor << QByteArray("POST") << "order-groups" << group << 403;
    QTest::newRow("group, add right") << viewer + QStringList{"order_groups_add"} << QByteArray("POST")
                                      << "order-groups" << group << 200;
}

void TestServerOrderSubrecords::writesNeedTheirRights()
{
    QFETCH(QStringList, rights);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QJsonObject filled = fill(body);
    if (filled.contains("driverId") || filled.contains("carrierId")) {
        for (const char *key : {"driverId", "carrierId"}) {
            // fill() leaves the id as text, for instance "17". It is sent as the number 17, so
            // that an expected 200 does not depend on the route accepting ids as text.
            if (filled.contains(key))
                filled.insert(key, filled.value(key).toString().toLongLong());
        }
    }
    const Reply reply = send(method, fill(path), filled, userWith(rights));
    QVERIFY2(reply.status == status, reply.body.constData());
}

// What a stop write may change, and under which path.
void TestServerOrderSubrecords::stopWrites_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    // Three writes to the same dispatched stop: a new type or location conflicts with its state,
    // while a comment sent together with the unchanged status passes. The 409 therefore comes from
    // the changed field and not from the stop as a whole.
    QTest::newRow("dispatched stop, new type") << QByteArray("PUT") << "orders/1/stops/<firstStop>"
                                               << QJsonObject{{"type", "Delivery"}} << 409;
    QTest::newRow("dispatched stop, new location") << QByteArray("PUT") << "orders/1/stops/<firstStop>"
                                                   << QJsonObject{{"locationId", 555}} << 409;
    QTest::newRow("dispatched stop, its comment") << QByteArray("PUT") << "orders/1/stops/<firstStop>"
                                                  << QJsonObject{{"comments", "Gate 4"}, {"status", "Dispatched"}} << 200;
    QTest::newRow("negative priority") << QByteArray("POST") << "orders/<assigned>/stops"
                                       << QJsonObject{{"type", "Stop"}, {"priority", -1}} << 422;
    // The tender stop exists but belongs to the assigned order. Under orders/1 it has to answer
    // 404, as if it did not exist.
    QTest::newRow("stop of another order") << QByteArray("PUT") << "orders/1/stops/<tenderStop>"
                                           << QJsonObject{{"comments", "moved"}} << 404;
    // This amount stays stored, so later checks of the split pay have to read the stops again
    // instead of relying on the demo's figures.
    QTest::newRow("split drop of its own order") << QByteArray("PUT") << "orders/<assigned>/stops/<splitDrop>"
                                                 << QJsonObject{{"dropPayUnit", 80}} << 200;
}

void TestServerOrderSubrecords::stopWrites()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // The first order's first stop is the demo's dispatched pickup.
    const QJsonObject first = get("orders/1/stops/list?sort=priority").object().value("items").toArray().first().toObject();
    QCOMPARE(first.value("status").toString(), QStringLiteral("Dispatched"));
    // Has to happen before fill(path), or "<firstStop>" would remain in the path as text.
    m_ids.insert("firstStop", first.value("id").toInteger());
    const QString target = fill(path);
    // Read before the write, as the state that a refusal must preserve.
    const QJsonObject before = get(target).object();
    const Reply reply = send(method, target, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    // The comparison needs a target that reads back as a record. A path without an id in its
    // answer, such as the collection a new stop is posted to, has nothing to compare.
    if (status != 200 && before.contains("id")) {
        // A refused write leaves the stop as it was.
        QJsonObject after = get(target).object();
        QCOMPARE(after, before);
    }
}

// The editable flag and the largest split pay a stop's editor gets.
void TestServerOrderSubrecords::stopExtraData()
{
    const qint64 assigned = m_ids.value("assigned");
    const QJsonObject order = get(QStringLiteral("orders/%1").arg(assigned)).object();
    // The sum covers every stop of the order, including what earlier tests added; a stop without a
    // split amount counts as 0.
    double taken = 0;
    for (const QJsonValue &row : get(QStringLiteral("orders/%1/stops/list").arg(assigned)).object().value("items").toArray())
        taken += row.toObject().value("dropPayUnit").toDouble();
    const QJsonObject fresh = get(QStringLiteral("orders/%1/stops/max-pay-unit").arg(assigned)).object();
    // What is left for a new split is the order's pay less all splits, never below 0. With a pay
    // of 500 and splits of 80 and 120, 300 is left; with a pay of 100 and the same splits, the
    // answer is 0 and not -100.
    QCOMPARE(fresh.value("maxPayUnit").toDouble(), std::max(0.0, order.value("payUnit").toDouble() - taken));

    // For an existing split its own share is added back. In the same example the split of 80 may
    // take up to 500 - 200 + 80 = 380, so saving it unchanged always fits.
    const QJsonObject split =
        get(fill("orders/<assigned>/stops/<splitDrop>?extraData=true")).object();
    QCOMPARE(split.value("pairedStopId").toInteger() > 0, true);
    // The split itself does not count against what it may take.
    QCOMPARE(split.value("extraData")["maxPayUnit"].toDouble(),
             std::max(0.0, order.value("payUnit").toDouble() - taken + split.value("dropPayUnit").toDouble()));
    QCOMPARE(split.value("extraData")["isStopEditable"].toBool(), true);

    // A dispatched shipper stop, and any stop of a Void order, cannot be edited.
    const Reply shipper = send("POST", "orders/1/stops", {{"type", "OrderPickup"}, {"status", "Dispatched"}});
    QCOMPARE(shipper.status, 200);
    QCOMPARE(get(QStringLiteral("orders/1/stops/%1?extraData=true").arg(shipper.object().value("id").toInteger()))
                 .object().value("extraData")["isStopEditable"].toBool(), false);
    // Order 1 is void only for the next few lines. The stop posted meanwhile is a plain one
    // without the Dispatched status, so its false flag points to the state of the order and not to
    // that of the stop.
    QCOMPARE(send("POST", "orders/1/void", {}).status, 200);
    const Reply plain = send("POST", "orders/1/stops", {{"type", "Stop"}});
    QCOMPARE(get(QStringLiteral("orders/1/stops/%1?extraData=true").arg(plain.object().value("id").toInteger()))
                 .object().value("extraData")["isStopEditable"].toBool(), false);
    // Takes the void back, because functions further down still use paths below orders/1.
    QCOMPARE(send("POST", "orders/1/rollback", {}).status, 200);
}

// The rows run in this order and mostly write to the same tender stop, so each accepted row leaves
// its times and late reason for the next. The warnings column counts the entries in an accepted
// reply; refused rows return before it is looked at.
void TestServerOrderSubrecords::appointment_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("warnings");

    QTest::newRow("ends later") << "<tenderStop>"
                                << QJsonObject{{"dateFrom", "2026-03-03T16:00:00Z"}, {"dateTo", "2026-03-03T18:00:00Z"},
                                               {"lateReason", "WEA"}} << 200 << 1;
    QTest::newRow("ends earlier") << "<tenderStop>"
                                  << QJsonObject{{"dateFrom", "2026-03-03T12:00:00Z"}, {"dateTo", "2026-03-03T13:00:00Z"}}
                                  << 200 << 0;
    // Without an end the lateness has to be judged by the start alone, and the stored end must
    // become null instead of keeping the one from the row before.
    QTest::newRow("start only, later") << "<tenderStop>" << QJsonObject{{"dateFrom", "2026-03-03T20:00:00Z"}} << 200 << 1;
    QTest::newRow("no tender") << "<splitDrop>" << QJsonObject{{"dateFrom", "2026-03-03T12:00:00Z"}} << 409 << 0;
    QTest::newRow("no start") << "<tenderStop>" << QJsonObject{{"dateTo", "2026-03-03T12:00:00Z"}} << 422 << 0;
    QTest::newRow("ends before it starts") << "<tenderStop>"
                                           << QJsonObject{{"dateFrom", "2026-03-03T12:00:00Z"},
                                                          {"dateTo", "2026-03-03T11:00:00Z"}} << 422 << 0;
    QTest::newRow("not a date") << "<tenderStop>" << QJsonObject{{"dateFrom", "soon"}} << 422 << 0;
    // The id holds no placeholder and goes into the path as it is.
    QTest::newRow("unknown stop") << "999999" << QJsonObject{{"dateFrom", "2026-03-03T12:00:00Z"}} << 404 << 0;
}

void TestServerOrderSubrecords::appointment()
{
    QFETCH(QString, stop);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(int, warnings);
    const QString stopPath = fill("orders/<assigned>/stops/" + stop);
    const QJsonObject before = get(stopPath).object();
    // The route is named after tender stops but takes the id of the order's stop: "<tenderStop>"
    // was filled from the stop's own id and not from its tenderStopId. That is why the same value
    // also works in stopPath.
    const Reply reply = send("PUT", fill(QStringLiteral("edi-tender-stops/%1/appointment").arg(stop)), body);
    QVERIFY2(reply.status == status, reply.body.constData());
    const QJsonObject after = get(stopPath).object();
    if (status != 200) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(reply.object().value("warnings").toArray().size(), warnings);
    // Both sides are parsed, so the check compares moments in time and not the way the server
    // writes them.
    QCOMPARE(QDateTime::fromString(after.value("scheduledDateFrom").toString(), Qt::ISODate),
             QDateTime::fromString(body.value("dateFrom").toString(), Qt::ISODate));
    // The stored end is null exactly when none was sent.
    QCOMPARE(after.value("scheduledDateTo").isNull(), !body.contains("dateTo"));
    // A reason that is not sent stays as it was. After the first row stored "WEA", the accepted
    // rows that leave it out still expect "WEA".
    QCOMPARE(after.value("lateReason").toString(),
             body.contains("lateReason") ? body.value("lateReason").toString() : before.value("lateReason").toString());
}

// Every row here is a refusal, and the test function relies on it: it expects the number of
// charges to stay the same whatever the row says. An accepted write belongs in one of the other
// charge tests.
void TestServerOrderSubrecords::chargeWrites_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("completed order") << "<completed>" << QJsonObject{{"type", "Tolls"}, {"rate", 5}} << 409;
    QTest::newRow("no driver to charge") << "<unassigned>"
                                         << QJsonObject{{"type", "Tolls"}, {"rate", 5}, {"driverDeduction", 5}} << 422;
    // One charge may pay the driver or take from the driver, but not both at once, even when the
    // amounts cancel out.
    QTest::newRow("earnings and deduction") << "<assigned>"
                                            << QJsonObject{{"type", "Tolls"}, {"driverEarnings", 5}, {"driverDeduction", 5}}
                                            << 422;
    QTest::newRow("negative earnings") << "<assigned>" << QJsonObject{{"type", "Tolls"}, {"driverEarnings", -5}} << 422;
    QTest::newRow("unknown type") << "<assigned>" << QJsonObject{{"type", "Bribe"}, {"rate", 5}} << 422;
    // Amounts must be JSON numbers; the text "5" is refused and not converted.
    QTest::newRow("rate as text") << "<assigned>" << QJsonObject{{"type", "Tolls"}, {"rate", "5"}} << 422;
}

void TestServerOrderSubrecords::chargeWrites()
{
    QFETCH(QString, order);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const QString list = fill(QStringLiteral("orders/%1/charges/list").arg(order));
    const QString driverCharges = QStringLiteral("driver-charges/list?fields=id");
    const auto total = [this](const QString &path) { return get(path).object().value("items").toArray().size(); };
    const qsizetype charges = total(list);
    // Driver charges are counted as well, since a charge can create a driver part of its own. A
    // refusal that came too late could leave such a part behind while the order's list still
    // looked right.
    const qsizetype payParts = total(driverCharges);
    const Reply reply = send("POST", fill(QStringLiteral("orders/%1/charges").arg(order)), body);
    QVERIFY2(reply.status == status, reply.body.constData());
    QCOMPARE(total(list), charges);
    QCOMPARE(total(driverCharges), payParts);
}

// A deduction becomes the driver's charge, reads back through the relations,
// and goes away when the charge no longer deducts anything.
void TestServerOrderSubrecords::chargeKeepsItsDriverPart()
{
    // Any account will do, as long as the driver part gives the same one back.
    const QJsonObject account = get("accounts/list?fields=id,companyId").object().value("items").toArray().first().toObject();
    const qint64 accountId = account.value("id").toInteger();
    const QString charges = fill("orders/<assigned>/charges");
    const Reply created = send("POST", charges,
                               {{"type", "Lumper"}, {"rate", 80}, {"quantity", 2}, {"customerCharge", true},
                                {"comments", "Lumper at dock"}, {"driverEarnings", 0}, {"driverDeduction", 50},
                                {"coDriverEarnings", 0}, {"coDriverDeduction", 0},
                                {"driverCharge", QJsonObject{{"accountId", QString::number(accountId)}, {"chargesCodeId", "7"}}},
                                {"coDriverCharge", QJsonObject{{"accountId", ""}, {"chargesCodeId", ""}}}});
    QVERIFY2(created.status == 200, created.body.constData());
    const qint64 id = created.object().value("id").toInteger();
    // The relations are JSON inside a query value, so their braces and quotes have to be
    // percent-encoded.
    const QString relations = QString::fromLatin1(QUrl::toPercentEncoding(
        R"({"coDriverCharge":{"account":true},"driverCharge":{"account":true},"order":true})"));
    // The encoded relations must be the last arg(). They contain sequences such as "%22", which a
    // further arg() would take for place markers and replace.
    const QString read = QStringLiteral("%1/%2?relations=%3&mergeRelations=true&extraData=true").arg(charges).arg(id).arg(relations);
    QJsonObject charge = get(read).object();
    // The customer's total is 80 x 2 = 160; the driver's deduction of 50 does not reduce it.
    QCOMPARE(charge.value("total").toDouble(), 160.0);
    QCOMPARE(charge.value("driverDeduction").toDouble(), 50.0);
    const QJsonObject part = charge.value("driverCharge").toObject();
    QCOMPARE(part.value("type").toString(), QStringLiteral("Deduction"));
    QCOMPARE(part.value("rate").toDouble(), 50.0);
    QCOMPARE(part.value("driverId").toInteger(), get(fill("orders/<assigned>")).object().value("driverId").toInteger());
    // The code was sent as the text "7" and comes back as a number, so unlike the amounts these
    // ids are accepted as text.
    QCOMPARE(part.value("chargesCodeId").toInteger(), 7);
    QCOMPARE(part.value("account").toObject().value("id").toInteger(), accountId);
    // Both co-driver amounts were 0, so no co-driver part was created.
    QVERIFY(charge.value("coDriverCharge").isNull());
    QCOMPARE(charge.value("order").toObject().value("status").toString(), QStringLiteral("Assigned"));
    QVERIFY(charge.value("extraData").toObject().contains("totalMiles"));
    // Kept in its own variable because charge is read again later, when the part is gone and its
    // id can no longer be taken from there.
    const qint64 partId = part.value("id").toInteger();

    // Held by a settlement of its driver, the part keeps what it was settled with, on
    // a later day too: the charge saved again as it is passes and keeps the part's
    // date, a change or a removal of the part is refused.
    const qint64 driverId = part.value("driverId").toInteger();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const qint64 settlement = send("POST", "settlements", {{"driverId", driverId}, {"date", today}, {"cutoffDate", today}})
                                  .object().value("id").toInteger();
    QVERIFY(settlement > 0);
    const QString held = QStringLiteral("settlements/%1/charges/%2").arg(settlement).arg(partId);
    QCOMPARE(send("POST", held, {}).status, 200);
    const QString partPath = QStringLiteral("drivers/%1/charges/%2").arg(driverId).arg(partId);
    // Taken after the settlement holds the part, so the comparison further down covers everything
    // the refused writes might have touched, the date included.
    const QJsonObject settled = get(partPath).object();
    const QString path = QStringLiteral("%1/%2").arg(charges).arg(id);
    QJsonObject same{{"type", "Lumper"}, {"rate", 80}, {"quantity", 2}, {"customerCharge", true},
                     {"comments", "Lumper at dock"}, {"driverEarnings", 0}, {"driverDeduction", 50},
                     {"coDriverEarnings", 0}, {"coDriverDeduction", 0},
                     {"driverCharge", QJsonObject{{"accountId", QString::number(accountId)}, {"chargesCodeId", "7"}}}};
    // Two days in seconds. A save that dated the part anew would now give another day than the one
    // in settled.
    m_server.advanceClock(2 * 86400);
    const Headers later = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                        m_server.demoPassword(),
                                                                        QString::fromLatin1(StandInServer::kFreightTenant)));
    const Reply again = send("PUT", path, same, later);
    // Turned back before the reply is checked: a failing check returns from the function at once
    // and would leave the clock two days ahead for the remaining tests.
    m_server.advanceClock(-2 * 86400);
    QVERIFY2(again.status == 200, again.body.constData());
    same.insert("driverDeduction", 60);
    QCOMPARE(send("PUT", path, same).status, 409);
    // A deduction of 0 would remove the part altogether, so it is refused just like the change to
    // 60, and so is deleting the charge.
    same.insert("driverDeduction", 0);
    QCOMPARE(send("PUT", path, same).status, 409);
    QCOMPARE(m_server.call("DELETE", path, {}, m_admin).status, 409);
    // One comparison for all four writes: the accepted save two days later and the three refusals
    // must have left the part as it was settled.
    QCOMPARE(get(partPath).object(), settled);
    QCOMPARE(get(read).object().value("driverDeduction").toDouble(), 50.0);
    // Releases the part from the settlement. The next write removes the deduction and would get a
    // 409 while the part is still held.
    QCOMPARE(m_server.call("DELETE", held, {}, m_admin).status, 200);

    const Reply changed = send("PUT", QStringLiteral("%1/%2").arg(charges).arg(id),
                               {{"type", "Lumper"}, {"rate", 80}, {"driverEarnings", 0}, {"driverDeduction", 0}});
    QVERIFY2(changed.status == 200, changed.body.constData());
    charge = get(read).object();
    QVERIFY(charge.value("driverCharge").isNull());
    // The part must be gone from the driver's own charges too, not merely unlinked from the
    // order's charge.
    QCOMPARE(get(QStringLiteral("drivers/%1/charges/%2").arg(part.value("driverId").toInteger()).arg(partId)).status, 404);

    // The charge belongs to the assigned order and is not reachable through order 1.
    QCOMPARE(send("PUT", QStringLiteral("orders/1/charges/%1").arg(id), {{"type", "Lumper"}}).status, 404);
    // The values a new charge starts with have to come from the order itself: its driver, its
    // invoicing company and its pay.
    const QJsonObject fresh = get(fill("orders/<assigned>/charges/load-new")).object();
    QCOMPARE(fresh.value("driverId").toInteger(), part.value("driverId").toInteger());
    QVERIFY(fresh.value("invoicingCompanyId").toInteger() > 0);
    QVERIFY(fresh.value("payUnit").toDouble() > 0);
}

// Every write of an order's charges leaves the order's stored totals (what the
// lists and the invoicing page show) as its rate and remaining customer charges
// make them; a refused write leaves them as they were.
void TestServerOrderSubrecords::chargesWriteTheOrderTotals_data()
{
    // Every row starts from a fresh order with 185 billed. The last column is the billed sum after
    // the write, for example 185 + 30 = 215 for the added toll. "<order>", "<lumper>" and
    // "<detention>" do not exist yet when the rows are built; the test function creates them for
    // each row.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("accessorials");

    // Raises the detention from 2 x 50 to 2 x 60, so the billed sum becomes 85 + 120 = 205.
    const QJsonObject detention{{"type", "Detention"}, {"rate", 60}, {"quantity", 2}};
    QTest::newRow("add") << QByteArray("POST") << "orders/<order>/charges" << QJsonObject{{"type", "Tolls"}, {"rate", 30}}
                         << 200 << 215.0;
    QTest::newRow("add a charge the customer is not billed")
        << QByteArray("POST") << "orders/<order>/charges"
        << QJsonObject{{"type", "Other"}, {"rate", 20}, {"customerCharge", false}} << 200 << 185.0;
    QTest::newRow("edit the amount") << QByteArray("PUT") << "orders/<order>/charges/<detention>" << detention << 200
                                     << 205.0;
    // The charge stays on the order, but its 85 no longer count, which leaves the detention's 100.
    // Deleting it has the same effect on the totals.
    QTest::newRow("edit into a charge the customer is not billed")
        << QByteArray("PUT") << "orders/<order>/charges/<lumper>"
        << QJsonObject{{"type", "Lumper"}, {"rate", 85}, {"customerCharge", false}} << 200 << 100.0;
    QTest::newRow("edit that changes nothing")
        << QByteArray("PUT") << "orders/<order>/charges/<lumper>" << QJsonObject{{"type", "Lumper"}, {"rate", 85}} << 200
        << 185.0;
    QTest::newRow("refused edit") << QByteArray("PUT") << "orders/<order>/charges/<detention>"
                                  << QJsonObject{{"type", "Bribe"}, {"rate", 900}} << 422 << 185.0;
    QTest::newRow("delete") << QByteArray("DELETE") << "orders/<order>/charges/<lumper>" << QJsonObject() << 200 << 100.0;
    QTest::newRow("clear the charges") << QByteArray("POST") << "orders/<order>/clear?clearAccessorials=true"
                                       << QJsonObject() << 200 << 0.0;
    QTest::newRow("clear keeping the charges") << QByteArray("POST") << "orders/<order>/clear?clearAccessorials=false"
                                               << QJsonObject() << 200 << 185.0;
    QTest::newRow("void with the charges") << QByteArray("POST") << "orders/<order>/void?clearAccessorials=true"
                                           << QJsonObject() << 200 << 0.0;
}

void TestServerOrderSubrecords::chargesWriteTheOrderTotals()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(double, accessorials);

    // The order total is expected to be this rate plus the billed charges: 1185 at the start, and
    // 1000 once the charges are cleared, as the rate itself stays.
    const double rate = 1000.0;
    const Reply order = send("POST", "orders",
                             {{"pickupId", 1}, {"deliveryId", 2}, {"status", "Unassigned"}, {"rate", rate}});
    QVERIFY2(order.status == 200, order.body.constData());
    const qint64 id = order.object().value("id").toInteger();
    // Replaces the order of the previous row, so the placeholder in the path leads to the order
    // just created.
    m_ids.insert("order", id);
    // Compares the totals in the orders list, in the single record and in its extra data, since
    // each could go stale on its own. The result is a bool, so the caller's QVERIFY makes a
    // mismatch fail the test function itself. Exact comparison works because all amounts are whole
    // numbers.
    const auto totalsAre = [&](double expected) {
        const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id)));
        const QJsonArray listed =
            get(QStringLiteral("orders/list?fields=id,accessorialsTotal,orderTotal&search=") + search).object().value("items").toArray();
        const QJsonObject record = get(QStringLiteral("orders/%1?extraData=true").arg(id)).object();
        if (listed.size() != 1)
            return false;
        for (const QJsonObject &row : {listed.first().toObject(), record}) {
            // The default of -1 keeps a missing accessorialsTotal from passing as 0 in the rows
            // that expect 0.
            if (row.value("accessorialsTotal").toDouble(-1) != expected || row.value("orderTotal").toDouble() != rate + expected)
                return false;
        }
        return record.value("totalRate").toDouble() == rate + expected
               && record.value("extraData").toObject().value("customersFees").toDouble() == expected;
    };
    // Billed 85 and 2 x 50; 40 the customer is not billed.
    for (const QJsonObject &charge : {QJsonObject{{"type", "Lumper"}, {"rate", 85}},
                                      QJsonObject{{"type", "Detention"}, {"rate", 50}, {"quantity", 2}},
                                      QJsonObject{{"type", "Other"}, {"rate", 40}, {"customerCharge", false}}}) {
        const Reply made = send("POST", QStringLiteral("orders/%1/charges").arg(id), charge);
        QVERIFY2(made.status == 200, made.body.constData());
        // The lower-case type becomes the placeholder name: the id of the "Detention" charge is
        // found as "<detention>".
        m_ids.insert(charge.value("type").toString().toLower(), made.object().value("id").toInteger());
    }
    // Confirms the starting point, 85 + 100 without the unbilled 40, so that a failure at the end
    // can be put down to the row's own write.
    QVERIFY(totalsAre(185.0));

    const QString target = fill(path);
    // A DELETE is sent without a body, which send() cannot do.
    const Reply reply = method == "DELETE" ? m_server.call(method, target, {}, m_admin) : send(method, target, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    QVERIFY2(totalsAre(accessorials), qPrintable(get(QStringLiteral("orders/%1").arg(id)).body));
}

// The prefix says which fields of the leg belong to the driver: "driver" leads to driverPayMethod,
// "driver2" to driver2PayMethod. Refused rows leave it empty, as the test returns before using it.
void TestServerOrderSubrecords::payMethod_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("driver") << "<driver>" << QJsonObject{{"payMethod", 4}, {"payValue", 0.6}, {"payValue2", 0.3}} << 200
                            << "driver";
    QTest::newRow("co-driver") << "<coDriver>" << QJsonObject{{"payMethod", 6}, {"payValue", 0.5}, {"payValue2", 1500}}
                               << 200 << "driver2";
    // The id belongs to neither driver of the leg, so the request is refused instead of changing
    // one of them.
    QTest::newRow("someone else") << "999999" << QJsonObject{{"payMethod", 1}, {"payValue", 0.5}} << 422 << "";
    QTest::newRow("no such method") << "<driver>" << QJsonObject{{"payMethod", 9}} << 422 << "";
    QTest::newRow("negative rate") << "<driver>" << QJsonObject{{"payMethod", 1}, {"payValue", -1}} << 422 << "";
}

void TestServerOrderSubrecords::payMethod()
{
    QFETCH(QString, driver);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, prefix);
    // Added here because the driver's id is known only after the setup; it is sent as a number.
    body.insert("driverId", fill(driver).toLongLong());
    const QString leg = fill("orders/<assigned>/movements/<teamLeg>");
    const QJsonObject before = get(leg).object();
    const Reply reply = send("POST", leg + "/update-driver-pay-method", body);
    QVERIFY2(reply.status == status, reply.body.constData());
    const QJsonObject after = get(leg).object();
    if (status != 200) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.value(prefix + "PayMethod").toInteger(), body.value("payMethod").toInteger());
    QCOMPARE(after.value(prefix + "PayValue").toDouble(), body.value("payValue").toDouble());
    QCOMPARE(after.value(prefix + "PayValue2").toDouble(), body.value("payValue2").toDouble());
    // The other driver's pay stays.
    const QString other = prefix == u"driver" ? QStringLiteral("driver2") : QStringLiteral("driver");
    // Both accepted rows write to the same leg. When the co-driver's row runs, the driver's method
    // set by the first row must still be there.
    QCOMPARE(after.value(other + "PayMethod"), before.value(other + "PayMethod"));
    // A leg of another order is not reached through this one.
    QCOMPARE(send("POST", fill("orders/1/movements/<teamLeg>/update-driver-pay-method"), body).status, 404);
}

void TestServerOrderSubrecords::bidsAndGroups_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("bid") << "orders/<assigned>/bids"
                         << QJsonObject{{"price", 1200}, {"carrierId", "<carrier>"}, {"comments", "Team available"}} << 200;
    QTest::newRow("bid at 0") << "orders/<assigned>/bids" << QJsonObject{{"price", 0}, {"carrierId", "<carrier>"}} << 422;
    // A default QJsonValue is null, so the price is present in the body but empty, unlike the
    // missing carrierId two rows below.
    QTest::newRow("bid without a price") << "orders/<assigned>/bids"
                                         << QJsonObject{{"price", QJsonValue()}, {"carrierId", "<carrier>"}} << 422;
    QTest::newRow("bid without a carrier") << "orders/<assigned>/bids" << QJsonObject{{"price", 900}} << 422;
    QTest::newRow("bid of an unknown carrier") << "orders/<assigned>/bids"
                                               << QJsonObject{{"price", 900}, {"carrierId", 999999}} << 422;
    QTest::newRow("group") << "order-groups" << QJsonObject{{"name", "Reefer"}, {"color", "#1e90ff"}} << 200;
    QTest::newRow("group without colour") << "order-groups" << QJsonObject{{"name", "Plain"}, {"color", ""}} << 200;
    // Far longer than a colour such as "#1e90ff", so the length of the text has to be limited as
    // well.
    QTest::newRow("group with a long colour") << "order-groups"
                                              << QJsonObject{{"name", "Loud"}, {"color", QString(10000, u'f')}} << 422;
    QTest::newRow("group with a colour name") << "order-groups" << QJsonObject{{"name", "Red"}, {"color", "red"}} << 422;
}

void TestServerOrderSubrecords::bidsAndGroups()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // Only placeholders are text. The unknown carrier is already given as a number and stays as it
    // is.
    if (body.value("carrierId").isString())
        body.insert("carrierId", fill(body.value("carrierId").toString()).toLongLong());
    const QString target = fill(path);
    // Bids and groups both offer a list below the path they are created under, so one counter
    // serves both. It sends a new request with each call, which makes the counts before and after
    // comparable.
    const auto count = [&] { return get(target + "/list?fields=id").object().value("items").toArray().size(); };
    const qsizetype before = count();
    const Reply reply = send("POST", target, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    // An accepted write adds exactly one record, a refused one none.
    QCOMPARE(count(), before + (status == 200 ? 1 : 0));
    if (status != 200)
        return;
    const QJsonObject stored = get(target + QStringLiteral("/%1").arg(reply.object().value("id").toInteger())).object();
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        // Numbers are compared as doubles, so that 1200 matches whether it is stored as an integer
        // or as a floating-point number. Everything else has to come back as the same JSON value.
        if (it.value().isDouble())
            QCOMPARE(stored.value(it.key()).toDouble(), it.value().toDouble());
        else
            QCOMPARE(stored.value(it.key()), it.value());
    }
    // Neither field was sent: a new bid starts as Unapproved, and the server finds the carrier's
    // name from its id.
    if (path.contains("bids")) {
        QCOMPARE(stored.value("status").toString(), QStringLiteral("Unapproved"));
        QVERIFY(!stored.value("carrierName").toString().isEmpty());
    }
}

// Runs the tests with a core application and its event loop but without a GUI, so no display is
// needed. The .moc include below is required because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TestServerOrderSubrecords)
#include "tst_server_ordersubrecords.moc"
