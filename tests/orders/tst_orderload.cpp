// Opening an order in its editor against the stand-in: the group lists it needs
// first, the order with every key, a new order, the EDI tender's state, the
// Macropoint tracking order, the tracking link, a copy of another order and the
// QuickBooks company its invoice goes to.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpresultparser.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "fakeprocessor.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "temporaryhome.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// An order editor whose accounting processor the test chooses.
class AccountingOrder : public OrderModel
{
public:
    using EditModel::setQbProcessor;
};

const QDateTime kMarch2(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

QString iso(const QDateTime &value)
{
    return value.toString(Qt::ISODate);
}

// A date-time of a reply as the editor receives it: the company's wall clock.
QDateTime delivered(const QDateTime &sent)
{
    return QDateTime::fromString(HttpResultParser::textValue(iso(sent)).toString(), Qt::ISODateWithMs);
}

// One order as the server sends it with its relations and extra data.
QJsonObject fullOrder()
{
    return QJsonObject{
        {"id", 7}, {"status", "Assigned"}, {"dispatched", true}, {"type", "Suborder"}, {"etaFreeDay", "2026-03-10"},
        {"shipperDateFrom", iso(kMarch2)}, {"shipperDateTo", iso(kMarch2.addSecs(7200))},
        {"realShipperDateFrom", iso(kMarch2.addSecs(900))}, {"realShipperDateTo", iso(kMarch2.addSecs(3600))},
        {"consigneeDateFrom", iso(kMarch2.addDays(1))}, {"consigneeDateTo", iso(kMarch2.addDays(1).addSecs(7200))},
        {"realConsigneeDateFrom", iso(kMarch2.addDays(1).addSecs(600))},
        {"realConsigneeDateTo", iso(kMarch2.addDays(1).addSecs(4000))}, {"emailSentDate", iso(kMarch2.addDays(2))},
        {"loadNumber", "LN-77"}, {"loadedTrailer", "TR-1"}, {"emptyTrailer", "TR-2"}, {"equipmentType", "Reefer"},
        {"temperatureMin", "-5"}, {"temperatureMax", "5"}, {"temperatureRange", "CycleT"}, {"pickupNumber", "P-1"},
        {"deliveryNumber", "D-1"}, {"bol", "BOL-9"}, {"pieces", "12"}, {"seal", "S-3"}, {"commodity", "Produce"},
        {"invoiceNumber", "INV-5"}, {"dispatchNotes", "call first"}, {"externalNotes", "gate 4"},
        {"emptyMiles", 12.5}, {"loadedMiles", 300}, {"fixedLoadedMiles", 310}, {"cargoValue", 50000},
        {"rate", 1800}, {"payUnit", 1200},
        {"extraData", QJsonObject{{"customersFees", 150}, {"scheduledDate", QJsonValue()}, {"billToCustomerName", "Acme"}}},
        {"pickupId", 101}, {"deliveryId", 102}, {"generalOrderId", 3}, {"invoicingCompanyId", 12},
        {"billCustomerId", 21}, {"truckId", 4}, {"planningUserId", 6}, {"trailerId", 8}, {"driverId", 12},
        {"coDriverId", 13}, {"carrierId", 9}, {"carrierDriver", "Cy Ray"}, {"carrierDriverPhone", "555-0101"},
        {"carrierTruck", "CT-1"}, {"carrierTrailer", "CR-1"}, {"carrierDispatch", "Dee"},
        {"billingPickupId", 31}, {"billingDeliveryId", 32}, {"billingMethod", "Prepaid"}, {"billingType", "Direct"},
        {"tarp", "Tarp6"}, {"hazMatType", "Caustic"}, {"weight", 42000}, {"pallets", 20}, {"holdReason", "weather"},
        {"ltl", true}, {"tonu", true}, {"powerOnly", true}, {"loadedTrailerReleased", true},
        {"emptyTrailerReleased", true}, {"createdBy", 5}, {"tenderId", 5},
        {"tender", QJsonObject{{"status", 4}, {"rejected", true}}}, {"hold", true}, {"startPointLocationId", 44},
        {"startPointDate", iso(kMarch2.addSecs(-7200))},
        {"driver", QJsonObject{{"firstName", "Ann"}, {"lastName", "Lee"}, {"payToOwnerId", 7}}},
        {"coDriver", QJsonObject{{"firstName", "Bo"}, {"lastName", "Kim"}}},
        {"orderGroups", QJsonArray()}, {"driverGroups", QJsonArray()},
    };
}

QJsonObject merged(QJsonObject base, const QJsonObject &changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.value().isUndefined())
            base.remove(it.key());
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

// What the test looks at: a property, or "@drivers" (the drivers picker as
// "name|value|extra"), "@macropoint.<property>", "@groups" (checked order groups).
QVariant observe(OrderModel &model, const QString &name)
{
    if (name == QLatin1String("@drivers")) {
        QStringList rows;
        QAbstractItemModel *drivers = model.driversModel();
        for (int row = 0; row < drivers->rowCount(); ++row) {
            const QModelIndex index = drivers->index(row, 0);
            rows << QStringLiteral("%1|%2|%3")
                        .arg(index.data(ComboBoxListModel::TextRole).toString(),
                             index.data(ComboBoxListModel::ValueRole).toString(),
                             index.data(ComboBoxListModel::ExtraDataRole).toString());
        }
        return rows;
    }
    const QVariant value = name.startsWith(QLatin1String("@macropoint."))
        ? model.macropointModel()->property(name.mid(12).toLatin1())
        : model.property(name.toLatin1());
    // Enumerations as their numbers.
    if (value.metaType().flags().testFlag(QMetaType::IsEnumeration))
        return value.toInt();
    return value;
}

bool countsAsLoaded(OrderModel &model)
{
    bool loaded = false;
    QMetaObject::invokeMethod(&model, "isLoaded", Q_RETURN_ARG(bool, loaded));
    return loaded;
}

} // namespace

class TestOrderLoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;

    // The paths of the calls since the journal was cleared, in the order they came.
    QStringList paths(const QByteArray &method = "GET") const
    {
        QStringList list;
        for (const QJsonValue &entry : server->journal({}, method))
            list << entry.toObject().value("path").toString().section(QStringLiteral("/api/app/"), -1);
        return list;
    }
    int sentCount(const QString &path, const QByteArray &method = "GET") const { return int(paths(method).count(path)); }

    // Opens the order and waits until the editor has settled.
    static bool open(OrderModel &model, const QString &id)
    {
        model.load(id);
        return QTest::qWaitFor([&] { return !model.loading(); }, 10000);
    }

    // Macropoint off unless a test turns it on, for every editor made afterwards.
    static void setMacropoint(bool on)
    {
        ConfigurationManager::instance().setServerValue(ConfigurationManager::MacropointEnabled, on);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingOrder_data();
    void openingOrder();
    void reloadWhileGroupsRun();
    void failingGroupList_data();
    void failingGroupList();
    void replyKeys_data();
    void replyKeys();
    void replyVariants_data();
    void replyVariants();
    void failedReply_data();
    void failedReply();
    void checkedGroups_data();
    void checkedGroups();
    void factoringWarning();
    void seededFactoringOrder();
    void newOrder_data();
    void newOrder();
    void tenderState_data();
    void tenderState();
    void tenderWarnings_data();
    void tenderWarnings();

    void quarterHour_data();
    void quarterHour();
    void macropointJson_data();
    void macropointJson();
    void macropointReset();
    void creationFinished_data();
    void creationFinished();
    void macropointLoad_data();
    void macropointLoad();
    void macropointOutstanding();
    void macropointBeforeSave_data();
    void macropointBeforeSave();

    void trackingLink();

    void copy_data();
    void copy();
    void copyFromTheStandIn();

    void accounting_data();
    void accounting();
    void failedInvoiceNumberRefetch();

    void standInRefusals_data();
    void standInRefusals();
};

void TestOrderLoad::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

void TestOrderLoad::init()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    setMacropoint(false);
    server->clearJournal();
}

void TestOrderLoad::cleanup()
{
    server->clearScripts();
    session.reset();
    DateHelper::setClock(nullptr);
}

// The groups, the driver groups and (with Macropoint) the tracking order are asked
// for before the order; the counters after it. A second order in the same editor
// reuses the lists.
void TestOrderLoad::openingOrder_data()
{
    QTest::addColumn<bool>("macropoint");
    QTest::newRow("without Macropoint") << false;
    QTest::newRow("with Macropoint") << true;
}

void TestOrderLoad::openingOrder()
{
    QFETCH(bool, macropoint);
    setMacropoint(macropoint);
    OrderModel model;
    QVERIFY(open(model, "2"));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(paths().contains("orders/2/counters"), 10000);

    const QStringList sent = paths();
    const qsizetype order = sent.indexOf("orders/2");
    QVERIFY2(order >= 0, qPrintable(sent.join(' ')));
    QCOMPARE(sent.count("orders/groups"), 1);
    QCOMPARE(sent.count("drivers/groups"), 1);
    QCOMPARE(sent.count("orders/2/macropoint"), macropoint ? 1 : 0);
    QVERIFY(sent.indexOf("orders/groups") < order);
    QVERIFY(sent.indexOf("drivers/groups") < order);
    if (macropoint)
        QVERIFY(sent.indexOf("orders/2/macropoint") < order);
    QVERIFY(sent.indexOf("orders/2/counters") > order);
    const QJsonValue orderCall = server->journal("orders/2", "GET").at(sent.count("orders/2/macropoint") > 0 ? 1 : 0);
    QUrlQuery query(QUrl::fromPercentEncoding(orderCall.toObject().value("query").toString().toUtf8()));
    QCOMPARE(query.queryItemValue("relations"),
             QStringLiteral(R"({"coDriver":true,"driver":true,"driverGroups":true,"orderGroups":true,"tender":true})"));
    QCOMPARE(query.queryItemValue("mergeRelations"), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue("extraData"), QStringLiteral("true"));
    QVERIFY(model.groupModel()->rowCount() > 0);
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);

    server->clearJournal();
    QVERIFY(open(model, "3"));
    QCOMPARE(sentCount("orders/groups"), 0);
    QCOMPARE(sentCount("drivers/groups"), 0);
    QCOMPARE(sentCount("orders/3"), 1);
}

// A second load while the first one's lists are on their way sends no list again,
// and its order is read only after the lists are filled.
void TestOrderLoad::reloadWhileGroupsRun()
{
    OrderModel model;
    QList<int> groupsAtLoad;
    connect(&model, &EditModel::loaded, this, [&] { groupsAtLoad << model.groupModel()->rowCount(); });
    model.load("2");
    model.load("3");
    QTRY_COMPARE_WITH_TIMEOUT(groupsAtLoad.size(), 2, 10000);
    QVERIFY(groupsAtLoad.at(0) > 0);
    QCOMPARE(groupsAtLoad.at(1), groupsAtLoad.at(0));
    QCOMPARE(sentCount("orders/groups"), 1);
    QCOMPARE(sentCount("drivers/groups"), 1);
    // Both loads read the order the editor shows by then.
    QCOMPARE(sentCount("orders/3"), 2);
    QCOMPARE(sentCount("orders/2"), 0);
}

// A failing list shows the server's text once; the order still opens, and the next
// load asks for the list again. Without a message the reply's reason is the text.
void TestOrderLoad::failingGroupList_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("server text") << answer(500, QJsonObject{{"message", "Driver groups are resting"}})
                                 << "Driver groups are resting";
    QTest::newRow("no server text") << answer(500) << "Internal Server Error";
}

void TestOrderLoad::failingGroupList()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    server->script("GET", "drivers/groups", {reply});
    OrderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, "2"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), shown);
    QCOMPARE(model.driverGroupsModel()->rowCount(), 0);
    QVERIFY(!model.loadNumber().isEmpty());
    // Reported, yet the order counts as loaded and its tables are read.
    QVERIFY(countsAsLoaded(model));
    QTRY_VERIFY_WITH_TIMEOUT(sentCount("orders/2/counters") > 0, 10000);

    server->clearJournal();
    QVERIFY(open(model, "3"));
    QCOMPARE(sentCount("drivers/groups"), 1);
    QCOMPARE(sentCount("orders/groups"), 0);
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);
}

// Every key of the reply lands in its property; setters and stored values with a
// signal notify once, values stored alone only through the closing dataChanged.
void TestOrderLoad::replyKeys_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("emitted");

    const auto row = [](const char *property, const QVariant &expected, const char *signal, int emitted = 1) {
        QTest::newRow(property) << QString::fromLatin1(property) << expected << QByteArray(signal) << emitted;
    };
    row("status", 1, "statusChanged()");
    row("dispatched", true, "dataChanged()");
    row("type", 2, "typeChanged()");
    row("etaFreeDay", QDate(2026, 3, 10), "etaFreeDayChanged()");
    row("pickupFrom", delivered(kMarch2), "pickupFromChanged()");
    row("pickupTo", delivered(kMarch2.addSecs(7200)), "pickupToChanged()");
    row("realPickupFrom", delivered(kMarch2.addSecs(900)), "realPickupFromChanged()");
    row("realPickupTo", delivered(kMarch2.addSecs(3600)), "realPickupToChanged()");
    row("deliveryFrom", delivered(kMarch2.addDays(1)), "deliveryFromChanged()");
    row("deliveryTo", delivered(kMarch2.addDays(1).addSecs(7200)), "deliveryToChanged()");
    row("realDeliveryFrom", delivered(kMarch2.addDays(1).addSecs(600)), "realDeliveryFromChanged()");
    row("realDeliveryTo", delivered(kMarch2.addDays(1).addSecs(4000)), "realDeliveryToChanged()");
    row("dateBilled", delivered(kMarch2.addDays(2)), "dataChanged()");
    row("loadNumber", "LN-77", "dataChanged()");
    row("loadedTrailer", "TR-1", "dataChanged()");
    row("emptyTrailer", "TR-2", "dataChanged()");
    row("equipmentType", "Reefer", "dataChanged()");
    row("temperatureMin", "-5", "dataChanged()");
    row("temperatureMax", "5", "dataChanged()");
    row("temperatureRange", 1, "dataChanged()");
    row("pickupNumber", "P-1", "dataChanged()");
    row("deliveryNumber", "D-1", "dataChanged()");
    row("bol", "BOL-9", "bolChanged()");
    row("pieces", "12", "dataChanged()");
    row("seal", "S-3", "dataChanged()");
    row("commodity", "Produce", "dataChanged()");
    row("invoiceNumber", "INV-5", "invoiceNumberChanged()");
    row("dispatchNotes", "call first", "dataChanged()");
    row("driverNotes", "gate 4", "dataChanged()");
    row("emptyMiles", 12.5, "milesChanged()");
    row("totalMiles", 312.5, "milesChanged()");
    row("fixedLoadedMiles", 310.0, "dataChanged()");
    row("cargoValue", 50000.0, "dataChanged()");
    row("rate", 1800.0, "rateChanged()");
    row("targetCost", 1200.0, "targetCostChanged()");
    row("accessorial", 150.0, "accessorialFeesChanged()");
    row("pickupId", "101", "pickupIdChanged()");
    row("deliveryId", "102", "deliveryIdChanged()");
    row("generalOrderId", "3", "dataChanged()");
    row("invoicingCompanyId", "12", "invoicingCompanyIdChanged()");
    row("billToCustomerId", "21", "billToCustomerIdChanged()");
    row("truckId", "4", "dataChanged()");
    row("dispatcher", "6", "dataChanged()");
    row("trailerId", "8", "dataChanged()");
    row("driverId", "12", "dataChanged()");
    row("coDriverId", "13", "dataChanged()");
    row("carrierId", "9", "carrierIdChanged()");
    row("carrierDriver", "Cy Ray", "dataChanged()");
    row("carrierDispatch", "Dee", "dataChanged()");
    row("pickupBillingId", "31", "pickupBillingIdChanged()");
    row("deliveryBillingId", "32", "deliveryBillingIdChanged()");
    row("billingMethod", 1, "dataChanged()");
    row("billingType", 2, "dataChanged()");
    row("tarp", 6, "dataChanged()");
    row("hazMatType", 2, "dataChanged()");
    row("weight", 42000, "dataChanged()");
    row("pallets", 20, "dataChanged()");
    row("holdReason", "weather", "holdReasonChanged()");
    row("ltl", true, "dataChanged()");
    row("tonu", true, "tonuChanged()");
    row("powerOnly", true, "dataChanged()");
    row("loadedTrailerReleased", true, "dataChanged()");
    row("emptyTrailerReleased", true, "dataChanged()");
    row("createdBy", "5", "dataChanged()");
    row("tenderId", "5", "dataChanged()");
    row("tenderStatus", 4, "tenderStatusChanged()");
    row("tenderRejected", true, "tenderRejectedChanged()");
    row("hold", true, "holdChanged()");
    row("startPointLocationId", "44", "startPointChanged()");
    row("startPointDate", delivered(kMarch2.addSecs(-7200)), "startPointChanged()");
    row("@macropoint.driverName", "Cy Ray", "");
    row("@macropoint.driverPhoneNumber", "555-0101", "");
    row("@macropoint.truckUnitNumber", "CT-1", "");
    row("@macropoint.trailerUnitNumber", "CR-1", "");
    row("@drivers", QStringList{"Ann Lee|12|7", "Bo Kim|13|0"}, "");
    row("readOnly", false, "readOnlyChanged()", 0);
}

void TestOrderLoad::replyKeys()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QFETCH(QByteArray, signal);
    QFETCH(int, emitted);

    server->script("GET", "orders/7", {answer(200, fullOrder())});
    // The tender's own state is another test's.
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    OrderModel model;
    std::unique_ptr<QSignalSpy> spy;
    if (!signal.isEmpty())
        spy = std::make_unique<QSignalSpy>(&model, QByteArray("2" + signal).constData());
    QVERIFY(open(model, "7"));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(observe(model, property), expected);
    if (spy)
        QCOMPARE(spy->count(), emitted);
}

// Replies that differ from the full one in a few keys.
void TestOrderLoad::replyVariants_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QJsonValue gone; // null reads as absent
    QTest::newRow("void is read-only") << QJsonObject{{"status", "Void"}} << "readOnly" << QVariant(true);
    QTest::newRow("ready to bill is read-only") << QJsonObject{{"status", "ReadyToBill"}} << "readOnly" << QVariant(true);
    QTest::newRow("partially paid is read-only") << QJsonObject{{"status", "PartiallyPaid"}} << "readOnly" << QVariant(true);
    QTest::newRow("paid is read-only") << QJsonObject{{"status", "Paid"}} << "readOnly" << QVariant(true);
    QTest::newRow("completed is not") << QJsonObject{{"status", "Completed"}} << "readOnly" << QVariant(false);
    QTest::newRow("status name with a blank") << QJsonObject{{"status", "Delivered "}} << "status" << QVariant(-1);
    QTest::newRow("status as a number") << QJsonObject{{"status", 3}} << "status" << QVariant(-1);
    QTest::newRow("unknown tarp") << QJsonObject{{"tarp", "Tarp5"}} << "tarp" << QVariant(-1);
    QTest::newRow("in progress lists no drivers") << QJsonObject{{"status", "InProgress"}} << "@drivers" << QVariant(QStringList());
    QTest::newRow("no carrier, no carrier keys") << QJsonObject{{"carrierId", gone}} << "carrierDriver" << QVariant(QString());
    QTest::newRow("no carrier, form untouched") << QJsonObject{{"carrierId", 0}} << "@macropoint.driverName" << QVariant(QString());
    QTest::newRow("no tender, no tender state") << QJsonObject{{"tenderId", gone}} << "tenderStatus" << QVariant(0);
    QTest::newRow("UTC date-time as the company's wall clock")
        << QJsonObject{{"shipperDateFrom", "2025-03-01T08:00:00Z"}} << "pickupFrom"
        << QVariant(delivered(QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC)));
    // Bad input: the empty value of the key's kind, no crash.
    QTest::newRow("id as a text") << QJsonObject{{"driverId", "abc"}} << "driverId" << QVariant(QString());
    QTest::newRow("negative id") << QJsonObject{{"truckId", -4}} << "truckId" << QVariant(QString());
    QTest::newRow("date not ISO") << QJsonObject{{"shipperDateFrom", "03/02/2026 08:00"}} << "pickupFrom" << QVariant(QDateTime());
    QTest::newRow("day not ISO") << QJsonObject{{"etaFreeDay", "10.03.2026"}} << "etaFreeDay" << QVariant(QDate());
    QTest::newRow("driver null") << QJsonObject{{"driver", QJsonValue()}} << "@drivers" << QVariant(QStringList{" |12|0", "Bo Kim|13|0"});
    QTest::newRow("tender status a text") << QJsonObject{{"tender", QJsonObject{{"status", "Updated"}}}} << "tenderStatus" << QVariant(0);
    QTest::newRow("miles as texts") << QJsonObject{{"loadedMiles", "300"}, {"emptyMiles", QJsonArray{1}}} << "totalMiles" << QVariant(0.0);
    QTest::newRow("weight as a text") << QJsonObject{{"weight", "heavy"}} << "weight" << QVariant(0);
    QTest::newRow("load number as a list") << QJsonObject{{"loadNumber", QJsonArray{"LN"}}} << "loadNumber" << QVariant(QString());
}

void TestOrderLoad::replyVariants()
{
    QFETCH(QJsonObject, changes);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), changes))});
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    OrderModel model;
    QVERIFY(open(model, "7"));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(observe(model, property), expected);
}

// A failed or empty reply leaves the editor as it was with the reason; the bill-to
// signal of a quote comes only from a Quote without a bill-to customer.
void TestOrderLoad::failedReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("billingInfoLoaded");

    QTest::newRow("server error") << answer(404, QJsonObject{{"message", "Order 7 is gone"}}) << "Order 7 is gone" << 0;
    QTest::newRow("empty row") << answer(200, QJsonObject()) << "Not found!" << 0;
    QTest::newRow("quote without bill-to")
        << answer(200, merged(fullOrder(), {{"status", "Quote"}, {"billCustomerId", QJsonValue()}})) << "" << 1;
    QTest::newRow("assigned without bill-to")
        << answer(200, merged(fullOrder(), {{"billCustomerId", QJsonValue()}})) << "" << 0;
}

void TestOrderLoad::failedReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(int, billingInfoLoaded);

    server->script("GET", "orders/7", {reply});
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    OrderModel model;
    QSignalSpy billing(&model, &OrderModel::billingInfoLoaded);
    QSignalSpy loaded(&model, &EditModel::loaded);
    QVERIFY(open(model, "7"));
    QCOMPARE(model.errorText(), error);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(billing.count(), billingInfoLoaded);
    QCOMPARE(countsAsLoaded(model), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(model.loadNumber(), QString());
        QCOMPARE(model.status(), OrderModel::Status::Unassigned);
    }
}

// The order's groups are checked once the group list is there; the main group is
// the order's, or left empty (and kept empty) when the order has groups but none
// is the main one.
void TestOrderLoad::checkedGroups_data()
{
    QTest::addColumn<bool>("listFails");
    QTest::addColumn<int>("mainIndex"); // -1: no "orderGroupId"
    QTest::addColumn<QString>("mainAfterFill");

    QTest::newRow("groups, no main group") << false << -1 << "";
    QTest::newRow("groups with the second as main") << false << 1 << "second";
    QTest::newRow("no group list: nothing taken") << true << 1 << "";
}

void TestOrderLoad::checkedGroups()
{
    QFETCH(bool, listFails);
    QFETCH(int, mainIndex);
    QFETCH(QString, mainAfterFill);

    // The ids of the company's groups, as an editor reads them.
    QVariantList groups;
    {
        OrderModel reader;
        QVERIFY(open(reader, "2"));
        for (int row = 0; row < 2; ++row)
            groups << reader.groupModel()->index(row, 0).data(MultiComboBoxModel::ValueRole);
        QCOMPARE(groups.size(), 2);
    }
    QJsonObject reply = fullOrder();
    reply.insert("orderGroups", QJsonArray{QJsonObject{{"id", groups.at(0).toInt()}}, QJsonObject{{"id", groups.at(1).toInt()}}});
    if (mainIndex >= 0)
        reply.insert("orderGroupId", groups.at(mainIndex).toInt());
    server->script("GET", "orders/7", {answer(200, reply)});
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    if (listFails)
        server->script("GET", "orders/groups", {answer(500)});

    OrderModel model;
    QVERIFY(open(model, "7"));
    if (listFails) {
        QCOMPARE(model.groupModel()->rowCount(), 0);
        QCOMPARE(model.mainGroup(), QString());
        return;
    }
    QCOMPARE(model.groupModel()->checkedValues(), groups);
    QCOMPARE(model.mainGroup(), mainIndex >= 0 ? groups.at(mainIndex).toString() : QString());
    model.fillMainGroups();
    QCOMPARE(model.mainGroup(), mainAfterFill.isEmpty() ? QString() : groups.at(1).toString());
}

// An order waiting for its factoring submission says when, in the configured
// date-time format, at the time the reply's text names.
void TestOrderLoad::factoringWarning()
{
    const QString scheduled = QStringLiteral("2026-03-05T14:30:00Z");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("MM/dd/yyyy HH:mm"));
    server->script("GET", "orders/7",
                   {answer(200, merged(fullOrder(), {{"extraData", QJsonObject{{"scheduledDate", scheduled},
                                                                               {"billToCustomerName", "Acme Foods"}}}}))});
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    OrderModel model;
    QSignalSpy warnings(&model, &EditModel::warning);
    QVERIFY(open(model, "7"));
    QCOMPARE(warnings.count(), 1);
    // The time as the reply delivers it to the editor.
    const QDateTime delivered =
        QDateTime::fromString(HttpResultParser::textValue(scheduled).toString(), Qt::ISODateWithMs);
    QCOMPARE(warnings.first().first().toString(),
             QStringLiteral("The order is already scheduled for submission to factoring Acme Foods at %1")
                 .arg(delivered.toString("MM/dd/yyyy HH:mm")));
    QCOMPARE(warnings.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
}

// The seeded orders that wait in the factoring job open with the warning; others without.
void TestOrderLoad::seededFactoringOrder()
{
    HttpListRequest list;
    QUrlQuery query;
    HttpListRequest::setFields(query, {"id"});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          "scheduledJobID", HttpFilterFormatter::IsNotNull)});
    list.list("orders", query);
    const HttpResult found = waitFinished(list);
    QVERIFY2(found.isSuccess(), qPrintable(found.errorString()));
    QStringList waitingIds;
    for (QVariantMap row = found.firstRow(); !row.isEmpty(); row = found.parser->next())
        waitingIds << row.value("id").toString();
    QVERIFY(!waitingIds.isEmpty());
    const QString waiting = waitingIds.first();
    QString other = "1";
    while (waitingIds.contains(other))
        other = QString::number(other.toInt() + 1);

    OrderModel model;
    QSignalSpy warnings(&model, &EditModel::warning);
    QVERIFY(open(model, waiting));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(warnings.count(), 1);
    QVERIFY(warnings.first().first().toString().startsWith("The order is already scheduled for submission to factoring "));
    warnings.clear();
    QVERIFY(open(model, other));
    QCOMPARE(warnings.count(), 0);
}

// A new order takes the company and the signed-in user; a dispatcher dispatches it.
void TestOrderLoad::newOrder_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("dispatcher");
    QTest::newRow("dispatcher") << 1 << "77";
    QTest::newRow("administrator") << 2 << "";
}

void TestOrderLoad::newOrder()
{
    QFETCH(int, userType);
    QFETCH(QString, dispatcher);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 12);
    RightsChecker::instance().setUserId(77);
    RightsChecker::instance().setUserType(userType);

    OrderModel model;
    QStringList signals_;
    connect(&model, &OrderModel::billingInfoLoaded, this, [&](bool on) { signals_ << QStringLiteral("billingInfoLoaded(%1)").arg(int(on)); });
    connect(&model, &EditModel::dataChanged, this, [&] { signals_ << "dataChanged"; });
    connect(&model, &EditModel::loaded, this, [&](bool reconnect) { signals_ << QStringLiteral("loaded(%1)").arg(int(reconnect)); });
    QSignalSpy company(&model, &OrderModel::invoicingCompanyIdChanged);
    QVERIFY(open(model, QString()));
    QCOMPARE(signals_, (QStringList{"billingInfoLoaded(1)", "dataChanged", "loaded(0)"}));
    QCOMPARE(model.invoicingCompanyId(), QStringLiteral("12"));
    QCOMPARE(company.count(), 1);
    QCOMPARE(model.dispatcher(), dispatcher);
    QCOMPARE(model.createdBy(), QStringLiteral("77"));
    QVERIFY(model.isNew());
    // A new order asks for no order and no tracking order.
    QCOMPARE(sentCount("orders/0"), 0);
    QVERIFY(!paths().join(' ').contains("macropoint"));
    RightsChecker::instance().setUserId(0);
    RightsChecker::instance().setUserType(0);
}

// The tender's state is asked for again after the order: a known state and the
// rejection are taken, an unknown one reads as none, a failure changes nothing.
void TestOrderLoad::tenderState_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("updated and rejected") << answer(200, QJsonObject{{"status", "Updated"}, {"rejected", true}, {"warnings", QJsonArray()}})
                                          << 4 << true;
    QTest::newRow("canceled") << answer(200, QJsonObject{{"status", "Canceled"}, {"rejected", false}}) << 1 << false;
    QTest::newRow("unknown state") << answer(200, QJsonObject{{"status", "Lost"}}) << -1 << false;
    QTest::newRow("failure") << answer(500, QJsonObject{{"message", "EDI is down"}}) << 0 << false;
}

void TestOrderLoad::tenderState()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, status);
    QFETCH(bool, rejected);

    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), {{"tender", QJsonObject{{"status", 0}, {"rejected", false}}}}))});
    server->script("POST", "edi-tenders/5/retrieve", {reply});
    OrderModel model;
    QSignalSpy statuses(&model, &OrderModel::tenderStatusChanged);
    QVERIFY(open(model, "7"));
    QTRY_COMPARE_WITH_TIMEOUT(sentCount("edi-tenders/5/retrieve", "POST"), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(model.tenderStatus(), status, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(model.tenderRejected(), rejected, 10000);
    QTest::qWait(100);
    QCOMPARE(model.tenderStatus(), status);
    QCOMPARE(statuses.count(), status == 0 ? 0 : 1);
    const QJsonObject sent = StandInServer::bodyOf(server->journal("edi-tenders/5/retrieve", "POST").first());
    QCOMPARE(sent, QJsonObject());
}

// A tender reply is one row; its warnings are kept as texts in order, in the row too.
void TestOrderLoad::tenderWarnings_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("warnings") << QJsonObject{{"status", "Available"}, {"warnings", QJsonArray{"Late pickup", 5, "Rate changed"}}}
                              << QStringList{"Late pickup", "Rate changed"};
    QTest::newRow("none") << QJsonObject{{"status", "Available"}} << QStringList();
    QTest::newRow("not a list") << QJsonObject{{"status", "Available"}, {"warnings", "Late"}} << QStringList();
}

void TestOrderLoad::tenderWarnings()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, warnings);
    server->script("POST", "edi-tenders/9/retrieve", {answer(200, reply)});
    HttpEdiTenderRequest request;
    request.post("edi-tenders/9/retrieve", HttpParams(QVariantMap()));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    auto *parser = qobject_cast<HttpEdiTenderResultParser *>(result.parser);
    QVERIFY(parser);
    QCOMPARE(parser->warnings(), warnings);
    QCOMPARE(result.firstRow().value("warnings").toStringList(), warnings);
    QCOMPARE(result.firstRow().value("status").toString(), QStringLiteral("Available"));
    QCOMPARE(result.items().size(), 1);
}

// Tracking starts on a quarter hour; a second change signal tells of the rounding.
void TestOrderLoad::quarterHour_data()
{
    QTest::addColumn<QTime>("written");
    QTest::addColumn<QTime>("stored");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("last second of the hour") << QTime(9, 59, 59) << QTime(9, 45) << 2;
    QTest::newRow("half a minute in") << QTime(10, 52, 30) << QTime(10, 45) << 2;
    QTest::newRow("on the quarter") << QTime(10, 45) << QTime(10, 45) << 1;
    QTest::newRow("milliseconds alone") << QTime(10, 45, 0, 500) << QTime(10, 45, 0, 500) << 1;
}

void TestOrderLoad::quarterHour()
{
    QFETCH(QTime, written);
    QFETCH(QTime, stored);
    QFETCH(int, signalCount);
    MacropointOrderModel form;
    QSignalSpy changes(&form, &MacropointOrderModel::startTrackingChanged);
    form.setStartTracking(QDateTime(QDate(2026, 3, 2), written, Qt::UTC));
    QCOMPARE(form.startTracking(), QDateTime(QDate(2026, 3, 2), stored, Qt::UTC));
    QCOMPARE(changes.count(), signalCount);
}

// The tracking order as the connect and save requests send it.
void TestOrderLoad::macropointJson_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("createOrder");
    QTest::newRow("Macropoint off") << false << true;
    QTest::newRow("no order wanted") << true << false;
    QTest::newRow("an order") << true << true;
}

void TestOrderLoad::macropointJson()
{
    QFETCH(bool, available);
    QFETCH(bool, createOrder);
    MacropointOrderModel form;
    form.setMacropointAvailable(available);
    form.setCreateOrder(createOrder);
    const QDateTime start(QDate(2026, 3, 2), QTime(7, 30), Qt::UTC);
    form.setStartTracking(start);
    form.setTrackingDuration(24);
    form.setTrackingInterval(15);
    form.setDriverName("Ann Lee");
    form.setTruckUnitNumber("T-9");
    form.setCheckedCustomers({{"Acme", "21"}, {"Beta", "22"}});
    const QVariantMap json = form.toJson();
    if (!available || !createOrder) {
        QCOMPARE(json, QVariantMap());
        return;
    }
    QCOMPARE(json.keys(), QStringList{"macropointOrder"});
    const QVariantMap order = json.value("macropointOrder").toMap();
    QCOMPARE(order.keys(), (QStringList{"coDriverName", "coDriverPhoneNumber", "driverName", "driverPhoneNumber",
                                        "emailToIds", "startTracking", "trackingDuration", "trackingInterval",
                                        "trailerUnitNumber", "truckUnitNumber"}));
    QCOMPARE(order.value("startTracking").toDateTime(), start);
    QCOMPARE(order.value("trackingDuration").toUInt(), 24u);
    QCOMPARE(order.value("trackingInterval").toUInt(), 15u);
    QCOMPARE(order.value("driverName").toString(), QStringLiteral("Ann Lee"));
    QCOMPARE(order.value("truckUnitNumber").toString(), QStringLiteral("T-9"));
    QCOMPARE(order.value("emailToIds").toStringList(), (QStringList{"21", "22"}));
}

// A reset clears the form for the next connect but keeps the wish and the floor.
void TestOrderLoad::macropointReset()
{
    MacropointOrderModel form;
    form.setCreateOrder(false);
    form.setMinTrackingDuration(12);
    form.setProcessing(true);
    form.setStartTrackingEnabled(false);
    form.setStartTracking(kMarch2);
    form.setTrackingDuration(24);
    form.setTrackingInterval(30);
    form.setCoDriverPhoneNumber("555");
    form.setTrailerUnitNumber("TR");
    form.setCheckedCustomers({{"Acme", "21"}});
    form.resetModel();
    QVERIFY(!form.processing());
    QVERIFY(form.startTrackingEnabled());
    QVERIFY(!form.startTracking().isValid());
    QCOMPARE(form.trackingDuration(), 0u);
    QCOMPARE(form.trackingInterval(), 0u);
    QCOMPARE(form.coDriverPhoneNumber(), QString());
    QCOMPARE(form.trailerUnitNumber(), QString());
    QCOMPARE(form.customersModel()->checkedValues(), QVariantList());
    QVERIFY(!form.createOrder());
    QCOMPARE(form.minTrackingDuration(), 12u);
}

// After an order was created the duration can only grow and a started tracking
// keeps its start; a failed creation changes nothing.
void TestOrderLoad::creationFinished_data()
{
    QTest::addColumn<bool>("successful");
    QTest::addColumn<uint>("duration");
    QTest::addColumn<bool>("createOrder");
    QTest::addColumn<int>("startInHours"); // 0: no start
    QTest::addColumn<uint>("floor");
    QTest::addColumn<bool>("startEditable");

    QTest::newRow("started") << true << 24u << true << -2 << 24u << false;
    QTest::newRow("starts later") << true << 24u << true << 2 << 24u << true;
    QTest::newRow("no duration") << true << 0u << true << 2 << 1u << true;
    QTest::newRow("no start") << true << 24u << true << 0 << 24u << true;
    QTest::newRow("no order") << true << 24u << false << -2 << 24u << true;
    QTest::newRow("creation failed") << false << 24u << true << -2 << 1u << true;
}

void TestOrderLoad::creationFinished()
{
    QFETCH(bool, successful);
    QFETCH(uint, duration);
    QFETCH(bool, createOrder);
    QFETCH(int, startInHours);
    QFETCH(uint, floor);
    QFETCH(bool, startEditable);

    DateHelper::setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC); });
    MacropointOrderModel form;
    form.setTrackingDuration(duration);
    form.setCreateOrder(createOrder);
    if (startInHours != 0)
        form.setStartTracking(DateHelper::currentServerDateTime().addSecs(startInHours * 3600));
    emit form.macropointOrderCreationFinished(successful);
    QCOMPARE(form.minTrackingDuration(), floor);
    QCOMPARE(form.startTrackingEnabled(), startEditable);
}

// The order's tracking order is read with it (when Macropoint is on): empty
// customers are skipped, a failure reports and keeps the order from being saved.
void TestOrderLoad::macropointLoad_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("loaded");

    const QJsonObject stored{{"startTracking", "2026-03-03T07:52:10Z"}, {"trackingDuration", 48},
                             {"trackingInterval", 30}, {"orderCreated", true},
                             {"emailTo", QJsonArray{QJsonObject{{"id", 21}, {"companyName", "Acme"}}, QJsonObject(), "x",
                                                    QJsonObject{{"id", 22}, {"companyName", "Beta"}}}}};
    QTest::newRow("Macropoint off") << false << QJsonObject() << "" << true;
    QTest::newRow("stored settings") << true << answer(200, stored) << "" << true;
    QTest::newRow("failure") << true << answer(500, QJsonObject{{"message", "Macropoint is resting"}})
                             << "Macropoint is resting" << false;
}

void TestOrderLoad::macropointLoad()
{
    QFETCH(bool, available);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(bool, loaded);

    setMacropoint(available);
    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), {{"tenderId", QJsonValue()}, {"carrierId", 0}}))});
    if (!reply.isEmpty())
        server->script("GET", "orders/7/macropoint", {reply});
    OrderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, "7"));
    QCOMPARE(sentCount("orders/7/macropoint"), available ? 1 : 0);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    QCOMPARE(model.status(), OrderModel::Status::Assigned);
    QCOMPARE(countsAsLoaded(model), loaded);
    if (!available || !error.isEmpty())
        return;
    MacropointOrderModel *form = model.macropointModel();
    QCOMPARE(form->startTracking(), delivered(QDateTime(QDate(2026, 3, 3), QTime(7, 45), Qt::UTC)));
    QCOMPARE(form->trackingDuration(), 48u);
    QCOMPARE(form->trackingInterval(), 30u);
    QVERIFY(form->createOrder());
    QCOMPARE(form->minTrackingDuration(), 48u);
    QCOMPARE(form->customersModel()->checkedValues(), (QVariantList{"21", "22"}));
}

// A reload while the tracking order is still on its way sends no second request.
void TestOrderLoad::macropointOutstanding()
{
    setMacropoint(true);
    OrderModel model;
    QList<QString> loadedNumbers;
    connect(&model, &EditModel::loaded, this, [&] { loadedNumbers << model.loadNumber(); });
    model.load("2");
    model.load("2");
    QTRY_COMPARE_WITH_TIMEOUT(loadedNumbers.size(), 2, 10000);
    QCOMPARE(sentCount("orders/2/macropoint"), 1);
    QVERIFY(countsAsLoaded(model));
}

// Saving an existing order past Unassigned sends its tracking order first; a
// failure ends the save without sending the order.
void TestOrderLoad::macropointBeforeSave_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("createOrder");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<bool>("orderSent");

    QTest::newRow("in progress") << true << "InProgress" << true << answer(200, QJsonObject()) << true << true;
    QTest::newRow("no order wanted: empty body") << true << "InProgress" << false << answer(200, QJsonObject()) << true << true;
    QTest::newRow("failure") << true << "InProgress" << true << answer(422, QJsonObject{{"message", "Bad tracking"}}) << true << false;
    QTest::newRow("unassigned") << true << "Unassigned" << true << QJsonObject() << false << false;
    QTest::newRow("Macropoint off") << false << "InProgress" << true << QJsonObject() << false << false;
}

void TestOrderLoad::macropointBeforeSave()
{
    QFETCH(bool, available);
    QFETCH(QString, status);
    QFETCH(bool, createOrder);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, applies);
    QFETCH(bool, orderSent);

    if (!reply.isEmpty())
        server->script("PUT", "orders/7/macropoint", {reply});
    OrderModel model;
    model.setItemId("7");
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    model.macropointModel()->setMacropointAvailable(available);
    model.macropointModel()->setCreateOrder(createOrder);
    model.macropointModel()->setTrackingDuration(24);
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy errors(&model, &EditModel::error);
    QList<HttpParams> sent;
    const bool stepped = model.saveMacropointFirst(HttpParams(QVariantMap{{"loadNumber", "LN"}}),
                                                   [&](const HttpParams &body) { sent << body; });
    QCOMPARE(stepped, applies);
    if (!applies) {
        QTest::qWait(50);
        QCOMPARE(sentCount("orders/7/macropoint", "PUT"), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty() || !saved.isEmpty(), 10000);
    QCOMPARE(sent.size(), orderSent ? 1 : 0);
    if (orderSent) {
        QCOMPARE(sent.first().value("loadNumber").toString(), QStringLiteral("LN"));
    } else {
        QCOMPARE(saved.first().first().toBool(), false);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Bad tracking"));
    }
    const QJsonObject body = StandInServer::bodyOf(server->journal("orders/7/macropoint", "PUT").first());
    QCOMPARE(body.contains("macropointOrder"), createOrder);
}

// The tracking link of order 2 on the stand-in, from none to running to stopped;
// every call ends with trackingChanged carrying the reply's error text.
void TestOrderLoad::trackingLink()
{
    OrderModel model;
    model.setItemId("2");
    QSignalSpy changes(&model, qOverload<const QString &>(&OrderModel::trackingChanged));
    QSignalSpy errors(&model, &EditModel::error);
    const auto lastMessage = [&] { return changes.last().first().toString(); };

    model.trackingInfo();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QStringLiteral("No tracking runs for this order."));
    QCOMPARE(model.trackingId(), QString());
    QVERIFY(!model.startTracking().isValid());

    // The editor's date-times are the company's wall clock, labelled as local time.
    const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
    model.setStartTracking(start.addDays(1));
    model.setEndTracking(start);
    changes.clear();
    model.startOrderTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QStringLiteral("The tracking must start before it ends."));
    QCOMPARE(model.trackingId(), QString());

    model.setStartTracking(start);
    model.setEndTracking(start.addDays(1));
    changes.clear();
    model.startOrderTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QString());
    const QString running = model.trackingId();
    QVERIFY(!running.isEmpty());
    QVERIFY(model.trackingLink().startsWith("https://"));

    // A failed start keeps the running tracking.
    model.setEndTracking(start.addSecs(-60));
    changes.clear();
    model.startOrderTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QVERIFY(!lastMessage().isEmpty());
    QCOMPARE(model.trackingId(), running);

    changes.clear();
    model.trackingInfo();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QString());
    QCOMPARE(model.trackingId(), running);
    QCOMPARE(model.startTracking().toSecsSinceEpoch(), start.toSecsSinceEpoch());
    QCOMPARE(model.endTracking().toSecsSinceEpoch(), start.addDays(1).toSecsSinceEpoch());

    QSignalSpy previews(&model, &OrderModel::trackingEmailPreviewChanged);
    model.trackingEmailPreview();
    QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, 10000);
    const QVariantMap preview = previews.first().first().toMap();
    QVERIFY(preview.value("subject").toString().startsWith("Tracking of load "));
    QVERIFY(preview.value("body").toString().contains(model.trackingLink()));
    QCOMPARE(preview.value("recipients").typeId(), QMetaType::QVariantList);

    changes.clear();
    model.stopTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QString());
    QCOMPARE(model.trackingId(), QString());
    QCOMPARE(model.trackingLink(), QString());
    QVERIFY(!model.startTracking().isValid());
    QVERIFY(!model.endTracking().isValid());

    model.trackingEmailPreview();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("No tracking runs for this order."));
    QCOMPARE(previews.count(), 1);
}

// A copy takes the source's terms into the new order: the status starts over
// unless it is a quote, billing only when set, and loading always ends.
void TestOrderLoad::copy_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonObject>("reply"); // empty: nothing may be sent
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("billingMethod");
    QTest::addColumn<int>("targetCostChanges");
    QTest::addColumn<QString>("error");

    const QJsonObject source{{"ltl", true}, {"pickupId", 101}, {"deliveryId", 102}, {"billCustomerId", 21},
                             {"invoicingCompanyId", 12}, {"billingMethod", 1}, {"billingType", 2}, {"rate", 1800},
                             {"payUnit", 1200}, {"tarp", 4}, {"status", "Completed"}};
    const auto items = [](const QJsonObject &row) { return answer(200, QJsonObject{{"items", QJsonArray{row}}}); };
    const int unassigned = int(OrderModel::Status::Unassigned);
    const int collect = int(OrderModel::BillingMethod::Collect);
    QTest::newRow("completed starts over") << "2" << items(source) << unassigned << 1 << 1 << "";
    QTest::newRow("a quote stays a quote") << "2" << items(merged(source, {{"status", "Quote"}})) << int(OrderModel::Status::Quote) << 1 << 1 << "";
    QTest::newRow("billing 0 keeps the new order's") << "2" << items(merged(source, {{"billingMethod", 0}})) << unassigned << collect << 1 << "";
    QTest::newRow("billing by name") << "2" << items(merged(source, {{"billingMethod", "COD"}})) << unassigned << 3 << 1 << "";
    QTest::newRow("same pay unit, no signal") << "2" << items(merged(source, {{"payUnit", 0}})) << unassigned << 1 << 0 << "";
    QTest::newRow("failure") << "2" << answer(404, QJsonObject{{"message", "Order 2 is gone"}}) << unassigned << collect << 0 << "Order 2 is gone";
    QTest::newRow("no such order") << "2" << answer(200, QJsonObject{{"items", QJsonArray()}}) << unassigned << collect << 0 << "Not found!";
    QTest::newRow("id 0") << "0" << QJsonObject() << unassigned << collect << 0 << "";
    QTest::newRow("no number") << "abc" << QJsonObject() << unassigned << collect << 0 << "";
    QTest::newRow("empty") << "" << QJsonObject() << unassigned << collect << 0 << "";
}

void TestOrderLoad::copy()
{
    QFETCH(QString, id);
    QFETCH(QJsonObject, reply);
    QFETCH(int, status);
    QFETCH(int, billingMethod);
    QFETCH(int, targetCostChanges);
    QFETCH(QString, error);

    OrderModel model;
    QVERIFY(open(model, QString()));
    if (!reply.isEmpty())
        server->script("GET", "orders/list", {reply});
    server->clearJournal();
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy targetCost(&model, &OrderModel::targetCostChanged);
    model.clone(id);
    if (reply.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(sentCount("orders/list"), 0);
        QCOMPARE(loaded.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
    QCOMPARE(model.errorText(), error);
    QCOMPARE(int(model.status()), status);
    QCOMPARE(int(model.billingMethod()), billingMethod);
    QCOMPARE(targetCost.count(), targetCostChanges);
    if (error.isEmpty()) {
        QCOMPARE(model.billToCustomerId(), QStringLiteral("21"));
        QCOMPARE(model.pickupId(), QStringLiteral("101"));
        QCOMPARE(model.deliveryId(), QStringLiteral("102"));
        QCOMPARE(model.invoicingCompanyId(), QStringLiteral("12"));
        QCOMPARE(model.rate(), 1800.0);
        QCOMPARE(int(model.tarp()), 4);
        QVERIFY(model.ltl());
    } else {
        QCOMPARE(model.billToCustomerId(), QString());
        QCOMPARE(model.rate(), 0.0);
    }
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(server->journal("orders/list", "GET").first());
    QStringList names;
    for (const auto &[name, value] : query)
        names << name;
    QCOMPARE(names, (QStringList{"fields", "search", "skipCount", "showToolTipsAndColors", "limit", "page"}));
    QCOMPARE(query.first().second, QStringLiteral("ltl,pickupId,deliveryId,billCustomerId,invoicingCompanyId,billingMethod,"
                                                  "billingType,rate,payUnit,tarp,status"));
}

// Copying a seeded order through the stand-in's list: the new order holds its
// customer, locations and rate.
void TestOrderLoad::copyFromTheStandIn()
{
    OrderModel source;
    QVERIFY(open(source, "2"));
    QVERIFY(!source.billToCustomerId().isEmpty());
    QVERIFY(!source.pickupId().isEmpty());

    OrderModel copy;
    QVERIFY(open(copy, QString()));
    QSignalSpy loaded(&copy, &EditModel::loaded);
    copy.clone("2");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
    QVERIFY2(copy.errorText().isEmpty(), qPrintable(copy.errorText()));
    QVERIFY(copy.isNew());
    QCOMPARE(copy.billToCustomerId(), source.billToCustomerId());
    QCOMPARE(copy.pickupId(), source.pickupId());
    QCOMPARE(copy.deliveryId(), source.deliveryId());
    QCOMPARE(copy.rate(), source.rate());
    QCOMPARE(copy.targetCost(), source.targetCost());
}

// The invoice goes to the company QuickBooks links it to, else the invoicing
// company; a failed look-up sends nothing anywhere.
void TestOrderLoad::accounting_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QJsonObject>("lookUp"); // empty: the stand-in's own (no links)
    QTest::addColumn<QString>("invoicingCompany");
    QTest::addColumn<QString>("processed"); // empty: nothing sent to QuickBooks
    QTest::addColumn<QString>("error");

    const auto linkedTo = [](int company) { return answer(200, QJsonObject{{"items", QJsonArray{QJsonObject{{"companyId", company}}}}}); };
    const QJsonObject none = answer(200, QJsonObject{{"items", QJsonArray()}});
    const QJsonObject down = answer(500, QJsonObject{{"message", "QuickBooks links are resting"}});
    const int update = EditModel::QBUpdate;
    const int unlink = EditModel::QBUnlink;
    QTest::newRow("update, linked") << update << linkedTo(3) << "12" << "process 3 2" << "";
    QTest::newRow("update, no link") << update << none << "12" << "process 12 2" << "";
    QTest::newRow("update, stand-in has no link") << update << QJsonObject() << "12" << "process 12 2" << "";
    QTest::newRow("update, no company") << update << none << "" << "" << "";
    QTest::newRow("update, look-up failed") << update << down << "12" << "" << "QuickBooks links are resting";
    QTest::newRow("unlink, linked") << unlink << linkedTo(3) << "12" << "remove 3 2" << "";
    QTest::newRow("unlink, no company") << unlink << none << "" << "" << "";
    QTest::newRow("unlink, look-up failed") << unlink << down << "12" << "" << "QuickBooks links are resting";
}

void TestOrderLoad::accounting()
{
    QFETCH(int, operation);
    QFETCH(QJsonObject, lookUp);
    QFETCH(QString, invoicingCompany);
    QFETCH(QString, processed);
    QFETCH(QString, error);

    if (!lookUp.isEmpty())
        server->script("GET", "quickbooks/list", {lookUp});
    server->script("GET", "orders/2", {answer(200, QJsonObject{{"invoiceNumber", "INV-2002"}})});
    FakeProcessor::last.clear();
    AccountingOrder model;
    model.setQbProcessor(new FakeProcessor);
    model.setItemId("2");
    model.setInvoicingCompanyId(invoicingCompany);
    QSignalSpy updated(&model, &EditModel::qbUpdated);
    QSignalSpy errors(&model, &EditModel::error);
    if (operation == EditModel::QBUpdate)
        model.updateQB(7);
    else
        model.unlinkQB(7);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
    QCOMPARE(updated.first().at(0).toBool(), !processed.isEmpty());
    QCOMPARE(updated.first().at(1).value<EditModel::QBEnabled>(), EditModel::QBEnabled(operation));
    QCOMPARE(FakeProcessor::last, processed);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    const QJsonArray lookUps = server->journal("quickbooks/list", "GET");
    QCOMPARE(lookUps.size(), 1);
    const QString search = QUrlQuery(QUrl::fromPercentEncoding(lookUps.first().toObject().value("query").toString().toUtf8()))
                               .queryItemValue("search");
    QVERIFY2(search.contains("itemId") && search.contains("itemType") && search.contains("4"), qPrintable(search));
    // A success reads the invoice number again.
    if (!processed.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(model.invoiceNumber(), QStringLiteral("INV-2002"), 10000);
}

// An invoice number that cannot be read again after the export is reported.
void TestOrderLoad::failedInvoiceNumberRefetch()
{
    server->script("GET", "quickbooks/list", {answer(200, QJsonObject{{"items", QJsonArray{QJsonObject{{"companyId", 3}}}}})});
    server->script("GET", "orders/2", {answer(500, QJsonObject{{"message", "Order 2 cannot be read"}})});
    AccountingOrder model;
    model.setQbProcessor(new FakeProcessor);
    model.setItemId("2");
    model.setInvoiceNumber("INV-1");
    QSignalSpy errors(&model, &EditModel::error);
    model.updateQB(0);
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Order 2 cannot be read"));
    QCOMPARE(model.invoiceNumber(), QStringLiteral("INV-1"));
}

// The stand-in's answers to calls it must refuse.
void TestOrderLoad::standInRefusals_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<int>("status");

    const QString freight = QLatin1String(StandInServer::kFreightTenant);
    const QJsonObject backwards{{"startTracking", "2026-03-02T10:00:00Z"}, {"endTracking", "2026-03-02T09:00:00Z"}};
    QTest::newRow("an id that is no number") << QByteArray("GET") << "orders/abc" << QJsonObject() << freight << 400;
    QTest::newRow("tracking of no order") << QByteArray("GET") << "orders/abc/tracking-info" << QJsonObject() << freight << 400;
    QTest::newRow("tracking ending before it starts") << QByteArray("POST") << "orders/2/start-tracking" << backwards << freight << 422;
    QTest::newRow("tracking without dates") << QByteArray("POST") << "orders/2/start-tracking" << QJsonObject() << freight << 422;
    QTest::newRow("stopping no tracking") << QByteArray("POST") << "orders/2/stop-tracking" << QJsonObject() << freight << 404;
    QTest::newRow("another company's order")
        << QByteArray("GET") << "orders/2" << QJsonObject() << QString::fromLatin1(StandInServer::kLogisticsTenant) << 404;
    QTest::newRow("another company's tracking order")
        << QByteArray("GET") << "orders/2/macropoint" << QJsonObject() << QString::fromLatin1(StandInServer::kLogisticsTenant) << 404;
    QTest::newRow("no such tender") << QByteArray("POST") << "edi-tenders/999999/retrieve" << QJsonObject() << freight << 404;
}

void TestOrderLoad::standInRefusals()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, tenant);
    QFETCH(int, status);

    ClientSession other(*server);
    QVERIFY(other.signIn(*server, tenant));
    HttpRequest request;
    if (method == "GET")
        request.get(path);
    else
        request.post(path, HttpParams(body.toVariantMap()));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.status, status);
    QVERIFY(!result.errorString().isEmpty());
}

QTEST_MAIN(TestOrderLoad)
#include "tst_orderload.moc"
