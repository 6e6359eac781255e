// The stand-in's driver routes over real HTTP on 127.0.0.1: the counters of the
// driver editor's tabs, records of other subsystems attached to a driver by their
// key field, the express codes made for a driver, the owner flag a driver carries
// on its own record and inside others, the group list and the HOS state of a truck.
#include "standinserver.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Sends requests to one StandInServer and checks the status codes and JSON that come back. Qt Test
// calls initTestCase first, which signs the administrator in and picks two demo drivers; the other
// slots follow in the order declared here, and a slot with a _data partner runs once per row.
// Server, session headers and driver ids are shared by all slots, and many slots leave records
// behind. That is why most counts are compared with a value read just before the change, while the
// few absolute numbers depend on the demo data and on slot order.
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
    void namesFollowTheirRecords_data();
    void namesFollowTheirRecords();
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
    void editorRecord();
    void payNeedsRights_data();
    void payNeedsRights();
    void recurringCharges();
    void chargesThatFellDue_data();
    void chargesThatFellDue();
    void escrowTotals();
    void photo_data();
    void photo();
    void transactionLosesItsDriver();
    void documentDates();

private:
    // Goes out with the administrator's session and always with a JSON body, so a call without one
    // sends "{}". The headers are copied before the content type is added, so m_admin doesn't
    // collect one more entry per call. m_admin is read at the time of the call: a slot that
    // replaces it changes whom this acts as.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const
    {
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Carries the session headers but no body or content type. Tests of other users' rights can't
    // use it and call m_server directly with their own headers.
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    // The ids of a list, in the list's order.
    QList<qint64> idsOf(const QString &listPath) const
    {
        QList<qint64> ids;
        // The query is appended here, so listPath must not already have one. A list longer than
        // 500 would be cut off, and a reply without an items array gives an empty list, which
        // callers that need records check for.
        const Reply reply = get(listPath + QStringLiteral("?fields=id&limit=500"));
        for (const QJsonValue &row : reply.object().value("items").toArray())
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    }
    // A new charge of the first driver; its id.
    qint64 newCharge(const QJsonObject &fields) const
    {
        // A deduction of 100.00 by default, the amount the split rows calculate with. The caller's
        // fields are laid over these, so {"settlementId": 1} adds a key while {"rate": 5} would
        // replace one.
        QJsonObject body{{"date", "2026-04-01"}, {"type", 1}, {"subtype", 0}, {"rate", 100.0},
                         {"description", "Test charge"}, {"driverId", m_firstDriver}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            body.insert(it.key(), it.value());
        const Reply reply = send("POST", QStringLiteral("drivers/%1/charges").arg(m_firstDriver), body);
        // 0 stands for a refused charge; callers check that the id is above 0 before they use it.
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }
    qint64 count(qint64 driver, const QString &tab) const
    {
        // Asks for a single tab and reads the answer under that same name. A missing key gives -1,
        // which no real count can equal, so a misspelt tab isn't taken for an empty one.
        return get(QStringLiteral("drivers/%1/counters?tabs=%2").arg(driver).arg(tab)).object().value(tab).toInteger(-1);
    }

    StandInServer m_server;
    // The administrator's session, used by send, get and the helpers built on them.
    // chargesThatFellDue swaps it for a session of another day and puts it back.
    Headers m_admin;
    // The lowest driver id of the demo. Tests that rely on the demo's own content (time off,
    // inventory, truck, clearinghouse queries) read this driver.
    qint64 m_firstDriver = 0;
    // Used for most of the attaching and changing, which leaves the first driver's demo counts
    // alone.
    qint64 m_secondDriver = 0;
};

// A failed check here makes Qt Test skip the other slots, so they can take the session and both
// driver ids as given.
void TestDriverRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    const QList<qint64> drivers = idsOf(QStringLiteral("drivers/list"));
    QVERIFY(drivers.size() >= 2);
    // Found by value, since the list may come in any order. The second id is the next number and
    // isn't looked up, so the demo's two lowest driver ids have to be adjacent.
    m_firstDriver = *std::min_element(drivers.begin(), drivers.end());
    m_secondDriver = m_firstDriver + 1;
}

// Without a tabs parameter the route answers with the counters of all tabs at once.
void TestDriverRoutes::counterTabs()
{
    const Reply reply = get(QStringLiteral("drivers/%1/counters").arg(m_firstDriver));
    QCOMPARE(reply.status, 200);
    const QStringList expected{"files", "comments", "pto", "charges", "recurringCharges", "expressCodes",
                               "fuelCardTransactions", "tollTransactions", "settlements", "tickets", "claims",
                               "accidents", "inspections", "inventory"};
    // Both lists are sorted because QJsonObject returns its keys in key order, while the expected
    // ones are written in a different order. Comparing whole lists makes an extra counter fail as
    // well as a missing one.
    QStringList keys = reply.object().keys();
    keys.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(keys, sorted);
    // The demo driver has its time off and inventory.
    QCOMPARE(reply.object().value("pto").toInteger(), 2);
    // An exact number, so this slot has to stay ahead of inventoryQuantity, which leaves its
    // accepted items on this same driver.
    QCOMPARE(reply.object().value("inventory").toInteger(), 2);
}

// The tabs parameter takes the counter's key, not the path of the records: "recurringCharges" is
// answered, while "recurring-charges", the segment used in the URLs, is refused with 400.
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

// The three texts are the record's own collection, its segment under the driver, and the key of
// its counter. Collection and segment are equal in these rows; the counter differs for fuel-card
// transactions and for tolls, where "tolls" is counted as "tollTransactions".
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

// Takes one record through a full cycle: made without a driver, attached, detached, then detached
// again. After each change the driver's list and counter must agree with the record's own
// driverId.
void TestDriverRoutes::attachListDetach()
{
    QFETCH(QString, collection);
    QFETCH(QString, segment);
    QFETCH(QString, tab);
    // The explicit null starts the record off with no driver, so the attaching below is what links
    // it.
    const Reply created = send("POST", collection, QJsonObject{{"driverId", QJsonValue()}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    const QString under = QStringLiteral("drivers/%1/%2").arg(m_secondDriver).arg(segment);
    // Earlier slots and the demo may already have attached records, so the counter is checked as
    // before + 1 and later as before again.
    const qint64 before = count(m_secondDriver, tab);
    QVERIFY(!idsOf(under + QStringLiteral("/list")).contains(id));

    QCOMPARE(send("POST", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QVERIFY(idsOf(under + QStringLiteral("/list")).contains(id));
    // Attaching is visible from the record's side too: it writes the driver's id into the driverId
    // field.
    QCOMPARE(get(QStringLiteral("%1/%2").arg(collection).arg(id)).object().value("driverId").toInteger(), m_secondDriver);
    QCOMPARE(count(m_secondDriver, tab), before + 1);
    // Records are attached, not made here, and changed on their own path.
    QCOMPARE(send("POST", under, QJsonObject{{"amount", 5}}).status, 405);
    QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(under).arg(id), QJsonObject{{"amount", 5}}).status, 405);

    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QVERIFY(!idsOf(under + QStringLiteral("/list")).contains(id));
    // Detaching clears the link but keeps the record. isNull is true for a stored null and false
    // for an absent key, so driverId must still be present in the reply.
    const Reply kept = get(QStringLiteral("%1/%2").arg(collection).arg(id));
    QCOMPARE(kept.status, 200);
    QVERIFY(kept.object().value("driverId").isNull());
    QCOMPARE(count(m_secondDriver, tab), before);
    // A record that is not attached to the driver is not detached from it.
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 404);
    // An id far above the one just made stands for a record that doesn't exist; attaching it gives
    // 404 and must not create anything under that number.
    QCOMPARE(send("POST", QStringLiteral("%1/%2").arg(under).arg(id + 100000)).status, 404);
}

// Unlike the attached kinds, express codes are created and deleted through the driver's path. The
// body names no driver; the 201 check below, that driverId is the second driver, shows it comes
// from the path.
void TestDriverRoutes::moneyCodesAreMadeForTheDriver()
{
    const QString under = QStringLiteral("drivers/%1/money-codes").arg(m_secondDriver);
    const Reply created = send("POST", under, QJsonObject{{"code", "77001"}, {"originalAmount", 120.0}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QCOMPARE(created.object().value("driverId").toInteger(), m_secondDriver);
    QVERIFY(idsOf(under + QStringLiteral("/list")).contains(id));
    // The counter is held against the length of the list, so the two can't drift apart. This works
    // while the driver has no more than the 500 codes idsOf asks for.
    QCOMPARE(count(m_secondDriver, QStringLiteral("expressCodes")), qint64(idsOf(under + QStringLiteral("/list")).size()));

    // Deleting it from the driver deletes the express code itself.
    QCOMPARE(send("DELETE", QStringLiteral("%1/%2").arg(under).arg(id)).status, 200);
    QCOMPARE(get(QStringLiteral("express-codes/%1").arg(id)).status, 404);
}

// The names a record keeps of the records it names (a driver's vendors, an order's
// driver, truck and coordinator, a leg's units, an express code's driver and truck,
// a work order's unit) are those records' names as they are now, whichever road
// wrote the record: written when the link is set or changed, whatever name is sent
// beside it or alone, changed when the named record is renamed, gone with the link.
void TestDriverRoutes::namesFollowTheirRecords_data()
{
    QTest::addColumn<QString>("road");       // "editor": POST on `path`; "import": POST on "<collection>/bulk"
    QTest::addColumn<QString>("path");       // "%d" the first driver
    QTest::addColumn<QJsonObject>("base");   // what the new record holds besides the link
    QTest::addColumn<QString>("collection"); // of the record that names another
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");     // the collection named
    QTest::addColumn<QString>("renamed");    // the field renamed there
    QTest::addColumn<QString>("copied");     // the field of it the name copies
    // The smallest bodies for each kind of record. None holds a link or a copied name; the test
    // adds the row's key and name itself.
    const QJsonObject driver{{"firstName", "Nell"}, {"lastName", "Namesake"}};
    const QJsonObject code{{"code", "77100"}, {"originalAmount", 60.0}};
    const QJsonObject order{{"loadNumber", "NF-COPY-1"}};
    const QJsonObject leg{{"type", "Loaded"}, {"status", "Loaded"}};
    const QJsonObject work{{"comments", "Brake check"}};
    const QString editor = QStringLiteral("editor"), import = QStringLiteral("import");
    QTest::newRow("driver's pay-to vendor") << editor << "drivers" << driver << "drivers" << "payToId" << "payToName"
                                            << "vendors" << "name" << "name";
    QTest::newRow("driver's owner") << editor << "drivers" << driver << "drivers" << "payToOwnerId"
                                    << "payToOwnerName" << "vendors" << "name" << "name";
    QTest::newRow("driver's company") << editor << "drivers" << driver << "drivers" << "companyId" << "companyName"
                                      << "companies" << "name" << "name";
    QTest::newRow("driver's coordinator") << editor << "drivers" << driver << "drivers" << "dispatcherId"
                                          << "coordinatorName" << "users" << "name" << "name";
    // The import road posts to "trucks/bulk", derived from the collection, so the path stays
    // empty.
    QTest::newRow("truck's coordinator") << import << "" << QJsonObject{{"unitNumber", "T-COPY"}} << "trucks"
                                         << "dispatcherId" << "coordinatorName" << "users" << "name" << "name";
    // Made under the driver but read, changed and deleted as "express-codes/<id>", which is why
    // path and collection are separate columns.
    QTest::newRow("express code's wire code") << editor << "drivers/%d/money-codes" << code << "express-codes"
                                              << "wireCodeId" << "wireCodeName" << "wire-codes" << "name" << "name";
    QTest::newRow("express code's provider") << editor << "drivers/%d/money-codes" << code << "express-codes"
                                             << "providerId" << "providerName" << "express-code-providers" << "name"
                                             << "name";
    // Posted straight to express-codes, because driverId is the link under test here and the
    // driver's own money-codes path would fill it in.
    QTest::newRow("express code's driver") << editor << "express-codes" << code << "express-codes" << "driverId"
                                           << "driverName" << "drivers" << "lastName" << "driverFullName";
    QTest::newRow("express code's truck") << editor << "drivers/%d/money-codes" << code << "express-codes"
                                          << "truckId" << "truckUnitNumber" << "trucks" << "unitNumber"
                                          << "unitNumber";
    QTest::newRow("order's driver") << editor << "orders" << order << "orders" << "driverId" << "driverName"
                                    << "drivers" << "lastName" << "driverFullName";
    // Renames the first name where the row above renames the last one, so both parts of the full
    // name are shown to reach the copies.
    QTest::newRow("order's co-driver") << editor << "orders" << order << "orders" << "coDriverId" << "coDriverName"
                                       << "drivers" << "firstName" << "driverFullName";
    QTest::newRow("order's truck") << editor << "orders" << order << "orders" << "truckId" << "truckUnitNumber"
                                   << "trucks" << "unitNumber" << "unitNumber";
    QTest::newRow("order's coordinator") << editor << "orders" << order << "orders" << "planningUserId"
                                         << "coordinatorName" << "users" << "name" << "name";
    // One link, planningUserId, feeds three copied fields: the coordinator's name, e-mail and
    // phone. Each has its own row, as a renaming touches just one of them.
    QTest::newRow("order's coordinator's e-mail") << editor << "orders" << order << "orders" << "planningUserId"
                                                  << "coordinatorEmail" << "users" << "email" << "email";
    QTest::newRow("order's coordinator's phone") << editor << "orders" << order << "orders" << "planningUserId"
                                                 << "coordinatorPhone" << "users" << "phoneNumber" << "phoneNumber";
    QTest::newRow("imported order's coordinator") << import << "" << order << "orders" << "planningUserId"
                                                  << "coordinatorName" << "users" << "name" << "name";
    // Legs are made under an order, and order 18 has to exist in the demo data for these four
    // rows.
    QTest::newRow("leg's driver") << editor << "orders/18/movements" << leg << "movements" << "driverId"
                                  << "driverName" << "drivers" << "lastName" << "driverFullName";
    QTest::newRow("leg's co-driver") << editor << "orders/18/movements" << leg << "movements" << "coDriverId"
                                     << "coDriverName" << "drivers" << "lastName" << "driverFullName";
    QTest::newRow("leg's truck") << editor << "orders/18/movements" << leg << "movements" << "truckId"
                                 << "truckUnitNumber" << "trucks" << "unitNumber" << "unitNumber";
    QTest::newRow("leg's trailer") << editor << "orders/18/movements" << leg << "movements" << "trailerId"
                                   << "trailerUnitNumber" << "trailers" << "unitNumber" << "unitNumber";
    QTest::newRow("work order's truck") << editor << "work-orders" << work << "work-orders" << "truckId"
                                        << "truckUnitNumber" << "trucks" << "unitNumber" << "unitNumber";
    QTest::newRow("work order's trailer") << editor << "work-orders" << work << "work-orders" << "trailerId"
                                          << "trailerUnitNumber" << "trailers" << "unitNumber" << "unitNumber";
}

void TestDriverRoutes::namesFollowTheirRecords()
{
    QFETCH(QString, road);
    QFETCH(QString, path);
    QFETCH(QJsonObject, base);
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, renamed);
    QFETCH(QString, copied);
    // Two records to name; of the staff, two that sign in nobody, whose e-mail may change.
    QList<qint64> targets;
    // systemUser is asked for just in the users list. In other collections it is absent, toBool
    // gives false, and each record stays in as a target.
    const QString fields = target == QLatin1String("users") ? QStringLiteral("id,systemUser") : QStringLiteral("id");
    for (const QJsonValue &row : get(target + QStringLiteral("/list?fields=%1&limit=500").arg(fields))
                                     .object().value("items").toArray()) {
        if (!row.toObject().value("systemUser").toBool())
            targets.append(row.toObject().value("id").toInteger());
    }
    // The first target is linked when the record is made, the second by a later change, so one
    // alone wouldn't show that the name moves with the link.
    QVERIFY(targets.size() >= 2);
    // Reads the target again on each call. Expected values therefore follow a renaming by
    // themselves and are never a remembered text.
    const auto nameOf = [&](qint64 id) {
        return get(QStringLiteral("%1/%2").arg(target).arg(id)).object().value(copied).toString();
    };
    // A staff record without a login keeps no e-mail until it is given one.
    for (const qint64 named : targets.mid(0, 2)) {
        if (nameOf(named).isEmpty() && renamed == QLatin1String("email"))
            QCOMPARE(send("PUT", QStringLiteral("%1/%2").arg(target).arg(named),
                          QJsonObject{{renamed, QStringLiteral("staff%1@northwind.example").arg(named)}})
                         .status,
                     200);
        // An empty target name would make the later comparisons prove little, as the last check
        // expects an empty name once the link is gone.
        QVERIFY(!nameOf(named).isEmpty());
    }

    // A new record linked to the first one, with a made-up name beside the link.
    QJsonObject body = base;
    body.insert(key, targets.first());
    // The made-up name must lose to the linked record's real one. If the server stored what was
    // sent, the first comparison below would find "Typed By Hand".
    body.insert(name, "Typed By Hand");
    qint64 id = 0;
    if (road == QLatin1String("import")) {
        // Calls the server directly because a bulk body is a JSON array and send takes an object.
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const Reply created = m_server.call("POST", collection + QStringLiteral("/bulk"),
                                            QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact), headers);
        QVERIFY2(created.status == 200, created.body.constData());
        // The generic road answers the records made, an import of a file's kind its counts.
        if (created.json().isArray()) {
            id = created.json().array().first().toObject().value("id").toInteger();
        } else {
            // The counts carry no id, so the new record is taken to be the one with the highest id
            // in its collection. That holds as long as ids grow and the list fits within idsOf's
            // 500.
            QVERIFY2(created.object().value("insertedCount").toInt() == 1, created.body.constData());
            const QList<qint64> all = idsOf(collection + QStringLiteral("/list"));
            id = all.isEmpty() ? 0 : *std::max_element(all.cbegin(), all.cend());
        }
    } else {
        // Swaps "%d" for the first driver's number; paths without it pass unchanged. The
        // replacement works on a copy, so the row's text isn't altered.
        const Reply created = send("POST", QString(path).replace(QStringLiteral("%d"), QString::number(m_firstDriver)), body);
        QVERIFY2(created.status == 200, created.body.constData());
        id = created.object().value("id").toInteger();
    }
    QVERIFY(id > 0);
    const QString record = QStringLiteral("%1/%2").arg(collection).arg(id);
    // Returns the JSON value and not its text, so a missing field, which is undefined, can't equal
    // a name.
    const auto shown = [&] { return get(record).object().value(name); };
    QCOMPARE(shown(), QJsonValue(nameOf(targets.first())));

    // Linked to another one, then sent a name of its own, then that one renamed.
    QCOMPARE(send("PUT", record, QJsonObject{{key, targets.at(1)}}).status, 200);
    QCOMPARE(shown(), QJsonValue(nameOf(targets.at(1))));
    // A name without its link is accepted with 200 but has no effect.
    QCOMPARE(send("PUT", record, QJsonObject{{name, "Typed Again"}}).status, 200);
    QCOMPARE(shown(), QJsonValue(nameOf(targets.at(1))));
    const QString target1 = QStringLiteral("%1/%2").arg(target).arg(targets.at(1));
    const QString before = get(target1).object().value(renamed).toString();
    const QString other = renamed == QLatin1String("email") ? QStringLiteral("renamed.") + before
                                                             : before + QStringLiteral("9");
    QCOMPARE(send("PUT", target1, QJsonObject{{renamed, other}}).status, 200);
    // Checks that the target itself took the change before the copy is examined. It uses contains
    // because a driver's full name holds more than the part renamed.
    QVERIFY(nameOf(targets.at(1)).contains(other));
    QCOMPARE(shown(), QJsonValue(nameOf(targets.at(1))));
    // Puts the original text back, since other rows and later slots use the same targets, and
    // shows that a second renaming is followed as well.
    QCOMPARE(send("PUT", target1, QJsonObject{{renamed, before}}).status, 200);
    QCOMPARE(shown(), QJsonValue(nameOf(targets.at(1))));

    // Written back as it is, it stays; without the link it names nothing.
    QCOMPARE(send("PUT", record, get(record).object()).status, 200);
    QCOMPARE(shown(), QJsonValue(nameOf(targets.at(1))));
    QCOMPARE(send("PUT", record, QJsonObject{{key, QJsonValue()}}).status, 200);
    // toString gives an empty text for null, for an absent key and for "", so any of these counts
    // as no name.
    QVERIFY2(shown().toString().isEmpty(), qPrintable(shown().toString()));
    // Removes the record so that repeated rows don't pile up drivers and orders in the demo lists
    // that other slots read.
    QCOMPARE(send("DELETE", record).status, 200);
}

// The flag is computed from payToOwnerId: null gives false, a vendor's id gives true. It is sent
// along only when extraData is asked for.
void TestDriverRoutes::ownerFlag()
{
    const QString driver = QStringLiteral("drivers/%1").arg(m_secondDriver);
    QCOMPARE(send("PUT", driver, QJsonObject{{"payToOwnerId", QJsonValue()}}).status, 200);
    QCOMPARE(get(driver + QStringLiteral("?extraData=true")).object().value("extraData").toObject().value("hasOwner"),
             QJsonValue(false));
    // Without asking, the record has no computed data.
    QVERIFY(!get(driver).object().contains("extraData"));

    const qint64 vendor = 5;
    // The owner stays set after this slot, and the embedded read below depends on it being set.
    QCOMPARE(send("PUT", driver, QJsonObject{{"payToOwnerId", vendor}}).status, 200);
    QCOMPARE(get(driver + QStringLiteral("?extraData=true")).object().value("extraData").toObject().value("hasOwner"),
             QJsonValue(true));

    // A record that embeds the driver carries the driver's flag.
    const Reply charge = send("POST", QStringLiteral("driver-recurring-charges"), QJsonObject{{"driverId", m_secondDriver}});
    QCOMPARE(charge.status, 200);
    // The relations parameter is JSON, whose braces and quotes have to be percent-encoded in a
    // URL. The encoded text is filled in by the last arg call, because its own %22 and %7B would
    // look like place markers to a later one.
    const QString relations = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{\"driver\":true}")));
    const Reply read = get(QStringLiteral("driver-recurring-charges/%1?mergeRelations=true&relations=%2")
                               .arg(charge.object().value("id").toInteger())
                               .arg(relations));
    QCOMPARE(read.status, 200);
    // This request doesn't ask for extraData, yet the driver inside the charge must carry it.
    QCOMPARE(read.object().value("driver").toObject().value("extraData").toObject().value("hasOwner"), QJsonValue(true));
}

void TestDriverRoutes::driverGroups()
{
    const Reply reply = get(QStringLiteral("drivers/groups"));
    QCOMPARE(reply.status, 200);
    const QJsonArray groups = reply.json().array();
    QVERIFY(!groups.isEmpty());
    for (const QJsonValue &group : groups) {
        // Exactly these two keys, so a group that brought further fields would fail. QJsonObject
        // lists its keys sorted, which is why the expected ones are in alphabetical order.
        QCOMPARE(group.toObject().keys(), (QStringList{"id", "name"}));
        QVERIFY(group.toObject().value("id").toInteger() > 0);
    }
}

// Three outcomes are kept apart: a truck number without a state is a normal answer, 200 with an
// empty provider; text, zero or an empty number is a bad request; a reader lacking the right gets
// 403.
void TestDriverRoutes::hosStatusByTruck_data()
{
    QTest::addColumn<QString>("truck"); // "first": the first demo truck, which a driver drives
    QTest::addColumn<QStringList>("rights"); // empty: the administrator
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("provider");
    QTest::newRow("a truck with a state") << "first" << QStringList() << 200 << "ELD";
    QTest::newRow("a truck without one") << "999999" << QStringList() << 200 << "";
    QTest::newRow("no number") << "abc" << QStringList() << 400 << "";
    QTest::newRow("zero") << "0" << QStringList() << 400 << "";
    QTest::newRow("missing") << "" << QStringList() << 400 << "";
    // The driver page's ELD row: the state of the truck a driver drives.
    QTest::newRow("a trucks viewer") << "first" << QStringList{"trucks_view"} << 200 << "ELD";
    QTest::newRow("a drivers viewer, a driven truck") << "first" << QStringList{"drivers_view"} << 200 << "ELD";
    // The right to view drivers reaches a truck through the driver who drives it. With no such
    // truck there is no driver, so the number that gives the administrator an empty 200 gives this
    // reader 403.
    QTest::newRow("a drivers viewer, no such truck") << "999999" << QStringList{"drivers_view"} << 403 << "";
    QTest::newRow("neither right") << "first" << QStringList{"orders_view"} << 403 << "";
}

void TestDriverRoutes::hosStatusByTruck()
{
    QFETCH(QString, truck);
    QFETCH(QStringList, rights);
    QFETCH(int, status);
    QFETCH(QString, provider);
    if (truck == u"first") {
        const QList<qint64> trucks = idsOf(QStringLiteral("trucks/list"));
        // The lowest truck id is looked up when the row runs, and the next line makes sure it has
        // a driver. Without one, the row for a drivers viewer would have no reason to be allowed.
        truck = QString::number(*std::min_element(trucks.begin(), trucks.end()));
        QVERIFY(get(QStringLiteral("trucks/") + truck).object().value("driverId").toVariant().toLongLong() > 0);
    }
    const QString path = QStringLiteral("eld-providers/hos-status?truckId=") + truck;
    // Rows without rights use the administrator's session; the others ask for a session that holds
    // the rights named in the row.
    const Reply reply = rights.isEmpty()
        ? get(path) : m_server.call("GET", path, {}, m_server.sessionHolding(QStringLiteral("hos.reader@northwind.example"), rights));
    QCOMPARE(reply.status, status);
    if (status != 200)
        return;
    const QJsonObject state = reply.object();
    QCOMPARE(state.value("eldProvider").toString(), provider);
    if (provider.isEmpty())
        return;
    QVERIFY(state.value("providerId").toInteger() > 0);
    QVERIFY(!state.value("driverEld").toString().isEmpty());
    // The cycle time must be a JSON number; isDouble is false for a text that merely looks like
    // one.
    QVERIFY(state.value("cycleTime").isDouble());
    QVERIFY(!state.contains("truckId"));
}

// Type and subtype may be sent as a number or as the exact key text, and are read back as key
// text: type 1 is "Deduction" and 3 is "Earnings", subtype 0 is "None" and 5 is "Advance". Near
// misses are refused and not guessed at: "Earning", "escrow" in lower case, or the text "2" in
// place of the number.
void TestDriverRoutes::chargeWrites_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<QJsonValue>("subtype");
    QTest::addColumn<QJsonValue>("rate");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("storedSubtype");
    QTest::newRow("numbers") << QJsonValue(3) << QJsonValue(5) << QJsonValue(12.5) << 200 << "Earnings" << "Advance";
    QTest::newRow("key names") << QJsonValue("Reimbursement") << QJsonValue("Escrow") << QJsonValue(12.5) << 200
                               << "Reimbursement" << "Escrow";
    QTest::newRow("blank subtype") << QJsonValue(1) << QJsonValue(0) << QJsonValue(1.0) << 200 << "Deduction" << "None";
    QTest::newRow("unknown type name") << QJsonValue("Earning") << QJsonValue(0) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("type number out of range") << QJsonValue(7) << QJsonValue(0) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("type 0") << QJsonValue(0) << QJsonValue(0) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("type as a number text") << QJsonValue("2") << QJsonValue(0) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("unknown subtype") << QJsonValue(1) << QJsonValue(9) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("subtype name in other case") << QJsonValue(1) << QJsonValue("escrow") << QJsonValue(1.0) << 400
                                                << "" << "";
    QTest::newRow("type null") << QJsonValue(QJsonValue::Null) << QJsonValue(0) << QJsonValue(1.0) << 400 << "" << "";
    QTest::newRow("subtype null") << QJsonValue(1) << QJsonValue(QJsonValue::Null) << QJsonValue(1.0) << 400 << ""
                                  << "";
    QTest::newRow("rate as text") << QJsonValue(1) << QJsonValue(0) << QJsonValue("ten") << 400 << "" << "";
}

// An accepted charge is read back through its own path, to test what was stored and not just what
// was answered, and is then deleted so that the rows don't affect one another.
void TestDriverRoutes::chargeWrites()
{
    QFETCH(QJsonValue, type);
    QFETCH(QJsonValue, subtype);
    QFETCH(QJsonValue, rate);
    QFETCH(int, status);
    QFETCH(QString, storedType);
    QFETCH(QString, storedSubtype);
    const QString list = QStringLiteral("drivers/%1/charges/list?limit=500").arg(m_firstDriver);
    // Taken before the request; a refused one must leave this number as it was. The comparison is
    // meaningful while the driver has fewer than 500 charges, the limit in the list's path.
    const qsizetype before = get(list).object().value("items").toArray().size();
    const Reply reply = send("POST", QStringLiteral("drivers/%1/charges").arg(m_firstDriver),
                             {{"type", type}, {"subtype", subtype}, {"rate", rate}, {"date", "2026-04-02"},
                              {"description", "Write check"}, {"driverId", m_firstDriver}});
    QCOMPARE(reply.status, status);
    if (status != 200) {
        // Refused clearly, and nothing stored.
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(get(list).object().value("items").toArray().size(), before);
        return;
    }
    const qint64 id = reply.object().value("id").toInteger();
    const QJsonObject stored = get(QStringLiteral("drivers/%1/charges/%2").arg(m_firstDriver).arg(id)).object();
    QCOMPARE(stored.value("type").toString(), storedType);
    QCOMPARE(stored.value("subtype").toString(), storedSubtype);
    QCOMPARE(send("DELETE", QStringLiteral("drivers/%1/charges/%2").arg(m_firstDriver).arg(id)).status, 200);
}

// A split takes an amount strictly between 0 and the charge's rate. The rest column is the rate
// the first charge has afterwards: 100.00 - 40.00 leaves 60.00, and a refused split leaves 100.00.
void TestDriverRoutes::chargeSplit_data()
{
    QTest::addColumn<QJsonObject>("charge");
    QTest::addColumn<QJsonValue>("splitRate");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("rest");
    QTest::newRow("40 of 100") << QJsonObject{} << QJsonValue(40.0) << 200 << 60.0;
    QTest::newRow("all but a cent") << QJsonObject{} << QJsonValue(99.99) << 200 << 0.01;
    QTest::newRow("a cent") << QJsonObject{} << QJsonValue(0.01) << 200 << 99.99;
    QTest::newRow("0") << QJsonObject{} << QJsonValue(0) << 400 << 100.0;
    QTest::newRow("negative") << QJsonObject{} << QJsonValue(-5) << 400 << 100.0;
    // Splitting off the whole rate would leave a charge of 0, so the upper bound itself is
    // refused.
    QTest::newRow("the whole rate") << QJsonObject{} << QJsonValue(100.0) << 400 << 100.0;
    QTest::newRow("more than the rate") << QJsonObject{} << QJsonValue(150.0) << 400 << 100.0;
    QTest::newRow("as text") << QJsonObject{} << QJsonValue("40") << 400 << 100.0;
    // JSON can't hold an undefined value; it marks the row in which the key is left out of the
    // body.
    QTest::newRow("missing") << QJsonObject{} << QJsonValue(QJsonValue::Undefined) << 400 << 100.0;
    // The amount is valid here, but the charge belongs to a settlement, so the answer is 409 for a
    // conflict and not 400 for bad input.
    QTest::newRow("settled") << QJsonObject{{"settlementId", 1}} << QJsonValue(40.0) << 409 << 100.0;
}

void TestDriverRoutes::chargeSplit()
{
    QFETCH(QJsonObject, charge);
    QFETCH(QJsonValue, splitRate);
    QFETCH(int, status);
    QFETCH(double, rest);
    const qint64 id = newCharge(charge);
    QVERIFY(id > 0);
    const QString list = QStringLiteral("drivers/%1/charges/list?limit=500").arg(m_firstDriver);
    // Counted after the charge was made, so the part split off is the only difference expected.
    const qsizetype before = get(list).object().value("items").toArray().size();
    QJsonObject body;
    if (!splitRate.isUndefined())
        body.insert("splitRate", splitRate);
    const Reply reply = send("POST", QStringLiteral("drivers/%1/charges/%2/split").arg(m_firstDriver).arg(id), body);
    QCOMPARE(reply.status, status);
    const QJsonObject first = get(QStringLiteral("drivers/%1/charges/%2").arg(m_firstDriver).arg(id)).object();
    // For doubles QCOMPARE allows a relative difference of about one in 10^12. It passes for 100 -
    // 99.99 even though plain binary subtraction gives 0.010000000000005 and not exactly 0.01.
    QCOMPARE(first.value("rate").toDouble(), rest);
    const QJsonArray after = get(list).object().value("items").toArray();
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(after.size(), before);
        return;
    }
    QCOMPARE(reply.object().value("rate").toDouble(), rest);
    QCOMPARE(after.size(), before + 1);
    // The new charge is a copy of the first with the split amount.
    qint64 newest = 0;
    QJsonObject second;
    for (const QJsonValue &row : after) {
        // The copy is recognised by the highest id, whatever order the list comes in. The check
        // that this id is above the first charge's makes sure it isn't the charge that was split.
        if (row.toObject().value("id").toInteger() > newest) {
            newest = row.toObject().value("id").toInteger();
            second = row.toObject();
        }
    }
    QVERIFY(newest > id);
    QCOMPARE(second.value("rate").toDouble(), splitRate.toDouble());
    // The default texts of newCharge, expected unchanged on the copy; "Deduction" is what its type
    // 1 reads back as.
    QCOMPARE(second.value("description").toString(), QStringLiteral("Test charge"));
    QCOMPARE(second.value("type").toString(), QStringLiteral("Deduction"));
}

namespace {

// A rights mask holding the given rights (the first bit of the first byte is right 0).
QString rightsMask(const QList<int> &rights)
{
    // 40 bytes hold rights 0 to 319 and become 80 hex digits. A number outside that range would
    // index beyond the array.
    QByteArray bytes(40, '\0');
    for (int right : rights)
        bytes[right / 8] = char(uchar(bytes.at(right / 8)) | (0x80u >> (right % 8)));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The three numbers are the statuses expected for reading, adding and deleting a charge with the
// row's rights.
void TestDriverRoutes::chargeRights_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("add");
    QTest::addColumn<int>("remove");
    // Any one of edit, extra pay or settlements is enough to add a charge, but none of them
    // permits deleting, which has its own right. Viewing isn't implied either: the last row may
    // add a charge and still may not read one.
    const int view = 213, edit = 247, remove = 248, extraPay = 211, settlements = 111;
    QTest::newRow("view only") << QList<int>{view} << 200 << 403 << 403;
    QTest::newRow("edit") << QList<int>{view, edit} << 200 << 200 << 403;
    QTest::newRow("extra pay") << QList<int>{view, extraPay} << 200 << 200 << 403;
    QTest::newRow("settlements") << QList<int>{view, settlements} << 200 << 200 << 403;
    QTest::newRow("delete") << QList<int>{view, remove} << 200 << 403 << 200;
    QTest::newRow("edit without view") << QList<int>{edit} << 403 << 200 << 403;
}

void TestDriverRoutes::chargeRights()
{
    QFETCH(QList<int>, rights);
    QFETCH(int, view);
    QFETCH(int, add);
    QFETCH(int, remove);
    // Every clerk may open drivers; the charges' own rights decide the rest.
    rights.append(1);
    // One user per row, named after it: "edit without view" becomes charges.edit.without.view.
    // Rows therefore can't inherit rights or a session from one another.
    const QString email = QStringLiteral("charges.%1@northwind.example")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('.')));
    // Has to come before the sign-in below, which uses this account and the rights stored with it.
    m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                       {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                          {"rights", rightsMask(rights)}}}}});
    Headers headers = StandInServer::sessionHeaders(
        m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!headers.isEmpty());
    // Made by the administrator, so there is a charge to read and delete even when the clerk may
    // not add any.
    const qint64 existing = newCharge({});
    QVERIFY(existing > 0);
    const QString charges = QStringLiteral("drivers/%1/charges").arg(m_firstDriver);
    QCOMPARE(m_server.call("GET", charges + QStringLiteral("/%1").arg(existing), {}, headers).status, view);
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    const QJsonObject body{{"date", "2026-04-03"}, {"type", 1}, {"subtype", 0}, {"rate", 5.0},
                           {"description", "By a clerk"}, {"driverId", m_firstDriver}};
    QCOMPARE(m_server.call("POST", charges, QJsonDocument(body).toJson(QJsonDocument::Compact), headers).status, add);
    // Deleting comes last because the read above needs the same charge.
    QCOMPARE(m_server.call("DELETE", charges + QStringLiteral("/%1").arg(existing), {}, headers).status, remove);
}

// The expected names follow from the three codes made in the test: FUEL ADVANCE has statuses 1 and
// 2 and user 1, LUMPER has 2 and 3 and user 2, OPEN CODE has neither. Status 2 thus finds the
// first two. Names are listed alphabetically, as the test sorts what it finds.
void TestDriverRoutes::definedOrderStatus_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a listed status") << R"({"definedOrderStatus":{"$sqlreplace":[[2]]}})" << 200
                                     << QStringList{"FUEL ADVANCE", "LUMPER"};
    // A valid status that nothing lists gives 200 with an empty list; it isn't an error.
    QTest::newRow("a status no code lists") << R"({"definedOrderStatus":{"$sqlreplace":[[9]]}})" << 200
                                            << QStringList{};
    // definedOrderStatus alone leaves out codes without statuses, so emptyOrderStatus brings them
    // in: status 3 finds LUMPER and the second branch adds OPEN CODE.
    QTest::newRow("OR with the codes that list none")
        << R"({"$or":[{"definedOrderStatus":{"$sqlreplace":[[3]]}},{"emptyOrderStatus":{"$eq":0}}]})" << 200
        << QStringList{"LUMPER", "OPEN CODE"};
    // The list form the client writes: each status a quoted literal.
    QTest::newRow("a quoted status") << R"({"definedOrderStatus":{"$sqlreplace":[["'2'"]]}})" << 200
                                     << QStringList{"FUEL ADVANCE", "LUMPER"};
    // Several statuses mean any of them: 1 matches FUEL ADVANCE and 3 matches LUMPER.
    QTest::newRow("two statuses") << R"({"definedOrderStatus":{"$sqlreplace":[["'1'","'3'"]]}})" << 200
                                  << QStringList{"FUEL ADVANCE", "LUMPER"};
    // The user condition keeps FUEL ADVANCE, and OPEN CODE because it names no user. The status
    // branch would also find LUMPER, but that belongs to user 2, so two names remain.
    QTest::newRow("the page's filter: the user's, of the status or of none")
        << R"({"$and":[{"user":{"$eq":1}},{"$or":[{"definedOrderStatus":{"$sqlreplace":[["'2'"]]}},)"
           R"({"emptyOrderStatus":{"$eq":0}}]}]})"
        << 200 << QStringList{"FUEL ADVANCE", "OPEN CODE"};
    // From here to the fraction row, the list holds something other than whole numbers, or nothing
    // at all. Each is answered with 400 and not with an empty result.
    QTest::newRow("a quoted word") << R"({"definedOrderStatus":{"$sqlreplace":[["'two'"]]}})" << 400 << QStringList{};
    QTest::newRow("a quoted fraction") << R"({"definedOrderStatus":{"$sqlreplace":[["'2.5'"]]}})" << 400 << QStringList{};
    QTest::newRow("no status") << R"({"definedOrderStatus":{"$sqlreplace":[[]]}})" << 400 << QStringList{};
    QTest::newRow("injection") << R"({"definedOrderStatus":{"$sqlreplace":["1); DROP TABLE charges_codes; --"]}})"
                               << 400 << QStringList{};
    QTest::newRow("a fraction") << R"({"definedOrderStatus":{"$sqlreplace":[[2.5]]}})" << 400 << QStringList{};
    // A code without users counts as everyone's, so user 1 finds OPEN CODE beside the one that
    // names that user.
    QTest::newRow("the user's codes") << R"({"user":{"$eq":1}})" << 200 << QStringList{"FUEL ADVANCE", "OPEN CODE"};
}

void TestDriverRoutes::definedOrderStatus()
{
    QFETCH(QString, search);
    QFETCH(int, status);
    QFETCH(QStringList, names);
    // Three codes of their own: two limited by order status and user, one for everyone.
    static bool made = false;
    if (!made) {
        made = true;
        QCOMPARE(send("POST", "charges-codes", {{"name", "FUEL ADVANCE"}, {"moveStatuses", QJsonArray{1, 2}},
                                                {"users", QJsonArray{QJsonObject{{"id", 1}}}}, {"description", "own codes"}}).status, 200);
        QCOMPARE(send("POST", "charges-codes", {{"name", "LUMPER"}, {"moveStatuses", QJsonArray{2, 3}},
                                                {"users", QJsonArray{QJsonObject{{"id", 2}}}}, {"description", "own codes"}}).status, 200);
        QCOMPARE(send("POST", "charges-codes", {{"name", "OPEN CODE"}, {"moveStatuses", QJsonArray{}},
                                                {"description", "own codes"}}).status, 200);
    }
    // Each search is combined with the shared description, which keeps the demo's own codes out of
    // the result.
    const QString both = QStringLiteral(R"({"$and":[{"description":{"$eq":"own codes"}},%1]})").arg(search);
    const Reply reply = get(QStringLiteral("charges-codes/list?limit=100&search=")
                            + QString::fromLatin1(QUrl::toPercentEncoding(both)));
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        // The codes are all still there.
        const QString own = QString::fromLatin1(QUrl::toPercentEncoding(R"({"description":{"$eq":"own codes"}})"));
        QCOMPARE(get(QStringLiteral("charges-codes/list?search=") + own).object().value("items").toArray().size(), 3);
        return;
    }
    QStringList found;
    for (const QJsonValue &row : reply.object().value("items").toArray())
        found.append(row.toObject().value("name").toString());
    found.sort();
    QCOMPARE(found, names);
}

// A quantity may run from 0 to 9999999, both included. The limit also holds for a number sent as
// text.
void TestDriverRoutes::inventoryQuantity_data()
{
    QTest::addColumn<QJsonValue>("quantity");
    QTest::addColumn<int>("status");
    QTest::newRow("0") << QJsonValue(0) << 200;
    QTest::newRow("9999999") << QJsonValue(9999999) << 200;
    QTest::newRow("10000000") << QJsonValue(10000000) << 400;
    QTest::newRow("10000000 as text") << QJsonValue("10000000") << 400;
    QTest::newRow("negative") << QJsonValue(-1) << 400;
}

void TestDriverRoutes::inventoryQuantity()
{
    QFETCH(QJsonValue, quantity);
    QFETCH(int, status);
    const QString path = QStringLiteral("drivers/%1/inventory").arg(m_firstDriver);
    const Reply reply = send("POST", path, {{"name", "Chains"}, {"date", "2026-04-01"}, {"quantity", quantity},
                                             {"driverId", m_firstDriver}});
    QCOMPARE(reply.status, status);
    if (status == 200) {
        const qint64 id = reply.object().value("id").toInteger();
        // Read back from the item's own path, which shows that the largest quantity is stored
        // whole. The item isn't deleted afterwards.
        QCOMPARE(get(path + QStringLiteral("/%1").arg(id)).object().value("quantity").toInteger(),
                 quantity.toInteger());
    }
}


// Requests just fuelCards as a relation, so finding truck, trailer, coordinator and groups as well
// shows that they don't depend on the request.
void TestDriverRoutes::editorRecord()
{
    // Whatever "relations" names, the editor's read has the truck with its trailer,
    // the coordinator's name and the groups.
    const Reply reply = get(QStringLiteral("drivers/%1?relations=%2&mergeRelations=true&extraData=true")
                                .arg(m_firstDriver)
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(R"({"fuelCards":true})"))));
    QCOMPARE(reply.status, 200);
    const QJsonObject driver = reply.object();
    QVERIFY(!driver.value("truck").toObject().value("unitNumber").toString().isEmpty());
    QVERIFY(driver.value("truck").toObject().value("trailer").isObject());
    QVERIFY(!driver.value("coordinator").toObject().value("name").toString().isEmpty());
    QVERIFY(driver.value("driverGroups").isArray());
    QVERIFY(driver.value("fuelCards").isArray());
    QVERIFY(driver.value("cdlClassifications").isArray());
    QVERIFY(driver.value("extraData").toObject().contains("hasOwner"));
    QVERIFY(driver.value("extraData").toObject().contains("medicalCardExpDateFromDocs"));
    // Enumerations are key texts, in both directions; other texts are refused.
    QCOMPARE(driver.value("type").toString(), QStringLiteral("Company"));
    // Writes one of the accepted texts and reads it back unchanged. The refusal further down
    // accepts any status from 400 up, as the exact code isn't the point there.
    QCOMPARE(send("PUT", QStringLiteral("drivers/%1").arg(m_secondDriver), {{"fuelCardDeducted", "Owner"}}).status, 200);
    QCOMPARE(get(QStringLiteral("drivers/%1").arg(m_secondDriver)).object().value("fuelCardDeducted").toString(),
             QStringLiteral("Owner"));
    QVERIFY(send("PUT", QStringLiteral("drivers/%1").arg(m_secondDriver), {{"fuelCardDeducted", "Boss"}}).status >= 400);
    // The record's own dates of the last checks keep the editor's spelling.
    QCOMPARE(send("PUT", QStringLiteral("drivers/%1").arg(m_secondDriver), {{"lastMVRDate", "2025-04-02"}}).status, 200);
    QCOMPARE(get(QStringLiteral("drivers/%1").arg(m_secondDriver)).object().value("lastMVRDate").toString(),
             QStringLiteral("2025-04-02"));
}

// Four fields that need a right of their own, with values of different JSON kinds: text, number
// and array.
void TestDriverRoutes::payNeedsRights_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("ssn") << "ssn" << QJsonValue("900-99-0000");
    QTest::newRow("pay method") << "payMethod" << QJsonValue("Percent");
    QTest::newRow("pay value") << "payValue" << QJsonValue(12.5);
    QTest::newRow("stop fee types") << "stopFeeTypes" << QJsonValue(QJsonArray{1, 2});
}

void TestDriverRoutes::payNeedsRights()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(),
        QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    const QString path = QStringLiteral("drivers/%1").arg(m_firstDriver);
    // The administrator sets it and sees it.
    QCOMPARE(send("PUT", path, {{key, value}}).status, 200);
    QCOMPARE(get(path).object().value(key), value);
    // The coordinator neither sees it in the record nor in a list, nor changes it.
    const Reply record = m_server.call("GET", path, {}, dispatcher);
    QCOMPARE(record.status, 200);
    // The key itself must be missing; an empty or null value would still show that the field
    // exists.
    QVERIFY(!record.object().contains(key));
    const Reply list = m_server.call("GET", QStringLiteral("drivers/list?fields=id,%1&limit=1").arg(key), {}, dispatcher);
    // Asking for the field by name may be refused or answered, but an answer must not bring the
    // value along.
    QVERIFY(list.status == 200 || list.status == 400);
    if (list.status == 200)
        QVERIFY(list.object().value("items").toArray().first().toObject().value(key).toVariant().toString().isEmpty());
    Headers json = dispatcher;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    // The text "changed" is sent for each field, including those that hold a number or an array.
    // The expected 403 says that the missing right decides and not the kind of value.
    const Reply write = m_server.call("PUT", path, QJsonDocument(QJsonObject{{key, QJsonValue("changed")}}).toJson(), json);
    QCOMPARE(write.status, 403);
    QVERIFY(!write.object().value("message").toString().isEmpty());
    QCOMPARE(get(path).object().value(key), value);
}

void TestDriverRoutes::recurringCharges()
{
    const QString driver = QStringLiteral("drivers/%1").arg(m_secondDriver);
    // The company's day, not the local one of the machine running the test, because that is the
    // day by which charges fall due.
    const QDate day = StandInServer::companyToday();
    const QString today = day.toString(Qt::ISODate);
    // The demo's own plans of the driver make what fell due first.
    QCOMPARE(send("POST", driver + QStringLiteral("/recurring-charges/create-charges")).status, 200);
    const Reply plan = send("POST", driver + QStringLiteral("/recurring-charges"),
                            {{"dateFrom", day.addDays(-30).toString(Qt::ISODate)}, {"type", "Deduction"},
                             {"rate", 20.0}, {"recurring", "Monthly"}, {"active", true},
                             {"collectDataFrom", today}, {"description", "Due today"}});
    QCOMPARE(plan.status, 200);
    // A monthly plan started a month ago... only when the day of the month matches;
    // start one today instead, which is due at once.
    QCOMPARE(send("PUT", driver + QStringLiteral("/recurring-charges/%1").arg(plan.object().value("id").toInteger()),
                  {{"dateFrom", today}}).status, 200);
    const qint64 before = count(m_secondDriver, QStringLiteral("charges"));
    QCOMPARE(send("POST", driver + QStringLiteral("/recurring-charges/create-charges")).object().value("created").toInt(), 1);
    // Asking again on the same day must make nothing, since the charge for this day exists
    // already.
    QCOMPARE(send("POST", driver + QStringLiteral("/recurring-charges/create-charges")).object().value("created").toInt(), 0);
    QCOMPARE(count(m_secondDriver, QStringLiteral("charges")), before + 1);

    const qint64 active = get(driver + QStringLiteral("/active-recurring-charges-count")).object().value("count").toInteger();
    QVERIFY(active >= 1);
    // Switches off all of the driver's plans, not just the one made here: the count of active ones
    // must fall to 0, and preparing charges afterwards makes none.
    QCOMPARE(send("POST", driver + QStringLiteral("/recurring-charges/deactivate")).status, 200);
    QCOMPARE(get(driver + QStringLiteral("/active-recurring-charges-count")).object().value("count").toInteger(), 0);
    QCOMPARE(send("POST", driver + QStringLiteral("/recurring-charges/create-charges")).object().value("created").toInt(), 0);
}

void TestDriverRoutes::chargesThatFellDue_data()
{
    QTest::addColumn<QString>("dateFrom");
    QTest::addColumn<int>("countLimit");
    QTest::addColumn<QDate>("asked");      // the company's day of the preparation
    QTest::addColumn<QStringList>("dates"); // the charges made, oldest first
    // A countLimit of 0 means no limit, as the row with three charges shows. 2027-01-01 is a
    // Friday, so a plan starting that day is due on its first day.
    QTest::newRow("asked on its Friday") << "2027-01-01" << 0 << QDate(2027, 1, 1) << QStringList{"2027-01-01"};
    QTest::newRow("asked the Monday after") << "2027-01-01" << 0 << QDate(2027, 1, 4) << QStringList{"2027-01-01"};
    // The plan starts on Monday 2026-12-14. By Monday 2027-01-04 three Fridays have passed, and
    // each gets its own charge.
    QTest::newRow("Fridays nobody prepared") << "2026-12-14" << 0 << QDate(2027, 1, 4)
                                             << QStringList{"2026-12-18", "2026-12-25", "2027-01-01"};
    // The limit counts from the oldest: of the three Fridays due, the first two are made and
    // 2027-01-01 is left out.
    QTest::newRow("up to its count limit") << "2026-12-14" << 2 << QDate(2027, 1, 4)
                                           << QStringList{"2026-12-18", "2026-12-25"};
    // Starting on Saturday 2027-01-02, the first Friday is 2027-01-08, which is after the day
    // asked.
    QTest::newRow("not due yet") << "2027-01-02" << 0 << QDate(2027, 1, 4) << QStringList{};
}

// A weekly Friday plan makes every charge that fell due up to the company's today,
// each dated its own Friday and made once, however late the preparation asks.
void TestDriverRoutes::chargesThatFellDue()
{
    QFETCH(QString, dateFrom);
    QFETCH(int, countLimit);
    QFETCH(QDate, asked);
    QFETCH(QStringList, dates);
    // A new driver for each row, so its charges list holds nothing but what this row's plan makes.
    const Reply driver = send("POST", "drivers", {{"firstName", "Friday"}, {"lastName", QString::fromLatin1(QTest::currentDataTag())}});
    QCOMPARE(driver.status, 200);
    const QString path = QStringLiteral("drivers/%1").arg(driver.object().value("id").toInteger());
    const Reply plan = send("POST", path + QStringLiteral("/recurring-charges"),
                            {{"dateFrom", dateFrom}, {"type", "Deduction"}, {"rate", 75.0}, {"recurring", "Weekly"},
                             {"deductionDay", "Friday"}, {"countLimit", countLimit}, {"active", true},
                             {"description", "Truck insurance"}});
    QCOMPARE(plan.status, 200);
    // Noon of the day asked in the company's zone, on the server's clock.
    const auto clock = m_server.clockStoppedAt(QDateTime(asked, QTime(12, 0), QTimeZone(QByteArrayLiteral("America/Chicago"))));
    const Headers before = m_admin;
    // A failing QCOMPARE returns from the function at once. The guard restores the headers on that
    // way out too, so later slots don't go on with a session of another day.
    const auto back = qScopeGuard([&] { m_admin = before; });
    // A session of that day: tokens last an hour of the server's clock.
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    const QString create = path + QStringLiteral("/recurring-charges/create-charges");
    // The number reported must match the dates expected, and a second request for the same day
    // must find nothing left to make.
    QCOMPARE(send("POST", create).object().value("created").toInt(), dates.size());
    QCOMPARE(send("POST", create).object().value("created").toInt(), 0);
    QStringList made;
    // Sorted by date in ascending order, so the rows can be compared with the expected list
    // position by position.
    for (const QJsonValue &row : get(path + QStringLiteral("/charges/list?limit=0&sort=date||ASC&fields=date,rate,recurringChargeId"))
                                     .object().value("items").toArray()) {
        // Each charge keeps the id of the plan it came from and takes over the plan's rate.
        QCOMPARE(row["recurringChargeId"].toInteger(), plan.object().value("id").toInteger());
        QCOMPARE(row["rate"].toDouble(), 75.0);
        made.append(row["date"].toString());
    }
    QCOMPARE(made, dates);
}

void TestDriverRoutes::escrowTotals()
{
    const QString driver = QStringLiteral("drivers/%1").arg(m_secondDriver);
    // The driver may already hold escrow and advances, so the totals are compared with their
    // earlier values: 250.00 more escrow and 40.50 more in advances, each in its own sum.
    const QJsonObject before = get(driver + QStringLiteral("/charges/totals")).object();
    const Reply made = send("POST", driver + QStringLiteral("/charges"),
                            {{"date", "2026-04-01"}, {"type", 1}, {"subtype", "Escrow"}, {"rate", 250.0}});
    QCOMPARE(made.status, 200);
    QCOMPARE(send("POST", driver + QStringLiteral("/charges"),
                  {{"date", "2026-04-01"}, {"type", 1}, {"subtype", "Advance"}, {"rate", 40.5}}).status, 200);
    const QJsonObject after = get(driver + QStringLiteral("/charges/totals")).object();
    QCOMPARE(after.value("totalEscrow").toDouble(), before.value("totalEscrow").toDouble() + 250.0);
    QCOMPARE(after.value("totalAdvance").toDouble(), before.value("totalAdvance").toDouble() + 40.5);
    // The demo's terminated driver holds 250.00 of escrow.
    bool found = false;
    for (const qint64 id : idsOf(QStringLiteral("drivers/list"))) {
        const QJsonObject record = get(QStringLiteral("drivers/%1").arg(id)).object();
        // Both conditions are needed. This slot has just added 250.00 of escrow to the second
        // driver, so the amount alone wouldn't single out the terminated one.
        if (record.value("terminationDate").isString()
            && get(QStringLiteral("drivers/%1/charges/totals").arg(id)).object().value("totalEscrow").toDouble() == 250.0)
            found = true;
    }
    QVERIFY(found);
}

void TestDriverRoutes::photo_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    // The PNG is drawn in memory, so the test needs no image file beside it.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("png") << pngBytes << 200;
    // Sent under the same name, face.png, and the same content type as the real image, so it must
    // be refused for its bytes.
    QTest::newRow("pdf") << QByteArray("%PDF-1.4\n%%EOF\n") << 400;
    QTest::newRow("empty") << QByteArray() << 400;
}

void TestDriverRoutes::photo()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    const QString path = QStringLiteral("drivers/%1/photo").arg(m_secondDriver);
    // The multipart body is put together by hand. The boundary XyZ has to match the one in the
    // Content-Type header below, and the blank line ends the part's headers; without it the file's
    // bytes would be read as further headers.
    QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"face.png\"\r\n"
                      "Content-Type: application/octet-stream\r\n\r\n";
    body += content;
    body += "\r\n--XyZ--\r\n";
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=XyZ"));
    QCOMPARE(m_server.call("POST", path, body, headers).status, status);
    if (status != 200)
        return;
    QCOMPARE(get(path).body, content);
    // The thumbnail's path is the photo's with "Thumb" attached to the last segment. For this 20
    // by 10 image it must return the very bytes uploaded, with no re-encoding.
    QCOMPARE(get(path + QStringLiteral("Thumb")).body, content);
    QCOMPARE(m_server.call("DELETE", path, {}, m_admin).status, 200);
    QCOMPARE(get(path).status, 404);
}

// Detaches from the transaction's side: DELETE on its driver sub-path, where attachListDetach goes
// through the driver's path. The result in the driver's list has to be the same.
void TestDriverRoutes::transactionLosesItsDriver()
{
    const QString driver = QStringLiteral("drivers/%1").arg(m_firstDriver);
    const QList<qint64> transactions = idsOf(QStringLiteral("fuel-card-transactions/list"));
    QVERIFY(!transactions.isEmpty());
    const qint64 id = transactions.first();
    // Attached first, so it doesn't matter whether the transaction had a driver before.
    QCOMPARE(send("POST", driver + QStringLiteral("/fuel-card-transactions/%1").arg(id)).status, 200);
    QVERIFY(idsOf(driver + QStringLiteral("/fuel-card-transactions/list")).contains(id));
    QCOMPARE(m_server.call("DELETE", QStringLiteral("fuel-card-transactions/%1/driver").arg(id), {}, m_admin).status, 200);
    QVERIFY(!idsOf(driver + QStringLiteral("/fuel-card-transactions/list")).contains(id));
    QCOMPARE(m_server.call("DELETE", QStringLiteral("fuel-card-transactions/99999/driver"), {}, m_admin).status, 404);
}

void TestDriverRoutes::documentDates()
{
    // The demo's first driver has two clearinghouse queries, 40 and 150 days old.
    const QJsonObject extra = get(QStringLiteral("drivers/%1?extraData=true").arg(m_firstDriver)).object().value("extraData").toObject();
    // fromString gives an invalid date for a missing value or another format, so the isValid
    // checks below cover both presence and spelling.
    const QDate annual = QDate::fromString(extra.value("annualCQIssuedDateFromDocs").toString(), Qt::ISODate);
    const QDate preEmployment = QDate::fromString(extra.value("preEmploymentCQIssuedDateFromDocs").toString(), Qt::ISODate);
    QVERIFY(annual.isValid());
    QVERIFY(preEmployment.isValid());
    // The 40-day-old query has to be the annual one and the 150-day-old one the pre-employment
    // one. Were the two swapped, both dates would be valid and just this line would fail.
    QVERIFY(annual > preEmployment);
    // With no such document the key is still sent, holding null; an absent key would be undefined,
    // for which isNull is false.
    QVERIFY(extra.value("cdlDateExpFromDocs").isNull());
}

// Supplies main and runs the slots above. The class is declared in a .cpp file with Q_OBJECT, so
// the moc output has to be included after it.
QTEST_MAIN(TestDriverRoutes)
#include "tst_driverroutes.moc"
