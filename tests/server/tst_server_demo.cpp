// The demo seed as a new user meets it, over real HTTP on 127.0.0.1: every record
// of every collection in both demo tenants reads back and writes back unchanged,
// every id it holds names a record that exists, and its stored totals are what
// their parts come to; and the walks the demo is tried with: a stop of the first
// order saved, the EDI tender answered, a settlement given its driver's free
// fuel-card transaction, the coordinators of the reports, the old ELD account.
#include "standinserver.h"

#include "server/catalogue/tablecatalogue.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/rightsguard.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

// Id fields that name a record of another collection without a declared relation.
const QHash<QString, QString> &idFields()
{
    static const QHash<QString, QString> fields{
        {"locationId", "locations"},        {"locationEndId", "locations"},   {"pickupLocationId", "locations"},
        {"deliveryLocationId", "locations"}, {"startPointLocationId", "locations"},
        {"billingPickupId", "locations"},   {"billingDeliveryId", "locations"}, {"driverId", "drivers"},
        {"coDriverId", "drivers"},          {"truckId", "trucks"},            {"trailerId", "trailers"},
        {"orderId", "orders"},              {"customerId", "customers"},      {"billCustomerId", "customers"},
        {"carrierId", "carriers"},          {"companyId", "companies"},       {"invoicingCompanyId", "companies"},
        {"vendorId", "vendors"},            {"dispatcherId", "users"},        {"settlementId", "settlements"},
        {"carrierSettlementId", "settlements"}, {"payToId", "vendors"},       {"payToOwnerId", "vendors"},
        {"tenderId", "edi-tenders"},        {"pairedStopId", "order-stops"},  {"driverChargeId", "driver-charges"},
    };
    return fields;
}

// Stored fields the server keeps itself, which the client never sends.
const QHash<QString, QStringList> &serverKept()
{
    static const QHash<QString, QStringList> kept{{"service-providers", {"additionalData"}}};
    return kept;
}

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

bool sameMoney(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

} // namespace

class TestServerDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRecordWritesBackAndNamesWhatExists_data();
    void everyRecordWritesBackAndNamesWhatExists();
    void ordersComeToTheirParts();
    void orderDatesInOrder();
    void dashboardShowsTodaysLoads();
    void providerKeysBesideTheirLinks();
    void accountingRecordsOfTheirOwn_data();
    void accountingRecordsOfTheirOwn();
    void nullsReadBack_data();
    void nullsReadBack();
    void stopOfTheFirstOrderSaved();
    void tenderAnsweredOnce();
    void settlementTakesItsDriversFreeCard();
    void coordinatorsAreTheDispatchers();
    void oldEldAccountSavedInactive();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    QJsonArray all(const QString &path, const Headers &headers, const QString &fields = QStringLiteral("id")) const
    {
        const QJsonDocument reply = get(path + QStringLiteral("?skipCount=true&fields=") + fields, headers).json();
        return reply.isArray() ? reply.array() : reply.object().value("items").toArray();
    }
    // The record of a collection whose field holds the text (0: none).
    qint64 idWhere(const QString &collection, const QString &field, const QString &text, const Headers &headers) const
    {
        for (const QJsonValue &row : all(collection, headers, QStringLiteral("id,") + field)) {
            if (row.toObject().value(field).toString() == text)
                return idOf(row.toObject().value("id"));
        }
        return 0;
    }
    // The ids of a collection in the session's tenant, read once.
    const QSet<qint64> &idsOf(const QString &tenant, const QString &collection)
    {
        const QString key = tenant + u'|' + collection;
        if (!m_ids.contains(key)) {
            QSet<qint64> ids;
            for (const QJsonValue &row : all(collection, m_sessions.value(tenant)))
                ids.insert(idOf(row.toObject().value("id")));
            m_ids.insert(key, ids);
        }
        return m_ids[key];
    }

    StandInServer m_server;
    QHash<QString, Headers> m_sessions;
    QHash<QString, QSet<qint64>> m_ids;
};

void TestServerDemo::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    // The settlements' history as the demo's own start makes it.
    QCOMPARE(m_server.call("POST", "/test-control/settlement-demo").status, 200);
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        const Headers session = StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(),
                            QString::fromLatin1(tenant)));
        QVERIFY(!session.isEmpty());
        m_sessions.insert(QString::fromLatin1(tenant), session);
    }
    standin::TableCatalogue::declare(standin::CollectionCatalogue::instance());
}

// Each writable collection: every record of both tenants, read and written back as
// it read (its stored fields, secrets left out), is accepted, and every id it holds
// names a record of the collection it points to (or is empty).
void TestServerDemo::everyRecordWritesBackAndNamesWhatExists_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("idKeys");
    QTest::addColumn<QStringList>("idTargets");
    const standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    for (const standin::CollectionSchema *schema : catalogue.all()) {
        if (schema->isReadOnly() || schema->isInternal() || schema->path().contains(u'/')
            || schema->path() == QLatin1String("zips"))
            continue;
        // Collections nobody edits by their own path (the dashboard keeps its shortcuts itself).
        const QString editKey = standin::RightsGuard::key(*schema, standin::RightsGuard::Action::Edit);
        if (editKey != standin::RightsGuard::administratorKey() && standin::RightsGuard::rightNumber(editKey) < 0)
            continue;
        QStringList fields, idKeys, idTargets;
        for (const standin::FieldSpec &field : schema->fieldList()) {
            if (field.name == QLatin1String("id") || !field.isStored() || field.isSecret()
                || serverKept().value(schema->path()).contains(field.name))
                continue;
            fields.append(field.name);
            if (const auto target = idFields().constFind(field.name); target != idFields().cend()) {
                idKeys.append(field.name);
                idTargets.append(target.value());
            }
        }
        for (const standin::RelationSpec &relation : schema->relations()) {
            if (relation.kind != standin::RelationSpec::Kind::ToOne || relation.targetKey != QLatin1String("id")
                || idKeys.contains(relation.key) || !catalogue.find(relation.target))
                continue;
            idKeys.append(relation.key);
            idTargets.append(relation.target);
        }
        QTest::newRow(qPrintable(schema->path())) << schema->path() << fields << idKeys << idTargets;
    }
}

void TestServerDemo::everyRecordWritesBackAndNamesWhatExists()
{
    QFETCH(QString, collection);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, idKeys);
    QFETCH(QStringList, idTargets);

    QStringList faults;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        const Headers &session = it.value();
        for (const QJsonValue &row : all(collection, session)) {
            const qint64 id = idOf(row.toObject().value("id"));
            const QString path = QStringLiteral("%1/%2").arg(collection).arg(id);
            const Reply read = get(path, session);
            if (read.status != 200) {
                faults.append(QStringLiteral("%1 %2: GET %3").arg(it.key(), path).arg(read.status));
                continue;
            }
            const QJsonObject record = read.object();
            for (qsizetype i = 0; i < idKeys.size(); ++i) {
                const qint64 named = idOf(record.value(idKeys.at(i)));
                if (named > 0 && !idsOf(it.key(), idTargets.at(i)).contains(named))
                    faults.append(QStringLiteral("%1 %2: \"%3\" names %4/%5, which does not exist")
                                      .arg(it.key(), path, idKeys.at(i), idTargets.at(i))
                                      .arg(named));
            }
            QJsonObject body;
            for (const QString &field : fields) {
                if (record.contains(field))
                    body.insert(field, record.value(field));
            }
            const Reply written = send("PUT", path, body, session);
            if (written.status != 200)
                faults.append(QStringLiteral("%1 %2 written back: %3 %4")
                                  .arg(it.key(), path)
                                  .arg(written.status)
                                  .arg(QString::fromUtf8(written.body.left(200))));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Every order's total is its rate and accessorials, and an order that lists charges
// for its customer counts exactly those as its accessorials.
void TestServerDemo::ordersComeToTheirParts()
{
    QStringList faults;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        QHash<qint64, double> fees;
        for (const QJsonValue &row : all("order-charges", it.value(), "orderId,total,customerCharge,quantity,rate")) {
            const QJsonObject charge = row.toObject();
            if (!charge.value("quantity").isNull()
                && !sameMoney(charge.value("total").toDouble(),
                              charge.value("quantity").toDouble() * charge.value("rate").toDouble()))
                faults.append(QStringLiteral("%1 order-charges/%2: \"total\" is not quantity times rate")
                                  .arg(it.key())
                                  .arg(idOf(charge.value("id"))));
            if (charge.value("customerCharge").toBool()) {
                fees[idOf(charge.value("orderId"))] += charge.value("total").toDouble();
            }
        }
        for (const QJsonValue &row : all("orders", it.value(), "id,rate,accessorialsTotal,orderTotal")) {
            const QJsonObject order = row.toObject();
            const qint64 id = idOf(order.value("id"));
            const double accessorials = order.value("accessorialsTotal").toDouble();
            if (!sameMoney(accessorials, fees.value(id)))
                faults.append(QStringLiteral("%1 orders/%2: \"accessorialsTotal\" %3, its customer charges %4")
                                  .arg(it.key())
                                  .arg(id)
                                  .arg(accessorials)
                                  .arg(fees.value(id)));
            if (!order.value("orderTotal").isNull()
                && !sameMoney(order.value("orderTotal").toDouble(), order.value("rate").toDouble() + accessorials))
                faults.append(QStringLiteral("%1 orders/%2: \"orderTotal\" is not rate plus accessorials")
                                  .arg(it.key())
                                  .arg(id));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Every order is picked up before it is delivered, and one that says it was
// delivered or invoiced says so of a day that has come.
void TestServerDemo::orderDatesInOrder()
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QStringList done{"Delivered", "Invoiced", "Completed"};
    QStringList faults;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        for (const QJsonValue &row : all("orders", it.value(), "id,status,shipperDateFrom,consigneeDateFrom,emailSentDate")) {
            const QJsonObject order = row.toObject();
            const QString pickup = order.value("shipperDateFrom").toString();
            const QString delivery = order.value("consigneeDateFrom").toString();
            const QString sent = order.value("emailSentDate").toString();
            const QString name = QStringLiteral("%1 orders/%2").arg(it.key()).arg(idOf(order.value("id")));
            if (!pickup.isEmpty() && !delivery.isEmpty() && delivery < pickup)
                faults.append(name + QStringLiteral(": delivered %1 before its pickup %2").arg(delivery, pickup));
            if (done.contains(order.value("status").toString()) && delivery > now)
                faults.append(name + QStringLiteral(": %1 on %2").arg(order.value("status").toString(), delivery));
            if (!sent.isEmpty() && (sent > now || (!delivery.isEmpty() && sent < delivery)))
                faults.append(name + QStringLiteral(": invoice sent %1, delivered %2").arg(sent, delivery));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The administrator's first page has figures: today (the default range) holds open
// orders by pickup, whatever the hour of the company's day.
void TestServerDemo::dashboardShowsTodaysLoads()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const Reply orders = get("widgets/orders", admin);
    QCOMPARE(orders.status, 200);
    QVERIFY2(!orders.json().array().isEmpty(), orders.body.constData());
    const QJsonArray dispatch = get("widgets/dispatch", admin).json().array();
    QCOMPARE(dispatch.at(0).toObject().value("title").toString(), QStringLiteral("Loads"));
    QVERIFY(dispatch.at(0).toObject().value("value").toInt() > 0);
}

// A provider's own key named like one of the record's links reads back in the
// provider's record: the driver number of the Pilot Flying J transaction.
void TestServerDemo::providerKeysBesideTheirLinks()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const qint64 id = idWhere("fuel-card-transactions", "provider", "PilotFlyJ", admin);
    QVERIFY(id > 0);
    const QJsonObject record = get(QStringLiteral("fuel-card-transactions/%1?extraData=true").arg(id), admin).object();
    QVERIFY(record.value("driverId").toInteger() > 0);
    QCOMPARE(record.value("extraData").toObject().value("originalTransaction").toObject().value("driver").toString(),
             QStringLiteral("D-204"));
}

// What the accounting exports carry into the company files, in both tenants: the
// accounts and services have texts of their own, never a field's name (or the
// record's kind) with a number; an account belongs to a company, has its class and
// type, and reads as linked only where a link of its company says so; every link
// names a record and a company.
void TestServerDemo::accountingRecordsOfTheirOwn_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("others");
    QTest::newRow("accounts") << "accounts" << "Account" << QStringList{"name", "accountName", "accountNumber", "qbListId"}
                              << "companyId,accountClass,accountType";
    QTest::newRow("services") << "services" << "Service" << QStringList{"name", "description"} << "price";
    QTest::newRow("links") << "quickbooks" << "Quickbook" << QStringList{"qbListId"} << "itemId,companyId";
}

void TestServerDemo::accountingRecordsOfTheirOwn()
{
    QFETCH(QString, collection);
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    QFETCH(QString, others);
    QStringList faults;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        const QJsonArray links = all("quickbooks", it.value(), "id,itemType,itemId,companyId,qbListId");
        const QJsonArray records = all(collection, it.value(), QStringLiteral("id,%1,").arg(others) + texts.join(u','));
        QVERIFY(!records.isEmpty());
        for (const QJsonValue &value : records) {
            const QJsonObject record = value.toObject();
            const QString named = QStringLiteral("%1 %2/%3").arg(it.key(), collection).arg(idOf(record.value("id")));
            for (const QString &text : texts) {
                const QString filler = QStringLiteral("^(%1|%2) \\d+$").arg(text.left(1).toUpper() + text.mid(1), kind);
                if (record.value(text).toString().contains(QRegularExpression(filler)))
                    faults.append(QStringLiteral("%1: \"%2\" is \"%3\"").arg(named, text, record.value(text).toString()));
            }
            if (collection == QLatin1String("quickbooks")) {
                if (idOf(record.value("itemId")) <= 0 || idOf(record.value("companyId")) <= 0)
                    faults.append(named + QStringLiteral(": names no record or company"));
                continue;
            }
            if (collection != QLatin1String("accounts"))
                continue;
            if (idOf(record.value("companyId")) <= 0 || record.value("accountClass").toString().isEmpty()
                || record.value("accountType").toString().isEmpty())
                faults.append(named + QStringLiteral(": no company, class or type"));
            const QString listId = record.value("qbListId").toString();
            const bool linked = std::any_of(links.begin(), links.end(), [&](const QJsonValue &link) {
                const QJsonObject row = link.toObject();
                return row.value("itemType").toInt() == 5 && idOf(row.value("itemId")) == idOf(record.value("id"))
                    && idOf(row.value("companyId")) == idOf(record.value("companyId"))
                    && row.value("qbListId").toString() == listId;
            });
            if (!listId.isEmpty() && !linked)
                faults.append(QStringLiteral("%1: reads as linked to \"%2\" without a link").arg(named, listId));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A record read, changed in one field and written back: the nulls it read stand for
// no value, and a null never clears an enumeration the record holds.
void TestServerDemo::nullsReadBack_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("changed");
    // The third driver's tolls are not deducted; the fourth's choice was never made.
    QTest::newRow("enumeration without a value") << "drivers/4" << "deductTolls" << "comments";
    QTest::newRow("enumeration with a value") << "drivers/3" << "deductTolls" << "comments";
    QTest::newRow("account choice without a value") << "eld-providers/1" << "matchDocumentBy" << "name";
    QTest::newRow("amount of an order without one") << "orders/92" << "cargoValue" << "dispatchNotes";
}

void TestServerDemo::nullsReadBack()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, changed);
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const QJsonObject before = get(path, admin).object();
    QVERIFY2(before.contains(field), qPrintable(path));
    const Reply written = send("PUT", path, {{field, QJsonValue::Null}, {changed, "Read back"}}, admin);
    QVERIFY2(written.status == 200, written.body.constData());
    const QJsonObject after = get(path, admin).object();
    QCOMPARE(after.value(changed).toString(), QStringLiteral("Read back"));
    QCOMPARE(after.value(field), before.value(field));
}

// The stop editor's save of each of the first order's stops: the stop names a
// location that opens, and comes back with the window it was given.
void TestServerDemo::stopOfTheFirstOrderSaved()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const QJsonArray stops = get("orders/1/stops/list?sort=priority", admin).object().value("items").toArray();
    QVERIFY(!stops.isEmpty());
    for (const QJsonValue &value : stops) {
        const QJsonObject stop = value.toObject();
        const qint64 id = idOf(stop.value("id"));
        QVERIFY2(!stop.value("type").toString().isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(get(QStringLiteral("locations/%1").arg(idOf(stop.value("locationId"))), admin).status, 200);
        const QString to = stop.value("scheduledDateTo").toString();
        QVERIFY2(!to.isEmpty() && to >= stop.value("scheduledDateFrom").toString(), qPrintable(QString::number(id)));
        QJsonObject edited = stop;
        edited.remove("id");
        edited.insert("comments", "Gate 4, call ahead");
        const Reply saved = send("PUT", QStringLiteral("orders/1/stops/%1").arg(id), edited, admin);
        QVERIFY2(saved.status == 200, saved.body.constData());
        QCOMPARE(saved.object().value("comments").toString(), QStringLiteral("Gate 4, call ahead"));
        QCOMPARE(saved.object().value("scheduledDateTo").toString(), to);
    }
}

// The demo's tender on an order is offered and can be accepted, once.
void TestServerDemo::tenderAnsweredOnce()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const qint64 tender = idWhere("edi-tenders", "loadNumber", "EDI-40101", admin);
    QVERIFY(tender > 0);
    const QString path = QStringLiteral("edi-tenders/%1/accept").arg(tender);
    const Reply accepted = send("POST", path, {}, admin);
    QVERIFY2(accepted.status == 200, accepted.body.constData());
    QVERIFY(accepted.object().value("accepted").toBool());
    QCOMPARE(send("POST", path, {}, admin).status, 409);
}

// The driver settlement of the history takes its driver's free fuel-card
// transaction of its period (dated on or before its cutoff).
void TestServerDemo::settlementTakesItsDriversFreeCard()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const qint64 settlementId = 5;
    const QJsonObject settlement = get(QStringLiteral("settlements/%1").arg(settlementId), admin).object();
    QCOMPARE(settlement.value("type").toString(), QStringLiteral("Driver"));
    const qint64 driver = idOf(settlement.value("driverId"));
    const QString cutoff = settlement.value("cutoffDate").toString().left(10);
    qint64 free = 0;
    for (const QJsonValue &row : all("fuel-card-transactions", admin, "id,driverId,settlementId,transactionDate")) {
        const QJsonObject card = row.toObject();
        if (idOf(card.value("driverId")) == driver && idOf(card.value("settlementId")) == 0
            && card.value("transactionDate").toString().left(10) <= cutoff)
            free = idOf(card.value("id"));
    }
    QVERIFY2(free > 0, qPrintable(QStringLiteral("no free transaction of driver %1 up to %2").arg(driver).arg(cutoff)));
    const Reply added =
        send("POST", QStringLiteral("settlements/%1/fuel-card-transactions/%2").arg(settlementId).arg(free), {}, admin);
    QVERIFY2(added.status == 200, added.body.constData());
    QCOMPARE(idOf(get(QStringLiteral("fuel-card-transactions/%1").arg(free), admin).object().value("settlementId")),
             settlementId);
}

// The reports' plain coordinator list is the fleet's dispatchers.
void TestServerDemo::coordinatorsAreTheDispatchers()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    QStringList names;
    for (const QJsonValue &row : get("users/coordinators/short-list", admin).json().array())
        names.append(row.toObject().value("name").toString());
    QCOMPARE(names, (QStringList{"Avery Stone", "Blake Rivera", "Casey Nguyen"}));
}

// An administrator opens the switched-off ELD account and saves it as it is, and
// then unticked once more.
void TestServerDemo::oldEldAccountSavedInactive()
{
    const Headers admin = m_sessions.value(QString::fromLatin1(StandInServer::kFreightTenant));
    const qint64 id = idWhere("eld-providers", "name", "Old account", admin);
    QVERIFY(id > 0);
    QJsonObject account = get(QStringLiteral("eld-providers/%1").arg(id), admin).object();
    for (const QString &key : account.keys()) {
        if (key == QLatin1String("id") || key.startsWith(QLatin1String("has")) || key == QLatin1String("companyName"))
            account.remove(key);
    }
    account.insert("active", false);
    const Reply saved = send("PUT", QStringLiteral("eld-providers/%1").arg(id), account, admin);
    QVERIFY2(saved.status == 200, saved.body.constData());
    QCOMPARE(saved.object().value("active").toBool(true), false);
}

QTEST_GUILESS_MAIN(TestServerDemo)
#include "tst_server_demo.moc"
