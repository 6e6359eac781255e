// The demo seed as ./run starts it (every one of its parts, no test control), over
// real HTTP on 127.0.0.1, in both demo tenants and every collection: every id a
// record holds names a record of its tenant, every name it shows of a linked record
// is that record's name, it holds no generated filler text, it passes the
// required-field check of its own editor (the client's editor window loading it),
// its stops run in route order on its order's days, no tender is two orders', and a
// write-back of its own values changes nothing (its stored totals are what their
// parts come to); and the walks the demo is tried with: a stop of the first order
// saved, the EDI tender answered, a settlement given its driver's free fuel-card
// transaction, the coordinators of the reports, the old ELD account.
//
// A failing check lists what it found, grouped by tenant, collection and fault,
// with the records' ids, so that the message says what to mend.
#include "../network/networkfixture.h"
#include "editorrequiredfields.h"
#include "standinserver.h"
#include "temporaryhome.h"

#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/startup/startup.h"
#include "server/catalogue/tablecatalogue.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/rightsguard.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <algorithm>
#include <cmath>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

const QStringList kTenants{QString::fromLatin1(StandInServer::kFreightTenant),
                           QString::fromLatin1(StandInServer::kLogisticsTenant)};

// Where an id field points: the collection and the field of its records the id
// matches (their "id", or another key such as the users' "accountId").
struct Target
{
    QString collection;
    QString key = QStringLiteral("id");
};

// Id fields that name a record of another collection without a declared relation,
// look-up or parent, by the field's name ...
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
        {"accidentId", "accidents"},        {"accountId", "accounts"},        {"chargesCodeId", "charges-codes"},
        {"claimId", "claims"},              {"coDriverSettlementId", "settlements"}, {"coordinatorId", "users"},
        {"driverPayToOwnerId", "vendors"},  {"coDriverPayToOwnerId", "vendors"}, {"driverGroupId", "driver-groups"},
        {"truckGroupId", "truck-groups"},   {"orderGroupId", "order-groups"}, {"eldProviderId", "eld-providers"},
        {"generalOrderId", "orders"},       {"ltlOrderId", "orders"},         {"lastMovementOrderId", "orders"},
        {"maintenanceId", "maintenances"},  {"multipointInspectionId", "multipoint-inspections"},
        {"movementId", "movements"},        {"negativeSettlementId", "settlements"},
        {"negativeDriverChargeId", "driver-charges"}, {"negativeCarrierChargeId", "carrier-charges"},
        {"negativeUserChargeId", "user-charges"}, {"outboundInspectionId", "vehicle-inspections"},
        {"pairedSettlementId", "settlements"}, {"partnershipId", "edi-partnerships"}, {"planningUserId", "users"},
        {"lessorId", "vendors"},            {"lesseeId", "vendors"},          {"ownerId", "vendors"},
        {"stopId", "order-stops"},          {"tenderStopId", "edi-tender-stops"}, {"warehouseId", "warehouses"},
        {"warehouseFromId", "warehouses"},  {"warehouseToId", "warehouses"},  {"workOrderId", "work-orders"},
        {"partId", "parts"},                {"serviceId", "services"},        {"stockOrderId", "stock-orders"},
        {"transitionOrderId", "transition-orders"}, {"userId", "users"}, {"groupId", "driver-groups"},
    };
    return fields;
}

// ... and where one collection's field means another collection than the name says.
const QHash<QString, QString> &collectionIdFields()
{
    static const QHash<QString, QString> fields{
        {"drivers.defaultGroupId", "driver-groups"},
        {"trucks.defaultGroupId", "truck-groups"},
        {"tolls.providerId", "toll-providers"},
        {"eld-hos-states.providerId", "eld-providers"},
        {"driver-charges.recurringChargeId", "driver-recurring-charges"},
        {"settlement-driver-charges.recurringChargeId", "driver-recurring-charges"},
        {"truck-charges.recurringChargeId", "truck-recurring-charges"},
        {"trailer-charges.recurringChargeId", "trailer-recurring-charges"},
        {"user-charges.recurringChargeId", "user-recurring-charges"},
    };
    return fields;
}

// Whole-number fields named like ids that hold no record's id: another system's
// numbers, or records of more than one collection.
bool holdsNoRecordId(const QString &collection, const QString &field)
{
    // The ELD's, QuickBooks' and card providers' numbers, the change log's and links'
    // records of any kind, the highlighting presets of the settings, a stock unit's line.
    static const QSet<QString> fields{"eldId", "qbListId", "fuelCardTransactionId", "itemId", "highlightSetId",
                                      "lineId"};
    static const QSet<QString> ofCollection{
        "users.accountId",  // the user's sign-in account
        "part-log.orderId", // a stock or a work order, by the entry's type
    };
    return fields.contains(field) || ofCollection.contains(collection + u'.' + field);
}

// The accounting connections name accounts by these fields.
bool namesAnAccount(const QString &field)
{
    return field.endsWith(QLatin1String("AccountId"));
}

// Stored fields the server keeps itself, which the client never sends.
// The fields that name the settlement holding an item.
const char *const kHolders[] = {"settlementId", "coDriverSettlementId", "carrierSettlementId"};

const QHash<QString, QStringList> &serverKept()
{
    static const QHash<QString, QStringList> kept{{"service-providers", {"additionalData"}}};
    return kept;
}

// Editors that open no stored record of their own: steps of another editor, new
// records only, the company's settings, or records nobody edits.
const QSet<QString> &editorsWithoutRecords()
{
    static const QSet<QString> names{
        "config",                   // the company's preferences
        "rate_conf_parse_preview",  // a rate confirmation read before it becomes an order
        "post_truck_dat",           // a truck posting sent to a load board
        "orders_quote",             // a new quote (stored quotes open in the order editor)
        "order_dispatch",           // the dispatch step of an order's editor
        "dispatch_empty_move",      // a new empty move
        "driver_pay_method",        // the pay method step of a leg's editor
        "order_bids",               // a new bid (a stored bid is never sent again)
        "truck_odometers",          // a new reading (a stored one is deleted, never changed)
        "trailer_engine_hours",     // a new reading, likewise
        "saint_john",               // the parameters of one factoring submission
        "changes_log",              // read only: nobody edits the change log
    };
    return names;
}

// Look-ups no demo record fills by design, per "<collection>.<key>": a toll
// transponder rides on its truck, so none names a trailer (the field comes with the
// fleet's unit names it shares with the fuel cards, which a reefer's card fills).
bool emptyByDesign(const QString &collection, const QString &key)
{
    return collection == QLatin1String("transponders") && key == QLatin1String("trailerId");
}

// A trailer inspection whose type its editor offers only as its opener asks: the
// trailer page offers the reefer unit's service ("RUPMS") for a reefer trailer ("R")
// by the trailer's type, which the check's opening does not hand over.
bool typeOfferedByOpener(const QJsonObject &inspection, const QJsonObject &trailer)
{
    return inspection.value("type").toString() == QLatin1String("RUPMS") && trailer.value("type").toString() == QLatin1String("R");
}

// Editor names that are not the table name of the collection they edit.
const QHash<QString, QString> &editorCollections()
{
    static const QHash<QString, QString> collections{
        {"order_stop", "order-stops"},         {"sms_history", "text-messages"},
        {"tenders", "edi-tenders"},            {"qb_providers", "quickbooks-providers"},
        {"inspections_violations", "inspection-violations"}, {"loadboard_providers", "load-board-providers"},
    };
    return collections;
}

// The editors of records served under their owner's path ("drivers/<id>/comments").
struct OwnedRecords
{
    QString owner;
    QString segment;
};

std::optional<OwnedRecords> ownedRecordsOf(const QString &editor)
{
    const EditFactory::Declaration declared = EditFactory::declaration(editor);
    if (declared.className == QLatin1String("CommentModel"))
        return OwnedRecords{declared.arguments.value(0), QStringLiteral("comments")};
    if (declared.className == QLatin1String("BaseFileModel")
        || declared.className == QLatin1String("DocumentFileModel"))
        return OwnedRecords{declared.arguments.value(0), QStringLiteral("files")};
    if (declared.className == QLatin1String("ClaimFileModel"))
        return OwnedRecords{QStringLiteral("claims"), QStringLiteral("files")};
    if (declared.className == QLatin1String("OrderFileModel"))
        return OwnedRecords{QStringLiteral("orders"), QStringLiteral("files")};
    return std::nullopt;
}

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

bool sameMoney(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

QString shown(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    if (value.isString())
        return u'"' + value.toString() + u'"';
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 12);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

// Two stored values that read alike: equal, or both no text (null and "" alike).
bool sameValue(const QJsonValue &a, const QJsonValue &b)
{
    const auto none = [](const QJsonValue &value) {
        return value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty());
    };
    return a == b || (none(a) && none(b));
}

// The kind of each value a record holds, which is all an editor's required-field
// check reads of it: which fields are empty, flags and single words (choices) as
// they are, numbers by their sign and size, other texts by the run of letters,
// digits and signs they are made of ("INV-O'HARA-3101" as "a-a'a-9") and their
// length in steps of 20, links as set. Records alike in every value's kind pass or
// fail an editor's check alike, so one of them is checked for all.
QString valueKinds(const QJsonObject &record)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_]{1,40}$"));
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList kinds;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QJsonValue value = it.value();
        QString kind;
        if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty()))
            kind = QStringLiteral("-");
        else if (it.key() == QLatin1String("id") || it.key().endsWith(QLatin1String("Id")))
            kind = QStringLiteral("set");
        else if (value.isBool())
            kind = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isDouble())
            kind = QStringLiteral("%1%2").arg(value.toDouble() < 0 ? u'-' : u'+').arg(
                QString::number(std::llround(std::fabs(value.toDouble()))).size());
        else if (value.isString() && word.match(value.toString()).hasMatch())
            kind = u'"' + value.toString() + u'"';
        else if (value.isString()) {
            QString text = value.toString();
            kind = text.replace(letters, QStringLiteral("a")).replace(digits, QStringLiteral("9"))
                       .replace(blanks, QStringLiteral(" "))
                   + QStringLiteral("/%1").arg(value.toString().size() / 20);
        } else
            kind = shown(value);
        kinds.append(it.key() + u'=' + kind);
    }
    return kinds.join(u'\n');
}

// The day of a stored time in the company's time zone.
QDate companyDay(const QString &stamp)
{
    static const QTimeZone zone(QByteArrayLiteral("America/Chicago"));
    const QDateTime time = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    return time.isValid() ? time.toTimeZone(zone).date() : QDate();
}

// What one check found, grouped by fault: each group names the tenant, the
// collection and what is wrong, and lists its records, their ids run together
// ("21-533") or each with a note of its own ("85 (0 -> 1200)"). A failure's message
// is cut at 1,024 characters, so the groups are printed a line each before it.
class Findings
{
public:
    void add(const QString &group, qint64 id, const QString &note = {})
    {
        if (!m_records.contains(group))
            m_groups.append(group);
        m_records[group].append({id, note});
    }
    bool isEmpty() const { return m_groups.isEmpty(); }
    void print() const
    {
        for (const QString &group : m_groups)
            qInfo().noquote() << QStringLiteral("%1: %2").arg(group, listed(m_records.value(group)));
    }
    QString summary() const
    {
        qsizetype records = 0;
        for (const QString &group : m_groups)
            records += m_records.value(group).size();
        return QStringLiteral("%1 finding(s) in %2 group(s), printed above").arg(records).arg(m_groups.size());
    }

private:
    static QString listed(QList<QPair<qint64, QString>> found)
    {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        QStringList parts;
        const bool noted =
            std::any_of(found.cbegin(), found.cend(), [](const auto &entry) { return !entry.second.isEmpty(); });
        if (noted) {
            for (const auto &[id, note] : found)
                parts.append(note.isEmpty() ? QString::number(id) : QStringLiteral("%1 (%2)").arg(id).arg(note));
        } else {
            for (qsizetype i = 0; i < found.size();) {
                qsizetype j = i;
                while (j + 1 < found.size() && found.at(j + 1).first == found.at(j).first + 1)
                    ++j;
                parts.append(j == i ? QString::number(found.at(i).first)
                                    : QStringLiteral("%1-%2").arg(found.at(i).first).arg(found.at(j).first));
                i = j + 1;
            }
        }
        return parts.join(QStringLiteral(", "))
            + (found.size() > 1 ? QStringLiteral(" [%1]").arg(found.size()) : QString());
    }

    QStringList m_groups;
    QHash<QString, QList<QPair<qint64, QString>>> m_records;
};

} // namespace

class TestServerDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idsNameRecordsOfTheirTenant_data();
    void idsNameRecordsOfTheirTenant();
    void namesAreThoseOfTheirRecords_data();
    void namesAreThoseOfTheirRecords();
    void noFillerText_data();
    void noFillerText();
    void recordsPassTheirEditorsRequiredFields_data();
    void recordsPassTheirEditorsRequiredFields();
    void editorCheckFindsAnEmptyRequiredField();
    void stopsInRouteOrderOnTheirOrdersDays();
    void noTenderOnTwoOrders();
    void ordersComeToTheirParts();
    void orderDatesInOrder();
    void recordsWrittenBackUnchanged_data();
    void recordsWrittenBackUnchanged();
    void writeBacksChangeNoOtherRecord();
    void recordsWrittenBackAsRead_data();
    void recordsWrittenBackAsRead();
    void dashboardShowsTodaysLoads();
    void providerKeysBesideTheirLinks();
    void accountingRecordsOfTheirOwn_data();
    void accountingRecordsOfTheirOwn();
    void nullsReadBack_data();
    void nullsReadBack();
    void stopOfTheFirstOrderSaved();
    void tenderAnsweredOnce();
    void tenderMadeIntoAnOrderAsSaved();
    void settlementTakesItsDriversFreeCard();
    void settlementsHoldTheirPayeesFinishedLegs();
    void moneyInCents();
    void coordinatorsAreTheDispatchers();
    void staffNamesAreUsers();
    void zipsAreInTheDirectory();
    void workOrderLinesNameTheirTechnicians();
    void notificationsTrueOfTheRecords();
    void oldEldAccountSavedInactive();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body, const Headers &headers) const
    {
        Headers all = headers;
        all.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), all);
    }
    // Every row of a list (all its fields unless named); empty when the list is refused.
    QJsonArray all(const QString &path, const Headers &headers, const QString &fields = {}) const
    {
        const Reply reply = get(path + QStringLiteral("?skipCount=true")
                                    + (fields.isEmpty() ? QString() : QStringLiteral("&fields=") + fields),
                                headers);
        if (reply.status != 200)
            return {};
        const QJsonDocument json = reply.json();
        return json.isArray() ? json.array() : json.object().value("items").toArray();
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
    const QList<QJsonObject> &rows(const QString &tenant, const QString &collection) const
    {
        static const QList<QJsonObject> none;
        const auto found = m_seed.constFind(tenant + u'|' + collection);
        return found == m_seed.cend() ? none : found.value();
    }
    // The values of a key field over a collection's records of the tenant.
    const QSet<qint64> &keysOf(const QString &tenant, const Target &target);
    // The stored record a collection's id names in the tenant (empty when none).
    QJsonObject recordOf(const QString &tenant, const QString &collection, qint64 id);
    // Where each id field of a collection points.
    QMap<QString, Target> targetsOf(const standin::CollectionSchema &schema) const;
    // The writable collections: every record of them is written back.
    QList<const standin::CollectionSchema *> writable() const;
    // A row per collection that lists, views left to the collections they show.
    void addListedCollections() const;
    // Each seeded record of a collection that stores its own (no view) with each of
    // its stored fields that `holds` picks.
    void eachStoredField(const std::function<bool(const standin::FieldSpec &)> &holds,
                         const std::function<void(const QString &tenant, const QString &collection,
                                                  const QString &field, const QJsonObject &row)> &visit) const;
    // Whether the client's editors are signed in to the tenant, signing them in if not.
    bool editorsSignedInto(const QString &tenant);
    Headers admin(const QString &tenant) const { return m_sessions.value(tenant); }
    Headers freightAdmin() const { return admin(kTenants.first()); }

    StandInServer m_server{StandInServer::Options{.testControl = false}};
    QHash<QString, Headers> m_sessions;
    // The list rows of every collection that lists, per "<tenant>|<collection>".
    QHash<QString, QList<QJsonObject>> m_seed;
    QHash<QString, QSet<qint64>> m_keys;
    QHash<QString, QJsonObject> m_records;
    // Each written record as read before any write-back, per "<tenant>|<path>".
    QHash<QString, QJsonObject> m_beforeWrites;
    // The fields each record's own write-back changed.
    QHash<QString, QSet<QString>> m_changedByOwnWrite;
    EditorRequiredFields m_editors;
};

void TestServerDemo::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    prepareClientFor(m_server);
    // Started as ./run starts it: no test control.
    QCOMPARE(m_server.call("GET", "/test-control/journal").status, 404);
    for (const QString &tenant : kTenants) {
        const Headers session = StandInServer::sessionHeaders(
            m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(), tenant));
        QVERIFY(!session.isEmpty());
        m_sessions.insert(tenant, session);
    }
    standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    standin::TableCatalogue::declare(catalogue);
    for (const QString &tenant : kTenants) {
        for (const standin::CollectionSchema *schema : catalogue.all()) {
            if (schema->isInternal())
                continue;
            const Reply reply = get(schema->path() + QStringLiteral("?skipCount=true"), admin(tenant));
            if (reply.status != 200)
                continue;
            const QJsonDocument json = reply.json();
            QList<QJsonObject> list;
            for (const QJsonValue &row : json.isArray() ? json.array() : json.object().value("items").toArray())
                list.append(row.toObject());
            m_seed.insert(tenant + u'|' + schema->path(), list);
        }
    }
    // The parts of the demo that ./run seeds and test runs leave to the test control:
    // the settlement history with an owner's paired settlement, the invoicing page's
    // sent invoices and TONU orders, the IFTA report's fuel purchases.
    const QString freight = kTenants.first();
    const auto any = [this, &freight](const QString &collection,
                                      const std::function<bool(const QJsonObject &)> &holds) {
        const QList<QJsonObject> &list = rows(freight, collection);
        return std::any_of(list.cbegin(), list.cend(), holds);
    };
    QVERIFY(any("settlements", [](const QJsonObject &s) {
        return s.value("type").toString() == QLatin1String("Owner") && idOf(s.value("pairedSettlementId")) > 0;
    }));
    QVERIFY(any("orders", [](const QJsonObject &o) { return o.value("status").toString() == QLatin1String("TONU"); }));
    QVERIFY(any("orders", [](const QJsonObject &o) {
        return o.value("status").toString() == QLatin1String("Invoiced")
            && !o.value("emailSentDate").toString().isEmpty();
    }));
    QVERIFY2(rows(freight, "fuel-card-transactions").size() > 200, "the IFTA report's fuel purchases");
    for (const QString &tenant : kTenants)
        QVERIFY2(!rows(tenant, "orders").isEmpty() && !rows(tenant, "settlements").isEmpty(), qPrintable(tenant));

    // Each record the write-backs write, as it is before any of them.
    for (const QString &tenant : kTenants) {
        for (const standin::CollectionSchema *schema : writable()) {
            for (const QJsonObject &row : rows(tenant, schema->path())) {
                const QString path = QStringLiteral("%1/%2").arg(schema->path()).arg(idOf(row.value("id")));
                const Reply read = get(path, admin(tenant));
                if (read.status == 200)
                    m_beforeWrites.insert(tenant + u'|' + path, read.object());
            }
        }
    }
}

const QSet<qint64> &TestServerDemo::keysOf(const QString &tenant, const Target &target)
{
    const QString name = tenant + u'|' + target.collection + u'.' + target.key;
    if (!m_keys.contains(name)) {
        QSet<qint64> keys;
        for (const QJsonObject &row : rows(tenant, target.collection))
            keys.insert(idOf(row.value(target.key)));
        m_keys.insert(name, keys);
    }
    return m_keys[name];
}

QJsonObject TestServerDemo::recordOf(const QString &tenant, const QString &collection, qint64 id)
{
    const QString name = QStringLiteral("%1|%2/%3").arg(tenant, collection).arg(id);
    if (!m_records.contains(name)) {
        QJsonObject found;
        for (const QJsonObject &row : rows(tenant, collection)) {
            if (idOf(row.value("id")) == id)
                found = row;
        }
        if (found.isEmpty() && !m_seed.contains(tenant + u'|' + collection)) {
            const Reply reply = get(QStringLiteral("%1/%2").arg(collection).arg(id), admin(tenant));
            if (reply.status == 200)
                found = reply.object();
        }
        m_records.insert(name, found);
    }
    return m_records.value(name);
}

QMap<QString, Target> TestServerDemo::targetsOf(const standin::CollectionSchema &schema) const
{
    const standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    QMap<QString, Target> targets;
    const auto declare = [&](const QString &key, const QString &collection, const QString &targetKey) {
        if (!targets.contains(key) && catalogue.find(collection))
            targets.insert(key, Target{collection, targetKey});
    };
    for (const standin::RelationSpec &relation : schema.relations()) {
        if (relation.kind == standin::RelationSpec::Kind::ToOne && relation.key != QLatin1String("id"))
            declare(relation.key, relation.target, relation.targetKey);
    }
    for (const standin::FieldSpec &field : schema.fieldList()) {
        if (field.isLookup())
            declare(field.lookupKey, field.lookupCollection, QStringLiteral("id"));
    }
    if (!schema.parent().isEmpty())
        declare(schema.parentKey(), schema.parent(), QStringLiteral("id"));
    for (const standin::CollectionSchema::Attachment &attachment : schema.attachments())
        declare(attachment.key, attachment.parent, QStringLiteral("id"));
    for (const standin::FieldSpec &field : schema.fieldList()) {
        if (!field.isStored() || field.type != standin::FieldType::Integer || !field.name.endsWith(QLatin1String("Id"))
            || holdsNoRecordId(schema.path(), field.name))
            continue;
        if (const QString own = collectionIdFields().value(schema.path() + u'.' + field.name); !own.isEmpty())
            declare(field.name, own, QStringLiteral("id"));
        else if (namesAnAccount(field.name))
            declare(field.name, QStringLiteral("accounts"), QStringLiteral("id"));
        else if (const QString named = idFields().value(field.name); !named.isEmpty())
            declare(field.name, named, QStringLiteral("id"));
    }
    return targets;
}

void TestServerDemo::eachStoredField(
    const std::function<bool(const standin::FieldSpec &)> &holds,
    const std::function<void(const QString &, const QString &, const QString &, const QJsonObject &)> &visit) const
{
    for (auto it = m_seed.cbegin(); it != m_seed.cend(); ++it) {
        const QString tenant = it.key().section(u'|', 0, 0), collection = it.key().section(u'|', 1);
        const standin::CollectionSchema *schema = standin::CollectionCatalogue::instance().find(collection);
        if (!schema || schema->isView())
            continue;
        for (const standin::FieldSpec &field : schema->fieldList()) {
            if (!field.isStored() || !holds(field))
                continue;
            for (const QJsonObject &row : it.value())
                visit(tenant, collection, field.name, row);
        }
    }
}

void TestServerDemo::addListedCollections() const
{
    QTest::addColumn<QString>("collection");
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (!schema->isView() && m_seed.contains(kTenants.first() + u'|' + schema->path()))
            QTest::newRow(qPrintable(schema->path())) << schema->path();
    }
}

bool TestServerDemo::editorsSignedInto(const QString &tenant)
{
    const QString administrator = QString::fromLatin1(StandInServer::kAdministrator);
    return m_editors.tenant() == tenant
        || m_editors.signIn(m_server.host(), administrator, m_server.demoPassword(), tenant);
}

QList<const standin::CollectionSchema *> TestServerDemo::writable() const
{
    QList<const standin::CollectionSchema *> list;
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (schema->isReadOnly() || schema->isInternal() || schema->path().contains(u'/')
            || schema->path() == QLatin1String("zips"))
            continue;
        // Collections nobody edits by their own path (the dashboard keeps its shortcuts itself).
        const QString editKey = standin::RightsGuard::key(*schema, standin::RightsGuard::Action::Edit);
        if (editKey != standin::RightsGuard::administratorKey() && standin::RightsGuard::rightNumber(editKey) < 0)
            continue;
        list.append(schema);
    }
    return list;
}

// Every collection that lists, in both tenants: each id a record holds names a
// record of the collection it points to in the same tenant (or is empty). The
// targets are the catalogue's relations, look-ups and parents, then the id fields'
// names; an id field the check cannot place fails the row. Views are left to the
// collections whose records they show.
void TestServerDemo::idsNameRecordsOfTheirTenant_data()
{
    addListedCollections();
}

void TestServerDemo::idsNameRecordsOfTheirTenant()
{
    QFETCH(QString, collection);
    const standin::CollectionSchema &schema = *standin::CollectionCatalogue::instance().find(collection);
    const QMap<QString, Target> targets = targetsOf(schema);
    for (const standin::FieldSpec &field : schema.fieldList()) {
        if (field.isStored() && field.type == standin::FieldType::Integer && field.name.endsWith(QLatin1String("Id"))
            && !targets.contains(field.name) && !holdsNoRecordId(collection, field.name))
            QFAIL(qPrintable(QStringLiteral("\"%1\" names no collection this check knows").arg(field.name)));
    }
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const QJsonObject &row : rows(tenant, collection)) {
            for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
                const qint64 named = idOf(row.value(it.key()));
                if (named == 0 || keysOf(tenant, it.value()).contains(named))
                    continue;
                const bool listed = m_seed.contains(tenant + u'|' + it.value().collection);
                if (!listed && !recordOf(tenant, it.value().collection, named).isEmpty())
                    continue;
                findings.add(QStringLiteral("%1 %2: \"%3\" names %4 %5 %6, which is no record of the tenant")
                                 .arg(tenant, collection, it.key(), it.value().collection, it.value().key)
                                 .arg(named),
                             idOf(row.value("id")));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every collection with name columns: a name the server reads from a linked record
// is that record's name, and so is a stored name beside a link ("wireCodeName"
// beside "wireCodeId"): a copy follows its source. And a name the server reads
// through a link is shown by some record of the tenant: a field that no demo record
// fills (every ticket without its company) shows nothing on any page.
void TestServerDemo::namesAreThoseOfTheirRecords_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QStringList>("targetFields");
    QTest::addColumn<QStringList>("lookedUp");
    for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
        if (!m_seed.contains(kTenants.first() + u'|' + schema->path()))
            continue;
        QStringList names, keys, targets, targetFields, lookedUp;
        const QMap<QString, Target> linked = targetsOf(*schema);
        for (const standin::FieldSpec &field : schema->fieldList()) {
            if (field.isLookup()) {
                names << field.name;
                keys << field.lookupKey;
                targets << field.lookupCollection;
                targetFields << field.lookupField;
                if (!schema->isView() && !emptyByDesign(schema->path(), field.lookupKey))
                    lookedUp << field.name;
                continue;
            }
            // A copy the store keeps of a field of the record its key names: a name, an e-mail, a phone.
            if (field.isFollower()) {
                names << field.name;
                keys << field.followKey;
                targets << field.followCollection;
                targetFields << field.followField;
                continue;
            }
            if (schema->isView() || !field.isStored() || field.type != standin::FieldType::Text
                || !field.name.endsWith(QLatin1String("Name")))
                continue;
            // A stored copy of the name of the record its link names.
            const QString key = field.name.chopped(4) + QStringLiteral("Id");
            const auto target = linked.constFind(key);
            const standin::CollectionSchema *other =
                target == linked.cend() ? nullptr : standin::CollectionCatalogue::instance().find(target->collection);
            if (!other || target->key != QLatin1String("id") || !other->field(QStringLiteral("name")))
                continue;
            names << field.name;
            keys << key;
            targets << other->path();
            targetFields << QStringLiteral("name");
        }
        if (!names.isEmpty())
            QTest::newRow(qPrintable(schema->path()))
                << schema->path() << names << keys << targets << targetFields << lookedUp;
    }
}

void TestServerDemo::namesAreThoseOfTheirRecords()
{
    QFETCH(QString, collection);
    QFETCH(QStringList, names);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, targets);
    QFETCH(QStringList, targetFields);
    QFETCH(QStringList, lookedUp);
    Findings findings;
    for (const QString &tenant : kTenants) {
        QSet<QString> shownSomewhere;
        for (const QJsonObject &row : rows(tenant, collection)) {
            const qint64 id = idOf(row.value("id"));
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QJsonValue name = row.value(names.at(i));
                const qint64 linked = idOf(row.value(keys.at(i)));
                const bool empty = name.isNull() || name.isUndefined() || name.toString().isEmpty();
                if (linked == 0)
                    continue;
                shownSomewhere.insert(names.at(i));
                const QJsonObject record = recordOf(tenant, targets.at(i), linked);
                if (record.isEmpty())
                    continue; // an id that names nothing: the id check's finding
                const QJsonValue expected = record.value(targetFields.at(i));
                if (name != expected && !(empty && (expected.isNull() || expected.toString().isEmpty())))
                    findings.add(
                        QStringLiteral("%1 %2: \"%3\" is not the %4 of %5 \"%6\"")
                            .arg(tenant, collection, names.at(i), targetFields.at(i), targets.at(i), keys.at(i)),
                        id,
                        QStringLiteral("%1, %2 %3 is %4")
                            .arg(shown(name), targets.at(i))
                            .arg(linked)
                            .arg(shown(expected)));
            }
        }
        QMap<QString, QStringList> unshown; // key -> the names it would show
        for (const QString &name : lookedUp) {
            if (!shownSomewhere.contains(name))
                unshown[keys.at(names.indexOf(name))].append(u'"' + name + u'"');
        }
        for (auto it = unshown.cbegin(); it != unshown.cend(); ++it) {
            for (const QJsonObject &row : rows(tenant, collection))
                findings.add(QStringLiteral("%1 %2: no record of the tenant links its \"%3\" (%4 empty on every one)")
                                 .arg(tenant, collection, it.key(), it.value().join(QStringLiteral(", "))),
                             idOf(row.value("id")));
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every collection that lists (a view through its base): no stored text is a
// generated placeholder, a word and a number where the word is the field's own name
// ("PayToName 1", "Description 3", "Provider 2"), another field's, or the name of a
// kind of record ("Account 1", "Service 4"), and none is a copy told apart by a
// number after it ("Avery Stone (2)").
void TestServerDemo::noFillerText_data()
{
    addListedCollections();
}

void TestServerDemo::noFillerText()
{
    QFETCH(QString, collection);
    static const QRegularExpression placeholder(QStringLiteral("^([A-Za-z]+) (\\d+)$"));
    static const QRegularExpression numbered(QStringLiteral("\\S \\(\\d+\\)$"));
    const standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    const standin::CollectionSchema &schema = *catalogue.find(collection);
    QSet<QString> words;
    for (const standin::FieldSpec &field : schema.fieldList())
        words.insert(field.name.toLower());
    for (const standin::CollectionSchema *other : catalogue.all()) {
        QString kind = other->path().section(u'-', -1);
        if (kind.endsWith(u's'))
            kind.chop(1);
        words.insert(kind.toLower());
    }
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const QJsonObject &row : rows(tenant, collection)) {
            for (const standin::FieldSpec &field : schema.fieldList()) {
                if (!field.isStored() || field.type != standin::FieldType::Text)
                    continue;
                const QString text = row.value(field.name).toString();
                const QRegularExpressionMatch match = placeholder.match(text);
                if (match.hasMatch() && words.contains(match.captured(1).toLower()))
                    findings.add(QStringLiteral("%1 %2: \"%3\" holds generated filler (\"%4 n\")")
                                     .arg(tenant, collection, field.name, match.captured(1)),
                                 idOf(row.value("id")));
                else if (text.contains(numbered))
                    findings.add(QStringLiteral("%1 %2: \"%3\" holds a numbered copy of a text (\"%4\")")
                                     .arg(tenant, collection, field.name, text),
                                 idOf(row.value("id")));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every editor of the client's catalogue that opens stored records, in each tenant:
// every record of its collection, loaded into the editor's own window as its opener
// opens it, passes the window's required-field check (the controls' own
// "mandatory", visibility and enabled state for the record shown).
void TestServerDemo::recordsPassTheirEditorsRequiredFields_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("segment");
    const standin::CollectionCatalogue &catalogue = standin::CollectionCatalogue::instance();
    for (const QString &tenant : kTenants) {
        for (const QString &editor : EditFactory::names()) {
            if (!EditFactory::declaration(editor).built || editorsWithoutRecords().contains(editor))
                continue;
            QString collection = editorCollections().value(editor);
            QString segment;
            if (const std::optional<OwnedRecords> owned = ownedRecordsOf(editor)) {
                collection = owned->owner;
                segment = owned->segment;
            } else if (collection.isEmpty()) {
                for (const standin::CollectionSchema *schema : catalogue.all()) {
                    if (schema->tableName() == editor)
                        collection = schema->path();
                }
            }
            QTest::newRow(qPrintable(tenant + u'/' + editor)) << tenant << editor << collection << segment;
        }
    }
}

void TestServerDemo::recordsPassTheirEditorsRequiredFields()
{
    QFETCH(QString, tenant);
    QFETCH(QString, editor);
    QFETCH(QString, collection);
    QFETCH(QString, segment);
    QVERIFY2(!collection.isEmpty(), "the editor edits no collection this check knows");
    const standin::CollectionSchema *schema = standin::CollectionCatalogue::instance().find(collection);
    QVERIFY2(schema && m_seed.contains(tenant + u'|' + collection),
             qPrintable(collection + QStringLiteral(" does not list")));
    QVERIFY2(editorsSignedInto(tenant), qPrintable(m_editors.errorString()));
    QVERIFY2(m_editors.opens(editor), "the editor's window shows no page");

    // The records as their openers open them: a child with its owner's id, an
    // owner's comment or file with the owner as its foreign key. Of records alike in
    // every value's kind the first is checked for them all.
    QList<QPair<qint64, EditorRequiredFields::Opening>> openings;
    QHash<qint64, QList<qint64>> alike;
    QHash<QString, qint64> checkedFor;
    QSet<qint64> typedByOpener;
    for (const QJsonObject &row : rows(tenant, collection)) {
        const qint64 id = idOf(row.value("id"));
        if (editor == QLatin1String("trailer_inspections")
            && typeOfferedByOpener(row, recordOf(tenant, "trailers", idOf(row.value("trailerId")))))
            typedByOpener.insert(id);
        if (segment.isEmpty()) {
            const QString kinds = valueKinds(row) + (typedByOpener.contains(id) ? QStringLiteral("\ntyped by its opener") : QString());
            if (const qint64 first = checkedFor.value(kinds)) {
                alike[first].append(id);
                continue;
            }
            checkedFor.insert(kinds, id);
            EditorRequiredFields::Opening opening{QString::number(id), {}};
            if (!schema->parentKey().isEmpty())
                opening.properties.insert(schema->parentKey(), QString::number(idOf(row.value(schema->parentKey()))));
            openings.append({id, opening});
            continue;
        }
        for (const QJsonValue &owned :
             all(QStringLiteral("%1/%2/%3").arg(collection).arg(id).arg(segment), admin(tenant))) {
            const qint64 ownedId = idOf(owned.toObject().value("id"));
            openings.append(
                {ownedId, {QString::number(ownedId), {{QStringLiteral("foreignKey"), QString::number(id)}}}});
        }
    }
    if (openings.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no %1 record of %2")
                             .arg(segment.isEmpty() ? collection : collection + u'/' + segment, tenant)));

    Findings findings;
    const QString what = segment.isEmpty() ? collection : QStringLiteral("%1 %2").arg(collection, segment);
    for (const auto &[id, opening] : openings) {
        const EditorRequiredFields::Outcome outcome = m_editors.check(editor, opening);
        // A finding of the record checked holds for the records like it.
        const auto add = [&findings, &alike, id = id](const QString &group, const QString &note) {
            findings.add(group, id, note);
            for (const qint64 like : alike.value(id))
                findings.add(group, like, note.isEmpty() ? note : QStringLiteral("like %1").arg(id));
        };
        if (!outcome.loadError.isEmpty())
            add(QStringLiteral("%1 %2: the %3 editor does not open it").arg(tenant, what, editor), outcome.loadError);
        for (const EditorRequiredFields::Failure &failure : outcome.failed) {
            if (failure.control == QLatin1String("type") && failure.shown.isEmpty() && typedByOpener.contains(id))
                continue;
            if (failure.shown.isEmpty())
                add(QStringLiteral("%1 %2: empty in the %3 editor, which requires %4")
                        .arg(tenant, what, editor, failure.control),
                    {});
            else
                add(QStringLiteral("%1 %2: the %3 editor does not take what %4 holds")
                        .arg(tenant, what, editor, failure.control),
                    u'"' + failure.shown + u'"');
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// The editor check itself: an ELD account stored without its company fails the
// editor's check of that field, and passes it once the company is set.
void TestServerDemo::editorCheckFindsAnEmptyRequiredField()
{
    const QString freight = kTenants.first();
    QVERIFY2(editorsSignedInto(freight), qPrintable(m_editors.errorString()));
    const Reply created =
        send("POST", "eld-providers", {{"name", "Check of the editor"}, {"provider", "ELD"}}, freightAdmin());
    QVERIFY2(created.status == 200, created.body.constData());
    const QString id = QString::number(idOf(created.object().value("id")));
    const auto companyFails = [this, &id] {
        const EditorRequiredFields::Outcome outcome = m_editors.check("eld_providers", {id, {}});
        return outcome.loadError.isEmpty()
            && std::any_of(
                   outcome.failed.cbegin(), outcome.failed.cend(), [](const EditorRequiredFields::Failure &failure) {
                       return failure.control == QLatin1String("company (companyId)") && failure.shown.isEmpty();
                   });
    };
    QVERIFY(companyFails());
    QCOMPARE(send("PUT", "eld-providers/" + id, {{"companyId", idOf(rows(freight, "companies").value(0).value("id"))}},
                  freightAdmin()).status,
             200);
    QVERIFY(!companyFails());
    QCOMPARE(m_server.call("DELETE", "eld-providers/" + id, {}, freightAdmin()).status, 200);
}

// Each order's stops, in their route order (priority), are dated one after another,
// on the days from its pickup to its delivery; its first pickup stop is at its
// pickup place and its last delivery stop at its delivery place (the General tab's);
// and an order has stops.
void TestServerDemo::stopsInRouteOrderOnTheirOrdersDays()
{
    static const QStringList pickups{"Pickup", "OrderPickup"};
    static const QStringList deliveries{"Delivery", "OrderDelivery"};
    Findings findings;
    for (const QString &tenant : kTenants) {
        QHash<qint64, QList<QJsonObject>> stopsOf;
        for (const QJsonObject &stop : rows(tenant, "order-stops"))
            stopsOf[idOf(stop.value("orderId"))].append(stop);
        for (const QJsonObject &order : rows(tenant, "orders")) {
            const qint64 id = idOf(order.value("id"));
            QList<QJsonObject> stops = stopsOf.value(id);
            if (stops.isEmpty()) {
                findings.add(QStringLiteral("%1 orders: no stops").arg(tenant), id);
                continue;
            }
            std::stable_sort(stops.begin(), stops.end(), [](const QJsonObject &a, const QJsonObject &b) {
                return a.value("priority").toDouble() < b.value("priority").toDouble();
            });
            const QDate first = companyDay(order.value("shipperDateFrom").toString());
            const QString end = order.value("consigneeDateTo").toString();
            const QDate last = companyDay(end.isEmpty() ? order.value("consigneeDateFrom").toString() : end);
            QString previous;
            QStringList outside;
            for (const QJsonObject &stop : stops) {
                const QString from = stop.value("scheduledDateFrom").toString();
                const QDate day = companyDay(from);
                if (!previous.isEmpty() && !from.isEmpty() && from < previous)
                    findings.add(QStringLiteral("%1 orders: stops not dated in their route order").arg(tenant), id,
                                 QStringLiteral("stop %1 %2 on %3, before the stop ahead of it")
                                     .arg(idOf(stop.value("id")))
                                     .arg(stop.value("type").toString(), from));
                if (day.isValid() && first.isValid() && last.isValid() && (day < first || day > last))
                    outside.append(
                        QStringLiteral("%1 on %2").arg(idOf(stop.value("id"))).arg(day.toString(Qt::ISODate)));
                if (!from.isEmpty())
                    previous = from;
            }
            if (!outside.isEmpty())
                findings.add(QStringLiteral("%1 orders: stops dated outside their order's days").arg(tenant), id,
                             QStringLiteral("stops %1; the order runs %2 to %3")
                                 .arg(outside.join(QStringLiteral(", ")), first.toString(Qt::ISODate),
                                      last.toString(Qt::ISODate)));
            const auto place = [&](const QStringList &types, bool lastOne, const char *field, const char *what) {
                const QJsonObject *found = nullptr;
                for (const QJsonObject &stop : stops) {
                    if (types.contains(stop.value("type").toString()) && (lastOne || !found))
                        found = &stop;
                }
                const qint64 general = idOf(order.value(QLatin1String(field)));
                if (found && general > 0 && idOf(found->value("locationId")) != general)
                    findings.add(QStringLiteral("%1 orders: the %2 stop is at another place than the General tab's")
                                     .arg(tenant, QLatin1String(what)),
                                 id,
                                 QStringLiteral("stop at location %1, the order's at %2")
                                     .arg(idOf(found->value("locationId")))
                                     .arg(general));
            };
            place(pickups, false, "pickupLocationId", "pickup");
            place(deliveries, true, "deliveryLocationId", "delivery");
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// An EDI tender becomes one order: no two orders of a tenant name the same tender.
void TestServerDemo::noTenderOnTwoOrders()
{
    Findings findings;
    for (const QString &tenant : kTenants) {
        QMap<qint64, QList<qint64>> ordersOf;
        for (const QJsonObject &order : rows(tenant, "orders")) {
            if (const qint64 tender = idOf(order.value("tenderId")); tender > 0)
                ordersOf[tender].append(idOf(order.value("id")));
        }
        for (auto it = ordersOf.cbegin(); it != ordersOf.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            const QString load = recordOf(tenant, "edi-tenders", it.key()).value("loadNumber").toString();
            for (qint64 order : it.value())
                findings.add(QStringLiteral("%1 orders: tender %2 (%3) is the tender of more than one order")
                                 .arg(tenant)
                                 .arg(it.key())
                                 .arg(load),
                             order);
        }
        // An order made from a tender carries what the tender asked for, as accepting one makes it.
        const QList<std::pair<const char *, const char *>> fromTender{
            {"loadNumber", "loadNumber"}, {"rate", "rate"}, {"billCustomerId", "billCustomerId"},
            {"pickupLocationId", "pickupId"}, {"pickupName", "shipperName"}, {"deliveryLocationId", "deliveryId"},
            {"deliveryName", "consigneeName"}, {"deliveryCity", "consigneeCity"}, {"shipperDateFrom", "pickupDateFrom"},
            {"shipperDateTo", "pickupDateTo"}, {"consigneeDateFrom", "deliveryDateFrom"},
            {"consigneeDateTo", "deliveryDateTo"}};
        const auto same = [](const QJsonValue &a, const QJsonValue &b) {
            const QDateTime at = QDateTime::fromString(a.toString(), Qt::ISODateWithMs);
            return a == b || (at.isValid() && at == QDateTime::fromString(b.toString(), Qt::ISODateWithMs))
                   || (a.isDouble() && b.isDouble() && a.toDouble() == b.toDouble());
        };
        for (auto it = ordersOf.cbegin(); it != ordersOf.cend(); ++it) {
            const QJsonObject tender = recordOf(tenant, "edi-tenders", it.key());
            for (const qint64 id : it.value()) {
                const QJsonObject order = recordOf(tenant, "orders", id);
                for (const auto &[own, asked] : fromTender) {
                    const QJsonValue value = order.value(QLatin1String(own)), wanted = tender.value(QLatin1String(asked));
                    if (!same(value, wanted))
                        findings.add(QStringLiteral("%1 orders: \"%2\" is not the \"%3\" of its tender")
                                         .arg(tenant, QLatin1String(own), QLatin1String(asked)),
                                     id, QStringLiteral("%1, tender %2").arg(shown(value), shown(wanted)));
                }
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every order's total is its rate and accessorials, and an order that lists charges
// for its customer counts exactly those as its accessorials.
void TestServerDemo::ordersComeToTheirParts()
{
    Findings findings;
    for (const QString &tenant : kTenants) {
        QHash<qint64, double> fees;
        for (const QJsonObject &charge : rows(tenant, "order-charges")) {
            if (!charge.value("quantity").isNull()
                && !sameMoney(charge.value("total").toDouble(),
                              charge.value("quantity").toDouble() * charge.value("rate").toDouble()))
                findings.add(QStringLiteral("%1 order-charges: \"total\" is not quantity times rate").arg(tenant),
                             idOf(charge.value("id")));
            if (charge.value("customerCharge").toBool())
                fees[idOf(charge.value("orderId"))] += charge.value("total").toDouble();
        }
        for (const QJsonObject &order : rows(tenant, "orders")) {
            const qint64 id = idOf(order.value("id"));
            const double accessorials = order.value("accessorialsTotal").toDouble();
            if (!sameMoney(accessorials, fees.value(id)))
                findings.add(QStringLiteral("%1 orders: \"accessorialsTotal\" is not its customer charges").arg(tenant),
                             id, QStringLiteral("%1, charges %2").arg(accessorials).arg(fees.value(id)));
            if (!order.value("orderTotal").isNull()
                && !sameMoney(order.value("orderTotal").toDouble(), order.value("rate").toDouble() + accessorials))
                findings.add(QStringLiteral("%1 orders: \"orderTotal\" is not rate plus accessorials").arg(tenant), id);
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every order is picked up before it is delivered, and one that says it was
// delivered or invoiced says so of a day that has come.
void TestServerDemo::orderDatesInOrder()
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QStringList done{"Delivered", "Invoiced", "Completed"};
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const QJsonObject &order : rows(tenant, "orders")) {
            const QString pickup = order.value("shipperDateFrom").toString();
            const QString delivery = order.value("consigneeDateFrom").toString();
            const QString sent = order.value("emailSentDate").toString();
            const qint64 id = idOf(order.value("id"));
            if (!pickup.isEmpty() && !delivery.isEmpty() && delivery < pickup)
                findings.add(QStringLiteral("%1 orders: delivered before picked up").arg(tenant), id,
                             QStringLiteral("%1 before %2").arg(delivery, pickup));
            if (done.contains(order.value("status").toString()) && delivery > now)
                findings.add(QStringLiteral("%1 orders: finished on a day to come").arg(tenant), id,
                             QStringLiteral("%1 on %2").arg(order.value("status").toString(), delivery));
            if (!sent.isEmpty() && (sent > now || (!delivery.isEmpty() && sent < delivery)))
                findings.add(QStringLiteral("%1 orders: invoice sent before delivery or on a day to come").arg(tenant),
                             id, QStringLiteral("sent %1, delivered %2").arg(sent, delivery));
        }
        // A movement's days are the company's days of its times.
        const QTimeZone zone(QByteArrayLiteral("America/Chicago"));
        for (const QJsonObject &leg : rows(tenant, "movements")) {
            for (const auto &[time, day] : {std::pair{"dateFrom", "startDate"}, std::pair{"dateTo", "endDate"}}) {
                const QDateTime at = QDateTime::fromString(leg.value(time).toString(), Qt::ISODateWithMs);
                const QString stored = leg.value(day).toString();
                if (at.isValid() && !stored.isEmpty() && stored != at.toTimeZone(zone).date().toString(Qt::ISODate))
                    findings.add(QStringLiteral("%1 movements: %2 not the company's day of %3").arg(tenant, day, time),
                                 idOf(leg.value("id")), QStringLiteral("%1 at %2").arg(stored, leg.value(time).toString()));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Each writable collection: every record of both tenants, written back with its
// stored fields as read (secrets left out), is accepted and reads back exactly as
// it was: a save of its own values changes nothing, so each stored total is what
// the server computes from its parts.
void TestServerDemo::recordsWrittenBackUnchanged_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QStringList>("fields");
    for (const standin::CollectionSchema *schema : writable()) {
        QStringList fields;
        for (const standin::FieldSpec &field : schema->fieldList()) {
            if (field.name == QLatin1String("id") || !field.isStored() || field.isSecret()
                || serverKept().value(schema->path()).contains(field.name))
                continue;
            fields.append(field.name);
        }
        QTest::newRow(qPrintable(schema->path())) << schema->path() << fields;
    }
}

void TestServerDemo::recordsWrittenBackUnchanged()
{
    QFETCH(QString, collection);
    QFETCH(QStringList, fields);
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const QJsonObject &row : rows(tenant, collection)) {
            const qint64 id = idOf(row.value("id"));
            const QString path = QStringLiteral("%1/%2").arg(collection).arg(id);
            const Reply read = get(path, admin(tenant));
            if (read.status != 200) {
                findings.add(QStringLiteral("%1 %2: does not open").arg(tenant, collection), id,
                             QStringLiteral("GET %1").arg(read.status));
                continue;
            }
            const QJsonObject before = read.object();
            QJsonObject body;
            for (const QString &field : fields) {
                if (before.contains(field))
                    body.insert(field, before.value(field));
            }
            const Reply written = send("PUT", path, body, admin(tenant));
            if (written.status != 200) {
                findings.add(
                    QStringLiteral("%1 %2: its own values are refused").arg(tenant, collection), id,
                    QStringLiteral("%1 %2").arg(written.status).arg(QString::fromUtf8(written.body.left(160))));
                continue;
            }
            const QJsonObject after = get(path, admin(tenant)).object();
            QStringList keys = before.keys() + after.keys();
            keys.removeDuplicates();
            for (const QString &key : keys) {
                if (sameValue(before.value(key), after.value(key)))
                    continue;
                m_changedByOwnWrite[tenant + u'|' + path].insert(key);
                findings.add(
                    QStringLiteral("%1 %2: \"%3\" changes when its own values are saved").arg(tenant, collection, key),
                    id, QStringLiteral("%1 -> %2").arg(shown(before.value(key)), shown(after.value(key))));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// A write-back of one record's own values changes no other record either (an
// order's totals after its charges are saved, say).
void TestServerDemo::writeBacksChangeNoOtherRecord()
{
    Findings findings;
    QStringList written = m_beforeWrites.keys();
    written.sort();
    for (const QString &name : written) {
        const QString tenant = name.section(u'|', 0, 0);
        const QString path = name.section(u'|', 1);
        const QJsonObject &before = m_beforeWrites[name];
        const QJsonObject now = get(path, admin(tenant)).object();
        const QSet<QString> own = m_changedByOwnWrite.value(name);
        QStringList keys = before.keys() + now.keys();
        keys.removeDuplicates();
        for (const QString &key : keys) {
            if (own.contains(key) || sameValue(before.value(key), now.value(key)))
                continue;
            findings.add(QStringLiteral("%1 %2: \"%3\" changed when other records were saved with their own values")
                             .arg(tenant, path.section(u'/', 0, 0), key),
                         path.section(u'/', 1).toLongLong(),
                         QStringLiteral("%1 -> %2").arg(shown(before.value(key)), shown(now.value(key))));
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// A record written back exactly as its editor read it, with the relations and the
// extra data the read adds, is taken and changes nothing, whether a settlement holds
// it or not: every record a settlement holds, and a few others of each collection.
void TestServerDemo::recordsWrittenBackAsRead_data()
{
    QTest::addColumn<QString>("collection");
    for (const standin::CollectionSchema *schema : writable())
        QTest::newRow(qPrintable(schema->path())) << schema->path();
}

void TestServerDemo::recordsWrittenBackAsRead()
{
    QFETCH(QString, collection);
    Findings findings;
    for (const QString &tenant : kTenants) {
        int others = 0;
        for (const QJsonObject &row : rows(tenant, collection)) {
            const QString path = QStringLiteral("%1/%2").arg(collection).arg(idOf(row.value("id")));
            const QJsonObject stored = m_beforeWrites.value(tenant + u'|' + path);
            const bool held = std::any_of(std::begin(kHolders), std::end(kHolders),
                                          [&stored](const char *key) { return idOf(stored.value(QLatin1String(key))) > 0; });
            if (stored.isEmpty() || (!held && ++others > 3))
                continue;
            const QString read = path + QStringLiteral("?extraData=true");
            const QJsonObject before = get(read, admin(tenant)).object();
            QJsonObject body = before;
            for (const QString &kept : serverKept().value(collection))
                body.remove(kept);
            const Reply written = send("PUT", path, body, admin(tenant));
            if (written.status != 200) {
                findings.add(QStringLiteral("%1 %2: refused as it reads").arg(tenant, collection), idOf(row.value("id")),
                             QStringLiteral("%1 %2").arg(written.status).arg(QString::fromUtf8(written.body.left(160))));
                continue;
            }
            const QJsonObject after = get(read, admin(tenant)).object();
            QStringList keys = before.keys() + after.keys();
            keys.removeDuplicates();
            for (const QString &key : keys) {
                if (!sameValue(before.value(key), after.value(key)))
                    findings.add(QStringLiteral("%1 %2: \"%3\" changes when written back as it reads").arg(tenant, collection, key),
                                 idOf(row.value("id")), QStringLiteral("%1 -> %2").arg(shown(before.value(key)), shown(after.value(key))));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// The administrator's first page has figures: today (the default range) holds open
// orders by pickup, whatever the hour of the company's day.
void TestServerDemo::dashboardShowsTodaysLoads()
{
    const Reply orders = get("widgets/orders", freightAdmin());
    QCOMPARE(orders.status, 200);
    QVERIFY2(!orders.json().array().isEmpty(), orders.body.constData());
    const QJsonArray dispatch = get("widgets/dispatch", freightAdmin()).json().array();
    QCOMPARE(dispatch.at(0).toObject().value("title").toString(), QStringLiteral("Loads"));
    QVERIFY(dispatch.at(0).toObject().value("value").toInt() > 0);
}

// A provider's own key named like one of the record's links reads back in the
// provider's record: the driver number of the Pilot Flying J transaction.
void TestServerDemo::providerKeysBesideTheirLinks()
{
    const qint64 id = idWhere("fuel-card-transactions", "provider", "PilotFlyJ", freightAdmin());
    QVERIFY(id > 0);
    const QJsonObject record =
        get(QStringLiteral("fuel-card-transactions/%1?extraData=true").arg(id), freightAdmin()).object();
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
    const QJsonObject before = get(path, freightAdmin()).object();
    QVERIFY2(before.contains(field), qPrintable(path));
    const Reply written = send("PUT", path, {{field, QJsonValue::Null}, {changed, "Read back"}}, freightAdmin());
    QVERIFY2(written.status == 200, written.body.constData());
    const QJsonObject after = get(path, freightAdmin()).object();
    QCOMPARE(after.value(changed).toString(), QStringLiteral("Read back"));
    QCOMPARE(after.value(field), before.value(field));
}

// The stop editor's save of each of the first order's stops: the stop names a
// location that opens, and comes back with the window it was given.
void TestServerDemo::stopOfTheFirstOrderSaved()
{
    const QJsonArray stops = get("orders/1/stops/list?sort=priority", freightAdmin()).object().value("items").toArray();
    QVERIFY(!stops.isEmpty());
    for (const QJsonValue &value : stops) {
        const QJsonObject stop = value.toObject();
        const qint64 id = idOf(stop.value("id"));
        QVERIFY2(!stop.value("type").toString().isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(get(QStringLiteral("locations/%1").arg(idOf(stop.value("locationId"))), freightAdmin()).status, 200);
        const QString to = stop.value("scheduledDateTo").toString();
        QVERIFY2(!to.isEmpty() && to >= stop.value("scheduledDateFrom").toString(), qPrintable(QString::number(id)));
        QJsonObject edited = stop;
        edited.remove("id");
        edited.insert("comments", "Gate 4, call ahead");
        const Reply saved = send("PUT", QStringLiteral("orders/1/stops/%1").arg(id), edited, freightAdmin());
        QVERIFY2(saved.status == 200, saved.body.constData());
        QCOMPARE(saved.object().value("comments").toString(), QStringLiteral("Gate 4, call ahead"));
        QCOMPARE(saved.object().value("scheduledDateTo").toString(), to);
    }
}

// The demo's tender on an order is offered and can be accepted, once.
void TestServerDemo::tenderAnsweredOnce()
{
    const qint64 tender = idWhere("edi-tenders", "loadNumber", "EDI-40101", freightAdmin());
    QVERIFY(tender > 0);
    const QString path = QStringLiteral("edi-tenders/%1/accept").arg(tender);
    const Reply accepted = send("POST", path, {}, freightAdmin());
    QVERIFY2(accepted.status == 200, accepted.body.constData());
    QVERIFY(accepted.object().value("accepted").toBool());
    QCOMPARE(send("POST", path, {}, freightAdmin()).status, 409);
}

// A tender no order was made from becomes, when accepted, an order written as a
// saved one is: its totals, gross pay, miles, equipment and the tender's comments.
void TestServerDemo::tenderMadeIntoAnOrderAsSaved()
{
    QSet<qint64> withOrders;
    for (const QJsonValue &row : all("orders", freightAdmin(), "id,tenderId"))
        withOrders.insert(idOf(row.toObject().value("tenderId")));
    qint64 tender = 0;
    for (const QJsonValue &row : all("edi-tenders", freightAdmin(), "id,accepted,rejected,comments,equipmentType")) {
        const QJsonObject offer = row.toObject();
        if (!offer.value("accepted").toBool() && !offer.value("rejected").toBool() && !withOrders.contains(idOf(offer.value("id")))
            && !offer.value("comments").toString().isEmpty() && !offer.value("equipmentType").toString().isEmpty())
            tender = idOf(offer.value("id"));
    }
    QVERIFY(tender > 0);
    const Reply accepted = send("POST", QStringLiteral("edi-tenders/%1/accept").arg(tender), {}, freightAdmin());
    QVERIFY2(accepted.status == 200, accepted.body.constData());
    const QJsonObject offered = get(QStringLiteral("edi-tenders/%1").arg(tender), freightAdmin()).object();
    qint64 orderId = 0;
    for (const QJsonValue &row : all("orders", freightAdmin(), "id,tenderId")) {
        if (idOf(row.toObject().value("tenderId")) == tender)
            orderId = idOf(row.toObject().value("id"));
    }
    QVERIFY(orderId > 0);
    const QJsonObject order = get(QStringLiteral("orders/%1").arg(orderId), freightAdmin()).object();
    const double rate = offered.value("rate").toDouble();
    QVERIFY(rate > 0);
    for (const char *key : {"orderTotal", "totalRate", "payUnit"})
        QVERIFY2(order.value(QLatin1String(key)).toDouble() == rate, key);
    QCOMPARE(order.value("accessorialsTotal").toDouble(-1), 0.0);
    QCOMPARE(order.value("orderTotalMiles").toDouble(), offered.value("loadedMiles").toDouble());
    QCOMPARE(order.value("dispatchNotes").toString(), offered.value("comments").toString());
    QCOMPARE(order.value("equipmentType").toString(), offered.value("equipmentType").toString());
    QCOMPARE(order.value("powerOnly").toBool(), offered.value("powerOnly").toBool());
}

// The driver settlement of the history takes its driver's free fuel-card
// transaction of its period (dated on or before its cutoff).
void TestServerDemo::settlementTakesItsDriversFreeCard()
{
    const qint64 settlementId = 5;
    const QJsonObject settlement = get(QStringLiteral("settlements/%1").arg(settlementId), freightAdmin()).object();
    QCOMPARE(settlement.value("type").toString(), QStringLiteral("Driver"));
    const qint64 driver = idOf(settlement.value("driverId"));
    const QString cutoff = settlement.value("cutoffDate").toString().left(10);
    qint64 free = 0;
    for (const QJsonValue &row :
         all("fuel-card-transactions", freightAdmin(), "id,driverId,settlementId,transactionDate")) {
        const QJsonObject card = row.toObject();
        if (idOf(card.value("driverId")) == driver && idOf(card.value("settlementId")) == 0
            && card.value("transactionDate").toString().left(10) <= cutoff)
            free = idOf(card.value("id"));
    }
    QVERIFY2(free > 0, qPrintable(QStringLiteral("no free transaction of driver %1 up to %2").arg(driver).arg(cutoff)));
    const Reply added =
        send("POST", QStringLiteral("settlements/%1/fuel-card-transactions/%2").arg(settlementId).arg(free), {},
             freightAdmin());
    QVERIFY2(added.status == 200, added.body.constData());
    QCOMPARE(
        idOf(get(QStringLiteral("fuel-card-transactions/%1").arg(free), freightAdmin()).object().value("settlementId")),
        settlementId);
}

// A settlement pays its own payee for trips that were done: every leg a demo
// settlement holds is of its driver's (or co-driver's, or carrier's) seat on an order
// that was delivered, and so no open order keeps a leg a settlement holds; and every
// loaded leg carries its share of its order's gross pay.
void TestServerDemo::settlementsHoldTheirPayeesFinishedLegs()
{
    static const QStringList finished{"Delivered", "Invoiced", "Completed", "ReadyToBill", "PartiallyPaid", "Paid"};
    Findings findings;
    for (const QString &tenant : kTenants) {
        QHash<qint64, QJsonObject> settlements, orders;
        for (const QJsonObject &row : rows(tenant, "settlements"))
            settlements.insert(idOf(row.value("id")), recordOf(tenant, "settlements", idOf(row.value("id"))));
        for (const QJsonObject &row : rows(tenant, "movements")) {
            const QJsonObject leg = recordOf(tenant, "movements", idOf(row.value("id")));
            const qint64 orderId = idOf(leg.value("orderId"));
            if (!orders.contains(orderId))
                orders.insert(orderId, recordOf(tenant, "orders", orderId));
            const QJsonObject &order = orders[orderId];
            // A loaded leg of an order with a gross pay carries its share of it, as a percent driver is paid.
            if (leg.value("status").toString() == u"Loaded" && order.value("payUnit").toDouble() > 0
                && !leg.value("payUnit").isDouble())
                findings.add(tenant + QStringLiteral(": a loaded leg without its gross pay"), idOf(leg.value("id")),
                             QStringLiteral("order %1").arg(orderId));
            // The field naming the holder, the seat's payee on the leg (or its order) and on the settlement.
            const std::tuple<const char *, const char *, const QJsonObject *, const char *> seats[] = {
                {"settlementId", "driverId", &leg, "driverId"},
                {"coDriverSettlementId", "coDriverId", &leg, "driverId"},
                {"carrierSettlementId", "carrierId", &order, "carrierId"}};
            for (const auto &[holder, seat, named, payee] : seats) {
                const qint64 settlement = idOf(leg.value(QLatin1String(holder)));
                if (settlement <= 0)
                    continue;
                const QString what = QStringLiteral("%1 settlement %2").arg(tenant).arg(settlement);
                if (idOf(named->value(QLatin1String(seat))) != idOf(settlements.value(settlement).value(QLatin1String(payee))))
                    findings.add(what + QStringLiteral(": a leg of another payee"), idOf(leg.value("id")));
                if (!finished.contains(order.value("status").toString()))
                    findings.add(what + QStringLiteral(": a leg of an order not delivered"), idOf(leg.value("id")),
                                 QStringLiteral("order %1 %2").arg(orderId).arg(order.value("status").toString()));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Stored sums of money are whole cents: a total, subtotal, tax, amount, paycheck or
// gross pay of no record carries the noise of binary fractions.
void TestServerDemo::moneyInCents()
{
    static const QStringList sums{"total", "subtotal", "taxTotal", "amount", "paycheck", "payUnit", "grossTotal"};
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const standin::CollectionSchema *schema : standin::CollectionCatalogue::instance().all()) {
            if (schema->isView() || std::none_of(sums.cbegin(), sums.cend(), [schema](const QString &key) {
                    return schema->field(key) && schema->field(key)->isStored();
                }))
                continue;
            // Each record as its editor reads it, before any write-back.
            for (const QJsonObject &row : rows(tenant, schema->path())) {
                const QString path = QStringLiteral("%1/%2").arg(schema->path()).arg(idOf(row.value("id")));
                QJsonObject record = m_beforeWrites.value(tenant + u'|' + path);
                if (record.isEmpty())
                    record = get(path, admin(tenant)).object();
                for (const QString &key : sums) {
                    const QJsonValue value = record.value(key);
                    if (value.isDouble() && value.toDouble() != std::round(value.toDouble() * 100) / 100)
                        findings.add(QStringLiteral("%1 %2: \"%3\" is no sum of cents").arg(tenant, schema->path(), key),
                                     idOf(row.value("id")), QString::number(value.toDouble(), 'g', 17));
                }
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// The reports' plain coordinator list is the fleet's dispatchers.
// The demo's notifications say what its records hold: the medical cards that
// expire within three months are those of the drivers' records.
void TestServerDemo::notificationsTrueOfTheRecords()
{
    const QJsonArray notes = get("notifications?limit=100", freightAdmin()).json().array();
    QVERIFY(!notes.isEmpty());
    QString medical;
    QDateTime newest;
    for (const QJsonValue &note : notes) {
        const QDateTime date = QDateTime::fromString(note["date"].toString(), Qt::ISODateWithMs);
        if (!newest.isValid() || date > newest)
            newest = date;
        if (note["message"].toString().contains("medical card"))
            medical = note["message"].toString();
    }
    QVERIFY(!medical.isEmpty());
    // Seeded an hour apart, the newest an hour before the seed.
    const QDate today = newest.addSecs(3600).date();
    int expiring = 0;
    for (const QJsonValue &driver : all("drivers/list", freightAdmin(), "id,medicalCardExpiration")) {
        const QDate expires = QDate::fromString(driver["medicalCardExpiration"].toString(), Qt::ISODate);
        expiring += expires.isValid() && expires >= today && expires <= today.addMonths(3);
    }
    QVERIFY(expiring > 0);
    const QString count = expiring == 1 ? QStringLiteral("one medical card expires")
                                        : QStringLiteral("%1 medical cards expire").arg(expiring);
    QVERIFY2(medical.contains(count + " within three months"), qPrintable(medical));
}

void TestServerDemo::coordinatorsAreTheDispatchers()
{
    QStringList names;
    for (const QJsonValue &row : get("users/coordinators/short-list", freightAdmin()).json().array())
        names.append(row.toObject().value("name").toString());
    QCOMPARE(names, (QStringList{"Avery Stone", "Blake Rivera", "Casey Nguyen"}));
    // The coordinator an order, a driver or a truck names is a dispatcher of its tenant.
    Findings findings;
    for (const QString &tenant : kTenants) {
        for (const auto &[collection, key] : {std::pair{"orders", "planningUserId"}, std::pair{"drivers", "dispatcherId"},
                                              std::pair{"trucks", "dispatcherId"}}) {
            for (const QJsonObject &row : rows(tenant, QString::fromLatin1(collection))) {
                const qint64 user = idOf(row.value(QLatin1String(key)));
                if (user == 0)
                    continue;
                const QJsonObject record = recordOf(tenant, QStringLiteral("users"), user);
                if (record.value("type").toString() != QLatin1String("Dispatcher"))
                    findings.add(QStringLiteral("%1 %2: \"%3\" names no dispatcher")
                                     .arg(tenant, QLatin1String(collection), QLatin1String(key)),
                                 idOf(row.value("id")),
                                 QStringLiteral("user %1 is %2").arg(user).arg(shown(record.value("type"))));
            }
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// What a record says a member of the staff did (entered, issued, dropped, noted)
// names a user of its tenant, as the user's name reads now.
void TestServerDemo::staffNamesAreUsers()
{
    static const QStringList staffFields{"userName", "createdByName", "issuedBy", "dropUser"};
    QHash<QString, QSet<QString>> users;
    for (const QString &tenant : kTenants) {
        for (const QJsonObject &user : rows(tenant, QStringLiteral("users")))
            users[tenant].insert(user.value("name").toString());
    }
    Findings findings;
    eachStoredField([](const standin::FieldSpec &field) { return staffFields.contains(field.name); },
                    [&](const QString &tenant, const QString &collection, const QString &field, const QJsonObject &row) {
                        const QString name = row.value(field).toString();
                        if (!name.isEmpty() && !users.value(tenant).contains(name))
                            findings.add(QStringLiteral("%1 %2: \"%3\" names no user of the tenant").arg(tenant, collection, field),
                                         idOf(row.value("id")), name);
                    });
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every zip a record holds is one the zip pickers know, so that its editor shows
// the record's zip with its city and state.
void TestServerDemo::zipsAreInTheDirectory()
{
    Findings findings;
    eachStoredField([](const standin::FieldSpec &field) {
                        return field.name == QLatin1String("zip") || field.name.endsWith(QLatin1String("Zip"));
                    },
                    [&](const QString &tenant, const QString &collection, const QString &field, const QJsonObject &row) {
                        const QString zip = row.value(field).toString();
                        // The directory's own list is what the others are found in.
                        if (collection != QLatin1String("zips") && !zip.isEmpty()
                            && standin::PickerDirectory::zips(zip, 1).isEmpty())
                            findings.add(QStringLiteral("%1 %2: \"%3\" is no zip of the directory").arg(tenant, collection, field),
                                         idOf(row.value("id")), zip);
                    });
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// Every demo work order's service lines are done by a technician of the company at
// the service's own price, and the work order names its lines' technicians.
void TestServerDemo::workOrderLinesNameTheirTechnicians()
{
    Findings findings;
    for (const QString &tenant : kTenants) {
        QHash<qint64, double> prices;
        for (const QJsonObject &service : rows(tenant, QStringLiteral("services")))
            prices.insert(idOf(service.value("id")), service.value("price").toDouble());
        for (const QJsonObject &order : rows(tenant, QStringLiteral("work-orders"))) {
            const qint64 id = idOf(order.value("id"));
            QStringList technicians;
            const QJsonArray lines = get(QStringLiteral("work-orders/%1/services").arg(id), admin(tenant)).json().array();
            for (const QJsonValue &line : lines) {
                const qint64 service = idOf(line["service"].toObject().value("id"));
                if (line["price"].toDouble() != prices.value(service))
                    findings.add(QStringLiteral("%1 work-orders: a service line is not at its service's price").arg(tenant),
                                 id, line["service"].toObject().value("name").toString());
                const QJsonArray mechanics = line["mechanics"].toArray();
                if (mechanics.isEmpty())
                    findings.add(QStringLiteral("%1 work-orders: a service line names no technician").arg(tenant), id);
                for (const QJsonValue &mechanic : mechanics) {
                    const QJsonObject user = recordOf(tenant, QStringLiteral("users"), idOf(mechanic["mechanic"]["id"]));
                    if (user.isEmpty())
                        findings.add(QStringLiteral("%1 work-orders: a technician is no user").arg(tenant), id);
                    else if (!technicians.contains(user.value("name").toString()))
                        technicians.append(user.value("name").toString());
                }
            }
            technicians.sort();
            if (!lines.isEmpty() && order.value("technician").toString() != technicians.join(QStringLiteral(", ")))
                findings.add(QStringLiteral("%1 work-orders: \"technician\" is not its lines' technicians").arg(tenant), id,
                             QStringLiteral("%1, lines by %2")
                                 .arg(shown(order.value("technician")), technicians.join(QStringLiteral(", "))));
        }
    }
    findings.print();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.summary()));
}

// An administrator opens the switched-off ELD account and saves it as it is, and
// then unticked once more.
void TestServerDemo::oldEldAccountSavedInactive()
{
    const qint64 id = idWhere("eld-providers", "name", "Old account", freightAdmin());
    QVERIFY(id > 0);
    QJsonObject account = get(QStringLiteral("eld-providers/%1").arg(id), freightAdmin()).object();
    for (const QString &key : account.keys()) {
        if (key == QLatin1String("id") || key.startsWith(QLatin1String("has")) || key == QLatin1String("companyName"))
            account.remove(key);
    }
    account.insert("active", false);
    const Reply saved = send("PUT", QStringLiteral("eld-providers/%1").arg(id), account, freightAdmin());
    QVERIFY2(saved.status == 200, saved.body.constData());
    QCOMPARE(saved.object().value("active").toBool(true), false);
}

// The client's editors need its application set up as the program does it: its
// resources, the page types and Qt WebEngine (which pages import) before the
// application object, in a home of its own.
int main(int argc, char **argv)
{
    const TemporaryHome home;
    Startup::quietenPhoneLibraryNotes();
    Startup::initResources();
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    Startup::preparePages();
    TestServerDemo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server_demo.moc"
