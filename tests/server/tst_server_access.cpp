// Records that open for a holder of their own view right, over real HTTP on
// 127.0.0.1: the relations a user may not read are left out of the record (never
// a 403 for all of it), the choices of the record's pickers come with it, those
// who make settlements read the pay fields, and the editors of claims,
// maintenances and orders manage the driver charges raised for their records
// without the right to view drivers; the order page looks up the names of its
// coordinator and carrier; a charge code look-up names the caller's own user only.
#include "standinserver.h"

#include "server/catalogue/tablecatalogue.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/rightsguard.h"
#include "server/session/rightsmask.h"
#include "server/session/sessioninfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;
using standin::RightsGuard;

namespace {

// Builds a query fragment with no leading "?" or "&", so the caller joins it to its path. The
// names become members of one JSON object: {"fuelCards", "transponders"} is sent as
// {"fuelCards":true,"transponders":true}. A name given twice collapses into one member.
QString relationsQuery(const QStringList &relations)
{
    QJsonObject wanted;
    for (const QString &relation : relations)
        wanted.insert(relation, true);
    // The encoded JSON is full of sequences such as %7B and %22, which a further arg() would take
    // for place markers. It therefore goes in with the last and only arg(), and callers append the
    // result with + instead of formatting it into a path.
    return QStringLiteral("relations=%1&mergeRelations=true&extraData=true")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(
            QString::fromUtf8(QJsonDocument(wanted).toJson(QJsonDocument::Compact)))));
}

// Encodes one query value, such as a JSON filter, so that its quotes, braces and any "&" stay part
// of the value. It must not be given a whole path or query, whose own separators would be encoded
// too.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A session of the server library's own rights check, holding one key.
standin::SessionInfo holderOf(const QString &key)
{
    // This session exists only in the test process and is never sent to the server;
    // RightsGuard::may() reads it to work out what a holder should see. The key needs a right
    // number: everyRecordOpensWithItsOwnRight_data() drops keys whose number is negative before it
    // comes here.
    standin::SessionInfo session;
    session.userId = 9;
    session.tenant = QString::fromLatin1(StandInServer::kFreightTenant);
    session.userType = 1;
    session.rights = standin::RightsMask::fromRights({RightsGuard::rightNumber(key)});
    return session;
}

} // namespace

// Qt Test runs the slots in the order declared here, each _data() slot just before the test it
// feeds. All of them work on the one server below, so what a test writes (truck 1, the charges,
// the escrow code's users) is still there for those after it.
class TestServerAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRecordOpensWithItsOwnRight_data();
    void everyRecordOpensWithItsOwnRight();
    void editorsOpenTheirRecords_data();
    void editorsOpenTheirRecords();
    void demoDispatcherOpensRecords();
    void unreadableRelationsKeepTheirLinks();
    void choiceLists_data();
    void choiceLists();
    void payFieldsForSettlements_data();
    void payFieldsForSettlements();
    void driverChargesThroughTheirRecord_data();
    void driverChargesThroughTheirRecord();
    void chargeMovedOffItsRecordRefused();
    void guardedWritesInAnySpelling_data();
    void guardedWritesInAnySpelling();
    void namesLookedUpByOrderViewers_data();
    void namesLookedUpByOrderViewers();
    void namesFilterOnlyOnNames();
    void namesLookedUpByReportHolders_data();
    void namesLookedUpByReportHolders();
    void codesOfTheCallerOnly_data();
    void codesOfTheCallerOnly();

private:
    // Returns the reply whatever its status, since many tests expect a refusal and read its
    // message. Callers must check the status themselves before they trust the body.
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    // Sends the body as compact JSON. The content type is added to a copy of the headers, so the
    // caller's session headers can be used again for requests that carry no body.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    // Each call makes another user, numbered by m_users, with just the keys given. Rights from an
    // earlier row therefore can't leak into a later one. Two requests meant to come from the same
    // user must share one returned value, not call this twice.
    Headers holding(const QStringList &keys) const
    {
        return m_server.sessionHolding(QStringLiteral("access-%1@northwind.example").arg(++m_users), keys);
    }
    // Asked as the administrator, so the id is found whatever the tested user may read. A refused
    // or empty list gives 0, because a missing "items" reads as an empty array; callers compare
    // with 0 before building a path. Nested collections such as "orders/2/files" work too, as
    // "/list" is simply appended.
    qint64 firstId(const QString &collection) const
    {
        const QJsonArray items =
            get(collection + QStringLiteral("/list?limit=1&fields=id"), m_admin).object().value("items").toArray();
        return items.isEmpty() ? 0 : items.first().toObject().value("id").toInteger();
    }

    // Built together with the test object, so it exists before initTestCase() asks whether it is
    // running.
    StandInServer m_server;
    // The administrator's session, filled in by initTestCase(). Tests use it to prepare records
    // and to read back what is really stored, independent of what the tested user is shown.
    Headers m_admin;
    // Numbers the users made so far, so that no two share an address. It is mutable because
    // holding() is const yet must count on; codesOfTheCallerOnly() draws from the same counter for
    // its own users.
    mutable int m_users = 0;
};

// Runs once before the other slots. When a check in here fails, Qt Test runs none of the tests,
// which would otherwise all fail for the same reason.
void TestServerAccess::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    // Empty headers mean the sign-in gave no session. Without this stop, firstId() would find
    // nothing and tests would skip or fail far from the cause.
    QVERIFY(!m_admin.isEmpty());
    // Fills the catalogue of this process, which everyRecordOpensWithItsOwnRight_data() walks. It
    // has to happen here because that slot runs before its test body; with an empty catalogue it
    // would produce no rows.
    standin::TableCatalogue::declare(standin::CollectionCatalogue::instance());
}

// Every collection that declares relations: a user who holds its view right alone
// opens its first record with all of them asked for, and finds those of
// collections he may not view left out, or holding their declared names alone.
void TestServerAccess::everyRecordOpensWithItsOwnRight_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("viewKey");
    QTest::addColumn<QStringList>("relations");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<QStringList>("namesOnly");   // "relation field field ..."
    const standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    for (const standin::CollectionSchema *schema : catalogue.all()) {
        // Leaves out collections that give nothing to compare or can't be opened as
        // "collection/id" by the holder of one view right: those without relations, internal ones,
        // those below a parent and those the guard treats as open.
        if (schema->relations().isEmpty() || schema->isInternal() || !schema->parent().isEmpty()
            || RightsGuard::isOpen(*schema))
            continue;
        // A key may name alternatives parted by "|", any of them possibly enough. Only the first
        // is taken: "a_view|b_view" gives "a_view", so the row checks that this one right opens
        // the record by itself.
        const QString key = RightsGuard::key(*schema, RightsGuard::Action::View).section(QLatin1Char('|'), 0, 0);
        if (RightsGuard::rightNumber(key) < 0)
            continue; // the administrators' own
        // What to expect is worked out with the server library's own rules for this holder. The
        // test then compares that with what comes over HTTP, so a collection added to the
        // catalogue is covered without a new row here.
        const standin::SessionInfo holder = holderOf(key);
        QStringList relations;
        QStringList unreadable;
        QStringList namesOnly;
        for (const standin::RelationSpec &relation : schema->relations()) {
            relations.append(relation.name);
            const standin::CollectionSchema *target = catalogue.find(relation.target);
            // A relation counts as closed to the holder when three things hold: its target is in
            // the catalogue, the view right does not reach the target, and the target does not
            // name this collection among its choice owners. A target the catalogue doesn't know is
            // still asked for, but nothing is expected of it.
            if (target && !RightsGuard::may(holder, *target, RightsGuard::Action::View)
                && !target->choiceOwners().contains(schema->path())) {
                // A relation without declared names must be left out as a whole; one with names
                // may still come, cut down to them.
                if (relation.names.isEmpty())
                    unreadable.append(relation.name);
                else {
                    // "extraData.hasOwner" embeds the member within "extraData".
                    QStringList names{relation.name, QStringLiteral("id")};
                    for (const QString &name : relation.names)
                        names.append(name.section(u'.', 0, 0));
                    // Packs the relation and its allowed fields into one string for the test to
                    // split at blanks. A relation "carrier" with the names "name" and
                    // "extraData.hasOwner" would become "carrier id name extraData": the relation
                    // first, the fields after it.
                    namesOnly.append(names.join(u' '));
                }
            }
        }
        QTest::newRow(qPrintable(schema->path())) << schema->path() << key << relations << unreadable << namesOnly;
    }
}

void TestServerAccess::everyRecordOpensWithItsOwnRight()
{
    QFETCH(QString, collection);
    QFETCH(QString, viewKey);
    QFETCH(QStringList, relations);
    QFETCH(QStringList, unreadable);
    QFETCH(QStringList, namesOnly);

    const qint64 id = firstId(collection);
    // Skips this row only; the other collections are still tested. The check comes before
    // holding(), so no user is made for a collection without records.
    if (id == 0)
        QSKIP("no record to open");
    const Headers user = holding({viewKey});
    const QString path = QStringLiteral("%1/%2").arg(collection).arg(id);
    // All relations are asked for at once, the unreadable ones included. The 200 checked next
    // shows that asking for a closed relation does not cost the user the whole record.
    const Reply reply = get(path + QLatin1Char('?') + relationsQuery(relations), user);
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject record = reply.object();
    QCOMPARE(record.value("id").toInteger(), id);
    // What an unreadable relation's name holds is the record's own (a field or the
    // editor's summary of the same name), as it reads without relations.
    const QJsonObject plain = get(path, user).object();
    // Compares with the record read without relations instead of demanding that the key is
    // missing. If neither reply has the key, both values are undefined and equal, which passes as
    // well.
    for (const QString &relation : unreadable)
        QVERIFY2(record.value(relation) == plain.value(relation), qPrintable(relation));
    for (const QString &names : namesOnly) {
        QStringList fields = names.split(u' ');
        const QString relation = fields.takeFirst();
        const QJsonValue related = record.value(relation);
        // Null is accepted for a record that has no such related record. A missing key reads as
        // undefined, not null, and fails here, as does an array.
        QVERIFY2(related.isObject() || related.isNull(), qPrintable(relation));
        // The fields found must lie within the allowed ones, but not all of those need to be
        // there. A null relation turns into an empty object, so the loop has nothing to check.
        for (const QString &field : related.toObject().keys())
            QVERIFY2(fields.contains(field), qPrintable(relation + u'.' + field));
    }
}

// The editors' own loads: the groups of the record come with it, the relations
// the user may not read do not.
void TestServerAccess::editorsOpenTheirRecords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QStringList>("relations");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The truck's groups are expected with the truck's own rights, although the user has no right
    // to the group pages. Cards and transponders each need a view right of their own, so they must
    // be missing.
    QTest::newRow("a truck without fuel-card, transponder and group rights")
        << QStringLiteral("trucks/1") << QStringList{"trucks_view", "trucks_edit"}
        << QStringList{"fuelCards", "transponders", "truckGroups"} << QStringList{"truckGroups"}
        << QStringList{"fuelCards", "transponders"};
    // Differs from the row above by the fuel-card right, and only that relation moves from absent
    // to present. The transponders stay out, so one right does not open the other.
    QTest::newRow("a truck with the fuel-card right")
        << QStringLiteral("trucks/1") << QStringList{"trucks_view", "fuel_cards_view"}
        << QStringList{"fuelCards", "transponders", "truckGroups"} << QStringList{"truckGroups", "fuelCards"}
        << QStringList{"transponders"};
    // "driverGroups" is expected though the query does not ask for it: the driver's groups come
    // with the record itself.
    QTest::newRow("a driver with the drivers' right alone")
        << QStringLiteral("drivers/1") << QStringList{"drivers_view"} << QStringList{"fuelCards", "transponders"}
        << QStringList{"driverGroups"} << QStringList{"fuelCards", "transponders"};
    QTest::newRow("an order without the tenders' right")
        << QStringLiteral("orders/1") << QStringList{"orders_view"}
        << QStringList{"coDriver", "driver", "driverGroups", "orderGroups", "tender"}
        << QStringList{"driverGroups", "orderGroups"} << QStringList{"tender", "driver", "coDriver"};
    // "driver" is not among the relations asked for here, but "truck" is. Neither may appear, so
    // the row covers a relation refused as well as one that must not come unasked.
    QTest::newRow("a toll without the drivers' right")
        << QStringLiteral("tolls/1") << QStringList{"tolls_view"} << QStringList{"driverGroups", "truck"}
        << QStringList{"driverGroups"} << QStringList{"truck", "driver"};
}

void TestServerAccess::editorsOpenTheirRecords()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rights);
    QFETCH(QStringList, relations);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    const Reply reply = get(path + QLatin1Char('?') + relationsQuery(relations), holding(rights));
    QVERIFY2(reply.status == 200, reply.body.constData());
    const QJsonObject record = reply.object();
    // Present means an array, which may be empty: a record without groups still passes. Absent is
    // stricter, as the key itself must be missing and a null would fail.
    for (const QString &relation : present)
        QVERIFY2(record.value(relation).isArray(), qPrintable(relation));
    for (const QString &relation : absent)
        QVERIFY2(!record.contains(relation), qPrintable(relation));
}

// What the order, driver and truck editors ask when the demo dispatcher opens a
// record answers without an error.
void TestServerAccess::demoDispatcherOpensRecords()
{
    const QJsonObject granted = m_server.signIn(QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(),
                                                QString::fromLatin1(StandInServer::kFreightTenant));
    const Headers dispatcher = StandInServer::sessionHeaders(granted);
    // He sends an order's information to its driver from the order's window: its
    // Send button goes by the rights his session carries.
    const QList<QByteArray> token =
        granted.value("token").toObject().value("accessToken").toString().toLatin1().split('.');
    // The access token is a JWT: header, payload and signature parted by dots. The middle part is
    // base64url-encoded JSON, which is why it is split and decoded that way to reach the rights
    // the client itself reads.
    QVERIFY(token.size() == 3);
    const QString rights = QJsonDocument::fromJson(QByteArray::fromBase64(token.at(1), QByteArray::Base64UrlEncoding))
                               .object()
                               .value("userRights")
                               .toString();
    // "userRights" is the mask as text, so each key is first turned into its number and looked up
    // with RightsMask::holds(). The key is the failure message, which tells which of the four is
    // missing.
    for (const char *right : {"orders_sendsms", "orders_sendemail", "send_sms", "send_email"})
        QVERIFY2(standin::RightsMask::holds(rights, RightsGuard::rightNumber(right)), right);
    // Only the status of these requests is checked, not their content. The paths rely on the demo
    // data having order 1, order 58, driver 1 and truck 1.
    const QStringList paths{
        QStringLiteral("orders/groups"),
        QStringLiteral("drivers/groups"),
        QStringLiteral("orders/1/macropoint"),
        QStringLiteral("orders/1?") + relationsQuery({"coDriver", "driver", "driverGroups", "orderGroups", "tender"}),
        QStringLiteral("drivers/1?") + relationsQuery({"fuelCards", "transponders"}),
        QStringLiteral("orders/1/counters"),
        QStringLiteral("drivers/1/counters"),
        QStringLiteral("trucks/groups"),
        QStringLiteral("trucks/1?") + relationsQuery({"fuelCards", "transponders", "truckGroups"}),
        QStringLiteral("trucks/1/counters"),
        QStringLiteral("orders/58/message-template"),
    };
    for (const QString &path : paths) {
        const Reply reply = get(path, dispatcher);
        // The path goes into the message because all requests run in one loop; the body alone
        // would not tell which of them was refused.
        QVERIFY2(reply.status == 200, qPrintable(path + QStringLiteral(": ") + QString::fromUtf8(reply.body)));
    }
}

// A truck editor who may not read fuel cards and transponders saves the empty
// lists his editor holds: the truck keeps its cards and transponders.
void TestServerAccess::unreadableRelationsKeepTheirLinks()
{
    // Used for each reading of the truck below, so that the states before and after a save are
    // asked for in the same way and can be compared directly.
    const QString relations = relationsQuery({"fuelCards", "transponders"});
    const qint64 card = firstId(QStringLiteral("fuel-cards"));
    const qint64 transponder = firstId(QStringLiteral("transponders"));
    // Gives truck 1 a known start as the administrator: one card and one transponder. A list in a
    // PUT replaces the stored one, so it doesn't matter what the truck had before.
    QCOMPARE(send("PUT", QStringLiteral("trucks/1"),
                  {{"fuelCards", QJsonArray{QJsonObject{{"id", card}}}},
                   {"transponders", QJsonArray{QJsonObject{{"id", transponder}}}}},
                  m_admin).status,
             200);
    const QJsonObject before = get(QStringLiteral("trucks/1?") + relations, m_admin).object();
    // Makes sure there is something to lose. Had the truck no card at this point, the comparison
    // after the save would match two empty lists and prove nothing.
    QCOMPARE(before.value("fuelCards").toArray().size(), 1);

    const Headers editor = holding({"trucks_view", "trucks_edit"});
    // The save mixes a field the editor may change with two lists he can't see. It must succeed:
    // the make is stored and the lists are passed over, instead of the whole save being refused.
    const Reply saved = send("PUT", QStringLiteral("trucks/1"),
                             {{"make", "KENWORTH"}, {"fuelCards", QJsonArray{}}, {"transponders", QJsonArray{}}}, editor);
    QVERIFY2(saved.status == 200, saved.body.constData());
    const QJsonObject after = get(QStringLiteral("trucks/1?") + relations, m_admin).object();
    // Shows that the save really took effect, so the unchanged lists below are not merely the
    // result of a write that did nothing.
    QCOMPARE(after.value("make").toString(), QStringLiteral("KENWORTH"));
    QCOMPARE(after.value("fuelCards"), before.value("fuelCards"));
    QCOMPARE(after.value("transponders"), before.value("transponders"));

    // With the rights to read them, the same save empties both.
    const Headers keeper = holding({"trucks_view", "trucks_edit", "fuel_cards_view", "transponders_view"});
    QCOMPARE(send("PUT", QStringLiteral("trucks/1"), {{"fuelCards", QJsonArray{}}, {"transponders", QJsonArray{}}}, keeper)
                 .status,
             200);
    // Confirms that the lists were kept earlier because of the missing rights, not because an
    // empty list is ignored in general. Truck 1 is left without cards and transponders, with the
    // make KENWORTH, for the tests that follow.
    const QJsonObject emptied = get(QStringLiteral("trucks/1?") + relations, m_admin).object();
    QVERIFY(emptied.value("fuelCards").toArray().isEmpty());
    QVERIFY(emptied.value("transponders").toArray().isEmpty());
}

// Each row asks one pick list with one right and names the status expected. The choices are open
// to those whose editors offer them: a tolls viewer gets the driver groups, a trucks viewer does
// not but gets the truck groups.
void TestServerAccess::choiceLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    QTest::newRow("driver groups, the groups' own right") << "drivers/groups" << QStringList{"driver_groups_view"} << 200;
    QTest::newRow("driver groups, a drivers viewer") << "drivers/groups" << QStringList{"drivers_view"} << 200;
    QTest::newRow("driver groups, an orders viewer") << "drivers/groups" << QStringList{"orders_view"} << 200;
    QTest::newRow("driver groups, a tolls viewer") << "drivers/groups" << QStringList{"tolls_view"} << 200;
    // The edit right is held without the view right here, and is enough on its own to fill the
    // picker.
    QTest::newRow("driver groups, a maintenance editor") << "drivers/groups" << QStringList{"maintenances_edit"} << 200;
    QTest::newRow("driver groups, a trucks viewer") << "drivers/groups" << QStringList{"trucks_view"} << 403;
    QTest::newRow("truck groups, a trucks viewer") << "trucks/groups" << QStringList{"trucks_view"} << 200;
    QTest::newRow("truck groups, the groups' own right") << "trucks/groups" << QStringList{"truck_groups_view"} << 200;
    QTest::newRow("truck groups, a drivers viewer") << "trucks/groups" << QStringList{"drivers_view"} << 403;
    QTest::newRow("order groups, an orders viewer") << "orders/groups" << QStringList{"orders_view"} << 200;
    QTest::newRow("order groups, the groups' own right") << "orders/groups" << QStringList{"order_groups_view"} << 200;
    QTest::newRow("order groups, a drivers viewer") << "orders/groups" << QStringList{"drivers_view"} << 403;
    // The orders list's group picker reads the groups' pick list.
    QTest::newRow("order group picks, an orders viewer") << "order-groups/extra-list" << QStringList{"orders_view"} << 200;
    QTest::newRow("order group picks, a drivers viewer") << "order-groups/extra-list" << QStringList{"drivers_view"} << 403;
    // The group pages keep their own rights.
    QTest::newRow("the driver group page") << "driver-groups/list" << QStringList{"drivers_view"} << 403;
}

void TestServerAccess::choiceLists()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    const Reply reply = get(path, holding(rights));
    QCOMPARE(reply.status, status);
    // A refusal must explain itself with a message. The rest of the test reads groups, which a
    // refused reply doesn't have, so it ends here.
    if (status == 403) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        return;
    }
    // These replies are a bare array, unlike the "/list" replies, which wrap their rows in
    // "items".
    const QJsonArray groups = reply.json().array();
    QVERIFY(!groups.isEmpty());
    for (const QJsonValue &group : groups) {
        QVERIFY(group.toObject().value("id").toInteger() > 0);
        QVERIFY(!group.toObject().value("name").toString().isEmpty());
        // Exactly two members, and the checks above have found "id" and "name". Any further field
        // of a group would raise the count and fail, so this guards against the picker showing
        // more than it needs.
        QCOMPARE(group.toObject().size(), 2);
    }
}

// Driver 1 is paid by the mile: the settlements clerk reads that and its rate, in
// the record and in the refresh of his drivers list; the SSN and tax form stay
// with the financial-data right.
void TestServerAccess::payFieldsForSettlements_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<bool>("ssn");

    // The rights build up: drivers alone see neither set of fields, settlements add the pay, and
    // the financial-data right adds both. There is no row with the SSN but without the pay.
    QTest::newRow("drivers alone") << QStringList{"drivers_view"} << false << false;
    QTest::newRow("settlements") << QStringList{"drivers_view", "settlements"} << true << false;
    QTest::newRow("financial data") << QStringList{"drivers_view", "drivers_ssn_view"} << true << true;
}

void TestServerAccess::payFieldsForSettlements()
{
    QFETCH(QStringList, rights);
    QFETCH(bool, pay);
    QFETCH(bool, ssn);

    const Headers user = holding(rights);
    const Reply reply = get(QStringLiteral("drivers/1"), user);
    QCOMPARE(reply.status, 200);
    const QJsonObject driver = reply.object();
    // Comparing with the flag checks both directions: with the right each key must be there,
    // without it each must be missing from the record, not just blank.
    for (const char *key : {"payMethod", "payValue", "payToName", "stopFeeRate", "fuelDiscountType"})
        QVERIFY2(driver.contains(key) == pay, key);
    for (const char *key : {"ssn", "taxForm"})
        QVERIFY2(driver.contains(key) == ssn, key);
    if (pay) {
        QCOMPARE(driver.value("payMethod").toString(), QStringLiteral("Miles"));
        QVERIFY(driver.value("payValue").toDouble() > 0);
    }

    // Sorted by id, so that the first row is the driver with the lowest id. The test takes this to
    // be driver 1 and compares its pay with the record read above.
    const Reply list =
        get(QStringLiteral("drivers/list?limit=5&sort=id&fields=id,payMethod,payValue,payToId,payValueOwner"), user);
    QCOMPARE(list.status, 200);
    // Record and list hide a field differently. The record leaves the key out, while the list
    // keeps it as null. An absent key would read as undefined, for which isNull() is false, so the
    // "drivers alone" row fails if the column is dropped.
    const QJsonObject first = list.object().value("items").toArray().first().toObject();
    // A column the user may not read stays in his layout, blank.
    QCOMPARE(first.value("payMethod").isNull(), !pay);
    if (pay) {
        QCOMPARE(first.value("payMethod").toString(), QStringLiteral("Miles"));
        QCOMPARE(first.value("payValue").toDouble(), driver.value("payValue").toDouble());
    }
}

// A charge raised for a claim, a maintenance or an order's extra pay is read,
// made, changed, split and deleted with that record's edit right, without the
// right to view drivers; other charges and other users stay refused.
void TestServerAccess::driverChargesThroughTheirRecord_data()
{
    QTest::addColumn<QString>("ownerKey");
    QTest::addColumn<QString>("ownerCollection");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    // The first three rows pair a charge with the right that belongs to its owner and expect every
    // step to work. The others break the pair, by a view right only, an edit right for another
    // kind of record or no owner at all, and expect each step to be refused.
    QTest::newRow("a claim's charge, claim editor") << "claimId" << "claims" << QStringList{"claims_view", "claims_edit"} << 200;
    QTest::newRow("a maintenance's charge, maintenance editor")
        << "maintenanceId" << "maintenances" << QStringList{"maintenances_view", "maintenances_edit"} << 200;
    QTest::newRow("an order's extra pay, extra pay right")
        << "orderId" << "orders" << QStringList{"orders_view", "orders_extra_pay"} << 200;
    QTest::newRow("a claim's charge, claim viewer") << "claimId" << "claims" << QStringList{"claims_view"} << 403;
    QTest::newRow("a maintenance's charge, claim editor")
        << "maintenanceId" << "maintenances" << QStringList{"claims_edit"} << 403;
    QTest::newRow("a plain charge, claim editor") << "" << "" << QStringList{"claims_edit"} << 403;
    QTest::newRow("a claim's charge, neither right") << "claimId" << "claims" << QStringList{"orders_view"} << 403;
}

void TestServerAccess::driverChargesThroughTheirRecord()
{
    QFETCH(QString, ownerKey);
    QFETCH(QString, ownerCollection);
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    QJsonObject charge{{"date", "2026-12-01"}, {"type", 1}, {"subtype", 0}, {"rate", 40.0},
                       {"description", "Raised for its record"}};
    if (!ownerKey.isEmpty()) {
        const qint64 owner = firstId(ownerCollection);
        QVERIFY(owner > 0);
        charge.insert(ownerKey, owner);
    }
    const QString charges = QStringLiteral("drivers/2/charges");
    // The administrator raises this charge, so that the user has one to work on even in the rows
    // where he may not make his own. The charge he makes himself further down is a second one.
    const qint64 stored = send("POST", charges, charge, m_admin).object().value("id").toInteger();
    QVERIFY(stored > 0);
    const QString path = charges + QStringLiteral("/%1").arg(stored);

    const Headers user = holding(rights);
    // The encoded part reads {"account":1}. It is joined with + because its %7B and %22 would be
    // mistaken for place markers by arg().
    QCOMPARE(get(path + QStringLiteral("?relations=%7B%22account%22:1%7D&mergeRelations=true"), user).status, status);
    // The steps share one stored charge, so their order matters: it is changed and split while it
    // exists, and the DELETE must come last. Each has to answer with the same status, so a single
    // step checked by a looser rule makes the row fail.
    QCOMPARE(send("PUT", path, {{"description", "Changed by its record's editor"}}, user).status, status);
    const Reply created = send("POST", charges, charge, user);
    QCOMPARE(created.status, status);
    QCOMPARE(send("POST", path + QStringLiteral("/split"), {{"splitRate", 10.0}}, user).status, status);
    QCOMPARE(m_server.call("DELETE", path, {}, user).status, status);

    const Reply after = get(path, m_admin);
    if (status == 200) {
        // Read as the administrator, a 404 means the charge is really gone and not just hidden
        // from the user who deleted it.
        QCOMPARE(after.status, 404);
        const qint64 made = created.object().value("id").toInteger();
        // The charge the user made must keep its link to the claim, maintenance or order, since
        // that link is what gives him access to it.
        QCOMPARE(get(charges + QStringLiteral("/%1").arg(made), m_admin).object().value(ownerKey).toInteger(),
                 charge.value(ownerKey).toInteger());
    } else {
        // Refused throughout: the stored charge is as it was made.
        QCOMPARE(after.object().value("description").toString(), QStringLiteral("Raised for its record"));
        // Still the full 40.0, so the refused split, which asked for 10.0, took nothing off the
        // charge.
        QCOMPARE(after.object().value("rate").toDouble(), 40.0);
        QVERIFY(!created.object().value("message").toString().isEmpty());
    }
}

// Without the drivers' right a claim editor cannot take a charge off its claim,
// nor reach a charge through a claim of another company.
void TestServerAccess::chargeMovedOffItsRecordRefused()
{
    const qint64 claim = firstId(QStringLiteral("claims"));
    const QJsonObject charge{{"date", "2026-12-01"}, {"type", 1}, {"subtype", 0}, {"rate", 15.0},
                             {"description", "Claim share"}, {"claimId", claim}};
    const qint64 stored = send("POST", QStringLiteral("drivers/2/charges"), charge, m_admin).object().value("id").toInteger();
    QVERIFY(stored > 0);
    const QString path = QStringLiteral("drivers/2/charges/%1").arg(stored);
    // These rights are enough to change a charge of a claim, as driverChargesThroughTheirRecord()
    // shows. The refusals below therefore come from what is written to "claimId", not from the
    // write as such.
    const Headers editor = holding({"claims_view", "claims_edit"});
    QCOMPARE(send("PUT", path, {{"claimId", QJsonValue::Null}}, editor).status, 403);
    // The same write with the name in capitals. A check that compared the name exactly would let
    // it pass while the link was still removed.
    QCOMPARE(send("PUT", path, {{"CLAIMID", QJsonValue::Null}}, editor).status, 403);
    // Read once after both attempts and as the administrator: the charge still belongs to its
    // claim, so neither refusal stored part of the write.
    QCOMPARE(get(path, m_admin).object().value("claimId").toInteger(), claim);
    // Copies the valid charge and changes only its claim, so nothing else can be the reason for
    // the refusal. The id is far above those the demo data is expected to use.
    QJsonObject foreign = charge;
    foreign.insert("claimId", 999999);
    QCOMPARE(send("POST", QStringLiteral("drivers/2/charges"), foreign, editor).status, 403);
}


// A write is checked as the store will store it: a guarded value is refused in
// whatever spelling of its name or form of its value it comes, and nothing is stored.
void TestServerAccess::guardedWritesInAnySpelling_data()
{
    QTest::addColumn<QStringList>("callerKeys"); // empty: the administrator
    QTest::addColumn<QString>("collection");     // its first record is written
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");             // 200: the value is left as stored
    QTest::addColumn<QString>("field");          // what stays as it was
    // An empty list of keys, which the test takes as a sign to use m_admin instead of making a
    // user. It gives the rows a readable name for that case.
    const QStringList administrator;
    // In this and the next rows even the administrator is refused. They vary one thing at a time:
    // the form of the value (1 or "true" for true) or the spelling of the name (SANDBOX, Sandbox).
    QTest::newRow("accounting sandbox as 1")
        << administrator << "quickbooks-providers" << QJsonObject{{"sandbox", 1}} << 403 << "sandbox";
    QTest::newRow("accounting sandbox as SANDBOX")
        << administrator << "quickbooks-providers" << QJsonObject{{"SANDBOX", true}} << 403 << "sandbox";
    QTest::newRow("express-code sandbox as Sandbox")
        << administrator << "express-code-providers" << QJsonObject{{"Sandbox", true}} << 403 << "sandbox";
    QTest::newRow("fuel-card test environment as \"true\"")
        << administrator << "fuel-card-providers" << QJsonObject{{"testEnv", "true"}} << 403 << "testEnv";
    QTest::newRow("factoring test environment as 1")
        << administrator << "factoring-providers" << QJsonObject{{"testEnv", 1}} << 403 << "testEnv";
    QTest::newRow("a truck's location date as LocationDate")
        << QStringList{"trucks_view", "trucks_edit"} << "trucks"
        << QJsonObject{{"LocationDate", "2001-02-03T04:05:06Z"}} << 403 << "locationDate";
    QTest::newRow("an order's gross pay as PAYUNIT")
        << QStringList{"orders_view", "orders_edit"} << "orders" << QJsonObject{{"PAYUNIT", 1234.5}} << 403 << "payUnit";
    // What only the server sets is left as it is.
    for (const bool approved : {true, false}) {
        // Sent both as true and as false, because the stored value isn't known here: whichever it
        // is, one of the two rows tries to change it. The answer is 200, yet the stored value must
        // stay.
        QTest::addRow("an order file approved %s as APPROVED", approved ? "yes" : "no")
            << QStringList{"orders_view", "orders_edit"} << "orders/2/files" << QJsonObject{{"APPROVED", approved}}
            << 200 << "approved";
    }
    QTest::newRow("a comment's author as createdbyname")
        << administrator << "drivers/1/comments" << QJsonObject{{"createdbyname", "Someone Else"}} << 200
        << "createdByName";
}

void TestServerAccess::guardedWritesInAnySpelling()
{
    QFETCH(QStringList, callerKeys);
    QFETCH(QString, collection);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, field);
    const qint64 id = firstId(collection);
    QVERIFY(id > 0);
    const QString path = QStringLiteral("%1/%2").arg(collection).arg(id);
    // Read under the field's declared name, not the spelling that is sent, and by the
    // administrator, so the value before and after is seen whatever the caller may read.
    const QJsonValue before = get(path, m_admin).object().value(field);
    const Reply reply = send("PUT", path, body, callerKeys.isEmpty() ? m_admin : holding(callerKeys));
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200)
        QVERIFY(!reply.object().value("message").toString().isEmpty());
    // Applies to refused and accepted rows alike: a 403 must have stored nothing, and a 200 must
    // have passed over the guarded value.
    QCOMPARE(get(path, m_admin).object().value(field), before);
}

// The order page shows its coordinator and its carrier by name, the unit and staff
// pages their relations': a holder of the record's view right looks up those
// names, and nothing more of the related records.
void TestServerAccess::namesLookedUpByOrderViewers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    // Asks for users of type 1 by name, with the filter encoded because it is JSON. Three rows
    // with different rights expect 200 for this same path, so only the right decides.
    const QString coordinators = QStringLiteral("users?fields=id,name,type,systemUser&sort=name||ASC&search=")
                                 + encoded(QStringLiteral(R"({"type":{"$eq":1}})"));
    const QString carriers = QStringLiteral("carriers?fields=id,name,phoneNumber&sort=name||ASC");
    QTest::newRow("coordinators, an orders viewer") << coordinators << QStringList{"orders_view"} << 200;
    QTest::newRow("carriers, an orders viewer") << carriers << QStringList{"orders_view"} << 200;
    QTest::newRow("carriers by id, an orders viewer")
        << QStringLiteral("carriers/list/search?fields=id,name&idName=id") << QStringList{"orders_view"} << 200;
    QTest::newRow("carriers, a trucks viewer") << carriers << QStringList{"trucks_view"} << 403;
    // The driver, truck, trailer and staff user pages show their relations' names.
    const QString byId = QStringLiteral("&search=") + encoded(QStringLiteral(R"({"id":{"$eq":"1"}})"));
    // The same users looked up from other pages: drivers and trucks viewers get them, while a
    // trailers viewer is refused.
    QTest::newRow("coordinators, a drivers viewer") << coordinators << QStringList{"drivers_view"} << 200;
    QTest::newRow("coordinators, a trucks viewer") << coordinators << QStringList{"trucks_view"} << 200;
    QTest::newRow("coordinators, a trailers viewer") << coordinators << QStringList{"trailers_view"} << 403;
    QTest::newRow("a company by id, a staff viewer")
        << QStringLiteral("companies/list/search?fields=id,name") + byId << QStringList{"users_view"} << 200;
    // Same path and right family as the name look-ups, with one more field. Asking for a field
    // beyond the names refuses the whole request instead of returning the rows without it; the
    // e-mail and phone rows work the same way.
    QTest::newRow("a company's bank, a drivers viewer")
        << QStringLiteral("companies/list/search?fields=id,name,accountNumber") + byId << QStringList{"drivers_view"}
        << 403;
    QTest::newRow("an owner by id, a trailers viewer")
        << QStringLiteral("vendors/list/search?fields=id,name") + byId << QStringList{"trailers_view"} << 200;
    QTest::newRow("an owner's e-mail, a trailers viewer")
        << QStringLiteral("vendors/list/search?fields=id,name,email") + byId << QStringList{"trailers_view"} << 403;
    QTest::newRow("an owner, a drivers viewer")
        << QStringLiteral("vendors/list/search?fields=id,name") + byId << QStringList{"drivers_view"} << 403;
    QTest::newRow("a location by id, a trucks viewer")
        << QStringLiteral("locations/list/search?fields=id,name,fullAddress") + byId << QStringList{"trucks_view"} << 200;
    QTest::newRow("a driver by id, a trucks viewer")
        << QStringLiteral("drivers/list/search?fields=id,driverFullName") + byId << QStringList{"trucks_view"} << 200;
    QTest::newRow("a driver's phone, a trucks viewer")
        << QStringLiteral("drivers/list/search?fields=id,driverFullName,phoneNumber") + byId << QStringList{"trucks_view"}
        << 403;
    // A settlement's page shows its invoicing company and its driver.
    QTest::newRow("a company by id, a settlements viewer")
        << QStringLiteral("companies/list/search?fields=id,name") + byId << QStringList{"settlements_view"} << 200;
    QTest::newRow("a driver by id, a settlements viewer")
        << QStringLiteral("drivers/list/search?fields=id,driverFullName") + byId << QStringList{"settlements_view"} << 200;
    QTest::newRow("a company's bank, a settlements viewer")
        << QStringLiteral("companies/list/search?fields=id,name,accountNumber") + byId << QStringList{"settlements_view"}
        << 403;
    QTest::newRow("users' e-mail, an orders viewer") << QStringLiteral("users?fields=id,name,email")
                                                     << QStringList{"orders_view"} << 403;
    QTest::newRow("all of a user, an orders viewer") << QStringLiteral("users") << QStringList{"orders_view"} << 403;
    QTest::newRow("carriers' e-mail, an orders viewer")
        << QStringLiteral("carriers?fields=id,name,email") << QStringList{"orders_view"} << 200;
    // The MC number is only sorted on, not asked for. It is refused all the same, since the order
    // of the rows would tell something about the values.
    QTest::newRow("sorted on a carrier's MC number")
        << QStringLiteral("carriers?fields=id,name&sort=mcNumber||ASC") << QStringList{"orders_view"} << 403;
    QTest::newRow("carriers with their relations")
        << QStringLiteral("carriers?fields=id,name&") + relationsQuery({"orders"}) << QStringList{"orders_view"} << 403;
    // The same fields as a permitted look-up, but through the users page's own "/list" path, which
    // stays behind the right to that page.
    QTest::newRow("the users page's list") << QStringLiteral("users/list?fields=id,name") << QStringList{"orders_view"}
                                           << 403;
}

void TestServerAccess::namesLookedUpByOrderViewers()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    const Reply reply = get(path, holding(rights));
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200)
        return;
    const QJsonArray rows = reply.json().array();
    QVERIFY(!rows.isEmpty());
    // One list for all the collections looked up here, so it holds the names of users, carriers,
    // locations and drivers together. A new permitted field in any row has to be added to it, or
    // that row fails.
    const QStringList names{"id", "name", "type", "systemUser", "phoneNumber", "email", "fullAddress", "driverFullName"};
    for (const QJsonValue &row : rows) {
        for (const QString &key : row.toObject().keys())
            QVERIFY2(names.contains(key), qPrintable(key));
    }
    // The rows on users that get this far all carry the type filter. They asked for type 1, and
    // the reply spells it "Dispatcher"; a row of another type would mean the filter had been
    // ignored.
    if (path.startsWith(QStringLiteral("users"))) {
        for (const QJsonValue &row : rows)
            QCOMPARE(row.toObject().value("type"), QJsonValue("Dispatcher"));
    }
}

// A filter on a field that is no name tells the names' reader nothing about it.
void TestServerAccess::namesFilterOnlyOnNames()
{
    const Headers viewer = holding({"orders_view"});
    // Looks up users by e-mail and turns the outcome into something comparable: the rows found, or
    // the status alone when refused. Two refusals with 403 both give [403] and count as equal,
    // while a refusal never equals a list of users.
    const auto names = [&](const QString &email) {
        const Reply reply = get(QStringLiteral("users?fields=id,name&search=")
                                    + encoded(QStringLiteral(R"({"email":{"$eq":"%1"}})").arg(email)),
                                viewer);
        return reply.status == 200 ? reply.json().array() : QJsonArray{QJsonValue(reply.status)};
    };
    // One address belongs to a user and the other to nobody. If the filter worked, the first would
    // find a row and the second none, and the difference would tell the viewer who has that
    // address. Refusing both or ignoring the filter for both gives equal answers.
    QCOMPARE(names(QString::fromLatin1(StandInServer::kAdministrator)), names(QStringLiteral("nobody@nowhere.example")));
}

// The driver charges report's holders pick codes and drivers by name; the pay-to
// name stays behind its own right, and nothing else of the records is read so.
void TestServerAccess::namesLookedUpByReportHolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");
    // The fields expected to carry a value in at least one row, not all those asked for.
    QTest::addColumn<QStringList>("keys");

    const QString codes = QStringLiteral("charges-codes/list/search?fields=id,name&idName=id&search=")
                          + encoded(QStringLiteral(R"({"active":{"$eq":1}})"));
    const QString drivers = QStringLiteral("drivers/list/search?fields=id,driverFullName,payToName&idName=id");
    QTest::newRow("codes") << codes << QStringList{"charges_report"} << 200 << QStringList{"id", "name"};
    // The path asks for "payToName" too. Without the pay data right that field may only come
    // blank, so it is missing from the expected keys; the next row adds the right and expects it.
    QTest::newRow("drivers") << drivers << QStringList{"charges_report"} << 200 << QStringList{"id", "driverFullName"};
    QTest::newRow("drivers with the pay data right")
        << drivers << QStringList{"charges_report", "drivers_ssn_view"} << 200
        << QStringList{"id", "driverFullName", "payToName"};
    // Unlike the pay-to name, which is blanked, asking for the SSN refuses the whole request. The
    // accounts of the codes are treated the same way.
    QTest::newRow("drivers' SSN") << QStringLiteral("drivers/list/search?fields=id,ssn&idName=id")
                                  << QStringList{"charges_report"} << 403 << QStringList{};
    QTest::newRow("codes' accounts") << QStringLiteral("charges-codes/list/search?fields=id,accountId&idName=id")
                                     << QStringList{"charges_report"} << 403 << QStringList{};
    QTest::newRow("codes, another report") << codes << QStringList{"tolls_report"} << 403 << QStringList{};
}

void TestServerAccess::namesLookedUpByReportHolders()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rights);
    QFETCH(int, status);
    QFETCH(QStringList, keys);

    const Reply reply = get(path, holding(rights));
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200)
        return;
    const QJsonArray rows = reply.json().array();
    QVERIFY(!rows.isEmpty());
    // Collects the fields found over all rows. A driver without a pay-to name, for example, does
    // not matter as long as another row shows the field.
    QStringList seen;
    for (const QJsonValue &row : rows) {
        const QJsonObject object = row.toObject();
        for (const QString &key : object.keys()) {
            // A field behind a right the caller lacks comes without a value.
            if (!keys.contains(key)) {
                QVERIFY2(object.value(key).isNull() || object.value(key).toString().isEmpty(), qPrintable(key));
                continue;
            }
            if (!seen.contains(key))
                seen.append(key);
        }
    }
    // Both lists are sorted because they are compared element by element, while the fields arrive
    // in the order of the JSON object and the expected ones in the order written in the row.
    seen.sort();
    keys.sort();
    QCOMPARE(seen, keys);
}

// The demo's codes list the staff who use them, the dispatcher's code him alone: a
// caller's code look-up names only the caller's own id, the one the sign-in told
// the client (0 for the operator's staff, whom no code lists), and finds the codes
// that list him, as another user finds the escrow code once he is given it through
// its users; another user's id is refused; without the filter every code is listed.
void TestServerAccess::codesOfTheCallerOnly_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("user");   // "own", "account", "dispatcher" within a JSON value; empty: no filter
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("escrowCode");
    QTest::addColumn<bool>("dispatcherCode");

    // The dispatcher's code look-up finds both codes, as both list him. The next row sends the
    // same id as a JSON string, which must be taken just like the number.
    QTest::newRow("the dispatcher, his own id") << "dispatcher" << "own" << 200 << true << true;
    QTest::newRow("the dispatcher, his id as text") << "dispatcher" << "\"own\"" << 200 << true << true;
    QTest::newRow("another user, his own id") << "report holder" << "own" << 200 << true << false;
    QTest::newRow("another user, the dispatcher's id") << "report holder" << "dispatcher" << 400 << false << false;
    // The value 0 is accepted from the operator's staff further down, because their sign-in told
    // them 0. Coming from a user with an id of his own it is refused like any other foreign id.
    QTest::newRow("another user, no user") << "report holder" << "0" << 400 << false << false;
    // With the id 12 this sends 12.5. It must be refused and not cut down to 12, just as the flag
    // in the next row must not be read as a number.
    QTest::newRow("another user, a fraction of his id") << "report holder" << "own.5" << 400 << false << false;
    QTest::newRow("another user, a flag") << "report holder" << "true" << 400 << false << false;
    // Without a user in the filter the look-up is not tied to the caller, so this user also finds
    // the dispatcher's code, which his own id does not find two rows up.
    QTest::newRow("another user, no user filter") << "report holder" << QString() << 200 << true << true;
    // A valid request with an empty outcome: no code lists the id 0, so neither is found, but the
    // answer is still 200.
    QTest::newRow("the operator's staff, id 0") << "operator staff" << "own" << 200 << false << false;
    QTest::newRow("the operator's staff, his account's id") << "operator staff" << "account" << 400 << false << false;
}

void TestServerAccess::codesOfTheCallerOnly()
{
    QFETCH(QString, caller);
    QFETCH(QString, user);
    QFETCH(int, status);
    QFETCH(bool, escrowCode);
    QFETCH(bool, dispatcherCode);

    const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
    // Returns -1 when the reply holds no id. This can't be confused with the 0 of the operator's
    // staff, which is a real answer and must pass the check on the caller's own id below.
    const auto signedInId = [](const QJsonObject &granted) {
        return granted.value("user").toObject().value("id").toInteger(-1);
    };
    const QJsonObject dispatcherSignIn =
        m_server.signIn(QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), tenant);
    // Needed in every row, not just the dispatcher's own: the row where another user asks with the
    // dispatcher's id puts this number into the filter.
    const qint64 dispatcher = signedInId(dispatcherSignIn);
    QVERIFY(dispatcher > 0);

    // The dispatcher finds codes through his order rights, the others through the report's.
    QJsonObject granted = dispatcherSignIn;
    // The id of the login account, kept apart from the id the client is told at sign-in. For the
    // staff user the two differ, and the last row sends this one to see it refused.
    qint64 account = dispatcher;
    if (caller != QLatin1String("dispatcher")) {
        const QString email = QStringLiteral("codes-%1@northwind.example").arg(++m_users);
        // Makes a login with the report right only. The "staff" flag is what separates the two
        // callers made here; the rights and the tenant are the same.
        account = m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                                     {"staff", caller == QLatin1String("operator staff")},
                                     {"tenants", QJsonArray{QJsonObject{{"id", tenant}, {"userType", 1},
                                                                        {"rightKeys", QJsonArray{"charges_report"}}}}}});
        QVERIFY(account > 0);
        granted = m_server.signIn(email, m_server.demoPassword(), tenant);
        if (caller == QLatin1String("report holder")) {
            // His record, signed in with his login, and the escrow code given to him beside its other users.
            const QString rights = standin::RightsMask::fromRights({RightsGuard::rightNumber("charges_report")});
            // The record carries the login's address, which ties the two together. From the next
            // sign-in on, the client is told this record's id, and that is the id the code must
            // list.
            const Reply record = send("POST", "users",
                                      {{"name", QStringLiteral("Codes User %1").arg(m_users)}, {"email", email},
                                       {"systemUser", true}, {"type", "Dispatcher"}, {"rights", rights}}, m_admin);
            QVERIFY2(record.status == 200, record.body.constData());
            const QJsonObject escrow = get(QStringLiteral("charges-codes/list/search?fields=id,name&idName=id&search=")
                                               + encoded(QStringLiteral(R"({"name":{"$eq":"ESCROW"}})")),
                                           m_admin).json().array().first().toObject();
            const QString code = QStringLiteral("charges-codes/%1").arg(escrow.value("id").toInteger());
            // The users already on the code are read first, because the PUT below sends the whole
            // list. Sending only the new user would take the code away from the dispatcher and the
            // others, and rows that follow count on it.
            QJsonArray users = get(code + QStringLiteral("?mergeRelations=true&relations=") + encoded(QStringLiteral(R"({"users":true})")),
                                   m_admin).object().value("users").toArray();
            QVERIFY(!users.isEmpty());
            users.append(QJsonObject{{"id", record.object().value("id").toInteger()}});
            QCOMPARE(send("PUT", code, {{"users", users}}, m_admin).status, 200);
            // Signed in again, the client knows him by his record.
            granted = m_server.signIn(email, m_server.demoPassword(), tenant);
        }
    }
    const Headers headers = StandInServer::sessionHeaders(granted);
    QVERIFY(!headers.isEmpty());
    // Taken from the latest sign-in, which for the report holder is the one made after his record
    // was saved. The request headers come from the same reply, so the id and the session belong
    // together.
    const qint64 own = signedInId(granted);
    QVERIFY(own >= 0);

    // Puts the real ids in place of the words: with the id 12, own becomes 12, "own" in quotes
    // becomes "12" and own.5 becomes 12.5. The text true holds none of the words and stays. The
    // order of the replacements doesn't matter, as digits contain none of them.
    QString value = user;
    value.replace(QLatin1String("own"), QString::number(own))
        .replace(QLatin1String("account"), QString::number(account))
        .replace(QLatin1String("dispatcher"), QString::number(dispatcher));
    // The value goes into the JSON without added quotes, so its form reaches the server as the row
    // wrote it: number, text, fraction or flag. With no user given, only the filter on active
    // codes remains.
    const QString search = value.isEmpty() ? QStringLiteral(R"({"active":{"$eq":1}})")
                                           : QStringLiteral(R"({"$and":[{"active":{"$eq":1}},{"user":{"$eq":%1}}]})")
                                                 .arg(value);
    const Reply reply =
        get(QStringLiteral("charges-codes/list/search?fields=id,name&idName=id&search=") + encoded(search), headers);
    QVERIFY2(reply.status == status, reply.body.constData());
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        return;
    }
    QStringList names;
    for (const QJsonValue &row : reply.json().array())
        names.append(row.toObject().value("name").toString());
    // Checks both that an expected code is found and that an unexpected one is not. Other codes in
    // the reply are not looked at, so the demo may gain more of them.
    QVERIFY2(names.contains("ESCROW") == escrowCode, qPrintable(names.join(u',')));
    QCOMPARE(names.contains("DISPATCH BONUS"), dispatcherCode);
}

// Supplies a main() with a QCoreApplication only, so the tests run on machines without a display.
// The moc file is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestServerAccess)
#include "tst_server_access.moc"
