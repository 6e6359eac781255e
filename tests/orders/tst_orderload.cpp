// Opening and saving an order in its editor against the stand-in: the group lists
// it needs first, the order with every key, a new order, the EDI tender's state,
// the Macropoint tracking order, the tracking link, a copy of another order, the
// QuickBooks company its invoice goes to; the fields that pull data (locations,
// bill-to, carrier, free day), the number checks, the save body, its roads and
// reply, and the truck's start point.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpresultparser.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "fakeprocessor.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <limits>
#include <memory>

namespace {

// An order editor whose accounting processor the test chooses.
class AccountingOrder : public OrderModel
{
public:
    using EditModel::setQbProcessor;
};

// The other date-times of fullOrder() are offsets from this one, for instance shipperDateTo two
// hours and consigneeDateFrom one day later, so moving it moves the whole order and the expected
// values of replyKeys_data with it. The explicit UTC makes iso() print it as 2026-03-02T08:00:00Z,
// with the zone mark a server reply carries. The free day 2026-03-10 is a literal of its own and
// does not follow.
const QDateTime kMarch2(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

// Whole seconds only: Qt::ISODate writes no milliseconds, so a value that has some would not come
// back equal after a trip through a reply.
QString iso(const QDateTime &value)
{
    return value.toString(Qt::ISODate);
}

// A date-time of a reply as the editor receives it: the company's wall clock.
QDateTime delivered(const QDateTime &sent)
{
    // Runs the text through the same parser function the replies go through, instead of adding a
    // fixed offset here. The expected values therefore follow whatever zone the client is set up
    // with. ISODateWithMs reads the text with or without a fraction of a second.
    return QDateTime::fromString(HttpResultParser::textValue(iso(sent)).toString(), Qt::ISODateWithMs);
}

// One order as the server sends it with its relations and extra data.
QJsonObject fullOrder()
{
    // Neighbouring keys carry different values (loadedMiles 300 beside fixedLoadedMiles 310,
    // pickupId 101 beside deliveryId 102), so that two swapped keys fail their rows. Some values
    // switch parts of the load on: tenderId 5 makes the editor ask edi-tenders/5/retrieve, which
    // most users of this order therefore script, and carrierId 9 lets the carrier texts be read.
    // The second driver has no payToOwnerId on purpose, to show what an absent one reads as.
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

// Works on a copy of the base, so the caller's object stays as it was. Only top-level keys are
// replaced: a change to "extraData" or "tender" swaps the whole nested object, and the inner keys
// a test still needs must be given again.
QJsonObject merged(QJsonObject base, const QJsonObject &changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        // Undefined and null are two things here. An undefined value takes the key out of the
        // object, while a default QJsonValue() is null and is inserted, so the reply then carries
        // the key with null.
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
    // One text per picker row, so that a whole list compares in a single QCOMPARE. Driver 12, Ann
    // Lee, with pay-to owner 7 comes out as "Ann Lee|12|7"; an empty picker gives an empty list.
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
    // The prefix "@macropoint." is 12 characters long, so mid(12) leaves the bare property name,
    // "driverName" for example. An unknown name reads as an invalid QVariant and cannot equal an
    // expected value by accident. Enumerations are turned into int below because the data rows
    // hold plain numbers.
    const QVariant value = name.startsWith(QLatin1String("@macropoint."))
        ? model.macropointModel()->property(name.mid(12).toLatin1())
        : model.property(name.toLatin1());
    // Enumerations as their numbers.
    if (value.metaType().flags().testFlag(QMetaType::IsEnumeration))
        return value.toInt();
    return value;
}

// Asks by name through the meta-object, so isLoaded has to stay invokable with a bool result. If
// the call cannot be made, loaded keeps its first value, false.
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
    // Members are destroyed in reverse order of declaration, so the server outlives a session that
    // still refers to it, and the temporary home outlives both.
    std::unique_ptr<StandInServer> server;
    // Filled by init() and dropped by cleanup(), so it exists only while a data row runs.
    // demoDispatcherOpensAnOrder reaches through it to swap the tokens.
    std::unique_ptr<ClientSession> session;
    // The stand-in as ./run starts it, for the cases on the whole demo; started by the first.
    std::unique_ptr<StandInServer> demo;
    // What prepareClientFor() left behind, read once. cleanup() puts it back, because newOrder and
    // setDispatcher() change the type in a shared instance that the following cases use too.
    int initialUserType = 0;

    // The paths of the calls since the journal was cleared, in the order they came.
    QStringList paths(const QByteArray &method = "GET") const
    {
        // Taking the section after the last "/api/app/" turns a full request path into the short
        // form used in the scripts, so ".../api/app/orders/2" becomes "orders/2". A path without
        // that prefix comes out unchanged.
        QStringList list;
        for (const QJsonValue &entry : server->journal({}, method))
            list << entry.toObject().value("path").toString().section(QStringLiteral("/api/app/"), -1);
        return list;
    }
    // Counts exact matches only: a call to orders/2/counters does not count as one to orders/2.
    // That lets the cases tell the order's own request from those of its tables.
    int sentCount(const QString &path, const QByteArray &method = "GET") const { return int(paths(method).count(path)); }

    // Opens the order and waits until the editor has settled.
    static bool open(OrderModel &model, const QString &id)
    {
        // A true result means only that loading has ended, not that it went well: an order the
        // server refuses also settles, and failedReply then reads errorText(). False means the
        // editor was still loading after ten seconds, so callers put the call in QVERIFY.
        model.load(id);
        return TestWaits::waitFor([&] { return !model.loading(); }, 10000);
    }

    // Macropoint off unless a test turns it on, for every editor made afterwards.
    static void setMacropoint(bool on)
    {
        ConfigurationManager::instance().setServerValue(ConfigurationManager::MacropointEnabled, on);
    }

private slots:
    // Qt Test calls these slots by name and in the order they stand here. A slot ending in "_data"
    // supplies the rows for the slot of the same name without the ending, so the two must be
    // renamed together. init() and cleanup() run around every single row, not only around every
    // function.
    void initTestCase();
    void init();
    void cleanup();

    void openingOrder_data();
    void openingOrder();
    void reloadWhileGroupsRun();
    void orderBesideSlowList_data();
    void orderBesideSlowList();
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

    void endOfDay_data();
    void endOfDay();
    void loadKeepsAnOpenWindow();
    void locationLookup_data();
    void locationLookup();
    void locationCleared();
    void etaColour_data();
    void etaColour();
    void carrierFields();
    void billTo_data();
    void billTo();
    void zipLocation_data();
    void zipLocation();
    void pickupDeliveryFromStops();
    void statusWrite();
    void defaultInvoiceDate_data();
    void defaultInvoiceDate();
    void numberChecks_data();
    void numberChecks();
    void targetCost_data();
    void targetCost();
    void saveBody_data();
    void saveBody();
    void saveRoads_data();
    void saveRoads();
    void saveReply_data();
    void saveReply();
    void saveAfterTrackingOrder_data();
    void saveAfterTrackingOrder();
    void startPointDate_data();
    void startPointDate();
    void startPointAfterStopSave_data();
    void startPointAfterStopSave();
    void resetStartPoint();
    void saveOnTheStandIn();
    void anotherDeskMeanwhile_data();
    void anotherDeskMeanwhile();
    void amountsThatAreNoNumber_data();
    void amountsThatAreNoNumber();
    void demoDispatcherOpensAnOrder();
    void demoOrderTenders_data();
    void demoOrderTenders();
};

void TestOrderLoad::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure in this slot makes Qt Test skip the cases altogether, so a server that did not
    // start is reported once with its own text.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // Read last, after prepareClientFor() had its chance to set the client up, so that cleanup()
    // returns to the prepared state.
    initialUserType = RightsChecker::instance().userType();
}

void TestOrderLoad::init()
{
    // A new session for each row keeps tokens from travelling between cases, which matters after
    // demoDispatcherOpensAnOrder has put in those of another user.
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Off is the common starting point, so the cases that count requests see no tracking call. A
    // case that wants it turns it on again before it makes its editor.
    setMacropoint(false);
    // Comes last, so calls made by the sign-in are not in the journal when a case starts counting.
    server->clearJournal();
}

void TestOrderLoad::cleanup()
{
    // Qt Test runs this even when a check has ended the case early, which is why shared state is
    // put back here and not at the end of each case. A reply scripted but not used up would
    // otherwise answer a later row.
    server->clearScripts();
    session.reset();
    // Back to the real clock. creationFinished, etaColour and defaultInvoiceDate set a fixed one,
    // and a date left standing would reach the cases after them.
    DateHelper::setClock(nullptr);
    RightsChecker::instance().setUserType(initialUserType);
    // Rights given by setDispatcher() are emptied again, so that no later case owes its result to
    // them.
    RightsChecker::instance().setUserRights(QString());
    // This setting and the two below are the ones that endOfDay, zipLocation and targetCost
    // switch. With continuity left on, for example, a start date would no longer fill the end of
    // its window in later cases.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTimeLocationContinuity, false);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderLocationAddressRequired, false);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTargetCostPercent, 0);
}

// The groups, the driver groups and (with Macropoint) the tracking order are asked
// for, and the order beside them; the counters after it. A second order in the same editor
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
    // Has to come before the editor is made, since the setting counts for editors made afterwards.
    setMacropoint(macropoint);
    OrderModel model;
    QVERIFY(open(model, "2"));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    // The counters are asked for only after the order's reply, so they may still be on their way
    // when open() returns. Without this wait the list of paths below could be taken too early.
    QTRY_VERIFY_WITH_TIMEOUT(paths().contains("orders/2/counters"), 10000);

    const QStringList sent = paths();
    const qsizetype order = sent.indexOf("orders/2");
    QVERIFY2(order >= 0, qPrintable(sent.join(' ')));
    // Each list is asked for exactly once, and the tracking order only in the row that turned
    // Macropoint on.
    QCOMPARE(sent.count("orders/groups"), 1);
    QCOMPARE(sent.count("drivers/groups"), 1);
    QCOMPARE(sent.count("orders/2/macropoint"), macropoint ? 1 : 0);
    // The lists and the order leave together, each on a connection of its own: the
    // stand-in may take them in any order (orderBesideSlowList shows the order goes
    // out before the lists are answered). The counters wait for the order's reply.
    QVERIFY(sent.indexOf("orders/2/counters") > order);
    const QJsonValue orderCall = server->journal("orders/2", "GET").at(sent.count("orders/2/macropoint") > 0 ? 1 : 0);
    QUrlQuery query(QUrl::fromPercentEncoding(orderCall.toObject().value("query").toString().toUtf8()));
    // The relations travel as JSON text inside the query. The names stand in alphabetical order
    // because Qt's JSON objects keep their keys sorted, so a relation added in the code has to be
    // put at its sorted place here.
    QCOMPARE(query.queryItemValue("relations"),
             QStringLiteral(R"({"coDriver":true,"driver":true,"driverGroups":true,"orderGroups":true,"tender":true})"));
    QCOMPARE(query.queryItemValue("mergeRelations"), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue("extraData"), QStringLiteral("true"));
    // Requests alone would not show that the replies were used; the filled models do.
    QVERIFY(model.groupModel()->rowCount() > 0);
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);

    // The journal is emptied and the same editor used again, so the counts below belong to the
    // second order alone. Zero calls for the lists show that they are kept from the first load.
    server->clearJournal();
    QVERIFY(open(model, "3"));
    QCOMPARE(sentCount("orders/groups"), 0);
    QCOMPARE(sentCount("drivers/groups"), 0);
    QCOMPARE(sentCount("orders/3"), 1);
}

// A second load while the first one's lists are on their way sends no list again;
// the first one's order is dropped, and the second one's is read only after the
// lists are filled.
void TestOrderLoad::reloadWhileGroupsRun()
{
    OrderModel model;
    // Gets one entry per loaded signal, holding the number of groups at that moment. Its size
    // tells how often the editor reported a load, and its value whether the list was already
    // filled then.
    QList<int> groupsAtLoad;
    connect(&model, &EditModel::loaded, this, [&] { groupsAtLoad << model.groupModel()->rowCount(); });
    // Both calls run without a return to the event loop in between, so no reply to the first can
    // have been handled when the second starts. That is the overlap the case is about.
    model.load("2");
    model.load("3");
    QTRY_COMPARE_WITH_TIMEOUT(groupsAtLoad.size(), 1, 10000);
    QVERIFY(groupsAtLoad.at(0) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    // Checked a second time after loading has settled, to catch a late signal for the dropped
    // order 2.
    QCOMPARE(groupsAtLoad.size(), 1);
    QCOMPARE(model.itemId(), QStringLiteral("3"));
    QCOMPARE(sentCount("orders/groups"), 1);
    QCOMPARE(sentCount("drivers/groups"), 1);
    QCOMPARE(sentCount("orders/3"), 1);
}

// The order is asked for beside its lists, not after their replies: a slow list
// holds back the reading of the order, not its request.
void TestOrderLoad::orderBesideSlowList_data()
{
    QTest::addColumn<QString>("slowList");
    QTest::newRow("order groups") << "orders/groups";
    QTest::newRow("driver groups") << "drivers/groups";
}

void TestOrderLoad::orderBesideSlowList()
{
    QFETCH(QString, slowList);
    server->script("GET", slowList, {QJsonObject{{"pass", true}, {"delayMs", 1500}}});
    OrderModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    // Looks at the list that is being held back. The other list may well be filled already and
    // would say nothing.
    const auto listRows = [&] {
        return slowList == u"drivers/groups" ? model.driverGroupsModel()->rowCount() : model.groupModel()->rowCount();
    };
    model.load("2");
    // The order's request reaching the server while the list is still held is the proof that the
    // two do not wait for each other.
    QTRY_COMPARE_WITH_TIMEOUT(sentCount("orders/2"), 1, 10000);
    // The list's reply is still held: its rows are not in, and the order is unread.
    QCOMPARE(listRows(), 0);
    // No loaded signal and an empty load number: the order's reply may be in by now, but it must
    // not be read, because the groups it names could not be checked in an empty list.
    QCOMPARE(loaded.count(), 0);
    QVERIFY(model.loadNumber().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
    QVERIFY(listRows() > 0);
    QVERIFY(!model.loadNumber().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    // A slow list is no error: once it is in, the order counts as loaded like any other.
    QVERIFY(countsAsLoaded(model));
}

// A failing list shows the server's text once; the order still opens, and the next
// load asks for the list again. Without a message the list's own text is shown.
void TestOrderLoad::failingGroupList_data()
{
    // "path" is the list that fails and "shown" the text expected in the editor's error signal.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("driver groups, server text")
        << "drivers/groups" << answer(500, QJsonObject{{"message", "Driver groups are resting"}})
        << "Driver groups are resting";
    // A reply without a message of its own ({} where the stand-in would put its reason phrase).
    QTest::newRow("driver groups, no server text") << "drivers/groups" << answer(500, QJsonObject())
                                                   << "Unable to load driver groups.";
    // The fallback text differs by list, so the user can tell which of the two is missing even
    // when the server says nothing.
    QTest::newRow("order groups, no server text") << "orders/groups" << answer(500, QJsonObject())
                                                  << "Unable to load order groups.";
}

void TestOrderLoad::failingGroupList()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    server->script("GET", path, {reply});
    OrderModel model;
    const auto groups = [&] {
        return path == u"drivers/groups" ? model.driverGroupsModel()->rowCount() : model.groupModel()->rowCount();
    };
    // Made before the order is opened, since the error comes during the load. A count of exactly
    // one also shows that the failure is not told again when the order itself arrives.
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, "2"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), shown);
    QCOMPARE(groups(), 0);
    // The order's own data is there although one of its lists is not.
    QVERIFY(!model.loadNumber().isEmpty());
    // Reported, yet the order counts as loaded and its tables are read.
    QVERIFY(countsAsLoaded(model));
    QTRY_VERIFY_WITH_TIMEOUT(sentCount("orders/2/counters") > 0, 10000);

    server->clearJournal();
    QVERIFY(open(model, "3"));
    // Only the list that failed is fetched again. The other one was filled by the first load and
    // is not asked for, as the zero below shows.
    QCOMPARE(sentCount(path), 1);
    QCOMPARE(sentCount(path == u"drivers/groups" ? "orders/groups" : "drivers/groups"), 0);
    QVERIFY(groups() > 0);
}

// Every key of the reply lands in its property; setters and stored values with a
// signal notify once, values stored alone only through the closing dataChanged.
void TestOrderLoad::replyKeys_data()
{
    // "property" goes to observe(), so it may also be one of the names starting with "@". "signal"
    // is a signature without its code digit, and an empty one means that no signal is counted.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("emitted");

    // The property also names the row, so a failing key is readable in the report. One emission is
    // the default, as a load should tell each change once.
    const auto row = [](const char *property, const QVariant &expected, const char *signal, int emitted = 1) {
        QTest::newRow(property) << QString::fromLatin1(property) << expected << QByteArray(signal) << emitted;
    };
    // The reply has the name "Assigned" while the row expects a number, because observe() turns
    // enumerations into int.
    row("status", 1, "statusChanged()");
    row("dispatched", true, "dataChanged()");
    row("type", 2, "typeChanged()");
    row("etaFreeDay", QDate(2026, 3, 10), "etaFreeDayChanged()");
    // The editor's pickup and delivery dates come from the reply's shipper and consignee keys, the
    // real ones from their "real" counterparts. The expected values pass through delivered(), as
    // the reply's own texts do.
    row("pickupFrom", delivered(kMarch2), "pickupFromChanged()");
    row("pickupTo", delivered(kMarch2.addSecs(7200)), "pickupToChanged()");
    row("realPickupFrom", delivered(kMarch2.addSecs(900)), "realPickupFromChanged()");
    row("realPickupTo", delivered(kMarch2.addSecs(3600)), "realPickupToChanged()");
    row("deliveryFrom", delivered(kMarch2.addDays(1)), "deliveryFromChanged()");
    row("deliveryTo", delivered(kMarch2.addDays(1).addSecs(7200)), "deliveryToChanged()");
    row("realDeliveryFrom", delivered(kMarch2.addDays(1).addSecs(600)), "realDeliveryFromChanged()");
    row("realDeliveryTo", delivered(kMarch2.addDays(1).addSecs(4000)), "realDeliveryToChanged()");
    // Comes from the key "emailSentDate"; the property's name and the reply's name have nothing in
    // common here.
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
    // Filled from "externalNotes", while "dispatchNotes" keeps its name. The two texts differ in
    // the reply, so mixing them up would show.
    row("driverNotes", "gate 4", "dataChanged()");
    // Empty and loaded miles both change during the load, yet milesChanged is expected once, not
    // once per value.
    row("emptyMiles", 12.5, "milesChanged()");
    // The sum of empty and loaded miles, 12.5 + 300 = 312.5. The fixed loaded miles of 310 take no
    // part in it.
    row("totalMiles", 312.5, "milesChanged()");
    row("fixedLoadedMiles", 310.0, "dataChanged()");
    row("cargoValue", 50000.0, "dataChanged()");
    row("rate", 1800.0, "rateChanged()");
    // The target cost is the reply's "payUnit". It has to stay at 1200 although a rate of 1800 is
    // read in the same load.
    row("targetCost", 1200.0, "targetCostChanged()");
    // Not a key of the order itself: it comes from "customersFees" in the nested extraData object.
    row("accessorial", 150.0, "accessorialFeesChanged()");
    // Ids are numbers in the reply and texts in the editor, so 101 is expected as "101".
    row("pickupId", "101", "pickupIdChanged()");
    row("deliveryId", "102", "deliveryIdChanged()");
    row("generalOrderId", "3", "dataChanged()");
    row("invoicingCompanyId", "12", "invoicingCompanyIdChanged()");
    row("billToCustomerId", "21", "billToCustomerIdChanged()");
    row("truckId", "4", "dataChanged()");
    // Comes from the reply's "planningUserId".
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
    // The tracking form takes the carrier's driver, phone, truck and trailer, because this order
    // has a carrier. The replyVariants row without one shows the form left empty.
    row("@macropoint.driverName", "Cy Ray", "");
    row("@macropoint.driverPhoneNumber", "555-0101", "");
    row("@macropoint.truckUnitNumber", "CT-1", "");
    row("@macropoint.trailerUnitNumber", "CR-1", "");
    // Name, driver id and pay-to owner. Ann's owner is 7; Bo's object has no such key, and that
    // reads as 0.
    row("@drivers", QStringList{"Ann Lee|12|7", "Bo Kim|13|0"}, "");
    // An assigned order can be edited, which is also the editor's state before the load, so no
    // change signal is expected.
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
    // The leading "2" is the code that Qt's SIGNAL() macro puts before a signature, and QSignalSpy
    // needs it when a signal is given as text. The spy is made before the load, because the
    // emissions to count happen during it.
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
    // This row and the three after it are the states in which the order may no longer be edited.
    // "Completed" follows as the counter-example.
    QTest::newRow("void is read-only") << QJsonObject{{"status", "Void"}} << "readOnly" << QVariant(true);
    QTest::newRow("ready to bill is read-only") << QJsonObject{{"status", "ReadyToBill"}} << "readOnly" << QVariant(true);
    QTest::newRow("partially paid is read-only") << QJsonObject{{"status", "PartiallyPaid"}} << "readOnly" << QVariant(true);
    QTest::newRow("paid is read-only") << QJsonObject{{"status", "Paid"}} << "readOnly" << QVariant(true);
    QTest::newRow("completed is not") << QJsonObject{{"status", "Completed"}} << "readOnly" << QVariant(false);
    // Names must match exactly: a trailing blank is not trimmed, and the status becomes -1 and not
    // the nearest known one. The next row shows that a number is not taken for a status either.
    QTest::newRow("status name with a blank") << QJsonObject{{"status", "Delivered "}} << "status" << QVariant(-1);
    QTest::newRow("status as a number") << QJsonObject{{"status", 3}} << "status" << QVariant(-1);
    // A name outside the known tarps reads as -1, while the known "Tarp6" of the full order reads
    // as 6.
    QTest::newRow("unknown tarp") << QJsonObject{{"tarp", "Tarp5"}} << "tarp" << QVariant(-1);
    // The reply still carries both drivers; it is the status that keeps them out of the picker.
    QTest::newRow("in progress lists no drivers") << QJsonObject{{"status", "InProgress"}} << "@drivers" << QVariant(QStringList());
    // The carrier texts are still in the reply. Without a carrier id they are not read, so the
    // editor does not show a driver of nobody.
    QTest::newRow("no carrier, no carrier keys") << QJsonObject{{"carrierId", gone}} << "carrierDriver" << QVariant(QString());
    QTest::newRow("no carrier, form untouched") << QJsonObject{{"carrierId", 0}} << "@macropoint.driverName" << QVariant(QString());
    // The nested tender object with status 4 is still there, but it is ignored when the order
    // names no tender.
    QTest::newRow("no tender, no tender state") << QJsonObject{{"tenderId", gone}} << "tenderStatus" << QVariant(0);
    QTest::newRow("UTC date-time as the company's wall clock")
        << QJsonObject{{"shipperDateFrom", "2025-03-01T08:00:00Z"}} << "pickupFrom"
        << QVariant(delivered(QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC)));
    // Bad input: the empty value of the key's kind, no crash.
    QTest::newRow("id as a text") << QJsonObject{{"driverId", "abc"}} << "driverId" << QVariant(QString());
    // An id has to be a positive number. Anything else becomes the empty text, which the editor
    // treats as no choice.
    QTest::newRow("negative id") << QJsonObject{{"truckId", -4}} << "truckId" << QVariant(QString());
    QTest::newRow("date not ISO") << QJsonObject{{"shipperDateFrom", "03/02/2026 08:00"}} << "pickupFrom" << QVariant(QDateTime());
    QTest::newRow("day not ISO") << QJsonObject{{"etaFreeDay", "10.03.2026"}} << "etaFreeDay" << QVariant(QDate());
    // The id 12 is known but the person is not: first and last name are both empty and only the
    // blank between them is left. The second driver is not affected.
    QTest::newRow("driver null") << QJsonObject{{"driver", QJsonValue()}} << "@drivers" << QVariant(QStringList{" |12|0", "Bo Kim|13|0"});
    // In the order's reply the tender state is a number, so a name is not understood and reads as
    // 0. The reply of the retrieve call is the other way round and does use names, as
    // tenderState_data shows.
    QTest::newRow("tender status a text") << QJsonObject{{"tender", QJsonObject{{"status", "Updated"}}}} << "tenderStatus" << QVariant(0);
    // Neither a number written as text nor a list counts as miles. Both read as 0, so the total is
    // 0 and not 300.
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
    // The full order names tender 5, so opening it sets off this call. Refusing it leaves the
    // tender state as the order brought it, which the rows about the tender depend on.
    server->script("POST", "edi-tenders/5/retrieve", {answer(404)});
    OrderModel model;
    QVERIFY(open(model, "7"));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    // The load has to end without an error text as well: a value of the wrong kind empties its own
    // property and does not fail the order.
    QCOMPARE(observe(model, property), expected);
}

// A failed or empty reply leaves the editor as it was with the reason; the bill-to
// signal of a quote comes only from a Quote without a bill-to customer.
void TestOrderLoad::failedReply_data()
{
    // An empty "error" marks the rows in which the order opens; the test branches on it.
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("billingInfoLoaded");

    QTest::newRow("server error") << answer(404, QJsonObject{{"message", "Order 7 is gone"}}) << "Order 7 is gone" << 0;
    // A successful reply without a row is treated as an order that does not exist.
    QTest::newRow("empty row") << answer(200, QJsonObject()) << "Not found!" << 0;
    // This row and the next lack the same customer and differ only in the status. Together they
    // show that both conditions are needed for the signal.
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
    // The loaded signal comes once whether the load succeeds or fails, so whoever waits for it
    // must still look at the error text.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(billing.count(), billingInfoLoaded);
    // Only a load without an error makes the order count as loaded.
    QCOMPARE(countsAsLoaded(model), error.isEmpty());
    if (!error.isEmpty()) {
        // An empty load number and the status Unassigned are what a fresh editor has: nothing of
        // the failed reply was taken.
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
    // Only whether this text is empty matters. The test compares the main group with the id of the
    // second group, not with the word written here.
    QTest::addColumn<QString>("mainAfterFill");

    // Two groups are checked but none is named as the main one. The editor must not pick one by
    // itself, neither at the load nor when the main groups are filled.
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
        // A first editor reads the real group ids, so no id is written into the test. It has to
        // run before the list is scripted to fail, and the inner block destroys it before the
        // editor under test is made.
        OrderModel reader;
        QVERIFY(open(reader, "2"));
        for (int row = 0; row < 2; ++row)
            groups << reader.groupModel()->index(row, 0).data(MultiComboBoxModel::ValueRole);
        QCOMPARE(groups.size(), 2);
    }
    // Both groups go into the reply in list order, so the checked values can be compared with them
    // directly. The main group is added only for the rows that name one.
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
    // Without a list there is nothing to check the groups in, and even a main group named by the
    // order is not taken.
    if (listFails) {
        QCOMPARE(model.groupModel()->rowCount(), 0);
        QCOMPARE(model.mainGroup(), QString());
        return;
    }
    QCOMPARE(model.groupModel()->checkedValues(), groups);
    QCOMPARE(model.mainGroup(), mainIndex >= 0 ? groups.at(mainIndex).toString() : QString());
    // Stands for the moment the main group picker is filled. An order that named its main group
    // must keep it, and one that did not must stay without.
    model.fillMainGroups();
    QCOMPARE(model.mainGroup(), mainAfterFill.isEmpty() ? QString() : groups.at(1).toString());
}

// An order waiting for its factoring submission says when, in the configured
// date-time format, at the time the reply's text names.
void TestOrderLoad::factoringWarning()
{
    const QString scheduled = QStringLiteral("2026-03-05T14:30:00Z");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("MM/dd/yyyy HH:mm"));
    // merged() replaces extraData as a whole. The customer's name is therefore given again beside
    // the scheduled date, as the warning needs both.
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
    // The text is built from the time as the editor gets it and not from the UTC text of the
    // reply, so the hour shown is the one on the company's clock.
    QCOMPARE(warnings.first().first().toString(),
             QStringLiteral("The order is already scheduled for submission to factoring Acme Foods at %1")
                 .arg(delivered.toString("MM/dd/yyyy HH:mm")));
    QCOMPARE(warnings.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
}

// The seeded orders that wait in the factoring job open with the warning; others without.
void TestOrderLoad::seededFactoringOrder()
{
    // The ids are looked up by their scheduled job, not written down, so the case does not depend
    // on which seeded orders wait.
    HttpListRequest list;
    QUrlQuery query;
    HttpListRequest::setFields(query, {"id"});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          "scheduledJobID", HttpFilterFormatter::IsNotNull)});
    list.list("orders", query);
    const HttpResult found = waitFinished(list);
    QVERIFY2(found.isSuccess(), qPrintable(found.errorString()));
    QStringList waitingIds;
    // Walks through the reply one row at a time; an empty map from next() marks the end. An order
    // of the list thus never shows up twice.
    for (QVariantMap row = found.firstRow(); !row.isEmpty(); row = found.parser->next())
        waitingIds << row.value("id").toString();
    QVERIFY(!waitingIds.isEmpty());
    const QString waiting = waitingIds.first();
    // Finds the lowest id that does not wait. With 1 and 2 waiting, for instance, it stops at 3.
    QString other = "1";
    while (waitingIds.contains(other))
        other = QString::number(other.toInt() + 1);

    OrderModel model;
    QSignalSpy warnings(&model, &EditModel::warning);
    QVERIFY(open(model, waiting));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(warnings.count(), 1);
    QVERIFY(warnings.first().first().toString().startsWith("The order is already scheduled for submission to factoring "));
    // The same editor opens both orders, so the cleared count also shows that the first order's
    // warning is not repeated for the second.
    warnings.clear();
    QVERIFY(open(model, other));
    QCOMPARE(warnings.count(), 0);
}

// A new order takes the company and the signed-in user; a dispatcher dispatches it.
void TestOrderLoad::newOrder_data()
{
    // Type 1 is the dispatcher, who becomes the order's dispatcher himself under his id 77. For an
    // administrator that field stays empty, though the creator is 77 in both rows.
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("dispatcher");
    QTest::newRow("dispatcher") << 1 << "77";
    QTest::newRow("administrator") << 2 << "";
}

void TestOrderLoad::newOrder()
{
    QFETCH(int, userType);
    QFETCH(QString, dispatcher);
    // Company and user have to be set before the editor opens the new order, as it takes them over
    // while loading.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 12);
    RightsChecker::instance().setUserId(77);
    RightsChecker::instance().setUserType(userType);

    OrderModel model;
    QStringList signals_;
    // The three signals write into one list so that their order across signals can be compared.
    // Separate spies would give counts only.
    connect(&model, &OrderModel::billingInfoLoaded, this, [&](bool on) { signals_ << QStringLiteral("billingInfoLoaded(%1)").arg(int(on)); });
    connect(&model, &EditModel::dataChanged, this, [&] { signals_ << "dataChanged"; });
    connect(&model, &EditModel::loaded, this, [&](bool reconnect) { signals_ << QStringLiteral("loaded(%1)").arg(int(reconnect)); });
    QSignalSpy company(&model, &OrderModel::invoicingCompanyIdChanged);
    // An empty id asks for a new order. open() still works, because the editor passes through its
    // loading state without a request for the order.
    QVERIFY(open(model, QString()));
    QCOMPARE(signals_, (QStringList{"billingInfoLoaded(1)", "dataChanged", "loaded(0)"}));
    QCOMPARE(model.invoicingCompanyId(), QStringLiteral("12"));
    // The company is set once and told once; a second signal would mean that a different value was
    // set on the way.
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
    // The partner has nothing newer: the state the order brought stays.
    QTest::newRow("nothing newer") << answer(200, QJsonObject()) << 0 << false;
    QTest::newRow("failure") << answer(500, QJsonObject{{"message", "EDI is down"}}) << 0 << false;
}

void TestOrderLoad::tenderState()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, status);
    QFETCH(bool, rejected);

    // The order itself brings status 0 and no rejection, so any other value seen later must come
    // from the retrieve call.
    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), {{"tender", QJsonObject{{"status", 0}, {"rejected", false}}}}))});
    server->script("POST", "edi-tenders/5/retrieve", {reply});
    OrderModel model;
    QSignalSpy statuses(&model, &OrderModel::tenderStatusChanged);
    QVERIFY(open(model, "7"));
    QTRY_COMPARE_WITH_TIMEOUT(sentCount("edi-tenders/5/retrieve", "POST"), 1, 10000);
    // The reply comes after the order has loaded, so the values are waited for. For the rows that
    // expect 0 this passes at once, since 0 is already there.
    QTRY_COMPARE_WITH_TIMEOUT(model.tenderStatus(), status, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(model.tenderRejected(), rejected, 10000);
    // Time for a wrong late change to arrive. Without it the rows that expect nothing to happen
    // would pass before the reply had been handled.
    QTest::qWait(100);
    QCOMPARE(model.tenderStatus(), status);
    // One signal when the state moves away from 0 and none when it stays.
    QCOMPARE(statuses.count(), status == 0 ? 0 : 1);
    // The call is a POST with an empty object as its body; the tender is named by the path alone.
    const QJsonObject sent = StandInServer::bodyOf(server->journal("edi-tenders/5/retrieve", "POST").first());
    QCOMPARE(sent, QJsonObject());
}

// A tender reply is one row; its warnings are kept as texts in order (one that is
// no text as an empty one), in the row too.
void TestOrderLoad::tenderWarnings_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("warnings");
    // The 5 is no text and becomes an empty entry, not a missing one, so "Rate changed" keeps its
    // place as the third.
    QTest::newRow("warnings") << QJsonObject{{"status", "Available"}, {"warnings", QJsonArray{"Late pickup", 5, "Rate changed"}}}
                              << QStringList{"Late pickup", "", "Rate changed"};
    QTest::newRow("none") << QJsonObject{{"status", "Available"}} << QStringList();
    // A text where a list belongs is not wrapped into a list of one.
    QTest::newRow("not a list") << QJsonObject{{"status", "Available"}, {"warnings", "Late"}} << QStringList();
}

void TestOrderLoad::tenderWarnings()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, warnings);
    server->script("POST", "edi-tenders/9/retrieve", {answer(200, reply)});
    // Sent directly and without an editor, since the parser is the subject here.
    HttpEdiTenderRequest request;
    request.post("edi-tenders/9/retrieve", HttpParams(QVariantMap()));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    // The cast fails with a null pointer if the request was given a parser of another kind, and
    // the check below reports that before the pointer is used.
    auto *parser = qobject_cast<HttpEdiTenderResultParser *>(result.parser);
    QVERIFY(parser);
    QCOMPARE(parser->warnings(), warnings);
    // The warnings can be read from the parser or from the row, and both must hold the same texts.
    QCOMPARE(result.firstRow().value("warnings").toStringList(), warnings);
    QCOMPARE(result.firstRow().value("status").toString(), QStringLiteral("Available"));
    // The reply is a plain object without an "items" list and still has to come out as exactly one
    // row.
    QCOMPARE(result.items().size(), 1);
}

// Tracking starts on a quarter hour; a second change signal tells of the rounding.
void TestOrderLoad::quarterHour_data()
{
    QTest::addColumn<QTime>("written");
    QTest::addColumn<QTime>("stored");
    QTest::addColumn<int>("signalCount");
    // Rounding goes down, not to the nearest quarter: 9:59:59 becomes 9:45 although 10:00 is one
    // second away. Tracking thus never starts later than asked.
    QTest::newRow("last second of the hour") << QTime(9, 59, 59) << QTime(9, 45) << 2;
    QTest::newRow("half a minute in") << QTime(10, 52, 30) << QTime(10, 45) << 2;
    QTest::newRow("on the quarter") << QTime(10, 45) << QTime(10, 45) << 1;
    // Only minutes and seconds decide. 10:45:00.500 already stands on a quarter, so it is kept
    // with its half second and told once.
    QTest::newRow("milliseconds alone") << QTime(10, 45, 0, 500) << QTime(10, 45, 0, 500) << 1;
}

void TestOrderLoad::quarterHour()
{
    QFETCH(QTime, written);
    QFETCH(QTime, stored);
    QFETCH(int, signalCount);
    MacropointOrderModel form;
    QSignalSpy changes(&form, &MacropointOrderModel::startTrackingChanged);
    // One write can give two signals, the first for the value as written and the second for the
    // rounded one. A view bound to the property needs the second to show what was really stored.
    form.setStartTracking(QDateTime(QDate(2026, 3, 2), written, Qt::UTC));
    QCOMPARE(form.startTracking(), QDateTime(QDate(2026, 3, 2), stored, Qt::UTC));
    QCOMPARE(changes.count(), signalCount);
}

// The tracking order as the connect and save requests send it.
void TestOrderLoad::macropointJson_data()
{
    // Both switches have to be on. Either one alone leaves the body empty.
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
    // 7:30 lies on a quarter hour, so the value comes back as it was set and can be compared
    // directly.
    form.setStartTracking(start);
    form.setTrackingDuration(24);
    form.setTrackingInterval(15);
    form.setDriverName("Ann Lee");
    form.setTruckUnitNumber("T-9");
    // Pairs of name and id. Only the ids go out, as the check of emailToIds below shows.
    form.setCheckedCustomers({{"Acme", "21"}, {"Beta", "22"}});
    const QVariantMap json = form.toJson();
    // An empty map and not a macropointOrder with empty fields: the absence of the key is what
    // tells that no order is wanted.
    if (!available || !createOrder) {
        QCOMPARE(json, QVariantMap());
        return;
    }
    QCOMPARE(json.keys(), QStringList{"macropointOrder"});
    const QVariantMap order = json.value("macropointOrder").toMap();
    // The ten keys are sent even when a field was never set, such as the second driver's name
    // here. They compare in alphabetical order because a QVariantMap sorts them.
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
    // The form is filled with values that differ from those expected after the reset, so a field
    // the reset forgets would show. The false here and the floor of 12 are the two that have to
    // survive.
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
    // The checked customers go as well; otherwise the next connect would send mail to those chosen
    // for the last one.
    QCOMPARE(form.customersModel()->checkedValues(), QVariantList());
    // The two kept values: the wish not to create an order, and the lowest duration allowed.
    QVERIFY(!form.createOrder());
    QCOMPARE(form.minTrackingDuration(), 12u);
}

// After an order was created the duration can only grow and a started tracking
// keeps its start; a failed creation changes nothing.
void TestOrderLoad::creationFinished_data()
{
    // "duration" is what the form holds when the order is created, "floor" the lowest duration
    // allowed afterwards.
    QTest::addColumn<bool>("successful");
    QTest::addColumn<uint>("duration");
    QTest::addColumn<bool>("createOrder");
    QTest::addColumn<int>("startInHours"); // 0: no start
    QTest::addColumn<uint>("floor");
    QTest::addColumn<bool>("startEditable");

    // The clock stands at 12:00, so -2 means a start at 10:00. That tracking already runs and its
    // start can no longer be moved. In the next row it begins at 14:00 and stays editable.
    QTest::newRow("started") << true << 24u << true << -2 << 24u << false;
    QTest::newRow("starts later") << true << 24u << true << 2 << 24u << true;
    // A duration of 0 does not lower the floor below 1.
    QTest::newRow("no duration") << true << 0u << true << 2 << 1u << true;
    QTest::newRow("no start") << true << 24u << true << 0 << 24u << true;
    // Without the wish for an order the start stays editable even though it lies in the past. The
    // floor follows the duration all the same.
    QTest::newRow("no order") << true << 24u << false << -2 << 24u << true;
    // The floor stays at its first value, 1, and the start stays open, so the user can correct the
    // form and try again.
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

    // A fixed time makes "started" and "starts later" certain whatever the real time of the run
    // is.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC); });
    MacropointOrderModel form;
    form.setTrackingDuration(duration);
    form.setCreateOrder(createOrder);
    // The start is counted from the company's time as DateHelper gives it, which is based on the
    // fixed clock above.
    if (startInHours != 0)
        form.setStartTracking(DateHelper::currentServerDateTime().addSecs(startInHours * 3600));
    // The outcome normally comes from outside the form. Emitting the form's own signal runs its
    // reaction without a server.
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

    // The start of 07:52:10 is off the quarter hour and must arrive as 07:45. The list of
    // customers has an empty object and a bare text among the two real ones, and both have to be
    // skipped without losing the second customer.
    const QJsonObject stored{{"startTracking", "2026-03-03T07:52:10Z"}, {"trackingDuration", 48},
                             {"trackingInterval", 30}, {"orderCreated", true},
                             {"emailTo", QJsonArray{QJsonObject{{"id", 21}, {"companyName", "Acme"}}, QJsonObject(), "x",
                                                    QJsonObject{{"id", 22}, {"companyName", "Beta"}}}}};
    QTest::newRow("Macropoint off") << false << QJsonObject() << "" << true;
    QTest::newRow("stored settings") << true << answer(200, stored) << "" << true;
    // In contrast to a failed group list, a failure here keeps the order from counting as loaded.
    // Saving sends the tracking settings along, and these were never read.
    QTest::newRow("failure") << true << answer(500, QJsonObject{{"message", "Macropoint is resting"}})
                             << "Macropoint is resting" << false;
    QTest::newRow("failure without a message")
        << true << answer(500, QJsonObject()) << "Unable to load Macropoint settings." << false;
}

void TestOrderLoad::macropointLoad()
{
    QFETCH(bool, available);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(bool, loaded);

    setMacropoint(available);
    // The tender is taken out so that no retrieve call is set off, and carrier 0 keeps the order's
    // carrier texts out of the tracking form.
    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), {{"tenderId", QJsonValue()}, {"carrierId", 0}}))});
    if (!reply.isEmpty())
        server->script("GET", "orders/7/macropoint", {reply});
    OrderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, "7"));
    QCOMPARE(sentCount("orders/7/macropoint"), available ? 1 : 0);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    // The order's own data is read in every row, also when its tracking settings failed.
    QCOMPARE(model.status(), OrderModel::Status::Assigned);
    QCOMPARE(countsAsLoaded(model), loaded);
    if (!available || !error.isEmpty())
        return;
    MacropointOrderModel *form = model.macropointModel();
    // 07:52:10 was rounded down to 07:45. The expectation passes through delivered() because the
    // reply's time is turned into the company's clock first.
    QCOMPARE(form->startTracking(), delivered(QDateTime(QDate(2026, 3, 3), QTime(7, 45), Qt::UTC)));
    QCOMPARE(form->trackingDuration(), 48u);
    QCOMPARE(form->trackingInterval(), 30u);
    QVERIFY(form->createOrder());
    // The order has been created, so the stored duration of 48 becomes the lowest one allowed.
    QCOMPARE(form->minTrackingDuration(), 48u);
    // Two customers from four entries, with their ids as texts although the reply has numbers.
    QCOMPARE(form->customersModel()->checkedValues(), (QVariantList{"21", "22"}));
}

// A reload while the tracking order is still on its way sends no second request;
// the reload's reply is the one read.
void TestOrderLoad::macropointOutstanding()
{
    setMacropoint(true);
    OrderModel model;
    // One entry per loaded signal: its count shows a single load, and its text that the order had
    // been read by then.
    QList<QString> loadedNumbers;
    connect(&model, &EditModel::loaded, this, [&] { loadedNumbers << model.loadNumber(); });
    model.load("2");
    // The same id again, so the tracking request already under way still fits and need not be
    // repeated. The order itself is asked for a second time, as the counts at the end show.
    model.load("2");
    QTRY_COMPARE_WITH_TIMEOUT(loadedNumbers.size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    QCOMPARE(loadedNumbers.size(), 1);
    QVERIFY(!loadedNumbers.first().isEmpty());
    QCOMPARE(sentCount("orders/2/macropoint"), 1);
    QCOMPARE(sentCount("orders/2"), 2);
    QVERIFY(countsAsLoaded(model));
}

// Saving an existing order past Unassigned sends its tracking order first; a
// failure ends the save without sending the order.
void TestOrderLoad::macropointBeforeSave_data()
{
    // "applies" is the return value of the step and "orderSent" tells whether it goes on to the
    // save of the order itself.
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("createOrder");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<bool>("orderSent");

    QTest::newRow("in progress") << true << "InProgress" << true << answer(200, QJsonObject()) << true << true;
    // The request goes out although no order is wanted; the missing macropointOrder key in its
    // body carries that wish to the server.
    QTest::newRow("no order wanted: empty body") << true << "InProgress" << false << answer(200, QJsonObject()) << true << true;
    QTest::newRow("failure") << true << "InProgress" << true << answer(422, QJsonObject{{"message", "Bad tracking"}}) << true << false;
    // For an unassigned order, and in the next row without Macropoint, the step steps aside: it
    // returns false and sends nothing.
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
    // An id alone makes this an existing order. Nothing is loaded, so the requests in the journal
    // come from the step under test.
    model.setItemId("7");
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    // Set on the form itself, since init() has turned the general setting off.
    model.macropointModel()->setMacropointAvailable(available);
    model.macropointModel()->setCreateOrder(createOrder);
    model.macropointModel()->setTrackingDuration(24);
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy errors(&model, &EditModel::error);
    QList<HttpParams> sent;
    // The step gets the finished body and a function that continues with it. It must hand over the
    // body unchanged and call the function only once the tracking order is accepted.
    const bool stepped = model.saveMacropointFirst(HttpParams(QVariantMap{{"loadNumber", "LN"}}),
                                                   [&](const HttpParams &body) { sent << body; });
    QCOMPARE(stepped, applies);
    if (!applies) {
        // The event loop has to turn before the zero means something, as a request only leaves
        // then.
        QTest::qWait(50);
        QCOMPARE(sentCount("orders/7/macropoint", "PUT"), 0);
        return;
    }
    // Waits for either end: success continues with the body, failure reports a save that did not
    // happen. Waiting for one alone would run into the timeout in the other rows.
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty() || !saved.isEmpty(), 10000);
    QCOMPARE(sent.size(), orderSent ? 1 : 0);
    if (orderSent) {
        QCOMPARE(sent.first().value("loadNumber").toString(), QStringLiteral("LN"));
    } else {
        // The save is ended with false, so an editor waiting for it is released and shows the
        // server's reason.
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
    // trackingChanged is overloaded, so qOverload picks the form that carries the error text.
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
    // The start lies a day after the end, so the server refuses the request and no tracking id may
    // appear.
    model.setStartTracking(start.addDays(1));
    model.setEndTracking(start);
    // Emptied before each call, so a count of 1 always means the answer to the call that follows.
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
    // The end set above lies a minute before the start, so this start is refused like the first
    // one. This time a tracking exists, and it must survive.
    changes.clear();
    model.startOrderTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QVERIFY(!lastMessage().isEmpty());
    QCOMPARE(model.trackingId(), running);

    changes.clear();
    // Asking the server again also replaces the refused end still standing in the editor: the end
    // is the accepted one a day after the start once more.
    model.trackingInfo();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QString());
    QCOMPARE(model.trackingId(), running);
    // Compared as whole seconds, because the start was taken from the current time with its
    // milliseconds and these need not survive the trip to the server and back.
    QCOMPARE(model.startTracking().toSecsSinceEpoch(), start.toSecsSinceEpoch());
    QCOMPARE(model.endTracking().toSecsSinceEpoch(), start.addDays(1).toSecsSinceEpoch());

    QSignalSpy previews(&model, &OrderModel::trackingEmailPreviewChanged);
    model.trackingEmailPreview();
    QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, 10000);
    const QVariantMap preview = previews.first().first().toMap();
    QVERIFY(preview.value("subject").toString().startsWith("Tracking of load "));
    // The preview is about the running tracking, so its body has to hold the very link the editor
    // shows.
    QVERIFY(preview.value("body").toString().contains(model.trackingLink()));
    QCOMPARE(preview.value("recipients").typeId(), QMetaType::QVariantList);

    changes.clear();
    model.stopTracking();
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 10000);
    QCOMPARE(lastMessage(), QString());
    // Stopping empties the id, the link and both dates, so nothing of the ended tracking stays on
    // show.
    QCOMPARE(model.trackingId(), QString());
    QCOMPARE(model.trackingLink(), QString());
    QVERIFY(!model.startTracking().isValid());
    QVERIFY(!model.endTracking().isValid());

    // Without a tracking the preview fails. This error arrives through the editor's general error
    // signal and not through trackingChanged, and no second preview is told.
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

    // The row to copy, with the short set of keys a copy asks for. In this list reply enumerations
    // appear as numbers, and one row below gives a name to show that both forms are read.
    const QJsonObject source{{"ltl", true}, {"pickupId", 101}, {"deliveryId", 102}, {"billCustomerId", 21},
                             {"invoicingCompanyId", 12}, {"billingMethod", 1}, {"billingType", 2}, {"rate", 1800},
                             {"payUnit", 1200}, {"tarp", 4}, {"status", "Completed"}};
    const auto items = [](const QJsonObject &row) { return answer(200, QJsonObject{{"items", QJsonArray{row}}}); };
    const int unassigned = int(OrderModel::Status::Unassigned);
    const int collect = int(OrderModel::BillingMethod::Collect);
    // Status "Completed" must not travel along: the copy is an order nobody has worked on yet.
    QTest::newRow("completed starts over") << "2" << items(source) << unassigned << 1 << 1 << "";
    QTest::newRow("a quote stays a quote") << "2" << items(merged(source, {{"status", "Quote"}})) << int(OrderModel::Status::Quote) << 1 << 1 << "";
    // A billing method of 0 means none was chosen, so the new order keeps the Collect it started
    // with.
    QTest::newRow("billing 0 keeps the new order's") << "2" << items(merged(source, {{"billingMethod", 0}})) << unassigned << collect << 1 << "";
    QTest::newRow("billing by name") << "2" << items(merged(source, {{"billingMethod", "COD"}})) << unassigned << 3 << 1 << "";
    // A copy without gross pay is a new order whose rate brings the default.
    QTest::newRow("no pay unit: the rate's default") << "2" << items(merged(source, {{"payUnit", 0}})) << unassigned << 1 << 1 << "";
    QTest::newRow("failure") << "2" << answer(404, QJsonObject{{"message", "Order 2 is gone"}}) << unassigned << collect << 0 << "Order 2 is gone";
    // A list without rows is a successful reply, yet it has to be reported as an order that was
    // not found.
    QTest::newRow("no such order") << "2" << answer(200, QJsonObject{{"items", QJsonArray()}}) << unassigned << collect << 0 << "Not found!";
    // 0, a word and the empty text are no order ids. They are turned away before any request, and
    // no loaded signal follows.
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
    // A copy goes into a new order that has already been opened, as in the editor. The failure
    // rows then show that this new order is left as it was.
    QVERIFY(open(model, QString()));
    if (!reply.isEmpty())
        server->script("GET", "orders/list", {reply});
    server->clearJournal();
    QSignalSpy loaded(&model, &EditModel::loaded);
    QSignalSpy targetCost(&model, &OrderModel::targetCostChanged);
    model.clone(id);
    // For the refused ids nothing can be waited for, so the case gives the event loop a moment and
    // then looks for a request that should not be there.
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
    // Rate and target cost are both taken from the source, but the target cost may be told only
    // once. Two signals would mean that the rate's default was shown in between.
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
    // queryOf() keeps the parameters in the order sent, and both names and order are compared.
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(server->journal("orders/list", "GET").first());
    QStringList names;
    for (const auto &[name, value] : query)
        names << name;
    QCOMPARE(names, (QStringList{"fields", "search", "skipCount", "showToolTipsAndColors", "limit", "page"}));
    // Exactly the fields a copy takes over. A field added to the copy has to be added to this list
    // as well.
    QCOMPARE(query.first().second, QStringLiteral("ltl,pickupId,deliveryId,billCustomerId,invoicingCompanyId,billingMethod,"
                                                  "billingType,rate,payUnit,tarp,status"));
}

// Copying a seeded order through the stand-in's list: the new order holds its
// customer, locations and rate.
void TestOrderLoad::copyFromTheStandIn()
{
    OrderModel source;
    QVERIFY(open(source, "2"));
    // Makes sure the source has something to copy; otherwise the comparisons below could hold
    // between empty texts.
    QVERIFY(!source.billToCustomerId().isEmpty());
    QVERIFY(!source.pickupId().isEmpty());

    OrderModel copy;
    QVERIFY(open(copy, QString()));
    QSignalSpy loaded(&copy, &EditModel::loaded);
    copy.clone("2");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
    QVERIFY2(copy.errorText().isEmpty(), qPrintable(copy.errorText()));
    // The terms come over but the id does not, so saving makes a second order and leaves the
    // source alone.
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
    // "processed" is the note the fake processor leaves: what was done, the company and the order.
    // "process 3 2" is an update for company 3 and order 2.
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
    // The link to company 3 wins over the invoicing company 12. The next two rows have no link and
    // fall back to 12.
    QTest::newRow("update, linked") << update << linkedTo(3) << "12" << "process 3 2" << "";
    QTest::newRow("update, no link") << update << none << "12" << "process 12 2" << "";
    QTest::newRow("update, stand-in has no link") << update << QJsonObject() << "12" << "process 12 2" << "";
    // Neither a link nor an invoicing company: there is nowhere to send the invoice, so the update
    // ends unsuccessfully but without an error text.
    QTest::newRow("update, no company") << update << none << "" << "" << "";
    // A failed look-up must not fall back to company 12, since the invoice may be linked to
    // another one.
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
    // The note is static and survives from row to row, so it is emptied first. Otherwise a row
    // that expects nothing would see the last row's text.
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
    // The signal reports success exactly in the rows in which something reached the processor.
    QCOMPARE(updated.first().at(0).toBool(), !processed.isEmpty());
    QCOMPARE(updated.first().at(1).value<EditModel::QBEnabled>(), EditModel::QBEnabled(operation));
    QCOMPARE(FakeProcessor::last, processed);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    const QJsonArray lookUps = server->journal("quickbooks/list", "GET");
    // One look-up in every row, whether it finds a link or not and for both operations.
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
    // The number shown before the export. It has to stay when the new one cannot be read.
    model.setInvoiceNumber("INV-1");
    QSignalSpy errors(&model, &EditModel::error);
    model.updateQB(0);
    // The export itself went through; the one error comes from reading the order afterwards.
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
    // The end lies an hour before the start. trackingLink depends on this refusal for two of its
    // steps.
    const QJsonObject backwards{{"startTracking", "2026-03-02T10:00:00Z"}, {"endTracking", "2026-03-02T09:00:00Z"}};
    QTest::newRow("an id that is no number") << QByteArray("GET") << "orders/abc" << QJsonObject() << freight << 400;
    QTest::newRow("tracking of no order") << QByteArray("GET") << "orders/abc/tracking-info" << QJsonObject() << freight << 400;
    QTest::newRow("tracking ending before it starts") << QByteArray("POST") << "orders/2/start-tracking" << backwards << freight << 422;
    QTest::newRow("tracking without dates") << QByteArray("POST") << "orders/2/start-tracking" << QJsonObject() << freight << 422;
    QTest::newRow("stopping no tracking") << QByteArray("POST") << "orders/2/stop-tracking" << QJsonObject() << freight << 404;
    // The order exists, but not for this tenant, and the answer is the same 404 as for an order
    // that does not exist. The reply thus does not give away that there is one.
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

    // A second session beside the one made by init(), signed in to the tenant the row names. It
    // lives only as long as the row.
    ClientSession other(*server);
    QVERIFY(other.signIn(*server, tenant));
    HttpRequest request;
    if (method == "GET")
        request.get(path);
    else
        request.post(path, HttpParams(body.toVariantMap()));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.status, status);
    // The refusal must bring a text, because the editor shows the user just that.
    QVERIFY(!result.errorString().isEmpty());
}

// --- Fields that pull data ---

namespace {

// The shape of a list reply as the table models read it: the rows, their number, and the lists for
// tool tips and colours, which stay empty here.
QJsonObject listBody(const QJsonArray &items)
{
    return {{"items", items}, {"total", items.size()}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

// A stop with as few keys as the cases need. The priority equals the id, so stops given with
// rising ids keep their order. Leaving out the dates sends null, which is a stop without times.
QJsonObject stopRow(int id, const QString &type, const QString &status, const QJsonValue &from = QJsonValue(),
                    const QJsonValue &to = QJsonValue(), int locationId = 0)
{
    return {{"id", id}, {"type", type}, {"status", status}, {"scheduledDateFrom", from}, {"scheduledDateTo", to},
            {"locationId", locationId}, {"priority", id}};
}

// Loads the stops table of order id with the given rows.
bool loadStops(OrderModel &model, const QString &id, const QJsonArray &rows, StandInServer &server)
{
    // The editor hands out its stops as a general model, so the cast is needed to reach the
    // table's own calls. The foreign key must be set before the rows are selected, as it names the
    // order in the request path.
    auto *stops = qobject_cast<OrderStopHttpTableModel *>(model.stopsModel());
    stops->setForeignKey("orders", id);
    server.script("GET", QStringLiteral("orders/%1/stops/list").arg(id), {answer(200, listBody(rows))});
    // The spy is made before the request so that the signal cannot be missed. wait() returns false
    // after ten seconds, and callers turn that into a failure.
    QSignalSpy loaded(stops, &HttpTableModel::rowsLoaded);
    stops->selectData(int(model.status()));
    return loaded.wait(10000);
}

} // namespace

// An open window ends with its start's day (23:59) while time and location
// continuity was off when the editor was made; the end's signal comes first.
void TestOrderLoad::endOfDay_data()
{
    QTest::addColumn<bool>("continuity");
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("expectedEnd");
    QTest::addColumn<QStringList>("signalsSeen");

    // A fixed offset of six hours behind UTC, unlikely to be that of the machine. An end built in
    // the wrong zone would then show in the offset check.
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 30), Qt::OffsetFromUTC, -6 * 3600);
    const QDateTime endOfDay(QDate(2026, 3, 2), QTime(23, 59), Qt::OffsetFromUTC, -6 * 3600);
    const QStringList pickupBoth{"pickupToChanged", "pickupFromChanged"};
    QTest::newRow("pickup, open end") << false << false << QDateTime() << start << endOfDay << pickupBoth;
    QTest::newRow("delivery, open end") << false << true << QDateTime() << start << endOfDay
                                        << QStringList{"deliveryToChanged", "deliveryFromChanged"};
    // With continuity on the end stays open and only the start is told.
    QTest::newRow("continuity on") << true << false << QDateTime() << start << QDateTime()
                                   << QStringList{"pickupFromChanged"};
    // An end the user has already chosen is not replaced by 23:59 of the start's day.
    QTest::newRow("end already set") << false << false << start.addDays(1) << start << start.addDays(1)
                                     << QStringList{"pickupFromChanged"};
    // 30 February does not exist, so this is an invalid date-time. Written over an empty start it
    // changes nothing and tells nothing.
    QTest::newRow("invalid start") << false << false << QDateTime() << QDateTime(QDate(2026, 2, 30), QTime(1, 0))
                                   << QDateTime() << QStringList();
}

void TestOrderLoad::endOfDay()
{
    QFETCH(bool, continuity);
    QFETCH(bool, delivery);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, expectedEnd);
    QFETCH(QStringList, signalsSeen);

    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTimeLocationContinuity, continuity);
    OrderModel model;
    // Read once at construction: a later change does not count.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTimeLocationContinuity, !continuity);
    // The end goes in first, since the rule looks at it at the moment the start is written.
    if (delivery)
        model.setDeliveryTo(end);
    else
        model.setPickupTo(end);
    // Both pairs of signals go into one list. That gives the order between end and start, and also
    // shows that a pickup change does not touch the delivery.
    QStringList seen;
    connect(&model, &OrderModel::pickupFromChanged, this, [&] { seen << "pickupFromChanged"; });
    connect(&model, &OrderModel::pickupToChanged, this, [&] { seen << "pickupToChanged"; });
    connect(&model, &OrderModel::deliveryFromChanged, this, [&] { seen << "deliveryFromChanged"; });
    connect(&model, &OrderModel::deliveryToChanged, this, [&] { seen << "deliveryToChanged"; });
    if (delivery)
        model.setDeliveryFrom(start);
    else
        model.setPickupFrom(start);
    const QDateTime gotEnd = delivery ? model.deliveryTo() : model.pickupTo();
    QCOMPARE(gotEnd, expectedEnd);
    if (expectedEnd.isValid() && !end.isValid()) {
        // Exactly 23:59:00.000, with the offset of the start and not that of the computer.
        QCOMPARE(gotEnd.time(), QTime(23, 59, 0, 0));
        QCOMPARE(gotEnd.offsetFromUtc(), start.offsetFromUtc());
    }
    if (!start.isValid())
        QCOMPARE(seen, QStringList());
    else
        QCOMPARE(seen, signalsSeen);
    // Written again: nothing changes, nothing is told.
    seen.clear();
    if (delivery)
        model.setDeliveryFrom(start);
    else
        model.setPickupFrom(start);
    QCOMPARE(seen, QStringList());
}

// An order read with an open pickup window keeps it open: the load's own end wins.
void TestOrderLoad::loadKeepsAnOpenWindow()
{
    // Both ends are null. Reading the starts would fill them with 23:59 by the rule of endOfDay,
    // so the load must write its own empty ends afterwards; if that order changed, an open window
    // would come back closed.
    server->script("GET", "orders/7", {answer(200, merged(fullOrder(), {{"shipperDateTo", QJsonValue()},
                                                                         {"consigneeDateTo", QJsonValue()}}))});
    OrderModel model;
    QVERIFY(open(model, "7"));
    QVERIFY(model.pickupFrom().isValid());
    QVERIFY(!model.pickupTo().isValid());
    QVERIFY(model.deliveryFrom().isValid());
    QVERIFY(!model.deliveryTo().isValid());
}

// The location's information beside the pickup and the delivery: time zone,
// phone (told only when it changes), comments and address without a leading ", ".
void TestOrderLoad::locationLookup_data()
{
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("phoneSignals");

    // A location as the server describes it. The zone is a number, and the phone has a default as
    // few rows care about it.
    const auto info = [](const QJsonValue &zone, const QString &address, const QString &phone = "555-0100") {
        return answer(200, QJsonObject{{"timeZone", zone}, {"phone", phone}, {"comments", "gate 2"}, {"address", address}});
    };
    // The zone's number becomes a short name: 6 gives "CT", 5 gives "ET" and 15 gives "PWT".
    // Numbers without a name and values that are no number give an empty text.
    QTest::newRow("central") << false << info(6, "1 Main St, Dallas, TX 75201") << "CT" << "1 Main St, Dallas, TX 75201" << "555-0100" << 1;
    QTest::newRow("delivery, Palau") << true << info(15, ", Koror") << "PWT" << "Koror" << "555-0100" << 1;
    QTest::newRow("zone 3 has no name") << false << info(3, "A, B") << "" << "A, B" << "555-0100" << 1;
    QTest::newRow("zone 16 has no name") << false << info(16, "A") << "" << "A" << "555-0100" << 1;
    QTest::newRow("zone as text") << false << info("six", "A") << "" << "A" << "555-0100" << 1;
    QTest::newRow("zone 99") << true << info(99, "A") << "" << "A" << "555-0100" << 1;
    // The separator is removed once: ", , Town" becomes ", Town". It is left over when the first
    // part of an address is empty.
    QTest::newRow("only one leading separator goes") << false << info(5, ", , Town") << "ET" << ", Town" << "555-0100" << 1;
    QTest::newRow("only the separator") << false << info(5, ", ") << "ET" << "" << "555-0100" << 1;
    // The phone is empty before and after, so no signal may come although the rest of the
    // information is taken.
    QTest::newRow("same phone is not told") << false << info(5, "A", "") << "ET" << "A" << "" << 0;
    // Zone, address and phone are still the "old" the test put in. A failed look-up does not empty
    // them.
    QTest::newRow("failure changes nothing") << false << answer(404, QJsonObject{{"message", "gone"}}) << "old" << "old" << "old" << 0;
}

void TestOrderLoad::locationLookup()
{
    QFETCH(bool, delivery);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, zone);
    QFETCH(QString, address);
    QFETCH(QString, phone);
    QFETCH(int, phoneSignals);

    // Pickups are looked up as shippers and deliveries as consignees, each under a path of its
    // own.
    const QString path = delivery ? "orders/consignee-info/31" : "orders/shipper-info/31";
    server->script("GET", path, {reply});
    OrderModel model;
    // Starts from values the reply has to replace. The phone starts empty where an empty one is
    // expected, so that the row about an unchanged phone really has no change.
    if (delivery) {
        model.setDeliveryTimeZone("old");
        model.setDeliveryAddress("old");
        model.setDeliveryPhone(phone.isEmpty() ? QString() : QStringLiteral("old"));
    } else {
        model.setPickupTimeZone("old");
        model.setPickupAddress("old");
        model.setPickupPhone(phone.isEmpty() ? QString() : QStringLiteral("old"));
    }
    QSignalSpy phones(&model, delivery ? &OrderModel::deliveryPhoneChanged : &OrderModel::pickupPhoneChanged);
    QSignalSpy data(&model, &EditModel::dataChanged);
    QSignalSpy ids(&model, delivery ? &OrderModel::deliveryIdChanged : &OrderModel::pickupIdChanged);
    if (delivery)
        model.setDeliveryId("31");
    else
        model.setPickupId("31");
    // The id is told at once, before the server has answered; the texts follow with dataChanged.
    QCOMPARE(ids.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(sentCount(path), 1, 10000);
    // A success ends with one dataChanged that can be waited for. A failure gives no such signal,
    // so a short wait has to do.
    if (reply.value("status").toInt() == 200)
        QTRY_COMPARE_WITH_TIMEOUT(data.count(), 1, 10000);
    else
        QTest::qWait(200);
    QCOMPARE(delivery ? model.deliveryTimeZone() : model.pickupTimeZone(), zone);
    QCOMPARE(delivery ? model.deliveryAddress() : model.pickupAddress(), address);
    QCOMPARE(delivery ? model.deliveryPhone() : model.pickupPhone(), phone);
    QCOMPARE(phones.count(), phoneSignals);
    if (reply.value("status").toInt() == 200)
        QCOMPARE(delivery ? model.deliveryComments() : model.pickupComments(), QStringLiteral("gate 2"));

    // The same id again asks nothing.
    server->clearJournal();
    if (delivery)
        model.setDeliveryId("31");
    else
        model.setPickupId("31");
    QTest::qWait(100);
    QCOMPARE(sentCount(path), 0);
}

// A pickup id that names no location empties its texts at once and asks nothing.
void TestOrderLoad::locationCleared()
{
    // Both "0" and the empty text mean that no location is chosen, and both are stored as the
    // empty text.
    for (const QString &none : {QStringLiteral("0"), QString()}) {
        OrderModel model;
        // ".." cannot name a path, so it sets an id without starting a look-up whose late reply
        // could fill the texts again. The texts are then written by hand.
        model.setPickupId("..");
        model.setPickupPhone("1");
        model.setPickupAddress("A");
        model.setPickupComments("C");
        server->clearJournal();
        QSignalSpy phones(&model, &OrderModel::pickupPhoneChanged);
        QSignalSpy data(&model, &EditModel::dataChanged);
        model.setPickupId(none);
        QCOMPARE(model.pickupId(), QString());
        QCOMPARE(model.pickupPhone(), QString());
        QCOMPARE(model.pickupAddress(), QString());
        QCOMPARE(model.pickupComments(), QString());
        // One signal for the phone and one for the rest, not one per text.
        QCOMPARE(phones.count(), 1);
        QCOMPARE(data.count(), 1);
        QTest::qWait(50);
        QVERIFY(paths().filter("shipper-info").isEmpty());
    }
}

// The free day's colour by the days left from the company's date.
void TestOrderLoad::etaColour_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<QString>("colour");

    // More than three days away needs no colour. From there the steps are yellow at 3, orange at 2
    // and red from 1 downwards, and a day in the past stays red.
    QTest::newRow("4 days") << "Unassigned" << 4 << "";
    QTest::newRow("3 days") << "Unassigned" << 3 << "#ffff00";
    QTest::newRow("2 days") << "Assigned" << 2 << "#ff9933";
    QTest::newRow("tomorrow") << "Assigned" << 1 << "#eb5858";
    QTest::newRow("today") << "Unassigned" << 0 << "#eb5858";
    QTest::newRow("past") << "Unassigned" << -5 << "#eb5858";
    // The colour is a reminder for orders that still wait to be moved. The same single day left
    // gives none once the order is in progress, nor for a quote.
    QTest::newRow("in progress") << "InProgress" << 1 << "";
    QTest::newRow("quote") << "Quote" << 1 << "";
    // 9999 is not a number of days but the mark for an invalid date, which the test puts in its
    // place.
    QTest::newRow("no date") << "Unassigned" << 9999 << "";
}

void TestOrderLoad::etaColour()
{
    QFETCH(QString, status);
    QFETCH(int, daysAhead);
    QFETCH(QString, colour);

    // 23:30 in UTC is already the next day in no company zone west of it, so the
    // company's own date counts, not the computer's.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC); });
    // Days are counted from the company's date under the fixed clock, so the rows hold on any
    // computer and at any time of day.
    const QDate today = DateHelper::currentServerDate();
    OrderModel model;
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    // A value that is no colour, so the rows without one prove that the setter empties it.
    model.setEtaFreeDayColor("stale");
    QSignalSpy changes(&model, &OrderModel::etaFreeDayChanged);
    model.setEtaFreeDay(daysAhead == 9999 ? QDate(2026, 2, 30) : today.addDays(daysAhead));
    if (daysAhead == 9999) {
        // An invalid date over none is no change.
        QCOMPARE(changes.count(), 0);
        return;
    }
    QCOMPARE(model.etaFreeDayColor(), colour);
    QCOMPARE(changes.count(), 1);
}

// A carrier adds its six fields once, another carrier keeps one of each, none removes
// them and empties their texts.
void TestOrderLoad::carrierFields()
{
    OrderModel model;
    EditFieldsModel *fields = model.fieldsModel();
    const QStringList titles{"Carrier Phone", "Carrier Driver", "Driver Cell Phone", "Carrier Truck", "Carrier Trailer",
                             "Dispatch"};
    // The carrier rows as "title|hide allowed|require allowed", and whether each id is there.
    const auto carrierRows = [&] {
        // Lists the fields in two ways: the rows that bear a carrier title, and then the ids the
        // model calls visible. A field added twice would appear twice among the titles.
        QStringList rows;
        for (int row = 0; row < fields->rowCount(); ++row) {
            const QModelIndex index = fields->index(row, 0);
            const QString title = index.data(EditFieldsModel::TextRole).toString();
            if (titles.contains(title))
                rows << QStringLiteral("%1|%2|%3").arg(title).arg(index.data(EditFieldsModel::EditableVisibleRole).toInt())
                            .arg(index.data(EditFieldsModel::EditableRequiredRole).toInt());
        }
        for (const char *id : {"CarrierPhone", "CarrierDriver", "CarrierDriverPhone", "CarrierTruck", "CarrierTrailer",
                               "CarrierDispatch"}) {
            if (fields->isVisible(QLatin1String(id)))
                rows << QLatin1String(id);
        }
        return rows;
    };
    // The carrier's phone may be hidden but not made required; the other five allow both.
    const QStringList six{"Carrier Phone|1|0", "Carrier Driver|1|1", "Driver Cell Phone|1|1", "Carrier Truck|1|1",
                          "Carrier Trailer|1|1", "Dispatch|1|1", "CarrierPhone", "CarrierDriver", "CarrierDriverPhone",
                          "CarrierTruck", "CarrierTrailer", "CarrierDispatch"};
    QSignalSpy fieldChanges(&model, &EditModel::fieldsModelChanged);
    QSignalSpy carrierChanges(&model, &OrderModel::carrierIdChanged);
    model.setCarrierId("9");
    QCOMPARE(carrierRows(), six);
    // Another carrier over the first must not add the six fields again. The fields signal still
    // comes once per change, two by now.
    model.setCarrierId("10");
    QCOMPARE(carrierRows(), six);
    QCOMPARE(fieldChanges.count(), 2);
    QCOMPARE(carrierChanges.count(), 2);

    // The texts are filled after the carrier was chosen, so that taking the carrier away has
    // something to empty.
    model.setCarrierPhone("1");
    model.setCarrierDriver("2");
    model.setCarrierDriverPhone("3");
    model.setCarrierTruck("4");
    model.setCarrierTrailer("5");
    model.setCarrierDispatch("6");
    // "0" means no carrier, so the stored id is empty. Fields and texts go together; a text left
    // behind could otherwise be saved without a field to show it.
    model.setCarrierId("0");
    QCOMPARE(model.carrierId(), QString());
    QCOMPARE(carrierRows(), QStringList());
    for (const QString &text : {model.carrierPhone(), model.carrierDriver(), model.carrierDriverPhone(),
                                model.carrierTruck(), model.carrierTrailer(), model.carrierDispatch()})
        QCOMPARE(text, QString());
}

// The bill-to customer: a change starts the billing information over; setBillingInfo
// takes the customer's texts (and, for a new order, its non-zero billing terms) and
// its users, all checked; the end is told even after a failure.
void TestOrderLoad::billTo_data()
{
    // "method" and "type" are the billing terms expected after the customer's own ones were
    // offered as 3 and 2.
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("type");

    const QJsonObject two = answer(200, QJsonArray{QJsonObject{{"id", 4}, {"name", "Ann"}}, QJsonObject{{"id", 9}, {"name", "Bo"}}});
    QTest::newRow("new order") << true << two << QStringList{"Ann|4|1", "Bo|9|1"} << 3 << 2;
    // An existing order has agreed terms, so it keeps its 2 and 1 while still taking the
    // customer's texts and users.
    QTest::newRow("existing order keeps its terms") << false << two << QStringList{"Ann|4|1", "Bo|9|1"} << 2 << 1;
    QTest::newRow("no users") << true << answer(200, QJsonArray()) << QStringList() << 3 << 2;
    // The terms come with the call and not from the server, so they are taken even though the
    // users could not be read.
    QTest::newRow("failure") << true << answer(500, QJsonObject{{"message", "down"}}) << QStringList() << 3 << 2;
}

void TestOrderLoad::billTo()
{
    QFETCH(bool, isNew);
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, users);
    QFETCH(int, method);
    QFETCH(int, type);

    server->script("GET", "orders/customer-users", {reply});
    OrderModel model;
    if (!isNew)
        model.setItemId("7");
    // A user of an earlier customer. He has to be gone as soon as the customer changes, before
    // anything new has arrived.
    model.salesModel()->addItem("Old", 1, true);
    QSignalSpy loaded(&model, &OrderModel::billingInfoLoaded);
    QSignalSpy customer(&model, &OrderModel::customerDataChanged);
    model.setBillToCustomerId("21");
    QCOMPARE(model.salesModel()->rowCount(), 0);
    QCOMPARE(loaded.count(), 1);
    // False means that the billing information is on its way. The matching true follows when the
    // users have been answered.
    QCOMPARE(loaded.first().first().toBool(), false);

    // Rating, comments, billing type and billing method, in that order: the 2 is the type and the
    // 3 the method.
    model.setBillingInfo("A+", "pays late", 2, 3);
    QCOMPARE(model.customerRating(), QStringLiteral("A+"));
    QCOMPARE(model.customerComments(), QStringLiteral("pays late"));
    QCOMPARE(customer.count(), 1);
    QCOMPARE(int(model.billingMethod()), method);
    QCOMPARE(int(model.billingType()), type);
    // The second signal comes with the reply, also with a failed one, so whoever waits for the end
    // is not left waiting.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
    QCOMPARE(loaded.last().first().toBool(), true);
    QStringList rows;
    for (int row = 0; row < model.salesModel()->rowCount(); ++row) {
        const QModelIndex index = model.salesModel()->index(row, 0);
        rows << QStringLiteral("%1|%2|%3").arg(index.data(MultiComboBoxModel::NameRole).toString(),
                                               index.data(MultiComboBoxModel::ValueRole).toString(),
                                               QString::number(index.data(MultiComboBoxModel::CheckedRole).toBool()));
    }
    QCOMPARE(rows, users);
    const QJsonValue call = server->journal("orders/customer-users", "GET").first();
    QCOMPARE(QUrlQuery(call.toObject().value("query").toString()).queryItemValue("customerId"), QStringLiteral("21"));

    // Zero terms are not taken; no customer: the texts go, the end is told at once.
    model.setBillingInfo("B", "", 0, 0);
    QCOMPARE(int(model.billingMethod()), method);
    // The second call asks for the users again and ends with its own signal, the third one.
    // Waiting for it keeps that reply from arriving after the customer has been taken away.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 3, 10000);
    model.setBillToCustomerId("0");
    QCOMPARE(model.billToCustomerId(), QString());
    QCOMPARE(model.customerRating(), QString());
    QCOMPARE(loaded.last().first().toBool(), true);
    server->clearJournal();
    // Without a customer the texts offered are not taken either, and no request for users goes
    // out.
    model.setBillingInfo("C", "", 1, 1);
    QCOMPARE(model.customerRating(), QString());
    QTest::qWait(50);
    QCOMPARE(sentCount("orders/customer-users"), 0);
}

// A location from a zip code: only without a chosen location, a zip of more than
// blanks and while full addresses are not required; only a usable id is taken.
void TestOrderLoad::zipLocation_data()
{
    // "sent" tells whether the request may go out at all, and "id" is the location the order has
    // at the end.
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("addressRequired");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("id");

    const QJsonObject made = answer(200, QJsonObject{{"id", 512}});
    QTest::newRow("pickup") << false << "77002" << "" << false << made << true << "512";
    // The "0" given as the chosen location counts as none, so a new one may still be made.
    QTest::newRow("delivery") << true << "77002" << "0" << false << made << true << "512";
    QTest::newRow("empty") << false << "" << "" << false << made << false << "";
    QTest::newRow("blanks") << true << "   " << "" << false << made << false << "";
    QTest::newRow("address required") << true << "77002" << "" << true << made << false << "";
    // The location already chosen wins over the zip and is not replaced.
    QTest::newRow("already chosen") << false << "77002" << "44" << false << made << false << "44";
    // The server answered, but 0 and a text are no usable ids, so the order stays without a
    // location.
    QTest::newRow("id 0") << false << "77002" << "" << false << answer(200, QJsonObject{{"id", 0}}) << true << "";
    QTest::newRow("id as text") << false << "77002" << "" << false << answer(200, QJsonObject{{"id", "x"}}) << true << "";
    QTest::newRow("failure") << false << "77002" << "" << false << answer(404, QJsonObject{{"message", "no"}}) << true << "";
}

void TestOrderLoad::zipLocation()
{
    QFETCH(bool, delivery);
    QFETCH(QString, zip);
    QFETCH(QString, chosen);
    QFETCH(bool, addressRequired);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, sent);
    QFETCH(QString, id);

    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderLocationAddressRequired, addressRequired);
    server->script("POST", "locations/create-by-zip", {reply});
    OrderModel model;
    if (delivery)
        model.setDeliveryId(chosen);
    else
        model.setPickupId(chosen);
    // Choosing location 44 sets off a look-up of its own, which must not be among the calls
    // counted below.
    server->clearJournal();
    if (delivery)
        model.createDeliveryLocation(zip);
    else
        model.createPickupLocation(zip);
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(sentCount("locations/create-by-zip", "POST"), 1, 10000);
        QCOMPARE(StandInServer::bodyOf(server->journal("locations/create-by-zip", "POST").first()),
                 QJsonObject({{"zip", zip}}));
    }
    // Gives the reply time to be read and, in the rows without a request, a wrong one time to
    // leave.
    QTest::qWait(200);
    if (!sent)
        QCOMPARE(sentCount("locations/create-by-zip", "POST"), 0);
    QCOMPARE(delivery ? model.deliveryId() : model.pickupId(), id);
    // The new location is looked up like a chosen one.
    if (sent && !id.isEmpty())
        QCOMPARE(sentCount(delivery ? "orders/consignee-info/512" : "orders/shipper-info/512"), 1);
}

// The order pickup and order delivery stops fill the pickup and delivery fields, by
// hand and after a stops load that asks for it; each location is looked up once.
void TestOrderLoad::pickupDeliveryFromStops()
{
    // Scheduled from 8 to 10 and actually from 8:30 to 9:30 on the given day. The four times
    // differ so that a mix-up of scheduled and actual would show.
    const auto stop = [](int id, const QString &type, int location, const QString &day) {
        return merged(stopRow(id, type, "Available", day + "T08:00:00Z", day + "T10:00:00Z", location),
                      {{"actualDateFrom", day + "T08:30:00Z"}, {"actualDateTo", day + "T09:30:00Z"}});
    };
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTimeLocationContinuity, false);
    OrderModel model;
    model.setItemId("7");
    // The plain pickup between the two has its own location and day. It has to be passed over,
    // since only the order's own pickup and delivery stops count.
    const QJsonArray rows{stop(1, "OrderPickup", 31, "2026-03-03"), stop(2, "Pickup", 40, "2026-03-04"),
                          stop(3, "OrderDelivery", 32, "2026-03-05")};
    QVERIFY(loadStops(model, "7", rows, *server));
    server->clearJournal();
    QStringList seen;
    connect(&model, &OrderModel::pickupToChanged, this, [&] { seen << "pickupTo"; });
    connect(&model, &OrderModel::pickupFromChanged, this, [&] { seen << "pickupFrom"; });
    // The flag asks for the update and is taken back by it, so that the next load of the stops
    // does not overwrite what the user has changed since.
    model.setNeedUpdatePickupDeliveryInfo(true);
    model.updatePickupDeliveryInfo();
    QVERIFY(!model.needUpdatePickupDeliveryInfo());
    QCOMPARE(model.pickupId(), QStringLiteral("31"));
    QCOMPARE(model.deliveryId(), QStringLiteral("32"));
    // The stop's own end wins over the end of day; the stops' times as the editor
    // receives them, the company's wall clock.
    const auto at = [](const QString &text) { return delivered(QDateTime::fromString(text, Qt::ISODate)); };
    QCOMPARE(model.pickupFrom(), at("2026-03-03T08:00:00Z"));
    QCOMPARE(model.pickupTo(), at("2026-03-03T10:00:00Z"));
    QCOMPARE(model.realPickupFrom(), at("2026-03-03T08:30:00Z"));
    QCOMPARE(model.realPickupTo(), at("2026-03-03T09:30:00Z"));
    QCOMPARE(model.deliveryFrom(), at("2026-03-05T08:00:00Z"));
    QCOMPARE(model.deliveryTo(), at("2026-03-05T10:00:00Z"));
    QCOMPARE(model.realDeliveryFrom(), at("2026-03-05T08:30:00Z"));
    QCOMPARE(model.realDeliveryTo(), at("2026-03-05T09:30:00Z"));
    // Writing the start first closes the open window at 23:59 and then tells the start; the stop's
    // own end of 10:00 replaces that and is told again.
    QCOMPARE(seen, (QStringList{"pickupTo", "pickupFrom", "pickupTo"}));
    QTRY_COMPARE_WITH_TIMEOUT(sentCount("orders/shipper-info/31") + sentCount("orders/consignee-info/32"), 2, 10000);

    // A stops load that asks for it does the same; the same values change nothing.
    OrderModel loaded;
    loaded.setItemId("7");
    // Set before the stops are loaded: here the load itself fills the fields, without a call from
    // outside.
    loaded.setNeedUpdatePickupDeliveryInfo(true);
    QVERIFY(loadStops(loaded, "7", rows, *server));
    QCOMPARE(loaded.pickupId(), QStringLiteral("31"));
    QCOMPARE(loaded.deliveryTo(), at("2026-03-05T10:00:00Z"));
    QVERIFY(!loaded.needUpdatePickupDeliveryInfo());
    seen.clear();
    // Running it again over the same values must give no signal, so an unchanged order does not
    // look edited.
    model.updatePickupDeliveryInfo();
    QCOMPARE(seen, QStringList());
}

// A status write: only an invoiced order offers the accounting actions; a saved
// order reads its history again, a new one asks nothing.
void TestOrderLoad::statusWrite()
{
    // A new order has no history on the server, so a change of its status must send nothing.
    OrderModel fresh;
    server->clearJournal();
    QSignalSpy statuses(&fresh, &OrderModel::statusChanged);
    fresh.setStatus(OrderModel::Status::Invoiced);
    QCOMPARE(statuses.count(), 1);
    // Any non-zero value will do: the point is that actions are offered when invoiced and none are
    // left once the status moves away.
    QVERIFY(fresh.qbEnabled() != 0);
    fresh.setStatus(OrderModel::Status::Delivered);
    QCOMPARE(fresh.qbEnabled(), 0);
    QTest::qWait(100);
    QVERIFY(paths().filter("history").isEmpty());

    OrderModel existing;
    existing.setItemId("7");
    // Lets calls set off by the new id arrive before the journal is emptied, so they are not
    // counted for the status.
    QTest::qWait(100);
    server->clearJournal();
    existing.setStatus(OrderModel::Status::InProgress);
    // The same status a second time is no change, so the history is read once and not twice.
    existing.setStatus(OrderModel::Status::InProgress);
    QTRY_COMPARE_WITH_TIMEOUT(paths().filter("orders/7/history").size(), 1, 10000);
    QTest::qWait(100);
    QCOMPARE(paths().filter("orders/7/history").size(), 1);
}

// The date an invoice gets by default: the delivery's end when the invoicing company
// says so (its own setting, else the company-wide one), else the company's today.
void TestOrderLoad::defaultInvoiceDate_data()
{
    // "ownSetting" belongs to company 12 and "sharedSetting" to all companies without one of their
    // own.
    QTest::addColumn<QString>("company");
    QTest::addColumn<QVariant>("ownSetting");
    QTest::addColumn<QVariant>("sharedSetting");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("deliveryDay");

    // The two settings always contradict each other, so the result shows which of them was used.
    // In the next row company 12's own "no" wins over the shared "yes".
    QTest::newRow("company uses the delivery") << "12" << QVariant(true) << QVariant(false) << true << true;
    QTest::newRow("company does not") << "12" << QVariant(false) << QVariant(true) << true << false;
    // Company 13 has no setting of its own.
    QTest::newRow("company-wide setting") << "13" << QVariant(false) << QVariant(true) << true << true;
    // The setting says to use the delivery, but there is no delivery end yet, so today's date is
    // taken.
    QTest::newRow("not delivered yet") << "12" << QVariant(true) << QVariant(false) << false << false;
    QTest::newRow("no invoicing company") << "" << QVariant(true) << QVariant(false) << true << false;
}

void TestOrderLoad::defaultInvoiceDate()
{
    QFETCH(QString, company);
    QFETCH(QVariant, ownSetting);
    QFETCH(QVariant, sharedSetting);
    QFETCH(bool, delivered);
    QFETCH(bool, deliveryDay);

    // The third argument is the company the value belongs to, and 0 stands for the shared one.
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, ownSetting, 12);
    config.setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, sharedSetting, 0);
    DateHelper::setClock([] { return QDateTime(QDate(2026, 3, 10), QTime(18, 0), Qt::UTC); });
    const QDate today = DateHelper::currentServerDate();
    OrderModel model;
    model.setInvoicingCompanyId(company);
    // The actual end of the delivery, six days before the fixed today, so the two possible results
    // cannot be confused.
    if (delivered)
        model.setRealDeliveryTo(QDateTime(QDate(2026, 3, 4), QTime(15, 0)));
    QSignalSpy dates(&model, &OrderModel::invoiceDateLoaded);
    model.loadDefaultInvoiceDate();
    // Both settings are put back before the first check. A failing QCOMPARE leaves the function at
    // once, and cleanup() does not know these two.
    config.setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false, 12);
    config.setServerValue(ConfigurationManager::InvoiceUseDeviveryDate, false, 0);
    QCOMPARE(dates.count(), 1);
    QCOMPARE(dates.first().first().toDate(), deliveryDay ? QDate(2026, 3, 4) : today);
}

// The duplicate checks: what they ask and when they warn.
void TestOrderLoad::numberChecks_data()
{
    // An empty "warning" means that the check has to stay silent.
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("warning");

    // One order as the search would find it. The id is free so that a row can hold an unusable
    // one.
    const auto found = [](const QJsonValue &id, const QString &number) {
        return answer(200, listBody({QJsonObject{{"id", id}, {"loadNumber", number}}}));
    };
    QTest::newRow("load number taken") << false << false << found(12, "AB-1") << "Load Number already exists";
    QTest::newRow("load number on a new order") << false << true << found(12, "AB-1") << "Load Number already exists";
    // The search may return an order whose number merely resembles the one typed. AB-2 is not
    // AB-1, so no warning.
    QTest::newRow("reply about another number") << false << false << found(12, "AB-2") << "";
    QTest::newRow("no order") << false << false << answer(200, listBody({})) << "";
    QTest::newRow("id 0") << false << false << found(0, "AB-1") << "";
    // A check that could not be made says nothing; it only helps the user and must not get in the
    // way.
    QTest::newRow("failure") << false << false << answer(500) << "";
    // The load number in the reply is "other" and does not matter: for an invoice number it is
    // enough that an order was found.
    QTest::newRow("invoice number taken") << true << false << found(12, "other") << "Invoice # already exists";
    QTest::newRow("invoice number on a new order") << true << true << found(3, "") << "Invoice # already exists";
    QTest::newRow("invoice id 0") << true << false << found(0, "") << "";
}

void TestOrderLoad::numberChecks()
{
    QFETCH(bool, invoice);
    QFETCH(bool, isNew);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, warning);

    server->script("GET", "orders/list", {reply});
    OrderModel model;
    if (!isNew)
        model.setItemId("7");
    QSignalSpy warnings(&model, &EditModel::warning);
    // Nothing to check: nothing asked.
    if (invoice)
        model.checkInvoiceNumber();
    else
        model.checkLoadNumber();
    model.setLoadNumber("AB-1");
    model.setInvoiceNumber("INV-1");
    if (invoice)
        model.checkInvoiceNumber();
    else
        model.checkLoadNumber();
    // The check was called twice, first without a number. A single request shows that the empty
    // one was not sent.
    QTRY_COMPARE_WITH_TIMEOUT(sentCount("orders/list"), 1, 10000);
    // The reply still has to be read after the request was seen, and in the silent rows there is
    // no signal to wait for.
    QTest::qWait(200);
    QCOMPARE(warnings.count(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(warnings.first().at(0).toString(), warning);
        QCOMPARE(warnings.first().at(1).toInt(), int(EditModel::TextLarge));
    }
    const QUrlQuery query(server->journal("orders/list", "GET").first().toObject().value("query").toString());
    const QString search = query.queryItemValue("search", QUrl::FullyDecoded);
    QVERIFY2(search.contains(invoice ? "qBInvoiceRefNumber" : "loadNumber"), qPrintable(search));
    QVERIFY2(search.contains(invoice ? "INV-1" : "AB-1"), qPrintable(search));
    // An order that has been saved leaves itself out by its id, or it would find its own number
    // and warn. A new order has no id to leave out.
    QCOMPARE(search.contains("\"id\""), !isNew);
    // Only the load number check compares the number in the reply, so only it asks for that field.
    QCOMPARE(query.queryItemValue("fields", QUrl::FullyDecoded).contains("loadNumber"), !invoice);
}

// The target cost a new order's rate brings, and the finished order's movement pay.
void TestOrderLoad::targetCost_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("expected");

    // The target is the rate less the percentage: 1000 - 15 % = 850.
    QTest::newRow("15 percent") << 15.0 << 1000.0 << 850.0;
    // 0.05 less 10 % is 0.045, which rounds up to 0.05; the negative row mirrors it to -0.05.
    // 333.33 less 15 % is 283.3305 and rounds to 283.33.
    QTest::newRow("half a cent rounds away from zero") << 10.0 << 0.05 << 0.05;
    QTest::newRow("negative") << 10.0 << -0.05 << -0.05;
    QTest::newRow("cents") << 15.0 << 333.33 << 283.33;
    // At 0 percent the target cost is the rate itself and not 0.
    QTest::newRow("none configured") << 0.0 << 99.99 << 99.99;
}

void TestOrderLoad::targetCost()
{
    QFETCH(double, percent);
    QFETCH(double, rate);
    QFETCH(double, expected);

    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTargetCostPercent, percent);
    QCOMPARE(OrderModel::targetCostForRate(rate), expected);

    OrderModel model;
    QSignalSpy targets(&model, &OrderModel::targetCostChanged);
    QSignalSpy rates(&model, &OrderModel::rateChanged);
    // On a new order the first rate also fills the target cost, through the same calculation as
    // the static function above.
    model.setRate(rate);
    QCOMPARE(model.targetCost(), expected);
    // A target cost once set stays.
    model.setRate(rate * 2);
    QCOMPARE(model.targetCost(), expected);
    QCOMPARE(rates.count(), 2);
    // Two changes of the rate but at most one of the target cost, since the second rate finds it
    // already set.
    QCOMPARE(targets.count(), expected == 0 ? 0 : 1);

    // Unreadable rates: stored and told, the target cost stays a number.
    OrderModel odd;
    // Neither NaN nor a huge number may end up as a NaN in the target cost, where it would spoil
    // later sums.
    odd.setRate(std::numeric_limits<double>::quiet_NaN());
    odd.setRate(1e300);
    QVERIFY(!std::isnan(odd.targetCost()));

    // An existing order has its agreed pay, so writing its rate leaves the target cost alone.
    OrderModel existing;
    existing.setItemId("7");
    existing.setRate(rate);
    QCOMPARE(existing.targetCost(), 0.0);

    // Assigned orders keep their target cost and the flag; delivered ones take the movements' pay.
    existing.setStatus(OrderModel::Status::Assigned);
    // The flag asks for an update from the movements. While the order is only assigned the request
    // is not dropped: it waits until the status allows it.
    existing.setNeedUpdateTargetCost(true);
    existing.updateTargetCost();
    QVERIFY(existing.needUpdateTargetCost());
    existing.setStatus(OrderModel::Status::Delivered);
    // Any value other than the expected one. No movements are loaded, so their pay adds up to 0,
    // and that replaces the 5.
    existing.setTargetCost(5);
    existing.updateTargetCost();
    QCOMPARE(existing.targetCost(), 0.0);
    QVERIFY(!existing.needUpdateTargetCost());
}

// --- Saving ---

namespace {

// The same number as in the dispatcher row of newOrder_data, and the type the demo dispatcher's
// token gives in demoDispatcherOpensAnOrder.
constexpr int kDispatcherType = 1;

// An order editor whose stored order the test sets.
class SavingOrder : public OrderModel
{
public:
    using EditModel::recordData;
};

// A dispatcher holding exactly these rights.
void setDispatcher(const QList<int> &rights)
{
    // Type and rights are set together, since the rights are written for a user of this type. The
    // rights travel as one hexadecimal text, so the list is converted first.
    RightsChecker::instance().setUserType(kDispatcherType);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// Used for the text of a failed check, so that a missing key can be compared with what was sent.
QStringList keysOf(const QJsonObject &body)
{
    QStringList keys = body.keys();
    keys.sort();
    return keys;
}

} // namespace

// The body's keys by new or existing order, status and rights; the values of the
// keys whose form matters.
void TestOrderLoad::saveBody_data()
{
    // "loadedStatus" is the stored order's state and "status" the one in the editor; the two
    // differ when the user has changed it. "present" and "absent" list only the keys that depend
    // on the case.
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("loadedStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("assets");

    const QStringList billing{"invoicingCompanyId", "billCustomerId", "billingMethod", "billingType", "rate"};
    const QStringList carrierAndTruck{"carrierDriver", "carrierDriverPhone", "carrierTruck", "carrierTrailer",
                                      "carrierDispatch", "startPointDate", "startPointLocationId"};
    const QList<int> none;
    const QList<int> grossPay{RightsChecker::OrderEditGrossPay};
    const QList<int> finalData{RightsChecker::OrderEditFinalData};
    // A new order sends its gross pay, creator, status and type without any special right. Billing
    // locations are not sent yet.
    QTest::newRow("new order") << true << "" << "Unassigned" << none
                               << QStringList{"payUnit", "createdBy", "status", "type"} + billing
                               << QStringList{"billingPickupId", "billingDeliveryId", "statusChangeDate"} << false;
    // Without the right the gross pay is left out entirely, so the stored one is not touched. The
    // next row has the right and sends it.
    QTest::newRow("assigned, no gross pay right") << false << "Assigned" << "Assigned" << none
                                                 << QStringList{"billingPickupId", "billingDeliveryId"} + billing
                                                 << QStringList{"payUnit", "createdBy", "status", "type"} << false;
    QTest::newRow("assigned with the gross pay right") << false << "Assigned" << "Assigned" << grossPay
                                                       << QStringList{"payUnit"} + billing << QStringList{"status"} << false;
    // From delivery on the gross pay no longer goes out, whatever the right says. An invoiced
    // order also holds back its billing terms, unless the user may edit final data.
    QTest::newRow("delivered") << false << "Delivered" << "Delivered" << grossPay << billing << QStringList{"payUnit"} << false;
    QTest::newRow("invoiced") << false << "Invoiced" << "Invoiced" << grossPay << QStringList()
                              << QStringList{"payUnit"} + billing << false;
    QTest::newRow("invoiced, final data") << false << "Invoiced" << "Invoiced" << finalData << billing
                                          << QStringList{"payUnit"} << false;
    // Leaving the quote state is the one change of status an existing order sends in these rows,
    // together with the date of the change.
    QTest::newRow("quote back to unassigned") << false << "Quote" << "Unassigned" << none
                                              << QStringList{"status", "statusChangeDate"} << QStringList{"type"} << false;
    QTest::newRow("quote stays") << false << "Quote" << "Quote" << none << QStringList()
                                 << QStringList{"status", "statusChangeDate"} << false;
    QTest::newRow("carrier and truck") << false << "Assigned" << "Assigned" << none << carrierAndTruck
                                       << QStringList() << true;
}

void TestOrderLoad::saveBody()
{
    QFETCH(bool, isNew);
    QFETCH(QString, loadedStatus);
    QFETCH(QString, status);
    QFETCH(QList<int>, rights);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(bool, assets);

    setDispatcher(rights);
    const QJsonObject reply{{"id", 7}, {"invoiceNumber", "INV-7"}, {"emptyMiles", 1}, {"loadedMiles", 2}};
    server->script(isNew ? "POST" : "PUT", isNew ? "orders" : "orders/7", {answer(200, reply)});
    // The derived class opens recordData, which stands for the order as last read. Without it the
    // case would have to load an order for each status.
    SavingOrder model;
    if (!isNew) {
        model.setItemId("7");
        model.recordData = QVariantMap{{"status", loadedStatus}};
    }
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    model.setRate(1000);
    model.setTargetCost(850);
    model.setPickupId("4");
    // A text that looks like a date-time, in a field the user types freely. It must go out letter
    // for letter and not be converted to another zone.
    model.setBol("2026-03-02T10:00:00");
    model.setTarp(OrderModel::Tarp::Tarp4);
    // One checked and one unchecked group; only the checked one may appear in the body.
    model.groupModel()->addItem("A", 3, true);
    model.groupModel()->addItem("B", 5, false);
    const QDateTime startPoint(QDate(2026, 3, 1), QTime(6, 0), Qt::UTC);
    // Carrier and truck are set only in the last row. In the others their keys have to be missing
    // altogether, which the branch further down checks.
    if (assets) {
        model.setCarrierId("9");
        model.setCarrierDriver("Cy Ray");
        model.setCarrierDriverPhone("555-0101");
        model.setCarrierDispatch("Dee");
        model.setTruckId("4");
        model.setStartPointLocationId("44");
        model.setStartPointDate(startPoint);
    }
    QSignalSpy saved(&model, &EditModel::saved);
    model.saveOrder(true);
    QVERIFY(saved.wait(10000));
    // The body as the server received it, so the case sees what really went out and not what the
    // editor meant to send.
    const QJsonObject body = StandInServer::bodyOf(server->journal(isNew ? "orders" : "orders/7", isNew ? "POST" : "PUT").last());
    for (const QString &key : present)
        QVERIFY2(body.contains(key), qPrintable(key + " missing in " + keysOf(body).join(' ')));
    for (const QString &key : absent)
        QVERIFY2(!body.contains(key), qPrintable(key + " sent"));
    // Always there: 38 keys, ids as numbers or null, enumerations by name, typed text as typed.
    for (const char *key : {"pickupId", "dispatched", "deliveryId", "shipperDateFrom", "shipperDateTo", "consigneeDateFrom",
                            "consigneeDateTo", "bol", "temperatureRange", "planningUserId", "weight", "externalNotes",
                            "orderGroupId", "etaFreeDay", "loadNumber", "pallets", "cargoValue", "invoiceNumber",
                            "fixedLoadedMiles", "ltl", "powerOnly", "tarp", "hazMatType", "orderGroups", "driverGroups"})
        QVERIFY2(body.contains(QLatin1String(key)), key);
    // The id is the text "4" in the editor and the number 4 in the body; the delivery that was
    // never chosen goes out as null.
    QCOMPARE(body.value("pickupId"), QJsonValue(4));
    QCOMPARE(body.value("deliveryId"), QJsonValue());
    QCOMPARE(body.value("bol"), QJsonValue("2026-03-02T10:00:00"));
    QCOMPARE(body.value("tarp"), QJsonValue("Tarp4"));
    QCOMPARE(body.value("hazMatType"), QJsonValue("None"));
    QCOMPARE(body.value("orderGroups"), QJsonValue(QJsonArray{QJsonObject{{"id", 3}}}));
    QCOMPARE(body.value("driverGroups"), QJsonValue(QJsonArray()));
    if (assets) {
        QCOMPARE(body.value("carrierDriver"), QJsonValue("Cy Ray"));
        QCOMPARE(body.value("carrierDriverPhone"), QJsonValue("555-0101"));
        // The truck's name was never filled in. With a carrier chosen it is still sent, as an
        // empty text.
        QCOMPARE(body.value("carrierTruck"), QJsonValue(""));
        QCOMPARE(body.value("carrierDispatch"), QJsonValue("Dee"));
        QCOMPARE(body.value("startPointLocationId"), QJsonValue(44));
        // Its wall-clock reading, labelled with the company's zone.
        QCOMPARE(QDateTime::fromString(body.value("startPointDate").toString(), Qt::ISODateWithMs)
                     .toString("yyyy-MM-ddTHH:mm"),
                 QStringLiteral("2026-03-01T06:00"));
    } else {
        // Without a carrier or a truck none of their keys goes out.
        for (const char *key : {"carrierDriver", "carrierDriverPhone", "carrierTruck", "carrierTrailer",
                                "carrierDispatch", "startPointDate", "startPointLocationId"})
            QVERIFY2(!body.contains(QLatin1String(key)), key);
    }
    if (isNew)
        QCOMPARE(body.value("status"), QJsonValue(status));
    else if (present.contains("statusChangeDate")) {
        // Here the status goes out as the number 0, whereas a new order sends its name. The date
        // of the change is the text "NOW()" and not a time from this computer.
        QCOMPARE(body.value("status"), QJsonValue(0));
        QCOMPARE(body.value("statusChangeDate"), QJsonValue("NOW()"));
    }
    if (body.contains("payUnit"))
        QCOMPARE(body.value("payUnit").toDouble(), 850.0);
}

// The three roads of a save and the start-point outcomes.
void TestOrderLoad::saveRoads_data()
{
    // "firstStop" is the type of the first stop, "moved" tells whether the pickup's start differs
    // from the stored one, and "outcome" names the branch of the test: ask, sent, confirm or
    // failed.
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("tonu");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("firstStop");
    QTest::addColumn<QJsonObject>("startPoint");
    QTest::addColumn<QString>("outcome");

    // Location 44 and the same time as the editor already holds, so there is nothing to ask the
    // user about. The next reply differs in the location only.
    const QJsonObject same = answer(200, QJsonObject{{"location", QJsonObject{{"id", 44}, {"name", "Yard"}}},
                                                     {"date", "2026-03-01T06:00:00Z"}});
    const QJsonObject other = answer(200, QJsonObject{{"location", QJsonObject{{"id", 45}, {"name", "Dock"}}},
                                                      {"date", "2026-03-01T06:00:00Z"}});
    const QJsonObject none = answer(200, QJsonObject{{"location", QJsonObject{{"id", QJsonValue()}}}, {"date", QJsonValue()}});
    const QJsonObject failed = answer(500, QJsonObject{{"message", "No position"}});
    // A rate of 0 raises the question only on a new order. One cent is enough to go straight to
    // the save, and an existing order is not asked.
    QTest::newRow("new, rate 0: asks") << true << 0.0 << "Unassigned" << false << true << "OrderPickup" << QJsonObject() << "ask";
    QTest::newRow("new, rate 0.01: sent") << true << 0.01 << "Unassigned" << false << true << "OrderPickup" << QJsonObject() << "sent";
    QTest::newRow("existing, rate 0: sent") << false << 0.0 << "Unassigned" << false << true << "OrderPickup" << QJsonObject() << "sent";
    // The question needs an assigned order that is no TONU, a pickup that was moved and an order
    // pickup as the first stop. The rows from "assigned TONU" on each take away one of these
    // conditions, and the save then goes out directly.
    QTest::newRow("assigned, moved: other start point") << false << 10.0 << "Assigned" << false << true << "OrderPickup" << other << "confirm";
    QTest::newRow("assigned, moved: same start point") << false << 10.0 << "Assigned" << false << true << "OrderPickup" << same << "sent";
    QTest::newRow("assigned, moved: no location") << false << 10.0 << "Assigned" << false << true << "OrderPickup" << none << "sent";
    QTest::newRow("assigned, moved: lookup fails") << false << 10.0 << "Assigned" << false << true << "OrderPickup" << failed << "failed";
    QTest::newRow("assigned TONU") << false << 10.0 << "Assigned" << true << true << "OrderPickup" << other << "sent";
    QTest::newRow("assigned, pickup not moved") << false << 10.0 << "Assigned" << false << false << "OrderPickup" << other << "sent";
    QTest::newRow("assigned, first stop a plain pickup") << false << 10.0 << "Assigned" << false << true << "Pickup" << other << "sent";
    QTest::newRow("in progress") << false << 10.0 << "InProgress" << false << true << "OrderPickup" << other << "sent";
}

void TestOrderLoad::saveRoads()
{
    QFETCH(bool, isNew);
    QFETCH(double, rate);
    QFETCH(QString, status);
    QFETCH(bool, tonu);
    QFETCH(bool, moved);
    QFETCH(QString, firstStop);
    QFETCH(QJsonObject, startPoint);
    QFETCH(QString, outcome);

    const QDateTime stored(QDate(2026, 3, 2), QTime(8, 0), Qt::OffsetFromUTC, 0);
    server->script("POST", "orders", {answer(200, QJsonObject{{"id", 70}})}, true);
    server->script("PUT", "orders/7", {answer(200, QJsonObject{{"id", 7}})}, true);
    if (!startPoint.isEmpty())
        server->script("GET", "trucks/4/start-point", {startPoint});
    SavingOrder model;
    if (!isNew) {
        model.setItemId("7");
        // The stops must be there before the save, as the type of the first one takes part in the
        // decision.
        QVERIFY(loadStops(model, "7", {stopRow(1, firstStop, "Available"), stopRow(2, "OrderDelivery", "Available")}, *server));
        // The stored pickup start that the editor's own is compared with. Only "moved" rows write
        // a start that differs from it, by one hour.
        model.recordData = QVariantMap{{"status", status}, {"shipperDateFrom", stored}};
        model.setTruckId("4");
        model.setStartPointLocationId("44");
        // As the editor holds a reply's time: the company's wall clock.
        model.setStartPointDate(delivered(QDateTime::fromString("2026-03-01T06:00:00Z", Qt::ISODate)));
    }
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    model.setTonu(tonu);
    model.setRate(rate);
    // A passing end is set first so that writing the start does not close the window at 23:59, and
    // it is taken away again afterwards. The pickup then differs from the stored one in its start
    // alone.
    model.setPickupTo(QDateTime(QDate(2026, 3, 2), QTime(23, 0)));
    model.setPickupFrom(moved ? stored.addSecs(3600) : stored);
    model.setPickupTo(QDateTime());
    server->clearJournal();
    QSignalSpy asked(&model, &OrderModel::saveWithoutRate);
    QSignalSpy confirm(&model, &OrderModel::confirmNewStartPoint);
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy errors(&model, &EditModel::error);
    // Called by name through the meta-object. This is the way in that decides between the roads,
    // while saveOrder() comes after that decision.
    QMetaObject::invokeMethod(&model, "saveItem");

    const int orderWrites = sentCount("orders", "POST") + sentCount("orders/7", "PUT");
    if (outcome == "ask") {
        QCOMPARE(asked.count(), 1);
        QTest::qWait(200);
        QCOMPARE(sentCount("orders", "POST"), 0);
        // The user's "no" to saving without a rate. The save ends with false, and no order has
        // been sent.
        model.saveOrder(false);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toBool(), false);
        return;
    }
    QCOMPARE(asked.count(), 0);
    if (outcome == "sent") {
        // On a failure the message tells whether the editor is waiting for an answer about the
        // start point.
        QVERIFY2(saved.wait(10000), qPrintable(QStringLiteral("questions: %1").arg(confirm.count())));
        QCOMPARE(saved.first().first().toBool(), true);
        QCOMPARE(sentCount("orders", "POST") + sentCount("orders/7", "PUT"), 1);
        QCOMPARE(confirm.count(), 0);
        return;
    }
    Q_UNUSED(orderWrites);
    // Either the user is asked or the save has ended; both replies come from the same look-up of
    // the truck's position.
    QTRY_VERIFY_WITH_TIMEOUT(confirm.count() + saved.count() > 0, 10000);
    const QJsonValue lookup = server->journal("trucks/4/start-point", "GET").first();
    const QUrlQuery query(lookup.toObject().value("query").toString());
    // The look-up names the order being saved and the time it is needed for, so the server can
    // find where the truck is before this very order.
    QCOMPARE(query.queryItemValue("currentOrderId"), QStringLiteral("7"));
    QVERIFY(!query.queryItemValue("date").isEmpty());
    if (outcome == "confirm") {
        QCOMPARE(confirm.count(), 1);
        QCOMPARE(confirm.first().at(0).toString(), QStringLiteral("45"));
        QCOMPARE(confirm.first().at(2).toString(), QStringLiteral("Dock"));
        // True says that a save is waiting for the answer. After the save of a single stop the
        // same signal carries false.
        QCOMPARE(confirm.first().at(3).toBool(), true);
        // Nothing may be sent while the question is open.
        QCOMPARE(sentCount("orders/7", "PUT"), 0);
        // Accepted: stored, told, then saved with the new start point.
        QSignalSpy points(&model, &OrderModel::startPointChanged);
        // Takes the id and the time straight from the signal, as a dialog would do after a yes.
        model.updateStartPointAndSave(confirm.first().at(0).toString(), confirm.first().at(1).toDateTime());
        QCOMPARE(points.count(), 1);
        QVERIFY(saved.wait(10000));
        const QJsonObject body = StandInServer::bodyOf(server->journal("orders/7", "PUT").first());
        QCOMPARE(body.value("startPointLocationId"), QJsonValue(45));
    } else {
        // A failed look-up ends the save with its reason, and the order is not sent with a start
        // point that could not be checked.
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
        QCOMPARE(saved.first().first().toBool(), false);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("No position"));
        QCOMPARE(sentCount("orders/7", "PUT"), 0);
    }
    // The finder is released once it answered.
    QTRY_COMPARE_WITH_TIMEOUT(model.findChildren<TruckStartPointFinder *>().size(), 0, 5000);
}

// What the save reply changes: the new id first, the invoice number, the stored
// order, the phones, the stops; a failure keeps the miles known.
void TestOrderLoad::saveReply_data()
{
    // "reply" is complete with its status, and the test reads from there whether a success or a
    // failure is expected.
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("tender");
    QTest::addColumn<QJsonObject>("reply");

    QTest::newRow("new order") << true << false
                               << answer(200, QJsonObject{{"id", 731}, {"invoiceNumber", "INV-731"}, {"emptyMiles", 12.5}, {"loadedMiles", 300}});
    QTest::newRow("existing with a tender") << false << true
                                            << answer(200, QJsonObject{{"id", 7}, {"emptyMiles", 1}, {"loadedMiles", 2}});
    // Miles given as texts read as 0, also the "9" that looks like a number.
    QTest::newRow("miles as text") << false << false
                                   << answer(200, QJsonObject{{"id", 7}, {"emptyMiles", "far"}, {"loadedMiles", "9"}});
    QTest::newRow("failure") << true << false << answer(422, QJsonObject{{"message", "Rate is missing"}});
}

void TestOrderLoad::saveReply()
{
    QFETCH(bool, isNew);
    QFETCH(bool, tender);
    QFETCH(QJsonObject, reply);

    const bool success = reply.value("status").toInt() == 200;
    server->script(isNew ? "POST" : "PUT", isNew ? "orders" : "orders/7", {reply});
    SavingOrder model;
    if (!isNew)
        model.setItemId("7");
    if (tender)
        model.setTenderId("5");
    model.setRate(100);
    model.setInvoiceNumber("OLD");
    // The miles known before the save. The total is set to a wrong -1 so that the 320 expected
    // after a failure can only come from adding 20 and 300 again.
    model.setEmptyMiles(20);
    model.setLoadedMiles(300);
    model.setTotalMiles(-1);
    model.setNeedRefreshRoute(false);
    model.setPickupFrom(kMarch2);
    // A copy of the stored order, to prove that a refused save leaves it untouched.
    const QVariantMap before = model.recordData;
    // Ids that cannot name a path.
    model.setPickupId("..");
    model.setPickupPhone("555-0101");
    model.setDeliveryPhone("555-0102");
    model.setDeliveryId(".");
    QSignalSpy saved(&model, &EditModel::saved);
    QString idAtSaved;
    // Reads the id inside the signal. Whoever reacts to the save must already find the new id, and
    // a check made afterwards could not tell.
    connect(&model, &EditModel::saved, this, [&] { idAtSaved = model.itemId(); });
    server->clearJournal();
    model.saveOrder(true);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), success);
    if (!success) {
        QCOMPARE(model.errorText(), QStringLiteral("Rate is missing"));
        // The order was refused and has no id, so the next save must create it again and not
        // update anything.
        QVERIFY(model.isNew());
        QCOMPARE(model.invoiceNumber(), QStringLiteral("OLD"));
        QCOMPARE(model.recordData, before);
        QCOMPARE(model.emptyMiles(), 20.0);
        QCOMPARE(model.loadedMiles(), 300.0);
        QCOMPARE(model.totalMiles(), 320.0);
        QVERIFY(!model.needRefreshRoute());
        return;
    }
    QVERIFY(model.errorText().isEmpty());
    QCOMPARE(idAtSaved, isNew ? QStringLiteral("731") : QStringLiteral("7"));
    // The reply for the existing order has no invoice number. The "OLD" one is emptied, not kept,
    // because the server's reply decides.
    QCOMPARE(model.invoiceNumber(), isNew ? QStringLiteral("INV-731") : QString());
    QVERIFY(model.needRefreshRoute());
    // The stored order follows the save. Later comparisons with it, such as whether the pickup was
    // moved, then start from what was just saved.
    QCOMPARE(model.recordData.value("qBInvoiceRefNumber").toString(), model.invoiceNumber());
    QCOMPARE(model.recordData.value("shipperDateFrom").toDateTime(), kMarch2);
    const double empty = reply.value("body").toObject().value("emptyMiles").toDouble();
    const double loaded = reply.value("body").toObject().value("loadedMiles").toDouble();
    QCOMPARE(model.emptyMiles(), empty);
    QCOMPARE(model.loadedMiles(), loaded);
    QCOMPARE(model.totalMiles(), empty + loaded);
    // Stops are read again unless the order came from a tender; the history always.
    QTRY_VERIFY_WITH_TIMEOUT(!paths().filter("/history").isEmpty(), 10000);
    QTest::qWait(100);
    QCOMPARE(paths().filter("/stops/").isEmpty(), tender);
    // Ids that cannot name a location send no phone.
    QVERIFY(paths("PUT").filter("locations/").isEmpty());
}

// An existing order past Unassigned sends its tracking order first and the order
// only after it succeeded; an unassigned one is sent with a single PUT.
void TestOrderLoad::saveAfterTrackingOrder_data()
{
    // "puts" is the exact list of paths in the order they must arrive.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QJsonObject>("tracking");
    QTest::addColumn<QStringList>("puts");
    QTest::addColumn<bool>("success");

    QTest::newRow("in progress") << "InProgress" << answer(200, QJsonObject()) << QStringList{"orders/7/macropoint", "orders/7"} << true;
    // The refusal stops the chain: the order's own PUT must not follow.
    QTest::newRow("tracking order refused") << "InProgress" << answer(422, QJsonObject{{"message", "Bad tracking"}})
                                            << QStringList{"orders/7/macropoint"} << false;
    QTest::newRow("unassigned") << "Unassigned" << QJsonObject() << QStringList{"orders/7"} << true;
}

void TestOrderLoad::saveAfterTrackingOrder()
{
    QFETCH(QString, status);
    QFETCH(QJsonObject, tracking);
    QFETCH(QStringList, puts);
    QFETCH(bool, success);

    if (!tracking.isEmpty())
        server->script("PUT", "orders/7/macropoint", {tracking});
    server->script("PUT", "orders/7", {answer(200, QJsonObject{{"id", 7}})});
    OrderModel model;
    model.setItemId("7");
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    // Set on the form, because init() has turned the general setting off.
    model.macropointModel()->setMacropointAvailable(true);
    server->clearJournal();
    QSignalSpy saved(&model, &EditModel::saved);
    model.saveOrder(true);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), success);
    // Leaves time for one PUT too many to arrive before the lists are compared.
    QTest::qWait(100);
    QCOMPARE(paths("PUT"), puts);
}

// The time a truck's start point is looked up for.
void TestOrderLoad::startPointDate_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("expected");

    const QString pickupTo = "2026-03-02T10:00:00Z";
    // The window's end of 10:00 is taken and not its start of 8:00. Stops follow the same rule,
    // and the start serves only when there is no end.
    QTest::newRow("no stops: the pickup") << QJsonArray() << pickupTo;
    QTest::newRow("first stop's end") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z", "2026-03-03T09:00:00Z")}
                                      << "2026-03-03T09:00:00Z";
    QTest::newRow("first stop's start") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z")}
                                        << "2026-03-03T08:00:00Z";
    // A split pickup that has not been started decides instead of the first stop: that is where
    // the next truck takes over.
    QTest::newRow("open split pickup") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z"),
                                                     stopRow(2, "SplitPickup", "InProgress", "2026-03-04T08:00:00Z")}
                                       << "2026-03-04T08:00:00Z";
    // Once the split pickup is dispatched or, in the next row, checked in, its turn is over and
    // the first stop counts again.
    QTest::newRow("dispatched split pickup") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z"),
                                                           stopRow(2, "SplitPickup", "Dispatched", "2026-03-04T08:00:00Z")}
                                             << "2026-03-03T08:00:00Z";
    QTest::newRow("checked-in split pickup") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z"),
                                                           stopRow(2, "SplitPickup", "CheckedIn", "2026-03-04T08:00:00Z")}
                                             << "2026-03-03T08:00:00Z";
    // The open split pickup still decides although it has no times. The result is no date at all,
    // not the first stop's.
    QTest::newRow("open split pickup without times") << QJsonArray{stopRow(1, "OrderPickup", "Available", "2026-03-03T08:00:00Z"),
                                                                   stopRow(2, "SplitPickup", "Available")}
                                                     << "";
}

void TestOrderLoad::startPointDate()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QString, expected);

    OrderModel model;
    model.setItemId("7");
    // The pickup fields differ in day from every stop below, so it is clear which of the two a
    // result came from.
    model.setPickupFrom(QDateTime::fromString("2026-03-02T08:00:00Z", Qt::ISODate));
    model.setPickupTo(QDateTime::fromString("2026-03-02T10:00:00Z", Qt::ISODate));
    if (!rows.isEmpty())
        QVERIFY(loadStops(model, "7", rows, *server));
    const QDateTime date = model.dateToFindTruckStartPoint();
    if (expected.isEmpty()) {
        QVERIFY(!date.isValid());
        return;
    }
    // The stops' times are the company's wall clock; the pickup fields as set.
    const QDateTime wanted = QDateTime::fromString(expected, Qt::ISODate);
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm");
    // Compared as readings of the clock down to the minute, so the zone a date-time is labelled
    // with does not matter. Times of stops come through the parser, whereas the pickup fields keep
    // what the test wrote.
    QCOMPARE(date.toString(format), rows.isEmpty() ? wanted.toString(format) : delivered(wanted).toString(format));
}

// After a stop was saved, the start point is checked for the first stop and for
// split pickups only, and never saves the order by itself.
void TestOrderLoad::startPointAfterStopSave_data()
{
    QTest::addColumn<QString>("stopId");
    QTest::addColumn<bool>("withTruck");
    QTest::addColumn<bool>("asks");

    // The first stop is checked whatever its type; here it is a plain pickup. The split pickup
    // counts although it stands second.
    QTest::newRow("first stop") << "1" << true << true;
    QTest::newRow("split pickup in row 1") << "2" << true << true;
    QTest::newRow("split drop in row 2") << "3" << true << false;
    // A stop the table does not know has no place in the order, so nothing is looked up.
    QTest::newRow("unknown stop") << "99" << true << false;
    QTest::newRow("no truck") << "1" << false << false;
}

void TestOrderLoad::startPointAfterStopSave()
{
    QFETCH(QString, stopId);
    QFETCH(bool, withTruck);
    QFETCH(bool, asks);

    server->script("GET", "trucks/4/start-point",
                   {answer(200, QJsonObject{{"location", QJsonObject{{"id", 45}, {"name", "Dock"}}}, {"date", "2026-03-01T06:00:00Z"}})});
    OrderModel model;
    model.setItemId("7");
    QVERIFY(loadStops(model, "7", {stopRow(1, "Pickup", "Available"), stopRow(2, "SplitPickup", "Available"),
                                   stopRow(3, "SplitDrop", "Available")}, *server));
    if (withTruck)
        model.setTruckId("4");
    server->clearJournal();
    QSignalSpy confirm(&model, &OrderModel::confirmNewStartPoint);
    // The saved stop's window has a start and an open end, so there is a time to look the truck up
    // for.
    model.checkStartPointAfterStopSave(stopId, QDateTime::fromString("2026-03-05T08:00:00Z", Qt::ISODate), QDateTime());
    if (asks) {
        QVERIFY(confirm.wait(10000));
        // No save of the order is waiting, so the question must not lead to one. The journal check
        // at the end confirms that no PUT went out.
        QCOMPARE(confirm.first().at(3).toBool(), false);
    } else {
        QTest::qWait(200);
        QCOMPARE(confirm.count(), 0);
    }
    QCOMPARE(sentCount("trucks/4/start-point"), asks ? 1 : 0);
    QCOMPARE(server->journal("orders/7", "PUT").size(), 0);
}

// The truck's own position as start point, from the stand-in's demo truck.
void TestOrderLoad::resetStartPoint()
{
    OrderModel model;
    // No order is opened; the truck alone is enough to read a position.
    model.setTruckId("1");
    QSignalSpy points(&model, &OrderModel::startPointChanged);
    model.resetStartPoint();
    QVERIFY(points.wait(10000));
    QVERIFY(!model.startPointLocationId().isEmpty());
    QVERIFY(model.startPointDate().isValid());

    // No location: the id empties; a failure is shown and changes nothing.
    server->script("GET", "trucks/1", {answer(200, QJsonObject{{"locationId", 0}, {"locationDate", QJsonValue()}}),
                                       answer(500, QJsonObject{{"message", "Truck is gone"}})});
    // Uses the first of the two scripted replies, the location 0. The signal still comes, because
    // emptying the start point is a change as well.
    model.resetStartPoint();
    QVERIFY(points.wait(10000));
    QCOMPARE(model.startPointLocationId(), QString());
    QSignalSpy errors(&model, &EditModel::error);
    // Puts a start point back, so that the failure in the second reply has something it could
    // wrongly empty.
    model.setStartPointLocationId("3");
    model.resetStartPoint();
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Truck is gone"));
    QCOMPARE(model.startPointLocationId(), QStringLiteral("3"));
}

// A new order with shipper, consignee, customer and rate 1000 saves on the real
// stand-in, gets an id, miles and the demo company's gross pay, and reads back the same.
void TestOrderLoad::saveOnTheStandIn()
{
    // Nothing is scripted in this case. The percentage gives the expected target cost of 1000 - 15
    // % = 850, which is checked before and after the trip to the server.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderTargetCostPercent, 15);
    // The demo's first invoicing company is the user's own.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, 1);
    OrderModel model;
    model.load(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    model.setPickupId("1");
    model.setDeliveryId("2");
    model.setBillToCustomerId("1");
    // Writing the start also closes the pickup window at 23:59, and the last check finds that end
    // in the stored order.
    model.setPickupFrom(kMarch2);
    model.setLoadNumber("SAVE-1");
    model.setBol("B-1");
    model.setDriverNotes("back in");
    model.setRate(1000);
    QCOMPARE(model.targetCost(), 850.0);
    // Both addresses arrive from look-ups started by the ids. They are awaited so that no reply is
    // still on its way when the order is saved.
    QTRY_VERIFY_WITH_TIMEOUT(!model.pickupAddress().isEmpty() && !model.deliveryAddress().isEmpty(), 10000);
    QSignalSpy saved(&model, &EditModel::saved);
    // The whole way a user's save takes. The rate is not 0, so no question comes in between.
    model.save();
    QVERIFY(saved.wait(10000));
    QVERIFY2(saved.first().first().toBool(), qPrintable(model.errorText()));
    QVERIFY(!model.isNew());
    // The miles are worked out by the server for this pair of locations, so only their sign and
    // their sum are checked.
    QVERIFY(model.loadedMiles() > 0);
    QCOMPARE(model.totalMiles(), model.loadedMiles() + model.emptyMiles());
    const QString id = model.itemId();

    // A fresh editor has nothing but the server's reply, so equal values prove that they were
    // stored.
    OrderModel reopened;
    QVERIFY(open(reopened, id));
    QVERIFY2(reopened.errorText().isEmpty(), qPrintable(reopened.errorText()));
    QCOMPARE(reopened.pickupId(), QStringLiteral("1"));
    QCOMPARE(reopened.deliveryId(), QStringLiteral("2"));
    QCOMPARE(reopened.billToCustomerId(), QStringLiteral("1"));
    QCOMPARE(reopened.rate(), 1000.0);
    QCOMPARE(reopened.targetCost(), 850.0);
    QCOMPARE(reopened.loadNumber(), QStringLiteral("SAVE-1"));
    QCOMPARE(reopened.bol(), QStringLiteral("B-1"));
    QCOMPARE(reopened.driverNotes(), QStringLiteral("back in"));
    QCOMPARE(reopened.loadedMiles(), model.loadedMiles());
    // The end is 23:59 on the pickup's day by the clock of pickupFrom. Subtracting that clock's
    // offset gives the moment in UTC, and an offset of 0 leaves 23:59 UTC as it is.
    QCOMPARE(reopened.pickupTo().toUTC(), QDateTime(kMarch2.date(), QTime(23, 59), Qt::UTC).addSecs(
                                                 -model.pickupFrom().offsetFromUtc()).toUTC());
}

// The order editor open while another desk sets the rate: its save of the load
// number keeps that rate and the totals that follow it; its own change of the
// rate is refused with the field named, and the other desk's rate stays.
void TestOrderLoad::anotherDeskMeanwhile_data()
{
    QTest::addColumn<bool>("sameField");
    QTest::newRow("load number") << false;
    QTest::newRow("rate") << true;
}

void TestOrderLoad::anotherDeskMeanwhile()
{
    QFETCH(bool, sameField);
    // The other desk speaks to the server directly, with its own sign-in and past the client's
    // session, so the editor learns nothing of its changes.
    QList<StandInServer::Header> admin = StandInServer::sessionHeaders(server->signIn(
        QString::fromLatin1(StandInServer::kAdministrator), server->demoPassword(),
        QString::fromLatin1(StandInServer::kFreightTenant)));
    const QJsonObject made = server->call("GET", "orders/1", {}, admin).object();
    // Added after the first GET, which has no body. The POST and PUT below send JSON and need it.
    admin.append(StandInServer::Header("Content-Type", "application/json"));
    const QJsonObject draft{{"pickupLocationId", made.value("pickupLocationId")},
                            {"deliveryLocationId", made.value("deliveryLocationId")},
                            {"billCustomerId", made.value("billCustomerId")}, {"rate", 731.0},
                            {"loadNumber", "DESK-1"}};
    const QString id = QString::number(
        server->call("POST", "orders", QJsonDocument(draft).toJson(), admin).object().value("id").toInteger());
    QVERIFY(id.toLongLong() > 0);
    OrderModel window;
    QVERIFY(open(window, id));
    // The editor has read 731 before the other desk writes 2500, so from here on it holds an
    // outdated rate.
    QCOMPARE(window.rate(), 731.0);
    QCOMPARE(server->call("PUT", "orders/" + id, R"({"rate": 2500})", admin).status, 200);

    // Either the field the other desk has changed or another one. Only the first is a conflict.
    if (sameField)
        window.setRate(1800);
    else
        window.setLoadNumber("DESK-2");
    QSignalSpy saved(&window, &EditModel::saved);
    window.saveOrder(true);
    QVERIFY(saved.wait(10000));
    const QJsonObject stored = server->call("GET", "orders/" + id, {}, admin).object();
    // In both rows the other desk's rate is the one that stays: the outdated 731 must not go back
    // with the load number, and the 1800 is refused.
    QCOMPARE(stored.value("rate").toDouble(), 2500.0);
    // The total must have followed the new rate, which shows that the save did not bring back the
    // old sum.
    QCOMPARE(stored.value("totalRate").toDouble(), 2500.0 + stored.value("accessorialsTotal").toDouble());
    QCOMPARE(saved.first().first().toBool(), !sameField);
    if (sameField)
        QVERIFY2(window.errorText().contains(QLatin1String("\"rate\"")), qPrintable(window.errorText()));
    else
        QCOMPARE(stored.value("loadNumber").toString(), QStringLiteral("DESK-2"));
}

// An amount that reads as no number (or an infinite one) is left out of the save,
// so the stand-in keeps the stored one; the order saves.
void TestOrderLoad::amountsThatAreNoNumber_data()
{
    // "key" is the name in the body, and the test picks the matching setter by it. The gross pay
    // goes through setTargetCost.
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("rate NaN") << "rate" << nan;
    QTest::newRow("rate infinite") << "rate" << inf;
    QTest::newRow("gross pay NaN") << "payUnit" << nan;
    QTest::newRow("cargo value NaN") << "cargoValue" << nan;
    QTest::newRow("fixed loaded miles -infinite") << "fixedLoadedMiles" << -inf;
}

void TestOrderLoad::amountsThatAreNoNumber()
{
    QFETCH(QString, key);
    QFETCH(double, value);

    const QList<StandInServer::Header> admin = StandInServer::sessionHeaders(server->signIn(
        QString::fromLatin1(StandInServer::kAdministrator), server->demoPassword(),
        QString::fromLatin1(StandInServer::kFreightTenant)));
    OrderModel model;
    QVERIFY(open(model, "1"));
    const QJsonObject before = server->call("GET", "orders/1", {}, admin).object();
    // A stored rate above 0 makes the comparison at the end meaningful: a rate lost in the save
    // would read as 0.
    QVERIFY(before.value("rate").toDouble() > 0);
    if (key == QLatin1String("rate"))
        model.setRate(value);
    else if (key == QLatin1String("payUnit"))
        model.setTargetCost(value);
    else if (key == QLatin1String("cargoValue"))
        model.setCargoValue(value);
    else
        model.setFixedLoadedMiles(value);
    server->clearJournal();
    QSignalSpy saved(&model, &EditModel::saved);
    model.saveOrder(true);
    QVERIFY(saved.wait(10000));
    QVERIFY2(saved.first().first().toBool(), qPrintable(model.errorText()));
    const QJsonObject body = StandInServer::bodyOf(server->journal("orders/1", "PUT").last());
    // JSON has no way to write NaN or infinity, so the key has to be missing. Sent as null or 0 it
    // would overwrite the stored amount.
    QVERIFY2(!body.contains(key), qPrintable(key + " sent"));
    // The rest of the order still goes out; one unreadable amount does not hold back the other
    // fields.
    QVERIFY(body.contains("loadNumber"));
    const QJsonObject after = server->call("GET", "orders/1", {}, admin).object();
    QCOMPARE(after.value("rate").toDouble(), before.value("rate").toDouble());
    QCOMPARE(after.value("payUnit").toDouble(), before.value("payUnit").toDouble());
}

// The demo dispatcher, signed in with his own rights, opens an order: no call of
// the load is refused and the editor shows no error.
void TestOrderLoad::demoDispatcherOpensAnOrder()
{
    // Signed in through the server and not through the session, to get the tokens of this
    // particular user.
    const QJsonObject granted = server->signIn(QString::fromLatin1(StandInServer::kDispatcher), server->demoPassword(),
                                               QString::fromLatin1(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    // The token's claims give the client the dispatcher's type and rights.
    session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
    // Makes sure the new tokens have taken effect. Otherwise the case would pass with the rights
    // of the user init() signed in.
    QCOMPARE(RightsChecker::instance().userType(), kDispatcherType);
    server->clearJournal();

    OrderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(open(model, "1"));
    // The counters are the last call of a load. Waiting for them puts them into the journal that
    // is searched for refusals below.
    QTRY_VERIFY_WITH_TIMEOUT(paths().contains("orders/1/counters"), 10000);
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    // value(0) gives an empty entry when no error came, where at(0) would be out of range.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
    QVERIFY(!model.loadNumber().isEmpty());
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);
    // Nothing was refused for a right he lacks (an order without tracking answers 404).
    for (const QJsonValue &entry : server->journal())
        QVERIFY2(entry["status"].toInt() != 403, qPrintable(entry["path"].toString()));
}

// Each demo order names its own tender or none: the tendered order's page shows its
// tender, which no other order names; the invoicing demo's copies of that order
// show none, so that no answer on their pages acts on the tendered order.
void TestOrderLoad::demoOrderTenders_data()
{
    // The order's id in the demo data, as a text.
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("loadNumber");    // of the tender its page shows; empty: none

    QTest::newRow("the tendered order") << "21" << "EDI-40101";
    // An empty load number stands for an order that names no tender. The order itself still has to
    // open without an error.
    QTest::newRow("the invoicing demo's delivered copy") << "96" << "";
    QTest::newRow("its invoiced copy") << "102" << "";
}

void TestOrderLoad::demoOrderTenders()
{
    QFETCH(QString, order);
    QFETCH(QString, loadNumber);
    // Started by the first row and kept in a member for the others, since the cases before this
    // one have no use for the whole demo.
    if (!demo)
        demo = std::make_unique<StandInServer>(StandInServer::Options::asRun());
    QVERIFY2(demo->isRunning(), qPrintable(demo->errorString()));
    // A session of its own on the demo server, beside the one init() made. It is declared before
    // the editor, so it is still there when the editor is destroyed.
    ClientSession onDemo(*demo);
    QVERIFY(onDemo.signIn(*demo));
    const QList<StandInServer::Header> admin = demo->administratorOf(QString::fromLatin1(StandInServer::kFreightTenant));

    OrderModel model;
    QVERIFY(open(model, order));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    QCOMPARE(model.loadNumber().isEmpty(), false);
    // For the copies the missing tender id is the whole check; there is no tender to look up.
    if (loadNumber.isEmpty()) {
        QCOMPARE(model.tenderId(), QString());
        return;
    }
    // Goes from the order to its tender by the id the editor shows and compares the tender's own
    // load number, so a wrong but existing tender is noticed.
    const QJsonObject tender = demo->call("GET", "edi-tenders/" + model.tenderId(), {}, admin).object();
    QCOMPARE(tender.value("loadNumber").toString(), loadNumber);
    QStringList naming;
    // Searches the demo's orders for those that name this tender. Both ids are compared as texts,
    // because the editor keeps them that way while the reply may hold numbers.
    for (const QJsonValue &row : demo->rows("orders/list?fields=id,tenderId", admin)) {
        if (row["tenderId"].toVariant().toString() == model.tenderId())
            naming.append(row["id"].toVariant().toString());
    }
    // Exactly one order, and it is the one opened. A second entry would mean that an answer to the
    // tender could act from another order's page.
    QCOMPARE(naming, QStringList{order});
}

// Supplies main() with the application object the models and their requests run in. The moc file
// has to be included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(TestOrderLoad)
#include "tst_orderload.moc"
