// The stand-in's settlement routes over real HTTP on 127.0.0.1, against the demo
// payees of the main company: who is listed, approvals kept per payee and kind,
// the server's totals in exact cents, the scheduled sending jobs, a driver's
// preparation (items, marks, movement edits, preview) and its save, rights and
// bad input.
#include "standinserver.h"

#include "core/rights/rightschecker.h"
#include "testwaits.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <functional>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Qt Test runs the slots in declared order on one object, so they share m_server, its data and the
// session in m_admin. A case either undoes what it changed, starts with freshDemo(), or runs on a
// server of its own through meetRunDemo(). A few read what the case before them left, so moving a
// slot can change the figures it meets. Helpers reach the server through send() and get(), except
// where a case needs another user's headers or a method without a body.
class TestSettlementRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots; when it fails, Qt Test runs none of them. A slot whose
    // name ends in _data fills the table for the slot of the same name, which is then called once
    // for each row.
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
    void preparedCents_data();
    void preparedCents();
    void preparedRows();
    void cutoffsByCompanyDay_data();
    void cutoffsByCompanyDay();
    void includeDeliveredReadsAsThePage_data();
    void includeDeliveredReadsAsThePage();
    void ownerSplit();
    void marks();
    void markRefusals_data();
    void markRefusals();
    void preview();
    void preparationRights_data();
    void preparationRights();
    void movementEdits_data();
    void movementEdits();
    // This case leaves three weekly deductions on both drivers it uses. The cases that expect the
    // seeded cents without reseeding, such as totals, preparedCents and marks, therefore stand
    // above it.
    void createChargesOnce_data();
    void createChargesOnce();
    void dueJobMailsItsSettlements();
    // The case before leaves one driver's items settled and the server's clock moved on. This one
    // starts with freshDemo(), which resets the store and signs in again, so it has to come
    // directly after.
    void saves();
    void driverAndOwnerBankData();
    void demoOwnerIsPaidIntoHisOwnAccount();
    void saveRefusals_data();
    void saveRefusals();
    void savedDocument();
    void fuelSwitches_data();
    void fuelSwitches();
    void documentSwitches_data();
    void documentSwitches();
    void savedItemRefusals_data();
    void savedItemRefusals();
    void savedItemsAndFigures();
    // Does not reseed: it works on the settlements that the preceding cases left after their
    // freshDemo(), and checks row by row that they still come to the same totals.
    void settledItemsStayAsSettled_data();
    void settledItemsStayAsSettled();
    void settledItemsStayOnOtherRoads_data();
    void settledItemsStayOnOtherRoads();
    void deleteFreesItems();
    void savedSettlementSave_data();
    void savedSettlementSave();
    void settledPayOutlivesRateChange_data();
    void settledPayOutlivesRateChange();
    void percentOfDispatchedLeg();
    void savedRecordRights();

private:
    // Sends a request as the administrator with a compact JSON body. Without a body argument it
    // still sends an empty object, which the plain saves of a settlement rely on. Extra headers,
    // such as an idempotency key, come on top of the session's.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
               const Headers &extra = {}) const
    {
        // A new list is built for each request, so the content type added next does not pile up in
        // m_admin.
        Headers headers = m_admin + extra;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_on->call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Uses m_on and m_admin like send(), so both follow meetRunDemo() to the other server
    // together.
    Reply get(const QString &path) const { return m_on->call("GET", path, {}, m_admin); }
    QString listPath(const QString &list, const QString &extra = {}) const
    {
        // The extra text is appended as it is and has to bring its own ampersand, as in
        // "&payMethod=FlatSalary". Date and extra are filled in by one arg() call, so a percent
        // sign in either is not taken for another place marker.
        return QStringLiteral("settlements/%1?invoicingCompanyId=%2&cutoffDate=%3%4")
            .arg(list)
            .arg(m_company)
            .arg(QDate::currentDate().toString(Qt::ISODate), extra);
    }
    // The rows of a payee list by name.
    QHash<QString, QJsonObject> rows(const QString &list, const QString &extra = {}) const
    {
        // Keyed by name, so of two payees with one name the later row would win. A refused request
        // has no JSON array and gives an empty hash; look-ups then yield empty objects instead of
        // failing, which is why callers check for the name or an id above 0.
        QHash<QString, QJsonObject> byName;
        const Reply reply = get(listPath(list, extra));
        for (const QJsonValue &row : reply.json().array())
            byName.insert(row.toObject().value("name").toString(), row.toObject());
        return byName;
    }
    qint64 idOf(const QString &list, const QString &name) const
    {
        // Asks the server for the whole list on each call and gives 0 when the name is not listed.
        // Cases that could pass on an unknown id check the result before they use it.
        return rows(list).value(name).value("id").toInteger();
    }
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
    // Pays a driver by another method and value ("MovementFlat:250") until the guard
    // goes, as an import may have set a method his editor does not offer; an empty
    // text leaves him as he is.
    [[nodiscard]] auto paidBy(qint64 driver, const QString &method) const
    {
        const QString path = QStringLiteral("drivers/%1").arg(driver);
        // Stays empty when no method is given. The guard below takes that as the sign that there
        // is nothing to write back.
        QJsonObject before;
        if (!method.isEmpty()) {
            const QJsonObject record = get(path).object();
            // Method and value are read before the change, and both are kept: a value means
            // something else under another method, so putting back one of them would leave the
            // driver paid wrongly for the following rows.
            before = {{"payMethod", record.value("payMethod")}, {"payValue", record.value("payValue")}};
            // The text is cut at the colon: "MovementFlat:225" sends the method MovementFlat with
            // the value 225, "None:0" the method None with 0.
            send("PUT", path, {{"payMethod", method.section(u':', 0, 0)}, {"payValue", method.section(u':', 1).toDouble()}});
        }
        // The guard owns copies of path and values, since the locals are gone by the time it runs.
        // The caller has to keep it in a named variable; a dropped result would restore the driver
        // at once, before the case has looked at him.
        return qScopeGuard([this, path, before] {
            if (!before.isEmpty())
                send("PUT", path, before);
        });
    }
    // One prepare reply of a driver ("movements", "charges", "fuel-cards", "express-codes", "tolls").
    QJsonObject prepare(qint64 driver, const QString &kind, const QJsonObject &extra = {}) const
    {
        // Defaults of a preparation: the main company, a cutoff of today and hidden items left
        // out. The loop below lets the caller's keys replace them, for example another cutoffDate
        // or showHidden set to true.
        QJsonObject body{{"settlementCompanyId", m_company}, {"cutoffDate", today()}, {"showHidden", false}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        const Reply reply = send("POST", QStringLiteral("settlements/%1/driver-prepare-%2").arg(driver).arg(kind), body);
        // A refused preparation comes back as an object with nothing but its status. Figures read
        // from it are 0 and its lists are empty, so a case that expects 0 or an empty list should
        // be read with that in mind.
        return reply.status == 200 ? reply.object() : QJsonObject{{"status", reply.status}};
    }
    static double figure(const QJsonObject &reply, const QString &payee, const QString &key)
    {
        // Walks total, payee, key, for example total.owner.deductions. A missing level gives 0.0,
        // so a driver without an owner simply has owner figures of 0.
        return reply.value("total").toObject().value(payee).toObject().value(key).toDouble();
    }
    // A payee's total from the five replies, as the preparation adds it up.
    double preparedTotal(qint64 driver, const QString &payee, double flatRate = -1, double flatUnits = -1) const
    {
        // A rate and units of -1 stand for a flat payment that is not set, and a flat salary
        // driver then gets a paycheck of 0. The other four lists take no flat payment, so it goes
        // with the movements alone.
        const QJsonObject movements = prepare(driver, "movements", {{"flatPaymentRate", flatRate}, {"flatPaymentUnits", flatUnits}});
        const QJsonObject charges = prepare(driver, "charges");
        // Worked through for the driver with every item: 20 reimbursed + 360 for 600 miles at 0.60
        // + 33.34 earnings - 50 deducted - 150.25 fuel - 78 code - 12.50 toll = 122.59.
        return figure(charges, payee, "reimbursements") + figure(movements, payee, "movements")
               + figure(charges, payee, "earnings") - figure(charges, payee, "deductions")
               - figure(prepare(driver, "fuel-cards"), payee, "items") - figure(prepare(driver, "express-codes"), payee, "items")
               - figure(prepare(driver, "tolls"), payee, "items");
    }
    // The save body of a driver's preparation as the preparation model builds it:
    // the included items and the server's figures, rounded to cents.
    QJsonObject saveBody(qint64 driver, double flatRate = -1, double flatUnits = -1) const
    {
        // The order of the five replies matters: the code below picks them by index, 0 for
        // movements, 1 for charges, 2 for fuel cards, 3 for express codes and 4 for tolls.
        const QJsonObject replies[] = {prepare(driver, "movements", {{"flatPaymentRate", flatRate}, {"flatPaymentUnits", flatUnits}}),
                                       prepare(driver, "charges"), prepare(driver, "fuel-cards"),
                                       prepare(driver, "express-codes"), prepare(driver, "tolls")};
        // Read together with the replies, so the vendors in the body are the driver's present
        // ones. A case that changes his pay-to vendor does so before it calls saveBody().
        const QJsonObject record = get(QStringLiteral("drivers/%1").arg(driver)).object();
        // Sums of doubles drift by tiny fractions, and the server compares the sent figures with
        // its own to the cent. Each figure is rounded once here, so 122.58999 goes out as 122.59.
        const auto cents = [](double value) { return std::round(value * 100) / 100; };
        // Builds one settlement's body. It is called for the driver and, when he has an owner,
        // again for the owner; both come from the same five replies, so the pair describes one
        // state of the store.
        const auto body = [&](bool owner) {
            const QString payee = owner ? "owner" : "driver";
            const double paycheck = figure(replies[0], payee, "movements");
            const double deductions = figure(replies[1], payee, "deductions");
            const double reimbursements = figure(replies[1], payee, "reimbursements");
            const double earnings = figure(replies[1], payee, "earnings");
            const double fuel = figure(replies[2], payee, "items");
            const double codes = figure(replies[3], payee, "items");
            const double tolls = figure(replies[4], payee, "items");
            // The vendor follows the payee: the owner's settlement goes to payToOwnerId, the
            // driver's to payToId. The total is made from the unrounded figures and rounded once
            // at the end, not summed from the rounded ones.
            QJsonObject made{{"driverId", driver}, {"type", owner ? "Owner" : "Driver"}, {"date", today()},
                             {"cutoffDate", today()}, {"invoicingCompanyId", m_company},
                             {"flatPaymentRate", flatRate}, {"flatPaymentUnits", flatUnits},
                             {"vendorId", record.value(owner ? "payToOwnerId" : "payToId").toInteger()},
                             {"paycheck", cents(paycheck)}, {"driverChargesDeductions", cents(deductions)},
                             {"driverChargesReimbursements", cents(reimbursements)},
                             {"driverChargesEarnings", cents(earnings)}, {"fuelCards", cents(fuel)},
                             {"moneyCodes", cents(codes)}, {"tolls", cents(tolls)},
                             {"total", cents(reimbursements + paycheck + earnings - deductions - fuel - codes - tolls)},
                             {"distanceTotal", figure(replies[0], payee, "distance")}};
            // Movements are split by seat, not by payee: the owner flag plays no part here. The
            // driver's and the owner's body therefore list the same legs, the one for his pay and
            // the other for the owner's share.
            QJsonArray forDriver, forCoDriver;
            for (const QJsonValue &row : replies[0].value("movements").toArray()) {
                if (!row.toObject().value("settlementInclude").toBool())
                    continue;
                // The seat decides the list: a leg on which this driver is the co-driver goes to
                // movementsForCoDriver, any other to movementsForDriver. Legs marked as left out
                // were skipped above.
                const QJsonObject id{{"id", row.toObject().value("movementId")}};
                (row.toObject().value("coDriverId").toInteger() == driver ? forCoDriver : forDriver).append(id);
            }
            // Pairs the key of the save body with the row's flag that tells an owner's item. Entry
            // k here belongs to items[k] below, so the two arrays have to keep the same order.
            const std::pair<const char *, const char *> lists[] = {{"driverCharges", "isOwnerCharge"},
                                                                   {"fuelCardEntities", "payToOwner"},
                                                                   {"moneyCodeEntities", "payToOwner"},
                                                                   {"tollEntities", "payToOwner"}};
            // The charges reply keeps its rows under "charges", the other three under "items".
            const QJsonArray items[] = {replies[1].value("charges").toArray(), replies[2].value("items").toArray(),
                                        replies[3].value("items").toArray(), replies[4].value("items").toArray()};
            for (int k = 0; k < 4; ++k) {
                QJsonArray ids;
                for (const QJsonValue &row : items[k]) {
                    // An item goes into the body of just one payee: its flag has to match the body
                    // being built. A row without the flag reads as false and so lands with the
                    // driver.
                    if (row.toObject().value("settlementInclude").toBool()
                        && row.toObject().value(lists[k].second).toBool() == owner)
                        ids.append(QJsonObject{{"id", row.toObject().value("id")}});
                }
                // A kind without items is left out of the body altogether instead of being sent as
                // an empty list.
                if (!ids.isEmpty())
                    made.insert(lists[k].first, ids);
            }
            if (!forDriver.isEmpty())
                made.insert("movementsForDriver", forDriver);
            if (!forCoDriver.isEmpty())
                made.insert("movementsForCoDriver", forCoDriver);
            return made;
        };
        QJsonObject made = body(false);
        // Drivers without an owner vendor read as 0 here and get a body without a pair. For the
        // others the server insists on the pair, as the refusal row without the owner's settlement
        // shows.
        if (record.value("payToOwnerId").toInteger() > 0)
            made.insert("pairedSettlement", body(true));
        return made;
    }
    // The store seeded afresh with the settlement demo, for cases that settle items.
    void freshDemo()
    {
        // The steps have an order: empty the store, seed the demo, sign in, and put the new
        // session in m_admin, which all later requests use. m_company is kept from initTestCase(),
        // so the seeding has to give the main company the same id again. A failed check leaves
        // this helper but not the case that called it.
        m_server.reset();
        QCOMPARE(m_server.call("POST", "/test-control/settlement-demo").status, 200);
        m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                m_server.demoPassword(),
                                                                QString::fromLatin1(StandInServer::kFreightTenant)));
        QVERIFY(!m_admin.isEmpty());
    }
    // A saved settlement of the demo by its "type" (and payee name); a driver's without
    // a name is the seeded driver's, the one that holds a fuel-card transaction.
    qint64 saved(const QString &type, const QString &name = {}) const
    {
        // Sorted by id, so the lowest id wins when several settlements fit, and settlements a case
        // has added itself do not push the seeded one aside. Gives 0 when none fits.
        for (const QJsonValue &row :
             get("settlements/list?limit=0&sort=id||ASC&fields=id,type,name,fuelCards").object()["items"].toArray()) {
            // The fuel condition applies to an unnamed driver's settlement alone. It skips other
            // drivers' seeded settlements, which would not hold the fuel-card transaction the
            // callers look for.
            if (row["type"].toString() == type && (name.isEmpty() || row["name"].toString() == name)
                && (type != u"Driver" || !name.isEmpty() || row["fuelCards"].toDouble() > 0))
                return row["id"].toInteger();
        }
        return 0;
    }
    // The one NACHA file a generation of these settlements makes; empty (and the
    // result told) when it makes another number of files or errors.
    QByteArray nachaFile(const QJsonArray &ids) const
    {
        // A 202 means that the generation runs as a job, and jobResult() then supplies the
        // outcome; any other answer is read as the result itself. Both roads end in an object with
        // "files" and "errors".
        const Reply started = send("POST", "settlements/generate-nacha", {{"ids", ids}});
        const QJsonObject result = started.status == 202 ? m_on->jobResult(started.object(), m_admin).object()
                                                         : started.object();
        const QJsonArray files = result["files"].toArray();
        // Payments that should share one file must not pass when they are spread over two, so
        // anything but one file without errors counts as a failure. Callers see it as an empty
        // byte array; the warning keeps the server's answer for the log.
        if (!result["errors"].toArray().isEmpty() || files.size() != 1) {
            qWarning().noquote() << started.status << QJsonDocument(result).toJson();
            return {};
        }
        // Host and query of the file's link are dropped, so the file is read from the server the
        // case talks to. The request goes out without the session headers.
        return m_on->call("GET", QUrl(files.first()["url"].toString()).path()).body;
    }
    // The start of a NACHA entry paying into the vendor's account.
    static QByteArray entryOf(const QJsonObject &vendor)
    {
        // Record type 6 and transaction code 22, then the routing number and the account number
        // filled up with spaces to 17 places. The padding ties the match to the whole account
        // number: a longer one beginning with the same digits would not fit.
        return "622" + vendor["routing"].toString().toLatin1()
               + vendor["accountNumber"].toString().toLatin1().leftJustified(17, ' ');
    }
    // Meets the demo as ./run starts it until the guard goes: send() and get() talk to
    // `demo` as its administrator, and the payee lists ask for Northwind Freight LLC.
    [[nodiscard]] auto meetRunDemo(const StandInServer &demo)
    {
        // Session and company are kept as values, because both members are overwritten below and
        // belong to m_server. Ids of one server mean nothing on the other, so all three members
        // change together.
        const Headers admin = m_admin;
        const qint64 company = m_company;
        m_on = &demo;
        m_admin = demo.administratorOf(QString::fromLatin1(StandInServer::kFreightTenant));
        // Looked up last: firstOf() goes through get(), which already needs the new m_on and
        // m_admin. The result is 0 when the company is missing, and the callers check that.
        m_company = firstOf("companies/list?limit=0&fields=id,name",
                            [](const QJsonObject &row) { return row["name"].toString() == u"Northwind Freight LLC"; });
        // Without this the next case would go on talking to a server that no longer exists. The
        // caller declares the server before the guard, so the guard runs first and m_on leaves the
        // server while it is still alive.
        return qScopeGuard([this, admin, company] {
            m_on = &m_server;
            m_admin = admin;
            m_company = company;
        });
    }
    // A saved settlement's PDF read back, its words one space apart.
    QString documentText(qint64 settlement) const
    {
        // The document reads from this buffer while it is in use, so the buffer is declared first
        // and outlives it. It has to be filled and opened before load().
        QBuffer buffer;
        buffer.setData(get(QStringLiteral("settlements/%1/file").arg(settlement)).body);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QString text;
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text() + u'\n';
        // Line breaks and runs of spaces become single spaces, so a text that the page layout
        // wraps is still found by a plain search. A body that is no PDF has no pages and gives an
        // empty string.
        return text.simplified();
    }
    // Stores one company's preference values as the preferences page sends them.
    void prefer(qint64 company, const QList<QPair<QString, QString>> &values) const
    {
        // Company 0 stores a value for the whole tenant, another number for that company alone.
        // Values go out one after the other; the first refused one ends the helper, and those
        // after it are not stored.
        for (const auto &[name, value] : values)
            QVERIFY2(m_on->setPreference(m_admin, name, value, company), qPrintable(name));
    }
    QJsonObject record(qint64 settlement) const
    {
        // Reads the settlement from the server each time, so calls before and after an action can
        // be compared field by field.
        return get(QStringLiteral("settlements/%1").arg(settlement)).object();
    }
    // The id of the first row of a list that fits.
    qint64 firstOf(const QString &path, const std::function<bool(const QJsonObject &)> &fits) const
    {
        // Rows are tried in the order the list gives them, and the search stops at the first fit,
        // which matters where the condition itself sends requests. The path has to ask for "id"
        // among its fields, or the answer is 0, the same as for no fit.
        for (const QJsonValue &row : get(path).object()["items"].toArray()) {
            if (fits(row.toObject()))
                return row["id"].toInteger();
        }
        return 0;
    }
    // A user of the freight tenant holding just these rights.
    Headers userWith(const QStringList &keys) const
    {
        // The user record takes rights as a hex mask, so the readable keys are turned into right
        // numbers first and packed by the same RightsChecker functions.
        QList<int> rights;
        for (const QString &key : keys)
            rights.append(RightsChecker::instance().string2right(key));
        // The sign-in name is made from the keys with dashes for underscores: settlements_view
        // gives "settler-settlements-view". Different sets of rights get different users, and a
        // repeated set comes back to the same name.
        const QString email = QStringLiteral("settler-%1@northwind.example").arg(keys.join(u'-').replace(u'_', u'-'));
        // Made on m_server whatever m_on points to, so the headers returned are good for calls to
        // m_server.
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        Headers headers = StandInServer::sessionHeaders(
            m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
        // Callers hand these headers straight to call() instead of send(), which would use the
        // administrator's session, so the content type has to be part of them.
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return headers;
    }
    // A free order of the driver: an unassigned one with two stops still to send,
    // given the driver's truck; 0 when the demo has none.
    qint64 orderOfDriver(qint64 driver) const
    {
        // The truck is needed to connect an order, because that is how the order gets its driver
        // here. A driver without one gives 0 and the helper ends with 0.
        const qint64 truck = firstOf("trucks/list?limit=0&fields=id,driverId",
                                     [&](const QJsonObject &row) { return row["driverId"].toInteger() == driver; });
        // The condition costs a request per unassigned order, so the status is looked at first.
        // Lowest id first makes the choice the same on each freshly seeded store.
        const qint64 order = firstOf("orders/list?limit=0&sort=id||ASC&fields=id,status", [&](const QJsonObject &row) {
            if (row["status"].toString() != u"Unassigned")
                return false;
            const QJsonArray stops = get(QStringLiteral("orders/%1/prepare-dispatch").arg(row["id"].toInteger())).object()["stops"].toArray();
            // Exactly two stops, both still to be sent: callers dispatch the first and then the
            // second, and take them by position.
            return stops.size() == 2 && std::all_of(stops.begin(), stops.end(), [](const QJsonValue &stop) {
                       return stop["status"].toString() == u"Available";
                   });
        });
        // Connecting changes the store: the order is no longer free afterwards, and a second call
        // finds another order or none. When one of the three steps fails the answer is 0, which
        // callers check.
        if (truck <= 0 || order <= 0 || send("POST", QStringLiteral("orders/%1/connect").arg(order), {{"truckId", truck}}).status != 200)
            return 0;
        return order;
    }
    // A route as the map writes it, of that many miles.
    static QJsonObject route(qint64 routeId, double miles)
    {
        // Two points with one leg between them, so pointsDistance and legs both hold one entry
        // with the full miles. The lists have to agree with each other and with "distance".
        const QJsonArray points{QJsonObject{{"lat", 41.0}, {"lng", -90.0}, {"waypoint", true}},
                                QJsonObject{{"lat", 42.0}, {"lng", -91.0}, {"waypoint", true}}};
        return {{"routeId", routeId}, {"distance", miles}, {"tollDistance", 0.0}, {"tollCost", 0.0},
                {"coordinates", points}, {"pointsDistance", QJsonArray{miles}},
                {"legs", QJsonArray{QJsonObject{{"distance", miles}, {"polyline", "p"}}}}};
    }
    // One press of the dispatch list: the stops and the loaded part of the route at those miles.
    Reply dispatch(qint64 order, const QJsonArray &stops, double miles) const
    {
        // The route goes under the number 1 on each press. Saving the miles of the map passes a
        // movement's id as the route number instead, through route() directly.
        return send("POST", QStringLiteral("orders/%1/stops/dispatch").arg(order),
                    {{"stops", stops}, {"routes", QJsonArray{route(1, miles)}}});
    }
    QJsonObject totalsBody(int type, const QJsonArray &ids, const QJsonArray &manual = {}) const
    {
        // Type 0 asks for drivers and 2 for staff. Manual paychecks are objects with the payee's
        // id, a value and units; an empty list leaves the pay to the server.
        return {{"cutoffDate", QDate::currentDate().toString(Qt::ISODate)}, {"invoicingCompanyId", m_company},
                {"ids", ids}, {"manualPaychecks", manual}, {"type", type}};
    }

    // One server for the whole class, started with the object. What a case stores stays there for
    // the later ones until freshDemo() resets it.
    StandInServer m_server;
    // The stand-in send() and get() talk to, as m_admin: m_server but in a case that
    // meets the demo as ./run starts it.
    const StandInServer *m_on = &m_server;
    // Holds the session headers without a content type, which send() adds. Replaced by freshDemo()
    // after each sign-in and for a time by meetRunDemo(), so a copy taken before such a call is
    // out of date after it.
    Headers m_admin;
    // Stays 0 until initTestCase() has found the main company; the list paths and request bodies
    // are built with it.
    qint64 m_company = 0;
};

void TestSettlementRoutes::initTestCase()
{
    // A server that did not start is told with its own message here, once, instead of as a failed
    // request in each case.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    // The settlement demo: the payees every case below reads.
    QCOMPARE(m_server.call("POST", "/test-control/settlement-demo").status, 200);
    // Signing in comes after seeding and before the first get(), since get() sends m_admin.
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    // The company with the lowest id counts as the main one, to which the demo's payees belong.
    // The case that needs a company by name looks it up in meetRunDemo() instead.
    const Reply companies = get(QStringLiteral("companies/list?fields=id&sort=id||ASC&limit=1"));
    m_company = companies.object().value("items").toArray().first().toObject().value("id").toInteger();
    QVERIFY(m_company > 0);
}

void TestSettlementRoutes::payeeLists_data()
{
    // The names given have to be in the list, but the list may hold further payees: a payee added
    // to the demo does not break these rows.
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
    // Asked once directly for the status and the form of the reply, because rows() turns a refused
    // request into an empty hash and would hide both.
    const Reply reply = get(listPath(list));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json().isArray());
    const QHash<QString, QJsonObject> byName = rows(list);
    for (const QString &name : listed) {
        QVERIFY2(byName.contains(name), qPrintable(name));
        // Has to be a true JSON boolean. A missing field, null or 0 would also read as "not
        // approved" through toBool(), so the type itself is checked.
        QVERIFY(byName.value(name).value("settlementApproved").isBool());
    }
    if (list == QLatin1String("driver-list")) {
        const QJsonObject owen = byName.value("Owen Ownby");
        QCOMPARE(owen.value("payTo").toString(), QStringLiteral("Ownby Trucking"));
        QCOMPARE(owen.value("payMethod").toString(), QStringLiteral("Percent"));
        // This is the driver's own share. With the owner's share of 10 checked below, a leg of
        // 2,000 gives him 500 and the owner 200, the amounts that ownerSplit() and totals() count
        // on.
        QCOMPARE(owen.value("payValue").toDouble(), 25.0);
        // His own business is his pay-to vendor and his owner.
        const qint64 owner = owen.value("payToOwnerId").toInteger();
        // Both roads lead to one vendor in the seeded demo. driverAndOwnerBankData() changes
        // payToId to tell them apart.
        QCOMPARE(owen.value("payToId").toInteger(), owner);
        QCOMPARE(get(QStringLiteral("vendors/%1").arg(owner)).object().value("name").toString(), QStringLiteral("Ownby Trucking"));
        QCOMPARE(owen.value("payValueOwner").toDouble(), 10.0);
    }
    if (list == QLatin1String("staff-list"))
        QCOMPARE(byName.value("Sally Staff").value("flatPayment").toDouble(), 1500.0);
}

void TestSettlementRoutes::driverSelections_data()
{
    // Each row holds a query condition, a driver who meets it and one who does not. The second
    // name matters: without it a condition the server ignored would pass.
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
    // The ampersand is added here, since listPath() appends the extra text unchanged.
    const QHash<QString, QJsonObject> byName = rows("driver-list", u'&' + item);
    QVERIFY(byName.contains(name));
    QVERIFY(!byName.contains(other));
}

void TestSettlementRoutes::totals_data()
{
    // Type 0 takes the names from the drivers' list and 2 from the staff list. A manual value of 0
    // means that no paycheck is sent.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("manual");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("method"); // the first driver's pay for the row (see paidBy)
    // 500 mi of a billed and 100 mi of an unbilled order at 0.60, +33.335 earnings
    // (33.34 by itself), +20 reimbursed, -50, -150.25 fuel, -12.50 toll, -78 code.
    QTest::newRow("miles with every item") << 0 << QStringList{"Miles Carter"} << 0.0 << 122.59 << QString();
    // 30 % of 2,000; the held order's leg stays out.
    QTest::newRow("percent, hold left out") << 0 << QStringList{"Percy Grant"} << 0.0 << 600.0 << QString();
    // The co-driver: 25 % of 2,000, the owner's 10 % share less a 40 owner charge.
    QTest::newRow("co-driver paid to owner") << 0 << QStringList{"Owen Ownby"} << 0.0 << 660.0 << QString();
    QTest::newRow("loaded miles only") << 0 << QStringList{"Lena Lowe"} << 0.0 << 210.0 << QString();
    // 200 mi of two loaded legs at 2.50.
    QTest::newRow("miles of two legs") << 0 << QStringList{"Moe Flatt"} << 0.0 << 500.0 << QString();
    // The same two legs at 225 each.
    QTest::newRow("flat per movement") << 0 << QStringList{"Moe Flatt"} << 0.0 << 450.0 << "MovementFlat:225";
    QTest::newRow("guaranteed miles") << 0 << QStringList{"Gus Garant"} << 0.0 << 200.0 << QString();
    // A paycheck the clerk left as it is: one unit of the driver's pay value, as his row shows it.
    QTest::newRow("flat salary without paycheck") << 0 << QStringList{"Flora Salas"} << 0.0 << 1200.0 << QString();
    // 600 for the percent driver and 1,200 for the flat salary, which shows that the flat one is
    // worked out on its own when several payees are asked for together.
    QTest::newRow("a flat salary beside another") << 0 << QStringList{"Percy Grant", "Flora Salas"} << 0.0 << 1800.0 << QString();
    // A paycheck equal to the driver's pay value comes to the same money as none at all, so the
    // two rows guard both ways to the same 1,200.
    QTest::newRow("flat salary from paycheck") << 0 << QStringList{"Flora Salas"} << 1200.0 << 1200.0 << QString();
    // The method is set for this row through paidBy() and taken back afterwards; the total has to
    // be a plain 0, not an error.
    QTest::newRow("no pay method") << 0 << QStringList{"Nina Noel"} << 0.0 << 0.0 << "None:0";
    // 600 for the percent driver and 500 for the one with two legs.
    QTest::newRow("two drivers") << 0 << QStringList{"Percy Grant", "Moe Flatt"} << 0.0 << 1100.0 << QString();
    // The flat payment of 1,500 less a charge of 100.
    QTest::newRow("staff flat less charge") << 2 << QStringList{"Sally Staff"} << 0.0 << 1400.0 << QString();
    // The sent paycheck of 2,000 replaces the flat payment of 1,500, while the charge of 100 is
    // still taken off.
    QTest::newRow("staff manual flat") << 2 << QStringList{"Sally Staff"} << 2000.0 << 1900.0 << QString();
    // 1,400 for the first user, as in the row above without a manual value, and 900 for the
    // second.
    QTest::newRow("two staff") << 2 << QStringList{"Sally Staff", "Stan Staff"} << 0.0 << 2300.0 << QString();
}

void TestSettlementRoutes::totals()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(double, manual);
    QFETCH(double, total);
    QFETCH(QString, method);
    const QString list = type == 0 ? QStringLiteral("driver-list") : QStringLiteral("staff-list");
    // The first name's pay is changed before any total is asked for, and the guard is kept to the
    // end of the row. Staff rows give an empty method, so a staff id is not sent to the drivers'
    // route.
    const auto paid = paidBy(idOf(list, names.first()), method);
    QJsonArray ids;
    QJsonArray paychecks;
    for (const QString &name : names) {
        const qint64 id = idOf(list, name);
        QVERIFY2(id > 0, qPrintable(name));
        // Ids travel as text in "ids" but as a number in the paycheck entry next to it.
        ids.append(QString::number(id));
        if (manual != 0)
            paychecks.append(QJsonObject{{"id", id}, {"value", manual}, {"flatUnits", 1}});
    }
    const Reply reply = send("POST", "settlements/totals", totalsBody(type, ids, paychecks));
    QCOMPARE(reply.status, 200);
    // Compared as whole cents, 122.59 as 12259, so the last bits of a double do not decide while a
    // difference of one cent does.
    QCOMPARE(qRound64(reply.object().value("total").toDouble() * 100), qRound64(total * 100));
}

void TestSettlementRoutes::approvalsArePerPayeeAndKind()
{
    const qint64 miles = idOf("driver-list", "Miles Carter");
    const qint64 percy = idOf("driver-list", "Percy Grant");
    const qint64 swift = idOf("carrier-list", "Swift Lane Carriers");
    // Two drivers in one request and the carrier in a second, because the kind applies to all ids
    // of a request: 0 for drivers, 1 for carriers.
    QCOMPARE(send("POST", "settlements/approve",
                  {{"ids", QJsonArray{QString::number(miles), QString::number(percy)}}, {"settlementType", 0}}).status, 200);
    QCOMPARE(send("POST", "settlements/approve", {{"ids", QJsonArray{QString::number(swift)}}, {"settlementType", 1}}).status, 200);
    QHash<QString, QJsonObject> drivers = rows("driver-list");
    QVERIFY(drivers.value("Miles Carter").value("settlementApproved").toBool());
    QVERIFY(drivers.value("Percy Grant").value("settlementApproved").toBool());
    // A driver not named in the request has to stay unapproved; otherwise an approval of the whole
    // list would pass as well.
    QVERIFY(!drivers.value("Moe Flatt").value("settlementApproved").toBool());
    QVERIFY(rows("carrier-list").value("Swift Lane Carriers").value("settlementApproved").toBool());
    // The drivers' list reads the field as the refreshes do.
    const Reply refresh = get(QStringLiteral("drivers/list?fields=id,settlementApproved&search=%1")
                                  .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                                      QStringLiteral(R"({"id":{"$eq":%1}})").arg(miles)))));
    // The condition is percent-encoded JSON, since braces and quotes cannot stand in a query as
    // they are. One id is asked for, so the first row is the driver meant.
    QCOMPARE(refresh.object().value("items").toArray().first().toObject().value("settlementApproved").toBool(), true);

    // Takes back one of the two, so the checks below can tell that the other approval of the same
    // request survives.
    QCOMPARE(send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(miles)}}, {"settlementType", 0}}).status, 200);
    drivers = rows("driver-list");
    QVERIFY(!drivers.value("Miles Carter").value("settlementApproved").toBool());
    QVERIFY(drivers.value("Percy Grant").value("settlementApproved").toBool());
    // The remaining approvals are cleared, and the cases that follow meet the payees as they were
    // seeded.
    send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(percy)}}, {"settlementType", 0}});
    send("POST", "settlements/unapprove", {{"ids", QJsonArray{QString::number(swift)}}, {"settlementType", 1}});
}

void TestSettlementRoutes::badInput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    // The rows spoil one thing at a time and keep the rest of the body plausible, so the refusal
    // can be put down to that thing. Several of them differ from a good request only by a type,
    // such as a text where a list belongs.
    QTest::newRow("ids not an array") << "settlements/approve" << QJsonObject{{"ids", "5"}, {"settlementType", 0}} << 400;
    QTest::newRow("id not a number") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"x1"}}, {"settlementType", 0}} << 400;
    QTest::newRow("unknown id") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"999999"}}, {"settlementType", 0}} << 400;
    QTest::newRow("unknown type") << "settlements/approve" << QJsonObject{{"ids", QJsonArray{"1"}}, {"settlementType", 7}} << 400;
    // Carriers have no totals on this route, although 1 is a known kind for approvals.
    QTest::newRow("carrier totals") << "settlements/totals"
                                    << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 1}, {"cutoffDate", "2026-01-01"}} << 400;
    QTest::newRow("bad cutoff") << "settlements/totals"
                                << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "soon"}} << 400;
    // The company is checked even though the date and the type are good. Without the check a total
    // could be asked for under a company the tenant does not have.
    QTest::newRow("other tenant's company") << "settlements/totals"
                                            << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "2026-01-01"},
                                                           {"invoicingCompanyId", 999999}} << 400;
    QTest::newRow("manual paychecks not an array") << "settlements/totals"
                                                   << QJsonObject{{"ids", QJsonArray{"1"}}, {"type", 0}, {"cutoffDate", "2026-01-01"},
                                                                  {"manualPaychecks", 5}} << 400;
    // Ten minutes back, far enough that a small difference between the clocks does not make the
    // moment a future one.
    QTest::newRow("job in the past") << "scheduled-jobs"
                                     << QJsonObject{{"scheduledDate", QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate)},
                                                    {"type", 1}, {"action", 3}} << 400;
    // The date is a day ahead and therefore good, which leaves the action as the reason for the
    // refusal.
    QTest::newRow("job without action") << "scheduled-jobs"
                                        << QJsonObject{{"scheduledDate", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate)},
                                                       {"type", 1}, {"action", 9}} << 400;
}

void TestSettlementRoutes::badInput()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // The payees and the number of jobs are read before the request and compared afterwards: a
    // refusal must store nothing. Approvals are part of the payee rows, so a half-done approval
    // would show up here too.
    const QJsonArray before = get(listPath("driver-list")).json().array();
    const qint64 jobsBefore = get("scheduled-jobs/list?fields=id").object().value("items").toArray().size();
    const Reply reply = send("POST", path, body);
    QCOMPARE(reply.status, status);
    // A refusal has to carry a text for the user, not just a status.
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    QCOMPARE(get(listPath("driver-list")).json().array(), before);
    QCOMPARE(get("scheduled-jobs/list?fields=id").object().value("items").toArray().size(), jobsBefore);
}

void TestSettlementRoutes::rightsAreRequired()
{
    // The dispatcher's session goes through m_server.call() directly; send() would put the
    // administrator's headers on the request and the check would mean nothing.
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    QCOMPARE(m_server.call("GET", listPath("driver-list"), {}, dispatcher).status, 403);
    Headers json = dispatcher;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    // The body has the form of a good request. Together with the plain 403 this shows that rights,
    // not input, stop it.
    const QByteArray body = QJsonDocument(totalsBody(0, QJsonArray{"1"})).toJson();
    QCOMPARE(m_server.call("POST", "settlements/totals", body, json).status, 403);
    QCOMPARE(m_server.call("POST", "settlements/approve", R"({"ids":["1"],"settlementType":0})", json).status, 403);
}

void TestSettlementRoutes::createAndDeleteJobs()
{
    // Written once with milliseconds and used again in the search below. The look-up compares the
    // moment for equality, so both sides need the same text.
    const QString when = QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODateWithMs);
    const Reply created = send("POST", "scheduled-jobs",
                               {{"scheduledDate", when}, {"type", 1}, {"action", 3}, {"jobParams", QJsonObject{{"companyId", m_company}}}});
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    QVERIFY(id > 0);
    const QJsonObject job = get(QStringLiteral("scheduled-jobs/%1").arg(id)).object();
    // Sent as numbers, read back as names: type 1 comes out as Settlements and action 3 as
    // SettlementsSending. The status starts as Scheduled without being sent, and the search below
    // finds it under the number 1.
    QCOMPARE(job.value("status").toString(), QStringLiteral("Scheduled"));
    QCOMPARE(job.value("type").toString(), QStringLiteral("Settlements"));
    QCOMPARE(job.value("action").toString(), QStringLiteral("SettlementsSending"));
    QCOMPARE(job.value("jobParams").toObject().value("companyId").toInteger(), m_company);
    // The look-up the payee lists make finds it by its moment and kind.
    QUrlQuery query;
    query.addQueryItem("fields", "id");
    // All four conditions are needed to name this one job; the demo holds another waiting job of
    // the same type and action.
    query.addQueryItem("search", QStringLiteral(R"({"$and":[{"scheduledDate":{"$eq":"%1"}},{"type":{"$eq":1}},{"action":{"$eq":3}},{"status":{"$eq":1}}]})").arg(when));
    const QJsonArray found = get("scheduled-jobs/list?" + query.toString(QUrl::FullyEncoded)).object().value("items").toArray();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().toObject().value("id").toInteger(), id);

    // A job without settlements can be deleted, and its record is gone afterwards. The job looked
    // for below is the opposite case.
    QCOMPARE(send("DELETE", QStringLiteral("scheduled-jobs/%1").arg(id)).status, 200);
    QCOMPARE(get(QStringLiteral("scheduled-jobs/%1").arg(id)).status, 404);
    // The demo's waiting job still carries settlements.
    const QJsonArray waiting = get(QStringLiteral("scheduled-jobs/short-list?type=1&action=3")).json().array();
    // The short list gives ids, so each job is opened to see whether its parameters name
    // settlements. When several do, the last one is taken; any of them serves.
    qint64 carrying = 0;
    for (const QJsonValue &row : waiting) {
        const QJsonObject jobRow = get(QStringLiteral("scheduled-jobs/%1").arg(row.toObject().value("id").toInteger())).object();
        if (!jobRow.value("jobParams").toObject().value("ids").toArray().isEmpty())
            carrying = jobRow.value("id").toInteger();
    }
    QVERIFY(carrying > 0);
    // Deleting it would leave settlements that nobody sends, so the server answers with a
    // conflict.
    QCOMPARE(send("DELETE", QStringLiteral("scheduled-jobs/%1").arg(carrying)).status, 409);
}

void TestSettlementRoutes::retriedPostActsOnce()
{
    const QJsonObject body{{"scheduledDate", QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs)},
                           {"type", 1}, {"action", 3}};
    // The same key with the same body marks the second POST as a repeat of the first, as a client
    // sends it after a lost answer.
    const Headers key{{"Idempotency-Key", "settlement-job-retry"}};
    const qint64 before = get("scheduled-jobs/list?fields=id").object().value("items").toArray().size();
    const Reply first = send("POST", "scheduled-jobs", body, key);
    const Reply second = send("POST", "scheduled-jobs", body, key);
    QCOMPARE(first.status, 200);
    QCOMPARE(second.status, 200);
    // The repeat is answered with the first job's id and not with an error, so a client that
    // missed the first answer can carry on.
    QCOMPARE(second.object().value("id"), first.object().value("id"));
    // One more job, not two. The count is needed besides the ids, since a second job could exist
    // behind a repeated answer.
    QCOMPARE(get("scheduled-jobs/list?fields=id").object().value("items").toArray().size(), before + 1);
}

void TestSettlementRoutes::refreshOfManyPayees()
{
    // 2,000 rows by id, as a refresh sends them: one IN list, well inside the head limit.
    QJsonArray byId;
    // Ids go as text here and as numbers in the mixed search below; both forms have to be
    // understood.
    for (int id = 1; id <= 2000; ++id)
        byId.append(QJsonObject{{"id", QJsonObject{{"$eq", QString::number(id)}}}});
    const QJsonObject search{{"$and", QJsonArray{QJsonObject{{"$or", byId}},
                                                 QJsonObject{{"freezePayable", QJsonObject{{"$eq", 0}}}}}}};
    QUrlQuery query;
    query.addQueryItem("fields", "id,settlementApproved,driverFullName,payMethod");
    query.addQueryItem("skipCount", "true");
    query.addQueryItem("search", QString::fromUtf8(QJsonDocument(search).toJson(QJsonDocument::Compact)));
    const QString path = "drivers/list?" + query.toString(QUrl::FullyEncoded);
    // Makes sure that the request really is longer than 64 KiB. With a shorter path the case would
    // still pass but no longer say anything about long requests.
    QVERIFY(path.size() > 64 * 1024);
    const Reply reply = get(path);
    QCOMPARE(reply.status, 200);
    // The demo lists eight drivers by name, so the answer has to hold at least these; the ids that
    // belong to nobody are simply not found.
    QVERIFY(reply.object().value("items").toArray().size() >= 8);
    // Conditions on several columns still count one by one.
    QJsonArray mixed;
    // 300 ids alternating with 300 names give 600 conditions on two columns. They cannot be joined
    // into one list of values, so the limit on conditions applies and the request is refused.
    for (int id = 1; id <= 300; ++id) {
        mixed.append(QJsonObject{{"id", QJsonObject{{"$eq", id}}}});
        mixed.append(QJsonObject{{"driverFullName", QJsonObject{{"$eq", QString::number(id)}}}});
    }
    QUrlQuery tooMany;
    tooMany.addQueryItem("search", QString::fromUtf8(QJsonDocument(QJsonObject{{"$or", mixed}}).toJson(QJsonDocument::Compact)));
    QCOMPARE(get("drivers/list?" + tooMany.toString(QUrl::FullyEncoded)).status, 400);
}

void TestSettlementRoutes::preparedCents_data()
{
    QTest::addColumn<QString>("name");
    // A rate and units of -1 leave the flat payment unset, as preparedTotal() passes them on.
    QTest::addColumn<double>("flatRate");
    QTest::addColumn<double>("flatUnits");
    QTest::addColumn<double>("driver");
    QTest::addColumn<double>("owner");
    QTest::addColumn<QString>("method"); // the driver's pay for the row (see paidBy)
    // The figures the totals give, split between the driver's and the owner's settlement.
    QTest::newRow("miles with every item") << "Miles Carter" << -1.0 << -1.0 << 122.59 << 0.0 << QString();
    QTest::newRow("percent, hold left out") << "Percy Grant" << -1.0 << -1.0 << 600.0 << 0.0 << QString();
    // Two units at 1,200 each: rate and units are multiplied, so both have to reach the server.
    QTest::newRow("flat salary of two units") << "Flora Salas" << 1200.0 << 2.0 << 2400.0 << 0.0 << QString();
    // Without a rate the preparation pays a flat salary driver nothing, while the totals route
    // counts one unit of his pay value. preparedCents() levels this difference before it compares
    // the two.
    QTest::newRow("flat salary unset") << "Flora Salas" << -1.0 << -1.0 << 0.0 << 0.0 << QString();
    QTest::newRow("loaded miles") << "Lena Lowe" << -1.0 << -1.0 << 210.0 << 0.0 << QString();
    QTest::newRow("miles of two legs") << "Moe Flatt" << -1.0 << -1.0 << 500.0 << 0.0 << QString();
    QTest::newRow("flat per movement") << "Moe Flatt" << -1.0 << -1.0 << 450.0 << 0.0 << "MovementFlat:225";
    QTest::newRow("guaranteed miles") << "Gus Garant" << -1.0 << -1.0 << 200.0 << 0.0 << QString();
    // 25 % of 2,000 as co-driver; the owner's 10 % share less its 40 charge.
    QTest::newRow("co-driver paid to owner") << "Owen Ownby" << -1.0 << -1.0 << 500.0 << 160.0 << QString();
    // Both payees come to 0 once the method is taken away for the row.
    QTest::newRow("no pay method") << "Nina Noel" << -1.0 << -1.0 << 0.0 << 0.0 << "None:0";
}

void TestSettlementRoutes::preparedCents()
{
    QFETCH(QString, name);
    QFETCH(double, flatRate);
    QFETCH(double, flatUnits);
    QFETCH(double, driver);
    QFETCH(double, owner);
    QFETCH(QString, method);
    const qint64 id = idOf("driver-list", name);
    QVERIFY(id > 0);
    // Has to precede the preparations and the reading of the driver's record below, because the
    // method decides both the expected cents and the flat salary branch.
    const auto paid = paidBy(id, method);
    // Driver and owner are checked apart: money booked to the wrong one of the two would leave
    // their sum unchanged.
    QCOMPARE(qRound64(preparedTotal(id, "driver", flatRate, flatUnits) * 100), qRound64(driver * 100));
    QCOMPARE(qRound64(preparedTotal(id, "owner", flatRate, flatUnits) * 100), qRound64(owner * 100));
    // Rows with a flat rate of their own are left out, since the totals request below sends no
    // paycheck and could not come to the same sum.
    if (flatRate < 0) {
        // The list's total is the same money, driver and owner together, a flat salary
        // as the preparation starts it: one unit of the driver's pay value.
        const QJsonObject record = get(QStringLiteral("drivers/%1").arg(id)).object();
        const bool flat = record["payMethod"].toString() == u"FlatSalary";
        // For a flat salary the preparation is asked again with one unit of the pay value. The row
        // without a rate expects 0 above, yet compares 1,200 with 1,200 here.
        const double rate = flat ? record["payValue"].toDouble() : -1, units = flat ? 1 : -1;
        const double listed = preparedTotal(id, "driver", rate, units) + preparedTotal(id, "owner", rate, units);
        const Reply totals = send("POST", "settlements/totals", totalsBody(0, QJsonArray{QString::number(id)}));
        // For the co-driver the two parts, 500 and 160, have to meet the listed 660.
        QCOMPARE(qRound64(totals.object().value("total").toDouble() * 100), qRound64(listed * 100));
    }
}

void TestSettlementRoutes::preparedRows()
{
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // Movements newest first, each with its order's facts; the unbilled order says so.
    const QJsonArray movements = prepare(miles, "movements").value("movements").toArray();
    QCOMPARE(movements.size(), 2);
    // Rows are looked up by load number, so the checks below do not depend on which of the two
    // legs comes first.
    QHash<QString, QJsonObject> byLoad;
    for (const QJsonValue &row : movements)
        byLoad.insert(row.toObject().value("loadNumber").toString(), row.toObject());
    const QJsonObject billed = byLoad.value("ST-1001");
    // 500 miles at 0.60 a mile. The gross pay of 1,000 next to it plays no part in the pay of a
    // driver paid by the mile.
    QCOMPARE(billed.value("paycheck").toDouble(), 300.0);
    QCOMPARE(billed.value("grossPay").toDouble(), 1000.0);
    QCOMPARE(billed.value("payUnit").toDouble(), 1000.0);
    QCOMPARE(billed.value("orderFiles").toString(), QStringLiteral("1,3"));
    QCOMPARE(billed.value("type").toString(), QStringLiteral("General"));
    QCOMPARE(billed.value("status").toString(), QStringLiteral("Delivered"));
    QCOMPARE(billed.value("settlementInclude").toBool(), true);
    QVERIFY(billed.value("isOrderSubmitted").toBool());
    QVERIFY(!billed.value("invoicingCompanyName").toString().isEmpty());
    QVERIFY(!byLoad.value("ST-1002").value("isOrderSubmitted").toBool());
    // Charges with the recurring charge that is not due yet; a row per other kind.
    const QJsonObject charges = prepare(miles, "charges");
    // Three charges count towards the settlement: the deduction of 50, the reimbursement of 20 and
    // the earnings. The recurring one is listed apart and does not enter the figures until it is
    // due.
    QCOMPARE(charges.value("charges").toArray().size(), 3);
    QCOMPARE(charges.value("recurring").toArray().size(), 1);
    QCOMPARE(charges.value("recurring").toArray().first().toObject().value("recurring").toString(), QStringLiteral("Weekly"));
    // The charge is 33.335 and is rounded by itself to 33.34 before it is added up. Rounding the
    // sum at the end instead could give another cent.
    QCOMPARE(figure(charges, "driver", "earnings"), 33.34);
    const QJsonObject fuel = prepare(miles, "fuel-cards").value("items").toArray().first().toObject();
    // A price per unit keeps its three decimals; the rounding to cents is for amounts of money.
    QCOMPARE(fuel.value("unitPrice").toDouble(), 3.731);
    QCOMPARE(fuel.value("payTo").toString(), QStringLiteral("Driver"));
    // The amount used is 75, while the totals take 78 off for this code, so this field is not what
    // the driver is charged.
    QCOMPARE(prepare(miles, "express-codes").value("items").toArray().first().toObject().value("amountUsed").toDouble(), 75.0);
    QCOMPARE(prepare(miles, "tolls").value("items").toArray().first().toObject().value("plaza").toString(), QStringLiteral("Gary West"));
}

void TestSettlementRoutes::cutoffsByCompanyDay_data()
{
    QTest::addColumn<QString>("kind");     // the preparation's list: "fuel-cards" or "tolls"
    QTest::addColumn<QString>("at");       // when, as the client sends a Chicago time
    QTest::addColumn<bool>("by30");        // in the settlement up to 12/30
    QTest::addColumn<bool>("by31");        // in the settlement up to 12/31
    // Six moments for each of the two kinds. The 17:00 rows fall on the same day in Chicago and in
    // UTC; the 20:00 and 23:30 rows are already on the next day in UTC.
    for (const QString kind : {QStringLiteral("fuel-cards"), QStringLiteral("tolls")}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + " 12/30 17:00") << kind << "2026-12-30T17:00:00-06:00" << true << true;
        // 20:00 at six hours behind UTC is 02:00 of the next day in UTC. Counted by the stored
        // day, the item would miss the earlier cutoff that it belongs to.
        QTest::newRow(k + " 12/30 20:00") << kind << "2026-12-30T20:00:00-06:00" << true << true;
        QTest::newRow(k + " 12/30 23:30") << kind << "2026-12-30T23:30:00-06:00" << true << true;
        QTest::newRow(k + " 12/31 17:00") << kind << "2026-12-31T17:00:00-06:00" << false << true;
        QTest::newRow(k + " 12/31 20:00") << kind << "2026-12-31T20:00:00-06:00" << false << true;
        // The last half hour of the later day is still inside its own cutoff, so a cutoff includes
        // the whole of its day.
        QTest::newRow(k + " 12/31 23:30") << kind << "2026-12-31T23:30:00-06:00" << false << true;
    }
}

// A cutoff is a day of the company: an item counts by the Chicago day it happened
// on, not by the UTC day it is stored under.
void TestSettlementRoutes::cutoffsByCompanyDay()
{
    QFETCH(QString, kind);
    QFETCH(QString, at);
    QFETCH(bool, by30);
    QFETCH(bool, by31);
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // The preparation's name for the kind and the name of its collection differ for fuel cards and
    // agree for tolls. The two kinds also need different fields in the body.
    const QString collection = kind == u"tolls" ? "tolls" : "fuel-card-transactions";
    const QJsonObject body = kind == u"tolls"
                                 ? QJsonObject{{"driverId", miles}, {"transactionDate", at}, {"postDate", at},
                                               {"plaza", "Late plaza"}, {"amount", 7.0}}
                                 : QJsonObject{{"driverId", miles}, {"transactionDate", at}, {"cardNumber", "7788"},
                                               {"total", 100.0}, {"amount", 100.0}};
    const Reply made = send("POST", collection, body);
    QCOMPARE(made.status, 200);
    const qint64 id = made.object().value("id").toInteger();
    // Removes the item when the row ends, also after a failed comparison. Left behind, it would
    // change the fuel or toll figures for the rows and cases that follow.
    const auto drop = qScopeGuard([&] { send("DELETE", QStringLiteral("%1/%2").arg(collection).arg(id)); });
    // Looks for the item by its id, since the driver's seeded items may be in the list as well.
    // The cutoff passed here replaces the default of today in prepare().
    const auto listed = [&](const char *cutoff) {
        const QJsonArray items = prepare(miles, kind, {{"cutoffDate", cutoff}}).value("items").toArray();
        return std::any_of(items.begin(), items.end(), [&](const QJsonValue &row) { return row["id"].toInteger() == id; });
    };
    QCOMPARE(listed("2026-12-30"), by30);
    QCOMPARE(listed("2026-12-31"), by31);
}

// The company's "Include Delivered/TONU orders" counts as the preferences page
// shows it: on only as a non-zero number.
void TestSettlementRoutes::includeDeliveredReadsAsThePage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("offered");
    // Any number but 0 switches it on, so 2 counts like 1. The text "true" is no number and counts
    // as off, which the last row holds on to.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("true, shown unticked") << "true" << false;
}

void TestSettlementRoutes::includeDeliveredReadsAsThePage()
{
    QFETCH(QString, stored);
    QFETCH(bool, offered);
    // Set up before the value is changed, so a failed check also puts it back. With the switch off
    // the other cases would not be offered the delivered legs they count.
    const auto back = qScopeGuard([this] { prefer(0, {{"SettlementsIncludeDelivered", "1"}}); });
    prefer(0, {{"SettlementsIncludeDelivered", stored}});
    QStringList loads;
    for (const QJsonValue &row : prepare(idOf("driver-list", "Miles Carter"), "movements").value("movements").toArray())
        loads.append(row.toObject().value("loadNumber").toString());
    // This load is the delivered and billed one, whose place in the list depends on the switch.
    QCOMPARE(loads.contains("ST-1001"), offered);
}

void TestSettlementRoutes::ownerSplit()
{
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    const QJsonObject movements = prepare(owen, "movements");
    // His seat on the leg is the second one. Both the driver's and the owner's figure below come
    // from this single leg of 2,000: 25 % is 500 and 10 % is 200.
    const QJsonObject leg = movements.value("movements").toArray().first().toObject();
    QCOMPARE(leg.value("coDriverId").toInteger(), owen);
    QCOMPARE(figure(movements, "driver", "movements"), 500.0);
    QCOMPARE(figure(movements, "owner", "movements"), 200.0);
    const QJsonObject charges = prepare(owen, "charges");
    const QJsonObject charge = charges.value("charges").toArray().first().toObject();
    QCOMPARE(charge.value("isOwnerCharge").toBool(), true);
    QCOMPARE(charge.value("ownerCharge").toString(), QStringLiteral("Owner"));
    // The owner's charge of 40 has to appear with the owner and, as the next line checks, as 0
    // with the driver. A charge counted for both would be taken off twice.
    QCOMPARE(figure(charges, "owner", "deductions"), 40.0);
    QCOMPARE(figure(charges, "driver", "deductions"), 0.0);
}

void TestSettlementRoutes::marks()
{
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // The mark routes take ids as text. The id is read before the mark is set, because the toll
    // leaves the list afterwards.
    const QString toll = QString::number(prepare(miles, "tolls").value("items").toArray().first().toObject().value("id").toInteger());
    const QJsonObject paid{{"paid", true}, {"ids", QJsonArray{toll}}, {"type", "Toll"}};
    QCOMPARE(send("POST", "settlements/mark-paid", paid).status, 200);
    // Paid outside: gone from the list and the figures, back with "showHidden".
    QVERIFY(prepare(miles, "tolls").value("items").toArray().isEmpty());
    QCOMPARE(figure(prepare(miles, "tolls"), "driver", "items"), 0.0);
    // With hidden items shown the toll is listed again, but marked as skipped and not included.
    // Being visible does not bring it back into the figures.
    const QJsonObject hidden = prepare(miles, "tolls", {{"showHidden", true}}).value("items").toArray().first().toObject();
    QCOMPARE(hidden.value("settlementSkipped").toInt(), 1);
    QCOMPARE(hidden.value("settlementInclude").toBool(), false);
    const Reply totals = send("POST", "settlements/totals", totalsBody(0, QJsonArray{QString::number(miles)}));
    // The usual 122.59 plus the toll of 12.50 that is no longer taken off, in cents. The totals
    // route has to follow the mark like the preparation does.
    QCOMPARE(qRound64(totals.object().value("total").toDouble() * 100), 13509);
    // Taken in again, the mark goes.
    QCOMPARE(send("POST", "settlements/mark-include", {{"include", true}, {"ids", QJsonArray{toll}}, {"type", "Toll"}}).status, 200);
    QCOMPARE(prepare(miles, "tolls").value("items").toArray().first().toObject().value("settlementSkipped").toInt(), 0);
    // With the mark gone the full amount is charged again, which leaves the driver as the later
    // cases expect him.
    QCOMPARE(figure(prepare(miles, "tolls"), "driver", "items"), 12.5);

    // A movement's marks are its seat's: the co-driver's leaves the driver's as it was.
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    const qint64 percy = idOf("driver-list", "Percy Grant");
    const QString leg = QString::number(prepare(owen, "movements").value("movements").toArray().first().toObject().value("movementId").toInteger());
    // A movement needs the driver in the request, since two drivers can share one leg and the mark
    // belongs to one seat.
    QCOMPARE(send("POST", "settlements/mark-include",
                  {{"driverId", owen}, {"include", false}, {"ids", QJsonArray{leg}}, {"type", "Movement"}}).status, 200);
    QCOMPARE(figure(prepare(owen, "movements"), "driver", "movements"), 0.0);
    // A leg that is left out stays in the list with its flag off, unlike the toll marked as paid,
    // which disappears.
    QCOMPARE(prepare(owen, "movements").value("movements").toArray().first().toObject().value("settlementInclude").toBool(), false);
    // The other driver of the same leg still gets 30 % of 2,000.
    QCOMPARE(figure(prepare(percy, "movements"), "driver", "movements"), 600.0);
    // The mark is taken back, and the check below confirms the 500, since other cases settle this
    // same leg.
    send("POST", "settlements/mark-include", {{"driverId", owen}, {"include", true}, {"ids", QJsonArray{leg}}, {"type", "Movement"}});
    QCOMPARE(figure(prepare(owen, "movements"), "driver", "movements"), 500.0);
}

void TestSettlementRoutes::markRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown type") << "settlements/mark-paid" << QJsonObject{{"paid", true}, {"ids", QJsonArray{"1"}}, {"type", "Order"}} << 400;
    // The number 1 in place of true: a flag has to be a JSON boolean and is not guessed from a
    // number.
    QTest::newRow("paid not a flag") << "settlements/mark-paid" << QJsonObject{{"paid", 1}, {"ids", QJsonArray{"1"}}, {"type", "Toll"}} << 400;
    // The type is good and so is the id's form; what is missing is the seat, without which the
    // mark could belong to either driver.
    QTest::newRow("movement without driver") << "settlements/mark-include"
                                             << QJsonObject{{"include", true}, {"ids", QJsonArray{"1"}}, {"type", "Movement"}} << 400;
    QTest::newRow("no such toll") << "settlements/mark-include"
                                  << QJsonObject{{"include", true}, {"ids", QJsonArray{"999999"}}, {"type", "Toll"}} << 400;
}

void TestSettlementRoutes::markRefusals()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // No prior setting is needed, because none of the rows gets as far as a change.
    const Reply reply = send("POST", path, body);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
}

void TestSettlementRoutes::preview()
{
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    // Asks for the owner's part of the settlement. The two -1 values leave the flat payment unset,
    // as in the preparation.
    const QJsonObject body{{"driverId", owen}, {"invoicingCompanyId", m_company}, {"isOwner", true},
                           {"cutoffDate", today()}, {"settlementDate", today()}, {"flatPaymentRate", -1.0},
                           {"flatPaymentUnits", -1.0}};
    const Reply reply = send("POST", "settlements/preview?type=0", body);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.startsWith("%PDF"));
    QCOMPARE(reply.header("Content-Type"), QByteArray("application/pdf"));
    // The preview follows the switches as the saved settlement's document does.
    const auto pdfText = [](const QByteArray &bytes) {
        // Reads the first page, which holds the texts looked for below. Bytes that are no PDF have
        // no page and give an empty text.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        return document.pageCount() > 0 ? document.getAllText(0).text() : QString();
    };
    QVERIFY(pdfText(reply.body).contains(QLatin1String("Cutoff date: ")));
    // Stored for the whole tenant. The same body is sent again, so the switch is the one thing
    // that differs between the two previews.
    prefer(0, {{"SettlementsHideCutoffDate", "1"}});
    const QString hidden = pdfText(send("POST", "settlements/preview?type=0", body).body);
    // Put back before the checks and not after them, so a failed check does not leave the switch
    // on for the cases that follow.
    prefer(0, {{"SettlementsHideCutoffDate", "0"}});
    // Looks for another label as well: an empty or unreadable document would also lack the cutoff
    // date and pass for a hidden one.
    QVERIFY2(hidden.contains(QLatin1String("Payee: ")) && !hidden.contains(QLatin1String("Cutoff date: ")), qPrintable(hidden));
    // A driver without an owner has no owner's settlement to preview, so the request is refused
    // instead of giving an empty document.
    QJsonObject noOwner = body;
    noOwner.insert("driverId", idOf("driver-list", "Miles Carter"));
    QCOMPARE(send("POST", "settlements/preview?type=0", noOwner).status, 400);
    QCOMPARE(send("POST", "settlements/preview?type=2", body).status, 400);
}

void TestSettlementRoutes::preparationRights_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    // One body for the preparation row. The rows name the ids simply as 1, since the user is
    // expected to be turned away whatever the ids are.
    const QJsonObject prepareBody{{"cutoffDate", QDate::currentDate().toString(Qt::ISODate)}};
    QTest::newRow("prepare") << QByteArray("POST") << "settlements/1/driver-prepare-movements" << prepareBody;
    QTest::newRow("mark paid") << QByteArray("POST") << "settlements/mark-paid"
                               << QJsonObject{{"paid", true}, {"ids", QJsonArray{"1"}}, {"type", "Toll"}};
    QTest::newRow("mark include") << QByteArray("POST") << "settlements/mark-include"
                                  << QJsonObject{{"include", true}, {"ids", QJsonArray{"1"}}, {"type", "Toll"}};
    QTest::newRow("preview") << QByteArray("POST") << "settlements/preview?type=0" << QJsonObject{{"driverId", 1}};
    QTest::newRow("save") << QByteArray("POST") << "settlements" << QJsonObject{{"type", "Driver"}, {"driverId", 1}};
    QTest::newRow("distance") << QByteArray("PUT") << "orders/1/movements/1" << QJsonObject{{"distance", 10.0}};
    QTest::newRow("gross pay") << QByteArray("POST") << "orders/1/movements/1/update-pay-unit" << QJsonObject{{"payUnit", 10.0}};
}

void TestSettlementRoutes::preparationRights()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    // Views of everything, but none of the rights these routes ask for.
    const Headers viewer = userWith({"orders_view", "drivers_view", "settlements_view"});
    const Reply reply = m_server.call(method, path, QJsonDocument(body).toJson(), viewer);
    QCOMPARE(reply.status, 403);
}

void TestSettlementRoutes::dueJobMailsItsSettlements()
{
    // Half an hour ahead by the server's clock, so the job is still waiting when the settlement
    // joins it. It names a company but no settlements yet.
    const Reply created = send("POST", "scheduled-jobs",
                               {{"scheduledDate", QDateTime::currentDateTimeUtc().addSecs(1800).toString(Qt::ISODateWithMs)},
                                {"type", 1}, {"action", 3}, {"jobParams", QJsonObject{{"companyId", m_company}}}});
    QCOMPARE(created.status, 200);
    const qint64 job = created.object().value("id").toInteger();
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // The settlement is tied to the job by jobId and is not mailed at once. This settles the
    // driver's items in the shared store, and the next case therefore starts with a fresh demo.
    const Reply settlement = send("POST", QStringLiteral("settlements?jobId=%1&sendImmediately=0").arg(job), saveBody(miles));
    QCOMPARE(settlement.status, 200);
    const qint64 id = settlement.object().value("id").toInteger();
    // The saved settlement joins the job's items.
    QJsonObject stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    // The job began without settlements, so its list has to hold exactly this one id.
    QCOMPARE(stored.value("jobParams").toObject().value("ids").toArray(), QJsonArray{id});
    QVERIFY(stored.value("items").toString().contains(QStringLiteral("/settlements/%1").arg(id)));
    // Nothing happens before its moment; once the clock passes it, it is mailed once.
    m_server.clearOutbox();
    // Gives the server time to act too early, if it were to. An empty outbox right after the save
    // would prove nothing.
    QTest::qWait(1200);
    QVERIFY(m_server.outbox().isEmpty());
    // The job is due at 1,800 seconds; 1,900 passes it by 100 and stays well under the 3,600 of
    // the session, which the requests below still need.
    m_server.advanceClock(1900);   // past the moment, inside the session token's hour
    QVERIFY(TestWaits::waitFor([&] { return !m_server.outbox().isEmpty(); }, 10000));
    // After the first mail has arrived, another wait leaves room for a second one, so the count of
    // 1 shows that the job is not run again.
    QTest::qWait(1200);
    const QJsonArray mails = m_server.outbox();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().toObject().value("to").toString(), QStringLiteral("miles.carter@northwind.example"));
    QCOMPARE(mails.first().toObject().value("kind").toString(), QStringLiteral("settlement"));
    stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("status").toString(), QStringLiteral("Successful"));
    QCOMPARE(stored.value("resultMessage").toString(), QStringLiteral("1 settlement(s) sent."));
    // The settlement itself keeps the moment of its mailing, besides the result noted on the job.
    QVERIFY(!get(QStringLiteral("settlements/%1").arg(id)).object().value("emailSentDate").toString().isEmpty());
}

void TestSettlementRoutes::movementEdits_data()
{
    // The tail picks the route: empty for the movement itself, "/update-pay-unit" for its gross
    // pay. A refusal for rights is 403, one for a bad value 422.
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("distance with its right") << QStringList{"order_edit_distance", "orders_view"} << QByteArray("PUT") << ""
                                             << QJsonObject{{"distance", 612.5}} << 200;
    // The right to edit movements does not include the distance, which has a right of its own.
    QTest::newRow("distance as a movement edit") << QStringList{"orders_edit_movements", "orders_view"} << QByteArray("PUT") << ""
                                                 << QJsonObject{{"distance", 612.5}} << 403;
    // One field outside the distance is enough to ask for the movements right as well, so the
    // smaller right cannot carry other changes along.
    QTest::newRow("other fields need the movements right") << QStringList{"order_edit_distance", "orders_view"}
                                                           << QByteArray("PUT") << "" << QJsonObject{{"distance", 1.0}, {"rate", 5.0}} << 403;
    QTest::newRow("movement edit") << QStringList{"orders_edit_movements", "order_edit_distance", "orders_view"}
                                   << QByteArray("PUT") << "" << QJsonObject{{"distance", 612.5}, {"rate", 1000.0}} << 200;
    // The mirror of the row before last: both rights are needed as soon as the body changes both
    // the distance and another field.
    QTest::newRow("movement edit of the distance without its right")
        << QStringList{"orders_edit_movements", "orders_view"} << QByteArray("PUT") << ""
        << QJsonObject{{"distance", 612.5}, {"rate", 1000.0}} << 403;
    // The user holds the right, so the refusal comes from the value.
    QTest::newRow("negative distance") << QStringList{"order_edit_distance", "orders_view"} << QByteArray("PUT") << ""
                                       << QJsonObject{{"distance", -1.0}} << 422;
    QTest::newRow("gross pay") << QStringList{"orders_edit_gross_pay", "orders_view"} << QByteArray("POST") << "/update-pay-unit"
                               << QJsonObject{{"payUnit", 1200.0}} << 200;
    QTest::newRow("gross pay without its right") << QStringList{"orders_edit_movements", "orders_view"} << QByteArray("POST")
                                                 << "/update-pay-unit" << QJsonObject{{"payUnit", 1200.0}} << 403;
    QTest::newRow("gross pay not a number") << QStringList{"orders_edit_gross_pay", "orders_view"} << QByteArray("POST")
                                            << "/update-pay-unit" << QJsonObject{{"payUnit", "lots"}} << 422;
}

void TestSettlementRoutes::movementEdits()
{
    QFETCH(QStringList, rights);
    QFETCH(QByteArray, method);
    QFETCH(QString, tail);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // Miles Carter's leg of the unbilled order.
    QJsonObject leg;
    for (const QJsonValue &row : prepare(miles, "movements").value("movements").toArray()) {
        if (row.toObject().value("loadNumber").toString() == QLatin1String("ST-1002"))
            leg = row.toObject();
    }
    QVERIFY(!leg.isEmpty());
    const QString path = QStringLiteral("orders/%1/movements/%2%3").arg(leg.value("orderId").toInteger())
                             .arg(leg.value("movementId").toInteger()).arg(tail);
    // Read by the administrator before the edit, for two uses: to compare after a refusal and to
    // write back after a success.
    const QJsonObject before = get(QStringLiteral("orders/%1/movements/%2").arg(leg.value("orderId").toInteger())
                                       .arg(leg.value("movementId").toInteger())).object();
    // Sent with the headers of the row's own user, while all reading and restoring goes through
    // the administrator.
    const Reply reply = m_server.call(method, path, QJsonDocument(body).toJson(), userWith(rights));
    QCOMPARE(reply.status, status);
    const QJsonObject after = get(QStringLiteral("orders/%1/movements/%2").arg(leg.value("orderId").toInteger())
                                      .arg(leg.value("movementId").toInteger())).object();
    // The route decides which field tells whether the edit happened.
    const QString field = tail.isEmpty() ? QStringLiteral("distance") : QStringLiteral("payUnit");
    if (status == 200) {
        QCOMPARE(after.value(field).toDouble(), body.value(field).toDouble());
        // The preparation pays the new figure: Miles Carter is paid by the mile.
        if (field == QLatin1String("distance")) {
            // 612.5 miles at 0.60 are 367.50. The preparation is asked again, since it has to work
            // the pay out from the stored distance.
            const QJsonArray rows = prepare(miles, "movements").value("movements").toArray();
            for (const QJsonValue &row : rows) {
                if (row.toObject().value("movementId") == leg.value("movementId"))
                    QCOMPARE(row.toObject().value("paycheck").toDouble(), 367.5);
            }
        }
        // All three fields that a row can change are written back, whichever was changed, so the
        // next row starts from the seeded leg.
        send("PUT", QStringLiteral("orders/%1/movements/%2").arg(leg.value("orderId").toInteger()).arg(leg.value("movementId").toInteger()),
             {{"distance", before.value("distance").toDouble()}, {"payUnit", before.value("payUnit").toDouble()},
              {"rate", before.value("rate").toDouble()}});
    } else {
        // Compared as JSON values, so a field that had no value must still have none.
        QCOMPARE(after.value(field), before.value(field));
    }
}

void TestSettlementRoutes::createChargesOnce_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QStringList>("rights"); // empty: the administrator
    QTest::newRow("administrator") << "Gus Garant" << QStringList{};
    // A clerk who generates settlements has the due charges made without the charges' own rights.
    QTest::newRow("settlements clerk") << "Miles Carter" << QStringList{"settlements", "settlements_view"};
}

void TestSettlementRoutes::createChargesOnce()
{
    QFETCH(QString, driver);
    QFETCH(QStringList, rights);
    const qint64 gus = idOf("driver-list", driver);
    // Indexed by Qt's day of the week, 1 for Monday to 7 for Sunday. The first entry fills index
    // 0, which keeps the names in step with the numbers.
    static const char *const kDays[] = {"None", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // The company's own day, not the machine's: near midnight the two can differ, and the weekday
    // chosen below would then not be due today.
    const QDate day = StandInServer::companyToday();
    // Starts two weeks back on today's weekday, so the charge falls due 14 days ago, 7 days ago
    // and today: three times 35.
    const Reply plan = send("POST", QStringLiteral("drivers/%1/recurring-charges").arg(gus),
                            {{"dateFrom", day.addDays(-14).toString(Qt::ISODate)}, {"type", "Deduction"}, {"subtype", "None"},
                             {"rate", 35.0}, {"recurring", "Weekly"}, {"deductionDay", kDays[day.dayOfWeek()]},
                             {"description", "Trailer rent"}});
    QCOMPARE(plan.status, 200);
    // Today's charge and those of the two weeks before, which nobody prepared.
    const QString path = QStringLiteral("drivers/%1/recurring-charges/create-charges").arg(gus);
    const Headers who = rights.isEmpty() ? m_admin : userWith(rights);
    // Read after the plan is stored and before the charges are made, so the difference below comes
    // from the making alone.
    const QJsonObject before = prepare(gus, "charges");
    const Reply made = m_server.call("POST", path, {}, who);
    QVERIFY2(made.status == 200, made.body.constData());
    QCOMPARE(made.object().value("created").toInt(), 3);
    // The same call again finds nothing left to make. Without this a second opening of the
    // preparation would charge the driver twice.
    QCOMPARE(m_server.call("POST", path, {}, who).object().value("created").toInt(), 0);
    // The charges made once are in the preparation and its figures.
    const QJsonObject charges = prepare(gus, "charges");
    QCOMPARE(charges.value("charges").toArray().size(), before.value("charges").toArray().size() + 3);
    // Three charges of 35 come to 105. They stay with the driver; the comparison with the figures
    // before keeps this check independent of what he already had.
    QCOMPARE(figure(charges, "driver", "deductions"), figure(before, "driver", "deductions") + 105.0);
}

void TestSettlementRoutes::saves()
{
    freshDemo();
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    const qint64 miles = idOf("driver-list", "Miles Carter");
    // Both are approved first, because a cleared approval can be seen only where there was one.
    send("POST", "settlements/approve", {{"ids", QJsonArray{QString::number(owen), QString::number(miles)}}, {"settlementType", 0}});
    m_server.clearOutbox();
    // The driver's and the owner's settlement at once, mailed at once; a repeat of the
    // same POST stores nothing more.
    const QJsonObject body = saveBody(owen);
    // The driver has an owner vendor, so the body must bring both settlements; without the pair
    // the checks on the owner below would have nothing to work with.
    QVERIFY(body.contains("pairedSettlement"));
    const Headers key{{"Idempotency-Key", "owen-settlement"}};
    // The key makes the second, equal POST a repeat: it is answered with the first settlement and
    // stores and mails nothing.
    const Reply first = send("POST", "settlements?sendImmediately=1", body, key);
    QCOMPARE(first.status, 200);
    const Reply again = send("POST", "settlements?sendImmediately=1", body, key);
    QCOMPARE(again.status, 200);
    QCOMPARE(again.object().value("id"), first.object().value("id"));
    const QJsonObject driver = get(QStringLiteral("settlements/%1").arg(first.object().value("id").toInteger())).object();
    // The reply names the driver's settlement, and the owner's is reached through the link between
    // the two.
    const qint64 ownerId = driver.value("pairedSettlementId").toInteger();
    const QJsonObject owner = get(QStringLiteral("settlements/%1").arg(ownerId)).object();
    QCOMPARE(driver.value("type").toString(), QStringLiteral("Driver"));
    QCOMPARE(driver.value("total").toDouble(), 500.0);
    QCOMPARE(owner.value("type").toString(), QStringLiteral("Owner"));
    // 10 % of 2,000 is 200, less the owner's charge of 40.
    QCOMPARE(owner.value("total").toDouble(), 160.0);
    QCOMPARE(owner.value("driverChargesDeductions").toDouble(), 40.0);
    QCOMPARE(owner.value("vendorId").toInteger(), get(QStringLiteral("drivers/%1").arg(owen)).object()["payToOwnerId"].toInteger());
    QCOMPARE(owner.value("payToName").toString(), QStringLiteral("Ownby Trucking"));
    // One mail for each settlement of the pair. The repeated POST ran before this count, so a
    // second mailing would show as 4.
    QCOMPARE(m_server.outbox().size(), 2);
    QVERIFY(!driver.value("emailSentDate").toString().isEmpty());
    // Its items are settled: nothing is offered again, a second save has nothing to settle.
    QVERIFY(prepare(owen, "movements").value("movements").toArray().isEmpty());
    // The same body without the key is a new request, not a repeat. Its items are settled by now,
    // so it is refused.
    QCOMPARE(send("POST", "settlements", body).status, 409);
    // The approval is cleared; the saved settlement lists its movement.
    QVERIFY(!rows("driver-list").value("Owen Ownby").value("settlementApproved").toBool());
    const QJsonArray orders = get(QStringLiteral("settlements/%1/orders/list").arg(driver.value("id").toInteger()))
                                  .object().value("items").toArray();
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders.first().toObject().value("secondDriver").toBool(), true);
    // The driver of the same leg still settles his own seat.
    const qint64 percy = idOf("driver-list", "Percy Grant");
    // Both seats of a leg are settled separately: the co-driver's settlement above must not have
    // locked the leg for the first driver.
    QCOMPARE(send("POST", "settlements", saveBody(percy)).status, 200);

    // The items of this driver were not touched above, so his total is the known 122.59. With
    // immediate sending off, the settlement has no moment of mailing.
    const Reply saved = send("POST", "settlements?sendImmediately=0", saveBody(miles));
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.object().value("total").toDouble(), 122.59);
    QCOMPARE(saved.object().value("fuelCards").toDouble(), 150.25);
    QVERIFY(saved.object().value("emailSentDate").toString().isEmpty());
}

// A driver's settlement keeps the name and bank data of the driver's pay-to vendor,
// the owner's those of the owner vendor, and one NACHA file pays both.
void TestSettlementRoutes::driverAndOwnerBankData()
{
    freshDemo();
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    const qint64 ownerVendor = get(QStringLiteral("drivers/%1").arg(owen)).object()["payToOwnerId"].toInteger();
    // Two different vendors are needed, both with bank data: the owner's, found by id, and any
    // other that has a routing number.
    QJsonObject owner, payTo;
    for (const QJsonValue &row : get("vendors/list?fields=id,name,routing,accountNumber&sort=id&limit=0").object()["items"].toArray()) {
        if (row["id"].toInteger() == ownerVendor)
            owner = row.toObject();
        else if (payTo.isEmpty() && !row["routing"].toString().isEmpty())
            payTo = row.toObject();
    }
    QVERIFY(!owner["routing"].toString().isEmpty() && !payTo.isEmpty());
    // Has to come before saveBody(), which reads the driver's record for the vendor of his
    // settlement. From here his pay and the owner's go to different accounts.
    QCOMPARE(send("PUT", QStringLiteral("drivers/%1").arg(owen), {{"payToId", payTo["id"].toInteger()}}).status, 200);
    const Reply saved = send("POST", "settlements", saveBody(owen));
    QVERIFY2(saved.status == 200, saved.body.constData());
    const QJsonObject driver = record(saved.object()["id"].toInteger());
    const QJsonObject paired = record(driver["pairedSettlementId"].toInteger());
    // The same four fields are compared for both settlements, each with its own vendor. Data taken
    // from the wrong vendor fails at the first field, since the two differ.
    for (const auto &[settlement, vendor] : {std::pair{driver, payTo}, std::pair{paired, owner}}) {
        QCOMPARE(settlement["vendorId"].toInteger(), vendor["id"].toInteger());
        QCOMPARE(settlement["payToName"].toString(), vendor["name"].toString());
        QCOMPARE(settlement["routingNumber"].toString(), vendor["routing"].toString());
        QCOMPARE(settlement["accountNumber"].toString(), vendor["accountNumber"].toString());
    }

    const QByteArray file = nachaFile({QString::number(driver["id"].toInteger()), QString::number(paired["id"].toInteger())});
    QVERIFY(!file.isEmpty());
    // Both payments have to be in the one file. The name in an entry is written in capitals and
    // cut to 22 characters, so the vendor's name is brought to the same form before the search.
    for (const QJsonObject &vendor : {payTo, owner}) {
        QVERIFY2(file.contains(entryOf(vendor)), file.constData());
        QVERIFY2(file.contains(vendor["name"].toString().toUpper().left(22).toLatin1()), file.constData());
    }
}

// On the demo as ./run starts it, Owen Ownby is paid to a vendor of his own, as a
// driver and as the owner: his settlements of the history and the pair his
// preparation saves now are paid into its account under its name, in one NACHA file.
void TestSettlementRoutes::demoOwnerIsPaidIntoHisOwnAccount()
{
    StandInServer::Options asRun;
    // Started without the test controls, and so without freshDemo() or a clock to move. The case
    // therefore works with the data the server brings along, and the server goes away with the
    // case.
    asRun.testControl = false;
    const StandInServer demo(asRun);
    QVERIFY2(demo.isRunning(), qPrintable(demo.errorString()));
    // Everything below, idOf() and saveBody() included, talks to this server. The guard is
    // declared after the server and so lets go of it first.
    const auto back = meetRunDemo(demo);
    QVERIFY(!m_admin.isEmpty() && m_company > 0);
    const qint64 owen = idOf("driver-list", "Owen Ownby");
    QVERIFY(owen > 0);
    const QJsonObject driver = get(QStringLiteral("drivers/%1").arg(owen)).object();
    const qint64 vendorId = driver["payToOwnerId"].toInteger();
    QCOMPARE(driver["payToId"].toInteger(), vendorId);
    const QJsonObject vendor = get(QStringLiteral("vendors/%1").arg(vendorId)).object();
    QCOMPARE(vendor["name"].toString(), QStringLiteral("Ownby Trucking"));

    QJsonArray ids;
    // The driver's settlements of the history are collected without regard to type, as both the
    // driver's and the owner's carry his driver id.
    for (const QJsonValue &row : get("settlements/list?limit=0&fields=id,driverId").object()["items"].toArray()) {
        if (row["driverId"].toInteger() == owen)
            ids.append(QString::number(row["id"].toInteger()));
    }
    // Fixes the starting point for the count of payments at the end: two from the history, then
    // two more from the save below.
    QCOMPARE(ids.size(), 2);
    const Reply saved = send("POST", "settlements", saveBody(owen));
    QVERIFY2(saved.status == 200, saved.body.constData());
    QCOMPARE(saved.object()["total"].toDouble(), 500.0);
    ids.append(QString::number(saved.object()["id"].toInteger()));
    ids.append(QString::number(saved.object()["pairedSettlementId"].toInteger()));

    const QByteArray file = nachaFile(ids);
    QVERIFY(!file.isEmpty());
    int paid = 0;
    // The file has one record per line, and a leading 6 marks an entry, that is, one payment. The
    // other lines are passed over.
    for (const QByteArray &record : file.split('\n')) {
        if (record.startsWith("6")) {
            QVERIFY2(record.startsWith(entryOf(vendor)), record.constData());
            // The name starts at place 54: 1 for the type, 2 for the code, 9 for the routing
            // number, 17 for the account, 10 for the amount and 15 for the payee's id make 54. The
            // field is 22 wide and filled up with spaces.
            QCOMPARE(record.mid(54, 22), QByteArray("OWNBY TRUCKING        "));
            ++paid;
        }
    }
    // Two settlements of the history and the new pair. Counting them matters, because the checks
    // inside the loop would pass on a file without entries.
    QCOMPARE(paid, 4);
}

void TestSettlementRoutes::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    // The server allows the sent figure to be one cent away from its own, which rounding can
    // cause, and no more. This row and the next stand on either side of that line.
    QTest::newRow("paycheck two cents off") << "Lena Lowe" << "paycheck+0.02" << 409;
    QTest::newRow("a cent off is rounding") << "Lena Lowe" << "paycheck+0.01" << 200;
    QTest::newRow("total off") << "Moe Flatt" << "total+1" << 409;
    QTest::newRow("nothing listed") << "Gus Garant" << "no items" << 409;
    // A flat salary driver has no items to list for his pay, but an empty request still must not
    // make a settlement.
    QTest::newRow("flat salary driver, nothing listed") << "Flora Salas" << "no items" << 409;
    QTest::newRow("owner's settlement left out") << "Owen Ownby" << "no owner" << 409;
    // The movement belongs to another driver; accepting it would settle that driver's leg with the
    // wrong person.
    QTest::newRow("an item of another driver") << "Nina Noel" << "foreign movement" << 409;
    // Told apart from a wrong amount: a text is bad input and gives 400, a number that does not
    // fit the items is a conflict and gives 409.
    QTest::newRow("a figure that is no number") << "Lena Lowe" << "paycheck text" << 400;
    QTest::newRow("an owner's alone") << "Owen Ownby" << "owner type" << 400;
}

void TestSettlementRoutes::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, change);
    QFETCH(int, status);
    freshDemo();
    const qint64 driver = idOf("driver-list", name);
    // The body is good as built. Each row changes one thing in it, so the status answers to that
    // change.
    QJsonObject body = saveBody(driver);
    // The prefix is nine characters long, and the rest is the amount: "paycheck+0.02" adds two
    // cents. The total is left as it was, so paycheck and total also disagree by that much.
    if (change.startsWith("paycheck+"))
        body.insert("paycheck", body.value("paycheck").toDouble() + change.mid(9).toDouble());
    else if (change == "total+1")
        body.insert("total", body.value("total").toDouble() + 1);
    else if (change == "no items")
        body = QJsonObject{{"driverId", driver}, {"type", "Driver"}, {"date", today()}, {"cutoffDate", today()},
                           {"invoicingCompanyId", m_company}, {"paycheck", 0}, {"driverChargesDeductions", 0},
                           {"driverChargesReimbursements", 0}, {"driverChargesEarnings", 0}, {"fuelCards", 0},
                           {"moneyCodes", 0}, {"tolls", 0}, {"total", 0}};
    else if (change == "no owner")
        body.remove("pairedSettlement");
    else if (change == "foreign movement")
        body.insert("movementsForDriver", saveBody(idOf("driver-list", "Moe Flatt")).value("movementsForDriver"));
    else if (change == "paycheck text")
        body.insert("paycheck", "a lot");
    else if (change == "owner type")
        body = body.value("pairedSettlement").toObject();
    // Counts taken before the request, one of the settlements and one of the legs still offered to
    // the driver. Together they show whether a refused save left something behind.
    const qint64 before = get("settlements/list?fields=id").object().value("items").toArray().size();
    const qsizetype offered = prepare(driver, "movements").value("movements").toArray().size();
    const Reply reply = send("POST", "settlements", body);
    QCOMPARE(reply.status, status);
    const qint64 after = get("settlements/list?fields=id").object().value("items").toArray().size();
    if (status == 200) {
        // One more and not two: the row that succeeds is for a driver without an owner.
        QCOMPARE(after, before + 1);
    } else {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        QCOMPARE(after, before);
        // Nothing was settled: the preparation still offers the driver's movements.
        QCOMPARE(prepare(driver, "movements").value("movements").toArray().size(), offered);
    }
}

void TestSettlementRoutes::savedDocument()
{
    freshDemo();
    const qint64 id = saved("Driver");
    const Reply document = get(QStringLiteral("settlements/%1/file").arg(id));
    QCOMPARE(document.status, 200);
    QVERIFY(document.body.startsWith("%PDF"));
    QVERIFY(document.header("Content-Disposition").contains(QStringLiteral("Settlement_%1.pdf").arg(id).toLatin1()));
    // The same path asked for with HEAD: no body, but the length that GET would send. A client
    // uses it to learn the size before it loads the file.
    const Reply head = m_server.call("HEAD", QStringLiteral("settlements/%1/file").arg(id), {}, m_admin);
    QCOMPARE(head.status, 200);
    QVERIFY(head.body.isEmpty());
    QCOMPARE(head.header("Content-Length").toLongLong(), document.body.size());
    // The document lists the items: one more makes it longer.
    const qint64 driver = record(id)["driverId"].toInteger();
    // The transaction has to be the same driver's and still open; others cannot be taken into this
    // settlement.
    const qint64 free = firstOf("fuel-card-transactions/list?limit=0&fields=id,driverId,settlementId",
                                [&](const QJsonObject &row) { return row["driverId"].toInteger() == driver && row["settlementId"].isNull(); });
    QVERIFY(free > 0);
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/fuel-card-transactions/%2").arg(id).arg(free)).status, 200);
    // The document is made from the settlement's present items and not stored at the save. The
    // length is a rough sign for that; the text is read further below.
    QVERIFY(get(QStringLiteral("settlements/%1/file").arg(id)).body.size() > document.body.size());
    // A purchase at 20:00 in Chicago is listed on its Chicago day.
    const Reply late = send("POST", "fuel-card-transactions",
                            {{"driverId", driver}, {"transactionDate", "2026-12-30T20:00:00-06:00"}, {"cardNumber", "7788"},
                             {"city", "Joliet"}, {"total", 100.0}});
    QCOMPARE(late.status, 200);
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/fuel-card-transactions/%2").arg(id).arg(late.object()["id"].toInteger())).status, 200);
    QBuffer file;
    file.setData(get(QStringLiteral("settlements/%1/file").arg(id)).body);
    file.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&file);
    // Waits until the document has loaded, so the pages are not read too early.
    QTRY_COMPARE(pdf.status(), QPdfDocument::Status::Ready);
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    // Captures the word directly before the card's text, which is where the line shows its day.
    const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("(\\S+)\\s+Card 7788, Joliet")).match(text);
    QVERIFY2(line.hasMatch(), qPrintable(text));
    QCOMPARE(line.captured(1), QStringLiteral("2026-12-30"));
}

// On the demo as ./run starts it, Maria Garcia's fuel-card transaction (1,824.96,
// fees 10.50, discount 45.55) costs her what Northwind Freight LLC's fuel switches
// say, in her preparation, the payees' totals, the saved settlement and its PDF.
void TestSettlementRoutes::fuelSwitches_data()
{
    QTest::addColumn<QString>("withoutFees");
    QTest::addColumn<QString>("withoutDiscount");
    QTest::addColumn<double>("charged");
    // The amount with both parts counted: 1,824.96 + 10.50 fees - 45.55 discount = 1,789.91.
    QTest::newRow("both off") << "0" << "0" << 1789.91;
    // The fees are left out and the discount still helps her: 1,824.96 - 45.55 = 1,779.41.
    QTest::newRow("not include fuel fees") << "1" << "0" << 1779.41;
    // The fees are charged and the discount is not passed on: 1,824.96 + 10.50 = 1,835.46.
    QTest::newRow("fuel without discount") << "0" << "1" << 1835.46;
    // Neither part counts, so the bare amount remains.
    QTest::newRow("both on") << "1" << "1" << 1824.96;
}

void TestSettlementRoutes::fuelSwitches()
{
    QFETCH(QString, withoutFees);
    QFETCH(QString, withoutDiscount);
    QFETCH(double, charged);
    // Each row starts a server of its own, so neither the switches nor the settlement saved below
    // reach the next row.
    const StandInServer demo(StandInServer::Options::asRun());
    QVERIFY2(demo.isRunning(), qPrintable(demo.errorString()));
    const auto back = meetRunDemo(demo);
    QVERIFY(!m_admin.isEmpty() && m_company > 0);
    const qint64 maria = idOf("driver-list", "Maria Garcia");
    QVERIFY(maria > 0);
    // Asks the server anew on each call and gives cents, so the totals before and after the
    // switches can be subtracted exactly.
    const auto totalOf = [&] {
        return qRound64(send("POST", "settlements/totals", totalsBody(0, {QString::number(maria)})).object()["total"].toDouble() * 100);
    };
    const qint64 before = totalOf();
    // The demo starts with both switches off. The figure is the base for the difference checked
    // below.
    QCOMPARE(qRound64(figure(prepare(maria, "fuel-cards"), "driver", "items") * 100), qint64(178991));

    // Stored for the one company that the settlement belongs to, not for the tenant.
    prefer(m_company, {{"SettlementsNotIncludeFuelFees", withoutFees}, {"SettlementsFuelWithoutDiscount", withoutDiscount}});
    const QJsonObject fuel = prepare(maria, "fuel-cards");
    QCOMPARE(qRound64(figure(fuel, "driver", "items") * 100), qRound64(charged * 100));
    // A lower charge raises the total by the same amount. Without the fees it is 178991 - 177941 =
    // 1050 cents, so her total has to grow by 10.50.
    QCOMPARE(totalOf() - before, qint64(178991) - qRound64(charged * 100));

    // Built after the switches are set, so the figures sent are the ones the server now comes to;
    // older ones would be refused.
    const Reply saved = send("POST", "settlements", saveBody(maria));
    QVERIFY2(saved.status == 200, saved.body.constData());
    const qint64 id = saved.object()["id"].toInteger();
    QCOMPARE(qRound64(record(id)["fuelCards"].toDouble() * 100), qRound64(charged * 100));
    // What she was charged stays so when the switches change later.
    prefer(m_company, {{"SettlementsNotIncludeFuelFees", withoutFees == u"1" ? "0" : "1"}});
    const QString text = documentText(id);
    // Cuts the text down to the part between the two headings, so that deductions of other kinds
    // do not get into the sum.
    const QString cards = text.section(QStringLiteral("Fuel card transactions"), 1).section(QStringLiteral("Express codes"), 0, 0);
    // Adds up the amounts that start with a minus and have two decimals, in cents. It does not
    // matter on how many lines the charge is printed, as long as they come to the same money.
    qint64 printed = 0;
    for (const QRegularExpressionMatch &amount : QRegularExpression(QStringLiteral(" (-\\d+\\.\\d\\d)")).globalMatch(cards))
        printed += qRound64(amount.captured(1).toDouble() * 100);
    QVERIFY2(printed == -qRound64(charged * 100), qPrintable(text));
}

// On the demo as ./run starts it, each settlement switch of the preferences hides
// or shows its item on settlement 27's PDF, read back; the tenant-wide ones for
// every invoicing company.
void TestSettlementRoutes::documentSwitches_data()
{
    // Each row names a switch, whether it counts for the tenant or for one company, the settlement
    // to print, and a text that the switch brings or takes away.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("tenantWide");
    QTest::addColumn<QString>("settlement"); // "27"; "Maria Garcia", "Lena Lowe": one saved now of the driver's items; "owner": Owen Ownby's owner's
    QTest::addColumn<QString>("item");       // a text of the document
    QTest::addColumn<bool>("shows");         // the switch on shows the item, else hides it
    QTest::newRow("Hide Cutoff Date") << "SettlementsHideCutoffDate" << true << "27" << "Cutoff date: " << false;
    QTest::newRow("Hide 'Year to Date Gross'") << "SettlementsHideYearToDateGross" << true << "27" << "Year to date gross: " << false;
    QTest::newRow("Hide 'Year to Date Net'") << "SettlementsHideYearToDateNet" << true << "27" << "Year to date net: " << false;
    QTest::newRow("Hide Load Number") << "SettlementsHideLoadNumber" << false << "27" << "NB-3102" << false;
    QTest::newRow("Hide Distance") << "SettlementsHideDistance" << false << "27" << " mi" << false;
    QTest::newRow("Hide Tractor") << "SettlementsHideTractor" << false << "owner" << " truck " << false;
    QTest::newRow("Hide Gross pay for All drivers") << "SettlementsHideGrossPayAll" << false << "27" << "Gross pay: " << false;
    QTest::newRow("Hide Gross pay for Company drivers") << "SettlementsHideGrossPay" << false << "27" << "Gross pay: " << false;
    QTest::newRow("Show Order ID") << "SettlementsShowOrderId" << false << "27" << "Order " << true;
    QTest::newRow("Show fuel discounts") << "SettlementsShowFuelDiscount" << false << "27" << ", discount " << true;
    // The text in angle brackets is no text of the document: the test puts the address of the
    // leg's origin in its place, read from the server.
    QTest::newRow("Locations without Address") << "SettlementsLocWithoutAddr" << false << "27" << "<origin address>" << false;
    // Her empty leg of 50 miles besides a loaded one of 300.
    QTest::newRow("Hide Empty Move") << "SettlementsHideEmptyMove" << false << "Lena Lowe" << " 50.0 mi" << false;
    QTest::newRow("Show Loaded Trailer") << "SettlementsShowLoadedTrailer" << false << "27" << "loaded trailer LT-477" << true;
    QTest::newRow("Show Empty Trailer") << "SettlementsShowEmptyTrailer" << false << "27" << "empty trailer ET-588" << true;
    // A settlement saved during the case is used for this row and the next, since saving takes up
    // the driver's open items, the express code and its comment among them.
    QTest::newRow("Hide Pay Method") << "SettlementsHideRate" << false << "Maria Garcia" << "Pay method: " << false;
    QTest::newRow("Show Express Code Comments") << "SettlementsExpressCodeComments" << true << "Maria Garcia"
                                                << "Lumper at the receiver" << true;
    QTest::newRow("Show ARpM") << "SettlementsShowArpm" << false << "owner" << "ARpM: " << true;
    QTest::newRow("Show Driver Name") << "SettlementsShowDriverName" << false << "owner" << "Driver: Owen Ownby" << true;
}

void TestSettlementRoutes::documentSwitches()
{
    QFETCH(QString, key);
    QFETCH(bool, tenantWide);
    QFETCH(QString, settlement);
    QFETCH(QString, item);
    QFETCH(bool, shows);
    // A new server per row: a switch turned on in one row would otherwise still be on when the
    // next row looks at the document.
    const StandInServer demo(StandInServer::Options::asRun());
    QVERIFY2(demo.isRunning(), qPrintable(demo.errorString()));
    const auto back = meetRunDemo(demo);
    QVERIFY(!m_admin.isEmpty() && m_company > 0);
    // A name is no number and gives 0 here; one of the branches below then supplies the id.
    qint64 id = settlement.toLongLong();
    // A space marks a driver's name, so the settlement is made now from his open items. The word
    // "owner" has none and goes on to the next branch.
    if (settlement.contains(u' ')) {
        const Reply made = send("POST", "settlements", saveBody(idOf("driver-list", settlement)));
        QVERIFY2(made.status == 200, made.body.constData());
        id = made.object()["id"].toInteger();
    } else if (settlement == u"owner") {
        id = firstOf("settlements/list?limit=0&fields=id,type,payToName", [](const QJsonObject &row) {
            return row["type"].toString() == u"Owner" && row["payToName"].toString() == u"Ownby Trucking";
        });
    }
    QVERIFY(id > 0);
    // Its order's dispatch notes the trailers.
    const qint64 order = get(QStringLiteral("settlements/%1/orders").arg(id)).json().array().first()["orderId"].toInteger();
    QVERIFY(order > 0);
    // Done for all rows, although two of them need it. The seeded order has to name its trailers
    // before a switch can show them.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(order), {{"loadedTrailer", "LT-477"}, {"emptyTrailer", "ET-588"}}).status, 200);
    // Written with "this" because the local variable has the name of the method it is read from.
    const QJsonObject record = this->record(id);
    if (item == u"<origin address>") {
        const qint64 origin = firstOf("locations/list?limit=0&fields=id,name",
                                      [](const QJsonObject &row) { return row["name"].toString() == u"Lakeside Cold Storage"; });
        item = get(QStringLiteral("locations/%1").arg(origin)).object()["address"].toString();
        QVERIFY(!item.isEmpty());
    }
    // The document is read first with the switch as the demo has it. An item to be hidden must be
    // there and one to be shown must be missing; otherwise the check after the change would prove
    // nothing.
    QCOMPARE(documentText(id).contains(item), !shows);
    // A tenant-wide switch goes to company 0, any other to the company of the settlement that is
    // printed.
    prefer(tenantWide ? 0 : record["invoicingCompanyId"].toInteger(), {{key, "1"}});
    const QString text = documentText(id);
    QVERIFY2(text.contains(item) == shows, qPrintable(item + QStringLiteral(" | ") + text));
}

void TestSettlementRoutes::savedItemRefusals_data()
{
    // The words in these columns are turned into ids by the test, since the ids exist only after
    // the store has been seeded.
    QTest::addColumn<QString>("settlement");  // "Driver", "Staff" or "other" (a second one of the driver)
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("item");        // "held": the driver settlement's own; "free": the driver's open one; "foreign"; "none"
    QTest::addColumn<int>("status");
    QTest::newRow("another driver's") << "Driver" << QByteArray("POST") << "fuel-card-transactions" << "foreign" << 409;
    QTest::newRow("held by another settlement") << "other" << QByteArray("POST") << "fuel-card-transactions" << "held" << 409;
    QTest::newRow("freeing what it does not hold") << "Driver" << QByteArray("DELETE") << "fuel-card-transactions" << "free" << 409;
    // A staff settlement has no movements at all, so the kind itself is refused, before the item
    // is looked for.
    QTest::newRow("a staff user's movement") << "Staff" << QByteArray("POST") << "movements" << "none" << 400;
    // The kind fits the settlement but the id belongs to nothing, hence 404 and not 409.
    QTest::newRow("no such item") << "Driver" << QByteArray("POST") << "tolls" << "none" << 404;
    // Taking in an item that the settlement already holds is accepted, and its amount must not be
    // counted a second time.
    QTest::newRow("attached twice changes nothing") << "Driver" << QByteArray("POST") << "fuel-card-transactions" << "held" << 200;
}

void TestSettlementRoutes::savedItemRefusals()
{
    QFETCH(QString, settlement);
    QFETCH(QByteArray, method);
    QFETCH(QString, kind);
    QFETCH(QString, item);
    QFETCH(int, status);
    freshDemo();
    const qint64 driverSettlement = saved("Driver");
    const qint64 driver = record(driverSettlement)["driverId"].toInteger();
    qint64 id = settlement == u"Staff" ? saved("Staff") : driverSettlement;
    if (settlement == u"other") {
        // A second settlement of the same driver, made with driver and dates alone. Driver and
        // transaction then fit each other, and being held elsewhere is the one reason left to
        // refuse.
        const Reply made = send("POST", "settlements", {{"driverId", driver}, {"date", today()}, {"cutoffDate", today()}});
        QCOMPARE(made.status, 200);
        id = made.object()["id"].toInteger();
    }
    const QString cards = QStringLiteral("fuel-card-transactions/list?limit=0&fields=id,driverId,settlementId");
    // Belongs to no item; it stays for the rows that say "none".
    qint64 target = 999999;
    if (item == u"held")
        target = firstOf(cards, [&](const QJsonObject &row) { return row["settlementId"].toInteger() == driverSettlement; });
    else if (item == u"free")
        target = firstOf(cards, [&](const QJsonObject &row) { return row["driverId"].toInteger() == driver && row["settlementId"].isNull(); });
    else if (item == u"foreign")
        target = firstOf(cards, [&](const QJsonObject &row) { return row["driverId"].toInteger() != driver && row["settlementId"].isNull(); });
    // A kind of item the demo does not have would give 0 here and end the row, instead of a
    // refusal for the wrong reason.
    QVERIFY(target > 0);
    const QJsonObject before = record(id);
    const Reply reply = send(method, QStringLiteral("settlements/%1/%2/%3").arg(id).arg(kind).arg(target));
    QCOMPARE(reply.status, status);
    const QJsonObject after = record(id);
    // The total is compared in all rows: refusals change nothing, and the repeated attaching in
    // the last row changes nothing either.
    QCOMPARE(after["total"], before["total"]);
    if (status != 200)
        QVERIFY(!reply.object()["message"].toString().isEmpty());
}

void TestSettlementRoutes::savedItemsAndFigures()
{
    freshDemo();
    // Owen's driver settlement and his owner's, paired; his leg as co-driver is open.
    const qint64 driverSettlement = saved("Driver", "Owen Ownby");
    const qint64 ownerSettlement = saved("Owner");
    QVERIFY(driverSettlement > 0 && ownerSettlement > 0);
    QCOMPARE(record(ownerSettlement)["pairedSettlementId"].toInteger(), driverSettlement);
    const qint64 owen = record(driverSettlement)["driverId"].toInteger();
    // The leg on which he is the co-driver. It is not yet settled for his seat and is taken in and
    // out again below.
    const qint64 leg = firstOf("movements/list?limit=0&fields=id,coDriverId,coDriverSettlementId",
                               [&](const QJsonObject &row) { return row["coDriverId"].toInteger() == owen; });
    QVERIFY(leg > 0);
    // Both records are kept whole, since the pair has to return to exactly these totals once the
    // leg is taken out.
    const QJsonObject driverBefore = record(driverSettlement);
    const QJsonObject ownerBefore = record(ownerSettlement);
    QCOMPARE(driverBefore["total"].toDouble(), 400.0);
    QCOMPARE(ownerBefore["total"].toDouble(), 85.0);

    // Taken in as co-driver: 25 % of its 2,000.00 for the driver, 10 % for the owner.
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/movements/%2").arg(driverSettlement).arg(leg)).status, 200);
    // 400 before and 500 for the leg. The request went to the driver's settlement alone.
    QCOMPARE(record(driverSettlement)["total"].toDouble(), 900.0);
    QCOMPARE(record(driverSettlement)["distanceTotal"].toDouble(), 1150.0);
    // 85 before and 200 for the leg: the owner's settlement follows the driver's, although no
    // request named it.
    QCOMPARE(record(ownerSettlement)["total"].toDouble(), 285.0);
    const QJsonArray rows = get(QStringLiteral("settlements/%1/orders").arg(driverSettlement)).json().array();
    QCOMPARE(rows.size(), 2);
    // Found by its id, as the settlement now lists two legs and their order is not assumed.
    QJsonObject coDriven;
    for (const QJsonValue &row : rows) {
        if (row["id"].toInteger() == leg)
            coDriven = row.toObject();
    }
    QCOMPARE(coDriven["secondDriver"].toBool(), true);
    QCOMPARE(coDriven["paycheck"].toDouble(), 500.0);
    // The owner's list reads its pair's movements with the owner's share.
    const QJsonArray owners = get(QStringLiteral("settlements/%1/orders?isOwnerSettlement=true&payToOwnerValue=99")
                                      .arg(driverSettlement)).json().array();
    QCOMPARE(owners.size(), 2);
    double share = 0;
    for (const QJsonValue &row : owners)
        share += row["paycheck"].toDouble();
    QCOMPARE(share, 360.0);
    // The preparation no longer offers it; taken out, it is offered again.
    QVERIFY(prepare(owen, "movements")["movements"].toArray().isEmpty());
    // Taking the leg out of the driver's settlement has to undo both changes, the driver's and the
    // owner's.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("settlements/%1/movements/%2").arg(driverSettlement).arg(leg), {}, m_admin).status, 200);
    QCOMPARE(record(driverSettlement)["total"], driverBefore["total"]);
    QCOMPARE(record(ownerSettlement)["total"], ownerBefore["total"]);
    // The leg is open again and is offered once, for the next settlement.
    QCOMPARE(prepare(owen, "movements")["movements"].toArray().size(), 1);

    // A carrier's load: the order is settled with it.
    const qint64 carrierSettlement = saved("Carrier");
    const QString carrierLegs = QStringLiteral("settlements/%1/movements/list?fields=id,orderId,orderRate,payUnit").arg(carrierSettlement);
    QCOMPARE(get(carrierLegs).object()["items"].toArray().size(), 1);
    const qint64 load = firstOf("movements/list?limit=0&fields=id,loadNumber",
                                [](const QJsonObject &row) { return row["loadNumber"].toString() == u"ST-1007"; });
    // Read directly before the load is taken in, so the comparison does not depend on a fixed
    // seeded amount; the load adds its 800.
    const double carrierTotal = record(carrierSettlement)["total"].toDouble();
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/movements/%2").arg(carrierSettlement).arg(load)).status, 200);
    QCOMPARE(record(carrierSettlement)["total"].toDouble(), carrierTotal + 800.0);
    QCOMPARE(get(carrierLegs).object()["items"].toArray().size(), 2);
    // The counters are asked for by tab name and have to keep up with the change: two movements
    // now, and the one charge as before.
    const QJsonObject counters = get(QStringLiteral("settlements/%1/counters?tabs=carrierMovements,carrierCharges").arg(carrierSettlement)).object();
    QCOMPARE(counters["carrierMovements"].toInt(), 2);
    QCOMPARE(counters["carrierCharges"].toInt(), 1);
}

// An item a settlement holds keeps what it was settled with, whichever route writes
// it: a change of a value or a delete is refused and stores nothing, and the
// settlement's next save still comes to what it paid; the item written back as its
// editor read it still saves, and a driver's charge takes another expense account
// until it is exported to the accounting package.
void TestSettlementRoutes::settledItemsStayAsSettled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("method");  // POST: the leg's pay method, as its driver's
    QTest::addColumn<QJsonObject>("body");   // {"writeBack": true}: the record as its editor sends it back
    QTest::addColumn<int>("status");
    const QByteArray put("PUT"), del("DELETE");
    // Markers, not bodies: the test replaces this one with the whole record as an editor would
    // send it, and "another" below with the id of a different account.
    const QJsonObject writeBack{{"writeBack", true}};
    const QJsonObject account{{"accountId", "another"}};
    QTest::newRow("driver charge: rate") << "driver charge" << put << QJsonObject{{"rate", 560}} << 409;
    QTest::newRow("driver charge: deleted") << "driver charge" << del << QJsonObject() << 409;
    QTest::newRow("driver charge: written back") << "driver charge" << put << writeBack << 200;
    QTest::newRow("driver charge: its account") << "driver charge" << put << account << 200;
    // Here the account is locked as well. The charge itself, or in the next row its settlement,
    // has gone to the accounting package, and a change would make the two disagree.
    QTest::newRow("exported driver charge: its account") << "exported driver charge" << put << account << 409;
    QTest::newRow("charge of an exported settlement: its account") << "charge of an exported settlement" << put << account << 409;
    // Its total follows from the amount, the fees and the discount.
    QTest::newRow("fuel-card transaction: amount") << "fuel-card transaction" << put << QJsonObject{{"amount", 1}} << 409;
    QTest::newRow("fuel-card transaction: deleted") << "fuel-card transaction" << del << QJsonObject() << 409;
    QTest::newRow("express code: total") << "express code" << put << QJsonObject{{"total", 1}} << 409;
    QTest::newRow("express code: deleted") << "express code" << del << QJsonObject() << 409;
    QTest::newRow("toll: amount") << "toll" << put << QJsonObject{{"amount", 1}} << 409;
    QTest::newRow("toll: deleted") << "toll" << del << QJsonObject() << 409;
    QTest::newRow("movement: gross pay") << "movement" << put << QJsonObject{{"payUnit", 5000}} << 409;
    // The distance is refused even when it is sent by itself, since a settled leg's pay can follow
    // from its miles.
    QTest::newRow("movement: distance alone") << "movement" << put << QJsonObject{{"distance", 1}} << 409;
    // The pay method has its own route, which has to keep to the same rule as an edit of the
    // movement.
    QTest::newRow("movement: pay method") << "movement" << QByteArray("POST")
                                          << QJsonObject{{"payMethod", 1}, {"payValue", 0.9}} << 409;
    QTest::newRow("movement: deleted") << "movement" << del << QJsonObject() << 409;
    QTest::newRow("movement: written back") << "movement" << put << writeBack << 200;
    QTest::newRow("carrier's movement: deleted") << "carrier's movement" << del << QJsonObject() << 409;
    QTest::newRow("carrier charge: rate") << "carrier charge" << put << QJsonObject{{"rate", 75}} << 409;
    QTest::newRow("carrier charge: deleted") << "carrier charge" << del << QJsonObject() << 409;
    QTest::newRow("staff charge: rate") << "staff charge" << put << QJsonObject{{"rate", 75}} << 409;
    QTest::newRow("staff charge: deleted") << "staff charge" << del << QJsonObject() << 409;
}

void TestSettlementRoutes::settledItemsStayAsSettled()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // The item of that kind a saved settlement of the demo holds, by the path its editor uses.
    const qint64 driverSettlement = saved("Driver");
    const qint64 carrierSettlement = saved("Carrier");
    const qint64 staffSettlement = saved("Staff");
    // The first item of a list held by the settlement (0: by any, exported to the accounting package).
    const auto heldBy = [&](const QString &list, const QString &holder, qint64 settlement, const QString &fields) {
        for (const QJsonValue &row : get(list + QStringLiteral("/list?limit=0&fields=id,") + holder + u',' + fields)
                                         .object()["items"].toArray()) {
            // Two ways to fit: held by the settlement asked for, or, with 0, held by any
            // settlement and already linked to the accounting package.
            const bool fits = settlement > 0 ? row[holder].toInteger() == settlement
                                             : row[holder].toInteger() > 0 && !row["qbListId"].toString().isEmpty();
            if (fits)
                return row.toObject();
        }
        return QJsonObject();
    };
    QString path;
    qint64 settlement = 0;
    // The accounting link a case stores for its settlement goes with the case.
    QJsonObject link;
    // Set up before the link exists and holding it by reference. It acts only in the case that
    // fills the link, and also when a check there fails.
    const auto unlinked = qScopeGuard([&] {
        if (!link.isEmpty())
            send("POST", "quickbooks/remove-item", link);
    });
    if (kind == u"driver charge" || kind == u"exported driver charge" || kind == u"charge of an exported settlement") {
        const bool exported = kind.startsWith(u"exported");
        // For the exported charge the settlement is not known beforehand: it is taken from the
        // charge that was found, in the next line.
        const QJsonObject charge = heldBy("driver-charges", "settlementId", exported ? 0 : driverSettlement, "driverId,qbListId");
        settlement = charge["settlementId"].toInteger();
        path = QStringLiteral("drivers/%1/charges/%2").arg(charge["driverId"].toInteger()).arg(charge["id"].toInteger());
        if (kind == u"charge of an exported settlement") {
            // Its settlement went to the accounting package: the export stores its link.
            QVERIFY(charge["qbListId"].toString().isEmpty());
            link = {{"itemType", "SETTLEMENT"}, {"itemId", settlement},
                    {"companyId", record(settlement)["invoicingCompanyId"].toInteger()}};
            // The link is stored with an id of the accounting package; the guard sends the same
            // object without that id to remove it.
            QJsonObject stored = link;
            stored.insert("qbListId", "8000004A-1767225600");
            QCOMPARE(send("POST", "quickbooks", stored).status, 200);
        }
    } else if (kind == u"movement" || kind == u"carrier's movement") {
        const bool carrier = kind != u"movement";
        settlement = carrier ? carrierSettlement : driverSettlement;
        // A movement names its carrier's settlement in another field than its driver's.
        const QJsonObject leg = heldBy("movements", carrier ? "carrierSettlementId" : "settlementId", settlement, "orderId");
        path = QStringLiteral("orders/%1/movements/%2").arg(leg["orderId"].toInteger()).arg(leg["id"].toInteger());
    } else if (kind == u"staff charge") {
        settlement = staffSettlement;
        const QJsonObject charge = heldBy("user-charges", "settlementId", settlement, "userId");
        path = QStringLiteral("users/%1/charges/%2").arg(charge["userId"].toInteger()).arg(charge["id"].toInteger());
    } else if (kind == u"carrier charge") {
        // One of the carrier's charges, taken into its settlement.
        settlement = carrierSettlement;
        // The charge is made new for each row and taken into the carrier's settlement. It raises
        // or lowers that settlement's total, which is why the total is read further down and not
        // here.
        const qint64 carrier = record(settlement)["carrierId"].toInteger();
        const Reply made = send("POST", QStringLiteral("carriers/%1/charges").arg(carrier),
                                {{"date", today()}, {"type", "Deduction"}, {"rate", 30}, {"description", "Tarp rental"}});
        QVERIFY2(made.status == 200, made.body.constData());
        const qint64 id = made.object()["id"].toInteger();
        QCOMPARE(send("POST", QStringLiteral("settlements/%1/charges/%2").arg(settlement).arg(id)).status, 200);
        path = QStringLiteral("carriers/%1/charges/%2").arg(carrier).arg(id);
    } else {
        settlement = driverSettlement;
        const QString list = kind == u"toll" ? "tolls" : kind == u"express code" ? "express-codes" : "fuel-card-transactions";
        path = list + u'/' + QString::number(heldBy(list, "settlementId", settlement, "driverId")["id"].toInteger());
    }
    // heldBy() gives an empty object when nothing fits, and its id then reads as 0. A path ending
    // in 0 would be answered with 404, so the row stops here with the path shown.
    QVERIFY2(settlement > 0 && !path.endsWith(u"/0"), qPrintable(path));
    const QJsonObject before = get(path).object();
    QVERIFY(before.value("id").toInteger() > 0);
    // Read after the preparations above, as the total that the settlement has to come to again at
    // the end.
    const double total = record(settlement)["total"].toDouble();
    const bool newAccount = body.value("accountId").toString() == u"another";

    const bool writeBack = body.value("writeBack").toBool();
    if (writeBack) {
        // What the driver charge's and the movement's editors send on a save.
        const QStringList keys = kind == u"movement"
            ? QStringList{"orderId", "driverId", "coDriverId", "trailerId", "coordinatorId", "locationId", "payUnit", "distance"}
            : QStringList{"ownerCharge", "accountId", "description", "date", "rate", "chargesCodeId", "driverId"};
        body = {{"driverGroups", QJsonArray()}};
        for (const QString &key : keys)
            body.insert(key, before.value(key));
        // The record holds names, the editor sends numbers: the place in the list is the number,
        // so Deduction becomes 1 and Earnings 3.
        if (kind != u"movement") {
            // Its enumerations as their numbers.
            body.insert("type", QStringList{"None", "Deduction", "Reimbursement", "Earnings"}.indexOf(before["type"].toString()));
            body.insert("subtype", QStringList{"None", "EquipmentLeasingMiles", "Escrow", "EquipmentLeasingOdometer",
                                               "Reefer", "Advance", "PercentGrossPay"}.indexOf(before["subtype"].toString()));
            // The editor knows a ticked or an unticked box and sends false for a flag that has no
            // value. The comparison below makes allowance for that.
            body.insert("ownerCharge", before["ownerCharge"].toBool());
        }
    } else if (newAccount) {
        // Any account other than the present one serves. It is read while the test runs, because
        // the charge may have changed its account in an earlier row.
        body.insert("accountId", firstOf("accounts/list?limit=0&fields=id",
                                         [&](const QJsonObject &row) { return row["id"] != before["accountId"]; }));
    }
    if (method == "POST")
        body.insert("driverId", before["driverId"]);
    // Three roads to the same item: a delete without a body, the pay method's own route below the
    // item's path, and the plain save.
    const Reply reply = method == "DELETE" ? m_server.call("DELETE", path, {}, m_admin)
                        : method == "POST" ? send(method, path + QStringLiteral("/update-driver-pay-method"), body)
                                           : send(method, path, body);
    QVERIFY2(reply.status == status, reply.body.constData());
    QJsonObject after = get(path).object();
    if (status != 200)
        QVERIFY(reply.object()["message"].toString().contains("settlement"));
    // The account is the one field that may change. Once checked, it is set back in the local
    // copy, and the comparison of the whole record below covers all other fields.
    if (newAccount && status == 200) {
        QCOMPARE(after["accountId"].toInteger(), body["accountId"].toInteger());
        after.insert("accountId", before["accountId"]);
    }
    // The editor's false for a flag without a value is stored as sent.
    if (writeBack && before["ownerCharge"].isNull() && after["ownerCharge"] == QJsonValue(false))
        after.insert("ownerCharge", QJsonValue::Null);
    // The full record, not the changed field alone: a refusal that had stored part of the request
    // would show here.
    QCOMPARE(after, before);
    // Its next save comes to what the settlement paid.
    QCOMPARE(send("PUT", QStringLiteral("settlements/%1").arg(settlement), {}).status, 200);
    QCOMPARE(record(settlement)["total"].toDouble(), total);
}

void TestSettlementRoutes::settledItemsStayOnOtherRoads_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("status");
    // 409 stands for actions that are refused as a whole; the rows with 200 go through and leave
    // the settled item out, or send back a locked item without any change.
    QTest::newRow("order clear") << "clear" << 409;
    QTest::newRow("order void with its extra pay") << "void" << 409;
    QTest::newRow("roll-back of an order on its way") << "roll-back" << 409;
    QTest::newRow("TONU roll-back") << "TONU roll-back" << 409;
    QTest::newRow("empty move deleted") << "empty move" << 409;
    QTest::newRow("miles of the map saved") << "miles" << 409;
    QTest::newRow("fuel-card transaction taken off its driver") << "detach" << 409;
    QTest::newRow("toll detached from its driver") << "toll detach" << 409;
    // The stops go out; the settled leg keeps its miles and is told of.
    QTest::newRow("re-dispatch") << "re-dispatch" << 200;
    // The settled row is told of; the other row is imported.
    QTest::newRow("fuel-card import") << "fuel-card import" << 200;
    QTest::newRow("toll import") << "toll import" << 200;
    QTest::newRow("staff charge written back unchanged") << "staff charge" << 200;
    QTest::newRow("voided express code written back unchanged") << "voided express code" << 200;
}

// The actions of an order, its dispatch, the imports and the detaching of a
// transaction leave an item a settlement holds as it was settled: the action is
// refused with the settlement named and stores nothing, or it does without the
// item and says so; a locked item written back unchanged, as its editor sends it,
// still saves.
void TestSettlementRoutes::settledItemsStayOnOtherRoads()
{
    QFETCH(QString, road);
    QFETCH(int, status);
    // Each row starts from a new demo, because the arrangements below attach items, dispatch
    // orders and mark them, and none of that is undone.
    freshDemo();
    // The seeded driver's settlement and the order its leg is of.
    const qint64 settlement = saved("Driver");
    const qint64 driver = record(settlement)["driverId"].toInteger();
    // The first item of a collection that this settlement holds, or 0 when it holds none of that
    // kind.
    const auto heldId = [&](const QString &list) {
        return firstOf(list + QStringLiteral("/list?limit=0&fields=id,settlementId"),
                       [&](const QJsonObject &row) { return row["settlementId"].toInteger() == settlement; });
    };
    const qint64 settledLeg = heldId("movements");
    // Not constant: some roads go on with another order, and the snapshot of the order below has
    // to be of the one that the action touches.
    qint64 order = get(QStringLiteral("movements/%1").arg(settledLeg)).object()["orderId"].toInteger();
    QVERIFY(settlement > 0 && driver > 0 && order > 0);
    // Takes an item into the settlement and tells whether it worked. The arrangement must have
    // succeeded, or the later refusal would have no settled item behind it.
    const auto attach = [&](const QString &segment, qint64 item) {
        const Reply reply = send("POST", QStringLiteral("settlements/%1/%2/%3").arg(settlement).arg(segment).arg(item));
        return reply.status == 200;
    };
    // Makes a record and gives its id; a refused request has none and gives 0, which the branches
    // check.
    const auto made = [&](const QString &path, const QJsonObject &body) {
        return send("POST", path, body).object()["id"].toInteger();
    };
    // Two days back on the company's calendar, so the items made here lie in the past.
    const QString day = StandInServer::companyToday().addDays(-2).toString(Qt::ISODate);
    // An upload of the import window: the settled item's row again and a new row.
    const auto importing = [this](const QString &path, const QJsonObject &again, const QJsonObject &next) {
        // The upload is built now and kept by value in the function returned, since the objects it
        // is made from belong to a branch that has ended by the time it is sent.
        const QByteArray rows = QJsonDocument(QJsonArray{again, next}).toJson(QJsonDocument::Compact);
        return [this, path, rows] {
            return m_server.call("POST", path, rows, m_admin + Headers{StandInServer::Header("Content-Type", "application/json")});
        };
    };

    QString item;                   // the held item's path
    // The branches only arrange and describe the action. It runs after the snapshots, so what the
    // arrangement itself changed is already part of "before".
    std::function<Reply()> act;
    QJsonObject writtenBack;        // what the item's editor sends back
    if (road == u"clear" || road == u"void" || road == u"empty move" || road == u"miles") {
        item = QStringLiteral("orders/%1/movements/%2").arg(order).arg(settledLeg);
        if (road == u"miles") {
            act = [&] {
                // The settled leg is sent as the route's number with 990 miles, as the map would
                // save a newly measured way.
                return send("POST", QStringLiteral("orders/%1/movements/save-miles").arg(order),
                            {{"routes", QJsonArray{route(settledLeg, 990)}}});
            };
        } else if (road == u"clear") {
            act = [&] { return send("POST", QStringLiteral("orders/%1/clear?clearAssets=true&clearAccessorials=true&clearExtraPay=true").arg(order)); };
        } else if (road == u"void") {
            // The driver's extra pay for the order, taken into the settlement.
            const qint64 pay = made(QStringLiteral("drivers/%1/charges").arg(driver),
                                    {{"date", day}, {"type", "Earnings"}, {"rate", 60}, {"description", "Extra stop"}, {"orderId", order}});
            QVERIFY(pay > 0 && attach("charges", pay));
            item = QStringLiteral("drivers/%1/charges/%2").arg(driver).arg(pay);
            act = [&] { return send("POST", QStringLiteral("orders/%1/void?clearExtraPay=true").arg(order)); };
        } else {
            // An empty leg of the settled driver, made and taken into the settlement first, so
            // that deleting it touches a settled item.
            const qint64 leg = made(QStringLiteral("orders/%1/movements").arg(order),
                                    {{"status", "Empty"}, {"driverId", driver}, {"distance", 35}, {"payUnit", 20}});
            QVERIFY(leg > 0 && attach("movements", leg));
            item = QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg);
            // The leg's id is captured by value because it belongs to this branch; the order,
            // captured by reference, lives until the end of the case.
            act = [&, leg] { return send("POST", QStringLiteral("orders/%1/movements/%2/delete-empty-move").arg(order).arg(leg)); };
        }
    } else if (road == u"roll-back") {
        // A leg of the driver's order on its way, taken into the settlement.
        order = firstOf("orders/list?limit=0&sort=id||ASC&fields=id,status,driverId", [&](const QJsonObject &row) {
            return row["status"].toString() == u"InProgress" && row["driverId"].toInteger() == driver;
        });
        // The order on its way has no settled leg of its own here, so one is added and settled.
        // The roll-back would have to undo it with the rest.
        const qint64 leg = made(QStringLiteral("orders/%1/movements").arg(order),
                                {{"status", "Loaded"}, {"driverId", driver}, {"distance", 220}, {"payUnit", 400}});
        QVERIFY(order > 0 && leg > 0 && attach("movements", leg));
        item = QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg);
        act = [&] { return send("POST", QStringLiteral("orders/%1/rollback").arg(order)); };
    } else if (road == u"TONU roll-back" || road == u"re-dispatch") {
        order = orderOfDriver(driver);
        QVERIFY(order > 0);
        const QJsonArray stops = get(QStringLiteral("orders/%1/prepare-dispatch").arg(order)).object()["stops"].toArray();
        if (road == u"re-dispatch") {
            // The pickup goes out and its leg is settled; the delivery goes with the route measured again.
            const Reply first = dispatch(order, {QJsonObject{{"id", stops.at(0)["stopId"]}}}, 371.1);
            QVERIFY2(first.status == 200, first.body.constData());
            // The leg that the first press made, told by its dispatch phase.
            const qint64 leg = firstOf(QStringLiteral("orders/%1/movements/list?limit=0").arg(order),
                                       [](const QJsonObject &row) { return row["dispatchPhase"].toInteger() == 1; });
            QVERIFY(leg > 0 && attach("movements", leg));
            item = QStringLiteral("orders/%1/movements/%2").arg(order).arg(leg);
            act = [&, stops] { return dispatch(order, {QJsonObject{{"id", stops.at(1)["stopId"]}}}, 365.4); };
        } else {
            // Marked TONU with a fee whose driver part is settled.
            QCOMPARE(send("POST", QStringLiteral("orders/%1/mark-tonu").arg(order), {{"customerRate", 150}}).status, 200);
            const QString charges = QStringLiteral("orders/%1/charges").arg(order);
            const qint64 fee = firstOf(charges + QStringLiteral("/list?limit=0"),
                                       [](const QJsonObject &row) { return row["type"].toString() == u"TONU"; });
            const Reply parted = send("PUT", charges + u'/' + QString::number(fee),
                                      {{"type", "TONU"}, {"rate", 150}, {"quantity", 1}, {"driverEarnings", 50}});
            QVERIFY2(parted.status == 200, parted.body.constData());
            const qint64 part = parted.object()["driverChargeId"].toInteger();
            QVERIFY(part > 0 && attach("charges", part));
            item = QStringLiteral("drivers/%1/charges/%2").arg(driver).arg(part);
            // The status alone is sent: going back to Unassigned takes the mark away and would
            // remove the fee with the driver's part.
            act = [&] { return send("PUT", QStringLiteral("orders/%1").arg(order), {{"status", "Unassigned"}}); };
        }
    } else if (road == u"detach" || road == u"fuel-card import") {
        const qint64 card = heldId("fuel-card-transactions");
        item = QStringLiteral("fuel-card-transactions/%1").arg(card);
        const QJsonObject stored = get(item).object();
        // The import below names this provider. The stored transaction has to come from the same
        // one, or the repeated row would not be taken for it.
        QCOMPARE(stored["provider"].toString(), QStringLiteral("EfsIMAP"));
        if (road == u"detach") {
            act = [&, card] { return m_server.call("DELETE", QStringLiteral("fuel-card-transactions/%1/driver").arg(card), {}, m_admin); };
        } else {
            // The provider's file again, its fees corrected, and a new transaction.
            QJsonObject again;
            // Copies what the provider's file holds, without the ids and the settlement. The row
            // has to be recognised as the settled transaction by these fields.
            for (const char *key : {"cardNumber", "transactionDate", "invoice", "unit", "driverName", "locationName", "city",
                                    "state", "item", "unitPrice", "quantity", "amount", "retailUnitPrice", "discount", "retailAmount"})
                again.insert(QLatin1String(key), stored[QLatin1String(key)]);
            // The fees are the difference that would make the import update the transaction, if it
            // were not settled.
            again.insert("fees", 2.75);
            // The second row differs from the first by its invoice, which makes it a new
            // transaction. It shows that one locked row does not stop the rest of the file.
            QJsonObject next = again;
            next.insert("invoice", "INV-90954");
            act = importing("fuel-card-transactions/bulk?provider=EfsIMAP", again, next);
        }
    } else if (road == u"toll detach") {
        const qint64 toll = heldId("tolls");
        item = QStringLiteral("tolls/%1").arg(toll);
        act = [&, toll] { return m_server.call("DELETE", QStringLiteral("drivers/%1/tolls/%2").arg(driver).arg(toll), {}, m_admin); };
    } else if (road == u"toll import") {
        // Made and settled here, because the case has to know all the fields that the statement
        // repeats.
        const QJsonObject toll{{"driverId", driver}, {"transponder", "TP-4410"}, {"transactionDate", day + QStringLiteral("T15:00:00.000Z")},
                               {"postDate", day + QStringLiteral("T21:00:00.000Z")}, {"plaza", "Gary West"}, {"amount", 9.75}};
        const qint64 id = made("tolls", toll);
        QVERIFY(id > 0 && attach("tolls", id));
        item = QStringLiteral("tolls/%1").arg(id);
        // The statement again, the amount corrected, and a toll of the next plaza.
        QJsonObject again = toll;
        // A statement names the transponder and not the driver, so his id is taken out. The
        // changed amount is what the import would like to write.
        again.remove("driverId");
        again.insert("amount", 12.25);
        QJsonObject next = again;
        // Another plaza at the same moment counts as another toll, so this row is to be imported.
        next.insert("plaza", "Portage");
        act = importing("tolls/bulk?provider=EZPass", again, next);
    } else if (road == u"staff charge") {
        // Locked by its negative settlement; sent back with its type as its number.
        const qint64 id = firstOf("user-charges/list?limit=0&fields=id,negativeSettlementId",
                                  [](const QJsonObject &row) { return row["negativeSettlementId"].toInteger() > 0; });
        QVERIFY(id > 0);
        const QJsonObject stored = get(QStringLiteral("user-charges/%1").arg(id)).object();
        item = QStringLiteral("users/%1/charges/%2").arg(stored["userId"].toInteger()).arg(id);
        // The type goes as its number, taken from the place of its name in the list, and the other
        // fields go as they are stored. In content nothing changes, so the save is accepted.
        writtenBack = {{"type", QStringList{"None", "Deduction", "Reimbursement", "Earnings"}.indexOf(stored["type"].toString())}};
        for (const char *key : {"invoicingCompanyId", "chargesCodeId", "description", "date", "rate", "userId", "accountId"})
            writtenBack.insert(QLatin1String(key), stored[QLatin1String(key)]);
    } else if (road == u"voided express code") {
        // A voided code is locked like a settled one. The row shows that its editor can still save
        // it as it is.
        const qint64 id = firstOf("express-codes/list?limit=0&fields=id,void",
                                  [](const QJsonObject &row) { return row["void"].toBool(); });
        QVERIFY(id > 0);
        item = QStringLiteral("express-codes/%1").arg(id);
        const QJsonObject stored = get(item).object();
        // As its editor sends it: a flag without a value as false, its groups as a list.
        writtenBack = {{"payToOwner", stored["payToOwner"].toBool()}, {"driverGroups", QJsonArray()}};
        for (const char *key : {"refNumber", "driverId", "truckId", "wireCodeId", "orderId", "issuedDate", "fee",
                                "originalAmount", "amountUsed", "comments", "accountId"})
            writtenBack.insert(QLatin1String(key), stored[QLatin1String(key)]);
    }
    // For these two roads the action is the plain save of what the editor read.
    if (!writtenBack.isEmpty())
        act = [&] { return send("PUT", item, writtenBack); };
    // A road without a branch above would leave the action empty, and calling it would throw; the
    // row fails here with the road's name instead.
    QVERIFY2(act && !item.isEmpty(), qPrintable(road));

    const QJsonObject before = get(item).object();
    QVERIFY(before["id"].toInteger() > 0);
    // The order itself, its legs and its charges in one value. A refused action may not have
    // changed any of the three before it met the settled item.
    const auto orderState = [&] {
        return QJsonArray{get(QStringLiteral("orders/%1").arg(order)).object(),
                          get(QStringLiteral("orders/%1/movements/list?limit=0").arg(order)).object()["items"],
                          get(QStringLiteral("orders/%1/charges/list?limit=0").arg(order)).object()["items"]};
    };
    const QJsonArray orderBefore = orderState();
    const double total = record(settlement)["total"].toDouble();

    const Reply reply = act();
    QVERIFY2(reply.status == status, reply.body.constData());
    // Named by its number (an order's other leg may be held by another settlement than the item).
    const QRegularExpression named(QStringLiteral("settlement \\d+"));
    if (status == 409) {
        QVERIFY2(reply.object()["message"].toString().contains(named), reply.body.constData());
        // Checked for refusals alone, since the accepted roads may change the order, as the second
        // dispatch does.
        QCOMPARE(orderState(), orderBefore);
    } else if (road == u"re-dispatch") {
        // The stop has gone out, and the same reply tells in its error that the settled leg kept
        // its miles. Success and notice come together here.
        QCOMPARE(reply.object()["stops"].toArray().size(), 1);
        QVERIFY2(reply.object().value("error").toObject().value("message").toString().contains(named), reply.body.constData());
    } else if (road.endsWith(u"import")) {
        // The new row is stored and the settled one is not updated. The message names the row by
        // its number from 1 and the settlement that holds it.
        QCOMPARE(reply.object()["insertedCount"].toInt(), 1);
        QCOMPARE(reply.object()["updatedCount"].toInt(), 0);
        const QJsonArray errors = reply.object()["errorMessages"].toArray();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().toString().startsWith(u"Row 1: ")
                     && errors.first().toString().contains(QStringLiteral("settlement %1").arg(settlement)),
                 reply.body.constData());
    }
    // The held item is compared in full on all roads, accepted or refused.
    QJsonObject after = get(item).object();
    // The editor's false for a flag without a value is stored as sent.
    if (before["payToOwner"].isNull() && after["payToOwner"] == QJsonValue(false))
        after.insert("payToOwner", QJsonValue::Null);
    QCOMPARE(after, before);
    // The settlement's next save comes to what it paid.
    QCOMPARE(send("PUT", QStringLiteral("settlements/%1").arg(settlement), {}).status, 200);
    QCOMPARE(record(settlement)["total"].toDouble(), total);
}

void TestSettlementRoutes::deleteFreesItems()
{
    freshDemo();
    const qint64 driverSettlement = saved("Driver");
    const qint64 held = firstOf("fuel-card-transactions/list?limit=0&fields=id,settlementId",
                                [&](const QJsonObject &row) { return row["settlementId"].toInteger() == driverSettlement; });
    QVERIFY(held > 0);
    // Sent without a body through call(). The item that it held is read directly afterwards and
    // must be free for another settlement.
    QCOMPARE(m_server.call("DELETE", QStringLiteral("settlements/%1").arg(driverSettlement), {}, m_admin).status, 200);
    QVERIFY(get(QStringLiteral("fuel-card-transactions/%1").arg(held)).object()["settlementId"].isNull());
    // An owner's settlement goes alone: its pair keeps its movements and forgets the pair.
    const qint64 pair = saved("Driver", "Owen Ownby");
    QCOMPARE(m_server.call("DELETE", QStringLiteral("settlements/%1").arg(saved("Owner")), {}, m_admin).status, 200);
    QVERIFY(record(pair)["pairedSettlementId"].isNull());
    QCOMPARE(get(QStringLiteral("settlements/%1/orders").arg(pair)).json().array().size(), 1);
}

void TestSettlementRoutes::savedSettlementSave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("total");      // after the save; -1: unchanged
    // The demo's staff settlement: a flat 650.00 less a charge of 25.00.
    QTest::newRow("paycheck and its total") << "Staff" << QJsonObject{{"paycheck", 700}, {"total", 675}} << 200 << 675.0;
    // The sent total may be one cent off, but the server stores its own 675.00 and not the 675.01.
    QTest::newRow("a cent off is rounding") << "Staff" << QJsonObject{{"paycheck", 700}, {"total", 675.01}} << 200 << 675.0;
    QTest::newRow("two cents off") << "Staff" << QJsonObject{{"paycheck", 700}, {"total", 675.02}} << 409 << -1.0;
    // Without a total there is nothing to compare, and the server works it out: 700.50 - 25 =
    // 675.50.
    QTest::newRow("no total: worked out") << "Staff" << QJsonObject{{"paycheck", 700.5}} << 200 << 675.5;
    QTest::newRow("paycheck no number") << "Staff" << QJsonObject{{"paycheck", "a lot"}} << 400 << -1.0;
    // Accepted, yet without effect: a driver's paycheck comes from his legs, so the sent figures
    // are passed over and his total stays.
    QTest::newRow("a driver's paycheck is the server's") << "Driver" << QJsonObject{{"paycheck", 5000}, {"total", 5000}} << 200 << -1.0;
    QTest::newRow("groups no array") << "Driver" << QJsonObject{{"driverGroups", "1,2"}} << 400 << -1.0;
    QTest::newRow("a group of no one") << "Driver" << QJsonObject{{"driverGroups", QJsonArray{QJsonObject{{"id", 999999}}}}} << 400 << -1.0;
    QTest::newRow("date no date") << "Carrier" << QJsonObject{{"date", "31/12/2026"}} << 400 << -1.0;
    // Null stands for a date field left empty. The stored date is kept, while a text that is no
    // date is refused in the row above.
    QTest::newRow("an empty date keeps it") << "Carrier" << QJsonObject{{"date", QJsonValue()}} << 200 << -1.0;
    QTest::newRow("pay-to vendor of no one") << "Driver" << QJsonObject{{"payToId", "999999"}} << 400 << -1.0;
    QTest::newRow("pay-to vendor as text") << "Driver" << QJsonObject{{"payToId", "1"}} << 200 << -1.0;
}

void TestSettlementRoutes::savedSettlementSave()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(double, total);
    freshDemo();
    const qint64 id = saved(type);
    const QJsonObject before = record(id);
    const Reply reply = send("PUT", QStringLiteral("settlements/%1").arg(id), body);
    QCOMPARE(reply.status, status);
    const QJsonObject after = record(id);
    // A negative expectation means that the total has to be the one from before the save; no row
    // expects a negative total of its own.
    QCOMPARE(after["total"].toDouble(), total < 0 ? before["total"].toDouble() : total);
    // Holds for all rows, those that send a date included: one of them is refused and the other
    // sends none.
    QCOMPARE(after["date"], before["date"]);
    // The vendor's id was sent as text and has to be stored as the number 1.
    if (body.contains("payToId") && status == 200)
        QCOMPARE(after["vendorId"].toInteger(), 1);
}

// What a settlement paid stays paid: its driver's pay method, rate or deductions
// changed afterwards, the settlement saved with nothing changed (or only its date)
// keeps its paycheck, its deductions, its total and its legs' pay, and so does its owner's.
void TestSettlementRoutes::settledPayOutlivesRateChange_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QJsonObject>("changed");   // the driver's record after the settlement
    QTest::addColumn<bool>("seeded");           // the demo's own settlement, else one saved now
    QTest::addColumn<double>("flatRate");
    const auto pay = [](const char *method, double value) { return QJsonObject{{"payMethod", method}, {"payValue", value}}; };
    QTest::newRow("per mile") << "Miles Carter" << pay("Miles", 1.2) << false << -1.0;
    QTest::newRow("loaded miles") << "Lena Lowe" << pay("LoadedMiles", 1.4) << false << -1.0;
    QTest::newRow("percent") << "Percy Grant" << pay("Percent", 45) << false << -1.0;
    QTest::newRow("guaranteed miles") << "Gus Garant" << pay("GuaranteedMiles", 1) << false << -1.0;
    QTest::newRow("percent with an owner's share") << "Owen Ownby" << pay("Percent", 35) << false << -1.0;
    // The method itself changes here, from a flat salary of one unit at 1,200 to a percentage. The
    // settlement must not look for a percentage of legs it was not paid by.
    QTest::newRow("flat salary, then percent") << "Flora Salas" << pay("Percent", 30) << false << 1200.0;
    QTest::newRow("fuel cards and tolls no longer deducted")
        << "Miles Carter" << QJsonObject{{"fuelCardDeducted", "None"}, {"deductTolls", "None"}} << false << -1.0;
    QTest::newRow("the demo's own, percent") << "Owen Ownby" << pay("Percent", 35) << true << -1.0;
    // Without a name, saved() gives the demo's driver whose settlement holds a fuel-card
    // transaction. Ending the deduction would remove that amount if it were worked out anew.
    QTest::newRow("the demo's own, fuel cards no longer deducted")
        << "" << QJsonObject{{"fuelCardDeducted", "None"}, {"deductTolls", "None"}} << true << -1.0;
}

void TestSettlementRoutes::settledPayOutlivesRateChange()
{
    QFETCH(QString, driver);
    QFETCH(QJsonObject, changed);
    QFETCH(bool, seeded);
    QFETCH(double, flatRate);
    freshDemo();
    // No name: the demo's driver whose settlement holds a fuel-card transaction.
    qint64 id = seeded ? saved("Driver", driver) : 0;
    const qint64 driverId = driver.isEmpty() ? record(id)["driverId"].toInteger() : idOf("driver-list", driver);
    QVERIFY(driverId > 0);
    if (!seeded) {
        // A flat rate goes with one unit, and a rate of -1 with units of -1, so that rate and
        // units are either both set or both unset.
        const Reply made = send("POST", "settlements", saveBody(driverId, flatRate, flatRate < 0 ? -1 : 1));
        QCOMPARE(made.status, 200);
        id = made.object()["id"].toInteger();
    }
    QVERIFY(id > 0);
    // Gathers the money of a settlement and of its pair, with the pay and the method's name on
    // each leg. The date is left out on purpose: one of the saves below changes it.
    const auto state = [this](qint64 settlement) {
        QJsonObject figures;
        for (const qint64 held : {settlement, record(settlement)["pairedSettlementId"].toInteger()}) {
            // A settlement without a pair gives 0 for the second id, which is skipped.
            if (held <= 0)
                continue;
            const QJsonObject saved = record(held);
            QJsonArray legs;
            for (const QJsonValue &row : get(QStringLiteral("settlements/%1/orders/list").arg(held)).object()["items"].toArray())
                legs.append(QJsonArray{row["id"], row["paycheck"], row["payMethodName"]});
            figures.insert(QString::number(held), QJsonObject{{"paycheck", saved["paycheck"]}, {"total", saved["total"]},
                                                              {"grossTotal", saved["grossTotal"]}, {"fuelCards", saved["fuelCards"]},
                                                              {"tolls", saved["tolls"]}, {"legs", legs}});
        }
        return figures;
    };
    const QJsonObject before = state(id);
    // A settlement of 0 would stay 0 whatever was recalculated, so the comparison at the end needs
    // a real amount.
    QVERIFY(record(id)["total"].toDouble() != 0);
    const QString driverPath = QStringLiteral("drivers/%1").arg(driverId);
    const QJsonObject was = get(driverPath).object();
    // Takes the old values of exactly the fields that the row changes, before they are changed, so
    // the guard writes back no more than that.
    QJsonObject back;
    for (auto it = changed.begin(); it != changed.end(); ++it)
        back.insert(it.key(), was.value(it.key()));
    QCOMPARE(send("PUT", driverPath, changed).status, 200);
    const auto restore = qScopeGuard([&] { send("PUT", driverPath, back); });
    // Two saves one after the other: an empty one and one with a new date. Both make the server go
    // over the settlement while the driver's record already says something else.
    for (const QJsonObject &body : {QJsonObject{}, QJsonObject{{"date", QDate::currentDate().addDays(-1).toString(Qt::ISODate)}}})
        QCOMPARE(send("PUT", QStringLiteral("settlements/%1").arg(id), body).status, 200);
    // Compared after both saves, so a change by either of them is found.
    QCOMPARE(state(id), before);
}

// A driver paid by percent is paid his share of an order dispatched stop by stop:
// its loaded leg carries the order's gross pay, through to his settlement's paycheck.
void TestSettlementRoutes::percentOfDispatchedLeg()
{
    freshDemo();
    // The seeded driver, who has a truck, paid 88 % of his loads' gross pay.
    const qint64 driver = record(saved("Driver"))["driverId"].toInteger();
    const auto percent = paidBy(driver, "Percent:88");
    const qint64 order = orderOfDriver(driver);
    QVERIFY(order > 0);
    const QString path = QStringLiteral("orders/%1").arg(order);
    // The gross pay is put on the order, not on a leg. The dispatch below has to carry it over.
    QCOMPARE(send("PUT", path, {{"payUnit", 1955.0}}).status, 200);
    // A trip nobody planned yet: the order holds no legs before its dispatch makes them.
    for (const QJsonValue &row : get(path + QStringLiteral("/movements/list?limit=0")).object()["items"].toArray())
        QCOMPARE(m_server.call("DELETE", QStringLiteral("%1/movements/%2").arg(path).arg(row["id"].toInteger()), {}, m_admin).status, 200);
    // Read after the legs are gone, so the stops are those of an order without planned legs.
    const QJsonArray stops = get(path + QStringLiteral("/prepare-dispatch")).object()["stops"].toArray();
    for (const QJsonValue &stop : stops) {
        // One press for each stop, both at the same miles. The stops send a gross pay of 0, and
        // the loaded leg must still come out with the order's 1,955.
        const Reply sent = dispatch(order, {QJsonObject{{"id", stop["stopId"]}, {"grossPay", 0}}}, 371.1);
        QVERIFY2(sent.status == 200, sent.body.constData());
    }
    // Its loaded leg carries the order's gross pay.
    QJsonObject leg;
    for (const QJsonValue &row : get(path + QStringLiteral("/movements/list?limit=0")).object()["items"].toArray()) {
        if (row["status"].toString() == u"Loaded")
            leg = row.toObject();
    }
    QCOMPARE(leg["payUnit"].toDouble(), 1955.0);
    // Taken into the driver's settlement, it pays him his 88 %.
    const qint64 settlement = saved("Driver");
    // Taken before the leg is attached: the settlement already pays other legs, so the growth is
    // what counts.
    const double paycheck = record(settlement)["paycheck"].toDouble();
    QCOMPARE(send("POST", QStringLiteral("settlements/%1/movements/%2").arg(settlement).arg(leg["id"].toInteger())).status, 200);
    // Adds up the pay of this order's legs within the settlement. An empty leg of the same order
    // has to add nothing for the sum to fit.
    double paid = 0;
    for (const QJsonValue &row : get(QStringLiteral("settlements/%1/orders/list").arg(settlement)).object()["items"].toArray()) {
        if (row["orderId"].toInteger() == order)
            paid += row["paycheck"].toDouble();
    }
    // 88 % of 1,955 is 1,720.40.
    QCOMPARE(paid, 1720.4);
    QCOMPARE(qRound64(record(settlement)["paycheck"].toDouble() * 100), qRound64((paycheck + 1720.4) * 100));
}

void TestSettlementRoutes::savedRecordRights()
{
    // Uses the settlement of the seeded driver as the case before left it; the rights do not
    // depend on its figures.
    const qint64 id = saved("Driver");
    const QString path = QStringLiteral("settlements/%1").arg(id);
    // A viewer opens the record with its groups, its tables and its document, and changes nothing.
    const Headers viewer = userWith({"settlements_view"});
    // The groups and the extra figures are asked for in the query, the way the open record reads
    // them, and a view right has to be enough for both.
    const Reply opened = m_server.call("GET", path + R"(?extraData=true&relations={"driverGroups":true}&mergeRelations=true)", {}, viewer);
    QCOMPARE(opened.status, 200);
    QVERIFY(opened.object()["driverGroups"].isArray());
    QVERIFY(opened.object()["extraData"].toObject().contains("grossPayTotal"));
    // All of these only read: the groups to choose from, the tables, the counters, the document
    // and the mail. Each has to open with the view right alone.
    for (const QString &readable : {QStringLiteral("drivers/groups"), path + QStringLiteral("/fuel-card-transactions/list"), path + QStringLiteral("/orders"),
                                    path + QStringLiteral("/counters?tabs=tollTransactions"), path + QStringLiteral("/file"), path + QStringLiteral("/email")})
        QCOMPARE(m_server.call("GET", readable, {}, viewer).status, 200);
    // The same user is refused a save, the taking in of an item and a delete, each with an
    // otherwise plain request.
    QCOMPARE(m_server.call("PUT", path, "{}", viewer).status, 403);
    QCOMPARE(m_server.call("POST", path + "/tolls/1", "{}", viewer).status, 403);
    QCOMPARE(m_server.call("DELETE", path, {}, viewer).status, 403);
    // An editor changes it but does not delete it; a dispatcher does not open it.
    const Headers editor = userWith({"settlements_view", "settlements_edit"});
    QCOMPARE(m_server.call("PUT", path, "{}", editor).status, 200);
    // Editing and deleting are separate rights: the empty save above goes through for this user
    // and the delete does not. The record is therefore still there for the dispatcher's request
    // below.
    QCOMPARE(m_server.call("DELETE", path, {}, editor).status, 403);
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QCOMPARE(m_server.call("GET", path, {}, dispatcher).status, 403);
}

// Starts the case without a graphical application, since it works through HTTP and reads text from
// the documents. The include after it is needed because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettlementRoutes)
#include "tst_settlementroutes.moc"
